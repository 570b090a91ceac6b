// The camera's path player: starting, queueing, the per-frame step and the
// evaluation of key and clip paths.
#include "match/camera/campath.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "match/camera/pathqueue.h"
#include "match/camera/scenecam.h"
#include "render/camclip.h"
#include "runtime/motion.h"
#include "runtime/view.h"

namespace {
// The queue loads its clips into slot 0 alone. camEvalPath plays slot 0 unless the kind carries
// CAM_KIND_PLAYER_B, which picks slot 1, bound through camClipBind.
CamClipPlayer gPlayers[3];  // path clips A and B, the camera-animation clip

// A projection distance of this many units gives the reference shot.
constexpr float kMinSplineShot = 200.0f;
// The clip's field of view is across the picture's half-width of 256.
constexpr float kHalfWidthUnits = 256.0f;
// The look-at point lies this far along a clip's line of sight when the view
// has no distance of its own yet.
constexpr float kClipLookDistance = 1000.0f;

// The low four bits hold the key count less one (0 to 3) or CAM_KIND_CLIP; the high bits are flags
// and must be masked off before any comparison.
uint8_t baseKind(uint8_t kind) { return kind & 0x0f; }
bool isClip(uint8_t kind) { return baseKind(kind) == CAM_KIND_CLIP; }

void setPoint(float out[4], const int16_t in[3]) {
    for (int i = 0; i < 3; i++) out[i] = in[i];
    out[3] = 1.0f;
}

// queueEnd holds running totals, so an entry starts where the one before it ends: with ends 30 and
// 50, entry 1 starts at 30 and lasts 20.
float queueStart(int i) { return i > 0 ? CameraState.queueEnd[i - 1] : 0.0f; }

// A queued entry's data, loaded when the queue moves on to it.
void loadEntry(const void* data) {
    // An entry without data leaves the keys or the clip already loaded in place.
    if (!data) return;
    if (isClip(CameraState.pathKind)) camClipStart(&gPlayers[0], data, 0.0f);
    else camLoadKeys(CameraState.startKind, data);
}
}  // namespace

const void* camTableClip(int which, uint32_t i) {
    uint32_t avail;
    // The order matters: the bounds check against the bytes left in the data comes before
    // camClipLength, which reads the clip itself.
    const uint8_t* e = camGetTableEntrySized(which, i, &avail);
    // The whole clip must lie in the data and have a length.
    return e && camClipCheck(e, avail) && camClipLength(e) > 0.0f ? e : nullptr;
}

CamClipPlayer* camClipPlayer(int which) { return which >= 0 && which < 3 ? &gPlayers[which] : nullptr; }
void camClipBind(int which, const void* clip) {
    if (CamClipPlayer* pl = camClipPlayer(which)) camClipStart(pl, clip, 0.0f);
}

float camClipLength(const void* clip) {
    if (!camClipIsValid(clip)) return 0.0f;
    const float d = animClipDuration(clip);
    // A NaN, infinite or negative duration becomes 0, which callers take as no clip, so it never
    // gets into the queue's running totals.
    return std::isfinite(d) && d > 0.0f ? d : 0.0f;
}

int camClipApply(CamClipPlayer* pl, float t, uint32_t mask) {
    if (!pl || !pl->clip) return 0;
    camClipSetTime(pl, t);
    camClipStep(pl, 0);
    // The view matrix holds the camera's axes in its columns; the eye is the
    // translation taken back through them.
    const float* m = pl->view;
    float eye[3], fwd[3];
    for (int i = 0; i < 3; i++) {
        // Inverts a rigid view transform by its transpose, which holds only while the axes are
        // unit length and at right angles. With identity axes and m[14] = 500 the eye is (0, 0,
        // -500) and forward is (0, 0, 1).
        eye[i] = -(m[12] * m[4 * i] + m[13] * m[4 * i + 1] + m[14] * m[4 * i + 2]);
        fwd[i] = m[4 * i + 2];
    }
    float dist = sysViewGetDistance();
    // The test is written negated so that a NaN distance fails it too and takes the default.
    if (!(dist >= 1.0f && dist <= 100000.0f)) dist = kClipLookDistance;
    const float target[3] = {eye[0] + fwd[0] * dist, eye[1] + fwd[1] * dist, eye[2] + fwd[2] * dist};
    sysViewSetEyeV(eye);
    sysViewSetTargetV(target);
    // Clip planes are passed on only when 0 < near < far; otherwise the view keeps the ones it
    // has.
    if ((mask & 1) && pl->nearClip > 0.0f && pl->farClip > pl->nearClip) sysViewSetClip(pl->nearClip, pl->farClip);
    // The field of view is in radians and must stay below pi, where the half-angle's tangent runs
    // off to infinity. A right angle gives 256 / tan(pi/4) = 256.
    if ((mask & 2) && pl->fov > 0.0f && pl->fov < 3.1f)
        sysViewSetScreenDist(kHalfWidthUnits / std::tan(pl->fov * 0.5f));
    return 1;
}

