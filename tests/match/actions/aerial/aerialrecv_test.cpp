// The aerial receive: the waiting person's give-ups, the set-up's reach and
// quick-touch choice, the touch at the planned meeting (never at a goal mouth
// while the ball is high) and the landing that marks offside after a touch.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/actions/aerial/aerialrecv.h"
#include <cstdint>
#include "match/actions/aerial/recvplanner.h"  // actNeedsQuickTouch, actPlanBallReceive
#include "match/actions/aerial/firststrike.h"  // actPickPassReceiverInDir
#include "match/actions/aerial/onetouchaim.h"  // actStrikeAim
#include "match/actions/aerial/onetouchcontact.h"
#include "match/actions/aerial/onetouchdir.h"
#include "match/actions/aerial/onetouchgiveup.h"
#include "match/actions/aerial/onetouchlaunch.h"
#include "match/actions/aerial/onetouchsearch.h"
#include "match/actions/basic/crosslaunch.h"
#include "match/actions/basic/crosstarget.h"
#include "match/teamai/reach.h"
#include "match/core/framepoint.h"
#include "support/fallpersons.h"

namespace {

constexpr int kP = 5;  // side 0, attacks +x
constexpr int kOpp = 14;

class AerialReceive : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        mtFrameRateFactor = 256.0f;
        for (int m = 118; m <= 152; ++m) motion(m, 40, 16);
        taiSideActivePair[0][0] = kP;
        taiSideActivePair[1][0] = kOpp;
    }
    // The ball dropping onto the person at (x, 0) from height y, 20 a step;
    // an opponent 1000 from where it comes down, near enough to get there.
    PersonRecord& scene(float x, float y, uint8_t state = 36, uint16_t step = 0) {
        PersonRecord& p = place(kP, x, 0.0f, 0, 0, 0);
        p.topSpeed = 6000;
        p.actionState = state;
        p.actionStep = step;
        place(kOpp, x + 1100.0f, 0.0f, 32768, 32768, 0).topSpeed = 6000;
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            mtBall->predX[i] = x + 100.0f;
            mtBall->predY[i] = y + 20.0f * float(i) < -28.0f ? y + 20.0f * float(i) : -28.0f;
            mtBall->predZ[i] = 0.0f;
        }
        mtBall->pos[0] = x + 100.0f;
        mtBall->pos[1] = y;
        mtBall->pos[2] = 0.0f;
        mtBall->vertSpeed = 400.0f;
        mtBall->dir = 32768;
        mtBall->speed = 2000;
        BallTouchTimer = 50.0f;
        geometry();
        return p;
    }
};

TEST_F(AerialReceive, WaitingGivesUp) {
    struct Case {
        const char* name;
        float touchTimer;
        uint8_t holder;
        float ballX;
        bool givesUp;
    };
    const Case cases[] = {
        {"the ball played one frame ago", 1.0f, 0, 0.0f, true},
        {"two frames ago", 2.0f, 0, 0.0f, false},
        {"somebody holds it", 50.0f, 9, 0.0f, true},
        {"over the goal line", 50.0f, 0, 13465.0f, true},
        {"short of it", 50.0f, 0, 13464.0f, false},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = scene(0.0f, -1500.0f, 36, 1);
        p.stateWordA = -439;
        BallTouchTimer = c.touchTimer;
        BallHolder = c.holder;
        mtBall->pos[0] = c.ballX;
        st36AerialReceive(kP);
        EXPECT_EQ(p.actionState == ACT_1_RUN, c.givesUp) << c.name;
        if (c.givesUp) {
            EXPECT_EQ(p.timerB, 8) << c.name;  // frames(8) before he may touch again
        }
    }
}

