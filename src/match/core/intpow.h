// The integer power the receiver choice squares its limits with.
#pragma once
#include <cstdint>

uint32_t mtIntPow(uint32_t exponent, uint32_t base);  // base to the exponent, 1 for 0
