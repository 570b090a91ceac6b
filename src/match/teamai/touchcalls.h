// Team AI: the touch tests a first touch asks of it.
#pragma once
#include <cstdint>

// Sets the touch option (kicked = 1) for a skilled player holding the stick
// exactly a quarter turn off the onward direction (not in motions 85, 86).
void taiCheckFeintInput(int person);
// The touch error from pressure: more under a close opponent ahead.
int32_t taiReactionDelay(int person);
