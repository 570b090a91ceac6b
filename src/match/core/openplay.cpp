#include "match/core/openplay.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"
#include "match/teamai/throwin.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "match/actions/actions.h"
#include "match/actions/basic/penalty.h"
#include "match/actions/keeper/family.h"
#include "match/ai/passlane.h"
#include "match/ai/passopt.h"
#include "match/camera/aireads/aiflags.h"
#include "match/camera/camera.h"
#include "match/camera/tactics/takers.h"
#include "match/control/control.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/frame.h"
#include "match/core/hud.h"
#include "match/core/foul.h"
#include "match/core/goal.h"
#include "match/core/highlight.h"
#include "match/core/later.h"
#include "match/core/lookpass.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/snapshot.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/scenes/scenes.h"
#include "match/scenes/scenestate.h"
#include "match/setpiece/setpiece.h"
#include "match/setpiece/cornerpos.h"
#include "match/setpiece/fkchoice.h"
#include "match/setpiece/fksituation.h"
#include "match/setpiece/fktaker.h"
#include "match/setpiece/penaltytaker.h"
#include "match/setpiece/restartplaces.h"
#include "match/setpiece/taker.h"
#include "match/teamai/periodend.h"
#include "match/teamai/modefiveattempt.h"
#include "match/teamai/referee.h"
#include "match/teamai/stoppage.h"
#include "match/teamai/teamai.h"
#include "net/transport/peerpacket.h"
#include "net/transport/transport.h"
#include "runtime/resslot.h"
#include "runtime/fade.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "runtime/view.h"
#include "sound/sound.h"

uint8_t SetPieceKicker = MT_PERSON_NONE;
uint8_t SetPiecePartner = MT_PERSON_NONE;
uint8_t mtDefendingSaved[2];
uint8_t mtPlayHoldByte;
uint8_t mtBallOutByte;
uint32_t mtSituationTimer;
uint16_t mtStoppageWait;
uint8_t mtFirstRestartByte;
uint8_t mtRestartByte;
uint8_t mtLaneHold;
int16_t mtMarkerX = 32767;
uint8_t mtReplayAvailable;
uint8_t mtReplayKind;
uint8_t mtReplayMarker;
uint8_t mtIntroByte;
uint8_t mtGoalLineOutByte;
uint8_t mtSavedKicker = MT_PERSON_NONE;
uint8_t mtCornerFlagWord;
uint8_t mtCornerVariantByte;
uint8_t mtCornerPostMarkByte;
uint8_t mtCornerPassDelayByte;
uint8_t mtReplayReturn[2];

namespace {

constexpr int16_t kMarkerHidden = 32767;
constexpr uint32_t kHeldLong = 8192;    // held bit 13: the long kick
constexpr uint32_t kHeldShort = 16384;  // held bit 14: the short kick
constexpr uint32_t kCornerVariantBit = 0x400;  // command bit 10: the corner taker's variant
constexpr uint32_t kHeldKickBits = 0xF000;
constexpr float kSpotClearance = 1280.0f;  // players keep this far from the corner spot
// Off the pitch over a goal line, as the restart placement reckons it (256
// beyond). A player at rest at his place stands within 256 of it and places
// lie 16 inside the line: one standing just over it there never moves.
constexpr float kOffPitchX = 13721.0f;
constexpr uint8_t kWalkBackStep = 30;
// The replay kind of the offside's incident: its replay hands play back to
// the stoppage's card check.
constexpr uint8_t kReplayKindOffside = 1;

// Per person: the corner partner's sub-state and wait counter.
uint8_t gPartnerSub[MT_PERSONS];
uint16_t gPartnerWait[MT_PERSONS];
float gPartnerTarget[MT_PERSONS][2];

uint32_t fps() { return mtFramesPerSecond ? mtFramesPerSecond : 60; }
void toStep(uint8_t s) { mtSetSeqState(SEQ_2_STEP, s); }
void toSituation(uint8_t s) { mtSetSeqState(SEQ_1_SITUATION, s); }
bool inModeFive() { return mtGameModeWord == 5; }
// Outside mode five, or in its sub-mode 4, the match plays as a match.
bool playsAsMatch() { return !inModeFive() || mtMode5IsSub4(); }
int groupOf(int n) { return n >= 12 ? 1 : 0; }
int teamOfPerson(int n) { return mtPersonAt(n)->team & 1; }

void setState(PersonRecord* p, uint8_t state, uint16_t s) {
    p->actionState = state;
    p->actionStep = s;
}

void startMotion(PersonRecord* p, int id) {
    if (p->motion) sysMotionStart(p->motion, id, 0);
}

// The person's step of all persons moves him by what his motion's movement leaves.
void loopAndMove(PersonRecord* p) {
    if (p->motion) sysMotionKeepInLoop(p->motion);
    actApplyMotionMovement(p->index);
}

uint32_t restartAngleOf(const PersonRecord* p) { return p->refDir; }

void placeAlong(PersonRecord* p, float x, float z, uint32_t angle, int32_t dist) {
    p->pos[0] = x + float(mtCosMul(angle, dist));
    p->pos[1] = 0.0f;
    p->pos[2] = z + float(mtNegSinMul(angle, dist));
}

void restoreDefending() { std::memcpy(SideOutOfPossession, mtDefendingSaved, 2); }

void setDefendingForTeam(int attackingTeam, bool save) {
    SideOutOfPossession[attackingTeam & 1] = 0;
    SideOutOfPossession[(attackingTeam & 1) ^ 1] = 1;
    if (save) std::memcpy(mtDefendingSaved, SideOutOfPossession, 2);
}

void allBehaviour(int b) {
    for (int i = 1; i < MT_PERSONS; i++) aiSetBehaviour(i, b);
}

void countDownWaits() {
    if (mtStoppageWait) mtStoppageWait--;
    if (mtSituationTimer) mtSituationTimer--;
}

uint8_t squadFoot(const PersonRecord* p) {
    const SquadParamRecord* sq = mtPersonSquad(p);
    return uint8_t(sq ? mtAbilityBits(sq->ability, ABIL_A0_FLAG) : 0);
}

// The replay of the incident comes back to the step after the one that left.
void replayIncident(uint8_t situation, uint8_t resumeStep) {
    mtReplayReturn[0] = situation;
    mtReplayReturn[1] = resumeStep;
    toSituation(SIT_11_REPLAY);
}

// The ball left the pitch low and near the goal after the named touches.
bool leftLowNearGoal() {
    return mtBall->goalLinePoint[1] > -1136.0f && std::fabs(mtBall->goalLinePoint[2]) < 2856.0f;
}

bool setPieceBankReady() { return taiIsSetPieceBankLoaded() || taiGetNeededSetPieceBank(SetPieceKicker) == 0; }

void loadSetPieceBank(int kicker) {
    if (const uint32_t bank = taiGetNeededSetPieceBank(kicker)) taiLoadSetPieceBank(bank);
}

// Turns a towards b until they are at most limit apart.
uint32_t clampAngle(uint32_t a, uint32_t b, uint32_t limit) {
    const int32_t d = int16_t(uint16_t(a - b));
    if (d > int32_t(limit)) return (b + limit) & 0xffffu;
    if (d < -int32_t(limit)) return (b - limit) & 0xffffu;
    return a & 0xffffu;
}

// Online the peer aims from the same direction, and no kick is decided yet.
void shareAim(uint32_t angle) {
    if (!netIsActive()) return;
    netKickDirWord = uint16_t(angle);
    netKickValue = 0;
}

}  // namespace

