/*
 * Turns each side's team and kit choice byte into two things: the descriptors in mtSideKits and
 * the registered 8-bit kit textures. mtBuildSideKits and mtBuildMatchKitTextures read the same
 * choice bits, so a changed byte affects both. A texture build fills the shared scratch record
 * gKitGraphics, composes palettes and texels from its layers, then frees the layers, so builds
 * cannot overlap. mtKitBuiltTeam lets later calls skip the work until mtFreeTeamKitTextures clears
 * it. Lettering needs its font loaded before the build, which is what mtLoadKitFonts does; without
 * it the text layer is left out.
 */
#include "match/core/kits.h"

#include <algorithm>
#include <cstring>

#include "database/tables.h"
#include "database/team.h"
#include "match/core/kitpreview.h"
#include "match/core/match.h"
#include "match/teamai/teamai.h"
#include "render/texdata.h"
#include "render/texobj.h"
#include "runtime/memory.h"
#include "runtime/texture.h"
#include "save/save.h"
#include "ui/emblem.h"
#include "ui/texttex.h"
#include "ui/ui.h"

// Indexed d + 2 * side: side 0 owns entries 0 and 1, side 1 owns 2 and 3.
SideKitDesc mtSideKits[4];
// Bits 3 to 5 are the choices of a side's descriptor 0, bits 0 to 2 those of descriptor 1. Byte
// 0x0A sets the first choice of descriptor 0 and the second of descriptor 1.
uint8_t mtSideKitByte[2];
uint16_t mtKitBuiltTeam[2] = {KIT_TEAM_NONE, KIT_TEAM_NONE};
// The two offset bytes of the appearance header divided by 128, so a byte of 64 gives 0.5.
float mtKitTexOffset[2][2];
KitSideEmblem mtKitSideEmblem[2];
const uint8_t mtKitResidentFonts[2] = {23, 24};

// All layers share one 256-entry palette, so these ranges must not collide: layer 2 owns 112..127,
// layer 6 owns 60..63, layer 9 owns 48..51. Layers 0 and 1 can both start at 128 because a build
// fills just one of them.
const uint8_t mtKitPaletteStart[KIT_LAYERS] = {128, 128, 112, 96, 80, 64, 60, 56, 52, 48};
// The zeros are placeholders: mtKitPaletteCount takes the size of layers 0 and 1 from the team's
// count settings.
const uint8_t mtKitPaletteCountFixed[KIT_LAYERS] = {0, 0, 16, 16, 16, 16, 4, 4, 4, 4};

