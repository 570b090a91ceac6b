/*
 * Runs the scene camera's shots, one at a time, from the single shared record SceneShot. A start
 * function clears the record, fills it and prepares the camera; scrShotStep then advances the shot
 * and scrShotIsDone tells when it is over. The glide writes the view directly, while the other
 * kinds steer the match camera and let camUpdate produce the picture. Zoom and tracking are laid
 * over a running shot, so they must be started after it, as each start wipes them. Both calls
 * belong in each frame, once, because some kinds count their frames in the step and the point shot
 * counts them in the poll.
 */
#include "match/scenes/camera/shots.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "match/camera/camera.h"
#include "match/camera/scenecam.h"
#include "match/core/angles.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/scenes/camera/campoints.h"
#include "match/scenes/camera/propcreate.h"
#include "match/scenes/framework/proplists.h"
#include "match/scenes/framework/props.h"
#include "runtime/motion.h"
#include "runtime/view.h"

SceneShotRecord SceneShot = {0, 0, SHOT_FOCUS_NONE, CAM_POINT_NONE, 0, 0, 0, 0, 0, {}, {}, 0, 0, 0, 0};

namespace {

constexpr float kNearEyeSq = 802816.0f;  // 896 squared: the focus too close to the eye
constexpr float kPathTrialMin = 2000.0f;
constexpr int32_t kSideCameraZ = 8729;   // beyond the touchline: a side camera
constexpr int32_t kGoalLineX = 13465;
constexpr uint16_t kFigureMotions[5] = {1213, 1284, 1322, 1214, 1216};
// Weights for the figures: A scales the 200-unit sideways vector and B the depth vector in
// scrFiguresPlace.
constexpr float kFigureA[SHOT_FIGURE_COUNT] = {0.75f, -0.2f, -1.0f, 0.5f, 0.9f};
constexpr float kFigureB[SHOT_FIGURE_COUNT] = {0.0f, 0.0f, 0.5f, 1.0f, 1.0f};

uint32_t fps() { return mtFramesPerSecond ? mtFramesPerSecond : 60; }

const PersonRecord& focusPerson() { return mtPersons[SceneShot.focus % MT_PERSONS]; }

// Measured over the ground only; height is ignored.
float focusEyeDistance() {
    float eye[3];
    camGetFrameEye(eye);
    const PersonRecord& p = focusPerson();
    const float dx = p.pos[0] - eye[0], dz = p.pos[2] - eye[2];
    return std::sqrt(dx * dx + dz * dz);
}

// An invalid point leaves the goal at the zeros scrShotClear wrote.
void setPointGoal(int point) {
    if (point < 0 || point >= CAM_POINTS) return;
    SceneShot.eyeGoal[0] = CameraPointTable[point].x;
    SceneShot.eyeGoal[1] = CameraPointTable[point].y;
    SceneShot.eyeGoal[2] = CameraPointTable[point].z;
}

// Both path shots start alike: a fresh shot on the person, the camera on him.
void beginPathShot(uint8_t kind, int person, int pathGroup) {
    scrShotClear();
    SceneShot.kind = kind;
    SceneShot.focus = uint8_t(person % MT_PERSONS);
    SceneShot.pathGroup = uint8_t(pathGroup);
    camReset();
    camSetSubject(SceneShot.focus);
}

int pathEnded() { return camGetPathLength() <= camGetPathTime(); }

}  // namespace

// Zero is a usable index for focus and point, so both get their own "none" value. The cleared kind
// reads as a glide of zero frames, which scrShotIsDone reports as over.
void scrShotClear() {
    std::memset(&SceneShot, 0, sizeof SceneShot);
    SceneShot.focus = SHOT_FOCUS_NONE;
    SceneShot.point = CAM_POINT_NONE;
}

uint8_t scrShotGetKind() { return SceneShot.kind; }
uint8_t scrShotGetZoomState() { return SceneShot.zoomState; }
uint8_t scrShotGetFocus() { return SceneShot.focus; }
uint8_t scrShotGetPoint() { return SceneShot.point; }

