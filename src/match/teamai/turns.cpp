/*
 * Turns persons towards a direction and bends the line they run on. The functions that start a
 * running turn test speed and angle first and return 0 with nothing changed when a test fails; on
 * success they start a motion and leave turnRate, turnGoal and faceGoal in the person record for
 * the steps that follow. The turns from a stand also carry the turn through, so they have to be
 * called again while their motion plays. Angles are 16-bit and wrap at 65536, which is why sums
 * and differences are cut back to uint16_t.
 */
#include "match/teamai/turns.h"
#include "match/core/actionstates.h"

#include "match/actions/actions.h"
#include "match/actions/receive/ballcontrol.h"
#include "match/actions/common/shared.h"
#include "match/control/motion/speed.h"
#include "match/control/motion/personops.h"
#include "match/control/queries/areas.h"
#include "match/core/angles.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/person.h"
#include "match/core/ball.h"
#include "match/core/persontest.h"
#include "match/core/random.h"
#include "match/control/padcommand.h"
#include "match/control/abilities.h"
#include "match/core/squad.h"
#include "match/setpiece/teamstep.h"
#include "match/teamai/steeraround.h"
#include "match/teamai/teamai.h"
#include "match/teamai/touchcalls.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"

namespace {
constexpr int kSpotTurn = 900;
constexpr int kStanding = MOTION_STAND;
constexpr int kIdle = 0;
// The standing turns: small, large (with a jump of the body) and medium.
constexpr int kStandTurnSmall = 897, kStandTurnLarge = 898, kStandTurnMedium = 899;
// With 65536 to the full turn the three limits are 33.75, 67.5 and 135 degrees. The first must be
// exceeded, the other two count from the limit itself.
constexpr uint32_t kStandTurnMin = 6144;     // an eighth of a turn and less is not worth a turn
constexpr uint32_t kStandTurnMediumAt = 12288;
constexpr uint32_t kStandTurnLargeAt = 24576;
constexpr uint16_t kLargeTurnJump = 10240;   // the body's jump into the large turn

// "a as u16 <= 32768": the target lies on the mirrored side of the facing.
bool leftOf(uint32_t to, uint32_t from) { return uint16_t(to - from) <= 32768u; }

void startBlended(MotionCtrl* c, int motion, uint8_t frame, int blend) {
    sysMotionStart(c, motion, frame);
    sysMotionBlendFromPose(c, blend);
}

// Lowers the speed limits it is taken from, so a tired person passes them at a lower speed: with
// tiredness 64 a limit of 4864 becomes 4096.
int32_t penalty(const PersonRecord* p) { return 12 * int32_t(p->tiredness); }

// Drops the lowest bit of kindByte, so 4 and 5 are both class 2. No motion or no header gives 255,
// which matches none of the classes asked for.
int motionClass(const MotionCtrl* c) {
    const MotionHeader* h = c ? sysMotionGetHeader(int(c->motionId)) : nullptr;
    return h ? h->kindByte >> 1 : 255;
}

// The table is read for counts up to 32 and larger ones are computed; n must not be negative, as
// it indexes the table.
int steps(int n) { return n <= 32 ? int(FrameStepTable[n]) : taiFramesToSteps(n); }

// The side of a is the mirrored one of b when a lies counter-clockwise of it.
int sideOf(uint32_t a, uint32_t b) { return int16_t(uint16_t(a - b)) >= 0 ? 1 : -1; }
}  // namespace

