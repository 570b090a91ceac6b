// The keeper's dives: the motion picked by the meeting point's height, the
// run speed limit, the reaction delay and give-ups of the first step, the
// wind-up's end frames and the parry at the event frame, the landing height
// and the guards against motions without frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "match/actions/keeper/dive.h"
#include "match/actions/keeper/family_kit.h"
#include "match/actions/common/meetaim.h"
#include "match/actions/common/shared.h"
#include "match/actions/keeper/family.h"
#include "match/core/framepoint.h"
#include "match/core/reads.h"
#include "match/core/random.h"
#include "support/keepers.h"

namespace {

class KeeperDive : public KeepersTest {
protected:
    static int32_t reach(int m) {
        mtMotionStepSpeed(&mtPersons[1], m, 0);
        return int32_t(std::trunc(BodyPoint[1]));
    }
    // Keeper 1 standing at (x, z) facing and diving along dir, the ball far and high.
    PersonRecord& diver(uint8_t state, float x = -12000.0f, float z = 0.0f, uint16_t dir = 16384) {
        PersonRecord& k = place(1, x, z, dir, dir, 0);
        k.actionState = state;
        k.actionStep = 0;
        k.wantDir = dir;
        k.gkTargetX = int16_t(x);
        k.gkTargetZ = int32_t(z) + 600;
        k.gkTargetHeight = -100;
        k.gkDiveSide = 0;
        k.gkBallTouched = 0;
        k.gkQuickStart = 0;
        k.gkShotOnTarget = 1;
        k.stateTimer = 0;
        ballPath(x + 3000.0f, z + 600.0f, 32768, 60.0f, 2000.0f);
        geometry();
        return k;
    }
};

// Every candidate is picked at its own reach height, the earlier of two
// with the same reach; a height between two reaches takes the nearer.
TEST_F(KeeperDive, PickersTakeTheNearestReachEarlierOnATie) {
    struct Case {
        const char* name;
        int (*pick)(int, int32_t);
        int cands[5];
    };
    const Case cases[] = {
        {"dive", gkPickDiveMotion, {963, 965, 975, 971, 969}},
        {"lunge", gkPickLungeMotion, {618, 619, 626, 623, 622}},
    };
    diver(GK_141_DIVE_MID);
    for (const Case& c : cases) {
        for (int i = 0; i < 5; ++i) {
            int first = c.cands[i];
            for (int j = 0; j < i; ++j)
                if (reach(c.cands[j]) == reach(c.cands[i])) {
                    first = c.cands[j];
                    break;
                }
            EXPECT_EQ(c.pick(1, reach(c.cands[i])), first) << c.name << " " << c.cands[i];
        }
        // Far above every reach: the candidate with the highest reach (most negative y).
        int top = c.cands[0];
        for (int m : c.cands)
            if (reach(m) < reach(top)) top = m;
        EXPECT_EQ(c.pick(1, -30000), top) << c.name;
    }
}

// The first candidate gives way to the second for a low ball beyond 768.
TEST_F(KeeperDive, FirstCandidateGivesWayForALowFarBall) {
    struct Case {
        float ballDx;   // the ball's point at the meeting frame this far off along x
        float ballY;
        int dive, lunge;
    };
    const int i18 = FrameStepTable[18];
    const float low = float(actScaleByAbility36(1, -496)) + 1.0f;  // just lower than the scaled height (y down)
    const Case cases[] = {
        {768.0f, low, 963, 618},   // exactly 768: not beyond
        {769.0f, low, 965, 619},
        {769.0f, float(actScaleByAbility36(1, -496)), 963, 618},  // at the height: stays
        {769.0f, -2000.0f, 963, 618},                              // a high ball: stays
        {2000.0f, low, 965, 619},
    };
    for (const Case& c : cases) {
        PersonRecord& k = diver(GK_141_DIVE_MID);
        mtBall->predX[i18] = k.pos[0] + c.ballDx;
        mtBall->predZ[i18] = k.pos[2];
        mtBall->predY[i18] = c.ballY;
        // Asked for its own reach height, the first candidate is the nearest
        // (or ties and wins as the first) before the give-way rule.
        EXPECT_EQ(gkPickDiveMotion(1, reach(963)), c.dive) << c.ballDx << " " << c.ballY;
        EXPECT_EQ(gkPickLungeMotion(1, reach(618)), c.lunge) << c.ballDx << " " << c.ballY;
    }
}

// The turn rate spreads a quarter turn over the motion; a motion without
// frames gives no turn instead of a division by zero.
TEST_F(KeeperDive, PickerTurnRateGuardsAMotionWithoutFrames) {
    diver(GK_141_DIVE_MID);
    const int m = gkPickDiveMotion(1, -30000);
    EXPECT_EQ(mtPersons[1].turnRate, 16384 / gkkit::F(60));
    sysMotionBankPtr->frameCount[m] = 0;
    mtPersons[1].turnRate = 77;
    EXPECT_EQ(gkPickDiveMotion(1, -30000), m);
    EXPECT_EQ(mtPersons[1].turnRate, gkkit::F(0) > 0 ? 16384 / gkkit::F(0) : 0);
    sysMotionBankPtr->frameCount[m] = 100;  // past the step table
    gkPickDiveMotion(1, -30000);
    EXPECT_EQ(mtPersons[1].turnRate, 16384 / taiFramesToSteps(100));
}

// The speed limit's branches: a hard turn from a run, the side step 621's
// own limit, the reach formula with 431's bonus, the ball kind 9 bonus and
// the wanted speed raised to 3072 under the current one.
TEST_F(KeeperDive, SaveRunSpeedLimitBranches) {
    struct Case {
        const char* name;
        int motion;
        int32_t run, wanted, current;
        uint16_t dir;   // against moveDir 0
        uint16_t kind;
        int32_t want;   // -1: the reach formula
    };
    diver(GK_141_DIVE_MID);
    const PersonRecord& k0 = mtPersons[1];
    const int32_t A = gkkit::ability(&k0, ABIL_PLACEMENT, 20), B = gkkit::ability(&k0, ABIL_F14, 50);
    const int32_t r963 = reach(963);
    const int32_t reachL = std::min(std::max(7 * A + 2 * r963 + 5 * B + 1024, 5 * A + 2 * r963 + 4352), 5 * A + r963 + 6144);
    const Case cases[] = {
        {"hard turn from a run", 963, 3072, 9000, 0, 96 * 256, 0, 1536},
        {"turn just under 96 is no hard turn", 963, 3072, 9000, 0, 95 * 256 + 128, 0, -1},
        {"slow run turns freely", 963, 3071, 9000, 0, 96 * 256, 0, -1},
        {"621 floor", 621, 0, 20000, 0, 0, 0, 5 * A + 3072},
        {"wanted under the limit", 963, 0, 100, 0, 0, 0, 100},
        {"kind 9 adds 1536", 963, 0, 30000, 0, 0, 9, reachL + 1536},
        {"431 adds 1536", 431, 0, 30000, 0, 0, 0, -2},
        {"raised to current - 3072", 963, 0, 0, 3500, 0, 0, 428},
    };
    for (const Case& c : cases) {
        PersonRecord& k = mtPersons[1];
        k.runSpeed = c.run;
        k.moveDir = 0;
        mtBall->touchKind = c.kind;
        int32_t want = c.want;
        if (want == -1) want = std::min(c.wanted, reachL);
        if (want == -2) {
            const int32_t r = reach(431);
            want = std::min(std::max(7 * A + 2 * r + 5 * B + 1024, 5 * A + 2 * r + 4352), 5 * A + r + 6144) + 1536;
        }
        const int32_t got = gkSaveRunSpeed(1, c.motion, c.wanted, c.current, c.dir, 1024);
        EXPECT_EQ(got, want) << c.name;
        EXPECT_EQ(k.runSpeed, got) << c.name;
    }
}

// The kind 9 bonus draws once more only with the flag set.
TEST_F(KeeperDive, SaveRunSpeedDrawsOnlyWithTheFlag) {
    diver(GK_141_DIVE_MID);
    mtBall->touchKind = 9;
    for (uint32_t flag : {0u, 1u}) {
        mtPersonSquad(&mtPersons[1])->ability[7] = flag << 29;
        mtSetRandomSeed(4242);
        gkSaveRunSpeed(1, 963, 30000, 0, 0, 1024);
        EXPECT_EQ(drawsSince(4242), int(flag)) << flag;
    }
}

// Not yet reacted: a ball just played across him is watched, any other
// ends the dive through ready; once the reaction is due the dive starts.
TEST_F(KeeperDive, ReactionDelayHoldsTheDive) {
    const float due = float(gkkit::F(15 - actAbilityClass24(1)));
    struct Case {
        float timer;
        uint8_t wait;
        uint16_t ballDir;
        uint32_t ballDist;
        uint8_t state;
        uint8_t touched;
    };
    const float first = float(FrameStepTable[1]);
    const Case cases[] = {
        {first, 1, 0, 1025, GK_150_WATCH_BALL, 0},       // a quarter turn across his line, far
        {first, 1, 0, 1024, GK_130_READY, 1},            // not far enough
        {first, 1, 49152, 1025, GK_130_READY, 1},        // along his line to the point
        {first, 1, 49152 - 15872, 1025, GK_130_READY, 1},  // 62 off: not across
        {first + 1.0f, 1, 0, 1025, GK_130_READY, 1},     // not the first frame
        {first, 0, 0, 1025, GK_141_DIVE_MID, 0},         // no wait: dives
        {due, 1, 0, 1025, GK_141_DIVE_MID, 0},           // reaction due: dives
    };
    for (const Case& c : cases) {
        PersonRecord& k = diver(GK_141_DIVE_MID);
        k.gkTargetX = int16_t(k.pos[0]);
        k.gkTargetZ = int32_t(k.pos[2]) + 600;  // straight along +z from him: angle 16384 off 0
        k.stateTimer = c.wait;
        BallTouchTimer = c.timer;
        mtBall->dir = c.ballDir;  // the point lies along 49152 (+z) from him
        k.ballDist = c.ballDist;
        gkState141DiveMid(1);
        // Held by the reaction delay (GK_130_READY in the table), the keeper plays
        // his motion out as the ready state does, still in the dive's first step.
        const uint8_t state = c.state == GK_130_READY ? uint8_t(GK_141_DIVE_MID) : c.state;
        EXPECT_EQ(k.actionState, state) << c.timer << " wait " << int(c.wait) << " dist " << c.ballDist;
        if (c.state != GK_141_DIVE_MID) {
            EXPECT_EQ(k.gkBallTouched, c.touched) << c.timer;
            if (c.state == GK_130_READY) {
                EXPECT_EQ(k.actionStep, 0) << c.timer;
            }
        } else {
            EXPECT_EQ(k.actionStep, 1) << c.timer;
        }
    }
}

// A dive starts: the picked motion plays mirrored by the dive side, the
// middle dive loads the hold-off, the run direction leaves the aim.
TEST_F(KeeperDive, FirstStepStartsTheMotion) {
    for (uint8_t state : {GK_141_DIVE_MID, GK_142_DIVE_HIGH, GK_143_DIVE_LOW}) {
        for (uint8_t side : {0, 1}) {
            PersonRecord& k = diver(state);
            k.gkDiveSide = side;
            k.gkHoldOff = 0;
            BallTouchTimer = 100.0f;
            gkDispatchState(1);
            ASSERT_EQ(k.actionState, state) << int(state);
            EXPECT_EQ(k.actionStep, 1) << int(state);
            EXPECT_EQ(ctrl[1].mirror, side) << int(state);
            EXPECT_EQ(k.touchMode, 0);
            EXPECT_EQ(k.motionSpeed, k.runSpeed);
            EXPECT_FLOAT_EQ(k.pos[1], 0.0f);
            // The dispatcher counts the middle dive's hold-off down after the handler.
            EXPECT_EQ(k.gkHoldOff, state == GK_141_DIVE_MID && FrameStepTable[0] ? FrameStepTable[0] - 1 : 0) << int(state);
            if (state == GK_142_DIVE_HIGH) {
                EXPECT_EQ(k.gkSaveMotion, ctrl[1].motionId);
            }
        }
    }
}

// A slow ball off target that has flown F(40) gives the committed dive up.
TEST_F(KeeperDive, SlowBallOffTargetGivesUp) {
    struct Case {
        int32_t ballSpeed;
        float timer;
        uint16_t onTarget;
        uint8_t quick;
        uint8_t state;
    };
    const float late = float(gkkit::F(40));
    const Case cases[] = {
        {12287, late, 0, 0, GK_130_READY},    {12288, late, 0, 0, GK_141_DIVE_MID}, {12287, late - 1.0f, 0, 0, GK_141_DIVE_MID},
        {12287, late, 1, 0, GK_141_DIVE_MID}, {12287, late, 0, 1, GK_141_DIVE_MID},
    };
    for (const Case& c : cases) {
        PersonRecord& k = diver(GK_141_DIVE_MID);
        k.gkBallTouched = 1;
        k.gkShotOnTarget = c.onTarget;
        k.gkQuickStart = c.quick;
        BallTouchTimer = c.timer;
        mtBall->speed = c.ballSpeed;
        gkState141DiveMid(1);
        EXPECT_EQ(k.actionState, c.state) << c.ballSpeed << " " << c.timer << " " << c.onTarget << " " << int(c.quick);
    }
}

// The wind-up ends at the handler's frame; a ball played again at once
// (kind 11 within F(4)) calls the dive off in its first four frames.
TEST_F(KeeperDive, WindUpEndsAtItsFrame) {
    struct Case {
        uint8_t state;
        float frame;
        uint16_t kind;
        float timer;
        uint8_t wantState;
        uint16_t wantStep;
    };
    const float early = float(gkkit::F(4));
    const Case cases[] = {
        {GK_141_DIVE_MID, 7.0f, 0, 100.0f, GK_141_DIVE_MID, 1},  {GK_141_DIVE_MID, 8.0f, 0, 100.0f, GK_141_DIVE_MID, 2},
        {GK_142_DIVE_HIGH, 6.0f, 0, 100.0f, GK_142_DIVE_HIGH, 1}, {GK_142_DIVE_HIGH, 7.0f, 0, 100.0f, GK_142_DIVE_HIGH, 2},
        {GK_143_DIVE_LOW, 4.0f, 0, 100.0f, GK_143_DIVE_LOW, 1},  {GK_143_DIVE_LOW, 5.0f, 0, 100.0f, GK_143_DIVE_LOW, 2},
        {GK_141_DIVE_MID, 4.0f, 11, early, GK_130_READY, 0},     {GK_141_DIVE_MID, 5.0f, 11, early, GK_141_DIVE_MID, 1},
        {GK_143_DIVE_LOW, 4.0f, 11, early + 1.0f, GK_143_DIVE_LOW, 1},
    };
    for (const Case& c : cases) {
        PersonRecord& k = diver(c.state);
        k.actionStep = 1;
        play(1, 963, c.frame);
        mtBall->touchKind = c.kind;
        BallTouchTimer = c.timer;
        gkDispatchState(1);
        EXPECT_EQ(k.actionState, c.wantState) << int(c.state) << " frame " << c.frame;
        EXPECT_EQ(k.actionStep, c.wantStep) << int(c.state) << " frame " << c.frame;
    }
}

// At the event frame the step moves on whether or not the ball is in reach;
// a ball out of reach is not parried (no draws for the parry), and a keeper
// who is not holding the ball takes the follow-on motion.
TEST_F(KeeperDive, EventFrameMovesOnAndFollowsOn) {
    struct Case {
        uint8_t state;
        int motion;
        float frame;
        uint16_t step;
        int followMotion;
        uint8_t owner = 0;
    };
    const Case cases[] = {
        {GK_141_DIVE_MID, 965, 17.0f, 2, 965}, {GK_141_DIVE_MID, 965, 18.0f, 128, 986}, {GK_141_DIVE_MID, 963, 18.0f, 3, 963},
        {GK_142_DIVE_HIGH, 963, 18.0f, 3, 984}, {GK_143_DIVE_LOW, 971, 0.0f, 4, 991}, {GK_143_DIVE_LOW, 963, 0.0f, 3, 963},
        {GK_141_DIVE_MID, 965, 18.0f, 3, 965, 1}, {GK_142_DIVE_HIGH, 963, 18.0f, 3, 963, 1},  // holding it: the dive plays on
    };
    for (const Case& c : cases) {
        PersonRecord& k = diver(c.state);
        k.actionStep = 2;
        play(1, c.motion, c.frame);
        mtBall->pos[0] = k.pos[0] + 5000.0f;  // far out of reach
        BallOwner = c.owner;
        gkDispatchState(1);
        EXPECT_EQ(k.actionStep, c.step) << int(c.state) << " " << c.motion << " " << c.frame;
        EXPECT_EQ(int(ctrl[1].motionId), c.followMotion) << int(c.state) << " " << c.motion;
    }
}

// Landing never takes the body through the ground: the height is set to 0
// once it changes sign against the vertical speed.
TEST_F(KeeperDive, LandingStopsAtTheGround) {
    struct Case {
        float y, vy, want;
    };
    const Case cases[] = {{-10.0f, -2.0f, -8.0f}, {-1.0f, -2.0f, 0.0f}, {3.0f, 2.0f, 1.0f}, {1.0f, 2.0f, 0.0f}};
    for (const Case& c : cases) {
        PersonRecord& k = diver(GK_141_DIVE_MID);
        k.actionStep = 128;
        play(1, 986, 2.0f);
        k.pos[1] = c.y;
        k.velY = c.vy;
        gkDispatchState(1);
        EXPECT_FLOAT_EQ(k.pos[1], c.want) << c.y << " " << c.vy;
    }
}

// The low dive gives up a slow ball at F(40) when its run speed cannot give
// the speed the meeting needs (the target far off to one side).
TEST_F(KeeperDive, LowDiveGivesUpASlowBallItCannotReach) {
    struct Case {
        int32_t ballSpeed;
        float timer;
        int32_t targetOff;
        uint8_t state;
    };
    const float late = float(gkkit::F(40));
    const Case cases[] = {
        {12287, late, 20000, GK_130_READY},     {12288, late, 20000, GK_143_DIVE_LOW},
        {12287, late - 1.0f, 20000, GK_143_DIVE_LOW},
    };
    for (const Case& c : cases) {
        PersonRecord& k = diver(GK_143_DIVE_LOW);
        k.gkTargetZ = int32_t(k.pos[2]) + c.targetOff;
        BallTouchTimer = c.timer;
        mtBall->speed = c.ballSpeed;
        gkState143DiveLow(1);
        EXPECT_EQ(k.actionState, c.state) << c.ballSpeed << " " << c.timer << " " << c.targetOff;
    }
}

// The dive of a high ball (above the middle band, 476 for this keeper)
// meets it at its height: its lift rises at most 2 a frame, so the hands go
// in high from the start. The dive is played frame by frame from its first
// step to the event frame, and there the hands lie within the parry's 64 of
// the ball's height. At 420 a ball 560 high passed over them.
TEST_F(KeeperDive, HighDiveHandsMeetAHighBallAtTheEventFrame) {
    for (int32_t height : {-500, -560, -600}) {
        PersonRecord& k = diver(GK_142_DIVE_HIGH);
        k.gkTargetHeight = int16_t(height);
        k.gkHoldOff = 0;
        BallTouchTimer = 100.0f;
        float hands = 0.0f;
        bool met = false;
        for (int f = 0; f < 200 && k.actionState == GK_142_DIVE_HIGH && !met; f++) {
            const uint16_t before = k.actionStep;
            gkDispatchState(1);
            if (before == 2 && k.actionStep != 2) {
                // The dive motion itself (the follow-on may have replaced it), at its event frame.
                mtMotionStepSpeed(&k, int(k.gkSaveMotion), 18);
                hands = BodyPoint[1] + k.pos[1];
                met = true;
            }
            sysMotionStep(&ctrl[1]);
        }
        ASSERT_TRUE(met) << height << ": the dive reaches its event frame";
        EXPECT_NEAR(hands, float(height), 64.0f) << height << ": motion " << k.gkSaveMotion;
    }
}

// The high dive stretches into a lunge for a ball higher than its reach
// (552 up for a keeper of 183, scaled by his build) at the meeting frame
// F(18), and dives with its own motion at one no higher that it reaches in
// time; the ball's height at other frames does not count.
TEST_F(KeeperDive, HighDiveLungesOnlyAtABallAboveItsReach) {
    const int lunges[] = {618, 619, 626, 623, 622};
    for (int above : {-40, 0, 1, 40}) {
        PersonRecord& k = diver(GK_142_DIVE_HIGH);
        const float top = float(mtStature(&k) * 552 / 183);
        const float h = top + float(above);
        ballPath(-12000.0f + 18.0f * 60.0f, 100.0f, 32768, 60.0f, above > 0 ? top - 100.0f : top + 100.0f);
        mtBall->predY[mtPredictStep(gkkit::F(18))] = -h;  // at the meeting point by frame 18
        k.gkTargetZ = 100;
        k.gkTargetHeight = int16_t(-h);
        k.gkHoldOff = 0;
        geometry();
        BallTouchTimer = 100.0f;
        gkDispatchState(1);
        ASSERT_EQ(k.actionStep, 1) << above;
        const bool lunged = std::find(std::begin(lunges), std::end(lunges), int(k.gkSaveMotion)) != std::end(lunges);
        EXPECT_EQ(lunged, above > 0) << above << ": motion " << k.gkSaveMotion;
        EXPECT_EQ(k.gkBallTouched, above > 0 ? 1 : 0) << above;
    }
}

}  // namespace
