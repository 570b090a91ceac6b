// Least storage until the ball code owns it.
#include "match/core/pending_keepout.h"

uint8_t BallContactFlag = 0;
uint8_t BallHighFlag = 0;
