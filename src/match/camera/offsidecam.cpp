// The offside replay's shot (replay camera kind 6). The three persons who
// make the call (offender, passer, the defender nearest the line) are taken
// as they stood at the pass; the shot picks one of three eyes on the main
// stand's side of the attacked half by how they stand, or looks along the
// line when they would stand too close on screen, and then nudges the
// look-at point and the zoom each frame while one of them is beyond a
// border of the picture.
#include "match/camera/offsidecam.h"

#include <algorithm>
#include <cmath>

#include "match/camera/replay/cursor.h"
#include "match/core/offside.h"
#include "match/core/person.h"
#include "runtime/view.h"

CamOffsideState camOffside;

namespace {

// The eyes by framing kind (x on the attacked half's side).
constexpr float kEye[3][3] = {{10240.0f, -2090.0f, 11640.0f}, {0.0f, -3584.0f, 13640.0f}, {10240.0f, -3584.0f, 11640.0f}};
constexpr float kZoomBase[3] = {869.0f, 1097.0f, 1020.0f};   // projection distance by framing kind
constexpr float kLiftScale[3] = {1500.0f, 2000.0f, 2200.0f};  // look-at height per unit of depth, by framing kind
constexpr float kScreenHalfWidth = 210.0f, kScreenHalfHeight = 180.0f;  // inside the 512 x 448 picture
constexpr float kNearLine = 500.0f, kNearLineMargin = 50.0f;  // an offender this near the line needs room
constexpr float kDefenderReach = 1000.0f;
constexpr int kNoDefender = 3;
constexpr float kMiddle = 4000.0f;          // all three this near the halfway line: the centre eye
constexpr float kNearSpread = 3000.0f;      // along the pitch, for the near eye
constexpr float kPasserDepth = 0.25776148f; // the near eye's reach grows as the passer is farther from it
constexpr float kTouchline = 8729.0f, kGoalLine = 13466.0f, kTouchlineOut = 8730.0f;
constexpr float kSpreadWide = 420.0f, kSpreadTight = 400.0f, kSpreadZoom = 0.6f;
constexpr float kLineZoomDist = 500.0f;
constexpr float kLiftPerDepth = 5.728033e-05f;  // 1 / (2 x the touchline's z)
constexpr float kCloseZoom = 700.0f, kCloseZoomRef = 900.0f, kCloseLift = 6.5f;
constexpr float kCentreEyeZ = 3000.0f, kEyeZPerDist = 10.0f;
constexpr float kShift = 6.0f;              // look-at units per screen unit of overflow
constexpr int kSettleFrames = 5;
constexpr float kSettleChange = 1.0f;
constexpr int16_t kCounterMax = 10000;
constexpr float kDistFilter = 18.0f;        // of the view's projection distance, against 1 of the wanted
constexpr float kSmooth = 11.0f;            // of the view's look-at, against 1 of the nudged
constexpr float kLowestDist = 200.0f;       // the view's least projection distance
// The line view: from behind the offender's end of the line, high over the far side.
constexpr float kLineBack = 1.5f, kLineEyeY = -4859.76f, kLineEyeZ = 17420.08f;
constexpr float kLineAtY = 795.25f, kLineAtZ = 4577.5f, kLineDist = 1025.0f;

int validPerson(int p) { return p == 255 ? 1 : p % 23; }
bool present(const ReplayPersonEntry& e) { return e.x != RP_EMPTY_X; }
bool noBorder(uint8_t b) { return b == OFFSIDE_BORDER_NONE || b == OFFSIDE_BORDER_NONE_ALT; }
float sign(float v) { return v < 0.0f ? -1.0f : 1.0f; }

void normalise(float v[3]) {
    const float l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (l <= 0.0f) return;
    for (int a = 0; a < 3; a++) v[a] /= l;
}

// The view's forward, screen-right and screen-down directions in pitch units.
bool viewAxes(float f[3], float r[3], float d[3]) {
    float e[3], t[3];
    sysViewGetEye(e);
    sysViewGetTarget(t);
    for (int a = 0; a < 3; a++) f[a] = t[a] - e[a];
    if (f[0] == 0.0f && f[1] == 0.0f && f[2] == 0.0f) return false;
    normalise(f);
    r[0] = -f[2];
    r[1] = 0.0f;
    r[2] = f[0];
    if (r[0] == 0.0f && r[2] == 0.0f) r[0] = 1.0f;  // straight down: any side will do
    normalise(r);
    d[0] = r[1] * f[2] - r[2] * f[1];
    d[1] = r[2] * f[0] - r[0] * f[2];
    d[2] = r[0] * f[1] - r[1] * f[0];
    return true;
}

void lineView(const CamOffsideTrio& t, float line, float s) {
    const float eye[3] = {line - std::fabs(t.x[0] - line) * s * kLineBack, kLineEyeY, kLineEyeZ};
    const float at[3] = {(line + t.x[0]) / 2.0f, kLineAtY, kLineAtZ};
    sysViewSetEyeV(eye);
    sysViewSetTargetV(at);
    sysViewSetScreenDist(kLineDist);
}

// The wanted distance from how far apart the three stand on screen.
void zoom(const CamOffsideTrio& t) {
    CamOffsideState& c = camOffside;
    float lo = 0.0f, hi = 0.0f;
    bool any = false;
    for (int p : {t.offender, t.passer, t.defender}) {
        float sp[2];
        if (!camOffsideScreenPoint(mtPersons[p].pos, sp)) continue;
        lo = any ? std::min(lo, sp[0]) : sp[0];
        hi = any ? std::max(hi, sp[0]) : sp[0];
        any = true;
    }
    const float spread = hi - lo;
    c.zoomDist = kZoomBase[c.frameKind];
    if (spread > kSpreadWide) c.zoomDist -= kSpreadZoom * (spread - kSpreadWide);
    else if (spread < kSpreadTight) {
        c.frameKind = OFFSIDE_FRAME_3_LINE;
        c.zoomDist = kLineZoomDist;
    }
}

// Nudges toward the border overflowed, or out when that would not help.
void shift(uint8_t reported, float o, const float r[3], const float d[3]) {
    CamOffsideState& c = camOffside;
    const bool bothSides = (reported & (OFFSIDE_BORDER_RIGHT | OFFSIDE_BORDER_LEFT)) ==
                           (OFFSIDE_BORDER_RIGHT | OFFSIDE_BORDER_LEFT);
    const bool bothEnds = (reported & (OFFSIDE_BORDER_BOTTOM | OFFSIDE_BORDER_TOP)) ==
                          (OFFSIDE_BORDER_BOTTOM | OFFSIDE_BORDER_TOP);
    const bool known = reported != 0 && (reported & 0x0F) == 0 && !bothSides && !bothEnds;
    if (camOffsideBorderIs(c.border, reported) || (!known && noBorder(c.border))) {
        c.distShift -= o;
        c.border = c.border == OFFSIDE_BORDER_NONE ? OFFSIDE_BORDER_NONE_ALT : OFFSIDE_BORDER_NONE;
        return;
    }
    if (!known) {
        c.distShift -= kShift * o / 7.0f;
        c.border = OFFSIDE_BORDER_NONE;
        return;
    }
    // A corner: the second report, the picture's top or bottom, decides.
    const uint8_t b = (reported & (OFFSIDE_BORDER_BOTTOM | OFFSIDE_BORDER_TOP)) ? uint8_t(reported & 0xC0) : reported;
    switch (b) {
    case OFFSIDE_BORDER_RIGHT: c.offset[0] += sign(r[0]) * kShift * o; break;
    case OFFSIDE_BORDER_LEFT: c.offset[0] -= sign(r[0]) * kShift * o; break;
    case OFFSIDE_BORDER_BOTTOM: c.offset[1] += sign(d[2]) * kShift * o; break;
    default: c.offset[1] -= sign(d[2]) * kShift * o; break;
    }
    c.border = b;
}

}  // namespace

