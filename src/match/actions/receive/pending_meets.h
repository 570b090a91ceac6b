// Receive starters the arriving-ball reaction and the receive chooser call,
// built with the receive state.
#pragma once
#include <cstdint>

// The quick, on-the-run, one-touch and turning receives of a running person,
// else the general chooser; 1 when a receive or a one-touch play started.
uint32_t actChooseBallReceive(int person, uint32_t w, int tryRunning);
// 1 when the on-the-run receive motion m started.
uint32_t actTryRunningReceive(int person, int m);
// 1 when a quick receive started.
uint32_t st14TryQuickReceive(int person);
// A turning touch straight into the dribble state; turn is the difference
// between dir and the ball's reverse direction (0..128). 1 when started.
uint32_t actTryReceiveTurnToDribble(int person, uint32_t dir, uint32_t turn);
