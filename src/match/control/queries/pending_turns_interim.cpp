// Least body until the play case notes land: the touch is the case's kicker.
#include "match/control/queries/pending_turns.h"

#include "match/core/ballowner.h"

void plRefCaseNoteTouch(int person, int) { mtPlayCase->kicker = uint8_t(person); }
