// The four stream players over the stream kit: created at boot in the order
// 0, 2, 1, 3 (mono, mono, stereo, stereo), started by the stream channels and
// the request layer, read back by their status.
#include <cstring>

#include "sound/driver/drvclient.h"
#include "sound/sound.h"
#include "sound/streamkit.h"
#include "sound/streams.h"

#include "platform/win32/sound.h"
#include "platform/win32/winmain.h"

SndPlayerCall sndPlayerCalls[SND_PLAYER_CALLS];
int sndPlayerCallCount;
int sndPlayerForcedStatus[4] = {-1, -1, -1, -1};

namespace {
constexpr int kCreateOrder[SND_KIT_PLAYERS] = {0, 2, 1, 3};
constexpr int kChannels[SND_KIT_PLAYERS] = {1, 2, 1, 2};
constexpr uint32_t kDuckReset = 0x22000107;

bool valid(int player) { return player >= 0 && player < SND_KIT_PLAYERS; }
}  // namespace

void sndPlayerNote(uint8_t kind, int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) {
    if (sndPlayerCallCount < SND_PLAYER_CALLS) sndPlayerCalls[sndPlayerCallCount++] = SndPlayerCall{kind, a, b, c, d, e};
}

void sndPlayerTraceReset() {
    sndPlayerCallCount = 0;
    for (int& s : sndPlayerForcedStatus) s = -1;
    std::memset(sndSpeechVoices, 0, sizeof sndSpeechVoices);
}

// The output start opens the platform's sound output and its threads.
void sndStartOutput() { pcSoundStart(pcPlatform.window); }

void sndPlayersCreate() {
    sndInterimNote(SND_REQ_PLAYERS_CREATE, 0, 0);
    for (int p : kCreateOrder) sndKitCreate(p, kChannels[p]);
    sndKitThreadStart();
}
void sndPlayersCreateAgain() { sndPlayersCreate(); }

void sndPlayersDestroy() {
    sndInterimNote(SND_REQ_PLAYERS_DESTROY, 0, 0);
    for (int p = 0; p < SND_KIT_PLAYERS; p++) sndKitDestroy(p);
}

void sndPlayersShutdown() {
    for (int p = 0; p < SND_KIT_PLAYERS; p++) {
        sndKitStop(p);
        if (p == 1) sndDriverCommand(kDuckReset, 0, 0, 0);
    }
    sndKitThreadStop();
    sndPlayersDestroy();
}

int sndPlayerStatus(int player) {
    if (!valid(player)) return SND_PLAYER_STOPPED;
    if (sndPlayerForcedStatus[player] >= 0) return sndPlayerForcedStatus[player];
    return sndKitStatus(player);
}

// A start records its player, its source and the source's own figures.
int sndPlayerStartAfs(int player, int32_t partition, int32_t fileNumber) {
    if (!valid(player)) return 0;
    sndPlayerNote(SND_PLAYER_START, player, SND_SOURCE_ARCHIVE, partition, fileNumber);
    sndKitStartArchive(player, partition, fileNumber);
    return 0;
}
int sndPlayerStartFile(int player, const char* path) {
    if (!valid(player)) return 0;
    sndPlayerNote(SND_PLAYER_START, player, SND_SOURCE_FILE, path ? int32_t(std::strlen(path)) : -1);
    if (path) sndKitStartFile(player, path, 0, 0);
    return 0;
}
int sndPlayerStartMem(int player, uintptr_t address) {
    if (!valid(player)) return 0;
    if (address == 0) return -1;
    sndPlayerNote(SND_PLAYER_START, player, SND_SOURCE_MEMORY, int32_t(address));
    // The game gives no length: a memory stream is read at most a speech buffer far.
    sndKitStartMemory(player, reinterpret_cast<const uint8_t*>(address), SND_MEMORY_STREAM_BYTES);
    return 0;
}
int sndPlayerStop(int player) {
    if (!valid(player)) return 0;
    sndPlayerNote(SND_PLAYER_STOP, player);
    sndKitStop(player);
    if (player == 1) sndDriverCommand(kDuckReset, 0, 0, 0);
    return 0;
}
void sndPlayerPause(int player, int flag) {
    if (!valid(player)) return;
    sndPlayerNote(SND_PLAYER_PAUSE, player, flag);
    sndKitPause(player, flag);
}
void sndPlayerSetVolume(int player, int volume) {
    if (!valid(player)) return;
    sndPlayerNote(SND_PLAYER_VOLUME, player, volume);
    sndKitSetVolume(player, volume);
}
int32_t sndPlayerSampleCount(int player) { return valid(player) ? sndKitSampleCount(player) : 0; }
void sndPlayersMono(int flag) {
    sndPlayerNote(SND_PLAYERS_MONO, flag);
    sndKitSetMono(flag);
}
