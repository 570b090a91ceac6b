/*
 * Runs the throw-in as a step machine: a handler advances by writing SEQ_2_STEP, and one that
 * returns without writing it is run again on the next call. Control goes from stoppage and fade
 * through substitution checks and bank loading to placement, the start and the running throw; a
 * redress leads back to bank loading. SetPieceKicker names the thrower for all of it and
 * SetPiecePartner his receiver, so whatever can change the kicker must run before the code that
 * places or aims him. The running step also serves free kicks, corners, goal kicks and penalties,
 * and a network client leaves it before the simulation.
 */
#include "match/teamai/throwin.h"
#include "match/teamai/controllers.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdlib>

#include "match/actions/actions.h"
#include "match/ai/teamtasks.h"
#include "match/camera/camera.h"
#include "match/camera/camview.h"
#include "match/camera/aireads/teamlines.h"
#include "match/control/control.h"
#include "match/control/motionsets.h"
#include "match/control/padinput.h"
#include "match/control/queries/areas.h"
#include "match/control/switching.h"
#include "match/core/angles.h"
#include "match/core/random.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/frame.h"
#include "match/core/framepoint.h"
#include "match/core/hud.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/proximity.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/setpiece/cornerpos.h"
#include "match/setpiece/fktaker.h"
#include "match/setpiece/nearest.h"
#include "match/setpiece/laneinjury.h"
#include "match/setpiece/restartplaces.h"  // spPlaceMarkers, spSeparateFromKicker
#include "match/setpiece/taker.h"            // spAssignFreeKickRoles
#include "match/setpiece/restart.h"
#include "match/setpiece/setpiece.h"
#include "match/teamai/framesteps.h"
#include "match/teamai/goalframe.h"
#include <cstdint>
#include "match/teamai/formplace.h"  // taiPlacePerson
#include "match/teamai/restartzone.h"  // taiRestartRadius, taiPickThrowInRunner
#include "match/camera/records/eventlog.h"      // recGetWriteIndex
#include "match/teamai/stoppage.h"     // taiStoppageCancel, taiStoppageArm
#include "match/teamai/goalline.h"  // plGoalCreditTest
#include "match/setpiece/fkchoice.h"  // spSetPieceOver
#include "match/teamai/predicates.h"
#include "match/teamai/referee.h"
#include "match/teamai/teamai.h"
#include "net/transport/transport.h"
#include "runtime/fade.h"
#include "runtime/motion.h"
#include "runtime/view.h"
#include "sound/sound.h"

uint8_t ThrowInTaker = MT_PERSON_NONE;
uint8_t ThrowInFlags;
uint8_t ThrowInTurnSteps;
uint8_t RestartSkipFlag;
// Zeroed when the bank step completes and counted up in taiThrowInRun after the client's exit, so
// a network client does not advance it there.
uint32_t BallEventTimer;

