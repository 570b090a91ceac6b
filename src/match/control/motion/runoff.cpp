/*
 * Starts a person's run with the ball and keeps the records around it: who has the ball and which
 * action to resume. The playing motion and the speed decide whether plStartRunMotion only starts a
 * motion or goes on to knock the ball ahead, which it does only for the ball's owner. The other
 * functions save or clear the kick memory and make a person the owner. They all work on the person
 * record and the shared ball globals, so ownership must be settled before a knock-on is asked for.
 */
#include "match/control/motion/runoff.h"
#include "match/core/actionstates.h"

#include "match/actions/dribble/moverequest.h"
#include "match/control/motion/kickstrength.h"
#include "match/control/padcommand.h"
#include "match/control/queries/casenotes.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/lookpass.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/squad.h"
#include "runtime/motion.h"

namespace {

// The switch group splits again by speed: below 3072 it only starts a motion, from there on it
// joins the knock-on.
enum RunOffGroup { RUN_OFF_START, RUN_OFF_KNOCK_ON, RUN_OFF_SWITCH };

// The playing motion decides how the run starts: from a stand or a start
// the run-off motion plays, a run already under way knocks the ball on, and
// anything else switches into the run.
RunOffGroup runOffGroup(uint32_t motion) {
    switch (motion) {
    case 0: case 103: case 274: case MOTION_STAND: case 799:
        return RUN_OFF_START;
    case 106: case 109: case 110: case 554: case 555: case 562: case 692:
        return RUN_OFF_KNOCK_ON;
    default:
        return RUN_OFF_SWITCH;
    }
}

// Run-off motions by the player's run-off style (ability word 0, bits 8-9).
constexpr uint16_t kRunOffByStyle[4] = {554, 554, 562, 555};

constexpr uint16_t kRunOffTurn = 106;  // the run-off whose knock-on leads into a dribble move

int32_t clampI32(int64_t v) { return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : int32_t(v); }

}  // namespace

// Answers 1 only if the ball was really kicked. With setState 0 the motion, ball and timers still
// change, but actionState, actionStep and touchMode are left to the caller.
int plStartRunMotion(int person, int setState) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c) return 0;
    const SquadParamRecord* sq = mtPersonSquad(p);
    const uint32_t word0 = sq ? sq->ability[0] : 0;  // the run-off style and foot
    const uint8_t foot = uint8_t(word0 & 1u);
    if (setState) p->actionState = ACT_1_RUN;
    // A slow person is put into 274 first, which the group test below counts as a start, so the
    // run-off motion then replaces it.
    if (c->motionId != 554 && p->runSpeed < 1024) {
        sysMotionStart(c, 274, 0);
        sysMotionBlendFromPose(c, 4);
    }
    const bool holder = BallHolder == p->index;
    switch (runOffGroup(c->motionId)) {
    case RUN_OFF_START:
        sysMotionStart(c, kRunOffByStyle[(word0 >> 8) & 3u], 0);
        sysMotionBlendFromPose(c, 4);
        // A person already moving skips the first frames: to frame 5 above 1536, to frame 10 from
        // 3073.
        if (p->runSpeed >= 3073)
            c->frame = 10.0f;
        else if (p->runSpeed > 1536)
            c->frame = 5.0f;
        p->moveDir = p->angleToBall;
        if (setState) {
            p->touchMode = 0;
            p->actionStep = 55;
        }
        p->targetX = p->pos[0] + float(mtCosMul(p->facing, 512));
        p->targetZ = p->pos[2] + float(mtNegSinMul(p->facing, 512));
        return 0;
    case RUN_OFF_SWITCH:
        if (p->runSpeed < 3072) {
            sysMotionStart(c, 554, 10);
            c->mirror = foot;
            sysMotionBlendFromPose(c, 6);
            if (setState) {
                p->touchMode = 0;
                p->actionStep = holder ? 55 : 0;
            }
            return 0;
        }
        // Fast enough to keep the stride: the phase carries over and the ball is knocked on in the
        // same call.
        sysMotionSwitchKeepPhase(c, 554, c->frame);
        c->mirror = foot;
        break;
    case RUN_OFF_KNOCK_ON:
        break;
    }

    // The knock-on: the ball goes ahead along the facing, steered a little
    // toward the pad below full speed.
    mtPersonSetAttention(p->index, 0);
    p->moveDir = p->facing;
    uint32_t d = p->facing;
    // With tiredness 50 the limit is 5800. Up to it the kick may bend toward the pad by at most
    // 2048, about 11 degrees.
    if (p->runSpeed <= 6400 - 12 * int32_t(p->tiredness)) d = mtAngleApproach(plGetDir8(person), p->facing, 2048);
    // Four fifths of the mean of boost and speed plus the dribble term: 1000, 4000 and 100 give
    // 2080. The 64-bit sum can't overflow before it is clamped.
    const int64_t base = ((int64_t(p->kickBoost) + p->runSpeed) / 2 + plDribbleKnockTerm(person)) * 8 / 10;
    int64_t strength = plKickStrengthVary(person, d, clampI32(base));
    if (p->ballDist < 64) strength += 1024;
    int kicked = 0;
    if (BallOwner == p->index) {
        // Rising or falling speed becomes a whole lift value, cut toward zero: -1880 gives 2.
        const int32_t lift = int32_t(mtBall->vertSpeed * (-1.0f / 752.0f));
        ballKickWithCurve(p->index, d, clampI32(strength), lift);
        // Set before the actionStep choice below, which looks at the holder.
        BallHolder = p->index;
        plRefCaseNoteDribble(p->index);
        ballSetSpinFromKickMotion(p->index);
        mtBall->reachCountdown = FrameStepTable[6];
        BallTouchTimer = 0.0f;
        kicked = 1;
    }
    p->stateTimer = FrameStepTable[5];
    if (setState) {
        if (BallHolder != p->index) {
            p->actionStep = 0;
        } else if (c->motionId != kRunOffTurn) {
            p->actionStep = 18;
        } else {
            actClearMoveRequest(person);
            p->actionStep = 64;
            p->repeatTimer = 0;
        }
    }
    return kicked;
}

