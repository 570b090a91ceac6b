// The moving state in a headless match: a person sent into it slows, stops
// or jogs on and hands back to the other states; it never keeps him.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cmath>

#include "match/actions/handlers.h"
#include "match/core/ballowner.h"
#include "match/core/ball.h"
#include "match/core/goal.h"
#include "match/core/person.h"
#include "match/core/situation.h"
#include "match/teamai/teamai.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/teamai/runningtouch.h"
#include "match/teamai/movingstate.h"
#include "runtime/motion.h"
#include "support/match.h"

namespace {

struct MovingState : ::testing::Test {
    MatchRun run;
    void SetUp() override {
        c9MatchStart(0, 1);
        for (int f = 0; f < 2000 && !(mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY); f++) c9MatchFrame(run);
        ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), 1) << "open play";
    }
    // Person 5 moving in state 24 from its entry step, far from the ball.
    static PersonRecord& sendIntoMoving(int32_t speed, uint16_t facing, uint16_t moveDir, int motion) {
        PersonRecord& p = mtPersons[5];
        p.pos[0] = -4000.0f;
        p.pos[2] = 3000.0f;
        p.runSpeed = speed;
        p.facing = facing;
        p.moveDir = moveDir;
        if (motion >= 0) sysMotionStart(p.motion, motion, 0);
        p.actionState = ACT_24_MOVING;
        p.actionStep = TAI_S24_ENTRY;
        return p;
    }
};

TEST(MovingStateTable, TheHandlerTableServesTheTeamAiStates) {
    EXPECT_EQ(actStateHandler(ACT_24_MOVING), &taiState24);
    EXPECT_EQ(actStateHandler(ACT_18_RUNNING_TOUCH), &taiState18);
    EXPECT_EQ(actStateHandler(ACT_69_SUPPORT_RUN), &taiState69);
}

