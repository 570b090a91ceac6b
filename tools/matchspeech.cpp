// The match runner's sound, on the game's own sound layer.
#include "matchspeech.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "commentary/lifecycle.h"
#include "commentary/phrasegroup.h"
#include "commentary/phrases.h"
#include "commentary/speechbank.h"
#include "commentary/speechq.h"
#include "platform/host/audio.h"
#include "platform/host/system.h"
#include "platform/win32/sound.h"
#include "runtime/adxf.h"
#include "runtime/group.h"
#include "sound/driver/speech.h"
#include "sound/request.h"
#include "sound/sound.h"
#include "sound/sounddrv.h"
#include "sound/streamkit.h"
#include <gtest/gtest.h>

#include "support/archive.h"
#include "support/speecharchive.h"

namespace {
// At 60 frames a second the rate divides evenly: 48000 / 60 = 800 sample frames per match frame,
// with no remainder to carry over.
constexpr int kRate = 48000;
constexpr int kFps = 60;

// Interleaved stereo samples of the whole match, 1600 more per frame; stays empty when no WAV path
// was given.
std::vector<int16_t> gWav;
std::string gWavPath;
std::map<uint32_t, std::string> gTexts;
unsigned gFrame;

// An entry with a non-zero command is logged by its number alone. The text is looked up with find,
// so a clip without one prints "?" and adds no entry to the map.
void trace(const CmtSpeechEntry* e) {
    if (e->command != 0) {
        std::printf("speech frame %u: command %u\n", gFrame, e->command);
        return;
    }
    const auto t = gTexts.find(uint32_t(e->clip));
    std::printf("speech frame %u: 0x%05X \"%s\" lead %d ms tail %d ms\n", gFrame, unsigned(e->clip),
                t == gTexts.end() ? "?" : t->second.c_str(), e->leadMs, e->tailMs);
}

void traceGroup(uint32_t group, int said) {
    std::printf("speech frame %u: group %u %s\n", gFrame, unsigned(group), said ? "said" : "unsaid");
}
}  // namespace

std::string msSpeechStart(const std::string& dataDir, const std::string& wav) {
    namespace fs = std::filesystem;
    // Both filesystem calls report through ec. The second overwrites the first's result, so a
    // failed remove shows only if it makes the link fail too. The target is made absolute because
    // a relative one would be resolved from the link's own folder.
    std::error_code ec;
    // The match's private data folder reads the speech archive of the data folder.
    const fs::path link = fs::path(c9DataDir()) / kC9SpeechArchive;
    fs::remove(link, ec);
    fs::create_symlink(fs::absolute(fs::path(dataDir) / kC9SpeechArchive), link, ec);
    if (ec) return "cannot reach " + dataDir + "/" + kC9SpeechArchive + ": " + ec.message();
    gWavPath = wav;
    hostTimerFake = true;  // the runner steps the sound threads itself
    if (!wav.empty()) {
        hostFakeClock.on = true;
        hostFakeClock.nowNs = 1000000000ull;
    }
    if (!c9MountSpeech()) return dataDir + "/" + kC9SpeechArchive + " did not mount";
    hostAudioBackendSelect(wav.empty() ? HOST_AUDIO_SDL : HOST_AUDIO_NULL);
    pcSoundStart(nullptr);
    if (!pcSound.outputOpen) return "no sound output";
    sndPlayersCreate();
    sndRequestInit();
    // The phrase scripts and, for the log, what each clip says.
    std::ifstream in(fs::path(dataDir) / "phrases.bin", std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!cmtPhraseFileLoad(bytes.data(), bytes.size())) return dataDir + "/phrases.bin is not a phrase file";
    std::ifstream list(fs::path(dataDir) / "speech" / "e_clips.txt");
    for (std::string line; std::getline(list, line);) {
        // The number is read as hex and stops at the tab: "12A<tab>Goal" stores "Goal" under
        // 0x12A. Lines without a tab are skipped, and a repeated number keeps its last text.
        const size_t tab = line.find('\t');
        if (tab != std::string::npos) gTexts[uint32_t(std::strtoul(line.c_str(), nullptr, 16))] = line.substr(tab + 1);
    }
    sysGroupInit();
    cmtLoadLangData();
    // The hooks go in after the last failing return, so a failed start leaves them as they were.
    cmtSpeechTrace = trace;
    cmtRequestTrace = traceGroup;
    return "";
}

void msSpeechFrame(unsigned frame) {
    gFrame = frame;
    sndCommandStep();
    sndDrvTick();
    sndKitServe();
    if (gWavPath.empty()) return;
    const int frames = kRate / kFps;
    const size_t at = gWav.size();
    gWav.resize(at + size_t(frames) * 2, 0);
    // The write pointer is taken after the resize, which may have moved the buffer.
    hostAudioNullRender(gWav.data() + at, frames);
    hostFakeClock.nowNs += 1000000000ull / kFps;  // the clock keeps the WAV's time
}

std::string msSpeechFinish() {
    cmtSpeechTrace = nullptr;
    cmtRequestTrace = nullptr;
    sndPlayersShutdown();
    sndRequestShutdown();
    pcSoundRelease();
    if (gWavPath.empty()) return "";
    std::FILE* f = std::fopen(gWavPath.c_str(), "wb");
    if (!f) return "cannot write " + gWavPath;
    // Two bytes per sample: one second of stereo is 96000 samples, or 192000 bytes.
    const uint32_t bytes = uint32_t(gWav.size() * 2);
    auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    std::fwrite("RIFF", 1, 4, f);
    // A RIFF size leaves out its own first 8 bytes: the 44-byte header counts as 36, plus the
    // samples.
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);
    u16(2);
    u32(kRate);
    u32(kRate * 4);
    u16(4);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);
    std::fwrite(gWav.data(), 2, gWav.size(), f);
    // Closing flushes what is still buffered, so a failure of that last write is reported here.
    return std::fclose(f) == 0 ? "" : "cannot write " + gWavPath;
}
