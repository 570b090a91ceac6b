// What the new-competition screens ask of the competitions above them: they
// write into the competition before it starts the settings word's other fields, the kind and team counts, the
// season teams and who manages them, the groups, the knock-out sizes, the
// players' records and the start choice.
#pragma once
#include <cstdint>

constexpr int CMP_SEASON_TEAMS = 80;        ///< season teams a competition keeps
constexpr int CMP_GROUPS = 8;
constexpr int CMP_KNOCKOUT_STAGES = 8;
constexpr int CMP_TEAM_SLOTS = 96;           ///< numbered slots of one stage
constexpr int CMP_USER_RECORDS = 32;         ///< one per season team a player may manage
constexpr int CMP_USER_NAME_BYTES = 49, CMP_USER_CONFIG_BYTES = 54, CMP_USER_CONTROL_BYTES = 24;
constexpr uint32_t CMP_NO_TEAM = 65535;

// Zeroes the block (the whole save block) and every set-up record; a new
// competition starts from here.
void cmpClearModeBlock();
// The kind code (main record byte 2, with the league number in byte 3) and
// the team count byte.
void cmpSetCompType(int code);
int cmpGetKindCode2();  // main record byte 2
int cmpGetLeagueNumber();
void cmpSetTeamCountByte(int n);
int cmpGetTeamCountByte();

// The settings word by field: getters answer 0 and setters do nothing
// without a block.
int cmpGetRuleBits0to2();
void cmpSetRuleBits0to2(int value);
int cmpGetRuleBits3to5();
void cmpSetRuleBits3to5(int value);
int cmpGetRuleBit8();
void cmpSetRuleBit8(int value);
int cmpGetRuleBit12();
void cmpSetRuleBit12(int value);
void cmpSetRuleBit13(int value);
void cmpSetBallChoice(int value);
int cmpGetRuleBits23to25();
void cmpSetRuleBits23to25(int value);
int cmpGetRuleBit26();
void cmpSetRuleBit26(int value);
int cmpGetRecordFlag12b6();  // the six-level range of the running competition
int cmpGetRuleBit6();
void cmpSetRuleBit6(int value);
int cmpGetRuleBit7();
void cmpSetRuleBit7(int value);
int cmpGetRuleBit9();
void cmpSetRuleBit9(int value);
int cmpGetRuleBit10();
void cmpSetRuleBit10(int value);
void cmpDemoReset();  // bit 10 cleared
int cmpSettingsBit11();  // no rule uses bit 11; kept for its callers
int cmpGetRuleBit13();
int cmpGetBallChoice();
int cmpGetRuleBits18to21();
void cmpSetRuleBits18to21(int value);
int cmpGetRuleBit22();
void cmpSetRuleBit22(int value);
int cmpGetRuleBit27();
void cmpSetRuleBit27(int value);
int cmpGetRuleBit28();
void cmpSetRuleBit28(int value);
int cmpGetRuleBits29to30();
void cmpSetRuleBits29to30(int value);

// Season teams: team id (65535 none) and who manages it (0 the computer,
// 1..32 a player).
void cmpSetSeasonTeam(uint32_t teamId, int i);
uint32_t cmpGetSeasonTeamId(int i);
void cmpSetSeasonTeamUser(int i, uint32_t player);
uint32_t cmpGetSeasonTeamUser(int i);
int cmpCountManagedTeams();  // of the first 72 season teams
void cmpSetParticipantCount(int n);
int cmpGetParticipantCount();

// The eight groups, the knock-out stages and their numbered slots.
void cmpSetGroupUsed(int group, int flag);
int cmpGetGroupUsed(int group);
void cmpSetGroupTeams(int group, int count);
int cmpGetGroupTeams(int group);
int cmpCountGroupTeams();  // over the groups in use
void cmpSetGroupStageTeams(int teams);
int cmpGetGroupStageTeams();
void cmpKnockoutReset();
void cmpSetKnockoutSize(int stage, int teams);
int cmpGetKnockoutSize(int stage);
void cmpFillTeamSlots(int stage, int count);
int cmpGetTeamSlot(int stage, int slot);  // 255 empty

// The prize: an amount by index (10000 for 5 and above), set only with the
// prize unlock.
uint32_t cmpPrizeForIndex(int index);
uint32_t cmpGetPrizeMoney();  // 5000 until set
void cmpSetPrizeMoney(int index);
void cmpSetStartChoice(int option);
int cmpGetStartChoice();

// The players' records by season team: name in the competition's byte form,
// pad configuration and control block.
void cmpSetUserName(int i, const uint8_t* name);
void cmpSetUserConfig(int i, const uint8_t* config);
void cmpSetUserControl(int i, const uint8_t* control);
const uint8_t* cmpGetUserName(int i);  // null out of range
const uint8_t* cmpGetUserConfigOf(int i);
const uint8_t* cmpGetUserControl(int i);

// One step of covering the screen with the running competition's cover
// picture; 1 when covered.
int cmpCoverInForComp();
