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
};

// Links: 0 the play log, 1 the time marks.
CmtNode* cmtCreateKick78Watcher(void* const links[CMT_NODE_ARGS]);
uint32_t cmtKick78Watch(CmtNode* node);
uint32_t cmtKick78After(CmtNode* node);
uint32_t cmtPhraseKick78(CmtNode* node);
uint32_t cmtPhraseHolderEnd(CmtNode* node);
void cmtKick78Bits(const CmtNode* node, CmtVariantSet* set);
