#include "match/core/shootout.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <cstring>

#include "match/camera/camera.h"
#include "match/control/control.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/behaviours.h"
#include "match/core/frame.h"
#include "match/core/goal.h"
#include "match/core/hud.h"
#include "match/core/foul.h"
#include "match/core/later.h"
#include "match/core/lookpass.h"
#include "match/core/setup.h"
#include "match/core/sharedwords.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/snapshot.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/scenes/scenes.h"
#include "match/setpiece/setpiece.h"
#include "match/setpiece/fkchoice.h"
#include "match/teamai/goalline.h"
#include "match/teamai/teamai.h"
#include "net/transport/peerpacket.h"
#include "net/transport/transport.h"
#include "render/renderer.h"
#include "runtime/fade.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "runtime/resslot.h"
#include "runtime/view.h"
#include "sound/sound.h"

ShootoutState mtShootout;
uint8_t mtShootoutResult = 255;
uint8_t MatchStoppageKind;

namespace {

constexpr int kSceneSlot = 5;            // the shoot-out's scene motion bank
constexpr int kLineup = 11;              // line-up entries per team
constexpr float kKickSpotX = -10649.0f;  // penalty spot of the -x goal
constexpr float kGoalLineX = 13465.0f;
constexpr float kNearGoalX = 12697.0f;   // 3 m in front of the goal line
constexpr float kWideZ = 991.0f;         // outside the posts
constexpr float kBarY = -624.0f;         // a ball centre above this is over the crossbar
// The end scene's own length: the deciding player's reaction, the run to
// him and the winners' celebration (660 motion frames) all fit in it. Its
// programs end it sooner; with nobody at a pad to skip, this is the end of
// a scene whose ends were not reached.
constexpr uint32_t kEndSceneSeconds = 20;

uint32_t gKeeperFrames;  // the keeper's frames in the current kick
uint8_t gSlotRefused;    // the scene bank could not be loaded
int32_t gExitJob;        // the abort registered with the network, 0 none

uint32_t fps() { return mtFramesPerSecond ? mtFramesPerSecond : 60; }
uint8_t fadeSpeed() { return netIsActive() ? 13 : 16; }
int score(int team) { return recGetShootoutScore(team); }
bool cameraIdle() { return camGetFlags() == 0; }
// The camera's pending moves: a path still on its way. A shot holding its
// last position (every preset holds so) leaves nothing to wait for; waiting
// on it would hold the kick until the camera's own reset, which waits for
// the next kick.
bool cameraPending() { return camPathMoving() != 0; }

EngineObject* personObject(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    return p->motion ? p->motion->object : nullptr;
}

void setLod(int person, int fixed) {
    if (EngineObject* o = personObject(person)) objSetLodFixed(o, fixed);
}

void startMotion(int person, int id) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (p->motion) sysMotionStart(p->motion, id, 0);
}

void setState(int person, uint8_t state, uint16_t step) {
    PersonRecord* p = mtPerson(uint32_t(person));
    p->actionState = state;
    p->actionStep = step;
}

// A load that cannot start (no file for the bank, or an empty file) has
// nothing to wait for: the shoot-out goes on without the scene motions.
void loadSceneBank(int bank) {
    resSetFileId(kSceneSlot, sysMotionBankFileId(bank));
    gSlotRefused = resLoad(kSceneSlot) ? 0 : 1;
}
bool sceneBankReady() { return gSlotRefused || resIsLoaded(kSceneSlot); }

void stepPersonsAndBall() {
    taiStepAllPersons();
    ballUpdateInPlay();
}

// The rule with the kick count byte as it stands.
bool decided() { return mtScoreMarginTest(score(0), score(1)) != 0; }

uint8_t usableEntries(int team) {
    uint8_t n = 0;
    const int first = mtGroupFirstPerson(team);
    for (int i = 0; i < kLineup; i++) {
        const SquadParamRecord* sq = mtPersonSquad(&mtPersons[first + i]);
        if (sq && sq->usable) n++;
    }
    return n;
}

