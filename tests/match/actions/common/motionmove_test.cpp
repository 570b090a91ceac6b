// The motion movement: the movement table's step and the per-motion rules,
// on hand-made table rows so each figure is known.
#include <gtest/gtest.h>

#include <cstdint>

#include "match/actions/actions.h"
#include "match/actions/common/motionmove.h"
#include "support/oneperson.h"

namespace {

class MotionMove : public OnePersonTest {
protected:
    MotionHeader header{};
    uint8_t table[16] = {};
    void SetUp() override {
        OnePersonTest::SetUp();
        attachPerson();
        sysMotionBankPtr->baseFrameStep = 1.0f;
    }
    void TearDown() override {
        for (int id : used) {
            sysMotionBankPtr->headers[id] = nullptr;
            sysMotionBankPtr->moveTable[id] = nullptr;
            sysMotionBankPtr->frameCount[id] = 0;
        }
        OnePersonTest::TearDown();
    }
    // The person plays motion id (8 frames, event at frame eventFrame x 2) at frame.
    void play(int id, float frame, uint8_t mirror = 0) {
        used[0] = id;
        sysMotionBankPtr->headers[id] = &header;
        sysMotionBankPtr->moveTable[id] = table;
        sysMotionBankPtr->frameCount[id] = 8;
        motion.motionId = MotionId(id);
        motion.frame = frame;
        motion.mirror = mirror;
    }
    void entry(int k, uint8_t dirOffset, uint8_t speedFactor) {
        table[2 * k] = dirOffset;
        table[2 * k + 1] = speedFactor;
    }
    int used[1] = {0};
};

// Motion 10 takes the table speed whole up to its event, so the table's share
// of motionSpeed shows as runSpeed (the step alone: the move after it stops a
// backward speed).
TEST_F(MotionMove, TableSpeedIsTheFactorsShareOfTheReferenceSpeed) {
    struct Case {
        uint8_t factor;
        int32_t saved, want;
    };
    const Case cases[] = {{255, 5000, 5000}, {0, 5000, 0},       {127, 5000, 2500},
                          {1, 6400, 50},     {255, -5000, -5000}, {63, -2560, -640}};
    header.eventFrame = 3;  // frame 6
    for (const Case& c : cases) {
        entry(0, 0, c.factor);
        play(10, 0.0f);
        p->runSpeed = 1234;
        p->motionSpeed = c.saved;
        actApplyMotionStep(5, MOVE_DIR_NONE, 1, 0, 0);
        EXPECT_EQ(p->runSpeed, c.want) << "factor " << int(c.factor) << " saved " << c.saved;
    }
}

// Elsewhere runSpeed moves toward the table speed by 1024 motion frames' worth
// a step: 1024 at 60 steps a second, 1228 at 50.
TEST_F(MotionMove, SpeedApproachesTheTableByTheFrameStep) {
    struct Case {
        float base;
        int32_t from, want;
    };
    const Case cases[] = {{1.0f, 0, 1024}, {1.2f, 0, 1228}, {1.2f, 6000, 6000 - 1228}, {1.0f, 3000, 3200},
                          {2.0f, 0, 2048}};
    for (const Case& c : cases) {
        sysMotionBankPtr->baseFrameStep = c.base;
        entry(0, 0, 255);
        play(9, 0.0f);
        p->motionSpeed = c.from > 3200 ? 0 : 3200;
        p->runSpeed = c.from;
        actApplyMotionMovement(5);
        EXPECT_EQ(p->runSpeed, c.want) << "base " << c.base << " from " << c.from;
    }
}

TEST_F(MotionMove, DirectionFromTheTableAndItsMirror) {
    entry(0, 64, 255);  // a quarter turn to the left of the facing
    play(9, 0.0f);
    p->facing = 1000;
    actApplyMotionMovement(5);
    EXPECT_EQ(p->moveDir, 1000 + 16384);
    EXPECT_EQ(p->runDir, p->moveDir);
    play(9, 0.0f, 1);
    actApplyMotionMovement(5);
    EXPECT_EQ(p->moveDir, uint16_t(1000 - 16384)) << "mirrored";
    EXPECT_EQ(p->runDir, p->moveDir);
}

// An odd frame lies between two entries: half-way in angle and speed, except
// on the motion's last two frames.
TEST_F(MotionMove, OddFramesInterpolateExceptAtTheEnd) {
    header.eventFrame = 3;
    entry(0, 0, 255);
    entry(1, 32, 127);
    entry(2, 32, 127);
    entry(3, 64, 0);
    play(10, 1.0f);  // before the event: the speed is taken whole
    p->facing = 0;
    p->motionSpeed = 5120;
    actApplyMotionMovement(5);
    EXPECT_EQ(p->runSpeed, (5120 + 2560) / 2);
    EXPECT_EQ(p->moveDir, 0) << "fixed before the event";
    play(9, 1.0f);
    p->facing = 0;
    actApplyMotionMovement(5);
    EXPECT_EQ(p->moveDir, 4096) << "half-way to 32 x 256";
    entry(4, 0, 0);
    play(9, 7.0f);
    sysMotionBankPtr->frameCount[9] = 9;  // frame 7 is among the last two: entry 3 alone
    actApplyMotionMovement(5);
    EXPECT_EQ(p->moveDir, 16384);
}

TEST_F(MotionMove, UnnamedMotionLeavesThePersonAlone) {
    entry(0, 64, 0);
    play(16, 0.0f);
    p->facing = 700;
    p->moveDir = 900;
    p->runSpeed = 3000;
    p->motionSpeed = 4000;
    for (int i = 0; i < 10; i++) actApplyMotionMovement(5);
    EXPECT_EQ(p->runSpeed, 3000);
    EXPECT_EQ(p->motionSpeed, 4000);
    EXPECT_EQ(p->facing, 700);
    EXPECT_EQ(p->moveDir, 900);
}

// The rules: brakes and slow-downs change runSpeed alone; limits clamp the
// reference speed, 12 less a speed class.
TEST_F(MotionMove, BrakesAndLimits) {
    entry(0, 0, 255);
    play(451, 0.0f);
    p->runSpeed = 1000;
    actApplyMotionMovement(5);
    EXPECT_EQ(p->runSpeed, 488) << "brake 512";
    actApplyMotionMovement(5);
    EXPECT_EQ(p->runSpeed, 0) << "not below 0";
    play(816, 0.0f);
    p->runSpeed = 1000;
    actApplyMotionMovement(5);
    EXPECT_EQ(p->runSpeed, 800) << "keep 80 %";
    header.sectionEnd = 2;  // frame 4
    play(948, 3.0f);
    p->runSpeed = 1000;
    actApplyMotionMovement(5);
    EXPECT_EQ(p->runSpeed, 980) << "keep 98 % before the section end";
    play(948, 4.0f);
    actApplyMotionMovement(5);
    EXPECT_EQ(p->runSpeed, 0) << "brake 1024 after it";
    play(1, 0.0f);
    p->tiredness = 2;
    p->motionSpeed = 9000;
    actApplyMotionMovement(5);
    EXPECT_EQ(p->motionSpeed, 4864 - 24);
    p->motionSpeed = 100;
    actApplyMotionMovement(5);
    EXPECT_EQ(p->motionSpeed, 3328 - 24);
}

// Motions 4 and 5 coast at 97 % up to frame 22, the reference speed with them.
TEST_F(MotionMove, SlowThenRampMotions) {
    sysMotionBankPtr->frameCount[4] = 8;
    entry(0, 0, 255);
    play(4, 2.0f);
    p->runSpeed = 1000;
    actApplyMotionMovement(5);
    EXPECT_EQ(p->runSpeed, 970);
    EXPECT_EQ(p->motionSpeed, 970);
}

}  // namespace

