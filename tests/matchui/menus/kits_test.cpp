// The match kits and the kit selection screen over the generated database,
// the teams' kit colours set by hand: the clash score, the pairing the clash
// check offers, the goalkeepers' and officials' kits, the set-up by mode, and
// the screen's combinations and part editing driven through the pad words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/dbtest.h"
#include "database/team.h"
#include "match/core/kitpreview.h"
#include "match/core/kits.h"
#include "match/core/match.h"
#include "matchui/menus/chrome.h"
#include "matchui/menus/kitcolour.h"
#include "matchui/menus/kits.h"
#include "matchui/menus/menures.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/padsides.h"
#include "matchui/menus/panel.h"
#include "matchui/menus/screens.h"
#include "modes/competition/competition.h"
#include "runtime/file.h"
#include "render/texdata.h"
#include "render/texobj.h"
#include "runtime/memory.h"
#include "runtime/texture.h"
#include "support/emblematlas.h"
#include "support/fixturefont.h"
#include "support/textpackfile.h"
#include "support/reset.h"
#include "ui/emblem.h"
#include "ui/sprite.h"
#include "ui/texreg.h"
#include "ui/text.h"
#include "ui/textpack.h"
#include "ui/ui.h"

namespace {

constexpr uint32_t WHITE = 0xffffff, BLACK = 0x000000, RED = 0x0000f8, BLUE = 0xf80000, GREEN = 0x00f800,
                   YELLOW = 0x00f8f8;

uint16_t rgb555(uint32_t c) {
    return uint16_t(((c & 0xff) >> 3) | (((c >> 8) & 0xff) >> 3) << 5 | (((c >> 16) & 0xff) >> 3) << 10);
}
uint32_t opaque(uint32_t c) {
    const uint16_t w = rgb555(c);
    return uint32_t(w & 31) * 8 | (uint32_t((w >> 5) & 31) * 8) << 8 | (uint32_t((w >> 10) & 31) * 8) << 16 | 0xffu << 24;
}

// Kit k of a team in one main colour (slot 0) and a third colour (slot 5);
// the design uses no other slot.
void setKit(uint32_t team, int k, uint32_t main, uint32_t third) {
    Kit* kit = dbGetTeamKit(team, uint32_t(k));
    ASSERT_NE(kit, nullptr) << team;
    for (int s = 0; s < 6; s++) {
        const uint16_t w = rgb555(s == 5 ? third : main);
        kit->body[2 * s] = uint8_t(w);
        kit->body[2 * s + 1] = uint8_t(w >> 8);
    }
    kit->body[44] = kit->body[45] = kit->body[46] = 0;
    if (k == 0) kit->valid = 0;  // not a simple kit
}
// A team's four kits: keeper first, outfield first, keeper second, outfield second.
void setTeam(uint32_t team, uint32_t keeper1, uint32_t first, uint32_t keeper2, uint32_t second) {
    setKit(team, 0, keeper1, keeper1);
    setKit(team, 1, first, first);
    setKit(team, 2, keeper2, keeper2);
    setKit(team, 3, second, second);
}

class MatchKits : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        fileQueueInit(0);
        ASSERT_GT(startDatabase(&generatedDatabase()), 0);
        mnCoreInit();
        spr2DEnableAll();
        mtMatchSetup.teamId[0] = kA;
        mtMatchSetup.teamId[1] = kB;
        mtGameModeWord = 7;
        cmpHumanSide = 1;
    }
    static constexpr uint32_t kA = 10, kB = 11;
};

TEST_F(MatchKits, ScoresRunFromIdenticalKitsToBlackAgainstWhite) {
    EXPECT_EQ(mmKitColourDistance(opaque(RED), opaque(RED), 0), 0.0f);
    struct Case { uint32_t a, b; int lo, hi; };
    const Case cases[] = {
        {WHITE, BLACK, 100, 100},
        {RED, RED, 0, 0},
        {WHITE, WHITE, 0, 0},
        {RED, BLUE, 50, 100},
        {RED, 0x0000c0, 0, 20},  // red against a darker red
    };
    for (const Case& c : cases) {
        setTeam(kA, c.a, c.a, c.a, c.a);
        setTeam(kB, c.b, c.b, c.b, c.b);
        const int s = mmKitClashScore(0, 0);
        EXPECT_GE(s, c.lo) << std::hex << c.a << " v " << c.b;
        EXPECT_LE(s, c.hi) << std::hex << c.a << " v " << c.b;
    }
    setTeam(kA, RED, WHITE, RED, RED);
    setTeam(kB, RED, RED, RED, BLACK);
    EXPECT_EQ(mmKitMainColour(0, kA, 0), opaque(WHITE));
    EXPECT_EQ(mmKitMainColour(1, kA, 0), opaque(RED));
    EXPECT_EQ(mmKitClashScore(0, 1), 100) << "white against black";
    EXPECT_EQ(mmKitClashScore(1, 0), 0) << "red against red";
}

// Slot n of kit k in its own colour; design codes of the slot-3 and slot-4
// layers (bytes 45 and 46) and the collar (44) say which slots the kit uses.
void setSlots(uint32_t team, int k, uint8_t collar, uint8_t d2, uint8_t d1) {
    Kit* kit = dbGetTeamKit(team, uint32_t(k));
    ASSERT_NE(kit, nullptr);
    for (int s = 0; s < 6; s++) {
        const uint16_t w = uint16_t(0x8000 | (s + 1) << 10 | (s + 1));  // slot s: blue and red s + 1
        kit->body[2 * s] = uint8_t(w);
        kit->body[2 * s + 1] = uint8_t(w >> 8);
    }
    kit->body[44] = collar;
    kit->body[45] = d2;
    kit->body[46] = d1;
    if (k == 0) kit->valid = 0;
}
uint32_t slotColour(int s) { return uint32_t(s + 1) * 8 | (uint32_t(s + 1) * 8) << 16 | 0xffu << 24; }