namespace {
// Kit record bytes.
enum : int { K_VALID = 57, K_NUMBER = 59, K_NUMBER_STYLE = 60, K_FONT = 61 };
// Kit numbers by the two number-style choices (first kit's, second kit's).
const uint8_t kKitNumberTable[4] = {3, 1, 2, 0};
// The plain kit's two shirt colours, picked by the first choice bit.
const uint8_t kPlainRgb[2][3] = {{248, 248, 248}, {40, 40, 48}};
// Indexed by a count setting of 0 to 2. The largest, 128, starts at entry 128 and so ends exactly
// at 255.
const uint32_t kPatternCounts[3] = {0, 16, 128};
const uint8_t kLetterFonts[] = {10, 11, 12, 15, 16, 21, 22, 26, 27, 28, 29, 30, 31};
constexpr int kMaxKitFonts = 8;
constexpr int kSubstituteFont = 27;
constexpr uint8_t kNoLogo = 88;

KitGraphics gKitGraphics;
// Lists just the fonts that mtLoadKitFonts loaded itself, so that the release leaves fonts loaded
// elsewhere alone.
int gFonts[kMaxKitFonts];
int gFontCount;
int gResident[2];
int gResidentCount;
EmblemList* gSideEmblems;  // both sides' team emblems
EmblemList* gWorkEmblems;  // the pattern pictures of one build
constexpr uint32_t kFirstOwnImage = 284, kLastOwnImage = 435;  // the database's own emblem images

// Stands in for a missing record, so readers of kitRecord need no null check and see zero in every
// byte.
const uint8_t kZeroKit[sizeof(Kit)] = {};

const uint8_t* kitRecord(uint32_t team, int n) {
    const Kit* k = dbGetTeamKit(team, uint32_t(n));
    return k ? reinterpret_cast<const uint8_t*>(k) : kZeroKit;
}
// w counts 16-bit words, not bytes: word 5 is bytes 10 and 11. The copy avoids an unaligned read.
uint16_t word(const uint8_t* kit, int w) {
    uint16_t v;
    std::memcpy(&v, kit + 2 * w, 2);
    return v;
}
int bit(uint8_t byte, int n) { return (byte >> n) & 1; }

// Full copy's colour words: (destination first, source record, first source word, count).
struct ColourRun {
    uint8_t dst, record, src, count;
};
// Records: 0 A, 1 B, 2 C. Words 1 to 4 of A go in reverse.
const ColourRun kColourRuns[] = {{0, 0, 0, 1}, {5, 1, 5, 4}, {9, 2, 9, 3}, {12, 0, 12, 7}, {19, 1, 19, 2}};
// A's word 4 lands in colour 1 and its word 1 in colour 4. The runs above leave colours 1 to 4
// free for this.
const uint8_t kReversedA[4] = {4, 3, 2, 1};

// r holds the records picked by the three choice bits, so one descriptor can mix parts of two
// kits: most of the shirt from A, with B and C giving their own parts and colours.
void fullCopy(SideKitDesc& k, const uint8_t* const r[3]) {
    const uint8_t *A = r[0], *B = r[1], *C = r[2];
    k.copyKind = KIT_COPY_FULL;
    k.partBytes[0] = B[54];
    k.partBytes[1] = A[53];
    k.partBytes[2] = A[51];
    k.partBytes[3] = A[52];
    k.byte55 = A[55];
    k.byte56 = B[56];
    const uint8_t values[8] = {A[42], A[46], A[45], A[44], A[43], B[47], C[48], A[49]};
    for (int i = 0; i < 8; i++) k.partValues[i] = values[i];
    for (const ColourRun& run : kColourRuns)
        for (int i = 0; i < run.count; i++) k.colours[run.dst + i] = word(r[run.record], run.src + i);
    for (int i = 0; i < 4; i++) k.colours[1 + i] = word(A, kReversedA[i]);
}

// Part values become picture numbers built on textureNumber instead of record bytes. With
// textureNumber 150, part 0 is 150 or 155, part 5 is 151 or 156 and part 6 is 152 or 157, by
// choice bits 0, 1 and 2.
void simpleCopy(SideKitDesc& k, const uint8_t* const r[3], int d) {
    const uint8_t *A = r[0], *B = r[1];
    k.copyKind = KIT_COPY_SIMPLE;
    // Parts not assigned below keep 0xffffffff; for descriptor 0 that includes parts 5 and 6.
    for (uint32_t& v : k.partValues) v = 0xffffffffu;
    k.partValues[0] = k.textureNumber + 5u * k.choiceBits[0];
    k.partValues[7] = 0;
    if (d == 1) {
        k.partValues[5] = k.textureNumber + 5u * k.choiceBits[1] + 1;
        k.partValues[6] = k.textureNumber + 5u * k.choiceBits[2] + 2;
    }
    k.partBytes[0] = B[54];
    k.partBytes[1] = 0;
    k.partBytes[2] = 0;
    k.partBytes[3] = A[52];
    k.colours[5] = word(B, 5);
}

void plainKit(SideKitDesc& k) {
    const uint8_t* rgb = kPlainRgb[k.choiceBits[0]];
    // Packs to 5 bits a channel, red lowest, with the top bit set: 40, 40, 48 become 5, 5, 6 and
    // give 0x98A5.
    k.colours[0] = uint16_t(0x8000 | (rgb[0] >> 3) | (rgb[1] >> 3) << 5 | (rgb[2] >> 3) << 10);
    k.colours[17] = 32768;
    k.colours[18] = 65535;
    k.kitNumber = 100;
    k.copyKind = KIT_COPY_PLAIN;
    k.descriptorFlag = 1;
    const uint8_t parts[4] = {0, 8, 1, 0};
    std::memcpy(k.partBytes, parts, 4);
    k.part50 = k.part60 = 0;
    // Clears the number that mtBuildSideKits worked out, so this has to run after the common
    // fields are set. The descriptor flag likewise ends as 1 for both descriptors.
    k.textureNumber = 0;
}

// ---- Kit textures -----------------------------------------------------------

struct KitTexShape {
    int w, h;
};
// Indexed 2 * choice + small: choice 0 gets a 128 x 128 image, choice 1 a 64 x 64 one. The 8 x 8
// textures are carriers that receive palettes here but no texels.
const KitTexShape kKitTex[4] = {{128, 128}, {8, 8}, {64, 64}, {8, 8}};

void* kitTex(int side, int k) { return TexGetHandle(KIT_TEX_BASE + 4u * uint32_t(side) + uint32_t(k)); }

void createSideTextures(int side) {
    for (int k = 0; k < 4; k++) {
        // An existing texture is kept, so calling this again is cheap and handles held elsewhere
        // stay good.
        if (kitTex(side, k)) continue;
        void* t = texCreate(nullptr, KIT_TEX_BASE + 4u * uint32_t(side) + uint32_t(k), TEXK_8BIT, kKitTex[k].w, kKitTex[k].h);
        // If registering failed and nothing answers to the number, no one else owns the texture,
        // so it is freed here.
        if (t && !TexAdd(t) && !kitTex(side, k)) memFree(t);
    }
}

void freeTex(void*& t) {
    memFreeIfSet(t);
    t = nullptr;
}

// A temporary layer texture from an indexed image and its RGBA palette.
void* layerTexture(uint32_t number, int kind, int w, int h, const uint8_t* pixels, const uint8_t* palette, int colours) {
    void* t = texCreate(nullptr, number, kind, w, h);
    if (!t) return nullptr;
    // Copies a whole level, so the source must hold that much: 4096 bytes for 64 x 64 in 8-bit,
    // 2048 in 4-bit.
    std::memcpy(texGetPixelData(t), pixels, texLevelBytes(t));
    for (int i = 0; i < colours; i++)
        if (uint8_t* e = texGetPaletteEntry(t, uint32_t(i))) std::memcpy(e, palette + 4 * i, 4);
    return t;
}

// A pattern layer from a cache picture (8-bit, 256 colours, 64 x 48): the
// picture's rows on top of a 64 x 64 layer.
void* pictureLayer(uint32_t number, void* picture) {
    if (texGetKind(picture) != TEXK_8BIT) return nullptr;
    void* t = texCreate(nullptr, number, TEXK_8BIT, 64, 64);
    if (!t) return nullptr;
    const TexRect whole{0, 0, int16_t(TexGetWidth(picture)), int16_t(TexGetHeight(picture))};
    texBlitIndexedRaw(t, picture, 0, 0, &whole);
    texCopyPalette(t, picture);
    return t;
}

// A lettering layer: the text texture scaled by size / 128 (nearest texel),
// no bigger than the kit image; texels past the layer's four palette
// entries take its last one so the text never borrows another layer's colours.
void* letterLayer(const TextTexture* text, uint8_t size) {
    constexpr int kLetterColours = 4;
    // Size 64 halves the text: a width of 100 becomes 50. A size of 0 gives a width of 0 and
    // returns below, before the sampling loop divides by size.
    const int w = std::min(int(text->width) * size / 128, 128), h = std::min(int(text->height) * size / 128, 128);
    if (w <= 0 || h <= 0) return nullptr;
    void* t = texCreate(nullptr, 0, TEXK_8BIT, w, h);
    if (!t) return nullptr;
    const void* src = text->texture;
    const int sw = TexGetWidth(src);
    const uint8_t* sp = texGetPixelData(src);
    const bool nibbles = texGetKind(src) == TEXK_4BIT;
    uint8_t* dp = texGetPixelData(t);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const int sx = x * 128 / size, sy = y * 128 / size;
            // In 4-bit textures the even texel sits in the low half of the byte, the odd one in
            // the high half.
            int v = nibbles ? (sp[(sy * sw + sx) / 2] >> ((sx & 1) * 4)) & 15 : sp[sy * sw + sx];
            if (v >= kLetterColours) v = kLetterColours - 1;
            dp[y * w + x] = uint8_t(v);
        }
    for (uint32_t i = 0; i < kLetterColours; i++)
        if (const uint8_t* e = texGetPaletteEntry(const_cast<void*>(src), i)) std::memcpy(texGetPaletteEntry(t, i), e, 4);
    return t;
}

