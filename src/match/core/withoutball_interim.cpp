// Least body until the match core keeps the without-ball flags: plain
// storage that nothing in the match sets, so both teams read as having
// touched the ball unless a test sets a flag.
#include "match/core/withoutball.h"

uint8_t mtWithoutBallFlag[2];
