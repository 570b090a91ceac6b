// The stadium's main scene file and its scene block over any bytes: the
// layer models, textures and tables the binding accepts lie inside the file,
// the settings and lighting records inside their table, and the collision
// sets install or are refused without reading past their bytes.
#include <cstdint>
#include <vector>

#include "match/core/scene.h"
#include "render/model.h"
#include "render/scenedata.h"
#include "render/scenepoints.h"
#include "render/stadiumbounds.h"
#include "render/texture/texheader.h"
#include "runtime/light.h"

namespace {

// True when the whole span from p lies within the vector. The sum is done in 64 bits, so a large
// 32-bit size cannot wrap round to a small one. With a 100-byte file, 4 bytes at offset 96 give
// 100 and pass, while 5 bytes give 101 and fail.
bool inside(const void* p, uint64_t bytes, const std::vector<uint8_t>& in) {
    const auto* b = static_cast<const uint8_t*>(p);
    return b >= in.data() && uint64_t(b - in.data()) + bytes <= in.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1u << 20) return 0;
    std::vector<uint8_t> file(data, data + size);  // exactly the bytes read
    // The bind call takes no arguments, so slot and size must be set before it. The slot points
    // straight at the vector's memory, which is why the pointers found afterwards can be compared
    // with that same buffer.
    mtSceneSlots[SCENE_SLOT_MAIN] = file.data();
    mtSceneSlotSize[SCENE_SLOT_MAIN] = uint32_t(file.size());
    mtSceneBindFxSlots();
    // A null slot is passed over, and so is a null model inside the group; only pointers that were
    // really handed out are tested.
    if (const auto* layers = static_cast<const FxModelGroup*>(fxSceneSlots[FX_SLOT_MAIN_LAYERS]))
        for (uint32_t i = 0; i < layers->count; i++)
            if (layers->models[i] && !inside(layers->models[i]->data, layers->models[i]->size, file)) __builtin_trap();
    if (const auto* list = static_cast<const TexList*>(fxSceneSlots[FX_SLOT_TEXLIST1]))
        for (int32_t i = 0; i < list->count; i++)
            if (!inside(list->headers[i], sizeof(GameTextureHeader), file)) __builtin_trap();
    if (const auto* t = static_cast<const FxSceneTable*>(fxSceneSlots[FX_SLOT_SCENE_BLOCK])) {
        if (!inside(t->bytes, t->size, file)) __builtin_trap();
        FxSceneBlock block;
        // The block is uninitialised until this read succeeds, so every use of its tables stays
        // inside this branch.
        if (fxSceneBlockRead(t->bytes, t->size, &block)) {
            for (const FxSceneTable& e : block.table)
                if (e.bytes && !inside(e.bytes, e.size, file)) __builtin_trap();
            const FxSceneTable& s = block.table[FX_SCENE_SETTINGS];
            if (fxSceneSetSettings(s.bytes, s.size)) {
                if (!inside(fxSceneSettings(), FX_SETTINGS_BYTES, file)) __builtin_trap();
                if (!inside(fxGetSceneLighting(), sizeof(LightSet), file)) __builtin_trap();
            }
            fxSceneSetSettings(nullptr, 0);
            // Both tables are offered to set 0, so the second call runs on whatever the first one
            // left there.
            for (int slot : {FX_SCENE_COLLISION0, FX_SCENE_COLLISION2}) {
                const FxSceneTable& c = block.table[slot];
                if (c.bytes) fxSetCollisionSet(0, c.bytes, c.size);
            }
            fxCollisionReset();
            const FxSceneTable& m = block.table[FX_SCENE_SHADE_MAP];
            fxSetShadeMap(m.bytes, m.size);
            // This runs whether or not the map was taken, so the lookup is also tried after a
            // refusal.
            fxShadeAt(1000.0f, 9000.0f);
            fxShadeMapReset();
            const FxSceneTable& p = block.table[FX_SCENE_POINTS];
            if (fxSetScenePoints(p.bytes, p.size)) {
                float at[3];
                for (int t = 0; t < 4; t++) fxSpawnSmokePointInQuad(at, t);
            }
            fxScenePointsReset();
        }
    }
    // Unbinding comes first, while the file's bytes still exist. The slots are global and the
    // vector is freed on return, so a pointer left in them would dangle into the next input.
    mtSceneUnbindFxSlots();
    mtSceneSlots[SCENE_SLOT_MAIN] = nullptr;
    mtSceneSlotSize[SCENE_SLOT_MAIN] = 0;
    return 0;
}
