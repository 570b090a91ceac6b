// The person look-at pass: heads, necks, chests and eyes turned towards what
// each person attends to, after the motions have posed the skeletons; the
// attention setters; the pitch line marker and a matrix turn.
#include "match/core/lookpass.h"

#include <cmath>
#include <cstring>

#include "match/core/ball.h"
#include "match/core/motionctl.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "render/track.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "runtime/objmodel.h"
#include "runtime/view.h"

// Turns posed skeletons towards a look target by rewriting their node matrices in place. Setters
// store a wish in the look bytes of a person's motion control. mtPersonLookPass then loads those
// bytes, lets mtPersonTurnHead fade the weight and smooth the angles, lets mtPersonHeadTurnCore
// bend the nodes and aim the eyes, and stores the bytes again. The switches, blend step and snap
// request are shared by all persons in gPass. The pass has to run after the motions have posed the
// nodes, since it multiplies onto their result.
MtPitchLine mtPitchLine;
int16_t mtMarkerZ;

// The pass's x (down the body) is the model's +y, its y (the face) the
// model's +z, its z across the model's +x.
const LookRestFrames MT_LOOK_MODEL_AXES = {{0, 1, 0, 0, 0, 1, 1, 0, 0}, {0, 1, 0, 0, 0, 1, 1, 0, 0}};
// Rows are the pass's x, y and z written in the node's own axes. They must stay unit length and at
// right angles, because intoNode uses the transpose as the inverse.
LookRestFrames mtLookRestFrames = MT_LOOK_MODEL_AXES;

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDeg = kPi / 180.0f;

constexpr int kChestNode = 6;
constexpr int kHeadNode = 11;
constexpr int kNeckNode = 16;
// One more than the neck's index, so that a body passing this count can be indexed at the chest,
// head and neck nodes.
constexpr uint32_t kMinNodes = 17;     // person models with a neck
constexpr float kHeadDrop = 0.3f;      // the head point sits this far below node 11
constexpr float kFixedX = 2897.8f;     // the fixed look point ahead of the person
constexpr float kFixedHeight = 51.2f;  // one metre above the ground (up is -y)
constexpr float kDirectionReach = 100.0f;  // the point a direction look aims at
// Reach is wider than the turn limits in limitsOf: a target at 90 degrees of yaw is within reach,
// but the head stops at 40 or 70 degrees and the eyes cover part of the rest.
constexpr float kReachYaw = 170.0f * kDeg;
constexpr float kReachPitch = 80.0f * kDeg;
constexpr float kEyeLimit = 45.0f * kDeg;
constexpr float kChestBend = -10.0f * kDeg;
constexpr float kChestFullPitch = 30.0f * kDeg;
constexpr float kCameraFacingTurn = 10.0f * kDeg;
constexpr float kFaceCameraBias = 0.0062810183f;

// Turn limits by look mode: yaw, pitch range, the smoothing rate.
struct LookLimits {
    float yaw, pitchLow, pitchHigh, rate;
};

LookPassState gPass;

// 65536 units make a full turn, so 16384 is a quarter turn.
float wrapU16(uint16_t a) { return mtWrapRadians(float(a) * (2.0f * kPi / 65536.0f)); }

LookLimits limitsOf(int kind) {
    // Yaw holds to both sides, while pitch is negative downwards (see mtLookAngles), so these
    // looks go 30 degrees down at most. Only the ball look takes its upper limit from the pass
    // state.
    if (kind == LOOK_BALL) return {70.0f * kDeg, -30.0f * kDeg, gPass.mode1PitchTop, 0.4f};
    if (kind == LOOK_BALL_WIDE) return {70.0f * kDeg, -30.0f * kDeg, 20.0f * kDeg, 0.5f};
    return {40.0f * kDeg, -30.0f * kDeg, 10.0f * kDeg, 0.3f};
}

// ---- small matrix helpers (row vectors, as the renderer's) ----------------

