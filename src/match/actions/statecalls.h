// Services of the later action-state handlers that the command reader and
// interpreter call: the tackle, the end of a turn into a run, the special
// ball actions and the strike's touch-line test.
#pragma once
#include <cstdint>

// Tries to put the person into the tackle (action state 12); 1 when it did.
int actTryTackle(int person);
// The special ball actions: the state entered, 10 for a shot request, 255 none.
uint8_t actPickBallAction(int person, int flag);
// 1 when a strike may go for a ball running out over the touch line.
int actStrikeTouchLineTest(int person);

// Tests: what the least bodies answer.
extern uint8_t actInterimBallAction;
extern int actInterimBallActionCalls;
void actInterimStateCallsReset();