const TeamAppearanceRecord* appearanceOf(uint32_t team) {
    if (const TeamAppearanceRecord* a = dbGetAppearance(team)) return a;
    const ClubAppearanceRecord* c = dbGetClubAppearance(team);
    return c ? &c->base : nullptr;
}

// Teams from 202 up, but for the two edit teams, have no kit graphics.
bool hasKitData(uint32_t team) { return team < 202 || team == TEAM_EDIT_A || team == TEAM_EDIT_B; }

uint16_t rd16(const uint8_t* p) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

// Fills the kit graphics record from the team's appearance data. The pattern
// layer of a kit is the team's emblem when it is one of the stored images and
// the kit header's flag is set; the logo layers are the emblem images of the
// four colour records (position at 4 and 6, tints at 8 and 12, the carrier's
// second tint at 16 and 20); the header's second word holds the two pattern
// count settings and the model offset.
void readKitGraphics(KitGraphics& g, uint32_t team, int choiceBit) {
    // The old layer textures must go before the record is overwritten, since it holds their only
    // pointers.
    for (KitLayer& l : g.layer) freeTex(l.texture);
    g = KitGraphics{};
    // Fonts are filled in even for a team that has no appearance data.
    for (int n = 0; n < 4; n++) g.font[n] = uint8_t(mtKitLetterFont(kitRecord(team, n)[K_FONT]));
    const TeamAppearanceRecord* a = hasKitData(team) ? appearanceOf(team) : nullptr;
    if (!a) return;
    g.hasData = 1;
    const uint32_t h0 = a->header[0], h1 = a->header[1];
    for (int k = 0; k < 2; k++) {
        const uint8_t setting = uint8_t(h1 >> (8 * k));
        // A setting of 3 or more counts as 0, which gives the pattern no colours and so leaves its
        // palette range unwritten.
        g.countSetting[k] = setting < 3 ? setting : 0;
    }
    g.offset[0] = uint8_t(h1 >> 16);
    g.offset[1] = uint8_t(h1 >> 24);
    const uint32_t emblem = dbGetTeamEmblemId(team);
    if ((h0 >> 16) & 0xff) {
        // Only this one of layers 0 and 1 is filled, which is why they can share a palette range.
        KitLayer& l = g.layer[choiceBit];  // the kit's own pattern layer
        const uint32_t number = KIT_TEX_PATTERN + uint32_t(choiceBit);
        if (emblem >= kFirstOwnImage && emblem <= kLastOwnImage) {
            // Kind 0 means no usable image, kind 2 a 256-colour one; other kinds are read as 16
            // colours.
            const int kind = dbImageKind(emblem);
            const uint8_t* pix = kind ? dbImageFind(emblem, 2) : nullptr;
            const uint8_t* pal = kind ? dbImageFind(emblem, 1) : nullptr;
            if (pix && pal)
                l.texture = layerTexture(number, kind == 2 ? TEXK_8BIT : TEXK_4BIT, 64, 64, pix, pal, kind == 2 ? 256 : 16);
        } else if (void* picture = mtTeamEmblemPicture(team)) {
            l.texture = pictureLayer(number, picture);
        }
        l.enabled = l.texture != nullptr;
        if (l.enabled) std::memset(l.tint, 255, sizeof l.tint);
    }
    for (int n = 0; n < 4; n++) {
        const uint8_t* c = a->colour[n];
        KitLayer& l = g.layer[2 + n];
        const uint8_t* logo = c[3] < kNoLogo ? dbGetLogoImage(c[3]) : nullptr;
        if (!logo) continue;
        // The palette's 16 RGBA entries take 64 bytes from offset 32, so the texels begin at 96.
        l.texture = layerTexture(KIT_TEX_LOGO + uint32_t(n), TEXK_4BIT, 32, 32, logo + 96, logo + 32, 16);
        l.enabled = l.texture != nullptr;
        l.x = rd16(c + 4);
        l.y = rd16(c + 6);
        std::memcpy(l.tint[0], c + 8, 4);
        std::memcpy(l.tint[1], c + 12, 4);
        // This record belongs to layer 3. Its extra tints recolour that layer's range on the
        // carrier in composePalettes.
        if (n == 1) {
            std::memcpy(g.carrierTint[0], c + 16, 4);
            std::memcpy(g.carrierTint[1], c + 20, 4);
        }
    }
    for (int n = 0; n < 4; n++) {
        const uint8_t* extra = dbGetClubKitExtra(team, uint32_t(n));
        if (!extra) continue;
        KitLetterRecord r;
        // Works on a copy, so that writing the terminator leaves the database record untouched.
        std::memcpy(&r, extra, sizeof r);
        r.text[sizeof r.text - 1] = 0;  // an unterminated text stops at the record's end
        if (!r.enabled || r.size == 0 || r.text[0] == 0) continue;
        TextTexture* t = sprTextTexCreate(g.font[n], 0, 0, r.text);
        if (!t) continue;  // the font is not loaded: no lettering
        // Kept in the record so that releaseTemporaries can destroy it after the build.
        g.text[n] = t;
        KitLayer& l = g.layer[KIT_LETTER_LAYER + n];
        l.texture = letterLayer(t, r.size);
        l.enabled = l.texture != nullptr;
        l.x = r.x;
        l.y = r.y;
        std::memcpy(l.tint, r.tint, sizeof l.tint);
    }
}