void identity(float m[16]) {
    std::memset(m, 0, 16 * sizeof(float));
    m[0] = m[5] = m[10] = m[15] = 1.0f;
}
void mul(const float a[16], const float b[16], float out[16]) {
    // The product is built in a local array because callers pass the same matrix as input and
    // output. With row vectors, a acts first and b second.
    float r[16];
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            r[4 * i + j] = a[4 * i] * b[j] + a[4 * i + 1] * b[4 + j] + a[4 * i + 2] * b[8 + j] + a[4 * i + 3] * b[12 + j];
    std::memcpy(out, r, sizeof r);
}
void rotX(float a, float m[16]) {
    identity(m);
    m[5] = std::cos(a), m[6] = std::sin(a), m[9] = -std::sin(a), m[10] = std::cos(a);
}
void rotY(float a, float m[16]) {
    identity(m);
    m[0] = std::cos(a), m[2] = -std::sin(a), m[8] = std::sin(a), m[10] = std::cos(a);
}
void rotZ(float a, float m[16]) {
    identity(m);
    m[0] = std::cos(a), m[1] = std::sin(a), m[4] = -std::sin(a), m[5] = std::cos(a);
}
void dirThrough(const float v[3], const float m[16], float out[3]) {
    float r[3];
    for (int j = 0; j < 3; j++) r[j] = v[0] * m[j] + v[1] * m[4 + j] + v[2] * m[8 + j];
    std::memcpy(out, r, sizeof r);
}
// A matrix whose rotation rows are made unit length; the lengths in scale.
void splitScale(const float m[16], float rot[16], float scale[3]) {
    std::memcpy(rot, m, 16 * sizeof(float));
    for (int r = 0; r < 3; r++) {
        const float l = std::sqrt(m[4 * r] * m[4 * r] + m[4 * r + 1] * m[4 * r + 1] + m[4 * r + 2] * m[4 * r + 2]);
        scale[r] = l;
        // A row of zero length stays as copied, which avoids a division by zero; its scale is then
        // 0.
        if (l > 0.0f)
            for (int c = 0; c < 3; c++) rot[4 * r + c] = m[4 * r + c] / l;
    }
}
// The inverse of the rotation of a matrix (its unit rows transposed).
void inverseRotation(const float m[16], float out[16]) {
    float rot[16], s[3];
    splitScale(m, rot, s);
    // Starting from identity leaves the translation at zero, so callers subtract the origin
    // themselves before they use the result.
    identity(out);
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) out[4 * c + r] = rot[4 * r + c];
}
// The inverse of an affine matrix; 0 when it has none.
int inverseAffine(const float m[16], float out[16]) {
    const float a = m[0], b = m[1], c = m[2], d = m[4], e = m[5], f = m[6], g = m[8], h = m[9], i = m[10];
    const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    // Written as a negated test so that a NaN determinant is refused as well. On refusal out is
    // left untouched.
    if (!(std::fabs(det) > 1e-12f)) return 0;
    const float k = 1.0f / det;
    float r[16];
    identity(r);
    r[0] = (e * i - f * h) * k, r[1] = (c * h - b * i) * k, r[2] = (b * f - c * e) * k;
    r[4] = (f * g - d * i) * k, r[5] = (a * i - c * g) * k, r[6] = (c * d - a * f) * k;
    r[8] = (d * h - e * g) * k, r[9] = (b * g - a * h) * k, r[10] = (a * e - b * d) * k;
    // The translation goes back through the inverted 3 x 3 part, so it has to come after those
    // nine values are set.
    for (int j = 0; j < 3; j++) r[12 + j] = -(m[12] * r[j] + m[13] * r[4 + j] + m[14] * r[8 + j]);
    std::memcpy(out, r, sizeof r);
    return 1;
}

void quatOfRotation(const float m[16], float q[4]) {
    const float tr = m[0] + m[5] + m[10];
    // The branch follows the largest term so that the divisor s stays well away from zero. A half
    // turn about x has the diagonal 1, -1, -1: its trace of -1 would make the first form divide by
    // 0, while the second gets s = 4 and q[0] = 1.
    if (tr > 0.0f) {
        const float s = std::sqrt(tr + 1.0f) * 2.0f;
        q[3] = 0.25f * s, q[0] = (m[6] - m[9]) / s, q[1] = (m[8] - m[2]) / s, q[2] = (m[1] - m[4]) / s;
    } else if (m[0] > m[5] && m[0] > m[10]) {
        const float s = std::sqrt(1.0f + m[0] - m[5] - m[10]) * 2.0f;
        q[3] = (m[6] - m[9]) / s, q[0] = 0.25f * s, q[1] = (m[1] + m[4]) / s, q[2] = (m[8] + m[2]) / s;
    } else if (m[5] > m[10]) {
        const float s = std::sqrt(1.0f + m[5] - m[0] - m[10]) * 2.0f;
        q[3] = (m[8] - m[2]) / s, q[0] = (m[1] + m[4]) / s, q[1] = 0.25f * s, q[2] = (m[6] + m[9]) / s;
    } else {
        const float s = std::sqrt(1.0f + m[10] - m[0] - m[5]) * 2.0f;
        q[3] = (m[1] - m[4]) / s, q[0] = (m[8] + m[2]) / s, q[1] = (m[6] + m[9]) / s, q[2] = 0.25f * s;
    }
}
void rotationOfQuat(const float q[4], float m[16]) {
    const float x = q[0], y = q[1], z = q[2], w = q[3];
    identity(m);
    m[0] = 1 - 2 * (y * y + z * z), m[1] = 2 * (x * y + w * z), m[2] = 2 * (x * z - w * y);
    m[4] = 2 * (x * y - w * z), m[5] = 1 - 2 * (x * x + z * z), m[6] = 2 * (y * z + w * x);
    m[8] = 2 * (x * z + w * y), m[9] = 2 * (y * z - w * x), m[10] = 1 - 2 * (x * x + y * y);
}
void slerp(const float a[4], const float b[4], float t, float out[4]) {
    float c = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
    float bb[4] = {b[0], b[1], b[2], b[3]};
    // q and -q are the same rotation; flipping one of them makes the blend take the shorter way
    // round.
    if (c < 0.0f) {
        c = -c;
        for (float& v : bb) v = -v;
    }
    float ka = 1.0f - t, kb = t;
    // Nearly equal rotations keep the plain linear weights, since sin(th) in the divisor would
    // approach zero. The normalisation below evens out the length.
    if (c < 0.9999f) {
        const float th = std::acos(c), s = std::sin(th);
        ka = std::sin((1.0f - t) * th) / s;
        kb = std::sin(t * th) / s;
    }
    float l = 0.0f;
    for (int i = 0; i < 4; i++) {
        out[i] = ka * a[i] + kb * bb[i];
        l += out[i] * out[i];
    }
    l = std::sqrt(l);
    if (l > 0.0f)
        for (int i = 0; i < 4; i++) out[i] /= l;
}

