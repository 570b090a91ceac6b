// Engine objects: the list through create and destroy, kept objects, set-up
// from the type table, parameters and the body shape derived from them, and
// the level-of-detail choice.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "runtime/memory.h"
#include "runtime/objcache.h"
#include "runtime/object.h"
#include "runtime/view.h"
#include "support/reset.h"

namespace {

class Objects : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        sysViewInitCopies();
        sysViewReset();
    }
    void TearDown() override { objDestroyAll(); }
    std::vector<EngineObject*> list() {
        std::vector<EngineObject*> v;
        for (EngineObject* o = objListHead(); o; o = o->next) v.push_back(o);
        return v;
    }
};

TEST_F(Objects, CreatePushesAtTheHeadWithItsDefaults) {
    EngineObject* a = objCreate(3);
    EngineObject* b = objCreate(34);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(list(), (std::vector<EngineObject*>{b, a}));
    EXPECT_EQ(a->index, 3);
    EXPECT_EQ(a->visible, 1);
    EXPECT_EQ(a->linked, 1);
    EXPECT_EQ(a->state, OBJ_IDLE);
    EXPECT_EQ(a->position, a->inlinePos);
    for (uint8_t p : a->partBytes) EXPECT_EQ(p, 7);
    ASSERT_NE(a->model, nullptr);
    EXPECT_EQ(a->model->partCount, 0);
    EXPECT_EQ(a->model->skeletons, nullptr);
    // Every per-object cache table has 35 slots.
    EXPECT_EQ(objCreate(35), nullptr);
    EXPECT_EQ(objCreate(-1), nullptr);
    EXPECT_EQ(list().size(), 2u);
}

TEST_F(Objects, DestroyRelinksHeadAndMiddleAndAllSurvivesTheWalk) {
    EngineObject* a = objCreate(0);
    EngineObject* b = objCreate(1);
    EngineObject* c = objCreate(2);
    EngineObject* d = objCreate(3);  // list: d c b a
    for (EngineObject* o : {a, b, c, d}) {
        o->type = 8;
        o->state = OBJ_CREATED;
        objSetup(o);
    }
    ASSERT_EQ(objModelListHead(1), d->model);
    objDestroy(d);  // the head
    EXPECT_EQ(list(), (std::vector<EngineObject*>{c, b, a}));
    objDestroy(b);  // a middle one
    EXPECT_EQ(list(), (std::vector<EngineObject*>{c, a}));
    EXPECT_EQ(c->next, a);
    // Their models left model draw list 1 with them.
    int models = 0;
    for (ObjModel* m = objModelListHead(1); m; m = m->next) models++;
    EXPECT_EQ(models, 2);
    objCreate(4);
    objDestroyAll();  // frees each object while walking (the sanitizer build checks the walk)
    EXPECT_EQ(objListHead(), nullptr);
    EXPECT_EQ(objModelListHead(1), nullptr);
}

TEST_F(Objects, KeptObjectStaysListedWithoutModelAndSetsUpAgain) {
    EngineObject* other = objCreate(1);
    EngineObject* k = objCreate(2);
    k->keep = 1;
    k->type = 8;
    k->state = OBJ_CREATED;
    objSetup(k);
    k->cleared = 5;
    objDestroy(k);
    EXPECT_EQ(list(), (std::vector<EngineObject*>{k, other}));
    EXPECT_EQ(k->state, OBJ_IDLE);
    EXPECT_EQ(k->model, nullptr);
    EXPECT_EQ(k->linked, 1);
    EXPECT_EQ(k->cleared, 0u);
    EXPECT_EQ(objModelListHead(1), nullptr);
    k->state = OBJ_CREATED;
    objSetup(k);
    ASSERT_NE(k->model, nullptr);
    EXPECT_EQ(k->state, OBJ_SETUP);
    EXPECT_EQ(objModelListHead(1), k->model);
}

