/*
 * Runs the state in which a person lies on the ground and gets up again. actDownGetUpState is the
 * entry for a frame and lets downStep act on actionStep: step 0 lays him down, step 10 counts the
 * lying time, and the get-up steps play a motion during which he may already take the ball. How he
 * rises depends on whether play needs him, on the turn to the predicted ball and on its distance.
 * wantDir, turnRate and the motion's foot carry a turn from the choice to the frames that make it.
 * When a motion ends, actDownMotionEnd chains the next and hands him to the state that fits the
 * situation.
 */
#include "match/actions/basic/down.h"
#include "match/core/reads.h"

#include <cmath>

#include "match/actions/actions.h"
#include "match/actions/common/bodyball.h"
#include "match/actions/common/motionface.h"
#include "match/actions/fall/fallhelpers.h"
#include "match/actions/keeper/keeper.h"
#include "match/actions/keeper/family.h"
#include "match/actions/keeper/secondeffort.h"
#include "match/actions/keeper/shottests.h"
#include "match/actions/keeper/takestarts.h"
#include "match/actions/common/meetaim.h"
#include "match/control/motion/netkeepout.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/personops.h"
#include "match/control/padcontrol.h"
#include "match/core/actionstates.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/foul.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/core/reception.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/setpiece/setpiece.h"
#include "match/teamai/personstate.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/teamai.h"

using namespace falls;

