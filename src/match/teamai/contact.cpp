// The contact test of the touch motions: the body's contact point against
// the ball, a wider reach for the sliding and stretching motions, and a
// narrower one when an opponent is nearer or the ball is beyond the goal line.
#include "match/teamai/contact.h"

#include <cmath>

#include "match/control/padcontrol.h"  // taiIsHumanControlled
#include "match/control/switching.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/person.h"
#include "match/core/reception.h"
#include "match/teamai/pending_bdisp.h"     // SideSupportLock
#include "match/teamai/pending_onetouch.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

uint32_t ContactDistSq;
float ContactBallHeight;

namespace {
constexpr float kGoalLineX = 13465.0f;
constexpr uint32_t kReach2 = 2304;      // 48 squared: an ordinary touch
constexpr uint32_t kLongReach2 = 4356;  // 66 squared: the sliding and stretching motions
constexpr uint32_t kTightReach2 = 1600; // 40 squared: contested or beyond the line

bool isLongReachMotion(int m) { return m == 246 || m == 250 || m == 251 || m == 252 || m == 257 || m == 258; }
bool isHeightWindowMotion(int m) {
    switch (m) {
    case 246: case 250: case 251: case 252: case 257: case 258: case 360: case 445: case 517:
    case 902: case 903: case 904: case 906: case 907:
        return true;
    default:
        return false;
    }
}
bool isHeaderMotion(int m) { return m == 866 || m == 877 || m == 879 || m == 880 || m == 885; }

int32_t trunc32(float v) { return int32_t(v); }
}  // namespace

int taiTryBallContact(int person, int mode) {
    PersonRecord* p = mtPerson(uint32_t(person));
    BallRecord& b = *mtBall;
    if (b.touchKind == 11 && ((BallHolder == p->index && BallTouchTimer < 0.0f) || b.reachCountdown != 0)) return 0;
    // A keeper carrying the ball in his hands keeps it.
    if (BallOwner != 0 && BallOwner != p->index && (BallOwner == 1 || BallOwner == 12)) return 0;

    ContactBallHeight = b.predY[0];
    const PersonRecord* o = mtPerson(taiSideActivePair[(p->side ^ 1) & 1][0]);
    const int m = p->motion ? int(p->motion->motionId) : 0;
    const int frame = p->motion ? int(p->motion->frame) : 0;
    mtMotionContactPoint(p, m, frame, p->facing, p->motion ? p->motion->mirror : 0);
    const float pt = BodyPoint[1];
    if (b.predY[0] < -640.0f || b.predY[0] < pt - 128.0f) return 0;
    if (m == 776 && b.predY[0] < pt - 64.0f) return 0;
    if (isHeaderMotion(m) && std::abs(trunc32(b.predY[0] - pt)) >= 128) return 0;
    if (isHeightWindowMotion(m) && !taiIsBallInHeightWindow(p->index, m, b.predY[0])) return 0;

    const float cx = BodyPoint[0] + p->vel[0], cz = BodyPoint[2] + p->vel[1];
    const int64_t dx = trunc32(cx - b.predX[0]), dz = trunc32(cz - b.predZ[0]);
    const int64_t d2 = dx * dx + dz * dz;  // far points pass 32 bits
    ContactDistSq = d2 > int64_t(UINT32_MAX) ? UINT32_MAX : uint32_t(d2);

    uint32_t r2 = kTightReach2;
    if (ContactDistSq <= o->distSqToBall && std::fabs(b.pos[0]) <= kGoalLineX)
        r2 = isLongReachMotion(m) ? kLongReach2 : kReach2;
    if (ContactDistSq > r2) {
        if (BallHolder == p->index) {
            p->ballActionPending = 3;
            BallHolder = 0;
        }
        return 0;
    }
    if (mode == 1) {
        b.pos[0] = b.predX[0];
        b.pos[2] = b.predZ[0];
    } else if (mode == 2) {
        b.pos[0] = cx;
        b.pos[2] = cz;
    }
    if (p->actionState != 5 && p->actionState != 6) taiSwitchControlledPlayer(p->index, 4);
    if (BallHolder != 0 && BallHolder != p->index) BallHolder = 0;
    ballTakeByPerson(p->index, 0);
    if (LastToucherHistory[0] != p->index) mtPushLastToucher(p->index);
    return 1;
}

// Free to run in support: always while his own side has the ball under
// control; otherwise only when his side is not locked into a support run, he
// is none of its chasers nor pad-steered, and the other side's play is over.
int taiIsFreeForSupport(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int side = p->side & 1;
    const uint8_t last = LastToucherHistory[0];
    if (last != 0 && last != 255 && (mtPerson(last)->side & 1) == side && BallHolder != 0) return 1;
    if (SideSupportLock[side] != 0) return 0;
    if (taiIsInSidePairB(p->index)) return 0;
    if (taiSideActivePair[side][0] == p->index || taiSideActivePair[side][1] == p->index) return 0;
    if (taiIsHumanControlled(p->index)) return 0;
    return mtPlayCase->sideFlag[side ^ 1] == 0 ? 1 : 0;
}
