/*
 * Fills the open places of a 32-place squad list with the men who rate best there and puts the
 * rest behind them. tmLineupOptimise drives the work: it copies the record into an arrangement,
 * may force one man into a place and hold others out, fills the eleven with the scarcest places
 * first, tries side changes and writes the list back. The context carries style, position masks,
 * need counts and held-out marks from step to step, so each must be set before the step that reads
 * it. An entry of 255 means an empty place.
 */
#include "match/setpiece/manager/lineopt.h"

#include <algorithm>
#include <cstring>

#include "match/camera/tactics/teamsettings.h"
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

namespace {

constexpr int kLoopCap = 1000;  // assignment and swap passes always settle well before this

// Null for slot 255, the empty place, as well as for a slot without abilities; rateAt and levelAt
// then give 0, so callers need no test of their own.
const uint32_t* abOf(const LineupOptContext* c, uint8_t slot) { return slot < 32 ? c->work->abilities[slot] : nullptr; }
int kindOf(const LineupOptContext* c, int pos) { return mtSlotToPositionKind(c->work->code[pos]); }
int staminaOf(const LineupOptContext* c, uint8_t slot) {
    return c->work->useStamina ? tmStaminaValue(*c->work, slot) : 100;
}
// Reads c->masks, so tmBuildPositionMasks must have run before anything is rated here.
int rateAt(const LineupOptContext* c, uint8_t slot, int pos) {
    const uint32_t* ab = abOf(c, slot);
    return ab ? tmRatePlayer(c->style, ab, c->work->code[pos], c->masks[pos], staminaOf(c, slot)) : 0;
}
int levelAt(const LineupOptContext* c, uint8_t slot, int pos) {
    const uint32_t* ab = abOf(c, slot);
    return ab ? tmPositionLevel(kindOf(c, pos), ab) : 0;
}
int playableKinds(const uint32_t* ab) {
    int n = 0;
    for (int k = 0; k < 13; k++) n += mtPlayerCanPlayPosition(ab, k) ? 1 : 0;
    return n;
}
// Takes the man out of the free pool and fixes the place in one step. Whoever held the place is
// overwritten and not freed. The slot must be below 32: the flags mask it, but the entry keeps it
// raw.
void place(LineupArrangement* a, int pos, uint8_t slot) {
    a->entry[pos] = slot;
    a->assigned[slot & 31] = 1;
    a->free[slot & 31] = 0;
    a->fixedPos[pos] = 1;
}
// Looks at all 32 entries, not just the eleven, so a man kept on the bench is not handed out
// twice. Gives -1 when every slot is held.
int lowestUnheld(const LineupArrangement* a, bool highest) {
    bool held[32] = {};
    for (uint8_t s : a->entry)
        if (s < 32) held[s] = true;
    int found = -1;
    for (int s = 0; s < 32; s++)
        if (!held[s]) {
            found = s;
            if (!highest) break;
        }
    return found;
}

// Trades two of the first eleven when both together suit the exchanged places better. It does not
// look at fixedPos, so kept and forced men can move here too.
void swapPass(LineupOptContext* c, LineupArrangement* a) {
    int guard = 0;
    for (int pa = 0; pa <= 10; pa++) {
        for (int pb = 0; pb <= 10 && guard < kLoopCap; pb++) {
            if (pb == pa) continue;
            const uint8_t A = a->entry[pa], B = a->entry[pb];
            const int L = levelAt(c, A, pa) + levelAt(c, B, pb);
            const int L2 = levelAt(c, A, pb) + levelAt(c, B, pa);
            // Level sums decide first; ratings count only when these tie, and must gain more than
            // 15. With equal levels, a rating sum of 150 against 165 stays, while 166 swaps.
            bool swap = L2 > L;
            if (L2 == L)
                swap = (rateAt(c, A, pb) + rateAt(c, B, pa)) - (rateAt(c, A, pa) + rateAt(c, B, pb)) > 15;
            if (!swap) continue;
            std::swap(a->entry[pa], a->entry[pb]);
            guard++;
            // At level 9 the new man is good enough for pa, so the search moves on to the next
            // place.
            if (levelAt(c, a->entry[pa], pa) >= 9) break;
            pb = 0;  // scan again from position 1
        }
    }
    // An unavailable man may not stay at position 0, so the first available one of positions 1 to
    // 10 trades with him, whatever the ratings say.
    if (!c->work->available[a->entry[0] & 31])
        for (int p = 1; p <= 10; p++)
            if (c->work->available[a->entry[p] & 31]) {
                std::swap(a->entry[0], a->entry[p]);
                break;
            }
}

}  // namespace

