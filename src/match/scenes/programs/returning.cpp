/*
 * Brings a treated player back on as a five-step machine whose current step is held in SEQ_2_STEP.
 * scrReturnScene dispatches on that word, and a handler moves the scene on by writing the next
 * step: start, load, place, run, end. The load, run and end steps are entered again on later calls
 * until the file or the fade is done, while start and place each finish in one call.
 * RestartPresentation.leavingPerson tells them who returns, with 255 for nobody, in which case
 * start goes straight to the end step. The end step is therefore the one way out, and it hands
 * over to the pending restart.
 */
#include "match/scenes/programs/returning.h"
#include "match/core/actionstates.h"

#include "match/camera/records/records.h"
#include "match/core/angles.h"
#include "match/core/behaviours.h"
#include "match/core/frame.h"
#include "match/core/hud.h"
#include "match/core/sharedwords.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/squad.h"
#include "match/scenes/framerate.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/personroutines.h"
#include "match/setpiece/injuryrestart.h"
#include <cstdint>
#include "match/setpiece/restart.h"
#include "match/teamai/absence.h"
#include "match/teamai/teamai.h"
#include "net/transport/transport.h"
#include "runtime/fade.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "runtime/resslot.h"

ReturnSceneWorkRecord ReturnSceneWork;

namespace {

constexpr int kMotionSlot = 5;
constexpr int kMotionFile = 72;    // the returning player's scene motions
constexpr uint8_t kStoppageStand = 253, kRefereeStand = 224;
constexpr float kReturnX = 4488.33f, kReturnZ = 8857.0f;  // by the halfway line, just off the pitch

// (60 / fps) x 32 per frame: the same fade time at either rate.
uint8_t fadeSpeed() { return uint8_t(60.0f / float(scrFramesPerSecond()) * 32.0f); }

// Returned by reference so that scrReturnEnd can clear the same word the other helpers read.
uint16_t& returning() { return RestartPresentation.leavingPerson; }
bool hasReturning() { return returning() != 255; }
// Call this only after hasReturning, or in steps 2 and 3, which are reached only with a person
// set: 255 is a marker and not a person number.
PersonRecord* returningPerson() { return scrGetContext(returning())->person; }

void showActive(PersonRecord& p, int on) {
    if (!p.motion) return;
    p.motion->active = uint8_t(on);
    if (p.motion->object) objSetVisible(p.motion->object, on);
}

void setState(PersonRecord& p, uint8_t state, uint16_t step) {
    p.actionState = state;
    p.actionStep = step;
}

}  // namespace

void scrReturnStart() {
    ReturnSceneWork.loadPhase = 0;
    ReturnSceneWork.frames = 0;
    // In a network match the generator is seeded from the shared seed before scrReturnPlace draws
    // the motion.
    if (netIsActive()) mtSetRandomSeed(NetSharedSeed);
    if (hasReturning()) {
        mtHudRequest00Set(0);
        mtHudRequest19Set(0);
        mtSetSeqState(SEQ_2_STEP, 1);
    } else {
        // With nobody to show, loading and placing are skipped, but the end step still has to run
        // because it sets the restart's situation and step.
        mtSetSeqState(SEQ_2_STEP, 4);
    }
}

void scrReturnLoad() {
    if (ReturnSceneWork.loadPhase == 0) {
        resSetFileId(kMotionSlot, sysMotionBankFileId(kMotionFile));
        ReturnSceneWork.loadPhase = 1;
        // A file the bank does not have can never arrive: the player comes
        // back on without his scene motion rather than hold the match.
        if (!resLoad(kMotionSlot)) {
            mtSetSeqState(SEQ_2_STEP, 2);
            return;
        }
    }
    // This also runs in the call that made the request, so a file that is ready at once costs no
    // extra frame.
    if (resIsLoaded(kMotionSlot)) mtSetSeqState(SEQ_2_STEP, 2);
}

