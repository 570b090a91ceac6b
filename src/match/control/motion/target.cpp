// Runs with a point to reach. The run to the target point keeps out of the
// ball's path and stops there; the guarding run jockeys and side-steps once
// the nearest opponent is close; the walk recovers while facing the ball.
#include "match/control/motion/target.h"
#include "match/core/motiongroups.h"
#include "match/core/reads.h"

#include "match/actions/actions.h"
#include "match/actions/position/positionkit.h"
#include "match/actions/position/positionturns.h"
#include "match/actions/common/shared.h"
#include "match/control/abilities.h"
#include "match/control/control.h"
#include "match/control/motion/contest.h"
#include "match/control/motion/runoff.h"
#include "match/control/motion/personops.h"
#include "match/control/motion/runfront.h"
#include "match/control/motion/speed.h"
#include "match/control/motion/stop.h"
#include "match/control/motion/personops.h"
#include "match/core/ball.h"
#include "match/core/pitch.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/runlook.h"

using namespace poskit;

namespace {

constexpr uint32_t kPathNear2 = 147456;     // 384 squared: the ball's path counts as close
constexpr uint32_t kGuardRange2 = 147456;   // 384 squared: the opponent is close enough to guard
constexpr uint32_t kArrive2 = 4096;         // 64 squared: arrived at the target point
constexpr uint32_t kBallNear2 = 16777216;   // 4096 squared
constexpr float kLineX = 13465.0f, kLineZ = 8729.0f;

// A tenth of the rescaled ability comes off the person's rate, so 75 takes off 7; without a squad
// record nothing comes off.
int32_t paceRateWith(const PersonRecord* p, int32_t extra) {
    const SquadParamRecord* sq = mtPersonSquad(p);
    const int32_t agility = sq ? int32_t(plRescalePercent(mtAbilityBits(sq->ability, ABIL_B21), 50)) : 0;
    return int32_t(p->paceRate) - agility / 10 + extra;
}

// The ball's predicted point at step k, the index kept inside the path.
uint32_t ballPathDist2(const PersonRecord* p, int k) {
    const int n = ballPathLength();
    // An empty path answers the greatest distance, so no range test can take it for close.
    if (n <= 0) return UINT32_MAX;
    if (k >= n) k = n - 1;
    if (k < 0) k = 0;
    return dist2To(p, mtBall->predX[k], mtBall->predZ[k]);
}

// Whether the ball's path passes within 384 at k = first, first + step, ... below the last entry.
bool pathCrosses(const PersonRecord* p, int first) {
    // A step below 1 would keep k from advancing and the loop from ending.
    const int step = T(4) > 0 ? T(4) : 1;
    for (int k = first; k < T(32); k += step)
        if (ballPathDist2(p, k) <= kPathNear2) return true;
    return false;
}

// One frame of the run to the target point, with T_ the direction to move in and F the one to
// face. True from either bool method makes plRunToTarget skip the rest, arrival included.
struct ToTarget {
    int person;
    PersonRecord* p;
    MotionCtrl* c;
    uint32_t T_, F;
    int32_t top;

