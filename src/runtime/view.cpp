/*
 * Holds the camera as an editable state and passes a finished snapshot of it to the renderer.
 * Setters change sysView and clear the flags of what depends on the change; direction, pitch and
 * yaw are then worked out again when first asked for. sysViewFrame limits the pitch, builds the
 * matrix, copies the state and sends the copy on, and the Shown getters and sysViewDrawStep read
 * that copy, not later edits. sysViewInitCopies must run before the first frame, since it turns
 * the copying on. The language words, video mode and frame timer are kept apart from the camera.
 */
#include "runtime/view.h"

#include <cmath>
#include <cstring>

#include "render/renderer.h"

// The distance, dir, pitch and yaw fields hold good only while their flag in sysViewFlags is set.
// Code that writes eye or target directly must clear the flags, as setPoint does.
ViewState sysView;
uint32_t sysViewFlags;

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kPitchLimit = 1.4835299f;  // 85 degrees: the camera never looks straight down
constexpr float kToModel = 0.2f;           // pitch units to the renderer's model units

ViewState gCopies[2];
ViewState* gCurrent = &gCopies[0];
uint32_t gCopyIndex;
uint32_t gCopiesOn;
float gLodScale;
// Set by sysViewReset and used up by the first sysViewDrawStep that finds the layers on.
bool gPartitionReset;
void (*gFrameHook)();

uint32_t gLanguage[2];
uint32_t gVideoRate, gScanMode;
float gTickReciprocal;
// The console's timer registers: count, compare, mode, hold; nothing advances the count.
uint32_t gTimerRegs[4];
uint32_t gElapsed;

// Timer ticks per frame by video rate x 2 + scan mode.
constexpr float kTicksPerFrame[4] = {9609.6104f, 9628.8896f, 11520.0f, 11575.5596f};

// Extra front and back partitions by partition mode; any other mode has two of each.
struct PartitionCounts {
    int front, back;
};
// The index is (2 - front) * 3 + (2 - back), so mode 5 has one front partition and no back one.
constexpr PartitionCounts kPartitionCounts[9] = {{2, 2}, {2, 1}, {2, 0}, {1, 2}, {1, 1},
                                                 {1, 0}, {0, 2}, {0, 1}, {0, 0}};

// Brings an angle into the range above -pi up to and including pi. For 3pi/2, u is 0.75, becomes
// -0.25 and gives -pi/2; -pi itself comes out as pi.
float wrapAngle(float a) {
    if (a > -kPi && a <= kPi) return a;
    float u = a / (2 * kPi);
    u -= std::floor(u);
    if (u > 0.5f) u -= 1.0f;
    float r = u * 2 * kPi;
    return r <= -kPi ? r + 2 * kPi : r;
}

void refreshDir() {
    if (sysViewFlags & VIEW_DIR_VALID) return;
    ViewState& v = sysView;
    float dx = v.target[0] - v.eye[0], dy = v.target[1] - v.eye[1], dz = v.target[2] - v.eye[2];
    float s = dx * dx + dy * dy + dz * dz;
    if (s == 0.0f) {
        // Eye and target coincide, so there is no direction to divide out. The view looks along
        // +z, and a following sysViewSetDir puts the target 10000 units away.
        v.distance = 10000.0f;
        v.dir[0] = 0.0f;
        v.dir[1] = 0.0f;
        v.dir[2] = 1.0f;
    } else {
        v.distance = std::sqrt(s);
        v.dir[0] = dx / v.distance;
        v.dir[1] = dy / v.distance;
        v.dir[2] = dz / v.distance;
    }
    v.dir[3] = 0.0f;
    sysViewFlags |= VIEW_DIR_VALID;
}

void refreshPitch() {
    if (sysViewFlags & VIEW_PITCH_VALID) return;
    refreshDir();
    float y = sysView.dir[1];
    // Rounding, or a direction stored by sysViewSetDir, can put y just past 1, where asin gives no
    // number, so both ends are set by hand. The sign matches sysViewSetAngles: a positive pitch
    // has a negative y.
    sysView.pitch = y >= 1.0f ? -kPi / 2 : y <= -1.0f ? kPi / 2 : std::asin(-y);
    sysViewFlags |= VIEW_PITCH_VALID;
}

