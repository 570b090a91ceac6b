// Team-AI answers the command reader and interpreter ask about the ball:
// does the computer shoot, and the follow-up of an ended motion (whether the
// person may play the ball now is taiCanWinBallNow, contact.h).
#pragma once
#include "match/teamai/teamai.h"

// The computer's first-time shot at a loose ball near the goal it attacks;
// clears kickAlter when it says yes.
int taiShouldShootNow(int person);
