#include "match/setpiece/fksituation.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <algorithm>
#include <cmath>

#include "match/actions/fall/fallhelpers.h"
#include "match/control/control.h"
#include "match/actions/basic/kicklaunch.h"
#include "match/control/queries/casenotes.h"
#include "match/control/queries/matchrules.h"
#include "match/control/queries/sector.h"
#include "match/control/switching.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/behaviours.h"
#include "match/core/dressing.h"
#include "match/core/goal.h"
#include "match/core/hud.h"
#include "match/core/frame.h"
#include "match/core/later.h"
#include "match/core/lookpass.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/motionctl.h"
#include "match/actions/common/positionstate.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/proximity.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/setpiece/fkchoice.h"
#include "match/setpiece/fktaker.h"
#include "match/setpiece/nearest.h"
#include "match/setpiece/laneinjury.h"
#include <cstdint>
#include "match/setpiece/restartplaces.h"  // spPlaceMarkers, spSeparateFromKicker
#include "match/setpiece/restart.h"
#include "match/setpiece/setpiece.h"
#include "match/setpiece/manager/substitution.h"
#include "match/setpiece/taker.h"
#include "match/setpiece/wall.h"
#include "match/teamai/framesteps.h"
#include "match/teamai/modefiveattempt.h"
#include "match/teamai/predicates.h"
#include "match/teamai/referee.h"
#include "match/teamai/throwin.h"
#include "match/teamai/teamai.h"
#include "net/transport/transport.h"
#include "match/camera/camera.h"
#include "match/camera/tactics/takers.h"
#include "runtime/fade.h"
#include "runtime/object.h"
#include "runtime/objmodel.h"
#include "sound/sound.h"

uint8_t KickMode;
uint8_t KickModeReady = 1;
uint8_t KickSecondFeint;
uint8_t KickPending;
uint8_t AimedKickByte;
uint8_t FreeKickPlaced;
uint8_t FreeKickPlacementDone;
uint8_t SavedRestartSide[2];
uint8_t WallByZCount, WallByZ[6];
uint8_t FreeKickSilent;
FreeKickSnapshot FreeKickStartSnapshot;

using namespace falls;

namespace {

constexpr float kGoalX = 13465.0f;
constexpr float kGoalAreaZ = 2344.0f, kGoalAreaX = 12057.0f;  // the goal area in front of each goal
constexpr float kSpotMaxX = 13401.0f, kSpotMaxZ = 8601.0f;
constexpr int64_t kKickModeRange2 = int64_t(10240) * 10240;  // 40 m
constexpr int64_t kEncroach2 = int64_t(2432) * 2432;
constexpr uint16_t kStandMotion = MOTION_STAND;
constexpr uint8_t kSetPieceKickKind = 8;
constexpr int kParkedMotion = 1111;          // seated beside the pitch
constexpr uint16_t kParkedFacing = 0x4000;  // towards the pitch

PersonRecord* taker() { return mtPersonAt(SetPieceKicker); }
float signOf(float v) { return v < 0.0f ? -1.0f : 1.0f; }
void toStep(uint8_t step) { mtSetSeqState(SEQ_2_STEP, step); }

uint32_t dirToAttackedGoal(const PersonRecord* p) {
    return mtAngleTo(mtBall->pos[0], mtBall->pos[2], kGoalX * mtSideBitSign(p), 0.0f);
}
int64_t ballToAttackedGoal2(const PersonRecord* p) {
    return mtDistSqInt(mtBall->pos[0], mtBall->pos[2], kGoalX * mtSideBitSign(p), 0.0f);
}
bool directFreeKick() { return mtIndirectFreeKick == 0; }

void setSideBytes(const PersonRecord* t) {
    // The team AI reads who has the ball from these: until the kick the
    // taker's side has it, whoever touched it last before the whistle.
    SideOutOfPossession[t->team & 1] = 0;
    SideOutOfPossession[(t->team & 1) ^ 1] = 1;
    SavedRestartSide[0] = SideOutOfPossession[0];
    SavedRestartSide[1] = SideOutOfPossession[1];
}

void placeBallAtSpot() {
    float x = RestartPoint[0], z = RestartPoint[2];
    taiGetRestartSpot(&x, &z, SetPieceKicker);
    ballPlace(x, z);
}

// A person stands at his target, still, with y 0.
void standAt(PersonRecord* p, uint16_t motion) {
    p->pos[0] = p->targetX;
    p->pos[1] = 0.0f;
    p->pos[2] = p->targetZ;
    p->runSpeed = 0;
    if (p->motion) {
        sysMotionStartAtFrame(p->motion, int(motion), 0.0f);
    }
}

// The taker has settled at the ball (his stand's last step) with nobody too near it.
bool takerSettled() {
    const PersonRecord* t = taker();
    return t->actionState == ACT_253_STOPPAGE_STAND && t->actionStep == 25 && !spEncroachment();
}

}  // namespace

