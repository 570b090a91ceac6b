// The kick-off watch (node 7): waits for the next kick-off, marks it for the
// side that takes it (the period's first kick-off starts the period's clock)
// and ends; a goal whose call has finished starts it again.
#pragma once
#include <cstdint>

#include "commentary/sched.h"
#include "commentary/services.h"

enum : uint32_t {
    CMT_NODE_KICKOFF_WATCH = 7,
    CMT_KICKOFF_PRIORITY = 3,
    CMT_STATE_KICKOFF = 2,  ///< state byte: a kick-off is awaited
    CMT_NODE_WATCH_RESET = 23,
    CMT_NODE_KICKOFF_CALL = 0x80000008,
    CMT_NODE_KICKOFF_AFTER_GOAL = 0x80000025,
    CMT_GROUP_KICKOFF = 49,
    CMT_GROUP_KICKOFF_AFTER_GOAL = 50,
    CMT_BITS_KICKOFF = 149,
    CMT_BITS_KICKOFF_AFTER_GOAL = 288,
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
// The kick-off line: group 49 at a period's start, 50 after a called goal.
// Group 49 keeps the ordinary play phrases (priorities 7..12) quiet for 4 s.
uint32_t cmtPhraseKickoff(CmtNode* node);
uint32_t cmtKickoffCallDone(CmtNode* node);  // then the expectation record's (link 7) pending word is set
uint32_t cmtPhraseKickoffAfterGoal(CmtNode* node);
void cmtKickoffBits(const CmtNode* node, CmtVariantSet* set);
void cmtKickoffAfterGoalBits(const CmtNode* node, CmtVariantSet* set);
// The side's formation code by its outfield men in defence and midfield (0
// a shape without a code); counts[line] gets the men of lines 0..3.
uint32_t cmtLineCount(int side, int counts[4]);
// Team 53 lining up three forwards, or with its player 1222 on the pitch.
int cmtSideHasThreeForwards(int side);
// 1 on the tick the awaited kick-off is taken.
int cmtKickoffSeen(CmtNode* node);

// Node 23: once play has stopped, the blocked priorities and the event
// nodes (priorities 4..12) go and the watchers' records are reset by kind.
CmtNode* cmtQueueWatcherReset(int32_t priority, void* record, uint32_t kind);
uint32_t cmtWatcherResetStep(CmtNode* node);
int cmtKillEventPriorities();
int cmtWatchersReset(uint32_t kind);
