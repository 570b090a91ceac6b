/*
 * Runs the keeper's ready state, where he moves to his guard point and waits between saves. Each
 * frame gkState130Ready builds a Frame, lets him take the ball from a team-mate if he must, and
 * runs the step for gkReadyMode, which sets the target, moves him and may choose the mode for the
 * next frame. The target is then kept in front of the goal line and stored in stateWordA and
 * stateWordB, from which the reference modes read it back a frame later. Guard and meeting points
 * travel through the shared meetX and meetZ of the ball record, so they must be read before
 * another search overwrites them.
 */
#include "match/actions/keeper/ready.h"
#include "match/actions/keeper/keepermotions.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <algorithm>
#include <cmath>

#include "match/actions/defend/ballcontrolmotion.h"
#include "match/actions/keeper/family.h"
#include "match/actions/keeper/family_kit.h"
#include "match/actions/keeper/guard.h"
#include "match/actions/keeper/comeout.h"
#include "match/actions/keeper/gather.h"
#include "match/actions/keeper/handrelease.h"
#include "match/actions/keeper/watch.h"
#include "match/actions/common/meetaim.h"
#include "match/actions/turn/stopping.h"
#include "match/control/control.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/opponents.h"
#include "match/control/motion/runball.h"
#include "match/control/motion/runfront.h"
#include "match/control/motion/personops.h"
#include "match/control/motion/target.h"
#include "match/control/motion/walk.h"
#include "match/control/padcontrol.h"
#include "match/control/queries/areas.h"
#include "match/control/queries/focusstrict.h"
#include "match/control/queries/playcase.h"
#include "match/control/switching.h"
#include "match/core/keeperbytes.h"
#include "match/core/lookpass.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/thinkframe.h"

using namespace gkkit;

