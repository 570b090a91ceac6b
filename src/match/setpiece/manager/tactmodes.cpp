// The tactical modes of the computer manager: attacking and defensive
// changes of players in poor form, and the attacking and defensive shapes,
// all made on the manager's working copy.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "match/ai/services.h"
#include "match/camera/tactics/teamruns.h"
#include "match/core/formation.h"
#include "match/core/random.h"
#include "match/core/squad.h"
#include "match/setpiece/manager/lineup.h"
#include "match/setpiece/manager/manager.h"
#include "match/setpiece/manager/subquery.h"
#include "match/setpiece/manager/tactmode.h"

namespace {

constexpr int kPoorForm = -20;
constexpr int kGridRows = 8, kGridCols = 6;
constexpr int kPlaysRead = 20;

// Chance of any change by substitution level, and the minutes after which
// substitutions are no longer kept back, by level.
const uint8_t kChanceT[5] = {60, 70, 80, 90, 95};
const uint8_t kMinutesAttack[5][7] = {{65, 60, 50, 45, 40, 35, 30},
                                      {65, 55, 45, 35, 30, 25, 20},
                                      {60, 50, 40, 35, 30, 25, 20},
                                      {55, 45, 35, 30, 25, 20, 15},
                                      {50, 40, 35, 30, 20, 15, 10}};
const uint8_t kMinutesDefence[5][7] = {{65, 60, 50, 45, 40, 35, 30},
                                       {65, 55, 45, 40, 35, 30, 25},
                                       {60, 50, 40, 35, 30, 25, 20},
                                       {55, 45, 35, 30, 25, 20, 15},
                                       {50, 40, 35, 30, 25, 20, 15}};

CpuTeamManagerRecord& rec(int side) { return tmCpu[side & 1]; }
SquadParamRecord& squad(int side, uint8_t slot) { return *mtSquadRecord(uint32_t(side & 1), slot & 31u); }
SquadParamRecord& at(int side, int p) { return squad(side, tmCpuWorkSlot(side, p)); }
int codeAt(int side, int p) { return rec(side).workCode[p]; }
int kindAt(int side, int p) { return mtSlotToPositionKind(codeAt(side, p)); }
int lineAt(int side, int p) { return mtSlotToLine(codeAt(side, p)); }
bool usableAt(int side, int p) { return at(side, p).usable != 0; }
// A missing style reads as level 2, and the cap at 4 keeps the result a valid index into the
// five-entry chance table.
int level(const uint8_t* style, int byte) { return std::min<int>(style ? style[byte] : 2, 4); }
void swapPositions(int side, int a, int b) { std::swap(rec(side).workRoster[a], rec(side).workRoster[b]); }

// Row-major offset into the statistics bytes: row 3, column 2 of grid A is byte 2 + 3 * 6 + 2 =
// 22.
uint8_t gridA(const uint8_t* st, int r, int c) { return st[TM_PLAY_GRID_A + r * kGridCols + c]; }
uint8_t gridB(const uint8_t* st, int r, int c) { return st[TM_PLAY_GRID_B + r * kGridCols + c]; }

// The condition bonus of the form values: a player fitter than the side's
// average counts c x c (scaled) better while the side cares little for condition.
int conditionBonus(const uint8_t* style, int side, uint8_t slot) {
    // The square can lift a player out of poor form: class 3 against an average of 2 adds 9,
    // turning a status of -25 into -16, which is above the limit of -20.
    const int c = tmConditionClass(squad(side, slot).ability);
    return level(style, TM_STYLE_CARE) < 3 && c > rec(side).avgCondition ? c * c : 0;
}

// The position (among those the filter accepts) with the lowest form value
// at or below poor form; strictly lower wins. -1 when none.
template <typename Accept>
int poorestForm(const uint8_t* style, int side, Accept accept) {
    // Starts one above the limit so that a value of exactly -20 still qualifies.
    int best = -1, bestValue = kPoorForm + 1;
    for (int p = 0; p <= 10; p++) {
        if (!accept(p)) continue;
        const int v = tmCpuFormValue(style, side, p, kindAt(side, p));
        if (v <= kPoorForm && v < bestValue) best = p, bestValue = v;
    }
    return best;
}

// Replaces the poorest player unless he was already substituted; 1 when a
// substitution was queued.
int replacePoorest(const uint8_t* style, int side, int p, const TmMasks& masks) {
    // Accepts the -1 that poorestForm gives when nobody qualifies, so callers can pass its result
    // on unchecked.
    if (p < 0 || at(side, p).substituted) return 0;
    return tmCpuTrySubstitute(style, side, p, masks);
}

bool chanceRoll(const uint8_t* style) {
    // The tactics level sets the limit: at level 2 the draw must fall below 80. Both shape modes
    // roll only after their line count checks have passed.
    const int draw = mtRandom(100);
    return draw < kChanceT[level(style, TM_STYLE_SUBS)];
}

int rateAt(const uint8_t* style, int side, int p, int code, const TmMasks& m) {
    return tmCpuRateSlot(style, side, tmCpuWorkSlot(side, p), code, m);
}

// Positions 1..10 whose kind is 1..3 (the centre of the back line), other than
// skip, by y ascending (position order among equals).
int backsByY(int side, int skip, int out[10]) {
    int n = 0;
    for (int p = 1; p <= 10; p++) {
        const int k = kindAt(side, p);
        if (p != skip && k >= 1 && k <= 3) out[n++] = p;
    }
    // The y array has no entry for position 0, hence p - 1 here, while the code array is indexed
    // by p itself. Mixing the two shifts every player by one place.
    std::stable_sort(out, out + n, [&](int a, int b) { return rec(side).workY[a - 1] < rec(side).workY[b - 1]; });
    return n;
}

// Drops the edits made to the working copy so far. A shape mode that gives up after its first edit
// has to come through here, or a half-made shape would stay behind.
void restore(int side) { tmCpuSnapshot(side); }

// The per-kind masks of a position for the defensive shape's moves.
const TmMasks& kindMasksAt(int side, int i) { return tmCpuKindMasks(kindAt(side, i)); }

}  // namespace

