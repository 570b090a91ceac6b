// Least bodies until player control is built.
#include "match/control/control.h"

#include <cstdint>

// Read as "nothing to hold for" until the player control keeps it.
int32_t plGetDword348(int) { return 16777216; }