// ---- persons -------------------------------------------------------------

LookFields load(const MotionCtrl* c) {
    // The look bytes are copied out and back with memcpy, so changes to a loaded LookFields have
    // no effect until store writes them.
    LookFields f;
    std::memcpy(&f, c->look, sizeof f);
    return f;
}
void store(MotionCtrl* c, const LookFields& f) { std::memcpy(c->look, &f, sizeof f); }

MotionCtrl* ctrlOf(int person) { return person >= 0 && person < OBJ_PERSONS ? mtMotionCtrl(person) : nullptr; }

EngineObject* objectOf(int person) {
    // Gives null for a person out of range or not in play, so callers test the result before they
    // touch the model.
    MotionCtrl* c = ctrlOf(person);
    return mtMotionCtrlInPlay(c) ? mtMotionCtrlObject(c) : nullptr;
}

bool modelShown(int person) {
    const EngineObject* o = objectOf(person);
    return o && o->visible && o->model;
}

// The instance of the model's current body, when it is posed and has a neck.
MeshInstance* bodyOf(const ObjModel* m, uint32_t minNodes) {
    if (!m || !m->curBody[0] || !m->curBody[0]->inst) return nullptr;
    MeshInstance* inst = m->curBody[0]->inst;
    return inst->nodeMatrices && inst->nodeCount >= minNodes ? inst : nullptr;
}

// The persons the pass turns: in play, not culled, with a neck.
MeshInstance* turnedBody(int person) {
    EngineObject* o = objectOf(person);
    if (!o || o->culled) return nullptr;
    return bodyOf(o->model, kMinNodes);
}

void nodeWorld(const ObjModel* m, const MeshInstance* inst, int node, float out[16]) {
    // Node matrices are relative to the model, 16 floats per node; the model's world matrix is
    // applied after them.
    mul(inst->nodeMatrices + 16 * node, m->world, out);
}

void frameMatrix(const float r[9], float out[16]) {
    identity(out);
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) out[4 * i + j] = r[3 * i + j];
}

// The neck's world matrix turned into the pass's frame (its place kept).
void neckFrame(const ObjModel* m, const MeshInstance* inst, float out[16]) {
    float world[16], r[16];
    nodeWorld(m, inst, kNeckNode, world);
    frameMatrix(mtLookRestFrames.neck, r);
    mul(r, world, out);
}

// A turn given in the pass's frame, as the node's own axes see it.
void intoNode(const float r[9], const float q[16], float out[16]) {
    float f[16], ft[16], t[16];
    // Reading right to left would be wrong here: with row vectors the transposed frame first takes
    // node axes into the pass's frame, then q turns, then the frame leads back to node axes.
    frameMatrix(r, f);
    identity(ft);
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) ft[4 * i + j] = r[3 * j + i];
    mul(ft, q, t);
    mul(t, f, out);
}

// Node k descends from node b in the model's skeleton (node records are in
// node order).
bool descends(const ObjModel* m, uint32_t count, uint32_t k, uint32_t b) {
    // Node b itself does not count as its own descendant, because bendNode has already written it
    // and would otherwise turn it twice.
    if (!m->curSkeleton[0] || !m->curSkeleton[0]->nodes || k == b) return false;
    const AnimNode* base = static_cast<const AnimNode*>(m->curSkeleton[0]->nodes);
    const AnimNode* n = base[k].parent;
    // The walk goes up the parents and ends after count steps at the latest, so a looped chain
    // cannot hang it. A parent pointer outside the node array ends it with false.
    for (uint32_t steps = 0; n && steps < count; steps++, n = n->parent) {
        if (n < base || n >= base + count) return false;
        if (uint32_t(n - base) == b) return true;
    }
    return false;
}

