// Least body of the squad's trait word the conceding side reads.
#include "match/scenes/programs/concede.h"

// No player carries the leader trait.
uint32_t scrSquadTraitWord(const PersonRecord*) { return 0; }
