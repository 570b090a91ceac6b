/*
 * Turns pitch coordinates into zone numbers, and into 16-bit packed positions and back. Both
 * codings use the same half length and half width, and points off the pitch fall into the nearest
 * edge cell.
 */
#include "match/camera/records/zones.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kHalfLength = 13465.0f;
constexpr float kHalfWidth = 8729.0f;
constexpr float kColumn = 3366.25f;
constexpr float kRow = 2909.6667f;
constexpr float kStepsX = 0.011139993f;  // 300 steps over the length
constexpr float kStepsZ = 0.011456066f;  // 200 over the width
constexpr int kMaxI = 300;
constexpr int kMaxJ = 200;
constexpr int kRowStride = 301;
}  // namespace

int recZoneColumn(float x) {
    const float d = x + kHalfLength;
    if (d < 0.0f) return 0;
    if (d >= 2.0f * kHalfLength) return REC_ZONE_COLUMNS - 1;
    // x = 0 gives 13465 / 3366.25 = 4, the first column of the upper half.
    return std::min(int(d / kColumn), REC_ZONE_COLUMNS - 1);
}
int recZoneRow(float z) {
    const float d = z + kHalfWidth;
    if (d < 0.0f) return 0;
    if (d >= 2.0f * kHalfWidth) return REC_ZONE_ROWS - 1;
    return std::min(int(d / kRow), REC_ZONE_ROWS - 1);
}
int recZoneIndex(float x, float z) { return recZoneOf(recZoneColumn(x), recZoneRow(z)); }
int recZoneOf(int column, int row) { return column + REC_ZONE_COLUMNS * row; }
// The mask and the shift below hold only while a row has eight columns.
int recZoneColumnOf(int zone) { return zone & 7; }
int recZoneRowOf(int zone) { return zone >> 3; }

uint16_t recPackPosition(int mirror, float x, float z) {
    // Far-off points are held near the pitch first, so the steps fit an int.
    const float fx = std::clamp((x + kHalfLength) * kStepsX, -1000.0f, 1000.0f);
    const float fz = std::clamp((z + kHalfWidth) * kStepsZ, -1000.0f, 1000.0f);
    int i = int(std::floor(fx + 0.5f));
    int j = int(std::floor(fz + 0.5f));
    if (mirror) {
        i = kMaxI - i;
        j = kMaxJ - j;
    }
    i = std::clamp(i, 0, kMaxI);
    if (j < 0) return uint16_t(i);
    // j counts rows of 301 because i runs from 0 to 300. The centre gives 100 * 301 + 150 = 30250,
    // and the largest value, 60500, still fits 16 bits.
    return uint16_t(std::min(j, kMaxJ) * kRowStride + i);
}

void recUnpackPosition(uint16_t packed, float* x, float* z) {
    if (x) *x = (float(packed % kRowStride) / 150.0f - 1.0f) * kHalfLength;
    if (z) *z = (float(packed / kRowStride) * 0.01f - 1.0f) * kHalfWidth;
}
