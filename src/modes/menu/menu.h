// Menu mode, as the runtime calls it.
#pragma once

void cmpMenuModeStep();  // top-level mode 7

// One step of covering the screen with the running competition's cover
// picture (black when it has none); 1 when covered.
int cmpCoverInForComp();
