// Person appearance: the ramp walk, the kit palette's colour groups and the
// kit node's textures and atlas column.
#include "runtime/persontex.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "render/texobj.h"
#include "runtime/flagtex.h"
#include "runtime/objnode.h"
#include "runtime/persondetail.h"
#include "support/device.h"
#include "support/modelfile.h"
#include "support/persondata.h"
#include "support/reset.h"
#include "support/smallmodel.h"

namespace {

// Pins the lookup that splits a shade value into a segment and a position in it. The face and hair
// palette tests below rest on the same numbers: 20 gives segment 2, position 6, and 62 lands past
// the ramp as the grey case.
TEST(PersonRamp, WalksTheSegmentLengths) {
    struct Case {
        int v, segment, position;
    };
    // 20 becomes 13, then 6; at segment 2, 6 - 6 is not above 0. Past the
    // last length the zero-length segments take one each, up to segment 17.
    for (const Case& c : {Case{20, 2, 6}, Case{0, 0, 0}, Case{6, 0, 6}, Case{7, 1, 0}, Case{21, 3, 0},
                          Case{22, 3, 1}, Case{23, 4, 0}, Case{57, 12, 0}, Case{61, 16, 0}, Case{-4, 0, -4}, Case{200, 17, 138}}) {
        // Leaving a segment of length n costs n + 1, so 22 loses three sevens and stops at segment
        // 3, position 1, while 23 loses two more and starts segment 4. A value of 0 or less never
        // leaves segment 0, which keeps -4 as its position, and 200 stops at segment 17 with 200 -
        // 62 = 138 left over.
        const PersonRamp r = personRampLookup(c.v);
        EXPECT_EQ(r.segment, c.segment) << "v " << c.v;
        EXPECT_EQ(r.position, c.position) << "v " << c.v;
    }
    // The palette test further down walks these sizes as running offsets, so a sum other than 256
    // would leave entries without a colour or run past the palette's end.
    int total = 0;
    for (uint8_t n : kitColourGroupSizes) total += n;
    EXPECT_EQ(total, 256) << "the kit groups cover the palette";
}

// Dresses a person in object slot 3, which is why the palettes composed for him are read at a base
// number plus 3 throughout the tests below.
class KitTextures : public C9PersonMeshes {
protected:
    // The object's first model is freed before it is replaced by one with the wanted number of
    // body levels. Each part is attached to the same file but has its own instance, so node state
    // can be checked level by level.
    EngineObject* person(uint8_t kit, int levels = 5) {
        EngineObject* o = objCreate(3);
        objModelFree(o->model);
        o->model = objModelCreate(2, levels, 0, 0, 0);
        for (int i = 0; i < levels; i++) objModelAttachPart(o->model, i, &file);
        o->params[14] = kit;
        return o;
    }
    // A node that was never set reads as all zeros instead of a null pointer, so an untouched part
    // fails or passes a comparison without crashing the test.
    static const MeshNodeState& node(const ObjModel* m, int part) {
        static const MeshNodeState none{};
        const MeshNodeState* s = meshNodeState(m->parts[part].inst, PKIT_NODE);
        return s ? *s : none;
    }
};

TEST_F(KitTextures, SheetColumnAndSecondTextureByMarker) {
    struct Case {
        uint8_t kit, marker;
        uint32_t sheet;
        float u;
        uint32_t second;
    };
    // Three kits share a sheet: the sheet is 1300 + kit / 3 and u is kit % 3 steps of 0.33203125.
    // Kit 7 gives sheet 1302 and one step, kit 5 gives 1301 and two. The marker alone picks the
    // second texture: 0 gives 1310, 1 and 2 give 9353, 3 and 15 give 1311.
    const Case cases[] = {
        {7, 0, 1302, 0.33203125f, 1310}, {0, 0, 1300, 0.0f, 1310}, {5, 1, 1301, 0.6640625f, 9353},
        {5, 2, 1301, 0.6640625f, 9353},  {8, 3, 1302, 0.6640625f, 1311}, {3, 15, 1301, 0.0f, 1311},
    };
    for (const Case& c : cases) {
        flagSetLayer(c.kit, 0, c.marker);
        EngineObject* o = person(c.kit);
        objApplyKitTextures(o);
        const MeshNodeState& n = node(o->model, 0);
        EXPECT_EQ(n.valueA, c.sheet) << "kit " << int(c.kit);
        EXPECT_EQ(n.valueB, c.second) << "kit " << int(c.kit) << " marker " << int(c.marker);
        EXPECT_EQ(n.flag, 1) << "kit " << int(c.kit);
        float u, v;
        // The node keeps its parameters as raw 32-bit words, so the float is recovered by copying
        // the bits; a plain conversion would give the word's integer value.
        std::memcpy(&u, &n.params[0], 4);
        std::memcpy(&v, &n.params[1], 4);
        EXPECT_FLOAT_EQ(u, c.u) << "kit " << int(c.kit);
        EXPECT_FLOAT_EQ(v, 0.0f);
        // Levels 0 to 2 use the near sheet and levels from 3 up the one three numbers on, so kit 7
        // shows 1302 near and 1305 far.
        EXPECT_EQ(node(o->model, 3).valueA, c.sheet + 3) << "the far levels take the far sheet";
        EXPECT_EQ(node(o->model, 4).valueA, c.sheet + 3);
        EXPECT_EQ(node(o->model, 2).valueA, c.sheet);
        // The marker is set by kit number and not on the object, so destroying the person would
        // not clear it.
        flagSetLayer(c.kit, 0, 0);
        objDestroy(o);
    }
    EngineObject* three = person(7, 3);
    objApplyKitTextures(three);
    EXPECT_EQ(node(three->model, 2).valueA, 1302u) << "three levels: no far sheet";
    EngineObject* four = person(7, 4);
    objApplyKitTextures(four);
    EXPECT_EQ(node(four->model, 3).valueA, 1305u) << "four levels: the far sheet on level 3";
    EngineObject* bare = person(7, 1);
    ObjModel* kept = bare->model;
    // The model is only set aside: the pointer is kept so that its node can be read afterwards and
    // the object gets it back.
    bare->model = nullptr;
    objApplyKitTextures(bare);  // no model: nothing happens
    objApplyKitTextures(nullptr);
    bare->model = kept;
    EXPECT_EQ(node(kept, 0).valueA, 0u);
}

// Each colour group of the base palette is multiplied by one kit colour, after that colour has
// been lifted towards full brightness.
TEST_F(KitTextures, PaletteGroupsModulatedByTheKitColoursBrightened) {
    PersonTextures t;
    t.add(PKIT_TEX_BASE, TEXK_8BIT, 8, 8);
    t.add(PKIT_TEX_OWN + 3, TEXK_8BIT, 8, 8);
    // Red, green and blue differ in the base, so a swapped channel in the product would show.
    for (uint32_t i = 0; i < 256; i++) std::memcpy(texGetPaletteEntry(TexGetHandle(PKIT_TEX_BASE), i), "\xff\x80\x40\xff", 4);
    // Each word holds five bits of red, green and blue from the low end, with opacity in the top
    // bit. Neighbouring groups get different results, so a group boundary that is off by one entry
    // is caught.
    const uint16_t colours[PKIT_COLOUR_GROUPS] = {0x801F, 0x83E0, 0xFC00, 0x0000, 0xFFFF, 0x8000, 0x8421, 0x001F, 0x8210};
    // Kit 2 and second index 1 must match the person's params 14 and 15 set below, or the compose
    // would read other colours.
    for (int i = 0; i < PKIT_COLOUR_GROUPS; i++) *flagGetColourPtr(2, 1, i) = colours[i];
    EngineObject* o = person(2);
    o->params[15] = 1;
    objComposeKitPalette(o);
    uint32_t start = 0;
    for (int g = 0; g < PKIT_COLOUR_GROUPS; g++) {
        const uint16_t c = colours[g];
        int rgb[3] = {(c & 31) << 3, ((c >> 5) & 31) << 3, ((c >> 10) & 31) << 3};
        const int top = std::max(rgb[0], std::max(rgb[1], rgb[2]));
        // One lift, a fifth of what the strongest channel lacks to 248, is added to all three, so
        // none can pass 248. For 0x8210 the channels 128, 128, 0 gain (248 - 128) / 5 = 24 and
        // become 152, 152, 24; over the base that gives 76 in green and 6 in blue.
        for (int& k : rgb) k += (248 - top) / 5;
        const int a = c & 0x8000 ? 255 : 0;
        const uint32_t want = rgba(uint8_t(255 * rgb[0] / 255), uint8_t(128 * rgb[1] / 255), uint8_t(64 * rgb[2] / 255),
                                   uint8_t(255 * a / 255));
        // The first and last entry of a group are enough to pin both of its edges.
        for (uint32_t e : {start, start + kitColourGroupSizes[g] - 1u})
            EXPECT_EQ(personEntry(PKIT_TEX_OWN + 3, e), want) << "group " << g << " entry " << e;
        start += kitColourGroupSizes[g];
    }
    objComposeKitPalette(nullptr);  // nothing happens
}


// Face, hair and body palettes, each source palette one flat colour so that
// every entry of the result names where it came from.
class PersonPalettes : public KitTextures {
protected:
    void SetUp() override {
        KitTextures::SetUp();
        // A fatal assertion in the base set-up only returns from that function, so it has to be
        // checked here before textures are built on top of it.
        if (HasFatalFailure()) return;
        flat(PTEX_NEUTRAL, 0);
        for (uint32_t n : {PTEX_FACE_OWN + 3u, PTEX_BODY_OWN + 3u}) flat(n, 1);  // what a compose must overwrite
        for (uint32_t n = 0; n < 20; n++) {
            // The offset of a source palette can be read back from a result: red 12 means face
            // base + 2, and red 103 means body base + 3.
            flat(PTEX_FACE_BASE + n, uint8_t(10 + n));
            flat(PTEX_BODY_BASE + n, uint8_t(100 + n));
        }
    }
    // Creates the texture only when it is missing, so a second call repaints it in place. Alpha is
    // 200 and not 255 so that scaling or clearing it is visible.
    void flat(uint32_t n, uint8_t v) {
        if (!TexGetHandle(n)) t.add(n, TEXK_8BIT, 8, 8);
        const uint32_t c = rgba(v, uint8_t(v + 1), uint8_t(v + 2), 200);
        for (uint32_t i = 0; i < 256; i++) std::memcpy(texGetPaletteEntry(TexGetHandle(n), i), &c, 4);
    }
    static uint32_t of(uint8_t v, uint8_t a = 200) { return rgba(v, uint8_t(v + 1), uint8_t(v + 2), a); }
    // Multiplies with truncation and without the kit's brightening lift. For v = 10 and 0x801F,
    // red is 10 * 248 / 255 = 9, green and blue are 0, and alpha stays 200.
    static uint32_t tinted(uint8_t v, uint16_t c) {
        const int k[4] = {(c & 31) << 3, ((c >> 5) & 31) << 3, ((c >> 10) & 31) << 3, c & 0x8000 ? 255 : 0};
        return rgba(uint8_t(v * k[0] / 255), uint8_t((v + 1) * k[1] / 255), uint8_t((v + 2) * k[2] / 255),
                    uint8_t(200 * k[3] / 255));
    }
    PersonTextures t;
};

TEST_F(PersonPalettes, FacePaletteRampFeaturesAndTints) {
    EngineObject* o = person(0);
    o->visible = 1;
    o->params[6] = 20;  // ramp segment 2, position 6 of 7
    const uint8_t values[12] = {0, 2, 16, 5, 0, 0, 0, 2, 1, 8, 3, 7};  // s0..s11
    std::memcpy(o->appValues, values, sizeof values);
    uint8_t record[100] = {};
    // The colour is stored low byte first, so these two bytes read as 0x801F.
    record[56] = 0x1F;  // the record's colour: red, opaque
    record[57] = 0x80;
    o->appearance = record;
    const uint32_t P = PTEX_FACE_OWN + 3;
    objComposeFacePalette(o, P);
    // Position 6 of 7 weighs the next palette by 6 and the current one by 1: (78 + 12) / 7 = 12
    // after truncation.
    const uint8_t blend = uint8_t((13 * 6 + 12 * 1) / 7);  // between 1105 and 1106
    struct Row {
        uint32_t entry, want;
        const char* what;
    };
    const Row rows[] = {
        {0, rgba(blend, uint8_t((14 * 6 + 13) / 7), uint8_t((15 * 6 + 14) / 7), 200), "ramp, alpha of 1103"},
        {96, of(12), "feature s1 = 2"},
        {128, of(0), "neutral"},
        {160, of(0), "feature s2 = 16: past the sets"},
        {192, of(15), "feature s3 = 5"},
        {215, of(10), "plain"},
        {236, of(10), "tint s9 = 8: past the table, untinted"},
        {240, tinted(10, 0x9CE7), "tint s8 = 1"},
        {245, tinted(10, 0xE520), "tint s10 = 3"},
        {246, of(10), "s7 = 2"},
        {247, of(10), "s7 set"},
        {248, tinted(10, 0x801F), "s11 = 7: the record's colour"},
    };
    for (const Row& r : rows) EXPECT_EQ(personEntry(P, r.entry), r.want) << r.what;

    o->visible = 0;
    o->appValues[11] = 9;
    o->appearance = nullptr;
    o->params[6] = 62;  // grey: the colour word comes off
    o->appColour[0] = 1;
    // Repaints the result of the first compose, so the checks below can only pass on newly written
    // entries. The old alpha of 200 also has to be replaced by 0.
    flat(P, 0);
    objComposeFacePalette(o, P);
    EXPECT_EQ(personEntry(P, 0), rgba(10 - 4, 11, 12, 0)) << "hidden: alpha 0, the colour word subtracted";
    // Hiding clears the alpha of the ramp entry checked above, but this entry keeps its 200.
    EXPECT_EQ(personEntry(P, 248), of(10)) << "s11 = 9: untinted";

    o->visible = 1;
    objComposeFacePalette(o, P);
    EXPECT_EQ(personEntry(P, 0), rgba(10 - 4, 11, 12, 200)) << "shown: the colour word leaves the alpha";
}

TEST_F(PersonPalettes, HairAndBodyPalettesAndNodes) {
    struct Case {
        const char* what;
        uint8_t p1, p6, p7, p8, s4, s5;
        uint32_t hair, skin, mid, odd, top;
        float hairU = 0, hairV = 0;
    };
    // Skin follows (p1 + 2) % 4, so p1 = 3 wraps to 100. For p8 = 13 the ramp gives segment 1,
    // position 6, hence (102 * 6 + 101) / 7 = 101 in red. The colour word is taken off only when
    // p6 and p8 are both 62: with p8 alone the hair keeps 100, with both it drops to 96.
    const Case cases[] = {
        {"no hair", 0, 0, 0, 0, 0, 0, of(0), of(102), of(107), of(107), of(104)},
        {"hair ramp by p8, alpha row 1", 1, 0, 1, 13, 2, 3, rgba(101, 102, 103, 200), of(103), of(108), of(113),
         of(106)},
        {"p8 grey, ramp by p6, alpha row 2", 3, 0, 2, 62, 0, 0, rgba(100, 101, 102, 208 * 200 / 255), of(100),
         of(107), of(107), of(104)},
        {"hair style 12: column 1 of row 1", 2, 0, 49, 0, 0, 0, rgba(100, 101, 102, 200), of(101),
         of(107), of(107), of(104), 0.08984375f, 0.328125f},
        {"p6 and p8 grey: the colour word comes off the whole range", 0, 62, 1, 62, 0, 0, rgba(96, 101, 102, 200),
         of(102), of(107), of(107), of(104)},
    };
    for (const Case& c : cases) {
        EngineObject* o = person(0);
        o->params[1] = c.p1;
        o->params[6] = c.p6;
        o->params[7] = c.p7;
        o->params[8] = c.p8;
        o->appValues[4] = c.s4;
        o->appValues[5] = c.s5;
        o->appColour[0] = 1;  // red 1 of 63: 4 off each entry where the grey takes it
        // Clears the nodes set for the previous case, so the ones read below were written for this
        // person.
        meshNodeStateReset();
        // Both calls write into one palette: the hair owns entries 96 to 191, and the body fills
        // the ranges on either side.
        objApplyHairTextures(o);
        objApplyBodyTextures(o);
        const uint32_t P = PTEX_BODY_OWN + 3;
        EXPECT_EQ(personEntry(P, 96), c.hair) << c.what;
        EXPECT_EQ(personEntry(P, 191), c.hair) << c.what;
        EXPECT_EQ(personEntry(P, 0), of(100)) << c.what;
        EXPECT_EQ(personEntry(P, 36), c.skin) << c.what << ": skin by p1";
        EXPECT_EQ(personEntry(P, 192), c.mid) << c.what;
        EXPECT_EQ(personEntry(P, 212), c.odd) << c.what << ": odd s5";
        EXPECT_EQ(personEntry(P, 255), c.top) << c.what << ": range by s4";
        const MeshNodeState* hair = meshNodeState(o->model->parts[0].inst, 103);
        ASSERT_NE(hair, nullptr);
        // Without hair the node points both its texture and its palette at the neutral one, and
        // the atlas position is not checked.
        EXPECT_EQ(hair->valueA, c.p7 ? 1200u : PTEX_NEUTRAL) << c.what;
        EXPECT_EQ(hair->valueB, c.p7 ? P : PTEX_NEUTRAL) << c.what;
        const MeshNodeState* body = meshNodeState(o->model->parts[0].inst, 102);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->valueA, 1200u);
        EXPECT_EQ(body->valueB, P);
        EXPECT_EQ(body->flag, 1) << c.what;
        if (c.p7) {
            float uv[2];
            std::memcpy(uv, hair->params, sizeof uv);
            EXPECT_FLOAT_EQ(uv[0], c.hairU) << c.what;
            EXPECT_FLOAT_EQ(uv[1], c.hairV) << c.what;
        }
        // Node 100: the small body texture of the record (0 here), the large
        // one on the nearest level, the skin by p1.
        for (int part : {0, 1}) {
            const MeshNodeState* n100 = meshNodeState(o->model->parts[part].inst, 100);
            ASSERT_NE(n100, nullptr);
            EXPECT_EQ(n100->valueA, part == 0 ? 2100u : 2150u) << c.what << " part " << part;
            EXPECT_EQ(n100->valueB, 2006u + c.p1) << c.what << " part " << part;
        }
        objDestroy(o);
    }
}