TEST_F(Objects, SetupBuildsTheModelOfItsTypeOnceAndKeepsItWhenRepeated) {
    struct Case {
        uint32_t type;
        int skeletons, parts, skinned, meshes, shadows;
        int levels;  // levels the kind's init gives
    };
    const Case cases[] = {
        {0, 2, 5, 3, 3, 2, 5}, {1, 2, 5, 3, 3, 2, 5}, {2, 2, 3, 3, 2, 2, 5}, {3, 1, 1, 0, 0, 2, 0},
        {4, 1, 1, 3, 1, 2, 0}, {5, 1, 1, 3, 1, 2, 0}, {6, 1, 1, 0, 2, 2, 0}, {7, 2, 1, 0, 0, 0, 0},
        {8, 0, 1, 0, 0, 0, 0}, {9, 1, 1, 3, 2, 2, 0},
    };
    for (const Case& c : cases) {
        EngineObject* o = objCreate(int(c.type));
        o->type = c.type;
        o->state = OBJ_CREATED;
        o->levelFixed = 1;
        objSetup(o);
        ObjModel* m = o->model;
        ASSERT_NE(m, nullptr) << "type " << c.type;
        EXPECT_EQ(o->state, OBJ_SETUP);
        EXPECT_EQ(m->skeletonCount, c.skeletons ? c.skeletons + 2 : 0) << "type " << c.type;
        EXPECT_EQ(m->partCount, c.parts) << "type " << c.type;
        EXPECT_EQ(m->skinnedCount, c.skinned) << "type " << c.type;
        EXPECT_EQ(m->meshCount, c.meshes) << "type " << c.type;
        EXPECT_EQ(m->shadowCount, c.shadows) << "type " << c.type;
        EXPECT_EQ(m->linked, 1);
        EXPECT_EQ(m->list, 1);
        EXPECT_EQ(m->drawn, 1);
        EXPECT_EQ(m->nodeScales, &o->boneScales[0][0]);
        EXPECT_EQ(o->levelCount, c.levels) << "type " << c.type;
        EXPECT_EQ(o->levelFixed, 0);
        EXPECT_EQ(o->refresh, 1);
        for (int s = 0; s < m->skeletonCount; s++) EXPECT_NE(m->skeletons[s].track, nullptr) << "type " << c.type;
        objSetup(o);
        EXPECT_EQ(o->model, m) << "type " << c.type << ": set up again keeps its model";
    }
    EngineObject* bad = objCreate(20);
    bad->type = OBJ_TYPES;
    bad->state = OBJ_CREATED;
    EXPECT_EQ(objSetup(bad), 0);
    EXPECT_EQ(bad->state, OBJ_CREATED);
}

TEST_F(Objects, UpdateSkipsObjectsNotSetUp) {
    EngineObject* o = objCreate(0);
    EXPECT_EQ(objCallUpdate(o), o);
    o->type = 8;
    o->state = OBJ_CREATED;
    objSetupAll();
    EXPECT_EQ(o->state, OBJ_SETUP);
    EXPECT_EQ(objSetupAndUpdate(o), o);
    objUpdateAll();
    EXPECT_EQ(objCallUpdate(o), o);
}

TEST_F(Objects, RefreshClearsCulledOfObjectsInUse) {
    EngineObject* idle = objCreate(0);
    EngineObject* used = objCreate(1);
    idle->culled = used->culled = 1;
    used->state = OBJ_CREATED;
    objRequestRefreshAll();
    EXPECT_EQ(idle->culled, 1);
    EXPECT_EQ(idle->refresh, 0);
    EXPECT_EQ(used->culled, 0);
    EXPECT_EQ(used->refresh, 1);
}

TEST_F(Objects, HeapNumberStartsAtOne) {
    EXPECT_EQ(objGetHeap(), 1);
    objSetHeap(13);
    EXPECT_EQ(objGetHeap(), 13);
    objResetHeap();
    EXPECT_EQ(objGetHeap(), 1);
}

