// The stand state: standing without the ball, the holder on the ball, the
// shield against an opponent coming head-on, the step round the ball away
// from an opponent, and the walk up to the ball.
#include "match/actions/basic/stand.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "match/actions/basic/run.h"
#include "match/actions/basic/run_kit.h"
#include "match/actions/actions.h"
#include "match/actions/common/motionmove.h"
#include "match/setpiece/setpiece.h"
#include "match/actions/command/interpreter.h"
#include "match/actions/keeper/family.h"
#include "match/actions/dribble/moverequest.h"
#include "match/actions/receive/chooser.h"
#include "match/actions/common/shared.h"
#include "match/actions/strike/strikeseams.h"
#include "match/control/control.h"
#include "match/control/motion/contest.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/runfront.h"
#include "match/control/motion/speed.h"
#include "match/control/motion/personops.h"
#include "match/control/padcommand.h"
#include "match/control/padcontrol.h"
#include "match/control/queries/matchrules.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/lookpass.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/chasepoint.h"  // taiChooseChasePoint
#include "match/teamai/runontouch.h"  // taiTryRunOntoBall
#include "match/teamai/receiveanswers.h"  // taiQuickReceiveDone, actRunOnSpeed
#include "match/teamai/receivelines.h"  // taiBallComesStraight
#include "match/teamai/shouldercontact.h"  // taiTryShoulderContact
#include "match/teamai/personstate.h"
#include "match/teamai/runcalls.h"
#include "match/teamai/runlook.h"
#include "match/teamai/teamai.h"

using namespace runkit;

