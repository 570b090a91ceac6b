// The sprite draw back end: projection into 12.4 words, pivots, scale and
// rotation, the depth clamp, back-facing drops, the packet budget, the group
// update and draw, the device calls and the vertices they carry.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "render/texture/texheader.h"
#include "runtime/memory.h"
#include "support/drawing.h"
#include "support/reset.h"
#include "ui/drawlayer.h"
#include "ui/sprite.h"
#include "ui/texreg.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// Each test starts from reset memory and 2D state with a depth mapping of its own. Groups made
// through group() are kept in a list, and TearDown destroys whatever that list still holds.
class SpriteDraw : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        sprReset2D();
        // A depth mapping of its own: near 10, far 1000 onto 1..65535.
        sprScreen.nearI = 10;
        sprScreen.farI = 1000;
        sprScreen.depthMin = 1;
        sprScreen.depthMax = 65535;
        // Depth is offset + scale / z. Here the offset is (1000 - 655350) / 990 = -660.96 and the
        // scale is 10000 * 65534 / 990 = 661959.6, so z 10 gives 66195.96 - 660.96 = 65535 and z
        // 1000 gives 661.96 - 660.96 = 1. The sums are done in double and rounded to float once,
        // at the end.
        const double a = 1, b = 65535, n = 10, f = 1000, d = f - n;
        sprScreen.depthOffset = float((f * a - n * b) / d);
        sprScreen.depthScale = float(n * f * (b - a) / d);
    }
    // Destroys by pointer, so a test that starts the heaps afresh part way must empty the list
    // first.
    void TearDown() override {
        for (SpriteGroup* g : groups) sprGroupDestroy(g);
    }
    // The group is recorded before it is handed out. TearDown owns its destruction, so a test must
    // not destroy it as well.
    SpriteGroup* group() {
        groups.push_back(sprGroupCreate());
        return groups.back();
    }
    // x and y are the quad's top left in the sprite's own space, not its position, which is added
    // when projecting. Corners run in strip order: 0 top left, 1 top right, 2 bottom left, 3
    // bottom right.
    Sprite2D* quad(SpriteGroup* g, float x, float y, float w, float h) {
        Sprite2D* s = sprGroupAddSprite(g);
        const SprRect r{x, y, w, h};
        sprSetCornerPositions(s, &r);
        return s;
    }
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and so
    // cannot be used in a function that returns one.
    TexEntry* texture(uint32_t number, int kind, int w, int h) {
        void* t = texCreate(nullptr, number, kind, w, h);
        EXPECT_NE(t, nullptr);
        return sprTexRegister(t);
    }
    std::vector<SpriteGroup*> groups;
};

// Every channel within 8 (the corner colours blend a little into the edge pixels).
bool near(uint32_t a, uint32_t b) {
    // Shifts 0, 8 and 16 cover the three colour bytes. The top byte is never compared, so callers
    // may pass pixels whose alpha differs.
    for (int sh = 0; sh < 24; sh += 8) {
        // Both bytes become int before the subtraction, so 0x7c against 0x80 gives -4 and not a
        // huge unsigned number. A difference of 8 passes either way, 9 fails.
        const int d = int((a >> sh) & 255) - int((b >> sh) & 255);
        if (d > 8 || d < -8) return false;
    }
    return true;
}

// Screen words back to logical pixels about the centre.
float px(int32_t word) { return float(word) / 16.0f - 2048.0f; }

