/*
 * Runs a foul stoppage from whistle to restart as step routines driven by level 2 of the sequence
 * state. FoulSceneState carries the data between them: the start clears it, the settle ends by
 * having the cut-scene kind chosen, and the load turns that kind into a motion file and notes in
 * loaded whether the scene can play. The stage then places the actors or jumps to the finish. The
 * finish puts the players back, then names the next situation or restores a held restart.
 */
#include "match/scenes/programs/foul/foulstop.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <cstring>

#include "match/camera/camera.h"
#include "match/camera/camview.h"
#include "match/camera/pathqueue.h"
#include "match/camera/records/pendingstops.h"
#include "match/control/foulcontrol.h"
#include "match/control/motion/collisions.h"
#include "match/control/padcontrol.h"
#include "match/core/angles.h"
#include "match/core/behaviours.h"
#include "match/core/dressing.h"
#include "match/core/ballowner.h"
#include "match/core/foul.h"
#include "match/core/frame.h"
#include "match/core/goal.h"
#include "match/core/highlight.h"
#include "match/core/hud.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/openplay.h"
#include "match/core/sharedwords.h"
#include "match/core/person.h"
#include "match/core/proximity.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/scenes/programs/foul/foul_victim.h"
#include "match/scenes/framerate.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/placement.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/personroutines.h"
#include "match/scenes/framework/resources.h"
#include "match/scenes/programs.h"
#include "match/scenes/programs/foul/foulparts.h"
#include "match/scenes/programs/injuryscene.h"
#include "match/setpiece/behavioursetters.h"
#include "match/teamai/absence.h"
#include "match/teamai/injury.h"
#include <cstdint>
#include "match/setpiece/laneinjury.h"
#include "match/setpiece/restartplaces.h"  // spPlaceMarkers, spSeparateFromKicker
#include "match/teamai/throwin.h"       // taiThrowInRun
#include "match/setpiece/nearest.h"          // spPickNearestPairCore
#include "match/setpiece/taker.h"            // spAssignFreeKickRoles
#include "match/setpiece/restart.h"         // taiCheckPendingSwapNotice, taiUpdateSwapNotice
#include "match/setpiece/teamstep.h"          // taiChooseActivePair
#include "match/teamai/formplace.h"           // taiPlaceKickoffPositions, KickoffFormationTable
#include "sound/sound.h"                      // sndPlayCue
#include "match/teamai/personstate.h"
#include "match/teamai/settle.h"
#include "match/teamai/teamai.h"
#include "net/transport/received.h"
#include "net/transport/snapshot.h"
#include "net/transport/transport.h"
#include "render/renderer.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "runtime/resslot.h"

FoulSceneStateRecord FoulSceneState;

namespace {

constexpr uint8_t kStoppageStand = 253, kRefereeStand = 224;
// The stand's first step marks its person done with the ball (body contact
// only); the stoppage hands him over with that mark already made.
constexpr uint8_t kStandTouch = 3;
constexpr int kMotionSlot = 5;
constexpr int kSceneSlot = 5;
constexpr uint32_t kSceneFile = 151;  // the foul cut-scenes' scene data
constexpr MotionId kBenchMotion = 1334;
constexpr int16_t kFirstBankSceneMotion = 1435;

// (60 / fps) x 32 per frame: the same fade time at either rate.
uint8_t fadeSpeed() { return uint8_t(60.0f / float(scrFramesPerSecond()) * 32.0f); }

int offender() { return scrScenePersonIndex(SetPieceKicker); }
int victim() { return scrScenePersonIndex(SetPiecePartner); }

bool injuryOccurred() { return taiIncidentA.active != 0; }
int injuredPerson() { return scrScenePersonIndex(taiIncidentA.person); }

void setState(PersonRecord& p, uint8_t state, uint16_t step) {
    p.actionState = state;
    p.actionStep = step;
}

void showActive(PersonRecord& p, int on) {
    if (!p.motion) return;
    p.motion->active = uint8_t(on);
    if (p.motion->object) objSetVisible(p.motion->object, on);
}

void standAt447(PersonRecord& p) {
    if (p.motion) sysMotionStart(p.motion, MOTION_STAND, 0);
}

void clampUpperZ(PersonRecord& p) {
    if (p.pos[2] > 8729.0f) p.pos[2] = 8729.0f;
}

// A player handed back to the stoppage stand. The scene's hold on him (the
// touch block 255: out of the contacts and collisions) ends here with the
// stoppage: a restart set-up may move him on (the penalty's keeper goes
// straight to his goal and his wait) before the stand's first step runs,
// and no later state of his need write a touch mode.
void handToStand(PersonRecord& p) {
    setState(p, kStoppageStand, 0);
    scrTouchBlock(&p) = kStandTouch;
    clampUpperZ(p);
}

// The one-sided test: b is a positive turn of at most l from a.
bool positiveAtMost(uint32_t a, uint32_t b, uint32_t l) { return ((b - a) & 0xffff) <= l; }

bool inBox(const PersonRecord& p, float x0, float x1, float z0, float z1) {
    return p.pos[0] >= x0 && p.pos[0] <= x1 && p.pos[2] >= z0 && p.pos[2] <= z1;
}

void handBack(int situation) { mtSetSeqState(SEQ_1_SITUATION, uint8_t(situation)); }

// To the replay of the incident; it comes back to the restart.
void toReplay(int restart) {
    showActive(mtPersons[offender()], 1);
    mtReplayKind = 4;
    mtReplayReturn[0] = uint8_t(restart);
    mtReplayReturn[1] = 0;
    handBack(SIT_11_REPLAY);
}

}  // namespace

