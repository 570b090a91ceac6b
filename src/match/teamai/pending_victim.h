// Team AI calls of the fouled-player and referee scenes.
#pragma once
#include <cstdint>

#include "match/teamai/halves.h"  // taiInAttackingHalf
#include "match/teamai/injury.h"  // taiStoreInjury, taiStoreInjuryExtra, taiApplyInjury

#include "match/teamai/absence.h"  // taiLeaveIfLongAbsenceP, taiAbsenceSetHealed
#include "match/teamai/referee.h"  // taiRefereeChooseSpot
