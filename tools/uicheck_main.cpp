// c9uicheck DATADIR: checks the 2D content of a data folder (its neutral and
// language text archives); lists every problem and what is not there yet.
#include <cstdio>
#include <string>

#include "uicheck.h"
#include "uigen.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: c9uicheck DATADIR\n");
        return 2;
    }
    UiArchives archives;
    auto load = [&](char key, const std::string& name, uint32_t volume) {
        const std::string path = std::string(argv[1]) + "/" + name;
        PackBytes afs;
        if (!packReadFile(path, afs) || !uiReadArchive(afs, volume, archives[key])) {
            std::fprintf(stderr, "c9uicheck: cannot read the archive %s\n", path.c_str());
            return false;
        }
        return true;
    };
    if (!load(0, "0_text.afs", 1)) return 1;
    for (char l : uiLangLetter)
        if (!load(l, std::string(1, l) + "_text.afs", 3)) return 1;
    const UiCheckReport r = uiCheck(archives);
    for (const std::string& p : r.problems) std::fprintf(stderr, "c9uicheck: %s\n", p.c_str());
    for (const std::string& m : r.missing) std::printf("c9uicheck: not written yet: %s\n", m.c_str());
    std::printf("2D content: %d checks, %zu problems, %zu entries not written yet\n", r.checks, r.problems.size(),
                r.missing.size());
    return r.problems.empty() ? 0 : 1;
}
