/*
 * Builds the packed files that dress the players, the referee and a plain grey kit, and reads such
 * files back to check them against the colours they should show. Kit records arrive through a
 * callback, become a set of 16-bit colour words, and are painted as palette images by shared texel
 * functions before being packed and compressed; face files also get a masked header. The checkers
 * ask for the same ids the builders write and gather problems in a list instead of stopping at the
 * first. Builders and checkers share the regions, image sizes and palette entries below, so a
 * layout change reaches both sides at once.
 */
#include "dressgen.h"

#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "check3d.h"
#include "mdlwrite.h"
#include "objpack.h"
#include "runtime/appearance.h"
#include "texwrite.h"

// Regions are u0, v0, u1, v1 as fractions of the image. In the atlas the head takes the left half,
// bare skin the upper right quarter, and shorts and socks split the lower right quarter between
// them.
const float DRESS_UV_HEAD[4] = {0.0f, 0.0f, 0.5f, 1.0f}, DRESS_UV_SKIN[4] = {0.5f, 0.0f, 1.0f, 0.5f};
const float DRESS_UV_SHORTS[4] = {0.5f, 0.5f, 0.75f, 1.0f}, DRESS_UV_SOCKS[4] = {0.75f, 0.5f, 1.0f, 1.0f};
// The yoke covers the same texels as the shirt with v running backwards, so code that takes a
// region can't assume v0 is the smaller edge.
const float DRESS_UV_SHIRT[4] = {0.0f, 0.0f, 0.5f, 1.0f}, DRESS_UV_YOKE[4] = {0.0f, 1.0f, 0.5f, 0.0f};
const float DRESS_UV_SLEEVE[4] = {0.5f, 0.0f, 1.0f, 1.0f};

namespace {

// The checkers demand these sizes exactly. bodyTexel places the face in fixed atlas rows and
// columns, so another atlas size would also need the face moved.
constexpr int kAtlasW = 512, kAtlasH = 256, kKitW = 256, kKitH = 128, kLettersW = 256, kLettersH = 64;
// The small atlas is numbered 25 above the atlas and the number palettes 5 above the kit image.
constexpr uint32_t kTexAtlas = 4000, kTexKit = 4010, kTexLetters = 4020;
// Both ends belong to the range. These are the same teams dressKitFromDatabaseFile accepts, 204 in
// all.
constexpr uint32_t kFirstLastTeams[][2] = {{0, 201}, {219, 220}};
// Four records a team: keeper and outfield for each of two kit choices, found at d + 2 * b.
constexpr int kKitRecords = 4;

// Word w starts at byte 2 * w of the record. The copy through memcpy keeps the read valid at an
// odd address.
uint16_t word(const uint8_t* kit, int w) {
    uint16_t v;
    std::memcpy(&v, kit + 2 * w, 2);
    return v;
}
uint32_t rd32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
void put32(PackBytes& b, size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }

// Each step can be undone, so different inputs always give different results, and 0 stays 0. The
// face keys and a team's skin tone come from here, which makes the output the same on each run.
uint32_t hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    return x ^ (x >> 16);
}

// Texel (x, y) of a region (u0, v0, u1, v1) of a w x h image.
bool inRegion(const float r[4], int x, int y, int w, int h) {
    // Sampling at the texel's centre with a closed lower and an open upper bound gives a texel on
    // a shared edge to just one region: in a 512 wide image, column 255 (0.499) falls left of 0.5
    // and column 256 (0.501) right of it.
    const float u = (float(x) + 0.5f) / float(w), v = (float(y) + 0.5f) / float(h);
    // Sorted edges let a region with reversed v pass the same test.
    const float u0 = std::fmin(r[0], r[2]), u1 = std::fmax(r[0], r[2]), v0 = std::fmin(r[1], r[3]),
                v1 = std::fmax(r[1], r[3]);
    return u >= u0 && u < u1 && v >= v0 && v < v1;
}
// Where a texel lies along a region's v, 0 at its v0 edge, 1 at its v1 edge.
float alongV(const float r[4], int y, int h) { return ((float(y) + 0.5f) / float(h) - r[1]) / (r[3] - r[1]); }

// Palette entries of the atlas: 0..63 skin shades, 64..95 hair, 96 eye
// white, 97 iris, 98 mouth, then per kit choice the shorts (main, trim) and
// the socks (main, trim).
enum : uint32_t { A_SKIN = 0, A_HAIR = 64, A_EYE = 96, A_IRIS = 97, A_MOUTH = 98 };

// The atlas texel of (x, y) outside the shorts and socks.
uint32_t bodyTexel(int x, int y) {
    // Skin runs through entries 40 to 47 in diagonal steps of 8 texels, so bare areas aren't one
    // flat colour.
    const uint32_t skin = A_SKIN + 40 + (uint32_t(x / 8 + y / 8) & 7);
    // The right half has no face. The kit parts there are painted by kitPartTexel, which callers
    // ask first.
    if (x >= kAtlasW / 2) return skin;
    const int fx = x - 128, fy = y;  // the face's middle column, from the crown down
    // Columns more than 60 from the middle count as the back and sides of the head, where the hair
    // reaches down to row 149 instead of row 49.
    const bool back = fx < -60 || fx > 60;
    if (fy < 50 || (back && fy < 150)) return A_HAIR + (uint32_t(x / 4 + y / 6) & 15);
    // Eyes are 17 texels wide, centred 22 either side of the middle, in rows 89 to 99; the 5
    // columns around each centre are iris. The hair test has to come first, as it claims the outer
    // columns of these rows.
    if (fy > 88 && fy < 100 && (std::abs(fx - 22) < 9 || std::abs(fx + 22) < 9))
        return std::abs(std::abs(fx) - 22) < 3 ? A_IRIS : A_EYE;
    if (fy > 78 && fy < 83 && (std::abs(fx - 22) < 11 || std::abs(fx + 22) < 11)) return A_HAIR + 6;  // brows
    if (fy > 150 && fy < 158 && std::abs(fx) < 16) return A_MOUTH;
    if (fy > 100 && fy < 135 && std::abs(fx) < 5) return A_SKIN + 30;  // the nose's shade
    return skin;
}
// The shorts and socks texels of kit choice b (0 elsewhere): trim at the
// shorts' hem and the socks' tops.
uint32_t kitPartTexel(int x, int y, int b) {
    // Shorts fill rows 128 to 255, and the test above 0.9 turns rows 243 to 255 into trim. Callers
    // read a result of 0 as no kit part, so no kit entry may be 0.
    if (inRegion(DRESS_UV_SHORTS, x, y, kAtlasW, kAtlasH))
        return uint32_t(dressShortsEntry(b)) + (alongV(DRESS_UV_SHORTS, y, kAtlasH) > 0.9f ? 1u : 0u);
    // Socks have their trim at the upper end: below 0.12 means rows 128 to 142.
    if (inRegion(DRESS_UV_SOCKS, x, y, kAtlasW, kAtlasH))
        return uint32_t(dressSocksEntry(b)) + (alongV(DRESS_UV_SOCKS, y, kAtlasH) < 0.12f ? 1u : 0u);
    return 0;
}

