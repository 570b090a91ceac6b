// Primitive layer: vertex counts by kind, colour order on the device, culling.
#include <gtest/gtest.h>

#include <vector>

#include "platform/host/gfx/device.h"
#include "runtime/kit.h"
#include "runtime/primitive.h"
#include "sound/adxkit.h"
#include "support/device.h"
#include "support/reset.h"

namespace {

class Primitives : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        c9SmallDevice();
        if (HasFatalFailure()) return;
        ASSERT_EQ(hostGfxBeginScene(), HG_OK);
        hostGfxSetRenderState(HG_RS_ZENABLE, 0);
        hostGfxClear(HG_CLEAR_TARGET, 0xff000000u, 1.0f, 0);
        // Identity transforms: world units are clip units (x, y in -1..1).
        sprDevSetCoordMode(1);
    }
    uint32_t px(uint32_t x, uint32_t y) { return hostGfxReadPixel(hostGfxBackBuffer(), x, y); }
};

TEST_F(Primitives, LineRecordsUseTheirVertexCounts) {
    GameVertex v[8] = {};
    for (int i = 0; i < 8; i++) v[i] = GameVertex{float(i) / 8 - 0.5f, 0, 0.5f, {255, 255, 255, 255}, 0, 0};
    struct Case {
        uint16_t flags;
        uint32_t vertices;
    };
    for (const Case& c : {Case{PRIM_KIND_LINES, 8}, Case{PRIM_KIND_LINES | PRIM_STRIP, 5},
                          Case{PRIM_KIND_TRIANGLES, 12}, Case{PRIM_KIND_TRIANGLES | PRIM_STRIP, 6}}) {
        PrimRecord r{c.flags, 4, {255, 255, 255, 255}, v, nullptr};
        GameVertex big[12];
        for (int i = 0; i < 12; i++) big[i] = v[i % 8];
        r.vertices = big;
        EXPECT_EQ(sprDevDrawPrimitive(&r), 1) << c.flags;
        EXPECT_EQ(sprDevLayer.lastVertices, c.vertices) << c.flags;
    }
    // Indexed: only the vertices up to the largest index are copied.
    const uint16_t idx[8] = {0, 1, 1, 2, 2, 3, 3, 0};
    PrimRecord r{PRIM_KIND_LINES, 4, {255, 255, 255, 255}, v, idx};
    EXPECT_EQ(sprDevDrawPrimitive(&r), 1);
    EXPECT_EQ(sprDevLayer.lastVertices, 4u);
}

TEST_F(Primitives, ColoursReachTheDeviceInItsOrderAndCullByteDecides) {
    // On screen: top-left, top-right, bottom-left, a clockwise triangle over the whole target.
    GameVertex tri[3] = {{-1, 1, 0.5f, {255, 0, 0, 255}, 0, 0},
                         {3, 1, 0.5f, {255, 0, 0, 255}, 0, 0},
                         {-1, -3, 0.5f, {255, 0, 0, 255}, 0, 0}};
    PrimRecord r{PRIM_KIND_TRIANGLES, 1, {0, 255, 0, 255}, tri, nullptr};
    sprDevSetCull(0);
    sprDevSetWorld(0, 0, 0);
    ASSERT_EQ(sprDevDrawPrimitive(&r), 1);
    // Untextured: vertex red times the record's green texture factor is black; then a white factor.
    EXPECT_EQ(px(8, 8), 0xff000000u);
    r.colour[0] = r.colour[2] = 255;
    ASSERT_EQ(sprDevDrawPrimitive(&r), 1);
    EXPECT_EQ(px(8, 8), 0xffff0000u) << "RGBA red arrives as red";
    hostGfxClear(HG_CLEAR_TARGET, 0xff000000u, 1.0f, 0);
    sprDevSetCull(1);
    ASSERT_EQ(sprDevDrawPrimitive(&r), 1);
    EXPECT_EQ(px(8, 8), 0xff000000u) << "cull byte 1 culls clockwise";
    std::swap(tri[1], tri[2]);
    ASSERT_EQ(sprDevDrawPrimitive(&r), 1);
    EXPECT_EQ(px(8, 8), 0xffff0000u);
}

