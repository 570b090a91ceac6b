// The squad entries' trait word and personality byte: nobody is a leader,
// everybody may pair off to talk.
#include "match/core/squadtraits.h"

uint32_t mtSquadTraitWord(const SquadParamRecord*) { return 0; }
uint8_t mtSquadPersonality(const SquadParamRecord*) { return 1; }
