// The scene effects' frame: the three switches, the 17 parts' created, draw
// and step masks, the 3D scene's set-up and tear-down, the per-frame step and
// the three draw passes the draw list calls.
#include "render/scenefx.h"

#include <cstring>
#include <initializer_list>

#include "match/core/match.h"
#include "render/banner.h"
#include "render/confetti.h"
#include "render/cornerflag.h"
#include "render/fireworks.h"
#include "render/flare.h"
#include "render/flash.h"
#include "render/goalnet.h"
#include "render/panels.h"
#include "render/paper.h"
#include "render/ribbons.h"
#include "render/sideflags.h"
#include "render/smoke.h"
#include "render/splash.h"
#include "render/model/requests.h"
#include "render/objcalls.h"
#include "render/sceneboards.h"
#include "render/renderer.h"
#include "render/scenedata.h"
#include "render/scenepoints.h"
#include "render/stadiumbounds.h"
#include "render/texture/texheader.h"
#include "render/weather.h"
#include "sound/sound.h"

SceneFxMasks fxMasks;
FxTrace* fxTrace;

namespace {

constexpr uint16_t kModelHeap = 5, kWorkHeap = 1;

// Render-state words of the passes.
constexpr uint32_t kTestNoDepthWrite = 0x1001, kTestOrdinary = 13, kTestNoAlphaNoDepth = 0x3001;
constexpr uint32_t kDepthAlways = 0x30000;

// One part's routines; a part not built yet has none and only its bits live.
struct FxPartRoutines {
    uint32_t bit;
    void (*create)();
    void (*destroy)();
    void (*step)();
    void (*still)();  // instead of the step while time stands still
    void (*draw)();
    void (*drawLate)();  // a part drawn twice in a pass: its second draw
    void (*drawPassC)();  // a part drawn in passes B and C: its pass C draw
};

// By bit; a part without a step or a draw has a null there.
const FxPartRoutines kParts[FX_PART_COUNT] = {
    {FX_PART_CORNER_FLAG, fxCornerFlagCreate, fxCornerFlagDestroy, fxCornerFlagStep, nullptr, fxCornerFlagDraw, nullptr, nullptr},
    {FX_PART_SIDE_FLAGS, fxFlagsCreate, fxFlagsDestroy, fxFlagsStep, nullptr, fxFlagsDraw, nullptr, nullptr},
    {FX_PART_RIBBONS, fxRibbonsCreate, fxRibbonsDestroy, fxRibbonsStep, nullptr, fxRibbonsDraw, nullptr, nullptr},
    {FX_PART_BANNER, fxBannerCreate, fxBannerDestroy, fxBannerStep, nullptr, fxBannerDraw, nullptr, nullptr},
    {FX_PART_SMOKE, fxSmokeCreate, fxSmokeDestroy, fxSmokeStep, nullptr, fxSmokeDrawFarGlows, fxSmokeDrawNear,
     fxSmokeDrawFarSmoke},
    {FX_PART_RAIN, fxRainCreate, fxRainDestroy, fxRainStep, fxRainHide, nullptr, fxRainDraw, nullptr},
    {FX_PART_FLARE, fxFlareCreate, fxFlareDestroy, nullptr, nullptr, fxFlareDraw, nullptr, nullptr},
    {FX_PART_FLASHES, fxFlashCreate, fxFlashDestroy, fxFlashStep, nullptr, fxFlashDrawStands, fxFlashDrawScreen, nullptr},
    {FX_PART_SPLASH, fxSplashCreate, fxSplashDestroy, fxSplashStep, fxSplashStill, fxSplashDraw, nullptr, nullptr},
    {FX_PART_CLODS, fxClodsCreate, fxClodsDestroy, fxClodsStep, fxClodsStill, fxClodsDraw, nullptr, nullptr},
    {FX_PART_FIREWORKS, fxFireworksCreate, fxFireworksDestroy, fxFireworksStep, nullptr, fxFireworksDraw, nullptr, nullptr},
    {FX_PART_PAPER, fxPaperCreate, fxPaperDestroy, fxPaperStep, nullptr, fxPaperDraw, nullptr, nullptr},
    {FX_PART_STREAMERS, fxStreamersCreate, fxStreamersDestroy, fxStreamersStep, nullptr, fxStreamersDraw, nullptr, nullptr},
    {FX_PART_CONFETTI, fxConfettiCreate, fxConfettiDestroy, fxConfettiStep, nullptr, fxConfettiDraw, nullptr, nullptr},
    {FX_PART_SPARKS, fxFountainsCreate, fxFountainsDestroy, fxFountainsStep, nullptr, fxFountainsDraw, nullptr, nullptr},
    {FX_PART_PANELS, fxPanelsCreate, fxPanelsDestroy, nullptr, nullptr, fxPanelsDraw, nullptr, nullptr},
    {FX_PART_SNOW, fxSnowCreate, fxSnowDestroy, fxSnowStep, fxSnowFreeze, nullptr, fxSnowDraw, nullptr},
};

// Create and destroy go through the parts in this order.
const uint32_t kCreateOrder[FX_PART_COUNT] = {0x1,   0x2,   0x4,   0x8,    0x10,   0x20,   0x10000, 0x40,  0x80,
                                              0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000, 0x4000, 0x8000};
const uint32_t kStepOrder[FX_PART_COUNT] = {0x100, 0x200, 0x10,  0x8,    0x2,    0x4,    0x1,    0x20,  0x10000,
                                            0x80,  0x400, 0x800, 0x1000, 0x2000, 0x4000, 0x8000};
// Part draws of each pass, between the layer draws (0 ends a run).
const uint32_t kPassAParts[] = {0x400, 0x8000, 0};
const uint32_t kPassBParts[] = {0x800, 0x1000, 0x10, 0x8, 0x2, 0x4, 0x1, 0};
const uint32_t kPassCParts[] = {0x100, 0x200, 0x10, 0x80, 0x2000, 0x4000, 0};
const uint32_t kPassCLateParts[] = {0x10, 0x20, 0x10000, 0x80, 0};

const FxPartRoutines* part(uint32_t bit) {
    for (const FxPartRoutines& p : kParts)
        if (p.bit == bit) return &p;
    return nullptr;
}

void trace(uint32_t code) {
    if (fxTrace && fxTrace->count < FX_TRACE_CODES) fxTrace->codes[fxTrace->count++] = code;
}

// Each shown layer of the pass is traced before the pass draws them.
void layerPass(int pass) {
    trace(FX_TRACE_LAYER_PASS + uint32_t(pass));
    for (int l = 0; l < FX_LAYERS; l++)
        if (fxLayerPass[l] == pass && fxLayerIsShown(l)) trace(FX_TRACE_LAYER + uint32_t(l));
    fxLayerDrawPass(pass);
}

void drawParts(const uint32_t* bits, bool late = false, bool passC = false) {
    for (; *bits; bits++) {
        const uint32_t bit = *bits;
        if (!(fxMasks.created & fxMasks.draw & bit)) continue;
        trace(bit);
        const FxPartRoutines* p = part(bit);
        void (*draw)() = p ? (late ? p->drawLate : passC && p->drawPassC ? p->drawPassC : p->draw) : nullptr;
        if (draw) draw();
    }
}

void partsStep() {
    if (fxMasks.animating) {
        for (uint32_t bit : kStepOrder) {
            if (!(fxMasks.step & fxMasks.created & bit)) continue;
            trace(FX_TRACE_PART_STEP | bit);
            const FxPartRoutines* p = part(bit);
            if (p && p->step) p->step();
        }
        return;
    }
    // Time stands still: only the parts with still handling, by their created bit.
    for (uint32_t bit : {0x100u, 0x200u, 0x20u, 0x10000u}) {
        if (!(fxMasks.created & bit)) continue;
        const FxPartRoutines* p = part(bit);
        if (p && p->still) p->still();
    }
}

void groupSlot(int slot, int firstModel, int firstLayer, int count) {
    fxLayerBindGroup(static_cast<const FxModelGroup*>(fxSceneSlots[slot]), firstModel, firstLayer, count);
}
void texSlot(int slot, bool add) {
    const auto* list = static_cast<const TexList*>(fxSceneSlots[slot]);
    if (!list) return;
    if (add) texAddList(list);
    else texReleaseList(list);
}

// A scene with no collision set of its own keeps the generated stadium's
// bounds: boards 1535 behind the goal lines and along the stand's front, 1767
// beyond the touch lines (the bench at z 9600, or 10176, stays inside; the
// stand from z 10500 lies outside).
struct StockSet {
    uint32_t words[5];    // four list records, then the bounds record
    uint32_t listRecord;  // the one record all four words name
    int16_t count;        // its list: no quads
    int16_t pad;
    FxBoundsRecord bounds;
};
constexpr StockSet kStock = {
    {20, 20, 20, 20, 28}, 24, 0, 0,
    {1, -15000, -10496, 15000, 10496, 0, 0, 0, 0},
};
StockSet gStockInstalled;  // installing grows the quads in place: a fresh copy each time

}  // namespace