// Returns dir unchanged, or bent to one side so that the run goes round the ball. A bend needs the
// ball well off the run's line, near enough for that angle, and rolling roughly along dir.
uint32_t taiSteerAroundBall(int person, uint32_t dir) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const uint32_t A = dir & 0xFFFFu;
    const uint32_t m = p->motion ? p->motion->motionId : MOTION_NONE;
    if (m == 1 || m == 2 || m == 183 || m == 276) return A;
    const BallRecord& b = *mtBall;
    const int32_t L = int32_t(0.8f * float(p->ballDist));
    const int32_t C = int32_t(mtAngleDiffAbs(p->moveDir, p->angleToBall));
    int32_t B = int32_t(mtAngleDiffAbs(b.dir, A));
    // Close to the ball the direction test is eased: at L 448 the difference drops by 20, so 30
    // becomes 10 and passes the limit of 16 below.
    if (L < 768) B = B - (768 - L) / 16 < 0 ? 0 : B - (768 - L) / 16;
    const int32_t W = b.touchKind == 1 ? 32 : 40;
    if (L >= 8 * C || C < 32 || B > 16) return A;
    const int32_t E = int32_t(mtAngleDiffAbs(p->angleToBall, b.dir));
    // Bend toward the side the run already leans to, else toward where the
    // ball will be.
    const uint32_t prev = p->runDir;
    // A difference of 4 to 24 from the last run direction counts as a lean already begun, and
    // keeping its side stops the bend from flipping between calls.
    const uint32_t dPrev = mtAngleDiffAbs(A, prev);
    uint32_t ref = prev;
    if (dPrev < 4 || dPrev > 24) {
        // Capped at the last predicted step, so the lookahead can't read past the arrays.
        const int k = steps(8) < BALL_PREDICT_STEPS ? steps(8) : BALL_PREDICT_STEPS - 1;
        ref = mtAngleTo(p->pos[0], p->pos[2], b.predX[k], b.predZ[k]);
    }
    // The bend grows with the angle E and again when the ball is close for that angle. With E 100,
    // L 200 and W 40: 1224, plus 200, is 1424, times 40/16 gives 3560, about 20 degrees.
    int32_t offset = 2 * E + 1024;
    if (L < 4 * E) offset += 4 * E - L;
    offset = offset * W / 16;
    const uint32_t bent = uint32_t(int32_t(A) + sideOf(ref, A) * offset) & 0xFFFFu;
    // A bend that brings the direction nearer to the present movement is dropped more readily: a
    // ball 1024 faster than the run can be enough, against 2048 otherwise.
    const bool nearer = mtAngleDiff(bent, p->moveDir) < mtAngleDiff(A, p->moveDir);
    if (!nearer) {
        if (E < 9 || (b.speed > p->runSpeed + 2048 && E <= L / 16 + 40)) return A;
    } else {
        if (E < 17 || (b.speed > p->runSpeed + 1024 && E <= L / 16 + 48)) return A;
    }
    // Cleared only when the bend is taken; the returns above leave a pending action standing.
    p->ballActionPending = 0;
    return bent;
}

int taiClaimBallForScene(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (p->distSqToBall >= 2359296u || mtAngleDiff(p->facing, p->angleToBall) > 4096u) return 0;
    if (p->runSpeed < 4864 - penalty(p) && p->distSqToBall > 589824u) return 0;
    const auto onFeet = [](int k) { return k <= 2 || k == 11; };
    if (!onFeet(motionClass(p->motion))) return 0;
    for (int i = 1; i < MT_PERSONS; i++) {
        if (i == p->index) continue;
        const PersonRecord* q = &mtPersons[i];
        if (q->actionState == ACT_251_FORCED_SHOT) return 0;
        if (onFeet(motionClass(q->motion)) && q->distSqToBall < p->distSqToBall) return 0;
    }
    // A repeated claim keeps the step already reached and still returns 1.
    if (p->actionState != ACT_251_FORCED_SHOT) {
        p->actionState = ACT_251_FORCED_SHOT;
        p->actionStep = 0;
    }
    return 1;
}

// Adding 51200 is the same as taking away 14336, so both sides jump 78.75 degrees. Each call while
// motion 275 plays jumps again.
void taiApplyTurnJump(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion || p->motion->motionId != 275) return;
    p->facing = uint16_t(p->facing + (p->motion->mirror ? 51200u : 14336u));
}

void taiCheckFeintInput(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion || p->motion->motionId == 85 || p->motion->motionId == 86) return;
    const SquadParamRecord* sq = mtPersonSquad(p);
    const uint32_t feint = sq ? mtAbilityBits(sq->ability, ABIL_C14) : 0;
    if (plRescalePercent(feint, 40) < 80 || ForcedDirCode == 0) return;
    // The stick held a quarter turn off the onward direction (lookDir).
    const uint16_t quarter = uint16_t(p->motion->mirror ? p->lookDir - 57344u : p->lookDir - 8192u);
    if (plGetDir8(person) == quarter) p->moveDelay = 1;
}

