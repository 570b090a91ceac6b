// c9soundcheck DATADIR: checks the sound files of a data folder (those of its
// 0_text.afs, its 0_sound.afs, the phrase file and the speech archives); lists every problem and every item that
// is missing.
#include <cstdio>
#include <string>

#include "motioncheck.h"
#include "soundcheck.h"

// Reads the archives of a data folder and passes them to the soundCheck calls, which share one
// report that is printed at the end. An unreadable 0_text.afs ends the run at once, while an
// absent 0_sound.afs or phrases.bin is recorded as missing and the other checks go on. The exit
// status is 2 for wrong usage, 1 for an unreadable text archive or any problem or missing item,
// and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: c9soundcheck DATADIR [FFMPEG]\n");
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
    // An entry stays null when its speech archive could not be read; the clip loop below skips
    // such a language.
    const PackBytes* have[5] = {};
    static const char* const kSpeech[5] = {"/e_sound.afs", "/f_sound.afs", "/g_sound.afs", "/i_sound.afs", "/s_sound.afs"};
    for (int l = 0; l < 5; l++)
        if (packReadFile(std::string(argv[1]) + kSpeech[l], speech[l])) have[l] = &speech[l];
    if (packReadFile(std::string(argv[1]) + "/phrases.bin", phrases)) soundCheckPhrases(phrases, have, r);
    else r.missing.push_back(std::string(argv[1]) + "/phrases.bin");
    // With the movie tool: a stream of each family and a clip of each
    // language through the game's decoder and the tool's.
    if (argc == 3) {
        std::map<uint32_t, PackBytes> streams;
        // The result is not tested: a stream absent from the map is passed over without an entry
        // in the report.
        motionCheckReadArchive(neutral, streams);
        for (uint32_t f : {0u, 3u, 36u, 82u}) {
            const auto it = streams.find(0x10000u | f);
            if (it != streams.end()) soundCheckDecode(it->second, argv[2], std::string(argv[1]) + "/.decode", "stream " + std::to_string(f), r);
        }
        for (int l = 0; l < 5; l++) {
            if (!have[l] || have[l]->size() < 8) continue;
            const PackBytes& afs = *have[l];
            for (uint32_t clip : {0x20600u, 0x20AE3u}) {
                const uint32_t i = clip - 0x20000u;
                // Entry i takes 8 bytes from 8 + 8 * i, offset then size, both little-endian. Clip
                // 0x20600 gives i = 1536, so its entry starts at byte 12296 and the archive must
                // hold at least 12304 bytes.
                if (8 + 8 * size_t(i) + 8 > afs.size()) continue;
                const uint32_t at = uint32_t(afs[8 + 8 * i] | afs[9 + 8 * i] << 8 | afs[10 + 8 * i] << 16 | uint32_t(afs[11 + 8 * i]) << 24);
                const uint32_t size = uint32_t(afs[12 + 8 * i] | afs[13 + 8 * i] << 8 | afs[14 + 8 * i] << 16 | uint32_t(afs[15 + 8 * i]) << 24);
                // Testing the offset first keeps the subtraction from wrapping.
                if (size == 0 || at > afs.size() || size > afs.size() - at) continue;
                soundCheckDecode(PackBytes(afs.begin() + at, afs.begin() + at + size), argv[2], std::string(argv[1]) + "/.decode",
                                 std::string(kSpeech[l] + 1) + " clip " + std::to_string(clip), r);
            }
        }
    }
    // Notes go to standard output and leave the exit status alone.
    for (const std::string& n : r.notes) std::printf("c9soundcheck: %s\n", n.c_str());
    for (const std::string& p : r.problems) std::fprintf(stderr, "c9soundcheck: %s: %s\n", path.c_str(), p.c_str());
    for (const std::string& m : r.missing) std::fprintf(stderr, "c9soundcheck: %s: missing %s\n", path.c_str(), m.c_str());
    std::printf("sound data: %d checks, %zu problems, %zu missing\n", r.checks, r.problems.size(), r.missing.size());
    return r.problems.empty() && r.missing.empty() ? 0 : 1;
}
