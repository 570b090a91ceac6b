// The first active person's step: his team-mates' pass lanes are rated every
// frame, so the pass pickers read this frame's lanes and accept him as the
// side's rated holder. Still a least body for the rest of the step: the
// marker and receiver upkeep of a computer restart taker is not done here.
#include "match/ai/pending_bdisp.h"

#include "match/ai/passlane.h"

void aiActivePersonStep(int person) { aiRatePassLanes(person); }
