// The cameras of the scripted scenes and stoppages: each sets up a camera
// shot chosen at random among its alternatives (a preset framing a person,
// or a path group anchored on him) and then films it every frame. Every
// choice draws from the match generator in a fixed order, reseeded from the
// session's shared seed online where both peers must film alike.
#include "match/camera/scenecams.h"

#include <cmath>

#include "match/camera/campath.h"
#include "match/camera/director.h"
#include "match/camera/scenecam.h"
#include "match/camera/shootoutcam.h"
#include "match/core/frame.h"
#include "match/core/person.h"
#include "match/camera/camrandom.h"
#include "match/core/reads.h"
#include "match/core/openplay.h"
#include "match/setpiece/restart.h"
#include "match/teamai/stoppage.h"
#include "match/core/angles.h"
#include "match/core/camreads.h"
#include "match/scenes/programs/foul/scenerecord.h"
#include "match/scenes/programs/periodendscene.h"
#include "runtime/motion.h"
#include "runtime/view.h"

namespace {
// Each scene camera sets its shot up once while CameraStep is 0 and then lets camUpdate film it,
// so putting the step back to 0 asks for a new shot. A shot is either a path group around a person
// or a preset with its own size, shake and smoothing. The random draws share one generator, so
// their number and order decide every later choice as well. The tracker and the stadium clips work
// through a table of services, which may be absent.
constexpr uint8_t kSceneReady = 3;  // the situation step the scene cameras wait for
constexpr uint8_t kPathOption = 10;
constexpr int kRefereePerson = 0;
constexpr MotionId kSceneMotions[4] = {1434, 1435, 1436, 1437};
// Matched by index with the motions above: each motion has three groups in a row, so 1434 leads to
// 5, 6 or 7.
constexpr int kSceneMotionGroups[4] = {5, 8, 11, 14};
constexpr float kStoppageOffsetY = -120.0f;
constexpr uint16_t kScorerPathFrames = 240;
constexpr uint8_t kScorerPathKind = 3;  // four keys along a spline
// The same bit as CAM_BOUND_X_HIGH.
constexpr uint16_t kBoundsLine = 1u << 4;
// The tracker's persons ahead of the picture: where they stand this many
// timing bytes on, inside the pitch's half-length and half-width.
constexpr float kTrackAhead = 2.5f;
constexpr float kPitchHalfX = 13465.0f, kPitchHalfZ = 8729.0f;
constexpr int kLoopedClipSet = 4;

// The scene cameras' static paths of the scorer-like scene.
constexpr CamKeyRecord kScorerKeys[2][4] = {
    {{{3812, -180, 9523}, {13288, -1032, -289}, 660.0f, 0.0f},
     {{3826, -180, 9537}, {13157, -1043, -410}, 660.0f, 0.71f},
     {{4068, -264, 9643}, {8779, -642, -3175}, 660.0f, 0.85f},
     {{4282, -297, 9608}, {6434, -347, -3885}, 660.0f, 1.0f}},
    {{{3574, -135, 9508}, {14059, -1563, 850}, 742.5f, 0.0f},
     {{3588, -135, 9525}, {13884, -1563, 643}, 742.5f, 0.71f},
     {{3693, -140, 9553}, {11411, -1189, -1681}, 742.5f, 0.86f},
     {{3988, -149, 9703}, {6964, -1198, -3598}, 742.5f, 1.0f}},
};

// Null until services are set, so each use tests it first.
const CamSceneServices* gServices;

MotionId motionOf(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    // A person without a motion answers MOTION_NONE, which spares the callers a null test.
    return p->motion ? p->motion->motionId : MOTION_NONE;
}

// A path group anchored on a person, mirrored with his motion.
void pathShot(int person, int group) {
    // The reset goes first, since it would wipe the settings made below.
    camReset();
    camSetSubject(camPersonSubject(person));
    // A negative group starts no path and leaves the person as subject alone.
    if (group >= 0) camPlayPathGroup(kPathOption, group);
    const PersonRecord* p = mtPerson(uint32_t(person));
    camSetPathFlags(p->motion && p->motion->mirror ? 2 : 0);
    camSetFlags(0);
}

struct CoreShot {
    int subject, preset;
    float shake, smoothing;
    bool offset;
    float offsetY;
    float shotSize;
    uint32_t word200;
    uint8_t flags;
};

// Unlike pathShot this does not reset the camera, so a setting it does not write, such as the view
// offset when offset is false, keeps its earlier value.
void coreShot(const CoreShot& s) {
    camSetSubject(camPersonSubject(s.subject));
    camSetShake(s.shake);
    camStartPreset(s.preset);
    camSetSmoothing(s.smoothing);
    if (s.offset) camSetViewOffset(0.0f, s.offsetY, 0.0f);
    camSetShotSize(s.shotSize);
    sysViewSetWord200(s.word200);
    camSetFlags(s.flags);
}
}  // namespace

