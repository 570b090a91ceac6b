// A defender whose neutral behaviour ends at once (outside his own box) is
// handed a new one only when the team AI picks him; until then nothing else
// moves him, so he goes where the shape wants him this frame.
#include "match/actions/position/standstep.h"
#include "match/core/actionstates.h"

#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/movetargets.h"

namespace {

constexpr uint8_t kDefendShape = 36, kAfterBehaviour = 255;

}  // namespace

void actStandStep(int person, int target) {
    if (target != kAfterBehaviour || mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY) return;
    PersonRecord* p = mtPerson(uint32_t(person));
    // Step 0 of behaviour 36 after the handler: it left and was handed out
    // again without its move step.
    if (p->actionState != ACT_7_MOVE_TO_POSITION || p->behaviour != kDefendShape || p->behaviourSub != 0) return;
    aiMoveToPoint(person, p->aiHomeX, p->aiHomeZ);
}