// Can run once composing is done: the registered image and carrier hold copies of the texels and
// colours, and nothing in them points back to a layer.
void releaseTemporaries(KitGraphics& g) {
    for (KitLayer& l : g.layer) freeTex(l.texture);
    for (TextTexture*& t : g.text) {
        sprTextTexDestroy(t);
        t = nullptr;
    }
    sprEmblemListFree(gWorkEmblems);
    gWorkEmblems = nullptr;
}

// Holds the team's emblem for the side, big and small, in the shared list.
void holdSideEmblem(int side, uint32_t team) {
    const uint32_t picture = dbGetTeamEmblemId(team);
    KitSideEmblem& e = mtKitSideEmblem[side];
    // The same picture is already held, so it is neither dropped nor loaded again.
    if (e.inUse && e.pictureId == picture) return;
    // May free the shared list when the other side holds nothing, so the list is checked and
    // created again after this call.
    mtReleaseSideEmblem(side);
    if (picture >= EMB_PICTURES) return;
    if (!gSideEmblems) gSideEmblems = sprEmblemListCreate(4);  // two sizes for each side
    if (!gSideEmblems) return;
    const int big = sprEmblemListAdd(gSideEmblems, EMB_SIZE_BIG, picture);
    const int small = sprEmblemListAdd(gSideEmblems, EMB_SIZE_SMALL, picture);
    // One of the two sizes is enough for the side to count as holding the emblem.
    if (big || small) {
        e = KitSideEmblem{picture, 1};
        return;
    }
    // Nothing was added and the other side holds nothing either, so the list would be left empty.
    if (!mtKitSideEmblem[1 - side].inUse) {
        sprEmblemListFree(gSideEmblems);
        gSideEmblems = nullptr;
    }
}

