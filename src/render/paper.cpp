// The paper pieces tumble by a fixed spin while gravity is added to their
// place (never to their speed); the streamers' tails hang at most 20 behind
// the point before them and sway more the longer the throw has flown.
#include "render/paper.h"

#include <cmath>
#include <cstring>

#include "render/cone.h"
#include "render/fxgeom.h"
#include "render/prim3d.h"
#include "render/scenepoints.h"
#include "render/view/view.h"
#include "runtime/fade.h"
#include "runtime/view.h"

// Both pointers double as the created flag: a create function aims its pointer at a static record
// below, a destroy function only sets it to null, and step, throw and draw return at once on null.
// Steps change the record and the draws read what the last step left, so a step belongs before a
// draw. Nothing is allocated or freed.
FxPaperRecord* fxPaper;
FxStreamerRecord* fxStreamers;

namespace {

FxPaperRecord gPaper;
FxStreamerRecord gStreamers;

constexpr uint16_t kVideo50Hz = 1;
constexpr float kDeg = 0.017453292f;
constexpr float kGround = -1.0f;  // pieces lie just above the pitch
constexpr uint8_t kFade = 4;
constexpr uint8_t kPaperGrey = 175;
constexpr float kPieceEdge = 6.0f;
constexpr float kSpin60[3] = {0.17453293f, 0.12217305f, 0.2443461f};  // 10, 7, 14 degrees a step
// The 50 Hz values are 1.2 times the 60 Hz ones: 50 steps of 12 degrees turn as far as 60 steps of
// 10, namely 600 degrees. The fall and the throw speeds keep the same ratio.
constexpr float kSpin50[3] = {0.20943953f, 0.14660767f, 0.29321533f};
constexpr float kFall60 = 3.0f, kFall50 = 3.6f;
constexpr float kThrowReach = 600.0f;  // the cone's length, and how far behind the stand front a throw starts
constexpr uint16_t kCells = 100;  // a 10 x 10 grid over the cone
constexpr float kCell = 0.1f, kJitter = 0.1f, kNearest = 0.7f, kFarthest = 0.3f;

constexpr uint8_t kStreamerGrey = 189;
constexpr float kStreamerWidth = 2.0f;
constexpr float kClimbBase = -0.1f, kClimbRandom = 0.6f;
constexpr float kSpeed60 = 5.0f, kSpeedRandom60 = 10.0f, kGravity60 = 0.1f;
constexpr float kSpeed50 = 6.0f, kSpeedRandom50 = 12.0f, kGravity50 = 0.12f;
constexpr uint16_t kPhases = 60;
constexpr uint32_t kOldest = 120;
constexpr float kAirDrag = 0.99f;
constexpr float kTailSink = 2.0f, kSpacing = 20.0f;
constexpr float kSwayAge = 240.0f;
constexpr float kSwaySlow = 60.0f, kSwayFast = 30.0f;  // steps of the head's sway, and the tail's
// One part in FX_STREAMER_FADE (30); the two must change together, or the alpha no longer runs
// down to the end of the fade.
constexpr float kFadeStep = 0.033333335f;
constexpr float kTwoPi = 6.2831855f;

// Asked anew at each call, whereas the paper's spin matrix is chosen once, in fxPaperCreate.
bool fiftyHz() { return sysGetVideoRate() == kVideo50Hz; }
float paperFall() { return fiftyHz() ? kFall50 : kFall60; }

void sub(const float a[3], const float b[3], float out[3]) {
    for (int i = 0; i < 3; i++) out[i] = a[i] - b[i];
}
float length(const float v[3]) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// v times the 3 x 3 part of a row-vector matrix.
void turn(float v[3], const float m[16]) {
    // The whole result is built before it is copied back, since v is both input and output.
    const float r[3] = {v[0] * m[0] + v[1] * m[4] + v[2] * m[8], v[0] * m[1] + v[1] * m[5] + v[2] * m[9],
                        v[0] * m[2] + v[1] * m[6] + v[2] * m[10]};
    std::memcpy(v, r, sizeof r);
}

void setAlpha(GameVertex* quad, uint8_t alpha) {
    for (int k = 0; k < 4; k++) quad[k].rgba[3] = alpha;
}
// Stops at 0 instead of wrapping the byte. Corner 0 speaks for all four, as setAlpha gives them
// one value. From 255 a piece takes 64 steps to vanish: 63 steps of 4 leave 3, and the next gives
// 0.
void fadeQuad(GameVertex* quad) { setAlpha(quad, quad[0].rgba[3] <= kFade ? 0 : uint8_t(quad[0].rgba[3] - kFade)); }

// Moves one piece by a step. The corners are state as well as output: the edges are not stored
// anywhere else, so they are read back from corners 0, 1 and 2, turned, and written again around
// the new centre.
void movePiece(FxPaperRecord& r, int i) {
    GameVertex* q = &r.verts[4 * i];
    float* c = r.centre[i];
    float a[3] = {q[1].x - q[0].x, q[1].y - q[0].y, q[1].z - q[0].z};
    float b[3] = {q[2].x - q[0].x, q[2].y - q[0].y, q[2].z - q[0].z};
    for (int k = 0; k < 3; k++) c[k] += r.vel[i][k];
    c[1] += paperFall();
    // With y down, a smaller y is higher, so this means the piece is still in the air.
    if (c[1] < kGround) {
        turn(a, r.spin);
        turn(b, r.spin);
    } else {
        // Resting exactly at kGround makes the height test in fxPaperStep fail from now on, which
        // is what switches the piece from moving to fading.
        c[1] = kGround;
        fxPieceLieFlat(a, b, kPieceEdge);
    }
    fxPieceCorners(q, c, a, b);
}

// ---- the streamers

float streamerGravity() { return fiftyHz() ? kGravity50 : kGravity60; }

// Fills a streamer slot for a new throw. On false the slot is untouched and stays inactive, so the
// next step tries again. The strip's vertices are not written here; flyStreamer must follow before
// a draw.
bool throwStreamer(FxStreamer& s, const float m[16]) {
    float head[3], dir[3];
    if (!fxSpawnPointOnScreen(m, head, dir, kClimbBase - sysRandomF(kClimbRandom), FX_SPAWN_STREAMERS)) return false;
    s.active = 1;
    s.headFlying = 1;
    s.landed = 0;
    s.phase = sysRandom(kPhases);
    s.age = 0;
    const float speed = fiftyHz() ? sysRandomF(kSpeedRandom50) + kSpeed50 : sysRandomF(kSpeedRandom60) + kSpeed60;
    for (int a = 0; a < 3; a++) s.vel[a] = dir[a] * speed;
    // Across the throw, level: velocity x (0, -1, 0).
    const float across[3] = {s.vel[2], 0.0f, -s.vel[0]};
    const float len = length(across);
    // Half the ribbon's width as a vector, always level. A velocity of (3, y, 4) gives across (4,
    // 0, -3) with length 5, hence (1.6, 0, -1.2). A throw straight up or down has no level
    // direction and gets a ribbon of no width instead of a division by zero.
    for (int a = 0; a < 3; a++) s.half[a] = len > 0.0f ? kStreamerWidth * across[a] / len : 0.0f;
    std::memcpy(s.pts[0], head, sizeof head);
    for (int k = 1; k < FX_STREAMER_POINTS; k++) {
        s.flying[k - 1] = 1;
        // The tail starts out straight behind the head, point k lying 2k velocities back.
        for (int a = 0; a < 3; a++) s.pts[k][a] = s.pts[k - 1][a] - 2.0f * s.vel[a];
    }
    s.colour[0] = s.colour[1] = s.colour[2] = kStreamerGrey;
    // A slot used before still holds the faded alpha of its last landing.
    s.colour[3] = 255;
    return true;
}

// Advances a thrown streamer by one step and rebuilds its strip. The head moves first and the
// points follow in order, because each is held to the new place of the one before it.
void flyStreamer(FxStreamer& s, const float m[16]) {
    if (s.headFlying) {
        // Age stops at 120, and also when the head lands, so the strength of the sway then stays
        // as it is while the rest of the tail sinks.
        if (s.age < kOldest) s.age++;
        s.vel[0] *= kAirDrag;
        s.vel[2] *= kAirDrag;
        // Drag and gravity balance in the long run: at 60 Hz the downward speed approaches 0.1 /
        // (1 - 0.99) = 10 a step.
        s.vel[1] = s.vel[1] * kAirDrag + streamerGravity();
        for (int a = 0; a < 3; a++) s.pts[0][a] += s.vel[a];
        if (s.pts[0][1] > kGround) {
            s.pts[0][1] = kGround;
            s.headFlying = 0;
        }
    }
    for (int k = 1; k < FX_STREAMER_POINTS; k++) {
        if (!s.flying[k - 1]) continue;
        float* p = s.pts[k];
        p[1] += kTailSink;
        const float share = float(k - 1) / float(FX_STREAMER_POINTS - 2);
        // Share runs from 0 at point 1 to 1 at point 12, so the period shortens from 60 steps to
        // 30 and is never 0 for the remainder and division below.
        const uint32_t period = uint32_t((1.0f - share) * kSwaySlow + share * kSwayFast);
        // The share also shifts the sine by up to a full turn, so the sway runs along the tail as
        // a wave. At the greatest age the weight is at most 120 / 240 = 0.5 of the half width, a
        // shift of 1 unit a step.
        const float w = (float(s.age) / kSwayAge) * std::sin(kTwoPi * (float(s.phase % period) / float(period) + share));
        for (int a = 0; a < 3; a++) p[a] += w * s.half[a];
        float d[3];
        sub(p, s.pts[k - 1], d);
        const float len = length(d);
        // A point too far off is drawn straight back to 20 units; a nearer one is left alone. An
        // offset of (0, 30, 40) is 50 long and becomes (0, 12, 16). The ground test comes after,
        // on the final place.
        if (len > kSpacing)
            for (int a = 0; a < 3; a++) p[a] = s.pts[k - 1][a] + d[a] * (kSpacing / len);
        if (p[1] > kGround) {
            p[1] = kGround;
            s.flying[k - 1] = 0;
            // The last point alone starts the fade. From the next step fxStreamersStep no longer
            // calls this function, so every point stays where it is.
            if (k == FX_STREAMER_POINTS - 1) s.landed = 1;
        }
    }
    if (fxIsPointOffscreen(m, s.pts[0]) && fxIsPointOffscreen(m, s.pts[FX_STREAMER_POINTS - 1])) {
        s.active = 0;  // gone from view: thrown again on the next step
        return;
    }
    s.phase++;
    for (int k = 0; k < FX_STREAMER_POINTS; k++)
        for (int side = 0; side < 2; side++) {
            // Each point gives two neighbouring vertices, one on either edge, in the order the
            // triangle strip needs.
            GameVertex& v = s.verts[2 * k + side];
            const float sign = side ? 1.0f : -1.0f;
            v.x = s.pts[k][0] + sign * s.half[0];
            v.y = s.pts[k][1] + sign * s.half[1];
            v.z = s.pts[k][2] + sign * s.half[2];
        }
}

}  // namespace