namespace {

constexpr uint8_t kRestartThrowIn = 1;      // the restart kind of a throw-in
constexpr uint8_t kReadyStep = 25;  // the placement's "in place" state
constexpr uint8_t kGiveStep = 5;            // the thrower holds the ball
constexpr int kReadyPoseKind = 71;
constexpr uint32_t kCrowdRadius2 = 1638400;  // 1280 squared: the thrower's room
constexpr float kTouchZ = 8857.0f;           // beyond the touch line
constexpr float kPenaltySpot = 10649.0f;
constexpr int kSkipBurst = 187;              // placement steps a skipped restart runs at once
constexpr uint32_t kSkipDone = 750;
// 48 / 360 * 65536 = 8738, in the 16-bit angle where a full turn is 65536.
constexpr uint32_t kFacingLimit = 8738;      // 48 degrees
constexpr int kParkMotion = 1111;

// The fallback to 60 also protects taiThrowInRun, which takes the frame counter modulo this value
// and would divide by zero.
uint32_t fps() { return mtFramesPerSecond ? mtFramesPerSecond : 60; }
void toStep(uint8_t s) { mtSetSeqState(SEQ_2_STEP, s); }
// The table answers up to 32 frames and the converter takes longer spans; n must not be negative,
// as it is used as an index.
int steps(int n) { return n <= 32 ? int(FrameStepTable[n]) : taiFramesToSteps(n); }
// With no kicker set this falls back to person 1, and the modulo keeps a larger number inside the
// person table, so callers index with it unchecked.
int thrower() { return SetPieceKicker == MT_PERSON_NONE ? 1 : SetPieceKicker % MT_PERSONS; }
bool modeFiveSub0() { return mtGameModeWord == 5 && mtMode5IsSub0(); }

// Indexed by the thrower's team, not by side as the pair tables are: for team 1, entry 1 becomes 0
// and entry 0 becomes 1.
void untouchedForThrower() {
    const int t = mtPersonAt(thrower())->team & 1;
    SideOutOfPossession[t] = 0;
    SideOutOfPossession[t ^ 1] = 1;
}

// The point the thrower looks for: his side's leader, else the penalty spot he attacks.
void leaderPoint(const PersonRecord* t, float* x, float* z) {
    // Index 0 and the thrower himself are refused, since a direction from him to his own position
    // would mean nothing.
    const uint8_t lead = SetPiecePartner;
    if (lead != MT_PERSON_NONE && lead != 0 && lead != t->index) {
        *x = mtPersonAt(lead)->pos[0];
        *z = mtPersonAt(lead)->pos[2];
    } else {
        *x = kPenaltySpot * mtSideBitSign(t);
        *z = 0.0f;
    }
}

// One total is enough here: a single running player makes it non-zero, while persons without an
// active motion are left out.
bool allStill() {
    int32_t sum = 0;
    for (int i = 1; i <= 22; i++)
        if (mtMotionActive(mtPersonAt(i))) sum += mtPersonAt(i)->runSpeed;
    return sum == 0;
}

// The partner may receive: far enough from the thrower, or no opponent in
// the lanes from him to the thrower.
bool partnerReady(const PersonRecord* t) {
    if (SetPiecePartner == MT_PERSON_NONE) return true;
    const PersonRecord* q = mtPersonAt(SetPiecePartner);
    // Persons 1 to 11 are side 0 and 12 to 22 side 1, so this is the first person of the side
    // opposing the partner.
    const int other = (q->side & 1) ? 1 : 12;
    const int32_t r = taiRestartRadius(other);
    const double dx = q->pos[0] - t->pos[0], dz = q->pos[2] - t->pos[2];
    const double d2 = dx * dx + dz * dz;
    if (d2 >= double(r) * double(r)) return true;
    if (q->actionStep == ACT_253_STOPPAGE_STAND) return false;
    if (allStill()) return true;
    const uint32_t dir = mtAngleTo(q->pos[0], q->pos[2], t->pos[0], t->pos[2]);
    // Clamped first because converting a double beyond the 32-bit range is undefined in C++.
    const uint32_t d2u = d2 > 4294967295.0 ? 4294967295u : uint32_t(d2);
    // Three cones from the partner towards the thrower, the wider ones shorter: width 16 reaches
    // the full distance, 32 reaches 1536 (2359296 is its square) and 48 reaches 768. An opponent
    // close to the partner therefore blocks from a wider angle than one far down the lane.
    return mtCountPlayersInCone(q->index, dir, 16, d2u, 1) == 0 && mtCountPlayersInCone(q->index, dir, 32, 2359296, 1) == 0 &&
           mtCountPlayersInCone(q->index, dir, 48, 589824, 1) == 0;
}

// Handed to the placement burst in taiThrowInPrepare as its test. The thrower's own state is
// looked at first, so the scans over all players run only once he stands in place.
bool throwerReady() {
    const PersonRecord* t = mtPersonAt(thrower());
    return t->actionState == ACT_253_STOPPAGE_STAND && t->actionStep == kReadyStep && !taiThrowInCrowded() && partnerReady(t);
}

}  // namespace

