// Composite flag tables (reset, layer access, colour addresses) and the
// building of flags into their shared textures, from the pack or file by file.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "flaggen.h"
#include "objpack.h"
#include "render/texdata.h"
#include "render/texobj.h"
#include "runtime/file.h"
#include "runtime/flagtex.h"
#include "runtime/memory.h"
#include "runtime/texture.h"
#include "support/archive.h"

namespace {

TEST(FlagTex, InitResetsLayersAndMakesColoursOpaque) {
    std::memset(flagLayers, 7, sizeof flagLayers);
    for (auto& f : flagColours)
        for (auto& g : f)
            for (uint16_t& c : g) c = 0x1234;
    flagTexInit();
    for (int f = 0; f < FLAG_COUNT; f++) {
        EXPECT_EQ(flagGetLayer(f, 0), 1) << "flag " << f;
        for (int l = 1; l < FLAG_LAYERS; l++) EXPECT_EQ(flagGetLayer(f, l), 0) << "flag " << f << " layer " << l;
        // Only the top bit is set: 0x1234 becomes 0x9234, and the lower 15 bits keep the colour
        // that was there before.
        for (int g = 0; g < FLAG_COLOUR_GROUPS; g++)
            for (int i = 0; i < FLAG_COLOURS; i++)
                EXPECT_EQ(*flagGetColourPtr(f, g, i), 0x9234) << f << "," << g << "," << i;  // the colour kept
    }
}

TEST(FlagTex, LayersAndColoursByIndex) {
    flagTexInit();
    flagSetLayer(4, 3, 9);
    flagSetLayer(8, 7, 2);
    EXPECT_EQ(flagGetLayer(4, 3), 9);
    EXPECT_EQ(flagGetLayer(8, 7), 2);
    // The same layer of the neighbouring flag is still 0, so the write to flag 4 went to one entry
    // only.
    EXPECT_EQ(flagGetLayer(3, 3), 0);
    // Each (flag, group, index) has its own colour, in table order.
    EXPECT_EQ(flagGetColourPtr(1, 0, 0) - flagGetColourPtr(0, 0, 0), FLAG_COLOUR_GROUPS * FLAG_COLOURS);
    // The index runs fastest, then the group, then the flag, so code that walks the table by
    // pointer can rely on one group being FLAG_COLOURS entries.
    EXPECT_EQ(flagGetColourPtr(0, 1, 0) - flagGetColourPtr(0, 0, 0), FLAG_COLOURS);
    *flagGetColourPtr(2, 3, 8) = 0x801f;
    EXPECT_EQ(flagColours[2][3][8], 0x801f);
}

TEST(FlagTex, IndexesOutsideTheTablesTouchNothing) {
    flagTexInit();
    uint8_t before[FLAG_COUNT][FLAG_LAYERS];
    std::memcpy(before, flagLayers, sizeof before);
    // Valid flags are 0 to 8 and valid layers 0 to 7; the pairs take the first value outside each
    // end.
    const int bad[][2] = {{-1, 0}, {9, 0}, {0, -1}, {0, 8}, {100, 100}};
    for (const auto& b : bad) {
        flagSetLayer(b[0], b[1], 5);
        // A read outside the table answers 0, the same as a layer that is not set, so a caller
        // cannot tell the two apart by the result.
        EXPECT_EQ(flagGetLayer(b[0], b[1]), 0) << b[0] << "," << b[1];
    }
    // The whole table is compared because a stray write could land in a valid entry: flag 0, layer
    // 8 would be flag 1, layer 0.
    EXPECT_EQ(std::memcmp(before, flagLayers, sizeof before), 0);
    EXPECT_EQ(flagGetColourPtr(9, 0, 0), nullptr);
    EXPECT_EQ(flagGetColourPtr(0, 4, 0), nullptr);
    EXPECT_EQ(flagGetColourPtr(0, 0, 9), nullptr);
    EXPECT_EQ(flagGetColourPtr(0, -1, 0), nullptr);
}

TEST(FlagTex, LayerFilesFollowTheirBases) {
    EXPECT_EQ(flagLayerFile(0, 1), 0x1114eu);
    EXPECT_EQ(flagLayerFile(1, 3), 0x1115eu);
    EXPECT_EQ(flagLayerFile(7, 4), 0x111c4u);
    EXPECT_EQ(flagLayerFile(7, 4) - FLAG_FIRST_LAYER_FILE, FLAG_PACK_ENTRIES - 1) << "the last pack entry";
    // Values count from 1. Value 0 means the layer is unused, and it gives file id 0, as does a
    // layer outside the table.
    EXPECT_EQ(flagLayerFile(2, 0), 0u);
    EXPECT_EQ(flagLayerFile(8, 1), 0u);
}

// An image of one index everywhere (4-bit or 8-bit).
PackBytes image(int kind, int w, int h, uint8_t value) {
    PackBytes b(texCalcSize(kind, w, h));
    texCreate(b.data(), 0, kind, w, h);
    // A 4-bit image holds two texels in each byte, so the index goes into both halves: 3 becomes
    // 0x33.
    const uint8_t fill = kind == TEXK_4BIT ? uint8_t(value | value << 4) : value;
    std::memset(texGetPixelData(b.data()), fill, texLevelBytes(b.data()));
    return b;
}

// A layer file: a large image and, when asked, its own small image.
PackBytes layerFile(int kind, uint8_t value, uint8_t smallValue = 0) {
    // A smallValue of 0 leaves the second image out, and the build then has to make the small
    // picture from the large one. The sizes, 16 by 8 and 4 by 2, have the same ratio as the shared
    // textures.
    std::vector<PackBytes> images{image(kind, 16, 8, value)};
    if (smallValue) images.push_back(image(kind, 4, 2, smallValue));
    return packReloc(images);
}

// Reads one byte per texel, row after row, so it suits the 8-bit shared textures but not a 4-bit
// image. Coordinates are not checked.
uint8_t texel(uint32_t number, int x, int y) {
    const void* t = TexGetHandle(number);
    return texGetPixelData(t)[y * TexGetWidth(t) + x];
}

class FlagBuild : public ::testing::Test {
protected:
    // Indexes run up to 0x11c4, the last layer file. Files that no test puts in stay empty but
    // keep their place, so the others keep their numbers.
    std::vector<PackBytes> vol = std::vector<PackBytes>(0x11c5);

