// Least bodies until the competitions are built: a block in memory that the
// new-competition screens write and tests read back. Clearing the block
// places an in-memory save block behind the block getter (unless one is
// placed already) and zeroes it and every set-up record; the settings word's
// fields live in that block, the kind code in main record byte 2 with the
// league number in byte 3; the team count, season teams and their managers,
// groups, knock-out sizes and slots, participant count, prize, start choice
// and the players' records sit in records of their own here. Season teams
// past the 80 a competition keeps are dropped. Bit 11 of the settings word
// is read by one caller though no rule gives it a meaning: its getter stays.
// No online guard of their own yet, as the block getter's.
#include "matchui/menus/compsetup.h"

#include <cstring>

#include "matchui/unlocks.h"
#include "modes/competition/competition.h"

namespace {
uint8_t gOwnBlock[CMP_MODE_BLOCK_BYTES];

struct UserRecord {
    uint8_t name[CMP_USER_NAME_BYTES];
    uint8_t config[CMP_USER_CONFIG_BYTES];
    uint8_t control[CMP_USER_CONTROL_BYTES];
};
struct SetupRecords {
    int teamCount;
    uint16_t seasonTeam[CMP_SEASON_TEAMS];
    uint8_t seasonUser[CMP_SEASON_TEAMS];
    uint8_t groupUsed[CMP_GROUPS], groupTeams[CMP_GROUPS];
    int groupStageTeams;
    int knockoutSize[CMP_KNOCKOUT_STAGES];
    uint8_t slots[CMP_KNOCKOUT_STAGES][CMP_TEAM_SLOTS];
    int participants;
    uint32_t prize;
    int startChoice;
    UserRecord users[CMP_USER_RECORDS];
};
SetupRecords gSetup;
constexpr uint32_t kPlainPrize = 5000;
constexpr uint32_t kPrizes[5] = {5000, 8000, 12000, 30000, 50000};
constexpr uint32_t kPrizeBeyond = 10000;
constexpr int kPrizeUnlock = 17;
constexpr int kManagedOf = 72;  // the season teams a player can manage
constexpr int kMaxPlayer = 32;
constexpr uint8_t kEmptySlot = 255;
// Kind codes that carry a league number in byte 3, numbered 1..6.
constexpr int kLeagueTypes[6] = {15, 18, 20, 22, 24, 26};
constexpr int kTypeByte = 2, kLeagueByte = 3;

bool online() { return false; }  // the block getter answers for the mode
uint32_t* settingsWord() {
    uint8_t* block = online() ? nullptr : cmpGetModeBlock();
    return block ? reinterpret_cast<uint32_t*>(block + CMP_SETTINGS_WORD_AT) : nullptr;
}
int getField(int shift, uint32_t width) {
    const uint32_t* w = settingsWord();
    return w ? int((*w >> shift) & ((1u << width) - 1)) : 0;
}
void setField(int shift, uint32_t width, int value) {
    uint32_t* w = settingsWord();
    if (!w) return;
    const uint32_t mask = ((1u << width) - 1) << shift;
    *w = (*w & ~mask) | ((uint32_t(value) << shift) & mask);
}
bool seasonOk(int i) { return !online() && i >= 0 && i < CMP_SEASON_TEAMS; }
bool groupOk(int g) { return !online() && g >= 0 && g < CMP_GROUPS; }
bool stageOk(int s) { return !online() && s >= 0 && s < CMP_KNOCKOUT_STAGES; }
bool userOk(int i) { return !online() && i >= 0 && i < CMP_USER_RECORDS; }
uint8_t* mainRecord() { return online() ? nullptr : cmpGetMainRecord(); }
void resetSetup() {
    std::memset(&gSetup, 0, sizeof gSetup);
    for (uint16_t& t : gSetup.seasonTeam) t = uint16_t(CMP_NO_TEAM);
    std::memset(gSetup.slots, kEmptySlot, sizeof gSetup.slots);
    gSetup.prize = kPlainPrize;
}
struct SetupInit {
    SetupInit() { resetSetup(); }
} gSetupInit;
}  // namespace

void cmpClearModeBlock() {
    if (online()) return;
    if (!cmpGetModeBlock()) cmpInterimSetModeBlock(gOwnBlock);
    std::memset(cmpGetModeBlock(), 0, CMP_MODE_BLOCK_BYTES);
    resetSetup();
}

void cmpSetCompType(int code) {
    uint8_t* main = mainRecord();
    if (!main) return;
    main[kTypeByte] = uint8_t(code);
    main[kLeagueByte] = 0;
    for (int k = 0; k < 6; k++)
        if (kLeagueTypes[k] == code) main[kLeagueByte] = uint8_t(k + 1);
}
int cmpGetKindCode2() {
    const uint8_t* main = mainRecord();
    return main ? main[kTypeByte] : 0;
}
int cmpGetLeagueNumber() {
    const uint8_t* main = mainRecord();
    return main ? main[kLeagueByte] : 0;
}
void cmpSetTeamCountByte(int n) {
    if (!online()) gSetup.teamCount = n & 0xff;
}
int cmpGetTeamCountByte() { return online() ? 0 : gSetup.teamCount; }

