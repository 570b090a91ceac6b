// The period-end watcher (node 3): at the end of each period it starts the
// half-time report, at the end of the match the full-time report, the
// summary and the sign-off; once the break is over it tidies the watchers'
// records and starts the shoot-out commentary or the kick-off watch again.
#pragma once
#include <cstdint>

#include "commentary/sched.h"
#include "commentary/services.h"

enum : uint32_t {
    CMT_NODE_PERIOD_WATCH = 3,
    CMT_PERIOD_PRIORITY = 2,
    CMT_NODE_HALF_TIME = 0x80000026,
    CMT_NODE_FULL_TIME = 0x80000027,
    CMT_GROUP_HALF_TIME = 51,
    CMT_GROUP_HALF_TIME_CLOSE = 52,
    CMT_GROUP_FULL_TIME = 53,
    CMT_GROUP_SIGN_OFF_FIRST = 54,
    CMT_GROUP_SUMMARY = 106,
    CMT_GROUP_SIGN_OFF_MIDDLE = 123,
    CMT_GROUP_SIGN_OFF_LAST = 125,
    CMT_BITS_HALF_TIME = 529,
    CMT_BITS_FULL_TIME = 145,
    CMT_BITS_SUMMARY = 270,
    CMT_BITS_SIGN_OFF = 21,
    CMT_STATE_PERIOD_REPORT = 15,  ///< state bytes 15..18: the report of that period runs
    CMT_STATE_MATCH_OVER = 19,
    CMT_BREAK_REPORTS = 1,   ///< break phase: the reports run
    CMT_BREAK_RESULT = 2,    ///< the result screens are shown
    CMT_BREAK_OVER = 3,      ///< the reports may end
};

// Links: 0 the play log, 1 the goal record, 2 the match context, 3 the
// standing, 4 the time marks, 5 the keeper record, 6 the tally, 7 the
// expectation record.
CmtNode* cmtPeriodWatchCreate(void* const links[CMT_NODE_ARGS]);
uint32_t cmtPeriodWatch(CmtNode* node);
uint32_t cmtPeriodWatchWait(CmtNode* node);
uint32_t cmtHalfTimeReport(CmtNode* node);
uint32_t cmtHalfTimeClose(CmtNode* node);
uint32_t cmtReportEnd(CmtNode* node);

// The period the watcher saw end, and the chosen side's squad counted at
// full time by status byte (0 or 1; 3, 4 or 5).
extern uint8_t cmtEndedPeriod;
extern uint8_t cmtSquadStatusCount[2];

// Group 51's builders (each draws its own side where it needs one).
void cmtHtBitsPeriod(const CmtNode* node, CmtVariantSet* set);
void cmtHtBitsMain(const CmtNode* node, CmtVariantSet* set);
void cmtHtBitsExtraTime(const CmtNode* node, CmtVariantSet* set);
void cmtHtBitsPossession(const CmtNode* node, CmtVariantSet* set);
void cmtHtBitsLeader(const CmtNode* node, CmtVariantSet* set);
void cmtHtBitsScoreline(CmtVariantSet* set);

// The full-time report, the summary and the sign-off (node 0x80000027).
uint32_t cmtFullTimeReport(CmtNode* node);
uint32_t cmtPostMatchSummary(CmtNode* node);
uint32_t cmtSignOffWait(CmtNode* node);
uint32_t cmtSignOffMiddle(CmtNode* node);
uint32_t cmtSignOffLast(CmtNode* node);
struct CmtMatchContext;
int cmtFtOutcomeClass(const CmtMatchContext* context, int side, const int32_t goals[2]);
int cmtFtScorelineOk();
void cmtFtBitsResult(const CmtNode* node, CmtVariantSet* set);
void cmtFtBitsCompetition(const CmtNode* node, CmtVariantSet* set);
void cmtFtBitsStage(const CmtNode* node, CmtVariantSet* set);
void cmtPmBitsOwn(const CmtNode* node, CmtVariantSet* set);
void cmtPmBitsTable(const CmtNode* node, CmtVariantSet* set);
void cmtPmBitsCupKind7(const CmtNode* node, CmtVariantSet* set);
void cmtPmBitsLeagueRun(const CmtNode* node, CmtVariantSet* set);
void cmtPmBitsResult(const CmtNode* node, CmtVariantSet* set);
void cmtPmBitsStats(const CmtNode* node, CmtVariantSet* set);
void cmtPmBitsCup(const CmtNode* node, CmtVariantSet* set);
void cmtPmBitsMode(const CmtNode* node, CmtVariantSet* set);
// 1 while the scene commentary the full-time report started runs.
extern uint8_t cmtFtSceneFlag;
// Extra time decided the match (written by the result bits).
extern uint32_t cmtFtDecisiveExtraTime;
