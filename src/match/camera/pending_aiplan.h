// Records-step values the ball holder's plans read, until the records
// subsystem builds them.
#pragma once
#include <cstdint>

#include "match/camera/aireads/aiflags.h"    // aiHoldTime, aiOpenSpace, aiCaseCountdown
#include "match/camera/aireads/teamlines.h"  // the team lines