void scrFoulSceneReset() { std::memset(&FoulSceneState, 0, sizeof FoulSceneState); }

// Picks a base time by kind, foul class and join-in bits, then shortens it online. Kind 5 without
// bit 0x8000 gives 8.5 seconds, or 7.5 online; kind 8 of class 1 gives 5, or 3.5 online.
float scrFoulPlaySeconds() {
    const FoulSceneStateRecord& s = FoulSceneState;
    const bool online = netIsActive() != 0;
    float t;
    switch (s.kind) {
    case 1:
    case 4: t = 6.0f; break;
    case 3: t = s.foulClass == 1 ? 4.0f : 6.0f; break;
    case 5: t = (s.joinBits & 0x8000) ? 6.0f : 8.5f; break;
    case 6:
        t = (s.joinBits & 0x800) ? 3.5f : (s.joinBits & 0x1000) ? 4.5f : (s.joinBits & 0x2000) ? 5.5f : 3.0f;
        break;
    case 7:
    case 9: t = 5.0f; break;
    case 8: t = s.foulClass == 1 ? 5.0f : 6.0f; break;
    default: t = 7.0f; break;
    }
    if (!online) return t;
    switch (s.kind) {
    case 3: return 4.0f;
    case 4:
    case 5:
    case 7:
    case 9: return t - 1.0f;
    case 6: return t - 0.5f;
    case 8: return t - 1.5f;
    default: return t - 2.0f;
    }
}

uint16_t scrFoulMotionFile() {
    FoulSceneStateRecord& s = FoulSceneState;
    switch (s.kind) {
    case 1: return 74;
    case 2: return 80;
    case 3: return 81;
    case 4: return 78;
    case 5: return 75;
    case 7: return 73;
    case 6:
    case 9: return 76;
    case 8:
        if (s.foulClass == 1) return 76;
        return (s.joinBits & 0x80) ? 82 : 83;
    // The kind is rewritten along with the file, so that the play time, the staging and the finish
    // match the motions that get loaded.
    default: s.kind = 1; return 74;
    }
}

void scrFoulTakePeerSnapshots() {
    for (int i = 0; i < NET_SNAPSHOTS; i++) {
        PersonRecord& p = mtPersons[i];
        // Kept because the snapshot overwrites the position. x and z are judged apart, so a peer x
        // past the line is refused while its z can still be taken; a value exactly on the line
        // passes.
        const float x = p.pos[0], z = p.pos[2];
        // A motion of the scene banks (1435 on) is left as this side plays it.
        scrTakePeerSnapshot(i, netPersonSnapshots[i].motion < kFirstBankSceneMotion);
        // A coordinate beyond its line is not taken; the person keeps his own.
        if (std::fabs(p.pos[0]) > MT_HALF_LENGTH) p.pos[0] = x;
        if (std::fabs(p.pos[2]) > MT_HALF_WIDTH) p.pos[2] = z;
    }
}