// The stall this state once caused: whatever way a person comes in, he is
// out of state 24 within a few seconds and never comes back on his own.
TEST_F(MovingState, EveryEntryHandsBackWithinSeconds) {
    struct Case {
        const char* name;
        int32_t speed;
        uint16_t facing, moveDir;
        int motion;
    };
    const Case cases[] = {
        {"standing in the idle motion", 0, 0, 0, 0},
        {"slow, facing its way", 2000, 0, 0, 0},
        {"fast, facing its way: the slow-down", 7000, 0, 0, 1},
        {"jogging on, facing its way", 5000, 0, 0, 1},
        {"fast, facing away from its way", 7000, 0, 32768, 1},
        {"jogging, slightly off its way", 4000, 0, 2048, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = sendIntoMoving(c.speed, c.facing, c.moveDir, c.motion);
        p.aiPauseTimer = 255;  // his behaviour must not send him back while we watch
        int frames = 0;
        while (p.actionState == ACT_24_MOVING && frames < 600) {
            c9MatchFrame(run);
            frames++;
            p.aiPauseTimer = 255;
        }
        EXPECT_NE(p.actionState, ACT_24_MOVING) << c.name;
        EXPECT_LT(frames, 600) << c.name;
    }
}

// The entry step's choice by speed and facing, seen on the first frame.
TEST_F(MovingState, EntryChoosesStopSlowDownOrStandByPace) {
    struct Case {
        const char* name;
        int32_t speed;
        uint16_t moveDir;
        uint16_t wantStep;
        int wantMotion;
    };
    const Case cases[] = {
        {"fast and straight: slow-down motion", 7000, 0, TAI_S24_JOG, 709},
        {"at the jog cap: not yet the slow-down", 576 * 12, 0, TAI_S24_STOP_TURN, 0},
        {"just above the jog cap: slow-down", 576 * 12 + 1, 0, TAI_S24_JOG, 709},
        {"idle and slow: stop and turn", 1000, 0, TAI_S24_STOP_TURN, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = mtPersons[5];
        p.tiredness = 0;
        sendIntoMoving(c.speed, 0, c.moveDir, 0);
        p.aiPauseTimer = 255;
        taiState24(5);
        EXPECT_EQ(p.actionStep, c.wantStep) << c.name;
        EXPECT_EQ(int(p.motion->motionId), c.wantMotion) << c.name;
    }
}

// A person in state 24 that is the ball controller loses that mark the same frame.
TEST_F(MovingState, TheBallControllerLosesTheMarkAtOnce) {
    sendIntoMoving(0, 0, 0, 0);
    BallHolder = 5;
    BallOwner = 0;
    taiState24(5);
    EXPECT_EQ(BallHolder, 0);
}

// Near a loose ball the entry step gives the person to the stand state.
TEST_F(MovingState, NearALooseBallTheEntryStandsHimUp) {
    PersonRecord& p = sendIntoMoving(6000, 0, 0, 1);
    BallTouchTimer = 100.0f;
    ReceptionGuard = 0;
    p.ballDist = 383;
    taiState24(5);
    EXPECT_EQ(p.actionState, ACT_7_MOVE_TO_POSITION);
    p.actionState = ACT_24_MOVING;
    p.actionStep = 0;
    p.ballDist = 384;
    taiState24(5);
    EXPECT_NE(p.actionState, ACT_7_MOVE_TO_POSITION);
}

// The same seed gives the same frames: two matches with a person sent into
// state 24 at the same moment end the same.
TEST_F(MovingState, TheMatchReplaysWithAPersonSentIntoTheState) {
    auto play = [&]() {
        SetUp();
        mtSetRandomSeed(1234);
        sendIntoMoving(5000, 0, 0, 1);
        for (int f = 0; f < 300; f++) c9MatchFrame(run);
        uint32_t h = mtGetRandomSeed();
        for (int i = 1; i <= 22; i++) h = h * 31u + uint32_t(mtPersons[i].actionState) * 7u + uint32_t(mtPersons[i].pos[0]);
        return h;
    };
    const uint32_t a = play();
    const uint32_t b = play();
    EXPECT_EQ(a, b);
}

// The running touch: a low ball close in front is pushed on, a high one never.
TEST_F(MovingState, RunningTouchPushesOnlyALowBall) {
    struct Case {
        const char* name;
        float ballY;
        bool kicked;
    };
    const Case cases[] = {{"a ball on the ground", 0.0f, true}, {"a ball higher than 56", -57.0f, false}};
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = mtPersons[5];
        p.facing = p.moveDir = 0;
        p.runSpeed = 5000;
        p.actionState = ACT_18_RUNNING_TOUCH;
        p.actionStep = TAI_S18_ENTRY;
        sysMotionStart(p.motion, 1, 0);
        BallHolder = 5;
        BallOwner = 0;
        p.ballDist = 100;
        mtBall->predY[0] = c.ballY;
        mtBall->pos[1] = c.ballY;
        mtBall->speed = 0;
        taiState18(5);
        EXPECT_EQ(mtBall->speed > 0, c.kicked) << c.name;
        EXPECT_GE(p.runSpeed, 4352 - 12 * int32_t(p.tiredness)) << c.name;
        EXPECT_TRUE(p.actionStep == TAI_S18_TOUCH || p.actionStep == TAI_S18_TURN_AWAY) << c.name;
    }
}

// After the touch motion the balance chance decides: a failed one knocks him
// down, a sure one (balance 80 and the bonus of 20) never does.
TEST_F(MovingState, RunningTouchEndsDownWhenTheBalanceFails) {
    PersonRecord& p = mtPersons[5];
    for (uint8_t balance : {0, 80}) {
        p.moveAbilityB = balance;
        int down = 0;
        for (uint32_t seed = 1; seed <= 40; seed++) {
            mtSetRandomSeed(seed);
            p.actionState = ACT_18_RUNNING_TOUCH;
            p.actionStep = TAI_S18_TOUCH;
            p.resumeState = MT_RESUME_NONE;
            sysMotionStart(p.motion, 266, 0);
            p.motion->playCount = MOTION_ENDED;
            taiState18(5);
            if (p.actionState == ACT_16_KNOCKED_DOWN) down++;
        }
        if (balance == 0) EXPECT_GT(down, 10) << "a weak balance falls often";
        else EXPECT_EQ(down, 0) << "a sure balance never falls";
    }
}

// The support run gives up at once when the team-mate leaves the active pair,
// and its point never lies off the pitch.
TEST_F(MovingState, SupportRunEndsWithoutItsActiveMateAndStaysOnThePitch) {
    PersonRecord& p = mtPersons[5];
    p.actionState = ACT_69_SUPPORT_RUN;
    p.actionStep = 0;
    p.targetPerson = 9;
    p.kickMode = 2;
    p.auxDir = 16384;  // toward -z, beyond the touch line from M
    PersonRecord& m = mtPersons[9];
    m.pos[0] = 0.0f;
    m.pos[2] = -8000.0f;
    BallHolder = 0;
    taiSideActivePair[p.side & 1][0] = 9;
    taiState69(5);
    EXPECT_LE(std::fabs(p.targetZ), 8729.0f);
    EXPECT_LE(std::fabs(p.targetX), 13465.0f);
    taiSideActivePair[p.side & 1][0] = 7;
    taiSideActivePair[p.side & 1][1] = 8;
    taiState69(5);
    EXPECT_EQ(p.actionState, ACT_7_MOVE_TO_POSITION);
}

}  // namespace

