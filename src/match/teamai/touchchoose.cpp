// The touch choosers of the ball-keeping states: a touch that plays the ball
// on along the run, a touch that takes a low ball along towards the aim and a
// touch that takes a loose ball away from the nearest opponent. Each asks the
// strike test and, on success, starts the motion and slows the person to the
// speed the touch needs.
#include "match/teamai/touchchoose.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <initializer_list>

#include "match/actions/receive/ballcontrol.h"
#include "match/actions/common/routines.h"
#include "match/actions/common/shared.h"
#include "match/ai/touchcmd.h"
#include "match/control/abilities.h"
#include "match/control/motion/opponents.h"
#include "match/control/motion/personops.h"
#include "match/control/motion/touch.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/setpiece/nearest.h"
#include "match/setpiece/setpiece.h"
#include "match/teamai/kickhelpers.h"
#include "match/teamai/playtests.h"
#include "match/teamai/predicates.h"
#include "match/teamai/strikecalls.h"
#include "match/teamai/strikeanswers.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

namespace {

constexpr int kKickKindShot = 4;
// Height is negative upwards, so a predicted height below this number means the ball is too high.
constexpr float kLowBall = -384.0f;       // no higher than this for a foot touch
constexpr float kGoalX = 13465.0f;        // the goal line
constexpr uint32_t kNearGoal2 = 0x2400000;  // 6144 squared
int S(int frames) { return frames <= 32 ? FrameStepTable[frames] : taiFramesToSteps(frames); }
// Frames past the predicted path use its last point, and an empty path gives index 0.
int pathIndex(int k) {
    const int last = ballPathLength() - 1;
    return k < 0 ? 0 : k > last ? (last < 0 ? 0 : last) : k;
}
// Mirroring flips the offset and the mask wraps the result: base 1000 with offset 3000 gives 4000,
// mirrored 63536.
uint32_t turned(uint32_t base, int mirror, int32_t offset) {
    return (base + uint32_t(mirror ? -offset : offset)) & 0xFFFFu;
}
uint32_t working(const PersonRecord* p, AbilityField f) {
    const SquadParamRecord* s = mtPersonSquad(p);
    return s ? mtAbilityBits(s->ability, f) : 0u;
}
// The answer comes through the shared BodyPoint, so a contact point the caller still needs must be
// copied out first.
float pointY(const PersonRecord* p, int m) {
    mtMotionStepSpeed(p, m, 0);
    return BodyPoint[1];
}
// Squared distance from a person moved f steps along his velocity to the ball at f.
int64_t movedDistSq(const PersonRecord* q, int f) {
    // Only the ball's index is clamped: beyond the end of the path the ball stays at its last
    // point while the person is still moved on.
    const int k = pathIndex(f);
    return mtDistSqInt(q->pos[0] + float(f) * q->vel[0], q->pos[2] + float(f) * q->vel[1], mtBall->predX[k],
                       mtBall->predZ[k]);
}
uint32_t angleToBallAt(const PersonRecord* p, int f) {
    const int k = pathIndex(f);
    return mtAngleTo(p->pos[0], p->pos[2], mtBall->predX[k], mtBall->predZ[k]);
}

// The person's speed and his motion's reference speed brought down to v.
void slowTo(PersonRecord* p, int32_t v) {
    // Both speeds are only ever lowered; a person already slower than v keeps his speed.
    if (p->runSpeed > v) p->runSpeed = v;
    if (p->motionSpeed > v) p->motionSpeed = v;
}

// Starts the touch's motion at s, timed so its event falls on frame f.
void beginTouch(PersonRecord* p, int m, int s, int f, int mirror, int blend) {
    // The order counts: the frame timing is given just the person and f, so the new motion has to
    // be running before its speed is set. A person without a motion is passed over here, though
    // startTouch still goes on with the touch itself.
    if (!p->motion) return;
    sysMotionStart(p->motion, m, uint8_t(s));
    p->motion->speed = actFramesToEventPer(p->index, f);
    p->motion->mirror = uint8_t(mirror);
    sysMotionBlendFromPose(p->motion, blend);
}
void aimTouch(PersonRecord* p, int f, uint32_t dir) {
    p->kickDir = uint16_t(dir);
    // Spreads the turn over the f frames, so that he faces dir when the touch falls.
    p->turnRate = uint16_t(actTurnPerStep(p->index, dir, f));
}

// A touch that sets its own run onto the ball, slowed to v.
void startTouch(PersonRecord* p, int m, int s, int f, uint32_t dir, int mirror, int blend, int32_t v) {
    beginTouch(p, m, s, f, mirror, blend);
    // The touch sets the run first and the slowing comes last; the other way round the cap would
    // be overwritten.
    plBallTouch(p->index, dir, 0, f, 0);
    aimTouch(p, f, dir);
    slowTo(p, v);
}

// A ball seen from the person inside the angle between the centre of the
// attacked goal and a point 1024 to either side of it on the goal line.
bool ballInGoalAngle(const PersonRecord* p, int f) {
    const float gx = (p->side & 1) ? -kGoalX : kGoalX;
    const uint32_t a = angleToBallAt(p, f);
    const uint32_t c = mtAngleTo(p->pos[0], p->pos[2], gx, 0.0f);
    for (float z : {-1024.0f, 1024.0f}) {
        const uint32_t e = mtAngleTo(p->pos[0], p->pos[2], gx, z);
        // An angle lies between two others when its distances to both add up to the distance
        // between them, with 1 allowed for rounding. For c = 0 and e = 20, a = 5 gives 5 + 15 and
        // is inside, while a = 25 gives 25 + 5 and is outside.
        if (mtAngleDiffAbs(a, c) + mtAngleDiffAbs(a, e) <= mtAngleDiffAbs(c, e) + 1) return true;
    }
    return false;
}

// The need gates a committed strike must pass before the touch starts.
bool needFits(const PersonRecord* p, uint32_t dir, uint32_t aim, uint32_t dirWindow, int f, int64_t dT, int32_t cap) {
    // ContactSpeed is what the latest strike test left behind, so this must be called straight
    // after that test and before another one.
    const int32_t need = ContactSpeed;
    // The touch may not cost more than 1024 of speed: at 5000 a need of 3900 is refused and one of
    // 3976 passes.
    if (need + 1024 < p->runSpeed || need > 12288) return false;
    const BallRecord& b = *mtBall;
    if (!(mtAngleDiffAbs(dir, b.dir) <= dirWindow || need <= cap)) return false;
    const bool fastAway = b.predSpeed[pathIndex(f)] >= 8192 && BallHolder != p->index && mtAngleDiffAbs(aim, b.dir) > 32;
    // Passes for a fast ball moving off the aim, for an opponent within 224 of it (0xc400 is 224
    // squared), or when the need stays under the cap.
    return fastAway || dT < 0xc401 || need <= cap;
}
int32_t touchCap(const PersonRecord* p) {
    // A person with tiredness 0 gets 6912 and one with 100 gets 5712, but not more than he is
    // running at. The floor of 3072 wins over both, so a man at 2000 still has a cap of 3072.
    int32_t cap = (576 - int32_t(p->tiredness)) * 12;
    if (p->runSpeed < cap) cap = p->runSpeed;
    return cap < 3072 ? 3072 : cap;
}

// The first touch's target distances (squared): near, middle and far.
constexpr uint32_t kTouchNear2 = 0xc40000;   // 3136
// 0x1440000 is 4608 squared, and 0xc40000 above it is 3584 squared.
constexpr uint32_t kTouchMid2 = 0x1440000;   // 4512
constexpr uint32_t kTouchFar2 = 0x1900000;   // 5120

// The first touch's motion for the table of reach, height and angle d; 0
// none. farStop: no motion for a far target, the caller may not retry.
struct FirstTouch {
    int motion = 0;
    uint32_t dir = 0;
    int mirror = 0;
    bool farStop = false;
};
// Picks by three questions in turn: can the foot reach the ball, is it low, and how far is the
// wanted direction from A. A motion of 0 means no touch fits, which happens for a reachable high
// ball at 56 or more and for a far target.
FirstTouch firstTouchMotion(const PersonRecord* p, bool reach, bool low, bool switched, uint32_t d, uint32_t A,
                            int mirror, uint32_t t2) {
    FirstTouch c;
    c.dir = A;
    c.mirror = mirror;
    const int32_t sgn = mirror ? -1 : 1;
    const bool shot = actKickKind(p->index) == kKickKindShot;
    auto plain = [&] { return t2 >= kTouchNear2 ? 684 : 443; };
    if (reach && low) {
        // A switched foot arises only at angles up to 16, so the plain touch or the shot's variant
        // covers it.
        if (switched) c.motion = shot ? 684 : plain();
        else if (d < 28) c.motion = plain();
        else if (d < 48) {
            if (t2 < kTouchNear2) {
                c.motion = 685;
            } else if ((shot && plGetOppGoalDist2(p->index) > 0x3fffffu) || t2 >= kTouchMid2) {
                c.motion = 516;
                // The motion turns the body before its event, so the start direction is set back
                // by that turn: with a turn of 2000 and A at 10000 it is 8000, or 12000 when
                // mirrored. Motions with the opposite turn add it instead.
                c.dir = (A - uint32_t(sgn * motTurnRateToEvent(516, 18))) & 0xFFFFu;
            } else {
                c.motion = 683;
            }
        } else {
            c.motion = t2 < kTouchNear2 ? 444 : 442;
        }
    } else if (reach) {
        if (d < 25) {
            c.motion = 445;
        } else if (d < 56) {
            c.motion = 360;
            c.dir = (A + uint32_t(sgn * motTurnRateToEvent(360, 22))) & 0xFFFFu;
        }
    } else if (!low) {
        if (d < 25) {
            c.motion = 517;
        } else {
            c.motion = 305;
            c.dir = (A - uint32_t(sgn * motTurnRateToEvent(305, 42))) & 0xFFFFu;
        }
    } else if (d >= 16 && d <= 40 && taiCanTurnWithBall(p->index)) {
        // Turning with the ball, played with the other foot.
        c.mirror = mirror ^ 1;
        c.motion = 396;
        c.dir = (A + uint32_t((c.mirror ? -1 : 1) * motTurnRateToEvent(396, 90))) & 0xFFFFu;
    } else if (t2 >= kTouchFar2) {
        // Keeps the caller from answering 2, which would ask for a wider try that cannot help at
        // this range.
        c.farStop = true;
    } else if (d < 24) {
        c.motion = 688;
    } else if (d < 40) {
        c.motion = 686;
    } else {
        c.motion = t2 < kTouchNear2 ? 446 : 687;
    }
    return c;
}

}  // namespace

