// Least body until the play case notes are built: the note is kept for the
// tests and the case opens as a pass by the kicker.
#include "match/control/queries/casepass.h"

#include "match/core/ballowner.h"

CasePassNote plInterimLastPassNote;

void plRefCaseNotePass(int person, uint8_t receiver, int32_t kind, int8_t) {
    plInterimLastPassNote = {person, receiver, kind, plInterimLastPassNote.count + 1};
    mtPlayCase->caseCode = 1;
    mtPlayCase->kicker = uint8_t(person);
}
