// c9check3d DATADIR: checks the generated 3D content of a data folder (its
// 3d.afs); lists every problem.
#include <cstdio>
#include <string>

#include "check3d.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: c9check3d DATADIR\n");
        return 2;
    }
    const std::string path = std::string(argv[1]) + "/3d.afs";
    PackBytes afs;
    if (!packReadFile(path, afs)) {
        std::fprintf(stderr, "c9check3d: cannot read %s\n", path.c_str());
        return 1;
    }
    const C3dReport r = c3dCheckArchive(afs);
    for (const std::string& p : r.problems) std::fprintf(stderr, "c9check3d: %s: %s\n", path.c_str(), p.c_str());
    std::printf("3d content: %d files, %d models, %d textures, %d clips, %d checks, %zu problems\n", r.files, r.models,
                r.textures, r.clips, r.checks, r.problems.size());
    return r.problems.empty() ? 0 : 1;
}
