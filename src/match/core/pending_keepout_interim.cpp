// Least storage and bodies until the ball code and the referee own them.
#include "match/core/pending_keepout.h"

uint8_t BallContactFlag = 0;
uint8_t BallHighFlag = 0;
void refClearPending() {}
