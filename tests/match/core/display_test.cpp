// The match's draw hooks: person poses from the motion controllers (live,
// replayed, with an upper-body layer), the special-draw flag, the ball's light
// ramp and placement, the foot plant, the sway, the replay clock and the
// nearest active person of a side.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "match/camera/replay/replay.h"
#include "match/camera/replay/replaypose.h"
#include "match/core/ball.h"
#include "match/core/display.h"
#include "match/core/frame.h"
#include "match/core/later.h"
#include "match/core/lookpass.h"
#include "match/core/openplay.h"
#include "match/core/match.h"
#include "match/core/motionctl.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "render/scenelight.h"
#include "render/stadiumbounds.h"
#include "render/track.h"
#include "runtime/fade.h"
#include "runtime/memory.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "support/modelfile.h"
#include "support/reset.h"

namespace {

// Shared by the motions and the model file built in SetUp, so a skeleton's chain has one node for
// each node the motion moves.
constexpr int kNodes = 3;
// Cosine of 45 degrees, which matrix[0] shows when the walk's quarter turn is half done.
constexpr float kHalfTurn45 = 0.70710678f;

// A one-second motion: node k moves from (k, y0, 0) to (k, y1, 0) while it
// turns from yaw 0 to yaw turnEnd (radians) about the vertical axis.
struct TestMotion {
    // trackOffset in the header counts bytes from the start of this struct. buildMotion stores no
    // offset for the nodes and keys, so the order of the members is part of the format.
    MotionHeader h;
    MotionTrack t;
    MotionNodeKeys nodes[kNodes];
    MotionKey keys[2 * kNodes];
};

// Gives each node two keys, at 0 and 1 second. The memset matters: the rotation and position
// components that are not written below have to be zero.
void buildMotion(TestMotion& m, float y0, float y1, float turnEnd, uint8_t kindByte) {
    std::memset(&m, 0, sizeof m);
    m.h.kindByte = kindByte;
    m.h.trackOffset = uint16_t(offsetof(TestMotion, t));
    m.t.length = 1.0f;
    m.t.nodeCount = kNodes;
    m.t.keyCount = 2 * kNodes;
    for (int k = 0; k < kNodes; k++) {
        // First key index and key count: node 1 owns keys 2 and 3, the same pair that a and b
        // refer to.
        m.nodes[k] = MotionNodeKeys{uint16_t(2 * k), 2, 0};
        MotionKey& a = m.keys[2 * k];
        MotionKey& b = m.keys[2 * k + 1];
        a.time = 0.0f;
        a.rot[3] = int16_t(MOTION_QUAT_ONE);
        a.pos[0] = float(k), a.pos[1] = y0;
        b.time = 1.0f;
        // A quaternion holds half the angle. For the walk's turn of pi / 2 both sine and cosine
        // are taken at pi / 4, giving about 0.707 of MOTION_QUAT_ONE in each component.
        b.rot[1] = int16_t(std::sin(turnEnd / 2) * MOTION_QUAT_ONE);
        b.rot[3] = int16_t(std::cos(turnEnd / 2) * MOTION_QUAT_ONE);
        b.pos[0] = float(k), b.pos[1] = y1;
    }
}

// Fixture with three motions in the motion bank and one engine object. person() ties a controller
// to that object, the draw hooks pose its model, and chain() reads the pose back. A second
// person() call takes the object over, while the earlier model stays in the models list until
// TearDown.
class MatchDisplay : public ::testing::Test {
protected:
    static constexpr int kWalk = 100;   // y 0 -> 10, a quarter turn
    static constexpr int kStill = 101;  // y -20 throughout, no turn
    static constexpr int kStand = 102;  // the default pose the skeletons start with
    // Members rather than locals, because the motion bank holds plain pointers to their headers
    // for the whole test.
    TestMotion walk, still, stand;
    // Backs mdl, which points into these bytes, so they must not be changed or freed while a model
    // uses mdl.
    std::vector<uint8_t> fileBytes;
    MdlFile mdl{};
    std::vector<ObjModel*> models;
    EngineObject obj{};

