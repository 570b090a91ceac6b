/*
 * Runs the keeper out of his goal toward the ball's meet point and decides each frame whether he
 * goes on, clears, challenges or falls back to ready. gkState157ComeOut is the frame handler: it
 * passes a few exits and requestStands, then branches on actionStep, where 0 and 1 are the run and
 * 144 to 146 are charge motions. Inside the run the order is fixed: clamp the meet point, try a
 * clearance, try a challenge, try to take the ball, and only then choose and play a movement kind.
 * The meet point lives in the shared ball record, and stateWordA and stateWordB carry his own
 * whole-unit copy from frame to frame. gkMoveKind also lasts between frames, so gkChooseComeStep
 * often keeps the kind it finds.
 */
#include "match/actions/keeper/comeout.h"
#include "match/actions/keeper/keepermotions.h"
#include "match/core/reads.h"

#include <cmath>
#include <cstdlib>

#include "match/actions/keeper/gkcalls.h"
#include "match/actions/keeper/shottests.h"
#include "match/actions/shot/shotcommon.h"
#include "match/core/actionstates.h"
#include "match/core/frame.h"
#include "match/core/situation.h"

using namespace gk;

namespace {

// The heldWord bit that keeps the run alive: requestStands tests it, and so does endCharge after a
// restart.
constexpr uint32_t COME_REQUEST = 0x10000;
constexpr uint32_t MOTION_LUNGE = 419;   // the charge turning into the opponent
constexpr uint32_t MOTION_CHARGE = 1000; // the straight charge
constexpr float AREA_DEPTH = 9241.0f;    // the penalty area line, from the halfway line
constexpr float AREA_WIDTH = 5160.0f;

// Six ability bits give a stature from 148 to 211. Heights are negative upward, so a reach h of
// 648 comes out as -524 for the smallest keeper, -648 at 183 and -747 for the tallest.
int stature(const PersonRecord* p) { return 148 + int(falls::abilityField(p, 9, 14) & 63u); }
// The height -(stature x h / 183): a ball above it is out of his reach h.
float reach(const PersonRecord* p, int h) { return -float(stature(p) * h / 183); }
// Turns x so that his own goal line is at -13465 whichever way his side plays; smaller means
// deeper.
float depth(const PersonRecord* k, float x) { return x * float(dirOf(k)); }
bool insideArea(const PersonRecord* k, float x, float z) {
    return depth(k, x) <= -AREA_DEPTH && std::fabs(z) <= AREA_WIDTH;
}
// plPosInPenaltyArea's end for the area he defends.
uint8_t ownEnd(const PersonRecord* k) { return k->side ? 0 : 1; }

// Runs the ready handler in this same frame, so a caller must return straight afterwards and not
// go on with the come-out step.
void toReadyNow(PersonRecord* k) {
    setState(k, GK_130_READY, 0);
    gkState130Ready(k->index);
}

// The cast drops fractions, so a point read back from here can differ from the ball's by less than
// one unit.
void referenceFromMeet(PersonRecord* k) {
    k->stateWordA = int32_t(mtBall->meetX);
    k->stateWordB = int32_t(mtBall->meetZ);
}

// The per-step turn of a charge motion toward u, 1.4 times what ends it on u.
uint16_t chargeTurnRate(const PersonRecord* k, uint32_t u) {
    const int32_t frames = length(MOTION_LUNGE) - 2;
    if (frames <= 0) return 0;  // a motion without frames turns nothing
    // The 16-bit cast takes the short way round: from facing 0xFF00 to u 0x0100 the turn is 512,
    // not -65024. With 20 frames, a turn of 8192 gives 8192 / 20 = 409, then 409 * 14 / 10 = 572 a
    // step. The result may be negative and is stored in an unsigned field, so readers must cast it
    // back.
    const int32_t turn = int16_t(uint16_t(u - k->facing));
    return uint16_t(turn / frames * 14 / 10);
}

void startLunge(PersonRecord* k, uint32_t u) {
    start(k, MOTION_LUNGE);
    setMirror(k, mtAngleAhead(k->moveDir, u) ? 1 : 0);
    k->turnRate = chargeTurnRate(k, u);
}

// Makes the spot where the charge ended his reference point and keeps 40 percent of his speed,
// 2560 becoming 1024. Step 0 lets the run start afresh on the next frame; it replaces this
// reference with the ball's meet point if the ball is free and kickMode is not 2.
void settleAfterCharge(PersonRecord* k) {
    k->stateWordA = int32_t(k->pos[0]);
    k->stateWordB = int32_t(k->pos[2]);
    start(k, MOTION_GK_STANCE_NEAR);
    k->runSpeed = k->runSpeed * 40 / 100;
    k->actionStep = 0;
}

// The end of the straight charge: where he settles, at a taken restart
// perhaps a step toward the ball's side.
void endCharge(PersonRecord* k) {
    k->stateWordA = int32_t(k->pos[0]);
    bool aside = false;
    if (mtRestartKind == 8) {
        // With controlByte 0 the pad is applied first, because heldWord is read right after it.
        // Otherwise the step aside needs him at least 128 off the middle, a handling above 75 and
        // a draw of 0 from mtRandom(6).
        if (k->controlByte == 0) {
            taiApplyOwnPad(k->index);
            aside = (k->heldWord & COME_REQUEST) != 0;
        } else {
            const int32_t handling = shot::rescaled(k, 6, 7, 40);
            aside = std::fabs(k->pos[2]) >= 128.0f && handling > 75 && mtRandom(6) == 0;
        }
    }
    if (aside)
        k->stateWordB = mtBall->pos[2] >= 0.0f ? 128 : -128;
    else
        k->stateWordB = int32_t(k->pos[2]);
    start(k, MOTION_GK_STANCE_NEAR);
    plDecelerate(k->index, 1024);
    k->actionStep = 0;
}

// The run toward the meet point by the chosen movement kind.
void runByKind(PersonRecord* k, uint32_t a, uint32_t g, int32_t v, int32_t d) {
    const int n = k->index;
    switch (k->gkMoveKind) {
        case 0:
            plRunToBallMeet(n, v, 1, 0);
            break;
        case 1:
            plRunStepSelect(n, a, g, v, d);
            break;
        case 2:
            plRunMotionStep(n, a, g, v, d);
            break;
        case 3:
        case 5:
        case 7:
            plRunDirSelect(n, a, g, v, d);
            break;
        case 4:
            plPositionStep(n, a, g, v, d);
            break;
        case 6:
            plWalkFacingStep(n, a, g);
            break;
        case 8:
            // The angles matter only while stateTimer is 0. Once he is lined up the timer is
            // reloaded on every pass, so a later drift in angle does not drop him back to the
            // walking turn while it runs.
            if (k->stateTimer == 0 && (mtAngleDiffAbs(g, k->facing) > 32 || mtAngleDiffAbs(a, k->facing) > 32)) {
                plWalkFacingStep(n, a, g);
            } else {
                k->stateTimer = uint8_t(F(16));
                plStepMotion908Anim(n, a, 701);
            }
            break;
        default:
            break;
    }
}

// Step 1: the run toward the meet point. False when the frame ends here.
bool running(PersonRecord* k, PersonRecord* o) {
    BallRecord* b = mtBall;
    const int dir = dirOf(k);
    // Keeps the point 128 short of either goal line (13465 - 13337). If he is himself behind his
    // own line, z is held within 683 as well. This has to come before the distance, the reference
    // and the target are taken, since all three use the clamped point.
    b->meetX = b->meetX < -13337.0f ? -13337.0f : b->meetX > 13337.0f ? 13337.0f : b->meetX;
    if (depth(k, k->pos[0]) < -13465.0f) b->meetZ = b->meetZ < -683.0f ? -683.0f : b->meetZ > 683.0f ? 683.0f : b->meetZ;
    const int64_t dd = mtDistSqWhole(k->pos[0], k->pos[2], b->meetX, b->meetZ);
    referenceFromMeet(k);
    plSetTargetClamped(k->index, b->meetX, b->meetZ);
    if (k->gkBallThreat == 0 && BallHolder == k->index) {
        setState(k, ACT_65_CLEAR_OTHER_KIND, 0);  // he plays on as a field player
        return false;
    }
    // gkTryClearBall may set resumeState even when it returns 0, which is why it is cleared on
    // both paths. The meet point is then written back from the reference, so the steps below aim
    // at the saved point whatever the attempt did to the ball record.
    if (gkTryClearBall(o->index, dd)) {
        k->resumeState = MT_RESUME_NONE;
        return false;
    }
    b->meetX = float(k->stateWordA);
    b->meetZ = float(k->stateWordB);
    k->resumeState = MT_RESUME_NONE;
    uint32_t g = k->gkGuardDir;
    // A slow ball he touched last, within 320 of him and more than 512 up, is followed along its
    // own direction instead of his guard direction.
    if (k->ballDist <= 320 && mtLastToucher() == k->index && b->speed < 4096 && predY(0) < -512.0f) g = b->dir;
    int32_t d = int32_t(std::sqrt(double(dd)));
    const uint32_t a = dirTo(k, b->meetX, b->meetZ);
    if (gkTryChallengeCarrier(k->index, o->index, a, d)) return false;
    // Facing well away from refDir, he gets a hold-off that grows with the distance, up to F(32).
    // While gkHoldOff is not 0, requestStands cannot stop the run at its near-point test.
    if (BallHolder == 0 && mtAngleDiffAbs(k->facing, k->refDir) >= 96) {
        const int hold = taiFramesToSteps(d / 64);
        k->gkHoldOff = uint8_t(hold < F(32) ? hold : F(32));
    }
    // A fast ball that has just turned sharply and now runs nearly along his line is treated as
    // 512 away. This keeps a real distance of, say, 200 from triggering the short-range rules in
    // the reach test and in gkChooseComeStep.
    if (std::fabs(k->pos[2]) < 939.0f && mtAngleDiffAbs(b->dir, a) < 49 && d >= 129 && d <= 255 &&
        mtAngleDiffAbs(b->dir, b->prevDir) >= 48 && mtAngleDiffAbs(g, a) < 97 && b->speed > 2048)
        d = 512;

    if (taiIsBallInReach(k->index, d, plBallReachForMotion(k->index))) {
        bool wait = false;
        // He lets a reachable ball run on only if he is the last man in his own area at kind 0,
        // the ball is free, the opponent is at least 512 from it (262144 is 512 squared) and it is
        // already nearer the goal than he is.
        if (k->gkMoveKind == 0 && BallHolder == 0 && KeeperLastMan[k->side & 1] &&
            plPosInPenaltyArea(k->index, ownEnd(k))) {
            const float gx = -13465.0f * float(dir);
            wait = o->distSqToBall >= 262144u &&
                   int64_t(plGetOwnGoalDist2(k->index)) > mtDistSqWhole(b->pos[0], b->pos[2], gx, 0.0f);
        }
        if (!wait) {
            gkMakeWayForKeeper(k->index, taiSideActivePair[k->side & 1][0], 0);
            actBallControlToMotion(k->index, g, plDistToOppActive(k->index) <= 16777216u ? MOTION_GK_STANCE_NEAR : MOTION_GK_STANCE);
            return false;
        }
    }

    const uint32_t u = mtAngleDiffAbs(k->facing, a);
    const int32_t v = int32_t(float(d) * mtFrameRateFactor);
    // The kind is chosen again only when modeTimer has run out, which stops him changing step
    // every frame. Step 0 clears the timer, so a new run chooses at once.
    if (k->modeTimer == 0) {
        k->modeTimer = uint8_t(F(8));
        gkChooseComeStep(k->index, d, g, a, u);
        if (k->gkMoveKind == 0 && k->kickMode == 2 && mtAngleDiffAbs(k->angleToBall, b->dir) > 95) k->gkMoveKind = 2;
    }
    // These two overrides stand outside the timer and can change the kind on any frame. The first
    // is for a run already lined up with time to spare; deep means within 1408 of his goal line
    // (13465 - 12057). The second comes last, so a fast run pointing well off the target ends at
    // kind 4 unless the kind is 6.
    if (k->reaimTimer && k->stateTimer == 0 && k->receiveStep == 0 && u < 9 && mtAngleDiffAbs(k->moveDir, a) < 9 &&
        k->gkMoveKind != 6 && k->gkMoveKind != 8 && BallTouchTimer > float(F(32))) {
        const bool deep = (BallHolder || mtAngleDiffAbs(k->angleToBall, a) > 16) && depth(k, k->pos[0]) <= -12057.0f;
        k->gkMoveKind = (mtAngleDiffAbs(k->refDir, a) < 72 || deep) ? 4 : 2;
    }
    if (k->gkMoveKind != 6 && k->runSpeed > 2048 && d > 512 && mtAngleDiffAbs(g, a) >= 32 && mtAngleDiffAbs(a, k->runDir) >= 80)
        k->gkMoveKind = 4;
    runByKind(k, a, g, v, d);
    return true;
}

// The frame's request check; false when the frame ends here.
bool requestStands(PersonRecord* k) {
    const uint32_t m = mtMotionIdOf(k);
    // A lunge or straight charge is played to its end even if the request is dropped.
    if (m == MOTION_LUNGE || m == MOTION_CHARGE) return true;
    const uint8_t sit = mtGetSeqState(SEQ_1_SITUATION);
    // Put the other way round, the run stands when the situation is open play or a foul stoppage
    // and the request bit is held. Anything else goes on to the checks below.
    if (!((sit != SIT_1_OPEN_PLAY && sit != SIT_12_FOUL_STOPPAGE) || !(k->heldWord & COME_REQUEST))) return true;
    if (k->ballDist > 3072) {
        k->modeTimer = 0;
        k->reaimTimer = 0;
        toReadyNow(k);
        return false;
    }
    const int64_t dd = mtDistSqWhole(k->pos[0], k->pos[2], mtBall->meetX, mtBall->meetZ);
    // For a free ball with a low BallTouchTimer the limit is 256 from the point. At dd 50000,
    // about 224 away, he stops on this frame but turns to ready only when the frame counter
    // divides by 8; at 36864 or less he turns at once.
    if (k->gkHoldOff == 0 && (dd <= 256 * 256 || BallHolder != 0 || BallTouchTimer > float(F(24)))) {
        // He goes no further this frame: back to ready within 192 of the
        // point, or on every eighth frame.
        if (dd <= 36864 || mtFrameCounter % 8 == 0) toReadyNow(k);
        return false;
    }
    // No decision wrote him a point this frame: he runs on to his own.
    mtBall->meetX = float(k->stateWordA);
    mtBall->meetZ = float(k->stateWordB);
    return true;
}

}  // namespace

