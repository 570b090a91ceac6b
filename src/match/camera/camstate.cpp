// The match camera record and its small operations: reset, setters and
// getters, the path and preset starts, and the look-at bounds.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "match/camera/campath.h"
#include "match/camera/camview.h"
#include "match/camera/director.h"
#include "match/camera/scenecam.h"
#include "match/scenes/camera/campoints.h"
#include "runtime/view.h"

// Holds the one camera record that the camera steps share, with the calls that start a shot or
// change its settings between updates. A start call applies the option bits while the old view,
// shot size and bounds still stand, then fills in the path or preset and wipes the per-shot state.
// The look-at limiter works from that record plus three blend counters kept outside it. Camera
// data arrives through separate setters that store bare pointers, and these outlive a reset of the
// record.
CameraStateRecord CameraState;

namespace {
constexpr float kKeyShot = 1375.0f;
// kZoomMax caps a projection distance, not a shot size, though both are stored in shotSizeSetting.
constexpr float kShotMin = 200.0f, kShotMax = 30000.0f, kZoomMax = 40000.0f;
constexpr float kHalfWidth = 0.18618181f;  // the picture's half-width at the subject per unit of shot size
constexpr uint8_t kBlendFrames = 40;

// The loaded camera data, kept across resets: start and size.
struct CamTable {
    const uint8_t* data;
    uint32_t size;
};
// Nothing here copies or frees the data, so whoever owns a block must set a null table before
// releasing it. Index 0 serves the clips of camStartAnimClip, index 1 the path groups.
CamTable gTables[2];
// A loader's table of entry addresses, read in place: the loader empties it
// when it lets its block go.
struct CamEntryTable {
    void* const* entries;
    uint32_t count;
};
CamEntryTable gEntryTables[2];
CamTable gEntryBlocks[2];

// The bounds limiter's blend counters: x (also the z lines), height, z.
uint8_t gBlendX, gBlendY, gBlendZ;

// Zero followState makes the limiter's first blend land almost on its limit, and a zero
// subjectMaskLast makes camPlaceStep report a subject change once something is framed. Because
// bounds, shot size and the clip flag go too, a caller wanting them for the new shot must set them
// after this.
void clearForStart() {
    CameraState.followTime = 0.0f;
    CameraState.followState = 0;
    CameraState.shakeState = 0;
    CameraState.shotSizeSetting = 0.0f;
    CameraState.shotSize = 0.0f;
    CameraState.subjectMaskLast = 0;
    CameraState.boundsMode = 0;
    CameraState.offsetMode = 0;
    std::memset(CameraState.viewOffset, 0, sizeof CameraState.viewOffset);
    CameraState.flags &= ~(CAM_FLAG_ANIM | CAM_FLAG_CLOSE);
    sysViewSetClip(50.0f, 16000.0f);
}

// The tests run in order: 0 to 4 and 18 keep to the pitch outline, 5 to 7 limit high z, 11 to 13
// low x, 15 to 17 high x. The numbers between, such as 8 or 14, get no bounds.
uint8_t presetBounds(int n) {
    if (n <= 4 || n == 18) return CAM_BOUND_PITCH;
    if (n <= 7) return CAM_BOUND_Z_HIGH;
    if (n >= 11 && n <= 13) return CAM_BOUND_X_LOW;
    if (n >= 15 && n <= 17) return CAM_BOUND_X_HIGH;
    return 0;
}

// A subject's ground position for the frozen groups; the current look-at
// point for none.
void subjectPoint(uint8_t s, float out[3]) {
    if (s == CAM_SUBJECT_FIXED) std::memcpy(out, CameraState.fixedPoint, sizeof(float) * 3);
    else sysViewGetTarget(out);
}

// Acts on bits 0x4 and 0x8 alone; camPlaceStep reads 0x1 (framing) and 0x2 (anchoring) every
// update. The freeze is a one-time copy, so the point does not follow the subject afterwards.
void camApplyOption() {
    const uint8_t o = CameraState.option;
    if (o & 0x4) {
        // The framed group freezes at the current look-at point, kept in bounds.
        float p[4];
        sysViewGetTarget(p);
        p[3] = 1.0f;
        // Uses the bounds and shot size still in the record, which is why the start calls apply
        // the option before clearForStart wipes both.
        camLimitTarget(p, camGetShotSize());
        camSetFixedFramed(p[0], p[1], p[2]);
        camSetGroupSubject(CAM_SUBJECT_FIXED, 0);
    }
    if (o & 0x8) {
        float c[3];
        subjectPoint(CameraState.subjects[1][0], c);
        camSetFixedTarget(c[0], c[1], c[2]);
        camSetGroupSubject(CAM_SUBJECT_FIXED, 1);
    }
}

// The running blend toward a limit with a counter of the limiter.
float blendTo(uint8_t& counter, float limit, float current) {
    // The count sets how much of the overshoot is left, 1/(n+1). With limit 100 and current 141, n
    // = 1 gives 120.5 and n = 40 gives 101. A shot whose followState is 0 starts at 40, so it
    // opens near the limit and does not drift in.
    counter = CameraState.followState == 0 ? kBlendFrames : uint8_t(std::min<int>(counter + 1, kBlendFrames));
    const float n = counter;
    return (n * limit + current) / (n + 1.0f);
}

struct Xz {
    float x, z;
};

// An outline point moved inward along d by the margin the view needs there.
Xz camFrustumGroundPoint(Xz p, Xz d, float s) {
    const float* e = CameraState.eye;
    float r = std::sqrt((p.x - e[0]) * (p.x - e[0]) + (p.z - e[2]) * (p.z - e[2]));
    if (r == 0.0f) r = 0.001f;
    // Cosine between the ground direction from eye to point and the outward direction d: 1 looking
    // straight out over the edge, 0 along it, -1 looking in from beyond it.
    const float c = ((p.z - e[2]) * d.z + (p.x - e[0]) * d.x) / r;
    // The eye's height over the ground point; an eye at or under the ground
    // counts as just above it rather than dividing by nothing.
    const float h = std::max(0.0f - e[1], 1.0f);
    // For s = 1000, k is 155. With r = 10000 and an eye 3000 high, looking straight out gives
    // 3900/3000 * 155 = 201.5, along the edge 1.27 * 155 = 196.85, and straight in about 539.
    const float k = 0.155f * s;
    float margin;
    if (c >= 0.0f) {
        const float v = 0.39f * r <= h ? k : 0.39f * r / h * k;
        margin = k * 1.27f * (1.0f - c) + v * c;
    } else {
        const float v = 0.55f * r <= h ? k : (1.0f - h / (0.55f * r)) * (s - k) + k;
        const float cc = -c;
        margin = k * 1.27f * (1.0f - cc) + cc * v;
    }
    return {p.x - margin * d.x, p.z - margin * d.z};
}

// Where the line a + u (b - a) meets the line c + v (d - c): the negated
// determinant, 0 (u and v untouched) when they are parallel.
float camSegmentHit(float& u, float& v, Xz a, Xz b, Xz c, Xz d) {
    // For a = (0,0), b = (10,0), c = (5,-5), d = (5,5), den is 100, u and v are both 0.5 and the
    // result is -100. Neither u nor v is limited to 0..1, so the caller has to check the range it
    // needs.
    const float den = (d.z - c.z) * (b.x - a.x) - (d.x - c.x) * (b.z - a.z);
    if (den == 0.0f) return 0.0f;
    u = ((a.z - c.z) * (d.x - c.x) - (a.x - c.x) * (d.z - c.z)) / den;
    v = ((a.z - c.z) * (b.x - a.x) - (a.x - c.x) * (b.z - a.z)) / den;
    return -den;
}

// Counts the edges crossed by a ray toward +x; an odd count means inside. The first test also
// keeps level edges out, so the division never sees equal z values.
bool inside(const Xz* poly, int n, Xz p) {
    bool in = false;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const Xz a = poly[i], b = poly[j];
        if ((a.z > p.z) != (b.z > p.z) && p.x < (b.x - a.x) * (p.z - a.z) / (b.z - a.z) + a.x) in = !in;
    }
    return in;
}

