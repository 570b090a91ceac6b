/*
 * Plans and carries through the substitutions and shape changes of a side that no pad steers. The
 * minute, restart and period checks work on a copy of roster and shape in tmCpu, queue entries in
 * the side's team block and note the same pairs as planned. changeMinute marks such a plan as
 * awaiting: tmCpuCommit later writes the copy to the team block and strategy slot, or rolls the
 * plan back if its entries are gone. A plan has to start from a fresh snapshot, or edits made
 * elsewhere would be overwritten.
 */
#include "match/setpiece/manager/manager.h"

#include <algorithm>
#include <cstring>

#include "match/camera/records/records.h"
#include "match/control/padcontrol.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/core/sidecfg.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "match/setpiece/manager/lineup.h"
#include "match/setpiece/manager/subquery.h"
#include "match/setpiece/manager/tactmode.h"
#include "match/teamai/absence.h"
#include "match/teamai/teamroutines.h"

// One record per side: the snap fields hold the real setup as last read, the work fields the
// plan's version of it, and the planned lists the pairs queued here.
CpuTeamManagerRecord tmCpu[2];

namespace {

constexpr uint32_t kStoppageStart = 2700;  // seconds of a fresh stoppage counter
constexpr int kInjuryGraceMinutes = 5;     // an injured player is replaced only after these

// Fatigue planning tables, by substitution level.
const uint8_t kFatigueChance[5] = {60, 70, 80, 90, 100};
const uint8_t kFatigueMinutes[5][7] = {{90, 80, 70, 60, 50, 40, 35},
                                       {85, 75, 65, 55, 50, 40, 35},
                                       {80, 70, 60, 55, 45, 40, 35},
                                       {75, 65, 55, 45, 40, 35, 30},
                                       {70, 60, 55, 45, 35, 30, 25}};
const uint8_t kFatigueThreshold[5] = {35, 32, 29, 25, 20};  // by condition-care level
const uint8_t kOutgoingTenths[5] = {12, 11, 10, 9, 8};       // by substitution level

CpuTeamManagerRecord& rec(int side) { return tmCpu[side & 1]; }
SquadParamRecord& squad(int side, uint8_t slot) { return *mtSquadRecord(uint32_t(side & 1), slot & 31u); }
uint32_t minuteNow() { return uint32_t(std::max<int32_t>(recGetMatchMinute(), 0)); }
int level(const uint8_t* style, int byte) { return std::min<int>(style ? style[byte] : 2, 4); }

bool onPitch(int side, uint8_t slot) {
    const int p = tmCpuWorkPosOf(side, slot);
    return p >= 0 && p <= 10;
}

// 1 when a working position 0..10 holds a player out for good.
bool pitchHoldsUnavailable(int side) {
    for (int p = 0; p <= 10; p++) {
        const SquadParamRecord& r = squad(side, tmCpuWorkSlot(side, p));
        if (r.unavailable || mtAbsenceOf(&r)->withdrawn) return true;
    }
    return false;
}

void clearPlanned(CpuTeamManagerRecord& m) {
    std::memset(m.plannedIn, 255, sizeof m.plannedIn);
    std::memset(m.plannedOut, 255, sizeof m.plannedOut);
    m.plannedCount = 0;
}

// Byte 0 of the nine is passed over: bytes 1 and 3 set give bits 0 and 2, so 5. tmCpuCommit
// unpacks in the same order.
uint8_t packFlags(const uint8_t* flagBytes) {
    uint8_t v = 0;
    for (int i = 0; i < 8; i++)
        if (flagBytes[i + 1]) v |= uint8_t(1u << i);
    return v;
}

void readShape(int side, uint8_t x[10], uint8_t y[10], uint8_t code[11], uint8_t flags[11], uint8_t instr[11]) {
    const uint8_t* slot = tmActiveStrategySlot(side);
    std::memcpy(x, slot + TM_SLOT_X + 1, 10);
    std::memcpy(y, slot + TM_SLOT_Y + 1, 10);
    std::memcpy(code, slot + TM_SLOT_CODE, 11);
    for (int q = 0; q < 11; q++) flags[q] = packFlags(slot + TM_SLOT_FLAGS + 9 * q);
    std::memcpy(instr, slot + TM_SLOT_INSTR, 11);
}

// The working roster brought up to date with an open entry: the outgoing
// player's position takes the incoming player from the bench.
void applyEntry(uint8_t roster[32], uint8_t in, uint8_t out) {
    // Nothing changes when the incoming player is already among the eleven, so applying an entry a
    // second time has no effect.
    const int size = tmSquadSize();
    for (int p = 0; p <= 10; p++) {
        if (roster[p] == in) return;
        if (roster[p] != out) continue;
        for (int b = 11; b < size; b++)
            if (roster[b] == in) {
                std::swap(roster[p], roster[b]);
                return;
            }
    }
}

}  // namespace

