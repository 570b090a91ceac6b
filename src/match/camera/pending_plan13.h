// The records' box occupancy the wing plan reads, until the records build it.
#pragma once

// 0..3: how the attacked penalty area is held by team-mates against opponents.
int recBoxOccupancyCode(int person);
