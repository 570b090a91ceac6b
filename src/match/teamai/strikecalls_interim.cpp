// The first touch's wiring, until it is wired in.
#include "match/teamai/strikecalls.h"

int taiFirstTouchWired;