void updateLeadFlags() {
    uint8_t& a = mtShootout.lead[0];
    uint8_t& b = mtShootout.lead[1];
    const int s0 = score(0), s1 = score(1);
    if (s0 > s1) {
        if (a != 2) {
            b = 1;
            a = 0;
        }
    } else if (s1 > s0) {
        if (b != 2) {
            a = 1;
            b = 0;
        }
    } else {
        a = a == 1 ? 2 : 0;
        b = b == 1 ? 2 : 0;
    }
    if (mtShootout.kickCount >= 10) a = b = 0;
}

void postResult() {
    if (mtShootoutResult == 0 || mtShootoutResult == 1) mtHudShootoutMark(mtShootoutResult);
}

// Keeper motion kinds by run-up choice 0..4.
const uint8_t kKeeperKinds[5] = {57, 54, 56, 55, 57};

void placeKeeper(int keeper) {
    PersonRecord* k = mtPerson(uint32_t(keeper));
    if (!netIsActive()) {
        mtShootout.runUpChoice = uint32_t(mtRandom(5));
    } else if (mtShootout.runUpChoice == 255) {
        // Both peers draw it from the shared generator.
        mtShootout.runUpChoice = netSyncRandom(5);
    }
    const uint32_t choice = mtShootout.runUpChoice < 5 ? mtShootout.runUpChoice : 0;
    if (k->motion) sysMotionStartAtFrame(k->motion, motExtraMotionForKind(kKeeperKinds[choice]), 0.0f);
    mtPersonSetAttention(keeper, 0);
    k->actionState = ACT_54_PENALTY;
    k->actionStep = 16;
    aiSetBehaviour(keeper, BEH_5_SHOOTOUT_WAIT);
    k->pos[0] = -13305.0f;
    k->pos[1] = 0.0f;
    k->pos[2] = 0.0f;
    k->facing = 0;
    k->moveDir = 0;
    k->runSpeed = 0;
}

void raiseOwnEvent(uint32_t bit, uint8_t value) { netRaiseEvent(&netEvents, 0, netOwnPlayerId(), bit, 0, value); }

// The peer's step (level 2 of its sequence state as last received).
bool peerAtStep(uint8_t step) { return netPeerSeq[SEQ_2_STEP] == step; }

// The kick's events for the peer: who kicked and whether it went in.
void raiseKickEvents(bool withSyncEvent) {
    const uint8_t kicker = mtShootout.kicker == MT_PERSON_NONE ? 0 : mtShootout.kicker;
    raiseOwnEvent(2, uint8_t(kicker + (mtShootoutResult == 1 ? 128 : 0)));
    if (withSyncEvent) raiseOwnEvent(6, 2);
    raiseOwnEvent(11, 2);
}

// The kick has decided the shoot-out: the winner, and everyone to the end scene.
void finishDecided() {
    ShootoutState& s = mtShootout;
    sndPlayMatchEvent(6);
    mtHudShootoutShow(0);
    mtHudRequest19Set(0);
    for (int i = 1; i < MT_PERSONS; i++)
        if (i != s.kicker && i != s.keeper) setState(i, ACT_74_SHOOTOUT_PERSON, 0);
    if (netIsActive()) {
        raiseKickEvents(false);
        if (netIsClient() && !netClientFrozen) {
            // The client stops where it stands: every motion goes on from its frame.
            netClientFrozen = 1;
            for (int i = 0; i < MT_PERSONS; i++)
                if (MotionCtrl* m = mtPersons[i].motion) sysMotionStartAtFrame(m, m->motionId, m->frame);
        }
    }
    mtReplayRecording = 0;
    mtPlayHoldByte = 0;
    s.timer = 0;
    mtMatchWinnerSide();
    for (int i = 1; i < MT_PERSONS; i++) aiSetBehaviour(i, BEH_55_SCENE_HELD);
    mtSetSeqState(SEQ_2_STEP, SHOOTOUT_7_END);
}

}  // namespace

