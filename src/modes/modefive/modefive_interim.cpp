// Least body until mode five is built: it hands back to the main menu.
#include "modes/modefive/modefive.h"
#include "runtime/modestack.h"

void m5FrameStep() { sysModeSet(0, 4); }