void gkState157ComeOut(int keeper) {
    PersonRecord* k = mtPersonAt(keeper);
    mtPersonSetAttention(k->index, 1);
    // Only persons 1 and 12, and only with formationPos 0, may run this state.
    if ((k->index != 1 && k->index != 12) || k->formationPos) {
        setState(k, ACT_7_MOVE_TO_POSITION, 0);
        return;
    }
    const int dir = dirOf(k);
    // Running fast with no shot on target, he gives up the run if the ball will be past his own
    // goal line in F(20). The timer is capped at 255 because it is stored in a byte.
    if (k->reaimTimer && k->runSpeed > mtTiredSpeed(k, 6400) && k->gkShotOnTarget == 0 &&
        predX(F(20)) * float(dir) < -13465.0f) {
        const int hold = taiFramesToSteps(128);
        k->reaimTimer = uint8_t(hold > 255 ? 255 : hold);
        setState(k, ACT_24_MOVING, 0);
        return;
    }
    if (k->controlByte == 0 && gkPadSteers(k->index)) {
        toReadyNow(k);
        return;
    }
    plAddFatigue(k->index, -300);
    // The default for the frame. The block at the end can lower it to 0, but a frame that returns
    // early leaves it at 1.
    k->touchMode = 1;
    k->resumeState = MT_RESUME_NONE;
    k->gkReadyMode = 0;
    PersonRecord* o = mtPersonAt(taiSideActivePair[1 - (k->side & 1)][0]);
    if (!requestStands(k)) return;

    switch (k->actionStep) {
        case 0:
            k->pos[1] = 0.0f;
            if (BallHolder == 0 && k->kickMode != 2) referenceFromMeet(k);
            k->velY = 0.0f;
            k->modeTimer = 0;
            k->actionStep = 1;
            [[fallthrough]];
        case 1:
            if (!running(k, o)) return;
            break;
        case 144:
            k->facing = uint16_t(mtAngleApproachScaled(k->wantDir, k->facing, 4096));
            actApplyMotionMovement(k->index);
            if (mtMotionEnded(k)) endCharge(k);
            break;
        case 145:
            // turnRate holds a signed step in an unsigned field: -572 is stored as 64964, and the
            // cast restores it before its size is taken.
            actTurnFacingToward(k->index, uint32_t(std::abs(int32_t(int16_t(k->turnRate)))));
            actApplyMotionMovement(k->index);
            if (mtMotionEnded(k)) settleAfterCharge(k);
            break;
        case 146:
            actApplyMotionMovement(k->index);
            if (mtMotionEnded(k)) {
                // From 5120 up the motion runs on into a lunge at 85 percent speed, 6000 becoming
                // 5100. The step stays 146, so the end of that lunge is tested here again, and at
                // 5100 he settles.
                if (k->motionSpeed < 5120) {
                    settleAfterCharge(k);
                } else {
                    start(k, MOTION_LUNGE);
                    blend(k, 8);
                    const int32_t s = k->motionSpeed * 85 / 100;
                    k->runSpeed = k->motionSpeed = s > 2048 ? s : 2048;
                }
            }
            break;
        default:
            break;
    }

    const uint32_t bd = mtBall->dir;
    // Lets touchMode fall to 0 when the ball threatens and will be at least 128 inside the area's
    // side line, or while reaimTimer runs. He must then hold the ball, have touched it last within
    // 128, or face, guard and move along its path.
    if ((k->gkBallThreat && std::fabs(predZ(F(10))) <= 5032.0f) || k->reaimTimer) {
        const bool facingIt =
            k->gkBallThreat && mtAngleDiffAbs(k->facing, bd) <= 16 && mtAngleDiffAbs(k->gkGuardDir, bd) <= 16 && mtAngleDiffAbs(k->moveDir, bd) <= 16;
        const bool touched = k->gkBallThreat && mtLastToucher() == k->index && k->ballDist <= 128;
        if (BallHolder == k->index || facingIt || touched) k->touchMode = 0;
    }
}

