// Man-marking: who of the side without the ball marks which attacker.
#include "match/core/reads.h"
#include "match/ai/marking.h"
#include "match/core/actionstates.h"
#include "match/ai/services.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "match/actions/common/shared.h"
#include "match/ai/behaviour.h"
#include <cstdint>
#include "match/ai/schedule.h"
#include "match/ai/teamtasks.h"
#include "match/camera/aireads/teamlines.h"
#include "match/control/queries/areas.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/behaviours.h"
#include "match/core/kickflags.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/proximity.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/setpiece/manager/tactics.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

// MarkPressure runs from 2, all threats held, down to 0, a threat with nobody near his path.
// MarkPressureCycle thins out the close assignment while the pressure is 2. UncoveredThreat is
// written by the close assignment and read by the zone assignment, so the close one has to run
// first.
uint8_t MarkPressure, MarkPressureCycle, UncoveredThreat;
// MarkFocusZ follows the ball slowly across the width, while ZoneFocusZ jumps to the ball's wing.
float MarkFocusZ, ZoneFocusZ;
// 255 marks an empty slot, since 0 already stands for no person in the mark words.
uint8_t FreeDefenderList[10] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255};

// Formation codes tried for the two key attackers' markers, the nearer
// positions first; the last eight only in the second, dearer round.
const uint8_t KeyMarkCodesA[15] = {9, 16, 23, 20, 21, 13, 19, 27, 28, 14, 26, 30, 12, 28, 26};
const uint8_t KeyMarkCodesB[15] = {8, 15, 22, 18, 17, 11, 19, 25, 24, 10, 26, 29, 12, 24, 26};

