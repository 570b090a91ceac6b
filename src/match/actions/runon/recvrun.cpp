/*
 * Runs the receive state frame by frame: st27ReceiveRun switches on actionStep, and the step plans
 * a meeting with the ball, picks speed and receive mode and starts a run. Step 0 resets the fields
 * and chooses the entry step; later steps move on by writing actionStep, which counts from the
 * next call, or leave through mtSetActionState. The meet fields of mtBall are shared scratch that
 * another person's prediction overwrites. A person's own plan therefore lives in his record: the
 * point in stateWordC and stateWordD, the frames in strikeFrame, the meeting's height in
 * stateWordE and the reach height in stateWordA.
 */
#include "match/actions/runon/recvrun.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "match/actions/actions.h"
#include "match/actions/defend/chasedecide.h"
#include "match/actions/fall/downcalls.h"
#include "match/actions/command/interpreter.h"
#include "match/actions/keeper/keeperhandling.h"
#include "match/actions/common/kickcalls.h"
#include "match/actions/fall/knockdown.h"
#include <cstdint>
#include "match/actions/aerial/onetouchaim.h"
#include "match/actions/aerial/onetouchcontact.h"
#include "match/actions/aerial/onetouchdir.h"
#include "match/actions/aerial/onetouchsearch.h"
#include "match/actions/receive/arrive.h"
#include "match/actions/receive/meetkit.h"
#include "match/actions/runon/receiverun.h"
#include "match/actions/runon/recvmode.h"
#include "match/actions/common/shared.h"
#include "match/control/abilities.h"
#include "match/control/control.h"
#include "match/control/motion/contest.h"
#include "match/control/motion/netkeepout.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/opponents.h"
#include "match/control/motion/continuemotion.h"
#include "match/control/motion/runball.h"
#include "match/control/motion/runfront.h"
#include "match/control/motion/runoff.h"
#include "match/control/motion/stop.h"
#include "match/control/motion/personops.h"
#include "match/control/motion/target.h"
#include "match/control/motion/touch.h"
#include "match/control/motion/walk.h"
#include "match/control/padcommand.h"
#include "match/control/padcontrol.h"
#include "match/control/queries/areas.h"
#include "match/control/switching.h"
#include "match/core/ball.h"
#include "match/core/lookpass.h"
#include "match/core/match.h"
#include "match/core/sharedwords.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/chasecalls.h"
#include "match/teamai/smalltests.h"
#include "match/teamai/receivelines.h"
#include "match/teamai/turns.h"
#include "match/teamai/chasepoint.h"  // taiChooseChasePoint
#include "match/teamai/runontouch.h"  // taiTryRunOntoBall
#include "match/teamai/receiveanswers.h"  // taiQuickReceiveDone, actRunOnSpeed
#include "match/teamai/shouldercontact.h"  // taiTryShoulderContact
#include "match/teamai/personstate.h"
#include "match/teamai/reach.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/runlook.h"
#include "match/teamai/teamai.h"

namespace {

// Also put in contactDist, where it tells st27AcceptNewMeet to take the next new point without
// comparing it.
constexpr int32_t kNone = 32767;       // no stored meet height
constexpr float kGoalLineX = 13465.0f;  // the goal lines
constexpr float kTouchLineZ = 8729.0f;  // the touch lines

int F(int n) { return rcv::st(n); }
int32_t H(int person, int32_t v) { return actScaleByAbility36(person, v); }
// Up is negative y, so the sign is turned here to make heights grow upward. Vertical speeds keep
// the raw sign: a positive predVy means the ball is falling.
float ballH() { return -mtBall->pos[1]; }
float predH(int k) { return -rcv::predY(k); }
float ballVy() { return std::fabs(mtBall->vertSpeed); }
int32_t predVy(int k) { return mtBall->predVertSpeed[rcv::pk(k)]; }
// Side 0 attacks toward positive x. An x multiplied by this is negative in the own half, and
// kGoalLineX times it is the attacked goal's line.
int32_t sign(const PersonRecord* p) { return p->side ? -1 : 1; }

PersonRecord* opp(int person) {
    const uint8_t o = plOppActivePerson(person);
    return mtPerson(o);  // 255 reads as person 1
}
// Squared distance, wide: far points pass 32 bits.
double dist2(const PersonRecord* p, float x, float z) { return mtDistSqExact(p->pos[0], p->pos[2], x, z); }
int32_t distTo(const PersonRecord* p, float x, float z) { return int32_t(std::sqrt(dist2(p, x, z))); }
// A shift too large for 32 bits becomes the largest value, so it still compares as far; casting
// such a double directly would be undefined.
uint32_t shift2(float x0, float z0, float x1, float z1) {
    const double q = mtDistSqExact(x0, z0, x1, z1);
    return q >= 4294967295.0 ? 0xFFFFFFFFu : uint32_t(q);
}
// A speed that covers dm in n steps; no steps covers it in one.
int32_t speedFor(int32_t dm, int32_t n) { return int32_t(float(dm) * mtFrameRateFactor / float(n < 1 ? 1 : n)); }

// Sets the place alone. meetY and meetFrames keep what the last search or restored record left,
// which may belong to another person.
void setMeet(float x, float z) {
    mtBall->meetX = x;
    mtBall->meetZ = z;
}
float storedX(const PersonRecord* p) { return float(int32_t(p->stateWordC)); }
float storedZ(const PersonRecord* p) { return float(p->stateWordD); }
// Whole units are stored, so -300.7 becomes -300. The x passes through int32_t on its way into the
// unsigned field, and storedX casts it back the same way; read without that cast, a negative x
// would be a huge positive one.
void storeMeet(PersonRecord* p, float x, float z) {
    p->stateWordC = uint32_t(int32_t(x));
    p->stateWordD = int32_t(z);
}
bool noChasePoint(int person) { return BallHolder == 0 && taiChooseChasePoint(person) == 0; }
// The motion goes on, the commands are read and the goal frame bounds the run.
void fallback(int person, uint8_t mode) {
    plContinueMotion(person);
    actDispatchCommand(person, mode);
    plGoalFrameBounds(person);
}
bool inAttackingHalf(const PersonRecord* p, float by = 0.0f) { return float(sign(p)) * p->pos[0] > by; }
// The turn on the spot toward the ball once the stop step allows it.
void turnOnSpot(int person, uint32_t A) {
    if (plStopStepDone(person, 0) == 1) taiTurnTowards(person, A, 1);
}
// Hands over to step 40. aimTurn is left alone, so a caller that wants the trap to start with it
// cleared sets it to 0 first.
void trapEntry(PersonRecord* p) {
    p->wantDir = p->moveDir;
    if (inAttackingHalf(p, 4096.0f)) TeamTouchFlag[p->team & 1] = 0;
    p->actionStep = 40;
}
bool oneOf(uint32_t v, std::initializer_list<uint32_t> ids) { return rcv::in(v, ids); }
// The meet search marks the record's second byte when it ran with the full
// rules; clearing the record (a given-up run) takes the mark away.
bool reachPlannedInFull(int person) { return taiReachRecordOf(person)->spare == 1; }

// ---- step 0: set-up --------------------------------------------------------

bool step0(int person, uint32_t A) {
    PersonRecord* p = mtPerson(uint32_t(person));
    p->touchMode = 2;
    p->aerialSkill = uint8_t(plRescalePercent(rcv::param(p, ABIL_PASS_VISION), 20));
    p->moveAbilityB = uint8_t(plRescalePercent(rcv::param(p, ABIL_B0), 50));
    const bool marked = taiIsMarkedReceiver(person) != 0;
    if (p->controlByte != 0 && !p->formationPos && actKeeperMayHandle(person, 0) && !marked &&
        !taiIsHumanControlled(person)) {
        mtSetActionState(p, GK_130_READY, 0);
        return true;
    }
    if (!marked && taiIsActiveOrHumanPair(person) == 0) {
        p->resumeState = MT_RESUME_NONE;
        mtSetActionState(p, ACT_7_MOVE_TO_POSITION, 0);
        return true;
    }
    if (actNearOppContact(person) || actTryBlockKick(person, A)) return true;
    plContinueMotion(person);
    if (noChasePoint(person)) {
        plBallMeetPointWith(person, -768);
        plPickTeammateState69(person, 1);
        const bool strike = BallTouchTimer >= 1.0f && actPlanOneTouchStrike(person, uint16_t(A), 0);
        if (!strike && !(BallTouchTimer <= float(F(8))) && p->receiveStep != 32 && !taiAssignBallAction(person)) {
            p->resumeState = MT_RESUME_NONE;
            mtSetActionState(p, ACT_7_MOVE_TO_POSITION, 0);
        }
        return true;
    }
    p->strikeFrame = 0;
    p->meetOffset[0] = p->meetOffset[1] = 0;
    storeMeet(p, p->targetX, p->targetZ);
    p->stateWordE = kNone;
    p->contactDist = kNone;
    p->aimTurn = 0;
    p->kickDir = 0;
    p->receivePhase = 0;
    p->chaseFlag = 0;
    p->jumpPhase = 0;
    p->receiveMode = marked ? 4 : 128;  // 128: not chosen yet
    p->modeTimer = 0;
    p->subStep = 0;
    p->stateTimer = 0;           // the wait
    p->timerB = uint8_t(F(4));   // the touch wait
    p->stateWordB = 0;
    if (actDispatchCommand(person, 17) || actReactToArrivingBall(person)) return true;
    taiRestoreReachPrediction(person, person);
    // The old record is read into mtBall and then cleared, so that the planning which follows does
    // not reuse it.
    taiClearReachRecord(person);
    const uint32_t e = p->receiveStep;
    // receiveStep carries the wanted entry step. Values outside the list, such as the 255 set for
    // an unknown step, lead to the approach, step 2.
    p->actionStep = uint16_t(oneOf(e, {1, 2, 32, 40, 48}) ? e : 2);

    const float ax = std::fabs(p->pos[0]), az = std::fabs(p->pos[2]);
    const bool ownHalf = float(sign(p)) * p->pos[0] < 0.0f;
    if (mtBall->touchKind == 11 || (ownHalf && plDistToOppActive(person) >= 4096u * 4096u)) {
        const bool ownBox = float(sign(p)) * p->pos[0] < -9241.0f && az < 5160.0f;
        p->stateWordA = ownBox ? H(person, 544) : H(person, 448);
    } else {
        p->stateWordA = (ax > 9241.0f && az < 5160.0f) ? H(person, 544) : H(person, 448);
    }
    const bool sideHolds = BallHolder != 0 && mtPerson(BallHolder)->side == p->side;
    if ((std::fabs(rcv::predX(F(10))) > 9241.0f || ax > 9241.0f) && az < 5160.0f)
        p->approachKind = 1;
    else if (!sideHolds && oneOf(mtBall->touchKind, {2, 6, 8}))
        p->approachKind = 0;
    else
        p->approachKind = 2;
    return true;
}

// ---- step 1: run-in --------------------------------------------------------

bool step1(int person, uint32_t A, int R) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const uint32_t bdir = mtBall->dir;
    const bool ownBox = float(sign(p)) * p->pos[0] < -9241.0f && std::fabs(p->pos[2]) < 5160.0f;
    p->touchMode = ((!ownBox && BallTouchTimer > float(F(24)) && mtBall->speed <= 0x4000) || mtAngleDiffAbs(bdir, A) <= 79) ? 2 : 1;
    st27UpdateApproachKind(person);
    const uint32_t t = mtAngleDiffAbs(bdir, A);
    // K is the search kind. It also decides whether a late run may change its mode: K 1, and K 7
    // in the attacking half, get past the straight run below.
    int K = 0;
    if (p->approachKind == 0 || p->approachKind == 3) {
        K = 5;
    } else if (p->approachKind == 1) {
        const bool marked = KickLandingPoint[0] != BALL_POINT_NONE;
        if (t <= 32) K = 0;
        else if (mtBall->touchKind == 11 || mtBall->touchKind == 13) K = 7;
        else if (!marked || t <= 112) K = (BallLandingPoint[0] != BALL_POINT_NONE || inAttackingHalf(p)) ? 7 : 4;
        else K = 1;
    }
    if (!taiRestoreReachPrediction(person, person)) {
        plFindBallMeetPoint(person, person, p->topSpeed * 95 / 100, K, plReachByAngle(person, mtAngleDiffAbs(p->moveDir, bdir)), -256);
        actPickState22Run(person, 1);
        // Read after actPickState22Run, which may leave an earlier meeting in mtBall; step 32
        // tests for just that.
        p->strikeFrame = mtBall->meetFrames;
        taiSaveReachRecord(person);
        p->stateWordE = int32_t(std::fabs(mtBall->meetY));
    }
    const float px = mtBall->meetX, pz = mtBall->meetZ;
    PersonRecord* o = opp(person);
    // This loads the opponent's prediction over mtBall, hence the copy of the own point above and
    // its return below. Frames and height need no copy, as strikeFrame and stateWordE hold them.
    taiRestoreReachPrediction(person, o->index);
    setMeet(px, pz);
    if (actDispatchCommand(person, 17)) return true;
    if (noChasePoint(person)) {
        plContinueMotion(person);
        plGoalFrameBounds(person);
        return true;
    }
    if (!oneOf(mtBall->touchKind, {1, 6, 15}) && (ballH() > 384.0f || ballVy() > 6016.0f)) {
        p->stateWordA = H(person, 384);
        p->actionStep = 2;
        return false;
    }
    plPickTeammateState69(person, 1);
    const int32_t dm = distTo(p, px, pz);
    if (dm < 160 && taiIsBallInReach(person, dm, 80) == 1) {
        storeMeet(p, px, pz);
        p->stateWordA = p->stateWordE;
        p->wantDir = uint16_t(A);
        p->actionStep = 96;
        return false;
    }
    // The mode by how the arrival compares with the ball's.
    const int32_t arrive = p->topSpeed > 0 ? int32_t(float(dm) * mtFrameRateFactor / float(p->topSpeed)) : 255;
    const int32_t need = speedFor(dm, p->strikeFrame);
    int32_t V = need;
    const bool ownHalf = !inAttackingHalf(p);
    // arrive is what the run takes at top speed, with 255 standing in for a top speed of 0, and
    // strikeFrame is what is left until the meeting. In time, he runs straight in mode 0 and the
    // timer restarts. Late, the mode is chosen when the timer is 0 and then held until it has run
    // out.
    if (arrive <= int32_t(p->strikeFrame) || (K != 1 && K != 7) || (K == 7 && ownHalf)) {
        p->modeTimer = uint8_t(F(8));
        p->receiveMode = 0;
    } else if (p->modeTimer == 0) {
        p->modeTimer = uint8_t(F(8));
        if (dm > 512 && need > mtTiredSpeed(p, 6400)) p->receiveMode = 0;
        else if (need < mtTiredSpeed(p, 4352) && arrive > int32_t(p->strikeFrame) + F(8)) p->receiveMode = 4;
        else p->receiveMode = 2;
    }
    const bool contest = taiReceiveContest(person, A) != 0;
    if (contest) {
        const uint32_t b = p->distSqToBall;
        // Within 160 he runs a little slower than the ball, up to 224 a little faster, and beyond
        // that faster still: a ball speed of 8000 gives 7600, 8800 and 9600.
        V = b <= 0x6400u ? mtBall->speed * 95 / 100 : b <= 0xC400u ? mtBall->speed * 11 / 10 : mtBall->speed * 12 / 10;
        if (p->receiveMode == 0 && V <= mtTiredSpeed(p, 6400)) p->receiveMode = 2;
    }
    if (p->receiveMode == 0 && BallHolder == 0 && mtAngleDiffAbs(bdir, A) >= 104 && mtBall->speed > 0x2000 &&
        p->distSqToBall < 0x40000u && p->distSqToBall < o->distSqToBall && arrive > int32_t(p->strikeFrame) && dm < 320)
        p->receiveMode = 4;
    const uint32_t D = mtAngleToPoint(p, px, pz);
    if (actOppPressesReceiver(person, D, A, dm) == 1) {
        p->receiveMode = 5;
        p->modeTimer = uint8_t(F(8));
    }
    setMeet(px, pz);
    switch (p->receiveMode) {
    case 0: plRunToBallMeet(person, V, uint32_t(R), 0); break;
    case 4:
        if (!plNearOppReaction(person, D, V)) plRunStepGuarded(person, D, A, V, dm);
        break;
    case 5: plGuardStep(person, D, A, V, dm); break;
    default:
        if (!plNearOppReaction(person, D, V)) plRunMotionStep(person, D, A, std::max(V, mtTiredSpeed(p, 5120)), dm);
        break;
    }
    if (p->actionState == ACT_27_RECEIVE_RUN && p->actionStep == 3) {
        actTryBlockKick(person, A);
        plGoalFrameBounds(person);
        return true;
    }
    p->wantDir = p->facing;
    if (contest && mtAngleDiffAbs(plGetDir8(person), p->facing) > 32) {
        if (actDispatchCommand(person, 17) || actPlanOneTouchStrike(person, uint16_t(A), 0)) return true;
    } else {
        if (actReactToArrivingBall(person) || actTryBlockKick(person, A)) return true;
    }
    plGoalFrameBounds(person);
    return true;
}