// Stopped by the net: while the net-stop motion plays the body pushes the
// net and the state stays put; once any net motion ends he leaves for state
// 253 at step 20. Neither net step runs the common tail (the holder mark stays).
TEST_F(MovingState, TheNetStepsPushTheNetAndLeaveWithoutTheTail) {
    struct Case {
        const char* name;
        uint16_t step;
        int motion;
        bool ended;
        uint8_t state;     // afterwards
        uint8_t netTouched;
    };
    const Case cases[] = {
        {"net-stop motion running: pushed, stays", TAI_S24_NET, 362, false, 24, 1},
        {"net-stop motion ended: out to 253", TAI_S24_NET, 362, true, 253, 1},
        {"another motion running: no push, stays", TAI_S24_NET, 0, false, 24, 0},
        {"another motion ended: no push, out", TAI_S24_NET, 0, true, 253, 0},
        {"on foot in the net: pushed where he stands", TAI_S24_NET_STOP, 0, false, 24, 1},
        {"on foot, motion ended: out", TAI_S24_NET_STOP, 0, true, 253, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = sendIntoMoving(0, 0, 0, c.motion);
        p.pos[0] = 13600.0f;  // behind the goal line, inside the goal
        p.pos[2] = 0.0f;
        p.actionStep = c.step;
        if (c.ended) p.motion->playCount = MOTION_ENDED;
        else p.motion->startFlag = 1;
        mtGoal.inNet = 0;
        mtGoal.netFlags = 0;
        BallHolder = 5;
        BallOwner = 0;
        taiState24(5);
        EXPECT_EQ(p.actionState, c.state) << c.name;
        if (c.state == 253) {
            EXPECT_EQ(p.actionStep, TAI_S24_NET) << c.name;
        }
        EXPECT_EQ(mtGoal.inNet, c.netTouched) << c.name;
        EXPECT_EQ(BallHolder, 5) << c.name << ": no common tail";
    }
}

// The wait at the end of the moving state: once he stands and his timer is
// out, the play situation says where he goes (a keeper in open play back to
// his ready state); while he still moves or his timer runs, he waits on.
TEST_F(MovingState, TheWaitHandsBackByTheSituation) {
    struct Case {
        const char* name;
        int person;
        uint8_t situation;
        int32_t speed;
        uint8_t timer;
        uint8_t state;  // the state he is in after one step (255: a keeper's)
    };
    const Case cases[] = {
        {"open play: he stands", 5, SIT_1_OPEN_PLAY, 0, 0, ACT_0_STAND},
        {"a throw-in: to his position", 5, SIT_3_THROW_IN, 0, 0, ACT_7_MOVE_TO_POSITION},
        {"the scripted stoppage", 5, SIT_7_SCRIPTED_STOPPAGE, 0, 0, ACT_51_CELEBRATION},
        {"the scripted restart", 5, SIT_10_SCRIPTED_RESTART, 0, 0, ACT_46_PERIOD_END_REACTION},
        {"any other situation: he stands", 5, SIT_2_FREE_KICK, 0, 0, ACT_0_STAND},
        {"still moving: he waits", 5, SIT_3_THROW_IN, 3000, 0, ACT_24_MOVING},
        {"his timer runs: he waits", 5, SIT_3_THROW_IN, 0, 5, ACT_24_MOVING},
        {"keeper 1 in open play", 1, SIT_1_OPEN_PLAY, 0, 0, 255},
        {"keeper 12 in open play", 12, SIT_1_OPEN_PLAY, 0, 0, 255},
        {"person 13 is no keeper", 13, SIT_1_OPEN_PLAY, 0, 0, ACT_0_STAND},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = mtPersons[c.person];
        p.pos[0] = -4000.0f;
        p.pos[2] = 3000.0f;
        p.runSpeed = c.speed;
        p.stateTimer = c.timer;
        p.actionState = ACT_24_MOVING;
        p.actionStep = TAI_S24_WAIT;
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        taiState24(c.person);
        if (c.state == 255) {
            EXPECT_GE(int(p.actionState), int(GK_128_FAMILY_BASE)) << c.name;
        } else {
            EXPECT_EQ(int(p.actionState), int(c.state)) << c.name;
        }
        if (c.state == ACT_24_MOVING) {
            EXPECT_EQ(p.actionStep, TAI_S24_WAIT) << c.name;
        }
    }
}
