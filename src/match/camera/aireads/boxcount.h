// Counts of a person's team-mates at the end his side attacks: those in
// front of the goal a cross or a through ball can find, and how well the
// penalty area is filled for the wing play.
#pragma once
#include <cstdint>

constexpr int REC_LANE_FLAGS = 10;  // one flag per outfield person of the side, in index order

// 0 (flags untouched) when no team-mate stands in the cone toward the front
// of the attacked goal. Otherwise the team-mates in the central zone before
// that goal (on the person's half of the width only those nearer the middle
// than he is); mode 1 leaves out a fast runner heading back the way the other
// side's keeper faces. outFlags, when given, receives REC_LANE_FLAGS flags.
int recOpenLaneCount(int person, int mode, uint8_t* outFlags);
// 0..3: the team-mates the person has in the penalty area he attacks,
// 3 for three or more.
int recBoxOccupancyCode(int person);
