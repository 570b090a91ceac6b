/*
 * Runs one person's frame of dribbling as a step machine on actionStep: a start, a chase of a
 * loose ball (1), and a set-up (2) that runs into the carry (3) within the same frame. The carry
 * runs at the ball's meet point and kicks the ball on when it is in reach. The burst level in
 * kicked() links the parts: actDribbleChaseSpeed and actDribbleBurstRequests write it,
 * actDribbleTouchSpeed reads it and afterTouch clears it, so requests must run before the touch. A
 * step ends the dribble by setting another action state, or puts actionStep back to 0 to start
 * over.
 */
#include "match/actions/basic/dribblestate.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <algorithm>
#include <cmath>

#include "match/actions/turn/ballturn.h"
#include "match/actions/turn/ballturn_stage.h"
#include "match/actions/basic/carry.h"
#include "match/actions/basic/firsttouch.h"
#include "match/actions/basic/run.h"
#include "match/actions/basic/run_kit.h"
#include "match/actions/command/interpreter.h"
#include "match/actions/dribble/moverequest.h"
#include "match/actions/common/reactions.h"
#include "match/actions/turn/sprintturn.h"
#include "match/actions/strike/strikeseams.h"
#include "match/control/motion/contest.h"
#include "match/control/motion/netkeepout.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/runball.h"
#include "match/control/motion/runfront.h"
#include "match/control/motion/special.h"
#include "match/control/motion/personops.h"
#include "match/control/padcommand.h"
#include "match/control/padcontrol.h"
#include "match/control/queries/casenotes.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/lookpass.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/reach.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/runcalls.h"
#include "match/teamai/teamai.h"

using namespace runkit;

