// The team AI's gates of the receive starters: whether a person may take the
// arriving ball now, and whether a running person may play it on the run.
#include "match/teamai/receivegates.h"

#include <cmath>

#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/teamai/teamai.h"
#include "match/core/actionstates.h"

namespace {

// Another holder within this of his ball still has it at his feet; farther
// off it has got away from him, and the receive starters' own holder rules
// judge it.
constexpr uint32_t kHolderReach = 384;
// An opponent has the ball at his feet within the carry's own touch (48)
// while the person is beyond 128 of it: the ball is the opponent's.
constexpr uint32_t kOppReachSq = 48 * 48;
constexpr uint32_t kFarSq = 128 * 128;
// A ball on the ground: lower than this and bouncing less than that.
constexpr float kLowHeight = 160.0f;
constexpr float kLowVertSpeed = 3760.0f;

// In a kick, cross or strike state (8, 9, 10, 65) he is playing the ball
// away, not keeping it.
bool playingItAway(const PersonRecord& q) {
    const uint8_t s = q.actionState;
    return s == ACT_8_PASS || s == ACT_9_CROSS || s == ACT_10_CLEAR || s == ACT_65_CLEAR_OTHER_KIND;
}

// An opponent who keeps the ball within touch while the person
// is well off it. The two distances do not overlap, so two persons never
// wait on each other over a ball.
bool opponentHasIt(const PersonRecord& p) {
    if (p.distSqToBall <= kFarSq) return false;
    for (int i = 1; i <= 22; i++) {
        const PersonRecord& q = mtPersons[i];
        if ((q.side & 1) == (p.side & 1) || !q.motion || playingItAway(q)) continue;
        if (q.distSqToBall <= kOppReachSq) return true;
    }
    return false;
}

}  // namespace

// Another holder has the ball at his feet.
bool anotherHolderHasIt(const PersonRecord* p) {
    return BallHolder != 0 && mtPerson(BallHolder) != p && mtPerson(BallHolder)->ballDist < kHolderReach;
}

// Nobody receives a ball another person holds at his feet; the person whose kick the
// ball is just leaving (the window his kick opened on the touch timer) does
// not take it back; nor does one well off a ball an opponent has at his feet.
int taiMayReceiveNow(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (anotherHolderHasIt(p)) return 0;
    if (BallHolder == 0 && mtBall->speed > 0 && BallTouchTimer < 0.0f && LastToucherHistory[0] != 255 &&
        mtPerson(LastToucherHistory[0]) == p)
        return 0;
    return opponentHasIt(*p) ? 0 : 1;
}

// On the run he plays a ball on the ground that no other holder has at his
// feet, while his stride (too fast, or a motion that takes it out of reach)
// still lets him get a foot to it.
int taiMayTouchOnRun(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (taiIsOutOfReach(person) || anotherHolderHasIt(p)) return 0;
    const BallRecord& b = *mtBall;
    return -b.pos[1] < kLowHeight && std::fabs(b.vertSpeed) < kLowVertSpeed ? 1 : 0;
}
