// The injury records the team AI keeps for an injured player.
#pragma once
#include <cstdint>

#include "match/teamai/injury.h"  // taiSetIncidentTime

struct SquadParamRecord;

// Stores a byte in the player's squad status block (0 clears the pending status).
void sqSetStatusByte(SquadParamRecord* status, uint8_t value);
// The status byte of a squad record; 0 for none.
uint8_t sqGetStatusByte(const SquadParamRecord* status);
// Every status byte clear (match set-up).
void sqStatusBytesReset();
