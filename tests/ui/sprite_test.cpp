// Sprites and sprite groups: defaults, membership, the setters' change
// detection and dirty bits, texel rectangles and their normalised form.
#include <gtest/gtest.h>

#include <cstring>

#include "render/texture/texheader.h"
#include "runtime/memory.h"
#include "support/reset.h"
#include "ui/drawlayer.h"
#include "ui/sprite.h"
#include "ui/texreg.h"

namespace {

// Checks sprites, primitive records and the groups that hold them by calling the setters and then
// reading the structures' fields directly. Each test starts from reset memory and a reset 2D
// system with one fresh group, which the fixture destroys afterwards. Many checks set a dirty
// field to 0 first, because new objects start with it at 255 and a newly raised bit would not
// show. The later tests cover texel coordinates, both as packed words and as fractions of a
// texture's size.
class Sprites : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        sprReset2D();
        group = sprGroupCreate();
        ASSERT_NE(group, nullptr);
    }
    void TearDown() override { sprGroupDestroy(group); }
    // A registered 8-bit texture of the size.
    TexEntry* texture(uint32_t number, int w, int h) {
        void* t = texCreate(nullptr, number, TEXK_8BIT, w, h);
        // A fatal ASSERT cannot be used here, since it returns without a value and this function
        // has to return one.
        EXPECT_NE(t, nullptr);
        return sprTexRegister(t);
    }
    SpriteGroup* group = nullptr;
};

TEST_F(Sprites, NewOnesHoldTheirDefaults) {
    EXPECT_EQ(group->visible, 1);
    EXPECT_EQ(group->layer, 0);
    EXPECT_EQ(group->mode, 0u);
    EXPECT_EQ(group->dirty, 255);
    EXPECT_NE(group->updateNode, nullptr) << "the plain create updates itself";
    EXPECT_NE(group->drawNode, nullptr);
    Sprite2D* s = sprGroupAddSprite(group);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->group, group);
    EXPECT_EQ(s->visible, 1);
    EXPECT_EQ(s->dirty, 255);
    const float scale[4] = {1, 1, 1, 0};
    // A bytewise comparison of all four floats, so the fourth must be exactly 0, not 1.
    EXPECT_EQ(std::memcmp(s->scale, scale, sizeof scale), 0);
    for (int i = 0; i < 4; i++) {
        // The AND of four bytes is 255 only if each of them is 255, so one check covers colour and
        // alpha.
        EXPECT_EQ(s->colours[i][0] & s->colours[i][1] & s->colours[i][2] & s->colours[i][3], 255) << "corner " << i;
        EXPECT_EQ(s->corners[i].x, 0.0f);
        EXPECT_EQ(s->corners[i].y, 0.0f);
    }
    EXPECT_EQ(s->scaled, 0);
    EXPECT_EQ(s->rotated, 0);
    SpriteGroup* manual = sprGroupCreateManual();
    EXPECT_EQ(manual->updateNode, nullptr) << "a manual group is queued by its owner";
    // The fixture's own group is counted together with the manual one.
    EXPECT_EQ(sprGroupLiveCount(), 2);
    sprGroupDestroy(manual);
    EXPECT_EQ(sprGroupLiveCount(), 1);
}

