// Least body: the active persons move through their action states alone.
#include "match/control/pending_bdisp.h"

void plActivePersonStep(int, int) {}

uint8_t plInterimDutyCodes[23];
int plGetDutyCode(int person) { return plInterimDutyCodes[person == 255 ? 1 : person % 23]; }
