// The goal module's frame step: the goal region, the ball against the net's
// faces and limits, the contact reports and the net simulation it drives.
#include "match/core/goal.h"

#include <cmath>
#include <cstring>

#include "match/camera/camera.h"
#include "match/control/control.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/goalnet.h"
#include "match/core/random.h"
#include "match/core/rewind.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "render/goalnet.h"
#include "runtime/fade.h"

GoalState mtGoal;
uint8_t mtFlagHitByte;

namespace {

constexpr float kGoalLineTouch = 13437.0f;  // a ball's centre when it touches the goal line

// The velocity scale: per-frame units from the ball's 1/256 speeds.
float velocityScale() {
    const int rate = mtRateByte ? mtRateByte : 60;
    return 256.0f * float(rate) / 60.0f;
}

float mirrorOf(float x) { return x < 0.0f ? -1.0f : 1.0f; }

struct Vec {
    float x, y, z;
};

// One net wall's share of the correction, along its depth axis (d, positive
// deeper) and the two axes in its plane (y, and t the other).
struct WallPart {
    float d, y, t;
};

// p: how far the ball's far side is past the wall; vd, vy, vt the velocity
// along those axes; off the ball's offset from the wall's middle along t.
WallPart wallPart(float p, float vd, float y, float vy, float vt, float off, const NetKindParams& k) {
    WallPart w{};
    if (p < k.softDepth) {
        w.d = (vd > 0.0f ? -0.15f * vd * 0.7f : 0.0f) - 0.06f;
        w.y = vy > 0.0f ? 0.0f : -0.15f * vy * 0.7f;  // a falling ball keeps falling
        w.t = -0.15f * vt * 0.7f;
        return w;
    }
    const float e = p - k.softDepth;
    w.y = (y + 576.0f) * k.elasticity * e * -0.00002f + (vy < 0.0f ? -0.15f * vy : 0.0f);
    w.t = off * k.elasticity * e * -0.00002f - 0.15f * vt;
    w.d = -0.15f * vd * (vd > 0.0f ? 1.5f : 1.0f);
    if (p > k.hardDepth && vd > 0.0f) w.d = -1.2f * vd;
    if (vd >= -7.0f) {
        const float h = y / -640.0f;  // 0 at the ground, 1 at the bar
        w.d += (h * -0.1f - (1.0f - h) * 0.06f) * 35.0f;
    }
    return w;
}

void zeroSmall(Vec& v) {
    if (std::fabs(v.x) < 0.1f) v.x = 0.0f;
    if (std::fabs(v.y) < 0.1f) v.y = 0.0f;
    if (std::fabs(v.z) < 0.1f) v.z = 0.0f;
}

// Inside the goal: back net, roof and the two sides.
uint32_t insideFaces(const Vec& p, const Vec& v, Vec& c, const NetKindParams& k) {
    uint32_t mask = 0;
    const float back = p.x - (13935.0f + 0.0453125f * p.y) + 28.0f;
    if (back >= 0.0f) {
        mask |= 1;
        const WallPart w = wallPart(back, v.x, p.y, v.y, v.z, p.z, k);
        c.x += w.d, c.y += w.y, c.z += w.t;
    }
    const float sideNeg = -p.z - 923.0f, sidePos = p.z - 923.0f;
    if (sideNeg >= 0.0f) {
        mask |= 4;
        const WallPart w = wallPart(sideNeg, -v.z, p.y, v.y, v.x, p.x - 13766.2f, k);
        c.z -= w.d, c.y += w.y, c.x += w.t;
    }
    if (sidePos >= 0.0f) {
        mask |= 8;
        const WallPart w = wallPart(sidePos, v.z, p.y, v.y, v.x, p.x - 13766.2f, k);
        c.z += w.d, c.y += w.y, c.x += w.t;
    }
    if (p.y <= -612.0f) {
        mask |= 2;
        const float q = -(p.y + 612.0f);
        c.x += -0.1f * v.x * k.roofFactor - (p.x - 13766.2f) * q * 0.00004f;
        c.y += -0.5f * v.y * k.roofFactor + k.roofPull * q * 0.15f;
        c.z += -0.1f * v.z * k.roofFactor - p.z * q * 0.00002f;
    }
    return mask;
}

bool inOuterShell(const Vec& p) {
    if (p.x < 13412.0f || p.x > 13963.0f || p.y < -668.0f || std::fabs(p.z) > 979.0f) return false;
    return !(p.x >= 13934.0f && p.y <= 22.068966f * (p.x - 13963.0f));  // behind the slanted back
}

// Behind the line outside the goal: the outer shell, by the face the ball's
// path came in through.
uint32_t outsideFaces(const Vec& p, const Vec& prev, Vec& v, Vec& c, const NetKindParams& k) {
    if (!inOuterShell(p)) return 0;
    const float roofPen = p.y + 668.0f, sidePen = 979.0f - std::fabs(p.z);
    const float backPen = 13963.0f + p.y / 22.068966f - p.x;
    uint32_t face;
    if (prev.y < -668.0f && p.x <= 13934.0f) face = 2;
    else if (std::fabs(prev.z) > 979.0f) face = prev.z < 0.0f ? 4 : 8;
    else if (prev.x > 13963.0f + prev.y / 22.068966f) face = 1;
    else if (roofPen <= sidePen && roofPen <= backPen) face = 2;
    else if (sidePen <= backPen) face = p.z < 0.0f ? 4 : 8;
    else face = 1;

    if (face == 1) {
        const WallPart w = wallPart(backPen, -v.x, p.y, v.y, v.z, p.z, k);
        c.x -= w.d, c.y += w.y, c.z += w.t;
    } else if (face == 4 || face == 8) {
        const float s = face == 8 ? 1.0f : -1.0f;  // the wall's outward side
        const WallPart w = wallPart(sidePen, -s * v.z, p.y, v.y, v.x, p.x - 13766.2f, k);
        c.z -= s * w.d, c.y += w.y, c.x += w.t;
    } else {
        float slope = 8.0f * mtNetRoofSlopeZ(p.x, p.z);
        slope = std::fmin(std::fmax(slope, -1.0f), 1.0f);
        c.x += -0.1f * v.x * k.roofFactor - (p.x - 13766.2f) * roofPen * 0.00015f;
        c.y += -0.2f * v.y * k.roofFactor - k.roofPull * roofPen * 0.1f;
        c.z += -0.1f * v.z * k.roofFactor + slope;
        // A ball settling on the roof stops instead of creeping.
        float* vc[3] = {&v.x, &v.y, &v.z};
        float* cc[3] = {&c.x, &c.y, &c.z};
        for (int i = 0; i < 3; i++)
            if (std::fabs(*vc[i] + *cc[i]) <= 1.0f) *vc[i] = 0.0f, *cc[i] = 0.0f;
    }
    return face;
}

// The limits past which the net gives no more.
void hardLimits(int region, uint32_t mask, const Vec& p, Vec& v, Vec& c) {
    const Vec n{p.x + v.x + c.x, p.y + v.y + c.y, p.z + v.z + c.z};
    auto bounce = [](float& vel, float& corr) {
        corr = 0.0f;
        vel *= -0.3f;
    };
    if (region == 1) {
        // No way back to the pitch round the posts or over the bar.
        if ((mask & 14) && v.x < 0.0f && n.x < 13493.0f && (std::fabs(p.z) >= 979.0f || p.y < -668.0f))
            v.x = 0.0f, c.x = 0.0f;
        if ((mask & 1) && n.x > 14430.0f && v.x > 0.0f) bounce(v.x, c.x);
        if ((mask & 2) && n.y < -960.0f && v.y < 0.0f) bounce(v.y, c.y);
        if ((mask & 4) && n.z < -1902.0f && v.z < 0.0f) bounce(v.z, c.z);
        if ((mask & 8) && n.z > 1902.0f && v.z > 0.0f) bounce(v.z, c.z);
        return;
    }
    if ((mask & 1) && n.x < 13626.4f && v.x < 0.0f) bounce(v.x, c.x);
    if ((mask & 2) && n.y >= -448.0f && v.y > 0.0f) bounce(v.y, c.y);
    if ((mask & 8) && n.z < 760.8f && v.z < 0.0f) bounce(v.z, c.z);
    if ((mask & 4) && n.z > -760.8f && v.z > 0.0f) bounce(v.z, c.z);
    if (v.x < 0.0f && n.x < 13493.0f && std::fabs(p.z) < 923.0f && p.y >= -612.0f) v.x = 0.0f, c.x = 0.0f;
}

// The ball takes the context velocity (goal-local, per frame) back.
void writeBallVelocity(const Vec& v, float mirror) {
    BallRecord& b = *mtBall;
    const float V = velocityScale();
    const float vx = v.x * mirror * V, vz = v.z * mirror * V;
    b.vertSpeed = v.y * V;
    if (vx != 0.0f || vz != 0.0f) b.dir = uint16_t(mtAngleTo(0.0f, 0.0f, vx, vz));
    b.speed = int32_t(std::sqrt(vx * vx + vz * vz));
}

void applyResponse(Vec& v, const Vec& c, const NetKindParams& k, float mirror) {
    v.x += c.x * k.response;
    v.y += c.y * k.response;
    v.z += c.z * k.response;
    zeroSmall(v);
    writeBallVelocity(v, mirror);
}

// The ball's spin and side curve remade for the face of the given kind: its
// rotation (spin along its direction, curve across it) gets the rolling
// rotation of the face's tangent velocity, and the part normal to the face dies down.
void faceCurve(uint32_t kind, const Vec& v, float mirror) {
    BallRecord& b = *mtBall;
    const float V = velocityScale();
    const float ang = float(b.dir) * (6.2831853f / 65536.0f);
    const Vec d{std::cos(ang) * mirror, 0.0f, -std::sin(ang) * mirror};
    const Vec a{-d.z, 0.0f, d.x};  // across: a quarter turn anticlockwise from d seen from above
    const float along = float(b.spin) / 2.0f;
    float across = b.curveCounter ? 10000.0f / float(b.curveCounter) : 0.0f;
    if (!b.curveSide) across = -across;
    float w[3] = {along * d.x + across * a.x, 0.0f, along * d.z + across * a.z};
    // The face's normal toward the ball, by kind: 1/2 roof from above/below,
    // 3/4 the sides facing -z/+z, 5/6 the back facing -x/+x.
    static const float kNormal[7][3] = {{0, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1},
                                        {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}};
    const float* n = kNormal[kind <= 6 ? kind : 0];
    const float vel[3] = {v.x, v.y, v.z};
    const float roll[3] = {0.25f * V * (n[1] * vel[2] - n[2] * vel[1]), 0.25f * V * (n[2] * vel[0] - n[0] * vel[2]),
                           0.25f * V * (n[0] * vel[1] - n[1] * vel[0])};
    const bool still = v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
    for (int i = 0; i < 3; i++) {
        if (n[i] != 0.0f) {
            w[i] *= (kind <= 2 && still) ? 0.0f : 0.7f;
        } else {
            w[i] = roll[i];
        }
    }
    const float along2 = w[0] * d.x + w[2] * d.z;
    const float across2 = w[0] * a.x + w[2] * a.z;
    b.curveSide = across2 >= 0.0f ? 1 : 0;
    if (across2 == 0.0f) {
        b.curveCounter = 0;
    } else {
        const float c = 10000.0f / std::fabs(across2);
        b.curveCounter = c < 64.0f ? 64 : c > 128.0f ? 128 : 96;
    }
    b.spin = int32_t(along2 * 2.0f);
}

void saveVec(int slot, const Vec& v) {
    mtGoal.ctx[slot][0] = v.x;
    mtGoal.ctx[slot][1] = v.y;
    mtGoal.ctx[slot][2] = v.z;
}
Vec loadVec(int slot) { return Vec{mtGoal.ctx[slot][0], mtGoal.ctx[slot][1], mtGoal.ctx[slot][2]}; }

bool replayPlaying() {
    const uint8_t sit = mtGetSeqState(SEQ_1_SITUATION);
    return sit == SIT_11_REPLAY || sit == SIT_14_HIGHLIGHTS;
}

void classifyRegion() {
    const Vec p = loadVec(GOAL_CTX_POS), q = loadVec(GOAL_CTX_PREV);
    if (p.x < kGoalLineTouch) {
        mtGoal.region = 0;
        return;
    }
    const float dx = p.x - q.x;
    if (dx == 0.0f) return;
    const float t = (kGoalLineTouch - q.x) / dx;
    if (t < 0.0f || t >= 1.0f) return;
    const float y = q.y + t * (p.y - q.y), z = q.z + t * (p.z - q.z);
    const bool mouth = std::fabs(z) <= 939.0f && y >= -624.0f;  // between the posts, under the bar
    mtGoal.region = dx > 0.0f ? int8_t(mouth ? 1 : -1) : 0;
}

}  // namespace

