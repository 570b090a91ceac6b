/*
 * Runs one action state of a person, the one in which he jogs on, slows, stops, turns to the ball,
 * waits or gets out of the goal net. taiState24 picks the step from actionStep; the entry step
 * chooses the next one from his speed, direction and motion, and later steps either write a new
 * actionStep or leave through setState. The steps set stateTimer and wait for it to reach 0, but
 * do not count it down themselves. Except in the two net steps, commonTail ends the frame and may
 * still override a step that stayed in the state, so actionState must be current by then.
 */
#include "match/teamai/movingstate.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>

#include "match/actions/common/motionface.h"
#include "match/actions/actions.h"
#include "match/actions/common/motionmove.h"
#include "match/actions/common/motionspeed.h"
#include "match/control/motion/stop.h"
#include "match/teamai/keeperbusy.h"
#include "match/actions/command/interpreter.h"
#include "match/actions/keeper/family.h"
#include "match/actions/fall/knockdown.h"
#include "match/actions/fall/knocked.h"
#include "match/actions/turn/stopping.h"
#include "match/control/abilities.h"
#include "match/control/motion/netkeepout.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/speed.h"
#include "match/control/motion/personops.h"
#include "match/control/padcontrol.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/goal.h"
#include "match/core/lookpass.h"
#include "match/core/match.h"
#include "match/core/later.h"  // BallFreeTime
#include "match/core/sidedefence.h"
#include <cstdint>
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/squad.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/personstate.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/runlook.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "match/core/situation.h"

