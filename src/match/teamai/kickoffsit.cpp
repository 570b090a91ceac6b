/*
 * Runs the kick-off as a step machine: each call of taiSituationKickOff does the work of the step
 * stored at SEQ_2_STEP and moves it on when that work is done. The order is stoppage checks,
 * motion bank, re-dressing, placement, camera and fade, then play. BallOwner ties the ends
 * together: it names the kicking side at the start, picks the kicking list at placement and then
 * holds the kicker himself. RestartPlacedOnce lets a later pass through the checks skip the
 * placement, and mtSituationTimer restarts when play begins.
 */
#include "match/teamai/kickoffsit.h"
#include "match/actions/keeper/keepermotions.h"
#include "match/core/restartsteps.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <utility>

#include "match/actions/handlers.h"
#include "match/ai/shaperoles.h"
#include "match/camera/camera.h"
#include "match/control/control.h"
#include "match/control/motionsets.h"
#include "match/control/switching.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/behaviours.h"
#include "match/core/frame.h"
#include "match/core/hud.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/motionctl.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/setup.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/setpiece/idlevariants.h"
#include "match/setpiece/restart.h"
#include "match/setpiece/setpiece.h"
#include "match/teamai/goalframe.h"
#include "match/teamai/kickoff.h"
#include <cstdint>
#include "match/setpiece/laneinjury.h"
#include "match/setpiece/restartplaces.h"  // spPlaceMarkers, spSeparateFromKicker
#include "match/teamai/throwin.h"       // taiThrowInRun
#include "match/setpiece/nearest.h"          // spPickNearestPairCore
#include "match/setpiece/taker.h"            // spAssignFreeKickRoles
#include "match/setpiece/teamstep.h"          // taiChooseActivePair
#include "match/teamai/formplace.h"           // taiPlaceKickoffPositions, KickoffFormationTable
#include "match/teamai/predicates.h"
#include "match/teamai/referee.h"
#include "match/teamai/teamai.h"
#include "net/transport/transport.h"
#include "render/renderer.h"
#include "render/scenefx.h"
#include "runtime/fade.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "runtime/objmodel.h"
#include "sound/sound.h"

uint8_t RestartPlacedOnce;

namespace {

constexpr int kKindKickerWait = 47, kKindPartnerWait = 51;
constexpr uint8_t kKickOffRestart = 6;
constexpr uint8_t kParkedCamera = 2, kKickOffCamera = 1;
constexpr uint8_t kPlayerCameraType = 12;  // follows one player: no opening shot
constexpr float kParkX = 32767.0f, kParkZ = 8729.0f;  // off the pitch, on the touch line
void toStep(uint8_t s) { mtSetSeqState(SEQ_2_STEP, s); }
bool motionActive(const PersonRecord* p) { return p->motion && p->motion->active; }
bool inModeFiveSub1() { return mtGameModeWord == 5 && mtMode5IsSub1(); }

// With MOTION_NONE the person keeps the motion he has.
void startMotion(PersonRecord* p, int id) {
    if (p->motion && id != MOTION_NONE) sysMotionStart(p->motion, id, 0);
}

// Nothing names the kick-off side before the placement reads the ball
// carrier: a period starts with the team its kick-off byte names (the other
// one in the second and fourth periods), a goal with the team that conceded.
void nameKickOffSide() {
    // A full clock means that nothing of the period has been played, so this is its opening and
    // not a restart after a goal.
    const bool periodStart = mtRemainingTicks == recClock.periodTicks;
    int team;
    if (periodStart) {
        team = mtKickoffFlag[0] == 0 ? 0 : 1;
        // Periods count from 0, so the odd values are the second and fourth.
        if (mtPeriod & 1) team ^= 1;
    } else {
        team = (RestartSide & 1) ^ 1;
    }
    // Teams become person groups through the end swap. With kick-off byte 0 in period 1 the team
    // is 1; with mtEndSwap 1 the group is 0 and BallOwner 1. Any index of the right group would
    // do, as the placement tests for below 12 and then stores the real kicker.
    const int group = (team ^ mtEndSwap) & 1;
    BallOwner = uint8_t(group ? 12 : 1);
}

// The step's first frame: the fade-out, then the stoppage starts.
bool beginKickOff() {
    if (!sysFade(1, 16)) return false;
    taiBeginStoppage();
    mtRestartKind = kKickOffRestart;
    RestartPlacedOnce = 0;
    nameKickOffSide();
    toStep(KO_1_SUBSTITUTION_NEED);
    if (netIsActive()) netOnSituationStart();
    return true;
}

// One frame of play. A network client returns 1 without stepping persons, ball or timer. The
// peers' ready marks are reset on the first frame, so the kicker's wait for them starts afresh.
int runPersons(bool resetPeers) {
    if (netIsActive()) {
        if (resetPeers) netResetPeerReady();
        if (netIsClient()) return 1;
    }
    taiStepAllPersons();
    const int r = ballUpdateInPlay();
    mtSituationTimer++;
    return r;
}

// Moves a point inside the centre circle out to its edge along the angle.
void toCircleEdge(float* x, float* z, uint32_t angle) {
    *x = float(mtCosMul(angle, int32_t(TAI_CENTRE_CIRCLE)));
    *z = float(mtNegSinMul(angle, int32_t(TAI_CENTRE_CIRCLE)));
}

}  // namespace