TEST_F(Sprites, MembershipCountsAndWalks) {
    EXPECT_EQ(sprGroupGetSprite(group, 0), nullptr) << "an empty group";
    Sprite2D* a = sprGroupAddSprite(group);
    Sprite2D* b = sprGroupAddSprite(group);
    Sprite2D* c = sprGroupAddSprite(group);
    EXPECT_EQ(sprGroupCount(group), 3);
    EXPECT_EQ(sprGroupGetSprite(group, 0), a);
    EXPECT_EQ(sprGroupGetSprite(group, 2), c);
    EXPECT_EQ(sprGroupGetSprite(group, 3), nullptr) << "n equal to count";
    EXPECT_EQ(sprGroupGetSprite(group, -1), nullptr);
    // A sprite of another group is not removed.
    SpriteGroup* other = sprGroupCreate();
    Sprite2D* foreign = sprGroupAddSprite(other);
    // Cleared so that a refused removal can be seen to leave it alone.
    group->dirty = 0;
    EXPECT_EQ(sprGroupRemoveSprite(group, foreign), nullptr);
    EXPECT_EQ(sprGroupCount(group), 3);
    EXPECT_EQ(group->dirty, 0) << "nothing changed";
    EXPECT_EQ(sprGroupCount(other), 1);
    sprGroupDestroy(other);
    // The middle one goes; the walk closes over it.
    EXPECT_EQ(sprGroupRemoveSprite(group, b), c) << "answers the one that followed";
    // Masked, because only the membership bit is required here and other bits may be up as well.
    EXPECT_EQ(group->dirty & SPR_DIRTY_MEMBERS, SPR_DIRTY_MEMBERS);
    EXPECT_EQ(sprGroupCount(group), 2);
    EXPECT_EQ(sprGroupGetSprite(group, 1), c);
    // The back link must be mended too: with b gone, c points back to a.
    EXPECT_EQ(c->prev, a);
    EXPECT_EQ(sprGroupRemoveSprite(group, c), nullptr) << "the last one has no follower";
    EXPECT_EQ(group->last, a);
    EXPECT_EQ(sprGroupRemoveSprite(group, a), nullptr);
    EXPECT_EQ(group->first, nullptr);
    EXPECT_EQ(group->last, nullptr);
    // Null groups answer 0 everywhere.
    EXPECT_EQ(sprGroupAddSprite(nullptr), nullptr);
    EXPECT_EQ(sprGroupCount(nullptr), 0);
    // A null group reports layer 4, which differs from the layer 0 of a new group.
    EXPECT_EQ(sprGroupGetLayer(nullptr), 4);
    EXPECT_EQ(sprGroupGetZ(nullptr), 0.0f);
    EXPECT_EQ(sprGroupSetVisible(nullptr, 1), nullptr);
}

TEST_F(Sprites, PrimitiveRecordsCountTheirVertices) {
    sprGroupSetMode(group, SPR_MODE_PRIMS);
    Prim2D* a = sprGroupAddPrim(group, 5);
    Prim2D* b = sprGroupAddPrim(group, 1);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->count, 2) << "fewer than 2 become 2";
    // The total takes the raised count, not the requested one: 5 + 2 = 7.
    EXPECT_EQ(group->primVertices, 7);
    EXPECT_EQ(sprGroupCount(group), 2);
    EXPECT_EQ(sprGroupAddPrim(group, SPR_PRIM_MOST + 1), nullptr) << "more than the draw stages is refused";
    EXPECT_EQ(sprGroupCount(group), 2);
    EXPECT_NE(sprGroupAddPrim(group, SPR_PRIM_MOST), nullptr);
    EXPECT_EQ(a->visible, 0) << "not drawn until shown";
    for (int i = 0; i < a->count; i++) EXPECT_EQ(a->colours[i][0] & a->colours[i][3], 255) << "white " << i;
    EXPECT_EQ(sprGroupRemovePrim(group, a), b);
    // Removing a takes its 5 vertices off the total, leaving the 2 of b and those of the largest
    // record.
    EXPECT_EQ(group->primVertices, 2 + SPR_PRIM_MOST);
    Prim2D* stray = sprPrimCreate(3);
    EXPECT_EQ(sprGroupRemovePrim(group, stray), nullptr) << "not a member";
    // This record never joined a group, so destroying the fixture's group would not free it.
    sprPrimFree(stray);
    // The group colour and alpha reach the records in mode 4.
    const uint8_t red[4] = {200, 10, 20, 255};
    sprGroupSetColour(group, red);
    EXPECT_EQ(std::memcmp(b->colours[1], red, 4), 0);
    sprGroupSetAlpha(group, 64);
    EXPECT_EQ(b->colours[0][3], 64);
    // Vertices: out of range ignored, a count above the record's clipped.
    const float p[4] = {1, 2, 3, 4};
    // b holds two vertices, so 2 is the first index past the end.
    sprPrimSetVertex(b, 2, p);
    sprPrimSetVertex(b, -1, p);
    EXPECT_EQ(b->vertices[1].x, 0.0f);
    const SprVec4 many[3] = {{1, 1, 0, 0}, {2, 2, 0, 0}, {3, 3, 0, 0}};
    sprPrimSetVertices(b, 3, many);
    // Three vertices are offered and two fit, so vertex 1 takes the second source entry.
    EXPECT_EQ(b->vertices[1].x, 2.0f);
    // Destroying frees sprites too, whatever the mode.
    sprGroupAddSprite(group);
    // Two records remain after a was removed, and the count includes the sprite beside them. The
    // fixture then destroys a group holding both kinds.
    EXPECT_EQ(sprGroupCount(group), 3);
}

