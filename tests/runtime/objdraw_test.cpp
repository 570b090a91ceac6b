// Per-frame display of the model lists: world matrices from the rotation
// kinds, which lists each draw-list entry draws and in what order, the scene
// flags that gate them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "render/light.h"
#include "render/model/mdlfile.h"
#include "platform/host/gfx/device.h"
#include "render/model/requests.h"
#include "render/model/shading.h"
#include "render/objcalls.h"
#include "render/texture/gsregs.h"
#include "render/view/frame.h"
#include "render/view/view.h"
#include "render/track.h"
#include "runtime/fade.h"
#include "runtime/light.h"
#include "runtime/memory.h"
#include "runtime/meshshared.h"
#include "runtime/motionclip.h"
#include "runtime/motionfile.h"
#include "runtime/trackclip.h"
#include "runtime/objmodel.h"
#include "runtime/objdraw.h"
#include "runtime/object.h"
#include "runtime/view.h"
#include "support/device.h"
#include "support/modelfile.h"
#include "support/reset.h"

namespace {

std::string order;

struct Named {
    char name;
};
void pre(void* a) { order += static_cast<Named*>(a)->name; }
void post(void* a) {
    order += '/';
    (void)a;
}

class ObjDraw : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        order.clear();
    }
    ObjModel* model(Named* n, int list, bool drawn) {
        ObjModel* m = objModelCreate(0, 0, 0, 0, 0);
        m->drawn = drawn ? 1 : 0;
        objModelSetDrawHook(m, pre, n);
        m->postDraw = post;
        objModelLinkList(m, list);
        models.push_back(m);
        return m;
    }
    void TearDown() override {
        for (ObjModel* m : models) objModelFree(m);
    }
    std::vector<ObjModel*> models;
};

TEST_F(ObjDraw, EntriesDrawTheirListsInOrderWhileTheSceneIsShown) {
    Named a{'a'}, b{'b'}, c{'c'}, d{'d'}, e{'e'};
    model(&a, 0, true);
    model(&b, 1, true);
    model(&c, 1, true);
    model(&d, 2, true);
    model(&e, 1, false);  // not drawn this frame
    objDrawShadows();
    objDrawScene();
    EXPECT_EQ(order, "") << "scene draw flag clear";
    objSetSceneActive(1);
    objDrawShadows();
    EXPECT_EQ(order, "a/");
    order.clear();
    objDrawScene();
    EXPECT_EQ(order, "c/b/d/");  // newest first within a list, list 1 before 2
}