void tmLineupCopyWork(LineupOptContext* c, LineupArrangement* a) {
    const LineupWork& w = *c->work;
    std::memset(a, 0, sizeof *a);
    for (int p = 0; p < 32; p++) {
        a->entry[p] = c->open[p] ? 255 : w.roster[p];
        const uint8_t s = w.roster[p] & 31;
        // Only men listed at open places can become free, so those at kept places cannot be
        // claimed. Reading heldOut here lets a later fresh copy respect the men already held out.
        a->free[s] = c->open[p] && w.available[s] && !w.late[s] && !c->heldOut[s];
    }
}

// Grades from 0 (scarce) to 6 (plenty) how well the free men cover the unfixed places of this
// position's kind. s counts men of level 9 or more, m those of them who can play a second kind, t
// those from floor up to 8, and k the places to fill. alsoFree counts one taken man as if he were
// still free; -1 means none.
int tmLineupScarcity(const LineupOptContext* c, const LineupArrangement* a, int pos, int floor, int alsoFree) {
    const int kind = kindOf(c, pos);
    int s = 0, m = 0, t = 0, k = 0;
    for (int slot = 0; slot < 32; slot++) {
        if (!a->free[slot] && slot != alsoFree) continue;
        const uint32_t* ab = abOf(c, uint8_t(slot));
        if (!ab) continue;
        const int lv = tmPositionLevel(kind, ab);
        if (lv >= 9) {
            s++;
            if (playableKinds(ab) >= 2) m++;
        } else if (lv >= floor) {
            t++;
        }
    }
    for (int p = 0; p <= 10; p++) k += (kindOf(c, p) == kind && !a->fixedPos[p]) ? 1 : 0;
    // With k = 2 and s = 1, t = 1 gives 0 (nobody to spare), t = 2 gives 2 and t = 3 gives 3.
    if (s < k) return s + t <= k ? 0 : (s + t - k >= 2 ? 3 : 2);
    if (s == k) return t > 0 ? 3 : 1;
    if (m >= s) return 4;
    // Half of the versatile men are discounted, as other kinds may draw on them: s = 3, m = 2, k =
    // 1 gives 5. The clamp lifts s = 5, m = 4, k = 4 from 3 to 4, so a surplus stays above the
    // shortage grades.
    return std::clamp(s - m / 2 - k + 4, 4, 6);
}

// Works in rounds. Empty places graded at most r each claim their best free man, and places that
// claimed the same man are settled afterwards. withFloor refuses men below level 4 at the place.
void tmLineupAssign(LineupOptContext* c, LineupArrangement* a, int withFloor) {
    int sc[11];
    for (int i = 0; i <= 10; i++) sc[i] = tmLineupScarcity(c, a, i, 4, -1);
    int r = 0;
    // Grades end at 6, so by r = 6 every empty place has had its turn, and the loop ends once no
    // place can claim.
    for (int guard = 0; r <= 7 && guard < kLoopCap; guard++) {
        bool claimed[11] = {}, anyClaim = false;
        uint8_t claim[11];
        std::memset(claim, 255, sizeof claim);
        for (int i = 0; i <= 10; i++) {
            if (a->entry[i] != 255 || sc[i] > r) continue;
            int best = -1, bestRating = -1;
            for (int s = 0; s < 32; s++) {
                if (!a->free[s] || a->assigned[s] || !abOf(c, uint8_t(s))) continue;
                if (withFloor && levelAt(c, uint8_t(s), i) < 4) continue;
                const int v = rateAt(c, uint8_t(s), i);
                if (v > bestRating) bestRating = v, best = s;
            }
            if (best >= 0) claim[i] = uint8_t(best), claimed[i] = true, anyClaim = true;
        }
        for (int i = 0; i <= 10; i++)
            if (claimed[i]) a->entry[i] = claim[i];
        auto holders = [&](uint8_t s) {
            int n = 0;
            for (int i = 0; i <= 10; i++) n += a->entry[i] == s ? 1 : 0;
            return n;
        };
        bool conflict = false;
        for (int i = 0; i <= 10; i++)
            if (a->entry[i] != 255 && holders(a->entry[i]) > 1) conflict = true;
        // A clash is settled first: claims nobody disputes are taken back before their men are
        // marked assigned, so these places choose again next round with the new grades.
        if (conflict)
            for (int i = 0; i <= 10; i++)
                if (claimed[i] && holders(a->entry[i]) == 1) a->entry[i] = 255;
        for (int i = 0; i <= 10; i++) {
            if (a->entry[i] == 255) continue;
            a->assigned[a->entry[i] & 31] = 1;
            a->free[a->entry[i] & 31] = 0;
            a->fixedPos[i] = holders(a->entry[i]) == 1;
        }
        // The holder has just left the free pool, so he is counted back in; otherwise a disputed
        // place would look scarcer than it was when it claimed him.
        for (int i = 0; i <= 10; i++) sc[i] = tmLineupScarcity(c, a, i, 4, a->entry[i] == 255 ? -1 : a->entry[i]);
        for (int i = 0; i <= 10; i++) {
            for (int j = i + 1; j <= 10; j++) {
                if (a->entry[i] == 255 || a->entry[i] != a->entry[j]) continue;
                const uint8_t s = a->entry[i];
                const int fi = tmLineupScarcity(c, a, i, 7, s), fj = tmLineupScarcity(c, a, j, 7, s);
                int keep;
                // A place with no spare man of level 7 or more keeps him if the other place has
                // one. Failing that, equal grades, or two grades of 2 or more, go by rating, and
                // otherwise the lower grade wins: 1 beats 3 even with the poorer rating.
                if (fi != fj && (fi == 0 || fj == 0)) {
                    keep = fi == 0 ? i : j;
                } else if (sc[i] == sc[j] || (sc[i] >= 2 && sc[j] >= 2)) {
                    const int ri = rateAt(c, s, i), rj = rateAt(c, s, j);
                    if (ri != rj) keep = ri > rj ? i : j;
                    else {
                        // A code-3 centre back keeps him against the other back codes.
                        auto backCode = [](int code) { return code == 1 || code == 2 || code == 6 || code == 7; };
                        keep = (c->work->code[i] == 3 && backCode(c->work->code[j])) ? i : j;
                    }
                } else {
                    keep = sc[i] < sc[j] ? i : j;
                }
                a->entry[keep == i ? j : i] = 255;
            }
        }
        for (int i = 0; i <= 10; i++) {
            a->fixedPos[i] = a->entry[i] != 255;
            sc[i] = std::min(sc[i], tmLineupScarcity(c, a, i, 4, -1));
        }
        // Any claim changes the pool and the grades, so the scan returns to the scarcest places; r
        // rises only after a round without claims.
        r = anyClaim ? 0 : r + 1;
    }
}

