// The keeper's close saves: the standing or stepping block that catches,
// deflects or punches the ball and tips a high one over the bar (states 140
// and 154, gkState140Block), and the body block that pushes it away at the
// motion's contact frame (state 144, gkState144). Both are declared with the
// family's other save handlers.
#pragma once
#include "match/actions/keeper/family_saves.h"
