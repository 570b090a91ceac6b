// The stadium scene's resource slots, scene block, settings and lights.
#include "render/scenedata.h"

#include <cstring>

#include "render/scenepoints.h"
#include "render/stadiumbounds.h"
#include "render/texture/texheader.h"
#include "runtime/light.h"
#include "runtime/objmodel.h"
#include "runtime/texture.h"

// Turns the loaded scene data into bound tables and answers questions from them. fxSceneBindData
// splits the block found through its slot, hands the collision, shade-map and point tables to
// their own modules and keeps two pointers, to the settings and to the lighting record. The
// accessors read through those pointers on each call; nothing is copied, so the block must outlive
// the binding. fxSceneOptions.altLighting must be set before binding, because the lighting record
// is chosen then, while the accessors test the flag afresh.
void* fxSceneSlots[FX_SCENE_SLOTS];
FxSceneTable fxSceneBoardTable;
FxSceneLights fxSceneLights;
FxSceneOptions fxSceneOptions;

namespace {

const uint8_t* gSettings;
const LightSet* gLighting;

uint32_t rd32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// There is no check of the index here: fxSceneSetSettings has verified 49 bytes, and the highest
// index read is 48, the last sky colour byte.
uint8_t byteAt(uint32_t at) { return gSettings ? gSettings[at] : 0; }
int16_t i16At(uint32_t at) {
    if (!gSettings) return 0;
    int16_t v;
    std::memcpy(&v, gSettings + at, 2);
    return v;
}

constexpr uint32_t kSceneTables = FX_SCENE_TABLES;
// In slot order, not numeric order: entry i belongs to slot FX_SLOT_TEX10200 + i.
constexpr uint32_t kTexNumbers[3] = {10200, 10202, 10201};
// About 1/255, so 255 becomes 1.0 and 153 becomes 0.6.
constexpr float kByteToUnit = 0.003921569f;

}  // namespace

int fxSceneBlockRead(void* bytes, uint32_t size, FxSceneBlock* out) {
    *out = FxSceneBlock{};
    if (!bytes || size < 8) return 0;
    auto* b = static_cast<uint8_t*>(bytes);
    const uint32_t count = rd32(b), table = rd32(b + 4);
    // The sum is made in 64 bits because a huge offset would wrap: 0xFFFFFFF0 + 20 is 4 in 32 bits
    // and would pass.
    if (count != kSceneTables || table < 8 || uint64_t(table) + 4 * kSceneTables > size) return 0;
    uint32_t at[kSceneTables];
    for (uint32_t i = 0; i < kSceneTables; i++) {
        at[i] = rd32(b + table + 4 * i);
        // A table starts past the offsets and inside the block.
        if (at[i] != 0 && (at[i] < table + 4 * kSceneTables || at[i] >= size)) return 0;
    }
    // Offsets may come in any order, so a table's end is the nearest larger offset, or the block's
    // end. With offsets 28, 100, 0, 60, 200 in a block of 300 bytes the sizes are 32, 100, none,
    // 40 and 100. Filling starts only after every offset has passed, so a failure leaves no
    // partial result.
    for (uint32_t i = 0; i < kSceneTables; i++) {
        if (!at[i]) continue;
        uint32_t end = size;
        for (uint32_t j = 0; j < kSceneTables; j++)
            if (at[j] > at[i] && at[j] < end) end = at[j];
        out->table[i] = FxSceneTable{b + at[i], end - at[i]};
    }
    return 1;
}

int fxSceneSetSettings(const void* table, uint32_t size) {
    // Cleared before any check, so a failed bind leaves the accessors answering for no scene, not
    // for the previous one.
    gSettings = nullptr;
    gLighting = nullptr;
    if (!table || size < FX_SETTINGS_TABLE_BYTES) return 0;
    const auto* t = static_cast<const uint8_t*>(table);
    const uint32_t settings = rd32(t), light = rd32(t + (fxSceneOptions.altLighting ? 8 : 4));
    if (uint64_t(settings) + FX_SETTINGS_BYTES > size || uint64_t(light) + sizeof(LightSet) > size) return 0;
    gSettings = t + settings;
    gLighting = reinterpret_cast<const LightSet*>(t + light);
    return 1;
}

