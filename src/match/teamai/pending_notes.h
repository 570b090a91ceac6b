// Team AI values and tests the situation queries and escape directions ask,
// until the team AI builds them.
#pragma once
#include <cstdint>

struct SquadParamRecord;

extern uint8_t DelayFlag;                // the team AI's delay flag
extern uint8_t TeamAttackWeights[2][3];  // per team: weights of the attack sides

int taiMaskPlayersInState70();  // bit mask of the players in state 70 step 12
int taiState70HeldLong();       // one of them held it longer than 7 x the frame rate
int taiDelayLevelOk();          // level byte 0 or below 4
int taiBallOutOrShort();
int taiDelayTooLong();
// The class of the full absence length kept with the squad parameters: 0
// none, 1 under 21 days, 2 for 21 or more.
int taiGetInjuryClassFull(const SquadParamRecord* absence);
