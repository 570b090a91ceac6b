// The model draw path on the device: the drawable record of a written file,
// the part box that skips one draw, the palette built once per pose, the
// requests applied at pass begin, the culling override and the list data
// drawn without vertex programs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "mdlwrite.h"
#include "texwrite.h"
#include "platform/host/gfx/device.h"
#include "render/light.h"
#include "render/model/frustum.h"
#include "render/model/mdlfile.h"
#include "render/model/modeldraw.h"
#include "render/model/requests.h"
#include "render/model/shading.h"
#include "render/model/vsbuild.h"
#include "render/modeldraw.h"
#include "render/objcalls.h"
#include "render/renderer.h"
#include "render/texobj.h"
#include "render/animtrack.h"
#include "render/track.h"
#include "ui/animsetup.h"
#include "render/view/frame.h"
#include "render/view/view.h"
#include "runtime/memory.h"
#include "support/drawing.h"
#include "support/reset.h"

namespace {

const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The inverse of a 4 x 4 matrix (Gauss-Jordan with row pivoting).
void invert(const float* in, float* out) {
    double a[4][8];
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 8; c++) a[r][c] = c < 4 ? in[4 * r + c] : (c - 4 == r ? 1.0 : 0.0);
    for (int c = 0; c < 4; c++) {
        int p = c;
        for (int r = c + 1; r < 4; r++)
            if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
        for (int k = 0; k < 8; k++) std::swap(a[c][k], a[p][k]);
        const double d = a[c][c];
        for (int k = 0; k < 8; k++) a[c][k] /= d;
        for (int r = 0; r < 4; r++)
            if (r != c) {
                const double f = a[r][c];
                for (int k = 0; k < 8; k++) a[r][k] -= f * a[c][k];
            }
    }
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) out[4 * r + c] = float(a[r][4 + c]);
}

MdlwVertex vert(float x, float y, float z, uint8_t bone = 0) {
    MdlwVertex v{};
    v.pos[0] = x;
    v.pos[1] = y;
    v.pos[2] = z;
    v.bone[0] = v.bone[1] = bone;
    v.weight[0] = 255;
    v.normal[2] = 1;
    return v;
}

// Part 0: one triangle far right of the clip space (x from 5 to 6); part 1:
// two triangles inside it. Both with a box test before the draw.
MdlwModel twoParts() {
    MdlwModel m;
    m.nodes.push_back({{0, 0, 0}, {0, 0, 0}});
    m.parents.push_back(0xFFFF);
    m.materials.push_back({MDLW_LIT, {128, 128, 128, 255}, {255, 255, 255, 255}, {}, 0});
    m.format = MDLW_RIGID_LIT;
    MdlwPart far;
    far.cullBox = true;
    far.vertices = {vert(5, 0, 0.5f), vert(6, 0, 0.5f), vert(5, 1, 0.5f)};
    far.triangles = {0, 1, 2};
    MdlwPart near;
    near.cullBox = true;
    near.vertices = {vert(0, 0, 0.5f), vert(0.5f, 0, 0.5f), vert(0, 0.5f, 0.5f), vert(0.5f, 0.5f, 0.5f)};
    near.triangles = {0, 1, 2, 2, 1, 3};
    m.parts = {far, near};
    return m;
}

struct ModelDraw : ::testing::Test {
    PackBytes file;
    GrModel* model = nullptr;
    std::vector<float> pose;
    uint8_t changed = 1;