    void guarded(int32_t d) { plRunStepGuarded(person, T_, F, top, d); }
    void runOn() {
        if (!plNearOppReaction(person, T_, top)) plRunMotionStep(person, T_, F, top, 1024);
    }
    bool continuation();  // true: the frame ends
    bool runByMotion();   // true: the frame ends
    void arrival();
};

// Motions that have to play on before the target counts again: they follow turnGoal, the facing or
// their own braking instead of T_.
bool ToTarget::continuation() {
    const uint32_t m = c->motionId;
    if (m == 711) {
        if (ended(c)) {
            start(c, 915, 18);
        } else {
            p->facing = approach(p->turnGoal, p->facing, 2048);
            p->moveDir = approach(p->turnGoal, p->moveDir, 2048);
            // Speed falls by 3 percent a frame to a floor of 1920: 2000 gives 1940, and the next
            // result, 1881, is raised to 1920.
            const int32_t v = p->runSpeed * 97 / 100;
            p->runSpeed = v > 1920 ? v : 1920;
        }
        return true;
    }
    if (mtMotionIn(m, {796, 799, 876, 877, 878, 880, 887, 892})) {
        plDecelerate(person, 1024);
        if (ended(c)) start(c, 0, 0);
        return true;
    }
    if (m == 922) {
        plSpecialMoveStep(person, p->facing, 256);
        return true;
    }
    if (mtMotionIn(m, {3, 104, 106, 107, 108, 109, 110, 183, 187, 693, 694, 695, 697, 698})) {
        plRunMotionStep(person, p->turnGoal, p->angleToBall, top, 1024);
        return true;
    }
    if (m == 49) {
        plApproachRunSpeed(person, p->topSpeed, paceRateWith(p, 48));
        if (ended(c)) start(c, 17, 0);
        return true;
    }
    return false;
}

// The first matching group wins, so the order of the tests counts: a keeper's 276 is looked at
// before the general group that holds 276 too.
bool ToTarget::runByMotion() {
    const uint32_t m = c->motionId;
    if (mtMotionIn(m, {0, MOTION_STAND, 897, 898, 899, 900})) {
        taiTurnTowards(person, F, 1);
        return true;
    }
    const bool keeper = p->index == 1 || p->index == 12;
    if (m == 276 && keeper && sysMotionIsAtFrame(c, 4.0f)) {
        // At frame 4 a slow keeper goes on from frame 6 of the same motion, where the general
        // group below would start motion 0.
        if (p->runSpeed < 2048)
            start(c, 276, 6);
        else
            guarded(192);  // the slow rule
        return false;
    }
    if (mtMotionIn(m, {276, 1, 2, 285, 292, 913, 915})) {
        if (p->runSpeed >= 2048)
            guarded(192);
        else
            start(c, 0, 0);
        return false;
    }
    if (mtMotionIn(m, {21, 22, 23, 17, 20, 39, 40, 41, 42, 190})) {
        if (m >= 21 && m <= 23) switchTo(c, 17);
        // These motions run along the facing, not T_, and the movement closes in on the facing by
        // up to 384 a frame.
        if (!plNearOppReaction(person, p->facing, p->topSpeed)) {
            p->curveTimer = 0;
            plApproachRunSpeed(person, p->topSpeed, paceRateWith(p, 40));
            p->moveDir = approach(p->facing, p->moveDir, 384);
        }
        return false;
    }
    if (mtMotionIn(m, {200, 284, 286, 287})) {
        guarded(2048);
        return false;
    }
    if (mtMotionIn(m, {296, 297, 298, 299, 300, 301, 421, 978})) {
        plPositionStep(person, T_, F, top, 2048);
        return false;
    }
    if (m == 302 || m == 423) {
        plDecelerate(person, 1024);
        return false;
    }
    if (m == 706 || m == 707) {
        if (m == 706)
            plDecelerate(person, 1024);
        else
            actApplyMotionFacing(person);
        if (ended(c)) start(c, 0, 0);
        plSetTargetAhead(person);
        return true;
    }
    // Runs that check the ball's path ahead: the curved-run family only
    // while no curve is timed.
    const bool pathRun =
        (p->curveTimer == 0 && mtMotionIn(m, {3, 49, 103, 104, 106, 107, 109, 110, 182, 183, 187, 191, 198, 554, 692,
                                          696, 701, 704})) ||
        mtMotionIn(m, {18, 24, 26, 27, 33, 34, 35, 43, 45, 194, 195, 196, 197, 693, 694, 695, 697, 698, 909});
    if (pathRun) {
        // A ball path that comes close sends the person through the guarded run; otherwise runOn
        // reacts to a near opponent or runs on.
        if (pathCrosses(p, T(4)))
            guarded(1024);
        else
            runOn();
        return false;
    }
    // Motions outside the lists get the path check only when the body points along the movement at
    // more than medium speed.
    if (mtAngleDiffAbs(p->facing, p->moveDir) <= 32 && p->runSpeed > medium(p)) {
        if (pathCrosses(p, 4))
            guarded(192);
        else
            runOn();
        return false;
    }
    guarded(192);  // the slow rule
    return false;
}

// Reaching the point sets arriveTimer but does not stop the person by itself. A stop needs a place
// outside the lines, or a near ball that comes toward a person whose formationPos is not 0.
void ToTarget::arrival() {
    if (dist2To(p, p->targetX, p->targetZ) <= kArrive2) p->arriveTimer = 64;
    const bool outside = p->pos[0] > kLineX || p->pos[0] < -kLineX || p->pos[2] > kLineZ || p->pos[2] < -kLineZ;
    const uint16_t kind = mtBall->touchKind;
    // angleToBall points from the person to the ball, so a ball direction at least 96 away from it
    // means the ball travels back toward the person.
    const bool ballComing = (kind == 4 || kind == 6) && p->formationPos != 0 && p->distSqToBall < kBallNear2 &&
                            mtAngleDiffAbs(p->angleToBall, mtBall->dir) >= 96;
    if (!outside && !ballComing) return;
    if (plStopStep(person, 0)) sysMotionSwitchBlend(c, 0, 0.0f);
}

}  // namespace

