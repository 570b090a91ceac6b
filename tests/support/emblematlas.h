// The two generated emblem atlases (32 x 32 and 64 x 64 pictures) stored in
// atlas slots 1 and 2, as the screens that show emblems load them.
#pragma once
#include <cstring>
#include <string>
#include <vector>

#include "pack.h"
#include "runtime/memory.h"
#include "ui/atlas.h"
#include "uigen.h"

namespace fixture {

// Empty when it could not be built.
inline const std::vector<uint8_t>& emblemAtlasFile(int row) {
    static std::vector<uint8_t> files[2];
    if (files[row].empty()) {
        std::string err;
        PackBytes out;
        if (uiAtlasBuild(uiAtlases()[size_t(row)], "/usr/share/fonts/truetype", out, err))
            files[row].assign(out.begin(), out.end());
    }
    return files[row];
}

// After memInit: slots configured as shipped, both atlases loaded; false when one was refused.
inline bool storeEmblemAtlases() {
    sprAtlasInit(3, sprAtlasShipped);
    for (int slot = 1; slot <= 2; slot++) {
        const std::vector<uint8_t>& f = emblemAtlasFile(slot - 1);
        if (f.empty()) return false;
        auto* p = static_cast<uint8_t*>(memAlloc(f.size()));
        if (!p) return false;
        std::memcpy(p, f.data(), f.size());
        if (!sprAtlasStore(slot, p, uint32_t(f.size()))) return false;
    }
    return true;
}

}  // namespace fixture
