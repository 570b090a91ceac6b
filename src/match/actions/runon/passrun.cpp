// The pass receiver's runs to the target: the approach run (step 2), the
// waiting receiver (step 32), the run onto the ball (step 3) and the final
// approach to the meet point (step 4), with their choices of how to run.
#include <algorithm>
#include "match/core/actionstates.h"
#include "match/core/reads.h"
#include <cmath>
#include <cstdlib>

#include "match/actions/defend/chasedecide.h"
#include "match/actions/receive/kindchoice.h"
#include "match/actions/runon/passrecv.h"
#include "match/actions/runon/passrecv_kit.h"
#include "match/actions/runon/recvmode.h"
#include "match/actions/runon/receiverun.h"
#include "match/actions/basic/simroll.h"
#include "match/control/control.h"
#include "match/control/motion/contest.h"
#include "match/control/motion/opponents.h"
#include "match/control/motion/runball.h"
#include "match/control/motion/runfront.h"
#include "match/control/motion/speed.h"
#include "match/control/motion/stop.h"
#include "match/control/motion/personops.h"
#include "match/control/motion/target.h"
#include "match/control/motion/touch.h"
#include "match/control/padcommand.h"
#include "match/core/framepoint.h"
#include "match/actions/common/routines.h"
#include "match/teamai/personstate.h"
#include "match/teamai/reach.h"
#include "match/teamai/runlook.h"
#include "match/teamai/steeraround.h"
#include "match/teamai/teamai.h"

using namespace prc;

namespace {

// The values for which step 2 leaves out its ordinary choice of a receive.
bool specialVariant(const PersonRecord* p) { return in(p->stateWordC, {2, 3, 4}); }

// The four steps in stateTimer keep step 4 from aiming anew right after it begins, since it does
// so only at zero. The caller's frame goes on, and step 4 runs from the next one.
void toFinalApproach(PersonRecord* p) {
    p->stateTimer = uint8_t(st(4));
    p->actionStep = 4;
}

// The receive-mode runs shared by steps 2 and 3: mode 1 the alternative
// step, 2 the motion step, 3 the direction choice.
void runAlt(int person, uint32_t d, uint32_t r, int32_t s, int32_t dt) {
    // The reaction to a near opponent comes first; the run happens only when there was none. The
    // two helpers below keep the same order.
    if (!plNearOppReaction(person, d, s)) plRunStepSelect(person, d, r, s, dt);
}
// Takes two directions because step 2 steers the run around the ball but looks for opponents along
// the straight line to the target.
void runMotion(int person, uint32_t opp, uint32_t d, uint32_t r, int32_t s, int32_t dt) {
    if (!plNearOppReaction(person, opp, s)) plRunMotionStep(person, d, r, s, dt);
}
void runSelect(int person, uint32_t d, uint32_t r, int32_t s, int32_t dt) {
    if (!plNearOppReaction(person, d, s)) plRunDirSelect(person, d, r, s, dt);
}

}  // namespace

// Only sets actionStep to 128; the calling step carries on with its frame and may still overwrite
// it, as step 2 does when the ball is in reach. The tests reject one case after another, and a
// ball slower than 12288 is never chased.
void st11CheckFastBallChase(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const int32_t v = mtBall->speed;
    if (v < 12288) return;
    const uint32_t bd = mtBall->dir, B = p->angleToBall;
    int32_t n;
    if (v <= mtTiredSpeed(p, 6400)) {
        n = st(8);
        if (v + 2048 < p->runSpeed && p->runSpeed < mtTiredSpeed(p, 6400)) return;  // already clearly faster
    } else {
        // The faster the ball, the more steps the meeting may lie ahead: 2048 over the limit gives
        // 4 + 8 = 12.
        n = st((v - mtTiredSpeed(p, 6400)) / 512 + 8);
    }
    // The squared distance stands for 640: a ball further away is left alone.
    if (p->stateWordC == 2 || p->runSpeed <= mtTiredSpeed(p, 4352) || mtAngleDiffAbs(p->moveDir, bd) < 40 || mtAngleDiffAbs(B, bd) > 104 ||
        p->stateWordC == 3 || p->stateWordC == 4 || p->distSqToBall >= 409600u)
        return;
    const uint32_t a = rcv::dirToPred(p, st(12));
    if (mtAngleAhead(a, p->moveDir) == mtAngleAhead(B, p->moveDir)) return;  // the ball does not cross the run
    if (mtAngleDiffAbs(p->moveDir, B) > 96) return;
    // A ball coming towards a receiver who already faces it needs no chase.
    if (mtAngleDiffAbs(B, bd) > 96 && mtAngleDiffAbs(B, p->facing) < 24) return;
    if (mtBall->meetSteps > n) return;
    if (mtAngleDiffAbs(plGetDir8(person), bd) > 24) return;
    p->actionStep = 128;
}