    void SetUp() override {
        c9Reset();
        memInit();
        ASSERT_EQ(c9OpenDevice(32, 32, true), HG_OK);
        grViewReset();
        grLightTableReset();
        grShadingReset();
        grShaderKey = ShaderKey{};
        grModelDrawReset();
        grRenderStateReset();
        grCaps.hwVertexShaders = 1;
        ASSERT_EQ(hostGfxBeginScene(), HG_OK);
    }
    void TearDown() override {
        hostGfxEndScene();
        grModelFree(model);
        c9Reset();
    }
    void load(const MdlwModel& m) {
        std::string error;
        file = mdlwBuild(m, &error);
        ASSERT_FALSE(file.empty()) << error;
        model = grModelBuild(file.data(), uint32_t(file.size()), "two.mdl");
        ASSERT_NE(model, nullptr);
        ASSERT_EQ(model->flags & 1, 1u);
        pose.assign(size_t(model->nodeCount ? model->nodeCount : 1) * 16, 0.0f);
        grModelRestPose(model, pose.data());
    }
    void draw(const void* key = nullptr) {
        // The part boxes test against the model's clip matrix: here the clip space itself.
        std::memcpy(grFrustum.clip, kIdentity, sizeof kIdentity);
        const GrPose p{key ? key : this, pose.data(), &changed};
        // Placed so that model space is the clip space on the device too.
        float world[16];
        invert(grViewGetViewDeviceProjMatrix(), world);
        grModelDrawRecord(model, &p, nullptr, world);
    }
    static std::vector<HostGfxTraceEntry> ops(HostGfxOp op) {
        std::vector<HostGfxTraceEntry> out;
        for (int i = 0; i < hostGfxTraceCount(); i++)
            if (hostGfxTrace(i)->op == op) out.push_back(*hostGfxTrace(i));
        return out;
    }
    static int paletteLoads() {
        int n = 0;
        for (const HostGfxTraceEntry& e : ops(HGOP_SETVSCONSTANT)) n += e.a == GR_VC_PALETTE;
        return n;
    }
};

TEST_F(ModelDraw, APartBoxOutsideSkipsOnlyItsDrawAndTheCursorsMoveOn) {
    load(twoParts());
    grCullOverrideSet(1, 0);
    constexpr uint32_t kClear = 0xff203040u;
    for (int programs : {1, 0}) {
        SCOPED_TRACE(programs ? "with vertex programs" : "list data");
        grCaps.hwVertexShaders = uint8_t(programs);
        hostGfxClear(HG_CLEAR_TARGET | HG_CLEAR_ZBUFFER, kClear, 1.0f, 0);
        hostGfxTraceClear();
        draw();
        // Both triangles of the square: a cursor left on the skipped part
        // would draw the first of them twice and leave the corner at (0.5, 0.5) empty.
        EXPECT_NE(hostGfxReadPixel(hostGfxBackBuffer(), 22, 9), kClear);
        EXPECT_NE(hostGfxReadPixel(hostGfxBackBuffer(), 17, 14), kClear);
        EXPECT_EQ(hostGfxReadPixel(hostGfxBackBuffer(), 27, 9), kClear);
        const std::vector<HostGfxTraceEntry> draws = ops(HGOP_DRAW);
        ASSERT_EQ(draws.size(), 1u);
        // The second part's two triangles, from its own indices: a cursor left
        // on the first part would name vertices outside the draw's range.
        EXPECT_EQ(draws[0].result, HG_OK);
        EXPECT_EQ(draws[0].a, uint32_t(HG_PT_TRIANGLELIST));
        EXPECT_EQ(draws[0].b, 2u);
        EXPECT_EQ(grFrameCounters.triangles, programs ? 2u : 4u);
    }
}

// The file with its draws as strips: part 0's triangle a strip of 3, part 1's
// two triangles (0, 1, 2) (2, 1, 3) the strip 0 1 2 3. The index data and the
// commands are written again; the tables after them move with them.
PackBytes asStrips(const PackBytes& list) {
    auto rd32 = [&](const PackBytes& b, size_t at) {
        uint32_t v;
        std::memcpy(&v, b.data() + at, 4);
        return v;
    };
    const uint32_t indexAt = rd32(list, 20), commandAt = rd32(list, 24), morphAt = rd32(list, 28);
    PackBytes out(list.begin(), list.begin() + indexAt);
    const uint16_t indices[] = {7, 0, 1, 2, 0, 1, 2, 3};  // the count, then the indices
    for (uint16_t v : indices) out.insert(out.end(), {uint8_t(v), uint8_t(v >> 8)});
    while (out.size() % 4) out.push_back(0);
    const uint32_t newCommands = uint32_t(out.size());
    for (uint32_t at = commandAt; list[at] != 0;) {
        const uint8_t op = list[at];
        const uint32_t len = op == 3 ? 4 + ((list[at + 2] + 2) & ~3u) : mdlCommandLength[op];
        if (op == 8) {
            const uint8_t tris = list[at + 2];
            const uint8_t strip[12] = {7, list[at + 1], uint8_t(tris + 2), 0, list[at + 4], list[at + 5],
                                       list[at + 6], list[at + 7], tris, 0, 0, 0};
            out.insert(out.end(), strip, strip + 12);
        } else {
            out.insert(out.end(), list.begin() + at, list.begin() + at + len);
        }
        at += len;
    }
    out.insert(out.end(), {0, 0, 0, 0});
    const int32_t shift = int32_t(out.size()) - int32_t(morphAt);
    out.insert(out.end(), list.begin() + morphAt, list.end());
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(out.data() + at, &v, 4); };
    put32(24, newCommands);
    for (size_t field : {28, 32, 36}) put32(field, uint32_t(int32_t(rd32(list, field)) + shift));
    return out;
}

