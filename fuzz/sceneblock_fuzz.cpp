// The scene resource block check over any bytes: a block it accepts has
// every entry and texture offset inside it.
#include <cstdint>
#include <vector>

#include "match/scenes/framework/resources.h"
#include "runtime/texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> block(data, data + size);  // exactly the bytes read
    SceneBlockView v;
    const uint32_t n = uint32_t(block.size());
    for (uint32_t max : {uint32_t(SCENE_RES_SET_ENTRIES), uint32_t(SCENE_RES_ENTRIES)}) {
        if (!scrSceneBlockParse(block.data(), n, max, &v)) continue;
        if (v.entryCount > max || v.textureCount > SCENE_RES_TEXTURES) __builtin_trap();
        for (uint32_t i = 0; i < v.entryCount; i++)
            if (v.entry[i] && uint64_t(v.entry[i]) + 8 > n) __builtin_trap();
        for (uint32_t i = 0; i < v.textureCount; i++)
            if (uint64_t(v.texture[i]) + TEX_HDR_MIN_SIZE > n) __builtin_trap();
    }
    return 0;
}