TEST_F(SpriteDraw, PointsProjectToTwelveFourWordsAndClampedDepths) {
    struct Case { SprVec4 p; int32_t x, y, z; };
    // The screen word is (2048 + v) * 16: 0.5 gives 2048.5 * 16 = 32776 and -0.25 gives 2047.75 *
    // 16 = 32764. The z word stays in whole units after the clamp, and z does not shrink x or y:
    // there is no perspective.
    const Case cases[] = {
        {{0, 0, 100, 0}, 32768, 32768, 100},
        {{-256, -224, 10, 0}, (2048 - 256) * 16, (2048 - 224) * 16, 10},
        {{0.5f, -0.25f, 100, 0}, 32776, 32764, 100},  // sixteenths kept
        {{0, 0, 1, 0}, 32768, 32768, 10},            // below near: near
        {{0, 0, 5000, 0}, 32768, 32768, 1000},       // beyond far: far
    };
    for (const Case& c : cases) {
        SprScreenWord w{};
        sprProjectPoint(&c.p, &w);
        EXPECT_EQ(w.x, c.x) << c.p.x;
        EXPECT_EQ(w.y, c.y) << c.p.y;
        EXPECT_EQ(w.z, c.z) << c.p.z;
    }
    SprScreenWord nearW{}, farW{};
    const SprVec4 nearP{0, 0, 10, 0}, farP{0, 0, 1000, 0};
    sprProjectPoint(&nearP, &nearW);
    sprProjectPoint(&farP, &farW);
    EXPECT_EQ(nearW.depth, 65535) << "the depth range's top at the near distance";
    // The far depth is a small difference of two numbers near 661. Float rounding can put it just
    // under 1 before it is cut to an integer, hence the tolerance of one.
    EXPECT_NEAR(farW.depth, 1, 1) << "its bottom at the far one";
    // The y scale multiplies y before projecting.
    sprSetYScale(0.5f);
    const SprVec4 p{0, 100, 100, 0};
    SprScreenWord w{};
    sprProjectPoint(&p, &w);
    EXPECT_EQ(px(w.y), 50.0f);
    // The setter takes no group or sprite, so the scale is shared by whatever is projected next.
    // It goes back to 1 before the batch below.
    sprSetYScale(1.0f);
    // A batch keeps the nearest and farthest clamped z it met.
    const SprVec4 batch[3] = {{0, 0, 300, 0}, {0, 0, 20, 0}, {0, 0, 2000, 0}};
    SprScreenWord out[3];
    // A null offset means no translation.
    sprProjectTranslate(out, batch, nullptr, 3);
    float extent[2];
    sprGetDepthExtent(extent);
    // 2000 counts as its clamped value of 1000. The z of 10 projected singly above does not show
    // in the extent, which starts at the batch's own 20.
    EXPECT_EQ(extent[0], 20.0f);
    EXPECT_EQ(extent[1], 1000.0f);
}

TEST_F(SpriteDraw, LayoutSlotsProjectFromSixteenthsAndUvFromFourTwelve) {
    // x and y are in sixteenths but z is whole: the first slot is (10, -20) at z 100, the second
    // (1, 1) at z 20. The offset of (10, 20) is in logical pixels and is added after the division,
    // so the first lands at (20, 0).
    const int16_t v[2][3] = {{160, -320, 100}, {16, 16, 20}};
    const SprVec4 offset{10, 20, 0, 0};
    SprScreenWord out[2];
    sprProjectTranslateI16(out, v, &offset, 2);
    EXPECT_EQ(px(out[0].x), 10.0f + 10);
    EXPECT_EQ(px(out[0].y), -20.0f + 20);
    EXPECT_EQ(out[0].z, 100);
    EXPECT_EQ(px(out[1].x), 11.0f);
    // The scale acts on the divided value: 160 / 16 * 2 = 20 for the first x and 16 / 16 * 2 = 2
    // for the second y.
    const float twice[4] = {2, 2, 1, 0};
    sprProjectTransformI16(out, v, nullptr, twice, nullptr, 2);
    EXPECT_EQ(px(out[0].x), 20.0f);
    EXPECT_EQ(px(out[1].y), 2.0f) << "the second vertex too";
    // 4096 stands for 1.0 and the words are signed: 4096 + shift 0.25 gives 1.25, 2048 + shift 0.5
    // gives 1.0, and -4096 + 0.25 gives -0.75.
    const int16_t uv[2][2] = {{4096, 2048}, {-4096, 0}};
    const float shift[2] = {0.25f, 0.5f};
    float uvOut[2][2];
    sprUvFromI16(uvOut, uv, shift, 2);
    EXPECT_EQ(uvOut[0][0], 1.25f);
    EXPECT_EQ(uvOut[0][1], 1.0f);
    EXPECT_EQ(uvOut[1][0], -0.75f);
    // Without a shift the same 2048 comes out as plain 0.5.
    sprUvFromI16(uvOut, uv, nullptr, 1);
    EXPECT_EQ(uvOut[0][1], 0.5f);
    // A single vertex is a batch too.
    SprScreenWord one{};
    // The offset of the earlier calls serves as the input point here, so x is its own 10.
    sprProjectTranslate(&one, &offset, nullptr, 1);
    EXPECT_EQ(px(one.x), 10.0f);
    sprProjectTranslateI16(out, v, nullptr, 1);
    EXPECT_EQ(px(out[0].x), 10.0f);
}

