// Team-AI answers the ball-action assignment asks that are not built yet:
// the last-touch and mode-five leader tests.
#pragma once
#include <cstdint>

// 1 when entry [depth] of LastToucherHistory is set and is of the other side.
int taiTouchedLastByOpp(int person, int depth);
// Outside mode five 1; in mode five 1 when the other side's chaser is a person 1..22.
int taiMode5OppLeaderValid(int person);