// The view is read before camReset and the record filled after scrShotClear; swapping either pair
// loses the values. A negative frame count becomes 0, which makes the first step jump to the goal.
void scrShotStartGlide(float ex, float ey, float ez, float tx, float ty, float tz, float screenDist, int frames) {
    float eye[3], target[3];
    sysViewGetEye(eye);
    sysViewGetTarget(target);
    const float dist = sysViewGetScreenDist();
    camReset();
    // The view keeps its picture across the camera reset.
    sysViewSetEyeV(eye);
    sysViewSetTargetV(target);
    sysViewSetScreenDist(dist);
    scrShotClear();
    SceneShot.kind = SHOT_GLIDE;
    SceneShot.eyeGoal[0] = ex;
    SceneShot.eyeGoal[1] = ey;
    SceneShot.eyeGoal[2] = ez;
    SceneShot.targetGoal[0] = tx;
    SceneShot.targetGoal[1] = ty;
    SceneShot.targetGoal[2] = tz;
    SceneShot.distGoal = screenDist;
    SceneShot.duration = uint16_t(std::max(frames, 0));
}

// The shares add up to a straight, even move: from 0 to 100 in 4 frames the divisors 4, 3, 2 and 1
// give 25, 50, 75 and 100. The current view is the only memory of the progress, so anything else
// that moves the view bends the glide. Once the frames are used up, each further step holds the
// exact goal.
void scrShotGlideStep() {
    const int32_t r = int32_t(SceneShot.duration) - int32_t(SceneShot.elapsed);
    if (r < 1) {
        sysViewSetEyeV(SceneShot.eyeGoal);
        sysViewSetTargetV(SceneShot.targetGoal);
        sysViewSetScreenDist(SceneShot.distGoal);
        return;
    }
    // Each value covers 1/r of what is left, so the goal falls on the last frame.
    float eye[3], target[3];
    sysViewGetEye(eye);
    sysViewGetTarget(target);
    const float fr = float(r);
    for (int a = 0; a < 3; a++) {
        eye[a] = ((fr - 1.0f) * eye[a] + SceneShot.eyeGoal[a]) / fr;
        target[a] = ((fr - 1.0f) * target[a] + SceneShot.targetGoal[a]) / fr;
    }
    sysViewSetEyeV(eye);
    sysViewSetTargetV(target);
    sysViewSetScreenDist(((fr - 1.0f) * sysViewGetScreenDist() + SceneShot.distGoal) / fr);
    SceneShot.elapsed++;
}

void scrShotStartPoint(int person, int point, float distance, int frames) {
    const float d = std::clamp(distance, SHOT_DIST_MIN, SHOT_DIST_MAX);
    scrShotClear();
    SceneShot.kind = SHOT_POINT;
    SceneShot.focus = uint8_t(person % MT_PERSONS);
    SceneShot.point = uint8_t(point >= 0 && point < CAM_POINTS ? point : CAM_POINT_NONE);
    SceneShot.duration = uint16_t(std::max(frames, 0));
    setPointGoal(point);
    SceneShot.distGoal = d;
    camReset();
    camSetSubject(SceneShot.focus);
    camStartPreset(point);
    camSetShotSize(d);
    camSetFlags(1);
    // Must follow camSetShotSize, since it reads the size back.
    scrShotSetSmoothing();
}

int scrShotFocusIsFar() {
    float eye[3];
    camGetFrameEye(eye);
    const PersonRecord& p = focusPerson();
    const float dx = p.pos[0] - eye[0], dz = p.pos[2] - eye[2];
    return dx * dx + dz * dz >= kNearEyeSq;
}

// Tries the path for one camera update, measures where the eye lands and puts the view back. Only
// eye, target and screen distance are restored; the camera keeps the trial's subject and path
// until a shot is started, which resets it.
int scrShotPathIsFar(int person, int pathGroup) {
    float eye[3], target[3];
    sysViewGetEye(eye);
    sysViewGetTarget(target);
    const float dist = sysViewGetScreenDist();
    camSetSubject(person);
    camPlayPathGroup(1, pathGroup);
    camSetPathFlags(scrCamQuadrant(person));
    camUpdate();
    float trial[3];
    camGetFrameEye(trial);
    sysViewSetEyeV(eye);
    sysViewSetTargetV(target);
    sysViewSetScreenDist(dist);
    const PersonRecord& p = mtPersons[person % MT_PERSONS];
    const float dx = trial[0] - p.pos[0], dz = trial[2] - p.pos[2];
    return std::sqrt(dx * dx + dz * dz) >= kPathTrialMin;
}

