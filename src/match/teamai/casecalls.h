// The team AI's run angle the escape directions start from, until team AI builds it.
#pragma once
#include <cstdint>

uint16_t taiChooseRunAngle(int person, int arg);
