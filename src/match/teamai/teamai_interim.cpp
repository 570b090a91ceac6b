#include "match/teamai/teamai.h"
#include "match/teamai/modefive.h"
#include "match/actions/ballturn.h"
#include "match/ai/behaviour.h"
#include "match/ai/schedule.h"

#include <array>
#include <cstring>


#include "match/actions/actions.h"
#include "match/actions/handlers.h"
#include "match/actions/ballcontact.h"
#include "match/actions/keeper/family.h"
#include "match/actions/keeper/frame.h"
#include "match/actions/knocked.h"
#include "match/control/motion/collisions.h"
#include "match/control/control.h"
#include "match/control/motion/speed.h"
#include "match/core/dressing.h"
#include "match/core/person.h"
#include "runtime/motion.h"
#include "match/camera/camera.h"
#include "match/core/pitch.h"
#include "match/core/frame.h"
#include "match/core/seqstate.h"
#include "match/core/ballowner.h"
#include "match/control/padcommand.h"
#include "match/teamai/pending_hmove.h"

#include <algorithm>




// Dresses the players again (their looks and sizes follow the roster slots
// they now stand for); the files of their models, textures and looks are
// not rebound, so the kick-off never waits on the file queues.
uint8_t RedressStepPending;
void taiRequestRedressAll() {
    taiDressAllPlayers();
    RedressStepPending = 1;
}

#include <cmath>

#include "match/core/angles.h"
#include "match/core/ball.h"
#include "runtime/motion.h"



#include "match/core/person.h"

#include "match/camera/camera.h"
#include "match/core/seqstate.h"
#include "match/core/shootout.h"

void taiRestartReset() {}
void taiOpenPlayStep(int) {}
void taiMode5Check() {}
void taiPlayDecisionStep() {}
void taiSetPieceAiReset() {}
void taiRestartAiStep() {}
void taiRestartReselect() {}
// In: past a goal line between the posts and under the crossbar.
int taiGoalTest() {
    const BallRecord& b = *mtBall;
    const bool in = std::fabs(b.pos[0]) >= 13465.0f && std::fabs(b.pos[2]) < 916.0f && b.pos[1] > -624.0f;
    if (in && mtGetSeqState(1) == 8) recInterimShootoutGoal(mtShootout.kickCount & 1);
    return in ? 1 : 0;
}




uint32_t taiInterimPeriodResets, taiInterimStartSteps;
void taiPeriodReset() { taiInterimPeriodResets++; }
void taiStartStep() { taiInterimStartSteps++; }