// The palette holds the colours of both kit choices whichever is worn, so two atlases of one pair
// differ in their texels alone. Entries without a use stay black.
std::vector<uint32_t> atlasPalette(const DressColours choice[2], int skinTone) {
    std::vector<uint32_t> pal(256, texwColour(0, 0, 0));
    const uint8_t base[3][3] = {{235, 190, 160}, {190, 140, 100}, {120, 80, 55}};
    const uint8_t* s = base[skinTone % 3];
    for (int i = 0; i < 64; i++) {
        // Shades climb from 80% of the base tone at entry 0 to the full tone at 63; entry 40, the
        // darkest of the ordinary skin texels, comes to about 93%.
        const float f = 0.8f + 0.2f * float(i) / 63.0f;
        pal[size_t(A_SKIN + i)] = texwColour(uint8_t(s[0] * f), uint8_t(s[1] * f), uint8_t(s[2] * f));
    }
    for (int i = 0; i < 32; i++) pal[size_t(A_HAIR + i)] = texwColour(uint8_t(40 + i), uint8_t(28 + i / 2), uint8_t(18 + i / 3));
    pal[A_EYE] = texwColour(240, 240, 240);
    pal[A_IRIS] = texwColour(50, 70, 100);
    pal[A_MOUTH] = texwColour(150, 60, 60);
    // Each kit part takes two neighbouring entries, main then trim, which is why kitPartTexel can
    // add 1 to reach the trim.
    for (int b = 0; b < 2; b++) {
        pal[size_t(dressShortsEntry(b))] = dressRgb(choice[b].shorts);
        pal[size_t(dressShortsEntry(b) + 1)] = dressRgb(choice[b].shortsTrim);
        pal[size_t(dressSocksEntry(b))] = dressRgb(choice[b].socks);
        pal[size_t(dressSocksEntry(b) + 1)] = dressRgb(choice[b].socksTrim);
    }
    return pal;
}

// Palette and texels are left for the caller, who has to supply one texel for each of the w * h
// positions, row by row.
TexwImage image(uint32_t number, int w, int h, uint8_t format) {
    TexwImage t;
    t.number = number;
    t.width = w;
    t.height = h;
    t.format = format;
    return t;
}

// The overlay of one kit part: its texels of choice b, 0 (left as it is) elsewhere.
PackBytes overlay(const float region[4], int b) {
    // The region test is needed although kitPartTexel has its own: that function answers for
    // shorts and socks alike, and an overlay may carry only one of them.
    TexwImage t = image(kTexAtlas, kAtlasW, kAtlasH, TEXW_INDEX8);
    // The overlay's own palette is all black. Its texels are entry numbers that get their colours
    // in atlasPalette, where both choices have theirs.
    t.palette.assign(256, texwColour(0, 0, 0));
    for (int y = 0; y < kAtlasH; y++)
        for (int x = 0; x < kAtlasW; x++) t.texels.push_back(inRegion(region, x, y, kAtlasW, kAtlasH) ? kitPartTexel(x, y, b) : 0u);
    return texwBuild(t);
}

// The small atlas: every second texel of every second row, the same palette.
PackBytes smallAtlas(const DressColours choice[2], int worn, int skinTone) {
    // Width and height are halved here while the loops below step through full-size coordinates,
    // so the regions and face positions need no scaling.
    TexwImage t = image(kTexAtlas + 25, kAtlasW / 2, kAtlasH / 2, TEXW_INDEX8);
    t.palette = atlasPalette(choice, skinTone);
    for (int y = 0; y < kAtlasH; y += 2)
        for (int x = 0; x < kAtlasW; x += 2) {
            // The kit part wins where there is one, the same order as in dressAtlasTexture, so
            // both sizes show the same picture.
            const uint32_t part = kitPartTexel(x, y, worn);
            t.texels.push_back(part ? part : bodyTexel(x, y));
        }
    return texwBuild(t);
}

// A 4-bit palette image: the number or name colour over clear (16 entries).
PackBytes paletteImage(uint32_t number, int w, int h, uint16_t colour) {
    // All texels are entry 0, which is fully transparent, so the image shows nothing by itself;
    // what it carries is the palette, with entries 1 to 15 in the one colour.
    TexwImage t = image(number, w, h, TEXW_INDEX4);
    t.palette.assign(16, texwColour(0, 0, 0, 0));
    for (int i = 1; i < 16; i++) t.palette[size_t(i)] = dressRgb(colour);
    t.texels.assign(size_t(w) * size_t(h), 0);
    return texwBuild(t);
}

// The face file: a 64-byte header whose words 2 to 5 (stored bytes, image
// count, spare, check word) are masked by the keys, then the stored block.
PackBytes faceFile(uint32_t id, const std::vector<PackBytes>& images) {
    // The block is compressed first because its stored size and its check word both go into the
    // header.
    const PackBytes stored = packBlock(packReloc(images), 1);
    // The keys follow from the file id: ids get key inputs of their own (id 3 uses 7 and 8, id 4
    // uses 9 and 10), and rebuilding a file gives the same keys.
    const uint32_t k0 = hash(id * 2 + 1), k1 = hash(id * 2 + 2);
    PackBytes f(APP_FACE_HEADER, 0);
    // The two keys are written unmasked, since a reader needs them to unmask the other words.
    put32(f, 0, k0);
    put32(f, 4, k1);
    const uint32_t words[4] = {uint32_t(stored.size()), uint32_t(images.size()), 0,
                               appFaceCheckWord(k0, k1, stored.data(), uint32_t(stored.size()))};
    // The mask depends on the word's place in the header, so word i here, at byte 8 + 4 * i, takes
    // mask i + 2. A reader has to use the same numbering. Bytes 24 and up stay zero.
    for (int i = 0; i < 4; i++) put32(f, 8 + 4 * size_t(i), words[i] ^ appFaceMask(i + 2, k0, k1));
    f.insert(f.end(), stored.begin(), stored.end());
    return f;
}

