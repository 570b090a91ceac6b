#include "match/actions/aerial/onetouchcontact.h"

#include <cmath>
#include <cstdlib>

#include "match/actions/aerial/onetouchdir.h"
#include "match/control/abilities.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/match.h"
#include "match/core/sharedwords.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/squad.h"
#include "match/teamai/playtests.h"
#include <cstdint>
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

namespace {

// An ability field of the person's squad record, 0 without a record.
int32_t ability(const PersonRecord* p, AbilityField f) {
    const SquadParamRecord* sq = mtPersonSquad(p);
    return sq ? int32_t(mtAbilityBits(sq->ability, f)) : 0;
}

// The opposing side's active person within sqrt(limitSq) of the person.
bool oppWithin(const PersonRecord* p, int64_t limitSq) {
    const uint8_t o = taiSideActivePair[(p->side ^ 1) & 1][0];
    if (o == 0 || o == 255) return false;  // nobody active
    const PersonRecord* q = mtPerson(o % 23u);
    const int64_t dx = int32_t(q->pos[0] - p->pos[0]), dz = int32_t(q->pos[2] - p->pos[2]);
    return dx * dx + dz * dz < limitSq;
}

int clampStep(int k) {
    const int last = ballPathLength() - 1;
    return k < 0 || last < 0 ? 0 : k > last ? last : k;
}

int32_t distTo(float x, float y, float z, int k) {
    const int i = clampStep(k);
    const int64_t dx = int32_t(x - mtBall->predX[i]), dy = int32_t(y - mtBall->predY[i]),
                  dz = int32_t(z - mtBall->predZ[i]);
    return int32_t(std::sqrt(double(dx * dx + dy * dy + dz * dz)));
}

// The ball set onto the foot: half way between the contact point and the
// ball's predicted point the reach was measured against (a fast ball's present
// point lies a step short of it), at its predicted height (kept no lower than
// the contact for the scoop motions).
void snapBall(uint32_t motion) {
    BallRecord* b = mtBall;
    b->pos[0] = (BodyPoint[0] + b->predX[0]) / 2.0f;
    b->pos[2] = (BodyPoint[2] + b->predZ[0]) / 2.0f;
    b->pos[1] = b->predY[0];
    if ((motion == 119 || motion == 131 || motion == 170) && BodyPoint[1] > b->pos[1]) b->pos[1] = BodyPoint[1];
}

// Two strikers on one ball: it glances off both.
void deflect() {
    BallRecord* b = mtBall;
    b->dir = uint16_t(b->dir + mtRandomSpread(8192));
    b->vertSpeed += float(mtRandomSpread(1880));
    b->speed -= 1504;
    ballFindFrameWhen(0.0f, 1);
    BallLandingPoint[0] = int16_t(b->scratch.x);
    BallLandingPoint[1] = int16_t(b->scratch.z);
    if (KickLandingPoint[0] != BALL_POINT_NONE) {
        KickLandingPoint[0] = int16_t(b->scratch.x);
        KickLandingPoint[1] = int16_t(b->scratch.z);
    }
}

// The height gap a motion's contact allows; -1 when the contact fails on
// height whatever checkHeight says, 9999 when height is not tested.
int32_t heightTolerance(int person, uint32_t motion) {
    const float cy = BodyPoint[1], by = mtBall->predY[0];
    switch (motion) {
    case 263: case 255: return 96;
    case 119: case 146: return cy - by > 4.0f ? -1 : 60;  // the foot must come up under it
    case 690: return by - cy > 4.0f ? -1 : 60;
    case 902: case 903: case 904: case 906: case 907:
        return taiIsBallInHeightWindow(person, int(motion), by) ? 9999 : -1;
    default: return 60;
    }
}

}  // namespace