TEST_F(ObjDraw, WorldMatrixFollowsTheRotationKind) {
    Named n{'n'};
    ObjModel* m = model(&n, 0, true);
    m->pos[0] = 1;
    m->pos[1] = 2;
    m->pos[2] = 3;
    struct Case {
        const char* what;
        uint8_t mode;
        float rot[3];
        float quat[4];
        float row0[3];  // where +X goes
        float row1[3];  // where +Y goes
    };
    const float h = std::sqrt(0.5f);
    const Case cases[] = {
        {"quarter turn about y", 0, {0, float(M_PI / 2), 0}, {0, 0, 0, 1}, {0, 0, -1}, {0, 1, 0}},
        {"y then x", 0, {float(M_PI / 2), float(M_PI / 2), 0}, {0, 0, 0, 1}, {0, 1, 0}, {0, 0, 1}},
        {"quaternion ignores the angles", 1, {1, 2, 3}, {0, 0, h, h}, {0, 1, 0}, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        m->rotationMode = c.mode;
        std::memcpy(m->rot, c.rot, sizeof c.rot);
        std::memcpy(m->quat, c.quat, sizeof c.quat);
        objSetSceneUpdate(0);
        m->world[12] = 99;
        objUpdateModelLists();
        EXPECT_EQ(m->world[12], 99) << c.what << ": update flag clear";
        objSetSceneUpdate(1);
        objUpdateModelLists();
        for (int i = 0; i < 3; i++) {
            EXPECT_NEAR(m->world[i], c.row0[i], 1e-5f) << c.what << " x" << i;
            EXPECT_NEAR(m->world[4 + i], c.row1[i], 1e-5f) << c.what << " y" << i;
            EXPECT_EQ(m->world[12 + i], m->pos[i]) << c.what;
        }
        EXPECT_EQ(m->world[15], 1.0f);
    }
}

// Objects and models drawn from a small model file of `nodes` nodes.
class ObjFrame : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        sysViewInitCopies();
        sysViewReset();
        objSetLights(nullptr);
        sysResetFrameTimeScale();
        c9SmallDevice();  // the models build their device buffers: only then are they tested and drawn
        const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        grViewSetViewMatrix(identity);
        file(3);
        hostGfxTraceClear();
    }
    void TearDown() override {
        objDestroyAll();
        for (ObjModel* m : models) objModelFree(m);
    }
    // radius: the bounding sphere's; the default is inside every view, so only
    // what a test hides is culled. A small one about a model near the eye
    // (the identity view, nearer than the near plane) is outside.
    void file(int nodes, float radius = 1e9f) {
        TestModelFile t;
        for (int i = 0; i < nodes; i++) t.nodes.push_back({0, 0, 0, float(i), 0, 0});
        t.triangle = true;
        t.sphereRadius = radius;
        bytes = t.build();
        mdl = MdlFile{bytes.data(), uint32_t(bytes.size())};
    }
    // A set-up object of the single-part kind, its part bound to the file.
    EngineObject* object(int index, float x = 0, float z = 0) {
        EngineObject* o = objCreate(index);
        o->type = 8;
        o->state = OBJ_CREATED;
        objSetup(o);
        objModelAttachPart(o->model, 0, &mdl);
        o->position[0] = x;
        o->position[2] = z;
        return o;
    }
    ObjModel* model(int parts, int skinned, int meshes, int shadows, int list) {
        ObjModel* m = objModelCreate(0, parts, skinned, meshes, shadows);
        for (int i = 0; i < parts; i++) objModelAttachPart(m, i, &mdl);
        for (int i = 0; i < meshes; i++) {
            objModelAttachMesh(m, i, &mdl);
            m->meshes[i].shown = 1;
        }
        m->drawn = 1;
        objModelLinkList(m, list);
        models.push_back(m);
        return m;
    }
    // Depth of every object = w / projection distance: set w through the view-times-projection
    // matrix (a supplied projection under the identity view).
    void depthAll(float depth) {
        const float vp[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, depth * sysViewGetScreenDist()};
        const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        grViewSetViewMatrix(identity);
        grViewSetProjMatrix(vp);
    }
    void shownView(float pitchWord, float eyeY) {
        sysView.pitch = pitchWord / 10430.4f;
        sysView.eye[1] = eyeY;
        sysViewFlags |= VIEW_MATRIX_SET | VIEW_PITCH_VALID;
        sysViewFrame();
    }
    // What the device drew since the last clear, one entry per triangle draw:
    // the pass (from the pass colour register c72: 1 normal, 0 flat and shadow),
    // the depth and alpha states it ran with, and the world matrix its object
    // constants placed it by (c64-c66: the world's first three columns). Only
    // model draws load those constants: the ground blob's sprite is left out.
    struct Drawn {
        bool normal;
        uint32_t zwrite, zfunc, alphaTest, alphaFunc;
        float world[16];
    };
    static std::vector<Drawn> drawn(int from = 0) {
        std::vector<Drawn> out;
        Drawn now{true, 1, 0, 0, 0, {}};
        bool placed = false;
        for (int i = 0; i < hostGfxTraceCount(); i++) {
            const HostGfxTraceEntry* e = hostGfxTrace(i);
            if (e->op == HGOP_SETVSCONSTANT && e->a == GR_VC_PASS) now.normal = e->value[0] == 1.0f;
            if (e->op == HGOP_SETVSCONSTANT && e->a == GR_VC_WORLD && e->b == 3) {
                placed = true;
                for (int c = 0; c < 3; c++)
                    for (int r = 0; r < 4; r++) now.world[4 * r + c] = e->value[4 * c + r];
            }
            if (e->op == HGOP_SETRENDERSTATE) {
                if (e->a == HG_RS_ZWRITEENABLE) now.zwrite = e->b;
                if (e->a == HG_RS_ZFUNC) now.zfunc = e->b;
                if (e->a == HG_RS_ALPHATESTENABLE) now.alphaTest = e->b;
                if (e->a == HG_RS_ALPHAFUNC) now.alphaFunc = e->b;
            }
            if (e->op == HGOP_DRAW) {
                if (placed && i >= from) out.push_back(now);
                placed = false;
            }
        }
        return out;
    }
    static std::string passes(const std::vector<Drawn>& d) {
        std::string out;
        for (const Drawn& x : d) out += x.normal ? 'n' : 's';
        return out;
    }
    // A view test marks the instance it tests (its palette is built again).
    static uint8_t tested(EngineObject* o) { return o->model->parts[0].inst->matricesChanged; }
    static void untested(std::initializer_list<EngineObject*> objs) {
        for (EngineObject* o : objs) o->model->parts[0].inst->matricesChanged = 0;
    }
    std::vector<uint8_t> bytes;
    MdlFile mdl{};
    std::vector<ObjModel*> models;
};

