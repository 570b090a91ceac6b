/*
 * Plays the cutaway for a hurt player: the others are hidden behind a fade, the casualty is shown
 * alone or with a stretcher party, and the match then goes on at its restart or through a replay.
 * scrInjuryScene runs one step a frame and then moves the loader on, so files load during the fade
 * and the set-up step waits for them. The steps share InjurySceneWork, which scrInjuryStart fills
 * anew and scrInjuryResume reads last. RestartPresentation.injuredPerson selects both the
 * treatment form and the casualty, so it must not change until scrInjuryEnd clears it.
 */
#include "match/scenes/programs/injuryscene.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <cstring>

#include "match/camera/camera.h"
#include "match/camera/pathqueue.h"
#include "match/camera/records/pendingstops.h"
#include "match/core/ball.h"
#include "match/core/frame.h"
#include "match/core/hud.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/motionctl.h"
#include "match/core/openplay.h"
#include "match/core/sharedwords.h"
#include "match/core/proximity.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/scenes/framerate.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/extras.h"
#include "match/scenes/framework/personroutines.h"
#include "match/scenes/framework/proplists.h"
#include "match/scenes/framework/resources.h"
#include "match/scenes/programs.h"
#include "match/scenes/programs/foul/foul_victim.h"
#include "match/scenes/programs/foul/foulstop.h"
#include "match/setpiece/behavioursetters.h"
#include "match/setpiece/injuryrestart.h"
#include "match/setpiece/restart.h"
#include "match/setpiece/cornerpos.h"
#include "match/setpiece/fksituation.h"
#include "match/setpiece/taker.h"
#include "match/teamai/absence.h"
#include "match/teamai/injury.h"
#include <cstdint>
#include "match/teamai/halves.h"  // taiInAttackingHalf
#include "match/teamai/referee.h"  // taiRefereeChooseSpot
#include "match/teamai/teamai.h"
#include "match/teamai/throwin.h"
#include "net/transport/transport.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "runtime/motion.h"
#include "runtime/resslot.h"
#include "runtime/object.h"
#include "runtime/view.h"

// seriousTest is 1 while undecided, 0 when the injury is not serious and 2 when its class calls
// the stretcher without the serious flag. nextStep 255 means that the resumed situation gets no
// step of its own.
InjurySceneWorkRecord InjurySceneWork;

// Unlike scrInjuryStart, this clears markByte too, and it drops the two outside flags that would
// otherwise make the next scene take the treatment or pending-restart way out.
void scrInjurySceneReset() {
    InjurySceneWork = InjurySceneWorkRecord{};
    RestartPresentation.injuredPerson = 0;
    InjuryRestartPending = 0;
}

