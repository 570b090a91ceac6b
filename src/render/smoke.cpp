// The flare smoke's control by mode, each slot's life (idle, filling,
// burning, dying), the particles' rise, spread and colour by height, and the
// far and near draw lists sorted by depth.
#include "render/smoke.h"

#include <cmath>
#include <cstring>

#include "render/fxgeom.h"
#include "render/fxlayer.h"
#include "render/prim3d.h"
#include "render/scenedata.h"
#include "render/scenepoints.h"
#include "render/view/view.h"
#include "runtime/fade.h"
#include "runtime/primitive.h"
#include "runtime/view.h"

// Runs up to twelve smoke sources, six an end, through placing, lighting, burning and dying out.
// Each fxSmokeStep gives free slots a point, lights idle ones, then lets updateSlot age the
// particles of the lit ones. fxSmokeDrawFarGlows must come first in a frame, because it culls the
// slots and rebuilds the far and near lists that fxSmokeDrawFarSmoke and fxSmokeDrawNear walk. All
// state sits in one static record; fxSmoke points at it between create and destroy, and the
// control, step and draw functions do nothing while it is null.
FxSmokeRecord* fxSmoke;

namespace {

FxSmokeRecord gSmoke;

constexpr uint16_t kVideo50Hz = 1;
constexpr float kToParticle[3] = {0.01f, -0.01f, 0.01f};
constexpr int kEndTable[2] = {1, 0};  // slots 0-5: end 1, table 1; slots 6-11: end 0, table 0
constexpr int kEndSide[2] = {1, 0};
constexpr float kSmallSize = 1.4f, kLargeSize = 1.1f;
constexpr float kThrowSpeed = 1.9f, kThrowRise = 1.3f;
constexpr uint16_t kThrownBurn = 660, kSmallBurn = 2400, kSmallBurnRandom = 800;
constexpr uint16_t kThrowChance = 128;
constexpr int kPrewarmSteps = 240;
constexpr float kDrag = 0.974f;
constexpr uint8_t kLargeFlareOption = 16;
constexpr float kCullX = 150.0f, kNearX = 140.0f, kNearZ = 90.0f;
constexpr float kCullHalf = 18.6f;
constexpr int kEndLayers[2] = {8, 9};
constexpr uint32_t kGlowTexture = FX_SMOKE_GLOW_TEXTURE, kGreenPalette = FX_SMOKE_GREEN_PALETTE, kSmokeTexture = FX_SMOKE_TEXTURE;
constexpr float kGlowSize = 15.0f;
constexpr float kUv[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};

bool fiftyHz() { return sysGetVideoRate() == kVideo50Hz; }

void toParticle(const float game[3], float out[3]) {
    for (int a = 0; a < 3; a++) out[a] = game[a] * kToParticle[a];
}

// The 50 Hz steps are 1.2 times the 60 Hz ones (0.006 against 0.005), so smoke rises and ages at
// the same pace per second. Placing copies life and rise into the slot, so a slot already placed
// keeps its old values.
void rates(FxSmokeRecord& r) {
    const bool f = fiftyHz();
    r.glowFadeStep = f ? 0.006f : 0.005f;
    r.riseSmall = r.strength * 0.84f * (f ? 0.066f : 0.055f);
    r.riseLarge = f ? 0.072f : 0.06f;
    r.lifeSmall = r.lifeLarge = f ? 0.0036f : 0.003f;
}

// Runs on every step, so a slot whose point could not be found is tried again on the next. A small
// source stays active between burns and so keeps its point.
void placeSmall(FxSmokeRecord& r) {
    for (int end = 0; end < 2; end++) {
        const int n = fxGetSmokeEmitterCount(kEndSide[end]);
        for (int j = 0; j < n && j < FX_SMOKE_PER_END; j++) {
            SmokeEmitter& e = r.slots[end * FX_SMOKE_PER_END + j];
            if (e.active) continue;
            float p[3];
            if (!fxSpawnSmokePointInQuad(p, kEndTable[end])) continue;
            e = SmokeEmitter{};
            e.active = 1;
            e.kind = FX_SMOKE_SMALL;
            toParticle(p, e.pos);
            e.sourceSize = kSmallSize;
            e.lifeStep = r.lifeSmall;
            e.rise = r.riseSmall;
            e.spread = r.strength;
        }
    }
}

// Takes the first slot of each end, which is why it must run before placeSmall: a small source
// would hold that slot until the slots are cleared.
void placeLarge(FxSmokeRecord& r) {
    for (int end = 0; end < 2; end++) {
        SmokeEmitter& e = r.slots[end * FX_SMOKE_PER_END];
        if (e.active || !fxHasLargeSmoke(kEndSide[end])) continue;
        float p[3];
        if (!fxSpawnLargeSmokePointInQuad(p, kEndTable[end])) continue;
        e = SmokeEmitter{};
        e.active = 1;
        e.kind = FX_SMOKE_LARGE;
        toParticle(p, e.pos);
        // Towards the pitch's centre, flat, then up.
        const float len = std::sqrt(e.pos[0] * e.pos[0] + e.pos[2] * e.pos[2]);
        if (len > 0.0f) {
            e.vel[0] = -e.pos[0] / len * kThrowSpeed;
            e.vel[2] = -e.pos[2] / len * kThrowSpeed;
        }
        e.vel[1] = kThrowRise;
        e.sourceSize = kLargeSize;
        e.spread = 1.0f;
        e.lifeStep = r.lifeLarge;
        e.rise = r.riseLarge;
    }
}

void startSlot(SmokeEmitter& e) {
    if (e.kind & FX_SMOKE_THROWN) {
        // A thrown flare waits for a draw of 0, staying idle and trying again on the next step.
        // Idle slots are not moved, so it holds its starting point until then.
        if (sysRandom(kThrowChance) != 0) return;
        e.framesLeft = kThrownBurn;
    } else {
        e.framesLeft = uint16_t(kSmallBurn + sysRandom(kSmallBurnRandom));
    }
    e.state = FX_SMOKE_FILLING;
    e.liveCount = 0;
    for (SmokeParticle& p : e.particles) {
        p.size = 0.0f;
        // Negative lives stagger the start: while filling, each particle counts down to -1 before
        // it is released. With a step of 0.003, one starting at -0.4 waits about 200 updates.
        // Position and speed need no reset, as respawn sets them.
        p.life = -sysRandomF(1.0f);
    }
    e.glowFade = 1.0f;
    e.flicker = 0;
    e.flickerDir = 1;
    e.variant = sysRandom(4) == 0 ? 1 : 0;
}

void startEnd(FxSmokeRecord& r, int end) {
    for (int j = 0; j < FX_SMOKE_PER_END; j++) {
        SmokeEmitter& e = r.slots[end * FX_SMOKE_PER_END + j];
        if (e.active && e.state == FX_SMOKE_IDLE) startSlot(e);
    }
}

uint8_t tone(float v) { return uint8_t(int32_t(v)); }

// The two tones start at 248 and 200, meet at 130 where h is 0.6 and climb together to 255 at 1,
// so neither limit shows a jump.
void tones(float h, uint8_t& a, uint8_t& b) {
    if (h < 0.6f) {
        a = tone(248.0f - 196.67f * h);
        b = tone(200.0f - 116.67f * h);
    } else if (h < 1.0f) {
        a = b = tone(130.0f + (h - 0.6f) * 312.5f);
    } else {
        a = b = 255;
    }
}

// Variant picks which channel is held at 239. Variant 0 gives 239, 232, 187 at the source, 239,
// 121, 121 at h = 0.6 and an even 239 from h = 1 up. Alpha is left to the caller.
void colourOf(float h, uint8_t variant, uint8_t out[4]) {
    uint8_t a, b;
    tones(h, a, b);
    const uint8_t p = uint8_t(a * 240 / 256), q = uint8_t(b * 240 / 256);
    out[0] = variant ? p : 239;
    out[1] = variant ? 239 : p;
    out[2] = q;
}

void scaled(const uint8_t in[4], int by, uint8_t out[4]) {
    for (int c = 0; c < 3; c++) out[c] = uint8_t(in[c] * by / 256);
}

}  // namespace

