// The tackle state's stand challenge and its hold-off, the starters of the
// turn and fall after a sliding challenge, the commanded slide, and the
// reaction and recovery steps other routines start in the state.
#include <algorithm>
#include "match/core/actionstates.h"
#include "match/core/reads.h"
#include <cmath>
#include <cstdlib>

#include "match/actions/aerial/landing.h"
#include "match/actions/common/motionface.h"
#include "match/actions/defend/tackle.h"
#include "match/actions/defend/tackle_kit.h"
#include "match/actions/defend/tacklesteps.h"
#include "match/actions/fall/downcalls.h"
#include "match/actions/common/joints.h"
#include "match/actions/receive/kindchoice.h"
#include "match/actions/common/shared.h"
#include "match/actions/turn/stopping.h"
#include "match/actions/strike/strikestart.h"
#include "match/actions/fall/fallchoice.h"
#include "match/control/motion/contest.h"
#include "match/control/motion/netkeepout.h"
#include "match/control/motion/runoff.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/opponents.h"
#include "match/control/motion/speed.h"
#include "match/control/motion/personops.h"
#include "match/control/motion/target.h"
#include "match/control/queries/areas.h"
#include "match/core/framepoint.h"
#include "match/core/lookpass.h"
#include "match/core/level.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/chasepoint.h"  // taiChooseChasePoint
#include "match/teamai/runontouch.h"  // taiTryRunOntoBall
#include "match/teamai/receiveanswers.h"  // taiQuickReceiveDone, actRunOnSpeed
#include "match/teamai/receivelines.h"  // taiBallComesStraight
#include "match/teamai/shouldercontact.h"  // taiTryShoulderContact
#include "match/teamai/personstate.h"
#include "match/teamai/reach.h"
#include "match/teamai/runlook.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/tacklecalls.h"
#include "match/teamai/teamai.h"

using namespace tackle;

namespace {

constexpr uint32_t CMD_SLIDE = 0x20000;  // held: the sliding tackle
// Does nothing for a person without a motion, so the callers below may use it unguarded.
void chain(PersonRecord* p) {
    if (p->motion) sysMotionChainNext(p->motion);
}
// A control byte of zero counts as driven by the pad. Other values take the computer's branches,
// which load waits by level and choose slides themselves.
bool padDriven(const PersonRecord* p) { return p->controlByte == 0; }
// Reads the flag of the person's own team. The mask reduces the team number to one of the two
// sides.
bool awaits(const PersonRecord* p) { return SideOutOfPossession[p->team & 1] != 0; }
int pathPoint(int frames) { return pathIndex(T(frames)); }
// Direction from the person to the point the ball is predicted to reach, not to where it is now.
// The steps below aim with it so that he turns ahead of a moving ball.
uint32_t predAngle(const PersonRecord* p, int frames) {
    const int k = pathPoint(frames);
    return mtAngleToPoint(p, mtBall->predX[k], mtBall->predZ[k]);
}

constexpr int kLevelWait[7] = {32, 16, 8, 4, 4, 4, 4};
// The cap at 6 keeps higher levels inside the seven entries. Level 0 waits 32 frames, level 1
// waits 16, and from level 3 on the wait stays at 4.
int levelWait() { return kLevelWait[std::min<int>(LevelSetting, 6)]; }

// A countdown loaded from a step count, held to its byte.
uint8_t steps8(int32_t n) { return uint8_t(std::clamp<int32_t>(n, 0, 255)); }

// Slide margin by the tenths of the tackle skill.
int32_t slideMargin(int32_t skill) {
    // Integer division picks the band, so a skill of 85 falls under 8 and gives 4096. The results
    // are squares (44, 48, 56, 64 and 72 units) because actTackleStep8 adds them to a squared
    // distance.
    switch (skill / 10) {
        case 6: return 2304;
        case 7: return 3136;
        case 8: return 4096;
        case 9: return 5184;
        default: return 1936;
    }
}

// The opposing first active person.
PersonRecord* oppActive(const PersonRecord* p) { return mtPerson(taiSideActivePair[(p->side ^ 1) & 1][0]); }

}  // namespace