// Tries the run-on touch first and the short close-control touches after it. On 1 the motion, turn
// and speed are already set; on 0 no motion was started, though ContactSpeed and BodyPoint may
// have changed.
int taiChooseDribbleTouch(int person, int foot, uint32_t D, uint32_t A, int32_t L) {
    // A preset answer is returned as it is, without starting a motion.
    if (taiChooserScripted(taiStrikeInterim.dribbleTouch)) return taiStrikeInterim.dribbleTouch;
    PersonRecord* p = mtPerson(uint32_t(person));
    const BallRecord& b = *mtBall;
    D &= 0xFFFFu;
    A &= 0xFFFFu;
    const int32_t pen = int32_t(p->tiredness);
    if (mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY && b.speed == 0) return 0;
    const int32_t r = int32_t(plRescalePercent(working(p, ABIL_C0), 50));
    // Refuses a second touch too soon after the first. The ability shortens the wait: 50 gives 18
    // - 2 = 16 frames and 100 gives 13, before conversion to steps.
    if (ToucherStreak <= 1 && BallTouchTimer <= float(taiFramesToSteps(18 - r / 20))) return 0;
    if (b.speed < 4352 - 12 * pen && mtAngleDiffAbs(D, b.dir) > 71) return 0;
    const int kickKind = actKickKind(person);
    if (kickKind == kKickKindShot) {
        const uint32_t g = plMinOppGoalOrKeeperDist2(person);
        // For a shot nothing is played beyond 4352 from the goal or keeper. Between 2560 and 4352
        // the touch is refused if the ball is running nearly straight away from him.
        if (g > 0x1210000u || (g > 0x640000u && mtAngleDiffAbs(p->angleToBall, b.dir) <= 16)) return 0;
    }
    const float step = actRunFrameStep(person);
    const int F = motFramesAtSpeed(10.0f, step);
    const int opp = (p->side & 1) ^ 1;
    const int k = pathIndex(F);
    spPickNearestPairInReach(opp, b.predX[k], b.predZ[k], 1);
    const int mate = plOtherActiveOfSide(person);
    // Without another team mate the distance counts as 4096, large enough that the opponent
    // normally decides the minimum.
    const int64_t dMate = mate == person ? 0x1000000 : movedDistSq(mtPerson(uint32_t(mate)), F);
    const int N = mtPersonIndexOf(SideNearestPair[opp][0]);
    const int64_t dOpp = movedDistSq(mtPerson(uint32_t(N)), F);
    // From here on dT is the squared room round the ball, and the smaller it is the more pressed
    // he is.
    int64_t dT = dMate < dOpp ? dMate : dOpp;

    const int side = mtAngleAhead(D, A) ? 1 : 0;
    int M = 774, mirror = foot;
    // The straight touch 774 keeps the foot passed in. A turn of more than 31 takes 775 and the
    // foot of the turning side, and is given up if the ball will lie on the other side of A by
    // then.
    if (mtAngleDiffAbs(D, A) > 31) {
        M = 775;
        mirror = side;
        if ((mtAngleAhead(angleToBallAt(p, S(16)), A) ? 1 : 0) != side) return 0;
        const int32_t quick = int32_t(plRescalePercent(working(p, ABIL_C21), 40));
        // Too slow a run takes 779 instead: with a top speed of 7000 and a rescaled ability of 60
        // the limit is (180 - 425 + 7000) * 9 / 10 = 6079.
        if (p->runSpeed < ((3 * quick - 425 + p->topSpeed) * 9) / 10) M = 779;
    }
    const int Fe = actFramesToEvent(M, step);
    // An awkward ball gives 0, which waives the direction test below as well as the room test. A
    // contest or a charging opponent gives 16, close enough for the room test but still subject to
    // the direction test.
    if (taiIsBallAwkward(person, D, Fe)) {
        dT = 0;
    } else {
        const PersonRecord* O = mtPerson(uint32_t(mtPersonIndexOf(taiSideActivePair[opp][0])));
        if (taiCheckBallContested(person, Fe, 0x24000) == 2 ||
            (kickKind != kKickKindShot && (O->actionState == ACT_12_TACKLE || O->actionState == ACT_13_STRIKE) && O->runSpeed > 5376 &&
             mtAngleDiffAbs(O->moveDir, O->angleToBall) <= 40 && mtAngleDiffAbs(O->facing, p->facing) > 71 &&
             p->distTo[O->index] <= 0x110400u))
            dT = 16;
    }
    if (dT != 0 && mtAngleDiffAbs(D, p->angleTo[N]) > 71) return 0;
    if (M != 774) {
        // A turning touch is made only under pressure: at run speed 6400 the nearest man must be
        // within 200 + 384 = 584 of the ball, or within 320 for a shot.
        const int64_t q = p->runSpeed / 32 + 384;
        if (kickKind == kKickKindShot ? dT > 0x19000 : dT > q * q) return 0;
    }

    if (mtAngleDiffAbs(D, p->angleToBall) <= 103 || mtAngleDiffAbs(D, b.dir) > 32) {
        // A later start frame brings the event sooner, so the three passes try ever quicker
        // touches.
        for (int s = 0; s <= 4; s += 2) {
            int m = M;
            const int f = actFramesToEventFrom(m, float(s), step);
            const uint32_t dir = turned(D, mirror, motTurnRateToEvent(m, 90));
            mtMotionContactPoint(p, m, s, uint16_t(dir), uint8_t(mirror));
            const int kf = pathIndex(f);
            const int64_t gap =
                int64_t(std::sqrt(double(mtDistSqInt(BodyPoint[0], BodyPoint[2], b.predX[kf], b.predZ[kf]))));
            // The ground between the motion's contact point and the ball must be at least 512, and
            // within 2048 of his run speed. Failing it ends the whole choice, including the close
            // touches further down.
            if (gap + 2048 < p->runSpeed || gap + 2048 < 2560) return 0;
            const int32_t lim = plTurnSpeedLimit(person, p->facing, dir, L, 64);
            // When 779 fails because it needs more speed than the limit, 775 is tried with the
            // same start, frame and direction. The assignment inside the call matters, because
            // startTouch must get the motion that passed.
            if (taiTryStrikeAtFrame(person, m, mirror, s, f, dir, lim, step, 0) ||
                (m == 779 && ContactSpeed > lim && taiTryStrikeAtFrame(person, m = 775, mirror, s, f, dir, lim, step, 0))) {
                startTouch(p, m, s, f, dir, mirror, 6, ContactSpeed);
                return 1;
            }
        }
    }

    // 0x19000 is 320 squared: these touches are for a man or awkward ball this close.
    if (dT < 0x19001 && kickKind != 9) {
        // Close control: the short touches, each forced past the cancels.
        struct Try {
            int motion, lastStart;
        };
        const bool fast = p->runSpeed > 7424 - 12 * pen;
        // Order is preference, and the first motion that fits wins. The second number is the last
        // start frame, so the first two are tried only from frame 0.
        const Try tries[] = {{515, 0}, {399, 0}, {773, 4}, {fast ? 563 : 774, 4}};
        for (const Try& t : tries) {
            if (t.motion == 773 && taiCheckBallContested(person, actFramesToEvent(773, step), 0x24000) != 0) continue;
            if (t.motion == 774 && taiCheckBallContested(person, actFramesToEvent(774, step), 0x24000) != 0) continue;
            for (int s = 0; s <= t.lastStart; s += 2) {
                const int f = actFramesToEventFrom(t.motion, float(s), step);
                if (!taiTryStrikeAtFrame(person, t.motion, mirror, s, f, D, L, step, 1)) continue;
                const int32_t need = ContactSpeed;
                // The need must lie within 1536 of the present speed: at 6000 that is 4464 to
                // 7536. Others go on to the next start frame.
                if (need < 2560 || std::abs(need - p->runSpeed) > 1536) continue;
                startTouch(p, t.motion, s, f, D, mirror, 3, need);
                return 1;
            }
        }
    }
    return 0;
}