// Returns 1 once a lunge or charge has begun, and the caller must then end its frame. a and d are
// the direction and distance to the meet point, while u is the direction to the opponent. Each
// refusal comes before the first write to the keeper, so after a 0 the run goes on undisturbed.
int gkTryChallengeCarrier(int keeper, int opponent, uint32_t a, int32_t d) {
    PersonRecord* k = mtPersonAt(keeper);
    const PersonRecord* o = mtPersonAt(opponent);
    if (k->ballDist > 5632) return 0;
    const uint32_t u = k->angleTo[o->index % MT_PERSONS];
    if (!(d <= 1536 || mtAngleDiffAbs(k->facing, u) < 64)) return 0;
    const uint32_t v = plGetOppGoalDir(o->index);
    // x is large and w small when the opponent's goal direction v points back at the keeper, that
    // is, when the two meet head on.
    const uint32_t w = mtAngleDiffAbs(u + 32768u, v), x = mtAngleDiffAbs(u, v);
    if (!((d <= k->runSpeed / 512 + 512 || x > 112) && (x > 64 || k->ballDist <= 1152))) return 0;
    if (x < 121 && k->ballDist > 1152) {
        // An opponent running between him and the near post is let go.
        const int s = (mtAngleAhead(v, u) ? 1 : -1) * dirOf(k);
        const uint32_t post = dirTo(o, 13465.0f * float(dirOf(o)), float(s * 963));
        if (mtAngleDiffAbs(post, v) < mtAngleDiffAbs(u, v)) return 0;
    }
    // Besides a good angle, kickMode 3 or a meet point closer than 160 is enough on its own.
    const bool strong = x > 111 || (x > 96 && k->ballDist < 2048) || k->kickMode == 3 || d < 160;
    if (!(strong && k->ballDist < 7168 && mtAngleDiffAbs(k->facing, u) <= 96 && mtBall->touchKind != 4 &&
          gkCanKeeperReachShot(o->index, 0) && k->ballDist > 768))
        return 0;

    const uint32_t m = mtMotionIdOf(k);
    if ((m == 300 || m == 420 || m == 421) && d > 128 && mtAngleDiffAbs(k->facing, u) <= 32) {
        startLunge(k, u);
        blend(k, 4);
        k->wantDir = uint16_t(u);
        k->runSpeed = k->motionSpeed = k->runSpeed > 2560 ? k->runSpeed : 2560;
        setState(k, GK_157_COME_OUT, 145);
        return 1;
    }
    // t is the signed turn from the meet direction to the opponent. Only 4096 to 28671 with d of
    // at least 128 leads to the lunge: u 20000 and a 10000 give 10000, a lunge. Other values
    // charge straight. Step 144 belongs to the charge motion and 145 to the lunge, so motion and
    // step must change together.
    const int32_t t = int16_t(uint16_t(u - a));
    if (t < 4096 || t > 28671 || d < 128) {
        start(k, MOTION_CHARGE);
        if (k->runSpeed < 1024) k->runSpeed = 1024;
        // This close to the meet point he takes the direction to the opponent instead.
        if (d < 64) a = u;
        if (mtAngleDiffAbs(a, k->moveDir) <= 64) k->moveDir = uint16_t(a);
        k->actionStep = 144;
    } else {
        if ((mtAngleDiff(a, k->moveDir) > 20479 && k->runSpeed > 2048) || (d > 384 && w > 31)) return 0;
        startLunge(k, u);
        if (k->runSpeed < 2048) k->runSpeed = 2048;
        k->actionStep = 145;
    }
    k->actionState = GK_157_COME_OUT;
    k->wantDir = uint16_t(u);
    blend(k, 4);
    k->motionSpeed = k->runSpeed;
    return 1;
}

