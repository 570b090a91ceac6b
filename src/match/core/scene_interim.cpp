// Least bodies until the match scene options and resources land.
#include "match/core/match.h"

// Crowd files are numbered six per colour; codes from 0x3000006 up take the
// first of the six. Forty files to an archive volume, volumes from 512.
uint32_t mtFileIdFromCode(uint32_t colour, uint32_t code) {
    uint32_t n = colour * 6 + (code < 0x3000006 ? (code & 0xffff) : 1);
    return ((n / 40 + 512) << 16) + n % 40;
}
