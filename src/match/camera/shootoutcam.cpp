// The penalty shoot-out's cameras. Mode 17 opens on a taker of each side and
// closes on the whole pitch; mode 18 holds on the spot, cuts to the run-up
// and to the kicker's reaction, and plays a path group after the kick.
#include "match/camera/shootoutcam.h"

#include "match/camera/director.h"
#include "match/camera/records/teamrecords.h"
#include "match/camera/scenecam.h"
#include "match/control/control.h"
#include "match/core/angles.h"
#include "match/core/motionctl.h"
#include "match/core/openplay.h"
#include "match/core/hud.h"
#include "match/core/person.h"
#include "match/camera/camrandom.h"
#include "match/core/reads.h"
#include "match/core/shootout.h"
#include "match/core/shootoutcam.h"
#include "match/core/squad.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/programs/shootoutscene.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "runtime/view.h"

namespace {
// Filmed in the opening when the drawn taker of their side has no usable squad record.
constexpr int kKeeperA = 1, kKeeperB = 12;
// Each number is the first of three consecutive persons: 8 to 10 for side A and 19 to 21 for side
// B.
constexpr uint8_t kTakersA = 8, kTakersB = 19;  // three takers a side shown at the opening
// The opening's presets for side A's taker and side B's.
constexpr int kOpeningPresetsA[4] = {0, 3, 6, 8};
constexpr int kOpeningPresetsB[4] = {18, 19, 4, 15};
constexpr int kClosingPreset = 10;
constexpr int kResultPresets[5] = {5, 6, 12, 13, 14};
constexpr int kPlainPresets[2] = {5, 14};
constexpr int kMissPresets[4] = {12, 13, 5, 14};  // after the reaction codes of a miss
constexpr int kPickPresets[4] = {20, 13, 8, 14};
// The kick camera's hold on the -x penalty spot.
constexpr float kSpotX = -10649.0f, kSpotY = -240.0f;
constexpr int16_t kPullBack = 5120;
constexpr float kEyeY = -768.0f, kSpotDist = 1430.0f;
// The share of the remaining distance covered in one step, so tracking slows as it closes in: a
// gap of 300 units shrinks by 10, then by about 9.7.
constexpr float kTrackRate = 1.0f / 30.0f;
constexpr float kNearClip = 50.0f, kFarClip = 16000.0f;
constexpr uint8_t kKickSuddenDeath = 10;
// The kicker's steps of the kick program in which his result may be shown.
constexpr uint16_t kResultSteps[4] = {28, 30, 33, 37};
constexpr uint8_t kCodeNoWait = 36;  // a reaction shown without waiting for its side's result

// One shot's settings for film. A zeroed struct is not neutral: zero smoothing and a zero word200
// are both applied, so a shot that wants to leave them alone must set them to a negative value.
// The offsets count only when offset is true.
struct CoreShot {
    int subject;
    int preset;
    float smoothing;  // below 0: not set
    float offsetX, offsetY;
    bool offset;
    float shotSize;
    int word200;      // below 0: not set
    uint8_t flags;
};

void film(const CoreShot& s) {
    camSetSubject(camPersonSubject(s.subject));
    camSetShake(0.0f);
    camStartPreset(s.preset);
    if (s.smoothing >= 0.0f) camSetSmoothing(s.smoothing);
    if (s.offset) camSetViewOffset(s.offsetX, s.offsetY, 0.0f);
    camSetShotSize(s.shotSize);
    if (s.word200 >= 0) sysViewSetWord200(uint32_t(s.word200));
    camSetFlags(s.flags);
}

uint32_t fps() { return mtRateByte; }

// A person without a squad record counts as unusable, so the null case needs no check in the
// caller.
bool usable(int person) {
    const SquadParamRecord* r = mtPersonSquad(mtPerson(uint32_t(person)));
    return r && r->usable;
}

void openingShot(uint8_t firstTaker, const int presets[4], int keeper) {
    // Three separate draws in a fixed order, for taker, preset and size. The keeper fallback below
    // draws nothing extra, so the generator advances equally whether or not the taker is usable. A
    // draw of 500 with first taker 8 gives 500 % 3 = 2, which is person 10.
    const int taker = firstTaker + camRandom(1000) % 3;
    CoreShot s{};
    s.subject = usable(taker) ? taker : keeper;
    s.preset = presets[camRandom(4)];
    s.smoothing = -1.0f;
    s.offset = true, s.offsetY = -40.0f;
    s.shotSize = float(1500 + camRandom(1500));
    s.word200 = -1;
    s.flags = 1;
    film(s);
}

bool decided() { return mtScoreMarginTest(recGetShootoutScore(0), recGetShootoutScore(1)) != 0; }

// Null for a person without a motion, so callers test the result before they touch the object.
EngineObject* objectOf(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    return p->motion ? mtMotionCtrlObject(p->motion) : nullptr;
}

// SceneActors runs parallel to mtPersons: the record's position in the one array is the actor's
// index in the other.
SceneActor& actorOf(int person) { return SceneActors[mtPerson(uint32_t(person)) - mtPersons]; }

// The match is exact, so step 29 shows nothing although 28 and 30 do. The result functions test
// this first and simply try again on the next call.
bool resultShown() {
    const uint16_t step = mtPerson(mtShootout.kicker)->actionStep;
    for (uint16_t s : kResultSteps)
        if (step == s) return true;
    return false;
}

// The side that just kicked: an odd count is side B's kick.
int kickedSide() { return mtShootout.kickCount & 1; }

// The side's result waits to be shown: taken, and the other side's marked.
bool takeWaitingResult() {
    uint8_t* st = mtShootoutCam.sideState;
    const int side = kickedSide();
    // State 2 means a result is waiting. Taking it changes the marks, so a second call for the
    // same side fails until the state is set to 2 again; call this only when the shot will really
    // be made. For side 0 the pair goes from 2 and anything to 0 and 1.
    if (st[side] != 2) return false;
    st[side] = 0;
    st[side ^ 1] = 1;
    return true;
}

bool missCode(int code) { return code == 6 || code == 8 || code == 9 || code == 17; }

// The reaction's shot once its preset is chosen.
void resultShot(int preset) {
    const int person = mtShootout.kicker;
    CoreShot s{};
    s.subject = person;
    s.preset = preset;
    s.smoothing = 0.2f;
    s.shotSize = float(800 + camRandom(800));
    s.word200 = 3;
    s.flags = 3;
    film(s);
    // Fixes the kicker's detail level for the close shot; camShootoutAfterKick resets it for all
    // persons.
    if (EngineObject* o = objectOf(person)) objSetLodFixed(o, 1);
    mtHudRequest31Set();
    mtHudRequest19Set(0);
    // Leaving step 0 stops the per-kick decision, so the reaction is started once and then just
    // updated.
    CameraStep = 2;
}

// B's preset: a waiting result as A's; otherwise the scores decide.
int presetB(int code) {
    // The code is tested first so that kCodeNoWait leaves the side marks untouched. Code 8 with a
    // waiting result draws from the five result presets and uses up the mark; without one it draws
    // from the miss presets.
    if (code != kCodeNoWait && takeWaitingResult()) return kResultPresets[camRandom(5)];
    if (missCode(code)) return kMissPresets[camRandom(4)];
    return kPlainPresets[camRandom(2)];
}
}  // namespace

