// The set-piece layer's side data after a line-up change.
#pragma once
#include <cstdint>

// Recomputes the side's (0 or 1) AI data once its line-up has changed.
void spRefreshSide(int side);
// Tests: how often each side was refreshed.
extern uint32_t spSideRefreshes[2];
