// Least body until the team AI's contact judgement lands: nobody is knocked
// down by a passing challenge.
#include "match/teamai/tacklecalls.h"

#include "match/core/person.h"
#include "runtime/motion.h"

int taiMayKnockDown(int, int, int) { return 0; }