// Picks the number that step 2 stores in receiveMode and switches on; the first match wins. The
// mode he already has counts, so he does not flip between two near a limit. Before the tiredness
// adjustment, mode 4 holds below a speed of 6400, while the last line would leave it above 4864.
int st11PickRunModeApproach(int person, uint32_t dBA, uint32_t dFA, int32_t s, int32_t dt) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const uint16_t m = p->receiveMode;
    if (s >= mtTiredSpeed(p, 7424) && dt > 512) return dt < 1536 && dBA >= 80 && dFA > 80 ? 4 : 0;
    if (dt > 768) return 2;
    if (p->stateWordC == 1 && m == 2) return 2;
    if (m == 4 && s < mtTiredSpeed(p, 6400)) return 4;
    if (p->stateWordC != 1 && dt < 192) return 4;
    // The distance allowed grows with the turn still to make: a difference of 64 between facing
    // and target gives 2 * 64 + 320 = 448.
    if (dt <= int32_t(2 * dFA + 320) && ((p->stateWordC != 1 && m == 4) || dBA > 40)) return 4;
    return s > mtTiredSpeed(p, 4864) ? 1 : 4;
}

// Returns 1 when a receive or the final approach took over, and a caller with more run logic
// should then stop. It tries the final approach first, then the ordinary receive choice, and only
// with the right held bits searches the ball's path for a turning receive.
int st11TryTurnReceive(int person, uint32_t b) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const uint32_t bd = mtBall->dir;
    if ((mtBall->meetSteps <= st(2) && mtAngleDiffAbs(b, bd) <= 112) || person == BallHolder) {
        toFinalApproach(p);
        actChooseBallReceive(person, b, 1);
        return 1;
    }
    if (!in(p->stateWordC, {0, 2, 5})) return 0;
    const uint32_t d8 = plGetDir8(person);
    // Turns the direction from plGetDir8 by at most a quarter turn towards the one that avoids
    // opponents. The result only decides which side the first contact point is mirrored to.
    const uint32_t q = mtAngleStepToward(d8, plAvoidOppActiveDir(person, d8, 147456), 16384);
    const uint8_t mirror = ((p->facing - q) & 0xFFFFu) <= 32768u ? 1 : 0;
    // Without bit 0x800, with 0x400 or with ForcedDirCode set, the search below is skipped and the
    // ordinary choice gives the answer.
    if (ForcedDirCode || !(p->heldWord & 0x800u) || (p->heldWord & 0x400u))
        return actChooseBallReceive(person, b, 1) ? 1 : 0;
    for (int i = 4; i <= 10; ++i) {
        const int n = st(i);
        const float px = predX(n), pz = predZ(n);
        uint32_t a = mtAngleTo(p->pos[0], p->pos[2], px, pz);
        // A path point far to his side or back is no use as a body direction, so he is taken to
        // face against the ball's travel instead.
        if (mtAngleDiffAbs(a, p->facing) >= 80) a = mtAngleWrap(int32_t(bd) + 32768);
        mtMotionContactPoint(p, 799, 0, uint16_t(mtAngleStepToward(a, b, 14336)), mirror);
        // Must be read before the second call for a contact point, which puts a new value into
        // BodyPoint.
        const int64_t now = mtDistSqInt(BodyPoint[0], BodyPoint[2], px, pz);
        // Takes the first step at which the ball is within 128 of the contact point and further
        // away one step later, that is, its closest pass.
        if (now >= 16384 || now >= mtDistSqInt(BodyPoint[0], BodyPoint[2], predX(n + 1), predZ(n + 1))) continue;
        const uint32_t w = mtAngleWrap(int32_t(bd) + 32768);
        const uint8_t m2 = ((mtAngleTo(p->pos[0], p->pos[2], px, pz) - p->facing) & 0xFFFFu) <= 32768u ? 1 : 0;
        const MotionHeader* h = sysMotionGetHeader(896);
        const int32_t ev = h ? int32_t(h->eventFrame) : 0;
        // Sets the playback speed so that the motion's event falls on the ball's arrival: event
        // frame 20 with 8 steps left gives 80 / 8 = 10. Without a header the event frame is 0, and
        // so is the speed.
        const float e = n > 0 ? float(4 * ev) / float(n) : 0.0f;
        mtMotionContactPoint(p, 896, n, uint16_t(w), m2);
        const float cx = BodyPoint[0], cz = BodyPoint[2];
        const uint32_t g = mtAngleTo(cx, cz, px, pz);
        const int32_t r = actFramesToMotionEvent(person, 896, 0.0f, n, e);
        const int32_t x = std::abs(mtCosMul(g, dist(cx, cz, px, pz)));
        // Motion 896 needs a receiver who is nearly standing and already faces the ball's line;
        // all others get 895.
        if (x < 288 && mtAngleDiffAbs(p->facing, w) <= 24 && p->runSpeed <= 1024) {
            sysMotionStart(p->motion, 896, 0);
            p->motion->mirror = m2;
            p->motion->speed = e;
            p->facing = uint16_t(w);
            p->turnRate = uint16_t(plTurnPerFrameForMotion(person, 45));
            p->wantDir = uint16_t(int32_t(w) - 2 * ev * int32_t(p->turnRate));
            p->moveDir = ((g - p->facing) & 0xFFFFu) <= 32768u ? uint16_t(p->facing + 16384) : uint16_t(p->facing - 16384);
            // Spreads the gap over the frames up to the event: 128 over 16 frames gives 2048 at a
            // frame-rate factor of 1. A count of zero or less gives no speed and avoids the
            // division.
            p->motionSpeed = r > 0 ? int32_t(float(x) * mtFrameRateFactor * 256.0f / float(r)) : 0;
            p->actionStep = 132;
        } else {
            sysMotionStart(p->motion, 895, 0);
            p->motion->mirror = ((bd - p->facing + 32768u) & 0xFFFFu) <= 32768u ? 1 : 0;
            p->actionStep = 130;
        }
        // Steps 130 and 132, set above, belong to the receive state; under the pass receiver's own
        // table they would find no function.
        p->actionState = ACT_14_RECEIVE;
        sysMotionBlendFromPose(p->motion, 4);
        p->touchMode = 0;
        return 1;
    }
    // No step fitted. The person's record is unchanged, so the caller can go on with its run.
    return 0;
}

