/*
 * Scrolls the boards' textures on two layers, moves the sky layer with the eye and recolours by
 * camera direction. A table set by fxBoardsSetTable gives the boards; fxBoardsInit places their
 * textures, fxBoardsStep advances one shared phase and fxBoardsUpdate hands it to the layers.
 * fxFollowCameraInit must run before fxFollowCamera, which uses the factor it reads. The
 * recolouring runs once, then waits for fxCameraMoveRearm.
 */
#include "render/sceneboards.h"

#include "render/fxlayer.h"
#include "render/scenedata.h"
#include "render/scenefx.h"
#include "render/scenetex.h"
#include "render/texobj.h"
#include "render/texture/palette.h"
#include "render/texture/texheader.h"
#include "runtime/texture.h"
#include "runtime/view.h"

FxBoardCycle fxBoardCycle;
float fxFollowFactor;

namespace {

constexpr int kBoardLayers[2] = {21, 3};
constexpr float kQuarter = 0.25f, kPhaseStep = 0.005f;
constexpr float kSkyHeightShare = 0.9f;
constexpr uint8_t kSkyAlpha = 128;

const FxBoardEntry* gBoards;
uint32_t gBoardCount;

int frameLimit() { return sysGetVideoRate() == 1 ? 900 : 1080; }  // 18 seconds at 50 Hz (mode 1) or 60

uint16_t scrollWord(const FxBoardEntry& e) { return uint16_t(e.scroll[0] | (e.scroll[1] << 8)); }

}  // namespace

void fxBoardsSetTable(const void* bytes, uint32_t size) {
    // The table is used in place, not copied, so its bytes must outlive its use. It ends at a
    // texture of 255 or at the last whole entry that fits the size.
    gBoards = static_cast<const FxBoardEntry*>(bytes);
    gBoardCount = 0;
    if (!gBoards) return;
    while (gBoardCount < size / sizeof(FxBoardEntry) && gBoards[gBoardCount].texture != 255) gBoardCount++;
}

int fxBoardCount() { return int(gBoardCount); }
const FxBoardEntry* fxBoardEntry(int i) { return i >= 0 && uint32_t(i) < gBoardCount ? &gBoards[i] : nullptr; }

void fxBoardsInit() {
    fxBoardCycle.scrollStep = 0;
    fxBoardCycle.phase = 0.0f;
    for (uint32_t i = 0; i < gBoardCount; i++)
        for (int layer : kBoardLayers)
            fxLayerSetMaterialScroll(layer, uint16_t(FX_BOARD_MATERIAL_FIRST + i),
                                     FX_BOARD_TEXTURE_FIRST + gBoards[i].texture,
                                     float(gBoards[i].startQuarter) * kQuarter, kQuarter);
}

void fxBoardsStep() {
    if (!fxIsAnimating()) return;
    FxBoardCycle& c = fxBoardCycle;
    c.frame++;
    // The frame count goes on during a scroll, so the limit is the time from one scroll's start to
    // the next.
    if (c.frame == frameLimit()) {
        c.frame = 0;
    } else if (c.scrollStep == 0) {
        return;
    }
    if (++c.scrollStep == FX_BOARD_STEPS) c.scrollStep = 0;
    c.phase += kPhaseStep;
    // 1.005 becomes 0.005, exactly one texture length back.
    if (c.phase > 1.0f) c.phase = kPhaseStep;
}

void fxBoardsUpdate() {
    for (uint32_t i = 0; i < gBoardCount; i++) {
        // A board whose two scroll bytes are both 0 stays at its starting quarter.
        if (!scrollWord(gBoards[i])) continue;
        for (int layer : kBoardLayers)
            fxLayerSetUvScrollV(layer, uint16_t(FX_BOARD_MATERIAL_FIRST + i), 1,
                                float(gBoards[i].startQuarter) * kQuarter + fxBoardCycle.phase);
    }
}

void fxBoardsReset() {
    fxCameraMove = FxCameraMove{};
    fxBoardsSetTable(nullptr, 0);
    fxBoardCycle = FxBoardCycle{};
    fxFollowFactor = 0.0f;
}

void fxFollowCameraInit() {
    uint8_t percent = 0, sky[3] = {};
    fxGetSkySettings(&percent, sky);
    fxFollowFactor = float(percent) / 100.0f;
    // Black means no tint, and the texture keeps its own palette.
    if (sky[0] || sky[1] || sky[2]) fxTintSkyTexture(sky);
}

void fxFollowCamera() {
    // A factor of 0.4 moves the layer 400 for an eye at x = 1000; at 1 it would stay centred on
    // the eye.
    if (!fxLayerIsShown(0)) return;
    fxLayerSetPosition(0, sysViewGetEyeX() * fxFollowFactor, sysViewGetEyeY() * kSkyHeightShare,
                       sysViewGetEyeZ() * fxFollowFactor);
}

void fxTintSkyTexture(const uint8_t colour[3]) {
    void* tex = TexGetHandle(FX_SKY_TEXTURE);
    if (!tex) return;
    // Entries hold red, green, blue and alpha in that byte order.
    const uint32_t rgba = uint32_t(colour[0]) | uint32_t(colour[1]) << 8 | uint32_t(colour[2]) << 16 | uint32_t(kSkyAlpha) << 24;
    // Every entry gets the same colour: (16, 32, 48) packs to 0x80302010.
    texFillPaletteRange(tex, rgba, 0, texPaletteCount(tex));
    texMarkPaletteDirty(FX_SKY_TEXTURE);
}

// ---- the camera-direction recolouring

FxCameraMove fxCameraMove;

namespace {
constexpr float kTurnToRecolour = 0.2f;
float absf(float v) { return v < 0.0f ? -v : v; }
}  // namespace

void fxCameraMoveInit() {
    fxDirTintInit();
    fxCameraMove = FxCameraMove{};
}

void fxCameraMoveUpdate() {
    FxCameraMove& m = fxCameraMove;
    if (m.done) return;
    const float dx = absf(sysViewGetDirX()), dz = absf(sysViewGetDirZ());
    // The kept values are those of the last recolouring, so slow turns add up until one axis has
    // changed by 0.2. Signs are dropped: going from 0.9 to -0.85 counts as 0.05.
    if (m.initialised && absf(m.lastDx - dx) < kTurnToRecolour && absf(m.lastDz - dz) < kTurnToRecolour) return;
    m.initialised = 1;
    m.lastDx = dx;
    m.lastDz = dz;
    fxDirTint(dx, dz);
    m.done = 1;
}

void fxCameraMoveRearm() { fxCameraMove.done = 0; }
void fxCameraMoveFree() { fxDirTintFree(); }