void fxInit() {
    for (int s : {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 15, 16, 17, 18, 19}) fxSceneSlots[s] = nullptr;
    fxSceneBoardTable = FxSceneTable{};
    const uint16_t model = fxMasks.modelHeap ? fxMasks.modelHeap : kModelHeap;
    const uint16_t work = fxMasks.workHeap ? fxMasks.workHeap : kWorkHeap;
    fxMasks = SceneFxMasks{};
    fxMasks.modelHeap = model;
    fxMasks.workHeap = work;
    fxLayerTableForget();
    fxRainStopSound();
}

void fxPlaySound(int event) { sndPlayMatchEvent(event); }

void fxSetModelHeap(uint16_t heap) {
    fxMasks.modelHeap = heap;
    fxModelHeapId = heap;
}
void fxSetWorkHeap(uint16_t heap) { fxMasks.workHeap = heap; }
void fxSetEnabled(uint8_t on) { fxMasks.master = on; }
void fxSetAnimating(uint8_t on) { fxMasks.animating = on; }
void fxSetSoundEnabled(uint8_t on) {
    fxMasks.sound = on;
    if (!on) fxRainStopSound();
}
void fxSetCameraHook(FxCameraHook hook) { fxMasks.cameraHook = hook; }
// The edit mode's match (game mode 10) plays its effects without their sounds.
void fxStart() {
    constexpr uint32_t kSilentMode = 10;
    fxSetAnimating(1);
    fxSetSoundEnabled(mtGameModeWord != kSilentMode ? 1 : 0);
}
void fxStop() {
    fxSetAnimating(0);
    fxSetSoundEnabled(0);
}
int fxIsAnimating() { return fxMasks.animating; }
int fxIsEnabled() { return fxMasks.master; }

