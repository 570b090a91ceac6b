/*
 * Gives the receive steps their contact tests and the arithmetic that turns ball speed and control
 * ability into touch errors. A step hands its direction, speed and lift in by reference, and the
 * helpers trade excess lift for speed or add a harder touch's error.
 */
#include "match/actions/receive/receivekit.h"

#include <cmath>
#include <cstdlib>

#include "match/actions/turn/ballturn_stage.h"
#include "match/actions/receive/receivecalls.h"
#include "match/control/motion/personops.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/random.h"
#include "match/teamai/kickhelpers.h"
#include "match/teamai/teamai.h"

namespace rcv {

// The table serves 0 to 32 alone; a negative n or one above 32 is computed instead of indexing
// outside it.
int32_t frames(int n) { return n <= 32 && n >= 0 ? FrameStepTable[n] : taiFramesToSteps(n); }
float vY() { return mtBall->vertSpeed; }
float absVY() { return std::fabs(mtBall->vertSpeed); }

void capLift(int32_t& lift, int32_t& speed, int32_t cap) {
    if (lift <= cap) return;
    speed += (lift - cap) * 64;
    lift = cap;
}

void floorLift(int32_t& lift, int32_t& speed, int32_t floor) {
    if (lift >= floor) return;
    speed += (floor - lift) * 94;
    lift = floor;
}

bool atFrame(const RcvStep& x, float frame) { return x.c && sysMotionIsAtFrame(x.c, frame); }
bool atEvent(const RcvStep& x) { return x.c && sysMotionAtEventFrame(x.c); }
// The frame test comes first, so the contact attempt is made on no other frame.
bool contactAt(const RcvStep& x, float frame) { return atFrame(x, frame) && taiTryBallContact(x.person, 1); }
bool contactAtEvent(const RcvStep& x) { return atEvent(x) && taiTryBallContact(x.person, 1); }

int32_t verticalLift(const RcvStep& x) {
    const float v = absVY();
    // The limit rises with control: 25 * 188 = 4700 at control 40, 32 * 188 = 6016 at 99.
    if (!(v > float((32 - (99 - x.ctl) / 8) * 188)) || mtBall->touchKind == 6) return 2;
    const int32_t r = mtRandom((99 - x.ctl) / 10) + 4;
    return plKickAngleErrorSmall(x.person, int32_t(float(r) * v / 188.0f / 9.0f));
}

int32_t excessError(const RcvStep& x, int32_t speed, int32_t lift, int32_t margin, int32_t k) {
    // One unit of lift counts as 188 of speed here, whichever its sign.
    int32_t e = mtBall->speed - std::abs(188 * lift) - speed + int32_t(absVY());
    if (!(BallTouchTimer < float(frames(40)) && mtBall->speed >= 16384)) e -= margin;
    if (e <= 0) return 0;
    return plKickAngleError(x.person, e / 188, k);
}

int32_t hardTouch(const RcvStep& x, uint32_t& dir, int32_t& speed, int32_t& lift, int32_t add) {
    if (!(x.p->heldWord & 0x800u)) return 48;
    // A ball 8960 faster than the touch, with a zero draw, gives 10 + 8 = 18 more lift.
    int32_t more = (mtBall->speed - speed) / (896 + mtRandom(256)) + 8;
    if (more > 24) more = 24;
    lift += more;
    speed = speed * (272 + mtRandom(16)) / 256 + add;
    dir = (dir + uint32_t(mtRandomSpread((99 - x.ctl) * 80))) & 0xFFFFu;
    return 32;
}

}  // namespace rcv

int actFramesToMotionEnd(int person, int x) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion) return 0;
    const int left = int(sysMotionLength(p->motion->motionId)) - int(std::trunc(p->motion->frame)) + x;
    return left > 0 ? left : 0;
}