// The visible ground: the pitch's corners moved in by the view's margins,
// with a point under the eye on each long side when the eye is between them.
int groundOutline(float s, Xz out[6]) {
    const float ex = CameraState.eye[0];
    // The points go round the outline in order, which both the inside test and the edge loop of
    // limitToGround need. The result has 4 to 6 points.
    int n = 0;
    const Xz n0 = camFrustumGroundPoint({-16065.0f, -8929.0f}, {-0.34202f, -0.93969f}, s);
    const Xz n1 = camFrustumGroundPoint({16065.0f, -8929.0f}, {0.34202f, -0.93969f}, s);
    const Xz f0 = camFrustumGroundPoint({16065.0f, 8929.0f}, {0.34202f, 0.93969f}, s);
    const Xz f1 = camFrustumGroundPoint({-16065.0f, 8929.0f}, {-0.34202f, 0.93969f}, s);
    out[n++] = n0;
    if (ex > n0.x && ex < n1.x) out[n++] = camFrustumGroundPoint({ex, -8779.0f}, {0.0f, -1.0f}, s);
    out[n++] = n1;
    out[n++] = f0;
    if (ex < f0.x && ex > f1.x) out[n++] = camFrustumGroundPoint({ex, 8779.0f}, {0.0f, 1.0f}, s);
    out[n++] = f1;
    return n;
}

