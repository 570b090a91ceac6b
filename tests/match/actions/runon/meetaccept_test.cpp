// Whether a runner takes a freshly searched meet point: each rule at its
// threshold against the rule that would decide otherwise.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstdint>

#include "match/actions/runon/meetaccept.h"
#include "support/oneperson.h"

namespace {

constexpr uint32_t deg(uint32_t k) { return (k * 256u) & 0xFFFFu; }

class MeetAccept : public OnePersonTest {
protected:
    void SetUp() override {
        OnePersonTest::SetUp();
        attachPerson();
        p->pos[0] = p->pos[2] = 0.0f;
        p->facing = p->moveDir = p->refDir = 0;
        p->runSpeed = 0;
        p->tiredness = 0;
        p->actionState = ACT_1_RUN;
        p->meetOffset[0] = p->meetOffset[1] = 0;
        BallLandingPoint[0] = BallLandingPoint[1] = BALL_POINT_NONE;
        BallTouchTimer = 100.0f;
        mtBall->pos[0] = 2000.0f;
        mtBall->pos[2] = 0.0f;
        mtBall->dir = 32768;  // coming at the person
        mtBall->speed = 8000;
    }
    int accept(float ox, float oz, float nx, float nz, uint32_t A = 0) {
        const double dx = double(nx) - ox, dz = double(nz) - oz;
        return actAcceptNewMeet(5, A, uint32_t(dx * dx + dz * dz), ox, oz, nx, nz);
    }
};

TEST_F(MeetAccept, NoOldPointTakesEveryNewOne) {
    EXPECT_EQ(actAcceptNewMeet(5, 0, 0, 32767.0f, 0.0f, 1000.0f, 0.0f), 1);
    EXPECT_EQ(actAcceptNewMeet(5, 0, 100, 32767.0f, 123.0f, 1000.0f, 10.0f), 1);
}

TEST_F(MeetAccept, SmallShiftsAreRefused) {
    EXPECT_EQ(accept(1000.0f, 127.0f, 1000.0f, 0.0f), 0);  // q 16129, new nearer the ball
    EXPECT_EQ(accept(1000.0f, 0.0f, 1000.0f, 127.0f), 0);  // also when farther
}

TEST_F(MeetAccept, PadShiftedReceiveRunTakesMovesAbove16) {
    p->actionState = ACT_27_RECEIVE_RUN;
    p->meetOffset[1] = -3;
    EXPECT_EQ(accept(1000.0f, 0.0f, 1000.0f, 17.0f), 1);
    EXPECT_EQ(accept(1000.0f, 0.0f, 1000.0f, 16.0f), 0);  // q 256
    p->meetOffset[1] = 0;
    EXPECT_EQ(accept(1000.0f, 0.0f, 1000.0f, 17.0f), 0);
    p->actionState = ACT_26_GUARD_POST;  // only the receive run
    p->meetOffset[1] = 5;
    EXPECT_EQ(accept(1000.0f, 0.0f, 1000.0f, 17.0f), 0);
}

TEST_F(MeetAccept, BallOnItsLineKeepsTheFastRunnerOnIt) {
    mtBall->dir = 0;  // running away along the person's line: A = 0 is on it
    p->runSpeed = 3329;
    EXPECT_EQ(accept(1500.0f, 0.0f, 1500.0f, 300.0f), 0) << "old point nearer the ball's line";
    EXPECT_EQ(accept(1500.0f, 300.0f, 1500.0f, 0.0f), 1) << "new point nearer the line";
    p->runSpeed = 3328;
    EXPECT_EQ(accept(1500.0f, 0.0f, 1500.0f, 300.0f), 1);
    p->runSpeed = 3329;
    p->tiredness = 1;  // the limit is 3316
    EXPECT_EQ(accept(1500.0f, 0.0f, 1500.0f, 300.0f), 0);
    p->runSpeed = 3316;
    EXPECT_EQ(accept(1500.0f, 0.0f, 1500.0f, 300.0f), 1);
    // Facing 65 off A leaves the rule to the others (a small shift: 0).
    p->facing = uint16_t(deg(65));
    EXPECT_EQ(accept(1500.0f, 0.0f, 1500.0f, 100.0f), 0);
    p->facing = uint16_t(deg(64));
    EXPECT_EQ(accept(1500.0f, 0.0f, 1500.0f, 100.0f), 1);
}

TEST_F(MeetAccept, SettlingLoftedBallKeepsThePointNearerTheBall) {
    mtBall->dir = 0;  // rule 4 would take the point
    BallLandingPoint[0] = 0;
    BallTouchTimer = 51.0f;
    EXPECT_EQ(accept(1900.0f, 0.0f, 1900.0f, 40.0f), 0);
    BallTouchTimer = 50.0f;
    EXPECT_EQ(accept(1900.0f, 0.0f, 1900.0f, 40.0f), 1);
    BallTouchTimer = 51.0f;
    EXPECT_EQ(accept(1900.0f, 0.0f, 1900.0f, 46.0f), 1) << "q 2116";
    BallLandingPoint[0] = BALL_POINT_NONE;
    EXPECT_EQ(accept(1900.0f, 0.0f, 1900.0f, 40.0f), 1);
}

TEST_F(MeetAccept, KickStateOnItsClearingLine) {
    p->actionState = ACT_4_SHOT;
    EXPECT_EQ(accept(1000.0f, 0.0f, 1000.0f, 16.0f), 1);
    p->facing = uint16_t(deg(9));
    EXPECT_EQ(accept(1000.0f, 0.0f, 1000.0f, 16.0f), 0);
    p->facing = uint16_t(deg(8));
    p->refDir = uint16_t(deg(33));
    EXPECT_EQ(accept(1000.0f, 0.0f, 1000.0f, 16.0f), 0);
}

TEST_F(MeetAccept, LargeShifts) {
    // 128 or more: a point farther from the ball is taken.
    EXPECT_EQ(accept(1000.0f, 0.0f, 1000.0f, 128.0f), 1);
    EXPECT_EQ(accept(1000.0f, 128.0f, 1000.0f, 0.0f), 0);
    // Nearer the ball, beyond 256, ahead along the run and a slow ball.
    mtBall->speed = 6399;
    EXPECT_EQ(accept(1000.0f, 0.0f, 1257.0f, 0.0f), 1);
    EXPECT_EQ(accept(1000.0f, 0.0f, 1256.0f, 0.0f), 0) << "q 65536";
    mtBall->speed = 6400;
    EXPECT_EQ(accept(1000.0f, 0.0f, 1257.0f, 0.0f), 0);
    mtBall->speed = 6399;
    p->moveDir = uint16_t(deg(33));
    EXPECT_EQ(accept(1000.0f, 0.0f, 1257.0f, 0.0f), 0);
}

}  // namespace
