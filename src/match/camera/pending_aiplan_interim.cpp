// Least bodies: the counter stays as tests set it; the state check lets the
// plan go on.
#include "match/camera/pending_aiplan.h"

uint8_t aiHoldTime;

int plDodgeChance(int) { return 0; }
