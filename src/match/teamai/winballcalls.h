// Tests the ball-winning gate asks of the action states and the pad
// bindings; only their answers are used.
#pragma once

// 1 when the person's present action forbids him to take the ball (flag 0:
// the gate's own question).
int actBallTakeVeto(int person, int flag);
// 1 when a held pad command (bit 17 of the held word) keeps the person off
// the ball.
int actPadHoldVeto(int person);
// 1 when a pad-bound person should not go for the ball.
int plPadPersonHoldsBack(int person);
