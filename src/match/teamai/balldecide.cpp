// The ball-play decisions the receive, touch and strike states ask before a
// person plays the ball.
#include <cmath>
#include <cstdint>

#include "match/actions/ballturn.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/teamai/strikeseams.h"
#include "match/teamai/teamai.h"

namespace {

// The awkward-ball answer, once per handler call (bits of PersonStepFlags).
constexpr uint32_t kAwkwardDone = 16, kAwkwardYes = 32;
uint8_t awkwardPerson = 255;  // whose answer the bits hold

uint32_t diff(uint32_t a, uint32_t b) { return mtAngleDiffAbs(a & 0xFFFFu, b & 0xFFFFu); }
int S(int frames) { return taiFramesToSteps(frames); }
// A prediction entry held to the usable path.
int at(int k) {
    const int last = ballPathLength() - 1;
    return k < 0 ? 0 : k > last ? (last < 0 ? 0 : last) : k;
}

}  // namespace

int taiIsBallAwkward(int person, uint32_t dir, int k) {
    if ((PersonStepFlags & kAwkwardDone) && awkwardPerson == person) return (PersonStepFlags & kAwkwardYes) ? 1 : 0;
    const PersonRecord* P = mtPerson(uint32_t(person));
    const BallRecord* b = mtBall;
    const int i = at(k);
    const uint32_t toBall = mtAngleTo(P->pos[0], P->pos[2], b->predX[i], b->predZ[i]);
    const uint32_t along = diff(dir, b->dir);
    bool yes = std::fabs(b->predX[at(S(8) + k)]) > 13465.0f && along <= 49;
    // Running away from him along his line to it, fast and rising or above his hips.
    if (!yes && diff(toBall, b->dir) <= 49 && b->predSpeed[i] > 8192)
        yes = b->predVertSpeed[i] < -4512 || b->predY[i] < float(mtReachHeight(uint32_t(person), 144));
    if (!yes) {
        // Across him and fast: away from both goals a quicker ball still counts as playable.
        const uint32_t aim = diff(dir, toBall);
        const int32_t limit = P->ownGoalDist2 > 16777216u && P->oppGoalDist2 > 16777216u ? 12288 : 10240;
        const bool inLine = aim <= 40 || (aim <= 56 && P->runSpeed < (320 - int32_t(P->tiredness)) * 12);
        yes = inLine && b->predSpeed[i] > limit && along >= 16 && along < 97;
    }
    awkwardPerson = uint8_t(person);
    PersonStepFlags = (PersonStepFlags & ~kAwkwardYes) | kAwkwardDone | (yes ? kAwkwardYes : 0u);
    return yes ? 1 : 0;
}