// Refuses while a loose ball has only just been touched, then splits by who drives the person. On
// 1 the caller must leave the rest of its step alone, as actTackleStep17 does, or it would write
// over the state just set.
int actTryCommandState13(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!BallHolder && BallTouchTimer <= float(T(8))) return 0;
    if (padDriven(p)) {
        if (!BallHolder) {
            const int k = pathPoint(10);
            // The limit is 1024 units squared, measured to a predicted ball point. It applies to a
            // loose ball only; with a holder the held button is enough.
            if (distSq(p, mtBall->predX[k], mtBall->predZ[k]) > 1048576) return 0;
        }
        if (p->heldWord & CMD_SLIDE) {
            mtSetActionState(p, ACT_13_STRIKE, 0);
            return 1;
        }
        return 0;
    }
    return actTryStrikeStart(p->index) ? 1 : 0;
}

// Compares the line through two bones with the line from the first bone to the ball's predicted
// point, and starts motion 751 if the ball lies far enough round on the side this motion can turn
// to. Nothing on the person is changed before the last refusal.
int actTryTurnChallenge751(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!BallHolder) {
        const int k = pathPoint(10);
        if (distSq(p, mtBall->predX[k], mtBall->predZ[k]) > 262144) return 0;
    }
    const bool mir = mirrorOf(p) != 0;
    actBoneWorldPos(p->index, mir ? 12 : 13);
    // Both bone lookups write the shared BodyPoint, so the first result has to be copied out
    // before the second call replaces it.
    const float p1x = BodyPoint[0], p1z = BodyPoint[2];
    actBoneWorldPos(p->index, mir ? 13 : 12);
    const float p2x = BodyPoint[0], p2z = BodyPoint[2];
    const uint32_t a = mtAngleTo(p2x, p2z, p1x, p1z);
    const int k8 = pathPoint(8);
    const uint32_t c = mtAngleTo(p1x, p1z, mtBall->predX[k8], mtBall->predZ[k8]);
    // A mirrored motion turns the other way, so the ball must lie on the side that matches the
    // mirror flag.
    if (mtAngleAhead(c, a) != mir) return 0;
    // Angles here run 65536 to the turn. The turn is held to 30037 (165 degrees), and one below
    // 8192 (45 degrees) is not worth starting.
    const uint32_t turn = std::min<uint32_t>(mtAngleDiff(c, a), 30037);
    if (turn < 8192) return 0;
    start(p, 751, 0.0f);
    p->wantDir = uint16_t(add(p->facing, -mirrorSign(p) * int32_t(turn)));
    // The turn is spread over the motion's length less two frames. A turn of 16384 over a 34-frame
    // motion gives 512 a frame, and a motion too short to divide by gets no turn at all.
    const int32_t n = sysMotionLength(751) - 2;
    p->turnRate = uint16_t(n > 0 ? int32_t(turn) / n : 0);
    p->actionStep = 198;
    return 1;
}

// Takes over a running challenge motion once its event frame is reached, provided the target is
// close, ahead and on the motion's side, and the ball's predicted point also lies ahead. On
// success the person leaves the tackle state for the knocked-down one.
int actTryFallChallenge358(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const uint32_t m = mtMotionIdOf(p);
    if (headerKindByte(m) != 30) return 0;  // a standing tackle
    if (mtMotionFrameOf(p) < float(eventFrame(m))) return 0;
    const PersonRecord* t = target(p);
    const uint32_t at = p->angleTo[t->index];
    const bool mir = mirrorOf(p) != 0;
    // 262144 is 512 units squared. The side test matches the mirror flag because the fall can only
    // go to the side the motion already leans to.
    if (p->distTo[t->index] >= 262144 || mtAngleDiffAbs(p->facing, at) >= 56 || mtAngleAhead(at, p->facing) != mir) return 0;
    actBoneWorldPos(p->index, mir ? 12 : 13);
    const int k = pathPoint(10);
    if (mtAngleDiffAbs(p->facing, mtAngleTo(BodyPoint[0], BodyPoint[2], mtBall->predX[k], mtBall->predZ[k])) > 40) return 0;
    if (m == 750) p->facing = uint16_t(add(p->facing, mir ? 5461 : -5461));  // 30 degrees
    start(p, 358, 4.0f);
    p->turnRate = uint16_t(plTurnPerFrameForMotion(p->index, 15));
    // The motion was started at frame 4, so the facing is moved on by the four frames of turning
    // that were skipped. A rate of 300 adds 1200 at once.
    p->facing = uint16_t(add(p->facing, mirrorSign(p) * 4 * int32_t(p->turnRate)));
    blend(p, 4);
    actApplyMotionMovement(p->index);
    mtSetActionState(p, ACT_16_KNOCKED_DOWN, 19);
    return 1;
}

