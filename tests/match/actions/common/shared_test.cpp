// Routines the action states share.
#include <gtest/gtest.h>

#include "match/actions/common/shared.h"
#include "match/core/angles.h"
#include "match/core/hud.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/teamai/padsettings.h"
#include "runtime/motion.h"
#include "support/reset.h"

namespace {

// Checks the helpers that action states share, one small table per helper, all on person 4 with a
// motion owned by the fixture. A row writes the person's fields, the pad settings or the motion,
// calls the helper with the person's index, then reads the result back from the same globals. Rows
// of a table run on one fixture without a reset between them, so each row has to write every field
// its helper depends on.
class ActShared : public ::testing::Test {
protected:
    MotionCtrl motion{};
    PersonRecord* p = nullptr;
    void SetUp() override {
        c9Reset();
        mtPersonsReset();
        sysMotionBankReset();  // base step 1.0
        p = &mtPersons[4];
        p->motion = &motion;
        motion.speed = 1.0f;
    }
    void TearDown() override {
        // The person record is global while the motion dies with the fixture, so the pointer is
        // cleared before it can dangle into the next test.
        p->motion = nullptr;
        mtRateByte = 0;
    }
};

TEST_F(ActShared, RestoreSavedStateStartsEachStateAtItsStep) {
    struct Case {
        uint8_t saved;
        uint16_t step;
    };
    const Case cases[] = {{4, 1}, {5, 3}, {6, 3}, {8, 8}, {253, 24}, {1, 0}, {255, 0}};
    for (const Case& c : cases) {
        // 99 and 77 match no row's expected values, so a restore that left either field alone
        // would fail, also in the rows that want step 0.
        p->actionState = 99;
        p->actionStep = 77;
        p->resumeState = c.saved;
        actRestoreSavedState(4);
        EXPECT_EQ(p->actionState, c.saved);
        EXPECT_EQ(p->actionStep, c.step) << int(c.saved);
        EXPECT_EQ(p->resumeState, MT_RESUME_NONE);
    }
}

TEST_F(ActShared, KickGaugeChargesInAShotAndIsAlwaysCapped) {
    struct Case {
        uint8_t state;
        uint32_t held;
        uint8_t power, want;
    };
    // A charge adds 16: 10 becomes 26, and 120 would reach 136 but stops at 128. State 8 does not
    // charge with the same bit held. The last row charges nothing and still comes down from 140 to
    // 128, so the cap applies outside the shot too.
    const Case cases[] = {{4, 0x8000, 10, 26}, {4, 0x8000, 120, 128}, {4, 0, 10, 10},
                          {8, 0x8000, 10, 10}, {1, 0, 140, 128}};
    for (const Case& c : cases) {
        p->actionState = c.state;
        p->resumeState = MT_RESUME_NONE;
        p->heldWord = c.held;
        p->kickPower = c.power;
        actChargeKickPower(4);
        EXPECT_EQ(p->kickPower, c.want) << int(c.state) << " " << int(c.power);
    }
}

TEST_F(ActShared, FramesAtSpeedRoundsAtTheBaseStepAndCountsUpOtherwise) {
    struct Case {
        float frames, step;
        int want;
    };
    // Off the base step the answer is the first count from 1 whose count x step exceeds frames -
    // 0.5, which is why 0 frames at 1.5 gives 1. The count ends at 255: 1000 frames at 1.5 would
    // need 667.
    const Case cases[] = {
        {0.0f, 1.0f, 0}, {0.0f, 1.5f, 1}, {3.0f, 1.0f, 3}, {3.4f, 1.0f, 3}, {3.5f, 1.0f, 4},
        {5.0f, 2.0f, 3},   // 3 x 2 > 4.5, 2 x 2 is not
        {4.5f, 2.0f, 3},   // 2 x 2 = 4 is not above 4.0
        {0.0f, 0.0f, 255}, // a motion that does not move never arrives
        {1000.0f, 1.5f, 255},
    };
    for (const Case& c : cases) EXPECT_EQ(motFramesAtSpeed(c.frames, c.step), c.want) << c.frames << " at " << c.step;
}

TEST_F(ActShared, StepsForFramesByTheRateOrThePlayback) {
    mtRateByte = 50;
    EXPECT_EQ(actStepsForFrames(4, 60.0f), 50) << "at the base step: 60 x 50 / 60";
    // 7 x 50 / 60 is 5.83, cut down to 5 rather than rounded.
    EXPECT_EQ(actStepsForFrames(4, 7.0f), 5);
    mtRateByte = 0;
    EXPECT_EQ(actStepsForFrames(4, 7.0f), 7) << "an unset rate byte reads as 60";
    motion.speed = 2.0f;
    // The comparison is strict: (2 + 1.5) x 2 is exactly 7 and does not count yet.
    EXPECT_EQ(actStepsForFrames(4, 7.0f), 3) << "(3 + 1.5) x 2 > 7";
    motion.speed = 0.0f;
    EXPECT_EQ(actStepsForFrames(4, 7.0f), 255);
    motion.speed = 2.0f;
    motion.frame = 10.0f;
    EXPECT_EQ(actStepsToFrame(4, 17.0f), 3) << "12, 14, 16: then one frame is left, half a step";
    // A frame already passed needs no steps.
    EXPECT_EQ(actStepsToFrame(4, 5.0f), 0);
    motion.speed = 0.0f;
    EXPECT_EQ(actStepsToFrame(4, 13.0f), 3) << "a zero rate counts at the base step";
}

TEST_F(ActShared, StepFacingByMirror) {
    struct Case {
        uint16_t facing, want;
        uint8_t mirror;
        int reverse;
        uint16_t result;
    };
    // Angles are 16-bit and wrap at 65536. From 0, 60000 is only 5536 away the negative way, yet
    // mirror 0 turns positive: beyond one step the mirror picks the side, not the shorter turn.
    const Case cases[] = {
        {0, 1000, 0, 0, 1000},          // within the step: lands on it
        {0, 60000, 0, 0, 1000},         // farther: positive for mirror 0
        {0, 60000, 1, 0, uint16_t(-1000)},
        {0, 60000, 1, 1, 1000},         // reversed
        {65000, 400, 0, 0, 400},        // 936 across zero
    };
    for (const Case& c : cases) {
        p->facing = c.facing;
        p->wantDir = c.want;
        motion.mirror = c.mirror;
        actStepFacingByMirror(4, 1000, c.reverse);
        EXPECT_EQ(p->facing, c.result) << c.facing << " to " << c.want;
    }
}

TEST_F(ActShared, RoleClasses) {
    const uint8_t first[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    const int firstWant[] = {1, 0, 0, 1, 2, 2, 2, 1, 0};
    for (int i = 0; i < 9; i++) {
        p->aiRole[0] = first[i];
        EXPECT_EQ(actRoleClass0(4), firstWant[i]) << int(first[i]);
    }
    const int secondWant[] = {0, 1, 2, 1};
    for (int r = 0; r < 4; r++) {
        // The first byte still holds 8 from the loop above, which is class 0, so the 1s and 2 here
        // can only come from the second byte.
        p->aiRole[1] = uint8_t(r);
        EXPECT_EQ(actRoleClass(4, 2), secondWant[r]) << r << ": any non-zero which reads the second byte";
    }
}

TEST_F(ActShared, StickGateOfTheUserCommands) {
    struct Case {
        const char* name;
        uint8_t slot, enable;
        uint32_t held;
        uint8_t timer;
        int which;
        uint32_t want;
        uint8_t timerAfter;
    };
    // Power 6; at 60 frames per second the hold is 30 frames.
    const Case cases[] = {
        {"held, enabled: starts the hold", 2, 1, 4, 0, 0, 6, 30},
        {"held, not enabled", 2, 0, 4, 0, 0, 0, 0},
        {"released, enabled, hold running", 2, 1, 0, 5, 0, 6, 5},
        {"released, enabled, hold over", 2, 1, 0, 0, 0, 0, 0},
        {"released, not enabled", 2, 0, 0, 0, 0, 6, 0},
        {"no pad counts as not enabled", 8, 1, 0, 0, 0, 6, 0},
        {"which 1: enabled, hold over", 2, 1, 0, 0, 1, 6, 0},
        {"which 1: enabled, hold running", 2, 1, 0, 3, 1, 0, 3},
        {"which 1: not enabled, held", 2, 0, 4, 0, 1, 6, 0},
        {"which 1: not enabled, released", 2, 0, 0, 0, 1, 0, 0},
    };
    // For the same pad state, which 1 opens where which 0 stays shut: with the stick enabled and
    // released, a running hold passes 6 for which 0 and 0 for which 1.
    for (const Case& c : cases) {
        MatchPadSettings[2].stickEnable = c.enable;
        p->controllerSlot = c.slot;
        p->heldWord = c.held;
        p->stickHoldTimer = c.timer;
        p->stick2Power = 6;
        EXPECT_EQ(actUserCmdGate320(4, c.which), c.want) << c.name;
        // The timer is checked as well because only the held and enabled row may write it; a
        // running hold of 5 or 3 must come back untouched.
        EXPECT_EQ(p->stickHoldTimer, c.timerAfter) << c.name;
    }
}

TEST_F(ActShared, KickGaugeIsShownForPadDrivenKicks) {
    struct Case {
        const char* name;
        uint8_t state, saved, control, slot, userKick;
        bool shown;
    };
    const Case cases[] = {
        {"shot", 4, 255, 0, 0, 0, true},
        {"clearance 65", 65, 255, 0, 0, 0, true},
        {"kick kind 32", 32, 255, 0, 0, 0, true},
        {"a buffered shot in the run", 1, 4, 0, 0, 0, true},
        {"kind 5 with the user kick on", 5, 255, 0, 2, 1, true},
        {"kind 5 without it", 5, 255, 0, 2, 0, false},
        {"kind 5 with no pad", 5, 255, 0, 8, 1, false},
        {"computer-run", 4, 255, 2, 0, 0, false},
        {"kind 35 is not gauged", 35, 255, 0, 0, 0, false},
        {"the run", 1, 255, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        // The gauge bit is global, so one left by a shown row would make the next hidden row fail.
        mtHudClearAll();
        p->actionState = c.state;
        p->resumeState = c.saved;
        p->controlByte = c.control;
        p->controllerSlot = c.slot;
        MatchPadSettings[2].userKick = c.userKick;
        actNotifyKickRequest(4, 200);
        EXPECT_EQ(mtHudGetBit(2, 1) == 1, c.shown) << c.name;
        if (!c.shown) continue;
        EXPECT_FLOAT_EQ(mtHudGaugeLevel(), 1.0f) << c.name << ": the power is capped at 128";
    }
}

}  // namespace
