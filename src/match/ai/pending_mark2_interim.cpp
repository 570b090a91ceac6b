// Least answer: every person has room for a forward run.
#include "match/ai/pending_mark2.h"

bool aiFreeSpaceEligible(int) { return true; }
