// Action state 64, the dribble moves: step 0 picks the motion of the asked
// kind (kickMode) so that its contact falls on the ball's path, the later
// steps each play one move and touch the ball at its frames.
#include "match/actions/dribble/dribble.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>

#include "match/actions/actions.h"
#include "match/actions/receive/ballcontrol.h"
#include "match/actions/turn/ballturn.h"
#include "match/actions/basic/firsttouch.h"
#include "match/actions/command/interpreter.h"
#include "match/actions/dribble/moverequest.h"
#include "match/actions/dribble/moves.h"
#include "match/actions/pass/passkick.h"
#include "match/actions/common/shared.h"
#include "match/actions/shot/shotcommon.h"
#include "match/actions/turn/stopping.h"
#include "match/control/motion/approach.h"
#include "match/control/motion/contest.h"
#include "match/control/motion/netkeepout.h"
#include "match/control/motion/kickstrength.h"
#include "match/control/motion/runoff.h"
#include "match/control/motion/speed.h"
#include "match/control/motion/personops.h"
#include "match/control/motion/touch.h"
#include "match/control/padcommand.h"
#include "match/control/padinput.h"
#include "match/control/queries/casenotes.h"
#include "match/control/queries/playcase.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/ballowner.h"
#include "match/core/lookpass.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/teamai/ballskill.h"
#include "match/teamai/strikereach.h"
#include "match/teamai/kickhelpers.h"
#include "match/teamai/padsettings.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"

using shot::bits;
using shot::preferredFoot;
using shot::rescaled;

namespace {
// All four masks share one bit layout, but not one word: kDoubleTap is tested in commandWord, kRun
// and kHoldUp in heldWord, and kRunOff in both.
constexpr uint32_t kRunOff = 0x200, kDoubleTap = 0x400, kRun = 0x800, kHoldUp = 0x100;
constexpr int kOpenPlay = 1;

// The table is read without a bounds check, so n must be a valid index; the calls here pass
// constants from 2 to 24.
uint8_t T(int n) { return FrameStepTable[n]; }
// Each point of tiredness takes 12 off both speed limits below: at tiredness 50 that is 600, so
// fastRun gives 3752 and topRun 5800.
int32_t tired(const PersonRecord* p) { return 12 * int32_t(p->tiredness); }
int32_t fastRun(const PersonRecord* p) { return 4352 - tired(p); }
int32_t topRun(const PersonRecord* p) { return 6400 - tired(p); }
// An amount toward a side: added for side 0, subtracted for side 1.
uint16_t toward(uint32_t a, int32_t amount, int side) {
    // Angles are 16-bit with 65536 to the full turn, so the cast wraps the result. A negative
    // amount turns to the other side: from 4096 with amount -8192, side 0 gives 61440 and side 1
    // gives 12288.
    return uint16_t(side ? a - uint32_t(amount) : a + uint32_t(amount));
}
// The wrapped difference tells the side without a special case at zero: a = 100, b = 200 gives
// 65436, hence side 1. Equal and exactly opposite angles both count as side 0.
uint8_t sideFrom(uint32_t a, uint32_t b) { return uint16_t(a - b) <= 32768u ? 0 : 1; }
bool openPlay() { return mtGetSeqState(SEQ_1_SITUATION) == kOpenPlay; }
// Clamps a step to the predicted ball path so that it can index predX and predZ. With an empty
// path, last is -1 and the result is 0.
int pathStep(int n) {
    const int last = ballPathLength() - 1;
    return n < 0 ? 0 : n > last ? (last < 0 ? 0 : last) : n;
}
// The ball is within reach of the foot at the contact frame.
bool contact(int person) {
    // touchMode is set before the contact test and stays 3 even when the test fails, so calling
    // this has an effect beyond its answer.
    mtPerson(uint32_t(person))->touchMode = 3;
    return taiTryBallContact(person, 1) != 0;
}
// The sole-roll variant: param[8] bits 21-22.
int32_t rollStyle(const PersonRecord* p) { return bits(p, 8, 21, 2); }

// Starts the chosen motion at start for a contact n steps on.
void play(int person, int motion, int start, uint8_t mirror, int n, int blend) {
    // A person without a motion is left as he is, but the callers still set the touch and the next
    // step. A blend of 0 means the new motion starts without blending from the old pose.
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion) return;
    sysMotionStart(p->motion, motion, uint8_t(start));
    p->motion->mirror = mirror;
    p->motion->speed = actFramesToEventPer(person, n);
    if (blend) sysMotionBlendFromPose(p->motion, blend);
}