    void SetUp() override {
        c9Reset();
        memInit();
        // At this scale frame 30 is half a second, the middle of a one-second motion, where the
        // walk stands at y 5.
        sysSetFrameTimeScale(60.0f);  // motion frames are sixtieths of a second
        buildMotion(walk, 0.0f, 10.0f, 3.14159265f / 2, 0);
        buildMotion(still, -20.0f, -20.0f, 0.0f, 0);
        buildMotion(stand, -7.0f, -7.0f, 0.0f, 0);
        enter(kWalk, walk);
        enter(kStill, still);
        enter(kStand, stand);
        TestModelFile t;
        for (int i = 0; i < kNodes; i++) t.nodes.push_back({0, 0, 0, float(i), 0, 0});
        t.triangle = true;
        fileBytes = t.build();
        mdl = MdlFile{fileBytes.data(), uint32_t(fileBytes.size())};
        // With the scene inactive the draw hooks leave poses, ball and replay clock as they are,
        // so tests that expect a change need this on.
        objSetSceneActive(1);
    }
    void TearDown() override {
        // The ball test points mtBall at a model from the list below, so the pointer is cleared
        // before that model is freed.
        mtBall->model = nullptr;
        for (ObjModel* m : models) objModelFree(m);
    }
    // Registers a motion under an id. The 60 frames agree with the track length of 1.0 second at
    // 60 frames a second; changing one means changing the other.
    void enter(int id, TestMotion& m) {
        sysMotionBankPtr->headers[id] = &m.h;
        sysMotionBankPtr->frameCount[id] = 60;
    }
    // A person model of two skeletons on the drawn list, started on the
    // default pose as the object set-up leaves it.
    ObjModel* personModel() {
        ObjModel* m = objModelCreate(2, 1, 0, 0, 0);
        models.push_back(m);
        objModelAttachPart(m, 0, &mdl);
        objModelBuildSkeletons(m, nullptr);
        // The stand motion lies at y -7, outside the walk's range of 0 to 10, so a pose taken from
        // this default track cannot pass for the walk.
        objModelStartTracks(m, &stand.h, 0.0f);
        objModelLinkList(m, 1);
        m->drawn = 1;
        return m;
    }
    // Person i in play on motion id at frame, drawn by a fresh person model.
    MotionCtrl* person(int i, int id, float frame) {
        // Starts from a cleared object each time, so flags such as visible, specialDraw and sway
        // must be set after calling person(), not before.
        obj = EngineObject{};
        obj.visible = 1;
        obj.model = personModel();
        MotionCtrl* c = mtMotionCtrl(i);
        sysMotionInit(c, &obj);
        mtMotionCtrlSetObject(c, &obj);
        mtMotionCtrlSetInPlay(c, 1);
        mtPersons[i].motion = c;
        // Comes last: the controller already has its object and is in play when the motion starts.
        sysMotionStartAtFrame(c, id, frame);
        return c;
    }
    // First node of a skeleton's track; following next visits the nodes in index order. In a
    // node's matrix elements 12 to 14 are the position and element 0 is the cosine of the yaw.
    static const AnimNode* chain(const ObjModel* m, int skeleton = 0) {
        return objSkeletonTrack(&m->skeletons[skeleton])->first;
    }
};

TEST_F(MatchDisplay, PersonPoseIsTheMotionFrameAndOutlivesTheModelListUpdate) {
    struct Case {
        float frame, y, cosYaw;
    };
    // The walk's ends and middle: frame 30 of 60 gives y 5 and 45 degrees, frame 60 gives y 10 and
    // 90 degrees, whose cosine is 0.
    const Case cases[] = {{0.0f, 0.0f, 1.0f}, {30.0f, 5.0f, kHalfTurn45}, {60.0f, 10.0f, 0.0f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.frame);
        person(4, kWalk, k.frame);
        mtDrawPersonModels();
        const AnimNode* n = chain(obj.model);
        for (int i = 0; i < kNodes; i++, n = n->next) {
            EXPECT_NEAR(n->matrix[12], float(i), 1e-4f) << "node " << i;
            EXPECT_NEAR(n->matrix[13], k.y, 1e-4f) << "node " << i;
            EXPECT_NEAR(n->matrix[0], k.cosYaw, 1e-4f) << "node " << i;
        }
        // The model lists' update must copy the controller's pose, not pose
        // the default track again.
        objUpdateModelLists();
        // The instance stores 16 floats per node one after another, so 16 * i + 13 is the height
        // of node i, matching matrix[13] in the chain.
        const MeshInstance* inst = obj.model->parts[0].inst;
        for (int i = 0; i < kNodes; i++) {
            EXPECT_NEAR(inst->nodeMatrices[16 * i + 13], k.y, 1e-4f) << "node " << i;
            EXPECT_NEAR(inst->nodeMatrices[16 * i + 0], k.cosYaw, 1e-4f) << "node " << i;
        }
        MotionCtrl* c = mtMotionCtrl(4);
        // The pass also notes on the controller which motion and frame it posed.
        EXPECT_EQ(c->shownId, kWalk);
        EXPECT_EQ(c->shownFrame, k.frame);
    }
}

TEST_F(MatchDisplay, PersonsOutOfPlayOrWithoutSkeletonOrSceneUpdateAreNotPosed) {
    MotionCtrl* c = person(7, kWalk, 30.0f);
    // Read before the first pass and compared exactly afterwards, since a skipped person's
    // matrices must not be written at all.
    const float before = chain(obj.model)->matrix[13];
    mtMotionCtrlSetInPlay(c, 0);
    mtDrawPersonModels();
    EXPECT_EQ(chain(obj.model)->matrix[13], before) << "controller out of play";
    // Back in play, so that the inactive scene is the one thing left that can stop the pass.
    mtMotionCtrlSetInPlay(c, 1);
    objSetSceneActive(0);
    mtDrawPersonModels();
    EXPECT_EQ(chain(obj.model)->matrix[13], before) << "scene not updating";
    objSetSceneActive(1);
    ObjModel* bare = objModelCreate(0, 1, 0, 0, 0);
    models.push_back(bare);
    obj.model = bare;
    mtDrawPersonModels();  // no skeleton: skipped without touching anything
    // The controller was started at frame 30, so a shown frame still at 0 proves that none of the
    // three passes posed him.
    EXPECT_EQ(c->shownFrame, 0.0f);
}

TEST_F(MatchDisplay, ReplayPoseIsTheRecordedMotionAndFrameWithoutTheLiveBlend) {
    MotionCtrl* c = person(9, kWalk, 30.0f);
    // A blend from the still motion, a quarter of the way into the walk.
    c->blendSrcId = kStill;
    c->blendSrcFrame = 0.0f;
    c->blendFrames = 8;
    c->blendWeight = 0.25f;
    mtDrawPersonModels();
    // That is -15 + 1.25 = -13.75, far from the unblended 5 that the replay has to give below.
    EXPECT_NEAR(chain(obj.model)->matrix[13], 0.75f * -20.0f + 0.25f * 5.0f, 1e-3f) << "live: blended";

    // The ring records the walk at frame 30 for him, as the restore put it
    // on his controller; the replay rebuilds the pose from those steps.
    for (ReplayFrame& f : rpRing.frames) {
        // The same record goes into each frame of the ring, so the result does not depend on where
        // the replay cursor stands.
        f.persons[9].x = 0;
        f.persons[9].motionWord = kWalk;
        f.persons[9].frame = 30.0f;
        f.persons[9].flags = 0;
    }
    rpShowing = 1;
    // The blend is armed again so that the replay pass has one to ignore. It must also end it,
    // leaving weight 1 and no blend frames.
    c->blendFrames = 8;
    c->blendWeight = 0.25f;
    mtDrawPersonModels();
    EXPECT_NEAR(chain(obj.model)->matrix[13], 5.0f, 1e-4f) << "replay: the recorded motion at its frame";
    EXPECT_EQ(c->blendWeight, 1.0f);
    EXPECT_EQ(c->blendFrames, 0);
    objUpdateModelLists();
    EXPECT_NEAR(obj.model->parts[0].inst->nodeMatrices[13], 5.0f, 1e-4f);
    rpDisplayInterimReset();
    rpPoseOpsReset();
}

// The rule the table walks through: class 23 and negative class bytes set the flag whatever the
// rest says; class 21 needs sub-mode 3 or 11; other classes need the sub-mode, a visible object
// and the replay byte together. Without a motion header the flag is cleared.
TEST_F(MatchDisplay, SpecialDrawFlagByMotionClassSubModeHideFlagAndReplayByte) {
    struct Case {
        uint8_t kindByte;  // class x 2
        uint8_t subMode, visible, replayAvailable;
        bool header;
        uint8_t expected;
    };
    // The class is the byte shifted right by one: 46 and 47 both give 23, 42 gives 21 and 10 gives
    // 5. 0x80 and 0xc8 have the top bit set and are negative as signed bytes.
    const Case cases[] = {
        {46, 0, 1, 0, true, 1},   // class 23: always
        {47, 0, 0, 0, true, 1},   // class 23 with the low bit
        {0x80, 0, 1, 0, true, 1}, // a negative class byte
        {0xc8, 0, 0, 0, true, 1},
        {42, 3, 0, 0, true, 1},   // class 21 in sub-mode 3
        {42, 11, 0, 0, true, 1},  // and 11
        {42, 4, 1, 1, true, 0},   // in no other sub-mode
        {10, 3, 1, 1, true, 1},   // another class: shown, replay byte set, sub-mode 3
        {10, 11, 1, 1, true, 1},
        {10, 3, 0, 1, true, 0},   // hidden
        {10, 11, 1, 0, true, 0},  // no replay waiting
        {10, 0, 1, 1, true, 0},   // outside the sub-modes
        {46, 0, 1, 1, false, 0},  // no motion header: cleared
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "class byte " << int(k.kindByte) << " sub-mode " << int(k.subMode)
                                          << " visible " << int(k.visible) << " replay " << int(k.replayAvailable)
                                          << (k.header ? "" : " no header"));
        // Each case rewrites the byte in the shared walk header, before person() starts the motion
        // from it.
        walk.h.kindByte = k.kindByte;
        MotionCtrl* c = person(3, kWalk, 10.0f);
        obj.visible = k.visible;
        // Preset to the opposite of the expected value, so a pass that writes nothing fails in
        // both directions.
        obj.specialDraw = uint8_t(1 - k.expected);
        // Taken away after the start. The bank's header still says class 23, so the cleared flag
        // shows that the controller's own pointer decides.
        if (!k.header) c->header = nullptr;
        mtSetCameraSubMode(k.subMode);
        mtReplayAvailable = k.replayAvailable;
        mtDrawPersonModels();
        EXPECT_EQ(obj.specialDraw, k.expected);
    }
}