int mtRestartSceneChecks(uint8_t a, uint8_t b, uint8_t c, uint8_t cSkip, uint8_t d, uint8_t first) {
    switch (mtGetSeqState(SEQ_2_STEP) - first) {
    case 0:
        if (taiCheckSceneRequest()) mtSetSeqState(SEQ_2_STEP, a);
        return 1;
    case 1:
        if (taiCheckInjuredLeavesStep()) mtSetSeqState(SEQ_2_STEP, b);
        return 1;
    case 2: {
        const int r = taiCheckPendingSubstitution();
        if (r == 1) mtSetSeqState(SEQ_2_STEP, c);
        else if (r == 2) mtSetSeqState(SEQ_2_STEP, cSkip);
        return 1;
    }
    case 3:
        if (taiCheckInjuries()) mtSetSeqState(SEQ_2_STEP, d);
        return 1;
    default:
        return 0;
    }
}

void mtSetRestartByte(int value) { mtRestartByte = uint8_t(value); }

void mtOpenPlayReset() {
    SetPieceKicker = SetPiecePartner = MT_PERSON_NONE;
    std::memset(mtDefendingSaved, 0, 2);
    mtPlayHoldByte = mtBallOutByte = 0;
    mtSituationTimer = 0;
    mtStoppageWait = 0;
    mtFirstRestartByte = 0;
    mtRestartByte = 0;
    mtMarkerX = kMarkerHidden;
    mtReplayAvailable = mtReplayKind = mtReplayMarker = 0;
    mtIntroByte = mtGoalLineOutByte = 0;
    mtSavedKicker = MT_PERSON_NONE;
    mtCornerFlagWord = 0;
    mtCornerVariantByte = mtCornerPostMarkByte = mtCornerPassDelayByte = 0;
    mtIndirectFreeKick = 0;
    std::memset(mtReplayReturn, 0, 2);
    std::memset(gPartnerSub, 0, sizeof gPartnerSub);
    std::memset(gPartnerWait, 0, sizeof gPartnerWait);
}

// ---- open play ----

void mtOpenPlayStep() {
    mtRequestCameraMode(3);
    taiAutoSwitchStep();
    taiStepAllPersons();
    ballUpdateInPlay();
    switch (mtPhaseWord & 3) {
    case 0: recMinuteStatsStep(); break;
    case 3: sndPlayMatchEvent(15); break;
    default: break;
    }
    // The downed-player stoppage counts this frame and may disarm; in game
    // mode 5 the attempt clock runs.
    taiStoppageStep(1);
    if (inModeFive()) taiMode5ClockStep();
    refKnockStep();
    taiPlayDecisionStep();
    // Once time is up the referee ends the period at the first calm moment.
    if (taiCheckPeriodEnd()) return;
    if (refStopChecks() && mtHudWord(21) == 6) mtHudRequest20Set(7);
}

// ---- free-kick stoppage (situation 12) ----

void mtFoulStoppageStep() {
    switch (mtSituationStepNow()) {
    case FOUL_STOP_0_START:
        taiBeginStoppage();
        if (netIsActive()) netOnSituationStart();
        mtRestartKind = 4;
        mtBallOutByte = 0;
        taiStepRestartPlacement();
        sndPlayMatchEvent(4);
        toStep(FOUL_STOP_1_WAIT);
        return;
    case FOUL_STOP_1_WAIT: {
        taiStepRestartPlacement();
        countDownWaits();
        const PersonRecord* k = mtPersonAt(SetPieceKicker);
        const bool online = netIsActive() != 0;
        // Online both peers leave the stoppage together: the peer must have
        // reached it (or already left it for the out-of-play scene).
        const bool peerWith = !online || netPeerSeq[1] == SIT_12_FOUL_STOPPAGE || netPeerSeq[1] == SIT_23_POST_STOPPAGE_SCENE;
        const bool restartsTaken = !inModeFive() || mtMode5RestartAllowed();
        if (peerWith && mtBallOutByte && mtSituationTimer && !mtGoalLineOutByte && restartsTaken &&
            (online || k->actionState != ACT_71_REACTION)) {
            sndPlayMatchEvent(3);
            toSituation(SIT_23_POST_STOPPAGE_SCENE);
            return;
        }
        if (mtStoppageWait) return;
        mtReplayRecording = 0;
        if (online) {
            netSetPadExchange(0);
            netSetSyncMode(1);
            mtSetRandomSeed(mtSyncRandomSeed());
        } else if (mtSituationTimer == 45 && mtIntroByte == 0 && mtRandom(100) < 5 &&
                   mtSceneSituationInstalled(SIT_27_RANDOM_POST_STOPPAGE)) {
            // Now and then a short scene before the free kick; without its
            // scene nothing would ever leave that situation.
            toSituation(SIT_27_RANDOM_POST_STOPPAGE);
            return;
        }
        if (mtSituationTimer) return;
        mtPlayHoldByte = 0;
        if (playsAsMatch() && !sysFade(1, 16)) return;
        if (camGetFlags()) {
            camReset();
            mtCamClearCues();
            sysViewSetClip(50.0f, 16000.0f);
        }
        setDefendingForTeam(teamOfPerson(SetPieceKicker), false);
        allBehaviour(55);
        mtReplayAvailable = 1;
        if (!playsAsMatch()) {
            toStep(FOUL_STOP_2_CARD_CHECK);
        } else {
            // The replay is the offside's own: a kind left over from an
            // earlier restart's replay (a goal kick's shot, a corner's near
            // miss) would end it in that restart, with the players still
            // held for the stoppage.
            mtReplayKind = kReplayKindOffside;
            replayIncident(SIT_12_FOUL_STOPPAGE, FOUL_STOP_2_CARD_CHECK);
        }
        return;
    }
    case FOUL_STOP_2_CARD_CHECK: {
        bool falling = false;
        for (int i = 1; i < MT_PERSONS; i++)
            if (mtPersons[i].actionState == ACT_70_FOULED_PLAYER && mtPersons[i].actionStep == 12) falling = true;
        if (refCardPendingAtStop() && !falling) {
            MatchSeqState held;
            std::memcpy(held.level, mtSeqStatePtr(), MT_SEQ_LEVELS);
            held.level[SEQ_2_STEP] = FOUL_STOP_3_TO_FREE_KICK;
            refHoldRestart(&held);
            return;
        }
        toStep(FOUL_STOP_3_TO_FREE_KICK);
        return;
    }
    case FOUL_STOP_3_TO_FREE_KICK:
        mtCamClearCues();
        mtAddLossTime(5);
        rpResetRing();
        mtRestartKind = 4;
        mtSituationTimer = 0;
        if (inModeFive() && mtMode5IsSub0() && !mtMode5IsSpecialTask()) {
            mtHudRequest11Set();
            toSituation(SIT_4_CORNER);
        } else {
            toSituation(SIT_2_FREE_KICK);
        }
        return;
    default:
        toStep(FOUL_STOP_0_START);
        mtFoulStoppageStep();
        return;
    }
}

// ---- corner kick (situation 4) ----

