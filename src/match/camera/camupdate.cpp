// The camera's per-frame update: the view read into the camera record, the
// path, placement, follow, shake and shot steps, and the result written back.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "match/camera/camdof.h"
#include "match/camera/camframe.h"
#include "match/camera/campath.h"
#include "match/camera/camview.h"
#include "match/camera/modefivecamera.h"
#include "match/camera/scenecam.h"
#include "match/actions/common/joints.h"
#include "match/core/ball.h"
#include "match/core/framepoint.h"
#include "match/core/person.h"
#include "match/core/reads.h"
#include "match/core/pitch.h"
#include "runtime/fade.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "runtime/view.h"

namespace {
// Produces one frame of the camera per camUpdate call. The view's eye, look-at point, lens and
// roll are read into the shared record, pass through path, placement, follow, shake and shot
// steps, and are written back, after which clips may still write over the view. The steps also
// share the camera axes in gFrame and the unsmoothed look-at point in gFollowIn, so each relies on
// what earlier ones left and their order matters. Heights above the ground are negative. Shot size
// is distance divided by projection distance, times CAM_REF_DIST, and much of the arithmetic
// solves that relation for one of its terms.
constexpr float kMinLen = 0.000006f;
constexpr float kDegPerRad = 57.295776f, kRadPerDeg = 0.017453292f;
constexpr float kFarClip = 16000.0f;
// Near clip of the reference shot, and its fall per unit of projection
// distance below the reference.
constexpr float kNearRef = 50.0f, kNearFall = 0.0010741139f * 0.8f, kNearPerDist = 0.036363635f, kNearMin = 5.0f;
// Close-shot hysteresis: set below 4000, cleared above 5000.
constexpr float kCloseOn = 4000.0f, kCloseOff = 5000.0f, kCloseScale = 1.408e6f;
// The eye's nearest approach to its subject before a zoom pulls it back.
constexpr float kEyePullLimit = 8900.0f, kEyePullRise = 4000.0f, kEyePullShot = 11000.0f;
// A person standing: feet and head heights of the box (negative upwards).
constexpr float kPersonLow = -50.0f, kPersonHigh = -438.48f;
constexpr uint8_t kHeightRef = 183;     // centimetres of the height that needs no lift
constexpr float kUnitsPerCm = 2.56f;
constexpr float kAnchorTurn = 9.58738e-05f;  // angle units (65536 a turn) to radians
constexpr uint16_t kClipAnchorTurn = 16384;
// Pitch corners with a margin of 1024, in the order of the border lines.
constexpr float kCorners[4][3] = {{14489, 0, 9753}, {-14489, 0, 9753}, {-14489, 0, -9753}, {14489, 0, -9753}};
// Entry i belongs to the line from corner i to corner i + 1, the last one closing back to corner
// 0, so the two tables must change together.
constexpr uint32_t kLineBits[4] = {0x1, 0x4, 0x2, 0x8};
constexpr float kOutsideHalfWidths = 1.3f;

// The axes the current step works in. camSolveFraming re-aims it at the main subject, while the
// shake and shot steps rebuild it from the record, so its meaning depends on which step ran last.
CamFrame gFrame;
float gFollowIn[4];  // the look-at point the follow step received this frame

// The shake's curve.
struct Shake {
    // inStep is the step that led to the present piece's start, p3 the point the piece ends on,
    // and current the start for the next piece, set to p3 as soon as a piece is laid out.
    float inStep[2], current[2], p3[2];
    // u runs from 0 to 1 along the piece, du being its advance per update.
    float u, du;
    float coef[8];
};
Shake gShake;

float dot3(const float a[3], const float b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
float len3(const float a[3]) { return std::sqrt(dot3(a, a)); }
void set4(float o[4], float x, float y, float z, float w) { o[0] = x, o[1] = y, o[2] = z, o[3] = w; }

float eyeToTarget() {
    const float d[3] = {CameraState.target[0] - CameraState.eye[0], CameraState.target[1] - CameraState.eye[1],
                        CameraState.target[2] - CameraState.eye[2]};
    return len3(d);
}

void rebuildFrame() { camBuildFrame(&gFrame, CameraState.target, CameraState.eye); }

// The near clip of a shot with no size of its own, at projection distance sd.
float baseNear(float sd) {
    // A lens 500 under the reference gives (1 - 0.4296) * 50, about 28.5. The floor of 5 keeps a
    // very wide lens from reaching zero or a negative clip.
    const float n = sd < CAM_REF_DIST ? (1.0f - (CAM_REF_DIST - sd) * kNearFall) * kNearRef : sd * kNearPerDist;
    return std::max(n, kNearMin);
}

// A subject's box: end A (x, y, z, radius), end B, size.
struct Box {
    float a[4], b[4], size;
};

// A point on or near the ground as a box that does not dip under it.
Box groundBox(const float p[3], float radius) {
    Box x{};
    // With radius 300, a point 100 above the ground gets a radius of 100 and just touches it; one
    // 500 above keeps 300. The size stays the full radius either way.
    const float r = p[1] > -radius ? -p[1] : radius;
    set4(x.a, p[0], p[1], p[2], r);
    std::memcpy(x.b, x.a, sizeof x.a);
    x.size = radius;
    return x;
}

void subjectPos(uint8_t s, float out[3]) {
    if (s < MT_PERSONS) std::memcpy(out, mtPersons[s].pos, sizeof(float) * 3);
    else if (s == CAM_SUBJECT_BALL) std::memcpy(out, mtBall->pos, sizeof(float) * 3);
    else if (s == CAM_SUBJECT_FIXED) std::memcpy(out, CameraState.fixedPoint, sizeof(float) * 3);
    else std::memcpy(out, CameraState.target, sizeof(float) * 3);
}

bool subjectShown(uint8_t s);

// The skeleton joints a shown person's box is spanned by: the head and the
// root (hips); the box reaches a little past the head and down to the feet.
constexpr int kJointHead = 16, kJointRoot = 1;
constexpr float kHeadReach = 1.148f, kFeetReach = 1.452f;
constexpr float kShownSize = 40.0f;

// A joint's world position in the present pose; false when the person has
// no posed body. The match's shared joint result is kept as it was, since
// the actions read it right after their own calls.
bool jointAt(int person, int joint, float out[3]) {
    float kept[3];
    std::memcpy(kept, BodyPoint, sizeof kept);
    // The joint call reports through BodyPoint, so NaN is planted first: if it is still there
    // afterwards, nothing was written. On false, out holds no usable position.
    BodyPoint[0] = BodyPoint[1] = BodyPoint[2] = NAN;
    actBoneWorldPos(person, joint);
    std::memcpy(out, BodyPoint, sizeof kept);
    std::memcpy(BodyPoint, kept, sizeof kept);
    return std::isfinite(out[0]) && std::isfinite(out[1]) && std::isfinite(out[2]);
}

// A shown person's box from his posed head and hips, so that a crouching
// or lying person is framed as he lies; end A never below his own point.
bool shownPersonBox(uint8_t s, Box& x) {
    float H[3], R[3];
    if (!subjectShown(s) || !jointAt(s, kJointHead, H) || !jointAt(s, kJointRoot, R)) return false;
    float d[3];
    for (int i = 0; i < 3; i++) d[i] = (H[i] - R[i]) * kHeadReach;
    set4(x.b, R[0] + d[0], R[1] + d[1], R[2] + d[2], 30.0f);
    float down = kFeetReach;
    const float ground = mtPersons[s].pos[1];
    // y grows downward: the lower end stops at the person's own height.
    if (d[1] < 0.0f && R[1] - down * d[1] > ground) down = std::max((ground - R[1]) / -d[1], 0.0f);
    set4(x.a, R[0] - down * d[0], R[1] - down * d[1], R[2] - down * d[2], 50.0f);
    x.size = kShownSize;
    return true;
}

Box subjectBox(uint8_t s) {
    float p[3];
    subjectPos(s, p);
    Box x{};
    if (s < MT_PERSONS && shownPersonBox(s, x)) return x;
    if (s < MT_PERSONS) {
        // Fixed heights stand in when there is no posed body to measure; the person's own height
        // coordinate is not used.
        set4(x.a, p[0], kPersonLow, p[2], 50.0f);
        set4(x.b, p[0], kPersonHigh, p[2], 30.0f);
        x.size = 50.0f;
    } else if (s == CAM_SUBJECT_BALL) {
        // A ball on or near the ground is lifted to 50 above it, so the box does not dip under.
        set4(x.a, p[0], std::min(p[1], kPersonLow), p[2], 50.0f);
        std::memcpy(x.b, x.a, sizeof x.a);
        x.size = 50.0f;
    } else if (s == CAM_SUBJECT_FIXED) {
        x = groundBox(CameraState.fixedFramed, 300.0f);
    } else {
        x = groundBox(CameraState.target, 100.0f);
    }
    return x;
}

// The box of a set of subjects, and the spread of their screen rectangles.
Box setBox(const uint8_t* subjects, int n, float spread[2]) {
    Box sum{};
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    for (int i = 0; i < n; i++) {
        const uint8_t s = subjects[i];
        const Box b = subjectBox(s);
        float p[3], v[3];
        subjectPos(s, p);
        camWorldToFrame(&gFrame, v, p);
        for (int d = 0; d < 2; d++) lo[d] = std::min(lo[d], v[d] - b.size), hi[d] = std::max(hi[d], v[d] + b.size);
        for (int d = 0; d < 4; d++) sum.a[d] += b.a[d], sum.b[d] += b.b[d];
        sum.size += b.size;
        // The lowest bottom and the highest top win.
        sum.a[1] = std::max(sum.a[1], float(i + 1) * b.a[1]);
        sum.b[1] = std::min(sum.b[1], float(i + 1) * b.b[1]);
    }
    for (int d = 0; d < 4; d++) sum.a[d] /= float(n), sum.b[d] /= float(n);
    sum.size /= float(n);
    // What the set spans beyond one average subject. A single subject gives 0; two of size 50 that
    // stand 400 apart give 500 - 100 = 400.
    for (int d = 0; d < 2; d++) spread[d] = std::max(hi[d] - lo[d] - 2.0f * sum.size, 0.0f);
    return sum;
}

// The framed group's box.
Box groupBox(float spread[2]) {
    return setBox(CameraState.subjects[0], std::min<int>(CameraState.subjectCount[0], 2), spread);
}

// The neighbours' box; false when there are none.
bool neighbourBox(Box& box, float spread[2]) {
    uint8_t list[26];
    int n = 0;
    for (uint8_t i = 0; i < 26; i++)
        if (CameraState.neighbourMask & (1u << i)) list[n++] = i;
    if (n == 0) return false;
    box = setBox(list, n, spread);
    return true;
}

// The box's own frame in camera space: rows 0 and 1 across it, row 2 its
// axis, row 3 its lower end.
struct BoxFrame {
    float r[4][4];
};

void frameFromDir(BoxFrame& F, const float dIn[3], const float o[3]) {
    float d[3] = {dIn[0], dIn[1], dIn[2]};
    if (d[0] == 0.0f && d[1] == 0.0f) {
        // A zero axis becomes straight up, and an axis purely along the depth is tilted by a hair,
        // because no direction square to it could be drawn from the depth otherwise.
        if (d[2] == 0.0f) d[1] = -1.0f;
        else d[1] = 1e-5f;
    }
    // The depth direction made square to the axis.
    const float k = d[2] / dot3(d, d);
    // Taking out the part along the axis leaves row 0 square to it; row 1, the cross product of
    // the two, then has no depth and lies flat in the picture. An upright axis (0, -1, 0) gives
    // (0, 0, 1) and (1, 0, 0).
    float r0[3] = {-d[0] * k, -d[1] * k, 1.0f - d[2] * k};
    const float l = len3(r0);
    if (l < kMinLen) r0[0] = 0.0f, r0[1] = 0.0f, r0[2] = 1.0f;  // a three-vector: no fourth value to write
    else for (float& c : r0) c /= l;
    const float r1[3] = {r0[1] * d[2] - r0[2] * d[1], r0[2] * d[0] - r0[0] * d[2], r0[0] * d[1] - r0[1] * d[0]};
    for (int i = 0; i < 3; i++) F.r[0][i] = r0[i], F.r[1][i] = r1[i], F.r[2][i] = d[i], F.r[3][i] = o[i];
}

struct Fit {
    float origin[3];
    float slack[4];  // left, top, right, bottom
};

Fit fitBox(const Box& box, const BoxFrame& F, float L, const float spread[2], float hx, float hy) {
    const float* ax = F.r[2];
    const float e = box.size;
    float P2[3], P1[3];
    // Positions are relative to end A: P2 is the far end pushed out by its radius, P1 the near end
    // pushed back by its own.
    for (int i = 0; i < 3; i++) P2[i] = (L + box.b[3]) * ax[i], P1[i] = -box.a[3] * ax[i];
    // The sign is chosen so that the thickness pushes the two ends apart in the picture whether
    // the axis leans toward the camera or away. The branch on ax[0] and ax[1] below does the same
    // for row 1.
    const float s = ax[2] >= 0.0f ? -e : e;
    for (int i = 0; i < 3; i++) P2[i] += s * F.r[0][i], P1[i] -= s * F.r[0][i];
    const float u = e * F.r[1][0], v = e * F.r[1][1];
    if ((ax[0] >= 0.0f) == (ax[1] >= 0.0f)) P2[0] -= u, P2[1] += v, P1[0] += u, P1[1] -= v;
    else P2[0] += u, P2[1] -= v, P1[0] -= u, P1[1] += v;
    const float lo[2] = {std::min(0.0f, ax[0] * L), std::min(0.0f, ax[1] * L)};
    const float hi[2] = {std::max(0.0f, ax[0] * L), std::max(0.0f, ax[1] * L)};
    for (int d = 0; d < 2; d++) {
        float& small = P1[d] <= P2[d] ? P1[d] : P2[d];
        float& big = P1[d] <= P2[d] ? P2[d] : P1[d];
        small -= spread[d] * 0.5f;
        big += spread[d] * 0.5f;
    }
    // Slide the near end up the axis until the box fills the inner frame.
    const float fx = std::fabs(ax[0]), fy = std::fabs(ax[1]);
    float d = 0.0f;
    if (fx + fy > 0.0f) {
        const float share = fy / (fx + fy);
        // How far the box overfills the frame, measured along the axis. Upright with edges at 50
        // and 450 and hy = 200, it is 500 - 400 = 100, so the lower end gives up 100 and the head
        // stays in.
        const float dv = fy > 0.0f ? -((hy - std::fabs(P1[1])) + (hy - std::fabs(P2[1]))) / fy : 0.0f;
        const float dh = fx > 0.0f ? -((hx - std::fabs(P1[0])) + (hx - std::fabs(P2[0]))) / fx : 0.0f;
        if (share > 0.7f) d = dv;
        else if (share < 0.3f) d = dh;
        else d = ((share - 0.3f) * std::max(dv, 0.0f) + (0.7f - share) * std::max(dh, 0.0f)) * 2.5f;
    }
    if (d > 0.0f)
        for (int i = 0; i < 3; i++) P1[i] += d * ax[i];
    float c[3];
    for (int i = 0; i < 3; i++) c[i] = (P1[i] + P2[i]) * 0.5f;
    // Keeps the aim on the subject's own extent, so uneven radii or a long slide cannot push it
    // past either end.
    c[0] = std::clamp(c[0], lo[0], hi[0]);
    c[1] = std::clamp(c[1], lo[1], hi[1]);
    Fit f{};
    for (int i = 0; i < 3; i++) f.origin[i] = F.r[3][i] + c[i], P1[i] -= c[i], P2[i] -= c[i];
    // The slack below takes P1 as the left or top edge and P2 as the right or bottom, whichever
    // way the axis ran.
    for (int i = 0; i < 2; i++)
        if (P1[i] > P2[i]) std::swap(P1[i], P2[i]);
    // Edges at -50 and 50 with hx = 200 give -150 and 150. A box larger than the frame flips the
    // signs, which callers cut to 0.
    f.slack[0] = -hx - P1[0];
    f.slack[2] = hx - P2[0];
    f.slack[1] = -hy - P1[1];
    f.slack[3] = hy - P2[1];
    return f;
}

// Path points arrive relative to an anchor: they are turned about the origin first and moved to
// the anchor group's centre afterwards. The other order would swing the centre itself round.
void anchorPath() {
    CameraStateRecord& c = CameraState;
    const bool clip = (c.pathKind & 0x0f) == CAM_KIND_CLIP;
    // The default angle 49152 plus 16384 wraps to 0 in 16 bits, so a clip path with the default
    // angle is not turned at all.
    const uint16_t angle = uint16_t(c.anchorAngle + (clip ? kClipAnchorTurn : 0));
    const float th = mnWrapAngle(float(angle) * kAnchorTurn), cs = std::cos(th), sn = std::sin(th);
    for (float* p : {c.eye, c.target}) {
        const float x = p[0] * cs + p[2] * sn, z = p[2] * cs - p[0] * sn;
        p[0] = x, p[2] = z;
    }
    // The anchor group's centre.
    float centre[3] = {0, 0, 0};
    // A count of 0 is treated as 1, which avoids dividing by zero.
    const int n = std::max<int>(std::min<int>(c.subjectCount[1], 2), 1);
    for (int i = 0; i < n; i++) {
        float p[3];
        subjectPos(c.subjects[1][i], p);
        for (int d = 0; d < 3; d++) centre[d] += p[d] / float(n);
    }
    if (c.subjects[0][0] < MT_PERSONS) {
        // The framed person's height: a tall one lifts the path.
        const int32_t cm = std::clamp<int32_t>(mtStature(&mtPersons[c.subjects[0][0]]), 0, 255);
        centre[1] -= camAnchorLift(uint8_t(cm));
        // Keeps the eye at least 10 above the ground once the centre is added. With the eye at -20
        // and a centre height of 15, the centre is cut to 10 and the eye ends at -10.
        centre[1] = std::min(centre[1], -10.0f - c.eye[1]);
    }
    for (int d = 0; d < 3; d++) c.eye[d] += centre[d], c.target[d] += centre[d];
}

// The persons of each side as subject bits, and the referee's.
constexpr uint32_t kSideABits = 0x0ffeu, kSideBBits = 0x7ff000u, kRefereeBit = 0x1u;
constexpr float kNeighbourDepth = 0.03f;  // of the main subject's depth
constexpr int kNeighbourRefresh = 60;     // follow frames between searches

bool subjectShown(uint8_t s) {
    // Subjects that are not persons have no body to hide, so they count as shown.
    if (s >= MT_PERSONS) return true;
    const MotionCtrl* m = mtPersons[s].motion;
    return m && m->object && m->object->visible;
}

// The subjects a neighbour search may take, by the main subject's side.
uint32_t neighbourCandidates(uint8_t main, uint8_t sides) {
    uint32_t m = 0;
    if (main >= 1 && main <= 11) {
        if (sides & 1) m |= kSideABits;
        if (sides & 2) m |= kSideBBits;
    } else if (main >= 12 && main <= 22) {
        if (sides & 1) m |= kSideBBits;
        if (sides & 2) m |= kSideABits;
    } else if (sides & 3) {
        // A main subject on neither side has no own or other side, so either bit brings in both.
        m |= kSideABits | kSideBBits;
    }
    if (m) m |= kRefereeBit;
    if (sides & 4) m |= 1u << CAM_SUBJECT_BALL;
    if (sides & 8) m |= 1u << CAM_SUBJECT_FIXED;
    // The shift is defined for numbers under 32 alone, and so few bits exist in the mask.
    if (main < 32) m &= ~(1u << main);
    return m;
}

// The neighbours of the main subject in the picture: those within the
// search box about him in camera space.
void findNeighbours(uint8_t main) {
    CameraStateRecord& c = CameraState;
    const uint8_t sides = uint8_t(c.framingBits & 0xf);
    if (!(c.neighbourScale > 0.0f) || sides == 0) return;
    const float s = camGetShotSize();
    const float ex = std::fabs(s * c.neighbourScale * CAM_HALF_W), ey = std::fabs(s * c.neighbourScale * CAM_HALF_H);
    float mp[3], mv[3];
    subjectPos(main, mp);
    camWorldToFrame(&gFrame, mv, mp);
    // With ex = 200, a main subject 10000 away gives a depth of 300, one 4000 away the least, 200,
    // and one 30000 away the most, 600.
    const float ez = std::clamp(std::fabs(mv[2]) * kNeighbourDepth, ex, 3.0f * ex);
    const uint32_t cand = neighbourCandidates(main, sides);
    uint32_t found = 0;
    for (uint8_t i = 0; i < 26; i++) {
        if (!(cand & (1u << i)) || !subjectShown(i)) continue;
        float p[3], v[3];
        subjectPos(i, p);
        camWorldToFrame(&gFrame, v, p);
        if (std::fabs(v[0] - mv[0]) < ex && std::fabs(v[1] - mv[1]) < ey && std::fabs(v[2] - mv[2]) < ez)
            found |= 1u << i;
    }
    c.neighbourMask = found;
}

uint32_t framedMask() {
    uint32_t m = 0;
    for (int i = 0; i < std::min<int>(CameraState.subjectCount[0], 2); i++)
        if (CameraState.subjects[0][i] < 32) m |= 1u << CameraState.subjects[0][i];
    return m;
}

// The eye moved d along the line of sight.
void moveEye(float d) {
    for (int i = 0; i < 3; i++) CameraState.eye[i] += gFrame.forward[i] * d;
    for (int i = 0; i < 3; i++) gFrame.eye[i] = CameraState.eye[i];
    gFrame.dist -= d;
}
}  // namespace

void camBuildFrame(CamFrame* f, const float target[3], const float eye[3]) {
    float d[3] = {target[0] - eye[0], target[1] - eye[1], target[2] - eye[2]};
    const float l = len3(d);
    // The divisor has a floor, while dist keeps the true length: an eye right on its target gives
    // a zero forward and a dist of 0, not NaN.
    const float lf = std::max(l, kMinLen);
    for (int i = 0; i < 3; i++) f->forward[i] = d[i] / lf;
    f->forward[3] = 0.0f;
    // The world's up (0, -1, 0) made square to the line of sight.
    const float k = -f->forward[1];
    float up[3] = {-k * f->forward[0], -1.0f - k * f->forward[1], -k * f->forward[2]};
    const float ul = len3(up);
    if (ul < kMinLen) {
        // Looking straight up or down: the world's up stands in (three
        // components; the vector has no w).
        up[0] = 0.0f, up[1] = -1.0f, up[2] = 0.0f;
    } else {
        for (float& c : up) c /= ul;
    }
    const float* fw = f->forward;
    set4(f->up, up[0], up[1], up[2], 0.0f);
    // Looking along +z gives up (0, -1, 0) and right (-1, 0, 0).
    set4(f->right, up[1] * fw[2] - up[2] * fw[1], up[2] * fw[0] - up[0] * fw[2], up[0] * fw[1] - up[1] * fw[0], 0.0f);
    set4(f->eye, eye[0], eye[1], eye[2], 1.0f);
    f->dist = l;
}

void camWorldToFrame(const CamFrame* f, float out[3], const float p[3]) {
    const float v[3] = {p[0] - f->eye[0], p[1] - f->eye[1], p[2] - f->eye[2]};
    out[0] = dot3(v, f->right);
    // Up is negated so that y grows downward in camera space, as it does in the world.
    out[1] = -dot3(v, f->up);
    out[2] = dot3(v, f->forward);
}

// v[3] decides what v is: 1 converts a point, as camSolveFraming does, and 0 a direction, as the
// shake does, leaving the eye out.
void camFrameToWorld(const CamFrame* f, float out[3], const float v[4]) {
    for (int i = 0; i < 3; i++) out[i] = v[0] * f->right[i] - v[1] * f->up[i] + v[2] * f->forward[i] + v[3] * f->eye[i];
}

const CamFrame* camCurrentFrame() { return &gFrame; }

// Works both ways: 193 gives 25.6, which anchorPath takes off the height to raise the path, and
// 173 gives -25.6, which lowers it.
float camAnchorLift(uint8_t heightByte) { return (float(heightByte) - float(kHeightRef)) * kUnitsPerCm; }

void camUpdateShotFromDistance(float d) {
    CameraStateRecord& c = CameraState;
    d = std::max(d, 1.0f);
    if (c.flags & CAM_FLAG_ZOOM_PENDING) {
        // The zoom's projection distance becomes the shot it gives here.
        c.shotSizeSetting = CAM_REF_DIST * d / c.shotSizeSetting;
        c.flags &= ~CAM_FLAG_ZOOM_PENDING;
    }
    if (c.shotSizeSetting == 0.0f && c.screenDist > 0.0f) {
        const float s = d / c.screenDist * CAM_REF_DIST;
        // Keeps a size negative until camShotStep has stored a positive one; camGetShotSize strips
        // the sign.
        c.shotSize = c.shotSize <= 0.0f ? -s : s;
    }
}

void camUpdateShotFromEye() { camUpdateShotFromDistance(eyeToTarget()); }

float camGroundDistance() {
    const float* e = CameraState.eye;
    const float dx = CameraState.target[0] - e[0], dy = CameraState.target[1] - e[1], dz = CameraState.target[2] - e[2];
    const float h = std::sqrt(dx * dx + dz * dz);
    if (h == 0.0f || CameraState.screenDist == 0.0f) return 0.0f;
    const float slope = dy / h;
    // Follows a ray steeper than the line of sight by 192 / screenDist. With the eye 1000 up, a
    // slope of 0.3 and screenDist 1920, k is -0.4 and the result about 2610. A ray that misses the
    // ground gives 0, which camShotStep reads as no limit.
    const float k = -192.0f / CameraState.screenDist - slope;
    if (k == 0.0f) return 0.0f;
    const float r = std::sqrt(slope * slope + 1.0f) * e[1] / k;
    return r > 0.0f ? r : 0.0f;
}

uint32_t camCornerMask() {
    // A local frame built from the view itself, so the gFrame of the update is not disturbed.
    CamFrame f;
    float t[3], e[3];
    sysViewGetTarget(t);
    sysViewGetEye(e);
    camBuildFrame(&f, t, e);
    const float sd = sysViewGetScreenDist();
    float x[4];
    for (int i = 0; i < 4; i++) {
        float v[3];
        camWorldToFrame(&f, v, kCorners[i]);
        // The depth floor of 1 stops a corner beside or behind the eye from dividing by zero or
        // flipping sides.
        x[i] = v[0] * sd / (256.0f * std::max(v[2], 1.0f));
    }
    uint32_t m = 0;
    for (int i = 0; i < 4; i++) {
        const float a = x[i], b = x[(i + 1) % 4];
        // Ends at 2 and -2 set the bit, ends at 2 and 1 do not, and neither does a line running
        // the other way.
        if (b < a && std::fabs(a) > kOutsideHalfWidths && std::fabs(b) > kOutsideHalfWidths) m |= kLineBits[i];
    }
    return m;
}

// Finds the look-at point that fits the framed group into the inner frame, and with slack given,
// the room left around it. It changes gFrame and, on the first call since camPlaceStep cleared bit
// 0x10, the shot size and perhaps the neighbours too.
void camSolveFraming(float target[4], float slack[4]) {
    CameraStateRecord& c = CameraState;
    const uint8_t main = c.subjectCount[0] ? c.subjects[0][0] : CAM_SUBJECT_NONE;
    Box box = subjectBox(main);
    if (!(c.framingBits & 0x10)) {
        // Aim at the main subject's top: the frame and shot measured from there.
        camBuildFrame(&gFrame, box.b, c.eye);
        camUpdateShotFromDistance(gFrame.dist);
        c.framingBits |= 0x10;
        // Runs after the frame and shot above, since the search box is measured with both. A new
        // shot starts followTime at 0, so it searches on its first frame.
        if (int(c.followTime) % kNeighbourRefresh == 0) findNeighbours(main);
    }
    const float s = camGetShotSize();
    const float hx = s * CAM_HALF_H, hy = s * CAM_INNER_H;
    float spread[2] = {0.0f, 0.0f};
    if (c.subjectCount[0] >= 2) box = groupBox(spread);
    float axis[3] = {box.b[0] - box.a[0], box.b[1] - box.a[1], box.b[2] - box.a[2]};
    float L = len3(axis);
    // Ends that coincide, as the ball's do, have no direction, so a unit axis is supplied and L
    // stays 0.
    if (L == 0.0f) axis[0] = 0.0f, axis[1] = 1.0f, axis[2] = 0.0f;
    else for (float& v : axis) v /= L;
    float axisCam[3], endA[3];
    const float zero[3] = {0, 0, 0};
    CamFrame dir = gFrame;
    // With the eye at zero the copy turns directions without shifting them.
    std::memcpy(dir.eye, zero, sizeof zero);
    camWorldToFrame(&dir, axisCam, axis);
    camWorldToFrame(&gFrame, endA, box.a);
    BoxFrame F;
    frameFromDir(F, axisCam, endA);
    Fit fit = fitBox(box, F, L, spread, hx, hy);
    Box nb;
    float nspread[2];
    if (c.neighbourMask && neighbourBox(nb, nspread)) {
        // The neighbours fitted upright; the look-at point leans toward them
        // by the pull, no farther than the main subjects' own room.
        float nAxis[3] = {nb.b[0] - nb.a[0], nb.b[1] - nb.a[1], nb.b[2] - nb.a[2]};
        const float nL = len3(nAxis);
        const float up[3] = {0.0f, -1.0f, 0.0f};
        float upCam[3], nEnd[3];
        camWorldToFrame(&dir, upCam, up);
        camWorldToFrame(&gFrame, nEnd, nb.a);
        BoxFrame G;
        frameFromDir(G, upCam, nEnd);
        const Fit nfit = fitBox(nb, G, nL, nspread, hx, hy);
        float shift[2];
        for (int d = 0; d < 2; d++) {
            const float lowRoom = std::min(fit.slack[d], 0.0f), highRoom = std::max(fit.slack[d + 2], 0.0f);
            // With 150 of room, a neighbour centre 400 to the right and a pull of 0.5 ask for 200
            // and get 150.
            shift[d] = std::clamp((nfit.origin[d] - fit.origin[d]) * c.neighbourPull, lowRoom, highRoom);
            fit.origin[d] += shift[d];
            // Takes the tighter of the two rooms on each side, so later movement respects both
            // boxes.
            fit.slack[d] = std::max(fit.slack[d] + shift[d], nfit.slack[d]);
            fit.slack[d + 2] = std::min(fit.slack[d + 2] + shift[d], nfit.slack[d + 2]);
        }
    }
    const float v[4] = {fit.origin[0], fit.origin[1], fit.origin[2], 1.0f};
    camFrameToWorld(&gFrame, target, v);
    target[3] = 1.0f;
    if (!slack) return;
    const float l = std::min(fit.slack[0], 0.0f), t = std::min(fit.slack[1], 0.0f);
    const float r = std::max(fit.slack[2], 0.0f), b = std::max(fit.slack[3], 0.0f);
    // A shot size of zero gives an empty frame, and the divisions below would fail on it.
    if (hx <= 0.0f || hy <= 0.0f) {
        for (int i = 0; i < 4; i++) slack[i] = 0.0f;
        return;
    }
    // Rescales the room to run from -0.2 with none left to -1 for a full half frame, and 0.2 to 1
    // on the other side. A room of -150 with hx = 200 gives -0.6 - 0.2 = -0.8.
    slack[0] = l / (1.25f * hx) - 0.2f;
    slack[1] = t / (1.25f * hy) - 0.2f;
    slack[2] = r / (1.25f * hx) + 0.2f;
    slack[3] = b / (1.25f * hy) + 0.2f;
}

// Settles where the shot looks before smoothing. Anchoring comes first because framing and
// distances need the eye in its final place; the marks of the last frame are cleared next so that
// camSolveFraming aims afresh.
void camPlaceStep() {
    CameraStateRecord& c = CameraState;
    if ((c.option & 0x2) && (c.flags & CAM_FLAG_PATH)) anchorPath();
    c.framingBits &= uint16_t(~0x30u);
    // Zero and negative values pass through, since they carry another meaning further down.
    if (c.screenDist > 0.0f && c.screenDist < c.minScreenDist) c.screenDist = c.minScreenDist;
    if (!(c.option & 0x1)) {
        camUpdateShotFromEye();
        for (float& s : c.slack) s = 0.0f;
    } else {
        if (c.screenDist <= 0.0f && (c.flags & CAM_FLAG_PATH)) {
            // A negative key shot names the shot size; the lens stays the reference.
            camSetShotSize(-c.screenDist);
            c.screenDist = CAM_REF_DIST;
        }
        camSolveFraming(c.target, c.slack);
    }
    const uint32_t m = framedMask() | c.neighbourMask;
    if (m != c.subjectMaskLast) {
        // Bit 0x20 marks the frame on which the set of framed subjects and neighbours changed; the
        // next update clears it.
        c.framingBits |= 0x20;
        c.subjectMaskLast = m;
    }
    if (c.option & 0x1) {
        camLimitTarget(c.target, camGetShotSize());
        // The limits depend on the shot size, and moving the target changes the distance that size
        // is measured from, so it is measured again and the limits applied once more.
        camUpdateShotFromDistance(eyeToTarget());
        camLimitTarget(c.target, camGetShotSize());
    }
}

void camShakeStep() {
    CameraStateRecord& c = CameraState;
    const float A = c.shakeAmplitude;
    rebuildFrame();
    float off[2] = {0.0f, 0.0f};
    if (A <= 0.0f || !(c.flags & CAM_FLAG_PATH)) {
        c.shakeState = 0;
    } else if (c.shakeState == 0) {
        // The first update of a shake draws an incoming step and shows no offset, so the picture
        // does not jump.
        gShake.inStep[0] = (float(sysRandom(1000)) - 500.0f) * A * 0.00042f;
        gShake.inStep[1] = (float(sysRandom(1000)) - 500.0f) * A * 0.0006f;
        gShake.current[0] = gShake.current[1] = 0.0f;
        gShake.u = 0.0f;
        c.shakeState = 1;
    } else {
        if (c.shakeState == 1) {
            const float p0[2] = {gShake.current[0], gShake.current[1]};
            // At amplitude 1000 a draw of 900 gives 400 * 1000 * 0.0014 = 560 across, and 800 down
            // for the other axis.
            gShake.p3[0] = (float(sysRandom(1000)) - 500.0f) * A * 0.0014f;
            gShake.p3[1] = (float(sysRandom(1000)) - 500.0f) * A * 0.002f;
            std::memcpy(gShake.current, gShake.p3, sizeof gShake.current);
            const float step[2] = {gShake.p3[0] - p0[0], gShake.p3[1] - p0[1]};
            const float sl = std::sqrt(step[0] * step[0] + step[1] * step[1]);
            const float il = std::sqrt(gShake.inStep[0] * gShake.inStep[0] + gShake.inStep[1] * gShake.inStep[1]);
            // The incoming step keeps the curve smooth at the joint, not too
            // short nor too long beside the new one.
            if (il > 0.0f) {
                // Changes the length but not the direction: an incoming step of 100 beside a new
                // one of 500 is stretched to 200, the lower bound.
                const float k = std::clamp(il, 0.4f * sl, 1.2f * sl) / il;
                gShake.inStep[0] *= k, gShake.inStep[1] *= k;
            }
            const float r1 = sysRandomF(1200.0f) * 0.001f - 0.4f, r2 = sysRandomF(1200.0f) * 0.001f - 0.4f;
            // The inner points lie a third of the way along the incoming and the new step, give or
            // take the random part. As this step becomes the next piece's incoming one, both
            // pieces share a direction where they meet.
            const float p1[2] = {p0[0] + gShake.inStep[0] * (1.0f + r1) / 3.0f, p0[1] + gShake.inStep[1] * (1.0f + r1) / 3.0f};
            const float p2[2] = {gShake.p3[0] - step[0] * (1.0f + r2) / 3.0f, gShake.p3[1] - step[1] * (1.0f + r2) / 3.0f};
            camBezier2(gShake.coef, p0, p1, p2, gShake.p3);
            float L = camBezierLength2(gShake.coef, 3);
            // A curve of no length would divide by zero in the rate below.
            if (L == 0.0f) L = 1.0f;
            // A piece as long as the amplitude has a factor of 1, one half as long 1.5, so short
            // pieces finish sooner. The random part varies the pace.
            gShake.du = (A / L + 1.0f) * 0.5f / (sysMotionBaseStep() * 60.0f * c.shakePeriod) *
                        (float(sysRandom(80)) * 0.01f + 0.6f);
            gShake.u = 0.0f;
            std::memcpy(gShake.inStep, step, sizeof step);
            c.shakeState = 2;
        }
        gShake.u += gShake.du;
        if (gShake.u <= 1.0f) {
            camCubicEval2(gShake.coef, gShake.u, off);
        } else {
            // Past the end the offset lands exactly on p3, where the next piece begins.
            off[0] = gShake.p3[0], off[1] = gShake.p3[1];
            c.shakeState = 1;
        }
        // The amplitude cancels out, so the roll depends on where the picture stands within the
        // shake: 0.7 of A with shakeRoll 10 turns it by 0.35 degrees.
        if (c.shakeRoll) c.rollDeg -= off[0] / A * float(c.shakeRoll) * 0.05f;
    }
    if (c.flags & CAM_FLAG_PATH) {
        if (c.offsetMode == 1) {
            const float s = camGetShotSize();
            off[0] += c.viewOffset[0] * s * CAM_HALF_W;
            off[1] += c.viewOffset[1] * s * CAM_HALF_H;
        }
        off[0] += c.viewOffset[0];
        off[1] += c.viewOffset[1];
    }
    if (off[0] == 0.0f && off[1] == 0.0f) return;
    const float v[4] = {off[0], off[1], 0.0f, 0.0f};
    float w[3];
    camFrameToWorld(&gFrame, w, v);
    const float dist = gFrame.dist;
    for (int i = 0; i < 3; i++) c.target[i] += w[i];
    rebuildFrame();
    // Puts the target back at its old distance along the new direction. A sideways offset of 400
    // at 3000 would otherwise stretch the distance to about 3026 and disturb the shot size.
    for (int i = 0; i < 3; i++) c.target[i] = c.eye[i] + gFrame.forward[i] * dist;
    gFrame.dist = dist;
}

void camShotStep() {
    CameraStateRecord& c = CameraState;
    rebuildFrame();
    float depth;
    const bool empty = c.subjectCount[0] == 0 || c.subjects[0][0] == CAM_SUBJECT_NONE;
    // Framed shots use the look-at point from before follow and shake, so smoothing lag does not
    // alter the depth.
    if (empty || (c.option & 0x1)) {
        const float v[3] = {gFollowIn[0] - gFrame.eye[0], gFollowIn[1] - gFrame.eye[1], gFollowIn[2] - gFrame.eye[2]};
        depth = dot3(gFrame.forward, v);
    } else {
        // The framing's answer on a copy: the frame itself stays.
        const CamFrame keep = gFrame;
        const uint16_t bits = c.framingBits;
        const float shot = c.shotSize;
        float t[4];
        camSolveFraming(t, nullptr);
        // Measured in the frame the solver aimed, so it has to be read before the saved one is put
        // back.
        const float v[3] = {t[0] - gFrame.eye[0], t[1] - gFrame.eye[1], t[2] - gFrame.eye[2]};
        depth = dot3(gFrame.forward, v);
        gFrame = keep;
        c.framingBits = bits;
        c.shotSize = shot;
    }
    depth = std::max(depth, 1.0f);
    if (!(c.flags & CAM_FLAG_FOCUS_FIXED)) c.focusDist = depth;
    if (c.screenDist <= 0.0f) c.screenDist = CAM_REF_DIST;
    if (c.shotSizeSetting <= 0.0f) {
        // Without a set size, lens and eye are left alone and the size is read off them; the close
        // flag is dropped as it belongs to sized shots.
        c.shotSize = depth / c.screenDist * CAM_REF_DIST;
        c.groundDist = camGroundDistance();
        sysViewSetClip(baseNear(c.screenDist), kFarClip);
        if (c.flags & CAM_FLAG_DOF) camUpdateDof(c.focusDist, c.screenDist, c.dofValue);
        c.flags &= ~CAM_FLAG_CLOSE;
        return;
    }
    const float set = c.shotSizeSetting;
    if (c.flags & CAM_FLAG_ZOOM_LENS) {
        // The lens reaches the wanted size while the eye stays put.
        c.screenDist = std::max(gFrame.dist * CAM_REF_DIST / set, c.minScreenDist);
        c.shotSize = depth / c.screenDist * CAM_REF_DIST;
        const float L = gFrame.forward[1] > 0.0f ? kEyePullLimit - kEyePullRise * gFrame.forward[1] : kEyePullLimit;
        if (c.shotSize <= kEyePullShot) {
            float d = depth - L;
            // The move fades out as the shot widens, from full at 1000 to none at 11000. On a
            // level view with shot 6000 and depth 10900, d is 2000 * 0.5 = 1000.
            if (c.shotSize > 1000.0f) d *= (kEyePullShot - c.shotSize) * 0.0001f;
            if (d > 0.0f) {
                const float dist = gFrame.dist;
                moveEye(d);
                depth -= d;
                // The nearer eye needs a shorter lens to keep the same shot size.
                c.screenDist = (dist - d) / set * CAM_REF_DIST;
            }
        }
        const float s = c.shotSize;
        float P = 0.0f;
        if (!(c.flags & CAM_FLAG_NO_NEAR_PUSH)) {
            // The allowance taken off the depth is continuous: 2600 up to 750, 3000 at 1000, 8000
            // at 2000, 8200 from 3000 to 6000, then rising fast. At shot 900 and depth 5000, P is
            // 5000 - 2840 = 2160.
            if (s <= 750.0f) P = depth - 2600.0f;
            else if (s <= 1000.0f) P = depth - ((s - 750.0f) * 1.6f + 2600.0f);
            else if (s <= 2000.0f) P = depth - ((s - 1000.0f) * 5.0f + 3000.0f);
            else if (s <= 3000.0f) P = depth - ((s - 2000.0f) * 0.2f + 8000.0f);
            else if (s <= 6000.0f) P = depth - 8200.0f;
            else P = depth - ((s - 6000.0f) * 15.0f + 8200.0f);
        }
        const float B = std::max(std::min(baseNear(c.screenDist), depth * 0.1f), kNearMin) * 5.0f;
        // These values are five times the clip distance, so 2160 ends as a near clip of 432. The
        // ground distance caps it, since pushing farther could cut into the ground in front.
        float nearV = std::max(B, P);
        c.groundDist = camGroundDistance();
        if (c.groundDist > 0.0f) nearV = std::min(nearV, c.groundDist);
        sysViewSetClip(nearV * 0.2f, kFarClip);
    } else {
        // Here the lens stays and the eye moves in to reach the size: at distance 5000 with 3000
        // wanted it advances 2000. An eye already close enough is not moved back.
        const float d = gFrame.dist - set * c.screenDist / CAM_REF_DIST;
        if (d > 0.0f) {
            moveEye(d);
            c.shotSize = (depth - d) / c.screenDist * CAM_REF_DIST;
            if (!(c.flags & CAM_FLAG_FOCUS_FIXED)) c.focusDist = camGetShotSize();
        } else {
            c.shotSize = depth / c.screenDist * CAM_REF_DIST;
        }
        c.groundDist = camGroundDistance();
        sysViewSetClip(kNearRef, kFarClip);
    }
    if (c.flags & CAM_FLAG_DOF) camUpdateDof(c.focusDist, c.screenDist, c.dofValue);
    camCloseShotStep(camGetShotSize() + kCloseScale / c.screenDist);
}

void camCloseShotStep(float close) {
    CameraStateRecord& c = CameraState;
    // Between the two limits the flag keeps its state, so a shot hovering near one does not
    // flicker. With screenDist 1408 the lens term is 1000: a shot of 2900 sets it, and it takes
    // more than 4000 to clear it.
    if (c.flags & CAM_FLAG_CLOSE) {
        if (close > kCloseOff) c.flags &= ~CAM_FLAG_CLOSE;
    } else if (close < kCloseOn) {
        c.flags |= CAM_FLAG_CLOSE;
    }
}

// Gives the point the running piece is heading for, not the offset shown in this frame.
void camShakeTarget(float out[2]) {
    out[0] = gShake.current[0];
    out[1] = gShake.current[1];
}

// A late clip writes the view after the update has done so. The result is read back into the
// record and the shot step repeated, so that lens, focus and clip planes match the new eye. If the
// clip does not apply, the view stays as the update wrote it.
void camLateClipStep() {
    CameraStateRecord& c = CameraState;
    if ((c.pathKind & 0x0f) != CAM_KIND_CLIP || !(c.pathKind & CAM_KIND_LATE) || !(c.flags & CAM_FLAG_PATH)) return;
    const float t = (c.playFlags & CAM_PLAY_BACKWARDS) ? c.pathLength - c.pathTime : c.pathTime;
    if (!camClipApply(camClipPlayer((c.pathKind & CAM_KIND_PLAYER_B) ? 1 : 0), t, 5)) return;
    sysViewGetTarget(c.target);
    sysViewGetEye(c.eye);
    c.screenDist = sysViewGetScreenDist();
    // camShotStep may measure depth from this point, and the one saved earlier belongs to the
    // picture the clip has replaced.
    std::memcpy(gFollowIn, c.target, sizeof gFollowIn);
    camShotStep();
    sysViewSetEyeV(c.eye);
    sysViewSetScreenDist(c.screenDist);
}

uint8_t camUpdate() {
    CameraStateRecord& c = CameraState;
    sysViewGetTarget(c.target);
    sysViewGetEye(c.eye);
    c.target[3] = c.eye[3] = 1.0f;
    c.screenDist = sysViewGetScreenDist();
    c.rollDeg = sysViewGetRoll() * kDegPerRad;
    const uint8_t ended = camPathStep();
    camPlaceStep();
    // Saved between placement and follow: camFollowStep may move the target, and camShotStep needs
    // the value from before.
    std::memcpy(gFollowIn, c.target, sizeof gFollowIn);
    camFollowStep();
    camShakeStep();
    camShotStep();
    sysViewSetTargetV(c.target);
    sysViewSetEyeV(c.eye);
    sysViewSetScreenDist(c.screenDist);
    sysViewSetRoll(c.rollDeg * kRadPerDeg);
    camLateClipStep();
    if ((c.flags & CAM_FLAG_ANIM) && (c.flags & CAM_FLAG_PATH)) {
        // Plays straight onto the view after everything else, and the record is not updated from
        // it in this frame. The time advances afterwards, so a newly started clip shows its time 0
        // first.
        camClipApply(camClipPlayer(2), c.animTime, 7);
        c.animTime += sysMotionBaseStep();
    }
    return ended;
}
