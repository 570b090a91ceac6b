// Least bodies until the meet-point search's rule choice and the motions'
// touch data are built: the full rule set always applies, and no motion (or,
// for tests, every motion) moves by its touch data.
#include "match/teamai/reach.h"

int taiInterimMeetStrict = 1;

int taiMeetSearchStrict(int) { return taiInterimMeetStrict; }

uint8_t taiInterimGroupA = 0;
int taiIsMotionInGroupA(int) { return taiInterimGroupA; }
