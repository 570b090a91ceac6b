// Least bodies of the stream players and speech channels until they are
// built: they record what they were asked; a player's status is what a test
// sets.
#include <cstring>

#include "sound/streams.h"

SndStreamInterimCall sndStreamInterimCalls[SND_STREAM_INTERIM_CALLS];
int sndStreamInterimCallCount;
int sndStreamInterimStatus[4];
SndSpeechVoice sndSpeechVoices[4];

namespace {
void note(uint8_t kind, int32_t a = 0, int32_t b = 0, int32_t c = 0, int32_t d = 0, int32_t e = 0) {
    if (sndStreamInterimCallCount < SND_STREAM_INTERIM_CALLS)
        sndStreamInterimCalls[sndStreamInterimCallCount++] = SndStreamInterimCall{kind, a, b, c, d, e};
}
}  // namespace

void sndStreamInterimReset() {
    sndStreamInterimCallCount = 0;
    std::memset(sndStreamInterimStatus, 0, sizeof sndStreamInterimStatus);
    std::memset(sndSpeechVoices, 0, sizeof sndSpeechVoices);
}

void sndStreamPath(uint32_t, char* out, size_t size) {
    if (out && size) out[0] = 0;
}

// A start records its player, its source and the source's own figures.
void sndPlayerStartAfs(int player, int32_t volume, int32_t fileNumber) {
    note(SND_PLAYER_START, player, SND_SOURCE_ARCHIVE, volume, fileNumber);
}
void sndPlayerStartFile(int player, const char* path) {
    note(SND_PLAYER_START, player, SND_SOURCE_FILE, path ? int32_t(std::strlen(path)) : -1);
}
void sndPlayerStartMem(int player, uintptr_t address) {
    note(SND_PLAYER_START, player, SND_SOURCE_MEMORY, int32_t(address));
}
int sndPlayerStatus(int player) { return player >= 0 && player < 4 ? sndStreamInterimStatus[player] : 0; }
int sndPlayerStop(int player) {
    note(SND_PLAYER_STOP, player);
    return 0;
}
void sndPlayerPause(int player, int flag) { note(SND_PLAYER_PAUSE, player, flag); }
void sndPlayerSetVolume(int player, int volume) { note(SND_PLAYER_VOLUME, player, volume); }
void sndPlayersMono(int flag) { note(SND_PLAYERS_MONO, flag); }
uint32_t sndSpeechCommand(int channel, int command) {
    note(SND_SPEECH_COMMAND, channel, command);
    return 0;
}
