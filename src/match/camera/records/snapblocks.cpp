// The records' part of a match snapshot. Blocks are copied in a fixed order;
// a player record goes without its three links, which the restore makes
// again from the persons.
#include "match/camera/records/snapblocks.h"

#include <cstddef>
#include <cstring>

#include "match/camera/records/eventlog.h"
#include "match/camera/records/records.h"
#include "match/camera/records/stats.h"
#include "match/core/match.h"
#include "match/core/motionctl.h"
#include "match/core/person.h"

namespace {

constexpr int kTeams = 2;
constexpr int kSlots = 32;
constexpr size_t kRecordData = offsetof(PlayerMatchRecord, person);  // the record without its links
constexpr size_t kStatsHead = offsetof(MatchStatsRecord, playList);  // walker, quarters, two lengths
constexpr size_t kListTailAt = offsetof(MatchStatsRecord, turnoverCount);
constexpr size_t kListTail = offsetof(MatchStatsRecord, report) - kListTailAt;
constexpr size_t kPlayerBytesAt = offsetof(MatchStatsRecord, status);
constexpr size_t kPlayerBytes = offsetof(MatchStatsRecord, spare) - kPlayerBytesAt;

constexpr size_t kImageBytes = sizeof(MatchEventRing) + kStatsHead + kListTail + kPlayerBytes +
                               2 * kTeams * kSlots + kTeams * REC_PLAYER_RECORDS * kRecordData +
                               sizeof(uint32_t) * 3 * REC_PERSONS;
static_assert(kImageBytes == REC_SNAPSHOT_BYTES, "the records' image changed size");

struct Writer {
    uint8_t* p;
    void put(const void* src, size_t n) {
        std::memcpy(p, src, n);
        p += n;
    }
};
struct Reader {
    const uint8_t* p;
    void get(void* dst, size_t n) {
        std::memcpy(dst, p, n);
        p += n;
    }
};

auto* statsBytes() { return reinterpret_cast<uint8_t*>(&recStats); }

}  // namespace

void recSnapshotSave(uint8_t* out) {
    Writer w{out};
    w.put(&recRing, sizeof recRing);
    w.put(statsBytes(), kStatsHead);
    w.put(statsBytes() + kListTailAt, kListTail);
    w.put(statsBytes() + kPlayerBytesAt, kPlayerBytes);
    w.put(recGetSlotTable(), kTeams * kSlots);
    for (int t = 0; t < kTeams; t++)
        for (int s = 0; s < kSlots; s++) {
            const uint8_t person = recGetSlotPerson(t, s);
            w.put(&person, 1);
        }
    for (int t = 0; t < kTeams; t++)
        for (int i = 0; i < REC_PLAYER_RECORDS; i++) w.put(&recGetTeamPlayers(t)[i], kRecordData);
    w.put(recPersonWear, sizeof recPersonWear);
    w.put(recPersonCondition, sizeof recPersonCondition);
}

void recSnapshotRestore(const uint8_t* in) {
    Reader r{in};
    r.get(&recRing, sizeof recRing);
    r.get(statsBytes(), kStatsHead);
    r.get(statsBytes() + kListTailAt, kListTail);
    r.get(statsBytes() + kPlayerBytesAt, kPlayerBytes);
    for (int t = 0; t < kTeams; t++)
        for (int s = 0; s < kSlots; s++) {
            uint8_t index = 0;
            r.get(&index, 1);
            recSetSlotStats(t, s, index);
        }
    for (int t = 0; t < kTeams; t++)
        for (int s = 0; s < kSlots; s++) {
            uint8_t person = 0;
            r.get(&person, 1);
            recSetSlotPerson(t, s, person);
        }
    for (int t = 0; t < kTeams; t++)
        for (int i = 0; i < REC_PLAYER_RECORDS; i++) r.get(&recGetTeamPlayers(t)[i], kRecordData);
    r.get(recPersonWear, sizeof recPersonWear);
    r.get(recPersonCondition, sizeof recPersonCondition);
}

void recLinkPersonRecord(int person) {
    if (person < 1 || person >= REC_PERSONS) return;
    PersonRecord& p = mtPersons[person];
    const int team = p.team & 1;
    const int k = recGetSlotStats(team, p.squadSlot);
    p.matchRecord = uint8_t(k >= 0 && k < REC_PLAYER_RECORDS ? k : 0);
    // His slot is bound to him and no other slot is, as a restore binds them.
    for (int s = 0; s < kSlots; s++)
        if (recGetSlotPerson(team, s) == person) recSetSlotPerson(team, s, REC_NO_PLAYER);
    if (p.squadSlot < kSlots) recSetSlotPerson(team, p.squadSlot, person);
}

void recRefreshStatsLink() {
    MatchStatsRecord& st = recStats;
    // The report is read up to its first 0 type: nothing of the abandoned
    // play may follow the restored end.
    const size_t reportEnd = size_t(st.reportLength > REC_REPORT_UNITS ? REC_REPORT_UNITS : st.reportLength) * 4;
    std::memset(st.report + reportEnd, 0, sizeof st.report - reportEnd);
    // The pass chain grows up from the start of both lists, the turnovers
    // down from their ends, alternating: clear the gap between them.
    const int chain = st.passChainLength < REC_PLAY_LIST ? st.passChainLength : REC_PLAY_LIST;
    for (int list = 0; list < 2; list++) {
        // Turnover n lies at 1534 - n / 2 of list n & 1.
        const int inList = (st.turnoverCount + (list == 0 ? 1 : 0)) / 2;
        int low = REC_PLAY_LIST - inList;
        if (low < chain) low = chain;
        std::memset(st.playList[list] + chain, 0, size_t(low - chain));
    }
    // Each record's links: its person's, or none for a player who left.
    for (int t = 0; t < kTeams; t++)
        for (int i = 0; i < REC_PLAYER_RECORDS; i++) {
            PlayerMatchRecord& r = recGetTeamPlayers(t)[i];
            r.person = nullptr;
            r.motion = nullptr;
            r.object = nullptr;
        }
    for (int t = 0; t < kTeams; t++)
        for (int s = 0; s < kSlots; s++) recSetSlotPerson(t, s, REC_NO_PLAYER);
    for (int i = 1; i < REC_PERSONS; i++) {
        PersonRecord& p = mtPersons[i];
        const int team = p.team & 1;
        recLinkPersonRecord(i);
        const int k = recGetSlotStats(team, p.squadSlot);
        if (p.squadSlot >= kSlots) continue;
        recSetSlotPerson(team, p.squadSlot, i);
        if (k < 0 || k >= REC_PLAYER_RECORDS) continue;
        PlayerMatchRecord& r = recGetTeamPlayers(team)[k];
        r.person = &p;
        r.motion = p.motion;
        r.object = mtMotionCtrlObject(p.motion);
    }
}