const uint8_t* tmCpuStyle(int side) { return mtGetSideTacticRecord(side & 1); }

int tmCpuSubsLeft(int side) {
    side &= 1;
    return int(mtSubsLimit) - int(mtSubsDone[side]) - int(mtSubsPending[side]);
}

int tmCpuWorkPosOf(int side, uint8_t slot) {
    const CpuTeamManagerRecord& m = rec(side);
    for (int p = 0; p < 32; p++)
        if (m.workRoster[p] == slot) return p;
    return -1;
}

uint8_t tmCpuWorkSlot(int side, int position) { return rec(side).workRoster[position & 31] & 31u; }

int tmCpuStaminaPercent(int side, uint8_t slot) {
    const SquadParamRecord& r = squad(side, slot);
    const uint32_t step = r.maxStamina / 100;
    // A maximum below 100 has no percent step: the player counts as fresh.
    if (step == 0) return 100;
    // A maximum of 12000 gives a step of 120, so 4200 reads as 35. The step is cut down to a whole
    // number, so small maxima can read above 100: 199 of 199 gives 199.
    return int(std::min<uint32_t>(r.stamina / step, 1000));
}

void tmCpuSnapshot(int side) {
    CpuTeamManagerRecord& m = rec(side);
    std::memcpy(m.snapRoster, mtTeamBlock[side & 1].roster, 32);
    readShape(side, m.snapX, m.snapY, m.snapCode, m.snapFlags, m.snapInstr);
    std::memcpy(m.workRoster, m.snapRoster, 32);
    std::memcpy(m.workX, m.snapX, 10);
    std::memcpy(m.workY, m.snapY, 10);
    std::memcpy(m.workCode, m.snapCode, 11);
    std::memcpy(m.workFlags, m.snapFlags, 11);
    std::memcpy(m.workInstr, m.snapInstr, 11);
}

int tmCpuSnapshotUnchanged(int side) {
    const CpuTeamManagerRecord& m = rec(side);
    uint8_t x[10], y[10], code[11], flags[11], instr[11];
    readShape(side, x, y, code, flags, instr);
    return std::memcmp(m.snapRoster, mtTeamBlock[side & 1].roster, 32) == 0 && std::memcmp(m.snapX, x, 10) == 0 &&
           std::memcmp(m.snapY, y, 10) == 0 && std::memcmp(m.snapCode, code, 11) == 0 &&
           std::memcmp(m.snapFlags, flags, 11) == 0 && std::memcmp(m.snapInstr, instr, 11) == 0;
}

void tmCpuReset() {
    for (int side = 0; side < 2; side++) {
        CpuTeamManagerRecord& m = rec(side);
        m.lastMinute = minuteNow();
        // At 60 frames a second this is 162000, more than the 16-bit tick counter can hold, so the
        // first stoppage check finds enough time gone.
        m.lastStoppage = uint32_t(mtFramesPerSecond) * kStoppageStart;
        m.changeMinute = 0;
        m.changeInterval = 5;
        tmCpuSnapshot(side);
        clearPlanned(m);
    }
}

