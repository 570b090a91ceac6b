// The zone grid, rebuilt by the team schedule every ten frames and only read
// in between.
#include "match/ai/zonegrid.h"

#include <cstring>

#include "match/core/person.h"
#include "match/core/persontest.h"

uint8_t ZoneGrid[AI_ZONE_COLS * AI_ZONE_ROWS];

namespace {

// 27 / 26930 and 17 / 17458 as the f32 factors the grid is cut by.
constexpr float kColScale = 0.0010025994f, kRowScale = 0.0009737656f;
constexpr float kHalfLength = 13465.0f, kHalfWidth = 8729.0f;

int cellIndex(float v, float half, float scale, int cells) {
    int c = int((v + half) * scale);
    if (c >= cells) c = cells - 1;  // exactly on the far line
    if (c < 0) c = 0;
    return c;
}

// The cells of a shape: a column span and a row span per band, relative to
// the person's cell; columns are counted forward for the shapes that turn.
struct Band {
    int8_t c0, c1, r0, r1;
};
struct Shape {
    Band band[3];
    uint8_t bands;
    bool turns;  // columns mirror for side 1
};

const Shape* shapeOf(uint8_t shape, int side) {
    static const Shape k0 = {{{-1, 1, -2, -2}, {-2, 2, -1, 1}, {-1, 1, 2, 2}}, 3, false};
    static const Shape k1 = {{{-1, 1, -1, 1}}, 1, false};
    static const Shape k4 = {{{0, 2, -1, 1}}, 1, false};
    static const Shape k5 = {{{0, 1, -1, 1}}, 1, false};
    static const Shape k6 = {{{-2, 0, -1, 1}}, 1, false};
    static const Shape k7 = {{{-1, 0, -1, 1}}, 1, false};
    static const Shape k8 = {{{0, 2, -1, 1}}, 1, false};
    static const Shape k8Side1 = {{{-1, 1, -1, 1}}, 1, false};  // c + 1, c, c - 1: not a mirror
    static const Shape k16 = {{{0, 9, -1, 1}}, 1, true};
    switch (shape) {
    case 0: return &k0;
    case 1: return &k1;
    case 4: return &k4;
    case 5: return &k5;
    case 6: return &k6;
    case 7: return &k7;
    case 8: return side ? &k8Side1 : &k8;
    case 16: return &k16;
    default: return nullptr;
    }
}

}  // namespace

void aiBuildZoneGrid() {
    std::memset(ZoneGrid, 0, sizeof ZoneGrid);
    for (int i = 1; i <= 22; i++) {
        PersonRecord& p = mtPersons[i];
        const float x = p.pos[0], z = p.pos[2];
        if (!mtPersonIsActive(&p) || x < -kHalfLength || x > kHalfLength || z < -kHalfWidth || z > kHalfWidth) {
            p.zoneCol = p.zoneRow = -1;
            continue;
        }
        const int c = cellIndex(x, kHalfLength, kColScale, AI_ZONE_COLS);
        const int r = cellIndex(z, kHalfWidth, kRowScale, AI_ZONE_ROWS);
        ZoneGrid[c * AI_ZONE_ROWS + r] = uint8_t(ZoneGrid[c * AI_ZONE_ROWS + r] + (i <= 11 ? 1 : 16));
        p.zoneCol = int8_t(c);
        p.zoneRow = int8_t(r);
    }
}

int32_t aiZoneCellCount(uint8_t col, uint8_t row, uint8_t upper) {
    if (col >= AI_ZONE_COLS || row >= AI_ZONE_ROWS) return 0;
    const uint8_t cell = ZoneGrid[col * AI_ZONE_ROWS + row];
    return upper ? cell >> 4 : cell & 15;
}

uint8_t aiZoneOppCount(int person, uint8_t shape) {
    const PersonRecord& p = *mtPerson(uint32_t(person));
    const Shape* s = shapeOf(shape, p.side);
    if (!s || p.zoneCol < 0 || p.zoneRow < 0) return 0;
    const uint8_t upper = p.side ? 0 : 1;  // the opponents' nibble
    const int dir = s->turns && p.side ? -1 : 1;
    uint8_t sum = 0;
    for (int b = 0; b < s->bands; b++) {
        const Band& band = s->band[b];
        for (int dc = band.c0; dc <= band.c1; dc++)
            for (int dr = band.r0; dr <= band.r1; dr++)
                sum = uint8_t(sum + aiZoneCellCount(uint8_t(p.zoneCol + dir * dc), uint8_t(p.zoneRow + dr), upper));
    }
    return sum;
}
