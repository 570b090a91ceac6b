// The turn with the ball: whether the side's active person with the ball at
// his feet (or about to reach it) can change direction with it now, which
// turn fits, and its start in action state 2.
#pragma once
#include <cstdint>

// Per handler call of a person: bit 1 the turn chooser ran; bits 2 and 3
// the cached answer of taiCanWinBallNow; the receive starters' guards beside
// them (receive/meetkit.h, receive/receivecalls.h). Cleared by the action switch.
extern uint32_t PersonStepFlags;

// 1 when a turn (or a touch run) was started; the caller takes the frame.
int actTryBallTurn(int person);