int tmCpuPendingConfirmed(int side) {
    side &= 1;
    const CpuTeamManagerRecord& m = rec(side);
    const int open = tmOpenEntryCount(side);
    // With no change awaiting, open entries that no plan accounts for give 0. That is the state
    // after tmCpuCommit, so the side is not managed while its committed entries remain open.
    if (m.changeMinute == 0) return m.plannedCount != 0 || open == 0;
    if (open == 0 && m.plannedCount != 0) return 0;
    for (int i = 0; i < m.plannedCount && i < 7; i++) {
        bool found = false;
        for (int e = 0; e < open; e++) {
            const SubstitutionEntry& s = mtTeamBlock[side].subs[mtSubsDone[side] + e];
            if (s.in == m.plannedIn[i] && s.out == m.plannedOut[i]) found = true;
        }
        if (!found) return 0;
    }
    return 1;
}

// Frees the open entries behind the finished ones, whoever queued them. The working copy keeps its
// edits, but tmCpuPlan then finds nothing open and takes a new snapshot.
void tmCpuClearPending(int side) {
    side &= 1;
    const int open = tmOpenEntryCount(side);
    for (int e = 0; e < open; e++) std::memset(&mtTeamBlock[side].subs[mtSubsDone[side] + e], 255, 4);
    mtSubsPending[side] = 0;
    CpuTeamManagerRecord& m = rec(side);
    m.changeMinute = 0;
    clearPlanned(m);
}

// Takes back the plan's own pairs, last first, and leaves other open entries in place. The
// snapshot at the end drops the planned roster and shape, also when no change was awaiting.
void tmCpuRollBack(int side) {
    side &= 1;
    CpuTeamManagerRecord& m = rec(side);
    if (m.changeMinute != 0) {
        m.changeMinute = 0;
        SubstitutionEntry* subs = mtTeamBlock[side].subs;
        for (int i = std::min<int>(m.plannedCount, 7) - 1; i >= 0; i--) {
            const int first = mtSubsDone[side];
            for (int e = first + tmOpenEntryCount(side) - 1; e >= first; e--) {
                if (subs[e].in != m.plannedIn[i] || subs[e].out != m.plannedOut[i]) continue;
                subs[e].in = subs[e].out = 255;
                mtSubsPending[side]--;
                break;
            }
        }
        // Close up the freed entries; the last becomes free.
        int to = 0;
        for (int e = 0; e < MT_SUB_ENTRIES; e++) {
            if (subs[e].in == 255 && subs[e].out == 255) continue;
            if (to != e) subs[to] = subs[e];
            to++;
        }
        for (; to < MT_SUB_ENTRIES; to++) std::memset(&subs[to], 255, sizeof subs[to]);
        clearPlanned(m);
    }
    tmCpuSnapshot(side);
}

// A side that fails the pending check has its plan undone and counts as unmanaged for this call; a
// later call can take it up again.
int tmCpuSideManaged(int side) {
    side &= 1;
    if (mtGameModeWord == 5) return 0;
    if (tmSidePadSteered(side)) return 0;
    if (tmCpuPendingConfirmed(side)) return 1;
    tmCpuRollBack(side);
    return 0;
}

// Players in the working eleven are judged by their cards, even when not usable, so that an
// injured one can still go off. Bench players must be usable, not substituted before and not
// locked. Anyone in an open entry is ruled out first.
int tmCpuPlayerEligible(int side, uint8_t slot) {
    if (tmIsOpenIncoming(side, slot) || tmIsOpenOutgoing(side, slot)) return 0;
    const SquadParamRecord& r = squad(side, slot);
    if (onPitch(side, slot)) return !r.redCard && r.yellowCards < 2;
    return r.usable && !r.substituted && !r.benchLocked;
}

int tmCpuRestrictedOk(uint8_t in, int side, uint8_t out) {
    if (!squad(side, in).restricted || squad(side, out).restricted) return 1;
    int n = 0;
    for (int p = 0; p <= 10; p++) n += squad(side, tmCpuWorkSlot(side, p)).restricted ? 1 : 0;
    // With a limit of 3, a count of 2 lets one more in and a count of 3 refuses him.
    return n < mtCfgGetByte4();
}