void tmCpuPlayStats(int side, uint8_t out[TM_PLAY_STATS_BYTES]) {
    std::memset(out, 0, TM_PLAY_STATS_BYTES);
    RecRunReport runs[kPlaysRead];
    const int n = std::clamp(recReportRunsOfTeam(runs, side & 1, kPlaysRead), 0, kPlaysRead);
    for (int i = 0; i < n; i++) {
        const RecRunReport& r = runs[i];
        // Plays with fewer than two player changes count only when they ended with kind 4 or 5.
        // The next test then removes kinds 34 and 48 even if the play was long enough.
        if (!(r.playerChanges >= 2 || r.endKind == 4 || r.endKind == 5)) continue;
        if (r.endKind == 34 || r.endKind == 48) continue;
        static const uint8_t kGroupA[] = {2, 3, 12, 15, 21, 28, 31, 32, 33};
        // The end kind decides the group, and the group decides the zone: group A plays are placed
        // where they started, all others where they ended.
        const bool a = std::find(std::begin(kGroupA), std::end(kGroupA), r.endKind) != std::end(kGroupA);
        // A zone outside the grid still counts the play, not the cell.
        const int row = a ? r.startCol : r.endCol, col = a ? r.startRow : r.endRow;
        if (out[a ? 0 : 1] < 255) out[a ? 0 : 1]++;
        if (row < kGridRows && col < kGridCols) {
            uint8_t& cell = out[(a ? TM_PLAY_GRID_A : TM_PLAY_GRID_B) + row * kGridCols + col];
            if (cell < 255) cell++;
        }
    }
}

int tmCpuFormValue(const uint8_t* style, int side, int p, int kind) {
    if (p < 0 || p > 10) return 0;
    const uint8_t slot = tmCpuWorkSlot(side, p);
    const SquadParamRecord& r = squad(side, slot);
    // The 0 returned for a player who does not count lies above the poor form limit, so
    // poorestForm can never pick him.
    if (!r.usable || r.substituted || kindAt(side, p) != kind || tmIsOpenOutgoing(side, slot)) return 0;
    return recGetPlayerStatusByte(side & 1, slot) + conditionBonus(style, side, slot);
}

void tmCpuSetWorkPosition(int side, int p, int code, int y) {
    // Position 0 is refused because the coordinate arrays begin at position 1; an index of p - 1
    // would fall before them.
    if (p < 1 || p > 10) return;
    CpuTeamManagerRecord& m = rec(side);
    m.workCode[p] = uint8_t(code);
    m.workY[p - 1] = uint8_t(y);
    m.workX[p - 1] = std::min<uint8_t>(m.workX[p - 1], 9);
    m.workFlags[p] = 0;
    m.workInstr[p] = 0;
}

