/*
 * Takes a keeper who holds the ball from waiting or walking to a release, one handler call per
 * frame, with actionStep marking the stage. A release is chosen in one place and begun in another:
 * the pad code writes resumeState, and the walk or its stop reads it later and changes state.
 * stateWordE counts the frames of holding through both waiting and carrying, while carryTimer is
 * what is left of the walk. The choice of receiver must come before the throw, which aims with
 * targetPerson and throwLead.
 */
#include "match/actions/keeper/handrelease.h"
#include "match/actions/keeper/keepermotions.h"
#include "match/core/reads.h"

#include <cmath>
#include <cstdlib>

#include "match/actions/keeper/gkcalls.h"
#include "match/actions/shot/shotcommon.h"
#include "match/core/actionstates.h"
#include "match/core/situation.h"

using namespace gk;

namespace {

constexpr uint32_t MOTION_BACK = 306;      // walking backward
constexpr uint32_t MOTION_SIDESTEP = 638;  // side step
constexpr uint32_t NO_KICK_CMD = 0x100;    // the command that holds a release back
constexpr uint32_t KICK_CMDS = 0x2000 | 0x8000;
constexpr uint32_t THROW_CMD = 0x4000;
constexpr int32_t WALK_X_MIN = 10009;  // how near the centre line a walk may bring him
constexpr int32_t WALK_Z_MAX = 4776;   // how far off the middle

int fps() { return int(mtFramesPerSecond); }
bool byPad(const PersonRecord* k) { return k->controlByte == 0; }
int32_t absTrunc(float v) { return std::abs(int32_t(v)); }
// |trunc(trunc(position) + frames(16) x velocity)| along one axis.
int32_t ahead16(float pos, float vel) { return absTrunc(float(int32_t(pos)) + float(F(16)) * vel); }

// The holding pose kept two frames before its end.
void holdPose(PersonRecord* k) {
    const int32_t n = length(MOTION_GK_HOLD) - 2;
    start(k, MOTION_GK_HOLD, float(n > 0 ? n : 0));
}

// targetPerson must be filled in beforehand, because state 146 goes straight back to holding when
// it is 0.
void toThrow(PersonRecord* k) {
    setState(k, GK_146_THROW, 0);
    k->resumeState = MT_RESUME_NONE;
}

void toKick(PersonRecord* k) {
    holdPose(k);
    setState(k, GK_148_KICK_FROM_HANDS, 0);
    k->resumeState = MT_RESUME_NONE;
}

// The end of a stopping walk: the chosen release, or standing again.
void endOfStop(PersonRecord* k, bool chained) {
    // Only the forward walk's stop (step 17) comes in chained: it blends on into its next motion,
    // while the other stops are put into the holding pose before a kick. In the scripted stoppage
    // a chained stop ends in the kick, whatever release was chosen.
    if (chained && k->motion) sysMotionChainNextBlend(k->motion);
    if (chained && mtGetSeqState(SEQ_1_SITUATION) == SIT_7_SCRIPTED_STOPPAGE) k->resumeState = GK_148_KICK_FROM_HANDS;
    if (k->resumeState == GK_146_THROW) {
        toThrow(k);
    } else if (k->resumeState == GK_148_KICK_FROM_HANDS) {
        if (!chained) holdPose(k);
        k->facing = k->refDir;
        setState(k, GK_148_KICK_FROM_HANDS, 0);
        k->resumeState = MT_RESUME_NONE;
    } else {
        // With no release chosen, the computer's remaining carry time is cut to a third of a
        // second, 20 frames at 60 a second, so step 8 soon returns him to holding.
        if (!byPad(k) && k->carryTimer > fps() / 3) k->carryTimer = uint16_t(fps() / 3);
        k->actionStep = 8;
    }
}

// The walk's stop: the motion's loop end, blended from the pose.
void stopWalk(PersonRecord* k, int blendFrames, uint16_t next) {
    if (k->motion) {
        k->motion->frame = float(falls::sectionEndFrame(mtMotionIdOf(k)));
        sysMotionBlendFromPose(k->motion, blendFrames);
    }
    k->actionStep = next;
}

void walkStep(PersonRecord* k, uint32_t maxTurn) {
    actTurnFacingToward(k->index, maxTurn);
    if (k->motion) sysMotionKeepInLoop(k->motion);
    actApplyMotionMovement(k->index);
}

// A pad's command chooses the release while he waits or walks.
void padRelease(PersonRecord* k) {
    if (k->commandWord & THROW_CMD) {
        k->targetPerson = gkPickThrowTarget(k->index);
        if (k->targetPerson) k->resumeState = GK_146_THROW;
    }
}

// Step 8: he stands with the ball and may start a walk the pad or the
// computer points to.
void standWithBall(PersonRecord* k, int32_t x) {
    holdPose(k);
    k->runSpeed = 0;
    if (x > 12697 || (!byPad(k) && x > 10265)) ForcedDirCode = taiAngleToPadDir(k->refDir);
    // The carry ends here when its timer is out, or for the computer after two seconds of holding.
    // releaseRule in the holding state adds one to stateWordE before it compares, so the six
    // seconds written below pass even its longest limit by a frame.
    if (k->carryTimer == 0 || (!byPad(k) && k->stateWordE >= 2 * fps())) {
        setState(k, GK_129_HOLD_BALL, 0);
        // Above every holding limit: the holding state lets the ball go.
        if (!byPad(k)) k->stateWordE = 6 * fps();
        return;
    }
    if (k->resumeState == GK_146_THROW) {
        ForcedDirCode = 0;
        toThrow(k);
        return;
    }
    if (k->resumeState == GK_148_KICK_FROM_HANDS) {
        toKick(k);
        ForcedDirCode = 0;
        return;
    }
    if (!ForcedDirCode) return;
    const uint16_t d = plGetDir8(k->index);
    const int32_t v = mtTiredSpeed(k, 6400);
    const float rate = mtFrameRateFactor != 0.0f ? mtFrameRateFactor : 1.0f;
    // The walk is tested before it begins, on the place he would reach in 16 frames at his tired
    // speed in direction d. From x 11000, a gain of 1200 toward the centre line gives 9800, below
    // 10009, and the forward walk is refused.
    const float vx = float(mtCosMul(d, v)) / rate, vz = float(mtNegSinMul(d, v)) / rate;
    const int32_t xs = absTrunc(float(int32_t(k->pos[0])) + 16.0f * vx);
    const int32_t zs = absTrunc(float(int32_t(k->pos[2])) + 16.0f * vz);
    const uint32_t a = mtAngleDiffAbs(k->refDir, d);
    if (a <= 32) {
        if (xs < WALK_X_MIN || zs > WALK_Z_MAX) return;
        start(k, MOTION_GK_WALK_WITH_BALL);
        blend(k, 4);
        k->motionSpeed = 5376;
        k->actionStep = 16;
    } else if (a <= 95) {
        if (zs > WALK_Z_MAX || !byPad(k)) return;
        start(k, MOTION_SIDESTEP);
        blend(k, 4);
        k->kickDir = d;
        // The subtraction wraps at 65536, a full turn, so its size tells the side: refDir 0 and d
        // 16384 give 49152 and no mirror, while d 49152 gives 16384 and the mirrored step.
        setMirror(k, ((k->refDir - d) & 0xFFFFu) > 32768u ? 0 : 1);
        k->actionStep = 48;
    } else {
        if (xs > 11161) return;
        k->wantDir = uint16_t(k->moveDir + 32768u);
        start(k, MOTION_BACK);
        blend(k, 4);
        k->actionStep = 32;
    }
    k->moveDir = d;
    // While this timer runs the walking steps skip their stop tests, so a brief push of the pad
    // still gives a few frames of walk. Only the sidestep's limit on z is tested ahead of it.
    k->stateTimer = uint8_t(F(4));
}

}  // namespace

