// The match report lookups: each walks the list from its start.
#include "match/camera/records/report.h"

#include <cmath>
#include <cstring>

#include "match/camera/records/queries.h"
#include "match/camera/records/stats.h"
#include "match/camera/records/zones.h"
#include "match/camera/tactics/teamruns.h"

namespace {
constexpr uint8_t kTypeRun = 11;
constexpr uint8_t kTypeOwnGoal = 16;
constexpr int kRunUnit = 16;

// Units are 4 bytes wide, so u = 3 starts at byte 12 of the list. The index is not checked here.
const uint8_t* unit(int u) { return &recStats.report[u * 4]; }
bool listEmpty() { return recStats.reportLength == 0; }

// The shot sequences counted as goals further down (18, 20, 23 and 26) are left out, since a goal
// gets its row from its own entry of type 12 to 16.
bool timelineType(int t) {
    return t == 1 || t == 3 || t == 6 || t == 7 || (t >= 12 && t <= 17) || t == 19 || t == 21 || t == 22 ||
           t == 24 || t == 25;
}

// A run fills two consecutive units, the first for its start and the second for its end. A zone
// byte packs the column in bits 0 to 2 and the row in bits 3 to 6: a start byte of 0x9D gives
// column 5, row 3 and, from the top bit, a set-piece start.
void decodeRun(int u, RecRunReport* out) {
    const uint8_t* a = unit(u);
    const uint8_t* b = unit(u + 1);
    out->team = uint8_t(a[1] >> 7);
    out->endKind = b[0];
    out->startCol = uint8_t(a[2] & 7);
    out->startRow = uint8_t((a[2] & 127) >> 3);
    out->endCol = uint8_t(b[3] & 7);
    out->endRow = uint8_t((b[3] & 127) >> 3);
    out->setPieceStart = uint8_t(a[2] >> 7);
    out->startSlot = uint8_t(a[1] & 31);
    out->endSlot = uint8_t(b[1] & 31);
    out->playerChanges = b[2];
    out->duration = uint16_t(a[3] * kRunUnit);
}
}  // namespace

int recReportTimelineCount() {
    if (listEmpty()) return 0;
    int n = 0;
    for (int u = recReportFirst(); u >= 0; u = recReportNext(u))
        if (timelineType(unit(u)[0])) n++;
    return n;
}

namespace {
bool isSequence(int t) { return t >= 17 && t <= 26; }
bool isGoalEntry(int t) { return t >= 12 && t <= 16; }
// The first sub-entry of role 2 to 5 of the sequence at u, 0 none.
int shooterSub(int u) {
    // Sub-entries lie right behind the header, whose last byte counts them, so index 1 is the
    // first and 0 is free to mean none.
    for (int i = 1; i <= unit(u)[3]; ++i)
        if (unit(u + i)[0] >= 2 && unit(u + i)[0] <= 5) return i;
    return 0;
}
// The order of the tests decides: 0x08 beats every other bit, and 0x06 must be tried before 0x02,
// or a second caution would give 39 instead of 38. Bit 0x04 alone falls through to 41.
uint8_t cardIcon(uint8_t d) {
    if (d & 0x08) return 37;
    if ((d & 0x06) == 0x06) return 38;
    if (d & 0x02) return 39;
    if (d & 0x01) return 40;
    return (d & 0x10) ? 43 : 41;
}
uint8_t timelineIcon(const uint8_t* a) {
    switch (a[0]) {
    case 1: return 44;
    case 3: return cardIcon(a[3]);
    case 6: return 26;
    case 7: return 27;
    case 12: return 33;
    case 13: return 31;
    case 14: return 32;
    case 15: return (a[1] >> 7) ? 36 : 35;
    case 16: return 34;
    default: return 1;
    }
}
uint16_t subPos(int u) {
    uint16_t p = 0;
    std::memcpy(&p, unit(u) + 2, 2);
    return p;
}
uint8_t itemAction(uint8_t role) {
    switch (role) {
    case 2: return 4;
    case 3: return 3;
    case 4: return 5;
    case 5: return 6;
    case 10: return 1;
    case 11: return 2;
    case 12: return 14;
    case 13: case 14: return 8;
    case 16: return 10;
    default: return 0;
    }
}
// Sub-entries run backwards in time, the lower index being the later one. The item therefore
// starts at lastSub's position and ends at firstSub's, while team and slot come from firstSub.
void fillItem(ShotItem& it, int firstSub, int lastSub, uint8_t action) {
    const uint8_t pb = unit(firstSub)[1];
    it.team = uint8_t(pb >> 7);
    it.slot = unit(firstSub)[0] == 14 ? 127 : uint8_t(pb & 31);
    it.action = action;
    it.moved = subPos(firstSub) != subPos(lastSub) ? 1 : 0;
    recUnpackPosition(subPos(lastSub), &it.startX, &it.startZ);
    recUnpackPosition(subPos(firstSub), &it.endX, &it.endZ);
}
}  // namespace

