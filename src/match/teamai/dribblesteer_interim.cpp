// Stand-in location of the dribbler's pace on the ball until the player
// parameters name its word: the ball-control bits of word 2.
#include "match/teamai/dribblesteer.h"

const HolderAbilityField HolderAbilityF{2, 21, 7};