TEST_F(MatchKits, PrimaryAndSecondaryColoursFollowTheSlotsTheDesignUses) {
    // 75: a stripe code of every class; 70: classes 0 and 1; 100: class 0 only; 32: a collar using slot 2.
    struct Case { uint8_t collar, d2, d1; int primary, secondary; };
    const Case cases[] = {
        {0, 75, 0, 3, 0},   {0, 0, 75, 4, 0},  {0, 70, 70, 3, 0}, {0, 70, 0, 0, 3},
        {0, 100, 0, 0, 3},  {0, 0, 100, 0, 4}, {32, 0, 0, 0, 2},  {0, 0, 0, 0, 0},
        {0, 75, 100, 3, 0},
    };
    dbGetTeamKit(kA, 0)->valid = 0;  // not a simple kit: no slots swapped
    for (const Case& c : cases) {
        setSlots(kA, 3, c.collar, c.d2, c.d1);
        setSlots(kA, 2, c.collar, c.d2, c.d1);
        const int codes[3] = {c.collar, c.d2, c.d1};
        EXPECT_EQ(mmKitMainColour(1, kA, 0), slotColour(c.primary)) << codes[0] << "/" << codes[1] << "/" << codes[2];
        EXPECT_EQ(mmKitMainColour(1, kA, 1), slotColour(c.secondary)) << codes[0] << "/" << codes[1] << "/" << codes[2];
        EXPECT_EQ(mmKitMainColour(1, kA, 2), slotColour(5));
        EXPECT_EQ(mmKitMainColour(1, kA, 3), slotColour(c.secondary)) << "the second keeper kit";
    }
    EXPECT_EQ(mmKitMainColour(0, kA, 4), 0u) << "no such colour";
}

TEST_F(MatchKits, ClashScoreWeighsShirtsAndThirdColours) {
    // Side 0 white with black thirds, side 1 black with white thirds: the
    // shirts differ fully, each third matches the other side's shirt.
    setKit(kA, 1, WHITE, BLACK);
    setKit(kB, 1, BLACK, WHITE);
    EXPECT_EQ(mmKitClashScore(0, 0), 89);
    setKit(kB, 1, BLACK, BLACK);
    EXPECT_EQ(mmKitClashScore(0, 0), 90) << "the thirds alike: less from them, less lost on them";
}

TEST_F(MatchKits, ClashCheckPairsTheKitsThatDiffer) {
    struct Case { uint32_t a1, a2, b1, b2; uint8_t want0, want1; const char* what; };
    const Case cases[] = {
        {WHITE, RED, BLACK, WHITE, 0, 0, "first kits differ"},
        {RED, BLUE, RED, WHITE, 0, 0x3f, "side 1 changes"},
        {RED, WHITE, RED, RED, 0x3f, 0, "only side 0's second differs"},
        {RED, WHITE, RED, BLACK, 0, 0x3f, "the first pairing that works keeps side 0 first"},
    };
    for (const Case& c : cases) {
        setTeam(kA, c.a1, c.a1, c.a2, c.a2);
        setTeam(kB, c.b1, c.b1, c.b2, c.b2);
        KitSelection[0] = KitSelection[1] = 7;
        mmCheckKitClash();
        EXPECT_EQ(KitSelection[0], c.want0) << c.what;
        EXPECT_EQ(KitSelection[1], c.want1) << c.what;
    }
    // A team against itself, and against an edit team based on it.
    setTeam(kA, WHITE, WHITE, BLACK, BLACK);
    for (uint32_t other : {kA, uint32_t(242)}) {
        if (other == 242) dbGetEditTeamBuffer(242)->baseTeam = uint16_t(kA);
        mtMatchSetup.teamId[1] = uint16_t(other);
        mmCheckKitClash();
        EXPECT_EQ(KitSelection[0], 0) << other;
        EXPECT_EQ(KitSelection[1], 0x3f) << other;
        mmSetupMatchKits();
        EXPECT_EQ(KitSelection[0], 0) << "keepers first too " << other;
        EXPECT_EQ(KitSelection[1], 0x3f) << "keepers second too " << other;
    }
}

TEST_F(MatchKits, KeeperChangesOnlyWhenHisFirstKitClashesAndTheSecondIsBetter) {
    struct Case { uint32_t keeper1, keeper2; uint8_t want; };
    const Case cases[] = {
        {RED, YELLOW, 0x38},  // first keeper kit in the opponents' red
        {RED, RED, 0},        // the second no better
        {GREEN, RED, 0},      // the first already stands out
    };
    for (const Case& c : cases) {
        setTeam(kA, c.keeper1, WHITE, c.keeper2, WHITE);
        setTeam(kB, BLACK, RED, BLACK, RED);
        KitSelection[0] = KitSelection[1] = 0;
        uint8_t bits[2] = {9, 9};
        mmChooseKeeperKits(bits);
        EXPECT_EQ(bits[0], c.want) << std::hex << c.keeper1 << "/" << c.keeper2;
        EXPECT_EQ(bits[1], 0) << "side 1's black keeper against white";
    }
}

