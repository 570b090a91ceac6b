// Least bodies until the team AI's ball decisions are built: the carrier
// neither wants a turn nor sees the ball run ahead. The chase of a loose
// ball sends a carrier whose ball nobody holds after it the way every other
// chaser goes for a free ball, by the receive run to its meet point (the
// carry touches only a ball he holds, so he ran over one lying at his feet);
// one who still holds a ball lying still that he stands beside goes to the
// running step, which takes him onto it: the carry's speeds and touches play
// every other ball, and a still one out of their reach kept a standing
// carrier beside it for good.
#include "match/teamai/runcalls.h"

#include "match/actions/basic/run.h"
#include "match/actions/shared.h"
#include "match/control/motion/support.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "runtime/motion.h"
#include "match/teamai/teamai.h"

int plCarrierWantsTurn(int) { return 0; }
int plCarrierBallAhead(int) { return 0; }

constexpr uint32_t kStandMotion = 0;
constexpr uint8_t kReceiveRunState = 27;
constexpr uint32_t kNoReceiveStep = 255;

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