// ---- step 3: close approach on the ground ----------------------------------

bool step3(int person, uint32_t A) {
    PersonRecord* p = mtPerson(uint32_t(person));
    p->touchMode = 1;
    if (taiGetControlState(person)) {
        mtSetActionState(p, ACT_1_RUN, 0);
        return true;
    }
    const float sx = storedX(p), sz = storedZ(p);
    const uint32_t D = mtAngleToPoint(p, sx, sz);
    const int32_t dm = distTo(p, sx, sz);
    const uint32_t bdir = mtBall->dir;
    if (plDistToOppActive(person) < 0xC400u) {
        plGuardStep(person, D, A, p->runSpeed, dm);
    } else if (taiIsBallInReach(person, dm, 80) != 1 && (p->strikeFrame > F(16) || mtAngleDiffAbs(bdir, A) <= 111) &&
               (p->runSpeed <= 512 || mtAngleDiffAbs(D, p->moveDir) <= 63)) {
        plRunStepGuarded(person, D, A, p->runSpeed, dm);
    } else {
        turnOnSpot(person, A);
    }
    if (actTryBlockKick(person, A)) return true;
    const bool lastHigh = mtLastToucher() == p->index && ballH() > float(H(person, 432));
    const bool onLine = mtAngleDiffAbs(D, bdir) <= 32 && mtAngleDiffAbs(D, A) <= 32 && dist2(p, sx, sz) >= 102400.0;
    // Back to the approach when the ball is held, when he himself played it up high, or when the
    // ball, its direction and the meeting lie on one line with 320 or more to go.
    if (BallHolder != 0 || lastHigh || onLine) {
        p->stateWordA = H(person, 384);
        p->actionStep = 2;
    }
    plPickTeammateState69(person, 1);
    st27CheckGroundChase(person, A, dm);
    if (actDispatchCommand(person, 17)) return true;
    return false;
}

// ---- steps 2 and 8: the approach -------------------------------------------

int meetKind(int person, uint32_t t) {
    PersonRecord* p = mtPerson(uint32_t(person));
    int K = 0;
    switch (p->approachKind) {
    case 0:
    case 3: K = 1; break;
    case 1:
        if (p->ownGoalDist2 < 21233664u || p->oppGoalDist2 < 21233664u) K = 7;
        else K = (t <= 32 || p->distSqToBall < 1048576u) ? 0 : 1;
        break;
    case 2: K = t > 80 ? 1 : 0; break;
    default: K = 0; break;
    }
    // The order of these two rules matters. A reaction delay turns whatever kind was found into 1,
    // even the 7 near a goal, and a 1 then falls back to 0 if the reach height is already H 528 or
    // more.
    if (actInReactionDelay(person) == 1) K = 1;
    if (K == 1 && p->stateWordA >= H(person, 528)) K = 0;
    return K;
}

// 255 means no run; st27StepDecision sets it when no motion is left to carry on. 128, the mark for
// a mode not chosen yet, falls into the default.
void runByMode(int person, uint32_t D, uint32_t A2, int32_t s, int32_t dm, int R) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const uint16_t m = p->receiveMode;
    if (m == 255) return;
    if (m == 0) {
        plRunToBallMeet(person, s, uint32_t(R), 1);
        return;
    }
    if (m == 5) {
        plGuardStep(person, D, A2, s, dm);
        return;
    }
    // The trap's side step (mode 6) goes on as it is; the runs first give a
    // near opponent the chance to act.
    if (m == 6) {
        plStepMotion908Dir(person, D);
        return;
    }
    if (plNearOppReaction(person, D, s)) return;
    switch (m) {
    case 2: plRunMotionStep(person, D, A2, s, dm); break;
    case 3: plRunDirSelect(person, D, A2, s, dm); break;
    case 4: plRunStepGuarded(person, D, A2, s, dm); break;
    default: plRunStepSelect(person, D, A2, s, dm); break;  // 1 and every other value
    }
}