int recReportTimeline(TimelineEntry* out, int max) {
    if (!out || max <= 0 || listEmpty()) return 0;
    int n = 0;
    for (int u = recReportFirst(); u >= 0 && n < max; u = recReportNext(u)) {
        const uint8_t* a = unit(u);
        if (!timelineType(a[0])) continue;
        uint8_t pb = a[1];
        if (isSequence(a[0])) {
            // A sequence's row is credited to its shooter. Without one, the header's slot is kept
            // and its team bit flipped.
            const int i = shooterSub(u);
            pb = i ? unit(u + i)[1] : uint8_t(a[1] ^ 128);
        }
        out[n++] = {uint8_t(pb >> 7), uint8_t(pb & 31), timelineIcon(a), a[2]};
    }
    return n;
}

int recReportShotSequence(ShotSummary* out, int n) {
    if (!out) return 0;
    std::memset(out, 0, sizeof *out);
    if (listEmpty() || n < 0) return 0;
    // at stays negative until the n-th sequence is met. Until then goal entries update lastScore,
    // so a shot that did not score reports the score standing at that moment.
    int seen = 0, at = -1;
    uint8_t lastScore[2] = {0, 0};
    for (int u = recReportFirst(); u >= 0; u = recReportNext(u)) {
        const uint8_t* a = unit(u);
        if (at < 0 && isGoalEntry(a[0])) {
            lastScore[0] = unit(u + 1)[0];
            lastScore[1] = unit(u + 1)[1];
        }
        if (at >= 0 && isGoalEntry(a[0])) {
            // The goal entry that follows a scoring sequence.
            if (out->isGoal) {
                out->assistSlot = a[3];
                out->score0 = unit(u + 1)[0];
                out->score1 = unit(u + 1)[1];
            }
            break;
        }
        if (at < 0 && isSequence(a[0]) && seen++ == n) {
            // The walk goes on from here because a scoring shot's assist and new score stand in
            // the next goal entry. If none follows, 255 and the earlier score remain.
            at = u;
            const int t = a[0];
            out->isGoal = (t == 18 || t == 20 || t == 23 || t == 26) ? 1 : 0;
            out->assistSlot = 255;
            out->score0 = lastScore[0];
            out->score1 = lastScore[1];
        }
    }
    if (at < 0) return 0;
    const int shooter = shooterSub(at);
    if (!shooter) {
        // The walk has already filled the goal flag, assist and scores, so they are cleared again
        // to keep the zeroed result on failure.
        std::memset(out, 0, sizeof *out);
        return 0;
    }
    const uint8_t* h = unit(at);
    out->shooter = unit(at + shooter)[1];
    out->minute = h[2];
    float sx = 0.0f, sz = 0.0f;
    recUnpackPosition(subPos(at + shooter), &sx, &sz);
    // Distances are taken to the point x 13465, z 0, at 256 position units to one: a shot from x
    // 10905, z 6144 gives 10 and 24, so 26. The fraction is cut off.
    const float dx = (13465.0f - sx) / 256.0f;
    const float dz = sz / 256.0f;
    out->distance = uint16_t(std::sqrt(dx * dx + dz * dz));
    recUnpackPosition(subPos(at + 1), &out->outcomeX, &out->outcomeZ);
    const int subs = h[3];
    int i = 2;
    // A first sub-entry of role 0 makes the second a touch of its own, and grouping starts at the
    // third. The first is never an item; it only gives the outcome point.
    if (subs >= 2 && unit(at + 1)[0] == 0) {
        fillItem(out->items[out->itemCount++], at + 2, at + 2, 8);
        i = 3;
    }
    // Neighbouring sub-entries with the same player byte merge into one item: bytes A, A, B, B at
    // 2 to 5 give items 2 to 3 and 4 to 5. The lowest index sets the action, and anything left
    // after three items is dropped.
    while (i <= subs && out->itemCount < 3) {
        int j = i;
        while (j + 1 <= subs && unit(at + j + 1)[1] == unit(at + i)[1]) ++j;
        fillItem(out->items[out->itemCount++], at + i, at + j, itemAction(unit(at + i)[0]));
        i = j + 1;
    }
    return 1;
}

