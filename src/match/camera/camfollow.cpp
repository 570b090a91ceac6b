// The follow filter: how fast the look-at point chases where the framing
// says to look. Errors are measured in picture units (1 is the edge of the
// picture), each channel is moved along a two-phase approach over the
// smoothing in force, and that smoothing tightens when a subject nears the
// edge and relaxes when the subjects sit in the middle.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "match/camera/camframe.h"
#include "match/camera/scenecam.h"
#include "runtime/motion.h"

CameraFollowRecord CameraFollow;

namespace {
constexpr int kH = 0, kV = 1, kZ = 2;
constexpr uint8_t kFollowing = 5;  // the state after four warm-up frames
constexpr float kHold = 60.0f;     // smoothing from here on holds the picture still
constexpr float kBlendTime = 20.0f;
constexpr float kMinSpeed = 0.00001f, kMaxStretch = 1.5f;
constexpr float kMinFrames = 0.08f, kOuterOverFrames = 1.6f;
constexpr float kMinMargin = 0.2f;
constexpr float kLatchScale = 2.4f, kLatchMin = 1.6f, kLatchMax = 30.0f;
constexpr float kCentred = 0.25f, kOutside = 1.2f, kOutsideError = 0.6f;
constexpr float kDepthNear = 0.75f, kDepthShotFar = 400.0f, kDepthShotNear = 700.0f, kDepthShotBelow = 200.0f;
constexpr float kHeightSeconds = 0.6f, kHeightSpread = 35.0f;

float frameStep() { return std::max(sysMotionBaseStep(), 0.001f); }
float shot() { return std::max(camGetShotSize(), 1.0f); }

// A world point in picture units of frame f: across and up as fractions of
// the half-picture at its depth, and its depth.
void toPicture(const CamFrame* f, const float p[3], float out[3]) {
    float v[3];
    camWorldToFrame(f, v, p);
    const float depth = std::max(v[2], 1.0f), s = shot();
    out[0] = v[0] / (depth * CAM_HALF_W * s) * f->dist;
    out[1] = v[1] / (depth * CAM_HALF_H * s) * f->dist;
    out[2] = v[2];
}

// One channel moved toward its error over the smoothing in force.
void move(int ch, float dt) {
    CameraFollowRecord& F = CameraFollow;
    float& S = CameraState.smoothCurrent[ch];
    if (S > 0.0f && S < kHold) {
        camSpringStep(&F.pos[ch], &F.vel[ch], F.vel[ch], 0.0f, F.error[ch], dt, &S);
    } else if (S >= kHold) {
        if (S - kHold > dt) {
            F.vel[ch] *= dt / (S - kHold);
            F.pos[ch] = F.vel[ch];
        } else {
            F.vel[ch] = F.pos[ch] = 0.0f;
            S = kHold;
        }
    } else {
        F.pos[ch] = F.vel[ch];
    }
}
}  // namespace

float camFollowReach(float e, float lowSlack, float highSlack, float weight) {
    const float margin = std::max(e >= 0.0f ? highSlack - (1.0f - weight) : -lowSlack - (1.0f - weight), kMinMargin);
    const float a = std::fabs(e);
    return a < margin ? a / margin : a - margin + 1.0f;
}

void camFollowSmoothing(int ch, float f, float o, float x, float e, bool changed) {
    float& S = CameraState.smoothCurrent[ch];
    uint16_t& latch = CameraState.smoothLocked[ch];
    if (CameraState.smoothFrames[ch] >= kHold) {
        if (S < kHold) S = CameraState.smoothFrames[ch];
        return;
    }
    if (changed) {
        latch = 1;
        S = std::clamp(f * kLatchScale, kLatchMin, kLatchMax);
        return;
    }
    if (!latch) {
        if (x < kOutside || std::fabs(e) <= kOutsideError) {
            S = x < kCentred ? o : std::max((x - kCentred) * (f - o) * 1.5384616f + o, 0.5f * f);
        } else {
            latch = 1;
            S = std::max(f, 0.2f);
        }
    } else if (S <= 0.0f || x < kCentred) {
        latch = 0;
        S = o;
    }
}