void mtShootoutNetEvents() {
    if (!netIsActive()) return;
    const bool host = netIsHost() != 0;
    // The kick may go once both are ready: the host's event says so with 0,
    // the client's asks with 8. Until then the readiness is asked again.
    if (netAllPeersReady()) {
        raiseOwnEvent(7, host ? 0 : 8);
    } else if ((mtFrameCounter & 15) == 0) {
        if (host) netSendMemberList();
        else if (sysFadeIsIdle()) netSendReady();
    }
}

void mtShootoutReset() {
    std::memset(&mtShootout, 0, sizeof mtShootout);
    mtShootout.kicker = mtShootout.keeper = MT_PERSON_NONE;
    mtShootoutResult = 255;
    penaltyShootoutKick = 0;
    gKeeperFrames = 0;
    gSlotRefused = 0;
    gExitJob = 0;
}

void mtShootoutSetSkip(uint8_t v) { mtShootout.skip = v; }
uint8_t mtShootoutGetSkip() { return mtShootout.skip; }

uint8_t mtShootoutNextKicker(int team) {
    const uint8_t n = mtShootout.available;
    // Nobody usable: there is no entry to rotate through.
    if (n == 0) return MT_PERSON_NONE;
    const int first = mtGroupFirstPerson(team & 1);
    uint8_t idx = uint8_t(mtShootout.rotation[team & 1] % n);
    // Every entry is tried once; a team whose kickers are all inactive has none.
    for (uint8_t tries = 0; tries < n; tries++) {
        const PersonRecord& p = mtPersons[first + idx];
        if (p.motion && p.motion->active) {
            mtShootout.rotation[team & 1] = uint8_t(idx + 1);
            return uint8_t(first + idx);
        }
        idx = uint8_t((idx + 1) % n);
    }
    return MT_PERSON_NONE;
}

void mtShootoutStep() {
    using Fn = void (*)();
    static const Fn kSteps[SHOOTOUT_STEPS] = {mtShootoutInit,      mtShootoutLoad,     mtShootoutIntro, mtShootoutSetupKick,
                                 mtShootoutPlaceKick, mtShootoutRunUp,    mtShootoutKick,  mtShootoutEnd};
    const uint8_t step = mtGetSeqState(SEQ_2_STEP);
    if (step < SHOOTOUT_STEPS) {
        kSteps[step]();
    } else if (netIsActive()) {
        mtSetSeqState(SEQ_2_STEP, SHOOTOUT_0_INIT);
    }
}

void mtShootoutInit() {
    mtRestartKind = 7;
    const uint8_t skip = mtShootout.skip;
    // A shoot-out started again registers its abort afresh.
    if (gExitJob) netCancelExitJob(gExitJob);
    mtShootoutReset();
    mtShootout.skip = skip;
    refFoul.delay = REF_NO_FOUL;
    mtShootout.available = kLineup;
    for (int team = 0; team < 2; team++) {
        const uint8_t n = usableEntries(team);
        if (n < mtShootout.available) mtShootout.available = n;
    }
    mtShootout.sign = mtRandom(3) < 2 ? 1 : 65535;
    mtSetupPenaltyKicks();
    if (netIsActive()) netOnSituationStart();
    mtSetSeqState(SEQ_2_STEP, SHOOTOUT_1_LOAD);
}

