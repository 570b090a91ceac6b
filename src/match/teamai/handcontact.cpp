// A diving keeper's hand against the ball: the world point of the hand joint
// (BodyPoint, as the dive left it) within a hand's reach of the ball's centre
// tips the ball away off the hand, once per touch.
#include "match/teamai/personstate.h"

#include <cmath>

#include "match/actions/keeper/keepercatch.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/person.h"
#include "match/core/reception.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"

namespace {

constexpr float kHandReach = 48.0f;  // the ball's radius and the width of a hand
constexpr int kHandContact = 18;     // the keeper's parrying contact kind

}  // namespace

int taiHandContactCheck(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (!p || mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY || BallHolder != 0 || BallOwner != 0) return 0;
    if (LastToucherHistory[0] == p->index) return 0;  // the ball already came off him
    if (std::isnan(BodyPoint[0])) return 0;          // no posed hand this frame
    const BallRecord& b = *mtBall;
    const double dx = double(BodyPoint[0]) - b.pos[0], dy = double(BodyPoint[1]) - b.pos[1],
                 dz = double(BodyPoint[2]) - b.pos[2];
    if (dx * dx + dy * dy + dz * dz >= double(kHandReach) * kHandReach) return 0;
    actDeflectBall(person, ballCalcReboundDir(person), kpParryLift(), 0, kHandContact);
    return 1;
}
