// Competition calls made by the runtime.
#pragma once

void cerModeStep();       // top-level mode 13, the auto-played scene
int cerIsScenePlaying();  // 1 while the auto-played scene runs

#include <cstdint>

struct AbilityBlock;

// What the database asks of the competitions and the career league.
int cmpGetStateByte();                 // 0 no career league running, else its state 1 or 2
int cmpIsCareerMode();                 // 1 in the career league's own mode
int cmpDbUsesOwnAbilities(uint32_t player);  // 1 when the career supplies the player's abilities
int cmpFindExtraPlayer(uint32_t player);     // career slot, -1 none
const AbilityBlock* cmpGetPlayerAbilities(uint32_t player);   // state 2, null none
const AbilityBlock* cmpGetPlayerRecordData(uint32_t player);  // state 1, null none
int cmpPairRatingById(uint32_t a, uint32_t b);        // relation byte 0..99
int cmpPairRatingWithGrowth(uint32_t a, uint32_t b);  // the same in game mode 4
int cmpGetCalendarMonth();             // 1..12, 1 when no competition match

// The competition's user records (the human players' pad settings) by user slot 0..2.
int cmpUserRecordValid(int slot);
uint8_t* cmpGetUserRecord(int slot);  // 4 bytes: level, option flag, configuration, slot on side
void cmpSetUserRecord(int slot, const uint8_t* record);
int cmpUserCount();
