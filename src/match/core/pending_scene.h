// Match-state bytes the scene programs read and write, and two squad fields
// the period-end classification reads.
#pragma once
#include <cstdint>

struct SquadParamRecord;

extern uint32_t MatchResultSceneDone;  // 1 once the result scene has run for this match
extern uint8_t MatchSceneBlocked;      // while set the period-end scene does nothing
extern uint8_t MatchSceneBusy;         // cleared by the period-end scene every frame
extern uint8_t MatchSkipResult;        // the result scene is to be skipped
extern uint8_t MatchBallHidden;
extern uint8_t MatchShootoutFlag;      // set while a penalty shoot-out is on

// Status bit 2 of the squad entry: the player must leave injured.
int mtSquadMustLeaveInjured(const SquadParamRecord* record);
// The 2-bit condition value of the squad entry's personal word.
int mtSquadConditionValue(const SquadParamRecord* record);
