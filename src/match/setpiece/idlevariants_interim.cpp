// Least bodies until the restart idle motions are built: no set holds them.
#include "match/setpiece/idlevariants.h"

void taiStartRestartIdleMotion(int, int) {}