// Team-mates standing on top of one another: the lower index steps back
// towards his own goal and aside, once.
void taiKickOffSpread() {
    for (int n = 1; n <= 22; n++) {
        PersonRecord* p = mtPersonAt(n);
        // Kicker and partner stand close together on purpose and keep their exact places.
        if (n == SetPieceKicker || n == SetPiecePartner || !motionActive(p)) continue;
        for (int m = n + 1; m <= 22; m++) {
            const PersonRecord* q = mtPersonAt(m);
            if ((q->side & 1) != (p->side & 1) || !motionActive(q)) continue;
            const int64_t d2 = mtDistSqInt(p->pos[0], p->pos[2], q->pos[0], q->pos[2]);
            if (d2 >= int64_t(TAI_KICKOFF_SPREAD) * TAI_KICKOFF_SPREAD) continue;
            // The sign is positive for the side attacking +x, so subtracting moves him towards his
            // own goal: x -3000 becomes -3512.
            p->pos[0] -= float(TAI_KICKOFF_SPREAD) * mtSideBitSign(p);
            // He moves away from the other man in z: 100 against 300 becomes -412. Equal values go
            // to the plus side.
            p->pos[2] += p->pos[2] < q->pos[2] ? -float(TAI_KICKOFF_SPREAD) : float(TAI_KICKOFF_SPREAD);
            // One step back per person, even if it brings him near somebody else; a chain of moves
            // could carry him far from his place.
            break;
        }
    }
}

