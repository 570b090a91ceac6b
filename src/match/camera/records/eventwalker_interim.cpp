// Least bodies of the event cursor's calls, which only the cursor's own step
// describes: the cursor is a record of its own that nothing in a match moves
// yet, and no rule says how its phases and two
// entry handlers map onto the event walker's stages and consumer (whose
// start keeps the chain's start, not the cursor's position). The phase table
// holds only the idle phase and the entry handlers only count their calls.
#include "match/camera/records/eventwalker.h"

#include "match/camera/fixedpoints.h"

uint32_t recInterimEntryCalls[2];

void evPhaseRunner(EventCursor* cursor, uint32_t to) {
    // Only phase 0 exists yet; a phase past it counts as done.
    for (int guard = 0; guard < 256 && cursor->phase == 0 && evPhaseIdle(0) != 0; ++guard) {
    }
    cursor->prevPos = cursor->pos;
    cursor->newPos = uint16_t(to);
    cursor->phase = 1;
}

void recEventEntryHandler(uint32_t h, EventCursor*) {
    if (h < 2) ++recInterimEntryCalls[h];
}