void spFreeKickSituation() {
    SideOutOfPossession[0] = SavedRestartSide[0];
    SideOutOfPossession[1] = SavedRestartSide[1];
    switch (mtGetSeqState(SEQ_2_STEP)) {
    case FK_0_START: spFreeKickStart(); return;
    case FK_1_RUN:
        taiThrowInRun();
        spTakerGoneWatch();
        return;
    case FK_2_RESTART_HOOK:
        if (taiRunRestartHook()) toStep(FK_0_START);
        return;
    case FK_4_SCENE_CHECK:
    case FK_5_LEAVING_CHECK:
    case FK_6_SUBSTITUTION_CHECK:
    case FK_7_INJURY_CHECK:
        mtRestartSceneChecks(FK_5_LEAVING_CHECK, FK_6_SUBSTITUTION_CHECK, FK_7_INJURY_CHECK, FK_10_REDRESS, FK_8_CAMERA,
                             FK_4_SCENE_CHECK);
        return;
    case FK_8_CAMERA: spFreeKickCameraStep(); return;
    case FK_9_WAIT_TAKER: spFreeKickWaitTaker(); return;
    case FK_10_REDRESS:
    case FK_12_REDRESS_WAIT:
        if (!taiFinishRedress()) return;
        spSetupRestartTaker();
        toStep(FK_8_CAMERA);
        return;
    case FK_11_TOGGLE_MODE: spFreeKickToggleMode(); return;
    default:
        toStep(FK_0_START);
        spFreeKickStart();
        return;
    }
}

void spFreeKickStart() {
    const PersonRecord* k = taker();
    const int area = recPenaltyAreaSide(RestartPoint[0], RestartPoint[2]);
    if (area != 0 && float(area) * mtSideBitSign(k) < 0.0f) {
        mtSetSeqState(SEQ_1_SITUATION, SIT_24_PENALTY);
        return;
    }
    const int need = taiCheckSubstitutionNeed();
    if (need == 1) {
        taiAbandonMatch();
        return;
    }
    if (need == 2) {
        toStep(FK_2_RESTART_HOOK);
        return;
    }
    mtRestartKind = 0;
    taiBeginStoppage();
    // The wait for the places counts from this free kick on.
    RestartWaitFrames = 0;
    // A fouler who can no longer play (sent off) leaves the picture.
    if (const SquadParamRecord* sq = mtPersonSquad(k); sq && !sq->usable && k->motion)
        if (EngineObject* o = mtMotionCtrlObject(k->motion)) objSetVisible(o, 0);
    mtGoalNetSetRestFlag();
    mtAddLossTime(12);
    KickSecondFeint = 0;
    spResetKickModeBytes();
    KickModeReady = 1;
    FreeKickPlaced = 0;
    FreeKickPlacementDone = 0;
    float& x = RestartPoint[0];
    float& z = RestartPoint[2];
    // A mode-five exercise without its task test kicks from where the ball
    // lies, as the user put it; with the test it adds no stoppage time.
    const bool ballSpot = mtMode5IsSub0() && !mtMode5TaskTest();
    if (ballSpot) {
        x = mtBall->pos[0];
        z = mtBall->pos[2];
    } else if (mtMode5IsSub0()) {
        LossTicks = 0;
    }
    RestartPoint[1] = mtBall->pos[1];
    if (!ballSpot) {
        if (std::fabs(z) < kGoalAreaZ && std::fabs(x) >= kGoalAreaX) {
            // Out of the goal area to its corner.
            x = 12089.0f * signOf(x);
            z = 2280.0f * signOf(z);
        }
        x = std::clamp(x, -kSpotMaxX, kSpotMaxX);
        z = std::clamp(z, -kSpotMaxZ, kSpotMaxZ);
    }
    SetPieceKicker = uint8_t(spPickRestartTaker(mtPersonAt(SetPiecePartner)->index));
    SetPiecePartner = 255;
    PersonRecord* t = taker();
    setSideBytes(t);
    placeBallAtSpot();
    spSetupRestartTaker();
    t = taker();
    if (directFreeKick() && mtAngleDiffAbs(t->refDir, dirToAttackedGoal(t)) <= 40 &&
        mtDistSqInt(t->pos[0], t->pos[2], kGoalX * mtSideBitSign(t), 0.0f) <= kKickModeRange2 && spSpotInAttackedHalf())
        KickMode = 2;
    else
        spSetKickMode(0);
    mtSetAllPlayersBehaviour(2);
    mtHudRequest11Set();
    taiStepRestartPlacement();
    toStep(FK_4_SCENE_CHECK);
}