namespace {

// The loader's last value, which scrInjurySetUp waits for; the loading cases are numbered below
// it.
constexpr uint8_t kLoaded = 8;
constexpr int kMotionSlot = 5, kSceneSlot = 5, kStretcherSceneSlot = 2;
constexpr int kBearers = 4;
constexpr MotionId kBench = 1334;

// The stretcher: one prop of kind 1 from scene file 34.
const ScenePropDesc kStretcherDesc[2] = {{0, 1, 0, {0, 0}, {1.0f, 1.0f, 1.0f, 1.0f}}, {}};
const ScenePropScene kStretcherScene = {34, kStretcherDesc};
ScenePropRecord StretcherList[SCENE_PROPS];
uint32_t InjuryFrames;  // frames counted in the run step

// Scales the fade to the frame rate so that it lasts about as long at any rate: 32 a frame at 60
// frames per second, 38 at 50 (38.4 cut off), 64 at 30.
uint8_t fadeSpeed() { return uint8_t(60.0f / float(scrFramesPerSecond()) * 32.0f); }
PersonRecord* person() { return &mtPersons[scrInjuryPerson()]; }
bool treated() { return RestartPresentation.injuredPerson != 0; }
// The stretcher comes for every serious injury; the serious flag says
// whether the player is carried off on it.
bool stretcher() { return InjurySceneWork.serious != 0 || InjurySceneWork.seriousTest == 2; }

// Sets the controller's active byte and the object's visibility together; a person without a
// motion controller is left as he is.
void showPerson(PersonRecord* p, int on) {
    if (!p->motion) return;
    p->motion->active = uint8_t(on);
    if (EngineObject* o = mtMotionCtrlObject(p->motion)) objSetVisible(o, on);
}
void lod(PersonRecord* p, int on) {
    if (EngineObject* o = p->motion ? mtMotionCtrlObject(p->motion) : nullptr) objSetLodFixed(o, on);
}

// Starts a load of a bank file into resource slot 5; a file the bank does
// not have never arrives, and the scene goes on without it.
bool loadMotionFile(int file) {
    resSetFileId(kMotionSlot, sysMotionBankFileId(file));
    return resLoad(kMotionSlot) != 0;
}
// False means there is no such scene file and no load was started, so the caller must not wait for
// the slot.
bool loadSceneFile(uint32_t n, int slot) {
    const FileId id = scrSceneFile(n);
    if (!id) return false;
    scrSlotLoad(id, slot);
    return true;
}

// One draw serves all four bearers: r is 0 to 3, and only 3 picks the second row of kKinds, so
// that line-up comes one time in four. Byte 9 of the record is copied from the casualty's own
// object, or is 0 when he has none.
void beginBearers() {
    const PersonRecord* p = person();
    const int32_t r = mtRandom(4);
    static constexpr uint8_t kKinds[2][kBearers] = {{9, 10, 9, 8}, {11, 17, 14, 9}};
    const EngineObject* po = p->motion ? mtMotionCtrlObject(p->motion) : nullptr;
    const uint8_t skin = po ? po->params[9] : 0;
    uint8_t record[OBJ_PARAM_BYTES] = {};
    for (int n = 0; n < kBearers; n++) {
        EngineObject* obj = scrExtraActorBegin(n);
        const uint8_t head[] = {44, uint8_t(r), 0, 0, 1, 0, kKinds[r == 3][n], 0, 0, skin, 79, 3, 3, 3, 0, 0,
                                uint8_t(n), 0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 3, 1, 6, 1, 4, 6, 3, 5, 3};
        // The buffer is used again for the next bearer, so it is cleared first in case
        // scrFigureSetup wrote to it. OBJ_PARAM_BYTES must be at least the 36 bytes of head.
        std::memset(record, 0, sizeof record);
        std::memcpy(record, head, sizeof head);
        if (obj) scrFigureSetup(obj, 3, record);
        if (n == 0) scrFigureRequestKit(20, record, sizeof record);
    }
}

// The figure goes before its actor entry is ended, because the entry holds the pointer to it.
void releaseBearers() {
    for (int n = 0; n < kBearers; n++) {
        if (ExtraSceneActor* a = scrExtraActor(n); a && a->object) scrFigureDestroy(a->object, 0);
        scrExtraActorEnd(n);
    }
}

// A bearer's offset from the casualty along the pitch axes. It is added without turning, so it
// fits only the fixed facing 49152 that scrInjuryStretcher gives to the bearers and the player.
struct PartyPlace {
    float dx, dz;
    uint16_t motion;
};
constexpr PartyPlace kCarried[kBearers] = {{-163.4f, 191.7f, 1442}, {205.3f, 161.5f, 1443}, {167.5f, -439.2f, 1440}, {-168.2f, -429.6f, 1441}};
constexpr PartyPlace kTreated[kBearers] = {{-163.8f, 217.7f, 1437}, {166.5f, 197.4f, 1439}, {174.1f, -394.0f, 1436}, {-160.1f, -383.7f, 1438}};

// Places the party from the casualty's position, which must therefore be final by now. The serious
// flag switches bearers, player and stretcher together to the carried set; with seriousTest 2
// alone they take the treated set. Step 4 set here is also how scrInjuryMoveCasualty knows a
// player on the stretcher.
void scrInjuryStretcher() {
    PersonRecord* p = person();
    const bool carried = InjurySceneWork.serious != 0;
    const PartyPlace* party = carried ? kCarried : kTreated;
    for (int n = 0; n < kBearers; n++) {
        ExtraSceneActor* a = scrExtraActor(n);
        if (!a) continue;
        a->x = p->pos[0] + party[n].dx;
        a->z = p->pos[2] + party[n].dz;
        a->facing = 49152;
        a->active = 1;
        if (a->object) objSetVisible(a->object, 1);
        scrExtraActorSetMotion(a, party[n].motion, 0.0f);
    }
    showPerson(p, 1);
    p->actionState = ACT_70_FOULED_PLAYER;
    p->actionStep = 4;
    p->facing = p->moveDir = 49152;
    if (p->motion) sysMotionStart(p->motion, carried ? 1435 : 1434, 0);
    scrPropStep(&StretcherList[0], carried ? 0 : 1, uint8_t(p->index), nullptr, nullptr, 0.0f, 0);
}

// Has to run once a frame while the party is in view, in the run step and the fade-out alike. From
// here on the stretcher is stepped against the extra actors instead of the player and starts no
// new animation.
void scrInjuryStretcherFollow() {
    if (!stretcher()) return;
    for (int n = 0; n < kBearers; n++)
        if (ExtraSceneActor* a = scrExtraActor(n)) scrExtraActorStep(a);
    scrPropStep(&StretcherList[0], SCENE_PROP_NO_ANIM, SCENE_PROP_REF_EXTRA, nullptr, nullptr, 0.0f, 0);
}

// Used only in the treatment form. The position is first pulled inside the limits, then the side
// of the pitch decides the pose: x 12000 becomes 11417, which is above 0, so he faces 0
// unmirrored, while a negative x gives 32768 and the mirrored motion.
void scrInjuryPlaceTreated(PersonRecord* p) {
    if (p->pos[0] > 11417.0f) p->pos[0] = 11417.0f;
    if (p->pos[0] < -11417.0f) p->pos[0] = -11417.0f;
    if (p->pos[2] > 6681.0f) p->pos[2] = 6681.0f;
    if (p->pos[2] < -6681.0f) p->pos[2] = -6681.0f;
    const SquadParamRecord* sq = mtPersonSquad(p);
    if (sq && taiGetInjuryClass(sq, 1) == 2) {
        // 1437 is also a bearer's motion in kTreated. There the loader asked for motion file 71,
        // here for 77, so these numbers hold only with the file of the scene's own form.
        if (p->motion) sysMotionStart(p->motion, 1437, 0);
        taiLeaveIfLongAbsenceP(p->index);  // 21 days or more: he leaves the pitch
    } else {
        const bool east = p->pos[0] > 0.0f;
        p->facing = p->moveDir = east ? 0 : 32768;
        if (p->motion) p->motion->mirror = east ? 0 : 1;
        const int level = sq ? mtAbsenceOf(sq)->absence.level : 0;
        // Absence levels below 4, and a player without a squad record, get 1434; from level 4 up
        // one of two motions is drawn evenly.
        const int id = level < 4 ? 1434 : (mtRandom(2) == 0 ? 1436 : 1435);
        if (p->motion) sysMotionStart(p->motion, id, 0);
    }
    p->actionState = ACT_70_FOULED_PLAYER;
    p->actionStep = 6;
}

// Clears the work record but carries markByte across. seriousTest must be 1 before
// scrInjuryIsSerious is asked, since the cleared value 0 would answer no at once. The answer picks
// the loader's entry: 0 brings the stretcher party, 4 only the player's motions.
void scrInjuryStart() {
    mtSituationTimer = 0;
    InjuryFrames = 0;
    const uint8_t markByte = InjurySceneWork.markByte;
    std::memset(&InjurySceneWork, 0, sizeof InjurySceneWork);
    InjurySceneWork.markByte = markByte;
    InjurySceneWork.nextStep = 255;
    InjurySceneWork.seriousTest = 1;
    InjurySceneWork.loader = scrInjuryIsSerious(scrInjuryPerson()) ? 0 : 4;
    mtCamClearCues();
    mtRequestCameraMode(16);
    mtAdvanceSeqState(SEQ_2_STEP);
}

// Waits until the fade has finished, so nobody is seen to vanish. Everyone but the casualty loses
// his scene role, and motions from MOTION_ALIAS_FIRST up give way to the stand before the figures
// are hidden.
void scrInjuryHideOthers() {
    if (!sysFade(1, fadeSpeed())) return;
    const int who = scrInjuryPerson();
    for (int i = 0; i < MT_PERSONS; i++) {
        PersonRecord* p = &mtPersons[i];
        if (i == who) {
            showPerson(p, 1);
            continue;
        }
        SceneActor* a = scrGetContext(uint32_t(i))->actor;
        a->role = 0;
        a->roleStep = 0;
        if (p->motion && p->motion->motionId >= MOTION_ALIAS_FIRST) {
            sysMotionStart(p->motion, MOTION_STAND, 0);
            p->motion->modelFlag = 0;
        }
        showPerson(p, 0);
    }
    mtAdvanceSeqState(SEQ_2_STEP);
}

// Returns without advancing until the loader is done, so the step is tried again on each frame
// behind the black screen.
void scrInjurySetUp() {
    if (InjurySceneWork.loader < kLoaded) return;
    // The shared seed has to be set before scrInjuryPlaceTreated, which may draw a motion at
    // random; both ends of a network match then draw the same one.
    if (netIsActive()) mtSetRandomSeed(NetSharedSeed);
    PersonRecord* p = person();
    if (treated()) scrInjuryPlaceTreated(p);
    if (EngineObject* o = p->motion ? mtMotionCtrlObject(p->motion) : nullptr) {
        objCallMethod(o, 0);
        objSetLodFixed(o, 1);
    }
    *mtSquadTreatmentFlag(mtPersonSquad(p)) = 0;
    mtHudRequest00Set(0);
    mtHudNameCaption(p->index);
    // The ball stays off until scrInjuryEnd switches it on again.
    ballSetActive(0);
    if (stretcher()) {
        // Must come before scrInjuryStretcher, which reads this position. A casualty at x 12600 is
        // moved to 12457, and the second carried bearer then stands at 12457 + 205.3 = 12662.3.
        if (p->pos[0] > 12457.0f) p->pos[0] = 12457.0f;
        if (p->pos[0] < -12457.0f) p->pos[0] = -12457.0f;
        scrInjuryStretcher();
    }
    mtAdvanceSeqState(SEQ_2_STEP);
}

// Fades in and holds the picture for five seconds, or four in a network match: 300 or 240 frames
// at 60 frames per second. A skip counts only once no camera entry is pending.
void scrInjuryRun() {
    const uint32_t f = scrFramesPerSecond();
    taiStepAllPersons();
    if (InjuryFrames < f * 5) sysFade(0, fadeSpeed());
    scrInjuryStretcherFollow();
    if (camGetPendingCount() == 0) {
        scrSetSkipPads(uint32_t(scrInjuryPerson()));
        if (scrSkipPressed() & 0x1008) {
            // One past the longer length, so the test below ends the step in this same frame: at
            // 60 frames per second 301 becomes 302, above both 300 and 240.
            InjuryFrames = f * 5 + 1;
            MatchSkipByte = 1;
        }
    }
    InjuryFrames++;
    const uint32_t length = netIsActive() ? f * 4 : f * 5;
    if (InjuryFrames <= length) {
        // The caption request is repeated from the third frame on, and is left out when the player
        // is carried off.
        if (InjuryFrames > 2 && !InjurySceneWork.serious) mtHudRequest30Set6();
        return;
    }
    mtAdvanceSeqState(SEQ_2_STEP);
}

// The persons and the stretcher party keep moving until the screen is dark, so the picture does
// not freeze during the fade.
void scrInjuryFadeOut() {
    taiStepAllPersons();
    scrInjuryStretcherFollow();
    if (sysFade(1, fadeSpeed())) mtAdvanceSeqState(SEQ_2_STEP);
}

// The set-piece routine that sets a restart's taker and places up again, by
// the restart kind (free kick, throw-in, corner, penalty).
void (*const kRestartSetup[4])() = {spSetupRestartTaker, spSetupThrowIn, spSetupCorner, spSetupPenalty};

// The pending restart's situation and the players' behaviour for it; a kind
// not in the table restarts with a kick-off shape (behaviour 0).
void restartFromKind(int kind) {
    // Each row holds a restart kind, its situation and the behaviour number. Kind 1, for example,
    // gives behaviour 3 and SIT_3_THROW_IN.
    static constexpr uint8_t kKinds[][3] = {{0, SIT_2_FREE_KICK, 2}, {1, SIT_3_THROW_IN, 3}, {2, SIT_4_CORNER, 1},
                                            {3, SIT_24_PENALTY, 6}, {5, SIT_9_GOAL_KICK, 4}};
    for (const auto& k : kKinds) {
        if (k[0] != kind) continue;
        mtSetAllPlayersBehaviour(k[2]);
        InjurySceneWork.nextSituation = k[1];
        return;
    }
    // Kind 8 resumes as a free kick but leaves the players' behaviour untouched.
    if (kind == 8) {
        InjurySceneWork.nextSituation = SIT_2_FREE_KICK;
        return;
    }
    mtSetAllPlayersBehaviour(0);
}

// Looks for a recorded stoppage of this casualty to show before play resumes, in replay modes 1
// and 2 and never in a network match. The entry must match person, side and squad slot, and must
// be neither awaiting capture nor already replayed. Without one the match resumes directly.
void scrInjuryReplayOrResume() {
    PersonRecord* p = person();
    const SquadParamRecord* sq = mtPersonSquad(p);
    if ((InjurySceneWork.replayMode == 1 || InjurySceneWork.replayMode == 2) && !netIsActive()) {
        for (int n = 0; n < REC_STOPPAGE_ENTRIES; n++) {
            StoppageEntry* e = recGetStoppageEntry(n);
            if (!e || e->kind != 2 || scrScenePersonIndex(e->person) != p->index || e->side != p->team ||
                e->slot != p->squadSlot || e->captureWanted || e->replayed)
                continue;
            for (int i = 1; i <= 22; i++) showPerson(&mtPersons[i], 1);
            // Marked so that the same entry is not picked a second time. The sequence goes
            // straight to the replay here; nextSituation and nextStep stay in the work record for
            // scrInjuryResume.
            e->replayed = 1;
            mtReplayKind = 11;
            ReplayStart = e->clock;
            mtSetSeqState(SEQ_1_SITUATION, SIT_11_REPLAY);
            return;
        }
    }
    if (InjurySceneWork.nextSituation != SIT_11_REPLAY) {
        FouledPerson = uint8_t(p->index);
        scrPlaceInjuredAtTouchline();
        // A player neither usable nor unavailable is hidden, stopped and put at x 32767, far
        // beyond the 12457 limit used above.
        if (sq && !sq->usable && !sq->unavailable) {
            showPerson(p, 0);
            p->pos[0] = 32767.0f;
            p->pos[2] = 8729.0f;
            p->vel[0] = p->vel[1] = 0.0f;
            p->runSpeed = 0;
        }
    }
    scrInjuryResume();
}

}  // namespace