namespace {

constexpr uint32_t kComeRequest = 0x10000u;  // the keeper's come request in the held word
constexpr int64_t kNearDownPoint = 512 * 512;
constexpr int64_t kQuickGetUpDist = 409600;     // 640 units: room to get up quickly
constexpr int64_t kKeeperQuickDist = 2359296;   // 1536 units
bool keeper(const PersonRecord* p) { return p->formationPos == 0; }
// A motion the bank gives no frames never reaches its end: it counts as over.
bool ended(const PersonRecord* p) {
    return !p->motion || sysMotionEnded(p->motion) || sysMotionLength(int(p->motion->motionId)) <= 0;
}
// Wanted back in play: in open play while the ball is still in and no foul
// is called (the goal-line test answers the other way round there), or as
// the kicker of situation 7.
bool needed(const PersonRecord* p) {
    const uint8_t s = mtGetSeqState(SEQ_1_SITUATION);
    if (s == 1) return !refFoulIsPending() && actBallOverGoalLine(p->index) == 0;
    return s == 7 && actBallOverGoalLine(p->index) == 1;
}

uint32_t dirToPrediction(const PersonRecord* p, int steps) {
    // A step outside the prediction is moved to its first or last entry, so the index stays within
    // the arrays.
    const int i = steps < 0 ? 0 : steps >= BALL_PREDICT_STEPS ? BALL_PREDICT_STEPS - 1 : steps;
    return mtAngleToPoint(p, mtBall->predX[i], mtBall->predZ[i]);
}

// W, G and T of the get-up.
int32_t getUpSpeed(const PersonRecord* p) { return int32_t(plRescalePercent(abilityField(p, 0, 23), 20)); }
int32_t getUpChance(const PersonRecord* p) { return int32_t(plRescalePercent(abilityField(p, 0, 16), 20)); }
int32_t toughness(const PersonRecord* p) { return int32_t(plRescalePercent(abilityField(p, 6, 7), 40)); }

// 256 a frame at 60 frames a second, kept in time at other rates.
uint32_t turnPerFrame() { return mtFrameRateFactor > 0.0f ? uint32_t(256.0f * 256.0f / mtFrameRateFactor) : 256u; }

void turnToward(PersonRecord* p, uint32_t goal, uint32_t step) {
    p->facing = uint16_t(mtAngleApproach(goal & 0xFFFFu, p->facing, step));
}

// A get-up turning by turn over the motion's frames, to the side of the turn.
void setTurn(PersonRecord* p, uint32_t motion, uint32_t goal) {
    // Size and side are kept apart: turnRate holds only the amount per frame, and foot tells
    // whether the angle grows (1) or shrinks (0).
    const uint32_t t = mtAngleDiff(p->facing, goal);
    p->turnRate = actDownTurnRate(t, sysMotionLength(int(motion)));
    if (p->motion) p->motion->foot = mtAngleAhead(goal, p->facing) ? 1 : 0;
}

// The slow roll goes on into its continuation at half pace.
void rollOn(PersonRecord* p) {
    if (!p->motion) return;
    // The continuation starts at the old motion's position, so the roll does not jump. Step 36
    // then only moves him and waits for the end.
    sysMotionStartAtPos(p->motion, 646, sysMotionGetPos(p->motion));
    p->motion->speed = sysMotionBaseStep() / 2.0f;
    blend(p, 6);
    mtSetActionState(p, ACT_17_DOWN_GET_UP, 36);
}

void getUp(PersonRecord* p) {
    p->pos[1] = 0.0f;
    // The state is set with step 0 first, and the branches below then store the real step; the
    // other way round it would be lost.
    mtSetActionState(p, ACT_17_DOWN_GET_UP, 0);
    const uint32_t a = dirToPrediction(p, T(10));
    const uint32_t b = mtAngleToPoint(p, float(downPointX(p)), float(downPointZ(p)));
    // d is the angle between the predicted ball and the down point as he sees them. It picks the
    // motion only if he already faces the ball; otherwise, and for a d of 25 to 79, he turns on
    // the way up.
    const uint32_t d = mtAngleDiffAbs(a, b);
    const bool facingBall = mtAngleDiffAbs(p->facing, a) < 32;
    if (d > 79 && facingBall) {
        start(p, 508, 0);
        p->actionStep = 13;
    } else if (d < 25 && facingBall) {
        // Motion 508 needs all three here: a down point nearer than 512, a failed chance and no
        // come request.
        if (distSq(p, float(downPointX(p)), float(downPointZ(p))) < kNearDownPoint &&
            !mtChance(int16_t(getUpChance(p))) && !(p->heldWord & kComeRequest)) {
            start(p, 508, 0);
            p->actionStep = 13;
        } else {
            start(p, 509, 0);
            p->actionStep = 12;
        }
    } else {
        // At most 22528 of the turn is made on the way up.
        const uint32_t t = mtAngleDiff(p->facing, a);
        // A turn of 30000 is cut to 22528, which leaves 7472 still to go once he is up.
        const uint32_t part = t < 22528 ? t : 22528;
        const uint32_t want = mtAngleAhead(a, p->facing) ? p->facing + part : p->facing - part;
        start(p, 512, 0);
        p->wantDir = uint16_t(want);
        p->turnRate = actDownTurnRate(part, sysMotionLength(512));
        if (p->motion) p->motion->foot = mtAngleAhead(a, p->facing) ? 1 : 0;
        p->actionStep = 14;
    }
    blend(p, 4);
    // The ability sets the pace: a value of 50 plays the get-up at 1.3 times the base step.
    if (p->motion) p->motion->speed = sysMotionBaseStep() * float(2 * getUpSpeed(p) + 1200) / 1000.0f;
}

void commonEnding(PersonRecord* p) {
    // Receiving comes first, and the end is looked at only if it failed; otherwise the ending
    // could replace the state the reception has set.
    if (!actDownTryReceive(p->index)) actDownMotionEnd(p->index);
}

// The keeper's saves from the ground in a get-up; true when one acted.
bool keeperGroundTry(PersonRecord* p, int frameA, int frameB, int reachEnd, int reachN) {
    if (!keeper(p)) return false;
    // True tells the caller to stop for this frame, since the keeper is by then in another action.
    if (kpTryEarlyReturn(p->index, frameA, frameB)) return true;
    return gkTrySecondEffort(p->index, p->facing, reachEnd, reachN) != 0;
}

struct GetUpWindow {
    uint16_t step;
    int8_t a, b, reachEnd, reachN;
    bool move;  // movement from the motion, else its facing
};
constexpr GetUpWindow kGetUps[] = {
    {2, 12, 18, 10, 4, true}, {3, 8, 20, 20, 0, false},  {4, 12, 14, 28, 4, false},
    {6, 10, 14, 14, 4, true}, {7, 12, 28, 54, 4, false},
};

void getUpStep(PersonRecord* p, const GetUpWindow& w) {
    // Step 6 is left out here: its movement is applied further down, once the saves and the
    // reception have failed.
    if (w.step == 2) actApplyMotionMovement(p->index);
    else if (w.step != 6) actApplyMotionFacing(p->index);
    if (w.step == 6 && keeper(p) && mtInOpenPlay() && mtMotionFrameOf(p) >= 12.0f)
        turnToward(p, uint32_t(p->gkGuardDir) & 0xFFFFu, turnPerFrame());
    if (keeperGroundTry(p, w.a, w.b, w.reachEnd, w.reachN)) return;
    // Past frame 35 of the slow turning get-up, a come request breaks it off and sends the keeper
    // out.
    if (w.step == 4 && keeper(p) && mtMotionFrameOf(p) > 35.0f && (p->heldWord & kComeRequest)) {
        mtSetActionState(p, GK_157_COME_OUT, 0);
        return;
    }
    if (w.step == 6) {
        if (actDownTryReceive(p->index)) return;
        actApplyMotionMovement(p->index);
    }
    commonEnding(p);
}

void downStep(PersonRecord* p) {
    const uint16_t step = p->actionStep;
    // The steps listed in kGetUps are handled here and do not reach the switch.
    for (const GetUpWindow& w : kGetUps)
        if (w.step == step) {
            getUpStep(p, w);
            return;
        }
    switch (step) {
    case 0: actEnterDown(p->index); return;
    case 5: case 36: case 64: case 65:
        actApplyMotionMovement(p->index);
        actDownMotionEnd(p->index);
        return;
    case 9:
        actApplyMotionFacing(p->index);
        commonEnding(p);
        return;
    case 10:
        // The lying time runs down in the action switch.
        if (p->stateTimer == 0) actDownWaitEnd(p->index);
        return;
    case 11:
        actApplyMotionMovement(p->index);
        // From frame 100 on he stays down while downHold counts to 0, one per call; only then is
        // the motion's end looked at.
        if (mtMotionFrameOf(p) >= 100.0f && downHold(p) > 0) {
            downHold(p)--;
            return;
        }
        actDownMotionEnd(p->index);
        return;
    // Step 14 differs from 12 and 13 only in turning toward wantDir first.
    case 14: turnToward(p, p->wantDir, p->turnRate); [[fallthrough]];
    case 12: case 13:
        actApplyMotionMovement(p->index);
        if (keeper(p) && kpTryEarlyReturn(p->index, 20, 20)) return;
        commonEnding(p);
        return;
    case 35:
        actApplyMotionMovement(p->index);
        if (keeper(p)) {
            if (kpTryEarlyReturn(p->index, 20, 30)) return;
            // The trap is tried only after frame 10 and after the early return has failed.
            if (mtMotionFrameOf(p) > 10.0f && gkTryTrapBall(p->index)) return;
        }
        commonEnding(p);
        return;
    // Steps 37 and 38 have no ending of their own: the state lasts until other code changes it.
    case 37:
        actApplyMotionMovement(p->index);
        return;
    case 38:
        turnToward(p, p->wantDir, p->turnRate);
        actApplyMotionMovement(p->index);
        return;
    default: return;
    }
}

}  // namespace

