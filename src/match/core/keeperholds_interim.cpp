// Least body until the ball's per-frame update sets it: no keeper holds the ball.
#include "match/core/keeperholds.h"

uint8_t KeeperHoldsBall;