TEST_F(Sprites, SettersRaiseDirtyBitsOnlyOnChange) {
    Sprite2D* s = sprGroupAddSprite(group);
    s->dirty = 0;
    // Only z differs from the stored scale. The change test looks at x and y alone, so the whole
    // call is dropped, z included.
    const float one[4] = {1.0f, 1.0f, 2.0f, 0.0f};
    sprSetScale(s, one);
    EXPECT_EQ(s->dirty, 0) << "x and y equal the stored 1.0";
    EXPECT_EQ(s->scale[2], 1.0f) << "nothing stored";
    const float twice[4] = {2.0f, 1.0f, 1.0f, 0.0f};
    sprSetScale(s, twice);
    EXPECT_EQ(s->dirty, SPR_DIRTY_GEOMETRY);
    EXPECT_EQ(s->scaled, 1);
    // x goes from 2.0 back to 1.0, so this call is accepted. The z of 2.0 passed with it does not
    // keep the scaled flag up.
    sprSetScale(s, one);
    EXPECT_EQ(s->scaled, 0) << "back to exactly 1.0";
    s->dirty = 0;
    const float none[3] = {0, 0, 0};
    sprSetRotation(s, none);
    EXPECT_EQ(s->dirty, 0);
    const float turn[3] = {0, 0, 0.5f};
    sprSetRotation(s, turn);
    EXPECT_EQ(s->rotated, 1);
    EXPECT_EQ(s->dirty, SPR_DIRTY_GEOMETRY);
    s->dirty = 0;
    const float tilt[3] = {0, 0.2f, 0.5f};  // x and z as stored, y not
    sprSetRotation(s, tilt);
    EXPECT_EQ(s->dirty, SPR_DIRTY_GEOMETRY);
    EXPECT_EQ(s->rotation[1], 0.2f);
    const float tall[4] = {1.0f, 2.0f, 1.0f, 0.0f};
    sprSetScale(s, tall);
    EXPECT_EQ(s->scaled, 1) << "y alone differs from 1.0";
    // Corners: index outside 0..3 ignored; the same value raises nothing.
    s->dirty = 0;
    const float c[4] = {5, 6, 0, 0};
    sprSetCornerPosition(s, 4, c);
    sprSetCornerPosition(s, -1, c);
    EXPECT_EQ(s->dirty, 0);
    sprSetCornerPosition(s, 3, c);
    EXPECT_EQ(s->dirty, SPR_DIRTY_GEOMETRY);
    s->dirty = 0;
    sprSetCornerPosition(s, 3, c);
    EXPECT_EQ(s->dirty, 0);
    // The last two numbers are a width and a height, not a far corner: -10 + 30 = 20 and -20 + 40
    // = 20. Corners run along x first, then y.
    const SprRect r{-10, -20, 30, 40};
    sprSetCornerPositions(s, &r);
    const float want[4][2] = {{-10, -20}, {20, -20}, {-10, 20}, {20, 20}};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(s->corners[i].x, want[i][0]) << i;
        EXPECT_EQ(s->corners[i].y, want[i][1]) << i;
    }
    // Colours: corner 0 decides for the whole-sprite setters.
    s->dirty = 0;
    const uint8_t white[4] = {255, 255, 255, 255};
    const uint8_t blue[4] = {0, 0, 255, 255};
    sprSetCornerColour(s, 4, blue);
    sprSetCornerColour(s, -1, blue);
    sprSetCornerAlpha(s, 4, 1);
    EXPECT_EQ(s->dirty, 0) << "corners outside 0..3 ignored";
    // Leaves corner 0 white and corner 2 blue, so the whole-sprite call below can show that only
    // corner 0 is compared.
    sprSetCornerColour(s, 2, blue);
    EXPECT_EQ(s->dirty, SPR_DIRTY_COLOUR);
    s->dirty = 0;
    sprSetColour(s, white);
    EXPECT_EQ(s->dirty, 0) << "corner 0 holds the value already";
    EXPECT_EQ(std::memcmp(s->colours[2], blue, 4), 0) << "corners 1 to 3 untouched";
    sprSetAlpha(s, 255);
    EXPECT_EQ(s->dirty, 0);
    EXPECT_EQ(sprSetAlpha(s, 100), s);
    for (int i = 0; i < 4; i++) EXPECT_EQ(s->colours[i][3], 100) << i;
    sprSetCornerAlpha(s, 1, 7);
    // Corner 1 now holds 7, so an answer of 100 shows that the getter does not read that corner.
    EXPECT_EQ(sprGetAlpha(s), 100);
    EXPECT_EQ(s->colours[1][3], 7);
    const uint8_t four[4][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
    s->dirty = 0;
    sprSetCornerColours(s, four);
    EXPECT_EQ(s->dirty, SPR_DIRTY_COLOUR);
    uint8_t got[4];
    sprGetColour(s, got);
    EXPECT_EQ(std::memcmp(got, four[0], 4), 0);
    // The group's position and z.
    group->dirty = 0;
    sprGroupSetZ(group, 0.0f);
    EXPECT_EQ(group->dirty, 0);
    sprGroupSetZ(group, 3.0f);
    EXPECT_EQ(group->dirty, SPR_DIRTY_GEOMETRY);
    EXPECT_EQ(sprGroupGetZ(group), 3.0f);
    group->dirty = 0;
    // The z here was stored by sprGroupSetZ, so the call counts as unchanged only because both
    // setters share one position.
    const float pos[4] = {0, 0, 3.0f, 0};
    sprGroupSetPosition(group, pos);
    EXPECT_EQ(group->dirty, 0) << "the same four values";
    const float moved[4] = {1, 0, 3.0f, 0};
    sprGroupSetPosition(group, moved);
    EXPECT_EQ(group->dirty, SPR_DIRTY_GEOMETRY);
    group->dirty = 0;
    const float wOnly[4] = {1, 0, 3.0f, 9.0f};
    sprGroupSetPosition(group, wOnly);
    EXPECT_EQ(group->dirty, SPR_DIRTY_GEOMETRY) << "w counts too";
    float back[4];
    sprGroupGetPosition(group, back);
    EXPECT_EQ(std::memcmp(back, wOnly, sizeof wOnly), 0);
    // The setter returns its group, which lets the getter be chained onto it.
    EXPECT_EQ(sprGroupGetLayer(sprGroupSetLayer(group, 2)), 2);
}

