// Depth of field of the camera's shot: band distances from the focus, the
// projection distance and the spread, and strengths capped by how wide the
// lens is.
#include "match/camera/camdof.h"

#include <algorithm>
#include <cmath>

#include "match/camera/camframe.h"
#include "match/camera/scenecam.h"
#include "match/core/motionctl.h"
#include "match/core/person.h"
#include "runtime/object.h"
#include "runtime/view.h"

namespace {
constexpr int kShownPersons = 23;
// The selector is chosen afresh over the first frames of each shot.
constexpr float kSelectorFrames = 6.0f;
constexpr float kFarBehindFocus = 400.0f;
constexpr float kNearPersonDepth = 100.0f;
// The goal mouths, and the margin the picture is widened by to see them.
constexpr float kGoals[2][3] = {{13764.5f, -312.0f, 0.0f}, {-13764.5f, -312.0f, 0.0f}};
constexpr float kGoalMargin = 1081.0f;
constexpr float kPerLensUnit = 0.0020833334f;  // 1 / 480
// Near in-focus range and how much farther the far one reaches.
constexpr float kNearInFocus = 1250.0f, kFarInFocus = 1750.0f, kFarAfterNear = 500.0f;
constexpr float kWideShot = 1400.0f, kLookingDown = 0.05f, kShortLens = 2000.0f;

// The limit on blur strength behind the focus as a line over k, the lens distance divided by 480:
// slope * k + base, never above cap.
struct NearCap {
    float slope, base, cap;
};
// Indexed by gSelector. At k = 10 entry 0 gives 0.22 and entry 2 gives 0.275, but entry 2 levels
// off at 0.5 where entry 0 can climb to 1.
constexpr NearCap kNearCaps[3] = {{0.009f, 0.13f, 1.0f}, {0.009f, 0.13f, 1.0f}, {0.003f, 0.245f, 0.5f}};

// Outlives the frame: camUpdateDof sets it while a shot is young and reads it on every call after
// that.
uint8_t gSelector;

float dot3(const float a[3], const float b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// A band behind the focus (blur values 16 and 32): its distance and strength.
void backBand(float c, float f, float sd2, float e, float minD, float cap, float* D, float* blur) {
    const float q = c * 10.0f * e * f;
    // At zero or below, no finite distance behind the focus gets as blurred as c, so the division
    // gives way to a very large positive distance.
    const float den = sd2 - q;
    *D = den < 0.0001f ? q * f * 10000.0f : q * f / den;
    *blur = c;
    // A band nearer than minD is pushed out to it, and the same formula solved for blur gives the
    // strength there. With f 1000, sd 10000, e 100 and c 16, D comes to about 190, so it becomes
    // 1000 with blur 50, which a cap of 25.4 then cuts.
    if (*D < minD) {
        *D = minD;
        *blur = std::min(sd2 * *D / ((f + *D) * e * f) * 0.1f, cap);
    }
}

// A band in front of it (20 and 40).
void frontBand(float c, float f, float sd2, float farSpread, float range, float cap, float* D, float* blur) {
    const float q = c * 10.0f * farSpread * f;
    *D = f * q / (q + sd2);
    *blur = c;
    // Written as a negated test so that a NaN distance also falls back to range.
    if (!(*D >= range)) {
        *D = range;
        // The floor keeps the divisor positive when range reaches as far as the focus or beyond
        // it.
        const float gap = std::max(f - *D, 0.0001f);
        *blur = std::min(*D * sd2 / (gap * farSpread * f) * 0.1f, cap);
    }
}
}  // namespace

// Each output is written only when its bit is set, so callers must initialise both or test the
// bits first.
uint8_t camNearFarPersons(float* nearDepth, float* farDepth) {
    const CamFrame* fr = camCurrentFrame();
    uint8_t bits = 0;
    const EngineObject* nearObj = nullptr;
    const EngineObject* farObj = nullptr;
    int nearI = -1, farI = -1;
    for (int i = 0; i < kShownPersons; i++) {
        const EngineObject* o = mtPersons[i].motion ? mtMotionCtrlObject(mtPersons[i].motion) : nullptr;
        if (!o || !o->visible) continue;
        if (!nearObj || o->depth < nearObj->depth) nearObj = o, nearI = i;
        if (!farObj || o->depth > farObj->depth) farObj = o, farI = i;
    }
    // Objects' stored depths only pick the two persons; the depths handed out are measured afresh
    // from their positions along the current frame's forward axis.
    auto depthOf = [fr](int i) {
        const float v[3] = {mtPersons[i].pos[0] - fr->eye[0], mtPersons[i].pos[1] - fr->eye[1],
                            mtPersons[i].pos[2] - fr->eye[2]};
        return dot3(fr->forward, v);
    };
    if (nearObj && nearObj->depth < kNearPersonDepth) {
        *nearDepth = depthOf(nearI);
        bits |= 1;
    }
    if (farObj) {
        *farDepth = depthOf(farI);
        bits |= 2;
    }
    const float sd = CameraState.screenDist > 0.0f ? CameraState.screenDist : CAM_REF_DIST;
    for (const auto& g : kGoals) {
        float v[3];
        camWorldToFrame(fr, v, g);
        const float wx = v[2] / sd * CAM_REF_DIST * CAM_HALF_W + kGoalMargin;
        const float wy = v[2] / sd * CAM_REF_DIST * CAM_HALF_H + kGoalMargin;
        // A goal can only push the far depth outward, and it supplies one by itself when no person
        // is visible.
        if (std::fabs(v[0]) < wx && std::fabs(v[1]) < wy) {
            *farDepth = (bits & 2) ? std::max(*farDepth, v[2]) : v[2];
            bits |= 2;
        }
    }
    return bits;
}

void camUpdateDof(float f, float sd, float spread) {
    CameraStateRecord& c = CameraState;
    // Past these frames the choice is frozen, so a person walking in or out of the picture cannot
    // make the blur strength jump mid-shot.
    if (c.followTime < kSelectorFrames) {
        float nearD = 0.0f, farD = 0.0f;
        gSelector = (camNearFarPersons(&nearD, &farD) & 2) && farD - f > kFarBehindFocus ? 2 : 0;
    }
    const float k = sd * kPerLensUnit;
    const float capFar = std::min(0.005f * k + 0.245f, 0.4f);
    const NearCap& n = kNearCaps[gSelector];
    const float capNear = std::min(n.slope * k + n.base, n.cap);
    float nearIn = kNearInFocus, farIn = kFarInFocus;
    // Ground nearer than the default range moves the front bands out to it: focus 5000 and
    // groundDist 3000 give 2000 and 2500. A groundDist of 0 keeps 1250 and 1750.
    if (c.groundDist != 0.0f && f - c.groundDist > kNearInFocus) {
        nearIn = f - c.groundDist;
        farIn = nearIn + kFarAfterNear;
    }
    const float s = camGetShotSize();
    const float fy = camCurrentFrame()->forward[1];
    float e = spread, farSpread = spread;
    // A larger spread moves a band away from the focus. Shot size and tilt widen only the bands
    // behind it: a size of 1420 doubles e.
    if (s > kWideShot) e *= 1.0f + (s - kWideShot) * 0.05f;
    if (fy > kLookingDown) e *= 1.0f + (fy - kLookingDown) * 249.99998f;
    if (sd < kShortLens) {
        e *= (kShortLens - sd) * 0.1f;
        farSpread *= (kShortLens - sd) * 0.1f;
    }
    const float sd2 = sd * sd;
    float d16, d32, d20, d40, b16, b32, b20, b40;
    backBand(16.0f, f, sd2, e, 1000.0f, 80.0f * capNear, &d16, &b16);
    backBand(32.0f, f, sd2, e, 1500.0f, 160.0f * capNear, &d32, &b32);
    frontBand(20.0f, f, sd2, farSpread, nearIn, 80.0f * capFar, &d20, &b20);
    frontBand(40.0f, f, sd2, farSpread, farIn, 160.0f * capFar, &d40, &b40);
    sysViewSetLayerBase(f);
    sysViewSetLayerOffsets(d20, d16);
    sysViewSetLayerSpacing(d40 - d20, d32 - d20);
    // Negative band numbers lie behind the focus, positive ones in front.
    sysViewSetBlurBand(-1, b16);
    sysViewSetBlurBand(-2, b32);
    sysViewSetBlurBand(1, b20);
    sysViewSetBlurBand(2, b40);
}

uint8_t camDofSelector() { return gSelector; }
void camDofReset() { gSelector = 0; }
