// Shape repair of the computer manager: when a player can no longer play and
// is not being replaced, a team-mate covers his position; a keeper is
// replaced from the bench while substitutions are left.
#include <algorithm>

#include "match/core/formation.h"
#include "match/core/squad.h"
#include "match/setpiece/manager/manager.h"
#include "match/setpiece/manager/subquery.h"
#include "match/setpiece/manager/tactmode.h"

namespace {

// Masks both arguments, side to 0 or 1 and slot to 0..31, so a reference is taken whatever the
// caller passes; slot 33, for example, reads record 1.
SquadParamRecord& squad(int side, uint8_t slot) { return *mtSquadRecord(uint32_t(side & 1), slot & 31u); }
int codeAt(int side, int p) { return tmCpu[side & 1].workCode[p]; }
int kindAt(int side, int p) { return mtSlotToPositionKind(codeAt(side, p)); }
int lineAt(int side, int p) { return mtSlotToLine(codeAt(side, p)); }
// Looks the player up through the working roster, so after a swap the answer follows the man now
// standing at p, not the one who started there.
bool usableAt(int side, int p) { return squad(side, tmCpuWorkSlot(side, p)).usable != 0; }
bool keeperFlag(int side, uint8_t slot) { return mtPlayerCanPlayPosition(squad(side, slot).ability, 0) != 0; }

// Only the roster entries change hands. Codes and coordinates belong to the position, so two
// players trade places while the shape stays as it is.
void swapPositions(int side, int a, int b) { std::swap(tmCpu[side & 1].workRoster[a], tmCpu[side & 1].workRoster[b]); }

int rateAt(const uint8_t* style, int side, int p, int code, const TmMasks& m) {
    return tmCpuRateSlot(style, side, tmCpuWorkSlot(side, p), code, m);
}

// Per-kind masks of the choosers: tier 1 and tier 2, tier 0 empty.
const TmMasks kChooserMasks[13] = {
    {{0, tmBits(24), 0}},          {{0, tmBits(19), 0}},         {{0, tmBits(19), 0}},
    {{0, tmBits(19), 0}},          {{0, tmBits(1, 4, 19), tmBits(1, 4)}},
    {{0, tmBits(8, 19, 23), 0}},   {{0, tmBits(1, 4, 19), tmBits(9, 10, 11)}},
    {{0, tmBits(8, 23), tmBits(8, 11)}}, {{0, 0, tmBits(9, 10, 11)}},
    {{0, 0, tmBits(8, 11)}},       {{0, 0, tmBits(9, 10)}},      {{0, 0, tmBits(4, 8, 11, 12, 16)}},
    {{0, 0, tmBits(12)}},
};
const TmMasks kTargetManMasks = {{0, tmBits(7, 12, 14, 15), 0}};

int usableOfKind(int side, int kind) {
    int n = 0;
    for (int p = 0; p <= 10; p++) n += (kindAt(side, p) == kind && usableAt(side, p)) ? 1 : 0;
    return n;
}

// The weakest usable player of a kind (last of equals), with his position's
// masks or the given ones.
int weakestUsable(const uint8_t* style, int side, int kind, const TmMasks* fixed) {
    // One mask set per position 0..10. A caller that passes fixed masks instead has all its
    // candidates rated on the same duties, whatever their positions ask for.
    TmMasks all[11];
    tmCpuBuildPositionMasks(side, all);
    int best = -1, bestRating = 0;
    for (int p = 0; p <= 10; p++) {
        if (kindAt(side, p) != kind || !usableAt(side, p)) continue;
        const int r = rateAt(style, side, p, codeAt(side, p), fixed ? *fixed : all[p]);
        // The test on best lets the first candidate in even when his rating is 0 or lower, so a
        // usable player of the kind is always found if there is one.
        if (best < 0 || r <= bestRating) best = p, bestRating = r;
    }
    return best;
}

// Draws on firstKind plus kinds 6 to 8, taken in the order firstKind, 7, 8, 6. The callers pass 9
// or 5, and the kind at the other end is then left out: with firstKind 9 a side whose only usable
// midfielders are of kind 5 gets -1.
int midfielderChoice(const uint8_t* style, int side, int firstKind) {
    int any = 0;
    for (int k = 5; k <= 9; k++)
        if (k == firstKind || (k >= 6 && k <= 8)) any += usableOfKind(side, k);
    if (!any) return -1;
    if (usableOfKind(side, firstKind)) return weakestUsable(style, side, firstKind, nullptr);
    for (int k : {7, 8, 6})
        if (usableOfKind(side, k)) return weakestUsable(style, side, k, nullptr);
    return -1;
}

// Best usable player of a line by a rating; -1 when none rates above 0.
template <typename Rate>
int bestOfLine(int side, int line, Rate rate, int skip) {
    // Starting from 0 with a strict comparison means a rating of 0 never wins and the lowest
    // position wins among equals. The skip position is the one being covered, so it cannot cover
    // itself.
    int best = -1, bestRating = 0;
    for (int p = 0; p <= 10; p++) {
        if (p == skip || lineAt(side, p) != line || !usableAt(side, p)) continue;
        const int r = rate(p);
        if (r > bestRating) best = p, bestRating = r;
    }
    return best;
}

void changed(int side) { tmCpu[side & 1].shapeChanged = 1; }

}  // namespace

