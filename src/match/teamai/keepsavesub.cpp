// The save choice's finishing choosers: a ground or low ball (a save motion
// tried over look-ahead frames, or giving up on a ball going wide), and the
// sideways dives at a middle-height or high ball arriving at an angle.
#include <cmath>

#include "match/actions/receive/ballcontrol.h"
#include "match/actions/keeper/family.h"
#include "match/control/motion/opponents.h"
#include "match/core/proximity.h"
#include "match/teamai/keepsave.h"
#include "match/teamai/keepsave_kit.h"
#include "match/teamai/keeperline.h"
#include <cstdint>
#include "match/teamai/refcalls.h"

using namespace keepsave;

namespace {

// The dive choosers' common gate: no dive out of the get-up motion 295, nor
// at a slow ball with no opponent near.
bool diveGateShut(int keeper) {
    const PersonRecord* p = mtPersonAt(keeper);
    // 589824 is 768 squared. A keeper without a motion reads as -1 and so passes the first test.
    return motionOf(p) == 295 || (plDistToOppActive(keeper) >= 589824 && mtBall->speed <= 4095);
}

// Side 1 when the save point lies clockwise of the guard direction.
int sideOf(const PersonRecord* p, uint32_t aP) { return ((aP - p->gkGuardDir) & 0xFFFFu) <= 32768u ? 1 : 0; }

}  // namespace

int gkTryLowSave(int keeper, uint32_t aP, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t dP0, uint32_t, float,
                 float Px, float Py, float Pz) {
    PersonRecord* p = mtPersonAt(keeper);
    const BallRecord& b = *mtBall;
    const int c = cls(keeper);
    const PersonRecord* o = mtPersonAt(oppLeader(p));
    const int64_t dA = d2(o->pos[0], o->pos[2], Px, Pz);
    const int now = F(0);
    // A loose ball must have been travelling for a while before he reacts: 16 frames at class 4,
    // less for a higher class.
    if (noHolder() && BallTouchTimer < float(F(20 - c))) return 0;
    if (!noHolder() && taiTeamLacksBall(keeper) == 1 && d2(o->pos[0], o->pos[2], px(now), pz(now)) <= 82944)
        return 0;
    if (p->ballDist > 288) {
        const bool always = SideOutOfPossession[p->team & 1] == 1 && !noHolder();
        // 65536 is added to the squared distance, so the opponent counts even when somewhat
        // farther from the save point: with the keeper 300 units away, an opponent within about
        // 394 sets the test off.
        const bool wideTest = always ||
                              (b.speed < 12288 && d2(o->pos[0], o->pos[2], px(now), pz(now)) <= 262144) ||
                              int64_t(dP0) + 65536 > dA;
        const int f8 = F(8);
        // Only a ball near the ground qualifies: at jump ability 20 the limit is -44, so it must
        // be less than 44 units up at frame 8.
        if (wideTest && py(f8) > float(H2(p, 48))) {
            // The ball goes wide of the goal: he lets it go.
            if (std::fabs(Pz + float(f8) * p->vel[1]) > 5160.0f) {
                // State 65 is entered but 0 is returned, so a 0 from this function doesn't mean
                // the keeper's state is unchanged.
                enter(p, 65, 0);
                return 0;
            }
            if (plDistToOppActive(keeper) > 1048576 && gkMayLeaveLine(keeper) &&
                std::fabs(Px + float(f8) * p->vel[0]) > kGoalLine) {
                enter(p, 65, 0);
                return 0;
            }
        }
    }
    if (dA < 409600 && diff(o->moveDir, b.dir) > 16 &&
        mtCountPlayersInConeAhead(keeper, p->moveDir, 48, 1327104, 1, F(18)))
        return 0;
    // Later meeting frames are tried first and the first that works is taken. Each pass may leave
    // a different save motion in the record, even when the function ends with 0.
    for (int i = 12; i >= 6; --i) {
        const int f = F(i);
        kpFaceBallDir(keeper, f);
        int mir = 0;
        bool have = false;
        if (!gkCanRunCatch(keeper, dP0)) {
            // gkPickSaveMotion always succeeds, so in this branch the timing test alone decides
            // whether there is a candidate.
            setSaveMotion(p, int(kNoMotion));
            if (gkPickSaveMotion(keeper, f, 1) && gkSaveTimingOk(keeper)) {
                const int m = saveMotion(p);
                mir = m == 960 ? sideOf(p, aP) : actContactSideNearer(keeper, m, 12, p->wantDir, f) & 1;
                have = true;
            }
        } else if (gkPickRunCatchMotion(keeper, int32_t(Py), f)) {
            mir = mirrorOf(p);
            have = true;
        }
        if (!have) continue;
        bool ok = aiStrikeApproachOk(keeper, f, mir) != 0;
        if (!ok) {
            // Second chance without the reaching half. The approach is tested again only if the
            // motion has changed, since the same one has just failed.
            const int before = saveMotion(p);
            gkPickSaveMotion(keeper, f, 0);
            ok = saveMotion(p) != before && aiStrikeApproachOk(keeper, f, mir) != 0;
        }
        if (!ok) continue;
        const int m = saveMotion(p);
        // Motions 960 to 962 also need the ball to have been played over 24 frames ago; otherwise
        // the loop goes on to an earlier meeting frame.
        if (m < 960 || m > 962 || BallTouchTimer > float(F(24))) {
            mtMotionContactPoint(p, m, 12, p->wantDir, uint8_t(mir));
            gkSetupSaveMove(keeper);
            p->gkDiveSide = uint8_t(mir);
            enter(p, GK_135_CATCH_OR_PARRY, 0);
            return 1;
        }
    }
    return 0;
}