// Turns node b by the local rotation q (in the node's own frame), blended by
// t against the posed rotation; the nodes below it follow.
void bendNode(ObjModel* m, MeshInstance* inst, uint32_t b, const float q[16], float t) {
    float* node = inst->nodeMatrices + 16 * b;
    float rot[16], scale[3], bent[16];
    // Scale is taken out before the blend, as quaternions carry rotation only, and multiplied back
    // in below.
    splitScale(node, rot, scale);
    mul(q, rot, bent);
    if (t < 0.9999f) {
        float qa[4], qb[4], qm[4];
        quatOfRotation(rot, qa);
        quatOfRotation(bent, qb);
        slerp(qa, qb, t, qm);
        rotationOfQuat(qm, bent);
    }
    float out[16];
    // Copying the whole node first keeps its translation, so the joint turns on the spot.
    std::memcpy(out, node, sizeof out);
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) out[4 * r + c] = bent[4 * r + c] * scale[r];
    // delta is the inverse of the old node times the new one. A child matrix is its local part
    // times the old node, so multiplying by delta swaps the old parent for the new. The inverse
    // must be taken before the node is overwritten; if there is none, only node b changes.
    float inv[16], delta[16];
    const bool follow = inverseAffine(node, inv) != 0;
    if (follow) mul(inv, out, delta);
    std::memcpy(node, out, sizeof out);
    if (!follow) return;
    for (uint32_t k = 0; k < inst->nodeCount; k++)
        if (descends(m, inst->nodeCount, k, b)) mul(inst->nodeMatrices + 16 * k, delta, inst->nodeMatrices + 16 * k);
}

float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Moves v towards g at a rate that slows near the goal.
float approach(float v, float g, float rate, uint32_t step) {
    // The share of the gap closed per call grows from 0.05 at 150 degrees or more to the full rate
    // close by. With rate 0.4 and step 8, a gap of 75 degrees gives d = 0.5 and f = 0.3125, a move
    // of about 23 degrees. The share is capped at 1, so the goal is not overshot.
    const float d = std::fmin(1.0f, std::fabs(g - v) * 1.2f / kPi);
    const float f = std::fmin(1.0f, (0.05f * d * d + rate * (1.0f - d * d)) * float(step) / 8.0f);
    return f * g + (1.0f - f) * v;
}

// The fade of a look: the weight falls towards 0 without a next kind and
// rises towards full with one; at either end the shown kind follows.
void moveWeight(LookFields& f, uint8_t& c, uint8_t n) {
    // Counted in an int and clamped before the cast back, as a byte would wrap round below 0 or
    // above 255.
    int w = f.weight;
    if (n == 0) {
        w -= int(gPass.blendStep);
        if (w <= 0) w = 0, c = 0;
    } else {
        w += int(gPass.blendStep);
        if (w >= LOOK_WEIGHT_FULL) w = LOOK_WEIGHT_FULL, c = n;
    }
    f.weight = uint8_t(w);
}