uint32_t mtGoalActiveKind() {
    if (mtGoal.netFlags & 2) return 4;
    return mtGoal.netKind <= 4 ? mtGoal.netKind : 0;
}

void mtGoalUpdateRegion() {
    const bool replay = replayPlaying();
    if (uint8_t(replay) != mtGoal.replayMode) {
        if (replay) mtGoal.savedRegion = mtGoal.region;
        else mtGoal.region = mtGoal.savedRegion;
        mtGoal.replayMode = uint8_t(replay);
    }
    mtGoal.replaySource = uint8_t(replay);

    // A fade starting from a dark or settled screen hides the reset of the net.
    const int idle = sysFadeIsIdle();
    if (mtGoal.fadeWasIdle && !idle && !mtGoal.fadeWasInDone) mtGoal.restRequest = 1;
    mtGoal.fadeWasIdle = uint8_t(idle);
    mtGoal.fadeWasInDone = uint8_t(sysFadeInDone());

    mtGoal.ended = 0;
    if (rwIsActive()) {
        mtGoal.restRequest = 1;
        mtGoal.ended = 1;
        mtGoal.netFactor = 0.0f;
    } else if (!replay) {
        const BallRecord& b = *mtBall;
        const float s = mirrorOf(b.pos[0]), V = velocityScale();
        for (int i = 0; i < 3; i++) mtGoal.ctx[GOAL_CTX_PREV][i] = mtGoal.ctx[GOAL_CTX_POS][i];
        saveVec(GOAL_CTX_POS, Vec{b.pos[0] * s, b.pos[1], b.pos[2] * s});
        saveVec(GOAL_CTX_VEL, Vec{float(mtCosMul(b.dir, b.speed)) / V * s, b.vertSpeed / V,
                                  float(mtNegSinMul(b.dir, b.speed)) / V * s});
        saveVec(GOAL_CTX_CORR, Vec{0.0f, 0.0f, 0.0f});
        if (mtGoal.region == 0 || mtGoal.strongestContact < 1) mtGoal.strongestContact = 0;
        mtGoal.netFactor = 1.0f;
        classifyRegion();
        // Out of the goal again, or through the net's last limits: the net
        // eases home instead of swinging.
        const Vec p = loadVec(GOAL_CTX_POS);
        if (mtGoal.region == 0 ||
            (mtGoal.region == 1 && (p.x > 14430.0f || p.y < -960.0f || std::fabs(p.z) > 1902.0f)))
            mtGoal.ended = 1;
    } else {
        const uint8_t packed = rpReplayNetByte();
        mtGoal.region = int8_t(int(packed & 15) - 1);
        mtGoal.contactMask = uint8_t(packed >> 4);
        mtGoal.netFactor = float(recGetReplayTime()) / 8.0f;
        if (mtGoal.netFactor <= 0.0f) mtGoal.ended = 1;
        if (std::fabs(mtGoal.netFactor) > 1.0f) {
            mtGoal.netFactor = 1.0f;
            mtGoal.ended = 1;
        }
    }
}

