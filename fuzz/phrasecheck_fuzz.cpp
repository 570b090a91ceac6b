// The commentary data's readers on arbitrary bytes: the checker's phrase
// file and speech archive readers, the script compiler and the speech tool's
// clip list, and the stream cutter.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "adxgen.h"
#include "commentary/phrasefile.h"
#include "phrasescript.h"
#include "soundcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const PackBytes bytes(data, data + size);
    const PackBytes* speech[5] = {&bytes, &bytes, nullptr, &bytes, &bytes};
    SoundCheckReport r;
    soundCheckPhrases(bytes, speech, r);
    // The same bytes behind a header that passes the first tests, so the
    // record walk is reached.
    if (size >= 16) {
        PhraseFileHeader h{};
        std::memcpy(&h, data, 16);
        h.magic = PHRASE_MAGIC;
        h.version = PHRASE_FILE_VERSION;
        h.nodeCount %= 8;
        h.lineCount %= 8;
        h.itemCount %= 8;
        h.rootCount = 106;
        PackBytes file(sizeof h);
        std::memcpy(file.data(), &h, sizeof h);
        file.insert(file.end(), data + 16, data + size);
        SoundCheckReport r2;
        soundCheckPhrases(file, speech, r2);
    }
    const std::string text(data, data + size);
    PhraseSet set;
    std::string why;
    phraseCompile(text, set, &why);
    std::map<uint32_t, std::string> clips;
    phraseReadClipList(text, clips, &why);
    if (size >= 8) {
        uint32_t first, count;
        std::memcpy(&first, data, 4);
        std::memcpy(&count, data + 4, 4);
        adxSlice(bytes, first, count);
    }
    return 0;
}
