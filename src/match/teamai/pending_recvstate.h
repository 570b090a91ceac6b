// Team AI calls of the receive state not built yet.
#pragma once
#include <cstdint>

#include "match/teamai/chasepoint.h"  // taiChooseChasePoint
#include "match/teamai/receiverun.h"  // taiTryRunOntoBall

int taiQuickReceiveDone(int person);    // the quick receive of step 144 is over
int taiBallComesStraight(int person);   // the ball comes along the person's run
// Feet within 52 of the nearest opponent's: the knock-down decides (1); else 0.
int taiTryShoulderContact(int person);
int32_t actRunOnSpeed(int person, int32_t speed);  // the run-on speed target after a touch
