/*
 * Keeps recent ball positions in a ring and turns them into a camera-facing strip of triangles.
 * fxTrailStart creates the one shared record, and fxTrailBuildEntry and fxTrailDrawEntry do their
 * passes only while bit 0 of both the trail flags and their own enable word is set. The build pass
 * adds, moves or drops points and then rewrites all the vertices, which the draw pass submits as
 * they stand. Points are stored in game space, and the strip is turned towards the eye that
 * sysViewFrame last showed. Without a record the emit, spacing, reset, build and draw calls do
 * nothing.
 */
#include "runtime/trail.h"

#include <cmath>
#include <cstring>

#include "match/core/ball.h"
#include "runtime/fade.h"
#include "runtime/memory.h"
#include "runtime/objmodel.h"
#include "runtime/view.h"
#include "ui/sprite.h"

uint32_t fxTrailFlags;
uint32_t fxTrailBuildEnable;
uint32_t fxTrailDrawEnable;
BallTrail* fxTrailRecord;

namespace {

// Triangles, textured, one strip.
constexpr uint16_t kTrailPrimFlags = PRIM_KIND_TRIANGLES | PRIM_TEXTURED | PRIM_STRIP;
constexpr int kMaxSpacing = 10;
constexpr int kHueSteps = 200;
constexpr float kHeadHalfWidth = 28.0f;  // a ball's radius at the head
constexpr float kTailHalfWidth = 19.6f;

constexpr float kRamp[7][4] = {
    {1.0f, 0.0f, 1.0f, 0.0f}, {1.0f, 0.5f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f},
    {0.0f, 1.0f, 1.0f, 0.0f}, {0.5f, 0.5f, 1.0f, 0.0f}, {0.5f, 0.0f, 0.5f, 0.0f},
};

// The head moves to lower indices as points are added, so older points lie at higher ones:
// older(19) is 0 and newer(0) is 19.
int older(int i) { return i == TRAIL_POINTS - 1 ? 0 : i + 1; }
int newer(int i) { return i == 0 ? TRAIL_POINTS - 1 : i - 1; }

bool samePoint(const float a[4], const float b[4]) {
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2] && a[3] == b[3];
}

void sub3(const float a[4], const float b[4], float out[3]) {
    for (int i = 0; i < 3; i++) out[i] = a[i] - b[i];
}

// Normalises in place; false for a zero vector, which is left as it is.
bool unit3(float v[3]) {
    const float n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (n == 0.0f) return false;
    for (int i = 0; i < 3; i++) v[i] /= n;
    return true;
}

bool isZero3(const float v[3]) { return v[0] == 0.0f && v[1] == 0.0f && v[2] == 0.0f; }

// Texture u runs across the ribbon, v along it from the head.
void setVertex(GameVertex& v, const float p[4], const float side[3], float scale, const uint8_t rgba[4], float tv) {
    v.u = scale > 0.0f ? 0.0f : 1.0f;
    v.v = tv;
    v.x = p[0] + side[0] * scale;
    v.y = p[1] + side[1] * scale;
    v.z = p[2] + side[2] * scale;
    std::memcpy(v.rgba, rgba, 4);
}

