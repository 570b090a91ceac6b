// Picture atlases over any bytes read from an archive: a file is kept whole
// or refused, and every picture of a kept one is found, unpacked and loaded
// into its texture without reading outside the file.
#include <cstdint>
#include <cstring>
#include <vector>

#include "runtime/memory.h"
#include "ui/atlas.h"
#include "ui/picture.h"
#include "ui/texreg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        memInit();
        sprAtlasInit(3, sprAtlasShipped);
        return true;
    }();
    (void)ready;
    if (size > 0xffffffu) return 0;
    auto* block = static_cast<uint8_t*>(memAlloc(size ? size : 1));
    if (!block) return 0;
    if (size) std::memcpy(block, data, size);
    if (!sprAtlasStore(1, block, uint32_t(size))) {
        memFree(block);
        return 0;
    }
    std::vector<uint8_t> px(size_t(sprAtlasGetSlot(1)->header[2]) * sprAtlasGetSlot(1)->header[3]);
    for (int table = 0; table < SPR_ATLAS_TABLES; table++)
        for (uint32_t code : {0u, 1u, 5u, 110u, 65535u})
            if (const AtlasPictureEntry* e = sprAtlasFindPicture(1, code, table))
                sprPictureRender(1, e, px.data(), px.size());
    // Loaded pictures build their textures from the same bytes.
    for (int table = 0; table < SPR_ATLAS_TABLES; table++)
        for (uint32_t code : {0u, 3u, 11u})
            if (PictureRecord* p = sprPictureLoad(1, code, table)) sprPictureFree(p);
    sprAtlasFree(1);
    return 0;
}