// Unpacks one part of a database file. The file opens with its part count and the offset of a
// table of part offsets; each part has a 32-byte header with the storage kind at byte 2, the
// stored size at 4 and the unpacked size at 8. False means the part is absent, out of bounds or
// doesn't unpack.
bool storedPart(const std::vector<uint8_t>& file, uint32_t part, std::vector<uint8_t>& out) {
    if (file.size() < 8 || rd32(file.data()) <= part) return false;
    // The sum is made in 64 bits so a huge table offset can't wrap round to a small one and pass
    // the bounds test.
    const uint64_t slot = uint64_t(rd32(file.data() + 4)) + 4ull * part;
    if (slot + 4 > file.size()) return false;
    const uint32_t at = rd32(file.data() + slot);
    // An offset of 0 marks an empty part. The test also guarantees room for the part's header
    // before it is read.
    if (!at || uint64_t(at) + 32 > file.size()) return false;
    const uint8_t* h = file.data() + at;
    const uint32_t stored = rd32(h + 4), size = rd32(h + 8);
    // The subtraction can't go below zero because the line above proved that at + 32 fits. The
    // unpacked size is capped at 16 MiB before any memory is taken for it.
    if (stored > file.size() - at - 32 || size > (1u << 24)) return false;
    // Kind 0 is stored as it is, so the stored size alone decides how much is copied.
    if (h[2] == 0) {
        out.assign(h + 32, h + 32 + stored);
        return true;
    }
    out.resize(size);
    uLongf n = size;
    // Unpacking to fewer bytes than the header states counts as a failure, not as a shorter part.
    return uncompress(out.data(), &n, h + 32, stored) == Z_OK && n == size;
}

// Set B's part rectangles (width, height), as the object cache blits them.
constexpr int kPartSize[6][2] = {{64, 32}, {64, 32}, {32, 32}, {32, 64}, {32, 32}, {32, 32}};
// The numbered bodies use the body number too, and all heads share the two head numbers, one for
// each size.
constexpr uint32_t kTexBody = 2100, kTexHeadLarge = 1400, kTexHeadSmall = 1450;

// A body part: shirt grey above, skin at the limbs' ends (the body's own
// palette on the torso part).
PackBytes bodyPart(int k) {
    // Only part 3 is 64 rows high; its rows 41 to 63 are skin and everything else on the six parts
    // is shirt.
    TexwImage t = image(kTexBody, kPartSize[k][0], kPartSize[k][1], TEXW_INDEX8);
    t.palette.assign(256, texwColour(0, 0, 0));
    // Entries 16 to 31 are the shirt's greys and 32 to 47 the skin. The brightest values are 215
    // and 230, so no channel overflows its byte.
    for (int i = 0; i < 16; i++) {
        t.palette[size_t(16 + i)] = texwColour(uint8_t(150 + 4 * i), uint8_t(150 + 4 * i), uint8_t(155 + 4 * i));
        t.palette[size_t(32 + i)] = texwColour(uint8_t(200 + 2 * i), uint8_t(150 + 2 * i), uint8_t(120 + 2 * i));
    }
    for (int y = 0; y < t.height; y++)
        for (int x = 0; x < t.width; x++) t.texels.push_back(uint32_t((k == 3 && y > 40 ? 32 : 16) + (x + y) % 16));
    return texwBuild(t);
}

// A head: a short chain of nodes as its mesh, then its face large and small.
PackBytes headFile(uint32_t head) {
    // The head number enters only as head % 5 in the mesh and head % 3 in the skin tone, so the
    // files repeat after 15 heads: head 15 equals head 0.
    MdlwModel m = mdlwTriangleModel();
    for (uint16_t i = 0; i < 3; i++) mdlwAddRoot(m, 0, -float(i), float(head % 5));
    // A head has no kit texels, so its palette can leave the kit colours at zero.
    const DressColours none[2] = {};
    std::vector<PackBytes> blocks = {mdlwBuild(m)};
    // Large before small: dressCheckTextureSets expects the mesh, then 128 x 64, then 64 x 32.
    for (int big = 1; big >= 0; big--) {
        TexwImage t = image(big ? kTexHeadLarge : kTexHeadSmall, big ? 128 : 64, big ? 64 : 32, TEXW_INDEX8);
        t.palette = atlasPalette(none, int(head % 3));
        // The head half is 256 x 256 but the faces are twice as wide as high, so rows are skipped
        // twice as fast. The large face has step 2 and reads every 4th row, up to 252; the small
        // one has step 4 and reads every 8th, up to 248.
        const int step = kAtlasW / 2 / t.width;  // the atlas's head half, shrunk
        for (int y = 0; y < t.height; y++)
            for (int x = 0; x < t.width; x++) t.texels.push_back(bodyTexel(x * step, y * step * 2));
        blocks.push_back(texwBuild(t));
    }
    return packReloc(blocks);
}

// A body by dress number: a short chain of nodes as its mesh, then its
// texture (8-bit 64 x 128, the body parts' palette): the shirt grey down to
// the shorts, skin at the limbs' ends, a shade a number of its own.
constexpr int kBodyW = 64, kBodyH = 128, kBodySkinFrom = 98;  // the hands' and feet's rows
// The number shifts the 16 shades along the diagonal, so the top left texel of body 3 is entry 19
// and the pattern comes round again at body 16. The mesh is the same for all numbers.
PackBytes numberedBody(uint32_t number) {
    MdlwModel m = mdlwTriangleModel();
    for (uint16_t i = 0; i < 3; i++) mdlwAddRoot(m, 0, float(i), 0);
    TexwImage t = image(kTexBody, kBodyW, kBodyH, TEXW_INDEX8);
    t.palette.assign(256, texwColour(0, 0, 0));
    // The same two ramps as in bodyPart; a change to one has to be made in the other for the two
    // kinds of body to match.
    for (int i = 0; i < 16; i++) {
        t.palette[size_t(16 + i)] = texwColour(uint8_t(150 + 4 * i), uint8_t(150 + 4 * i), uint8_t(155 + 4 * i));
        t.palette[size_t(32 + i)] = texwColour(uint8_t(200 + 2 * i), uint8_t(150 + 2 * i), uint8_t(120 + 2 * i));
    }
    for (int y = 0; y < t.height; y++)
        for (int x = 0; x < t.width; x++)
            t.texels.push_back(uint32_t((y >= kBodySkinFrom ? 32 : 16) + (x + y + int(number)) % 16));
    return packReloc({mdlwBuild(m), texwBuild(t)});
}

}  // namespace

// The list is built on the first call and kept, so the returned reference stays valid for the rest
// of the run.
const std::vector<uint32_t>& dressTeams() {
    static const std::vector<uint32_t> teams = [] {
        std::vector<uint32_t> t;
        for (const auto& r : kFirstLastTeams)
            for (uint32_t team = r[0]; team <= r[1]; team++) t.push_back(team);
        return t;
    }();
    return teams;
}