// The pass with the floor must come first, so that men below level 4 only get places nobody better
// could take.
void tmLineupArrange(LineupOptContext* c, LineupArrangement* a) {
    tmLineupAssign(c, a, 1);
    tmLineupAssign(c, a, 0);
    for (int p = 0; p <= 10; p++) {
        if (a->entry[p] != 255) continue;
        // Last resort so that the eleven is full: this takes any slot not yet listed, without
        // asking whether he is free or available.
        const int s = lowestUnheld(a, false);
        if (s < 0) break;
        a->entry[p] = uint8_t(s);
        a->assigned[s] = 1;
    }
    swapPass(c, a);
}

int tmLineupTotal(const LineupOptContext* c, const LineupArrangement* a) {
    int total = 0;
    for (int p = 0; p <= 10; p++)
        if (a->entry[p] < 32) total += rateAt(c, a->entry[p], p);
    return total;
}

// Gives the side's required man his best place before the others are assigned. He is rated at
// stamina 100, and the stable sort gives ties to the lower position. If he is not free, nothing is
// placed and mustSlot stays 255.
void tmLineupBestPosition(LineupOptContext* c, LineupArrangement* a, int side) {
    const int must = recGetTeamSlotB(side);
    if (must < 0 || must >= 32 || !a->free[must] || !abOf(c, uint8_t(must))) return;
    const uint32_t* ab = abOf(c, uint8_t(must));
    int order[11], rating[11];
    for (int p = 0; p <= 10; p++) order[p] = p, rating[p] = tmRatePlayerDefault(c->style, ab, c->work->code[p], 100);
    std::stable_sort(order, order + 11, [&](int x, int y) { return rating[x] > rating[y]; });
    const int mainKind = int((ab[0] >> 12) & 15u);
    // A field player who rates best in goal plays his second-best place.
    const int pos = (order[0] == 0 && mainKind != 0) ? order[1] : order[0];
    c->mustSlot = uint8_t(must);
    c->mustPos = uint8_t(pos);
    place(a, pos, uint8_t(must));
}