namespace {

constexpr float kCentral = 2344.0f, kWide = 5160.0f;
constexpr float kNoCost = 1e30f;

float ballX() { return mtBall->pos[0]; }
float ballZ() { return mtBall->pos[2]; }
float lineOf(int i) { return TeamLines[mtPersonRef(i).side & 1].rearLine2; }
bool openPlay() { return mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY && !aiKeeperBallUp(); }
bool isFirstActive(int i) { return taiSideActivePair[mtPersonRef(i).side & 1][0] == mtPersonRef(i).index; }

bool oneOf(int v, std::initializer_list<int> set) {
    for (int s : set)
        if (v == s) return true;
    return false;
}

bool markingAt(const PersonRecord& m, std::initializer_list<int> steps) {
    return m.behaviour == BEH_39_MARK && oneOf(m.behaviourSub, steps);
}

// The defender marking the attacker (its mark request names him), 0 none.
int markerOf(int a, int d0) {
    // Reads the markTarget words directly, so it sees assignments made earlier in the same pass.
    // None of the routines here write markedBy.
    for (int i = d0; i < d0 + 10; i++)
        if (mtPersonRef(i).markTarget == a) return i;
    return 0;
}

float dist(int a, int b) { return std::sqrt(float(mtPersonRef(a).distTo[mtPersonRef(b).index])); }

bool aheadOfBall(int i) { return mtPersonRef(i).pos[0] * aiSignOf(i) > ballX() * aiSignOf(i); }

// Whether the close assignment lets the defender keep its current target.
bool keepsTarget(int i, int zone) {
    // A defender who keeps his target is left out of the free list, and his attacker is taken off
    // the open list.
    const PersonRecord& d = mtPersonRef(i);
    if (!d.markTarget) return false;
    const PersonRecord& t = mtPersonRef(d.markTarget);
    const float s = aiSignOf(i);
    if (markingAt(d, {5, 7, 8, 9, 10})) return true;
    if (d.behaviour == BEH_39_MARK && d.formationPos > 7 && d.aiTargetPerson &&
        d.distTo[mtPersonRef(int(d.aiTargetPerson % 23u)).index] < 1536u * 1536u && actRoleClass(i, 1) == 2)
        return true;
    // Modes 1 and 4 are those set by aiPickMarkerByPosition, so a key attacker's marker is not
    // reassigned here.
    if (d.markMode == 1 || d.markMode == 4) return true;
    // A positive value means the defender is upfield of his attacker, on the wrong side of him.
    // The limits below say how much of that is tolerated: 1280 in zone 3, 768 in zones 4 and 5.
    const float ahead = (d.pos[0] - t.pos[0]) * s, dz = std::fabs(d.pos[2] - t.pos[2]);
    if (zone == 3) {
        if ((aiCaseCountdown || (MarkPressure >= 2 && d.formationPos <= 9)) && ahead <= 1280.0f && dz < 2560.0f &&
            (std::fabs(d.pos[2] - ballZ()) < 3072.0f ||
             (std::fabs(d.pos[2]) >= kWide && (d.pos[2] < 0.0f) == (ballZ() < 0.0f))))
            return true;
        if (std::fabs(d.pos[0] - lineOf(i)) < 1536.0f && std::fabs(d.pos[2]) < kCentral) return true;
    }
    if ((zone == 4 || zone == 5) && ahead <= 768.0f && (aiCaseCountdown || d.formationPos <= 9) && dz < 2560.0f)
        return true;
    return false;
}

// Costs move together with their persons, so cost[k] still belongs to list[k] afterwards.
void selectionSort(uint8_t* list, int n, float* cost) {
    for (int i = 0; i < n; i++)
        for (int j = i + 1; j < n; j++)
            if (cost[j] < cost[i]) {
                std::swap(cost[i], cost[j]);
                std::swap(list[i], list[j]);
            }
}

// Closes the gap without changing the order and shortens the caller's count through the reference;
// the freed last slot becomes 255.
void removeAt(uint8_t* list, int& n, int k) {
    for (int i = k; i + 1 < n; i++) list[i] = list[i + 1];
    list[--n] = 255;
}

// The zone cover's cost of candidate C for attacker A.
float zoneCost(int a, int c) {
    const PersonRecord &A = mtPersonRef(a), &C = mtPersonRef(c);
    // Depth counts in full, and width is measured from a point three parts current position and
    // one part home position. A base of 1000 costs a new marker 3048 but the present one only
    // (3000 + 1536) / 4 = 1134, which keeps marks from flickering.
    const float base = std::fabs(A.pos[2] - (3.0f * C.pos[2] + C.aiHomeZ) / 4.0f) + std::fabs(A.pos[0] - C.pos[0]);
    return C.markTarget == a ? (3.0f * base + 1536.0f) / 4.0f : base + 2048.0f;
}

// Each attacker of the list takes its cheapest candidate below 8729.
void assignByZoneCost(const uint8_t* attackers, int na, uint8_t* cand, int nc) {
    // Attackers choose in list order and each choice removes the defender, so callers sort the
    // more urgent ones first. An attacker with no candidate under the limit is left as he was.
    for (int k = 0; k < na; k++) {
        int best = -1;
        float bestCost = 8729.0f;
        for (int j = 0; j < nc; j++) {
            const float c = zoneCost(attackers[k], cand[j]);
            if (c < bestCost) {
                bestCost = c;
                best = j;
            }
        }
        if (best < 0) continue;
        PersonRecord& w = mtPersonRef(cand[best]);
        w.markTarget = attackers[k];
        w.markMode = 0;
        removeAt(cand, nc, best);
    }
}

bool inList(const uint8_t* list, int n, int v) {
    for (int i = 0; i < n; i++)
        if (list[i] == v) return true;
    return false;
}

// A candidate for the zone cover that is not already closely kept by its
// marking behaviour and whose current mark may be given up.
bool zoneCandidate(int i) {
    const PersonRecord& d = mtPersonRef(i);
    // markLevel 2 and above is kept out because aiRestoreSavedMarks handles those defenders from
    // their saved targets.
    if (aiMarkerUnavailable(i) || d.markLevel >= 2 || markingAt(d, {5, 7, 8, 9, 10})) return false;
    return !d.markTarget || (mtPersonRef(d.markTarget).threatLevel != 3 && d.markMode != 1 && d.markMode != 4);
}

}  // namespace

void aiMarkingReset() {
    MarkPressure = MarkPressureCycle = UncoveredThreat = 0;
    MarkFocusZ = ZoneFocusZ = 0.0f;
    std::memset(FreeDefenderList, 255, sizeof FreeDefenderList);
}