// Each step refreshes the meet point, settles an aim and a wanted speed, then either runs along
// the aim or brakes because it is too far round. Contact is tested after the movement, and the end
// of the run motion decides between hold-off and chase. The one true result is for a challenger
// who went down or staggered; other exits return false, often with a new state already set.
bool actTackleStep8(int person, uint32_t b) {
    PersonRecord* p = mtPerson(uint32_t(person));
    PersonRecord* t = target(p);
    if (actTryBlockKick(p->index, p->facing)) return false;
    const uint32_t d = p->distSqToBall;
    // The wanted speed left by the previous step feeds the meet point search, held to nine tenths
    // of his top speed.
    const int32_t cap = std::min<int32_t>(int32_t(p->stateWordC), p->topSpeed * 90 / 100);
    if (taiRestoreReachPrediction(p->index, p->index) == 0 || d <= 82944)
        plFindBallMeetPoint(p->index, p->index, cap, 0, 32, (-148 - int32_t(abilityField(p, 9, 14) & 63u)) * 420 / 183);
    uint32_t a = mtAngleApproach(mtAngleToPoint(p, mtBall->meetX, mtBall->meetZ), p->moveDir, 2048);
    // A nonzero stateWordE freezes the aim: the branch below then keeps the old wantDir and counts
    // the word down. Here it is set to 1, so one step right after a touch, or without a chase
    // point, runs on the earlier direction.
    if (BallTouchTimer <= float(T(2)) || taiChooseChasePoint(p->index) == 0) p->stateWordE = 1;
    bool shift = false;
    // Level with the target and already running along the aim, he has the meet point pushed 128
    // units toward the goal he attacks. The aim was computed before this, so this step still heads
    // for the unshifted point. The flag also lifts the balance limit on speed below.
    if (BallHolder && d + 4096 >= t->distSqToBall && mtAngleDiffAbs(p->moveDir, a) <= 16) {
        const float r = float(p->oppGoalDir) * 6.2831853f / 65536.0f;
        mtBall->meetX += 128.0f * std::cos(r);
        mtBall->meetZ -= 128.0f * std::sin(r);
        shift = true;
    }
    if (p->stateWordE == 0) {
        p->wantDir = uint16_t(a);
    } else {
        a = p->wantDir;
        p->stateWordE--;
    }
    // Within 224 units the target's pace rules. The wanted speed is raised to at least 256 below
    // it, and a challenger of lower balance is then capped by the difference. Against a target at
    // 7000, balances of 60 and 80 give a floor of 6744 and a cap of 6980.
    if (p->distTo[t->index] <= 50176) {
        p->stateWordC = uint32_t(std::max<int32_t>(int32_t(p->stateWordC), t->runSpeed - 256));
        const int32_t bp = balance(p), bt = balance(t);
        if (!shift && t->runSpeed > mtTiredSpeed(p, 6400) && bp < bt)
            p->stateWordC = uint32_t(std::min<int32_t>(int32_t(p->stateWordC), t->runSpeed + bp - bt));
    }
    // After his own touch he matches a slow ball within 320 units so as not to overrun it, and
    // otherwise runs at the tired pace. This replaces the wanted speed worked out above.
    if (p->index == mtLastToucher())
        p->stateWordC = uint32_t((mtBall->speed <= mtTiredSpeed(p, 6400) && d <= 102400) ? mtBall->speed : mtTiredSpeed(p, 6400));
    // Used only when the motion ends, where it sends him to the chase state instead of the
    // hold-off. The skill margin lets him qualify from slightly farther off the ball than the
    // target.
    const bool slideOk = BallTouchTimer > float(T(12)) && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY && !BallHighFlag && BallHolder && p->stateWordB != 0 &&
                         int64_t(d) < int64_t(t->distSqToBall) + slideMargin(tackleSkill(p));
    const uint32_t off = mtAngleDiffAbs(p->facing, a);
    if (off <= 40) {
        // A better tackler turns faster: a skill of 80 passes 464 as the rate, a skill of 50
        // passes 434.
        p->facing = uint16_t(mtAngleApproachScaled(p->wantDir, p->facing, uint32_t(tackleSkill(p) + 384)));
    } else if (mtMotionFrameOf(p) > 20.0f && BallTouchTimer >= float(T(16)) && taiTryReceiveBall(p->index)) {
        return false;
    }
    // The offset was measured before the turn above and is not renewed. Between 41 and 48 he
    // therefore still runs at pace but does not turn.
    if (off <= 48) {
        // The second tiredness byte sets the pace, as in every run's speed-up.
        const int32_t rate = ((int32_t(p->paceRate) - int32_t(plRescalePercent(abilityField(p, 1, 21), 50)) / 10 + 40) * 3) / 2;
        plApproachMotionSpeed(p->index, int32_t(p->stateWordC), rate);
        // The floor has to be in place before the movement is applied, since that is what carries
        // him forward this frame.
        p->motionSpeed = std::max(p->motionSpeed, mtTiredSpeed(p, 6400));
        actApplyMotionMovement(p->index);
        p->moveDir = p->facing;
        // Reloaded on each step that runs along the aim. The braking branch below tries a
        // reception only once it reads zero, so a brief swing off the line does not end the
        // challenge.
        p->reaimTimer = uint8_t(T(4));
        if (d <= 82944 && d < t->distSqToBall && actTryTurnReceive(p->index, p->facing, b)) {
            blend(p, 8);
            return false;
        }
        if (mtMotionFrameOf(p) > 20.0f && BallTouchTimer >= float(T(16)) && mtAngleDiffAbs(p->facing, p->angleTo[t->index]) >= 96 &&
            taiTryReceiveBall(p->index)) {
            if (BallHolder) mtSetActionState(p, ACT_15_CHASE_BALL, 0);
            return false;
        }
        // The pad needs a holder and the held slide button; for the computer the strike starter
        // decides.
        if (padDriven(p)) {
            if (BallHolder && (p->heldWord & CMD_SLIDE)) {
                mtSetActionState(p, ACT_13_STRIKE, 0);
                return false;
            }
        } else if (actTryStrikeStart(p->index)) {
            return false;
        }
    } else {
        // Too far off the aim, he sheds 1024 a step until near the tired pace and then settles on
        // the lower value. Leaving tiredness aside, 6000 goes to 4976 and then to 4352.
        if (p->runSpeed > mtTiredSpeed(p, 5376))
            p->runSpeed -= 1024;
        else
            p->runSpeed = mtTiredSpeed(p, 4352);
        if (off > 96 && p->reaimTimer == 0 && BallTouchTimer >= float(T(16)) && taiTryReceiveBall(p->index))
            return false;
        // Still fast, off his line and within 448 units of the target, he is wrong-footed and
        // staggers. The mirror is flipped after the call, so it acts on whatever side that call
        // left.
        if (BallHolder && p->runSpeed > mtTiredSpeed(p, 5888) && p->distTo[t->index] <= 200704) {
            actStagger386(p->index);
            if (p->motion) p->motion->mirror ^= 1u;
            return false;
        }
    }
    // Common end of the step.
    p->stateWordC = uint32_t(std::max<int32_t>(int32_t(p->stateWordC), mtTiredSpeed(p, 5120)));
    actTackleContact(p->index, 1);
    // Contact may have put him down. Going on would overwrite the fall with a strike, a run or a
    // new motion.
    if (actIsDownOrStaggering(p->index)) return true;
    if (actTryStrikeStart(p->index)) return false;
    if (p->index == BallOwner) {
        plStartRunMotion(p->index, 1);
        return false;
    }
    if (mtMotionEnded(p)) {
        // The run motion is restarted before the choice, so hold-off and chase both begin from it.
        // The contest and balance values are stored afresh at the same moment.
        start(p, 692, 0.0f);
        blend(p, 6);
        p->aerialSkill = uint8_t(contest(p));
        p->moveAbilityB = uint8_t(balance(p));
        if (!slideOk && p->index != mtLastToucher() && taiIsSecondWithChaserDown(p->index) == 0 &&
            !plPosInPenaltyArea(p->index, uint8_t(p->side ^ 1))) {
            p->stateTimer = steps8(taiFramesToSteps(mtRandom(3) + 2));
            p->touchMode = 2;
            p->moveDir = p->facing;
            p->actionStep = 17;
        } else {
            mtSetActionState(p, ACT_15_CHASE_BALL, 0);
        }
    }
    return false;
}