void camLoadKeys(uint8_t kind, const void* data) {
    // Set before the count, because camCountKeys reads the number of loaded keys from pathKind.
    CameraState.pathKind = kind;
    const int n = std::min(baseKind(kind) + 1, 4);
    const uint8_t* p = static_cast<const uint8_t*>(data);
    for (int i = 0; i < n; i++) {
        CamKeyRecord k;
        // Copied out rather than read through a cast pointer, so the caller's data needs no
        // particular alignment.
        std::memcpy(&k, p + sizeof k * i, sizeof k);
        setPoint(CameraState.keyEye[i], k.eye);
        setPoint(CameraState.keyTarget[i], k.target);
        CameraState.keyShot[i] = k.shot;
        CameraState.keyTime[i] = k.time;
    }
    const uint8_t count = camCountKeys();
    // The flag bits stay and the low bits drop to the keys in use: kind 3 with times 0, 0.5, 1
    // loads four keys, counts three and becomes kind 2, so camEvalPath ignores the fourth.
    CameraState.pathKind = uint8_t((kind & 0xf0) | (count - 1));
}

uint8_t camCountKeys() {
    const int n = std::min(baseKind(CameraState.pathKind) + 1, 4);
    int count = n;
    for (int i = 0; i < n; i++)
        if (CameraState.keyTime[i] >= 1.0f) {
            // The first key at time 1 or later closes the path, and whatever follows it is
            // ignored. If no key gets that far, all n count.
            count = i + 1;
            break;
        }
    // A second key that repeats the first holds the shot still.
    if (count == 2 && std::memcmp(CameraState.keyEye[0], CameraState.keyEye[1], sizeof(float) * 3) == 0 &&
        std::memcmp(CameraState.keyTarget[0], CameraState.keyTarget[1], sizeof(float) * 3) == 0 &&
        CameraState.keyShot[0] == CameraState.keyShot[1])
        count = 1;
    return uint8_t(count);
}

float camLoadPathClip(uint8_t kind, const void* clip) {
    CameraState.pathKind = kind;
    camClipStart(&gPlayers[0], clip, 0.0f);
    return camClipLength(clip);
}

// For a key path the caller must have set pathLength beforehand, since only a clip brings its own.
// Without data just the kind is taken and the keys already in CameraState are used.
void camBeginPath(uint8_t kind, const void* data) {
    CameraState.queue[0] = data;
    CameraState.queueCount = 1;
    CameraState.queueCurrent = 0;
    CameraState.startKind = kind;
    if (!data) CameraState.pathKind = kind;
    else if (isClip(kind)) CameraState.pathLength = camLoadPathClip(kind, data);
    else camLoadKeys(kind, data);
    CameraState.pathTime = 0.0f;
    // A length of zero, from the caller or from a refused clip, becomes 1, so the path still has a
    // span to divide by and can reach its end.
    if (CameraState.pathLength == 0.0f) CameraState.pathLength = 1.0f;
    CameraState.queueEnd[0] = CameraState.pathLength;
}

void camQueuePath(const void* data) {
    const uint8_t n = CameraState.queueCount;
    // An entry can only follow one that camBeginPath has put in place, as its end is added to the
    // previous end. A sixth entry is dropped silently.
    if (n == 0 || n >= CAM_QUEUE_MAX) return;
    const float add = isClip(CameraState.pathKind) ? camClipLength(data) : CameraState.pathLength;
    CameraState.queue[n] = data;
    CameraState.queueEnd[n] = CameraState.queueEnd[n - 1] + add;
    CameraState.queueCount = uint8_t(n + 1);
    CameraState.pathLength = CameraState.queueEnd[n];
}

int camGetPendingCount() {
    // Entries count as pending only while the path runs. With three queued and the first playing
    // the answer is 3 - 1 - 0 = 2.
    if (CameraState.runState != 2 || CameraState.queueCount == 0) return 0;
    return CameraState.queueCount - 1 - CameraState.queueCurrent;
}

