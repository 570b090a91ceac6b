// c9scenecheck DATADIR: checks the match scenes' data of a data folder (its
// 0_text.afs): the scene-motion files, the scene files and the stadiums'
// camera-cut lists; lists every problem.
#include <cstdio>
#include <string>

#include "motioncheck.h"
#include "scenecuts.h"
#include "scenegenfiles.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: c9scenecheck DATADIR\n");
        return 2;
    }
    const std::string path = std::string(argv[1]) + "/0_text.afs";
    PackBytes afs;
    std::map<uint32_t, PackBytes> files;
    if (!packReadFile(path, afs) || !motionCheckReadArchive(afs, files)) {
        std::fprintf(stderr, "c9scenecheck: cannot read %s\n", path.c_str());
        return 1;
    }
    SceneCheckReport r = scenegenCheckFiles(files);
    const int cutFiles = scenecutsCheckFiles(files, r.problems);
    for (const std::string& p : r.problems) std::fprintf(stderr, "c9scenecheck: %s: %s\n", path.c_str(), p.c_str());
    std::printf("scene data: %d scene-motion files, %d scene files, %d cut-list files, %zu problems\n", r.aliasFiles,
                r.sceneFiles, cutFiles, r.problems.size());
    return r.problems.empty() ? 0 : 1;
}
