// Least bodies of the injury stoppage's restart set-up.
#include "match/setpiece/pending_victim.h"

uint8_t InjuryRestartPending;
uint8_t InjuryFocusPerson;
uint8_t InjuryFocusPerson2;
void spPrepareRestartPersons() {}
