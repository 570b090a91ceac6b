// The side flags: each pole swings through a wave of its own length and
// rests between waves; the cloth's rows hang from the top row the pole
// carries, kept 46 apart down and 37.5 across, pulled by gravity and never
// lower than the ground.
#include "render/sideflags.h"

#include <cmath>
#include <cstring>

#include "render/banner.h"
#include "render/fxgeom.h"
#include "render/prim3d.h"
#include "render/scenedata.h"
#include "render/scenepoints.h"
#include "runtime/fade.h"
#include "runtime/view.h"

// Simulates and draws the cloth flags of two halves, whose poles swing in mirrored directions.
// Creation builds the index lists and ties the batches to one static record; a start then reads
// the anchors for a variant, lays out the cloth and runs a first step. Each later step turns the
// poles, lets the cloth follow by velocity and length corrections, and gathers the vertices into
// the arrays that drawing submits. The calls therefore go create, start, step, draw, and without a
// created record the later ones do nothing.
FlagsRecord* fxFlags;

namespace {

FlagsRecord gFlags;

constexpr int C = FX_FLAG_COLUMNS, R = FX_FLAG_ROWS;
constexpr int kSideCode[2] = {1, 0};
constexpr float kDirFactor[2] = {1.0f, -1.0f};
constexpr float kColumnOut[C] = {300.0f, 262.5f, 225.0f, 187.5f, 150.0f};
constexpr float kColumnV[C] = {0.0f, 0.185f, 0.37f, 0.555f, 0.74f};
constexpr float kRowDrop = 230.0f;
constexpr float kBoxMargin = 300.0f;
constexpr float kDownLength = 46.0f, kAcrossLength = 37.5f;
constexpr float kDamping = 0.78f;
constexpr float kLowest = -0.5f;
constexpr float kPoleHalf = 1.6f;
constexpr float kDeg = 0.017453292f;
constexpr float kPi = 3.14159265f;
constexpr uint16_t kVideo50Hz = 1;
constexpr uint32_t kTextures[2] = {28990, 28991};
constexpr uint8_t kPoleGrey = 128;
// Even numbers are the corners at the pole's carried end, odd ones those at the anchor. The last
// two triangles close the carried end.
constexpr uint16_t kPoleSides[10][3] = {{0, 1, 2}, {2, 1, 3}, {2, 3, 4}, {4, 3, 5}, {4, 5, 6},
                                       {6, 5, 7}, {6, 7, 0}, {0, 7, 1}, {0, 2, 4}, {0, 4, 6}};

struct Rates {
    uint16_t waveBase, waveRandom, rest;
    float gravity;
};
// At one step a frame both sets give the same motion: 100 / 50 and 120 / 60 are both two seconds,
// and free fall settles at gravity / (1 - 0.78), so 3.27 x 50 or 2.73 x 60, about 164 units a
// second.
Rates rates() {
    return sysGetVideoRate() == kVideo50Hz ? Rates{100, 8, 100, 0.72f} : Rates{120, 10, 120, 0.6f};
}

void toLayer(float p[3]) {
    p[0] *= -0.2f;
    p[1] *= 0.2f;
    p[2] *= 0.2f;
}

void pos(const GameVertex& v, float p[3]) {
    p[0] = v.x;
    p[1] = v.y;
    p[2] = v.z;
}
void setPos(GameVertex& v, const float p[3]) {
    v.x = p[0];
    v.y = p[1];
    v.z = p[2];
}

// Moves vertex v to length from the fixed one; the correction also goes
// into the velocity except at the start.
void constrain(GameVertex& v, const GameVertex& fixed, float length, float vel[3], bool init) {
    float p[3], f[3], d[3];
    pos(v, p);
    pos(fixed, f);
    for (int a = 0; a < 3; a++) d[a] = p[a] - f[a];
    const float len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // Two vertices on the same point give no direction to correct along, and dividing by the
    // length would fail.
    if (len <= 0.0f) return;
    for (int a = 0; a < 3; a++) {
        // At a distance of 50 and a length of 46 the vertex moves 4 towards the fixed one. The
        // velocity takes the same change so that it agrees with the real move; at the start that
        // would give the cloth a kick.
        const float corr = d[a] / len * length - d[a];
        p[a] += corr;
        if (!init) vel[a] += corr;
    }
    setPos(v, p);
}

void stepFlag(FlagsHalf& h, SideFlag& f, int half, const Rates& rt, bool init) {
    if (init) {
        f.waveLength = uint16_t(sysRandom(rt.waveRandom) + rt.waveBase);
        f.waveCounter = uint16_t(sysRandom(rt.waveBase));
    } else if (!(h.hold && f.waveCounter == 0)) {
        f.waveCounter++;
    }
    const uint16_t L = f.waveLength;
    // Unless held, a wave starts over at its end without a rest. Held, the counter runs on through
    // the rest and then stays at 0: with a length of 104 and a rest of 100 it rests from 104 to
    // 203 and returns to 0 on the next step.
    if ((!h.hold && f.waveCounter == L) || f.waveCounter >= L + rt.rest) f.waveCounter = 0;
    const float xf = kDirFactor[half], zf = kDirFactor[half];
    float ax, az;
    if (f.waveCounter < L) {
        // Over one wave the z angle goes from -90 degrees to 0 at the middle and back, while the x
        // angle swings twice between -15 and 15; the second half has the signs reversed.
        const float a = 2.0f * kPi * float(f.waveCounter) / float(L);
        ax = std::sin(2.0f * a) * -15.0f * kDeg * xf;
        az = (std::cos(a) + 1.0f) * -45.0f * kDeg * zf;
    } else {
        // The rest is a single sway, reaching -30 and -70 degrees halfway. It begins and ends at 0
        // and -90, where the wave does too, so the pole doesn't jump.
        const float b = std::sin(kPi * float(f.waveCounter - L) / float(rt.rest));
        ax = b * -30.0f * kDeg * xf;
        az = (b * 20.0f - 90.0f) * kDeg * zf;
    }
    float mx[9], mz[9], m[9];
    fxTurnX(ax, mx);
    fxTurnZ(az, mz);
    fxTurnMul(mx, mz, m);
    for (int c = 0; c < C; c++) {
        const float rest[3] = {-kColumnOut[c], 0.0f, 0.0f};
        float p[3];
        fxTurnApply(rest, m, p);
        for (int a = 0; a < 3; a++) p[a] += f.anchor[a];
        setPos(f.cloth[c], p);
    }
    // The top row is placed outright and has no velocity, hence k - C. Going from the top down and
    // left to right means both fixed neighbours have already moved in this step. Column 0 is left
    // out of the across correction because k - 1 would be the last column of the row above.
    for (int k = C; k < FX_FLAG_CLOTH; k++) {
        GameVertex& v = f.cloth[k];
        float* vel = f.velocity[k - C];
        float p[3];
        pos(v, p);
        for (int a = 0; a < 3; a++) vel[a] *= kDamping;
        vel[1] += rt.gravity;
        for (int a = 0; a < 3; a++) p[a] += vel[a];
        setPos(v, p);
        constrain(v, f.cloth[k - C], kDownLength, vel, init);
        if (k % C) constrain(v, f.cloth[k - 1], kAcrossLength, vel, init);
        // y grows downwards, so a greater value is lower. The check comes last because the length
        // corrections can push a vertex below the ground.
        if (v.y > kLowest) {
            v.y = kLowest;
            vel[1] = 0.0f;
        }
    }
    for (int k = 0; k < FX_FLAG_CLOTH; k++) {
        f.cloth[FX_FLAG_CLOTH + k].x = f.cloth[k].x;
        f.cloth[FX_FLAG_CLOTH + k].y = f.cloth[k].y;
        f.cloth[FX_FLAG_CLOTH + k].z = f.cloth[k].z;
    }
    fxLightClothGrid(f.cloth, C, R, f.brightness);
    const uint8_t grey = uint8_t(int32_t(float(kPoleGrey) * f.brightness));
    for (int k = 0; k < 4; k++) {
        const float turn = -90.0f * kDeg * float(k);
        const float off0[3] = {kPoleHalf * std::cos(turn), 0.0f, -kPoleHalf * std::sin(turn)};
        float off[3], top[3], bottom[3];
        fxTurnApply(off0, m, off);
        pos(f.cloth[0], top);
        for (int a = 0; a < 3; a++) {
            bottom[a] = f.anchor[a] + off[a];
            top[a] += off[a];
        }
        setPos(f.pole[2 * k], top);
        setPos(f.pole[2 * k + 1], bottom);
    }
    for (GameVertex& v : f.pole) {
        v.rgba[0] = v.rgba[1] = v.rgba[2] = grey;
        v.rgba[3] = 255;
    }
}

bool halfOffscreen(const FlagsHalf& h) { return fxIsMinMaxBoxOffscreen(h.box, FX_SPACE_LAYER) != 0; }

// The flags' vertices into the half's batch arrays.
void gather(FlagsHalf& h) {
    // Flags that were skipped in this step are copied too, with their last vertices. The flags lie
    // in index order, so the triangle count alone cuts the shared index lists after the last one
    // in use.
    for (uint32_t j = 0; j < h.count; j++) {
        std::memcpy(&h.clothVerts[j * 2 * FX_FLAG_CLOTH], h.flags[j].cloth, sizeof h.flags[j].cloth);
        std::memcpy(&h.poleVerts[j * FX_FLAG_POLE], h.flags[j].pole, sizeof h.flags[j].pole);
    }
    h.clothBatch.count = uint16_t(FX_FLAG_CLOTH_TRIANGLES * h.count);
    h.poleBatch.count = uint16_t(FX_FLAG_POLE_TRIANGLES * h.count);
}

}  // namespace

