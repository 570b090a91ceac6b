// c9codepages OUT.cpp: writes the character-set tables as constant data and
// stops the build when the C library's code page 932 is not the right one.
#include <cstdio>

#include "codepagegen.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: c9codepages OUT.cpp\n");
        return 2;
    }
    std::vector<CodepageTable> tables;
    std::string err;
    if (!codepageBuild(tables, err)) {
        std::fprintf(stderr, "c9codepages: %s\n", err.c_str());
        return 1;
    }
    const std::string src = codepageSource(tables);
    FILE* f = std::fopen(argv[1], "wb");
    if (!f || std::fwrite(src.data(), 1, src.size(), f) != src.size() || std::fclose(f) != 0) {
        std::fprintf(stderr, "c9codepages: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