uint32_t mtGoalFrameContacts(int region, uint32_t previousMask, uint32_t kind) {
    if (region != 1 && region != -1) return 0;
    const NetKindParams& k = mtNetKinds[kind <= 4 ? kind : 0];
    const float mirror = mirrorOf(mtBall->pos[0]);
    const Vec p = loadVec(GOAL_CTX_POS), prev = loadVec(GOAL_CTX_PREV);
    Vec v = loadVec(GOAL_CTX_VEL), c{0.0f, 0.0f, 0.0f};
    zeroSmall(v);
    const uint32_t mask = region == 1 ? insideFaces(p, v, c, k) : outsideFaces(p, prev, v, c, k);
    hardLimits(region, mask, p, v, c);
    saveVec(GOAL_CTX_CORR, c);
    if (!mask) {
        saveVec(GOAL_CTX_VEL, v);
        return 0;
    }
    const Vec before = v;
    applyResponse(v, c, k, mirror);

    const uint32_t fresh = mask & ~previousMask;
    uint32_t faceKind = 0, partCode = 0;
    if (fresh) {
        // One report per frame: back first, then the +z side, the -z side, the roof.
        const bool in = region == 1;
        if (fresh & 1) faceKind = in ? 5 : 6, partCode = in ? 11 : 8;
        else if (fresh & 8) faceKind = in ? 3 : 4, partCode = in ? 9 : 6;
        else if (fresh & 4) faceKind = in ? 4 : 3, partCode = in ? 9 : 6;
        else faceKind = in ? 2 : 1, partCode = in ? 10 : 7;
        faceCurve(faceKind, v, mirror);
        ballSetNoKicker();
        plRefCaseNoteCode11(uint8_t(partCode));
        mtGoalNoteContact(int32_t(faceKind));
    }
    // A ball the net turned round gets the push once more.
    if (before.x * v.x < 0.0f || before.y * v.y < 0.0f || before.z * v.z < 0.0f) {
        applyResponse(v, c, k, mirror);
        if (faceKind) faceCurve(faceKind, v, mirror);
    }
    saveVec(GOAL_CTX_VEL, v);
    return mask;
}