int tmCpuRecodePosition(int side, int p, int kind) {
    // Also answers 0 when the position already has the kind, which tmCpuDefenceShape reads as no
    // change made.
    if (p < 1 || p > 10 || kindAt(side, p) == kind) return 0;
    // The centre code of the family; the re-laying spreads the family by y.
    int code;
    switch (kind) {
    case 5: code = 12; break;
    case 7: code = 19; break;
    case 12: code = 38; break;
    default: return 0;
    }
    CpuTeamManagerRecord& m = rec(side);
    m.workCode[p] = uint8_t(code);
    // Has to follow the code change, since the re-laying works from the codes and y values of the
    // whole shape.
    tmRelayCodes(m.workCode, m.workY);
    return 1;
}

int tmCpuLineCountDiff(int side, int line) {
    const uint8_t* kickoff = recKickoffShape(side);
    int d = 0;
    for (int p = 1; p <= 10; p++) {
        d += lineAt(side, p) == line ? 1 : 0;
        d -= kickoff && mtSlotToLine(kickoff[p]) == line ? 1 : 0;
    }
    return d;
}

int tmCpuAttackSubs(const uint8_t* style, int side) {
    side &= 1;
    const int reserve = tmCpuSubsToKeep(style, kChanceT, kMinutesAttack, side);
    // 255 means no changes at this time. Any other value is the number of substitutions to hold
    // back, and it is compared with those left after each successful change below.
    if (reserve == 255) return 0;
    uint8_t st[TM_PLAY_STATS_BYTES];
    tmCpuPlayStats(side, st);
    // Includes plays whose zone fell outside the grid, so the shares below are measured against
    // all counted plays.
    const int plays = st[0] + st[1];
    int r = 0;
    // Losing the ball deep: a midfielder in poor form goes.
    int deepLosses = 0;
    for (int row = 0; row <= 3; row++)
        for (int c = 0; c < kGridCols; c++) deepLosses += gridB(st, row, c);
    // More than half is needed, with integer division: out of 11 plays the limit is 5, so six
    // losses in rows 0 to 3 trigger the change.
    if (deepLosses > plays / 2) {
        const int p = poorestForm(style, side, [&](int q) { return kindAt(side, q) >= 5 && kindAt(side, q) <= 8; });
        if (replacePoorest(style, side, p, {{0, 0, tmBits(3, 8, 23)}})) {
            r = 1;
            if (tmCpuSubsLeft(side) <= reserve) return 1;
        }
    }
    // Losing the ball on one flank: its wide player in poor form goes.
    int left = 0, right = 0;
    for (int row = 0; row < kGridRows; row++) left += gridB(st, row, 0), right += gridB(st, row, 5);
    const bool rightSide = right > left;
    // The busier flank must hold more than a quarter of the plays: with 10 plays the limit is 2,
    // so three losses are enough. Equal flanks count as the left one.
    if (std::max(left, right) > plays / 4) {
        static const uint8_t kFlank[2][4] = {{8, 15, 22, 29}, {9, 16, 23, 30}};
        const uint8_t* codes = kFlank[rightSide ? 1 : 0];
        const int p = poorestForm(style, side, [&](int q) { return std::find(codes, codes + 4, codeAt(side, q)) != codes + 4; });
        if (replacePoorest(style, side, p, {{0, tmBits(9, 10, 11), tmBits(3)}})) {
            r = 1;
            if (tmCpuSubsLeft(side) <= reserve) return 1;
        }
    }
    // Forwards are judged only once the quarter index has left 0. Earlier on, only the two
    // midfield and flank checks can cause a change.
    if (recGetQuarterIndex() != 0) {
        const int p = poorestForm(style, side, [&](int q) { return kindAt(side, q) >= 9 && kindAt(side, q) <= 12; });
        if (p >= 0) {
            const int k = kindAt(side, p);
            const uint32_t m = k == 9 ? tmBits(8, 11) : k == 11 ? tmBits(8, 11, 12) : tmBits(12);
            r |= replacePoorest(style, side, p, {{0, m, 0}});
        }
    }
    return r;
}

