// Model look requests for players and officials who are about to be shown:
// the fields of their appearance that choose model files.
#pragma once
#include <cstdint>

#include "runtime/looks.h"

// Requests the look of the player in the team's roster slot with the kit of
// the mode (OBJ_LOOK_KEEPER or OBJ_LOOK_OUTFIELD); a team or slot out of
// range requests nothing.
void taiRequestPlayerLook(int mode, int team, int slot);
// Requests an official's look from his appearance block (an official's slot
// look, as recGetOfficialLook gives it); null requests nothing.
void taiDressOfficial(const uint8_t* look);
// The request a player's packed appearance words (the squad record's ability
// words 9 onwards) give.
ObjLookRequest taiPlayerLookRequest(int mode, const uint32_t* words);
