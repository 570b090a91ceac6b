// The air strike planner of an arriving ball: which contact frame it takes,
// the heights that keep it out, the strike state and run it starts, and the
// small tests of the opposition and the motion variants it asks.
#include <gtest/gtest.h>

#include "match/actions/aerial/firststrike.h"
#include "match/actions/aerial/onetouchsearch.h"
#include "match/actions/aerial/onetouchstrike.h"
#include "match/actions/aerial/strikeplan.h"
#include "match/actions/common/shared.h"
#include "match/core/actionstates.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/framepoint.h"
#include "match/core/random.h"
#include "runtime/motion.h"
#include "match/teamai/teamai.h"
#include "match/teamai/volleyseams.h"
#include "support/fallpersons.h"
#include "support/meetanswer.h"

namespace {

constexpr int kP = 5;    // side 0, attacks +x; stature 148 (reach 0): the air line is -(148 x 144 / 183) = -116
constexpr int kOpp = 16;  // side 1

class AirStrike : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        mtFrameRateFactor = 256.0f;
        for (int m : {17, 133, 134, 135, 164, 165, 166, 167, 169, 171, 172, 173, 176, 177, 178, 572, 573, 574, 575})
            motion(m, 40, 10);
        taiSideActivePair[0][0] = kP;
        taiSideActivePair[1][0] = taiSideActivePair[1][1] = 255;
        c9MeetAnswer(2);
    }
    void TearDown() override {
        actMeetBallAtCallReset();
        FallsTest::TearDown();
    }
    // The person at the centre facing +x, jogging; the ball coming head-on,
    // every path entry at height y and a stride ahead of the kick's contact
    // at motion frame `at` (8 unless given).
    PersonRecord& scene(float y, uint16_t ballDir = 32768, int at = 8) {
        PersonRecord& p = joggerAtContact(kP, 169, at, 1);
        levelBallAt(BodyPoint[0] + 24.0f, y, BodyPoint[2], ballDir, 3000);
        return p;
    }
};

// The air strikes' feet at unit stature: the swings at -190 on frames 6 and
// 10 and -210 on 8 (-200 on 7 and 9), their lower forms 40 below. A frame
// takes a ball from 8 a frame above the foot down to 32 below it (48 for the
// lower form, which takes over below 32), never under the air line; frame 6
// is tried first.
TEST_F(AirStrike, ContactFrameAndHeights) {
    struct Case {
        const char* name;
        float y;
        int32_t rise8;  // predicted vertical speed 8 steps ahead
        uint16_t ballDir;
        int shot;
        uint8_t state0;
        int planned;
        uint8_t state;
        uint16_t frame;  // the contact frame taken
        int motion;
        float foot;  // the motion's contact height at that frame
    };
    const Case cases[] = {
        {"on the air line: frame 6, its lower form", -116.0f, 0, 32768, 0, 1, 1, 38, 6, 173, -150.0f},
        {"one below the air line: a low ball, nothing", -115.0f, 0, 32768, 0, 1, 0, 1, 0, 0, 0.0f},
        {"33 below the swing's foot: the lower form", -157.0f, 0, 32768, 0, 1, 1, 38, 6, 173, -150.0f},
        {"32 below it: the swing itself", -158.0f, 0, 32768, 0, 1, 1, 38, 6, 169, -190.0f},
        {"frame 6's highest reach (-190 - 48)", -238.0f, 0, 32768, 0, 1, 1, 38, 6, 169, -190.0f},
        {"one higher: frame 7 (-200 - 56)", -239.0f, 0, 32768, 0, 1, 1, 38, 7, 169, -200.0f},
        {"frame 8's highest reach (-210 - 64)", -274.0f, 0, 32768, 0, 1, 1, 38, 8, 169, -210.0f},
        {"one higher: no frame reaches it", -275.0f, 0, 32768, 0, 1, 0, 1, 0, 0, 0.0f},
        {"the shot form", -200.0f, 0, 32768, 1, 1, 1, 39, 6, 169, -190.0f},
        {"pressed (a quick-touch state): the pressed strike", -230.0f, 0, 32768, 0, 37, 1, 40, 6, 169, -190.0f},
        {"rising at 3760 eight steps ahead: still planned", -200.0f, -3760, 28672, 0, 1, 1, 38, 6, 169, -190.0f},
        {"rising faster, coming within 112: never planned", -200.0f, -3761, 28672, 0, 1, 0, 1, 0, 0, 0.0f},
        {"rising faster but from 113 away: planned", -200.0f, -3761, 28928, 0, 1, 1, 38, 6, 169, -190.0f},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = scene(c.y, c.ballDir);
        p.actionState = c.state0;
        mtBall->predVertSpeed[8] = c.rise8;
        EXPECT_EQ(actPlanOneTouchStrike(kP, 0, c.shot), c.planned) << c.name;
        EXPECT_EQ(p.actionState, c.state) << c.name;
        if (!c.planned) {
            EXPECT_EQ(ctrl[kP].motionId, 17) << "left as he was: " << c.name;
            continue;
        }
        EXPECT_EQ(p.actionStep, 3) << c.name;
        EXPECT_EQ(p.auxDir, c.frame) << c.name;
        EXPECT_EQ(int32_t(p.stateWordC), motFramesAtSpeed(float(c.frame), 1.0f)) << c.name;
        EXPECT_EQ(ctrl[kP].motionId, c.motion) << "straight at the aim, a slow ball: " << c.name;
        EXPECT_EQ(ctrl[kP].frame, 0.0f) << c.name;
        EXPECT_FLOAT_EQ(ctrl[kP].speed, float(c.frame) / float(p.stateWordC)) << c.name;
        EXPECT_EQ(p.stateWordB, 0) << "the aim: " << c.name;
        EXPECT_EQ(p.contactDist, 4096) << c.name;
        EXPECT_EQ(p.poseClass, 3) << c.name;
        if (c.shot) {
            EXPECT_EQ(p.kickBytes[0], 0) << "not kicked yet: " << c.name;
            EXPECT_EQ(p.kickDir, 0) << c.name;
        }
        // The rise to the ball: (ball - contact) / frames, pressed 32 short of
        // it (none when nearer), within -5..2 a frame.
        const float gap = c.y - c.foot;
        const float want = c.state == 40 ? (gap <= -32.0f ? (gap + 32.0f) / float(p.stateWordC) : 0.0f)
                                         : gap / float(p.stateWordC);
        EXPECT_FLOAT_EQ(p.velY, want < -5.0f ? -5.0f : want > 2.0f ? 2.0f : want) << c.name;
    }
}