const LightSet* fxGetSceneLighting() { return gLighting; }
const uint8_t* fxSceneSettings() { return gSettings; }

void fxSceneBindData() {
    FxSceneBlock block;
    auto* slot = static_cast<FxSceneTable*>(fxSceneSlots[FX_SLOT_SCENE_BLOCK]);
    if (!slot || !fxSceneBlockRead(slot->bytes, slot->size, &block)) block = FxSceneBlock{};
    const FxSceneTable& c0 = block.table[FX_SCENE_COLLISION0];
    const FxSceneTable& c2 = block.table[FX_SCENE_COLLISION2];
    // A missing collision table is skipped, which keeps the set already installed, such as the
    // stock bounds fxSceneSetup puts in slot 0. The shade map, points and settings are passed on
    // even when null.
    if (c0.bytes) fxSetCollisionSet(0, c0.bytes, c0.size);
    if (c2.bytes) fxSetCollisionSet(2, c2.bytes, c2.size);
    const FxSceneTable& shade = block.table[FX_SCENE_SHADE_MAP];
    fxSetShadeMap(shade.bytes, shade.size);
    const FxSceneTable& points = block.table[FX_SCENE_POINTS];
    fxSetScenePoints(points.bytes, points.size);
    const FxSceneTable& s = block.table[FX_SCENE_SETTINGS];
    fxSceneSetSettings(s.bytes, s.size);
}

// Returns the raw byte, as several accessors here do, so test for non-zero rather than for 1.
int fxSceneHasWeather() { return byteAt(2); }
int fxSceneIsWetPitch() { return byteAt(3); }
int fxSceneGetFlag4() { return byteAt(4); }
int fxSceneIsGreyLight() { return byteAt(5) ? 1 : 0; }
int fxSceneGetLayer12Kind() { return byteAt(6); }
int fxSceneGetFlag8() { return byteAt(8); }
int fxSceneHasSun() { return byteAt(10) ? 1 : 0; }
int fxSceneGetSmokeStrength() { return byteAt(11); }
int16_t fxSceneGetFireworkHeight() { return i16At(12); }
float fxSceneGetValue14() { return float(byteAt(14)); }
uint8_t fxSceneGetByte15() { return byteAt(15); }
int fxSceneGetByte16() { return byteAt(16); }
int fxSceneGetByte17() { return byteAt(17); }

void fxSceneGetColourOffsets(int16_t* r, int16_t* g, int16_t* b) {
    // The alternative lighting values lie ten bytes after the ordinary ones: offsets at 30 for 20,
    // alpha factor at 36 for 26, tint range at 38 for 28.
    const uint32_t at = fxSceneOptions.altLighting ? 30 : 20;
    *r = i16At(at);
    *g = i16At(at + 2);
    *b = i16At(at + 4);
}
int fxSceneGetAlphaFactor() { return byteAt(fxSceneOptions.altLighting ? 36 : 26); }
void fxSceneGetDirTintRange(uint8_t* upper, uint8_t* base) {
    const uint32_t at = fxSceneOptions.altLighting ? 38 : 28;
    *upper = byteAt(at);
    *base = byteAt(at + 1);
}
void fxSceneGetTeamScale(int kind, uint8_t out[3]) {
    // Halved: palModulateRgb scales by k / 128, so a stored 255 leaves a colour nearly as it is.
    const uint32_t at = kind == 1 ? 40 : 43;
    for (uint32_t i = 0; i < 3; i++) out[i] = uint8_t(byteAt(at + i) >> 1);
}
void fxGetSkySettings(uint8_t* follow, uint8_t colour[3]) {
    *follow = byteAt(9);
    for (uint32_t i = 0; i < 3; i++) colour[i] = fxSceneOptions.altLighting ? byteAt(46 + i) : 0;
}
// When byte 19 is 0 the outputs are left unwritten, so check the result before using them.
int fxSceneGetBoundsPoint(float* x, float* z) {
    if (!byteAt(19)) return 0;
    return fxGetBoundsPoint(x, z);
}
// With no settings bound this still fills in the 9600 variant, not zeros.
void fxSceneGetBounds(float out[7]) {
    const bool longSide = byteAt(7) != 0;
    const float d = longSide ? 10176.0f : 9600.0f;
    const float v[7] = {-2752.0f, 0.0f, d, 2752.0f, 0.0f, d, longSide ? 1.0f : 0.0f};
    std::memcpy(out, v, sizeof v);
}