namespace {

constexpr int kIdleMotion = 0, kStopMotion = 36, kPullUpMotion = 18, kJogMotion = 704, kSlowDownMotion = 709,
              kPassRunMotion = 706;
// Shadow step: the opposing keeper watched within this, his own keeper's
// come-out waited on within this, the motion's speed spread in percent.
constexpr uint32_t kShadowLookDist = 2048, kShadowKeeperNear = 256;
constexpr int32_t kShadowSpeedSpread = 40;
// The jog line lies 128 inside the touch line, so jogStep starts slowing before watchStep's wider
// limit would react.
constexpr float kGoalLineX = 13465.0f, kTouchLineZ = 8729.0f, kJogLineZ = 8601.0f;

// The table holds entries 0 to 32, so longer times go through taiFramesToSteps and negative ones
// give 0 rather than index before the table.
int steps(int n) { return n < 0 ? 0 : n <= 32 ? int(FrameStepTable[n]) : taiFramesToSteps(n); }
// The speed above which the stop and slow-down motions start.
int32_t speedLimit(const PersonRecord* p) { return p->speedCap > 0 ? p->speedCap : mtTiredSpeed(p, 6400); }
// Within n of each other, n in 1/256 turns.
bool within(uint32_t a, uint32_t b, uint32_t n) { return mtAngleDiffAbs(a & 0xFFFFu, b & 0xFFFFu) <= n; }
bool openPlay() { return mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY; }

// A person without a squad record reads as ability 0, so callers need no null check of their own.
uint32_t ability(const PersonRecord* p, AbilityField f) {
    const SquadParamRecord* s = mtPersonSquad(p);
    return s ? mtAbilityBits(s->ability, f) : 0u;
}
// The movement ability the state's chances and timers read.
int32_t agility(const PersonRecord* p, uint32_t floor) { return int32_t(plRescalePercent(ability(p, ABIL_C14), floor)); }

// A blend of 0 starts the motion at the given frame at once. A person without a motion is left as
// he is.
void startMotion(PersonRecord* p, int id, float frame, int blend) {
    if (!p->motion) return;
    if (blend) sysMotionBlendTo(p->motion, id, frame, blend);
    else sysMotionStartAtFrame(p->motion, id, frame);
}
// The motion's playback speed spread by up to pct percent either way.
void spreadSpeed(PersonRecord* p, int32_t pct) {
    // Multiplies the speed the motion has now, so it belongs right after a motion start; repeated
    // on a running motion the spreads would compound. The random number is drawn even when there
    // is no motion.
    const int32_t s = mtRandomSpread(pct);
    if (p->motion) p->motion->speed *= 1.0f + float(s) / 100.0f;
}
// The motion's end frame: header byte 3 in units of two frames.
float endFrame(const PersonRecord* p) {
    // 0 means there is no motion or no header, and jogStep tests for that before comparing frames.
    return p->motion && p->motion->header ? float(2 * p->motion->header->spare3) : 0.0f;
}

// Clearing the step makes the new state begin at its entry. stateTimer is left alone, and a caller
// that wants another step must write it afterwards.
void setState(PersonRecord* p, uint8_t state) {
    p->actionState = state;
    p->actionStep = 0;
}

// The idle motion back when the motion counter has run out.
void resetIdle(PersonRecord* p) {
    // An idle motion still under way is left running, so calling this in successive frames does
    // not restart it.
    if (mtMotionIdOrNone(p) != kIdleMotion || mtMotionOver(p)) startMotion(p, kIdleMotion, 0.0f, 4);
}

bool insidePitch(float x, float z, float zLimit) { return std::fabs(x) <= kGoalLineX && std::fabs(z) <= zLimit; }
// The person's position n frames ahead at its present velocity.
bool aheadInside(const PersonRecord* p, int frames, float zLimit) {
    // vel holds x and z only, so vel[1] goes with pos[2].
    const float n = float(steps(frames));
    return insidePitch(p->pos[0] + p->vel[0] * n, p->pos[2] + p->vel[1] * n, zLimit);
}

// Held at 255 because the timer is a byte: 250 plus 20 stays at 255 instead of wrapping to 14.
void addWait(PersonRecord* p, int frames) {
    const int t = int(p->stateTimer) + frames;
    p->stateTimer = uint8_t(t > 255 ? 255 : t);
}

// How far the ball lies into the half the person attacks (negative in its own).
float ballAdvance(const PersonRecord* p) { return (mtSideOf(p) ? -1.0f : 1.0f) * mtBall->pos[0]; }

void watchStep(int person, PersonRecord* p);

void entryStep(int person, PersonRecord* p) {
    // Owner and holder are separate: the owner plays the ball on at 1024 above his own speed,
    // while a mere holder lets it go. An owner who is also the holder is released later, in
    // commonTail.
    if (BallOwner == person) {
        // The carried ball is played on ahead of him.
        ballKickWithCurve(uint32_t(person), p->facing, p->runSpeed + 1024, 0);
    } else if (BallHolder == person) {
        BallHolder = 0;
    }
    // The ball is close but its last touch is at least 8 frames' worth of steps old, so he goes
    // back to positioning instead of starting to slow down.
    if (openPlay() && BallTouchTimer >= float(steps(8)) && !ReceptionGuard && p->ballDist < 384) {
        setState(p, ACT_7_MOVE_TO_POSITION);
        return;
    }
    // 32 of 256 is 45 degrees. The stop, slow-down and pull-up motions start only when he faces
    // roughly the way he moves.
    const bool straight = within(p->facing, p->moveDir, 32);
    if (straight) {
        if (p->runSpeed >= speedLimit(p) && ReceptionGuard) {
            startMotion(p, kStopMotion, 0.0f, 4);
            p->motionSpeed = p->runSpeed;
            p->actionStep = TAI_S24_STOP;
            return;
        }
        // Tiredness lowers the speed that calls for a braking motion: 6912 at tiredness 0, 5712 at
        // 100. Below it he goes on to the choice by motion.
        if (p->runSpeed > (576 - int32_t(p->tiredness)) * 12) {
            if (openPlay()) {
                startMotion(p, kSlowDownMotion, 0.0f, 4);
                spreadSpeed(p, 8);
                p->actionStep = TAI_S24_JOG;
            } else {
                startMotion(p, kPullUpMotion, 4.0f, 4);
                p->actionStep = TAI_S24_PULL_UP;
            }
            p->motionSpeed = p->runSpeed;
            return;
        }
    }
    switch (mtMotionIdOrNone(p)) {
    case 0: case 106: case 193: case 274: case 276: case 295: case 296: case 297: case 299: case 300:
    case 421: case 422: case 711: case 908: case 915:
        resetIdle(p);
        p->actionStep = TAI_S24_STOP_TURN;
        return;
    // The down state runs in this same frame. commonTail still follows, but its changes of state
    // are barred because actionState is no longer 24.
    case 28: case 57:
        setState(p, ACT_16_KNOCKED_DOWN);
        actDownState(person);
        return;
    case 188: case 189:
        actStopToIdle(person, 0);
        p->actionStep = TAI_S24_STAND;
        return;
    default: break;
    }
    // Jogging on needs a motion without header flag 1, a speed of at least 3840 and a straight
    // run; the rest stop and turn to the ball.
    const bool halfCycle = p->motion && p->motion->header && (p->motion->header->flags & 1u);
    if (halfCycle || !within(p->facing, p->moveDir, 63) || p->runSpeed < 3840 ||
        mtGetSeqState(SEQ_1_SITUATION) == SIT_7_SCRIPTED_STOPPAGE || !straight) {
        resetIdle(p);
        p->actionStep = TAI_S24_STOP_TURN;
        return;
    }
    // Higher agility shortens the watch: a value of 80 gives 16 - 8 = 8 frames plus the random
    // part, a value of 20 gives 14 plus it.
    const int wait = 16 - agility(p, 20) / 10 + int(mtRandom(4));
    p->stateTimer = uint8_t(steps(wait));
    // The jog takes over at the frame the old motion had reached, so the stride is not thrown back
    // to its start.
    const float phase = p->motion ? p->motion->frame : 0.0f;
    if (mtMotionIdOrNone(p) != kJogMotion) startMotion(p, kJogMotion, phase, 8);
    p->actionStep = TAI_S24_WATCH;
    watchStep(person, p);
}

// Jogging on while watching the ball; a press, a break-out or the slow-down.
void watchStep(int person, PersonRecord* p) {
    if (p->motion) sysMotionKeepInLoop(p->motion);
    // Either call may already have moved him to another step or state, so nothing below may
    // overwrite it.
    if (actNearOppContact(person) || taiTryShadowPasser(person)) return;
    // Play has stopped, the ball is predicted past the goal line, or 32 frames at this velocity
    // would carry him off the pitch: he stops, without waiting for the timer.
    if (!openPlay() || std::fabs(mtBall->predX[0]) > kGoalLineX || !aheadInside(p, 32, kTouchLineZ)) {
        addWait(p, steps(16 + int(mtRandom(8))));
        p->actionStep = TAI_S24_STOP_TURN;
    } else if (p->stateTimer == 0) {
        // With the timer at 0 and neither branch taken he stays in this step, and the test repeats
        // next frame until the last touch is 11 frames' worth of steps old.
        if (taiTeamLacksBall(person) && BallHolder != 0 && ballAdvance(p) < 4096.0f) {
            setState(p, ACT_1_RUN);
        } else if (BallTouchTimer >= float(steps(11))) {
            addWait(p, steps(16 + int(mtRandom(8))));
            if (steps(20) <= int(p->tiredness)) {
                p->actionStep = TAI_S24_DRIFT;
            } else {
                // The second draw happens only on a failed chance. If the chance succeeds 70 times
                // in 100, he drifts in two thirds of the other 30, about 20, and stops to turn in
                // about 80.
                const bool failed = !mtChance(int16_t(agility(p, 20)));
                p->actionStep = failed && mtRandom(3) != 0 ? TAI_S24_DRIFT : TAI_S24_STOP_TURN;
            }
        }
    }
    // Also runs in the frame that picked the next step, so he keeps his line and eases towards
    // 5376 at tiredness 0, less when tired.
    p->moveDir = p->facing;
    plApproachRunSpeed(person, (448 - int32_t(p->tiredness)) * 12, 24);
}

void driftStep(int person, PersonRecord* p) {
    plDecelerate(person, 1024);
    // While a recently touched ball is free and he still moves, he keeps jogging straight ahead;
    // otherwise, in open play, he turns to the ball. The motions listed are left to the turning
    // branch.
    if (BallTouchTimer < float(steps(24)) && BallHolder == 0 && p->runSpeed != 0 && mtMotionIdOrNone(p) != 0 &&
        mtMotionIdOrNone(p) != 274 && mtMotionIdOrNone(p) != MOTION_STAND && mtMotionIdOrNone(p) != 897) {
        if (mtMotionIdOrNone(p) != kJogMotion) startMotion(p, kJogMotion, p->motion ? p->motion->frame : 0.0f, 0);
        p->moveDir = p->facing;
    } else if (openPlay()) {
        taiTurnTowards(person, p->angleToBall, 1);
    }
    if (p->stateTimer != 0) return;
    const int situation = mtGetSeqState(SEQ_1_SITUATION);
    if (situation == SIT_1_OPEN_PLAY) {
        // Restarts the same motion at its own frame with a blend of 4, so the stand state takes
        // over without a jump in the pose.
        if (p->motion && mtMotionIdOrNone(p) != kIdleMotion) startMotion(p, mtMotionIdOrNone(p), p->motion->frame, 4);
        setState(p, ACT_0_STAND);
    } else if (situation == SIT_7_SCRIPTED_STOPPAGE) {
        setState(p, ACT_51_CELEBRATION);
    } else if (situation == SIT_10_SCRIPTED_RESTART) {
        setState(p, ACT_46_PERIOD_END_REACTION);
    } else if (insidePitch(p->pos[0], p->pos[2], kTouchLineZ) && p->runSpeed > 1023 && p->formationPos != 0) {
        // Half a second of slowing down for a person still moving on the pitch; those with
        // formationPos 0 go straight to standing.
        p->stateTimer = uint8_t(mtFramesPerSecond / 2);
        p->actionStep = TAI_S24_WALK_BACK;
    } else {
        setState(p, ACT_0_STAND);
    }
}

void stopStep(int person, PersonRecord* p) {
    if (mtMotionOver(p)) {
        // A frame rate of 0 falls back to 60, which gives a pause of 30 up to 89. The half-second
        // base keeps him from moving off at once.
        const int fps = mtFramesPerSecond ? mtFramesPerSecond : 60;
        p->stateTimer = uint8_t(mtRandom(fps) + fps / 2);
        p->runSpeed = 0;
        startMotion(p, kIdleMotion, 0.0f, 4);
        p->actionStep = TAI_S24_STAND_STILL;
    } else {
        actApplyMotionFacing(person);
    }
    // Tested even in the frame the stop ends, so a chance at the ball can replace the standing
    // pause just set. The touch needs a ball within 193, less than 72 up and inside 45 degrees of
    // his facing.
    if (!ReceptionGuard && BallHolder != 0 && taiTeamLacksBall(person)) {
        taiTryReceiveBall(person);
    } else if (openPlay() && !ReceptionGuard && p->ballDist < 193 && mtBall->predY[0] > -72.0f &&
               std::fabs(mtBall->vertSpeed) < 3008.0f && within(p->facing, p->angleToBall, 32)) {
        setState(p, ACT_18_RUNNING_TOUCH);
    }
}

void jogStep(int person, PersonRecord* p) {
    if (mtMotionIdOrNone(p) == kJogMotion) {
        // Tiredness raises the rate and agility lowers it: tiredness 0 and agility 80 give 28 - 8
        // = 20.
        const int32_t rate = int32_t(p->tiredness) + 28 - agility(p, 50) / 10;
        plApproachRunSpeed(person, mtTiredSpeed(p, 4864), rate);
        // The jog lasts until the timer ends, or until the ball or he is about to leave the pitch.
        // Then the slow-down motion starts, and later frames take the branch below, where the
        // motion moves him.
        if (p->stateTimer != 0 && std::fabs(mtBall->predX[0]) <= kGoalLineX && aheadInside(p, 32, kJogLineZ)) return;
        startMotion(p, kSlowDownMotion, 0.0f, 0);
        spreadSpeed(p, 8);
        p->motionSpeed = p->runSpeed;
        return;
    }
    actApplyMotionMovement(person);
    // In open play he may run again once the end frame is passed, without playing the motion out.
    // An end frame of 0 means none is known, so he waits for the motion to finish.
    if (openPlay() && p->motion && endFrame(p) > 0.0f && p->motion->frame > endFrame(p)) {
        setState(p, ACT_1_RUN);
    } else if (mtMotionOver(p)) {
        startMotion(p, kIdleMotion, 0.0f, 4);
        p->stateTimer = mtFramesPerSecond;
        p->actionStep = TAI_S24_WALK_BACK;
    }
}

void stopTurnStep(int person, PersonRecord* p) {
    // This step lasts one frame; the timer set here is what waitStep later waits on.
    p->stateTimer = uint8_t(steps(16 + int(mtRandom(8))) / 2);
    actStopAndTurn(person, p->actionStep == TAI_S24_STOP_TURN ? p->angleToBall : p->facing);
    // Persons 1 and 12 are the first of each side, the keepers, and return to their own ready
    // state instead of standing.
    if (p->formationPos == 0 && (p->index == 1 || p->index == 12) && mtMotionIdOrNone(p) == kIdleMotion) {
        gkReturnToReady(person);
        return;
    }
    p->actionStep = TAI_S24_STAND;
}

// Standing and watching: a still person hands back to the player AI.
void standStep(int person, PersonRecord* p) {
    taiWatchOppKeeper(person);
    actStopToIdle(person, 0);
    // The command dispatch at the end is skipped once he has been handed over in open play. It
    // runs while he is still moving, or when play is stopped and he goes on to wait.
    if (p->runSpeed == 0) {
        if (openPlay()) {
            if (p->index == 1 || p->index == 12) {
                gkReturnToReady(person);
            } else {
                resetIdle(p);
                setState(p, ACT_7_MOVE_TO_POSITION);
            }
            return;
        }
        p->actionStep = TAI_S24_WAIT;
    }
    actDispatchCommand(person, 22);
}

void waitStep(int person, PersonRecord* p) {
    taiTurnTowards(person, p->angleToBall, 1);
    // A near ball in front of him cuts the wait short, though he must still have come to a
    // standstill.
    if (openPlay() && within(p->facing, p->angleToBall, 32) && p->ballDist < 320) p->stateTimer = 0;
    if (p->runSpeed != 0 || p->stateTimer != 0) return;
    switch (mtGetSeqState(SEQ_1_SITUATION)) {
    case SIT_1_OPEN_PLAY:
        if (p->index == 1 || p->index == 12) {
            gkReturnToReady(person);
        } else {
            resetIdle(p);
            setState(p, ACT_0_STAND);
        }
        break;
    case SIT_3_THROW_IN: setState(p, ACT_7_MOVE_TO_POSITION); break;
    case SIT_7_SCRIPTED_STOPPAGE: setState(p, ACT_51_CELEBRATION); break;
    case SIT_10_SCRIPTED_RESTART: setState(p, ACT_46_PERIOD_END_REACTION); break;
    default: setState(p, ACT_0_STAND); break;
    }
}

// Shadowing a passer, or standing out of his own keeper's way: he watches
// and leaves when the ball comes loose near him, a keeper has it in his
// hands, or his keeper has gone back to play.
void shadowStep(int person, PersonRecord* p) {
    const int oppKeeper = mtGroupFirstPerson(mtSideOf(p) ^ 1);
    // distTo holds squared distances, so the limit is squared too. The index test keeps him from
    // attending to himself.
    if (oppKeeper != p->index && p->distTo[oppKeeper] < kShadowLookDist * kShadowLookDist)
        mtPersonAttendTo(person, oppKeeper);
    // Spread about the motion's base step each frame, so it never compounds.
    actSetMotionSpeedFactor(person, 1.0f + float(mtRandomSpread(kShadowSpeedSpread)) / 100.0f);
    if (p->runSpeed >= speedLimit(p)) {
        startMotion(p, kStopMotion, 4.0f, 4);
        p->motionSpeed = p->runSpeed;
        p->actionStep = TAI_S24_STOP;
        return;
    }
    p->kickDir = uint16_t(p->angleToBall);
    // He turns to the ball only in frames where the stop step reports success, so braking comes
    // before turning.
    if (plStopStep(person, 0)) taiTurnTowards(person, p->angleToBall, 1);
    if (taiIsOppKeeperHolding(person) || taiIsOwnKeeperHolding(person)) {
        setState(p, ACT_1_RUN);
        return;
    }
    const int own = mtGroupFirstPerson(mtSideOf(p));
    const PersonRecord* k = mtPersonAt(own);
    // While his keeper is coming out close by he stays put, even with the timer at 0; this must
    // stand before the timer test.
    if (own != p->index && k->actionState == GK_157_COME_OUT && p->distTo[own] < kShadowKeeperNear * kShadowKeeperNear)
        return;
    if (p->stateTimer == 0) {
        setState(p, ACT_7_MOVE_TO_POSITION);
        return;
    }
    const bool nearerThanKeeper = p->ballDist < k->ballDist;
    // 255 marks an empty toucher history and is ruled out before the lookup.
    const bool keeperPlayedIt = LastToucherHistory[0] != 255 && mtPersonIndexOf(LastToucherHistory[0]) == own && mtBall->touchKind == 11 &&
                                k->actionState != GK_130_READY && k->actionState != GK_157_COME_OUT;
    // At 60 frames a second this holds once the timer is below 50.
    const bool late = int(p->stateTimer) < mtFramesPerSecond - 10;
    const bool heldByThem = BallHolder != 0 && taiTeamLacksBall(person);
    // The ball's direction must differ from the line to the ball by more than 95 of 256, about 134
    // degrees, which means it is rolling back towards him.
    const bool looseBy = nearerThanKeeper && !within(mtBall->dir, p->angleToBall, 95) && p->ballDist < 512;
    if ((keeperPlayedIt && nearerThanKeeper) || (late && (heldByThem || looseBy))) setState(p, ACT_1_RUN);
}

void walkBackStep(int person, PersonRecord* p) {
    plDecelerate(person, 256);
    if (p->stateTimer != 0 && insidePitch(p->pos[0], p->pos[2], kTouchLineZ)) return;
    setState(p, ACT_0_STAND);
}

// Leaves the state to go for the ball; then the opponents' knock and the
// frame's bookkeeping.
void commonTail(int person, PersonRecord* p) {
    // Nobody leaves this state's frame as holder, except through the net steps, which skip the
    // tail.
    if (BallHolder == person) {
        BallHolder = 0;
        BallFreeTime = 60.0f;
    }
    const int other = mtSideOf(p) ^ 1;
    const int m = mtMotionIdOrNone(p);
    // A step that has already changed actionState keeps its choice. The stop motion, the pass run
    // and the shadow step are not broken off here.
    if (p->actionState == ACT_24_MOVING && openPlay() && m != kPassRunMotion && m != kStopMotion &&
        p->actionStep != TAI_S24_SHADOW && !ReceptionGuard) {
        const uint8_t kind = uint8_t(mtBall->touchKind);
        const PersonRecord* chaser = mtPersonAt(mtPersonIndexOf(taiSideActivePair[other][0]));
        // The angle limit of 64 is a quarter turn to either side, so he goes for an opponent's
        // ball only when it is in front of him.
        if (BallHolder != 0 && taiTeamLacksBall(person) && within(p->facing, p->angleToBall, 64) &&
            p->ballDist < 768 && BallTouchTimer >= float(steps(12))) {
            setState(p, ACT_1_RUN);
        } else if ((BallHolder == 0 || kind == 5) && taiIsHumanControlled(person) && kind != 4 &&
                   p->runSpeed < mtTiredSpeed(p, 6400) && (p->runSpeed < 2048 || p->ballDist < chaser->ballDist) &&
                   BallTouchTimer >= float(steps(16)) && within(p->facing, p->angleToBall, 60)) {
            setState(p, ACT_1_RUN);
        } else if (p->stateTimer == 0 && kind == 11 && p->runSpeed < mtTiredSpeed(p, 4352) &&
                   BallTouchTimer >= float(steps(18)) && within(p->facing, p->angleToBall, 56) && p->ballDist < 512) {
            setState(p, ACT_27_RECEIVE_RUN);
        }
    }
    // Refreshes the other side's nearest pair around this person, which the knock test below
    // reads.
    spPickNearestPairToPerson(other, person, 1);
    const int o = mtPersonIndexOf(SideNearestPair[other][0]);
    // Knocks the nearest opponent down only at braking speed, 6912 at tiredness 0, when he runs
    // within 22.5 degrees of his facing and the two are less than 224 apart.
    if (SideNearestPair[other][0] != 255 && o != 0 && p->runSpeed > (576 - int32_t(p->tiredness)) * 12 &&
        within(p->facing, p->moveDir, 16) && p->distTo[o] < 224u * 224u)
        actKnockDown(o, person, 0);
    // No target ahead is written: the persons' targets are not reset at a
    // match start, and one left here would make the next match differ.
    if (taiIsHumanControlled(person)) {
        // The meet point is worked out before the ball action is assigned; keep this order.
        plBallMeetPointCached(person);
        taiAssignBallAction(person);
    }
    plGoalFrameBounds(person);
}

}  // namespace

