// Least bodies of the stream channels, stream players and speech channels
// until they are built: they record what they were asked; a player's status
// and a channel's stream type are what a test sets.
#include <cstring>

#include "sound/streams.h"

SndStreamInterimCall sndStreamInterimCalls[SND_STREAM_INTERIM_CALLS];
int sndStreamInterimCallCount;
int sndStreamInterimStatus[4];
uint32_t sndStreamInterimTypes[8];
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
    std::memset(sndStreamInterimTypes, 0, sizeof sndStreamInterimTypes);
    std::memset(sndSpeechVoices, 0, sizeof sndSpeechVoices);
}

void sndStreamRequest(const SndStreamRequest* r) {
    if (r) note(SND_STREAM_REQUEST, r->channel, r->kind, r->source, r->fadeMode, r->fadeTicks);
}
uint32_t sndStreamType(int channel) { return channel >= 0 && channel < 8 ? sndStreamInterimTypes[channel] : 0; }
void sndStreamApplyKind(int channel, int kindLevel) { note(SND_STREAM_APPLY_KIND, channel, kindLevel); }
void sndDuckSet(uint32_t id, int direction, int floor, int ceiling, int rate) {
    note(SND_DUCK_SET, int32_t(id), direction, floor, ceiling, rate);
}
void sndDuckReset() { note(SND_DUCK_RESET); }
void sndStreamPath(uint32_t, char* out, size_t size) {
    if (out && size) out[0] = 0;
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