void mtCornerShortChoice(int taker) {
    if (netIsActive()) return;
    const PersonRecord* t = mtPersonAt(taker);
    const SquadParamRecord* sq = mtPersonSquad(t);
    const bool penaltyBits = sq && (mtAbilityBits(sq->ability, ABIL_I15_W2)) == 3u;
    const int32_t d1 = mtRandom(100), d2 = mtRandom(100), d3 = mtRandom(100);
    // The corner's variant is its taker's style, 0 or 4 (the only ones a corner keeps).
    bool tried = (d1 <= 10 && t->setPieceStyle == 0) || (d2 <= 40 && t->setPieceStyle == 4);
    if (!tried) tried = d3 <= 30 && penaltyBits;
    if (!tried || mtIntroByte || mtScoreUpdateByte || SceneActiveByte) return;
    taiShowMatchScene(1);
    ballSetHolder(0);
    for (int i = 1; i < MT_PERSONS; i++) {
        PersonRecord* p = &mtPersons[i];
        if (!mtPersonIsAvailable(p)) continue;
        p->pos[0] = p->targetX;
        p->pos[2] = p->targetZ;
        startMotion(p, MOTION_STAND);
        setState(p, i == SetPiecePartner ? 47 : 7, 0);
    }
    mtCornerPairPlace();
}

void mtCornerPairPlace() {
    if (!mtIsValidPerson(SetPiecePartner) || SetPiecePartner == 0) return;
    PersonRecord* p = mtPersonAt(SetPiecePartner);
    float sx = 0.0f, sz = 0.0f;
    taiGetRestartSpot(&sx, &sz, SetPieceKicker);
    const float s = sx < 0.0f ? -1.0f : 1.0f;
    p->targetX = s * 13441.0f;
    p->targetZ = (sz < 0.0f ? -1.0f : 1.0f) * 939.0f;
    p->pos[0] = p->targetX;
    p->pos[2] = p->targetZ;
    const uint32_t toSpot = mtAngleTo(p->pos[0], p->pos[2], sx, sz);
    if (p->motion) sysMotionStart(p->motion, motExtraMotionForKind(68), 0);
    p->facing = uint16_t(toSpot);
    p->moveDir = uint16_t(toSpot);
    setState(p, ACT_26_GUARD_POST, 4);
}

void mtCornerStart() {
    const int k = SetPieceKicker;
    PersonRecord* t = mtPersonAt(k);
    mtClockRunning = 0;
    taiShowMatchScene(1);
    if (inModeFive() && !mtMode5IsSub4()) mtHudRequest26Set(0);
    spSetupCorner();
    taiTeamStep(1);
    plRefCaseClear();
    BallHolder = 0;
    for (int i = 1; i < MT_PERSONS; i++)
        if (mtPersonIsAvailable(&mtPersons[i])) mtPersons[i].receiveFlag = 0;
    float x = 0.0f, z = 0.0f;
    taiGetRestartSpot(&x, &z, k);
    ballPlace(x, z);
    t->setPieceStyle = uint32_t(spKickModeOfKicker(k));
    ballSetNoKicker();
    ballSetHolder(uint32_t(k));
    const float s = groupOf(k) == 0 ? 1.0f : -1.0f;
    const uint32_t aim = mtAngleTo(x, z, s * 11417.0f, 0.0f);
    t->restartFacing = aim;
    mtBall->dir = uint16_t(aim);
    shareAim(aim);
    if (t->motion) t->motion->foot = squadFoot(t);
    const uint8_t foot = t->motion ? t->motion->foot : 0;
    t->facing = uint16_t(foot == 0 ? aim - 4096 : aim + 4096);
    // Straight across the pitch, turned towards the halfway line.
    t->storedAngles[0] = uint16_t(clampAngle(mtAngleTo(x, z, 0.0f, z), mtAngleTo(x, z, x, 0.0f), 3584));
    setState(t, ACT_47_CORNER_TAKER, 1);
    spPlaceTakerForRunUp(k, t->facing);
    t->storedAngles[1] = uint16_t(t->restartFacing - t->facing);
    PersonRecord* keeper = mtPersonAt(mtGroupFirstPerson(groupOf(k) ^ 1));
    if (mtPersonIsAvailable(keeper)) {
        keeper->pos[0] = keeper->targetX;
        keeper->pos[2] = keeper->targetZ;
        keeper->facing = uint16_t(mtAngleTo(keeper->pos[0], keeper->pos[2], x, z));
        startMotion(keeper, MOTION_STAND);
        setState(keeper, ACT_7_MOVE_TO_POSITION, 0);
    }
    mtCornerPairPlace();
    mtGoalNetSetRestFlag();
    rpResetRing();
    mtMarkerX = kMarkerHidden;
    mtHudRequest00SetAll();
    taiHandControlToTaker(k, 6);
    mtFirstRestartByte = 1;  // a restart has been taken: later ones hand control over freely
    taiRequestRestartCamera();
    mtSituationTimer = 0;
}

namespace {

bool offPitchOnCornerSide(const PersonRecord& p, float spotX) {
    return std::fabs(p.pos[0]) >= kOffPitchX && p.pos[0] * spotX > 0.0f;
}

bool playersClearOfCorner() {
    float x = 0.0f, z = 0.0f;
    taiGetRestartSpot(&x, &z, SetPieceKicker);
    for (int i = 1; i < MT_PERSONS; i++) {
        const PersonRecord& p = mtPersons[i];
        if (i == SetPieceKicker || !mtPersonIsAvailable(&p)) continue;
        const float dx = p.pos[0] - x, dz = p.pos[2] - z;
        if (dx * dx + dz * dz < kSpotClearance * kSpotClearance) return false;
        if (offPitchOnCornerSide(p, x)) return false;
    }
    return true;
}

// One the corner waits for off the pitch over its goal line, on his way to
// his place, is walked straight back on first: his own run goes straight at
// the place, and from beside the goal that runs into the side netting, which
// holds him where he stands for good.
void walkBackOffPitchPlayers() {
    float x = 0.0f, z = 0.0f;
    taiGetRestartSpot(&x, &z, SetPieceKicker);
    for (int i = 1; i < MT_PERSONS; i++) {
        PersonRecord* p = &mtPersons[i];
        if (i == SetPieceKicker || !mtPersonIsAvailable(p) || p->actionState != ACT_7_MOVE_TO_POSITION) continue;
        if (offPitchOnCornerSide(*p, x)) setState(p, ACT_253_STOPPAGE_STAND, kWalkBackStep);
    }
}

void mtCornerSetup() {
    taiRestartReset();
    spSetKickMode(0);
    mtBallOutByte = 0;
    mtRestartKind = 2;
    taiBeginStoppage();
    // The wait for the places counts from this corner on.
    RestartWaitFrames = 0;
    setDefendingForTeam(teamOfPerson(SetPieceKicker), true);
    mtReplayAvailable = 0;
    mtReplayMarker = 0;
    if (playsAsMatch()) {
        const uint16_t* kinds = mtBall->prevTouchKinds;
        const bool header = kinds[0] == 11 || kinds[0] == 13;
        const bool fromCross = kinds[1] == 4 || kinds[2] == 4 || kinds[3] == 4;
        if (header && fromCross && leftLowNearGoal()) {
            mtReplayAvailable = 1;
            mtReplayKind = 3;
            mtReplayMarker = 1;
        }
    }
    if (!(inModeFive() && mtMode5IsSub0())) SetPieceKicker = uint8_t(spChooseTaker(SetPieceKicker));
    if (netIsActive()) netOnSituationStart();
    spSetupCorner();
    allBehaviour(1);
    spAssignFreeKickRoles(1, 1);
    taiStepRestartPlacement();
    sndPlayMatchEvent(2);
    toStep(CORNER_1_WAIT);
}

// A corner waits for the players walked back onto the pitch first.
void cornerPlacementStep() {
    walkBackOffPitchPlayers();
    taiStepRestartPlacement();
}
bool goalKickPlaced() { return taiRestartPlacementDone() != 0; }

// Corner step 1 and goal-kick step 3: the wait before the fade.
void restartWait(uint16_t sceneMotion, uint8_t next) {
    taiStepRestartPlacement();
    countDownWaits();
    if (mtStoppageWait || mtSituationTimer) return;
    mtReplayRecording = 0;
    mtPlayHoldByte = 0;
    if (netIsActive()) netSetPadExchange(0);
    if (!inModeFive()) hlStep(1);
    const PersonRecord* t = mtPersonAt(SetPieceKicker);
    if (t->motion && t->motion->motionId == sceneMotion) toSituation(SIT_26_CORNER_SCENE);
    else toStep(next);
}

// Corner step 2 and goal-kick step 4: the fade, then perhaps the replay.
void restartFade(uint8_t situation, uint8_t next) {
    taiStepRestartPlacement();
    if (playsAsMatch() && !sysFade(1, 16)) return;
    if (camGetFlags()) camReset();
    if (mtReplayAvailable && !taiHasHeldRestart()) {
        mtReplayAvailable = 0;
        replayIncident(situation, uint8_t(mtSituationStepNow() + 1));
        return;
    }
    toStep(next);
}

void mtCornerWait() { restartWait(1165, CORNER_2_FADE); }
void mtCornerFade() { restartFade(SIT_4_CORNER, CORNER_5_SCENE_CHECK); }

void mtCornerBank() {
    taiStepRestartPlacement();
    if (!mtFirstRestartByte && taiStopRestartIdleMotions()) return;
    // The taker's variant (his style) picks the corner's bank.
    mtPersonAt(SetPieceKicker)->setPieceStyle = uint32_t(spKickModeOfKicker(SetPieceKicker));
    loadSetPieceBank(SetPieceKicker);
    if (netIsActive()) netSetSyncMode(1);
    taiShowMatchScene(0);
    taiRestartWaitSet(TAI_HIDDEN_PLACEMENT_STEPS);
    toStep(CORNER_10_PLACE);
}

void mtCornerPlace() {
    // The players still walk to their places while the corner waits for them
    // (with nobody stepped, one standing too near waited for good). Past the
    // restart clock's 30 s, as a throw-in gives up on its thrower, the corner
    // is taken with them where they stand: one whose walk never ends (held
    // against the netting, still down) would otherwise hold the match.
    if (!playersClearOfCorner() && !taiRestartWaitOver()) {
        taiRestartPlacementBurst(RestartFastSteps, cornerPlacementStep, playersClearOfCorner);
        return;
    }
    if (!setPieceBankReady()) return;
    mtCornerShortChoice(SetPieceKicker);
    if (mtGetSeqState(SEQ_1_SITUATION) != SIT_4_CORNER) return;
    taiClearPadCommands();
    toStep(CORNER_13_START);
}

}  // namespace

