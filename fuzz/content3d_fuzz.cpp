// The 3D content checker's readers (model files, game textures, camera
// clips, relocatable packs, archives) and the dressing's (face and stored
// files, the database's kit records): any bytes are read or refused without
// leaving the input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "check3d.h"
#include "dressgen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1u << 20) return 0;
    const PackBytes copy(data, data + size);  // exact size, so reads past it trip the sanitizer
    std::string e;
    C3dReadModel m;
    float sum = 0;
    if (c3dReadModel(copy, m, e))
        for (const C3dReadDraw& d : m.draws)
            for (uint16_t i : d.indices) sum += m.clusters[d.cluster][i].pos[0];
    C3dReadTexture t;
    if (c3dReadTexture(copy.data(), copy.size(), t, e)) sum += float(t.rgba.size());
    C3dReadClip c;
    if (c3dReadClip(copy.data(), copy.size(), c, e)) sum += c.duration;
    std::vector<PackBytes> blocks;
    if (c3dReadPack(copy, blocks, e)) sum += float(blocks.size());
    std::map<uint32_t, PackBytes> files;
    if (c3dUnpackArchive(copy, files)) sum += float(files.size());
    for (bool face : {false, true})
        if (dressReadImages(copy, face, blocks)) sum += float(blocks.size());
    uint8_t kit[DRESS_KIT_BYTES];
    for (uint32_t team : {3u, 70u, 219u})
        if (dressKitFromDatabaseFile(copy, team, 1, kit)) sum += float(kit[0]);
    return sum == 12345.0f ? 1 : 0;
}
