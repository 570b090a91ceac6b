// Least body until the play case history and its queries are kept: with no
// committed case there is no tackle to note, so a run with the ball is code 4
// with the pass stage cleared, as every note leaves it.
#include "match/control/queries/casenotes.h"

#include "match/core/ballowner.h"

void plRefCaseNoteDribble(int) {
    mtPlayCase->caseCode = 4;
    mtPlayCase->heldFlag = 0;  // the stage byte of the case block
}

// Least body: the touch makes the person the case's kicker.
void plRefCaseNoteTouch(int person, int) { mtPlayCase->kicker = uint8_t(person); }