TEST_F(MatchDisplay, UpperBodyLayerMergesIntoTheLowerPoseAndSetsTheYawOffset) {
    MotionCtrl* c = person(6, kWalk, 30.0f);
    mtPersons[6].facing = 3000;
    c->shownWord = 1000;  // the facing shown last frame
    c->blendFrames = 8;
    c->blendWeight = 0.5f;
    mtSetUpperLayer(6, kStill, 0.0f);
    // Called directly, without the person pass: skeleton 1 takes the layer's motion, then skeleton
    // 0 is merged with it, here to 2.5 - 10 = -7.5.
    mtBlendUpperBody(6);
    EXPECT_NEAR(chain(obj.model, 1)->matrix[13], -20.0f, 1e-4f) << "the upper track shows the second motion";
    EXPECT_NEAR(chain(obj.model)->matrix[13], 0.5f * 5.0f + 0.5f * -20.0f, 1e-3f) << "merged by the weight";
    EXPECT_FLOAT_EQ(obj.yawOffset, -1000.0f) << "(1000 - 3000) x 0.5";

    struct Case {
        uint16_t shown, facing;
        uint8_t blendFrames;
        float weight, offset;
    };
    // The difference shown - facing is taken in 16 bits: 65000 - 500 = 64500 wraps to -1036, and
    // 500 - 65000 wraps to 1036. It is then scaled by the blend weight.
    const Case cases[] = {
        {65000, 500, 8, 0.5f, -518.0f},  // the difference wraps: -1036 x 0.5
        {500, 65000, 4, 0.25f, 259.0f},  // 1036 x 0.25
        {1000, 3000, 0, 1.0f, 3000.0f},  // no blend: the facing itself
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.shown << " -> " << k.facing);
        c->shownWord = k.shown;
        mtPersons[6].facing = k.facing;
        c->blendFrames = k.blendFrames;
        c->blendWeight = k.weight;
        // The layer set above is still in place; the cases change just the facings and the blend.
        mtBlendUpperBody(6);
        EXPECT_FLOAT_EQ(obj.yawOffset, k.offset);
    }

    // Each frame's pass merges the layer too, the weight being the lower
    // (current) motion's share, and remembers this frame's facing.
    c->blendSrcId = kStand;
    c->blendSrcFrame = 0.0f;
    c->blendFrames = 8;
    c->blendWeight = 0.25f;
    mtPersons[6].facing = 1234;
    mtDrawPersonModels();
    // 1.25 - 15 = -13.75. Had the lower pose first been blended with the stand motion it would be
    // -4, and the merge would give -16, so the layer replaces the controller's own blend.
    EXPECT_NEAR(chain(obj.model)->matrix[13], 0.25f * 5.0f + 0.75f * -20.0f, 1e-3f);
    EXPECT_EQ(c->shownWord, 1234);
    objUpdateModelLists();
    EXPECT_NEAR(obj.model->parts[0].inst->nodeMatrices[13], -13.75f, 1e-3f);
    // Without a layer the controller's own blend stands alone.
    mtSetUpperLayer(6, MOTION_NONE, 0.0f);
    mtDrawPersonModels();
    // -5.25 + 1.25 = -4. The weight is still the 0.25 set above, so drawing must not advance the
    // blend.
    EXPECT_NEAR(chain(obj.model)->matrix[13], 0.75f * -7.0f + 0.25f * 5.0f, 1e-3f);
}