// Kinds outside 0..12 read entry 0, which keeps the index inside the table.
const TmMasks& tmCpuKindMasks(int kind) { return kChooserMasks[kind >= 0 && kind <= 12 ? kind : 0]; }

// Unlike weakestUsable this rates players who cannot play as well, uses the fixed masks of the
// kind and keeps the first of equals. tmCpuAttackShape relies on it to pick the centre back who
// moves up.
int tmCpuWeakestOfKind(const uint8_t* style, int side, int kind) {
    if (kind < 0 || kind > 12) return -1;
    int best = -1, bestRating = 0;
    for (int p = 0; p <= 10; p++) {
        if (kindAt(side, p) != kind) continue;
        const int r = rateAt(style, side, p, codeAt(side, p), kChooserMasks[kind]);
        if (best < 0 || r < bestRating) best = p, bestRating = r;
    }
    return best;
}

int tmCpuForwardToWithdraw(const uint8_t* style, int side) {
    const int n10 = usableOfKind(side, 10), n11 = usableOfKind(side, 11), n12 = usableOfKind(side, 12);
    // At least two usable forwards are required, so one is still up front after the withdrawal.
    // Kind 10 then gives way before kind 11, and strikers of kind 12 go last.
    if (n10 + n11 + n12 < 2) return -1;
    if (n10) return weakestUsable(style, side, 10, nullptr);
    if (n11) return weakestUsable(style, side, 11, nullptr);
    if (n12 == 2) return weakestUsable(style, side, 12, &kTargetManMasks);
    // Strikers pair up by the duties they share; the weaker of a pair goes.
    TmMasks all[11];
    tmCpuBuildPositionMasks(side, all);
    int partner[11];
    for (int i = 0; i <= 10; i++) {
        partner[i] = -1;
        if (kindAt(side, i) != 12 || !usableAt(side, i)) continue;
        // Starting at 0 leaves a striker who shares no duty with another one without a partner,
        // and the first of equally good partners is kept.
        int most = 0;
        for (int j = 0; j <= 10; j++) {
            if (j == i || kindAt(side, j) != 12 || !usableAt(side, j)) continue;
            int shared = 0;
            for (int t = 0; t < 3; t++) shared += tmBitCount(all[i].tier[t] & all[j].tier[t]);
            if (shared > most) most = shared, partner[i] = j;
        }
    }
    int best = -1, bestRating = 0;
    for (int i = 0; i <= 10; i++) {
        // Only mutual pairs count. If strikers 8 and 9 share three duties and 10 shares one with
        // 8, then 10 points at 8 but 8 points at 9, so the choice is between 8 and 9 and 10 stays
        // on.
        if (partner[i] < 0 || partner[partner[i]] != i) continue;
        const int r = rateAt(style, side, i, codeAt(side, i), all[i]);
        if (best < 0 || r <= bestRating) best = i, bestRating = r;
    }
    return best;
}

int tmCpuMidfielderToWithdraw(const uint8_t* style, int side) { return midfielderChoice(style, side, 9); }
int tmCpuMidfielderToReplace(const uint8_t* style, int side) { return midfielderChoice(style, side, 5); }

