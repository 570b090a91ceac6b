// Least body of the integer power; wraps like a 32-bit product.
#include "modes/modefive/pending_lanes.h"

uint32_t mtIntPow(uint32_t exponent, uint32_t base) {
    uint32_t r = 1;
    for (uint32_t i = 0; i < exponent && i < 32; i++) r *= base;
    return r;
}
