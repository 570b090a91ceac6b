// The post guard: the post spot by the keeper's place, two guards on one
// side, the stoppages that end it, the block motion by the ball's height and
// width, the balls it leaves, and the clearing step's draws.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdint>

#include "match/actions/defend/guardpost.h"
#include "match/actions/handlers.h"
#include "match/core/framepoint.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/teamai.h"
#include "support/oneperson.h"

namespace {

constexpr uint16_t kBlockMotions[] = {7, 8, 543, 544, 545, 546, 547, 768, 769};

class GuardPost : public OnePersonTest {
protected:
    MotionHeader headers[sizeof(kBlockMotions) / sizeof(kBlockMotions[0])]{};
    MotionCtrl mateMotion{};
    void SetUp() override {
        OnePersonTest::SetUp();
        attachPerson();
        mtFramesPerSecond = 60;
        mtFrameRateFactor = 256.0f;
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);  // open play
        BallHolder = 0;
        BallTouchTimer = 0.0f;
        taiSideActivePair[0][0] = taiSideActivePair[0][1] = 2;
        for (size_t i = 0; i < sizeof(kBlockMotions) / sizeof(kBlockMotions[0]); ++i) {
            headers[i].eventFrame = 10;  // contact 20 frames in
            sysMotionBankPtr->headers[kBlockMotions[i]] = &headers[i];
        }
        motion.active = 1;
        // Person 5 of side 0 on his own goal line, facing out, guarding the
        // post at z 811; a corner (touch kind 3) is being taken.
        p->actionState = ACT_26_GUARD_POST;
        p->actionStep = 1;
        p->pos[0] = -13310.0f;
        p->pos[2] = 0.0f;
        p->facing = p->refDir = 0;
        p->stateWordC = 811;
        p->distSqToBall = 3000u * 3000u;
        mtBall->touchKind = 3;
        mtBall->dir = 32768;  // away from his clearing direction: the post stays
        mtPersons[1].pos[0] = -13000.0f;  // the keeper at home
        motion.motionId = 0;
        ballPath(-5000.0f, 0.0f, -28.0f);  // crosses his line only 42 steps ahead
    }
    void TearDown() override {
        mtPersons[6].motion = nullptr;
        mtClearSeqState();
        OnePersonTest::TearDown();
    }
    // A ball coming toward the goal line 200 a step, at height y and z.
    static void ballPath(float x0, float z, float y) {
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            mtBall->predX[i] = x0 - 200.0f * float(i);
            mtBall->predY[i] = y;
            mtBall->predZ[i] = z;
        }
    }
};

TEST_F(GuardPost, IsTheHandlerOfState26) { EXPECT_EQ(actStateHandler(ACT_26_GUARD_POST), &st26GuardPost); }

TEST_F(GuardPost, PostSpotFollowsTheKeeper) {
    mtBall->dir = 0;  // the ball along his clearing direction: the post is reviewed
    struct Case { float keeperX; int32_t before, after; uint16_t step; };
    const Case cases[] = {
        {-13000.0f, 811, 811, 1},     // keeper at home: beside the post
        {-12527.0f, -811, -811, 1},
        {-12526.0f, 811, 313, 0},     // keeper off his line: nearer the centre, walk again
        {-12526.333f, 811, 313, 0},   // at the line's own bound he is off it
        {-12000.0f, -811, -313, 0},
        {-13000.0f, 313, 811, 0},
    };
    for (const Case& c : cases) {
        p->actionState = ACT_26_GUARD_POST;
        p->actionStep = 1;
        p->stateWordC = uint32_t(c.before);
        mtPersons[1].pos[0] = c.keeperX;
        st26GuardPost(5);
        EXPECT_EQ(int32_t(p->stateWordC), c.after) << "keeper x " << c.keeperX << " post " << c.before;
        EXPECT_EQ(p->actionStep, c.step) << "keeper x " << c.keeperX << " post " << c.before;
        EXPECT_EQ(p->actionState, ACT_26_GUARD_POST);
    }
}

