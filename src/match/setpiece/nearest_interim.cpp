// Least bodies until the set-piece searches are built: plain sorts of a
// pitch side by squared distance (ties to the lower index).
#include "match/setpiece/nearest.h"

#include "match/core/ball.h"
#include "match/core/person.h"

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

void spPickNearestPairToPerson(int side, int person, int) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    SideNearestPair[side & 1][0] = p->nearest[side & 1][0];
    SideNearestPair[side & 1][1] = p->nearest[side & 1][1];
}
