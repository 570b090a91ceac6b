// Team-AI routines the team step and the nearest-pair searches call before
// their owners land them.
#pragma once
#include "match/teamai/pending_throwin.h"  // taiPickThrowInRunner
#include <cstdint>

#include "match/teamai/teamroutines.h"

// 0 no controller record holds the person; 1 its record assists; 2 it does not.
int taiControllerKind(int person);
extern uint8_t AiExcludedPerson;     // the player AI's excluded person, 0 none
