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