int camPersonSubject(int person) {
    // Must come before the modulo below, which would turn 255 into person 2.
    if (person == MT_PERSON_NONE) return 1;
    // A byte past the camera's 26 subjects is a person index from data.
    return person >= 0 && person <= CAM_SUBJECT_NONE ? person : int(uint32_t(person) % MT_PERSONS);
}

int camShootoutPresetPick() { return kPickPresets[camRandom(4)]; }

int camShootoutIsFinalKick(int code) {
    // Besides the miss codes these are 32, 37 and the closed range 39 to 45, so 40 gives 1 and 38
    // gives 0.
    return missCode(code) || code == 32 || code == 37 || (code >= 39 && code <= 45) ? 1 : 0;
}

void camShootoutOpening() {
    if (CameraStep == 0) {
        if (mtShootoutCam.startCode == 1 || mtShootoutCam.startCode == 2) mtSituationTimer = 30 * fps();
        openingShot(kTakersA, kOpeningPresetsA, kKeeperA);
        CameraStep = 1;
    } else if (mtSituationTimer == 15 * fps()) {
        openingShot(kTakersB, kOpeningPresetsB, kKeeperB);
    } else if (mtSituationTimer == 30 * fps()) {
        camSetSubject(CAM_SUBJECT_NONE);
        camStartPreset(kClosingPreset);
        camSetSmoothing(10.0f);
        camSetShake(0.0f);
        camSetShotSize(0.0f);
        camSetKeyTarget(0, 0.0f, -4608.0f, 0.0f);
        camSetFlags(0);
        sysViewSetClip(kNearClip, kFarClip);
    }
    camUpdate();
}

void camShootoutRunUp() {
    CoreShot s{};
    s.subject = mtShootout.kicker;
    s.smoothing = 0.2f;
    s.word200 = 3;
    s.flags = 3;
    switch (camRandom(3)) {
    // The shot sizes run from 1000 to 1499 here, 1000 to 1799 for preset 11 and 800 to 1799 for
    // preset 16.
    case 0:
        s.preset = 20;
        s.shotSize = float(1000 + camRandom(500));
        break;
    case 1:
        s.preset = 11;
        s.shotSize = float(1000 + camRandom(800));
        break;
    default:
        s.preset = 16;
        s.shotSize = float(800 + camRandom(1000));
        s.offset = true, s.offsetX = -100.0f;
        break;
    }
    film(s);
    // Step 2 keeps this shot until the situation reaches SHOOTOUT_5_RUN_UP, when camShootoutCamera
    // returns to step 0 and its view of the spot.
    CameraStep = 2;
}