void plRunToTarget(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c) return;
    uint32_t t = mtAngleTo(p->pos[0], p->pos[2], p->targetX, p->targetZ) & 0xFFFFu;
    // A point 96 or more off the movement is not turned to: the run keeps its direction instead of
    // reversing.
    if (mtAngleDiffAbs(p->moveDir, t) >= 96) t = p->moveDir;
    const uint32_t f = mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY ? p->angleToBall : t;
    ToTarget r{person, p, c, t, f, top(p)};
    if (r.continuation()) return;
    if (r.runByMotion()) return;
    r.arrival();
}

namespace {

// One frame of guarding: A is the direction to move in, F the one to face, S the wanted speed and
// D the distance left. dO is the squared distance to the opponent, and oA the direction to where
// its velocity takes it next.
struct Guard {
    int person;
    PersonRecord* p;
    MotionCtrl* c;
    uint32_t A, F;
    int32_t S, D;
    uint32_t dO, oA;

    void run(int32_t s, int32_t d) { plRunStepGuarded(person, A, F, s, d); }
    // Stops; once standing turns to F. false while still stopping.
    bool stopRule() {
        // The stop itself faces the ball, as faceMode is 0; the turn to F waits until the person
        // stands.
        if (!plStopStep(person, 0)) return false;
        taiTurnTowards(person, F, 1);
        return true;
    }
    // The stop rule near the point, else the guarded run.
    void stopOrRun(int32_t s) {
        if (D < 128 && stopRule()) return;
        run(s, D);
    }
    // A guarding motion started when not playing and kept in its loop; the
    // motion moves the person and the movement swings toward A.
    void loopMotion(uint32_t m, int frame, bool startFresh) {
        if (c->motionId != m || startFresh) {
            start(c, m, frame);
            blend(c, 4);
        }
        sysMotionKeepInLoop(c);
    }
    void steerLoop() {
        actApplyMotionMovement(person);
        p->moveDir = approach(A, p->moveDir, 8192);
    }
    void guard();
};

// a tells how far the opponent lies off the wanted facing and splits the choice: below 32, below
// 80, or wider. Before that, 718, 719 and the opening of 765 steer facing, movement and speed by
// rules of their own.
void Guard::guard() {
    uint32_t a = mtAngleDiffAbs(F, oA);
    const uint32_t b = mtAngleDiffAbs(A, oA);
    int32_t S2 = S;
    const uint32_t m = c->motionId;
    const int32_t t12 = int32_t(p->tiredness) + 12;
    if (m == 718 || m == 719) {
        if (m == 718 && a > 87) a = 105;
        p->facing = approach(m == 718 ? F : oA, p->facing, 2048);
        p->moveDir = uint16_t(A);
        S2 = S < 1024 ? S : 1024;
        plApproachRunSpeed(person, S2, t12);
        if (D < 128) return;
    } else if (m == 765) {
        // Pulls 765 into the first branch: an a of 40 would otherwise fall into the one for 32 to
        // 79.
        if (a < 49) a = 31;
        if (c->frame <= 10.0f) {
            p->facing = approach(F, p->facing, 4096);
            p->moveDir = uint16_t(A);
            const int32_t half = top(p) / 2;
            plApproachRunSpeed(person, S < half ? S : half, t12);
            return;
        }
    }
    if (a < 32) {
        // 65536 is 256 squared. With the opponent at 300 and the point at 500 the person simply
        // runs; with the opponent at 200 the closer rules below decide.
        if ((D > 384 || dO >= kGuardRange2) && dO >= 65536) {
            if (D >= 64)
                run(S2, 256);
            else
                stopRule();
        } else if (D < 64) {
            // 25600 is 160 squared: with both point and opponent this close the person holds
            // motion 719 at a target speed of 2048 at most, while a farther opponent lets it stop.
            if (dO < 25600) {
                if (m != 719) {
                    loopMotion(719, 6, false);
                    plApproachRunSpeed(person, S2 < 2048 ? S2 : 2048, t12);
                }
            } else if (!stopRule()) {
                run(S2, D);
            }
        } else if (mtAngleDiffAbs(p->facing, F) < 48) {
            loopMotion(720, 10, false);
            steerLoop();
        } else {
            run(S2, D);
        }
        return;
    }
    if (a < 80) {
        if (D > 96 && (dO < 65536 || S2 > 4096)) {
            if (mtAngleDiffAbs(p->facing, F) < 48) {
                // The opponent's side relative to the movement is expressed by the motion id, so
                // mirror stays 0.
                loopMotion(((oA - A) & 0xFFFFu) < 32769u ? 717 : 714, 0, false);
                c->mirror = 0;
                steerLoop();
            } else {
                run(S2, D);
            }
            return;
        }
        stopOrRun(S2);
        return;
    }
    // The bounds are 288 squared here and 320 squared below: with the opponent at 300 a person
    // facing F within 48 takes a loop motion, at 350 it runs.
    if (m != 111 && m != 718 && (D >= 64 || dO >= 82944)) {
        if (dO > 102400) {
            run(S2, D);
        } else if (mtAngleDiffAbs(p->facing, F) < 48) {
            loopMotion(b > 64 ? 716 : 715, 0, false);
            steerLoop();
        } else {
            run(S2, D);
        }
        return;
    }
    // 50176 is 224 squared. 718 gets this push to facing and speed once, as it starts; on later
    // frames the 718 rule at the top steers it.
    if (dO < 50176) {
        if (m != 718) {
            start(c, 718, 0);
            blend(c, 4);
            p->facing = approach(F, p->facing, 4096);
            p->moveDir = uint16_t(A);
            plApproachRunSpeed(person, S2 < 2048 ? S2 : 2048, t12);
        }
        sysMotionKeepInLoop(c);
        return;
    }
    stopOrRun(S2);
}

}  // namespace

