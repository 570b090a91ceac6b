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
// The loop a wave plays, held inside its samples: a loop that runs past the
// wave's end ends with it (bank 1's third crowd bed has one). 0 when the wave
// is not looped or its loop starts at or past the end.
int sndWaveLoop(const SndWaveEntry& w, uint32_t* start, uint32_t* length);

// A bank's region table: one row of 32 regions per wave of the bank, each
// region one (program, split, sample) that plays the wave, filled from the
// front of its row; a wave of -1 marks a free region.
enum { SND_BANK_WAVES = 512, SND_WAVE_REGIONS = 32, SND_PITCH_STEPS = 1536 };
struct SndRegion {
    uint32_t patch;  // the synth patch the instrument download gave it
    uint32_t program, split, sampleSet, sample, position;
    int32_t wave;  // -1 free
    uint32_t rate;  // Hz, from the wave information
    double attackSeconds, decaySeconds, releaseSeconds;
    int32_t attack, decay;  // time cents
    int32_t sustain;        // 0.1 % x 65536
    int32_t release;        // time cents
    int32_t programVolume, programPan, programTranspose, programDetune;
    int32_t splitVolume, splitPan, splitTranspose, splitDetune;
    int32_t sampleVolume, samplePan, baseNote, sampleDetune;
    int32_t octave, fineStep;  // the region's tuning at note 60, in octaves and 1/1536 steps
    int32_t keySum, detuneSum;
    int32_t volume, pan;
    int32_t bendUp, bendDown;  // semitones
    uint32_t reverb;
};
static_assert(sizeof(SndRegion) == 160);
void sndBuildRegions(int bank, int mode);
// The first region of a wave's row, or null.
SndRegion* sndRegionRow(int bank, int wave);
const SndRegion* sndFindRegion(int bank, int wave, int program, int split, int position);
void sndSetRegionPatch(int bank, int wave, int index, uint32_t patch);
int sndBankProgramCount(int bank);  // programs the header gave; 0 when it was refused
int sndBankRegionCount(int bank);   // regions built
// The last region's debug line, as the build formats it.
const char* sndRegionDebugLine();
// No files registered, the wave tables as laid out, every region free.
void sndBanksReset();

// The tuning of a note on a region: a 14-bit pitch value (4096 plays a
// 48 kHz wave at its own rate) with its octave and 1/1536-octave step.
struct SndPitchInput {
    int note, baseNote;
    int programTranspose, splitTranspose;  // semitones
    int programDetune, splitDetune, sampleDetune, bend;  // 1/128 semitone
    uint32_t rate;  // Hz
};
struct SndPitch {
    uint32_t value;
    int32_t octave, step;
};
SndPitch sndPitchAtNote(const SndPitchInput& in);
extern const uint16_t sndPitchTable[SND_PITCH_STEPS + 1];
// The envelope rate tables, in 10-microsecond units.
extern const uint32_t sndAttackLinear[128], sndAttackExp[128], sndDecayTimes[16], sndSustainLinear[128],
    sndSustainExp[128], sndReleaseLinear[32], sndReleaseExp[32];
// Seconds to time cents; 0 seconds gives the lowest value.
int32_t sndTimeCents(double seconds);

// How often each step has run (the driver is not built yet).
uint32_t sndDrvTickCount();
uint32_t sndCommandFrame();
void sndDrvInterimReset();
// What the server was handed, in order, and the answer word it gives.
enum : int { SND_DRV_INTERIM_RECEIVED = 256 };
extern SndRequest sndDrvInterimReceived[SND_DRV_INTERIM_RECEIVED];
extern int sndDrvInterimReceivedCount;
extern uint32_t sndDrvInterimAnswer;
