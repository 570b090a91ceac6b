// Least bodies until the player actions keep these: no scene action has an
// outcome yet (255), and the situation names no person and passes no test.
#include "match/control/queries/scenequeries.h"

int plSceneOutcomeA() { return 255; }
int plSceneOutcomeB() { return 255; }
int plSituationPerson() { return 255; }
int plSituationTest() { return 0; }