void camShootoutResultA() {
    if (!resultShown()) return;
    const int code = actorOf(mtShootout.kicker).role;
    // Without a waiting result nothing is filmed and CameraStep stays 0, so the test repeats while
    // the kicker remains in a result step.
    if (code != kCodeNoWait && !takeWaitingResult()) return;
    resultShot(kResultPresets[camRandom(5)]);
}

void camShootoutResultB() {
    if (!resultShown()) return;
    resultShot(presetB(actorOf(mtShootout.kicker).role));
}

void camShootoutResultC() {
    if (!resultShown()) return;
    const int code = actorOf(mtShootout.kicker).role;
    // This path skips takeWaitingResult, so the side marks stay as they are; presetB may change
    // them.
    if (mtShootout.kickCount >= kKickSuddenDeath || camShootoutIsFinalKick(code)) resultShot(camShootoutPresetPick());
    else resultShot(presetB(code));
}

void camShootoutStep() {
    switch (mtSituationStepNow()) {
    case SHOOTOUT_4_PLACE_KICK:
        camShootoutRunUp();
        break;
    case SHOOTOUT_6_KICK: {
        const uint8_t turn = mtShootoutCam.turn;
        // True when someone other than the kicker touched the ball last.
        const bool byKeeper = mtShootout.kicker != mtLastToucher();
        if (turn == 1 && !decided()) camShootoutResultA();
        else if ((turn == 0 && !decided()) || (turn == 255 && mtSituationTimer > 6 * fps())) {
            if (byKeeper) camShootoutResultC();
            else camShootoutResultB();
        }
        break;
    }
    case SHOOTOUT_7_END:
        CameraStep = 1;
        // Cleared on entering step 1, which waits for kickDone to become 1; a value left from
        // before would end the tracking at once.
        mtShootoutCam.kickDone = 0;
        break;
    default:
        break;
    }
}

void camShootoutAfterKick() {
    camReset();
    const int person = mtShootoutCam.turn == 1 ? mtShootout.kicker : mtShootout.keeper;
    camSetSubject(camPersonSubject(person));
    SetPieceKicker = uint8_t(person);
    for (int i = 0; i < MT_PERSONS; i++)
        if (EngineObject* o = objectOf(i)) objSetLodFixed(o, 0);
    // The path groups suit where the deciding scene is played.
    const int file = scrShootoutSceneFile();
    // Three groups belong to each scene file: 1 to 3, 4 to 6, or 7 to 9 for the remaining files.
    const int first = file == SHOOTOUT_FILE_STAY ? 1 : file == SHOOTOUT_FILE_CORNER ? 4 : 7;
    camPlayPathGroup(10, first + camRandom(3));
    const PersonRecord* p = mtPerson(uint32_t(person));
    camSetPathFlags(p->motion && p->motion->mirror ? 2 : 0);
    camSetFlags(0);
    camUpdate();
    CameraStep = 2;
}

// Step 0 holds the spot and decides, step 1 tracks after the end, and step 2 runs a started shot.
// Step 0 leads to 2 through a run-up or reaction shot, or to 1 at the end; 1 leads to 2 once
// kickDone is 1, and 2 returns to 0 for the next kick's setup or run-up.
void camShootoutCamera() {
    switch (CameraStep) {
    case 0:
        CameraPullBack = kPullBack;
        CameraYaw = 0;
        CameraCue = 1;
        sysViewSetTarget(kSpotX, kSpotY, 0.0f);
        sysViewSetEye(kSpotX + float(kPullBack), kEyeY, 0.0f);
        sysViewSetScreenDist(kSpotDist);
        // Comes after the view is set, so a shot started here replaces the hold view in the same
        // call.
        camShootoutStep();
        break;
    case 1: {
        const PersonRecord* who = mtPerson(mtShootoutCam.turn == 1 ? mtShootout.kicker : mtShootout.keeper);
        float t[3];
        sysViewGetTarget(t);
        // Eases x and z toward the person while the height stays pinned at kSpotY. The eye is not
        // moved, so the camera turns rather than travels.
        sysViewSetTarget(t[0] + (who->pos[0] - t[0]) * kTrackRate, kSpotY, t[2] + (who->pos[2] - t[2]) * kTrackRate);
        if (mtShootoutCam.kickDone == 1) camShootoutAfterKick();
        break;
    }
    case 2:
        camUpdate();
        if (mtSituationStepNow() == SHOOTOUT_3_SETUP_KICK || mtSituationStepNow() == SHOOTOUT_5_RUN_UP) {
            camReset();
            sysViewSetClip(kNearClip, kFarClip);
            CameraStep = 0;
        }
        break;
    default:
        break;
    }
}