// On 0 the shot record is untouched, so the caller has to choose another shot. On success
// beginPathShot resets the camera after the trial, and the path is then started afresh.
int scrShotStartPath(int person, int pathGroup) {
    if (!scrShotPathIsFar(person, pathGroup)) return 0;
    beginPathShot(SHOT_PATH, person, pathGroup);
    camSetSubjectSlot(1, 24);
    camSetFixedTarget(0.0f, float(camRandom(256) - 128), 0.0f);
    camPlayPathGroup(3, pathGroup);
    camSetPathFlags(scrCamQuadrant(person));
    camSetFlags(1);
    scrShotSetSmoothing();
    return 1;
}

// Starts without a distance trial, and scrShotIsDone has no nearness test for it either. A person
// whose motion is mirrored gets path flag 2.
void scrShotStartPathGroup(int person, int pathGroup) {
    beginPathShot(SHOT_PATH_GROUP, person, pathGroup);
    camPlayPathGroup(10, pathGroup);
    const MotionCtrl* m = mtPersons[SceneShot.focus].motion;
    camSetPathFlags(m && m->mirror ? 2 : 0);
}

void scrShotStartFigures(int person) {
    const PersonRecord& p = mtPersons[person % MT_PERSONS];
    // The main-stand camera on the far side of the person.
    const int point = p.pos[2] >= 0.0f ? 18 : p.pos[0] < 0.0f ? 3 : 4;
    scrShotClear();
    SceneShot.kind = SHOT_FIGURES;
    SceneShot.focus = uint8_t(person % MT_PERSONS);
    SceneShot.point = uint8_t(point);
    // Wider than SHOT_DIST_MAX, which scrShotStartPoint would clamp to, so this shot sets its size
    // itself.
    SceneShot.distGoal = SHOT_FIGURES_DIST;
    // Eight tenths of a second: 48 frames at 60 a second, 40 at 50.
    SceneShot.duration = uint16_t(fps() * 8 / 10);
    setPointGoal(point);
    camReset();
    camSetSubject(SceneShot.focus);
    camStartPreset(point);
    camSetShotSize(SHOT_FIGURES_DIST);
    camSetFlags(1);
    // The figures are placed from the view's eye and direction, so the camera has to be updated
    // first.
    camUpdate();
    scrFiguresCreate();
    scrFiguresPlace();
}

// The figures live in the prop list, in the records the prop service steps
// as the camera's figures: a descriptor list fills the list from record 0,
// so a scene's own props and the figures never share a record.
namespace {
ScenePropRecord* figureProp(int k) { return &ScenePropList[SCENE_FIGURE_PROP_FIRST + k]; }
}  // namespace

void scrFiguresCreate() {
    static_assert(SHOT_FIGURE_COUNT == SCENE_FIGURE_PROPS, "one prop record per figure");
    for (int k = 0; k < SHOT_FIGURE_COUNT; k++) {
        ScenePropRecord* r = figureProp(k);
        scrPropFree(r);  // an earlier shot's figure
        // Set before scrPropCreate, which carries the number over; the motion is set after it,
        // because the call resets that to -1.
        r->number = uint8_t(k);
        scrPropCreate(r, 0, SHOT_FIGURE_PROP_TYPE, uint32_t(SHOT_FIGURE_FIRST_PERSON + k) << 8, nullptr);
        const uint16_t motion = kFigureMotions[camRandom(5)];
        // Somewhere between 10 and 40 per cent into the motion.
        const int pos = 1000 + camRandom(3000);
        scrPropPlayMotion(r, motion, float(sysMotionPosToFrame(motion, pos, 0)));
        r->motion = int16_t(motion);
    }
}