// Approaches the target for one frame. Changing actionStep near the top does not end the frame:
// the run is still carried out, and a later write can replace the new step. Only the returns after
// a turning receive, a change of state or a let-run motion cut it short.
void prcStep2(PrcFrame& f) {
    PersonRecord* p = f.p;
    const int person = f.person;
    const uint32_t bd = mtBall->dir;
    plAddFatigue(person, -200);
    st11CheckFastBallChase(person);
    if (taiIsBallInReach(person, f.DT, plBallReachForMotion(person)) == 1) {
        // He waits in step 32 unless he wants to run roughly along the ball's travel and the ball
        // lies that way too, now or in 8 steps. Then he goes to the final approach.
        if (mtAngleDiffAbs(p->wantDir, bd) > 32)
            p->actionStep = 32;
        else if (mtAngleDiffAbs(p->wantDir, f.B) <= 32 || mtAngleDiffAbs(p->wantDir, rcv::dirToPred(p, st(8))) <= 32) {
            p->timerA = p->stateTimer = uint8_t(st(4));
            p->actionStep = 4;
        } else {
            p->actionStep = 32;
        }
    }
    p->receivePhase = 0;
    p->touchMode = p->stateWordC == 1 ? 0 : 5;
    int32_t margin = st(2);
    // Outside variant 1 the wanted direction simply follows his facing, and the margin for the
    // speed is 6 steps instead of 2.
    if (p->stateWordC != 1) {
        p->wantDir = p->facing;
        margin = st(6);
    }
    const int32_t s = plDivIfAbove(int32_t(float(f.DT) * mtFrameRateFactor), mtBall->meetSteps, margin);
    const uint32_t dBA = mtAngleDiffAbs(f.B, f.AT), dFA = mtAngleDiffAbs(p->facing, f.AT);
    // The mode is held for four steps before a new choice, so he does not change his way of
    // running every frame.
    if (p->modeTimer == 0) {
        p->modeTimer = uint8_t(st(4));
        p->receiveMode = uint16_t(st11PickRunModeApproach(person, dBA, dFA, s, f.DT));
    }
    if (mtAngleDiffAbs(p->moveDir, f.AT) <= 16 && dFA <= 16 && s > p->topSpeed + 1024) {
        p->stateTimer = uint8_t(st(4));  // the needed speed lies beyond the top speed
        p->actionStep = 4;
    }
    // The floor of 3584 applies to the run only; the mode and the test against the top speed used
    // the real value.
    const int32_t s2 = std::max(s, 3584);
    // st11PickRunModeApproach returns only 0, 1, 2 and 4. Modes 3 and 5 can therefore only be left
    // over from a choice made elsewhere while modeTimer still runs.
    switch (p->receiveMode) {
    case 0:
        meetFromTarget();
        plRunToBallMeet(person, s2, 1, 1);
        break;
    case 2: runMotion(person, f.AT, taiSteerAroundBall(person, f.AT), f.B, s2, f.DT); break;
    case 3: runSelect(person, f.AT, f.B, s2, f.DT); break;
    case 4:
        meetFromTarget();
        plRunStepGuarded(person, f.AT, f.B, s2, f.DT);
        break;
    case 5:
        // Moves the pass target, but the run in this frame still uses the angle and distance taken
        // before.
        st11MeetPointFromPos(person);
        plGuardStep(person, f.AT, f.B, s2, f.DT);
        break;
    default: runAlt(person, taiSteerAroundBall(person, f.AT), f.B, s2, f.DT); break;  // 1 and above 5
    }
    if (st11TryTurnReceive(person, f.B) == 1) return;
    if (p->stateWordC == 3 && p->resumeState == MT_RESUME_NONE) {
        p->receivePhase = 1;
        if (mtBall->touchKind != 1) {
            mtSetActionState(p, ACT_24_MOVING, 0);
            return;
        }
        // Reached only for touch kind 1; any other kind has already left for the moving state.
        p->commandWord |= 0x1000u;
    } else if (p->stateTimer == 0 && actMustMeetBallNow(person) == 1) {
        toFinalApproach(p);
    }
    if (st11TryLetBallRun(person, f.B, f.DB) == 1) return;
    if (!specialVariant(p)) actChooseBallReceive(person, f.B, 1);
    if (person == BallOwner) p->receivePhase = 0;
}

