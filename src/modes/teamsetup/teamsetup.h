// Team set-up calls the database makes.
#pragma once
#include <cstdint>

void tsInitTeamRecord(uint8_t* record628, uint32_t teamId);
// What the match set-up reads from a team's side set-up record: the roster
// slot each of the 11 places of its block takes, the formation slot code of a
// roster slot in the current formation, and the roster slot the record marks
// (255 none).
uint8_t tsRosterSlot(int team, int place);
uint8_t tsFormationSlotCode(int team, int slot);
uint8_t tsMarkedSlot(int team);
// The player-count byte of a team's line-up record.
void tsSetPlayerCount(int team, uint8_t count);
uint8_t tsPlayerCount(int team);

// The side set-up record team set-up keeps per match side (624 bytes): byte 1
// the active strategy slot (0..2), the three 171-byte strategy slots from
// byte 4, and the team's 36 parameter bytes from byte 588.
constexpr int TS_SIDE_RECORD_BYTES = 624;
constexpr int TS_SIDE_ACTIVE_SLOT = 1;
constexpr int TS_SIDE_SLOTS = 4;         // slot s at 4 + 171 x s
constexpr int TS_STRATEGY_SLOT_BYTES = 171;
constexpr int TS_SIDE_PATTERNS = 619;    // parameter bytes 31..34: the active slot's team patterns
constexpr int TS_SIDE_STRATEGY7 = 3;     // the line-up place (1..10) of strategy 7's defender
// Parameter bytes 16..27: three entries of {u16 squad slot (255 none), kind,
// share 0..100}, the slots at 604, 606, 608, the kinds from 610, the shares from 613.
constexpr int TS_SIDE_ENTRY_SLOTS = 604;
constexpr int TS_SIDE_ENTRY_KINDS = 610;
constexpr int TS_SIDE_ENTRY_SHARES = 613;
// Inside a strategy slot, per line-up place j (0 the goalkeeper .. 10).
constexpr int TS_SLOT_RUN_CELLS = 32;    // 9 bytes per place
constexpr int TS_SLOT_LEVEL = 131;
constexpr int TS_SLOT_MARK_KIND = 142;
constexpr int TS_SLOT_MARK_TARGET = 153;  // the opposing place 0..10, 255 none
constexpr int TS_SLOT_DEFENCE = 164;      // defence kind 0..2 (1 keeps the designated defender free)
constexpr int TS_SLOT_DEFENDER = 165;     // the designated defender's line-up place 0..10
constexpr int TS_SLOT_PATTERNS = 167;     // four bytes
uint8_t* tsSideSetupRecord(int team);
// Writes match side 0 or 1's team id and current set-up into a competition
// team record of 628 bytes laid out as tsInitTeamRecord fills one; other
// sides, or no destination, write nothing.
constexpr int TS_TEAM_RECORD_BYTES = 628;
void tsStoreSideSetup(int side, uint8_t* destination);
// Per team: the defending tactic value 0..99 of the side set-up record and its
// mode (0 raises it by 50, 2 lowers it by 50, 1 keeps it).
extern uint8_t TeamDefendTactic[2], TeamDefendTacticMode[2];
// The line-up of a side re-fitted to its formation (the line-up optimisation),
// with its takers and captain re-picked.
void tsRebuildLineupForFormation(int side, int optionA, int optionB);
