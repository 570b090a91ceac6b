// The pass motion attempts: the start frame that puts the contact on the
// ball's arrival, the motion by run speed and the aim of the middle pass.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/control/motion/passmotion.h"
#include "match/teamai/kickhelpers.h"
#include "support/passpitch.h"

namespace {

class PassMotion : public PassPitch {
protected:
    PersonRecord* k = &mtPersons[5];
    void SetUp() override {
        PassPitch::SetUp();
        place(5, 0, 0);
        ball(40, 0);
        refresh();
        k->actionState = ACT_8_PASS;
        motions[5].motionId = 1;
    }
};

// The latest start first: 12 for a ball 4 frames away down to 0 for 16;
// a ball further off is not met.
TEST_F(PassMotion, ShortPassStartFrameByArrival) {
    struct Case {
        int arrival;
        int result, start;
    } cases[] = {{4, 1, 12}, {5, 1, 10}, {10, 1, 6}, {16, 1, 0}, {17, 0, -1}};
    for (const Case& c : cases) {
        SetUp();
        k->runSpeed = 6000;
        taiInterimStrikeAnswer = 1;
        taiInterimStrikeMinFrames = c.arrival;
        EXPECT_EQ(plShortPassMotion(5, 1000, 1, 5000), c.result) << c.arrival;
        if (!c.result) {
            EXPECT_EQ(motions[5].motionId, 1) << "no kick starts";
            continue;
        }
        EXPECT_EQ(taiInterimLastStrike.start, c.start) << c.arrival;
        EXPECT_EQ(taiInterimLastStrike.frames, 16 - c.start) << c.arrival;
        EXPECT_EQ(motions[5].motionId, 15);
        EXPECT_EQ(motions[5].mirror, 1);
        EXPECT_EQ(k->wantDir, 1000);
        // Played so the event frame falls on the arrival.
        EXPECT_FLOAT_EQ(motions[5].frame, float(c.start));
    }
}

// Below (448 - tiredness) x 12 the slow side-foot pass with 1024 less speed.
TEST_F(PassMotion, ShortPassMotionByRunSpeed) {
    struct Case {
        int32_t runSpeed;
        uint8_t tiredness;
        int motion;
        int32_t speed;
    } cases[] = {{5375, 0, 713, 3976}, {5376, 0, 15, 5000}, {5300, 10, 15, 5000}, {5255, 10, 713, 3976}};
    for (const Case& c : cases) {
        SetUp();
        k->runSpeed = c.runSpeed;
        k->tiredness = c.tiredness;
        taiInterimStrikeAnswer = 1;
        ASSERT_EQ(plShortPassMotion(5, 0, 0, 5000), 1);
        EXPECT_EQ(taiInterimLastStrike.motion, c.motion) << c.runSpeed;
        EXPECT_EQ(taiInterimLastStrike.speed, c.speed) << c.runSpeed;
        EXPECT_EQ(motions[5].motionId, c.motion) << c.runSpeed;
    }
}

// Meeting and passing the same way: motion 201 with the preferred foot,
// aimed straight at the meet direction.
TEST_F(PassMotion, MidPassStraightOnUsesThePreferredFoot) {
    for (uint32_t foot : {0u, 1u}) {
        SetUp();
        ability(5, 0, 0, foot, 1);
        taiInterimStrikeAnswer = 1;
        ASSERT_EQ(plMidPassMotion(5, 5000, 5000, uint8_t(foot ^ 1), 4000), 1);
        EXPECT_EQ(taiInterimLastStrike.motion, 201);
        EXPECT_EQ(taiInterimLastStrike.mirror, int(foot));
        EXPECT_EQ(taiInterimLastStrike.aim, 5000u);
        EXPECT_EQ(k->facing, 5000);
        EXPECT_EQ(k->wantDir, 5000);
        EXPECT_EQ(motions[5].mirror, foot);
    }
}

// A wide gap kicked across the body turns the aim away from the kicking foot.
TEST_F(PassMotion, MidPassAcrossTheBody) {
    taiInterimStrikeAnswer = 1;
    // Motion 580 strikes at frame 20 of 60: its 45 degrees turn by the event
    // is 20 x 45 x 364 / 60 = 5460 angle units.
    MotionHeader h{};
    h.eventFrame = 20;
    sysMotionBankPtr->headers[580] = &h;
    // passDir 0, meetDir 6000: the gap is 23/256 on side 1; the left foot (0) kicks across.
    ASSERT_EQ(plMidPassMotion(5, 6000, 0, 0, 4000), 1);
    EXPECT_EQ(taiInterimLastStrike.motion, 580);
    EXPECT_EQ(taiInterimLastStrike.mirror, 0);
    // meetDir - 5460 x 23 / 32
    EXPECT_EQ(taiInterimLastStrike.aim, uint32_t(6000 - 3924));
    sysMotionBankPtr->headers[580] = nullptr;
}

TEST_F(PassMotion, TurnPassTriesStartFramesSixToZero) {
    taiInterimStrikeAnswer = 1;
    taiInterimStrikeMinFrames = 13;  // the strike 13 frames ahead: start frame 3
    ASSERT_EQ(plTurnPassMotion(5, 8000, 0, 8000, 0, 4000, 1000000), 1);
    EXPECT_EQ(taiInterimLastStrike.start, 3);
    EXPECT_EQ(taiInterimLastStrike.motion, 13);  // a turn below 10240
    taiInterimStrikeMinFrames = 17;
    EXPECT_EQ(plTurnPassMotion(5, 8000, 0, 8000, 0, 4000, 1000000), 0);
}

}  // namespace
