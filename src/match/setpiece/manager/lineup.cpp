/*
 * Picks a side's eleven, bench, set-piece takers and captain in work records that are filled from
 * the match state and written back afterwards. tmLineupForSide loads squad records, limits and the
 * active strategy slot into a LineupWork, tmLineupAuto reorders its roster, and the roster alone
 * goes back. Takers follow the same load, choose and store path through a TakerWork. Roster
 * positions 0 to 10 are the starters and line up with the position codes, and the bench begins at
 * 11.
 */
#include "match/setpiece/manager/lineup.h"

#include <algorithm>
#include <cstring>

#include "match/control/padcontrol.h"
#include "match/core/formation.h"
#include "match/core/match.h"
#include "match/core/sidecfg.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "match/teamai/teamwords.h"
#include <cstdint>
#include "match/teamai/absence.h"   // taiGetInjuryClassFull
#include "match/teamai/injury.h"    // taiMaskPlayersInState70
#include "match/teamai/stoppage.h"  // the downed-player stoppage
#include "match/teamai/teamroutines.h"
#include "modes/teamsetup/teamsetup.h"

namespace {

uint32_t V(const uint32_t* ab, int w, int k) { return (ab[w] >> (7 * k)) & 127u; }
uint32_t B(const uint32_t* ab, int w, int b) { return (ab[w] >> b) & 1u; }

int kindOf(int code) { return mtSlotToPositionKind(code); }

void neutralStyle(uint8_t style[16]) {
    std::memset(style, 0, 16);
    mtFillNeutralOptions(style);
}

int ratingStamina(const LineupWork& w, int slot) { return w.useStamina ? tmStaminaValue(w, slot) : 100; }

// Bench and squad places in roster order: the first roster position whose
// player is the slot, -1 when none.
int rosterPosOf(const uint8_t roster[32], uint8_t slot, int from, int to) {
    for (int p = from; p <= to; p++)
        if (roster[p] == slot) return p;
    return -1;
}

}  // namespace

// An active index above 2 falls back to slot 0, so the pointer stays within the three slots.
// Callers read and write the record through it.
uint8_t* tmActiveStrategySlot(int side) {
    uint8_t* rec = tsSideSetupRecord(side & 1);
    const uint8_t active = rec[TS_SIDE_ACTIVE_SLOT];
    return rec + TS_SIDE_SLOTS + TS_STRATEGY_SLOT_BYTES * (active <= 2 ? active : 0);
}

int tmSidePadSteered(int side) {
    side &= 1;
    for (const PadControlRecord& r : PadControlRecords)
        if (r.padSlot < 8 && r.team == side) return 1;
    return teamMainPad[side] < 8;
}

// Fatigue takes off a third of its value in percent: fatigue 30 leaves 90 percent, which turns
// stamina 80 into 72. Even fatigue 255 leaves 15 percent, so the result can't go negative.
int tmStaminaValue(const LineupWork& w, int slot) {
    slot &= 31;
    return (100 - w.fatigue[slot] / 3) * w.stamina[slot] / 100;
}

// Starts from the default masks of a position's kind, then clears bits that depend on who else is
// in the shape. The counts cover eligible players, so an ineligible striker no longer affects his
// partners. x has no entry for position 0, whose depth reads as 0.
void tmBuildPositionMasks(TmMasks out[11], const uint8_t eligible[11], const uint8_t codes[11], const uint8_t x[10]) {
    int count[13] = {};
    bool code3 = false;
    for (int i = 0; i < 11; i++) {
        out[i] = tmDefaultMasks(kindOf(codes[i]));
        if (eligible[i]) count[kindOf(codes[i]) % 13]++;
        if (codes[i] == 3) code3 = true;
    }
    auto depth = [&](int i) { return i == 0 ? 0 : int(x[i - 1]); };
    auto clear = [&](int i, uint32_t bits) {
        for (uint32_t& t : out[i].tier) t &= ~bits;
    };
    if (count[3]) {
        for (int i = 0; i < 11; i++)
            if (codes[i] == 2 || codes[i] == 6 || (code3 && (codes[i] == 1 || codes[i] == 7))) clear(i, tmBits(22));
    }
    if (count[12]) {
        // A tie for the greatest depth leaves no target: depths 90, 90 and 80 set shared, and then
        // the three of them lose bit 17. With 85 followed by 90 the later one takes over and
        // shared is reset.
        int deepest = -1;
        bool shared = false;
        for (int i = 0; i < 11; i++) {
            if (!eligible[i] || kindOf(codes[i]) != 12) continue;
            if (deepest < 0 || depth(i) > depth(deepest)) deepest = i, shared = false;
            else if (depth(i) == depth(deepest)) shared = true;
        }
        // The furthest forward of the strikers plays as the target man.
        const int target = shared ? -1 : deepest;
        if (target >= 0) clear(target, tmBits(8, 11, 16));
        if (count[12] >= 2)
            for (int i = 0; i < 11; i++)
                if (i != target && eligible[i] && kindOf(codes[i]) == 12) clear(i, tmBits(17));
    }
    if (count[5]) {
        int holder = -1;
        for (int i = 0; i < 11; i++)
            if (eligible[i] && kindOf(codes[i]) == 5 && depth(i) < 48 && (holder < 0 || depth(i) < depth(holder)))
                holder = i;
        if (holder >= 0) clear(holder, tmBits(1, 4));
    }
}