int tmCpuDefenceSubs(const uint8_t* style, int side) {
    side &= 1;
    const int reserve = tmCpuSubsToKeep(style, kChanceT, kMinutesDefence, side);
    if (reserve == 255) return 0;
    uint8_t st[TM_PLAY_STATS_BYTES];
    // Reads the other side's plays, so grid A and grid B below describe the opponent.
    tmCpuPlayStats(side ^ 1, st);
    // The opponent's share of lost balls per zone: the zone where it keeps
    // the ball best is where the side is weakest.
    struct Zone {
        int rowFrom, colFrom, colTo;
    };
    // Columns are the opponent's, and his column 5 faces this side's left: zone 0 gives full
    // weight to codes 8, 15 and 22, which the attacking changes tie to column 0.
    static const Zone kZones[4] = {{0, 5, 5}, {1, 3, 4}, {1, 1, 2}, {0, 0, 0}};
    int zone = -1, best = 100;
    for (int z = 0; z < 4; z++) {
        int a = 0, b = 0;
        for (int row = kZones[z].rowFrom; row < kGridRows; row++)
            for (int c = kZones[z].colFrom; c <= kZones[z].colTo; c++) a += gridA(st, row, c), b += gridB(st, row, c);
        // Three group A plays and one of group B give a share of 100 / 4 = 25. An empty zone gets
        // 100, which cannot beat the starting value, so with no plays at all no zone is chosen and
        // nobody is replaced.
        const int share = a + b == 0 ? 100 : 100 * b / (a + b);
        if (share < best) best = share, zone = z;
    }
    if (zone < 0) return 0;
    auto weight = [&](int code) {
        static const uint8_t kTwo[4][8] = {{2, 8, 11, 15, 18, 22}, {10, 17}, {14, 21}, {6, 9, 13, 16, 20, 23}};
        static const uint8_t kOne[4][8] = {{10, 17}, {2, 8, 11, 12, 15, 18, 19, 22}, {6, 9, 12, 13, 16, 19, 20, 23},
                                           {14, 21}};
        // The shorter rows are filled up with zeros; skipping them keeps a place with code 0 from
        // matching the filling.
        for (uint8_t c : kTwo[zone])
            if (c && c == code) return 2;
        for (uint8_t c : kOne[zone])
            if (c && c == code) return 1;
        return 0;
    };
    struct Pair {
        int score, position;
    } pairs[11];
    for (int p = 0; p <= 10; p++) {
        // 127 marks a player who is not considered; it sorts him behind the real candidates and
        // ends the loop below when reached.
        pairs[p] = {127, p};
        const uint8_t slot = tmCpuWorkSlot(side, p);
        const SquadParamRecord& r = squad(side, slot);
        // At most 80 % of his stamina left (widened: maxima reach millions).
        if (!r.usable || int64_t(r.stamina) * 5 > int64_t(r.maxStamina) * 4) continue;
        const int f = recGetPlayerStatusByte(side, slot) + conditionBonus(style, side, slot);
        // The weight makes the weak zone count: a form of -25 scores -50 at weight 2, -25 at
        // weight 1 and 0 elsewhere. A score of 0 is above the limit, so players away from the zone
        // stay on.
        if (f < -19) pairs[p].score = weight(codeAt(side, p)) * f;
    }
    std::stable_sort(pairs, pairs + 11, [](const Pair& a, const Pair& b) { return a.score < b.score; });
    int r = 0;
    for (int i = 0; i < 11 && tmCpuSubsLeft(side) > reserve; i++) {
        if (pairs[i].score > kPoorForm) break;
        r |= tmCpuTrySubstitute(style, side, pairs[i].position, {{0, 0, tmBits(19)}});
    }
    return r;
}