void camOffsideReset() {
    camOffside = CamOffsideState{};
    camOffside.border = OFFSIDE_BORDER_NONE;
}

int camOffsideNearestDefender(const ReplayFrame& pass, int offender, float lineX) {
    const int first = offender >= 1 && offender <= 11 ? 12 : 1;
    int best = -1;
    float bestD = kDefenderReach;
    for (int p = first; p < first + 11; p++) {
        const ReplayPersonEntry& e = pass.persons[p];
        if (!present(e)) continue;
        const float d = std::fabs(float(e.x) - lineX);
        if (d < bestD || (best < 0 && d == bestD)) {  // the first of equals
            best = p;
            bestD = d;
        }
    }
    return best < 0 ? kNoDefender : best;
}

CamOffsideTrio camOffsideTrioAtPass(const ReplayFrame& pass, int offender, int passer, float lineX) {
    CamOffsideTrio t{};
    t.offender = validPerson(offender);
    t.passer = validPerson(passer);
    t.defender = camOffsideNearestDefender(pass, t.offender, lineX);
    const int who[3] = {t.offender, t.passer, t.defender};
    for (int k = 0; k < 3; k++) {
        const ReplayPersonEntry& e = pass.persons[who[k]];
        // Someone absent from the frame stands for the line's middle.
        t.x[k] = present(e) ? float(e.x) : lineX;
        t.z[k] = present(e) ? float(e.z) : 0.0f;
    }
    return t;
}

