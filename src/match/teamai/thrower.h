// Action state 44: the thrower of a throw-in waits with the ball in his
// hands for the throw command, chooses the throw, turns, throws and goes
// back into play.
#pragma once
#include <cstdint>

void taiThrowInState(int person);
uint16_t taiThrowInMotion(int person);
void taiThrowInTurn(int person);
int taiThrowInCharge(int person);
uint32_t taiThrowInAimFor(int kind);
void taiThrowInAutoAim(int person);
int32_t taiThrowInSpeedFor(int person, int32_t distance);
void taiThrowInPredictLanding(int32_t speed);
// taiThrowInReceiverOf is declared in switchcalls.h.
