// The eleven resident sound files of the default data folder, synthesised:
// seven effect tables, two bank headers and their 16-bit PCM bodies, laid
// out as the sound driver reads them. Same bytes on every run.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "pack.h"
#include "runtime/preload.h"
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

// A checked reader of a bank header file (prefix included): every
// (program, split, sample) with its wave and base note. False when a count or
// an offset leads outside the file.
struct SoundgenRegion {
    uint32_t program, wave, baseNote;
};
bool soundgenReadBank(const uint8_t* file, size_t size, std::vector<SoundgenRegion>& out);
