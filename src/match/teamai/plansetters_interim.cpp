// Least body of the team step's counter the last resort reads, until the
// team step builds it.
#include "match/teamai/plansetters.h"

uint8_t TeamStepCounter;