TEST_F(ModelDraw, StripAndListDrawsGiveOnePicture) {
    MdlwModel m = twoParts();
    for (MdlwVertex& v : m.parts[0].vertices) v.pos[0] -= 5.8f;  // inside the view, left of part 1
    for (MdlwPart& p : m.parts) p.cullBox = false;
    load(m);
    const PackBytes stripFile = asStrips(file);
    char error[128] = "";
    ASSERT_EQ(mdlCheck(stripFile.data(), uint32_t(stripFile.size()), "strips", error, sizeof error), 1) << error;
    GrModel* strips = grModelBuild(stripFile.data(), uint32_t(stripFile.size()), "strips");
    ASSERT_NE(strips, nullptr);
    grCullOverrideSet(1, 0);
    constexpr uint32_t kClear = 0xff203040u;
    std::vector<std::vector<uint32_t>> pictures;
    for (GrModel* drawn : {model, strips})
        for (int programs : {1, 0}) {
            grCaps.hwVertexShaders = uint8_t(programs);
            hostGfxClear(HG_CLEAR_TARGET | HG_CLEAR_ZBUFFER, kClear, 1.0f, 0);
            grFrameCounters = GrFrameCounters{};
            std::swap(model, drawn);
            draw();
            std::swap(model, drawn);
            EXPECT_EQ(grFrameCounters.triangles, 3u) << programs;
            pictures.emplace_back(32 * 32);
            ASSERT_TRUE(hostGfxReadSurface(hostGfxBackBuffer(), pictures.back().data(), pictures.back().size()));
        }
    grModelFree(strips);
    int drawn = 0;
    for (uint32_t v : pictures[0]) drawn += v != kClear;
    EXPECT_GT(drawn, 20);
    for (size_t k = 1; k < pictures.size(); k++) EXPECT_EQ(pictures[k], pictures[0]) << "picture " << k;
}

TEST_F(ModelDraw, BothPartsDrawInsideTheView) {
    MdlwModel m = twoParts();
    for (MdlwVertex& v : m.parts[0].vertices) v.pos[0] -= 5.5f;
    load(m);
    hostGfxTraceClear();
    draw();
    const std::vector<HostGfxTraceEntry> draws = ops(HGOP_DRAW);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].b, 1u);
    EXPECT_EQ(draws[0].result, HG_OK);
    EXPECT_EQ(draws[1].b, 2u);
    EXPECT_EQ(draws[1].result, HG_OK);
    EXPECT_EQ(grFrameCounters.drawCalls, 2u);
    EXPECT_EQ(grFrameCounters.models, 1u);
}