TEST_F(GuardPost, TwoGuardsBothWaitOnTheTimer) {
    st26GuardPost(5);
    EXPECT_EQ(p->actionStep, 1);
    EXPECT_EQ(p->stateTimer, 180);  // a corner: three seconds
    mtPersons[6].motion = &mateMotion;
    mateMotion.active = 1;
    mtPersons[6].actionState = ACT_26_GUARD_POST;
    st26GuardPost(5);
    EXPECT_EQ(p->actionStep, 3);
    EXPECT_EQ(p->stateTimer, taiFramesToSteps(60));
    EXPECT_EQ(p->actionState, ACT_26_GUARD_POST);
}

TEST_F(GuardPost, StoppagesSendHimToStand) {
    struct Case { uint8_t situation; uint8_t state; };
    const Case cases[] = {{6, 7}, {7, 7}, {9, 7}, {10, 7}, {12, 7}, {2, 26}, {8, 26}};
    for (const Case& c : cases) {
        p->actionState = ACT_26_GUARD_POST;
        p->actionStep = 1;
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        st26GuardPost(5);
        EXPECT_EQ(p->actionState, c.state) << "situation " << int(c.situation);
    }
}

TEST_F(GuardPost, BlockMotionByHeightAndWidth) {
    // Stature 148: the limits are -310, -207 and -103 above the ground.
    struct Case { float y; float dz; uint16_t motion; };
    const Case cases[] = {
        {-400.0f, 111.0f, 543}, {-400.0f, 112.0f, 544}, {-311.0f, 0.0f, 543},
        {-310.0f, 95.0f, 546},  {-250.0f, 96.0f, 7},
        {-207.0f, 95.0f, 545},  {-150.0f, 255.0f, 547},
        {-104.0f, 95.0f, 545},  {-104.0f, 200.0f, 547}, {-103.0f, 200.0f, 768},
        {-28.0f, 95.0f, 545},   {-28.0f, 191.0f, 769},
        {-28.0f, 303.0f, 768},
        // Beyond the reach of the other blocks the sweep (8); on a motion
        // whose contact point stays put the later frames bring the foot no
        // nearer, so the contact frame is not moved on.
        {-28.0f, 304.0f, 8},    {-150.0f, 256.0f, 8},
    };
    for (const Case& c : cases) {
        SetUp();
        ballPath(-12000.0f, c.dz, c.y);
        st26GuardPost(5);
        EXPECT_EQ(p->actionStep, 5) << "y " << c.y << " dz " << c.dz;
        EXPECT_EQ(motion.motionId, c.motion) << "y " << c.y << " dz " << c.dz;
        EXPECT_EQ(p->markFrame, 20) << "y " << c.y << " dz " << c.dz;
        EXPECT_EQ(p->touchMode, 3);
        EXPECT_EQ(p->stateTimer, 0);
        TearDown();
    }
    SetUp();
}