// The head turn of one person: the fade, the goal angles within the limits
// and the smoothing. Answers 1 when the eyes may follow the target.
int mtPersonTurnHead(int person, LookFields& f, float target[3], bool& snapped) {
    EngineObject* o = objectOf(person);
    // Byte B at 1 acts as if no look were asked for, without losing the stored mode.
    const uint8_t k = f.byteB == 1 ? uint8_t(LOOK_NONE) : f.mode;
    snapped = gPass.request || o->refresh == 1;
    // A snap skips the fade and the smoothing: the weight goes straight to full or 0, and further
    // down the angles take their goals at once.
    if (snapped) {
        f.shown = f.next = k;
        f.weight = k ? LOOK_WEIGHT_FULL : 0;
    } else {
        // With turning off or a zero step the fields are held. The weight is kept too, so
        // mtPersonLookPass still bends a freshly posed body by the old angles.
        if (!gPass.turningOn || gPass.blendStep == 0) return 0;
        uint8_t c = f.shown, n = f.next;
        if (c == 0) {
            // Nothing is shown yet, so the wanted mode becomes the next kind and fades in. A fade
            // already begun runs on to full even if the mode is cleared meanwhile.
            if (n != 0 || k != 0) {
                if (n == 0) n = k;
                moveWeight(f, c, n);
            }
        } else if (n != 0 && k != 0) {
            n = k;  // the angles carry the change of target
        } else if (n != 0) {
            // The wish has ended: the next kind becomes the shown one, so the head keeps aiming at
            // it while the weight falls.
            c = n;
            n = 0;
            moveWeight(f, c, n);
        } else {
            // A fade-out under way runs down to 0 first. Only then can a newly set mode start its
            // own fade-in through the first case.
            moveWeight(f, c, n);
        }
        f.shown = c;
        f.next = n;
    }
    if (f.weight == 0) {
        // Clearing the angles makes the next look start from straight ahead and not from where the
        // last one ended.
        f.turnYaw = f.turnPitch = f.eyeAngle = f.eyeTurn = 0.0f;
        return 0;
    }
    ObjModel* m = o->model;
    MeshInstance* inst = bodyOf(m, kMinNodes);
    float neck[16];
    neckFrame(m, inst, neck);
    // During a fade-out next is 0, and the shown kind still supplies the target and the limits.
    const uint8_t kind = f.next ? f.next : f.shown;
    if (kind == LOOK_CAMERA || kind == LOOK_DIRECTION) {
        float dir[3] = {1.0f, 0.0f, 0.0f};
        if (kind == LOOK_CAMERA) {
            dirThrough(dir, gPass.faceMatrix, dir);
        } else {
            float rz[16], ry[16], r[16];
            rotZ(wrapU16(f.pitch), rz);
            rotY(wrapU16(f.yaw), ry);
            mul(rz, ry, r);
            dirThrough(dir, r, dir);
        }
        // A direction becomes a point 100 units from the neck, so the angle code below treats it
        // like a target with a place.
        for (int i = 0; i < 3; i++) target[i] = neck[12 + i] + kDirectionReach * dir[i];
    } else {
        mtPersonLookTarget(kind, target, person);
    }
    float inv[16], yaw, pitch;
    inverseRotation(neck, inv);
    mtLookAngles(target, neck, inv, &yaw, &pitch);

    const LookLimits lim = limitsOf(kind);
    const bool pitchReach = std::fabs(pitch) <= kReachPitch;
    const float goalPitch = pitchReach ? clampf(pitch, lim.pitchLow, lim.pitchHigh)
                                       : (pitch > 0.0f ? lim.pitchHigh : lim.pitchLow);
    const bool yawReach = std::fabs(yaw) <= kReachYaw;
    const float goalYaw = yawReach ? clampf(yaw, -lim.yaw, lim.yaw) : (yaw > 0.0f ? lim.yaw : -lim.yaw);
    if (snapped) {
        f.turnYaw = goalYaw;
        f.turnPitch = goalPitch;
        return 1;
    }
    // Out of reach, an angle keeps going only when it is already on the
    // goal's side (else the head would swing through the back).
    const bool pitchSide = (goalPitch >= 0.0f) == (f.turnPitch >= 0.0f);
    const bool yawSide = (goalYaw >= 0.0f) == (f.turnYaw >= 0.0f);
    if (pitchReach || pitchSide) f.turnPitch = approach(f.turnPitch, goalPitch, lim.rate, gPass.blendStep);
    f.turnYaw = approach(f.turnYaw, goalYaw, lim.rate, gPass.blendStep);
    // Answers 0 only when the target is beyond 170 degrees on the side the head is not turned to.
    // With a goal of -40 degrees and the head at 20, the signs differ and the eyes hold their
    // angle.
    return yawReach || yawSide ? 1 : 0;
}