int tmCpuInjuryClassOnPitch(uint8_t slot, int side) {
    const SquadParamRecord& r = squad(side, slot);
    if (!tmCpuPlayerEligible(side, slot) || r.unavailable || mtAbsenceOf(&r)->withdrawn) return 0;
    // Injured in minute 30, he gives 0 up to minute 34 and his class from 35 on. The signed casts
    // keep the subtraction from wrapping in the first five minutes.
    if (int(mtAbsenceOf(&r)->injuryMinute) > int(minuteNow()) - kInjuryGraceMinutes) return 0;
    return taiGetInjuryClass(&r, 1);
}

void tmCpuUpdateAvgCondition(int side) {
    int sum = 0, n = 0;
    for (int p = 0; p <= 10; p++) {
        const SquadParamRecord& r = squad(side, tmCpuWorkSlot(side, p));
        if (!r.usable) continue;
        sum += tmConditionClass(r.ability);
        n++;
    }
    if (n) rec(side).avgCondition = uint8_t(sum / n);
}

void tmCpuBuildPositionMasks(int side, TmMasks out[11]) {
    const CpuTeamManagerRecord& m = rec(side);
    uint8_t eligible[11];
    for (int p = 0; p <= 10; p++) {
        const SquadParamRecord& r = squad(side, tmCpuWorkSlot(side, p));
        eligible[p] = !r.redCard && r.yellowCards < 2;
    }
    tmBuildPositionMasks(out, eligible, m.workCode, m.workX);
}

int tmCpuRateSlot(const uint8_t* style, int side, uint8_t slot, int code, const TmMasks& masks) {
    int stamina = tmCpuStaminaPercent(side, slot);
    // Stamina above 60 counts as full, so tiredness lowers a rating from 60 downwards.
    if (stamina > 60) stamina = 100;
    int r = tmRatePlayer(style, squad(side, slot).ability, code, masks, stamina);
    if (tmCpuInjuryClassOnPitch(slot, side) == 2) r /= 2;
    return r;
}

// A player who can't be used rates 0. The searches in tmCpuTrySubstitute start at 0 with a strict
// comparison, so they pass him over.
void tmCpuRateSquad(const uint8_t* style, int side, const TmMasks& masks, int code, int out[32]) {
    for (int s = 0; s < 32; s++) {
        const SquadParamRecord& r = squad(side, uint8_t(s));
        out[s] = (!tmCpuPlayerEligible(side, uint8_t(s)) || !r.usable || r.benchLocked)
                     ? 0
                     : tmCpuRateSlot(style, side, uint8_t(s), code, masks);
    }
}

// Checks everything before it writes, so a 0 leaves entries and plan untouched. The outgoing
// player must be in the working eleven and the incoming one on the bench. The working roster is
// not changed here: the outgoing player holds his place until tmCpuCommit applies the entry.
int tmCpuQueueSubstitution(int side, uint8_t out, uint8_t in) {
    side &= 1;
    const int done = mtSubsDone[side], open = mtSubsPending[side];
    if (done + open >= mtSubsLimit || done + open >= MT_SUB_ENTRIES) return 0;
    if (out >= 32 || in >= 32) return 0;
    const int size = tmSquadSize();
    const int pin = tmCpuWorkPosOf(side, in), pout = tmCpuWorkPosOf(side, out);
    if (pin < 0 || pout < 0) return 0;
    if (pin <= 10) return 0;
    if (pout >= 11 && pout < size) return 0;
    if (pin >= size || pout >= size) return 0;
    if (!tmCpuPlayerEligible(side, out) || !tmCpuPlayerEligible(side, in)) return 0;
    if (!tmCpuRestrictedOk(in, side, out)) return 0;
    SubstitutionEntry& e = mtTeamBlock[side].subs[done + open];
    e.in = in;
    e.out = out;
    CpuTeamManagerRecord& m = rec(side);
    if (m.plannedCount < 7) {
        m.plannedIn[m.plannedCount] = in;
        m.plannedOut[m.plannedCount] = out;
        m.plannedCount++;
    }
    mtSubsPending[side]++;
    return 1;
}