void gkState151AwaitRelease(int keeper) {
    PersonRecord* k = mtPersonAt(keeper);
    if (k->actionStep == 0) {
        start(k, MOTION_GK_HOLD);
        setMirror(k, 0);
        k->actionStep = 1;
        k->resumeState = GK_129_HOLD_BALL;
        k->touchMode = 0;
    } else if (frameOf(k) >= 45.0f) {
        actRestoreSavedState(k->index);
    }
    if (byPad(k) && !(k->heldWord & NO_KICK_CMD)) {
        if ((k->commandWord & KICK_CMDS) && absTrunc(k->pos[0]) > 9881)
            k->resumeState = GK_148_KICK_FROM_HANDS;
        else
            padRelease(k);
    }
    actKeeperKeepInArea(k->index);
    BallHoldLevel = 0;
    k->stateWordE += 1;
    plPickTeammateState69(k->index, 0);
}

// Each frame sets wantDir, looks 16 frames ahead, runs one step and then reads the pad's release,
// so a release chosen here is acted on from the next frame at the earliest. Walks are paired with
// their stops: 16 and 17 forward, 32 and 33 backward, 48 and 49 sideways. A stop ends in a release
// or back in step 8.
void gkState149CarryBall(int keeper) {
    PersonRecord* k = mtPersonAt(keeper);
    taiSwitchControlledPlayer(k->index, 4);
    if (byPad(k)) {
        if (ForcedDirCode) {
            k->wantDir = plGetDir8(k->index);
            // Step 0 gives a pad keeper no carry time. It is refilled here on each frame with a
            // direction, so once the pad is let go the carry has F(10) frames left before step 8
            // returns him to holding.
            k->carryTimer = uint16_t(F(10));
        }
    } else {
        k->wantDir = k->refDir;
        if (absTrunc(k->pos[2]) > 4392 && absTrunc(k->pos[0]) > 10009) {
            // An eighth of a turn toward the side of his own goal's centre.
            const bool right = ((plGetOwnGoalDir(k->index) - k->refDir) & 0xFFFFu) > 32768u;
            k->wantDir = uint16_t(right ? k->refDir - 8192u : k->refDir + 8192u);
        }
    }
    const int32_t x = absTrunc(k->pos[0]), z = absTrunc(k->pos[2]);
    const int32_t x16 = ahead16(k->pos[0], k->vel[0]), z16 = ahead16(k->pos[2], k->vel[1]);

    switch (k->actionStep) {
        case 0:
            k->touchMode = 0;
            mtBall->holdSmoothing = uint8_t(F(16));
            k->gkFrameCount = 0;
            k->carryTimer = byPad(k) ? 0 : uint16_t(mtRandom(3 * fps()) + 3 * fps());
            if (k->runSpeed < 1024) k->moveDir = k->wantDir;
            k->actionStep = 8;
            k->resumeState = MT_RESUME_NONE;
            break;
        case 8:
            standWithBall(k, x);
            break;
        case 16:
            walkStep(k, 1024);
            k->moveDir = k->facing;
            if (!byPad(k)) {
                if (x > WALK_X_MIN) ForcedDirCode = taiAngleToPadDir(k->refDir);
                // Wide and deep, the timer is kept at 1 while he is still more than 16 off
                // wantDir, which holds off the stop tests below until he has turned.
                if (x > 9753 && z > 4904 && mtAngleDiffAbs(k->wantDir, k->refDir) > 16) k->stateTimer = 1;
            }
            if (k->stateTimer) break;
            if (k->resumeState != MT_RESUME_NONE) {
                setState(k, k->resumeState, 0);
                k->resumeState = MT_RESUME_NONE;
                break;
            }
            // The walk goes on while all of these hold. The limit of 35 is a little wider than the
            // 32 that starts it, so a direction near the edge does not start and stop him by
            // turns; the backward walk has 92 against 95 in the same way.
            if (mtAngleDiffAbs(plGetDir8(k->index), k->refDir) <= 35 && ForcedDirCode && k->carryTimer && x16 >= WALK_X_MIN &&
                z16 <= WALK_Z_MAX)
                break;
            actStartMotionAtSectionEnd(k->index, MOTION_GK_WALK_WITH_BALL);
            k->actionStep = 17;
            break;
        case 17:
        case 33:
        case 49:
            if (k->actionStep != 17) {
                k->wantDir = k->refDir;
                actTurnFacingToward(k->index, 4096);
            }
            actApplyMotionMovement(k->index);
            if (ForcedDirCode && k->runSpeed == 0) k->moveDir = plGetDir8(k->index);
            if (mtMotionEnded(k)) endOfStop(k, k->actionStep == 17);
            break;
        case 32:
            k->wantDir = uint16_t(k->wantDir + 32768u);  // he faces away from his walk
            walkStep(k, 1024);
            if (!byPad(k)) ForcedDirCode = x < WALK_X_MIN ? taiAngleToPadDir(k->refDir + 32768u) : 0;
            if (k->stateTimer) break;
            if (ForcedDirCode && k->carryTimer && mtAngleDiffAbs(plGetDir8(k->index), k->refDir) > 92 && k->resumeState == MT_RESUME_NONE &&
                x16 <= 12697 && z16 <= WALK_Z_MAX)
                break;
            stopWalk(k, 4, 33);
            break;
        case 48:
            k->wantDir = k->refDir;
            walkStep(k, 1024);
            // This limit comes before the timer test, so even a sidestep just begun is stopped
            // when 16 more frames would carry him past 4648.
            if (z16 > 4648) {
                stopWalk(k, 6, 49);
                break;
            }
            if (k->stateTimer) break;
            if (mtAngleDiffAbs(plGetDir8(k->index), k->kickDir) >= 40 || !ForcedDirCode || !k->carryTimer ||
                k->resumeState != MT_RESUME_NONE)
                stopWalk(k, 6, 49);
            break;
        default:
            break;
    }

    // NO_KICK_CMD holds a release back for the first four seconds only: at 60 frames a second,
    // once stateWordE reaches 241 the kick is chosen whatever the pad does.
    if (byPad(k) && !((k->heldWord & NO_KICK_CMD) && k->stateWordE <= 4 * fps())) {
        if ((k->commandWord & KICK_CMDS) || k->stateWordE > 4 * fps())
            k->resumeState = GK_148_KICK_FROM_HANDS;
        else
            padRelease(k);
    }
    k->stateWordE += 1;
    if (k->carryTimer) k->carryTimer--;
    BallHoldLevel = 0;
    actKeeperKeepInArea(k->index);
    plPickTeammateState69(k->index, 0);
}