// Tries a special move first, then the motions that must run on, then a fast straight run; what is
// left is measured against the nearest opponent and goes to Guard.
void plGuardStep(int person, uint32_t dir, uint32_t faceDir, int32_t speed, int32_t dist) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c) return;
    dir &= 0xFFFFu;
    faceDir &= 0xFFFFu;
    const uint32_t turn = mtAngleDiffAbs(dir, faceDir);
    if (plSpecialMoveStep(person, dir, dist) == 1) {
        if (!mtMotionIn(c->motionId, MOTIONS_SPECIAL_CARRY_ON)) return;
        // A special move that may carry on gives way to the rules below when the point is nearer
        // than 320, when the body is within 32 of a faceDir more than 16 off dir, or past two
        // thirds of the motion, which is frame 20 of 30.
        if (dist >= 320 && !(turn > 16 && mtAngleDiffAbs(p->facing, faceDir) <= 32) &&
            !(c->frame > float(2 * sysMotionLength(c->motionId) / 3)))
            return;
    }
    const uint32_t m = c->motionId;
    const bool early = (m == 24 || m == 36) && c->frame <= 12.0f;
    if (mtMotionIn(m, {19, 108, 109, 183, 193, 282, 693}) || early) {
        plRunMotionStep(person, dir, faceDir, speed, dist);
        return;
    }
    if (m >= 39 && m <= 42) {
        plRunStepGuarded(person, dir, p->angleToBall, speed, dist);
        return;
    }
    const bool guarding = mtMotionIn(m, {3, 107, 720, 24, 36});
    // Such a person runs on facing the ball rather than faceDir, unless a guarding motion already
    // plays.
    if (!guarding && p->runSpeed > medium(p) && mtAngleDiffAbs(p->facing, p->moveDir) < 33) {
        plRunStepGuarded(person, dir, p->angleToBall, speed, dist);
        return;
    }
    const int opp = (p->side & 1) ^ 1;
    spPickNearestPairToPerson(opp, person, 1);  // the keeper counts too
    const PersonRecord* o = mtPerson(SideNearestPair[opp][0]);
    // Aims at the opponent's position plus its velocity, so the guard leads a moving opponent.
    const uint32_t oA = mtAngleTo(p->pos[0], p->pos[2], o->pos[0] + o->vel[0], o->pos[2] + o->vel[1]) & 0xFFFFu;
    const uint32_t dO = p->distTo[o->index % MT_PERSONS];
    Guard g{person, p, c, dir, faceDir, speed, dist, dO, oA};
    if (dO > kGuardRange2) {
        g.stopOrRun(speed);
        return;
    }
    g.guard();
}

