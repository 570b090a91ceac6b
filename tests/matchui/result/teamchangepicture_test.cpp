// The rematch's team selection drawn on the software device from the
// default data: both sides' grids, the rating chart of the teams that
// played in front of the window frame around it. The picture is exactly
// the golden one; C9_WRITE_GOLDEN=1 writes it anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "database/database.h"
#include "database/dbtest.h"
#include "match/control/padcontrol.h"
#include "matchui/menupages.h"
#include "match/camera/records/teamrecords.h"
#include "match/core/match.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "matchui/overlay/hudstyle.h"
#include "matchui/result/resultview.h"
#include "matchui/result/rematch.h"
#include "matchui/result/teamchange.h"
#include "matchui/menus/padsides.h"
#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "render/renderer.h"
#include "render/texobj.h"
#include "runtime/file.h"
#include "runtime/memory.h"
#include "support/menuframe.h"
#include "support/drawing.h"
#include "support/teamgridscreen.h"
#include "support/emblematlas.h"
#include "support/glnear.h"
#include "support/menudata.h"
#include "support/golden.h"
#include "support/reset.h"
#include "ui/cursor.h"
#include "ui/drawlayer.h"
#include "ui/font.h"
#include "ui/layout.h"
#include "ui/menufileid.h"
#include "ui/text.h"
#include "ui/textpack.h"
#include "ui/widget.h"
#include "uigen.h"

namespace {

// Pixels are stored row by row, kW to a row, so (x, y) sits at y * kW + x: (232, 200) is element
// 200 * 512 + 232 = 102632. kBackground is also the value the test looks for where nothing may be
// drawn.
constexpr uint32_t kW = 512, kH = 448, kBackground = 0xff2e6b2au;
constexpr uint32_t kChartLayout = 0x10289;
constexpr int kMenuTextRow = 19;

// One function serves both uses: the stepping loops call it with false, and c9MenuPicture takes it
// as its callback.
void frame(bool draw) { c9MenuFrame(draw); }

// Sets everything up from c9Reset onwards, so it can be called repeatedly in one process. On
// failure it returns false with the reason in why; the comma expressions set the text and yield
// false in one statement.
bool drawTeamChange(std::vector<uint32_t>& picture, std::string& why) {
    c9Reset();
    memInit();
    fileQueueInit(0);
    if (startDatabase(&generatedDatabase()) <= 0) return (why = "no database"), false;
    sprTextSystemReset(0);
    sprTextFontsInstall();
    mnCoreInit();
    spr2DEnableAll();
    if (c9OpenDevice(kW, kH, true) != HG_OK) return (why = "no device"), false;
    pcSetRenderSize(kW, kH);
    grProbeTexFactor();
    if (!c9TeamGridDataLoad(why)) return false;
    sprFrameTextureSelect(20000);  // the window frames' pieces, as the boot picks them
    if (!c9MenuLayoutsRegister({kChartLayout})) return (why = "no chart layout"), false;
    // Static because registration is handed pointers into these buffers: the bytes stay alive
    // after the function returns, until the next call clears them.
    static std::vector<PackBytes> packs;
    packs.clear();
    for (int row : {1, 11, kMenuTextRow}) {
        packs.push_back(uiTextPack(row, 0));
        if (!sprResPackRegister(mnLangFileId(row), packs.back().data(), uint32_t(packs.back().size()),
                                memGetCurrentHeap()))
            return (why = "a text pack was refused"), false;
    }
    dbTeamTableInit();
    mtGameModeWord = 0;
    for (SquadParamRecord& r : mtSquad) r.usable = 1;
    // The two sides are set before hudResultKeepTeams and the selection's reset, so both run with
    // teams 3 and 7 in place.
    mtMatchSetup.teamId[0] = 3;
    mtMatchSetup.teamId[1] = 7;
    plPadControlReset();
    PadControlRecords[0].padSlot = 0;
    PadControlRecords[0].team = 0;
    hudResultKeepTeams();
    hudTeamSelectReset();
    // A null hudTeamSelect counts as not ready, so stepping goes on until the selection exists and
    // has reached its update step, for four rounds at most.
    for (int f = 0; f < 4 && (!hudTeamSelect || hudTeamSelect->step != TSEL_STEP_2_UPDATE); f++) {
        hudTeamSelectStep();
        frame(false);
    }
    if (!hudTeamSelect) return (why = "the selection did not open"), false;
    // A fixed count, so each run takes its picture after the same number of further steps.
    for (int f = 0; f < 30; f++) {
        hudTeamSelectStep();
        frame(false);
    }
    if (!c9MenuPicture(frame, kW, kH, kBackground, picture, why)) return false;
    hudTeamSelectReset();
    sprLayoutReset();
    sprResPackReset();
    return true;
}

TEST(TeamChangePicture, TheTwoGridsTheChartAndItsFrame) {
    std::vector<uint32_t> a;
    std::string why;
    ASSERT_TRUE(drawTeamChange(a, why)) << why;
    // The second run starts in a process the first has already used, so state that leaks past the
    // reset shows up as a difference.
    std::vector<uint32_t> b;
    ASSERT_TRUE(drawTeamChange(b, why)) << why;
    EXPECT_EQ(a, b) << "the same picture every run";
    // Nothing stands in the gap between the grids above the chart's frame.
    for (uint32_t y = 200; y < 248; y++)
        for (uint32_t x = 232; x < 280; x++) ASSERT_EQ(a[y * kW + x], kBackground) << x << ", " << y;
    // Written ahead of the golden comparison, so the PNG is there to look at even when that
    // comparison fails.
    if (const char* out = std::getenv("C9_TEAM_CHANGE_PICTURE")) std::ofstream(out, std::ios::binary) << c9PngEncode(a, kW, kH);
    c9ExpectGolden(a, kW, kH, "team_change.png");
}

}  // namespace
