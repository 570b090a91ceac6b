// The motion checker's readers on arbitrary bytes: an archive image, and the
// same bytes as the first slot's motion file.
#include <cstddef>
#include <cstdint>

#include "motioncheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const PackBytes bytes(data, data + size);
    std::map<uint32_t, PackBytes> files;
    motionCheckReadArchive(bytes, files);
    files.clear();
    files[0x1030a] = bytes;
    motionCheckFiles(files);
    return 0;
}
