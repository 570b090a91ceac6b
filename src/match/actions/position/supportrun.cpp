// The set-up of a support run (action state 69): the point a team-mate
// called close to the caller makes for.
#include <algorithm>
#include <cmath>

#include "match/actions/actions.h"
#include "match/core/person.h"
#include "match/core/random.h"

namespace {

constexpr int32_t kSupportGap = 1280;  // 5 m: far enough off the caller to take a pass
constexpr float kGoalLineX = 13465.0f, kTouchLineZ = 8729.0f;

}  // namespace

// The run of mode 0 (a mate already near) has no point of its own in the
// state: it makes for the person's target point. It is put on the line from
// the caller out to the mate, at least the support gap away, on the pitch.
// The far modes work their point out from the words the caller set.
void actSupportSetup(int mate, int caller) {
    PersonRecord* m = mtPerson(uint32_t(mate));
    const PersonRecord* c = mtPerson(uint32_t(caller));
    if (m->kickChoice != 0 || m == c) return;
    const uint32_t dir = c->angleTo[m->index];
    const int32_t d = std::max(int32_t(std::sqrt(double(c->distTo[m->index]))), kSupportGap);
    m->targetX = std::clamp(c->pos[0] + float(mtCosMul(dir, d)), -kGoalLineX, kGoalLineX);
    m->targetZ = std::clamp(c->pos[2] + float(mtNegSinMul(dir, d)), -kTouchLineZ, kTouchLineZ);
}
