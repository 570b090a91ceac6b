// c9phrases SCRIPTDIR OUTDIR: compiles the five phrase scripts (en, fr, de,
// it, es .txt) into OUTDIR/phrases.bin and writes each language's clip list
// (its script's texts and the fixed clips) as OUTDIR/speech/X_clips.txt.
#include <cstdio>
#include <string>
#include <sys/stat.h>

#include "phrasescript.h"

namespace {
// A list is rewritten only when it changes, so that its language alone is
// spoken again.
bool writeIfChanged(const std::string& path, const std::string& text) {
    PackBytes old;
    if (packReadFile(path, old) && std::string(old.begin(), old.end()) == text) return true;
    return packWriteFile(path, PackBytes(text.begin(), text.end()));
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: c9phrases SCRIPTDIR OUTDIR\n");
        return 2;
    }
    static const char* const kScripts[PHRASE_SETS] = {"en", "fr", "de", "it", "es"};
    static const char kArchive[PHRASE_SETS] = {'e', 'f', 'g', 'i', 's'};
    const std::string in = argv[1], out = argv[2];
    PhraseSet sets[PHRASE_SETS];
    for (int l = 0; l < PHRASE_SETS; l++) {
        const std::string path = in + "/" + kScripts[l] + ".txt";
        PackBytes text;
        std::string why;
        if (!packReadFile(path, text)) {
            std::fprintf(stderr, "c9phrases: cannot read %s\n", path.c_str());
            return 1;
        }
        if (!phraseCompile(std::string(text.begin(), text.end()), sets[l], &why)) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), why.c_str());
            return 1;
        }
    }
    mkdir((out + "/speech").c_str(), 0755);
    for (int l = 0; l < PHRASE_SETS; l++) {
        std::map<uint32_t, std::string> clips = sets[l].clips;
        phraseFixedClips(l, clips);
        const std::string list = phraseClipList(clips), path = out + "/speech/" + kArchive[l] + "_clips.txt";
        if (!writeIfChanged(path, list)) {
            std::fprintf(stderr, "c9phrases: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    if (!packWriteFile(out + "/phrases.bin", phraseFileBytes(sets))) {
        std::fprintf(stderr, "c9phrases: cannot write %s/phrases.bin\n", out.c_str());
        return 1;
    }
    return 0;
}