// Returns 1 when a follow-up was started, 0 while the motion still plays or there is none.
int taiChainMotionStep(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c) return 0;
    if (!sysMotionEnded(c)) {
        const MotionHeader* h = sysMotionGetHeader(int(c->motionId));
        // Motion 492 is cut short instead of played out: with spare3 at 10 it ends once past frame
        // 20.
        if (c->motionId == 492 && h && c->frame > float(h->spare3 * 2)) {
            startBlended(c, 0, 0, 4);
            p->runSpeed = 0;
            return 1;
        }
        return 0;
    }
    switch (c->motionId) {
    case 816: case 817: case 818:
        p->runSpeed = 0;
        startBlended(c, 0, 0, 4);
        break;
    case 836: case 842:
        sysMotionChainNextBlend(c);
        // The facing reached becomes the goal, so no older turn goal is left over.
        p->turnGoal = p->facing;
        break;
    case 881:
        sysMotionStart(c, 554, 10);
        c->mirror ^= 1u;
        sysMotionBlendFromPose(c, 4);
        break;
    default:
        sysMotionChainNextBlend(c);
        break;
    }
    return 1;
}

// Spreads the angle over the frames the motion really lasts at playSpeed, less two. The caller has
// to settle the speed first, or the turn ends at the wrong angle.
uint16_t taiTurnRateOver(uint32_t angle, int motion, float playSpeed) {
    const int32_t frames = sysMotionLength(motion) - 2;
    // A motion of two frames or fewer has nothing to turn in.
    if (frames <= 0) return 0;
    const int steps = motFramesAtSpeed(float(frames), playSpeed);
    return uint16_t(plDivByCount(int32_t(angle), steps, 0));
}


// One call does one phase: a standing person starts the turn, a turning one moves on by a step,
// and any other motion is blended to standing. The target is read only when the turn starts, so a
// change midway has no effect until he stands again.
void taiTurnOnSpot(int person, uint32_t target, uint32_t) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c) return;
    const uint16_t T = uint16_t(target);
    uint32_t D = mtAngleDiff(p->facing, T);
    if (c->motionId == kStanding) {
        p->runSpeed = 0;
        if (float(D) >= 11832.889f) {  // 65 degrees
            startBlended(c, kSpotTurn, 0, 0);
            if (D > 24576) D = 24576;
            c->mirror = uint16_t(T - p->facing) < 32769u ? 1 : 0;
            const int32_t frames = sysMotionLength(kSpotTurn) - 2;
            p->turnRate = uint16_t(plDivByCount(int32_t(D), frames, 0));
        }
    } else if (c->motionId == kSpotTurn) {
        // The rate was worked out for normal speed, so it is scaled by the play speed here.
        const float turn = float(p->turnRate) * c->speed * (c->mirror ? -1.0f : 1.0f);
        // The sum can fall below zero or pass 65535; going through int32_t before the cut to 16
        // bits makes it wrap.
        p->facing = uint16_t(int32_t(float(p->facing) - turn));
        actApplyMotionMovement(person);
        if (sysMotionEnded(c)) sysMotionStart(c, kStanding, 0);
    } else {
        sysMotionBlendToPose(c, kStanding, 0.0f, 6);
    }
}

// Beyond 7193 on either side, a heading in the half circle on that side is drawn back by at most
// maxStep. At z -7300 with step 2048, 30000 becomes 32048; between the limits it stays as it is.
uint32_t taiSteerFromTouchline(int person, uint32_t dir, uint32_t maxStep) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const uint32_t A = dir & 0xFFFFu;
    if (p->pos[2] < -7193.0f && A < 32769u) return mtAngleApproach(49152u, A, maxStep) & 0xFFFFu;
    if (p->pos[2] > 7193.0f && A >= 32768u) return mtAngleApproach(16384u, A, maxStep) & 0xFFFFu;
    return A;
}