void refreshYaw() {
    if (sysViewFlags & VIEW_YAW_VALID) return;
    refreshDir();
    float x = sysView.dir[0], z = sysView.dir[2];
    // Yaw 0 looks along +z and pi/2 along +x. A vertical direction has no yaw and takes 0.
    sysView.yaw = x == 0.0f && z == 0.0f ? 0.0f : std::atan2(x, z);
    sysViewFlags |= VIEW_YAW_VALID;
}

// Rebuilds on each call, as no flag records a finished matrix. With VIEW_MATRIX_SET the matrix in
// sysView is kept as it is.
void buildMatrix() {
    if (sysViewFlags & VIEW_MATRIX_SET) return;
    refreshDir();
    const ViewState& v = sysView;
    // Model space has x mirrored and a fifth of the scale: an eye at (100, 50, 0) becomes (-20,
    // 10, 0). The direction needs the same mirroring but no scale.
    const float eye[3] = {-kToModel * v.eye[0], kToModel * v.eye[1], kToModel * v.eye[2]};
    const float dir[3] = {-v.dir[0], v.dir[1], v.dir[2]};
    const float up[3] = {0.0f, 1.0f, 0.0f};
    float look[16];
    sysLookAtMatrix(look, eye, dir, up);
    // Roll turns the picture about the viewing axis.
    float c = std::cos(v.roll), s = std::sin(v.roll);
    // Only the first two columns, the picture's x and y, are mixed; depth is untouched. The fourth
    // row takes part so that the translation turns too.
    for (int r = 0; r < 4; r++) {
        float a = look[r * 4 + 0], b = look[r * 4 + 1];
        sysView.matrix[r * 4 + 0] = a * c - b * s;
        sysView.matrix[r * 4 + 1] = a * s + b * c;
        sysView.matrix[r * 4 + 2] = look[r * 4 + 2];
        sysView.matrix[r * 4 + 3] = look[r * 4 + 3];
    }
}

void setPoint(float* p, float x, float y, float z) {
    p[0] = x;
    p[1] = y;
    p[2] = z;
    p[3] = 1.0f;
    // Moving either end changes the direction, so everything derived is dropped, along with a
    // directly set matrix.
    sysViewFlags = 0;
}

void copy3(float out[3], const float* in) {
    if (!out) return;
    out[0] = in[0];
    out[1] = in[1];
    out[2] = in[2];
}

}  // namespace

void sysLookAtMatrix(float out[16], const float eye[3], const float dir[3], const float up[3]) {
    float z[3] = {dir[0], dir[1], dir[2]};
    float zl = std::sqrt(z[0] * z[0] + z[1] * z[1] + z[2] * z[2]);
    if (zl > 0.0f) {
        z[0] /= zl;
        z[1] /= zl;
        z[2] /= zl;
    } else {
        z[0] = 0.0f;
        z[1] = 0.0f;
        z[2] = 1.0f;
    }
    // The side axis is up cross forward. It has to be normalised because it shrinks as the
    // direction nears the up vector.
    float x[3] = {up[1] * z[2] - up[2] * z[1], up[2] * z[0] - up[0] * z[2], up[0] * z[1] - up[1] * z[0]};
    float xl = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
    if (xl > 0.0f) {
        x[0] /= xl;
        x[1] /= xl;
        x[2] /= xl;
    } else {  // looking along the up vector: any side axis will do
        x[0] = 1.0f;
        x[1] = 0.0f;
        x[2] = 0.0f;
    }
    // With z and x of unit length and at right angles, y needs no normalising.
    const float y[3] = {z[1] * x[2] - z[2] * x[1], z[2] * x[0] - z[0] * x[2], z[0] * x[1] - z[1] * x[0]};
    for (int i = 0; i < 3; i++) {
        out[i * 4 + 0] = x[i];
        out[i * 4 + 1] = y[i];
        out[i * 4 + 2] = z[i];
        out[i * 4 + 3] = 0.0f;
    }
    // Rows hold the world axes and the last row the translation, for points multiplied as row
    // vectors. The eye itself lands on the origin.
    out[12] = -(x[0] * eye[0] + x[1] * eye[1] + x[2] * eye[2]);
    out[13] = -(y[0] * eye[0] + y[1] * eye[1] + y[2] * eye[2]);
    out[14] = -(z[0] * eye[0] + z[1] * eye[1] + z[2] * eye[2]);
    out[15] = 1.0f;
}

// --- lifecycle ---

