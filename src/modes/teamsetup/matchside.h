// A match side's tactics, takers and manager profile from its team's default
// tables, as every match start sets up both sides.
#pragma once
#include <cstdint>

// The default-tactics tables are the match modes' buffers.
#include "matchui/modes/teamsetupbuffers.h"

constexpr int TS_PROFILE_BYTES = 16;

// Side set-up record bytes written at match start.
constexpr int TS_SIDE_FORMATION = 517;  // depths and lateral places of the active slot
constexpr int TS_SIDE_CODES = 537;      // position codes of the active slot
constexpr int TS_SIDE_PARAMS36 = 588;   // the team's 36 parameter bytes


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