namespace {

// walking tests the range from WALK_BACK to WALK_SIDE, so the ids have to stay consecutive.
enum Walk : uint32_t { WALK_BACK = 277, WALK_BACK_DIAG = 278, WALK_FORWARD = 279, WALK_DIAG = 280, WALK_SIDE = 281 };

bool walking(uint32_t m) { return m >= WALK_BACK && m <= WALK_SIDE; }

// t is the angle between walking and facing: 0 goes straight ahead, 60 sideways and 120 backwards.
uint32_t walkClass(uint32_t t) {
    if (t >= 112) return WALK_BACK;
    if (t < 16) return WALK_FORWARD;
    if (t < 48) return WALK_DIAG;
    if (t < 80) return WALK_SIDE;
    return WALK_BACK_DIAG;
}

// The playing walk keeps its class while the angle hovers near a border.
uint32_t walkHysteresis(uint32_t m, uint32_t t, bool& stay) {
    stay = false;
    switch (m) {
    case WALK_BACK:
        // 113 maps back to the backward walk, so a t of 110 keeps it although a new one needs 112.
        return t > 107 ? 113 : t;
    case WALK_BACK_DIAG:
        stay = (t >= 76 && t <= 80) || (t >= 112 && t <= 116);
        return t;
    case WALK_FORWARD:
        return t < 21 ? 15 : t;
    case WALK_DIAG:
        if (t >= 12 && t <= 16) return 17;
        if (t >= 48 && t <= 56) return 47;
        return t;
    case WALK_SIDE:
        stay = (t >= 40 && t <= 48) || (t >= 80 && t <= 88);
        return t;
    default:
        return t;
    }
}

}  // namespace

