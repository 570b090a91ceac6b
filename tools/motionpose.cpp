// Poses of the generated motions: a procedural pose per family, keyed at
// even steps, then solved at every frame-point frame so that the striking
// joint lies on the point (the striking limb turned onto it, the body
// shifted by what its length leaves over).
#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>

#include "match/control/motionpoints_table.h"
#include "motiongen.h"
#include "runtime/motionfile.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kLegLength = 222.0f;  // hip to foot
// The joints the families move (the others keep their rest pose).
constexpr int kMoved[] = {RIG_PELVIS,     RIG_SPINE,      RIG_HIP_L,   RIG_HIP_R,  RIG_KNEE_L,
                          RIG_KNEE_R,     RIG_SHOULDER_L, RIG_SHOULDER_R, RIG_ELBOW_L, RIG_ELBOW_R};

// Foot speed through the ball, pitch units a frame: a ball leaves a driven
// instep about 1.3 times as fast as the foot, so a pass of about 20000 and a
// shot of about 33000 speed units (runSpeed units: /256 a frame).
float strikeSpeed(MotionFamily f) {
    switch (f) {
    case FAM_PASS: return 20480.0f / 256.0f / 1.3f;
    case FAM_SHOT:
    case FAM_VOLLEY:
    case FAM_HAND_KICK: return 33280.0f / 256.0f / 1.3f;
    default: return 0.0f;
    }
}

bool isCycle(const MotionPlan& s) { return s.loop && s.speedWord > 0; }
// A cycle that strides through its play section and stops out after it.
bool hasStopTail(const MotionPlan& s) {
    return isCycle(s) && s.sectionEnd > s.sectionStart && s.sectionEnd < s.frames - 4;
}

RigQuat rx(float a) { return rigAxisAngle(1, 0, 0, a); }
RigQuat rz(float a) { return rigAxisAngle(0, 0, 1, a); }
float smooth(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3 - 2 * x);
}

// The share of a running stride each foot is on the grass for.
constexpr float kStanceShare = 0.2f;

// A running leg's hip angle at phase (0..1 of the stride, the foot under the
// hip at 0): over the stance the foot runs back from lead ahead of the hip to
// lead behind it at an even pace, then swings forward again. A positive
// angle puts the foot behind the hip.
float legAngle(float phase, float lead) {
    phase -= std::floor(phase);
    if (phase > 0.5f) phase -= 1.0f;  // -0.5..0.5 round the mid-stance
    const float half = kStanceShare / 2;
    float ahead;
    if (std::fabs(phase) <= half) {
        ahead = -lead * phase / half;
    } else {
        const float t = phase > 0 ? (phase - half) : (phase + 1 - half);  // 0..1 - share through the swing
        ahead = -lead * std::cos(kPi * t / (1 - kStanceShare));
    }
    return -std::asin(std::clamp(ahead / kLegLength, -1.0f, 1.0f));
}

// The way down and up: standing, a crouch over the feet, sitting with the
// knees drawn up and the hands behind, lying on the back. A get-up goes up
// through them, a fall down; the body keeps its lowest point on the grass.
struct DownKey {
    float at;  // 0 standing .. 1 lying
    float pelvis, spine, hips, knees, shoulders, elbows;  // about the across axis, radians
};
constexpr DownKey kDownKeys[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    {0.35f, 0.35f, 0.3f, -1.5f, 2.2f, -0.5f, -0.5f},
    {0.65f, -0.3f, 0.2f, -2.3f, 2.6f, 0.6f, 0.0f},
    {1.0f, -1.45f, 0.0f, -0.3f, 0.35f, 0.0f, -0.2f},
};
// How far each joint's surface lies out from it: the lowest one rests on the grass.
constexpr float kGroundGap[RIG_JOINTS] = {40, 35, 40, 40, 25, 25, 40, 35, 35, 30, 30, 35, 10, 10, 20, 20, 45, 10, 10};
// A get-up is up by its get-up frame (three quarters of the way), then stands.
constexpr float kRiseShare = 0.7f;

