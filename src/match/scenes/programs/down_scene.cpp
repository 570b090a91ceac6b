/*
 * Plays the cut-scene around a downed player as a step machine on SEQ_2_STEP, called once a frame.
 * One route starts in open play and gathers the players while the picture fades out; the other
 * follows a foul and sends them off at once, with no gather step. Both then load the files, place
 * two players and the referee around the downed man, play for about five seconds and hand over to
 * the injury situation. The routes share the load, stage, play and end helpers and differ by the
 * action state and flag passed in. PlayerDownWork keeps the loader steps and the saved set-piece
 * pair between frames.
 */
#include "match/scenes/programs/down_scene.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include "match/actions/basic/geometry.h"
#include "match/camera/camera.h"
#include "match/core/angles.h"
#include "match/core/ballowner.h"
#include "match/core/behaviours.h"
#include "match/core/frame.h"
#include "match/core/hud.h"
#include "match/core/match.h"
#include "match/core/motionctl.h"
#include "match/core/openplay.h"
#include "match/core/sharedwords.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/squad.h"
#include "match/scenes/framerate.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/movedriver.h"
#include "match/scenes/framework/personroutines.h"
#include "match/scenes/framework/placement.h"
#include "match/scenes/framework/resources.h"
#include "match/scenes/programs/foul/foul_common.h"
#include "match/scenes/programs/foul/foul_victim.h"
#include "match/scenes/programs/foul/foulstop.h"
#include "match/setpiece/behavioursetters.h"
#include "match/setpiece/injuryrestart.h"
#include "match/setpiece/restart.h"
#include "match/teamai/absence.h"
#include "match/teamai/injury.h"
#include <cstdint>
#include "match/setpiece/laneinjury.h"
#include "match/setpiece/restartplaces.h"  // spPlaceMarkers, spSeparateFromKicker
#include "match/teamai/throwin.h"       // taiThrowInRun
#include "match/setpiece/nearest.h"          // spPickNearestPairCore
#include "match/setpiece/taker.h"            // spAssignFreeKickRoles
#include "match/setpiece/teamstep.h"          // taiChooseActivePair
#include "match/teamai/formplace.h"           // taiPlaceKickoffPositions, KickoffFormationTable
#include "sound/sound.h"                      // sndPlayCue
#include "match/teamai/settle.h"
#include "match/teamai/teamai.h"
#include "net/transport/scenewait.h"
#include "net/transport/transport.h"
#include "runtime/fade.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "runtime/resslot.h"

using namespace foul;

// The saved kicker and partner are written only by the after-foul start, so only the after-foul
// end may read them back.
PlayerDownWorkRecord PlayerDownWork;