TEST_F(Sprites, TexelRectanglesPackTwelveFour) {
    Sprite2D* s = sprGroupAddSprite(group);
    const SprUvRect r{0, 0, 64, 32};
    sprSetUvRect(s, &r);
    // Coordinates are stored in sixteenths of a texel, u in the low 16 bits and v in the high 16.
    // For corner 1 that gives 64 x 16 = 1024 with nothing above it.
    EXPECT_EQ(s->uv[1].packed, 1024u) << "corner 1: u 64 x 16, v 0";
    EXPECT_EQ(s->uv[2].packed, 512u << 16) << "corner 2: u 0, v 32 x 16";
    EXPECT_EQ(sprUvWordU(s->uv[3].packed), 64);
    EXPECT_EQ(sprUvWordV(s->uv[3].packed), 32);
    // Ten bits a coordinate: 1024 wraps to 0.
    const uint16_t wide[4][2] = {{1024, 1}, {1023, 2}, {3, 1025}, {0, 0}};
    sprSetUvCorners(s, wide);
    EXPECT_EQ(sprUvWordU(s->uv[0].packed), 0);
    EXPECT_EQ(sprUvWordU(s->uv[1].packed), 1023);
    EXPECT_EQ(sprUvWordV(s->uv[2].packed), 1);
    EXPECT_EQ(s->uv[0].zero, 0u);
}