void fxSmokeColours(const SmokeEmitter& e, SmokeParticle& p) {
    const float unit = 10.0f * e.sourceSize;
    // A fresh small particle has size 1.4 and unit 14, so h is 0.2 and h2 is 0: corners 0 and 1
    // take their tone from higher up than 2 and 3. A particle below its source, as a rising thrown
    // flare can leave behind, gets h = 2, the pale end.
    const float h = p.pos[1] >= e.pos[1] ? (p.pos[1] - e.pos[1] + 2.0f * p.size) / unit : 2.0f;
    const float h2 = h - 2.0f * p.size / unit;
    colourOf(h, e.variant, p.colours[0]);
    scaled(p.colours[0], 212, p.colours[1]);
    colourOf(h2, e.variant, p.colours[3]);
    scaled(p.colours[3], 192, p.colours[2]);
    // 0.6 * 425 is 255, so the fade begins without a jump; at life 0.3 alpha is 127. The callers
    // here pass a life above 0.
    const uint8_t alpha = p.life > 0.6f ? 255 : uint8_t(int32_t(p.life * 425.0f));
    p.colours[0][3] = p.colours[1][3] = p.colours[2][3] = p.colours[3][3] = alpha;
}

namespace {

void respawn(const SmokeEmitter& e, SmokeParticle& p) {
    std::memcpy(p.pos, e.pos, sizeof p.pos);
    p.vel[0] = (0.01f - float(sysRandom(100)) * 0.0002f) * e.sourceSize;
    p.vel[2] = (0.01f - float(sysRandom(100)) * 0.0002f) * e.sourceSize;
    p.vel[1] = e.rise;
    p.size = e.sourceSize;
    // Adding 1 instead of setting 1 keeps the overshoot (-0.002 becomes 0.998), so the stagger
    // survives each rebirth. Position, size and life must be set before the colours, which are
    // worked out from them.
    p.life += 1.0f;
    fxSmokeColours(e, p);
}

void updateSlot(FxSmokeRecord& r, SmokeEmitter& e) {
    if (e.state == FX_SMOKE_IDLE) return;
    if (e.framesLeft > 0 && --e.framesLeft == 0) e.state = FX_SMOKE_DYING;
    if (e.state == FX_SMOKE_FILLING && e.liveCount == FX_SMOKE_PARTICLES) e.state = FX_SMOKE_BURNING;
    if (e.state == FX_SMOKE_DYING && e.liveCount == 0) {
        // A thrown flare gives up its slot so that placing can choose a new point; a small source
        // goes back to idle and can be lit again where it is.
        if (e.kind & FX_SMOKE_THROWN) e.active = 0;
        else e.state = FX_SMOKE_IDLE;
        return;
    }
    if (e.kind & FX_SMOKE_THROWN) fxMoveWithBounce(e.pos, e.vel, kDrag, 0.0f);
    // A rare gust pushes just the even particles, so half the plume drifts away from the rest.
    // Nothing slows sideways speed, so the push lasts until the particle is reborn.
    if (sysRandom(100) == 0) {
        const float a = (0.008f - float(sysRandom(100)) * 0.00016f) * e.spread;
        const float b = (0.008f - float(sysRandom(100)) * 0.00016f) * e.spread;
        for (int i = 0; i < FX_SMOKE_PARTICLES; i += 2) {
            e.particles[i].vel[0] += a;
            e.particles[i].vel[2] += b;
        }
    }
    for (SmokeParticle& p : e.particles) {
        if (p.life <= 0.0f) {
            if (e.state == FX_SMOKE_DYING) {
                // Counts each death once, on the first update after life ran out. With a step of
                // 0.003, a particle that ended on -0.001 gives 0.002 and is counted; next time
                // -0.004 gives -0.001 and is not.
                if (p.life + e.lifeStep > 0.0f && e.liveCount > 0) e.liveCount--;
                p.life -= e.lifeStep;
                continue;
            }
            if (e.state == FX_SMOKE_FILLING) {
                p.life -= e.lifeStep;
                if (p.life > -1.0f) continue;
                e.liveCount++;
                // Brings life back to about 0, and respawn adds the other 1: -1.001 becomes
                // -0.001, then 0.999.
                p.life += 1.0f;
            }
            respawn(e, p);
            continue;
        }
        for (int a = 0; a < 3; a++) p.pos[a] += p.vel[a];
        p.size += e.spread * 0.003f * (e.sourceSize + p.size);
        // At 60 Hz a life lasts about 333 updates and 333 * 0.003 is about 1, so the climb dies
        // away just as the particle fades out.
        p.vel[1] -= e.rise * 0.003f;
        fxSmokeColours(e, p);
        p.life -= e.lifeStep;
    }
    if (e.state == FX_SMOKE_DYING && (e.kind & FX_SMOKE_GLOW)) {
        e.glowFade -= r.glowFadeStep;
        if (e.glowFade < 0.0f) e.glowFade = 0.0f;
    }
}

bool hasLive(const SmokeEmitter& e) {
    for (const SmokeParticle& p : e.particles)
        if (p.life > 0.0f) return true;
    return false;
}

// Culls the slots and sorts the shown ones far first into the two lists.
void sortSlots(FxSmokeRecord& r) {
    r.far.count = r.near.count = 0;
    float m[16];
    grMatrixMultiply(m, grViewGetViewMatrix(), grViewGetClipMatrix());
    for (int i = 0; i < FX_SMOKE_SLOTS; i++) {
        SmokeEmitter& e = r.slots[i];
        if (!e.active) continue;
        // Beyond 150 in x, visibility follows a scene layer. Nearer sources are tested as a cube
        // centred ten source sizes above them, so that the plume counts as well as the flare.
        if (e.pos[0] > kCullX) e.culled = fxLayerIsShown(kEndLayers[0]) ? 0 : 1;
        else if (e.pos[0] < -kCullX) e.culled = fxLayerIsShown(kEndLayers[1]) ? 0 : 1;
        else {
            const float cube[4] = {e.pos[0], e.pos[1] + 10.0f * e.sourceSize, e.pos[2], kCullHalf * e.sourceSize};
            e.culled = uint8_t(fxIsBoxOffscreen(FX_BOX_CUBE, cube, FX_SPACE_PARTICLE));
        }
        if (e.culled || e.state == FX_SMOKE_IDLE) continue;
        float clip[4];
        for (int c = 0; c < 4; c++) clip[c] = e.pos[0] * m[c] + e.pos[1] * m[4 + c] + e.pos[2] * m[8 + c] + m[12 + c];
        const float key = clip[3] != 0.0f ? std::trunc(clip[2] / clip[3]) : 0.0f;
        SmokeDrawList& l = (std::fabs(e.pos[0]) >= kNearX || std::fabs(e.pos[2]) >= kNearZ) ? r.far : r.near;
        fxSortedInsert(l.keys, l.slots, &l.count, key, i);
    }
}

void drawGlows(FxSmokeRecord& r, const SmokeDrawList& l) {
    sprDevResetState();
    grSetDrawBlend(SPR_BLEND_ADDITIVE, 0);
    grDrawDepthOff();
    grSetDrawSpace(1);
    sprDevBeginDraw();
    for (int k = 0; k < l.count; k++) {
        SmokeEmitter& e = r.slots[l.slots[k]];
        if (!(e.kind & FX_SMOKE_GLOW) || e.glowFade == 0.0f) continue;
        // Flicker moves between 0 and 1000 in random strides and folds back at the ends: 900 + 300
        // gives 1200, which becomes 800 and turns downwards. It advances on drawing, not stepping,
        // and shifts the grey below between 250 and 167.
        int f = int(e.flicker) + (e.flickerDir ? 1 : -1) * int(100 + sysRandom(500));
        if (f >= 1000) {
            f = 2000 - f;
            e.flickerDir = 0;
        } else if (f <= 0) {
            f = -f;
            e.flickerDir = 1;
        }
        e.flicker = uint16_t(f < 0 ? 0 : f > 1000 ? 1000 : f);
        const uint8_t g = uint8_t(250 - int32_t(float(e.flicker) * 0.083f));
        const uint8_t colour[4] = {g, g, g, 170};
        if (e.variant) grSetDrawTexturePal(kGlowTexture, kGreenPalette);
        else grSetDrawTexture(kGlowTexture);
        GrBillboard b{};
        std::memcpy(b.centre, e.pos, sizeof b.centre);
        b.width = b.height = kGlowSize * e.sourceSize * e.glowFade;
        b.uv = kUv;
        b.flags = GR_BILLBOARD_ONE_COLOUR;
        b.colour = colour;
        grDrawBillboard(&b);
    }
}

void drawPlumes(const FxSmokeRecord& r, const SmokeDrawList& l) {
    sprDevResetState();
    grDrawDepthWritesOff();
    grSetDrawSpace(1);
    sprDevBeginDraw();
    grSetDrawTexture(kSmokeTexture);
    for (int k = 0; k < l.count; k++) {
        const SmokeEmitter& e = r.slots[l.slots[k]];
        for (const SmokeParticle& p : e.particles) {
            if (p.life <= 0.0f) continue;
            GrBillboard b{};
            std::memcpy(b.centre, p.pos, sizeof b.centre);
            b.width = b.height = 2.0f * p.size;
            b.uv = kUv;
            b.flags = GR_BILLBOARD_CORNER_COLOURS;
            b.colour = &p.colours[0][0];
            grDrawBillboard(&b);
        }
    }
}

}  // namespace