int camOffsideFrameKind(const CamOffsideTrio& t) {
    if (std::fabs(t.x[0]) < kMiddle && std::fabs(t.x[1]) < kMiddle && std::fabs(t.x[2]) < kMiddle)
        return OFFSIDE_FRAME_1_CENTRE;
    // Along the pitch, from the offender to the farther of passer and defender.
    const float along = std::max(std::fabs(t.x[0] - t.x[1]), std::fabs(t.x[0] - t.x[2]));
    const float reach = kNearSpread - (t.z[1] - kTouchline) * kPasserDepth;
    return along < reach ? OFFSIDE_FRAME_0_NEAR : OFFSIDE_FRAME_2_FAR;
}

int camOffsideScreenPoint(const float p[3], float out[2]) {
    float f[3], r[3], d[3], e[3];
    if (!viewAxes(f, r, d)) return 0;
    sysViewGetEye(e);
    const float v[3] = {p[0] - e[0], p[1] - e[1], p[2] - e[2]};
    const float depth = v[0] * f[0] + v[1] * f[1] + v[2] * f[2];
    if (depth <= 1.0f) return 0;
    const float dist = sysViewGetScreenDist();
    out[0] = dist * (v[0] * r[0] + v[1] * r[1] + v[2] * r[2]) / depth;
    out[1] = dist * (v[0] * d[0] + v[1] * d[1] + v[2] * d[2]) / depth;
    return 1;
}

uint8_t camOffsideBorder(const CamOffsideTrio& t, float lineX, float* overflow) {
    constexpr uint8_t kBits[4] = {OFFSIDE_BORDER_RIGHT, OFFSIDE_BORDER_LEFT, OFFSIDE_BORDER_BOTTOM, OFFSIDE_BORDER_TOP};
    uint8_t mask = 0;
    float most = 0.0f;
    const int who[3] = {t.offender, t.passer, t.defender};
    for (int k = 0; k < 3; k++) {
        const float* pos = mtPersons[who[k]].pos;
        float sp[2];
        if (!camOffsideScreenPoint(pos, sp)) continue;
        const float margin = k == 0 && std::fabs(pos[0] - lineX) < kNearLine ? kNearLineMargin : 0.0f;
        const float over[4] = {sp[0] + margin - kScreenHalfWidth, -sp[0] + margin - kScreenHalfWidth,
                               sp[1] + margin - kScreenHalfHeight, -sp[1] + margin - kScreenHalfHeight};
        for (int b = 0; b < 4; b++)
            if (over[b] > 0.0f) {
                mask |= kBits[b];
                most = std::max(most, over[b]);
            }
    }
    if (overflow) *overflow = most;
    return mask;
}

int camOffsideBorderIs(uint8_t recorded, uint8_t reported) {
    uint8_t opposite = 0;
    switch (recorded) {
    case OFFSIDE_BORDER_RIGHT: opposite = OFFSIDE_BORDER_LEFT; break;
    case OFFSIDE_BORDER_LEFT: opposite = OFFSIDE_BORDER_RIGHT; break;
    case OFFSIDE_BORDER_BOTTOM: opposite = OFFSIDE_BORDER_TOP; break;
    case OFFSIDE_BORDER_TOP: opposite = OFFSIDE_BORDER_BOTTOM; break;
    default: return 0;
    }
    return (reported & opposite) ? 1 : 0;
}

float camOffsideLift(float eyeZ, float dist, uint8_t frameKind) {
    float lift = (kTouchline - eyeZ) * kLiftPerDepth * kLiftScale[frameKind < 3 ? frameKind : 0];
    if (dist < kCloseZoom) lift += (kCloseZoomRef - dist) * kCloseLift;
    return lift;
}

