// The ball carrier's own tests (a turn he wants, a ball running on ahead of
// him) and his chase of a ball that got loose from his feet.
#include "match/teamai/runcalls.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include "match/actions/basic/run.h"
#include "match/actions/basic/run_kit.h"
#include "match/actions/common/shared.h"
#include "match/control/padcommand.h"
#include "match/control/motion/personops.h"
#include "match/core/ball.h"
#include "match/core/angles.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

#include <algorithm>

namespace {

constexpr uint32_t kStandMotion = 0;
constexpr uint32_t kNoReceiveStep = 255;
// More than one pad notch (an eighth of a turn) off the line his touches
// play the ball along: a turn the carry must slow for.
constexpr uint32_t kTurnAngle = 8192;
// The carry's own running pace (less tiredness): at or below it he turns
// with the ball at his feet without slowing for the turn first.
constexpr int32_t kCarryPace = 4352;
// The ball's point 4 frames on, in front within an eighth and past 256: out
// beyond the touch of his stride.
constexpr int kAheadFrames = 4;
constexpr uint32_t kAheadAngle = 8192;
constexpr int64_t kAheadDistSq = 256 * 256;

bool holds(int person) { return BallHolder != 0 && mtPerson(BallHolder) == mtPerson(uint32_t(person)); }

}  // namespace

// The carrier wants a turn when his steer points more than a notch off the
// line his touches play the ball along (his facing rounded to the nearest
// eighth, as the carry's touch takes it) while he runs faster than the
// carry's pace. Slower, he turns with the ball as he stands or walks on it:
// answering there left a standing carrier beside the ball waiting for a speed
// nothing asked, and let a dribbler told to turn back run on into a tackle.
int plCarrierWantsTurn(int person) {
    if (!holds(person) || ForcedDirCode == 0) return 0;
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (p->runSpeed <= mtTiredSpeed(p, kCarryPace)) return 0;
    const uint16_t steer = taiPadDirToAngle(ForcedDirCode);
    if (steer == PAD_NO_ANGLE) return 0;
    const uint16_t line = uint16_t((p->facing + 4096u) & 57344u);
    return mtAngleDiff(steer, line) > kTurnAngle ? 1 : 0;
}

// The ball runs ahead of its carrier when it rolls away in front of him,
// beyond his stride's touch, faster than his top speed: he must run at the
// speed that catches it, not his own. A ball his own touch sends on a little
// faster than he runs is the carry's ordinary touch; calling that ahead cut
// every pushed carry short and a pressed carrier was caught.
int plCarrierBallAhead(int person) {
    if (!holds(person)) return 0;
    const PersonRecord* p = mtPerson(uint32_t(person));
    const BallRecord& b = *mtBall;
    if (b.speed <= runkit::topSpeed(p)) return 0;
    const int i = ballPathIndex(taiFramesToSteps(kAheadFrames));
    const double dx = double(b.predX[i]) - p->pos[0], dz = double(b.predZ[i]) - p->pos[2];
    if (dx * dx + dz * dz <= double(kAheadDistSq)) return 0;
    const uint32_t to = mtAngleTo(p->pos[0], p->pos[2], b.predX[i], b.predZ[i]);
    return mtAngleDiff(to, p->facing) <= kAheadAngle ? 1 : 0;
}

// A ball nobody holds is chased as every other chaser goes for a free ball,
// by the receive run to its meet point (the carry touches only a ball he
// holds, so he would run on over one lying at his feet). One who still holds
// a ball lying still and stands beside it goes back to the running step,
// which takes him onto it: the carry's speeds and touches play every other
// ball, and a still one out of their reach kept a standing carrier beside it
// for good. The receive run picks its own foot and line, so the foot and
// direction asked with are not needed.
void taiChaseLooseBall(int person, int, uint32_t, int) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (p->actionState != ACT_1_RUN) return;
    if (BallHolder == 0) {
        p->actionState = ACT_27_RECEIVE_RUN;
        p->actionStep = 0;
        plSetTargetClamped(person, mtBall->meetX, mtBall->meetZ);
        p->receiveStep = kNoReceiveStep;
        return;
    }
    if (mtBall->speed == 0 && p->motion && p->motion->motionId == kStandMotion) p->actionStep = RUN_STEP_RUN;
}