// The jumping header of a clearing person is the air strike planned on his
// clearance aim: in the clearance (state 10) he is pressed and goes up in
// state 40; out of it the same ball gives the plain strike; a ball out of
// reach starts nothing.
TEST_F(AirStrike, JumpHeaderPlansOnTheClearanceAim) {
    struct Case {
        const char* name;
        float y;
        uint8_t state0;
        int started;
        uint8_t state;
    };
    const Case cases[] = {
        {"clearing: the pressed strike", -230.0f, 10, 1, 40},
        {"the clearing state 65 too", -230.0f, 65, 1, 40},
        {"not clearing: the plain strike", -230.0f, 1, 1, 38},
        {"higher than any frame reaches: nothing", -275.0f, 10, 0, 10},
    };
    constexpr uint16_t kAim = 2048;  // the clearance aim, a little off the ball's line
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = scene(c.y);
        p.actionState = c.state0;
        p.strikeDir = kAim;
        p.stateWordB = 0;
        EXPECT_EQ(kpTryJumpHeader(kP), c.started) << c.name;
        EXPECT_EQ(p.actionState, c.state) << c.name;
        if (!c.started) continue;
        EXPECT_EQ(p.actionStep, 3) << c.name;
        EXPECT_EQ(p.stateWordB, kAim) << "aimed where the clearance wants it: " << c.name;
    }
}

// The planned strike played through the strike state: at its contact the
// ball leaves, the same way from the same seed. The ball waits ahead of the
// swing's foot at frame 6, the first frame tried, a little above it.
TEST_F(AirStrike, PlannedStrikeIsPlayedAndFixedBySeed) {
    uint16_t dirs[2];
    int32_t speeds[2];
    uint32_t seeds[2];
    for (int run = 0; run < 2; ++run) {
        SetUp();
        PersonRecord& p = scene(-200.0f, 32768, 6);
        mtBall->state = 1;
        mtSetRandomSeed(0x5EED4321u);
        ASSERT_EQ(actPlanOneTouchStrike(kP, 0, 0), 1);
        ASSERT_EQ(p.actionState, 38);
        ASSERT_EQ(p.auxDir, 6);
        p.targetPerson = 255;
        int f = 0;
        for (; f < 40 && mtBall->state != 4; ++f) {
            sysMotionStep(&ctrl[kP]);
            st38FirstTimeStrike(kP);
        }
        ASSERT_EQ(mtBall->state, 4) << "struck at the contact";
        EXPECT_EQ(f, int(p.stateWordC)) << "on the planned frame";
        EXPECT_EQ(p.kickBytes[0], 1);
        EXPECT_GT(mtBall->speed, 0);
        dirs[run] = mtBall->dir;
        speeds[run] = mtBall->speed;
        seeds[run] = mtGetRandomSeed();
    }
    EXPECT_EQ(dirs[0], dirs[1]) << "fixed by the seed";
    EXPECT_EQ(speeds[0], speeds[1]) << "fixed by the seed";
    EXPECT_EQ(seeds[0], seeds[1]) << "the same draws";
}