TEST_F(ModelDraw, ThePaletteIsBuiltOncePerPoseAndHoldsRestTimesPose) {
    MdlwModel m = twoParts();
    m.format = MDLW_SKINNED_LIT;
    m.bonesPerVertex = 2;
    m.nodes.push_back({{0, 0, 0}, {2, 0, 0}});
    m.parents.push_back(0);
    for (MdlwPart& p : m.parts) {
        p.palette = {0, 1};
        p.cullBox = false;
    }
    load(m);
    hostGfxTraceClear();
    draw();
    EXPECT_EQ(paletteLoads(), 1);
    EXPECT_EQ(changed, 0);
    // Unposed: the identity for every bone.
    float c[6][4];
    ASSERT_EQ(hostGfxGetVertexShaderConstant(0, c, 6), HG_OK);
    EXPECT_FLOAT_EQ(c[3][0], 1.0f);
    EXPECT_FLOAT_EQ(c[3][3], 0.0f);
    // The same pose again, unchanged: the palette and its registers stay.
    hostGfxTraceClear();
    draw();
    EXPECT_EQ(paletteLoads(), 0);
    // Posed: bone 1 moved 3 along x; its first row ends in the move (a column as a row).
    pose[16 + 12] += 3.0f;
    changed = 1;
    hostGfxTraceClear();
    draw();
    EXPECT_EQ(paletteLoads(), 1);
    ASSERT_EQ(hostGfxGetVertexShaderConstant(0, c, 6), HG_OK);
    EXPECT_FLOAT_EQ(c[3][3], 3.0f);
    EXPECT_FLOAT_EQ(c[0][3], 0.0f);
    // Another instance with the same matrices still builds its own.
    hostGfxTraceClear();
    draw(&changed);
    EXPECT_EQ(paletteLoads(), 1);
}

// A pelvis at (0, 5, 0), a left hip at (2, 5, 30), a right hip at (-2, 5, 30)
// and a knee under the left hip, turned a quarter about z.
MdlwModel legs() {
    MdlwModel m = twoParts();
    m.nodes = {{{0, 0, 0}, {0, 5, 0}}, {{0, 0, 0}, {2, 5, 30}}, {{0, 0, 0}, {-2, 5, 30}}, {{0, 0, 1.5707963f}, {2, 1, 30}}};
    m.parents = {0xFFFF, 0, 0, 1};
    return m;
}

TEST_F(ModelDraw, TheNodeChainHoldsTheRestMatricesParentsAndRoots) {
    load(legs());
    AnimNode chain[4];
    std::memset(static_cast<void*>(chain), 0x5A, sizeof chain);
    grModelNodeChain(model, chain);
    EXPECT_EQ(chain[0].parent, nullptr);
    EXPECT_EQ(chain[3].parent, &chain[1]);
    EXPECT_EQ(chain[0].next, &chain[1]);
    EXPECT_EQ(chain[3].next, nullptr);
    for (int k = 0; k < 4; k++) {
        EXPECT_EQ(chain[k].flags, k == 0 ? ANIM_NODE_ROOT : 0) << k;
        EXPECT_EQ(chain[k].partner, nullptr) << k << ": pairs are the skeleton set-up's";
        EXPECT_EQ(std::memcmp(chain[k].matrix, model->base + 16 * k, 64), 0) << k;
    }
    // The knee's local bind pose: its place under the hip.
    animSetBindPose(chain, model->base);
    EXPECT_NEAR(chain[3].localPos[0], 0.0f, 1e-5f);
    EXPECT_NEAR(chain[3].localPos[1], -4.0f, 1e-5f);
    // Posed by no clip, every node is back at its rest matrix: the pose the
    // chain gives is the unposed one and every palette the identity.
    float rot[4][4], pos[4][3];
    for (int k = 0; k < 4; k++) {
        std::memcpy(rot[k], chain[k].localRot, sizeof rot[k]);
        std::memcpy(pos[k], chain[k].localPos, sizeof pos[k]);
        std::memset(chain[k].matrix, 0, 64);
    }
    const TrackClipRest rest{4, rot, pos};
    AnimTrack t{};
    t.first = chain;
    grTrackClipPose(&t, nullptr, 0.0f, &rest);
    animBuildWorld(&t);
    for (int k = 0; k < 4; k++) {
        float palette[16];
        grModelPalette(model, uint32_t(k), chain[k].matrix, palette);
        for (int i = 0; i < 16; i++) {
            EXPECT_NEAR(chain[k].matrix[i], pose[16 * size_t(k) + size_t(i)], 1e-5f) << k << " " << i;
            EXPECT_NEAR(palette[i], i % 5 == 0 ? 1.0f : 0.0f, 1e-5f) << k << " " << i;
        }
    }
}