// The random part every touch of a move shares: worse with low dribbling,
// low ball control and tiredness.
int32_t touchJitter(const PersonRecord* p) {
    // The three draws add up, each with its own bound. With r = 59, q2 = 49 and tiredness 10 the
    // bounds are (40 / 10 + 4) * 128 = 1024, 50 * 18 = 900 and 2560, so tiredness soon outweighs
    // skill.
    const int32_t r = rescaled(p, 6, 0, 40), q2 = rescaled(p, 2, 14, 40);
    int32_t v = mtRandom(((99 - r) / 10 + 4) * 128);
    v += mtRandom((99 - q2) * 18);
    v += mtRandom(int32_t(p->tiredness) * 256);
    return v;
}

// One touch of a move: the kick with its curve, the person keeps the ball,
// the ball's height back on its path and a short wait before the next touch.
void touch(int person, uint32_t dir, int32_t speed, int32_t lift) {
    // The mask lets callers pass sums that have run past a full turn or below zero. This function
    // also sets BallHolder and BallTouchTimer, so a move that wants other values must write them
    // after the call.
    ballKickWithCurve(uint32_t(person), dir & 0xFFFFu, speed, lift);
    BallHolder = uint8_t(person);
    plRefCaseNoteDribble(person);
    mtBall->pos[1] = mtBall->predY[0];
    mtBall->reachCountdown = T(4);
    BallTouchTimer = 0.0f;
}

// ---- step 0: the motion of the asked kind ----

bool tryFeint(int person, int32_t cap, float S) {
    // Looks for the first start frame from which the feint can meet the ball. If none fits,
    // actionStep stays 0 and chooseMove can try again on a later call.
    PersonRecord* p = mtPerson(uint32_t(person));
    // The raised delay is the upper end of the search below, so at least the five start frames 0
    // to 4 are tried.
    if (p->moveDelay < 4) p->moveDelay = 4;
    const int s = p->stateAux & 1;
    const int k = pathStep(T(10));
    // The side is judged by where the ball will be T(10) steps ahead, not by where it is now.
    const uint32_t toBall = mtAngleTo(p->pos[0], p->pos[2], mtBall->predX[k], mtBall->predZ[k]);
    int motion, side;
    uint16_t aim;
    // Motion 98 needs both the asked side to be the preferred foot and the ball to lie on that
    // side. Any other case falls to motion 99, mirrored the other way and aimed straight ahead.
    if (s == preferredFoot(p) && sideFrom(toBall, p->facing) == s) {
        motion = 98;
        side = s;
        aim = toward(p->facing, motTurnRateToEvent(98, 45), s);
    } else {
        motion = 99;
        side = 1 - s;
        aim = p->facing;
    }
    for (int start = 0; start <= p->moveDelay; ++start) {
        // The time to the contact depends on the start frame, so it is worked out anew for each
        // try.
        const int n = actFramesToEventFrom(motion, float(start), S);
        if (!taiTryStrikeAtFrame(person, motion, side, start, n, aim, cap, S, 0)) continue;
        play(person, motion, start, uint8_t(side), n, 0);
        plBallTouch(person, aim, 0, n, 0);
        p->wantDir = aim;
        // The two motions need different touches: step 2 runs feintStep as outside, step 3 as
        // inside.
        p->actionStep = motion == 98 ? 2 : 3;
        p->turnRate = uint16_t(actTurnPerStep(person, aim, n));
        return true;
    }
    return false;
}

