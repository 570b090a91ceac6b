// Least body: the active persons move through their action states alone.
#include "match/control/pending_bdisp.h"

void plActivePersonStep(int, int) {}
