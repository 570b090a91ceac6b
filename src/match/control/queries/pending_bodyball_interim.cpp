// Least bodies: a contact is case code 6, a keeper's play case code 7.
#include "match/control/queries/pending_bodyball.h"

#include "match/core/ballowner.h"

void plRefCaseNoteContact(int, int32_t) { mtPlayCase->caseCode = 6; }
void plRefCaseNoteKeeper(int, int32_t, int32_t) { mtPlayCase->caseCode = 7; }