void tryTouchAhead(int person, int32_t cap, float S) {
    PersonRecord* p = mtPerson(uint32_t(person));
    // A ball turn takes precedence; when it starts, nothing of the touch ahead may be set up over
    // it.
    if (actTryBallTurn(person)) return;
    const int pf = preferredFoot(p);
    int motion = p->kickMode == 0 ? 101 : 100;
    int n = actFramesToEvent(motion, S);
    const MotionHeader* h = sysMotionGetHeader(motion);
    // BodyPoint is read a few lines below as the contact point, so this call has to come before
    // the distance is taken.
    mtMotionContactPoint(p, motion, h ? 2 * h->eventFrame : 0, p->moveDir, uint8_t(pf));
    const int k = pathStep(n);
    const double dx = double(mtBall->predX[k]) - BodyPoint[0], dz = double(mtBall->predZ[k]) - BodyPoint[2];
    // When the ball will be nearer to the contact point than fastRun, a different motion is
    // played: 567 for 101, 102 for 100. Its contact comes at its own time, so n is computed again.
    if (std::sqrt(dx * dx + dz * dz) < double(fastRun(p))) {
        motion = motion == 101 ? 567 : 102;
        n = actFramesToEvent(motion, S);
    }
    // The gain is held to 256 over the present speed, raised to at least fastRun, then cut to 95
    // percent of topSpeed, which has the last word. With runSpeed 4000, topSpeed 6000, cap 5024
    // and no tiredness: 4256, then 4352, under the limit of 5700.
    const int32_t capA = mtMinInt(mtMaxInt(mtMinInt(cap, p->runSpeed + 256), fastRun(p)), p->topSpeed * 95 / 100);
    if (!taiTryStrikeAtFrame(person, motion, pf, 0, n, p->facing, capA, S, 0)) return;
    play(person, motion, 0, uint8_t(pf), n, 4);
    p->wantDir = p->facing;
    plBallTouch(person, p->facing, 0, n, 0);
    p->runSpeed += 256;
    p->waitCount = 0;
    p->touchMode = 0;
    // While this timer is not zero, touchAheadRun will not knock the ball ahead for a held run.
    p->stateTimer = T(24);
    plClearKickMemory(person);
    p->actionStep = 1;
    if (mtBall->speed > 2048) mtBall->reachCountdown = 1;
}

void tryRotation(int person, int32_t cap, float S) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const int32_t capR = mtMinInt(cap + 2048, p->topSpeed);
    // The side comes from the shared RotateSide, not from the preferred foot as in most of the
    // other moves.
    const int s = RotateSide & 1;
    const uint16_t aim = toward(p->facing, 11284, s);
    // Late start frames are tried first, so the quickest contact that works wins. The contact is
    // at frame 10, the frame rotationStep tests: a start at 4 leaves 6 frames.
    for (int start = 4; start >= 0; --start) {
        const int n = taiFramesToSteps(10 - start);
        if (!taiTryStrikeAtFrame(person, 89, s, start, n, aim, capR, S, 0)) continue;
        if (p->motion) {
            sysMotionStart(p->motion, 89, uint8_t(start));
            p->motion->mirror = uint8_t(s);
        }
        plBallTouch(person, aim, 0, n, 0);
        p->wantDir = aim;
        // The exit direction lies on the opposite side of facing from aim. It is stored now
        // because facing turns during the move; rotationStep kicks along it at frame 18.
        p->auxDir = uint16_t(s == 0 ? p->facing - 5120u : p->facing + 5120u);
        p->turnRate = uint16_t(actTurnPerStep(person, aim, n));
        p->actionStep = 4;
        return;
    }
}

void tryPullBack(int person, int32_t cap, float S) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const int pf = preferredFoot(p);
    const int n = actFramesToEvent(304, S);
    for (int start = 0; start <= 4; ++start) {
        if (!taiTryStrikeAtFrame(person, 304, pf, start, n, p->facing, cap, S, 0)) continue;
        play(person, 304, start, uint8_t(pf), n, 0);
        plBallTouch(person, p->facing, 0, n, 0);
        p->wantDir = p->facing;
        p->actionStep = 6;
        p->turnRate = uint16_t(actTurnPerStep(person, p->facing, n));
        return;
    }
}

