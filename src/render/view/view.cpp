// The 3D view block: three projections side by side (the device's, the
// console's 512 x 448 screen centred on (2048, 2048), and a clip projection
// with depth -1..1 for the effects), rebuilt only when a getter finds the
// block changed.
#include "render/view/view.h"

#include <cstring>

#include "platform/host/gfx/device.h"
#include "render/objcalls.h"

RenderView grView;

namespace {

uint32_t gRebuilds;

const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Weaker fog reaches its strongest value farther away, by up to this distance.
constexpr float kFogEndReach = 24000.0f;

// Same as diag(s) x m: with row vectors the input components are scaled before the projection.
void scaleRows(float m[16], const float s[4]) {
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) m[r * 4 + c] *= s[r];
}
// Same as m x diag(s): the projected components are scaled, after the matrix has done its work.
void scaleColumns(float m[16], const float s[4]) {
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) m[r * 4 + c] *= s[c];
}

// Solves A + B / z for the two ends. Start 100, end 200, maximum 255: r = 0.01, A = -255, B =
// 51000, so z = 100 gives 255 and z = 200 gives 0.
void fogCoefficients() {
    RenderView& v = grView;
    const float s = v.fogStart, e = v.fogEnd, m = v.fogMax;
    // Equal ends would divide by zero; grViewReset passes through here with both still 0.
    const float r = e == s ? 1.0f : 1.0f / (e - s);
    v.fogA = (1.0f - (e + s) * r) * m * 0.5f + (255.0f - m);
    v.fogB = r * m * e * s;
}

void rebuild() {
    RenderView& v = grView;
    v.dirty = 0;
    gRebuilds++;
    // The stored clip distances stay as set; these local copies keep n off zero and f - n at one
    // or more, since the projections divide by it.
    const float n = v.nearClip == 0.0f ? 1.0f : v.nearClip;
    const float f = v.farClip < n + 1.0f ? n + 1.0f : v.farClip;
    const float d = v.projDistance;
    // Copied anew from the untouched original, because the row scaling below works in place and
    // would otherwise add up from one rebuild to the next.
    if (v.suppliedProj) {
        std::memcpy(v.screenProj, v.supplied, sizeof v.screenProj);
        std::memcpy(v.deviceProj, v.supplied, sizeof v.deviceProj);
    } else {
        // Maps into the console plane: the viewport is stretched to the screen size, the centre is
        // moved to 2048, and zMax lies at the near plane.
        grBuildProjection(v.screenProj, d, float(v.screenWidth) / v.viewport[2], float(v.screenHeight) / v.viewport[3],
                          v.centreX + 2048.0f, v.centreY + 2048.0f, float(v.zMin), float(v.zMax), n, f);
        // The swapped depth arguments give 0 at the near plane and 1 at the far one, the reverse
        // of the console's order.
        grBuildProjection(v.deviceProj, d, 1.0f, 1.0f, v.centreX, v.centreY, 1.0f, 0.0f, n, f);
        // Pixels from the centre become -1..1: at a viewport width of 640, 320 turns into 1. Y
        // changes sign because screen rows count downwards.
        const float toClip[4] = {2.0f / v.viewport[2], -2.0f / v.viewport[3], 1.0f, 1.0f};
        scaleColumns(v.deviceProj, toClip);
    }
    // The device gets its transforms only as part of a rebuild, so after a change they wait for
    // the next matrix getter.
    hostGfxSetTransform(HG_TS_PROJECTION, v.deviceProj);
    hostGfxSetTransform(HG_TS_VIEW, v.view);
    hostGfxSetTransform(HG_TS_WORLD, kIdentity);
    // Undoes the world scale in the console projection alone; the device projection is left
    // unscaled. The first three factors must not be zero.
    const float inverseScale[4] = {1.0f / v.worldScale[0], 1.0f / v.worldScale[1], 1.0f / v.worldScale[2], 1.0f};
    scaleRows(v.screenProj, inverseScale);
    grMatrixMultiply(v.viewScreenProj, v.view, v.screenProj);
    grMatrixMultiply(v.viewDeviceProj, v.view, v.deviceProj);
    std::memset(v.clipProj, 0, sizeof v.clipProj);
    v.clipProj[0] = 2.0f * d / float(v.clipRefWidth);
    // 640 / 480 times height / width corrects the aspect: 1 for a 640 x 480 screen, about 1.167
    // for 512 x 448.
    v.clipProj[5] = 2.0f * d * 640.0f * float(v.screenHeight) / (480.0f * float(v.screenWidth) * float(v.clipRefHeight));
    // With n = 1 and f = 3 the terms are 2 and -3: z = 1 gives -1 and z = 3 gives 1.
    v.clipProj[10] = (f + n) / (f - n);
    v.clipProj[11] = 1.0f;
    v.clipProj[14] = -2.0f * f * n / (f - n);
    grMatrixInverseRigid(v.view, v.camera);
    grMatrixMultiply(v.viewClip, v.view, v.clipProj);
}

// The pointer leads into grView, which rebuild fills in place, so it may be taken beforehand.
// Callers' pointers stay valid, but the contents change with later rebuilds.
const float* current(const float* m) {
    if (grView.dirty) rebuild();
    return m;
}

}  // namespace

void grMatrixMultiply(float out[16], const float a[16], const float b[16]) {
    float r[16];
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++) {
            float s = 0.0f;
            for (int k = 0; k < 4; k++) s += a[i * 4 + k] * b[k * 4 + j];
            r[i * 4 + j] = s;
        }
    std::memcpy(out, r, sizeof r);
}