void gkState146Throw(int keeper) {
    PersonRecord* k = mtPersonAt(keeper);
    k->touchMode = 0;
    if (k->targetPerson == 0) {
        setState(k, GK_129_HOLD_BALL, 0);
        return;
    }
    PersonRecord* r = mtPersonAt(k->targetPerson);
    // The aim leads the receiver by F(8) frames of his run plus throwLead along the sign of dirOf,
    // and is worked out anew each frame. With F(8) at 8, x 5000, velocity 20, a lead of 500 and a
    // positive sign it is 5660.
    const float px = float(int32_t(r->pos[0] + float(F(8)) * r->vel[0] + float(dirOf(k) * k->throwLead)));
    const float pz = r->pos[2] + float(F(8)) * r->vel[1];
    const uint32_t aim = dirTo(k, px, pz);
    const float dx = px - k->pos[0], dz = pz - k->pos[2];
    const int32_t dist = int32_t(std::sqrt(dx * dx + dz * dz));

    if (k->actionStep == 0) {
        const bool deep = absTrunc(k->pos[0]) >= 10009;
        // Read before start replaces the motion, since the deep throws ask below whether he was
        // walking.
        const uint32_t before = mtMotionIdOf(k);
        const uint32_t m = dist > 4608 ? (deep ? 606 : 607) : (deep ? 639 : 640);
        start(k, m);
        blend(k, 8);
        if (deep) {
            // After a walk the deep throws start on.
            if (before == MOTION_GK_WALK_WITH_BALL) {
                if (k->motion) k->motion->frame = 10.0f;
                mtBall->holdSmoothing = 0;
            }
        } else {
            k->holdTimer = uint8_t(F(16));
        }
        k->receiverAngle = k->angleTo[r->index % MT_PERSONS];
        k->kickMode = 14;
        k->gkHoldOff = 0;
        setMirror(k, plParam8Bit17(k->index));
        k->wantDir = uint16_t(dirTo(k, px, r->pos[2]));
        // Spreads the turn over 20 frames: a difference of 8000 turns him by 400 a frame. A
        // difference under 20 divides to 0 and he keeps his facing.
        k->turnRate = uint16_t(mtAngleDiff(k->facing, k->wantDir) / 20);
        k->moveDir = k->wantDir;
        k->actionStep = 1;
    } else if (k->actionStep == 1) {
        mtPersonSetAttention(k->index, 0);
        actApplyMotionMovement(k->index);
        if (k->motion && sysMotionAtEventFrame(k->motion)) {
            mtGoalNetSetRestFlag();
            const uint32_t m = mtMotionIdOf(k);
            int32_t lift = actKickLift(k->index, dist, 192);
            if (dist > 5120 && m == 606) lift += dist / 320;
            const uint32_t d0 = actKickSteerPastOpponents(k->index, aim, dist + 128, 0);
            // Begins at the true aim and goes toward the steered direction by 3584 at most, so a
            // detour of 10000 is cut to 3584 and the throw still goes roughly toward its receiver.
            const uint32_t t = mtAngleApproach(d0, aim, 3584);
            const int32_t curve = -512 - mtRandom(512);
            const int32_t maxSpeed = (m == 606 || m == 607) ? 25600 : 20992;
            const int32_t arrival = 2 * dist + 4096 < 14336 ? 2 * dist + 4096 : 14336;
            const int32_t speed = actKickSpeedForReceiver(k->index, r->index, t, curve, maxSpeed, arrival, mtTiredSpeed(k, 6400),
                                                          dist + 8192, dist, 12, lift, 0);
            mtBall->spin = curve;
            ballKick(uint32_t(k->index), t, speed, lift, 0);
            ballSetSpinFromKickMotion(uint32_t(k->index));
            mtBall->curveCounter = uint16_t(128 - mtRandom(16));
            refClearPending();
            mtBall->contactCountdown = uint8_t(F(32));
            plRefCaseNotePass(k->index, k->targetPerson, 15, 0);
            ballNoteToucher(1);  // a pass
            aiReleaseMarkersOf(k->targetPerson);
            taiSwitchControlledPlayer(r->index, 1);
            setState(r, ACT_11_PASS_RECEIVER, 0);
            r->stateWordC = k->throwLead != 0 ? 1u : 0u;
            BallTouchTimer = -float(F(4));
            BallHighFlag = 0;
            // Team-mates on the line of the throw and no farther run to meet it.
            const int first = mtGroupFirstPerson(k->side & 1);
            const int64_t reach = int64_t(dist) * dist;
            for (int i = first + 1; i <= first + 10; ++i) {
                PersonRecord* m2 = mtPersonAt(i);
                if (m2 == r || taiIsPersonBusy(i) || !falls::active(m2)) continue;
                if (mtAngleDiffAbs(t, k->angleTo[i]) > 15) continue;
                if (distSqP(k, m2) > reach) continue;
                setState(m2, ACT_27_RECEIVE_RUN, 64);
            }
        } else if (mtMotionEnded(k)) {
            gkReturnToReady(k->index);
        }
    }
    k->facing = uint16_t(mtAngleApproach(k->wantDir, k->facing, k->turnRate));
    actKeeperKeepInArea(k->index);
}