void limitToGround(float p[4], float s) {
    // Clamping first bounds the result even when no crossing with the outline is found below.
    p[0] = std::clamp(p[0], -14965.0f, 14965.0f);
    p[2] = std::clamp(p[2], -8929.0f, 8929.0f);
    Xz poly[6];
    const int n = groundOutline(s, poly);
    const Xz at{p[0], p[2]};
    if (inside(poly, n, at)) {
        gBlendX = gBlendZ = 0;
        return;
    }
    // Along the line from the eye through the point, the crossing with the
    // outline nearest the point, kept on its edge.
    const Xz eye{CameraState.eye[0], CameraState.eye[2]};
    float bestU = 0.0f, bestGap = 1e30f;
    bool found = false;
    for (int i = 0; i < n; i++) {
        const Xz c = poly[i], d = poly[(i + 1) % n];
        float u, v;
        // v must lie on the edge itself, while u may be anything: u = 1 is the point, so the
        // crossing with u closest to 1 moves it least.
        if (camSegmentHit(u, v, eye, at, c, d) == 0.0f || v < 0.0f || v > 1.0f) continue;
        if (std::fabs(u - 1.0f) < bestGap) {
            bestGap = std::fabs(u - 1.0f);
            bestU = u;
            found = true;
        }
    }
    if (!found) return;  // the line misses the outline: the clamped point stands
    const float nx = eye.x + (at.x - eye.x) * bestU, nz = eye.z + (at.z - eye.z) * bestU;
    p[0] = blendTo(gBlendX, nx, p[0]);
    p[2] = blendTo(gBlendZ, nz, p[2]);
}

void limitAxis(float& c, bool lowOn, bool highOn, float near, float far, float s) {
    // With near = 14865 and s = 10000 the limit is 14865 - 1861.8 = 13003.2: a wider shot stops
    // sooner, so the picture's edge and not its centre meets the line. A side that is off falls
    // back on the far limit.
    const float hi = highOn ? near - kHalfWidth * s : far;
    const float lo = lowOn ? -(near - kHalfWidth * s) : -far;
    if (c > hi || c < lo) {
        // Applied at once, without blendTo; the count it keeps is the one limitToGround blends x
        // with.
        c = c > hi ? hi : lo;
        gBlendX = uint8_t(std::min<int>(gBlendX + 1, kBlendFrames));
    } else {
        gBlendX = 0;
    }
}
}  // namespace

void camReset() {
    // The frame's eye and look-at point stay those last filmed: a shot that
    // measures from the eye before the next update measures from the picture
    // on screen.
    float eye[4], target[4];
    std::memcpy(eye, CameraState.eye, sizeof eye);
    std::memcpy(target, CameraState.target, sizeof target);
    // Wipes everything in the record, so the settings whose resting value is not zero must be put
    // back below. The data tables and the limiter's counters live outside it and are not touched.
    CameraState = CameraStateRecord{};
    std::memcpy(CameraState.eye, eye, sizeof eye);
    std::memcpy(CameraState.target, target, sizeof target);
    CameraState.option = 0;
    camApplyOption();
    for (int g = 0; g < 2; g++) {
        // Zero would name a real person, so an empty slot needs its own value.
        CameraState.subjects[g][0] = CameraState.subjects[g][1] = CAM_SUBJECT_NONE;
        CameraState.subjectCount[g] = 1;
    }
    // Three quarters of a 65536-unit turn, the same value camSetAnchorAngle(0) stores.
    CameraState.anchorAngle = 49152;
    camSetSmoothing(0.0f);
    CameraState.shakePeriod = CAM_SHAKE_PERIOD;
    camSetShotSize(0.0f);
    CameraState.minScreenDist = CAM_MIN_SCREEN_DIST;
    CameraState.animClip = -1;
    sysViewSetRoll(0.0f);
    sysViewReset();
}
void camResetMatch() {
    camClearCueByte();
    camReset();
}
void camSceneReset() { camReset(); }

