// The kick watcher (node 22): a kick of kind 7 or 8 (a ball into the box)
// is marked for its side and called (group 19), and the watcher then waits
// for what became of it.
#pragma once
#include <cstdint>

#include "commentary/sched.h"
#include "commentary/services.h"

enum : uint32_t {
    CMT_NODE_KICK78_WATCH = 22,
    CMT_NODE_PHRASE_KICK78 = 0x80000007,
    CMT_NODE_HOLDER_END = 0x8000001A,
    CMT_KICK78_PRIORITY = 5,
    CMT_GROUP_KICK78 = 19,
    CMT_BITS_KICK78 = 20,
    CMT_MARK_KICK78 = 4,  ///< time-mark kind: a kick of kind 7 or 8 by the side
    CMT_NODE_HOLDER_WATCH = 28,
    CMT_NODE_OWN_BOX = 0x80000016,
    CMT_HOLDER_PRIORITY = 5,
    CMT_GROUP_OWN_BOX = 25,
    CMT_BITS_OWN_BOX = 32,
    CMT_GROUP_HOLDER_END = 29,
    CMT_BITS_HOLDER_END = 6,
    CMT_NODE_HOLDER_START = 27,
    CMT_GROUP_HOLDER_UP = 23,
    CMT_GROUP_HOLDER_OPENING = 24,
};

// Links: 0 the play log, 1 the time marks.
CmtNode* cmtCreateKick78Watcher(void* const links[CMT_NODE_ARGS]);
uint32_t cmtKick78Watch(CmtNode* node);
uint32_t cmtKick78After(CmtNode* node);
uint32_t cmtPhraseKick78(CmtNode* node);
uint32_t cmtPhraseHolderEnd(CmtNode* node);
void cmtKick78Bits(const CmtNode* node, CmtVariantSet* set);

// Watcher 28: a holder keeping the ball in the final third starts the
// holder phrase (group 25) now and then. Links: 0 the time marks, 1 the
// match context, 2 the standing, 3 the play log.
int cmtHolderInFinalZone();
CmtNode* cmtCreateHolderWatcher(void* const links[CMT_NODE_ARGS]);
uint32_t cmtHolderWatchStart(CmtNode* node);
uint32_t cmtHolderWatch(CmtNode* node);
uint32_t cmtPhraseOwnBox(CmtNode* node);
void cmtOwnBoxBits(const CmtNode* node, CmtVariantSet* set);
// n = the holder's team-mates in the opposing box, one of them remembered;
// 1 when they outnumber the defenders there, less one.
int cmtCountInBox(int* n, int h);

// Node 27: while one player holds the ball, groups 24 and 23 are said once
// each as he reaches the places in front of goal the shot angles name.
// Links: those of the in-play watcher set's holder watcher.
uint32_t cmtNearPostDirection(float x, float z);  // 0 straight up the pitch, 65536 a turn
int cmtShotAngleA(int person, float x, float z);
int cmtShotAngleB(int person, float x, float z);
CmtNode* cmtCreateHolderStart(void* const links[CMT_NODE_ARGS]);
uint32_t cmtHolderStart(CmtNode* node);
uint32_t cmtHolderZoneCalls(CmtNode* node);