// The old b is ignored: it becomes a turned by a quarter in the ground plane. With a = (3, 5, 4)
// and edge 6 the heading is (0.6, 0.8), giving a = (3.6, 0, 4.8) and b = (4.8, 0, -3.6).
void fxPieceLieFlat(float a[3], float b[3], float edge) {
    const float flat = std::sqrt(a[0] * a[0] + a[2] * a[2]);
    // An upright edge has no heading to keep and would divide by zero, so a fixed one is used.
    if (flat == 0.0f) {
        const float na[3] = {0.0f, 0.0f, -edge}, nb[3] = {edge, 0.0f, 0.0f};
        std::memcpy(a, na, sizeof na);
        std::memcpy(b, nb, sizeof nb);
        return;
    }
    const float hx = a[0] / flat, hz = a[2] / flat;
    a[0] = edge * hx, a[1] = 0.0f, a[2] = edge * hz;
    b[0] = edge * hz, b[1] = 0.0f, b[2] = -edge * hx;
}

// Corners go start, start + a, start + b, start + a + b; movePiece depends on this order to
// recover the edges. Colour and alpha are left alone.
void fxPieceCorners(GameVertex* quad, const float centre[3], const float a[3], const float b[3]) {
    float c0[3];
    for (int k = 0; k < 3; k++) c0[k] = centre[k] - (a[k] + b[k]) * 0.5f;
    quad[0].x = c0[0], quad[0].y = c0[1], quad[0].z = c0[2];
    quad[1].x = c0[0] + a[0], quad[1].y = c0[1] + a[1], quad[1].z = c0[2] + a[2];
    quad[2].x = c0[0] + b[0], quad[2].y = c0[1] + b[1], quad[2].z = c0[2] + b[2];
    quad[3].x = c0[0] + a[0] + b[0], quad[3].y = c0[1] + a[1] + b[1], quad[3].z = c0[2] + a[2] + b[2];
}

