// The expectation record: what the commentary expects to talk about in the
// opening phase of a period and just after a restart, as time-limited flags
// each kept by a step stored in the record, so one flag can arm the next.
// Watcher node 11 polls five slots of it and, once the kick-off line has
// been said, speaks the first allowed of five groups at a pass.
#pragma once
#include <cstdint>

#include "commentary/playlog.h"
#include "commentary/sched.h"
#include "commentary/services.h"
#include "commentary/timemarks.h"

struct CmtExpectation;
typedef int (*CmtExpectPoll)(CmtNode* node);
typedef int (*CmtExpectStep)(CmtExpectation* r, CmtNode* node);

enum : uint32_t {
    CMT_NODE_EXPECT_WATCH = 11,
    CMT_NODE_PHRASE_EXPECT = 0x8000000B,
    CMT_EXPECT_PRIORITY = 5,
    CMT_BITS_EXPECT = 66,
    CMT_EXPECT_SLOTS = 5,
    CMT_EXPECT_GROUPS = 5,
    CMT_MARK_GOAL_SCENE = 1,  ///< time-mark kind: the goal scene began
    CMT_STATE_RESTART = 3,    ///< state byte: a restart is being taken
    CMT_STATE_GOAL_SCENE = 10,
};

struct CmtExpectation {
    CmtExpectPoll poll[CMT_EXPECT_SLOTS];
    uint32_t pending;  ///< set once the kick-off line has been said
    uint8_t spoken[CMT_EXPECT_GROUPS];
    uint32_t earlyOwnHalf, deepHold;
    CmtExpectStep deepStep;
    uint32_t earlyLongBall, earlyPossession;
    CmtExpectStep longBallStep;
    uint32_t oppOwnHalf, oppLane;
    CmtExpectStep oppStep;
    uint32_t oppSince;
    uint32_t restartFlag, afterRestart, inAttackMid, afterGoal;
    CmtExpectStep afterGoalStep, otherSideStep;
    uint32_t otherSide;
};

int cmtExpectReset(CmtExpectation* r, int kind);
// Links: 0 the record, 1 the play log, 2 the time marks, 3 the standing.
CmtNode* cmtCreateExpectWatcher(void* const links[CMT_NODE_ARGS]);
uint32_t cmtExpectWatch(CmtNode* node);
uint32_t cmtExpectWait(CmtNode* node);
uint32_t cmtPhraseExpectation(CmtNode* node);
void cmtExpectBits(const CmtNode* node, CmtVariantSet* set);

int cmtExpectOpening(CmtNode* node);
int cmtExpectRestartSeen(CmtNode* node);
int cmtExpectChance80(CmtNode* node);
int cmtExpectToucherInAttackMid(CmtExpectation* r);  // notes whether the last toucher is in the attacking middle
int cmtExpectAfterRestart(CmtNode* node);
int cmtExpectDeepStart(CmtExpectation* r, CmtNode* node);
int cmtExpectDeepHold(CmtExpectation* r, CmtNode* node);
int cmtExpectLongBallStart(CmtExpectation* r, CmtNode* node);
int cmtExpectLongBallEnd(CmtExpectation* r, CmtNode* node);
int cmtExpectOppStart(CmtExpectation* r, CmtNode* node);
int cmtExpectOppTimeout(CmtExpectation* r, CmtNode* node);
int cmtExpectOppClear(CmtExpectation* r, CmtNode* node);
int cmtExpectAfterGoalStart(CmtExpectation* r, CmtNode* node);
int cmtExpectAfterGoalEnd(CmtExpectation* r, CmtNode* node);
int cmtExpectOtherSideStart(CmtExpectation* r, CmtNode* node);
int cmtExpectOtherSideEnd(CmtExpectation* r, CmtNode* node);
