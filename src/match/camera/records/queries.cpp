// Statistic queries: every count walks the match report list (or sums the
// quarter counters) for the selected players and the period's quarters.
#include "match/camera/records/queries.h"

#include <algorithm>
#include <initializer_list>

#include "match/camera/records/stats.h"
#include "match/camera/records/walker.h"
#include "match/core/match.h"

namespace {

// The top byte of a statistic code picks one of these families and the low 24 bits number the
// statistic inside it: 0x5000003 is statistic 3 of the set plays.
constexpr uint32_t kFamilyShots = 0x01, kFamilyFouls = 0x03, kFamilyCards = 0x04, kFamilySetPlays = 0x05,
                   kFamilyRestarts = 0x06, kFamilyKeeping = 0x08;
// Indexed by family, this holds how many statistics each one has; 0 marks a family without any.
// recCountByCode refuses numbers at or above the size, so a case added to codeCounts stays
// unreachable until its size is raised here.
constexpr int kFamilySize[9] = {0, 8, 0, 4, 2, 5, 3, 0, 13};
constexpr int kSlots = 32;
constexpr int kMaxPlayerKind = 7;
constexpr uint32_t kVariantOnline = 4;

bool isShotSequence(int type) { return type >= 17 && type <= 26; }
bool typeIn(int type, std::initializer_list<int> l) {
    for (int t : l)
        if (t == type) return true;
    return false;
}
bool typeBetween(int t, int lo, int hi) { return t >= lo && t <= hi; }

// Offsets count units of four bytes, not bytes. An entry's first unit holds its type, a player
// byte, the minute and a fourth byte whose meaning depends on the type: a sub-entry count, flag
// bits or a slot.
const uint8_t* unit(int u) { return &recStats.report[u * 4]; }

// The player shot in the sequence at u: a sub-entry of role 2 to 5 carries his byte.
bool shotIn(int u, uint8_t pb) {
    // The sub-entries follow the head at u + 1 to u + h[3]. Nothing is bounds-checked here, so u
    // must come from recReportFirst or recReportNext, which pass over no entry's end.
    const uint8_t* h = unit(u);
    for (int i = 1; i <= h[3]; ++i)
        if (unit(u + i)[1] == pb && unit(u + i)[0] >= 2 && unit(u + i)[0] <= 5) return true;
    return false;
}
bool hasRole(int u, uint8_t pb, uint8_t role) {
    const uint8_t* h = unit(u);
    for (int i = 1; i <= h[3]; ++i)
        if (unit(u + i)[1] == pb && unit(u + i)[0] == role) return true;
    return false;
}
// He shot after a role-16 sub-entry that comes earlier in the sequence.
bool shotAfterRole16(int u, uint8_t pb) {
    const uint8_t* h = unit(u);
    bool seen16 = false;
    for (int i = 1; i <= h[3]; ++i) {
        const uint8_t* s = unit(u + i);
        if (seen16 && s[1] == pb && s[0] >= 2 && s[0] <= 5) return true;
        // The role-16 sub-entry may belong to any player, as its player byte is not compared; just
        // the later shot must be his.
        if (s[0] == 16) seen16 = true;
    }
    return false;
}
// The keeper's sub-entry comes just before the shooter's: a save.
bool keeperSaved(int u) {
    const uint8_t* h = unit(u);
    // Starting at 2 keeps the unit before the shooter's a sub-entry. At 1 it would be the head
    // itself, whose player byte equals h[1], and the test would hold without a save.
    for (int i = 2; i <= h[3]; ++i) {
        const uint8_t* s = unit(u + i);
        // The first shooter in the sequence settles the answer; later shots are not looked at.
        if (s[0] >= 2 && s[0] <= 5) return unit(u + i - 1)[1] == h[1];
    }
    return false;
}

// Decides whether the entry at u counts once for player pb under this code. The player is matched
// against the head, or for shots against the sub-entries, so one sequence can count for several
// players but once at most for each.
bool codeCounts(int u, uint32_t code, uint8_t pb) {
    const uint8_t* h = unit(u);
    const int t = h[0];
    const uint8_t d = h[3];
    const bool own = h[1] == pb;
    const uint32_t fam = code >> 24;
    const uint32_t n = code & 0xFFFFFF;
    switch (fam) {
    case kFamilyShots: {
        if (!isShotSequence(t)) return false;
        switch (n) {
        case 0: return shotIn(u, pb);
        case 1: return typeIn(t, {18, 20, 21, 23, 24, 26}) && shotIn(u, pb);
        case 2: return shotAfterRole16(u, pb);
        case 3: return typeIn(t, {17, 18, 21, 22, 23}) && shotIn(u, pb);
        case 4: case 5: case 6:
            // The number maps to a role counting down: 4 asks for role 4, 5 for role 3 and 6 for
            // role 2.
            return typeIn(t, {17, 18, 21, 22, 23, 24, 25, 26}) && hasRole(u, pb, uint8_t(8 - n));
        case 7: return typeIn(t, {17, 18}) && shotIn(u, pb);
        default: return false;
        }
    }
    case kFamilyFouls:
        if (t != 3 || !own) return false;
        switch (n) {
        case 0: return true;
        // Statistics 1 and 2 split on this bit, so together they equal statistic 0; statistic 3
        // reads a separate bit and can overlap either.
        case 1: return (d & 0x80) != 0;
        case 2: return (d & 0x80) == 0;
        case 3: return (d & 0x10) != 0;
        default: return false;
        }
    case kFamilyCards:
        if ((t != 3 && t != 27) || !own) return false;
        if (n == 0) return (d & 0x02) != 0;
        // Bit 0x08 counts alone, or bits 0x02 and 0x04 together. Flags of 0x06 therefore count
        // under both statistics, 0x02 just under 0, and 0x08 just under 1.
        if (n == 1) return (d & 0x08) != 0 || (d & 0x06) == 0x06;
        return false;
    case kFamilySetPlays: {
        // Types 19 and 20 are shot sequences, so the player is looked for among the shooters; the
        // other set-play types name him in the head.
        const bool seq = typeIn(t, {19, 20}) && shotIn(u, pb);
        switch (n) {
        // Type 10 counts here and in statistic 1 but has no number of its own, so 2, 3 and 4 can
        // add up to less than this total.
        case 0: return (typeBetween(t, 8, 10) && own) || seq;
        case 1: return ((t == 8 || t == 10) && own) || seq;
        case 2: return t == 8 && own;
        case 3: return seq;
        case 4: return t == 9 && own;
        default: return false;
        }
    }
    case kFamilyRestarts:
        if (!own) return false;
        if (n == 0) return t == 6 || t == 7;
        if (n == 1) return t == 6;
        if (n == 2) return t == 7;
        return false;
    case kFamilyKeeping: {
        // Types 4 and 5 are not shot sequences, so these two must be answered before the sequence
        // check below turns them away.
        if (n == 11) return t == 4 && own;
        if (n == 12) return t == 5 && own;
        if (!isShotSequence(t) || !own) return false;
        switch (n) {
        case 0: return true;
        // The type lists nest: 2 and 3 split statistic 1, 5 and 6 split 4, and 9 and 10 split 7. A
        // type moved in one list has to move in its partner too, or the parts no longer add up.
        case 1: return typeIn(t, {18, 20, 21, 23, 24, 26});
        case 2: return typeIn(t, {18, 21, 23});
        case 3: return typeIn(t, {20, 24, 26});
        case 4: return typeIn(t, {19, 22, 25});
        case 5: return t == 22;
        case 6: return typeIn(t, {19, 25});
        case 7: case 8: return typeIn(t, {17, 19, 21, 22, 24, 25}) && keeperSaved(u);
        case 9: return typeIn(t, {17, 21, 22}) && keeperSaved(u);
        case 10: return typeIn(t, {19, 24, 25}) && keeperSaved(u);
        default: return false;
        }
    }
    default: return false;
    }
}

bool kindCounts(int u, int kind, uint8_t pb) {
    const uint8_t* h = unit(u);
    const int t = h[0];
    switch (kind) {
    case 0: case 1: return typeBetween(t, 12, 15) && h[1] == pb;
    case 2: case 3: return t == 18 && shotIn(u, pb);
    case 4: case 5: return t == 20 && shotIn(u, pb);
    // Here the head's fourth byte is a slot, and the team comes from bit 7 of the head's player
    // byte. The entry thus counts for a second player of the same team.
    case 6: return typeBetween(t, 12, 15) && (h[1] >> 7) == (pb >> 7) && h[3] == (pb & 31);
    case 7: return t == 16 && h[1] == pb;
    default: return false;
    }
}

// A selection at or above count takes everyone, which is why callers pass 255 for all slots; a
// negative one matches nobody.
bool selected(int sel, int v, int count) { return sel >= count || sel == v; }

// Sums test(u, player byte) over the list for every selected player with an index.
template <typename Test>
int countList(int team, int slot, uint32_t period, Test test) {
    int first = 0, last = 0;
    recPeriodRange(period, &first, &last);
    int total = 0;
    for (int u = recReportFirst(); u >= 0; u = recReportNext(u)) {
        const int q = recQuarterOfMinute(unit(u)[2]);
        // The quarter range is half-open, so an empty range skips every entry.
        if (q < first || q >= last) continue;
        for (int t = 0; t < 2; ++t) {
            if (!selected(team, t, 2)) continue;
            for (int s = 0; s < kSlots; ++s) {
                if (!selected(slot, s, kSlots) || recStatsIndex(t, s) < 0) continue;
                // The player byte is the team in bit 7 and the slot in the low five bits: team 1,
                // slot 5 gives 0x85.
                if (test(u, uint8_t(t << 7 | s))) total++;
            }
        }
    }
    // The sum is cut to 16 bits, so 65536 would come back as 0.
    return int(uint16_t(total));
}

// The groups come in pairs, one per team: base 0 reads groups 0 and 1, base 2 reads 2 and 3. The
// counter is checked first because it indexes the array directly.
int countQuarters(int groupBase, int team, int slot, int counter, uint32_t period) {
    if (counter < 0 || counter > 2) return 0;
    int first = 0, last = 0;
    recPeriodRange(period, &first, &last);
    int total = 0;
    for (int t = 0; t < 2; ++t) {
        if (!selected(team, t, 2)) continue;
        for (int s = 0; s < kSlots; ++s) {
            const int i = recStatsIndex(t, s);
            if (!selected(slot, s, kSlots) || i < 0) continue;
            for (int q = first; q < last; ++q) total += recStats.quarter[groupBase + t][i][counter][q];
        }
    }
    return int(uint16_t(total));
}

}  // namespace

