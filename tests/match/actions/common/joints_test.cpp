// Body parts of a posed person: joint world positions, and the low-ball
// reach test of the kick states.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

#include "match/actions/common/joints.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/framepoint.h"
#include "match/core/squad.h"
#include "render/track.h"
#include "runtime/fade.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"
#include "runtime/object.h"
#include "runtime/objmodel.h"
#include "support/reset.h"

namespace {

class LowBall : public ::testing::Test {
protected:
    void SetUp() override {
        c9FreshPitch();
        mtPersons[5].squadSlot = 3;
        SquadParamRecord* sq = mtPersonSquad(&mtPersons[5]);
        ASSERT_NE(sq, nullptr);
        sq->ability[9] = 35u << 14;  // stature 148 + 35 = 183: the limit is -144
        heightAt(-100.0f);
        mtBall->touchKind = 2;
    }
    static void heightAt(float y) {
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) mtBall->predY[i] = y;
    }
};

TEST_F(LowBall, DistanceHeightAndKind) {
    struct Case {
        const char* name;
        uint32_t distSq;
        float height;
        uint16_t kind;
        int want;
    };
    const Case cases[] = {
        {"at 2048", 4194304, -100, 2, 1},
        {"past 2048", 4194305, -100, 2, 0},
        {"at the height limit -144: too high", 1000, -144, 2, 0},
        {"just under the limit", 1000, -143.5f, 2, 1},
        {"kind 10 needs 1024", 1048577, -100, 10, 0},
        {"kind 10 at 1024", 1048576, -100, 10, 1},
        {"kind 11 needs 1024", 2000000, -100, 11, 0},
        {"kind 15 needs 1024", 2000000, -100, 15, 0},
        {"kind 12 does not", 2000000, -100, 12, 1},
        {"kind 9 does not", 2000000, -100, 9, 1},
    };
    for (const Case& c : cases) {
        heightAt(c.height);
        mtBall->touchKind = c.kind;
        EXPECT_EQ(actLowBallReachable(5, c.distSq), c.want) << c.name;
    }
    // A shorter player has a lower limit: stature 148 gives (-148 x 144) / 183 = -116.
    mtPersonSquad(&mtPersons[5])->ability[9] = 0;
    heightAt(-117.0f);
    mtBall->touchKind = 2;
    EXPECT_EQ(actLowBallReachable(5, 1000), 0);
    heightAt(-115.0f);
    EXPECT_EQ(actLowBallReachable(5, 1000), 1);
}

TEST_F(LowBall, NotWhileTheOwnTeamHoldsIt) {
    BallHolder = 7;  // a team-mate
    LastToucherHistory[0] = 7;
    EXPECT_EQ(actLowBallReachable(5, 1000), 0);
    BallHolder = 15;  // an opponent's ball may be played
    LastToucherHistory[0] = 15;
    EXPECT_EQ(actLowBallReachable(5, 1000), 1);
    BallHolder = 0;  // nobody holds it: the team test is not asked
    LastToucherHistory[0] = 7;
    EXPECT_EQ(actLowBallReachable(5, 1000), 1);
}


// Joint world positions of a posed person. The skeleton is a chain of three
// bones: the root 20 up with a quarter turn about the vertical, a bone 10 out
// along the root's z, and an end bone that turns back a quarter, 5 out along
// its x. Worked out by hand, the end joint lies at (10, 20, -5) in model
// space (the root's quarter turn takes z to +x and x to -z).
struct ChainMotion {
    MotionHeader h;
    MotionTrack t;
    MotionNodeKeys nodes[3];
    MotionKey keys[3];
};

MotionKey yawKey(float degrees, float x, float y, float z) {
    const double half = degrees * 3.14159265358979 / 360.0;
    MotionKey k{};
    k.rot[1] = int16_t(std::lround(std::sin(half) * MOTION_QUAT_ONE));
    k.rot[3] = int16_t(std::lround(std::cos(half) * MOTION_QUAT_ONE));
    k.pos[0] = x, k.pos[1] = y, k.pos[2] = z;
    return k;
}