namespace {

constexpr uint32_t kDash = 0x800u;
constexpr uint32_t kTurn = 0x200u;
constexpr uint32_t kNearBall2 = 0x40000u;  // 512 units
constexpr uint8_t kPushLevel = 4;          // the stick push a counted burst needs at first
// Tiredness lowers the cap by 12 a point: at 100 it is 6400 - 1200 = 5200.
int32_t top(const PersonRecord* p) { return 6400 - 12 * int32_t(p->tiredness); }
uint16_t motionIdOf(const PersonRecord* p) { return p->motion ? p->motion->motionId : MOTION_NONE; }
int posOf(const PersonRecord* p) { return p->motion ? sysMotionGetPos(p->motion) : 0; }
// The base chase: 3 x C21' + baseSpeed - 425.
int32_t baseChase(const PersonRecord* p) { return 3 * ftRunAbility(p) + baseSpeed(p) - 425; }
// Both abilities must reach 80; touch 95 with run 79 still counts as unskilled.
bool skilled(const PersonRecord* p) { return ftTouchAbility(p) >= 80 && ftRunAbility(p) >= 80; }
// The ball was played within n frames.
bool playedWithin(int n) { return float(plSteps(n)) >= BallTouchTimer; }
bool stickHeld() { return ForcedDirCode != 0; }
// The 8-way direction the pad or the AI asks for.
uint32_t wayDir(int person) { return plGetFacingOrForcedDir(person); }

float predAt(const float* a, int32_t steps) {
    // Step counts outside the prediction arrays fall back to the first or last entry, so callers
    // may pass any frame conversion.
    return a[std::clamp(steps, 0, BALL_PREDICT_STEPS - 1)];
}
int64_t distSqToPred(const PersonRecord* p, int32_t steps) {
    const int64_t dx = int64_t(p->pos[0] - predAt(mtBall->predX, steps));
    const int64_t dz = int64_t(p->pos[2] - predAt(mtBall->predZ, steps));
    return dx * dx + dz * dz;  // 64 bits for far points
}
uint32_t dirToPred(const PersonRecord* p, int32_t steps) {
    return mtAngleTo(p->pos[0], p->pos[2], predAt(mtBall->predX, steps), predAt(mtBall->predZ, steps));
}

void startAt(PersonRecord* p, int id, float frame, int blendFrames) {
    if (!p->motion) return;
    sysMotionStartAtFrame(p->motion, id, frame);
    if (blendFrames) sysMotionBlendFromPose(p->motion, blendFrames);
}

// Every touch of the state records the carrier and keeps the ball near him.
void afterTouch(PersonRecord* p, uint8_t window) {
    // Runs after the kick, so the path is predicted from the ball as the touch left it. Clearing
    // kicked() and strikeFrame spends the burst: the next touch needs new requests.
    BallHolder = p->index;
    plRefCaseNoteDribble(p->index);
    mtBall->spin = -512;
    ballPredictPath(FrameStepTable[24]);
    kicked(p) = 0;
    p->strikeFrame = 0;
    mtBall->reachCountdown = window;
    BallTouchTimer = float(FrameStepTable[8]);
}

void carryTouch(PersonRecord* p) {
    // The speed is read before afterTouch clears the burst level; the other way round, a burst
    // would add nothing.
    const int32_t t = actDribbleTouchSpeed(p->index);
    int32_t lift;
    // A ball above the scaled height of 48 gets a lift of 6 plus a draw. Below that the lift
    // follows the predicted height, truncated toward zero: 36 gives 3, and a ball on the ground at
    // -28 gives -2.
    if (mtBall->pos[1] > float(bt::hgt(p, 48))) lift = mtRandom(3) + 6;
    else lift = int32_t(mtBall->predY[0] / 12.0f);
    // Rounds the facing to the nearest of 16 directions: 6400 + 2048 = 8448, masked to 8192. Near
    // the top of the circle it wraps, so 63744 becomes 0.
    ballKickWithCurve(p->index, (p->facing + 2048u) & 0xF000u, t, lift);
    afterTouch(p, FrameStepTable[8]);
}

void stepStart(PersonRecord* p) {
    const int person = p->index;
    if (p->actionStep == 0) p->resumeState = MT_RESUME_NONE;
    p->poseClass = 2;
    kickByteB(p) = 0;
    p->wantDir = p->angleToBall;
    kicked(p) = 0;
    startTimer(p) = 0;
    p->strikeFrame = 0;
    p->kickWord = 0;
    runModeTimer(p) = 0;
    motionWaitFlag(p) = 0;
    // The holder gets half the grace time. While this timer runs, the chase and the carry do not
    // drop to the plain run for want of the dash.
    steerTimer(p) = BallHolder == p->index ? FrameStepTable[32] / 2 : FrameStepTable[32];
    actClearMoveRequest(person);
    // Pushes the ball only when he is both holder and owner. The push sets BallHolder to him, so
    // the test at the end of this step keeps him out of the chase.
    if (BallHolder == p->index && BallOwner == p->index) actDribblePushAhead(person);
    if (mtAngleDiffAbs(p->facing, p->angleToBall) >= 17) {
        plRunMotionStep(person, p->angleToBall, p->angleToBall, top(p), 1024);
    } else if (motionIdOf(p) != 17 && p->runSpeed < baseChase(p) && mtAngleDiffAbs(p->facing, p->angleToBall) < 48) {
        // In the middle half of the cycle the mirror is flipped before motion 49 starts from frame
        // 0. The wait set below holds back the slow-down exit of the carry; stepSetUp keeps it
        // only while motion 49 is playing.
        const int pos = posOf(p);
        if (p->motion && pos > 2500 && pos < 7500) p->motion->mirror ^= 1u;
        startAt(p, 49, 0.0f, 6);
        motionWaitFlag(p) = FrameStepTable[18];
    }
    // Set before the command is tried, so a command that changes state or step has the last word.
    // The next line sends him to the chase only if he is still dribbling without being the holder.
    p->actionStep = 2;
    if (!actDispatchCommand(person, 4)) actTryBallTurn(person);  // its answer is not used
    if (p->actionState == ACT_3_DRIBBLE && BallHolder != p->index) p->actionStep = 1;
}

// The chase of a loose ball; true when the frame's work is over.
void stepChase(PersonRecord* p) {
    const int person = p->index;
    p->poseClass = 2;
    if (p->motion) sysMotionKeepInLoop(p->motion);
    // With play stopped or the reception guarded, a person who does not own the ball gives up the
    // chase: to state 24 without an active controller, to the run with one.
    if ((!mtInOpenPlay() || ReceptionGuard) && BallOwner != p->index) {
        if (!taiHasActiveController(person)) mtSetActionState(p, ACT_24_MOVING, 0);
        else mtSetActionState(p, ACT_1_RUN, 48);
        return;
    }
    if (taiGetControlState(person) == 0) {
        p->actionState = ACT_7_MOVE_TO_POSITION;
        p->actionStep = 0;
        // Speed above the tired cap is handed over in motionSpeed with step 7; otherwise state 7
        // starts at step 0.
        if (p->runSpeed > top(p)) {
            p->motionSpeed = p->runSpeed;
            p->actionStep = 7;
        }
        return;
    }
    uint32_t r;
    // Persons without an active controller steer to the computed meet point. The exception is one
    // who does not own the ball and holds dash and turn together: he takes the direction branch
    // below, as a controlled person does.
    if (!taiHasActiveController(person) && !(BallOwner != p->index && (p->heldWord & kDash) && (p->heldWord & kTurn))) {
        // A meet point is searched and saved only when no stored one can be restored.
        if (!taiRestoreReachPrediction(person, 0)) {
            const uint32_t turn = mtAngleDiff(p->angleToBall, mtBall->dir);
            plFindBallMeetPoint(person, person, plApproachSpeedForAngle(person, turn), 0, 96, -256);
            taiSaveReachRecord(person);
        }
        uint32_t a = mtAngleTo(p->pos[0], p->pos[2], mtBall->meetX, mtBall->meetZ);
        const uint32_t d = mtAngleDiffAbs(a, p->lastMoveDir);
        // For a moderate change of direction (49 to 80) at speed, the meet point is moved round
        // toward the last run direction, at the ball's present distance, which softens the turn. Z
        // is subtracted because angles grow toward negative z.
        if (d < 81 && mtAngleDiffAbs(p->facing, p->moveDir) < 32 && p->runSpeed > 4352 - 12 * int32_t(p->tiredness) && d > 48) {
            a = mtAngleApproach(a, p->lastMoveDir, 12288) & 0xFFFFu;
            const float dist = std::sqrt(float(distSqToPred(p, 0)));
            mtBall->meetX = p->pos[0] + dist * std::cos(float(a) * 6.2831853f / 65536.0f);
            mtBall->meetZ = p->pos[2] - dist * std::sin(float(a) * 6.2831853f / 65536.0f);
        }
        // The meet point is kept in locals across the command, evade and take-over calls and
        // written back, so whatever they leave in the shared ball fields does not steer this run.
        const float mx = mtBall->meetX, mz = mtBall->meetZ;
        const uint8_t mf = mtBall->meetFrames;
        if (actDispatchCommand(person, 4) || actReactionCalls.evade(person)) return;
        if (taiTryTakeOverChase(person)) return;
        mtBall->meetX = mx;
        mtBall->meetZ = mz;
        mtBall->meetFrames = mf;
        // Reloads on the frame after it reaches zero: with mtRateByte 48 it runs 12, 11, down to
        // 0, then 12 again. The direction from wayDir is used on the zero frame alone, and then
        // only if taiShouldChaseBall declines.
        if (startTimer(p) == 0) startTimer(p) = uint8_t(std::max(1, mtRateByte / 4));
        else --startTimer(p);
        const uint32_t toMeet = mtAngleTo(p->pos[0], p->pos[2], mx, mz);
        r = taiShouldChaseBall(person, toMeet) || startTimer(p) ? toMeet : actClampRunDirAtLines(person, wayDir(person));
        if (actCarrierOnBall(person)) {
            actDribblePushAhead(person);
            p->actionStep = 2;
            return;
        }
    } else {
        r = wayDir(person);
        plBallMeetPointEnsure(person);
        if (actDispatchCommand(person, 4) || actReactionCalls.evade(person)) return;
    }
    if (plSpecialMoveStep(person, r, 2048)) return;
    // Without the dash, the chase lasts until the steer timer runs out, then becomes the plain run
    // with the motion's phase kept.
    if (!(p->heldWord & kDash) && steerTimer(p) == 0) {
        if (p->motion) sysMotionSwitchKeepPhase(p->motion, 692, p->motion->frame);
        mtSetActionState(p, ACT_1_RUN, 0);
        return;
    }
    if (KickLandingPoint[0] == 32767 && distSqToPred(p, 0) < 512 * 512 &&
        mtBall->predY[0] < float(bt::hgt(p, 384))) {
        plSetTargetAhead(person);
        p->receiveWait = 255;
        mtSetActionState(p, ACT_27_RECEIVE_RUN, 0);
        return;
    }
    // Shortly after a touch of a ball nobody holds, he keeps the direction stored in wantDir
    // rather than swinging with the ball.
    const uint32_t f = BallHolder != 0 || !playedWithin(28) ? p->angleToBall : p->wantDir;
    // The run mode is chosen again when its timer has run out and then stands for 8 frames, so
    // small changes of angle do not flip it from frame to frame.
    if (runModeTimer(p) == 0) {
        runModeTimer(p) = FrameStepTable[8];
        const float gx = p->side ? 13465.0f : -13465.0f;
        const uint32_t toLine = mtAngleTo(mtBall->pos[0], mtBall->pos[2], gx, 0.0f);
        if (mtAngleDiffAbs(f, toLine) < 80) runMode(p) = 0;
        else if (mtAngleDiffAbs(r, p->lastMoveDir) >= 48) runMode(p) = 3;
        else if (p->ballDist > 1024) runMode(p) = 0;
        else if (mtAngleDiffAbs(r, mtBall->dir) < 64) runMode(p) = 0;
        else runMode(p) = 3;
    }
    if (runMode(p) == 0) {
        // Mode 0 replaces the meet point with one 2560 units ahead along r, so the run below goes
        // straight in that direction and not to the ball.
        mtBall->meetX = p->pos[0] + 2560.0f * std::cos(float(r) * 6.2831853f / 65536.0f);
        mtBall->meetZ = p->pos[2] - 2560.0f * std::sin(float(r) * 6.2831853f / 65536.0f);
        plRunToBallMeet(person, baseSpeed(p), 1, 0);
    } else if (!plNearOppReaction(person, r, top(p))) {
        const float dx = mtBall->meetX - p->pos[0], dz = mtBall->meetZ - p->pos[2];
        plRunDirSelect(person, r, f, top(p), int32_t(std::sqrt(dx * dx + dz * dz)));
    }
    plSetTargetAhead(person);
}

void stepSetUp(PersonRecord* p) {
    // contactDist serves here as the flag that the stick was let go, and strikeFrame as the count
    // of dash requests; actDribbleBurstRequests relies on both starting at 0.
    p->contactDist = 0;
    p->strikeFrame = 0;
    kicked(p) = 0;
    AimStickPeak = kPushLevel;
    kickByteB(p) = 0;
    actClearMoveRequest(p->index);
    if (motionIdOf(p) != 49) motionWaitFlag(p) = 0;
    p->actionStep = 3;
}

void stepCarry(PersonRecord* p) {
    const int person = p->index;
    // Comes on top of the -300 from actDribbleState, so a carry frame passes -500 in total.
    plAddFatigue(person, -200);
    if (p->motion) sysMotionKeepInLoop(p->motion);
    p->poseClass = 6;
    plBallMeetPointCached(person);
    // Close to the ball and facing its meet point, he aims at where the ball will be 10 frames on,
    // so the target does not sit under his feet.
    if (p->distSqToBall < kNearBall2 &&
        mtAngleDiffAbs(p->facing, mtAngleTo(p->pos[0], p->pos[2], mtBall->meetX, mtBall->meetZ)) < 32) {
        const int32_t k = taiFramesToSteps(10);
        mtBall->meetX = predAt(mtBall->predX, k);
        mtBall->meetZ = predAt(mtBall->predZ, k);
    }
    // Called before the burst requests because it may itself set the burst level that this frame's
    // touch will use.
    const int32_t v = actDribbleChaseSpeed(person);
    // The burst motion on a request the ball leaves room for.
    if (stickHeld() && motionIdOf(p) != 477 && ((p->heldWord & kDash) || BallHolder == 0) &&
        p->runSpeed > mtBall->speed && p->distSqToBall < 73984u && p->runSpeed > (576 - int32_t(p->tiredness)) * 12) {
        const int pos = posOf(p);
        // Keeps the burst motion from cutting into a stride. Positions 2001 to 7500 block it; 7501
        // to 8999 block it while the ball is 128 units or more away (16384 is 128 squared). Motion
        // 49 may be cut at any position.
        const bool midStride = pos < 9000 && motionIdOf(p) != 49 && pos > 2000 && (pos < 7501 || p->distSqToBall >= 16384u);
        if (!midStride) {
            const uint32_t t = dirToPred(p, FrameStepTable[20]);
            if (p->motion) {
                // The mask makes the difference wrap: direction 1000 against facing 65000 gives
                // 1536, the half that sets the mirror. If the ball's place in 20 frames is almost
                // straight ahead, its present angle decides; if that is too, the mirror stays.
                if (mtAngleDiffAbs(t, p->facing) >= 4) p->motion->mirror = ((t - p->facing) & 0xFFFFu) <= 32768u ? 1 : 0;
                else if (mtAngleDiffAbs(p->angleToBall, p->facing) >= 4)
                    p->motion->mirror = ((p->angleToBall - p->facing) & 0xFFFFu) <= 32768u ? 1 : 0;
            }
            startAt(p, 477, 0.0f, 4);
        }
    }
    plRunToBallMeet(person, v, 1, 0);
    const bool oppHas = BallHolder != 0 && taiTeamLacksBall(person) == 1;
    if (((BallHolder == 0 && p->ballDist < 320) || (oppHas && BallHolder != p->index))) {
        const uint8_t first = taiSideActivePair[(p->side ^ 1) & 1][0];
        // 0 and 255 are not looked up as persons. An opponent nearer to the ball sends the runner
        // back to the start step.
        if (first != 255 && first != 0 && p->distSqToBall > mtPerson(first)->distSqToBall) {
            p->actionStep = 0;
            return;
        }
    }
    if (BallHolder != 0 && BallHolder != p->index && mtPerson(BallHolder)->side == p->side) {
        p->actionStep = 0;
        return;
    }
    // Must come before the touches below, so that a request made in this frame already counts in
    // their speed.
    actDribbleBurstRequests(person);
    if (stickHeld() && (p->heldWord & kDash)) steerTimer(p) = FrameStepTable[8];
    if (actDispatchCommand(person, 4)) {
        // The command has been accepted, but a ball in reach still gets its touch, so it is not
        // left behind.
        if (actCarrierOnBall(person)) carryTouch(p);
        return;
    }
    if (BallHolder == 0 && !ballOnGround() &&
        actReactionCalls.dribbleTrick(person, mtBall->dir, 1))
        return;
    // The slow-down exit: with no dash and the steer timer out he tries a ball turn, then drops to
    // the run if the ball will be within 384 units in 8 frames and is not too fast.
    if (!(stickHeld() && (p->heldWord & kDash)) && steerTimer(p) == 0 && motionIdOf(p) != 477) {
        if (actTryBallTurn(person)) return;
        if (motionWaitFlag(p) == 0) {
            const int32_t k = taiFramesToSteps(8);
            if (distSqToPred(p, k) < 384 * 384 && mtBall->speed <= 6784 - 12 * int32_t(p->tiredness)) {
                if (motionIdOf(p) == 17) startAt(p, 24, 0.0f, 4);
                mtSetActionState(p, ACT_1_RUN, 18);
                if (actCarrierOnBall(person)) {
                    // The easy touch: along the facing rounded to a sixteenth of a turn.
                    const int32_t s = (p->topSpeed + p->runSpeed) / 2 +
                                      2 * (1280 - ftTouchAbility(p) + ftRunAbility(p)) + 1280;
                    ballKickWithCurve(p->index, (p->facing + 2048u) & 0xF000u, s, 0);
                    afterTouch(p, FrameStepTable[24]);
                }
                return;
            }
        }
    }
    if (actCarrierOnBall(person)) {
        carryTouch(p);
        return;
    }
    if (motionIdOf(p) == 49) {
        if (actTryBallTurn(person)) return;
        if (!(p->heldWord & kDash)) return;
    }
    actTrySprintTurn(person);
}

}  // namespace

