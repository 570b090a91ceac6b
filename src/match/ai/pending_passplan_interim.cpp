/*
 * Answers affinity 0 for every pair, so no team-mate stands out.
 */
#include "match/ai/pending_passplan.h"

int plTeammateAffinity(int, int) { return 0; }
