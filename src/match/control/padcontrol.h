// The eight in-match pad control records: which pad drives which person.
#pragma once
#include <cstdint>

constexpr int PAD_CONTROL_RECORDS = 8;

struct PadControlRecord {
    uint8_t padSlot;       // 0..7 a pad, 8 computer-run, 255 free
    uint8_t team;          // 0 or 1, 255 free
    uint8_t nextInChain;   // next switching record of the team, 255 none
    uint8_t controlMode;   // 0 locked to one player, else switching
    uint8_t assistSetting;
    uint8_t setting5, setting6;
    uint8_t firstPerson;   // first person of the team on the pitch, 255 none
    uint8_t switchRequest;
    uint8_t holdCount;
    uint8_t lockOut;
    uint8_t person;        // 1..22 the controlled person, 255 none
    uint8_t savedPerson;
    uint8_t rosterSlot;
    uint8_t bindPadSlot, bindTeam, bindPerson, bindMode;
};
static_assert(sizeof(PadControlRecord) == 18);

extern PadControlRecord PadControlRecords[PAD_CONTROL_RECORDS];
void plPadControlReset();  // every record free (tests, match set-up)
