// Shot commentary: watcher node 9 notes each shot in the shot record and
// calls it (group 16), then its outcome (group 17) and, once the ball is
// out for a restart, a closing summary (group 48).
#pragma once
#include <cstdint>

#include "commentary/matchview.h"
#include "commentary/sched.h"
#include "commentary/services.h"

enum : uint32_t {
    CMT_NODE_SHOT_WATCH = 9,
    CMT_NODE_REBOUND_WATCH = 50,
    CMT_NODE_PHRASE_SHOT = 0x80000001,
    CMT_NODE_PHRASE_SHOT_RESULT = 0x80000003,
    CMT_NODE_PHRASE_SHOT_END = 0x80000024,
    CMT_SHOT_PRIORITY = 6,
    CMT_SHOT_END_PRIORITY = 3,
    CMT_GROUP_SHOT = 16,
    CMT_GROUP_SHOT_RESULT = 17,
    CMT_GROUP_SHOT_END = 48,
    CMT_BITS_SHOT = 24,
    CMT_BITS_SHOT_RESULT = 35,
    CMT_BITS_SHOT_END = 186,
    CMT_SHOT_NEVER = 0x8FFFFFFF,
    CMT_SHOT_DOUBLE_GAP = 299,  ///< in-play ticks: a second shot this soon is a double
};

struct CmtShotRecord {
    uint32_t shotTimes[2][2];     ///< per side: newest, previous (in-play ticks)
    int32_t shotSpeed;
    uint32_t reboundTimes[2][2];
    uint8_t shooter, previousShooterSide, shooterSide;
    uint8_t sideMarks[2];
    uint8_t shotType;             ///< 2..10: how the shot was set up
    uint8_t kind3Flag;
    uint8_t plainCount;
    uint32_t distanceClass;       ///< 1..5
    float zoneLimits[4];          ///< outer z, inner z, high, low
};

extern uint8_t cmtLastShooter;  // the person of the latest shot

// Links of node 9 and its phrase nodes.
enum : int {
    CMT_SHOT_LINK_RECORD = 0,
    CMT_SHOT_LINK_PLAYLOG = 1,
    CMT_SHOT_LINK_MARKS = 2,
    CMT_SHOT_LINK_STANDING = 3,
    CMT_SHOT_LINK_CONTEXT = 4,
};

int cmtShotRecordReset(CmtShotRecord* r, int kind);
CmtNode* cmtCreateShotWatcher(void* const links[CMT_NODE_ARGS]);
int cmtFindShotEvent(CmtBallEvent* out);
int cmtIsShotEvent(const CmtBallEvent* e);
int cmtShotPathOnTarget(int person);
uint8_t cmtShotTypeOf(const CmtBallEvent* shot, const CmtBallEvent* previous);
uint32_t cmtShotDistanceClass(int shooter);
int cmtShotPlacement(const CmtShotRecord* r, int person, uint32_t* h, uint32_t* sc);

uint32_t cmtShotWatch(CmtNode* node);
uint32_t cmtShotFollow(CmtNode* node);
uint32_t cmtReboundWatch(CmtNode* node);
uint32_t cmtPhraseShot(CmtNode* node);
uint32_t cmtPhraseShotResult(CmtNode* node);
uint32_t cmtPhraseShotEnd(CmtNode* node);

void cmtShotBits(const CmtNode* node, CmtVariantSet* set);
void cmtShotResultBits(const CmtNode* node, CmtVariantSet* set);
void cmtShotEndBits(const CmtNode* node, CmtVariantSet* set);
