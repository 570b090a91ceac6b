// The positioning state (253): stopping at an obstacle, keeping out of the
// goal mouth, watching the taker, and walking back onto the pitch.
#include <gtest/gtest.h>

#include "match/core/actionstates.h"
#include "match/core/later.h"

#include "match/actions/common/positionstate.h"
#include "match/actions/handlers.h"
#include "match/ai/positioning.h"
#include "match/core/angles.h"
#include "match/core/behaviours.h"
#include "match/core/lookpass.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/situation.h"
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
        mtSetSeqState(SEQ_1_SITUATION, SIT_3_THROW_IN);  // a restart: the state keeps the person
        me->actionState = ACT_253_STOPPAGE_STAND;
        me->pos[0] = -3000.0f;
        me->pos[2] = 0.0f;
        me->receiveFlag = 1;
        me->formationPos = 12;  // a midfielder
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

TEST_F(Positioning, IsTheHandlerOfState253) { EXPECT_EQ(actStateHandler(ACT_253_STOPPAGE_STAND), &st253Position); }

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
        {3, 5, 5000, 253, 5},  // throw-ins, corners and goal kicks are not watched
        {4, 1, 2000, 253, 1},
        {9, 5, 0, 253, 5},
        {2, 5, 4863, 253, 19},
        {2, 5, 4864, 71, 0},    // a fast runner elsewhere goes down the collision state
        {2, 18, 5000, 253, 18},  // the side-step is not watched for obstacles
    };
    for (const Case& c : cases) {
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        me->pos[2] = 8600.0f;  // 129 short of the touch line, running at it
        me->moveDir = 16384 + 32768;
        me->actionState = ACT_253_STOPPAGE_STAND;
        me->actionStep = c.step;
        me->facing = me->wantDir = 16384 + 32768;  // toward +z: the target lies ahead
        me->actByteB = 0;
        me->runSpeed = c.speed;
        aiStoppageStopAtObstacle(kMe);
        EXPECT_EQ(me->actionState, c.wantState) << int(c.situation) << " " << c.step << " " << c.speed;
        if (c.wantState == 253) {
            EXPECT_EQ(me->actionStep, c.wantStep);
        }
        if (c.wantState == 253 && c.wantStep == c.step) {
            EXPECT_EQ(me->runSpeed, c.speed) << int(c.situation) << ": not stopped";
        }
        if (c.wantStep == 19) {
            EXPECT_EQ(me->runSpeed, 0);
            EXPECT_EQ(me->actByteB, 8);
            EXPECT_EQ(int(me->motion->motionId), 447);
        }
    }
}

// Standing still, a person's way ahead is where he faces, not where his last
// run took him: one whose run took him up to the boards, turned back toward
// his place, would stop at the first step of every walk back (at a free kick:
// throw-ins, corners and goal kicks do not watch for obstacles).
TEST_F(Positioning, AStandingPersonIsBlockedOnlyWhereHeFaces) {
    PitchLineStadium stands;
    mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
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
        me->actionState = ACT_253_STOPPAGE_STAND;
        me->actionStep = 5;
        me->actByteB = 0;
        me->runSpeed = c.speed;
        aiStoppageStopAtObstacle(kMe);
        EXPECT_EQ(me->actionState, ACT_253_STOPPAGE_STAND) << c.what;
        EXPECT_EQ(me->actionStep, c.wantStep) << c.what;
        EXPECT_EQ(me->moveDir, kToLine) << c.what << ": the direction of his run is kept";
    }
}

TEST_F(Positioning, TheWalkStepHandsABlockedPersonToTheWait) {
    // Walking to his place, facing it: the wait looks the place up again, so
    // the walk must already be toward the real one. His place (set as at a
    // throw-in) is by a mate standing on the touch line, the stands right
    // behind it: 220 short of it, 256 ahead is past the line. At the throw-in
    // itself nobody is stopped; at a free kick he is.
    PitchLineStadium stands;
    const float s = me->side ? -1.0f : 1.0f;
    me->behaviour = BEH_39_MARK;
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
    aiStoppageStopAtObstacle(kMe);
    EXPECT_EQ(me->actionStep, 5) << "a throw-in does not watch for obstacles";
    mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
    st253Position(kMe);
    EXPECT_EQ(me->actionStep, 19);
    EXPECT_EQ(me->actByteB, 8);
    // Waiting out its countdown, then on toward the spot.
    stands.bounds.valid = 0;
    for (int i = 0; i < 7; i++) st253Position(kMe);
    EXPECT_EQ(me->actionStep, 19);
    st253Position(kMe);
    // The free kick's own place, looked up again: walked to, or side-stepped
    // to when he does not face it.
    const uint16_t toPlace = uint16_t(mtAngleTo(me->pos[0], me->pos[2], me->targetX, me->targetZ));
    EXPECT_TRUE(me->actionStep == 5 || me->actionStep == 18) << me->actionStep;
    EXPECT_LE(mtAngleDiffAbs(me->wantDir, toPlace), 256u);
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
    mtSetSeqState(SEQ_1_SITUATION, SIT_6_FOUL_WHISTLE);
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
    mtSetSeqState(SEQ_1_SITUATION, SIT_3_THROW_IN);  // only at the restart of situation 6
    me->distTo[7] = 100;
    aiStoppageGiveWay(kMe);
    EXPECT_EQ(mtPersonGetAttention(kMe), 0);
}