void sysViewInitCopies() {
    std::memset(gCopies, 0, sizeof gCopies);
    gCopyIndex = 0;
    gCurrent = &gCopies[0];
    gCopiesOn = 1;
    gLodScale = 0.0f;
}

void sysViewReset() {
    std::memset(&sysView, 0, sizeof sysView);
    sysViewFlags = 0;
    sysViewSetClip(50.0f, 16000.0f);
    sysView.screenDist = 1430.0f;
    sysView.projScale[0] = sysView.projScale[1] = sysView.projScale[2] = 1.0f;
    sysView.projScale[3] = 0.0f;
    setPoint(sysView.eye, 0.0f, -10000.0f, 5000.0f);  // high above and behind the centre spot
    setPoint(sysView.target, 0.0f, 0.0f, 0.0f);
    sysView.roll = 0.0f;
    sysView.layersOn = 0;
    sysView.layerBase = 10.0f;
    sysView.layerFront = sysView.layerBack = 1000.0f;
    sysView.spacingFront = sysView.spacingBack = 1000.0f;
    sysView.layerMode = 0;
    gPartitionReset = true;
}

void sysViewFrame() {
    // The hook runs first so that its camera changes still count for this frame.
    if (gFrameHook) gFrameHook();
    if (!(sysViewFlags & VIEW_MATRIX_SET)) {
        refreshPitch();
        if (sysView.pitch > kPitchLimit || sysView.pitch < -kPitchLimit) {
            // sysViewSetAngles replaces both angles, so the yaw must be current before it is
            // passed back. The eye and the distance stay and the target moves.
            refreshYaw();
            sysViewSetAngles(sysView.pitch > 0 ? kPitchLimit : -kPitchLimit, sysView.yaw);
        }
    }
    buildMatrix();
    if (gCopiesOn) {
        // The two copies take turns, so the one shown before keeps its contents for one more
        // frame.
        gCopyIndex ^= 1;
        gCopies[gCopyIndex] = sysView;
        gCurrent = &gCopies[gCopyIndex];
    }
    const ViewState& c = *gCurrent;
    grViewSetNearClip(c.nearClip);
    grViewSetFarClip(c.farClip);
    grViewSetProjDistance(c.screenDist);
    grViewSetWorldScale(c.projScale);
    grViewSetViewMatrix(c.matrix);
    // Objects seen from above are drawn in less detail the steeper the camera looks.
    float p = c.pitch;
    float d = c.screenDist > 0.0f ? c.screenDist : 1.0f;
    // Both branches meet at 40 for a level view. Below zero the term falls to 0 at -pi/2; above,
    // it rises to 90 at pi/4 and stays there. With near 50 and distance 1430, a level view gives
    // 90 / 1430, about 0.063.
    if (p < 0.0f) {
        gLodScale = ((p * 2.0f / kPi + 1.0f) * 40.0f + c.nearClip) / d;
    } else {
        float t = p >= kPi / 4 ? 1.0f : p * 4.0f / kPi;
        gLodScale = ((1.0f - t) * 40.0f + t * 90.0f + c.nearClip) / d;
    }
}

// Partition 0 lies in front of the base, 1 and 2 step nearer and -1 and -2 step farther, all held
// between the clip planes. After sysViewReset the near plane is 10, so partitions 0 to 2 all fall
// on 10, while -1 and -2 lie at 210 and 410.
void sysViewPartitionDistances(const ViewState* v, float out[5]) {
    const PartitionCounts n = v->layerMode < 9 ? kPartitionCounts[v->layerMode] : kPartitionCounts[0];
    const float nearClip = v->nearClip * kToModel, farClip = v->farClip * kToModel;
    float z0 = v->layerBase * kToModel;
    if (z0 < nearClip) z0 = nearClip;
    if (z0 > farClip) z0 = farClip;
    float f = z0 - v->layerFront * kToModel;
    if (f < nearClip) f = nearClip;
    float value = f;
    for (int i = 0; i <= 2; i++) {
        if (i <= n.front) {
            value = f - static_cast<float>(i) * v->spacingFront * kToModel;
            if (value < nearClip) value = nearClip;
        }
        // A partition the mode lacks repeats the last value, so all five entries are filled.
        out[2 + i] = value;
    }
    float b = z0 + v->layerBack * kToModel;
    if (b > farClip) b = farClip;
    // Starts again from partition 0, so with no back partitions both back entries equal it.
    value = f;
    for (int j = 1; j <= 2; j++) {
        if (j <= n.back) {
            value = b + static_cast<float>(j - 1) * v->spacingBack * kToModel;
            if (value > farClip) value = farClip;
        }
        out[2 - j] = value;
    }
}

