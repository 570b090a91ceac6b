// Least bodies of the match core's record steps that no rule describes
// beyond their callers' one line. The scoreboard sequencer only runs while the
// score-update byte is set and nothing sets it; it ends the sequence. The
// countdown byte the foul decision counts down has no writer. The per-minute
// statistics of open play's every fourth frame are done by the minute
// tracking each live frame, so it does nothing. Situation 28's entry and exit
// steps are its start and preparation, which wait on the set-piece layer's
// restart preparation, walking test and substitution handling (undescribed):
// until then they go straight on to the scene checks and the set-up.
#include "match/camera/camera.h"

#include "match/core/frame.h"
#include "match/core/openplay.h"
#include "match/core/seqstate.h"

void recScoreUpdateStep() { mtScoreUpdateByte = 0; }
uint8_t recMatchCountdown;
void recMinuteStatsStep() {}
void recRestartEntryStep() { mtSetSeqState(SEQ_2_STEP, PLACED_1_SCENE_CHECK); }
void recRestartExitStep() { mtSetSeqState(SEQ_2_STEP, PLACED_6_SETUP); }