int tmCpuAttackShape(const uint8_t* style, int side) {
    side &= 1;
    if (tmCpuLineCountDiff(side, 3) > 0) return 0;
    if (!chanceRoll(style)) return 0;
    CpuTeamManagerRecord& m = rec(side);
    int D = 0, A = 0;
    for (int p = 0; p <= 10; p++) {
        // Only usable players count here, so a back four with one man out gives D = 3 and takes
        // the midfielder path further down.
        if (!usableAt(side, p)) continue;
        D += lineAt(side, p) == 1 ? 1 : 0;
        A += lineAt(side, p) == 3 ? 1 : 0;
    }
    if (A > 3) return 0;
    int mover = -1;
    if (D == 4) {
        // A back four becomes a back three: the weakest centre of it moves up.
        const TmMasks mk = {{0, tmBits(19), 0}};
        int lowest = 0;
        for (int p = 0; p <= 10; p++) {
            if (lineAt(side, p) != 1 || !usableAt(side, p)) continue;
            // The whole line is rated at code 3, side backs included, so the one who moves up is
            // the weakest as a centre back, whichever place he holds.
            const int v = rateAt(style, side, p, 3, mk);
            if (mover < 0 || v < lowest) mover = p, lowest = v;
        }
        if (mover >= 0) {
            for (int p = 1; p <= 10; p++) {
                const int c = codeAt(side, p);
                // Players at 22 and 23 drop to 15 and 16, but only those who can play kind 6; the
                // others keep their code.
                if ((c == 22 || c == 23) && aiSlotCanPlayPosition(side, tmCpuWorkSlot(side, p), 6))
                    m.workCode[p] = uint8_t(c == 22 ? 15 : 16);
            }
            int others[10], n = 0;
            for (int p = 1; p <= 10; p++)
                if (p != mover && lineAt(side, p) == 1) others[n++] = p;
            // Too few backs to re-lay: the recoded wingers go back too.
            if (n < 3) {
                restore(side);
                return 0;
            }
            // Sorting by y before handing out the codes keeps the three backs in their order
            // across the pitch, so none of them has to cross over.
            std::stable_sort(others, others + n, [&](int a, int b) { return m.workY[a - 1] < m.workY[b - 1]; });
            static const uint8_t kCode[3] = {1, 3, 7}, kY[3] = {32, 52, 72};
            for (int i = 0; i < 3; i++) tmCpuSetWorkPosition(side, others[i], kCode[i], kY[i]);
            tmRelayCodes(m.workCode, m.workY);
        }
    } else if (D >= 5) {
        mover = tmCpuWeakestOfKind(style, side, 3);
        if (mover >= 0) {
            // A side back who plays the centre better moves inside instead.
            const TmMasks mk = {{0, tmBits(1, 4, 19), tmBits(1, 4)}};
            for (int q = 0; q <= 10; q++) {
                if (kindAt(side, q) != 4) continue;
                // Both are rated at the side back's code. If the chosen centre back rates 60 there
                // and the side back 50, they trade places, and the side back, now standing at the
                // mover's position, is the one who goes forward.
                if (rateAt(style, side, mover, codeAt(side, q), mk) > rateAt(style, side, q, codeAt(side, q), mk)) {
                    swapPositions(side, mover, q);
                    break;
                }
            }
            int others[10];
            const int n = backsByY(side, mover, others);
            if (n < 2) {
                restore(side);
                return 0;
            }
            // The two lowest y values form the new centre pair at 41 and 63, and the side backs
            // are then set to 19 and 85 around them.
            tmCpuSetWorkPosition(side, others[0], 1, 41);
            tmCpuSetWorkPosition(side, others[1], 7, 63);
            for (int p = 1; p <= 10; p++) {
                if (p == mover) continue;
                if (codeAt(side, p) == 8) m.workY[p - 1] = 19;
                if (codeAt(side, p) == 9) m.workY[p - 1] = 85;
            }
        }
    }
    if (mover < 0) {
        // Reached with fewer than four usable backs, or when the back line gave no mover. A
        // midfielder goes forward instead, kind 5 first.
        mover = tmCpuMidfielderToReplace(style, side);
        if (mover < 0) {
            restore(side);
            return 0;
        }
    }
    // Recoding comes before the rating test because that test reads the mover's new code. A rating
    // of 9 keeps him there; below that a substitution must be queued, or the whole attempt is
    // undone.
    tmCpuRecodePosition(side, mover, 12);
    // A mover who is no natural forward makes way for one from the bench.
    if (aiSlotPositionRating(side, tmCpuWorkSlot(side, mover), codeAt(side, mover)) < 9 &&
        !tmCpuTrySubstitute(style, side, mover, {{0, 0, tmBits(12)}})) {
        restore(side);
        return 0;
    }
    m.shapeChanged = 1;
    return 1;
}