// The treated player comes first, then the person of the current incident. The answer changes as
// soon as injuredPerson is cleared.
int scrInjuryPerson() {
    if (RestartPresentation.injuredPerson) return scrScenePersonIndex(RestartPresentation.injuredPerson);
    return scrScenePersonIndex(taiIncidentA.person);
}

int scrIsTreatedInjured(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    return p && p->actionState == ACT_70_FOULED_PLAYER && p->actionStep == 12 ? 1 : 0;
}

// Looks through all squad slots of the person's team, not only the players on the pitch. An
// unknown person counts as a side with nobody unavailable.
int scrSideHasNoUnavailable(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (!p) return 1;
    for (uint32_t slot = 0; slot < MT_SQUAD_SLOTS; slot++)
        if (mtSquadRecord(p->team, slot)->unavailable) return 0;
    return 1;
}

// Not a plain question: it settles seriousTest and can change the squad record, so scrInjuryStart
// asks it once and later steps read the result through stretcher() and the serious flag. A treated
// player is never serious here.
int scrInjuryIsSerious(int person) {
    if (treated()) return 0;
    InjurySceneWorkRecord& w = InjurySceneWork;
    if (w.seriousTest == 2) return 1;
    if (w.seriousTest != 1) return 0;
    PersonRecord* p = &mtPersons[scrScenePersonIndex(uint32_t(person))];
    SquadParamRecord* sq = mtPersonSquad(p);
    if (!sq) return 0;
    // Only a side with nobody unavailable yet can lose a player this way, and only one whose
    // formationPos is not 0. The next such casualty on that side falls through to the injury class
    // below.
    if (scrSideHasNoUnavailable(p->index) && p->formationPos) {
        sq->usable = 0;
        sq->unavailable = 1;
        w.serious = 1;
        return 1;
    }
    if (taiGetInjuryClass(sq, 1) == 2) {
        w.seriousTest = 2;
        return 1;
    }
    w.seriousTest = 0;
    return 0;
}