// Waits near the target, turning and looking for a way to receive. A target out of reach sends him
// back to step 2, but the rest of this frame still runs and may choose another step. What he does
// while waiting depends on stateWordC.
void prcStep32(PrcFrame& f) {
    PersonRecord* p = f.p;
    const int person = f.person;
    const uint32_t bd = mtBall->dir, B = f.B;
    plPickTeammateState69(person, 0);
    p->receivePhase = 2;
    if (taiIsBallInReach(person, f.DT, 192) == 0) p->actionStep = 2;
    st11CheckFastBallChase(person);
    if (p->stateWordC == 1) {
        const int64_t d10 = distSqPred(p, st(10));
        // The ball will be within 64 of him in 10 steps and further away one step later, so the
        // turning motion starts now, provided the bit is held.
        if (d10 < 4096 && d10 < distSqPred(p, st(11)) && (p->heldWord & 0x800u)) {
            plTurnFacingForMotion(person);
            sysMotionStart(p->motion, 895, 0);
            p->motion->mirror = ((bd - p->facing + 32768u) & 0xFFFFu) > 32768u ? 0 : 1;
            p->touchMode = 0;
            mtSetActionState(p, ACT_14_RECEIVE, 130);
        } else {
            p->receivePhase = 0;
            if (mtBall->meetSteps >= st(18) && p->stateTimer == 0 && actMustMeetBallNow(person)) {
                // Cleared first, so that step 4 searches its own meet point and does not restore
                // the one found while waiting.
                taiClearReachRecord(person);
                toFinalApproach(p);
                actChooseBallReceive(person, B, 1);
            } else {
                uint32_t d = p->wantDir;
                // Turns only for a ball more than 14 steps away whose travel is well off the
                // wanted direction. Then he turns to the ball if that lies nearer to the wanted
                // direction than his facing does, and otherwise keeps his facing.
                if (!(mtAngleDiffAbs(p->wantDir, bd) <= 48 || mtBall->meetSteps <= st(14)))
                    d = mtAngleDiffAbs(p->wantDir, B) < mtAngleDiffAbs(p->facing, p->wantDir) ? B : p->facing;
                // He turns only once the stopping motion is done; until then this call just goes
                // on with the stop.
                if (plStopStepDone(person, 1)) taiTurnTowards(person, d, 1);
                p->touchMode = mtAngleDiffAbs(p->facing, B) < 32 && mtAngleDiffAbs(B, p->wantDir) > 24 ? 5 : 0;
                if (st11TryTurnReceive(person, B) != 1) actChooseBallReceive(person, d, 1);
            }
        }
    } else if (p->stateWordC == 3 || p->stateWordC == 4) {
        meetFromTarget();
        // Avoiding an opponent goes first. The stop is not even stepped in a frame in which that
        // took over.
        if (!actMeetRunAvoidOpp(person, B) && plStopStepDone(person, 0)) taiTurnTowards(person, B, 1);
        p->receivePhase = 1;
        if (mtBall->touchKind != 1)
            mtSetActionState(p, ACT_24_MOVING, 0);
        else
            st11TryTurnReceive(person, B);
    } else {
        p->touchMode = 1;
        meetFromTarget();
        if (actMeetRunAvoidOpp(person, B) != 1 && plStopStepDone(person, 0) == 1) {
            // Having stopped more than 64 from the target, he resumes the approach in the next
            // frame.
            if (f.DT > 64) p->actionStep = 2;
            taiTurnTowards(person, B, 1);
        }
        p->wantDir = mtAngleDiffAbs(p->facing, p->refDir) <= 32 ? p->refDir : p->facing;
        if (p->stateTimer == 0 && actMustMeetBallNow(person)) toFinalApproach(p);
        st11TryTurnReceive(person, B);
    }
    if (person == BallOwner) p->receivePhase = 0;
}

