// The match set-up routines the match modes read: each side's five rating bytes.
#pragma once
#include <cstdint>

void mmMatchSideRatings(uint8_t out[5], int side);
// The mode's scene switched off at the tear-down: its drawing off and its model lists cleared.
void modeSceneOff();
