// Match words and squad fields the fouled-player scenes read and write.
#pragma once
#include <cstdint>

#include "match/core/pending_react.h"  // mtSquadReturnMinute

struct SquadParamRecord;

extern uint8_t MatchTimeOption;  // 0..5: the clock's ticks per game minute scale with it + 1
extern uint8_t FouledPerson;     // the referee's injury record: the fouled person
// The player's treatment flag and return minute of the squad entry.
uint8_t* mtSquadTreatmentFlag(const SquadParamRecord* record);
// The squad entry's scene flag byte (set while a scene holds the player).
uint8_t* mtSquadSceneFlag(const SquadParamRecord* record);