const int CAM_SCENE_TEN[10] = {0, 3, 4, 10, 14, 6, 5, 7, 13, 17};
// The same five presets for which camScenePresetIsClose answers 0. That function has its own list,
// so a change here does not reach it.
const int CAM_SCENE_FIVE[5] = {10, 14, 0, 3, 4};
const int CAM_SCENE_FOUR[4] = {18, 0, 3, 4};

int camScenePresetIsClose(int preset) {
    for (int p : {0, 3, 4, 10, 14})
        if (p == preset) return 0;
    // Any number outside the list answers 1, even one that is no preset at all.
    return 1;
}

void camRefereeSceneCamera() {
    if (CameraStep == 0) {
        // Reseeded before the first draw; after it, two online peers could already have chosen
        // different groups.
        camReseedOnline();
        pathShot(kRefereePerson, 1 + camRandom(5));
        CameraStep = 1;
        return;
    }
    camUpdate();
}

void camRestartSceneCamera() {
    if (CameraStep == 0) {
        // The step stays 0 until the situation arrives, so the test is made again each frame and
        // nothing is drawn meanwhile.
        if (mtSituationStepNow() != kSceneReady) return;
        const SpScenePersonRecord& s = spScenePerson;
        if (s.person != MT_PERSON_NONE) {
            int group = -1;
            const MotionId m = motionOf(s.person);
            for (int i = 0; i < 4; i++)
                if (m == kSceneMotions[i]) group = kSceneMotionGroups[i] + camRandom(3);
            pathShot(s.person, group);
        } else {
            int group;
            // Without a scene person the kind picks the groups: 7 to 9 for kind 0, or 10 to 12
            // with variant 4, then 1 to 3 for kind 1 and 4 to 6 for the rest.
            if (s.kind == 0) group = (s.variant == 4 ? 10 : 7) + camRandom(3);
            else if (s.kind == 1) group = 1 + camRandom(3);
            else group = 4 + camRandom(3);
            pathShot(StoppagePerson, group);
        }
        CameraStep = 1;
        return;
    }
    camUpdate();
}

void camScorerSceneCamera() {
    if (CameraStep == 0) {
        const int person = spScenePerson.word;
        // Two times in three the fixed path is taken. The preset branch draws twice more, so the
        // generator ends up in a different place after each.
        if (camRandom(3) < 2) {
            const PersonRecord* p = mtPerson(uint32_t(person));
            const int set = motionOf(person) == kSceneMotions[0] ? 0 : 1;
            // One set of keys serves both halves: at x = 0 or below the path is mirrored.
            camStartPathPlain(kScorerPathKind, kScorerKeys[set], p->pos[0] <= 0.0f ? CAM_PLAY_MIRROR_X : 0,
                              kScorerPathFrames);
        } else {
            const int preset = CAM_SCENE_FOUR[camRandom(4)];
            camSetSubject(camPersonSubject(person));
            camSetShake(0.0f);
            camStartPreset(preset);
            // Cleared after the preset has started, because starting a preset sets the bounds
            // mode.
            camClearBoundsMode(kBoundsLine);
            camSetSmoothing(0.9f);
            // Preset 18 gets a size of 1200 to 2199, the others 2000 to 2999.
            camSetShotSize(float(camRandom(1000) + (preset == 18 ? 1200 : 2000)));
            sysViewSetWord200(4);
            camSetFlags(1);
        }
        CameraStep = 1;
        return;
    }
    camUpdate();
}

