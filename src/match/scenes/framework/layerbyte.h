// The scene layer's display byte, set at match entry.
#pragma once
#include <cstdint>

extern uint8_t scnLayerByte;
void scnSetLayerByte(uint8_t value);
