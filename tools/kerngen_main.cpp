// c9kerning OUT.cpp [FONTDIR]: writes the Latin fonts' kerning tables as
// constant data.
#include <cstdio>

#include "kerngen.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: c9kerning OUT.cpp [FONTDIR]\n");
        return 2;
    }
    std::vector<KernTable> tables;
    std::string err;
    if (!kernBuild(argc > 2 ? argv[2] : "/usr/share/fonts/truetype", tables, err)) {
        std::fprintf(stderr, "c9kerning: %s\n", err.c_str());
        return 1;
    }
    // The output is opened only after the tables are built, so a font failure leaves an existing
    // OUT.cpp untouched.
    const std::string src = kernSource(tables);
    FILE* f = std::fopen(argv[1], "wb");
    // fclose counts as part of the write: buffered bytes may go out only then, so a full disk can
    // first show there.
    if (!f || std::fwrite(src.data(), 1, src.size(), f) != src.size() || std::fclose(f) != 0) {
        std::fprintf(stderr, "c9kerning: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
