// The goalkeeper's save choice: gates on where and when the ball arrives,
// the reach the keeper has for it, then by the ball's height at the save
// point a dive, a save motion, a punch, a catch or a block.
#include "match/teamai/keepsave.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>

#include "match/actions/receive/ballcontrol.h"
#include "match/actions/keeper/family.h"
#include "match/actions/common/shared.h"
#include "match/control/motion/personops.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/keepsave_kit.h"
#include "match/teamai/keeperline.h"
#include <cstdint>

using namespace keepsave;

namespace {

// Filled once by gkTrySave and then read by the height bands, so all of them judge the same save
// point. A band returns 1 when a save has started and 0 when the keeper should carry on.
struct Save {
    int keeper, n, c;
    // Multiplied by x it puts his own goal on the negative side, so one comparison serves both
    // ends of the pitch.
    float s;                 // the side sign
    float Px, Py, Pz, Qx;    // the save point and the next point's x
    // aP and aQ are directions from the keeper to the save point and the point after it. The ang
    // values are differences from the ball's direction, from 0 to 128 for half a turn.
    uint32_t aP, aQ, angQ, angR, angP;
    // dP0 is measured from where he stands, dPK from where his run takes him. Both are squared.
    uint32_t dP0, dPK, rr2sq;
    // A squared distance. The bands treat a ball beyond it as one to dive for, so a larger value
    // favours staying on his feet.
    uint32_t R;
    int hand(int (*chooser)(int, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, float, float,
                            float, float)) const {
        return chooser(keeper, aP, aQ, angQ, angR, angP, dP0, rr2sq, std::fabs(Qx), Px, Py, Pz);
    }
};

// Caps instead of wrapping, so a very distant point cannot turn up as a near one.
uint32_t sq(int64_t v) { return v > int64_t(UINT32_MAX) ? UINT32_MAX : uint32_t(v); }
int mirrorFor(int keeper, int m, int n) { return actContactSideNearer(keeper, m, 12, mtPersonAt(keeper)->wantDir, n) & 1; }
int mirrorForMoving(int keeper, int m, int n) {
    return actContactSideNearerMoving(keeper, m, 12, mtPersonAt(keeper)->wantDir, n) & 1;
}
bool reaches(int keeper, int n, int mirror) { return aiStrikeApproachOk(keeper, n, mirror) != 0; }

// The save motion must already be set on the person, as this only prepares the move and changes
// state.
int startSave(int keeper) {
    PersonRecord* p = mtPersonAt(keeper);
    gkSetupSaveMove(keeper);
    p->touchMode = 0;
    enter(p, GK_135_CATCH_OR_PARRY, 0);
    return 1;
}

// The secure (944, 945) or its reaching form (946, 947) nearest the ball's height.
int secureMotion(const PersonRecord* p, float Py, bool wide) {
    const float y944 = contactHeight(p, 944, 12), y945 = contactHeight(p, 945, 12);
    // The first test favours 944 for balls above 945's contact. With contacts at -300 and -200, a
    // ball at -245 gets 944 although 945 is nearer.
    if (Py < y945 - 40.0f || std::fabs(y944 - Py) < std::fabs(y945 - Py)) return wide ? 946 : 944;
    return wide ? 947 : 945;
}

bool wideOfAim(const PersonRecord* p, int n) {
    const uint32_t a = diff(mtAngleToPoint(p, px(n), pz(n)), p->wantDir);
    // Leaves out a ball nearly straight ahead and one nearly behind; between them it lies to his
    // side.
    return a >= 16 && a <= 112;
}

// A save motion from the table that passes the reach test, the near table
// tried once more when the reaching one fails.
bool tableSave(int keeper, int n) {
    PersonRecord* p = mtPersonAt(keeper);
    setSaveMotion(p, int(kNoMotion));
    gkPickSaveMotion(keeper, n, 1);
    const int f = mirrorFor(keeper, saveMotion(p), n);
    if (reaches(keeper, n, f)) return true;
    const int before = saveMotion(p);
    gkPickSaveMotion(keeper, n, 0);
    // If the second pick is the same motion the answer would not change, so it counts as a
    // failure. The mirror found for the first motion is used for both, and the last pick stays on
    // the person even when this returns false.
    return saveMotion(p) != before && reaches(keeper, n, f);
}

int lowBand(const Save& v) {
    PersonRecord* p = mtPersonAt(v.keeper);
    const BallRecord& b = *mtBall;
    const float t = BallTouchTimer;
    const int c = v.c;
    if (v.dP0 < v.R || v.dP0 < Q(p, 224) || v.angP < 40) {
        if (mtGetSeqState(SEQ_1_SITUATION) == SIT_12_FOUL_STOPPAGE && plDistSqToPredBall(v.keeper, v.n) > 1048576) {
            // During a foul stoppage, with the ball more than 1024 away, he changes state but 0 is
            // returned, so a 0 does not mean that the keeper was left untouched.
            enter(p, 24, 7);
            return 0;
        }
        return v.hand(gkTryLowSave);
    }
    // Too far for both limits, and the ball's later path passes well off him, so nothing is
    // started.
    if (v.dP0 > Q(p, 480) && v.dP0 > v.rr2sq && v.angR > 47) return 0;
    if (noHolder() && t < float(F(20 - c)) && v.dP0 < Q2(p, 384)) return 0;
    if (diff(p->facing, p->gkGuardDir) <= 16 && b.speed < 5120) return 0;
    if (v.dP0 < Q(p, 224)) return 0;
    if (noHolder() && (t < float(F(11 - c)) || (t < float(F(15 - c)) && v.dP0 < Q2(p, 384)))) return 0;
    if (diff(p->facing, p->gkGuardDir) > 63) return 0;
    if (p->runSpeed > lim(p, 4352) && diff(v.aP, p->moveDir) > 4 && v.angQ > 44 &&
        diff(v.aQ, p->moveDir) < diff(v.aP, p->moveDir))
        return v.hand(gkTryLowSave);
    // The widest angle at which he still dives. With plenty of time, a run close to his facing
    // widens it: 4800 adds 25.
    uint32_t L = t >= float(F(15 - c)) ? 68 : 64;
    if (t >= float(F(40)) && p->runSpeed >= 4352 && b.speed < 20480 && diff(p->facing, p->moveDir) <= 32)
        L += uint32_t(p->runSpeed / 192);
    // The ball must not be over his line yet. After that, either the next point lies behind the
    // line or the angle is within the limit.
    if (v.s * px(F(0)) >= -13529.0f && (std::fabs(v.Qx) >= 13529.0f || v.angP <= L)) {
        const int side = ((v.aP - p->gkGuardDir) & 0xFFFFu) <= 32768u ? 1 : 0;
        diveSetup(v.keeper, side, v.aP, v.Px, v.Py, v.Pz);
        // A distant, fast ball gets the low dive; the rest go to the dive of state 138, whose step
        // 0 aims at the stored target.
        if (v.dP0 >= Q2(p, 480) && b.speed > 20479) {
            p->gkQuickStart = 0;
            enter(p, GK_143_DIVE_LOW, 0);
        } else {
            enter(p, GK_138_DIVE_SAVE, 0);
        }
        return 1;
    }
    return v.hand(gkTryLowSave);
}

int middleBand(const Save& v) {
    PersonRecord* p = mtPersonAt(v.keeper);
    const BallRecord& b = *mtBall;
    const int k = v.keeper, n = v.n;
    // Beyond R and crossing him at a fair angle, the ball is left to the dive chooser.
    if (v.dP0 >= v.R && v.dP0 >= Q(p, 224) && v.angP >= 40 && v.angP <= 95) return v.hand(gkTryDiveMid);
    if (noHolder() && BallTouchTimer < float(F(20 - v.c))) return 0;
    kpFaceBallDir(k, n);
    const int m = gkCatchKind(k, v.dP0);
    if (m) {
        const float y944 = contactHeight(p, 944, 12);
        if (py(n) < y944 - 56.0f && m == 1) return 0;
        int mot = secureMotion(p, v.Py, wideOfAim(p, n) && v.dPK > 25600);
        // Kind 2, or a predicted ball within 320 units, replaces the secure motion by 615 or 616,
        // whichever meets the ball nearer its height. A tie goes to 616.
        if (m == 2 || plDistSqToPredBall(k, n) < 102400) {
            const float y615 = contactHeight(p, 615, 12), y616 = contactHeight(p, 616, 12);
            mot = std::fabs(y616 - v.Py) <= std::fabs(y615 - v.Py) ? 616 : 615;
        }
        setSaveMotion(p, mot);
        const int f = mirrorFor(k, mot, n);
        if (!reaches(k, n, f)) return 0;
        mtMotionContactPoint(p, mot, 12, p->wantDir, uint8_t(f));
        return startSave(k);
    }
    if (v.Py <= float(H(p, 295))) {
        if (!gkSaveTimingOk(k)) return 0;
        if (plDistSqToPredBall(k, n) < 102400) {
            mtMotionContactPoint(p, 956, 12, p->wantDir, mirrorOf(p));
            const float h956 = BodyPoint[1];
            const float h616 = contactHeight(p, 616, 12);
            const int mot = std::fabs(h616 - v.Py) <= std::fabs(h956 - v.Py) ? 616 : 615;
            setSaveMotion(p, mot);
            if (!reaches(k, n, mirrorFor(k, mot, n))) return 0;
        } else if (!gkCanRunCatch(k, v.dP0)) {
            if (!tableSave(k, n)) return 0;
        } else {
            // The run he must have falls with tiredness: at 20 it is 3600, at 100 it is 2640.
            if (p->runSpeed < (320 - int32_t(p->tiredness)) * 12) return 0;
            p->wantDir = uint16_t(v.aP);
            if (!gkPickRunCatchMotion(k, int32_t(v.Py), n)) return 0;
        }
        return startSave(k);
    }
    if (gkCanRunCatch(k, v.dP0)) {
        if (gkPickRunCatchMotion(k, int32_t(v.Py), n)) {
            mtMotionContactPoint(p, saveMotion(p), 12, p->wantDir, 0);
            gkSetupSaveMove(k);
            enter(p, GK_135_CATCH_OR_PARRY, 0);
            return 1;
        }
        // No running catch fits. At high speed he cannot settle into a standing save, and a ball
        // moving away from him is not worth one.
        if (p->runSpeed > lim(p, 4352)) return 0;
        if (p->distSqToBall > 65536 && diff(p->angleToBall, b.dir) <= 16) return 0;
    }
    gkPickSaveMotion(k, n, 1);
    if (!gkSaveTimingOk(k)) return 0;
    const int mot = saveMotion(p);
    const int f = mirrorFor(k, mot, n);
    if (!reaches(k, n, f)) return 0;
    // These three motions are taken up only with more than F(24) left.
    if (mot >= 960 && mot <= 962 && BallTouchTimer <= float(F(24))) return 0;
    mtMotionContactPoint(p, mot, 12, p->wantDir, uint8_t(f));
    const float cx = BodyPoint[0], cz = BodyPoint[2];
    // When the standing motion would need a quick move straight ahead, a running catch must be
    // found to take its place, or there is no save.
    if (needSpeed(cx, cz, n, n + 1) > 2560 && diff(mtAngleTo(cx, cz, px(n), pz(n)), p->wantDir) <= 32 &&
        !gkPickRunCatchMotion(k, int32_t(py(n)), n))
        return 0;
    gkSetupSaveMove(k);
    enter(p, GK_135_CATCH_OR_PARRY, 0);
    return 1;
}

// The ball reaches the goal line before the look-ahead frame, or crosses it
// between now and the save point.
bool crossesEarly(const Save& v) {
    // Px is a plain copy of a predicted value, so comparing for equality is exact: it differs only
    // when the path met the line earlier.
    return v.Px != px(v.n) || (v.s * px(F(0)) > -kGoalLine && v.s * v.Px < -kGoalLine);
}

int highBand(const Save& v) {
    PersonRecord* p = mtPersonAt(v.keeper);
    const BallRecord& b = *mtBall;
    const int k = v.keeper, n = v.n;
    if (gkIsRecovering(k)) return 0;
    // Very high balls are left alone, except in the band up to H2(p, 864) when he is within 1536
    // of his goal.
    if (v.Py < float(H2(p, 688)) && (v.Py <= float(H2(p, 864)) || plGetOwnGoalDist2(k) >= 2359296u)) return 0;
    if (v.angP >= 40 && v.angP <= 96 && v.dP0 >= v.R && v.dP0 >= Q(p, 224)) return v.hand(gkTryDiveHigh);
    const int32_t top = topHeight(p);
    // The ball passes above his reach. He still goes for it when it is slow and almost on the
    // line.
    if (v.Py < float(top - 28) && (v.s * v.Px > -13353.0f || b.speed > 2048)) return 0;
    if (noHolder() && BallTouchTimer < float(F(20 - v.c))) return 0;
    p->touchMode = 0;
    const int m = gkCatchKind(k, v.dP0);
    if (m == 0 && v.Py <= float(H(p, 535))) {
        if (b.speed < 5120 && v.Py < float(top)) return 0;
        if (crossesEarly(v)) return 0;
        if (!gkCanRunCatch(k, v.dP0)) {
            setSaveMotion(p, int(kNoMotion));
            kpFaceBallDir(k, n);
            gkPickSaveMotion(k, n, 1);
        } else if (!gkPickRunCatchMotion(k, int32_t(v.Py), n)) {
            return 0;
        }
        if (!gkSaveTimingOk(k)) return 0;
        int mot = saveMotion(p);
        int f = mirrorFor(k, mot, n);
        // Motion 353 is handed to the block state. A fast ball takes 980 beyond 128 units and 979
        // nearer; a slower one takes 941 from 160 units on, and otherwise 353 stays.
        if (mot == 353) {
            if (diff(p->facing, p->wantDir) > 63) return 0;
            if (b.predSpeed[idx(n)] <= 22528) {
                if (v.dP0 > 25599) mot = 941;
            } else {
                mot = v.dP0 > 16383 ? 980 : 979;
            }
            setSaveMotion(p, mot);
            f = mirrorFor(k, mot, n);
            // The mirror is found again just before, because the motion may have been changed.
            if (reaches(k, n, f)) {
                enter(p, GK_159_CATCH_REACTION, 0);
                return 1;
            }
            return v.hand(gkTryDiveHigh);
        }
        if (!reaches(k, n, f)) return v.hand(gkTryDiveHigh);
        return startSave(k);
    }
    if (m == 0) {
        kpFaceBallDir(k, n);
        // Close by, and either slow or not running the way he faces, he makes a standing save.
        // Otherwise he needs a running catch or, from farther off, a dive.
        if (v.dP0 <= 65536 && (diff(p->facing, p->moveDir) > 16 || p->runSpeed <= lim(p, 5888))) {
            if (!tableSave(k, n) || !gkSaveTimingOk(k)) return 0;
        } else if (!gkCanRunCatch(k, v.dP0)) {
            if (v.dP0 > Q(p, 224)) return v.hand(gkTryDiveHigh);
            if (!tableSave(k, n) || !gkSaveTimingOk(k)) return 0;
        } else {
            if (!gkPickRunCatchMotion(k, int32_t(v.Py), n) || !gkSaveTimingOk(k)) return 0;
            if (!reaches(k, n, mirrorFor(k, saveMotion(p), n))) return 0;
        }
        return startSave(k);
    }
    kpFaceBallDir(k, n);
    const float y944 = contactHeight(p, 944, 12);
    if (py(n) < y944 - 64.0f || v.s * v.Px >= -9369.0f) {
        // 200704 is 448 squared. R reaches that value for a keeper running straight at the ball,
        // and he then skips this branch.
        if (v.dP0 <= 200704 && v.R < 200704) {
            if (crossesEarly(v)) return 0;
            setSaveMotion(p, int(kNoMotion));
            gkPickSaveMotion(k, n, 1);
            int mot = saveMotion(p);
            const int f = mirrorFor(k, mot, n);
            if (mot != 353) {
                if (!reaches(k, n, f)) return 0;
                return startSave(k);
            }
            if (diff(p->facing, p->wantDir) > 63) return 0;
            // With time in hand and a moderate ball he catches it, on the run with 346 or standing
            // with 941. Within 32 units 353 is kept.
            if (b.speed <= 22528 && BallTouchTimer > float(F(24 - v.c))) {
                if (v.dP0 >= 1024)
                    mot = p->runSpeed > lim(p, 4352) && diff(p->facing, p->moveDir) <= 32 ? 346 : 941;
            } else {
                mot = v.dP0 > 9216 ? 980 : 979;
            }
            setSaveMotion(p, mot);
            if (!reaches(k, n, f)) return 0;
            enter(p, GK_159_CATCH_REACTION, 0);
            gkSetupSaveMove(k);
            return 1;
        }
        int mot = 614;
        // Beyond 1280 units, and not yet near top speed, 614 is dropped and a running catch has to
        // be found.
        if (p->runSpeed <= p->topSpeed - 256 && v.dP0 >= 1638400 &&
            (plDistSqToPredBall(k, n) >= 262144 || diff(p->gkGuardDir, v.aP) <= 64)) {
            if (!gkCanRunCatch(k, v.dP0) || !gkPickRunCatchMotion(k, int32_t(v.Py), n)) return 0;
            mot = saveMotion(p);
        }
        setSaveMotion(p, mot);
        if (!reaches(k, n, mirrorForMoving(k, mot, n))) return 0;
        return startSave(k);
    }
    if (py(F(0)) < -648.0f && v.s * px(n) < -13449.0f) return 0;
    bool catchPath = true;
    // The draw is made only when the first two conditions hold. If it fails, he still tries the
    // catch unless the save point lies more than a quarter turn off his guard.
    if (!(m == 1 && plDistSqToPredBall(k, n) >= 262144 && mtChance(int16_t(p->keeperSkill))) &&
        diff(p->gkGuardDir, v.aP) > 64) {
        catchPath = false;
        setSaveMotion(p, 614);
    }
    if (catchPath) {
        if (!gkCanRunCatch(k, v.dP0)) {
            const bool wide = wideOfAim(p, n) && d2(p->pos[0], p->pos[2], px(n), pz(n)) > 25600;
            setSaveMotion(p, secureMotion(p, v.Py, wide));
        } else if (!gkPickRunCatchMotion(k, int32_t(v.Py), n)) {
            return 0;
        }
    }
    if (!reaches(k, n, mirrorForMoving(k, saveMotion(p), n))) return 0;
    enter(p, GK_135_CATCH_OR_PARRY, 0);
    gkSetupSaveMove(k);
    return 1;
}

}  // namespace

