// Least body until the meet-point search's rule choice is built: the full
// rule set always applies.
#include "match/teamai/reach.h"

int taiInterimMeetStrict = 1;

int taiMeetSearchStrict(int) { return taiInterimMeetStrict; }