void aiMarkKeyAttackers() {
    if (!openPlay()) return;
    // The fieldZone of the first outfield defender stands for his whole side here and in the other
    // routines.
    if (mtPersonRef(aiSideFirst(1)).fieldZone >= 4) return;
    aiPickMarkerByPosition(KeyAttackers[0], KeyMarkCodesA);
    aiPickMarkerByPosition(KeyAttackers[1], KeyMarkCodesB);
}

// Returns the chosen defender, or 0 with no mark changed. Only an attacker without a marker is
// served, so repeated calls do not replace one.
int aiPickMarkerByPosition(int attacker, const uint8_t* codes) {
    if (!attacker) return 0;
    const int a = mtPersonRef(attacker).index;
    const PersonRecord& A = mtPersonRef(a);
    const float sa = aiSignOf(a);
    // An attacker not ahead of the ball still qualifies in the opponents' half if he is less than
    // 3072 behind it. With the ball at 5000 upfield, 2500 passes and 1900 does not.
    if (!aheadOfBall(a) && (A.pos[0] * sa <= 0.0f || A.pos[0] * sa <= ballX() * sa - 3072.0f)) return 0;
    if (aiMarkerUnavailable(a) || A.threatLevel == 0 || A.markedBy) return 0;
    const int d0 = A.side ? 2 : 13;
    int best = 0;
    float bestCost = kNoCost;
    for (int round = 0; round < 2; round++) {
        // The second round repeats the first seven codes and adds the last eight, all at 2560
        // extra. A late code at distance 500 costs 3060 and so loses to an early one at 3000.
        const int last = round ? 15 : 7;
        const float extra = round ? 2560.0f : 0.0f;
        for (int i = 0; i < last; i++) {
            int d = 0;
            for (int j = d0; j < d0 + 10 && !d; j++)
                if (mtPersonRef(j).formationPos == codes[i]) d = j;
            if (!d || aiMarkerUnavailable(d)) continue;
            const PersonRecord& D = mtPersonRef(d);
            const int roleB = actRoleClass(d, 1);
            // The further down the code list, the stricter the role test: from the third code a
            // role class below 2 is needed, and from the eighth exactly 0. Defenders holding the
            // line are not pulled out.
            if ((i >= 2 && roleB >= 2) || (i >= 7 && roleB != 0) || D.behaviour == BEH_43_LINE_HOLD) continue;
            // A central defender close to his rear line stays there, as taking him would open the
            // middle.
            if (std::fabs(D.pos[2]) < kCentral && std::fabs(D.pos[0] - lineOf(d)) < 3072.0f) continue;
            if (std::fabs(D.pos[2] - A.pos[2]) > 8729.0f || isFirstActive(d) || recPadControlOf(d)) continue;
            const float cost = extra + dist(d, a);
            if (cost < bestCost) {
                bestCost = cost;
                best = d;
            }
        }
    }
    if (!best) return 0;
    PersonRecord& W = mtPersonRef(best);
    const int prev = W.markTarget;
    W.markTarget = uint8_t(a);
    // Mode 4 records that the defender was taken off another attacker of threat level 3; otherwise
    // the mode is 1. Both protect the new mark in keepsTarget and zoneCandidate.
    W.markMode = prev && prev != a && mtPersonRef(prev).threatLevel == 3 ? 4 : 1;
    return best;
}

void aiRestoreSavedMarks() {
    if (!openPlay()) return;
    const int d0 = aiSideFirst(1);
    for (int i = d0; i < d0 + 10; i++) {
        PersonRecord& d = mtPersonRef(i);
        if (aiMarkerUnavailable(i) || d.markLevel == 1) continue;
        const float s = aiSignOf(i);
        if ((d.markLevel == 2 || d.markLevel == 3) && d.savedMarkTarget) {
            const int w = mtPersonRef(d.savedMarkTarget).index;
            const PersonRecord& W = mtPersonRef(w);
            const bool wActive = W.motion && W.motion->active;
            // This continue also skips the timer at the bottom of the loop, which is set for every
            // other defender who gets past the first test.
            if (d.markLevel == 2 && !wActive) continue;  // left alone, not refreshed
            // Level 2 takes its saved attacker back only deep in the defender's half, beyond
            // 3366.25 from halfway; level 3 does so anywhere in that half.
            const float limit = d.markLevel == 2 ? -3366.25f : 0.0f;
            if (wActive && W.pos[0] * s < limit && W.threatLevel) {
                d.markTarget = uint8_t(w);
                d.markMode = 0;
            }
        }
        d.aiPauseTimer = 1;
    }
}