TEST_F(GuardPost, BallsHeLeaves) {
    struct Case { const char* what; float z, y; uint16_t step; uint8_t state; };
    const Case cases[] = {
        {"1051 wide", 1051.0f, -28.0f, 1, 26},
        {"736 high", 0.0f, -736.0f, 1, 26},
        {"735 high is blocked", 0.0f, -735.0f, 5, 26},
        {"504 across: out of reach", 504.0f, -28.0f, 0, 7},
    };
    for (const Case& c : cases) {
        SetUp();
        ballPath(-12000.0f, c.z, c.y);
        st26GuardPost(5);
        EXPECT_EQ(p->actionState, c.state) << c.what;
        EXPECT_EQ(p->actionStep, c.step) << c.what;
        TearDown();
    }
    SetUp();
    // Turned off his clearing line he gives up the block.
    p->facing = p->angleToBall = 17 * 256;  // he turns to the ball, which keeps him off
    p->refDir = 0;
    ballPath(-12000.0f, 0.0f, -28.0f);
    mtBall->touchKind = 4;
    st26GuardPost(5);
    EXPECT_EQ(p->actionState, ACT_7_MOVE_TO_POSITION);
    // A ball that only crosses later than 24 frames ahead is no block yet.
    SetUp();
    ballPath(-8000.0f, 0.0f, -28.0f);  // crosses at step 27
    st26GuardPost(5);
    EXPECT_EQ(p->actionStep, 1);
    EXPECT_EQ(motion.motionId, 0);
    // With a late contact (frame 30) the search's last step counts: a ball
    // crossing at step 23 is blocked, one crossing at step 24 is not.
    for (MotionHeader& h : headers) h.eventFrame = 15;
    SetUp();
    for (MotionHeader& h : headers) h.eventFrame = 15;
    ballPath(-8700.0f, 0.0f, -28.0f);
    st26GuardPost(5);
    EXPECT_EQ(p->actionStep, 5);
    SetUp();
    for (MotionHeader& h : headers) h.eventFrame = 15;
    ballPath(-8500.0f, 0.0f, -28.0f);
    st26GuardPost(5);
    EXPECT_EQ(p->actionStep, 1);
}

TEST_F(GuardPost, ClearingStepDrawsThreeEachFrame) {
    p->actionStep = 5;
    p->stateTimer = 0;
    motion.motionId = 545;
    mtSetRandomSeed(1234);
    mtSetRandomSeed(1234);
    const uint32_t start = mtGetRandomSeed();
    st26GuardPost(5);
    EXPECT_EQ(p->actionStep, 2);
    // The same three draws by hand from the same seed.
    mtSetRandomSeed(start);
    mtRandomSpread(6144);
    mtRandomSpread(4);
    mtRandom(0);
    const uint32_t afterThree = mtGetRandomSeed();
    mtSetRandomSeed(start);
    st26GuardPost(5);
    EXPECT_EQ(mtGetRandomSeed(), afterThree);
    EXPECT_EQ(p->touchMode, 0);
}

// The search for the step the ball crosses his line (24 in from his x)
// counts a ball already over it at the first step, and a ball only level
// with the line has not crossed it.
TEST_F(GuardPost, BlockCheckFindsTheCrossingStep) {
    struct Case { const char* what; float x0; uint16_t step; };
    const Case cases[] = {
        {"over the line already", -13300.0f, 5},
        {"level with the line at step 23, over at 24", -8686.0f, 1},
        {"over at step 23", -8687.0f, 5},
    };
    for (const Case& c : cases) {
        SetUp();
        for (MotionHeader& h : headers) h.eventFrame = 15;  // contact at frame 30
        ballPath(c.x0, 0.0f, -28.0f);
        st26GuardPost(5);
        EXPECT_EQ(p->actionState, ACT_26_GUARD_POST) << c.what;
        EXPECT_EQ(p->actionStep, c.step) << c.what;
        TearDown();
    }
    SetUp();
}

// The timed wait (step 3) of stature 148: a ball coming back over him (more
// than 111 off the ball's line) ends it when it is lower than 77, holds it a
// frame longer when it is lower than 391 (the 48 - 439 line), and leaves it
// alone higher up or coming any other way.
TEST_F(GuardPost, TimedWaitByTheHeightOfABallComingBack) {
    struct Case { const char* what; float y; uint16_t dir; uint8_t timer; uint8_t state; };
    const Case cases[] = {
        {"low, across", -76.0f, 112 * 256, 0, 7},
        {"at 77, across", -77.0f, 112 * 256, 6, 26},
        {"at 390, across", -390.0f, 112 * 256, 6, 26},
        {"at 391, across", -391.0f, 112 * 256, 5, 26},
        {"low, 111 off", -76.0f, 111 * 256 + 255, 5, 26},
    };
    for (const Case& c : cases) {
        SetUp();
        p->actionStep = 3;
        p->stateTimer = 5;
        p->angleToBall = 0;
        mtBall->dir = c.dir;
        ballPath(-5000.0f, 0.0f, c.y);  // nowhere near his line
        st26GuardPost(5);
        EXPECT_EQ(p->actionState, c.state) << c.what;
        if (c.state == ACT_26_GUARD_POST) {
            EXPECT_EQ(p->stateTimer, c.timer) << c.what;
            EXPECT_EQ(p->actionStep, 3) << c.what;
        }
        TearDown();
    }
    SetUp();
}

