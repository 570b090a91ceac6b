// Two per-person answers the set pieces read that nothing in the match keeps.
#pragma once
#include <cstdint>

int mtPersonLaneRejected(int person);
extern uint8_t LaneRejectedPersons[23];  // the persons it rejects: none unless a test names them

// Steps the player has been down injured (nothing counts them: 0).
int taiInjuryCounter(int person);