TEST_F(SpriteDraw, ANearDistanceOfZeroDividesByNothing) {
    // With both ends at 0 the clamp turns any z into 0, so scale / z has no value and must be left
    // out. The depth is then -660.96 cut to -660.
    sprScreen.nearI = 0;
    sprScreen.farI = 0;
    const SprVec4 p{1e30f, -1e30f, 0, 0};
    SprScreenWord w{};
    sprProjectPoint(&p, &w);
    EXPECT_EQ(w.depth, int32_t(sprScreen.depthOffset)) << "the offset alone";
    // (2048 + 1e30) * 16 is far outside int32, and C++ leaves such a float to integer conversion
    // undefined. The value has to be limited before it is converted.
    EXPECT_EQ(w.x, INT32_MAX) << "a far-off x saturates rather than wrapping";
    EXPECT_EQ(w.y, INT32_MIN);
}

TEST_F(SpriteDraw, APivotOfHalfATurnSwapsTheCorners) {
    SpriteGroup* g = group();
    Sprite2D* s = quad(g, 0, 0, 100, 50);
    const float pos[4] = {10, 20, 100, 0};
    sprSetPosition(s, pos);
    // Pivot mode 1 turns this quad about its middle, (50, 25). Corner 0 is (-50, -25) from there,
    // becomes (50, 25) after half a turn, and so ends at (100, 50) from the position.
    sprSetPivotMode(s, 1);
    const float turn[3] = {0, 0, kPi};
    sprSetRotation(s, turn);
    sprSpriteProject(g, s);
    // The tolerance of 0.07 is just over one sixteenth (0.0625), so a word may be off by one step.
    // The sine of the float kPi is not exactly 0.
    EXPECT_NEAR(px(s->screenCorners[0].x), 10 + 100, 0.07) << "corner 0 lands at (100, 50) from the position";
    EXPECT_NEAR(px(s->screenCorners[0].y), 20 + 50, 0.07);
    EXPECT_NEAR(px(s->screenCorners[3].x), 10, 0.07);
    EXPECT_NEAR(px(s->screenCorners[3].y), 20, 0.07);
    // Without the pivot the turn is about the sprite's position.
    sprSetPivotMode(s, 0);
    sprSpriteProject(g, s);
    // Corner 3 at (100, 50) now turns to (-100, -50) about the position itself, which puts it at
    // (-90, -30).
    EXPECT_NEAR(px(s->screenCorners[3].x), 10 - 100, 0.07);
    EXPECT_NEAR(px(s->screenCorners[3].y), 20 - 50, 0.07);
    // A quarter turn takes x towards y (down the screen).
    const float quarter[3] = {0, 0, kPi / 2};
    sprSetRotation(s, quarter);
    sprSpriteProject(g, s);
    // Corner 1 at (100, 0) turns to (0, 100). With y growing downwards, a positive angle is
    // clockwise on the screen.
    EXPECT_NEAR(px(s->screenCorners[1].x), 10, 0.07);
    EXPECT_NEAR(px(s->screenCorners[1].y), 20 + 100, 0.07);
}

