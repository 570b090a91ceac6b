// Test helpers for the match records: give players statistics indexes and
// put entries straight into the match report list, as the event walker would.
#pragma once
#include <cstdint>
#include <cstring>

#include "match/camera/records/queries.h"
#include "match/camera/records/records.h"
#include "match/camera/records/stats.h"
#include "match/camera/tactics/teamruns.h"

// The first free statistics index of the team goes to the slot (or its own).
inline void recTestGiveIndex(int team, int slot) {
    if (recGetSlotStats(team, slot) != 255) return;
    for (int k = 0; k < REC_STAT_INDEXES; ++k) {
        bool used = false;
        for (int s = 0; s < 32; ++s) used = used || recGetSlotStats(team, s) == k;
        if (!used) {
            recSetSlotStats(team, slot, k);
            return;
        }
    }
}
inline void recTestAppend(const uint8_t* bytes, int units) {
    MatchStatsRecord& s = recStats;
    std::memcpy(&s.report[s.reportLength * 4], bytes, size_t(units) * 4);
    s.reportLength = uint16_t(s.reportLength + units);
    s.report[s.reportLength * 4] = 0;
}
// A plain goal (type 12) of the player at that minute, with the score after it.
inline void recTestAddGoal(int team, int slot, uint8_t minute = 10, uint8_t score0 = 0, uint8_t score1 = 0) {
    recTestGiveIndex(team, slot);
    const uint8_t u[8] = {12, uint8_t(team << 7 | slot), minute, 255, score0, score1, 0, 0};
    recTestAppend(u, 2);
}
// The player's goals become exactly n: his goal entries are taken out first.
inline void recTestSetGoals(int team, int slot, int goals) {
    MatchStatsRecord& s = recStats;
    uint8_t kept[sizeof s.report] = {};
    int units = 0;
    const uint8_t pb = uint8_t(team << 7 | slot);
    for (int u = recReportFirst(); u >= 0; u = recReportNext(u)) {
        const uint8_t* e = &s.report[u * 4];
        const int n = recReportEntryUnits(e[0], e[3]);
        if (e[0] >= 12 && e[0] <= 15 && e[1] == pb) continue;
        std::memcpy(&kept[units * 4], e, size_t(n) * 4);
        units += n;
    }
    std::memcpy(s.report, kept, sizeof kept);
    s.reportLength = uint16_t(units);
    for (int i = 0; i < goals; ++i) recTestAddGoal(team, slot);
}
// The player's status byte set to v (he is given an index first).
inline void recTestSetStatus(int team, int slot, int v) {
    recTestGiveIndex(team, slot);
    recAddStatusByte(team, slot, v - recGetPlayerStatusByte(team, slot));
}
// An attack run entry as the walker writes it, decoded back as r.
inline void recTestAddRun(int team, const RecRunReport& r) {
    const uint8_t u[8] = {11,
                          uint8_t(team << 7 | (r.startSlot & 31)),
                          uint8_t((r.startCol & 7) | (r.startRow & 7) << 3 | (r.setPieceStart ? 128 : 0)),
                          uint8_t(r.duration / 16),
                          r.endKind,
                          uint8_t(team << 7 | (r.endSlot & 31)),
                          r.playerChanges,
                          uint8_t((r.endCol & 7) | (r.endRow & 7) << 3)};
    recTestAppend(u, 2);
}
