// Least body until the save data's question window is built: the question
// and its two answers as rows of the menu panel, "No" first; up and down
// move between them, confirm answers, back answers no.
#include "matchui/menus/chrome.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/panel.h"
#include "save/save.h"
#include "sound/sound.h"
#include "ui/textpack.h"

namespace {
constexpr uint32_t kNo = 0x12c0061, kYes = 0x12c0062;
uint8_t gOpen, gYes;

const char* text(uint32_t id) {
    const char* s = sprTextGet(TextId(id));
    return s ? s : "";
}
}  // namespace

int svYesNoQuestion(uint32_t question) {
    if (!gOpen) {
        gOpen = 1;
        gYes = 0;
    }
    const uint32_t dir = mdslDirRepeat[0];
    if (dir == MDSL_UP || dir == MDSL_DOWN) {
        gYes ^= 1;
        SD_call(MM_SOUND_CURSOR);
    }
    int answer = 0;
    if (mdslButton[0] == MDSL_BACK) answer = 1;
    if (mdslButton[0] == MDSL_CONFIRM) answer = gYes ? 2 : 1;
    if (answer) {
        SD_call(answer == 2 ? MM_SOUND_CONFIRM : MM_SOUND_BACK);
        gOpen = 0;
        return answer;
    }
    mmPanelSetTitle(text(question));
    mmPanelSetRow(0, text(kNo), !gYes);
    mmPanelSetRow(1, text(kYes), gYes);
    for (int r = 2; r < MM_PANEL_ROWS; r++) mmPanelSetRow(r, "", 0);
    return 0;
}

void svYesNoReset() { gOpen = gYes = 0; }