void mtCornerKickStep() {
    restoreDefending();
    switch (mtSituationStepNow()) {
    case CORNER_0_SETUP: mtCornerSetup(); return;
    case CORNER_1_WAIT: mtCornerWait(); return;
    case CORNER_2_FADE: mtCornerFade(); return;
    case CORNER_3_RESTART_HOOK:
        if (taiRunRestartHook()) toStep(CORNER_5_SCENE_CHECK);
        return;
    case CORNER_4_SUBSTITUTION_NEED:
        taiStepRestartPlacement();
        toStep(taiCheckSubstitutionNeed() == 2 ? CORNER_3_RESTART_HOOK : CORNER_5_SCENE_CHECK);
        return;
    case CORNER_5_SCENE_CHECK:
    case CORNER_6_LEAVING_CHECK:
    case CORNER_7_SUBSTITUTION_CHECK:
    case CORNER_8_INJURY_CHECK:
        mtRestartSceneChecks(CORNER_6_LEAVING_CHECK, CORNER_7_SUBSTITUTION_CHECK, CORNER_8_INJURY_CHECK,
                             CORNER_11_REDRESS, CORNER_9_BANK, CORNER_5_SCENE_CHECK);
        return;
    case CORNER_9_BANK: mtCornerBank(); return;
    case CORNER_10_PLACE: mtCornerPlace(); return;
    case CORNER_11_REDRESS:
    case CORNER_12_REDRESS_WAIT:
        if (!taiFinishRedress()) return;
        spSetupRestartTaker();
        spSetupCorner();
        spAssignFreeKickRoles(1, 1);
        toStep(CORNER_9_BANK);
        return;
    case CORNER_13_START:
        mtCornerStart();
        // The taker aims and kicks from its action state; the referee's card
        // step is what the corner waits in.
        toStep(CORNER_14_TAKEN);
        return;
    case CORNER_14_TAKEN:
        // The taken corner plays on as the other restarts do: the picture
        // comes back and the persons and the ball step.
        if (!refCardStep(CORNER_13_START)) taiThrowInRun();
        return;
    default:
        toStep(CORNER_0_SETUP);
        mtCornerKickStep();
        return;
    }
}

// ---- goal kick (situation 9) ----

uint8_t mtGoalKickOpponent(int kicker) {
    const int o = plOwnNearestOther(kicker);
    if (o == kicker || o == 0 || !mtIsValidPerson(o)) return MT_PERSON_NONE;
    // Only a player inside the touch lines counts.
    if (std::fabs(mtPersonAt(o)->pos[2]) > MT_HALF_WIDTH) return MT_PERSON_NONE;
    return uint8_t(o);
}