// Goes through ten team-mates, drops those out of range, closely marked, blocked or too far off
// refDir, and keeps the highest score: the freest man, or, when the pad gives a direction, a mix
// of closeness to it and distance. throwLead is rewritten with each new best, so it belongs to the
// final choice; when nobody qualifies it keeps its old value.
uint8_t gkPickThrowTarget(int keeper) {
    PersonRecord* k = mtPersonAt(keeper);
    if (absTrunc(k->pos[0]) < 9497) return 0;
    const int first = mtGroupFirstPerson(k->side & 1);
    int32_t best = 0;
    uint8_t choice = 0;
    for (int i = first + 1; i <= first + 10; ++i) {
        if (taiIsPersonLocked(i)) continue;
        const PersonRecord* m = mtPersonAt(i);
        const int32_t d = int32_t(std::sqrt(double(distSqP(k, m))));
        if (d < 2560 || d > 8704) continue;
        const int32_t f = int32_t(std::sqrt(double(plNearestOppDist(i))));  // how free he is
        if (byPad(k) && f < 1152 && f < d * 13 / 10) continue;
        if (!byPad(k) && f < 2048 && f < d * 13 / 10) continue;
        const uint32_t a = dirToPerson(k, m);
        if (taiOppBlocksFromPerson(k->index, a, 8, uint32_t(d) * uint32_t(d))) continue;
        const uint32_t u = mtAngleDiffAbs(k->refDir, a);
        if (u >= 64) continue;
        int32_t score = f;
        if (byPad(k) && ForcedDirCode) {
            const uint32_t g = mtAngleDiffAbs(plGetDir8(k->index), a);
            if (g >= 32) continue;
            // g is rounded down to a multiple of 16, so small differences in angle count as equal
            // and distance decides. At a rate factor of 1, g 20 and d 4800 give 112 + 300 = 412.
            score = int32_t(float(128 - int32_t(g & ~15u)) * mtFrameRateFactor + float(d / 16));
        }
        if (score < best) continue;
        best = score;
        choice = uint8_t(i);
        // Only a very free mate who is not far away and stands off the straight line gets a lead:
        // half his freedom beyond 2048, up to 1024. An f of 3000 gives 476, and 5000 gives 1024.
        if (u < 16 || d > 4608 || f <= 2048)
            k->throwLead = 0;
        else
            k->throwLead = (f - 2048) / 2 < 1024 ? (f - 2048) / 2 : 1024;
    }
    return best > 0 ? choice : 0;
}