namespace {
// A group that cannot be played: the ask is kept, nothing runs (the view
// stays as it is) and the path counts as ended, so no scene waits on it.
void refuseGroup(int option, int group) {
    CameraState.option = uint8_t(option);
    CameraState.groupNumber = uint16_t(group);
    CameraState.runState = 0;
    // With the queue empty, camQueuePath adds nothing and camGetPendingCount gives 0.
    CameraState.queueCount = 0;
    CameraState.pathTime = CameraState.pathLength = 0.0f;
}

// The group's first clip entry and clip count when all its clips are there.
bool groupClips(int group, uint8_t& first, uint8_t& count) {
    const uint8_t* table = nullptr;
    uint32_t groups = 0;
    if (!camGetPathGroups(&table, &groups) || group < 1 || uint32_t(group) > groups) return false;
    // The table holds two bytes per group, first entry and clip count, and groups are numbered
    // from 1: group 3 reads bytes 4 and 5.
    first = table[2 * (group - 1)];
    count = table[2 * (group - 1) + 1];
    if (first < 1 || count < 1 || count > CAM_QUEUE_MAX) return false;
    // Every clip is checked before any is started, so a group plays whole or not at all.
    for (int c = 0; c < count; c++)
        if (!camTableClip(1, uint32_t(first + c))) return false;
    return true;
}
}  // namespace

void camPlayPathGroup(int option, int group) {
    uint8_t first, count;
    if (!groupClips(group, first, count)) {
        refuseGroup(option, group);
        return;
    }
    camStartPath(uint8_t(option), CAM_KIND_CLIP, camTableClip(1, first), 0, 0);
    CameraState.groupNumber = uint16_t(group);
    // The first clip is already under way, so queueing begins at the second. groupClips has
    // limited the count to CAM_QUEUE_MAX, so none is dropped here.
    for (int c = 1; c < count; c++) camQueuePath(camTableClip(1, uint32_t(first + c)));
}

// Run state 2 advances the time, 1 holds the end and 0 does nothing. The path is evaluated in
// state 1 as well, so the last pose is written again each frame.
uint8_t camPathStep() {
    if (CameraState.runState == 0) {
        CameraState.flags &= ~CAM_FLAG_PATH;
        return 0;
    }
    uint8_t ended = 0;
    if (CameraState.runState == 2) {
        CameraState.pathTime += sysMotionBaseStep();
        if (CameraState.pathTime >= CameraState.pathLength) {
            // Clamping makes the last frame land exactly on the end, and leaving state 2 makes the
            // return value 1 for one frame only. At 59.5 of 60 with a step of 1, the time becomes
            // 60 and the path ends.
            CameraState.pathTime = CameraState.pathLength;
            CameraState.runState = 1;
            ended = 1;
        }
    }
    CameraState.flags |= CAM_FLAG_PATH;
    camEvalPath();
    return ended;
}

// Maps time to key index plus fraction, so unevenly timed keys still sit at whole parameters. With
// times 0, 0.25, 1 and u = 0.625, the second span gives 1 + 0.375 / 0.75 = 1.5. Past the last time
// it stays on the last key.
float camKeyParam(float u, int n) {
    const float* t = CameraState.keyTime;
    for (int i = 0; i + 1 < n; i++)
        if (u <= t[i + 1]) {
            const float span = t[i + 1] - t[i];
            // Two keys at the same time have no span to divide by; the earlier one is taken.
            return span > 0.0f ? float(i) + (u - t[i]) / span : float(i);
        }
    return float(n - 1);
}

// The curve passes through every point. Inner spans are Catmull-Rom cubics; the first and last
// lack an outer neighbour and use the parabola through the three nearest points, whose slope
// matches at the joint. Points 0, 10, 40 at t = 1.5 give c2 = 10, c1 = 20, c0 = 10, s = 0.5, so
// 22.5.
void camSplineN(const float* P, int stride, int dims, int n, float t, float* out) {
    if (n <= 1) {
        for (int d = 0; d < dims; d++) out[d] = P[d];
        return;
    }
    auto at = [&](int i, int d) { return P[stride * i + d]; };
    const int i = int(t);
    for (int d = 0; d < dims; d++) {
        float c3, c2, c1, c0, s;
        if (n == 2) {
            // Two points: the straight line.
            c3 = c2 = 0.0f;
            c1 = at(1, d) - at(0, d);
            c0 = at(0, d);
            s = t;
        } else if (t < 1.0f) {
            c3 = 0.0f;
            c2 = (at(0, d) - 2 * at(1, d) + at(2, d)) / 2;
            c1 = (4 * at(1, d) - 3 * at(0, d) - at(2, d)) / 2;
            c0 = at(0, d);
            s = t;
        } else if (i < n - 2) {
            c3 = (3 * (at(i, d) - at(i + 1, d)) - at(i - 1, d) + at(i + 2, d)) / 2;
            c2 = (2 * at(i - 1, d) - 5 * at(i, d) + 4 * at(i + 1, d) - at(i + 2, d)) / 2;
            c1 = (at(i + 1, d) - at(i - 1, d)) / 2;
            c0 = at(i, d);
            s = t - float(i);
        } else {
            c3 = 0.0f;
            c2 = (at(n - 3, d) - 2 * at(n - 2, d) + at(n - 1, d)) / 2;
            c1 = (at(n - 1, d) - at(n - 3, d)) / 2;
            c0 = at(n - 2, d);
            // Measured from the last span's start rather than from i, so t = n - 1 gives s = 1 and
            // lands on the last point.
            s = t - float(n - 2);
        }
        out[d] = ((c3 * s + c2) * s + c1) * s + c0;
    }
}