// Starts a turn out of a run when the target is at least 33 off the movement. The motions it
// starts are not in kRuns, so a call while one of them plays returns 0 and does not restart it.
int taiStartRunTurn(int person, uint32_t target) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c || p->runSpeed < 1536) return 0;
    static const uint16_t kRuns[] = {3, 17, 21, 22, 23, 33, 34, 35, 182, 190, 191, 194, 195, 196, 197, 199, 692, 698};
    const uint32_t m = c->motionId;
    bool running = false;
    for (uint16_t r : kRuns) running = running || r == m;
    if (!running) return 0;
    const uint16_t T = uint16_t(target);
    const uint32_t cg = mtAngleDiffAbs(T, p->moveDir);
    if (cg < 33) return 0;
    p->motionSpeed = p->runSpeed;
    if (cg >= 96) {
        // These runs keep the mirror side they already play on.
        const bool keepsSide = m == 182 || (m >= 190 && m <= 191) || (m >= 194 && m <= 197) || m == 199;
        if (!keepsSide) c->mirror = leftOf(p->facing, T) ? 1 : 0;
        const int motion = p->runSpeed > (448 - int32_t(p->tiredness)) * 12 ? 188 : 189;
        sysMotionStart(c, motion, 0);
        const int32_t frames = sysMotionLength(motion) - 2;
        const int32_t rate = plDivByCount(int32_t(mtAngleDiff(p->facing, T)), frames, 0);
        c->speed *= 1.2f;
        p->faceGoal = T;
        p->turnRate = uint16_t(rate * 14 / 10);
        p->turnGoal = p->moveDir;
        return 1;
    }
    sysMotionStart(c, 193, 4);
    c->mirror = leftOf(p->facing, T) ? 1 : 0;
    p->faceGoal = p->moveDir;
    // The body goes a quarter turn sideways while faceGoal keeps the line of the run. From facing
    // and moveDir 0, mirrored, the goal is 49152: facing jumps to 59392 and the remaining 10240 is
    // spread over the motion.
    p->turnGoal = uint16_t(c->mirror ? p->moveDir - 16384u : p->moveDir + 16384u);
    p->facing = uint16_t(mtAngleApproach(p->turnGoal, p->facing, 6144));
    p->turnRate = uint16_t(plDivByCount(int32_t(mtAngleDiff(p->turnGoal, p->facing)), sysMotionLength(193) - 2, 0));
    p->actionStep = 128;
    sysMotionBlendFromPose(c, 6);
    return 1;
}

// The fast form, 183, is one of the motions during which taiSteerAroundBall leaves the direction
// unbent.
int taiTryStepTurn(int person, uint32_t to, uint32_t end) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c || mtAngleDiffAbs(p->facing, to & 0xFFFFu) <= 79) return 0;
    c->mirror = uint16_t(to - p->facing) > 32768u ? 1 : 0;
    sysMotionStart(c, p->runSpeed > 4864 - penalty(p) ? 183 : 187, 4);
    p->motionSpeed = p->runSpeed;
    p->turnRate = uint16_t(plTurnPerFrameForMotion(person, 180));
    p->faceGoal = uint16_t(to);
    p->turnGoal = uint16_t(end);
    sysMotionBlendFromPose(c, 4);
    return 1;
}

int taiTryQuickTurn(int person, uint32_t to, uint32_t face) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c) return 0;
    const MotionHeader* h = sysMotionGetHeader(int(c->motionId));
    if (h && (h->kindByte & 0xFEu) == 2) return 0;
    const uint16_t T = uint16_t(to);
    if (mtAngleDiffAbs(p->facing, T) <= 29 || p->runSpeed <= 4352 - penalty(p)) return 0;
    sysMotionStart(c, 193, 0);
    p->motionSpeed = p->runSpeed;
    c->mirror = leftOf(p->facing, T) ? 1 : 0;
    const uint32_t quarter = c->mirror ? p->moveDir + 16384u : p->moveDir - 16384u;
    // The quarter turn to the side is drawn at most 4096 towards the target, and below it the face
    // goal leaves the movement by at most 2048, so neither swings far from the run.
    p->turnGoal = uint16_t(mtAngleApproach(T, quarter & 0xFFFFu, 4096));
    p->faceGoal = uint16_t(mtAngleApproach(face & 0xFFFFu, p->moveDir, 2048));
    p->facing = uint16_t(mtAngleApproach(p->turnGoal, p->facing, 6144));
    const int32_t turn = int16_t(uint16_t(p->turnGoal - p->facing));  // signed, toward the goal
    p->turnRate = uint16_t(plDivByCount(turn, sysMotionLength(193) - 2, 0));
    sysMotionBlendFromPose(c, 6);
    return 1;
}