namespace {
constexpr uint8_t kRefereeStand = 224, kStoppageStand = 253;
constexpr int kMotionSlot = 5, kSceneSlot = 5;
constexpr int kMotionFile = 79;
constexpr uint32_t kSceneFile = 151;
constexpr int kInjurySituation = 16;
// A squared distance, compared with distSq so that no root is needed.
constexpr uint32_t kNear2048 = 2048u * 2048u;
constexpr float kHideBox = 1280.0f;
// The skip answers of the skip pads: button 0x8 and button 0x1000.
constexpr uint32_t kSkipButtons = 0x1008;

// Scales the fade to the frame rate so that it lasts equally long in real time: 32 a frame at 60
// frames a second, 64 at 30. The result must fit a byte, which holds for rates of 8 and above (240
// at 8).
uint8_t fadeSpeed() { return uint8_t(60.0f / float(scrFramesPerSecond()) * 32.0f); }
SceneContext* ctx(int i) { return scrGetContext(uint32_t(i)); }
PersonRecord* downed() { return &mtPersons[scrDownedPerson()]; }

// A person without a squad entry counts as not usable here, so callers need no null test of their
// own.
bool usableAvailable(const PersonRecord* p) {
    const SquadParamRecord* sq = mtPersonSquad(p);
    return sq && sq->usable && !sq->unavailable;
}

void showActive(PersonRecord* p, int on) {
    if (!p->motion) return;
    p->motion->active = uint8_t(on);
    if (EngineObject* o = mtMotionCtrlObject(p->motion)) objSetVisible(o, on);
}

// The model drawn at its full detail throughout the cut-scene.
void fixModel(PersonRecord* p) {
    EngineObject* o = p->motion ? mtMotionCtrlObject(p->motion) : nullptr;
    if (!o) return;
    objCallMethod(o, 0);
    objSetLodFixed(o, 1);
}

int mirrorOf(const PersonRecord* p) { return p->motion ? p->motion->mirror : 0; }
void setMirror(PersonRecord* p, int m) {
    if (p->motion) p->motion->mirror = uint8_t(m ? 1 : 0);
}

// A walker off to his restart place in the scene's state.
void sendToPlace(int i, uint8_t state) {
    // The place must be picked before the facing is taken, since the direction is worked out from
    // targetX and targetZ.
    PersonRecord* p = &mtPersons[i];
    SceneContext* c = ctx(i);
    scrFoulPickPlace(c);
    p->facing = uint16_t(dirTo(p, p->targetX, p->targetZ));
    p->wantDir = p->facing;
    scrActorMoveReset(c, 1);
    aiSetBehaviour(i, BEH_55_SCENE_HELD);
    mtSetActionState(p, state, 3);
}

void hideHud() {
    mtHudRequest00Set(0);
    mtHudRequest19Set(0);
}

// The motion file and the scene data of the cut-scene; 1 once both are in.
// A file the bank or the scene table lacks never arrives: the scene plays on
// without it rather than wait for ever.
bool load(uint8_t& step) {
    // Moves at most one step a call, with the step kept by the caller between frames. If the
    // motion file can't be started and the scene file has no id, the steps run 0, 2, 4 and the
    // second call already returns true.
    switch (step) {
    case 0:
        resSetFileId(kMotionSlot, sysMotionBankFileId(kMotionFile));
        step = resLoad(kMotionSlot) ? 1 : 2;
        break;
    case 1:
        if (resIsLoaded(kMotionSlot)) step = 2;
        break;
    case 2:
        if (const FileId id = scrSceneFile(kSceneFile)) {
            scrSlotLoad(id, kSceneSlot);
            step = 3;
        } else {
            step = 4;
        }
        break;
    case 3:
        if (scrSlotReady(kSceneSlot)) step = 4;
        break;
    default: break;
    }
    return step >= 4;
}

// A1 and A2 from the sides of the downed player, and the referee, placed in
// the picture around him.
void stage(uint8_t state) {
    PersonRecord* d = downed();
    SceneContext* dc = ctx(d->index);
    plRefreshPersonGeometry(d->index, 1);
    for (int i = 1; i <= 22; i++) {
        PersonRecord* p = &mtPersons[i];
        if (p == d || !p->formationPos) continue;
        // Clears the spot where the actors will stand. With the downed player at x 500, players
        // from x -780 to 1780 are hidden if their z is within the same reach. This may hide the
        // very players picked below, which is why each is shown again after the pick.
        if (p->pos[0] >= d->pos[0] - kHideBox && p->pos[0] <= d->pos[0] + kHideBox && p->pos[2] >= d->pos[2] - kHideBox &&
            p->pos[2] <= d->pos[2] + kHideBox)
            showActive(p, 0);
    }
    // An even chance of a team-mate or an opponent. The second player is drawn separately, so both
    // may come from one team. These draws use the shared random sequence, so their number and
    // order must stay the same on both ends of a network match.
    const int sideA = mtRandom(2) == 0 ? d->side : !d->side;
    PersonRecord* a1 = &mtPersons[scrPickFreePerson(dc, sideA)];
    SceneContext* a1c = ctx(a1->index);
    SetPieceKicker = uint8_t(a1->index);
    fixModel(a1);
    showActive(a1, 1);
    startScene(a1, 155, 0.0f);
    scrTouchBlock(a1) = 255;
    // The side of the pitch decides the mirroring; x of exactly 0 is unmirrored. The first
    // player's flag is then copied to the other three, so that the whole group is mirrored alike.
    const bool mirrored = d->pos[0] < 0.0f;
    setMirror(a1, mirrored);
    // The sum is negative and wraps into the 16-bit angle: with a spread of 0, -8206 becomes 57330
    // and -22766 becomes 42770.
    a1->facing = uint16_t(mtRandomSpread(2048) - (mirrored ? 22766 : 8206));
    a1->moveDir = a1->facing;
    // The first player takes the downed man's spot and becomes the anchor: the downed man, the
    // second player and the referee are all placed relative to him. His position and facing must
    // therefore be final before the first scrPlaceRelative.
    a1->pos[0] = d->pos[0];
    a1->pos[2] = d->pos[2];
    setMirror(d, mirrorOf(a1));
    // Three of the lying motions need their own offset and angle; all others share the second set.
    const int lying = motionOf(d);
    if (lying == 1103 || lying == 1153 || lying == 1154) scrPlaceRelative(dc, a1c, 1.305f, 5.191f, 30.0f, 0);
    else scrPlaceRelative(dc, a1c, 1.37f, 5.518f, 50.0f, 0);
    // The last argument tells the roles apart within one action state: 0 and 1 for the two
    // players, 2 for the referee, 3 for those walking to their places.
    mtSetActionState(a1, state, 0);

    const int sideB = mtRandom(2) == 0 ? d->side : !d->side;
    PersonRecord* a2 = &mtPersons[scrPickFreePerson(dc, sideB)];
    SetPiecePartner = uint8_t(a2->index);
    fixModel(a2);
    showActive(a2, 1);
    if (a2->motion) sysMotionStartAtFrame(a2->motion, 1166, 48.0f);
    scrTouchBlock(a2) = 255;
    a2->runSpeed = 1664;
    setMirror(a2, mirrorOf(a1));
    ctx(a2->index)->actor->reaction = uint16_t(scrAliasOfSceneMotion(156));
    scrPlaceRelative(ctx(a2->index), a1c, 3.136f, -0.777f, -16.0f, 0);
    // Back by two strides of his walk, so that he walks into the picture.
    walkInLead(a2, 2.0f * 76.0f);
    mtSetActionState(a2, state, 1);

    PersonRecord* r = &mtPersons[0];
    fixModel(r);
    startScene(r, 116, 0.0f);
    setMirror(r, mirrorOf(a1));
    scrPlaceRelative(ctx(0), a1c, -3.304f, 10.536f, 135.0f, 0);
    mtSetActionState(r, state, 2);
    mtAdvanceSeqState(SEQ_2_STEP);
}

void play() {
    const uint32_t f = scrFramesPerSecond();
    taiStepAllPersons();
    ballUpdateInPlay();
    // The clock stands still until the fade has finished, so the full playing time is seen.
    if (!sysFade(0, fadeSpeed())) return;
    scrSetSkipPads(uint32_t(scrDownedPerson()));
    // A skip puts the timer at its limit, and the test below then ends the scene in the same
    // frame. Unskipped, it runs 300 frames at 60 a second.
    if (scrSkipPressed() & kSkipButtons) mtSituationTimer = f * 5;
    mtSituationTimer++;
    if (mtSituationTimer >= f * 5) mtAdvanceSeqState(SEQ_2_STEP);
}

// Every person back to the match's states, the downed player left lying for
// the injury scene, which takes the match on.
void end(int afterFoul) {
    // Nothing is restored until the fade has finished, so the changes below happen out of sight,
    // and once only, because the last line leaves this situation.
    if (!sysFade(1, fadeSpeed())) return;
    const int di = scrDownedPerson();
    PersonRecord* d = &mtPersons[di];
    for (int i = 0; i < MT_PERSONS; i++) {
        PersonRecord* p = &mtPersons[i];
        if (EngineObject* o = p->motion ? mtMotionCtrlObject(p->motion) : nullptr) objSetLodFixed(o, 0);
        const SquadParamRecord* sq = i ? mtPersonSquad(p) : nullptr;
        // The referee has no squad entry: he always takes part.
        const bool usable = i == 0 || (sq && sq->usable);
        if (!usable) {
            showActive(p, sq && sq->unavailable ? 1 : 0);
            continue;
        }
        showActive(p, 1);
        // The downed player is shown but keeps his motion and action state.
        if (i == di) continue;
        // Motions from the alias range are replaced by standing before the scene slot is released
        // further down.
        if (p->motion && p->motion->motionId >= MOTION_ALIAS_FIRST) {
            sysMotionStart(p->motion, MOTION_STAND, 0);
            p->motion->modelFlag = 0;
        }
        mtSetActionState(p, i == 0 ? kRefereeStand : kStoppageStand, 0);
    }
    SquadParamRecord* dsq = mtPersonSquad(d);
    if (dsq) {
        *mtSquadTreatmentFlag(dsq) = 0;
        *mtSquadSceneFlag(dsq) = 0;
    }
    RestartPresentation.injuredPerson = 0;
    InjuryRestartPending = uint8_t(afterFoul);
    const bool armed = taiIncidentA.active && taiIncidentB.active;
    // The class is 0 unless both incident records are active and the downed player has a squad
    // entry.
    FoulSceneState.injuryClass = uint8_t(armed && dsq ? taiGetInjuryClass(dsq, 0) : 0);
    if (afterFoul) {
        // Staging overwrote both with the two players of the scene; the restart after the foul
        // needs the earlier pair.
        SetPieceKicker = PlayerDownWork.savedKicker;
        SetPiecePartner = PlayerDownWork.savedPartner;
    }
    camReset();
    scrSlotRelease(kSceneSlot);
    mtSetSeqState(SEQ_1_SITUATION, kInjurySituation);
}

}  // namespace

