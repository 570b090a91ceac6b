// Wraps like a 32-bit product; exponents past 32 stop at 32 factors.
#include "match/core/intpow.h"

uint32_t mtIntPow(uint32_t exponent, uint32_t base) {
    uint32_t r = 1;
    for (uint32_t i = 0; i < exponent && i < 32; i++) r *= base;
    return r;
}