// Takes up to n men out of the pool, highest score first. It needs c->need filled, and the marks
// in heldOut outlast this arrangement.
void tmLineupHoldOut(LineupOptContext* c, LineupArrangement* a, int side) {
    int n = recGetTeamAmount(side);
    if (n <= 0) return;
    const int first = recGetTeamSlotA(side), must = recGetTeamSlotB(side);
    int score[32];
    for (int s = 0; s < 32; s++) {
        const uint32_t* ab = abOf(c, uint8_t(s));
        // 2000 is meant to put this man at the head of the ranking. The required man and those
        // whose main kind is 0 score 0; the others get their best rating among the needed kinds
        // plus 5 per point of fatigue.
        if (s == first && first != must) {
            score[s] = 2000;
        } else if ((!ab || ((ab[0] >> 12) & 15u) != 0) && s != must) {
            int best = 0;
            bool any = false;
            for (int k = 0; k < 13; k++) {
                if (!c->need[k]) continue;
                const int r = tmRateForKind(k, c->style, ab, 100);
                if (!any || r > best) best = r, any = true;
            }
            score[s] = best + 5 * c->work->fatigue[s];
        } else {
            score[s] = 0;
        }
    }
    int F = 0;
    for (int s = 0; s < 32; s++) F += a->free[s] ? 1 : 0;
    if (F < 12) return;
    // Every slot is ranked, free or not, and the first F of the ranking are
    // the candidates: a high-scoring slot that is not free still takes a turn.
    int order[32];
    for (int s = 0; s < 32; s++) order[s] = s;
    std::stable_sort(order, order + 32, [&](int x, int y) { return score[x] > score[y]; });
    // At least eleven free men must remain: with 13 free and n = 4, n drops to 2.
    if (F < n + 11) n = F - 11;
    for (int i = 0; i < F && n > 0; i++) {
        const int s = order[i];
        const uint32_t* ab = abOf(c, uint8_t(s));
        bool stays = false;
        for (int k = 0; k < 13 && ab && !stays; k++) {
            if (!mtPlayerCanPlayPosition(ab, k)) continue;
            int able = 0;
            for (int q = 0; q < 32; q++)
                if (a->free[q] && abOf(c, uint8_t(q)) && mtPlayerCanPlayPosition(abOf(c, uint8_t(q)), k)) able++;
            // He stays if a kind he can play has no spare free man: with a need of 2, two able men
            // both stay, while a third lets one go. Each man held out lowers the count for the
            // next.
            if (able <= c->need[k]) stays = true;
        }
        if (stays) continue;
        a->free[s] = 0;
        c->heldOut[s] = 1;
        n--;
    }
}

// For a man whose top two bits of ab[3] read 2 on a paired code, rebuilds the whole eleven with
// him on the mirrored place, unless the man there has the same bits. Only a strictly higher total
// replaces the arrangement, and later positions are then read from the new one.
void tmLineupFlankTrial(LineupOptContext* c, LineupArrangement* a) {
    int best = tmLineupTotal(c, a);
    auto mirror = [](int code) {
        switch (code) {
        case 8: return 9; case 9: return 8; case 15: return 16; case 16: return 15;
        case 22: return 23; case 23: return 22; case 29: return 30; case 30: return 29;
        default: return -1;
        }
    };
    for (int i = 0; i <= 10; i++) {
        const uint8_t s = a->entry[i];
        const uint32_t* ab = abOf(c, s);
        if (!ab || (ab[3] >> 30) != 2 || mirror(c->work->code[i]) < 0) continue;
        int j = -1;
        for (int q = 0; q <= 10 && j < 0; q++)
            if (c->work->code[q] == mirror(c->work->code[i])) j = q;
        if (j < 0) continue;
        const uint32_t* abj = abOf(c, a->entry[j]);
        if (!abj || (abj[3] >> 30) == 2) continue;
        LineupArrangement trial;
        tmLineupCopyWork(c, &trial);
        place(&trial, j, s);
        // The fresh copy has lost the required man's place, so it is set again unless the trial
        // has filled it. mustSlot is tested first because mustPos is 255 too when unset, beyond
        // the entries.
        if (c->mustSlot < 32 && c->mustSlot != s && trial.entry[c->mustPos] == 255) place(&trial, c->mustPos, c->mustSlot);
        tmLineupArrange(c, &trial);
        const int total = tmLineupTotal(c, &trial);
        if (total > best) *a = trial, best = total;
    }
}

