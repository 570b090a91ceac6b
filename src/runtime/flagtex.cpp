#include "runtime/flagtex.h"

#include "runtime/bytes.h"

#include <cstring>

#include "render/texdata.h"
#include "runtime/mathlib.h"
#include "runtime/memory.h"
#include "runtime/objcache.h"
#include "runtime/texture.h"

uint8_t flagLayers[FLAG_COUNT][FLAG_LAYERS];
uint16_t flagColours[FLAG_COUNT][FLAG_COLOUR_GROUPS][FLAG_COLOURS];

const FileId flagLayerFileBase[FLAG_LAYERS] = {0x1114e, 0x1115c, 0x11165, 0x1116e, 0x11177, 0x11180, 0x111bc, 0x111c1};
// Layers above the base each own a 32-entry band of the flag's palette.
const int16_t flagLayerPaletteOffset[FLAG_LAYERS] = {-1, 32, 64, 96, 128, 160, 192, 224};

namespace {
constexpr uint16_t kOpaque = 0x8000;

// The pack: a relocatable block whose entries are the stored layer files.
struct PackState {
    void* data;
    uint32_t size;
    bool loading;
    bool hold;           // flagPackLoad asked for it to stay
    bool buildPending;   // flagBuildAll waits for it
};
PackState gPack;

struct LayerArg {
    int32_t flag, layer;
};

bool flagOk(int flag) { return flag >= 0 && flag < FLAG_COUNT; }
bool layerOk(int layer) { return layer >= 0 && layer < FLAG_LAYERS; }


void layerArrived(FileDone* done) {
    LayerArg a;
    std::memcpy(&a, done->caller, sizeof a);
    if (done->data) flagDrawLayer(a.flag, a.layer, done->data, done->dataSize);
    memFreeIfSet(done->data);
}

void buildAllNow() {
    for (int f = 0; f < FLAG_COUNT; f++) flagBuild(f);
}

void packArrived(FileDone* done) {
    gPack.loading = false;
    if (done->data) {
        gPack.data = done->data;
        gPack.size = done->dataSize;
    }
    if (gPack.buildPending) {
        gPack.buildPending = false;
        // Without a pack every layer comes as its own file.
        buildAllNow();
        if (!gPack.hold) flagPackFree();
    }
}

void requestPack() {
    if (gPack.data || gPack.loading) return;
    gPack.loading = fileRequestSimple(FLAG_PACK_FILE, packArrived, nullptr, 0) != 0;
}

// Draws layer (l, v) of a flag from the pack in memory; false when the pack
// has no usable entry for it.
bool drawFromPack(int flag, int l, FileId id) {
    const uint32_t entry = id - FLAG_FIRST_LAYER_FILE;
    static ObjSpan spans[FLAG_PACK_ENTRIES];
    const int n = objBlockSpans(gPack.data, gPack.size, spans, FLAG_PACK_ENTRIES);
    if (n < 0 || entry >= uint32_t(n) || spans[entry].length == 0) return false;
    void* out = nullptr;
    uint32_t outSize = 0;
    const auto* packed = static_cast<const uint8_t*>(gPack.data) + spans[entry].offset;
    if (fileUnpackBlock(packed, spans[entry].length, memGetCurrentHeap(), &out, &outSize) != FILE_OK) return false;
    flagDrawLayer(flag, l, out, outSize);
    memFreeIfSet(out);
    return true;
}

// A quarter-size copy of an image (the small texture's scale), null when
// the image is too small to have one.
void* quarterOf(const void* image) {
    const int w = TexGetWidth(image) / 4, h = TexGetHeight(image) / 4;
    if (w < 1 || h < 1) return nullptr;
    void* q = texCreate(nullptr, 0, texGetKind(image), w, h);
    if (q) texShrinkIndexed(q, image);
    return q;
}
}  // namespace