namespace {

// The acceleration ramps: without a squad record the abilities count 0, so
// the ramp rate is 30 + the speed class (33 frames here) and the reference
// speed rises by a 33rd of its target a frame.
TEST_F(MotionMove, AccelerationRampsRiseByTheirTargetsShare) {
    struct Case {
        int id;
        int32_t want;
    };
    const Case cases[] = {{91, 6600 / 33},             // the normal running speed
                          {94, 6600 * 27 / 25 / 33},   // 27/25 of it
                          {58, 3300 / 33},             // the nominal speed
                          {60, (6400 - 425) / 33},     // the pace target
                          {29, (6400 - 425) * 95 / 100 / 33}};
    header.speedWord = 3300;
    for (const Case& c : cases) {
        entry(0, 0, 255);
        play(c.id, 0.0f);
        p->tiredness = 3;
        p->topSpeed = 6400;
        p->kickBoost = 6600;
        p->runSpeed = 0;  // standing: the ramps aim at his normal running speed all the same
        p->motionSpeed = 0;
        actApplyMotionMovement(5);
        EXPECT_EQ(p->motionSpeed, c.want) << "motion " << c.id;
    }
}

}  // namespace

namespace {

// Coasting motions keep a share of runSpeed through the play section and step
// after it; 614 steps from the section end itself, 433 only past it.
TEST_F(MotionMove, CoastThroughThePlaySection) {
    struct Case {
        int id;
        float frame;
        int32_t runSpeed, motionSpeed;  // after one call from 1000 and 5000
    };
    header.sectionEnd = 2;  // frame 4
    const Case cases[] = {{614, 3.0f, 980, 5000}, {614, 4.0f, 0, 5000},  {433, 4.0f, 990, 5000},
                          {433, 5.0f, 0, 5000},   {132, 4.0f, 990, 990}, {665, 2.0f, 920, 920}};
    for (const Case& c : cases) {
        entry(0, 0, 255);
        entry(1, 0, 0);
        entry(2, 0, 0);
        play(c.id, c.frame);
        header.speedWord = 5000;
        p->runSpeed = 1000;
        p->motionSpeed = 5000;
        actApplyMotionMovement(5);
        EXPECT_EQ(p->runSpeed, c.runSpeed) << "motion " << c.id << " frame " << c.frame;
        EXPECT_EQ(p->motionSpeed, c.motionSpeed) << "motion " << c.id << " frame " << c.frame;
    }
}

}  // namespace