// The face nodes: 113 the face palette over 1100, 114 the texture-A
// record's pair, 111 that record's face over the face palette; an object
// without a model is not dressed at all.
TEST_F(PersonPalettes, FaceNodesTakeTheFacePaletteAndTheRecordsTextures) {
    EngineObject* o = person(0);
    o->visible = 1;
    o->appValues[1] = 2;
    // The person's texture-A record index is added to both the 1400 and the 1450 base, so the pair
    // on node 114 always belongs to one record.
    const uint32_t own = PTEX_FACE_OWN + 3, e6 = uint32_t(objTexARecordIndex(o));
    objApplyFacePaletteTextures(o);
    EXPECT_EQ(personEntry(own, 96), of(12)) << "composed: feature s1 = 2";
    struct Row {
        int node;
        uint32_t a, b;
    };
    const Row rows[] = {{113, 1100, own}, {114, 1400 + e6, 1450 + e6}, {111, 1400 + e6, own}};
    for (int part = 0; part < o->model->partCount; part++)
        for (const Row& r : rows) {
            const MeshNodeState* n = meshNodeState(o->model->parts[part].inst, r.node);
            ASSERT_NE(n, nullptr) << "node " << r.node << " part " << part;
            EXPECT_EQ(n->valueA, r.a) << "node " << r.node << " part " << part;
            EXPECT_EQ(n->valueB, r.b) << "node " << r.node << " part " << part;
        }

    ObjModel* kept = o->model;
    o->model = nullptr;
    // Paints both palettes with a value that no source palette has, so any write made without a
    // model would show.
    flat(own, 1);
    flat(PTEX_BODY_OWN + 3, 1);
    // Gives him hair, so the missing model is the reason the hair range stays untouched.
    o->params[7] = 5;
    objApplyFacePaletteTextures(o);
    objApplyHairTextures(o);
    objApplyBodyTextures(o);
    EXPECT_EQ(personEntry(own, 96), of(1)) << "no model: the face palette is left alone";
    EXPECT_EQ(personEntry(PTEX_BODY_OWN + 3, 96), of(1)) << "no model: the hair is left alone";
    EXPECT_EQ(personEntry(PTEX_BODY_OWN + 3, 36), of(1)) << "no model: the skin is left alone";
    o->model = kept;
    objDestroy(o);
}

}  // namespace