RigPose downPose(float down) {
    down = std::clamp(down, 0.0f, 1.0f);
    size_t k = 1;
    while (k + 1 < std::size(kDownKeys) && down > kDownKeys[k].at) k++;
    const DownKey &a = kDownKeys[k - 1], &b = kDownKeys[k];
    const float w = smooth((down - a.at) / (b.at - a.at));
    const auto mix = [w](float x, float y) { return x + (y - x) * w; };
    RigPose p = rigRest();
    p.q[RIG_PELVIS] = rx(mix(a.pelvis, b.pelvis));
    p.q[RIG_SPINE] = rx(mix(a.spine, b.spine));
    p.q[RIG_HIP_L] = p.q[RIG_HIP_R] = rx(mix(a.hips, b.hips));
    p.q[RIG_KNEE_L] = p.q[RIG_KNEE_R] = rx(mix(a.knees, b.knees));
    p.q[RIG_SHOULDER_L] = p.q[RIG_SHOULDER_R] = rx(mix(a.shoulders, b.shoulders));
    p.q[RIG_ELBOW_L] = p.q[RIG_ELBOW_R] = rx(mix(a.elbows, b.elbows));
    RigVec pos[RIG_JOINTS];
    RigQuat rot[RIG_JOINTS];
    rigSolve(p, pos, rot);
    float low = -1e9f;  // y grows downward
    for (int j = 0; j < RIG_JOINTS; j++) low = std::max(low, pos[j][1] + kGroundGap[j]);
    p.root[1] -= low;
    return p;
}

// A key every four frames of a get-up: its crouch and its sitting up each get their own.
constexpr int kDownSteps = 16;
constexpr int kSaveKeys = 40;  // a key every two frames of an 80-frame save

// A header's jump without a head point to lift onto (the post reaction 459
// meets nothing with its head).
constexpr float kHeaderJump = 40.0f;
MotPointTable pointTable(const MotionPlan& s) {
    return s.pointKind >= 0 ? motPointTableOf(-1, s.pointKind) : motPointTableOf(s.pointId, -1);
}
// The whole frame a header's jump is at the top: where its head meets the
// ball, at the event, or on at the end of a point window that runs past it
// (the head still going up onto the ball).
int headerTopFrame(const MotionPlan& s) {
    const MotPointTable t = pointTable(s);
    if (t.joint != MOT_JOINT_HEAD) return s.eventFrame;
    if (t.form == MOT_POINTS_WINDOW) return std::max(s.eventFrame, int(t.start) + int(t.count) - 1);
    if (t.form == MOT_POINTS_FALLBACK) return std::max(s.eventFrame, 8);  // frames 6 to 8
    return s.eventFrame;
}
// The share of a header's length at which its jump is at the top.
float headerTop(const MotionPlan& s) {
    const float at = s.frames > 0 ? float(2 * headerTopFrame(s)) / float(s.frames) : 0.5f;
    return std::clamp(at, 0.05f, 0.95f);
}
// How far a header lifts the body at the top: the head from its standing
// height up to the head's point at that frame.
float headerLift(const MotionPlan& s) {
    const MotPointTable t = pointTable(s);
    if (t.form == MOT_POINTS_NONE || t.joint != MOT_JOINT_HEAD) return kHeaderJump;
    const int top = headerTopFrame(s);
    const int16_t* at = t.points[motPointEntry(t, uint32_t(top), s.eventFrame)];
    RigVec pos[RIG_JOINTS];
    RigQuat rot[RIG_JOINTS];
    rigSolve(rigRest(), pos, rot);
    return std::max(0.0f, rigHeadCentre(pos, rot)[1] - float(at[1]));
}