TEST_F(SpriteDraw, ScaleActsInSpriteSpaceAndOneIsThePlainPath) {
    SpriteGroup* g = group();
    const float gpos[4] = {-50, 0, 0, 0};
    sprGroupSetPosition(g, gpos);
    Sprite2D* s = quad(g, 0, 0, 10, 10);
    const float twice[4] = {2, 3, 1, 0};
    sprSetScale(s, twice);
    sprSpriteProject(g, s);
    // Corner 3 is scaled to (20, 30) before the group's -50 is added, giving x -30. Scaling after
    // the addition would give -80.
    EXPECT_EQ(px(s->screenCorners[3].x), -50 + 20);
    EXPECT_EQ(px(s->screenCorners[3].y), 30);
    // Scale 1 with the flag forced on: the plain translation, exactly.
    s->scale[0] = s->scale[1] = 1.0f;
    // The fields are written directly, to get a combination of values and flags that does not
    // depend on what the setters do with them.
    s->scale[2] = 5.0f;  // would move z if applied
    s->scaled = 1;
    s->rotated = 1;  // and a rotation of 0 with its flag on
    sprSpriteProject(g, s);
    // -50 + 10, compared exactly: the flags alone must not send the corners through arithmetic
    // that could shift a word, as the rotated cases above are allowed to.
    EXPECT_EQ(px(s->screenCorners[3].x), -40);
    EXPECT_EQ(s->screenCorners[3].z, 10) << "z 0 clamped to near, no scale applied";
}

TEST_F(SpriteDraw, MirroredCornersAreDroppedOnlyWhenAsked) {
    SpriteGroup* g = group();
    Sprite2D* s = quad(g, 0, 0, 40, 40);
    sprSpriteProject(g, s);
    EXPECT_EQ(sprIsBackFacing(s->screenCorners, 0), 0) << "the usual winding";
    // The same corners give opposite answers: the second argument picks which winding counts as
    // the back.
    EXPECT_EQ(sprIsBackFacing(s->screenCorners, 1), 1);
    // Three points decide the winding, so a caller need not supply the fourth corner. These lie on
    // one row, a pixel (16 words) apart, and enclose no area.
    const SprScreenWord inLine[3] = {{0, 0, 0, 0}, {16, 0, 0, 0}, {32, 0, 0, 0}};
    EXPECT_EQ(sprIsBackFacing(inLine, 0), 0) << "no winding at all";
    EXPECT_EQ(sprIsBackFacing(inLine, 1), 1) << "sense 1 takes zero as backwards";
    EXPECT_EQ(sprIsBackFacing(inLine, 2), 0);
    // A start of 40 with a width of -40 puts corner 0 at x 40 and corner 1 at x 0, which reverses
    // the winding without any rotation.
    const SprRect mirrored{40, 0, -40, 40};  // corner 1 left of corner 0
    sprSetCornerPositions(s, &mirrored);
    sprSpriteProject(g, s);
    EXPECT_EQ(s->drawFlags & SPR_DRAW_DROPPED, 0) << "bit 0 clear: drawn";
    // The whole word is assigned, so no other flag is left when the drop is checked. The
    // projection sets the dropped bit, and the draw both obeys it and clears it. Drawing again
    // without projecting would therefore not skip the sprite.
    s->drawFlags = SPR_DRAW_CULL_BACK;
    sprSpriteProject(g, s);
    EXPECT_EQ(s->drawFlags & SPR_DRAW_DROPPED, SPR_DRAW_DROPPED);
    sprDrawTraceReset();
    sprGroupDraw(g);
    EXPECT_EQ(sprDrawTraceCount(), 0) << "dropped this frame";
    EXPECT_EQ(s->drawFlags, SPR_DRAW_CULL_BACK) << "the drop lasts one draw";
}