int tmCpuDefenceShape(const uint8_t* style, int side) {
    side &= 1;
    // More backs or fewer forwards than at kick-off means the side has already fallen back, so the
    // shape is not tightened a second time.
    if (tmCpuLineCountDiff(side, 1) > 0 || tmCpuLineCountDiff(side, 3) < 0) return 0;
    if (!chanceRoll(style)) return 0;
    CpuTeamManagerRecord& m = rec(side);
    int n[13] = {};
    int downCentre = -1, downSide = -1;
    for (int p = 0; p <= 10; p++) {
        const int k = kindAt(side, p);
        // Counts places by kind whether or not their players can play; those who cannot are picked
        // out separately by the next two lines.
        n[k]++;
        if (k == 3 && !usableAt(side, p)) downCentre = p;
        if (k == 4 && !usableAt(side, p)) downSide = p;
    }
    bool changed[11] = {};
    auto withdrawable = [&]() {
        const int f = tmCpuForwardToWithdraw(style, side);
        return f >= 0 ? f : tmCpuMidfielderToWithdraw(style, side);
    };
    if (downCentre >= 0 || downSide >= 0) {
        // A defender who cannot play: a forward or midfielder drops into his place.
        const int w = withdrawable();
        if (w < 0) return 0;
        // A missing centre back is dealt with before a missing side back. The swap sends the
        // missing man to the withdrawn player's place and leaves the defensive codes untouched.
        const int d = downCentre >= 0 ? downCentre : downSide;
        swapPositions(side, w, d);
        changed[d] = true;
    } else if (n[3] < 4 && n[4] == 0 && n[6] + n[8] > 0 && n[5] + n[7] + n[9] > 2) {
        // Wing midfielders drop back as full backs.
        const bool three = n[3] == 3;
        for (int p = 1; p <= 10; p++) {
            const int c = codeAt(side, p);
            if (c != 15 && c != 22 && c != 16 && c != 23) continue;
            const bool leftWing = c == 15 || c == 22;
            m.workCode[p] = uint8_t(leftWing ? 8 : 9);
            m.workY[p - 1] = uint8_t(leftWing ? (three ? 19 : 17) : (three ? 85 : 87));
            // Written directly because tmCpuSetWorkPosition would cap x at 9 and clear the
            // instruction, while these places need x 11 and instruction 1.
            m.workX[p - 1] = 11;
            m.workFlags[p] = 0;
            m.workInstr[p] = 1;
            changed[p] = true;
        }
        int backs[10];
        const int b = backsByY(side, -1, backs);
        if (b < 3) {
            restore(side);  // the wing backs made so far would be published unplanned
            return 0;
        }
        for (int i = 0; i < b; i++) {
            const int p = backs[i];
            const int k = kindAt(side, p);
            // Lowest y goes to 32 and highest to 72, while those between stand at 52. A middle
            // back of kind 1 or 2 keeps his code; kind 3 is set to code 3.
            if (i == 0) tmCpuSetWorkPosition(side, p, 1, 32);
            else if (i == b - 1) tmCpuSetWorkPosition(side, p, 7, 72);
            else tmCpuSetWorkPosition(side, p, k == 1 || k == 2 ? codeAt(side, p) : 3, 52);
        }
        tmRelayCodes(m.workCode, m.workY);
    } else {
        const int w = withdrawable();
        if (w < 0) return 0;
        int kind;
        // Kind 7 is used only when the midfield is exactly three men of that kind. Otherwise the
        // player joins kind 5, unless three or more are there already, and that exit needs no
        // restore because nothing has been edited yet.
        if (n[5] + n[6] + n[7] + n[8] + n[9] == 3 && n[7] == 3) kind = 7;
        else if (n[5] > 2) return 0;
        else kind = 5;
        changed[w] = tmCpuRecodePosition(side, w, kind) != 0;
    }
    bool any = false;
    for (bool c : changed) any |= c;
    // Nothing changes when the withdrawn midfielder already had the chosen kind, and the mode then
    // reports 0.
    if (!any) return 0;
    for (int p = 0; p <= 10; p++) {
        if (!changed[p]) continue;
        // Each changed place first takes the team-mate who plays it best; a
        // chain of such moves is bounded by the eleven places.
        for (int moves = 0; moves <= 11; moves++) {
            if (aiSlotPositionRating(side, tmCpuWorkSlot(side, p), codeAt(side, p)) == 9) break;
            // Looks for the place where the man now at p rates highest. If he rates 70 at another
            // place and its holder 65, they swap; the former holder then stands at p and is judged
            // on the next pass.
            int best = -1, bestRating = 0;
            for (int i = 0; i <= 10; i++) {
                const int v = rateAt(style, side, p, codeAt(side, i), kindMasksAt(side, i));
                if (v > bestRating) best = i, bestRating = v;
            }
            if (best >= 0 && best != p &&
                rateAt(style, side, best, codeAt(side, best), kindMasksAt(side, best)) < bestRating) {
                swapPositions(side, p, best);
                continue;
            }
            // With no substitution left to fill the place, all of it is undone, including the
            // swaps made for earlier places.
            if (tmCpuSubsLeft(side) <= 0) {
                restore(side);
                return 0;
            }
            tmCpuTrySubstitute(style, side, p, kindMasksAt(side, p));
            break;
        }
    }
    // Set only at the end, so the exits above leave the flag as they found it.
    m.shapeChanged = 1;
    return 1;
}