// Finds the keeper from the opponent's index. dd is the squared distance to the meet point, and
// the reference words must already hold that point. Returns 1 when a kick or ball reaction has
// started.
int gkTryClearBall(int opponent, int64_t dd) {
    PersonRecord* k = mtPersonAt(plOtherSideFirstPerson(mtPersonAt(opponent)->index));
    const PersonRecord* o = mtPersonAt(opponent);
    const int n = k->index;
    const BallRecord* b = mtBall;
    const float dir = float(dirOf(k));
    if (!plPosInPenaltyArea(n, ownEnd(k)) && predX(F(16)) * dir < -13465.0f && std::fabs(predZ(F(16))) <= 939.0f &&
        actTryBlockKick(n, b->dir))
        return 1;
    if (BallHolder != 0) return 0;

    // If the reference lies outside the area and he will be within 384 of it in F(16), he skips
    // all the refusals below.
    bool asField = false;
    if (!insideArea(k, float(k->stateWordA), float(k->stateWordB))) {
        const float mx = k->pos[0] + float(F(16)) * k->vel[0], mz = k->pos[2] + float(F(16)) * k->vel[1];
        asField = mtDistSqWhole(mx, mz, float(k->stateWordA), float(k->stateWordB)) <= 384 * 384;
    }
    if (!asField) {
        const float x8 = predX(F(8));
        if (k->gkBallThreat && !gkWouldLeaveArea(n) && std::fabs(x8) >= AREA_DEPTH) return 0;
        if (k->reaimTimer) return 0;
        if (mtBall->keeperSaveFlag == 2 && std::fabs(x8) <= AREA_DEPTH) return 0;
        if (k->ballDist >= 1024) return 0;
        if (plDistToOppActive(n) >= 4194304u && insideArea(k, k->pos[0], k->pos[2]) && !gkWouldLeaveArea(n)) return 0;
        if (k->gkBallThreat && insideArea(k, predX(F(16)) + float(F(32)) * k->vel[0], predZ(F(16)) + float(F(32)) * k->vel[1]))
            return 0;
        // Within 512 of the point no further reason is needed. Beyond that he goes if the ball is
        // no threat, if the opponent needs at most 2 * F(3) frames more than he does with the
        // point within 768, or if a free ball is about to be in the 256 strip just outside the
        // area and he or an opponent is close to it. Guarding more than 40 off his facing cancels
        // all of these.
        if (dd >= 262144) {
            bool go = !k->gkBallThreat;
            if (dd <= 589824 && actBallMeetFrames(o->index) <= actBallMeetFrames(n) + 2 * F(3)) go = true;
            const float d8 = depth(k, x8);
            if (BallHolder == 0 && d8 > -AREA_DEPTH && d8 <= -AREA_DEPTH + 256.0f &&
                (gkWouldLeaveArea(n) || plOppActiveBallGap(n, F(16)) < 262144u))
                go = true;
            if (mtAngleDiffAbs(k->gkGuardDir, k->facing) > 40) go = false;
            if (!go) return 0;
        }
    }
    // He plays as a field player.
    k->resumeState = ACT_10_CLEAR;
    if (actPrepareBufferedKick(n)) return 1;
    // The forced direction, leading away from opponents within 2048, has to be set before the
    // reaction call below.
    ForcedDirCode = taiAngleToPadDir(plAvoidOppActiveDir(n, k->refDir, 4194304u));
    return actReactToArrivingBall(n) ? 1 : 0;
}

