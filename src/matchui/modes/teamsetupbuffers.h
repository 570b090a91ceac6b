// The per-team default-tactics tables that the database start-up loads
// (file 1, parts 7, 8 and 9) for team set-up. While tsTeamTablesLoaded is 0
// every team takes team set-up's fixed tables.
#pragma once
#include <cstdint>

constexpr int TS_TEAM_TABLE_ROWS = 202;  // team ids 0..201
constexpr int TS_TACTICS_ENTRY_BYTES = 63;
constexpr int TS_PARAMS6_BYTES = 6;
constexpr int TS_PARAMS36_BYTES = 36;

extern uint8_t tsTeamParams6Table[TS_TEAM_TABLE_ROWS][TS_PARAMS6_BYTES];
extern uint8_t tsTeamTacticsTable[TS_TEAM_TABLE_ROWS][TS_TACTICS_ENTRY_BYTES];
extern uint8_t tsTeamParams36Table[TS_TEAM_TABLE_ROWS][TS_PARAMS36_BYTES];
extern uint8_t tsTeamTablesLoaded;

// Team set-up's saved team records: ten per side, the ones a player stores
// and loads in the set-up screen's side panel; null outside sides 0..1 and
// slots 0..9. The start-up reset empties all twenty with team set-up's
// default record of the empty team (id 0xFFFF).
constexpr int TS_SAVED_RECORD_SIDES = 2;
constexpr int TS_SAVED_RECORDS = 10;
constexpr int TS_SAVED_RECORD_BYTES = 628;
uint8_t* tsSideSavedRecord(int side, int slot);
void tsInitTeamRecord(uint8_t* record628, uint32_t teamId);
