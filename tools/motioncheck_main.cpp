// c9motioncheck DATADIR: checks the motion bank of a data folder (its
// 0_text.afs); lists every problem and every named motion that is missing.
#include <cstdio>
#include <string>

#include "motioncheck.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: c9motioncheck DATADIR\n");
        return 2;
    }
    const std::string path = std::string(argv[1]) + "/0_text.afs";
    PackBytes afs;
    if (!packReadFile(path, afs)) {
        std::fprintf(stderr, "c9motioncheck: cannot read %s\n", path.c_str());
        return 1;
    }
    const MotionCheckReport r = motionCheckArchive(afs);
    for (const std::string& p : r.problems) std::fprintf(stderr, "c9motioncheck: %s: %s\n", path.c_str(), p.c_str());
    std::printf("motion bank: %d motions, %d checks, %zu problems, %zu named ids missing\n", r.motions, r.checks,
                r.problems.size(), r.missing.size());
    return r.problems.empty() ? 0 : 1;
}
