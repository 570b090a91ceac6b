// The result screen drawn on the software device from the default data over
// a stand-in match frame (the pitch's green) after a 2-1 at full time: the
// score board with its goals per period and the post-match menu with the
// cursor on its second item. The picture is exactly the golden one
// (C9_WRITE_GOLDEN=1 writes it anew) and OpenGL's within the project's
// tolerance of it. C9_RESULT_PICTURE=FILE writes the picture.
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
#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "render/renderer.h"
#include "render/texobj.h"
#include "runtime/file.h"
#include "runtime/memory.h"
#include "support/menuframe.h"
#include "support/drawing.h"
#include "support/emblematlas.h"
#include "support/glnear.h"
#include "support/menudata.h"
#include "support/golden.h"
#include "support/reset.h"
#include "ui/drawlayer.h"
#include "ui/cursor.h"
#include "ui/font.h"
#include "ui/layout.h"
#include "ui/menufileid.h"
#include "ui/text.h"
#include "ui/textpack.h"
#include "uigen.h"

namespace {

constexpr uint32_t kW = 512, kH = 448, kPitch = 0xff2e6b2au;

void frame(bool draw) { c9MenuFrame(draw); }

bool drawResult(std::vector<uint32_t>& picture, std::string& why) {
    c9Reset();
    memInit();
    fileQueueInit(0);
    // The database started as the game has it: the board writes the teams' names.
    if (startDatabase(&generatedDatabase()) <= 0) return (why = "no database"), false;
    sprTextSystemReset(0);
    sprTextFontsInstall();
    mnCoreInit();
    spr2DEnableAll();
    if (c9OpenDevice(kW, kH, true) != HG_OK) return (why = "no device"), false;
    pcSetRenderSize(kW, kH);
    grProbeTexFactor();
    if (!c9MenuDataLoad(why)) return false;
    if (!c9MenuLayoutsRegister({HUD_RESULT_LAYOUT})) return (why = "no result layout"), false;
    static std::vector<PackBytes> packs;
    packs.clear();
    for (int row : {1, 2, 11, 12}) {
        packs.push_back(uiTextPack(row, 0));
        if (!sprResPackRegister(mnLangFileId(row), packs.back().data(), uint32_t(packs.back().size()),
                                memGetCurrentHeap()))
            return (why = "a text pack was refused"), false;
    }
    mpMenuPagesReset();
    mnPageReset();
    hudResultReset();
    plPadControlReset();
    PadControlRecords[0].padSlot = 0;
    PadControlRecords[0].team = 0;
    mtGameModeWord = 0;
    mtPeriod = 1;
    mtMatchSetup.teamId[0] = 3;
    mtMatchSetup.teamId[1] = 7;
    // Eleven able players a side: no forced result.
    for (uint32_t side = 0; side < 2; side++)
        for (int pos = 0; pos <= 10; pos++) {
            mtTeamBlock[side].roster[pos] = uint8_t(pos);
            mtSquadRecord(side, uint32_t(pos))->usable = 1;
        }
    // Both teams' emblems, as the match's set-up fills the emblem slots.
    dbTeamTableInit();
    if (!fixture::storeEmblemAtlases()) return (why = "the emblem atlases were refused"), false;
    hudStyleSet(0);
    hudEmblemSlotsFill();
    recResetTeamRecords();
    recTeams[0].goals = 2;
    recTeams[0].periodGoals[0] = 1;
    recTeams[0].periodGoals[1] = 1;
    recTeams[1].goals = 1;
    recTeams[1].periodGoals[1] = 1;
    if (hudPostMatchMenuStep() != 0 || !hudResultView.built) return (why = "the result screen did not open"), false;
    hudMenuDown(0, 1, 1, 0);
    for (int f = 0; f < 8; f++) frame(false);
    if (!c9MenuPicture(frame, kW, kH, kPitch, picture, why)) return false;
    mpResultFree();
    hudEmblemReleaseReset();
    sprLayoutReset();
    sprResPackReset();
    return true;
}

TEST(ResultPicture, TheBoardAndMenuAfterATwoOneAreDrawnTheSameEveryRun) {
    std::vector<uint32_t> a, b;
    std::string why;
    ASSERT_TRUE(drawResult(a, why)) << why;
    ASSERT_TRUE(drawResult(b, why)) << why;
    EXPECT_EQ(a, b) << "the same picture every run";
    auto at = [&](int x, int y) { return a[size_t(y + 224) * kW + size_t(x + 256)] & 0xffffffu; };
    EXPECT_EQ(at(-250, 150), kPitch & 0xffffffu) << "the match frame beside the board";
    EXPECT_NE(at(-250, 210), kPitch & 0xffffffu) << "the guide's bar along the bottom";
    EXPECT_NE(at(-200, -100), kPitch & 0xffffffu) << "the board's panel is drawn";
    EXPECT_NE(at(-100, 100), kPitch & 0xffffffu) << "the menu's panel is drawn";
    EXPECT_EQ(hudResultView.board.score[0], 2);
    EXPECT_EQ(hudResultView.board.score[1], 1);
    // The score's cells hold lit text pixels: something brighter than the panel.
    int lit = 0;
    for (int y = -156; y < -132; y++)
        for (int x = -50; x < 50; x++) lit += (at(x, y) & 0xff) > 0xa0;
    EXPECT_GT(lit, 10) << "the score is written";
    if (const char* out = std::getenv("C9_RESULT_PICTURE")) std::ofstream(out, std::ios::binary) << c9PngEncode(a, kW, kH);
    c9ExpectGolden(a, kW, kH, "result_full_time.png");
}

TEST(ResultPicture, OpenGlDrawsTheFullTimeScreenWithinTheToleranceOfSoftware) {
    c9ExpectOpenGlNearSoftware(drawResult);
}

}  // namespace
