// Person proximity and side services over the 22 players' records.
#include "match/core/proximity.h"

#include <cmath>

#include "match/camera/records.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/motionctl.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/sidecfg.h"
#include "match/core/squad.h"
#include "match/control/control.h"
#include "match/control/queries/areas.h"
#include "match/teamai/clearcheck.h"  // teamTacticA
#include "match/teamai/pending_hplan.h"  // teamTacticB
#include "match/setpiece/setpiece.h"
#include "match/teamai/teamai.h"

MtLineOverlay mtLineOverlay;

namespace {

// The side's hold test.
constexpr int32_t kHoldNearGoalDist2 = 4096 * 4096;  // squared: near the own goal
constexpr float kHoldDeepBallX = 8985.0f;            // the ball due this deep in the own half
constexpr uint8_t kHoldRoleClass = 4;
constexpr uint8_t kHoldTacticBold = 48, kHoldTacticBolder = 64;  // tactic bytes that never hold on the clock
constexpr int32_t kHoldBurst = 2;                                // seconds held ...
constexpr int32_t kHoldCycleOwnHalf = 7, kHoldCycleElsewhere = 10;  // ... of every so many

PersonRecord* per(int i) { return mtPerson(uint32_t(i)); }
int group(int i) { return per(i)->side & 1; }
bool present(int i) { return mtMotionCtrlInPlay(per(i)->motion); }
int firstOutfield(int g) { return (g & 1) * 11 + 2; }
int lastOutfield(int g) { return (g & 1) * 11 + 11; }
// +1 for group 0, -1 for group 1: a smaller sign x x is further ahead.
float halfSign(int i) { return per(i)->side ? -1.0f : 1.0f; }
bool isSelected(int i) {
    return i == taiSideActivePair[0][0] || i == taiSideActivePair[1][0];
}

// The squared distance from person a to person b, from a's table.
uint32_t dist2(int a, int b) { return per(a)->distTo[b % MT_PERSONS]; }

bool inBox(float x, float z, float px, float pz, int32_t r) {
    return std::fabs(x - px) < float(r) && std::fabs(z - pz) < float(r);
}

uint32_t coneHalf(uint32_t halfAngle, uint32_t d2) {
    if (halfAngle >= 256) halfAngle >>= 8;
    // Near players count over a wider cone.
    if (d2 < 1048576) return halfAngle + 5;  // 1024 units
    if (d2 < 4194304) return halfAngle + 3;  // 2048 units
    return halfAngle;
}

int countOutfield(int side, float x, float z, int32_t r, bool targets) {
    int n = 0;
    for (int i = firstOutfield(side); i <= lastOutfield(side); i++) {
        if (!present(i)) continue;
        const PersonRecord* p = per(i);
        if (inBox(targets ? p->targetX : p->pos[0], targets ? p->targetZ : p->pos[2], x, z, r)) n++;
    }
    return n;
}

}  // namespace

int mtPersonOpponentWithin(int person, int32_t distance) {
    const PersonRecord* p = per(person);
    // The two nearest opponents of the person's lists.
    const uint8_t* marks = p->nearest[group(person) ^ 1];
    uint32_t best = UINT32_MAX;
    for (int k = 0; k < 2; k++)
        if (marks[k] >= 1 && marks[k] <= 22 && present(marks[k]) && p->distTo[marks[k]] < best) best = p->distTo[marks[k]];
    return best != UINT32_MAX && int64_t(best) < int64_t(distance) * distance;
}

int mtCountOppNearPerson(int person, int32_t r) {
    const PersonRecord* p = per(person);
    return countOutfield(group(person) ^ 1, p->pos[0], p->pos[2], r, false);
}

int mtCountOutfieldNear(int side, float x, float z, int32_t r) { return countOutfield(side, x, z, r, false); }
int mtCountTargetsNear(int side, float x, float z, int32_t r) { return countOutfield(side, x, z, r, true); }

int mtCountPlayersInCone(int person, uint32_t direction, uint32_t halfAngle, uint32_t maxDist2, int sideSel) {
    const PersonRecord* p = per(person);
    const int g = sideSel == 2 ? group(person) : group(person) ^ 1;
    int n = 0;
    for (int i = g * 11 + 1; i <= g * 11 + 11; i++) {
        if (i == person || !present(i)) continue;
        const uint32_t d2 = dist2(person, i);
        if (d2 >= maxDist2) continue;
        if (mtAngleDiffAbs(direction, p->angleTo[i]) <= coneHalf(halfAngle, d2)) n++;
    }
    return n;
}