// Red sits in the low five bits, then green, then blue; the top bit is ignored. Multiplying by 8
// makes 248 the brightest level: 0xABFF gives 31, 31 and 10, so (248, 248, 80).
uint32_t dressRgb(uint16_t w) {
    return texwColour(uint8_t((w & 31) * 8), uint8_t(((w >> 5) & 31) * 8), uint8_t(((w >> 10) & 31) * 8));
}

// The values are matched to DressColours by position, here and in dressRefereeColours, so
// reordering fields of that struct would swap colours without a compile error. Word 17 is the last
// one read, so a record needs at least 36 bytes.
DressColours dressColoursOf(const uint8_t kit[DRESS_KIT_BYTES]) {
    // The sleeves in the shirt's own colour, as most kits have them.
    return {word(kit, 0), word(kit, 1), word(kit, 0), word(kit, 5), word(kit, 6),
            word(kit, 9), word(kit, 10), word(kit, 17), word(kit, 15)};
}

// Only the texels depend on worn: they point at the shorts and socks entries of that choice, while
// the palette carries both.
PackBytes dressAtlasTexture(uint32_t number, const DressColours choice[2], int worn, int skinTone) {
    TexwImage t = image(number, kAtlasW, kAtlasH, TEXW_INDEX8);
    t.palette = atlasPalette(choice, skinTone);
    for (int y = 0; y < kAtlasH; y++)
        for (int x = 0; x < kAtlasW; x++) {
            const uint32_t part = kitPartTexel(x, y, worn);
            t.texels.push_back(part ? part : bodyTexel(x, y));
        }
    return texwBuild(t);
}

// Shirt and sleeve split the image at half its width, so whatever isn't shirt is sleeve. On the
// shirt rows 0 to 5 are trim, on the sleeve rows 115 to 127.
PackBytes dressKitTexture(uint32_t number, const DressColours& c) {
    TexwImage t = image(number, kKitW, kKitH, TEXW_INDEX4);
    t.palette.assign(16, texwColour(0, 0, 0));
    t.palette[DRESS_KIT_SHIRT] = dressRgb(c.shirt);
    t.palette[DRESS_KIT_TRIM] = dressRgb(c.shirtTrim);
    t.palette[DRESS_KIT_SLEEVE] = dressRgb(c.sleeve);
    for (int y = 0; y < kKitH; y++)
        for (int x = 0; x < kKitW; x++) {
            uint32_t v;
            if (inRegion(DRESS_UV_SHIRT, x, y, kKitW, kKitH)) v = alongV(DRESS_UV_SHIRT, y, kKitH) < 0.05f ? DRESS_KIT_TRIM : DRESS_KIT_SHIRT;
            else v = alongV(DRESS_UV_SLEEVE, y, kKitH) > 0.9f ? DRESS_KIT_TRIM : DRESS_KIT_SLEEVE;
            t.texels.push_back(v);
        }
    return texwBuild(t);
}

// Copies kit record n (0 to 3) of a team. False leaves out untouched, and is the answer for teams
// 202 to 218, for numbers above 220, and for a part that is missing or too short.
bool dressKitFromDatabaseFile(const std::vector<uint8_t>& file3, uint32_t team, int n, uint8_t out[DRESS_KIT_BYTES]) {
    if (n < 0 || n >= kKitRecords) return false;
    // Parts: 0 the national teams' appearance records (352 bytes), 1 the
    // clubs' (544 bytes, from team 64), 4 the default teams' four kits.
    uint32_t part, at;
    // Offsets count from the first team of the part: club 70 starts at 544 * 6 = 3264 in part 1,
    // and team 220 at 248 in part 4.
    if (team <= 63) part = 0, at = 352 * team;
    else if (team <= 201) part = 1, at = 544 * (team - 64);
    else if (team == 219 || team == 220) part = 4, at = 248 * (team - 219);
    else return false;
    std::vector<uint8_t> records;
    if (!storedPart(file3, part, records)) return false;
    // The four kits lie one after another at the start of a team's record.
    at += uint32_t(DRESS_KIT_BYTES * n);
    if (uint64_t(at) + DRESS_KIT_BYTES > records.size()) return false;
    std::memcpy(out, records.data() + at, DRESS_KIT_BYTES);
    return true;
}

// Unlike dressBuild, this needs no kit records: the pictures follow from the part, head or body
// number alone.
std::vector<DressFile> dressTextureSets() {
    std::vector<DressFile> out;
    for (int k = 0; k < 6; k++) {
        // One picture serves the part's whole id range, which ends where the next part's begins,
        // so DRESS_PARTS_FIRST needs a seventh entry to close the last range.
        const PackBytes part = packBlock(bodyPart(k), 1);
        for (uint32_t id = DRESS_PARTS_FIRST[k]; id < DRESS_PARTS_FIRST[k + 1]; id++) out.push_back({id, part});
    }
    for (uint32_t h = 0; h < DRESS_HEADS; h++) out.push_back({DRESS_HEAD_FIRST + h, packBlock(headFile(h), 1)});
    // Numbered files are built from their distance to the first id, so the first of each range is
    // number 0.
    for (uint32_t id = DRESS_B_NUMBERED_FIRST; id < DRESS_B_NUMBERED_END; id++)
        out.push_back({id, packBlock(numberedBody(id - DRESS_B_NUMBERED_FIRST), 1)});
    for (uint32_t id = DRESS_A_NUMBERED_FIRST; id < DRESS_A_NUMBERED_END; id++)
        out.push_back({id, packBlock(headFile(id - DRESS_A_NUMBERED_FIRST), 1)});
    return out;
}