// The family's pose at u (0..1 of the motion).
RigPose familyPose(const MotionPlan& s, float u) {
    RigPose p = rigRest();
    const float rise = smooth(u * 2), fall = smooth(u * 2 - 1);  // in and out of the action
    const float act = rise - fall;
    switch (s.family) {
    case FAM_WALK:
    case FAM_JOG:
    case FAM_RUN:
    case FAM_SPRINT: {
        if (!isCycle(s)) break;
        // One stride per cycle; the stance foot runs back at the nominal speed.
        // A cycle with a stop tail strides through its play section and
        // settles over the frames after it.
        float cycle = float(s.frames), phase = u, fade = 1.0f;
        if (hasStopTail(s)) {
            const float f = u * float(s.frames);
            cycle = float(s.sectionEnd - s.sectionStart);
            phase = (f - float(s.sectionStart)) / cycle;
            if (f > float(s.sectionEnd)) fade = 1.0f - smooth((f - float(s.sectionEnd)) / float(s.frames - s.sectionEnd));
        }
        const float seconds = cycle / 60.0f;
        const float speed = float(s.speedWord) / 256.0f * 60.0f;  // pitch units a second
        if (s.family == FAM_WALK) {
            const float amp = fade * speed * seconds / (kLegLength * 2 * kPi);
            const float sw = std::sin(2 * kPi * phase);
            p.q[RIG_HIP_L] = rx(amp * sw);
            p.q[RIG_HIP_R] = rx(-amp * sw);
            p.q[RIG_SHOULDER_L] = rx(-0.8f * amp * sw);
            p.q[RIG_SHOULDER_R] = rx(0.8f * amp * sw);
            p.q[RIG_SPINE] = rx(-0.1f * amp);
        } else {
            // A running foot is on the grass for a short part of the stride,
            // running back under the hip at the nominal speed, and swings
            // through the air the rest: it lands no farther ahead than the
            // stance covers, as a foot meeting the ball on the run does.
            const float lead = fade * std::min(speed * seconds * kStanceShare / 2, kLegLength * 0.9f);
            const float l = legAngle(phase, lead), r = legAngle(phase + 0.5f, lead);
            p.q[RIG_HIP_L] = rx(l);
            p.q[RIG_HIP_R] = rx(r);
            p.q[RIG_SHOULDER_L] = rx(-0.8f * l);
            p.q[RIG_SHOULDER_R] = rx(-0.8f * r);
            p.q[RIG_SPINE] = rx(-0.1f * std::asin(lead / kLegLength));
        }
        p.root[1] -= 6.0f * std::fabs(std::cos(2 * kPi * u));
        break;
    }
    case FAM_STAND:
    case FAM_KEEPER_STANCE: {
        const float crouch = s.family == FAM_KEEPER_STANCE ? 0.5f : 0.0f;
        p.q[RIG_SPINE] = rx(-0.03f * std::sin(2 * kPi * u) - crouch * 0.4f);
        p.q[RIG_HIP_L] = p.q[RIG_HIP_R] = rx(-crouch);
        p.q[RIG_KNEE_L] = p.q[RIG_KNEE_R] = rx(2 * crouch);
        p.q[RIG_SHOULDER_L] = p.q[RIG_SHOULDER_R] = rx(-crouch * 1.4f);
        p.root[1] += crouch * 30.0f;
        break;
    }
    case FAM_TURN:
        p.q[RIG_PELVIS] = rigAxisAngle(0, 1, 0, 1.2f * smooth(u));
        p.q[RIG_HIP_L] = rx(0.3f * act);
        break;
    case FAM_TRAP:
    case FAM_PASS:
    case FAM_SHOT:
    case FAM_VOLLEY:
    case FAM_HAND_KICK:
        // Back-swing, strike, follow-through with the left leg.
        p.q[RIG_HIP_L] = rx(0.6f * (1 - smooth(u * 2.2f)) - 0.9f * smooth(u * 2 - 0.6f));
        p.q[RIG_KNEE_L] = rx(0.9f * act);
        p.q[RIG_SHOULDER_R] = rx(-0.5f * act);
        p.q[RIG_SPINE] = rx(s.family == FAM_SHOT ? -0.15f * act : 0.0f);
        break;
    case FAM_HEADER: {
        // The jump tops out where the head meets the ball (the header state
        // rises to its contact frame and comes down from it), the body
        // upright there and lifted as far as brings the head onto its point.
        const float top = headerTop(s);
        const float up = smooth(u / top), down = smooth((u - top) / (1 - top));
        const float jump = up - down;
        p.q[RIG_SPINE] = rx(0.25f * (1 - up) - 0.35f * down);
        p.root[1] -= headerLift(s) * jump;
        p.q[RIG_SHOULDER_L] = p.q[RIG_SHOULDER_R] = rx(-0.6f * jump);
        break;
    }
    case FAM_SLIDE:
        p.root[1] += 140.0f * act;
        p.q[RIG_PELVIS] = rx(0.7f * act);
        p.q[RIG_HIP_L] = rx(-1.0f * act);
        break;
    case FAM_TACKLE:
        p.q[RIG_HIP_L] = rx(-0.9f * act);
        p.q[RIG_SPINE] = rx(0.2f * act);
        break;
    case FAM_STAGGER:
        p.q[RIG_SPINE] = rx(0.4f * act);
        p.q[RIG_SHOULDER_L] = rz(0.8f * act);
        p.q[RIG_SHOULDER_R] = rz(-0.8f * act);
        break;
    case FAM_FALL:
    case FAM_GETUP: {
        // Down onto the back and up again through the whole body: a fall
        // ends lying, a get-up starts so. A fall whose impact is its first
        // frame (the one a stopped player lies in) lies from it.
        const float up = s.family == FAM_GETUP ? smooth(u / kRiseShare) : 0.0f;
        const float down = s.family == FAM_GETUP ? 1 - up : s.eventFrame == 0 ? 1.0f : smooth(u * 1.5f);
        return downPose(down);
    }
    case FAM_DIVE: {
        // The hips go the way the body falls, and the stretch is full by the
        // frames a save meets the ball (about a third of the way in).
        const float out = smooth(u * 3.0f);
        if (s.saveAcross < 0) {
            p.q[RIG_PELVIS] = rz(-1.3f * out);
            p.root[0] -= 160.0f * out;
            p.root[1] += 150.0f * smooth(u * 3.0f - 0.3f);
            p.q[RIG_SHOULDER_L] = p.q[RIG_SHOULDER_R] = rz(2.6f * act);
            break;
        }
        // A save goes as far across as its cell lies to the side, down for a
        // low ball and up for a high one: a ball straight at him is met with
        // the body on its line, not dived away from.
        // A low ball to the side is met lying flat along the grass, a high
        // one with the body reaching up at a slant.
        const float across = float(s.saveAcross) / 14.0f, high = float(s.saveHigh) / 22.0f;
        // The save decision starts it when the ball is a few frames off: it
        // is at full stretch by whole frame 6 and holds it to half way.
        const float lean = std::min(1.0f, across * 1.5f);
        const float reach = smooth(u * 6.0f), hold = reach - smooth(u * 2.0f - 1.0f);
        p.q[RIG_PELVIS] = rz(-(1.57f - 0.9f * high) * lean * reach);
        p.root[0] -= 160.0f * across * reach;
        p.root[1] += 190.0f * (1.0f - high) * reach;
        p.root[1] -= 40.0f * std::max(0.0f, high - 0.6f) * hold;  // a jump to the high ones
        const RigQuat arms = rigMul(rz(2.6f * across * hold), rx(-(0.6f + 2.0f * high) * (1.0f - across) * hold));
        p.q[RIG_SHOULDER_L] = p.q[RIG_SHOULDER_R] = arms;
        break;
    }
    case FAM_CATCH:
    case FAM_PARRY:
    case FAM_THROW:
    case FAM_THROW_IN:
        p.q[RIG_SHOULDER_L] = p.q[RIG_SHOULDER_R] = rx(-(s.family == FAM_THROW_IN ? 2.8f : 1.4f) * act);
        p.q[RIG_ELBOW_L] = p.q[RIG_ELBOW_R] = rx(-0.4f * act);
        p.q[RIG_SPINE] = rx(-0.1f * act);
        break;
    case FAM_CELEBRATE:
        p.q[RIG_SHOULDER_L] = rz(2.6f * act);
        p.q[RIG_SHOULDER_R] = rz(-2.6f * act);
        p.root[1] -= 60.0f * std::fabs(std::sin(4 * kPi * u)) * act;
        break;
    case FAM_CARD: {
        // The right hand goes up past the head a little before the card is
        // shown (twice the event frame), holds it there a while and comes down.
        const float at = s.frames > 0 ? float(2 * s.eventFrame) / float(s.frames) : 0.5f;
        const float up = smooth((u - at + 0.2f) / 0.15f) - smooth((u - at - 0.2f) / 0.15f);
        p.q[RIG_SHOULDER_R] = rigMul(rz(-2.9f * up), rx(-0.3f * up));
        p.q[RIG_SPINE] = rx(0.05f * up);
        break;
    }
    case FAM_SCENE:
    default:
        p.q[RIG_SHOULDER_R] = rx(-0.8f * act);
        p.q[RIG_SPINE] = rx(-0.05f * act);
        break;
    }
    return p;
}

