/*
 * Keeps the earned unlocks, wins and points in system block 0, and turns a competition win into
 * its award. The setters here copy the whole record out, change one field and write the whole
 * record back, so a copy held across another setter's write would undo that write. Without the
 * block, reads come back as zero or false and setters change nothing. A competition win goes from
 * the type table through the award pop-up, and its win bit is stored once the pop-up reports that
 * it is done.
 */
#include "matchui/unlocks.h"

#include <cstring>

#include "database/database.h"
#include "matchui/awardpopup.h"
#include "modes/competition/competition.h"
#include "net/transport/transport.h"

// Indexed by award kind, so an entry's position matters: kind 18 is the repeatable match award
// worth 50, and kind 75 adds nothing.
const int16_t AwardPoints[MM_AWARD_KINDS] = {
    5000, 2500, 3000, 2000, 5000, 8000, 1500, 3000, 3000, 3000, 3000, 3000, 3000, 3000, 1500, 1500, 1500, 1500, 50,
    // 19..58: eight groups of five tiers
    10, 50, 100, 200, 400, 10, 50, 100, 200, 400, 10, 50, 100, 200, 400, 10, 50, 100, 200, 400,
    10, 50, 100, 200, 400, 10, 50, 100, 200, 400, 10, 50, 100, 200, 400, 10, 50, 100, 200, 400,
    1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000,  // 59..67
    2000, 2000, 2000, 2000, 2000, 2000,                    // 68..73
    4000, 0};

namespace {

// The bit of each unlock flag in the unlock word.
constexpr uint8_t kUnlockBit[18] = {16, 17, 10, 11, 5, 0, 1, 3, 2, 9, 8, 6, 7, 4, 12, 13, 14, 15};
constexpr uint32_t kFirstExtraTeam = 57, kLastExtraTeam = 63;
// 1 / 153, so a complete collection comes to about 1.0.
constexpr float kPerItem = 0.0065359478f;  ///< one of the 128 + 7 + 18 collectable items

// A competition type's award kind (-1 none) and win bit.
struct CompAward {
    // -1 records the win without any points or pop-up.
    int8_t kind;
    uint32_t winBit;
};
CompAward compAward(int type) {
    switch (type) {
        case 2: return {15, 0x4};
        case 3: return {16, 0x8};
        case 4: return {17, 0x10};
        case 5: case 6: case 8: return {-1, 0x20};
        case 9: return {13, 0x1};
        case 10: return {14, 0x2};
        case 11: case 13: return {6, 0x40};
        case 12: case 14: return {67, 0x80000};
        case 15: return {10, 0x400};
        case 17: return {71, 0x100000};
        case 18: return {7, 0x80};
        case 19: return {68, 0x200000};
        case 20: return {12, 0x1000};
        case 21: return {73, 0x2000000};
        case 22: return {9, 0x200};
        case 23: return {70, 0x800000};
        case 24: return {8, 0x100};
        case 25: return {69, 0x400000};
        case 26: return {11, 0x800};
        case 27: return {72, 0x1000000};
        case 28: return {0, 0x8000};
        case 29: return {2, 0x10000};
        case 32: return {1, 0x2000};
        case 33: return {3, 0x4000};
        case 38: return {5, 0x40000};
        case 39: return {4, 0x20000};
        case 45: return {74, 0x4000000};
        default: return {0, 0};
    }
}

// Bit n lives in word n / 32: n = 70 is bit 6 of word 2. Neither helper checks the range, so
// callers must do it first.
int bitOf(const uint32_t* set, int n) { return int(set[n >> 5] >> (n & 31)) & 1; }
void setBit(uint32_t* set, int n) { set[n >> 5] |= 1u << (n & 31); }
int popcount(uint32_t v) { return __builtin_popcount(v); }

}  // namespace

bool mmUnlocksRead(SystemUnlocks* out) {
    const uint8_t* b = dbGetSystemBlock0();
    if (!b || !out) return false;
    std::memcpy(out, b, sizeof *out);
    return true;
}
bool mmUnlocksWrite(const SystemUnlocks& in) {
    uint8_t* b = dbGetSystemBlock0();
    if (!b) return false;
    std::memcpy(b, &in, sizeof in);
    return true;
}

