// Match kits: the two descriptors of each side (kit numbers, texture numbers,
// the full, simple and plain copies) and the kit textures composed from the
// side team's layers, built once per team and freed again.
#include <gtest/gtest.h>

#include <cstring>

#include "database/tables.h"
#include "database/team.h"
#include "match/core/kitpreview.h"
#include "match/core/kits.h"
#include "match/teamai/teamai.h"
#include "render/texdata.h"
#include "render/texobj.h"
#include "runtime/texture.h"
#include "save/save.h"
#include "support/emblematlas.h"
#include "support/fixturefont.h"
#include "support/match.h"
#include "ui/emblem.h"
#include "ui/sprite.h"
#include "ui/texttex.h"
#include "ui/ui.h"

namespace {

uint8_t* kit(uint32_t team, int n) { return reinterpret_cast<uint8_t*>(dbGetTeamKit(team, uint32_t(n))); }
uint16_t word(uint32_t team, int n, int w) {
    uint16_t v;
    std::memcpy(&v, kit(team, n) + 2 * w, 2);
    return v;
}

// Every byte of kit record n of a team tells the record and the byte apart;
// the valid byte is the caller's.
void fillKits(uint32_t team, uint8_t valid) {
    for (int n = 0; n < 4; n++) {
        uint8_t* k = kit(team, n);
        ASSERT_NE(k, nullptr) << team;
        for (int i = 0; i < 62; i++) k[i] = uint8_t(n * 64 + i);
        k[57] = valid;
    }
}

class Kits : public ::testing::Test {
protected:
    void SetUp() override {
        c9MatchStart(70, 12);
        texRegistryTerm();  // no texture of an earlier test stays registered
        // The harness leaves the database files queued and never steps the
        // queue: with no reader the generated packs are all it gets.
        fileQueueInit(0);
        ASSERT_GT(startDatabase(&generatedDatabase()), 0);
        ASSERT_NE(dbGetTeamKit(70, 0), nullptr) << "the database is up";
        ASSERT_TRUE(fixture::storeEmblemAtlases()) << "the emblem pictures the kits hold";
        mtGameModeWord = 0;
    }
    void TearDown() override { MatchTemperature = 20.0f; }
    void setSide(int side, uint32_t team, uint8_t kitByte) {
        mtMatchSetup.teamId[side] = uint16_t(team);
        mtSideKitByte[side] = kitByte;
    }
};

TEST_F(Kits, KitNumbersAndTextureNumbersPerSide) {
    // Byte 60 of the first kit record chosen (by bit 3) and of the second
    // (by bit 0) pick from (3, 1, 2, 0); byte 59 of the second is added.
    struct Case {
        uint32_t team;
        uint8_t kitByte;
        uint8_t style[4];  // byte 60 of kit records 0..3
        uint8_t number[4];  // byte 59
        uint8_t want;
        uint16_t texture0;
    };
    const Case cases[] = {
        {70, 0x00, {0, 0, 0, 0}, {0, 10, 0, 20}, 3 + 10, 1400},
        {70, 0x00, {1, 0, 0, 0}, {0, 10, 0, 20}, 2 + 10, 1400},
        {70, 0x00, {0, 1, 0, 0}, {0, 10, 0, 20}, 1 + 10, 1400},
        {70, 0x00, {1, 1, 0, 0}, {0, 10, 0, 20}, 0 + 10, 1400},
        {70, 0x09, {1, 1, 0, 1}, {0, 10, 0, 20}, 1 + 20, 1400},  // bits 3 and 0: records 2 and 3
        {5, 0x01, {0, 0, 0, 0}, {0, 10, 0, 20}, 3 + 20, 100},
        // Style bytes other than 0 and 1 count as 1 and stay inside the table.
        {70, 0x00, {2, 255, 0, 0}, {0, 10, 0, 20}, 0 + 10, 1400},
        {70, 0x00, {0, 7, 0, 0}, {0, 10, 0, 20}, 1 + 10, 1400},
    };
    for (const Case& c : cases) {
        for (int side = 0; side < 2; side++) {
            fillKits(c.team, 0);
            for (int n = 0; n < 4; n++) {
                kit(c.team, n)[60] = c.style[n];
                kit(c.team, n)[59] = c.number[n];
            }
            setSide(side, c.team, c.kitByte);
            mtBuildSideKits(side);
            for (int d = 0; d < 2; d++) {
                const SideKitDesc& k = mtSideKits[d + 2 * side];
                EXPECT_EQ(k.kitNumber, c.want) << "team " << c.team << " byte " << int(c.kitByte) << " side " << side;
                EXPECT_EQ(k.textureNumber, c.texture0 + 10 * d) << "team " << c.team << " d " << d;
                EXPECT_EQ(k.side, side);
                EXPECT_EQ(k.descriptorFlag, d == 0 ? 1 : 0);
            }
        }
    }
}

TEST_F(Kits, FullCopyTakesEachGroupFromItsChosenRecord) {
    fillKits(100, 0);
    // Descriptor 0: bits 3, 4, 5 = 1, 0, 1 give A = record 2, B = 0, C = 2.
    // Descriptor 1: bits 0, 1, 2 = 0, 1, 0 give A = record 1, B = 3, C = 1.
    setSide(1, 100, 0x28 | 0x02);
    MatchTemperature = 15.0f;  // cold: the long-sleeved records
    mtBuildSideKits(1);
    struct Want { int d, a, b, c; };
    for (const Want w : {Want{0, 2, 0, 2}, Want{1, 1, 3, 1}}) {
        const SideKitDesc& k = mtSideKits[2 + w.d];
        const uint8_t *A = kit(100, w.a), *B = kit(100, w.b), *C = kit(100, w.c);
        EXPECT_EQ(k.copyKind, KIT_COPY_FULL);
        const uint8_t parts[4] = {B[54], A[53], A[51], A[52]};
        EXPECT_EQ(std::memcmp(k.partBytes, parts, 4), 0) << "d " << w.d;
        EXPECT_EQ(k.part50, A[50]);
        EXPECT_EQ(k.part42, A[42]);
        EXPECT_EQ(k.part60, A[60]);
        EXPECT_EQ(k.byte55, A[55]);
        EXPECT_EQ(k.byte56, B[56]);
        const uint32_t values[8] = {A[42], A[46], A[45], A[44], A[43], B[47], C[48], A[49]};
        for (int i = 0; i < 8; i++) EXPECT_EQ(k.partValues[i], values[i]) << "d " << w.d << " value " << i;
        // (record, word) of each colour.
        const int src[21][2] = {{w.a, 0},  {w.a, 4},  {w.a, 3},  {w.a, 2},  {w.a, 1},  {w.b, 5},  {w.b, 6},
                                {w.b, 7},  {w.b, 8},  {w.c, 9},  {w.c, 10}, {w.c, 11}, {w.a, 12}, {w.a, 13},
                                {w.a, 14}, {w.a, 15}, {w.a, 16}, {w.a, 17}, {w.a, 18}, {w.b, 19}, {w.b, 20}};
        for (int i = 0; i < 21; i++) EXPECT_EQ(k.colours[i], word(100, src[i][0], src[i][1])) << "d " << w.d << " colour " << i;
        EXPECT_EQ(k.kind, 1) << "a club";
        EXPECT_EQ(k.coldWeather, 1);
    }
    EXPECT_EQ(mtSideKits[2].choiceBits[0], 1);
    EXPECT_EQ(mtSideKits[2].choiceBits[1], 0);
    EXPECT_EQ(mtSideKits[2].choiceBits[2], 1);
    EXPECT_EQ(mtSideKits[3].choiceBits[1], 1);
}

TEST_F(Kits, SimpleCopyPointsThePartsAtTheTextureNumber) {
    fillKits(10, 1);  // a valid kit: the simple copy
    setSide(0, 10, 0x38 | 0x05);  // d0: A = 2, B = 2, C = 2; d1: A = 3, B = 1, C = 3
    mtBuildSideKits(0);
    const SideKitDesc& k0 = mtSideKits[0];
    const SideKitDesc& k1 = mtSideKits[1];
    EXPECT_EQ(k0.copyKind, KIT_COPY_SIMPLE);
    EXPECT_EQ(k0.kitNumber, kit(10, 3)[59]) << "byte 59 of record 1 + 2 x bit 0";
    EXPECT_EQ(k0.textureNumber, 200);
    EXPECT_EQ(k0.kind, 0) << "a national team";
    const uint32_t v0[8] = {200 + 5, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, 0};
    const uint32_t v1[8] = {210 + 5, ~0u, ~0u, ~0u, ~0u, 210 + 5 * 0 + 1, 210 + 5 + 2, 0};
    for (int i = 0; i < 8; i++) {
        EXPECT_EQ(k0.partValues[i], v0[i]) << "d0 value " << i;
        EXPECT_EQ(k1.partValues[i], v1[i]) << "d1 value " << i;
    }
    const uint8_t parts0[4] = {kit(10, 2)[54], 0, 0, kit(10, 2)[52]};
    EXPECT_EQ(std::memcmp(k0.partBytes, parts0, 4), 0);
    EXPECT_EQ(k1.part50, kit(10, 3)[50]);
    EXPECT_EQ(k1.colours[5], word(10, 1, 5)) << "word 5 of record B";
    for (int i = 0; i < 21; i++)
        if (i != 5) {
            EXPECT_EQ(k1.colours[i], 0) << "colour " << i << " stays cleared";
        }
}

TEST_F(Kits, PlainKitsInModeFiveExceptForTheKitOnlyTeams) {
    struct Case { uint32_t team; uint8_t kitByte; bool plain; uint16_t colour0; };
    const Case cases[] = {
        {80, 0x00, true, 0x8000 | 31 | 31 << 5 | 31 << 10},  // first stored colour, as 5-bit channels
        {80, 0x3f, true, 0x8000 | 5 | 5 << 5 | 6 << 10},
        {219, 0x00, false, 0},
        {220, 0x00, false, 0},
    };
    mtGameModeWord = 5;
    for (const Case& c : cases) {
        fillKits(c.team, 0);
        setSide(0, c.team, c.kitByte);
        mtBuildSideKits(0);
        for (int d = 0; d < 2; d++) {
            const SideKitDesc& k = mtSideKits[d];
            EXPECT_EQ(k.copyKind, c.plain ? KIT_COPY_PLAIN : KIT_COPY_FULL) << c.team;
            if (!c.plain) continue;
            EXPECT_EQ(k.kitNumber, 100);
            EXPECT_EQ(k.descriptorFlag, 1) << "both descriptors";
            EXPECT_EQ(k.textureNumber, 0);
            EXPECT_EQ(k.colours[17], 32768);
            EXPECT_EQ(k.colours[18], 65535);
            const uint8_t parts[4] = {0, 8, 1, 0};
            EXPECT_EQ(std::memcmp(k.partBytes, parts, 4), 0);
            EXPECT_EQ(k.part50, 0);
            EXPECT_EQ(k.part60, 0);
        }
        if (c.plain) {
            EXPECT_EQ(mtSideKits[0].colours[0], c.colour0) << c.team;
        }
    }
}

// A team without kit records (the special and career teams) wears the plain
// kit in any mode: white in its first choice, dark in its second; a team
// with records keeps its own.
TEST_F(Kits, ATeamWithoutKitRecordsWearsThePlainKit) {
    struct Case {
        uint32_t team;
        uint8_t kitByte;
        uint8_t copyKind;
        uint16_t colour0;
    };
    const Case cases[] = {
        {202, 0x00, KIT_COPY_PLAIN, 0x8000 | 31 | 31 << 5 | 31 << 10},
        {230, 0x3f, KIT_COPY_PLAIN, 0x8000 | 5 | 5 << 5 | 6 << 10},
        {221, 0x00, KIT_COPY_PLAIN, 0x8000 | 31 | 31 << 5 | 31 << 10},
        {70, 0x00, KIT_COPY_SIMPLE, 0},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(dbGetTeamKit(c.team, 0) == nullptr, c.copyKind == KIT_COPY_PLAIN) << c.team;
        setSide(1, c.team, c.kitByte);
        mtBuildSideKits(1);
        for (int d = 0; d < 2; d++) {
            const SideKitDesc& k = mtSideKits[d + 2];
            EXPECT_EQ(k.copyKind, c.copyKind) << c.team << " descriptor " << d;
            if (c.copyKind != KIT_COPY_PLAIN) continue;
            EXPECT_EQ(k.kitNumber, 100) << c.team;
            EXPECT_EQ(k.colours[0], c.colour0) << c.team;
            EXPECT_EQ(k.side, 1) << c.team;
        }
    }
}

// The edit mode's plain-kit setting: only game mode 10 with the setting at 1
// dresses plain kits outside mode five.
TEST_F(Kits, EditModePlainKitSettingAsksForPlainKits) {
    struct Case { uint32_t mode; uint8_t setting; int wanted; };
    const Case cases[] = {{10, 1, 1}, {10, 0, 0}, {10, 2, 0}, {9, 1, 0}, {0, 1, 0}};
    for (const Case& c : cases) {
        mtGameModeWord = c.mode;
        svPlainKitSetting = c.setting;
        EXPECT_EQ(svPlainKitsWanted(), c.wanted) << c.mode << " " << int(c.setting);
        fillKits(80, 0);
        setSide(0, 80, 0x00);
        mtBuildSideKits(0);
        EXPECT_EQ(mtSideKits[0].copyKind, c.wanted ? KIT_COPY_PLAIN : KIT_COPY_FULL) << c.mode << " " << int(c.setting);
    }
    svPlainKitSetting = 0;
    mtGameModeWord = 0;
}

// ---- Textures -------------------------------------------------------------

uint8_t texel(uint32_t number, int x, int y) {
    const void* t = TexGetHandle(number);
    return texGetPixelData(t)[y * TexGetWidth(t) + x];
}
const uint8_t* entry(uint32_t number, uint32_t i) { return texGetPaletteEntry(TexGetHandle(number), i); }

// Gives colour record n of a team logo image `logo`, at (x, y), with a tint
// per kit choice; the logo's texel (i, j) is (i + j) % 15 + 1 and its palette
// entry k is (16 k, 8 k, 200, 128).
void setLogo(uint32_t team, int n, uint8_t logo, uint16_t x, uint16_t y, const uint8_t tint0[4], const uint8_t tint1[4]) {
    uint8_t* c = dbGetTeamKitColours(team, uint32_t(n));
    ASSERT_NE(c, nullptr) << team;
    c[3] = logo;
    std::memcpy(c + 4, &x, 2);
    std::memcpy(c + 6, &y, 2);
    std::memcpy(c + 8, tint0, 4);
    std::memcpy(c + 12, tint1, 4);
    uint8_t* img = dbGetLogoImage(logo);
    ASSERT_NE(img, nullptr);
    for (int k = 0; k < 16; k++) {
        const uint8_t e[4] = {uint8_t(16 * k), uint8_t(8 * k), 200, 128};
        std::memcpy(img + 32 + 4 * k, e, 4);
    }
    for (int j = 0; j < 32; j++)
        for (int i = 0; i < 32; i += 2)
            img[96 + j * 16 + i / 2] = uint8_t(((i + j) % 15 + 1) | ((i + 1 + j) % 15 + 1) << 4);
}

TEST_F(Kits, AHeadlessMatchComposesBothTeamsKitsOnce) {
    const uint8_t white[4] = {255, 255, 255, 255}, half[4] = {128, 255, 0, 255};
    for (uint32_t team : {70u, 12u})
        for (int n = 0; n < 4; n++) dbGetTeamKitColours(team, uint32_t(n))[3] = 88;
    setLogo(70, 0, 3, 40, 20, white, half);   // layer 2: palette 112..127
    setLogo(12, 2, 9, 10, 90, half, white);   // layer 4: palette 80..95
    ASSERT_EQ(mtBuildMatchKitTextures(), 1);
    MatchRun run;
    for (int f = 0; f < 30; f++) c9MatchFrame(run);  // the match runs on its built kits
    struct Side { int side; uint32_t layerStart; int x, y; const uint8_t* tint0; const uint8_t* tint1; };
    for (const Side s : {Side{0, 112, 40, 20, white, half}, Side{1, 80, 10, 90, half, white}}) {
        const uint32_t base = KIT_TEX_BASE + 4u * uint32_t(s.side);
        ASSERT_NE(TexGetHandle(base), nullptr);
        EXPECT_EQ(TexGetWidth(TexGetHandle(base)), 128);
        EXPECT_EQ(TexGetWidth(TexGetHandle(base + 1)), 8);
        EXPECT_EQ(TexGetWidth(TexGetHandle(base + 2)), 64);
        EXPECT_EQ(texel(base, s.x, s.y), s.layerStart + 1) << "side " << s.side << ": logo texel 1 in its range";
        EXPECT_EQ(texel(base, s.x + 5, s.y + 2), s.layerStart + 8) << "side " << s.side;
        EXPECT_EQ(texel(base, s.x + 32, s.y), 0) << "side " << s.side << ": 32 wide";
        // Palette entry k of the logo, tinted per kit choice, in the image and the carrier.
        for (uint32_t k : {1u, 15u}) {
            const uint8_t want0[4] = {uint8_t(16 * k * s.tint0[0] / 255), uint8_t(8 * k * s.tint0[1] / 255),
                                      uint8_t(200 * s.tint0[2] / 255), uint8_t(128 * s.tint0[3] / 255)};
            const uint8_t want1[4] = {uint8_t(16 * k * s.tint1[0] / 255), uint8_t(8 * k * s.tint1[1] / 255),
                                      uint8_t(200 * s.tint1[2] / 255), uint8_t(128 * s.tint1[3] / 255)};
            EXPECT_EQ(std::memcmp(entry(base, s.layerStart + k), want0, 4), 0) << "side " << s.side << " entry " << k;
            EXPECT_EQ(std::memcmp(entry(base + 1, s.layerStart + k), want0, 4), 0) << "side " << s.side;
            EXPECT_EQ(std::memcmp(entry(base + 2, s.layerStart + k), want1, 4), 0) << "side " << s.side;
            EXPECT_EQ(std::memcmp(entry(base + 3, s.layerStart + k), want1, 4), 0) << "side " << s.side;
        }
        EXPECT_EQ(texel(base + 2, s.x / 2, s.y / 2), texel(base, s.x + 1, s.y)) << "choice 1 at half size";
        EXPECT_EQ(mtKitBuiltTeam[s.side], s.side == 0 ? 70 : 12);
    }
    // A national team (12) carries its badge: the kit at one eighth, at (0, 34).
    EXPECT_EQ(texel(KIT_TEX_BASE + 4, 1, 34 + 12), 80 + 9) << "kit texel (12, 96), logo texel (2, 6), at an eighth";
    EXPECT_EQ(texel(KIT_TEX_BASE, 1, 34 + 12), 0) << "a club has no badge";
    EXPECT_EQ(mtKitTexturesReady(70, 0), 1);
    EXPECT_EQ(mtKitTexturesReady(12, 0), 0);
    EXPECT_EQ(mtBuildMatchKitTextures(), 0) << "both sides hold their team's textures";
    mtFreeTeamKitTextures(1);
    EXPECT_EQ(TexGetHandle(KIT_TEX_BASE + 4), nullptr);
    EXPECT_EQ(TexGetHandle(KIT_TEX_BASE + 7), nullptr);
    EXPECT_NE(TexGetHandle(KIT_TEX_BASE), nullptr) << "the other side keeps its textures";
    EXPECT_EQ(mtKitBuiltTeam[1], KIT_TEAM_NONE);
    EXPECT_EQ(mtBuildMatchKitTextures(), 1) << "side 1 rebuilt";
}

TEST_F(Kits, OnlyTeamsWithKitDataGetLayers) {
    const uint8_t white[4] = {255, 255, 255, 255};
    struct Case { uint32_t team; bool layers; };
    for (const Case c : {Case{243, true}, Case{230, false}, Case{150, true}}) {
        if (c.layers) setLogo(c.team, 0, 4, 0, 0, white, white);
        mtBuildTeamKitTextures(c.team, 0, 0, 0);
        ASSERT_NE(TexGetHandle(KIT_TEX_BASE), nullptr) << c.team << ": textures even without data";
        EXPECT_EQ(texel(KIT_TEX_BASE, 0, 0), c.layers ? 112 + 1 : 0) << c.team;
        EXPECT_EQ(mtKitBuiltTeam[0], c.team);
        EXPECT_EQ(mtKitGraphicsRecord()->hasData, c.layers ? 1 : 0) << c.team;
    }
}

TEST_F(Kits, PatternLayersCountTheirPaletteBySetting) {
    KitGraphics g{};
    const uint32_t counts[] = {0, 16, 128, 0};  // a setting past the table counts nothing
    for (int s = 0; s < 4; s++) {
        g.countSetting[0] = uint8_t(s);
        g.countSetting[1] = uint8_t(3 - s);
        EXPECT_EQ(mtKitPaletteCount(0, &g), counts[s]) << "setting " << s;
        EXPECT_EQ(mtKitPaletteCount(1, &g), counts[3 - s]) << "setting " << 3 - s;
    }
    for (int l = 2; l < 10; l++) EXPECT_EQ(mtKitPaletteCount(l, &g), l < 6 ? 16u : 4u) << "layer " << l;
    EXPECT_EQ(mtKitPaletteCount(10, &g), 0u);
}

TEST_F(Kits, LetteringFontsOutsideTheSetBecome27) {
    struct Case { int font, used; };
    const Case cases[] = {{10, 10}, {12, 12}, {13, 27}, {15, 15}, {22, 22}, {23, 27}, {26, 26}, {31, 31}, {32, 27}, {0, 27}, {255, 27}};
    for (const Case& c : cases) EXPECT_EQ(mtKitLetterFont(c.font), c.used) << c.font;
    // The load asks once for each font not loaded, after substitution.
    setSide(0, 100, 0);
    setSide(1, 5, 0);
    const uint8_t fonts[2][4] = {{13, 10, 10, 21}, {23, 11, 12, 15}};
    for (int side = 0; side < 2; side++)
        for (int n = 0; n < 4; n++) kit(mtMatchSetup.teamId[side], n)[61] = fonts[side][n];
    static uint8_t buffer[16];
    sprFontSlotSet(21, buffer, sizeof buffer);  // already loaded
    mtLoadKitFonts();
    int got[8] = {};
    ASSERT_EQ(mtKitFontsLoaded(got), 5);
    const int want[5] = {27, 10, 11, 12, 15};
    for (int i = 0; i < 5; i++) EXPECT_EQ(got[i], want[i]) << i;
    mtReleaseKitFonts();
    EXPECT_EQ(mtKitFontsLoaded(nullptr), 0);
}

// ---- Lettering, emblems and fonts ------------------------------------------

// A team whose kit texture holds nothing but what a test gives it: no logos,
// no pattern layer, no lettering.
void bareTeam(uint32_t team) {
    for (int n = 0; n < 4; n++) {
        if (uint8_t* c = dbGetTeamKitColours(team, uint32_t(n))) c[3] = 88;
        if (uint8_t* e = dbGetClubKitExtra(team, uint32_t(n))) std::memset(e, 0, 48);
    }
    TeamAppearanceRecord* a = dbGetAppearance(team);
    if (!a && dbGetClubAppearance(team)) a = &dbGetClubAppearance(team)->base;
    if (a) a->header[0] &= ~0x00ff0000u;
}

void setLettering(uint32_t team, int n, const char* text, uint16_t x, uint16_t y, uint8_t size, const uint8_t tint[4]) {
    KitLetterRecord r{};
    std::strncpy(r.text, text, sizeof r.text - 1);
    r.x = x;
    r.y = y;
    r.size = size;
    r.enabled = 1;
    std::memcpy(r.tint[0], tint, 4);
    std::memcpy(r.tint[1], tint, 4);
    uint8_t* e = dbGetClubKitExtra(team, uint32_t(n));
    ASSERT_NE(e, nullptr) << team;
    std::memcpy(e, &r, sizeof r);
}

// A lettering font whose characters are boxes: outline 2 round fill 1 in an
// 8 x 16 cell, so that a kit texel tells which part of a letter it shows.
std::vector<uint8_t> boxFont() {
    std::vector<std::string> box(16, "00000000");
    box[1] = box[14] = "02222220";
    for (int y = 2; y < 14; y++) box[size_t(y)] = "02111120";
    std::vector<fixture::FontGlyphDef> glyphs;
    for (uint32_t c : {0x20u, 0x37u, 0x41u, 0x42u, 0x57u, 0x58u})
        glyphs.push_back({c, 8, c == 0x20 ? std::vector<std::string>(16, "00000000") : box});
    return fixture::buildFont(glyphs, 16);
}
void loadFont(int font) {
    if (!sprTextFontCount()) sprTextFontTableInit(SPR_FONT_SLOTS, sprTextFontsShipped);
    const std::vector<uint8_t> file = boxFont();
    ASSERT_EQ(sprTextFontStore(font, fixture::heapCopy(file), uint32_t(file.size())), 1);
}

TEST_F(Kits, LetteringIsPrintedOnTheKitInItsLayerRange) {
    // Each character is a box: outline 2 round fill 1, in an 8 x 16 cell;
    // layer 6 + n owns palette 60 - 4n .. +3.
    const uint8_t white[4] = {255, 255, 255, 255};
    bareTeam(100);
    kit(100, 0)[61] = 10;
    kit(100, 3)[61] = 31;
    loadFont(10);
    loadFont(31);
    setLettering(100, 0, "AB", 10, 60, 128, white);  // layer 6, full size
    setLettering(100, 3, "7", 80, 4, 64, white);     // layer 9, half size
    mtBuildTeamKitTextures(100, 0, 0, 0);
    struct Texel { int x, y; uint8_t want; const char* what; };
    const Texel texels[] = {
        {10 + 1, 60 + 1, 60 + 2, "first letter's outline"},
        {10 + 3, 60 + 5, 60 + 1, "first letter's fill"},
        {10 + 8, 60 + 5, 0, "the gap between the cells"},
        {10 + 8 + 3, 60 + 5, 60 + 1, "second letter's fill"},
        {10 + 16, 60 + 5, 0, "two letters wide"},
        {10 + 3, 60 + 15, 0, "16 high"},
        {80 + 0, 4 + 0, 0, "half size: row and column 0 are empty"},
        {80 + 1, 4 + 3, 48 + 1, "half size: texel (2, 6) of the cell, in layer 9's range"},
        {80 + 3, 4 + 3, 48 + 2, "half size: the right outline"},
        {80 + 4, 4 + 3, 0, "half size: 4 wide"},
    };
    for (const Texel& t : texels) EXPECT_EQ(texel(KIT_TEX_BASE, t.x, t.y), t.want) << t.what;
    // The font's fill and outline colours land in the layer's range, tinted.
    // (the box font is white, alpha 128 x texel / 15)
    EXPECT_EQ(entry(KIT_TEX_BASE, 61)[0], 255);
    EXPECT_EQ(entry(KIT_TEX_BASE, 62)[3], 2 * 128 / 15);
    EXPECT_EQ(sprTextTexLiveCount(), 0) << "the text textures go with the build";
    EXPECT_EQ(mtKitGraphicsRecord()->text[0], nullptr);
}

TEST_F(Kits, LetteringNeedsItsSubstitutedFontAndStaysInsideItsRecord) {
    const uint8_t white[4] = {255, 255, 255, 255};
    bareTeam(120);
    kit(120, 1)[61] = 13;  // not a lettering font: drawn in 27
    struct Case { int loaded; bool drawn; };
    for (const Case c : {Case{13, false}, Case{27, true}}) {
        uiInterimReset();
        loadFont(c.loaded);
        setLettering(120, 1, "X", 0, 0, 128, white);  // layer 7: 56..59
        mtBuildTeamKitTextures(120, 0, 0, 0);
        EXPECT_EQ(texel(KIT_TEX_BASE, 3, 5), c.drawn ? 56 + 1 : 0) << "font " << c.loaded << " loaded";
    }
    // A text that fills its record without a terminator, at the largest
    // size: cut at the record's end and at the kit image's edge.
    uint8_t* e = dbGetClubKitExtra(120, 1);
    std::memset(e, 'W', 32);
    e[36] = 255;
    mtBuildTeamKitTextures(120, 0, 0, 0);
    // Texel (120, 5) at 255/128 is texel (60, 2) of the text: the fill of its eighth letter.
    EXPECT_EQ(texel(KIT_TEX_BASE, 120, 5), 56 + 1) << "lettering reaches the edge";
    EXPECT_EQ(sprTextTexLiveCount(), 0);
    // National teams have no lettering records.
    bareTeam(12);
    mtBuildTeamKitTextures(12, 0, 0, 1);
    EXPECT_EQ(texel(KIT_TEX_BASE + 4, 3, 5), 0);
}

TEST_F(Kits, PatternEmblemComesFromTheCacheAndIsReleasedOnce) {
    bareTeam(100);
    dbSetClubEmblemB(100, 50);  // a picture of the cache, not one of the database's own images
    TeamAppearanceRecord& a = dbGetClubAppearance(100)->base;
    a.header[0] |= 1u << 16;                   // the kit wears its emblem
    a.header[1] = (a.header[1] & ~0xffu) | 1;  // pattern layer 0 brings 16 colours
    // Someone else holds the picture already: give it pixels and a colour.
    EmblemList* mine = sprEmblemListCreate(1);
    ASSERT_EQ(sprEmblemListAdd(mine, EMB_SIZE_BIG, 50), 1);
    void* picture = TexGetHandle(sprEmblemListGetTexNumber(mine, 50, 1, nullptr));
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(TexGetWidth(picture), 64);
    ASSERT_EQ(TexGetHeight(picture), 64) << "the big atlas picture";
    std::memset(texGetPixelData(picture), 5, texLevelBytes(picture));
    const uint8_t red[4] = {200, 10, 10, 128};
    std::memcpy(texGetPaletteEntry(picture, 5), red, 4);
    setSide(0, 100, 0);
    setSide(1, 100, 0);
    for (int side = 0; side < 2; side++) mtBuildTeamKitTextures(100, 0, 0, side);
    const uint32_t base0 = KIT_TEX_BASE;
    EXPECT_EQ(texel(base0, 20, 47), 128 + 5) << "the picture's rows, in layer 0's range";
    EXPECT_EQ(texel(base0, 20, 63), 128 + 5) << "the atlas picture is 64 high: its last row too";
    EXPECT_EQ(std::memcmp(entry(base0, 128 + 5), red, 4), 0);
    EXPECT_EQ(mtKitWorkEmblemList(), nullptr) << "the work list goes with the build";
    // Mine, and the shared list once for each side; the small picture for the sides only.
    EXPECT_EQ(sprEmblemCacheRefs(50, 1), 3);
    EXPECT_EQ(sprEmblemCacheRefs(50, 0), 2);
    EXPECT_TRUE(mtKitSideEmblem[0].inUse && mtKitSideEmblem[0].pictureId == 50);
    mtBuildTeamKitTextures(100, 0, 0, 0);  // a rebuild holds nothing more
    mtBuildTeamKitTextures(100, 0, 1, 0);
    EXPECT_EQ(sprEmblemCacheRefs(50, 1), 3);
    mtFreeTeamKitTextures(0);
    EXPECT_FALSE(mtKitSideEmblem[0].inUse);
    EXPECT_EQ(sprEmblemCacheRefs(50, 1), 2);
    EXPECT_NE(mtKitSideEmblemList(), nullptr) << "side 1 still holds its emblem";
    mtFreeTeamKitTextures(0);  // a second free releases nothing
    EXPECT_EQ(sprEmblemCacheRefs(50, 1), 2);
    mtFreeTeamKitTextures(1);
    EXPECT_EQ(mtKitSideEmblemList(), nullptr) << "neither side holds one: the list is freed";
    EXPECT_EQ(sprEmblemCacheRefs(50, 1), 1);
    EXPECT_EQ(sprEmblemCacheRefs(50, 0), 0);
    sprEmblemListFree(mine);
    EXPECT_EQ(sprEmblemCacheLiveCount(), 0);
    EXPECT_EQ(sprEmblemListLiveCount(), 0);
}

TEST_F(Kits, ASideChangingTeamSwapsItsEmblem) {
    for (uint32_t team : {100u, 101u}) bareTeam(team);
    dbSetClubEmblemB(100, 60);
    dbSetClubEmblemB(101, 61);
    mtBuildTeamKitTextures(100, 0, 0, 0);
    mtBuildTeamKitTextures(101, 0, 0, 0);
    EXPECT_EQ(mtKitSideEmblem[0].pictureId, 61u);
    EXPECT_EQ(sprEmblemCacheRefs(60, 1), 0) << "the old team's emblem is let go";
    EXPECT_EQ(sprEmblemCacheRefs(61, 1), 1);
    // A team without an emblem picture holds none.
    dbSetClubEmblemB(101, 450);
    mtBuildTeamKitTextures(101, 0, 0, 0);
    EXPECT_FALSE(mtKitSideEmblem[0].inUse);
    EXPECT_EQ(sprEmblemCacheLiveCount(), 0);
    EXPECT_EQ(mtKitSideEmblemList(), nullptr);
}

TEST_F(Kits, TheResidentTextFontsLoadBesideTheLetteringFonts) {
    setSide(0, 100, 0);
    setSide(1, 5, 0);
    for (int side = 0; side < 2; side++)
        for (int n = 0; n < 4; n++) kit(mtMatchSetup.teamId[side], n)[61] = 10;
    loadFont(23);  // already loaded: only 24 is asked for
    mtLoadKitFonts();
    int got[2] = {};
    ASSERT_EQ(mtKitResidentFontsLoaded(got), 1);
    EXPECT_EQ(got[0], 24);
    EXPECT_EQ(mtKitFontsLoaded(nullptr), 1) << "font 10 once";
    mtReleaseKitFonts();
    EXPECT_EQ(mtKitResidentFontsLoaded(nullptr), 0);
}

TEST_F(Kits, BootForgetsBuiltTeamsAndStartsTheTextColour) {
    mtBuildTeamKitTextures(70, 0, 0, 0);
    ASSERT_EQ(mtKitBuiltTeam[0], 70);
    mtTextColour[0][0] = 1;
    mtKitBoot();
    EXPECT_EQ(mtKitBuiltTeam[0], KIT_TEAM_NONE);
    EXPECT_FALSE(mtKitSideEmblem[0].inUse);
    uint8_t a[2][4];
    ASSERT_EQ(mtTextStyleColours('a', 0, a), 1);
    EXPECT_EQ(std::memcmp(mtTextColour, a, sizeof a), 0) << "style a is the boot colour";
}

}  // namespace
