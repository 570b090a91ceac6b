// The pre-match team set-up step: the screen's kind and resources by where it
// runs, the data groups around it, the pads' places copied back when it ends,
// and a mode-five match between two sides of one team arranging side 1 from
// that team's squad.
#include <gtest/gtest.h>

#include <cstring>

#include "match/camera/tactics/teamsettings.h"
#include "match/control/padcontrol.h"
#include "match/core/formation.h"
#include "match/core/match.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "match/setpiece/manager/lineup.h"
#include "matchui/matchui.h"
#include "matchui/menus/mainmenu.h"
#include "matchui/menus/onlinesides.h"
#include "matchui/menus/padsides.h"
#include "modes/teamsetup/screen.h"
#include "runtime/group.h"
#include "runtime/memory.h"
#include "runtime/modestack.h"
#include "support/reset.h"
#include "support/squadkit.h"

namespace {

constexpr int kStepsMost = 40;

// Calls the step until it answers 1; the calls it took, or -1.
int runToEnd() {
    for (int n = 1; n <= kStepsMost; n++)
        if (mmTeamSetupStep() == 1) return n;
    return -1;
}

struct TeamSetupStep : ::testing::Test {
    void SetUp() override {
        c9Reset();
        memInit();
        sysGroupInit();
        mtSquadReset();
        mtTeamBlockReset();
        recResetTeamSettings();
        mtMatchSetup = MatchSetupRecord{};
        mtGameModeWord = 5;
        sysModeSet(0, SYS_MODE_4_MAIN_MENU);
        mtMatchSetup.teamId[0] = mtMatchSetup.teamId[1] = 17;
        const uint8_t codes[11] = {0, 8, 1, 7, 9, 15, 17, 21, 16, 36, 40};
        std::memcpy(tmActiveStrategySlot(0) + TM_SLOT_CODE, codes, 11);
        for (int s = 0; s < 32; s++) {
            SquadParamRecord& r = *mtSquadRecord(0, uint32_t(s));
            c9MakePlayer(r.abilityBase, s < 11 ? mtSlotToPositionKind(codes[s]) : 7, 40);
            r.usable = 1;
        }
        // The second eleven's only keeper waits at the end of the bench.
        c9MakePlayer(mtSquadRecord(0, 25)->abilityBase, 0, 90);
        for (int p = 0; p < 32; p++) mtTeamBlock[0].roster[p] = mtTeamBlock[1].roster[p] = uint8_t(p);
    }
};

TEST_F(TeamSetupStep, SameTeamInModeFiveArrangesTheSecondEleven) {
    EXPECT_GT(runToEnd(), 0);
    const uint8_t* r0 = mtTeamBlock[0].roster;
    const uint8_t* r1 = mtTeamBlock[1].roster;
    EXPECT_EQ(r1[0], 25) << "the keeper comes off the bench into goal";
    for (int p = 0; p <= 10; p++) {
        EXPECT_EQ(r0[11 + p], r1[p]) << "side 0's rows 11..21 are side 1's eleven";
        EXPECT_EQ(r0[p], p) << "side 0's own eleven is kept";
        EXPECT_GE(r1[p], 11) << "side 0's starters do not play for side 1";
    }
    for (int p = 22; p < 32; p++) EXPECT_EQ(r0[p], r1[p]);
}

TEST_F(TeamSetupStep, KindAndResourcesByWhereItRuns) {
    struct Case {
        uint32_t top;
        uint32_t word;       // 7: pause kind 3
        uint8_t preMatch;    // teamSetupRunning
        uint32_t kind;
        uint8_t area;        // the resource rectangle's width
        int32_t groupInSlot4;
    } cases[] = {
        {SYS_MODE_8_OFFLINE_MATCH, 7, 0, 0 | 16, 10, 3},  // paused in kind 3: the small rectangle
        {SYS_MODE_8_OFFLINE_MATCH, 7, 1, 0 | 48, 10, 3},
        {SYS_MODE_8_OFFLINE_MATCH, 0, 0, 0 | 16, 11, 3},  // pause kind 0
        {SYS_MODE_14_MODE_FIVE, 7, 0, 3 | 16, 11, 3},     // kind 3 outside the match mode: the first entry
        {SYS_MODE_4_MAIN_MENU, 5, 1, 4 | 48, 11, 3},
        {SYS_MODE_4_MAIN_MENU, 0, 0, 2 | 16, 11, 3},
        {SYS_MODE_5_MATCH_SHELL, 0, 1, 2 | 48, 11, 5},    // the shell keeps the set-up's group in its slot
    };
    for (const Case& k : cases) {
        SetUp();
        sysModeSet(0, k.top);
        mtGameModeWord = k.word;
        teamSetupRunning = k.preMatch;
        const int runs = tsScreenInterimRuns();
        EXPECT_GT(runToEnd(), 0);
        SCOPED_TRACE(testing::Message() << "top " << k.top << " word " << k.word << " pre-match " << int(k.preMatch));
        EXPECT_EQ(tsScreenInterimRuns(), runs + 1);
        EXPECT_EQ(tsScreenInterimLastKind(), k.kind);
        const auto* area = static_cast<const uint8_t*>(tsScreenInterimLastArea());
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area[0], k.area);
        EXPECT_EQ(area[1], k.area);
        EXPECT_EQ(sysGroupSlotGetGroup(4), k.groupInSlot4);
        EXPECT_EQ(tsScreenInterimLastCover(), -1) << "no backdrop texture is loaded";
    }
}

TEST_F(TeamSetupStep, EndingCopiesThePadsPlacesBackAndStartsAgainNextTime) {
    mtGameModeWord = 0;
    mmPadSides[2].side = MM_SIDE_FIRST;
    mmPadSides[2].slotOnSide = 3;
    mmPadSides[4].slotOnSide = 6;
    PadControlRecords[0].padSlot = 2;
    PadControlRecords[0].rosterSlot = 7;  // the screen moved pad 2's player
    PadControlRecords[1].padSlot = PAD_SLOT_COMPUTER;
    PadControlRecords[1].rosterSlot = 9;
    mmUpdateAnyKindZeroOnSide();
    ASSERT_EQ(mmAnyKindZeroOnSide(), 1);
    // Nothing is copied before the players leave the screen.
    for (int n = 0; n < 4; n++) EXPECT_EQ(mmTeamSetupStep(), 0);
    EXPECT_EQ(mmPadSides[2].slotOnSide, 3);
    EXPECT_EQ(mmAnyKindZeroOnSide(), 1);
    EXPECT_GT(runToEnd(), 0);
    EXPECT_EQ(mmPadSides[2].slotOnSide, 7);
    EXPECT_EQ(mmPadSides[4].slotOnSide, 6) << "a computer-run record writes nothing";
    for (const PadSideRecord& r : mmPadSides) EXPECT_NE(r.slotOnSide, 9);
    EXPECT_EQ(mmAnyKindZeroOnSide(), 0);
    EXPECT_EQ(PadControlRecords[0].rosterSlot, 7) << "the sides are committed to the control records";
    // The step starts over: a second run shows the screen again.
    const int runs = tsScreenInterimRuns();
    const int calls = runToEnd();
    EXPECT_EQ(tsScreenInterimRuns(), runs + 1);
    EXPECT_GE(calls, 6) << "load, group, start, the screen's two steps and the end";
}

}  // namespace
