// The kick-off watch (node 7): waits for the next kick-off, marks it for the
// side that takes it (the period's first kick-off starts the period's clock)
// and ends; a goal whose call has finished starts it again.
#pragma once
#include <cstdint>

#include "commentary/sched.h"

enum : uint32_t {
    CMT_NODE_KICKOFF_WATCH = 7,
    CMT_KICKOFF_PRIORITY = 3,
    CMT_STATE_KICKOFF = 2,  ///< state byte: a kick-off is awaited
    CMT_NODE_WATCH_RESET = 23,
};

// The links of node 7.
enum : int {
    CMT_KICKOFF_LINK_PLAYLOG = 0,
    CMT_KICKOFF_LINK_MARKS = 1,
    CMT_KICKOFF_LINK_STANDING = 2,
    CMT_KICKOFF_LINK_CONTEXT = 4,
    CMT_KICKOFF_LINK_PLAYERS = 5,
    CMT_KICKOFF_LINK_GOAL = 6,
    CMT_KICKOFF_LINK_EXPECT = 7,
};

CmtNode* cmtKickoffWatchStart(void* const links[CMT_NODE_ARGS]);
uint32_t cmtKickoffWatch(CmtNode* node);
// 1 on the tick the awaited kick-off is taken.
int cmtKickoffSeen(CmtNode* node);

// Node 23: once play has stopped, the blocked priorities and the event
// nodes (priorities 4..12) go and the watchers' records are reset by kind.
CmtNode* cmtQueueWatcherReset(int32_t priority, void* record, uint32_t kind);
uint32_t cmtWatcherResetStep(CmtNode* node);
int cmtKillEventPriorities();
int cmtWatchersReset(uint32_t kind);
