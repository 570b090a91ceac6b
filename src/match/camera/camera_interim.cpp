// Least bodies until the match camera, replay and records are built.
#include "match/camera/camera.h"
#include "match/teamai/teamai.h"

#include <cstdint>
#include <cstring>

#include "match/camera/replay/replaydirector.h"
#include "match/camera/replay/replay.h"
#include "match/core/ball.h"
#include "match/core/frame.h"
#include "match/core/highlight.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "runtime/motion.h"
#include "match/core/openplay.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/rewind.h"

// The kinds the director does not play yet: the replay of an incident ends
// at once and play resumes where it left; a
// replay with no incident to go back to is the goal's, and it ends in the
// kick-off with the ball back on the centre spot (left in the net it would
// score again).
void rpInterimImmediateReplay() {
    if (mtReplayReturn[0] == 0) {
        ballReset();
        mtSetSeqState(SEQ_1_SITUATION, SIT_0_KICKOFF);
        return;
    }
    const uint8_t situation = mtReplayReturn[0], step = mtReplayReturn[1];
    mtReplayReturn[0] = 0;
    mtSetSeqState(SEQ_1_SITUATION, situation);
    mtSetSeqState(SEQ_2_STEP, step);
}

uint32_t recInterimHighlightPeriods;
void recHighlightPeriodStart() { recInterimHighlightPeriods++; }
