// Least body until the menu mode is built: it hands back to the main menu; no competition has a cover picture of its own yet, so its cover is the black one.
#include "modes/menu/menu.h"
#include "runtime/modestack.h"

void cmpMenuModeStep() { sysModeSet(0, SYS_MODE_4_MAIN_MENU); }

// No competition keeps a cover picture yet: the cover is black.
#include "ui/nowloading.h"
int cmpCoverInForComp() { return mnScreenCoverIn(MN_PICTURE_BLACK); }