// The angle between dir and faceDir picks the walk, and a motion is restarted when its class
// changes or its side flips. Every walking path ends in actSteerRunVariant.
void plWalkFacingStep(int person, uint32_t dir, uint32_t faceDir) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c) return;
    const uint32_t A = dir & 0xFFFFu, F = faceDir & 0xFFFFu;
    plAddFatigue(person, -100);
    if (p->runSpeed > medium(p)) {
        // Too fast for a walk, so the guarded run gets a lower speed: 3600 at tiredness 20.
        plRunStepGuarded(person, A, F, (320 - int32_t(p->tiredness)) * 12, 256);
        return;
    }
    const uint32_t m = c->motionId;
    bool stay = false;
    const uint32_t t = walkHysteresis(m, mtAngleDiffAbs(A, F), stay);
    const uint8_t side = ((A - F) & 0xFFFFu) < 32769u ? 1 : 0;
    const uint32_t want = stay ? m : walkClass(t);
    uint32_t steerTo = A;
    // A back-diagonal or sideways walk whose side flips turns into the backward walk.
    auto flipToBackward = [&]() {
        // Carrying the position over keeps the stride in step; the steering then points away from
        // faceDir instead of along dir.
        sysMotionStartAtPos(c, WALK_BACK, sysMotionGetPos(c));
        blend(c, 8);
        quickStep(c);
        steerTo = (F + 32768u) & 0xFFFFu;
    };
    if (want == m) {
        if ((m == WALK_BACK_DIAG || m == WALK_SIDE) && c->mirror != side) flipToBackward();
    } else if (want == WALK_BACK || want == WALK_FORWARD || want == WALK_DIAG) {
        if (walking(m))
            sysMotionStartAtPos(c, int(want), sysMotionGetPos(c));
        else
            start(c, want, 0);
        blend(c, 4);
        if (want != WALK_FORWARD) quickStep(c);
        if (want == WALK_BACK) p->facing = approach(A + 32768u, p->facing, 4096);
        if (want == WALK_DIAG) c->mirror = side;
    } else if (want == WALK_BACK_DIAG) {
        start(c, want, 0);
        blend(c, 6);
        quickStep(c);
        c->mirror = mtAngleAhead(A, F) ? 1 : 0;
    } else {
        start(c, want, 0);
        blend(c, 4);
        // A movement far off the new direction is dropped together with its speed, or the person
        // would slide along the old one.
        if (mtAngleDiffAbs(p->moveDir, A) >= 48) {
            p->moveDir = uint16_t(A);
            p->runSpeed = 0;
        }
        c->mirror = side;
        // The body stands a quarter turn off the path, on the side the mirror tells: A of 20000
        // with side 1 gives a facing of 3616.
        p->facing = uint16_t(side ? A - 16384u : A + 16384u);
    }
    if (c->motionId == WALK_DIAG) c->mirror = side;
    actSteerRunVariant(person, steerTo);
}

void plTurnInPlaceStep(int person, uint32_t dir) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion) return;
    dir &= 0xFFFFu;
    // 165 units are a little under one degree. The step goes toward the goal of the previous call,
    // and dir replaces that goal afterwards.
    p->facing = p->moveDir = approach(p->turnGoal, p->facing, 165);
    actApplyMotionMovement(person);
    // While the turn is unfinished and dir lies on the same side, just the goal moves; a finished
    // turn or a change of side also sets subStep.
    if (p->facing != p->turnGoal && mtAngleAhead(dir, p->facing) == mtAngleAhead(p->turnGoal, p->facing)) {
        p->turnGoal = uint16_t(dir);
        return;
    }
    p->subStep = 128;
    p->turnGoal = uint16_t(dir);
}

namespace {
// start has to come first, as the frame and speed read below belong to the new motion. The turn is
// spread over its steps: 16384 over 32 steps is 512 a step, and no steps give 0.
void startTurnOnSpot(PersonRecord* p, uint32_t motion, int blendFrames, uint32_t dir) {
    MotionCtrl* c = p->motion;
    start(c, motion, 0);
    blend(c, blendFrames);
    c->mirror = ((dir - p->facing) & 0xFFFFu) < 32769u ? 1 : 0;
    p->turnGoal = uint16_t(dir);
    const float left = float(sysMotionLength(int(motion))) - c->frame;
    p->turnRate = uint16_t(plDivByCount(int32_t(mtAngleDiff(p->facing, dir)), motFramesAtSpeed(left, c->speed), 0));
}
}  // namespace

// The movement direction jumps to dir at once, while the facing is left to turnRate;
// plStartTurn747 leaves moveDir as it is.
void plStartTurn748(int person, uint32_t dir) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion) return;
    startTurnOnSpot(p, 748, 4, dir & 0xFFFFu);
    p->moveDir = uint16_t(dir);
    p->subStep = 134;
}

void plStartTurn747(int person, uint32_t dir) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion) return;
    startTurnOnSpot(p, 747, 6, dir & 0xFFFFu);
    p->subStep = 23;
}
