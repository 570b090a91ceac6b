// Least bodies until the competitions are built: no scene plays; the mode hands back to the main menu; no match belongs to a competition, so the commentary speaks of a friendly, no league round has a table or group unless a test gives it one (its slots' teams and standings records, the results between them, its legs; slot s holds season team s until a table says otherwise), and no user record is valid; the main record's player block (the commentary's tally) sits at +48 of the main record; no competition blocks, every player at the middle condition, and nothing to update after a match; no competition keeps a card limit, no matchday has other fixtures to show, and the player's team has no season record; no cup runs, so no knock-out round is under way and no team has a cup-stage byte, and no save block asks the commentary to wait; no competition has a page of its own after the match or keeps the last match's shots. The settings word's fields are kept in the block a test places (its main record at +12), with no online guard of their own.
#include "modes/competition/competition.h"

#include <cstring>

#include "runtime/modestack.h"
#include "match/core/match.h"

void cerModeStep() { sysModeSet(0, SYS_MODE_4_MAIN_MENU); }
int cerIsScenePlaying() { return 0; }
// No scene ever plays: nothing has started, ended or finished, and no cue block is held.
uint32_t cerHasStarted() { return 0; }
uint32_t cerIsEnding() { return 0; }
uint32_t cerHasFinished() { return 0; }
uint8_t cerGetSide() { return 0; }
uint32_t cmpSceneTestB() { return 255; }
uint32_t cmpSceneTestD() { return 255; }

// No career league and no competition run yet: the database answers alone.
int cmpGetStateByte() { return 0; }
int cmpIsCareerMode() { return 0; }
int cmpDbUsesOwnAbilities(uint32_t) { return 1; }
int cmpFindExtraPlayer(uint32_t) { return -1; }
const AbilityBlock* cmpGetPlayerAbilities(uint32_t) { return nullptr; }
const AbilityBlock* cmpGetPlayerRecordData(uint32_t) { return nullptr; }
int cmpPairRatingById(uint32_t, uint32_t) { return 0; }
int cmpPairRatingWithGrowth(uint32_t, uint32_t) { return 0; }
int cmpGetCalendarMonth() { return 1; }