TEST_F(AerialReceive, SetUpPlansTheReachAndRunsTheWait) {
    // Stature 148: the reach R = 148 x 544 / 183 = 439; the wait runs in the same frame.
    PersonRecord& p = scene(0.0f, -1500.0f);
    st36AerialReceive(kP);
    EXPECT_EQ(p.actionState, ACT_36_AERIAL_RECEIVE);
    EXPECT_EQ(p.actionStep, 1);
    EXPECT_EQ(p.stateWordA, -439);
    EXPECT_EQ(p.touchMode, 1);
    EXPECT_EQ(taiReachRecordOf(kP)->state, 0);  // no receive fits: the chase re-finds the meet point
}

TEST_F(AerialReceive, QuickTouchNearTheOwnBoxWithAnOpponentClose) {
    for (float oppDx : {4000.0f, 4200.0f}) {  // the opponent within 4096 or not
        SetUp();
        PersonRecord& p = scene(-10000.0f, -1500.0f);
        place(kOpp, -10000.0f + oppDx, 0.0f, 32768, 32768, 0);
        geometry();
        st36AerialReceive(kP);
        // the quick form, or its first-time strike 40 when it hands over
        const bool quick = p.actionState == ACT_37_QUICK_RECEIVE || p.actionState == ACT_40_FIRST_TIME_PRESSED;
        EXPECT_EQ(quick, oppDx < 4096.0f) << oppDx;
    }
}

class ReceiveTouch : public AerialReceive {
protected:
    // In step 3 at the planned meeting step, the ball on the contact point.
    PersonRecord& meeting(float x, float bodyY) {
        PersonRecord& p = scene(x, -1500.0f, 36, 3);
        p.pos[1] = bodyY;
        p.velY = 0.0f;
        p.turnRate = 0;
        p.wantDir = 0;
        p.stateWordC = 12;
        play(kP, 121, 12.0f);
        ctrl[kP].playCount = 12;
        mtMotionContactPoint(&p, 121, 12, 0, 0);
        mtBall->pos[0] = mtBall->predX[0] = BodyPoint[0];
        mtBall->pos[1] = mtBall->predY[0] = BodyPoint[1];
        mtBall->pos[2] = mtBall->predZ[0] = BodyPoint[2];
        mtBall->state = 1;
        return p;
    }
};

TEST_F(ReceiveTouch, PlayedAtTheMeetingButNotHighAtAGoalMouth) {
    struct Case {
        const char* name;
        float x, bodyY;
        bool touched;
    };
    const Case cases[] = {
        {"in midfield", 0.0f, 0.0f, true},
        {"high in midfield", 0.0f, -600.0f, true},
        {"at the goal mouth, low", 13400.0f, 0.0f, true},
        {"at the goal mouth, high", 13400.0f, -600.0f, false},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = meeting(c.x, c.bodyY);
        st36AerialReceive(kP);
        EXPECT_EQ(mtBall->state == 4, c.touched) << c.name;
        EXPECT_EQ(p.kickBytes[0], c.touched ? 1 : 0) << c.name;
        EXPECT_EQ(p.receivePhase, c.touched ? 1 : 0) << c.name;
        EXPECT_EQ(p.actionStep, 4) << c.name;  // landing after the meeting either way
        EXPECT_EQ(p.stateTimer, 8) << c.name;
    }
}

TEST_F(ReceiveTouch, LandingAfterTheTouchAndStandingAgain) {
    heads[121].h.sectionEnd = 14;  // standing again from frame 28
    PersonRecord& p = meeting(0.0f, 0.0f);
    p.actionStep = 4;
    p.receivePhase = 1;
    p.pos[1] = -20.0f;
    p.velY = -5.0f;
    ctrl[kP].frame = 20.0f;
    st36AerialReceive(kP);
    EXPECT_EQ(p.receivePhase, 0);
    EXPECT_EQ(p.actionStep, 4);
    EXPECT_FLOAT_EQ(p.pos[1], -15.0f);
    EXPECT_FLOAT_EQ(mtBall->meetX, p.pos[0]);  // the ball's meet point is his
    ctrl[kP].frame = 28.0f;
    st36AerialReceive(kP);
    EXPECT_EQ(p.actionStep, 5);
    EXPECT_FLOAT_EQ(p.pos[1], 0.0f);
}

}  // namespace