// The bend of the chest, neck and head by the smoothed angles, and the eyes.
void mtPersonHeadTurnCore(int person, LookFields& f, int answer, const float target[3], bool snapped) {
    EngineObject* o = objectOf(person);
    ObjModel* m = o->model;
    MeshInstance* inst = bodyOf(m, kMinNodes);
    float t = 1.0f;
    if (f.weight < LOOK_WEIGHT_FULL) {
        const float w = float(f.weight) / float(LOOK_WEIGHT_FULL);
        // The fade is eased by direction: at half weight a look fading in already bends by 0.75
        // and one fading out by only 0.25. Both curves meet at 0 and 1.
        t = f.next == 0 ? w * w : 1.0f - (1.0f - w) * (1.0f - w);
    }
    // Byte A damps the bend of the body: 0 leaves it whole, 51 leaves 0.8 of it and 255 none. The
    // eyes below use t and are not damped.
    const float tb = (1.0f - float(f.byteA) / 255.0f) * t;
    if (tb >= 0.0001f) {
        if (person != 0 && o->level <= 1 && f.turnPitch < 0.0f) {
            // Looking down, the chest bends a little too (in its rest frame,
            // turned about z like the bend itself).
            float bend[16], q[16];
            // The chest bend grows with the downward pitch: at -15 degrees it is -5 degrees, and
            // from -30 degrees on it stays at -10.
            rotZ(kChestBend * std::fmin(1.0f, -f.turnPitch / kChestFullPitch), bend);
            intoNode(mtLookRestFrames.chest, bend, q);
            bendNode(m, inst, kChestNode, q, tb);
        }
        // The neck's rest frame is a quarter turn about z from its own.
        float roll[16], pz[16], yw[16], r[16], c[16], ci[16], q[16];
        // The roll tilts the head only when it is both turned and pitched: a yaw of 70 degrees
        // with a pitch of -30 gives about -23 degrees, and either angle at 0 gives none.
        rotX(f.turnPitch * f.turnYaw * 2.0f / kPi, roll);
        rotZ(f.turnPitch, pz);
        rotY(-f.turnYaw, yw);
        mul(roll, pz, r);
        mul(r, yw, r);
        rotZ(kPi / 2.0f, c);
        rotZ(-kPi / 2.0f, ci);
        mul(ci, r, q);
        mul(q, c, q);
        intoNode(mtLookRestFrames.neck, q, r);
        bendNode(m, inst, kNeckNode, r, tb);
    }
    if (answer == 1) {
        float neck[16], inv[16];
        // Read after the bends, so the eyes make up only what the neck has left over.
        neckFrame(m, inst, neck);
        inverseRotation(neck, inv);
        float d[3] = {target[0] - neck[12], target[1] - neck[13], target[2] - neck[14]};
        dirThrough(d, inv, d);
        const float l = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        if (l > 0.0f) {
            // The eye angle is measured from the face axis, d[1], and has no sign of its own; the
            // side comes from d[2]. Clamping keeps rounding from pushing acos out of its domain.
            const float cosA = clampf(d[1] / l, -1.0f, 1.0f);
            float a = std::fmin(std::acos(cosA), kEyeLimit);
            if (d[2] < 0.0f) a = -a;
            if (snapped) {
                f.eyeAngle = a;
            } else if (cosA > gPass.limitCos) {
                // A step of 8 takes the eyes half of the way per pass, a step of 16 the whole way.
                const float k = std::fmin(1.0f, float(gPass.blendStep) / 16.0f);
                f.eyeAngle = k * a + (1.0f - k) * f.eyeAngle;
            }
        }
    }
    // Scaled to -1..1 and faded with the look: 22.5 degrees at full weight gives 0.5. It also runs
    // when the answer was 0, then from the held angle.
    f.eyeTurn = f.eyeAngle / kEyeLimit * t;
}

// With the pass off: the first person's eyes towards the camera.
void mtPersonFaceCamera() {
    for (int i = 0; i < OBJ_PERSONS; i++) {
        EngineObject* o = objectOf(i);
        if (!o || o->culled) continue;
        MeshInstance* inst = bodyOf(o->model, kMinNodes);
        if (!inst) return;
        MotionCtrl* ctl = ctrlOf(i);
        LookFields f = load(ctl);
        float neck[16], inv[16], eye[3];
        neckFrame(o->model, inst, neck);
        inverseRotation(neck, inv);
        sysViewGetEye(eye);
        float d[3] = {eye[0] - neck[12], eye[1] - neck[13], eye[2] - neck[14]};
        dirThrough(d, inv, d);
        const float l = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        f.eyeTurn = 0.0f;
        if (l > 0.0f && (d[0] != 0.0f || d[2] != 0.0f)) {
            const float c = -d[2] / l + kFaceCameraBias;
            if (c >= -0.9999f && c <= 0.9999f) {
                f.eyeTurn = std::fmin(std::acos(c), kEyeLimit) / kEyeLimit;
                if (d[0] < 0.0f) f.eyeTurn = -f.eyeTurn;
            }
        }
        store(ctl, f);
        return;
    }
}

// Loads the look fields, lets fn change them and stores them back. A person without a motion
// control is skipped, so the setters built on this ignore a bad index.
template <typename Fn>
void edit(int person, Fn fn) {
    MotionCtrl* c = ctrlOf(person);
    if (!c) return;
    LookFields f = load(c);
    fn(f);
    store(c, f);
}

}  // namespace

// ---- attention -----------------------------------------------------------