void camOffsideCamera() {
    CamOffsideState& c = camOffside;
    const uint16_t pass = uint16_t(refOffside.passReplayFrame % RP_RING_FRAMES);
    const float line = refOffside.lineX;
    const CamOffsideTrio t = camOffsideTrioAtPass(rpRing.frames[pass], refOffside.offender, refOffside.passer, line);
    const float s = t.x[0] > 0.0f ? 1.0f : -1.0f;
    if (c.counter == 0) {
        c.frameKind = uint8_t(camOffsideFrameKind(t));
        c.zoomDist = kZoomBase[c.frameKind];
    }
    if (c.counter == 1 && c.frameKind != OFFSIDE_FRAME_3_LINE) zoom(t);
    if (c.frameKind == OFFSIDE_FRAME_3_LINE) {
        lineView(t, line, s);
        if (c.counter < kCounterMax) c.counter++;
        return;
    }
    float viewAt[3], f[3], r[3], d[3];
    sysViewGetTarget(viewAt);
    const float viewDist = sysViewGetScreenDist();
    const bool axes = viewAxes(f, r, d);
    // The middle of the three at the pass.
    float lo[2] = {kGoalLine, kTouchlineOut}, hi[2] = {-kGoalLine, -kTouchlineOut};
    for (int k = 0; k < 3; k++) {
        lo[0] = std::min(lo[0], t.x[k]);
        hi[0] = std::max(hi[0], t.x[k]);
        lo[1] = std::min(lo[1], t.z[k]);
        hi[1] = std::max(hi[1], t.z[k]);
    }
    const float cx = (lo[0] + hi[0]) / 2.0f, cz = (lo[1] + hi[1]) / 2.0f;
    // A frame's nudge is that frame's alone: kept from frame to frame it
    // would carry the look-at on past the border it was meant for.
    c.offset[0] = c.offset[1] = 0.0f;
    if (c.counter >= 1 && axes) {
        float o = 0.0f;
        const uint8_t reported = camOffsideBorder(t, line, &o);
        if (c.settled) {
            c.offset[0] *= 0.5f;
            c.offset[1] *= 0.5f;
            c.distShift -= o / 2.0f;
        } else if (o > 0.0f) {
            shift(reported, o, r, d);
        }
    }
    float dist = std::max((kDistFilter * viewDist + std::max(c.zoomDist + c.distShift, kLowestDist)) / (kDistFilter + 1.0f),
                          kLowestDist);
    float eye[3] = {kEye[c.frameKind][0] * s, kEye[c.frameKind][1], kEye[c.frameKind][2]};
    // The eye stands no deeper behind the three's middle than the framing
    // allows; measured against the framing's own zoom, so that zooming out
    // does not pull the eye in after it.
    const float depthCap = c.frameKind == OFFSIDE_FRAME_1_CENTRE ? kCentreEyeZ : kEyeZPerDist * kZoomBase[c.frameKind];
    const bool capped = eye[2] - cz > depthCap;
    if (capped) eye[2] = cz + depthCap;
    // Where the sight line through the middle meets the look-at depth.
    const float atZ = cz + c.offset[1];
    const float lookX = std::fabs(cz - eye[2]) > 0.0f ? eye[0] + (cx - eye[0]) * (atZ - eye[2]) / (cz - eye[2]) : cx;
    const float lift = camOffsideLift(eye[2], dist, c.frameKind);
    float at[3];
    if (c.counter == 0) {
        at[0] = lookX;
        at[1] = lift;
        at[2] = cz;
    } else if (c.counter == 1) {
        at[0] = viewAt[0] + c.offset[0] + (lookX - float(c.prevLookX));
        at[1] = lift;
        at[2] = viewAt[2] + c.offset[1];
    } else {
        at[0] = (kSmooth * viewAt[0] + viewAt[0] + c.offset[0]) / (kSmooth + 1.0f);
        at[1] = viewAt[1];
        at[2] = (kSmooth * viewAt[2] + viewAt[2] + c.offset[1]) / (kSmooth + 1.0f);
    }
    if (rpCursor.frame == pass && c.counter > 0) {
        // Held on the pass: the picture the call is judged on stays put.
        std::copy(viewAt, viewAt + 3, at);
        dist = viewDist;
    }
    if ((c.counter > kSettleFrames && std::fabs(dist - viewDist) > kSettleChange) || capped) c.settled = 1;
    sysViewSetEyeV(eye);
    sysViewSetTargetV(at);
    sysViewSetScreenDist(dist);
    if (c.counter < kCounterMax) c.counter++;
    c.prevLookX = int16_t(std::clamp(lookX, -32768.0f, 32767.0f));
}
