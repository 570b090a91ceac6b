// Team AI calls of the fouled-player and referee scenes.
#pragma once
#include <cstdint>

#include "match/teamai/halves.h"  // taiInAttackingHalf
#include "match/teamai/injury.h"  // taiStoreInjury, taiStoreInjuryExtra, taiApplyInjury

struct AbsenceRecord;

// 1 when the person stands in the half his side attacks.
// The long-absence handling for 21 days or more; 1 when it applied.
int taiLongInjuryCheck(int person);
void taiSetAbsenceElapsed(AbsenceRecord* record, int days);
// The referee's waiting place for the coming restart into targetX/targetZ.
void taiRefereeRestartPlace(int referee, int flag);
// Starts the player's absence (he leaves for treatment).
void taiStartAbsence(int person);