// Starts at 2 and only ever falls. Once one attacker has brought it to 0, later ones cannot raise
// it to 1.
uint8_t aiMarkPressureLevel() {
    uint8_t level = 2;
    const int a0 = aiSideFirst(0), dGroup = mtPersonRef(aiSideFirst(1)).side & 1;
    for (int a = a0; a < a0 + 10; a++) {
        const PersonRecord& A = mtPersonRef(a);
        if (!mtPersonActiveAt(a) || A.threatLevel != 3 || A.actionState == ACT_11_PASS_RECEIVER) continue;
        const int m = A.markedBy;
        // A marker already in one of these marking steps counts as holding his man, so this
        // attacker cannot lower the level.
        if (m && markingAt(mtPersonRef(m), {5, 7, 10})) continue;
        const float sa = aiSignOf(a);
        if (m) {
            const bool goalSide = mtPersonRef(m).pos[0] * sa >= A.pos[0] * sa;
            const uint32_t d2 = A.distTo[mtPersonRef(m).index];
            // The limits are squared distances: 0x240000 is 1536 squared and 6553600 is 2560
            // squared. A marker between attacker and goal may therefore stand farther off before
            // the attacker counts as loose.
            if ((!goalSide && d2 > 0x240000u) || (goalSide && d2 > 6553600u)) level = level < 1 ? level : 1;
        } else if (level > 1) {
            level = 1;
        }
        // Looks 768 in front of the attacker for any outfield defender within 1536. Nobody there
        // means an open path, the most urgent level.
        if (mtCountOutfieldNear(dGroup, A.pos[0] + 768.0f * sa, A.pos[2], 1536) == 0) level = 0;
    }
    return level;
}