void camSetOption(uint8_t option) {
    CameraState.option = option;
    camApplyOption();
}
uint8_t camGetOption() { return CameraState.option; }

// Leaves slot 1 as it was; a count of 1 keeps it from being read as a subject.
void camSetGroupSubject(int subject, int group) {
    const int g = group ? 1 : 0;
    CameraState.subjects[g][0] = uint8_t(subject);
    CameraState.subjectCount[g] = 1;
}
void camSetSubject(int subject) {
    for (int g = 0; g < 2; g++)
        if (CameraState.subjects[g][0] != subject || CameraState.subjectCount[g] != 1) camSetGroupSubject(subject, g);
}
void camSetGroupSlot(int slot, int subject, int group) {
    const int g = group ? 1 : 0, s = slot ? 1 : 0;
    if (CameraState.subjects[g][s] == subject) return;
    CameraState.subjects[g][s] = uint8_t(subject);
    // Emptying the second slot shrinks the group to one; emptying the first leaves the count
    // alone.
    if (subject == CAM_SUBJECT_NONE && s == 1) {
        if (CameraState.subjectCount[g] > 1) CameraState.subjectCount[g] = 1;
        return;
    }
    if (CameraState.subjectCount[g] < s + 1) CameraState.subjectCount[g] = uint8_t(s + 1);
}
void camSetSubjectSlot(int slot, int subject) {
    camSetGroupSlot(slot, subject, 0);
    camSetGroupSlot(slot, subject, 1);
}
int camGetSubject() { return CameraState.subjects[0][0]; }

void camSetNeighbours(float scale, uint8_t sides) {
    CameraState.neighbourScale = scale;
    // The low four bits are the sides to search; the higher ones are camPlaceStep's and
    // camSolveFraming's per-frame marks and must survive.
    CameraState.framingBits = uint16_t((CameraState.framingBits & ~0xfu) | (sides & 0xfu));
    // findNeighbours returns early when the search is off and would leave the old mask, so the
    // framing would go on leaning toward those neighbours.
    if (scale <= 0.0f || (sides & 0xf) == 0) CameraState.neighbourMask = 0;
}
void camSetNeighbourPull(float w) { CameraState.neighbourPull = w; }
void camSetFixedTarget(float x, float y, float z) {
    CameraState.fixedPoint[0] = x;
    CameraState.fixedPoint[1] = y;
    CameraState.fixedPoint[2] = z;
    CameraState.fixedPoint[3] = 1.0f;
}
// Mirrors x and scales by five: (10, 20, 30) is stored as (-50, 100, 150).
void camSetFixedTargetModel(float x, float y, float z) { camSetFixedTarget(-5.0f * x, 5.0f * y, 5.0f * z); }
void camSetFixedFramed(float x, float y, float z) {
    CameraState.fixedFramed[0] = x;
    // Heights above the ground are negative, so this keeps the point from sinking under it.
    CameraState.fixedFramed[1] = std::min(y, 0.0f);
    CameraState.fixedFramed[2] = z;
    CameraState.fixedFramed[3] = 300.0f;
}
// 10430.378 is 65536 / 2 pi. A quarter turn gives 49152 - 16384 = 32768. Going through int32_t
// lets a negative result wrap into 16 bits, which a direct conversion from float would not define.
void camSetAnchorAngle(float radians) { CameraState.anchorAngle = uint16_t(int32_t(49152.0f - radians * 10430.378f)); }
void camSetOffsetMode(uint16_t mode) { CameraState.offsetMode = mode; }
void camSetViewOffset(float x, float y, float z) {
    CameraState.viewOffset[0] = x;
    CameraState.viewOffset[1] = y;
    CameraState.viewOffset[2] = z;
    CameraState.viewOffset[3] = 0.0f;
}
void camSetKeyEye(int n, float x, float y, float z) {
    // The mask wraps the index into the four keys, so 5 writes key 1.
    float* k = CameraState.keyEye[n & 3];
    k[0] = x;
    k[1] = y;
    k[2] = z;
    k[3] = 1.0f;
}
void camGetKeyEye(int n, float out[3]) { std::memcpy(out, CameraState.keyEye[n & 3], sizeof(float) * 3); }
void camSetKeyTarget(int n, float x, float y, float z) {
    float* k = CameraState.keyTarget[n & 3];
    k[0] = x;
    k[1] = y;
    k[2] = z;
    k[3] = 1.0f;
}
void camSetPathLength(float len) {
    // Also sets the clock back to 0, so a call in mid-path starts it again from the beginning.
    CameraState.pathLength = len == 0.0f ? 1.0f : len;
    CameraState.pathTime = 0.0f;
}
float camGetPathLength() { return CameraState.pathLength; }
float camGetPathTime() { return CameraState.pathTime; }
void camSetPathFlags(uint8_t flags) { CameraState.playFlags = flags; }
uint8_t camGetPathFlags() { return CameraState.playFlags; }
void camGetFrameEye(float out[3]) { std::memcpy(out, CameraState.eye, sizeof(float) * 3); }

