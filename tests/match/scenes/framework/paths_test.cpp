// Path routines: sampling a motion's frame points into the path samples,
// starting and pulling a person onto a sample, and points at an offset in a
// pose's frame.
#include <gtest/gtest.h>

#include <memory>

#include "framepointgen.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/paths.h"
#include "match/scenes/programs/framepoints.h"
#include "runtime/motion.h"

namespace {

constexpr int kPerson = 4;
constexpr int kFrames = 400;
constexpr uint16_t kPlain = 1301;  // a bank motion with the default point, 152 ahead, and no playback row

class ScenePaths : public ::testing::Test {
protected:
    std::unique_ptr<MotionBank> bank = std::make_unique<MotionBank>();
    MotionBank* saved = nullptr;
    MotionCtrl motion{};
    MotionHeader header{};
    uint8_t table[kFrames]{};
    PersonRecord* p = &mtPersons[kPerson];
    SceneContext* c = nullptr;
    float savedFactor = 0.0f;
    PackBytes file;

    void SetUp() override {
        saved = sysMotionBankPtr;
        *bank = MotionBank{};
        bank->baseFrameStep = 1.0f;
        sysMotionBankPtr = bank.get();
        for (int e = 0; e < kFrames / 2; e++) table[2 * e + 1] = 255;  // full speed straight on
        bank->moveTable[kPlain] = table;
        bank->frameCount[kPlain] = kFrames;
        bank->headers[kPlain] = &header;
        savedFactor = mtFrameRateFactor;
        mtFrameRateFactor = 256.0f;
        scrSceneStateReset();
        scrBindActors();
        c = scrGetContext(kPerson);
        *p = PersonRecord{};
        p->index = kPerson;
        motion = MotionCtrl{};
        motion.motionId = kPlain;
        motion.speed = 1.0f;
        p->motion = &motion;
        file = framepointgenBuild();
        ASSERT_EQ(scrFramePointsInstall(file.data(), uint32_t(file.size())), 1);
    }
    void TearDown() override {
        scrFramePointsClear();
        p->motion = nullptr;
        sysMotionBankPtr = saved;
        mtFrameRateFactor = savedFactor;
    }
    SceneWorkRecord& work() { return CelebrationState.work; }
};

TEST_F(ScenePaths, SamplesTakeEverySecondFrameUpToThePathCount) {
    p->pos[0] = 1000.0f, p->pos[2] = 2000.0f;
    p->facing = 20000;
    motion.motionId = 1373;  // a frame track: a new point every second frame
    motion.mirror = 1;
    work().joinMax = 3;
    work().slotPointX[3] = 12345.0f;
    scrSampleMotionPath(c);
    for (int k = 0; k < 3; k++) {
        float want[3];
        scrMotionRootPoint(c, 1373, 2 * k, 20000, 1, 1, want);
        EXPECT_FLOAT_EQ(work().slotPointX[k], want[0]) << k;
        EXPECT_FLOAT_EQ(work().slotPointY[k], want[1]) << k;
        EXPECT_FLOAT_EQ(work().slotPointZ[k], want[2]) << k;
    }
    EXPECT_NE(work().slotPointX[1], work().slotPointX[2]);  // the track moves
    EXPECT_EQ(work().slotPointX[3], 12345.0f);               // past the count: untouched
    // A count past the eight slots fills the eight only.
    work().joinMax = 40;
    work().slotX[0] = 777.0f;
    scrSampleMotionPath(c);
    float last[3];
    scrMotionRootPoint(c, 1373, 14, 20000, 1, 1, last);
    EXPECT_FLOAT_EQ(work().slotPointX[7], last[0]);
    EXPECT_EQ(work().slotX[0], 777.0f);
}

TEST_F(ScenePaths, StartingTowardASampleSetsTheBaseSpeedForTheTravelAndTheHeading) {
    struct Case { const char* what; float sx, sz; int frame, end; int32_t speed; uint16_t heading; };
    // Facing +z the frame point stands 152 ahead: (0, 152). Each frame of
    // the motion travels a full speed byte.
    const Case kCases[] = {
        {"1000 ahead over 20 frames", 0.0f, 1152.0f, 0, 20, 1000 * 255 * 256 / (20 * 255), 49152},
        {"from frame 10 half the travel", 0.0f, 1152.0f, 10, 20, 1000 * 255 * 256 / (10 * 255), 49152},
        {"to the side", -500.0f, 152.0f, 0, 20, 500 * 256 / 20, 32768},
        {"no travel", 0.0f, 1152.0f, 20, 20, 0, 49152},
    };
    for (const Case& k : kCases) {
        p->pos[0] = p->pos[2] = 0.0f;
        p->facing = 0;
        work().slotPointX[2] = k.sx;
        work().slotPointZ[2] = k.sz;
        scrStartMotionToward(c, 49152, k.frame, k.end, 2);
        EXPECT_EQ(p->facing, 49152) << k.what;
        EXPECT_NEAR(double(p->motionSpeed), double(k.speed), 1.0) << k.what;
        EXPECT_EQ(c->actor->targetFacing, k.heading) << k.what;
    }
}

TEST_F(ScenePaths, PullingOntoASampleCoversTheGapInTheGivenSteps) {
    struct Case { const char* what; float sx, sz; int steps; int32_t speed; uint16_t dir; };
    // Facing +x the frame point stands at (152, 0).
    const Case kCases[] = {
        {"600 on in 3 steps", 752.0f, 0.0f, 3, 600 * 256 / 3, 0},
        {"600 to -z in 1 step", 152.0f, -600.0f, 1, 600 * 256, 16384},
        {"already there", 152.0f, 0.0f, 4, 0, 0},
    };
    for (const Case& k : kCases) {
        p->pos[0] = p->pos[2] = 0.0f;
        work().slotPointX[0] = k.sx;
        work().slotPointZ[0] = k.sz;
        scrSetSpeedToward(c, 0, 10, 0, 0.0f, k.steps);
        EXPECT_NEAR(double(p->runSpeed), double(k.speed), 1.0) << k.what;
        if (k.speed) {
            EXPECT_EQ(p->moveDir, k.dir) << k.what;
        }
    }
    // No steps: no move, never a division by zero.
    p->runSpeed = 999;
    p->moveDir = 123;
    scrSetSpeedToward(c, 0, 10, 0, 0.0f, 0);
    EXPECT_EQ(p->runSpeed, 0);
    EXPECT_EQ(p->moveDir, 123);
    // At 50 steps a second each step must cover more.
    mtFrameRateFactor = 50.0f * 256.0f / 60.0f;
    work().slotPointX[0] = 752.0f;
    work().slotPointZ[0] = 0.0f;
    scrSetSpeedToward(c, 0, 10, 0, 0.0f, 3);
    EXPECT_NEAR(double(p->runSpeed), 600.0 * (50.0 * 256.0 / 60.0) / 3.0, 1.0);
}

TEST_F(ScenePaths, OffsetPointsTurnWithTheFacingAndMirror) {
    struct Case { uint16_t facing; uint8_t mirror; float dx, dz, scale; float x, z; };
    // One metre at scale 256 is 256 units; the offset's z runs along the facing.
    const Case kCases[] = {
        {49152, 0, 1.0f, 0.0f, 256.0f, 1256.0f, 2000.0f},
        {49152, 0, 0.0f, 1.0f, 256.0f, 1000.0f, 2256.0f},  // facing +z: ahead is +z
        {49152, 1, 1.0f, 0.0f, 256.0f, 744.0f, 2000.0f},   // mirrored: x flips
        {49152, 0, 1.0f, 0.0f, 100.0f, 1100.0f, 2000.0f},  // scale 100 places closer
        {0, 0, 0.0f, 1.0f, 256.0f, 1256.0f, 2000.0f},      // facing +x: ahead is +x
        {0, 0, 1.0f, 0.0f, 256.0f, 1000.0f, 1744.0f},
        {0, 1, 1.0f, 0.0f, 256.0f, 1000.0f, 2256.0f},
        {16384, 0, 0.0f, 2.0f, 256.0f, 1000.0f, 1488.0f},  // facing -z
        {32768, 0, 0.5f, 1.0f, 256.0f, 744.0f, 2128.0f},   // facing -x
    };
    for (const Case& k : kCases) {
        float out[2];
        scrOffsetPoint(1000.0f, 2000.0f, k.facing, k.mirror, k.dx, k.dz, k.scale, out);
        EXPECT_NEAR(out[0], k.x, 0.5f) << "facing " << k.facing << " mirror " << int(k.mirror);
        EXPECT_NEAR(out[1], k.z, 0.5f) << "facing " << k.facing << " mirror " << int(k.mirror);
    }
    p->pos[0] = 1000.0f, p->pos[2] = 2000.0f;
    p->facing = 0;
    motion.mirror = 1;
    float out[2];
    scrPersonOffsetPoint(c, 1.0f, 0.0f, out);  // the person's own pose and mirror
    EXPECT_NEAR(out[0], 1000.0f, 0.5f);
    EXPECT_NEAR(out[1], 2256.0f, 0.5f);
}

}  // namespace