// Takes a low ball along towards A. A return of 0 from inside the loop abandons the touch for
// good, while continue leaves it to a later meeting frame.
int taiChooseCarryTouch(int person, int strongFoot, uint32_t D, uint32_t A, int freeFlag) {
    if (taiChooserScripted(taiStrikeInterim.carryTouch)) return taiStrikeInterim.carryTouch;
    PersonRecord* p = mtPerson(uint32_t(person));
    const BallRecord& b = *mtBall;
    D &= 0xFFFFu;
    A &= 0xFFFFu;
    const int32_t pen = int32_t(p->tiredness);
    if (ToucherStreak <= 1 && BallTouchTimer <= float(S(16))) return 0;
    if (b.speed < 4352 - 12 * pen && mtAngleDiffAbs(b.dir, D) > 71) return 0;
    const float step = actRunFrameStep(person);
    const int F10 = motFramesAtSpeed(10.0f, step);
    int64_t dT = 0;
    // A contested ball leaves dT at 0, as an awkward one does, and so skips the tests that demand
    // a reason for playing it with room to spare.
    if (!taiCheckBallContested(person, F10, 0x9000)) {
        const int k = pathIndex(F10);
        dT = taiIsBallAwkward(person, D, F10) ? 0 : int64_t(plOppNearestDistSqTo(person, b.predX[k], b.predZ[k]));
    }
    const int32_t cap = touchCap(p);
    for (int t = 6; t <= 10; t += 2) {
        // Start frame and remaining frames add up to 10, the motion's contact: meeting the ball in
        // 6 frames starts at 4, in 10 at 0.
        const int s = 10 - t;
        const int f = motFramesAtSpeed(float(t), step);
        const int k = pathIndex(f);
        if (b.predY[k] < kLowBall) continue;
        if (plGetOwnGoalDist2(person) < kNearGoal2 && ballInGoalAngle(p, f)) continue;
        const int64_t dP = mtDistSqInt(p->pos[0], p->pos[2], b.predX[k], b.predZ[k]);
        // Gives up if the nearest opponent is more than 768 from the meeting point yet still
        // closer to it than he is.
        if (dT > 0x90000 && dP > dT) return 0;
        // With 384 or more of room the touch is worth it only for a ball at 4096 or faster and
        // within 4096 of the opposing goal.
        if (dT >= 0x24000 && (b.speed < 4096 || plGetOppGoalDist2(person) > 0xffffffu)) return 0;
        // The ball may be at most 64 above the contact height of motion 776, unless the caller
        // waives this with freeFlag.
        if (!(b.predY[k] >= pointY(p, 776) - 64.0f || freeFlag)) continue;
        int M = taiPickHeaderMotion(person);
        if (M == 773) continue;
        uint32_t dir = A;
        // If the ball lies too far off the aim, the straight motion is swapped for a turning one
        // and the start direction shifted by its turn.
        if (mtAngleDiffAbs(A, angleToBallAt(p, f)) > 39) {
            M = M == 778 ? 449 : 777;
            dir = turned(A, strongFoot, motTurnRateToEvent(M, 45));
        }
        if (mtAngleDiffAbs(p->facing, dir) > 39) continue;
        if (!taiTryStrikeAtFrame(person, M, strongFoot, s, f, dir, p->runSpeed * 95 / 100, step, 0)) continue;
        if (!needFits(p, dir, A, 63, f, dT, cap)) continue;
        startTouch(p, M, s, f, dir, strongFoot, 6, cap);
        return 1;
    }
    return 0;
}

