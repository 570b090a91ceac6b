// Least bodies until the player actions keep these: the situation names no
// person and passes no test. The scene outcomes' least bodies are the play
// tests' (chanttests_interim.cpp), which read none until a test sets them.
#include "match/control/queries/scenequeries.h"

int plSituationPerson() { return 255; }
int plSituationTest() { return 0; }
