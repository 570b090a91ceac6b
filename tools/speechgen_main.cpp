// c9speech LIST ARCHIVE LANGUAGE FFMPEG ESPEAK [JOBS]: speaks every clip of
// the list (c9phrases writes it) in the voice of LANGUAGE (0..4) and writes
// the speech archive ARCHIVE.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "phrasescript.h"
#include "speechgen.h"

// The work is done in stages: check the arguments, read the clip list, build the clips, write the
// archive. Bad arguments return 2 and a failed stage returns 1.
int main(int argc, char** argv) {
    if (argc < 6 || argc > 7) {
        std::fprintf(stderr, "usage: c9speech LIST ARCHIVE LANGUAGE FFMPEG ESPEAK [JOBS]\n");
        return 2;
    }
    char* end = nullptr;
    const long language = std::strtol(argv[3], &end, 10);
    if (*end || language < 0 || language > 4) {
        std::fprintf(stderr, "c9speech: LANGUAGE: '%s' is not 0..4\n", argv[3]);
        return 2;
    }
    const long jobs = argc == 7 ? std::strtol(argv[6], &end, 10) : 1;
    if (argc == 7 && (*end || jobs < 1 || jobs > 64)) {
        std::fprintf(stderr, "c9speech: JOBS: '%s' is not a number from 1 to 64\n", argv[6]);
        return 2;
    }
    PackBytes text;
    std::map<uint32_t, std::string> clips;
    std::string why;
    // A list that cannot be read stops the test before phraseReadClipList runs, so why is still
    // empty and the message falls back to its own words.
    if (!packReadFile(argv[1], text) || !phraseReadClipList(std::string(text.begin(), text.end()), clips, &why)) {
        std::fprintf(stderr, "c9speech: %s: %s\n", argv[1], why.empty() ? "cannot read it" : why.c_str());
        return 1;
    }
    const std::string archive = argv[2], work = archive + ".work";
    mkdir(work.c_str(), 0755);
    std::vector<PackBytes> files;
    const SpeechTools tools{argv[4], argv[5], work, int(jobs)};
    const bool ok = speechBuild(tools, int(language), clips, files, &why);
    // Done before ok is tested, so both outcomes pass through it. rmdir removes only an empty
    // directory, so one that still holds files stays.
    rmdir(work.c_str());
    if (!ok) {
        std::fprintf(stderr, "c9speech: %s\n", why.c_str());
        return 1;
    }
    // Reached only after a successful build, so a failed one returns without this write.
    if (!packWriteFile(archive, packAfs(files))) {
        std::fprintf(stderr, "c9speech: cannot write %s\n", archive.c_str());
        return 1;
    }
    return 0;
}
