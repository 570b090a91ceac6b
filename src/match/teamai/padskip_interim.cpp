// Least body of the team AI's skip test: the scene framework's own skip
// test over the pads that may skip.
#include "match/teamai/padskip.h"

#include "match/scenes/framework/personroutines.h"

int taiAnyPadSkip() { return scrSkipPressed() != 0 ? 1 : 0; }
