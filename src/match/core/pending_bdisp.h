// Match-core person list query, not on main yet.
#pragma once
#include <cstdint>

// The side's active persons other than person within radius (squared distance
// below radius squared) and within halfAngle of angle (0: any direction), in
// person order, into out (room for 11); their count.
int mtListSidePlayersInSector(int person, int side, uint32_t angle, uint32_t halfAngle, int32_t radius,
                              uint8_t* out);