void buildChain(ChainMotion& m, float middleZ) {
    std::memset(&m, 0, sizeof m);
    m.h.trackOffset = uint16_t(offsetof(ChainMotion, t));
    m.t.length = 1.0f;
    m.t.nodeCount = 3;
    m.t.keyCount = 3;
    for (int k = 0; k < 3; ++k) m.nodes[k] = MotionNodeKeys{uint16_t(k), 1, 0};
    m.keys[0] = yawKey(90, 0, 20, 0);
    m.keys[1] = yawKey(0, 0, 0, middleZ);
    m.keys[2] = yawKey(-90, 5, 0, 0);
}

class JointWorld : public ::testing::Test {
protected:
    static constexpr int kChain = 100;
    static constexpr int kLongChain = 101;  // the middle bone 20 long
    ChainMotion chain{}, longChain{};
    AnimNode nodes[3]{};
    ObjSkeletonTrack track{};
    float restRot[3][4]{};
    float restPos[3][3]{};
    ObjSkeletonPair skeleton{};
    float bind[16 * 13]{};
    ModelShared shared{};
    MeshInstance inst{};
    ObjPart part{};
    ObjModel model{};
    EngineObject obj{};
    MotionCtrl c{};
    float ones[OBJ_MODEL_SCALED_NODES * 4];
    PersonRecord* p = nullptr;

    void SetUp() override {
        c9Reset();
        mtPersonsReset();
        sysMotionBankReset();
        sysSetFrameTimeScale(60.0f);
        buildChain(chain, 10);
        buildChain(longChain, 20);
        sysMotionBankPtr->headers[kChain] = &chain.h;
        sysMotionBankPtr->headers[kLongChain] = &longChain.h;
        sysMotionBankPtr->frameCount[kChain] = sysMotionBankPtr->frameCount[kLongChain] = 60;
        for (int k = 0; k < 3; ++k) {
            restRot[k][3] = 1.0f;
            nodes[k].parent = k ? &nodes[k - 1] : nullptr;
            nodes[k].flags = k ? 0 : ANIM_NODE_ROOT;
            nodes[k].next = k < 2 ? &nodes[k + 1] : nullptr;
        }
        track.track.first = nodes;
        track.rest = TrackClipRest{3, restRot, restPos};
        skeleton.nodes = nodes;
        skeleton.track = &track;
        shared.matrices = bind;
        shared.nodeCount = 13;
        inst.shared = &shared;
        inst.nodeCount = 3;
        part.inst = &inst;
        model.curSkeleton[0] = &skeleton;
        model.curBody[0] = &part;
        for (float& f : ones) f = 1.0f;
        model.nodeScales = ones;
        obj.state = OBJ_SETUP;
        obj.model = &model;
        c.object = &obj;
        c.speed = 1.0f;
        sysMotionStart(&c, kChain, 30);
        p = &mtPersons[5];
        p->motion = &c;
        p->pos[0] = 1000.0f;
        p->pos[2] = 500.0f;
        p->facing = 0;
        JointYawZeroFlag = 0;
    }
    void TearDown() override {
        p->motion = nullptr;
        JointYawZeroFlag = 0;
        sysMotionBankReset();
    }
    static void expectPoint(float x, float y, float z, const std::string& what) {
        EXPECT_NEAR(BodyPoint[0], x, 0.05f) << what;
        EXPECT_NEAR(BodyPoint[1], y, 0.05f) << what;
        EXPECT_NEAR(BodyPoint[2], z, 0.05f) << what;
    }
    static void mark() { BodyPoint[0] = BodyPoint[1] = BodyPoint[2] = -1.0f; }
};

// Model space to the pitch: x mirrored, five times larger, turned by the
// facing about the person's position. Facing 0 (along +x) turns the model's
// -z to +x; facing 16384 (along -z) turns it to -z.
TEST_F(JointWorld, ChainJointsAgainstHandWorkedFigures) {
    struct Case {
        const char* name;
        uint16_t facing;
        uint8_t yawZero;
        int joint;
        float x, y, z;
    };
    const Case cases[] = {
        {"root, facing 0", 0, 0, 0, 1000, 100, 500},
        {"middle, facing 0", 0, 0, 1, 1000, 100, 550},
        {"end, facing 0", 0, 0, 2, 975, 100, 550},
        {"end, facing 16384", 16384, 0, 2, 1050, 100, 525},
        {"end, facing 32768", 32768, 0, 2, 1025, 100, 450},
        {"end, facing 16384 with the yaw zero flag", 16384, 1, 2, 975, 100, 550},
    };
    for (const Case& k : cases) {
        p->facing = k.facing;
        JointYawZeroFlag = k.yawZero;
        mark();
        actBoneWorldPos(5, k.joint);
        expectPoint(k.x, k.y, k.z, k.name);
    }
}

