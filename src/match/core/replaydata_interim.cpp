// Least body until the match core keeps the data its replay reads: a plain
// record that nothing in the match writes, so no shooter, no touchers, the
// event at the centre spot, the capture not armed and no set-piece timing.
#include "match/core/replaydata.h"

MtReplayData mtReplayData = {255, {255, 255, 255}, {0, 0, 0}, 0, 0, 255, 0, 0, {0, 0}};

void mtReplayDataReset() { mtReplayData = MtReplayData{255, {255, 255, 255}, {0, 0, 0}, 0, 0, 255, 0, 0, {0, 0}}; }
