// Scene events and the scene mode: the events a stoppage, a restart or a
// kick-off offers once each (a scene strike, an injury, a held restart, the
// restart remark the sequence asks for), the talk rotation of node 40 with
// its scene follow nodes, and node 49, which comments the auto-played scene
// of mode 13 through a table of scene triggers.
#pragma once
#include <cstdint>

#include "commentary/sched.h"
#include "commentary/services.h"

enum : uint32_t {
    CMT_NODE_TALK_ROTATION = 40,
    CMT_NODE_INJURY = 44,
    CMT_NODE_SCENE_MODE = 49,
    CMT_NODE_SCENE_RESULT = 51,
    CMT_NODE_SCENE_WAIT = 52,
    CMT_NODE_SCENE_RESUME = 53,
    CMT_NODE_SCENE_STRIKE = 0x80000028,
    CMT_NODE_RESTART_STEP = 0x8000003F,
    CMT_NODE_RESTART_KIND = 0x80000040,
    CMT_TALK_ROTATION_PRIORITY = 5,
    CMT_SCENE_MODE_PRIORITY = 3,
    CMT_SCENE_RESULT_PRIORITY = 6,
    CMT_SCENE_WAIT_PRIORITY = 3,
    CMT_GROUP_FINAL_ZONE = 55,
    CMT_GROUP_SCENE_STRIKE = 56,
    CMT_GROUP_INJURY = 69,
    CMT_GROUP_INJURY_NOTICE = 70,
    CMT_GROUP_INJURY_LONG = 73,
    CMT_GROUP_SCENE_FOLLOW = 94,
    CMT_GROUP_SCENE_RESULT = 120,
    CMT_GROUP_RESTART_KIND = 121,
    CMT_SCENE_TRIGGERS = 8,
};
// The scene events of cmtScenePick, one bit each in the caller's mask.
enum : uint32_t {
    CMT_PICK_STRIKE = 1u << 0,
    CMT_PICK_INJURY = 1u << 1,
    CMT_PICK_INJURY_NOTICE = 1u << 2,
    CMT_PICK_HELD_RESTART = 1u << 3,
    CMT_PICK_ASKED_RESTART = 1u << 4,
};

struct CmtSceneRecord {
    uint32_t sceneTeam;
    int32_t triggerCount;
    uint32_t reserved;
};
// The scene-side bytes: the scene's persons now and before (255 none) and
// the events counted in the scene.
extern uint8_t cmtScenePersonNow, cmtScenePersonPrev, cmtSceneEventCount;
int cmtSceneBytesReset();

struct CmtSceneTrigger {
    uint32_t id;
    int (*predicate)();
    CmtStepFn step;
    uint32_t done;
};
extern CmtSceneTrigger cmtSceneTriggerTable[CMT_SCENE_TRIGGERS];

// The next scene event not yet in the mask: its bit goes into the mask and
// the event's node id and step come back (1); 0 when there is none.
int cmtScenePick(uint32_t* mask, uint32_t* id, CmtStepFn* step);
// The callers' use of it: the event's node, made at the caller's priority
// with its links, link 3 naming the caller's mask (its local 3).
CmtNode* cmtScenePickCreate(CmtNode* caller);

uint32_t cmtScenePhraseStrike(CmtNode* node);
uint32_t cmtPhraseInjury(CmtNode* node);
uint32_t cmtPhraseInjuryLong(CmtNode* node);
uint32_t cmtRestartKindThen(CmtNode* node);
// Group 121: the restart about to be taken; held = 1 when the scene holds it.
int cmtSayRestartKind(int held);

// Node 40: the rotation of the last three talking points.
CmtNode* cmtCreateTalkRotation(void* const links[CMT_NODE_ARGS]);
uint32_t cmtTalkRotation(CmtNode* node);
int cmtRuleFinalZone(CmtNode* node);
int cmtRuleInjuryNotice(CmtNode* node);
int cmtRuleSceneFollow(CmtNode* node);
int cmtInjuryNoticeReady();
int cmtTalkRotationReset();

uint32_t cmtSceneResult(CmtNode* node);
uint32_t cmtSceneWait(CmtNode* node);
uint32_t cmtSceneResume(CmtNode* node);

// Node 49, the scene mode's watcher.
CmtNode* cmtCreateSceneWatcher(void* const links[CMT_NODE_ARGS]);
uint32_t cmtSceneStart(CmtNode* node);
uint32_t cmtSceneTriggers(CmtNode* node);
uint32_t cmtScenePhrase107(CmtNode* node);
uint32_t cmtScenePhrase108(CmtNode* node);
uint32_t cmtScenePhrase109(CmtNode* node);
uint32_t cmtScenePhrase110(CmtNode* node);
uint32_t cmtScenePhrase111(CmtNode* node);
uint32_t cmtScenePhrase112(CmtNode* node);
uint32_t cmtScenePhrase113(CmtNode* node);
uint32_t cmtScenePhrase114(CmtNode* node);
