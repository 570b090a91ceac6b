// Turns and curves the run motion step asks of the action states and the
// team AI: sharp turns, curved runs and spin turns, and when to curve.
#pragma once
#include <cstdint>

int actStartSharpTurn(int person, uint32_t runTo, uint32_t faceTo, int32_t dist, int32_t speed);
int actCurveRunStep(int person, uint32_t runTo, int32_t speed);  // 0 ran the frame, 1 choose
int actStartCurvedRun(int person, uint32_t runTo, uint32_t faceTo, int32_t dist, int32_t speed);
int taiUseCurvedTurn(int person, uint32_t turn, uint32_t runTo);
int taiStartSpinTurn(int person, uint32_t faceTo, uint32_t runTo);