TEST_F(MatchKits, SetUpKeepsTheScreensOutfieldChoiceAndRewritesKeepersOutsideModeTen) {
    setTeam(kA, RED, WHITE, YELLOW, WHITE);
    setTeam(kB, BLACK, RED, BLACK, RED);
    struct Case { uint32_t mode; uint8_t in0, in1; uint8_t want0, want1; };
    const Case cases[] = {
        {7, 0x01, 0x3f, 0x39, 0x07},   // the screens' choice kept, keepers chosen
        {10, 0x01, 0x3e, 0x01, 0x3e},  // mode 10: nothing rewritten
        {1, 0x3f, 0x3f, 0x38, 0x00},   // a competition: the clash check's first kits
    };
    for (const Case& c : cases) {
        mtGameModeWord = c.mode;
        KitSelection[0] = c.in0;
        KitSelection[1] = c.in1;
        mmSetupMatchKits();
        EXPECT_EQ(KitSelection[0], c.want0) << "mode " << c.mode;
        EXPECT_EQ(KitSelection[1], c.want1) << "mode " << c.mode;
    }
    // A competition whose rules let the screens' kits stand: no clash check.
    alignas(4) static uint8_t modeBlock[CMP_SETTINGS_WORD_AT + 4];
    cmpInterimSetModeBlock(modeBlock);
    cmpSetRuleBit12(1);
    ASSERT_EQ(cmpGetRuleBit12(), 1);
    for (uint32_t mode : {1u, 2u, 4u, 14u}) {
        mtGameModeWord = mode;
        KitSelection[0] = 0x3f;
        KitSelection[1] = 0x3f;
        mmSetupMatchKits();
        EXPECT_EQ(KitSelection[0], 0x3f) << "mode " << mode;
        EXPECT_EQ(KitSelection[1], 0x07) << "mode " << mode;
    }
    cmpInterimSetModeBlock(nullptr);
    mtGameModeWord = 7;
    mtMatchSetup.winterMonth = 1;
    mmSetupMatchKits();
    EXPECT_EQ(kitVariantFlag, 1);
    mtMatchSetup.winterMonth = 0;
    mmSetupMatchKits();
    EXPECT_EQ(kitVariantFlag, 0);
}

TEST_F(MatchKits, OfficialsWearWhatNeitherSideWears) {
    struct Case { uint32_t a, b; uint32_t teamA, teamB; int want; };
    const Case cases[] = {
        {WHITE, RED, 10, 11, 2},     // black
        {WHITE, BLACK, 10, 11, 3},   // black clashes: red
        {WHITE, BLACK, 100, 101, 7}, // the clubs' set of the same
        {RED, BLACK, 10, 11, 0},     // yellow
    };
    for (const Case& c : cases) {
        mtMatchSetup.teamId[0] = uint16_t(c.teamA);
        mtMatchSetup.teamId[1] = uint16_t(c.teamB);
        setTeam(c.teamA, c.a, c.a, c.a, c.a);
        setTeam(c.teamB, c.b, c.b, c.b, c.b);
        KitSelection[0] = KitSelection[1] = 0;
        EXPECT_EQ(mmChooseOfficialsKit(), c.want) << std::hex << c.a << " v " << c.b;
    }
    // The secondary colours come from the first outfield kits whatever the
    // sides wear: side 0 in white over a black first kit still rules out black.
    mtMatchSetup.teamId[0] = uint16_t(kA);
    mtMatchSetup.teamId[1] = uint16_t(kB);
    setTeam(kA, BLACK, BLACK, WHITE, WHITE);
    setTeam(kB, RED, RED, RED, RED);
    KitSelection[0] = 63;
    KitSelection[1] = 0;
    EXPECT_EQ(mmChooseOfficialsKit(), 0) << "black and red taken: yellow";
    // The match set-up hands the choice on.
    mtGameModeWord = 7;
    KitSelection[0] = KitSelection[1] = 0;
    mmSetupMatchKits();
    EXPECT_EQ(officialsKit, 0);
}

// Secondary colours (slot 2 used by the design) take part in the test: a grey
// side and an orange one rule out black, red and yellow, so green; green on
// top rules it out too, and the kit whose colour stands out most is taken.
TEST_F(MatchKits, OfficialsFallToGreenThenToTheBestScore) {
    constexpr uint32_t GREY = 0x585858, ORANGE = 0x1058e8, LIME = 0x10e858;
    auto kitWithSecondary = [](uint32_t team, uint32_t main, uint32_t second) {
        setTeam(team, main, main, main, main);
        Kit* kit = dbGetTeamKit(team, 1);
        const uint16_t w = rgb555(second);
        kit->body[4] = uint8_t(w);
        kit->body[5] = uint8_t(w >> 8);
        kit->body[44] = 32;  // a design that uses slot 2
    };
    kitWithSecondary(kA, GREY, GREY);
    kitWithSecondary(kB, ORANGE, ORANGE);
    KitSelection[0] = KitSelection[1] = 0;
    ASSERT_EQ(mmKitMainColour(0, kA, 1), opaque(GREY));
    EXPECT_EQ(mmChooseOfficialsKit(), 1) << "grey rules out black, orange red and yellow";
    kitWithSecondary(kA, GREY, LIME);
    ASSERT_EQ(mmKitMainColour(0, kA, 1), opaque(LIME));
    const uint32_t colours[4] = {opaque(GREY), opaque(ORANGE), opaque(LIME), opaque(ORANGE)};
    const uint32_t red = 0xff0000f8, yellow = 0xff00f8f8, green = 0xff00f800;
    float sr = 0, sy = 0, sg = 0;
    for (uint32_t c : colours) {
        sr += mmKitColourDistance(c, red, 0);
        sy += mmKitColourDistance(c, yellow, 0);
        sg += mmKitColourDistance(c, green, 0);
    }
    const int want = sr > sy ? (sr > sg ? 3 : 1) : (sy > sg ? 0 : 1);
    EXPECT_EQ(mmChooseOfficialsKit(), want) << sr << " " << sy << " " << sg;
    // The same four colours straight: every rule but the scores is ruled out.
    EXPECT_EQ(mmOfficialsKitFromColours(colours[0], colours[2], 0, colours[1], colours[3], 0), want);
    EXPECT_EQ(mmOfficialsKitFromColours(colours[0], colours[0], 0, colours[1], colours[1], 0), 1);
}

