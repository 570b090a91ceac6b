// Least body until the set-piece helpers land.
#include "match/setpiece/pending_pace.h"

#include <cmath>

float mtStepToward(float target, float current, float step) {
    if (std::trunc(std::fabs(current - target)) < step) return target;
    return target >= current ? current + step : current - step;
}

uint8_t TeamDefendTactic[2] = {50, 50};
uint8_t TeamDefendTacticMode[2] = {1, 1};