int cmpGetRuleBit6() { return getField(6, 1); }
void cmpSetRuleBit6(int value) { setField(6, 1, value); }
int cmpGetRuleBit7() { return getField(7, 1); }
void cmpSetRuleBit7(int value) { setField(7, 1, value); }
int cmpGetRuleBit9() { return getField(9, 1); }
void cmpSetRuleBit9(int value) { setField(9, 1, value); }
int cmpGetRuleBit10() { return getField(10, 1); }
void cmpSetRuleBit10(int value) { setField(10, 1, value); }
void cmpDemoReset() { setField(10, 1, 0); }
int cmpSettingsBit11() { return getField(11, 1); }
int cmpGetRuleBit13() { return getField(13, 1); }
int cmpGetBallChoice() { return getField(14, 4); }
int cmpGetRuleBits18to21() { return getField(18, 4); }
void cmpSetRuleBits18to21(int value) { setField(18, 4, value); }
int cmpGetRuleBit22() { return getField(22, 1); }
void cmpSetRuleBit22(int value) { setField(22, 1, value); }
int cmpGetRuleBit27() { return getField(27, 1); }
void cmpSetRuleBit27(int value) { setField(27, 1, value); }
int cmpGetRuleBit28() { return getField(28, 1); }
void cmpSetRuleBit28(int value) { setField(28, 1, value); }
int cmpGetRuleBits29to30() { return getField(29, 2); }
void cmpSetRuleBits29to30(int value) { setField(29, 2, value); }

void cmpSetSeasonTeam(uint32_t teamId, int i) {
    if (seasonOk(i)) gSetup.seasonTeam[i] = uint16_t(teamId);
}
uint32_t cmpGetSeasonTeamId(int i) { return seasonOk(i) ? gSetup.seasonTeam[i] : CMP_NO_TEAM; }
void cmpSetSeasonTeamUser(int i, uint32_t player) {
    if (seasonOk(i)) gSetup.seasonUser[i] = uint8_t(player > uint32_t(kMaxPlayer) ? 0 : player);
}
uint32_t cmpGetSeasonTeamUser(int i) { return seasonOk(i) ? gSetup.seasonUser[i] : 0; }
int cmpCountManagedTeams() {
    if (online()) return 0;
    int n = 0;
    for (int i = 0; i < kManagedOf; i++) n += gSetup.seasonUser[i] >= 1;
    return n;
}
void cmpSetParticipantCount(int n) {
    if (!online()) gSetup.participants = n;
}
int cmpGetParticipantCount() { return online() ? 0 : gSetup.participants; }

void cmpSetGroupUsed(int g, int flag) {
    if (groupOk(g)) gSetup.groupUsed[g] = uint8_t(flag);
}
int cmpGetGroupUsed(int g) { return groupOk(g) ? gSetup.groupUsed[g] : 0; }
void cmpSetGroupTeams(int g, int count) {
    if (groupOk(g)) gSetup.groupTeams[g] = uint8_t(count);
}
int cmpGetGroupTeams(int g) { return groupOk(g) ? gSetup.groupTeams[g] : 0; }
int cmpCountGroupTeams() {
    int n = 0;
    for (int g = 0; g < CMP_GROUPS; g++)
        if (cmpGetGroupUsed(g)) n += cmpGetGroupTeams(g);
    return n;
}
void cmpSetGroupStageTeams(int teams) {
    if (!online()) gSetup.groupStageTeams = teams;
}
int cmpGetGroupStageTeams() { return online() ? 0 : gSetup.groupStageTeams; }
void cmpKnockoutReset() {
    if (online()) return;
    for (int& s : gSetup.knockoutSize) s = 0;
    std::memset(gSetup.slots, kEmptySlot, sizeof gSetup.slots);
}
void cmpSetKnockoutSize(int stage, int teams) {
    if (stageOk(stage)) gSetup.knockoutSize[stage] = teams;
}
int cmpGetKnockoutSize(int stage) { return stageOk(stage) ? gSetup.knockoutSize[stage] : 0; }
void cmpFillTeamSlots(int stage, int count) {
    if (!stageOk(stage)) return;
    const int n = count < 0 ? 0 : count > CMP_TEAM_SLOTS ? CMP_TEAM_SLOTS : count;
    for (int k = 0; k < n; k++) gSetup.slots[stage][k] = uint8_t(k);
}
int cmpGetTeamSlot(int stage, int slot) {
    return stageOk(stage) && slot >= 0 && slot < CMP_TEAM_SLOTS ? gSetup.slots[stage][slot] : kEmptySlot;
}

uint32_t cmpPrizeForIndex(int index) {
    if (index < 0) return kPrizes[0];
    return index >= 5 ? kPrizeBeyond : kPrizes[index];
}
void cmpSetPrizeMoney(int index) {
    if (!online() && mmIsExtraUnlocked(kPrizeUnlock)) gSetup.prize = cmpPrizeForIndex(index);
}
uint32_t cmpGetPrizeMoney() { return online() ? kPlainPrize : gSetup.prize; }
void cmpSetStartChoice(int option) {
    if (!online() && option >= 0 && option <= 2) gSetup.startChoice = option;
}
int cmpGetStartChoice() { return online() ? 0 : gSetup.startChoice; }

void cmpSetUserName(int i, const uint8_t* name) {
    if (userOk(i) && name) std::memcpy(gSetup.users[i].name, name, CMP_USER_NAME_BYTES);
}
void cmpSetUserConfig(int i, const uint8_t* config) {
    if (userOk(i) && config) std::memcpy(gSetup.users[i].config, config, CMP_USER_CONFIG_BYTES);
}
void cmpSetUserControl(int i, const uint8_t* control) {
    if (userOk(i) && control) std::memcpy(gSetup.users[i].control, control, CMP_USER_CONTROL_BYTES);
}
const uint8_t* cmpGetUserName(int i) { return userOk(i) ? gSetup.users[i].name : nullptr; }
const uint8_t* cmpGetUserConfigOf(int i) { return userOk(i) ? gSetup.users[i].config : nullptr; }
const uint8_t* cmpGetUserControl(int i) { return userOk(i) ? gSetup.users[i].control : nullptr; }
