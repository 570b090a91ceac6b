// Least body until the match set-up routines are built: both sides rate 0 on all five axes,
// and the mode's scene has nothing of its own to switch off.
#include "matchui/modes/setuproutines.h"

#include <cstring>

void mmMatchSideRatings(uint8_t out[5], int) { std::memset(out, 0, 5); }
void modeSceneOff() {}