void fxCreateParts(uint32_t mask) {
    for (uint32_t bit : kCreateOrder) {
        if (!(mask & bit)) continue;
        const FxPartRoutines* p = part(bit);
        // The smoke's emitters are built only when the match asks for smoke;
        // its bit is marked created either way.
        if (bit == FX_PART_SMOKE && !fxSceneOptions.smoke) continue;
        trace(FX_TRACE_CREATE | bit);
        if (p && p->create) p->create();
    }
    fxMasks.created |= mask;
}

void fxDestroyParts(uint32_t mask) {
    for (uint32_t bit : kCreateOrder) {
        if (!(mask & bit)) continue;
        trace(FX_TRACE_DESTROY | bit);
        const FxPartRoutines* p = part(bit);
        if (p && p->destroy) p->destroy();
    }
    fxMasks.created &= ~mask;
    fxMasks.draw &= ~mask;
    fxMasks.step &= ~mask;
}

void fxDestroyAllParts() { fxDestroyParts(FX_PARTS_ALL); }

// The match asks for these as it walks the persons; only a created part
// takes them, and the requests it takes are logged.
FxSpawnLog fxSpawnRequests;
void fxSpawnBallSplash(const float position[3], const float direction[3], float strength) {
    if (!(fxMasks.created & FX_PART_SPLASH)) return;
    FxSpawnLog& l = fxSpawnRequests;
    l.splashes++;
    std::memcpy(l.splashAt, position, sizeof l.splashAt);
    std::memcpy(l.splashDir, direction, sizeof l.splashDir);
    l.splashStrength = strength;
    fxSplashSpawn(position, direction, strength);
}
void fxSpawnTurfClod(const float position[3], const float direction[3]) {
    if (!(fxMasks.created & FX_PART_CLODS)) return;
    FxSpawnLog& l = fxSpawnRequests;
    l.clods++;
    std::memcpy(l.clodAt, position, sizeof l.clodAt);
    std::memcpy(l.clodDir, direction, sizeof l.clodDir);
    fxClodsSpawn(position, direction);
}