// Works only on a loose ball. The checks before the loop give way to an opponent who is better
// placed, faces the ball or has it rolling to him; the unnamed parameters have no effect.
int taiChooseStealTouch(int person, int, uint32_t D, int) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const BallRecord& b = *mtBall;
    D &= 0xFFFFu;
    if (BallHolder != 0) return 0;
    if (BallTouchTimer <= float(S(16)) && ToucherStreak <= 1) return 0;
    const int k10 = pathIndex(S(10));
    if (actPointInGoalMouth(person, D, b.predX[k10], b.predZ[k10], 1536) != 0) return 0;
    const int opp = (p->side & 1) ^ 1;
    const PersonRecord* O = mtPerson(uint32_t(mtPersonIndexOf(taiSideActivePair[opp][0])));
    if (O == p) O = mtPerson(uint32_t(mtPersonIndexOf(taiSideActivePair[opp][1])));
    const bool comingAtP = mtAngleDiffAbs(p->angleToBall, b.dir) >= 64;
    const uint32_t ballToO = mtAngleTo(b.pos[0], b.pos[2], O->pos[0], O->pos[2]);
    if (mtAngleDiffAbs(O->facing, O->angleTo[p->index]) <= 32 && comingAtP) return 0;
    if (b.speed < 6144 && mtAngleDiffAbs(b.dir, ballToO) <= 32) return 0;
    if (O->distSqToBall < p->distSqToBall && b.speed < 5120 && O->ballDist < 512) return 0;
    if (O->actionState != ACT_1_RUN && mtAngleDiffAbs(O->facing, O->angleToBall) <= 88 && mtAngleDiffAbs(D, p->angleTo[O->index]) <= 16 &&
        p->distSqToBall > O->distSqToBall)
        return 0;
    const float step = actRunFrameStep(person);
    const int F8 = motFramesAtSpeed(8.0f, step);
    int64_t dT = 0;
    // Contested within 448 (0x31000 is its square) counts as no room, which lets the later
    // distance checks pass.
    if (!taiCheckBallContested(person, F8, 0x31000)) {
        const int k = pathIndex(F8);
        dT = taiIsBallAwkward(person, D, F8) ? 0 : int64_t(plOppNearestDistSqTo(person, b.predX[k], b.predZ[k]));
    }
    // The first person of the opposing side: 12 for side 1 and 1 for side 0.
    const PersonRecord* K = mtPerson(uint32_t(opp ? 12 : 1));
    const int foot = int(working(p, ABIL_A0_FLAG));
    const int32_t cap = touchCap(p);
    for (int t = 6; t <= 10; t += 2) {
        const int s = 10 - t;
        const int f = motFramesAtSpeed(float(t), step);
        const int k = pathIndex(f);
        // A meeting frame is passed over if that person would be within 192 of the ball by then,
        // or if the ball is too high.
        if (movedDistSq(K, f) <= 192 * 192 || b.predY[k] < kLowBall) continue;
        if (mtAngleDiffAbs(b.dir, D) > 95 && b.speed < 2048) return 0;
        const uint32_t toBall = angleToBallAt(p, f);
        if (mtAngleDiffAbs(p->facing, toBall) > 31) continue;
        if (plGetOwnGoalDist2(person) < kNearGoal2 && ballInGoalAngle(p, f)) continue;
        const int64_t dP = mtDistSqInt(p->pos[0], p->pos[2], b.predX[k], b.predZ[k]);
        if (dT > 0x40000 && dP > dT) return 0;
        if (dT >= 0x24000 && (b.speed < 4096 || plGetOppGoalDist2(person) > 0xffffffu)) return 0;
        int M = taiPickHeaderMotion(person);
        // A man running the way he faces, faster than 3840 when tiredness is 0, takes 563 instead
        // of 773.
        if (M == 773 && mtAngleDiffAbs(p->facing, p->moveDir) <= 32 && p->runSpeed > (320 - int32_t(p->tiredness)) * 12) M = 563;
        // Unlike the carry touch, the strike goes straight at the ball and not along D, and is
        // forced by the last argument.
        if (!taiTryStrikeAtFrame(person, M, foot, s, f, toBall, p->runSpeed * 95 / 100, step, 1)) continue;
        if (!needFits(p, toBall, D, 79, f, dT, cap)) continue;
        // The run goes onto the strike's own need and approach; the touch
        // then holds him to what it allows.
        beginTouch(p, M, s, f, foot, 6);
        plTouchReleaseRun(person);
        aimTouch(p, f, toBall);
        slowTo(p, cap);
        // The person goes into the receive state at step 192 himself; the other choosers leave the
        // state alone.
        p->actionState = ACT_14_RECEIVE;
        p->actionStep = 192;
        return 1;
    }
    return 0;
}

