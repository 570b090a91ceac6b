// The set-piece taker's curl: the spin rate of a curled kick and the spin of
// a set-piece shot, which the shot launch also asks for.
#pragma once
#include <cstdint>

// Sets the ball's spin rate for a curled kick by the taker.
void spCurlAmount(int taker);
// Sets the ball's spin side and rate for a set-piece shot along direction.
void spSetShotCurl(int taker, uint32_t direction);