// Projects him F(16) ahead at his present velocity; vel[1] is the z part. It also returns 1 if he
// is outside already and not on his way back in.
int gkWouldLeaveArea(int keeper) {
    const PersonRecord* k = mtPersonAt(keeper);
    const float x = k->pos[0] + float(F(16)) * k->vel[0], z = k->pos[2] + float(F(16)) * k->vel[1];
    return insideArea(k, x, z) ? 0 : 1;
}

int gkAerialBallPassing(int keeper) {
    const PersonRecord* k = mtPersonAt(keeper);
    // A ball predicted at -600 passes over a keeper of stature 148, whose limit is -524, but not
    // over one of 211, whose limit is -747.
    return mtBall->state == 1 && predY(F(12)) < reach(k, 648) ? 1 : 0;
}

// Rules are tried from the top and the first match decides, so their order is their priority. A
// return that writes nothing keeps the current kind. d, g, a and u are the distance, guard
// direction, meet direction and the gap between his facing and a.
void gkChooseComeStep(int keeper, int32_t d, uint32_t g, uint32_t a, uint32_t u) {
    PersonRecord* k = mtPersonAt(keeper);
    const BallRecord* b = mtBall;
    const int n = k->index;
    const int ahead = F(18) + F(4);
    // The opposing pair with its member nearer the keeper first, for the moment.
    uint8_t* pair = taiSideActivePair[1 - (k->side & 1)];
    const uint8_t keep0 = pair[0], keep1 = pair[1];
    if (keep0 != MT_PERSON_NONE && keep1 != MT_PERSON_NONE && k->distTo[keep1 % MT_PERSONS] < k->distTo[keep0 % MT_PERSONS]) {
        pair[0] = keep1;
        pair[1] = keep0;
    }
    const uint32_t opp = plDistToOppActive(n);
    const uint32_t gap = plOppActiveBallGap(n, ahead);
    pair[0] = keep0;
    pair[1] = keep1;

    const uint32_t e = mtAngleDiffAbs(g, a);
    const int32_t want = k->stateWordE, sp = k->runSpeed;
    const uint32_t bd = b->dir;
    const float dir = float(dirOf(k));
    const int64_t aheadDist = mtDistSqWhole(k->pos[0], k->pos[2], predX(ahead), predZ(ahead));
    // A reference into his record: each assignment to kind takes effect at once.
    uint16_t& kind = k->gkMoveKind;
    const PersonRecord* holder = BallHolder ? mtPersonAt(BallHolder) : nullptr;

    if (mtBall->keeperSaveFlag == 3) { kind = 4; return; }
    if ((BallHolder == n && k->ballDist < 384) || mtGetSeqState(SEQ_1_SITUATION) == SIT_12_FOUL_STOPPAGE) { kind = 2; return; }
    if (!taiTeamLacksBall(n) && k->reaimTimer && k->stateTimer == 0 && d < 2048 && opp > 16777216u &&
        uint32_t(d) < k->distSqToBall) {
        kind = 6;
        return;
    }
    if (k->kickMode == 0 && holder &&
        (k->distSqToBall < holder->distSqToBall || mtAngleDiffAbs(k->gkGuardDir, k->angleTo[holder->index % MT_PERSONS]) >= 32)) {
        kind = 0;
        return;
    }
    if (kind == 0 && d < 1024 && (d > 512 || (d > 256 && b->meetX * dir < -9369.0f)) && opp < 1638400u && e <= 22 &&
        (predY(ahead) < reach(k, 600) || aheadDist > 147456))
        return;
    // Stays with kind 3 if the speed needed to get within 640 of the meet point in time is below
    // his tired speed. From 1600 away with 20 steps left that is (1600 - 640) / 20 = 48 times the
    // frame rate factor. The meetSteps test also guards the division.
    if (kind == 3 && mtAngleDiffAbs(k->facing, bd) > 112 && aheadDist < 409600 && mtAngleDiffAbs(k->moveDir, bd) <= 31 && b->meetSteps > 0) {
        const float toMeet = float(int32_t(std::sqrt(double(mtDistSqWhole(k->pos[0], k->pos[2], b->meetX, b->meetZ)))));
        int32_t need = int32_t((toMeet - 640.0f) * mtFrameRateFactor / float(b->meetSteps));
        if (need < 0) need = 0;
        if (need < mtTiredSpeed(k, 5888)) { kind = 3; return; }
    }
    if (b->meetX * dir <= -13465.0f && actLastPossessorIsMate(n)) { kind = 0; return; }
    // Short or slow runs. The limit 2 * u + 32 grows with the turn he still has to make: at u 90,
    // any distance under 212 counts as short. Below 192 a fast keeper guarding along his line
    // keeps his kind.
    if (mtRestartKind != 8 &&
        (sp < 1024 || d < int32_t(2 * u + 32) || (d < 320 && sp < mtTiredSpeed(k, 4352)) || (d < 256 && kind == 4) || d < 192)) {
        if (d >= 192) { kind = 4; return; }
        if (sp <= mtTiredSpeed(k, 6144) || mtAngleDiffAbs(k->gkGuardDir, a) >= 16) kind = 4;
        return;
    }
    if (gkAerialBallPassing(n)) { kind = 4; return; }
    if (BallHolder == 0 && d < 768) {
        if (e > 40 && BallTouchTimer <= float(F(12))) { kind = 4; return; }
        if (d < 576 && opp > 1638400u && mtAngleDiffAbs(k->gkGuardDir, bd) >= 64) {
            if (kind == 4) return;
            if (predY(ahead) > reach(k, 358) || gkWouldLeaveArea(n) || (e > 32 && d < 512) || e < 24) { kind = 4; return; }
            if (kind != 3) kind = 2;
            return;
        }
    }
    if (actScaleByAbility36(n, int32_t(predY(0))) < -480 && want < mtTiredSpeed(k, 4352) && k->gkShotOnTarget &&
        k->ballDist < 768 && mtAngleDiffAbs(g, bd) >= 80 && mtAngleDiffAbs(k->facing, g) <= 32) {
        kind = 4;
        return;
    }
    bool late = false;
    // Selects between the two rule sets below. The second is for a run already at kind 0, or a
    // long one with the touch timer still high, if it is over 1536 or well lined up. A higher
    // ability class lowers the timer limit.
    if (kind == 0 || (d > 1024 && BallTouchTimer >= float(F(22 - actAbilityClass24(n)))))
        late = d > 1536 || mtAngleDiffAbs(a, bd) <= 32 || e <= 32;
    if (!late) {
        if (k->receiveStep && d < 768 && kind != 4) {
            kind = (opp >= 802816u || predY(F(12)) <= reach(k, 648)) ? 4 : 3;
            return;
        }
        if (mtAngleDiffAbs(a, bd) <= 16 && mtAngleDiffAbs(k->angleToBall, bd) <= 16) {
            kind = (want <= mtTiredSpeed(k, 5888) || d <= 1024) ? 3 : 2;
            return;
        }
        if (!(BallTouchTimer < float(F(32)) && kind != 0) && d > 640 && want > mtTiredSpeed(k, 5376)) {
            if (mtAngleDiffAbs(k->facing, a) <= 55) { kind = 0; return; }
            if (!holder && mtAngleDiffAbs(k->refDir, bd) <= 63 && predY(ahead) < reach(k, 600)) { kind = 0; return; }
        }
        if (holder && taiTeamLacksBall(n) == 1 && mtAngleDiffAbs(a, bd) <= 32 && b->speed > mtTiredSpeed(k, 6400) && d > 256) {
            kind = 0;
            return;
        }
        if (!holder && d < 384 && b->speed > 12288 && mtAngleDiffAbs(k->angleToBall, bd) >= 112) { kind = 4; return; }
        if (holder && SideOutOfPossession[k->team & 1] && e <= 32) {
            kind = k->ballDist > 1536 ? 0 : 2;
            return;
        }
        if (d >= 512 && sp <= mtTiredSpeed(k, 6400) && !((kind == 3 || kind == 4) && d < 1024)) { kind = 2; return; }
        if (kind == 3) return;
        // Beyond 384, only a wide gap between guard and meet directions gives 3.
        kind = d <= 384 ? 4 : e >= 96 ? 3 : 4;
        return;
    }
    // Already sprinting on line at kind 0, he keeps it, so the rules below cannot break his
    // stride.
    if (d > 512 && sp > 4352 && want > k->topSpeed && mtAngleDiffAbs(a, k->moveDir) <= 32 && kind == 0) return;
    if (mtAngleDiffAbs(k->gkGuardDir, bd) >= 64 &&
        (want < mtTiredSpeed(k, 5376) || (d < 1536 && holder && want < k->topSpeed + 512 && e < 32) ||
         (d < 1024 && want > k->topSpeed + 2048))) {
        // A ball at 3000 gives 4 from 300 away but 3 from 400; at 5120 or faster it gives 3 from
        // either.
        kind = (b->speed >= 5120 || d >= 384) ? 3 : 4;
        return;
    }
    if (want > k->topSpeed + 3072 && d > 768 && k->kickMode != 4 && mtAngleDiffAbs(k->facing, bd) >= 80 &&
        mtAngleDiffAbs(k->angleToBall, bd) >= 80 &&
        (std::abs(int32_t(b->meetX)) <= std::abs(int32_t(k->pos[0])) || k->gkShotOnTarget == 0)) {
        kind = 4;
        return;
    }
    if (mtAngleDiffAbs(k->angleToBall, bd) >= 64 && k->receiveStep && d < 768) {
        kind = taiIsOutOfReach(n) ? 4 : 3;
        return;
    }
    if (d < 1024 && k->ballDist < 3072 && holder && mtAngleDiffAbs(a, k->angleToBall) >= 96) { kind = 3; return; }
    // Kind 0 is the usual result here. The last line is reached only for a near point, a low
    // wanted speed, a ball not coming along his line and opponents more than 1024 from it.
    if (mtAngleDiffAbs(k->angleToBall, bd) <= 31 || want >= mtTiredSpeed(k, 4608) || d >= 1024 || gap <= 1048576u) {
        kind = 0;
        return;
    }
    kind = (b->speed >= 5120 || d >= 384) ? 3 : 4;
}
