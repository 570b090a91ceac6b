// The splash rings: six spokes round the landing point, each as strong as
// the ball travelled its way, widening and sinking as the ring's life runs
// out. The clods: short falls of turf thrown forward and up.
#include "render/splash.h"

#include <cstring>

#include "render/fxgeom.h"
#include "render/prim3d.h"
#include "render/scenefx.h"
#include "runtime/fade.h"
#include "runtime/view.h"

// Keeps two pools of ground effects, rings and clods, each in a static record reached through a
// pointer that is null until its create function has run. A spawn takes the first free slot and is
// dropped when none is left; a ring is free at life 0 or below, a clod while not active. The step
// functions age the rings and move the clods. A ring's shape is rebuilt from its life on each
// draw.
FxSplashRecord* fxSplash;
FxClodRecord* fxClods;

namespace {

FxSplashRecord gSplash;
FxClodRecord gClods;

constexpr uint16_t kVideo50Hz = 1;
constexpr uint8_t kDrawGameUnits = 2;  // the primitive kit's draw space of game units
// The six spokes' directions (x, z) round the ring.
constexpr float kHex[FX_SPLASH_SPOKES][2] = {{0.0f, 1.0f},    {-0.866f, 0.5f}, {-0.866f, -0.5f},
                                             {0.0f, -1.0f},   {0.866f, -0.5f}, {0.866f, 0.5f}};
constexpr float kSpokeScale = 50.0f;  // strength 1 straight ahead: a spoke of 100
constexpr float kLifeStep60 = 0.062f, kLifeStep50 = 0.074f;  // about 16 frames, or 14
constexpr uint8_t kSpray = 240;
constexpr float kAlphaScale = 230.0f;
constexpr float kRingReach = 100.0f, kInnerShare = 0.23f;
constexpr float kRingBase = 1.4f, kRingGrowth = 1.7f;
constexpr float kFullSpoke = 100.0f;  // spokes this strong show their whole alpha

// The clods: thrown from 20 in front of the ball at a height of 5.
constexpr float kNearEnough = 0.6f;  // the view's scale of closer clods
constexpr float kClodAhead = 20.0f, kClodStart = -5.0f;
constexpr float kClodRise = 8.0f, kClodRiseRandom = 6.0f;
constexpr float kClodAlong = 8.0f, kClodSpread = 6.0f;
constexpr float kClodCell = 0.0625f, kClodCells = 7.0f, kClodCellHigh = 0.125f;
constexpr float kClodWidth = 45.0f, kClodHeight = 30.0f;
constexpr uint8_t kClodColours[2][4] = {{38, 42, 0, 255}, {38, 35, 0, 255}};
constexpr float kGravity = 1.9f, kFastestFall = 240.0f;

float clamp(float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; }

void drawState() {
    sprDevResetState();
    grDrawDepthWritesOff();
    grSetDrawSpace(kDrawGameUnits);
    sprDevBeginDraw();
    grSetDrawTexture(FX_SPLASH_TEXTURE);
}

// The ring's strip: outer and inner vertex of each spoke in turn, the first
// pair again at the end.
void buildRing(FxSplashSlot& s) {
    const uint8_t a = uint8_t(s.life * kAlphaScale);
    // As life runs from 1 to 0, reach grows from 0.68 to 2.38, quickly at first and then slower,
    // so the outer radius goes from 68 to 238 before the travel direction is added. That shift
    // applies to the outer points alone, so the ring leans the way the ball went.
    const float reach = (kRingBase - s.life * s.life) * kRingGrowth;
    for (int k = 0; k <= FX_SPLASH_SPOKES; k++) {
        const int h = k % FX_SPLASH_SPOKES;
        GameVertex& out = s.verts[2 * k];
        GameVertex& in = s.verts[2 * k + 1];
        out.x = s.pos[0] + (kHex[h][0] + s.dir[0]) * reach * kRingReach;
        // Y grows downwards, so the minus raises the spoke; it sinks to the ground as life reaches
        // 0.
        out.y = -s.life * s.spokes[h];
        out.z = s.pos[2] + (kHex[h][1] + s.dir[1]) * reach * kRingReach;
        in.x = s.pos[0] + kHex[h][0] * reach * kInnerShare * kRingReach;
        in.y = 0.0f;
        in.z = s.pos[2] + kHex[h][1] * reach * kInnerShare * kRingReach;
        // A spoke of 50 shows half the alpha. Stronger ones take it whole, because a spoke of 200
        // would otherwise turn 230 into 460, too much for a byte.
        const uint8_t alpha = s.spokes[h] >= kFullSpoke ? a : uint8_t(float(a) * s.spokes[h] * 0.01f);
        out.rgba[3] = in.rgba[3] = alpha;
    }
}

}  // namespace

int fxMoveFall(float pos[3], float vel[3], float floor) {
    int landed = 0;
    for (int a = 0; a < 3; a++) pos[a] += vel[a];
    if (pos[1] >= floor) {
        pos[1] = floor;
        vel[0] = vel[1] = vel[2] = 0.0f;
        landed = 1;
    }
    // Gravity is added after the move and even on landing, so a landed point starts its next call
    // at 1.9 downwards, meets the floor again and returns 1 again.
    if (vel[1] < kFastestFall) vel[1] += kGravity;
    return landed;
}