int gkTryDiveMid(int keeper, uint32_t aP, uint32_t aQ, uint32_t angQ, uint32_t angR, uint32_t angP, uint32_t dP0,
                 uint32_t rr2sq, float, float Px, float Py, float Pz) {
    PersonRecord* p = mtPersonAt(keeper);
    const BallRecord& b = *mtBall;
    const int c = cls(keeper), n = F(12);
    const float t = BallTouchTimer;
    if (diveGateShut(keeper)) return 0;
    if (noHolder() && t < float(F(15 - c)) && dP0 < Q2(p, 384)) return 0;
    // Too close is refused as well as too far. At jump ability 20 the factors 224 and 480 give
    // about 209 and 448 units; the near reach or a small angR can stretch the outer limit.
    if (!((dP0 <= Q(p, 480) || dP0 <= rr2sq || angR < 48) && dP0 >= Q(p, 224))) return 0;
    if (noHolder() && (t < float(F(11 - c)) || (t < float(F(15 - c)) && dP0 < Q2(p, 384)))) return 0;
    if (!(diff(p->facing, p->gkGuardDir) <= 63 && angP < 97 && (p->runSpeed <= 2048 || diff(p->moveDir, aP) <= 79)))
        return 0;
    const int side = sideOf(p, aP), s = side ? -1 : 1;
    // The near set serves save points within 320 units. Either picker also sets turnRate, which
    // the aim below depends on.
    const int m = d2(p->pos[0], p->pos[2], Px, Pz) <= 102400 ? gkPickDiveMotionA(keeper, int32_t(Py))
                                                              : gkPickDiveMotionB(keeper, int32_t(Py));
    setSaveMotion(p, m);
    // Gives the direction after 12 steps of turning from the quarter-turn start back towards the
    // save point. With aP 20000, side 1 and turnRate 200 it is 20000 - 16384 + 2400 = 6016.
    const uint16_t aim = uint16_t(int32_t(aP) + s * 16384 - 12 * s * int32_t(p->turnRate));
    mtMotionContactPoint(p, m, 12, aim, uint8_t(side));
    const float d = std::sqrt(float(d2(BodyPoint[0], BodyPoint[2], Px, Pz)));
    // A contact point this close to the save point starts the dive at once, skipping the angle and
    // timing tests further down.
    if (d < float(p->runSpeed) && d < float(lim(p, 6400))) {
        diveSetup(keeper, side, aP, Px, Py, Pz);
        enter(p, GK_138_DIVE_SAVE, 0);
        return 1;
    }
    const bool inReach = d <= float(p->runSpeed + 1024) || b.predSpeed[idx(n)] > 6144;
    const bool arriving = py(n) <= -624.0f || p->runSpeed <= lim(p, 4352) || diff(p->moveDir, aP) <= 4 || angQ < 45 ||
                          !(diff(aP, p->moveDir) > diff(aQ, p->moveDir));
    if (!(inReach && arriving)) return 0;
    // A wider angle is accepted only when the save point is within 128 units of his own goal line
    // or behind it.
    if (angP < 65 || sgn(p) * Px <= -13337.0f) {
        if (angP < 40 && (holds(p) || dP0 > 36864)) return 0;
        if (dP0 > rr2sq) {
            if (b.touchKind == 13 && p->gkShotOnTarget == 0) return 0;
        } else if (noHolder() && t < float(F(12 - c))) {
            return 0;
        }
        diveSetup(keeper, side, aP, Px, Py, Pz);
        enter(p, dP0 >= Q2(p, 480) && b.speed > 20479 ? GK_141_DIVE_MID : GK_138_DIVE_SAVE, 0);
        return 1;
    }
    // In states 130 and 157 this gives 1 with no dive begun, so a 1 doesn't prove that a new state
    // was entered. The save motion and turnRate have been overwritten by now in either case.
    return p->actionState == GK_130_READY || p->actionState == GK_157_COME_OUT ? 1 : 0;
}