void fxSceneGetLightColours(uint8_t ambient[4], uint8_t light[4]) {
    static const uint8_t kGrey[2][3] = {{153, 153, 153}, {255, 255, 255}};
    static const uint8_t kWeather[2][3] = {{103, 102, 117}, {88, 89, 74}};
    static const uint8_t kFine[2][3] = {{116, 115, 131}, {254, 255, 240}};
    // A grey-light scene keeps its colours whatever the weather.
    const uint8_t(*c)[3] = fxSceneIsGreyLight() ? kGrey : fxSceneOptions.weather ? kWeather : kFine;
    for (int i = 0; i < 3; i++) {
        ambient[i] = c[0][i];
        light[i] = c[1][i];
    }
    ambient[3] = light[3] = 255;
}

// Call after the settings are bound and the options set, since the grey-light byte and the weather
// choose the colours.
void fxSceneSetLights() {
    FxSceneLights& l = fxSceneLights;
    l.half0 = l.half1 = l.either = 0;
    // Half 0 of the stand props belongs to the supporters of side 1.
    if (fxSceneOptions.supporters[0]) l.half0 = l.either = 1;
    if (fxSceneOptions.supporters[1]) l.half1 = l.either = 1;
    const float down[3] = {0.0f, 1.0f, 0.0f}, up[3] = {-0.0f, -1.0f, -0.0f};
    std::memcpy(l.direction, down, sizeof down);
    std::memcpy(l.reverse, up, sizeof up);
    // These stay on the 0..255 scale, unlike the ambient and light colours scaled to 0..1 below.
    const float a[4] = {139.2f, 139.2f, 139.2f, 255.0f}, b[4] = {207.0f, 207.0f, 207.0f, 255.0f};
    std::memcpy(l.fixedA, a, sizeof a);
    std::memcpy(l.fixedB, b, sizeof b);
    uint8_t ambient[4], light[4];
    fxSceneGetLightColours(ambient, light);
    for (int i = 0; i < 4; i++) {
        l.ambient[i] = float(ambient[i]) * kByteToUnit;
        l.light[i] = float(light[i]) * kByteToUnit;
    }
}

void fxSceneRegisterTextures() {
    for (int i = 0; i < 3; i++) {
        void* header = fxSceneSlots[FX_SLOT_TEX10200 + i];
        if (!header) continue;
        sysSetWord12(header, kTexNumbers[i]);
        TexAdd(header);
    }
}
// Finds the headers through the slots again, so they must still hold what was registered.
void fxSceneReleaseTextures() {
    for (int i = 0; i < 3; i++)
        if (void* header = fxSceneSlots[FX_SLOT_TEX10200 + i]) TexRelease(header);
}

// Only forgets the pointers and frees nothing; release the textures first, while their slots are
// still filled.
void fxSceneDataReset() {
    for (void*& s : fxSceneSlots) s = nullptr;
    gSettings = nullptr;
    gLighting = nullptr;
    fxSceneLights = FxSceneLights{};
    fxSceneOptions = FxSceneOptions{};
}
