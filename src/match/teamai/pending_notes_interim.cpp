// Least bodies: even attack weights unset.
#include "match/teamai/pending_notes.h"

uint8_t TeamAttackWeights[2][3];
