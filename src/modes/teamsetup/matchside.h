// A match side's tactics, takers and manager profile from its team's default
// tables, as every match start sets up both sides.
#pragma once
#include <cstdint>

constexpr int TS_TEAM_TABLE_ROWS = 202;  // team ids 0..201
constexpr int TS_TACTICS_ENTRY_BYTES = 63;
constexpr int TS_PARAMS6_BYTES = 6;
constexpr int TS_PARAMS36_BYTES = 36;
constexpr int TS_PROFILE_BYTES = 16;

// Side set-up record bytes written at match start.
constexpr int TS_SIDE_FORMATION = 517;  // depths and lateral places of the active slot
constexpr int TS_SIDE_CODES = 537;      // position codes of the active slot
constexpr int TS_SIDE_PARAMS36 = 588;   // the team's 36 parameter bytes

// The per-team default-tactics tables the database start-up loads (file 1,
// parts 7, 8 and 9). While tsTeamTablesLoaded is 0 every team takes the
// fixed tables.
extern uint8_t tsTeamParams6Table[TS_TEAM_TABLE_ROWS][TS_PARAMS6_BYTES];
extern uint8_t tsTeamTacticsTable[TS_TEAM_TABLE_ROWS][TS_TACTICS_ENTRY_BYTES];
extern uint8_t tsTeamParams36Table[TS_TEAM_TABLE_ROWS][TS_PARAMS36_BYTES];
extern uint8_t tsTeamTablesLoaded;

int tsUsesFixedTactics(uint32_t team);
const uint8_t* tsGetTacticsEntry(int slot, uint32_t team);
const uint8_t* tsTeamParams6(uint32_t team);
const uint8_t* tsTeamParams36(uint32_t team);
const uint8_t* tsTeamManagerProfile(uint32_t team);

uint8_t tsTacticsPosCode(uint32_t team, int player, int slot);
uint8_t tsTacticsDepth(uint32_t team, int player, int slot);
uint8_t tsTacticsWidth(uint32_t team, int player, int slot);
uint8_t tsTacticsPlayerLevel(uint32_t team, int player, int slot);
int tsTacticsHasInstruction(uint32_t team, int player, int flag, int slot);

// Both sides at every match start: the side's manager profile, its three
// strategy slots (slot A active), takers, parameter bytes and line-up order.
void tsSetupMatchSide(int side, uint32_t team);