int tmCpuCoverDefender(const uint8_t* style, int side, int p) {
    const TmMasks m = {{0, 0, tmBits(19)}};
    // Candidates are rated at code 3 with the single duty bit 19, whichever code the missing
    // defender held, so the cover is the best centre back among them.
    auto rate = [&](int q) { return rateAt(style, side, q, 3, m); };
    // Midfield is searched before the forwards, and a forward is taken only when no usable
    // midfielder rates above 0. The swap leaves the missing man in the cover's former place.
    int cover = bestOfLine(side, 2, rate, p);
    if (cover < 0) cover = bestOfLine(side, 3, rate, p);
    if (cover < 0) return 0;
    swapPositions(side, cover, p);
    changed(side);
    return 1;
}

int tmCpuCoverSideBack(const uint8_t* style, int side, int p) {
    int backs = 0;
    for (int q = 0; q <= 10; q++) {
        // Kind 3 counts even when its player is out, a side back only while usable. Two of kind 3
        // and one usable side back make three, and nobody is moved; one of each makes two, and a
        // cover is sought.
        if (kindAt(side, q) == 3) backs++;
        if (kindAt(side, q) == 4 && usableAt(side, q)) backs++;
    }
    if (backs >= 3) return 0;
    const TmMasks m = {{0, 0, tmBits(1, 4, 19)}};
    // The flank is not settled yet, so each candidate is rated at codes 8 and 9 and the better
    // figure counts.
    auto rate = [&](int q) { return std::max(rateAt(style, side, q, 8, m), rateAt(style, side, q, 9, m)); };
    int cover = bestOfLine(side, 2, rate, p);
    if (cover < 0) cover = bestOfLine(side, 3, rate, p);
    if (cover < 0) return 0;
    int other = -1;
    for (int q = 0; q <= 10; q++)
        if (q != p && kindAt(side, q) == 4) other = q;
    int target = p;
    if (other >= 0) {
        const int foot = int(mtAbilityBits(squad(side, tmCpuWorkSlot(side, cover)).ability, ABIL_A0_FLAG));
        // The cover goes to the flank that suits his foot; the other back moves across.
        if ((foot == 1 && codeAt(side, other) == 8) || (foot == 0 && codeAt(side, other) != 8)) target = other;
    }
    swapPositions(side, cover, target);
    changed(side);
    return 1;
}

int tmCpuCoverForward(const uint8_t* style, int side, int p) {
    for (int q = 0; q <= 10; q++)
        if (lineAt(side, q) == 3 && usableAt(side, q)) return 0;
    auto rate = [&](int q) { return rateAt(style, side, q, 38, kTargetManMasks); };
    const int cover = bestOfLine(side, 2, rate, p);
    if (cover < 0) return 0;
    static const uint8_t kCodes[2][12] = {{38, 40, 36, 39, 37, 30, 29, 33, 35, 31, 34, 32},
                                          {38, 36, 40, 37, 39, 29, 30, 33, 31, 35, 32, 34}};
    const int foot = int(mtAbilityBits(squad(side, tmCpuWorkSlot(side, cover)).ability, ABIL_A0_FLAG));
    // Walks the codes in order of preference and gives the cover the first one the shape contains,
    // which need not be p. With codes 37 and 39 present and no 38, 40 or 36, foot 0 finds 39 first
    // and foot 1 finds 37.
    for (uint8_t code : kCodes[foot]) {
        for (int q = 0; q <= 10; q++) {
            if (codeAt(side, q) != code) continue;
            swapPositions(side, cover, q);
            changed(side);
            return 1;
        }
    }
    return 0;
}

