#include "render/camcut.h"

#include <cstring>

#include "match/core/camreads.h"
#include "match/core/scene.h"
#include "render/flash.h"
#include "render/fxlayer.h"
#include "render/ribbons.h"
#include "render/scenefx.h"
#include "render/sideflags.h"
#include "render/smoke.h"
#include "render/weather.h"
#include "runtime/view.h"

FxCutState fxCut;

namespace {

constexpr uint16_t kPhaseStart = 0, kPhaseRunning = 1, kPhaseDone = 2;
// The flash channel the presentation's flashes use: channel 2 only.
constexpr uint32_t kPresentationFlashChannels = 4;
// What the lists start that play has no use for: the set the pre-kick-off
// restart clears too. Smoke, flashes and flare are play's own.
constexpr uint32_t kShotOnlyParts =
    FX_PART_SIDE_FLAGS | FX_PART_RIBBONS | FX_PART_BANNER | FX_PART_FIREWORKS | FX_PART_PAPER | FX_PART_STREAMERS;

void programShowAll() { fxLayerShowAll(); }
void programSetScreenDist(float d) { sysViewSetScreenDist(d); }
void programSetEye(const float v[3]) { sysViewSetEyeV(v); }
void programSetTarget(const float v[3]) { sysViewSetTargetV(v); }

const FxCutOps* gOps = &fxCutProgramOps;

uint32_t readWord(const uint8_t* p) {
    uint32_t w;
    std::memcpy(&w, p, 4);
    return w;
}

// One group of the start-parts word: the bits that ask for it, its part,
// and what runs between the part's creation and its enabling.
enum PartHook : uint8_t { HOOK_NONE, HOOK_FLAGS, HOOK_RIBBONS, HOOK_FLASH, HOOK_SMOKE };
struct PartGroup {
    uint32_t bits;
    uint32_t part;
    PartHook hook;
    uint32_t variantZeroBit;  ///< the bit that picks variant 0 (else variant 1)
};
// In the order the stream starts them.
constexpr PartGroup kPartGroups[] = {
    {0x3, 0x2, HOOK_FLAGS, 0x1},      // side flags
    {0xc, 0x4, HOOK_RIBBONS, 0x4},    // ribbons
    {0x10, 0x8, HOOK_NONE, 0},        // side banner
    {0x40, 0x40, HOOK_NONE, 0},       // sun and floodlight flare
    {0x80, 0x80, HOOK_FLASH, 0},      // flashes
    {0x100, 0x400, HOOK_NONE, 0},     // fireworks
    {0x20, 0x10, HOOK_SMOKE, 0},      // smoke
    {0x200, 0x800, HOOK_NONE, 0},     // paper throw
    {0x400, 0x1000, HOOK_NONE, 0},    // paper streamers
};

void startParts(uint32_t flags) {
    const FxCutOps& o = *gOps;
    for (const PartGroup& g : kPartGroups) {
        if (!(flags & g.bits)) continue;
        o.createParts(g.part);
        const int variant = (flags & g.variantZeroBit) ? 0 : 1;
        switch (g.hook) {
        case HOOK_FLAGS: o.flagsStart(variant); break;
        case HOOK_RIBBONS: o.ribbonsStart(variant); break;
        case HOOK_FLASH: o.flashChannels(kPresentationFlashChannels); break;
        case HOOK_SMOKE: o.smokePrewarm(); break;
        case HOOK_NONE: break;
        }
        o.enableParts(g.part);
    }
}

// Interprets the stream's words up to its end word or its last word.
void runStream(const uint8_t* s, uint32_t words) {
    const FxCutOps& o = *gOps;
    o.showAll();
    o.disableParts(FX_CUT_STREAM_PARTS);
    o.snowReset();
    o.layerResetFlags();
    uint32_t i = 0;
    while (i < words) {
        const uint32_t w = readWord(s + 4 * i++);
        if (w == FX_CUT_END) return;
        if (w == FX_CUT_HIDE_LAYERS) {
            if (i >= words) return;
            const uint32_t mask = readWord(s + 4 * i++);
            for (int l = 0; l < FX_CUT_LAYERS; l++)
                if (mask & (1u << l)) o.showLayer(l, 0);
        } else if (w == FX_CUT_HIDE_PARTS) {
            // Pairs follow while the next word is not a command; a layer
            // outside the stadium's 27 skips its pair.
            while (i + 1 < words && readWord(s + 4 * i) < FX_CUT_COMMAND_BASE) {
                const uint32_t layer = readWord(s + 4 * i), mask = readWord(s + 4 * i + 4);
                i += 2;
                if (layer >= uint32_t(FX_CUT_LAYERS)) continue;
                for (int p = 0; p < FX_CUT_MODEL_PARTS; p++)
                    if (mask & (1u << p)) o.showPart(int(layer), p, 0);
            }
        } else if (w == FX_CUT_START_PARTS) {
            if (i >= words) return;
            startParts(readWord(s + 4 * i++));
        }
        // Any other word is skipped as a one-word command.
    }
}

FxCutRecord readCut(uint32_t n) {
    FxCutRecord c;
    std::memcpy(&c, fxCut.cuts[n], sizeof c);
    return c;
}

void startCut(uint32_t n) { runStream(fxCut.cuts[n] + sizeof(FxCutRecord), fxCut.streamWords[n]); }

}  // namespace