namespace {
void setChannel(int c, float frames, float outer, float weight) {
    CameraState.smoothFrames[c] = std::clamp(frames, 0.0f, 120.0f);
    const float f = CameraState.smoothFrames[c];
    // Keeps the outer value on the same side of 60 as the frames: camSetSmoothing(20) asks for 100
    // here and gets 59.99.
    CameraState.smoothOuter[c] = f < 60.0f ? std::clamp(outer, 0.0f, 59.99f) : std::clamp(outer, 60.0f, 120.0f);
    CameraState.smoothWeight[c] = std::clamp(weight, 0.0f, c == 2 ? 100000.0f : 1.0f);
    if (CameraState.smoothCurrent[c] > f) CameraState.smoothCurrent[c] = f;
}
}  // namespace

void camSetSmoothing(float v) {
    float w;
    // The weight rises from 0 to 1 while v goes from 0 to 0.2: v = 0.1 gives 0.5.
    if (v > 120.0f) v = 120.0f, w = 1.0f;
    else if (v < 0.0f) v = 0.0f, w = 0.0f;
    else w = v < 0.2f ? 5.0f * v : 1.0f;
    setChannel(0, v, 5.0f * v, w);
    setChannel(1, v, 5.0f * v, w);
    setChannel(2, 1.5f * v, 5.0f * v, 3500.0f);
}
void camSetShake(float amplitude) { camSetShakeEx(amplitude, CAM_SHAKE_PERIOD, 0); }
void camSetShakeEx(float amplitude, float period, uint8_t roll) {
    CameraState.shakeAmplitude = std::clamp(amplitude, 0.0f, 4000.0f);
    // camShakeStep divides by the period, so zero or less must not be stored.
    CameraState.shakePeriod = period <= 0.0f ? CAM_SHAKE_PERIOD : period;
    CameraState.shakeRoll = roll;
}
void camSetShotSize(float d) {
    // Zero means no size of its own: the shot is then measured from eye distance and lens. The
    // clip planes a sized shot had set are put back to the defaults.
    if (d == 0.0f) {
        if (CameraState.shotSizeSetting != 0.0f) sysViewSetClip(50.0f, 16000.0f);
        CameraState.shotSizeSetting = 0.0f;
    } else {
        CameraState.shotSizeSetting = std::clamp(d, kShotMin, kShotMax);
    }
    CameraState.flags &= ~CAM_FLAG_ZOOM_PENDING;
}
void camSetShotZoom(float dist) {
    if (dist == 0.0f) {
        camSetShotSize(0.0f);
        return;
    }
    // Stores a projection distance where a shot size normally lives; the flag marks it until
    // camUpdateShotFromDistance converts it. Until then camGetShotSizeSetting returns the
    // projection distance.
    CameraState.shotSizeSetting = std::max(std::min(dist, kZoomMax), CameraState.minScreenDist);
    CameraState.flags |= CAM_FLAG_ZOOM_PENDING;
}
float camGetShotSizeSetting() { return CameraState.shotSizeSetting; }
// The sign is a mark, not a direction: a measured size stays negative until camShotStep stores a
// positive one. Zero means nothing measured yet, so the setting answers.
float camGetShotSize() {
    if (CameraState.shotSize > 0.0f) return CameraState.shotSize;
    if (CameraState.shotSize < 0.0f) return -CameraState.shotSize;
    return CameraState.shotSizeSetting;
}
// The view's depth-of-field switch follows flag 0x2 at every change of the
// flags that can reach it (the reset's view reset switches it off).
static void copyDofSwitch() { sysViewSetLayersOn((CameraState.flags & CAM_FLAG_DOF) ? 1u : 0u); }
void camSetFlags(uint8_t flags) {
    // Replaces the low byte alone; higher flags can be dropped through camClearFlags.
    CameraState.flags = (CameraState.flags & ~0xffu) | flags;
    copyDofSwitch();
}
void camAddFlags(uint8_t flags) {
    CameraState.flags |= flags;
    copyDofSwitch();
}
void camClearFlags(uint32_t mask) {
    CameraState.flags &= ~mask;
    copyDofSwitch();
}
void camSetAnimEnable(int on) {
    if (on) CameraState.flags |= CAM_FLAG_ANIM;
    else CameraState.flags &= ~CAM_FLAG_ANIM;
}
void camClearBoundsMode(uint16_t mask) { CameraState.boundsMode &= uint16_t(~mask); }
uint32_t camGetFlags() { return CameraState.flags; }
uint32_t camGetGroupNumber() { return CameraState.groupNumber; }
int camPathMoving() { return (CameraState.flags & CAM_FLAG_PATH) && CameraState.runState == 2 ? 1 : 0; }