// Waits out stateTimer after a challenge and leaves at once if a chase or a slide becomes
// possible. Those two are tried first because either may already have changed the state.
void actTackleStep17(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const PersonRecord* t = target(p);
    taiRestoreReachPrediction(p->index, p->index);
    if (taiMayChaseMeetPoint(p->index) || actTryCommandState13(p->index)) return;
    if (p->stateTimer == 0) {
        // Gives the computer a further wait to carry into the run state. At levels 0 and 1 it
        // applies at any distance, above that only with the target more than 512 units away, so a
        // strong computer side presses again at once when close.
        if (!padDriven(p) && (LevelSetting < 2 || p->distTo[t->index] > 262144))
            p->stateTimer = steps8(mtBall->speed == 0 ? T(8) : taiFramesToSteps(levelWait()));
        mtSetActionState(p, ACT_1_RUN, 0);
    }
    actTryBlockKick(p->index, p->facing);
}

namespace {

void chaseOrRecover(PersonRecord* p, uint8_t elseState) {
    if (isFirstActive(p))
        actStartChaseAfterTackle(p->index);
    else
        mtSetActionState(p, elseState, 0);
}

void step10(PersonRecord* p, int f) {
    actApplyMotionMovement(p->index);
    if (mtMotionEnded(p)) {
        p->turnGoal = uint16_t(predAngle(p, 10));
        if (p->motion) sysMotionStartAtPos(p->motion, 692, 8750);
        mtSetActionState(p, ACT_1_RUN, 0);
    }
    // The frame number was read before the movement ran, so this tests where the motion stood at
    // the start of the step.
    if (f >= 2) p->touchMode = 3;
}

void step11(PersonRecord* p, int f) {
    actApplyMotionMovement(p->index);
    if (mtMotionEnded(p)) {
        chain(p);
        blend(p, 4);
        // Three ways out: he stands if someone else now holds the ball, chases if his side has
        // possession and he is its first active person, and otherwise runs.
        if (p->index != mtLastToucher() && BallHolder) {
            p->touchMode = 3;
            mtSetActionState(p, ACT_0_STAND, 0);
        } else if (!awaits(p) && isFirstActive(p)) {
            actStartChaseAfterTackle(p->index);
        } else {
            mtSetActionState(p, ACT_1_RUN, 0);
        }
    }
    if (f >= 2) p->touchMode = 3;
}

// Aims at the ball's predicted point unless that lies far round from where the ball is now. Then
// he keeps to the present direction, so a ball about to pass him does not spin him round early.
uint32_t holdAim(const PersonRecord* p) {
    const uint32_t a = predAngle(p, 20);
    return mtAngleDiffAbs(a, p->angleToBall) >= 96 ? p->angleToBall : a;
}

void step48(PersonRecord* p) {
    uint32_t a = holdAim(p);
    // Step 48 lasts a single frame: it starts the stop and turn, then passes to 49. The aim is
    // taken again because the stop may have changed what it is measured from.
    if (p->actionStep == 48) {
        actStopAndTurn(p->index, a);
        p->actionStep = 49;
        a = holdAim(p);
    }
    // Without a turn to run (facing within an eighth of a, or the ball just
    // played loose) he stops to idle and sees his wait out; only a running
    // turn ends it early.
    if (!taiTurnTowards(p->index, a, 1)) {
        actStopToIdle(p->index, 0);
    } else if ((BallHolder && !awaits(p)) || (mtAngleDiffAbs(p->facing, a) <= 16 && p->ballDist <= 288)) {
        // Clearing the timer here makes the test just below end the step in the same frame.
        p->stateTimer = 0;
    }
    if (p->stateTimer == 0) {
        if (!padDriven(p)) p->stateTimer = steps8(mtBall->speed == 0 ? T(2) : taiFramesToSteps(levelWait()));
        mtSetActionState(p, ACT_0_STAND, 0);
    }
    actTryBlockKick(p->index, a);
}

// Holds him off the opposing first active person: he watches, slows down and keeps his distance
// until that person plays the ball or moves away. stateTimer is not a countdown here but a hold
// mark, and setting it to zero at any point asks for the release at the end.
void step80(PersonRecord* p) {
    PersonRecord* o = oppActive(p);
    p->touchMode = 3;
    p->wantDir = p->facing;
    p->kickDir = p->moveDir;
    const uint32_t dO = p->distTo[o->index];
    const uint32_t aO = p->angleTo[o->index];
    // Starts from the opponent's direction and gives way by at most 4096 (22.5 degrees) toward the
    // ball, so he never turns fully off his man.
    const uint32_t a = mtAngleApproach(p->angleToBall, aO, 4096);
    const float fr = mtMotionFrameOf(p);
    // Substep 0 holds the mark at 1 until the motion ends. Substep 1 waits for a motion to be at
    // its first frame, and substep 2 counts up until frame 22, then drops the mark and returns to
    // 0.
    switch (p->subStep) {
        case 0:
            if (p->stateTimer == 0) p->stateTimer = 1;
            if (mtMotionEnded(p)) p->stateTimer = 0;
            break;
        case 1:
            if (fr <= 1.0f) p->subStep = 2;
            break;
        case 2:
            p->stateTimer++;
            if (fr >= 22.0f) {
                p->subStep = 0;
                p->stateTimer = 0;
            }
            break;
        default: break;
    }
    // The hold is dropped once the opponent runs, strikes, passes or clears, or pushes a fast
    // first touch ahead along his own line.
    const uint8_t os = o->actionState;
    if (os == ACT_1_RUN || os == ACT_4_SHOT || os == ACT_5_KICK || os == ACT_6_KICK_OTHER_KIND || os == ACT_8_PASS || os == ACT_9_CROSS || os == ACT_10_CLEAR || os == ACT_65_CLEAR_OTHER_KIND ||
        (os == ACT_2_FIRST_TOUCH && o->index == BallHolder && mtAngleDiffAbs(o->angleToBall, mtBall->dir) <= 48 && mtBall->speed > 4096))
        p->stateTimer = 0;
    p->touchMode = 0;
    // A ball 288 units or more from the opponent is no longer under his control, so there is
    // nothing to hold off.
    if (distSq(o, mtBall->predX[0], mtBall->predZ[0]) >= 82944) p->stateTimer = 0;
    plDecelerate(p->index, dO <= 33856 ? 1024 : 512);
    // Keeps him from stopping too far away. At 180 units a speed of 1500 is raised to 2048, while
    // 900 fails the first test and passes the second, which leaves it at 900.
    if (dO >= 30976 && p->runSpeed > 1024)
        p->runSpeed = std::max(p->runSpeed, 2048);
    else if (dO >= 20736)
        p->runSpeed = std::max(p->runSpeed, 512);
    if (dO <= 82944) {
        // Motion 766 may be steered only during its first four frames. After frame 20 it lets go
        // if the opponent runs off in the direction he faces.
        if (mtMotionIdOf(p) == 766) {
            if (fr <= 4.0f) p->facing = uint16_t(mtAngleApproachScaled(a, p->facing, 4096));
            if (fr > 20.0f && dO > 30976 && o->runSpeed > 1024 && mtAngleDiffAbs(p->facing, o->moveDir) <= 48) p->stateTimer = 0;
        } else {
            p->facing = uint16_t(mtAngleApproachScaled(a, p->facing, 4096));
        }
    }
    if (actTryBlockKick(p->index, p->angleToBall)) return;
    p->moveDir = uint16_t(mtAngleApproachScaled(a, p->moveDir, 8192));
    // Within 5120 units of his own goal, with the opponent toward that goal, he changes to
    // guarding the line in step 81.
    if (p->ownGoalDist2 < 26214400 && mtAngleDiffAbs(p->ownGoalDir, aO) <= 80) {
        p->actionStep = 81;
        return;
    }
    // While strikeFrame counts down, none of the releases below can happen.
    if (p->strikeFrame) {
        p->strikeFrame--;
        return;
    }
    // A mark of exactly 1 holds only within 208 units; a higher count holds at any distance. Even
    // then he is released past frame 6 if he faces 40 or more off the watched direction.
    const bool holding = p->stateTimer != 0 && (p->stateTimer != 1 || dO <= 208u * 208u);
    if (holding && (fr <= 6.0f || mtAngleDiffAbs(a, p->facing) < 40)) return;
    start(p, 0, 0.0f);
    blend(p, 4);
    if (BallHolder)
        mtSetActionState(p, ACT_0_STAND, 0);
    else
        actStartChaseAfterTackle(p->index);
}

// Stands him 192 units from the opponent on the line to the goal at the end picked by his side,
// and leaves when the timer runs out.
void step81(PersonRecord* p) {
    PersonRecord* o = oppActive(p);
    const float gx = p->side ? 13465.0f : -13465.0f;
    const uint32_t toGoal = mtAngleTo(o->pos[0], o->pos[2], gx, 0.0f);
    const float r = float(toGoal) * 6.2831853f / 65536.0f;
    // The sine is subtracted because angles here turn toward negative z.
    const float px = o->pos[0] + 192.0f * std::cos(r), pz = o->pos[2] - 192.0f * std::sin(r);
    const uint32_t aP = mtAngleToPoint(p, px, pz);
    // The guard step is given a plain distance, so the squared one needs its root.
    const int32_t dP = int32_t(std::sqrt(double(distSq(p, px, pz))));
    plGuardStep(p->index, aP, p->angleTo[o->index], int32_t(float(dP) * mtFrameRateFactor), dP);
    if (actTryBlockKick(p->index, p->angleToBall) || o->actionState == ACT_14_RECEIVE) return;
    if (p->stateTimer == 0) mtSetActionState(p, ACT_1_RUN, 0);
}

// Serves steps 144 and 160. The turning form rotates him as it plays and never tries the late
// reception; the other form may end early in one.
void step144(PersonRecord* p, bool turn) {
    if (turn) actTurnFacingToward(p->index, p->turnRate);
    actApplyMotionFacing(p->index);
    p->touchMode = 3;
    if (!turn && taiTryReceiveBallLate(p->index)) return;
    if (mtMotionEnded(p)) {
        chain(p);
        // With the ball held by the side against him he runs on after a turn, or moves to position
        // without one. Otherwise the first active person goes straight into the chase.
        if (p->index != mtLastToucher() && BallHolder && awaits(p))
            mtSetActionState(p, turn ? 1 : 7, 0);
        else
            chaseOrRecover(p, ACT_7_MOVE_TO_POSITION);
    }
    taiCheckTackleContact(p->index);
}

// Balance recovery and the turning run-outs skip the frame's closing work.
void step192(PersonRecord* p) {
    actTurnFacing4096(p->index);
    actTryLoseBalance(p->index);
    // A lost balance has already set the fall, and the motion's end below would replace it.
    if (p->actionState == ACT_16_KNOCKED_DOWN) return;
    if (mtMotionEnded(p)) {
        start(p, 0, 0.0f);
        mtSetActionState(p, ACT_7_MOVE_TO_POSITION, 0);
    }
    actApplyMotionMovement(p->index);
    // The goal frame is checked after the movement, on the position he has just reached.
    plGoalFrameBounds(p->index);
    taiCheckTackleContact(p->index);
}

void step203(PersonRecord* p) {
    static constexpr int32_t kTurn[3] = {20024, 27306, 32768};  // 110, 150 and 180 degrees
    const int k = std::clamp(int(p->actionStep) - 203, 0, 2);
    const int32_t n = sysMotionLength(int(mtMotionIdOf(p))) - 2;
    // The rate is worked out each step from the motion now playing. Step 204 in a 42-frame motion
    // turns 27306 / 40 = 682 a frame.
    p->turnRate = uint16_t(n > 0 ? kTurn[k] / n : 0);
    if (taiTryReceiveBallLate(p->index)) return;
    if (mtMotionEnded(p)) {
        chain(p);
        mtSetActionState(p, ACT_7_MOVE_TO_POSITION, 0);
        // Leaves before the turn is applied, since the rate belongs to the motion that has just
        // been left.
        return;
    }
    // Step 205 turns to the opposite side from 203 and 204 for the same mirror flag.
    const int32_t s = mirrorSign(p) * (k == 2 ? -1 : 1);
    p->facing = uint16_t(add(p->facing, s * int32_t(p->turnRate)));
    actApplyMotionMovement(p->index);
    plGoalFrameBounds(p->index);
    taiCheckTackleContact(p->index);
}

void step201(PersonRecord* p) {
    PersonRecord* o = oppActive(p);
    plAddFatigue(p->index, -300);
    p->facing = uint16_t(add(p->facing, -mirrorSign(p) * int32_t(p->turnRate)));
    actApplyMotionMovement(p->index);
    if (mtMotionEnded(p)) {
        chain(p);
        mtSetActionState(p, ACT_1_RUN, 0);
    }
    // Everything below is decided once, on frame 28 of the motion; on other frames the step only
    // turns and moves.
    if (!p->motion || !sysMotionIsAtFrame(p->motion, 28.0f)) return;
    actBoneWorldPos(p->index, mirrorOf(p) ? 14 : 15);
    const float px = BodyPoint[0], pz = BodyPoint[2];
    if (mtAngleDiffAbs(p->angleTo[o->index], mtAngleTo(px, pz, o->pos[0], o->pos[2])) > 31) return;
    // The distance is taken from the bone, not the body. From 256 units up he runs on, from 96 to
    // 256 he goes into motion 40 at the opponent, and below 96 the motion simply continues.
    const int64_t q = distSq(o, px, pz);
    if (q >= 65536) {
        sysMotionChainNext(p->motion);
        blend(p, 8);
        mtSetActionState(p, ACT_1_RUN, 0);
    } else if (q >= 9216) {
        // The mirror is read before the new motion starts and written back flipped afterwards, so
        // the start cannot lose it.
        const uint8_t mir = mirrorOf(p) ^ 1u;
        start(p, 40, 4.0f);
        p->motion->mirror = mir;
        p->wantDir = p->facing;
        p->targetPerson = o->index;
        blend(p, 6);
        p->actionStep = 199;
    }
}

// Also writes to the opponent's record: it turns him toward the ball's direction during motion 757
// and slows him when close.
void step224(PersonRecord* p) {
    PersonRecord* o = oppActive(p);
    if (plDistToOppActive(p->index) > 82944 && mtMotionEnded(p)) start(p, 692, 0.0f);
    if (mtMotionIdOf(o) == 757) {
        o->facing = uint16_t(mtAngleApproachScaled(mtBall->dir, o->facing, 2048));
        o->moveDir = o->facing;
    }
    if (p->distTo[o->index] <= 50176) {
        // The opponent is kept slower than this person, less so the better his balance. At 6000
        // with balances of 70 against 60, his limit is 5940.
        const int32_t v = p->runSpeed - 50 - balance(p) + balance(o);
        if (o->runSpeed > v) o->runSpeed = v;
    }
}

}  // namespace

