// Least body until the play case notes land: the clearance is not noted.
#include "match/control/queries/pending_dribble.h"

void plRefCaseNoteCode2(int, int) {}