const CamPresetPos* camGetPresetPos(int n) {
    static_assert(sizeof(CamPresetPos) == sizeof(CamPoint));
    if (n < 0 || n >= CAM_PRESETS) return nullptr;
    return reinterpret_cast<const CamPresetPos*>(&CameraPointTable[n]);
}

void camSetTable(int which, const uint8_t* data, uint32_t size) {
    if (which < 0 || which > 1) return;
    // A data table and an entry table exclude each other: setting one empties the other for the
    // same index.
    gTables[which] = CamTable{data, data ? size : 0};
    gEntryTables[which] = CamEntryTable{};
    gEntryBlocks[which] = CamTable{};
}
void camSetEntryTable(int which, void* const* entries, uint32_t count) {
    if (which < 0 || which > 1) return;
    // Call this before camSetEntryBlock, since it empties the block.
    gEntryTables[which] = CamEntryTable{entries, entries ? count : 0};
    gTables[which] = CamTable{};
    gEntryBlocks[which] = CamTable{};
}
void camSetEntryBlock(int which, const uint8_t* base, uint32_t size) {
    if (which < 0 || which > 1) return;
    gEntryBlocks[which] = CamTable{base, base ? size : 0};
}
const uint8_t* camGetTableEntrySized(int which, uint32_t i, uint32_t* avail) {
    *avail = 0;
    const uint8_t* e = camGetTableEntry(which, i);
    if (!e) return nullptr;
    const CamTable& d = gEntryTables[which].entries ? gEntryBlocks[which] : gTables[which];
    // Bytes left up to the end of the whole block, not of the entry: an entry at 240 in a block of
    // 1000 gives 760. It stays 0 when the block is unknown, even though the entry is returned.
    if (d.data && e >= d.data && e < d.data + d.size) *avail = uint32_t(d.size - (e - d.data));
    return e;
}
int camGetPathGroups(const uint8_t** table, uint32_t* groups) {
    const uint8_t* header = camGetTableEntry(1, 0);
    // The header's second word is the group table's offset in the data.
    const CamTable& d = gEntryTables[1].entries ? gEntryBlocks[1] : gTables[1];
    // The size is made signed so that a block under eight bytes gives a negative bound and does
    // not wrap to a huge one.
    if (!header || !d.data || header < d.data || header - d.data > int64_t(d.size) - 8) return 0;
    uint32_t n, at;
    std::memcpy(&n, header, 4);
    std::memcpy(&at, header + 4, 4);
    // Groups take two bytes each. With size 100 and offset 90, five fit and six are refused.
    // Subtracting, with a 64-bit product, keeps huge counts from overflowing past the test. The
    // outputs are written on success alone.
    if (n == 0 || at > d.size || 2ull * n > d.size - at) return 0;
    *table = d.data + at;
    *groups = n;
    return 1;
}
const uint8_t* camGetTableEntry(int which, uint32_t i) {
    if (which < 0 || which > 1) return nullptr;
    const CamEntryTable& e = gEntryTables[which];
    if (e.entries) return i < e.count ? static_cast<const uint8_t*>(e.entries[i]) : nullptr;
    const CamTable& t = gTables[which];
    // The data opens with its entries' offsets, four bytes each.
    if (!t.data || i >= t.size / 4) return nullptr;
    uint32_t off;
    // Copied out because the data need not be aligned for a 32-bit read. Offsets count from the
    // start of the data.
    std::memcpy(&off, t.data + 4 * i, 4);
    return off < t.size ? t.data + off : nullptr;
}