TEST_F(MatchKits, DisplayColoursAreThePrimaryClassesUnlessTheyClash) {
    setTeam(kA, RED, WHITE, RED, WHITE);
    setTeam(kB, RED, RED, RED, RED);
    KitSelection[0] = KitSelection[1] = 0;
    mmChooseSideColours();
    EXPECT_EQ(sideDisplayColour[0], mmKitPaletteColour(mmKitColourClass(opaque(WHITE))));
    EXPECT_EQ(sideDisplayColour[1], mmKitPaletteColour(mmKitColourClass(opaque(RED))));
    // White against white: side 1 takes white's replacement, the grey of class 3.
    setTeam(kB, WHITE, WHITE, WHITE, WHITE);
    mmChooseSideColours();
    EXPECT_EQ(sideDisplayColour[0], mmKitPaletteColour(0));
    EXPECT_EQ(sideDisplayColour[1], mmKitPaletteColour(3));
    // A red secondary that white does not clash with: side 0 shows it.
    Kit* kit = dbGetTeamKit(kA, 1);
    const uint16_t red = rgb555(RED);
    kit->body[4] = uint8_t(red);
    kit->body[5] = uint8_t(red >> 8);
    kit->body[44] = 32;  // a design that uses slot 2
    mmChooseSideColours();
    EXPECT_EQ(sideDisplayColour[0], mmKitPaletteColour(mmKitColourClass(opaque(RED))));
    EXPECT_EQ(sideDisplayColour[1], mmKitPaletteColour(0));
}

TEST_F(MatchKits, SideWordsClearBySideAndTheExitJobIsDoneAtOnce) {
    mmKitSideWord[0] = mmKitSideWord[1] = 7;
    mmKitResetSideWord(2);
    mmKitResetSideWord(-1);
    EXPECT_EQ(mmKitSideWord[0], 7u);
    EXPECT_EQ(mmKitSideWord[1], 7u);
    mmKitResetSideWord(1);
    EXPECT_EQ(mmKitSideWord[0], 7u);
    EXPECT_EQ(mmKitSideWord[1], 0u);
    mmKitSideWord[1] = 7;
    EXPECT_EQ(mmKitResetExitJob(), 1);
    EXPECT_EQ(mmKitSideWord[0], 0u);
    EXPECT_EQ(mmKitSideWord[1], 0u);
}

class KitScreen : public MatchKits {
protected:
    // One frame with these command words on the pad.
    static uint32_t frame(uint32_t dir = 0, uint32_t button = 0, uint8_t pad = 0) {
        mdslDirRepeat[pad] = dir;
        mdslButton[pad] = button;
        const uint32_t r = mmKitSelectScreen(3);
        mdslDirRepeat[pad] = mdslButton[pad] = 0;
        return r;
    }
    static void openScreen() {
        for (int i = 0; i < 5 && mmKitSelectState != 3; i++) frame();
        ASSERT_EQ(mmKitSelectState, 3u);
    }
    // Until the screen answers; its result.
    static uint32_t finish() {
        for (int i = 0; i < 5; i++)
            if (uint32_t r = frame()) return r;
        return 0;
    }
    void SetUp() override {
        MatchKits::SetUp();
        mmMenuPad = 0;
        mmMenuPadSide1 = 1;
        setTeam(kA, BLACK, WHITE, BLACK, RED);
        setTeam(kB, BLACK, RED, BLACK, BLUE);
    }
};

TEST_F(KitScreen, OnePadCyclesTheFourCombinationsAndConfirms) {
    openScreen();
    EXPECT_EQ(mmKitCombination[0], 0) << "white against red: both first";
    const uint8_t want[5][2] = {{0, 63}, {63, 0}, {63, 63}, {0, 0}, {63, 63}};
    for (int i = 0; i < 4; i++) {
        frame(MDSL_RIGHT);
        EXPECT_EQ(mmKitCombination[0], (i + 1) % 4);
        EXPECT_EQ(KitSelection[0], want[i][0]) << i;
        EXPECT_EQ(KitSelection[1], want[i][1]) << i;
    }
    frame(MDSL_LEFT);
    EXPECT_EQ(mmKitCombination[0], 3) << "left wraps";
    frame(0, MDSL_CONFIRM);
    EXPECT_EQ(finish(), 2u);
    EXPECT_EQ(KitSelection[0], 63);
    EXPECT_EQ(mmKitSelectState, 0u);
    EXPECT_FALSE(mmPanelIsOpen());
}

