// The side selection screen's own rows: the configuration edit, the level
// and option keys, the lock and the floor, the sides a competition or mode
// five leaves its human pads, and who may confirm.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "match/core/match.h"
#include "matchui/menus/mainmenu.h"
#include "matchui/menus/menures.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/padsides.h"
#include "matchui/menus/panel.h"
#include "matchui/menus/screens.h"
#include "modes/modefive/modefive.h"
#include "platform/win32/pad.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "runtime/memory.h"
#include "runtime/modestack.h"
#include "support/menudata.h"
#include "support/reset.h"
#include "ui/layout.h"
#include "ui/layoutdef.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/ui.h"

namespace {

class SideScreen : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        spr2DEnableAll();
        sysModeSet(0, SYS_MODE_4_MAIN_MENU);
        for (PadSideRecord& r : mmPadSides) r = PadSideRecord{};
        for (int p = 0; p < 4; p++) padPorts[p].state = 6;  // pads 0..3 plugged in
        mmPadSides[0].side = MM_SIDE_FIRST;
        mmPadSides[0].level = 5;
        mmSidePresentMask = 0x0f;
    }
    void TearDown() override { mtGameModeWord = 0; }
    // One frame of pad `pad`'s row with this direction and button word.
    static void rowFrame(int pad, uint32_t dir, uint32_t button, int row = -1) {
        mdslDirRepeat[pad] = dir;
        mdslButton[pad] = button;
        mmSideSelectPadInput(pad, row < 0 ? pad : row, mmPadSides);
        mdslDirRepeat[pad] = mdslButton[pad] = 0;
    }
    // One frame of the whole screen with these words on pad `pad`.
    static uint32_t screenFrame(int pad = 0, uint32_t dir = 0, uint32_t button = 0) {
        mdslDirRepeat[pad] = dir;
        mdslButton[pad] = button;
        const uint32_t r = mmSideSelectScreen();
        mdslDirRepeat[pad] = mdslButton[pad] = 0;
        return r;
    }
};