void fxFlagsCreate() {
    if (fxFlags || !fxSceneLights.either) return;
    FlagsRecord& r = gFlags;
    r = FlagsRecord{};
    // No variant yet, so that a first start with variant 0 isn't taken for a repeat and ignored.
    r.variant = -1;
    int t = 0, p = 0;
    for (int j = 0; j < FX_FLAGS_PER_HALF; j++) {
        const uint16_t base = uint16_t(j * 2 * FX_FLAG_CLOTH);
        for (int face = 0; face < 2; face++)
            for (int row = 0; row < R - 1; row++)
                for (int c = 0; c < C - 1; c++) {
                    // The corners of one cell. With five columns the first cell has a 0, b 1, d 5
                    // and e 6: the front gets 0 1 5 and 5 1 6, the back 0 5 1 and 5 6 1, moved on
                    // by FX_FLAG_CLOTH.
                    const uint16_t a = uint16_t(base + face * FX_FLAG_CLOTH + C * row + c), b = uint16_t(a + 1),
                                   d = uint16_t(a + C), e = uint16_t(d + 1);
                    // The back face winds the other way.
                    const uint16_t tri[6] = {a, face ? d : b, face ? b : d, d, face ? e : b, face ? b : e};
                    for (uint16_t k : tri) r.clothIndices[t++] = k;
                }
        for (const auto& s : kPoleSides)
            for (uint16_t k : s) r.poleIndices[p++] = uint16_t(j * FX_FLAG_POLE + k);
    }
    for (int k = 0; k < 2; k++) {
        FlagsHalf& h = r.halves[k];
        // The batches point into this record's own arrays, so it can't be copied elsewhere and
        // used there. Both halves share the indices but have their own vertices.
        h.clothBatch = PrimRecord{uint16_t(PRIM_KIND_TRIANGLES | PRIM_TEXTURED), 0, {255, 255, 255, 255}, h.clothVerts,
                                  r.clothIndices};
        h.poleBatch = PrimRecord{uint16_t(PRIM_KIND_TRIANGLES | PRIM_TEXTURED), 0, {255, 255, 255, 255}, h.poleVerts,
                                 r.poleIndices};
    }
    fxFlags = &r;
}

