// The set-piece bytes the injury scenes read and write around a stoppage. The
// set-piece flow gives them no rule of its own: the scenes keep the flag and the
// focus persons, and the restart persons' preparation has nothing to do.
#include "match/setpiece/injuryrestart.h"
#include "match/setpiece/restart.h"
#include <cstdint>

uint8_t InjuryRestartPending;  // set by the player-down scene after a foul, cleared by the scenes
uint8_t InjuryFocusPerson;
uint8_t InjuryFocusPerson2;
void spPrepareRestartPersons() {}