TEST_F(KitScreen, ModeFiveOffersOnlyTheMixedCombinations) {
    mtGameModeWord = 5;
    mtMatchSetup.teamId[1] = uint16_t(kA);
    openScreen();
    EXPECT_EQ(mmKitCombination[0], 1) << "the same team: side 1 in its second kit";
    const int want[] = {2, 1, 2};
    for (int w : want) {
        frame(MDSL_RIGHT);
        EXPECT_EQ(mmKitCombination[0], w);
    }
    frame(MDSL_LEFT);
    frame(MDSL_LEFT);
    EXPECT_EQ(mmKitCombination[0], 2);
}

TEST_F(KitScreen, PartEditTogglesOneBitAndBackReturnsToTheTeams) {
    openScreen();
    frame(0, MDSL_B12);
    ASSERT_EQ(mmKitPartEdit[0], 1u);
    EXPECT_EQ(mmKitEditedSide, 0u);
    frame(MDSL_RIGHT);
    EXPECT_EQ(KitSelection[0], 1) << "shirt from the second kit";
    frame(MDSL_LEFT);
    EXPECT_EQ(KitSelection[0], 0) << "and back";
    frame(MDSL_UP);
    EXPECT_EQ(mmKitPartRow[0], 2u) << "up wraps to the socks";
    frame(MDSL_RIGHT);
    EXPECT_EQ(KitSelection[0], 4);
    frame(0, MDSL_B8);
    EXPECT_EQ(mmKitEditedSide, 1u) << "the edit moves to side 1";
    EXPECT_EQ(mmKitPartRow[1], 2u) << "on the same row";
    frame(MDSL_RIGHT);
    EXPECT_EQ(KitSelection[1], 4);
    frame(0, MDSL_BACK);
    EXPECT_EQ(mmKitPartEdit[0], 0u) << "back ends the edit, not the screen";
    EXPECT_EQ(mmKitSelectState, 3u);
    frame(0, MDSL_B12);
    EXPECT_EQ(mmKitEditedSide, 0u) << "a new edit starts on side 0";
    EXPECT_EQ(mmKitPartRow[0], 0u) << "on the shirt";
    EXPECT_EQ(mmKitPartRow[1], 2u) << "side 1 keeps the row it had";
    frame(0, MDSL_BACK);
    frame(0, MDSL_BACK);
    EXPECT_EQ(finish(), 1u);
}

// Each side's rows: its full team name, then shirt, shorts and socks with
// the kit each comes from; the part being edited carries the arrows, and
// down walks the rows with wrap-around.
TEST_F(KitScreen, RowsNameTheTeamsAndTheirPartsAndDownWalksTheEdit) {
    const std::vector<uint8_t> font = fixture::latinFont();
    ASSERT_EQ(sprTextFontStore(25, fixture::heapCopy(font), uint32_t(font.size())), 1);
    // The parts' names come from the text packs by their ids.
    const PackBytes pack = fixture::packFile(
        {fixture::groupFile(0x12c, {{0x0154, 0, "Shirt"}, {0x0155, 0, "Shorts"}, {0x0156, 0, "Socks"}})});
    ASSERT_NE(sprResPackRegister(0x500, pack.data(), uint32_t(pack.size()), memGetCurrentHeap()), nullptr);
    openScreen();
    const std::string name0 = dbGetTeamName(kA, 0, 0), name1 = dbGetTeamName(kB, 0, 0);
    EXPECT_NE(std::string(mmPanelRowText(0)).find(": " + name0), std::string::npos) << mmPanelRowText(0);
    EXPECT_NE(std::string(mmPanelRowText(6)).find(": " + name1), std::string::npos) << mmPanelRowText(6);
    const char* const parts[3] = {"Shirt", "Shorts", "Socks"};
    for (int p = 0; p < 3; p++) {
        EXPECT_NE(std::string(mmPanelRowText(2 + p)).find(parts[p]), std::string::npos) << p;
        EXPECT_NE(std::string(mmPanelRowText(8 + p)).find(parts[p]), std::string::npos) << p;
    }
    auto arrowsOn = [](int row) { return std::string(mmPanelRowText(row)).find('<') != std::string::npos; };
    frame(0, MDSL_B12);
    ASSERT_EQ(mmKitPartEdit[0], 1u);
    const uint32_t want[] = {1, 2, 0, 1};
    for (uint32_t w : want) {
        frame(MDSL_DOWN);
        EXPECT_EQ(mmKitPartRow[0], w);
        for (int p = 0; p < 3; p++) EXPECT_EQ(arrowsOn(2 + p), p == int(w)) << "row " << p << " at " << w;
    }
    frame(0, MDSL_BACK);
    frame(0, MDSL_BACK);
    EXPECT_EQ(finish(), 1u);
}

TEST_F(KitScreen, TeamsWithoutPartsAreNotEdited) {
    mtMatchSetup.teamId[0] = 53;
    setTeam(53, BLACK, WHITE, BLACK, RED);
    openScreen();
    EXPECT_EQ(mmGuidePreset, 19) << "side 1's kit still has parts";
    frame(0, MDSL_B12);
    EXPECT_EQ(mmKitPartEdit[0], 1u);
    EXPECT_EQ(mmKitEditedSide, 1u) << "side 0's team has no parts: side 1 edits";
    frame(0, MDSL_B7);
    EXPECT_EQ(mmKitEditedSide, 1u) << "no move to a team without parts";
    frame(0, MDSL_CONFIRM);
    mtMatchSetup.teamId[1] = 53;
    frame(0, MDSL_B12);
    EXPECT_EQ(mmKitPartEdit[0], 0u) << "neither team has parts";
}

