// The strike's meeting with the ball: control, play on or a glance off the
// body, then the challenge on the opponent the striker goes against.
#pragma once

// Mode 0 an ordinary contact, 1 the controlling touch of step 2, 2 the
// controlling touch at the event frame of step 3.
void actStrikeBallContact(int person, int mode);