void recPeriodRange(uint32_t period, int* first, int* last) {
    int f, l;
    switch (period) {
    case 8: f = 0; l = 3; break;
    case 9: f = 3; l = 6; break;
    case 10: f = 0; l = 8; break;
    default:
        // Beyond the eight quarters nothing is kept: the range is empty.
        f = period < 8 ? int(period) : 8;
        l = f + 1;
        // Period 11 gives f = 8 and l = 9, cut to 8, so first equals last and loops over the range
        // do nothing. Period 7 gives 7 to 8 and is left alone.
        if (l > 8) l = 8;
        break;
    }
    *first = f;
    *last = l;
}

// The count byte adds length just for shot sequences. Elsewhere it carries other data: a type 3
// entry with flags 0x80 still takes one unit, while a sequence with count 3 takes four.
int recReportEntryUnits(uint8_t type, uint8_t count) {
    if (type >= 11 && type <= 16) return 2;
    if (isShotSequence(type)) return 1 + count;
    return 1;
}

namespace {
// An entry is read only when it starts and ends inside the list, so no
// count byte can lead a reader past it.
bool entryFits(int u) {
    const int len = std::min<int>(recStats.reportLength, REC_REPORT_UNITS);
    // The offset is tested before the type byte is read, so an offset outside the list is never
    // dereferenced.
    if (u < 0 || u >= len || unit(u)[0] == 0) return false;
    return u + recReportEntryUnits(unit(u)[0], unit(u)[3]) <= len;
}
}  // namespace