void fxEnableParts(uint32_t mask) {
    fxMasks.draw |= mask;
    fxMasks.step |= mask;
}
void fxDisableParts(uint32_t mask) {
    fxMasks.draw &= ~mask;
    fxMasks.step &= ~mask;
}
void fxEnableStep(uint32_t mask) { fxMasks.step |= mask; }

void fxCreateMatchParts() {
    uint32_t mask = 0xD1;
    if (fxSceneHasWeather()) mask |= FX_PART_RAIN;
    if (fxSceneIsWetPitch()) {
        mask |= FX_PART_SPLASH;
        if (fxSceneOptions.weather == 2) mask |= FX_PART_SNOW;
    } else {
        mask |= FX_PART_CLODS;
    }
    fxCreateParts(mask);
    // The smoke and the flashes stay off until play starts.
    fxEnableParts(0x10361);
}

void fxRestartStandParts() {
    fxDestroyParts(0x2 | 0x4 | 0x8 | 0x400 | 0x800 | 0x1000);
    fxMasks.created &= ~0x1c0eu;
    fxMasks.draw &= ~0x1c0eu;
    fxMasks.step &= ~0x1c0eu;
    fxCreateParts(FX_PART_SIDE_FLAGS | FX_PART_RIBBONS);
    fxFlagsStart(0);
    fxRibbonsStart(0);
    fxFlashSetChannels(0x8);  // the forced stand flashes alone
}

void fxDestroyFlagParts() { fxDestroyParts(FX_PART_SIDE_FLAGS | FX_PART_RIBBONS); }

void fxResetForPlay() {
    fxDisableParts(FX_PART_SIDE_FLAGS | FX_PART_RIBBONS);
    fxSmokeSetMode(FX_SMOKE_BY_END, 1);
    fxEnableParts(FX_PART_SMOKE | FX_PART_FLASHES);
}

void fxResumeStandParts() {
    fxEnableParts(FX_PART_SIDE_FLAGS | FX_PART_RIBBONS | FX_PART_SMOKE | FX_PART_FLASHES);
    // The stand's smoke starts again by the ends, as play's does, from no plume.
    fxSmokeSetMode(FX_SMOKE_BY_END, 1);
}

void fxSceneSetup() {
    fxLayerTableCreate();
    texSlot(FX_SLOT_TEXLIST1, true);
    // A scene without its own collision set 0 keeps the stock bounds.
    std::memcpy(&gStockInstalled, &kStock, sizeof kStock);
    fxSetCollisionSet(0, &gStockInstalled, sizeof gStockInstalled);
    fxSceneBindData();
    groupSlot(FX_SLOT_MAIN_LAYERS, 0, 0, FX_LAYERS);
    texSlot(FX_SLOT_TEXLIST3, true);
    texSlot(FX_SLOT_TEXLIST2, true);
    fxTintColourTexture();
    fxTintAlphaTextures();
    fxTexCycleInit();
    fxSceneRegisterTextures();
    groupSlot(FX_SLOT_EXTRA_LAYERS, 2, 3, 1);
    groupSlot(FX_SLOT_EXTRA_LAYERS, 1, 7, 1);
    groupSlot(FX_SLOT_EXTRA_LAYERS, 0, 21, 1);
    if (auto* c1 = static_cast<FxSceneTable*>(fxSceneSlots[FX_SLOT_COLLISION1])) fxSetCollisionSet(1, c1->bytes, c1->size);
    texSlot(FX_SLOT_TEXLIST4, true);
    fxBoardsSetTable(fxSceneBoardTable.bytes, fxSceneBoardTable.size);
    fxBoardsInit();
    groupSlot(FX_SLOT_LAYERS_B, 0, 15, 3);
    groupSlot(FX_SLOT_LAYERS_C, 0, 14, 1);
    texSlot(FX_SLOT_TEXLIST5, true);
    fxCrowdColoursInit();
    fxCrowdFramesInit();
    fxScreenTexInit();
    fxFollowCameraInit();
    fxCameraMoveInit();
    fxScreenReset();
    fxGoalNetsCreate();
    fxSceneSetLights();
    fxDisableParts(FX_PARTS_ALL);
}

