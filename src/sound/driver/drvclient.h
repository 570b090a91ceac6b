// The client half of the sound driver: the calls the game and the stream
// players make, the three request queues, the held-loop list and the
// configuration block handed to the server at boot.
#pragma once
#include <cstdint>

#include "sound/sounddrv.h"

// Called before every send; leaving *suppress at 1 keeps the request back.
using SndPreSendHook = void (*)(uint32_t command, uint32_t a, uint32_t b, uint32_t c, int32_t* suppress);

enum : int {
    SND_CONFIG_WORDS = 52,
    SND_HELD_FIRST = 14,
    SND_HELD_LOOPS = 32,
    SND_QUEUES = 3,  // request classes 2, 3 and 4
    SND_QUEUE_ENTRIES = 64,
    SND_SPEECH_AREA = 4 * 204800,
};

// Words 2 and 12 name a hook and a buffer in the game's own block; here they
// are the two native fields below (the block is never written to a file).
struct SndDriverConfig {
    int32_t words[SND_CONFIG_WORDS];
    SndPreSendHook preSend;
    uint8_t* speechBuffer;
};

struct SndRequestQueue {
    SndRequest entries[SND_QUEUE_ENTRIES];
    int32_t count, read, perTick;
    int32_t highWater;  // the largest count seen; -1 once a request was dropped
};

struct SndClientState {
    SndDriverConfig config;
    SndRequestQueue queues[SND_QUEUES];
    SndRequest transfer;
    uint32_t answer;       // the server's last answer word
    int32_t pausedAt;      // ticks, while paused
    int32_t playerStatus;  // the last status sndStreamIsPlaying read
};
extern SndClientState sndClient;

int sndDrvConfigure(const SndDriverConfig* config);
uint32_t sndDriverCommand(uint32_t command, uint32_t a, int32_t b, int32_t c);
uint32_t sndDriverRoute(uint32_t command, uint32_t a, int32_t b, int32_t c);
void sndDriverSend(uint32_t command, uint32_t a, uint32_t b, uint32_t c);
uint32_t sndDriverQuery(uint32_t command, uint32_t a, uint32_t b, uint32_t c);
void sndQueueDrain();
int sndQueueReset(uint32_t mode);
int sndHeldAdd(uint32_t soundId);
int sndIdClass(uint32_t soundId);
int sndStopId(uint32_t soundId, int32_t fadeTicks);
void sndStopHeldLoops();
void sndHeldClear();
void sndStartStream(uint32_t fileId, int channel, int kind, int level, int fadeInTicks, uintptr_t memory);
void sndSetVolumeKind(int kind, int level);
void sndSetGroupVolume(int group, int volume, int b, int c);
void sndSetGroupProtect(int flag, int group, int first, int last);
void sndSetBankSelector(int selector, int table, int headerBank, int regionBank);
void sndSetVoiceCount(int n);
void sndSetVariationBase(int record, uint32_t value, int byte);
void sndSetVariation(int record, int sub, const uint8_t params[8]);
void sndSetVariationId(int record, int sub, int index, uint32_t soundId);
void sndReserveSlot(int slot, int flag);
void sndSetLevelMode(int value);
void sndSetOutputLatch(uint32_t a, uint32_t b);
int sndStreamIsPlaying(int player);
void sndPauseStreamPlayer(int player, int flag);
void sndKitMono(int flag);
void sndSetPauseState(int paused);
// Driver ticks from the millisecond clock: ms x rate / 1000 in 64 bits.
int32_t sndNowTicks();
int32_t sndTicksFromMs(uint64_t ms, int32_t rate);

// One-line accessors of the configuration words the client reads.
int32_t sndConfigWord(int word);
void sndSetConfigWord(int word, int32_t value);