uint16_t gkKickOutDirection(int keeper) {
    const PersonRecord* k = mtPersonAt(keeper);
    if (mtAngleDiff(k->facing, k->refDir) >= 8192) return k->facing;
    const int32_t z = int32_t(k->pos[2]);
    const float s = float(dirOf(k)) * k->pos[2];
    const int32_t az = std::abs(z);
    const bool foot = shot::preferredFoot(k) != 0;
    // This near the middle his foot picks the side, not his place. With z 500, foot set and s
    // positive, n stays 2 and the turn is 8192; with z 200, n is 3 and the turn 10240.
    if (az <= 768) {
        int n = 2;
        if ((foot && s < 0.0f) || (!foot && s > 0.0f)) n = 3;
        if (az <= 256) n = 3;
        const uint32_t turn = uint32_t(n + 2) * 2048u;
        return uint16_t(foot ? k->refDir - turn : k->refDir + turn);
    }
    // Toward the touchline on his side: by 4096 far out, by 8192 near the middle.
    int n = 0;
    // The tests narrow, the later one overriding the earlier: z 3000 leaves n at 0 and turns 4096,
    // 2000 gives 6144, and 1000 gives 8192.
    if (az <= 2816) n = 1;
    if (az <= 1792) n = 2;
    const uint32_t turn = uint32_t(n + 2) * 2048u;
    return uint16_t(s > 0.0f ? k->refDir - turn : k->refDir + turn);
}
