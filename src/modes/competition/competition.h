// Competition calls made by the runtime.
#pragma once
#include <cstdint>

void cerModeStep();       // top-level mode 13, the auto-played scene
int cerIsScenePlaying();  // 1 while the auto-played scene runs
// The auto-played scene's progress: 0 before it, its bit while it runs, 1 after it.
uint32_t cerHasStarted();
uint32_t cerIsEnding();
uint32_t cerHasFinished();
uint8_t cerGetSide();  // the scene's focus side
// Two of the scene's cue tests the crowd reads: 0 or 1, 255 in the low byte
// while no ceremony runs.
uint32_t cmpSceneTestB();
uint32_t cmpSceneTestD();
// The other cue tests the commentary's scene triggers read, and the scene's team.
uint32_t cmpSceneTestA();
uint32_t cmpSceneTestC();
uint32_t cmpSceneTestE();
uint32_t cmpSceneTestF();
uint32_t cmpSceneTestA2();
uint32_t cmpSceneTestF2();
uint32_t cerFocusTeamId();
// The current stage code 0..14, and whether the competition's table holds a team.
int cmpGetStageCode();
int cmpTeamInTable(uint32_t team);
// 1 for the competition types whose winner has a scene of his own.
int cerIsListedCompType();

#include <cstdint>

struct AbilityBlock;

// What the database asks of the competitions and the career league.
int cmpGetStateByte();                 // 0 no career league running, else its state 1 or 2
int cmpIsCareerMode();                 // 1 in the career league's own mode
int cmpGetPlayerCondition(uint32_t teamByte, uint32_t player);  // the condition the competition keeps, 0..4
uint32_t cmpGetPrizeMoney();           // the prize amount, 5000 without a block
uint8_t* cmpGetMainRecord();           // the competition's main record, null none
uint8_t* cmpGetModeBlock();            // the competition mode save block, null none or online
void cmpInterimSetModeBlock(uint8_t* block);  // interim test hook: the block the getter answers (main record at +12)
int cmpDbUsesOwnAbilities(uint32_t player);  // 1 when the career supplies the player's abilities
int cmpFindExtraPlayer(uint32_t player);     // career slot, -1 none
const AbilityBlock* cmpGetPlayerAbilities(uint32_t player);   // state 2, null none
const AbilityBlock* cmpGetPlayerRecordData(uint32_t player);  // state 1, null none
int cmpPairRatingById(uint32_t a, uint32_t b);        // relation byte 0..99
int cmpPairRatingWithGrowth(uint32_t a, uint32_t b);  // the same in game mode 4
int cmpGetCalendarMonth();             // 1..12, 1 when no competition match

// The competition's settings word, a u32 in the mode save block, by bit
// field: getters answer 0 and setters do nothing without a block; a setter
// replaces exactly its field.
constexpr uint32_t CMP_MODE_BLOCK_BYTES = 732328;
constexpr uint32_t CMP_SETTINGS_WORD_AT = 17544;
int cmpGetRuleBits0to2();    // match time
void cmpSetRuleBits0to2(int value);
int cmpGetRuleBits3to5();    // level
void cmpSetRuleBits3to5(int value);
int cmpGetRuleBit8();
void cmpSetRuleBit8(int value);
int cmpGetRuleBit12();       // the rule letting the screens' kits stand
void cmpSetRuleBit12(int value);
void cmpSetRuleBit13(int value);
void cmpSetBallChoice(int value);  // bits 14-17: the match ball 0..8
int cmpGetRuleBits23to25();
void cmpSetRuleBits23to25(int value);
int cmpGetRuleBit26();       // groups named by letters
void cmpSetRuleBit26(int value);
// Bit 6 of the main record's byte 12 (the six-level range of the rules); 0 without a record.
int cmpGetRecordFlag12b6();

// What the competition title asks of the competitions.
int cmpGetCompType();                          // 0..46; 0 online or without a competition
int cmpGetByte101082();                        // the career area's variant byte, 255 without one
int cmpNameRecordOfType(int type, int division);  // the custom name record, 27 none
const char* cmpGetCompName(int type);          // the type's display name, null none
void cmpInterimSetNameRecord(int record);      // interim test hook: the record every type names
void cmpInterimSetCompType(int type);          // interim test hook: the type the running competition answers
// What the commentary's match context asks of the competition the match belongs to.
int cmpGetCompFormat();                // -1 none, 0 league, 1 knock-out, 2 and 3 the other formats
void cmpInterimSetCompFormat(int format);  // interim test hook
// (member i, group g) the team id of member i of the group or cup stage; 65535 none.
uint32_t cmpGroupMemberTeamId(int i, int g);
void cmpInterimSetGroupTeam(int k, uint32_t team);  // interim test hook: slots 0..3
int cmpGetKindCode();                  // the competition's kind code
int cmpIsKindTwoComp();                // 1 for a competition of the second kind
int cmpGetLegNumber();                 // the leg (round) of the match
int cmpTeamMatchdayResult(uint32_t team, int matchday);  // the fixture's head-to-head result code, 0 none
int cmpGetCupValue(uint32_t team, int leg);  // a per-team byte of the cup stage
void cmpInterimSetMatchdayResult(uint32_t team, int matchday, int result);  // interim test hook; team 0 clears
int cmpGetCurrentRound();              // the round the match belongs to
int cmpHasPostMatchPage();             // 1 when the competition has a post-match page to show
void cmpInterimSetPostMatchPage(int has);  // interim test hook
uint8_t* cmpGetLastMatchStore();       // the last match's shots, 25 x 96 bytes a side; null without one and online
void cmpInterimSetLastMatchStore(uint8_t* store);  // interim test hook

