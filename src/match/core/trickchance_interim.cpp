// Least body until the player parameters name the side-step's chance byte:
// the forced moves read it as a percentage among the player's parameters, but
// no word or bits are given for it. The stand-in reads the seven bits below
// the take-on flag.
#include "match/teamai/forced.h"

const HolderAbilityField HolderTrickChance{6, 24, 7};