// Waiting at the post he faces the play: the clearing direction at a corner;
// elsewhere the ball when he stands on the line or the ball comes at him
// more than 103 off its line from where it is now, else still the clearing
// direction (angles in 256ths of the 16-bit turn). The turn's goal shows the aim he took.
TEST_F(GuardPost, FacesThePlayByWhereTheBallComesFrom) {
    constexpr uint16_t kClear = 20000, kBall = 45000, kNone = 1234;
    struct Case { const char* what; float x; uint8_t touchKind; uint16_t off; uint16_t goal; };
    const Case cases[] = {
        {"off the line, ball straight in", -13000.0f, 2, 0, kClear},
        {"off the line, ball 103 off", -13000.0f, 2, 103 * 256 + 255, kClear},
        {"off the line, ball 104 off", -13000.0f, 2, 104 * 256, kBall},
        {"on the line, ball straight in", -13310.0f, 2, 0, kBall},
        {"corner, ball 104 off", -13000.0f, 3, 104 * 256, kClear},
    };
    for (const Case& c : cases) {
        SetUp();
        mtSetSeqState(SEQ_1_SITUATION, 2);  // no block check
        BallTouchTimer = 100.0f;             // the ball has settled: he may turn on the spot
        p->pos[0] = c.x;
        p->facing = p->moveDir = 0;
        p->runSpeed = 0;
        p->refDir = kClear;
        p->angleToBall = kBall;
        p->turnGoal = kNone;
        mtBall->touchKind = c.touchKind;
        ballPath(-5000.0f, 2000.0f, -28.0f);
        // The ball further on lies the other way: only where it is now counts.
        for (int i = 1; i < BALL_PREDICT_STEPS; ++i) mtBall->predX[i] = -20000.0f;
        mtBall->dir = uint16_t(mtAngleTo(p->pos[0], p->pos[2], mtBall->predX[0], mtBall->predZ[0]) + c.off);
        st26GuardPost(5);
        EXPECT_EQ(p->turnGoal, c.goal) << c.what;
        TearDown();
    }
    SetUp();
}

// The sweep (8) moves its contact frame on two frames at a time, at most
// twice, while the foot's point comes nearer the ball across the line. Its
// points change from its frame 10 (the 5th of the table): with an early
// contact the later frames reach across, for a guard clearing along the line.
TEST_F(GuardPost, SweepContactFrameMovesOnWhileTheFootComesNearer) {
    int movedOn = 0;
    for (float dz : {304.0f, 350.0f, 400.0f, 450.0f, 503.0f, -304.0f, -400.0f, -503.0f}) {
        SetUp();
        p->facing = p->refDir = 16384;  // clearing along the goal line
        for (MotionHeader& h : headers) h.eventFrame = 5;  // contact at frame 10
        ballPath(-12000.0f, dz, -28.0f);
        const float bz = mtBall->predZ[6];  // where it crosses, a step before
        const uint16_t toBall = uint16_t(mtAngleTo(p->pos[0], p->pos[2], mtBall->predX[6], bz));
        const uint8_t mirror = uint16_t(p->facing - toBall) <= 0x8000 ? 1 : 0;
        int fE = 10;
        mtMotionContactPoint(p, 8, fE, uint16_t(p->refDir), mirror);
        float best = std::fabs(BodyPoint[2] - bz);
        for (int i = 0; i < 2; ++i) {
            mtMotionContactPoint(p, 8, fE + 2, uint16_t(p->refDir), mirror);
            const float next = std::fabs(BodyPoint[2] - bz);
            if (!(next < best)) break;
            best = next;
            fE += 2;
        }
        movedOn += fE > 10;
        st26GuardPost(5);
        EXPECT_EQ(motion.motionId, 8) << "dz " << dz;
        EXPECT_EQ(p->markFrame, fE) << "dz " << dz;
        TearDown();
    }
    EXPECT_GT(movedOn, 0) << "no case where the foot comes nearer";
    SetUp();
}