void scrFoulStart() {
    FoulSceneStateRecord& s = FoulSceneState;
    std::memset(&s, 0, sizeof s);
    mtGoalNetSetRestFlag();
    mtHudRequest19Set(0);
    sndPlayCue(3);
    s.foulClass = refFoul.cls;
    mtRequestCameraMode(14);
    if (netIsActive()) scrFoulTakePeerSnapshots();
    taiStepAllPersons();
    ballUpdateInPlay();
    mtSituationTimer = 0;
    MatchSkipByte = 0;
    MatchCrowdByte = 0;
    plRestoreFoulController(victim());
    mtSetAllPlayersBehaviour(BEH_2_FREE_KICK_SETUP);
    if (injuryOccurred()) {
        const PersonRecord& hurt = mtPersons[injuredPerson()];
        const SquadParamRecord* sq = mtPersonSquad(&hurt);
        s.injuryClass = uint8_t(sq ? taiInjuryLeaveRoll(sq, hurt.team & 1) : 0);
    }
    if (netIsActive()) {
        // A class-1 roll on a side already short of a player, or any roll for a
        // victim without the AI flag, gives way to the absence left: 2 for a
        // long one, else none.
        if ((s.injuryClass == 1 && !scrSideHasNoUnavailable(victim())) || !mtPersons[victim()].formationPos) {
            const SquadParamRecord* sq = mtPersonSquad(&mtPersons[injuredPerson()]);
            s.injuryClass = sq && taiGetInjuryClass(sq, 1) == 2 ? 2 : 0;
        }
        netOnSituationStart();
        // The shared seed goes in ahead of scrFoulRollReaction, so that random draws from here on
        // start from the same point on both sides.
        mtSetRandomSeed(NetSharedSeed);
        mtRemainingTicks = uint16_t(NetSharedClock);
    }
    s.sendingOff = s.foulClass == 4 ? 1 : 0;
    const PersonRecord& v = mtPersons[victim()];
    const PersonRecord& o = mtPersons[offender()];
    // Tests the bearing from victim to offender, not the victim's own facing. A full turn is 65536
    // and the upper half counts: 40000 gives 1, 20000 gives 0. The mask brings negative angles
    // into range.
    s.victimSeesBack = (mtAngleTo(v.pos[0], v.pos[2], o.pos[0], o.pos[2]) & 0xffff) >= 32768 ? 1 : 0;
    scrFoulRollReaction();
    mtAdvanceSeqState(SEQ_2_STEP);
}

void scrFoulDropInjury() {
    if (!injuryOccurred()) return;
    const int hurt = injuredPerson();
    // scrFoulSettle gives a settled person another state, so the injury lasts only if the hurt
    // person is still in the fouled state by the end of the settle. Otherwise it is dropped before
    // the kind is chosen.
    if (mtPersons[hurt].actionState == ACT_70_FOULED_PLAYER) return;
    taiIncidentRestoreA(hurt);
    taiIncidentA.active = 0;
    FoulSceneState.injuryClass = 0;
}

