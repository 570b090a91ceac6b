// Team-AI routines the team step and the nearest-pair searches call, and the
// player AI's byte they read before its owner lands it.
#pragma once
#include "match/teamai/pending_throwin.h"  // taiPickThrowInRunner
#include <cstdint>

#include "match/teamai/controllers.h"  // taiControllerKind
#include "match/teamai/teamroutines.h"

extern uint8_t AiExcludedPerson;     // the player AI's excluded person, 0 none
