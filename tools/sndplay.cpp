// c9sndplay: plays sound ids and streams through the game's own sound layer,
// headless into a WAV file or out loud.
//
//   c9sndplay [--data DIR] [--wav OUT.wav] [--seconds N] ITEM...
//     id:0x9A080400        SD_call of a sound id
//     stop:0x9A080400      SD_stop of it
//     stream:P:F[:PLAYER]  file F of archive partition P on a player (1 unless given)
//     file:PATH[:PLAYER]   a host ADX file on a player
//     clips:C1,C2,...[@GAPMS] commentary clips (ids, 0x2xxxx) chained on speech channel 0
//     wait:MS              lets the sound run for MS milliseconds
// The neutral sound archive of DIR is mounted as partition 0 and the
// language's (e_sound.afs) as partition 2. Without --wav the sound goes to
// the output device (SDL_AUDIODRIVER=disk writes it to a file).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/audio.h"
#include "platform/host/sector_stream.h"
#include "platform/host/system.h"
#include "runtime/adxf.h"
#include "runtime/file.h"
#include "runtime/memory.h"
#include "runtime/preload.h"
#include "platform/win32/sound.h"
#include "runtime/kit.h"
#include "sound/driver/speech.h"
#include "sound/request.h"
#include "sound/sound.h"
#include "sound/sounddrv.h"
#include "sound/streamkit.h"
#include "sound/streams.h"

