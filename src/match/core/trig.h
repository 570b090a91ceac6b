// Integer rotation of the match's u16 angles through a Q12 sine table.
#pragma once
#include <cstdint>

int32_t mtNegSinMul(uint16_t angle, int32_t r);  // -sin(angle) x r
int32_t mtCosMul(uint16_t angle, int32_t r);     // cos(angle) x r