namespace {

void mtGoalKickSetup() {
    spSetKickMode(0);
    mtBallOutByte = 0;
    mtRestartKind = 5;
    taiBeginStoppage();
    // The wait for the places counts from this goal kick on.
    RestartWaitFrames = 0;
    setDefendingForTeam(teamOfPerson(SetPieceKicker), true);
    mtReplayAvailable = 0;
    spPlaceAllForRestart();
    SetPiecePartner = mtGoalKickOpponent(SetPieceKicker);
    if (netIsActive()) netOnSituationStart();
    allBehaviour(4);
    taiStepRestartPlacement();
    sndPlayMatchEvent(2);
    mtReplayMarker = 0;
    if (playsAsMatch()) {
        const uint16_t k = mtBall->prevTouchKinds[0];
        if ((k == 4 || k == 9 || k == 10 || k == 13) && leftLowNearGoal()) {
            mtReplayAvailable = 1;
            mtReplayKind = 2;
            mtReplayMarker = 1;
        }
    }
    toStep(GOAL_KICK_3_WAIT);
}

void mtGoalKickPlace() {
    mtClockRunning = 0;
    mtFirstRestartByte = 1;
    taiShowMatchScene(1);
    mtGoalNetSetRestFlag();
    plRefCaseClear();
    BallHolder = 0;
    SetPieceKicker = mtSavedKicker;
    const int k = SetPieceKicker;
    PersonRecord* t = mtPersonAt(k);
    for (int i = 1; i < MT_PERSONS; i++)
        if (mtPersonIsAvailable(&mtPersons[i])) mtPersons[i].receiveFlag = 0;
    taiTeamStep(1);
    float x = 0.0f, z = 0.0f;
    taiGetRestartSpot(&x, &z, k);
    t->setPieceStyle = uint32_t(spKickModeOfKicker(k));
    BallHolder = uint8_t(k);
    const uint32_t angle = restartAngleOf(t);
    t->storedAngles[0] = uint16_t(angle);
    t->restartFacing = angle;
    mtBall->dir = uint16_t(angle);
    shareAim(angle);
    ballPlace(x, z);
    if (t->actionState == ACT_45_GOAL_KICK_TAKER) t->setPieceVariant = 0;
    if (t->setPieceVariant == 0) {
        spPlaceTakerForRunUp(k, angle);
        t->actionStep = 1;
    } else {
        const int variant = int(t->setPieceVariant);
        taiSideActivePair[groupOf(k)][0] = uint8_t(k);
        ballSetHolder(uint32_t(k));
        if (t->motion) sysMotionStart(t->motion, motExtraMotionForKind(variant == 1 ? 26 : 27), 0);
        if (variant == 2) {
            // The ball moves towards the middle for the foot that faces the touch line.
            const float zs = z < 0.0f ? -1.0f : 1.0f;
            const uint32_t toTouch = mtAngleTo(x, z, x, zs * MT_HALF_WIDTH);
            const bool inward = squadFoot(t) == (uint16_t(toTouch - angle) <= 32768u ? 1 : 0);
            ballPlace(x, inward ? z - zs * 40.0f : z + zs * 32.0f);
        }
        placeAlong(t, mtBall->pos[0], mtBall->pos[2], angle + 32768u, variant == 1 ? 256 : 288);
        if (t->motion) t->motion->foot = squadFoot(t);
        t->actionStep = 3;
    }
    t->actionState = ACT_45_GOAL_KICK_TAKER;
    if (t->motion) sysMotionBlendDone(t->motion);
    taiSwitchControlledPlayer(k, 6);
    mtAddLossTime(5);
    taiRequestRestartCamera();
    ballPredictPath(BALL_PREDICT_STEPS);
    mtMarkerX = kMarkerHidden;
    rpResetRing();
    taiCheckPendingSwapNotice();
    toStep(GOAL_KICK_2_TAKEN);
    for (int i = 1; i < MT_PERSONS; i++) {
        PersonRecord& p = mtPersons[i];
        if (mtPersonIsActive(&p) && p.motion && p.motion->object) objSetLodFixed(p.motion->object, 0);
    }
    mtHudRequest00SetAll();
    mtHudRequest11Set();
    taiRestartAiStep();
}

void mtGoalKickWait() { restartWait(1187, GOAL_KICK_4_FADE); }
void mtGoalKickFade() { restartFade(SIT_9_GOAL_KICK, GOAL_KICK_7_SCENE_CHECK); }

void mtGoalKickBank() {
    taiStepRestartPlacement();
    if (!mtFirstRestartByte && taiStopRestartIdleMotions()) return;
    mtSavedKicker = SetPieceKicker;
    PersonRecord* t = mtPersonAt(SetPieceKicker);
    if (t->actionState != ACT_45_GOAL_KICK_TAKER) t->setPieceVariant = netIsActive() ? 0 : (mtRandom(10) >= 8 ? 1 : 0);
    t->setPieceStyle = uint32_t(spKickModeOfKicker(SetPieceKicker));
    loadSetPieceBank(SetPieceKicker);
    if (netIsActive()) netSetSyncMode(1);
    taiShowMatchScene(0);
    taiRestartWaitSet(TAI_HIDDEN_PLACEMENT_STEPS);
    toStep(GOAL_KICK_12_READY);
}

void mtGoalKickReady() {
    // The players still walk to their places while the kick waits for them:
    // with nobody stepped, one still on his way (or getting up) waited for good.
    // Past the restart clock's 30 s the kick is taken as the corner is.
    if (!taiRestartPlacementDone() && !taiRestartWaitOver()) {
        taiRestartPlacementBurst(RestartFastSteps, taiStepRestartPlacement, goalKickPlaced);
        return;
    }
    if (!setPieceBankReady()) return;
    taiClearPadCommands();
    toStep(GOAL_KICK_1_PLACE);
}

}  // namespace

void mtGoalKickStep() {
    restoreDefending();
    switch (mtSituationStepNow()) {
    case GOAL_KICK_0_SETUP: mtGoalKickSetup(); return;
    case GOAL_KICK_1_PLACE: mtGoalKickPlace(); return;
    case GOAL_KICK_2_TAKEN:
        // As the corner: the taken goal kick plays on through the restart run.
        if (!refCardStep(GOAL_KICK_1_PLACE)) taiThrowInRun();
        return;
    case GOAL_KICK_3_WAIT: mtGoalKickWait(); return;
    case GOAL_KICK_4_FADE: mtGoalKickFade(); return;
    case GOAL_KICK_5_SUBSTITUTION_NEED:
        taiStepRestartPlacement();
        toStep(taiCheckSubstitutionNeed() == 2 ? GOAL_KICK_6_RESTART_HOOK : GOAL_KICK_7_SCENE_CHECK);
        return;
    case GOAL_KICK_6_RESTART_HOOK:
        if (taiRunRestartHook()) toStep(GOAL_KICK_7_SCENE_CHECK);
        return;
    case GOAL_KICK_7_SCENE_CHECK:
    case GOAL_KICK_8_LEAVING_CHECK:
    case GOAL_KICK_9_SUBSTITUTION_CHECK:
    case GOAL_KICK_10_INJURY_CHECK:
        mtRestartSceneChecks(GOAL_KICK_8_LEAVING_CHECK, GOAL_KICK_9_SUBSTITUTION_CHECK, GOAL_KICK_10_INJURY_CHECK,
                             GOAL_KICK_13_REDRESS, GOAL_KICK_11_BANK, GOAL_KICK_7_SCENE_CHECK);
        return;
    case GOAL_KICK_11_BANK: mtGoalKickBank(); return;
    case GOAL_KICK_12_READY: mtGoalKickReady(); return;
    case GOAL_KICK_13_REDRESS:
        // The kicker check: a taker who can no longer play is replaced there.
        if (!taiFinishRedress()) return;
        toStep(GOAL_KICK_11_BANK);
        return;
    default:
        toStep(GOAL_KICK_0_SETUP);
        mtGoalKickStep();
        return;
    }
}

// ---- penalty kick (situation 24) ----

