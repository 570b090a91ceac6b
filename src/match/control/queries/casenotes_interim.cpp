// Least bodies until the contact and keeper notes are kept in full: a
// contact is case code 6, a keeper's play case code 7.
#include "match/control/queries/casenotes.h"

#include "match/core/ballowner.h"

void plRefCaseNoteContact(int, int32_t) { mtPlayCase->current.code = 6; }
void plRefCaseNoteKeeper(int, int32_t, int32_t) { mtPlayCase->current.code = 7; }

// Nothing is noted for a kick until the kick notes are kept.
void plRefCaseNoteKick(int, int32_t) {}