void aiAssignCloseMarkers() {
    // Cleared before the early returns, so the zone assignment does not act on a flag from an
    // earlier call.
    UncoveredThreat = 0;
    if (!openPlay()) return;
    const int a0 = aiSideFirst(0), d0 = aiSideFirst(1);
    const int defTeam = mtPersonRef(d0).team & 1, attTeam = mtPersonRef(a0).team & 1;
    const uint8_t mode = spDefenceMode(defTeam);
    // In this mode no marks are handed out here; only the defenders holding the line lose theirs.
    if (mode == 2) {
        for (int i = d0; i < d0 + 10; i++)
            if (mtPersonRef(i).behaviour == BEH_43_LINE_HOLD || mtPersonRef(i).behaviour == BEH_44_LINE_HOLD_SECOND) mtPersonRef(i).markTarget = 0;
        return;
    }
    const float bz = ballZ();
    // In the middle the focus takes 3 percent of the ball's z per call: from 0 with the ball at
    // 2000 it moves to 60. On a wing it jumps straight to 5160 on that side.
    if (std::fabs(bz) < kWide) MarkFocusZ = (97.0f * MarkFocusZ + 3.0f * bz) / 100.0f;
    else MarkFocusZ = bz < 0.0f ? -kWide : kWide;
    const uint8_t zone = mtPersonRef(d0).fieldZone;
    if (aiOpenSpace || mtTeamKickFlag[attTeam] || zone >= 4) MarkFocusZ = 97.0f * MarkFocusZ / 100.0f;

    uint8_t open[10];
    int nu = 0;
    for (int a = a0; a < a0 + 10; a++) {
        const PersonRecord& A = mtPersonRef(a);
        if (!mtPersonActiveAt(a) || A.threatLevel != 3 || A.actionState == ACT_11_PASS_RECEIVER || isFirstActive(a)) continue;
        const int m = A.markedBy;
        // An attacker whose marker is in a close marking step, or has markLevel 2 or more and is
        // within 2560, needs no one else.
        if (m && (markingAt(mtPersonRef(m), {5, 7, 10}) || (mtPersonRef(m).markLevel >= 2 && A.distTo[mtPersonRef(m).index] < 2560u * 2560u)))
            continue;
        open[nu++] = uint8_t(a);
    }
    MarkPressure = aiMarkPressureLevel();
    if (MarkPressure == 2) {
        // At pressure 2 only every fourth call goes on to reassign; lower pressure does so on each
        // call.
        MarkPressureCycle = uint8_t((MarkPressureCycle + 1) & 3);
        if (MarkPressureCycle != 0) return;
    }
    // Stale marks go first, because keepsTarget would otherwise read a target that is no longer a
    // threat.
    for (int i = d0; i < d0 + 10; i++) {
        PersonRecord& d = mtPersonRef(i);
        if (d.markTarget && (aiMarkerUnavailable(i) || mtPersonRef(d.markTarget).threatLevel == 0)) d.markTarget = 0;
    }
    std::memset(FreeDefenderList, 255, sizeof FreeDefenderList);
    int nf = 0;
    const int keeper = d0 - 1;
    for (int i = d0; i < d0 + 10; i++) {
        const PersonRecord& d = mtPersonRef(i);
        if (aiMarkerUnavailable(i) || std::fabs(d.pos[0] - lineOf(i)) > 6144.0f || d.markLevel >= 2) continue;
        // The free man is given as a place counted from the person before d0: with d0 at 13,
        // person 15 is place 3. In mode 1 he is kept out of marking.
        if (mode == 1 && i - keeper == spFreePlace(defTeam)) continue;
        if (keepsTarget(i, zone)) {
            // The kept attacker leaves the open list so that he does not receive a second marker.
            for (int k = 0; k < nu; k++)
                if (open[k] == d.markTarget) {
                    removeAt(open, nu, k);
                    break;
                }
            continue;
        }
        FreeDefenderList[nf++] = uint8_t(i);
    }
    const float line = TeamLines[mtPersonRef(d0).side & 1].rearLine2;
    float cost[10];
    for (int k = 0; k < nu; k++) {
        const PersonRecord& A = mtPersonRef(open[k]);
        const float sa = aiSignOf(open[k]);
        const float r = aheadOfBall(open[k]) ? ballX() : line;
        // Lower cost is served first. Depth weighs four times as much as width, measured from the
        // ball for attackers ahead of it and from the rear line for the others.
        cost[k] = std::fabs(MarkFocusZ - A.pos[2]) + 4.0f * std::fabs(A.pos[0] - r) +
                  (A.vel[0] * sa > 0.0f ? 16.0f * std::fabs(A.vel[0]) : 0.0f);
    }
    selectionSort(open, nu, cost);
    for (int k = 0; k < nf; k++) {
        const PersonRecord& D = mtPersonRef(FreeDefenderList[k]);
        cost[k] = std::fabs(MarkFocusZ - D.pos[2]) +
                  (aheadOfBall(FreeDefenderList[k]) ? 4.0f * std::fabs(D.pos[0] - ballX()) : 0.0f);
    }
    selectionSort(FreeDefenderList, nf, cost);
    // Two centre backs that have changed sides go back into left-right order.
    const float sd = aiSignOf(d0);
    for (int i = 0; i < nf; i++)
        for (int j = i + 1; j < nf; j++) {
            const PersonRecord &Di = mtPersonRef(FreeDefenderList[i]), &Dj = mtPersonRef(FreeDefenderList[j]);
            // Affinity widens the allowed gap: a value of 20 gives (20 + 32) * 16 = 832.
            if (std::fabs(Di.pos[2] - Dj.pos[2]) > float((plTeammateAffinity(Di.index, Dj.index) + 32) * 16)) continue;
            if (Dj.formationPos < 1 || Dj.formationPos > 7) continue;
            if ((Di.formationPos == 8 && Dj.pos[2] * sd < Di.pos[2] * sd) ||
                (Di.formationPos == 9 && Dj.pos[2] * sd >= Di.pos[2] * sd))
                std::swap(FreeDefenderList[i], FreeDefenderList[j]);
        }
    for (int k = 0; k < nu; k++) {
        const int a = open[k];
        const PersonRecord& A = mtPersonRef(a);
        int best = -1;
        // Each attacker in turn takes the cheapest free defender, who then leaves the list, so the
        // sort order above decides who chooses first.
        float bestCost = 26930.0f;
        for (int j = 0; j < nf; j++) {
            const PersonRecord& D = mtPersonRef(FreeDefenderList[j]);
            // While the attackers' kick flag is set, a defender's home is ignored and his present
            // z is used for both parts.
            const float h = mtTeamKickFlag[attTeam] ? D.pos[2] : D.aiHomeZ;
            const float lz = std::fabs(D.pos[0] - lineOf(D.index));
            // With the attacker at z 3000, home 2000 and position 2400 the width part is 800.
            // Being 3000 from the rear line adds only the 952 beyond the free 2048, for 1752 in
            // all.
            float c = std::fabs(A.pos[2] - (h + D.pos[2]) / 2.0f) + (lz >= 2048.0f ? lz - 2048.0f : 0.0f);
            // Applies when home and attacker are far apart. The sum tells the wings apart: home
            // 1000 and attacker 5000 lower the cost by 1635.5, while home -2000 and attacker 3000
            // raise it by 3364.5.
            if (std::fabs(A.pos[2] - h) > 2909.67f) c = 4364.5f - std::fabs(h + A.pos[2]) + c;
            if (D.markTarget == a) {
                // The present marker pays less, and the calmer the situation the stronger the
                // hold. A cost of 1600 becomes 2112, 1912 or 1712 at pressure 0, 1 or 2, against
                // 3136 for a new marker, who must also pass the distance tests below.
                c = MarkPressure == 1 ? c * 7.0f / 8.0f + 512.0f : MarkPressure == 2 ? c * 3.0f / 4.0f + 512.0f : c + 512.0f;
            } else {
                if (std::fabs(A.pos[2] - h) >= 4364.5f) continue;
                if (std::fabs(A.pos[2] - D.pos[2]) > 4096.0f && std::fabs(D.pos[2]) < kCentral) continue;
                if (std::fabs(A.pos[0] - line) > 4096.0f) continue;
                if (std::fabs(A.pos[2]) >= kWide && std::fabs(A.pos[2] - ballZ()) >= 8729.0f) continue;
                c += 1536.0f;
            }
            if (D.formationPos >= 10) c += 1536.0f;
            if (c < bestCost) {
                bestCost = c;
                best = j;
            }
        }
        // Nobody suitable leaves the attacker open; the last loop then finds him without a marker
        // and raises UncoveredThreat.
        if (best < 0) continue;
        PersonRecord& W = mtPersonRef(FreeDefenderList[best]);
        W.markTarget = uint8_t(a);
        W.markMode = 0;
        removeAt(FreeDefenderList, nf, best);
    }
    // A free defender does not double a mark another defender already holds.
    for (int k = 0; k < nf; k++) {
        PersonRecord& D = mtPersonRef(FreeDefenderList[k]);
        if (!D.markTarget) continue;
        // Only defenders still on the free list give up a doubled mark; one who was just assigned
        // keeps his.
        for (int i = d0; i < d0 + 10; i++)
            if (i != D.index && mtPersonRef(i).markTarget == D.markTarget) {
                D.markTarget = 0;
                break;
            }
    }
    for (int k = 0; k < nu; k++) {
        // A marker 2048 or more away counts as no marker, which lets the zone assignment add help.
        const int m = markerOf(open[k], d0);
        if (!m || mtPersonRef(open[k]).distTo[mtPersonRef(m).index] >= 2048u * 2048u) UncoveredThreat = 1;
    }
    aiSwapMarkTargets();
}

