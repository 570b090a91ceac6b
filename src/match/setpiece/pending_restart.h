// Services the restart chain calls whose owners have not built them yet.
#pragma once
#include <cstdint>

struct SquadParamRecord;

// The match winner's forced result: set when a match cannot go on.
extern uint8_t mtForcedResultFlag;
extern uint8_t mtForcedWinner;  // 1: side 1 wins
// 1 once the running period has its end tick (the kick-off has been taken).
int taiPeriodHasEndTick();
// Steps the player has been down injured.
int taiInjuryCounter(int person);
