// The keeper's kick from the hands (state 148): the kicking motion his style
// and his place choose, and the launch at its event frame. The handler is
// declared with the family's other save and holding handlers.
#pragma once
#include "match/actions/keeper/family_saves.h"  // gkState148KickFromHands