// Copies first and then tints the copy in place, so the layer's own palette stays unchanged for
// the next target. A null tint gives a plain copy.
void tintRange(void* dst, void* src, uint32_t srcStart, const uint8_t* tint, uint32_t start, uint32_t count) {
    texCopyPaletteRange(dst, start, src, srcStart, count);
    if (tint) texModulatePaletteRange(dst, dst, tint, start, count);
}

void composePalettes(const KitGraphics& g, int choice, void* image, void* carrier) {
    for (int i = 0; i < KIT_LAYERS; i++) {
        const KitLayer& l = g.layer[i];
        const uint32_t count = mtKitPaletteCount(i, &g);
        if (!l.enabled || !l.texture || count == 0) continue;
        tintRange(image, l.texture, 0, l.tint[choice], mtKitPaletteStart[i], count);
        // Layer 3 goes to the carrier untinted, while the image gets its tinted colours.
        tintRange(carrier, l.texture, 0, i == 3 ? nullptr : l.tint[choice], mtKitPaletteStart[i], count);
    }
    // Has to follow the loop: it replaces entries 96 to 111 of the carrier, layer 3's range, with
    // layer 5's colours in the carrier tint.
    if (g.layer[3].enabled && g.layer[5].texture) tintRange(carrier, g.layer[5].texture, 0, g.carrierTint[choice], 96, 16);
}