namespace {

constexpr int32_t FAR_OPPONENT2 = 16777216;  // 4096 squared
constexpr int MOTION_SHUFFLE_ANIM = 701;
constexpr float TARGET_LINE = 13385.0f;      // the target stays 80 in front of the goal line

bool openPlayLike() { return mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY || mtGetSeqState(SEQ_1_SITUATION) == SIT_12_FOUL_STOPPAGE || KeeperPlayFlag; }

// The distance comes back squared, which is why it is compared with 4096 squared.
int readyMotion(int keeper) {
    return plDistToOppActive(keeper) <= uint32_t(FAR_OPPONENT2) ? MOTION_GK_STANCE_NEAR : MOTION_GK_STANCE;
}

// The frame's working values: where he works toward and the distance to it.
struct Frame {
    int keeper;
    PersonRecord* k;
    uint32_t g;  // gkGuardDir as the frame began
    int f;       // 1: guard the stored reference point
    int o;       // the opposing first active person
    float tx, tz;
    uint32_t a = 0;
    int32_t d = 0;
    // Sets point, direction and distance together. Writing tx or tz directly would leave a and d
    // describing the old point.
    void target(float x, float z) {
        tx = x;
        tz = z;
        a = mtAngleToPoint(k, x, z);
        d = int32_t(std::sqrt(double(mtDistSqWhole(k->pos[0], k->pos[2], x, z))));
    }
    // gkGuardPoint leaves its answer in the ball record, and it is copied into the frame at once.
    void guard(int32_t radius, int fixed) {
        gkGuardPoint(keeper, radius, fixed);
        target(mtBall->meetX, mtBall->meetZ);
    }
    void reference() { target(float(k->stateWordA), float(k->stateWordB)); }
    // The speed that would cover the whole distance in a single frame. It is usually far too
    // large, so callers replace it or cap it.
    int32_t pace() const { return int32_t(float(d) * mtFrameRateFactor); }
};

// Meets the shot now: the meet point at his speed and the ready stance.
void rushToShot(Frame& fr, bool stance) {
    plFindBallMeetPoint(fr.keeper, fr.keeper, fr.k->runSpeed, 1, 512, mtReachHeight(uint32_t(fr.keeper), 544));
    fr.target(mtBall->meetX, mtBall->meetZ);
    if (stance) actBallControlToMotion(fr.keeper, fr.k->gkGuardDir, readyMotion(fr.keeper));
    // The meeting point ends up in the state words at the end of the frame, so the next frame can
    // steer to it as the reference point.
    fr.k->gkReadyMode = GK_READY_TO_REFERENCE;
}

// Half as fast again as the meeting speed, up to 6144: 4000 gives 6000, while 4500 would give 6750
// and is cut.
int32_t sweepPace(int keeper) { return std::min(gkMeetRunSpeed(keeper) * 15 / 10, int32_t(6144)); }

void modeApproach(Frame& fr) {
    PersonRecord* k = fr.k;
    fr.guard(gkMeetRunSpeed(fr.keeper), fr.f);
    int32_t v = fr.pace();
    // Below 131072 the one-frame pace is dropped for a tired run of 4352, which is the usual case.
    if (v < 131072) v = mtTiredSpeed(k, 4352);
    if (gkShouldRushShot(fr.keeper, fr.f)) {
        rushToShot(fr, true);
        return;
    }
    // At the guard point a keeper coming from a sweep, kind 6, must first stop and turn; others
    // settle straight away.
    if (taiIsBallInReach(fr.keeper, fr.d, 40)) {
        if (k->gkMoveKind == 6) {
            actStopAndTurn(fr.keeper, k->gkGuardDir);
            k->gkReadyMode = GK_READY_SWEEP_STOP;
        } else {
            k->gkReadyMode = GK_READY_SETTLE;
        }
        return;
    }
    if ((mtGameModeWord & 0xFFu) == 5 && mtGetSeqState(SEQ_1_SITUATION) == SIT_2_FREE_KICK && fr.d > 512) {
        k->modeTimer = 0;
        k->gkReadyMode = GK_READY_HOLD;
        return;
    }
    // The choice between sweeping, holding and going on is made only when the timer runs out, so
    // he does not swing between modes from frame to frame. While his side lacks the ball, holding
    // begins at a distance over 320 instead of 512.
    if (k->modeTimer == 0) {
        k->modeTimer = uint8_t(taiFramesToSteps(F(8)));
        if (gkMaySweep(fr.keeper, 0, fr.d)) {
            plStepMotion908Dir2(fr.keeper, fr.a, fr.g);
            k->gkReadyMode = GK_READY_SWEEP;
            return;
        }
        if (fr.f == 0 && (fr.d > 512 || (taiTeamLacksBall(fr.keeper) && fr.d > 320))) {
            k->modeTimer = 0;
            k->gkReadyMode = GK_READY_HOLD;
        }
    }
    if (mtAngleDiffAbs(k->gkGuardDir, fr.a) < 22 && fr.d >= 384 &&
        (k->ballDist > 4096 || (BallHolder && !taiTeamLacksBall(fr.keeper))))
        plRunMotionStep(fr.keeper, fr.a, fr.g, v, fr.d);
    else
        plPositionStep(fr.keeper, fr.a, fr.g, v, fr.d);
}

void modeSettle(Frame& fr) {
    PersonRecord* k = fr.k;
    if (gkShouldRushShot(fr.keeper, fr.f)) {
        rushToShot(fr, false);
        return;
    }
    uint32_t b = k->gkGuardDir;
    if (fr.f == 0) {
        // Where the ball comes to him: 8 frames ahead on the ground, else
        // where it comes down to 640.
        float cx, cz;
        if (BallLandingPoint[0] == NO_LANDING) {
            const int i = mtPredictStep(F(8));
            cx = mtBall->predX[i];
            cz = mtBall->predZ[i];
        } else {
            // The search leaves the point in the ball record's scratch fields, which are read
            // straight after it.
            ballFindFrameWhen(-640.0f, 0);
            cx = mtBall->scratch.x;
            cz = mtBall->scratch.z;
        }
        const uint32_t c = mtAngleToPoint(k, cx, cz);
        // He turns to the ball's arrival point only if it is within 72 of his guard direction;
        // otherwise he keeps guarding.
        if (mtAngleDiffAbs(c, k->gkGuardDir) < 72) b = c;
    }
    actBallControlToMotion(fr.keeper, b, readyMotion(fr.keeper));
    fr.guard(gkMeetRunSpeed(fr.keeper), fr.f);
    // Outside open play a drift of 60 sends him back to the approach. In open play it takes more
    // than 80, and then only if he is not holding the stored point or the game mode is 5.
    if (!openPlayLike() && fr.d > 60) k->gkReadyMode = GK_READY_APPROACH;
    if (fr.d > 80 && (fr.f == 0 || (mtGameModeWord & 0xFFu) == 5)) k->gkReadyMode = GK_READY_APPROACH;
    gkTryChallengeCarrier(fr.keeper, fr.o, fr.a, fr.d);
}

// The movement kind of the hold mode, chosen when its timer runs out.
uint16_t holdKind(const Frame& fr, uint32_t u, uint32_t A) {
    // u is how far he must turn to face the spot, A how far the opponent's line to him strays from
    // the way to his own goal. The result is the case number modeHold switches on.
    const PersonRecord* k = fr.k;
    const PersonRecord* o = mtPersonAt(fr.o);
    const int32_t d = fr.d;
    if (k->reaimTimer > F(8) && d < 3072)
        return (u <= 8 && mtAngleDiffAbs(k->moveDir, fr.a) <= 8 && BallTouchTimer > float(F(32))) ? 8 : 1;
    const bool turnedNearGoal = k->runSpeed < mtTiredSpeed(k, 4352) && u >= 64 && k->ownGoalDist2 < 2359296u;
    const bool oppThroughOnGoal = o->distSqToBall < 262144u && A <= 32 && d < 2048 &&
                                  mtAngleDiffAbs(o->moveDir, o->oppGoalDir) < 96 && o->oppGoalDist2 < 37748736u;
    const bool noPad = taiActiveControllerOf(fr.keeper) == 255;
    // The distance allowed grows with the turn he needs: u 40 gives 592. Being in some other
    // movement kind already lifts that limit, so he does not fall back to kind 0 halfway.
    const bool steady = (k->index == BallHolder || noPad || !(k->heldWord & 0x800u)) && (A < 16 || d <= 1024) &&
                        (BallHolder || d <= 2048) && (d <= int32_t(2 * u) + 512 || k->gkMoveKind != 0);
    // With none of the three reasons present he simply runs to the point, kind 0.
    if (!(turnedNearGoal || oppThroughOnGoal || steady)) return 0;
    if (plOppNearestDistSqTo(fr.keeper, mtBall->pos[0], mtBall->pos[2]) >= uint32_t(FAR_OPPONENT2) &&
        !taiTeamLacksBall(fr.keeper))
        return d >= 2048 ? 1 : 4;
    if (A >= 24 && d > 512) return 2;
    if (k->gkMoveKind == 1 && mtAngleDiffAbs(fr.a, fr.g) <= 24) return 1;
    return d >= int32_t(2 * u) + 512 ? 3 : 4;
}

void modeHold(Frame& fr) {
    PersonRecord* k = fr.k;
    fr.guard(gkMeetRunSpeed(fr.keeper), fr.f);
    // Stored now so that later modes which steer by the reference point start from this guard
    // point.
    k->stateWordA = int32_t(fr.tx);
    k->stateWordB = int32_t(fr.tz);
    const uint32_t u = mtAngleDiffAbs(k->facing, fr.a);
    int32_t v = fr.pace();
    // Caps the one-frame pace at his top speed. For a last short stretch along his guard direction
    // the next line lowers it to half a tired 6400.
    if (v > k->topSpeed || v < 0) v = k->topSpeed;
    if (fr.d < 256 && mtAngleDiffAbs(k->gkGuardDir, fr.a) < 22) v = mtTiredSpeed(k, 6400) / 2;

    if (k->modeTimer == 0 && k->actionState != GK_137_BODY_SAVE) {
        const PersonRecord* o = mtPersonAt(fr.o);
        const uint32_t A = mtAngleDiffAbs(o->angleTo[fr.keeper], k->ownGoalDir);
        k->modeTimer = F(4);
        if (gkMaySweep(fr.keeper, 0, fr.d)) {
            k->gkReadyMode = GK_READY_SWEEP;
            k->gkMoveKind = 255;
        } else {
            k->gkMoveKind = holdKind(fr, u, A);
        }
    }
    // Overrides the kind chosen above. Height is negative upward, so a larger y means a ball low
    // enough to reach; if it will be within 512 of him in 12 frames he changes to kind 3.
    if (k->gkMoveKind == 1 || k->gkMoveKind == 2) {
        const int i = mtPredictStep(F(12));
        if (mtDistSqWhole(k->pos[0], k->pos[2], mtBall->predX[i], mtBall->predZ[i]) <= 262144 &&
            mtBall->predY[i] > float(mtReachHeight(uint32_t(fr.keeper), 704)))
            k->gkMoveKind = 3;
    }
    // Comes after the other choices and wins over them: when the way to the spot is 56 or more off
    // his run, he repositions for about 4 frames rather than bending the run.
    if ((mtAngleDiffAbs(fr.g, mtBall->dir) >= 64 || mtAngleDiffAbs(fr.g, k->facing) <= 32) && mtAngleDiffAbs(fr.a, k->runDir) >= 56) {
        k->modeTimer = uint8_t(taiFramesToSteps(F(4)));
        k->gkMoveKind = 4;
    }
    switch (k->gkMoveKind) {
    case 0:
        mtBall->meetX = fr.tx;
        mtBall->meetZ = fr.tz;
        plRunToBallMeet(fr.keeper, v, 1, 0);
        break;
    case 1: plRunStepSelect(fr.keeper, fr.a, fr.g, v, fr.d); break;
    case 2:
    case 5:
    case 7: plRunMotionStep(fr.keeper, fr.a, fr.g, v, fr.d); break;
    case 3: plRunDirSelect(fr.keeper, fr.a, fr.g, v, fr.d); break;
    case 4: plPositionStep(fr.keeper, fr.a, fr.g, v, fr.d); break;
    case 6: plStepMotion908Dir2(fr.keeper, fr.a, fr.g); break;
    case 8:
        if (mtAngleDiffAbs(fr.g, k->facing) <= 16 && mtAngleDiffAbs(fr.a, k->facing) <= 16)
            plStepMotion908Anim(fr.keeper, fr.a, MOTION_SHUFFLE_ANIM);
        else
            plPositionStep(fr.keeper, fr.a, fr.g, v, fr.d);
        break;
    default: break;  // 255: the sweeper run takes over next frame
    }
    gkTryChallengeCarrier(fr.keeper, fr.o, fr.a, fr.d);
    if (taiIsBallInReach(fr.keeper, fr.d, 80)) k->gkReadyMode = GK_READY_SETTLE;
}

void modeToReference(Frame& fr) {
    PersonRecord* k = fr.k;
    actBallControlToMotion(fr.keeper, k->gkGuardDir, readyMotion(fr.keeper));
    fr.reference();
    // GK_READY_ENTER has no case of its own in gkState130Ready, so it lands in the default branch,
    // which puts him back on the ground and begins the approach again.
    if (fr.d > 120 && fr.f == 0)
        k->gkReadyMode = GK_READY_RUN_REFERENCE;
    else if (!gkShouldRushShot(fr.keeper, fr.f))
        k->gkReadyMode = GK_READY_ENTER;
}

void modeRunReference(Frame& fr) {
    PersonRecord* k = fr.k;
    fr.reference();
    plPositionStep(fr.keeper, fr.a, fr.g, fr.pace(), fr.d);
    if (taiIsBallInReach(fr.keeper, fr.d, 80))
        k->gkReadyMode = GK_READY_TO_REFERENCE;
    else if (!gkShouldRushShot(fr.keeper, fr.f))
        k->gkReadyMode = GK_READY_ENTER;
}

void modeSweep(Frame& fr) {
    PersonRecord* k = fr.k;
    fr.guard(sweepPace(fr.keeper), fr.f);
    k->gkMoveKind = 6;
    // Either the spot has moved so far round that his run no longer leads to it, or he is there.
    // Both need a stop before he walks on.
    if ((k->runSpeed > 512 && mtAngleDiffAbs(k->moveDir, fr.a) >= 80) || taiIsBallInReach(fr.keeper, fr.d, 80)) {
        actStopAndTurn(fr.keeper, fr.g);
        k->gkReadyMode = GK_READY_SWEEP_STOP;
    } else {
        plWalkFacingStep(fr.keeper, fr.a, fr.g);
        // Uses the wide limit of 4096 from goal, while starting a sweep needs 3584, so he does not
        // drop out again right at the border.
        if (!gkMaySweep(fr.keeper, 1, fr.d)) k->gkReadyMode = GK_READY_SETTLE;
    }
}

void modeSweepStop(Frame& fr) {
    PersonRecord* k = fr.k;
    fr.guard(sweepPace(fr.keeper), fr.f);
    if (actStopToIdle(fr.keeper, 0)) {
        actBallControlToMotion(fr.keeper, k->gkGuardDir, MOTION_STAND);
        if (!gkMaySweep(fr.keeper, 1, fr.d)) k->gkReadyMode = GK_READY_SETTLE;
        // Tested after the settle check and wins over it: once stopped but still short of the
        // guard point, he sweeps on.
        if (!taiIsBallInReach(fr.keeper, fr.d, 320)) {
            k->gkReadyMode = GK_READY_SWEEP;
            return;  // on with the sweep toward the guard point
        }
    }
    // The stored point is renewed only on his thinking frames with play in his own half; on other
    // frames he keeps steering to the old one.
    if (plFocusInOwnHalfStrict(fr.keeper) && taiIsThinkFrame(fr.keeper)) {
        gkGuardPoint(fr.keeper, std::min(gkMeetRunSpeed(fr.keeper), int32_t(6144)), 0);
        k->stateWordA = int32_t(mtBall->meetX);
        k->stateWordB = int32_t(mtBall->meetZ);
    }
    fr.reference();
}

// A team-mate with the ball in front of the goal: the keeper takes it over.
bool takeOverFromMate(const Frame& fr) {
    PersonRecord* k = fr.k;
    if (!BallHolder) return false;
    const int i = mtPredictStep(F(20));
    // True when the ball will be behind his own goal line in 20 frames. That is enough to act even
    // if the keeper himself is the holder, and it also waives the test that the ball is coming
    // toward him.
    const bool crossing = mtBall->predX[i] * fdir(k) < -GOAL_LINE_X;
    if (!(crossing || k->index != BallHolder)) return false;
    if (taiTeamLacksBall(fr.keeper)) return false;
    if (!(crossing || mtAngleDiffAbs(fr.g, mtBall->dir) >= 112)) return false;
    if (!(k->gkShotOnTarget || k->ballDist < 256) || k->ballDist >= 384 || k->gkBallThreat) return false;
    const int h = BallHolder;
    PersonRecord* mate = mtPersonAt(h);
    if (k->distTo[h] >= 409600u || taiIsPersonBusy(h)) return false;
    mate->stateTimer = F(16);
    mate->actionState = ACT_24_MOVING;
    mate->actionStep = 7;
    // An owner must lose the ball through a kick, a little faster than he runs; a mere holder is
    // just cleared.
    if (h == BallOwner) {
        ballKickWithCurve(uint32_t(h), mate->facing, mate->runSpeed + 1024, 0);
        plCaseSet6();
    } else {
        BallHolder = 0;
    }
    // Written after the team-mate's state, because with a ball crossing the line the holder may be
    // the keeper himself and this state has to stand.
    k->actionState = ACT_65_CLEAR_OTHER_KIND;
    k->actionStep = 0;
    return true;
}

// The reaction window in steps after a touch of the ball's kind.
int reactionWindow(int keeper) {
    const int32_t c = actAbilityClass24(keeper);
    // Whole steps of 8192, so a ball slower than that adds nothing. Kind 4 at 24576 with class 2
    // gives 3 - 2 + 18 = 19 frames.
    const int32_t s = mtBall->speed / 8192;
    int32_t n;
    switch (mtBall->touchKind) {
    case 3: n = 6 - c; break;
    case 4: n = s - c + 18; break;
    case 11: n = 28 - c; break;
    default: n = s - c + 20; break;
    }
    return taiFramesToSteps(n);
}

int holdFlag(const Frame& fr) {
    // 1 keeps him on the stored point, and the same value stops gkShouldRushShot. In open play it
    // lasts only for his reaction time after an opponent's touch of a free ball, while he is deep
    // in his area.
    const PersonRecord* k = fr.k;
    if (!openPlayLike() || k->actionState != GK_130_READY) return 1;
    const float t = BallTouchTimer;
    const bool deep = k->pos[0] * fdir(k) < -9241.0f;
    const bool fresh = k->ballDist > 1024 || t < float(F(12));
    const bool holds = deep && taiTeamLacksBall(fr.keeper) && fresh && t < float(reactionWindow(fr.keeper)) &&
                       BallHolder == 0;
    return holds ? 1 : 0;
}

}  // namespace