TEST_F(MatchDisplay, BallLightRampPlacementShadingAndGroundMarker) {
    // No skeletons and no parts are needed, as the hooks are checked through the models' own
    // fields.
    ObjModel* ball = objModelCreate(0, 0, 0, 0, 0);
    ObjModel* marker = objModelCreate(0, 0, 0, 0, 0);
    models.push_back(ball);
    models.push_back(marker);
    mtBall->model = ball;
    mtGroundMarker = marker;
    struct Ramp {
        uint8_t showing;
        std::array<float, 3> ramp;
    };
    const Ramp ramps[] = {{0, {1.6f, 2.4f, 4.0f}}, {1, {2.0f, 3.0f, 10.0f}}};
    for (const Ramp& r : ramps) {
        rpShowing = r.showing;
        // The ball's light ramp is written by the person pass, not by the ball's draw hook.
        mtDrawPersonModels();
        for (int i = 0; i < 3; i++) EXPECT_EQ(ball->lightRamp[i], r.ramp[i]) << "replay " << int(r.showing);
    }
    rpShowing = 0;

    mtBall->pos[0] = 1000.0f;
    mtBall->pos[1] = -28.0f;
    mtBall->pos[2] = -500.0f;
    fxSceneLightByte = 0;
    // Neither this 0.5 nor the marker's drawn flag below is the expected result, so both checks
    // fail if the hook does nothing.
    ball->lightFactor = 0.5f;
    mtMarkerX = 32767;
    marker->drawn = 1;
    mtDrawBallModel();
    // Match units become scene units by a division by five, with x negated: 1000 gives -200, while
    // -28 and -500 keep their sign. The marker further down follows the same rule.
    EXPECT_FLOAT_EQ(ball->pos[0], -200.0f);
    EXPECT_FLOAT_EQ(ball->pos[1], -5.6f);
    EXPECT_FLOAT_EQ(ball->pos[2], -100.0f);
    EXPECT_EQ(ball->lightFactor, 0.0f) << "no scene light: the first light state";
    EXPECT_EQ(marker->drawn, 0) << "marker word 32767 hides it";
    // A shade map whose cell under the ball (column 15, row 14) is a
    // quarter shaded: the ball takes the three quarters of light left.
    std::vector<uint8_t> shade(12 + FX_SHADE_CELLS * sizeof(FxShadeCell), 0);
    // The map's first four bytes hold the offset of its cells, here right behind a 12-byte header.
    const uint32_t gridAt = 12;
    std::memcpy(shade.data(), &gridAt, 4);
    const FxShadeCell quarter{0, 16384, 0};
    // Cells are stored row by row, 30 to a row, so row 14, column 15 is cell 14 * 30 + 15 = 435.
    std::memcpy(shade.data() + gridAt + (14 * 30 + 15) * sizeof(FxShadeCell), &quarter, sizeof quarter);
    ASSERT_EQ(fxSetShadeMap(shade.data(), uint32_t(shade.size())), 1);
    fxSceneLightByte = 1;
    mtMarkerX = 500;
    mtMarkerZ = -250;
    mtDrawBallModel();
    EXPECT_NEAR(ball->lightFactor, 0.75f, 1e-4f);
    // Drops the map before the local bytes it was set from go out of scope.
    fxShadeMapReset();
    EXPECT_EQ(marker->drawn, 1);
    EXPECT_FLOAT_EQ(marker->pos[0], -100.0f);
    EXPECT_FLOAT_EQ(marker->pos[1], 0.0f);
    EXPECT_FLOAT_EQ(marker->pos[2], -50.0f);

    objSetSceneActive(0);
    mtBall->pos[0] = 0.0f;
    // A value neither ramp contains; together with the ball's new x of 0 it would reveal a hook
    // that still ran.
    ball->lightRamp[0] = -1.0f;
    mtDrawBallModel();
    mtDrawPersonModels();
    EXPECT_FLOAT_EQ(ball->pos[0], -200.0f) << "scene not updating: left alone";
    EXPECT_EQ(ball->lightRamp[0], -1.0f);
}

