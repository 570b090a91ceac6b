// The short shots before play resumes: the kick-off's zoom-out, the shot
// behind the set-piece kicker, the close and free-kick restart cameras, the
// glide back to the play camera, the saved pair's hand-over and the wide
// ball view. Most end by asking for the next mode and running the director
// again, so that the next camera films the same frame.
#include "match/camera/restartcam.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "match/camera/camera.h"
#include "match/camera/director.h"
#include "match/camera/modefivecamera.h"
#include "match/camera/playcam.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/later.h"
#include "match/core/delayframes.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/restartsteps.h"
#include "match/core/seqstate.h"
#include "match/setpiece/switchvalues.h"
#include "match/teamai/teamai.h"
#include "runtime/view.h"
#include "match/core/situation.h"

namespace {
// Most shots here write the view from the ball or the kicker on every call, while the others ask
// for another mode and run the director again within the same frame. CameraCue decides between
// filming and handing over, and the kick-off also walks through CameraStep. The kick-off, close
// restart and saved-pair shots store the finished view in CameraSavedEye and CameraSavedTarget.
// Angles count 65536 to a turn, and a heading gets 0x4000 added before its sine and cosine give x
// and z.
constexpr float kRadiansPerUnit = 9.587097e-05f;
constexpr float kPlayScreenDist = 1430.0f, kStandScreenDist = 1960.0f;
constexpr float kOpeningScreenDist = 8800.0f;
constexpr uint8_t kStepDone = 255, kStepCueSet = 3;
// The kicker's control byte as the match core writes it: 0 while a pad drives
// him, 1 for a side no pad plays (the one the kicker shot hands over for), 2
// for the rest of a pad's side. The restart shots test these values.
constexpr uint8_t kControlPad = 0, kControlPadless = 1;

// The mask wraps sums that run past a full turn, so callers may add 0x4000 without care for
// overflow.
float sinOf(uint32_t a) { return std::sin(float(a & 0xffffu) * kRadiansPerUnit); }
float cosOf(uint32_t a) { return std::cos(float(a & 0xffffu) * kRadiansPerUnit); }
PersonRecord& kicker() { return mtPersons[camPersonIndex(SetPieceKicker)]; }
bool isStand(uint8_t type) { return type == 6 || type == 7; }

void savePairFromView() {
    sysViewGetEye(CameraSavedEye);
    sysViewGetTarget(CameraSavedTarget);
}

// The mode a shot hands over to, filmed this same frame.
void handOver(uint8_t mode) {
    // The request has to come first, because the director's step is what acts on it. A caller
    // returns right after this, or its own view would overwrite the one the next camera has just
    // set.
    mtRequestCameraMode(mode);
    camSceneModeStep();
}
}  // namespace

float CameraZoomDist = kOpeningScreenDist;
float CameraZoomEnd = kPlayScreenDist;
void camKickoffZoomReset() {
    // Step, cue and pause counter are not touched, so this alone does not start the zoom again.
    CameraZoomDist = kOpeningScreenDist;
    CameraZoomEnd = kPlayScreenDist;
}

void camKickoffCamera() {
    switch (CameraStep) {
    case 0:
        camPauseCounter = 0;
        if (CameraCue != 0) {
            // A cue that is already set skips the zoom: step 3 has no case of its own and the view
            // stays as it is.
            CameraStep = kStepCueSet;
            break;
        }
        CameraFollowState = 3;
        camPlayCameraSaved();
        sysViewSetTargetV(CameraSavedTarget);
        sysViewSetEyeV(CameraSavedEye);
        CameraZoomDist = kOpeningScreenDist;
        sysViewSetScreenDist(CameraZoomDist);
        CameraZoomEnd = isStand(camTypeFromOption(CameraTypeOption)) ? kStandScreenDist : kPlayScreenDist;
        CameraStep = 1;
        break;
    case 1:
        if (++camPauseCounter >= MatchDelayFrames) {
            camPauseCounter = 0;
            CameraStep = 2;
        }
        break;
    case 2: {
        // At least 1, because n divides below.
        const int32_t n = std::max(taiFramesToSteps(180), 1);
        const int32_t c = camPauseCounter;
        float& d = CameraZoomDist;
        // The pull towards the end distance grows with the counter. With n = 180, c = 60, d = 5000
        // and an end of 1430 the result is (150 * 5000 + 30 * 1430) / 180 = 4405. Within 20 of the
        // end the distance drops by 1 a call instead, so that it does arrive.
        if (CameraZoomEnd + 20.0f < d) d = (float(n - c / 2) * d + float(c) * CameraZoomEnd * 0.5f) / float(n);
        else d -= 1.0f;
        sysViewSetScreenDist(d);
        camPauseCounter++;
        // The zoom ends when the steps run out or the distance has passed its end, whichever is
        // first.
        if (camPauseCounter < n && d >= CameraZoomEnd) break;
        CameraCue = 1;
        savePairFromView();
        // The last distance may lie on either side of the end value, so the exact one is set.
        sysViewSetScreenDist(CameraZoomEnd);
        CameraStep = kStepDone;
        break;
    }
    default:
        break;  // finished, or a cue was already set: the camera stays as it is
    }
}