void* texFileImage(void* file, uint32_t size, uint32_t k) {
    if (!file || !sysRelocateOffsets(file, size)) return nullptr;
    const auto* b = static_cast<const uint8_t*>(file);
    const uint32_t n = rd32(b), table = rd32(b + 4);
    if (k >= n) return nullptr;
    return texCheckInBlock(file, size, rd32(b + table + 4 * k));
}

void flagTexInit() {
    for (int f = 0; f < FLAG_COUNT; f++) {
        // A plain flag: base image 1 and no other layers.
        flagLayers[f][0] = 1;
        for (int l = 1; l < FLAG_LAYERS; l++) flagLayers[f][l] = 0;
        for (auto& group : flagColours[f])
            for (uint16_t& c : group) c |= kOpaque;
    }
}

// Flag and layer numbers come from the edit screens' cursors: outside the
// tables nothing is read or written.
int flagGetLayer(int flag, int layer) {
    return flagOk(flag) && layerOk(layer) ? flagLayers[flag][layer] : 0;
}

void flagSetLayer(int flag, int layer, int value) {
    if (flagOk(flag) && layerOk(layer)) flagLayers[flag][layer] = static_cast<uint8_t>(value);
}

uint16_t* flagGetColourPtr(int flag, int group, int index) {
    if (!flagOk(flag) || group < 0 || group >= FLAG_COLOUR_GROUPS || index < 0 || index >= FLAG_COLOURS)
        return nullptr;
    return &flagColours[flag][group][index];
}

FileId flagLayerFile(int layer, int value) {
    return layerOk(layer) && value > 0 ? flagLayerFileBase[layer] + FileId(value - 1) : 0;
}

void flagDrawLayer(int flag, int layer, void* file, uint32_t size) {
    if (!flagOk(flag) || !layerOk(layer)) return;
    void* first = texFileImage(file, size, 0);
    if (!first) return;
    void* second = texFileImage(file, size, 1);
    const int x = (flag % 3) * int(FLAG_SPACING);
    const int offset = flagLayerPaletteOffset[layer];
    if (void* large = TexGetHandle(FLAG_TEX_LARGE + uint32_t(flag / 3))) texPasteIndexed(large, first, x, 0, offset);
    void* small = TexGetHandle(FLAG_TEX_SMALL + uint32_t(flag / 3));
    if (!small) return;
    if (second) {
        texPasteIndexed(small, second, x / 4, 0, offset);
        return;
    }
    if (void* q = quarterOf(first)) {
        texPasteIndexed(small, q, x / 4, 0, offset);
        memFree(q);
    }
}

void flagBuild(int flag) {
    if (!flagOk(flag)) return;
    const bool plainBase = flagLayers[flag][0] > FLAG_PLAIN_BASE_LIMIT;
    for (int l = 0; l < FLAG_LAYERS; l++) {
        const int v = flagLayers[flag][l];
        if (v == 0 || (l > 0 && plainBase)) continue;
        const FileId id = flagLayerFile(l, v);
        if (gPack.data && drawFromPack(flag, l, id)) continue;
        const LayerArg a{flag, l};
        fileRequestSimple(id, layerArrived, &a, sizeof a);
    }
}

void flagBuildAll() {
    if (gPack.data) {
        buildAllNow();
        return;
    }
    gPack.buildPending = true;
    requestPack();
    if (!gPack.loading) {  // not even queued: build from the layer files now
        FileDone none{};
        packArrived(&none);
    }
}

void flagPackLoad() {
    gPack.hold = true;
    requestPack();
}

void flagPackFree() {
    if (gPack.loading) fileCancel(FLAG_PACK_FILE);
    memFreeIfSet(gPack.data);
    gPack = PackState{};
}

const void* flagPackData() { return gPack.data; }

void flagTexReset() {
    std::memset(flagLayers, 0, sizeof flagLayers);
    std::memset(flagColours, 0, sizeof flagColours);
    gPack = PackState{};
}
