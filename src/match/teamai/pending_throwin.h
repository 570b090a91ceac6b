// Team AI services the throw-in and the restart placements call whose owners
// have not built them yet.
#pragma once
#include <cstdint>

#include "match/teamai/formplace.h"  // taiPlacePerson

#include "match/teamai/restartzone.h"  // taiRestartRadius, taiPickThrowInRunner
