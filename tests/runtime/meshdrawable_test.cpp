// Command-stream model files through the object code: the shared record
// carries the draw path's record and the rest matrices, an instance starts
// unposed (pose = rest, palette the identity) with every part group shown, and the
// object display's draw reaches the device.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "mdlwrite.h"
#include "texwrite.h"
#include "platform/host/gfx/device.h"
#include "render/model/modeldraw.h"
#include "render/model/shading.h"
#include "render/modeldraw.h"
#include "render/objcalls.h"
#include "render/view/view.h"
#include "render/texobj.h"
#include "render/track.h"
#include "render/view/frame.h"
#include "runtime/mathlib.h"
#include "runtime/memory.h"
#include "runtime/meshshared.h"
#include "runtime/objmodel.h"
#include "support/device.h"
#include "support/reset.h"

namespace {

MdlwModel twoNodes() {
    MdlwModel m;
    m.nodes = {{{0, 0, 0}, {0, 0, 0}}, {{0, 0, 1.5707964f}, {4, 5, 6}}};
    m.parents = {0xFFFF, 0};
    m.materials.push_back({MDLW_LIT, {}, {255, 255, 255, 255}, {}, 0});
    m.format = MDLW_SKINNED_LIT;
    m.bonesPerVertex = 2;
    m.groups = 3;
    MdlwPart p;
    p.palette = {0, 1};
    for (int i = 0; i < 3; i++) {
        MdlwVertex v{};
        v.pos[0] = float(i == 1);
        v.pos[1] = float(i == 2);
        v.bone[0] = uint8_t(i == 1);
        v.weight[0] = 255;
        v.normal[2] = 1;
        p.vertices.push_back(v);
    }
    p.triangles = {0, 1, 2};
    m.parts.push_back(p);
    return m;
}

struct MeshDrawable : ::testing::Test {
    PackBytes bytes;
    MdlFile file{};
    void SetUp() override {
        c9Reset();
        memInit();
        c9SmallDevice();
        if (HasFatalFailure()) return;
        std::string error;
        bytes = mdlwBuild(twoNodes(), &error);
        ASSERT_FALSE(bytes.empty()) << error;
        file = MdlFile{bytes.data(), uint32_t(bytes.size())};
    }
    void TearDown() override {
        meshCacheClear();
        c9Reset();
    }
};

TEST_F(MeshDrawable, SharedRecordCarriesTheDrawRecordAndRestMatrices) {
    ModelShared* s = meshSharedBuild(bytes.data(), uint32_t(bytes.size()));
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->drawable, nullptr);
    EXPECT_EQ(s->flags & 1, 1u);
    EXPECT_EQ(s->nodeCount, 2u);
    EXPECT_EQ(s->drawable->clusterCount, 1u);
    EXPECT_NE(s->drawable->indexBuffer, 0u);
    EXPECT_FLOAT_EQ(s->matrices[16 + 12], 4.0f);
    EXPECT_FLOAT_EQ(s->matrices[16 + 14], 6.0f);
    meshSharedFree(s);
    // A damaged copy is refused, with no record left behind.
    bytes[4] = 0xFF;
    testing::internal::CaptureStderr();
    EXPECT_EQ(meshSharedBuild(bytes.data(), uint32_t(bytes.size())), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // the older layout's reader refused it too
}

TEST_F(MeshDrawable, AnInstanceStartsUnposedWithEveryGroupShown) {
    ObjModel* m = objModelCreate(0, 1, 0, 0, 0);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(objModelAttachPart(m, 0, &file), 0);
    MeshInstance* inst = m->parts[0].inst;
    ASSERT_NE(inst->groups, nullptr);
    for (int g = 0; g <= 3; g++) EXPECT_EQ(inst->groups[g], 0xFF) << g;
    // Unposed, each node's pose is its rest matrix and its palette the identity.
    for (int node = 0; node < 2; node++) {
        float product[16];
        grModelPalette(inst->shared->drawable, uint32_t(node), inst->nodeMatrices + 16 * node, product);
        for (int i = 0; i < 16; i++) EXPECT_NEAR(product[i], (i % 5 == 0) ? 1.0f : 0.0f, 1e-5f) << node << "," << i;
    }
    // The groups follow the matrices inside the instance's own block.
    EXPECT_LE(inst->groups + 4, reinterpret_cast<uint8_t*>(inst) + mdlInstanceSize(&file));
    objModelFree(m);
}

// A command-stream file's skeleton is the draw path's node chain (parents,
// rest and locals from the file, the kind's partner map on top), and the
// object code's posing writes the posed nodes as the pose the palette reads.
TEST_F(MeshDrawable, TheSkeletonIsTheDrawPathsChainAndItsPoseReachesThePalette) {
    ObjModel* m = objModelCreate(1, 1, 0, 0, 0);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(objModelAttachPart(m, 0, &file), 0);
    const uint8_t partners[2] = {1, 0};
    const ObjSkeletonData data{2, partners};
    objModelBuildSkeletons(m, &data);
    auto* nodes = static_cast<AnimNode*>(m->skeletons[0].nodes);
    ASSERT_NE(nodes, nullptr);
    const GrModel* g = m->parts[0].inst->shared->drawable;
    EXPECT_EQ(nodes[0].parent, nullptr);
    EXPECT_EQ(nodes[1].parent, &nodes[0]) << "the file's parent list";
    EXPECT_EQ(nodes[0].partner, &nodes[1]);
    EXPECT_EQ(nodes[1].partner, &nodes[0]);
    for (int k = 0; k < 2; k++) EXPECT_EQ(std::memcmp(nodes[k].matrix, g->base + 16 * k, 64), 0) << k;
    // The second node moved 7 up from its rest place.
    const float lift[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 7, 0, 1};
    grMatrixMultiply(nodes[1].matrix, g->base + 16, lift);
    MeshInstance* inst = m->parts[0].inst;
    objModelPoseNodes(&m->skeletons[0], &file, inst, nullptr);
    for (int k = 0; k < 2; k++) {
        float palette[16];
        grModelPalette(g, uint32_t(k), inst->nodeMatrices + 16 * k, palette);
        for (int i = 0; i < 16; i++) EXPECT_NEAR(palette[i], (k ? lift : sysIdentityMatrix)[i], 1e-5f) << k << "," << i;
    }
    // A kind without a partner map leaves every node unpaired, whatever the file's geometry.
    objModelBuildSkeletons(m, nullptr);
    nodes = static_cast<AnimNode*>(m->skeletons[0].nodes);
    for (int k = 0; k < 2; k++) {
        EXPECT_EQ(nodes[k].partner, nullptr) << k;
        EXPECT_EQ(nodes[k].keepOnMirror, 0) << k;
    }
    objModelFree(m);
}

// Each instance holds its own texture and palette slots: both name the
// file's texture at start (one reference each, dropped with the instance),
// and re-pointing one instance's palette slot changes its draw only.
TEST_F(MeshDrawable, InstancesCarryTheirOwnTextureAndPaletteSlots) {
    texRegistryInit();
    auto flat = [](uint32_t number, uint32_t colour) {
        TexwImage t;
        t.number = number;
        t.width = t.height = 8;
        t.format = TEXW_INDEX4;
        t.texels.assign(64, 1);
        t.palette.assign(16, colour);
        return texwBuild(t);
    };
    PackBytes red = flat(81, texwColour(255, 0, 0)), blue = flat(82, texwColour(0, 0, 255));
    texObjAttach(red.data());
    texObjAttach(blue.data());
    MdlwModel model = twoNodes();
    model.textures = {81, 82};
    std::string error;
    bytes = mdlwBuild(model, &error);
    ASSERT_FALSE(bytes.empty()) << error;
    file = MdlFile{bytes.data(), uint32_t(bytes.size())};
    TexObject* redObj = texObjFind(81);
    TexObject* blueObj = texObjFind(82);
    const uint16_t refs = redObj->refs, blueRefs = blueObj->refs;
    ObjModel* a = objModelCreate(0, 1, 0, 0, 0);
    ObjModel* b = objModelCreate(0, 1, 0, 0, 0);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(objModelAttachPart(a, 0, &file), 0);
    ASSERT_EQ(objModelAttachPart(b, 0, &file), 0);
    GrTexSlots* sa = a->parts[0].inst->texSlots;
    ASSERT_NE(sa, nullptr);
    EXPECT_EQ(sa->textures[0], redObj);
    EXPECT_EQ(sa->palettes[0], redObj);
    EXPECT_EQ(sa->textures[1], blueObj);
    EXPECT_EQ(sa->palettes[1], blueObj);
    // The slots lie after the groups, each array after the one before, inside the block.
    const MeshInstance* ia = a->parts[0].inst;
    auto at = [](const void* p) { return static_cast<const uint8_t*>(p); };
    EXPECT_GE(at(sa), at(ia->groups + 4));
    EXPECT_GE(at(sa->matrices), at(sa + 1));
    EXPECT_GE(at(sa->textures), at(sa->matrices + 32));
    EXPECT_EQ(sa->palettes, sa->textures + 2);
    EXPECT_LE(at(sa->palettes + 2), at(ia) + mdlInstanceSize(&file));
    EXPECT_FLOAT_EQ(sa->matrices[16], 1.0f);
    EXPECT_FLOAT_EQ(sa->matrices[17], 0.0f);
    EXPECT_FLOAT_EQ(sa->matrices[31], 1.0f);
    for (int node = 0; node < 2; node++) {
        float product[16];
        grModelPalette(ia->shared->drawable, uint32_t(node), ia->nodeMatrices + 16 * node, product);
        for (int i = 0; i < 16; i++) EXPECT_NEAR(product[i], (i % 5 == 0) ? 1.0f : 0.0f, 1e-5f) << node << "," << i;
    }
    for (int g = 0; g <= 3; g++) EXPECT_EQ(ia->groups[g], 0xFF) << g;
    EXPECT_EQ(sa->matrixMask, 0u);
    EXPECT_FLOAT_EQ(sa->matrices[0], 1.0f);
    EXPECT_FLOAT_EQ(sa->matrices[1], 0.0f);
    EXPECT_EQ(redObj->refs, refs + 5);  // the shared record's and each instance's two slots
    const_cast<TexObject**>(sa->palettes)[0] = blueObj;  // the kit's palette (the slot's reference moves with it)
    texObjRelease(redObj);
    blueObj->refs++;
    const float world[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 10, 1};
    ASSERT_EQ(hostGfxBeginScene(), HG_OK);
    grModelDraw(nullptr, &file, a->parts[0].inst, world);
    const HgTexture drawnA = hostGfxGetTexture(0);
    grModelDraw(nullptr, &file, b->parts[0].inst, world);
    const HgTexture drawnB = hostGfxGetTexture(0);
    hostGfxEndScene();
    EXPECT_EQ(drawnA, HgTexture(reinterpret_cast<uintptr_t>(texGetWithPalette(redObj, blueObj))));
    EXPECT_EQ(drawnB, HgTexture(reinterpret_cast<uintptr_t>(redObj->texture)));
    EXPECT_NE(drawnA, drawnB);
    objModelFree(a);
    objModelFree(b);
    EXPECT_EQ(redObj->refs, refs);
    EXPECT_EQ(blueObj->refs, blueRefs);
    texObjRelease(redObj);
    texObjRelease(blueObj);
    texRegistryTerm();
}

// A slot is re-pointed by its entry's texture number: the texture slot, the
// palette slot or both; a number the file has no entry for (or one past 16
// bits whose low bits name an entry), an instance of the older layout and no
// instance at all change nothing and say so.
TEST_F(MeshDrawable, SlotsAreRePointedByTheirEntrysTextureNumber) {
    texRegistryInit();
    MdlwModel model = twoNodes();
    model.textures = {81, 82};
    std::string error;
    bytes = mdlwBuild(model, &error);
    ASSERT_FALSE(bytes.empty()) << error;
    file = MdlFile{bytes.data(), uint32_t(bytes.size())};
    ObjModel* m = objModelCreate(0, 1, 0, 0, 0);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(objModelAttachPart(m, 0, &file), 0);
    MeshInstance* inst = m->parts[0].inst;
    const GrTexSlots* slots = inst->texSlots;
    ASSERT_NE(slots, nullptr);
    auto numbers = [slots] {
        return std::vector<uint32_t>{slots->textures[0]->number, slots->palettes[0]->number, slots->textures[1]->number,
                                     slots->palettes[1]->number};
    };
    struct Case {
        uint32_t number, texture;
        int which, done;
        std::vector<uint32_t> after;  // texture and palette of entries 81 and 82
    };
    const Case kCases[] = {
        {82, 90, MESH_SLOT_TEXTURE, 1, {81, 81, 90, 82}},
        {82, 91, MESH_SLOT_PALETTE, 1, {81, 81, 90, 91}},
        {81, 92, MESH_SLOT_BOTH, 1, {92, 92, 90, 91}},
        {83, 93, MESH_SLOT_BOTH, 0, {92, 92, 90, 91}},
        {0x10000 + 81, 94, MESH_SLOT_BOTH, 0, {92, 92, 90, 91}},
        {80, 95, MESH_SLOT_BOTH, 0, {92, 92, 90, 91}},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(meshSetTextureSlots(inst, c.number, c.texture, c.which), c.done) << c.number;
        EXPECT_EQ(numbers(), c.after) << c.number;
    }
    EXPECT_EQ(meshSetTextureSlots(nullptr, 81, 96, MESH_SLOT_BOTH), 0);
    // Each slot holds one reference on what it names: dropped with the instance.
    TexObject* t = texObjFind(92);
    EXPECT_EQ(t->refs, 3u);  // the two slots' and this lookup's
    objModelFree(m);
    EXPECT_EQ(t->refs, 1u);
    texObjRelease(t);
    texRegistryTerm();
}

TEST_F(MeshDrawable, TheObjectDisplaysDrawReachesTheDevice) {
    ObjModel* m = objModelCreate(0, 1, 0, 0, 0);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(objModelAttachPart(m, 0, &file), 0);
    const float world[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 10, 1};
    ASSERT_EQ(hostGfxBeginScene(), HG_OK);
    hostGfxTraceClear();
    grModelDraw(nullptr, &file, m->parts[0].inst, world);
    hostGfxEndScene();
    EXPECT_EQ(hostGfxTraceCountOf(HGOP_DRAW), 1);
    EXPECT_EQ(grFrameCounters.triangles, 1u);
    EXPECT_EQ(m->parts[0].inst->matricesChanged, 0);
    objModelFree(m);
}


// The draws on mesh instances: an instance whose shared record did not build
// draws nothing; a batch draws once per matrix, placed by base x matrix; the
// pose instance's palette is built once for repeated draws, again after a
// fresh draw; the view test locks the pose's matrices (marks them changed).
TEST_F(MeshDrawable, InstanceDrawsBatchesAndTheViewTest) {
    ObjModel* m = objModelCreate(0, 1, 0, 0, 0);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(objModelAttachPart(m, 0, &file), 0);
    MeshInstance* inst = m->parts[0].inst;
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    auto palettes = [] {
        int n = 0;
        for (int i = 0; i < hostGfxTraceCount(); i++)
            n += hostGfxTrace(i)->op == HGOP_SETVSCONSTANT && hostGfxTrace(i)->a == GR_VC_PALETTE;
        return n;
    };
    ASSERT_EQ(hostGfxBeginScene(), HG_OK);
    inst->flags = 0;
    hostGfxTraceClear();
    grModelDraw(nullptr, &file, inst, identity);
    grModelDrawFresh(&file, inst, identity);
    EXPECT_EQ(hostGfxTraceCountOf(HGOP_DRAW), 0) << "flags bit 0 clear: not built";
    inst->flags = 1;

    grModelDraw(inst, &file, inst, identity);
    grModelDraw(inst, &file, inst, identity);
    EXPECT_EQ(hostGfxTraceCountOf(HGOP_DRAW), 2);
    EXPECT_EQ(palettes(), 1) << "the same pose, unchanged: its palette once";
    grModelDrawFresh(&file, inst, identity);
    EXPECT_EQ(palettes(), 2) << "a fresh draw builds it again";

    // Two matrices after a base: the world rows each draw loads.
    const float base[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 100, 0, 0, 1};
    float mats[32];
    for (int k = 0; k < 2; k++) {
        std::memcpy(mats + 16 * k, identity, sizeof identity);
        mats[16 * k + 13] = float(10 * (k + 1));
    }
    hostGfxTraceClear();
    grModelDrawMany(&file, inst, base, 0, 0, inst, 2, mats);
    std::vector<std::pair<float, float>> placed;
    for (int i = 0; i < hostGfxTraceCount(); i++) {
        const HostGfxTraceEntry* e = hostGfxTrace(i);
        if (e->op == HGOP_SETVSCONSTANT && e->a == GR_VC_WORLD) placed.emplace_back(e->value[3], e->value[7]);
    }
    const std::vector<std::pair<float, float>> want = {{100.0f, 10.0f}, {100.0f, 20.0f}};
    EXPECT_EQ(placed, want) << "world = base x matrix i";
    EXPECT_EQ(hostGfxTraceCountOf(HGOP_DRAW), 2);
    hostGfxEndScene();

    // The view test: the file's bound, the pose locked. Under the identity
    // view a model at the eye lies before the near plane.
    grViewSetViewMatrix(identity);
    inst->matricesChanged = 0;
    const float far[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 5000, 1};
    const int at = grModelOutside(&file, inst, identity), away = grModelOutside(&file, inst, far);
    EXPECT_EQ(inst->matricesChanged, 1) << "the pose is locked";
    EXPECT_NE(at, 0);
    EXPECT_EQ(away, 0);
    EXPECT_EQ(grModelOutside(&file, nullptr, identity), 0) << "no pose: nothing known, seen";
    objModelFree(m);
}

}  // namespace
