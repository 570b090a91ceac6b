// Least body until the set-piece flow sets it before situation 15.
#include "match/setpiece/pending_victim.h"

uint16_t ReturningPerson = 255;

uint8_t InjuryTreatedPerson;
uint8_t InjuryRestartKind;
uint8_t InjuryRestartPending;
uint8_t InjuryFocusPerson;
uint8_t InjuryFocusPerson2;
// The restarts set their own takers up when they start.
void spSetUpRestartTaker(int) {}
void spPrepareRestartPersons() {}
