// Least body until the player AI's plan step keeps it: no side's run is on.
#include "match/control/queries/siderun.h"

uint8_t plSideRunFlag[2];
