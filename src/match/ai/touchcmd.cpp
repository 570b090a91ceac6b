/*
 * Pushes the ball on from the carrier's foot and then chooses the state he continues in. The kick
 * phase decides whether a touch happens at all, and only the ball's owner makes one. The touch
 * works out direction, speed and lift in that order, each using the one before, then kicks the
 * ball, records the holder and predicts the new path. It reads the old holder and the ball's old
 * motion, so those must not be overwritten earlier.
 */
#include "match/ai/touchcmd.h"
#include "match/core/actionstates.h"

#include <cmath>

#include "match/actions/basic/run_kit.h"
#include "match/actions/runon/receiverun.h"
#include "match/actions/common/shared.h"
#include "match/control/abilities.h"
#include "match/control/motion/kickstrength.h"
#include "match/control/motion/opponents.h"
#include "match/control/motion/personops.h"
#include "match/control/padcommand.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/squad.h"
#include "runtime/motion.h"

namespace {

constexpr uint32_t kPressed2 = 65536;  // an opponent's active person within 256 units

uint32_t field(const PersonRecord* p, AbilityField f) {
    const SquadParamRecord* r = mtPersonSquad(p);
    return r ? mtAbilityBits(r->ability, f) : 0u;
}
int32_t control(const PersonRecord* p) { return int32_t(plRescalePercent(field(p, ABIL_G0), 40)); }
int32_t reachHeight(const PersonRecord* p) { return int32_t(field(p, ABIL_BODY_SIZE)); }

// NaN becomes 0 and large values saturate, because converting an out-of-range float to int is
// undefined in C++.
int32_t truncInt(float f) {
    if (!(f == f)) return 0;
    if (f >= 2147483647.0f) return 2147483647;
    if (f <= -2147483648.0f) return -2147483647 - 1;
    return int32_t(f);
}

bool sideStepMotion(uint32_t m) { return m == 804 || m == 808 || m == 810; }
bool runOnMotion(uint32_t m) { return m == 48 || m == 803 || m == 804 || (m >= 807 && m <= 810); }

void touch(PersonRecord* p) {
    const int person = p->index;
    BallRecord& b = *mtBall;
    b.pos[1] = b.predY[0];
    const int32_t base = actBallFollowSpeed(person);
    const uint32_t m = p->motion ? p->motion->motionId : MOTION_NONE;
    uint32_t aim = p->facing;
    if (sideStepMotion(m)) aim = p->motion->mirror > 0 ? p->facing - 3072u : p->facing + 3072u;
    uint32_t dir = mtAngleApproach(plGetFacingOrForcedDir(person), aim & 0xFFFFu, 2048) & 0xFFFFu;
    int32_t speed = plKickStrengthVary(person, dir, base);
    // Turning away from the facing adds speed: a difference of 2048 adds 512.
    speed += plDashBoost(person) + int32_t(mtAngleDiff(p->facing, dir)) / 4;
    // Under pressure the touch is harder and less exact: with a random draw of 0, 4000 becomes
    // 5824.
    if (plDistToOppActive(person) <= kPressed2) {
        speed = (120 + mtRandom(20)) * speed / 100 + 1024;
        dir = (dir + uint32_t(mtRandomSpread(3072))) & 0xFFFFu;
    }
    const int32_t g = control(p);
    const uint32_t a = mtAngleDiff(dir, b.dir);
    if (a <= 16384) {
        // A touch within a quarter turn of the ball's path cannot kill its pace. With ball speed
        // 8000, angle 4000 and control 60 the floor is 5376; better control lowers it.
        const int32_t least = b.speed - int32_t(a) / 4 - 10 * g - 1024;
        if (speed < least) speed = least;
    }
    int32_t lift;
    // Someone other than the last holder must also absorb the ball's vertical speed, so this test
    // has to precede the assignment to BallHolder.
    if (BallHolder != p->index) {
        const int32_t n = (99 - g) / 15;
        lift = plKickAngleErrorSmall(person, truncInt(float(n) - b.vertSpeed / 752.0f)) + 2;
    } else {
        const int32_t h = (-148 - reachHeight(p)) * 144 / 183;
        if (float(h) <= b.predY[0]) lift = plKickAngleErrorSmall(person, (99 - g) / 20) + 2;
        else lift = truncInt(b.predY[0] / 24.0f);
    }
    // Read before the kick changes the ball's direction; a difference of 4096 adds 256 plus a
    // random part.
    const int32_t mm = int32_t(mtAngleDiffAbs(dir, b.dir)) / 16;
    ballKickWithCurve(uint32_t(person), dir, speed, lift + mm + mtRandom(mm));
    BallHolder = p->index;
    mtPlayCase->current.code = 16;
    mtPlayCase->current.spinCode = 0;
    ballPredictPath(FrameStepTable[24]);
    ToucherStreak = 1;
    ballNoteToucher(5);
    b.contactCountdown = FrameStepTable[3];
    b.spin = -3072 - mtRandom(1024);
    BallTouchTimer = -float(FrameStepTable[4]);
    b.reachCountdown = p->runSpeed >= p->topSpeed ? FrameStepTable[8] : FrameStepTable[4];
}

}  // namespace

int actCarrierTouch(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const uint8_t phase = runkit::kicked(p);
    if (phase == 1) return 1;
    // Phases 2 and 3 skip the touch but can still resume a saved state below.
    if (phase != 2 && phase != 3 && BallOwner == p->index) touch(p);
    if (p->resumeState != MT_RESUME_NONE) {
        const uint32_t m = p->motion ? p->motion->motionId : MOTION_NONE;
        if (runOnMotion(m)) {
            p->actionState = ACT_1_RUN;
            p->actionStep = 19;
        } else {
            actRestoreSavedState(person);
        }
        return 1;
    }
    if (phase == 3) return 1;
    // Reached only with no state to resume; a standing player gets action 0, a moving one the run
    // at step 18.
    ToucherStreak = 0;
    p->actionState = p->runSpeed == 0 ? 0 : 1;
    p->actionStep = p->runSpeed == 0 ? 0 : 18;
    return 1;
}
