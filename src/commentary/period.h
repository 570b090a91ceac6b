// The period-end watcher (node 3): it follows the end of each period and,
// once play is to go on, tidies the watchers' records and starts the
// kick-off watch again.
#pragma once
#include <cstdint>

#include "commentary/sched.h"

enum : uint32_t {
    CMT_NODE_PERIOD_WATCH = 3,
    CMT_PERIOD_PRIORITY = 2,
};

// Links: 0 the play log, 1 the goal record, 2 the match context, 3 the
// standing, 4 the time marks, 5 the keeper record, 6 the tally, 7 the
// expectation record.
CmtNode* cmtPeriodWatchCreate(void* const links[CMT_NODE_ARGS]);
uint32_t cmtPeriodWatch(CmtNode* node);
