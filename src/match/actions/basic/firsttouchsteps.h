// The steps of the first-touch state by group: trap and push-on touches (0-25,
// 128-176), cushioned touches (36-69), high and chest touches (80-116,
// 208-216) and the redirects and aerial touches (210-212, 240-241). Each
// answers true only when it ends the frame before the state's common tail.
#pragma once
#include "match/actions/basic/firsttouch.h"

bool ftStepsTrap(FtStep& s);
bool ftStepsCushion(FtStep& s);
bool ftStepsHigh(FtStep& s);
bool ftStepsRedirect(FtStep& s);

// The skilled run-on redirects of the pushes into space (steps 8 and 16):
// 1 when the touch was re-timed to a quarter turn toward the foot side.
int actTryRunOnTouchLeft(int person);
int actTryRunOnTouchRight(int person);
// The foot clash of a contested touch: 1 when the feet met and someone fell.
int actTouchFootClash(int person);

// The charge of the touch bonus while the sprint button is held:
// 0 -> 1792 -> 2048, never past 2048.
void ftChargeTouchBonus(PersonRecord* p);
