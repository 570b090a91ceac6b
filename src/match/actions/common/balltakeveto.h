// What a person's present action and his pad's held buttons say against his
// going for the ball: the first questions of the ball-winning gate.
#pragma once

// 1 when the person cannot act on the ball now: his motion is not running
// or he lies, gets up, staggers, is down injured or fouled, or has no
// state. The gate asks it with flag 0; no caller asks anything else yet.
int actBallTakeVeto(int person, int flag);
// Asked while the held word holds the tackle button: 1 when a pad drives
// the person, so that the held button is his slide at the ball rather than
// a ball he takes (the command reader turns the tackle of a person who may
// not take the ball into the slide).
int actPadHoldVeto(int person);
