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

enum : int { SND_STREAM_CHANNELS = 8 };
struct SndStreamChannel {
    uint32_t type;  // 10..15: kind A, kind B, voice kind in pairs
    int32_t source;
    uint32_t stopPending, stopAfterFade, startWithoutFade;
    int32_t level;  // in sixths, 0..762
    int32_t direction, step;
    uint32_t state;  // 0 idle, 1 start pending, 2 fading
    int32_t target;
    uintptr_t memory;
    char path[64];
    int32_t archiveVolume, fileNumber;
};
extern SndStreamChannel sndStreamChannels[SND_STREAM_CHANNELS];

// The one ducking ramp: the ducked stream's id names its channel.
struct SndDuckRamp {
    int32_t level;
    uint32_t id;
    int32_t floor, ceiling, direction, rate;
};
extern SndDuckRamp sndDuck;

void sndStreamRequest(const SndStreamRequest* r);
void sndStreamTick();       // per command tick, unless the driver is paused
void sndStreamStopPoll();   // per command tick
void sndDuckTick();         // per command tick
void sndStreamSetVolume(int channel, int level);
void sndStreamApplyKind(int channel, int kindLevel);
void sndDuckSet(uint32_t id, int direction, int floor, int ceiling, int rate);
void sndDuckReset();
void sndStreamChannelsReset();  // no stop pending, every channel idle, the ramp reset
uint32_t sndStreamType(int channel);
int32_t sndStreamTarget(int channel);  // clamped to 0..127
int32_t sndStreamVolume(int channel);  // the last level set, 0..127
int32_t sndAttenuation(int index);     // tenths of a decibel, index 0..127
// The host path of a stream file; empty when it is not found.
void sndStreamPath(uint32_t fileId, char* out, size_t size);

// The four stream players (player = bits 10-14 of a stream id). A start on
// player 4 or above does nothing; a memory start without data answers -1.
void sndStartOutput();
void sndPlayersCreate();
void sndPlayersDestroy();
void sndPlayersShutdown();
void sndPlayersCreateAgain();
int sndPlayerStartAfs(int player, int32_t partition, int32_t fileNumber);
int sndPlayerStartFile(int player, const char* path);
int sndPlayerStartMem(int player, uintptr_t address);
int sndPlayerStatus(int player);
int sndPlayerStop(int player);
void sndPlayerPause(int player, int flag);
void sndPlayerSetVolume(int player, int volume);
int32_t sndPlayerSampleCount(int player);
void sndPlayersMono(int flag);
// The most a memory stream reads: one speech buffer.
enum : uint32_t { SND_MEMORY_STREAM_BYTES = 204800 };

// The speech stream voices' states and time stamps (state start, wait
// start, play start, in ticks), which a resumed pause moves on.
struct SndSpeechVoice {
    uint32_t state;
    uint32_t stamps[3];  // play start, wait start, state start
    uint8_t* buffer;
    int32_t clipStatus, clipRecord;
    uint32_t inUse, releaseStep, playerStatus, startRequest;
    int32_t ownerMark;  // -1 free, 1 playing, 2 stopping
    uint32_t hold, channel, clip;
    char name[64];
    int32_t player;
    uint32_t threshold, length, played, waited;
    int32_t delay;
    uint32_t overlap, gap, streamVolume;
};
extern SndSpeechVoice sndSpeechVoices[4];
// The request layer's speech command: the seven words go to the speech channels.
int32_t sndSpeechCommand(int channel, int command, int32_t a = 0, int32_t b = 0, int32_t c = 0, int32_t d = 0,
                         int32_t e = 0);

// What the players (and the speech command) were asked, in order, for the
// tests; a forced status (not -1) stands in for the kit's.
enum : uint8_t {
    SND_PLAYER_START = 1,
    SND_PLAYER_STOP,
    SND_PLAYER_PAUSE,
    SND_PLAYER_VOLUME,
    SND_PLAYERS_MONO,
    SND_SPEECH_COMMAND,
};
struct SndPlayerCall {
    uint8_t kind;
    int32_t a, b, c, d, e;
};
enum : int { SND_PLAYER_CALLS = 64 };
extern SndPlayerCall sndPlayerCalls[SND_PLAYER_CALLS];
extern int sndPlayerCallCount;
extern int sndPlayerForcedStatus[4];
void sndPlayerTraceReset();
void sndPlayerNote(uint8_t kind, int32_t a = 0, int32_t b = 0, int32_t c = 0, int32_t d = 0, int32_t e = 0);