// Picks the mode for step 3, first match wins. A far target that needs high speed is sorted out
// first, then a run whose movement is off its direction, then the cases of stateWordC 1, and what
// remains goes to actPickReceiveMode.
int st11PickRunModeOnto(int person, int32_t dt, int32_t s, uint32_t b, uint32_t at) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const uint32_t dBA = mtAngleDiffAbs(b, at), bd = mtBall->dir;
    const uint16_t m = p->receiveMode;
    const bool c1 = p->stateWordC == 1;
    if ((dt > 512 || (s > mtTiredSpeed(p, 6912) && m == 0)) && s >= mtTiredSpeed(p, 6656)) {  // running out to the ball
        if (!c1 && mtAngleDiffAbs(p->facing, b) >= 112 && distSqPred(p, st(8)) <= 65536) return 3;
        if (c1) return 0;
        if (dt < 512 && p->runSpeed > mtTiredSpeed(p, 6400) && dBA >= 32 && dBA <= 95) return 4;
        return mtAngleDiffAbs(b, bd) >= 120 ? 3 : 0;
    }
    if (mtAngleDiffAbs(p->runDir, p->moveDir) >= 48) return 4;
    if (c1) {
        if (BallTouchTimer <= float(st(16)) && mtAngleDiffAbs(p->runDir, p->auxDir) >= 40) return 4;
        // The whole chain of conditions belongs to the question: any one of them gives the motion
        // step, and only if none holds does he take the guarded one.
        if (dt < 384 && m != 4)
            return dBA < 22 || (p->specialMove == 0 && s >= mtTiredSpeed(p, 4864)) || p->runSpeed <= mtTiredSpeed(p, 5376) ? 2 : 4;
        // Keeps an existing mode 2 down to a speed of 3584, while the test further down asks 4352
        // of the other modes.
        if (s >= mtTiredSpeed(p, 3584) && m == 2) return 2;
        if (dt >= 256) return 2;
        if (mtAngleDiffAbs(p->auxDir, b) >= 44 && s < mtTiredSpeed(p, 3840)) return 4;
        if (s >= mtTiredSpeed(p, 4352)) return 2;
        return mtAngleDiffAbs(b, bd) >= 120 ? 4 : 2;
    }
    if (dt < 512 && dBA >= 32 && s < mtTiredSpeed(p, 6400) && (dBA >= 40 || s < 4096)) return 4;
    // The result may be a mode of 4 or more that is not named in this function; the default case
    // of step 3 covers those.
    return actPickReceiveMode(person, dt, s, b, at, mtBall->meetSteps, 1);
}

