// The rockets: each launches from a random point of the launch quad, rises H
// in its climb time (speed 2H/T taken down by speed/T a step), then bursts:
// the ball grows by a slowing burst speed while its rim, then its centre,
// fade; the two colours turn their hue as the burst spreads.
#include "render/fireworks.h"

#include <cstring>

#include "render/fxgeom.h"
#include "render/prim3d.h"
#include "render/scenedata.h"
#include "render/scenefx.h"
#include "render/scenepoints.h"
#include "runtime/fade.h"
#include "runtime/primitive.h"
#include "runtime/view.h"

FxFireworksRecord* fxFireworks;

namespace {

FxFireworksRecord gFireworks;

constexpr uint16_t kVideo50Hz = 1;
constexpr uint8_t kDrawGameUnits = 2;
constexpr uint16_t kLaunchChance = 15;  // a free rocket launches one step in 15
constexpr uint32_t kClimb60 = 168, kClimb50 = 140;  // 2.8 seconds either way
constexpr uint16_t kHeightSteps = 15;
constexpr float kHeightStep = 125.0f;
constexpr uint16_t kBurstSteps = 15;
constexpr float kBurstStep = 20.0f, kBurstBase = 280.0f, kBurstStartSize = 160.0f;
constexpr float kFastestFall = -26.666666f;
constexpr float kTop = 0.2f;  // slower than this the rocket bursts
constexpr float kBurstSlowing = 0.92f;
constexpr uint8_t kFade = 4;
constexpr float kWidthShare = 1.05f;
constexpr float kHueTurnFrom = 0.1f, kHueTurnRate = 1.4f;

// Colour A, colour B of the four pairs.
constexpr uint8_t kPairs[4][2][4] = {
    {{255, 192, 112, 255}, {255, 112, 112, 255}},
    {{112, 112, 255, 255}, {112, 255, 112, 255}},
    {{255, 112, 112, 255}, {112, 112, 255, 255}},
    {{112, 255, 112, 255}, {255, 192, 112, 255}},
};
// The fan: the texture's middle at the centre, its corners on the rim.
constexpr float kFanUv[5][2] = {{0.5f, 0.5f}, {0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};

void fade(uint8_t& alpha) { alpha = alpha > kFade ? uint8_t(alpha - kFade) : 0; }

void launch(FxFireworksRecord& f, FxRocket& r) {
    fxRandomPointInExtraQuad(r.pos);
    r.pos[1] = 0.0f;
    const float climb = float(fxRocketClimbFrames());
    const float height = float(sysRandom(kHeightSteps)) * kHeightStep + f.heightBase;
    r.speed = 2.0f * height / climb;
    r.slowing = r.speed / climb;
    r.burstSpeed = float(sysRandom(kBurstSteps)) * kBurstStep + kBurstBase;
    r.burstSize = kBurstStartSize;
    const uint32_t pair = sysRandom(4);
    std::memcpy(r.colourA, kPairs[pair][0], 4);
    std::memcpy(r.colourB, kPairs[pair][1], 4);
    r.sound = FX_ROCKET_SILENT;
    r.active = 1;
}

void move(FxRocket& r) {
    if (r.speed > kFastestFall) r.speed -= r.slowing;
    r.pos[1] -= r.speed;
    if (r.speed < kTop) {
        r.burstSize += r.burstSpeed * kBurstSlowing;
        r.burstSpeed *= kBurstSlowing;
        fade(r.colourB[3]);
        if (r.sound == FX_ROCKET_SILENT) r.sound = FX_ROCKET_BANG_DUE;
    }
    if (r.speed <= 0.0f) fade(r.colourA[3]);
    if (r.colourA[3] == 0 && r.colourB[3] == 0) r.active = 0;
}

// The hue turns red to blue's place, green to red's, blue to green's.
void turnHue(const uint8_t in[4], float m, uint8_t out[4]) {
    out[0] = uint8_t(float(in[0]) * (1.0f - m) + float(in[2]) * m);
    out[1] = uint8_t(float(in[1]) * (1.0f - m) + float(in[0]) * m);
    out[2] = uint8_t(float(in[2]) * (1.0f - m) + float(in[1]) * m);
    out[3] = in[3];
}

void sprite(const FxRocket& r, uint32_t texture, const uint8_t centre[4], const uint8_t rim[4]) {
    uint8_t colours[8];
    std::memcpy(colours, centre, 4);
    std::memcpy(colours + 4, rim, 4);
    grSetDrawTexture(texture);
    GrBillboard b{};
    std::memcpy(b.centre, r.pos, sizeof b.centre);
    b.width = r.burstSize * kWidthShare;
    b.height = r.burstSize;
    b.uv = kFanUv;
    b.flags = GR_BILLBOARD_CENTRE_RIM;
    b.colour = colours;
    grDrawBillboardFan(&b);
}

void drawRocket(FxRocket& r) {
    uint8_t a[4], b[4];
    if (r.speed >= kHueTurnFrom) {
        std::memcpy(a, r.colourA, 4);
        std::memcpy(b, r.colourB, 4);
    } else {
        float m = (kHueTurnFrom - r.speed) * kHueTurnRate;
        if (m > 1.0f) m = 1.0f;
        turnHue(r.colourA, m, a);
        turnHue(r.colourB, m, b);
    }
    const uint32_t alphaA = a[3], alphaB = b[3];
    if (alphaA == 255) {
        sprite(r, FX_FIREWORK_TEXTURE, a, b);
    } else {
        // The bright ball gives way to the scattered sparks as A fades.
        const uint32_t centreFirst = (alphaA * alphaA) >> 8, rimFirst = (alphaB * alphaA) >> 8;
        a[3] = uint8_t(centreFirst);
        b[3] = uint8_t(rimFirst);
        sprite(r, FX_FIREWORK_TEXTURE, a, b);
        a[3] = uint8_t(alphaA - centreFirst);
        b[3] = uint8_t(alphaB - rimFirst);
        sprite(r, FX_FIREWORK_FADE_TEXTURE, a, b);
    }
    if (r.sound == FX_ROCKET_BANG_DUE) {
        r.sound = FX_ROCKET_BANGED;
        if (fxMasks.sound) fxPlaySound(FX_SOUND_FIREWORK);
    }
}

}  // namespace

uint32_t fxRocketClimbFrames() { return sysGetVideoRate() == kVideo50Hz ? kClimb50 : kClimb60; }

void fxFireworksCreate() {
    if (fxFireworks || int32_t(fxGetExtraQuadWord()) <= 0) return;
    FxFireworksRecord& f = gFireworks;
    f = FxFireworksRecord{};
    fxRandomPointInExtraQuad(f.launch);
    f.launch[1] = 0.0f;
    f.heightBase = float(fxSceneGetFireworkHeight());
    fxFireworks = &f;
}
void fxFireworksDestroy() { fxFireworks = nullptr; }

void fxFireworksStep() {
    if (!fxFireworks) return;
    for (FxRocket& r : fxFireworks->rockets) {
        if (!r.active) {
            if (sysRandom(kLaunchChance) != 0) continue;
            launch(*fxFireworks, r);
        }
        move(r);
    }
}

void fxFireworksDraw() {
    if (!fxFireworks) return;
    sprDevResetState();
    grSetDrawBlend(SPR_BLEND_ADDITIVE, 0);
    grDrawDepthOff();
    grSetDrawSpace(kDrawGameUnits);
    sprDevBeginDraw();
    for (FxRocket& r : fxFireworks->rockets)
        if (r.active) drawRocket(r);
}
