// Least bodies of the injury stoppage's restart set-up.
#include "match/setpiece/pending_victim.h"

uint8_t InjuryTreatedPerson;
uint8_t InjuryRestartKind;
uint8_t InjuryRestartPending;
uint8_t InjuryFocusPerson;
uint8_t InjuryFocusPerson2;
// The restarts set their own takers up when they start.
void spSetUpRestartTaker(int) {}
void spPrepareRestartPersons() {}
