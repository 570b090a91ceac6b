// Least body until the save data's file list is built: one panel naming the
// save folder's one file; confirm chooses it, back leaves, both on pad 0's
// command words.
#include "matchui/menus/chrome.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/panel.h"
#include "save/save.h"
#include "sound/sound.h"
#include "ui/textpack.h"

namespace {
constexpr uint32_t kTitle = 0x30000;  // the save menu's header
constexpr const char* kOnlyFile = "SYSTEM DATA";
uint8_t gOpen;
}  // namespace

int svFileListScreen() {
    if (!gOpen) {
        gOpen = 1;
        const char* title = sprTextGet(TextId(kTitle));
        mmPanelSetTitle(title ? title : "");
        mmPanelSetRow(0, kOnlyFile, 1);
        for (int r = 1; r < MM_PANEL_ROWS; r++) mmPanelSetRow(r, "", 0);
    }
    int answer = 0;
    if (mdslButton[0] == MDSL_BACK) answer = 1;
    if (mdslButton[0] == MDSL_CONFIRM) answer = 2;
    if (!answer) return 0;
    SD_call(answer == 2 ? MM_SOUND_CONFIRM : MM_SOUND_BACK);
    gOpen = 0;
    return answer;
}

void svFileListReset() { gOpen = 0; }
