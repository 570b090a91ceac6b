// Least bodies of the team-AI questions the turns with the ball ask, until
// the team AI's person queries are built.
#include <cmath>

#include "match/actions/ballturn.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

namespace {
double dist2(const PersonRecord* p, float x, float z) {
    const double dx = double(p->pos[0]) - x, dz = double(p->pos[2]) - z;
    return dx * dx + dz * dz;
}
}  // namespace

// The ball controller plays the ball; a loose ball goes to whoever is
// nearer than the nearest opponent. Kept once per handler call in bits 2
// (computed) and 3 (the answer) of the frame flags, for the person they were
// computed for: a handler asking about another person gets that person's
// own answer.
namespace {
uint8_t taiWinBallCachePerson = 255;  // whose answer bits 2 and 3 hold
}  // namespace
int taiCanWinBallNow(int person) {
    if ((PersonStepFlags & 4u) && taiWinBallCachePerson == person) return (PersonStepFlags >> 3) & 1u;
    taiWinBallCachePerson = uint8_t(person);
    int yes = person == BallHolder ? 1 : 0;
    if (!yes && BallHolder == 0) {
        const PersonRecord* p = mtPerson(uint32_t(person));
        const int other = (p->side ^ 1) & 1;
        spSortSideByDistTo(other, mtBall->pos[0], mtBall->pos[2], 1);
        const uint8_t o = SideNearestPair[other][0];
        yes = o == 255 || dist2(p, mtBall->pos[0], mtBall->pos[2]) <=
                              dist2(mtPerson(o), mtBall->pos[0], mtBall->pos[2]);
    }
    PersonStepFlags = (PersonStepFlags & ~8u) | 4u | (yes ? 8u : 0u);
    return yes;
}
