// Least body: the first active person's receiver and marker upkeep is left
// to the behaviours that already do it (behaviour 12 rates the pass lanes).
#include "match/ai/pending_bdisp.h"

void aiActivePersonStep(int) {}