void composeImage(const KitGraphics& g, uint32_t team, void* image) {
    // The layers need not cover the whole image, so texels of an earlier kit would otherwise
    // remain between them.
    std::memset(texGetPixelData(image), 0, texLevelBytes(image));
    for (int i = 0; i < KIT_LAYERS; i++) {
        const KitLayer& l = g.layer[i];
        // Layer 5 is never drawn; just its palette is used, above all for the carrier.
        if (i == 5 || !l.enabled || !l.texture) continue;
        // Passing the palette start ties the texels to the range composePalettes filled: entry 3
        // of layer 9 belongs at 48 + 3 = 51.
        texPasteIndexed(image, l.texture, l.x, l.y, mtKitPaletteStart[i]);
    }
    if (dbGetTeamKind(team) != 0) return;
    // National teams wear a one-eighth copy of the kit as their badge.
    if (void* badge = texCreate(nullptr, 0, TEXK_8BIT, 16, 16)) {
        // Shrinks 128 to 16 before the paste, so the badge does not contain itself. Its texels
        // already index the image's palette, hence the -1 where layers pass a start.
        texShrinkIndexed(badge, image);
        texPasteIndexed(image, badge, 0, 34, -1);
        memFree(badge);
    }
}
}  // namespace

// ---- Descriptors --------------------------------------------------------------

void mtBuildSideKits(int side) {
    if (side < 0 || side > 1) return;
    const uint32_t team = mtMatchSetup.teamId[side];
    const uint8_t kitByte = mtSideKitByte[side];
    const int teamKind = dbGetTeamKind(team);
    // A team without kit records wears the plain kit: its all-zero record
    // would dress it as a drawn kit in clear colours, no kit at all.
    const bool plain = ((mtGameModeWord == 5 || svPlainKitsWanted()) && team != 219 && team != 220) ||
                       !dbGetTeamKit(team, 0);
    for (int d = 0; d < 2; d++) {
        SideKitDesc& k = mtSideKits[d + 2 * side];
        k = SideKitDesc{};
        k.coldWeather = uint8_t(taiIsColdWeather() ? 1 : 0);
        const int shift = d == 0 ? 3 : 0;
        for (int i = 0; i < 3; i++) k.choiceBits[i] = uint8_t(bit(kitByte, shift + i));
        k.side = uint8_t(side);
        k.descriptorFlag = d == 0 ? 1 : 0;
        // For a resolved team 7 the two descriptors get 140 and 150. The step of 10 leaves room
        // for the +5 and +1, +2 offsets in simpleCopy.
        k.textureNumber = uint16_t((d + dbResolveTeamId(team) * 2u) * 10u);
        k.kind = teamKind == 0 || teamKind == 2 ? 0 : 1;
        if (plain) {
            plainKit(k);
            continue;
        }
        const uint8_t* r[3];
        // Descriptor 0 draws on records 0 and 2, descriptor 1 on records 1 and 3. Each part group
        // follows its own choice bit.
        for (int i = 0; i < 3; i++) r[i] = kitRecord(team, d + 2 * k.choiceBits[i]);
        const uint8_t* R0 = kitRecord(team, 2 * bit(kitByte, 3));
        // The kit number comes from this record for both descriptors, so the two of a side always
        // agree on it.
        const uint8_t* R1 = kitRecord(team, 1 + 2 * bit(kitByte, 0));
        // A style byte is a yes/no choice: anything but 0 counts as 1.
        const int b0 = R0[K_NUMBER_STYLE] != 0, b1 = R1[K_NUMBER_STYLE] != 0;
        k.part50 = r[0][50];
        k.part42 = r[0][42];
        k.part60 = r[0][60];
        if (r[0][K_VALID]) {
            k.kitNumber = R1[K_NUMBER];
            simpleCopy(k, r, d);
        } else {
            // With a style set in R0 but not in R1 the index is 2, so 2 is added to the record's
            // number.
            k.kitNumber = uint8_t(kKitNumberTable[2 * b0 + b1] + R1[K_NUMBER]);
            fullCopy(k, r);
        }
    }
}

// ---- Kit textures -------------------------------------------------------------

uint32_t mtKitPaletteCount(int layer, const KitGraphics* g) {
    // Out-of-range layers, and pattern layers without a record, count as zero colours, which
    // callers treat as nothing to copy.
    if (layer < 0 || layer >= KIT_LAYERS) return 0;
    if (layer > 1) return mtKitPaletteCountFixed[layer];
    return g ? kPatternCounts[g->countSetting[layer] < 3 ? g->countSetting[layer] : 0] : 0;
}