namespace {
// Rows are indexed by relayGroup, and within a row the codes run in order of rising y with the
// central one in the middle.
const uint8_t kRelayRow[6][5] = {{2, 1, 3, 7, 6},      {11, 10, 12, 14, 13}, {18, 17, 19, 21, 20},
                                 {25, 24, 26, 28, 27}, {32, 31, 33, 35, 34}, {37, 36, 38, 40, 39}};

int relayGroup(int code) {
    if (code == 1 || code == 2 || code == 3 || code == 6 || code == 7) return 0;
    if (code >= 10 && code <= 14) return 1;
    if (code >= 17 && code <= 21) return 2;
    if (code >= 24 && code <= 28) return 3;
    if (code >= 31 && code <= 35) return 4;
    if (code >= 36 && code <= 40) return 5;
    return -1;
}

bool mid(int y) { return y >= 39 && y <= 65; }

// A pair's codes from its two y values (c1, c3 unless one sits in the middle).
void pairCodes(const uint8_t* c, int ya, int yb, bool shifts, uint8_t* a, uint8_t* b) {
    *a = c[1];
    *b = c[3];
    // In group 1, y values 30 and 50 give codes 10 and 12, 50 and 70 give 12 and 14, and 30 and 70
    // give 10 and 14. Group 0 does not shift.
    if (!shifts) return;
    if (ya < 38 && mid(yb)) *b = c[2];
    else if (mid(ya) && yb >= 67) *a = c[2];
}
}  // namespace

// Sorts the members of a group by y and gives them new codes by their number and place. The codes
// come from the same group's row, so the membership of later groups is not disturbed. A group of
// more than five keeps its codes, as the row has no more.
void tmRelayCodes(uint8_t codes[11], const uint8_t y[10]) {
    for (int g = 0; g < 6; g++) {
        int member[10], n = 0;
        for (int p = 1; p <= 10; p++)
            if (relayGroup(codes[p]) == g) member[n++] = p;
        if (n == 0 || n > 5) continue;
        std::stable_sort(member, member + n, [&](int a, int b) { return y[a - 1] < y[b - 1]; });
        const uint8_t* c = kRelayRow[g];
        const bool shifts = g >= 1;
        auto yOf = [&](int i) { return int(y[member[i] - 1]); };
        uint8_t out[5] = {};
        switch (n) {
        case 1:
            out[0] = c[2];
            if (shifts && yOf(0) < 38) out[0] = c[1];
            else if (shifts && yOf(0) >= 67) out[0] = c[3];
            break;
        case 2: pairCodes(c, yOf(0), yOf(1), shifts, &out[0], &out[1]); break;
        case 3:
            // The lowest y decides for the trio. In group 2 a lowest y of 20 gives 18, 17, 19,
            // exactly 38 gives 17, 19, 21, and 45 gives 19, 21, 20.
            out[0] = c[1], out[1] = c[2], out[2] = c[3];
            if (shifts && yOf(0) < 38) out[0] = c[0], out[1] = c[1], out[2] = c[2];
            else if (shifts && yOf(0) > 38) out[0] = c[2], out[1] = c[3], out[2] = c[4];
            break;
        case 4:
            out[0] = c[0], out[3] = c[4];
            pairCodes(c, yOf(1), yOf(2), shifts, &out[1], &out[2]);
            break;
        default:
            for (int i = 0; i < 5; i++) out[i] = c[i];
        }
        for (int i = 0; i < n; i++) codes[member[i]] = out[i];
    }
}

