// The match report lookups: each walks the list from its start.
#include "match/camera/records/report.h"

#include <cstring>

#include "match/camera/records/queries.h"
#include "match/camera/records/stats.h"
#include "match/camera/tactics/teamruns.h"

namespace {
constexpr uint8_t kTypeRun = 11;
constexpr uint8_t kTypeOwnGoal = 16;
constexpr int kRunUnit = 16;

const uint8_t* unit(int u) { return &recStats.report[u * 4]; }
bool listEmpty() { return recStats.reportLength == 0; }

bool timelineType(int t) {
    return t == 1 || t == 3 || t == 6 || t == 7 || (t >= 12 && t <= 17) || t == 19 || t == 21 || t == 22 ||
           t == 24 || t == 25;
}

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
    for (int u = 0; u >= 0; u = recReportNext(u))
        if (timelineType(unit(u)[0])) n++;
    return n;
}

int recReportGoal(ReportGoal* out, int team, int n) {
    if (!out) return 0;
    std::memset(out, 0, sizeof *out);
    if (listEmpty() || (team != 0 && team != 1)) return 0;
    for (int u = 0; u >= 0; u = recReportNext(u)) {
        const uint8_t* a = unit(u);
        const uint8_t* b = unit(u + 1);
        const int t = a[0];
        const int scorerTeam = a[1] >> 7;
        const bool own = t == kTypeOwnGoal;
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
    for (int u = 0; u >= 0; u = recReportNext(u)) {
        const uint8_t* a = unit(u);
        if ((a[0] != 3 && a[0] != 27) || (a[1] >> 7) != team || !(a[3] & 0x0A)) continue;
        if (++seen < n) continue;
        const uint8_t icon = (a[3] & 0x08) ? 37 : (a[3] & 0x06) == 0x06 ? 38 : 39;
        *out = {uint8_t(a[1] & 31), icon, a[2]};
        return 1;
    }
    return 0;
}

int recReportRunCount() {
    if (listEmpty()) return 0;
    int n = 0;
    for (int u = 0; u >= 0; u = recReportNext(u))
        if (unit(u)[0] == kTypeRun) n++;
    return n;
}

int recReportRun(RecRunReport* out, int n) {
    if (!out) return 0;
    std::memset(out, 0, sizeof *out);
    if (listEmpty() || n < 0) return 0;
    int seen = 0;
    for (int u = 0; u >= 0; u = recReportNext(u)) {
        if (unit(u)[0] != kTypeRun || seen++ != n) continue;
        decodeRun(u, out);
        return 1;
    }
    return 0;
}

int recReportRunsOfTeam(RecRunReport* out, int team, int max) {
    if (!out || team < 0 || team > 1 || max <= 0 || listEmpty()) return 0;
    int n = 0;
    for (int u = 0; u >= 0 && n < max; u = recReportNext(u)) {
        if (unit(u)[0] != kTypeRun || (unit(u)[1] >> 7) != team) continue;
        decodeRun(u, &out[n++]);
    }
    return n;
}
