// c9mk3d OUTDIR: writes the generated 3D content (persons, ball, goals,
// pitch, stands, their textures, the camera data) as OUTDIR/3d.afs, each
// file stored deflated at its file index, as the game's archives hold them.
#include <cstdio>
#include <string>

#include "content3d.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: c9mk3d OUTDIR\n");
        return 2;
    }
    std::vector<PackBytes> files;
    for (const C3dFile& f : c3dBuild()) {
        const uint32_t index = f.id & 0xffff;
        if (files.size() <= index) files.resize(index + 1);
        if (!files[index].empty()) {
            std::fprintf(stderr, "c9mk3d: file %05x written twice\n", f.id);
            return 1;
        }
        files[index] = packBlock(f.bytes, 1);
    }
    const std::string path = std::string(argv[1]) + "/3d.afs";
    if (!packWriteFile(path, packAfs(files))) {
        std::fprintf(stderr, "c9mk3d: cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
