// The options state of the pre-match flow: the screen of the title menu's
// options item runs until it has closed and sent the flow back to the title.
#include "matchui/menus/options.h"

#include "matchui/menus/btncfg.h"
#include "matchui/menus/datareload.h"
#include "matchui/menus/displayset.h"
#include "matchui/menus/mainmenu.h"
#include "matchui/menus/menures.h"
#include "matchui/menus/saveload.h"
#include "matchui/menus/soundopts.h"
#include "save/filelist.h"

namespace {
uint8_t gFileListOpen;  // 1 once the list was reset for this visit
}  // namespace

void mmOptionsRegisterFileListScreens() { svFileListSetScreen(mmBtnCfgScreen, mmBtnCfgAbort); }

uint32_t mmOptionsStep() {
    switch (matchSubKind) {
    case MM_OPT_0_SAVE_LOAD: mmSaveLoadScreen(); return 0;
    case MM_OPT_2_FILE_LIST:
        if (!gFileListOpen) {
            mmOptionsRegisterFileListScreens();
            svFileListReset();
            gFileListOpen = 1;
        }
        if (svFileListScreen() != 1) return 0;
        gFileListOpen = 0;
        mmMainMenuRestart();
        return 0;
    case MM_OPT_4_SOUND: mmSoundOptionsScreen(); return 0;
    case MM_OPT_7_DISPLAY: mmDisplaySettingsScreen(); return 0;
    case MM_OPT_9_RELOAD: mmDataReloadScreen(); return 0;
    default:
        // The extras and the shop have screens of their own still to come.
        mmSetPreMatchState(PMS_0_TITLE_MENU);
        return 0;
    }
}

void mmOptionsReset() { gFileListOpen = 0; }
