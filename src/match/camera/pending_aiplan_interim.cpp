// Least bodies: the counter stays as tests set them; the state
// checks let the plans go on.
#include "match/camera/pending_aiplan.h"

uint8_t aiHoldTime;

void aiState4PreCheck(int) {}
int aiState64PreCheck(int) { return 0; }