void camKickerCamera() {
    PersonRecord& k = kicker();
    if (k.controlByte == kControlPadless) {
        handOver(6);
        return;
    }
    // Half a turn from his facing, wrapped to 16 bits. Facing 0 gives an angle of 0xC000 below,
    // whose sine is -1, so the eye stands 2176 towards -x.
    CameraYaw = uint16_t(k.facing + 0x8000);
    sysViewSetScreenDist(kPlayScreenDist);
    CameraPullBack = 0x880;
    CameraCue = 1;
    const uint32_t a = uint32_t(CameraYaw) + 0x4000u;
    sysViewSetTarget(k.pos[0], -512.0f, k.pos[2]);
    sysViewSetEye(k.pos[0] + float(CameraPullBack) * sinOf(a), -704.0f, k.pos[2] + float(CameraPullBack) * cosOf(a));
}

void camReturnCamera() {
    const CameraTypeRecord& r = camTypeRecord();
    const uint8_t type = camTypeFromOption(CameraTypeOption);
    float e[3], t[3];
    sysViewGetEye(e);
    sysViewGetTarget(t);
    const float bx = mtBall->pos[0], bz = mtBall->pos[2];
    const float tx = std::clamp(bx, -float(r.xLimit), float(r.xLimit));
    float tz = std::clamp(bz, float(r.depthMin), float(r.depthMax));
    // For a stand camera with the ball near the corner, the look-at point may leave its depth
    // range by half the ball's distance from (8729, 4648). A ball 200 and 150 short of that point
    // is 250 away and moves the look-at point 125 past depthMin.
    if (isStand(type) && bz < float(r.depthMin) && std::abs(int32_t(bx)) >= 8473) {
        const int32_t dx = 8729 - std::abs(int32_t(bx)), dz = 4648 - std::abs(int32_t(bz));
        tz = float(r.depthMin) - 0.5f * std::sqrt(float(dx * dx + dz * dz));
    }
    const float wt[3] = {tx, float(r.targetHeight), tz};
    // A twelfth of the gap is closed on each call: 1200 away becomes 1100.
    for (int i = 0; i < 3; i++) t[i] = (11.0f * t[i] + wt[i]) / 12.0f;
    if (isStand(type)) {
        // A stand camera's eye jumps to its place, and only its look-at point glides.
        e[0] = r.eyeXOffset;
        e[1] = r.eyeHeight;
        e[2] = r.eyeDepthOffset;
        camStandReset(0);
    } else {
        const bool end = type >= 9;
        const float div = float(int32_t(r.divisor) + int16_t(CameraZoomWord));
        // Types from 9 keep a fixed x offset to the look-at point. The others move along x by 128
        // / div of it, half as far at 256, and a zero divisor puts the eye at x = 0.
        const float we[3] = {end ? float(r.eyeXOffset) + tx : (div != 0.0f ? tx * 128.0f / div : 0.0f),
                             float(r.eyeHeight), end ? tz : float(r.eyeDepthOffset) + tz};
        for (int i = 0; i < 3; i++) e[i] = (11.0f * e[i] + we[i]) / 12.0f;
    }
    sysViewSetTargetV(t);
    sysViewSetEyeV(e);
}

void camCloseRestartCamera() {
    sysViewSetScreenDist(kPlayScreenDist);
    PersonRecord& k = kicker();
    const uint8_t situation = mtGetSeqState(1);
    // Cue 3 is picked up further down in this same call, so a free kick whose kicker no pad drives
    // is handed over without a frame of this shot.
    if (k.controlByte != kControlPad && situation == SIT_2_FREE_KICK && mtGetSeqState(SEQ_2_STEP) < FK_2_RESTART_HOOK) CameraCue = 3;
    if (CameraCue == 1) {
        const uint32_t a = k.restartFacing + 0x4000u;
        float d1 = 0.0f, height = -320.0f, d2 = 5632.0f;
        if (situation == SIT_2_FREE_KICK) {
            if (k.setPieceStyle == 2) {
                d1 = 2048.0f;
                height = -448.0f;
                d2 = 6656.0f;
            } else if (spKickModeActive()) {
                d2 = 7168.0f;
            }
        }
        const float bx = mtBall->pos[0], bz = mtBall->pos[2], s = sinOf(a), c = cosOf(a);
        // Subtracting moves against the aim: the eye stands d2 behind the ball, and the look-at
        // point is the ball itself unless style 2 draws it back by 2048.
        sysViewSetTarget(bx - s * d1, height, bz - c * d1);
        sysViewSetEye(bx - d2 * s, -1024.0f, bz - c * d2);
        if (mtGameModeWord == 5 && mtMode5.subMode == 1) {
            m5CameraExtra();
            m5CameraExtra2();
        }
        // Clamped before the pair is saved below, so the saved view is the clamped one.
        camStadiumClampSoft(1);
    } else if (CameraCue == 2 || CameraCue == 3) {
        mtRequestCameraMode(10);
        CameraFollowState = 3;
        // The snap has to fall between the request and the director's step, which is why handOver
        // is not used here.
        camPlayCameraSnap();
        camSceneModeStep();
    }
    // After a hand-over this stores the view the next camera has left, not one of this shot.
    savePairFromView();
}

