// The match context: what kind of match the commentary speaks of (friendly
// or competition, league or knock-out, stage and leg), how the two teams
// compare, and the league table before the match. Built at every start.
#pragma once
#include <cstdint>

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
};

int cmtContextBuild(CmtMatchContext* c);
uint32_t cmtContextKind();
uint32_t cmtContextSideStatus(int side, uint8_t leg);  // 14 plain .. 12 a first leg
// The league table before the match (a league of the competitions only),
// and brought up to date with this match's result at full time.
int cmtContextTableBuild(CmtMatchContext* c);
int cmtContextTableUpdate(CmtMatchContext* c);
CmtTableRow* cmtContextFindRow(CmtMatchContext* c, uint32_t team);  // among the rows held, or null
int cmtTableAddResult(CmtMatchContext* c);
int cmtTableSort(CmtMatchContext* c);   // by points, highest first
int cmtTableRank(CmtMatchContext* c);   // shared positions, tie counts, gaps
int cmtContextTieBreak(CmtMatchContext* c);
int cmtTableGroupSort(CmtMatchContext* c, int first, int count);
int cmtTableGaps(CmtMatchContext* c);
uint32_t cmtContextStrengthOf(float own, float other);  // 1 much stronger .. 5 much weaker