namespace {
constexpr int kRate = 48000;
constexpr int kTickMs = 16;
constexpr int kPartitions[2] = {0, 2};
const char* const kArchives[2] = {"0_sound.afs", "e_sound.afs"};

std::vector<int16_t> gWav;
bool gHeadless = false;

void tick() {
    sndCommandStep();
    sndDrvTick();
    sndKitServe();
    if (gHeadless) {
        const int frames = kRate * kTickMs / 1000;
        const size_t at = gWav.size();
        gWav.resize(at + size_t(frames) * 2, 0);
        hostAudioNullRender(gWav.data() + at, frames);
        hostFakeClock.nowNs += uint64_t(kTickMs) * 1000000;  // the clock keeps the WAV's time
    } else {
        hostSleepMs(kTickMs);
    }
}
void run(int ms) {
    for (int t = 0; t < ms; t += kTickMs) tick();
}

// The archive and file reads run on the sector stream's own thread: the
// set-up waits for them by the wall clock (the fake one stands still), not
// by a count of spins, which a fast build runs through before the data is in.
constexpr auto kLoadLimit = std::chrono::seconds(60);
template <typename Busy, typename Step>
bool waitFor(Busy busy, Step step) {
    const auto until = std::chrono::steady_clock::now() + kLoadLimit;
    while (busy()) {
        step();
        if (!busy()) break;
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

bool mount(int ptid, const char* name) {
    static std::vector<uint8_t> info[2], table[2];
    const int slot = ptid == 0 ? 0 : 1;
    info[slot].assign(size_t(adxfInfoBytes(ADXF_USABLE_FILES)), 0);
    table[slot].assign(size_t(ADXF_USABLE_FILES) * 8 + 2 * ADXF_SECTOR, 0);
    if (adxf_LoadPartition(ptid, name, 0, info[slot].data(), uint32_t(info[slot].size()), table[slot].data(),
                           int32_t(table[slot].size() / ADXF_SECTOR * ADXF_SECTOR)) != 0)
        return false;
    waitFor([&] { return adxf_GetPtStat(ptid) == ADXF_LOAD_LOADING; },
            [] {
                adxf_ServerStep();
                hostStmServer();
            });
    return adxf_GetPtStat(ptid) == ADXF_LOAD_COMPLETE;
}

bool writeWav(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const uint32_t bytes = uint32_t(gWav.size() * 2);
    auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    std::fwrite("RIFF", 1, 4, f);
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
    return std::fclose(f) == 0;
}

int usage() {
    std::fprintf(stderr,
                 "usage: c9sndplay [--data DIR] [--wav OUT.wav] [--seconds N] ITEM...\n"
                 "  items: id:HEX stop:HEX stream:PART:FILE[:PLAYER] file:PATH[:PLAYER] clips:HEX,HEX[@GAPMS] wait:MS\n");
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    std::string data = "dat", wav;
    int seconds = 5;
    std::vector<std::string> items;
    for (int i = 1; i < argc; i++) {
        const std::string a = argv[i];
        if (a == "--data" && i + 1 < argc) data = argv[++i];
        else if (a == "--wav" && i + 1 < argc) wav = argv[++i];
        else if (a == "--seconds" && i + 1 < argc) seconds = std::atoi(argv[++i]);
        else if (a.rfind("--", 0) == 0) return usage();
        else items.push_back(a);
    }
    if (items.empty() || seconds < 0) return usage();
    gHeadless = !wav.empty();
    hostTimerFake = true;  // this tool steps the sound threads itself
    if (gHeadless) {
        hostFakeClock.on = true;
        hostFakeClock.nowNs = 1000000000ull;
    }
    hostStmSetRoot(data.c_str());
    for (int k = 0; k < 2; k++)
        if (!mount(kPartitions[k], kArchives[k])) std::fprintf(stderr, "c9sndplay: %s/%s is not mounted\n", data.c_str(), kArchives[k]);
    hostAudioBackendSelect(gHeadless ? HOST_AUDIO_NULL : HOST_AUDIO_SDL);
    memInit();
    // The synth and the driver, then the resident effect tables and banks
    // (read from the data folder's text archive) downloaded into it.
    pcSoundStart(nullptr);
    if (!pcSound.outputOpen) {
        std::fprintf(stderr, "c9sndplay: no sound output\n");
        return 1;
    }
    fileQueueInit(5);
    if (fileMountLangArchive(0, 0, 1) == 1 && fileMountWait() == 1) {
        sysPreloadStart();
        waitFor([] { return sysPreloadStep() != 0; },
                [] {
                    for (int k = 0; k < 1000 && !fileQueuesIdle(); k++) {
                        sndKitServer();
                        fileQueueStep();
                    }
                });
    }
    if (sndBankProgramCount(0) + sndBankProgramCount(1) == 0)
        std::fprintf(stderr, "c9sndplay: no sound banks: effect ids play nothing\n");
    sndPlayersCreate();
    sndRequestInit();
    for (const std::string& item : items) {
        const size_t colon = item.find(':');
        const std::string kind = item.substr(0, colon), rest = colon == std::string::npos ? "" : item.substr(colon + 1);
        if (kind == "id") {
            SD_call(uint32_t(std::strtoul(rest.c_str(), nullptr, 16)));
        } else if (kind == "stop") {
            SD_stop(uint32_t(std::strtoul(rest.c_str(), nullptr, 16)));
        } else if (kind == "stream") {
            int part = 0, file = 0, player = 1;
            if (std::sscanf(rest.c_str(), "%d:%d:%d", &part, &file, &player) < 2) return usage();
            sndPlayerStartAfs(player, part, file);
            sndPlayerSetVolume(player, 0);
        } else if (kind == "file") {
            const size_t c = rest.rfind(':');
            const bool hasPlayer = c != std::string::npos && c + 1 < rest.size() && rest[c + 1] >= '0' && rest[c + 1] <= '3';
            const int player = hasPlayer ? rest[c + 1] - '0' : 1;
            sndPlayerStartFile(player, (hasPlayer ? rest.substr(0, c) : rest).c_str());
            sndPlayerSetVolume(player, 0);
        } else if (kind == "clips") {
            const size_t at = rest.find('@');
            const int gap = at == std::string::npos ? 0 : std::atoi(rest.c_str() + at + 1);
            for (const char* p = rest.c_str(); *p && *p != '@';) {
                char* end = nullptr;
                const uint32_t clip = uint32_t(std::strtoul(p, &end, 16));
                if (end == p) return usage();
                sndSpeechCommand(0, 0, int32_t(clip), 0, 127, gap, 0);
                p = *end == ',' ? end + 1 : end;
            }
        } else if (kind == "wait") {
            run(std::atoi(rest.c_str()));
        } else {
            return usage();
        }
        run(kTickMs);
    }
    run(seconds * 1000);
    for (int p = 0; p < SND_KIT_PLAYERS; p++)
        std::printf("player %d: status %d, %d samples at %d Hz\n", p, sndPlayerStatus(p), sndPlayerSampleCount(p),
                    sndKitSampleRate(p));
    sndPlayersShutdown();
    sndRequestShutdown();
    pcSoundRelease();
    if (gHeadless && !writeWav(wav)) {
        std::fprintf(stderr, "c9sndplay: cannot write %s\n", wav.c_str());
        return 1;
    }
    return 0;
}