// Y grows upwards here. A landing at -0.5 rebounds at 0.08 and keeps a quarter of the sideways
// speed; below 0.02 the point stops, and later calls return 1 again. With the flare's drag of
// 0.974 the fall settles near -0.75, so the -2.4 limit matters just for a drag closer to 1.
int fxMoveWithBounce(float pos[3], float vel[3], float drag, float floor) {
    for (int a = 0; a < 3; a++) pos[a] += vel[a];
    if (pos[1] > floor) {
        if (vel[1] > -2.4f) vel[1] -= 0.02f;
        for (int a = 0; a < 3; a++) vel[a] *= drag;
        return 0;
    }
    pos[1] = floor;
    if (vel[1] > -0.02f && vel[1] < 0.02f) {
        vel[0] = vel[1] = vel[2] = 0.0f;
        return 1;
    }
    vel[0] *= 0.25f;
    vel[2] *= 0.25f;
    vel[1] *= -0.16f;
    return -1;
}

void fxSmokeCreate() {
    if (fxSmoke) return;
    FxSmokeRecord& r = gSmoke;
    r = FxSmokeRecord{};
    r.strength = float(fxSceneGetSmokeStrength()) / 100.0f;
    rates(r);
    fxSmoke = &r;
    fxSmokeReset(0);
}