TEST_F(ObjFrame, InvisibleAndNotSetUpAreCulledWhateverTheView) {
    EngineObject* shown = object(0);
    EngineObject* hidden = object(1);
    objSetVisible(hidden, 0);
    EngineObject* waiting = objCreate(2);
    waiting->state = OBJ_CREATED;
    objSetSceneActive(1);
    depthAll(1.0f);
    untested({shown, hidden});
    objDrawPrepare();
    EXPECT_EQ(tested(shown), 0) << "its set-up refresh: not tested";
    objDrawPrepare();
    EXPECT_EQ(shown->culled, 0);
    EXPECT_EQ(shown->model->drawn, 1);
    EXPECT_EQ(hidden->culled, 1);
    EXPECT_EQ(hidden->model->drawn, 0);
    EXPECT_EQ(waiting->culled, 1);
    EXPECT_EQ(waiting->model->drawn, 0);
    EXPECT_EQ(tested(shown), 1) << "tested once its refresh is done";
    EXPECT_EQ(tested(hidden), 0) << "only the visible object is tested";
}

TEST_F(ObjFrame, RefreshAndExemptSkipTheViewTestButNotTheLevelFactor) {
    file(3, 1.0f);  // every object near the eye is outside
    EngineObject* tested = object(0);
    EngineObject* exempt = object(1);
    exempt->cullExempt = 1;
    untested({tested, exempt});
    objCullAll();  // the set-up refresh: nobody tested, both drawn
    EXPECT_EQ(tested->culled, 0);
    EXPECT_EQ(tested->refresh, 0);
    EXPECT_EQ(ObjFrame::tested(tested) + ObjFrame::tested(exempt), 0);
    objCullAll();
    EXPECT_EQ(tested->culled, 1);
    EXPECT_EQ(exempt->culled, 0);
    EXPECT_EQ(ObjFrame::tested(tested), 1);
    EXPECT_EQ(ObjFrame::tested(exempt), 0) << "the exempt object is not tested";
    // A refresh while culled: drawn for a frame, the refresh then says it was culled.
    objRequestRefresh(tested);
    tested->culled = 1;
    objCullAll();
    EXPECT_EQ(tested->culled, 0);
    EXPECT_EQ(tested->refresh, 1);

    // Below the view's level-of-detail factor the exempt object is culled all the same.
    objSetSceneActive(1);
    sysViewFrame();
    const float factor = sysViewGetLodScale();
    depthAll(factor * 0.5f);
    objDrawPrepare();
    EXPECT_EQ(exempt->culled, 1);
    EXPECT_EQ(exempt->model->drawn, 0);
    depthAll(factor * 2.0f);
    objDrawPrepare();
    EXPECT_EQ(exempt->culled, 0);
    EXPECT_EQ(exempt->model->drawn, 1);
}

TEST_F(ObjFrame, CullFocusKeepsObjectsWithinAHundredUnits) {
    ObjModel* focus = model(0, 0, 0, 0, 2);
    focus->pos[0] = 10;
    focus->pos[2] = -10;
    struct Case {
        float x, z;  // pitch units; model x = -0.2 x, z = 0.2 z
        uint8_t culled;
    };
    const Case cases[] = {
        {-450, 0, 0},    // model (90, 0): 80 from the focus
        {400, 0, 0},     // model (-80, 0): 90
        {-550, 0, 1},    // model (110, 0): 100 is not within
        {0, 455, 1},     // model (0, 91): 101 in z
        {0, 445, 0},     // model (0, 89): 99
        {0, -480, 0},    // model (0, -96): 86
    };
    file(3, 1.0f);  // every object near the eye is outside
    std::vector<EngineObject*> objs;
    for (int i = 0; i < int(std::size(cases)); i++) objs.push_back(object(i, cases[i].x, cases[i].z));
    objCullAll();
    objSetCullFocus(focus);
    objCullAll();
    for (size_t i = 0; i < objs.size(); i++) EXPECT_EQ(objs[i]->culled, cases[i].culled) << cases[i].x << ", " << cases[i].z;
    objSetCullFocus(nullptr);
    objCullAll();
    for (EngineObject* o : objs) EXPECT_EQ(o->culled, 1);
}