void taiThrowInSituation() {
    switch (mtSituationStepNow()) {
    case THROW_0_BEGIN: taiThrowInBegin(); return;
    case THROW_1_WAIT_PLACES: taiThrowInWaitPlaces(); return;
    case THROW_2_PLACEMENT:
        // This step lasts a single call: one placement step, then the hook step if the
        // substitution check answers 2, otherwise straight to the scene checks.
        taiStepRestartPlacement();
        toStep(taiCheckSubstitutionNeed() == 2 ? THROW_3_RESTART_HOOK : THROW_4_SCENE_CHECK);
        return;
    case THROW_3_RESTART_HOOK:
        if (taiRunRestartHook()) toStep(THROW_4_SCENE_CHECK);
        return;
    case THROW_4_SCENE_CHECK:
    case THROW_5_LEAVING_CHECK:
    case THROW_6_SUBSTITUTION_CHECK:
    case THROW_7_INJURY_CHECK:
        mtRestartSceneChecks(THROW_5_LEAVING_CHECK, THROW_6_SUBSTITUTION_CHECK, THROW_7_INJURY_CHECK, THROW_10_REDRESS,
                             THROW_8_LOAD_BANK, THROW_4_SCENE_CHECK);
        return;
    case THROW_8_LOAD_BANK: taiThrowInLoadBank(); return;
    case THROW_9_PREPARE: taiThrowInPrepare(); return;
    case THROW_10_REDRESS:
    // Both redress steps share one handler, which stays put until the redress reports it is
    // finished.
    case THROW_11_REDRESS_WAIT: taiThrowInRedressDone(); return;
    case THROW_12_START: taiThrowInStart(); return;
    case THROW_13_RUN: taiThrowInRun(); return;
    default:
        // An unknown step starts the throw-in afresh within the same call instead of leaving the
        // restart stuck.
        toStep(THROW_0_BEGIN);
        taiThrowInBegin();
        return;
    }
}

void taiThrowInBegin() {
    GoalLineFlag = 0;
    mtRestartKind = kRestartThrowIn;
    taiBeginStoppage();
    // The wait for the thrower counts from this restart on.
    RestartWaitFrames = 0;
    untouchedForThrower();
    spSetupThrowIn();
    // Clears bits 0 and 5, the decided throw and the shown request, and sets bit 3; the others
    // survive. For example 0x33 becomes 0x12 and then 0x1A.
    ThrowInFlags = uint8_t((ThrowInFlags & ~0x21) | 8);
    mtSetAllPlayersBehaviour(3);
    // The runners are this throw's: the copy still named the last thrower,
    // who may be of the other side or this very thrower's runner.
    ThrowInTaker = SetPieceKicker;
    taiPickThrowInRunner();
    if (netIsActive()) netOnSituationStart();
    taiStepRestartPlacement();
    sndPlayMatchEvent(2);
    toStep(THROW_1_WAIT_PLACES);
}

void taiThrowInWaitPlaces() {
    taiStepRestartPlacement();
    // Both timers run down side by side and the longer one decides: with 10 and 25 the 25th call
    // is the first to get past the two returns.
    if (mtStoppageWait) mtStoppageWait--;
    if (mtSituationTimer) mtSituationTimer--;
    if (mtStoppageWait) return;
    if (mtSituationTimer) return;
    mtPlayHoldByte = 0;
    const bool modeFiveSub2 = mtGameModeWord == 5 && mtMode5IsSub2();
    // In that sub-mode the short circuit means the fade is not even requested; otherwise the step
    // repeats until the fade reports done.
    if (!modeFiveSub2 && !sysFade(1, 16)) return;
    if (netIsActive()) {
        netSetPadExchange(0);
    }
    if (camGetFlags()) {
        camReset();
        mtCamClearCues();
        sysViewSetClip(50.0f, 16000.0f);
    }
    // This return leaves the step unchanged, so everything above it has to bear being run again on
    // later calls.
    if (modeFiveSub0() && !mtMode5RestartAllowed()) return;
    toStep(THROW_2_PLACEMENT);
}

