// The emulated sound driver as the platform's sound output drives it: its
// start, its two periodic steps, and the bank tables the synth downloads.
#pragma once
#include <cstddef>
#include <cstdint>

void sndDrvInit();
void sndDrvTick();       // one driver step, from the driver thread
void sndCommandStep();   // one sound-command step, from the sound-command thread
void sndDrvRelease();

// One request to the server: a command or sound id and three arguments.
struct SndRequest {
    uint32_t command, a, b, c;
};
static_assert(sizeof(SndRequest) == 16);
// Hands entries to the server (their count in bits 21-24 of countWord);
// answers where the server keeps its answer word.
const uint32_t* sndDrvReceive(uint32_t countWord, const SndRequest* entries, uint32_t size);

// Driver data slots 0..7 and the two instrument banks.
void sndRegisterEffectTable(int slot, const void* data);
void sndRegisterBankHeader(int bank, const void* data);
// The size of the registered bank header's file: the header reader stays
// inside it (a header of unknown size builds nothing).
void sndSetBankHeaderBytes(int bank, size_t fileBytes);
// What was registered: the file address past its 128-byte prefix, or null.
const void* sndRegisteredEffectTable(int slot);
const void* sndRegisteredBankHeader(int bank);
// The effect table's file size, likewise; an effect table of unknown size plays nothing.
void sndSetEffectTableBytes(int slot, size_t fileBytes);
size_t sndRegisteredEffectTableBytes(int slot);  // past the prefix
size_t sndRegisteredBankHeaderBytes(int bank);   // past the prefix
void sndDrvCountTick();
void sndDrvLogReceived(const SndRequest& r);

// One wave of a bank's wave file: 16-bit mono PCM.
struct SndWaveEntry {
    uint32_t offset;      // in the bank's wave file
    uint32_t size;        // bytes
    uint32_t rate;        // Hz
    int32_t looped;       // 1 looped
    int32_t loopStart;    // samples; -1 when not looped
    int32_t loopLength;   // samples; -1 when not looped
};
static_assert(sizeof(SndWaveEntry) == 24);
SndWaveEntry* sndWaveTable(int bank);
int sndWaveCount(int bank);

enum { SND_BANK_PROGRAMS = 512, SND_PROGRAM_REGIONS = 32 };
struct SndRegion {
    int32_t wave;  // index in the bank's wave table; -1 ends the list
    int32_t attack, decay, sustain, release;
    int32_t unityNote, fineTune;
    uint32_t patch;  // the synth patch that plays it
};
struct SndProgram {
    SndRegion regions[SND_PROGRAM_REGIONS];
};
void sndBuildRegions(int bank, int mode);
SndProgram* sndRegionRow(int bank, int program);
int sndBankProgramCount(int bank);
void sndSetRegionPatch(int bank, int program, int region, uint32_t patch);

// How often each step has run (the driver is not built yet).
uint32_t sndDrvTickCount();
uint32_t sndCommandFrame();
// In place of a bank's header: the number of programs it reports,
void sndInterimSetProgramCount(int bank, int count);
// ... and the regions it would give; sndBuildRegions copies them in (a bank
// given any seeded region no longer reads its header).
void sndInterimSetRegion(int bank, int program, int region, const SndRegion& r);
void sndDrvInterimReset();
// What the server was handed, in order, and the answer word it gives.
enum : int { SND_DRV_INTERIM_RECEIVED = 256 };
extern SndRequest sndDrvInterimReceived[SND_DRV_INTERIM_RECEIVED];
extern int sndDrvInterimReceivedCount;
extern uint32_t sndDrvInterimAnswer;
