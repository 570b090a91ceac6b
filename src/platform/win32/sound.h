// Sound output and the two sound threads.
#pragma once
#include <cstdint>

#include "platform/host/audio.h"
#include "platform/host/window.h"

void pcSoundStart(HostWindow* window);
void pcSoundStop();     // returns only after both threads have ended
void pcSoundRelease();
// An unpaced run's frames come faster than the clock: its sound steps (the
// driver's and the command thread's, one each, about a 60th of a second of
// sound) run once a game frame instead, so fades and waits on sound take the
// frames they take in a paced game. Read at pcSoundStart.
extern bool pcSoundFrameDriven;
// Once a game frame: the frame-driven steps, and a frame's sound taken from
// the headless sink, which no device pulls.
void pcSoundFrameStep();
// Downloads the two resident sound banks into the driver once they are loaded.
void pcSoundDownloadBanks();

// Channel messages to the synth; ignored while the synth is not active.
void pcMidiPatch(int channel, uint32_t patch);
void pcMidiBendRange(int channel, int semitones);
void pcMidiNoteOff(int channel, int note, int velocity);
void pcMidiNoteOn(int channel, int note, int velocity);
void pcMidiBend(int channel, int value);
void pcMidiTuning(int channel, int offset);  // 1/128 semitones
void pcMidiVolume(int channel, int v);
void pcMidiPan(int channel, int v);
void pcMidiReverbSend(int channel, int v);
void pcReverbEnable(int on);

// Patch number -> bank and program index by the banks' program counts;
// outputs untouched when the number is past every bank.
void pcPatchToBankProgram(uint32_t patch, int* bank, int* index);
// The patch counter split into instrument, bank LSB and bank MSB.
uint32_t pcPatchFromCounter(uint32_t counter);

// Main-thread writers of the sound requests hold this while they write;
// the two sound threads hold it for each step.
void pcSoundLockRequests();
void pcSoundUnlockRequests();

enum { PC_SOUND_BANK_ENTRIES = 512 };
struct PcBankWave {
    int32_t id;  // -1: none
};
struct PcBankInstrument {
    int32_t id;  // -1: none
    HostSynthRegion region;
};
struct PcSoundBank {
    PcBankWave waves[PC_SOUND_BANK_ENTRIES];
    int waveCount;
    PcBankInstrument instruments[PC_SOUND_BANK_ENTRIES];
    int instrumentCount;
};
struct PcSoundState {
    bool synthActive;
    bool outputOpen;
    HostAudioFormat format;
    PcSoundBank banks[2];
    uint32_t patchCounter;
};
extern PcSoundState pcSound;
int pcSoundThreadsRunning();  // how many of the two threads are alive
void pcSoundReset();