void fxPaperCreate() {
    FxPaperRecord& r = gPaper;
    r = FxPaperRecord{};
    fxBuildSpinMatrix(r.spin, fiftyHz() ? kSpin50 : kSpin60);
    const float s5 = std::sin(5.0f * kDeg), c5 = std::cos(5.0f * kDeg);
    const float s60 = std::sin(60.0f * kDeg), c60 = std::cos(60.0f * kDeg);
    // Unit directions around +z: 5 degrees to either side in height and 60 degrees to either side
    // across. Each throw turns them towards its own aim.
    const float cone[4][3] = {{0.0f, s5, c5}, {0.0f, -s5, c5}, {s60, 0.0f, c60}, {-s60, 0.0f, c60}};
    std::memcpy(r.cone, cone, sizeof cone);
    // Alpha is left out on purpose: alpha 0 is what marks a piece as free to throw.
    for (GameVertex& v : r.verts) v.rgba[0] = v.rgba[1] = v.rgba[2] = kPaperGrey;
    r.batch = PrimRecord{PRIM_BATCH_QUADS, FX_PAPER_PIECES, {255, 255, 255, 255}, r.verts, nullptr};
    fxPaper = &r;
}
void fxPaperDestroy() { fxPaper = nullptr; }

// Also gives 0 when the part is not created, the index is out of range or the facing has no level
// part. The piece keeps its old state in each of these cases.
int fxPaperThrow(int piece) {
    if (!fxPaper || piece < 0 || piece >= FX_PAPER_PIECES) return 0;
    FxPaperRecord& r = *fxPaper;
    float point[3], facing[3];
    if (!fxSpawnPointOnScreen(grViewGetViewClipMatrix(), point, facing, 0.0f, FX_SPAWN_PAPER)) return 0;
    const float level = std::sqrt(facing[0] * facing[0] + facing[2] * facing[2]);
    if (level == 0.0f) return 0;  // a stand facing nowhere throws nothing
    const float aim[3] = {facing[0] / level, 0.0f, facing[2] / level};
    fxConeTurn(r.cone, aim, kThrowReach, r.turned);
    const uint32_t cell = sysRandom(kCells);
    // The cell picks a square of the grid and the jitter a place within it: cell 37 starts at u =
    // 0.7, v = 0.3.
    const float u = float(cell % 10) * kCell + sysRandomF(kJitter);
    const float v = float(cell / 10) * kCell + sysRandomF(kJitter);
    const float j1 = sysRandomF(kJitter), j3 = sysRandomF(kJitter);
    const float k = kNearest + sysRandomF(kFarthest);
    const float jitter[4] = {0.0f, j1, 0.0f, j3};
    float offset[3];
    fxConeMix(r.turned, u, v, jitter, offset);
    float* c = r.centre[piece];
    for (int a = 0; a < 3; a++) c[a] = point[a] + offset[a] * k - kThrowReach * aim[a];
    const float g = paperFall();
    const uint32_t signs = sysRandom(4);
    // Two bits of one random number choose the signs of the x and z scatter independently.
    const float s1 = signs & 1 ? -1.0f : 1.0f, s2 = signs & 2 ? -1.0f : 1.0f;
    r.vel[piece][0] = g * facing[0] + s1 * sysRandomF(g / 2);
    r.vel[piece][1] = sysRandomF(g * 0.1f);
    r.vel[piece][2] = g * facing[2] + s2 * sysRandomF(g / 2);
    // A square of the thrown size in its own plane.
    const float a[3] = {0.0f, kPieceEdge, 0.0f}, b[3] = {kPieceEdge, 0.0f, 0.0f};
    GameVertex* q = &r.verts[4 * piece];
    fxPieceCorners(q, c, a, b);
    // From here on fxPaperStep counts the piece as thrown.
    setAlpha(q, 255);
    return 1;
}

