// Least bodies of the team AI's kick helpers until the team AI is built.
#include "match/teamai/kickcalls.h"

#include <cmath>

#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/teamai/strikecalls.h"
#include "runtime/motion.h"

int taiMayLeavePlay(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (p->actionState == 251) return 0;
    const BallRecord& b = *mtBall;
    if (std::fabs(b.pos[0]) > 13721.0f || std::fabs(b.pos[2]) > 8857.0f) return 1;
    if (mtGetSeqState(1) != 1) return 1;
    return BallHolder != 0 && BallHolder != p->index;
}
