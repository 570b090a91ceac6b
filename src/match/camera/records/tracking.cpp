/*
 * Samples open play frame by frame and condenses the samples into values per quarter.
 * recTrackPerson takes one person per call and gathers his zone counts in a buffer of his own,
 * while recTrackPlay credits the ball holder and spreads time over his team's areaTime. Both kinds
 * of sample wait for a flush: a flag in each person's buffer, and recHeader.quarterFlushPending
 * for the teams. The flushes write to the quarter before recHeader.quarterIndex, so the index has
 * to move on before they run. The share and territory getters read only the flushed grid and the
 * attack frames.
 */
#include "match/camera/records/tracking.h"

#include <algorithm>
#include <cmath>

#include "match/camera/records/eventlog.h"
#include "match/camera/records/queries.h"
#include "match/camera/records/teamrecords.h"
#include "match/camera/records/zones.h"
#include "match/camera/aireads/teamlines.h"
#include "match/camera/records/records.h"
#include "match/camera/records/stats.h"
#include "match/core/actionstates.h"
#include "match/core/ballowner.h"
#include "match/core/ball.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "runtime/motion.h"

namespace {
constexpr float kHalfLength = 13465.0f;
constexpr float kHalfWidth = 8729.0f;
// Eight columns share the length of 26930 units and six rows the width of 17458, which gives
// 3366.25 and 2909.6667. A change to the pitch size must change these two as well.
constexpr float kColumn = 3366.25f;
constexpr float kRow = 2909.6667f;
constexpr int kMostZones = 4;
constexpr uint32_t kMostPerQuarter = 60;
constexpr uint32_t kCellMax = 255;
constexpr int kAllRows = 6;
constexpr int kAllQuarters = 10;
}  // namespace