// No competition is running: no type, no variant, no names of their own.
namespace {
int gNameRecord = 27;
int gCompType;
}
int cmpGetCompType() { return gCompType; }
void cmpInterimSetCompType(int type) { gCompType = type; }
int cmpGetByte101082() { return 255; }
int cmpNameRecordOfType(int, int) { return gNameRecord; }
const char* cmpGetCompName(int) { return nullptr; }
void cmpInterimSetNameRecord(int record) { gNameRecord = record; }
// No match belongs to a competition yet: the commentary speaks of a friendly.
namespace {
int gCompFormat = -1;
uint32_t gGroupTeams[4] = {65535, 65535, 65535, 65535};
}  // namespace
int cmpGetCompFormat() { return gCompFormat; }
void cmpInterimSetCompFormat(int format) { gCompFormat = format; }
// No round has groups: every slot is empty unless a test sets it.
uint32_t cmpGroupMemberTeamId(int k, int) { return k >= 0 && k < 4 ? gGroupTeams[k] : 65535; }
void cmpInterimSetGroupTeam(int k, uint32_t team) {
    if (k >= 0 && k < 4) gGroupTeams[k] = team;
}
int cmpGetKindCode() { return 0; }
int cmpIsKindTwoComp() { return 0; }
int cmpGetLegNumber() { return 0; }
namespace {
// Results a test gives: a few teams, their first matchdays.
constexpr int kResultTeams = 4, kResultDays = 32;
uint32_t gResultTeam[kResultTeams];
uint8_t gResult[kResultTeams][kResultDays];
}  // namespace
int cmpTeamMatchdayResult(uint32_t team, int matchday) {
    if (matchday < 0 || matchday >= kResultDays) return 0;
    for (int i = 0; i < kResultTeams; i++)
        if (gResultTeam[i] == team && team != 0) return gResult[i][matchday];
    return 0;
}
void cmpInterimSetMatchdayResult(uint32_t team, int matchday, int result) {
    if (team == 0) {  // team 0 forgets every result
        std::memset(gResultTeam, 0, sizeof gResultTeam);
        std::memset(gResult, 0, sizeof gResult);
        return;
    }
    if (matchday < 0 || matchday >= kResultDays) return;
    for (int i = 0; i < kResultTeams; i++)
        if (gResultTeam[i] == team || gResultTeam[i] == 0) {
            gResultTeam[i] = team;
            gResult[i][matchday] = uint8_t(result);
            return;
        }
}
int cmpGetRoundStage() { return 0; }
// No cup runs yet: no knock-out round.
int cmpCupCurrentStageTeams() { return 0; }
int cmpGetCupValue(uint32_t, int) { return 0; }
int cmpIsKoSpecialStage() { return 0; }
int cmpGetKoStageIndex() { return 0; }
// No league runs yet: its rounds have no table.
// A test may give the round a table, its slots' standings records, a group,
// the results between its slots and the round's legs. The slot table is the
// one a new competition starts with, slot s holding season team s, until a
// test's table names the season team of its first slots.
namespace {
constexpr int kSlots = 113, kLegs = 2;
constexpr int kEmptySlot = 255;
constexpr int kNoTeam = 0xFFFF;
int gRound, gTableCount;
CmpInterimTableSlot gTable[kSlots];
CmpInterimClub gClubs[kSlots];
int gGroupIndex[4] = {255, 255, 255, 255};
uint8_t gPairs[kLegs][kSlots][kSlots];
uint8_t gRoundRecord[8];
bool gHasRoundRecord;
bool slotOk(int s) { return s >= 0 && s < kSlots; }
int clubField(int s, int CmpInterimClub::*field) { return slotOk(s) ? gClubs[s].*field : 0; }
}  // namespace
int cmpGetCurrentRound() { return gRound; }
int cmpGetRoundTeamCount(int round) { return round == gRound ? gTableCount : 0; }
int cmpSlotTeamId(int s) { return slotOk(s) && s < gTableCount ? gTable[s].teamId : kNoTeam; }
int cmpSlotTeam(int s) {
    if (!slotOk(s)) return kEmptySlot;
    return s < gTableCount ? gTable[s].seasonIndex : s;
}
int cmpSlotPoints(int s) { return clubField(s, &CmpInterimClub::points); }
// The place is the season team's: the record of the slot holding it.
int cmpGetTeamPosition(int index) {
    for (int s = 0; s < kSlots; s++)
        if (cmpSlotTeam(s) == index) return clubField(s, &CmpInterimClub::position);
    return 0;
}
int cmpSlotWins(int s) { return clubField(s, &CmpInterimClub::wins); }
int cmpSlotLosses(int s) { return clubField(s, &CmpInterimClub::losses); }
int cmpSlotDraws(int s) { return clubField(s, &CmpInterimClub::draws); }
int cmpSlotGoalsFor(int s) { return clubField(s, &CmpInterimClub::goalsFor); }
int cmpSlotGoalsAgainst(int s) { return clubField(s, &CmpInterimClub::goalsAgainst); }
int cmpGroupMemberSlot(int i, int g) { return i >= 0 && i < 4 && g == gRound ? gGroupIndex[i] : kEmptySlot; }
int cmpGetHeadToHead(int s, int opponent, int leg) {
    if (!slotOk(s) || !slotOk(opponent) || leg < 0 || leg >= kLegs) return 0;
    return gPairs[leg][s][opponent];
}
const uint8_t* cmpGetRoundEntry(int round) { return gHasRoundRecord && round == gRound ? gRoundRecord : nullptr; }
void cmpInterimSetRound(int round) { gRound = round; }
void cmpInterimSetTable(const CmpInterimTableSlot* slots, int count) {
    gTableCount = count < 0 ? 0 : count > kSlots ? kSlots : count;
    for (int i = 0; i < gTableCount; i++) gTable[i] = slots[i];
}
void cmpInterimSetClub(int s, const CmpInterimClub& c) {
    if (slotOk(s)) gClubs[s] = c;
}
void cmpInterimSetGroupIndex(int k, int index) {
    if (k >= 0 && k < 4) gGroupIndex[k] = index;
}
void cmpInterimSetPairResult(int a, int b, int leg, int result) {
    if (slotOk(a) && slotOk(b) && leg >= 0 && leg < kLegs) gPairs[leg][a][b] = uint8_t(result);
}
void cmpInterimSetLegs(int legs) {
    gHasRoundRecord = legs > 0;
    gRoundRecord[7] = uint8_t(legs);
}
void cmpInterimTablesReset() {
    gRound = gTableCount = 0;
    for (CmpInterimClub& c : gClubs) c = CmpInterimClub{};
    for (int& g : gGroupIndex) g = 255;
    for (int k = 0; k < 4; k++) cmpInterimSetGroupTeam(k, 65535);
    std::memset(gPairs, 0, sizeof gPairs);
    gHasRoundRecord = false;
}
// No competition runs: no user record is valid. The records and pad
// configurations are plain storage behind the validity a test gives them.
namespace {
constexpr int kUserSlots = 3;
int gUserCount;
uint8_t gUserValid;
uint8_t gUserRecord[kUserSlots][4];
uint8_t gUserConfig[kUserSlots][54];
bool userValid(int slot) { return slot >= 0 && slot < kUserSlots && ((gUserValid >> slot) & 1); }
}  // namespace
int cmpUserRecordValid(int slot) { return userValid(slot) ? 1 : 0; }
uint8_t* cmpGetUserRecord(int slot) { return userValid(slot) ? gUserRecord[slot] : nullptr; }
void cmpSetUserRecord(int slot, const uint8_t* record) {
    if (userValid(slot) && record) std::memcpy(gUserRecord[slot], record, sizeof gUserRecord[slot]);
}
uint8_t* cmpGetUserConfig(int slot) { return userValid(slot) ? gUserConfig[slot] : nullptr; }
int cmpUserCount() { return gUserCount; }
void cmpInterimSetUsers(int count, uint8_t validMask) {
    gUserCount = count;
    gUserValid = validMask;
    std::memset(gUserRecord, 0, sizeof gUserRecord);
    std::memset(gUserConfig, 0, sizeof gUserConfig);
}