TEST_F(SpriteDraw, PacketBudgetByMode) {
    // 16 + 80 for each of 3 members + 48 = 304. Mode 4 takes 32 a member instead: 16 + 224 + 48 =
    // 288.
    EXPECT_EQ(sprGroupPacketSize(0, 0, 3), 16u + 80 * 3 + 48);
    EXPECT_EQ(sprGroupPacketSize(1, 3, 3), 288u * 3 + 32 + 160 * 3 + 48);
    EXPECT_EQ(sprGroupPacketSize(4, 0, 7), 16u + 32 * 7 + 48);
    EXPECT_EQ(sprGroupPacketSize(9, 0, 7), 16u + 48) << "an unknown mode costs nothing a member";
    // Modes 0 to 4 have a cost of their own. 5 checks the exact end of that range, which the 9
    // above would miss if the bound were one too high.
    EXPECT_EQ(sprGroupPacketSize(5, 0, 7), 16u + 48) << "the first mode past the table";
    SpriteGroup* g = group();
    for (int i = 0; i < 3; i++) quad(g, 0, 0, 1, 1);
    sprGroupSetMode(g, 3);
    sprGroupRebuild(g);
    EXPECT_EQ(g->packetSize, sprGroupPacketSize(3, 3, 3));
    EXPECT_EQ(g->dirty, 0);
    sprGroupSetMode(g, 2);
    sprGroupRebuild(g);
    EXPECT_EQ(g->packetSize, sprGroupPacketSize(3, 3, 3)) << "the mode alone does not recompute it";
    // Adding a member makes the next rebuild recompute the budget. Only then does the mode 2 set
    // earlier count, together with the fourth sprite.
    quad(g, 0, 0, 1, 1);
    sprGroupRebuild(g);
    EXPECT_EQ(g->packetSize, sprGroupPacketSize(2, 0, 4));
}

TEST_F(SpriteDraw, RebuildsOnlyWhatIsDirty) {
    SpriteGroup* g = group();
    Sprite2D* a = quad(g, 0, 0, 10, 10);
    Sprite2D* b = quad(g, 20, 0, 10, 10);
    sprGroupRebuild(g);
    EXPECT_EQ(a->dirty, 0);
    EXPECT_EQ(px(b->screenCorners[0].x), 20);
    // A change of b alone: a keeps its words even when they are stale.
    a->screenCorners[0].x = 7;
    // The 7 is a marker: a rebuild would write 32768 for x 0, so the marker is still there only if
    // a was skipped. b moves by 5, from 20 to 25.
    const float moved[4] = {5, 0, 0, 0};
    sprSetPosition(b, moved);
    sprGroupRebuild(g);
    EXPECT_EQ(a->screenCorners[0].x, 7);
    EXPECT_EQ(px(b->screenCorners[0].x), 25);
    // The group moving rebuilds every member.
    const float gpos[4] = {100, 0, 0, 0};
    sprGroupSetPosition(g, gpos);
    sprGroupRebuild(g);
    // The marker is gone. A member's words contain the group's position, so a group move makes
    // them stale even for sprites that did not change.
    EXPECT_EQ(px(a->screenCorners[0].x), 100);
    // Colours: the console copy halves alpha, and all four with a texture.
    const uint8_t c[4] = {200, 100, 255, 255};
    sprSetColour(a, c);
    sprGroupRebuild(g);
    // Without a texture only alpha is converted, so red keeps its 200.
    EXPECT_EQ(a->packetColours[0][0], 200);
    EXPECT_EQ(a->packetColours[0][3], 128) << "255 becomes 128";
    // Writing the field marks nothing for rebuilding. The sprSetAlpha call that follows is what
    // gets the colours converted again, this time with a texture present.
    a->texture = texture(41000, TEXK_8BIT, 16, 16);
    sprSetAlpha(a, 101);
    sprGroupRebuild(g);
    // v * 128 / 255, cut down, fits each value here: 200 gives 100, 255 gives 128 and 101 gives
    // 50. A plain halving would make 255 into 127, and one that rounds up would make 101 into 51.
    EXPECT_EQ(a->packetColours[2][0], 100);
    EXPECT_EQ(a->packetColours[2][2], 128);
    EXPECT_EQ(a->packetColours[2][3], 50);
}

