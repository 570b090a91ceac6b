// Until the carry plans land: no octant and no starter takes over.
#include "match/ai/pending_plan13.h"

int aiWingChooser(int) { return 0; }