void camClearFollow() {
    CamFrame keep = CameraFollow.prevFrame;
    float prev[4], aim[4], eye[4];
    std::memcpy(prev, CameraFollow.prevTarget, sizeof prev);
    std::memcpy(aim, CameraFollow.aim, sizeof aim);
    std::memcpy(eye, CameraFollow.prevEye, sizeof eye);
    std::memset(&CameraFollow, 0, sizeof CameraFollow);
    CameraFollow.prevFrame = keep;
    std::memcpy(CameraFollow.prevTarget, prev, sizeof prev);
    std::memcpy(CameraFollow.aim, aim, sizeof aim);
    std::memcpy(CameraFollow.prevEye, eye, sizeof eye);
}

float camFilterAverage(CamAverageFilter* a, float value, float frames) {
    const float step = frameStep();
    const float m = std::clamp(std::floor(frames * 60.0f / step), std::ceil(0.6f / step), std::floor(48.0f / step));
    const int n = a->full ? std::max(int(m / 10.0f), 2) : 2;
    if (a->count >= n) {
        // A new window: the old one is carried for the output.
        a->prevCount = a->count, a->prevLow = a->low, a->prevHigh = a->high, a->prevSum = a->sum;
        a->count = 0;
        a->full = 1;
    }
    if (a->count == 0) a->low = a->high = value, a->sum = 0.0f;
    a->low = std::min(a->low, value), a->high = std::max(a->high, value);
    a->sum += value;
    a->count++;
    float lo = a->low, hi = a->high, sum = a->sum;
    int count = a->count;
    if (a->prevCount) lo = std::min(lo, a->prevLow), hi = std::max(hi, a->prevHigh), sum += a->prevSum, count += a->prevCount;
    const float out = (sum / float(count) + (lo + hi) * 0.5f) * 0.5f;
    a->out = a->full ? (out + float(n - 1) * a->out) / float(n) : out;
    return a->out;
}

float camFilterAdaptive(CamAdaptiveFilter* a, float value, float seconds, float threshold) {
    const float step = frameStep();
    const float N = std::clamp(seconds * 60.0f / step, 48.0f / step, 120.0f / step);
    if (a->frames == 0.0f) {
        a->mean = a->out = value;
        a->low = a->high = value;
        a->dir = 0;
        a->extremes = 0;
    }
    a->frames += 1.0f;
    const float w = a->frames < 9.0f / step ? 1.0f : 12.0f / N;
    const float before = a->mean;
    a->mean += (value - a->mean) * w;
    const int8_t dir = a->mean > before ? 1 : (a->mean < before ? -1 : 0);
    if (dir != 0 && a->dir != 0 && dir != a->dir) {
        // A turn of the mean: its last two turning points bound the swing.
        a->low = a->extremes ? a->high : before;
        a->high = before;
        a->extremes = uint8_t(std::min(a->extremes + 1, 2));
    }
    if (dir != 0) a->dir = dir;
    float estimate = value;
    if (a->extremes >= 2) {
        const float mid = (a->low + a->high) * 0.5f, spread = std::fabs(a->high - a->low);
        if (std::fabs(value - mid) <= std::max(1.1f * spread, threshold)) estimate = mid;
    }
    a->out += (estimate - a->out) * std::min(2.0f / N, 1.0f);
    return a->out;
}

float camSpringSolve(float v, float d, float T) {
    // The ramp from v for tau frames and the fall to rest over the rest with
    // the same slope cover d: v tau^2 - 2 d tau + (d T - v T^2 / 2) = 0.
    if (std::fabs(v) < 1e-9f) return T * 0.5f;
    const float r = std::sqrt((d - v * T * 0.5f) * (d - v * T * 0.5f) + v * v * T * T * 0.25f);
    const float t1 = (d - r) / v, t2 = (d + r) / v;
    const bool in1 = t1 >= 0.0f && t1 <= T, in2 = t2 >= 0.0f && t2 <= T;
    if (in1 && in2) return std::fabs(t1 - T * 0.5f) <= std::fabs(t2 - T * 0.5f) ? t1 : t2;
    if (in1) return t1;
    if (in2) return t2;
    return T * 0.5f;
}