void taiThrowInLoadBank() {
    taiStepRestartPlacement();
    // Before the match's first restart has been made, the step waits here until the idle motions
    // are reported stopped.
    if (!mtFirstRestartByte && taiStopRestartIdleMotions() != 0) return;
    if (netIsActive()) netSetSyncMode(1);
    if (const uint32_t bank = taiGetNeededSetPieceBank(thrower())) taiLoadSetPieceBank(bank);
    BallEventTimer = 0;
    taiShowMatchScene(0);
    taiRestartWaitSet(TAI_HIDDEN_PLACEMENT_STEPS);
    toStep(THROW_9_PREPARE);
}

void taiThrowInPrepare() {
    const int loaded = taiIsSetPieceBankLoaded();
    taiClearPadCommands();
    const PersonRecord* t = mtPersonAt(thrower());
    if (RestartSkipFlag || t->actionState == ACT_44_THROW_IN) {
        if (!loaded) return;
        // The skipped walk passes no ready test: it goes on by the wait counter alone, whether or
        // not everyone has reached his place.
        taiRestartPlacementBurst(kSkipBurst, taiStepRestartPlacement, nullptr);
        if (RestartWaitFrames >= kSkipDone) toStep(THROW_12_START);
        return;
    }
    // The way out if the thrower or his partner never becomes ready: 30 seconds, 1800 frames at 60
    // a second. It still needs the bank, because the throw uses its motions.
    if (loaded && RestartWaitFrames > fps() * 30) {
        toStep(THROW_12_START);
        return;
    }
    // Readiness ends the fast stepping at once, even if the bank is still loading; the later calls
    // then place at single speed.
    if (!taiRestartPlacementBurst(RestartFastSteps, taiStepRestartPlacement, throwerReady)) return;
    RestartFastSteps = 1;
    if (loaded) toStep(THROW_12_START);
}

// Answers 1 at the first other usable player who stands within 1280 of the throwing spot or beyond
// a touch line.
int taiThrowInCrowded() {
    float x = RestartPoint[0], z = RestartPoint[2];
    taiGetRestartSpot(&x, &z, thrower());
    for (int i = 1; i <= 22; i++) {
        const PersonRecord* p = mtPersonAt(i);
        if (i == thrower() || !mtMotionActive(p) || p->actionState == ACT_255_INACTIVE) continue;
        const SquadParamRecord* sq = mtPersonSquad(p);
        if (!sq || !sq->usable) continue;
        const int64_t d2 = mtDistSqInt(p->pos[0], p->pos[2], x, z);
        // The touch line half of the test uses the absolute z, so a player outside either line
        // anywhere along the pitch holds up the throw, however far he is from the spot.
        if (d2 <= int64_t(kCrowdRadius2) || std::fabs(p->pos[2]) >= kTouchZ) return 1;
    }
    return 0;
}

// A redress may change who is on the pitch, so pairs and roles are picked again. The old kicker
// has to be read before the setup overwrites him, and the ball moves only if he changed.
void taiThrowInRedressDone() {
    if (!taiFinishRedress()) return;
    const uint8_t before = SetPieceKicker;
    const PersonRecord* t = mtPersonAt(thrower());
    taiPickBothActivePairs(t->pos[0], t->pos[2]);
    spSetupThrowIn();
    if (SetPieceKicker != before) ballPlace(mtPersonAt(thrower())->pos[0], mtPersonAt(thrower())->pos[2]);
    toStep(THROW_8_LOAD_BANK);
}