namespace {

void mtPenaltySetup() {
    if (!sysFade(1, 16)) return;
    const int check = taiCheckSubstitutionNeed();
    if (check == 1) {
        toSituation(SIT_10_SCRIPTED_RESTART);
        return;
    }
    if (check == 2) {
        toStep(PENALTY_9_RESTART_HOOK);
        return;
    }
    taiRestartReset();
    spSetKickMode(0);
    mtBallOutByte = 0;
    mtRestartKind = 3;
    taiBeginStoppage();
    PersonRecord* k = mtPersonAt(SetPieceKicker);
    const SquadParamRecord* sq = mtPersonSquad(k);
    if (!sq || !sq->usable) {
        // The fouled kicker cannot go on: off the pitch before the kick.
        if (k->motion) {
            k->motion->active = 0;
            if (k->motion->object) objSetVisible(k->motion->object, 0);
        }
        k->receiveFlag = 0;
    }
    mtHudRequest26Set(0);
    setDefendingForTeam(teamOfPerson(SetPiecePartner), true);
    SetPieceKicker = uint8_t(spChooseTaker(SetPiecePartner));
    taiTeamStep(1);
    mtAddLossTime(12);
    float x = 0.0f, z = 0.0f;
    taiGetRestartSpot(&x, &z, SetPiecePartner);
    ballPlace(x, z);
    spSetupPenalty();
    allBehaviour(6);
    mtGoalNetSetRestFlag();
    rpResetRing();
    if (netIsActive()) netOnSituationStart();
    toStep(PENALTY_1_SCENE_CHECK);
}

void mtPenaltyPlace() {
    objSetSceneActive(1);
    plRefCaseClear();
    BallHolder = 0;
    const int k = SetPieceKicker;
    for (int i = 1; i < MT_PERSONS; i++) {
        PersonRecord* p = &mtPersons[i];
        if (!mtPersonIsAvailable(p) || p->actionState == ACT_255_INACTIVE) continue;
        startMotion(p, MOTION_STAND);
        p->targetX = p->pos[0];
        p->targetZ = p->pos[2];
        setState(p, ACT_49_PENALTY_BYSTANDER, 0);
    }
    PersonRecord* t = mtPersonAt(k);
    float x = 0.0f, z = 0.0f;
    taiGetRestartSpot(&x, &z, k);
    ballPlace(x, z);
    // The referee takes his place for the kick as at every restart: a foul
    // stoppage without a cut-scene leaves him in his foul state, which only
    // a restart's set-up ends.
    taiRefereeSetup(1);
    mtBall->dir = t->refDir;
    if (t->motion) t->motion->foot = squadFoot(t);
    spPlaceTakerForRunUp(k, mtBall->dir);
    spPreparePenaltyKick(k);
    const int g = groupOf(k);
    taiSideActivePair[g][0] = uint8_t(k);
    t->receiveFlag = 0;
    // A kick the AI asked of him in open play is no penalty kick: he aims
    // for the time the penalty gives him.
    t->kickRequest = 0;
    setState(t, ACT_54_PENALTY, 1);
    SetPiecePartner = uint8_t(mtGroupFirstPerson(g ^ 1));
    taiSideActivePair[g ^ 1][0] = SetPiecePartner;
    if (!mtFirstRestartByte) {
        const PersonRecord* keeper = mtPersonAt(SetPiecePartner);
        if (keeper->controllerSlot < 8) taiSwitchControlledPlayer(SetPiecePartner, 7);
        else taiSwitchControlledPlayer(k, 6);
    }
    sndPlayMatchEvent(5);
    mtHudRequest00SetAll();
    mtFirstRestartByte = 1;  // a restart has been taken: later ones hand control over freely
    mtRequestCameraMode(7);
    mtMarkerX = kMarkerHidden;
    mtSituationTimer = 0;
    taiCheckPendingSwapNotice();
    mtHudRequest00Set(1);
    taiSetPieceAiReset();
    toStep(PENALTY_8_TAKEN);
}

void mtPenaltyBank() {
    // The spot kick's style is the squad's, unfiltered: every style has its run-up on the spot.
    PersonRecord* t = mtPersonAt(SetPieceKicker);
    const SquadParamRecord* sq = mtPersonSquad(t);
    t->setPieceStyle = sq ? mtAbilityBits(sq->ability, ABIL_A5_W3) : 0;
    if (const uint32_t bank = taiGetNeededSetPieceBank(SetPieceKicker)) {
        taiLoadSetPieceBank(bank);
        objSetSceneActive(0);
        toStep(PENALTY_6_BANK_WAIT);
    } else {
        toStep(PENALTY_7_PLACE);
    }
}

void mtPenaltyRetake() {
    if (!taiFinishRedress()) return;
    spSetupRestartTaker();
    spSetupPenalty();
    toStep(PENALTY_5_BANK);
}

}  // namespace

void mtPenaltyKickStep() {
    restoreDefending();
    switch (mtSituationStepNow()) {
    case PENALTY_0_SETUP: mtPenaltySetup(); return;
    case PENALTY_1_SCENE_CHECK:
    case PENALTY_2_LEAVING_CHECK:
    case PENALTY_3_SUBSTITUTION_CHECK:
    case PENALTY_4_INJURY_CHECK:
        mtRestartSceneChecks(PENALTY_2_LEAVING_CHECK, PENALTY_3_SUBSTITUTION_CHECK, PENALTY_4_INJURY_CHECK,
                             PENALTY_10_RETAKE, PENALTY_5_BANK, PENALTY_1_SCENE_CHECK);
        return;
    case PENALTY_5_BANK: mtPenaltyBank(); return;
    case PENALTY_6_BANK_WAIT:
        if (taiIsSetPieceBankLoaded()) toStep(PENALTY_7_PLACE);
        return;
    case PENALTY_7_PLACE: mtPenaltyPlace(); return;
    case PENALTY_8_TAKEN:
        // As the corner: the placed penalty is taken and plays on through
        // the restart run.
        if (!refCardStep(PENALTY_7_PLACE)) taiThrowInRun();
        // Only the taker's strike ends the penalty; a taker taken out of his
        // penalty state before it would leave the match waiting here for
        // good, so play goes on from wherever the ball lies.
        if (mtGetSeqState(SEQ_1_SITUATION) == SIT_24_PENALTY && mtSituationStepNow() == PENALTY_8_TAKEN && mtPersonAt(SetPieceKicker)->actionState != ACT_54_PENALTY) {
            taiResetAllPersons();
            // Only the strike sends the keeper from his wait on the line to
            // his guess: without it he would wait there, no keeper at all,
            // until a later restart waits for him for good.
            const uint8_t keeper = SetPiecePartner;
            if (keeper >= 1 && keeper < MT_PERSONS) {
                const uint8_t st = mtPersonAt(keeper)->actionState;
                if (st == ACT_49_PENALTY_BYSTANDER || st == ACT_54_PENALTY) gkReturnToReady(keeper);
            }
        }
        return;
    case PENALTY_9_RESTART_HOOK:
        if (taiRunRestartHook()) toStep(PENALTY_0_SETUP);
        return;
    case PENALTY_10_RETAKE:
    case PENALTY_11_RETAKE_WAIT: mtPenaltyRetake(); return;
    default:
        toStep(PENALTY_0_SETUP);
        mtPenaltyKickStep();
        return;
    }
}

void mtPenaltyBystanderState(int n) {
    PersonRecord* p = mtPersonAt(n);
    if (p->actionStep == 7) {
        loopAndMove(p);
        return;
    }
    if (p->actionStep != 0 || n == SetPieceKicker) return;
    if (n == SetPiecePartner) {
        // The keeper's run-up kind by a draw of 5.
        static const uint8_t kKinds[5] = {57, 54, 56, 55, 57};
        const int32_t r = mtRandom(5);
        if (p->motion) sysMotionStartAtFrame(p->motion, motExtraMotionForKind(kKinds[r]), 0.0f);
        p->runSpeed = 0;
        p->facing = p->moveDir = p->refDir;
        p->actionStep = 7;
        return;
    }
    const PersonRecord* keeper = mtPersonAt(SetPiecePartner);
    const float signedX = groupOf(keeper->index) == 0 ? p->pos[0] : -p->pos[0];
    // Within 5504 of the penalty goal's line the players stand still.
    startMotion(p, signedX <= -7961.0f ? 0 : MOTION_STAND);
    if (p->motion) sysMotionSetSpeedPct(p->motion, 100 + mtRandomSpread(8));
    p->runSpeed = 0;
    const uint32_t toBall = mtAngleTo(p->pos[0], p->pos[2], mtBall->pos[0], mtBall->pos[2]);
    p->facing = p->moveDir = uint16_t(toBall);
    setState(p, ACT_7_MOVE_TO_POSITION, 0);
}

// ---- placed restart with one opponent (situation 28) ----

