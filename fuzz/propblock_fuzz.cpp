// Prop placement blocks from arbitrary bytes: the count, the array and the
// point list are checked against the size; whatever fits is built against a
// mesh table of missing meshes and freed again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/memory.h"
#include "runtime/propmodels.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 16)) return 0;
    static bool ready = false;
    if (!ready) {
        memInit();
        ready = true;
    }
    const std::vector<uint8_t> bytes(data, data + size);
    const MdlFile* const none[4] = {};
    const PropMeshTable table{4, none};
    ObjModel* array[PROP_MAX_MODELS] = {};
    propModelsBuild(array, bytes.data(), uint32_t(bytes.size()), &table);
    propModelsFree(array, bytes.data(), uint32_t(bytes.size()));
    (void)propBlockPointList(bytes.data(), uint32_t(bytes.size()));
    return 0;
}