void mtPersonSetAttention(int person, int mode) {
    edit(person, [mode](LookFields& f) { f.mode = uint8_t(mode); });
}
int mtPersonGetAttention(int person) { return ctrlOf(person) ? load(ctrlOf(person)).mode : 0; }
void mtPersonAttendTo(int person, int target) {
    // Mode and target are set together, since the target is read only while the mode is
    // LOOK_PERSON.
    edit(person, [target](LookFields& f) {
        f.mode = LOOK_PERSON;
        f.target = uint8_t(target);
    });
}
uint8_t mtPersonGetAttendTarget(int person) { return ctrlOf(person) ? load(ctrlOf(person)).target : 0; }
void mtPersonLookDirection(int person, uint16_t yaw, uint16_t pitch) {
    edit(person, [yaw, pitch](LookFields& f) {
        f.mode = LOOK_DIRECTION;
        f.yaw = yaw;
        f.pitch = pitch;
    });
}
uint16_t mtPersonGetLookYaw(int person) { return ctrlOf(person) ? load(ctrlOf(person)).yaw : 0; }
uint16_t mtPersonGetLookPitch(int person) { return ctrlOf(person) ? load(ctrlOf(person)).pitch : 0; }
void mtPersonSetLookByteA(int person, int v) {
    edit(person, [v](LookFields& f) { f.byteA = uint8_t(v); });
}
int mtPersonGetLookByteA(int person) { return ctrlOf(person) ? load(ctrlOf(person)).byteA : 0; }
void mtPersonSetLookByteB(int person, int v) {
    edit(person, [v](LookFields& f) { f.byteB = uint8_t(v); });
}
void mtSetAllLookByteB(int v) {
    // With v at 1 the heads fade back to their posed rotation; another value lets the stored modes
    // take effect again.
    for (int i = 0; i < OBJ_PERSONS; i++) mtPersonSetLookByteB(i, v);
}
LookFields mtPersonLookFields(int person) { return ctrlOf(person) ? load(ctrlOf(person)) : LookFields{}; }

// ---- pass control --------------------------------------------------------

void mtPersonFxEnable(int on) {
    // Switching on requests a snap, so the first pass shows the looks without a fade. Either way
    // camera facing is cleared, so mtSetCameraFacing has to be called after this to have an
    // effect.
    gPass.passOn = uint32_t(on);
    gPass.cameraFacing = 0;
    if (on) {
        gPass.turningOn = 1;
        gPass.request = 1;
        gPass.blendStep = 8;
    }
}
void mtPersonFxRequest() { gPass.request = 1; }
void mtSetLookBlendStep(int n) {
    // Zero or less freezes the turning; other values are held within 4 to 16, so 1 becomes 4 and
    // 20 becomes 16.
    if (n <= 0) gPass.blendStep = 0;
    else if (n < 4) gPass.blendStep = 4;
    else if (n > 16) gPass.blendStep = 16;
    else gPass.blendStep = uint32_t(n);
}
void mtSetCameraFacing(int v) { gPass.cameraFacing = uint32_t(v); }
LookPassState* mtLookPassState() { return &gPass; }

void mtLookCameraSetup() {
    gPass.passOn = 0;
    gPass.cameraFacing = 0;
    // mtPersonTurnHead turns the x direction by this matrix for a camera look, and
    // mtPersonHeadTurnCore compares against the cosine, so both have to be set before the pass is
    // switched on.
    rotZ(kCameraFacingTurn, gPass.faceMatrix);
    gPass.limitCos = std::cos(kReachYaw);
}

// ---- geometry ------------------------------------------------------------

int mtPersonHeadPoint(const ObjModel* model, float out[3]) {
    out[0] = out[1] = out[2] = 0.0f;
    if (!model || !model->drawn) return 0;
    // Asks only for the nodes up to the head, so a body too small to be turned itself can still be
    // looked at. On failure the point stays at zero.
    const MeshInstance* inst = bodyOf(model, kHeadNode + 1);
    if (!inst) return 0;
    float head[16];
    nodeWorld(model, inst, kHeadNode, head);
    out[0] = head[12];
    out[1] = head[13] + kHeadDrop;  // up is -y: lowered means a larger y
    out[2] = head[14];
    return 1;
}

void mtPersonLookTarget(int mode, float out[3], int person) {
    out[0] = out[1] = out[2] = 0.0f;
    int who = -1;
    const uint8_t target = person >= 0 && person < OBJ_PERSONS ? load(ctrlOf(person)).target : 0;
    if (mode == LOOK_PERSON && target == LOOK_TARGET_FIXED) {
        const bool away = person >= 0 && person < OBJ_PERSONS && mtPersons[person].side != 0;
        out[0] = away ? -kFixedX : kFixedX;
        // Persons of side 0 look towards +x and those of the other side towards -x, at the same
        // height.
        out[1] = -kFixedHeight;
        out[2] = 0.0f;
        return;
    }
    if (mode == LOOK_PERSON) {
        who = target;
    } else if (mode == LOOK_KICKER) {
        who = SetPieceKicker;
    } else if (mode == LOOK_REFEREE) {
        // The referee look needs person 0 to be shown. Otherwise the kicker looks at the partner
        // and everyone else at the kicker.
        if (modelShown(0)) who = 0;
        else who = person == SetPieceKicker ? SetPiecePartner : SetPieceKicker;
    }
    // modelShown has to come before objectOf, whose result may be null. When no head point is
    // found, the look falls back to the ball, which also serves the ball looks, where who stays
    // -1.
    if (who >= 0 && who < OBJ_PERSONS && modelShown(who) && mtPersonHeadPoint(objectOf(who)->model, out)) return;
    if (const ObjModel* ball = mtBall->model) std::memcpy(out, ball->pos, 3 * sizeof(float));
    else out[0] = out[1] = out[2] = 0.0f;
}