void mtGoalFrameStep() {
    const uint32_t kind = mtGoalActiveKind();
    const BallRecord& b = *mtBall;
    const bool near = std::fabs(b.pos[0]) < 14242.0f && std::fabs(b.pos[1]) < 808.0f && std::fabs(b.pos[2]) < 1231.0f;
    mtNetReset(&mtGoal, &mtNet);
    mtGoalUpdateRegion();
    if (!mtGoal.inNet && mtGoal.region == 0) {
        // Nothing in or against a goal: nothing to report either.
        mtGoal.contactMask = 0;
        mtGoal.goalEvent = 0;
        mtGoal.packedState = 1;
        return;
    }
    if (mtGoal.region > 1 || mtGoal.region < -1) mtGoal.region = 0;
    if (!mtGoal.ended && !mtGoal.replaySource) {
        const uint32_t mask = mtGoalFrameContacts(mtGoal.region, mtGoal.contactMask, kind);
        mtGoal.contactMask = uint8_t(near ? mask : 0);
    } else if (!mtGoal.replaySource) {
        mtGoal.contactMask = 0;  // a ball that has left touches nothing; its next touch is new
    }
    const uint32_t partMask = mtGoal.region == -1 ? mtGoal.contactMask : 15;
    if (!ReceptionGuard && near && mtNetBallPush(partMask) > 0) {
        mtGoal.netFlags |= 1;
        mtGoal.inNet = 1;
    }
    if (!mtGoal.netFreeze) {
        // A net the ball still touches is not at rest, however slight the stretch.
        if (mtNetRelax(mtGoal.ended, std::fabs(mtGoal.netFactor)) == 0 && mtGoal.contactMask == 0)
            mtGoal.restRequest = 1;
        if (!ReceptionGuard && near) mtNetBallPush(partMask);
    }
    if (mtGoal.inNet) mtNetUpdateMesh();
    fxGoalNetsSetOverride(mtGoal.inNet);
    mtGoal.goalEvent = (mtGoal.region != 0 && mtGoal.inNet) ? uint8_t(mtGoal.contactMask != 0) : 0;
    mtGoal.packedState = uint8_t(mtGoal.contactMask * 16 + ((mtGoal.region + 1) & 15));
}