TEST_F(ObjFrame, PlacementMirrorsXAndTurnsByTheFacing) {
    EngineObject* o = object(0, 100, 50);
    o->position[1] = -25;
    struct Case {
        uint16_t facing;
        float row0[3];  // where the model's +X goes
    };
    const Case cases[] = {
        {0, {0, 0, 1}},          // facing +x: the model turns a quarter back
        {16384, {-1, 0, 0}},     // facing -z: a half turn (the signed angle -32768)
        {49152, {1, 0, 0}},      // facing +z: no turn
    };
    for (const Case& c : cases) {
        o->facing = c.facing;
        objRequestRefresh(o);
        objUpdateMatrices();
        for (int i = 0; i < 3; i++) EXPECT_NEAR(o->model->world[i], c.row0[i], 1e-5f) << c.facing;
        EXPECT_FLOAT_EQ(o->model->world[12], -20.0f);
        EXPECT_FLOAT_EQ(o->model->world[13], -5.0f);
        EXPECT_FLOAT_EQ(o->model->world[14], 10.0f);
        EXPECT_EQ(o->model->world[15], 1.0f);
    }
}

TEST_F(ObjFrame, ScreenPositionKeepsFourFractionBitsTruncatedTowardsZero) {
    EngineObject* o = object(0, -100.03f, 0);
    o->params[OBJP_HEIGHT] = 100;
    objSetSceneActive(1);
    depthAll(1.0f);
    objDrawPrepare();
    EXPECT_FLOAT_EQ(o->screenX, 20.0f - 2048.0f);          // 20.006 x 16 = 320.096
    EXPECT_FLOAT_EQ(o->screenY, -51.1875f - 2048.0f);      // -51.2 x 16 = -819.2, truncated to -819
    EXPECT_FLOAT_EQ(o->depth, 1.0f);
}

TEST_F(ObjFrame, NearFactorShadesNearModelsOnlyAboveMinus1850) {
    struct Case {
        float pitchWord, eyeY, depth;
        float shade;
    };
    const Case cases[] = {
        {-1500, -1000, 1.8f, 0.4f},    // N = (-1350 + 1500) x 0.002 = 0.3; s = 0.4
        {-1500, -1000, 1.95f, 0.3f},   // s = 0.1: N
        {-1500, -1000, 1.0f, 1.0f},    // s = 2: no change
        {-1500, -1850, 1.95f, 1.0f},   // eye at -1850: N stays 1
        {-1900, -1000, 1.95f, 1.0f},   // pitch below -1850
        {-1000, -900, 1.95f, 0.1f},    // N = -0.7: s wins
        {-1000, -900, 2.5f, 0.0f},     // both negative: 0
    };
    EngineObject* o = object(0);
    objSetSceneActive(1);
    for (const Case& c : cases) {
        shownView(c.pitchWord, c.eyeY);
        depthAll(c.depth);
        o->model->fade = 1.0f;
        objDrawPrepare();
        ASSERT_EQ(o->culled, 0);
        EXPECT_NEAR(o->model->fade, c.shade, 1e-5f) << c.pitchWord << ", " << c.eyeY << ", " << c.depth;
    }
}

TEST_F(ObjFrame, FogFactorBetweenTheLightSetsNearAndFarValues) {
    // The default set: near 0.2 gives 0.25, far 2.5 gives 0.35.
    struct Case {
        float depth, fog;
    };
    const Case cases[] = {{0.1f, 0.25f}, {0.2f, 0.25f}, {1.35f, 0.30f}, {2.5f, 0.35f}, {7.0f, 0.35f}};
    EngineObject* o = object(0);
    objSetSceneActive(1);
    for (const Case& c : cases) {
        depthAll(c.depth);
        objDrawPrepare();
        EXPECT_NEAR(o->model->fogFactor, c.fog, 1e-5f) << c.depth;
    }
}

TEST_F(ObjFrame, NothingPreparedOrDrawnWhileTheSceneFlagsAreClear) {
    EngineObject* o = object(0);
    model(1, 0, 0, 0, 1);
    o->culled = 7;
    objDrawPrepare();
    objUpdateModelLists();
    objDrawShadows();
    objDrawScene();
    EXPECT_EQ(o->culled, 7);
    EXPECT_EQ(hostGfxTraceCount(), 0) << "nothing reaches the device";
    EXPECT_EQ(grFrameCounters.models, 0u);
}

