// What the keeper's states ask of the team AI before its own code has it.
#pragma once
#include <cstdint>

// Per pitch group: 1 when no outfield player stands between the keeper and the ball.
// Nonzero when the attacker may knock the victim down in the mode.
int taiMayKnockDown(int attacker, int victim, int mode);
