#include "match/core/pending_recvrun.h"

uint8_t ReactWaitFrames = 0;
uint8_t TeamTouchFlag[2] = {0, 0};