int gkTryDiveHigh(int keeper, uint32_t aP, uint32_t aQ, uint32_t angQ, uint32_t angR, uint32_t angP, uint32_t dP0,
                  uint32_t rr2sq, float absQx, float Px, float Py, float Pz) {
    PersonRecord* p = mtPersonAt(keeper);
    const BallRecord& b = *mtBall;
    const int c = cls(keeper), n = F(12);
    const int32_t j = jump(p), u = 148 + j;
    const float t = BallTouchTimer;
    if (diveGateShut(keeper)) return 0;
    if (noHolder() && t < float(F(20 - c)) && dP0 < Q2(p, 384)) return 0;
    // At jump ability 20 this turns down a close ball higher than 472 units. Unlike gkTryDiveMid,
    // this function picks no save motion and leaves the stored one alone.
    if (Py < float(((-148 - j) * 576) / 183 + 56) && dP0 < Q2(p, 384)) return 0;
    if (Py < float(-8 - (u * 600) / 183)) return 0;
    if (p->gkShotOnTarget == 0 && Py < float(((-148 - j) * 600) / 183)) return 0;
    const float yn = py(n);
    // Between 640 and 752 units up the ball must no longer be rising; a vertical speed of zero or
    // more means level or falling, as heights are negative upwards.
    if (!(yn >= -752.0f && (yn >= -640.0f || b.predVertSpeed[idx(n)] >= 0))) return 0;
    // Over the bar when it reaches the line: nothing to save.
    if (yn < -624.0f && std::fabs(px(n)) > kGoalLine) return 0;
    if (angQ > 43 && absQx < 13401.0f && Py < float(-32 - (u * 600) / 183)) return 0;
    if (!(dP0 <= Q2(p, 640) && (dP0 <= Q(p, 480) || dP0 < rr2sq || angR < 48))) return 0;
    if (noHolder() && (t < float(F(12 - c)) || (t < float(F(15 - c)) && dP0 < Q2(p, 384)))) return 0;
    if (!(diff(p->facing, p->gkGuardDir) <= 63 && (angP > 39 || (!holds(p) && dP0 <= 36864)) &&
          (p->runSpeed <= 2048 || diff(p->moveDir, aP) <= 79)))
        return 0;
    // When he is already running fast and the next point lies closer to his course than the save
    // point, he doesn't dive for the earlier one.
    if (p->runSpeed > lim(p, 4352) && diff(p->moveDir, aP) > 4 && angQ > 44 &&
        diff(aQ, p->moveDir) < diff(aP, p->moveDir))
        return 0;
    if (!(angP < 97 && (angP < 65 || sgn(p) * Px <= -13337.0f))) return 0;
    // For a slow loose ball with no opponent within 768 units he dives only if the save point is
    // at most 384 units away.
    if (noHolder() && b.speed < 12288 && plDistToOppActive(keeper) > 589824) {
        if (yn < float(((-148 - j) * 576) / 183 - 56)) return 0;
        if (dP0 > 147456) return 0;
    }
    if (sgn(p) * px(n + 1) > -kGoalLine && angQ > 54) {
        if (t < float(F(15 - c))) return 0;
        if (Py < float(H2(p, 608))) return 0;
    }
    if (!(diff(p->gkGuardDir, b.dir) > 48 || Py >= -624.0f)) return 0;
    diveSetup(keeper, sideOf(p, aP), aP, Px, Py, Pz);
    uint8_t state = GK_138_DIVE_SAVE;
    // A far, fast ball splits by time since the touch: at class 4, 24 frames or more lead to state
    // 142, fewer to state 150.
    if (dP0 >= Q2(p, 480) && b.speed > 20479) state = t >= float(F(28 - c)) ? GK_142_DIVE_HIGH : GK_150_WATCH_BALL;
    enter(p, state, 0);
    return 1;
}