// The matchday's other fixtures, kept in the mode save block: home and away
// team ids (65535 an empty fixture), two score pairs (255 none) and a state
// byte each (1 not played yet).
struct RoundFixtureBlock {
    uint16_t teams[9][2];
    uint8_t scoreA[9][2];
    uint8_t scoreB[9][2];
    uint8_t state[9];
    uint8_t spare;  ///< the u16 alignment's; the save holds the 81 bytes before it
};
static_assert(sizeof(RoundFixtureBlock) == 82);
const RoundFixtureBlock* cmpGetRoundFixtures();  // null without a round-based competition
// The player has a team of his own in the competition: game modes 4 and 14,
// and game mode 1 for the competition types that have one; 0 online.
int cmpHasTeamRecord();
void cmpInterimSetRoundFixtures(const RoundFixtureBlock* block);  // interim test hook
int cmpGetRoundStage();                // the stage of that round
// The knock-out round of the match: its teams, whether it is the
// competition's special stage, and its index among the stages.
int cmpCupCurrentStageTeams();
int cmpIsKoSpecialStage();
int cmpGetKoStageIndex();
int cmpGetRoundTeamCount(int round);   // clubs in the round's table, 0 for an invalid round
// The schedule's slots: slot s holds a season team; the standings records
// and the head-to-head results are kept by slot.
int cmpSlotTeamId(int s);          // team id of the slot's season team, 65535 none
int cmpSlotTeam(int s);            // the slot's season team index, 255 empty or past 112
int cmpSlotPoints(int s);          // standings record bytes, 0 past 112
int cmpGetTeamPosition(int index);  // (season team index) its place in its stage's table
int cmpSlotGoalsFor(int s);        // at most 999
int cmpSlotGoalsAgainst(int s);
int cmpSlotWins(int s);
int cmpSlotLosses(int s);
int cmpSlotDraws(int s);
int cmpGroupMemberSlot(int i, int g);       // slot of member i of group g in table order; 255 absent
int cmpGetHeadToHead(int s, int opponent, int leg);  // 1 s won, 2 s lost, 3 draw, 0 not played
const uint8_t* cmpGetRoundEntry(int round);   // the round's entry (byte 7 its legs); null without one
// interim test hooks: the round, its table (each slot's team id and season
// team), the slots' standings records, the group's slots, the results between
// slots and the legs (0 no record).
struct CmpInterimTableSlot {
    int teamId, seasonIndex;
};
struct CmpInterimClub {
    int points, position, wins, losses, draws, goalsFor, goalsAgainst;
};
void cmpInterimSetRound(int round);
void cmpInterimSetTable(const CmpInterimTableSlot* slots, int count);
void cmpInterimSetClub(int s, const CmpInterimClub& club);
void cmpInterimSetGroupIndex(int k, int s);
void cmpInterimSetPairResult(int a, int b, int leg, int result);
void cmpInterimSetLegs(int legs);
void cmpInterimTablesReset();
// The competition's user records (the human players' pad settings) by user slot 0..2.
int cmpUserRecordValid(int slot);
uint8_t* cmpGetUserRecord(int slot);  // 4 bytes: level, option flag, configuration, slot on side
void cmpSetUserRecord(int slot, const uint8_t* record);
int cmpUserCount();
uint8_t* cmpGetUserConfig(int slot);  // the user's 54-byte pad configuration, null when not valid
// interim test hook: how many users run, and which of slots 0..2 hold a valid
// record (bit n slot n); records and configurations start zero.
void cmpInterimSetUsers(int count, uint8_t validMask);

// The team's name in the current competition; null online or out of range.
const char* cmpGetTeamName(int seasonTeam);
// The competition's update after a match of its own.
void cmpPostMatchUpdate();
// The player's team in the competition (255 none) and a team's 1372-byte
// season record (null none).
constexpr int CMP_SEASON_RECORD_BYTES = 1372;
constexpr int CMP_SEASON_SETUP = 76;  ///< where a side's stored set-up starts
int cmpGetPlayerTeamIndex();
uint8_t* cmpGetTeamSeasonRecord(int index);
void cmpInterimSetPlayerTeam(int index, uint8_t* seasonRecord);  // tests: the team and its record
// The bookings at which the competition suspends a player; 255 when it has no such limit.
int cmpCardLimit(uint32_t compId);
