// The body angle of a node in the present pose of a player's generated body:
// the hips' line measured on the posed joints, the facing at rest, the
// replay's answer without the facing, and a body that has no pose.
#include <gtest/gtest.h>

#include "match/actions/common/joints.h"
#include "match/camera/aireads/bodyangle.h"
#include "match/camera/replay/replay.h"
#include "match/core/angles.h"
#include "match/core/framepoint.h"
#include "match/core/motionctl.h"
#include "match/core/situation.h"
#include "runtime/motionfile.h"
#include "runtime/objcache.h"
#include "runtime/object.h"
#include "support/match.h"
#include "support/reset.h"

namespace {

constexpr int kHips = 0, kChest = 6, kHipL = 2, kHipR = 3;

class BodyAngle : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        ASSERT_EQ(c9MatchStartPosed(), 1);
    }
    void TearDown() override {
        rpShowing = 0;
        c9Reset();
    }
    static void pose(PersonRecord& p, uint16_t motion, uint8_t frame) {
        sysMotionStart(p.motion, motion, frame);
        p.motion->blendFrames = 0;
        p.motion->mirror = 0;
    }
    // The hips' forward on the posed joints: a quarter turn right of the
    // line from the right hip to the left.
    static uint32_t hipsLine(int who) {
        actBoneWorldPos(who, kHipR);
        const float rx = BodyPoint[0], rz = BodyPoint[2];
        actBoneWorldPos(who, kHipL);
        return (mtAngleTo(rx * 64.0f, rz * 64.0f, BodyPoint[0] * 64.0f, BodyPoint[2] * 64.0f) - 16384u) & 0xFFFFu;
    }
};

TEST_F(BodyAngle, StandingBodyAnswersItsFacing) {
    PersonRecord& p = mtPersons[7];
    for (uint16_t facing : {uint16_t(0), uint16_t(16384), uint16_t(40000), uint16_t(65000)}) {
        p.facing = facing;
        pose(p, 447, 0);
        for (int node : {kHips, kChest}) EXPECT_LE(mtAngleDiffAbs(plBodyAngle(7, node), facing), 2u) << facing << " node " << node;
        EXPECT_EQ(plBodyAngleNodeAsked, kChest);
    }
}

// Over the kicks, headers and tackles read at the hips, every fourth frame:
// the node's angle follows the hips' line as the joints are posed, turned
// off the facing where the motion turns the body.
TEST_F(BodyAngle, HipsFollowThePosedHipLine) {
    PersonRecord& p = mtPersons[7];
    int checked = 0, turned = 0;
    for (uint16_t facing : {uint16_t(0), uint16_t(23000)}) {
        p.facing = facing;
        for (uint16_t id : {3, 29, 31, 46, 54, 57, 58, 61, 62, 77, 80, 86, 88, 91, 97, 183, 193, 200, 304}) {
            const MotionHeader* h = sysMotionGetHeader(id);
            if (!h) continue;
            for (int frame = 0; frame < 60; frame += 4) {
                pose(p, id, uint8_t(frame));
                const uint32_t a = plBodyAngle(7, kHips);
                EXPECT_LE(mtAngleDiffAbs(a, hipsLine(7)), 3u) << "motion " << id << " frame " << frame;
                if (mtAngleDiffAbs(a, facing) >= 4) turned++;
                checked++;
            }
        }
    }
    EXPECT_GT(checked, 100);
    EXPECT_GT(turned, 0) << "some motion turns the hips off the facing";
}

TEST_F(BodyAngle, ReplayAnswersTheTurnAlone) {
    PersonRecord& p = mtPersons[7];
    p.facing = 20000;
    pose(p, 3, 20);
    const uint32_t live = plBodyAngle(7, kHips);
    rpShowing = 1;
    EXPECT_EQ(plBodyAngle(7, kHips), (live - 20000u) & 0xFFFFu);
}

TEST_F(BodyAngle, NoPoseAnswersTheFacing) {
    PersonRecord& p = mtPersons[7];
    p.facing = 12345;
    pose(p, 3, 20);
    EXPECT_EQ(plBodyAngle(7, 64), 12345u) << "a node past the skeleton";
    EXPECT_EQ(plBodyAngle(7, -1), 12345u);
    EngineObject* o = mtMotionCtrlObject(p.motion);
    ASSERT_NE(o, nullptr);
    const uint8_t state = o->state;
    o->state = OBJ_CREATED;
    EXPECT_EQ(plBodyAngle(7, kHips), 12345u) << "a body not set up";
    o->state = state;
}

}  // namespace
