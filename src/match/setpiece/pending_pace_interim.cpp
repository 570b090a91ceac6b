// Least body until the set-piece helpers land.
#include "match/setpiece/pending_pace.h"

#include <cmath>

uint8_t TeamDefendTactic[2] = {50, 50};
uint8_t TeamDefendTacticMode[2] = {1, 1};