void fxFlagsDestroy() { fxFlags = nullptr; }

void fxFlagsSetHold(int half, uint8_t on) {
    if (fxFlags && (half == 0 || half == 1)) fxFlags->halves[half].hold = on;
}

void fxFlagsStart(int variant) {
    if (!fxSceneLights.either || !fxFlags || fxFlags->variant == variant) return;
    FlagsRecord& r = *fxFlags;
    r.active = 1;
    r.variant = variant;
    const uint32_t present[2] = {fxSceneLights.half0, fxSceneLights.half1};
    for (int k = 0; k < 2; k++) {
        FlagsHalf& h = r.halves[k];
        h.count = 0;
        if (!present[k]) continue;
        int n = fxGetPointListCount(variant, kSideCode[k]);
        if (n > FX_FLAGS_PER_HALF) n = FX_FLAGS_PER_HALF;
        if (n < 0) n = 0;
        h.count = uint32_t(n);
        for (int j = 0; j < n; j++) {
            SideFlag& f = h.flags[j];
            f = SideFlag{};
            float value = 0.0f;
            // One failed entry empties the whole half, so no half-filled flag is stepped or drawn.
            if (!fxGetPointListEntry(variant, kSideCode[k], j, f.anchor, &value)) {
                h.count = 0;
                break;
            }
            toLayer(f.anchor);
            f.brightness = 1.0f - value;
            for (int row = 0; row < R; row++)
                for (int c = 0; c < C; c++) {
                    GameVertex& v = f.cloth[C * row + c];
                    v.x = f.anchor[0] - kDirFactor[k] * kColumnOut[c];
                    v.y = f.anchor[1];
                    // 0.2 x 230 = 46, the length held between rows, so the cloth starts out flat
                    // and unstretched down its rows.
                    v.z = f.anchor[2] - 0.2f * float(row) * kDirFactor[k] * kRowDrop;
                    v.u = 0.2f * float(row);
                    v.v = kColumnV[c];
                    f.cloth[FX_FLAG_CLOTH + C * row + c] = v;
                }
        }
        for (uint32_t j = 0; j < h.count; j++) fxBoxTakePoint(h.box, h.flags[j].anchor, kBoxMargin, j == 0);
    }
    // The first step skips the visibility tests, so each flag has its wave and vertices before it
    // can come into view.
    r.init = 1;
    fxFlagsStep();
    r.init = 0;
}