void* mtKitLayerTexture(int choice, int side, int small) {
    if (side < 0 || side > 1 || choice < 0 || choice > 1) return nullptr;
    createSideTextures(side);
    const uint32_t number = KIT_TEX_BASE + 4u * uint32_t(side) + 2u * uint32_t(choice) + (small ? 1u : 0u);
    // The caller is about to rewrite the palette, so it is marked as changed each time the texture
    // is handed out. The result can be null if the texture could not be created.
    texMarkPaletteDirty(number);
    return TexGetHandle(number);
}

// choiceBit picks which kit's pattern layer is used; choice picks the target texture pair and the
// tint.
void mtBuildTeamKitTextures(uint32_t team, int choiceBit, int choice, int side) {
    if (side < 0 || side > 1) return;
    choice = choice ? 1 : 0;
    memReopenIfEmpty(21);
    KitGraphics& g = gKitGraphics;
    readKitGraphics(g, team, choiceBit ? 1 : 0);
    void* image = mtKitLayerTexture(choice, side, 0);
    void* carrier = mtKitLayerTexture(choice, side, 1);
    // Choice 1's kit is composed full size in the work image, then reduced.
    void* work = choice ? texCreate(nullptr, KIT_TEX_WORK, TEXK_8BIT, 128, 128) : nullptr;
    void* full = choice ? work : image;
    if (image && carrier && full) {
        // Palettes go straight to the final image even for choice 1, since the work image carries
        // just texel indices.
        composePalettes(g, choice, image, carrier);
        composeImage(g, team, full);
        if (choice) texShrinkIndexed(image, full);
        mtKitTexOffset[side][0] = float(g.offset[0]) / 128.0f;
        mtKitTexOffset[side][1] = float(g.offset[1]) / 128.0f;
    }
    memFreeIfSet(work);
    releaseTemporaries(g);
    // The emblem belongs to the side, not to a kit, so one of the two builds is enough to take it.
    if (choice == 0) holdSideEmblem(side, team);
    mtKitBuiltTeam[side] = uint16_t(team);
}

// Looks at choice 0's pair only; createSideTextures makes the pairs of both choices together.
int mtKitTexturesReady(uint32_t team, int side) {
    if (side < 0 || side > 1) return 0;
    return mtKitBuiltTeam[side] == team && kitTex(side, 0) && kitTex(side, 1) ? 1 : 0;
}

// Returns 0 when both sides were ready and nothing was done, 1 after a build. If one side is
// stale, both are rebuilt.
int mtBuildMatchKitTextures() {
    const uint32_t a = mtMatchSetup.teamId[0], b = mtMatchSetup.teamId[1];
    if (mtKitTexturesReady(a, 0) && mtKitTexturesReady(b, 1)) return 0;
    mtBuildTeamKitTextures(a, bit(mtSideKitByte[0], 3), 0, 0);
    mtBuildTeamKitTextures(b, bit(mtSideKitByte[1], 3), 0, 1);
    mtBuildTeamKitTextures(a, bit(mtSideKitByte[0], 0), 1, 0);
    mtBuildTeamKitTextures(b, bit(mtSideKitByte[1], 0), 1, 1);
    return 1;
}

void mtFreeTeamKitTextures(int side) {
    if (side < 0 || side > 1) return;
    for (int k = 0; k < 4; k++)
        if (void* t = kitTex(side, k)) {
            // Unregistered before it is freed, or the registry would keep a pointer to freed
            // memory.
            TexRelease(t);
            memFree(t);
        }
    // Makes mtKitTexturesReady fail, so the next match build runs even for the same team.
    mtKitBuiltTeam[side] = KIT_TEAM_NONE;
    mtReleaseSideEmblem(side);
}

void mtReleaseSideEmblem(int side) {
    if (side < 0 || side > 1) return;
    KitSideEmblem& e = mtKitSideEmblem[side];
    if (e.inUse) {
        sprEmblemListRemove(gSideEmblems, EMB_SIZE_BIG, e.pictureId);
        sprEmblemListRemove(gSideEmblems, EMB_SIZE_SMALL, e.pictureId);
        e = KitSideEmblem{};
    }
    // The list is shared, so it goes only when neither side holds an emblem.
    if (!mtKitSideEmblem[0].inUse && !mtKitSideEmblem[1].inUse && gSideEmblems) {
        sprEmblemListFree(gSideEmblems);
        gSideEmblems = nullptr;
    }
}