TEST_F(ModelDraw, APosedChainGivesEachBoneItsMoveFromRest) {
    load(legs());
    AnimNode chain[4];
    grModelNodeChain(model, chain);
    // The whole body turned a quarter about y through the origin and lifted 7:
    // every bone's palette is that move, whatever its rest matrix.
    const float move[16] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 7, 0, 1};
    for (int k = 0; k < 4; k++) grMatrixMultiply(chain[k].matrix, model->base + 16 * k, move);
    for (int k = 0; k < 4; k++) {
        float palette[16];
        grModelPalette(model, uint32_t(k), chain[k].matrix, palette);
        for (int i = 0; i < 16; i++) EXPECT_NEAR(palette[i], move[i], 1e-5f) << k << " " << i;
    }
    // One knee bent alone: its palette turns about the knee's own point, the others stay.
    grModelNodeChain(model, chain);
    const float bend[16] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1};  // about the knee's own y
    float at[16];
    grMatrixMultiply(at, bend, model->base + 16 * 3);
    std::memcpy(chain[3].matrix, at, 64);
    float palette[16], knee[4] = {2, 1, 30, 1}, out[4] = {};
    grModelPalette(model, 3, chain[3].matrix, palette);
    for (int c = 0; c < 4; c++)
        for (int r = 0; r < 4; r++) out[c] += knee[r] * palette[4 * r + c];
    EXPECT_NEAR(out[0], 2.0f, 1e-5f);
    EXPECT_NEAR(out[1], 1.0f, 1e-5f);
    EXPECT_NEAR(out[2], 30.0f, 1e-4f);
    const float below[4] = {2, 0, 30, 1};  // a point one under the knee swings to one ahead of it
    for (float& v : out) v = 0;
    for (int c = 0; c < 4; c++)
        for (int r = 0; r < 4; r++) out[c] += below[r] * palette[4 * r + c];
    EXPECT_NEAR(out[1], 1.0f, 1e-5f);
    EXPECT_NEAR(std::fabs(out[2] - 30.0f), 1.0f, 1e-4f);
    grModelPalette(model, 0, chain[0].matrix, palette);
    for (int i = 0; i < 16; i++) EXPECT_NEAR(palette[i], kIdentity[i], 1e-5f) << i;
}

TEST_F(ModelDraw, RequestsApplyAtPassBeginTheLastOneWins) {
    load(twoParts());
    grRequestAlphaTest(0x1001);
    grRequestAlphaTest(0xD);  // test on, greater than reference 0
    draw();
    EXPECT_EQ(grRequests.alphaPending, 0);
    EXPECT_EQ(hostGfxGetRenderState(HG_RS_ALPHATESTENABLE), 1u);
    EXPECT_EQ(hostGfxGetRenderState(HG_RS_ALPHAFUNC), uint32_t(HG_CMP_GREATER));
}

TEST_F(ModelDraw, TheCullOverrideHoldsAgainstTheModelsCulling) {
    MdlwModel m = twoParts();
    m.culling = 1;
    load(m);
    draw();
    EXPECT_EQ(hostGfxGetRenderState(HG_RS_CULLMODE), uint32_t(HG_CULL_CW));
    grCullOverrideSet(1, 0);
    draw();
    EXPECT_EQ(hostGfxGetRenderState(HG_RS_CULLMODE), uint32_t(HG_CULL_NONE));
    grCullOverrideClear();
    draw();
    EXPECT_EQ(hostGfxGetRenderState(HG_RS_CULLMODE), uint32_t(HG_CULL_CW));
}

TEST_F(ModelDraw, FlatAndShadowPassesDrawUntexturedWithoutMaterials) {
    load(twoParts());
    for (uint32_t pass : {uint32_t(GR_PASS_FLAT), uint32_t(GR_PASS_SHADOW)}) {
        grModelPassWord = pass;
        hostGfxTraceClear();
        draw();
        int material = 0;
        for (const HostGfxTraceEntry& e : ops(HGOP_SETVSCONSTANT)) material += e.a == GR_VC_MATERIAL;
        EXPECT_EQ(material, 0) << pass;
        EXPECT_EQ(grShaderKey.lightMode, pass == GR_PASS_SHADOW ? 3 : 0) << pass;
        EXPECT_EQ(hostGfxGetTextureStageState(0, HG_TSS_COLOROP), uint32_t(HG_TOP_SELECTARG2)) << pass;
        EXPECT_EQ(ops(HGOP_DRAW).size(), 1u) << pass;
    }
}

