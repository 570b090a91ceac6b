// The receive decision of a computer player (the keeper back to his ready
// state, a field player's step-turn, stop or run to the meet point), the late
// receive once past the end frame the motion keeps, and whether his stance
// lets him turn with the ball.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/gotoball.h"
#include "match/teamai/personstate.h"
#include "runtime/motionfile.h"
#include "support/oneperson.h"

namespace {

struct GoToBall : OnePersonTest {
    MotionHeader header{};
    void SetUp() override {
        OnePersonTest::SetUp();
        attachPerson();
        p->formationPos = 6;  // a field player
        sysMotionBankPtr->headers[300] = &header;
        motion.motionId = MotionId(300);
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        taiReceiveDecisionCalls = 0;
    }
};

TEST_F(GoToBall, LateReceiveOnlyPastTheMotionsEndFrame) {
    struct Case {
        const char* what;
        uint8_t endHalf;  // header byte 3: the end frame / 2
        float frame;
        uint8_t situation;
        int asked;
    };
    const Case cases[] = {
        {"no end frame", 0, 50.0f, 1, 0},
        {"at the end frame", 12, 24.0f, 1, 0},
        {"past it", 12, 24.5f, 1, 1},
        {"past it outside open play", 12, 30.0f, 3, 0},
    };
    for (const Case& c : cases) {
        taiReceiveDecisionCalls = 0;
        header.spare3 = c.endHalf;
        motion.frame = c.frame;
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        p->actionState = ACT_0_STAND;
        EXPECT_EQ(taiTryReceiveBallLate(5), c.asked) << c.what;  // asked, the receive sets off
        EXPECT_EQ(taiReceiveDecisionCalls, c.asked) << c.what;
        EXPECT_EQ(p->actionState, c.asked ? 27 : 0) << c.what;
    }
}

TEST_F(GoToBall, TurnWithBallByMotionOrStance) {
    struct Case {
        int motion;
        uint16_t facing, run;
        int yes;
    };
    const Case cases[] = {
        {46, 0, 0, 1},          {193, 0, 0, 1},          {300, 0, 0, 0},
        {300, 32 * 256, 0, 1},  {300, 31 * 256, 0, 0},   {300, 96 * 256, 0, 1},
        {300, 97 * 256, 0, 0},  {300, 0, 0xC000, 1},
    };
    for (const Case& c : cases) {
        motion.motionId = MotionId(c.motion);
        p->facing = c.facing;
        p->moveDir = c.run;
        EXPECT_EQ(taiCanTurnWithBall(5), c.yes) << c.motion << " " << c.facing << " " << c.run;
    }
}

}  // namespace