TEST_F(ObjFrame, FourDisplayEntriesDrawInTheirOrder) {
    LightSet set = *lightCurrentSet();
    set.kind = 3;  // four fixed shadow projectors
    objSetLights(&set);
    ObjModel* ground = model(0, 0, 1, 0, 0);   // list 0: a mesh without parts
    ObjModel* person = model(1, 0, 1, 1, 1);   // list 1: a body, a mesh, a shadow mesh
    objModelAttachShadow(person, 0, &mdl);
    ObjModel* stand = model(1, 0, 0, 0, 2);    // list 2
    int sprite = 0;
    objModelSetShadowBlob(person, 0, &sprite, 40.0f);
    (void)ground;
    (void)stand;
    objSetSceneActive(1);
    objDrawPrepare();
    objUpdateModelLists();
    EXPECT_EQ(hostGfxTraceCountOf(HGOP_DRAW), 0) << "no objects: nothing drawn by the first two entries";
    const uint32_t fogCalls = grLinearFog.calls;
    objDrawShadows();
    // The ground's mesh in the normal pass, then the person's shadow mesh once
    // per projector in the shadow pass.
    const std::vector<Drawn> shadows = drawn();
    ASSERT_EQ(passes(shadows), "nssss");
    // The ground ran with the shadow requests: alpha test and depth writes off, depth test 0x30000.
    EXPECT_EQ(shadows[0].alphaTest, 0u);
    EXPECT_EQ(shadows[0].zwrite, 0u);
    const uint32_t shadowZ = shadows[0].zfunc;
    // The shadow draws leave the requests after them waiting for the next normal draw.
    EXPECT_EQ(grRequests.alpha, 0x1000u);
    EXPECT_EQ(grRequests.alphaPending, 1);
    EXPECT_EQ(grModelPassWord, uint32_t(GR_PASS_NORMAL));
    // The person's shadow set the renderer's linear fog once.
    EXPECT_EQ(grLinearFog.calls, fogCalls + 1);
    EXPECT_EQ(objBlob.sprite, &sprite);
    const int before = hostGfxTraceCount();
    objDrawScene();
    // List 1's person (his mesh, then his body) and list 2's stand, in the normal pass.
    const std::vector<Drawn> scene = drawn(before);
    ASSERT_EQ(passes(scene), "nnn");
    EXPECT_EQ(scene[0].alphaTest, 1u) << "the scene's alpha test 13";
    EXPECT_EQ(scene[0].zwrite, 1u);
    const uint32_t sceneAlpha = scene[0].alphaFunc, sceneZ = scene[0].zfunc;
    // What the console words mean on the device.
    grSetGsDepthTest(0x30000);
    EXPECT_EQ(shadowZ, hostGfxGetRenderState(HG_RS_ZFUNC));
    grSetGsDepthTest(0x50000);
    EXPECT_EQ(sceneZ, hostGfxGetRenderState(HG_RS_ZFUNC)) << "the default depth test";
    grSetGsAlphaTest(13);
    EXPECT_EQ(sceneAlpha, hostGfxGetRenderState(HG_RS_ALPHAFUNC));
}

TEST_F(ObjFrame, LightsBlendByTheModelsLightFactor) {
    LightSet set{};
    set.kind = 0;
    set.ambient1[0] = 100;
    set.ambient1[1] = 50;
    set.ambient2[1] = 50;
    set.ambient2[2] = 100;
    set.lights1[0] = LightSetLight{4, {100, 0, 0}, {100, 100, 100}};  // at the model
    set.lights2[0] = LightSetLight{9, {0, 0, 0}, {0, 0, 0}};          // the state-1 type holds
    set.lights1[2] = LightSetLight{5, {0, 300, 0}, {100, 100, 100}};
    set.lights2[2] = set.lights1[2];
    objSetLights(&set);
    ObjModel* m = model(0, 0, 0, 0, 1);
    m->lightFactor = 0.5f;
    m->pos[0] = 10;
    m->pos[1] = 20;
    m->pos[2] = 30;
    objModelDrawList(1);
    // The blended lights land in the renderer's slots: only lights that are there count.
    EXPECT_EQ(grFrameCounters.models, 0u) << "a model without parts draws nothing";
    const LightSlot& a = grLightSlots.slots[0];
    EXPECT_EQ(a.kind, uint32_t(GR_LIGHT_POINT));
    const float wantPos[3] = {60, 20, 30};  // halfway to state 2's origin, then offset by the model
    for (int i = 0; i < 3; i++) EXPECT_NEAR(a.position[i], wantPos[i], 1e-5f) << i;
    for (int i = 0; i < 3; i++) EXPECT_NEAR(a.colour[i], 0.5f, 1e-5f) << i;
    const LightSlot& b = grLightSlots.slots[1];
    EXPECT_EQ(b.kind, uint32_t(GR_LIGHT_POINT));
    EXPECT_NEAR(b.position[1], 320.0f, 1e-4f);
    EXPECT_NEAR(b.colour[0], 1.0f / std::sqrt(90001.0f), 1e-7f) << "fades with the light's distance";
    for (int i = 0; i < 3; i++) EXPECT_NEAR(grView.ambient[i], 0.5f, 1e-6f) << i;
}

