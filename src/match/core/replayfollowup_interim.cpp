// Least body of the match core's follow-up after a stored scene's replay:
// play goes back to the situation and step of the incident that asked for
// the replay, as the replay's other least body does; with none it goes on
// in open play.
#include "match/core/replayfollowup.h"

#include "match/core/openplay.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"

void mtReplayFollowUp() {
    const uint8_t situation = mtReplayReturn[0] ? mtReplayReturn[0] : uint8_t(SIT_1_OPEN_PLAY);
    const uint8_t step = mtReplayReturn[0] ? mtReplayReturn[1] : 0;
    mtReplayReturn[0] = 0;
    mtSetSeqState(SEQ_1_SITUATION, situation);
    mtSetSeqState(SEQ_2_STEP, step);
}
