// A scripted pass through the action switch: a computer player with a
// receiver far up the pitch aims, picks the long kick, plays it and the ball
// leaves at the searched speed and lift toward the receiver, who is told to
// take it. The same seed plays the same pass.
#include <gtest/gtest.h>

#include <cmath>

#include "match/actions/common/kickcalls.h"
#include "match/actions/pass/pass.h"
#include "match/core/actionstates.h"
#include "runtime/motionfile.h"
#include "support/passpitch.h"

namespace {

class PassScene : public PassPitch {
protected:
    MotionHeader header{};
    void SetUp() override {
        PassPitch::SetUp();
        header.eventFrame = 8;  // contact at frame 16
        for (int id = 0; id < MOTION_HEADER_IDS; ++id) sysMotionBankPtr->headers[id] = &header;
    }
    struct Result {
        int kickFrame = -1;
        uint32_t seed = 0;
        int32_t speed = 0, lift = 0;
        uint16_t dir = 0;
    };
    // The kicker 5 at the centre spot with the ball at its feet, the
    // receiver 8 at (10000, 200); frames of the action switch and the motion.
    Result play(uint32_t seed) {
        SetUp();
        mtSetRandomSeed(seed);
        place(5, 0, 0);
        place(8, 10000, 200, 32768);
        ball(40, 0);
        refresh();
        PersonRecord& k = mtPersons[5];
        k.actionState = ACT_8_PASS;
        k.actionStep = 0;
        k.passTarget = 8;
        k.topSpeed = 6000;
        Result r;
        for (int frame = 0; frame < 40 && r.kickFrame < 0; ++frame) {
            refresh();
            taiStepPerson(5);
            if (mtBall->speed > 0) r.kickFrame = frame;
        }
        r.seed = mtGetRandomSeed();
        r.speed = mtBall->speed;
        r.lift = int32_t(std::lround(-mtBall->vertSpeed / 188.0f));
        r.dir = mtBall->dir;
        return r;
    }
};

TEST_F(PassScene, BallLeavesTowardTheReceiver) {
    const Result r = play(777);
    ASSERT_GE(r.kickFrame, 0) << "the pass was never kicked";
    // Chosen on the first frame, started at frame 6 and met at frame 16.
    EXPECT_EQ(r.kickFrame, 10);
    // To the feet: the length from the ball to the receiver.
    const int32_t length = int32_t(std::sqrt(9960.0 * 9960.0 + 200.0 * 200.0));
    // The search starts at the length and only steps up; the launch holds
    // it within the pass's limits.
    EXPECT_GE(r.speed, length);
    EXPECT_LE(r.speed, 40960);
    EXPECT_GE(r.lift, 32);
    EXPECT_LE(r.lift, 96);
    // Aim error and curve allowance keep it within 24/256 of the receiver.
    const uint32_t toReceiver = mtAngleTo(40, 0, 10000, 200);
    EXPECT_LE(mtAngleDiffAbs(r.dir, toReceiver), 24u);
    const PersonRecord& rec = mtPersons[8];
    EXPECT_EQ(rec.actionState, ACT_27_RECEIVE_RUN);
    EXPECT_EQ(rec.receiveStep, 255);
    EXPECT_EQ(plCaseU8(&mtPlayCase->current, CASE_ARG0), 8);
    EXPECT_EQ(mtPersons[5].touchMode, 3);
    EXPECT_NE(r.seed, 777u);
}

TEST_F(PassScene, SameSeedSamePass) {
    const Result a = play(4242), b = play(4242), c = play(4243);
    EXPECT_EQ(a.seed, b.seed);
    EXPECT_EQ(a.dir, b.dir);
    EXPECT_EQ(a.lift, b.lift);
    EXPECT_EQ(a.kickFrame, b.kickFrame);
    EXPECT_NE(a.seed, c.seed);
}

}  // namespace
