// The stored-block unpacker over any bytes read from an archive: through the
// file layer, and straight into a destination of a fixed size.
#include <cstdint>
#include <cstring>
#include <vector>

#include "render/texture/unpack.h"
#include "runtime/file.h"
#include "runtime/memory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly the bytes read, so any overread is caught.
    std::vector<uint8_t> block(data, data + size);
    void* out = nullptr;
    uint32_t outSize = 0;
    int32_t err = fileUnpackBlock(block.data(), static_cast<uint32_t>(block.size()), 1, &out, &outSize);
    if (err == FILE_OK && outSize) {
        volatile uint8_t sink = static_cast<uint8_t*>(out)[outSize - 1];
        (void)sink;
    }
    if (err != FILE_OK && (out || outSize)) __builtin_trap();
    memFreeIfSet(out);
    // A destination of exactly 64 bytes: nothing may be written past it.
    std::vector<uint8_t> room(64);
    uint32_t got = 0;
    void* into = grUnpackBlockIn(block.data(), block.size(), 1, room.data(), room.size(), &got);
    if (into && got > room.size()) __builtin_trap();
    if (!into && got) __builtin_trap();
    return 0;
}
