// Match rule operations shared by the match core, the commentary and the
// action states: stoppage time, the shoot-out's margin rule, the end-of-period
// set-ups and two person helpers.
#pragma once
#include <cstdint>

extern uint16_t LossTicks;  // stoppage time gathered for the period, in clock ticks

// Slows the person by amount; a person that stops keeps moving his own way.
void plDecelerateToFacing(int person, int32_t amount);
// Nearby persons (within 6144, or all on a throw-in) look at the event.
void plAlertNearbyPersons(int person, uint8_t mode);