void tmRelayTactics(uint8_t* slot) {
    if (!slot) return;
    tmRelayCodes(slot + TM_SLOT_CODE, slot + TM_SLOT_Y + 1);
}

// Makes the roster usable as indices and removes duplicates; gives 0 when an ability record is
// absent or a position code is above 40. Slots must be brought below 32 first, because the
// following steps index the per-slot arrays with them.
int tmLineupValidate(LineupWork* w) {
    for (uint8_t& s : w->roster)
        if (s >= 32) s = 0;
    for (uint8_t s : w->roster)
        if (w->late[s]) w->available[s] = 0;
    for (uint8_t s : w->roster)
        if (!w->abilities[s]) return 0;
    for (int i = 0; i < 11; i++)
        if (w->code[i] >= 41) return 0;
    for (int p = 1; p < 32; p++) {
        if (rosterPosOf(w->roster, w->roster[p], 0, p - 1) < 0) continue;
        bool held[32] = {};
        for (uint8_t s : w->roster) held[s] = true;
        int lowest = -1, highest = -1;
        for (int s = 0; s < 32; s++)
            if (!held[s]) {
                if (lowest < 0) lowest = s;
                highest = s;
            }
        if (lowest < 0) break;  // 32 positions, every slot held: no duplicate left
        // With slots 2 and 9 unheld, a second 5 becomes 9, the highest, while a second 20 becomes
        // 2, since no unheld slot lies above it.
        w->roster[p] = uint8_t(highest > w->roster[p] ? highest : lowest);
    }
    return 1;
}

// Works in passes: starters, bench by kind, unavailable bench players, late players to the back.
// The passes move players by swaps, so nobody is lost or doubled on the way.
void tmLineupAuto(LineupWork* w) {
    if (!tmLineupValidate(w)) return;
    uint8_t style[16];
    neutralStyle(style);
    const int n = w->squadSize < 11 ? 23 : std::min<int>(w->squadSize, 32);
    auto restrictedStarters = [&] {
        int r = 0;
        for (int i = 0; i < 11; i++) r += w->restricted[w->roster[i]] ? 1 : 0;
        return r;
    };
    auto value = [&](int slot, int rating) { return w->weak[slot] ? rating / 3 : rating; };

    for (int i = 0; i < 11; i++) {
        const uint8_t p = w->roster[i];
        // An available starter keeps his place, except that mode 1 also puts a weak one up for
        // replacement. With no candidate available he stays too.
        if (w->available[p] && (w->replaceMode == 0 || !w->weak[p])) continue;
        const int r = restrictedStarters();
        int best = -1, bestValue = -1;
        for (int q = 11; q < 32; q++) {
            const uint8_t c = w->roster[q];
            if (!w->available[c]) continue;
            // The limit is applied to players from outside the squad, and not when a restricted
            // player goes out, because that exchange leaves the count as it was.
            if (q >= n && !w->restricted[p] && r >= w->restrictedLimitXI && w->restricted[c]) continue;
            const int v = value(c, tmRatePlayerDefault(style, w->abilities[c], w->code[i], ratingStamina(*w, c)));
            if (v > bestValue) bestValue = v, best = q;
        }
        if (best >= 0) std::swap(w->roster[i], w->roster[best]);
    }

    // In mode 1 the bench mirrors the kinds of the starters. Whole kinds are dropped in kDropOrder
    // until the rest fits: with 7 places and two starters each of kinds 1 and 2, the sum goes 11,
    // 9, 7 and stops.
    if (n < 32 && w->replaceMode == 1) {
        int count[14] = {};
        for (int i = 0; i < 11; i++) count[kindOf(w->code[i])]++;
        const int places = n - 11;
        auto sum = [&] {
            int s = 0;
            for (int c : count) s += c;
            return s;
        };
        static const uint8_t kDropOrder[14] = {1, 2, 11, 10, 6, 8, 7, 4, 9, 12, 5, 3, 0, 13};
        for (int k = 0; k < 14 && sum() > places; k++) count[kDropOrder[k]] = 0;
        while (sum() > places) {
            bool lowered = false;
            for (int k = 0; k < 14 && sum() > places; k++)
                if (count[k] > 1) count[k]--, lowered = true;
            if (!lowered) break;
        }
        int place = 11;
        for (int k = 0; k < 14; k++) {
            // A place takes the best of its own player and those behind it, so starters and places
            // already filled stay put. Availability is left to the next pass.
            for (int c = 0; c < count[k] && place < 32; c++, place++) {
                int best = place;
                int bestValue =
                    value(w->roster[place], tmRateForKind(k, style, w->abilities[w->roster[place]], ratingStamina(*w, w->roster[place])));
                for (int q = place + 1; q < 32; q++) {
                    const uint8_t s = w->roster[q];
                    const int v = value(s, tmRateForKind(k, style, w->abilities[s], ratingStamina(*w, s)));
                    if (v > bestValue) bestValue = v, best = q;
                }
                std::swap(w->roster[place], w->roster[best]);
            }
        }
    }

    if (n > 11) {
        for (int b = 11; b < n; b++) {
            const uint8_t out = w->roster[b];
            if (w->available[out]) continue;
            // This limit covers the starters as well, so the count runs from position 0.
            int squadRestricted = 0;
            for (int q = 0; q < n; q++) squadRestricted += w->restricted[w->roster[q]] ? 1 : 0;
            const int kind = int((w->abilities[out][0] >> 12) & 15u);
            int best = -1, bestValue = -1;
            for (int q = n; q < 32; q++) {
                const uint8_t c = w->roster[q];
                if (!w->available[c]) continue;
                if (w->restricted[c] && !w->restricted[out] && squadRestricted >= w->restrictedLimitBench) continue;
                const int v = tmRateForKind(kind, style, w->abilities[c], ratingStamina(*w, c));
                if (v > bestValue) bestValue = v, best = q;
            }
            if (best >= 0) std::swap(w->roster[b], w->roster[best]);
        }
    }

    // Late players sink behind the others, who keep their order: with L for late, L A L B becomes
    // A L L B and then A B L L. A late starter thus gives way to the next player who is not late.
    for (int p = 0; p < 31; p++) {
        if (!w->late[w->roster[p]]) continue;
        for (int q = p + 1; q < 32; q++)
            if (!w->late[w->roster[q]]) {
                std::swap(w->roster[p], w->roster[q]);
                break;
            }
    }
    tmLineupValidate(w);
}