void camSpringStep(float* outPos, float* outVel, float vel, float start, float distance, float dt, float* frames) {
    float T = *frames;
    const float d = distance - start;
    if (T <= dt) {
        *outPos = distance;
        *outVel = 0.0f;
        *frames = 0.0f;
        return;
    }
    // Speeds per second of this channel.
    const float v = vel / dt;
    float tau = camSpringSolve(v, d, T);
    if (v * d < 0.0f) {
        tau = std::min(tau, 0.05f * T);  // running away: turn at once
    } else {
        if (tau < 0.3f * T) T = tau * 3.3333333f;
        tau = std::clamp(tau, 0.1f * T, 0.9f * T);
    }
    if (T <= dt) {
        // Shortened to within this frame: arrive now.
        *outPos = distance;
        *outVel = 0.0f;
        *frames = 0.0f;
        return;
    }
    const float w = (2.0f * d - v * tau) / T;  // the peak speed that covers d
    float x, nv;
    if (dt <= tau) {
        const float a = (w - v) / tau;
        x = v * dt + 0.5f * a * dt * dt;
        nv = v + a * dt;
    } else {
        const float a = -w / (T - tau), h = dt - tau;
        x = (v + w) * tau * 0.5f + w * h + 0.5f * a * h * h;
        nv = w + a * h;
    }
    *outPos = start + x;
    *outVel = nv * dt;
    *frames = T - dt;
}

void camFollowError(float out[4], const float frames[2]) {
    CameraStateRecord& c = CameraState;
    CameraFollowRecord& F = CameraFollow;
    const bool changed = (c.framingBits & 0x20) != 0;
    c.target[1] = camFilterAdaptive(&F.height, c.target[1], kHeightSeconds,
                                    std::max(0.2f * CAM_HALF_H * shot(), kHeightSpread));
    float now[3];
    toPicture(&F.prevFrame, c.target, now);
    out[kH] = now[0], out[kV] = now[1];
    out[kZ] = now[2] - F.prevFrame.dist;
    out[3] = 0.0f;
    if (!changed) {
        float was[3];
        toPicture(&F.prevFrame, F.prevTarget, was);
        F.change[kH] = camFilterAverage(&F.average[0], now[0] - was[0], frames[0]);
        F.change[kV] = camFilterAverage(&F.average[1], now[1] - was[1], frames[1]);
        F.change[kZ] = now[2] - was[2];
    }
    F.depth = std::max(now[2], 1.0f);
    std::memcpy(F.prevTarget, c.target, sizeof F.prevTarget);
}

void camApplyFollow(const float frames[2]) {
    CameraStateRecord& c = CameraState;
    CameraFollowRecord& F = CameraFollow;
    const float s = shot(), dist = std::max(F.prevFrame.dist, 1.0f);
    const float v[4] = {F.pos[kH] * F.depth * CAM_HALF_W * s / dist, F.pos[kV] * F.depth * CAM_HALF_H * s / dist,
                        F.depth, 1.0f};
    camFrameToWorld(&F.prevFrame, F.aim, v);
    F.aim[3] = 1.0f;
    CamFrame f;
    camBuildFrame(&f, F.aim, c.eye);
    const float d = std::max(F.prevFrame.dist + F.pos[kZ], 1.0f);
    for (int i = 0; i < 3; i++) c.target[i] = c.eye[i] + f.forward[i] * d;
    f.dist = d;
    F.prevFrame = f;
    std::memcpy(F.prevEye, c.eye, sizeof F.prevEye);
    F.avgVel[kH] = camFilterAverage(&F.average[2], F.vel[kH], frames[0]);
    F.avgVel[kV] = camFilterAverage(&F.average[3], F.vel[kV], frames[1]);
}