// Exchanges at most one pair per call, and none in zones 4 and 5, where it returns before looking.
void aiSwapMarkTargets() {
    const int a0 = aiSideFirst(0), d0 = aiSideFirst(1);
    float w;
    switch (mtPersonRef(d0).fieldZone) {
    case 2: w = 3072.0f; break;
    case 3: w = 2048.0f; break;
    case 4: case 5: return;
    default: w = 4096.0f; break;
    }
    if (mtTeamKickFlag[mtPersonRef(a0).team & 1]) return;
    // A defender still marking in mode 2 comes from an earlier exchange. Waiting for him keeps two
    // men from swapping back and forth.
    for (int i = d0; i < d0 + 10; i++) {
        const PersonRecord& d = mtPersonRef(i);
        if (markingAt(d, {7}) || (d.behaviour == BEH_39_MARK && d.markMode == 2)) return;
    }
    auto exchange = [](PersonRecord& x, PersonRecord& y) {
        std::swap(x.markTarget, y.markTarget);
        x.markMode = y.markMode = 2;
    };
    for (int i = d0; i < d0 + 10; i++) {
        PersonRecord& A = mtPersonRef(i);
        // A defender without a mark takes part if he is in one of these three shape behaviours, so
        // an exchange can also hand a mark to a free man.
        if (!(A.markTarget || oneOf(A.behaviour, {BEH_36_DEFEND_SHAPE, BEH_42_DEFEND_RESERVED, BEH_49_ZONE_BALANCE})) || A.formationPos > 9) continue;
        for (int j = d0; j < d0 + 10; j++) {
            PersonRecord& B = mtPersonRef(j);
            if (j == i || B.markTarget == A.markTarget || B.formationPos > 9) continue;
            // The pair counts as crossed when targets and positions are both in the opposite order
            // to the homes. With homes -2000 and 2000, targets 1000 and -500 and positions 300 and
            // 100, the two swap.
            const bool crossed = A.aiHomeZ < B.aiHomeZ
                                     ? (A.targetZ > B.targetZ && A.pos[2] >= B.pos[2]) || A.targetZ > B.pos[2]
                                     : (A.targetZ < B.targetZ && A.pos[2] <= B.pos[2]) || A.targetZ < B.pos[2];
            if (crossed && std::fabs(A.pos[2] - B.pos[2]) < w && std::fabs(A.pos[0] - B.pos[0]) < 1536.0f) {
                exchange(A, B);
                return;
            }
        }
    }
    for (int i = d0; i < d0 + 10; i++) {
        PersonRecord& A = mtPersonRef(i);
        // The second search frees a defender with a formationPos below 8 who has followed his man
        // to a wing, 4364.5 or more from home. A player with formationPos 10 or above takes over,
        // within twice the usual width.
        if (!A.markTarget || A.formationPos >= 8 || std::fabs(A.pos[2] - A.aiHomeZ) < 4364.5f ||
            std::fabs(A.pos[2]) < kWide)
            continue;
        for (int j = d0; j < d0 + 10; j++) {
            PersonRecord& B = mtPersonRef(j);
            if (j == i || B.formationPos <= 9) continue;
            if (std::fabs(A.pos[2] - B.pos[2]) < 2.0f * w && std::fabs(A.pos[0] - B.pos[0]) < 3072.0f) {
                exchange(A, B);
                return;
            }
        }
    }
}

