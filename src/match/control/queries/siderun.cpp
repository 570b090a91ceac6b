// The side-run flags the celebration's route scan reads. Nothing in the
// match sets them yet; the player AI's plan step clears them.
#include "match/control/queries/siderun.h"

uint8_t plSideRunFlag[2];