// Holds persons one by one as they come to rest. The wait has a fixed length, so it ends even if
// someone has not settled.
void scrFoulSettle() {
    FoulSceneStateRecord& s = FoulSceneState;
    const float f = float(scrFramesPerSecond());
    uint32_t length = uint32_t(f * ((s.flags & FOUL_LONG_SETTLE) ? 3.5f : 2.4f));
    // At 60 frames a second the length above is 144 frames, or 210 for the long settle. An injury
    // with no kind set replaces either with 180.
    if (injuryOccurred() && s.kind == 0) length = uint32_t(f * 3.0f);
    taiStepAllPersons();
    ballUpdateInPlay();
    s.settleFrames++;
    mtSituationTimer++;
    const int off = offender();
    for (int i = 0; i < MT_PERSONS; i++) {
        PersonRecord& p = mtPersons[i];
        if (!p.motion || !p.motion->active) continue;
        if (i == 0) {
            if (p.actionState != ACT_225_REFEREE_AT_FOUL || p.actionStep != 13) setState(p, ACT_225_REFEREE_AT_FOUL, 13);
            continue;
        }
        // The settle test also turns persons onto their restart and may draw:
        // every active person takes it every frame.
        const bool ready = taiIsPersonSettled(i) && positiveAtMost(p.facing, p.moveDir, 16384) &&
                           !taiIsBlockedAhead(i, 768);
        // moveDir may lead facing by at most 16384, a quarter turn, counted one way with wrap:
        // facing 65000 and moveDir 1000 differ by 1536 and pass, the reverse differs by 64000 and
        // fails. A person in GK_130_READY is held without passing the tests.
        if (!ready && p.actionState != GK_130_READY) continue;
        aiSetBehaviour(i, BEH_55_SCENE_HELD);
        setState(p, i == off ? ACT_50_FOUL_OFFENDER : ACT_72_FOUL_BYSTANDER, 0);
    }
    if (s.settleFrames < length) return;
    if (!sysFade(1, fadeSpeed())) return;
    mtSituationTimer = 0;
    mtHudRequest00Set(0);
    scrFoulDropInjury();
    scrFoulChooseKind();
    mtAdvanceSeqState(SEQ_2_STEP);
}

// Moves through loadStep over several frames; 6 means finished, with or without a scene. The
// loaded field tells the two apart, and scrFoulStage plays a scene only when it is set.
void scrFoulLoad() {
    FoulSceneStateRecord& s = FoulSceneState;
    switch (s.loadStep) {
    case 0: s.loadStep = ModeFiveMatchFlag ? 6 : s.kind > 0 ? 1 : 6; break;
    case 1:
        if (!fileQueuesIdle()) break;
        // Set before any data has come: it means the scene is still wanted, and each failure below
        // puts it back to 0.
        s.loaded = 1;
        s.loadStep = 2;
        [[fallthrough]];
    case 2:
        // Kept in the record so that scrFoulEnsureBank can ask for the same file later; for kind 8
        // a second call would depend on joinBits as they are by then.
        s.motionFile = scrFoulMotionFile();
        resSetFileId(kMotionSlot, sysMotionBankFileId(s.motionFile));
        // A file the bank does not have can never arrive: the scene is dropped.
        if (!resLoad(kMotionSlot)) {
            s.loaded = 0;
            s.loadStep = 6;
            break;
        }
        s.loadStep = 3;
        break;
    case 3:
        if (resIsLoaded(kMotionSlot)) {
            s.loadStep = 4;
        } else if (resIsNotQueued(kMotionSlot)) {
            // The load was taken but ended without data (the file could not
            // be read): the stoppage goes on without its cut-scene.
            s.loaded = 0;
            s.loadStep = 6;
        }
        break;
    case 4:
        if (!scrSceneFile(kSceneFile)) {
            s.loaded = 0;
            s.loadStep = 6;
            break;
        }
        scrSlotLoad(scrSceneFile(kSceneFile), kSceneSlot);
        s.loadStep = 5;
        break;
    case 5:
        if (scrSlotReady(kSceneSlot)) s.loadStep = 6;
        break;
    default: break;
    }
    if (s.loadStep >= 6) mtAdvanceSeqState(SEQ_2_STEP);
}

int scrFoulEnsureBank() {
    const FoulSceneStateRecord& s = FoulSceneState;
    if (mtGetSeqState(SEQ_1_SITUATION) != SIT_6_FOUL_WHISTLE || !s.loaded || !s.kind) return 1;
    const uint32_t step = mtGetSeqState(SEQ_2_STEP);
    // From the accepted load (load step 4 on) to the finish.
    if (step < FOUL_SCENE_2_LOAD || step > FOUL_SCENE_6_FINISH || (step == FOUL_SCENE_2_LOAD && s.loadStep < 4)) return 1;
    return resEnsureLoaded(kMotionSlot, sysMotionBankFileId(s.motionFile));
}

