// Least bodies: the whole turn of the degrees, in u16 angle units.
#include "match/actions/pending_pass.h"

int32_t motTurnRateToEvent(int, int32_t degrees) { return degrees * 65536 / 360; }
int32_t motTurnRateForDegrees(int, int32_t, int32_t degrees) { return degrees * 65536 / 360; }