TEST_F(KitScreen, TwoPadsChooseEachSideOnlySideZeroConfirms) {
    cmpHumanSide = 3;
    openScreen();
    frame(MDSL_RIGHT, 0, 1);
    EXPECT_EQ(mmKitCombination[1], 1);
    EXPECT_EQ(KitSelection[1], 63);
    frame(MDSL_RIGHT, 0, 1);
    EXPECT_EQ(KitSelection[1], 0) << "two values wrap";
    EXPECT_EQ(frame(0, MDSL_CONFIRM, 1), 0u);
    EXPECT_EQ(mmKitSelectState, 3u) << "side 1's confirm does nothing";
    frame(0, MDSL_B12, 1);
    EXPECT_EQ(mmKitPartEdit[1], 1u);
    EXPECT_EQ(mmKitPartEdit[0], 0u);
    frame(MDSL_RIGHT, 0, 1);
    EXPECT_EQ(KitSelection[1], 1);
    frame(0, MDSL_CONFIRM);
    EXPECT_EQ(finish(), 2u);
}

}  // namespace

// The kit pictures dress each side's shirt, shorts and socks from the kit its
// part bit names, and go when the screen closes.
TEST_F(KitScreen, KitPicturesFollowEachPartsBit) {
    setTeam(kA, BLACK, WHITE, BLACK, RED);
    setTeam(kB, BLACK, GREEN, BLACK, BLUE);
    for (uint32_t team : {kA, kB})
        for (int k : {1, 3}) {  // the socks' colour word 9 apart from the rest
            Kit* kit = dbGetTeamKit(team, uint32_t(k));
            const uint16_t w = rgb555(k == 1 ? YELLOW : BLACK);
            kit->body[18] = uint8_t(w);
            kit->body[19] = uint8_t(w >> 8);
        }
    openScreen();
    for (int side = 0; side < 2; side++) {
        ASSERT_NE(mmKitSpriteGroups[side][MM_KIT_SHIRT], nullptr);
        EXPECT_EQ(sprGroupCount(mmKitSpriteGroups[side][MM_KIT_SHIRT]), 5) << side;
        for (int g = MM_KIT_SHORTS; g < MM_KIT_GROUPS; g++) EXPECT_EQ(sprGroupCount(mmKitSpriteGroups[side][g]), 1);
    }
    auto colour = [](int side, int group) {
        uint8_t c[4];
        sprGetColour(sprGroupGetSprite(mmKitSpriteGroups[side][group], 0), c);
        return uint32_t(c[0]) | uint32_t(c[1]) << 8 | uint32_t(c[2]) << 16 | uint32_t(c[3]) << 24;
    };
    struct Case { uint8_t bits; uint32_t shirt, shorts, socks; };
    const Case cases[] = {
        {0, WHITE, WHITE, YELLOW}, {1, RED, WHITE, YELLOW}, {2, WHITE, RED, YELLOW},
        {4, WHITE, WHITE, BLACK},  {63, RED, RED, BLACK},
    };
    for (const Case& c : cases) {
        KitSelection[0] = c.bits;
        KitSelection[1] = uint8_t(c.bits ^ 7);
        mmRedrawBits |= 2;
        mmKitSelectDraw();
        EXPECT_EQ(colour(0, MM_KIT_SHIRT), opaque(c.shirt)) << int(c.bits);
        EXPECT_EQ(colour(0, MM_KIT_SHORTS), opaque(c.shorts)) << int(c.bits);
        EXPECT_EQ(colour(0, MM_KIT_SOCK_L), opaque(c.socks)) << int(c.bits);
        EXPECT_EQ(colour(0, MM_KIT_SOCK_R), opaque(c.socks)) << int(c.bits);
        const uint8_t other = uint8_t(c.bits ^ 7);
        EXPECT_EQ(colour(1, MM_KIT_SHIRT), opaque(other & 1 ? BLUE : GREEN)) << int(c.bits);
        EXPECT_EQ(colour(1, MM_KIT_SHORTS), opaque(other & 2 ? BLUE : GREEN)) << int(c.bits);
        EXPECT_EQ(colour(1, MM_KIT_SOCK_R), opaque(other & 4 ? BLACK : YELLOW)) << int(c.bits);
    }
    // No kit pictures are loaded here: the pieces show nothing, not blank squares.
    for (int g = MM_KIT_SHIRT; g < MM_KIT_GROUPS; g++)
        EXPECT_EQ(sprGroupGetSprite(mmKitSpriteGroups[0][g], 0)->visible, 0) << g;
    frame(0, MDSL_BACK);
    EXPECT_EQ(finish(), 1u);
    for (auto& side : mmKitSpriteGroups)
        for (SpriteGroup* g : side) EXPECT_EQ(g, nullptr);
}

