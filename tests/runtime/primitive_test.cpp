// Primitive layer: vertex counts by kind, colour order on the device, culling.
#include <gtest/gtest.h>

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
