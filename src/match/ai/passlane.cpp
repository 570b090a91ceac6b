// Pass lane rating: for the holder's team-mates, how far each pass lane is
// from the opponents that could cut it out, scaled by the lane's length,
// direction and the holder's passing ability.
#include "match/ai/passlane.h"
#include "match/core/reads.h"

#include <algorithm>
#include <cmath>

#include <cstdint>
#include "match/camera/aireads/aiflags.h"    // aiHoldTime, aiOpenSpace, aiCaseCountdown
#include "match/camera/aireads/teamlines.h"  // the team lines
#include "match/control/abilities.h"
#include "match/control/queries/areas.h"
#include "match/control/queries/escape.h"
#include "match/core/actionstates.h"
#include "match/core/angles.h"
#include "match/core/match.h"
#include "match/core/sharedwords.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/squad.h"
#include "match/teamai/runangle.h"
#include "match/teamai/refcalls.h"
#include "runtime/mathlib.h"

const LaneWidthPoint LaneWidthByDistance[5] = {
    {0, 10240}, {2048, 7680}, {3072, 5632}, {4096, 4608}, {6656, 3584},
};
uint8_t PassHolderBySide[2];

namespace {

constexpr uint8_t kBlocked = 1, kUnusable = 0, kOpen = 99;
constexpr uint32_t kNearestSq = 1638400u;      // 1280 squared: nearer is too close to pass to
constexpr uint32_t kNearestDeepSq = 2048000u;  // the same deep in the own half
constexpr uint32_t kFarthestSq = 0x5100000u;   // 9216 squared
constexpr uint32_t kCloseMarkSq = 0x400000u;   // 2048 squared
int32_t isqrt(uint32_t d2) { return int32_t(sysSqrtF(float(d2))); }

int32_t passAbility(const PersonRecord* p) {
    const SquadParamRecord* s = mtPersonSquad(p);
    return s ? int32_t(plRescalePercent(mtAbilityBits(s->ability, ABIL_D0), 30)) : 0;
}

// True when a and b lie on different sides of the line along ref.
bool oppositeSides(uint16_t a, uint16_t b, uint16_t ref) {
    const int16_t da = int16_t(uint16_t(a - ref)), db = int16_t(uint16_t(b - ref));
    return (da < 0 && db > 0) || (da > 0 && db < 0);
}

// Receivers the holder may not aim at: offside while the line is watched, or out wide.
bool invalidReceiver(const PersonRecord* h, const PersonRecord* t) {
    const float s = mtSideSign(t);
    if ((KickRecordTeamFlag[t->team & 1] || aiOpenSpace) &&
        t->pos[0] * s > TeamLines[(t->side & 1) ^ 1].rearLine2 * s)
        return true;
    (void)h;
    return std::fabs(t->pos[2]) >= 8729.0f;
}

struct Lane {
    uint8_t laneClass;
    int32_t cost;
    bool keep;
};

Lane classify(uint32_t a, uint16_t laneDir) {
    if (a < 6144) return {1, 0, true};
    if (a < 12288) return {1, 512, true};
    if (a < 20480) return {4, 1024, true};
    // Behind the holder: only into an eighth of the turn that is not crowded.
    return {0, 2048, plDirThreatOk(laneDir, 75) != 0};
}

int32_t clampRating(int64_t r) { return r < 0 ? 0 : r > 99 ? 99 : int32_t(r); }

}  // namespace

int32_t aiLaneWidth(int32_t d) {
    if (d < 0) d = 0;
    // Past the last point the lane widens again with the length.
    if (d >= LaneWidthByDistance[4].dist) return d - 3584;
    for (int i = 0; i < 4; i++) {
        const LaneWidthPoint& a = LaneWidthByDistance[i];
        const LaneWidthPoint& b = LaneWidthByDistance[i + 1];
        if (d < b.dist)
            return int32_t(a.angle) + (int32_t(b.angle) - int32_t(a.angle)) * (d - a.dist) / (b.dist - a.dist);
    }
    return LaneWidthByDistance[4].angle;
}