// Transposes the rotation and turns the negated translation by it. A view matrix with scale in it
// would give a wrong camera. The copy in s is what lets dst be src.
void grMatrixInverseRigid(const float src[16], float dst[16]) {
    float s[16];
    std::memcpy(s, src, sizeof s);
    for (int r = 0; r < 3; r++) {
        for (int c = 0; c < 3; c++) dst[r * 4 + c] = s[c * 4 + r];
        dst[r * 4 + 3] = 0.0f;
    }
    for (int c = 0; c < 3; c++)
        dst[12 + c] = -(s[12] * s[c * 4] + s[13] * s[c * 4 + 1] + s[14] * s[c * 4 + 2]);
    dst[15] = 1.0f;
}

void grBuildProjection(float out[16], float d, float sx, float sy, float cx, float cy, float zMin, float zMax,
                       float n, float f) {
    std::memset(out, 0, 16 * sizeof(float));
    out[0] = d * sx;
    out[5] = d * sy;
    out[8] = cx;
    out[9] = cy;
    out[10] = (zMin * f - zMax * n) / (f - n);
    // Makes w equal to z, which gives the division by depth.
    out[11] = 1.0f;
    out[14] = (zMax - zMin) * n * f / (f - n);
}

// Zeroing also clears the centre and a supplied projection, which grViewSetDefaults leaves as they
// are.
void grViewReset() {
    std::memset(&grView, 0, sizeof grView);
    gRebuilds = 0;
    grViewSetDefaults();
}

void grViewSetDefaults() {
    // Set before the range, since grViewSetFogRange stretches the end by the maximum held at that
    // moment.
    grViewSetFogMax(255.0f);
    grViewSetFogColour(0.0f, 0.0f, 0.0f);
    grViewSetFogRange(100000.0f, 200000.0f);
    grViewSetProjDistance(512.0f);
    grViewSetScreenSize(640, 480);
    grViewSetViewport(0.0f, 0.0f, 640.0f, 480.0f);
    grViewSetClipRefSize(640, 480);
    grViewSetNearClip(128.0f);
    grViewSetFarClip(200000.0f);
    grView.ambient[0] = grView.ambient[1] = grView.ambient[2] = 0.3f;
    grView.ambient[3] = 1.0f;
    const float unit[4] = {1.0f, 1.0f, 1.0f, 0.0f};
    grViewSetWorldScale(unit);
    grViewSetViewMatrix(kIdentity);
    grViewSetDepthRange(1, 65535);
}

void grViewSetFogColour(float red, float green, float blue) {
    grView.fogColour[0] = red;
    grView.fogColour[1] = green;
    grView.fogColour[2] = blue;
}
// A maximum of 127.5 moves the end out by 12000. A later grViewSetFogMax recomputes A and B but
// not this end. No matrix depends on fog, so the block is not marked dirty.
void grViewSetFogRange(float start, float end) {
    grView.fogStart = start;
    grView.fogEnd = end + (1.0f - grView.fogMax / 255.0f) * kFogEndReach;
    fogCoefficients();
}
void grViewSetFogMax(float maximum) {
    grView.fogMax = maximum;
    fogCoefficients();
}
void grViewSetProjDistance(float d) {
    grView.projDistance = d;
    grView.dirty = 1;
}
void grViewSetScreenSize(int width, int height) {
    grView.screenWidth = width;
    grView.screenHeight = height;
    grView.dirty = 1;
}
void grViewSetNearClip(float nearClip) {
    grView.nearClip = nearClip;
    grView.dirty = 1;
}
float grViewSetFarClip(float farClip) {
    grView.farClip = farClip;
    grView.dirty = 1;
    return farClip;
}
void grViewSetDepthRange(int32_t zMin, int32_t zMax) {
    grView.zMin = zMin;
    grView.zMax = zMax;
    grView.dirty = 1;
}
void grViewSetAmbient(float r, float g, float b) {
    grView.ambient[0] = r;
    grView.ambient[1] = g;
    grView.ambient[2] = b;
    grView.ambient[3] = 1.0f;
}
void grViewSetClipRefSize(int width, int height) {
    grView.clipRefWidth = width;
    grView.clipRefHeight = height;
    grView.dirty = 1;
}
void grViewSetViewport(float x, float y, float width, float height) {
    grView.viewport[0] = x;
    grView.viewport[1] = y;
    grView.viewport[2] = width;
    grView.viewport[3] = height;
    grView.dirty = 1;
}
void grViewSetWorldScale(const float scale[4]) {
    if (scale) std::memcpy(grView.worldScale, scale, sizeof grView.worldScale);
}
void grViewSetProjMatrix(const float m[16]) {
    if (m) {
        std::memcpy(grView.supplied, m, sizeof grView.supplied);
        grView.suppliedProj = 1;
    } else {
        grView.suppliedProj = 0;
    }
    grView.dirty = 1;
}
// Null keeps the present view but still forces a rebuild.
void grViewSetViewMatrix(const float m[16]) {
    if (m) std::memcpy(grView.view, m, sizeof grView.view);
    grView.dirty = 1;
}

const float* grViewGetScreenProjMatrix() { return current(grView.screenProj); }
const float* grViewGetDeviceProjMatrix() { return current(grView.deviceProj); }
const float* grViewGetViewMatrix() { return current(grView.view); }
const float* grViewGetViewProjMatrix() { return current(grView.viewScreenProj); }
const float* grViewGetViewDeviceProjMatrix() { return current(grView.viewDeviceProj); }
const float* grViewGetViewClipMatrix() { return current(grView.viewClip); }
const float* grViewGetClipMatrix() { return current(grView.clipProj); }
const float* grViewGetCameraMatrix() { return current(grView.camera); }
uint32_t grViewRebuildCount() { return gRebuilds; }