TEST_F(ObjFrame, NodeAttachedMeshHangsOnTheNextNode) {
    struct Case {
        uint8_t kind;
        float angle, reach;
    };
    for (const Case& c : {Case{1, 1.2217305f, 30}, Case{2, 1.5707964f, 140}}) {
        hostGfxTraceClear();
        ObjModel* m = model(1, 0, 1, 0, 1);
        m->meshes[0].nodeKind = c.kind;
        m->meshes[0].layer = 0;
        float* nodes = m->parts[0].inst->nodeMatrices;
        nodes[12] = 1;
        nodes[13] = 2;
        nodes[14] = 3;
        objUpdateModelLists();  // scene flag clear: the world stays identity
        const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        std::memcpy(m->world, identity, sizeof identity);
        objModelDrawList(1);
        const float* n1 = nodes + 16;
        EXPECT_NEAR(n1[0], std::cos(c.angle), 1e-6f);
        EXPECT_NEAR(n1[1], std::sin(c.angle), 1e-6f);
        EXPECT_NEAR(n1[12], c.reach + 1, 1e-5f);
        EXPECT_NEAR(n1[13], 2, 1e-5f);
        EXPECT_NEAR(n1[14], 3, 1e-5f);
        // The body first, then the mesh at node 1 placed by the world matrix.
        const std::vector<Drawn> d = drawn();
        ASSERT_EQ(d.size(), 2u);
        for (int r = 0; r < 4; r++)
            for (int c = 0; c < 3; c++) EXPECT_NEAR(d[1].world[4 * r + c], n1[4 * r + c], 1e-5f) << r << c;
        objModelFree(m);
        models.pop_back();
    }
}

// The chain follows the file's parent list: a child's rest pose is kept
// against its parent, so a track turning the parent carries the child with
// it; a node without a parent is a root. A file whose node names itself or
// a node past it as its parent is refused before any chain is built.
TEST_F(ObjFrame, SkeletonChainFollowsTheParentList) {
    TestModelFile t;
    t.nodes = {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 10, 0, 0}, {0, 0, 0, 10, 0, 5}, {0, 0, 0, 3, 0, 0}, {0, 0, 0, 4, 0, 0}};
    t.parents = {TEST_NO_PARENT, 0, 1, TEST_NO_PARENT, TEST_NO_PARENT};
    t.triangle = true;
    bytes = t.build();
    const size_t parentsAt = size_t(reinterpret_cast<const uint8_t*>(mdlGetNodeParents(bytes.data())) - bytes.data());
    for (uint16_t bad : {uint16_t(3), uint16_t(9)}) {
        std::vector<uint8_t> refused = bytes;
        std::memcpy(refused.data() + parentsAt + 2 * 3, &bad, 2);
        EXPECT_EQ(mdlCheck(refused.data(), uint32_t(refused.size()), nullptr, nullptr, 0), 0) << "node 3's parent " << bad;
        EXPECT_EQ(meshSharedBuild(refused.data(), uint32_t(refused.size())), nullptr) << bad;
    }
    mdl = MdlFile{bytes.data(), uint32_t(bytes.size())};
    ObjModel* m = objModelCreate(1, 1, 0, 0, 0);
    models.push_back(m);
    objModelAttachPart(m, 0, &mdl);
    objModelBuildSkeletons(m, nullptr);
    AnimTrack* tr = objSkeletonTrack(&m->skeletons[0]);
    ASSERT_NE(tr, nullptr);
    AnimNode* n[5];
    int k = 0;
    for (AnimNode* at = tr->first; at && k < 5; at = at->next) n[k++] = at;
    ASSERT_EQ(k, 5);
    EXPECT_EQ(n[0]->parent, nullptr);
    EXPECT_EQ(n[1]->parent, n[0]);
    EXPECT_EQ(n[2]->parent, n[1]);
    EXPECT_EQ(n[3]->parent, nullptr) << "a root";
    EXPECT_EQ(n[4]->parent, nullptr) << "a root";
    // Rest poses relative to the parent: node 2 sits 5 along z from node 1.
    EXPECT_FLOAT_EQ(n[1]->localPos[0], 10.0f);
    EXPECT_FLOAT_EQ(n[2]->localPos[0], 0.0f);
    EXPECT_FLOAT_EQ(n[2]->localPos[2], 5.0f);
    const TrackClipRest* rest = objSkeletonRest(&m->skeletons[0]);
    ASSERT_EQ(rest->nodeCount, 5u);
    EXPECT_FLOAT_EQ(rest->pos[2][2], 5.0f) << "the clips' rest pose is the bind pose";
    // A quarter turn of the root about y (x to -z) takes the whole chain with it.
    MotionTrack h{1.0f, 1, 1};
    MotionNodeKeys nk{0, 1, 0};
    MotionKey key{};
    key.time = 0.0f;
    const float s = std::sqrt(0.5f);
    const float q[4] = {0, s, 0, s};
    for (int i = 0; i < 4; i++) key.rot[i] = int16_t(std::lround(q[i] * MOTION_QUAT_ONE));
    std::vector<uint8_t> track(sizeof h + sizeof nk + sizeof key);
    std::memcpy(track.data(), &h, sizeof h);
    std::memcpy(track.data() + sizeof h, &nk, sizeof nk);
    std::memcpy(track.data() + sizeof h + sizeof nk, &key, sizeof key);
    ASSERT_EQ(trackClipCheck(track.data(), uint32_t(track.size())), 1);
    grTrackClipPose(tr, sysMotionClip(track.data(), rest), 0.0f, rest);
    animBuildWorld(tr);
    EXPECT_NEAR(n[1]->matrix[12], 0.0f, 1e-3f);
    EXPECT_NEAR(n[1]->matrix[14], -10.0f, 1e-3f);
    EXPECT_NEAR(n[2]->matrix[12], 5.0f, 1e-3f);
    EXPECT_NEAR(n[2]->matrix[14], -10.0f, 1e-3f);
    EXPECT_NEAR(n[3]->matrix[12], 3.0f, 1e-3f) << "a root keeps its place";
}