// For a person already running roughly along to but facing well away from it, and faster than
// speedLimit.
int taiTryTurnStart(int person, uint32_t from, uint32_t to, int32_t speedLimit) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    const uint16_t T = uint16_t(to);
    if (!c || mtAngleDiffAbs(p->facing, T) <= 79 || mtAngleDiffAbs(p->moveDir, T) > 48 || p->runSpeed <= speedLimit)
        return 0;
    sysMotionStart(c, 3, 0);
    c->speed *= 1.2f;
    sysMotionBlendFromPose(c, 6);
    // Near a half turn both ways round are almost equal, so from 157.5 degrees on the side comes
    // from the direction given in from. This has to be settled before facing is overwritten below.
    if (mtAngleDiff(p->facing, T) < 28672u)
        c->mirror = leftOf(T, p->facing) ? 1 : 0;
    else
        c->mirror = leftOf(from & 0xFFFFu, p->facing) ? 1 : 0;
    p->facing = uint16_t(T - 32768u);
    actSetTurnRate(person, T);
    p->turnGoal = T;
    p->savedFacing = p->moveDir;
    return 1;
}

// Only sets state, step and timer and starts no motion. The opponent must be active, close ahead
// on the line of movement and slower than 2048; 82944 is 288 squared.
int taiStartShieldTurn(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (p->runSpeed < (320 - int32_t(p->tiredness)) * 12) return 0;
    const int o = plOtherSideFirstPerson(p->index);
    const PersonRecord* q = mtPerson(uint32_t(o));
    if (!mtPersonIsActive(q) || mtAngleDiffAbs(p->moveDir, p->angleTo[o]) >= 24 || p->distTo[o] >= 82944u ||
        q->runSpeed >= 2048)
        return 0;
    p->actionState = ACT_24_MOVING;
    p->actionStep = 7;
    p->stateTimer = FrameStepTable[16];
    return 1;
}

// Returns 1 while a standing turn starts or plays, and 0 once there is none, in which case the
// person is slowed instead. A turn under way ignores a new angle.
int taiTurnTowards(int person, uint32_t angle, int stopFlag) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (mtGameModeWord == 5 && mtMode5IsSub1() && mtMode5SubKind() != 4) return 0;
    if (p->runSpeed == 0) p->savedFacing = p->facing;
    if (!c) return 0;
    const uint32_t m = c->motionId;
    if (m == kStandTurnSmall || m == kStandTurnLarge || m == kStandTurnMedium) {
        p->facing = uint16_t(c->mirror ? p->facing + p->turnRate : p->facing - p->turnRate);
        actApplyMotionMovement(person);
        if (sysMotionEnded(c)) {
            startBlended(c, kIdle, 0, 4);
            p->runSpeed = 0;
        }
        return 1;
    }
    const uint16_t T = uint16_t(angle);
    const uint32_t D = mtAngleDiff(p->facing, T);
    // No turn on the spot just after a loose kick: the ball may come back.
    const bool settled = BallHolder != 0 || p->actionState == ACT_11_PASS_RECEIVER || BallTouchTimer > float(steps(12));
    if (D > kStandTurnMin && settled) {
        c->mirror = leftOf(T, p->facing) ? 1 : 0;
        p->turnGoal = T;
        if (D >= kStandTurnLargeAt) {
            sysMotionStart(c, kStandTurnLarge, 8);
            // The jump takes 56.25 degrees off at once, to match starting the motion at frame 8.
            p->facing = uint16_t(c->mirror ? p->facing + kLargeTurnJump : p->facing - kLargeTurnJump);
            sysMotionBlendFromPose(c, 4);
            p->turnRate = uint16_t(plTurnPerFrameForMotion(person, 180));
        } else if (D >= kStandTurnMediumAt) {
            startBlended(c, kStandTurnMedium, 0, 4);
            p->turnRate = taiTurnRateOver(D, kStandTurnMedium, c->speed);
        } else {
            startBlended(c, kStandTurnSmall, 0, 4);
            const int32_t pace = 100 + mtRandom(50);
            // The speed is varied before the rate is taken from it, so a quicker turn still covers
            // the whole angle D.
            c->speed *= float(pace) * 0.01f;
            p->turnRate = taiTurnRateOver(D, kStandTurnSmall, c->speed);
        }
        return 1;
    }
    if (stopFlag && m != kIdle && m != 274) startBlended(c, kIdle, 0, 6);
    plDecelerate(person, 1024);
    // Once he has stopped, the movement takes over the facing, so no old run direction stays
    // behind.
    if (p->runSpeed == 0) p->moveDir = p->facing;
    return 0;
}