void fxSmokeDestroy() { fxSmoke = nullptr; }

void fxSmokeSetMode(uint8_t mode, int clearSlots) {
    if (!fxSmoke) return;
    fxSmoke->mode = mode;
    // Both ends are switched off, so after a change to FX_SMOKE_BY_END nothing burns until
    // fxSmokeSetEnds is called.
    fxSmoke->enable0 = fxSmoke->enable1 = 0;
    if (clearSlots)
        for (SmokeEmitter& e : fxSmoke->slots) e.active = 0;
}

void fxSmokeReset(int clearSlots) {
    if (!fxSmoke) return;
    const bool large = (fxSceneOptions.smoke & kLargeFlareOption) && (fxHasLargeSmoke(0) || fxHasLargeSmoke(1));
    fxSmoke->mode = large ? FX_SMOKE_AUTO_LARGE : FX_SMOKE_AUTO;
    if (clearSlots)
        for (SmokeEmitter& e : fxSmoke->slots) e.active = 0;
}

void fxSmokeSetEnds(uint8_t enable1, uint8_t enable0) {
    if (!fxSmoke) return;
    fxSmoke->enable1 = enable1;
    fxSmoke->enable0 = enable0;
}

void fxSmokeRequestPrewarm() {
    if (fxSmoke) fxSmoke->prewarm = 1;
}