// A 4-bit texture of one index everywhere, its palette entry 1 the colour given.
PackBytes flatTexture(uint32_t number, uint32_t colour) {
    TexwImage t;
    t.number = number;
    t.width = t.height = 8;
    t.format = TEXW_INDEX4;
    t.texels.assign(64, 1);
    t.palette.assign(16, texwColour(0, 0, 0));
    t.palette[1] = colour;
    return texwBuild(t);
}

// The instance's slots: the texture slot chooses the texels, the palette
// slot the palette they are drawn in and whether the draw blends; the mask
// chooses whose texture matrix applies.
TEST_F(ModelDraw, TheInstancesSlotsChooseTextureKitPaletteAndMatrix) {
    texRegistryInit();
    PackBytes red = flatTexture(71, texwColour(255, 0, 0)), blue = flatTexture(72, texwColour(0, 0, 255)),
              glass = flatTexture(73, texwColour(0, 255, 0, 64));
    for (PackBytes* t : {&red, &blue, &glass}) texObjAttach(t->data());
    MdlwModel m = twoParts();
    m.textures = {71, 72};
    load(m);
    TexObject* redObj = texObjFind(71);
    TexObject* blueObj = texObjFind(72);
    TexObject* glassObj = texObjFind(73);
    auto alphaOn = [] {
        for (const HostGfxTraceEntry& e : ops(HGOP_SETRENDERSTATE))
            if (e.a == HG_RS_ALPHABLENDENABLE && e.b == 1) return true;
        return false;
    };
    auto drawWith = [&](const GrTexSlots* slots) {
        hostGfxTraceClear();
        std::memcpy(grFrustum.clip, kIdentity, sizeof kIdentity);
        const GrPose p{this, pose.data(), &changed};
        float world[16];
        invert(grViewGetViewDeviceProjMatrix(), world);
        grModelDrawRecord(model, &p, nullptr, world, slots);
        return hostGfxGetTexture(0);
    };
    const HgTexture own = drawWith(nullptr);
    EXPECT_NE(own, HgTexture(0));
    EXPECT_EQ(own, HgTexture(reinterpret_cast<uintptr_t>(redObj->texture)));
    EXPECT_FALSE(alphaOn());

    TexObject* textures[2] = {blueObj, blueObj};
    TexObject* palettes[2] = {nullptr, nullptr};
    GrTexSlots slots{textures, palettes, nullptr, 0};
    EXPECT_EQ(drawWith(&slots), HgTexture(reinterpret_cast<uintptr_t>(blueObj->texture)));

    // Red's texels in blue's palette: the combined texture, neither of the two.
    textures[0] = redObj;
    palettes[0] = blueObj;
    const HgTexture combined = drawWith(&slots);
    EXPECT_EQ(combined, HgTexture(reinterpret_cast<uintptr_t>(texGetWithPalette(redObj, blueObj))));
    EXPECT_NE(combined, own);
    EXPECT_NE(combined, HgTexture(reinterpret_cast<uintptr_t>(blueObj->texture)));
    EXPECT_FALSE(alphaOn());
    // A translucent palette source blends, the texels' own palette being opaque.
    palettes[0] = glassObj;
    drawWith(&slots);
    EXPECT_TRUE(alphaOn());
    // A slot's texture with nothing loaded draws the material alone, opaque.
    TexObject* empty = texObjFind(74);
    textures[0] = empty;
    palettes[0] = nullptr;
    EXPECT_EQ(drawWith(&slots), HgTexture(0));
    EXPECT_FALSE(alphaOn());
    texObjRelease(empty);
    textures[0] = redObj;

    const float matrix[16] = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 1, 0, 0.25f, 0.5f, 0, 1};
    float matrices[32] = {};
    std::memcpy(matrices, matrix, sizeof matrix);
    slots.matrices = matrices;
    slots.matrixMask = 2;  // entry 1's only: entry 0 draws untransformed
    drawWith(&slots);
    EXPECT_EQ(grShaderKey.texTransform, 0);
    slots.matrixMask = 1;
    drawWith(&slots);
    EXPECT_EQ(grShaderKey.texTransform, 1);
    float c[8] = {};
    hostGfxGetVertexShaderConstant(GR_VC_TEXTRANSFORM, c, 2);
    EXPECT_FLOAT_EQ(c[0], 2.0f);
    EXPECT_FLOAT_EQ(c[2], 0.25f);
    EXPECT_FLOAT_EQ(c[3], 0.5f);
    EXPECT_FLOAT_EQ(c[5], 3.0f);
    for (TexObject* o : {redObj, blueObj, glassObj}) texObjRelease(o);
    grModelFree(model);
    model = nullptr;
    texRegistryTerm();
}

