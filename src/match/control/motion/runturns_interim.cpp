// Least body until the spin turn is wired: it never starts.
#include "match/control/motion/runturns.h"

int taiStartSpinTurn(int, uint32_t, uint32_t) { return 0; }