void mtLookAngles(const float target[3], const float bone[16], const float inverse[16], float* yaw, float* pitch) {
    // In the pass's frame x runs down the body, so the minus sign makes looking up positive. With
    // an identity inverse, an offset of (1, 1, 0) gives a yaw of 0 and a pitch of -45 degrees.
    float d[3] = {target[0] - bone[12], target[1] - bone[13], target[2] - bone[14]};
    dirThrough(d, inverse, d);
    *yaw = std::atan2(d[2], d[1]);
    *pitch = std::atan2(-d[0], std::sqrt(d[1] * d[1] + d[2] * d[2]));
}

void mtMatrixOp(float out[16], const float a[16], float angle) {
    float r[16];
    // The turn about y is applied after a, so it swings a's translation round the origin as well
    // as turning its axes.
    rotY(angle, r);
    mul(a, r, out);
}

// ---- the frame pass ------------------------------------------------------

void mtPersonLookPass() {
    if (gPass.passOn) {
        for (int i = 0; i < OBJ_PERSONS; i++) {
            if (!turnedBody(i)) continue;
            MotionCtrl* c = ctrlOf(i);
            LookFields f = load(c);
            float target[3] = {0.0f, 0.0f, 0.0f};
            bool snapped = false;
            const int answer = mtPersonTurnHead(i, f, target, snapped);
            // A weight of 0 means there is nothing to bend, and the eye turn was already cleared
            // in mtPersonTurnHead.
            if (f.weight != 0) mtPersonHeadTurnCore(i, f, answer, target, snapped);
            store(c, f);
        }
        // Cleared after the loop, not inside it, so that all turned persons snap in the same pass.
        gPass.request = 0;
        return;
    }
    for (int i = 0; i < OBJ_PERSONS; i++) {
        if (!turnedBody(i)) continue;
        edit(i, [](LookFields& f) { f.eyeTurn = 0.0f; });
    }
    // Has to follow the loop above, which sets the eye turns to 0 and would wipe out the one
    // written here.
    if (gPass.cameraFacing) mtPersonFaceCamera();
}

// ---- the pitch line marker -------------------------------------------------

namespace {
constexpr uint16_t kLineFlags = PRIM_KIND_TRIANGLES | PRIM_STRIP;  // 67: one untextured strip
constexpr uint8_t kLineColour[4] = {200, 200, 0, 255};
constexpr float kHalfWidth = 8729.0f;      // the touch lines
constexpr float kLineHalfBreadth = 16.0f;  // a pitch line is 12 cm wide
constexpr float kPitchToModel = 0.2f;
}  // namespace

void mtPitchLineSet(int x, uint32_t word) {
    MtPitchLine& l = mtPitchLine;
    l.x = int16_t(x);
    l.word = word;
    l.prim.flags = kLineFlags;
    // A strip of n vertices makes n - 2 triangles.
    l.prim.count = MT_PITCH_LINE_VERTICES - 2;
    std::memcpy(l.prim.colour, kLineColour, sizeof kLineColour);
    l.prim.vertices = l.vertices;
    l.prim.indices = nullptr;
    // Pairs of vertices either side of the line, touch line to touch line.
    constexpr int pairs = MT_PITCH_LINE_VERTICES / 2;
    for (int p = 0; p < pairs; p++) {
        // Spreads the pairs evenly, the first at z = -8729 and the last at 8729.
        const float z = -kHalfWidth + 2.0f * kHalfWidth * float(p) / float(pairs - 1);
        for (int s = 0; s < 2; s++) {
            GameVertex& v = l.vertices[2 * p + s];
            const float px = float(l.x) + (s ? kLineHalfBreadth : -kLineHalfBreadth);
            // Pitch units shrink to a fifth and x is mirrored: a line at x = 1000 has its edges at
            // 984 and 1016, which become -196.8 and -203.2.
            v.x = px * -kPitchToModel;
            v.y = 0.0f;
            v.z = z * kPitchToModel;
            std::memcpy(v.rgba, kLineColour, sizeof kLineColour);
            v.u = v.v = 0.0f;
        }
    }
}

void mtLookPassReset() {
    // A fresh state replaces the face matrix and limit cosine from mtLookCameraSetup too, so that
    // set-up has to run again afterwards. The persons' own look bytes are not touched.
    gPass = LookPassState{};
    mtLookRestFrames = MT_LOOK_MODEL_AXES;
    mtPitchLine = MtPitchLine{};
    mtMarkerZ = 0;
}
