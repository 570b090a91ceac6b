// The command interpreter: one handler per calling mode, a table of them.
#include "match/actions/command/interpreter.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include "match/actions/aerial/balloption.h"
#include "match/actions/command/command.h"
#include "match/actions/fall/downcalls.h"
#include "match/actions/command/interpreter_kit.h"
#include "match/actions/dribble/moves.h"
#include "match/actions/dribble/moverequest.h"
#include "match/actions/turn/ballturn.h"
#include "match/actions/command/bufferedkick.h"
#include "match/actions/pass/pass.h"
#include "match/actions/common/shared.h"
#include "match/actions/command/statecalls.h"
#include "match/actions/common/routines.h"
#include "match/ai/touchcmd.h"
#include "match/control/abilities.h"
#include "match/control/control.h"
#include "match/control/motion/opponents.h"
#include "match/control/motion/runoff.h"
#include "match/control/motion/speed.h"
#include "match/control/motion/stop.h"
#include "match/control/padcommand.h"
#include "match/control/padcontrol.h"
#include "match/control/queries/areas.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/keeperrelease.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/teamai/turns.h"
#include "match/core/squad.h"
#include "match/core/teamkey.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/ballplay.h"
#include "match/teamai/chasecalls.h"
#include "match/teamai/contact.h"  // taiCanWinBallNow
#include "match/teamai/runontouch.h"
#include "match/teamai/personstate.h"
#include "match/teamai/refcalls.h"
#include "runtime/motion.h"

namespace {
// Filled by position, so the order must match the fields of ActInterpreterCalls.
constexpr ActInterpreterCalls kRealCalls = {actTryBallTurn,   actPrepareBufferedKick, taiAssignBallAction,
                                            actTryBlockKick,  taiTryRunOntoBall,        taiPressHold,
                                            taiPressStep,     actChooseFirstTimeAction};
}  // namespace

// The handlers and actReadCommand call through this writable table, so replacing an entry
// redirects them all until the reset below.
ActInterpreterCalls actInterpreterCalls = kRealCalls;

void actInterpreterCallsReset() { actInterpreterCalls = kRealCalls; }

