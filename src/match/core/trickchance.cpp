// The side-step's chance among the player's parameters: the forced moves read
// it as a percentage, from the seven bits below the take-on flag.
#include "match/teamai/forced.h"

const AbilityField HolderTrickChance{6, 24, 7};
