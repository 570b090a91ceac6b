// c9soundcheck DATADIR: checks the sound files of a data folder (those of its
// 0_text.afs, its 0_sound.afs, the phrase file and the speech archives); lists every problem and every item that
// is missing.
#include <cstdio>
#include <string>

#include "motioncheck.h"
#include "soundcheck.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: c9soundcheck DATADIR\n");
        return 2;
    }
    const std::string path = std::string(argv[1]) + "/0_text.afs";
    PackBytes afs;
    std::map<uint32_t, PackBytes> files;
    if (!packReadFile(path, afs) || !motionCheckReadArchive(afs, files)) {
        std::fprintf(stderr, "c9soundcheck: cannot read the archive %s\n", path.c_str());
        return 1;
    }
    SoundCheckReport r;
    soundCheckResident(files, r);
    const std::string streams = std::string(argv[1]) + "/0_sound.afs";
    PackBytes neutral;
    if (packReadFile(streams, neutral)) soundCheckStreamArchive(neutral, r);
    else r.missing.push_back(streams);
    PackBytes phrases, speech[5];
    const PackBytes* have[5] = {};
    static const char* const kSpeech[5] = {"/e_sound.afs", "/f_sound.afs", "/g_sound.afs", "/i_sound.afs", "/s_sound.afs"};
    for (int l = 0; l < 5; l++)
        if (packReadFile(std::string(argv[1]) + kSpeech[l], speech[l])) have[l] = &speech[l];
    if (packReadFile(std::string(argv[1]) + "/phrases.bin", phrases)) soundCheckPhrases(phrases, have, r);
    else r.missing.push_back(std::string(argv[1]) + "/phrases.bin");
    for (const std::string& n : r.notes) std::printf("c9soundcheck: %s\n", n.c_str());
    for (const std::string& p : r.problems) std::fprintf(stderr, "c9soundcheck: %s: %s\n", path.c_str(), p.c_str());
    for (const std::string& m : r.missing) std::fprintf(stderr, "c9soundcheck: %s: missing %s\n", path.c_str(), m.c_str());
    std::printf("sound data: %d checks, %zu problems, %zu missing\n", r.checks, r.problems.size(), r.missing.size());
    return r.problems.empty() && r.missing.empty() ? 0 : 1;
}