void taiThrowInStart() {
    const int k = thrower();
    taiShowMatchScene(1);
    rpResetRing();
    mtSetRestartByte(0);
    plRefCaseClear();
    BallHolder = 0;
    untouchedForThrower();
    BallLandingPoint[0] = KickLandingPoint[0] = 32767;
    taiRefereeSetup(1);
    for (int i = 1; i <= 22; i++) {
        if (!taiCheckParamFlags(i)) continue;
        PersonRecord* p = mtPersonAt(i);
        p->restartFacing = 0;
        if (modeFiveSub0() && !taiIsPersonEnabled(i) && i != k) {
            // Players the exercise leaves out wait off the pitch.
            if (p->motion) sysMotionStart(p->motion, kParkMotion, 0);
            p->facing = 16384;
            p->actionState = ACT_255_INACTIVE;
            p->actionStep = 0;
        }
    }
    // The thrower is put exactly on the spot here, which matters when the wait ended by time or
    // skip and he had not walked all the way.
    float x = RestartPoint[0], z = RestartPoint[2];
    taiGetRestartSpot(&x, &z, k);
    ballPlace(x, z);
    PersonRecord* t = mtPersonAt(k);
    t->pos[0] = x;
    t->pos[2] = z;
    // Must follow the position writes, because the ball's place, the active pairs and his facing
    // are all worked out from where he stands.
    taiThrowInGiveBall(k);
    // Must come before mtFirstRestartByte is set, since the hand-over reads that byte to tell the
    // first restart from later ones.
    taiHandControlToTaker(k, 6);
    mtFirstRestartByte = 1;
    RestartSkipFlag = 0;
    float lx = 0.0f, lz = 0.0f;
    // Only valid after taiThrowInGiveBall, which chooses the partner this point depends on.
    leaderPoint(t, &lx, &lz);
    mtBall->dir = uint16_t(mtAngleTo(t->pos[0], t->pos[2], lx, lz));
    // The command he repeats while not stepped goes too: it would bring back
    // a button of open play that decides the throw before it is aimed.
    t->commandWord = t->heldWord = t->heldCopy = 0;
    taiRequestRestartCamera();
    mtHudRequest11Set();
    mtHudRequest00SetAll();
    mtSituationTimer = 0;
    taiCheckPendingSwapNotice();
    toStep(THROW_13_RUN);
}

int taiThrowInGiveBall(int n) {
    PersonRecord* t = mtPersonAt(n);
    const uint16_t pose = motExtraMotionForKind(kReadyPoseKind);
    if (t->motion && pose != MOTION_NONE) {
        // Started at frame 0 with speed 0, so the pose is held still until another motion or speed
        // is set.
        sysMotionStart(t->motion, pose, 0);
        t->motion->speed = 0;
        sysMotionBlendDone(t->motion);
    }
    t->stateTimer = uint8_t(mtRandom(3));
    t->pos[1] = 0.0f;
    t->runSpeed = 0;
    // A third of a second: 20 at 60 frames a second.
    t->stateAux = uint8_t(fps() / 3);  // the ready pose's first wait
    t->actionState = ACT_44_THROW_IN;
    t->actionStep = kGiveStep;
    if (pose != MOTION_NONE) mtMotionContactPoint(t, pose, 0, t->facing, 0);
    else {
        BodyPoint[0] = t->pos[0];
        // Height is negative upwards, so -160 lies above the ground.
        BodyPoint[1] = -160.0f;  // over the head
        BodyPoint[2] = t->pos[2];
    }
    // ballPlace takes only the ground position, so the height is written after it.
    ballPlace(BodyPoint[0], BodyPoint[2]);
    mtBall->pos[1] = BodyPoint[1];
    mtBall->reachCountdown = uint8_t(steps(16));
    BallHolder = uint8_t(n);
    ballSetHolder(uint32_t(n));
    taiPickBothActivePairs(t->pos[0], t->pos[2]);
    // The partner is whichever of the pair is not the thrower: pair (7, 9) with thrower 7 gives 9,
    // and pair (9, 7) gives 9 as well.
    SetPiecePartner = taiSideActivePair[t->side & 1][0] == n ? taiSideActivePair[t->side & 1][1]
                                                              : taiSideActivePair[t->side & 1][0];
    t->markTarget = MT_PERSON_NONE;
    float lx = 0.0f, lz = 0.0f;
    leaderPoint(t, &lx, &lz);
    // Needs the partner from above; the clamp keeps a partner along the line from turning the
    // thrower away from the pitch.
    t->facing = uint16_t(taiThrowInFacing(n, mtAngleTo(t->pos[0], t->pos[2], lx, lz)));
    mtClearLastTouchers();
    mtPushLastToucher(uint32_t(n));
    ThrowInFlags &= uint8_t(~3);
    ThrowInTaker = uint8_t(n);
    return 1;
}

