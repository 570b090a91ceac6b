// Least bodies until the match settings screen is built: it shows its title
// and the two teams, and the menu pad confirms (the settings stay as stored)
// or goes back.
#include <cstdio>

#include "database/team.h"
#include "match/core/match.h"
#include "matchui/menus/chrome.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/padsides.h"
#include "matchui/menus/panel.h"
#include "matchui/menus/screens.h"
#include "sound/sound.h"
#include "ui/textpack.h"

namespace {
struct PlainScreen {
    uint8_t open;
};
PlainScreen gSettings;

uint32_t plainScreen(PlainScreen& s, uint32_t title, uint32_t help) {
    if (!s.open) {
        s.open = 1;
        mmPanelOpen(sprTextGet(TextId(title)));
        char line[96];
        for (int side = 0; side < 2; side++) {
            const char* name = dbGetTeamName(mtMatchSetup.teamId[side], 0, 0);
            const char* label = sprTextGet(TextId(side ? 0x12c0058 : 0x12c0057));
            std::snprintf(line, sizeof line, "%s: %s", label ? label : "", name ? name : "");
            mmPanelSetRow(side, line, 0);
        }
        mmPanelSetFooter(sprTextGet(TextId(help)));
        return 0;
    }
    const uint8_t pad = mmMenuPad < MDSL_PADS ? mmMenuPad : 0;
    uint32_t r = 0;
    if (mdslButton[pad] == MDSL_CONFIRM) {
        SD_call(MM_SOUND_CONFIRM);
        r = 2;
    } else if (mdslButton[pad] == MDSL_BACK) {
        SD_call(MM_SOUND_BACK);
        r = 1;
    }
    if (r) {
        mmPanelClose();
        s.open = 0;
    }
    return r;
}
}  // namespace

uint32_t mmMatchSettingsScreen() { return plainScreen(gSettings, 0x12c0056, 0xc90021); }
void mmMatchSettingsLoad() {}
void mmMatchSettingsStore() {}
