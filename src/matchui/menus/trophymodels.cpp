// The trophy room's cups: split, checked, registered and drawn turning.
#include "matchui/menus/trophymodels.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "render/model/mdlfile.h"
#include "render/modeldraw.h"
#include "render/objcalls.h"
#include "render/texture/texheader.h"
#include "render/track.h"
#include "runtime/mathlib.h"
#include "runtime/memory.h"
#include "runtime/objmodel.h"

namespace {
constexpr int kSceneList = 1;  // the scene's draw list the display model joins
constexpr float kPi = 3.14159265f;
constexpr float kHalfTurn = 180.0f, kFullTurn = 360.0f;
constexpr float kScaleRow[4] = {1.0f, 1.0f, 1.0f, 1.0f};  // every cup at its own size

// Ownership is split. Each blocks[i] is allocated here and freed by freeModels, while textureBlock
// belongs to the caller and headers[] only point into it. The caller must therefore keep that
// block alive until mmTrophyModelsFree has released the list.
struct Held {
    MdlFile files[MM_TROPHY_MODEL_COUNT];
    void* blocks[MM_TROPHY_MODEL_COUNT];
    MeshInstance* inst[MM_TROPHY_MODEL_COUNT];
    void* textureBlock;
    void* headers[MM_TROPHY_TEXTURE_COUNT];
    TexList list;
    ObjModel* model;
    int trophy;
    float angle;
    float lastWorld[16];
};
Held gHeld;

// Copied byte by byte through memcpy because an offset in the block need not be aligned for a
// direct 32-bit read.
uint32_t rd32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

void fail(char* error, uint32_t size, const char* what) {
    if (error && size) std::snprintf(error, size, "trophy models: %s", what);
}

// Entry i of a relocatable block and its bytes up to the next entry or the
// end; false when the entry names nothing inside the block.
bool entry(const uint8_t* b, uint32_t size, uint32_t i, uint32_t* at, uint32_t* bytes) {
    // The index i is not checked here; packOf must have matched the count first. The end is
    // searched over the whole table, so the offsets may stand in any order: with offsets 0x80,
    // 0x200, 0x140 and size 0x300, entry 0 spans 0x80 to 0x140 and entry 1 runs to 0x300.
    const uint32_t count = rd32(b), table = rd32(b + 4);
    const uint32_t off = rd32(b + table + 4 * i);
    if (off == 0 || off >= size) return false;
    uint32_t end = size;
    for (uint32_t j = 0; j < count; j++) {
        const uint32_t o = rd32(b + table + 4 * j);
        if (o > off && o < end) end = o;
    }
    *at = off;
    *bytes = end - off;
    return true;
}

// A block of exactly `count` entries, its table inside it.
bool packOf(void* block, uint32_t size, uint32_t count) {
    if (!block || !sysRelocateOffsets(block, size)) return false;
    // The count must match exactly because the callers loop to their fixed constant, not to the
    // count in the block.
    return rd32(static_cast<const uint8_t*>(block)) == count;
}

void freeModels() {
    for (int i = 0; i < MM_TROPHY_MODEL_COUNT; i++) {
        // The instance goes before the block it was built from. Cleared slots make this work on a
        // half-filled set and on a second call.
        if (gHeld.inst[i]) {
            meshInstanceRelease(gHeld.inst[i]);
            memFree(gHeld.inst[i]);
        }
        memFreeIfSet(gHeld.blocks[i]);
        gHeld.inst[i] = nullptr;
        gHeld.blocks[i] = nullptr;
        gHeld.files[i] = MdlFile{};
    }
}

bool takeModels(void* models, uint32_t size, char* error, uint32_t errorSize) {
    if (!packOf(models, size, MM_TROPHY_MODEL_COUNT)) {
        fail(error, errorSize, "the models file is not a block of 19 models");
        return false;
    }
    const auto* b = static_cast<const uint8_t*>(models);
    for (int i = 0; i < MM_TROPHY_MODEL_COUNT; i++) {
        uint32_t at, bytes;
        char why[96];
        if (!entry(b, size, uint32_t(i), &at, &bytes) || !mdlCheck(b + at, bytes, "trophy", why, sizeof why)) {
            fail(error, errorSize, "a cup does not check out");
            return false;
        }
        // Each cup in a block of its own, so the file's block can go.
        gHeld.blocks[i] = memAlloc(bytes);
        if (!gHeld.blocks[i]) {
            fail(error, errorSize, "no memory for a cup");
            return false;
        }
        std::memcpy(gHeld.blocks[i], b + at, bytes);
        gHeld.files[i] = MdlFile{gHeld.blocks[i], bytes};
        // The instance is stored in gHeld only once it has been initialised, so freeModels never
        // releases an unbuilt one; on failure the raw memory is freed here, and the cup's block is
        // left to freeModels.
        auto* inst = static_cast<MeshInstance*>(memCalloc(1, mdlInstanceSize(&gHeld.files[i])));
        if (!inst || meshInstanceInit(&gHeld.files[i], inst) != 0) {
            memFreeIfSet(inst);
            fail(error, errorSize, "a cup's instance cannot be built");
            return false;
        }
        gHeld.inst[i] = inst;
    }
    return true;
}

bool takeTextures(void* textures, uint32_t size, char* error, uint32_t errorSize) {
    if (!packOf(textures, size, MM_TROPHY_TEXTURE_COUNT)) {
        fail(error, errorSize, "the texture block is not a block of 10 textures");
        return false;
    }
    auto* b = static_cast<uint8_t*>(textures);
    for (int i = 0; i < MM_TROPHY_TEXTURE_COUNT; i++) {
        uint32_t at, bytes;
        // An entry shorter than a header is refused before texHeaderRead touches it.
        if (!entry(b, size, uint32_t(i), &at, &bytes) || bytes < sizeof(GameTextureHeader)) {
            fail(error, errorSize, "a metal lies outside its block");
            return false;
        }
        const GameTextureHeader h = texHeaderRead(b + at);
        // The header's own size may be less than the entry, but not more: in an entry of 0x500
        // bytes, 0x480 passes and 0x540 fails.
        if (h.totalSize < sizeof(GameTextureHeader) || h.totalSize > bytes) {
            fail(error, errorSize, "a metal is larger than its entry");
            return false;
        }
        gHeld.headers[i] = b + at;
    }
    // Registered only after all the headers have passed, so a failed call leaves nothing to
    // release from the renderer.
    gHeld.list = TexList{MM_TROPHY_TEXTURE_COUNT, gHeld.headers};
    gHeld.textureBlock = textures;
    texAddList(&gHeld.list);
    return true;
}

// At 90 degrees the first row becomes 0, 0, -1, 0 and the third 1, 0, 0, 0; the y row never
// changes.
void rotationY(float radians, float m[16]) {
    const float c = std::cos(radians), s = std::sin(radians);
    const float r[16] = {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1};
    std::memcpy(m, r, sizeof r);
}
}  // namespace