// Weighs three totals over p and i1, the position of the team-mate best suited to p. K leaves both
// players, D brings the best bench player to p, and E moves the team-mate to p and a bench player
// to i1. With C0 50, C1 70, B1 60, A1 68 and B2 75, K is 120, D 130 and E 143, so the double move
// wins; with B2 60, E falls to 128 and the plain exchange is made. A tie between D and E goes to
// the plain one.
int tmCpuTrySubstitute(const uint8_t* style, int side, int p, const TmMasks& masks) {
    side &= 1;
    if (p < 0 || p > 10) return 0;
    CpuTeamManagerRecord& m = rec(side);
    TmMasks all[11];
    tmCpuBuildPositionMasks(side, all);
    const uint8_t atP = tmCpuWorkSlot(side, p);
    int R[32];
    tmCpuRateSquad(style, side, masks, m.workCode[p], R);
    R[atP] = 0;
    for (int q = 11; q < 32; q++) {
        const uint8_t s = tmCpuWorkSlot(side, q);
        if (!tmCpuRestrictedOk(s, side, atP)) R[s] = 0;
    }
    int A1 = 0, i1 = p;
    for (int q = 0; q <= 10; q++) {
        const int v = R[tmCpuWorkSlot(side, q)];
        if (v > A1) A1 = v, i1 = q;
    }
    const int size = tmSquadSize();
    if (size <= 11) return 0;
    int B1 = 0, k1 = -1;
    for (int q = 11; q < size; q++) {
        const int v = R[tmCpuWorkSlot(side, q)];
        if (v > B1) B1 = v, k1 = q;
    }
    if (k1 < 0) return 0;
    int R2[32];
    tmCpuRateSquad(style, side, all[i1], m.workCode[i1], R2);
    int B2 = 0, k2 = -1;
    for (int q = 11; q < size; q++) {
        const int v = R2[tmCpuWorkSlot(side, q)];
        if (v > B2) B2 = v, k2 = q;
    }
    if (k2 < 0) return 0;
    const uint8_t atI1 = tmCpuWorkSlot(side, i1);
    const int C1 = tmCpuRateSlot(style, side, atI1, m.workCode[i1], all[i1]);
    int C0 = 0;
    // At level 0 a stamina of 55 becomes 66 and counts as full, so he is kept more readily; at
    // level 4 a stamina of 70 becomes 56 and weighs against him. A player who is not usable leaves
    // C0 at 0.
    if (squad(side, atP).usable) {
        int stamina = tmCpuStaminaPercent(side, atP) * kOutgoingTenths[level(style, TM_STYLE_SUBS)] / 10;
        stamina = std::min(stamina, 100);
        if (stamina > 60) stamina = 100;
        C0 = tmRatePlayer(style, squad(side, atP).ability, m.workCode[p], masks, stamina);
        if (tmCpuInjuryClassOnPitch(atP, side) == 2) C0 /= 2;
    }
    const int D = B1 + C1, E = A1 + B2, K = C0 + C1;
    if (E > D) {
        // The double move: the player of i1 takes p and the newcomer i1.
        if (K > E) return 0;
        if (!tmCpuQueueSubstitution(side, atP, tmCpuWorkSlot(side, k2))) return 0;
        // The entry names the player of p, who now stands at i1, so applying it puts the newcomer
        // there. The swap waits for a successful queue, or the roster would change without an
        // entry.
        std::swap(m.workRoster[p], m.workRoster[i1]);
        return 1;
    }
    if (K > D) return 0;
    return tmCpuQueueSubstitution(side, atP, tmCpuWorkSlot(side, k1));
}

// Gives how many substitutions to hold back, or 255 when none is to be made now. At level 2 in
// minute 62, the limits 80 and 70 are not passed but 60 is, so 2 are kept: with 3 left one may be
// used, with 2 left the result is 255.
int tmCpuSubsToKeep(const uint8_t* style, const uint8_t chance[5], const uint8_t (*minuteTable)[7], int side) {
    const int lv = level(style, TM_STYLE_SUBS);
    const int draw = mtRandom(100);
    if (draw >= chance[lv]) return 255;
    if (!minuteTable) return 1;
    int i = 0;
    while (i < 7 && !(minuteTable[lv][i] < minuteNow())) i++;
    return i < tmCpuSubsLeft(side) ? i : 255;
}