void trySoleRoll(int person, int32_t cap, float S) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const int pf = preferredFoot(p);
    // The mirror is taken from the motion still playing, so this must be computed before play
    // replaces it.
    const uint16_t aim = toward(p->facing, motTurnRateForDegrees(461, 8, 45), mtMotionMirrorOf(p));
    for (int start = 0; start <= 4; ++start) {
        const int n = actFramesToEventFrom(461, float(start), S);
        if (!taiTryStrikeAtFrame(person, 461, pf, start, n, aim, cap, S, 0)) continue;
        play(person, 461, start, uint8_t(pf), n, 0);
        // 8192 is an eighth of a turn, to the preferred foot's side. soleRollStep uses this as the
        // kick direction, while aim only guides the approach to the contact.
        p->auxDir = toward(p->facing, 8192, pf);
        plBallTouch(person, aim, 0, n, 0);
        p->wantDir = aim;
        p->actionStep = 8;
        p->turnRate = uint16_t(actTurnPerStep(person, aim, n));
        return;
    }
}

void chooseMove(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    p->touchMode = 4;
    // An early return here leaves actionStep at 0, so the choice is made afresh on the next call.
    if (plApproachBallStep(person, 1)) return;
    if (p->runSpeed < 2048 && actTryReceive802(person)) {
        // The saved state brings him back to the dribble move once the reception is done.
        p->resumeState = ACT_64_DRIBBLE_MOVE;
        return;
    }
    const int32_t lowBall = shot::heightFor(p, 48);
    if (mtBall->speed > topRun(p) && mtAngleDiffAbs(p->angleToBall, mtBall->dir) <= 16 &&
        mtBall->pos[1] > -float(lowBall))
        p->touchMode = 0;
    if ((p->heldWord & kRun) && (p->heldWord & kRunOff)) return mtSetActionState(p, ACT_1_RUN, 0);
    // The move needs open play, no ReceptionGuard and a ball nobody else holds; BallHolder 0 means
    // no holder. If another person touched it last, more than T(2) must also show on
    // BallTouchTimer.
    if (!openPlay() || ReceptionGuard || (mtLastToucher() != p->index && BallTouchTimer <= float(T(2))) ||
        (BallHolder != 0 && BallHolder != p->index)) {
        p->touchMode = 0;
        return mtSetActionState(p, ACT_24_MOVING, 0);
    }
    // The cap allows 1024 above the present speed up to topSpeed, but never less than fastRun.
    // With runSpeed 3000, topSpeed 6000 and no tiredness, 4024 is raised to 4352.
    const int32_t cap = mtMaxInt(mtMinInt(p->runSpeed + 1024, p->topSpeed), fastRun(p));
    // The change is written to kickMode, so if the sole roll finds no contact now, later calls go
    // on trying it instead of the touch ahead.
    if ((p->kickMode == 0 || p->kickMode == 2) && rollStyle(p) == 2 && (p->commandWord & (kRunOff | kDoubleTap)))
        p->kickMode = 6;
    const float S = actRunFrameStep(person);
    // A try that fails, or a kind not listed, leaves the step at 0. For the flick the step is set
    // here, because actTryFlickMove itself leaves actionStep alone.
    switch (p->kickMode) {
    case 1: tryFeint(person, cap, S); break;
    case 0:
    case 2: tryTouchAhead(person, cap, S); break;
    case 3: tryRotation(person, cap, S); break;
    case 4:
        if (actTryFlickMove(person)) p->actionStep = 5;
        break;
    case 5: tryPullBack(person, cap, S); break;
    case 6: trySoleRoll(person, cap, S); break;
    default: break;
    }
    if (!openPlay()) mtSetActionState(p, ACT_24_MOVING, 0);
}

// ---- step 1: the touch ahead on the run ----

void backToRun(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    // A saved state outranks the plain run, and it is restored without chaining the motion.
    if (p->resumeState != MT_RESUME_NONE) return actRestoreSavedState(person);
    if (p->motion) sysMotionChainNextBlend(p->motion);
    mtSetActionState(p, ACT_1_RUN, 18);
}