TEST_F(SpriteDraw, TheUpdateQueuesVisibleNonEmptyGroupsOnly) {
    SpriteGroup* g = group();
    sprGroupUpdate(g);
    EXPECT_EQ(sprDrawLayers[0].count, 0) << "empty";
    quad(g, 0, 0, 10, 10);
    sprGroupSetVisible(g, 0);
    sprGroupUpdate(g);
    EXPECT_EQ(sprDrawLayers[0].count, 0) << "hidden";
    sprGroupSetVisible(g, 1);
    sprGroupSetLayer(g, 7);
    sprGroupSetZ(g, 12.0f);
    sprGroupUpdate(g);
    EXPECT_EQ(sprDrawLayers[3].count, 1) << "layer 7 queues into layer 3";
    EXPECT_EQ(sprDrawLayers[3].first->sortKey, 12.0f);
    // No rebuild was asked for here, yet the queued entry carries 16 + 80 + 48 = 144. The update
    // itself brings the group up to date.
    EXPECT_EQ(sprDrawLayers[3].first->packetSize, sprGroupPacketSize(0, 0, 1));
    // The manual form rebuilds without queueing.
    SpriteGroup* m = sprGroupCreateManual();
    // This group comes from another creator than group(), so it is recorded by hand for TearDown.
    groups.push_back(m);
    quad(m, 0, 0, 1, 1);
    sprGroupRebuildShown(m);
    EXPECT_EQ(m->dirty, 0);
    // The earlier group went to layer 3, so anything counted in layer 0 would have to come from
    // the manual one.
    EXPECT_EQ(sprDrawLayers[0].count, 0);
}

// Adds a device to the fixture. open() leaves a scene begun and cleared to black, and read() ends
// that scene before it copies the picture out.
class SpriteDevice : public SpriteDraw {
protected:
    // A failed ASSERT leaves this helper only; gtest does not stop the calling test for it.
    void open(uint32_t w, uint32_t h) {
        ASSERT_EQ(c9OpenDevice(w, h, true), HG_OK);
        pcSetRenderSize(w, h);
        hostGfxSetRenderTarget(hostGfxBackBuffer(), hostGfxAutoDepth());
        ASSERT_EQ(hostGfxBeginScene(), HG_OK);
        hostGfxClear(HG_CLEAR_TARGET | HG_CLEAR_ZBUFFER, 0xff000000u, 1.0f, 0);
    }
    std::vector<uint32_t> read(uint32_t w, uint32_t h) {
        hostGfxEndScene();
        std::vector<uint32_t> out(size_t(w) * h);
        EXPECT_TRUE(hostGfxReadSurface(hostGfxBackBuffer(), out.data(), out.size()));
        // The top byte is cleared so that tests compare colour alone; an untouched pixel reads as
        // 0.
        for (uint32_t& p : out) p &= 0xffffffu;
        return out;
    }
};

