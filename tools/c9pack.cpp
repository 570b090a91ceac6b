// c9pack: builds the game's data files.
//   c9pack afs OUT.afs FILE...        an archive of the files, in this order
//   c9pack block [-z] IN OUT          a stored block of IN (-z: deflated)
//   c9pack movie SEED IN OUT          the movie IN behind the scrambled header
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "pack.h"

// Exit codes: 2 for a wrong command line, 1 for a file that cannot be read or written, 0 for
// success.
static int usage() {
    std::fprintf(stderr, "usage: c9pack afs OUT.afs FILE...\n       c9pack block [-z] IN OUT\n"
                         "       c9pack movie SEED IN OUT\n");
    return 2;
}

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    if (std::strcmp(argv[1], "afs") == 0) {
        std::vector<PackBytes> files;
        for (int i = 3; i < argc; i++) {
            // Added empty first and read in place, so the bytes are not copied once more. An
            // unreadable file ends the run before the archive is written.
            files.emplace_back();
            if (!packReadFile(argv[i], files.back())) {
                std::fprintf(stderr, "c9pack: cannot read %s\n", argv[i]);
                return 1;
            }
        }
        if (!packWriteFile(argv[2], packAfs(files))) {
            std::fprintf(stderr, "c9pack: cannot write %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    if (std::strcmp(argv[1], "block") == 0) {
        int a = 2;
        int method = 0;
        // -z counts only right after block. It moves a on by one, so exactly two arguments must be
        // left either way.
        if (a < argc && std::strcmp(argv[a], "-z") == 0) {
            method = 1;
            a++;
        }
        if (argc - a != 2) return usage();
        PackBytes in;
        if (!packReadFile(argv[a], in)) {
            std::fprintf(stderr, "c9pack: cannot read %s\n", argv[a]);
            return 1;
        }
        PackBytes out = packBlock(in, method);
        // An empty result counts as a failure and is not written; the message is the same as for a
        // failed write.
        if (out.empty() || !packWriteFile(argv[a + 1], out)) {
            std::fprintf(stderr, "c9pack: cannot write %s\n", argv[a + 1]);
            return 1;
        }
        return 0;
    }
    if (std::strcmp(argv[1], "movie") == 0) {
        if (argc != 5) return usage();
        char* end = nullptr;
        // Base 0 takes decimal, 0x hexadecimal and leading-0 octal. Text after the number, as in
        // 12x, is refused, and so is a value over 32 bits where unsigned long is wider.
        unsigned long seed = std::strtoul(argv[2], &end, 0);
        if (!end || *end || seed > 0xffffffffu) return usage();
        PackBytes in;
        if (!packReadFile(argv[3], in)) {
            std::fprintf(stderr, "c9pack: cannot read %s\n", argv[3]);
            return 1;
        }
        if (!packWriteFile(argv[4], packMovieScramble(in, uint32_t(seed)))) {
            std::fprintf(stderr, "c9pack: cannot write %s\n", argv[4]);
            return 1;
        }
        return 0;
    }
    return usage();
}
