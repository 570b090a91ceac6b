// The keeper's close saves on his feet: the body blocks (state 144 with
// motion 612, 437 or 610) and the block saves (140 and 154 with 939 or 942).
#pragma once
#include <cstdint>

// D3, D4: squared distances from his next position to the ball's points at
// the meeting frame and one on; D5: the opposing active person's to the
// first; D1: his projected point's; c: the angle to it; g: his guard
// direction. 1 when a state was set.
int gkChooseBlock(int person, int64_t d3, int64_t d4, int64_t d5, int64_t d1, uint32_t c, uint32_t g);
// 1 while the person plays the fall 645 or the get-up 678 and it has not ended.
int actInFallMotion(int person);