TEST_F(SpriteDevice, OneTexturedSpriteIsOneBindAndOneStrip) {
    open(512, 448);
    SpriteGroup* g = group();
    sprGroupSetMode(g, SPR_MODE_TEXTURED);
    Sprite2D* s = quad(g, -16, -16, 32, 32);
    TexEntry* t = texture(41001, TEXK_8BIT, 32, 32);
    sprSetTexture(s, t);
    sprDrawTraceReset();
    sprGroupRebuild(g);
    sprGroupDraw(g);
    ASSERT_EQ(sprDrawTraceCount(), 2);
    EXPECT_EQ(sprDrawTraceAt(0).op, SPR_CALL_TEXTURE);
    EXPECT_EQ(sprDrawTraceAt(0).a, 41001u) << "bound by the entry's refreshed number";
    EXPECT_EQ(t->deviceHandle, 41001u);
    const SprDrawCall d = sprDrawTraceAt(1);
    EXPECT_EQ(d.op, SPR_CALL_DRAW);
    EXPECT_EQ(d.a, uint32_t(HG_PT_TRIANGLESTRIP));
    // Four corners make a strip of 2 triangles. The 28 bytes a vertex are four position floats
    // (16), a packed colour (4) and one pair of texture coordinates (8), matching the vertex
    // format below.
    EXPECT_EQ(d.b, 2u);
    EXPECT_EQ(d.c, 28u);
    EXPECT_EQ(hostGfxGetVertexShader(), uint32_t(HG_FVF_XYZRHW | HG_FVF_DIFFUSE | HG_FVF_TEX1));
    EXPECT_EQ(hostGfxGetRenderState(HG_RS_ZWRITEENABLE), 1u);
    // Mode 0 binds nothing even with a texture; a textured group whose sprite
    // has none unbinds.
    sprGroupSetMode(g, SPR_MODE_PLAIN);
    sprDrawTraceReset();
    // Drawn again without a rebuild: the group's mode is looked at when drawing, and the corners
    // projected before are still good.
    sprGroupDraw(g);
    ASSERT_EQ(sprDrawTraceCount(), 1);
    EXPECT_EQ(sprDrawTraceAt(0).op, SPR_CALL_DRAW);
    sprGroupSetMode(g, SPR_MODE_TEXTURED);
    sprSetTexture(s, nullptr);
    sprDrawTraceReset();
    sprGroupDraw(g);
    EXPECT_EQ(sprDrawTraceAt(0).op, SPR_CALL_TEXTURE);
    // The call is made with handle 0, not left out. Otherwise the texture of an earlier draw would
    // stay on the stage and colour this sprite.
    EXPECT_EQ(sprDrawTraceAt(0).a, 0u);
    EXPECT_EQ(hostGfxGetTexture(0), 0u) << "stage 0 unbound";
    // A hidden sprite is not drawn.
    sprSetVisible(s, 0);
    sprDrawTraceReset();
    sprGroupDraw(g);
    EXPECT_EQ(sprDrawTraceCount(), 0);
}

TEST_F(SpriteDevice, AFullWidthSpriteSpansTheBackBufferAtAnySize) {
    struct Size { uint32_t w, h; };
    for (const Size sz : {Size{640, 480}, Size{1024, 896}}) {
        hostGfxReset();
        // The list is emptied without destroying anything, since TearDown would otherwise follow
        // pointers from the previous pass.
        groups.clear();  // their heap goes with the reset
        SetUp();
        open(sz.w, sz.h);
        SpriteGroup* g = group();
        // -256 to 256 is the full logical width at whatever size the back buffer has. The strip is
        // 16 high about the centre, so row h / 2 lies inside it at both sizes.
        quad(g, -256, -8, 512, 16);
        const uint8_t white[4] = {255, 255, 255, 255};
        sprSetColour(sprGroupGetSprite(g, 0), white);
        sprGroupRebuild(g);
        sprGroupDraw(g);
        const std::vector<uint32_t> pic = read(sz.w, sz.h);
        const uint32_t row = sz.h / 2;
        EXPECT_EQ(pic[size_t(row) * sz.w], 0xffffffu) << sz.w << ": the left column";
        EXPECT_EQ(pic[size_t(row) * sz.w + sz.w - 1], 0xffffffu) << sz.w << ": the right column";
        EXPECT_EQ(pic[0], 0u) << "above the strip stays clear";
        hostGfxReset();
    }
}