int16_t quatWord(float v) { return int16_t(std::clamp(std::round(v * MOTION_QUAT_ONE), -32768.0f, 32767.0f)); }
// A rotation as the track keeps it (1/16384 steps) and reads it back.
RigQuat stored(const RigQuat& q) {
    RigQuat r;
    for (int i = 0; i < 4; i++) r[size_t(i)] = float(quatWord(q[size_t(i)])) / MOTION_QUAT_ONE;
    return r;
}
RigQuat normalised(RigQuat q) {
    float n = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    for (float& c : q) c /= n;
    return q;
}
RigQuat conj(const RigQuat& q) { return {-q[0], -q[1], -q[2], q[3]}; }

struct Key {
    RigQuat q;
    RigVec p;
};
using Track = std::map<float, Key>;  // by time, seconds

// A node's pose at t as the track player gives it (normalised lerp).
Key evalTrack(const Track& k, float t) {
    auto hi = k.lower_bound(t);
    if (hi == k.begin()) return hi->second;
    if (hi == k.end()) return std::prev(hi)->second;
    auto lo = std::prev(hi);
    const float u = (t - lo->first) / (hi->first - lo->first);
    const RigQuat a = stored(lo->second.q), b = stored(hi->second.q);
    const float dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
    const float sg = dot < 0 ? -1.0f : 1.0f;
    RigQuat q;
    for (size_t i = 0; i < 4; i++) q[i] = a[i] + (sg * b[i] - a[i]) * u;
    Key out{normalised(q), {}};
    for (size_t i = 0; i < 3; i++) out.p[i] = lo->second.p[i] + (hi->second.p[i] - lo->second.p[i]) * u;
    return out;
}