uint16_t actDownTurnRate(uint32_t turn, int32_t frames) {
    // The turn is spread over two frames fewer than the motion has: 22528 over 66 frames gives 352
    // a frame. The division drops the remainder.
    const int32_t n = frames - 2;
    if (n <= 0) return 0;  // no frames to turn over
    return uint16_t(turn / uint32_t(n));
}

// Decides at two moments whether he rises: at frame 0 by the motion just begun, and at the end by
// the one that would follow. In between it returns 0 and changes nothing.
int actDownGetUpCheck(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion) return 0;
    const uint32_t m = p->motion->motionId;
    if (!ended(p)) {
        if (mtMotionFrameOf(p) != 0.0f) return 0;
        if (m == 645 && !needed(p)) {
            rollOn(p);
            return 0;
        }
        if (m != 509 || !needed(p)) return 0;
    } else {
        // The follow-up is read from the header before it is chained, so getUp or rollOn can put
        // another motion in its place. Without a header there is no follow-up and the answer is 0.
        const MotionHeader* h = header(m);
        const uint32_t next = h ? h->followId : MOTION_NONE;
        if (next == 645 && !needed(p)) {
            rollOn(p);
            return 1;
        }
        if (next != 509 || !needed(p)) return 0;
    }
    getUp(p);
    return 1;
}