// Looked up afresh from the incident record on each call, so that record must stay unchanged until
// the scene ends.
int scrDownedPerson() { return scrScenePersonIndex(taiIncidentA.person); }

void scrPlayerDownStart() {
    // Must be cleared for each scene: a step left at 4 would make the load report done at once.
    PlayerDownWork.openLoader = 0;
    mtSituationTimer = 0;
    sndPlayCue(3);
    InjuryFollowUp = 10;
    if (netIsActive()) {
        // The same seed on both ends makes the later random picks agree.
        mtSetRandomSeed(NetSharedSeed);
        netOnSituationStart();
    }
    PersonRecord* r = &mtPersons[0];
    const PersonRecord* d = downed();
    r->wantDir = uint16_t(dirTo(r, d));
    // Near him the referee walks up; from farther off he runs.
    mtSetActionState(r, ACT_77_WALK_AND_REACT, distSq(r, d) < kNear2048 ? 5 : 6);
    hideHud();
    mtRequestCameraMode(34);
    mtAdvanceSeqState(SEQ_2_STEP);
}

void scrPlayerDownGather() {
    const uint32_t f = scrFramesPerSecond();
    taiStepAllPersons();
    ballUpdateInPlay();
    mtSituationTimer++;
    const int di = scrDownedPerson();
    for (int i = 1; i <= 22; i++) {
        PersonRecord* p = &mtPersons[i];
        // The settle test turns a player onto his restart and may draw: every
        // player takes it every frame.
        const bool settled = taiIsPersonSettled(i) != 0;
        // Sends a player off once he has settled and his facing is within a quarter turn (16384)
        // of his movement. The action state test keeps a player already sent from being sent again
        // each frame.
        if (!settled || mtAngleDiff(p->facing, p->moveDir) > 16384 || p->actionState == ACT_77_WALK_AND_REACT || i == di ||
            !usableAvailable(p))
            continue;
        sendToPlace(i, ACT_77_WALK_AND_REACT);
    }
    // Two and a half seconds, 150 frames at 60 a second, before the fade begins. The timer is
    // cleared afterwards because the play step counts from 0.
    if (mtSituationTimer < f * 5 / 2) return;
    if (!sysFade(1, fadeSpeed())) return;
    mtSituationTimer = 0;
    MatchSceneBusy = 0;
    if (netIsActive()) {
        netSetPadExchange(0);
        netSceneWaitFlag = 1;
    }
    mtAdvanceSeqState(SEQ_2_STEP);
}