// Answers 1 when the touch has started, 0 when none fits, and 2 when the caller may try again with
// a wider angle. The 2 needs d above 20, the stronger foot, no far stop and a run speed at most
// 512 above the need.
int taiTryFirstTouch(int person, uint32_t A, uint32_t B, int, int32_t L, uint32_t targetDistSq) {
    if (taiChooserScripted(taiStrikeInterim.firstTouch)) return taiStrikeInterim.firstTouch;
    PersonRecord* p = mtPerson(uint32_t(person));
    const BallRecord& b = *mtBall;
    A &= 0xFFFFu;
    B &= 0xFFFFu;
    // The foot follows the side on which B lies from A; equal and exactly opposite angles both
    // give 1.
    int mirror = ((B - A) & 0xFFFFu) <= 32768u ? 1 : 0;
    const float step = actRunFrameStep(person);
    const int F10 = motFramesAtSpeed(10.0f, step);
    const uint32_t d = mtAngleDiffAbs(A, B);
    const int strongFoot = int(working(p, ABIL_A0_FLAG));
    const uint32_t touchSkill = working(p, ABIL_OUTSIDE_FOOT) + 1;
    const bool longTouch = working(p, ABIL_H24_FLAG) != 0;
    const float floor = float(mtReachHeight(uint32_t(person), 96));
    const bool low10 = b.predY[pathIndex(F10)] >= floor;
    const int kickKind = actKickKind(person);
    uint8_t& flags = p->kickBytes[KICK_FLAGS];
    uint32_t limit = 0;  // 0: no range limit
    if (kickKind == kKickKindShot && !(flags & 2u)) {
        // A shot's touch reaches 3072 with the ability flag and a small angle, otherwise 1536.
        limit = longTouch && d <= 32 ? 0x900000u : 0x240000u;
    } else {
        // A fast ball coming back past him is played as a middle-range one.
        if (BallHolder == 0 && mtAngleDiffAbs(b.dir, p->angleToBall) > 95 && b.speed > 6144 && targetDistSq >= kTouchFar2)
            targetDistSq = 0xe10000u;
        // Kind 9 may reach 8192. Other kinds with a low ball may reach 7168 with the flag and 5120
        // without, and a high ball has no limit. The 3840 set just above passes each of these.
        if (kickKind == 9) limit = 0x4000000u;
        else if (low10) limit = longTouch ? 0x3100000u : kTouchFar2;
    }
    if (limit && targetDistSq > limit) return 0;
    bool switched = false;
    if (d <= 16 && touchSkill <= 4 && mirror != strongFoot) {
        mirror = strongFoot;  // a poor touch plays it with the stronger foot
        switched = true;
    }
    // An unskilled player does not take a low ball with the weaker foot at an angle, unless the
    // ball is awkward and he has no choice.
    if (!taiIsBallAwkward(person, A, F10) && d > 16 && touchSkill <= 4 && mirror != strongFoot && low10) return 0;
    // Hides the file's S() helper inside this function. Start frame 6 and 4 remaining frames again
    // make 10.
    const int S = 6;
    const int F = motFramesAtSpeed(4.0f, step);
    // The bit is cleared even if no touch is started afterwards.
    if (kickKind == kKickKindShot && (flags & 1u)) flags = uint8_t(flags & ~1u);
    // Reach is tested once with motion 684 and then steers the choice of motion; the chosen one
    // still has to pass its own strike test.
    const bool reach = taiCheckStrikeReach(person, 684, S, A, mirror, F, step) != 0;
    const bool low = b.predY[pathIndex(F)] >= floor;
    const FirstTouch c = firstTouchMotion(p, reach, low, switched, d, A, mirror, targetDistSq);
    if (c.motion && taiTryStrikeAtFrame(person, c.motion, c.mirror, S, F, c.dir, L, step, 0)) {
        // Out of the half turn (275) the body is already a quarter round.
        if (mtMotionIdOrNone(p) == 275) p->facing = uint16_t(c.mirror ? p->facing - 14336 : p->facing + 14336);
        if (p->motion) {
            sysMotionStart(p->motion, c.motion, uint8_t(S));
            p->motion->mirror = uint8_t(c.mirror);
        }
        p->turnRate = uint16_t(actTurnPerStep(person, c.dir, F));
        if (p->motion) p->motion->speed = actFramesToEventPer(person, F);
        // Releases the run only after the motion has started and been timed, with the blend from
        // the old pose following it.
        plTouchReleaseRun(person);
        if (p->motion) sysMotionBlendFromPose(p->motion, 4);
        p->kickDir = c.dir;
        return 1;
    }
    // The strike test may leave the need at its "no meeting" maximum: widen.
    if (d > 20 && c.mirror == strongFoot && !c.farStop && int64_t(p->runSpeed) <= int64_t(ContactSpeed) + 512) return 2;
    return 0;
}