void touchAheadRun(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    actChargeKickPower(person);
    // Here a rollStyle other than 0 is enough, while chooseMove asks for 2. Going back to step 0
    // with kickMode 6 lets chooseMove start the sole roll.
    if ((p->kickMode == 0 || p->kickMode == 2) && rollStyle(p) != 0 && (p->commandWord & (kRunOff | kDoubleTap))) {
        p->kickMode = 6;
        p->actionStep = 0;
        p->heldCopy = p->heldWord & ~kRunOff;
        p->moveTimer = T(4);
        return;
    }
    const uint8_t mirror = mtMotionMirrorOf(p);
    const uint16_t t = toward(p->facing, 16384, mirror);
    // dd compares the asked direction with a quarter turn to the side of the playing foot; small
    // values mean he is steering sideways to that side.
    const uint32_t dd = mtAngleDiffAbs(plGetDir8(person), t);
    if (p->ballDist <= 32) taiCarryBall(person);
    const bool at20 = mtMotionAtFrame(p, 20.0f);
    if (at20) p->waitCount++;
    const bool saved = p->resumeState != MT_RESUME_NONE;
    // Frame 20 is the decision point. Outside it, or when he steers sideways with no saved state,
    // the run goes on in this block; otherwise the code below chooses between a second touch and
    // stopping the move.
    if (!at20 || (dd < 49 && !saved)) {
        const float f = mtMotionFrameOf(p);
        if (f > 21.0f) {
            p->facing = uint16_t(mtAngleApproachScaled(mtBall->dir, p->facing, 512));
            p->moveDir = p->facing;
        }
        if (f > 20.0f && p->motion && p->motion->motionId == 100) plKnockBallAhead(person, p->facing);
        if (ForcedDirCode && mtAngleDiffAbs(taiPadDirToAngle(ForcedDirCode), p->facing) <= 40 &&
            actTryBallTurn(person)) {
            p->stateAux = 6;
            return;
        }
        if (actDispatchCommand(person, 22)) return;
        if (actTryReceive802(person)) return;
        if (!saved && p->stateTimer == 0 && (p->heldWord & kRun) && BallHolder == p->index && p->ballDist <= 128) {
            const int32_t q2 = rescaled(p, 2, 14, 40), q3 = rescaled(p, 2, 21, 40);
            // Worked example: q3 = 60, topSpeed 6000, runSpeed 4245 and q2 = 60 give 10000 / 2 =
            // 5000, times 336 / 256 = 6562, plus 3328 = 9890. A higher q2 lowers the factor and so
            // shortens the knock.
            const int32_t speed = (3 * q3 + p->topSpeed - 425 + p->runSpeed) / 2 * (366 - q2 / 2) / 256 + 3328;
            ballKickWithCurve(uint32_t(person), p->facing, speed, 8 + mtRandom(4));
            BallHolder = uint8_t(person);
            plRefCaseNoteDribble(person);
            BallTouchTimer = -float(T(4));
            mtBall->reachCountdown = T(8);
            mtBall->spin = -2048 - mtRandom(1024);
            if (p->motion) {
                if (sysMotionGetPos(p->motion) < 5001) p->motion->mirror ^= 1;
                sysMotionStart(p->motion, 807, 6);
                sysMotionBlendFromPose(p->motion, 6);
            }
            return mtSetActionState(p, ACT_14_RECEIVE, 128);
        }
        if (f > 22.0f)
            plApproachRunSpeed(person, p->kickBoost,
                               int32_t(p->tiredness) - rescaled(p, 1, 21, 50) / 10 + 28);
        // He stays in this step while he holds the ball and the motion runs; losing the ball ends
        // it at once.
        if (BallHolder == p->index && !mtMotionOver(p)) return;
        return backToRun(person);
    }
    const bool weakStick = p->stick2Power < 6 || mtAngleDiffAbs(p->stick2Angle, p->facing) <= 112;
    // waitCount limits the repeats for middling directions: with dd = 60 the first and second pass
    // of frame 20 replay the touch, the third does not. With dd above 79 there is no such limit.
    if (!saved && mtBall->speed > 4095 && weakStick && (dd > 79 || p->waitCount < 3) && p->kickMode != 2) {
        // A second touch: the other foot plays the same motion again.
        if (p->motion) {
            const int m = p->motion->motionId;
            // The other foot is worked out before the restart and written after it, so the new run
            // of the motion gets the swapped mirror.
            const uint8_t other = uint8_t(p->motion->mirror ^ 1);
            sysMotionStart(p->motion, m, 0);
            p->motion->mirror = other;
            sysMotionBlendFromPose(p->motion, 4);
        }
        BallTouchTimer = float(T(2));
        plBallTouch(person, p->facing, 0, taiFramesToSteps(22), 0);
        p->runSpeed = mtMaxInt(p->runSpeed + 256, fastRun(p));
        return;
    }
    if (p->motion) {
        sysMotionStart(p->motion, 554, 12);
        sysMotionBlendFromPose(p->motion, 6);
    }
    backToRun(person);
}

