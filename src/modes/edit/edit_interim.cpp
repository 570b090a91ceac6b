// Least body until edit mode is built: it hands back to the main menu.
#include "modes/edit/edit.h"
#include "runtime/modestack.h"

void edModeStep() { sysModeSet(0, SYS_MODE_4_MAIN_MENU); }
