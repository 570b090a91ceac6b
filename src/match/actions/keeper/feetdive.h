// The keeper going down at the ball in front of an attacker (state 145):
// smothered into his hands, parried when it cannot be held, and the foul
// check when he meets the attacker. The handler is declared with the
// family's other save handlers.
#pragma once
#include "match/actions/keeper/family_saves.h"  // gkState145FeetDive