// One frame of the run onto the ball: works out the speed, picks and carries out the run, then
// compares the searched meet point with the target to decide whether the final approach begins.
// The order matters, because the search overwrites the ball's meet point, which mode 0 uses for
// its run.
void prcStep3(PrcFrame& f) {
    PersonRecord* p = f.p;
    const int person = f.person;
    const uint32_t bd = mtBall->dir, B = f.B;
    p->touchMode = mtAngleDiffAbs(p->moveDir, bd) > 64 ? 7 : 5;
    if (p->stateWordC != 1) p->wantDir = p->facing;
    plPickTeammateState69(person, 0);
    st11CheckFastBallChase(person);
    plAddFatigue(person, -200);
    // While he is slow and the bit is set, the target moves back 64 against the ball's travel each
    // frame, and the ball is rolled to it anew.
    if (p->runSpeed < mtTiredSpeed(p, 4352) && (p->commandWord & 0x800u)) {
        setTarget(tx() - float(mtCosMul(bd, 64)), tz() - float(mtNegSinMul(bd, 64)));
        actSimulateRoll(bd, f.AT, mtBall->speed, PassTarget[0], PassTarget[1], int32_t(ballVy()), person, 0);
    }
    int32_t frames = mtBall->meetSteps, margin = st(2);
    if (p->stateWordC == 1 && mtAngleDiffAbs(p->wantDir, p->refDir) < 32) {
        // Within 4096 of the goal and running along the ball's line he gets four more steps, which
        // asks for a lower speed.
        if (mtAngleDiffAbs(f.AT, bd) <= 16 && p->oppGoalDist2 <= 16777216u) {
            frames = mtBall->meetSteps + st(4);
            margin = 1;
        } else {
            margin = st(6);
        }
    }
    int32_t s = plDivIfAbove(int32_t(float(f.DT) * mtFrameRateFactor), frames, margin);
    // Near the meeting a small change of the needed speed is ignored: with 5000 stored, 5800 stays
    // at 5000, while 6100 is taken over.
    if (mtBall->meetSteps <= st(21) && std::abs(s - p->stateWordB) <= 1024) s = p->stateWordB;  // smoothing
    if (ForcedDirCode && mtBall->speed <= 8192 && mtBall->meetSteps <= st(24) && mtAngleDiffAbs(bd, plGetDir8(person)) <= 32)
        s = s * 80 / 100;
    p->stateWordB = s;
    if (s < mtTiredSpeed(p, 4096) && f.DT < 640 && mtAngleDiffAbs(p->facing, p->moveDir) >= 32 && p->stateWordC == 1) p->stateWordC = 0;
    p->auxDir = uint16_t(taiSteerAroundBall(person, f.AT));
    uint32_t d = p->auxDir;
    // Steering around the ball is dropped while he still has to turn towards the target.
    if (mtAngleDiffAbs(p->facing, f.AT) >= 32) d = f.AT;
    if (f.DT < 640 && mtAngleDiffAbs(p->facing, B) >= 88) s = std::min(s, mtTiredSpeed(p, 6400));
    if (p->modeTimer == 0) {
        p->modeTimer = uint8_t(st(8));
        p->receiveMode = uint16_t(st11PickRunModeOnto(person, f.DT, s, B, f.AT));
    }
    // In variant 1 he looks from the ball towards the target, by at most 12288, instead of
    // straight at the ball.
    uint32_t r = p->stateWordC == 1 ? mtAngleStepToward(B, f.AT, 12288) : B;
    switch (p->receiveMode) {
    case 0:
        meetFromTarget();
        plRunToBallMeet(person, s, 1, 1);
        break;
    case 1: runAlt(person, f.AT, r, s, f.DT); break;
    case 2:
        s = std::max(s, 2560);
        runMotion(person, d, d, r, s, f.DT);
        break;
    case 3: runSelect(person, f.AT, r, s, f.DT); break;
    default:  // 4 and up: the wide step for 7, the guarded one for the others
        s = std::max(s, 2048);
        // The opponent check uses the speed before it is raised by half, so the floor of 2048
        // becomes 3072 for the run itself.
        if (!plNearOppReaction(person, d, s)) {
            s = s * 15 / 10;
            if (p->stateWordC != 1) r = B;
            if (p->receiveMode == 7)
                plPositionStep(person, d, r, s, f.DT);
            else
                plRunStepGuarded(person, d, r, s, f.DT);
        }
        break;
    }
    // Close to the target he changes to step 2. Unless the ball comes almost straight at him, the
    // target first moves 32 on along its travel.
    if (taiIsBallInReach(person, f.DT, 96) == 1) {
        if (mtAngleDiffAbs(B, bd) >= 120)
            p->stateWordC = 0;
        else
            setTarget(tx() + float(mtCosMul(bd, 32)), tz() + float(mtNegSinMul(bd, 32)));
        p->actionStep = 2;
    }
    bool fresh = false;
    if (taiRestoreReachPrediction(person, person) != 1) {
        // The search writes its result into the ball's meet point, and the comparison below needs
        // that point. The flag records that it has to be replaced by the target afterwards.
        plFindBallMeetPoint(person, person, s, 10, 224, -256);
        taiSaveReachRecord(person);
        fresh = true;
    }
    const uint32_t am = angleToMeet(p);
    bool final = mtBall->meetSteps == 1 || actMustMeetBallNow(person) == 1;
    // Two reasons end the run at once. Otherwise he must be lined up with the ball and the meet
    // point, and at least 224 from the ball, before the tests inside count.
    if (!final && mtAngleDiffAbs(p->wantDir, am) <= 80 && mtAngleDiffAbs(B, bd) <= 112 && mtAngleDiffAbs(p->facing, p->wantDir) <= 32 &&
        mtAngleDiffAbs(B, p->wantDir) <= 48 && distSqPred(p, 0) >= 50176) {
        // A ball that has passed the target (no steps left) cannot be run down.
        const bool outrun = mtBall->meetSteps <= 0 ||
                            float(p->topSpeed + 512) < float(f.DT) * mtFrameRateFactor / float(mtBall->meetSteps);
        // Passing means that the searched meet point lies at least 192 further from the ball than
        // the target does, so waiting for the target would meet the ball too early.
        const float bx = mtBall->pos[0], bz = mtBall->pos[2];
        const bool passes = mtAngleDiffAbs(p->wantDir, r) <= 48 && p->runSpeed >= mtTiredSpeed(p, 5888) &&
                            dist(bx, bz, tx(), tz()) + 192 <= dist(bx, bz, mtBall->meetX, mtBall->meetZ);
        final = outrun || passes;
    }
    if (final) {
        // Clearing the record makes step 4 search for itself, and the zero in modeTimer makes it
        // choose its own mode.
        p->timerA = p->stateTimer = uint8_t(st(4));
        p->modeTimer = 0;
        taiClearReachRecord(person);
        p->actionStep = 4;
    } else if (fresh) {
        // Puts the target back as the meet point and saves it over the search result, so that a
        // later restore gives the target.
        mtBall->meetX = tx();
        mtBall->meetY = -28.0f;
        mtBall->meetZ = tz();
        mtBall->meetFrames = uint8_t(mtBall->meetSteps);
        taiSaveReachRecord(person);
    }
    // A receive is looked for when the touch is still far off, when he faces his wanted direction,
    // or when the meeting is near.
    if (p->resumeState == MT_RESUME_NONE && (BallTouchTimer >= float(st(32)) || mtAngleDiffAbs(p->facing, p->wantDir) <= 32 ||
                                  mtBall->meetSteps <= st(40)))
        if (actChooseBallReceive(person, B, 1)) return;
    st11TryLetBallRun(person, B, f.DB);
}