namespace {

constexpr int kOpenPlay = SIT_1_OPEN_PLAY;
constexpr int kSituationStandsFree = SIT_28_PLACED_RESTART;  // a standing person stays standing here
constexpr int kStandMotion = 0;
constexpr int kOnBallMotion = 25;
constexpr int kShieldMotion = 111;
constexpr int kSideStepMotion = 819;
// Stands in for a squared distance when the opponent is no threat, so that the tests for a near
// opponent fail without a separate flag.
constexpr int32_t kEndless = 2147483647;
constexpr uint32_t kRunOffDist = 383;  // a holder's ball farther than this has run off him
constexpr float kGoalLineX = 13465.0f;
// The difference is wrapped to 16 bits before the sign is read, so the shorter way round wins:
// from 65000 to 100 gives 636, not -64900.
int16_t signedTurn(uint32_t from, uint32_t to) { return int16_t(uint16_t((to - from) & 0xFFFFu)); }

bool plays(const PersonRecord* p, int id) { return motionId(p) == id; }

// The point r units from (x, z) in direction a, cut to whole units.
void offsetPoint(float x, float z, uint32_t a, int32_t r, float& ox, float& oz) {
    // Heights aside, a direction runs along cosine in x and negative sine in z. Truncation goes
    // towards zero, so -10.7 becomes -10.
    ox = std::trunc(x + float(mtCosMul(a, r)));
    oz = std::trunc(z + float(mtNegSinMul(a, r)));
}

// An opponent's point 16 frames on at his present velocity.
void predictedPoint(const PersonRecord* o, float& x, float& z) {
    // The velocity has two entries, x and z, so vel[1] goes with pos[2] and not with the height in
    // pos[1].
    const float n = float(frames(16));
    x = o->pos[0] + o->vel[0] * n;
    z = o->pos[2] + o->vel[1] * n;
}

int64_t distSqTo(const PersonRecord* p, float x, float z) { return mtDistSqInt(p->pos[0], p->pos[2], x, z); }

// Sorts the person into the step with or without the ball and drops any saved state and move
// request left from before. The holder takes a command at once, while the other branch only sets
// the step, which actStandState then runs in the same call.
void entry(int person, PersonRecord* p) {
    p->pos[1] = 0.0f;
    plTurnFacingForMotion(person);
    actClearMoveRequest(person);
    p->resumeState = MT_RESUME_NONE;
    if (BallHolder == person) {
        // A motion that is already playing is left to run on, since starting it again in each
        // entry would make it jump.
        if (!plays(p, kOnBallMotion)) startMotion(p, kOnBallMotion, 0.0f, 4);
        if (p->motion) p->motion->mirror = uint8_t(ability(p, 0, 0, 1));
        p->actionStep = STAND_STEP_ON_BALL;
        plDashHold(person);
        actDispatchCommand(person, 0);
        return;
    }
    if (!plays(p, kStandMotion)) startMotion(p, kStandMotion, 0.0f, 4);
    p->poseClass = 1;
    p->moveAbilityA = uint8_t(plRescalePercent(ability(p, 0, 16, 7), 20));
    p->stealChance = uint8_t(plRescalePercent(ability(p, 1, 0, 7), 50));
    p->actionStep = STAND_STEP_NO_BALL;
}

// Settles what a person who is still standing does next: one under control gets a command
// dispatched, formation position 0 goes to the keeper's ready state, and the others move to their
// positions.
void controlDecision(int person, PersonRecord* p) {
    if (taiGetControlState(person)) {
        actDispatchCommand(person, 0);
    } else if (p->formationPos != 0) {
        mtSetActionState(p, ACT_7_MOVE_TO_POSITION, 12);
    } else {
        mtSetActionState(p, GK_130_READY, 0);
        p->gkReadyMode = 0;
    }
}

// Leaves the stand when play moves on without him, otherwise turns him to the ball and offers him
// ball actions. Several of the calls can change his action state, which is why the control
// decision at the end checks it first.
void noBallStep(int person, PersonRecord* p) {
    plBallMeetPointCached(person);
    const int situation = mtGetSeqState(SEQ_1_SITUATION);
    // He stays in a placed restart, when he is the ball's owner, and in open play while
    // ReceptionGuard is clear. Otherwise he goes off to run or to his position.
    if (situation != kSituationStandsFree && BallOwner != person && (situation != kOpenPlay || ReceptionGuard)) {
        if (taiHasActiveController(person)) mtSetActionState(p, ACT_1_RUN, RUN_STEP_OFF_BALL);
        else mtSetActionState(p, ACT_7_MOVE_TO_POSITION, 0);
        return;
    }
    // With touch kind 1 the chase point is not chosen at all, because the second test is skipped.
    if (!(mtBall->touchKind == 1 || taiChooseChasePoint(person))) return;
    const uint16_t before = p->facing;
    const uint16_t beforeMotion = p->motion ? uint16_t(p->motion->motionId) : 0;
    taiTurnTowards(person, p->angleToBall, 1);
    // Neither a new facing nor a new motion means the turn changed nothing, so he brakes instead,
    // and his movement is lined up with his facing.
    if (p->facing == before && (!p->motion || p->motion->motionId == beforeMotion)) {
        plDecelerate(person, 1024);
        p->moveDir = p->facing;
    }
    if (!taiHasActiveController(person)) {
        // The order is a priority: evading first, then taking over the chase, and a ball action is
        // assigned only if both decline.
        if (!actReactionCalls.evade(person) && !taiTryTakeOverChase(person)) {
            taiAssignBallAction(person);
            if (BallHolder == person && mtBall->touchKind == 5 && p->ballDist > kRunOffDist) BallHolder = 0;
            plDashHold(person);
        }
    }
    if (p->actionState == ACT_0_STAND) controlDecision(person, p);
}

// Keeps the holder on the ball and looks for pressure in order: shield or side step against a near
// opponent, then receiving a ball that moves fast up or down, then a command. The step without the
// ball follows once he is no longer BallHolder.
void onBallStep(int person, PersonRecord* p) {
    const int other = (p->side ^ 1) & 1;
    if (taiCountSideOnPitch(other)) mtPersonAttendTo(person, taiSideActivePair[other][0]);
    else mtPersonSetAttention(person, 0);
    p->poseClass = 3;
    if (!plays(p, kOnBallMotion)) startMotion(p, kOnBallMotion, 0.0f, 4);
    else if (p->motion) sysMotionKeepInLoop(p->motion);
    plBallMeetPointCached(person);
    plDashHold(person);
    plDecelerateToFacing(person, 1024);
    if (p->ballDist < 272) {
        spPickNearestPairToPerson(other, person, 1);
        // 255 marks an empty pair and falls back to record 1, and the remainder keeps other values
        // within 0 to 22. Index 0 is turned down by the oi test below.
        const uint8_t oi = SideNearestPair[other][0] == 255 ? 1 : SideNearestPair[other][0] % 23;
        const PersonRecord* o = &mtPersons[oi];
        const uint32_t a = o->angleTo[person];
        float ox, oz;
        predictedPoint(o, ox, oz);
        const int64_t r = distSqTo(p, ox, oz);
        // The distance is taken to where the opponent will be, so one now 400 away but predicted
        // at 200 counts. Facing close to a means the person has his back to the opponent, and
        // moveDir close to a means the opponent is coming at him.
        if (oi != 0 && r < 256 * 256 && mtAngleDiffAbs(p->facing, a) <= 96 && mtAngleDiffAbs(a, o->moveDir) <= 48) {
            if (mtAngleDiffAbs(o->facing, a) <= 32 && mtAngleDiffAbs(a, p->facing) < 32) {
                // Head-on: shield the ball with the body.
                actStartShield(person, oi);
                actDispatchCommand(person, 22);
                return;
            }
            // Step round to the far side of the ball.
            startMotion(p, kSideStepMotion, 0.0f, 6);
            if (p->motion) p->motion->mirror = signedTurn(p->facing, a) < 0 ? 1 : 0;
            steerTimer(p) = frames(16);
            p->wantDir = o->angleToBall;
            // A half turn on the opponent's bearing to the ball points from the ball back at him,
            // so the target lies on his side of it. With the opponent at x 0 and the ball at x
            // 1000 on the same z, the target is x 808.
            offsetPoint(mtBall->pos[0], mtBall->pos[2], o->angleToBall + 32768u, 192, p->targetX, p->targetZ);
            p->resumeState = MT_RESUME_NONE;
            // aimDir carries the opponent's index through the side step and the shield, not an
            // angle; both steps read the record back from it.
            p->aimDir = oi;
            // Ownership is given up for the length of the step, but BallHolder stays as it is.
            if (BallOwner == person) {
                BallOwner = 0;
                mtBall->state = 0;
            }
            p->poseClass = 0;
            // sideStep charges the kick power on each call, so the charge has to start from zero.
            p->kickPower = 0;
            p->actionStep = STAND_STEP_SIDE;
            return;
        }
    }
    if (std::fabs(mtBall->vertSpeed) >= 2257.0f && actStartBallReceive(person, p->angleToBall)) return;
    if (actDispatchCommand(person, 0)) return;
    // The last toucher takes a slow ball back as holder if it is within 288 units, 82944 being 288
    // squared.
    if (mtBall->touchKind == 11 && LastToucherHistory[0] == person && mtBall->speed < 3072 && p->distSqToBall < 82944)
        BallHolder = uint8_t(person);
    // A touch that left the ball rolling off (a lay-off whose follow-on is the
    // stand) hands the holder here with the ball going away: he stands on
    // nothing, and while he holds it nobody else goes for it. He lets it go
    // past the reach at which the step without the ball lets go of a touch.
    if (BallHolder == person && p->ballDist > kRunOffDist && mtGetSeqState(SEQ_1_SITUATION) == kOpenPlay) BallHolder = 0;
    if (BallHolder != person) p->actionStep = STAND_STEP_NO_BALL;
}

// Goes back to the saved state if there is one. Without one he is on the ball again and gets a
// command in the same call, so callers return straight after this.
void leaveShield(int person, PersonRecord* p) {
    if (p->resumeState != MT_RESUME_NONE) {
        actRestoreSavedState(person);
    } else {
        p->actionStep = STAND_STEP_ON_BALL;
        actDispatchCommand(person, 0);
    }
}

// Turns the person's back to the opponent, moves him round the ball to stay in the way, and then
// decides whether the shield ends. The squared distance r to the opponent's predicted point drives
// most of the choices, so it is settled before the movement.
void shieldStep(int person, PersonRecord* p) {
    mtPersonSetAttention(person, 1);
    const PersonRecord* o = mtPerson(p->aimDir == 255 ? 1u : uint32_t(p->aimDir % 23));
    float ox, oz;
    predictedPoint(o, ox, oz);
    const float nx = o->pos[0] + o->vel[0], nz = o->pos[2] + o->vel[1];
    // 1. Aim the back at him: from his next point through the ball.
    const BallRecord& b = *mtBall;
    // Nearer the ball than the opponent, he faces away from him: with the ball at the origin and
    // the opponent's next point at x 500, the angle 0 plus a half turn gives 32768. Otherwise he
    // faces the ball.
    const uint32_t u = p->distSqToBall < o->distSqToBall
                           ? (mtAngleTo(b.pos[0], b.pos[2], nx, nz) + 32768u) & 0xFFFFu
                           : p->angleToBall;
    plBallMeetPointCached(person);
    p->facing = uint16_t(mtAngleApproach(u, p->facing, 512));
    bool turning = mtAngleDiff(u, p->facing) > 4096;
    // 2.
    int64_t r = distSqTo(p, ox, oz);
    // An opponent moving across the person's facing, or not looking at him, is treated as
    // endlessly far, whatever the real distance.
    if (mtAngleDiffAbs(o->moveDir, p->facing) >= 48 || mtAngleDiffAbs(o->facing, o->angleTo[person]) >= 64) r = kEndless;
    // 3.
    plChargeContest(person);
    // The contest can knock him down. Going on would start motions and set steps over the new
    // state.
    if (p->actionState == ACT_16_KNOCKED_DOWN) return;
    // 4. Keep the ball between him and the opponent.
    const bool lastToucher = LastToucherHistory[0] == person;
    // The bounds are squares of 152 and 224. Under 152 he stands still if he touched the ball
    // last, from 224 on he stands still too, and in the remaining cases he moves.
    if (r < 23104 && lastToucher) {
        p->runSpeed = 0;
        if (o->actionState == ACT_12_TACKLE || o->actionState == ACT_15_CHASE_BALL) turning = true;
    } else if (r >= 50176) {
        p->runSpeed = 0;
    } else {
        // He keeps his present distance from the ball and only changes sides. With d0 100, the
        // ball at x 1000 and the opponent's bearing to him 0, the point is x 900, on the
        // opponent's side.
        const int32_t d0 = int32_t(std::sqrt(double(mtDistSqInt(p->pos[0], p->pos[2], b.pos[0], b.pos[2]))));
        float px, pz;
        offsetPoint(b.pos[0], b.pos[2], o->angleTo[person], -d0, px, pz);
        p->moveDir = uint16_t(mtAngleTo(p->pos[0], p->pos[2], px, pz));
        // 64 is 8 squared, a small dead zone that stops him from shuffling about the point.
        if (distSqTo(p, px, pz) <= 64) {
            p->runSpeed = 0;
        } else {
            plApproachRunSpeed(person, 2048, 8);
            turning = true;
        }
    }
    // 5. The shield pose holds while the ball is close and nothing turns.
    if (p->motion) {
        if (p->distSqToBall >= 82944 || turning || p->motion->frame < 6.0f) sysMotionSetSpeedPct(p->motion, 0);
        else p->motion->speed = 0.0f;
        if (mtMotionEnded(p)) startMotion(p, kShieldMotion, 6.0f, 4);
    }
    // 6.
    const float y8 = b.predY[std::min<int>(frames(8), BALL_PREDICT_STEPS - 1)];
    bool item7 = false;
    if (r <= 50176 && p->distSqToBall <= 262144) {
        // Even with the opponent near, the shield ends once the ball will be low and the steer
        // timer has run out, provided the ball is 320 or more away or somebody else touched it
        // last.
        if (y8 > -96.0f && steerTimer(p) == 0 && (p->distSqToBall >= 102400 || r > 65536 || !lastToucher)) {
            startMotion(p, kStandMotion, 0.0f, 8);
            leaveShield(person, p);
            return;
        }
        item7 = true;
    } else if (!ForcedDirCode) {
        startMotion(p, kStandMotion, 0.0f, 8);
        leaveShield(person, p);
        return;
    } else {
        item7 = true;
    }
    // 7.
    if (!item7 || actDispatchCommand(person, 22)) return;
    if (p->resumeState == MT_RESUME_NONE) {
        if (!ForcedDirCode && r > 50176) {
            if (mtAngleDiffAbs(o->angleTo[person], o->angleToBall) >= 16) p->actionStep = STAND_STEP_ON_BALL;
        } else if (ForcedDirCode) {
            // A forced direction turns the shield into a run. The move request and the kick byte
            // are cleared before the state changes, so that neither carries over into it.
            startMotion(p, 106, 0.0f, 4);
            actClearMoveRequest(person);
            kickByteB(p) = 0;
            mtSetActionState(p, ACT_1_RUN, RUN_STEP_TOUCH_RUN + 8);
        }
    } else if (plSpeedUnderHighBall(person) > mtTiredSpeed(p, 4352) ||
               ballOnGround()) {
        // The saved state is held back until the ball is on the ground or the speed for a high
        // ball exceeds his tired speed.
        actRestoreSavedState(person);
    }
}

// Moves him to the opponent's side of the ball and hands over to the shield, either on arrival or
// when the motion ends with no saved state or forced direction to follow.
void sideStep(int person, PersonRecord* p) {
    actChargeKickPower(person);
    actNotifyKickRequest(person, p->kickPower);
    mtPersonSetAttention(person, 1);
    plBallMeetPointCached(person);
    const PersonRecord* o = mtPerson(p->aimDir == 255 ? 1u : uint32_t(p->aimDir % 23));
    const BallRecord& b = *mtBall;
    // The target is worked out anew on each call, because both the ball and the opponent's bearing
    // to it change during the step.
    offsetPoint(b.predX[0], b.predZ[0], o->angleToBall + 32768u, 192, p->targetX, p->targetZ);
    p->facing = uint16_t(mtAngleApproach(p->wantDir, p->facing, 1280));
    const uint32_t m = mtAngleTo(p->pos[0], p->pos[2], p->targetX, p->targetZ);
    plChargeContest(person);
    if (distSqTo(p, p->targetX, p->targetZ) <= 24 * 24) {
        startMotion(p, kShieldMotion, 6.0f, 4);
        p->actionStep = STAND_STEP_SHIELD;
        plDecelerate(person, 1024);
    } else {
        p->moveDir = uint16_t(m);
        actApplyMotionMovement(person);
    }
    plChargeContest(person);
    if (actDispatchCommand(person, 3)) return;
    // A forced direction breaks the step off only after the 16 frames set at its start, and only
    // with no saved state waiting.
    if (p->resumeState == MT_RESUME_NONE && steerTimer(p) == 0 && ForcedDirCode) {
        mtSetActionState(p, ACT_1_RUN, 0);
        return;
    }
    // The motion is checked again because arrival above may already have switched to the shield's.
    if (plays(p, kSideStepMotion) && mtMotionEnded(p)) {
        const bool buffered = taiResumeSavedState(person) != 0;
        if (!buffered && !ForcedDirCode) {
            startMotion(p, kShieldMotion, 6.0f, 4);
            p->actionStep = STAND_STEP_SHIELD;
        } else if (!buffered) {
            startMotion(p, kStandMotion, 6.0f, 4);
        }
    }
}

// Brings him to a spot just behind the ball, then to the step on the ball if he is BallHolder, or
// to the one without it if not.
void walkUpStep(int person, PersonRecord* p) {
    const int other = (p->side ^ 1) & 1;
    if (taiCountSideOnPitch(other)) mtPersonAttendTo(person, taiSideActivePair[other][0]);
    else mtPersonSetAttention(person, 0);
    p->poseClass = 0;
    plBallMeetPointCached(person);
    plDashHold(person);
    // Stand between the ball and the own goal: 128 short of the ball on the
    // line from the attacked goal's centre.
    const BallRecord& b = *mtBall;
    // Side 0 attacks towards positive x. With the ball predicted at (1000, 0) the goal lies at
    // angle 0, and the half turn puts the spot at x 872.
    const float goalX = p->side ? -kGoalLineX : kGoalLineX;
    const uint32_t toGoal = mtAngleTo(b.predX[0], b.predZ[0], goalX, 0.0f);
    float px, pz;
    offsetPoint(b.predX[0], b.predZ[0], toGoal + 32768u, 128, px, pz);
    const uint32_t m = mtAngleTo(p->pos[0], p->pos[2], px, pz);
    const int32_t d = int32_t(std::sqrt(double(distSqTo(p, px, pz))));
    // Once he plays the standing motion, a gap of up to 32 does not set him walking again.
    if (!plays(p, kStandMotion) || d > 32) {
        // Within 320 he takes guarded steps at a tired speed. Farther off he runs, and tiredness
        // 48 gives 400 times 12, or 4800.
        if (d <= 320) plRunStepGuarded(person, m, p->angleToBall, mtTiredSpeed(p, 4352), d);
        else plRunMotionStep(person, m, p->angleToBall, (448 - int32_t(p->tiredness)) * 12, d);
    }
    if (actDispatchCommand(person, 0)) return;
    if (BallHolder != person) {
        p->actionStep = STAND_STEP_NO_BALL;
    } else if (d <= 15) {
        mtBall->reachCountdown = frames(3);
        p->actionStep = STAND_STEP_ON_BALL;
    }
}

}  // namespace