// ---- steps 2 to 8: the moves ----

// The dribbler may lose the ball at frame 17 of a feint.
bool lossCheck(int person, int blend) {
    PersonRecord* p = mtPerson(uint32_t(person));
    // The test is made at one frame, so a feint carries a single risk of loss. The chance is drawn
    // only if the ball is not close or contactFlag is set.
    if (!mtMotionAtFrame(p, 17.0f)) return false;
    if (!(plBallCloseness(person) < 1 || p->contactFlag)) return false;
    if (mtChance(int16_t(p->moveAbilityA))) return false;
    if (BallHolder == p->index) BallHolder = 0;
    if (p->motion) {
        sysMotionStart(p->motion, 923, 2);
        sysMotionBlendFromPose(p->motion, blend);
    }
    p->motionSpeed = p->runSpeed;
    mtSetActionState(p, ACT_16_KNOCKED_DOWN, 51);
    // True tells feintStep that the state has already changed, so it must not choose another one.
    return true;
}

void feintTouch(int person, int32_t turn, int32_t boost, int32_t liftBase, int32_t liftRange) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const int32_t rnd = touchJitter(p);
    // turn counts toward the mirror's side when positive. With wantDir 16384 and mirror 0, the
    // outside feint (6144) kicks at 22528 and the inside one (-8192) at 8192.
    const uint16_t dir = toward(p->wantDir, turn, mtMotionMirrorOf(p));
    const int32_t speed = plKickStrengthVary(person, dir, rnd + boost + p->kickBoost);
    touch(person, dir, speed, liftBase + mtRandom(liftRange));
    ballSetSpinFromKickMotion(uint32_t(person));
    mtBall->state = 4;
    mtBall->spin = -7 * rescaled(p, 2, 14, 40) - 2048;
    p->wantDir = dir;
    actSetTurnRate(person, dir);
}

void feintStep(int person, bool outside) {
    PersonRecord* p = mtPerson(uint32_t(person));
    // The event test comes first, so contact, which changes touchMode, is not called on other
    // frames.
    if (mtMotionAtEvent(p) && contact(person)) {
        if (outside)
            feintTouch(person, 6144, 3072, 4, 2);
        else
            feintTouch(person, -8192, 512, 8, 3);
    }
    if (lossCheck(person, outside ? 4 : 8)) return;
    // The inside feint can be cut short after frame 22 when an opponent is near; a saved state is
    // again preferred to the run.
    if (!outside && mtMotionFrameOf(p) > 22.0f && plNearOppReaction(person, p->facing, topRun(p))) {
        if (p->resumeState != MT_RESUME_NONE) return actRestoreSavedState(person);
        return mtSetActionState(p, ACT_1_RUN, 19);
    }
}

void rotationStep(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const uint8_t mirror = mtMotionMirrorOf(p);
    if (mtMotionAtFrame(p, 10.0f)) {
        // The body goes on turning to 20480, or 112.5 degrees, on the mirror's side, at 1092 units
        // (about 6 degrees) per motion frame.
        p->wantDir = toward(p->facing, 20480, mirror);
        p->turnRate = uint16_t(int32_t(sysMotionBankPtr->baseFrameStep * 1092.0f));
        if (contact(person)) ballSetHolder(uint32_t(person));
    }
    if (BallOwner != p->index) return;
    // Drawing only: the ball's model rolls along under the sole.
    ballSetModelSpin(mtBall->model, 0, p->facing, p->runSpeed);
    // From the contact at frame 10 the ball is held under the foot; frame 18 is where it is
    // released, well or badly.
    if (!mtMotionAtFrame(p, 18.0f)) return;
    const int32_t rnd = touchJitter(p);
    if (taiSkillMoveChance(person)) {
        const int32_t speed = plKickStrengthVary(person, p->auxDir, rnd + 1024 + p->kickBoost);
        touch(person, p->auxDir, speed, mtRandom(3));
    } else {
        // The ball runs loose: away past the side or back behind the dribbler.
        uint32_t dir;
        int32_t speed;
        if (mtRandom(2) == 0) {
            dir = p->auxDir + uint32_t(mtRandomSpread(12288));
            speed = 14336 + mtRandom(2048);
        } else {
            // Adding 32768 is a half turn, so the ball goes straight against the planned exit.
            // Sums beyond 16 bits are cut in touch.
            dir = p->auxDir + 32768u;
            speed = 3072 + mtRandom(1024);
        }
        touch(person, dir, speed, 2 + mtRandom(3));
        plCaseSet6();
    }
    mtBall->spin = -7 * rescaled(p, 2, 14, 40) - 1536;
    p->wantDir = p->auxDir;
    // The turn is sped up by 5 percent for the exit: 400 becomes 420.
    p->turnRate = uint16_t(int32_t(p->turnRate) * 105 / 100);
}