void aiRatePassLanes(int holder) {
    PersonRecord* h = mtPersonAt(holder);
    const int side = h->side & 1;
    PassHolderBySide[side] = h->index;
    // His own crowding map of this frame: the plan step builds it only later,
    // and the buffer may still hold another person's.
    plThreatMapFor(holder);
    const uint16_t R = uint16_t(taiChooseRunAngle(holder, 0));
    const int32_t a = passAbility(h);
    const float s = mtSideSign(h);

    bool cautious = false;
    if (!plFocusOwnBeyond3008(holder)) {
        if (mtGetSeqState(SEQ_0_STAGE) <= STAGE_2_PERIOD && !mtChance(int16_t(2 * a))) cautious = true;
        if (plFocusBeyond3008(holder) && std::fabs(h->pos[0]) < 9241.0f && !mtChance(int16_t(a))) cautious = true;
    }

    // The opponents' distances now and their directions 10 steps ahead.
    const int oppFirst = side ? 1 : 12, ownFirst = side ? 12 : 1;
    int32_t oppDist[11];
    uint16_t oppDir[11];
    bool oppActive[11];
    const float hx = h->pos[0] + 10.0f * h->vel[0], hz = h->pos[2] + 10.0f * h->vel[1];
    for (int k = 0; k < 11; k++) {
        const PersonRecord* o = mtPersonAt(oppFirst + k);
        oppActive[k] = mtPersonIsActive(o) != 0;
        oppDist[k] = isqrt(h->distTo[oppFirst + k]);
        oppDir[k] = uint16_t(mtAngleTo(hx, hz, o->pos[0] + 10.0f * o->vel[0], o->pos[2] + 10.0f * o->vel[1]));
    }

    const bool ownHalf = plFocusInOwnHalf(holder) != 0;
    const bool deep3008 = plFocusOwnBeyond3008(holder) != 0;
    const bool deep6016 = plFocusOwnBeyond6016(holder) != 0;
    const bool deep8729 = plFocusOwnBeyond8729(holder) != 0;
    const int32_t widthScale = std::max<int32_t>(10, (99 - a) / 5);

    for (int i = ownFirst; i < ownFirst + 11; i++) {
        if (i == h->index) continue;
        PersonRecord* t = mtPersonAt(i);
        if (!mtPersonIsActive(t)) continue;
        t->passRating = kBlocked;
        if (taiIsPersonBusy(i) && t->actionState != GK_130_READY) continue;
        if (invalidReceiver(h, t)) continue;
        const uint32_t d2 = h->distTo[i];
        const int32_t d = isqrt(d2);
        const int32_t w = aiLaneWidth(d) * widthScale / 10;
        const uint16_t laneDir = h->angleTo[i];
        const uint32_t A = mtAngleDiff(R, laneDir);

        int32_t exposure;
        if (deep6016 || A > 17408) exposure = 1;
        else exposure = ownHalf && A > 10240 ? 1 : 0;
        if (deep8729) exposure = 2;
        if (A > 20480) exposure += d / 4096;
        if (d < 4096) exposure += (4096 - d) / 1024;

        if (d2 < (deep3008 ? kNearestDeepSq : kNearestSq) || d2 > kFarthestSq) continue;
        if (t->formationPos != 0 && std::fabs(t->pos[0]) >= 12057.0f) continue;
        const Lane lane = classify(A, laneDir);
        t->laneClass = lane.laneClass;
        if (!lane.keep) continue;
        int32_t cost = lane.cost;
        if (ownHalf) {
            const float ahead = (t->pos[0] - h->pos[0]) * s;
            if (ahead <= 0.0f) cost += 2048;
            else if (ahead < 1280.0f) cost += 1024;
            else if (ahead < 2560.0f) cost += 512;
        }

        const int32_t K = cost + w;
        int32_t rating = kOpen;
        for (int k = 0; k < 11 && rating != kBlocked; k++) {
            if (!oppActive[k]) continue;
            const int32_t dt = oppDist[k];
            int32_t ao = int32_t(mtAngleDiff(oppDir[k], laneDir));
            if (oppositeSides(oppDir[k], h->oppGoalDir, laneDir)) ao = ao * 5 / 4;
            if (!cautious && dt < d + 192 && ao < 2048) { rating = kBlocked; break; }
            if (lane.laneClass == 4 && dt < 768 && ao < 12288) { rating = kBlocked; break; }
            if (lane.laneClass == 0 && ((dt < 1024 && ao < 12288) || (dt < 512 && ao < 18432))) {
                rating = kBlocked;
                break;
            }
            int32_t r;
            if (dt >= 1024) {
                const int64_t den = int64_t(1024) * exposure + int64_t(K) * 3 / 5;
                int64_t v = den > 0 ? int64_t(100) * (ao - int64_t(K) * 2 / 5) / den : 99;
                if (v < 0) v = 0;
                if (dt - d > 384) v += int64_t(dt - d - 384) * 100 / 1664;
                r = clampRating(v);
            } else {
                const int64_t den = int64_t(K) * 3 / 10;
                r = clampRating(den > 0 ? int64_t(100) * (ao - K) / den : 0);
            }
            if (r < rating) rating = r;
        }
        if (d < 2048 && rating > 50) {
            const uint8_t n = t->nearest[side ^ 1][0];
            if (n >= 1 && n <= 22 && t->distTo[n] < kCloseMarkSq) rating = 50;
        }
        if (rating == 0) rating = kBlocked;
        t->passRating = uint8_t(rating);
    }

    // Blocked lanes the holder could not even turn to are no use at all.
    const uint16_t turn = plLeastThreatDir();
    for (int i = ownFirst; i < ownFirst + 11; i++) {
        PersonRecord* t = mtPersonAt(i);
        if (i == h->index || !mtPersonIsActive(t) || t->passRating != kBlocked) continue;
        if (mtAngleDiff(h->angleTo[i], R) >= 12288 && mtAngleDiff(turn, h->angleTo[i]) > 12288)
            t->passRating = kUnusable;
    }
}