int taiTryShadowPasser(int person) {
    PersonRecord* p = mtPersonAt(person);
    const uint8_t t = LastToucherHistory[0];
    // 255 and 0 stand for no toucher and must be ruled out before the lookup. The passer's side is
    // not tested, so a pass by either side counts.
    if (mtBall->touchKind != 2 || BallTouchTimer > float(steps(16)) || t == 255 || t == 0) return 0;
    const int passer = mtPersonIndexOf(t);
    if (passer == p->index || p->distTo[passer] >= 640u * 640u || !within(p->moveDir, p->angleTo[passer], 32))
        return 0;
    // Written directly because setState would clear the step. Setting the state as well lets a
    // caller in another state enter the shadow step.
    p->actionState = ACT_24_MOVING;
    p->actionStep = TAI_S24_SHADOW;
    p->stateTimer = uint8_t(steps(16));
    return 1;
}

void taiWatchOppKeeper(int person) {
    const PersonRecord* p = mtPersonAt(person);
    const int keeper = mtGroupFirstPerson(mtSideOf(p) ^ 1);
    if (keeper != p->index && p->distTo[keeper] < 384u * 384u) mtPersonAttendTo(person, keeper);
}

namespace {

constexpr int kNetStopMotion = 362, kNetTurnOutMotion = 913;
constexpr int kNetBodyParts[4] = {16, 7, 21, 2};
constexpr float kNetPushHeight = -384.0f;  // y grows downward

// Out of the net: the person leaves for state 253 at its step 20.
void leaveNet(PersonRecord* p) {
    // Written directly for the same reason: the next state must start at step 20, not at its
    // entry.
    p->actionState = ACT_253_STOPPAGE_STAND;
    p->actionStep = TAI_S24_NET;
}

// Stopped in the net on foot: push it where he stands, slow down, turn out.
void netStopStep(int person, PersonRecord* p) {
    // Comes before the motion test, so the net is also pushed in the frame the motion ends.
    mtGoalBodyPush(p->pos[0], kNetPushHeight, p->pos[2], p->facing);
    if (!mtMotionOver(p)) {
        plDecelerate(person, 1024);
        return;
    }
    startMotion(p, kNetTurnOutMotion, 0.0f, 8);
    leaveNet(p);
}

// Stopped by the net in the net-stop motion: the body pushes it until the
// motion ends, then the follow-on motion takes him out.
void netStep(int person, PersonRecord* p) {
    taiPushNetWithBody(person);
    if (!mtMotionOver(p)) {
        actApplyMotionMovement(person);
        return;
    }
    // Only the follow-on motion depends on having one; a person without a motion still leaves the
    // net.
    if (p->motion) {
        sysMotionChainNext(p->motion);
        sysMotionBlendFromPose(p->motion, 8);
    }
    leaveNet(p);
}

}  // namespace