void mtShootoutLoad() {
    ShootoutState& s = mtShootout;
    switch (s.loadStep) {
    case 0:
        loadSceneBank(144);
        s.loadStep = 1;
        break;
    case 1:
        if (sceneBankReady()) s.loadStep = 2;
        break;
    case 2:
        if (scrShootoutPropsPrepare()) s.loadStep = 3;
        break;
    case 3:
        mtRegularTimeOver = 1;
        mtClockRunning = 0;
        mtPlayHoldByte = 0;
        fxResetForPlay();
        objSetSceneActive(1);
        mtSetupPersons();
        taiRequestRedressAll();
        s.loadStep = 4;
        break;
    case 4:
        if (taiRedressStep()) break;
        objSetSceneActive(1);
        s.loadStep = 5;
        mtRequestCameraMode(17);
        mtLineUpAtTouchline();
        break;
    case 5:
        taiStepAllPersons();
        if (s.skip == 1) {
            s.timer = 0;
            // The intro's 30 seconds of walking at once.
            scrShootoutWalkOnForward(fps() * 30);
        }
        sysFade(0, fadeSpeed());
        s.loadStep = 10;
        break;
    case 6:
    case 8: {
        if (netIsActive()) mtSetRandomSeed(mtSyncRandomSeed());
        const bool mustScore = s.loadStep == 6;
        const int draw = mtRandom(2);
        int bank = 145;
        if (mustScore && draw == 1 && scrShootoutAltFileAllowed()) bank = 147;
        if (!mustScore && draw == 1) bank = 146;
        loadSceneBank(bank);
        s.loadStep = uint8_t(s.loadStep + 1);
        break;
    }
    case 7:
    case 9:
        if (!sceneBankReady()) break;
        s.loadStep = 0;
        mtSetSeqState(SEQ_2_STEP, SHOOTOUT_3_SETUP_KICK);
        break;
    case 10:
        scrLoadSceneResource(153);
        s.loadStep = 11;
        break;
    case 11:
        if (!sceneBankReady()) break;
        s.loadStep = 0;
        mtSetSeqState(SEQ_2_STEP, SHOOTOUT_2_INTRO);
        break;
    default:
        s.loadStep = 0;
        break;
    }
}

void mtShootoutIntro() {
    ShootoutState& s = mtShootout;
    if (s.timer == fps() * 30)
        for (int i = 1; i < MT_PERSONS; i++)
            if (mtPersonIsActive(&mtPersons[i])) setLod(i, 1);
    s.timer++;
    taiStepAllPersons();
    switch (s.introStep) {
    case 0:
        // Online the intro waits for the peer to be ready.
        if (netIsActive() && !netAllPeersReady()) break;
        mtHudShootoutIntro(1);
        s.introStep = 1;
        break;
    case 1:
        // The overlay takes the intro request when its intro has played.
        if (sysFade(0, fadeSpeed()) && !mtHudGetBit(49, 0)) {
            s.introStep = 2;
            if (netIsActive()) {
                // Once, on entering the fade-out: the shoot-out's sync mode and the shared seed.
                netSetSyncMode(netSyncModeByte == 5 ? 7 : 5);
                mtSetRandomSeed(mtSyncRandomSeed());
            }
        }
        break;
    case 2:
        if (sysFade(1, fadeSpeed())) s.introStep = 3;
        break;
    default:
        for (int i = 1; i < MT_PERSONS; i++) setLod(i, 0);
        s.introStep = 0;
        mtHudShootoutIntro(0);
        mtSetupPersons();
        taiRequestRedressAll();
        mtPlayHoldByte = 1;
        s.timer = 0;
        mtHudRequest00SetAll();
        mtSetSeqState(SEQ_2_STEP, SHOOTOUT_3_SETUP_KICK);
        scrShootoutStart();
        break;
    }
}