int recReportGoal(ReportGoal* out, int team, int n) {
    if (!out) return 0;
    std::memset(out, 0, sizeof *out);
    if (listEmpty() || (team != 0 && team != 1)) return 0;
    for (int u = recReportFirst(); u >= 0; u = recReportNext(u)) {
        const uint8_t* a = unit(u);
        const uint8_t* b = unit(u + 1);
        const int t = a[0];
        const int scorerTeam = a[1] >> 7;
        const bool own = t == kTypeOwnGoal;
        // An own goal carries its scorer's team, so it counts for the other side, and the slot
        // returned is then an opponent's.
        if (!(t >= 12 && t <= 15 && scorerTeam == team) && !(own && scorerTeam != team)) continue;
        if (b[team] != n) continue;
        *out = {b[0], b[1], uint8_t(a[1] & 31), a[3], a[2], uint8_t(own ? 1 : 0)};
        return 1;
    }
    return 0;
}

int recReportCard(ReportCard* out, int team, int n) {
    if (!out) return 0;
    std::memset(out, 0, sizeof *out);
    if (listEmpty() || n < 1) return 0;
    int seen = 0;
    for (int u = recReportFirst(); u >= 0; u = recReportNext(u)) {
        const uint8_t* a = unit(u);
        // The mask 0x0A passes only entries that get icon 37, 38 or 39. Type 27 counts here
        // although the timeline omits it.
        if ((a[0] != 3 && a[0] != 27) || (a[1] >> 7) != team || !(a[3] & 0x0A)) continue;
        if (++seen < n) continue;
        const uint8_t icon = cardIcon(a[3]);
        *out = {uint8_t(a[1] & 31), icon, a[2]};
        return 1;
    }
    return 0;
}

int recReportRunCount() {
    if (listEmpty()) return 0;
    int n = 0;
    for (int u = recReportFirst(); u >= 0; u = recReportNext(u))
        if (unit(u)[0] == kTypeRun) n++;
    return n;
}

int recReportRun(RecRunReport* out, int n) {
    if (!out) return 0;
    std::memset(out, 0, sizeof *out);
    if (listEmpty() || n < 0) return 0;
    int seen = 0;
    for (int u = recReportFirst(); u >= 0; u = recReportNext(u)) {
        // The type test comes first so that seen counts runs only.
        if (unit(u)[0] != kTypeRun || seen++ != n) continue;
        decodeRun(u, out);
        return 1;
    }
    return 0;
}

// Unlike the single lookups, this does not clear out: elements past the returned count keep their
// old contents.
int recReportRunsOfTeam(RecRunReport* out, int team, int max) {
    if (!out || team < 0 || team > 1 || max <= 0 || listEmpty()) return 0;
    int n = 0;
    for (int u = recReportFirst(); u >= 0 && n < max; u = recReportNext(u)) {
        if (unit(u)[0] != kTypeRun || (unit(u)[1] >> 7) != team) continue;
        decodeRun(u, &out[n++]);
    }
    return n;
}