// The order carries the plan. The stored frames count down first, st27Replan then puts a new or
// restored meeting in mtBall, and st27AcceptNewMeet decides between that and the stored point.
// Height, time and place are adjusted before the speed, the speed before the mode, and the step
// decision comes after the run because it may change the step. Step 8 shares this body but differs
// in st27StepDecision, which does not send it to step 32.
bool step2(int person, uint32_t A, int R) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const uint32_t bdir = mtBall->dir;
    st27UpdateApproachKind(person);
    const uint32_t t = mtAngleDiffAbs(A, bdir);
    const int K = meetKind(person, t);
    // kickDir carries the search kind from here to step 96, which hands it to st27Replan.
    p->kickDir = uint16_t(K);

    int32_t speed = plApproachSpeedForAngle(person, t);
    if (BallTouchTimer > float(F(32))) speed = p->topSpeed;
    const int32_t tol = plReachByAngle(person, t);
    if (p->strikeFrame) p->strikeFrame--;
    st27Replan(person, speed, K, tol);

    // 4. The new point N against the stored one S.
    const float nx = mtBall->meetX, nz = mtBall->meetZ;
    // Point, frames and height change together. On a refusal mtBall gets the stored point back and
    // the counted-down strikeFrame goes on.
    if (st27AcceptNewMeet(person, t, mtAngleDiffAbs(p->moveDir, bdir), shift2(storedX(p), storedZ(p), nx, nz), K)) {
        p->strikeFrame = mtBall->meetFrames;
        storeMeet(p, nx, nz);
        p->stateWordE = int32_t(std::fabs(mtBall->meetY));
    } else {
        setMeet(storedX(p), storedZ(p));
    }
    float px = storedX(p), pz = storedZ(p);

    // 5. Reach height.
    PersonRecord* o = opp(person);
    const int32_t h3 = H(person, 384);
    // Soon before the meeting and with opponents 2048 or more away, the reach height comes down to
    // H 384. Otherwise, if he is nearer to the ball than his opponent, it comes down to the
    // meeting's own height, but not below 64.
    if (p->strikeFrame <= F(64) && plNearestOppDist(person) >= 4194304u && p->stateWordA > h3)
        p->stateWordA = h3;
    else if (p->distSqToBall < o->distSqToBall && p->stateWordE < p->stateWordA)
        p->stateWordA = std::max(p->stateWordE, int32_t(64));

    // 6. A run over the touch line plans a low meeting, later.
    int32_t Fv = p->strikeFrame;
    taiRestoreReachPrediction(person, o->index);
    // The test looks 512 past the meeting along his move direction: at z 8400 and running straight
    // out it gives 8912, over the line at 8729. Fv alone gets the extra time; strikeFrame keeps
    // its count.
    if (plNearestOppDist(person) >= 512u * 512u && std::fabs(pz + float(mtNegSinMul(p->moveDir, 512))) > kTouchLineZ) {
        p->stateWordA = 64;
        Fv += F(8);
    }
    Fv = std::max(Fv, int32_t(1));

    // 7, 8.
    p->runPointX = px;
    p->runPointZ = pz;
    setMeet(px, pz);
    if (taiStartShieldTurn(person) == 1) return true;
    if (p->actionState != ACT_27_RECEIVE_RUN || noChasePoint(person)) {
        fallback(person, 17);
        return true;
    }

    // 9. A reach planned by the full search rules is capped.
    if (reachPlannedInFull(person)) {
        p->stateWordA = std::min(p->stateWordA, H(person, 544));
        if (mtAngleDiffAbs(bdir, p->moveDir) <= 32 && H(person, 320) < p->stateWordA && p->runSpeed > mtTiredSpeed(p, 4352) &&
            p->stateWordF > mtTiredSpeed(p, 6400) && mtAngleDiffAbs(p->facing, A) >= 96)
            p->stateWordA = H(person, 320);
    }

    // 10. A high ball straight on: meet it a little nearer.
    uint32_t D = mtAngleToPoint(p, px, pz);
    if (ballH() > float(H(person, 384)) && mtAngleDiffAbs(bdir, p->facing) <= 48 && mtAngleDiffAbs(bdir, A) <= 48 && mtAngleDiffAbs(bdir, D) <= 48) {
        // Subtracting along D pulls the point toward him, by 128 or, with the ball within 128, by
        // half its distance: a ball at 100 gives 50. D is taken again because the point has moved.
        const int32_t s = p->ballDist > 128 ? 128 : int32_t(p->ballDist / 2);
        px -= float(mtCosMul(D, s));
        pz -= float(mtNegSinMul(D, s));
        D = mtAngleToPoint(p, px, pz);
    }

    // 11.
    setMeet(px, pz);
    const int32_t dm = distTo(p, px, pz);
    if (p->runSpeed < mtTiredSpeed(p, 6400) && p->stateWordA < H(person, 448) && mtAngleDiffAbs(D, A) >= 96 && dm > 768)
        p->stateWordA = H(person, 512);
    p->steerDir = uint16_t(D);
    storeMeet(p, px, pz);
    plSetTargetClamped(person, px, pz);
    p->touchMode = 1;
    if (dm < 512 && (predVy(F(4)) > 0 || p->distSqToBall <= 2359296u)) p->jumpPhase = 1;

    // 12. The goal finish.
    const float gx = kGoalLineX * float(sign(p));
    // G marks a finish: the meeting lies on his way to the goal and within 5120 of its centre,
    // while the ball crosses his view by 48 or more. It spares him the arrival F(12) earlier,
    // slows the middle range to eight tenths (6000 becomes 4800), turns a quick mode 4 into 2 and
    // skips the test for a pressing opponent.
    const bool G = mtAngleDiffAbs(D, p->oppGoalDir) <= 48 && mtAngleDiffAbs(bdir, A) >= 48 && mtDistSqExact(px, pz, gx, 0.0f) < 5120.0 * 5120.0 &&
                   mtAngleDiffAbs(D, A) <= 80;
    if (!G && t >= 16) Fv = std::max(Fv - F(12), int32_t(1));

    // 13. Run speed.
    int32_t v = speedFor(dm, Fv);
    if (v > mtTiredSpeed(p, 6400) && Fv >= F(48)) v = p->topSpeed;
    if (G && Fv > F(32) && Fv <= F(96)) v = v * 8 / 10;
    else v = actRunSpeedForDistance(person, dm, v);
    if (p->approachKind == 5) v = std::max(v, o->runSpeed * 9 / 10);
    // Stored before the floor and cap below. Point 9 of the next frame reads it, and so does step
    // 32 before writing its own.
    p->stateWordF = v;

    // 14. Mode.
    if (p->modeTimer == 0) {
        p->modeTimer = uint8_t(F(8));
        p->receiveMode = uint16_t(actPickReceiveMode(person, dm, v, A, D, Fv, R));
    }
    if (G && v > mtTiredSpeed(p, 4352) && Fv > F(8) && p->receiveMode == 4) p->receiveMode = 2;
    // The run gets at least 2560, but for a low ball coming straight at him it is capped at (448 -
    // tiredness) * 12: 5376 when fresh, 4800 at a tiredness of 48.
    int32_t s = std::max(v, int32_t(2560));
    if (t >= 112 && mtAngleDiffAbs(D, p->facing) <= 32 && predH(F(10)) < float(H(person, 384)) &&
        (dm < 512 || rcv::dist2ToPred(p, F(10)) < 1024.0 * 1024.0))
        s = std::min(s, (448 - int32_t(p->tiredness)) * 12);
    uint32_t A2 = A;
    if (dm < 256 && ballH() > float(H(person, 384)) && mtBall->speed < 2048)
        A2 = plDistToOppActive(person) < 65536u ? o->facing : bdir;
    if (!G && actOppPressesReceiver(person, D, A2, dm) == 1) {
        p->receiveMode = 5;
        p->modeTimer = uint8_t(F(8));
    }

    // 15.
    runByMode(person, D, A2, s, dm, R);

    // 16. Low-ball rule.
    if (actDispatchCommand(person, 17)) return true;
    p->stateWordB = 1;
    const uint8_t attacked = p->side ? 1 : 0;
    // A falling ball with no opponent within 1024 is let drop 48 further: a meeting at 300 with a
    // reach of 320 passes, as 252 is below 320, and lowers the reach to 252, with 72 as the floor.
    // stateWordB 0 marks the case. Without the kNone test a missing height would be used as a real
    // one.
    if (!oneOf(p->resumeState, {ACT_36_AERIAL_RECEIVE, ACT_37_QUICK_RECEIVE, ACT_38_FIRST_TIME_PASS, ACT_40_FIRST_TIME_PRESSED}) && mtAngleDiffAbs(A2, bdir) >= 124 && p->stateWordE != kNone &&
        p->stateWordE - 48 < p->stateWordA && dm < 192 && predVy(p->strikeFrame) > 0 &&
        !plPosInPenaltyArea(person, attacked) && plNearestOppDist(person) >= 1024u * 1024u) {
        p->stateWordB = 0;
        p->stateWordA = std::max(p->stateWordE - 48, int32_t(72));
    }
    if (plNearestOppDist(person) < 512u * 512u) p->stateWordA = std::max(p->stateWordA, H(person, 384));

    // 17, 18.
    setMeet(px, pz);
    plPickTeammateState69(person, 1);
    st27CheckGroundChase(person, A2, dm);
    if (actTryBlockKick(person, A2) || st27TryRunOnMotion(person, A2)) return true;
    if (p->actionState == ACT_27_RECEIVE_RUN && (p->actionStep == 2 || p->actionStep == 8)) {
        p->wantDir = p->facing;
        setMeet(px, pz);
        st27StepDecision(person, D, A2, s, dm, p->distSqToBall);
    }
    // 19.
    if (!p->chaseFlag) actReactToArrivingBall(person);
    plGoalFrameBounds(person);
    return true;
}

// ---- steps 32 to 34: the ground-line intercept -----------------------------

// The person's lateral distance from the ball's line (its final direction).
int32_t lineOffset(const PersonRecord* p, uint32_t A) {
    const uint32_t rev = (uint32_t(mtBall->predDir[rcv::pk(ballPathLength() - 1)]) + 32768u) & 0xFFFFu;
    const double a = double(int32_t((A - rev) & 0xFFFFu)) * (2.0 * 3.14159265358979 / 65536.0);
    return int32_t(std::fabs(double(p->ballDist) * std::sin(a)));
}
// Picks the quarter turn from bdir that leads away from ref: bdir 20000 with ref 10000 gives
// 36384, and bdir 10000 with ref 20000 gives 59152.
uint32_t quarterSide(uint32_t bdir, uint32_t ref) {
    return (((bdir - ref) & 0xFFFFu) > 32768u ? bdir - 16384u : bdir + 16384u) & 0xFFFFu;
}
void sideStep(PersonRecord* p, uint32_t dir) {
    p->pos[0] += float(mtCosMul(dir, 3));
    p->pos[2] += float(mtNegSinMul(dir, 3));
}