TEST_F(ObjFrame, GroundBlobStrengthCentreAndAlpha) {
    struct Case {
        float y, fog;
        uint8_t alpha;
    };
    const Case cases[] = {
        {0, 1.0f, 178},     // 0.7 x 255
        {-40, 1.0f, 142},   // lifted 40: x 0.8
        {-300, 1.0f, 35},   // far up: at least x 0.2
        {0, 2.0f, 255},     // strength above 1
    };
    ObjModel* m = model(0, 0, 0, 1, 1);
    objModelAttachShadow(m, 0, nullptr);
    int sprite = 0;
    objModelSetShadowBlob(m, 0, &sprite, 70.0f);
    objSetSceneActive(1);
    for (const Case& c : cases) {
        objBlob = ObjBlobQuad{};
        m->world[12] = 5;
        m->world[13] = c.y;
        m->world[14] = -6;
        m->fogFactor = c.fog;
        m->fade = 1.0f;
        objDrawShadows();
        EXPECT_EQ(objBlob.v[0].rgba[3], c.alpha) << c.y << ", " << c.fog;
        EXPECT_EQ(objBlob.prim.colour[3], c.alpha);
        EXPECT_EQ(objBlob.v[0].x, 5 - 70.0f);
        EXPECT_EQ(objBlob.v[3].x, 5 + 70.0f);
        EXPECT_EQ(objBlob.v[0].z, -6 - 70.0f);
        EXPECT_EQ(objBlob.v[3].z, -6 + 70.0f);
        EXPECT_EQ(objBlob.v[1].y, c.y);
    }
    objBlob = ObjBlobQuad{};
    m->fade = 0.0f;  // no shade: no shadow at all
    objDrawShadows();
    EXPECT_EQ(objBlob.sprite, nullptr);
}