void flickStep(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    mtPersonSetAttention(person, 1);
    // The second call is a retry, made only when the first contact fails; the same holds at frame
    // 19.
    if (mtMotionAtFrame(p, 16.0f) && (contact(person) || contact(person))) {
        ballSetSpinFromKickMotion(uint32_t(person));
        mtBall->holdSmoothing = 7;
        BallOwner = uint8_t(person);
        ballSetHolder(uint32_t(person));
    }
    if (mtMotionAtFrame(p, 19.0f) && (contact(person) || contact(person))) {
        // kickMode is changed before actKickPass is called, and the timer is written after it.
        p->kickMode = 8;
        actKickPass(person);
        BallTouchTimer = -float(T(3));
    }
    const float f = mtMotionFrameOf(p);
    if (f >= 20.0f && f <= 28.0f && actOppTackleComing(person)) {
        bool jump = (p->commandWord & kRunOff) && !(p->heldWord & kHoldUp);
        // Without the command the jump is left to luck: one chance in 5 from a skill value of 50
        // up, one in 10 below it, drawn on each call in the window.
        if (!jump) jump = mtRandom(rescaled(p, 2, 14, 40) >= 50 ? 5 : 10) == 0;
        if (jump) return actStartJumpOver(person);
    }
    // This step ends itself, because actDribbleMoveState leaves step 5 out of its common ending.
    if (mtMotionOver(p)) {
        if (p->motion) sysMotionChainNextBlend(p->motion);
        mtSetActionState(p, ACT_1_RUN, 32);
    }
}

void pullBackStep(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    // The whole step acts at the contact event; on other frames the common ending in
    // actDribbleMoveState does the rest.
    if (!(mtMotionAtEvent(p) && contact(person))) return;
    const int32_t rnd = touchJitter(p);
    (void)rnd;  // drawn for every touch of a move
    const uint16_t dir = toward(p->facing, -4608, mtMotionMirrorOf(p));
    const int32_t speed = 3328 + mtRandom(512);
    touch(person, dir, speed, 4 + mtRandom(2));
    mtBall->spin = -7 * rescaled(p, 2, 14, 40) - 2048;
}

void followStep(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    // A small push of speed 16 toward the ball, given on each call while he owns it. It bypasses
    // touch, so BallHolder and the touch timer are not reset here.
    if (BallOwner == p->index) ballKickWithCurve(uint32_t(person), p->angleToBall, 16, 0);
}

void soleRollStep(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (mtMotionAtEvent(p) && contact(person)) {
        ballSetHolder(uint32_t(person));
        mtBall->holdSmoothing = 8;
    }
    // Two phases: the contact event makes him the holder, and frame 16 releases the ball. If he
    // missed or lost it in between, there is no kick.
    if (BallOwner != p->index || !mtMotionAtFrame(p, 16.0f)) return;
    const int32_t r = rescaled(p, 6, 0, 40), q2 = rescaled(p, 2, 14, 40), q3 = rescaled(p, 2, 21, 40);
    const int32_t rnd = touchJitter(p);
    (void)rnd;  // drawn for every touch of a move
    uint32_t dir = p->auxDir;
    // With kickBoost 100, q3 = 70 and q2 = 50 this gives 60 + 100 + 2432 = 2592.
    int32_t speed = p->kickBoost * 6 / 10 + (q3 - q2) * 5 + 2432;
    int32_t lift = 12 + mtRandom(4);
    p->wantDir = p->auxDir;
    // The 25 is taken off the second branch only: style 2 gets 85, the others at least 35 - 25 =
    // 10, and r = 60 gives 35.
    const int16_t kc = int16_t(rollStyle(p) == 2 ? 85 : mtMaxInt(r, 35) - 25);
    const bool misfire = !mtChance(kc);
    if (misfire) {
        // A misfire swings the kick 112.5 degrees against the mirror's side, with some spread, and
        // can make it slower or faster.
        dir = mtMotionMirrorOf(p) == 0 ? dir - 20480u : dir + 20480u;
        dir -= uint32_t(mtRandomSpread(4096));
        speed += mtRandom(6144) - 2048;
        lift += mtRandom(8);
    }
    touch(person, dir, speed, lift);
    // This must follow touch, which has just made him the holder; after a misfire the ball belongs
    // to nobody. The timer below is likewise written over the zero set by touch.
    if (misfire) BallHolder = 0;
    BallTouchTimer = -float(T(8));
}

}  // namespace