int tmCpuCoverKeeper(const uint8_t* style, int side, int p) {
    const TmMasks m = {{0, 0, tmBits(24)}};
    int R[32];
    tmCpuRateSquad(style, side, m, 0, R);
    const int size = tmSquadSize();
    if (tmCpuSubsLeft(side) > 0 && size > 11) {
        int bench = -1, best = 0;
        for (int q = 11; q < size; q++) {
            const uint8_t s = tmCpuWorkSlot(side, q);
            // Bench players without the keeper flag count a quarter: a rating of 80 becomes 20 and
            // loses to a keeper rated 21. Ratings below 4 divide to 0 and are never chosen.
            const int r = keeperFlag(side, s) ? R[s] : R[s] / 4;
            if (r > best) best = r, bench = q;
        }
        if (bench >= 0) {
            // The man who makes way is sought among the forwards first, then in midfield from the
            // kind 9 end, then from the kind 5 end. Only after that does the first eligible player
            // in position order go.
            int off = tmCpuForwardToWithdraw(style, side);
            if (off < 0) off = tmCpuMidfielderToWithdraw(style, side);
            if (off < 0) off = tmCpuMidfielderToReplace(style, side);
            if (off < 0)
                for (int q = 0; q <= 10 && off < 0; q++)
                    if (tmCpuPlayerEligible(side, tmCpuWorkSlot(side, q))) off = q;
            if (off < 0) return 0;
            // A refused entry leaves the shape as it was.
            if (!tmCpuQueueSubstitution(side, tmCpuWorkSlot(side, off), tmCpuWorkSlot(side, bench))) return 0;
            // Whoever holds the roster entry at off now moves into goal, and the keeper who cannot
            // play takes the outfield place.
            swapPositions(side, off, p);
            return 1;
        }
    }
    auto measure = [&](int q) {
        const uint8_t s = tmCpuWorkSlot(side, q);
        // Without a change from the bench the keeper flag doubles a rating, so a flagged player
        // rated 30 beats an unflagged one rated 55.
        return keeperFlag(side, s) ? 2 * R[s] : R[s];
    };
    int cand = -1, best = 0;
    for (int q = 0; q <= 10; q++)
        if (q != p && measure(q) > best) best = measure(q), cand = q;
    if (cand < 0) return 0;
    // A candidate from the back line leaves a hole there, so two plans are compared: someone else
    // in goal while he stays, or he goes in goal and another player takes his place.
    if (lineAt(side, cand) == 1) {
        TmMasks all[11];
        tmCpuBuildPositionMasks(side, all);
        int R2[32];
        tmCpuRateSquad(style, side, all[cand], codeAt(side, cand), R2);
        int a = -1, aBest = 0, b = -1, bBest = 0;
        for (int q = 0; q <= 10; q++) {
            if (q == p || lineAt(side, q) == 1) continue;
            if (measure(q) > aBest) aBest = measure(q), a = q;
            const int r2 = R2[tmCpuWorkSlot(side, q)];
            if (r2 > bBest) bBest = r2, b = q;
        }
        if (a >= 0 && b >= 0) {
            // Both sums use plain ratings, not the doubled ones. If A rates 40 in goal and the
            // candidate 70 in his own place, that plan gives 110; a candidate rated 60 in goal
            // with B rated 45 behind him gives 105, so A goes in goal. A tie goes to the
            // candidate.
            const int moveA = R[tmCpuWorkSlot(side, a)] + R2[tmCpuWorkSlot(side, cand)];
            const int moveB = R[tmCpuWorkSlot(side, cand)] + bBest;
            if (moveB < moveA) {
                swapPositions(side, a, p);
            } else {
                // Candidate in goal, B in his place, the keeper to B's.
                CpuTeamManagerRecord& w = tmCpu[side & 1];
                // All three entries are read before one is written; the rotation would otherwise
                // lose a player and list another twice.
                const uint8_t keeper = w.workRoster[p], c = w.workRoster[cand], bp = w.workRoster[b];
                w.workRoster[p] = c;
                w.workRoster[cand] = bp;
                w.workRoster[b] = keeper;
            }
            changed(side);
            return 1;
        }
    }
    swapPositions(side, cand, p);
    changed(side);
    return 1;
}

int tmCpuRepairShape(const uint8_t* style, int side) {
    int r = 0;
    for (int p = 0; p <= 10; p++) {
        const uint8_t s = tmCpuWorkSlot(side, p);
        const SquadParamRecord& q = squad(side, s);
        // A man with an open outgoing entry is left alone because his replacement is already on
        // the way.
        if (q.usable || q.unavailable || mtAbsenceOf(&q)->withdrawn || tmIsOpenOutgoing(side, s)) continue;
        // Kinds 5 to 9 have no branch, so a missing midfielder is not covered. As a cover swap
        // moves the missing man to the cover's place, a higher position reached later in the loop
        // can be repaired in its turn.
        const int kind = kindAt(side, p);
        if (kind == 0) r |= tmCpuCoverKeeper(style, side, p);
        else if (kind >= 1 && kind <= 3) r |= tmCpuCoverDefender(style, side, p);
        else if (kind == 4) r |= tmCpuCoverSideBack(style, side, p);
        else if (kind >= 10) r |= tmCpuCoverForward(style, side, p);
    }
    return r;
}