// Puts the group 800 units ahead of the eye and 500 higher, spread across the view's main ground
// axis and turned in quarter turns. With the eye at (0, 1000, 0) looking along +z, figure 0 lands
// at (150, 1500, 800), which is (-30, 300, 160) in model units. Figure 3, with depth weight 1,
// lands at (100, 1620, 1600).
void scrFiguresPlace() {
    float eye[3], d[3];
    sysViewGetEye(eye);
    sysViewGetDir(d);
    float base[3], depth[3], lat[3] = {0, 0, 0};
    for (int a = 0; a < 3; a++) {
        base[a] = eye[a] + 800.0f * d[a];
        depth[a] = 800.0f * d[a];
    }
    base[1] += 500.0f;
    depth[1] += 120.0f;
    // The same comparison picks the turn below; the two must agree or the row would not face along
    // the view.
    if (std::fabs(d[0]) > std::fabs(d[2])) lat[2] = 200.0f;
    else lat[0] = 200.0f;
    constexpr float kHalfTurn = 3.14159265f, kQuarterTurn = kHalfTurn / 2.0f;
    float turn;
    if (std::fabs(d[2]) >= std::fabs(d[0])) turn = d[2] > 0.0f ? 0.0f : kHalfTurn;
    else turn = d[0] > 0.0f ? -kQuarterTurn : kQuarterTurn;
    for (int k = 0; k < SHOT_FIGURE_COUNT; k++) {
        float w[3];
        for (int a = 0; a < 3; a++) w[a] = base[a] + kFigureA[k] * lat[a] + kFigureB[k] * depth[a];
        // Model units: pitch units x 0.2, x mirrored.
        const ScenePropPos at{-w[0] * 0.2f, w[1] * 0.2f, w[2] * 0.2f, 0.0f, 0.0f, turn, 0.0f, 0.0f};
        scrPropPlace(figureProp(k), &at, nullptr, nullptr);
    }
}

void scrFiguresStep() {
    scrPropsStepAll();
    SceneShot.elapsed++;
}

// The step is cut to a whole number: 1000 to 2000 in 30 frames gives 33 a frame. A frame count of
// 0 or less is taken as 1.
void scrShotStartZoom(int32_t goal, int frames) {
    SceneShot.zoomState = SHOT_ZOOMING;
    SceneShot.zoomGoal = std::min<int32_t>(goal, int32_t(SHOT_DIST_MAX));
    SceneShot.zoomStep = int32_t((float(SceneShot.zoomGoal) - camGetShotSizeSetting()) / float(frames > 0 ? frames : 1));
}

// The zoom ends on the first step at or past the goal, and that size is kept. In the example of 33
// a frame from 1000, step 31 sets 2023 and ends it.
void scrShotZoomStep() {
    const int32_t next = int32_t(camGetShotSizeSetting()) + SceneShot.zoomStep;
    if (SceneShot.zoomStep > 0 ? next >= SceneShot.zoomGoal : next <= SceneShot.zoomGoal)
        SceneShot.zoomState = SHOT_ZOOM_NONE;
    camSetShotSize(float(next));
}

// With the focus 4200 away and a factor of 2 the size is 2100 + 900 = 3000; when he comes to 3000
// away it falls to 2400.
void scrShotTrackDistance() {
    const float f = SceneShot.distFactor > 0.0f ? SceneShot.distFactor : 1.0f;
    camSetShotSize(float(std::min<int32_t>(SHOT_TRACK_MAX, int32_t(focusEyeDistance() / f) + SHOT_TRACK_BASE)));
}

// The factor scales a distant focus down to 2100, so that with the base of 900 tracking starts
// exactly at the 3000 cap; a nearer focus keeps factor 1 and starts below it. The shot is then
// restarted at the new size with its frame count back at 0. Focus, point and group are copied
// first because the restart clears the record.
void scrShotStartTracking() {
    camUpdate();
    SceneShot.zoomState = SHOT_TRACKING;
    const float factor = std::max(1.0f, focusEyeDistance() / 2100.0f);
    SceneShot.distFactor = factor;
    scrShotTrackDistance();
    const uint8_t focus = SceneShot.focus, point = SceneShot.point, group = SceneShot.pathGroup;
    if (SceneShot.kind == SHOT_POINT) {
        scrShotStartPoint(focus, point, camGetShotSizeSetting(), SceneShot.duration);
    } else if (SceneShot.kind == SHOT_PATH) {
        const float d = camGetShotSizeSetting();
        scrShotStartPath(focus, group);
        camSetShotSize(d);
    }
    camStartAnimClip(2);
    camSetAnimEnable(1);
    // The restart cleared them.
    SceneShot.zoomState = SHOT_TRACKING;
    SceneShot.distFactor = factor;
}

// The factor is 1/15000, so the offset grows with the size: -0.096 at 3000 and -0.48 at the widest
// 15000. At 2000 or less the offset is left as it was.
void scrShotSetSmoothing() {
    camSetSmoothing(0.6f);
    const float d = camGetShotSizeSetting();
    if (d > 2000.0f) {
        camSetOffsetMode(1);
        camSetViewOffset(0.0f, d * 0.0000666667f * -0.48f, 0.0f);
    }
}

