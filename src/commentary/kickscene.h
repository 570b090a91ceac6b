// The set kick of play situation 12: watcher node 6 calls the kick as its
// taker starts (group 30), adds one remark while the celebration byte is up
// (group 31) and at the kick says where the opposing player stands (group
// 32). State byte 10 is set while it runs; state byte 14 mirrors the
// celebration byte.
#pragma once
#include <cstdint>

#include "commentary/sched.h"
#include "commentary/services.h"

enum : uint32_t {
    CMT_NODE_KICK_SCENE = 6,
    CMT_NODE_KICK_SCENE_CALL = 0x8000001C,
    CMT_NODE_KICK_MOMENT = 0x8000001D,
    CMT_KICK_SCENE_PRIORITY = 3,
    CMT_GROUP_KICK_SCENE = 30,
    CMT_GROUP_KICK_SCENE_REMARK = 31,
    CMT_GROUP_KICK_MOMENT = 32,
    CMT_STATE_KICK_SCENE = 10,  ///< state byte: the situation-12 kick runs
};

// Links: 0 the play log, 1 the shot record, 2 the goal record.
CmtNode* cmtCreateKickSceneWatcher(void* const links[CMT_NODE_ARGS]);
uint32_t cmtKickSceneWait(CmtNode* node);
uint32_t cmtKickSceneTrack(CmtNode* node);
uint32_t cmtPhraseKickScene(CmtNode* node);
uint32_t cmtPhraseKickMoment(CmtNode* node);