int mtCountPlayersInConeAhead(int person, uint32_t direction, uint32_t halfAngle, uint32_t maxDist2, int sideSel,
                              int32_t frames) {
    const PersonRecord* p = per(person);
    const float px = p->pos[0] + p->vel[0] * float(frames), pz = p->pos[2] + p->vel[1] * float(frames);
    int lo = 1, hi = 22;
    if (sideSel == 1 || sideSel == 2) {
        const int g = sideSel == 2 ? group(person) : group(person) ^ 1;
        lo = g * 11 + 1;
        hi = g * 11 + 11;
    }
    int n = 0;
    for (int i = lo; i <= hi; i++) {
        if (i == person || !present(i)) continue;
        const PersonRecord* o = per(i);
        const float ox = o->pos[0] + o->vel[0] * float(frames), oz = o->pos[2] + o->vel[1] * float(frames);
        const double dx = ox - px, dz = oz - pz;
        const double d2 = dx * dx + dz * dz;
        if (d2 >= double(maxDist2)) continue;
        const uint32_t a = mtAngleTo(px, pz, ox, oz);
        if (mtAngleDiffAbs(direction, a) <= coneHalf(halfAngle, uint32_t(d2))) n++;
    }
    return n;
}

int mtListPlayersInArc(int person, int half, uint32_t direction, uint32_t arc, int32_t maxDist, uint8_t* out) {
    const PersonRecord* p = per(person);
    const int g = half != p->side ? group(person) ^ 1 : group(person);
    const int64_t max2 = int64_t(maxDist) * maxDist;
    int n = 0;
    for (int i = g * 11 + 1; i <= g * 11 + 11; i++) {
        if (i == person || !present(i)) continue;
        if (int64_t(dist2(person, i)) >= max2) continue;
        if (arc != 0 && mtAngleDiff(direction, p->angleTo[i]) > arc) continue;
        if (out) out[n] = uint8_t(i);
        n++;
    }
    return n;
}

int mtNearestTeammate(int person, int sideSel, int filter) {
    const int g = sideSel == 1 ? group(person) ^ 1 : group(person);
    const float s = halfSign(person);
    const float ahead = s * per(person)->pos[0] - 1024.0f;
    int best = firstOutfield(g);
    uint32_t bestD = UINT32_MAX;
    for (int i = firstOutfield(g); i <= lastOutfield(g); i++) {
        if (i == person || !present(i)) continue;
        if ((filter == 1 || filter == 2) && isSelected(i)) continue;
        const PersonRecord* o = per(i);
        if (filter == 2 && s * (o->pos[0] + o->vel[0]) < ahead) continue;
        const uint32_t d2 = dist2(person, i);
        if (d2 < bestD) {
            bestD = d2;
            best = i;
        }
    }
    return best;
}

int mtCountForwardOfPerson(int person, int filter, int sideSel) {
    const PersonRecord* p = per(person);
    if (std::fabs(p->pos[2]) >= 5160.0f) return 0;
    const int g = sideSel == 2 ? group(person) : group(person) ^ 1;
    const float s = halfSign(person);
    int n = 0;
    for (int i = firstOutfield(g); i <= lastOutfield(g); i++) {
        if (i == person || !present(i)) continue;
        const PersonRecord* o = per(i);
        if (filter == 0 && i == taiSideActivePair[group(person)][0]) continue;
        if (filter == 1 && (o->aiRole[0] == 8 || o->aiRole[0] == 9)) continue;
        if (filter == 3 && std::fabs(o->pos[2]) > 3752.0f) continue;
        if (s * o->pos[0] < s * p->pos[0]) n++;
    }
    return n;
}

int32_t mtGetSideGoalsForTie(int side) {
    side &= 1;
    int32_t goals = recGetTeamScore(side, 0);
    if (mtCfgGetTwoLegFlag() && mtCfgGetTieRule() == 1 && recGetTeamScore(0, 0) == recGetTeamScore(1, 0))
        goals += side == 0 ? 2 * int32_t(mtCfgGetSideBonus(0)) : int32_t(mtCfgGetSideBonus(1));
    return goals;
}

int mtSideShouldHold(int person) {
    const PersonRecord* p = per(person);
    const int g = group(person);
    const int team = p->team & 1;
    // 1. Near the own goal, the ball due deep in the own half, or a holding role.
    if (plGetDword348(person) < kHoldNearGoalDist2 || mtBall->predX[0] * halfSign(person) < -kHoldDeepBallX ||
        plGetFieldZone(person) == kHoldRoleClass)
        return 1;
    // 2. A cautious side holds a few seconds of every few.
    const int32_t rate = mtRateByte ? mtRateByte : 60;
    if (!(teamTacticA[team] < kHoldTacticBold || (teamTacticA[team] < kHoldTacticBolder && teamTacticB[team]))) {
        const uint32_t cycle = uint32_t((plFocusInOwnHalf(person) ? kHoldCycleOwnHalf : kHoldCycleElsewhere) * rate);
        if (mtFrameCounter % cycle < uint32_t(kHoldBurst * rate)) return 1;
    }
    // 3. The score, the sides' strength and the match.
    const int32_t d = mtGetSideGoalsForTie(team) - mtGetSideGoalsForTie(team ^ 1);
    const int32_t a = mtSideTacticSum(team) - mtSideTacticSum(team ^ 1);
    const uint8_t m = mtCfgGetMode();
    bool u = false;
    for (int i = g * 11 + 1; i <= g * 11 + 11 && !u; i++) {
        const SquadParamRecord* sq = mtPersonSquad(per(i));
        u = sq && !sq->usable;
    }
    // 4, 5.
    if (d >= 3) return 1;
    if (d != 0) {
        if (m != 0 && d >= 2) return a > 50;
        if (-a > 50) return d < 1;
        if (!u || d < 0) return a > 50 ? 1 : m == 0;
        return a < 41 ? 0 : d < 1;
    }
    // 6. Level: the stronger side holds; else the clock by the match.
    if ((a < 0 ? -a : a) >= 20 && -a < 41) return 1;
    const int32_t minute = recGetMatchMinute();
    if (m == 0) return minute < 41;
    if (m == 1) return minute < 81;
    return 0;
}

