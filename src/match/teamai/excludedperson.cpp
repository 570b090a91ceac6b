// The player AI's excluded person: no rule of the player AI names one, so it
// stays 0 (nobody) and the intercept search leaves no behaviour-1 player out.
#include "match/teamai/excludedperson.h"
#include "match/teamai/formplace.h"  // taiPlacePerson
#include "match/teamai/restartzone.h"  // taiRestartRadius, taiPickThrowInRunner
#include <cstdint>
#include "match/teamai/controllers.h"  // taiControllerKind
#include "match/teamai/teamroutines.h"

uint8_t AiExcludedPerson;
