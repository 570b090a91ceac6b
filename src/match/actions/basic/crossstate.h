// Action state 9, the cross: wait for the ball, start the run-up the
// approach picks, play the cross motion and launch at its contact frame.
#pragma once
#include <cstdint>
#include "match/core/actionstates.h"


void actCrossState(int person);
