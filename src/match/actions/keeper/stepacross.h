// The keeper's step across toward a ball played near an attacker, with the
// second effort at a loose ball it may turn into, and the set dive of a
// penalty (state 147, gkState147, declared with the family's save handlers);
// gkTrySecondEffort is declared in secondeffort.h.
#pragma once
#include "match/actions/keeper/family_saves.h"
#include "match/actions/keeper/secondeffort.h"