void spFreeKickCameraStep() {
    taiStepRestartPlacement();
    if (!FreeKickPlaced && taiStopRestartIdleMotions()) return;
    PersonRecord* t = taker();
    t->setPieceStyle = uint32_t(spKickModeOfKicker(t->index));
    const uint32_t style = t->setPieceStyle;
    const bool modeAllows = mtGameModeWord != 5 || (mtMode5IsSub0() && mtMode5TaskTest());
    if (!netIsActive() && modeAllows && style <= 1 && t->controlByte != 0 && !mtChance(60) &&
        !directFreeKick() && KickMode == 0) {
        const int64_t d2 = ballToAttackedGoal2(t);
        const uint32_t toGoal = dirToAttackedGoal(t);
        // The goal lies on the side the kicking foot curls the ball towards.
        const bool footSide = (abilityField(t, 0, 0) & 1u) == 0 ? mtAngleAhead(toGoal, t->refDir)
                                                                  : !mtAngleAhead(toGoal, t->refDir);
        if (d2 >= int64_t(5120) * 5120 && d2 <= int64_t(6912) * 6912 && mtAngleDiffAbs(t->refDir, toGoal) <= 24 &&
            footSide) {
            toStep(FK_11_TOGGLE_MODE);
            return;
        }
    }
    if (const uint32_t bank = taiGetNeededSetPieceBank(t->index)) taiLoadSetPieceBank(bank);
    taiShowMatchScene(0);
    taiRestartWaitSet(TAI_HIDDEN_PLACEMENT_STEPS);
    toStep(FK_9_WAIT_TAKER);
}

void spFreeKickToggleMode() {
    if (!sysFade(0, 16)) return;
    if (KickMode == 0) {
        KickMode = 2;
        KickModeReady = 1;
    } else if (KickSecondFeint) {
        spSetKickMode(0);
        KickSecondFeint = 0;
    } else {
        KickSecondFeint = 1;
    }
    toStep(FK_8_CAMERA);
}

void spFreeKickWaitTaker() {
    const bool bank = taiIsSetPieceBankLoaded() != 0;
    const PersonRecord* t = taker();
    // Sub-mode 1 places nobody: the kick is taken as soon as the bank is in.
    if (mtMode5IsSub1() || t->actionState == ACT_48_SET_PIECE_TAKER || FreeKickPlacementDone) {
        if (bank) spFreeKickKickOff(1);
        return;
    }
    // The restart's skip, or a wait past the restart clock's 30 s: the kick
    // is taken with everybody put in place, as a taker who never settles
    // on the spot (he circles it) would otherwise hold the match for good.
    if (bank && (RestartSkipFlag || taiRestartWaitOver())) {
        spFreeKickKickOff(1);
        return;
    }
    if (!taiRestartPlacementBurst(RestartFastSteps, taiStepRestartPlacement, takerSettled)) return;
    FreeKickPlacementDone = 1;
    if (bank) spFreeKickKickOff(0);
}

int spEncroachment() {
    const int kick = taker()->index;
    const int partner = SetPiecePartner == 255 ? -1 : mtPersonAt(SetPiecePartner)->index;
    for (int i = 1; i < MT_PERSONS; ++i) {
        const PersonRecord* p = mtPersonAt(i);
        if (!taiCheckParamFlags(i) || !active(p) || p->actionState == ACT_255_INACTIVE || i == kick) continue;
        if (i == partner && spKickModeActive()) continue;
        if (spIsWallMember(i)) continue;
        if (p->formationPos == 0 && p->actionState != ACT_253_STOPPAGE_STAND) continue;
        if (mtDistSqInt(p->pos[0], p->pos[2], RestartPoint[0], RestartPoint[2]) < kEncroach2) return 1;
    }
    return 0;
}