const FxCutOps fxCutProgramOps = {
    programShowAll, fxLayerShow,    fxLayerShowPart, fxCreateParts,         fxEnableParts,
    fxDisableParts, fxFlagsStart,   fxRibbonsStart,  fxFlashSetChannels,    fxSmokeRequestPrewarm,
    fxSnowReset,    fxLayerResetFlags, programSetScreenDist, programSetEye, programSetTarget,
};

void fxCutSetOps(const FxCutOps* ops) { gOps = ops ? ops : &fxCutProgramOps; }

uint32_t fxCutListRelocate(const void* list, uint32_t size) {
    fxCutListClear();
    if (!list || size < FX_CUT_LIST_HEAD) return 0;
    const uint8_t* b = static_cast<const uint8_t*>(list);
    int32_t count;
    std::memcpy(&count, b, 4);
    if (count <= 0 || count > FX_CUT_MAX || FX_CUT_LIST_HEAD + 4u * uint32_t(count) > size) return 0;
    for (int32_t n = 0; n < count; n++) {
        const uint32_t off = readWord(b + FX_CUT_LIST_HEAD + 4 * n);
        if (off > size || size - off < sizeof(FxCutRecord)) {
            fxCutListClear();
            return 0;
        }
        fxCut.cuts[n] = b + off;
        fxCut.streamWords[n] = (size - off - uint32_t(sizeof(FxCutRecord))) / 4;
    }
    fxCut.count = uint32_t(count);
    return fxCut.count;
}

void fxCutListClear() {
    fxCut.count = 0;
    for (int n = 0; n < FX_CUT_MAX; n++) {
        fxCut.cuts[n] = nullptr;
        fxCut.streamWords[n] = 0;
    }
}

void fxCutReset() {
    fxCut.index = 0;
    fxCut.phase = kPhaseStart;
    fxCutSetActive(1);
}

void fxCutStartLoaded() {
    fxCutListClear();
    const int set = mtStadiumClipLoaded();
    uint32_t size = 0;
    const void* list = set >= 0 && mtSceneLoadCamSequence(uint32_t(set)) ? mtSceneCamSequence(&size) : nullptr;
    if (list) fxCutListRelocate(list, size);
    fxCutReset();
}

void fxCutStop() {
    fxCutSetActive(0);
    fxCutListClear();
}
void fxCutEndShotParts() { fxDisableParts(kShotOnlyParts); }
void fxCutSetActive(uint32_t on) { fxLayers.cutRunning = uint8_t(on != 0); }
uint32_t fxCutIsActive() { return fxLayers.cutRunning; }

void fxCutRunCommands(const uint32_t* stream, uint32_t words) {
    if (stream) runStream(reinterpret_cast<const uint8_t*>(stream), words);
}

void fxCutApplyCamera(const FxCutRecord& c, int frame) {
    // A cut of no length stands at its end point at once.
    const float t = c.duration > 0 ? float(frame) / float(c.duration) : 1.0f;
    float eye[3], target[3];
    for (int k = 0; k < 3; k++) {
        eye[k] = c.eye0[k] + (c.eye1[k] - c.eye0[k]) * t;
        target[k] = c.target0[k] + (c.target1[k] - c.target0[k]) * t;
    }
    gOps->setScreenDist(c.dist0 + (c.dist1 - c.dist0) * t);
    gOps->setEye(eye);
    gOps->setTarget(target);
}

namespace {
// One frame of the current cut; true once it has run its length.
bool cutFrame() {
    const FxCutRecord c = readCut(fxCut.index);
    fxCutApplyCamera(c, fxCut.frame);
    fxCut.frame++;
    return fxCut.frame > c.duration;
}
}  // namespace

int fxCutPlayOnce() {
    if (fxCut.phase == kPhaseDone) return 1;
    // An empty list has nothing to play: it is played through at once.
    if (fxCut.index >= fxCut.count) {
        fxCut.phase = kPhaseDone;
        return 1;
    }
    if (fxCut.phase == kPhaseStart) {
        startCut(fxCut.index);
        fxCut.phase = kPhaseRunning;
        fxCut.frame = 0;
    }
    if (cutFrame()) {
        fxCut.index++;
        fxCut.phase = fxCut.index < fxCut.count ? kPhaseStart : kPhaseDone;
    }
    return 0;
}

int fxCutPlayLoop() {
    // An empty list plays nothing and never ends a pass.
    if (fxCut.count == 0) return 0;
    if (fxCut.index >= fxCut.count) fxCut.index = 0;
    const uint16_t phase = fxCut.phase;
    if (!(phase & 1)) {
        startCut(fxCut.index);
        fxCut.phase = uint16_t(phase + 1);
        fxCut.frame = 0;
    }
    if (cutFrame()) {
        fxCut.index++;
        if (fxCut.index >= fxCut.count) {
            fxCut.index = 0;
            fxCut.phase = kPhaseDone;
            return 1;
        }
        const bool passed = fxCut.phase >= kPhaseDone;
        fxCut.phase = passed ? kPhaseDone : kPhaseStart;
        return passed ? 1 : 0;
    }
    return fxCut.phase >= kPhaseDone ? 1 : 0;
}