void mtPlacedRestartSetup(int walk) {
    taiShowMatchScene(1);
    rpResetRing();
    plRefCaseClear();
    BallHolder = 0;
    const int k = SetPieceKicker;
    float x = 0.0f, z = 0.0f;
    taiGetRestartSpot(&x, &z, k);
    ballPlace(x, z);
    taiTeamStep(1);
    for (int i = 1; i < MT_PERSONS; i++) {
        PersonRecord* p = &mtPersons[i];
        if (!mtPersonIsAvailable(p)) continue;
        if (p->motion) sysMotionBlendDone(p->motion);
        if (p->actionState == ACT_255_INACTIVE) continue;
        if (walk) {
            startMotion(p, MOTION_STAND);
            p->targetX = p->pos[0];
            p->targetZ = p->pos[2];
            setState(p, ACT_7_MOVE_TO_POSITION, 0);
        } else {
            setState(p, ACT_24_MOVING, 0);
        }
    }
    const int g = groupOf(k);
    taiSideActivePair[g][0] = uint8_t(k);
    // The nearest of the other group to the ball faces the kick.
    const int first = mtGroupFirstPerson(g ^ 1);
    int best = MT_PERSON_NONE;
    float bestD = 0.0f;
    for (int i = first; i < first + 11; i++) {
        const PersonRecord& p = mtPersons[i];
        if (!mtPersonIsAvailable(&p)) continue;
        const float dx = p.pos[0] - x, dz = p.pos[2] - z;
        const float d = dx * dx + dz * dz;
        if (best == MT_PERSON_NONE || d < bestD) {
            best = i;
            bestD = d;
        }
    }
    SetPiecePartner = uint8_t(best);
    PersonRecord* t = mtPersonAt(k);
    if (best != MT_PERSON_NONE) {
        taiSideActivePair[g ^ 1][0] = uint8_t(best);
        placeAlong(t, x, z, mtPersonAt(best)->refDir, 256);
    }
    t->facing = t->moveDir = t->refDir;
    startMotion(t, MOTION_STAND);
    setState(t, ACT_76_PLACED_RESTART, 0);
    mtPushLastToucher(uint32_t(k));
    if (best != MT_PERSON_NONE) {
        PersonRecord* o = mtPersonAt(best);
        placeAlong(o, x, z, t->refDir, 1792);
        o->facing = o->moveDir = o->refDir;
        startMotion(o, MOTION_STAND);
        setState(o, ACT_76_PLACED_RESTART, 1);
    }
    taiHandControlToTaker(k, 6);
    mtFirstRestartByte = 1;
    taiRequestRestartCamera();
    mtMarkerX = kMarkerHidden;
    mtSituationTimer = 0;
    mtHudRequest00SetAll();
    toStep(PLACED_9_TAKEN);
    taiCheckPendingSwapNotice();
    taiSetPieceAiReset();
}

void mtPlacedRestartStep() {
    switch (mtSituationStepNow()) {
    case PLACED_0_ENTRY: sit28Start(); return;
    case PLACED_5_EXIT: sit28Prepare(); return;
    case PLACED_1_SCENE_CHECK:
    case PLACED_2_LEAVING_CHECK:
    case PLACED_3_SUBSTITUTION_CHECK:
    case PLACED_4_INJURY_CHECK:
        mtRestartSceneChecks(PLACED_2_LEAVING_CHECK, PLACED_3_SUBSTITUTION_CHECK, PLACED_4_INJURY_CHECK,
                             PLACED_7_REDRESS, PLACED_5_EXIT, PLACED_1_SCENE_CHECK);
        return;
    case PLACED_6_SETUP:
        if (setPieceBankReady()) mtPlacedRestartSetup(1);
        else if (resIsNotQueued(4)) loadSetPieceBank(SetPieceKicker);  // nothing asked for it yet
        return;
    case PLACED_7_REDRESS:
    case PLACED_8_REDRESS_WAIT:
        if (!taiFinishRedress()) return;
        spSetupRestartTaker();
        toStep(PLACED_5_EXIT);
        return;
    case PLACED_9_TAKEN: refCardStep(PLACED_6_SETUP); return;
    case PLACED_10_RESTART_HOOK:
        if (taiRunRestartHook()) toStep(PLACED_0_ENTRY);
        return;
    default:
        toStep(PLACED_0_ENTRY);
        mtPlacedRestartStep();
        return;
    }
}

void mtPlacedRestartState(int n) {
    PersonRecord* p = mtPersonAt(n);
    loopAndMove(p);
    if (p->actionStep == 1) {
        if (mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY) {
            if (p->motion) sysMotionBlendDone(p->motion);
            setState(p, ACT_1_RUN, 0);
        }
        return;
    }
    if (p->actionStep != 0) return;
    taiApplyPadCommand(n);
    if (taiHasActiveController(n) && mtScoreUpdateByte) return;
    mtSituationTimer++;
    spAimStep(n);
    // The taker kicks by itself after a second and a half.
    if (mtSituationTimer >= fps() * 3 / 2 || (inModeFive() && mtMode5IsSub0())) p->heldWord = kHeldShort;
    if (netIsActive()) netAutoCommand(n);
    if (!(p->heldWord & kHeldKickBits)) return;
    mtReplayRecording = 1;
    mtRestartKind = 8;
    p->actionStep = 1;
    PersonRecord* ref = mtPersonAt(0);
    if (ref->motion && ref->motion->active) {
        startMotion(ref, 0);
        setState(ref, ACT_53_WALL, 0);
    }
}

// ---- corner taker and short-corner partner (action state 47) ----

namespace {

void takerAim(PersonRecord* p, int n, uint32_t limit) {
    loopAndMove(p);
    taiSideActivePair[groupOf(n)][0] = uint8_t(n);
    taiApplyPadCommand(n);
    uint32_t aim = p->restartFacing;
    if (p->commandWord & (1u << 7)) aim += 64;
    if (p->commandWord & (1u << 5)) aim -= 64;
    p->restartFacing = clampAngle(aim, p->storedAngles[0], limit);
    p->kickWord2 = 0;
}

}  // namespace