// Meets the ball along its line. A meeting comes from the record or a new search and is steadied
// against the stored one; then D either holds to it or follows the ball's own path, and small
// steps of the position correct the sideways offset. It ends through st27GroundStepDecision, the
// touch line test or one of the ball actions. Steps 33 and 34 run the same code.
bool step32(int person, uint32_t A, int R) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const uint32_t bdir = mtBall->dir;
    const int32_t bs = mtBall->speed;
    const int32_t tired = int32_t(p->tiredness);
    const uint32_t t = mtAngleDiffAbs(A, bdir);
    // 1.
    p->stateWordB = (TeamTouchFlag[p->team & 1] == 0 && mtBall->touchKind == 2) ? 0 : 1;
    p->touchMode = (p->runSpeed > mtTiredSpeed(p, 6400) || (bs >= mtTiredSpeed(p, 6400) && t < 64)) ? 2 : 1;
    if (noChasePoint(person)) {
        fallback(person, 17);
        return true;
    }
    p->wantDir = p->facing;
    // 2. Reach height.
    const int32_t u = std::abs(int32_t(mtAngleDiffAbs(p->moveDir, bdir)) - 64);
    int32_t searchH;
    if (mtAngleDiffAbs(bdir, A) <= 48 && p->distSqToBall < 409600u && taiIsBallComingHigh(person) == 1) {
        searchH = 44;
        p->stateWordA = 64;
    } else {
        const int32_t h = H(person, 240 + 4 * u);
        if (std::abs(p->stateWordA - h) > 32) p->stateWordA = h;
        searchH = std::abs(p->stateWordA - h) > 32 ? h : p->stateWordA;
    }
    // 3. Meet point.
    const bool fresh = taiRestoreReachPrediction(person, person) != 0;
    if (!fresh) {
        const float ox = mtBall->meetX, oy = mtBall->meetY, oz = mtBall->meetZ;
        const uint8_t of = mtBall->meetFrames;
        plFindBallMeetPoint(person, person, p->topSpeed, p->aimTurn ? 32 : 6, 192, -searchH);
        const int32_t nf = mtBall->meetFrames;
        // The meeting mtBall held before the search is kept when it is later than the new one by
        // less than F(8). With F(8) at 8, an old 40 stays against a new 36 but gives way to a new
        // 30.
        if (BallTouchTimer >= 24.0f && int32_t(of) < nf + F(8) && int32_t(of) > nf) {
            mtBall->meetX = ox;
            mtBall->meetY = oy;
            mtBall->meetZ = oz;
            mtBall->meetFrames = of;
        }
    } else {
        setMeet(storedX(p), storedZ(p));
    }
    {
        const float sx = storedX(p), sz = storedZ(p);
        const uint32_t fromBall = mtAngleTo(mtBall->pos[0], mtBall->pos[2], sx, sz);
        if (mtAngleDiffAbs(fromBall, bdir) <= 48) {
            // A stored point ahead of the ball wins if the new one is within 128 of it, or within
            // 384 and nearer to the ball. This stops the target from creeping toward the ball.
            // Frames and height stay those of the meeting in mtBall.
            const double q = mtDistSqExact(sx, sz, mtBall->meetX, mtBall->meetZ);
            const bool nearer = mtDistSqExact(mtBall->pos[0], mtBall->pos[2], mtBall->meetX, mtBall->meetZ) <
                                mtDistSqExact(mtBall->pos[0], mtBall->pos[2], sx, sz);
            if (q < 128.0 * 128.0 || (q < 384.0 * 384.0 && nearer)) setMeet(sx, sz);
        }
    }
    p->stateWordE = int32_t(std::fabs(mtBall->meetY));
    p->strikeFrame = mtBall->meetFrames;
    plSetTargetClamped(person, mtBall->meetX, mtBall->meetZ);
    // Only a new search is saved: saving the restored point stamped it fresh
    // every frame, and after a deflection he ran on to where the ball had been.
    if (!fresh) taiSaveReachRecord(person);
    // 4. Frames to the meeting.
    if (p->strikeFrame) p->strikeFrame--;
    int32_t Fv = p->strikeFrame;
    const uint32_t D0 = mtAngleToPoint(p, mtBall->meetX, mtBall->meetZ);
    const int32_t e0 = int32_t(mtAngleDiff(D0, bdir) & 0xFFFFu);
    // With the opponent 640 or more away he may come up to F(8) later when the meeting is off the
    // ball's line. e0 counts in full angle units, so a tiny turn of 48 already gives (48 - 16) / 4
    // = 8.
    if (plDistToOppActive(person) >= 640u * 640u && e0 >= 16) Fv += std::min((e0 - 16) / 4, int32_t(F(8)));
    Fv = std::max(Fv, int32_t(1));
    mtBall->meetFrames = uint8_t(std::min(Fv, int32_t(255)));
    // stateWordF still holds the speed planned on an earlier frame, as this frame's is written
    // further down. If an earlier meeting turns up, record, strikeFrame and Fv take it over
    // together and the next frame goes on in step 8.
    if (!inAttackingHalf(p, 2048.0f) && p->stateWordF < (512 - tired) * 12 && mtAngleDiffAbs(D0, p->refDir) >= 40) {
        actPickState22Run(person, 1);
        if (int32_t(mtBall->meetFrames) < Fv) {
            taiSaveReachRecord(person);
            p->actionStep = 8;
            Fv = p->strikeFrame = mtBall->meetFrames;
        }
    }
    // 5.
    float px = mtBall->meetX, pz = mtBall->meetZ;
    storeMeet(p, px, pz);
    if (actDispatchCommand(person, 17) || actTryBlockKick(person, A) || actReactToArrivingBall(person)) return true;
    uint32_t D = mtAngleToPoint(p, px, pz);
    const int32_t w = lineOffset(p, A);
    if (w < 128 && st27TryRunOnMotion(person, A)) return true;
    // 6.
    int32_t dm = distTo(p, px, pz);
    const int kF = rcv::pk(Fv);
    // Where the ball will be slow and falling fast he plans 160 short, 400 becoming 240. The test
    // on dm keeps the result positive.
    if (mtBall->predSpeed[kF] <= 4096 && mtBall->predVertSpeed[kF] > 3008 && dm > 160) dm -= 160;
    // q is the ball's ground speed over its vertical speed in 256ths. The added 1 avoids a
    // division by zero and the 64-bit product an overflow. 6000 over 3999 gives 384, inside the
    // range of 192 to 512 that sets aimTurn to 3 when D is off the line.
    const int32_t q = int32_t(int64_t(bs) * 256 / (int64_t(std::fabs(mtBall->vertSpeed)) + 1));
    const int32_t g = int32_t(mtAngleDiff(D, bdir) & 0xFFFFu);
    const int32_t h = int32_t(mtAngleDiff(A, p->moveDir) & 0xFFFFu);
    if (g >= 1024 && q >= 192 && q <= 512) p->aimTurn = 3;
    int32_t v = speedFor(dm, Fv) + w / 10;
    p->stateWordF = v;
    // 7. Sub-mode.
    const uint32_t lastDir = mtBall->predDir[rcv::pk(ballPathLength() - 1)];
    const uint32_t dir2 = mtBall->predDir[rcv::pk(2)];
    // Kept as the game has it: a turn of at most 128 never reaches 6144.
    if (mtAngleDiffAbs(D, lastDir) >= 6144) {
        p->kickDir = 0;
        p->aimTurn = 3;
    }
    // aimTurn goes from 0 to 1 when his facing, the meeting and the ball's last direction agree at
    // speed. From then on h decides: up to 6144 gives 3, up to 10240 gives 2. At 3 this block is
    // skipped, so the value stays.
    if (p->aimTurn != 3) {
        if (p->aimTurn == 0 && mtAngleDiffAbs(p->wantDir, lastDir) <= 24 && mtAngleDiffAbs(D, lastDir) <= 24 && v > (384 - tired) * 12 &&
            bs > 4096 && g <= 8192)
            p->aimTurn = 1;
        if (p->aimTurn != 0) p->aimTurn = h <= 6144 ? 3 : h <= 10240 ? 2 : p->aimTurn;
    }
    // Bends D toward the ball's path two steps ahead, by more the farther he is off the line: w
    // 300 allows 2348 units, about 13 degrees.
    auto adjust = [&]() {
        if (w <= 512 && bs > mtTiredSpeed(p, 6400) && (g >= 16384 || h >= 12288 || p->ballDist < 512))
            D = mtAngleStepToward(D, dir2, uint32_t(w + 2048));
    };
    // The offset allowed grows with h: 12800 gives 50 + 320 = 370. While the timer set here is
    // running, the bend goes on even after close has turned false, which softens the change to
    // running along the ball's path.
    bool close = (w > h / 256 + 320 && (w >= 384 || h <= 18432)) || p->aimTurn == 3;
    if (!close && p->aimTurn == 2)
        close = w > 224 || bs < p->runSpeed || (h <= 14336 && p->runSpeed < bs) || (g <= 12288 && h <= 6144);
    if (close) {
        if (p->stateTimer == 0) p->stateTimer = uint8_t(F(32));
        adjust();
    } else if (p->stateTimer != 0) {
        adjust();
    } else {
        D = dir2;
        // Writes its point into mtBall whatever it finds, but distance, time and speed follow just
        // when its frame lies later than Fv.
        const int32_t k = st27FindLineMeet(person);
        if (k > Fv) {
            dm = distTo(p, mtBall->meetX, mtBall->meetZ);
            v = speedFor(dm, k) + w / 10;
            Fv = k;
        }
        if (h > 10240) v = std::min(v, bs * 8 / 10);
    }
    // 8. The point along D and the side steps across the ball's line.
    px = p->pos[0] + float(mtCosMul(D, dm));
    pz = p->pos[2] + float(mtNegSinMul(D, dm));
    p->steerDir = uint16_t(D);
    uint32_t Aa = A;
    const uint32_t sdir = quarterSide(bdir, Aa);
    // sdir leads away from the ball's side, so the first case widens a small offset and the second
    // closes a large one. The space between 240 and 272 keeps the two offset tests from
    // alternating.
    if (w < 240 && bs > p->runSpeed && mtAngleDiffAbs(D, Aa) > 40) sideStep(p, sdir);
    else if (w > 272 || (p->aimTurn == 3 && w > 8) || (g >= 4096 && bs < p->topSpeed + 2048 && mtAngleDiffAbs(Aa, p->moveDir) <= 40) ||
             (g > 128 && mtAngleDiffAbs(Aa, sdir) <= 32))
        sideStep(p, (sdir + 32768u) & 0xFFFFu);
    if (bs > p->runSpeed && v > (512 - tired) * 12) Aa = mtAngleStepToward(Aa, D, 6144);
    // 9. Run speed.
    int32_t r;
    if (mtAngleDiffAbs(p->facing, Aa) <= 32 && mtAngleDiffAbs(bdir, Aa) <= 32 && (dm > 1024 || ballOnGroundNow()))
        r = p->topSpeed;
    else
        r = actRunSpeedForDistance(person, dm, v);
    if (p->ballDist < 288 && predH(10) > float(H(person, 96)) && mtAngleDiffAbs(D, p->angleToBall) >= 48 && mtAngleDiffAbs(Aa, bdir) <= 16)
        r = bs * 105 / 100;
    // When he looks the way he moves, a short distance is raised to 384, which also keeps him out
    // of the turn on the spot below 120.
    if (mtAngleDiffAbs(Aa, p->moveDir) <= 16) dm = std::max(dm, int32_t(384));
    // 10. Mode and run.
    setMeet(px, pz);
    if (p->modeTimer == 0) {
        p->modeTimer = uint8_t(F(8));
        st27ChooseReceiveMode(person, dm, r, Aa, D, uint32_t(g), Fv, R);
    }
    if (dm < 120 && taiIsBallInReach(person, dm, 80) == 1) {
        turnOnSpot(person, Aa);
    } else if (p->receiveMode == 0) {
        plRunToBallMeet(person, r, 1, 4);
    } else {
        const int32_t r2 = std::max(r, int32_t(2048));
        if (!plNearOppReaction(person, D, r2)) {
            switch (p->receiveMode) {
            case 1: plRunStepSelect(person, D, Aa, r2, dm); break;
            case 3: plRunDirSelect(person, D, Aa, r2, dm); break;
            case 4:
                if (p->runSpeed > (576 - tired) * 12 && dm > 512) plRunMotionStep(person, D, Aa, r2, dm);
                else plRunStepGuarded(person, D, Aa, r2, dm);
                break;
            default: plRunMotionStep(person, D, mtAngleStepToward(Aa, D, 12288), r2, dm); break;
            }
        }
    }
    // 11. The touch line.
    const uint32_t toMeet = mtAngleToPoint(p, mtBall->meetX, mtBall->meetZ);
    if (std::fabs(p->pos[2]) > 7705.0f && std::fabs(p->pos[2] + float(mtNegSinMul(toMeet, 768))) >= kTouchLineZ) {
        p->reaimTimer = ReactWaitFrames;
        p->actionStep = 8;
        plGoalFrameBounds(person);
        return true;
    }
    // 12.
    if (!st27GroundStepDecision(person, Aa, D, r, Fv, dm, p->ballDist)) {
        plPickTeammateState69(person, 1);
        plGoalFrameBounds(person);
    }
    return true;
}

// ---- step 40: the trap -----------------------------------------------------

bool step40(int person, uint32_t A) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const uint32_t bdir = mtBall->dir;
    const int32_t bs = mtBall->speed;
    const int32_t tired = int32_t(p->tiredness);
    const uint32_t t = mtAngleDiffAbs(A, bdir);
    // 1.
    p->stateWordB = (TeamTouchFlag[p->team & 1] == 0 && mtBall->touchKind == 2) ? 0 : 1;
    p->touchMode = 6;
    p->stateWordA = plDistToOppActive(person) < 1024u * 1024u ? H(person, 384) : H(person, 288);
    // 2. The line meeting; a slow ball is met a little nearer and later.
    int32_t k = st27FindLineMeet(person);
    p->strikeFrame = uint8_t(std::min(k, int32_t(255)));
    float mx = mtBall->meetX, mz = mtBall->meetZ;
    bool near = false;
    if (mtBall->predSpeed[rcv::pk(k)] <= 6144) {
        // A ball that will be slow is met a quarter of the distance farther off, at most 128: 400
        // gives 100, 800 gives 128. A slow runner with the opponent within 2048 shifts away from
        // that opponent, others away from the ball. k grows by F(12) to match, while strikeFrame
        // keeps the path frame.
        const int32_t back = std::min(distTo(p, mx, mz) / 4, int32_t(128));
        const PersonRecord* o = opp(person);
        if (p->runSpeed < mtTiredSpeed(p, 4352) && plDistToOppActive(person) < 2048u * 2048u) {
            const uint32_t away = mtAngleTo(o->pos[0], o->pos[2], p->pos[0], p->pos[2]);
            mx += float(mtCosMul(away, back));
            mz += float(mtNegSinMul(away, back));
        } else {
            mx -= float(mtCosMul(A, back));
            mz -= float(mtNegSinMul(A, back));
        }
        k += F(12);
        near = true;
    }
    // 3.
    int32_t dm = distTo(p, mx, mz);
    // He aims to be there F(8) early; with no more than that left, the distance is to be covered
    // in one step.
    int32_t v = k > F(8) ? speedFor(dm, k - F(8)) : speedFor(dm, 1);
    if (p->strikeFrame) p->strikeFrame--;
    p->wantDir = p->facing;
    uint32_t D = mtAngleToPoint(p, mx, mz);
    const int32_t e = int32_t(mtAngleDiff(D, bdir) & 0xFFFFu);
    int32_t w = lineOffset(p, A);
    const uint32_t mot = rcv::runningMotion(p);
    if (rcv::in(mot, {276, 284, 286, 287, 421}) && predH(F(8)) < 384.0f && p->ballDist < 288) w += 192;
    else if (predH(F(8)) < float(H(person, 96)) && mtAngleDiffAbs(D, A) <= 48 && bs < p->topSpeed) w += 48;
    // 4. Direction.
    if (!near || p->runSpeed > mtTiredSpeed(p, 4352)) {
        if (e > 4096 || mtBall->vertSpeed <= 0.0f || ballH() > float(H(person, 336))) {
            if (w < int32_t(mtAngleDiffAbs(A, p->moveDir)) + 320) {
                if (w > 256 || (predH(F(8)) < float(H(person, 64)) && t <= 40)) D = mtAngleStepToward(D, bdir, 2048);
                else D = mtBall->predDir[rcv::pk(2)];
            }
        } else {
            // Turns D up to two thirds of the way toward the ball's direction, e 3000 allowing
            // 2000. This is for a falling ball that is already low and a turn of 4096 at most.
            D = mtAngleStepToward(D, bdir, uint32_t(2 * e / 3));
            p->aimTurn = 2;
        }
    }
    // 5.
    if (!near) {
        const int32_t later = k + std::min(bs / 2048, int32_t(F(8)));
        if (later > k) v = speedFor(dm, later) + w / 10;
    }
    // 6. Mode.
    if (p->modeTimer == 0) {
        p->modeTimer = uint8_t(F(8));
        if (v > (576 - tired) * 12 && dm > 512) p->receiveMode = 0;
        else if (v < 1536 || (v < 2048 && p->receiveMode == 6)) p->receiveMode = 6;
        else if (v >= mtTiredSpeed(p, 6400) || predH(F(16)) > float(H(person, 160)) || p->resumeState == MT_RESUME_NONE) p->receiveMode = 2;
        else p->receiveMode = 4;
        if (v < mtTiredSpeed(p, 4352) && actOppPressesReceiver(person, D, A, dm) == 1) {
            p->receiveMode = 5;
            p->modeTimer = uint8_t(2 * F(8));
        }
    }
    // 7.
    const float tx = p->pos[0] + float(mtCosMul(D, 1024)), tz = p->pos[2] + float(mtNegSinMul(D, 1024));
    setMeet(tx, tz);
    p->targetX = tx;
    p->targetZ = tz;
    if (t >= 32) v = std::min(v, bs * 110 / 100);
    const uint32_t A2 = mtAngleStepToward(A, D, 8192);
    // 8. Run.
    if (v < mtTiredSpeed(p, 4352) && dm < 64 && taiIsBallInReach(person, dm, 40)) {
        turnOnSpot(person, A);
    } else if (!plNearOppReaction(person, D, v)) {
        switch (p->receiveMode) {
        case 0: plRunToBallMeet(person, plSpeedUnderHighBall(person), 1, 4); break;
        case 4: plRunStepGuarded(person, D, A, v, dm); break;
        case 5: plGuardStep(person, D, A, v, dm); break;
        case 6:
            plWalkFacingStep(person, D, A);
            if (ballH() < 256.0f && mtAngleDiffAbs(p->facing, A2) <= 32) p->actionStep = 98;
            break;
        default: plRunMotionStep(person, D, A2, v, dm); break;
        }
    }
    // 9. Side steps across the ball's line.
    if (p->actionState != ACT_27_RECEIVE_RUN || st27TryRunOnMotion(person, A2)) return true;
    if (t <= 16 || (w >= 128 && bs < mtTiredSpeed(p, 7424) && p->runSpeed < mtTiredSpeed(p, 6400) && t <= 48)) p->aimTurn = 1;
    const uint32_t sdir = quarterSide(bdir, A2);
    // With aimTurn 0 and an offset under 160 he steps away from the ball's side. From there on a
    // low ball makes him step back the other way and sets aimTurn to 1, which keeps him on that
    // side in later frames.
    if (w <= 192 && p->aimTurn == 0) {
        if (p->runSpeed > 2048 && w < 160) {
            sideStep(p, sdir);
        } else if ((w >= 176 || predH(F(4)) < float(H(person, 96))) && e > 144 && p->runSpeed > 2048 &&
                   ballH() < float(H(person, 232)) && predH(F(10)) < float(H(person, 232)) &&
                   predH(F(20)) < float(H(person, 232)) && mtAngleDiffAbs(A2, p->wantDir) <= 32) {
            sideStep(p, (sdir + 32768u) & 0xFFFFu);
            p->aimTurn = 1;
        }
    } else if (p->runSpeed > 2048 && t > 7) {
        sideStep(p, (sdir + 32768u) & 0xFFFFu);
    }
    // 10.
    if (actDispatchCommand(person, 17) || actReactToArrivingBall(person) || actTryBlockKick(person, A2)) return true;
    plPickTeammateState69(person, 1);
    if (p->runSpeed <= mtTiredSpeed(p, 6400) && mtAngleDiffAbs(A2, p->moveDir) <= 23) {
        const bool slowLow = bs < 4096 && ballOnGroundNow();
        const bool slowOff = (bs < 4096 || (bs < mtTiredSpeed(p, 6400) && bs < p->runSpeed)) && mtAngleDiffAbs(A2, D) >= 80;
        // A slow ball on the ground, or a slow one whose meeting lies well off the way to the
        // ball, goes to the chase in step 98. The other way out is for a low ball within 512 that
        // moves away from him.
        if (slowLow || slowOff) {
            p->reaimTimer = ReactWaitFrames;
            p->actionStep = 98;
        } else if (p->distSqToBall < 262144u && mot != 51 && t <= 32 && ballH() < 256.0f && predH(F(10)) < 256.0f &&
                   predH(F(20)) < 256.0f) {
            if (inAttackingHalf(p, 4096.0f)) TeamTouchFlag[p->team & 1] = 0;
            if (p->resumeState != MT_RESUME_NONE) actRestoreSavedState(person);
            else mtSetActionState(p, ACT_1_RUN, 18);
        }
    }
    plGoalFrameBounds(person);
    return true;
}

