// The ball holder's pass lanes: how open the lane to each team-mate is and
// where it lies, written into the team-mates' records for the pass choice.
#pragma once
#include <cstdint>

struct LaneWidthPoint {
    uint16_t dist;   // units
    uint16_t angle;  // 1/65536 turn
};
// The width of a pass lane by its length, interpolated between the points.
extern const LaneWidthPoint LaneWidthByDistance[5];
extern uint8_t PassHolderBySide[2];  // per side: the holder the lanes were last rated for

// The lane width for a receiver at distance d (units).
int32_t aiLaneWidth(int32_t d);
// Rates every team-mate of the holder (passRating, laneClass).
void aiRatePassLanes(int holder);