uint8_t gkMaySweep(int keeper, int wide, int32_t guardDist) {
    const PersonRecord* k = mtPersonAt(keeper);
    const int64_t s = mtDistSqWhole(k->pos[0], k->pos[2], -GOAL_LINE_X * fdir(k), 0.0f);
    // The limits are squared distances from the middle of his goal: 4096 when wide, otherwise
    // 3584. The next test wants the nearest opponent at least 4608 away.
    if (s > (wide ? 16777216 : 12845056)) return 0;
    if (plNearestOppDist(keeper) < 21233664u) return 0;
    const bool ours = !taiTeamLacksBall(keeper);
    if (ours && mtBall->touchKind == 11 && guardDist < 4096) return 1;
    if (k->ballDist > 13465) return 1;
    // With play deep in his half, the ball must be at least 1024 farther out than he is.
    if (plFocusOwnBeyond6016(keeper) && k->pos[0] * fdir(k) + 1024.0f > mtBall->pos[0] * fdir(k)) return 0;
    return (BallHolder && ours && k->ballDist > 4096) ? 1 : 0;
}

int gkShouldRushShot(int keeper, int fresh) {
    const PersonRecord* k = mtPersonAt(keeper);
    if (k->actionState != GK_130_READY || BallHolder || fresh || !k->gkShotOnTarget) return 0;
    const int32_t d = mtSideDir(k);
    if (BallLandingPoint[0] != NO_LANDING && BallLandingPoint[0] * d <= -13401) return 1;
    if (mtBall->touchKind == 4 && mtGetSeqState(SEQ_1_SITUATION) != SIT_12_FOUL_STOPPAGE && mtBall->predX[0] * float(d) >= -13593.0f &&
        k->ballDist <= 6144 && (plDistToOppActive(keeper) >= 4194304u || k->ballDist <= 2048))
        return 1;
    return 0;
}