// Works from where the offender and the referee stand now, so it must run after
// scrFoulStageActors. The box around the two is widened by 1792: offender x 1000 and referee x
// 3000 give -792 to 4792. Kind 3 spans the referee and the penalty spot instead.
void scrFoulHideBystanders() {
    const FoulSceneStateRecord& s = FoulSceneState;
    const int off = offender(), vic = victim();
    const PersonRecord& o = mtPersons[off];
    const PersonRecord& r = mtPersons[0];
    float x0, x1, z0, z1;
    if (s.kind != 3) {
        const bool lowX = o.pos[0] <= r.pos[0], lowZ = o.pos[2] <= r.pos[2];
        x0 = (lowX ? o.pos[0] : r.pos[0]) - 1792.0f;
        x1 = (lowX ? r.pos[0] : o.pos[0]) + 1792.0f;
        z0 = (lowZ ? o.pos[2] : r.pos[2]) - 1792.0f;
        z1 = (lowZ ? r.pos[2] : o.pos[2]) + 1792.0f;
    } else {
        // Around the penalty spot of the offender's quadrant.
        const float spotX = o.pos[0] > 0.0f ? 10649.0f : o.pos[0] < 0.0f ? -10649.0f : 0.0f, spotZ = 0.0f;
        auto span = [](float ref, float spot, float* lo, float* hi) {
            if (ref <= spot) {
                *lo = ref - 1280.0f;
                *hi = spot + 1024.0f;
            } else {
                *lo = spot - 1024.0f;
                *hi = ref + 1280.0f;
            }
        };
        span(r.pos[0], spotX, &x0, &x1);
        span(r.pos[2], spotZ, &z0, &z1);
    }
    for (int i = 1; i <= 22; i++) {
        PersonRecord& p = mtPersons[i];
        if (i == off || i == vic || p.actionStep < 10) continue;
        if (s.kind == 3 && !(p.motion && p.motion->active)) continue;
        if (inBox(p, x0, x1, z0, z1)) showActive(p, 0);
    }
}

void scrFoulTakePeerPositions() {
    netSetPositionsFromSnapshots(nullptr);
    // The snapshot's state value becomes the high byte of the angle: 64 gives 16384, a quarter
    // turn. The low byte is 0, so facings come in steps of 256.
    for (int i = 0; i < NET_SNAPSHOTS; i++) mtPersons[i].facing = uint16_t(netPersonSnapshots[i].state << 8);
    // Both sides now hold the same places, so a referee they put within 384
    // of the offender starts from the scene stand on both.
    constexpr MotionId kSceneStand = 1161;
    PersonRecord& r = mtPersons[0];
    const PersonRecord& o = mtPersons[offender()];
    const float dx = r.pos[0] - o.pos[0], dz = r.pos[2] - o.pos[2];
    // Squares are compared, so no root is needed: 300 and 200 apart give 130000, under 147456, and
    // the stand starts. A distance of exactly 384 does not count.
    if (r.motion && dx * dx + dz * dz < 384.0f * 384.0f) sysMotionStart(r.motion, kSceneStand, 0);
}

void scrFoulStage() {
    FoulSceneStateRecord& s = FoulSceneState;
    if (netIsActive()) {
        if (s.kind) netRaiseEvent(&netEvents, 0, netOwnPlayerId(), 12, 0, 5);
        mtSetRandomSeed(NetSharedSeed);
        scrFoulTakePeerPositions();
    }
    mtSituationTimer = 0;
    // A chosen scene that did not load is turned into kind 0 and class 1, which sends the code
    // below and scrFoulFinish down the path without a cut-scene.
    if (!s.loaded && s.kind) {
        s.foulClass = 1;
        s.kind = 0;
    }
    if (s.loaded && s.kind) {
        if (ModeFiveMatchFlag) {
            refFoul.cls = 1;
            s.kind = 0;
            mtSetSeqState(SEQ_2_STEP, FOUL_SCENE_6_FINISH);
            return;
        }
        scrFoulStageActors();
        scrFoulSetupOthers();
        scrFoulHideBystanders();
        mtAdvanceSeqState(SEQ_2_STEP);
        return;
    }
    if (mtGameModeWord == 5 && mtMode5IsSub0()) {
        MatchStoppageTime = 0;
        handBack(SIT_4_CORNER);
        return;
    }
    if (camGetFlags()) {
        camReset();
        grViewSetNearClip(50.0f);
        grViewSetFarClip(16000.0f);
    }
    mtSetSeqState(SEQ_2_STEP, FOUL_SCENE_6_FINISH);
}