// For each team, d is 0 for the keeper and 1 for the outfield players, and b is the kit choice.
// Files come out grouped by team, then d, then b.
std::vector<DressFile> dressBuild(const DressKitSource& kits, const std::vector<uint32_t>& teams) {
    std::vector<DressFile> out;
    for (uint32_t team : teams)
        for (int d = 0; d < 2; d++) {
            DressColours choice[2];
            bool ok = true;
            for (int b = 0; b < 2; b++) {
                uint8_t kit[DRESS_KIT_BYTES];
                // The keeper's choices are records 0 and 2, the outfield players' 1 and 3. After
                // one failure the source isn't asked again for this pair.
                ok = ok && kits(team, d + 2 * b, kit);
                if (ok) choice[b] = dressColoursOf(kit);
            }
            // Both choices are needed even for a single file, as the palettes hold the two
            // together. A pair with a gap gets no files here, while dressCheck reports it.
            if (!ok) continue;
            // The tone depends on the team alone, so keeper, outfield and both choices keep the
            // same skin.
            const int tone = int(hash(team) % 3);
            for (int b = 0; b < 2; b++) {
                const uint32_t face = dressFileId(team, d, b, DRESS_FACE);
                // faceFile compresses its images itself, so unlike the others this file isn't
                // passed through packBlock.
                out.push_back({face, faceFile(face, {dressAtlasTexture(kTexAtlas, choice, b, tone), smallAtlas(choice, b, tone)})});
                if (d == 1) {  // the outfield players' shorts and socks each follow a choice of their own
                    out.push_back({dressFileId(team, d, b, DRESS_SHORTS), packBlock(packReloc({overlay(DRESS_UV_SHORTS, b)}), 1)});
                    out.push_back({dressFileId(team, d, b, DRESS_SOCKS), packBlock(packReloc({overlay(DRESS_UV_SOCKS, b)}), 1)});
                }
                // Image 1 + kit image byte: the palette the number's second colour takes.
                out.push_back({dressFileId(team, d, b, DRESS_KIT),
                               packBlock(packReloc({dressKitTexture(kTexKit, choice[b]), paletteImage(kTexKit + 5, 8, 8, choice[0].number),
                                                    paletteImage(kTexKit + 5, 8, 8, choice[1].number)}),
                                         1)});
                // The lettering takes the name colour of its own choice, whereas the kit file
                // carries the number colours of both.
                out.push_back({dressFileId(team, d, b, DRESS_LETTERS),
                               packBlock(packReloc({paletteImage(kTexLetters, kLettersW, kLettersH, choice[b].name)}), 1)});
            }
        }
    return out;
}

namespace {

// The unstored bytes of a stored file, or false.
bool unstore(const PackBytes& f, PackBytes& out) {
    // The whole file is a single block with the header that storedPart reads from a database part.
    // Bytes after the stored ones are ignored.
    if (f.size() < 32) return false;
    const uint32_t stored = rd32(f.data() + 4), size = rd32(f.data() + 8);
    if (stored > f.size() - 32 || size > (1u << 24)) return false;
    if (f[2] == 0) {
        out.assign(f.begin() + 32, f.begin() + 32 + stored);
        return true;
    }
    // The size in the header decides the buffer, and the unpacked length must equal it exactly.
    out.resize(size);
    uLongf n = size;
    return uncompress(out.data(), &n, f.data() + 32, stored) == Z_OK && n == size;
}

// Collects the outcome of a check run. Its methods return whether the test held, so callers can
// chain them and skip whatever depends on a failed one.
struct DressChecker {
    std::vector<std::string> problems;
    int checks = 0;
    // Counts only tests that are reached, so a broken file lowers the total. The line is taken by
    // reference, so in a call such as expect(c3dReadPack(pack, blocks, e), what, e) it shows the
    // text the reader has just put into e.
    bool expect(bool ok, const std::string& what, const std::string& line) {
        checks++;
        if (!ok) problems.push_back(what + ": " + line);
        return ok;
    }
    // The images of a pack; each read back as R, G, B, A texels.
    bool images(const PackBytes& pack, std::vector<C3dReadTexture>& out, const std::string& what) {
        // Stops at the first block that can't be read; out is complete only when the result is
        // true.
        std::vector<PackBytes> blocks;
        std::string e;
        if (!expect(c3dReadPack(pack, blocks, e), what, e)) return false;
        out.clear();
        for (const PackBytes& b : blocks) {
            C3dReadTexture t;
            if (!expect(c3dReadTexture(b.data(), b.size(), t, e), what, e)) return false;
            out.push_back(t);
        }
        return true;
    }
    // Size and format have to match exactly; a larger image fails as well as a smaller one.
    bool shape(const C3dReadTexture& t, int w, int h, uint8_t format, const std::string& what) {
        return expect(t.width == w && t.height == h && t.format == format, what,
                      "image " + std::to_string(t.width) + " x " + std::to_string(t.height) + " of format " +
                          std::to_string(t.format) + ", the cache copies it into " + std::to_string(w) + " x " +
                          std::to_string(h) + " of format " + std::to_string(format));
    }
    // The texel at the middle of a region, against the colour wanted.
    void colourAt(const C3dReadTexture& t, const float r[4], uint32_t want, const std::string& what, const char* part) {
        // The middle lies clear of the trim at a region's ends, so the main colour is expected:
        // shorts in the 512 x 256 atlas are sampled at (320, 192). Callers establish the image's
        // size first.
        const int x = int((r[0] + r[2]) * 0.5f * float(t.width)), y = int((r[1] + r[3]) * 0.5f * float(t.height));
        // The top byte, alpha, is left out of the comparison.
        const uint32_t got = t.rgba[size_t(y) * size_t(t.width) + size_t(x)] & 0xFFFFFFu;
        char line[96];
        std::snprintf(line, sizeof line, "%s %06x, the kit record's %06x", part, got, want & 0xFFFFFFu);
        expect(got == (want & 0xFFFFFFu), what, line);
    }
};

}  // namespace

