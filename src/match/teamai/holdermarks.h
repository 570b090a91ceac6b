// The ball holder's marking and near-goal tests the pass and carry plans ask
// of the team AI.
#pragma once
#include <cstdint>

// How closely the holder is marked (0..2), and 1 when he is near enough the
// goal for a turn move.
int taiMarkingTest(int person);
int taiNearGoalTest(int person);

// What the tests answer; nothing in the match writes them.
extern uint8_t taiMarkingAnswer, taiNearGoalAnswer;
void taiHolderMarksReset();  // both back to 0
