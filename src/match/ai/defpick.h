// Pickers of the side without the ball: the loose-ball cover, the goal
// guard, the mid block, the goal-mouth runner and the cone pair nearer the
// ball, with the two tests the behaviour end rules share.
#pragma once
#include <cstdint>

extern uint8_t HolderPressureCount;
extern uint8_t GoalConeSide[2];

// strict 0 also refuses a person far ahead of the ball and off the line.
bool aiGoalGuardTest(int person, int strict);
bool aiCoverTest(int person);

// The picks of the run and defending pickers and their counters back to a
// fresh start (the schedule's reset).
void aiTeamPicksReset();
