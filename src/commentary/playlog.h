// The play log: node 4 copies each new ball event of the match into the
// commentary's own ten-entry history and raises a new-event flag that every
// watcher below priority 32 sees in that one tick. The keeper watcher beside
// it comments diving and blocking saves.
#pragma once
#include <cstdint>

#include "commentary/matchview.h"
#include "commentary/sched.h"

enum : uint32_t {
    CMT_NODE_PLAY_EVENTS = 4,
    CMT_NODE_CLEAR_EVENT = 24,
    CMT_NODE_KEEPER_WATCH = 16,
    CMT_NODE_PHRASE_DIVE = 0x80000004,
    CMT_NODE_PHRASE_BLOCK = 0x80000005,
    CMT_PLAY_EVENTS_PRIORITY = 3,
    CMT_CLEAR_EVENT_PRIORITY = 32,  ///< last in the tick
    CMT_KEEPER_PRIORITY = 7,
    CMT_KEEPER_PHRASE_PRIORITY = 9,
    CMT_GROUP_BLOCK = 11,
    CMT_GROUP_DIVE = 12,
    CMT_STATE_QUIET = 11,  ///< state byte: no new events are taken
    CMT_KEEPER_IDLE = 171,
    CMT_KEEPER_DIVING = 12,
    CMT_KEEPER_BLOCKING = 13,
    CMT_KEEPER_CALL_GAP = 1200,  ///< ticks between two calls of one kind of save
    CMT_KEEPER_NEVER = 0x8FFFFFFF,
};

// Ball-event kinds the watchers branch on.
enum : uint32_t {
    CMT_EV_PASS = 1,
    CMT_EV_KICK = 3,
    CMT_EV_RUN = 4,
    CMT_EV_TOUCH = 5,
    CMT_EV_TACKLE = 10,
    CMT_EV_OUT = 11,
    CMT_EV_KICKOFF = 12,
    CMT_EV_LOOSE = 13,
    CMT_EV_DEFAULT = 16,
};

struct CmtPlayLog {
    uint32_t savedTime;    ///< the newest copied event's commit frame
    uint32_t newestKind;
    uint8_t newEvent;      ///< set in the tick a new event was copied
    uint32_t holdCount;    ///< ticks a foul-after-pass phrase keeps its priority
    uint32_t returnPassCount;
    uint8_t lastKickers[4];   ///< distinct kickers, newest first
    uint8_t chainPassers[4];  ///< the same-side pass chain, newest first, 255 empty
    uint32_t chainLength;
    uint8_t chainDistinct;
    uint32_t outcomeClass, outcomeResult;
    int32_t outcomeWord;
    float receiverX, receiverZ;
    uint8_t lineFlag;
    uint8_t kickoffSide;
    float holderX, holderZ;
    uint8_t haveSaved;     ///< an event has been copied since the reset
    uint8_t attackCalled;  ///< the latest attack comment is a group-42 phrase
    CmtBallEvent events[CMT_BALL_EVENTS];  ///< newest first
    uint32_t kicksBySide[2];
};

struct CmtKeeperWatch {
    uint8_t keeper, opponent, keeperState;
    uint32_t restartTime, lastDiveCall, lastBlockCall;
    float savePosX, savePosZ;
    uint32_t lastShotTime[2];  ///< each side's last commented attempt (event frame)
};

inline const CmtBallEvent& cmtLatest(const CmtPlayLog* log) { return log->events[0]; }
inline const CmtBallEvent& cmtPrevious(const CmtPlayLog* log) { return log->events[1]; }

int cmtPlayLogReset(CmtPlayLog* log, uint32_t kind);
int cmtKeeperWatchReset(CmtKeeperWatch* k);

// Node 4: links {CmtPlayLog, CmtMatchContext}.
CmtNode* cmtCreatePlayEventWatch(void* const links[CMT_NODE_ARGS]);
uint32_t cmtPlayEventWatch(CmtNode* node);
uint32_t cmtClearNewEvent(CmtNode* node);

// Node 16: links {CmtKeeperWatch, CmtTimeMarks, CmtPlayLog}.
CmtNode* cmtCreateKeeperWatch(void* const links[CMT_NODE_ARGS]);
uint32_t cmtKeeperWait(CmtNode* node);
uint32_t cmtKeeperRelease(CmtNode* node);
uint32_t cmtKeeperReboundWait(CmtNode* node);
uint32_t cmtPhraseDive(CmtNode* node);
uint32_t cmtPhraseBlock(CmtNode* node);
// 1 when a save call made at time last may be followed by another at now.
int cmtKeeperCallDue(uint32_t last, uint32_t now);

// The play log of a node's link 0, and the new-event test every watcher makes.
CmtPlayLog* cmtLogOf(const CmtNode* node, int link = 0);
int cmtLogNewEvent(const CmtPlayLog* log);
