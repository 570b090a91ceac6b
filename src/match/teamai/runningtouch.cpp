/*
 * Drives two action states, each call advancing one person by a step. State 18 chooses a motion at
 * entry and may push the ball on, then plays that motion out and hands over to a buffered kick, a
 * saved state, the run, the moving state or a fall. State 69 works out a support point near a
 * side-mate, drops out if the support no longer applies, then runs there or turns to the ball, and
 * last tests whether another state should take over. In both, actionStep selects the phase, and a
 * change of state resets it to 0 so the next state begins at its entry.
 */
#include "match/teamai/runningtouch.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>

#include "match/actions/command/bufferedkick.h"
#include "match/actions/common/motionface.h"
#include "match/actions/actions.h"
#include "match/actions/common/motionmove.h"
#include "match/actions/command/interpreter.h"
#include "match/actions/common/shared.h"
#include "match/control/abilities.h"
#include "match/control/control.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/netkeepout.h"
#include "match/control/motion/runfront.h"
#include "match/control/motion/personops.h"
#include "match/control/padcontrol.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/lookpass.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/setpiece/setpiece.h"
#include "match/actions/position/standstep.h"
#include "match/teamai/runangle.h"
#include "match/teamai/personstate.h"
#include "match/teamai/reach.h"
#include "match/teamai/runlook.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