TEST_F(SpriteDevice, ModesChooseTextureAndCornerColours) {
    open(512, 448);
    // An 8-bit texture of opaque mid grey everywhere: textured modes halve the colour.
    TexEntry* t = texture(41002, TEXK_8BIT, 8, 8);
    // 256 entries of 4 bytes, all filled alike below. Whatever index a texel holds, it comes out
    // as the same grey, so the texels need no filling.
    uint8_t pal[1024] = {};
    for (int i = 0; i < 256; i++) {
        pal[4 * i] = pal[4 * i + 1] = pal[4 * i + 2] = 128;
        pal[4 * i + 3] = 255;
    }
    sprTexSetPalette(t, pal);  // reaches the device at the next bind
    // Red, green, blue and yellow for corners 0 to 3, so the top left is red and the bottom right
    // yellow when each corner uses its own.
    const uint8_t corners[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
    struct Case { uint32_t mode; uint32_t topLeft, bottomRight; };
    const Case cases[] = {
        {0, 0xff0000u, 0xff0000u},  // plain, corner 0 everywhere
        {1, 0x800000u, 0x800000u},  // textured grey x corner 0
        {3, 0x800000u, 0x808000u},  // textured x each corner's own
    };
    for (const Case& c : cases) {
        // Depth is cleared along with colour, so a quad is not compared with the one the previous
        // case left at the same place.
        hostGfxClear(HG_CLEAR_TARGET | HG_CLEAR_ZBUFFER, 0xff000000u, 1.0f, 0);
        SpriteGroup* g = group();
        sprGroupSetMode(g, c.mode);
        Sprite2D* s = quad(g, -64, -64, 128, 128);
        sprSetTexture(s, t);
        sprSetCornerColours(s, corners);
        sprGroupRebuild(g);
        sprGroupDraw(g);
        // The surface is read directly because read() would end the scene, and more cases are
        // still to be drawn in it.
        std::vector<uint32_t> pic(512 * 448);
        ASSERT_TRUE(hostGfxReadSurface(hostGfxBackBuffer(), pic.data(), pic.size()));
        // The quad covers columns 192 to 319. This samples column 193, and the next check column
        // 318, each one pixel inside its corner. A colour changing by 255 over 128 pixels has
        // moved only about 3 there, within what near() allows.
        EXPECT_TRUE(near(pic[size_t(224 - 63) * 512 + 256 - 63], c.topLeft)) << "mode " << c.mode;
        EXPECT_TRUE(near(pic[size_t(224 + 62) * 512 + 256 + 62], c.bottomRight)) << "mode " << c.mode;
        sprGroupSetVisible(g, 0);
    }
    hostGfxEndScene();
}

TEST_F(SpriteDevice, PrimitiveRecordsDrawLineStripsOnceShown) {
    open(512, 448);
    SpriteGroup* g = group();
    sprGroupSetMode(g, SPR_MODE_PRIMS);
    Prim2D* r = sprGroupAddPrim(g, 5);
    for (int i = 0; i < 5; i++) {
        // A zigzag: x runs -40, -20, 0, 20, 40 while y alternates between 0 and 20.
        const float p[4] = {float(i * 20 - 40), float(i % 2 * 20), 0, 0};
        sprPrimSetVertex(r, i, p);
    }
    sprDrawTraceReset();
    sprGroupRebuild(g);
    sprGroupDraw(g);
    EXPECT_EQ(sprDrawTraceCount(), 0) << "a new record is not drawn";
    sprPrimSetVisible(r, 1);
    // Shown and drawn with no rebuild between, so the earlier rebuild had already projected the
    // record while it was hidden.
    sprGroupDraw(g);
    ASSERT_EQ(sprDrawTraceCount(), 1);
    EXPECT_EQ(sprDrawTraceAt(0).a, uint32_t(HG_PT_LINESTRIP));
    EXPECT_EQ(sprDrawTraceAt(0).b, 4u) << "5 vertices, 4 segments";
    // Four position floats and a packed colour make 20 bytes; lines carry no texture coordinates.
    EXPECT_EQ(sprDrawTraceAt(0).c, 20u);
    EXPECT_EQ(px(r->projected[4].x), 40.0f);
    EXPECT_EQ(px(r->projected[3].y), 20.0f);
    // The record's and the group's positions both move it.
    const float at[4] = {5, 7, 0, 0}, gat[4] = {100, 200, 0, 0};
    sprPrimSetPosition(r, at);
    sprGroupSetPosition(g, gat);
    sprGroupRebuild(g);
    // Both offsets simply add to the first vertex: -40 + 5 + 100 = 65 across and 0 + 7 + 200 = 207
    // down.
    EXPECT_EQ(px(r->projected[0].x), -40.0f + 5 + 100);
    EXPECT_EQ(px(r->projected[0].y), 0.0f + 7 + 200);
    hostGfxEndScene();
}

}  // namespace