// A motion bank whose step never reaches a contact frame gives no frame
// count: every candidate is skipped (no division by it) and nothing starts.
TEST_F(AirStrike, NoFrameCountPlansNothing) {
    PersonRecord& p = scene(-120.0f);
    sysMotionBankPtr->baseFrameStep = 32.0f;
    ASSERT_EQ(motFramesAtSpeed(10.0f, 32.0f), 0);
    EXPECT_EQ(actPlanOneTouchStrike(kP, 0, 0), 0);
    EXPECT_EQ(p.actionState, ACT_1_RUN);
    EXPECT_EQ(ctrl[kP].motionId, 17);
}

// The meeting test has the last word; a refused meeting at every frame
// falls back to the headed pass, which cannot reach this ball either.
TEST_F(AirStrike, RefusedMeetingPlansNothing) {
    PersonRecord& p = scene(-120.0f);
    c9MeetAnswer(0);
    EXPECT_EQ(actPlanOneTouchStrike(kP, 0, 0), 0);
    EXPECT_EQ(p.actionState, ACT_1_RUN);
}

// The side-on swings: 573 for an aim within 17 of the direction to the
// ball, 574 up to 48, 575 up to 83; none beyond, and none from 56 on a slow
// ball with nobody near.
TEST_F(AirStrike, RetrySwingByTurnToAim) {
    struct Case {
        uint32_t e;      // 1/256 turns from the ball's direction to the aim
        int32_t speed;   // the ball's
        uint16_t motion;
    };
    const Case cases[] = {
        {16, 7000, 573}, {17, 7000, 574}, {48, 7000, 574}, {49, 7000, 575}, {83, 7000, 575}, {84, 7000, 172},
        {55, 6399, 575}, {56, 6399, 172}, {56, 6400, 575},
    };
    for (const Case& c : cases) {
        SetUp();
        scene(-120.0f);
        mtBall->speed = c.speed;
        const uint16_t aim = uint16_t(c.e * 256);
        const uint16_t m = actStrikeRetryMotion(1, 0, aim, kP, 172, 1234, 0);
        EXPECT_EQ(m, c.motion) << "e " << c.e << " speed " << c.speed;
        if (m == 172) {
            EXPECT_EQ(StrikePlan.planFaceDir, 1234) << "kept: e " << c.e;
            EXPECT_EQ(StrikePlan.planMirror, 0u) << "kept: e " << c.e;
        } else {
            EXPECT_EQ(StrikePlan.planMirror, 1u) << "the aim on the left: e " << c.e;
            if (m == 573) EXPECT_EQ(StrikePlan.planFaceDir, 0) << "along the ball's way";
            else EXPECT_NE(StrikePlan.planFaceDir, 0) << "turned away from the aim: e " << c.e;
        }
    }
    // Not ahead, facing away from the ball: the motion stays.
    SetUp();
    PersonRecord& p = scene(-120.0f);
    p.facing = 16384;
    mtBall->speed = 7000;
    EXPECT_EQ(actStrikeRetryMotion(0, 0, 4096, kP, 172, 1234, 0), 172);
    p.facing = uint16_t(47 * 256);
    EXPECT_EQ(actStrikeRetryMotion(0, 0, 4096, kP, 172, 1234, 0), 172) << "the meet point neither along the ball nor off the aim";
    p.angleToBall = 32768;  // the meet point along the ball's way
    EXPECT_EQ(actStrikeRetryMotion(0, 0, 4096, kP, 172, 1234, 0), 573) << "facing within 48 of the ball";
}