int gkPadSteers(int keeper) {
    if (keeper == BallHolder) return 0;
    const uint8_t r = taiActiveControllerOf(keeper);
    // Also catches 255, which stands for no controller, before the value is used as an index.
    if (r >= PAD_CONTROL_RECORDS) return 0;
    const PadControlRecord& c = PadControlRecords[r];
    return (c.controlMode == 0 || c.assistSetting != 0) ? 1 : 0;
}

void gkState130Ready(int keeper) {
    PersonRecord* k = mtPersonAt(keeper);
    mtPersonSetAttention(keeper, 1);
    k->touchMode = 1;
    k->resumeState = MT_RESUME_NONE;
    // Only persons 1 and 12 with formation position 0 keep goal; anyone else who gets here is sent
    // back to his position.
    if ((k->index != 1 && k->index != 12) || k->formationPos) {
        k->actionState = ACT_7_MOVE_TO_POSITION;
        k->actionStep = 0;
        return;
    }
    // Filled by position, so the values must follow the order of the fields in Frame. The target
    // starts at his own place.
    Frame fr{keeper, k, uint32_t(k->gkGuardDir & 0xFFFFu), 0, firstActive(1 - (k->side & 1)), k->pos[0], k->pos[2]};
    if (k->controlByte == 0 && taiHasController(keeper) && !gkPadSteers(keeper)) taiSwitchControlledPlayer(keeper, 2);
    k->kickMode = 0;
    plAddFatigue(keeper, -100);
    // Runs before the modes because it changes his action state; the frame must end there or a
    // mode would move him as if he were still ready.
    if (takeOverFromMate(fr)) return;
    fr.f = holdFlag(fr);

    switch (k->gkReadyMode) {
    case GK_READY_APPROACH: modeApproach(fr); break;
    case GK_READY_SETTLE: modeSettle(fr); break;
    case GK_READY_HOLD: modeHold(fr); break;
    case GK_READY_TO_REFERENCE: modeToReference(fr); break;
    case GK_READY_RUN_REFERENCE: modeRunReference(fr); break;
    case GK_READY_SWEEP: modeSweep(fr); break;
    case GK_READY_SWEEP_STOP: modeSweepStop(fr); break;
    default:
        k->gkReadyMode = GK_READY_APPROACH;
        k->velY = 0.0f;
        k->pos[1] = 0.0f;
        modeApproach(fr);
        break;
    }
    // Pulls the target back to 80 in front of his goal line on either side: with fdir 1, -13450
    // becomes -13385. The step for this frame has already been taken, so it shows in the stored
    // target only.
    if (fr.tx * fdir(k) < -TARGET_LINE) fr.tx = -TARGET_LINE * fdir(k);
    k->targetX = fr.tx;
    k->targetZ = fr.tz;
    k->stateWordA = int32_t(fr.tx);
    k->stateWordB = int32_t(fr.tz);
}
