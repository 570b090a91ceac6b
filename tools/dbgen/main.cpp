// c9dbgen OUTDIR [SEED]: writes the default database packs into OUTDIR.
#include <cstdio>
#include <cstdlib>

#include "dbgen/dbgen.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: c9dbgen OUTDIR [SEED]\n");
        return 2;
    }
    DbgenOutput out;
    dbgenBuild(argc > 2 ? static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 0)) : 9u, out);
    if (dbgenWrite(out, argv[1]) != 0) {
        std::fprintf(stderr, "c9dbgen: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