void actEnterDown(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    // If the check has begun a get-up, the lying pose must not be started over it.
    if (actDownGetUpCheck(person)) return;
    // A lying motion already running is left alone, so it does not start again from frame 0.
    if (p->motion && p->motion->motionId != 901) {
        start(p, 901, 0);
        blend(p, 4);
    }
    p->runSpeed = 0;
    p->pos[1] = 0.0f;
    p->moveDir = p->facing;
    // Lying 6, 8, .. 18 frames.
    p->stateTimer = FrameStepTable[6 + 2 * mtRandom(7)];
    mtSetActionState(p, ACT_17_DOWN_GET_UP, 10);
}

void actDownPickGetUp(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const uint32_t a = dirToPrediction(p, T(10));
    p->wantDir = uint16_t(a);
    const uint32_t t = mtAngleDiff(p->facing, a);
    // A full turn is 65536, so the limits are about 51 and 112 degrees.
    const int cls = t < 9216 ? 2 : t < 20480 ? 1 : 0;
    p->stateTimer = FrameStepTable[8 + mtRandom(16)];
    bool quick;
    if (!keeper(p)) {
        // An outfield person gets up quickly when the ball is at least 640 away, whereas the
        // keeper below does so when it is within 1536.
        quick = int64_t(p->distSqToBall) >= kQuickGetUpDist;
    } else {
        const uint32_t guard = uint32_t(p->gkGuardDir) & 0xFFFFu;
        int64_t dist = p->distSqToBall;
        // A distance of 0 forces the quick get-up: the opponents have the ball and its direction
        // lies within 48 of the one he guards.
        if (BallHolder != 0 && taiTeamLacksBall(person) == 1 && mtAngleDiffAbs(guard, mtBall->prevDir) <= 48) dist = 0;
        quick = cls == 2 || ((p->heldWord & kComeRequest) && mtAngleDiffAbs(p->facing, guard) < 32) || dist <= kKeeperQuickDist;
    }
    struct Pick {
        uint32_t motion;
        uint16_t step;
        bool atPos;
    };
    // By class 0 (a big turn), 1, 2 (nearly facing the ball).
    constexpr Pick kQuick[3] = {{671, 9, false}, {672, 7, true}, {670, 6, false}};
    constexpr Pick kSlow[3] = {{674, 4, false}, {675, 3, false}, {673, 2, false}};
    const Pick& k = quick ? kQuick[cls] : kSlow[cls];
    if (p->motion) {
        // Motion 672 takes over the position of the running motion; the others start from frame 0.
        if (k.atPos) sysMotionStartAtPos(p->motion, int(k.motion), sysMotionGetPos(p->motion));
        else start(p, k.motion, 0);
    }
    // This follows the start because foot is written into the motion now running. Class 2 nearly
    // faces the ball and gets no turn.
    if (cls != 2) setTurn(p, k.motion, a);
    mtSetActionState(p, ACT_17_DOWN_GET_UP, k.step);
    blend(p, 8);
    p->runSpeed = 0;
    p->pos[1] = 0.0f;
    p->moveDir = p->facing;
}

