// The team AI's looks at the goal before a shot: whether the keeper comes out
// (then the shot is chipped over him or slid in low), and whether the line from
// the ball to the middle of the goal is free of every opponent who could get
// to it.
#include "match/teamai/strikecalls.h"

#include "match/core/actionstates.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/persontest.h"

namespace {

constexpr double kKeeperReach = 1024.0;  // a keeper near the line dives across to the middle
constexpr double kBodyReach = 192.0;     // an outfield player's body and foot in the way
constexpr int kAimStep = 6;              // the ball point the aim is taken from (frame-step entry)
constexpr double kWideRatio = 2.414;     // tan 67.5 degrees: wider than that the mouth is not in sight

// The keeper's states that leave him out of a shot's way: on the ground,
// diving at the shooter's feet, coming out (the placed shot's set as well).
bool keeperComesOut(uint32_t state) { return state == ACT_16_KNOCKED_DOWN || state == GK_157_COME_OUT || state == GK_145_FEET_DIVE; }

}  // namespace

// A keeper off his feet or rushing out leaves room over him and past him,
// not for a full-blooded strike at his body.
int taiPreferLowShot(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const PersonRecord* k = mtPerson(uint32_t((1 - (p->side & 1)) * 11 + 1));
    return mtPersonIsActive(k) && keeperComesOut(k->actionState) ? 1 : 0;
}

// The direction from the ball toward (gx, 0) when no opponent stands within
// his reach of that line, else 0. Only mode 0 is asked.
uint32_t taiFindOpenGoalDir(int person, float gx, int) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int k = ballPathIndex(FrameStepTable[kAimStep]);
    const double bx = mtBall->predX[k], bz = mtBall->predZ[k];
    const double dx = double(gx) - bx, dz = -bz;
    const double len2 = dx * dx + dz * dz;
    // From on or beyond the goal line, or from far out to the side, there is
    // no goal to see, open or not.
    const double ahead = gx > 0.0f ? dx : -dx;
    if (ahead <= 0.0 || (bz < 0.0 ? -bz : bz) > kWideRatio * ahead) return 0;
    const int first = (1 - (p->side & 1)) * 11 + 1;  // the other side's keeper, then its outfield
    for (int i = first; i < first + 11; ++i) {
        const PersonRecord* o = mtPerson(uint32_t(i));
        if (!mtPersonIsActive(o)) continue;
        const double ox = double(o->pos[0]) - bx, oz = double(o->pos[2]) - bz;
        const double t = (ox * dx + oz * dz) / len2;
        // Behind the ball only a man on it blocks; one standing in the goal
        // blocks at its middle.
        const double u = t < 0.0 ? 0.0 : t > 1.0 ? 1.0 : t;
        const double ex = ox - u * dx, ez = oz - u * dz;
        const double reach = t <= 0.0 || i != first ? kBodyReach : kKeeperReach;
        if (ex * ex + ez * ez < reach * reach) return 0;
    }
    const uint32_t dir = mtAngleTo(float(bx), float(bz), gx, 0.0f) & 0xFFFFu;
    return dir != 0 ? dir : 1;  // 0 answers "none": straight down +x is aimed a 65536th off
}