void fxPaperStep() {
    if (!fxPaper) return;
    FxPaperRecord& r = *fxPaper;
    // Counted afresh every step; fxPaperDraw and the restart test below both use it.
    r.live = 0;
    bool mayThrow = false;
    if (r.period < FX_PAPER_PERIOD) {
        r.period++;
        mayThrow = true;
    }
    for (int i = 0; i < FX_PAPER_PIECES; i++) {
        GameVertex* q = &r.verts[4 * i];
        if (q[0].rgba[3] == 0) {
            if (!mayThrow) continue;
            // Cleared before the attempt, so a step tries one throw at most, even when it fails.
            mayThrow = false;
            if (!fxPaperThrow(i)) continue;
            r.live++;
            movePiece(r, i);
            continue;
        }
        r.live++;
        if (r.centre[i][1] < kGround) movePiece(r, i);
        else fadeQuad(q);
    }
    // After the period no more is thrown until fewer than 40 pieces remain; the next step then
    // begins a new period.
    if (r.period >= FX_PAPER_PERIOD && r.live < FX_PAPER_RESTART) r.period = 0;
}

void fxPaperDraw() {
    if (!fxPaper || !fxPaper->live) return;
    // The reset must come first, as it would undo the draw space, and the begin last, as it sends
    // the state to the device.
    sprDevResetState();
    grSetDrawSpace(0);
    sprDevBeginDraw();
    grDrawBatch(&fxPaper->batch);
}