int mmIsExtraUnlocked(int n) {
    SystemUnlocks u;
    if (n < 0 || n >= int(sizeof kUnlockBit) || !mmUnlocksRead(&u)) return 0;
    return int(u.unlockWord >> kUnlockBit[n]) & 1;
}
// Only the lowest bit of value counts: 1 sets the flag, while 0 or 2 clears it.
void mmSetExtraUnlocked(int n, int value) {
    SystemUnlocks u;
    if (n < 0 || n >= int(sizeof kUnlockBit) || !mmUnlocksRead(&u)) return;
    const uint32_t bit = 1u << kUnlockBit[n];
    u.unlockWord = (value & 1) ? u.unlockWord | bit : u.unlockWord & ~bit;
    mmUnlocksWrite(u);
}
void mmSetSpecialPlayer(int n) {
    SystemUnlocks u;
    if (n < 0 || n >= 128 || !mmUnlocksRead(&u)) return;
    setBit(u.specialPlayers, n);
    mmUnlocksWrite(u);
}
int mmHasSpecialPlayer(int n) {
    SystemUnlocks u;
    return n >= 0 && n < 128 && mmUnlocksRead(&u) ? bitOf(u.specialPlayers, n) : 0;
}
// Team 57 is bit 0, so team 60 sets bit 3; other teams are ignored.
void mmSetExtraTeamUnlocked(uint32_t team) {
    SystemUnlocks u;
    if (team < kFirstExtraTeam || team > kLastExtraTeam || !mmUnlocksRead(&u)) return;
    u.extraTeams |= 1u << (team - kFirstExtraTeam);
    mmUnlocksWrite(u);
}
// Answers 0 during an online session even when the bit is stored, which also lowers the collection
// progress there.
int mmIsExtraTeamUnlocked(uint32_t team) {
    SystemUnlocks u;
    if (netIsActive() || team < kFirstExtraTeam || team > kLastExtraTeam || !mmUnlocksRead(&u)) return 0;
    return int(u.extraTeams >> (team - kFirstExtraTeam)) & 1;
}
void mmAwardMarkGiven(int kind) {
    SystemUnlocks u;
    if (kind < 0 || kind >= 128 || !mmUnlocksRead(&u)) return;
    setBit(u.awardsGiven, kind);
    mmUnlocksWrite(u);
}
int mmAwardIsNew(int kind) {
    SystemUnlocks u;
    if (kind == MM_AWARD_MATCH) return 1;
    if (kind < 0 || kind >= 128 || !mmUnlocksRead(&u)) return 0;
    return !bitOf(u.awardsGiven, kind);
}

// For example, 64 players, 3 extra teams and 9 flags make 76 items, about 0.497.
float mmCollectionProgress() {
    SystemUnlocks u;
    if (!mmUnlocksRead(&u)) return 0.0f;
    int items = 0;
    for (uint32_t w : u.specialPlayers) items += popcount(w);
    for (uint32_t t = kFirstExtraTeam; t <= kLastExtraTeam; t++) items += mmIsExtraTeamUnlocked(t);
    for (int n = 0; n < int(sizeof kUnlockBit); n++) items += mmIsExtraUnlocked(n);
    return float(items) * kPerItem;
}

// With full set, a kind pays once and is marked as given; otherwise it can pay again and leaves no
// mark. A refusal leaves *before untouched.
int mmAwardGrant(int kind, bool full, int32_t* before) {
    SystemUnlocks u;
    if (kind < 0 || kind >= MM_AWARD_KINDS || !mmUnlocksRead(&u)) return 1;
    if (u.points >= MM_POINTS_MOST || (full && !mmAwardIsNew(kind))) return 1;
    if (before) *before = u.points;
    int32_t points = u.points + AwardPoints[kind];
    // 98000 points plus an award of 5000 would be 103000 and is stored as 99999.
    if (points > MM_POINTS_MOST) points = MM_POINTS_MOST;
    u.points = points;
    // Marked in this copy, not through mmAwardMarkGiven, because the write below would overwrite a
    // mark stored separately.
    if (full && kind != MM_AWARD_MATCH) setBit(u.awardsGiven, kind);
    mmUnlocksWrite(u);
    // The points are already saved here; the result only tells the caller whether to show them.
    return u.pointsNotice == 0 ? 1 : 0;
}

int mmAwardCompetitionWin() {
    const CompAward a = compAward(cmpGetCompType());
    if (a.kind < 0) {
        SystemUnlocks u;
        if (mmUnlocksRead(&u)) {
            u.competitionWins |= a.winBit;
            mmUnlocksWrite(u);
        }
        return 1;
    }
    if (!mmAwardPopupFull(a.kind, 0.1f, 0.1f)) return 0;
    // Read only after the pop-up is done, so that writing this copy back keeps the points stored
    // in the meantime.
    SystemUnlocks u;
    if (a.winBit && mmUnlocksRead(&u)) {
        u.competitionWins |= a.winBit;
        mmUnlocksWrite(u);
    }
    return 1;
}
