// Least bodies until the restart idle motions are built: no set holds them.
#include "match/setpiece/idlevariants.h"

int taiIsGoalKickBankLoaded() { return 0; }
void taiStartRestartIdleMotion(int, int) {}