// A small body-shape block whose values tell the rows apart.
struct Shape {
    float heightRange[2] = {160, 200};
    float weightLimits[4] = {60, 82, 70, 100};
    float rows[6] = {1, 1, 1, 2, 0.5f, 3};
    float widthRange[5] = {0.9f, 1.1f, 0, 1.0f, 1.3f};
    float region[10 * 18];
    int8_t build[2 * 10] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -7, -6, -5, -4, -3, -2, -1, 0, 1, 2};
    ObjBodyShape block;
    Shape() {
        // Region row r, entry e: 1 + r / 10 + e / 1000.
        for (int r = 0; r < 10; r++)
            for (int e = 0; e < 18; e++) region[r * 18 + e] = 1.0f + r * 0.1f + e * 0.001f;
        block = ObjBodyShape{heightRange, weightLimits, rows, 2, widthRange, region, 10, build, 2};
    }
    float P(int r, int e) const { return region[r * 18 + e]; }
};

TEST_F(Objects, ParamsRewriteTheThirdPartAndTakeTheBuildRow) {
    Shape shape;
    objSetBodyShapeOverride(&shape.block);
    EngineObject* o = objCreate(0);
    struct Case {
        uint8_t third, fourth, build;
        uint8_t wantThird;
        uint8_t wantPart0, wantPart9;
    };
    const Case cases[] = {
        {3, 4, 0, 6, 7, 7},   // fourth part below 5: doubled
        {3, 5, 0, 7, 7, 7},   // fourth part 5 or more: doubled plus one
        {3, 9, 1, 7, 7, 7},   // build row 0 is all zero offsets
        {0, 0, 2, 0, 0, 9},   // build row 1: part byte r becomes r
        {1, 0, 3, 2, 0, 9},   // no row 2: the part bytes stay
    };
    for (const Case& c : cases) {
        uint8_t rec[OBJ_PARAM_BYTES] = {};
        rec[OBJP_PARTS + 2] = c.third;
        rec[OBJP_PARTS + 3] = c.fourth;
        rec[OBJP_BUILD] = c.build;
        rec[43] = 0xAB;  // carried unread
        objSetParams(o, rec);
        EXPECT_EQ(o->params[OBJP_PARTS + 2], c.wantThird) << int(c.third) << "/" << int(c.fourth);
        EXPECT_EQ(o->params[43], 0xAB);
        EXPECT_EQ(o->partBytes[0], c.wantPart0) << "build " << int(c.build);
        EXPECT_EQ(o->partBytes[9], c.wantPart9) << "build " << int(c.build);
    }
}