int32_t actDribbleChaseSpeed(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const int32_t c14 = ftTouchAbility(p);
    // 71825 is one more than 268 squared. An unskilled runner this close to a slower ball, not
    // freshly played, eases off to 85% plus a tenth of his touch ability: touch 70 gives 92%. This
    // path returns before the burst level can change.
    if (p->distSqToBall < 71825u && !skilled(p)) {
        if (!playedWithin(24) && (mtBall->speed < p->runSpeed || motionIdOf(p) == 20))
            return baseChase(p) * (c14 / 10 + 85) / 100;
    }
    // Assigns the level rather than raising it, so a 2 becomes 1 here until a request lifts it
    // again.
    if (p->ballDist >= 432 && mtBall->speed > p->runSpeed) kicked(p) = 1;
    if (!skilled(p) && BallHolder != 0 && kicked(p) == 0) return p->topSpeed * 12 / 10;
    return baseChase(p);
}

int32_t actDribbleTouchSpeed(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const int32_t c14 = ftTouchAbility(p), c21 = ftRunAbility(p);
    // Worked through: run 80, base speed 4000, run speed 5000, touch 70 give 8815 / 2 = 4407, x
    // 331 / 256 = 5698, + 512 - 41 = 6169. Burst level 2 adds 2560. A better touch lowers the
    // factor and so keeps the ball closer.
    int32_t t = ((3 * c21 + baseSpeed(p) + p->runSpeed - 425) / 2 * (366 - c14 / 2)) / 256 + 1280 * kicked(p) + 512 +
                (99 - 2 * c14);
    const uint16_t m = motionIdOf(p);
    if (m >= 39 && m <= 41) t = t * (105 + mtRandom(11)) / 100;
    return t;
}

