// Yes-or-no tests about a person and the ball that the behaviour dispatch,
// the keeper's control decision, the chase controller and the plans ask.
// None of them changes the person or its plan.
#pragma once
#include <cstdint>

#include "match/core/squad.h"  // AbilityField

// Where the tests read the player parameters the squad record packs.
extern const AbilityField HolderTrickFlag;    // the take-on flag
extern const AbilityField HolderAbilityG;     // 7-bit, rescaled from 40
extern const AbilityField HolderAbilAerial;   // 6-bit reach in the air

int aiMayGoForBall(int person);                  // may the person go for the ball at all
int aiSideTurnCheck(int person, uint32_t angle);  // may the holder turn toward angle
int taiBallLowAtReach(int person);                // 1 when the ball is within reach height at the reach frame
int aiBallUnderThreat(int person);                // 1 when the holder must release now
int aiOutrunCheck(int person, int opponent);      // 1 when the holder can outrun that opponent
int aiCanOutrunPressure(int person);              // 1 when every close opponent can be outrun

// 1 when a back pass to the own keeper is on: the holder faces back in his
// own half and the line to a keeper rated a good receiver is free.
int aiBackPassToKeeperCheck(int person);