// The slot byte tells the keeper (slot 0) from the outfield: he alone goes
// back in front of his own goal. A pass's receive mark says nothing here: an
// outfield player without one walked the length of the pitch to his goal
// line and held up every goal kick and throw-in until he got there.
TEST_F(Positioning, TheKeeperSlotHeadsInFrontOfItsOwnGoal) {
    struct Case {
        int person;
        uint8_t slot, receiveMark;
        bool toGoal;
        float goalX;  // in front of the person's own goal line
    };
    const Case kCases[] = {
        {kMe, 0, 0, true, -13209.0f},  // the keeper of the -x end
        {kMe, 0, 1, true, -13209.0f},  // a receive mark does not keep him out
        {16, 0, 0, true, 13209.0f},    // the other side's own goal lies at +x
        {kMe, 12, 0, false, -13209.0f},  // an outfield player takes his restart spot
        {kMe, 1, 0, false, -13209.0f},   // slot 1 is a defender's
        {16, 30, 0, false, 13209.0f},
    };
    for (const Case& c : kCases) {
        PersonRecord& o = mtPersons[c.person];
        o.motion = &motion[c.person];
        o.actionState = ACT_253_STOPPAGE_STAND;
        o.actionStep = 0;
        o.formationPos = c.slot;
        o.receiveFlag = c.receiveMark;
        o.targetX = -3000.0f;
        o.targetZ = 3000.0f;
        st253Position(c.person);
        const bool atGoal = o.targetX == c.goalX && o.targetZ == 0.0f;
        EXPECT_EQ(atGoal, c.toGoal) << "person " << c.person << " slot " << int(c.slot) << " target " << o.targetX
                                    << "," << o.targetZ;
        EXPECT_EQ(o.touchMode, 3);
    }
    // The taker keeps his spot, a keeper taking a goal kick too.
    SetPieceKicker = kMe;
    RestartPoint[0] = 100.0f;
    me->formationPos = 0;
    me->actionStep = 0;
    me->targetX = 100.0f;
    me->targetZ = 3000.0f;
    st253Position(kMe);
    EXPECT_EQ(me->targetX, 100.0f);
}

// A running outfield player keeps running to his spot three times in four
// (the draw); the keeper slot never takes that way and stops first.
TEST_F(Positioning, ARunningOutfieldPlayerRunsOnThreeTimesInFour) {
    for (uint8_t slot : {uint8_t(12), uint8_t(0)}) {
        int ranOn = 0, stopped = 0;
        mtSetRandomSeed(12345);
        for (int run = 0; run < 40; run++) {
            sysMotionStart(me->motion, 447, 0);
            me->actionState = ACT_253_STOPPAGE_STAND;
            me->actionStep = 0;
            me->formationPos = slot;
            me->receiveFlag = 0;
            me->runSpeed = 3000;  // below the run-on speed of item 7 when fresh
            me->tiredness = 0;
            me->facing = me->moveDir = 0;
            st253Position(kMe);
            if (me->actionStep == 1) ranOn++;
            if (me->actionStep == 4) stopped++;
        }
        if (slot) {
            EXPECT_GT(ranOn, 20) << "slot " << int(slot);
            EXPECT_GT(stopped, 0) << "slot " << int(slot);
        } else {
            EXPECT_EQ(ranOn, 0);
            EXPECT_EQ(stopped, 40);
        }
    }
}

// When a played-out motion ends near the spot, the keeper side-steps onto
// it watching the play; an outfield player facing it walks on.
TEST_F(Positioning, AfterAPlayedOutMotionTheKeeperSideStepsNearTheSpot) {
    struct Case {
        uint8_t slot;
        uint16_t step;
        uint8_t byteB;
    };
    const Case kCases[] = {{0, 18, 255}, {12, 5, 7}, {1, 5, 7}};
    for (const Case& c : kCases) {
        sysMotionStart(me->motion, 447, 0);
        me->motion->playCount = MOTION_ENDED;
        me->actionStep = 10;
        me->actByteB = 7;
        me->formationPos = c.slot;
        me->receiveFlag = 0;
        me->targetZ = 1000.0f;  // 1000 from the spot: within 1536
        me->facing = me->moveDir = mtAngleTo(me->pos[0], me->pos[2], me->targetX, me->targetZ);
        st253Position(kMe);
        EXPECT_EQ(me->actionStep, c.step) << "slot " << int(c.slot);
        EXPECT_EQ(me->actByteB, c.byteB) << "slot " << int(c.slot);
    }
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
    mtSetSeqState(SEQ_1_SITUATION, SIT_6_FOUL_WHISTLE);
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
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    me->actionStep = 30;
    me->pos[0] = -3000.0f;
    me->pos[2] = 8800.0f;
    st253Position(kMe);
    EXPECT_EQ(me->actionState, ACT_253_STOPPAGE_STAND);
    EXPECT_EQ(me->actionStep, 30);
    me->pos[2] = 8729.0f;
    st253Position(kMe);
    EXPECT_EQ(me->actionState, ACT_7_MOVE_TO_POSITION);
    EXPECT_EQ(me->actionStep, 11);
    // Anywhere else in open play the state hands him over at once.
    me->actionState = ACT_253_STOPPAGE_STAND;
    me->actionStep = 5;
    st253Position(kMe);
    EXPECT_EQ(me->actionState, ACT_7_MOVE_TO_POSITION);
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
    EXPECT_EQ(me->actionState, ACT_7_MOVE_TO_POSITION);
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
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        SetPieceKicker = c.kicker ? kMe : 7;
        me->actionStep = 25;
        me->targetZ = c.targetZ;
        st253Position(kMe);
        EXPECT_EQ(me->walkMode, c.want) << int(c.situation) << " " << c.targetZ;
    }
}

}  // namespace