int mmTrophyModelsTake(void* models, uint32_t modelsSize, void* textures, uint32_t texturesSize, char* error,
                       uint32_t errorSize) {
    // The previous set is dropped first, so a failed call leaves no older cups to fall back on.
    mmTrophyModelsFree();
    if (!takeModels(models, modelsSize, error, errorSize)) {
        freeModels();  // a cup that failed frees the ones before it at once
        return 0;
    }
    if (!takeTextures(textures, texturesSize, error, errorSize)) {
        freeModels();
        gHeld.list = TexList{};
        return 0;
    }
    return 1;
}

int mmTrophyModelsShow() {
    // Repeated calls keep the one model, so the hook is not linked twice.
    if (gHeld.model) return 1;
    ObjModel* m = objModelCreate(0, 0, 0, 0, 0);
    if (!m) return 0;
    objModelSetDrawHook(m, mmTrophyDraw, nullptr);
    objModelLinkList(m, kSceneList);
    m->drawn = 1;
    gHeld.model = m;
    return 1;
}

void mmTrophyModelsSelect(int trophy, float angleDegrees) {
    // Stored unchecked; mmTrophyDraw does the range test.
    gHeld.trophy = trophy;
    gHeld.angle = angleDegrees;
}

void mmTrophyDraw(void*) {
    const int t = gHeld.trophy;
    // Leaves before any render state is changed, so this path has nothing to restore.
    if (t < 0 || t >= MM_TROPHY_MODEL_COUNT || !gHeld.inst[t]) return;
    grRequestDepthTest(MM_TROPHY_RENDER_FLAGS);
    grRequestAlphaTest(MM_TROPHY_ALPHA_PRESET);
    // 270 becomes -90, the same turn. One full turn at most is taken off, so larger angles are not
    // fully wrapped.
    const float degrees = gHeld.angle >= kHalfTurn ? gHeld.angle - kFullTurn : gHeld.angle;
    float turn[16];
    rotationY(degrees * kPi / kHalfTurn, turn);
    grMatrixScaleRows(gHeld.lastWorld, turn, kScaleRow);
    grModelDrawFresh(&gHeld.files[t], gHeld.inst[t], gHeld.lastWorld);
    grModelDrawEnd();
    grRequestAlphaTest(MM_TROPHY_ALPHA_DEFAULT);
    grRequestDepthTestDefault();
}

void mmTrophyModelsFree() {
    // Unlinked before it is freed, or the draw list would keep a dangling model.
    if (gHeld.model) {
        objModelUnlinkList(gHeld.model);
        objModelFree(gHeld.model);
    }
    gHeld.model = nullptr;
    freeModels();
    // A non-zero count means texAddList has run; the release has to come before the list and its
    // headers are cleared.
    if (gHeld.list.count) texReleaseList(&gHeld.list);
    gHeld.list = TexList{};
    gHeld.textureBlock = nullptr;
    std::memset(gHeld.headers, 0, sizeof gHeld.headers);
    gHeld.trophy = 0;
    gHeld.angle = 0.0f;
}

int mmTrophyModelsHeld() {
    int n = 0;
    for (const MeshInstance* i : gHeld.inst) n += i ? 1 : 0;
    return n;
}

const float* mmTrophyModelsLastWorld() { return gHeld.lastWorld; }

void mmTrophyModelsForget() { gHeld = Held{}; }