namespace {

using namespace interp;

constexpr uint32_t kAvoidRange2 = 409600u;   // 640 squared around the opposing active person
constexpr uint32_t kAvoidLimit = 112;        // the avoided direction may swing this far (n/256)
constexpr uint32_t kStumbleNear2 = 50176u;   // 224 squared
constexpr uint32_t kHandOverNear2 = 65536u;  // 256 squared

// Callers double the result: a stored 17 means frame 34. Without a header the result is 0, so
// their frame tests pass from the start.
int headerEndFrame(int motion) {
    const MotionHeader* h = sysMotionGetHeader(motion);
    return h ? h->spare3 : 0;  // header byte 3: the end frame / 2
}

int headerEventFrame(int motion) {
    const MotionHeader* h = sysMotionGetHeader(motion);
    return h ? h->eventFrame : 0;
}

void standMotion(MotionCtrl* c) {
    sysMotionStart(c, 0, 0);
    sysMotionBlendFromPose(c, 4);
}

int32_t ability(const PersonRecord* p, AbilityField f) {
    const SquadParamRecord* sq = mtPersonSquad(p);
    return sq ? int32_t(mtAbilityBits(sq->ability, f)) : 0;
}

// The pad direction passes when a pad drives the person or the way round the
// opposing active person swings it little.
bool avoidOk(const Cmd& x, uint32_t dir) {
    if (x.p->controlByte == 0) return true;
    // 112 of 256 is about 157 degrees, so the direction is refused only when the way round the
    // opponent nearly reverses it.
    return mtAngleDiffAbs(dir, plAvoidOppActiveDir(x.person, dir, kAvoidRange2)) <= kAvoidLimit;
}

// Drops the move request, the flick power and any buffered kick before standing, so that nothing
// left from the old action starts later.
uint8_t handOver(const Cmd& x, bool blend) {
    actClearMoveRequest(x.person);
    x.p->stateWordC = 0;  // the flick power
    x.p->resumeState = MT_RESUME_NONE;
    x.p->stateTimer = T(4);
    if (blend) sysMotionBlendFromPose(x.c, 4);
    return setState(x.p, ACT_0_STAND, 2);
}

// Gives modes 5 and 6 an early way out of a motion, for a holder with the opposing active person
// within 256.
bool holderNearOpp(const Cmd& x) {
    return BallHolder == x.person && plDistToOppActive(x.person) <= kHandOverNear2;
}

// ---- mode 0: stopped with the ball or after a touch ----
uint8_t mode0(const Cmd& x) {
    PersonRecord* p = x.p;
    const BallRecord& b = *mtBall;
    // This mode keeps no kick for later: a kick code is taken at once, and only if the ball can be
    // won now.
    const uint8_t k = actReadCommand(x.person, taiCanWinBallNow(x.person));
    if (k == 3) {
        // An owner whose timer has run out starts the run motion. Anyone else needs a pad
        // direction, and without one goes on to the checks below.
        if (p->stateTimer == 0 && BallOwner == x.person) {
            plStartRunMotion(x.person, 1);
            return 1;
        }
        if (ForcedDirCode) return setState(p, ACT_1_RUN, 0);
    } else if (kick6(k) || k == 15) {
        return take(p, k);
    } else if (enteredBase(k) || in(k, {36, 37, 38, 39})) {
        return 1;
    }

    if (taiGetControlState(x.person) == 0) return setState(p, ACT_7_MOVE_TO_POSITION, 0);

    bool toDirection = BallHolder != x.person;
    if (!toDirection) {
        // Height is negative, so below -256 means the ball is predicted more than 256 up. This
        // covers a slow ball of touch kind 5 close to the holder.
        if (b.touchKind == 5 && b.speed < 3072 && p->stateTimer == 0 && b.predY[0] < -256.0f && p->ballDist <= 168) {
            const uint32_t dir = taiPadDirToAngle(ForcedDirCode);
            if (avoidOk(x, dir) && actInterpreterCalls.tryBallTurn(x.person)) return 1;
            // A ball over 384 up, or a direction 32 or more of 256 (45 degrees) off the facing,
            // ends the call. At 300 up and 10 off, the dribble moves below still get their chance.
            if (b.predY[0] < -384.0f || mtAngleDiffAbs(dir, p->facing) >= 32) return 0;
        }
        // The scan must come before the start, which acts on the request.
        actScanMoveInput(x.person);
        if (actStartRequestedMove(x.person)) return 1;
        // Step 6 is set by the turning tap below, so this test keeps the tap from being repeated
        // on each call.
        if (p->actionStep != 6 && b.speed < 3072) {
            if (!ForcedDirCode) {
                if (!(p->heldWord & CMD_TURN)) return 0;
                // Turn held without a direction means turning to the attacked goal. Under 24 is
                // close enough, 96 or more goes to the run state if no ball turn starts, and a
                // value between, such as 50, gets the tap and step 6.
                const uint32_t d = mtAngleDiffAbs(p->facing, p->oppGoalDir);
                if (d < 24) return 1;  // already facing the goal: nothing to do
                if (actInterpreterCalls.tryBallTurn(x.person)) return 1;
                if (d >= 96) return setState(p, ACT_1_RUN, 0);
                if (BallOwner == x.person) {
                    ballKickWithCurve(uint32_t(x.person), p->facing, 128, 0);  // a tap to turn with
                    // Written after the kick, so the person still counts as holder whatever the
                    // kick did to this field.
                    BallHolder = uint8_t(x.person);
                }
                p->touchMode = 0;
                p->actionStep = 6;
                return 1;
            }
        }
    }

    // Everything from here on needs a pad direction.
    if (!ForcedDirCode) return 0;
    uint32_t dir = taiPadDirToAngle(ForcedDirCode);
    if (x.c->motionId == 111) dir = mtAngleApproach(dir, p->facing, 16384);
    if (avoidOk(x, dir) && actInterpreterCalls.tryBallTurn(x.person)) return 1;
    // A pad-driven person whose team lacks a held ball heads straight for the pad direction;
    // everyone else starts along the current facing.
    p->moveDir = uint16_t(p->controlByte == 0 && BallHolder != 0 && taiTeamLacksBall(x.person) == 1 ? dir : p->facing);
    if (x.c->motionId == 111) {
        sysMotionStart(x.c, 106, 0);
        actClearMoveRequest(x.person);
        p->repeatTimer = 0;
        return setState(p, ACT_1_RUN, 72);
    }
    // With the ball owned, or held within 128, the run motion starts at once. Otherwise the person
    // slows down and enters state 1 from its first step.
    if (BallOwner == x.person || (BallHolder == x.person && p->ballDist < 128)) {
        plStartRunMotion(x.person, 1);
        return 1;
    }
    if (x.c->motionId != 0) sysMotionStart(x.c, 0, 0);
    plDecelerate(x.person, 1024);
    return setState(p, ACT_1_RUN, 0);
}

// ---- mode 1: the run ----
uint8_t mode1(const Cmd& x) {
    PersonRecord* p = x.p;
    const BallRecord& b = *mtBall;
    // The polling reader is used here and in mode 4 so that a repeated shot press works while
    // running.
    const uint8_t k = actPollCommand(x.person);
    // Each call takes 1 off and each code 15 adds 2, so holding the command gains 1 per call: 2,
    // 3, 4 and so on from 0.
    if (p->lookDir) p->lookDir--;
    if (k == 3) return p->runSpeed >= fastRun(p) ? take(p, 3) : 0;
    if (kick6(k)) return take(p, k);
    if (k == 36 || k == 38) return setState(p, ACT_5_KICK, 0);
    if (k == 15) {
        p->lookDir = uint16_t(p->lookDir + 2);
        // Until the count reaches 8, on the seventh call in a row from 0, each call tries a
        // tackle. A person who touched the ball last skips the wait.
        if (mtLastToucher() != x.person && p->lookDir < 8) return uint8_t(actTryTackle(x.person));
        return take(p, 15);
    }
    if (enteredBase(k) || in(k, {37, 39, 40})) return 1;

    // Comes after the fresh commands, so a new kick or call goes before the one waiting.
    if (buffered(p) && actInterpreterCalls.prepareBufferedKick(x.person)) return 1;

    // A loose ball predicted at least 384 up in the attacked area, last touched by somebody else,
    // moves a pad-driven person to step 32 of the run.
    if (p->controlByte == 0 && plInAttackedPenaltyArea(x.person) && BallHolder == 0 &&
        b.touchKind != 13 && b.touchKind != 11 && b.predY[0] <= -384.0f && mtLastToucher() != x.person)
        return setState(p, ACT_1_RUN, 32);

    if (ForcedDirCode) {
        // Renewed while a direction is held, so a short gap in the input does not stop the run.
        p->timerA = T(3);
        return uint8_t(actInterpreterCalls.tryBallTurn(x.person));
    }
    if (p->timerA) return 0;
    // The holder keeps running while the ball has no owner, as it may between two touches.
    if (BallHolder == x.person && BallOwner == 0) return 0;
    p->actionStep = 24;
    // The owner gets step 24 alone; a person without the ball also goes through the stop step.
    if (BallOwner == x.person) return 1;
    plStopStep(x.person, 0);
    return 1;
}

// ---- mode 3: an action that may end in a stumble ----
uint8_t mode3(const Cmd& x) {
    PersonRecord* p = x.p;
    p->runDir = p->facing;
    if (!buffered(p)) {
        // The 1 reads the command as if the ball were playable, so a kick can be stored before the
        // ball is in reach.
        const uint8_t k = actReadCommand(x.person, 1);
        if (kick6(k)) {
            buffer(x, k);
            // Storing a kick ends the call, so the stumble is not tested this time.
            return 0;
        }
    }
    // A stumble needs all of these: the motion over, no ball held, the opponent closer than 224
    // and a speed above the fast run.
    if (!sysMotionEnded(x.c) || BallHolder == x.person || plDistToOppActive(x.person) >= kStumbleNear2 ||
        p->runSpeed <= fastRun(p))
        return 0;
    // A rescaled value of 40 gives a draw of 60; if that is a percentage, he stays up with 0.6 *
    // 0.9 = 54 percent.
    const int32_t a = int32_t(plRescalePercent(uint32_t(ability(p, ABIL_B0)), 50)) + 20;
    // Keeps its feet on a balance draw and then nine in ten.
    if (mtChance(int16_t(a)) && mtRandom(10) != 0) return 0;
    return setState(p, ACT_16_KNOCKED_DOWN, 0);
}

// ---- mode 4: the fast run (state 3) ----
uint8_t mode4(const Cmd& x) {
    PersonRecord* p = x.p;
    const uint8_t k = actPollCommand(x.person);
    if (p->lookDir) p->lookDir--;
    if (kick6(k)) return take(p, k);
    if (k == 15) {
        p->lookDir = uint16_t(p->lookDir + 2);
        // The same count as in mode 1 but with a limit of 6, reached on the fifth call in a row
        // from 0. A tackle that does not start falls through to the dribble moves.
        if (p->lookDir >= 6) return take(p, 15);
        if (actTryTackle(x.person)) return 1;
    } else if (enteredBase(k) || in(k, {36, 37, 38, 39, 40})) {
        return 1;
    }
    if (BallHolder != x.person) return 0;
    actScanMoveInput(x.person);
    return actStartRequestedMove(x.person) ? 1 : 0;
}

// ---- mode 5: state 14, the first step after a take or a catch ----
// Steps 5 and 6 of mode 5: the end of the motion, or its finish by the team AI.
uint8_t mode5EndOrRun(const Cmd& x) {
    PersonRecord* p = x.p;
    // At the end of the motion a buffered kick goes first, then a ball turn; failing both, the
    // holder stands and anyone else goes to state 27.
    if (sysMotionEnded(x.c)) {
        standMotion(x.c);
        p->runSpeed = 0;
        KeeperReleaseKind = 1;
        if (buffered(p)) {
            actRestoreSavedState(x.person);
            return 1;
        }
        if (actInterpreterCalls.tryBallTurn(x.person)) return 1;
        p->actionStep = 0;
        if (BallHolder == x.person) {
            p->actionState = ACT_0_STAND;
        } else {
            p->actionState = ACT_27_RECEIVE_RUN;
            p->receiveStep = 255;
        }
        return 1;
    }
    if (!taiChainMotionStep(x.person)) return 0;
    // The kick is restored only if this person touched the ball last.
    if (mtLastToucher() == x.person && buffered(p)) {
        actRestoreSavedState(x.person);
        return 1;
    }
    if (actInterpreterCalls.tryBallTurn(x.person)) return 1;
    // Cleared before the run, because mode 1 would otherwise try to start the old kick.
    p->resumeState = MT_RESUME_NONE;
    return setState(p, ACT_1_RUN, 0);
}

uint8_t mode5(const Cmd& x) {
    PersonRecord* p = x.p;
    MotionCtrl* c = x.c;
    // Read only while nothing is stored, so the first kick wins and later presses do not replace
    // it.
    if (!buffered(p)) {
        const uint8_t k = actReadCommand(x.person, 1);
        if (kick6(k)) buffer(x, k);
    }
    // From frame 16 a holder under pressure with no kick waiting gives up the rest of the motion.
    if (!buffered(p) && c->frame >= 16.0f && holderNearOpp(x)) return handOver(x, false);

    if ((c->motionId == 799 || c->motionId == 840) && p->controlByte != 0 && !buffered(p) && c->frame > 18.0f &&
        mtBall->prevTouchKinds[0] == 12) {
        // The keeper's automatic throw-out to the nearest field player.
        const float tx = p->side ? 4096.0f : -4096.0f;
        // The facing half of the turn picks the sign, so the sort point lies on one side or the
        // other of the pitch's long axis.
        const float tz = p->facing > 32768 ? 1024.0f : -1024.0f;
        spSortSideByDistTo(p->side, tx, tz, 0);
        p->targetPerson = uint8_t(plOwnNearestOther(x.person));
        p->kickMode = 0;
        KeeperReleaseKind = 3;
        // Supplies a made-up pad direction opposite refDir for the ball turn below. The cast wraps
        // in 16 bits: 40000 + 32768 becomes 7232.
        ForcedDirCode = taiAngleToPadDir(uint16_t(p->refDir + 32768u));
        ballPredictPath(T(24));
        if (actInterpreterCalls.tryBallTurn(x.person)) {
            // Set before the call, which switches on it. The target and mode 0 chosen above
            // survive there unless the stick gate passes.
            p->resumeState = ACT_5_KICK;
            actStartBufferedKick(x.person);
        } else {
            setState(p, ACT_0_STAND, 0);
        }
        return 1;
    }

    // Past frame 22 this motion can be cut short by a waiting kick or a pad direction.
    if (c->motionId == 850 && c->frame > 22.0f && (buffered(p) || ForcedDirCode)) {
        sysMotionBlendToPose(c, 554, 10.0f, 8);
        p->moveDir = p->facing;
        if (buffered(p)) {
            actRestoreSavedState(x.person);
            return 1;
        }
        if (actInterpreterCalls.tryBallTurn(x.person)) return 1;
        setState(p, ACT_1_RUN, 55);
    }
    return mode5EndOrRun(x);
}

// ---- mode 6: state 14, the later steps ----
uint8_t mode6(const Cmd& x) {
    PersonRecord* p = x.p;
    MotionCtrl* c = x.c;
    if (!buffered(p)) {
        const uint8_t k = actReadCommand(x.person, 1);
        // Unlike mode 5, this mode also stores codes 36 to 40.
        if (kick6(k) || in(k, {36, 37, 38, 39, 40}))
            buffer(x, k);
        else if (enteredBase(k))
            return 1;
    }
    const uint32_t m = c->motionId;
    // Each group of motions has its own earliest exit. The first two go on into the run; those
    // further down hand over only when the holder is under pressure.
    if (in(m, {837, 839, 843})) {
        if (c->frame > 34.0f) {
            actContinueRun(x.person, 0);
            p->moveDir = p->facing;
            // Set after the run has been continued, so that its motion goes on from frame 4.
            c->frame = 4.0f;
            return 1;
        }
    } else if (m == 845) {
        if (c->frame >= 28.0f) {
            actContinueRun(x.person, 0);
            p->moveDir = p->facing;
            return 1;
        }
    } else if (in(m, {838, 844, 868, 869, 879})) {
        // straight to the end of the motion
    } else if (m == 878) {
        // A motion of length 50 can be left from frame 38.
        if (c->frame >= float(sysMotionLength(int(m)) - 12) && holderNearOpp(x)) return handOver(x, true);
    } else if (m == 371 || m == 882) {
        if (c->frame >= float(2 * headerEndFrame(int(m))) && holderNearOpp(x)) return handOver(x, true);
    } else if (c->frame >= 22.0f && holderNearOpp(x)) {
        return handOver(x, true);
    }

    if (!taiChainMotionStep(x.person)) return 0;
    // As in mode 5, a stored kick survives only if this person made the last touch; otherwise it
    // is dropped just below.
    if (mtLastToucher() == x.person && buffered(p)) {
        actRestoreSavedState(x.person);
        return 1;
    }
    p->resumeState = MT_RESUME_NONE;
    if (c->motionId == 106) {
        sysMotionStart(c, 554, 10);
        // Compared before moveDir is overwritten on the next line, which would make the difference
        // 0. At 96 of 256 (135 degrees) or more the speed is lost.
        if (mtAngleDiffAbs(p->moveDir, p->facing) >= 96) p->runSpeed = 0;
        p->moveDir = p->facing;
        sysMotionBlendFromPose(c, 4);
    } else if (c->motionId != 554) {
        standMotion(c);
        return setState(p, ACT_0_STAND, 0);
    }
    // The header is looked up again because the motion may have changed since m was read. Step 18
    // needs the frame to have reached sectionStart; without a header the run takes step 55.
    const MotionHeader* h = sysMotionGetHeader(c->motionId);
    return setState(p, ACT_1_RUN, h && c->frame >= float(h->sectionStart) ? 18 : 55);
}

// ---- mode 7: state 11 ----
uint8_t mode7(const Cmd& x) {
    PersonRecord* p = x.p;
    const BallRecord& b = *mtBall;
    if (x.c->motionId == 923) return 0;
    if (runOffPairHeld(p) && BallHolder != x.person && p->moveDelay != 1) return holdRunOff(p);
    // Values 1 and 3 keep a person in this mode through the two exits to state 24 that follow.
    const bool delayFree = p->moveDelay != 1 && p->moveDelay != 3;
    if (delayFree && BallOwner != x.person && taiTeamLacksBall(x.person) == 1) {
        p->touchMode = 0;
        return setState(p, ACT_24_MOVING, 0);
    }
    const bool flicked = p->stateWordC != 0;  // the flick power of a dribble move
    if (delayFree && p->actionState == ACT_11_PASS_RECEIVER && p->controlByte == 0 && flicked && !taiHasController(x.person)) {
        p->touchMode = 0;
        return setState(p, ACT_24_MOVING, 0);
    }

    bool playOn;
    if (openPlay())
        playOn = p->moveDelay == 1 || p->moveDelay == 2 || mtLastToucher() == x.person || b.touchKind == 1;
    else
        playOn = mtAngleDiffAbs(p->angleToBall, b.dir) >= 96 && mtAngleDiffAbs(p->facing, b.dir) >= 64;
    if (!playOn && b.touchKind != 6) {
        int32_t a = int32_t(plRescalePercent(uint32_t(ability(p, ABIL_G14)), 60));
        // The team's key person gets 10 more, capped at 99, so 92 becomes 99 and not 102. A won
        // draw leads to state 1, a lost one to state 24.
        if (p->squadSlot == TeamKeySlot[p->team & 1]) a += 10;
        if (a > 99) a = 99;
        p->actionStep = 0;
        p->actionState = mtChance(int16_t(a)) ? 1 : 24;
        return 1;
    }

    if (BallHolder != 0 && BallHolder != x.person) {
        p->touchMode = 0;
        return setState(p, ACT_24_MOVING, 0);
    }

    if (!buffered(p)) {
        const uint8_t k = actReadCommand(x.person, 1);
        if (k == 4 || k == 9 || k == 10) {
            buffer(x, k);
        } else if (k == 5) {
            // A pad-driven receiver's pass waits until the ball has been touched long enough ago.
            if (p->controlByte != 0 || BallHolder == x.person || float(T(6)) <= BallTouchTimer) p->resumeState = ACT_5_KICK;
            actStartBufferedKick(x.person);
        } else if (k == 6) {
            p->resumeState = ACT_6_KICK_OTHER_KIND;
            if (p->strikeSpeed == 2 || p->strikeSpeed == 3) {
                // Kick mode, bytes and direction are filled in by hand here, because
                // actStartBufferedKick would give a pad-driven person mode 1 or 3 instead of 4.
                p->kickMode = 4;
                for (uint8_t& kb : p->kickBytes) kb = 0;
                p->kickDir = p->facing;
            } else {
                actStartBufferedKick(x.person);
            }
        } else if (k == 8) {
            // At strikeSpeed 2 the pass is turned into a kick of state 6 with mode 7.
            if (p->strikeSpeed == 2) {
                p->resumeState = ACT_6_KICK_OTHER_KIND;
                p->kickMode = 7;
                for (uint8_t& kb : p->kickBytes) kb = 0;
                p->kickDir = p->facing;
            } else {
                p->resumeState = ACT_8_PASS;
                // Set before the call, which starts the pass aim for state 8.
                p->kickPower = 16;
                actStartBufferedKick(x.person);
            }
        }
    }

    // A person with the ball goes to the carrier touch, so the buffered kick is not tried from
    // this handler on that call.
    if (p->actionState != ACT_2_FIRST_TOUCH && p->actionState != ACT_14_RECEIVE && (BallOwner == x.person || BallHolder == x.person)) {
        actCarrierTouch(x.person);
        return 1;
    }
    return uint8_t(actInterpreterCalls.prepareBufferedKick(x.person));
}

// ---- mode 8: state 1, a step that waits for the ball ----
uint8_t mode8(const Cmd& x) {
    PersonRecord* p = x.p;
    const uint8_t k = actReadCommand(x.person, taiCanWinBallNow(x.person));
    // Without a pad direction the dash does nothing, and the person keeps waiting.
    if (k == 3) return ForcedDirCode ? setState(p, ACT_1_RUN, 0) : 0;
    if (kick6(k)) return take(p, k);
    if (enteredBase(k) || in(k, {36, 37, 38, 39, 40})) return 1;
    if (!ForcedDirCode) return 0;
    // The first 6 frames of motion 47 play out before a direction can start the run.
    if (x.c->motionId == 47 && x.c->frame <= 6.0f) return 0;
    return setState(p, ACT_1_RUN, 1);
}

// ---- mode 10: state 14, the end of a chained motion ----
uint8_t mode10(const Cmd& x) {
    PersonRecord* p = x.p;
    MotionCtrl* c = x.c;
    const BallRecord& b = *mtBall;
    if (!buffered(p)) {
        const uint8_t k = actReadCommand(x.person, 1);
        if (kick6(k)) buffer(x, k);
    }
    if (!sysMotionEnded(c)) return 0;
    sysMotionChainNext(c);
    // Looked up after the chain step, so the mirror flag is that of the new motion.
    const MotionHeader* h = sysMotionGetHeader(c->motionId);
    if (h && (h->keepMirror & 1)) c->mirror ^= 1;
    sysMotionBlendFromPose(c, 4);
    p->moveDir = p->facing;
    if (buffered(p)) {
        actRestoreSavedState(x.person);
        return 1;
    }
    if (actInterpreterCalls.tryBallTurn(x.person)) return 1;
    // The motion that follows decides the state: 0 stands and 17 goes to state 3. After others, a
    // ball over 312 away and faster than the person also gives state 3, and anything else the run
    // at step 18.
    if (c->motionId == 0) return setState(p, ACT_0_STAND, 0);
    if (c->motionId == 17) return setState(p, ACT_3_DRIBBLE, 0);
    if (p->ballDist > 312 && b.speed > p->runSpeed) return setState(p, ACT_3_DRIBBLE, 0);
    return setState(p, ACT_1_RUN, 18);
}

// ---- mode 12: state 14, after a kick or a pass is played ----
uint8_t mode12(const Cmd& x) {
    PersonRecord* p = x.p;
    MotionCtrl* c = x.c;
    if (!buffered(p)) {
        const uint8_t k = actReadCommand(x.person, 1);
        if (kick6(k)) buffer(x, k);
    }
    // Tested again because the read just above may have stored a kick, which then skips this
    // branch.
    if (!buffered(p)) {
        if (ForcedDirCode) {
            if (actInterpreterCalls.tryBallTurn(x.person)) return 1;
            // If no ball turn starts, the holder may run off from twice the stored end frame,
            // without waiting for the motion to finish.
            if (c->frame >= float(2 * headerEndFrame(c->motionId)) && BallHolder == x.person) {
                plStartRunMotion(x.person, 1);
                return 1;
            }
        }
        if (!sysMotionEnded(c)) return 0;
        sysMotionChainNextBlend(c);
        return setState(p, ACT_0_STAND, 0);
    }
    // A stored kick first waits for the last touch to be old enough, then for the motion test
    // below.
    if (BallTouchTimer < float(T(14))) return 0;
    if (openPlay()) {
        // A stored event frame of 10 keeps the kick waiting through frame 24.
        if (c->frame <= float(2 * headerEventFrame(c->motionId) + 4)) return 0;
    } else if (!sysMotionEnded(c)) {
        return 0;
    }
    // A stored state 3 is a run and not a kick, so it is started here instead of being restored.
    if (p->resumeState == ACT_3_DRIBBLE) {
        if (BallOwner == x.person) {
            plStartRunMotion(x.person, 1);
        } else {
            sysMotionStartAtPos(c, 692, 0);
            setState(p, ACT_1_RUN, 0);
        }
        const int32_t pace = int32_t(plRescalePercent(uint32_t(ability(p, ABIL_B21)), 50));
        // Tiredness 3 with a pace of 57 gives 3 - 5 + 28 = 26, as the division drops the
        // remainder.
        const int32_t rate = int32_t(p->tiredness) - pace / 10 + 28;
        plApproachRunSpeed(x.person, p->kickBoost, rate);
        return 1;
    }
    sysMotionStart(c, 0, 0);
    actRestoreSavedState(x.person);
    p->runSpeed = 0;
    return 1;
}

// Returns 0, which leaves the person's current action as it is.
uint8_t modeUnused(const Cmd&) { return 0; }

using ModeHandler = uint8_t (*)(const Cmd&);

// The modes of the states that go for, wait for and receive the ball.
uint8_t receiving(const Cmd& x) { return actDispatchReceiveMode(x.person, x.mode); }

constexpr int kModes = 24;
// The mode number is the index, so entries must keep their places. Modes 11, 15 to 18, 20, 22 and
// 23 share one handler, which passes the number on.
constexpr ModeHandler kModeTable[kModes] = {
    mode0,      mode1,     modeUnused, mode3,      mode4,      mode5,      mode6,      mode7,
    mode8,      modeUnused, mode10,    receiving,  mode12,     modeUnused, modeUnused, receiving,
    receiving,  receiving, receiving,  modeUnused, receiving,  modeUnused, receiving,  receiving,
};

}  // namespace

// Runs the handler of one mode for a person. A staggering person takes no command, and a
// knocked-down one only in open play.
uint8_t actDispatchCommand(int person, uint8_t mode) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (p->actionState == ACT_20_STAGGER) return 0;
    if (p->actionState == ACT_16_KNOCKED_DOWN && !openPlay()) return 0;
    // The handlers use the table entry and the motion pointer without checking them, so both are
    // checked here.
    if (mode >= kModes || !p->motion) return 0;
    return kModeTable[mode](Cmd{person, p, p->motion, mode});
}
