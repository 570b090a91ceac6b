#include "match/camera/records/tracking.h"

#include <algorithm>
#include <cmath>

#include "match/camera/records/eventlog.h"
#include "match/camera/records/queries.h"
#include "match/camera/records/teamrecords.h"
#include "match/camera/records/zones.h"

namespace {
constexpr float kHalfLength = 13465.0f;
constexpr float kHalfWidth = 8729.0f;
constexpr float kColumn = 3366.25f;
constexpr float kRow = 2909.6667f;
constexpr int kMostZones = 4;
constexpr uint32_t kMostPerQuarter = 60;
constexpr uint32_t kCellMax = 255;
constexpr int kAllRows = 6;
constexpr int kAllQuarters = 10;
}  // namespace

void recSpreadAreaTime(float area[6][8], float x, float z, float amount) {
    if (!area || !(x > -kHalfLength && x < kHalfLength && z > -kHalfWidth && z < kHalfWidth)) return;
    int zone[kMostZones];
    float weight[kMostZones];
    int n = 0;
    float sum = 0.0f;
    for (int c = 0; c < REC_ZONE_COLUMNS && n < kMostZones; ++c) {
        const float dx = std::fabs((float(c) + 0.5f) * kColumn - (x + kHalfLength));
        if (dx > kColumn) continue;
        for (int r = 0; r < REC_ZONE_ROWS && n < kMostZones; ++r) {
            const float dz = std::fabs((float(r) + 0.5f) * kRow - (z + kHalfWidth));
            if (dz > kRow) continue;
            const float w = ((kRow - dz) / kColumn) * ((kColumn - dx) / kRow);
            zone[n] = recZoneOf(c, r);
            weight[n] = w * w;
            sum += weight[n];
            n++;
        }
    }
    for (int i = 0; i < n; ++i)
        area[recZoneRowOf(zone[i])][recZoneColumnOf(zone[i])] += sum > 0.0f ? amount * weight[i] / sum : amount;
}

void recFlushAreaTimes() {
    const int q = recHeader.quarterIndex;
    const uint32_t d = recHeader.quarterFrames;
    for (TeamMatchRecord& t : recTeams)
        for (int r = 0; r < REC_ZONE_ROWS; ++r)
            for (int c = 0; c < REC_ZONE_COLUMNS; ++c) {
                // Before the first quarter ends, or without a frame rate, there is no quarter to add to.
                if (q >= 1 && q <= 8 && d > 0) {
                    const uint32_t add = std::min(kMostPerQuarter, uint32_t(std::max(0.0f, t.areaTime[r][c])) / d);
                    uint32_t& cell = t.territory[q - 1][r][c];
                    cell = std::min(kCellMax, cell + add);
                }
                t.areaTime[r][c] = 0.0f;
            }
}

int recGetTerritoryCell(int team, int quarter, int column, int row) {
    if (team < 0 || team > 1 || column < 0 || column >= REC_ZONE_COLUMNS || row < 0 || row >= REC_ZONE_ROWS) return 0;
    int32_t cell = 0;
    if (quarter == kAllQuarters) {
        for (int q = 0; q < 8; ++q) cell += int32_t(recTeams[team].territory[q][row][column]);
    } else if (quarter >= 0 && quarter < 8) {
        cell = int32_t(recTeams[team].territory[quarter][row][column]);
    }
    return (cell + 15) / 16;
}

void recGetPossessionShare(int* share0, int* share1, int row, uint32_t period) {
    int first = 0, last = 0;
    recPeriodRange(period, &first, &last);
    uint32_t sum[2] = {0, 0};
    for (int t = 0; t < 2; ++t)
        for (int q = first; q < last; ++q)
            for (int r = 0; r < REC_ZONE_ROWS; ++r) {
                if (row != kAllRows && r != row) continue;
                for (int c = 0; c < REC_ZONE_COLUMNS; ++c) sum[t] += recTeams[t].territory[q][r][c];
            }
    int s0 = 50;
    if (sum[0] + sum[1] > 0) s0 = int(uint64_t(sum[0]) * 100 / (uint64_t(sum[0]) + sum[1]));
    if (share0) *share0 = s0;
    if (share1) *share1 = 100 - s0;
}

float recGetAttackShare(int team, uint32_t period) {
    int first = 0, last = 0;
    recPeriodRange(period, &first, &last);
    uint64_t sum[2] = {0, 0};
    for (int t = 0; t < 2; ++t)
        for (int q = first; q < last; ++q) sum[t] += recTeams[t].attackFrames[q];
    if (sum[0] + sum[1] == 0) return 50.0f;
    return float(sum[team & 1]) * 100.0f / float(sum[0] + sum[1]);
}
