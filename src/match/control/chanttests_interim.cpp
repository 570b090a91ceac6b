// Least body until the player actions name what their play test L holds:
// it never holds, so the chants after a goal start at once.
#include "match/control/chanttests.h"

int plPlayTestL() { return 0; }