TEST_F(Objects, BodyShapeFromHeightAndWeight) {
    Shape shape;
    objSetBodyShapeOverride(&shape.block);
    EngineObject* o = objCreate(0);
    struct Case {
        const char* what;
        uint8_t height, weight;
        float width;  // width (= depth) scale
        float axisY;  // with height row 0 (y factor 1)
    };
    const float H150 = 150 * 0.005441022f, H180 = 180 * 0.005441022f, H200 = 200 * 0.005441022f;
    const Case cases[] = {
        // t = 0.5: weight limits 65..91; above the limit gives the limit's width b = 1.2.
        {"heavy", 180, 120, 1.2f, H180 * 1.11f},
        {"light", 180, 30, 0.95f, H180 * 1.11f},
        // t = 0.25: limits 62.5..86.5; 95 clamps to 86.5, truncated to 86: u = 23.5 / 24.
        {"clamped weight truncates", 170, 95, 0.925f + 0.225f * (23.5f / 24.0f), 170 * 0.005441022f * 1.11f},
        // Below h0 the height fraction is 0; the y axis counts the shortfall under 0.87 half.
        {"short", 150, 60, 0.9f, ((H150 - 0.87f) * 0.5f + 0.87f) * 1.11f},
        // At h1: the excess over 1.006 counts half.
        {"tall", 200, 100, 1.3f, ((H200 - 1.006f) * 0.5f + 1.006f) * 1.11f},
    };
    for (const Case& c : cases) {
        uint8_t rec[OBJ_PARAM_BYTES] = {};
        rec[OBJP_HEIGHT] = c.height;
        rec[OBJP_WEIGHT] = c.weight;
        rec[OBJP_WIDTH_ROW] = 1;
        rec[OBJP_BUILD] = 2;  // part byte r = r
        objSetParams(o, rec);
        objApplyParams(o);
        const float H = c.height * 0.005441022f;
        EXPECT_NEAR(o->heightScale, H, 1e-6f) << c.what;
        EXPECT_NEAR(o->widthScale, c.width, 1e-5f) << c.what;
        EXPECT_EQ(o->depthScale, o->widthScale) << c.what;
        EXPECT_NEAR(o->axisScales[0], c.width * 2 * 1.07f, 1e-5f) << c.what << ": width row 1, x";
        EXPECT_NEAR(o->axisScales[1], c.axisY, 1e-5f) << c.what;
        EXPECT_NEAR(o->axisScales[2], c.width * 3 * 1.07f, 1e-5f) << c.what << ": width row 1, z";
        EXPECT_NEAR(o->axisScales[3], H, 1e-6f) << c.what;

        // Bones: which region row and entry scale which component.
        const float W = o->widthScale, L = 2 * shape.P(9, 17);
        struct Bone {
            int k;
            float x, y, z, w;
        };
        const float* A = o->axisScales;
        const Bone bones[] = {
            {0, L * H, shape.P(5, 9) * W, shape.P(5, 10) * W, L * H},
            {1, L * H, shape.P(5, 11) * W, shape.P(5, 12) * W, L * H},
            {3, L * H, shape.P(7, 13) * W, shape.P(7, 14) * W, L * H},
            {4, L * H, shape.P(8, 15) * W, shape.P(8, 16) * W, L * H},
            {6, H, shape.P(4, 7) * W, shape.P(4, 8) * W, H},
            {8, shape.P(3, 4) * H, shape.P(4, 2) * W, shape.P(2, 3) * W, shape.P(2, 3) * H},
            {14, H, shape.P(6, 6) * W, shape.P(6, 5) * W, H},
            {11, H, shape.P(1, 1) * W, shape.P(1, 1) * W, H},
            {13, L * H, W, W, L * H},
            {16, A[0], A[1], A[2], shape.P(0, 0) * A[3]},
            {18, H, W, W, H},
        };
        for (const Bone& b : bones) {
            const float want[4] = {b.x, b.y, b.z, b.w};
            for (int i = 0; i < 4; i++)
                EXPECT_NEAR(o->boneScales[b.k][i], want[i] * 0.125f, 1e-5f) << c.what << " bone " << b.k << "." << i;
        }
    }
}

