// Least body until the menu mode is built: it hands back to the main menu.
#include "modes/menu/menu.h"
#include "runtime/modestack.h"

void cmpMenuModeStep() { sysModeSet(0, SYS_MODE_4_MAIN_MENU); }
