// Person appearance: the ramp walk, the kit palette's colour groups and the
// kit node's textures and atlas column.
#include "runtime/persontex.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "render/texobj.h"
#include "runtime/flagtex.h"
#include "runtime/objnode.h"
#include "support/device.h"
#include "support/modelfile.h"
#include "support/persondata.h"
#include "support/reset.h"

namespace {

TEST(PersonRamp, WalksTheSegmentLengths) {
    struct Case {
        int v, segment, position;
    };
    // 20 becomes 13, then 6; at segment 2, 6 - 6 is not above 0. Past the
    // last length the zero-length segments take one each, up to segment 17.
    for (const Case& c : {Case{20, 2, 6}, Case{0, 0, 0}, Case{6, 0, 6}, Case{7, 1, 0}, Case{21, 3, 0},
                          Case{22, 3, 1}, Case{23, 4, 0}, Case{57, 12, 0}, Case{61, 16, 0}, Case{-4, 0, -4}, Case{200, 17, 138}}) {
        const PersonRamp r = personRampLookup(c.v);
        EXPECT_EQ(r.segment, c.segment) << "v " << c.v;
        EXPECT_EQ(r.position, c.position) << "v " << c.v;
    }
    int total = 0;
    for (uint8_t n : kitColourGroupSizes) total += n;
    EXPECT_EQ(total, 256) << "the kit groups cover the palette";
}

class KitTextures : public ::testing::Test {
protected:
    void SetUp() override {
        texRegistryTerm();
        c9Reset();
        memInit();
        c9SmallDevice();
        if (HasFatalFailure()) return;
        TestModelFile f;
        f.nodes.resize(MDLW_MAX_NODES);
        f.triangle = true;
        bytes = f.build();
        file = {bytes.data(), uint32_t(bytes.size())};
    }
    void TearDown() override {
        objDestroyAll();
        meshCacheClear();
        texRegistryTerm();
    }
    EngineObject* person(uint8_t kit, int levels = 5) {
        EngineObject* o = objCreate(3);
        objModelFree(o->model);
        o->model = objModelCreate(2, levels, 0, 0, 0);
        for (int i = 0; i < levels; i++) objModelAttachPart(o->model, i, &file);
        o->params[14] = kit;
        return o;
    }
    static const MeshNodeState& node(const ObjModel* m, int part) {
        static const MeshNodeState none{};
        const MeshNodeState* s = meshNodeState(m->parts[part].inst, PKIT_NODE);
        return s ? *s : none;
    }
    std::vector<uint8_t> bytes;
    MdlFile file{};
};

TEST_F(KitTextures, SheetColumnAndSecondTextureByMarker) {
    struct Case {
        uint8_t kit, marker;
        uint32_t sheet;
        float u;
        uint32_t second;
    };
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
        std::memcpy(&u, &n.params[0], 4);
        std::memcpy(&v, &n.params[1], 4);
        EXPECT_FLOAT_EQ(u, c.u) << "kit " << int(c.kit);
        EXPECT_FLOAT_EQ(v, 0.0f);
        EXPECT_EQ(node(o->model, 3).valueA, c.sheet + 3) << "the far levels take the far sheet";
        EXPECT_EQ(node(o->model, 4).valueA, c.sheet + 3);
        EXPECT_EQ(node(o->model, 2).valueA, c.sheet);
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
    bare->model = nullptr;
    objApplyKitTextures(bare);  // no model: nothing happens
    objApplyKitTextures(nullptr);
    bare->model = kept;
    EXPECT_EQ(node(kept, 0).valueA, 0u);
}

TEST_F(KitTextures, PaletteGroupsModulatedByTheKitColoursBrightened) {
    PersonTextures t;
    t.add(PKIT_TEX_BASE, TEXK_8BIT, 8, 8);
    t.add(PKIT_TEX_OWN + 3, TEXK_8BIT, 8, 8);
    for (uint32_t i = 0; i < 256; i++) std::memcpy(texGetPaletteEntry(TexGetHandle(PKIT_TEX_BASE), i), "\xff\x80\x40\xff", 4);
    const uint16_t colours[PKIT_COLOUR_GROUPS] = {0x801F, 0x83E0, 0xFC00, 0x0000, 0xFFFF, 0x8000, 0x8421, 0x001F, 0x8210};
    for (int i = 0; i < PKIT_COLOUR_GROUPS; i++) *flagGetColourPtr(2, 1, i) = colours[i];
    EngineObject* o = person(2);
    o->params[15] = 1;
    objComposeKitPalette(o);
    uint32_t start = 0;
    for (int g = 0; g < PKIT_COLOUR_GROUPS; g++) {
        const uint16_t c = colours[g];
        int rgb[3] = {(c & 31) << 3, ((c >> 5) & 31) << 3, ((c >> 10) & 31) << 3};
        const int top = std::max(rgb[0], std::max(rgb[1], rgb[2]));
        for (int& k : rgb) k += (248 - top) / 5;
        const int a = c & 0x8000 ? 255 : 0;
        const uint32_t want = rgba(uint8_t(255 * rgb[0] / 255), uint8_t(128 * rgb[1] / 255), uint8_t(64 * rgb[2] / 255),
                                   uint8_t(255 * a / 255));
        for (uint32_t e : {start, start + kitColourGroupSizes[g] - 1u})
            EXPECT_EQ(personEntry(PKIT_TEX_OWN + 3, e), want) << "group " << g << " entry " << e;
        start += kitColourGroupSizes[g];
    }
    objComposeKitPalette(nullptr);  // nothing happens
}

}  // namespace