void mtCornerTakerState(int n) {
    PersonRecord* p = mtPersonAt(n);
    mtPersonSetAttention(n, 1);
    mtCornerFlagWord = 1;
    switch (p->actionStep) {
    case 0:
        p->runSpeed = 0;
        setState(p, ACT_7_MOVE_TO_POSITION, 0);
        return;
    case 1: {
        takerAim(p, n, 3328);
        if (!sysFadeInDone()) return;
        mtSituationTimer++;
        if (p->controlByte != 0 && mtSituationTimer >= fps() * 3 / 2) {
            if (inModeFive() && (mtMode5IsSub0() || mtMode5IsSub4()) && SetPiecePartner != MT_PERSON_NONE) {
                p->heldWord = mtRandom(6) != 0 ? kHeldLong : kHeldShort;
            } else {
                // The taker's team-mates are rated as receivers first: the
                // pass-target search serves only the rated holder. It looks
                // along the ball's aim, not along the taker's run to the ball.
                aiRatePassLanes(n);
                const bool mate = mtRandom(6) == 0 && aiPickPassReceiver(n, mtBall->dir, 50, 16384) > 0;
                p->heldWord = mate ? kHeldShort : kHeldLong;
            }
        }
        if (netIsActive()) netAutoCommand(n);
        spAimStep(n);
        // The taker's variant button sends the runners to the edge of the area.
        mtCornerVariantByte = (p->commandWord & kCornerVariantBit) ? 1 : 0;
        // The kind goes with the choice: without it the set-piece routine
        // finds no kick chosen and waits to choose one of its own.
        if (p->heldWord & kHeldLong) {
            p->passKind = SP_KIND_CHIP;
            setState(p, ACT_48_SET_PIECE_TAKER, 55);
        } else if (p->heldWord & kHeldShort) {
            p->passKind = SP_KIND_PASS;
            if (mtIsValidPerson(SetPiecePartner)) gPartnerSub[SetPiecePartner] = 0;
            mtRestartKind = 8;
            setState(p, ACT_48_SET_PIECE_TAKER, 2);
        }
        return;
    }
    case 2: {
        const PersonRecord* taker = mtPersonAt(SetPieceKicker);
        uint8_t& sub = gPartnerSub[n];
        uint16_t& wait = gPartnerWait[n];
        const float s = groupOf(n) == 0 ? 1.0f : -1.0f;
        const float zs = mtBall->pos[2] < 0.0f ? -1.0f : 1.0f;
        if (sub == 0) {
            // The partner holds his run for the pass delay once the taker runs up to play it short.
            if (taker->actionState == ACT_48_SET_PIECE_TAKER && taker->actionStep == 32) wait = mtCornerPassDelayByte;
            if (wait == 0) {
                gPartnerTarget[n][0] = s * 10649.0f - 512.0f + float(mtRandom(1536));
                gPartnerTarget[n][1] = zs * (4096.0f + float(mtRandom(1536)));
                sub = 1;
            } else {
                wait--;
            }
            return;
        }
        const float dx = mtBall->pos[0] - p->pos[0], dz = mtBall->pos[2] - p->pos[2];
        const int32_t dist = int32_t(std::sqrt(dx * dx + dz * dz));
        if (sub == 1) {
            const uint32_t dir = mtAngleTo(p->pos[0], p->pos[2], gPartnerTarget[n][0], gPartnerTarget[n][1]);
            if (!taiIsBallInReach(n, dist, 80)) {
                plRunStepGuarded(n, dir, dir, p->runSpeed, 0);
                return;
            }
            if (plStopStep(n, 0)) {
                wait = uint16_t(mtRandom(int32_t(fps())));
                sub = 2;
            }
            return;
        }
        if (wait == 0) {
            setState(p, ACT_7_MOVE_TO_POSITION, 0);
            return;
        }
        wait--;
        return;
    }
    default:
        return;
    }
}

// ---- goal-kick taker (action state 45) ----

void mtGoalKickLaunch(int n) {
    PersonRecord* p = mtPersonAt(n);
    BallRecord& b = *mtBall;
    b.spin = -5120 - mtRandom(2560);  // backspin
    b.curveSide = uint8_t(mtRandom(2));
    b.curveCounter = uint16_t(160 - mtRandom(48));
    int32_t speed = 29184 + mtRandom(2048);
    speed -= mtRandom(speed / 8);
    const SquadParamRecord* sq = mtPersonSquad(p);
    const int32_t kickAbility = sq ? int32_t(mtAbilityBits(sq->ability, ABIL_E0)) : 0;
    const int32_t liftAbility = sq ? int32_t(mtAbilityBits(sq->ability, ABIL_CROSSING)) : 0;
    if (mtRandom(4) == 0 && !mtChance(int16_t(mtRescale(kickAbility, 30)))) speed = speed * 96 / 100;
    const int32_t r5 = mtRandom(5);
    const int32_t e = (99 - mtRescale(liftAbility, 40)) / 10 + 8;
    const int32_t r = mtRandom(e);
    const int32_t lift = 56 + r5 + r;
    speed -= r * (188 + mtRandomSpread(64));
    ballKick(uint32_t(n), p->restartFacing, speed, lift, 0);
}

void mtGoalKickTakerState(int n) {
    PersonRecord* p = mtPersonAt(n);
    switch (p->actionStep) {
    case 0:
        if (p->motion) sysMotionStartAtFrame(p->motion, p->motion->motionId, 0.0f);
        p->actionStep = uint16_t(p->setPieceVariant == 0 ? 1 : 3);
        return;
    case 1: {
        takerAim(p, n, 4096);
        if (!sysFadeInDone()) return;
        mtSituationTimer++;
        // A computer taker decides whatever his held word holds: the ball
        // plans his behaviour runs meanwhile can leave a run command with
        // bit 12 in it, and waiting for that to clear waited for good.
        if (p->controlByte != 0 && mtSituationTimer >= fps() * 3 / 2) {
            if (mtRandom(8) != 0) {
                p->heldWord = kHeldLong;
            } else {
                bool free = SetPiecePartner == MT_PERSON_NONE;
                if (!free) {
                    const PersonRecord* o = mtPersonAt(SetPiecePartner);
                    const uint8_t near = o->nearest[groupOf(SetPiecePartner) ^ 1][0];
                    free = !mtIsValidPerson(near) || o->distTo[near] > 1024u * 1024u;
                }
                if (inModeFive() && SetPiecePartner == MT_PERSON_NONE) free = false;
                p->heldWord = free ? kHeldShort : kHeldLong;
            }
        }
        spAimStep(n);
        if (!(p->heldWord & (kHeldLong | kHeldShort))) return;
        mtRestartKind = 8;
        mtReplayRecording = 1;
        if (p->motion) p->motion->foot = squadFoot(p);
        if (p->heldWord & kHeldLong) {
            if (p->motion) sysMotionBlendFromPose(p->motion, 6);
            if (p->motion) sysMotionStart(p->motion, motExtraMotionForKind(25), 0);
            p->actionStep = 2;
        } else {
            if (p->motion) sysMotionStart(p->motion, motExtraMotionForKind(28), 0);
            setState(p, ACT_48_SET_PIECE_TAKER, 33);
        }
        return;
    }
    case 2:
        if (p->motion) p->facing = uint16_t(p->restartFacing);
        if (p->motion && sysMotionAtEventFrame(p->motion)) {
            plBallTouch(n, p->restartFacing, 0, 0, 0);
            mtGoalKickLaunch(n);
            ballSetSpinFromKickMotion(uint32_t(n));
            mtBall->state = BALL_RELEASED;
            ballNoteToucher(7);
            mtMarkKickMoment();
            const int frames = ballFindFrameWhen(-512.0f, 0);
            plAssignPassReceiver(n, 0, 1, mtBall->predX[frames > 0 ? frames - 1 : 0], mtBall->predZ[frames > 0 ? frames - 1 : 0]);
            taiResetAllPersons();
            mtPlayHoldByte = 1;
            sndPlayMatchEvent(2);
        }
        if (!p->motion || sysMotionEnded(p->motion)) gkReturnToReady(n);
        return;
    case 3:
        actApplyMotionMovement(n);
        if (p->motion && sysMotionAtEventFrame(p->motion)) {
            ballKick(uint32_t(n), p->restartFacing, 1280, 8, 0);
            ballSetSpinFromKickMotion(uint32_t(n));
        }
        if (!p->motion || sysMotionEnded(p->motion)) {
            if (p->motion) sysMotionStart(p->motion, motExtraMotionForKind(15), 0);
            float x = 0.0f, z = 0.0f;
            taiGetRestartSpot(&x, &z, n);
            ballPlace(x, z);
            mtClearLastTouchers();
            mtPushLastToucher(uint32_t(n));
            ballSetNoKicker();
            // The ball lies on the spot now: the taker aims and kicks it as
            // from a placed ball, once.
            p->actionStep = 1;
        }
        return;
    default:
        return;
    }
}

int mtOpenPlaySnapBlocks(MtSnapBlock out[3]) {
    out[0] = {gPartnerSub, sizeof gPartnerSub};
    out[1] = {gPartnerWait, sizeof gPartnerWait};
    out[2] = {gPartnerTarget, sizeof gPartnerTarget};
    return 3;
}
