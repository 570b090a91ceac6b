// Giving up a one-touch strike: whether the chance is gone, and the run after
// the ball that takes over from the strike state.
#pragma once
#include <cstdint>

// True when the strike cannot be made any more: the ball is held, out of the
// box zone for a person not chasing it, running away from him low and far,
// or out of the field.
bool actStrikeChanceGone(int person);
// Re-finds the meet point (shifted by dx, dz; kind passed to the search), runs
// toward it in a chosen run mode and leaves the strike state. BodyPoint's y
// holds the height the meet is sought below.
void actChaseAfterStrike(int person, int32_t dx, int32_t dz, int kind);
