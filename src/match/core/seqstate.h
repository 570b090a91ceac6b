// Match sequence state, one byte per level.
#pragma once
#include <cstdint>

uint8_t mtGetSeqState(int level);