// The kit's batches by kind: lines, a strip, and quads drawn as two
// triangles each; a vertex block's strips drawn while they lie in it.
TEST_F(Primitives, BatchesByKindAndVertexBlockStrips) {
    GameVertex v[8];
    for (int i = 0; i < 8; i++) v[i] = GameVertex{float(i % 2) - 0.5f, float(i / 2) / 4 - 0.5f, 0.5f, {255, 255, 255, 255}, 0, 0};
    struct Case {
        uint16_t kind;
        uint16_t count;
        int drawn;
        uint32_t vertices;  // copied for the draw
    };
    const Case cases[] = {{PRIM_BATCH_LINES, 4, 1, 8}, {PRIM_BATCH_STRIP, 4, 1, 6}, {PRIM_BATCH_QUADS, 2, 1, 8},
                          {1, 2, 0, 0}, {5, 2, 0, 0}};
    for (const Case& c : cases) {
        sprDevLayer.lastVertices = 0;
        PrimRecord r{c.kind, c.count, {255, 255, 255, 255}, v, nullptr};
        EXPECT_EQ(grDrawBatch(&r), c.drawn) << "kind " << c.kind;
        EXPECT_EQ(sprDevLayer.lastVertices, c.vertices) << "kind " << c.kind;
    }
    // Two quads fill the left half of the screen: the second quad's own four vertices.
    hostGfxClear(HG_CLEAR_TARGET, 0xff000000u, 1.0f, 0);
    sprDevSetCull(0);
    sprDevSetWorld(0, 0, 0);
    GameVertex q[8] = {{-1, 1, 0.5f, {255, 0, 0, 255}, 0, 0},  {0, 1, 0.5f, {255, 0, 0, 255}, 0, 0},
                       {-1, 0, 0.5f, {255, 0, 0, 255}, 0, 0},  {0, 0, 0.5f, {255, 0, 0, 255}, 0, 0},
                       {-1, 0, 0.5f, {0, 0, 255, 255}, 0, 0},  {0, 0, 0.5f, {0, 0, 255, 255}, 0, 0},
                       {-1, -1, 0.5f, {0, 0, 255, 255}, 0, 0}, {0, -1, 0.5f, {0, 0, 255, 255}, 0, 0}};
    PrimRecord quads{PRIM_BATCH_QUADS, 2, {255, 255, 255, 255}, q, nullptr};
    ASSERT_EQ(grDrawBatch(&quads), 1);
    const uint32_t w = 16, h = 16;  // the small device's back buffer
    EXPECT_EQ(px(w / 8, h / 8), 0xffff0000u) << "the first quad, top left";
    EXPECT_EQ(px(w / 8, h - h / 8), 0xff0000ffu) << "the second, bottom left";
    EXPECT_EQ(px(w - w / 8, h / 2), 0xff000000u) << "nothing right of the quads";

    // A vertex block: nine words a vertex, three strips of which one is short.
    float verts[4][PRIM_BLOCK_VERTEX_WORDS] = {{-1, 1, 0.5f, 1}, {1, 1, 0.5f, 1}, {-1, -1, 0.5f, 1}, {1, -1, 0.5f, 1}};
    PrimStripEntry entries[7] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 1}, {3, 1, 1}, {0, 0, 0}, {1, 0, 0}, {9, 0, 0}};
    PrimStripHeader strips[4] = {{0, 4}, {4, 2}, {0, 3}, {PRIM_STRIP_END, 0}};
    PrimVertexBlock block{4, {255, 255, 255, 255}, &verts[0][0], entries, 7, strips};
    EXPECT_EQ(grDrawVertexBlock(&block), 2) << "the strip of two entries is skipped";
    strips[2] = PrimStripHeader{4, 3};  // its third entry names vertex 9 of 4
    EXPECT_EQ(grDrawVertexBlock(&block), 1) << "the draw stops at a vertex past the block";
    strips[2] = PrimStripHeader{5, 3};  // entries 5..7 of 7
    EXPECT_EQ(grDrawVertexBlock(&block), 1) << "and at a strip past the entries";
    EXPECT_EQ(hostGfxGetTextureStageState(0, HG_TSS_ADDRESSU), uint32_t(HG_TADDRESS_WRAP)) << "the block's whole coordinates repeat the texture";
    EXPECT_EQ(grDrawVertexBlock(nullptr), 0);
    // A strip that ends on the block's last entry still draws; one longer
    // than a draw holds (256 entries) ends the draw.
    struct Long {
        uint16_t count;
        uint32_t entries;
        int drawn;
    };
    std::vector<PrimStripEntry> many(300, PrimStripEntry{0, 0, 0});
    for (size_t k = 0; k < many.size(); k++) many[k].vertex = uint16_t(k % 4);
    for (const Long& l : {Long{3, 3, 1}, Long{3, 2, 0}, Long{256, 300, 1}, Long{257, 300, 0}}) {
        PrimStripHeader one[2] = {{0, l.count}, {PRIM_STRIP_END, 0}};
        PrimVertexBlock b{4, {255, 255, 255, 255}, &verts[0][0], many.data(), l.entries, one};
        EXPECT_EQ(grDrawVertexBlock(&b), l.drawn) << l.count << " entries of " << l.entries;
    }
    // An entry naming the vertex just past the block ends the draw; a block
    // missing any of its arrays draws nothing.
    {
        PrimStripEntry edge[3] = {{0, 0, 0}, {1, 0, 0}, {4, 0, 0}};
        PrimStripHeader one[2] = {{0, 3}, {PRIM_STRIP_END, 0}};
        PrimVertexBlock b{4, {255, 255, 255, 255}, &verts[0][0], edge, 3, one};
        EXPECT_EQ(grDrawVertexBlock(&b), 0) << "vertex 4 of 4";
        b.vertexCount = 5;
        float five[5][PRIM_BLOCK_VERTEX_WORDS] = {};
        b.vertices = &five[0][0];
        EXPECT_EQ(grDrawVertexBlock(&b), 1) << "vertex 4 of 5";
        for (int missing = 0; missing < 3; missing++) {
            PrimVertexBlock m = b;
            if (missing == 0) m.vertices = nullptr;
            if (missing == 1) m.entries = nullptr;
            if (missing == 2) m.strips = nullptr;
            EXPECT_EQ(grDrawVertexBlock(&m), 0) << "array " << missing << " missing";
        }
    }
    // A batch holds at most 256 quads.
    std::vector<GameVertex> quadVerts(4 * 257, GameVertex{0, 0, 0.5f, {255, 255, 255, 255}, 0, 0});
    for (uint16_t n : {uint16_t(256), uint16_t(257)}) {
        PrimRecord r{PRIM_BATCH_QUADS, n, {255, 255, 255, 255}, quadVerts.data(), nullptr};
        EXPECT_EQ(grDrawBatch(&r), n <= 256 ? 1 : 0) << n << " quads";
    }
}