int recReportFirst() { return entryFits(0) ? 0 : -1; }

int recReportNext(int u) {
    // The current entry is checked again before its length is used, so passing -1 returns -1. Each
    // entry takes at least one unit, so the walk moves forward and ends.
    if (!entryFits(u)) return -1;
    const int next = u + recReportEntryUnits(unit(u)[0], unit(u)[3]);
    return entryFits(next) ? next : -1;
}

int recCountByCode(int team, int slot, uint32_t code, uint32_t period) {
    const uint32_t fam = code >> 24;
    // The family is bounded before it indexes the size table; an unknown family or number gives 0.
    if (fam > 8 || kFamilySize[fam] == 0 || (code & 0xFFFFFF) >= uint32_t(kFamilySize[fam])) return 0;
    if (recStats.reportLength == 0) return 0;
    return countList(team, slot, period, [code](int u, uint8_t pb) { return codeCounts(u, code, pb); });
}

int recCountPlayerKind(int team, int slot, int kind, uint32_t period) {
    if (kind < 0 || kind > kMaxPlayerKind) return 0;
    const bool stored = kind == 1 || kind == 3 || kind == 5;
    if (stored && mtGetMatchVariant() == kVariantOnline) return 0;
    // The squad records keep no stored totals from earlier matches yet: kinds
    // 1, 3 and 5 add nothing to 0, 2 and 4.
    if (recStats.reportLength == 0) return 0;
    return countList(team, slot, period, [kind](int u, uint8_t pb) { return kindCounts(u, kind, pb); });
}

// Passes use the first pair of quarter groups and possession the second.
int recCountPasses(int team, int slot, int counter, uint32_t period) { return countQuarters(0, team, slot, counter, period); }
int recCountPossession(int team, int slot, int counter, uint32_t period) {
    return countQuarters(2, team, slot, counter, period);
}