TEST_F(ModelDraw, DisabledOrUnbuiltRecordsDrawNothing) {
    load(twoParts());
    grModelDrawSetDisabled(1);
    hostGfxTraceClear();
    draw();
    EXPECT_TRUE(ops(HGOP_DRAW).empty());
    grModelDrawSetDisabled(0);
    model->flags = 0;
    draw();
    EXPECT_TRUE(ops(HGOP_DRAW).empty());
    EXPECT_EQ(grFrameCounters.models, 0u);
}

TEST_F(ModelDraw, ARefusedFileIsNamedOnceAndGivesNoRecord) {
    file = mdlwBuild(twoParts());
    file[24] = 0xFF;  // the command stream past the end
    testing::internal::CaptureStderr();
    EXPECT_EQ(grModelBuild(file.data(), uint32_t(file.size()), "broken.mdl"), nullptr);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("broken.mdl"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
}

// With the device's buffer pool used up the record is still made, unable to
// draw; the one line on stderr names the model (the persons' bodies once went
// undrawn this way without a word).
TEST_F(ModelDraw, AModelRefusedItsDeviceBuffersIsNamedAndDoesNotDraw) {
    file = mdlwBuild(twoParts());
    std::vector<HgBuffer> taken;
    for (HgBuffer b = 0; hostGfxCreateIndexBuffer(6, &b) == HG_OK; b = 0) taken.push_back(b);
    ASSERT_FALSE(taken.empty());
    testing::internal::CaptureStderr();
    model = grModelBuild(file.data(), uint32_t(file.size()), "full.mdl");
    const std::string said = testing::internal::GetCapturedStderr();
    for (HgBuffer b : taken) hostGfxReleaseBuffer(b);
    taken.clear();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->flags & 1, 0u) << "without buffers it must not draw";
    EXPECT_NE(said.find("model full.mdl: no device index buffers"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;

    // One buffer free: the index buffer is had, the list buffer is not.
    grModelFree(model);
    for (HgBuffer b = 0; hostGfxCreateIndexBuffer(6, &b) == HG_OK; b = 0) taken.push_back(b);
    hostGfxReleaseBuffer(taken.back());
    taken.pop_back();
    testing::internal::CaptureStderr();
    model = grModelBuild(file.data(), uint32_t(file.size()), "half.mdl");
    const std::string half = testing::internal::GetCapturedStderr();
    for (HgBuffer b : taken) hostGfxReleaseBuffer(b);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->flags & 1, 0u) << "an index buffer without its list buffer must not draw";
    EXPECT_NE(half.find("model half.mdl: no device index buffers"), std::string::npos) << half;

    grModelFree(model);
    testing::internal::CaptureStderr();
    model = grModelBuild(file.data(), uint32_t(file.size()), "again.mdl");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "with buffers free nothing is said";
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->flags & 1, 1u);

    // Without a device (a headless match) no model draws and none is reported.
    hostGfxEndScene();
    grModelFree(model);
    model = nullptr;
    c9Reset();
    memInit();
    ASSERT_FALSE(hostGfxHasDevice());
    testing::internal::CaptureStderr();
    model = grModelBuild(file.data(), uint32_t(file.size()), "headless.mdl");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->flags & 1, 0u);
}