int actTryFlickMove(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const MotionHeader* h = sysMotionGetHeader(712);
    // Without a header the length is 0, so the carry speed is at most 0.
    const int32_t length = h ? int32_t(h->speedWord) * 90 / 100 : 0;
    const int32_t carry = mtMinInt(length, plCarrySpeed(person) - 1024);
    const int pf = preferredFoot(p);
    const float base = sysMotionBankPtr->baseFrameStep;
    for (int start = 6; start >= 0; start -= 2) {
        // The contact is at frame 16, the frame flickStep tests. Starts 6, 4, 2 and 0 are tried in
        // turn, leaving 10 to 16 frames.
        const int n = taiFramesToSteps(16 - start);
        if (!taiTryStrikeAtFrame(person, 712, pf, 0, n, p->facing, carry, base, 0)) continue;
        if (p->motion) {
            sysMotionStart(p->motion, 712, uint8_t(start));
            p->motion->mirror = uint8_t(pf);
            sysMotionBlendFromPose(p->motion, 6);
        }
        plBallTouch(person, p->facing, 0, n, 0);
        p->wantDir = p->facing;
        return 1;
    }
    return 0;
}

void actDribbleMoveState(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    plAddFatigue(person, -400);
    // The step is copied first, so a handler that changes actionStep does not cause a second
    // handler or the common ending to run in the same call.
    const uint16_t step = p->actionStep;
    // Step 1 charges the kick in touchAheadRun, and step 5 does not charge it here. The steps that
    // pass this test get the -400 twice, -800 in all.
    if (step >= 2 && step <= 8 && step != 5) {
        actChargeKickPower(person);
        plAddFatigue(person, -400);
    }
    // The turn is applied before the handlers, so they aim with the facing of this call.
    if (step >= 2 && step <= 8) actApplyMotionFacing(person);
    switch (step) {
    case 0: chooseMove(person); break;
    case 1: touchAheadRun(person); break;
    case 2: feintStep(person, true); break;
    case 3: feintStep(person, false); break;
    case 4: rotationStep(person); break;
    case 5: flickStep(person); break;
    case 6: pullBackStep(person); break;
    case 7: followStep(person); break;
    case 8: soleRollStep(person); break;
    default: break;
    }
    // The move's end: a new command, else the run-on once the motion is over.
    if (step >= 2 && step <= 8 && step != 5 && p->actionState == ACT_64_DRIBBLE_MOVE && p->actionStep == step) {
        // actionState is checked again because actDispatchCommand may have changed it; the first
        // touch must not be finished over a new state.
        if (!actDispatchCommand(person, 3) && p->actionState == ACT_64_DRIBBLE_MOVE && mtMotionOver(p)) {
            p->stateAux = 0;
            actFinishFirstTouch(person);
        }
    }
    // The slot is compared with PAD_INPUT_SLOTS before it indexes MatchPadSettings, so the order
    // of these tests matters.
    if (p->controlByte == 0 && p->controllerSlot < PAD_INPUT_SLOTS && MatchPadSettings[p->controllerSlot].stickEnable)
        p->stickHoldTimer = uint8_t(mtFramesPerSecond / 2);
    // These last two calls run even when the step above has moved him to another state.
    actNotifyKickRequest(person, p->kickPower);
    plGoalFrameBounds(person);
}
