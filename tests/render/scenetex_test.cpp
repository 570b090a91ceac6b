// The stadium's textures and palettes: the crowd's blocks by level and team
// colours, the crowd frames swapped once per change, the big screen's
// programs and transitions, the four-image cycle and the direction tint.
#include "render/scenetex.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "mdlwrite.h"
#include "render/fxlayer.h"
#include "render/model/mdlinst.h"
#include "render/sceneboards.h"
#include "render/scenefx.h"
#include "render/texobj.h"
#include "render/texture/palette.h"
#include "render/texture/texheader.h"
#include "runtime/memory.h"
#include "runtime/objmodel.h"
#include "runtime/texture.h"
#include "runtime/view.h"
#include "support/reset.h"
#include "support/scenesettings.h"

namespace {

// Registered 8-bit textures made for one test, freed with it.
struct Textures {
    // Owns the textures of one test. A texture the test creates by other means is not in here and
    // has to be released and freed by the test itself.
    std::vector<void*> made;
    // Creates and registers in one go, so that TexGetHandle(number) finds the texture. It returns
    // a value, so it cannot use ASSERT; it records the failure with EXPECT and hands back null.
    void* add(uint32_t number) {
        void* t = texCreate(nullptr, number, TEXK_8BIT, 8, 8);
        EXPECT_NE(t, nullptr);
        if (!t) return nullptr;
        TexAdd(t);
        made.push_back(t);
        return t;
    }
    // Each texture leaves the registry before its memory goes, so the registry never holds a freed
    // pointer. As a fixture member this runs after TearDown, when the test body no longer uses its
    // handles.
    ~Textures() {
        for (void* t : made) {
            TexRelease(t);
            memFree(t);
        }
        texRegistryTerm();
    }
};
// Alpha is set to 128 on purpose: the alpha expectations below are worked from it, and it tells a
// written entry from one nothing was copied to. ASSERT_NE leaves only this helper, not the test
// that called it.
void setEntry(void* t, uint32_t i, uint8_t r, uint8_t g, uint8_t b) {
    uint8_t* e = texGetPaletteEntry(t, i);
    ASSERT_NE(e, nullptr);
    e[0] = r, e[1] = g, e[2] = b, e[3] = 128;
}

// The crowd's sources: colour c's entry j of 10533 is (c, j, 1); neutral
// entry n of 10534 is (n / 16, n % 16, 2); base entry e of 10535 is (e, 0, 3).
struct CrowdTextures : ::testing::Test {
    Textures tex;
    void* crowd[FX_CROWD_TEXTURES] = {};
    void* teamColours = nullptr;
    void SetUp() override {
        c9Reset();
        memInit();
        void* team = tex.add(FX_TEX_CROWD_PAL_TEAM);
        void* neutral = tex.add(FX_TEX_CROWD_PAL_NEUTRAL);
        void* base = tex.add(FX_TEX_CROWD_PAL_BASE);
        // Red and green give the entry's place in its source and blue names the source, so a
        // copied entry can be traced back. Entry 37 of the team source is (2, 5, 1): colour 2,
        // entry 5. The neutral source has ten blocks of 16 and then entries 160 to 191, which the
        // tail check below relies on.
        for (uint32_t i = 0; i < 256; i++) {
            setEntry(team, i, uint8_t(i / 16), uint8_t(i % 16), 1);
            if (i < 192) setEntry(neutral, i, uint8_t(i / 16), uint8_t(i % 16), 2);
            if (i < 64) setEntry(base, i, uint8_t(i), 0, 3);
        }
        for (int i = 0; i < FX_CROWD_TEXTURES; i++) crowd[i] = tex.add(FX_TEX_CROWD_FIRST + uint32_t(i));
        teamColours = tex.add(FX_TEX_TEAM_COLOURS);
    }
    // What a 16-entry half of a palette holds: a team colour ('c', index) or
    // a neutral block ('n', block).
    struct Half {
        char kind;
        int index;
        bool operator==(const Half&) const = default;
    };
    // Recognises a half only if all 16 entries come from one block in order: red and blue stay as
    // in the first entry and green counts 0 to 15. (3, 0..15, 1) reads as 'c' 3. A shifted, mixed
    // or unwritten half gives '?' -1, which equals no expected value.
    static Half halfAt(void* t, uint32_t first) {
        const uint8_t* e = texGetPaletteEntry(t, first);
        for (uint32_t j = 0; j < 16; j++) {
            const uint8_t* f = texGetPaletteEntry(t, first + j);
            if (f[0] != e[0] || f[1] != j || f[2] != e[2]) return {'?', -1};
        }
        return {e[2] == 1 ? 'c' : e[2] == 2 ? 'n' : '?', e[0]};
    }
};

TEST_F(CrowdTextures, BlocksFollowTheLevelTableWithTheTextureOffsetAndNeutralsInTurn) {
    constexpr int I2 = 3, I1 = 9;  // colour index 2 and index 1
    // The ten halves are five blocks of 32 entries, two halves to a block. A neutral or
    // single-colour block repeats its half, a mixed one is index 2 then index 1. The neutral start
    // is (index 1 + index 2 + level) mod 10, with the level after the texture's offset: level 3
    // gives (9 + 3 + 3) mod 10 = 5.
    struct Case {
        const char* what;
        int level, texture;
        Half halves[10];
    } cases[] = {
        {"level 0: every block in the team's colours",
         0, 6, {{'c', I2}, {'c', I1}, {'c', I2}, {'c', I1}, {'c', I2}, {'c', I1}, {'c', I2}, {'c', I1}, {'c', I2}, {'c', I1}}},
        {"level 6: five different neutral blocks in turn from (9 + 3 + 6) mod 10",
         6, 6, {{'n', 8}, {'n', 8}, {'n', 9}, {'n', 9}, {'n', 0}, {'n', 0}, {'n', 1}, {'n', 1}, {'n', 2}, {'n', 2}}},
        {"level 3: two neutral, one of index 1, one of index 2, one mixed",
         3, 6, {{'n', 5}, {'n', 5}, {'n', 6}, {'n', 6}, {'c', I1}, {'c', I1}, {'c', I2}, {'c', I2}, {'c', I2}, {'c', I1}}},
        {"level 1: index 1, then index 2, then mixed",
         1, 6, {{'c', I1}, {'c', I1}, {'c', I2}, {'c', I2}, {'c', I2}, {'c', I1}, {'c', I2}, {'c', I1}, {'c', I2}, {'c', I1}}},
        {"level 2: one neutral from (9 + 3 + 2) mod 10, index 1, index 2, mixed",
         2, 6, {{'n', 4}, {'n', 4}, {'c', I1}, {'c', I1}, {'c', I2}, {'c', I2}, {'c', I2}, {'c', I1}, {'c', I2}, {'c', I1}}},
        {"level 4: three neutral, index 1, index 2",
         4, 6, {{'n', 6}, {'n', 6}, {'n', 7}, {'n', 7}, {'n', 8}, {'n', 8}, {'c', I1}, {'c', I1}, {'c', I2}, {'c', I2}}},
        {"texture 0's offset -3 clamps level 1 to 0",
         1, 0, {{'c', I2}, {'c', I1}, {'c', I2}, {'c', I1}, {'c', I2}, {'c', I1}, {'c', I2}, {'c', I1}, {'c', I2}, {'c', I1}}},
        {"texture 5's offset +2 takes level 3 to 5",
         3, 5, {{'n', 7}, {'n', 7}, {'n', 8}, {'n', 8}, {'n', 9}, {'n', 9}, {'n', 0}, {'n', 0}, {'c', I2}, {'c', I1}}},
        {"texture 4's offset +1 clamps level 6 to 6",
         6, 4, {{'n', 8}, {'n', 8}, {'n', 9}, {'n', 9}, {'n', 0}, {'n', 0}, {'n', 1}, {'n', 1}, {'n', 2}, {'n', 2}}},
    };
    // Texture 6 is built again for several levels without being cleared, so a half that a build
    // failed to write would still hold the previous case's block and be caught.
    for (const Case& c : cases) {
        fxCrowdPaletteBuild(c.level, c.texture, I2, I1);
        void* t = crowd[c.texture];
        for (uint32_t h = 0; h < 10; h++) {
            const Half got = halfAt(t, h * 16);
            EXPECT_TRUE(got == c.halves[h]) << c.what << ": half " << h << " is " << got.kind << got.index;
        }
        // After the ten halves come 32 entries from the neutral source at every level, even at
        // level 0 where no half is neutral. Only the source's blue mark is compared here.
        for (uint32_t e = 160; e < 192; e++)
            EXPECT_EQ(texGetPaletteEntry(t, e)[2], 2) << c.what << ": entry " << e << " from the neutral source";
        // The last 64 entries are the base source from its start: entry 200 must have red 8.
        for (uint32_t e = 192; e < 256; e++) {
            EXPECT_EQ(texGetPaletteEntry(t, e)[0], e - 192) << c.what << ": entry " << e << " from the base";
            EXPECT_EQ(texGetPaletteEntry(t, e)[2], 3) << c.what;
        }
    }
}

TEST_F(CrowdTextures, EachTextureTakesItsTeamsColoursAndLevelAndTheTwoTeamTextureAllFour) {
    // The low digit is index 2 and the high digit index 1. The two teams use four different
    // colours, so a texture given the wrong team's colours cannot pass.
    fxSceneOptions.crowdColours[0] = 0x21;  // team 0: index 1 = 2, index 2 = 1
    fxSceneOptions.crowdColours[1] = 0x43;  // team 1: index 1 = 4, index 2 = 3
    fxSceneOptions.crowdLevel[0] = 0;
    fxSceneOptions.crowdLevel[1] = 6;
    fxCrowdColoursInit();
    // The last block: (index 2, index 1) up to level 3, (index 2, index 2)
    // at level 4. Team 0's textures sit at levels 0 to 2; 2 and 3, team 1's,
    // at 6 - 3 and 6 - 2, their first block neutral.
    struct Want {
        // Only the first and the last block are compared, enough to tell the levels apart here.
        // Texture 2 is team 1 at level 3, so its first neutral is (4 + 3 + 3) mod 10 = 0; texture
        // 3 at level 4 starts at 11 mod 10 = 1; texture 5 is team 0 at level 2 and starts at (2 +
        // 1 + 2) mod 10 = 5.
        Half first, last[2];
    } want[FX_CROWD_TEXTURES] = {
        {{'c', 1}, {{'c', 1}, {'c', 2}}}, {{'c', 1}, {{'c', 1}, {'c', 2}}}, {{'n', 0}, {{'c', 3}, {'c', 4}}},
        {{'n', 1}, {{'c', 3}, {'c', 3}}}, {{'c', 2}, {{'c', 1}, {'c', 2}}}, {{'n', 5}, {{'c', 1}, {'c', 2}}},
        {{'c', 1}, {{'c', 1}, {'c', 2}}}, {{'c', 2}, {{'c', 1}, {'c', 2}}},
    };
    for (int i = 0; i < FX_CROWD_TEXTURES; i++) {
        const Half first = halfAt(crowd[i], 0), last0 = halfAt(crowd[i], 128), last1 = halfAt(crowd[i], 144);
        EXPECT_TRUE(first == want[i].first) << "texture " << i << " block 0: " << first.kind << first.index;
        EXPECT_TRUE(last0 == want[i].last[0]) << "texture " << i << " block 4: " << last0.kind << last0.index;
        EXPECT_TRUE(last1 == want[i].last[1]) << "texture " << i << " block 4: " << last1.kind << last1.index;
    }
    // Three blocks for each team, in the order index 2, index 1, index 2: 1, 2, 1 for team 0 and
    // 3, 4, 3 for team 1.
    const int both[6] = {1, 2, 1, 3, 4, 3};
    for (uint32_t k = 0; k < 6; k++)
        EXPECT_TRUE((halfAt(teamColours, k * 16) == Half{'c', both[k]})) << "11011 block " << k;
}

TEST_F(CrowdTextures, AMissingSourceLeavesThePaletteAlone) {
    TexRelease(TexGetHandle(FX_TEX_CROWD_PAL_NEUTRAL));
    ASSERT_EQ(TexGetHandle(FX_TEX_CROWD_PAL_NEUTRAL), nullptr);
    // Level 0 takes no neutral halves, yet the missing source must stop the whole build, not just
    // the part that needs it. Any copied entry would have brought alpha 128 with it.
    fxCrowdPaletteBuild(0, 6, 3, 9);
    EXPECT_EQ(texGetPaletteEntry(crowd[6], 0)[3], 0) << "nothing copied";
    fxCrowdPaletteBuild(0, 8, 3, 9);  // no texture 8: no crash
    fxCrowdPaletteBuild(0, -1, 3, 9);
}

// ---- layers carrying the crowd and screen materials

PackBytes materialModel() {
    // Builds the smallest model the layer tests need: one root node, one lit material, and a
    // texture list holding every number the tests look up.
    MdlwModel m;
    m.nodes.push_back({{0, 0, 0}, {0, 0, 0}});
    m.parents.push_back(0xFFFF);
    m.materials.push_back({MDLW_LIT, {128, 128, 128, 255}, {255, 255, 255, 255}, {}, 0});
    m.textures = {FX_TEX_SCREEN, 10100, 10101, 10102, 10103, 10104};  // ascending
    MdlwPart part;
    MdlwVertex v{};
    v.weight[0] = 255;
    part.vertices = {v, v, v};
    // Moves two corners apart so that the triangle has an area.
    part.vertices[1].pos[0] = 1;
    part.vertices[2].pos[1] = 1;
    part.triangles = {0, 1, 2};
    // Two parts in two groups, so that the screen test can see group 1 shown and hidden while
    // group 0 stays visible.
    m.parts = {part, part};
    m.groups = 2;
    std::string error;
    PackBytes out = mdlwBuild(m, &error);
    EXPECT_FALSE(out.empty()) << error;
    return out;
}

struct MaterialLayers : ::testing::Test {
    // The order of these members matters: file is initialised from bytes, and group points at
    // models, whose entries are only filled in SetUp.
    PackBytes bytes = materialModel();
    MdlFile file{bytes.data(), uint32_t(bytes.size())};
    const MdlFile* models[FX_LAYERS];
    FxModelGroup group{FX_LAYERS, models};
    void SetUp() override {
        c9Reset();
        // All layers share this one file. What the tests change lives in each layer's own state,
        // so a texture set on layer 15 does not show on layer 16.
        for (const MdlFile*& m : models) m = &file;
        // The heaps may still be open from an earlier test. memInit runs only when there are none
        // at all, and the reset only when the model heap is not open.
        if (!memIsHeapOpen(fxModelHeapId)) {
            if (memHeapCount() == 0) memInit();
            memResetHeap5();
        }
        fxLayerTableCreate();
        // A fatal failure in SetUp keeps the test body from running, so the tests use the table
        // without checking it again.
        ASSERT_NE(fxLayerTable, nullptr);
        fxLayerBindGroup(&group, 0, 0, FX_LAYERS);
    }
    void TearDown() override { fxLayerTableDestroy(); }
    // Looks the material up by the texture number in the file, not by the one now shown. The
    // lookup therefore still finds the slot after its texture has been swapped.
    const MdlMaterialSlot* slot(int layer, uint16_t texture) {
        return mdlMaterialSlotOf(fxLayerGet(layer)->state, mdlFindMaterial(&file, texture));
    }
    // Gives 0 when there is no slot, so a missing material fails a comparison instead of crashing
    // the test.
    uint32_t textureA(int layer, uint16_t texture) {
        const MdlMaterialSlot* s = slot(layer, texture);
        return s ? s->textureA : 0;
    }
};

TEST_F(MaterialLayers, CrowdFramesStartOnTheirTexturesAndSwapOncePerChange) {
    fxCrowdFramesInit();
    // The a column is frame 0, number 10501, for the four channels' materials, while material
    // 10104 has 10500 in both places. The b numbers 10536 to 10543 differ for each layer and
    // material.
    struct Bound {
        int layer;
        uint16_t material;
        uint32_t a, b;
    } bound[] = {{15, 10100, 10501, 10536}, {17, 10100, 10501, 10540}, {16, 10100, 10501, 10542},
                 {14, 10102, 10501, 10538}, {15, 10101, 10501, 10537}, {17, 10101, 10501, 10541},
                 {16, 10101, 10501, 10543}, {14, 10103, 10501, 10539}, {14, 10104, 10500, 10500},
                 {15, 10104, 10500, 10500}, {16, 10104, 10500, 10500}, {17, 10104, 10500, 10500}};
    for (const Bound& b : bound) {
        const MdlMaterialSlot* s = slot(b.layer, b.material);
        ASSERT_NE(s, nullptr) << b.layer << " " << b.material;
        EXPECT_EQ(s->textureA, b.a) << b.layer << " " << b.material;
        EXPECT_EQ(s->textureB, b.b) << b.layer << " " << b.material;
    }
    // 1 is no frame's number, so it serves as a mark: if 10501 is back after the apply, the slot
    // was really written.
    fxLayerSetMaterialTexture(15, 10100, 1);
    fxCrowdFramesApply();  // the first apply: every channel's frame 0
    EXPECT_EQ(textureA(15, 10100), 10501u) << "frame 0 differs from never applied";
    for (int c = 0; c < 4; c++) EXPECT_EQ(fxCrowdFrames.applied[c], 0) << c;
    // A frame shows as 10501 plus its number. Channel 0 drives material 10100 and channel 1
    // material 10101, both on layers 15 to 17; channels 2 and 3 drive 10102 and 10103 on layer 14.
    // Frame 5 on channel 0 is therefore 10506.
    fxSetCrowdFrame(0, 5);
    fxSetCrowdFrame(1, 2);
    fxSetCrowdFrame(2, 7);
    fxSetCrowdFrame(3, 4);
    fxSetCrowdFrame(4, 9);  // no such channel
    fxCrowdFramesApply();
    for (int layer : {15, 16, 17}) {
        EXPECT_EQ(textureA(layer, 10100), 10506u) << layer;
        EXPECT_EQ(textureA(layer, 10101), 10503u) << layer;
    }
    EXPECT_EQ(textureA(14, 10102), 10508u);
    EXPECT_EQ(textureA(14, 10103), 10505u);
    // The same value again swaps nothing: a texture set in between stays.
    fxLayerSetMaterialTexture(15, 10100, 1);
    fxLayerSetMaterialTexture(14, 10102, 1);
    fxSetCrowdFrame(0, 5);
    fxSetCrowdFrame(2, 7);
    fxCrowdFramesApply();
    EXPECT_EQ(textureA(15, 10100), 1u);
    EXPECT_EQ(textureA(14, 10102), 1u);
    // Only channel 0 changes. The mark on layer 14 must survive, which shows that the comparison
    // with the applied frame is made for each channel by itself.
    fxSetCrowdFrame(0, 6);
    fxCrowdFramesApply();
    EXPECT_EQ(textureA(15, 10100), 10507u) << "a change swaps";
    EXPECT_EQ(textureA(14, 10102), 1u) << "the other channel kept";
}

TEST_F(MaterialLayers, TheStepWithoutAHookSetsTheChannelsToZero) {
    fxCrowdFramesInit();
    fxSetEnabled(1);
    // Starts from 4, so the 0 expected afterwards can only come from the step.
    fxSetCrowdFrame(0, 4);
    fxStep();
    EXPECT_EQ(fxCrowdFrames.current[0], 0);
}

TEST_F(MaterialLayers, ModeTwoDependsOnTheScreensKindAndPicture) {
    // Mode 2 is kept only for kinds 2 and 4 with a picture set. Without a picture these kinds get
    // mode 3, and the other kinds tried get mode 0. Modes 1 and 3 pass through unchanged, even for
    // kind 3.
    struct Case {
        uint8_t kind;
        uint16_t picture;
        uint32_t mode;
        uint8_t want;
    } cases[] = {{3, 5, 2, 0}, {0, 0, 2, 0}, {2, 0, 2, 3}, {4, 0, 2, 3}, {2, 7, 2, 2}, {4, 7, 2, 2}, {3, 0, 1, 1}, {3, 0, 3, 3}};
    for (const Case& c : cases) {
        fxTestSettings({{6, c.kind}});
        fxSceneOptions.screenPicture = c.picture;
        fxScreenSetMode(c.mode);
        EXPECT_EQ(fxScreen.requested, c.want) << "kind " << int(c.kind) << " picture " << c.picture << " mode " << c.mode;
    }
}

TEST_F(MaterialLayers, TheScreenRunsItsProgramAndWrapsAtTheEnd) {
    fxMasks.animating = 1;
    fxScreenReset();
    EXPECT_EQ(slot(12, FX_TEX_SCREEN)->uvOn, 1);
    EXPECT_EQ(slot(2, FX_TEX_SCREEN)->uvOn, 1);
    const uint8_t* groups = fxLayerGet(12)->state->groups;
    fxTestSettings({{6, 2}});
    fxSceneOptions.screenPicture = 5;
    fxScreenSetMode(2);
    // Setting the mode only files a request; the step takes it up. That is why the groups are read
    // after a step and not straight after fxScreenSetMode.
    fxScreenStep();
    EXPECT_NE(groups[1], 0) << "the screen's model part 1 shows in mode 2";
    EXPECT_NE(groups[0], 0);
    fxScreenSetMode(0);
    fxScreenStep();  // loads entry 0: (200, 0x30), a scroll of cell 0
    EXPECT_EQ(groups[1], 0) << "and is hidden otherwise";
    EXPECT_NE(groups[0], 0) << "only part 1";
    EXPECT_EQ(fxScreen.phase, FX_SCREEN_RUN);
    EXPECT_EQ(fxScreen.duration, 200);
    EXPECT_EQ(fxScreen.cell, 0x30);
    // The loading step leaves the counter at 0, so 100 more steps are half of the 200. The scroll
    // moves v by 0.5 over the whole entry, hence 0.25 here.
    for (int f = 0; f < 100; f++) fxScreenStep();
    // Steps only move the counter. The draw writes the result into the materials' transforms,
    // where elements 12 and 13 are the u and v offsets and element 0 the u scale.
    fxScreenDraw();
    const float* uv = slot(12, FX_TEX_SCREEN)->uv;
    EXPECT_FLOAT_EQ(uv[13], 0.25f) << "half way down the scroll";
    EXPECT_FLOAT_EQ(uv[12], 0.0f);
    EXPECT_FLOAT_EQ(uv[0], 1.0f);
    EXPECT_FLOAT_EQ(slot(2, FX_TEX_SCREEN)->uv[13], 0.25f) << "the mirror layer too";
    // Time standing still keeps the cell and the transition's point.
    fxMasks.animating = 0;
    for (int f = 0; f < 50; f++) fxScreenStep();
    EXPECT_EQ(fxScreen.counter, 100);
    fxMasks.animating = 1;
    // Brings the counter from 100 to 200, the entry's full duration. The next entry is loaded by
    // the step after that, not by the one that reaches the end.
    for (int f = 0; f < 100; f++) fxScreenStep();  // entry 0 ends
    fxScreenStep();                                   // entry 1 loads: (200, 2): row 1
    EXPECT_EQ(fxScreen.index, 1);
    EXPECT_FLOAT_EQ(fxScreen.v, 0.5f);
    EXPECT_FLOAT_EQ(fxScreen.u, 0.0f);
    // 200 steps run entry 1 to its end and one more loads entry 2.
    for (int f = 0; f < 201; f++) fxScreenStep();  // entry 2: (200, 0x11): column 1, a roll-in
    EXPECT_EQ(fxScreen.index, 2);
    EXPECT_FLOAT_EQ(fxScreen.u, 0.5f);
    // 50 of 200 steps is a quarter. The roll-in opens the cell about its middle: the v scale is
    // 0.25, and the v offset 0.25 - 0.25 x 0.25 = 0.1875 keeps the strip centred. The u scale
    // stays whole.
    for (int f = 0; f < 50; f++) fxScreenStep();
    const FxScreenUv r = fxScreenUvNow();
    EXPECT_FLOAT_EQ(r.vOffset, 0.25f - 0.25f * 0.25f);
    EXPECT_FLOAT_EQ(r.vScale, 0.25f);
    EXPECT_FLOAT_EQ(r.uScale, 1.0f);
    // Mode 1 is one entry: it ends and starts again at entry 0.
    fxScreenSetMode(1);
    fxScreenStep();
    EXPECT_EQ(fxScreen.duration, 600);
    for (int f = 0; f < 600; f++) fxScreenStep();
    fxScreenStep();
    EXPECT_EQ(fxScreen.index, 0) << "past the end mark, entry 0 again";
    EXPECT_EQ(fxScreen.duration, 600);
    // Frozen: the draw leaves the transform alone.
    fxScreenSetFreeze(1);
    float* m = mdlMaterialUvTransform(&file, fxLayerGet(12)->state, FX_TEX_SCREEN);
    ASSERT_NE(m, nullptr);
    // A value no cell or transition gives, so any write by the draw would replace it.
    m[13] = 9.0f;
    fxScreenDraw();
    EXPECT_EQ(m[13], 9.0f);
}

TEST(ScreenPrograms, TransitionsAndEndsOfEveryMode) {
    // Each program's length to its end mark, and an unknown mode's program.
    const int lengths[FX_SCREEN_MODES] = {15, 1, 46, 14};
    // A program ends at the first entry with duration 0; the end mark itself is not counted.
    for (int mode = 0; mode < FX_SCREEN_MODES; mode++) {
        const FxScreenEntry* p = fxScreenProgram(mode);
        int n = 0;
        while (p[n].duration) n++;
        EXPECT_EQ(n, lengths[mode]) << mode;
    }
    EXPECT_EQ(fxScreenProgram(9), fxScreenProgram(0));
    // Every entry of the four programs, written out: "duration/cell" in turn.
    auto text = [](int mode) {
        std::string out;
        for (const FxScreenEntry* e = fxScreenProgram(mode); e->duration; e++) {
            char one[16];
            // %x drops a leading zero, so cell 0x02 is written as 2 and 0x30 as 30. The expected
            // strings below follow that form.
            std::snprintf(one, sizeof one, "%d/%x ", e->duration, e->cell);
            out += one;
        }
        return out;
    };
    EXPECT_EQ(text(0), "200/30 200/2 200/11 368/1 32/1 32/2 334/2 32/2 32/0 368/0 200/12 368/2 32/2 32/0 368/0 ");
    EXPECT_EQ(text(1), "600/3 ");
    std::string two;
    // Each opening is a 60-frame entry with its transition digit, followed by three 120-frame
    // entries of the plain cell, which is the last digit: "10" gives 60/10 and then 120/0 three
    // times. Eight openings make 32 entries, and the tail's 14 bring program 2 to its length of
    // 46.
    for (const char* open : {"0", "10", "0", "20", "1", "11", "1", "21"}) {
        const char cell = open[std::strlen(open) - 1];
        two += std::string("60/") + open + " 120/" + cell + " 120/" + cell + " 120/" + cell + " ";
    }
    // Mode 3's whole program is also the end of mode 2's.
    const std::string tail = "60/2 120/2 120/2 120/2 60/22 120/2 120/2 120/2 60/2 240/2 120/2 60/12 240/2 120/2 ";
    EXPECT_EQ(text(2), two + tail);
    EXPECT_EQ(text(3), tail);
    // Spot checks by index: 16 and 20 begin the fifth and sixth opening, and 43 is the tail's
    // entry 11 after the 32 before it.
    EXPECT_EQ(fxScreenProgram(2)[16].cell, 0x01);
    EXPECT_EQ(fxScreenProgram(2)[20].cell, 0x11);
    EXPECT_EQ(fxScreenProgram(2)[43].cell, 0x12);
    // The cell's high digit picks the transition: 0 none, 1 opens in v, 2 opens in both
    // directions, 3 scrolls in v. For 0x13 half way, the v offset is the row's 0.5 plus 0.25 -
    // 0.25 x 0.5 = 0.125.
    struct Case {
        uint8_t cell;
        float t;
        FxScreenUv want;
    } cases[] = {
        {0x00, 0.5f, {0.0f, 0.0f, 1.0f, 1.0f}},
        {0x13, 0.5f, {0.5f, 0.5f + 0.125f, 1.0f, 0.5f}},
        {0x22, 0.25f, {0.1875f, 0.5f + 0.1875f, 0.25f, 0.25f}},
        {0x30, 1.0f, {0.0f, 0.5f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        fxScreen = FxScreenState{};
        fxScreen.cell = c.cell;
        // The state is set by hand, so u and v have to be worked out from the cell here: the
        // lowest bit is the column, the next three the row. The mask keeps the transition digit
        // out: 0x30 >> 1 is 24, and 24 & 7 is row 0.
        fxScreen.u = 0.5f * float(c.cell & 1);
        fxScreen.v = 0.5f * float((c.cell >> 1) & 7);
        fxScreen.duration = 100;
        // The times used are exact in binary, so the cast gives 0, 25, 50 or 100 without losing a
        // frame.
        fxScreen.counter = uint16_t(c.t * 100);
        const FxScreenUv r = fxScreenUvNow();
        EXPECT_FLOAT_EQ(r.uOffset, c.want.uOffset) << int(c.cell);
        EXPECT_FLOAT_EQ(r.vOffset, c.want.vOffset) << int(c.cell);
        EXPECT_FLOAT_EQ(r.uScale, c.want.uScale) << int(c.cell);
        EXPECT_FLOAT_EQ(r.vScale, c.want.vScale) << int(c.cell);
    }
}

TEST(TexCycle, FourImagesShowTenFramesEachAsOneNumberEvenWithTimeStill) {
    c9Reset();
    memInit();
    Textures tex;
    void* images[4];
    for (uint32_t i = 0; i < 4; i++) images[i] = tex.add(FX_TEX_CYCLE_FIRST + i);
    fxTexCycleInit();
    for (uint32_t i = 0; i < 4; i++) {
        EXPECT_EQ(TexGetHandle(FX_TEX_CYCLE_FIRST + i), nullptr) << "unregistered " << i;
        EXPECT_EQ(sysGetWord12(images[i]), uint32_t(FX_TEX_CYCLE_SHOWN)) << "renumbered " << i;
    }
    // Init has taken all four out of the registry. A step before enabling must not put one back
    // under the shown number.
    fxTexCycleStep();
    EXPECT_EQ(TexGetHandle(FX_TEX_CYCLE_SHOWN), nullptr) << "off until enabled";
    fxTexCycleEnable(1);
    fxSetEnabled(1);
    fxSetAnimating(0);  // the cycle runs on while time stands still
    std::vector<int> shown;
    // 45 steps reach past the fourth image's ten and back into the first's.
    for (int f = 0; f < 45; f++) {
        fxStep();
        void* h = TexGetHandle(FX_TEX_CYCLE_SHOWN);
        int at = -1;
        for (int i = 0; i < 4; i++)
            if (h == images[i]) at = i;
        // Notes changes only. A step with no image registered would add a -1 and break the
        // expected list.
        if (shown.empty() || shown.back() != at) shown.push_back(at);
        if (f == 8) {
            EXPECT_EQ(at, 0) << "nine steps in, still the first";
        }
        if (f == 9) {
            EXPECT_EQ(at, 1) << "the tenth step moves on";
        }
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 0}));
    for (void* h : images) TexRelease(h);
}

TEST(SceneTints, ColourOffsetsAlphaFactorAndTheDirectionTint) {
    c9Reset();
    memInit();
    Textures tex;
    void* colour = tex.add(FX_TEX_TINT_COLOUR);
    void* alphaA = tex.add(FX_TEX_TINT_ALPHA_A);
    void* dir = tex.add(FX_TEX_DIR_TINT);
    for (uint32_t i = 0; i < 256; i++) {
        // Chosen to reach both limits: 250 + 10 has to stop at 255 and 5 - 10 at 0, while 100 + 20
        // passes without clamping.
        setEntry(colour, i, 100, 250, 5);
        setEntry(alphaA, i, 1, 2, 3);
        setEntry(dir, i, 0, 0, 0);
    }
    // Colour offsets +20, +10, -10 (bytes 20..25), alpha factor 64 (26),
    // direction tint upper 100 and base 40 (28, 29).
    fxTestSettings({{20, 20}, {22, 10}, {24, 0xf6}, {25, 0xff}, {26, 64}, {28, 100}, {29, 40}});
    fxTintColourTexture();
    fxTintAlphaTextures();  // 10007 missing: only 10006
    const uint8_t tinted[4] = {120, 255, 0, 128};
    EXPECT_EQ(std::memcmp(texGetPaletteEntry(colour, 7), tinted, 4), 0) << "added and clamped";
    EXPECT_EQ(texGetPaletteEntry(alphaA, 3)[3], 32) << "alpha 128 x 64 / 256";
    fxDirTintInit();
    ASSERT_EQ(fxDirTintState.saved, 1);
    EXPECT_EQ(fxDirTintState.base, 40);
    EXPECT_EQ(fxDirTintState.range, 60);
    // The range is 100 - 40 = 60. The first band gets base + 60 x 0.5, the second base + 60 x 1,
    // and the third 0.9 of the first plus the range, (70 + 60) x 0.9.
    fxDirTint(0.5f, 1.0f);
    // f1 = 40 + 30, f2 = 40 + 60, f3 = trunc(130 x 0.9) = 117.
    const int want[3] = {128 * 70 / 256, 128 * 100 / 256, 128 * 117 / 256};
    // Three bands of five entries, whose alphas come to 35, 50 and 58.
    for (uint32_t i = 0; i < 15; i++) EXPECT_EQ(texGetPaletteEntry(dir, i)[3], want[i / 5]) << i;
    EXPECT_EQ(texGetPaletteEntry(dir, 15)[3], 128) << "entry 15 is not tinted";
    // Again: from the saved alpha, not the tinted.
    fxDirTint(0.5f, 1.0f);
    // Tinting the already tinted 35 again would give 9 instead of 35.
    EXPECT_EQ(texGetPaletteEntry(dir, 0)[3], want[0]);
    // Upper below base: the range is 0, not a wrap to 196.
    for (uint32_t i = 0; i < 16; i++) setEntry(dir, i, 0, 0, 0);
    fxTestSettings({{28, 30}, {29, 200}});
    fxDirTintInit();
    EXPECT_EQ(fxDirTintState.range, 0);
    fxDirTint(1.0f, 1.0f);
    EXPECT_EQ(texGetPaletteEntry(dir, 0)[3], 128 * 200 / 256) << "base";
    EXPECT_EQ(texGetPaletteEntry(dir, 12)[3], 128 * 180 / 256) << "base x 0.9, truncated";
    // f1 + range just 255: still 0.9 of it.
    for (uint32_t i = 0; i < 16; i++) setEntry(dir, i, 0, 0, 0);
    fxTestSettings({{28, 155}, {29, 55}});
    fxDirTintInit();
    fxDirTint(1.0f, 0.0f);
    EXPECT_EQ(texGetPaletteEntry(dir, 10)[3], 128 * 229 / 256) << "f3 = trunc(255 x 0.9)";
    for (uint32_t i = 0; i < 16; i++) setEntry(dir, i, 0, 0, 0);
    fxTestSettings({{28, 156}, {29, 56}});  // f1 + range 256: the third band full
    fxDirTintInit();
    fxDirTint(1.0f, 0.0f);
    EXPECT_EQ(texGetPaletteEntry(dir, 10)[3], 128 * 255 / 256) << "f3 = 255";
    fxDirTintFree();
    // Puts a fresh 128 in place, so that a tint after the free would be visible.
    setEntry(dir, 0, 0, 0, 0);
    fxDirTint(1.0f, 1.0f);
    EXPECT_EQ(texGetPaletteEntry(dir, 0)[3], 128) << "freed: nothing tinted";
}

// The goal nets' palettes: each goal's net and frame images' palettes in
// its kind's team-colour scale (stored 255 is 127 / 128 of a channel), made
// only when both images are registered, unregistered and freed again.
TEST(SceneTints, TheNetsPalettesAreTheirImagesInEachKindsTeamScale) {
    c9Reset();
    memInit();
    Textures tex;
    // Only the net at first: with the frame's image still missing, the first init has to make none
    // of the four palettes, not even the net's own.
    void* net = tex.add(10063);
    fxTestSettings({{40, 255}, {41, 128}, {42, 0}, {43, 64}, {44, 255}, {45, 200}});
    fxTintedPalettesInit();
    for (uint32_t k = 0; k < 4; k++) EXPECT_EQ(TexGetHandle(10900 + k), nullptr) << "the frame's image is missing";
    void* frame = tex.add(10062);
    for (uint32_t i = 0; i < 256; i++) {
        // Blue counts with the entry, so entry 7 also shows that the palette kept its order: 7 x
        // 100 / 128 is 5.
        setEntry(net, i, 200, 100, uint8_t(i));
        setEntry(frame, i, 10, 250, 128);
    }
    fxTintedPalettesInit();
    // Each stored colour is halved with truncation and then taken over 128: 255 becomes 127 / 128
    // and 200 becomes 100 / 128. The net's red in kind 1 is thus 200 x 127 / 128 = 198.
    struct Want {
        uint32_t number;
        uint8_t rgb[3];  // entry 7
    } want[] = {
        {10900, {200 * 127 / 128, 100 * 64 / 128, 0}},       // the net, kind 1: 255, 128, 0 halved
        {10901, {10 * 127 / 128, 250 * 64 / 128, 0}},        // the frame, kind 1
        {10902, {200 * 32 / 128, 100 * 127 / 128, 7 * 100 / 128}},  // the net, the others: 64, 255, 200 halved
        {10903, {10 * 32 / 128, 250 * 127 / 128, 128 * 100 / 128}},
    };
    for (int k = 0; k < 4; k++) {
        const Want& w = want[k];
        void* h = TexGetHandle(w.number);
        ASSERT_NE(h, nullptr) << w.number;
        EXPECT_EQ(h, fxTintedPalette(k));
        EXPECT_EQ(texGetKind(h), TEXK_8BIT) << w.number;
        EXPECT_EQ(texHeaderRead(h).width + texHeaderRead(h).height, 0) << "palette only";
        const uint8_t* e = texGetPaletteEntry(h, 7);
        ASSERT_NE(e, nullptr);
        for (int c = 0; c < 3; c++) EXPECT_EQ(e[c], w.rgb[c]) << w.number << " channel " << c;
        EXPECT_EQ(e[3], 128) << "alpha as the image's";
    }
    EXPECT_EQ(texGetPaletteEntry(net, 7)[0], 200) << "the images keep their own palettes";
    fxTintedPalettesFree();
    for (uint32_t k = 0; k < 4; k++) {
        EXPECT_EQ(TexGetHandle(10900 + k), nullptr) << k;
        EXPECT_EQ(fxTintedPalette(int(k)), nullptr) << k;
    }
}

TEST(ScreenTexture, AReplacementShowsUnderTheNumberAndTheOwnPaletteComesBack) {
    c9Reset();
    memInit();
    Textures tex;
    void* own = tex.add(FX_TEX_SCREEN);
    setEntry(own, 0, 10, 20, 30);
    fxScreenTexInit();
    setEntry(own, 0, 99, 99, 99);  // the scene's own texture tinted meanwhile
    // Made without Textures::add, so it is neither registered under its own number nor freed by
    // the destructor; the end of the test does both steps by hand.
    void* other = texCreate(nullptr, 5555, TEXK_8BIT, 8, 8);
    ASSERT_NE(other, nullptr);
    setEntry(other, 0, 1, 2, 3);
    // The replacement is numbered 5555 but must be found under the screen's number. The 99s
    // written to the own palette must be gone, which shows that the saved copy from init was put
    // back.
    fxScreenTexReplace(other);
    EXPECT_EQ(TexGetHandle(FX_TEX_SCREEN), other);
    EXPECT_EQ(texGetPaletteEntry(own, 0)[0], 10) << "the own palette written back";
    // Spoils the replacement's palette, so that getting 1 back proves it was saved when the
    // replacement went in.
    setEntry(other, 0, 7, 7, 7);
    fxScreenTexReapply();
    EXPECT_EQ(TexGetHandle(FX_TEX_SCREEN), own) << "the scene's own again";
    EXPECT_EQ(texGetPaletteEntry(other, 0)[0], 1) << "the replacement's palette restored";
    setEntry(own, 0, 50, 50, 50);
    fxScreenTexRestore();
    EXPECT_EQ(texGetPaletteEntry(own, 0)[0], 10);
    fxScreenTexReapply();  // forgotten: nothing
    EXPECT_EQ(TexGetHandle(FX_TEX_SCREEN), own);
    TexRelease(other);
    memFree(other);
}

TEST(SceneTints, TheDirectionRecolouringIsDoneOnceAndAfterARearmOnlyForABigTurn) {
    c9Reset();
    memInit();
    Textures tex;
    void* dir = tex.add(FX_TEX_DIR_TINT);
    for (uint32_t i = 0; i < 16; i++) setEntry(dir, i, 0, 0, 0);
    fxTestSettings({{28, 200}, {29, 0}});  // range 200 from base 0: f = 200 x the direction's part
    fxCameraMoveInit();
    sysViewReset();
    sysViewSetEye(0, 0, 0);
    sysViewSetTarget(100, 0, 0);  // along x: f1 200, f2 0
    // All of the direction is along x, so the first band gets 200 and alpha 100, and the second
    // gets 0.
    fxCameraMoveUpdate();
    EXPECT_EQ(texGetPaletteEntry(dir, 0)[3], 128 * 200 / 256);
    EXPECT_EQ(texGetPaletteEntry(dir, 5)[3], 0);
    sysViewSetTarget(0, 0, 100);
    fxCameraMoveUpdate();
    EXPECT_EQ(texGetPaletteEntry(dir, 5)[3], 0) << "done: not again without a rearm";
    fxCameraMoveRearm();
    sysViewSetTarget(100, 0, 10);  // |z| 0.0995: under 0.2 of a turn
    fxCameraMoveUpdate();
    EXPECT_EQ(texGetPaletteEntry(dir, 5)[3], 0) << "a small turn keeps the colours";
    // The small turn does not use up the rearm, so the next big turn recolours without another
    // call to fxCameraMoveRearm.
    EXPECT_EQ(fxCameraMove.done, 0u);
    sysViewSetTarget(0, 0, 100);
    fxCameraMoveUpdate();
    EXPECT_EQ(texGetPaletteEntry(dir, 0)[3], 0) << "along z now: f1 0";
    // The second band was at 0 and returns to 100. That works only because the tint starts from
    // the saved alpha and not from the present one.
    EXPECT_EQ(texGetPaletteEntry(dir, 5)[3], 128 * 200 / 256);
    EXPECT_EQ(fxCameraMove.done, 1u);
}

}  // namespace