void tmLineupForSide(int side) {
    side &= 1;
    LineupWork w = {};
    MatchTeamBlock& block = mtTeamBlock[side];
    // For a pad-steered side, mode 0 keeps weak but available starters and skips the rebuilding of
    // the bench.
    w.replaceMode = tmSidePadSteered(side) ? 0 : 1;
    w.useStamina = 0;
    w.squadSize = mtCfgGetByte3();
    w.restrictedLimitXI = mtCfgGetByte4();
    w.restrictedLimitBench = mtCfgGetByte5();
    std::memcpy(w.roster, block.roster, 32);
    for (int s = 0; s < 32; s++) {
        const SquadParamRecord& r = *mtSquadRecord(uint32_t(side), uint32_t(s));
        w.available[s] = r.usable ? 1 : 0;
        w.weak[s] = taiGetInjuryClassFull(&r) == 1;
        w.late[s] = r.benchLocked ? 1 : 0;
        w.restricted[s] = r.restricted ? 1 : 0;
        w.abilities[s] = r.ability;
        // A maximum below 100 has no whole percent step: read it as fresh.
        const uint32_t step = r.maxStamina / 100;
        w.stamina[s] = r.maxStamina == 0 ? 100 : step == 0 ? 100 : uint8_t(std::min<uint32_t>(r.stamina / step, 255));
        w.fatigue[s] = r.maxStamina == 0 ? 0 : mtAbsenceOf(&r)->fatigue;
    }
    const uint8_t* slot = tmActiveStrategySlot(side);
    std::memcpy(w.code, slot + TM_SLOT_CODE, 11);
    std::memcpy(w.x, slot + TM_SLOT_X + 1, 10);
    std::memcpy(w.y, slot + TM_SLOT_Y + 1, 10);
    tmLineupAuto(&w);
    std::memcpy(block.roster, w.roster, 32);
}

namespace {
// Order of the five taker bytes in the team block for kinds 0..4.
const uint8_t kTakerByte[5] = {0, 1, 3, 4, 2};

int takerScore(const uint32_t* a, int kind) {
    switch (kind) {
    case 0:
    case 1: return int(V(a, 3, 2) + V(a, 3, 0) + V(a, 4, 3));
    case 2: return int(V(a, 3, 3) + V(a, 3, 2) + V(a, 4, 3) + V(a, 4, 1));
    case 3: return int(V(a, 4, 3) + V(a, 4, 0));
    default: return int(V(a, 4, 0) + 10 * B(a, 7, 22));
    }
}
}  // namespace

