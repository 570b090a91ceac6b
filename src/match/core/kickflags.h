// The kick record's per-team kick flags (set while a team's kick is pending).
#pragma once
#include <cstdint>

extern uint8_t mtTeamKickFlag[2];  // by team