void scrFoulPlay() {
    FoulSceneStateRecord& s = FoulSceneState;
    const uint32_t f = scrFramesPerSecond();
    // Worked out each frame, so a join-in bit that arrives during play moves the end at once: kind
    // 5 at 60 frames a second goes from 510 to 360 with bit 0x8000.
    const uint32_t end = uint32_t(float(f) * scrFoulPlaySeconds());
    // The screen is still dark from the settle. Fading in waits a tenth of a second, so at 60
    // frames a second it begins when the timer reads 7.
    if (mtSituationTimer > f / 10 && mtSituationTimer <= end) sysFade(0, fadeSpeed());
    taiStepAllPersons();
    if (!(s.flags & FOUL_BALL_STILL)) ballUpdateInPlay();
    if (camGetPendingCount() == 0) {
        plResolveCollisions();
        // The scene can be skipped once this flag is set, and it stays set for the rest of the
        // play. Kinds 3, 4 and 7 get it on the first pass, 6 and 9 when the referee's part is
        // over, and join bit 0 sets it for any kind.
        if ((s.joinBits & 1) || s.kind == 3 || s.kind == 4 || s.kind == 7 ||
            ((s.kind == 6 || s.kind == 9) && (s.flags & FOUL_REFEREE_DONE)))
            s.flags |= FOUL_END_ARMED;
        if (s.flags & FOUL_END_ARMED) {
            scrSetSkipPads(uint32_t(offender()));
            if (scrSkipPressed() & (0x8 | 0x1000)) {
                // Puts the timer past the end so that the test below leaves the step in this same
                // frame.
                mtSituationTimer = end + 1;
                MatchSceneSkipped = 1;
            }
        }
    }
    mtSituationTimer++;
    if (mtSituationTimer > end) {
        mtAdvanceSeqState(SEQ_2_STEP);
        return;
    }
    if (s.foulClass == 1) return;
    // Join bit 0 starts a count of half a second, 30 frames at 60 a second, before the offender's
    // name is posted. The flag makes that happen once; afterwards the same counter restarts and
    // counts the frames since posting.
    if ((s.joinBits & 1) && !(s.flags & FOUL_CAPTION_POSTED)) {
        if (++s.captionFrames >= f / 2) {
            s.captionFrames = 0;
            s.flags |= FOUL_CAPTION_POSTED;
            mtHudNameCaption(offender());
        }
    } else if (s.flags & FOUL_CAPTION_POSTED) {
        s.captionFrames++;
        mtHudRequest30Set5();
    }
}

void scrFoulFadeOut() {
    taiStepAllPersons();
    if (!(FoulSceneState.flags & FOUL_BALL_STILL)) ballUpdateInPlay();
    if (sysFade(1, fadeSpeed())) mtAdvanceSeqState(SEQ_2_STEP);
}

// Takes the first of six entries that has kind 1 and belongs to the offender. Its replay is shown
// only offline and if recIsReservedFoulScene accepts it; otherwise the held restart is restored.
void scrFoulResumeAdvantage(int off) {
    StoppageEntry* found = nullptr;
    for (int n = 0; n < 6 && !found; n++) {
        StoppageEntry* e = recGetStoppageEntry(n);
        if (e && e->kind == 1 && scrScenePersonIndex(e->person) == off) found = e;
    }
    if (found && recIsReservedFoulScene(found) && !netIsActive()) {
        for (int i = 1; i <= 22; i++) showActive(mtPersons[i], 1);
        found->replayed = 1;
        mtReplayKind = 10;
        ReplayStart = found->clock;
        handBack(SIT_11_REPLAY);
        return;
    }
    refRestoreHeldRestart();
}

