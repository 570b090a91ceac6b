// The moment a computer player's touch motion actually meets the ball.
#pragma once
#include <cstdint>

// The squared distance and the ball height of the latest contact test.
extern uint32_t ContactDistSq;
extern float ContactBallHeight;

// While a touch motion plays: 1 when the body's contact point meets the ball
// this step and the person took it. mode 1 puts the ball at its predicted
// point of frame 0, mode 2 at the contact point moved on by the person's
// velocity, any other mode leaves it where it is. A holder whose contact
// misses loses the ball.
int taiTryBallContact(int person, int mode);
// 1 when the person may go for a loose or an opposing ball now: the ball
// winning gate, computed once per person step (PersonStepFlags bits 2 and 3)
// and answered alike for the rest of the step. A tackle from behind that
// passes it takes the ball off its holder at once. The command interpreter
// of the on-ball states asks it first.
int taiCanWinBallNow(int person);
// 1 when the person is free to run in support of the ball.
int taiIsFreeForSupport(int person);
