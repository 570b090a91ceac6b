// The records' count of team-mates in front of the attacked goal, until the records build it.
#pragma once
#include <cstdint>

int recOpenLaneCount(int person, int mode, uint8_t* outFlags);