// The base angle points from the person straight at the middle line z = 0. The 16-bit signed
// difference gives the shorter turn across the wrap: with base 16384, an angle of 20000 is 3616
// off and kept, while 30000 is 13616 off and becomes 16384 + 8738 = 25122.
uint32_t taiThrowInFacing(int person, uint32_t angle) {
    const PersonRecord* p = mtPersonAt(person);
    const uint32_t a = mtAngleTo(p->pos[0], p->pos[2], p->pos[0], 0.0f);
    const int32_t d = int16_t(uint16_t(angle - a));
    if (std::abs(d) <= int32_t(kFacingLimit)) return angle & 0xffffu;
    return (d > 0 ? a + kFacingLimit : a - kFacingLimit) & 0xffffu;
}

// The thrower's side gets both places refreshed, the other side only its nearest man; its second
// entry keeps the value it had. The result depends on SetPieceKicker being current.
void taiPickBothActivePairs(float x, float z) {
    spPickNearestPairCore(0, x, z, 0, 2);
    spPickNearestPairCore(1, x, z, 0, 2);
    const int ts = mtPersonAt(thrower())->side & 1;
    for (int s = 0; s < 2; s++) {
        taiSideActivePair[s][0] = SideNearestPair[s][0];
        if (s == ts) taiSideActivePair[s][1] = SideNearestPair[s][1];
    }
}

int plPickThrowInTaker(int person) {
    const PersonRecord* from = mtPersonAt(person);
    // The search runs from first + 1 to first + 10, so the first person of the side is never
    // picked.
    const int first = (from->side & 1) ? 12 : 1;
    // Slots 1 to 7 are considered only when both conditions hold; otherwise those men stay where
    // they are.
    const bool defendersToo = recCountDefenders(first, 0) > 4 && plFocusInOwnHalf(first);
    float sx = RestartPoint[0], sz = RestartPoint[2];
    taiGetRestartSpot(&sx, &sz, person);
    // Multiplying by the side's sign makes left and right relative to the direction of attack, so
    // one slot table serves both sides.
    const float sideZ = mtBall->pos[2] * mtSideBitSign(from);
    int best = -1;
    float bestCount = 0.0f;
    for (int i = first + 1; i < first + 11; i++) {
        const PersonRecord* p = mtPersonAt(i);
        const int slot = p->formationPos;
        if (!mtMotionActive(p) || p->actionState == ACT_70_FOULED_PLAYER || p->actionState == ACT_82_INJURY || p->actionState == ACT_255_INACTIVE) continue;
        if (slot < 1 || slot > 28 || (slot <= 7 && !defendersToo)) continue;
        const bool leftOnly = slot == 8 || slot == 10 || slot == 11 || slot == 15 || slot == 17 || slot == 18 ||
                              slot == 22 || slot == 24 || slot == 25;
        const bool rightOnly = slot == 9 || slot == 13 || slot == 14 || slot == 16 || slot == 20 || slot == 21 ||
                               slot == 23 || slot == 27 || slot == 28;
        if ((leftOnly && sideZ > 0.0f) || (rightOnly && sideZ < 0.0f)) continue;
        const float dx = p->pos[0] - sx, dz = p->pos[2] - sz;
        float d = std::sqrt(dx * dx + dz * dz);
        // The forwards and the central midfielders come a long way for it.
        if ((slot >= 24 && slot <= 28) || (slot >= 10 && slot <= 14)) d = d * 4.0f / 3.0f + 2048.0f;
        // The distance may already carry the surcharge: a man in slot 24 at 3000 counts as 6048
        // and loses to an unweighted one at 6000. The strict comparison leaves a tie with the
        // lower index.
        if (best < 0 || d < bestCount) {
            best = i;
            bestCount = d;
        }
    }
    // With no candidate left the side's nearest man is taken, and failing that the second person
    // of the side, so a valid index comes back.
    if (best >= 0) return best;
    const uint8_t lead = taiSideActivePair[from->side & 1][0];
    return lead == MT_PERSON_NONE || lead == 0 ? first + 1 : lead;
}