void scrReturnPlace() {
    PersonRecord& r = *returningPerson();
    SquadParamRecord* sq = mtPersonSquad(&r);
    if (sq) {
        // These flags are set before the loop below and before scrReturnEnd, both of which read
        // them to tell who is on the pitch.
        sq->usable = 1;
        sq->unavailable = 0;
        *mtSquadReturnMinute(sq) = uint8_t(recGetMatchMinute());
    }
    const int alias = mtRandom(2) ? 1435 : 1434;
    if (r.motion) sysMotionStart(r.motion, alias, 0);
    // 16384 is a quarter of the 65536-unit circle and points toward -z, from the touch line into
    // the pitch.
    r.facing = r.moveDir = 16384;
    r.pos[0] = r.side == 0 ? -kReturnX : kReturnX;
    r.pos[2] = kReturnZ;
    r.behaviour = BEH_0_NONE;
    setState(r, ACT_70_FOULED_PLAYER, 6);
    mtHudRequest20Set(sq && taiGetInjuryClassFull(sq) != 0 ? 1 : 5);
    PersonRecord& ref = mtPersons[0];
    setState(ref, kRefereeStand, 0);
    if (ref.motion) sysMotionStart(ref.motion, MOTION_STAND, 0);
    // Person 0 is the referee, handled above, so the players are 1 to 22.
    for (int i = 1; i <= 22; i++) {
        PersonRecord& p = mtPersons[i];
        if (&p == &r) continue;
        const SquadParamRecord* s = mtPersonSquad(&p);
        if (!s || !s->usable || s->unavailable) continue;
        p.facing = uint16_t(mtAngleTo(p.pos[0], p.pos[2], 0.0f, 0.0f));
        setState(p, kStoppageStand, 0);
    }
    mtRequestCameraMode(29);
    mtSetSeqState(SEQ_2_STEP, 3);
}

void scrReturnRun() {
    taiStepAllPersons();
    // Frames and the skip buttons count only once the fade in is done.
    if (!sysFade(0, fadeSpeed())) return;
    const uint32_t fps = scrFramesPerSecond();
    scrSetSkipPads(returning());
    // A skip puts the count past the limit, so the test below passes in this same call: at 60
    // frames a second, 241 against 240.
    if (scrSkipPressed()) ReturnSceneWork.frames = 4 * fps + 1;
    else ReturnSceneWork.frames++;
    if (ReturnSceneWork.frames >= 4 * fps) mtSetSeqState(SEQ_2_STEP, 4);
}

void scrReturnHandBack(uint8_t restartKind, uint8_t* situation, uint8_t* step) {
    struct Row {
        uint8_t kind, situation, step;
    };
    // Restart kind 2, for example, resumes at situation 4, step 7.
    static constexpr Row kRows[] = {{0, 2, 6}, {1, 3, 6}, {2, 4, 7}, {3, 24, 3}, {5, 9, 9}, {6, 0, 5}, {9, 28, 3}};
    for (const Row& r : kRows) {
        if (r.kind == restartKind) {
            *situation = r.situation;
            *step = r.step;
            return;
        }
    }
    // The other kinds (a foul's stoppage, the shoot-out, a restart already
    // taken) have no row: ending there would hold the match in the scene for
    // ever, so they resume as the free kick does.
    *situation = 2;
    *step = 6;
}

void scrReturnEnd() {
    taiStepAllPersons();
    if (!sysFade(1, fadeSpeed())) return;
    for (int i = 1; i <= 22; i++) {
        PersonRecord& p = mtPersons[i];
        const SquadParamRecord* s = mtPersonSquad(&p);
        if (s && s->usable) {
            showActive(p, 1);
            // The returning player joins the others in the stoppage stand, which leaves the state
            // scrReturnPlace gave him.
            if (hasReturning() && &p == returningPerson()) setState(p, kStoppageStand, 0);
        } else {
            // A person who is not usable but is marked unavailable stays visible; one with neither
            // flag, or with no squad record, is hidden.
            showActive(p, s && s->unavailable ? 1 : 0);
        }
    }
    // Cleared only after the loop, which still needs to recognise the returning player.
    returning() = 255;
    ReturningPerson = 255;
    uint8_t situation = 0, step = 0;
    scrReturnHandBack(mtRestartKind, &situation, &step);
    mtSetSeqState(SEQ_1_SITUATION, situation);
    mtSetSeqState(SEQ_2_STEP, step);
}

void scrReturnScene() {
    switch (mtGetSeqState(SEQ_2_STEP)) {
    case 0: scrReturnStart(); break;
    case 1: scrReturnLoad(); break;
    case 2: scrReturnPlace(); break;
    case 3: scrReturnRun(); break;
    case 4: scrReturnEnd(); break;
    default: break;
    }
}
