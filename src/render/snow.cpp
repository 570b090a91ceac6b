// The snow: 58 flakes drifting on four winds through a 1600 x 900 x 1600 box
// that follows the camera (never lower than 900 over the ground), drawn as
// small camera-facing quads.
#include "render/prim3d.h"
#include "render/weather.h"
#include "runtime/fade.h"
#include "runtime/view.h"

// Keeps a fixed set of flakes as offsets inside a moving box, so that a few flakes are enough
// wherever the camera looks. fxSnowStep moves the box, drifts the falling flakes and lets waiting
// ones back in at the top; fxSnowDraw adds the box's origin to each offset. A flake's wait is 0
// while it falls and otherwise counts down to its return, and limit caps how many may return.
SnowRecord* fxSnow;

namespace {

SnowRecord gSnow;

constexpr float kBox[3] = {1600.0f, 900.0f, 1600.0f};
constexpr float kOriginDistance = 2200.0f;
constexpr float kOriginBack[3] = {800.0f, 300.0f, 800.0f};
constexpr float kLowestTop = -900.0f;
constexpr float kParallax = 0.6f;
constexpr uint8_t kLimitFull = FX_SNOW_FLAKES, kLimitReduced = 14;
constexpr uint16_t kWaitFrames = 60;
constexpr uint8_t kColour[4] = {200, 200, 200, 200};
constexpr float kCellU0 = 0.9375f, kCellU1 = 1.0f, kCellV0 = 0.0f, kCellV1 = 0.0625f;

void originOf(float out[3]) {
    float eye[3], dir[3];
    sysViewGetEye(eye);
    sysViewGetDir(dir);
    for (int a = 0; a < 3; a++) out[a] = eye[a] + dir[a] * kOriginDistance - kOriginBack[a];
    if (out[1] > kLowestTop) out[1] = kLowestTop;
}

// Away from zero: a drift below 1 either way gets 1 more that way.
float awayFromZero(float v) {
    if (v >= 0.0f && v < 1.0f) return v + 1.0f;
    if (v < 0.0f && v > -1.0f) return v - 1.0f;
    return v;
}

}  // namespace

void fxSnowCreate() {
    if (fxSnow) return;
    SnowRecord& s = gSnow;
    s = SnowRecord{};
    s.limit = kLimitFull;
    for (int k = 0; k < FX_SNOW_WINDS; k++) {
        // The winds fall at 2, 3.33, 4.67 and 6 a step. Flakes are dealt to them by index, and
        // fxSnowDraw sizes flakes by the same index, so the faster ones are also larger.
        s.wind[k][1] = 2.0f + float(k) * 4.0f * 0.33333334f;
        s.wind[k][0] = awayFromZero(sysRandomF(5.0f) - 2.5f);
        s.wind[k][2] = awayFromZero(sysRandomF(5.0f) - 2.5f);
    }
    fxSnow = &s;
    fxSnowReset();
}

void fxSnowDestroy() { fxSnow = nullptr; }

void fxSnowReset() {
    if (!fxSnow) return;
    SnowRecord& s = *fxSnow;
    for (int i = 0; i < FX_SNOW_FLAKES; i++) {
        s.wait[i] = 0;
        for (int a = 0; a < 3; a++) s.offsets[i][a] = sysRandomF(1.0f) * kBox[a];
    }
    // Without a fresh origin the next step would take the whole camera move since the last one as
    // drift.
    originOf(s.origin);
}

void fxSnowStep() {
    if (!fxSnow) return;
    SnowRecord& s = *fxSnow;
    float o[3], d[3];
    originOf(o);
    for (int a = 0; a < 3; a++) {
        // Flakes give back 0.6 of the box's movement: if the box moves by 100, offsets change by
        // -60 and the flakes move by 40 in the world.
        d[a] = (s.origin[a] - o[a]) * kParallax;
        s.origin[a] = o[a];
    }
    s.activeCount = 0;
    for (int i = 0; i < FX_SNOW_FLAKES; i++) {
        if (s.wait[i]) continue;
        float* f = s.offsets[i];
        for (int a = 0; a < 3; a++) f[a] += s.wind[i % FX_SNOW_WINDS][a] + d[a];
        if (f[1] > kBox[1]) {  // fallen through the box
            // The added 1 matters, as a wait of 0 means falling.
            s.wait[i] = uint8_t(sysRandom(kWaitFrames) + 1);
            continue;
        }
        if (f[1] < 0.0f) f[1] += kBox[1];
        if (f[0] < 0.0f) f[0] += kBox[0];
        else if (f[0] > kBox[0]) f[0] -= kBox[0];
        if (f[2] < 0.0f) f[2] += kBox[2];
        else if (f[2] > kBox[2]) f[2] = 0.0f;
        s.activeCount++;
    }
    for (int i = 0; i < FX_SNOW_FLAKES; i++) {
        // Needs the finished count from the loop above. At the limit the waits stand still, so
        // lowering the limit removes no flake in view: surplus ones fall out and are held back. A
        // flake that has just drawn a wait of 1 returns in this same step.
        if (!s.wait[i] || s.activeCount >= s.limit) continue;
        if (--s.wait[i]) continue;
        s.offsets[i][0] = sysRandomF(1.0f) * kBox[0];
        s.offsets[i][1] = 0.0f;
        s.offsets[i][2] = sysRandomF(1.0f) * kBox[2];
        s.activeCount++;
    }
}

void fxSnowFreeze() {
    if (!fxSnow) return;
    SnowRecord& s = *fxSnow;
    s.activeCount = 0;
    // With a limit of 0 no flake can return until fxSnowSetReduced sets a new one; fxSnowReset
    // leaves the limit as it is.
    s.limit = 0;
    for (uint8_t& w : s.wait) w = uint8_t(sysRandom(kWaitFrames) + 1);
}

void fxSnowDraw() {
    if (!fxSnow || !fxSnow->activeCount) return;
    const SnowRecord& s = *fxSnow;
    sprDevResetState();
    grDrawDepthWritesOff();
    grSetDrawSpace(2);
    sprDevBeginDraw();
    grSetDrawTexture(FX_SNOW_TEXTURE);
    // Odd flakes show the cell mirrored left to right.
    const float cell[2][4][2] = {
        {{kCellU0, kCellV0}, {kCellU1, kCellV0}, {kCellU1, kCellV1}, {kCellU0, kCellV1}},
        {{kCellU1, kCellV0}, {kCellU0, kCellV0}, {kCellU0, kCellV1}, {kCellU1, kCellV1}},
    };
    for (int i = 0; i < FX_SNOW_FLAKES; i++) {
        if (s.wait[i]) continue;
        GrBillboard b{};
        for (int a = 0; a < 3; a++) b.centre[a] = s.origin[a] + s.offsets[i][a];
        b.width = b.height = 12.0f + 2.0f * float(i % FX_SNOW_WINDS);
        b.uv = cell[i & 1];
        b.flags = GR_BILLBOARD_ONE_COLOUR;
        b.colour = kColour;
        grDrawBillboard(&b);
    }
}

void fxSnowSetReduced(uint8_t on) {
    if (fxSnow) fxSnow->limit = on == 1 ? kLimitReduced : kLimitFull;
}
