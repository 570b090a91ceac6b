// The set-piece bytes the injury scenes read and write around a stoppage. The
// set-piece flow gives them no rule of its own: the scenes keep the flag and the
// focus persons, and the restart persons' preparation has nothing to do.
#pragma once
#include <cstdint>

// The set-piece flow's bytes of an injury stoppage.
extern uint8_t InjuryRestartPending;  // the restart is set up by the injury scene
extern uint8_t InjuryFocusPerson;     // the restart's focus person (and below, the second)
extern uint8_t InjuryFocusPerson2;
// Prepares the restart's persons.
void spPrepareRestartPersons();