// A value of 100 also marks a position that is not to be considered. Below care level 3 a player
// of above-average class gets a bonus: class 3 against an average of 2 adds 18, so he is taken off
// later.
void tmCpuFatigueValues(const uint8_t* style, int side, int out[11]) {
    const CpuTeamManagerRecord& m = rec(side);
    for (int p = 0; p <= 10; p++) {
        const uint8_t s = tmCpuWorkSlot(side, p);
        if (!tmCpuPlayerEligible(side, s) || m.workCode[p] == 0) {
            out[p] = 100;
            continue;
        }
        int v = tmCpuStaminaPercent(side, s);
        const int c = tmConditionClass(squad(side, s).ability);
        if (level(style, TM_STYLE_CARE) < 3 && c > m.avgCondition) v += 2 * c * c;
        out[p] = std::min(v, 100);
    }
}

int tmCpuFatigueSubs(const uint8_t* style, int side) {
    if (mtPeriod == 0) return 0;
    const int keep = tmCpuSubsToKeep(style, kFatigueChance, kFatigueMinutes, side);
    if (keep == 255) return 0;
    const int threshold = kFatigueThreshold[level(style, TM_STYLE_CARE)];
    int values[11];
    tmCpuFatigueValues(style, side, values);
    bool queued = false;
    // A round takes the lowest value at or under the threshold. A success uses up a substitution
    // and a failure sets the position to 100, so the loop ends. Values are read again after a
    // success because a double move changes who stands where.
    while (keep < tmCpuSubsLeft(side)) {
        int chosen = -1;
        for (int p = 0; p <= 10; p++)
            if (values[p] != 100 && (chosen < 0 || values[p] < values[chosen])) chosen = p;
        if (chosen < 0 || values[chosen] > threshold) break;
        TmMasks all[11];
        tmCpuBuildPositionMasks(side, all);
        const TmMasks& mk = all[chosen];
        if ((mk.tier[0] | mk.tier[1] | mk.tier[2]) && tmCpuTrySubstitute(style, side, chosen, mk)) {
            queued = true;
            tmCpuFatigueValues(style, side, values);
        }
        values[chosen] = 100;
    }
    if (queued) rec(side).changeInterval = 3;
    return queued ? 1 : 0;
}

int tmCpuInjurySubs(const uint8_t* style, int side) {
    side &= 1;
    int done = 0;
    // Class 2 is served at all positions before class 1, so it has first call on the substitutions
    // left. With none left, class 2 leads to a shape repair instead.
    for (int cls = 2; cls >= 1; cls--) {
        for (int p = 0; p <= 10; p++) {
            if (tmCpuInjuryClassOnPitch(tmCpuWorkSlot(side, p), side) != cls) continue;
            if (cls == 2 && int(mtSubsLimit) - int(mtSubsDone[side]) == int(mtSubsPending[side])) {
                if (tmCpuRepairShape(style, side) == 1) done = 1;
                continue;
            }
            if (cls == 2 && tmCpuSubsLeft(side) < 1) continue;
            TmMasks all[11];
            tmCpuBuildPositionMasks(side, all);
            const TmMasks& mk = all[p];
            if ((mk.tier[0] | mk.tier[1] | mk.tier[2]) && tmCpuTrySubstitute(style, side, p, mk)) done = 1;
        }
    }
    return done;
}

// Modes 3 and 4 change the shape before they substitute, and fatigue comes last with whatever
// substitutions remain.
int tmCpuDecideTactics(int side, const uint8_t* style) {
    int r = 0;
    switch (tmCpuChooseMode(side, style)) {
    case 1: r |= tmCpuAttackSubs(style, side); break;
    case 2: r |= tmCpuDefenceSubs(style, side); break;
    case 3:
        r |= tmCpuAttackShape(style, side);
        r |= tmCpuAttackSubs(style, side);
        break;
    case 4:
        r |= tmCpuDefenceShape(style, side);
        r |= tmCpuDefenceSubs(style, side);
        break;
    default: break;
    }
    if (tmCpuSubsLeft(side) > 0) r |= tmCpuFatigueSubs(style, side);
    return r;
}

