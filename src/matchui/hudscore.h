// The overlay's score words.
#pragma once
#include <cstdint>

extern int32_t hudShownScore[2];
// Copies both teams' current goals into the score the overlay shows.
void hudScoreSnapshot();
