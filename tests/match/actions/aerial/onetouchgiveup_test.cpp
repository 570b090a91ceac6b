// Giving up a one-touch strike: when the chance is gone (the ball held, low
// and running away from him, out of the field) and the chase that takes over
// (the stop command, the field border, the ball holder's states, the run
// mode held for eight frames).
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/actions/aerial/onetouchgiveup.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/teamai/reach.h"
#include "match/teamai/teamai.h"
#include "support/fallpersons.h"

namespace {

constexpr int kP = 5;  // side 0, attacks +x

class StrikeGiveUp : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        mtFrameRateFactor = 256.0f;
        for (int m : {121, 799}) motion(m, 40, 16);
        taiSideActivePair[0][0] = kP;
        taiSideActivePair[1][0] = taiSideActivePair[1][1] = 255;
        taiReachRecordsReset();
    }
    // The striker at x facing +x, the ball path held at (bx, y, bz) moving along dir.
    PersonRecord& scene(float x, float bx, float bz, float y, uint16_t dir) {
        PersonRecord& p = place(kP, x, 0.0f, 0, 0, 3000);
        p.actionState = ACT_38_FIRST_TIME_PASS;
        p.actionStep = 1;
        play(kP, 121, 2.0f);
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            mtBall->predX[i] = bx;
            mtBall->predY[i] = y;
            mtBall->predZ[i] = bz;
            mtBall->predSpeed[i] = 4000;
        }
        mtBall->pos[0] = bx;
        mtBall->pos[1] = y;
        mtBall->pos[2] = bz;
        mtBall->dir = dir;
        mtBall->speed = 4000;
        mtBall->vertSpeed = 0.0f;
        mtBall->state = 1;
        BallHolder = BallOwner = 0;
        ReceptionGuard = 0;
        geometry();
        return p;
    }
};

TEST_F(StrikeGiveUp, ChanceGone) {
    struct Case {
        const char* name;
        float bx, bz, y;
        uint16_t dir;
        uint8_t guard, owner, holder;
        uint32_t distSq;
        bool gone;
    };
    // The person at x 9000 facing +x; the reach height of stature 148 is -338.
    const Case cases[] = {
        {"a ball in the box coming at him", 10000, 0, -200, 32768, 0, 0, 0, 1000000, false},
        {"a keeper has it in his hands", 10000, 0, -200, 32768, 1, 0, 0, 1000000, true},
        {"somebody holds it", 10000, 0, -200, 32768, 0, 9, 9, 1000000, true},
        {"he controls it himself", 10000, 0, -200, 32768, 0, 0, kP, 1000000, false},
        {"low and running away, far", 10000, 0, -200, 0, 0, 0, 0, 4194305, true},
        {"low and running away, 2048 off", 10000, 0, -200, 0, 0, 0, 0, 4194304, false},
        {"high and running away", 10000, 0, -339, 0, 0, 0, 0, 4194305, false},
        {"on the goal line", 13465, 0, -200, 32768, 0, 0, 0, 1000000, true},
        {"short of it", 13464, 0, -200, 32768, 0, 0, 0, 1000000, false},
        {"on the touchline", 10000, 5000, -200, 32768, 0, 0, 0, 1000000, false},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = scene(9000.0f, c.bx, c.bz, c.y, c.dir);
        ReceptionGuard = c.guard;
        BallOwner = c.owner;
        BallHolder = c.holder;
        p.distSqToBall = c.distSq;
        EXPECT_EQ(actStrikeChanceGone(kP), c.gone) << c.name;
    }
    // Out of the field across, and a person who is no chaser with nobody's pad.
    SetUp();
    scene(9000.0f, 10000.0f, 8729.0f, -200.0f, 32768);
    EXPECT_TRUE(actStrikeChanceGone(kP)) << "over the touchline";
    SetUp();
    scene(9000.0f, 10000.0f, 0.0f, -200.0f, 32768);
    taiSideActivePair[0][0] = 7;
    EXPECT_TRUE(actStrikeChanceGone(kP)) << "not a chaser, no controller";
}

TEST_F(StrikeGiveUp, ChaseLeavesTheStrikeState) {
    struct Case {
        const char* name;
        float bx;
        uint32_t cmd;
        uint8_t state;
        uint16_t step;
    };
    const Case cases[] = {
        {"the chase goes on in the field", 3000, 0, 38, 1},
        {"the ball over the border: off to state 24", 13498, 0, 24, 0},
        {"stop held: back to standing", 3000, 0xA00, 1, 0},
        {"only one of the stop bits", 3000, 0x800, 38, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = scene(0.0f, c.bx, 0.0f, -600.0f, 32768);
        p.commandWord = c.cmd;
        BodyPoint[1] = -400.0f;
        actChaseAfterStrike(kP, 0, 0, 0);
        EXPECT_EQ(p.actionState, c.state) << c.name;
        EXPECT_EQ(p.actionStep, c.step) << c.name;
    }
}

TEST_F(StrikeGiveUp, ChaseRunModeHeldEightFrames) {
    PersonRecord& p = scene(0.0f, 3000.0f, 0.0f, -600.0f, 32768);
    p.modeTimer = 0;
    p.receiveMode = 9;
    BodyPoint[1] = -400.0f;
    actChaseAfterStrike(kP, 0, 0, 0);
    EXPECT_EQ(p.modeTimer, mtSteps(8)) << "a new mode holds for eight frames";
    EXPECT_LE(p.receiveMode, 5);
    EXPECT_EQ(taiReachRecordOf(kP)->state, 0) << "the meet point was searched and kept";
    // While the timer runs the mode stays.
    p.receiveMode = 9;
    p.modeTimer = 3;
    actChaseAfterStrike(kP, 0, 0, 0);
    EXPECT_EQ(p.receiveMode, 9);
    EXPECT_EQ(p.modeTimer, 3);
}

TEST_F(StrikeGiveUp, TheBallHolderRunsOnWithIt) {
    PersonRecord& p = scene(0.0f, 3000.0f, 0.0f, -600.0f, 32768);
    BallHolder = kP;
    p.resumeState = ACT_5_KICK;  // a kick waiting
    BodyPoint[1] = -400.0f;
    actChaseAfterStrike(kP, 0, 0, 0);
    EXPECT_EQ(p.actionState, ACT_27_RECEIVE_RUN);
    EXPECT_EQ(p.actionStep, 1);
    EXPECT_EQ(p.resumeState, MT_RESUME_NONE) << "the buffered kick goes";
}

}  // namespace