void mtShootoutSetupKick() {
    ShootoutState& s = mtShootout;
    switch (s.kickStep) {
    case 0:
        if (netIsActive() && !s.exitJobAdded) {
            gExitJob = netAddExitJob(mtShootoutAbort);
            s.exitJobAdded = 1;
        }
        if (taiRedressStep()) return;
        objSetSceneActive(1);
        plPadSlotsBindPersons();
        mtRequestCameraMode(18);
        s.kickStep = 1;
        return;
    case 1: {
        s.endFlag = 0;
        // The kick is not taken yet, and its taker waits for its whistle.
        penaltyShootoutKick = 0;
        penaltyGo = 0;
        mtGoalNetSetRestFlag();
        mtHudShootoutShow(1);
        mtHudShootoutRound();
        if (s.kickCount % 10 == 0) mtHudShootoutOpen();
        mtSetupPenaltyKicks();
        const int team = s.kickCount & 1;
        s.kicker = mtShootoutNextKicker(team);
        if (s.kicker == MT_PERSON_NONE) {
            // Nobody of the team can kick: the kick counts as missed.
            mtShootoutResult = 0;
            postResult();
            s.kickStep = 3;
            s.timer = 0;
            mtSetSeqState(SEQ_2_STEP, SHOOTOUT_6_KICK);
            return;
        }
        PersonRecord* k = mtPerson(s.kicker);
        if (EngineObject* o = personObject(s.kicker)) objSetVisible(o, 1);
        setLod(s.kicker, 1);
        const SquadParamRecord* sq = mtPersonSquad(k);
        k->setPieceStyle = sq ? mtAbilityBits(sq->ability, ABIL_A5_W3) : 0;
        setState(s.kicker, ACT_54_PENALTY, 0);
        aiSetBehaviour(s.kicker, BEH_5_SHOOTOUT_WAIT);
        mtHudNameCaption(s.kicker);
        SetPieceKicker = s.kicker;
        s.kickStep = 2;
        return;
    }
    case 2:
        if (const uint32_t bank = taiGetNeededSetPieceBank(s.kicker)) {
            taiLoadSetPieceBank(bank);
            objSetSceneActive(0);
            s.kickStep = 3;
        } else {
            s.kickStep = 4;
        }
        return;
    case 3:
        if (!taiIsSetPieceBankLoaded()) return;
        s.runUpChoice = 255;
        s.kickStep = 4;
        return;
    default:
        break;
    }
    // Sub-step 4: kicker and keeper take their places.
    objSetSceneActive(1);
    PersonRecord* k = mtPerson(s.kicker);
    spPlaceTakerForRunUp(s.kicker, 32768);
    k->facing = 32768;
    const SquadParamRecord* sq = mtPersonSquad(k);
    if (k->motion) k->motion->foot = uint8_t(sq ? mtAbilityBits(sq->ability, ABIL_A0_FLAG) : 0);
    k->kickWord = 0;
    k->kickWord2 = 0;
    if (s.kicker == 1 || s.kicker == 12) k->side = mtPerson(uint32_t(s.kicker + 1))->side;
    const int team = s.kickCount & 1;
    const int own = score(team) + 1, other = score(team ^ 1);
    const bool canDecide = mtScoreMarginTest(own, other) != 0;
    const bool penaltyBits = sq && (mtAbilityBits(sq->ability, ABIL_I15_W2)) == 3u;
    s.sceneFlag = 0;
    if (canDecide || penaltyBits) {
        const int32_t r = mtRandom(100);
        s.sceneFlag = r > 65 && k->setPieceStyle == 0 ? 1 : 0;
    }
    if (netIsActive()) s.sceneFlag = 0;
    s.keeper = (s.kickCount & 1) == 0 ? 12 : 1;
    placeKeeper(s.keeper);
    SetPiecePartner = s.keeper;
    s.timer = 0;
    KickMomentTimer = 0;
    mtShootoutResult = 255;
    gKeeperFrames = 0;
    LastToucherHistory[0] = MT_PERSON_NONE;
    mtRequestCameraMode(18);
    taiSetPieceAiReset();
    mtHudRequest19Set(1);
    mtPushLastToucher(0);
    if (netIsActive()) {
        netResetPeerReady();
        // Both peers set the kick up together: the client waits for the host
        // at its run-up, the host for the client at this set-up.
        if (!peerAtStep(netIsHost() ? SHOOTOUT_3_SETUP_KICK : SHOOTOUT_5_RUN_UP)) return;
        netClientFrozen = 0;
        netResendTimer = uint16_t(fps() * 15);
    }
    taiSwitchControlledPlayer(s.keeper, 0);
    if (EngineObject* o = personObject(0)) objSetVisible(o, 0);
    if (s.sceneFlag == 1) {
        s.ready = 0;
        setState(s.kicker, ACT_74_SHOOTOUT_PERSON, 0);
        setState(s.keeper, ACT_74_SHOOTOUT_PERSON, 0);
        mtPlayHoldByte = 0;
        mtSetSeqState(SEQ_2_STEP, SHOOTOUT_4_PLACE_KICK);
    } else {
        mtSetSeqState(SEQ_2_STEP, SHOOTOUT_5_RUN_UP);
    }
    s.kickStep = 0;
}