// The strip's vertices: two per point, head first.
void buildVertices(BallTrail* t) {
    // Needs at least two points, as the fraction f divides by n - 1; fxTrailBuild calls it only
    // then.
    float eye[3], dir[3];
    sysViewShownEye(eye);
    sysViewShownDir(dir);
    static constexpr float kUp[3] = {0.0f, 1.0f, 0.0f};
    float fallback[3];
    vecCross(kUp, dir, fallback);
    if (!unit3(fallback)) {
        fallback[0] = 1.0f;
        fallback[1] = fallback[2] = 0.0f;
    }
    const int n = static_cast<int>(t->count);
    int idx = t->head;
    for (int i = 0; i < n; i++, idx = older(idx)) {
        const float* p = t->ring[idx];
        const float f = static_cast<float>(i) / static_cast<float>(n - 1);
        float v[3];
        const float pe[4] = {eye[0], eye[1], eye[2], 0.0f};
        sub3(p, pe, v);
        if (!unit3(v)) std::memcpy(v, dir, sizeof v);
        float s[3];
        if (i == 0) {
            sub3(t->ring[older(idx)], p, s);
        } else if (i == n - 1) {
            sub3(p, t->ring[newer(idx)], s);
        } else {
            sub3(t->ring[older(idx)], t->ring[newer(idx)], s);
            // The ball came back to the same spot within two points, so the neighbours give no
            // direction; the step to the older point does.
            if (isZero3(s)) sub3(t->ring[older(idx)], p, s);
        }
        unit3(s);
        float side[3];
        // The side is at right angles to both the line of sight and the ribbon's run, which turns
        // the flat strip to the eye. If the ribbon runs straight along the line of sight the
        // product is zero and the fallback side keeps its width.
        vecCross(v, s, side);
        if (!unit3(side)) std::memcpy(side, fallback, sizeof side);
        const float half = kHeadHalfWidth * (1.0f - f) + kTailHalfWidth * f;
        uint8_t rgba[4] = {0, 0, 0, 0};
        // The head is half a ramp turn ahead of the tail, and 200 hue steps of 0.005 make one full
        // turn.
        fxRampColour((1.0f - f) * 0.5f + t->hue * 0.005f, 0, rgba);
        rgba[3] = static_cast<uint8_t>(static_cast<int>((1.0f - f) * 128.0f));
        setVertex(t->vertices[2 * i], p, side, half, rgba, f);
        setVertex(t->vertices[2 * i + 1], p, side, -half, rgba, f);
    }
}

bool passOn(uint32_t enable) { return fxTrailFlags && enable && (fxTrailFlags & 1) && (enable & 1); }

}  // namespace

void fxTrailBoot() {
    // A boot starts without a trail: a record from an earlier run lay in a heap the boot has emptied.
    fxTrailRecord = nullptr;
    fxTrailFlags = 0;
    fxTrailBuildEnable = 0xffffffffu;
    fxTrailDrawEnable = 0xffffffffu;
}

void fxTrailStart(uint32_t flags) {
    // A second start is ignored until fxTrailStop clears the flags, even if it asks for other
    // bits.
    if (fxTrailFlags) return;
    fxTrailFlags = flags;
    if (flags & 1) fxTrailCreate();
}

BallTrail* fxTrailCreate() {
    if (fxTrailRecord) return fxTrailRecord;
    BallTrail* t = static_cast<BallTrail*>(memAlloc(sizeof(BallTrail)));
    if (!t) return nullptr;
    // hue, head and drag may stay unset here: fxTrailBuild sets hue and head with the first point,
    // and drag before the count can pass 1.
    t->count = 0;
    t->emitting = 0;
    t->spacing = 0;
    t->prim.flags = kTrailPrimFlags;
    // The primitive points into its own record, so a byte copy of the record would still draw the
    // first one's vertices.
    t->prim.vertices = t->vertices;
    t->prim.indices = nullptr;
    fxTrailRecord = t;
    return t;
}

void fxTrailFree() {
    if (!fxTrailRecord) return;
    memFree(fxTrailRecord);
    fxTrailRecord = nullptr;
}

void fxTrailStop() {
    if (!fxTrailFlags) return;
    if (fxTrailFlags & 1) fxTrailFree();
    fxTrailFlags = 0;
}

void fxTrailEmitOn() {
    if (fxTrailRecord) fxTrailRecord->emitting = 1;
}
void fxTrailEmitOff() {
    if (fxTrailRecord) fxTrailRecord->emitting = 0;
}

void fxTrailSetSpacing(int n) {
    if (!fxTrailRecord) return;
    fxTrailRecord->spacing = static_cast<uint8_t>(n < 0 ? 0 : n > kMaxSpacing ? kMaxSpacing : n);
}

void fxTrailReset() {
    if (!fxTrailRecord) return;
    fxTrailRecord->count = 0;
    fxTrailRecord->emitting = 0;
    fxTrailRecord->spacing = 0;
}

