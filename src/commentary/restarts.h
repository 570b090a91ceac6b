// The restart watchers: watcher 20 follows corners (test A) and goal kicks
// (test B), watcher 21 throw-ins (test C); each marks the restart in the
// state bytes, starts its phrase nodes and, once play goes on, rebuilds the
// in-play watcher set.
#pragma once
#include <cstdint>

#include "commentary/sched.h"
#include "commentary/services.h"

enum : uint32_t {
    CMT_NODE_RESTART_49 = 20,
    CMT_NODE_RESTART_3 = 21,
    CMT_RESTART_PRIORITY = 3,
    CMT_NODE_RESTART9_PHRASE = 0x8000001F,
    CMT_NODE_RESTART4_PHRASE = 0x80000020,
    CMT_NODE_RESTART4_HELD = 0x80000021,
    CMT_NODE_RESTART4_FIRST = 0x80000022,
    CMT_NODE_RESTART3_PHRASE = 0x8000001E,
    CMT_NODE_RESTART3_STANDING = 0x8000002A,
    CMT_NODE_RESTART4_WATCH = 38,
    CMT_NODE_RESTART3_FOLLOW = 32,
    CMT_GROUP_RESTART9 = 33,
    CMT_GROUP_RESTART3 = 34,
    CMT_GROUP_RESTART3_THROW = 35,
    CMT_GROUP_RESTART3_TAKEN = 36,
    CMT_GROUP_RESTART3_AFTER = 37,
    CMT_GROUP_RESTART4 = 43,
    CMT_GROUP_RESTART4_HELD = 44,
    CMT_GROUP_RESTART4_FIRST = 45,
    CMT_GROUP_RESTART3_STANDING = 61,
};

// Set when the restart watchers are created; read by group 61.
extern uint8_t cmtEndVisitFlag;

// Links: 0 the play log, 1 the time marks, 2 the standing, 3 the match context.
int cmtCreateRestartWatchers(void* const links[CMT_NODE_ARGS]);
int cmtTieOutlook(const struct CmtMatchContext* context, const struct CmtStanding* standing, int side);
uint32_t cmtRestartWatch49Wait(CmtNode* node);
uint32_t cmtRestartWatch49Track(CmtNode* node);
uint32_t cmtRestartWatch3Wait(CmtNode* node);
uint32_t cmtRestartWatch3Track(CmtNode* node);
uint32_t cmtPhraseRestart9(CmtNode* node);
uint32_t cmtPhraseRestart4(CmtNode* node);
uint32_t cmtRestart4Watch(CmtNode* node);
uint32_t cmtPhraseRestart4Held(CmtNode* node);
uint32_t cmtPhraseRestart4First(CmtNode* node);
uint32_t cmtPhraseRestart3(CmtNode* node);
uint32_t cmtRestart3Follow(CmtNode* node);
uint32_t cmtPhraseRestart3After(CmtNode* node);
uint32_t cmtPhraseRestart3Standing(CmtNode* node);
void cmtRestart3StandingBits(const CmtNode* node, CmtVariantSet* set);
