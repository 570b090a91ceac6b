// Least bodies until the reaction and the save decision land: neither acts.
#include "match/actions/keeper/pending_keepend.h"

int gkTryReactToShot(int, int) { return 0; }
int gkStartSave(int) { return 0; }
