// The commentary's clock and its memory of when things last happened: ticks
// counted by watcher node 2 (all of them, and those while the ball is in
// play), the last two times of eight kinds of occurrence per side, and how
// long the ball has stayed in one depth zone while one side keeps it.
#pragma once
#include <cstdint>

#include "commentary/sched.h"

enum : uint32_t {
    CMT_MARK_KINDS = 8,
    CMT_PERIODS = 5,
    CMT_NODE_TIME_WATCH = 2,
    CMT_MARK_NEVER = 0x8FFFFFFF,
    CMT_MARK_KICKOFF = 0,  ///< a kick-off by the side
    CMT_MARK_TICKS_TOTAL = 1,   ///< mark mode: times are all ticks
    CMT_MARK_TICKS_IN_PLAY = 2, ///< mark mode: times are in-play ticks
    CMT_MARKS_START = 1,   ///< reset kind: commentary start, everything
    CMT_MARKS_PERIOD = 2,  ///< reset kind: a period ended, the kick-off marks go
    CMT_MARKS_STOPPAGE = 4,  ///< reset kind: after a goal or a stoppage, kinds 2 and 4 go
};

struct CmtMarkKind {
    uint32_t mode;  ///< 1 all ticks, 2 in-play ticks
    uint32_t newest[2], previous[2];
};

struct CmtTimeMarks {
    uint32_t ready;
    uint8_t periodStartPending;  ///< until the period's first kick-off is marked
    uint32_t ticksTotal;
    uint32_t ticksInPlay;
    uint32_t zoneTicks;          ///< in-play ticks of the current zone spell
    uint8_t zoneToucher;         ///< the last toucher when the spell began
    uint32_t zone, previousZone; ///< 1..5, 0 none yet
    CmtMarkKind marks[CMT_MARK_KINDS];
    uint32_t periodStart[CMT_PERIODS];  ///< ticksInPlay at each period's first kick-off
};

int cmtTimeMarksReset(CmtTimeMarks* r, int kind);
int cmtTimeMark(CmtTimeMarks* r, int kind, int side, int mode);
int cmtTimeMarkGet(const CmtTimeMarks* r, int kind, int side, uint32_t* out);
int32_t cmtTimeMarkInterval(const CmtTimeMarks* r, int kind, int side);
int cmtTimeMarkPeriod(CmtTimeMarks* r, int side);
uint32_t cmtTimeMarkPeriodStart(const CmtTimeMarks* r, int period);
int cmtTerritoryGet(const CmtTimeMarks* r, uint32_t* ticks, uint32_t* zone);
uint32_t cmtTerritoryZone(float x);
int cmtTerritoryUpdate(CmtTimeMarks* r);

// Node 2: its argument 0 is the record.
CmtNode* cmtCreateTimeWatcher(void* const links[CMT_NODE_ARGS]);
uint32_t cmtTimeWatchStart(CmtNode* node);
uint32_t cmtTimeWatch(CmtNode* node);