TEST(ModelMaterial, FileRecordsExpandAsTheDrawUsesThem) {
    struct Case {
        uint8_t kind, reflection;
        float exponent;
        uint8_t wantKind, wantReflection;
        float wantExponent, wantClamped;
    };
    const Case cases[] = {
        {3, 1, 200.0f, 2, 0, 200.0f, 128.0f},   // kind 3 reads as 2; the exponent clamped in w only
        {2, 0, -300.0f, 2, 255, -300.0f, -128.0f},
        {1, 6, 50.0f, 1, 5, 0.0f, 0.0f},        // an unlit-specular kind keeps no exponent
    };
    for (const Case& c : cases) {
        uint8_t r[24] = {};
        r[0] = c.kind;
        r[2] = c.reflection;
        r[4] = 255;   // ambient red
        r[9] = 51;    // diffuse green
        r[12] = 102;  // specular red
        std::memcpy(r + 16, &c.exponent, 4);
        GrMaterial m;
        grMaterialFromFile(r, &m);
        EXPECT_EQ(m.kind, c.wantKind);
        EXPECT_EQ(m.reflectionAmount, c.wantReflection);
        EXPECT_FLOAT_EQ(m.exponent, c.wantExponent);
        EXPECT_FLOAT_EQ(m.specularSource[3], c.wantClamped);
        EXPECT_FLOAT_EQ(m.ambientSource[0], 1.0f);
        EXPECT_FLOAT_EQ(m.diffuse[1], 0.2f);
        EXPECT_FLOAT_EQ(m.specularSource[0], 0.4f);
    }
}

// A file of the header, the index data and a command stream alone: what the
// list conversion reads.
std::vector<uint8_t> commands(const std::vector<uint16_t>& indices, const std::vector<uint8_t>& stream) {
    std::vector<uint8_t> f(40, 0);
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(f.data() + at, &v, 4); };
    put32(0, MDL_FILE_MAGIC);
    put32(20, 40);
    const uint16_t n = uint16_t(indices.size());
    f.insert(f.end(), {uint8_t(n), uint8_t(n >> 8)});
    for (uint16_t i : indices) f.insert(f.end(), {uint8_t(i), uint8_t(i >> 8)});
    while (f.size() % 4) f.push_back(0);
    put32(24, uint32_t(f.size()));
    f.insert(f.end(), stream.begin(), stream.end());
    f.insert(f.end(), {0, 0, 0, 0});
    return f;
}

TEST(ModelListData, StripsListsAndFansBecomeTheSameTriangles) {
    struct Case {
        const char* name;
        std::vector<uint16_t> indices;
        std::vector<uint8_t> stream;
        std::vector<uint16_t> want;
    };
    const Case cases[] = {
        // A strip of 4: the second triangle turned.
        {"strip", {0, 1, 2, 3}, {7, 5, 4, 0, 0, 0, 4, 0, 2, 0, 0, 0}, {0, 1, 2, 1, 3, 2}},
        // Two strips joined by repeated indices: the joining triangles left out.
        // The last is the strip's sixth triangle: odd, so turned as the device turns it.
        {"joined strips", {0, 1, 2, 2, 5, 5, 6, 7}, {7, 5, 8, 0, 0, 0, 8, 0, 2, 0, 0, 0}, {0, 1, 2, 5, 7, 6}},
        {"list", {0, 1, 2, 2, 1, 3}, {8, 5, 2, 0, 0, 0, 4, 0}, {0, 1, 2, 2, 1, 3}},
        // A fan of 3 triangles about its first index.
        {"fan", {4, 0, 1, 2, 3}, {9, 5, 3, 0, 0, 0, 5, 0}, {4, 0, 1, 4, 1, 2, 4, 2, 3}},
        // Two draws back to back: the second reads after the first's indices.
        {"fan then list", {4, 0, 1, 9, 8, 7}, {9, 5, 1, 0, 0, 0, 5, 0, 8, 5, 1, 0, 7, 0, 3, 0}, {4, 0, 1, 9, 8, 7}},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> f = commands(c.indices, c.stream);
        uint16_t out[32];
        const uint32_t n = grModelListIndices(f.data(), out, 32);
        EXPECT_EQ(std::vector<uint16_t>(out, out + n), c.want) << c.name;
    }
    // A too small destination takes whole triangles only.
    const std::vector<uint8_t> f = commands({0, 1, 2, 2, 1, 3}, {8, 5, 2, 0, 0, 0, 4, 0});
    uint16_t out[5];
    EXPECT_EQ(grModelListIndices(f.data(), out, 5), 3u);
}

}  // namespace
