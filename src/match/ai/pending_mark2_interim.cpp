// Least answers: no behaviour is ended early, nobody holds a partner and
// every person has room for a forward run.
#include "match/ai/pending_mark2.h"

bool aiBehaviourShouldEnd(int, int) { return false; }
bool recBlocksPartner(int) { return false; }
bool aiFreeSpaceEligible(int) { return true; }