// ---- steps 48 and 64: team-mates near a strike -----------------------------

// The ball's direction turned a quarter turn to the side farther from ref.
uint32_t quarterAway(uint32_t c, uint32_t ref) {
    const uint32_t l = (c + 16384u) & 0xFFFFu, r = (c - 16384u) & 0xFFFFu;
    return mtAngleDiffAbs(l, ref) >= mtAngleDiffAbs(r, ref) ? l : r;
}

// Decides whether a team-mate near a strike chases or keeps clear. Step 49 follows unless the
// touch is recent, of kind 4 and along refDir, and the ball's meeting is not farther out than he
// is. In that last case the step stays 48, he waits or moves off the ball's path, and the timer
// gets a length with a random part that depends on the ability.
bool step48(int person, uint32_t A) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const uint32_t bdir = mtBall->dir;
    const uint32_t t = mtAngleDiffAbs(A, bdir);
    p->resumeState = MT_RESUME_NONE;
    p->receivePhase = 0;
    p->chaseFlag = 0;
    p->stateTimer = uint8_t(std::min(2 * int32_t(ReactWaitFrames), 255));
    if (TeamTouchFlag[p->team & 1] == 1) {
        p->touchMode = 1;
        p->actionStep = 49;
    } else {
        plBallMeetPointWith(person, -544);
        const bool outward = std::fabs(mtBall->meetX) >= std::fabs(p->pos[0]) + 1024.0f;
        if (mtBall->touchKind != 4 || mtAngleDiffAbs(bdir, p->refDir) > 64 || BallTouchTimer > float(F(48)) || (t < 96 && outward)) {
            p->actionStep = 49;
            p->touchMode = 2;
            p->targetX = p->pos[0];
            p->targetZ = p->pos[2];
        } else {
            p->touchMode = 3;
            if (t < 96) {
                if (plStopStep(person, 0) == 1) taiTurnTowards(person, A, 1);
            } else {
                plRunStepGuarded(person, quarterAway(bdir, A), (bdir + 32768u) & 0xFFFFu, mtTiredSpeed(p, 6400), 1024);
            }
            setMeet(p->pos[0], p->pos[2]);
            const int32_t skill = int32_t(plRescalePercent(rcv::param(p, ABIL_C0), 50));
            p->stateTimer = uint8_t(std::min(int32_t(taiFramesToSteps(2 * mtRandom(skill / 10 + 4) + 26)), 255));
        }
    }
    plSetTargetClamped(person, mtBall->meetX, mtBall->meetZ);
    actDispatchCommand(person, 18);
    plGoalFrameBounds(person);
    return true;
}

// ---- step 49: a team-mate of the striker chases the loose ball -------------

// The first active person of the person's own side (255 reads as person 1).
PersonRecord* firstActive(const PersonRecord* p) { return mtPerson(taiSideActivePair[p->side & 1][0]); }
bool stateIn(const PersonRecord* q, std::initializer_list<uint32_t> states) { return oneOf(q->actionState, states); }

// Frames the ball needs to reach the person at its present speed (none: never).
int32_t ballArrivalFrames(const PersonRecord* p) {
    // A resting ball gives the largest value, so it does not count as arriving before an opponent.
    // The limit applied before the cast keeps a very slow ball from overflowing.
    if (mtBall->speed <= 0) return 2147483647;
    return int32_t(std::min(double(p->ballDist) * mtFrameRateFactor / double(mtBall->speed), 2147483647.0));
}

// Control goes to the nearer chaser, the first active person stands back;
// a chaser farther than a ready first active person stands back himself.
void step49HandOver(int person, uint32_t A) {
    PersonRecord* p = mtPerson(uint32_t(person));
    PersonRecord* f = firstActive(p);
    const bool nearBall = dist2(p, mtBall->meetX, mtBall->meetZ) < 1024.0 * 1024.0 || p->distSqToBall < 262144u;
    if (BallTouchTimer < float(F(32)) || !nearBall || p->distSqToBall > 2359296u ||
        KickLandingPoint[0] != BALL_POINT_NONE)
        return;
    const bool isF = f->index == p->index;
    // State 27, this one, is in the list, so if he is the first active person himself no switch is
    // made while he is still in the receive run.
    if ((isF || p->distSqToBall < f->distSqToBall) && !stateIn(f, {0, 1, 15, 22, 27})) {
        taiSwitchControlledPlayer(person, 5);
        if (!taiIsPersonLocked(f->index) && !taiHasController(f->index) && !taiIsPersonBusy(f->index) &&
            f->actionState != ACT_24_MOVING)
            mtSetActionState(f, ACT_24_MOVING, 0);
        return;
    }
    if (isF || p->stateTimer != 0 || mtAngleDiffAbs(p->facing, A) < 32) return;
    // Restoring the other's prediction puts that meeting in mtBall. The four fields are saved and
    // put back so that the distances below, and the chase afterwards, use his own.
    const float mx = mtBall->meetX, my = mtBall->meetY, mz = mtBall->meetZ;
    const uint8_t mf = mtBall->meetFrames;
    const bool fresh = taiRestoreReachPrediction(f->index, f->index) == 1;
    mtBall->meetX = mx;  // F's stored point is only looked at
    mtBall->meetY = my;
    mtBall->meetZ = mz;
    mtBall->meetFrames = mf;
    if (fresh && taiIsReadyToAct(f->index) && !stateIn(f, {0, 1, 16, 18, 24, 34, 39}) &&
        dist2(f, mx, mz) < dist2(p, mx, mz))
        mtSetActionState(p, ACT_24_MOVING, 0);
}

// Runs to the meeting at top speed and searches when the record gives none. In the own half he
// tries to block and may close in through step 3; in the other half control may pass between him
// and the first active person. If he is then still in this step and no ball action is found for
// him, he leaves for state 15 or 24.
bool step49(int person, uint32_t A, int R) {
    PersonRecord* p = mtPerson(uint32_t(person));
    p->touchMode = 2;
    if (noChasePoint(person)) {
        plBallMeetPointEnsure(person);
        plContinueMotion(person);
        if (actDispatchCommand(person, 18) == 0 && inAttackingHalf(p, 13209.0f)) mtSetActionState(p, ACT_1_RUN, 0);
        plGoalFrameBounds(person);
        return true;
    }
    const bool ownHalf = float(sign(p)) * mtBall->pos[0] < 0.0f;
    if (!taiRestoreReachPrediction(person, person)) {
        const bool towardFast = ballArrivalFrames(p) < plOppActiveMeetFrame(person) && mtBall->speed > 12288 &&
                                p->distSqToBall < 2048u * 2048u && mtAngleDiffAbs(mtBall->dir, A) >= 96;
        if (ownHalf && towardFast) plFindBallMeetPoint(person, person, p->runSpeed, 1, 256, -544);
        else plBallMeetPointFor(person, -544, true);
        p->strikeFrame = mtBall->meetFrames;
        taiSaveReachRecord(person);
        if (actPickState22Run(person, 1) == 1) st27BodyContactShift(person);
        taiSetReachRecordOther(person, mtBall->meetX, mtBall->meetY, mtBall->meetZ, mtBall->meetFrames);
    }
    if (!ownHalf) st27ShiftMeetPoint(person);
    if (p->strikeFrame) p->strikeFrame--;
    // Taken before the run, so that step 3 is entered on a frame in which the distance falls from
    // over 256 to 80 or less.
    const double before = dist2(p, mtBall->meetX, mtBall->meetZ);
    const int32_t Rr = R ? st27ChaseRunFlag(person) : 0;
    const int32_t dm = distTo(p, mtBall->meetX, mtBall->meetZ);
    if (taiIsBallInReach(person, dm, 80) != 1) plRunToBallMeet(person, p->topSpeed, uint32_t(Rr), 0);
    else turnOnSpot(person, A);
    if (ownHalf) {
        if (actTryBlockKick(person, A)) return true;
    } else {
        step49HandOver(person, A);
    }
    if (actDispatchCommand(person, 18)) return true;
    if (ownHalf && p->actionState == ACT_27_RECEIVE_RUN && before > 256.0 * 256.0 &&
        dist2(p, mtBall->meetX, mtBall->meetZ) <= 80.0 * 80.0) {
        storeMeet(p, mtBall->meetX, mtBall->meetZ);
        p->approachKind = 0;
        p->wantDir = uint16_t(A);
        p->actionStep = 3;
        plGoalFrameBounds(person);
        return true;
    }
    plPickTeammateState69(person, 1);
    const float mx = mtBall->meetX, mz = mtBall->meetZ;
    taiRestoreReachPrediction(person, opp(person)->index);
    setMeet(mx, mz);
    // A state the run or the hand-over chose stands; otherwise the chase goes on elsewhere.
    if (p->actionState == ACT_27_RECEIVE_RUN && p->actionStep == 49 && taiAssignBallAction(person) == 0) {
        // 6732.5 is half of kGoalLineX, so state 15 is for a ball in the part of the own half
        // nearer the goal.
        const bool deepOwn = float(sign(p)) * mtBall->pos[0] <= -6732.5f;
        mtSetActionState(p, deepOwn ? 15 : 24, 0);
    }
    p->wantDir = p->facing;
    actReactToArrivingBall(person);
    plGoalFrameBounds(person);
    return true;
}

}  // namespace

