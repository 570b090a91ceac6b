/*
 * Sorts kit colours into classes and decides which classes are too alike to meet. A colour is
 * turned into Lab values, its nearest palette entry is found by raw distance, and that entry's
 * number is folded into a class, which then picks a row of the clash table. A class number is
 * itself a palette index, so a caller can turn it back into a colour. All results come from
 * constant tables, with no state kept between calls.
 */
#include "matchui/menus/kitcolour.h"

#include <cmath>

namespace {
constexpr uint8_t kPalette[MM_KIT_PALETTE][3] = {
    {255, 255, 255}, {190, 190, 190}, {140, 140, 140}, {90, 90, 90},   {0, 0, 0},       {146, 229, 247}, {48, 201, 233},
    {0, 145, 178},   {0, 89, 111},    {0, 46, 56},     {146, 211, 248}, {48, 164, 234}, {17, 127, 194},  {0, 67, 111},
    {0, 33, 56},     {144, 185, 245}, {47, 118, 231},  {0, 66, 176},    {0, 40, 108},   {0, 21, 53},     {193, 145, 246},
    {131, 47, 232},  {79, 0, 175},    {49, 0, 109},    {24, 0, 53},     {230, 134, 234}, {245, 80, 250}, {171, 2, 178},
    {119, 0, 124},   {64, 0, 67},     {246, 145, 177}, {232, 47, 104},  {193, 16, 71},  {144, 0, 45},    {77, 0, 23},
    {253, 90, 90},   {233, 19, 19},   {190, 0, 0},     {131, 0, 0},     {70, 0, 0},     {253, 144, 89},  {233, 91, 17},
    {190, 64, 0},    {131, 44, 0},    {49, 17, 0},     {247, 189, 131}, {233, 131, 20}, {190, 98, 0},    {133, 69, 1},
    {70, 37, 1},     {246, 229, 130}, {233, 205, 19},  {192, 165, 0},   {132, 112, 0},  {70, 61, 0},     {212, 248, 130},
    {172, 233, 20},  {134, 191, 0},   {94, 132, 1},    {52, 72, 0},     {168, 246, 129}, {91, 234, 17},  {54, 160, 0},
    {33, 98, 0},     {17, 50, 0},     {90, 253, 197},  {6, 218, 145},   {0, 160, 104},  {0, 98, 65},     {0, 49, 33},
    {240, 144, 176}, {200, 192, 136},
};
// The class of palette entries 5..69 by ranges: first entry, last entry, class.
struct ClassRange {
    uint8_t first, last, cls;
};
constexpr ClassRange kRanges[] = {
    {5, 7, 6},    {8, 9, 7},    {10, 12, 11}, {13, 14, 12}, {15, 17, 16}, {18, 19, 17}, {20, 22, 21},
    {23, 24, 22}, {25, 27, 26}, {28, 29, 28}, {30, 32, 31}, {33, 34, 33}, {35, 37, 36}, {38, 39, 37},
    {40, 42, 41}, {43, 44, 43}, {45, 47, 46}, {48, 49, 48}, {50, 52, 51}, {53, 54, 53}, {55, 57, 56},
    {58, 59, 58}, {60, 62, 61}, {63, 64, 62}, {65, 67, 66}, {68, 69, 67},
};
// Own classes, the classes they clash with (ending at 255) and the class put in their place.
struct Conflict {
    uint8_t own[2];
    // 255 has to end the list: the places a row leaves out are zero, and 0 is a real class. The
    // longest row fills all 18 places, so a longer one needs a bigger array.
    uint8_t with[18];
    uint8_t replacement;
};
constexpr uint8_t E = 255;
constexpr Conflict kConflicts[] = {
    {{0, E}, {0, 71, E}, 3},
    {{3, E}, {3, E}, 0},
    {{4, E}, {3, 17, 22, 38, 43, E}, 6},
    {{6, 7}, {6, 7, 11, 12, 16, 17, 21, 22, 66, 67, E}, 36},
    {{11, 12}, {6, 7, 11, 12, 16, 17, 26, 28, 66, 67, E}, 41},
    {{16, 17}, {6, 7, 11, 12, 16, 17, 21, 22, 26, 28, E}, 46},
    {{21, 22}, {6, 7, 11, 12, 16, 17, 21, 22, 26, 28, E}, 51},
    {{26, 28}, {6, 7, 11, 12, 16, 17, 26, 28, 31, 33, 36, 37, 41, 43, 46, 48, 70, E}, 56},
    {{31, 33}, {26, 28, 31, 33, 36, 37, 41, 43, 46, 48, 70, E}, 61},
    {{36, 37}, {28, 31, 33, 36, 37, 41, 43, 46, 48, E}, 66},
    {{41, E}, {26, 28, 31, 33, 36, 37, 41, 43, 46, 48, 51, 53, E}, 6},
    {{43, E}, {31, 33, 36, 37, 41, 43, 46, 48, 53, E}, 6},
    {{46, 48}, {26, 28, 31, 33, 36, 37, 41, 43, 46, 48, 51, 53, 56, 58, E}, 11},
    {{51, 53}, {41, 46, 48, 51, 53, 56, 58, 61, 62, 71, E}, 16},
    {{56, 58}, {6, 7, 46, 48, 51, 53, 56, 58, 61, 62, 66, 67, 71, E}, 21},
    {{61, 62}, {6, 7, 51, 53, 56, 58, 61, 62, 66, 67, E}, 26},
    {{66, 67}, {6, 7, 11, 12, 56, 58, 61, 62, 66, 67, E}, 31},
    {{70, E}, {61, 62, 66, 67, 70, E}, 53},
    {{71, E}, {0, 51, 53, 56, 58, E}, 46},
};

// Each class that mmKitColourClass returns has exactly one row here; MM_KIT_CLASS_NONE has none
// and gives null.
const Conflict* conflictOf(int own) {
    for (const Conflict& c : kConflicts)
        if (c.own[0] == own || c.own[1] == own) return &c;
    return nullptr;
}

struct Lab {
    float l, a, b;
};
// Undoes a 2.2 gamma and scales the sums so that white comes near 1 on each axis; alpha is
// ignored. The cube root is used right down to zero, so black gets l = -16 and not 0, and black to
// white is a raw distance of 115.
Lab toLab(uint32_t colour) {
    float v[3];
    for (int c = 0; c < 3; c++) v[c] = std::pow(float((colour >> (8 * c)) & 0xff) / 255.0f, 2.2f);
    const float y = (0.2123f * v[0] + 0.701f * v[1] + 0.0858f * v[2]) * 100.0f * 0.01f;
    const float x = (0.3933f * v[0] + 0.3651f * v[1] + 0.1903f * v[2]) * 100.0f * 0.010521332f;
    const float z = (0.0182f * v[0] + 0.1117f * v[1] + 0.957f * v[2]) * 100.0f * 0.0091834111f;
    const float cy = std::cbrt(y), cx = std::cbrt(x), cz = std::cbrt(z);
    return Lab{116.0f * cy - 16.0f, 500.0f * (cx - cy), 200.0f * (cy - cz)};
}
}  // namespace