// The block starts only when the ball's step before the crossing, less
// one, comes no later than the contact frame: with contact at frame 10 a
// ball crossing at step 12 is blocked, one crossing at step 13 is not.
TEST_F(GuardPost, BlockOnlyWhenTheContactComesInTime) {
    struct Case { int crossAt; uint16_t step; };
    const Case cases[] = {{12, 5}, {13, 1}};
    for (const Case& c : cases) {
        SetUp();
        for (MotionHeader& h : headers) h.eventFrame = 5;
        ballPath(-13286.0f + 200.0f * float(c.crossAt) - 100.0f, 0.0f, -28.0f);
        st26GuardPost(5);
        EXPECT_EQ(p->actionStep, c.step) << "crossing at step " << c.crossAt;
        TearDown();
    }
    SetUp();
}

// Walking to the post (step 0) he stops and waits (step 1, half a second)
// once he is within 159 of the spot, the ball no longer runs within 80 of
// his clearing direction, or the ball is high.
TEST_F(GuardPost, WalkToThePostEndsByDistanceDirectionAndHeight) {
    struct Case { const char* what; float x; uint16_t ballDir; uint8_t high; uint16_t step; };
    const Case cases[] = {
        {"far, the ball along his line", -12000.0f, 0, 0, 0},
        {"far, the ball 79 off", -12000.0f, 79 * 256 + 255, 0, 0},
        {"far, the ball 80 off", -12000.0f, 80 * 256, 0, 1},
        {"far, a high ball", -12000.0f, 0, 1, 1},
        {"within 159 of the spot", -13433.0f + 150.0f, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        p->actionStep = 0;
        p->pos[0] = c.x;
        p->pos[2] = 811.0f;
        mtBall->dir = c.ballDir;
        BallHighFlag = c.high;
        ballPath(5000.0f, 0.0f, -28.0f);  // far up the pitch
        st26GuardPost(5);
        EXPECT_EQ(p->actionStep, c.step) << c.what;
        if (c.step == 1) {
            EXPECT_EQ(p->stateTimer, 30) << c.what;
        }
        BallHighFlag = 0;
        TearDown();
    }
    SetUp();
}

// The clearing motion's end: he stands (motion 0, speed 0) and leaves the
// state: to 51 in situation 7, else to 7.
TEST_F(GuardPost, ClearingEndsStanding) {
    struct Case { uint8_t situation; uint8_t state; };
    const Case cases[] = {{1, 7}, {7, 51}};
    for (const Case& c : cases) {
        SetUp();
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        p->actionStep = 2;
        p->runSpeed = 3000;
        motion.motionId = 545;
        motion.playCount = MOTION_ENDED;
        ballPath(5000.0f, 0.0f, -28.0f);
        st26GuardPost(5);
        EXPECT_EQ(p->actionState, c.state) << int(c.situation);
        EXPECT_EQ(p->actionStep, 0) << int(c.situation);
        EXPECT_EQ(p->runSpeed, 0) << int(c.situation);
        EXPECT_EQ(motion.motionId, 0) << int(c.situation);
        TearDown();
    }
    SetUp();
}

}  // namespace
