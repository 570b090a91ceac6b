// The camera clip check on arbitrary bytes; a clip it passes is played at a
// spread of times, looping and not.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/camclip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    // A copy of its own size, so reads past it are caught.
    const std::vector<uint8_t> bytes(data, data + size);
    if (!camClipCheck(bytes.data(), uint32_t(bytes.size()))) return 0;
    for (int loop = 0; loop < 2; loop++) {
        CamClipPlayer pl{};
        camClipStart(&pl, bytes.data(), -1.0f);
        pl.speed = animClipDuration(bytes.data()) / 7.0f;
        for (int i = 0; i < 12; i++) camClipStep(&pl, loop);
    }
    return 0;
}