// Does at most one stage a call and never blocks. A serious injury goes 0, 1, 2, 3, 5, 6, 7, 8;
// the others start at 4. A file that does not exist jumps ahead, so the scene still reaches 8
// without it.
void scrInjuryLoad() {
    InjurySceneWorkRecord& w = InjurySceneWork;
    switch (w.loader) {
    case 0:
        for (int i = 0; i < MT_PERSONS; i++) {
            // Motions from MOTION_ALIAS_FIRST up are replaced before slot 4 is released, so that
            // nobody is still playing one when the slot goes.
            MotionCtrl* m = mtPersons[i].motion;
            if (m && m->motionId >= MOTION_ALIAS_FIRST) sysMotionStart(m, 0, 0);
        }
        resRelease(4);
        beginBearers();
        w.loader = 1;
        break;
    case 1:
        // The figures are updated only after the file queues have run empty, since beginBearers
        // has just set them up and asked for their kit.
        if (!fileQueuesIdle()) break;
        for (int n = 0; n < kBearers; n++)
            if (ExtraSceneActor* a = scrExtraActor(n); a && a->object) scrFigureUpdate(a->object);
        w.loader = 2;
        break;
    case 2:
        if (!scrPropsCreate(StretcherList, &kStretcherScene)) break;
        w.loader = loadSceneFile(35, kStretcherSceneSlot) ? 3 : 6;
        break;
    case 3:
        if (!scrSlotReady(kStretcherSceneSlot)) break;
        w.loader = loadMotionFile(71) ? 5 : 6;
        break;
    case 4: {
        // When slot 5 already holds file 74, 80 or 81, an untreated casualty can use it and the
        // load is saved. The treatment form always asks for its own file 77.
        const int held = sysMotionBankFindFile(resGetLoadedFileId(kMotionSlot));
        if (!treated() && resIsLoaded(kMotionSlot) && (held == 74 || held == 80 || held == 81)) {
            w.loader = 6;
            break;
        }
        w.loader = loadMotionFile(treated() ? 77 : 81) ? 5 : 6;
        break;
    }
    case 5:
        if (resIsLoaded(kMotionSlot)) w.loader = 6;
        break;
    case 6:
        // Variant 11 applies only to this scene load. Both ways out, no file here or a ready slot
        // in the next case, must set it back to 1.
        scrSetSlotVariant(11);
        w.loader = loadSceneFile(treated() ? 151 : 152, kSceneSlot) ? 7 : kLoaded;
        if (w.loader == kLoaded) scrSetSlotVariant(1);
        break;
    case 7:
        if (!scrSlotReady(kSceneSlot)) break;
        w.loader = kLoaded;
        scrSetSlotVariant(1);
        break;
    default: break;
    }
}

