// The turning receive that takes the arriving ball straight into the
// dribble state (2) instead of the receive state.
#pragma once
#include <cstdint>

// dir: the wanted direction; turn: its difference from the ball's reverse
// direction (0..128). 1 when a turning touch started (state 2 at step 210,
// 211 or 212).
uint32_t actTryReceiveTurnToDribble(int person, uint32_t dir, uint32_t turn);