TEST_F(ObjFrame, SkeletonsPoseTheBodyWithItsNodeScales) {
    file(21);  // more nodes than the 19 scaled bones
    ObjModel* m = objModelCreate(1, 2, 0, 0, 0);
    models.push_back(m);
    TestModelFile small;
    small.nodes = {{0, 0, 0, 0, 0, 0}};
    small.triangle = true;
    std::vector<uint8_t> smallBytes = small.build();
    MdlFile smallFile{smallBytes.data(), uint32_t(smallBytes.size())};
    objModelAttachPart(m, 0, &smallFile);
    objModelAttachPart(m, 1, &mdl);  // the part with the most nodes gives the chain
    objModelBuildSkeletons(m, nullptr);
    ASSERT_EQ(m->skeletonCount, 3);
    for (int s = 0; s < 3; s++) {
        AnimTrack* t = objSkeletonTrack(&m->skeletons[s]);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(objSkeletonRest(&m->skeletons[s])->nodeCount, 21u);
        EXPECT_EQ(t->clip, nullptr);
        EXPECT_EQ(t->first, m->skeletons[s].nodes);
        int n = 0;
        for (AnimNode* k = t->first; k; k = k->next, n++)
            EXPECT_FLOAT_EQ(k->matrix[12], float(n)) << "rest pose from the part's node " << n;
        EXPECT_EQ(n, 21);
    }
    // Pose by hand: node k's matrix all k + 1.
    AnimTrack* t = objSkeletonTrack(&m->skeletons[0]);
    int k = 0;
    for (AnimNode* n = t->first; n; n = n->next, k++)
        for (float& v : n->matrix) v = float(k + 1);
    float scales[OBJ_BONES][4];
    for (int b = 0; b < OBJ_BONES; b++)
        for (int i = 0; i < 4; i++) scales[b][i] = float(i + 2);
    m->nodeScales = &scales[0][0];
    m->curBody[0] = &m->parts[1];
    objSetSceneUpdate(1);
    m->drawn = 1;
    objModelLinkList(m, 1);
    objUpdateModelLists();
    const float* out = m->parts[1].inst->nodeMatrices;
    for (int node : {0, 5, 18}) {
        for (int row = 0; row < 4; row++)
            for (int c = 0; c < 4; c++) {
                const float want = (row == 3 && c == 3) ? 1.0f : float(node + 1) * float(row + 2);
                EXPECT_EQ(out[16 * node + row * 4 + c], want) << "node " << node << " [" << row << "][" << c << "]";
            }
    }
    for (int node : {19, 20})
        for (int i = 0; i < 16; i++) EXPECT_EQ(out[16 * node + i], float(node + 1)) << "node " << node << " unscaled";
    // Without scales: a straight copy; the one-node part takes only its node.
    objModelPoseNodes(&m->skeletons[0], &smallFile, m->parts[0].inst, nullptr);
    for (int i = 0; i < 16; i++) EXPECT_EQ(m->parts[0].inst->nodeMatrices[i], 1.0f);
}

TEST_F(ObjFrame, TracksStartAtTheBlocksOwnOffsetDividedByTheFrameTimeScale) {
    ObjModel* m = objModelCreate(2, 1, 0, 0, 0);
    models.push_back(m);
    objModelAttachPart(m, 0, &mdl);
    objModelBuildSkeletons(m, nullptr);
    // The default track at offset 64: one key on node 0 over 0.75 s.
    alignas(4) uint8_t block[128] = {};
    block[20] = 64;  // u16 offset of the default track
    MotionTrack h{0.75f, 1, 1};
    MotionNodeKeys nk{0, 1, 0};
    MotionKey key{};
    key.rot[3] = int16_t(MOTION_QUAT_ONE);
    std::memcpy(block + 64, &h, sizeof h);
    std::memcpy(block + 64 + sizeof h, &nk, sizeof nk);
    std::memcpy(block + 64 + sizeof h + sizeof nk, &key, sizeof key);
    ASSERT_EQ(trackClipCheck(block + 64, 64), 1);
    sysSetFrameTimeScale(2.0f);
    objModelStartTracks(m, block, 3.0f);
    for (int s = 0; s < m->skeletonCount; s++) {
        AnimTrack* t = objSkeletonTrack(&m->skeletons[s]);
        ASSERT_NE(t->clip, nullptr) << s;
        EXPECT_EQ(t->clip, sysMotionClip(block + 64, objSkeletonRest(&m->skeletons[s]))) << s;
        EXPECT_EQ(t->duration, 0.75f) << s;
        EXPECT_EQ(t->speed, 1.5f) << s;
        EXPECT_EQ(t->started, 0) << s;
    }
    objModelFreeSkeletons(m);
    for (int s = 0; s < m->skeletonCount; s++) EXPECT_EQ(m->skeletons[s].track, nullptr);
}

TEST_F(ObjFrame, DetailValuesFollowTheProjectionDistance) {
    sysViewFrame();  // hands the projection distance 1430 to the renderer
    objSetSceneActive(1);
    objDrawScene();
    EXPECT_EQ(objDetailValue(0), 3941u);  // -log2(1430 x 0.6) x 16 = -155.9, in 12 bits
    EXPECT_EQ(objDetailValue(1), 3973u);  // -log2(1430 x 0.15) x 16 = -123.9
    sysView.screenDist = 2860.0f;
    sysViewFrame();
    objDrawScene();
    EXPECT_EQ(objDetailValue(0), 3941u - 16u) << "twice the distance: one step of 16 less";
}

}  // namespace
