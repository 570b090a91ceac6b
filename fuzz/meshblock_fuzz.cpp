// The vertex-block check and the command walker on arbitrary bytes; a block
// the check passes is scattered and blended on the processor.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "render/meshstream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    const std::vector<uint8_t> bytes(data, data + size);
    meshWalkCommands(bytes.data(), uint32_t(bytes.size()), nullptr, nullptr);
    if (!meshBlockCheck(bytes.data(), uint32_t(bytes.size())) || bytes[2] == 0) return 0;
    MorphMesh m{};
    m.block = bytes.data();
    m.base.vertexCount = uint16_t(bytes[0] | bytes[1] << 8);
    m.base.vertexSize = bytes[2];
    uint32_t table;
    std::memcpy(&table, bytes.data() + 4, 4);
    if (table == 0) return 0;
    m.table = bytes.data() + table;
    const uint16_t targets = uint16_t(m.table[0] | m.table[1] << 8);
    std::vector<MorphPair> pairs;
    for (uint16_t i = 0; i < targets; i++) pairs.push_back({0.5f, i});
    std::vector<uint8_t> out(size_t(m.base.vertexCount) * m.base.vertexSize);
    morphBlendCpu(&m, out.data(), pairs.data(), uint32_t(pairs.size()));
    return 0;
}