// Moves a team-mate off the ball's line, or off the holder's running line. He leaves by a quarter
// turn while looking at the ball, and stops or returns to his position once far enough aside. Off
// the pitch, with no line to leave or with the ball moving away from him, he goes back to his
// position as well. Step 64 repeats this until another state is set.
void st27MateStepAside(int person, uint32_t A) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const uint32_t bdir = mtBall->dir;
    p->touchMode = 3;
    if (taiHasController(person)) {
        plContinueMotion(person);
        mtSetActionState(p, ACT_1_RUN, 0);
        return;
    }
    const bool onPitch = std::fabs(p->pos[2]) < kTouchLineZ && std::fabs(p->pos[0]) < kGoalLineX;
    // A free ball lying still runs along no line to step out of: its direction
    // is the one it last rolled in, and the mate stepped aside from it for good.
    const bool hasLine = BallHolder != 0 || mtBall->speed != 0;
    if (onPitch && hasLine && (p->distSqToBall <= 1048576u || BallHolder != 0 || mtAngleDiffAbs(bdir, A) > 80) &&
        mtAngleDiffAbs(p->angleToBall, bdir) > 48) {
        const float f4 = float(F(4));
        const uint32_t B = mtAngleTo(p->pos[0] + f4 * p->vel[0], p->pos[2] + f4 * p->vel[1], mtBall->pos[0], mtBall->pos[2]);
        int32_t w = 0;
        uint32_t c = bdir;
        if (BallHolder == 0) {
            w = lineOffset(p, A);
        } else {
            if (BallHolder == p->index) {
                mtSetActionState(p, ACT_1_RUN, 0);
                plGoalFrameBounds(person);
                return;
            }
            c = mtPerson(BallHolder)->moveDir;
            p->stateTimer = 0;
        }
        uint32_t s = quarterAway(c, B);
        // With the line running straight at him both quarter turns lie about 64 from B, and the
        // choice could change sides between frames. A running person therefore takes the side he
        // already moves to.
        if (rcv::dist2ToPred(p, F(24)) >= 512.0 * 512.0 && p->runSpeed > 3072 && mtAngleDiffAbs(c, B) >= 124) {
            const uint32_t l = (c + 16384u) & 0xFFFFu;
            s = mtAngleDiffAbs(l, p->moveDir) < 64 ? l : (c - 16384u) & 0xFFFFu;
        }
        // w stays 0 while somebody holds the ball, so then the test on x alone can end the step
        // aside.
        if (std::fabs(p->pos[0]) > 13337.0f || w > 640 || (p->runSpeed <= 1024 && w > 384)) {
            const uint32_t toTarget = mtAngleToPoint(p, p->targetX, p->targetZ);
            if (BallTouchTimer >= float(F(8)) && dist2(p, p->targetX, p->targetZ) > 1024.0 * 1024.0 && mtAngleDiffAbs(toTarget, B) > 64) {
                const float f16 = float(F(16));
                p->targetX = p->pos[0] + f16 * p->vel[0];
                p->targetZ = p->pos[2] + f16 * p->vel[1];
                plRunStepGuarded(person, mtAngleToPoint(p, p->targetX, p->targetZ), B, mtTiredSpeed(p, 6400), 1024);
                mtSetActionState(p, ACT_7_MOVE_TO_POSITION, 0);
            } else {
                turnOnSpot(person, B);
            }
        } else {
            plRunStepGuarded(person, s, B, mtTiredSpeed(p, 6400), 1024);
        }
    } else {
        mtSetActionState(p, ACT_7_MOVE_TO_POSITION, 0);
    }
    plGoalFrameBounds(person);
}

namespace {

// ---- step 96: close-in -----------------------------------------------------

bool step96(int person, uint32_t A) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const uint32_t bdir = mtBall->dir;
    PersonRecord* o = opp(person);
    // Cleared first, so a kNone found further down was set by st27Replan on this frame, for a cut
    // in front of the opponent, and helps the new point through.
    p->contactDist = 0;
    p->touchMode = 1;
    if (reachPlannedInFull(person) && plDistToOppActive(person) > 1638400u)
        p->stateWordA = std::min(p->stateWordA, H(person, 544));
    st27Replan(person, p->topSpeed * 95 / 100, p->kickDir, plReachByAngle(person, mtAngleDiffAbs(p->moveDir, bdir)));
    if (p->actionState != ACT_27_RECEIVE_RUN) {
        fallback(person, 17);
        return true;
    }
    float px = storedX(p), pz = storedZ(p);
    const uint32_t t = mtAngleDiffAbs(A, bdir);
    // 3. A ball dropping steeply: meet it a little along its path.
    const int k10 = rcv::pk(F(10));
    // The shift starts from the stored point and is not stored itself, so it does not add up over
    // frames. mtBall then holds the shifted point too, so q below is 0 and the new meeting is not
    // taken.
    if (std::fabs(float(mtBall->predVertSpeed[k10])) > float(mtBall->predSpeed[k10]) && p->stateWordE > 320 && t >= 112) {
        px += float(mtCosMul(bdir, 192));
        pz += float(mtNegSinMul(bdir, 192));
        setMeet(px, pz);
    }
    // 4. Taking a new meet point.
    const uint32_t q = shift2(px, pz, mtBall->meetX, mtBall->meetZ);
    // With F(32) or more frames left a shift of 32 is enough to move the stored point, later it
    // takes more than 96. Shifts of 320 or more also need a cut just found or a stored meeting
    // above the reach height.
    if (predVy(p->strikeFrame) > -1504 && reachPlannedInFull(person) && (q < 102400u || p->contactDist == kNone || p->stateWordE > p->stateWordA) &&
        ((p->strikeFrame >= F(32) && q >= 1024u) || q > 9216u)) {
        px = mtBall->meetX;
        pz = mtBall->meetZ;
        storeMeet(p, px, pz);
        p->stateWordE = int32_t(std::fabs(mtBall->meetY));
    }
    if (actTryBlockKick(person, A)) return true;
    if (p->strikeFrame) p->strikeFrame--;
    setMeet(px, pz);
    const int32_t dm = distTo(p, px, pz);
    const uint32_t D = mtAngleToPoint(p, px, pz);
    const int32_t Fv = std::max(int32_t(p->strikeFrame), int32_t(1));
    // 6. Low ball.
    if (t >= 112 && p->strikeFrame < plOppActiveMeetFrame(person) && plNearestOppDist(person) >= 640u * 640u &&
        p->stateWordE > 192 && p->stateWordE != kNone && p->stateWordE - 48 < p->stateWordA && dm < 192 &&
        predVy(p->strikeFrame) > 0 && !plPosInPenaltyArea(person, p->side ? 1 : 0)) {
        // Lets a falling ball drop 48 lower, as in step 2. The height goes to the path search
        // negated, because y points down, and before the floor of 72 is applied.
        p->stateWordA = p->stateWordE - 48;
        ballFindFrameWhen(float(-p->stateWordA), 0);
        taiSaveReachRecord(person);
        p->stateWordA = std::max(p->stateWordA, int32_t(72));
    }
    // 7. Back to the approach.
    int c = 0;
    if (mtAngleDiffAbs(D, bdir) <= 32 && mtAngleDiffAbs(D, A) <= 32 && p->stateWordE <= H(person, 320)) {
        c = 1;
    } else if (p->runSpeed < 1024) {
        if (Fv > F(32) && dm > 192) c = 2;
        else if (ballH() < 384.0f) c = mtBall->speed < 2048 ? 3 : (mtAngleDiffAbs(A, bdir) <= 32 ? 4 : 0);
    }
    uint32_t Aeff = A;
    const bool highSlow = dm < 256 && ballH() > float(H(person, 384)) && mtBall->speed < 2048;
    if (highSlow && mtAngleDiffAbs(bdir, A) <= 64) Aeff = bdir;
    if ((c != 0 && !highSlow) ||
        (mtAngleDiffAbs(Aeff, bdir) <= 64 && BallTouchTimer >= float(F(56)) && (p->strikeFrame <= F(2) || dm > 384))) {
        p->receiveMode = 4;
        p->modeTimer = uint8_t(F(8));
        storeMeet(p, mtBall->meetX, mtBall->meetZ);
        p->actionStep = 2;
        plRunStepGuarded(person, D, Aeff, std::min(speedFor(dm, 1), int32_t(3584)), dm);
        actDispatchCommand(person, 17);
        plGoalFrameBounds(person);
        return true;
    }
    // 8. Speed.
    const int32_t steps = taiFramesToSteps(Fv);
    int32_t s = speedFor(dm, steps);
    if (BallTouchTimer <= float(F(56))) s = std::min(s, mtTiredSpeed(p, 4352));
    // 9. Run.
    if (actMeetRunAvoidOpp(person, Aeff) == 1) {
        p->stateWordA = std::max(p->stateWordA, int32_t(384));
    } else if (plDistToOppActive(person) < 65536u) {
        p->receiveMode = 5;
        p->stateWordA = std::max(p->stateWordA, int32_t(384));
        plGuardStep(person, D, Aeff, s, dm);
    } else {
        p->receiveMode = 4;
        const int r = mtAngleDiffAbs(bdir, Aeff) >= 112 ? 80 : (p->stateWordE < 256 ? 40 : 80);
        if ((taiIsBallInReach(person, dm, r) == 1 || (p->runSpeed > 512 && mtAngleDiffAbs(D, p->moveDir) >= 64)) && dm < 384)
            turnOnSpot(person, Aeff);
        else
            plRunStepGuarded(person, D, Aeff, s, dm);
    }
    // 10.
    plPickTeammateState69(person, 1);
    taiRestoreReachPrediction(person, o->index);
    st27CheckGroundChase(person, Aeff, dm);
    if (actShoulderKnockCheck(person, 40)) return true;
    if (!actDispatchCommand(person, 17)) actReactToArrivingBall(person);
    plGoalFrameBounds(person);
    return true;
}

// ---- step 98: chase a loose ball within reach ------------------------------

bool step98(int person, uint32_t A) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const uint32_t bdir = mtBall->dir;
    p->touchMode = mtAngleDiffAbs(p->facing, bdir) <= 79 ? 2 : 1;
    if (mtPlayCase->current.person == p->index) {  // the case's kicker runs off
        plStartRunMotion(person, 1);
        actDispatchCommand(person, 20);
        plGoalFrameBounds(person);
        return true;
    }
    if (noChasePoint(person)) {
        fallback(person, 20);
        return true;
    }
    const int32_t h420 = H(person, 420);
    if (!(taiRestoreReachPrediction(person, person) && p->ballDist >= 288)) {
        plFindBallMeetPoint(person, person, p->topSpeed * 95 / 100, 0, plReachByAngle(person, mtAngleDiffAbs(p->moveDir, bdir)), -h420);
        // A cut in front of an opponent: the body contact may move the meet point.
        if (actPickState22Run(person, 1) == 1) st27BodyContactShift(person);
        taiSaveReachRecord(person);
        taiSetReachRecordOther(person, mtBall->meetX, mtBall->meetY, mtBall->meetZ, mtBall->meetFrames);
    }
    const float px = mtBall->meetX, pz = mtBall->meetZ;
    storeMeet(p, px, pz);
    const uint32_t D = mtAngleToPoint(p, px, pz);
    const int32_t dm = distTo(p, px, pz);
    if (p->actionState != ACT_27_RECEIVE_RUN) {
        fallback(person, 20);
        return true;
    }
    const uint32_t e = mtAngleDiffAbs(D, bdir);
    // A ball moving the way he has to run must be run down and not waited for, so the turn on the
    // spot wants it within 2 when low and within 8 when high; otherwise 32 will do.
    const int r = ((e <= 48 || BallHolder == p->index) && ballH() < 384.0f) ? 2 : (e <= 32 && ballH() > 384.0f) ? 8 : 32;
    if (taiIsBallInReach(person, dm, r) == 1) {
        if (plDistToOppActive(person) < 147456u) plGuardStep(person, D, A, speedFor(dm, 1), dm);
        else turnOnSpot(person, A);
    } else {
        if (p->modeTimer == 0) {
            p->modeTimer = uint8_t(F(8));
            if (actOppPressesReceiver(person, D, A, dm) == 1) {
                p->receiveMode = 5;
                p->modeTimer = uint8_t(2 * F(8));
            } else if (taiBallComesStraight(person) == 0 && dm >= 128 && (dm >= 512 || mtAngleDiffAbs(D, A) <= 23)) {
                p->receiveMode = 0;
            } else {
                p->receiveMode = 4;
            }
        }
        if (p->receiveMode == 4) plRunStepGuarded(person, D, A, speedFor(dm, 1), dm);
        else if (p->receiveMode == 5) plGuardStep(person, D, A, mtTiredSpeed(p, 6400), dm);
        else plRunToBallMeet(person, p->topSpeed, 1, 0);
    }
    if (actDispatchCommand(person, 20)) return true;
    // 8. Re-plan into the close-in step for a fast ball from behind.
    if (p->stateTimer == 0 && plDistToOppActive(person) > 147456u && mtBall->speed >= 6144 && mtAngleDiffAbs(A, bdir) >= 122) {
        const bool padHolds = ForcedDirCode != 0 && rcv::dist2ToPred(p, F(18)) > 65536.0 &&
                              p->ballDist > uint32_t(mtBall->speed / 32 + 224) && mtAngleDiffAbs(plGetDir8(person), p->facing) <= 47;
        if (!padHolds) {
            plFindBallMeetPoint(person, person, mtTiredSpeed(p, 4352), 1, 128, -h420);
            taiSaveReachRecord(person);
            // The timer blocks a further re-plan for F(16), so steps 96 and 98 do not hand him
            // back and forth.
            p->stateTimer = uint8_t(F(16));
            p->actionStep = 96;
        }
    }
    // 9.
    bool ends = actReactToArrivingBall(person) != 0 || !p->formationPos;
    if (!ends && !(BallHolder != 0 && TeamTouchFlag[p->team & 1] == 1)) {
        if (ballH() > 256.0f && p->reaimTimer == 0 && mtAngleDiffAbs(bdir, p->facing) <= 32 && mtAngleDiffAbs(bdir, D) <= 16) {
            taiClearReachRecord(person);
            p->approachKind = 2;
            p->stateWordA = H(person, 320);
            p->chaseFlag = 0;
            p->actionStep = 2;
            ends = true;
        } else {
            setMeet(px, pz);
            ends = taiAssignBallAction(person) != 0;
        }
    }
    if (!ends) mtSetActionState(p, ACT_1_RUN, 0);
    plGoalFrameBounds(person);
    plPickTeammateState69(person, 1);
    plGoalFrameBounds(person);
    return true;
}

