// The small per-team settings block of the coming match (seven bytes a
// team): a level, three options, an amount of players to hold out, the slot
// to hold out first and the slot that must start; team 0's first byte also
// holds a match-wide value in its top two bits.
#pragma once
#include <cstdint>

constexpr int REC_TEAM_SETTINGS_BYTES = 7;
extern uint8_t TeamSettingsBlock[2][REC_TEAM_SETTINGS_BYTES];

// Both teams to level 3, options 1, amount 0, no slots; the global value 0.
void recResetTeamSettings();
void recSetTeamLevel(int team, int value);  // bits 0..2 of byte 0, values below 6
void recSetGlobalSetting(int value);        // team 0 byte 0 bits 6..7, values below 4
// 1 when the team's level is below 2, else 1 when the global value is set.
int recIsLowLevelOrGlobal(int team);
// Bytes 1..3: values 0..2 (1 for an invalid team); larger values are refused.
int recGetTeamOption1(int team);
int recGetTeamOption2(int team);
int recGetTeamOption3(int team);
void recSetTeamOption1(int team, int value);
void recSetTeamOption2(int team, int value);
void recSetTeamOption3(int team, int value);
// Byte 4: players 0..10 (0 for an invalid team); the setter caps at 10.
int recGetTeamAmount(int team);
void recSetTeamAmount(int team, int value);
// Bytes 5 and 6: roster slots, 255 none (255 for an invalid team).
int recGetTeamSlotA(int team);
int recGetTeamSlotB(int team);
void recSetTeamSlotA(int team, int value);
void recSetTeamSlotB(int team, int value);
