// Least body until the team AI's keeper tests land: the dive never counts
// as facing its side, so the lunge is always weighed.
#include "match/teamai/pending_dives.h"

int gkFacesSide(int, uint32_t, int) { return 0; }
