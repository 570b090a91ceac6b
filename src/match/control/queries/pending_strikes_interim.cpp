// Least bodies of the kick and tackle notes: nothing is noted.
#include "match/control/queries/pending_strikes.h"

void plRefCaseNoteKick(int, int32_t) {}
int plRefCaseNoteTackle(int, uint8_t) { return 0; }
