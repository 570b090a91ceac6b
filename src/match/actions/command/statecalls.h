// Services of the later action-state handlers that the command reader and
// interpreter call: the tackle, the end of a turn into a run and the
// strike's touch-line test.
#pragma once
#include <cstdint>

// Tries to put the person into the tackle (action state 12); 1 when it did.
int actTryTackle(int person);
// 1 when a strike may go for a ball running out over the touch line.
int actStrikeTouchLineTest(int person);