// A body instance of n nodes with identity matrices at the given origins.
struct Leg {
    std::array<float, 3> hip, knee, foot;
};
// Fixture for the foot plant, which works on the node matrices of a model's part and needs no
// skeleton or controller. A test builds a model, places hip, knee and foot, plants the leg and
// compares.
class FootPlant : public ::testing::Test {
protected:
    std::vector<uint8_t> bytes;
    MdlFile mdl{};
    ObjModel* m = nullptr;
    void SetUp() override {
        c9Reset();
        memInit();
    }
    void TearDown() override { objModelFree(m); }
    // Call it with no model alive: it overwrites m and replaces the bytes that mdl points into.
    // The returned matrices belong to the model and end with it.
    float* build(int nodes) {
        TestModelFile t;
        for (int i = 0; i < nodes; i++) t.nodes.push_back({0, 0, 0, 0, 0, 0});
        t.triangle = true;
        bytes = t.build();
        mdl = MdlFile{bytes.data(), uint32_t(bytes.size())};
        m = objModelCreate(0, 1, 0, 0, 0);
        objModelAttachPart(m, 0, &mdl);
        float* mats = m->parts[0].inst->nodeMatrices;
        for (int i = 0; i < nodes; i++) {
            std::memset(mats + 16 * i, 0, 64);
            // Elements 0, 5, 10 and 15 are the diagonal, so each node starts unrotated at the
            // origin.
            for (int d = 0; d < 4; d++) mats[16 * i + 5 * d] = 1.0f;
        }
        return mats;
    }
    // Writes the three position floats and leaves the node's rotation as it was.
    static void place(float* mats, int node, const std::array<float, 3>& p) { std::memcpy(mats + 16 * node + 12, p.data(), 12); }
    static std::array<float, 3> at(const float* mats, int node) {
        return {mats[16 * node + 12], mats[16 * node + 13], mats[16 * node + 14]};
    }
    static float dist(const std::array<float, 3>& a, const std::array<float, 3>& b) {
        return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
    }
    // Where child lies in the parent node's own frame (its basis rows).
    static std::array<float, 3> inFrame(const float* mats, int parent, const std::array<float, 3>& child) {
        // Dot products with the basis rows undo the parent's rotation. With identity rows, a hip
        // at y 10 and a knee at y -6 give a y of -16.
        const float* p = mats + 16 * parent;
        const float d[3] = {child[0] - p[12], child[1] - p[13], child[2] - p[14]};
        std::array<float, 3> r{};
        for (int row = 0; row < 3; row++) r[size_t(row)] = d[0] * p[4 * row] + d[1] * p[4 * row + 1] + d[2] * p[4 * row + 2];
        return r;
    }
};

