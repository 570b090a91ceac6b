// The goal call: a resident watcher notices the goal, records how it was
// made, cuts the current speech and starts the one-shot nodes that say the
// goal's lines: the opening (group 80), the reaction (122), the main call
// (81) and, once the goal scene is over, an after-goal remark (79). Own
// goals get group 47; a goal the score does not hold yet the opening and 82.
#pragma once
#include <cstdint>

#include "commentary/matchview.h"
#include "commentary/sched.h"
#include "commentary/services.h"

struct CmtStanding;
struct CmtMatchContext;

enum : uint32_t {
    CMT_NODE_GOAL_WATCH = 8,
    CMT_NODE_OWN_GOAL = 0x80000023,
    CMT_NODE_GOAL_CALL = 0x8000002D,
    CMT_NODE_GOAL_UNCOUNTED = 46,
    CMT_NODE_AFTER_GOAL = 0x8000002E,
    CMT_GOAL_PRIORITY = 3,
    CMT_STATE_GOAL = 9,  // state byte: a goal's commentary runs
    CMT_GROUP_OPENING = 80,
    CMT_GROUP_REACTION = 122,
    CMT_GROUP_MAIN = 81,
    CMT_GROUP_AFTER = 79,
    CMT_GROUP_OWN_GOAL = 47,
    CMT_GROUP_UNCOUNTED = 82,
    CMT_SCORERS = 20,
    CMT_ASSIST_NONE = 12,
    CMT_LOOSE_NONE = 4,
    CMT_ZONE_NONE = 4,
    CMT_CROSS_NONE = 4,
};

struct CmtGoalRecord {
    uint16_t score[2];          ///< goals of both sides with this goal
    uint8_t prevSide, side;     ///< previous scoring side, side credited (0xFF none)
    uint8_t ownGoal, goldenGoal, uncounted;
    uint8_t scorer;             ///< person index
    uint8_t called;             ///< 1 once the goal call has finished
    uint32_t ownGoalRun[2];     ///< per side: the other side's goals in a row put in by this side
    uint8_t ownGoalScored[2];
    int8_t extraLeadGoals;
    uint8_t finish;             ///< 0 none; 9 or 10 a kick finish; else the play's code
    uint8_t loose;              ///< 4 none; 1, 2 a loose ball by its side; 3 a code-2 event
    uint8_t partner;
    uint8_t markA;
    uint32_t zone;              ///< goal-mouth zone 1..4
    uint8_t assist, assist2;    ///< 12 none
    uint8_t clean;
    uint8_t markB, flags2Bit3, flags2Bit2;
    uint8_t cross;
    uint8_t markCZero;
    uint8_t kick11to13, kick6or16;
    uint8_t crossRelation;      ///< 1 same wing, 2 opposite, 3 central, 4 none
    uint8_t smallValue;
    uint8_t keeperAssist, defenderAssist;
    uint8_t minutes[2][2];      ///< per side: latest goal, the one before (0xFF none)
    uint16_t scorerCodes[3];    ///< newest first
};

// The links every goal node carries.
enum : int {
    CMT_GOAL_LINK_RECORD = 0,
    CMT_GOAL_LINK_STANDING = 1,
    CMT_GOAL_LINK_CONTEXT = 2,
    CMT_GOAL_LINK_PLAYLOG = 3,
    CMT_GOAL_LINK_MARKS = 4,
    CMT_GOAL_LINK_PLAYERS = 5,
    CMT_GOAL_LINK_EXPECT = 6,
};

struct CmtScorerList {
    uint32_t ids[CMT_SCORERS];
    uint8_t count;
};
extern CmtScorerList cmtScorers;

int cmtGoalRecordInit(CmtGoalRecord* g);
int cmtGoalRecordUpdate(CmtNode* node, int side);
int cmtGoalScorePair(CmtGoalRecord* g, int side);
int cmtGoalMouthZone(CmtGoalRecord* g);
int cmtGoalAnalyse(CmtGoalRecord* g);
typedef int (*CmtEvPredicate)(const CmtBallEvent* e);
int cmtEvFindPrevOther(int start, int person, CmtEvPredicate predicate, int* out);
int cmtEvKick6or16(const CmtBallEvent* e);
int cmtEvKick7or8(const CmtBallEvent* e);
int cmtEvKick8(const CmtBallEvent* e);
int cmtEvKick4(const CmtBallEvent* e);
int cmtEvKick11to13OrKind3(const CmtBallEvent* e);
int cmtEvKickNot6to15(const CmtBallEvent* e);
int cmtEvHasFlag(const CmtBallEvent* e);
int cmtEvKind2(const CmtBallEvent* e);
int cmtEvCodeIn4(const CmtBallEvent* e);  // second person 2, 3, 12 or 13
int cmtEvKind4or5(const CmtBallEvent* e);
int cmtEvKind3Bit0(const CmtBallEvent* e);
int cmtEvKind3(const CmtBallEvent* e);
int cmtEvKick16(const CmtBallEvent* e);

int cmtScorerListAdd(const CmtGoalRecord* g, int scorer);
int cmtInEarlyWindow(int period);
int32_t cmtMatchLenScaled(float seconds);

CmtNode* cmtGoalWatchCreate(void* const links[CMT_NODE_ARGS]);
uint32_t cmtGoalWatch(CmtNode* node);
uint32_t cmtGoalSceneWait(CmtNode* node);
uint32_t cmtGoalSceneEnd(CmtNode* node);
uint32_t cmtGoalCallStart(CmtNode* node);
uint32_t cmtGoalCallMain(CmtNode* node);
uint32_t cmtGoalUncountedCall(CmtNode* node);
uint32_t cmtGoalUncountedEnd(CmtNode* node);
uint32_t cmtOwnGoalCall(CmtNode* node);
uint32_t cmtAfterGoalCall(CmtNode* node);

// The condition sets of the goal's groups (exposed for the tests).
enum : uint32_t {
    CMT_BITS_OPENING = 50,
    CMT_BITS_REACTION = 18,
    CMT_BITS_MAIN = 381,
    CMT_BITS_AFTER = 52,
    CMT_BITS_OWN_GOAL = 20,
    CMT_BITS_UNCOUNTED = 6,
};
void cmtGoalOpeningBits(const CmtNode* node, CmtVariantSet* set);
void cmtGoalReactionBits(const CmtNode* node, CmtVariantSet* set);
void cmtGoalMainBits(const CmtNode* node, CmtVariantSet* set);
void cmtAfterGoalBits(const CmtNode* node, CmtVariantSet* set);
void cmtOwnGoalBits(const CmtNode* node, CmtVariantSet* set);
int cmtGoalOpening(CmtNode* node);
int cmtGoalReaction(CmtNode* node);
int cmtGoalMainCall(CmtNode* node);