uint32_t mmKitPaletteColour(int n) {
    if (n < 0 || n >= MM_KIT_PALETTE) return 0;
    const uint8_t* p = kPalette[n];
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | 0xffu << 24;
}

float mmKitColourDistance(uint32_t a, uint32_t b, int raw) {
    const Lab la = toLab(a), lb = toLab(b);
    // Each difference truncated toward zero before the square.
    const float dl = std::trunc(la.l - lb.l), da = std::trunc(la.a - lb.a), db = std::trunc(la.b - lb.b);
    const float e = std::sqrt(dl * dl + da * da + db * db);
    if (raw == 1) return e;
    if (e <= 30.0f) return 0.0f;
    if (e >= 100.0f) return 100.0f;
    // Stretches 30..100 over about 0..100: a raw 65 gives 35 * 1.4285 = 49.9975, which an int cast
    // makes 49.
    const float s = (70.0f - (100.0f - e)) * 1.4285f;
    return s > 100.0f ? 100.0f : s;
}

int mmKitColourClass(uint32_t colour) {
    float best = 1000.0f;
    int n = 0;
    for (int i = 0; i < MM_KIT_PALETTE; i++) {
        if (i == 5 || i == 10 || i == 15 || i == 20) continue;
        // Raw is needed: the score is 0 for everything up to 30 apart, and the first such entry
        // would win. On equal distances the lower entry stays.
        const float d = mmKitColourDistance(colour, mmKitPaletteColour(i), 1);
        if (d < best) {
            best = d;
            n = i;
        }
    }
    if (n == 0) return 0;
    // Greys and black share class 3, so class 4 is never returned.
    if (n <= 4) return 3;
    for (const ClassRange& r : kRanges)
        if (n >= r.first && n <= r.last) return r.cls;
    return n;  // 70 and 71
}

// Not symmetric, so the order of the arguments matters: the row of 26 lists 6, but the row of 6
// does not list 26.
int mmKitClassesConflict(int own, int other) {
    const Conflict* c = conflictOf(own);
    if (!c) return 0;
    for (uint8_t w : c->with) {
        if (w == E) break;
        if (w == other) return 1;
    }
    return 0;
}

// A result equal to other means there was no clash, and callers rely on that. It holds because no
// row lists its own replacement. With own 37, other 36, alt1 0 and alt2 46, alt2 clashes too and 0
// is returned; without the alternatives it is the row's 66.
int mmKitConflictReplace(int own, int other, int alt1, int alt2, int useAlts) {
    if (!mmKitClassesConflict(own, other)) return other;
    if (useAlts == 1) {
        if (!mmKitClassesConflict(own, alt2)) return alt2;
        if (!mmKitClassesConflict(own, alt1)) return alt1;
    }
    const Conflict* c = conflictOf(own);
    return c ? c->replacement : other;
}