void camStartPath(uint8_t option, uint8_t kind, const void* data, uint8_t playFlags, uint16_t duration) {
    CameraState.flags &= ~CAM_FLAG_PRESET;
    CameraState.option = option;
    camApplyOption();
    camSetPathLength(float(duration));
    CameraState.playFlags = playFlags;
    CameraState.runState = 2;
    camBeginPath(kind, data);
    // Comes last, so shot size, follow state and bounds start from zero whatever ran above.
    clearForStart();
}
void camStartPathPlain(int kind, const void* data, int playFlags, int duration) {
    // The duration is cut to 16 bits, so it must stay below 65536.
    camStartPath(0, uint8_t(kind), data, uint8_t(playFlags), uint16_t(duration));
}

void camStartPreset(int n) {
    if (n < 0 || n >= CAM_PRESETS) return;
    const CamPoint& p = CameraPointTable[n];
    CameraState.flags |= CAM_FLAG_PRESET | CAM_FLAG_ZOOM_LENS;
    // Bit 0x1 turns framing on: the eye stays at the preset point and the look-at comes from the
    // subjects, not from the zero key target.
    CameraState.option = 1;
    camApplyOption();
    CameraState.groupNumber = uint16_t(n);
    camSetKeyEye(0, p.x, p.y, p.z);
    camSetKeyTarget(0, 0.0f, 0.0f, 0.0f);
    CameraState.keyShot[0] = kKeyShot;
    CameraState.pathKind = 0;
    CameraState.pathTime = 0.0f;
    CameraState.pathLength = 1.0f;
    CameraState.runState = 1;
    CameraState.playFlags = 0;
    clearForStart();
    // Must follow clearForStart, which sets the bounds to none.
    CameraState.boundsMode = presetBounds(n);
}

void camStartAnimClip(int n) {
    // The entry asked for; without data the clip player has nothing to play.
    CameraState.animClip = n;
    CameraState.animTime = 0.0f;
    // A negative number binds null. Binding does not turn the clip on: that takes
    // camSetAnimEnable, called after a path or preset start because those clear the flag.
    camClipBind(2, n >= 0 ? camTableClip(0, uint32_t(n)) : nullptr);
}

void camBoundsReset() { gBlendX = gBlendY = gBlendZ = 0; }

// Changes p in place and is no mere query: a call can advance the blend counters, and camPlaceStep
// may call it twice in one update.
void camLimitTarget(float p[4], float s) {
    const uint16_t m = CameraState.boundsMode;
    if (m & CAM_BOUND_GROUND) {
        p[1] = 0.0f;
    } else if (m & CAM_BOUND_BAND) {
        const float g = 0.0768f * s;
        const float band = std::max(-g, -235.24992f);
        // Lowers the look-at point by g, but no lower than the band. For s = 2000, g is 153.6: a
        // height of -400 becomes -246.4, while -200 stops at -153.6.
        const float h = p[1] - band >= -g ? band : p[1] + g;
        // The ceiling rises with the shot: 1.8 m, and more for wide shots.
        const float ceiling = -(1.8f * 256.0f) + std::min(1.3f * 256.0f, -0.111709096f * s);
        // For s = 2000 the ceiling is -460.8 - 223.4 = -684.2. A point at -1000 is lowered to
        // -846.4, still above it, and a fresh shot blends that to about -688.2.
        if (h < ceiling) {
            p[1] = blendTo(gBlendY, ceiling, h);
        } else {
            p[1] = h;
            gBlendY = 0;
        }
    }
    if (m & CAM_BOUND_PITCH) limitToGround(p, s);
    if (m & (CAM_BOUND_X_LOW | CAM_BOUND_X_HIGH))
        limitAxis(p[0], m & CAM_BOUND_X_LOW, m & CAM_BOUND_X_HIGH, 14865.0f, 40395.0f, s);
    if (m & (CAM_BOUND_Z_LOW | CAM_BOUND_Z_HIGH))
        limitAxis(p[2], m & CAM_BOUND_Z_LOW, m & CAM_BOUND_Z_HIGH, 10129.0f, 26187.0f, s);
}
