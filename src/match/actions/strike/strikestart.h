// Whether a running player goes for the ball with a strike (states 13 and
// 55), and whether a team-mate already does.
#pragma once
#include <cstdint>

// 1 after setting state 13 or 55, step 0; else 0 and nothing changes.
int actTryStrikeStart(int person);
// 1 when another active person of the person's side is in state 13.
int actTeamMateStriking(int person);

#include "match/core/sharedwords.h"  // StrikeTendency