RigPose poseAt(const Track tracks[RIG_JOINTS], float t) {
    RigPose p = rigRest();
    for (int k = 0; k < RIG_JOINTS; k++) {
        if (tracks[k].empty()) continue;
        const Key key = evalTrack(tracks[k], t);
        p.q[k] = key.q;
        if (k == RIG_PELVIS) p.root = key.p;
    }
    return p;
}

RigQuat fromTo(RigVec a, RigVec b) {
    const RigVec c{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    const float d = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    if (d < -0.9999f) return {1, 0, 0, 0};
    return normalised({c[0], c[1], c[2], 1 + d});
}
RigVec unit(RigVec v, float* len) {
    *len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return {v[0] / *len, v[1] / *len, v[2] / *len};
}

// The striking joint onto the point at t: the limb from its root joint
// turned onto the point, the body moved by the length left over.
void solveContact(Track tracks[RIG_JOINTS], float t, int joint, const int16_t point[3]) {
    RigPose pose = poseAt(tracks, t);
    RigVec pos[RIG_JOINTS];
    RigQuat rot[RIG_JOINTS];
    rigSolve(pose, pos, rot);
    const RigVec target{float(point[0]), float(point[1]), float(point[2])};
    int limb = -1;
    if (joint == RIG_FOOT_L) limb = RIG_HIP_L;
    if (joint == RIG_HAND_L) limb = RIG_SHOULDER_L;
    // A head's point is its centre, the match's head point above joint 16.
    auto endOf = [&]() { return joint == RIG_HEAD ? rigHeadCentre(pos, rot) : pos[joint]; };
    RigVec end = endOf();
    if (limb >= 0) {
        float reach, gap;
        const RigVec c = unit({end[0] - pos[limb][0], end[1] - pos[limb][1], end[2] - pos[limb][2]}, &reach);
        const RigVec d = unit({target[0] - pos[limb][0], target[1] - pos[limb][1], target[2] - pos[limb][2]}, &gap);
        const RigQuat world = normalised(rigMul(fromTo(c, d), rot[limb]));
        const RigQuat local = stored(normalised(rigMul(conj(rot[rigJoints[limb].parent]), world)));
        pose.q[limb] = local;
        tracks[limb][t] = Key{local, rigJoints[limb].rest};
        rigSolve(pose, pos, rot);
        end = endOf();
    }
    Key root = evalTrack(tracks[RIG_PELVIS], t);
    for (size_t i = 0; i < 3; i++) root.p[i] = pose.root[i] + target[i] - end[i];
    root.q = stored(root.q);
    tracks[RIG_PELVIS][t] = root;
}

// The motion frames a frame-point table is met at.
std::vector<std::pair<int, int>> contactFrames(const MotPointTable& t, const MotionPlan& s) {
    std::vector<std::pair<int, int>> out;  // {whole frame, entry}
    switch (t.form) {
    case MOT_POINTS_SINGLE: out.push_back({s.eventFrame, 0}); break;
    case MOT_POINTS_PER_FRAME:
    case MOT_POINTS_TO_EVENT:
        for (int e = 0; e < t.count; e++) out.push_back({e, e});
        break;
    case MOT_POINTS_WINDOW:
        for (int e = 0; e < t.count; e++) out.push_back({t.start + e, e});
        break;
    case MOT_POINTS_FALLBACK:
        for (int e = 0; e < 3; e++) out.push_back({6 + e, e});
        break;
    default: break;
    }
    std::vector<std::pair<int, int>> in;
    for (auto& f : out)
        if (2 * f.first <= s.frames) in.push_back(f);
    return in;
}

}  // namespace

