// The match context: what kind of match the commentary speaks of (friendly
// or competition, league or knock-out, stage and leg), how the two teams
// compare, and the league table before the match. Built at every start.
#pragma once
#include <cstdint>
#include <initializer_list>

enum : uint32_t {
    CMT_CTX_FRIENDLY = 1,
    CMT_CTX_MODE_FIVE = 3,
    CMT_CTX_LEAGUE = 6,
    CMT_CTX_TIE_TWO_LEGS = 10,  // a knock-out over two legs, nothing carried
    CMT_CTX_TIE_CARRIED = 11,   // one with a carried result
    CMT_CTX_ROWS = 20,
    CMT_CTX_PLAYERS = 32,
    CMT_CTX_NO_COMPETITION = 47,
};

struct CmtTableRow {
    uint16_t teamId, points, position, goalsFor, goalsAgainst;
    uint8_t played, bonus, gap, above, ties, index;
};
static_assert(sizeof(CmtTableRow) == 16);

struct CmtMatchContext {
    uint32_t kind;
    uint32_t sideStatus[2];
    uint32_t teamCode[2];
    uint32_t extraRule;
    uint32_t secondRule;
    uint32_t stage, stagePhrase, roundClass;
    uint8_t leg;
    uint32_t compId;
    uint32_t players[2][CMT_CTX_PLAYERS];
    uint32_t lastLeg[2];
    int16_t rowCount;
    uint8_t tableValid, roundComplete;
    CmtTableRow rows[CMT_CTX_ROWS];
    CmtTableRow sideRows[2];
    uint8_t cup[2];
    uint32_t kind1Count;
    uint8_t rule, prevRule;
    uint32_t strength[2];
    uint8_t cfgTop;
    uint8_t stageFlag, reserved;
    uint8_t drawInRun[2], winsSinceLoss[2], winsAfterDraw[2], straightWins[2];
    uint8_t introFlag;  ///< the introduction's final phrase was queued (0 after every build)
};

int cmtContextBuild(CmtMatchContext* c);
uint32_t cmtContextKind();
uint32_t cmtContextSideStatus(int side, uint8_t leg);  // 14 plain .. 12 a first leg
uint32_t cmtContextCompId();
int cmtContextTeamCodes(CmtMatchContext* c);
int cmtContextClearPlayers(CmtMatchContext* c);
int cmtContextLastLeg(CmtMatchContext* c);
// A knock-out round's class by the teams left (1 the final .. 5 above sixteen),
// its stage code and the code its stage phrases go by.
uint32_t cmtContextRoundClass(int teams);
uint32_t cmtContextStageOf(uint32_t roundClass, int special, int index, int compType);
uint32_t cmtContextStagePhraseOf(uint32_t stage, uint32_t roundClass);
int cmtContextStage(CmtMatchContext* c);
int cmtContextStagePhrase(CmtMatchContext* c);
// A side's league run from its results of the earlier legs (1 win, 2 loss,
// 3 draw): the draw-in-run flag, wins since the last loss, wins after the
// draw and straight wins.
int cmtContextRunOf(const int* results, int legs, uint8_t run[4]);
int cmtContextRuns(CmtMatchContext* c);
int cmtCompHoldsStart();
uint8_t* cmtCompMainRecord();  // the competition's main record (its player block holds the tally), null none
// Word getters over a commentary record read as its u32 words (on the match
// context: word 0 the kind, 3 + side the team codes, 7 the stage, 8 the stage
// phrase; its byte 40 the leg). A null record answers 0.
uint32_t cmtRecWord8(const void* r);
int cmtRecWordIs2(const void* r, int side);
int cmtRecWordIs3(const void* r, int side);
int cmtRecSideWordIs2(const void* r, int person);
int cmtRecSideWordIs3(const void* r, int person);
int cmtRecKind11or12Code5(const void* r);
int cmtRecSignedByte(const void* r);
// 1 when the commentary language is one of the languages listed, else 0;
// the other way round when flag is 0.
int cmtLangIn(int flag, std::initializer_list<uint32_t> languages);  // 1 when the competition's save block holds the commentary at start
// The league table before the match (a league of the competitions only),
// and brought up to date with this match's result at full time.
int cmtContextTableBuild(CmtMatchContext* c);
int cmtContextTableUpdate(CmtMatchContext* c);
CmtTableRow* cmtContextFindRow(CmtMatchContext* c, uint32_t team);  // among the rows held, or null
int cmtTableAddResult(CmtMatchContext* c);
int cmtContextRoundResults(CmtMatchContext* c);  // the round's other results; 0 without its fixtures
int cmtTableSort(CmtMatchContext* c);   // by points, highest first
int cmtTableRank(CmtMatchContext* c);   // shared positions, tie counts, gaps
int cmtContextTieBreak(CmtMatchContext* c);
int cmtTableGroupSort(CmtMatchContext* c, int first, int count);
int cmtTableGaps(CmtMatchContext* c);
uint32_t cmtContextStrengthOf(float own, float other);  // 1 much stronger .. 5 much weaker
uint32_t cmtContextStrength(int side);  // by the sides' rating summaries of the match set-up
// The extra-time rule byte (0 plain, 1 and 2 the sudden endings) and the
// penalties byte as the context's code 1..4.
uint32_t cmtContextExtraRule(uint8_t rule, uint8_t penalties);
int cmtContextCupBytes(CmtMatchContext* c);  // each side's cup-stage byte
