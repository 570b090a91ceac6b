// The sound driver's static tables that the data files are laid out by: the
// sound-id table (volume, automatic key-off and hold time of every known
// effect id), bank 1's wave table and the teams' chant streams. The data
// generator writes its files from these same rows.
#pragma once
#include <cstdint>

#include "sound/sounddrv.h"

struct SndIdRow {
    uint32_t id;  // SoundId; 0 never matches
    const char* name;
    uint32_t volume;  // 0..127
    uint32_t keyOff;  // seconds; 0 means 1
    uint32_t hold;    // seconds
};

enum { SND_ID_ROWS = 279, SND_BANK0_WAVES = 10, SND_BANK1_WAVES = 75, SND_CHANT_TEAMS = 221 };
constexpr uint32_t SND_BANK1_BODY_BYTES = 5908368;

extern const SndIdRow sndIdTable[SND_ID_ROWS];
extern const SndWaveEntry sndBank0Waves[SND_BANK0_WAVES];
extern const SndWaveEntry sndBank1Waves[SND_BANK1_WAVES];

// The supporters' chants: each team's first chant stream (volume 0; its five
// chants follow it). Nations share one set and clubs another, but for the
// clubs that have chants of their own.
extern const uint32_t TeamChantTable[SND_CHANT_TEAMS];
constexpr uint32_t SND_CHANT_FIRST = 82, SND_CHANT_LAST = 367, SND_CHANT_SET = 5;