// Kits picked with the pad are the kits the match dresses: after a whole-kit
// choice and a part edit on the screen, the side kit descriptors the match
// builds carry, in the shirt, shorts and socks words its dressing paints
// (0, 5 and 9), the colours the screen's pictures were tinted with. Every
// word of both kits differs, and the shirt's trim (1) and word 12 are decoys.
TEST_F(KitScreen, PickedKitsAreTheKitsTheMatchDresses) {
    constexpr int kShirtWord = 0, kShortsWord = 5, kSocksWord = 9;
    auto setWord = [](uint32_t team, int k, int w, uint16_t v) {
        Kit* kit = dbGetTeamKit(team, uint32_t(k));
        kit->body[2 * w] = uint8_t(v);
        kit->body[2 * w + 1] = uint8_t(v >> 8);
    };
    for (uint32_t team : {kA, kB})
        for (int k : {1, 3})
            for (int w = 0; w < 15; w++)  // a colour of its own for each word, kit and team
                setWord(team, k, w, uint16_t(0x8000 | (w * 2 + 1) | (k * 7) << 5 | ((team - kA) * 20 + 3) << 10));
    // Full kits: the descriptors carry the colour words themselves.
    for (uint32_t team : {kA, kB})
        for (int k : {1, 3}) dbGetTeamKit(team, uint32_t(k))->valid = 0;
    auto swatch = [](int side, int group) {
        uint8_t c[4];
        sprGetColour(sprGroupGetSprite(mmKitSpriteGroups[side][group], 0), c);
        return uint32_t(c[0]) | uint32_t(c[1]) << 8 | uint32_t(c[2]) << 16;
    };
    auto worn = [](int side, int w) {
        uint8_t c[4];
        mtColour555ToRgba(mtSideKits[1 + 2 * side].colours, w, c);  // the outfield descriptor
        return uint32_t(c[0]) | uint32_t(c[1]) << 8 | uint32_t(c[2]) << 16;
    };
    auto kitWord = [](uint32_t team, int k, int w) {
        const Kit* kit = dbGetTeamKit(team, uint32_t(k));
        uint16_t v = uint16_t(kit->body[2 * w] | kit->body[2 * w + 1] << 8);
        uint8_t c[4];
        mtColour555ToRgba(&v, 0, c);
        return uint32_t(c[0]) | uint32_t(c[1]) << 8 | uint32_t(c[2]) << 16;
    };
    openScreen();
    for (int i = 0; i < 4 && mmKitCombination[0] != 1; i++) frame(MDSL_RIGHT);  // side 1 in its second kit
    frame(0, MDSL_B12);  // side 0's parts: its shorts from the second kit
    frame(MDSL_DOWN);
    frame(MDSL_RIGHT);
    frame(0, MDSL_CONFIRM);
    ASSERT_EQ(KitSelection[0], 2);
    ASSERT_EQ(KitSelection[1], 63);
    struct Piece { int group, word; const char* name; };
    const Piece pieces[] = {{MM_KIT_SHORTS, kShortsWord, "shorts"}, {MM_KIT_SOCK_L, kSocksWord, "socks"},
                            {MM_KIT_SOCK_R, kSocksWord, "socks"}};
    uint32_t shown[2][3];
    for (int side = 0; side < 2; side++)
        for (int p = 0; p < 3; p++) shown[side][p] = swatch(side, pieces[p].group);
    frame(0, MDSL_CONFIRM);
    ASSERT_EQ(finish(), 2u);
    mtBuildSideKits(0);
    mtBuildSideKits(1);
    const uint8_t wantKit[2][3] = {{1, 3, 1}, {3, 3, 3}};  // shirt, shorts, socks kit of each side
    const uint32_t teams[2] = {kA, kB};
    for (int side = 0; side < 2; side++) {
        EXPECT_EQ(worn(side, kShirtWord), kitWord(teams[side], wantKit[side][0], kShirtWord)) << "shirt " << side;
        for (int p = 0; p < 3; p++) {
            const int part = p == 0 ? 1 : 2;
            EXPECT_EQ(shown[side][p], worn(side, pieces[p].word)) << pieces[p].name << " " << side;
            EXPECT_EQ(worn(side, pieces[p].word), kitWord(teams[side], wantKit[side][part], pieces[p].word))
                << pieces[p].name << " " << side;
        }
    }
    EXPECT_NE(shown[0][0], kitWord(kA, 3, 1)) << "not the shirt's trim";
    EXPECT_NE(shown[0][1], kitWord(kA, 1, 12)) << "not word 12";
}