// A wide point below 3000 changes nothing, so the flags set earlier stay. Otherwise 1200 gives
// word 6 and 2000 gives word 7.
void scrShotCloseEffect() {
    const float d = camGetShotSizeSetting();
    const int wide = scrCamPointIsWide(SceneShot.point);
    if (d >= 3000.0f) {
        camSetFlags(1);
    } else if (!wide) {
        sysViewSetWord200(d < 1500.0f ? 6 : 7);
        camSetFlags(3);
    }
}

// Moves the camera's key eye by 5 units a call at most, along one axis. A focus running faster
// than 3328 and a slower one have separate rules, with reaches of 8192 and 4096. eyeGoal still
// holds the camera point's own position and tells which stand the camera belongs to.
void scrShotNudgeEye() {
    float e[3];
    camGetKeyEye(0, e);
    const float* s = SceneShot.eyeGoal;
    const PersonRecord& p = focusPerson();
    const int64_t dx = int32_t(p.pos[0] - e[0]), dz = int32_t(p.pos[2] - e[2]);
    const int64_t sq = dx * dx + dz * dz;
    const bool sideCamera = std::fabs(s[2]) > float(kSideCameraZ);
    if (p.runSpeed > 3328) {
        if (sideCamera && sq < int64_t(8192) * 8192) {
            // The 16-bit difference wraps, so an angle just below zero becomes a value near 65535
            // and fails the range: only one side of the heading counts.
            const uint16_t b = uint16_t(mtAngleTo(p.pos[0], p.pos[2], e[0], e[2]) - p.moveDir);
            if (b >= 769 && b <= 8191) e[0] += uint16_t(p.moveDir + 16384) < 32768 ? 5.0f : -5.0f;
        }
    } else if (sq < int64_t(4096) * 4096) {
        if (sideCamera) {
            // The eye slides past the person, away from the camera point's side, until it is 768
            // beyond him. With him at 0 and the point at 1000, it moves down until it reaches -768
            // or less.
            if (s[0] > p.pos[0] && e[0] > p.pos[0] - 768.0f) e[0] -= 5.0f;
            else if (s[0] <= p.pos[0] && e[0] < p.pos[0] + 768.0f) e[0] += 5.0f;
        } else if (std::fabs(s[0]) > float(kGoalLineX) && std::fabs(p.pos[2]) > 2344.0f) {
            if (s[2] > p.pos[2] && e[2] > p.pos[2] - 768.0f) e[2] -= 5.0f;
            else if (s[2] <= p.pos[2] && e[2] < p.pos[2] + 768.0f) e[2] += 5.0f;
        }
    }
    camSetKeyEye(0, e[0], e[1], e[2]);
}

void scrShotStep() {
    // Runs before the camera update so that the new size shows in the same frame.
    if (SceneShot.zoomState == SHOT_ZOOMING) scrShotZoomStep();
    else if (SceneShot.zoomState == SHOT_TRACKING) scrShotTrackDistance();
    switch (SceneShot.kind) {
    case SHOT_GLIDE:
        scrShotGlideStep();
        break;
    case SHOT_POINT:
        if (SceneShot.zoomState == SHOT_TRACKING) scrShotNudgeEye();
        else scrShotCloseEffect();
        // Repeated each frame because a zoom or tracking may have changed the size the offset
        // depends on.
        scrShotSetSmoothing();
        camUpdate();
        break;
    case SHOT_PATH:
        scrShotSetSmoothing();
        camUpdate();
        break;
    case SHOT_PATH_GROUP:
        camUpdate();
        break;
    case SHOT_FIGURES:
        scrFiguresStep();
        camUpdate();
        break;
    default:
        break;
    }
}

int scrShotIsDone() {
    switch (SceneShot.kind) {
    case SHOT_GLIDE:
        return SceneShot.elapsed >= SceneShot.duration;
    case SHOT_POINT:
        // Asking counts a frame, so a second poll in one frame would shorten the shot. With
        // duration 0 it lasts until the point stops being usable or the focus comes within 896 of
        // the eye.
        SceneShot.elapsed++;
        return (SceneShot.duration && SceneShot.elapsed >= SceneShot.duration) ||
               !scrCamPointUsable(SceneShot.focus, SceneShot.point) || !scrShotFocusIsFar();
    case SHOT_PATH:
        return pathEnded() || !scrShotFocusIsFar();
    case SHOT_PATH_GROUP:
        return pathEnded();
    case SHOT_FIGURES:
        return SceneShot.elapsed >= SceneShot.duration;
    default:
        return 1;
    }
}
