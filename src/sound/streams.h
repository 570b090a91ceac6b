// The stream side the driver's client calls: the stream channels, the four
// stream players, the ducking ramp and the speech channels.
#pragma once
#include <cstddef>
#include <cstdint>

enum : int32_t { SND_SOURCE_ARCHIVE = 1, SND_SOURCE_FILE = 2, SND_SOURCE_MEMORY = 3 };
enum : int { SND_PLAYER_STOPPED = 0, SND_PLAYER_PLAYING = 3, SND_PLAYER_ENDED = 5 };

// A start, ramp or stop of one stream channel. The path is held in the
// request (the game passes its address); the record is never stored.
struct SndStreamRequest {
    int32_t channel, kind, source, target;
    uintptr_t memory;
    int32_t fadeMode;  // 0 at the target, 2 fade in, -2 fade out and stop, 1/-1 ramp
    int32_t fadeTicks;
    int32_t archiveVolume, fileNumber;
    char path[64];
};

void sndStreamRequest(const SndStreamRequest* r);
uint32_t sndStreamType(int channel);
void sndStreamApplyKind(int channel, int kindLevel);
void sndDuckSet(uint32_t id, int direction, int floor, int ceiling, int rate);
void sndDuckReset();
// The host path of a stream file; empty when it is not found.
void sndStreamPath(uint32_t fileId, char* out, size_t size);

int sndPlayerStatus(int player);
int sndPlayerStop(int player);
void sndPlayerPause(int player, int flag);
void sndPlayerSetVolume(int player, int volume);
void sndPlayersMono(int flag);

// The speech stream voices' states and time stamps (state start, wait
// start, play start, in ticks), which a resumed pause moves on.
struct SndSpeechVoice {
    uint32_t state;
    uint32_t stamps[3];
};
extern SndSpeechVoice sndSpeechVoices[4];
uint32_t sndSpeechCommand(int channel, int command);

// What the least stream bodies were asked, in order, for the tests.
enum : uint8_t {
    SND_STREAM_REQUEST = 1,
    SND_STREAM_APPLY_KIND,
    SND_DUCK_SET,
    SND_DUCK_RESET,
    SND_PLAYER_STOP,
    SND_PLAYER_PAUSE,
    SND_PLAYER_VOLUME,
    SND_PLAYERS_MONO,
    SND_SPEECH_COMMAND,
};
struct SndStreamInterimCall {
    uint8_t kind;
    int32_t a, b, c, d, e;
};
enum : int { SND_STREAM_INTERIM_CALLS = 64 };
extern SndStreamInterimCall sndStreamInterimCalls[SND_STREAM_INTERIM_CALLS];
extern int sndStreamInterimCallCount;
extern int sndStreamInterimStatus[4];  // what sndPlayerStatus answers per player
extern uint32_t sndStreamInterimTypes[8];
void sndStreamInterimReset();
