// Design frames as simulation steps at the bank's frame step, and the clock
// a waiting restart is paced and timed out by.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "support/clock.h"
#include "match/camera/records/records.h"
#include "match/control/padcontrol.h"
#include "match/core/ballowner.h"
#include "match/core/formation.h"
#include "match/core/frame.h"
#include "match/core/seqstate.h"
#include "match/core/sidecfg.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "match/setpiece/manager/lineup.h"
#include "match/setpiece/manager/manager.h"
#include "match/teamai/absence.h"
#include "match/teamai/teamroutines.h"
#include "support/squadkit.h"
#include "match/core/match.h"
#include "match/teamai/framesteps.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "support/reset.h"

namespace {

struct FrameSteps : ::testing::Test {
    void SetUp() override { c9Reset(); }
    void TearDown() override { sysMotionBankPtr->baseFrameStep = 1.0f; }
};

TEST_F(FrameSteps, ConversionsAtTheBanksStep) {
    struct Case {
        float f;
        int n, steps, frames;
    };
    const Case cases[] = {
        {1.0f, 22, 22, 22},   {1.0f, -7, -7, -7},     {1.0f, 0, 0, 0},
        // 50 per second: 22.6 / 1.2 = 18.83 and 20.6 / 1.2 = 17.17; 10 steps are 12 frames.
        {1.2f, 22, 18, 26},   {1.2f, 20, 17, 24},     {1.2f, 10, 8, 12},
        // To the nearest step: 2 / 1.2 = 1.67 is 2 steps, 4 / 1.2 = 3.33 is 3.
        {1.2f, 2, 2, 2},      {1.2f, 4, 3, 4},
        // Negative counts truncate towards zero: (0.6 - 22) / 1.2 = -17.83.
        {1.2f, -22, -17, -26}, {2.0f, 5, 3, 10},
    };
    for (const Case& c : cases) {
        sysMotionBankPtr->baseFrameStep = c.f;
        EXPECT_EQ(taiFramesToSteps(c.n), c.steps) << c.f << " " << c.n;
        EXPECT_EQ(taiStepsToFrames(c.n), c.frames) << c.f << " " << c.n;
    }
}

// A step of zero, below zero or not a number is no rate to divide by: the
// counts stay design frames.
TEST_F(FrameSteps, AnUnusableStepIsTheDesignRate) {
    for (const float f : {0.0f, -1.2f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        sysMotionBankPtr->baseFrameStep = f;
        EXPECT_EQ(taiFramesToSteps(22), 22) << f;
        EXPECT_EQ(taiStepsToFrames(10), 10) << f;
    }
}

// Counts far past any match length keep their value as far as the int range
// holds it and stop at its ends; 2^31 - 128 is the last float inside it.
TEST_F(FrameSteps, FarCountsClampToTheIntRange) {
    struct Case { float f; int n; bool toSteps; int want; };
    const Case cases[] = {
        {2.0f, 1073741760, false, 2147483520},   // 2^31 - 128 frames: still in range
        {2.0f, 1073741824, false, INT32_MAX},    // 2^31 frames: one past the top
        {2.0f, -1073741760, false, -2147483520},
        {2.0f, -1073741824, false, INT32_MIN},   // -2^31 is the bottom itself
        {2.0f, INT32_MIN, false, INT32_MIN},
        {0.5f, INT32_MAX, true, INT32_MAX},      // 2^32 steps
        {0.5f, 1073741760, true, 2147483520},    // (2^30 - 64 + 0.25) x 2 rounds to 2^31 - 128
        {0.5f, INT32_MIN, true, INT32_MIN},
    };
    for (const Case& c : cases) {
        sysMotionBankPtr->baseFrameStep = c.f;
        EXPECT_EQ(c.toSteps ? taiFramesToSteps(c.n) : taiStepsToFrames(c.n), c.want) << c.f << " " << c.n;
    }
}

// The table the per-frame tests read holds the conversion of 0..32 frames.
TEST_F(FrameSteps, TableAtFiftyFrames) {
    sysMotionBankPtr->baseFrameStep = 1.2f;
    mtFillFrameStepTable();
    EXPECT_EQ(FrameStepTable[20], 17);
    EXPECT_EQ(FrameStepTable[22], 18);
    EXPECT_EQ(FrameStepTable[32], 27);  // 32.6 / 1.2 = 27.17
    for (int n = 0; n <= 32; n++) EXPECT_EQ(FrameStepTable[n], taiFramesToSteps(n)) << n;
}

TEST_F(FrameSteps, RestartClock) {
    RestartFastSteps = 0;
    taiRestartWaitEnsure();
    EXPECT_EQ(RestartFastSteps, 1);
    taiRestartWaitSet(4);
    taiRestartWaitEnsure();
    EXPECT_EQ(RestartFastSteps, 4) << "a set pace stays";
    taiRestartWaitSet(0);
    EXPECT_EQ(RestartFastSteps, 1) << "0 stores 1";

    mtFramesPerSecond = 50;
    RestartWaitFrames = 0;
    for (int i = 0; i < 1500; i++) taiRestartWaitTick();
    EXPECT_EQ(taiRestartWaitGet(), 1500u);
    EXPECT_EQ(taiRestartWaitOver(), 0) << "exactly 30 seconds is not over";
    taiRestartWaitTick();
    EXPECT_EQ(taiRestartWaitOver(), 1);
    mtFramesPerSecond = 60;
    EXPECT_EQ(taiRestartWaitOver(), 0) << "1501 frames are 25 seconds at 60";
}

// One frame of a restart's walk: the placement steps run, the frame counter
// moving before every one but the first and the clock after each, until the
// places are taken (asked after every step) or the frame's count is spent.
int gSteps, gPlacedAfter;
uint32_t gFrameAtStep[8];
void countStep() {
    if (gSteps < 8) gFrameAtStep[gSteps] = mtFrameCounter;
    gSteps++;
}
bool placedYet() { return gSteps >= gPlacedAfter; }

TEST_F(FrameSteps, PlacementBurstStepsUntilPlacedOrSpent) {
    struct Case {
        int steps, placedAfter;  // the frame's count; the step after which all are placed (0 never asked)
        int ran, result;
        const char* what;
    } cases[] = {
        {5, 99, 5, 0, "nobody placed: the whole count"},
        {5, 2, 2, 1, "placed after the second step: it stops there"},
        {5, 1, 1, 1, "placed after the first step"},
        {5, 5, 5, 1, "placed by the last step"},
        {0, 99, 1, 0, "a count of 0 runs one step"},
        {-3, 99, 1, 0, "a negative count runs one step"},
        {4, 0, 4, 0, "no test: the count, whoever is placed"},
    };
    for (const Case& c : cases) {
        gSteps = 0;
        gPlacedAfter = c.placedAfter;
        mtFrameCounter = 1000;
        RestartWaitFrames = 7;
        const int r = taiRestartPlacementBurst(c.steps, countStep, c.placedAfter ? placedYet : nullptr);
        EXPECT_EQ(r, c.result) << c.what;
        EXPECT_EQ(gSteps, c.ran) << c.what;
        EXPECT_EQ(RestartWaitFrames, 7u + uint32_t(c.ran)) << c.what << ": the clock counts each step";
        EXPECT_EQ(mtFrameCounter, 1000u + uint32_t(c.ran - 1)) << c.what << ": the frame moves with all but the first";
        for (int i = 0; i < c.ran && i < 8; i++) EXPECT_EQ(gFrameAtStep[i], 1000u + uint32_t(i)) << c.what << " step " << i;
    }
}

// The open-play check of both computer managers, once a minute: the side
// with a long-injured player plans his replacement; the other side checks
// its minute too even when the first already planned.
TEST_F(FrameSteps, ManagersCheckTheirMinuteInOpenPlayOnly) {
    static const uint8_t kCodes[11] = {0, 8, 1, 7, 9, 15, 17, 21, 16, 36, 40};
    struct Case {
        int minute;
        uint8_t phase, situation;
        int result;
        const char* what;
    } cases[] = {
        {60, 4, 1, 1, "open play at minute 60"},
        {0, 4, 1, 0, "minute 0"},
        {60, 3, 1, 0, "not in play"},
        {60, 4, 2, 0, "a restart"},
    };
    for (const Case& c : cases) {
        c9Reset();
        mtSquadReset();
        mtTeamBlockReset();
        mtCfgReset();
        mtCfgSetByte3(16);
        plPadControlReset();
        teamMainPad[0] = teamMainPad[1] = 255;
        mtPeriod = 1;
        mtClockRunning = 1;
        static uint8_t style[16];
        std::memset(style, 2, sizeof style);
        for (int side = 0; side < 2; side++) {
            mtSetSideTacticRecord(side, style);
            std::memcpy(tmActiveStrategySlot(side) + TM_SLOT_CODE, kCodes, 11);
            for (int s = 0; s < 32; s++) {
                SquadParamRecord& r = *mtSquadRecord(uint32_t(side), uint32_t(s));
                c9MakePlayer(r.ability, s < 11 ? mtSlotToPositionKind(kCodes[s]) : 12, 50);
                r.usable = 1;
                r.maxStamina = r.stamina = 10000;
            }
        }
        for (SquadAbsenceState& a : mtSquadAbsence) a = SquadAbsenceState{};
        // Side 1's striker is out for most of a year since minute 40.
        SquadAbsenceState* a = mtAbsenceOf(mtSquadRecord(1, 9));
        a->absence = {5, 5, 5, 0};
        a->injuryMinute = 40;
        setMatchMinute(45);
        tmCpuReset();
        setMatchMinute(c.minute);
        mtSetSeqState(SEQ_0_STAGE, c.phase);
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        EXPECT_EQ(taiCpuMinuteCheckAll(), c.result) << c.what;
        EXPECT_EQ(mtSubsPending[1], c.result) << c.what;
        EXPECT_EQ(mtSubsPending[0], 0) << c.what;
        const uint32_t seen = c.result ? uint32_t(c.minute) : 45u;
        EXPECT_EQ(tmCpu[0].lastMinute, seen) << c.what << ": side 0 checked its minute";
        EXPECT_EQ(tmCpu[1].lastMinute, seen) << c.what;
    }
    setMatchMinute(0);
}

}  // namespace
