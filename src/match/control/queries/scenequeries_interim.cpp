// Least bodies until the player actions keep these: the situation names no
// person and passes no test. (The scene outcomes' least bodies are the crowd
// tests', which read none, 255, unless a test sets them.)
#include "match/control/queries/scenequeries.h"

int plSituationPerson() { return 255; }
int plSituationTest() { return 0; }