void spFreeKickKickOff(int flag) {
    // The scene the camera step turned off comes back whole: the overlay
    // request and the stadium's effects with it, as after a throw-in.
    taiShowMatchScene(1);
    // The free kick starts a new play: nothing of the play before the foul
    // carries into it.
    rpResetRing();
    plRefCaseClear();
    BallHolder = 0;
    if (flag) spSetupRestartTaker();
    placeBallAtSpot();
    taiRefereeSetup(1);
    PersonRecord* t = taker();
    const int takerTeam = t->team & 1;
    for (int i = 1; i < MT_PERSONS; ++i) {
        PersonRecord* p = mtPersonAt(i);
        if (!taiCheckParamFlags(i)) continue;
        if (p->motion) sysMotionBlendFromPose(p->motion, 0);
        if (spIsWallMember(i)) {
            spPlaceWallMember(i, 1);
            p->pos[0] = float(int16_t(p->plan));
            p->pos[2] = float(int32_t(p->aiPlanStep));
            p->facing = uint16_t(mtAngleTo(p->pos[0], p->pos[2], mtBall->pos[0], mtBall->pos[2]));
            mtSetActionState(p, ACT_53_WALL, 0);
        } else if (mtMode5IsSub0() && i != t->index && !taiIsPersonEnabled(i)) {
            // Left out of the exercise: off to his place beside the pitch.
            if (p->motion && taiMode5ParkSeated(i)) sysMotionStartAtFrame(p->motion, kParkedMotion, 0.0f);
            p->facing = kParkedFacing;
            p->pos[0] = taiMode5ParkX(i);
            p->pos[2] = taiMode5ParkZ(i);
            mtSetActionState(p, ACT_255_INACTIVE, 0);
        } else if (p->formationPos == 0 && (i == 1 || i == 12)) {
            if ((p->team & 1) != takerTeam) spPlaceKeeperForFreeKick();
            const bool far = (p->team & 1) != takerTeam && p->distSqToBall > uint32_t(4096) * 4096;
            standAt(p, far ? 0 : kStandMotion);
            p->facing = uint16_t(mtAngleTo(p->pos[0], p->pos[2], mtBall->pos[0], mtBall->pos[2]));
            p->pos[0] = std::trunc(p->pos[0]);
            p->pos[2] = std::trunc(p->pos[2]);
            // Until the kick the ready state guards its stored point: the
            // place he stands, not the direction the walk to it left there.
            p->stateWordA = int32_t(p->pos[0]);
            p->stateWordB = int32_t(p->pos[2]);
            mtSetActionState(p, GK_130_READY, 0);
        } else if (flag && i != t->index) {
            standAt(p, kStandMotion);
            mtSetActionState(p, ACT_48_SET_PIECE_TAKER, 0);
        }
    }
    // The behaviours of the walk start again: each player decides afresh
    // from the free kick's own behaviour, its marks and places kept.
    if (flag) mtSetAllPlayersBehaviour(BEH_2_FREE_KICK_SETUP);
    KickPending = 1;
    spTakerKickOffSetup(t->index);
    // Online the peer starts the kick from the same aim, nothing decided yet.
    if (netIsActive()) {
        netKickDirWord = uint16_t(t->kickDir);
        netKickValue = 0;
    }
    const int side = t->side & 1;
    taiSideActivePair[side][0] = uint8_t(t->index);
    spSortSideByDistTo(side ^ 1, mtBall->pos[0], mtBall->pos[2], 1);
    taiSideActivePair[side ^ 1][0] = SideNearestPair[side ^ 1][0];
    if (mtMode5IsSub0Kind1()) taiMode5SetupFreeKickPartner(t->index);
    if (!FreeKickPlaced) taiSwitchControlledPlayer(t->index, 6);
    FreeKickPlaced = 1;
    FreeKickPlacementDone = 0;
    taiRequestRestartCamera();
    BallLandingPoint[0] = 32767;
    mtSituationTimer = 0;
    sndPlayCue(5);
    mtHudRequest00SetAll();
    if (mtSideBitSign(t) * mtBall->pos[0] > 0.0f) spMetresToGoal(t->index);
    taiCheckPendingSwapNotice();
    spSortWallByZ();
    toStep(FK_1_RUN);
    if (flag) spRunSilentSteps(100);
    AimedKickByte = t->controlByte == 0 && spSpotInAttackedHalf() ? 1 : 0;
    mtHudRequest50Set(AimedKickByte, side);
    if (!mtMode5IsSub0Kind1()) mtHudRequest20Set(directFreeKick() ? 4u : 3u);
    spTakeKickOffSnapshot();
}

