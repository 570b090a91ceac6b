// The injury records the team AI keeps for an injured player.
#pragma once
#include <cstdint>

#include "match/teamai/injury.h"  // taiSetIncidentTime

struct SquadParamRecord;

// Per-frame watch of the injury motions: restores the injury records when the
// motion is not at its expected frame.
void plInjuryMotionStep(int person);
// Stores a byte in the player's squad status block (0 clears the pending status).
void sqSetStatusByte(SquadParamRecord* status, uint8_t value);

// What the least bodies were told, for tests.
struct InjuryRecordsInterim {
    uint32_t motionSteps;
    const SquadParamRecord* status;
    int32_t statusByte;  // -1 never set
};
extern InjuryRecordsInterim taiInjuryRecordsInterim;
void taiInjuryRecordsInterimReset();