// Fills in all that shieldStep reads before the state changes. The steer timer keeps a low ball
// from ending the shield for the first 16 frames while the opponent is near, and the saved state
// is dropped, so leaving it leads back to the ball.
void actStartShield(int person, int opponent) {
    PersonRecord* p = mtPerson(uint32_t(person));
    startMotion(p, kShieldMotion, 6.0f, 6);
    if (p->motion) p->motion->speed *= 0.5f;
    steerTimer(p) = frames(16);
    p->resumeState = MT_RESUME_NONE;
    p->subStep = 0;
    p->aimDir = uint16_t(opponent);
    mtSetActionState(p, ACT_0_STAND, STAND_STEP_SHIELD);
}

// Runs one call of the stand state by its step. Attention and fatigue are set before the step, so
// a step can still override the attention.
void actStandState(int person) {
    if (person < 0 || person >= MT_PERSONS) return;
    PersonRecord* p = &mtPersons[person];
    mtPersonSetAttention(person, 1);
    plAddFatigue(person, -100);
    // Just after a touch the holder's forced direction is dropped, so it cannot pull him out of
    // the shield or the side step.
    if (BallHolder == person && BallTouchTimer <= float(frames(8))) ForcedDirCode = 0;
    switch (p->actionStep) {
    case 0:
        entry(person, p);
        // Without the ball the first call already does a full step, so no call is lost on entry.
        if (p->actionStep == STAND_STEP_NO_BALL) noBallStep(person, p);
        break;
    case STAND_STEP_NO_BALL: noBallStep(person, p); break;
    case STAND_STEP_ON_BALL: onBallStep(person, p); break;
    case STAND_STEP_SHIELD: shieldStep(person, p); break;
    case STAND_STEP_SIDE: sideStep(person, p); break;
    case STAND_STEP_WALK_UP: walkUpStep(person, p); break;
    default: break;  // step 4 and the rest: nothing happens
    }
}