void tmTakersLoad(TakerWork* w, int side) {
    side &= 1;
    const MatchTeamBlock& block = mtTeamBlock[side];
    // The work record is in kind order and the block in kTakerByte order, so kind 2 comes from
    // byte 3. tmTakersStore applies the same table the other way.
    for (int k = 0; k < 5; k++) w->takers[k] = block.takers[kTakerByte[k]];
    std::memcpy(w->roster, block.roster, 32);
    for (int s = 0; s < 32; s++) {
        const SquadParamRecord& r = *mtSquadRecord(uint32_t(side), uint32_t(s));
        w->available[s] = r.usable && !r.benchLocked && !r.unavailable;
        w->abilities[s] = r.ability;
    }
    std::memcpy(w->code, tmActiveStrategySlot(side) + TM_SLOT_CODE, 11);
    w->captain = block.captain;
}

void tmTakersStore(const TakerWork* w, int side) {
    for (int k = 0; k < 5; k++) mtTeamBlock[side & 1].takers[kTakerByte[k]] = w->takers[k];
}

// Keeps the current taker while he is available among the eleven, position 0 included, but seeks a
// new one in positions 1 to 10.
int tmTakerPick(TakerWork* w, int kind) {
    if (kind < 0 || kind > 4) return 0;
    const uint8_t current = w->takers[kind];
    if (current < 32 && w->available[current] && rosterPosOf(w->roster, current, 0, 10) >= 0) return current;
    for (int attempt = 0; attempt < 2; attempt++) {
        int best = -1, bestScore = -1;
        for (int p = 1; p <= 10; p++) {
            const uint8_t s = w->roster[p] & 31u;
            if (!w->available[s] || !w->abilities[s]) continue;
            // Corners and free kicks from wide are not for the strikers.
            if ((kind == 0 || kind == 1) && w->code[p] >= 36) continue;
            const int v = takerScore(w->abilities[s], kind);
            if (v > bestScore) bestScore = v, best = s;
        }
        if (best >= 0) return best;
        // Nobody qualified, so the second attempt ignores availability. The flags stay set in the
        // work record and also hold for kinds picked from it afterwards.
        std::memset(w->available, 1, sizeof w->available);
    }
    return 0;
}

void tmTakersChoose(TakerWork* w) {
    for (int k = 0; k < 5; k++) w->takers[k] = uint8_t(tmTakerPick(w, k));
}

int tmCaptainPick(const TakerWork* w) {
    const uint8_t current = w->captain;
    if (current < 32 && w->available[current] && rosterPosOf(w->roster, current, 0, 10) >= 0) return current;
    int best = -1, bestScore = -10;
    for (int p = 0; p <= 10; p++) {
        const uint8_t s = w->roster[p] & 31u;
        const uint32_t* a = w->abilities[s];
        if (!w->available[s] || !a) continue;
        int h = int((a[9] >> 2) & 31u) + 15;
        // A stored 3 becomes 18, falls under 20 and counts as -10, which costs 20 points once
        // doubled. A stored 20 becomes 35 and is held at 30, worth 60.
        h = h < 20 ? -10 : h > 30 ? 30 : h;
        const int v = int(V(a, 6, 1) / 10 + ((a[7] >> 1) & 63u) + V(a, 6, 0) / 10) + 2 * h + 5 * int(B(a, 5, 28)) +
                      5 * int(B(a, 7, 28));
        if (v > bestScore) bestScore = v, best = s;
    }
    return best >= 0 ? best : current;
}

void tmCaptainUpdate(int side) {
    side &= 1;
    if (side == 1 && mtGameModeWord == 5) return;
    TakerWork w = {};
    tmTakersLoad(&w, side);
    // Looser than the rule in tmTakersLoad: a player flagged unavailable still counts, so a
    // captain among the eleven keeps the office in that state.
    for (int s = 0; s < 32; s++) {
        const SquadParamRecord& r = *mtSquadRecord(uint32_t(side), uint32_t(s));
        w.available[s] = r.usable || r.unavailable;
    }
    const int c = tmCaptainPick(&w);
    if (uint8_t(c) != mtTeamBlock[side].captain) mtTeamChanged = 1;
    mtTeamBlock[side].captain = uint8_t(c);
}
