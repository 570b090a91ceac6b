// The computer level setting of the match (0..5), indexing per-level tables.
#pragma once
#include <cstdint>

extern uint8_t LevelSetting;
