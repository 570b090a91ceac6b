// The push ahead's shot: a computer-run carrier sprinting after his own long
// touch lets fly when the touch has taken him into range with the goal ahead.
#include "match/teamai/shootangle.h"

#include "match/actions/shot/shot.h"
#include "match/core/angles.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"

namespace {
constexpr uint8_t kDribbleKind = 3;  // the shot kind that turns into the dribble move
constexpr uint32_t kShotRange2 = 6144u * 6144u;  // the farthest the holder's shot chain shoots from
constexpr uint32_t kAtGoal = 32;                 // dir within this of the goal's direction (n/256)
}  // namespace

int taiTryShootAngle(int person, uint32_t dir) {
    PersonRecord* p = mtPerson(uint32_t(person));
    // A pad player shoots with his button, through the command dispatch.
    if (p->controlByte == 0 || mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY || BallHolder != p->index) return 0;
    if (p->kickAlter == kDribbleKind) return 0;  // that choice dribbles, it never shoots
    if (p->oppGoalDist2 >= kShotRange2) return 0;
    if (mtAngleDiffAbs(dir & 0xFFFFu, p->oppGoalDir) >= kAtGoal) return 0;
    // The shot state's entry as a buffered shot makes it: the run and the
    // ball's distance the strike reads, no chip or placed shot pending.
    p->kickRunSpeed = p->runSpeed < p->topSpeed ? p->runSpeed : p->topSpeed;
    p->kickBallDist = uint16_t(p->ballDist > 65535u ? 65535u : p->ballDist);
    p->waitCount = 0;
    return actChooseShotMotion(person) ? 1 : 0;
}