void camFreeKickCamera(int kind) {
    PersonRecord& k = kicker();
    if (k.controlByte != kControlPad || CameraCue == 2) {
        camStandReset(0);
        handOver(10);
        return;
    }
    const uint32_t a = k.restartFacing + 0x4000u;
    const float s = sinOf(a), c = cosOf(a);
    const float bx = mtBall->pos[0], bz = mtBall->pos[2];
    if (kind == 1) {
        sysViewSetTarget(bx, -345.0f, bz);
        sysViewSetEye(bx - s * 3340.0f, -900.0f, bz - c * 3340.0f);
        sysViewSetScreenDist(1127.5f);
        return;
    }
    const float sx = bx >= 0.0f ? 1.0f : -1.0f, sz = bz >= 0.0f ? 1.0f : -1.0f;
    // The shot hangs on a fixed point in the ball's quarter of the pitch, a coordinate of 0
    // counting as positive. Look-at point and eye lie 4032 apart along the aim.
    float t[3] = {12057.0f * sx + 1024.0f * s, -364.0f, 2344.0f * sz + 1024.0f * c};
    float e[3] = {12057.0f * sx - 3008.0f * s, -360.0f, 2344.0f * sz - 3008.0f * c};
    sysViewSetTargetV(t);
    sysViewSetEyeV(e);
    const uint32_t n = sysGetVideoRate() == 1 ? 75 : 90;
    // Once the frames are used up, or with cue 1, the settled view written just above stands.
    if (CameraFreeKickFrames >= n || CameraCue == 1) return;
    CameraFreeKickFrames++;
    const float tt = float(CameraFreeKickFrames) / float(n);
    // f is the part still to settle, falling from nearly 1 to 0. At frame 45 of 90 it is 0.25,
    // which lifts the look-at point by 125, from -364 to -489. At the last frame it is 0, so the
    // change to the settled view shows no jump.
    const float f = (1.0f - tt) * (1.0f - tt), g = 1.0f - f;
    const bool variant = k.setPieceVariant != 0;
    t[1] = g * t[1] + f * (t[1] - 500.0f);
    if (variant) t[2] = g * t[2] + f * (t[2] - 300.0f * sz);
    sysViewSetTargetV(t);
    if (!variant) {
        e[1] = g * e[1] + f * (e[1] + 200.0f);
    } else {
        e[1] = g * e[1] + f * (e[1] + 100.0f);
        e[2] = g * e[2] + f * (e[2] + 200.0f * sz);
    }
    // Back from the look-at point along the ground, by the part not yet settled.
    float hx = e[0] - t[0], hz = e[2] - t[2];
    const float len = std::sqrt(hx * hx + hz * hz);
    // With eye and look-at point above one another there is no direction to push along, and
    // dividing would fail.
    if (len > 0.0f) {
        hx /= len;
        hz /= len;
    }
    e[0] += hx * 500.0f * f;
    e[2] += hz * 500.0f * f;
    sysViewSetEyeV(e);
}

void camSavedPairCamera() {
    CameraFollowState = 3;
    // Type 12 goes without the snap and continues from the state the play camera already has.
    if (camTypeFromOption(CameraTypeOption) != 12) camPlayCameraSnap();
    camPlayCameraView();
    savePairFromView();
}

void camWideBallCamera() {
    // Types below 9 get an eye 10240 from the ball on the +z side, the others one on the -x side.
    CameraYaw = camTypeFromOption(CameraTypeOption) < 9 ? 0x4000 : 0;
    const float bx = float(int32_t(mtBall->pos[0])), bz = float(int32_t(mtBall->pos[2]));
    const uint32_t a = uint32_t(CameraYaw) + 0x4000u;
    sysViewSetTarget(bx, 0.0f, bz);
    sysViewSetEye(bx - 10240.0f * sinOf(a), -6144.0f, bz - 10240.0f * cosOf(a));
    sysViewSetScreenDist(kPlayScreenDist);
}