int recCountTurnovers(int team, int band, uint32_t period) {
    int first = 0, last = 0;
    recPeriodRange(period, &first, &last);
    int total = 0;
    for (int i = 0; i < recStats.turnoverCount; ++i) {
        // One byte packs a turnover: team in bit 7, quarter in bits 4 to 6, band in bits 0 and 1.
        // For example 0x92 is team 1, quarter 1, band 2.
        const uint8_t b = recGetTurnoverByte(i);
        const int q = (b >> 4) & 7;
        const int t = b >> 7;
        if (selected(team, t, 2) && q >= first && q < last && (b & 3) == band) total++;
    }
    return int(uint16_t(total));
}

int recCountTeamEvents(int team, int kind, int period) {
    static constexpr uint32_t kCodes[6] = {0x1000000, 0x1000002, 0x1000004, 0x1000003, 0x1000001, 0x1000007};
    // Kinds outside 1 to 5 fall back to statistic 0, all shots. A negative period turns into a
    // huge unsigned value and ends as an empty range.
    const uint32_t code = kind >= 1 && kind <= 5 ? kCodes[kind] : kCodes[0];
    return recCountByCode(team, 255, code, uint32_t(period));
}
int recCountTeamKind(int team, int kind, uint32_t period) {
    return kind >= 1 && kind <= kMaxPlayerKind ? recCountPlayerKind(team, 255, kind, period) : 0;
}
int recCountTeamFouls(int team, uint32_t code, uint32_t period) {
    // Any code but the three listed counts all fouls.
    const uint32_t c = code == 0x10001 ? 0x3000001 : code == 0x10002 ? 0x3000002 : code == 0x10003 ? 0x3000003 : 0x3000000;
    return recCountByCode(team, 255, c, period);
}
int recCountTeamCards(int team, uint32_t code, uint32_t period) {
    return recCountByCode(team, 255, code == 0x20001 ? 0x4000001 : 0x4000000, period);
}
int recCountTeamSetPlays(int team, uint32_t code, uint32_t period) {
    // The scheme here numbers 2 and 3 the other way round from the set-play family, hence the
    // crossed cases. Codes not listed go through unchanged, so a full code such as 0x5000001 also
    // works.
    uint32_t c = code;
    switch (code) {
    case 0x30000: c = 0x5000000; break;
    case 0x30001: c = 0x5000001; break;
    case 0x30002: c = 0x5000003; break;
    case 0x30003: c = 0x5000002; break;
    case 0x30004: c = 0x5000004; break;
    default: break;
    }
    return recCountByCode(team, 255, c, period);
}
int recCountTeamRestarts(int team, uint32_t code, uint32_t period) {
    const uint32_t c = code == 0x40001 ? 0x6000001 : code == 0x40002 ? 0x6000002 : 0x6000000;
    return recCountByCode(team, 255, c, period);
}

int32_t recCountPlayerEvents(int team, int slot, int kind, int period, int) {
    return recCountPlayerKind(team, slot, kind, uint32_t(period));
}
int recCountPlayerShots(int team, int slot, uint32_t code, uint32_t period) {
    // A code from another family gives 0 rather than that family's count; the wrappers below that
    // take a code guard theirs the same way.
    return code >> 24 == kFamilyShots ? recCountByCode(team, slot, code, period) : 0;
}
int recCountPlayerPasses(int team, int slot, int counter, uint32_t period) { return recCountPasses(team, slot, counter, period); }
int recCountPlayerFouls(int team, int slot, uint32_t code, uint32_t period) {
    return code >> 24 == kFamilyFouls ? recCountByCode(team, slot, code, period) : 0;
}
int recCountPlayerCards(int team, int slot, uint32_t code, uint32_t period) {
    return code >> 24 == kFamilyCards ? recCountByCode(team, slot, code, period) : 0;
}
int recCountPlayerSetPlays(int team, int slot, uint32_t code, uint32_t period) {
    return code >> 24 == kFamilySetPlays ? recCountByCode(team, slot, code, period) : 0;
}
int recCountPlayerRestarts(int team, int slot, uint32_t code, uint32_t period) {
    return code >> 24 == kFamilyRestarts ? recCountByCode(team, slot, code, period) : 0;
}
int recCountPlayerPossession(int team, int slot, int counter, uint32_t period) {
    return recCountPossession(team, slot, counter, period);
}
int recCountPlayerKeeping(int team, int slot, uint32_t code, uint32_t period) {
    return code >> 24 == kFamilyKeeping ? recCountByCode(team, slot, code, period) : 0;
}
