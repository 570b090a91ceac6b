// The flashes: four channels fire at random by their periods; the stands'
// sprites, the glare at a point of the stadium and the screen flash draw
// what fired this frame.
#include "render/flash.h"

#include "render/fxlayer.h"
#include "render/prim3d.h"
#include "render/scenepoints.h"
#include "runtime/fade.h"
#include "runtime/primitive.h"
#include "runtime/view.h"

// Decides at random which flashes go off and draws the ones that did. fxFlashStep is the only
// place that fires a channel; the draw functions read those flags and leave them set, so drawing
// twice between steps repeats the flash. The setters for mask, period and forcing shape the steps
// that follow. Without a record, nothing but fxFlashCreate has an effect. The draw counts live
// outside the record, so they outlast a destroy.
FlashRecord* fxFlash;
FlashDrawCounts fxFlashDrawn;

namespace {

FlashRecord gFlash;

constexpr uint16_t kEnabledPeriod = 4;
constexpr float kStandSize = 800.0f;
constexpr float kGlareNearSize = 700.0f, kGlareFarSize = 1000.0f;
constexpr uint8_t kGlareNearAlpha = 180, kGlareFarAlpha = 100;
constexpr uint8_t kGlareGrey = 230;
constexpr int32_t kScreenDarkDepth = 1600, kScreenLightDepth = 0;
constexpr uint32_t kSubtractiveFixed = 128;
constexpr float kCorners[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};

// A period of 0 becomes 1, which makes an enabled channel fire on every step.
uint16_t atLeastOne(uint32_t period) { return period ? uint16_t(period) : uint16_t(1); }

void billboard(const float at[3], float size, const uint8_t colour[4]) {
    GrBillboard b{};
    for (int a = 0; a < 3; a++) b.centre[a] = at[a];
    b.width = b.height = size;
    b.uv = kCorners;
    b.flags = GR_BILLBOARD_ONE_COLOUR;
    b.colour = colour;
    grDrawBillboard(&b);
}

void additiveState(uint32_t texture) {
    sprDevResetState();
    grDrawDepthWritesOff();
    grSetDrawSpace(2);
    grSetDrawBlend(SPR_BLEND_ADDITIVE, 0);
    sprDevBeginDraw();
    grSetDrawTexture(texture);
}

}  // namespace

void fxFlashCreate() {
    if (fxFlash) return;
    gFlash = FlashRecord{};
    fxFlash = &gFlash;
}

void fxFlashDestroy() { fxFlash = nullptr; }

void fxFlashSetChannels(uint32_t mask) {
    if (!fxFlash) return;
    for (int k = 0; k < FX_FLASH_CHANNELS; k++) {
        FlashChannel& c = fxFlash->channels[k];
        c.enabled = (mask >> k) & 1;
        if (!c.enabled) continue;
        // Enabling puts the period back to 4, one step in four on average, so a fxFlashSetPeriod
        // call has to come after fxFlashSetChannels to last.
        c.period = kEnabledPeriod;
        c.fired = 0;
    }
}

void fxFlashSetPeriod(int channel, uint16_t period) {
    if (!fxFlash || channel < 0 || channel >= FX_FLASH_CHANNELS) return;
    fxFlash->channels[channel].period = atLeastOne(period);
}

// Forcing sets only the draw's gate and the period. The channel must also be enabled, since the
// step fires no other.
void fxFlashSetForced(uint32_t period) {
    if (!fxFlash) return;
    fxFlash->forced = 1;
    fxFlash->channels[FX_FLASH_FORCED_STANDS].period = atLeastOne(period);
}

void fxFlashClearForced() {
    if (fxFlash) fxFlash->forced = 0;
}

void fxFlashStep() {
    if (!fxFlash) return;
    for (FlashChannel& c : fxFlash->channels) {
        c.fired = 0;
        if (c.enabled && sysRandom(c.period) == 0) c.fired = 1;
    }
}

void fxFlashDrawStands() {
    if (!fxFlash) return;
    const FlashRecord& f = *fxFlash;
    // Either channel is enough, and both firing together still draw one set of sprites.
    if (!f.channels[FX_FLASH_STANDS].fired && !(f.forced == 1 && f.channels[FX_FLASH_FORCED_STANDS].fired)) return;
    float points[4][3];
    int n = 0;
    // n advances only when the layer is shown and a point was found, so the points stay packed and
    // a failed slot is reused.
    for (int k = 0; k < 4; k++)
        if (fxLayerIsShown(FX_FLASH_STAND_LAYER0 + k) && fxSpawnPointInQuad(points[n], k)) n++;
    additiveState(FX_FLASH_STAND_TEXTURE);
    fxFlashDrawn.standStates++;
    constexpr uint8_t kWhite[4] = {255, 255, 255, 255};
    for (int i = 0; i < n; i++) {
        billboard(points[i], kStandSize, kWhite);
        fxFlashDrawn.standSprites++;
    }
}

void fxFlashDrawScreen() {
    if (!fxFlash) return;
    const FlashRecord& f = *fxFlash;
    float at[3];
    // A point is asked for only when the glare channel fired. Without one the glare is skipped,
    // and the screen flash still gets its turn.
    if (f.channels[FX_FLASH_GLARE].fired && fxRandomListPoint(at)) {
        additiveState(FX_FLASH_GLARE_TEXTURE);
        // Seen from the same side of the pitch the glare is small and bright.
        const bool sameSide = (sysViewGetDirX() > 0.0f) == (at[0] > 0.0f);
        const float size = sameSide ? kGlareNearSize : kGlareFarSize;
        const uint8_t colour[4] = {kGlareGrey, kGlareGrey, kGlareGrey, sameSide ? kGlareNearAlpha : kGlareFarAlpha};
        billboard(at, size, colour);
        fxFlashDrawn.glares++;
        fxFlashDrawn.glareSize = size;
        fxFlashDrawn.glareAlpha = colour[3];
    }
    if (!f.channels[FX_FLASH_SCREEN].fired) return;
    // First darken the screen a little, brighter at the top, then light it.
    sprDevResetState();
    grDrawDepthWritesOff();
    grSetDrawBlend(SPR_BLEND_SUBTRACTIVE, kSubtractiveFixed);
    sprDevBeginDraw();
    const uint8_t dark[4][4] = {{48, 48, 48, 255}, {20, 20, 20, 255}, {48, 48, 48, 255}, {20, 20, 20, 255}};
    grDrawScreenRect(dark, kScreenDarkDepth);
    // The order matters because colours clamp: a dark pixel stops at 0 in the subtractive pass and
    // is then lifted, whereas lighting first would let the darkening eat into the light.
    grSetDrawBlend(SPR_BLEND_ADDITIVE, 0);
    grDrawDepthOff();
    sprDevBeginDraw();
    const uint8_t light[4][4] = {{50, 50, 50, 255}, {50, 50, 50, 255}, {50, 50, 50, 255}, {50, 50, 50, 255}};
    grDrawScreenRect(light, kScreenLightDepth);
    fxFlashDrawn.screenFlashes++;
}