void scrInjuryEnd() {
    InjurySceneWorkRecord& w = InjurySceneWork;
    // Kept in a local because injuredPerson may be cleared further down, after which person()
    // would answer with the incident's person.
    PersonRecord* hurt = person();
    lod(hurt, 0);
    if (!w.serious) taiLeaveIfLongAbsenceP(hurt->index);  // a long absence takes him off
    for (int i = 0; i < MT_PERSONS; i++) {
        PersonRecord* p = &mtPersons[i];
        // Person 0 is the referee and has no squad record, so sq is null for him and is tested
        // before use below.
        const SquadParamRecord* sq = i ? mtPersonSquad(p) : nullptr;
        if (p != hurt) {
            if (p->motion) {
                sysMotionStart(p->motion, MOTION_STAND, 0);
                p->motion->modelFlag = 0;
            }
            if (i == 0) {
                p->actionState = ACT_224_REFEREE;
                p->actionStep = 0;
            } else if (sq && sq->usable && !sq->unavailable) {
                p->actionState = ACT_253_STOPPAGE_STAND;
                p->actionStep = 0;
            }
        } else if (sq && !sq->unavailable) {
            if (p->motion && p->motion->motionId >= MOTION_ALIAS_FIRST) {
                sysMotionStart(p->motion, MOTION_STAND, 0);
                p->motion->modelFlag = 0;
            }
            p->actionState = ACT_253_STOPPAGE_STAND;
            p->actionStep = 0;
        }
        // The referee was hidden with the others: he comes back too, or he
        // would stay unseen for the rest of the match.
        if (i == 0 || (sq && (sq->usable || sq->unavailable))) showPerson(p, 1);
        lod(p, 0);
    }
    sysViewSetScreenDist(1430.0f);
    mtHudRequest31Set();
    ballSetActive(1);
    // Still valid here, as the work record is not cleared before the next start; it must match the
    // test under which the party was set up.
    if (stretcher()) {
        scrPropsUnload(StretcherList, &kStretcherScene);
        releaseBearers();
    }
    camReset();
    scrSlotRelease(kSceneSlot);
    // Where the match goes on.
    if (treated()) {
        // By the restart kind: its situation, back at the step before its bank.
        static constexpr uint8_t kNext[][3] = {{0, SIT_2_FREE_KICK, FK_8_CAMERA},
                                               {1, SIT_3_THROW_IN, THROW_8_LOAD_BANK},
                                               {2, SIT_4_CORNER, CORNER_9_BANK},
                                               {3, SIT_24_PENALTY, PENALTY_5_BANK},
                                               {5, SIT_9_GOAL_KICK, GOAL_KICK_11_BANK},
                                               {9, SIT_28_PLACED_RESTART, PLACED_5_EXIT}};
        // These values stand for a restart kind that is not in kNext; a matching row replaces
        // both. Kind 2 gives SIT_4_CORNER at CORNER_9_BANK.
        w.nextSituation = 0;
        w.nextStep = 14;
        for (const auto& k : kNext)
            if (k[0] == mtRestartKind) {
                w.nextSituation = k[1];
                w.nextStep = k[2];
            }
        hurt->actionState = ACT_253_STOPPAGE_STAND;
        hurt->actionStep = 0;
        InjuryFocusPerson = uint8_t(hurt->index);
        // Ends the treatment form: from here treated() is false and the next injury scene is
        // judged afresh.
        RestartPresentation.injuredPerson = 0;
        spPrepareRestartPersons();
        w.replayMode = 1;
    } else if (InjuryRestartPending) {
        InjuryRestartPending = 0;
        // The restart (kinds 0 to 3, then 5) comes back at its check of the injured leaving.
        static constexpr uint8_t kSteps[] = {FK_5_LEAVING_CHECK, THROW_5_LEAVING_CHECK, CORNER_6_LEAVING_CHECK,
                                             PENALTY_2_LEAVING_CHECK, GOAL_KICK_8_LEAVING_CHECK};
        // Defaults for a kind that neither restartFromKind nor the step table knows. Kind 5 is
        // traced as SIT_9_GOAL_KICK, then entry 4 of kSteps; it has no routine in kRestartSetup,
        // which covers kinds 0 to 3 only.
        w.nextSituation = SIT_0_KICKOFF;
        w.nextStep = 4;
        restartFromKind(mtRestartKind);
        const uint8_t k = mtRestartKind;
        if (k <= 3 || k == 5) w.nextStep = kSteps[k == 5 ? 4 : k];
        // Kind 8 names no step, so scrInjuryResume sets the situation alone.
        if (k == 8) w.nextStep = 255;
        if (k < 4) kRestartSetup[k]();
        spPrepareRestartPersons();
        w.replayMode = 2;
    } else if (mtRestartKind == 10) {
        w.nextSituation = SIT_28_PLACED_RESTART;
        w.replayMode = 2;
    } else if ((FoulSceneState.foulClass == 1 || FoulSceneState.foulClass == 2) && !scrFoulIsPenalty()) {
        // replayMode stays 0 on this path, so no stoppage entry is looked for and play resumes at
        // once.
        w.nextSituation = SIT_2_FREE_KICK;
    } else {
        // Here the replay itself is the next situation: both players are shown again, and
        // mtReplayReturn holds the penalty or free kick that follows it.
        showPerson(&mtPersons[scrScenePersonIndex(InjuryFocusPerson)], 1);
        showPerson(hurt, 1);
        mtReplayKind = 4;
        mtReplayReturn[0] = uint8_t(scrFoulIsPenalty() ? SIT_24_PENALTY : SIT_2_FREE_KICK);
        mtReplayReturn[1] = 0;
        w.nextSituation = SIT_11_REPLAY;
    }
    scrInjuryReplayOrResume();
    *mtSquadSceneFlag(mtPersonSquad(hurt)) = 0;
}