// Works in order: drop balls that cannot concern him, fix the save point, measure distances and
// angles, then pass the result to one height band. The bands rely on every field of v being filled
// by then.
int gkTrySave(int keeper) {
    PersonRecord* p = mtPersonAt(keeper);
    const BallRecord& b = *mtBall;
    Save v{};
    v.keeper = keeper;
    v.n = F(12);
    v.c = cls(keeper);
    v.s = sgn(p);
    const int n = v.n, c = v.c;
    const float t = BallTouchTimer;
    // 589824 is 768 squared, the farthest a predicted ball may be from him.
    if (d2(p->pos[0], p->pos[2], px(n), pz(n)) >= 589824) return 0;
    // The save point: the look-ahead point, or where the path first reaches the goal line.
    int k = n;
    if (std::fabs(px(n)) > kGoalLine) {
        // The search starts at F(6), so a path already over the line by then takes that step as
        // its save point.
        for (int i = F(6); i < n; ++i)
            if (std::fabs(px(i)) >= kGoalLine) {
                k = i;
                break;
            }
    }
    v.Px = px(k), v.Py = py(k), v.Pz = pz(k);
    if (std::fabs(v.Pz) > 5160.0f || std::fabs(v.Px) < 9305.0f) return 0;
    // A ball he has just touched himself is not saved again at once.
    if (mtLastToucher() == p->index && t <= float(F(15 - c))) return 0;
    if (std::fabs(v.Px) > 13593.0f) {
        // Crossing the line within the look-ahead: only a ball under the bar
        // and between the posts, with the keeper set on his guard.
        if (t >= float(F(15 - c))) return 0;
        if (std::fabs(px(F(2))) > 13593.0f) return 0;
        if (std::fabs(px(n)) / 2.0f > kGoalLine && std::fabs(v.Px) > 13721.0f) return 0;
        if (v.Py < -624.0f || std::fabs(v.Pz) > 939.0f) return 0;
        if (diff(p->facing, p->gkGuardDir) >= 88) return 0;
    }
    // Where his run takes him by the look-ahead frame.
    float vx = p->vel[0], vz = p->vel[1];
    // A faster run is reckoned at this limit, so the estimate does not carry him farther than a
    // capped run would.
    const int32_t cap = lim(p, 6400);
    if (p->runSpeed > cap && mtFrameRateFactor > 0.0f) {
        vx = float(mtCosMul(p->moveDir, cap)) / mtFrameRateFactor;
        vz = float(mtNegSinMul(p->moveDir, cap)) / mtFrameRateFactor;
    }
    // With 12 steps at 8 a step he is placed 96 farther on.
    const float Kx = p->pos[0] + float(n) * vx, Kz = p->pos[2] + float(n) * vz;
    v.dPK = sq(d2(Kx, Kz, v.Px, v.Pz));
    v.dP0 = sq(d2(p->pos[0], p->pos[2], v.Px, v.Pz));
    const PersonRecord* o = mtPersonAt(oppLeader(p));
    const uint32_t dA = sq(d2(o->pos[0], o->pos[2], v.Px, v.Pz));
    v.Qx = px(n + 1);
    const float Qz = pz(n + 1);
    if (std::fabs(v.Px) < 9497.0f && p->runSpeed > 2560 && std::fabs(Kx) < 9241.0f &&
        std::fabs(p->pos[0]) > std::fabs(v.Px) && std::fabs(v.Qx) > std::fabs(v.Px) && dA > 589824)
        return 0;
    v.aP = mtAngleToPoint(p, v.Px, v.Pz);
    if (p->runSpeed > lim(p, 4864) && diff(v.aP, p->moveDir) >= 96) return 0;
    v.angP = diff(v.aP, b.dir);
    // A shot that crosses the line after the look-ahead gets 51, which lies inside the angle
    // window in which the middle and high bands choose a dive.
    if (diff(p->gkGuardDir, b.dir) <= 32 && p->gkShotOnTarget == 1 && v.s * px(n / 2) > -kGoalLine &&
        v.s * v.Qx < -kGoalLine)
        v.angP = 51;
    v.aQ = mtAngleToPoint(p, v.Qx, Qz);
    v.angQ = diff(v.aQ, b.dir);
    // The reach threshold by height band and run.
    const bool midBand = v.Py >= float(H(p, 476)) && v.Py <= float(H(p, 295));
    if (!midBand) {
        if (p->runSpeed > lim(p, 4096) && (b.speed < 12288 || diff(b.dir, p->gkGuardDir) >= 96))
            v.R = py(n) <= float(H(p, 520)) || diff(p->facing, v.aP) > 16 || diff(p->moveDir, v.aP) > 16 ? 147456
                                                                                                         : 200704;
        else
            v.R = 36864;
    } else if (t >= float(F(40)) && diff(p->facing, v.aP) <= 16 && p->runSpeed >= lim(p, 4096)) {
        v.R = b.speed <= 26624 ? 230400 : 36864;
    } else {
        v.R = motionOf(p) == 915 || p->runSpeed < 1024 ? 25600 : 36864;
    }
    // Even his run leaves him short and there is time to spare, so he keeps moving and the choice
    // is made again later.
    if (v.dPK > Q(p, 384) && v.dPK > v.R && t > float(F(48))) return 0;
    // A team-mate nearer the ball who is going for it.
    const int lead = ownLeader(p);
    if (lead != keeper) {
        const PersonRecord* a = mtPersonAt(lead);
        if (p->runSpeed < lim(p, 4864) && a->ballDist < p->ballDist && a->runSpeed < lim(p, 4352) &&
            diff(b.dir, a->facing) >= 96 && diff(p->gkGuardDir, p->angleTo[lead]) <= 32 && p->gkShotOnTarget == 0) {
            if (p->distTo[lead] < p->distSqToBall) return 0;
            if (diff(p->gkGuardDir, b.dir) <= 96) return 0;
        }
        // A team-mate nearer the ball is just starting to receive it, so the keeper leaves it to
        // him.
        if (a->ballDist < p->ballDist && a->actionState == ACT_14_RECEIVE && frameOf(a) <= 10.0f) return 0;
    }
    if (p->chaseHold == 0 && p->gkShotOnTarget == 0 && v.dP0 > Q2(p, 480) &&
        (p->runSpeed < lim(p, 4352) || diff(p->angleToBall, v.aP) > 31) && diff(p->angleToBall, b.dir) <= 95)
        return 0;
    // The radius grows with a run in the direction he faces: 3200 gives 514 before the ability
    // scaling.
    int32_t rr2 = p->runSpeed < 1024 && b.touchKind == 11 ? 384 : 464;
    if (diff(p->facing, p->moveDir) <= 32) rr2 += p->runSpeed / 64;
    rr2 = actScaleByAbility36(keeper, rr2);
    v.rr2sq = sq(int64_t(rr2) * rr2);
    if (t > float(F(12 - c)) && v.dP0 > v.rr2sq && diff(p->facing, p->gkGuardDir) > 32) return 0;
    const int f18 = F(18);
    v.angR = diff(b.dir, mtAngleToPoint(p, px(f18), pz(f18)));
    const uint32_t runOff = diff(p->moveDir, b.dir);
    // The ball crosses his run and is about to slip behind it. The value 51 sends the upper bands
    // to a dive, and in the low band it stops him when the ball is far.
    if (p->runSpeed > (320 - int32_t(p->tiredness)) * 12 && diff(p->facing, p->moveDir) <= 32 &&
        diff(v.aQ, p->moveDir) > diff(v.aP, p->moveDir) && runOff >= 33 && runOff <= 64 &&
        diff(v.aP, p->moveDir) <= 16)
        v.angP = v.angR = 51;
    // Set after the rule above so that it wins: 128 is the largest difference, and the low band
    // then refuses a ball out of reach.
    if (v.dPK > Q(p, 832)) v.angR = 128;
    // Tested from the ground up, so each band may assume the ball is higher than the ones before
    // it.
    if (v.Py > float(H(p, 176))) return lowBand(v);
    if (v.Py > float(H(p, 476))) return middleBand(v);
    return highBand(v);
}