namespace {

// A field player (person 5, side 0) in open play with the ball rolling
// towards him from 2000 away; the meet point lies 1500 ahead of him.
struct ReceiveBall : GoToBall {
    void SetUp() override {
        GoToBall::SetUp();
        header.spare3 = 0;
        allMotionFrames(40);
        p->formationPos = 6;
        p->actionState = ACT_0_STAND;
        p->pos[0] = p->pos[2] = 0.0f;
        p->facing = p->moveDir = 0;
        p->runSpeed = 0;
        ballPlace(2000.0f, 0.0f);
        mtBall->dir = 32768;
        mtBall->speed = 2000;
        ballPredictPath(224);
        mtBall->meetX = 1500.0f;
        mtBall->meetZ = 0.0f;
        BallTouchTimer = 200.0f;
    }
};

TEST_F(ReceiveBall, OutsideOpenPlayOrInTheBlockedMotionNothingStarts) {
    struct Case {
        const char* what;
        uint8_t situation;
        int motion;
    };
    const Case cases[] = {{"a restart", 3, 300}, {"motion 774", 1, 774}};
    for (const Case& c : cases) {
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        motion.motionId = MotionId(c.motion);
        p->actionState = ACT_0_STAND;
        EXPECT_EQ(taiTryReceiveBall(5), 0) << c.what;
        EXPECT_EQ(p->actionState, ACT_0_STAND) << c.what;
    }
}

TEST_F(ReceiveBall, FieldPlayerStopsRunsOnOrClosesDownAHolder) {
    struct Case {
        const char* what;
        int motion;
        uint8_t before;    // the state he was in
        uint8_t holder;    // BallHolder, 0 none
        uint8_t toucher;   // newest last toucher
        uint8_t state;     // the state he goes to
        uint32_t receive;  // the step state 27 continues with
    };
    const Case cases[] = {
        {"a loose ball: the receive run", 300, 0, 0, 0, 27, 255},
        {"after a tackle: the loose-ball chase", 300, 12, 0, 0, 27, 98},
        {"the other side holds it: close down", 300, 0, 15, 15, 15, 255},
        {"his own side holds it: the receive run", 300, 0, 7, 7, 27, 255},
        {"motion 734 runs by the guarded step", 734, 0, 0, 0, 27, 255},
        {"the stop motion goes straight to state 1", 368, 0, 0, 0, 1, 255},
    };
    for (const Case& c : cases) {
        motion.motionId = MotionId(c.motion);
        p->actionState = c.before;
        p->receiveStep = 255;
        BallHolder = c.holder;
        LastToucherHistory[0] = c.toucher;
        mtPersons[c.holder].distTo[5] = 1u << 30;
        p->distTo[c.holder] = 1u << 30;  // too far for the step-turn
        EXPECT_EQ(taiTryReceiveBall(5), 1) << c.what;
        EXPECT_EQ(p->actionState, c.state) << c.what;
        EXPECT_EQ(p->actionStep, 0) << c.what;
        if (c.state == 27) {
            EXPECT_EQ(p->receiveStep, c.receive) << c.what;
        }
    }
}

// The run to the meet point leaves that point as his target point, whatever
// an earlier run left there: the receive run takes its meet from it while
// his chase point stands, so a stale target sent him away from the ball.
// The guarded step of 734 and the stop of 368 leave the target alone.
TEST_F(ReceiveBall, RunToTheMeetPointTargetsIt) {
    struct Case {
        const char* what;
        int motion;
        bool targets;  // the target point becomes the meet point
    };
    const Case cases[] = {
        {"the run to the meet point", 300, true},
        {"the guarded step of 734", 734, false},
        {"the stop motion", 368, false},
    };
    for (const Case& c : cases) {
        motion.motionId = MotionId(c.motion);
        p->actionState = ACT_0_STAND;
        BallHolder = 0;
        p->targetX = -3000.0f;  // an old formation run's point
        p->targetZ = 4000.0f;
        ASSERT_EQ(taiTryReceiveBall(5), 1) << c.what;
        if (c.targets) {
            EXPECT_EQ(p->targetX, mtBall->meetX) << c.what;
            EXPECT_EQ(p->targetZ, mtBall->meetZ) << c.what;
            EXPECT_GT(mtBall->meetX, 0.0f) << c.what << ": a meet point ahead of him, towards the ball";
        } else {
            EXPECT_EQ(p->targetX, -3000.0f) << c.what;
            EXPECT_EQ(p->targetZ, 4000.0f) << c.what;
        }
    }
}

// Just after his own touch a running person holds off the ball for s(16)
// steps, and when near his top pace he goes only for a ball nearly ahead.
TEST_F(ReceiveBall, HisOwnRecentTouchHoldsHimOff) {
    struct Case {
        const char* what;
        int32_t speed;
        uint16_t kind;       // the ball's touch kind
        int toucher;         // which of the newest two last touchers he is, -1 neither
        float sinceTouch;    // BallTouchTimer in units of s(16)
        uint32_t offBall;    // facing off the ball, in 1/256 turns
        int starts;
    };
    const float s16 = float(FrameStepTable[16]);
    const Case cases[] = {
        {"too soon after his touch", 2000, 1, 0, s16, 0, 0},
        {"one step later", 2000, 1, 0, s16 + 1.0f, 0, 1},
        {"the second newest toucher too", 2000, 1, 1, s16, 0, 0},
        {"someone else touched it", 2000, 1, -1, s16, 0, 1},
        {"walking pace ignores it", 1024, 1, 0, s16, 0, 1},
        {"no touch kind", 2000, 0, 0, s16, 0, 1},
        {"fast and the ball off to the side", 5888, 1, 0, s16 + 1.0f, 41, 0},
        {"fast and the ball just within", 5888, 1, 0, s16 + 1.0f, 40, 1},
        {"not quite fast", 5887, 1, 0, s16 + 1.0f, 41, 1},
    };
    for (const Case& c : cases) {
        motion.motionId = MotionId(300);
        p->actionState = ACT_0_STAND;
        p->runSpeed = c.speed;
        p->tiredness = 0;
        mtBall->touchKind = c.kind;
        LastToucherHistory[0] = c.toucher == 0 ? 5 : 7;
        LastToucherHistory[1] = c.toucher == 1 ? 5 : 8;
        BallTouchTimer = c.sinceTouch;
        p->facing = 0;
        p->angleToBall = uint16_t(c.offBall * 256);
        EXPECT_EQ(taiTryReceiveBall(5), c.starts) << c.what;
        EXPECT_EQ(p->actionState, c.starts ? 27 : 0) << c.what;
    }
}

// A close holder and a ball across his facing: he step-turns onto its line
// (motion 763 from frame 12, state 12 step 201), the turn paid out over the
// motion's frames less two.
TEST_F(ReceiveBall, StepTurnOnACloseHolder) {
    struct Case {
        const char* what;
        uint16_t ballDir;
        uint32_t holderDist2;
        int turns;
    };
    const Case cases[] = {
        {"a third of a quarter across", 60 * 256, 100000, 1},
        {"just enough across", 33 * 256 + 910, 100000, 1},
        {"too little across", 32 * 256 + 910, 100000, 0},
        {"too far across", 81 * 256 + 910, 100000, 0},
        {"the holder too far", 60 * 256, 123904, 0},
        {"the other way round", uint16_t(65536 - 60 * 256), 100000, 1},
    };
    for (const Case& c : cases) {
        motion.motionId = MotionId(750);
        p->actionState = ACT_0_STAND;
        p->facing = 0;
        BallHolder = 15;
        LastToucherHistory[0] = 15;
        p->distTo[15] = c.holderDist2;
        mtBall->dir = c.ballDir;
        sysMotionBankPtr->frameCount[763] = 34;
        EXPECT_EQ(taiTryReceiveBall(5), 1) << c.what;
        if (!c.turns) {
            EXPECT_EQ(p->actionState, ACT_15_CHASE_BALL) << c.what << ": closes down instead";
            continue;
        }
        const bool mirrored = c.ballDir <= 32768;
        const uint16_t t = uint16_t(c.ballDir + (mirrored ? -910 : 910));
        EXPECT_EQ(p->actionState, ACT_12_TACKLE) << c.what;
        EXPECT_EQ(p->actionStep, 201) << c.what;
        EXPECT_EQ(motion.motionId, 763) << c.what;
        EXPECT_EQ(p->kickDir, t) << c.what;
        EXPECT_EQ(p->turnGoal, t) << c.what;
        EXPECT_EQ(p->faceGoal, 15) << c.what;
        EXPECT_EQ(motion.mirror, mirrored ? 1 : 0) << c.what;
        const int32_t rate = int16_t(t) / 32;
        EXPECT_EQ(int16_t(p->turnRate), rate) << c.what;
        EXPECT_EQ(p->facing, uint16_t((mirrored ? 12 : -12) * rate)) << c.what;
    }
}

// A person in a keeper's state or on the keeper's slot goes back to the
// ready state, running for a far point and stepping to a near one.
TEST_F(ReceiveBall, KeeperGoesBackToReadyOnTheWayToHisPoint) {
    struct Case {
        const char* what;
        uint8_t slot, state;
        int motion;
        float meetX;
        uint8_t hold;   // chaseHold
        int starts;
        uint16_t kind;  // the ready state's movement kind
    };
    const Case cases[] = {
        {"the keeper's slot, far point", 0, 0, 300, 4096.5f, 0, 1, 2},
        {"the keeper's slot, near point", 0, 0, 300, 4095.5f, 0, 1, 4},
        {"a keeper's state, far point", 6, 140, 300, 5000.0f, 0, 1, 2},
        {"out of the dive motion: a short move", 0, 140, 678, 5000.0f, 0, 1, 4},
        {"held off the chase", 0, 0, 300, 5000.0f, 3, 0, 255},
    };
    for (const Case& c : cases) {
        motion.motionId = MotionId(c.motion);
        p->formationPos = c.slot;
        p->actionState = c.state;
        p->chaseHold = c.hold;
        p->heldWord = 0x10000;  // already coming: his meet point stands
        p->gkMoveKind = 255;
        p->gkReadyMode = 3;
        p->pos[0] = 100.7f;
        p->pos[2] = -50.2f;
        mtBall->meetX = 100.7f + c.meetX;
        mtBall->meetZ = -50.2f;
        EXPECT_EQ(taiTryReceiveBall(5), c.starts) << c.what;
        if (!c.starts) {
            EXPECT_EQ(p->actionState, c.state) << c.what;
            continue;
        }
        EXPECT_EQ(p->actionState, GK_130_READY) << c.what;
        EXPECT_EQ(p->actionStep, 0) << c.what;
        EXPECT_EQ(p->gkMoveKind, c.kind) << c.what;
        EXPECT_EQ(p->gkReadyMode, 0) << c.what;
        EXPECT_EQ(p->stateWordA, 100) << c.what;
        EXPECT_EQ(p->stateWordB, -50) << c.what;
    }
}

}  // namespace