void recSpreadAreaTime(float area[6][8], float x, float z, float amount) {
    // The test asks for a point inside and negates it, so a NaN coordinate is turned away too.
    if (!area || !(x > -kHalfLength && x < kHalfLength && z > -kHalfWidth && z < kHalfWidth)) return;
    int zone[kMostZones];
    float weight[kMostZones];
    int n = 0;
    float sum = 0.0f;
    for (int c = 0; c < REC_ZONE_COLUMNS && n < kMostZones; ++c) {
        // Distance from the point to the column's centre, measured from the pitch's edge. At x = 0
        // the centres of columns 3 and 4 are both 1683.125 away; at z = 0 rows 2 and 3 tie as
        // well, so an amount of 16 is split 4 to each of four zones.
        const float dx = std::fabs((float(c) + 0.5f) * kColumn - (x + kHalfLength));
        if (dx > kColumn) continue;
        for (int r = 0; r < REC_ZONE_ROWS && n < kMostZones; ++r) {
            const float dz = std::fabs((float(r) + 0.5f) * kRow - (z + kHalfWidth));
            if (dz > kRow) continue;
            // The two divisors are crossed, but the product is still the row share times the
            // column share. Squaring it favours the nearest zone: shares of 0.75 and 0.25 along
            // one axis become 0.9 and 0.1 once divided by the sum.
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
                    // A negative time is raised to 0 before the cast, since a negative float has
                    // no defined unsigned value. A time of 5000 with quarterFrames 187 adds 26;
                    // the remainder is dropped.
                    const uint32_t add = std::min(kMostPerQuarter, uint32_t(std::max(0.0f, t.areaTime[r][c])) / d);
                    uint32_t& cell = t.territory[q - 1][r][c];
                    cell = std::min(kCellMax, cell + add);
                }
                // Cleared even when nothing was added, so time from before the first quarter
                // change does not run into a later quarter.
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
    // Rounds up, so a cell with any territory shows at least 1: 1 and 16 give 1, 17 gives 2.
    // Quarters 8 and 9 match neither branch and give 0.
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
    // The share is cut to a whole number and the other side takes the rest, so the two always add
    // up to 100: sums of 1 and 2 give 33 and 67.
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

namespace {
constexpr int kPersonsSampled = 22;
constexpr float kUnitsPerMetre = 256.0f;
constexpr uint32_t kCountMax = 65535;
constexpr uint32_t kQuarterValueMax = 15;
constexpr int kQuarters = 8;
constexpr float kBallAreaWeight = 16.0f;
// Action states that wear the kit: slides, falls and the keeper's dives.
constexpr uint8_t kWearStates[] = {ACT_13_STRIKE, ACT_16_KNOCKED_DOWN, ACT_20_STAGGER, ACT_55_STRIKE_CONTEST,
                                   ACT_68_STRIKE_DEFLECT, GK_132_DIVE_RECOVER, GK_137_BODY_SAVE, GK_145_FEET_DIVE};
constexpr uint32_t kNoCase = 0, kCaseRestart = 11;
constexpr uint32_t kAttackCaseA = 4, kAttackCaseB = 5;

// The person's own record: the one his (team, slot) leads to.
PlayerMatchRecord* ownRecord(const PersonRecord& p) {
    const int k = recStatsIndex(p.team & 1, p.squadSlot);
    if (k < 0) return nullptr;
    PlayerMatchRecord* r = &recGetTeamPlayers(p.team & 1)[k];
    // The index alone is not enough: the record found there must also carry this person's slot, or
    // he counts as having none.
    return r->slot == p.squadSlot ? r : nullptr;
}

uint16_t bump(uint16_t v) { return uint16_t(std::min<uint32_t>(kCountMax, v + 1u)); }

int quarter() { return std::min<int>(recHeader.quarterIndex, kQuarters - 1); }
}  // namespace

void recRequestFlushAll() {
    for (int i = 1; i < REC_PERSONS; ++i) recPersonTracking[i].flush[0] = 1;
}

void recFlushTracking(PlayerMatchRecord* r, int person) {
    if (person < 1 || person >= REC_PERSONS) return;
    RecTrackingBuffer& b = recPersonTracking[person];
    const int q = recHeader.quarterIndex;
    // Each quarter owns four bits: index 1 fills bits 0 to 3, index 2 bits 4 to 7, and index 8 or
    // more the top four.
    const int shift = q >= 1 ? 4 * (std::min(q, kQuarters) - 1) : 0;
    const uint32_t d = std::max<uint32_t>(1, recHeader.quarterFrames);  // no frame rate: whole frames
    for (int z = 0; z < REC_ZONES; ++z) {
        if (r) {
            // Division rounds up, so a single sample already gives 1. The OR needs the quarter's
            // four bits to be empty: 5 over an old 3 would leave 7, not 8.
            r->zoneTime[z] |= std::min(kQuarterValueMax, (b.time[z] + d - 1) / d) << shift;
            r->zoneTouch[z] |= std::min(kQuarterValueMax, (b.touch[z] + d - 1) / d) << shift;
        }
        b.time[z] = b.touch[z] = 0;
    }
}

void recTrackPerson() {
    MatchRecordHeader& h = recHeader;
    const int i = int(h.frameCounter % kPersonsSampled) + 1;
    // Advanced before the early returns, so a person who is inactive or has no record cannot hold
    // up the rotation.
    h.frameCounter++;
    PersonRecord& p = mtPersons[i];
    if (!p.motion || !p.motion->active) return;
    // A person without a record of his own leaves the others' alone.
    PlayerMatchRecord* r = ownRecord(p);
    if (!r) return;
    // Turning both axes by the side keeps a person's zones facing one way when his side changes.
    const float s = p.side ? -1.0f : 1.0f;
    const float x = s * p.pos[0], z = s * p.pos[2];
    RecTrackingBuffer& b = recPersonTracking[i];
    const int zone = recZoneIndex(x, z);
    b.time[zone] = bump(b.time[zone]);
    // The straight line since his previous sample, 22 calls earlier; 512 units count as 2 metres.
    const float step = std::sqrt((x - r->lastX) * (x - r->lastX) + (z - r->lastZ) * (z - r->lastZ)) / kUnitsPerMetre;
    const int q = quarter();
    r->lastStep = step;
    r->distance[q] += step;
    if (BallOwner == i) r->possessionDistance[q] += step;
    r->lastX = x;
    r->lastZ = z;
    for (uint8_t st : kWearStates)
        if (p.actionState == st) {
            recPersonWear[i]++;
            recPersonCondition[i][0]++;
            break;
        }
    // Effort: the condition count scaled by the running performance and the
    // player's effort kind; the block keeps the peak.
    const float scale = float(recGetPlayerStatusByte(p.team & 1, p.squadSlot)) / 256.0f + 0.9f;
    const uint32_t kind = mtAbilityBits(mtSquadRecord(p.team & 1, p.squadSlot)->ability, ABIL_I15_W2);
    // With status byte 128 and kind 1 the scale is 1.4 and the divisor 2, so a count of 100 gives
    // 19.8, stored as 19.
    const float value = 1.0f / scale / (float(kind) * 1.5f + 0.5f) * float(recPersonCondition[i][0]) * 0.5555556f;
    const uint32_t v = value > 0.0f ? uint32_t(value) : 0u;
    if (v > recPersonCondition[i][1]) recPersonCondition[i][1] = v;
    // Flushed after this sample has been counted, so the sample goes into the same quarter value.
    if (b.flush[0]) {
        recFlushTracking(r, i);
        b.flush[0] = 0;
    }
}

void recTrackPlay() {
    const PlayCaseBlock& c = mtPlayCase->history[0];
    // Leaving here also skips the flush below; the pending flag stays set until a call with
    // another case code.
    if (c.code == kNoCase || c.code == kCaseRestart) return;
    if (c.person >= 1 && c.person < REC_PERSONS) {
        const PersonRecord& p = mtPersons[c.person];
        const int team = p.team & 1;
        const float s = p.side ? -1.0f : 1.0f;
        const float bx = mtBall->pos[0], bz = mtBall->pos[2];
        const int column = recZoneColumn(s * bx), row = recZoneRow(s * bz);
        recSpreadAreaTime(recTeams[team].areaTime, bx, bz, kBallAreaWeight);
        RecTrackingBuffer& b = recPersonTracking[c.person];
        b.touch[recZoneOf(column, row)] = bump(b.touch[recZoneOf(column, row)]);
        if (c.code == kAttackCaseA || c.code == kAttackCaseB) recTeams[team].attackFrames[quarter()]++;
    }
    if (recHeader.quarterFlushPending) {
        recHeader.quarterFlushPending = 0;
        recFlushAreaTimes();
    }
}

void recTrackLines() {
    MatchRecordHeader& h = recHeader;
    for (int t = 0; t < 2; ++t) {
        const TeamLinesRecord& l = TeamLines[h.sideHalf[t] & 1];
        recTeams[t].lineLengthSum += l.foreLine - l.rearLine2;
        recTeams[t].lineWidthSum += l.zMax - l.zMin;
    }
    // Counts the calls behind both sums, so that a mean can be taken from them.
    h.lineFrames++;
}