// A few bones worked out by hand from the Shape block, build row 1 (part
// byte r = r, so region r is row r: entry e = 1 + r / 10 + e / 1000).
// Heavy, 180 cm and 120 kg: H = 180 x 0.005441022 = 0.97938396; t = 0.5,
// weight limits 65..91, 120 clamps to 91, u = 1: W = D = 1.1 + 0.2 x 0.5 = 1.2.
// L = 2 x row 9 entry 17 = 2 x 1.917 = 3.834. Every component x 0.125.
// Tall, 200 cm and 100 kg: H = 1.0882044, t = 1, u = 1, W = 1.3; the height
// axis takes (1.0882044 - 1.006) / 2 + 1.006 = 1.0471022.
TEST_F(Objects, BoneScalesWorkedByHand) {
    Shape shape;
    objSetBodyShapeOverride(&shape.block);
    EngineObject* o = objCreate(0);
    struct Case {
        const char* what;
        uint8_t height, weight;
        int bone;
        float want[4];
    };
    const Case cases[] = {
        // (L H, row 5 entry 9 x W, entry 10 x D, L H): 3.834 x 0.97938396 = 3.7549581,
        // 1.509 x 1.2 = 1.8108, 1.510 x 1.2 = 1.812.
        {"heavy, hip", 180, 120, 0, {0.46936976f, 0.22635f, 0.2265f, 0.46936976f}},
        // (row 3 entry 4 x H, row 4 entry 2 x W, row 2 entry 3 x D, row 2 entry 3 x H):
        // 1.304 x 0.97938396 = 1.2771167, 1.402 x 1.2 = 1.6824, 1.203 x 1.2 = 1.4436,
        // 1.203 x 0.97938396 = 1.1781989.
        {"heavy, bone 8", 180, 120, 8, {0.15963959f, 0.2103f, 0.18045f, 0.14727486f}},
        // (H, row 1 entry 1 x W, the same x D, H): 1.101 x 1.2 = 1.3212.
        {"heavy, bone 11", 180, 120, 11, {0.122423f, 0.16515f, 0.16515f, 0.122423f}},
        // The axis scales: 1.2 x 2 x 1.07 = 2.568, 0.97938396 x 1 x 1.11 = 1.0871162,
        // 1.2 x 3 x 1.07 = 3.852; row 0 entry 0 (1.0) x H.
        {"heavy, bone 16", 180, 120, 16, {0.321f, 0.13588952f, 0.4815f, 0.122423f}},
        {"heavy, bone 18 (H, W, D, H)", 180, 120, 18, {0.122423f, 0.15f, 0.15f, 0.122423f}},
        // 1.3 x 2 x 1.07 = 2.782, 1.0471022 x 1.11 = 1.1622834, 1.3 x 3 x 1.07 = 4.173.
        {"tall, bone 16", 200, 100, 16, {0.34775f, 0.14528543f, 0.521625f, 0.13602555f}},
    };
    for (const Case& c : cases) {
        uint8_t rec[OBJ_PARAM_BYTES] = {};
        rec[OBJP_HEIGHT] = c.height;
        rec[OBJP_WEIGHT] = c.weight;
        rec[OBJP_WIDTH_ROW] = 1;
        rec[OBJP_BUILD] = 2;
        objSetParams(o, rec);
        objApplyParams(o);
        for (int i = 0; i < 4; i++) EXPECT_NEAR(o->boneScales[c.bone][i], c.want[i], 2e-6f) << c.what << " ." << i;
    }
}

TEST_F(Objects, RowIndexesPastTheTablesTakeTheLastRow) {
    Shape shape;
    objSetBodyShapeOverride(&shape.block);
    EngineObject* o = objCreate(0);
    uint8_t rec[OBJ_PARAM_BYTES] = {};
    rec[OBJP_HEIGHT] = 180;
    rec[OBJP_WEIGHT] = 70;
    rec[OBJP_WIDTH_ROW] = 200;   // two rows only
    rec[OBJP_HEIGHT_ROW] = 255;
    objSetParams(o, rec);
    o->partBytes[9] = 250;  // ten region rows only
    objApplyParams(o);
    EXPECT_NEAR(o->axisScales[0], o->widthScale * 2 * 1.07f, 1e-5f);
    EXPECT_NEAR(o->axisScales[1], o->heightScale * 0.5f * 1.11f, 1e-5f);
    EXPECT_NEAR(o->boneScales[12][0], 2 * shape.P(9, 17) * o->heightScale * 0.125f, 1e-5f);
}

