// Least bodies until the team AI's contact judgement lands: nobody is
// knocked down by a passing challenge, directions are kept as given, and the
// guarded motions hold until their last 12 frames.
#include "match/teamai/tacklecalls.h"

#include "match/core/person.h"
#include "runtime/motion.h"

int taiMayKnockDown(int, int, int) { return 0; }




int taiMayChaseMeetPoint(int) { return 0; }

