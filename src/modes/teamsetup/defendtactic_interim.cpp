// Least body until the side set-up record's defending tactic is placed: the
// player AI's shape and ball rules read a tactic value and its mode from the
// record, but which of its bytes hold them is not said. Both teams keep the
// middle value, unchanged by its mode.
#include "modes/teamsetup/teamsetup.h"

uint8_t TeamDefendTactic[2] = {50, 50};
uint8_t TeamDefendTacticMode[2] = {1, 1};