TEST_F(FootPlant, FootRestsOnThePlaneWithBoneLengthsAndJointFramesKept) {
    struct Case {
        int leg;
        Leg l;
    };
    const Case cases[] = {
        {0, {{0, 10, 0}, {0, -6, 2}, {0, -12, 0}}},
        {1, {{3, 15, 1}, {4, -5, 4}, {6, -9, 2}}},
        {0, {{0, 20, 0}, {0, -5, 0}, {0, -30, 0}}},  // a straight leg: the knee bends to one side
    };
    // The two legs alternate in the node order: leg 0 is nodes 0, 2, 4 and leg 1 is nodes 1, 3, 5.
    const int hipNode[2] = {0, 1}, kneeNode[2] = {2, 3}, footNode[2] = {4, 5};
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "leg " << k.leg << " hip y " << k.l.hip[1]);
        float* mats = build(19);
        const int h = hipNode[k.leg], n = kneeNode[k.leg], f = footNode[k.leg];
        place(mats, h, k.l.hip);
        place(mats, n, k.l.knee);
        place(mats, f, k.l.foot);
        const float thigh = dist(k.l.hip, k.l.knee), shin = dist(k.l.knee, k.l.foot);
        // Taken while all matrices are unrotated. Afterwards the knee has moved, so the same local
        // position comes out only if the hip's rows turned along with the thigh.
        const std::array<float, 3> kneeInHip = inFrame(mats, h, k.l.knee);
        const std::array<float, 3> footInKnee = inFrame(mats, n, k.l.foot);
        mtFootPlant(m, k.leg);
        const std::array<float, 3> knee = at(mats, n), foot = at(mats, f);
        EXPECT_NEAR(foot[1], MT_FOOT_PLANE, 1e-4f);
        EXPECT_NEAR(dist(k.l.hip, knee), thigh, 1e-3f);
        EXPECT_NEAR(dist(knee, foot), shin, 1e-3f);
        // The joints turned with their bones: each child keeps its place in its parent's frame.
        const std::array<float, 3> kneeNow = inFrame(mats, h, knee), footNow = inFrame(mats, n, foot);
        for (int i = 0; i < 3; i++) {
            EXPECT_NEAR(kneeNow[size_t(i)], kneeInHip[size_t(i)], 1e-3f) << i;
            EXPECT_NEAR(footNow[size_t(i)], footInKnee[size_t(i)], 1e-3f) << i;
        }
        EXPECT_EQ(at(mats, h), k.l.hip) << "the hip stays where it is";
        // The other leg's nodes are not touched.
        const int other = 1 - k.leg;
        // build() left the other foot at the origin and place() never touched it, so any other
        // value was written by the plant.
        EXPECT_EQ(at(mats, footNode[other]), (std::array<float, 3>{0, 0, 0}));
        objModelFree(m);
        // Cleared after the free so that TearDown does not free the same model again.
        m = nullptr;
    }
}

