// The interpreter's modes for the states that go for the ball, wait for it
// or receive it: 11 (states 15 and 67), 15 and 16 (run steps), 17, 18 and 20
// (state 27), 22 (buffer only) and 23 (state 22).
#include <cmath>
#include "match/core/actionstates.h"
#include "match/core/reads.h"
#include <cstdint>
#include <cstdlib>

#include "match/actions/command/interpreter.h"
#include "match/actions/command/interpreter_kit.h"
#include "match/actions/dribble/moves.h"
#include "match/actions/common/shared.h"
#include "match/actions/command/statecalls.h"
#include "match/control/motion/kickstrength.h"
#include "match/control/motion/opponents.h"
#include "match/control/motion/runoff.h"
#include "match/control/motion/personops.h"
#include "match/control/padcontrol.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/situation.h"
#include "match/teamai/chasecalls.h"
#include "match/teamai/contact.h"  // taiCanWinBallNow
#include "match/teamai/reach.h"
#include "match/teamai/teamai.h"

namespace {

using namespace interp;

constexpr uint32_t kNear384Sq = 147456u;      // 384 squared: the lead chaser is close to the ball
constexpr uint32_t kOppNear320Sq = 102401u;   // just past 320 squared
constexpr uint32_t kOppNear1024Sq = 1048576u;  // 1024 squared
constexpr uint32_t kOppNear2048Sq = 4194304u;  // 2048 squared
constexpr uint32_t kOwnGoal4608Sq = 21233664u;  // 4608 squared from the defended goal
constexpr uint32_t kDashFar2 = 409601u;       // just past 640 squared
constexpr int32_t kBoxFrontX = 9241;          // the penalty areas' front line
constexpr int32_t kBoxHalfZ = 5160;           // and their half width
constexpr int32_t kWideZ = 8921;              // near the touch line
constexpr int32_t kGoalLineX = 13209;
constexpr int32_t kTouchLineZ = 8473;
constexpr uint16_t kDashTouch = 46;           // the dash with a touch of the ball
constexpr uint16_t kRunOn = 554;              // the run motion the dash and moves go on with
constexpr uint16_t kTouchWait = 52;           // the touch step's waiting motion

// Floats compared as whole units, truncated and kept inside 32 bits.
int32_t whole(float v) {
    if (std::isnan(v)) return 0;
    if (v >= 2.0e9f) return INT32_MAX;
    if (v <= -2.0e9f) return -INT32_MAX;
    return int32_t(v);
}
int32_t absWhole(float v) { return std::abs(whole(v)); }
// x as the person's side sees it: growing toward the goal it attacks.
int32_t sideX(const PersonRecord* p, float x) { return p->side ? -whole(x) : whole(x); }

// The side's active pair: 255 (none) reads as person 1 where a record is fetched.
int pairIndex(const PersonRecord* p, int i) {
    const uint8_t v = taiSideActivePair[p->side & 1][i];
    return v == 255 ? 1 : v % MT_PERSONS;
}
bool inActivePair(const Cmd& x) {
    const uint8_t* pair = taiSideActivePair[x.p->side & 1];
    return pair[0] == x.person || pair[1] == x.person;
}

// How a mode's reader treats the code it read.
enum class Read { GoOn, Buffered, Entered };

// The receiving modes' kick buffer: the six kick requests (with 37 and 40
// where the mode takes them) stored as they are, 36 and 38 as the pass 5;
// the states the reader entered itself (39 among them where the mode says so).
Read bufferOrEntered(const Cmd& x, uint8_t k, bool with37and40, bool entered39) {
    if (kick6(k) || (with37and40 && (k == 37 || k == 40))) {
        buffer(x, k);
        return Read::Buffered;
    }
    if (k == 36 || k == 38) {
        buffer(x, 5);
        return Read::Buffered;
    }
    if (enteredBase(k) || (entered39 && k == 39)) return Read::Entered;
    return Read::GoOn;
}

uint8_t canPlayRead(const Cmd& x) { return actReadCommand(x.person, taiCanWinBallNow(x.person)); }

// A buffered kick charges its gauge, shows it and starts when it can.
uint8_t chargeAndStart(const Cmd& x) {
    actChargeKickPower(x.person);
    actNotifyKickRequest(x.person, x.p->kickPower);
    return actInterpreterCalls.prepareBufferedKick(x.person) ? 1 : 0;
}

// The arrived ball settles low at the holder's feet: the fast run's step 2.
bool holderSettles(const Cmd& x) {
    const BallRecord& b = *mtBall;
    return BallHolder == x.person && b.predY[0] > -256.0f && absWhole(b.vertSpeed) < 1504;
}

// Out of the play when the play stops or a keeper holds the ball.
bool outOfPlay() { return !openPlay() || ReceptionGuard; }

// The dash motion hands on to the run with the ball knocked ahead.
void dashIntoRun(const Cmd& x) {
    if (x.c->motionId != kDashTouch) return;
    sysMotionStartAtPos(x.c, kRunOn, 0);
    sysMotionBlendFromPose(x.c, 8);
    x.p->facing = x.p->moveDir;
    plKnockBallAhead(x.person, x.p->moveDir);
}

// The person gives the ball up to the side's first active person, whom the
// team-mates are called to support.
uint8_t giveWay(const Cmd& x, int a) {
    x.p->actionStep = 0;
    x.p->actionState = ACT_7_MOVE_TO_POSITION;
    plPickTeammateState69(a, 1);
    return 1;
}

// ---- mode 11: states 15 and 67, going for the ball ----
uint8_t mode11Pair(const Cmd& x);

uint8_t mode11(const Cmd& x) {
    PersonRecord* p = x.p;
    if (outOfPlay()) return setState(p, ACT_24_MOVING, 0);
    if (runOffPairHeld(p)) return holdRunOff(p);
    if (buffered(p)) {
        if (chargeAndStart(x)) return 1;
    } else {
        const Read r = bufferOrEntered(x, canPlayRead(x), true, true);
        if (r == Read::Buffered) return 0;
        if (r == Read::Entered) return 1;
    }

    if (BallOwner == x.person) {
        plStartRunMotion(x.person, 1);
        mtBall->state = BALL_RELEASED;
        p->stateTimer = T(5);
        return 1;
    }
    if (BallHolder == x.person) return setState(p, ACT_1_RUN, 18);
    if (p->actionState == ACT_67_PRESS_CHASE && actInterpreterCalls.pressHold(x.person)) return 0;

    if (p->waitCount != T(32) - 1) {
        if (outOfPlay()) return setState(p, ACT_24_MOVING, 0);
        if (taiIsPressCandidate(x.person) &&
            (taiCountSideInState(p->side, ACT_67_PRESS_CHASE) >= 3 || mtPerson(uint32_t(pairIndex(p, 0)))->distSqToBall < kNear384Sq))
            return setState(p, ACT_1_RUN, 0);
    }

    if (actInterpreterCalls.assignBallAction(x.person) == 0) return giveWay(x, pairIndex(p, 0));
    const int a = pairIndex(p, 0);

    if (p->controlByte != 2) {
        if (!taiIsHumanControlled(x.person) && !taiIsSwitchMode1Controlled(x.person)) {
            if (p->actionState != ACT_15_CHASE_BALL) return mode11Pair(x);
            if (actInterpreterCalls.pressStep(x.person)) return 0;
            if (p->ballDist <= 1024) return mode11Pair(x);
            return setState(p, ACT_1_RUN, 0);
        }
        const PersonRecord* q = mtPerson(uint32_t(a));
        // Nearer to the ball than a lead chaser who is far from it: he keeps going.
        if (x.person != a && q->distSqToBall > kNear384Sq && p->distSqToBall < q->distSqToBall) return 0;
        if (p->waitCount) return mode11Pair(x);
        if (p->controlByte == 0) return setState(p, ACT_1_RUN, 0);
        return setState(p, taiIsSideLeadPerson(x.person) ? 22 : 23, 0);
    }
    return mode11Pair(x);
}

// Step 9 of mode 11: the chaser against the side's active pair.
uint8_t mode11Pair(const Cmd& x) {
    PersonRecord* p = x.p;
    const int ai = pairIndex(p, 0);
    const PersonRecord* a = mtPerson(uint32_t(ai));
    const PersonRecord* b = mtPerson(uint32_t(pairIndex(p, 1)));
    const uint32_t d = p->distSqToBall;
    if (p->waitCount && b->actionState == ACT_67_PRESS_CHASE && x.person != ai && a->distSqToBall > kNear384Sq &&
        d < a->distSqToBall && d <= b->distSqToBall)
        return 0;
    if (x.person != ai && p->waitCount == 0 && mtAngleDiffAbs(p->angleToBall, a->angleToBall) < 33 &&
        d > a->distSqToBall && d >= b->distSqToBall)
        return setState(p, ACT_1_RUN, 0);
    if (plDistToOppActive(x.person) < kOppNear320Sq && mtAngleDiffAbs(p->moveDir, p->ownGoalDir) < 48) return 0;
    if (p->waitCount) return 0;
    return setState(p, ACT_22_CLOSE_DOWN, 0);
}

// ---- mode 15: state 1, a step that waits on a kick request ----
uint8_t mode15(const Cmd& x) {
    PersonRecord* p = x.p;
    if (buffered(p)) {
        if (chargeAndStart(x)) return 1;
        return (p->heldWord & CMD_DASH) ? setState(p, ACT_3_DRIBBLE, 4) : 0;
    }
    const uint8_t k = actPollCommand(x.person);
    if (k == 3) return take(p, 3);
    const Read r = bufferOrEntered(x, k, true, true);
    if (r == Read::Buffered) return 0;
    if (r == Read::Entered) return 1;
    if (p->cmdHoldTimer || mtBall->speed > 4096) return 0;
    return setState(p, ACT_1_RUN, 0);
}

// ---- mode 16: state 1, the dash and touch step ----
uint8_t mode16(const Cmd& x) {
    PersonRecord* p = x.p;
    MotionCtrl* c = x.c;
    const BallRecord& b = *mtBall;
    uint8_t k = CMD_NONE;
    if (buffered(p)) {
        if (actInterpreterCalls.prepareBufferedKick(x.person)) return 1;
    } else {
        k = canPlayRead(x);
    }

    if (kick6(k)) {
        if (c->motionId != kDashTouch) return take(p, k);
        buffer(x, k);
        return 0;
    }
    if (enteredBase(k) || in(k, {36, 37, 38, 39, 40})) return 1;
    const bool dash = k == 3 || (k == 15 && (p->heldWord & CMD_DASH) && p->distSqToBall >= kDashFar2);

    if (dash && ForcedDirCode) {
        if (actInterpreterCalls.tryBallTurn(x.person)) return 1;
        // Fast enough to take the ball on at the dash: 8/10 of the knock-on speed.
        if (int64_t(p->runSpeed) >= int64_t(p->kickBoost) * 8 / 10) {
            dashIntoRun(x);
            if (mtBall->reachCountdown > T(2)) mtBall->reachCountdown = T(2);
            return setState(p, ACT_3_DRIBBLE, 2);
        }
    }

    actScanMoveInput(x.person);
    if (actStartRequestedMove(x.person)) {
        dashIntoRun(x);
        return 1;
    }

    if (!openPlay()) return setState(p, ACT_24_MOVING, 0);
    if (ReceptionGuard && BallHolder != x.person) return setState(p, ACT_24_MOVING, 0);
    if (p->actionState == ACT_1_RUN && p->actionStep == 20) return 0;

    if (!ForcedDirCode && !(p->heldWord & CMD_TURN)) {
        const bool waiting = c->motionId == kTouchWait;
        if (p->heldWord & CMD_DASH) {
            if (!waiting && p->stateTimer) return 0;
        } else if (!(waiting && p->stateTimer == 0)) {
            return 0;
        }
        // A slow person takes a ball that comes low enough for its stature.
        if (p->runSpeed < 1024 && b.predY[0] >= float(mtReachHeight(uint32_t(x.person), 96)) &&
            absWhole(b.vertSpeed) < 1128 && p->ballDist < 160) {
            ballSetHolder(uint32_t(x.person));
            p->actionStep = 24;
            return 1;
        }
        p->wantDir = p->facing;
        return actInterpreterCalls.turnWithBall(x.person, p->facing) ? 1 : 0;
    }
    if (p->runSpeed > fastRun(p)) p->stateTimer = T(3);
    return uint8_t(actInterpreterCalls.tryBallTurn(x.person));
}

// ---- mode 17: state 27, receiving a pass ----
// While the receive is under way: the lead chaser hands the ball on when the
// team AI gives it to someone else; another receiver gives way to him when he
// gets there sooner.
int mode17Underway(const Cmd& x) {
    PersonRecord* p = x.p;
    const BallRecord& b = *mtBall;
    const int ai = pairIndex(p, 0);
    if (x.person == ai) {
        if (actInterpreterCalls.assignBallAction(x.person) != 0) return -1;
        if (plNearestOppDist(x.person) <= kOppNear1024Sq) return 1;
        setState(p, ACT_7_MOVE_TO_POSITION, 0);
        plPickTeammateState69(pairIndex(p, 0), 1);
        return 1;
    }
    if (plNearestOppDist(x.person) <= kOppNear1024Sq) return -1;
    // A ball running across toward a threatened own goal is not left to him.
    if (mtAngleDiffAbs(p->angleToBall, b.dir) > 48 && plDistToOppActive(x.person) <= kOppNear2048Sq &&
        p->ownGoalDist2 <= kOwnGoal4608Sq)
        return -1;
    const PersonRecord* a = mtPerson(uint32_t(ai));
    taiRestoreReachPrediction(x.person, x.person);
    const uint32_t t = b.meetFrames;
    if (taiIsActionFree(ai) && p->distSqToBall > a->distSqToBall && taiRestoreReachPrediction(ai, x.person) &&
        t > b.meetFrames)
        return giveWay(x, ai);
    return -1;
}

uint8_t mode17(const Cmd& x) {
    PersonRecord* p = x.p;
    const BallRecord& b = *mtBall;
    if (runOffPairHeld(p)) return holdRunOff(p);
    if (p->strikeDir != 0) {
        const int r = mode17Underway(x);
        if (r >= 0) return uint8_t(r);
    }
    if (p->formationPos != 0 && !taiIsHumanControlled(x.person) && !taiIsActiveOrHumanPair(x.person))
        return setState(p, ACT_23_COVER, 0);
    if (absWhole(p->pos[2]) > kWideZ && absWhole(b.predZ[0]) > kWideZ) return setState(p, ACT_7_MOVE_TO_POSITION, 0);
    if (!buffered(p) && bufferOrEntered(x, actPollCommand(x.person), true, true) == Read::Entered) return 1;

    // (No landing point has x 32767, outside the middle.)
    if (!openPlay() && std::abs(BallLandingPoint[0]) < 8985 && std::abs(BallLandingPoint[1]) < 4904) return 0;
    if (mtGetSeqState(SEQ_1_SITUATION) == SIT_10_SCRIPTED_RESTART && absWhole(p->pos[0]) < kGoalLineX && absWhole(p->pos[2]) < kTouchLineZ &&
        mtAngleDiffAbs(p->angleToBall, b.dir) >= 64)
        return 0;

    if (outOfPlay()) return setState(p, ACT_24_MOVING, 0);
    if (!taiIsBallTaken(x.person) && BallTouchTimer >= float(T(2))) return chargeAndStart(x);
    if (BallOwner == x.person) {
        plStartRunMotion(x.person, 1);
        return 1;
    }
    if (BallHolder == x.person && mtAngleDiffAbs(p->facing, p->moveDir) <= 32) return setState(p, ACT_3_DRIBBLE, 2);
    if ((BallHolder == 0 || BallHolder == x.person) && mtLastToucher() == x.person) return 0;
    // Inside the band of its own penalty area with the ball loose: wait there.
    if ((sideX(p, b.predX[0]) >= -kBoxFrontX && sideX(p, p->pos[0]) >= -kBoxFrontX) ||
        absWhole(p->pos[2]) >= kBoxHalfZ || BallHolder != 0) {
        p->timerB = T(8);  // the run-off delay
        return setState(p, ACT_1_RUN, 0);
    }
    return 0;
}

// ---- mode 18: state 27, the ball arrives ----
uint8_t mode18(const Cmd& x) {
    PersonRecord* p = x.p;
    const BallRecord& b = *mtBall;
    if (runOffPairHeld(p)) return holdRunOff(p);
    if (!buffered(p) && bufferOrEntered(x, actPollCommand(x.person), true, false) == Read::Entered) return 1;
    if (actInterpreterCalls.prepareBufferedKick(x.person)) return 1;
    if (holderSettles(x)) return setState(p, ACT_3_DRIBBLE, 2);
    if (p->formationPos != 0 && !taiIsHumanControlled(x.person) && !inActivePair(x)) return setState(p, ACT_7_MOVE_TO_POSITION, 0);
    // The state changes below still leave the frame to the caller.
    if (taiIsBallTaken(x.person)) {
        if (BallOwner == x.person) {
            plStartRunMotion(x.person, 1);
            return 0;
        }
        p->actionStep = 0;
        if (BallHolder == x.person) {
            p->actionState = ACT_27_RECEIVE_RUN;
            p->receiveStep = 255;
        } else {
            p->actionState = ACT_1_RUN;
        }
        return 0;
    }
    if (b.touchKind == 4 || inActivePair(x) || taiIsHumanControlled(x.person) ||
        (absWhole(b.predX[0]) > kBoxFrontX && absWhole(b.predZ[0]) < kBoxHalfZ))
        return 0;
    setState(p, ACT_1_RUN, 0);
    return 0;
}

// ---- mode 20: state 27 and its first-time strike step ----
uint8_t mode20(const Cmd& x) {
    PersonRecord* p = x.p;
    if (runOffPairHeld(p)) return holdRunOff(p);
    if (!buffered(p)) {
        const uint8_t k = actPollCommand(x.person);
        if (k == 4) {
            // A special ball action first (10 only asks for the shot).
            const int8_t s = actInterpreterCalls.chooseFirstTimeAction(x.person, 0);
            if (s != -1 && s != 10) return 1;
            buffer(x, k);
        } else if (in(k, {5, 6, 8, 9, 10, 36, 37, 38, 40})) {
            buffer(x, k);
        } else if (enteredBase(k) || k == 39) {
            return 1;
        }
    }
    if (actInterpreterCalls.firstTimeStrike(x.person, p->angleToBall)) return 1;
    if (holderSettles(x)) return setState(p, ACT_3_DRIBBLE, 2);
    if (outOfPlay()) return setState(p, ACT_24_MOVING, 0);
    if (BallHolder != 0 && (BallOwner == x.person || BallHolder != x.person)) return setState(p, ACT_1_RUN, 0);
    return chargeAndStart(x);
}

// ---- mode 22: buffer only ----
uint8_t mode22(const Cmd& x) {
    if (buffered(x.p)) return 0;
    return bufferOrEntered(x, actPollCommand(x.person), true, true) == Read::Entered ? 1 : 0;
}

// ---- mode 23: state 22 ----
uint8_t mode23(const Cmd& x) {
    if (x.p->controlByte == 0) return 0;
    if (BallHolder != 0 && BallHolder != x.person) return 0;
    return bufferOrEntered(x, canPlayRead(x), false, true) == Read::Entered ? 1 : 0;
}

uint8_t notReceiving(const Cmd&) { return 0; }

using ModeHandler = uint8_t (*)(const Cmd&);
constexpr int kFirstMode = 11;
constexpr ModeHandler kReceiveModes[] = {
    mode11, notReceiving, notReceiving, notReceiving, mode15, mode16, mode17,
    mode18, notReceiving, mode20,       notReceiving, mode22, mode23,
};
constexpr int kReceiveModeCount = int(sizeof kReceiveModes / sizeof kReceiveModes[0]);

}  // namespace

uint8_t actDispatchReceiveMode(int person, uint8_t mode) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const int i = int(mode) - kFirstMode;
    if (i < 0 || i >= kReceiveModeCount || !p->motion) return 0;
    return kReceiveModes[i](Cmd{person, p, p->motion, mode});
}