int taiSituationKickOff() {
    uint8_t s = mtSituationStepNow();
    // A step outside the range means that the kick-off has not begun. Once it has, the first check
    // runs in the same call.
    if (s < KO_1_SUBSTITUTION_NEED || s > KO_16_PLAY) {
        if (!beginKickOff()) return 0;
        s = KO_1_SUBSTITUTION_NEED;
    }
    switch (s) {
    case KO_1_SUBSTITUTION_NEED: {
        const int r = taiCheckSubstitutionNeed();
        toStep(r == 2 ? KO_2_RESTART_HOOK : KO_3_SCENE_CHECK);
        return r;
    }
    case KO_2_RESTART_HOOK: {
        const int r = taiRunRestartHook();
        if (r) toStep(KO_3_SCENE_CHECK);
        return r;
    }
    case KO_3_SCENE_CHECK: {
        const int r = taiCheckSceneRequest();
        // The check can change the situation itself. The step is moved on only while this is still
        // the kick-off, or a kick-off step would be written into another situation's sequence.
        // Steps 4 and 6 keep the same rule.
        if (r && mtGetSeqState(SEQ_1_SITUATION) == SIT_0_KICKOFF) toStep(KO_4_LEAVING_CHECK);
        return r;
    }
    case KO_4_LEAVING_CHECK: {
        const int r = taiCheckInjuredLeavesStep();
        if (r && mtGetSeqState(SEQ_1_SITUATION) == SIT_0_KICKOFF) toStep(KO_5_SUBSTITUTION_CHECK);
        return r;
    }
    case KO_5_SUBSTITUTION_CHECK: {
        const int r = taiCheckPendingSubstitution();
        // With everybody already placed, answer 1 goes straight back to play, past loading,
        // dressing and placement. Answer 2 goes through step 12 and rejoins at the injury check.
        if (r == 1) toStep(RestartPlacedOnce == 0 ? KO_6_INJURY_CHECK : KO_16_PLAY);
        else if (r == 2) toStep(KO_12_FINISH_REDRESS);
        else return r - 2;
        return r;
    }
    case KO_6_INJURY_CHECK: {
        const int r = taiCheckInjuries();
        if (r && mtGetSeqState(SEQ_1_SITUATION) == SIT_0_KICKOFF) toStep(KO_7_BANK);
        return r;
    }
    case KO_7_BANK: taiKickOffBank(); return 0;
    case KO_8_REDRESS_ALL:
        mtFillFrameStepTable();
        taiRequestRedressAll();
        toStep(KO_9_REDRESS_WAIT);
        return 0;
    case KO_9_REDRESS_WAIT: {
        const int r = taiRedressStep();
        // Here 0 means finished, the reverse of the neighbouring steps, which move on at a
        // non-zero answer.
        if (r == 0) toStep(KO_10_SETUP);
        return r;
    }
    case KO_10_SETUP: taiKickOffSetup(); return 0;
    case KO_11_BANK_WAIT: {
        const int r = taiIsSetPieceBankLoaded();
        if (r) toStep(KO_8_REDRESS_ALL);
        return r;
    }
    case KO_12_FINISH_REDRESS: {
        const int r = taiFinishRedress();
        if (r) toStep(KO_6_INJURY_CHECK);
        return r;
    }
    case KO_13_FADE_IN: {
        const int r = sysFade(0, 16);
        if (r) toStep(KO_15_RUN);
        return r;
    }
    case KO_14_START: taiKickOffStart(); return 0;
    // taiKickOffRun already moves on to step 16, so step 15 lasts one frame, and the persons are
    // stepped in that same frame.
    case KO_15_RUN: taiKickOffRun(); return runPersons(true);
    case KO_16_PLAY: return runPersons(false);
    default: return 0;
    }
}

// Skips the load when the kick-off bank is already in. Otherwise the scene is switched off while
// it loads, and taiKickOffSetup switches it on again.
void taiKickOffBank() {
    if (SetPieceBankByte != TAI_KICKOFF_BANK) {
        objSetSceneActive(0);
        taiLoadSetPieceBank(sysMotionBankFileId(TAI_KICKOFF_BANK));
        toStep(KO_11_BANK_WAIT);
        return;
    }
    toStep(KO_8_REDRESS_ALL);
}

void taiKickOffSetup() {
    objSetSceneActive(1);
    taiKickOffPlaceAll();
    ballReset();
    taiChooseActivePair(2);
    taiChooseActivePair(13);
    ReceptionGuard = 0;
    fxResetForPlay();
    fxSetEnabled(1);
    plRefreshControllerSlots();
    taiSwitchControlledPlayer(0, 3);
    mtRequestCameraMode(kKickOffCamera);
    mtHudRequest00Set(1);
    toStep(KO_14_START);
}

// Sorts in place by exchange. Slots 20, 29, 25 become 25, 29, 20: the 29 is passed over as a
// candidate for the front, yet keeps its place, since the 20 left behind it is not higher. The
// first active man of the kicking list becomes kicker, the next one partner.
void taiSortByFormationSlot(uint8_t list[11]) {
    for (int i = 0; i < 10; i++)
        for (int j = i + 1; j < 11; j++) {
            const uint8_t a = mtPersonAt(list[i])->formationPos, b = mtPersonAt(list[j])->formationPos;
            // A wide forward stays where he is: the kick-off goes to a central one.
            if (b > a && b != 29 && b != 30) std::swap(list[i], list[j]);
        }
}