void scrPlayerDownLoad() {
    if (load(PlayerDownWork.openLoader)) mtAdvanceSeqState(SEQ_2_STEP);
}
void scrPlayerDownStage() { stage(ACT_77_WALK_AND_REACT); }
void scrPlayerDownPlay() { play(); }
void scrPlayerDownEnd() { end(0); }

void scrPlayerDownAfterFoulStart() {
    PlayerDownWork.foulLoader = 0;
    mtSituationTimer = 0;
    if (netIsActive()) mtSetRandomSeed(NetSharedSeed);
    const int di = scrDownedPerson();
    for (int i = 1; i <= 22; i++)
        if (i != di && usableAvailable(&mtPersons[i])) sendToPlace(i, ACT_78_WALK_AND_REACT_SECOND);
    // Must be saved before the stage step, which puts its own two players into these variables.
    PlayerDownWork.savedKicker = SetPieceKicker;
    PlayerDownWork.savedPartner = SetPiecePartner;
    hideHud();
    mtRequestCameraMode(35);
    mtAdvanceSeqState(SEQ_2_STEP);
}

void scrPlayerDownAfterFoulLoad() {
    if (load(PlayerDownWork.foulLoader)) mtAdvanceSeqState(SEQ_2_STEP);
}
void scrPlayerDownAfterFoulStage() { stage(ACT_78_WALK_AND_REACT_SECOND); }
void scrPlayerDownAfterFoulEnd() { end(1); }

// Handlers move on by advancing the step by one, so the step values must follow each other in the
// order of the cases.
void scrPlayerDownScene() {
    switch (mtGetSeqState(SEQ_2_STEP)) {
    case DOWN_0_START: scrPlayerDownStart(); break;
    case DOWN_1_GATHER: scrPlayerDownGather(); break;
    case DOWN_2_LOAD: scrPlayerDownLoad(); break;
    case DOWN_3_STAGE: scrPlayerDownStage(); break;
    case DOWN_4_PLAY: scrPlayerDownPlay(); break;
    case DOWN_5_END: scrPlayerDownEnd(); break;
    default: break;
    }
}

void scrPlayerDownAfterFoulScene() {
    switch (mtGetSeqState(SEQ_2_STEP)) {
    case DOWN_FOUL_0_START: scrPlayerDownAfterFoulStart(); break;
    case DOWN_FOUL_1_LOAD: scrPlayerDownAfterFoulLoad(); break;
    case DOWN_FOUL_2_STAGE: scrPlayerDownAfterFoulStage(); break;
    case DOWN_FOUL_3_PLAY: scrPlayerDownPlay(); break;
    case DOWN_FOUL_4_END: scrPlayerDownAfterFoulEnd(); break;
    default: break;
    }
}