void fxSceneTeardown() {
    fxDestroyAllParts();
    fxScreenTexRestore();
    fxCameraMoveFree();
    fxGoalNetsDestroy();
    texSlot(FX_SLOT_TEXLIST1, false);
    fxLayerRelease(0, FX_LAYERS);
    texSlot(FX_SLOT_TEXLIST2, false);
    texSlot(FX_SLOT_TEXLIST3, false);
    fxSceneReleaseTextures();
    texSlot(FX_SLOT_TEXLIST4, false);
    texSlot(FX_SLOT_TEXLIST5, false);
    fxLayerTableDestroy();
    fxSceneSetSettings(nullptr, 0);
    // The sets, the map and the points lie in the scene's blocks, which the
    // owner frees next.
    fxCollisionReset();
    fxShadeMapReset();
    fxScenePointsReset();
    fxBoardsSetTable(nullptr, 0);
}

void fxStep() {
    if (!fxMasks.master) return;
    trace(FX_TRACE_STEP);
    if (fxMasks.cameraHook) {
        fxMasks.cameraHook();
    } else {
        for (int c = 0; c < 4; c++) fxSetCrowdFrame(c, 0);
    }
    fxBoardsStep();
    fxScreenStep();
    partsStep();
    fxTexCycleStep();  // runs on while time stands still
}

void fxDrawPassA() {
    if (!fxMasks.master) return;
    fxFollowCamera();
    fxCameraMoveUpdate();
    // The sky: pixels without depth, drawn through everything.
    grRequestAlphaTest(kTestNoDepthWrite);
    grRequestDepthTest(kDepthAlways);
    if (!fxSceneOptions.foggedSky) grRequestFogOff();
    trace(FX_TRACE_LAYER_PASS + 0);
    if (fxLayerIsShown(0)) trace(FX_TRACE_LAYER + 0);
    fxLayerDraw(0);
    grRequestFogOn();
    layerPass(1);
    grRequestAlphaTest(kTestOrdinary);
    layerPass(2);
    grRequestAlphaTestDefault();
    grRequestDepthTestDefault();
    drawParts(kPassAParts);
}

void fxDrawPassB() {
    if (!fxMasks.master) return;
    fxScreenDraw();
    fxBoardsUpdate();
    fxCrowdFramesApply();
    grRequestAlphaTest(kTestOrdinary);
    grRequestDepthTestDefault();
    layerPass(3);
    layerPass(4);
    layerPass(5);
    drawParts(kPassBParts);
    grRequestAlphaTest(kTestNoAlphaNoDepth);
    grRequestDepthTest(kDepthAlways);
    grRequestFogOff();
    layerPass(7);
    grRequestFogOn();
    const uint32_t flare[] = {FX_PART_FLARE, 0};
    drawParts(flare);
    grRequestAlphaTest(kTestOrdinary);
    grRequestDepthTestDefault();
    layerPass(6);
}

void fxDrawPassC() {
    if (!fxMasks.master) return;
    drawParts(kPassCParts, false, true);
    grRequestAlphaTest(kTestOrdinary);
    grRequestDepthTestDefault();
    layerPass(8);
    trace(FX_TRACE_NETS);
    fxGoalNetsDraw();
    grRequestAlphaTest(kTestNoDepthWrite);
    drawParts(kPassCLateParts, true);
}
