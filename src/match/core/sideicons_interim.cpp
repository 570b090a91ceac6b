// Least bodies until the match core keeps its sides' icon flags and icon-set
// byte: they answer what they were told, so a match sets none of them.
#include "match/core/teamblock.h"

MtSideIconsInterim mtSideIconsInterim;

uint8_t mtSideIconFlags(int side) { return mtSideIconsInterim.flags[side & 1]; }
uint8_t mtSideIconSet(int side) { return mtSideIconsInterim.set[side & 1]; }
