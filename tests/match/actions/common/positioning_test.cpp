// The positioning state (253): stopping at an obstacle, keeping out of the
// goal mouth, watching the taker, and walking back onto the pitch.
#include <gtest/gtest.h>

#include "match/core/later.h"

#include "match/actions/common/positioning.h"
#include "match/actions/handlers.h"
#include "match/ai/positioning.h"
#include "match/core/angles.h"
#include "match/core/lookpass.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/teamai/personstate.h"
#include "../../ai/pacekit.h"
#include "support/stadiumbounds.h"

namespace {

class Positioning : public PaceScene {
protected:
    void SetUp() override {
        PaceScene::SetUp();
        sysMotionBankReset();
        mtFillFrameStepTable();
        mtRateByte = mtFramesPerSecond = 60;
        for (int id = 0; id < 1200; ++id) sysMotionBankPtr->frameCount[id] = 30;
        SetPieceKicker = 255;
        SetPiecePartner = 255;
        mtSetSeqState(1, 3);  // a restart: the state keeps the person
        me->actionState = ACT_POSITION_STATE;
        me->pos[0] = -3000.0f;
        me->pos[2] = 0.0f;
        me->receiveFlag = 1;
        me->targetX = -3000.0f;
        me->targetZ = 3000.0f;
        sysMotionStart(me->motion, 447, 0);
    }
    void TearDown() override {
        PaceScene::TearDown();
        mtRateByte = 0;
        sysMotionBankReset();
    }
};

TEST_F(Positioning, IsTheHandlerOfState253) { EXPECT_EQ(actStateHandler(ACT_POSITION_STATE), &st253Position); }

TEST_F(Positioning, ABlockedWalkerStopsAndWaits) {
    PitchLineStadium stands;
    struct Case {
        uint8_t situation;
        uint16_t step;
        int32_t speed;
        uint8_t wantState;
        uint16_t wantStep;
    };
    const Case cases[] = {
        {3, 5, 5000, 253, 19},  // restarts 3, 4 and 9 always stop, even running fast
        {2, 5, 4863, 253, 19},
        {2, 5, 4864, 71, 0},    // a fast runner elsewhere goes down the collision state
        {2, 18, 5000, 253, 18},  // the side-step is not watched for obstacles
    };
    for (const Case& c : cases) {
        mtSetSeqState(1, c.situation);
        me->pos[2] = 8600.0f;  // 129 short of the touch line, running at it
        me->moveDir = 16384 + 32768;
        me->actionState = ACT_POSITION_STATE;
        me->actionStep = c.step;
        me->facing = me->wantDir = 16384 + 32768;  // toward +z: the target lies ahead
        me->actByteB = 0;
        me->runSpeed = c.speed;
        aiStoppageStopAtObstacle(kMe);
        EXPECT_EQ(me->actionState, c.wantState) << int(c.situation) << " " << c.step << " " << c.speed;
        if (c.wantState == 253) {
            EXPECT_EQ(me->actionStep, c.wantStep);
        }
        if (c.wantStep == 19) {
            EXPECT_EQ(me->runSpeed, 0);
            EXPECT_EQ(me->actByteB, 8);
            EXPECT_EQ(int(me->motion->motionId), 447);
        }
    }
}

// Standing still, a person's way ahead is where he faces, not where his last
// run took him: a keeper whose reaction ran him up to the boards beyond the
// touch line, turned back toward his place, stopped at the first step of
// every walk back and kept the throw-in waiting its 30 s out.
TEST_F(Positioning, AStandingPersonIsBlockedOnlyWhereHeFaces) {
    PitchLineStadium stands;
    constexpr uint16_t kToLine = 16384 + 32768, kBack = 16384;  // toward +z, toward -z
    struct Case {
        int32_t speed;
        uint16_t facing;
        uint16_t wantStep;
        const char* what;
    } cases[] = {
        {0, kBack, 5, "standing, turned back from the line: he walks"},
        {0, kToLine, 19, "standing, facing the line: he waits"},
        {2000, kBack, 19, "walking on toward the line: he stops"},
    };
    for (const Case& c : cases) {
        me->pos[2] = 8600.0f;  // 129 short of the touch line
        me->moveDir = kToLine;
        me->facing = me->wantDir = c.facing;
        me->actionState = ACT_POSITION_STATE;
        me->actionStep = 5;
        me->actByteB = 0;
        me->runSpeed = c.speed;
        aiStoppageStopAtObstacle(kMe);
        EXPECT_EQ(me->actionState, ACT_POSITION_STATE) << c.what;
        EXPECT_EQ(me->actionStep, c.wantStep) << c.what;
        EXPECT_EQ(me->moveDir, kToLine) << c.what << ": the direction of his run is kept";
    }
}

TEST_F(Positioning, TheWalkStepHandsABlockedPersonToTheWait) {
    // Walking to his place at the throw-in, facing it: the wait looks the
    // place up again, so the walk must already be toward the real one. His
    // place is by a mate standing on the touch line, the stands right behind
    // it: 220 short of it, 256 ahead is past the line.
    PitchLineStadium stands;
    const float s = me->side ? -1.0f : 1.0f;
    me->behaviour = 39;
    me->aiTargetPerson = 9;
    mtPersons[9].pos[0] = -3000.0f + 256.0f * s;
    mtPersons[9].pos[2] = -8700.0f;
    me->pos[2] = -8480.0f;
    aiStoppageTarget(kMe, 1);
    ASSERT_EQ(me->targetX, -3000.0f);
    ASSERT_EQ(me->targetZ, -8700.0f);
    me->actionStep = 5;
    me->facing = me->wantDir = me->moveDir =
        uint16_t(mtAngleTo(me->pos[0], me->pos[2], me->targetX, me->targetZ));
    st253Position(kMe);
    EXPECT_EQ(me->actionStep, 19);
    EXPECT_EQ(me->actByteB, 8);
    // Waiting out its countdown, then on toward the spot.
    stands.bounds.valid = 0;
    for (int i = 0; i < 7; i++) st253Position(kMe);
    EXPECT_EQ(me->actionStep, 19);
    st253Position(kMe);
    EXPECT_EQ(me->actionStep, 5);
}

TEST_F(Positioning, InTheGoalMouthHeWalksAlongThePitch) {
    struct Case {
        float x, z;
        uint16_t want;
    };
    // Beyond the line (above 13465) beside the mouth, walking toward a point across a post.
    const Case cases[] = {{13500, 500, 32768}, {-13466, -2087, 0}, {-13465, -2087, 1000}, {13464, 500, 1000},
                          {13500, 2088, 1000}};
    for (const Case& c : cases) {
        me->pos[0] = c.x;
        me->pos[2] = c.z;
        me->targetZ = c.z < 0.0f ? 1500.0f : -1500.0f;
        me->wantDir = 1000;
        EXPECT_EQ(aiStoppageFacing(kMe), c.want) << c.x << " " << c.z;
    }
}

TEST_F(Positioning, HeAttendsToATakerHeFacesNearby) {
    mtSetSeqState(1, 6);
    SetPieceKicker = 7;
    mtPersons[7].pos[0] = -3000.0f + 1000.0f;
    me->angleTo[7] = 0;
    me->distTo[7] = 1279u * 1279u;
    me->facing = 63 * 256;
    mtPersonSetAttention(kMe, 0);
    aiStoppageGiveWay(kMe);
    EXPECT_EQ(mtPersonGetAttention(kMe), 2);  // attending to the taker himself
    EXPECT_EQ(mtPersonGetAttendTarget(kMe), 7);
    mtPersonSetAttention(kMe, 0);
    me->facing = 64 * 256;  // looking past him
    aiStoppageGiveWay(kMe);
    EXPECT_EQ(mtPersonGetAttention(kMe), 0);
    me->facing = 0;
    me->distTo[7] = 1280u * 1280u;
    aiStoppageGiveWay(kMe);
    EXPECT_EQ(mtPersonGetAttention(kMe), 0);
    mtSetSeqState(1, 3);  // only at the restart of situation 6
    me->distTo[7] = 100;
    aiStoppageGiveWay(kMe);
    EXPECT_EQ(mtPersonGetAttention(kMe), 0);
}

TEST_F(Positioning, WithoutAReceiveHeHeadsInFrontOfHisOwnGoal) {
    me->actionStep = 0;
    me->receiveFlag = 0;
    st253Position(kMe);
    EXPECT_EQ(me->targetX, -13209.0f);
    EXPECT_EQ(me->targetZ, 0.0f);
    EXPECT_EQ(me->touchMode, 3);
    PersonRecord& o = mtPersons[16];  // the other side's own goal lies at +x
    o.motion = &motion[16];
    o.actionState = ACT_POSITION_STATE;
    o.actionStep = 0;
    o.receiveFlag = 0;
    st253Position(16);
    EXPECT_EQ(o.targetX, 13209.0f);
    // The taker keeps his spot: the throw-in's point on the line.
    SetPieceKicker = kMe;
    RestartPoint[0] = 100.0f;
    me->actionStep = 0;
    me->targetX = 100.0f;
    st253Position(kMe);
    EXPECT_EQ(me->targetX, 100.0f);
}

TEST_F(Positioning, StandingStillHeStopsAndTurnsWithADrawnWait) {
    me->actionStep = 0;
    me->runSpeed = 0;
    mtSetRandomSeed(77);
    const int32_t r75 = mtRandom(100);
    const int32_t wait = mtRandom(8) + 1;
    mtSetRandomSeed(77);
    st253Position(kMe);
    EXPECT_EQ(me->actionStep, 4);
    (void)r75;  // the receive draw comes first whatever it gives: the speed test fails
    EXPECT_EQ(me->stateTimer, wait);
    mtSetRandomSeed(77);
    mtRandom(100);
    mtRandom(8);
    const uint32_t after = mtGetRandomSeed();
    me->actionStep = 0;
    mtSetRandomSeed(77);
    st253Position(kMe);
    EXPECT_EQ(mtGetRandomSeed(), after);  // two draws, in this order
}

TEST_F(Positioning, TurnsToWatchTheBallAtARestartAndTheTakerAtSituationSix) {
    mtBall->pos[0] = -3000.0f;
    mtBall->pos[2] = -2000.0f;  // straight toward +z... the ball lies at -z
    me->actionStep = 8;
    st253Position(kMe);
    EXPECT_EQ(me->resumeDir, uint16_t(mtAngleTo(-3000.0f, 0.0f, -3000.0f, -2000.0f)));
    EXPECT_EQ(me->actionStep, 9);
    mtSetSeqState(1, 6);
    SetPieceKicker = 7;
    mtPersons[7].pos[0] = 0.0f;
    mtPersons[7].pos[2] = 0.0f;
    me->actionStep = 8;
    st253Position(kMe);
    EXPECT_EQ(me->resumeDir, uint16_t(mtAngleTo(-3000.0f, 0.0f, 0.0f, 0.0f)));
}

TEST_F(Positioning, BehindTheGoalHeMakesForTheNearerTouchLine) {
    me->actionStep = 20;
    me->pos[0] = -14000.0f;
    me->pos[2] = -500.0f;
    st253Position(kMe);
    EXPECT_EQ(me->wantDir, uint16_t(mtAngleTo(-14000.0f, -500.0f, -14000.0f, -8729.0f)));
    EXPECT_EQ(me->actionStep, 20);
    me->pos[2] = 1100.0f;  // beside the goal: straight back onto the pitch
    st253Position(kMe);
    EXPECT_EQ(me->wantDir, uint16_t(mtAngleTo(-14000.0f, 1100.0f, 0.0f, 1100.0f)));
}

TEST_F(Positioning, InOpenPlayHeWalksFullyOntoThePitchBeforeRunningAgain) {
    mtSetSeqState(1, 1);
    me->actionStep = 30;
    me->pos[0] = -3000.0f;
    me->pos[2] = 8800.0f;
    st253Position(kMe);
    EXPECT_EQ(me->actionState, ACT_POSITION_STATE);
    EXPECT_EQ(me->actionStep, 30);
    me->pos[2] = 8729.0f;
    st253Position(kMe);
    EXPECT_EQ(me->actionState, 7);
    EXPECT_EQ(me->actionStep, 11);
    // Anywhere else in open play the state hands him over at once.
    me->actionState = ACT_POSITION_STATE;
    me->actionStep = 5;
    st253Position(kMe);
    EXPECT_EQ(me->actionState, 7);
    EXPECT_EQ(me->actionStep, 0);
}

TEST_F(Positioning, TheTakerSettlesInHisIdleLoopOthersRunAgain) {
    me->actionStep = 22;
    SetPieceKicker = kMe;
    st253Position(kMe);
    EXPECT_EQ(me->actionStep, 25);
    EXPECT_EQ(int(me->motion->motionId), 447);
    me->actionStep = 22;
    SetPieceKicker = 7;
    st253Position(kMe);
    EXPECT_EQ(me->actionState, 7);
    EXPECT_EQ(me->actionStep, 0);
}

TEST_F(Positioning, GaitBySituationAndDistance) {
    struct Case {
        uint8_t situation;
        bool kicker;
        float targetZ;
        uint8_t want;
    };
    const Case cases[] = {{3, false, 2559, 4}, {3, false, 2560, 6}, {3, true, 10, 6}, {2, false, 5000, 4},
                          {2, true, 10, 6},    {6, true, 5000, 4},  {28, false, 2560, 6}};
    for (const Case& c : cases) {
        mtSetSeqState(1, c.situation);
        SetPieceKicker = c.kicker ? kMe : 7;
        me->actionStep = 25;
        me->targetZ = c.targetZ;
        st253Position(kMe);
        EXPECT_EQ(me->walkMode, c.want) << int(c.situation) << " " << c.targetZ;
    }
}

}  // namespace