// Takes the records from the same kind of source as dressBuild and works out the wanted colours
// again, so files and records are compared afresh. The file callback returns null for an id it
// doesn't have, which is reported as a problem.
std::vector<std::string> dressCheck(const std::function<const PackBytes*(uint32_t id)>& file, const DressKitSource& kits,
                                    int* checks, const std::vector<uint32_t>& teams) {
    DressChecker ck;
    for (uint32_t team : teams)
        for (int d = 0; d < 2; d++) {
            DressColours choice[2];
            bool have = true;
            for (int b = 0; b < 2; b++) {
                uint8_t kit[DRESS_KIT_BYTES];
                have = have && kits(team, d + 2 * b, kit);
                if (have) choice[b] = dressColoursOf(kit);
            }
            // Without both records there is nothing to compare with, so the pair yields one
            // problem instead of one for each file.
            if (!ck.expect(have, "team " + std::to_string(team), "no kit records")) continue;
            for (int b = 0; b < 2; b++) {
                char what[96];
                // The buffer is reused for each file, so a copy is handed back; faceName has to
                // outlive the later calls.
                const auto name = [&](uint32_t part, const char* kind) {
                    std::snprintf(what, sizeof what, "team %u %s choice %d %s %05x", team, d ? "outfield" : "keeper", b, kind,
                                  dressFileId(team, d, b, part));
                    return std::string(what);
                };
                std::vector<C3dReadTexture> img;
                // The face file: its header's words unmasked, the check word over its stored block.
                const std::string faceName = name(DRESS_FACE, "face file");
                if (const PackBytes* f = file(dressFileId(team, d, b, DRESS_FACE));
                    ck.expect(f && f->size() >= uint32_t(APP_FACE_HEADER), faceName, "missing or shorter than its header")) {
                    // The keys are taken from the file, not worked out from its id, so a file made
                    // with other keys passes if its header agrees with them.
                    const uint32_t k0 = rd32(f->data()), k1 = rd32(f->data() + 4);
                    uint32_t w[4];
                    for (int i = 0; i < 4; i++) w[i] = rd32(f->data() + 8 + 4 * i) ^ appFaceMask(i + 2, k0, k1);
                    PackBytes block;
                    // The order matters: the stored size has to be inside the file before the
                    // check word runs over that many bytes and before the block is copied out and
                    // unpacked.
                    if (ck.expect(w[0] <= f->size() - APP_FACE_HEADER, faceName, "stored block past the file") &&
                        ck.expect(appFaceCheckWord(k0, k1, f->data() + APP_FACE_HEADER, w[0]) == w[3], faceName,
                                  "check word does not match") &&
                        ck.expect(unstore(PackBytes(f->begin() + APP_FACE_HEADER, f->begin() + APP_FACE_HEADER + w[0]), block),
                                  faceName, "stored block does not unpack") &&
                        ck.images(block, img, faceName) && ck.expect(img.size() == w[1] && img.size() >= 2, faceName, "image count")) {
                        ck.shape(img[0], kAtlasW, kAtlasH, TEXW_INDEX8, faceName);
                        ck.shape(img[1], kAtlasW / 2, kAtlasH / 2, TEXW_INDEX8, faceName);
                        // The result of shape isn't used above, so the size is tested again before
                        // colours are looked up at atlas positions.
                        if (img[0].width == kAtlasW && img[0].height == kAtlasH) {
                            ck.colourAt(img[0], DRESS_UV_SHORTS, dressRgb(choice[b].shorts), faceName, "shorts");
                            ck.colourAt(img[0], DRESS_UV_SOCKS, dressRgb(choice[b].socks), faceName, "socks");
                        }
                    }
                }
                const struct {
                    uint32_t part;
                    const char* kind;
                } stored[] = {{DRESS_SHORTS, "shorts overlay"}, {DRESS_SOCKS, "socks overlay"}, {DRESS_KIT, "kit file"},
                              {DRESS_LETTERS, "lettering file"}};
                for (const auto& s : stored) {
                    // dressBuild writes overlays for the outfield players only.
                    if (d == 0 && (s.part == DRESS_SHORTS || s.part == DRESS_SOCKS)) continue;
                    const std::string n = name(s.part, s.kind);
                    const PackBytes* f = file(dressFileId(team, d, b, s.part));
                    PackBytes pack;
                    // The null test has to stay first, since the next test dereferences the file.
                    // The first failure moves on to the next file, so one fault isn't reported
                    // several times.
                    if (!ck.expect(f != nullptr, n, "missing") || !ck.expect(unstore(*f, pack), n, "does not unpack") ||
                        !ck.images(pack, img, n) || !ck.expect(!img.empty(), n, "no images"))
                        continue;
                    if (s.part == DRESS_KIT) {
                        // The two palette images are counted but not looked into; size and colours
                        // are tested on the kit image.
                        if (!ck.expect(img.size() == 3, n, "not a kit image and two palettes") ||
                            !ck.shape(img[0], kKitW, kKitH, TEXW_INDEX4, n))
                            continue;
                        ck.colourAt(img[0], DRESS_UV_SHIRT, dressRgb(choice[b].shirt), n, "shirt");
                        ck.colourAt(img[0], DRESS_UV_SLEEVE, dressRgb(choice[b].sleeve), n, "sleeve");
                    } else if (s.part == DRESS_LETTERS) {
                        ck.shape(img[0], kLettersW, kLettersH, TEXW_INDEX4, n);
                    } else {
                        ck.shape(img[0], kAtlasW, kAtlasH, TEXW_INDEX8, n);  // drawn over the whole atlas
                    }
                }
            }
        }
    // The count is optional: callers that don't want it pass null.
    if (checks) *checks = ck.checks;
    return ck.problems;
}

// Tests that the files of dressTextureSets unpack and have the right shape; colours aren't
// compared, as no kit record stands behind them.
std::vector<std::string> dressCheckTextureSets(const std::function<const PackBytes*(uint32_t id)>& file, int* checks) {
    DressChecker ck;
    char what[64];
    for (int k = 0; k < 6; k++)
        for (uint32_t id = DRESS_PARTS_FIRST[k]; id < DRESS_PARTS_FIRST[k + 1]; id++) {
            std::snprintf(what, sizeof what, "body part %d %05x", k, id);
            const PackBytes* f = file(id);
            // A body part is one bare texture in its block, so it is read directly, without the
            // pack step that heads and numbered bodies need.
            PackBytes t;
            C3dReadTexture img;
            std::string e;
            if (!ck.expect(f && unstore(*f, t), what, "missing or not stored") ||
                !ck.expect(c3dReadTexture(t.data(), t.size(), img, e), what, e))
                continue;
            ck.shape(img, kPartSize[k][0], kPartSize[k][1], TEXW_INDEX8, what);
        }
    // The heads by head number, then by dress number.
    std::vector<uint32_t> heads;
    // Both ranges hold the same kind of file, so one loop can test them; the split by id further
    // down only words the message.
    for (uint32_t h = 0; h < DRESS_HEADS; h++) heads.push_back(DRESS_HEAD_FIRST + h);
    for (uint32_t id = DRESS_A_NUMBERED_FIRST; id < DRESS_A_NUMBERED_END; id++) heads.push_back(id);
    for (const uint32_t id : heads) {
        if (id < DRESS_HEAD_FIRST + DRESS_HEADS)
            std::snprintf(what, sizeof what, "head %u %05x", id - DRESS_HEAD_FIRST, id);
        else
            std::snprintf(what, sizeof what, "numbered head %05x", id);
        const PackBytes* f = file(id);
        PackBytes pack;
        std::vector<PackBytes> blocks;
        std::string e;
        if (!ck.expect(f && unstore(*f, pack), what, "missing or not stored") ||
            !ck.expect(c3dReadPack(pack, blocks, e), what, e) || !ck.expect(blocks.size() == 3, what, "not a mesh and two images"))
            continue;
        C3dReadTexture big, small;
        // The two faces are tested separately, so a fault in the large one doesn't hide a fault in
        // the small one.
        if (ck.expect(c3dReadTexture(blocks[1].data(), blocks[1].size(), big, e), what, e))
            ck.shape(big, 128, 64, TEXW_INDEX8, what);
        if (ck.expect(c3dReadTexture(blocks[2].data(), blocks[2].size(), small, e), what, e))
            ck.shape(small, 64, 32, TEXW_INDEX8, what);
    }
    for (uint32_t id = DRESS_B_NUMBERED_FIRST; id < DRESS_B_NUMBERED_END; id++) {
        std::snprintf(what, sizeof what, "numbered body %05x", id);
        const PackBytes* f = file(id);
        PackBytes pack;
        std::vector<PackBytes> blocks;
        std::string e;
        // The cache takes one or two body blocks, then the body texture.
        if (!ck.expect(f && unstore(*f, pack), what, "missing or not stored") ||
            !ck.expect(c3dReadPack(pack, blocks, e), what, e) ||
            !ck.expect(blocks.size() == 2 || blocks.size() == 3, what, "not a body and its texture"))
            continue;
        // The texture is taken from the end because the number of mesh blocks before it may vary.
        C3dReadTexture body;
        if (ck.expect(c3dReadTexture(blocks.back().data(), blocks.back().size(), body, e), what, e))
            ck.shape(body, 64, 128, TEXW_INDEX8, what);
    }
    if (checks) *checks = ck.checks;
    return ck.problems;
}