void mtGoalInit() {
    std::memset(&mtGoal, 0, sizeof mtGoal);
    std::memset(&mtNet, 0, sizeof mtNet);
    mtGoal.netKind = fxSceneGetByte15();
    if (mtGoal.netKind > 4) mtGoal.netKind = 0;  // only five kinds of net exist
    mtGoal.netFactor = 1.0f;
    mtGoal.contactPart = 255;
    mtGoal.packedState = 1;
    mtGoal.fadeWasIdle = uint8_t(sysFadeIsIdle());
    mtGoal.fadeWasInDone = uint8_t(sysFadeInDone());
    mtNetBuild(&mtNet);
    mtGoal.restRequest = 1;
    mtNetReset(&mtGoal, &mtNet);
}

void mtGoalNetSetRestFlag() { mtGoal.restRequest = 1; }
void mtGoalNetSetFreeze(uint8_t v) { mtGoal.netFreeze = v; }
uint8_t mtGoalGetInNet() { return mtGoal.inNet; }
int32_t mtGoalGetStrongestContact() { return mtGoal.strongestContact; }
void mtGoalNoteContact(int32_t v) {
    if (v > mtGoal.strongestContact || mtGoal.region == 0) mtGoal.strongestContact = v;
}
int mtGoalGetRegion() { return mtGoal.region; }
uint8_t mtGoalGetPackedState() { return mtGoal.packedState; }
uint8_t* mtGoalGetEvent() { return &mtGoal.goalEvent; }

