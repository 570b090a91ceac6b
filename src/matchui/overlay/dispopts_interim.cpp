// Least body until the in-match display options are built: the options word
// as the game starts, radar, clock and score on and the controlled-player
// panels' name plates, emblems and computer marks, not yet kept in the game
// options.
#include "matchui/overlay/hudtask.h"

uint16_t DisplayOptionsWord = DISPLAY_RADAR | DISPLAY_CLOCK | DISPLAY_SCORE | DISPLAY_SIDE_A | DISPLAY_SIDE_B | DISPLAY_SIDE_INDICATOR;
