// The record-keeping checks the movement states ask about a person's AI
// behaviour and restart flags.
#pragma once
#include <cstdint>

// False for the behaviours that tie a person to his run (8, 24, 25, 36, 42, 46).
int recIsBehaviourFree(int person);
// 1 when a person this far (squared) from his target should set off again.
int recHasChallengeFlags(int person, int32_t dist2);