void camSpline3(const float points[][4], int n, float t, float out[3]) { camSplineN(&points[0][0], 4, 3, n, t, out); }

// Expands the control points into powers of u, the layout that camCubicEval2 and camBezierLength2
// expect, x and y interleaved.
void camBezier2(float c[8], const float p0[2], const float p1[2], const float p2[2], const float p3[2]) {
    for (int d = 0; d < 2; d++) {
        c[d] = 3 * (p1[d] - p2[d]) - p0[d] + p3[d];
        c[2 + d] = 3 * (p0[d] + p2[d]) - 6 * p1[d];
        c[4 + d] = 3 * (p1[d] - p0[d]);
        c[6 + d] = p0[d];
    }
}

void camCubicEval2(const float c[8], float u, float out[2]) {
    for (int d = 0; d < 2; d++) out[d] = ((c[d] * u + c[2 + d]) * u + c[4 + d]) * u + c[6 + d];
}

float camBezierLength2(const float c[8], int n) {
    if (n < 1) n = 1;
    const int m = 2 * n;
    auto speed = [&](float u) {
        // The derivative of the power form; its length is the speed along the curve, and the
        // integral of that over 0..1 is the arc length.
        const float dx = (3 * c[0] * u + 2 * c[2]) * u + c[4], dy = (3 * c[1] * u + 2 * c[3]) * u + c[5];
        return std::sqrt(dx * dx + dy * dy);
    };
    // Simpson's rule over 2n intervals.
    const float h = 1.0f / float(m);
    float sum = speed(0.0f) + speed(1.0f);
    // Simpson needs an even number of intervals, hence m = 2n. For n = 2 the weights run 1, 4, 2,
    // 4, 1 with h = 0.25.
    for (int k = 1; k < m; k++) sum += speed(h * float(k)) * (k % 2 ? 4.0f : 2.0f);
    return sum * h / 3.0f;
}