// The opposition tests around the meeting, at their distances and angles.
TEST_F(AirStrike, OppositionTests) {
    struct Case {
        const char* name;
        float ox, oz;       // the opponent
        bool nearMeet;      // actOppNearMeet: nobody within 192 of the ball's point
        bool ahead;         // actOppAheadInRange
    };
    // The ball's point sits at (1000, 0); the person at the origin, the meet
    // point straight ahead (ballDir 0, squared distance 1000^2).
    const Case cases[] = {
        {"191 from the ball's point, in the way", 809.0f, 0.0f, false, true},
        {"192 from it", 808.0f, 0.0f, true, true},
        {"beyond the meet point: not in the way", 1100.0f, 0.0f, false, false},
        {"31 off the way", 500.0f, 487.0f, true, true},
        {"32 off the way", 500.0f, 513.0f, true, false},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = place(kP, 0.0f, 0.0f, 0, 0, 0);
        place(kOpp, c.ox, c.oz, 32768, 32768, 0);
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            mtBall->predX[i] = 1000.0f;
            mtBall->predZ[i] = 0.0f;
        }
        mtBall->pos[0] = 1000.0f;  // the ball there now: the opponent is within the side's reach of it
        mtBall->pos[2] = 0.0f;
        geometry();
        p.angleToBall = 0;
        p.distSqToBall = 1000000;
        EXPECT_EQ(actOppNearMeet(kP, 8), c.nearMeet) << c.name;
        EXPECT_EQ(actOppAheadInRange(kP, kOpp), c.ahead) << c.name;
    }
}

// Worth a challenge: the ball runs along the direction (within 66) and the
// opposing keeper is nearer its point 18 frames ahead than the person.
TEST_F(AirStrike, ChallengeWorthIt) {
    struct Case {
        uint16_t dir;
        float keeperX;
        bool worth;
    };
    const Case cases[] = {
        {uint16_t(65 * 256), 1500.0f, true},   // keeper 500 from the point, the person 1000
        {uint16_t(66 * 256), 1500.0f, false},  // the ball leaves the direction
        {0, 2001.0f, false},                    // the keeper farther (1001)
        {0, 1999.0f, true},
    };
    for (const Case& c : cases) {
        SetUp();
        place(kP, 0.0f, 0.0f, 0, 0, 0);
        place(12, c.keeperX, 0.0f, 32768, 32768, 0);
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            mtBall->predX[i] = 1000.0f;
            mtBall->predZ[i] = 0.0f;
        }
        mtBall->dir = 0;
        EXPECT_EQ(actChallengeWorthIt(kP, c.dir, 5000, 5000, 0), c.worth) << c.dir << " " << c.keeperX;
    }
}

// The approach direction: a fixed-direction motion and a straight fast run
// keep the facing; else the reverse of a ball coming head-on.
TEST_F(AirStrike, ApproachDirection) {
    PersonRecord& p = scene(-120.0f);
    p.facing = 2048;
    p.moveDir = 2048;
    EXPECT_EQ(actStrikeApproachDir(kP, 0, 0, 0), 2048) << "the aim nearer, on the facing's side: the facing";
    motion(17, 40, 10, 1);
    play(kP, 17, 0.0f);
    EXPECT_EQ(actStrikeApproachDir(kP, 0, 0, 16384), 2048) << "a fixed-direction motion keeps the facing";
    motion(17, 40, 10, 0);
    play(kP, 17, 0.0f);
    p.facing = 8192;
    p.moveDir = 8192 + 32 * 256;
    p.runSpeed = 5377;
    const uint16_t right = 63488;  // the aim on the other side of the ball's reverse
    EXPECT_EQ(actStrikeApproachDir(kP, 0, 0, right), 8192) << "fast and straight: the facing";
    p.moveDir = 8192 + 33 * 256;
    EXPECT_EQ(actStrikeApproachDir(kP, 0, 0, right), 0) << "turning: toward the ball's reverse, at most 8192";
    p.moveDir = 8192;
    p.runSpeed = 5376;
    EXPECT_EQ(actStrikeApproachDir(kP, 0, 0, right), 0) << "not fast enough";
}

// The plain swing at a ball coming to where he runs and faces, by the turn
// from the ball's line to the aim: 164 below 16, 165 below 48, else 166.
TEST_F(AirStrike, RefineBySwingTurn) {
    struct Case {
        uint32_t e;
        int32_t need;
        uint16_t motion;
    };
    const Case cases[] = {{15, 4000, 164}, {16, 4000, 165}, {47, 4000, 165}, {48, 4000, 166}, {15, 3584, 169}};
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = scene(-120.0f);
        p.runSpeed = 6000;  // too fast for the turn across (168)
        const uint16_t aim = uint16_t(c.e * 256);
        const uint16_t m = actStrikeRefineMotion(1, 0, 0, kP, 169, c.need, 8, aim);
        EXPECT_EQ(m, c.motion) << "e " << c.e << " need " << c.need;
        if (m != 169) {
            EXPECT_EQ(StrikePlan.planMirror, 1u) << "the aim on the left";
        }
    }
}

}  // namespace
