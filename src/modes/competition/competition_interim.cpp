// Least bodies until the competitions are built: no scene plays; the mode hands back to the main menu.
#include "modes/competition/competition.h"
#include "runtime/modestack.h"

void cerModeStep() { sysModeSet(0, 4); }
int cerIsScenePlaying() { return 0; }
