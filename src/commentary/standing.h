// The score standing: each side's goals (and, in a tie's second match, the
// goals carried from the first) as small codes the phrases speak of, the
// codes one more goal would give, and the equalisers and comebacks.
#pragma once
#include <cstdint>

enum : uint32_t {
    CMT_STAND_LEVEL = 13,
    CMT_STAND_TIE_LOSS = 11,
    CMT_STAND_TIE_WIN = 15,
    CMT_STAND_SHOOTOUT_LOST = 12,
    CMT_STAND_SHOOTOUT_WON = 14,
};
constexpr uint8_t CMT_STAND_NONE = 0xFF;

struct CmtStanding {
    uint32_t score[2], aggregate[2], projScore[2], projAggregate[2], noGoal[2];
    uint8_t equaliser, aggregateMark, comeback, aggregateComeback;
    uint8_t levelCount;
    uint8_t comebackCount[2];
};

int cmtStandingReset(CmtStanding* s, int mode, int rule);
int cmtStandingUpdate(CmtStanding* s, const int16_t goals[2], int useWinner);
int cmtStandingProject(CmtStanding* s, int flagSide, int rule, int mode);
int cmtStandingNoGoalFlags(CmtStanding* s);
int cmtStandingCountLevel(CmtStanding* s);
int cmtStandingMarkGoal(CmtStanding* s, int side, int rule);
int cmtStandingMarkComeback(CmtStanding* s, int side);
uint32_t cmtStandingCode(int32_t difference);  // of the goals pair
uint32_t cmtTieBreakCode(int32_t margin);
uint8_t cmtStandingAwayLead(int rule, int side);
uint32_t cmtStandingGet(const CmtStanding* s, int side);
uint32_t cmtStandingGetAgg(const CmtStanding* s, int side);
uint32_t cmtStandingGetNoGoal(const CmtStanding* s, int side);
uint32_t cmtStandingGetAggNext(const CmtStanding* s, int side);