MotionGenMotion motionGenPose(const MotionPlan& s) {
    MotionGenMotion m;
    m.seconds = float(s.frames) / 60.0f;
    m.flags = s.loop ? MOTION_LOOP : 0;
    m.sectionStart = uint8_t(s.sectionStart / 2);
    m.sectionEnd = uint8_t(s.sectionEnd / 2);
    m.endFrame = uint8_t(s.endFrame);
    m.followId = uint16_t(s.followId);
    m.followPos = 0;
    m.eventFrame = uint16_t(s.eventFrame);
    m.speedWord = uint16_t(s.speedWord);
    m.kindByte = uint8_t(s.kindByte);

    Track tracks[RIG_JOINTS];
    // A save's stretch comes within its first sixth: eight keys over the
    // whole motion would put its first key past the frames it meets the ball.
    const int steps = hasStopTail(s) ? 16 * s.frames / (s.sectionEnd - s.sectionStart) : isCycle(s) ? 16
                      : s.family == FAM_DIVE && s.saveAcross >= 0 ? kSaveKeys
                      : s.family == FAM_FALL || s.family == FAM_GETUP ? kDownSteps : 8;
    for (int i = 0; i <= steps; i++) {
        const float u = float(i) / float(steps);
        const RigPose p = familyPose(s, u);
        for (int k : kMoved) tracks[k][u * m.seconds] = Key{p.q[k], k == RIG_PELVIS ? p.root : rigJoints[k].rest};
    }
    // A header is keyed at the top of its jump as well.
    if (s.family == FAM_HEADER && 2 * headerTopFrame(s) > 0 && 2 * headerTopFrame(s) < s.frames) {
        const int at = 2 * headerTopFrame(s);
        const RigPose p = familyPose(s, float(at) / float(s.frames));
        for (int k : kMoved) tracks[k][float(at) / 60.0f] = Key{p.q[k], k == RIG_PELVIS ? p.root : rigJoints[k].rest};
    }
    const MotPointTable t = pointTable(s);
    if (t.form != MOT_POINTS_NONE) {
        m.flags |= uint8_t((t.joint << 1) & MOTION_NODE_MASK);
        const float strike = strikeSpeed(s.family);
        for (auto [frame, entry] : contactFrames(t, s)) {
            const int at = 2 * frame;
            solveContact(tracks, float(at) / 60.0f, t.joint, t.points[entry]);
            // A kick's foot runs through the ball: a frame before and after
            // it lies that far behind and ahead along the facing.
            if (strike > 0 && t.form == MOT_POINTS_SINGLE && at >= 1 && at + 1 <= s.frames)
                for (int side : {-1, 1}) {
                    const int16_t* c = t.points[entry];
                    const int16_t q[3] = {c[0], c[1], int16_t(float(c[2]) - float(side) * strike)};
                    solveContact(tracks, float(at + side) / 60.0f, t.joint, q);
                }
        }
    }
    m.nodes.resize(RIG_JOINTS);
    for (int k = 0; k < RIG_JOINTS; k++) {
        m.nodes[size_t(k)].rotationOnly = k != RIG_PELVIS;
        for (const auto& [time, key] : tracks[k]) {
            // Posed in the rig's space, kept in the engine's.
            const RigQuat q = rigQuatToEngine(key.q);
            const RigVec at = rigToEngine(key.p);
            MotionGenKey g{time, {q[0], q[1], q[2], q[3]}, {at[0], at[1], at[2]}};
            m.nodes[size_t(k)].keys.push_back(g);
        }
    }
    m.moveTable = motionMoveTable(s);
    return m;
}