void actDribbleBurstRequests(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    // Slots from 8 up make no pad requests, so their level comes from actDribbleChaseSpeed alone.
    if (p->controllerSlot >= 8) return;
    uint8_t& k = kicked(p);
    if (k < 2) {
        const uint16_t c = stickHeld() ? taiPadDirToAngle(ForcedDirCode) : PAD_NO_ANGLE;
        // Counts once a frame while the direction is held, so two frames along the facing reach
        // level 2.
        if (c != PAD_NO_ANGLE && mtAngleDiffAbs(c, p->facing) < 16) {
            ++k;
        } else if (taiStickPeakToward(person, p->facing)) {
            // Counts only after a step with the stick let go along the facing.
            if (p->contactDist) {
                ++k;
                // The peak is set back so that one push is not counted again on the next frame.
                AimStickPeak = kPushLevel;
            }
        } else {
            p->contactDist = 1;
        }
    }
    if (p->kickRequest & kDash) {
        // Stops at 255 because a wrap to 0 would lose the request. Letting the dash go does not
        // reset the count; a touch or stepSetUp does.
        if (p->strikeFrame < 255) ++p->strikeFrame;
        if (p->strikeFrame >= 2) k = 2;
    }
    if (k > 2) k = 2;
}

void actDribblePushAhead(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const int32_t c14 = ftTouchAbility(p), c21 = ftRunAbility(p);
    // The base of actDribbleTouchSpeed with a fixed 1280 and no burst term: the same example
    // figures give 5698 + 1280 = 6978. Unlike afterTouch it leaves the burst level alone.
    const int32_t r = ((3 * c21 + baseSpeed(p) + p->runSpeed - 425) / 2 * (366 - c14 / 2)) / 256;
    ballKickWithCurve(uint32_t(person), p->facing, r + 1280, 4);
    BallHolder = p->index;
    plRefCaseNoteDribble(person);
    ballPredictPath(FrameStepTable[24]);
    BallTouchTimer = float(FrameStepTable[20]);
    mtBall->reachCountdown = FrameStepTable[8];
}

void actDribbleState(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    plAddFatigue(person, -300);
    mtPersonSetAttention(person, 1);
    switch (p->actionStep) {
    case 1: stepChase(p); break;
    case 2:
        stepSetUp(p);
        stepCarry(p);
        break;
    case 3: stepCarry(p); break;
    default:
        stepStart(p);
        // The start step can pass straight into the chase, so no frame is lost, but only if no
        // command has taken him out of the dribble.
        if (p->actionState == ACT_3_DRIBBLE && p->actionStep == 1) stepChase(p);
        break;
    }
    // These run whichever step was played, even after it has changed the action state.
    plReturnToPitch(person);
    plGoalFrameBounds(person);
}
