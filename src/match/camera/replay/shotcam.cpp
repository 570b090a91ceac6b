// The shot replays' camera step.
#include "match/camera/replay/shotcam.h"

#include <algorithm>
#include <cmath>

#include "match/camera/replay/cursor.h"
#include "match/camera/replay/replay.h"
#include "match/camera/replay/replaydirector.h"
#include "match/core/ball.h"
#include "match/core/person.h"
#include "runtime/view.h"

// Steers the view through a replay that leads up to a shot. rpShotCamSetup clears the state and
// turns the shot's ring index into a distance from the oldest frame; rpShotCamStep then moves the
// look-at, zoom and screen distance on and works out the playback speed. All of it lives in
// shotCam. A zoom change is asked for with a new zoomTarget and startState 2, and the following
// step restarts the blend from weight 0.
ShotCamState shotCam;
float rpShotCamFar;

namespace {

constexpr int kFrames = RP_RING_FRAMES;
constexpr int kSlowFrames = 18;     // the replay slows over these before the shot
constexpr int kHandOverFrames = 6;  // the look-at moves to the ball over these
constexpr int kPastShot = 4;        // frames shown after the shot before it ends
constexpr uint32_t kBlendDone = 240;
constexpr float kFractionRate = 0.0000125f;
constexpr float kFollow = 0.05f;
constexpr float kBallMaxX = 13465.0f, kBallMinY = -100.0f;
constexpr float kStartZoom = 4.0f, kStepTwoZoom = 5.0f, kStepThreeZoom = 10.0f;
constexpr float kZoomPerDistance = 1.0f / 56.0f;
constexpr float kFarScale = 0.2f * 0.08928572f, kFarMin = 500.0f, kFarMax = 3000.0f;
constexpr float kStartEye[3] = {0.0f, -5000.0f, 16640.0f};  // the play camera's first point
constexpr float kClipNear = 1000.0f, kClipFar = 10000.0f;

// The % operator keeps the sign of v, so a negative distance needs the ring length added: frame 20
// with the oldest at 290 gives -270, which becomes 30.
int mod300(int v) {
    const int m = v % kFrames;
    return m < 0 ? m + kFrames : m;
}

// The screen distance a zoom gives at the view's present eye-to-target distance.
float screenDistFor(float zoom) { return sysViewGetDistance() * zoom * kZoomPerDistance; }

// Until the ball takes over, the shot follows the replay's person (the ball
// when the replay names nobody).
void refreshTarget(float out[4]) {
    const int p = rpFocus;
    const float* at = p >= 1 && p < MT_PERSONS ? mtPersons[p].pos : mtBall->pos;
    for (int a = 0; a < 3; a++) out[a] = at[a];
    out[3] = 0.0f;
}

}  // namespace

void rpShotCamReset() { sysViewReset(); }

void rpShotCamSetup(uint16_t frame) {
    shotCam = ShotCamState{};
    shotCam.startState = 0;
    shotCam.speed = 8;
    shotCam.zoomTarget = kStartZoom;
    shotCam.mode = 1;
    const int rel = frame >= kFrames ? 0 : mod300(int(frame) - int(rpCursor.oldest));
    // With fewer than 18 frames before the shot there is no room to slow down, so it counts as
    // absent: the zoom target stays 4 and the speed 8.
    if (frame < kFrames && rel > kSlowFrames - 1) {
        shotCam.frame = uint16_t(rel);
        shotCam.step = 1;
    } else {
        shotCam.frame = RP_SHOT_NO_FRAME;
        shotCam.step = 0;
    }
    sysViewSetEyeV(kStartEye);
    sysViewSetClip(kClipNear, kClipFar);
}

uint8_t rpShotCamSpeed() { return shotCam.speed; }

int rpShotCamStep() {
    ShotCamState& s = shotCam;
    const int e = mod300(int(rpCursor.frame) - int(rpCursor.oldest));
    const int limit = int(s.frame) - kSlowFrames;
    const bool nearShot = s.frame < kFrames && e > limit;
    if (s.startState != 3) {
        // A hold freezes only lookAtTarget; the look-at still eases towards it.
        if (s.startState == 1 && rpSkipRequested()) {
            s.startState = 3;
        } else {
            refreshTarget(s.lookAtTarget);
            if (nearShot) {
                const float ball[3] = {std::clamp(mtBall->pos[0], -kBallMaxX, kBallMaxX),
                                       std::max(mtBall->pos[1], kBallMinY), mtBall->pos[2]};
                // With the shot at 100, limit is 82: frame 83 aims a sixth of the way to the ball,
                // frame 88 and later fully at it.
                const float t = e < limit + kHandOverFrames ? float(e - limit) / float(kHandOverFrames) : 1.0f;
                for (int a = 0; a < 3; a++) s.lookAtTarget[a] += (ball[a] - s.lookAtTarget[a]) * t;
            }
        }
    }
    for (int a = 0; a < 4; a++)
        s.lookAt[a] = s.startState == 0 ? s.lookAtTarget[a] : s.lookAt[a] + (s.lookAtTarget[a] - s.lookAt[a]) * kFollow;
    // The target is set before the zoom is worked out, because screenDistFor reads the
    // eye-to-target distance.
    sysViewSetTarget(s.lookAt[0], s.lookAt[1], s.lookAt[2]);

    float w = 1.0f;
    if (s.mode == 0) {
        if (s.startState == 0) s.blendCounter = kBlendDone;
        else if (s.startState == 2) s.blendCounter = 0;
        else s.blendCounter += s.speed;
        if (s.blendCounter < kBlendDone) w = float(s.blendCounter) / float(kBlendDone) * (float(s.blendCounter) / float(kBlendDone));
    } else {
        if (s.startState == 0) s.blendFraction = 1.0f;
        else if (s.startState == 2) s.blendFraction = 0.0f;
        else s.blendFraction += float(s.speed) * kFractionRate;
        // The weight pulls the current zoom, not a fixed starting value, so small weights add up
        // over the steps; at speed 8 the fraction grows by 0.0001 a step.
        if (s.blendFraction < 1.0f) w = s.blendFraction;
    }
    if (s.startState != 0) {
        s.zoom = (1.0f - w) * s.zoom + w * s.zoomTarget;
        s.screenDist = kFollow * screenDistFor(s.zoom) + (1.0f - kFollow) * s.screenDist;
    } else {
        s.zoom = s.zoomTarget;
        s.screenDist = screenDistFor(s.zoom);
    }
    sysViewSetScreenDist(s.screenDist);
    rpShotCamFar = std::clamp(sysViewGetDistance() * kFarScale * s.screenDist, kFarMin, kFarMax);

    // This comes before the stages below, or a restart they ask for would be overwritten with 1
    // and the blend would not begin again.
    if (s.startState == 0 || s.startState == 2) s.startState = 1;
    if (s.step == 1) {
        s.step = 2;
        s.zoomTarget = kStepTwoZoom;
        s.startState = 2;
    } else if (s.step == 2 && nearShot) {
        s.step = 3;
        s.mode = 0;
        s.zoomTarget = kStepThreeZoom;
        s.startState = 2;
    }

    if (!nearShot) return 0;
    if (e <= int(s.frame)) {
        const float left = 1.0f - float(e - limit) / float(kSlowFrames);
        // The square makes the speed drop early and level out: one frame past limit gives 1 + 6 =
        // 7, nine frames give 1 + 1 = 2, and the shot frame itself gives 1.
        s.speed = uint8_t(1 + int(std::trunc(7.0f * left * left)));
        return 0;
    }
    s.speed = 1;
    return e > int(s.frame) + kPastShot ? 1 : 0;
}