namespace {

constexpr int kTouchMotion = 266, kLongTouchMotion = 269, kTouchMotionB = 270, kTurnAwayMotion = 462,
              kSpinMotion = 506, kMirrorMotion = 712;
constexpr float kGoalLineX = 13465.0f, kTouchLineZ = 8729.0f;

// 255 stands for nobody and is mapped to person 1; other values are wrapped so they cannot index
// past the person table.
int personOf(uint32_t b) { return b == 255 ? 1 : int(b % MT_PERSONS); }
bool within(uint32_t a, uint32_t b, uint32_t n) { return mtAngleDiffAbs(a & 0xFFFFu, b & 0xFFFFu) <= n; }
// Twice the header's value, on the scale of motion->frame. Without a motion or header it is 0,
// which touchStep takes as no such frame and turnStep as a frame already reached.
float endFrame(const PersonRecord* p) {
    return p->motion && p->motion->header ? float(2 * p->motion->header->spare3) : 0.0f;
}
bool holdsBall() { return BallHolder != 0; }
bool newestToucher(const PersonRecord* p) { return LastToucherHistory[0] == p->index; }

void setState(PersonRecord* p, uint8_t state) {
    p->actionState = state;
    p->actionStep = 0;
}
// Does nothing without a motion object, yet callers still set their step, so the state moves on
// either way.
void startMotion(PersonRecord* p, int id, float frame, int blend) {
    if (!p->motion) return;
    if (blend) sysMotionBlendTo(p->motion, id, frame, blend);
    else sysMotionStartAtFrame(p->motion, id, frame);
}
// The 16-bit signed difference picks the shorter way round, across zero too. From 65000 to 1000 is
// a turn of 1536; with most = 1024 the result is 66024, stored as 488.
uint16_t turnToward(uint32_t from, uint32_t to, int32_t most) {
    int32_t d = int16_t(uint16_t(to - from));
    if (d > most) d = most;
    if (d < -most) d = -most;
    return uint16_t(from + uint32_t(d));
}
int32_t ballControl(const PersonRecord* p) {
    const SquadParamRecord* s = mtPersonSquad(p);
    return int32_t(plRescalePercent(s ? mtAbilityBits(s->ability, ABIL_C14) : 0u, 40));
}
// The balance chance of the running touch: its rating plus a bonus.
bool balanceHolds(const PersonRecord* p, int32_t bonus) { return mtChance(int16_t(int32_t(p->moveAbilityB) + bonus)); }

// After the touch: the follow-on motion, then the saved state, the run or
// the moving state.
void leaveTouch(int person, PersonRecord* p) {
    if (p->motion) sysMotionChainNext(p->motion);
    // A saved state takes precedence over the ball tests. Without one he runs only if the ball is
    // loose or he touched it last, and he also faces it.
    if (p->resumeState != MT_RESUME_NONE) {
        actRestoreSavedState(person);
    } else if ((newestToucher(p) || !holdsBall()) && within(p->facing, p->angleToBall, 56)) {
        setState(p, ACT_1_RUN);
    } else {
        setState(p, ACT_24_MOVING);
    }
}

void entry18(int person, PersonRecord* p) {
    const int m = mtMotionIdOrNone(p);
    // A touch motion that is already playing is kept, not started again from frame 0.
    if (m == kTouchMotion || m == kLongTouchMotion || m == kTouchMotionB) {
        p->motionSpeed += (6400 - p->motionSpeed) / 16;
        p->actionStep = TAI_S18_TOUCH;
    } else {
        const int o = personOf(taiSideActivePair[mtSideOf(p) ^ 1][0]);
        const uint16_t a = p->angleTo[o];
        if (within(p->facing, p->moveDir, 40)) {
            // Straight away from the other side's first active player: if he is at angle 8192, the
            // kick direction is 40960.
            p->kickDir = uint16_t(a + 32768u);
            if (mtMotionIdOrNone(p) == kMirrorMotion && p->motion) p->motion->mirror ^= 1u;
            const bool close = p->distTo[o] < 320u * 320u || within(p->facing, a, 16);
            // Even with that opponent close or straight ahead, the turn away is taken only on a
            // coin flip; otherwise the plain touch follows.
            if (close && mtRandom(2) == 1) {
                // The facing is replaced by the body angle before the mirror is worked out,
                // because the mirror depends on which side of the new facing the opponent lies.
                p->facing = p->moveDir = uint16_t(taiGetBodyAngle(person));
                startMotion(p, kTurnAwayMotion, 0.0f, 8);
                if (p->motion) p->motion->mirror = uint16_t(a - p->facing) <= 32768u ? 1 : 0;
                p->turnRate = uint16_t(plTurnPerFrameForMotion(person, 45));
                p->actionStep = TAI_S18_TURN_AWAY;
            } else {
                startMotion(p, kTouchMotion, 0.0f, 8);
                // His run bends toward the kick direction by a sixteenth of a turn at most,
                // however far off that direction is.
                p->moveDir = turnToward(p->facing, p->kickDir, 4096);
                p->actionStep = TAI_S18_TOUCH;
            }
        } else {
            // Facing and movement disagree too much for a touch in stride, so he spins, mirrored
            // by the side on which the movement direction lies.
            startMotion(p, kSpinMotion, 0.0f, 8);
            if (p->motion) p->motion->mirror = uint16_t(p->facing - p->moveDir) <= 32768u ? 1 : 0;
            p->actionStep = TAI_S18_SPIN;
        }
    }
    // A low ball at his feet is pushed on.
    if (mtBall->predY[0] > -56.0f && BallHolder == p->index && within(p->facing, p->moveDir, 32) &&
        (p->ballDist < 128 || BallOwner == p->index)) {
        // Heights are negative upwards, so the second test means a ball less than 80 above the
        // ground. Such a ball, or a failed balance roll, gets the flat push; a higher ball with a
        // good roll is lifted.
        const bool lowPush = !balanceHolds(p, -20) || mtBall->pos[1] > -80.0f;
        if (lowPush) {
            // Faster than his run so that the ball leaves his feet: a run speed of 5000 gives 6000
            // + 1024, plus the random part.
            const int32_t speed = p->runSpeed * 12 / 10 + mtRandom(2048) + 1024;
            ballKickWithCurve(uint32_t(person), p->facing, speed, 0);
        } else {
            const uint32_t dir = (p->facing + uint32_t(mtRandomSpread(256))) & 0xFFFFu;
            // Better control narrows the random part: a control of 49 gives a range of 10, one of
            // 79 a range of 4.
            const int32_t speed = mtRandom((99 - ballControl(p)) / 5) + mtTiredSpeed(p, 7424);
            const int32_t lift = 24 + mtRandom(16);
            ballKickWithCurve(uint32_t(person), dir, speed, lift);
        }
    }
    // The floor comes after the push, so the push speed above is built from the speed he really
    // had.
    if (p->runSpeed < mtTiredSpeed(p, 4352)) p->runSpeed = mtTiredSpeed(p, 4352);
    p->motionSpeed = p->runSpeed;
}

void touchStep(int person, PersonRecord* p) {
    actApplyMotionMovement(person);
    if (p->motion && endFrame(p) > 0.0f && p->motion->frame > endFrame(p)) {
        actDispatchCommand(person, 22);
        // An answer of 1 ends the step at once, so that the exit tests below do not overwrite what
        // the kick has set up.
        if (actPrepareBufferedKick(person) == 1) return;
    }
    if (!mtMotionOver(p)) return;
    if (p->motion) sysMotionChainNext(p->motion);
    // Checked before the balance roll, so a person with a saved state cannot be knocked down here.
    if (p->resumeState != MT_RESUME_NONE) {
        actRestoreSavedState(person);
    } else if (!balanceHolds(p, 20)) {
        // Failing the roll, which has a bonus of 20 here, costs him his footing.
        setState(p, ACT_16_KNOCKED_DOWN);
    } else if ((!newestToucher(p) && holdsBall()) ||
               (mtBall->touchKind != 11 && !within(p->facing, p->angleToBall, 56))) {
        setState(p, ACT_24_MOVING);
    } else {
        setState(p, ACT_1_RUN);
    }
}

void turnStep(int person, PersonRecord* p, bool spinning) {
    if (spinning) {
        // The rate is stored unsigned but is a signed step, so it is read back as int16_t before
        // the mirror flips it. In the other turns the motion itself supplies the facing.
        const int32_t r = int16_t(p->turnRate);
        p->facing = uint16_t(p->facing + uint32_t(p->motion && p->motion->mirror ? -r : r));
        actApplyMotionMovement(person);
    } else {
        actApplyMotionFacing(person);
    }
    if (p->motion && p->motion->frame >= endFrame(p)) {
        actDispatchCommand(person, 22);
        if (actPrepareBufferedKick(person) == 1) return;
    }
    if (mtMotionOver(p)) leaveTouch(person, p);
}

// The support point of state 69 for the person and its team-mate M.
void supportPoint(int person, PersonRecord* p, const PersonRecord* m, float& px, float& pz) {
    // Modes 1, 3 and 4 place the point around the ball's meet point, mode 2 around the mate; the
    // rest leave it to the stand step.
    const int mode = p->kickChoice;
    if (mode == 1 || mode == 3 || mode == 4) {
        // The meet point is renewed only when the mate's prediction can be restored; otherwise the
        // one kept in stateWordB and stateWordC from before is used again.
        if (taiRestoreReachPrediction(m->index, person)) {
            p->stateWordB = int32_t(mtBall->meetX);
            p->stateWordC = uint32_t(int32_t(mtBall->meetZ));
        }
        const float x = float(p->stateWordB), z = float(int32_t(p->stateWordC));
        // Mode 1 looks from the meet point back toward the person. Beyond 1280 the target is thus
        // about where he already is; at 900 it lies 380 behind him, so he backs off. Modes 3 and 4
        // replace this with a quarter turn to either side of the mate's movement.
        uint32_t dir = mtAngleTo(p->pos[0], p->pos[2], x, z) + 32768u;
        if (mode == 3) dir = m->moveDir - 16384u;
        if (mode == 4) dir = m->moveDir + 16384u;
        int32_t d = int32_t(std::sqrt(mtDistSqInt(p->pos[0], p->pos[2], x, z)));
        if (d < 1280) d = 1280;
        px = x + float(mtCosMul(dir & 0xFFFFu, d));
        pz = z + float(mtNegSinMul(dir & 0xFFFFu, d));
        // Once somebody holds the ball the meet point is out of date, so later tests and calls see
        // mode 0.
        if (holdsBall()) p->kickChoice = 0;
    } else if (mode == 2) {
        const uint16_t r = m->angleTo[p->index];
        // The wanted direction is used as it is unless he runs faster than 4096 and his bearing
        // from the mate is close to the run angle; then it is bent from his movement by an eighth
        // of a turn at most.
        uint32_t dir = p->auxDir;
        if (!(p->runSpeed <= 4096 || !within(r, taiChooseRunAngle(person, 0), 31)))
            dir = turnToward(p->moveDir, p->auxDir, 8192);
        int32_t d = int32_t(std::sqrt(double(p->distTo[m->index])));
        if (d < 1280) d = 1280;
        px = m->pos[0] + float(mtCosMul(dir & 0xFFFFu, d));
        pz = m->pos[2] + float(mtNegSinMul(dir & 0xFFFFu, d));
    } else {
        // The point is read back from targetX and targetZ, so this call has to come first.
        actStandStep(person, m->index);
        px = p->targetX;
        pz = p->targetZ;
    }
    // Keeps the point inside the goal lines and touch lines.
    px = std::fmax(-kGoalLineX, std::fmin(kGoalLineX, px));
    pz = std::fmax(-kTouchLineZ, std::fmin(kTouchLineZ, pz));
    p->targetX = px;
    p->targetZ = pz;
}

bool inActivePair(const PersonRecord* m, int side) {
    return taiSideActivePair[side][0] == m->index || taiSideActivePair[side][1] == m->index;
}

}  // namespace