void fxFlagsStep() {
    if (!fxFlags || !fxFlags->active) return;
    FlagsRecord& r = *fxFlags;
    const bool init = r.init != 0;
    bool shown[2] = {r.halves[0].count != 0, r.halves[1].count != 0};
    if (!init) {
        // Out of view, a half or a single flag isn't stepped: its wave and cloth stand still and
        // carry on from there later.
        for (int k = 0; k < 2; k++) shown[k] = shown[k] && !halfOffscreen(r.halves[k]);
        if (!shown[0] && !shown[1]) return;
    }
    const Rates rt = rates();
    for (int k = 0; k < 2; k++) {
        if (!shown[k]) continue;
        FlagsHalf& h = r.halves[k];
        for (uint32_t j = 0; j < h.count; j++) {
            SideFlag& f = h.flags[j];
            if (!init) {
                const float sphere[4] = {f.anchor[0], f.anchor[1], f.anchor[2], kBoxMargin};
                if (fxIsBoxOffscreen(FX_BOX_CUBE, sphere, FX_SPACE_LAYER)) continue;
            }
            stepFlag(h, f, k, rt, init);
        }
        gather(h);
    }
}

void fxFlagsDraw() {
    if (!fxFlags || !fxFlags->active) return;
    for (int k = 0; k < 2; k++) {
        FlagsHalf& h = fxFlags->halves[k];
        if (!h.count || halfOffscreen(h)) continue;
        sprDevResetState();
        grSetDrawBlend(SPR_BLEND_NONE, 0);
        grSetDrawCull(1);
        sprDevBeginDraw();
        grSetDrawTexture(kTextures[k]);
        sprDevDrawPrimitive(&h.clothBatch);
        sprDevDrawPrimitive(&h.poleBatch);
    }
}