void fxStreamersCreate() {
    // A second create leaves the streamers in flight alone.
    if (fxStreamers) return;
    FxStreamerRecord& r = gStreamers;
    r = FxStreamerRecord{};
    for (FxStreamer& s : r.streamers)
        for (GameVertex& v : s.verts) v.rgba[0] = v.rgba[1] = v.rgba[2] = v.rgba[3] = 255;
    r.batch = PrimRecord{PRIM_BATCH_STRIP, FX_STREAMER_VERTS - 2, {255, 255, 255, 255}, nullptr, nullptr};
    // Set before the step below, which does nothing while the pointer is null.
    fxStreamers = &r;
    r.creating = 1;
    fxStreamersStep();
    r.creating = 0;
}
void fxStreamersDestroy() { fxStreamers = nullptr; }

void fxStreamersStep() {
    if (!fxStreamers) return;
    FxStreamerRecord& r = *fxStreamers;
    const float* m = grViewGetViewClipMatrix();
    for (FxStreamer& s : r.streamers) {
        if (r.creating || !s.active) {
            // A fresh throw goes on to flyStreamer in the same step, which builds its vertices
            // before any draw.
            if (!throwStreamer(s, m)) continue;
        } else if (s.landed) {
            if (++s.landed >= FX_STREAMER_FADE) s.active = 0;
            else s.colour[3] = uint8_t((1.0f - float(s.landed) * kFadeStep) * 255.0f);
            continue;
        }
        flyStreamer(s, m);
    }
}

void fxStreamersDraw() {
    if (!fxStreamers) return;
    FxStreamerRecord& r = *fxStreamers;
    bool any = false;
    for (const FxStreamer& s : r.streamers) any = any || s.active;
    if (!any) return;
    sprDevResetState();
    grSetDrawSpace(0);
    sprDevBeginDraw();
    for (FxStreamer& s : r.streamers) {
        if (!s.active) continue;
        // One batch serves all streamers: the fade travels in its colour, while the vertices stay
        // white and opaque.
        std::memcpy(r.batch.colour, s.colour, sizeof s.colour);
        r.batch.vertices = s.verts;
        grDrawBatch(&r.batch);
    }
}