// ---- step 160: the run-on motion -------------------------------------------

bool step160(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    actApplyMotionMovement(person);
    if (p->motion && sysMotionEnded(p->motion)) {
        sysMotionChainNextBlend(p->motion);
        plBallMeetPointCached(person);
        taiSaveReachRecord(person);
        p->touchMode = 1;
        p->actionStep = uint16_t(p->receiveStep);
    }
    if (actDispatchCommand(person, 22)) return true;
    return false;
}

}  // namespace

// One frame of the state. A step that returns true has finished the frame in its own way; after
// false the reaction to the ball and the goal frame check follow here. An unknown step number
// counts as a fresh start, with 255 making step 0 choose the approach. stateWordB is set to 1
// before the step, so a step that wants 0 has to write it again on that frame.
void st27ReceiveRun(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    mtPersonSetAttention(person, 1);
    const int R = 1;  // the kind-1 control-count byte is not kept: every runner may run freely
    const uint32_t A = p->angleToBall;
    p->stateWordB = 1;
    plAddFatigue(person, -300);
    bool ended = false;
    switch (p->actionStep) {
    case 0: ended = step0(person, A); break;
    case 1: ended = step1(person, A, R); break;
    case 2:
    case 8: ended = step2(person, A, R); break;
    case 3: ended = step3(person, A); break;
    case 96: ended = step96(person, A); break;
    case 98: ended = step98(person, A); break;
    case 160: ended = step160(person); break;
    case 32:
    case 33:
    case 34: ended = step32(person, A, R); break;
    case 40: ended = step40(person, A); break;
    case 48: ended = step48(person, A); break;
    case 64:
        plBallMeetPointCached(person);
        st27MateStepAside(person, A);
        ended = true;
        break;
    case 49: ended = step49(person, A, R); break;
    default:
        p->receiveStep = 255;
        p->actionStep = 0;
        ended = step0(person, A);
        break;
    }
    if (!ended) {
        actReactToArrivingBall(person);
        plGoalFrameBounds(person);
    }
}

// ---- the re-plan and its decisions -----------------------------------------

int st27Replan(int person, int32_t speed, int kind, int32_t tolerance) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (taiRestoreReachPrediction(person, person) == 1) {
        mtBall->meetY = -float(p->stateWordE);
        st27ShiftMeetPoint(person);
        return 0;
    }
    const float ox = mtBall->meetX, oy = mtBall->meetY, oz = mtBall->meetZ;
    const uint8_t of = mtBall->meetFrames;
    plFindBallMeetPoint(person, person, speed, kind, tolerance, -p->stateWordA);
    const float nx = mtBall->meetX, nz = mtBall->meetZ;
    // The meeting from before the search survives if it lies below the reach height, in a clearly
    // different direction, nearer to him and 2048 or more from the new one, with the ball coming
    // toward him. This refuses a sudden jump of the plan.
    if (p->stateWordE != kNone && -oy < float(p->stateWordA) && mtAngleDiffAbs(mtAngleToPoint(p, ox, oz), mtAngleToPoint(p, nx, nz)) >= 32 &&
        mtAngleDiffAbs(mtBall->dir, p->angleToBall) >= 80 && dist2(p, ox, oz) < dist2(p, nx, nz) && mtDistSqExact(ox, oz, nx, nz) >= 2048.0 * 2048.0) {
        mtBall->meetX = ox;
        mtBall->meetY = oy;
        mtBall->meetZ = oz;
        mtBall->meetFrames = of;
    }
    mtBall->meetX = std::clamp(mtBall->meetX, -kGoalLineX, kGoalLineX);
    mtBall->meetZ = std::clamp(mtBall->meetZ, -kTouchLineZ, kTouchLineZ);
    // A cut in front of an opponent: the new point is taken whatever the
    // stored one, and the body contact may move it.
    if (actPickState22Run(person, 1) == 1) {
        p->contactDist = kNone;
        st27BodyContactShift(person);
    }
    taiSaveReachRecord(person);
    taiSetReachRecordOther(person, mtBall->meetX, mtBall->meetY, mtBall->meetZ, mtBall->meetFrames);
    st27ShiftMeetPoint(person);
    // A new point asks for a new mode on this frame. Modes 0 and 3 are left to run until the timer
    // ends.
    if (p->receiveMode != 0 && p->receiveMode != 3) p->modeTimer = 0;
    return 1;
}

// Answers 1 to take the point now in mtBall. The order is the rule: a first point or search kind 7
// passes at once, then a point freed by a cut, and a point above the reach height fails before its
// distance is looked at. q is the squared shift from the stored point, 36864 being 192 and 16384
// being 128. A pad offset in force lifts the refusal of small shifts, so the point can follow the
// pad.
int st27AcceptNewMeet(int person, uint32_t t, uint32_t u, uint32_t q, int kind) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (p->stateWordE == kNone || kind == 7) return 1;
    if (p->contactDist == kNone) {
        p->contactDist = 0;
        return 1;
    }
    const int32_t newH = int32_t(-mtBall->meetY);
    if (newH > p->stateWordA) return 0;
    const uint32_t dNew = mtAngleToPoint(p, mtBall->meetX, mtBall->meetZ);
    if (p->distSqToBall < 262144u && mtAngleDiffAbs(dNew, p->angleToBall) >= 64 && q > 36864u) return 1;
    const bool noOffset = p->meetOffset[0] == 0 && p->meetOffset[1] == 0;
    if ((taiBallComesStraight(person) || (p->strikeFrame < F(16) && t > 96) || q < 16384u ||
         (p->distSqToBall <= 262144u && t > 64)) && noOffset)
        return 0;
    // After a recent touch both heights are held against the reach height. With a reach of 400, a
    // stored 380 and a new 300, the gaps are 20 and 100, so the stored point stays if the ball
    // comes toward him.
    if (BallTouchTimer < float(F(48)))
        return (t >= 96 && std::abs(p->stateWordA - p->stateWordE) <= std::abs(p->stateWordA - newH)) ? 0 : 1;
    if (u < 32 || u > 96) return 1;
    if (q >= 65536u && (u < 64 || p->strikeFrame > F(40) || mtBall->speed <= 6144)) return 1;
    return p->strikeFrame > mtBall->meetFrames ? 0 : 1;
}

// Looks for a better step once the run has been made, and returns 1 when it changed step or state.
// The first match wins, so being in reach beats a rolling ball, a contest and the intercept. b is
// the squared distance to the ball, unlike in st27GroundStepDecision.
int st27StepDecision(int person, uint32_t D, uint32_t A2, int32_t s, int32_t dm, uint32_t b) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const uint32_t bdir = mtBall->dir;
    const int32_t bs = mtBall->speed;
    PersonRecord* o = opp(person);
    const bool lowNow = ballH() < 256.0f && predH(F(10)) < 256.0f && predH(F(20)) < 256.0f;
    // 1. Ball going out off an opponent.
    if (b < 589824u) {
        const uint8_t lt = mtLastToucher();
        if (lt != 255 && (std::fabs(rcv::predX(F(16))) > 13593.0f || std::fabs(rcv::predZ(16)) > 8857.0f)) {
            const PersonRecord* tp = mtPerson(lt);
            if (tp->side != p->side && b < tp->distSqToBall) {
                p->reaimTimer = uint8_t(F(18));
                mtSetActionState(p, ACT_24_MOVING, 0);
                return 1;
            }
        }
    }
    // 2. A pad-led runner catches up a slower ball.
    if (p->controlByte == 0 && BallTouchTimer >= float(F(24)) && b < o->distSqToBall && plDistToOppActive(person) >= 262144u &&
        mtAngleDiffAbs(A2, bdir) <= 32 && mtAngleDiffAbs(p->facing, A2) <= 32 && bs < p->runSpeed &&
        int32_t(p->ballDist) < (p->runSpeed - bs) / 32 + 320 && lowNow) {
        if (p->resumeState != MT_RESUME_NONE) actRestoreSavedState(person);
        else mtSetActionState(p, ACT_1_RUN, 18);
        return 1;
    }
    // 3. In reach.
    const bool outsidePlay = mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY && std::fabs(p->pos[0]) >= 13497.0f;
    if ((dm < 384 && taiIsBallInReach(person, dm, p->runSpeed / 64 + 128) == 1) || outsidePlay) {
        if (!p->motion || sysMotionEnded(p->motion)) p->receiveMode = 255;
        // A ball moving away along his line and not too high goes to the trap. Others go to the
        // close-in step, with the reach height set to that of the meeting, at least 64.
        if (mtAngleDiffAbs(A2, bdir) > 32 || p->stateWordE >= H(person, 576)) {
            p->stateWordA = std::max(p->stateWordE, int32_t(64));
            p->actionStep = 96;
        } else {
            p->aimTurn = 0;
            trapEntry(p);
        }
        return 1;
    }
    // 4. Running with a rolling ball.
    if (p->runSpeed > mtTiredSpeed(p, 4352) && mtAngleDiffAbs(D, p->moveDir) <= 32 && mtBall->touchKind == 1 && ballOnGroundNow()) {
        p->actionStep = 1;
        return 1;
    }
    // 5.
    if (s < mtTiredSpeed(p, 6400) && taiReceiveContest(person, A2) == 1) {
        p->aimTurn = 0;
        trapEntry(p);
        return 1;
    }
    // 6. Ground chase.
    const float sx = storedX(p), sz = storedZ(p);
    const float ox = -kGoalLineX * float(sign(p));
    if (p->actionStep != 8 && p->strikeFrame >= F(32) && mtDistSqExact(sx, sz, ox, 0.0f) >= 4608.0 * 4608.0 &&
        (TeamTouchFlag[p->team & 1] == 0 || plDistToOppActive(person) < 147456u || plOppActiveMeetFrame(person) > p->strikeFrame) &&
        (bs < 6144 || BallTouchTimer >= float(F(40))) && p->oppGoalDist2 >= 26214400u && s > (576 - int32_t(p->tiredness)) * 12 &&
        (ballVy() > 6016.0f || ballH() > 384.0f) && (bs < 4096 || mtAngleDiffAbs(D, bdir) <= 32) && mtAngleDiffAbs(D, p->facing) <= 48 &&
        p->runSpeed >= mtTiredSpeed(p, 4352)) {
        // Step 32 is reached through step 0, so the fields are reset first; receiveStep tells step
        // 0 where to go on.
        p->receiveStep = 32;
        p->actionStep = 0;
        return 1;
    }
    // 7.
    if (s < mtTiredSpeed(p, 6400)) {
        if (ballOnGroundNow()) return 0;
        if ((dm < 512 || b < 73984u) && mtAngleDiffAbs(p->facing, D) <= 16 && mtAngleDiffAbs(p->facing, A2) <= 16 && bs < 4096 && bs < mtTiredSpeed(p, 6400) &&
            mtAngleDiffAbs(D, bdir) <= 16) {
            trapEntry(p);
            return 1;
        }
    }
    return 0;
}

// ---- meet-point shift, run-on, ground chase and contact --------------------

void st27ShiftMeetPoint(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (p->controlByte != 0) return;
    int32_t ox = p->meetOffset[0], oz = p->meetOffset[1];
    if (ForcedDirCode == 0) {
        if (std::abs(ox) < 65) ox = 0;
        if (std::abs(oz) < 65) oz = 0;
        p->meetOffset[0] = int16_t(ox * 9 / 10);
        p->meetOffset[1] = int16_t(oz * 9 / 10);
        return;
    }
    const uint32_t bdir = mtBall->dir;
    uint32_t d = plGetDir8(person);
    // Near the ball's line the pad direction snaps to it, forward within 8 and backward from 112,
    // so a slightly slanted pad does not pull the meeting off the line.
    if (mtAngleDiffAbs(d, bdir) <= 8) d = bdir;
    else if (mtAngleDiffAbs(d, bdir) >= 112) d = (bdir + 32768u) & 0xFFFFu;
    int32_t px, pz;
    if (!(p->commandWord & 0x200u)) {
        ox = ox * 9 / 10;
        oz = oz * 9 / 10;
        const uint32_t u = mtAngleStepToward(d, (bdir + 32768u) & 0xFFFFu, 16384);
        px = -mtCosMul(u, 64);
        pz = -mtNegSinMul(u, 64);
    } else {
        px = mtCosMul(d, 512);
        pz = mtNegSinMul(d, 512);
    }
    ox = (px + 9 * ox) / 10;
    oz = (pz + 9 * oz) / 10;
    p->meetOffset[0] = int16_t(ox);
    p->meetOffset[1] = int16_t(oz);
    mtBall->meetX += float(ox);
    mtBall->meetZ += float(oz);
}

