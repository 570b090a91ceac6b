// Least answers: no behaviour is ended early and nobody holds a partner.
#include "match/ai/pending_mark2.h"

bool aiBehaviourShouldEnd(int, int) { return false; }
bool recBlocksPartner(int) { return false; }