// Level methods that count their calls.
int gCalls[5];
int m0(EngineObject*) { return ++gCalls[0]; }
int m1(EngineObject*) { return ++gCalls[1]; }
int m2(EngineObject*) { return ++gCalls[2]; }
int m3(EngineObject*) { return ++gCalls[3]; }
int m4(EngineObject*) { return ++gCalls[4]; }
const ObjMethod kMethods[5] = {m0, m1, m2, m3, m4};
const float kLevels[5] = {0.056f, 0.6f, 2.0f, 2.4f, 4.0f};

class Lod : public Objects {
protected:
    void SetUp() override {
        Objects::SetUp();
        for (int& c : gCalls) c = 0;
        o = objCreate(0);
        objModelFree(o->model);
        o->model = objModelCreate(0, 5, 0, 0, 0);
        objSetLodTable(o, kLevels, 5);
        objSetMethods(o, kMethods);
    }
    int calls() const { return gCalls[0] + gCalls[1] + gCalls[2] + gCalls[3] + gCalls[4]; }
    EngineObject* o = nullptr;
};

TEST_F(Lod, LevelFollowsDepthWithAMarginOnlyTowardsCoarser) {
    struct Step {
        float depth;
        int level;
        int calls;  // method calls so far
    };
    const Step steps[] = {
        {1.0f, 1, 1},     // coarser by far: level 1, its method once
        {1.0f, 1, 1},     // unchanged: no call
        {0.62f, 1, 1},    // still beyond level 1's distance
        {0.59f, 0, 2},    // finer needs no margin
        {0.62f, 0, 2},    // 0.02 beyond: not enough
        {0.632f, 0, 2},   // 0.032 beyond: not enough
        {0.634f, 1, 3},   // 0.034 beyond: coarser
        {2.01f, 1, 3},    // the same margin from level 1 to 2
        {2.05f, 2, 4},
        {9.0f, 4, 5},     // several levels at once: one call
        {0.0f, 0, 6},
    };
    for (const Step& s : steps) {
        o->depth = s.depth;
        EXPECT_EQ(objSelectLod(o), 1);
        EXPECT_EQ(o->level, s.level) << "depth " << s.depth;
        EXPECT_EQ(calls(), s.calls) << "depth " << s.depth;
    }
    EXPECT_EQ(gCalls[1], 2);
}

TEST_F(Lod, SkipFirstLevelAndPartCountBoundTheLevels) {
    o->skipFirstLevel = 1;  // the table starts at 0.6
    o->depth = 2.1f;
    objSelectLod(o);
    EXPECT_EQ(o->level, 1);
    o->depth = 9.0f;
    objSelectLod(o);
    EXPECT_EQ(o->level, 3) << "n - 2 is the coarsest";
    o->skipFirstLevel = 0;
    objModelFree(o->model);
    o->model = objModelCreate(0, 3, 0, 0, 0);
    objSelectLod(o);
    EXPECT_EQ(o->level, 2) << "three parts: three levels";
}

TEST_F(Lod, FixedLevelNeverChangesButIsStillCulledBelowTheFactor) {
    objSetLodFixed(o, 1);
    o->depth = 9.0f;
    EXPECT_EQ(objSelectLod(o), 1);
    EXPECT_EQ(o->level, 0);
    EXPECT_EQ(calls(), 0);
    // The factor of a view looking straight ahead: (40 + near clip) / projection distance.
    sysViewFrame();
    const float factor = sysViewGetLodScale();
    ASSERT_GT(factor, 0.0f);
    o->depth = factor * 0.99f;
    EXPECT_EQ(objSelectLod(o), 0);
    objSetLodFixed(o, 0);
    EXPECT_EQ(objSelectLod(o), 0);
    o->depth = factor * 1.01f;
    EXPECT_EQ(objSelectLod(o), 1);
}

TEST_F(Lod, CallMethodPassesTheObjectAndItsResult) {
    gCalls[3] = 41;
    EXPECT_EQ(objCallMethod(o, 3), 42);
    objSetMethods(o, nullptr);
    EXPECT_EQ(objCallMethod(o, 3), 0);
}

}  // namespace
