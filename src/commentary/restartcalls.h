// The restart calls of the in-play watcher set: node 29 speaks as play
// restarts (group 26), node 30 calls a throw-in taken (group 27) and a foul
// at the restart (group 28); both share the throw-in tracker of one record.
#pragma once
#include <cstdint>

#include "commentary/sched.h"
#include "commentary/services.h"

enum : uint32_t {
    CMT_NODE_RESTART_CALL = 29,
    CMT_NODE_THROW_IN_CALL = 30,
    CMT_RESTART_CALL_PRIORITY = 5,
    CMT_NODE_PHRASE_RESTART = 0x80000017,
    CMT_NODE_PHRASE_THROW_IN = 0x80000018,
    CMT_NODE_PHRASE_FOUL_RESTART = 0x80000019,
    CMT_GROUP_RESTART_CALL = 26,
    CMT_GROUP_THROW_IN = 27,
    CMT_GROUP_FOUL_RESTART = 28,
    CMT_BITS_RESTART_CALL = 57,
    CMT_BITS_THROW_IN = 15,
    CMT_BITS_FOUL_RESTART = 5,
};
constexpr float CMT_THROW_IN_DROP_Y = -153.6f;  // the thrown ball has come down to this height

struct CmtRestartWatch;
typedef void (*CmtRestartStepFn)(CmtRestartWatch* w, const struct CmtPlayLog* log);
struct CmtRestartWatch {
    CmtRestartStepFn restartStep;  ///< the throw-in tracker's step
    uint8_t restartFlagA, restartFlagB;
    uint8_t throwInSeen;   ///< a throw-in is in the air
    uint8_t throwInFresh;  ///< the restart follows a defender's touch from a throw
};
int cmtRestartWatchReset(CmtRestartWatch* w);
void cmtThrowInWait(CmtRestartWatch* w, const CmtPlayLog* log);
void cmtThrowInHeld(CmtRestartWatch* w, const CmtPlayLog* log);

// Links of both nodes and their phrases: 0 the shot record, 1 the play log,
// 2 the time marks, 3 the standing, 4 the match context, 5 the restart record.
int cmtCreateRestartCalls(void* const links[CMT_NODE_ARGS]);
uint32_t cmtRestartWatch(CmtNode* node);
uint32_t cmtRestartNext(CmtNode* node);
uint32_t cmtThrowInWatch(CmtNode* node);
uint32_t cmtRestartFollow(CmtNode* node);
uint32_t cmtPhraseRestart(CmtNode* node);
uint32_t cmtPhraseThrowIn(CmtNode* node);
uint32_t cmtPhraseFoulRestart(CmtNode* node);
void cmtRestartCallBits(const CmtNode* node, CmtVariantSet* set);
void cmtThrowInBits(const CmtNode* node, CmtVariantSet* set);