// The situation is set before the step, and 255 leaves the step as setting the situation left it.
void scrInjuryResume() {
    const InjurySceneWorkRecord& w = InjurySceneWork;
    mtSetSeqState(SEQ_1_SITUATION, w.nextSituation);
    if (w.nextStep != 255) mtSetSeqState(SEQ_2_STEP, w.nextStep);
}

void scrInjuryScene() {
    switch (mtGetSeqState(SEQ_2_STEP)) {
    case INJURY_0_START: scrInjuryStart(); break;
    case INJURY_1_HIDE_OTHERS: scrInjuryHideOthers(); break;
    case INJURY_2_SET_UP: scrInjurySetUp(); break;
    case INJURY_3_RUN: scrInjuryRun(); break;
    case INJURY_4_FADE_OUT: scrInjuryFadeOut(); break;
    case INJURY_5_END: scrInjuryEnd(); break;
    default: break;
    }
    // Runs after the step, so the loader entry chosen by scrInjuryStart gets its first stage in
    // the same frame.
    scrInjuryLoad();
    MatchSceneBusy = 0;
}

// Passes the casualty's pose from one player to another of the same side, at most once a call. The
// first pass looks for a usable player in the fouled state and an unavailable team-mate who is
// not; only if that finds no pair does the second start from the unavailable player.
void scrInjuryMoveCasualty() {
    auto hand = [](PersonRecord* from, PersonRecord* to) {
        showPerson(to, 1);
        // The new motion starts at the frame the old one had reached, and the wait count and scene
        // timer are copied too, so the action carries on instead of starting over.
        if (to->motion) sysMotionStartAtFrame(to->motion, kBench, from->motion ? from->motion->frame : 0.0f);
        to->pos[0] = from->pos[0];
        to->pos[2] = from->pos[2];
        to->facing = 16384;
        to->waitCount = from->waitCount;
        scrSceneTimer(to) = scrSceneTimer(from);
        to->actionState = from->actionState;
        to->actionStep = from->actionStep;
    };
    for (int i = 1; i <= 22; i++) {
        PersonRecord* p = &mtPersons[i];
        const SquadParamRecord* sp = mtPersonSquad(p);
        if (!sp || !sp->usable || sp->unavailable || p->actionState != ACT_70_FOULED_PLAYER) continue;
        for (int j = 1; j <= 22; j++) {
            PersonRecord* q = &mtPersons[j];
            const SquadParamRecord* sqq = mtPersonSquad(q);
            if (j == i || q->side != p->side || !sqq || sqq->usable || !sqq->unavailable || q->actionState == ACT_70_FOULED_PLAYER) continue;
            hand(p, q);
            return;
        }
    }
    for (int i = 1; i <= 22; i++) {
        PersonRecord* p = &mtPersons[i];
        const SquadParamRecord* sp = mtPersonSquad(p);
        if (!sp || sp->usable || !sp->unavailable || (p->actionState == ACT_70_FOULED_PLAYER && p->actionStep == 4)) continue;
        if (p->actionState == ACT_70_FOULED_PLAYER) continue;
        for (int j = 1; j <= 22; j++) {
            PersonRecord* q = &mtPersons[j];
            if (j == i || q->side != p->side || q->actionState != ACT_70_FOULED_PLAYER) continue;
            hand(q, p);
            const SquadParamRecord* sqq = mtPersonSquad(q);
            // When the player handed from is not usable, his position is not kept: the receiver
            // goes to z 9625, at x -4488.33 for an even side and 4488.33 for an odd one.
            if (!(sqq && sqq->usable)) {
                p->pos[0] = (p->side & 1) == 0 ? -4488.33f : 4488.33f;
                p->pos[2] = 9625.0f;
            }
            // The player handed from leaves the fouled state, so a later call does not find him as
            // a casualty again.
            q->actionState = ACT_253_STOPPAGE_STAND;
            q->actionStep = 0;
            return;
        }
    }
}
