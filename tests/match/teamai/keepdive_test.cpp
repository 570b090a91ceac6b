// The keeper's dive (state 138) and block (state 159): the side test and the
// late-reach picker, a dive put off while it cannot reach its target (but
// not while he runs away from it), the ball met or missed at motion frame 12,
// the end of a slide, and the block's hand-on to ready and its vertical speed.
#include <gtest/gtest.h>

#include <cmath>

#include "match/actions/keeper/family.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/teamai/keepdive.h"
#include "match/teamai/keepsave_kit.h"
#include "support/keepers.h"

namespace {

class GkDiveState : public KeepersTest {
protected:
    // Keeper 1 at (-12000, 0) facing out, in state s at step st, the ball away upfield.
    PersonRecord& keeper(uint8_t s, uint16_t st, int32_t speed = 0) {
        PersonRecord& k = place(1, -12000.0f, 0.0f, 0, 0, speed);
        k.actionState = s;
        k.actionStep = st;
        k.gkGuardDir = 0;
        k.gkDiveSide = 0;
        k.gkBallTouched = 0;
        k.stateTimer = 0;
        ballPath(-6000.0f, 3000.0f, 32768, 40.0f, 28.0f);
        BallHolder = BallOwner = 0;
        LastToucherHistory[0] = 20;
        BallTouchTimer = 60.0f;
        geometry();
        return k;
    }
};

// Facing the goal side: his own-goal direction (32768 here) within 32 of
// direction - 8192 (side 0) or + 8192 (side 1).
TEST_F(GkDiveState, FacesSideMeasuresAgainstTheOwnGoal) {
    keeper(GK_138_DIVE_SAVE, 0);
    ASSERT_EQ(mtPersons[1].ownGoalDir, 32768);
    struct Case {
        uint32_t dir;
        int side, want;
    };
    const Case cases[] = {
        {40960, 0, 1}, {24576, 1, 1}, {40960, 1, 0}, {24576, 0, 0},
        {40960 + 8192, 0, 1}, {40960 + 8192 + 256, 0, 0}, {24576 - 8192 - 256, 1, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(gkFacesSide(1, c.dir, c.side), c.want) << c.dir << " " << c.side;
}

// The late reach: of 621, 620, 627, 624, 625 the nearest by the weighted
// gap (a contact above the target counts 7/10, the first on a tie), its turn
// a quarter over its length, an eighth for 625.
TEST_F(GkDiveState, LateReachPickerWeighsContactsAboveTheTarget) {
    PersonRecord& k = keeper(GK_138_DIVE_SAVE, 0);
    const int kLate[5] = {621, 620, 627, 624, 625};
    for (int32_t h : {0, -60, -150, -300, -500, -800}) {
        int want = kLate[0];
        float best = -1.0f;
        for (int m : kLate) {
            float d = keepsave::contactHeight(&k, m, 0) - float(h);
            if (d < 0.0f) d = -d * 0.7f;
            if (best < 0.0f || d < best) best = d, want = m;
        }
        EXPECT_EQ(gkPickDiveMotionC(1, h), want) << h;
        EXPECT_EQ(k.turnRate, (want == 625 ? 8192 : 16384) / 60) << h;
    }
}

// A keeper running flat out whose launch falls short of what the target
// needs: the dive is put off, its target moves to the ball's point at
// n + 1 and the state waits at step 0; slower, he launches at once.
TEST_F(GkDiveState, ShortLaunchPutsTheDiveOff) {
    const int n = FrameStepTable[12];
    for (int32_t speed : {7000, 5000}) {
        PersonRecord& k = keeper(GK_138_DIVE_SAVE, 0, speed);
        ballPath(-11000.0f, 1500.0f, 32768, 40.0f, 28.0f);
        k.gkTargetX = -12000;
        k.gkTargetZ = 1200;
        k.gkTargetHeight = -40;
        mtBall->touchKind = 1;
        gkDiveState(1);
        if (speed == 7000) {
            EXPECT_EQ(k.actionStep, 0);
            EXPECT_EQ(k.gkTargetX, int32_t(mtBall->predX[n + 1]));
            EXPECT_EQ(k.gkTargetZ, int32_t(mtBall->predZ[n + 1]));
            EXPECT_EQ(k.gkTargetHeight, int32_t(mtBall->predY[n + 1]));
        } else {
            EXPECT_EQ(k.actionStep, 1);
            EXPECT_EQ(k.gkTargetX, -12000) << "the target stays";
            EXPECT_GE(ctrl[1].motionId, 964);
            EXPECT_LE(ctrl[1].motionId, 977);
            EXPECT_EQ(ctrl[1].mirror, k.gkDiveSide);
        }
    }
}

// Facing his dive already, he turns over the frames to the ball's point;
// at a frame rate where those frames count no step at all there is nothing
// to spread the turn over: he launches without turning.
TEST_F(GkDiveState, NoFramesToTheBallMeansNoTurnRate) {
    const uint8_t keep = FrameStepTable[12];
    FrameStepTable[12] = 0;
    PersonRecord& k = keeper(GK_138_DIVE_SAVE, 0, 5000);
    ballPath(-11000.0f, 1500.0f, 32768, 40.0f, 28.0f);
    k.gkTargetX = -12000;
    k.gkTargetZ = 1200;
    k.gkTargetHeight = -40;
    k.facing = uint16_t(mtAngleTo(-12000.0f, 0.0f, -12000.0f, 1200.0f) + 16384);
    k.turnRate = 77;
    mtBall->touchKind = 1;
    gkDiveState(1);
    FrameStepTable[12] = keep;
    EXPECT_EQ(k.actionStep, 1) << "he dives";
    EXPECT_GE(ctrl[1].motionId, 964);
    EXPECT_LE(ctrl[1].motionId, 977);
    EXPECT_EQ(k.turnRate, 0);
}

// The dive is put off only while his run does not take him away from the
// target (at most a quarter turn off the way to it). Running away he would
// put it off for ever: in a whole match a keeper ran 18 seconds off the
// pitch at step 0. Then he dives at once, and the target stays.
TEST_F(GkDiveState, RunningAwayFromTheTargetHeDivesAtOnce) {
    const int n = FrameStepTable[12];
    const uint16_t toTarget = uint16_t(mtAngleTo(-12000.0f, 0.0f, -12000.0f, 1200.0f));
    struct Case {
        const char* name;
        uint16_t moveDir;
        bool putOff;
    };
    const Case cases[] = {
        {"straight at it", toTarget, true},
        {"a quarter turn off", uint16_t(toTarget + 16384), true},
        {"the other quarter", uint16_t(toTarget - 16384), true},
        {"just past a quarter", uint16_t(toTarget + 16384 + 512), false},
        {"straight away", uint16_t(toTarget + 32768), false},
    };
    for (const Case& c : cases) {
        PersonRecord& k = keeper(GK_138_DIVE_SAVE, 0, 7000);
        k.moveDir = c.moveDir;
        ballPath(-11000.0f, 1500.0f, 32768, 40.0f, 28.0f);
        k.gkTargetX = -12000;
        k.gkTargetZ = 1200;
        k.gkTargetHeight = -40;
        mtBall->touchKind = 1;
        gkDiveState(1);
        EXPECT_EQ(k.actionStep, c.putOff ? 0 : 1) << c.name;
        EXPECT_EQ(k.gkTargetZ, c.putOff ? int32_t(mtBall->predZ[n + 1]) : 1200) << c.name;
        if (!c.putOff) {
            EXPECT_GE(ctrl[1].motionId, 964) << c.name << ": a dive motion";
            EXPECT_LE(ctrl[1].motionId, 977) << c.name;
        }
    }
}

// At motion frame 12 the dive meets a ball at its hands (deflected: the
// ball clock moves on by steps(8) or more) or misses one out of reach; both
// land in the dive's landing motion and go on to step 3.
TEST_F(GkDiveState, DiveReachesOrMissesAtFrame12) {
    for (bool reach : {true, false}) {
        PersonRecord& k = keeper(GK_138_DIVE_SAVE, 2, 4000);
        sysMotionStart(&ctrl[1], 964, 0);
        ctrl[1].frame = 12.0f;
        mtMotionContactPointAt(&k, 964, 12.0f, k.facing, 0);
        const float x = reach ? BodyPoint[0] : BodyPoint[0] + 800.0f;
        ballPath(x, BodyPoint[2], 32768, 0.0f, -BodyPoint[1]);
        mtBall->speed = 20000;
        mtBall->state = 1;
        const float clock = BallTouchTimer = 40.0f;
        gkDiveState(1);
        EXPECT_EQ(k.actionStep, 3) << reach;
        EXPECT_EQ(int(ctrl[1].motionId), 985) << reach;
        if (reach)
            EXPECT_GE(BallTouchTimer, clock + float(FrameStepTable[8]));
        else
            EXPECT_EQ(BallTouchTimer, clock);
    }
}

// A slide always ends in motion 678 and state 158; step 254 stops him dead,
// step 255 only slows him.
TEST_F(GkDiveState, SlideEndsInTheRecovery) {
    for (uint16_t step : {uint16_t(254), uint16_t(255)}) {
        PersonRecord& k = keeper(GK_138_DIVE_SAVE, step, 3000);
        sysMotionStart(&ctrl[1], 964, 0);
        gkDiveState(1);
        EXPECT_EQ(k.actionState, GK_138_DIVE_SAVE) << "the motion still runs";
        EXPECT_EQ(k.runSpeed, step == 255 ? 3000 * 93 / 100 : 3000 * 95 / 100) << step;
        ctrl[1].playCount = MOTION_ENDED;
        gkDiveState(1);
        EXPECT_EQ(k.actionState, GK_158_RECOVER) << step;
        EXPECT_EQ(k.actionStep, 0) << step;
        EXPECT_EQ(int(ctrl[1].motionId), 678) << step;
        if (step == 254) { EXPECT_EQ(k.runSpeed, 0); }
    }
}

// The block 941 toward a point far behind his aim hands him to ready; the
// smother 353 in the same place starts; its vertical speed is never
// downward and never more than 1088 upward.
TEST_F(GkDiveState, BlockHandsOnOrStartsWithinItsRise) {
    PersonRecord& k = keeper(GK_159_CATCH_REACTION, 0);
    keepsave::setSaveMotion(&k, 941);
    ballPath(-12700.0f, 0.0f, 32768, 0.0f, 28.0f);
    geometry();
    gkBlockState(1);
    EXPECT_EQ(k.actionState, GK_130_READY);
    struct Case {
        float height;
        float vy;
    };
    for (const Case& c : {Case{3000.0f, -1088.0f}, Case{-500.0f, 0.0f}}) {
        PersonRecord& b = keeper(GK_159_CATCH_REACTION, 0);
        keepsave::setSaveMotion(&b, 353);
        ballPath(-11800.0f, 0.0f, 32768, 0.0f, c.height);
        geometry();
        gkBlockState(1);
        EXPECT_EQ(b.actionState, GK_159_CATCH_REACTION) << c.height;
        EXPECT_EQ(b.actionStep, 1) << c.height;
        EXPECT_EQ(b.velY, c.vy) << c.height;
    }
}

}  // namespace