void mtGoalReportFrameHit(uint32_t code) {
    mtGoal.frameHitCode = code;
    ballSetNoKicker();
    // The frame part: 1 a post, 2 the crossbar, 4 a corner flag or stanchion.
    plRefCaseNoteCode11(uint8_t(code == 1 ? 1 : code == 2 ? 2 : 4));
}

uint32_t mtGoalBodySide(float x, float z, uint32_t angle, uint8_t* direction) {
    if (std::fabs(x) < 13440.0f) return 0;
    const float a = float(angle & 0xffffu) * (6.2831853f / 65536.0f);
    const float s = std::cos(a) * mirrorOf(x) + std::sin(a) * z / 1000.0f;
    // Facing out of the goal the body presses back and sides from inside;
    // facing the pitch it leans on the sides from behind.
    if (direction) *direction = s >= 0.0f ? 1 : 255;
    return s >= 0.0f ? 13 : 12;
}

void mtGoalBodyPush(float x, float y, float z, uint32_t angle) {
    uint8_t dir = 0;
    const uint32_t part = mtGoalBodySide(x, z, angle, &dir);
    if (!part) return;
    const float s = mirrorOf(x);
    const float local[3] = {x * s, y, z * s};
    mtNetPointPush(local, part, dir == 1);
    mtGoal.netFlags |= 2;
    mtGoal.inNet = 1;
}

void mtGoalStateReset() {
    std::memset(&mtGoal, 0, sizeof mtGoal);
    mtFlagHitByte = 0;
    std::memset(&mtNet, 0, sizeof mtNet);
    mtGoal.netFactor = 1.0f;
    mtGoal.packedState = 1;
    fxGoalNetsReset();
}