TEST_F(FootPlant, LegsNotBelowThePlaneAndSmallModelsAreLeftAlone) {
    struct Case {
        int nodes;
        Leg l;
        const char* what;
    };
    // The plant needs knee and foot both below the plane, so each of the first three rows breaks
    // that condition. The last row repeats a leg that is planted with 19 nodes, leaving the node
    // count as the only reason to refuse.
    const Case cases[] = {
        {19, {{0, 10, 0}, {0, 2, 1}, {0, -4.0f, 0}}, "the whole leg above the plane"},
        {19, {{0, 10, 0}, {0, 2, 1}, {0, -9.0f, 0}}, "only the foot below"},
        {19, {{0, 10, 0}, {0, -9, 1}, {0, -4.0f, 0}}, "only the knee below"},
        {12, {{0, 10, 0}, {0, -6, 2}, {0, -12, 0}}, "twelve bones"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        float* mats = build(k.nodes);
        place(mats, 0, k.l.hip);
        place(mats, 2, k.l.knee);
        place(mats, 4, k.l.foot);
        // A copy of all node matrices, compared exactly, so a change to any node counts and not
        // just to the leg's three.
        std::vector<float> before(mats, mats + 16 * k.nodes);
        mtFootPlant(m, 0);
        EXPECT_EQ(std::vector<float>(mats, mats + 16 * k.nodes), before);
        objModelFree(m);
        m = nullptr;
    }
    mtFootPlant(nullptr, 0);  // no model: nothing to do
}

TEST_F(MatchDisplay, SwayFollowsTheLookTurnForShownPersonsWithFreeDetail) {
    struct Case {
        uint8_t visible, levelFixed;
        bool moved;
    };
    const Case cases[] = {{1, 0, true}, {0, 0, false}, {1, 1, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "visible " << int(k.visible) << " fixed " << int(k.levelFixed));
        MotionCtrl* c = person(12, kWalk, 0.0f);
        obj.visible = k.visible;
        obj.levelFixed = k.levelFixed;
        obj.sway[0] = obj.sway[1] = 9.0f;
        const float turn[2] = {0.5f, -1.0f};  // the look pass's head turn, yaw and pitch
        // The turn is copied in as raw bytes, yaw at byte 12 of the look data and pitch right
        // after it.
        std::memcpy(reinterpret_cast<uint8_t*>(c->look) + 12, turn, sizeof turn);
        mtDrawPersonSway();
        // The sway is the turn times -1/32: 0.5 gives -0.015625 and -1.0 gives 0.03125. The 9.0
        // set above marks a person who was skipped.
        EXPECT_FLOAT_EQ(obj.sway[0], k.moved ? -0.015625f : 9.0f);
        EXPECT_FLOAT_EQ(obj.sway[1], k.moved ? 0.03125f : 9.0f);
    }
}

TEST_F(MatchDisplay, ReplayClockFollowsTheCursorAndCountsOutsidePlayback) {
    EXPECT_EQ(brClock, 0.0f);
    // The counter is shown first and advanced afterwards, so the first draw gives 0 and three
    // draws leave it at 3 for the check after playback.
    for (float expected : {0.0f, 1.0f, 2.0f}) {
        mtDrawReplayClock();
        EXPECT_EQ(brClock, expected) << "a counter outside playback";
    }
    struct Case {
        uint16_t frame, oldest;
        uint8_t subFrame;
        float clock;
    };
    // The cursor counts in eighths of a frame. A frame below oldest has wrapped and gains 300: 10
    // + 0.5 + 300 = 310.5, times 3 is 931.5. Frame 250 is not below 200 and gains nothing.
    const Case cases[] = {
        {10, 0, 4, 31.5f},     // (10 + 4/8) x 3
        {10, 200, 4, 931.5f},  // wrapped past the ring's end: + 300
        {250, 200, 0, 750.0f},
        {199, 200, 7, (199.0f + 0.875f + 300.0f) * 3.0f},
    };
    rpShowing = 1;
    for (const Case& k : cases) {
        rpCursor.frame = k.frame;
        rpCursor.oldest = k.oldest;
        rpCursor.subFrame = k.subFrame;
        mtDrawReplayClock();
        EXPECT_FLOAT_EQ(brClock, k.clock) << "frame " << k.frame << " oldest " << k.oldest;
    }
    rpShowing = 0;
    mtDrawReplayClock();
    EXPECT_EQ(brClock, 3.0f) << "the counter did not run during playback";
    objSetSceneActive(0);
    mtDrawReplayClock();
    EXPECT_EQ(brClock, 3.0f) << "not while the scene does not update";
    objSetSceneActive(1);
    mtDrawReplayClock();
    EXPECT_EQ(brClock, 4.0f);
}

TEST(MatchNearestActive, SmallestDistanceTiesToTheHigherIndexNoneIsZero) {
    struct Case {
        int side;
        std::vector<std::pair<int, uint32_t>> active;  // person, distance value
        std::vector<std::pair<int, uint32_t>> inactive;
        int expected;
    };
    // In the unsigned row 0x80000000 would be negative as a signed value and person 22 would win;
    // read unsigned it is the larger distance, so 12 is expected.
    const Case cases[] = {
        {0, {{3, 900}, {7, 400}, {9, 800}}, {}, 7},
        {0, {{2, 400}, {7, 400}}, {}, 7},                    // tie: the first found scanning down from 11
        {0, {{11, 0}, {1, 0}}, {}, 11},
        {0, {{5, 500}}, {{4, 10}}, 5},                       // an inactive nearer person does not count
        {0, {{13, 1}}, {{0, 0}}, 0},                         // the other side and the referee: none
        {1, {{12, 0x7fffffffu}, {22, 0x80000000u}}, {}, 12}, // unsigned comparison
        {1, {{14, 300}, {20, 300}, {12, 300}}, {}, 20},
        {1, {}, {{15, 1}, {16, 2}}, 0},
    };
    for (const Case& k : cases) {
        mtMatchStateReset();
        // Makes each person eligible except for being in play. The cases then switch persons on
        // one by one.
        for (int i = 0; i < MT_PERSONS; i++) {
            PersonRecord& p = mtPersons[i];
            p.motion = mtMotionCtrl(i);
            // Persons 0 to 11 belong to side 0 and those from 12 on to side 1, with squad slots
            // counted from 0 within each side.
            p.team = uint8_t(i >= 12);
            p.squadSlot = uint8_t(i % 12);
            p.actionState = ACT_0_STAND;
            // Smaller than nearly all distances in the table, so a search that forgot to check who
            // is in play would pick an unlisted person.
            p.oppGoalDist2 = 1;
            SquadParamRecord* r = mtSquadRecord(p.team, p.squadSlot);
            r->usable = 1;
            r->unavailable = 0;
        }
        for (auto [i, d] : k.active) {
            mtMotionCtrlSetInPlay(mtMotionCtrl(i), 1);
            mtPersons[i].oppGoalDist2 = d;
        }
        for (auto [i, d] : k.inactive) {
            // These are in play like the active ones, so the action state alone has to rule them
            // out.
            mtMotionCtrlSetInPlay(mtMotionCtrl(i), 1);
            mtPersons[i].actionState = ACT_255_INACTIVE;
            mtPersons[i].oppGoalDist2 = d;
        }
        EXPECT_EQ(mtSideNearestActive(k.side), k.expected) << "side " << k.side << " case " << (&k - cases);
    }
}

}  // namespace