void camStoppageShotCamera() {
    if (CameraStep == 0) {
        if (mtSituationStepNow() != kSceneReady) return;
        camReseedOnline();
        // An even choice between a preset on the stopped person and path group 19 or 20 on the
        // set-piece kicker.
        if (camRandom(2) == 0) {
            CoreShot s{};
            s.subject = StoppagePerson;
            s.preset = CAM_SCENE_TEN[camRandom(9)];
            s.shake = 1.0f;
            s.smoothing = 0.8f;
            s.offset = true, s.offsetY = kStoppageOffsetY;
            s.shotSize = float(2000 + camRandom(1000));
            s.word200 = 8;
            // 3 combines CAM_FLAG_ZOOM_LENS and CAM_FLAG_DOF.
            s.flags = 3;
            coreShot(s);
        } else {
            pathShot(SetPieceKicker, 19 + camRandom(2));
        }
        CameraStep = 1;
    }
    // There is no return after the set-up, so the new shot is filmed in the same frame.
    camUpdate();
}

// Only the pointer is kept, so the table must live as long as these cameras run; null switches the
// services off.
void camSetSceneServices(const CamSceneServices* services) { gServices = services; }

void camTrackerCamera() {
    // A shot the tracker started plays out first.
    if ((CameraState.flags & CAM_FLAG_PATH) && CameraState.runState != 0) {
        camUpdate();
        return;
    }
    camReseedOnline();
    const CamSceneServices* t = gServices;
    // A rate of 0 counts as 60, which keeps the division below valid.
    const float rate = float(mtRateByte ? mtRateByte : 60);
    switch (CameraStep) {
    case 0:
        if (t) {
            // The time left goes over in seconds: 300 ticks at a rate of 60 make 5.
            t->trackerReset((float(scnSceneEndTick()) - float(mtSituationTimer)) / rate, uint8_t(scnSceneKindWord() >> 24),
                            scnSceneVariant());
            t->trackerTables(1, 1);
        }
        CameraStep = 1;
        break;
    case 1:
        if (t) t->trackerStart();
        CameraStep = 2;
        break;
    // Step 2 has no successor, so this runs on each later frame that no path holds.
    default: {
        uint32_t out = 0;
        for (int i = 0; i < MT_PERSONS; i++) {
            const PersonRecord& p = mtPersons[i];
            int kind = 0, value = 0;
            scrPeriodEndPersonShot(i, &kind, &value);
            if (t) t->trackerEntry(i, kind, value);
            // The position 2.5 seconds' worth of frames ahead. At a rate of 60, a speed of 20 adds
            // 3000, so a person at x = 11000 reaches 14000 and is out, being past 13465.
            const float x = p.pos[0] + kTrackAhead * rate * p.vel[0];
            // The second velocity element belongs to z, the third position element.
            const float z = p.pos[2] + kTrackAhead * rate * p.vel[1];
            const bool noModel = !p.motion || !p.motion->object;
            // One bit a person. The referee is out wherever he stands, as is a person without a
            // motion or a model.
            if (i == kRefereePerson || noModel || std::fabs(x) > kPitchHalfX || std::fabs(z) > kPitchHalfZ)
                out |= 1u << i;
        }
        if (t) {
            t->trackerOut(out);
            t->trackerTables(0, 0);
            // The tick comes last, after this frame's entries and mask have been handed over.
            t->trackerTick(sysMotionBaseStep() / 60.0f);
        }
        break;
    }
    }
    camUpdate();
}

void camStadiumClipCamera() {
    // Cue 0 asks for the looped set 4 and cue n for set n - 1, so cue 5 also reaches set 4 and
    // loops.
    const int set = CameraCue == 0 ? kLoopedClipSet : CameraCue - 1;
    const CamSceneServices* c = gServices;
    switch (CameraStep) {
    case 0:
        // Loading happens in this step alone, so a cue changed later needs CameraStep back at 0 to
        // bring in its own set.
        mtStadiumClipLoad(set);
        if (c) c->clipReset();
        CameraStep = 1;
        break;
    case 1:
        // Repeated each frame; without services camClipSetDone keeps its old value.
        if (c) camClipSetDone = uint8_t(set == kLoopedClipSet ? c->clipPlayLoop() : c->clipPlayOnce());
        break;
    default:
        // A step left over from another camera goes back to 0, and loading starts on the next
        // call.
        CameraStep = 0;
        break;
    }
}
