// The ball carrier's chase of a ball that got loose from his feet.
#include "match/teamai/runcalls.h"

#include "match/actions/basic/run.h"
#include "match/actions/shared.h"
#include "match/control/motion/support.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "runtime/motion.h"

namespace {

constexpr uint32_t kStandMotion = 0;
constexpr uint8_t kReceiveRunState = 27;
constexpr uint32_t kNoReceiveStep = 255;

}  // namespace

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
    if (p->actionState != 1) return;
    if (BallHolder == 0) {
        p->actionState = kReceiveRunState;
        p->actionStep = 0;
        plSetTargetClamped(person, mtBall->meetX, mtBall->meetZ);
        p->receiveStep = kNoReceiveStep;
        return;
    }
    if (mtBall->speed == 0 && p->motion && p->motion->motionId == kStandMotion) p->actionStep = RUN_STEP_RUN;
}