// No competition: no blocks, every player at the middle condition, the plain prize.
namespace {
constexpr int kMiddleCondition = 2;
}  // namespace
int cmpGetPlayerCondition(uint32_t, uint32_t) { return kMiddleCondition; }
namespace {
uint8_t* gModeBlock;
constexpr uint32_t kMainRecordAt = 12;
}  // namespace
uint8_t* cmpGetMainRecord() { return gModeBlock ? gModeBlock + kMainRecordAt : nullptr; }
uint8_t* cmpGetModeBlock() { return gModeBlock; }
void cmpInterimSetModeBlock(uint8_t* block) { gModeBlock = block; }

// No competition block: no competition names.
const char* cmpGetTeamName(int) { return nullptr; }
void cmpPostMatchUpdate() {}

// The settings word of whatever block the mode block getter answers (a whole
// save block); no online guard yet: the block getter answers for the mode.
namespace {
uint32_t* settingsWord() {
    uint8_t* block = cmpGetModeBlock();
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
constexpr int kRecordFlagsByte = 12, kRecordFlagBit = 6;
}  // namespace
int cmpGetRuleBits0to2() { return getField(0, 3); }
void cmpSetRuleBits0to2(int value) { setField(0, 3, value); }
int cmpGetRuleBits3to5() { return getField(3, 3); }
void cmpSetRuleBits3to5(int value) { setField(3, 3, value); }
int cmpGetRuleBit8() { return getField(8, 1); }
void cmpSetRuleBit8(int value) { setField(8, 1, value); }
int cmpGetRuleBit12() { return getField(12, 1); }
void cmpSetRuleBit12(int value) { setField(12, 1, value); }
void cmpSetRuleBit13(int value) { setField(13, 1, value); }
void cmpSetBallChoice(int value) { setField(14, 4, value); }
int cmpGetRuleBits23to25() { return getField(23, 3); }
void cmpSetRuleBits23to25(int value) { setField(23, 3, value); }
int cmpGetRuleBit26() { return getField(26, 1); }
void cmpSetRuleBit26(int value) { setField(26, 1, value); }
int cmpGetRecordFlag12b6() {
    const uint8_t* main = cmpGetMainRecord();
    return main ? (main[kRecordFlagsByte] >> kRecordFlagBit) & 1 : 0;
}

// No competition keeps a card limit yet: no booking count ever reaches it.
int cmpCardLimit(uint32_t) { return 255; }

// No matchday keeps other fixtures until the competitions save their rounds.
namespace {
const RoundFixtureBlock* gRoundFixtures;
constexpr int kOwnTeamTypes[] = {12, 14, 16, 17, 19, 21, 23, 25, 27};
}  // namespace
const RoundFixtureBlock* cmpGetRoundFixtures() { return gRoundFixtures; }
void cmpInterimSetRoundFixtures(const RoundFixtureBlock* block) { gRoundFixtures = block; }
// Online the competition type is 0, so the online answer is the no of a friendly.
int cmpHasTeamRecord() {
    if (mtGameModeWord == 4 || mtGameModeWord == 14) return 1;
    if (mtGameModeWord != 1) return 0;
    for (int t : kOwnTeamTypes)
        if (cmpGetCompType() == t) return 1;
    return 0;
}

// No competition holds the player's team yet: no index and no season record,
// unless a test places one.
namespace {
int gPlayerTeam = 255;
uint8_t* gSeasonRecord;
}  // namespace
int cmpGetPlayerTeamIndex() { return gPlayerTeam; }
uint8_t* cmpGetTeamSeasonRecord(int index) { return index == gPlayerTeam ? gSeasonRecord : nullptr; }
void cmpInterimSetPlayerTeam(int index, uint8_t* seasonRecord) {
    gPlayerTeam = index;
    gSeasonRecord = seasonRecord;
}

namespace {
int gPostMatchPage;
uint8_t* gLastMatchStore;
}  // namespace
// No competition runs, so none has a page of its own after the match.
int cmpHasPostMatchPage() { return gPostMatchPage; }
void cmpInterimSetPostMatchPage(int has) { gPostMatchPage = has ? 1 : 0; }
// No competition keeps the last match's shots.
uint8_t* cmpGetLastMatchStore() { return gLastMatchStore; }
void cmpInterimSetLastMatchStore(uint8_t* store) { gLastMatchStore = store; }