void fxSmokeStep() {
    if (!fxSmoke) return;
    FxSmokeRecord& r = *fxSmoke;
    switch (r.mode) {
    case FX_SMOKE_BY_END:
        placeSmall(r);
        for (int end = 0; end < 2; end++) {
            const uint8_t on = (end == 0 ? r.enable1 : r.enable0) & 1;
            if (on) {
                startEnd(r, end);
                continue;
            }
            // Switching an end off cuts its smoke at once, without the dying state. The slots keep
            // their points and fill afresh when the end is on again.
            for (int j = 0; j < FX_SMOKE_PER_END; j++) r.slots[end * FX_SMOKE_PER_END + j].state = FX_SMOKE_IDLE;
        }
        break;
    case FX_SMOKE_AUTO_LARGE:
        placeLarge(r);
        [[fallthrough]];
    default:
        placeSmall(r);
        startEnd(r, 0);
        startEnd(r, 1);
        break;
    }
    if (r.prewarm) {
        r.prewarm = 0;
        // Runs a newly lit plume 240 updates ahead so that it shows already risen: at 0.003 a
        // step, particles that started below about -0.28 are out. A plume with live particles
        // would visibly jump and a thrown flare would skip its flight, so both are left alone.
        for (SmokeEmitter& e : r.slots)
            if (e.active && e.state == FX_SMOKE_FILLING && !(e.kind & FX_SMOKE_THROWN) && !hasLive(e))
                for (int k = 0; k < kPrewarmSteps; k++) updateSlot(r, e);
    }
    for (SmokeEmitter& e : r.slots)
        if (e.active) updateSlot(r, e);
}

void fxSmokeDrawFarGlows() {
    if (!fxSmoke) return;
    sortSlots(*fxSmoke);
    drawGlows(*fxSmoke, fxSmoke->far);
}
void fxSmokeDrawFarSmoke() {
    if (fxSmoke) drawPlumes(*fxSmoke, fxSmoke->far);
}
void fxSmokeDrawNear() {
    if (!fxSmoke) return;
    drawGlows(*fxSmoke, fxSmoke->near);
    drawPlumes(*fxSmoke, fxSmoke->near);
}