void* mtTeamEmblemPicture(uint32_t team) {
    // A registered 29500 would shadow the pattern layer built under that number.
    for (int guard = 0; guard < 8; guard++) {
        void* t = TexGetHandle(KIT_TEX_PATTERN);
        if (!t) break;
        TexRelease(t);
    }
    const uint32_t picture = dbGetTeamEmblemId(team);
    if (picture >= EMB_PICTURES) return nullptr;
    if (!gWorkEmblems) gWorkEmblems = sprEmblemListCreate(2);  // the two kits' patterns
    // Asks for the picture first and adds it only when the list lacks it, so a second build step
    // can reuse it.
    if (!sprEmblemListGetTexNumber(gWorkEmblems, picture, 1, nullptr) && !sprEmblemListAdd(gWorkEmblems, EMB_SIZE_BIG, picture))
        return nullptr;
    return TexGetHandle(sprEmblemListGetTexNumber(gWorkEmblems, picture, 1, nullptr));
}

EmblemList* mtKitSideEmblemList() { return gSideEmblems; }
EmblemList* mtKitWorkEmblemList() { return gWorkEmblems; }

KitGraphics* mtKitGraphicsRecord() { return &gKitGraphics; }

// ---- Lettering fonts ----------------------------------------------------------

int mtKitLetterFont(int font) {
    // Font 12 is listed and stays 12; font 13 is not and becomes 27.
    for (uint8_t f : kLetterFonts)
        if (f == font) return font;
    return kSubstituteFont;
}

void mtLoadKitFonts() {
    // Starts a new list and forgets the old one, so fonts from an earlier load should go through
    // mtReleaseKitFonts first.
    gFontCount = 0;
    for (int side = 0; side < 2; side++)
        for (int n = 0; n < 4; n++) {
            const int f = mtKitLetterFont(kitRecord(mtMatchSetup.teamId[side], n)[K_FONT]);
            bool listed = false;
            for (int i = 0; i < gFontCount; i++) listed |= gFonts[i] == f;
            // Skips fonts another kit already asked for and fonts that were loaded before. Two
            // sides with four records each give at most eight, which fits the array.
            if (listed || sprFontIsLoaded(f) || gFontCount == kMaxKitFonts) continue;
            sprTextFontLoad(f);
            gFonts[gFontCount++] = f;
        }
    gResidentCount = 0;
    for (uint8_t f : mtKitResidentFonts) {
        // A resident font that is already loaded is not listed, so it outlives mtReleaseKitFonts.
        if (sprFontIsLoaded(f)) continue;
        sprTextFontLoad(f);
        gResident[gResidentCount++] = f;
    }
}

void mtReleaseKitFonts() {
    for (int i = 0; i < gFontCount; i++) sprTextFontRelease(gFonts[i]);
    for (int i = 0; i < gResidentCount; i++) sprTextFontRelease(gResident[i]);
    gFontCount = gResidentCount = 0;
}

// A null out just asks for the count; otherwise it needs room for two entries.
int mtKitResidentFontsLoaded(int* out) {
    for (int i = 0; i < gResidentCount && out; i++) out[i] = gResident[i];
    return gResidentCount;
}

// As above, but out needs room for up to eight entries.
int mtKitFontsLoaded(int* out) {
    for (int i = 0; i < gFontCount && out; i++) out[i] = gFonts[i];
    return gFontCount;
}

// Forgets textures, fonts and emblems without freeing them, so during play the release functions
// are the ones to call.
void mtKitReset() {
    gKitGraphics = KitGraphics{};  // its textures went with the heaps
    std::memset(mtSideKits, 0, sizeof mtSideKits);
    std::memset(mtSideKitByte, 0, sizeof mtSideKitByte);
    mtKitBuiltTeam[0] = mtKitBuiltTeam[1] = KIT_TEAM_NONE;
    std::memset(mtKitTexOffset, 0, sizeof mtKitTexOffset);
    gFontCount = gResidentCount = 0;
    std::memset(mtKitSideEmblem, 0, sizeof mtKitSideEmblem);
    gSideEmblems = gWorkEmblems = nullptr;  // their pools are reset with the tests
    mtKitPreviewReset();
}

void mtKitBoot() {
    mtKitReset();
    mtTextStyleBoot();
}

uint8_t* mtSideKitDesc(int index) {
    // An index outside 0..3 yields descriptor 0, so the result is never null.
    return reinterpret_cast<uint8_t*>(&mtSideKits[index >= 0 && index < 4 ? index : 0]);
}