void camEvalPath() {
    CameraStateRecord& c = CameraState;
    const bool clip = isClip(c.pathKind);
    const int count = std::max<int>(c.queueCount, 1);
    const float last = c.queueCount ? c.queueEnd[count - 1] : c.pathLength;
    const float g = clip ? std::min(c.pathTime, last) : (c.pathLength > 0.0f ? last / c.pathLength : 1.0f) * c.pathTime;
    int cur = std::min<int>(c.queueCurrent, count - 1);
    const int was = cur;
    if (c.queueCount) {
        while (cur > 0 && g < queueStart(cur)) cur--;
        while (cur < count - 1 && g > c.queueEnd[cur]) cur++;
        // An entry keeps its exact end time: with ends 30 and 50, time 30 is still entry 0, while
        // 35 is entry 1 at local time 5 of 20. Data is reloaded only when the entry changes.
        c.queueCurrent = uint8_t(cur);
        if (cur != was) loadEntry(c.queue[cur]);
    }
    const float start = c.queueCount ? queueStart(cur) : 0.0f;
    const float lt = g - start;
    float L = c.queueCount ? c.queueEnd[cur] - start : c.pathLength;
    // An entry of no length gets 1, as L divides below.
    if (!(L > 0.0f)) L = 1.0f;
    const bool back = c.playFlags & CAM_PLAY_BACKWARDS;
    const uint8_t k = baseKind(c.pathKind);
    const float prevDist = c.screenDist;
    if (k == 1) {
        // a weighs key 0 and b weighs key 1, and they sum to L. At 10 of 40 the weights are 30 and
        // 10, a quarter of the way. Key times play no part with two keys.
        float a = L - lt, b = lt;
        if (back) std::swap(a, b);
        // At either end the key is copied, so the pose is exact and free of rounding.
        if (a == 0.0f || b == 0.0f) {
            const int key = a == 0.0f ? 1 : 0;
            std::memcpy(c.target, c.keyTarget[key], sizeof c.target);
            std::memcpy(c.eye, c.keyEye[key], sizeof c.eye);
            c.screenDist = c.keyShot[key];
        } else {
            for (int i = 0; i < 4; i++) {
                c.target[i] = (b * c.keyTarget[1][i] + a * c.keyTarget[0][i]) / L;
                c.eye[i] = (b * c.keyEye[1][i] + a * c.keyEye[0][i]) / L;
            }
            c.screenDist = (b * c.keyShot[1] + a * c.keyShot[0]) / L;
        }
        c.rollDeg = 0.0f;
    } else if (k == 2 || k == 3) {
        const int n = k + 1;
        float u = lt / L;
        if (back) u = 1.0f - u;
        const float t = camKeyParam(u, n);
        camSpline3(c.keyEye, n, t, c.eye);
        c.eye[3] = 1.0f;
        // With option bit 0 set the target is not written here, as framing provides it. Otherwise
        // the offset from eye to target is splined and added to the new eye.
        if (!(c.option & 0x1)) {
            float rel[4][4];
            for (int i = 0; i < n; i++)
                for (int d = 0; d < 4; d++) rel[i][d] = c.keyTarget[i][d] - c.keyEye[i][d];
            float r[3];
            camSpline3(rel, n, t, r);
            for (int d = 0; d < 3; d++) c.target[d] = c.eye[d] + r[d];
            c.target[3] = 1.0f;
        }
        float sd;
        camSplineN(c.keyShot, 1, 1, n, t, &sd);
        // A spline that swings past zero keeps the first key's sense.
        if (sd == 0.0f || (sd > 0.0f) != (c.keyShot[0] > 0.0f)) sd = c.keyShot[0] > 0.0f ? kMinSplineShot : -kMinSplineShot;
        c.screenDist = sd;
        c.rollDeg = 0.0f;
    } else if (k == CAM_KIND_CLIP) {
        // A late clip is not played here; until it is applied, the path holds a fixed pose at the
        // origin looking along z. Projection distance and roll stay as they were.
        if ((c.pathKind & CAM_KIND_LATE) && !(c.pathKind & CAM_KIND_PLAYER_B)) {
            static const float kFar[4] = {0.0f, 0.0f, 10000.0f, 1.0f}, kOrigin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
            std::memcpy(c.target, kFar, sizeof c.target);
            std::memcpy(c.eye, kOrigin, sizeof c.eye);
        } else {
            CamClipPlayer* pl = &gPlayers[(c.pathKind & CAM_KIND_PLAYER_B) ? 1 : 0];
            if (camClipApply(pl, back ? L - lt : lt, 5)) {
                // camClipApply writes to the view, not to CameraState, so the pose is read back
                // from there.
                sysViewGetTarget(c.target);
                sysViewGetEye(c.eye);
                c.target[3] = c.eye[3] = 1.0f;
                c.screenDist = sysViewGetScreenDist();
                if (!(c.pathKind & CAM_KIND_PLAYER_B)) {
                    // The roll the clip's orientation carries: its right
                    // vector's height against its up vector's.
                    const float* m = pl->view;
                    // Both heights are negated because y runs down the picture: an upright camera
                    // has m[4] = 0 and m[5] = -1, which gives a roll of 0.
                    const float roll = std::atan2(-m[4], -m[5]);
                    sysViewSetRoll(roll);
                    c.rollDeg = sysViewGetRoll() * 57.295776f;
                }
            }
        }
    } else {
        std::memcpy(c.target, c.keyTarget[0], sizeof c.target);
        std::memcpy(c.eye, c.keyEye[0], sizeof c.eye);
        c.screenDist = c.keyShot[0];
        c.rollDeg = 0.0f;
    }
    if (k <= 3) {
        // Clip paths skip this block and leave both values as they were.
        c.dofValue = 2.0f;
        c.focusDist = 0.0f;
        // A key shot of nothing names no distance: without framing to give
        // the shot, the previous distance stands.
        if (c.screenDist == 0.0f && !(c.option & 0x1)) c.screenDist = prevDist;
    }
    // Mirroring comes last, on the evaluated pose, so it works alike for keys and clips and the
    // loaded keys stay unchanged. Both flags together amount to a half turn about the vertical
    // axis.
    if (c.playFlags & CAM_PLAY_MIRROR_Z) c.eye[2] = -c.eye[2], c.target[2] = -c.target[2];
    if (c.playFlags & CAM_PLAY_MIRROR_X) c.eye[0] = -c.eye[0], c.target[0] = -c.target[0];
}
