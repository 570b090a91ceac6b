// The keeper's save choice asks these of the person's motion: how far he is
// from the ball's predicted point, whether he is still getting up, and
// whether he may leave a ball that runs over his goal line wide of the goal.
#include "match/teamai/keeperline.h"
#include "match/core/reads.h"
#include <cstdint>

#include <cmath>

#include "match/actions/keeper/family_kit.h"
#include "match/core/ballowner.h"
#include "match/core/pitch.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

namespace {

constexpr float kGoalMouthZ = 1024.0f;  // the goal mouth and the posts, as the goal-mouth test takes it

}  // namespace

uint32_t plDistSqToPredBall(int person, int frame) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int i = mtPredictStep(frame);
    const int64_t d = mtDistSqWhole(p->pos[0], p->pos[2], mtBall->predX[i], mtBall->predZ[i]);
    return d > int64_t(UINT32_MAX) ? UINT32_MAX : uint32_t(d);
}

int gkIsRecovering(int keeper) {
    const PersonRecord* p = mtPerson(uint32_t(keeper));
    if (!p->motion) return 0;
    const int m = int(p->motion->motionId);
    const float f = p->motion->frame;
    return (m == 645 && f < 34.0f) || (m == 678 && f < 16.0f) ? 1 : 0;
}

// He lets the ball go only for a goal kick: an opponent touched it last and
// its path crosses his goal line wide of the goal mouth.
int gkMayLeaveLine(int keeper) {
    const PersonRecord* p = mtPerson(uint32_t(keeper));
    const uint8_t last = LastToucherHistory[0];
    if (last == 255 || mtPerson(uint32_t(last % MT_PERSONS))->side == p->side) return 0;
    const float sign = (p->side & 1) ? -1.0f : 1.0f;
    int steps = taiFramesToSteps(224);
    if (steps > BALL_PREDICT_STEPS) steps = BALL_PREDICT_STEPS;
    for (int i = 0; i < steps; ++i) {
        if (mtBall->predX[i] * sign >= -MT_HALF_LENGTH) continue;
        return std::fabs(mtBall->predZ[i]) > kGoalMouthZ ? 1 : 0;
    }
    return 0;
}
