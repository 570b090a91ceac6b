// c9dbgen OUTDIR [SEED]: writes the default database packs into OUTDIR.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dbgen/dbgen.h"

namespace {

constexpr const char* kUsage = "usage: c9dbgen OUTDIR [SEED]\n";

// A whole number that fits 32 bits (decimal, 0x hex or 0 octal), nothing after it.
bool parseSeed(const char* s, uint32_t& out) {
    if (*s == '\0' || *s == '-' || *s == '+') return false;
    char* end = nullptr;
    errno = 0;
    const unsigned long long v = std::strtoull(s, &end, 0);
    if (errno != 0 || *end != '\0' || v > 0xFFFFFFFFull) return false;
    out = static_cast<uint32_t>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc < 2 || argc > 3) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // An option where the folder goes would otherwise become a folder named after it.
    if (argv[1][0] == '-') {
        std::fprintf(stderr, "c9dbgen: unknown option '%s'\n%s", argv[1], kUsage);
        return 2;
    }
    uint32_t seed = 9u;
    if (argc > 2 && !parseSeed(argv[2], seed)) {
        std::fprintf(stderr, "c9dbgen: SEED: '%s' is not a whole number from 0 to 4294967295\n", argv[2]);
        return 2;
    }
    DbgenOutput out;
    dbgenBuild(seed, out);
    if (dbgenWrite(out, argv[1]) != 0) {
        std::fprintf(stderr, "c9dbgen: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