int tmCpuPlan(int side, const uint8_t* style) {
    CpuTeamManagerRecord& m = rec(side);
    // A snapshot while entries are open or a change awaits would wipe the working edits that
    // belong to them.
    if (tmOpenEntryCount(side) == 0 && m.changeMinute == 0) tmCpuSnapshot(side);
    const int r = tmCpuInjurySubs(style, side);
    if (tmCpuSubsLeft(side) < 1) return r;
    // Tactics wait while a player out for good stands in the eleven, and up to minute 45 they also
    // need a running clock.
    if (pitchHoldsUnavailable(side)) return r;
    if (minuteNow() > 45 || mtClockRunning) return r | tmCpuDecideTactics(side, style);
    return r;
}

int tmCpuMinuteCheck(const uint8_t* style, int side) {
    side &= 1;
    if (!tmCpuSideManaged(side)) return 0;
    CpuTeamManagerRecord& m = rec(side);
    const uint32_t minute = minuteNow();
    if (mtClockRunning) {
        if (minute == m.lastMinute) return 0;
        m.lastMinute = minute;
    } else {
        const int16_t counter = mtAddedTicks;
        if (counter <= 0) return 0;
        // Stoppage checks keep three seconds of ticks apart. At 60 frames, a last value of 1000
        // makes 900 wait, being 100 away, and lets 820 pass, being 180 away. A counter above the
        // last value wraps in unsigned arithmetic to a large number and passes at once.
        if (m.lastStoppage - uint32_t(uint16_t(counter)) < 3u * mtFramesPerSecond) return 0;
        m.lastStoppage = uint16_t(counter);
    }
    // With an interval of 5, a change from minute 60 stands until 65, unless a class 2 injury has
    // no entry yet or the clock is stopped. Then it is cleared and planned afresh.
    if (tmOpenEntryCount(side) || m.changeMinute) {
        bool urgent = false;
        for (int p = 0; p <= 10; p++) {
            const uint8_t s = tmCpuWorkSlot(side, p);
            if (tmCpuInjuryClassOnPitch(s, side) == 2 && !tmIsOpenOutgoing(side, s)) urgent = true;
        }
        if (!urgent && mtClockRunning && minute < m.changeMinute + m.changeInterval) return 0;
        tmCpuClearPending(side);
    }
    m.changeInterval = 5;
    tmCpuUpdateAvgCondition(side);
    if (tmCpuPlan(side, style) == 1) {
        m.changeMinute = minute;
        return 1;
    }
    return 0;
}

int tmCpuRestartCheck(int side, const uint8_t* style) {
    side &= 1;
    if (!tmCpuSideManaged(side)) return 0;
    if (pitchHoldsUnavailable(side)) tmCpuClearPending(side);
    for (int p = 0; p <= 10; p++) {
        const uint8_t s = tmCpuWorkSlot(side, p);
        const SquadParamRecord& r = squad(side, s);
        // Looks for a player who is not usable, is not out for good and has no entry yet. The
        // first one found starts a new plan for the whole side, so the loop ends there.
        if (r.usable || r.unavailable || mtAbsenceOf(&r)->withdrawn) continue;
        if (tmIsOpenOutgoing(side, s)) continue;
        tmCpuClearPending(side);
        tmCpuUpdateAvgCondition(side);
        tmCpuSnapshot(side);
        // Both run (either may change the squad), in this order.
        int result = tmCpuInjurySubs(style, side);
        result |= tmCpuRepairShape(style, side);
        if (result == 1) rec(side).changeMinute = minuteNow();
        return result;
    }
    return 0;
}