    void put(FileId id, const PackBytes& raw) { vol[id & 0xffff] = packBlock(raw, 1); }
    void putLayer(int layer, int value, const PackBytes& raw) { put(flagLayerFile(layer, value), raw); }
    // The pack of every layer file put so far.
    PackBytes pack() const {
        // Entry n is layer file FLAG_FIRST_LAYER_FILE + n, empty ones included. The entries are
        // the packed blocks as stored in vol, and put packs the result once more as a whole.
        std::vector<PackBytes> entries;
        for (FileId id = FLAG_FIRST_LAYER_FILE; id < FLAG_FIRST_LAYER_FILE + FLAG_PACK_ENTRIES; id++)
            entries.push_back(vol[id & 0xffff]);
        return packReloc(entries);
    }
    // Has to come after the last put: vol is written to disk here, and later changes to it would
    // not reach the mounted archive. Registry and flag state are cleared before the new textures
    // are added.
    void boot() {
        c9ResetWithData();
        texRegistryTerm();
        flagTexReset();
        c9WriteData("0_text.afs", packAfs(vol));
        fileQueueInit(5);
        ASSERT_EQ(fileMountLangArchive(0, 0, 1), 1);
        ASSERT_EQ(fileMountWait(), 1);
        // Three pairs of shared textures hold the nine flags, three side by side in each, with the
        // small ones a quarter the size in both directions.
        for (uint32_t n = 0; n < 3; n++) {
            TexAdd(texCreate(nullptr, FLAG_TEX_LARGE + n, TEXK_8BIT, 512, 256));
            TexAdd(texCreate(nullptr, FLAG_TEX_SMALL + n, TEXK_8BIT, 128, 64));
        }
        flagTexInit();
        for (int f = 0; f < FLAG_COUNT; f++) flagLayers[f][0] = 0;  // each case names its layers
    }
    // The flag module's state is global, so it is cleared for whichever test comes next.
    void TearDown() override { flagTexReset(); }
};

TEST_F(FlagBuild, EachFlagLandsAtItsPlaceInBothTextures) {
    putLayer(0, 1, layerFile(TEXK_8BIT, 5, 6));  // with its own small image
    putLayer(0, 2, layerFile(TEXK_8BIT, 7));     // small made from the large
    boot();
    struct Case { int flag, base; uint8_t large, small; };
    const Case cases[] = {{0, 1, 5, 6}, {1, 2, 7, 7}, {5, 1, 5, 6}, {7, 2, 7, 7}, {8, 1, 5, 6}};
    for (const Case& c : cases) flagLayers[c.flag][0] = uint8_t(c.base);
    // Files arrive through the queue, so several flags wait for the same layer file at once and
    // each has to end up in its own place.
    for (const Case& c : cases) flagBuild(c.flag);
    c9RunQueue();
    for (const Case& c : cases) {
        const uint32_t large = FLAG_TEX_LARGE + c.flag / 3, small = FLAG_TEX_SMALL + c.flag / 3;
        // Flag 5, for example, is in texture 1 (5 / 3) at column 2, so x is 340, and 85 in the
        // small one. Flag 7 is in texture 2 at 170, which halves twice to 42 with the fraction
        // dropped.
        const int x = (c.flag % 3) * 170;
        EXPECT_EQ(texel(large, x, 0), c.large) << "flag " << c.flag;
        EXPECT_EQ(texel(large, x + 15, 7), c.large) << "flag " << c.flag;
        EXPECT_EQ(texel(large, x + 16, 0), 0) << "flag " << c.flag << ": 16 wide";
        EXPECT_EQ(texel(large, x, 8), 0) << "flag " << c.flag << ": 8 high";
        if (x > 0) {
            // The texel just left of the flag catches an image placed one column too early, over
            // its neighbour.
            EXPECT_EQ(texel(large, x - 1, 0), 0) << "flag " << c.flag;
        }
        EXPECT_EQ(texel(small, x / 4, 0), c.small) << "flag " << c.flag;
        EXPECT_EQ(texel(small, x / 4 + 3, 1), c.small) << "flag " << c.flag;
        EXPECT_EQ(texel(small, x / 4 + 4, 0), 0) << "flag " << c.flag << ": a quarter of 16";
        EXPECT_EQ(texel(small, x / 4, 2), 0) << "flag " << c.flag;
    }
    EXPECT_EQ(texel(FLAG_TEX_LARGE + 1, 170, 0), 0) << "flag 4 was not built";
}

TEST_F(FlagBuild, UpperLayersTakeTheirPaletteBandOverTheBase) {
    putLayer(0, 1, layerFile(TEXK_8BIT, 9));
    // Layer 2: a 4-bit image, index 3 on its left half, 0 (see-through) on its right.
    PackBytes img = image(TEXK_4BIT, 16, 8, 3);
    uint8_t* px = texGetPixelData(img.data());
    // A row of 16 texels is 8 bytes here, so bytes 4 to 7 are texels 8 to 15, the right half.
    for (int y = 0; y < 8; y++) std::memset(px + y * 8 + 4, 0, 4);
    putLayer(2, 4, packReloc({img}));
    putLayer(7, 1, layerFile(TEXK_4BIT, 1));
    boot();
    flagLayers[3][0] = 1;
    flagLayers[3][2] = 4;
    flagLayers[3][7] = 1;
    flagBuild(3);
    c9RunQueue();
    const uint32_t large = FLAG_TEX_LARGE + 1;
    // Layer 7 (offset 224) is drawn last and covers everything it has.
    EXPECT_EQ(texel(large, 0, 0), 225);
    // Layer 7 is switched off and the flag built again. The old 225 disappears because the base is
    // drawn first and covers it; the texture is not cleared in between.
    flagLayers[3][7] = 0;
    flagBuild(3);
    c9RunQueue();
    EXPECT_EQ(texel(large, 0, 0), 3 + 64) << "layer 2 index 3 in its band";
    EXPECT_EQ(texel(large, 7, 0), 3 + 64);
    EXPECT_EQ(texel(large, 8, 0), 9) << "index 0 shows the base";
    EXPECT_EQ(texel(FLAG_TEX_SMALL + 1, 0, 0), 3 + 64) << "the scaled copy keeps the band";
    // Column 3 of the small picture comes from the right half of the large one, where index 0 lets
    // the base through. See-through texels therefore stay see-through when scaled.
    EXPECT_EQ(texel(FLAG_TEX_SMALL + 1, 3, 0), 9);
}

TEST_F(FlagBuild, BaseAboveTheLimitShowsAlone) {
    for (int v = 1; v <= 3; v++) putLayer(0, v, layerFile(TEXK_8BIT, uint8_t(10 * v)));
    putLayer(1, 1, layerFile(TEXK_4BIT, 2));
    boot();
    struct Case { int base; uint8_t seen; };
    // With bases 1 and 2, layer 1 shows its index 2 in its own band, 2 + 32 = 34. Base 3 shows its
    // own index 30, although layer 1 is still set.
    const Case cases[] = {{1, 2 + 32}, {2, 2 + 32}, {3, 30}};
    for (const Case& c : cases) {
        flagLayers[0][0] = uint8_t(c.base);
        flagLayers[0][1] = 1;
        flagBuild(0);
        c9RunQueue();
        EXPECT_EQ(texel(FLAG_TEX_LARGE, 0, 0), c.seen) << "base " << c.base;
    }
}

TEST_F(FlagBuild, RequestedLayersAreDrawnWhenEachArrives) {
    putLayer(0, 1, layerFile(TEXK_8BIT, 4));
    putLayer(3, 2, layerFile(TEXK_4BIT, 5));
    boot();
    // 77 is neither image's index, so an untouched texel can be told from a drawn one.
    std::memset(texGetPixelData(TexGetHandle(FLAG_TEX_LARGE + 2)), 77, 512 * 256);  // an older flag
    flagLayers[8][0] = 1;
    flagLayers[8][3] = 2;
    flagBuild(8);
    EXPECT_EQ(texel(FLAG_TEX_LARGE + 2, 340, 0), 77) << "nothing drawn before the files are in";
    // One file at a time: the base first, then the layer over it.
    int frames = 0;
    // Steps by hand, because c9RunQueue would run both files through and hide the moment between
    // them. The loop stops at the first change of the texel, and the cap of 200 ends it if nothing
    // is drawn.
    while (texel(FLAG_TEX_LARGE + 2, 340, 0) == 77 && frames++ < 200) {
        sndKitServer();
        fileQueueStep();
    }
    EXPECT_EQ(texel(FLAG_TEX_LARGE + 2, 340, 0), 4) << "the base over the older flag";
    c9RunQueue();
    EXPECT_EQ(texel(FLAG_TEX_LARGE + 2, 340, 0), 5 + 96) << "layer 3 over the base";
    // Column 356 is 340 + 16, the first one right of the image. Building a flag does not clear the
    // rest of its place.
    EXPECT_EQ(texel(FLAG_TEX_LARGE + 2, 356, 0), 77) << "outside the images the older flag stays";
}

TEST_F(FlagBuild, BuildAllWithoutThePackLeavesNoPackBehind) {
    putLayer(0, 1, layerFile(TEXK_8BIT, 8));
    putLayer(5, 3, layerFile(TEXK_4BIT, 1, 2));
    // The pack is made from the layer files put above, so this line has to follow them and come
    // before boot.
    put(FLAG_PACK_FILE, pack());
    boot();
    for (int f = 0; f < FLAG_COUNT; f++) flagLayers[f][0] = 1;
    flagLayers[4][5] = 3;
    // Counted before the build, so both the pack and the buffers it was read through have to be
    // gone for the numbers to match.
    const uint32_t live = memGetHeapLiveCount(memGetCurrentHeap());
    flagBuildAll();
    // Still null straight after the call, because the pack is only requested here and arrives as
    // the queue runs.
    EXPECT_EQ(flagPackData(), nullptr);
    c9RunQueue();
    EXPECT_EQ(flagPackData(), nullptr) << "freed once the flags are built";
    EXPECT_EQ(memGetHeapLiveCount(memGetCurrentHeap()), live) << "no block left behind";
    for (int f = 0; f < FLAG_COUNT; f++) {
        // Flag 4 has layer 5 on top, index 1 in the band that starts at 160; the other flags show
        // the base's 8.
        const uint8_t want = f == 4 ? 1 + 160 : 8;
        EXPECT_EQ(texel(FLAG_TEX_LARGE + f / 3, (f % 3) * 170, 0), want) << "flag " << f;
    }
    EXPECT_EQ(texel(FLAG_TEX_SMALL + 1, 170 / 4, 0), 2 + 160) << "flag 4's layer 5 small image";
}

TEST_F(FlagBuild, BuildAllWithoutAPackFileFallsBackToLayerFiles) {
    putLayer(0, 1, layerFile(TEXK_8BIT, 8));
    boot();
    for (int f = 0; f < FLAG_COUNT; f++) flagLayers[f][0] = 1;
    // The pack's place in the archive is empty, so its load fails and the layer files are
    // requested one by one.
    flagBuildAll();
    c9RunQueue();
    EXPECT_EQ(flagPackData(), nullptr);
    for (int f = 0; f < FLAG_COUNT; f++) EXPECT_EQ(texel(FLAG_TEX_LARGE + f / 3, (f % 3) * 170, 0), 8) << "flag " << f;
}

TEST_F(FlagBuild, AHeldPackDrawsAtOnceUntilFreed) {
    putLayer(0, 1, layerFile(TEXK_8BIT, 6));
    putLayer(4, 9, layerFile(TEXK_4BIT, 2));
    put(FLAG_PACK_FILE, pack());
    boot();
    // Loaded by its own call, the pack is held until flagPackFree. One that flagBuildAll loads for
    // itself is freed when the build is done.
    flagPackLoad();
    c9RunQueue();
    ASSERT_NE(flagPackData(), nullptr);
    flagLayers[2][0] = 1;
    flagLayers[2][4] = 9;
    flagBuild(2);
    EXPECT_TRUE(fileQueuesIdle()) << "nothing requested";
    // Drawn without a single queue step, since both layers come straight out of the held pack:
    // index 2 in layer 4's band, 2 + 128.
    EXPECT_EQ(texel(FLAG_TEX_LARGE, 340, 0), 2 + 128);
    flagBuildAll();
    EXPECT_NE(flagPackData(), nullptr) << "build-all keeps a held pack";
    flagPackFree();
    EXPECT_EQ(flagPackData(), nullptr);
    // The pack gone, the layer comes by request again.
    std::memset(texGetPixelData(TexGetHandle(FLAG_TEX_LARGE)), 0, 512 * 256);
    flagBuild(2);
    // Still 0 because the layers now have to be read; they appear once the queue has run.
    EXPECT_EQ(texel(FLAG_TEX_LARGE, 340, 0), 0);
    c9RunQueue();
    EXPECT_EQ(texel(FLAG_TEX_LARGE, 340, 0), 2 + 128);
}

TEST_F(FlagBuild, DamagedLayerFilesDrawNothing) {
    boot();
    PackBytes good = layerFile(TEXK_8BIT, 3);
    struct Case { const char* what; PackBytes bytes; };
    std::vector<Case> cases = {
        {"cut short", PackBytes(good.begin(), good.end() - 40)},
        {"no images", packReloc({})},
        {"reference past the end", good},
        {"too small for a header", PackBytes(6, 0)},
    };
    // Points 16 bytes past the end and overwrites an image reference at byte 8, while the file
    // keeps its full length. The reference itself has to be checked, not just the size.
    const uint32_t past = uint32_t(good.size()) + 16;
    std::memcpy(cases[2].bytes.data() + 8, &past, 4);
    for (Case& c : cases) {
        flagDrawLayer(0, 0, c.bytes.data(), uint32_t(c.bytes.size()));
        EXPECT_EQ(texel(FLAG_TEX_LARGE, 0, 0), 0) << c.what;
    }
    // A good file with flag 9 or layer 8, each one past its table, must be ignored too.
    flagDrawLayer(9, 0, good.data(), uint32_t(good.size()));
    flagDrawLayer(0, 8, good.data(), uint32_t(good.size()));
    // The same bytes drawn with valid numbers show that the earlier blanks came from the checks
    // and not from a missing texture.
    flagDrawLayer(0, 0, good.data(), uint32_t(good.size()));
    EXPECT_EQ(texel(FLAG_TEX_LARGE, 0, 0), 3) << "the sound file is drawn";
}

// The default data folder's flag files build every flag, from the pack and
// file by file alike.
TEST_F(FlagBuild, GeneratedFlagFilesBuild) {
    // The generator hands over bytes that are already packed, so they go into vol directly and not
    // through put, which would pack them again.
    flaggenBuild([this](uint32_t id, const PackBytes& bytes) { vol[id & 0xffff] = bytes; });
    boot();
    for (int f = 0; f < FLAG_COUNT; f++) {
        // Bases 1 and 2 only, since a base of 3 would hide the second layer that this test looks
        // for.
        flagLayers[f][0] = uint8_t(1 + f % 2);
        flagLayers[f][1 + f % 7] = uint8_t(1 + f % 4);  // every layer has four images at least
    }
    flagBuildAll();
    c9RunQueue();
    std::vector<uint8_t> fromPack[3];
    for (int t = 0; t < 3; t++) {
        const uint8_t* px = texGetPixelData(TexGetHandle(FLAG_TEX_LARGE + t));
        fromPack[t].assign(px, px + 512 * 256);
    }
    for (int f = 0; f < FLAG_COUNT; f++) {
        const int x = (f % 3) * 170, v = 1 + f % 2;
        int base = 0, upper = 0, other = 0;
        for (int y = 0; y < 112; y++)
            for (int k = 0; k < 168; k++) {
                // A base v has index 2v - 1 on its left half and 2v on its right, so 1 and 2 or 3
                // and 4. The second layer is number 1 + f % 7 and starts at 32 times that: flag 8
                // uses layer 2, from 64. A texel that fits neither counts as other.
                const int t = texel(FLAG_TEX_LARGE + f / 3, x + k, y);
                if (t == (k < 84 ? 2 * v - 1 : 2 * v)) base++;
                else if (t >= 32 + 32 * (f % 7)) upper++;  // the second layer's band
                else other++;
            }
        EXPECT_GT(base, 0) << "flag " << f;
        EXPECT_GT(upper, 0) << "flag " << f << ": its second layer shows";
        EXPECT_EQ(other, 0) << "flag " << f;
        EXPECT_NE(texel(FLAG_TEX_SMALL + f / 3, x / 4, 0), 0) << "flag " << f;
    }
    // Cleared so that what the pack drew cannot pass for the result of the second build, which
    // reads the layer files.
    for (int t = 0; t < 3; t++) std::memset(texGetPixelData(TexGetHandle(FLAG_TEX_LARGE + t)), 0, 512 * 256);
    for (int f = 0; f < FLAG_COUNT; f++) flagBuild(f);
    c9RunQueue();
    for (int t = 0; t < 3; t++)
        EXPECT_EQ(std::memcmp(texGetPixelData(TexGetHandle(FLAG_TEX_LARGE + t)), fromPack[t].data(), 512 * 256), 0)
            << "texture " << t << ": layer files draw as the pack does";
}

}  // namespace