// Pass receivers keep their resume state. For the ball's owner the ball is stopped before its path
// is predicted, so the prediction starts from the stopped state.
void plClearKickMemory(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    p->kickPower = 0;
    if (p->actionState != ACT_11_PASS_RECEIVER && p->actionState != ACT_14_RECEIVE) p->resumeState = MT_RESUME_NONE;
    p->repeatTimer = 0;
    if (BallOwner == p->index) {
        mtBall->state = BALL_STOPPED;
        ballPredictPath(FrameStepTable[24]);
        mtBall->reachCountdown = FrameStepTable[2];
    }
}

// Kicks and passes are stored to be resumed. Running and receiving states leave a stored one alone
// and clear the memory only if there is none.
void plSaveResumeState(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    switch (p->actionState) {
    case ACT_1_RUN: case ACT_2_FIRST_TOUCH: case ACT_11_PASS_RECEIVER: case ACT_14_RECEIVE: case ACT_27_RECEIVE_RUN:
        if (p->resumeState == MT_RESUME_NONE) plClearKickMemory(person);
        return;
    case ACT_4_SHOT: case ACT_5_KICK: case ACT_6_KICK_OTHER_KIND: case ACT_8_PASS:
        p->resumeState = p->actionState;
        return;
    case ACT_9_CROSS: case ACT_10_CLEAR: case ACT_65_CLEAR_OTHER_KIND:
        p->kickPower = 0;
        p->resumeState = p->actionState;
        return;
    case ACT_42_AERIAL_PASS: {
        p->kickPower = 0;
        // Turns the pitch so both sides count the same way: side 1 at x -5000 gives 5000, beyond
        // 4096, and so 9.
        const float u = p->side ? -p->pos[0] : p->pos[0];
        p->resumeState = u <= 4096.0f ? 10 : 9;
        return;
    }
    default:
        p->kickPower = 0;
        p->resumeState = MT_RESUME_NONE;
        plClearKickMemory(person);
        return;
    }
}

void plTakeBallControl(int person) {
    const uint8_t s = mtGetSeqState(SEQ_1_SITUATION);
    // In these situations nothing is changed; otherwise toucher, taker, owner and holder are set
    // together so they agree.
    if (s == 4 || s == 7 || s == 9) return;
    const PersonRecord* p = mtPerson(uint32_t(person));
    mtPushLastToucher(p->index);
    LastTaker = p->index;
    BallOwner = p->index;
    ballSetHolder(p->index);
}