void taiKickOffPlaceAll() {
    taiRefereeSetup(1);
    // Each side kicks off along its attacking direction this period.
    mtAssignPersonSides();
    taiPlaceKickoffPositions();
    RestartPlacedOnce = 1;
    uint8_t lists[2][11];
    for (int i = 0; i < 11; i++) {
        // In this sub-mode the list runs from 11 down to 1 and stays unsorted, so the highest
        // active index kicks.
        lists[0][i] = uint8_t(inModeFiveSub1() ? 11 - i : 1 + i);
        lists[1][i] = uint8_t(12 + i);
    }
    if (!inModeFiveSub1()) taiSortByFormationSlot(lists[0]);
    taiSortByFormationSlot(lists[1]);
    const int kicking = BallOwner < 12 ? 0 : 1;
    for (int group = 0; group < 2; group++) {
        int counter = 0;
        // An inactive person leaves the counter alone, so the role passes to the next in the list.
        // The last argument is the place within the team: 13 gives 2, 22 gives 11.
        for (uint8_t n : lists[group])
            if (motionActive(mtPersonAt(n))) counter = taiPlaceForKickOff(n, counter, group != kicking, (n - 1) % 11 + 1);
    }
    // Comes last, since it compares final places and needs to know kicker and partner.
    taiKickOffSpread();
}

// Gives one person his place, motion and starting step. The counter hands out the roles on the
// kicking side: 0 makes him kicker, 1 partner, and higher values an ordinary player. An
// unavailable man is left untouched and uses up no role.
int taiPlaceForKickOff(int n, int counter, int defending, int index) {
    PersonRecord* p = mtPersonAt(n);
    const SquadParamRecord* sq = mtPersonSquad(p);
    if (sq && sq->unavailable) return counter;
    EngineObject* obj = mtMotionCtrlObject(p->motion);
    if (sq && !sq->usable) {
        if (p->motion) p->motion->active = 0;
        if (obj) objSetVisible(obj, 0);
    }
    // The fixed places are written for the side attacking +x; the other side's sign of -1 turns
    // them half round the centre spot, so the kicker's z of 64 becomes -64.
    const float s = mtSideBitSign(p);
    const uint16_t kickDir = p->refDir;
    if (!defending && counter == 0) {
        startMotion(p, motExtraMotionForKind(kKindKickerWait));
        if (p->motion) {
            // The waiting motion plays at a third of the normal rate.
            p->motion->speed = sysMotionBaseStep() / 3.0f;
            p->motion->mirror = 0;
        }
        p->pos[0] = TAI_KICKER_X * s;
        p->pos[1] = 0.0f;
        p->pos[2] = TAI_KICKER_Z * s;
        p->moveDir = kickDir;
        p->facing = uint16_t(kickDir + 8192);
        // BallOwner stays set until the ball is played, which is what the partner's step waits
        // for.
        BallOwner = BallHolder = SetPieceKicker = uint8_t(n);
        // A computer kicker's buttons are his own: one left from open play
        // (or from his last kick-off) would kick before his wait is up.
        p->heldWord = p->commandWord = 0;
        p->actionStep = 16;
        counter = 1;
    } else if (!defending && counter == 1) {
        startMotion(p, motExtraMotionForKind(kKindPartnerWait));
        SetPiecePartner = uint8_t(n);
        p->pos[0] = 0.0f;
        p->pos[1] = 0.0f;
        p->pos[2] = TAI_PARTNER_Z * s;
        p->moveDir = p->facing = uint16_t(kickDir - 12288);
        p->actionStep = 32;
        p->ballActionPending = 1;
        counter = 2;
    } else {
        float x, z;
        if (n == 1 || n == 12) {
            startMotion(p, MOTION_GK_STANCE);
            x = TAI_KEEPER_X * s;
            z = 0.0f;
            p->facing = 0;
        } else {
            taiStartRestartIdleMotion(n, 0);
            // The table holds pitch points: each team's in its own half.
            const int16_t* e = KickoffFormationTable[p->team & 1][index];
            x = float(e[0]);
            // The defending side stands narrower, at two thirds of its table width: z 3000 becomes
            // 2000.
            z = defending ? float(e[1] * 2 / 3) : float(e[1]);
            const float r = std::sqrt(x * x + z * z);
            if (r < TAI_CENTRE_CIRCLE) {
                // A point exactly on the centre spot has no angle, so the direction opposite to
                // the kick-off is taken.
                const uint32_t out = r > 0.0f ? mtAngleTo(0.0f, 0.0f, x, z) : uint32_t(kickDir + 32768) & 0xffffu;
                if (!defending) {
                    toCircleEdge(&x, &z, out);
                } else {
                    // Half-way round to a point behind the kicker's side of the circle.
                    const uint32_t away = uint32_t(kickDir + 28160 + (index % 10) * 1024) & 0xffffu;
                    // The signed 16-bit difference takes the shorter way round. With kickDir 0,
                    // index 4 and out 40000, away is 32256, the difference -7744, and half of it
                    // gives 36128.
                    toCircleEdge(&x, &z, uint32_t(out + int16_t(uint16_t(away - out)) / 2) & 0xffffu);
                }
            }
            // Staggers players towards their own goal by index: 9 goes back 288 units, 10 none, 11
            // goes back 32.
            x -= float((index % 10) * 32) * s;
        }
        p->pos[0] = x;
        p->pos[1] = 0.0f;
        p->pos[2] = z;
        if (taiIsPersonEnabled(n)) {
            p->facing = uint16_t(mtAngleTo(x, z, 0.0f, 0.0f));
            p->actionStep = 0;
            if (defending) counter = 1;
        } else {
            p->pos[0] = kParkX;
            p->pos[2] = kParkZ;
            p->facing = 0;
            p->actionState = ACT_255_INACTIVE;
            p->actionStep = 0;
            p->runSpeed = 0;
            // The inactive state's handler runs at once, and the early return keeps the lines
            // below from putting him into the kick-off state.
            if (ActionHandler h = actStateHandler(ACT_255_INACTIVE)) h(n);
            return counter;
        }
    }
    // Target equals place and all speeds are 0, so nothing pulls him away before play. The state
    // set below reads the actionStep chosen above.
    p->targetX = p->pos[0];
    p->targetZ = p->pos[2];
    p->motionSpeed = p->runSpeed = 0;
    p->vel[0] = p->vel[1] = 0.0f;
    p->stateAux = 0;
    p->actionState = ACT_43_KICK_OFF;
    aiSetBehaviour(n, BEH_0_NONE);
    return counter;
}