// The screen rectangle covers the whole back buffer with its corners'
// colours in their order (top-left, bottom-left, top-right, bottom-right),
// through a depth test, a culling choice and fog the caller left on, and
// with any texture bound on stage 0 left unsampled.
TEST_F(Primitives, TheScreenRectCoversTheBackBufferInItsCornersColours) {
    const uint8_t corners[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    struct Case {
        const char* what;
        uint32_t cull;
        int32_t depth;
    } cases[] = {{"no culling asked", HG_CULL_NONE, 1600}, {"clockwise culling left on", HG_CULL_CW, 0},
                 {"anticlockwise culling left on", HG_CULL_CCW, 70000}};
    for (const Case& c : cases) {
        hostGfxClear(HG_CLEAR_TARGET | HG_CLEAR_ZBUFFER, 0xff000000u, 0.0f, 0);  // nothing passes a depth test
        hostGfxSetRenderState(HG_RS_ZENABLE, 1);
        hostGfxSetRenderState(HG_RS_ZFUNC, HG_CMP_LESS);
        hostGfxSetRenderState(HG_RS_CULLMODE, c.cull);
        hostGfxSetRenderState(HG_RS_FOGENABLE, 1);
        hostGfxSetTextureStageState(0, HG_TSS_COLOROP, HG_TOP_MODULATE);
        hostGfxSetTextureStageState(0, HG_TSS_COLORARG1, HG_TA_TFACTOR);
        hostGfxSetRenderState(HG_RS_TEXTUREFACTOR, 0xff000000u);  // black, were it sampled
        ASSERT_EQ(grDrawScreenRect(corners, c.depth), 1) << c.what;
        // Each corner pixel is nearest its own corner's colour.
        const uint32_t at[4][2] = {{0, 0}, {0, 15}, {15, 0}, {15, 15}};
        for (int k = 0; k < 4; k++) {
            const uint32_t p = px(at[k][0], at[k][1]);
            const int rgb[3] = {int(p >> 16 & 255), int(p >> 8 & 255), int(p & 255)};
            int nearest = -1, best = 1 << 30;
            for (int j = 0; j < 4; j++) {
                int d = 0;
                for (int ch = 0; ch < 3; ch++) d += (rgb[ch] - corners[j][ch]) * (rgb[ch] - corners[j][ch]);
                if (d < best) best = d, nearest = j;
            }
            EXPECT_EQ(nearest, k) << c.what << ": corner " << k << " is " << std::hex << p;
        }
        // Between them, a mix: every pixel drawn, none left black.
        for (uint32_t y = 0; y < 16; y++)
            for (uint32_t x = 0; x < 16; x++) ASSERT_NE(px(x, y), 0xff000000u) << c.what << " at " << x << ", " << y;
        EXPECT_EQ(hostGfxGetRenderState(HG_RS_FOGENABLE), 0u) << c.what;
        EXPECT_EQ(hostGfxGetRenderState(HG_RS_ZENABLE), 0u) << c.what;
        EXPECT_EQ(hostGfxGetRenderState(HG_RS_CULLMODE), uint32_t{HG_CULL_NONE}) << c.what;
    }
    EXPECT_EQ(grDrawScreenRect(nullptr, 0), 0) << "no colours";
}

TEST_F(Primitives, RenderFlagPresets) {
    struct Case {
        uint32_t before;
        bool textured;
        uint32_t after;
    };
    for (const Case& c : {Case{0xffffffffu, true, 0xffffc000u + 4097}, Case{0, true, 4097},
                          Case{0xffffffffu, false, 0xfff8c000u | 0x31001u}, Case{0, false, 0x31001u}}) {
        sprDevLayer.renderFlags = c.before;
        if (c.textured) sprDevStateTextured();
        else sprDevStateUntextured();
        EXPECT_EQ(sprDevLayer.renderFlags, c.after) << std::hex << c.before << " " << c.textured;
    }
}

TEST(AudioKit, StartStepsAndStops) {
    adxKitFinish();
    sndKitServer();
    EXPECT_EQ(adxKit.serverSteps, 0) << "no server before the start";
    sndKitStart();
    EXPECT_EQ(adxKit.initialised, 1);
    sndKitServer();
    sndKitServer();
    EXPECT_EQ(adxKit.serverSteps, 2);
    EXPECT_NE(adxKit.callback, nullptr);
    sndKitStop();
    EXPECT_EQ(adxKit.initialised, 0);
    sndKitServer();
    EXPECT_EQ(adxKit.serverSteps, 0);
}

}  // namespace