void tmCpuCommit(int side) {
    side &= 1;
    CpuTeamManagerRecord& m = rec(side);
    if (m.changeMinute == 0) return;
    if (!tmCpuPendingConfirmed(side)) {
        tmCpuRollBack(side);
        return;
    }
    m.changeMinute = 0;
    clearPlanned(m);
    mtTeamChanged |= uint8_t(m.shapeChanged);
    m.shapeChanged = 0;
    MatchTeamBlock& block = mtTeamBlock[side];
    // The block gets the roster with players moved but the outgoing ones still in it, and the open
    // entries remain for the exchange itself. The working copy has them applied below.
    std::memcpy(block.roster, m.workRoster, 32);
    std::memcpy(m.snapRoster, m.workRoster, 32);
    const int open = tmOpenEntryCount(side);
    for (int e = 0; e < open; e++) {
        const SubstitutionEntry& s = block.subs[mtSubsDone[side] + e];
        applyEntry(m.workRoster, s.in, s.out);
    }
    uint8_t* slot = tmActiveStrategySlot(side);
    std::memcpy(slot + TM_SLOT_X + 1, m.workX, 10);
    std::memcpy(slot + TM_SLOT_Y + 1, m.workY, 10);
    std::memcpy(slot + TM_SLOT_CODE, m.workCode, 11);
    for (int q = 0; q < 11; q++) {
        uint8_t* f = slot + TM_SLOT_FLAGS + 9 * q;
        f[0] = 0;
        for (int i = 0; i < 8; i++) f[i + 1] = (m.workFlags[q] >> i) & 1u;
    }
    std::memcpy(slot + TM_SLOT_INSTR, m.workInstr, 11);
    std::memcpy(m.snapX, m.workX, 10);
    std::memcpy(m.snapY, m.workY, 10);
    std::memcpy(m.snapCode, m.workCode, 11);
    std::memcpy(m.snapFlags, m.workFlags, 11);
    std::memcpy(m.snapInstr, m.workInstr, 11);
    // Takers are chosen from the roster as it will be, so a player going off loses the duty and a
    // newcomer can get it.
    TakerWork t = {};
    tmTakersLoad(&t, side);
    for (int e = 0; e < open; e++) {
        const SubstitutionEntry& s = block.subs[mtSubsDone[side] + e];
        applyEntry(t.roster, s.in, s.out);
    }
    tmTakersChoose(&t);
    tmTakersStore(&t, side);
}

int tmCpuPeriodStartAll() {
    if (mtPeriod != 1 || mtGameModeWord == 10) return 0;
    int r = 0;
    for (int side = 0; side < 2; side++) {
        if (tmCpuSideManaged(side)) {
            tmCpuClearPending(side);
            tmCpuUpdateAvgCondition(side);
            const int plan = tmCpuPlan(side, tmCpuStyle(side));
            // Must come before tmCpuCommit, which returns at once while changeMinute is 0.
            if (plan == 1) rec(side).changeMinute = minuteNow();
            r |= plan;
        }
        tmCpuCommit(side);
    }
    return r;
}

int tmCpuRestartAll() {
    // changeMinute could not mark a plan made in minute 0, since 0 stands for no change.
    if (minuteNow() == 0) return 0;
    int r = 0;
    for (int side = 0; side < 2; side++) {
        r |= tmCpuRestartCheck(side, tmCpuStyle(side));
        tmCpuCommit(side);
    }
    return r;
}

// An edit from elsewhere makes a plan based on the old state void, so the plan is undone and the
// new state read.
void tmCpuSyncAfterEdit(int side) {
    if (!tmCpuSnapshotUnchanged(side)) tmCpuRollBack(side);
}

int tmCpuBestForKind(int side, int kind) {
    // The value 11 is one past the last position and means that nobody scored above 0.
    int best = 11, bestScore = 0;
    for (int p = 0; p <= 10; p++) {
        const SquadParamRecord& r = squad(side, tmCpuWorkSlot(side, p));
        if (!r.usable || r.unavailable || mtAbsenceOf(&r)->withdrawn) continue;
        const int v = tmSetPieceScore(tmCpuStyle(side), r.ability, kind);
        if (v > bestScore) bestScore = v, best = p;
    }
    return best;
}