// Turns a file back into its packed images, for both kinds of file. A face file is first cut down
// to its stored block; its check word isn't compared here, dressCheck does that.
bool dressReadImages(const PackBytes& entry, bool faceFile, std::vector<PackBytes>& images) {
    images.clear();
    PackBytes stored = entry, pack;
    if (faceFile) {
        if (entry.size() < uint32_t(APP_FACE_HEADER)) return false;
        const uint32_t k0 = rd32(entry.data()), k1 = rd32(entry.data() + 4);
        // Mask 2 belongs to header word 2, at byte 8, which holds the stored size. It is tested
        // against the file before the bytes are copied.
        const uint32_t bytes = rd32(entry.data() + 8) ^ appFaceMask(2, k0, k1);
        if (bytes > entry.size() - APP_FACE_HEADER) return false;
        stored.assign(entry.begin() + APP_FACE_HEADER, entry.begin() + APP_FACE_HEADER + bytes);
    }
    std::string e;
    return unstore(stored, pack) && c3dReadPack(pack, images, e);
}

// The game dresses the referee in the textures of these numbers.
static_assert(DRESS_REF_TEX_ATLAS == APP_TEX_REF_ATLAS && DRESS_REF_TEX_KIT == APP_TEX_REF_KIT);

// His shirt by kit number: the colours the match's kit choice tests the
// sides against (yellow (248, 248, 80) for two club sides).
constexpr uint16_t kRefereeShirts[DRESS_REFEREE_KITS] = {0x83FF, 0x83E0, 0x8000, 0x801F, 0xABFF, 0x83E0, 0x8000, 0x801F};

// A kit number past the table gets the black shirt. Trim is white on a black shirt and black on
// any other, and number and name follow it: kit 3 is 0x801F, red (248, 0, 0), with black trim, kit
// 2 black with white.
DressColours dressRefereeColours(uint32_t kit) {
    constexpr uint16_t kBlack = 0x8000, kWhite = 0xFFFF;
    const uint16_t shirt = kRefereeShirts[kit < DRESS_REFEREE_KITS ? kit : DRESS_REFEREE_BLACK];
    const uint16_t trim = shirt == kBlack ? kWhite : kBlack;
    return {shirt, trim, shirt, kBlack, trim, kBlack, trim, trim, trim};
}

std::vector<DressFile> dressRefereeFiles() {
    std::vector<DressFile> out;
    for (uint32_t k = 0; k < DRESS_REFEREE_KITS; k++) {
        // An atlas palette wants two choices, so the same colours are given twice and choice 0 is
        // painted.
        const DressColours c[2] = {dressRefereeColours(k), dressRefereeColours(k)};
        // The referee's files hold one texture each, packed without the image table, so
        // dressCheckReferee reads them as a bare texture.
        out.push_back({dressRefereeFileId(k, 0), packBlock(dressAtlasTexture(DRESS_REF_TEX_ATLAS, c, 0, 1), 1)});
        out.push_back({dressRefereeFileId(k, 1), packBlock(dressKitTexture(DRESS_REF_TEX_KIT, c[0]), 1)});
    }
    return out;
}

// Works out the wanted colours from the kit number, so no record source is needed.
std::vector<std::string> dressCheckReferee(const std::function<const PackBytes*(uint32_t id)>& file, int* checks) {
    DressChecker ck;
    for (uint32_t k = 0; k < DRESS_REFEREE_KITS; k++)
        for (int part = 0; part < 2; part++) {
            const DressColours c = dressRefereeColours(k);
            const uint32_t id = dressRefereeFileId(k, part);
            char what[64];
            std::snprintf(what, sizeof what, "referee file 0x%x", id);
            const PackBytes* f = file(id);
            PackBytes bytes;
            if (!ck.expect(f && unstore(*f, bytes), what, "missing or not stored")) continue;
            C3dReadTexture t;
            std::string e;
            if (!ck.expect(c3dReadTexture(bytes.data(), bytes.size(), t, e), what, e)) continue;
            // The number stored inside the texture is tested too, since the right picture under
            // another number wouldn't be the referee's.
            const uint32_t number = part ? DRESS_REF_TEX_KIT : DRESS_REF_TEX_ATLAS;
            ck.expect(t.number == number, what, "texture " + std::to_string(t.number) + ", his is " + std::to_string(number));
            if (part == 0) {
                if (!ck.shape(t, kAtlasW, kAtlasH, TEXW_INDEX8, what)) continue;
                ck.colourAt(t, DRESS_UV_SHORTS, dressRgb(c.shorts), what, "shorts");
                ck.colourAt(t, DRESS_UV_SOCKS, dressRgb(c.socks), what, "socks");
            } else {
                if (!ck.shape(t, kKitW, kKitH, TEXW_INDEX4, what)) continue;
                ck.colourAt(t, DRESS_UV_SHIRT, dressRgb(c.shirt), what, "shirt");
                ck.colourAt(t, DRESS_UV_SLEEVE, dressRgb(c.sleeve), what, "sleeve");
            }
        }
    if (checks) *checks = ck.checks;
    return ck.problems;
}