TEST_F(Sprites, NormalisedTexelsNeedATexture) {
    Sprite2D* s = sprGroupAddSprite(group);
    const float half[4][3] = {{0.5f, 0.5f, 0}, {1, 0.5f, 0}, {0.5f, 1, 0}, {1, 1, 0}};
    sprSetUvNormalized(s, half);
    EXPECT_EQ(s->uv[1].packed, 0u) << "no texture: nothing stored";
    // Zeroed first, so a third component still at 0 shows that the getter wrote nothing. A
    // successful read sets it to 1.0, as the end of this test shows.
    float out[4][3] = {};
    sprGetUvNormalized(s, out);
    EXPECT_EQ(out[0][2], 0.0f) << "no texture: nothing read";
    TexEntry* t = texture(40000, 256, 64);
    ASSERT_NE(t, nullptr);
    // Setting a texture also resets the texel rectangle to its full size, so corner 3 becomes 256
    // by 64 without a separate call.
    sprSetTexture(s, t);
    EXPECT_EQ(s->texture, t);
    EXPECT_EQ(sprUvWordU(s->uv[3].packed), 256 & 0x3ff);
    EXPECT_EQ(sprUvWordV(s->uv[3].packed), 64) << "the whole texture";
    sprSetUvNormalized(s, half);
    // The fractions are scaled by the texture's size: 0.5 x 256 = 128 and 0.5 x 64 = 32.
    EXPECT_EQ(sprUvWordU(s->uv[0].packed), 128);
    EXPECT_EQ(sprUvWordV(s->uv[0].packed), 32);
    // Chosen so that neither product is whole: 256 x 0.333 = 85.248 and 64 x 0.999 = 63.936.
    // Rounding to nearest would give 64 for v, so the 63 below proves truncation.
    const float third[4][3] = {{0.333f, 0.999f, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    sprSetUvNormalized(s, third);
    EXPECT_EQ(sprUvWordU(s->uv[0].packed), 85) << "256 x 0.333 truncated";
    EXPECT_EQ(sprUvWordV(s->uv[0].packed), 63) << "64 x 0.999 truncated";
    sprGetUvNormalized(s, out);
    // Writing and reading back is not exact. 0.333 returns as 85 / 256 = 0.33203125, cut to
    // 0.33203, and 0.999 returns as 63 / 64 = 0.984375, which becomes 0.98438.
    EXPECT_FLOAT_EQ(out[0][0], 0.33203f) << "85 / 256 to five decimals";
    EXPECT_FLOAT_EQ(out[0][1], 0.98438f) << "63 / 64 rounded up at the fifth";
    EXPECT_EQ(out[0][2], 1.0f);
}

}  // namespace
