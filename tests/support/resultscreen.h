// The result screens' picture tests start alike: the database and text as
// the game starts them, the device at 512 x 448, the menu data, the result
// layout (and the arrows' when asked), the text packs of the given rows, the
// result pages' records reset, the keyboard on pad 0 of side 0, period 1.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "database/dbtest.h"
#include "match/control/padcontrol.h"
#include "match/core/match.h"
#include "matchui/menupages.h"
#include "matchui/modes/offlinematch.h"
#include "matchui/result/resultview.h"
#include "matchui/result/statpages.h"
#include "matchui/result/stats.h"
#include "platform/win32/device.h"
#include "render/renderer.h"
#include "runtime/memory.h"
#include "support/drawing.h"
#include "support/menudata.h"
#include "support/reset.h"
#include "ui/arrow.h"
#include "ui/font.h"
#include "ui/matchpage.h"
#include "ui/menufileid.h"
#include "ui/text.h"
#include "ui/textpack.h"
#include "ui/widget.h"
#include "uigen.h"

inline bool c9ResultScreenStart(uint32_t width, uint32_t height, std::initializer_list<int> rows, bool arrows,
                                std::string& why) {
    c9Reset();
    memInit();
    fileQueueInit(0);
    // The database started as the game has it: its start-up sets the text
    // languages the name and number texts are drawn in.
    if (startDatabase(&generatedDatabase()) <= 0) return (why = "no database"), false;
    sprTextSystemReset(0);
    sprTextFontsInstall();  // the shipped font table and its kerning, as the boot installs them
    mnCoreInit();
    spr2DEnableAll();
    if (c9OpenDevice(width, height, true) != HG_OK) return (why = "no device"), false;
    pcSetRenderSize(width, height);
    grProbeTexFactor();
    if (!c9MenuDataLoad(why)) return false;
    sprFrameTextureSelect(20000);  // the bars' track and thumb, as the boot picks them
    if (arrows) mnArrowReset();
    const bool layouts = arrows ? c9MenuLayoutsRegister({MN_ARROW_DEF, HUD_RESULT_LAYOUT})
                                : c9MenuLayoutsRegister({HUD_RESULT_LAYOUT});
    if (!layouts) return (why = "no result layout"), false;
    static std::vector<PackBytes> packs;
    packs.clear();
    for (int row : rows) {
        packs.push_back(uiTextPack(row, 0));
        if (!sprResPackRegister(mnLangFileId(row), packs.back().data(), uint32_t(packs.back().size()),
                                memGetCurrentHeap()))
            return (why = "a text pack was refused"), false;
    }
    mpMenuPagesReset();
    mnPageReset();
    hudResultReset();
    hudStatPagesReset();
    hudStatsRelease();
    plPadControlReset();
    PadControlRecords[0].padSlot = 0;
    PadControlRecords[0].team = 0;
    mtPeriod = 1;
    mtGameModeWord = 0;
    MatchFrameRate = 60;
    return true;
}