namespace {

// The plain kit's pieces in shades of white at entries 1 to 7 (0 unused):
// shirt, trim, sleeve, shorts, shorts trim, socks, socks trim.
constexpr uint8_t kPlainShade[8] = {0, 248, 176, 232, 240, 184, 248, 184};
// The usual atlas entries moved past the tinted ones: skin 0..63 to 160..,
// hair 64..95 to 224..; eyes and mouth (96..98) stay where they are.
constexpr uint32_t kPlainSkinAt = 160, kPlainHairAt = 224;
// Moves an ordinary atlas entry to its place in the plain palette, which frees entries 1 to 7 for
// the kit greys. Skin 45 becomes 205; hair 64 becomes 224 and hair 95 becomes 255, the last entry,
// so neither range has room to grow.
uint32_t plainIndex(uint32_t v) {
    if (v < A_HAIR) return kPlainSkinAt + v;
    if (v < A_EYE) return kPlainHairAt + (v - A_HAIR);
    // Only choice 0 is mapped, because plainAtlas paints no other.
    if (v == uint32_t(dressShortsEntry(0)) || v == uint32_t(dressShortsEntry(0)) + 1)
        return DRESS_PLAIN_SHORTS + (v - uint32_t(dressShortsEntry(0)));
    if (v == uint32_t(dressSocksEntry(0)) || v == uint32_t(dressSocksEntry(0)) + 1)
        return DRESS_PLAIN_SOCKS + (v - uint32_t(dressSocksEntry(0)));
    return v;
}
uint32_t grey(uint8_t level) { return texwColour(level, level, level); }
// Multiplying by 0x421 puts the same five bits in all three channels. The shades in kPlainShade
// are multiples of 8, so nothing is lost on the way back through dressRgb: 176 gives 22, and 22 *
// 8 is 176 again.
uint16_t greyWord(uint8_t level) { return uint16_t(0x8000 | (level >> 3) * 0x421); }

// The plain atlas (step 1) or its small copy (step 2).
PackBytes plainAtlas(uint32_t number, int step) {
    // Only the skin, hair, eye and mouth colours are taken from this palette, so empty kit colours
    // do no harm.
    const DressColours none[2] = {};
    const std::vector<uint32_t> usual = atlasPalette(none, 0);
    TexwImage t = image(number, kAtlasW / step, kAtlasH / step, TEXW_INDEX8);
    t.palette.assign(256, texwColour(0, 0, 0));
    // Colours and texels both move through plainIndex, so each entry keeps its colour in the new
    // place.
    for (uint32_t v = 0; v <= A_MOUTH; v++) t.palette[plainIndex(v)] = usual[v];
    // The moved entries start at 96, so the greys overwrite none of them. Entry 0 stays black.
    for (int i = 1; i < 8; i++) t.palette[size_t(i)] = grey(kPlainShade[i]);
    for (int y = 0; y < kAtlasH; y += step)
        for (int x = 0; x < kAtlasW; x += step) {
            // Coordinates are full size for either step, as in smallAtlas.
            const uint32_t part = kitPartTexel(x, y, 0);
            t.texels.push_back(plainIndex(part ? part : bodyTexel(x, y)));
        }
    return texwBuild(t);
}

}  // namespace

std::vector<DressFile> dressPlainFiles() {
    // The kit texture's shirt, trim and sleeve texels are entries 1 to 3.
    static_assert(DRESS_KIT_SHIRT == 1 && DRESS_KIT_TRIM == 2 && DRESS_KIT_SLEEVE == 3);
    // dressKitTexture reads just shirt, shirt trim and sleeve, so the other fields can stay zero.
    DressColours c{};
    c.shirt = greyWord(kPlainShade[DRESS_KIT_SHIRT]);
    c.shirtTrim = greyWord(kPlainShade[DRESS_KIT_TRIM]);
    c.sleeve = greyWord(kPlainShade[DRESS_KIT_SLEEVE]);
    const uint16_t white = greyWord(kPlainShade[DRESS_KIT_SHIRT]);
    std::vector<DressFile> out;
    // The same image numbers and order as in a team's face file, so both kinds have one layout.
    out.push_back({DRESS_PLAIN_FACE, faceFile(DRESS_PLAIN_FACE, {plainAtlas(kTexAtlas, 1), plainAtlas(kTexAtlas + 25, 2)})});
    out.push_back({DRESS_PLAIN_KIT, packBlock(packReloc({dressKitTexture(kTexKit, c), paletteImage(kTexKit + 5, 8, 8, white),
                                                         paletteImage(kTexKit + 5, 8, 8, white)}),
                                              1)});
    out.push_back({DRESS_PLAIN_LETTERS, packBlock(packReloc({paletteImage(kTexLetters, kLettersW, kLettersH, white)}), 1)});
    return out;
}

// Tests the three plain files by shape and by the grey at the middle of their parts. Each piece
// describes the first image of its file.
std::vector<std::string> dressCheckPlain(const std::function<const PackBytes*(uint32_t id)>& file, int* checks) {
    DressChecker ck;
    struct Piece {
        uint32_t id;
        bool face;
        int w, h;
        uint8_t format;
        const char* what;
    };
    const Piece pieces[] = {{DRESS_PLAIN_FACE, true, kAtlasW, kAtlasH, TEXW_INDEX8, "plain face file"},
                            {DRESS_PLAIN_KIT, false, kKitW, kKitH, TEXW_INDEX4, "plain kit file"},
                            {DRESS_PLAIN_LETTERS, false, kLettersW, kLettersH, TEXW_INDEX4, "plain lettering file"}};
    for (const Piece& p : pieces) {
        char what[64];
        std::snprintf(what, sizeof what, "%s 0x%x", p.what, p.id);
        const PackBytes* f = file(p.id);
        std::vector<PackBytes> images;
        if (!ck.expect(f && dressReadImages(*f, p.face, images) && !images.empty(), what, "missing or unreadable")) continue;
        std::vector<C3dReadTexture> read;
        // Each image is read on its own, so one unreadable image is reported and the rest are
        // still looked at; the image counts below then fail as well.
        for (const PackBytes& b : images) {
            C3dReadTexture t;
            std::string e;
            if (ck.expect(c3dReadTexture(b.data(), b.size(), t, e), what, e)) read.push_back(t);
        }
        if (read.empty() || !ck.shape(read[0], p.w, p.h, p.format, what)) continue;
        if (p.id == DRESS_PLAIN_FACE) {
            ck.expect(read.size() == 2, what, "not an atlas and its small copy");
            // The region constants give the place and kPlainShade the level, so this holds only
            // while plainIndex sends the shorts to DRESS_PLAIN_SHORTS.
            ck.colourAt(read[0], DRESS_UV_SHORTS, grey(kPlainShade[DRESS_PLAIN_SHORTS]), what, "shorts");
            ck.colourAt(read[0], DRESS_UV_SOCKS, grey(kPlainShade[DRESS_PLAIN_SOCKS]), what, "socks");
        } else if (p.id == DRESS_PLAIN_KIT) {
            ck.expect(read.size() == 3, what, "not a kit image and two palettes");
            // The shirt went through greyWord and dressRgb while the wanted value comes straight
            // from grey; they agree because the shade is a multiple of 8.
            ck.colourAt(read[0], DRESS_UV_SHIRT, grey(kPlainShade[DRESS_KIT_SHIRT]), what, "shirt");
        }
    }
    if (checks) *checks = ck.checks;
    return ck.problems;
}
