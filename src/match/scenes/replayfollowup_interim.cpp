// Least body of the scenes' follow-up at a replay's end: no rule says what it
// does beyond its caller's one line, so it does nothing; the injury scene's
// own resume then hands play on.
#include "match/scenes/replayfollowup.h"

uint32_t scnReplayFollowUpACalls;

void scnReplayFollowUpA() { scnReplayFollowUpACalls++; }
