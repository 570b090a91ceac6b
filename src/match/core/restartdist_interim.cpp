// Least body until the restart kicks keep it: no kick writes the distance,
// so it stays 0.
#include "match/core/restartdist.h"

float mtRestartDistance;
