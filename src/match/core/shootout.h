// The penalty shoot-out situation.
#pragma once

void mtShootoutStep();

#include <cstdint>

extern uint8_t mtShootoutResult;  // 255 before a shoot-out has a result
void mtShootoutSetSkip(uint8_t v);
uint8_t mtShootoutGetSkip();