// Counts the path entries from which the target still lies ahead of the ball and stores the count
// in meetSteps. It stops at 16 steps past the old count or at the end of the range. If the target
// is already behind at entry 0 the result is 0, so code that divides by meetSteps has to test it.
void st11ClampMeetStep(int person) {
    (void)person;
    // A count of 1 or less is left as it is.
    if (mtBall->meetSteps <= 1) return;
    const int lim = taiFramesToSteps(224);
    const int end = mtBall->meetSteps + st(16);
    int i = 0;
    for (; i < lim - 1; ++i) {
        if (i >= end) break;
        if (mtAngleDiffAbs(mtBall->dir, mtAngleTo(predX(i), predZ(i), tx(), tz())) > 64) break;  // T no longer ahead
    }
    mtBall->meetSteps = i;
}

// Rolls the ball with the cross direction set opposite to its travel, through where the person
// stands now.
void st11MeetPointFromPos(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    actSimulateRoll(mtBall->dir, mtAngleWrap(int32_t(mtBall->dir) + 32768), mtBall->speed, int32_t(p->pos[0]),
                        int32_t(p->pos[2]), int32_t(ballVy()), person, 0);
    targetFromMeet();
}

// Runs to the searched meet point itself and no longer to a held target; the target is set from
// that point each frame. Then come the exits: another ball action, a new aim through step 2,
// dribbling, or the states of the ball's holder.
void prcStep4(PrcFrame& f) {
    PersonRecord* p = f.p;
    const int person = f.person;
    const uint32_t bd = mtBall->dir, B = f.B;
    plAddFatigue(person, -200);
    p->touchMode = 2;
    p->receivePhase = 0;
    st11CheckFastBallChase(person);
    int32_t v;
    // The speed given to the search. It is low when a ball still quick in 10 steps comes straight
    // on, passes within 1024 and no opponent is within 512, because he can then let it come.
    if (mtAngleDiffAbs(B, bd) >= 120 && mtAngleDiffAbs(p->moveDir, bd) >= 112 && mtBall->predSpeed[pk(st(10))] >= 4096 &&
        distSqPred(p, st(10)) <= 1048576 && plDistToOppActive(person) >= 262144u)
        v = mtTiredSpeed(p, 4352);
    else
        v = p->receiveMode == 0 ? p->topSpeed * 95 / 100 : 6080;
    if (taiRestoreReachPrediction(person, person) != 1) {
        plFindBallMeetPoint(person, person, v, 0, 128, -320);
        taiSaveReachRecord(person);
    }
    int32_t dm = distToMeet(p);
    const uint32_t am = angleToMeet(p);
    // With BallHolder at 0 and the meet point within 32 he is there: he stops, turns to the ball
    // and skips all of the running.
    if (BallHolder == 0 && taiIsBallInReach(person, dm, 32) == 1) {
        if (plStopStep(person, 0)) taiTurnTowards(person, B, 1);
        actChooseBallReceive(person, B, 1);
        return;
    }
    // When he runs the ball's way the meet point is brought 160 nearer to him. dm is lowered with
    // it to stay in step, and the test for more than 256 keeps it positive.
    if (mtAngleDiffAbs(am, bd) <= 48 && dm > 256 && distSqPred(p, 0) >= 65536) {
        mtBall->meetX -= float(mtCosMul(am, 160));
        mtBall->meetZ -= float(mtNegSinMul(am, 160));
        dm -= 160;
    }
    // No frames left to the meeting: the whole distance in one.
    const int32_t s4 = mtBall->meetFrames ? int32_t(float(dm) * mtFrameRateFactor / float(mtBall->meetFrames))
                                          : int32_t(float(dm) * mtFrameRateFactor);
    p->stateWordB = s4;
    // Has to come before the clamp, which measures the ball's path against the pass target.
    targetFromMeet();
    st11ClampMeetStep(person);
    p->touchMode = mtAngleDiffAbs(p->facing, B) > 16 ? 5 : 2;
    if (p->modeTimer == 0) {
        p->modeTimer = uint8_t(st(8));
        // Pressure from an opponent has priority over the other modes, and its guarded run is held
        // twice as long.
        if (actOppPressesReceiver(person, f.AT, B, dm) == 1) {
            p->receiveMode = 5;
            p->modeTimer = uint8_t(2 * st(8));
        } else if (mtDistSqInt(p->pos[0], p->pos[2], mtBall->meetX, mtBall->meetZ) < 65536 && mtAngleDiffAbs(am, B) > 40) {
            p->receiveMode = 4;
        } else if (BallTouchTimer >= float(st(8)) && mtAngleDiffAbs(am, bd) <= 96 && mtAngleDiffAbs(B, bd) <= 96) {
            p->receiveMode = 0;
        } else if ((p->heldWord & 0x800u) && (mtAngleDiffAbs(B, bd) <= 64 || dm > 512)) {
            p->receiveMode = 0;
        } else {
            p->receiveMode = 2;
        }
    }
    switch (p->receiveMode) {
    case 0:
        // For a medium turn he bends from the meet point's angle back towards his present run by
        // at most 8192. Smaller and larger turns run straight to the meet point at top speed.
        if (mtAngleDiffAbs(am, p->runDir) >= 32 && mtAngleDiffAbs(am, p->runDir) <= 96)
            plRunMotionStep(person, mtAngleStepToward(am, p->runDir, 8192), B, s4, dm);
        else
            plRunToBallMeet(person, p->topSpeed, 1, 0);
        break;
    case 4:
        if (!plNearOppReaction(person, am, s4)) plRunStepGuarded(person, am, B, s4, dm);
        break;
    case 5: plGuardStep(person, am, B, s4, dm); break;
    default: plRunMotionStep(person, am, B, s4, dm); break;
    }
    // Restores the meet point from the target, so a change made by the run calls does not last.
    meetFromTarget();
    if (taiAssignBallAction(person) == 0 && p->controlByte != 0) {
        mtSetActionState(p, ACT_24_MOVING, 0);
        return;
    }
    // A fast ball coming straight on, with no opponent within 384, lets him aim again once the
    // first four steps are over.
    if (p->stateTimer == 0 && plDistToOppActive(person) > 147456u && mtBall->meetSteps > 1 &&
        mtBall->meetSteps <= st(32) && mtBall->speed >= 8192 && mtAngleDiffAbs(B, bd) >= 112) {
        // The new aim is held back only while he is still far from the ball and faces where
        // plGetDir8 points. At a ball speed of 8192 far means more than 256 + 224 = 480.
        const bool padHolds = ForcedDirCode && distSqPred(p, st(18)) > 65536 &&
                              dist(p->pos[0], p->pos[2], mtBall->pos[0], mtBall->pos[2]) > mtBall->speed / 32 + 224 &&
                              mtAngleDiffAbs(plGetDir8(person), p->facing) < 48;
        if (!padHolds) {  // re-aim behind the ball coming straight on
            const float k = float(st(4));
            actSimulateRoll(bd, mtAngleWrap(int32_t(B) + 32768), mtBall->speed, int32_t(p->pos[0] + k * p->vel[0]),
                                int32_t(p->pos[2] + k * p->vel[1]), int32_t(ballVy()), person, 0);
            targetFromMeet();
            p->stateWordC = 0;
            // He goes back to step 2 with 16 steps on the timer; that step's test for having to
            // meet the ball now waits until they are over.
            p->stateTimer = uint8_t(st(16));
            p->modeTimer = 0;
            p->actionStep = 2;
        }
    }
    p->wantDir = p->facing;
    if (mtAngleDiffAbs(B, bd) <= 16 && ForcedDirCode == 0 && p->resumeState == MT_RESUME_NONE && mtBall->meetSteps <= st(32) &&
        distSqPred(p, st(8)) < 589824) {
        mtSetActionState(p, ACT_3_DRIBBLE, 2);  // the ball runs straight on ahead
        actChooseBallReceive(person, B, 1);
        return;
    }
    if (person == BallHolder && p->resumeState == MT_RESUME_NONE) {
        // With the ball roughly ahead of his movement he simply runs on. Otherwise a receive
        // begins after a short random delay, drawn in frames and stored in steps.
        if (mtAngleDiffAbs(B, p->moveDir) <= 56) {
            mtSetActionState(p, ACT_1_RUN, 18);
        } else {
            p->stateTimer = uint8_t(taiFramesToSteps(mtRandom(3) + 3));
            mtSetActionState(p, ACT_14_RECEIVE, 64);
        }
        return;
    }
    actChooseBallReceive(person, B, 1);
}