uint8_t taiGetThrowInTaker() { return ThrowInTaker; }

void taiThrowInReset() {
    ThrowInTaker = MT_PERSON_NONE;
    ThrowInFlags = 0;
    ThrowInTurnSteps = 0;
    RestartSkipFlag = 0;
    BallEventTimer = 0;
    RestartWaitFrames = 0;
}

void taiThrowInRun() {
    if (netIsActive() && !netAllPeersReady()) return;
    switch (mtGetSeqState(SEQ_3_SUBSTEP)) {
    case 0:
        // The fade is asked for until it is done; only then is the hold byte set, once, and the
        // substep moves on.
        if (sysFade(0, 16)) {
            mtPlayHoldByte = 1;
            mtSetSeqState(SEQ_3_SUBSTEP, 1);
        }
        break;
    case 1: mtSetSeqState(SEQ_3_SUBSTEP, 2); break;
    default: break;
    }
    // A client does only the fade; everything below changes the match and is left to the other
    // end.
    if (netIsClient()) return;
    // The ball's event clock runs while the thrower holds it.
    BallEventTimer++;
    taiAutoSwitchStep();
    taiStepAllPersons();
    ballUpdateInPlay();
    spHandedPassWatch();
    const uint8_t sit = mtGetSeqState(SEQ_1_SITUATION);
    const PersonRecord* t = mtPersonAt(thrower());
    if ((sit == SIT_2_FREE_KICK || sit == SIT_4_CORNER || sit == SIT_8_SHOOTOUT || sit == SIT_9_GOAL_KICK || sit == SIT_24_PENALTY) &&
        (t->actionState == ACT_5_KICK || (t->actionState == ACT_45_GOAL_KICK_TAKER && t->actionStep == 2) ||
         ((t->actionState == ACT_48_SET_PIECE_TAKER || t->actionState == ACT_54_PENALTY) && t->actionStep > 1)))
        mtPlayHoldByte = 0;
    if (sit == SIT_3_THROW_IN && (ThrowInFlags & 1)) mtPlayHoldByte = 0;
    const uint32_t f = fps();
    if (sit == SIT_2_FREE_KICK || sit == SIT_3_THROW_IN) {
        // At 60 frames a second marking runs on frames 30, 90, 150 and roles on 0, 240, 480, so
        // the two never fall on the same frame.
        if (mtFrameCounter % f == f / 2) aiRestartMarking(1);
        if (mtFrameCounter % (4 * f) == 0) spAssignFreeKickRoles(0, sit == SIT_3_THROW_IN ? 2 : 0);
    } else if (sit == SIT_4_CORNER) {
        if (mtFrameCounter % f == f / 2) aiRestartMarking(1);
        if (mtFrameCounter % (8 * f) == 0) spAssignFreeKickRoles(1, 1);
    }
    if (modeFiveSub0())
        for (int i = 1; i <= 22; i++) {
            // Repeated each step and placed after the persons have been stepped, so a state they
            // entered there does not bring a left-out player back.
            PersonRecord* p = mtPersonAt(i);
            if (i != t->index && !taiIsPersonEnabled(i) && p->actionState != ACT_53_WALL) {
                p->actionState = ACT_255_INACTIVE;
                p->actionStep = 0;
            }
        }
}

void taiHandControlToTaker(int taker, int firstReason) {
    if (!mtFirstRestartByte) {
        taiSwitchControlledPlayer(taker, firstReason);
        return;
    }
    taiSwitchControlledPlayer(taker, 0);
    taiAssignPersonToPad(taker);
}
