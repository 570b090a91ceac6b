// Speech streams: two speech channels that load commentary clips into four
// memory buffers and play them on stream players 0 and 2 in turn, the end of
// one clip overlapping the start of the next. Time is in samples at 24 kHz.
#pragma once
#include <cstdint>

enum : int {
    SND_SPEECH_CHANNELS = 2,
    SND_SPEECH_VOICES = 4,
    SND_SPEECH_GROUPS = 8,
    SND_SPEECH_PENDING_MAX = 6,
    SND_SPEECH_GROUP_ENTRIES = 32,
    SND_SPEECH_RING = 48,
    SND_SPEECH_CLIPS = 36,
    SND_SPEECH_RATE = 24000,
    SND_SPEECH_OVERLAP = 3400,  // samples of a clip's end the next clip may start over
    SND_SPEECH_BUFFER = 204800,
    SND_SPEECH_FADE_TICKS = 6,
};

struct SndSpeechEntry {
    uint32_t kind, clip, delay, volume, gap;
};
struct SndSpeechGroup {
    uint32_t count, state;  // 0 send when free, 1 wait for both channels idle, 2 send now, 3 sent
    SndSpeechEntry entries[SND_SPEECH_GROUP_ENTRIES];
};
struct SndSpeechQueue {
    uint32_t readGroup, writeGroup, pending, open;
    SndSpeechGroup groups[SND_SPEECH_GROUPS];
};

struct SndSpeechItem {
    uint32_t voice, hold, channel, clip;
    char name[64];
    uint32_t delay, overlap, gap, volume;
};

struct SndSpeechChannel {
    uint32_t selector;
    uint32_t voice[2], voiceState[2], mayBegin[2];  // voice state 0 free, 1 set up, 2 handed over
    uint32_t ringRead, ringWrite, ringCount;
    uint32_t busy, stopped;
    SndSpeechItem ring[SND_SPEECH_RING];
};

struct SndClipRecord {
    int32_t clip;  // -1 none
    char name[64];
    int32_t voice;
    uint32_t state;  // 0 free, 1 requested, 2 loading, 3 loaded
    uint32_t release, failed;
    uint8_t* buffer;
};

struct SndSpeechState {
    SndSpeechQueue queues[SND_SPEECH_CHANNELS];
    SndSpeechChannel channels[SND_SPEECH_CHANNELS];
    SndClipRecord clips[SND_SPEECH_CLIPS];
    uint32_t clipOnPlayer[8];
    uint32_t fadeTicks;
    uint32_t nextPlayer;  // 0 or 2
    uint32_t sendWhileBusy;
    uint32_t tickCount;
};
extern SndSpeechState sndSpeech;

void sndSpeechInit();
void sndSpeechTick();
int32_t sndSpeechRequest(int channel, int command, int32_t a, int32_t b, int32_t c, int32_t d, int32_t e);
int32_t sndMsToSamples(int32_t ms);
// The voice's clip length, played samples, samples waited in the gap, and gap.
uint32_t sndSpeechStreamCounter(int voice, int which);
void sndSpeechTickCount();

// The commentary's hooks: a tick called once per match frame and a second one.
using SndSpeechHookFn = void (*)();
int sndSetSpeechHook(SndSpeechHookFn tick, SndSpeechHookFn second);
int sndClearSpeechHook();
void sndCallSpeechHook();
int sndSpeechRunSecond();
uint8_t sndBreakPhaseGet();
void sndBreakPhaseSet(uint8_t phase);