void sysViewDrawStep() {
    const ViewState& c = *gCurrent;
    if (!c.layersOn) return;
    if (gPartitionReset) {
        grDofBeginFrame();
        grDepthSplitMode(2);
        gPartitionReset = false;
    }
    float d[5];
    sysViewPartitionDistances(&c, d);
    for (int level = 0; level <= 2; level++) grDofSetLevelDepth(level, d[2 + level]);
    for (int level = -1; level >= -2; level--) grDofSetLevelDepth(level, d[2 + level]);
    grDofFinish();
}

// --- setters ---

void sysViewSetBlurBand(int32_t level, float strength) { grSetBlurBand(level, strength); }

void sysViewSetClip(float nearClip, float farClip) {
    // The near plane is settled first because the far limit builds on it: (0, 50) becomes 1 and
    // 101.
    if (nearClip < 1.0f) nearClip = 1.0f;
    if (farClip < nearClip + 100.0f) farClip = nearClip + 100.0f;
    sysView.nearClip = nearClip;
    sysView.farClip = farClip;
}

void sysViewSetScreenDist(float d) { sysView.screenDist = d < 200.0f ? 200.0f : d; }
void sysViewSetEye(float x, float y, float z) { setPoint(sysView.eye, x, y, z); }
void sysViewSetEyeV(const float v[3]) { setPoint(sysView.eye, v[0], v[1], v[2]); }
void sysViewSetTarget(float x, float y, float z) { setPoint(sysView.target, x, y, z); }
void sysViewSetTargetV(const float v[3]) { setPoint(sysView.target, v[0], v[1], v[2]); }

void sysViewSetDir(const float v[3]) {
    // The distance must be current before the target is placed, or the target would land at a
    // stale range. v is stored unscaled, so it should have unit length.
    refreshDir();
    ViewState& s = sysView;
    for (int i = 0; i < 3; i++) {
        s.target[i] = s.eye[i] + v[i] * s.distance;
        s.dir[i] = v[i];
    }
    s.target[3] = 1.0f;
    s.dir[3] = 0.0f;
    // Assigned, not added: the old pitch, yaw and directly set matrix no longer fit the new
    // direction.
    sysViewFlags = VIEW_DIR_VALID;
}

void sysViewSetAngles(float pitch, float yaw) {
    if (pitch < -kPi / 2) pitch = -kPi / 2;
    if (pitch > kPi / 2) pitch = kPi / 2;
    yaw = wrapAngle(yaw);
    // Third row of the rotation about x by pitch, then about y by yaw.
    const float cp = std::cos(pitch), sp = std::sin(pitch), cy = std::cos(yaw), sy = std::sin(yaw);
    const float dir[3] = {cp * sy, -sp, cp * cy};
    sysViewSetDir(dir);
    // Stored after sysViewSetDir, which clears their flags. Keeping the given angles also saves
    // the yaw at a vertical pitch, where the direction no longer holds it.
    sysView.pitch = pitch;
    sysView.yaw = yaw;
    sysViewFlags |= VIEW_PITCH_VALID | VIEW_YAW_VALID;
}

void sysViewSetRoll(float angle) {
    sysView.roll = wrapAngle(angle);
    // Direction, pitch and yaw do not depend on roll and stay valid; a directly set matrix is
    // given up so that the roll takes effect.
    sysViewFlags &= ~VIEW_MATRIX_SET;
}

void sysViewSetFrameHook(void (*hook)()) { gFrameHook = hook; }
void sysViewSetLayersOn(uint32_t on) { sysView.layersOn = on; }
void sysViewSetLayerBase(float base) { sysView.layerBase = base; }
void sysViewSetLayerOffsets(float front, float back) {
    // A negative offset would put a front partition behind the base, or a back one before it, so
    // it counts as 0.
    sysView.layerFront = front < 0.0f ? 0.0f : front;
    sysView.layerBack = back < 0.0f ? 0.0f : back;
}
void sysViewSetLayerSpacing(float front, float back) {
    sysView.spacingFront = front < 0.0f ? 0.0f : front;
    sysView.spacingBack = back < 0.0f ? 0.0f : back;
}
// Modes from 9 up are kept as given, and sysViewPartitionDistances treats them as mode 0.
void sysViewSetWord200(uint32_t mode) { sysView.layerMode = mode; }

