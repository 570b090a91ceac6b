// c9soundstreams OUTDIR FFMPEG ESPEAK FLUIDSYNTH SOUNDFONT [JOBS]: writes the
// neutral stream archive OUTDIR/0_sound.afs (music, jingles, ambience and
// chants), rendering JOBS files at a time (2 unless given).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "soundstreams.h"

int main(int argc, char** argv) {
    if (argc < 6 || argc > 7) {
        std::fprintf(stderr, "usage: c9soundstreams OUTDIR FFMPEG ESPEAK FLUIDSYNTH SOUNDFONT [JOBS]\n");
        return 2;
    }
    char* end = nullptr;
    const long jobs = argc == 7 ? std::strtol(argv[6], &end, 10) : 2;
    if (argc == 7 && (*end || jobs < 1 || jobs > 64)) {
        std::fprintf(stderr, "c9soundstreams: JOBS: '%s' is not a number from 1 to 64\n", argv[6]);
        return 2;
    }
    const std::string out = argv[1], work = out + "/.soundwork";
    mkdir(work.c_str(), 0755);
    const StreamTools tools{argv[2], argv[3], argv[4], argv[5], work, int(jobs)};
    std::vector<PackBytes> files;
    std::string why;
    if (!soundstreamsBuild(tools, files, &why)) {
        std::fprintf(stderr, "c9soundstreams: %s\n", why.c_str());
        return 1;
    }
    rmdir(work.c_str());
    const std::string path = out + "/0_sound.afs";
    if (!packWriteFile(path, packAfs(files))) {
        std::fprintf(stderr, "c9soundstreams: cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