// Starts the run-on motion when a ball at least as fast as he is comes from behind along his path
// and in F(12) frames will be within 176 and below H 448. The present step goes into receiveStep
// before actionStep becomes 160, as step 160 returns to it. He loses 5 percent of his speed, 6000
// becoming 5700. Without a motion object nothing is changed.
int st27TryRunOnMotion(int person, uint32_t E) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const uint32_t bdir = mtBall->dir;
    const int k12 = F(12);
    if (!(mtAngleDiffAbs(p->facing, p->moveDir) <= 15 && p->runSpeed <= mtBall->speed && mtBall->speed >= 4096 &&
          mtAngleDiffAbs(E, p->moveDir) >= 96 && rcv::dist2ToPred(p, k12) < 30977.0 && predH(k12) < float(H(person, 448)) &&
          mtAngleDiffAbs(p->moveDir, bdir) <= 16))
        return 0;
    if (!p->motion) return 0;
    sysMotionStart(p->motion, 569, 0);
    sysMotionBlendFromPose(p->motion, 4);
    p->motion->speed *= 1.2f;
    p->runSpeed = p->motionSpeed = p->runSpeed * 95 / 100;
    p->motion->mirror = ((bdir - E) & 0xFFFFu) <= 32768u ? 1 : 0;
    p->receiveStep = p->actionStep;
    p->touchMode = 3;
    p->actionStep = 160;
    return 1;
}

// Decides whether the meeting is given up for the chase in step 98, for a runner who is not too
// fast and has the ball coming at him. A pad-led person goes over when the ball is slow or the pad
// points back against it, others when the opponent is near. The distances are squared, so the
// margin of 262144 is no fixed length: with the ball 768 away it lets in an opponent up to about
// 923.
void st27CheckGroundChase(int person, uint32_t A, int32_t dm) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const uint32_t bdir = mtBall->dir;
    if (!(p->runSpeed < mtTiredSpeed(p, 7424) && mtBall->touchKind != 6)) return;
    if (!(p->runSpeed <= mtTiredSpeed(p, 6400) && mtAngleDiffAbs(p->facing, A) <= 63 && mtAngleDiffAbs(A, bdir) >= 104)) return;
    const double dM = dist2(p, mtBall->meetX, mtBall->meetZ);
    const double dB = dist2(p, mtBall->pos[0], mtBall->pos[2]);
    const bool noLanding = BallLandingPoint[0] == BALL_POINT_NONE;
    // The record is cleared first; otherwise step 98 could restore the old meeting and run to
    // that.
    auto toChase = [&]() {
        taiClearReachRecord(person);
        mtSetActionState(p, ACT_27_RECEIVE_RUN, 98);
    };
    if (p->controlByte == 0) {
        if (p->oppGoalDist2 < 18939904u && (p->commandWord & 0x200u) && inAttackingHalf(p, 9241.0f) &&
            std::fabs(p->pos[2]) < 5160.0f && ForcedDirCode != 0 && taiIsBallHighOrFast(person) &&
            BallTouchTimer >= float(F(32)) && dM < 262144.0 && dB > 589824.0 && dM <= dB) {
            p->targetX = float(int16_t(p->pos[0]));
            p->targetZ = float(int16_t(p->pos[2]));
            p->stateTimer = 0;
            p->strikeFrame = 0;
            p->stateWordC = 0;
            mtSetActionState(p, ACT_1_RUN, 33);
            return;
        }
        if (noLanding && mtBall->speed < 4096) {
            toChase();
            return;
        }
        if (p->stateTimer == 0 && ForcedDirCode != 0 && mtAngleDiffAbs(plGetDir8(person), (bdir + 32768u) & 0xFFFFu) <= 47 &&
            (p->runSpeed < (448 - int32_t(p->tiredness)) * 12 || mtAngleDiffAbs(p->angleToBall, bdir) >= 120)) {
            if ((dm < 512 || mtBall->speed < 8192 || p->actionStep == 96 || p->actionStep == 3) && noLanding) {
                toChase();
                if (mtAngleDiffAbs(p->moveDir, p->angleToBall) >= 40) {
                    p->receiveMode = 4;
                    p->modeTimer = uint8_t(F(8));
                }
            } else {
                p->approachKind = 2;
            }
        }
        return;
    }
    const uint32_t dO = plDistToOppActive(person);
    if (double(dO) < dB + 262144.0 || dO < 262144u) {
        if (noLanding) toChase();
    } else {
        p->stateWordA = std::max(p->stateWordA, H(person, 384));
    }
}

// Moves the meeting in mtBall close to the opponent's own and returns 1 if it did. The caller's
// point must be in mtBall on entry. Both contact flags are cleared once the two are near enough,
// even if a later test says no. After a 1, height and frames in mtBall are those of the opponent's
// meeting as well.
int st27BodyContactShift(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    PersonRecord* o = opp(person);
    if (!(dist2(p, mtBall->meetX, mtBall->meetZ) < 1024.0 * 1024.0 && plDistToOppActive(person) < 262144u)) return 0;
    p->contactFlag = 0;
    o->contactFlag = 0;
    if (o->pos[1] != 0.0f) return 0;
    const uint32_t a = mtAngleToPoint(p, o->pos[0], o->pos[2]);
    const uint32_t b = mtAngleToPoint(p, mtBall->pos[0], mtBall->pos[2]);
    const uint32_t c = mtAngleToPoint(p, mtBall->meetX, mtBall->meetZ);
    const uint32_t bdir = mtBall->dir;
    if (mtAngleDiffAbs(b, a) >= 64) return 0;
    const bool far = plDistToOppActive(person) >= 320u * 320u;
    if (far && (rcv::within(mtAngleDiffAbs(bdir, a), 33, 95) || o->runSpeed > mtTiredSpeed(p, 6400) || rcv::within(mtAngleDiffAbs(bdir, c), 33, 95) || mtAngleDiffAbs(b, a) >= 32))
        return 0;
    const float mx = mtBall->meetX, my = mtBall->meetY, mz = mtBall->meetZ;
    const uint8_t mf = mtBall->meetFrames;
    if (!taiRestoreReachPrediction(o->index, o->index)) {
        plBallMeetPointFor(o->index, -H(o->index, 576), false);
        if (o->actionState == ACT_7_MOVE_TO_POSITION) taiSaveReachRecord(o->index);
    }
    // The ball now holds the opponent's meeting: the person goes for it just
    // ahead of him, unless that meeting is a high ball away from the own goal.
    const float ownGoal = -kGoalLineX * float(sign(p));
    if (dist2(p, ownGoal, 0.0f) > 4608.0 * 4608.0 && -mtBall->meetY > 384.0f) {
        mtBall->meetX = mx;
        mtBall->meetY = my;
        mtBall->meetZ = mz;
        mtBall->meetFrames = mf;
        return 0;
    }
    if (p->actionState == ACT_27_RECEIVE_RUN && mtAngleDiffAbs(b, a) <= 32 && mtAngleDiffAbs(bdir, b) >= 112 && p->distSqToBall > p->distTo[o->index % MT_PERSONS])
        p->stateWordA = std::max(p->stateWordA, H(person, 384));
    mtBall->meetX += float(mtCosMul(b, 32));
    mtBall->meetZ += float(mtNegSinMul(b, 32));
    return 1;
}

// Returns 0 when the opponent is much farther off than the meeting, the ball is slow, the point is
// on the pitch and less than 384 is left. At 300 to go, 90000 + 262144 asks for an opponent about
// 593 away or more. Step 49 passes the answer on as the run flag.
int st27ChaseRunFlag(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const double m = dist2(p, mtBall->meetX, mtBall->meetZ);
    const bool onPitch = std::fabs(mtBall->meetX) <= kGoalLineX && std::fabs(mtBall->meetZ) <= kTouchLineZ;
    if (double(plDistToOppActive(person)) >= m + 262144.0 && onPitch && mtBall->speed < 6144 && m < 147456.0) return 0;
    return 1;
}

// Walks the predicted path from now and takes the first place that lies ahead of him, within 39 of
// the ball's direction, and is low enough. The return value is the path index, which callers use
// as the time to the meeting. If no place fits, the last one looked at is used, so callers get a
// point either way; meetY and meetFrames are not touched.
int st27FindLineMeet(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const uint32_t bdir = mtBall->dir;
    const int n = std::min(int(taiFramesToSteps(224)), ballPathLength());
    for (int i = 0; i < n; ++i) {
        const bool ahead = mtAngleDiffAbs(rcv::dirToPred(p, i), bdir) <= 39;
        const bool low = mtBall->predVertSpeed[i] >= 0 || predH(i) < float(p->stateWordA);  // not rising, or below reach
        if (ahead && low) {
            setMeet(mtBall->predX[i], mtBall->predZ[i]);
            return i;
        }
    }
    const int last = rcv::pk(n - 1);
    setMeet(mtBall->predX[last], mtBall->predZ[last]);
    return last;
}

// Ends step 32 when another step suits better and returns 1 after such a change: 8 for a slow plan
// or a cut near the attacked goal, 40 for a ball that can be trapped, 2 for the rest. b is the
// plain distance to the ball here, r the planned speed and Fv the frames left.
int st27GroundStepDecision(int person, uint32_t A, uint32_t D, int32_t r, int32_t Fv, int32_t dm, uint32_t b) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const uint32_t bdir = mtBall->dir;
    const int32_t tired = int32_t(p->tiredness);
    // Sends him back to a fresh approach: the cleared record forces a new search, with a low reach
    // and kind 0. timer also clears modeTimer, so that a mode is picked on the first frame.
    auto reset = [&](bool timer) {
        taiClearReachRecord(person);
        p->stateWordA = H(person, 240);
        p->reaimTimer = uint8_t(std::min(2 * int32_t(ReactWaitFrames), 255));
        p->approachKind = 0;
        if (timer) p->modeTimer = 0;
    };
    if ((b >= 640 && r < mtTiredSpeed(p, 3328) && p->runSpeed < mtTiredSpeed(p, 4352)) ||
        (Fv >= F(40) && Fv <= F(64) && r < (320 - tired) * 12 && p->runSpeed < mtTiredSpeed(p, 4864))) {
        reset(true);
        p->actionStep = 8;
        return 1;
    }
    if (mtBall->speed < p->topSpeed + 512 &&
        (r < (448 - tired) * 12 || ballH() > float(H(person, 384)) || predH(F(8)) > float(H(person, 384)))) {
        if ((b < 384 || r < mtTiredSpeed(p, 4352)) ||
            (mtAngleDiffAbs(p->facing, A) <= 48 && dm < 896 && mtAngleDiffAbs(A, bdir) <= 48 && r < (448 - tired) * 12) ||
            (mtAngleDiffAbs(p->facing, A) >= 32 && dm < 896 && mtAngleDiffAbs(D, bdir) <= 32 && r < mtTiredSpeed(p, 6400))) {
            // Step 40 reads aimTurn 0 as its own starting value for the side steps, so the
            // intercept's value must not go along.
            p->aimTurn = 0;
            trapEntry(p);
            return 1;
        }
    }
    // A far meeting near the attacked goal where the run can cut in front of
    // the opponent: back to the approach from the intercept.
    if (p->oppGoalDist2 < 16777216u && p->strikeFrame > F(80) && actPickState22Run(person, 0) == 1) {
        reset(false);
        p->actionStep = 8;
        return 1;
    }
    if (mtAngleDiffAbs(A, bdir) >= 48 && BallTouchTimer > float(F(48)) && p->aimTurn == 0 && p->strikeFrame >= F(64) &&
        p->stateWordE < H(person, 384) && r < mtTiredSpeed(p, 5632)) {
        reset(false);
        p->actionStep = 2;
        return 1;
    }
    // On the pitch with 80 or more to go, one of these tests is enough to keep the intercept, for
    // example 256 or more to go. Nearer than 80 or outside the lines, he goes back to the approach
    // without them.
    if (dm >= 80 && std::fabs(p->pos[0]) < kGoalLineX && std::fabs(p->pos[2]) < kTouchLineZ) {
        if (mtAngleDiffAbs(A, bdir) <= 95 || dm >= 256 || BallTouchTimer <= float(F(24)) || p->stateWordE >= H(person, 384) ||
            p->strikeFrame <= F(40) || r >= mtTiredSpeed(p, 4352))
            return 0;
    }
    reset(false);
    p->actionStep = 2;
    return 1;
}