void fxRampColour(float t, int opaque, uint8_t out[4]) {
    // One unit of t runs through all seven entries. For t = 0.5, x is 3.5, halfway from entry 3
    // (green) to entry 4 (cyan), which gives 0, 255, 127. Without opaque, out[3] is left to the
    // caller.
    const float x = t * 7.0f;
    const int i = static_cast<int>(x);
    const float f = x - static_cast<float>(i);
    const int a = ((i % 7) + 7) % 7;
    const int b = (a + 1) % 7;
    float c[3];
    for (int k = 0; k < 3; k++) {
        if (f < 0.0001f)
            c[k] = kRamp[a][k];
        else if (f >= 0.9999f)
            c[k] = kRamp[b][k];
        else
            c[k] = kRamp[a][k] + (kRamp[b][k] - kRamp[a][k]) * f;
        out[k] = static_cast<uint8_t>(static_cast<int>(c[k] * 255.0f));
    }
    if (opaque) out[3] = 255;
}

void fxTrailBuild() {
    BallTrail* t = fxTrailRecord;
    // While the scene does not update, the points and the hue stay frozen.
    if (!t || !objGetSceneUpdate()) return;
    const ObjModel* ball = mtBall->model;
    if (!ball) {
        t->count = 0;
        return;
    }
    // The ball model's position in game space.
    const float pos[4] = {-5.0f * ball->pos[0], 5.0f * ball->pos[1], 5.0f * ball->pos[2], ball->pos[3]};

    if (t->count == 0) {
        if (!t->emitting) return;
        t->count = 1;
        t->hue = static_cast<uint8_t>(sysRandom(kHueSteps));
        t->head = TRAIL_POINTS - 1;
        std::memcpy(t->ring[t->head], pos, sizeof pos);
    } else if (t->emitting && t->count > 1 && t->drag < t->spacing) {
        // The newest point follows the ball in place until drag reaches spacing. With spacing 2 it
        // follows for two frames and the third adds a point.
        t->drag++;
        const int next = older(t->head);
        if (samePoint(pos, t->ring[next])) {
            // The head has run back onto the point before it, so it is dropped rather than leaving
            // two equal points.
            t->count--;
            t->head = static_cast<uint8_t>(next);
        } else {
            std::memcpy(t->ring[t->head], pos, sizeof pos);
        }
    } else {
        t->drag = 0;
        if (samePoint(pos, t->ring[t->head])) {
            // A resting ball uses up the trail one point a frame, even while emitting.
            t->count--;
        } else {
            if (t->emitting) {
                // At 20 points the count stays and the new head overwrites the oldest point.
                if (t->count < TRAIL_POINTS) t->count++;
            } else {
                // With emission off the head still moves on, so each frame takes one new point and
                // loses the two oldest.
                t->count--;
            }
            if (t->count > 0) {
                t->head = static_cast<uint8_t>(newer(t->head));
                std::memcpy(t->ring[t->head], pos, sizeof pos);
            }
        }
    }

    if (t->count >= 2) {
        // Wider spacing turns the colours more slowly: spacing 0 steps the hue by 11, spacing 10
        // by 1.
        int hue = t->hue + 11 - t->spacing;
        if (hue >= kHueSteps) hue = 0;
        t->hue = static_cast<uint8_t>(hue);
        buildVertices(t);
    }
}

void fxTrailDraw() {
    BallTrail* t = fxTrailRecord;
    if (!t || !objGetSceneActive() || t->count < 2) return;
    // A strip of 2n vertices holds 2n - 2 triangles, so 20 points give 38.
    t->prim.count = static_cast<uint16_t>(2 * (t->count - 1));
    sprDevResetState();
    sprDevSetCoordMode(2);
    sprDevBeginDraw();
    sprDevDrawPrimitive(&t->prim);
}

void fxTrailBuildEntry() {
    if (passOn(fxTrailBuildEnable)) fxTrailBuild();
}

void fxTrailDrawEntry() {
    if (passOn(fxTrailDrawEnable)) fxTrailDraw();
}