void mtShootoutPlaceKick() {
    ShootoutState& s = mtShootout;
    taiStepAllPersons();
    if (!s.ready) return;
    if (!sysFade(1, 16)) return;
    ballPlace(kKickSpotX + float(mtRandomSpread(8)), 0.0f);
    spPlaceTakerForRunUp(s.kicker, 32768);
    mtHudNameCaption(s.kicker);
    setState(s.kicker, ACT_54_PENALTY, 0);
    PersonRecord* g = mtPerson(s.keeper);
    g->pos[0] = -13401.0f;
    g->pos[1] = 0.0f;
    g->pos[2] = 0.0f;
    g->facing = 0;
    g->runSpeed = 0;
    if (g->motion) sysMotionStart(g->motion, motExtraMotionForKind(54), 0);
    g->controlByte = 0;
    setState(s.keeper, ACT_54_PENALTY, 16);
    sysViewSetClip(50.0f, 16000.0f);
    mtHudShootoutShow(1);
    mtHudRequest19Set(1);
    s.kickStep = 0;
    s.sceneFlag = 255;
    mtPlayHoldByte = 1;
    mtSetSeqState(SEQ_2_STEP, SHOOTOUT_5_RUN_UP);
}

void mtShootoutRunUp() {
    ShootoutState& s = mtShootout;
    switch (s.kickStep) {
    case 0:
        mtHudRequest19Set(1);
        s.kickStep = 1;
        return;
    case 1:
        mtPlayHoldByte = cameraIdle() ? 1 : 0;
        s.kickStep = 2;
        return;
    case 2:
        // A client's persons and ball follow the host's state.
        if (!netIsClient()) stepPersonsAndBall();
        if (sysFade(0, fadeSpeed())) {
            // The whistle: the taker waiting behind the ball may go.
            sndPlayMatchEvent(5);
            penaltyGo = 1;
            s.kickStep = 3;
        }
        return;
    default:
        if (netIsClient()) {
            // The client takes no kick itself: it asks to go, then waits for the host's result.
            mtShootoutNetEvents();
            if (mtShootoutResult != 255) {
                postResult();
                s.timer = 0;
                mtSetSeqState(SEQ_2_STEP, SHOOTOUT_6_KICK);
            }
            return;
        }
        stepPersonsAndBall();
        mtShootoutNetEvents();
        if (penaltyShootoutKick == 1) {
            s.timer = 0;
            mtSetSeqState(SEQ_2_STEP, SHOOTOUT_6_KICK);
        }
        return;
    }
}

void mtShootoutJudge() {
    if (netIsClient() || mtShootout.keeper == MT_PERSON_NONE) return;
    const float x = mtBall->pos[0];
    const float far = std::fabs(x);
    const uint32_t goalward = x < 0.0f ? 32768u : 0u;
    const bool away = mtAngleDiff(mtBall->dir, goalward) > 68;
    if (far >= kGoalLineX) mtGoalUpdateRegion();
    uint8_t r = 255;
    if (mtGoal.goalEvent) r = 0;
    if (far >= kGoalLineX && LastToucherHistory[0] == MT_PERSON_NONE) r = 0;
    if (away && far >= kNearGoalX && mtBall->pos[1] < kBarY) r = 0;
    if (gKeeperFrames < fps() * 7) gKeeperFrames++;
    else r = 0;
    if (std::fabs(mtBall->pos[2]) >= kWideZ) r = 0;
    // The goal test reads where the ball crossed the line; only a ball beyond
    // it now is this kick's (the point of an earlier kick stays noted).
    if (far >= kGoalLineX && taiIsBallInGoalMouth()) r = 1;
    if (r != 255) {
        mtShootoutResult = r;
        postResult();
    }
}