void fxSplashCreate() {
    gSplash = FxSplashRecord{};
    for (FxSplashSlot& s : gSplash.slots)
        for (int i = 0; i < FX_SPLASH_VERTS; i++) {
            GameVertex& v = s.verts[i];
            v.rgba[0] = v.rgba[1] = v.rgba[2] = kSpray;
            // Colours and texture coordinates are set here once; buildRing writes just positions
            // and alpha, so a spawn must not wipe the vertices. U alternates between 0 and 0.5
            // from spoke to spoke, and as six is even the closing pair gets the same 0 as the
            // first.
            v.u = (i / 2) % 2 ? 0.5f : 0.0f;
            v.v = i % 2 ? 0.25f : 0.0f;
        }
    fxSplash = &gSplash;
}
void fxSplashDestroy() { fxSplash = nullptr; }

void fxSplashSpawn(const float position[3], const float direction[3], float strength) {
    if (!fxSplash || !position || !direction) return;
    for (FxSplashSlot& s : fxSplash->slots) {
        if (s.life > 0.0f) continue;
        s.life = 1.0f;
        s.pos[0] = position[0];
        s.pos[1] = 0.0f;
        s.pos[2] = position[2];
        s.dir[0] = direction[0];
        s.dir[1] = direction[2];
        for (int k = 0; k < FX_SPLASH_SPOKES; k++) {
            // Travel along +z at strength 1 gives 2, 1.5, 0.5, 0, 0.5 and 1.5, so spokes of 100,
            // 75, 25, 0, 25 and 75. Straight down (direction y = 1) gives 100 all round.
            const float along = kHex[k][0] * direction[0] + kHex[k][1] * direction[2] + direction[1] + 1.0f;
            s.spokes[k] = clamp(along, 0.0f, 2.0f) * strength * kSpokeScale;
        }
        return;
    }
}

void fxSplashStep() {
    if (!fxSplash) return;
    const float step = sysGetVideoRate() == kVideo50Hz ? kLifeStep50 : kLifeStep60;
    // Free slots count down too; anything at or below 0 still reads as free.
    for (FxSplashSlot& s : fxSplash->slots) s.life -= step;
}
void fxSplashStill() {
    if (!fxSplash) return;
    for (FxSplashSlot& s : fxSplash->slots) s.life = 0.0f;
}

void fxSplashDraw() {
    if (!fxSplash) return;
    drawState();
    for (FxSplashSlot& s : fxSplash->slots) {
        if (s.life <= 0.0f) continue;
        buildRing(s);
        // The strip's 14 vertices make 12 triangles, which is the count given here.
        PrimRecord batch{uint16_t(unsigned(PRIM_BATCH_STRIP) | unsigned(PRIM_TEXTURED)), 2 * FX_SPLASH_SPOKES,
                         {kSpray, kSpray, kSpray, 255}, s.verts, nullptr};
        grDrawBatch(&batch);
    }
}

void fxClodsCreate() {
    gClods = FxClodRecord{};
    fxClods = &gClods;
}
void fxClodsDestroy() { fxClods = nullptr; }

void fxClodsSpawn(const float position[3], const float direction[3]) {
    if (!fxClods || !position || !direction || fxProjectedScale(position) < kNearEnough) return;
    for (int i = 0; i < FX_CLOD_SLOTS; i++) {
        FxClodSlot& c = fxClods->slots[i];
        if (c.active) continue;
        c.pos[0] = position[0] + direction[0] * kClodAhead;
        c.pos[1] = kClodStart;
        c.pos[2] = position[2] + direction[2] * kClodAhead;
        // Upwards is negative. At the slowest rise of 8, a clod starting at -5 peaks about 26
        // above the ground and lands on its tenth step, when fxClodsStep frees the slot and the
        // clod disappears.
        c.vel[1] = -(kClodRise + sysRandomF(kClodRiseRandom));
        c.vel[0] = direction[0] * kClodAlong + sysRandomF(kClodSpread) - kClodSpread / 2;
        c.vel[2] = direction[2] * kClodAlong + sysRandomF(kClodSpread) - kClodSpread / 2;
        c.active = 1;
        std::memcpy(c.colour, kClodColours[i % 2], sizeof c.colour);
        // The start is not rounded to a whole cell, so clods show different cuts of the picture.
        // It stays within 7 cells, so u1 ends at 0.5 at most.
        c.u0 = sysRandomF(kClodCells) * kClodCell;
        c.u1 = c.u0 + kClodCell;
        return;
    }
}

void fxClodsStep() {
    if (!fxClods) return;
    for (FxClodSlot& c : fxClods->slots)
        if (c.active && fxMoveFall(c.pos, c.vel, 0.0f)) c.active = 0;
}
void fxClodsStill() {
    if (!fxClods) return;
    for (FxClodSlot& c : fxClods->slots) c.active = 0;
}

void fxClodsDraw() {
    if (!fxClods) return;
    drawState();
    for (const FxClodSlot& c : fxClods->slots) {
        if (!c.active) continue;
        const float uv[4][2] = {{c.u0, 0.0f}, {c.u1, 0.0f}, {c.u1, kClodCellHigh}, {c.u0, kClodCellHigh}};
        GrBillboard b{};
        std::memcpy(b.centre, c.pos, sizeof b.centre);
        b.width = kClodWidth;
        b.height = kClodHeight;
        b.uv = uv;
        b.flags = GR_BILLBOARD_ONE_COLOUR;
        b.colour = c.colour;
        grDrawBillboard(&b);
    }
}