// After a cut-scene the props, camera, scene slot and players are put back; without one, an injury
// may leave first and only the usable players are stood up. The exits at the end are tried in
// order of rank: held restart, injury, replay, free kick.
void scrFoulFinish() {
    FoulSceneStateRecord& s = FoulSceneState;
    const bool cut = s.kind != 0;
    const bool hurt = injuryOccurred();
    const int injured = injuredPerson(), vic = victim();
    if (cut) {
        mtHudRequest00Set(0);
        mtHudRequest31Set();
        SceneContext* rc = scrGetContext(0);
        for (int n = 0; n <= 3; n++) scrSetCardProp(rc, n, 0);
        scrSetProp9(rc, 0);
        scrSetProp10(rc, 0);
        PersonRecord& ref = mtPersons[0];
        if (ref.motion && ref.motion->object) objSetLodFixed(ref.motion->object, 0);
        setState(ref, kRefereeStand, 0);
        standAt447(ref);
        camReset();
        scrSlotRelease(kSceneSlot);
        for (int i = 1; i <= 22; i++) {
            PersonRecord& p = mtPersons[i];
            SquadParamRecord* sq = mtPersonSquad(&p);
            const bool unavailable = sq && sq->unavailable;
            const bool sceneMotion = p.motion && p.motion->motionId >= MOTION_ALIAS_FIRST;
            // The victim and unavailable players are stood up only if still in a scene motion.
            // Others are stood up regardless, save an injured player who is not the victim: he
            // keeps his motion.
            if (i == vic || unavailable) {
                if (sceneMotion) standAt447(p);
            } else if (!(hurt && i == injured)) {
                standAt447(p);
            }
            if (p.motion) {
                p.motion->poseBlend = 0;
                if (p.motion->object) objSetLodFixed(p.motion->object, 0);
            }
            if (sq && sq->usable) {
                showActive(p, 1);
                // With an injury, the victim and the injured player keep their state for the
                // situation that follows instead of going to the stand.
                if (!(hurt && (i == vic || i == injured))) handToStand(p);
            } else if (unavailable) {
                showActive(p, 1);
                if (p.motion) sysMotionStart(p.motion, kBenchMotion, 0);
            } else {
                showActive(p, 0);
            }
            if (!(sq && sq->usable)) {
                // A player who is not usable must not stay under a controller, so the record
                // pointing at him is cleared. An index past the records means there was none.
                const uint8_t rec = taiActiveControllerOf(i);
                if (rec < PAD_CONTROL_RECORDS) taiClearControllerPerson(rec);
            }
        }
        s.joinBits = 0;
        grViewSetProjDistance(1430.0f);
    } else {
        // When the injured person is the victim, or is not reported as treated, the next situation
        // is 16. One who is treated and is not the victim leads to 32.
        if (hurt) {
            const bool lying = scrIsTreatedInjured(injured);
            // Without the injury scenes the stoppage goes on to the restart.
            if (vic == injured || !lying) {
                if (mtSceneSituationInstalled(16)) return handBack(16);
            } else if (mtSceneSituationInstalled(32)) {
                InjuryFollowUp = 8;
                return handBack(32);
            }
        }
        for (int i = 1; i <= 22; i++) {
            PersonRecord& p = mtPersons[i];
            const SquadParamRecord* sq = mtPersonSquad(&p);
            if (!sq || !sq->usable || sq->unavailable) continue;
            standAt447(p);
            handToStand(p);
        }
    }
    const int penaltyRestart = scrFoulIsPenalty();
    // Tested ahead of the injury and replay exits below, so a held restart overrules them;
    // penaltyRestart is 0 in that case.
    if (taiHasHeldRestart()) return scrFoulResumeAdvantage(offender());
    if (cut && hurt && mtSceneSituationInstalled(16)) return handBack(16);
    // Classes 3 and 4 are replayed after a cut-scene whatever the restart. Class 2 outside the
    // area goes straight to the free kick, while a penalty is replayed in any class.
    if (cut && (s.foulClass == 3 || s.foulClass == 4)) return toReplay(penaltyRestart ? SIT_24_PENALTY : SIT_2_FREE_KICK);
    if (penaltyRestart) return toReplay(SIT_24_PENALTY);
    handBack(SIT_2_FREE_KICK);
}

// A recorded foul writes its position into the restart point.
int scrFoulIsPenalty() {
    if (taiHasHeldRestart()) return 0;
    const int area = recPenaltyAreaSide(RestartPoint[0], RestartPoint[2]);
    if (area == 0) return 0;
    // Offenders of an even side give a penalty away in area -1, those of an odd side in area 1. A
    // foul in the opposite area stays a free kick: side 0 with area 1 returns 0.
    const int sign = (mtPersons[offender()].side & 1) == 0 ? 1 : -1;
    return area == -sign;
}
