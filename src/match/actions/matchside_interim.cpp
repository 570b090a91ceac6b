// Least body until the action states keep a per-side state of their own:
// the persons' preparation resets everything a match starts from.
#include "match/actions/matchside.h"

void actResetMatchSide() {}