// Repeats every frame of step 14 until the fade-in is over and, except in the straight sub-mode,
// the camera cue has come.
void taiKickOffStart() {
    if (mtGameModeWord != 5 || mtMode5IsSub0())
        for (int n : {10, 11, 21, 22})
            if (EngineObject* obj = mtMotionCtrlObject(mtPersonAt(n)->motion)) {
                objCallMethod(obj, 0);
                objSetLodFixed(obj, 1);
            }
    if (mtScoreUpdateByte) recScoreUpdateStep();
    const bool straight = mtGameModeWord == 5 && mtMode5SubMode() == 1;
    if (!straight) {
        // The opening shot cues when it has zoomed out; the play camera needs
        // no shot, so its request carries the cue itself (after the request,
        // whose enter rule clears the cues).
        const bool playerCamera = camTypeFromOption(CameraTypeOption) == kPlayerCameraType;
        if (!playerCamera && !RestartPlacedOnce) {
            mtRequestCameraMode(kKickOffCamera);
        } else if (playerCamera || mtGetCameraMode() != kKickOffCamera) {
            mtRequestCameraMode(kParkedCamera);
            CameraCue = 1;
        }
    }
    if (!sysFade(0, 16)) return;
    if (!straight && CameraCue == 0) return;  // the kick waits for the zoom-out
    mtHudRequest00SetAll();
    mtSituationTimer = 0;
    toStep(KO_15_RUN);
}

void taiKickOffRun() {
    ShapeRunFrames = 0;  // the back line's limits wait for the shape again
    // The kicker's automatic kick is timed from here, so camera and fade do not eat into his wait.
    mtSituationTimer = 0;
    taiRequestRestartCamera();
    RestartPlacedOnce = 1;
    rpResetRing();
    plRefCaseClear();
    if (!inModeFiveSub1()) {
        sndPlayCue(0);
        sndPlayMatchEvent(12);
    }
    if (mtGetMatchVariant() == 4) {
        mtHudRequest00Set(0);
    } else {
        taiRefreshControlBytes();
        mtHudRequest00Set(1);
        if (netIsActive()) netSetSyncMode(1);
    }
    taiCheckPendingSwapNotice();
    toStep(KO_16_PLAY);
}
