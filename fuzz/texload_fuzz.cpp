// Game texture loader: any bytes whose header's size fits the input load or
// are refused, never reading past the block, for the texture as it lies and
// drawn with its own palette through the palette cache.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/host/gfx/device.h"
#include "render/texobj.h"
#include "render/texture/texheader.h"

namespace {

bool gOpen;

void openDevice() {
    if (gOpen) return;
    gOpen = true;
    hostGfxCreate();
    HostGfxPresentParams pp{};
    pp.backBufferWidth = pp.backBufferHeight = 16;
    pp.windowed = 1;
    hostGfxCreateDevice(HG_DEVTYPE_HAL, nullptr, HG_CREATE_MIXED_VERTEXPROCESSING, &pp);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < sizeof(GameTextureHeader) || size > 1u << 20) return 0;
    openDevice();
    std::vector<uint8_t> copy(data, data + size);  // exact size, so reads past it trip the sanitizer
    GameTextureHeader h = texHeaderRead(copy.data());
    // The registration's check: the block the header claims lies inside what was read.
    if (h.totalSize > size) {
        h.totalSize = uint32_t(size);
        std::memcpy(copy.data() + 8, &h.totalSize, 4);
    }
    h.number = 77;
    std::memcpy(copy.data() + 12, &h.number, 4);
    TexObject* a = texObjFind(77);
    TexObject* b = texObjFind(78);
    if (a && b) {
        texObjLoad(a, copy.data());
        texObjLoad(b, copy.data());
        texGetWithPalette(a, b);
        texGetWithPalette(b, a);
    }
    texRegistryTerm();
    return 0;
}