void taiPushNetWithBody(int person) {
    const PersonRecord* p = mtPersonAt(person);
    // Outside the net-stop motion the body points do not touch the net, so netStep can call this
    // in each frame.
    if (mtMotionIdOrNone(p) != kNetStopMotion) return;
    for (int part : kNetBodyParts) {
        float at[3];
        taiGetBodyPartPoint(person, part, at);
        mtGoalBodyPush(at[0], at[1], at[2], p->facing);
    }
}

void taiState24(int person) {
    PersonRecord* p = mtPersonAt(person);
    // These settings come before the switch, so the net steps get them too. A changed actionStep
    // is acted on in the next frame, except where entryStep calls watchStep itself.
    mtPersonSetAttention(person, 1);
    plAddFatigue(person, -200);
    p->kickPower = 0;
    switch (p->actionStep) {
    // Both net steps end the frame without the common tail.
    case TAI_S24_NET_STOP: netStopStep(person, p); return;
    case TAI_S24_NET: netStep(person, p); return;
    case TAI_S24_WATCH: watchStep(person, p); break;
    case TAI_S24_DRIFT: driftStep(person, p); break;
    case TAI_S24_STOP: stopStep(person, p); break;
    case TAI_S24_JOG: jogStep(person, p); break;
    case TAI_S24_SLOW:
        if (plDecelerate(person, 1024) < 1024 || p->runSpeed < 1024) {
            startMotion(p, kIdleMotion, 0.0f, 4);
            setState(p, ACT_0_STAND);
        }
        break;
    case TAI_S24_SHADOW: shadowStep(person, p); break;
    case TAI_S24_WALK_BACK: walkBackStep(person, p); break;
    case TAI_S24_PULL_UP:
        actApplyMotionMovement(person);
        if (mtMotionOver(p)) {
            // The follow-on motion is chained before the stop-and-turn step, which then works from
            // that motion.
            if (p->motion) sysMotionChainNext(p->motion);
            p->actionStep = TAI_S24_STOP_TURN;
        }
        break;
    case TAI_S24_STOP_TURN:
    case TAI_S24_STOP_FACE: stopTurnStep(person, p); break;
    case TAI_S24_STAND: standStep(person, p); break;
    case TAI_S24_WAIT: waitStep(person, p); break;
    case TAI_S24_SETTLE:
        if (mtMotionOver(p)) {
            p->runSpeed = 0;
            startMotion(p, kIdleMotion, 0.0f, 4);
            setState(p, ACT_0_STAND);
        }
        break;
    case TAI_S24_STAND_STILL:
        taiTurnTowards(person, p->angleToBall, 1);
        // Needs the idle motion as well as the timer stopStep set. Until both hold he may still
        // try for a ball the other side has.
        if (mtMotionIdOrNone(p) == kIdleMotion && p->stateTimer == 0) setState(p, ACT_0_STAND);
        else if (!ReceptionGuard && BallHolder != 0 && taiTeamLacksBall(person)) taiTryReceiveBall(person);
        break;
    // Step 0 and any number not listed above start the state afresh.
    default: entryStep(person, p); break;
    }
    commonTail(person, p);
}