// The shorts and socks pictures show the patterns the match dresses those
// parts in: the screen reads the same kit record bytes as the side kit
// descriptors' part values 5 (shorts) and 6 (socks); the byte after them is
// a decoy with a pattern of its own.
TEST_F(KitScreen, ShortsAndSocksPicturesShowThePatternsTheMatchDresses) {
    texRegistryTerm();
    sprTexRegistryReset();
    for (uint32_t n = 0; n < 9; n++)
        for (uint32_t first : {uint32_t(KITP_SHEETS_A), uint32_t(KITP_SHEETS_B)}) {
            void* t = texCreate(nullptr, first + n, TEXK_8BIT, 240, 240);
            ASSERT_NE(t, nullptr);
            sprTexRegister(t);
        }
    constexpr int kKind = 1;
    const uint8_t patterns[2][3] = {{5, 9, 17}, {11, 2, 20}};  // bytes 47, 48, 49 of each team's first kit
    const uint32_t teams[2] = {kA, kB};
    for (int side = 0; side < 2; side++)
        for (int k : {1, 3}) {
            Kit* kit = dbGetTeamKit(teams[side], uint32_t(k));
            kit->valid = 0;  // drawn kits: the descriptors take their part values from the record
            kit->body[42] = kKind;
            for (int b = 0; b < 3; b++) kit->body[47 + b] = uint8_t(patterns[side][b] + (k == 3 ? 1 : 0));
        }
    openScreen();
    SpriteGroup* probe = sprGroupCreate();
    Sprite2D* want = sprGroupAddSprite(probe);  // dressed here as the screen should dress its pieces
    auto sameCell = [&](int side, int group, uint32_t pattern) {
        const Sprite2D* shown = sprGroupGetSprite(mmKitSpriteGroups[side][group], 0);
        const int ok = group == MM_KIT_SHORTS ? mtKitShortsSprite(want, 1, int(pattern), kKind)
                                              : mtKitSocksSprite(want, 1, int(pattern), kKind);
        return ok && shown->visible && shown->texture == want->texture && shown->uv[0].packed == want->uv[0].packed &&
               shown->uv[3].packed == want->uv[3].packed;
    };
    frame(0, MDSL_CONFIRM);
    ASSERT_EQ(finish(), 2u);
    ASSERT_EQ(KitSelection[0], 0);
    ASSERT_EQ(KitSelection[1], 0);
    for (int side = 0; side < 2; side++) {
        mtBuildSideKits(side);
        const SideKitDesc& worn = mtSideKits[1 + 2 * side];  // the outfield descriptor
        ASSERT_EQ(worn.partValues[5], patterns[side][0]) << side;
        ASSERT_EQ(worn.partValues[6], patterns[side][1]) << side;
    }
    // Drawn again with the screen open on the same kits.
    openScreen();
    for (int side = 0; side < 2; side++) {
        const SideKitDesc& worn = mtSideKits[1 + 2 * side];
        EXPECT_TRUE(sameCell(side, MM_KIT_SHORTS, worn.partValues[5])) << "shorts " << side;
        EXPECT_TRUE(sameCell(side, MM_KIT_SOCK_L, worn.partValues[6])) << "socks " << side;
        EXPECT_TRUE(sameCell(side, MM_KIT_SOCK_R, worn.partValues[6])) << "socks " << side;
        EXPECT_FALSE(sameCell(side, MM_KIT_SOCK_L, patterns[side][2])) << "not the byte after the socks' " << side;
    }
    frame(0, MDSL_BACK);
    EXPECT_EQ(finish(), 1u);
    sprGroupDestroy(probe);
}

// A team whose first kit is a picture kit shows its emblem as the shirt, the
// other team its kit; every piece is drawn from its picture, not as a square
// of its tint.
TEST_F(KitScreen, PictureKitShirtIsTheTeamsEmblemAndEveryPieceIsTextured) {
    ASSERT_TRUE(fixture::storeEmblemAtlases());
    sprEmblemInit();
    dbGetTeamKit(kA, 0)->valid = 1;
    ASSERT_EQ(mtKitPreviewKind(kA), KITP_SHOW_EMBLEM);
    ASSERT_EQ(mtKitPreviewKind(kB), KITP_SHOW_KIT);
    openScreen();
    for (int side = 0; side < 2; side++)
        for (int g = MM_KIT_SHIRT; g < MM_KIT_GROUPS; g++) {
            ASSERT_NE(mmKitSpriteGroups[side][g], nullptr);
            EXPECT_EQ(mmKitSpriteGroups[side][g]->mode & SPR_MODE_TEXTURED, SPR_MODE_TEXTURED) << side << " " << g;
        }
    SpriteGroup* shirt = mmKitSpriteGroups[0][MM_KIT_SHIRT];
    const Sprite2D* emblem = sprGroupGetSprite(shirt, 0);
    const uint32_t picture = dbGetTeamEmblemId(kA);
    ASSERT_NE(sprEmblemCacheRefs(picture, 1), 0) << "the team's big emblem is held";
    EXPECT_EQ(emblem->texture, sprTexFind(sprEmblemTextureNumber(picture, 1)));
    EXPECT_EQ(emblem->visible, 1);
    uint8_t c[4];
    sprGetColour(emblem, c);
    EXPECT_EQ(c[0] & c[1] & c[2] & c[3], 255) << "drawn in its own colours";
    for (int i = 1; i < KITP_PREVIEW_SPRITES; i++) EXPECT_EQ(sprGroupGetSprite(shirt, i)->visible, 0) << i;
    // The second kit is the same picture: the emblem stays.
    KitSelection[0] = MM_KIT_SECOND;
    mmRedrawBits |= 2;
    mmKitSelectDraw();
    EXPECT_EQ(sprGroupGetSprite(shirt, 0)->texture, emblem->texture);
    frame(0, MDSL_BACK);
    EXPECT_EQ(finish(), 1u);
    mtKitPreviewRelease();
}

// The generated kits' shorts and socks layers (bytes 47 and 48, which the
// match dresses those parts from) name cells the kit pictures draw as shorts
// and socks (the first 48 of the part sheets), whatever the shirt's base kind.
TEST_F(MatchKits, GeneratedShortsAndSocksNameTheirOwnPictures) {
    constexpr uint32_t kTeams = 202;
    constexpr int kPartCells = 48;
    constexpr int kShortsByte = 47, kSocksByte = 48;
    int checked = 0;
    for (uint32_t team = 0; team < kTeams; team++)
        for (uint32_t k = 0; k < 4; k++) {
            const Kit* kit = dbGetTeamKit(team, k);
            if (!kit) continue;
            for (int kind = 0; kind < 3; kind++) {
                EXPECT_LT(mtKitLayerCell('A', kit->body[kShortsByte], kind), kPartCells) << team << " " << k;
                EXPECT_LT(mtKitLayerCell('B', kit->body[kSocksByte], kind), kPartCells) << team << " " << k;
            }
            checked++;
        }
    EXPECT_EQ(checked, int(kTeams) * 4);
}
