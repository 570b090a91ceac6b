// The resident sound files of the default data folder, synthesised: seven
// effect tables, two bank headers and their 16-bit PCM bodies, laid out as the
// sound driver reads them, and the boot-time variation file. Every effect id
// of the driver's sound-id table finds its entry; same bytes on every run.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "pack.h"
#include "runtime/preload.h"
#include "sound/sndtables.h"
#include "sound/sounddrv.h"

struct SoundgenFile {
    const char* name;
    uint32_t fileId;
    PackBytes bytes;
};

// A bank's wave table: where each wave lies in the body file.
struct SoundgenBank {
    const SndWaveEntry* waves;
    int count;
};

// All eleven in the order of the preloader's table, each under its file id.
std::vector<SoundgenFile> soundgenBuild(const ResidentFileEntry* const entries[PRELOAD_FILES],
                                        const SoundgenBank banks[2]);
PackBytes soundgenEffectTable(int table, uint32_t nominalSize);  // 0..6
PackBytes soundgenBankHeader(int bank, const SoundgenBank& waves, uint32_t nominalSize);
PackBytes soundgenBankBody(int bank, const SoundgenBank& waves);  // laid out as the table says
// The note a bank's wave sounds at its own rate (its sample's base note).
int soundgenWaveNote(int bank, int wave);

// What an effect id of the sound-id table plays: the effect table file
// (0..6 for "00_SYSTEM.tx".."06_RDC_YAJI.tx", -1 none), the chunk kind by
// the id's type, the bank and its program (= wave) and the note.
enum SoundgenChunk : uint8_t { SGC_NONE, SGC_NOTE, SGC_SEQUENCE, SGC_LOOP };
struct SoundgenEffect {
    int table;
    SoundgenChunk chunk;
    int bank, wave, note, velocity;
};
SoundgenEffect soundgenEffectOf(uint32_t soundId, const char* name);
// Effect table file by the id's selector (bits 18-20): -1 for the empty one.
int soundgenTableOfSelector(uint32_t selector);

// The boot-time variation file: 36 records of 584 bytes; a few of them let
// the crowd beds' cue notes (channel 1) call random shouts and claps.
enum { SOUNDGEN_VARIATION_RECORDS = 36, SOUNDGEN_VARIATION_BYTES = 584 };
constexpr int SOUNDGEN_CUE_CHANNEL = 1, SOUNDGEN_CUE_NOTE = 72;
PackBytes soundgenVariationFile();

// A checked reader of a bank header file (prefix included): every
// (program, split, sample) with its wave and base note. False when a count or
// an offset leads outside the file.
struct SoundgenRegion {
    uint32_t program, wave, baseNote;
};
bool soundgenReadBank(const uint8_t* file, size_t size, std::vector<SoundgenRegion>& out);