bool actStrikeContactTest(int person, uint8_t checkHeight, uint8_t snap) {
    PersonRecord* p = mtPerson(uint32_t(person));
    BallRecord* b = mtBall;
    if (BallHolder != p->index && b->state != 4) {
        if (ReceptionGuard) return false;  // up in a keeper's hands
        if (BallHolder == 0 && !(float(mtSteps(6)) < BallTouchTimer)) return false;  // touched too lately
    }
    const MotionCtrl* c = p->motion;
    if (!c) return false;
    const uint32_t m = c->motionId;
    mtMotionContactPoint(p, int(m), int(c->frame + (gFrameModeWord ? 0.6f : 0.4f)), p->facing, c->mirror);
    BodyPoint[0] += p->vel[0];
    BodyPoint[2] += p->vel[1];
    const int32_t tol = heightTolerance(person, m);
    if (tol < 0) return false;
    const int32_t dy = int32_t(BodyPoint[1] - b->predY[0]);
    if (checkHeight && std::abs(dy) > tol) {
        p->contactDist = 4096;
        return false;
    }
    const int64_t dx = int32_t(BodyPoint[0] - b->predX[0]), dz = int32_t(BodyPoint[2] - b->predZ[0]);
    if (dx * dx + dz * dz >= 2501) {
        p->contactDist = 4096;
        return false;
    }
    const int32_t dist = int32_t(std::sqrt(double(dx * dx + int64_t(dy) * dy + dz * dz)));
    p->contactDist = dist;
    if (b->state != 4) {
        if (snap) snapBall(m);
        return true;
    }
    // Struck already this touch: the first striker's foot decides.
    const uint8_t raw = LastToucherHistory[0];
    const uint32_t first = raw == 255 ? 1u : raw % 23u;
    if (first == 1 || first == 12) return false;  // a keeper's save stands
    if (b->touchKind != 11 && dist >= mtPerson(first)->contactDist) {
        deflect();
        return false;
    }
    if (snap) snapBall(m);
    mtPushLastToucher(p->index);
    p->contactDist = 2048;
    return true;
}

int32_t actStrikeContactDistNow(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    return distTo(BodyPoint[0] + p->vel[0], BodyPoint[1], BodyPoint[2] + p->vel[1], 0);
}

int32_t actStrikeContactDistNext(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const float n = float(mtSteps(2));
    const float dy = mtFrameRateFactor != 0.0f ? p->velY / mtFrameRateFactor : 0.0f;
    return distTo(BodyPoint[0] + n * p->vel[0], BodyPoint[1] + dy, BodyPoint[2] + n * p->vel[1], 1);
}

int32_t actKickSpeedFromBall(int person, int32_t speed, int32_t lift, int32_t headroom, int32_t base) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const BallRecord* b = mtBall;
    if (oppWithin(p, 65536) || p->contactFlag)
        headroom = (int32_t(plRescalePercent(uint32_t(ability(p, ABIL_B0)), 50)) + 900) * headroom / 1000;
    int32_t e = (std::abs(int32_t(b->vertSpeed)) / 3 + b->speed) * 70 / 100;
    const int32_t d = int32_t(mtAngleDiffAbs(p->moveDir, b->dir));
    if (d < 64) e = ((d + 192) / 3) * e / 64;  // a ball from behind brings less
    e = e < 6144 ? 6144 : e > 14336 ? 14336 : e;
    const int32_t k = (std::abs(lift) / 3 + speed) * 80 / 100;
    if (k > headroom + e) return headroom + e;
    const int32_t floor = base + (lift - 16) * 256;
    return k + floor >= e ? speed : e - floor;
}

uint16_t actKickDirError(int person, uint16_t dir) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const bool near = oppWithin(p, 65536) || p->contactFlag;
    const uint32_t m = p->motion ? uint32_t(p->motion->motionId) : 0;
    int32_t n;
    if (m == 119 || m == 120 || m == 131 || m == 148)
        n = near ? 8192 : 4096;
    else if (m == 146)
        n = BodyPoint[1] - 16.0f < mtBall->predY[0] ? 8192 : 4096;
    else
        n = near ? 2048 : 1024;
    return actKickDirToContact(person, uint16_t(dir + mtRandomSpread(n)));
}