void spTakeKickOffSnapshot() {
    FreeKickSnapshot& s = FreeKickStartSnapshot;
    for (int c = 0; c < 3; ++c) s.ball[c] = mtBall->pos[c];
    for (int i = 0; i < MT_PERSONS; ++i)
        for (int c = 0; c < 3; ++c) s.persons[i][c] = mtPersonAt(i)->pos[c];
    s.direct = directFreeKick() ? 1 : 0;
    s.indirect = s.direct ^ 1;
    s.spare = 0;
}

void spSetKickMode(int mode) {
    KickMode = uint8_t(mode);
    if (mode == 0) KickModeReady = 1;
}

int spKickModeActive() { return KickMode == 1 || KickMode == 2 ? 1 : 0; }

int spSpotInAttackedHalf() {
    // Mode five's free-kick drill (sub-mode 0, kind 1) has no attacked half.
    if (mtGameModeWord == 5 && mtMode5IsSub0Kind1()) return 0;
    return mtSideBitSign(taker()) * RestartPoint[0] > 0.0f ? 1 : 0;
}

int spKickModeOfKicker(int person) {
    const PersonRecord* p = mtPersonAt(person);
    // The kind of the ball's next play: a set-piece kick.
    KickStrikeKind = kSetPieceKickKind;
    // The free-kick style is the 4-bit field 1..4 of ability word 0 (styles
    // 0..8, the editor's range for it); bits 5..7 hold the spot-kick style
    // the penalty and shoot-out set-ups read, 0..4.
    const SquadParamRecord* sq = mtPersonSquad(p);
    int style = sq ? int(mtAbilityBits(sq->ability, ABIL_SET_PIECE_STYLE)) : 0;
    const uint8_t sit = mtGetSeqState(SEQ_1_SITUATION);
    if (sit == SIT_9_GOAL_KICK) return 0;
    if (mtGameModeWord == 5 && mtMode5IsSub0Kind1()) return 0;
    if (style != 4) {
        const float s = mtSideBitSign(p);
        if (sit != SIT_2_FREE_KICK || mtRestartKind != 0 || s * RestartPoint[0] < 2048.0f) return 0;
        if (style != 3 && std::fabs(RestartPoint[2]) >= 5672.0f) return 0;
    }
    if (spKickModeActive() && KickModeReady == 0) return 0;
    return style;
}

void spSortWallByZ() {
    const int first = (taker()->side & 1) ? 1 : 12;
    uint8_t list[11];
    int n = 0;
    for (int i = first; i < first + 11; ++i)
        if (mtPersonAt(i)->actionState == ACT_53_WALL) list[n++] = uint8_t(i);
    // Exchange sort that starts again after each swap.
    for (int i = 0; i + 1 < n;) {
        if (mtPersonAt(list[i])->pos[2] > mtPersonAt(list[i + 1])->pos[2]) {
            std::swap(list[i], list[i + 1]);
            i = 0;
        } else {
            ++i;
        }
    }
    WallByZCount = uint8_t(n);
    for (int i = 0; i < 6; ++i) WallByZ[i] = i < n ? list[i] : 255;
}

int spMetresToGoal(int person) {
    const int64_t d2 = ballToAttackedGoal2(mtPersonAt(person));
    const int metres = int(std::sqrt(double(d2))) / 256;
    mtHudRequest26Value(uint32_t(metres));
    return metres;
}

void spRunSilentSteps(int n) {
    const uint32_t frame = mtFrameCounter, timer = mtSituationTimer;
    const uint8_t silent = FreeKickSilent;
    FreeKickSilent = 1;
    for (int i = 1; i < MT_PERSONS; ++i) mtPersonAt(i)->commandWord = 0;
    for (int i = 0; i < n; ++i) {
        ++mtFrameCounter;
        mtSituationTimer = 0;
        taiStepAllPersons();
        ballUpdateInPlay();
    }
    mtFrameCounter = frame;
    // The frames just played come round again: the sector answers kept for
    // them belong to the silent play, not to the frames to come.
    plSectorCacheReset();
    mtSituationTimer = timer;
    FreeKickSilent = silent;
}


void spRefreshAllPersonObjects() {
    for (uint32_t i = 0; i < MT_PERSONS; ++i) {
        const PersonRecord* p = mtPerson(i);
        if (!p->motion) continue;
        if (EngineObject* o = mtMotionCtrlObject(p->motion)) objRequestRefresh(o);
    }
    mtPersonFxRequest();
}