// Rewrites work->roster in place; only the places marked in open are offered for filling.
void tmLineupOptimise(LineupWork* work, const uint8_t open[32], int side, int benchOnly) {
    LineupOptContext c = {};
    c.work = work;
    c.open = open;
    c.mustSlot = c.mustPos = 255;
    if (work->replaceMode) std::memcpy(c.style, mtGetSideTacticRecord(side & 1), 16);
    else mtFillNeutralOptions(c.style);
    tmLineupValidate(work);
    LineupArrangement a;
    tmLineupCopyWork(&c, &a);
    // Counts how many of the eleven places each kind has; tmLineupHoldOut relies on it.
    for (int p = 0; p <= 10; p++) c.need[kindOf(&c, p) % 13]++;
    uint8_t eligible[11];
    std::memset(eligible, 1, sizeof eligible);
    tmBuildPositionMasks(c.masks, eligible, work->code, work->x);
    if (work->replaceMode) {
        tmLineupBestPosition(&c, &a, side);
        if (recIsLowLevelOrGlobal(side)) {
            // Option 0 becomes level 4, option 2 becomes 0 and the rest 2. This comes after the
            // required man is placed, so his place was chosen with the recorded style.
            auto level = [](int rule) { return rule == 0 ? 4 : rule == 2 ? 0 : 2; };
            c.style[TM_STYLE_ATTACK] = uint8_t(level(recGetTeamOption2(side)));
            c.style[TM_STYLE_DEFENCE] = uint8_t(level(recGetTeamOption3(side)));
        } else {
            tmLineupHoldOut(&c, &a, side);
        }
    }
    tmLineupArrange(&c, &a);
    tmLineupFlankTrial(&c, &a);
    for (int p = 0; p < 32; p++) {
        if (a.entry[p] != 255) continue;
        const int s = lowestUnheld(&a, true);
        if (s < 0) break;
        a.entry[p] = uint8_t(s);
    }
    std::memcpy(work->roster, a.entry, 32);
    // Free men left here were not picked by the assignment passes; being listed by the gap filling
    // above does not clear the flag.
    bool anyFree = false;
    for (int s = 0; s < 32; s++) anyFree = anyFree || a.free[s];
    // Swaps each late man with the next man behind him who is not late. The range ends at 30
    // because place 31 has nobody behind it.
    auto lateLast = [&](int from, int to) {
        for (int p = from; p <= to; p++) {
            if (!work->late[work->roster[p] & 31]) continue;
            for (int q = p + 1; q < 32; q++)
                if (!work->late[work->roster[q] & 31]) {
                    std::swap(work->roster[p], work->roster[q]);
                    break;
                }
        }
    };
    if (benchOnly) lateLast(22, 30);
    else if (!anyFree) lateLast(0, 30);
    else {
        // This changes the caller's record: replaceMode stays 1 unless tmLineupAuto resets it.
        work->replaceMode = 1;
        tmLineupAuto(work);
    }
    tmLineupValidate(work);
}

// When both sides are the same team, builds side 1's eleven from the men outside side 0's first
// eleven.
void tmLineupReserveSide() {
    if (mtMatchSetup.teamId[0] != mtMatchSetup.teamId[1]) return;
    LineupWork w = {};
    const MatchTeamBlock& b0 = mtTeamBlock[0];
    // Swaps the two elevens: side 0's place 11 becomes place 0 here, and its place 0 becomes place
    // 11.
    for (int p = 0; p < 11; p++) w.roster[p] = b0.roster[11 + p], w.roster[11 + p] = b0.roster[p];
    for (int p = 22; p < 32; p++) w.roster[p] = b0.roster[p];
    w.replaceMode = 0;
    w.useStamina = 0;
    w.squadSize = 11;
    w.restrictedLimitXI = w.restrictedLimitBench = 255;
    for (int s = 0; s < 32; s++) {
        const SquadParamRecord& r = *mtSquadRecord(0, uint32_t(s));
        w.available[s] = r.usable ? 1 : 0;
        w.weak[s] = taiGetInjuryClassFull(&r) == 1;
        w.late[s] = r.benchLocked ? 1 : 0;
        w.restricted[s] = 0;
        w.abilities[s] = r.abilityBase;
        w.stamina[s] = 100;
    }
    std::memcpy(w.code, tmActiveStrategySlot(0) + TM_SLOT_CODE, 11);
    // Places 11 to 21, now holding side 0's first eleven, stay closed, so those men are not free
    // to be picked. Passing benchOnly keeps the late pass to the places behind them.
    uint8_t open[32] = {};
    for (int p = 0; p <= 10; p++) open[p] = 1;
    for (int p = 22; p < 32; p++) open[p] = 1;
    tmLineupOptimise(&w, open, 0, 1);
    std::memcpy(mtTeamBlock[1].roster, w.roster, 32);
    // Side 0 gets the same new order for its second eleven and the rest, while its own first
    // eleven is left as it was.
    for (int p = 0; p <= 10; p++) mtTeamBlock[0].roster[11 + p] = w.roster[p];
    for (int p = 22; p < 32; p++) mtTeamBlock[0].roster[p] = w.roster[p];
}