void taiState18(int person) {
    PersonRecord* p = mtPersonAt(person);
    plAddFatigue(person, -400);
    switch (p->actionStep) {
    case TAI_S18_TOUCH: touchStep(person, p); break;
    case 2: case 3: case TAI_S18_SPIN: turnStep(person, p, false); break;
    case TAI_S18_TURN_AWAY: turnStep(person, p, true); break;
    default: entry18(person, p); break;
    }
    // These calls follow every step, even one that has just moved the person to another state.
    actChargeKickPower(person);
    plGoalFrameBounds(person);
    if (taiIsHumanControlled(person)) {
        plBallMeetPointCached(person);
        taiAssignBallAction(person);
    }
}

void taiState69(int person) {
    PersonRecord* p = mtPersonAt(person);
    const PersonRecord* m = mtPersonAt(personOf(p->targetPerson));
    mtPersonSetAttention(person, 1);
    plAddFatigue(person, -200);
    float px, pz;
    supportPoint(person, p, m, px, pz);
    // Read after supportPoint, which may have cleared the mode. It later keeps a person close to
    // the ball in this state.
    const bool nearBall = p->kickChoice != 1 && p->kickChoice != 2 && p->kickChoice != 3 && p->kickChoice != 4 &&
                          p->ballDist < 1024;
    // Support ends when the ball is held and his side lacks it, or when the mate is no longer in
    // the active pair.
    if ((holdsBall() && taiTeamLacksBall(person)) || !inActivePair(m, mtSideOf(p))) {
        setState(p, ACT_7_MOVE_TO_POSITION);
        return;
    }
    int32_t d = int32_t(std::sqrt(mtDistSqInt(p->pos[0], p->pos[2], px, pz)));
    if (d > 256) {
        int crowd = 0;
        const int first = mtGroupFirstPerson(mtSideOf(p));
        // The side's first person is not counted. Two or more others within 1024 units lengthen d
        // by 256, so he is slower to count as arrived: 300 becomes 556. The target point itself
        // stays put.
        for (int i = first + 1; i < first + 11; i++)
            if (i != p->index && p->distTo[i] < 1024u * 1024u) crowd++;
        if (crowd > 1) d += 256;
    }
    const uint32_t toP = mtAngleTo(p->pos[0], p->pos[2], px, pz);
    if (p->actionStep == TAI_S69_CONTROL) {
        taiTurnTowards(person, p->angleToBall, 1);
        // He sets off again only beyond 384, so small shifts of the point do not make him start
        // and stop.
        if (d > 384) p->actionStep = TAI_S69_RUN;
    } else if (p->actionStep != TAI_S69_RUN) {
        // The first call of the state arms the timer with one second of frames; later calls leave
        // it alone here.
        p->stateTimer = mtFramesPerSecond;
        p->actionStep = TAI_S69_RUN;
    }
    // Tested afresh, not as an else, so a step switched to running just above already moves him in
    // this call.
    if (p->actionStep == TAI_S69_RUN) {
        // The speed limit falls with tiredness: 5376 when fresh, 4800 at a tiredness of 48. Above
        // it, with the point well off his course, he turns on the spot first.
        if (p->runSpeed > (448 - int32_t(p->tiredness)) * 12 && !within(p->moveDir, toP, 79)) {
            p->actionStep = TAI_S69_CONTROL;
        } else if (taiIsBallInReach(person, d, 80)) {
            taiTurnTowards(person, p->angleToBall, 1);
            p->actionStep = TAI_S69_CONTROL;
        } else {
            uint32_t run = toP;
            int mode = 4;
            // At speed and facing his course he leans toward the ball by up to an eighth of a turn
            // and uses the unguarded run step.
            if (p->runSpeed > 4351 && mtAngleDiffAbs(p->moveDir, p->facing) < 32) {
                run = turnToward(p->moveDir, p->angleToBall, 8192);
                mode = 2;
            }
            if (p->ballDist < 1536 && p->formationPos != 0) {
                const uint16_t t = turnToward(p->moveDir, toP, 8192);
                if (within(t, run, 64)) {
                    run = t;
                    mode = 2;
                }
            }
            const int32_t dist = int32_t(float(d) * mtFrameRateFactor);
            if (mode == 4) plRunStepGuarded(person, toP, run, mtTiredSpeed(p, 6400), dist);
            else plRunMotionStep(person, toP, run, mtTiredSpeed(p, 6400), dist);
        }
    }
    if (taiIsHumanControlled(person)) {
        setState(p, ACT_1_RUN);
        return;
    }
    // With the timer at 0 the tests below can send him back to position without any further wait.
    if (!mtInOpenPlay() || newestToucher(p)) p->stateTimer = 0;
    if (p->runSpeed > mtTiredSpeed(p, 6400) && within(p->facing, p->moveDir, 32) && within(p->moveDir, m->facing, 32) &&
        within(m->facing, m->moveDir, 32)) {
        setState(p, ACT_24_MOVING);
        return;
    }
    // The mate's clearance counts as struck once the motion passes twice its event frame: an event
    // frame of 10 needs a frame above 20.
    if (m->actionState == ACT_10_CLEAR && m->actionStep >= 2 && m->motion && m->motion->header &&
        m->motion->frame > float(2 * m->motion->header->eventFrame)) {
        setState(p, ACT_1_RUN);
        return;
    }
    if (nearBall) return;
    const bool firstOfSide = taiSideActivePair[mtSideOf(p)][0] == m->index;
    // wantSpeed is compared with the mate's state number here, not used as a speed.
    if ((mtInOpenPlay() && firstOfSide && !holdsBall() && BallTouchTimer > 2.0f) ||
        int32_t(m->actionState) == p->wantSpeed) {
        const uint32_t fromBall = mtAngleTo(mtBall->pos[0], mtBall->pos[2], p->pos[0], p->pos[2]);
        if (p->distTo[m->index] > 1024u * 1024u && !within(mtBall->dir, fromBall, 48)) {
            if (p->stateTimer == 0) setState(p, ACT_7_MOVE_TO_POSITION);
        } else if ((inActivePair(m, 0) || inActivePair(m, 1)) && !holdsBall()) {
            // Near the mate the timer is set to a quarter second; further off it grows, stopping
            // at 255 because it is a byte that would wrap to 0.
            if (p->distTo[m->index] < 1024u * 1024u) p->stateTimer = uint8_t(mtFramesPerSecond / 4);
            else if (p->stateTimer < 255) p->stateTimer++;
        }
    } else if (p->stateTimer <= FrameStepTable[16]) {
        setState(p, ACT_7_MOVE_TO_POSITION);
    }
}