void camFollowStep() {
    CameraStateRecord& c = CameraState;
    CameraFollowRecord& F = CameraFollow;
    const float step = frameStep();
    c.followTime += sysMotionBaseStep();
    const bool smoothing = c.smoothOuter[0] != 0.0f || c.smoothOuter[1] != 0.0f || c.smoothOuter[2] != 0.0f;
    if (!smoothing || !(c.flags & CAM_FLAG_PATH)) c.followState = 0;
    if (c.followState == 0) {
        std::memcpy(F.prevTarget, c.target, sizeof F.prevTarget);
        std::memcpy(F.aim, c.target, sizeof F.aim);
        std::memcpy(F.prevEye, c.eye, sizeof F.prevEye);
        camBuildFrame(&F.prevFrame, c.target, c.eye);
        camClearFollow();
        if (smoothing && (c.flags & CAM_FLAG_PATH)) c.followState = 1;
        return;
    }
    float err[4];
    if (c.followState < kFollowing) {
        for (int ch = 0; ch < 3; ch++) c.smoothCurrent[ch] = 0.0f, c.smoothLocked[ch] = 0;
        camBuildFrame(&F.prevFrame, F.aim, c.eye);
        camFollowError(err, c.smoothFrames);
        for (int ch = 0; ch < 3; ch++) F.error[ch] = err[ch], F.pos[ch] = err[ch], F.vel[ch] = F.change[ch];
        camApplyFollow(c.smoothFrames);
        c.followState++;
        return;
    }
    const float dt = step / 60.0f;
    const bool changed = (c.framingBits & 0x20) != 0;
    // Per channel: frames and outer frames quickened by how fast the
    // subjects move and how much room they have.
    float f[2], o[2];
    const float* sl = c.slack;  // left, top, right, bottom
    for (int ch = 0; ch < 2; ch++) {
        const float m = std::max({std::fabs(F.avgVel[ch]), std::fabs(F.change[ch]), kMinSpeed});
        const float room = (sl[ch + 2] - sl[ch]) * 0.5f - (1.0f - c.smoothWeight[ch]) - 1.0f;
        const float k = dt / m * (room * 0.7f + 1.0f);
        // A still subject would stretch the smoothing without end and never
        // bring an off-centre subject back: the slowest is half again the
        // setting.
        const float g = std::min((k - 0.9f) * 0.8f + 0.9f, kMaxStretch);
        f[ch] = std::max(c.smoothFrames[ch] * g, kMinFrames);
        o[ch] = std::max(c.smoothOuter[ch] * g, kOuterOverFrames * f[ch]);
    }
    camFollowError(err, f);
    for (int ch = 0; ch < 3; ch++) F.error[ch] = err[ch];
    for (int ch = 0; ch < 2; ch++) {
        const float x = camFollowReach(err[ch], sl[ch], sl[ch + 2], c.smoothWeight[ch]);
        camFollowSmoothing(ch, f[ch], o[ch], x, err[ch], changed);
    }
    // Depth: unscaled frames; a subject far out in depth or a shot much
    // tighter than asked for closes the distance fast.
    {
        const float fz = c.smoothFrames[kZ], oz = c.smoothOuter[kZ];
        float& S = c.smoothCurrent[kZ];
        uint16_t& latch = c.smoothLocked[kZ];
        const float r = c.smoothWeight[kZ] != 0.0f ? std::fabs(err[kZ]) / c.smoothWeight[kZ] : 1.0f;
        const float sz = camGetShotSize(), set = c.shotSizeSetting;
        if (fz >= kHold) {
            if (S < kHold) S = fz;
        } else if (!latch) {
            if (r >= 1.0f || (sz < kDepthShotFar && sz < set - kDepthShotBelow)) {
                S = fz;
                latch = 1;
            } else if (r >= kDepthNear || (sz < kDepthShotNear && sz < set - kDepthShotBelow)) {
                S = std::max((r - kDepthNear) * (fz - oz) * 4.0f + oz, fz);
            } else {
                S = 0.0f;
                F.vel[kZ] = F.vel[kZ] / (dt * 60.0f) * 0.1f;
            }
        } else if (S > 0.0f) {
            for (int ch = 0; ch < 2; ch++) c.smoothCurrent[ch] = std::min(c.smoothCurrent[ch], 1.5f * S);
        } else {
            latch = 0;
        }
    }
    for (int ch = 0; ch < 3; ch++) move(ch, dt);
    if (c.followTime < kBlendTime) {
        // The first frames ease from the raw measure into the filtered one.
        const float k = std::clamp((c.followTime - 5.0f * step) * 0.05f, 0.0f, 1.0f);
        for (int ch = 0; ch < 3; ch++) {
            F.pos[ch] = (F.pos[ch] - F.error[ch]) * k + F.error[ch];
            F.vel[ch] = (F.vel[ch] - F.change[ch]) * k + F.change[ch];
        }
    }
    camApplyFollow(f);
}