void aiSortByZDistance(uint8_t* list, float z) {
    for (int i = 0; i < 10; i++) {
        // Empty slots are skipped and keep their places, so the list may hold fewer than ten
        // persons.
        if (list[i] == 255) continue;
        for (int j = i + 1; j < 10; j++) {
            if (list[j] == 255) continue;
            if (std::fabs(z - mtPersonRef(list[j]).pos[2]) < std::fabs(z - mtPersonRef(list[i]).pos[2])) std::swap(list[i], list[j]);
        }
    }
}

void aiAssignZoneMarkers() {
    if (!openPlay()) return;
    const int a0 = aiSideFirst(0), d0 = aiSideFirst(1);
    if (spDefenceMode(mtPersonRef(d0).team & 1) == 2) return;
    ZoneFocusZ = ballZ() < 0.0f ? -kWide : kWide;
    uint8_t u3[10], u2[10];
    int n3 = 0, n2 = 0;
    for (int a = a0; a < a0 + 10; a++) {
        const PersonRecord& A = mtPersonRef(a);
        if (!mtPersonActiveAt(a)) continue;
        if (A.threatLevel == 3) {
            // markerOf is used because the close assignment may have just changed the marks.
            const int m = markerOf(a, d0);
            if (m || A.behaviour == BEH_9_WIDE_ROLE_A || A.behaviour == BEH_10_WIDE_ROLE_B) continue;
            u3[n3++] = uint8_t(a);
        } else if (A.threatLevel == 2 && A.pos[0] * aiSignOf(a) >= ballX() * aiSignOf(a) - 768.0f) {
            u2[n2++] = uint8_t(a);
        }
    }
    // Attackers of threat level 2 get cover only when no level 3 attacker is waiting and the
    // pressure is not 0.
    if (n3 || MarkPressure == 0) n2 = 0;
    float cost[10];
    for (int k = 0; k < n3; k++) cost[k] = std::fabs(ZoneFocusZ - mtPersonRef(u3[k]).pos[2]);
    selectionSort(u3, n3, cost);
    for (int k = 0; k < n2; k++) cost[k] = std::fabs(ZoneFocusZ - mtPersonRef(u2[k]).pos[2]);
    selectionSort(u2, n2, cost);
    // Marks already covered by another are dropped before candidates are gathered, which makes
    // these defenders available again.
    for (int i = d0; i < d0 + 10; i++)
        if (mtPersonRef(i).markTarget && aiMarkCoveredByOther(i, mtPersonRef(i).markTarget)) mtPersonRef(i).markTarget = 0;

    uint8_t cand[10];
    auto gather = [&](int need, auto&& fits) {
        int n = 0;
        std::memset(cand, 255, sizeof cand);
        // Each round loosens the caller's test through r, and gathering stops once enough are
        // found, so later rounds add men only when earlier ones fell short. inList keeps a
        // defender from entering twice.
        for (int r = 0; r < 4 && n < need; r++)
            for (int i = d0; i < d0 + 10 && n < need; i++)
                if (!inList(cand, n, i) && fits(i, r)) cand[n++] = uint8_t(i);
        return n;
    };
    auto lineGap = [](int i) { return std::fabs(mtPersonRef(i).pos[0] - lineOf(i)); };
    if (UncoveredThreat && n3) {
        // One candidate more than there are attackers leaves the last attacker a choice.
        const int need = n3 + 1;
        int nc = gather(need, [&](int i, int r) {
            const PersonRecord& d = mtPersonRef(i);
            return d.formationPos >= 10 && d.formationPos <= 23 && d.behaviour != BEH_48_GOAL_GUARD && d.behaviour != BEH_53_COUNTER_HOLD &&
                   lineGap(i) <= float((r + 2) * 1024) && zoneCandidate(i);
        });
        if (nc < need)
            nc = gather(need, [&](int i, int r) {
                const PersonRecord& d = mtPersonRef(i);
                const int roleB = actRoleClass(i, 1);
                const bool code = (d.formationPos >= 10 && d.formationPos <= 23) ||
                                  (d.formationPos >= 24 && d.formationPos <= 28 ? roleB < 2
                                                                                 : d.formationPos >= 29 && roleB == 0);
                return code && lineGap(i) <= float((r + 1) * 2048) && zoneCandidate(i);
            });
        aiSortByZDistance(cand, ZoneFocusZ);
        assignByZoneCost(u3, n3, cand, nc);
    }
    // At pressure 0 this cover is skipped altogether. The first gathering takes only codes 10 to
    // 14; the wider one is tried when they are too few.
    if (MarkPressure && n2) {
        const int need = n2 + 1;
        int nc = gather(need, [&](int i, int) {
            const PersonRecord& d = mtPersonRef(i);
            return d.formationPos >= 10 && d.formationPos <= 14 && zoneCandidate(i);
        });
        if (nc < need)
            nc = gather(need, [&](int i, int) {
                const PersonRecord& d = mtPersonRef(i);
                const int code = d.formationPos, roleB = actRoleClass(i, 1);
                const bool ok = (code >= 10 && code <= 23) || (code >= 24 && code <= 28 && roleB < 2) ||
                                (code >= 29 && (plFocusBeyond3008(d0) || (roleB == 0 && !recIsSetPiecePerson(i))));
                return ok && zoneCandidate(i);
            });
        assignByZoneCost(u2, n2, cand, nc);
    }
}
