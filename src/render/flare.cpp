// The flare's source pass: brightness by the angle off the view axis, the
// chain from the brightest flagged source that outshines the rest, the
// sources' glare sprites by group, and the sky haze of a scene with a sun.
#include "render/flare.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "render/prim3d.h"
#include "render/scenedata.h"
#include "render/scenepoints.h"
#include "runtime/primitive.h"
#include "runtime/view.h"

// Measures how near each light source lies to the view axis and draws additive glare from that.
// fxFlareCreate packs the sun and the lights into one record, group by group; on a draw sourcePass
// refreshes the brightnesses and picks the chain's source, and the drawing functions read those
// results. drawChain must follow drawSources, because it sets no blend, depth or space of its own.
// Positions are a hundredth of game units with y turned over.
FxFlareRecord* fxFlare;

namespace {

FxFlareRecord gFlare;

constexpr float kSunSize = 9000.0f, kLightSize = 3100.0f;
// An offset from the eye, about 200 units long, so the sun keeps one direction wherever the camera
// goes.
constexpr float kSunBearing[3] = {120.38f, 131.5f, 90.64f};
constexpr float kBehind = 22.0f;
constexpr float kChainFrom = 0.7f, kShownFrom = 0.2f;
constexpr uint32_t kGroupTexture[FX_FLARE_GROUPS] = {FX_FLARE_SUN_TEXTURE, FX_FLARE_LIGHT_TEXTURE_A,
                                                       FX_FLARE_LIGHT_TEXTURE_B};
constexpr uint32_t kChainTexture = FX_FLARE_CHAIN_TEXTURE, kChainLastTexture = FX_FLARE_RING_TEXTURE;
constexpr float kChainStretch = 1.7f;
constexpr float kHazeFrom = 0.07f, kHazeFull = 0.14f;
constexpr float kWhole[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

struct ChainElement {
    float along, side;
    uint32_t texture;
    float u0, u1, v0, v1;
};
constexpr ChainElement kChain[12] = {
    {0.26f, 10.0f, kChainTexture, 0.0f, 0.5f, 0.0f, 0.5f},    {0.27f, 30.0f, kChainTexture, 0.0f, 0.5f, 0.0f, 0.5f},
    {0.3f, 15.0f, kChainTexture, 0.0f, 0.5f, 0.0f, 0.5f},     {0.5f, 7.5f, kChainTexture, 0.5f, 0.75f, 0.0f, 0.25f},
    {0.62f, 15.0f, kChainTexture, 0.5f, 0.75f, 0.0f, 0.25f},  {0.4f, 10.0f, kChainTexture, 0.0f, 0.5f, 0.5f, 1.0f},
    {0.68f, 15.0f, kChainTexture, 0.0f, 0.5f, 0.5f, 1.0f},    {0.69f, 30.0f, kChainTexture, 0.0f, 0.5f, 0.5f, 1.0f},
    {0.7f, 30.0f * 0.33333f, kChainTexture, 0.0f, 0.5f, 0.5f, 1.0f},
    {0.75f, 15.0f, kChainTexture, 0.75f, 1.0f, 0.0f, 0.25f},  {0.9f, 30.0f, kChainTexture, 0.5f, 1.0f, 0.5f, 1.0f},
    {1.0f, 60.0f, kChainLastTexture, 0.0f, 1.0f, 0.0f, 1.0f},
};

void square(const float at[3], float side, const uint8_t colour[4], const float (*uv)[2]) {
    GrBillboard b{};
    std::memcpy(b.centre, at, sizeof b.centre);
    b.width = b.height = side;
    b.uv = uv;
    b.flags = GR_BILLBOARD_ONE_COLOUR;
    b.colour = colour;
    grDrawBillboard(&b);
}

float len3(const float v[3]) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// Returns k of the view (256 over the projection distance).
float sourcePass(FxFlareRecord& r) {
    const float dist = sysViewGetScreenDist();
    float k = dist != 0.0f ? 256.0f / dist : 0.0f;
    if (k == 0.0f) k = 0.0001f;
    // Scales the falloff so that a source whose angle off the axis has tangent k gets 0.5. With k
    // = 1, S is about 1.707: brightness is 1 on the axis, 0.5 at 45 degrees and 0 near 65.5
    // degrees.
    const float S = 0.5f / (1.0f - 1.0f / std::sqrt(k * k + 1.0f));
    float d[3], eye[3];
    sysViewGetDir(d);
    d[1] = -d[1];
    sysViewGetEye(eye);
    eye[0] *= 0.01f;
    eye[1] *= -0.01f;
    eye[2] *= 0.01f;
    if (r.groupCount[0])
        for (int a = 0; a < 3; a++) r.sources[0].pos[a] = eye[a] + kSunBearing[a];
    float bmax = 0.0f, margin = 0.0f;
    int alpha = 255;
    r.flareSource = -1;
    for (int i = 0; i < r.count; i++) {
        FlareSource& s = r.sources[i];
        float v[3];
        for (int a = 0; a < 3; a++) v[a] = s.pos[a] - eye[a];
        const float t = v[0] * d[0] + v[1] * d[1] + v[2] * d[2];
        const float lv = len3(v);
        // For a unit view direction t / lv is the cosine off the axis. Sources behind the eye or
        // within 22 units along the axis get 0; wide angles go negative, which the test against
        // bmax drops.
        s.brightness = t <= kBehind || lv <= 0.0f ? 0.0f : 1.0f - (1.0f - t / lv) * S;
        if (s.brightness < bmax) continue;
        if (s.flag) {
            // The lead is over the brightest source earlier in the list. A brighter unflagged
            // source further on raises bmax but leaves the chosen source and this margin alone.
            margin = s.brightness - bmax;
            if (s.brightness >= kChainFrom) {
                r.flareSource = i;
                // Twice the step from the source to the point on the view axis at the same
                // distance, so the axis ends at the source's mirror image across the centre.
                for (int a = 0; a < 3; a++) r.flareAxis[a] = 2.0f * lv * (d[a] - v[a] / lv);
                alpha = int(std::trunc((s.brightness - kChainFrom) * 700.0f));
            }
        }
        bmax = s.brightness;
    }
    r.brightest = bmax;
    // A lead under 0.1 dims the chain in proportion. A flagged source at 0.9 after one at 0.85
    // gives about 140 * 0.5 = 70.
    r.flareAlpha = uint8_t(std::clamp(int(std::trunc(float(alpha) * std::min(10.0f * margin, 1.0f))), 0, 255));
    return k;
}

void drawSources(FxFlareRecord& r, float k) {
    sprDevResetState();
    grSetDrawBlend(SPR_BLEND_ADDITIVE, 0);
    grDrawDepthOff();
    grSetDrawSpace(1);
    sprDevBeginDraw();
    // Below k = 0.3 the sprites shrink with k, which holds their size on screen as the view
    // narrows. From there the factor stays at 0.018, which 0.06 * 0.3 meets without a jump; the
    // sun is then 162 units wide.
    const float u = k < 0.3f ? 0.06f * k : 0.018f;
    r.drawn = 0;
    for (int g = 0; g < FX_FLARE_GROUPS; g++) {
        int shown = 0;
        for (int i = r.first[g]; i < r.first[g] + r.groupCount[g]; i++)
            shown += r.sources[i].size != 0.0f && r.sources[i].brightness >= kShownFrom;
        if (!shown) continue;
        grSetDrawTexture(kGroupTexture[g]);
        for (int i = r.first[g]; i < r.first[g] + r.groupCount[g]; i++) {
            const FlareSource& s = r.sources[i];
            if (s.size == 0.0f || s.brightness < kShownFrom) continue;
            // Opacity climbs from 0 at brightness 0.2 to 220 at 0.3, so a source does not pop in
            // at the threshold.
            const uint8_t a = uint8_t(std::trunc(std::min((s.brightness - kShownFrom) * 10.0f, 1.0f) * 220.0f));
            const uint8_t colour[4] = {255, 255, 255, a};
            if (g == 0) {
                GrBillboard b{};
                std::memcpy(b.centre, s.pos, sizeof b.centre);
                b.width = b.height = u * s.size;
                b.flags = GR_BILLBOARD_ONE_COLOUR;
                b.colour = colour;
                grDrawBillboardFan8(&b);
            } else {
                square(s.pos, u * s.size, colour, kWhole);
            }
            r.drawn++;
        }
    }
}

void drawChain(const FxFlareRecord& r, float k) {
    const FlareSource& s = r.sources[r.flareSource];
    float axis[3];
    for (int a = 0; a < 3; a++) axis[a] = r.flareAxis[a] * kChainStretch;
    sprDevBeginDraw();
    const uint8_t colour[4] = {255, 255, 255, r.flareAlpha};
    uint32_t bound = 0;
    for (const ChainElement& e : kChain) {
        if (e.texture != bound) {
            grSetDrawTexture(e.texture);
            bound = e.texture;
        }
        const float uv[4][2] = {{e.u0, e.v0}, {e.u1, e.v0}, {e.u1, e.v1}, {e.u0, e.v1}};
        float at[3];
        for (int a = 0; a < 3; a++) at[a] = s.pos[a] + axis[a] * e.along;
        square(at, k * e.side, colour, uv);
    }
}

void skyHaze(FxFlareRecord& r) {
    const float p = sysViewGetPitch();
    r.hazeAlpha = 0;
    if (p < kHazeFrom) return;
    // 14.285714 is 1 / (0.14 - 0.07), so alpha runs from 0 to about 250; a pitch of 0.105 gives
    // about 125.
    r.hazeAlpha = uint8_t(std::trunc((std::min(p, kHazeFull) - kHazeFrom) * 14.285714f * 250.0f));
    sprDevResetState();
    grSetDrawBlend(SPR_BLEND_ADDITIVE, 0);
    grDrawDepthOff();
    sprDevBeginDraw();
    // Top-left, bottom-left, top-right, bottom-right.
    const uint8_t top[4] = {128, 128, 128, r.hazeAlpha}, none[4] = {0, 0, 0, 0};
    const uint8_t corners[4][4] = {{top[0], top[1], top[2], top[3]},
                                   {none[0], none[1], none[2], none[3]},
                                   {top[0], top[1], top[2], top[3]},
                                   {none[0], none[1], none[2], none[3]}};
    grDrawScreenRect(corners, 0);
}

}  // namespace

void fxFlareCreate() {
    if (fxFlare) return;
    const int lights = fxGetLightCount();
    const bool sun = fxSceneHasSun() != 0;
    if (lights + (sun ? 1 : 0) == 0) return;
    FxFlareRecord& r = gFlare;
    r = FxFlareRecord{};
    r.chain = 1;
    r.flareSource = -1;
    int n = 0;
    if (sun) {
        r.groupCount[0] = 1;
        r.sources[0].flag = 1;
        r.sources[0].size = kSunSize;
        n = 1;
    }
    // One sweep per group keeps its sources contiguous, which first and groupCount rely on. Lights
    // of another group are left out, as are those that would exceed 64 sources.
    for (int g = 0; g < 2; g++) {
        r.first[1 + g] = uint16_t(n);
        for (int i = 0; i < lights && n < FX_FLARE_MOST; i++) {
            float pos[3];
            uint32_t param;
            uint16_t group, flare;
            if (!fxGetLight(i, pos, &param, &group, &flare) || group != g) continue;
            FlareSource& s = r.sources[n++];
            s.pos[0] = pos[0] * 0.01f;
            s.pos[1] = -pos[1] * 0.01f;
            s.pos[2] = pos[2] * 0.01f;
            s.flag = flare & 0xff;
            float f;
            std::memcpy(&f, &param, sizeof f);
            s.size = f * kLightSize;
            r.groupCount[1 + g]++;
        }
    }
    r.count = uint16_t(n);
    fxFlare = &r;
}

void fxFlareDestroy() { fxFlare = nullptr; }

// The draw tests for exactly 1, so another value keeps the chain off. Creating the record anew
// turns it back on.
void fxFlareEnableChain(uint16_t on) {
    if (fxFlare) fxFlare->chain = on;
}

void fxFlareDraw() {
    if (!fxFlare) return;
    FxFlareRecord& r = *fxFlare;
    const float k = sourcePass(r);
    r.drawn = 0;
    if (r.brightest >= kShownFrom) {
        drawSources(r, k);
        if (r.chain == 1 && r.flareSource >= 0) drawChain(r, k);
    }
    if (r.groupCount[0]) skyHaze(r);
}