void mtShootoutKick() {
    ShootoutState& s = mtShootout;
    if (cameraIdle() && s.kickStep == 0) mtPlayHoldByte = 1;
    if (netIsClient() && !netClientFrozen) {
        // The host's state carries the client on; only the end is its own.
        if (decided()) finishDecided();
        return;
    }
    if (netIsHost()) mtShootoutNetEvents();
    taiStepAllPersons();
    ballUpdateInPlay();
    if (mtShootoutResult == 255) {
        mtShootoutJudge();
        if (mtShootoutResult != 255) s.timer = 0;
    }
    scrShootoutKeeperReact();
    if (cameraPending()) return;
    s.timer++;
    if (mtShootoutResult == 255) {
        if (s.timer <= fps() * 5) return;
        // Nothing came of the kick in five seconds: it is a miss.
        mtShootoutResult = 0;
        mtHudShootoutMark(0);
        s.timer = 0;
        return;
    }
    const bool over = decided();
    if (s.timer <= (over ? fps() / 2 : fps() * 3)) return;
    if (!over) {
        if (s.kickStep == 0) {
            mtPlayHoldByte = 0;
            return;
        }
        if (!sysFade(1, fadeSpeed())) return;
        if (netIsActive() && !peerAtStep(netIsHost() ? SHOOTOUT_6_KICK : SHOOTOUT_3_SETUP_KICK)) return;
        s.kickCount++;
        s.kickStep = 0;
        setLod(s.kicker, 0);
        setLod(s.keeper, 0);
        if (s.kickCount > 0 && (s.kickCount & 1) == 0) updateLeadFlags();
        s.kickStep = 1;
        s.nextKick = 1;
        const int a = score(0), b = score(1);
        const bool even = (s.kickCount & 1) == 0;
        if (mtScoreMarginTest(a, b)) {
            s.loadStep = 6;  // a miss by the next kicker ends it
            mtSetSeqState(SEQ_2_STEP, SHOOTOUT_1_LOAD);
        } else if (even ? mtScoreMarginTest(a + 1, b) : mtScoreMarginTest(a, b + 1)) {
            s.loadStep = 8;  // a goal by the next kicker wins it
            mtSetSeqState(SEQ_2_STEP, SHOOTOUT_1_LOAD);
        } else {
            mtSetSeqState(SEQ_2_STEP, SHOOTOUT_3_SETUP_KICK);
        }
        for (int i = 1; i < MT_PERSONS; i++) startMotion(i, MOTION_STAND);
        if (netIsActive()) {
            netResetPeerReady();
            raiseKickEvents(true);
            if (netIsClient()) netClientFrozen = 1;
        }
        return;
    }
    finishDecided();
}

void mtShootoutEnd() {
    ShootoutState& s = mtShootout;
    scrShootoutKeeperReact();
    if (scrShootoutSceneCheck(s.kicker) & 0x1008) s.endFlag = 1;
    if (cameraPending()) return;
    stepPersonsAndBall();
    s.timer++;
    if (s.timer > fps() * kEndSceneSeconds) s.endFlag = 1;
    if (!s.endFlag) return;
    if (!sysFade(1, fadeSpeed())) return;
    mtShootoutResult = 255;
    mtHudShootoutShow(0);
    s.skip = 0;
    s.timer = 0;
    mtSetMatchVariant(2);
    if (netIsActive()) {
        netSetSyncMode(1);
        netCancelExitJob(gExitJob);
        gExitJob = 0;
        s.exitJobAdded = 0;
    }
    camReset();
    resRelease(kSceneSlot);
    scrShootoutRestoreSides();
    mtSetSeqState(SEQ_1_SITUATION, SIT_10_SCRIPTED_RESTART);
}

int mtShootoutAbort() {
    // The network runs this job once and frees it.
    gExitJob = 0;
    mtShootout.exitJobAdded = 0;
    mtSetMatchVariant(2);
    mtShootoutResult = 255;
    mtShootout.skip = 0;
    mtHudShootoutShow(0);
    mtShootout.timer = 0;
    camReset();
    resRelease(kSceneSlot);
    scrShootoutRestoreSides();
    return 1;
}

int mtShootoutSnapBlocks(MtSnapBlock out[1]) {
    out[0] = {&gKeeperFrames, sizeof gKeeperFrames};
    return 1;
}
