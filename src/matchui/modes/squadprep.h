// The preparation both squads get before every kind of match: the players'
// conditions, their abilities back from the base copy, the sides' ratings,
// the substitution lists emptied; and the pieces of the match entry the
// other modes call on their own.
#pragma once
#include <cstdint>

// Player conditions 0..4; 2 is the middle.
constexpr uint8_t MM_CONDITION_LOWEST = 0, MM_CONDITION_MIDDLE = 2, MM_CONDITION_HIGHEST = 4;
// Set when the second side's players may be in better shape than chance gives.
extern uint8_t mmSquadConditionBonus;

void mmPrepareSquads();
uint32_t mmSetSquadConditions(int side);  // 1 when set, 0 when left to chance
void mmStoreSideRatings();
void mmApplySideRating(int side, int player);
void mmResetMatchHeap();

// Once at the database start-up: team set-up's default tactics tables as
// the destinations of their database parts, and the file asked for; once the
// start-up has finished, the tables count only when the file filled them.
void mmRegisterTeamSetupBuffers();
void mmTakeTeamSetupBuffers();
// Once at the database start-up: the match set-up, options and side
// configuration cleared, the match's motion and scene tables, counters, team
// set-up's saved team records emptied, pad control records, mode five's
// participation masks and the frame rate.
void mmResetMatchGlobals();

// What the start-up reset also leaves in the match's own bytes, which no
// screen or match routine reads yet: each side's five bytes (0xFF none) and
// the nine-byte records of its formation's 11 places (on the pitch at
// start), the two camera view bytes, three option bytes, each side's
// substitution word and two blocks of six words.
constexpr int MM_SIDE_START_BYTES = 5, MM_FORMATION_PLACES = 11, MM_START_BLOCK_WORDS = 6;
struct MmPlaceRecord {
    uint8_t bytes[8];
    uint8_t onPitch;
};
static_assert(sizeof(MmPlaceRecord) == 9);
struct MmStartBytes {
    uint8_t sideBytes[2][MM_SIDE_START_BYTES];
    MmPlaceRecord places[2][MM_FORMATION_PLACES];
    uint8_t viewByte, secondViewByte;
    uint8_t optionBytes[3];
    uint16_t subsWord[2];
    uint32_t blocks[2][MM_START_BLOCK_WORDS];
};
extern MmStartBytes mmStartBytes;