void actDownWaitEnd(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    // Step 0 is only a placeholder: each path below stores its own step afterwards.
    mtSetActionState(p, ACT_17_DOWN_GET_UP, 0);
    if (needed(p)) {
        actDownPickGetUp(person);
        return;
    }
    const int l = mtFpsOr60();
    // An outfield person who is not needed takes this branch one time in four, and rises by motion
    // 673 at most one time in twelve, if he is fresh and tough enough.
    if (!keeper(p) && mtRandom(4) == 0) {
        if (int32_t(p->tiredness) < taiFramesToSteps(20) / 2 && mtRandom(3) == 0 && toughness(p) > 69) {
            start(p, 673, 0);
            p->actionStep = 2;
        } else {
            int32_t hold = mtRandom(int16_t(l));
            // Three times in four he stays down for three seconds of frames: 180 at 60 frames a
            // second. At 120 the 360 is cut to 255, the most the byte can hold.
            if (mtRandom(4) != 0) hold = 3 * l;
            downHold(p) = uint8_t(hold > 255 ? 255 : hold);
            start(p, 676, 0);
            p->actionStep = 11;
        }
    } else {
        if (p->motion) sysMotionStartAtPos(p->motion, 677, sysMotionGetPos(p->motion));
        p->actionStep = 5;
    }
    blend(p, 8);
}

int actDownTryReceive(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    // The ball cannot be taken before the get-up frame of the current motion. The distance limit
    // after it applies to outfield persons only.
    if (mtMotionFrameOf(p) < float(getUpFrame(mtMotionIdOf(p)))) return 0;
    if (!keeper(p) && p->distSqToBall >= 1638400u) return 0;  // 1280 units or farther
    return taiTryReceiveBallLate(person) ? 1 : 0;
}

void actDownMotionEnd(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!ended(p)) return;
    if (MotionCtrl* c = p->motion) {
        // The id is kept because chaining replaces it, while the choice of blend below depends on
        // the motion that has just ended.
        const uint32_t m = c->motionId;
        // Motion 509 leads on into play, so a person who is no longer needed goes to the stand
        // instead of its follow-up.
        if (m == 509 && !needed(p)) {
            sysMotionStart(c, MOTION_STAND, 0);
            blend(p, 10);
        } else {
            sysMotionChainNext(c);
            blend(p, m == 673 || m == 675 ? 10 : 6);
        }
        if (c->motionId == 0 || c->motionId == MOTION_STAND) p->runSpeed = 0;
    }
    // The state is chosen after the motion, so a person without a motion still leaves the ground
    // state here.
    if (mtInOpenPlay()) {
        if (keeper(p)) gkReturnToReady(person);
        else mtSetActionState(p, ACT_7_MOVE_TO_POSITION, 0);
        return;
    }
    if (mtGetSeqState(SEQ_1_SITUATION) == SIT_7_SCRIPTED_STOPPAGE) mtSetActionState(p, ACT_51_CELEBRATION, 0);
    else if (taiIsRestartSituation()) mtSetActionState(p, ACT_253_STOPPAGE_STAND, 0);
    else mtSetActionState(p, ACT_7_MOVE_TO_POSITION, 0);
}

void actDownGetUpState(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    plAddFatigue(person, -300);
    // The direction is saved before downStep, which may set moveDir to the facing.
    p->lastMoveDir = p->moveDir;
    downStep(p);
    p->poseClass = mtInOpenPlay() ? 0 : 3;
    plGoalFrameBounds(person);
    if (taiIsHumanControlled(person)) {
        plBallMeetPointCached(person);
        taiAssignBallAction(person);
    }
    // The keeper's body can turn the ball away unless he holds it, or touched it last and it moves
    // slower than 769. The second test keeps a ball he has just dropped from bouncing off him.
    if (keeper(p) && BallHolder != p->index &&
        !(mtLastToucher() == p->index && mtBall->speed < 769)) {
        if (actBallToContactPoint(person, 24, ballCalcReboundDir(person), 0, 0, 0, 0))
            gkContactNearestOpponent(person);
    }
}