// The pose is the controller's present motion, taken without drawing: stale
// skeleton matrices are not read, and what the display shows is not touched.
TEST_F(JointWorld, PoseIsTheMotionsOwnWithoutDrawing) {
    for (AnimNode& n : nodes)
        for (float& f : n.matrix) f = 12345.0f;
    c.shownId = 77;
    c.changed = 1;
    actBoneWorldPos(5, 2);
    expectPoint(975, 100, 550, "from stale node matrices");
    EXPECT_EQ(c.shownId, 77) << "the shown pose stays the display's";
    EXPECT_EQ(c.changed, 1);
    EXPECT_EQ(nodes[2].matrix[12], 12345.0f) << "the skeleton is not posed by the query";
    // Another motion answers at once: the middle bone 20 long puts the end 10 further on.
    sysMotionStart(&c, kLongChain, 0);
    actBoneWorldPos(5, 2);
    expectPoint(975, 100, 600, "the long chain");
}

// Bones of an object that is not set up, or past the posed skeleton, leave
// the old point; the last node of a 13-node body comes from its bind matrix
// with the object's scale vector (the fourth entry scales the offset).
TEST_F(JointWorld, UnposedObjectsAndTheBindMatrixOfThe13thNode) {
    obj.state = 1;
    mark();
    actBoneWorldPos(5, 2);
    expectPoint(-1, -1, -1, "object not set up");
    obj.state = OBJ_SETUP;
    for (int i = 0; i < 4; ++i) bind[16 * 12 + i * 5] = 1.0f;
    bind[16 * 12 + 12] = 4, bind[16 * 12 + 13] = 6, bind[16 * 12 + 14] = 8;
    obj.boneScales[12][0] = obj.boneScales[12][1] = obj.boneScales[12][2] = 1.0f;
    obj.boneScales[12][3] = 0.5f;
    inst.nodeCount = 13;
    // (4, 6, 8) x 0.5 = (2, 3, 4); facing 0 takes it to (-4, 3, 2) about the person.
    actBoneWorldPos(5, 12);
    expectPoint(1020, 15, 510, "node 12 of a 13-node body");
    inst.nodeCount = 14;  // now node 12 is a posed one, and the skeleton has only three
    mark();
    actBoneWorldPos(5, 12);
    expectPoint(-1, -1, -1, "node 12 of a 14-node body is not the bind matrix");
    mark();
    actBoneWorldPos(5, 13);
    expectPoint(-1, -1, -1, "past the bind table");
}

// A point fixed to a joint: x 160, through the joint's bind matrix and the
// model's placement where the person stands, turned to his facing (never a
// world matrix left by a display that may not run).
TEST_F(JointWorld, JointLocalPointThroughBindAndPlacement) {
    // Joint 4's bind: a quarter turn about the vertical (x to -z), at (2, 3, 4).
    float* b = bind + 16 * 4;
    b[2] = -1, b[5] = 1, b[8] = 1, b[15] = 1;
    b[12] = 2, b[13] = 3, b[14] = 4;
    for (int i = 0; i < 4; ++i) obj.boneScales[4][i] = 1.0f;
    for (float& f : model.world) f = 777.0f;  // stale
    const float point[3] = {0.1f, 0.0f, 0.0f};  // 16 along the joint's x
    // (16, 0, 0) -> (0, 0, -16) + (2, 3, 4) = (2, 3, -12); facing 0 turns model -z to
    // +x: (12, 3, 2), about the person's (-200, 0, 100): (-188, 3, 102) on the pitch
    // (940, 15, 510).
    actJointLocalPointWorldPos(5, 4, point);
    expectPoint(940, 15, 510, "the point on the pitch");
    p->facing = 16384;  // along -z: (-2, 3, 12) about the person
    actJointLocalPointWorldPos(5, 4, point);
    expectPoint(1010, 15, 560, "turned with the person");
    obj.state = 0;
    mark();
    actJointLocalPointWorldPos(5, 4, point);
    expectPoint(-1, -1, -1, "object not set up");
}

}  // namespace
