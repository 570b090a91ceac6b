// The person returning to (or leaving) the pitch after treatment.
#pragma once
#include <cstdint>

// Set by the set-piece flow as it starts the return scene (situation 15) and
// by the treated player's scene; the scenes clear it. 255 none.
extern uint16_t ReturningPerson;

// The set-piece flow's bytes of an injury stoppage.
extern uint8_t InjuryTreatedPerson;   // nonzero: an earlier knock is treated at this stoppage
extern uint8_t InjuryRestartKind;     // the restart the injury scene hands back to
extern uint8_t InjuryRestartPending;  // the restart is set up by the injury scene
extern uint8_t InjuryFocusPerson;     // the restart's focus person (and below, the second)
extern uint8_t InjuryFocusPerson2;
// Sets up the taker of a restart of that kind; prepares the restart's persons.
void spSetUpRestartTaker(int kind);
void spPrepareRestartPersons();
