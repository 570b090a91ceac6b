#include "match/actions/keeper/savechoice.h"

#include <algorithm>
#include <cmath>

#include "match/actions/keeper/family.h"
#include "match/actions/keeper/family_kit.h"
#include "match/control/motion/support.h"
#include "runtime/motion.h"

using gkkit::F;

namespace {

bool behindLine(const PersonRecord* p, float x) { return x * gkkit::fdir(p) < -gkkit::GOAL_LINE_X; }

void startRetreat(PersonRecord* p, int motion) {
    if (p->motion) {
        sysMotionStart(p->motion, motion, 0);
        sysMotionBlendFromPose(p->motion, 8);
    }
}

}  // namespace

int gkTryRetreatLob(int n, uint32_t) {
    PersonRecord* p = gkkit::person(n);
    const BallRecord& b = *mtBall;
    const int last = std::min(F(48), BALL_PREDICT_STEPS);
    int i = -1;
    for (int k = 0; k < last; ++k)
        if (behindLine(p, b.predX[k])) {
            i = k;
            break;
        }
    if (i < 0) return 0;
    if (!(b.predY[i] <= -656.0f && b.predY[0] <= -608.0f && gkkit::coarse(b.dir, p->refDir) > 96 &&
          BallTouchTimer > float(F(16)) && gkkit::coarse(p->facing, p->gkGuardDir) <= 32 &&
          plGetOwnGoalDist2(n) <= 21233664u))
        return 0;
    int motion = -1;
    if (gkkit::coarse(p->gkGuardDir, b.dir) <= 48) {
        // Running back the way the ball flies: the back-pedal.
        if (gkkit::coarse(p->facing, b.dir) <= 16 && p->distSqToBall < 1048576u &&
            p->runSpeed > gkkit::tired(p, 5888) && behindLine(p, b.predX[gkkit::pathIndex(F(30))]))
            motion = 605;
    } else if (p->runSpeed <= gkkit::tired(p, 5376) && b.speed >= 8192) {
        const float x18 = b.predX[gkkit::pathIndex(F(18))];
        if (std::fabs(x18) < gkkit::GOAL_LINE_X && gkkit::coarse(p->gkGuardDir, b.dir) >= 122) {
            motion = 425;
            p->runSpeed = p->runSpeed * 8 / 10;
        }
    }
    if (motion < 0) return 0;
    startRetreat(p, motion);
    p->motionSpeed = p->runSpeed;
    p->actionState = GK_WATCH_BALL;
    p->actionStep = 192;
    return 1;
}
