// The person returning to (or leaving) the pitch after treatment.
#pragma once
#include <cstdint>

// Set by the set-piece flow as it starts the return scene (situation 15) and
// by the treated player's scene; the scenes clear it. 255 none.
extern uint16_t ReturningPerson;

// The set-piece flow's bytes of an injury stoppage.
extern uint8_t InjuryRestartPending;  // the restart is set up by the injury scene
extern uint8_t InjuryFocusPerson;     // the restart's focus person (and below, the second)
extern uint8_t InjuryFocusPerson2;
// Prepares the restart's persons.
void spPrepareRestartPersons();