int mtSideLeadsLate(int person) {
    const int g = group(person);
    bool flagged = false;
    for (int i = g * 11 + 1; i <= g * 11 + 11 && !flagged; i++) {
        if (!present(i)) continue;
        const SquadParamRecord* sq = mtPersonSquad(per(i));
        flagged = sq && (sq->ability[0] >> 30 & 1);
    }
    if (!flagged) return 0;
    const int team = per(person)->team & 1;
    if (recGetTeamScore(team, 0) - recGetTeamScore(team ^ 1, 0) != 1) return 0;
    const int32_t minute = recGetMatchMinute();
    return (minute >= 86 && minute <= 90) || (minute > 90 && !mtClockRunning);
}

void mtFacePlayersToBall() {
    for (int i = 1; i <= 22; i++) {
        PersonRecord* p = per(i);
        if (!present(i)) continue;
        const SquadParamRecord* sq = mtPersonSquad(p);
        if (sq && sq->unavailable) continue;
        p->waitWord = 0;
        p->facing = p->moveDir = uint16_t(mtAngleTo(p->pos[0], p->pos[2], mtBall->pos[0], mtBall->pos[2]));
    }
}

void mtSetAllPlayersBehaviour(int behaviour) {
    for (int i = 1; i <= 22; i++) aiSetBehaviour(i, behaviour);
}

void mtPersonSetFlagBit(int person, int bit, int value) {
    if (bit < 0 || bit > 3 || (value != 0 && value != 1)) return;
    PersonRecord* p = per(person);
    p->flagWord = value ? p->flagWord | (1u << bit) : p->flagWord & ~(1u << bit);
}

int mtPersonGetFlagBit(int person, int bit) {
    if (bit < 0 || bit > 3) return 0;
    return int(per(person)->flagWord >> bit & 1);
}

int mtPersonStaggerDue(int person) {
    const PersonRecord* p = per(person);
    if (!p->flagWord) return 0;
    int n = mtSteps(p->behaviour == 39 ? 2 : 4);
    if (n < 1) n = 1;
    return p->index % n == int(mtFrameCounter % uint32_t(n));
}

int mtGroupRearmost(int g) {
    g &= 1;
    int best = mtGroupFirstPerson(g);
    bool found = false;
    float bestX = 0.0f;
    for (int i = firstOutfield(g); i <= lastOutfield(g); i++) {
        const PersonRecord* p = per(i);
        if (!mtPersonIsActive(p)) continue;
        const float x = g == 0 ? p->pos[0] : -p->pos[0];
        if (!found || x < bestX) {
            found = true;
            bestX = x;
            best = i;
        }
    }
    return best;
}

int mtSideRolePerson(int side, int role) {
    const bool whole = side != 0 && side != 1;
    const int lo = whole ? 1 : side * 11 + 1, hi = whole ? 22 : side * 11 + 11;
    for (int i = lo; i <= hi; i++)
        if (per(i)->aiRole[0] == role) return i;
    return 0;
}

int mtPersonMarkTarget(int person, int32_t reach, int markSlot) {
    const PersonRecord* p = per(person);
    const int m = markSlot ? markSlot : p->markTarget;
    if (m < 1 || m > 22) return 0;
    const float az = std::fabs(p->pos[2]);
    if (az > 2344.0f) reach += int32_t((az - 2344.0f) / 4.0f);  // wide players mark looser
    const PersonRecord* o = per(m);
    if (int64_t(dist2(person, m)) >= int64_t(reach) * reach) return 0;
    if (std::fabs(o->pos[0] - p->pos[0]) >= float(reach / 4)) return 0;
    return m;
}

void mtLineOverlayBuild(float at) {
    mtLineOverlay.at = at;
    for (int i = 0; i < 100; i++) {
        // 99 gaps of 176.34343 span the 17458 units of the pitch width.
        const float z = float(i) * 176.34343f - 8729.0f;
        mtLineOverlay.seg[i][0][0] = at - 15.0f;
        mtLineOverlay.seg[i][1][0] = at + 15.0f;
        mtLineOverlay.seg[i][0][1] = mtLineOverlay.seg[i][1][1] = z;
    }
}

void mtLineOverlaySetColour(uint32_t rgba) {
    for (int i = 0; i < 4; i++) mtLineOverlay.rgba[i] = uint8_t(rgba >> (8 * i));
}
void mtLineOverlaySetMode(uint32_t mode, uint32_t value) {
    mtLineOverlay.mode = mode;
    mtLineOverlay.value = value;
}
uint32_t mtLineOverlayGetMode() { return mtLineOverlay.mode; }
uint32_t mtLineOverlayGetValue() { return mtLineOverlay.value; }