namespace {
// The whole speed up to entry `from`, then down to a stand by the last entry.
uint8_t slowAfter(size_t e, size_t from, size_t last) {
    return e > from ? uint8_t(255 - 255 * (e - from) / (last > from ? last - from : 1)) : 255;
}
// How far frame f lies through the plan's window moveFrom..moveTo, 0..256.
int windowShare(size_t f, const MotionPlan& s) {
    const int at = int(f);
    if (at <= s.moveFrom) return 0;
    if (at >= s.moveTo) return 256;
    return 256 * (at - s.moveFrom) / (s.moveTo - s.moveFrom);
}
}  // namespace

std::vector<uint8_t> motionMoveTable(const MotionPlan& s) {
    // Entry e serves frames 2e and 2e + 1: a direction against the facing in
    // 1/256 turn, then the share of the reference speed (255 the whole).
    const size_t entries = size_t(s.frames + 1) / 2;
    const size_t last = entries > 1 ? entries - 1 : 1;
    std::vector<uint8_t> t(entries * 2, 0);
    for (size_t e = 0; e < entries; e++) {
        uint8_t dir = 0, share = 255;
        switch (s.move) {
        case MOVE_FAMILY:
            share = uint8_t(s.loop ? 255 : (2 * e < entries ? 255 - 255 * 2 * e / entries : 0));
            break;
        case MOVE_ALONG: dir = s.moveDir; break;
        case MOVE_BRAKE: share = uint8_t(255 - 255 * e / last); break;
        case MOVE_STOP_OUT: {
            // Frames past the section's end slow to a stand by the last entry.
            dir = s.moveDir;
            share = uint8_t(slowAfter(e, size_t(s.sectionEnd > 0 ? s.sectionEnd : s.frames) / 2, last) * s.moveShare / 255);
            break;
        }
        // 128 (behind) up to 256 (ahead, written 0): the body turns the other way
        // under it, so the person keeps on along the same line.
        case MOVE_TURN_OUT: dir = uint8_t(128 + 128 * e / last); break;
        // Entry e holds frames 2e and 2e + 1, so entries up to the event's
        // whole frame carry the person to the ball; the rest slow him to a
        // stand by the last entry.
        case MOVE_CONTACT: share = slowAfter(e, size_t(s.eventFrame > 0 ? s.eventFrame : 0), last); break;
        // Entry e is read at frame 2e: the share of the window the frame has passed.
        case MOVE_SWEEP: dir = uint8_t(int(s.moveDir) + s.moveSweep * windowShare(2 * e, s) / 256); break;
        case MOVE_HALT:
            dir = s.moveDir;
            share = uint8_t(255 - 255 * windowShare(2 * e, s) / 256);
            break;
        case MOVE_GO:
            dir = s.moveDir;
            share = uint8_t(255 * windowShare(2 * e, s) / 256);
            break;
        case MOVE_RISE:
            dir = s.moveDir;
            share = uint8_t(2 * e < entries ? 128 + 127 * 2 * e / entries : 255);
            break;
        case MOVE_TURN_BACK: {
            const int w = windowShare(2 * e, s);
            dir = w < 128 ? s.moveDir : 0;
            share = uint8_t(w < 128 ? 255 - 255 * w / 128 : 255 * (w - 128) / 128);
            break;
        }
        }
        t[2 * e] = dir;
        t[2 * e + 1] = share;
    }
    return t;
}
