// Stand-in location of the side-step's chance byte until the player
// parameters name its word: the seven bits below the take-on flag.
#include "match/teamai/forced.h"

const HolderAbilityField HolderTrickChance{6, 24, 7};
