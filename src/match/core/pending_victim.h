// Match words and squad fields the fouled-player scenes read and write.
#pragma once
#include <cstdint>

struct SquadParamRecord;

extern uint8_t MatchTimeOption;  // 0..5: the clock's ticks per game minute scale with it + 1
extern uint8_t FouledPerson;     // the referee's injury record: the fouled person
// The player's treatment flag and return minute of the squad entry.
uint8_t* mtSquadTreatmentFlag(const SquadParamRecord* record);
uint8_t* mtSquadReturnMinute(const SquadParamRecord* record);
// Sets the pending bit of overlay caption request 20.
void mtHudRequest20Post();
