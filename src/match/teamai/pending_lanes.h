// Team AI services the pass choice needs before the team AI builds them.
#pragma once
#include <cstdint>

#include "match/teamai/release.h"  // aiSetKickToward

extern uint8_t PreferredReceiver[2];  // per team: the player the side likes to find, 0 none
