#include "match/teamai/holdermarks.h"

// The plans take both tests as 0: the holder counts as unmarked and never
// near enough the goal for the turn move.
uint8_t taiMarkingAnswer = 0, taiNearGoalAnswer = 0;

void taiHolderMarksReset() { taiMarkingAnswer = taiNearGoalAnswer = 0; }

int taiMarkingTest(int) { return taiMarkingAnswer; }
int taiNearGoalTest(int) { return taiNearGoalAnswer; }
