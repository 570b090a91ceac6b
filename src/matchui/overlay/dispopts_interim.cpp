// Least body until the in-match display options are built: the options word
// as the game starts, radar, clock and score on, not yet kept in the game
// options.
#include "matchui/overlay/hudtask.h"

uint16_t DisplayOptionsWord = DISPLAY_RADAR | DISPLAY_CLOCK | DISPLAY_SCORE;