TEST_F(SideScreen, ConfigurationEditStepsOverTheNumbersTheRowMayUse) {
    struct Case {
        const char* what;
        const char* name;
        uint8_t start;
        uint32_t dir;
        uint8_t expected[3];  // after one, two and three steps
    };
    const Case cases[] = {
        {"no name: 1 and 3 are skipped going up", "", 0, MDSL_RIGHT, {2, 0, 2}},
        {"no name: going down", "", 0, MDSL_LEFT, {2, 0, 2}},
        {"with a name: 1 is offered", "ANNA", 0, MDSL_RIGHT, {1, 2, 0}},
        {"with a name, down from 0 wraps past 3", "ANNA", 0, MDSL_LEFT, {2, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PadSideRecord& r = mmPadSides[2];
        std::snprintf(r.name, sizeof r.name, "%s", c.name);
        r.config = c.start;
        r.editMode = 0;
        rowFrame(2, 0, MDSL_B12);
        ASSERT_EQ(r.editMode, 1);
        EXPECT_EQ(mmSideSavedConfig[2], c.start);
        for (int i = 0; i < 3; i++) {
            rowFrame(2, c.dir, 0);
            EXPECT_EQ(r.config, c.expected[i]) << "step " << i + 1;
        }
        EXPECT_EQ(r.side, 0) << "editing moves no side";
        // Back restores the number the edit started from; confirm keeps the new one.
        rowFrame(2, 0, MDSL_BACK);
        EXPECT_EQ(r.editMode, 0);
        EXPECT_EQ(r.config, c.start);
        rowFrame(2, 0, MDSL_B12);
        rowFrame(2, c.dir, 0);
        rowFrame(2, 0, MDSL_CONFIRM);
        EXPECT_EQ(r.editMode, 0);
        EXPECT_EQ(r.config, c.expected[0]);
    }
}

TEST_F(SideScreen, PadZeroEditsTheCursorsRowAndItsConfirmEndsOnlyTheEdit) {
    sysModeSet(0, SYS_MODE_4_MAIN_MENU);
    screenFrame();
    screenFrame();
    ASSERT_EQ(mmSideScreenState, 2u);
    for (int i = 0; i < 3; i++) screenFrame(0, MDSL_DOWN);
    EXPECT_EQ(mmSideCursor, 3);
    screenFrame(0, MDSL_RIGHT);
    EXPECT_EQ(mmPadSides[3].side, MM_SIDE_SECOND) << "pad 0 moves the row under its cursor";
    EXPECT_EQ(mmPadSides[0].side, MM_SIDE_FIRST);
    screenFrame(0, 0, MDSL_B12);
    EXPECT_EQ(mmPadSides[3].editMode, 1);
    EXPECT_EQ(mmPadSides[0].editMode, 1) << "offline the editing pad is marked too";
    screenFrame(0, MDSL_DOWN);
    EXPECT_EQ(mmSideCursor, 3) << "the cursor holds while its row is edited";
    screenFrame(0, MDSL_RIGHT);
    EXPECT_EQ(mmPadSides[3].config, 2);
    EXPECT_EQ(mmPadSides[3].side, MM_SIDE_SECOND) << "left and right step the number, not the side";
    EXPECT_EQ(screenFrame(0, 0, MDSL_CONFIRM), 0u);
    EXPECT_EQ(mmSideScreenState, 2u) << "the confirm that ends the edit leaves the screen open";
    EXPECT_EQ(mmPadSides[3].editMode, 0);
    EXPECT_EQ(mmPadSides[3].config, 2);
    // Down past the last row wraps to the first.
    for (int i = 0; i < 5; i++) screenFrame(0, MDSL_DOWN);
    EXPECT_EQ(mmSideCursor, 0);
    screenFrame(0, MDSL_UP);
    EXPECT_EQ(mmSideCursor, 7);
}

TEST_F(SideScreen, LevelAndOptionKeysWorkOnlyForAPadPlayingItsOwnSide) {
    struct Case {
        const char* what;
        int8_t side;
        uint8_t level, option;
        uint32_t floor;
        uint32_t button;
        uint8_t levelAfter, optionAfter;
    };
    const Case cases[] = {
        {"down one", -1, 5, 1, 0, MDSL_B7, 4, 1},
        {"down held", 1, 5, 1, 0, MDSL_B7_REPEAT, 4, 1},
        {"down to 0 clears the option", -1, 1, 1, 0, MDSL_B7, 0, 0},
        {"no lower than 0", -1, 0, 0, 0, MDSL_B7, 0, 0},
        {"the floor stops at 1", -1, 1, 1, 1, MDSL_B7, 1, 1},
        {"up one", -1, 5, 0, 0, MDSL_B8, 6, 0},
        {"up held", -1, 5, 0, 0, MDSL_B8_REPEAT, 6, 0},
        {"no higher than 9", -1, 9, 0, 0, MDSL_B8, 9, 0},
        {"option on", -1, 3, 0, 0, MDSL_B9, 3, 1},
        {"option off", -1, 3, 1, 0, MDSL_B10, 3, 0},
        {"option held", -1, 3, 0, 0, MDSL_B10_REPEAT, 3, 1},
        {"option refused at level 0", -1, 0, 0, 0, MDSL_B9, 0, 0},
        {"a captain has no level keys", -3, 5, 0, 0, MDSL_B8, 5, 0},
        {"a helper has no level keys", 2, 5, 0, 0, MDSL_B7, 5, 0},
        {"nor a pad in the middle", 0, 5, 0, 0, MDSL_B9, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mmPadSides[1].side = -1;  // a leader on each side keeps helpers where they are
        mmPadSides[3].side = 1;
        PadSideRecord& r = mmPadSides[2];
        r.side = c.side;
        r.level = c.level;
        r.optionFlag = c.option;
        mmSideLevelFloorSet(c.floor);
        rowFrame(2, 0, c.button);
        EXPECT_EQ(r.level, c.levelAfter);
        EXPECT_EQ(r.optionFlag, c.optionAfter);
    }
    // Pad 0 keys its own level only while its cursor is on its own row.
    mmSideLevelFloorSet(0);
    mmPadSides[0].level = 5;
    rowFrame(0, 0, MDSL_B8, 2);
    EXPECT_EQ(mmPadSides[0].level, 5);
    EXPECT_EQ(mmPadSides[2].level, 5);
    rowFrame(0, 0, MDSL_B8, 0);
    EXPECT_EQ(mmPadSides[0].level, 6);
}

TEST_F(SideScreen, TheLockHoldsSidesButNotLevelsAndHidesTheArrows) {
    mmSideLockSet(1);
    screenFrame();
    screenFrame();
    mmPadSides[1].side = 0;
    mmPadSides[1].level = 4;
    screenFrame(1, MDSL_LEFT);
    EXPECT_EQ(mmPadSides[1].side, 0);
    mmPadSides[1].side = -1;
    screenFrame(1, 0, MDSL_B8);
    EXPECT_EQ(mmPadSides[1].level, 5) << "levels still change";
    screenFrame(1, 0, MDSL_B12);
    screenFrame(1, MDSL_RIGHT);
    EXPECT_EQ(mmPadSides[1].config, 2) << "and so do the configurations";
    screenFrame(1, 0, MDSL_CONFIRM);
    mmRedrawBits |= 1;
    screenFrame();
    for (int p = 0; p < MM_PADS; p++) {
        EXPECT_EQ(mmSideScreenView[p].arrow[0], 0) << "pad " << p;
        EXPECT_EQ(mmSideScreenView[p].arrow[1], 0) << "pad " << p;
    }
    mmSideLockSet(0);
    mmRedrawBits |= 1;
    screenFrame();
    EXPECT_EQ(mmSideScreenView[1].arrow[0], 1);
    EXPECT_EQ(mmSideScreenView[1].arrow[1], 1);
    EXPECT_EQ(mmSideScreenView[1].column, 0) << "on the first side";
    EXPECT_EQ(mmSideScreenView[2].column, 1) << "in the middle";
}

TEST_F(SideScreen, TheFloorLiftsLevelsAtTheBuildAndClosingClearsLockAndFloor) {
    mmPadSides[0].level = 0;
    mmPadSides[2].level = 0;
    mmSideLevelFloorSet(1);
    mmSideLockSet(1);
    screenFrame();
    EXPECT_EQ(mmPadSides[0].level, 1);
    EXPECT_EQ(mmPadSides[2].level, 1);
    screenFrame();
    uint32_t r = screenFrame(0, 0, MDSL_BACK);
    for (int i = 0; i < 4 && !r; i++) r = screenFrame();
    EXPECT_EQ(r, 1u);
    EXPECT_EQ(mmSideLock, 0u);
    EXPECT_EQ(mmSideLevelFloor, 0u);
}

TEST_F(SideScreen, OnlyTheLeadingPadConfirmsOrGoesBack) {
    mmPadSides[0].side = 0;
    mmPadSides[2].side = 1;  // pad 2 leads: the first pad on a side
    screenFrame();
    screenFrame();
    EXPECT_EQ(screenFrame(0, 0, MDSL_CONFIRM), 0u);
    EXPECT_EQ(screenFrame(1, 0, MDSL_BACK), 0u);
    EXPECT_EQ(mmSideScreenState, 2u) << "pads that do not lead are ignored";
    screenFrame(2, 0, MDSL_CONFIRM);
    EXPECT_EQ(mmSideScreenState, 10u);
    uint32_t r = 0;
    for (int i = 0; i < 4 && !r; i++) r = screenFrame();
    EXPECT_EQ(r, 2u);
    EXPECT_EQ(mmPadSides[2].side, 1) << "the confirm keeps the sides";
}

// A competition with one human team keeps its pads on that side, pad 0
// always on it; mode five's later sub-modes play pad 0 alone.
TEST_F(SideScreen, CompetitionsAndModeFiveKeepHumanPadsToTheirSide) {
    struct Case {
        const char* what;
        uint32_t word;
        uint8_t humanSide;
        int32_t subKind;
        int8_t start0, start1;
        int pad;
        int right;
        int8_t side0, side1;
    };
    const Case cases[] = {
        {"league, first side: pad 1 cannot join the second", 1, 1, 0, -1, 0, 1, 1, -1, 0},
        {"league, first side: pad 1 joins the first", 1, 1, 0, -1, 0, 1, 0, -1, -1},
        {"league, first side: pad 0 cannot leave", 1, 1, 0, -1, 0, 0, 1, -1, 0},
        {"career, first side: pad 0 never helps", 4, 1, 0, -1, -1, 0, 0, -3, -1},
        {"cup, second side: pad 1 cannot join the first", 2, 2, 0, 1, 0, 1, 0, 1, 0},
        {"cup, second side: pad 0 cannot leave", 2, 2, 0, 1, 0, 0, 0, 1, 0},
        {"cup, second side: pad 1 joins the second", 2, 2, 0, 1, 0, 1, 1, 1, 1},
        {"both sides human: nothing is held", 14, 3, 0, -1, 0, 1, 1, -1, 1},
        {"a single match holds nothing", 0, 1, 0, -1, 0, 1, 1, -1, 1},
        {"mode five first sub-mode: as the first side", 5, 0, 0, -1, 0, 1, 1, -1, 0},
        {"mode five later: pad 0 back on the first side", 5, 0, 1, -1, 0, 0, 1, -1, 0},
        {"mode five later: the others stay in the middle", 5, 0, 1, -1, 0, 1, 0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mtGameModeWord = c.word;
        cmpHumanSide = c.humanSide;
        matchSubKind = c.subKind;
        mmPadSides[0].side = c.start0;
        mmPadSides[1].side = c.start1;
        if (c.right) mmSideMoveRight(c.pad);
        else mmSideMoveLeft(c.pad);
        EXPECT_EQ(mmPadSides[0].side, c.side0);
        EXPECT_EQ(mmPadSides[1].side, c.side1);
    }
    matchSubKind = 0;
}

TEST_F(SideScreen, AnAbsentPadHeldFromTheClosedSideStaysAbsent) {
    mtGameModeWord = 1;
    cmpHumanSide = 1;
    padPorts[2].state = 0;
    mmSidePresentMask = 0x0b;  // pads 0, 1, 3
    mmPadSides[1].side = 1;    // would lead the second side without the rule
    mmPadSides[2].side = MM_SIDE_ABSENT;
    mmSideMoveRight(2);
    EXPECT_EQ(mmPadSides[2].side, MM_SIDE_ABSENT);
    mmSideMoveLeft(2);
    EXPECT_EQ(mmPadSides[2].side, -11) << "placed on the open side beside its leader";
}

// Outside the main menu a beginner (a pad of level 0) newly on a side opens
// team set-up before the screen hands its confirm on; button 11 opens it at
// once and the screen is built again afterwards.
TEST_F(SideScreen, ABeginnerOnASideOpensTeamSetUpOutsideTheMainMenu) {
    struct Case {
        const char* what;
        uint32_t mode;
        uint32_t button;
        uint8_t stateAfterPress;
        uint32_t result;  // what the screen hands on
    };
    const Case cases[] = {
        {"confirm in the offline match", SYS_MODE_8_OFFLINE_MATCH, MDSL_CONFIRM, 10, 2},
        {"button 11 in the offline match", SYS_MODE_8_OFFLINE_MATCH, MDSL_B11, 5, 0},
        {"confirm in the main menu", SYS_MODE_4_MAIN_MENU, MDSL_CONFIRM, 10, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mmSideSelectReset();
        sysModeSet(0, c.mode);
        for (PadSideRecord& r : mmPadSides) r.side = 0;
        mmPadSides[0].side = MM_SIDE_FIRST;
        mmPadSides[0].level = 5;
        mmPadSides[1].level = 0;
        // The cover the last case left comes off before the input starts.
        for (int i = 0; i < 20 && mmSideScreenState != 2; i++) {
            screenFrame();
            sysFadeStep();
        }
        ASSERT_EQ(mmSideScreenState, 2u);
        mmPadSides[1].side = MM_SIDE_FIRST;  // the beginner joins the first side
        screenFrame(0, 0, c.button);
        EXPECT_EQ(mmSideScreenState, c.stateAfterPress);
        std::vector<uint8_t> states;
        uint32_t r = 0;
        for (int i = 0; i < 40 && !r && !(c.button == MDSL_B11 && mmSideScreenState == 2 && i > 0); i++) {
            r = mmSideSelectScreen();
            sysFadeStep();
            fileQueueStep();  // team set-up waits for the file queues, as a frame serves them
            if (states.empty() || states.back() != mmSideScreenState) states.push_back(mmSideScreenState);
        }
        EXPECT_EQ(r, c.result);
        const bool setUp = std::find(states.begin(), states.end(), c.button == MDSL_B11 ? 6 : 8) != states.end();
        EXPECT_EQ(setUp, c.mode != SYS_MODE_4_MAIN_MENU) << "team set-up ran";
        if (c.button == MDSL_B11) {
            EXPECT_EQ(mmSideScreenState, 2u) << "the screen is built again";
        }
        if (r == 2) {
            EXPECT_EQ(mmPadSides[1].side, MM_SIDE_FIRST);
        }
    }
}

// Kinds 1 and 3 lead a side; a helper (2) or an absent place (11) does not.
TEST_F(SideScreen, LeadersOfASideAreItsPlayersAndItsCaptain) {
    struct Case {
        int8_t side;
        int first, second;
    };
    const Case cases[] = {{-1, 1, 0}, {-3, 1, 0}, {-2, 0, 0}, {-11, 0, 0}, {1, 0, 1},
                          {3, 0, 1},  {2, 0, 0},  {11, 0, 0}, {0, 0, 0},   {10, 0, 0}};
    for (const Case& c : cases) {
        for (PadSideRecord& r : mmPadSides) r.side = 0;
        mmPadSides[5].side = c.side;
        EXPECT_EQ(mmSideHasLeader(0), c.first) << int(c.side);
        EXPECT_EQ(mmSideHasLeader(1), c.second) << int(c.side);
    }
    // A captain on the first side lets a second pad there become a helper.
    for (PadSideRecord& r : mmPadSides) r.side = 0;
    mmPadSides[0].side = -3;
    mmPadSides[1].side = -1;
    mmSideMoveLeft(1);
    EXPECT_EQ(mmPadSides[1].side, -2);
}

TEST_F(SideScreen, PadsOutsideTheEightAreRefusedAndTheMenusFallToPadZero) {
    const PadSideRecord before = mmPadSides[0];
    mmSideMoveLeft(MM_PADS);
    mmSideMoveRight(MM_PADS);
    mmSideMoveLeft(-1);
    mmSideScreenPlacePad(MM_PADS);
    mmSideScreenShowName(MM_PADS);
    mmSideScreenArrows(MM_PADS);
    mmSideSelectPadInput(MM_PADS, 0, mmPadSides);
    EXPECT_EQ(std::memcmp(&before, &mmPadSides[0], sizeof before), 0);
    // No pad on a side: pad 0 operates both sides' menus; one pad on the
    // second side operates both.
    for (PadSideRecord& r : mmPadSides) r.side = 0;
    mmMenuPad = mmMenuPadSide1 = 7;
    mmSideCommit();
    EXPECT_EQ(mmMenuPad, 0);
    EXPECT_EQ(mmMenuPadSide1, 0);
    mmPadSides[2].side = 1;
    mmSideCommit();
    EXPECT_EQ(mmMenuPad, 2);
    EXPECT_EQ(mmMenuPadSide1, 2);
}

// In a league with the first side human, pad 0's arrow towards the middle is
// hidden: it cannot leave its side.
TEST_F(SideScreen, ArrowsShowOnlyTheMovesAPadMayMake) {
    mtGameModeWord = 1;
    cmpHumanSide = 1;
    screenFrame();
    mmPadSides[0].side = MM_SIDE_FIRST;
    mmPadSides[1].side = 0;
    mmPadSides[2].side = -11;
    mmPadSides[3].side = 11;
    mmRedrawBits |= 1;
    screenFrame();
    EXPECT_EQ(mmSideScreenView[0].arrow[0], 1);
    EXPECT_EQ(mmSideScreenView[0].arrow[1], 0) << "pad 0 stays on the first side";
    EXPECT_EQ(mmSideScreenView[1].arrow[0], 1);
    EXPECT_EQ(mmSideScreenView[1].arrow[1], 1);
    EXPECT_EQ(mmSideScreenView[2].arrow[0], 0) << "nothing beyond -11";
    EXPECT_EQ(mmSideScreenView[2].arrow[1], 1);
    EXPECT_EQ(mmSideScreenView[3].arrow[1], 0) << "nothing beyond 11";
    EXPECT_EQ(mmSideScreenView[2].column, 0);
    EXPECT_EQ(mmSideScreenView[3].column, 2);
    mtGameModeWord = 0;
    mmRedrawBits |= 1;
    screenFrame();
    EXPECT_EQ(mmSideScreenView[0].arrow[1], 1) << "a single match lets pad 0 go";
}

// The screen's objects over its layout: each pad's marker is played by the
// sequence of its kind and stands at its row in the column of its side, its
// name marker shows only on a side (the extra one otherwise), an arrow that
// cannot be used is hidden, a move re-places the marker, and leaving frees
// every object the screen made.
constexpr uint32_t kSideLayout = 0x102c8;
constexpr float kColumnX[3] = {-168, 0, 168};
float rowY(int row) { return -132.0f + 38.0f * float(row) + 17.0f; }
// The screen's object at a place playing one of the sequences, or null.
Layout2D* objectAt(float x, float y, std::initializer_list<int> seqs) {
    for (Layout2D* l = sprLayoutFirst(); l; l = l->next) {
        if (!l->def || l->def != sprLayoutDefFind(kSideLayout)) continue;
        if (std::find(seqs.begin(), seqs.end(), l->sequenceIndex) == seqs.end()) continue;
        if (l->position[0] == x && l->position[1] == y) return l;
    }
    return nullptr;
}
Layout2D* objectOf(int seq) {
    for (Layout2D* l = sprLayoutFirst(); l; l = l->next)
        if (l->def && l->def == sprLayoutDefFind(kSideLayout) && l->sequenceIndex == seq) return l;
    return nullptr;
}
int liveOfScreen() {
    int n = 0;
    for (Layout2D* l = sprLayoutFirst(); l; l = l->next)
        if (l->def && l->def == sprLayoutDefFind(kSideLayout)) n++;
    return n;
}

TEST_F(SideScreen, RowsStandOnTheLayoutByTheirSidesAndLeavingFreesThem) {
    ASSERT_TRUE(c9MenuLayoutsRegister({kSideLayout}));
    mmPadSides[1].side = 3;
    mmPadSides[2].side = 2;
    mmPadSides[3].side = 0;
    mmPadSides[4].side = -11;
    screenFrame();
    screenFrame();
    // The fixed objects: the ground, the side columns with both headings,
    // the middle column with its own, the places kept out of sight.
    for (int seq : {7, 2, 5, 3}) ASSERT_NE(objectOf(seq), nullptr) << seq;
    EXPECT_EQ(objectOf(7)->visible, 1);
    EXPECT_EQ(objectOf(2)->visible, 1);
    EXPECT_EQ(objectOf(5)->visible, 1);
    EXPECT_EQ(objectOf(3)->visible, 0);
    struct Case {
        int pad, seq, column;
        bool named;
    };
    const Case kCases[] = {{0, 10, 0, true}, {1, 12, 2, true}, {2, 11, 2, true},
                           {3, 18, 1, false}, {4, 13, 0, false}, {5, 18, 1, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pad);
        const float x = kColumnX[c.column], y = rowY(c.pad);
        Layout2D* marker = objectAt(x, y, {10, 11, 12, 13, 18});
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->sequenceIndex, c.seq);
        EXPECT_EQ(marker->visible, 1);
        EXPECT_FLOAT_EQ(marker->position[2], 0.0f);
        Layout2D* name = objectAt(x, y, {14});
        Layout2D* extra = objectAt(x, y, {15});
        ASSERT_NE(name, nullptr);
        ASSERT_NE(extra, nullptr);
        EXPECT_EQ(name->visible, c.named ? 1 : 0);
        EXPECT_EQ(extra->visible, c.named ? 0 : 1);
    }
    // Pad 4 on the first side's absent place has nothing further left.
    const float left = kColumnX[0] - 80 + 2, right = kColumnX[0] + 80 - 2;
    ASSERT_NE(objectAt(left, rowY(4), {0}), nullptr);
    EXPECT_EQ(objectAt(left, rowY(4), {0})->visible, 0);
    ASSERT_NE(objectAt(right, rowY(4), {1}), nullptr);
    EXPECT_EQ(objectAt(right, rowY(4), {1})->visible, 1);
    // The cursor stands at pad 0's row.
    ASSERT_NE(objectAt(kColumnX[0], rowY(0), {6}), nullptr);

    screenFrame(3, 128);
    Layout2D* moved = objectAt(kColumnX[2], rowY(3), {10, 11, 12, 13, 18});
    ASSERT_NE(moved, nullptr) << "pad 3 moved to the second side";
    EXPECT_EQ(moved->sequenceIndex, 10);
    EXPECT_EQ(objectAt(kColumnX[1], rowY(3), {10, 11, 12, 13, 18}), nullptr);
    EXPECT_EQ(objectAt(kColumnX[2], rowY(3), {14})->visible, 1);

    EXPECT_GT(liveOfScreen(), 0);
    uint32_t r = screenFrame(0, 0, MDSL_BACK);
    for (int i = 0; i < 4 && !r; i++) r = screenFrame();
    EXPECT_EQ(r, 1u);
    EXPECT_EQ(liveOfScreen(), 0);
}

// A marker's first line in the menu font: the longest pad name and the
// longest kind, each squeezed to its box when wider, stay apart.
TEST_F(SideScreen, AMarkersPadNameAndKindNeverRunTogether) {
    std::string why;
    ASSERT_TRUE(c9MenuDataLoad(why)) << why;
    constexpr int kMenuFont = 23;  // the screen layout's one font
    constexpr float kGap = 4;
    const float name = sprTextMeasureWidth(kMenuFont, "1 KEYBOARD");
    const float kind = sprTextMeasureWidth(kMenuFont, "CAPTAIN");
    ASSERT_GT(name, 0.0f);
    ASSERT_GT(kind, 0.0f);
    const std::vector<UiLayout> all = uiLayouts();
    int lines = 0;
    for (const UiLayout& l : all) {
        if (l.fileId != MM_SIDE_SCREEN_LAYOUT) continue;
        for (const UiLayoutState& st : l.states) {
            if (st.texts.size() != 2 || st.texts[0].partId != 0 || st.texts[1].partId != 1) continue;
            const UiLayoutText& a = st.texts[0];
            const UiLayoutText& b = st.texts[1];
            ASSERT_EQ(a.style & 7, 0) << "the name left-aligned";
            ASSERT_EQ(b.style & 7, 2) << "the kind right-aligned";
            // The squeeze flag keeps a wider text inside its box.
            const float aw = (a.style & 8) ? std::min(name, a.w) : name;
            const float bw = (b.style & 8) ? std::min(kind, b.w) : kind;
            EXPECT_LE(a.x + aw + kGap, b.x + b.w - bw) << "state of plate " << lines;
            lines++;
        }
    }
    EXPECT_EQ(lines, 5) << "the five marker plates";
}

}  // namespace
