// Least bodies until the set-piece searches are built: plain sorts of a
// pitch side by squared distance (ties to the lower index).
#include "match/setpiece/nearest.h"

#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/motionctl.h"

uint8_t SideNearestPair[2][2] = {{255, 255}, {255, 255}};

void spSortSideByDistTo(int side, float x, float z, int withKeeper) {
    const int g = side & 1;
    const int first = g * 11 + 1 + (withKeeper ? 0 : 1), last = g * 11 + 11;
    double best[2] = {1e30, 1e30};
    uint8_t pick[2] = {255, 255};
    for (int i = first; i <= last; ++i) {
        const double dx = mtPersons[i].pos[0] - x, dz = mtPersons[i].pos[2] - z;
        const double d = dx * dx + dz * dz;
        if (d < best[0]) {
            best[1] = best[0];
            pick[1] = pick[0];
            best[0] = d;
            pick[0] = uint8_t(i);
        } else if (d < best[1]) {
            best[1] = d;
            pick[1] = uint8_t(i);
        }
    }
    SideNearestPair[g][0] = pick[0];
    SideNearestPair[g][1] = pick[1];
}

// Until the defensive sort is built: the side's outfield pair nearest the ball.
void spSortSideForDefence(int side, int, int) { spSortSideByDistTo(side, mtBall->pos[0], mtBall->pos[2], 0); }

void spPickNearestPairInReach(int side, float x, float z, int flags) { spSortSideByDistTo(side, x, z, flags & 1); }

void spPickNearestPairToPerson(int side, int person, int) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    SideNearestPair[side & 1][0] = p->nearest[side & 1][0];
    SideNearestPair[side & 1][1] = p->nearest[side & 1][1];
}

uint8_t FreeKickFlipFlag;

uint8_t spPickNearestPairInCone(int side, float x, float z, uint32_t dir, uint32_t halfAngle, uint32_t range2) {
    const int g = side & 1;
    double best[2] = {1e30, 1e30};
    uint8_t pick[2] = {255, 255};
    const float ahead = float(FrameStepTable[4]);
    for (int i = g * 11 + 1; i <= g * 11 + 11; ++i) {
        const PersonRecord& o = mtPersons[i];
        if (!mtMotionCtrlInPlay(o.motion) || i == BallHolder) continue;
        const double dx = o.pos[0] - x, dz = o.pos[2] - z;
        const double d = dx * dx + dz * dz;
        if (d > double(range2)) continue;
        // Close persons are taken in a wider cone.
        uint32_t tol = halfAngle;
        if (d < 256.0 * 256.0 && tol < 39) tol = 39;
        else if (d < 512.0 * 512.0 && tol < 23) tol = 23;
        else if (d < 768.0 * 768.0 && tol < 11) tol = 11;
        const uint32_t a = mtAngleTo(x, z, o.pos[0] + o.vel[0] * ahead, o.pos[2] + o.vel[1] * ahead);
        if (mtAngleDiffAbs(a, dir) > tol) continue;
        if (d < best[0]) {
            best[1] = best[0];
            pick[1] = pick[0];
            best[0] = d;
            pick[0] = uint8_t(i);
        } else if (d < best[1]) {
            best[1] = d;
            pick[1] = uint8_t(i);
        }
    }
    SideNearestPair[g][0] = pick[0];
    SideNearestPair[g][1] = pick[1];
    return pick[0];
}

// The nearest two to the ball, the keeper included.
