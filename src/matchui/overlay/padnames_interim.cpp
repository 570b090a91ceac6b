// Least bodies until the name plates of the controlled players are built:
// there are no names to copy and no labels to reset.
#include "matchui/overlay/padnames.h"

void hudPadNamesTake() {}
void hudPadNamesApply() {}
