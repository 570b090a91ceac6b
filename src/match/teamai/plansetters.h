// The team AI's plan and command setters the ball holder's plans write
// through, and the few team AI tests the plan dispatcher and chooser ask.
#pragma once
#include <cstdint>

#include "match/teamai/receivedecide.h"
#include "match/teamai/runangle.h"
#include "match/teamai/setters.h"

#include "match/teamai/clearcheck.h"  // aiTurnChanceCheck

void aiForcedMove(int person, int code);           // the on-ball move of code 1..16
#include "match/teamai/holdersit.h"  // aiMayGoForBall
