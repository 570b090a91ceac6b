// Least bodies of the match core's record steps that no rule describes
// beyond their callers' one line (the records' own rules name none of them). The scoreboard sequencer only runs while the
// score-update byte is set and nothing sets it; it ends the sequence. The
// countdown byte the foul decision counts down has no writer. The per-minute
// statistics of open play's every fourth frame are done by the minute
// tracking each live frame, so it does nothing.
#include "match/camera/camera.h"

#include "match/core/frame.h"

void recScoreUpdateStep() { mtScoreUpdateByte = 0; }
uint8_t recMatchCountdown;
void recMinuteStatsStep() {}