// Runs one frame of the current step. True comes back only for 192 to 196 and 203 to 205, which do
// their own bounds and contact checks; the others leave the frame's closing work to the caller.
bool actTackleReactionStep(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const int f = int(mtMotionFrameOf(p));
    switch (p->actionStep) {
        case 10: step10(p, f); return false;
        case 11: step11(p, f); return false;
        case 48:
        case 49: step48(p); return false;
        case 80: step80(p); return false;
        case 81: step81(p); return false;
        case 144: step144(p, false); return false;
        case 160: step144(p, true); return false;
        case 192:
        case 193:
        case 194:
        case 195:
        case 196: step192(p); return true;
        case 199:
            taiRestoreReachPrediction(p->index, p->index);
            p->wantDir = uint16_t(mtAngleToPoint(p, mtBall->meetX, mtBall->meetZ));
            if (plNearOppReaction(p->index, p->wantDir, mtTiredSpeed(p, 6400)) == 0) mtSetActionState(p, ACT_1_RUN, 0);
            return false;
        case 201: step201(p); return false;
        case 202:
            taiRestoreReachPrediction(p->index, p->index);
            p->wantDir = uint16_t(mtAngleToPoint(p, mtBall->meetX, mtBall->meetZ));
            // Unlike step 199, this follows the target's facing at the person's own present speed
            // instead of heading for the meet point at the tired pace.
            if (plNearOppReaction(p->index, target(p)->facing, p->runSpeed) == 0) mtSetActionState(p, ACT_1_RUN, 0);
            return false;
        case 203:
        case 204:
        case 205: step203(p); return true;
        case 207:
            p->facing = uint16_t(add(p->facing, mirrorSign(p) * int32_t(p->turnRate)));
            // From frame 8 on the motion's own reference speed drives him. It must be set before
            // the shared movement in the next case.
            if (f >= 8) p->motionSpeed = referenceSpeed(mtMotionIdOf(p));
            [[fallthrough]];
        case 208:
            actApplyMotionMovement(p->index);
            if (mtMotionEnded(p)) {
                chain(p);
                mtSetActionState(p, ACT_1_RUN, 0);
            }
            return false;
        case 224: step224(p); return false;
        default: return false;  // any other step runs only the closing work
    }
}