// --- getters ---

float sysViewGetScreenDist() { return sysView.screenDist; }
void sysViewGetEye(float out[3]) { copy3(out, sysView.eye); }
float sysViewGetEyeX() { return sysView.eye[0]; }
float sysViewGetEyeY() { return sysView.eye[1]; }
float sysViewGetEyeZ() { return sysView.eye[2]; }
void sysViewGetTarget(float out[3]) { copy3(out, sysView.target); }
float sysViewGetTargetX() { return sysView.target[0]; }
float sysViewGetTargetY() { return sysView.target[1]; }
float sysViewGetTargetZ() { return sysView.target[2]; }
void sysViewGetDir(float out[3]) {
    refreshDir();
    copy3(out, sysView.dir);
}
float sysViewGetDirX() {
    refreshDir();
    return sysView.dir[0];
}
float sysViewGetDirY() {
    refreshDir();
    return sysView.dir[1];
}
float sysViewGetDirZ() {
    refreshDir();
    return sysView.dir[2];
}
float sysViewGetDistance() {
    refreshDir();
    return sysView.distance;
}
float sysViewGetPitch() {
    refreshPitch();
    return sysView.pitch;
}
float sysViewGetYaw() {
    refreshYaw();
    return sysView.yaw;
}
float sysViewGetRoll() { return sysView.roll; }
// Returns a pointer into sysView, so a later rebuild changes what the caller sees.
const float* sysViewGetMatrix() {
    buildMatrix();
    return sysView.matrix;
}

// From here the values come from the copy sysViewFrame last chose; they are zero until its first
// run after sysViewInitCopies.
const float* sysViewShownMatrix() { return gCurrent->matrix; }
float sysViewShownScreenDist() { return gCurrent->screenDist; }
void sysViewShownEye(float out[3]) { copy3(out, gCurrent->eye); }
float sysViewShownEyeX() { return gCurrent->eye[0]; }
float sysViewShownEyeY() { return gCurrent->eye[1]; }
float sysViewShownEyeZ() { return gCurrent->eye[2]; }
void sysViewShownDir(float out[3]) { copy3(out, gCurrent->dir); }
float sysViewShownDirX() { return gCurrent->dir[0]; }
float sysViewShownDirZ() { return gCurrent->dir[2]; }
float sysViewShownPitch() { return gCurrent->pitch; }
float sysViewGetLodScale() { return gLodScale; }

// --- runtime words ---

void sysSetLanguage(uint32_t kind, uint32_t value) {
    // A kind other than 0 or 1 is ignored here and reads back as 0.
    if (kind < 2) gLanguage[kind] = value;
}
uint32_t sysGetLanguage(uint32_t kind) { return kind < 2 ? gLanguage[kind] : 0; }
uint32_t sysLangArchiveNo(uint32_t index) { return index + 1; }

void sysSetVideoMode(uint32_t rate, uint32_t scan) {
    gVideoRate = rate;
    gScanMode = scan;
    // Only the four known modes have a tick rate; others leave the timer reading 0.
    gTickReciprocal = rate < 2 && scan < 2 ? 1.0f / kTicksPerFrame[rate * 2 + scan] : 0.0f;
}
uint32_t sysGetVideoRate() { return gVideoRate; }
uint32_t sysGetScanMode() { return gScanMode; }
float sysFrameTickReciprocal() { return gTickReciprocal; }

void sysFrameTimerInit() {
    gTimerRegs[0] = 0;
    gTimerRegs[1] = 0;
    gTimerRegs[3] = 0;
    gTimerRegs[2] = 130;  // the mode register's start value
    gElapsed = 0;
}
// Clears the count only; sysFrameTimerGet keeps returning the last sample.
void sysFrameTimerClear() { gTimerRegs[0] = 0; }
uint32_t sysFrameTimerSample() {
    // The fraction is cut off, so only whole frame periods count.
    gElapsed = static_cast<uint32_t>(static_cast<int32_t>(static_cast<float>(gTimerRegs[0]) * gTickReciprocal));
    return gElapsed;
}
uint32_t sysFrameTimerGet() { return gElapsed; }

void mdlClipReset(MdlClipPlayer* player) {
    if (!player) return;
    // The bound clip pointer is dropped, not released.
    std::memset(player, 0, sizeof *player);
    player->speed = 1.0f;
}
