// The stoppage watcher (node 5): at each stoppage it classifies the
// incident, keeps the booking history and starts the incident chain (the
// foul, its follow-up, the booking note, the card, an injury and the card's
// consequences); while play stands it starts the free-kick remarks (node
// 41) and, once play resumes, the free kick's call (node 42).
#pragma once
#include <cstdint>

#include "commentary/sched.h"
#include "commentary/services.h"

enum : uint32_t {
    CMT_NODE_STOPPAGE_WATCH = 5,
    CMT_STOPPAGE_PRIORITY = 3,
    CMT_NODE_INCIDENT = 0x80000029,
    CMT_NODE_FREE_KICK_REMARK = 41,
    CMT_NODE_FREE_KICK_TAKEN = 42,
    CMT_NODE_STOPPAGE_TYPE = 0x8000002C,
    CMT_GROUP_SCENE_REMARK = 75,
    CMT_GROUP_SCENE_REMARK_ALT = 76,  ///< when group 75 says nothing
    CMT_GROUP_STOPPAGE_TYPE = 77,
    CMT_GROUP_FOUL = 57,
    CMT_GROUP_FREE_KICK_SETUP = 58,
    CMT_GROUP_FREE_KICK_WALL = 59,
    CMT_GROUP_FREE_KICK_TAKEN = 60,
    CMT_GROUP_RESTART_STANDING = 62,
    CMT_GROUP_FOUL_FOLLOW = 71,
    CMT_GROUP_CARD = 72,
    CMT_GROUP_FOUL_INJURY = 73,
    CMT_GROUP_CONSEQUENCE = 74,
    CMT_GROUP_BOOKING_NOTE = 124,
    CMT_STATE_STOPPAGE = 11,  ///< state byte: a stoppage lasts
    CMT_STATE_CELEBRATION = 14,  ///< state byte: the celebration byte is up during a stoppage
};
constexpr int32_t CMT_BOOKING_NO_MINUTE = -10000;

struct CmtBookingRecord {
    int32_t lastMinute;        ///< match minute of the last counted booking
    int32_t previousMinute;    ///< the one before
    uint8_t lastSide;          ///< the kicker's side at the last counted booking (0xFF none)
    uint8_t previousSide;
    uint32_t decision;         ///< the decision code of the current stoppage
    uint32_t previousDecision;
};
// Kept beside it: the decision codes of the last two counted bookings, the
// mark that the last two stoppages both had decision 2, and the ticks since
// a free-kick remark started.
extern uint8_t cmtLastDecisionByte, cmtPreviousDecisionByte, cmtRepeatFlag;
extern uint32_t cmtFreeKickTicks;

int cmtBookingReset(CmtBookingRecord* r, int kind);
// Links: 0 the play log, 1 the match context, 2 the standing, 4 the booking
// record, 5 the time marks.
CmtNode* cmtCreateStoppageWatcher(void* const links[CMT_NODE_ARGS]);
int cmtFoulType();
int cmtFoulOnTheLine(int q, int t);  // q on his offside line, the other side's front level with it
int cmtCardLimitReached(const struct CmtMatchContext* context, int value);
uint32_t cmtStoppageWait(CmtNode* node);
uint32_t cmtStoppageTrack(CmtNode* node);

// The incident chain on node 0x80000029.
// The fouled player q runs one of his two run motions while the kicker t
// travels within a sixth of a turn of q's facing.
int cmtFacingWithin(int q, int t);
uint32_t cmtPhraseFoul(CmtNode* node);
uint32_t cmtPhraseFoulFollow(CmtNode* node);
uint32_t cmtPhraseBookingNote(CmtNode* node);
uint32_t cmtPhraseCard(CmtNode* node);
uint32_t cmtPhraseFoulInjury(CmtNode* node);
uint32_t cmtPhraseConsequence(CmtNode* node);
uint32_t cmtPhraseStoppageType(CmtNode* node);  // group 77, by the foul type in local 0
void cmtFoulBits(const CmtNode* node, CmtVariantSet* set);
void cmtCardBits(const CmtNode* node, CmtVariantSet* set);
void cmtConsequenceBits(const CmtNode* node, CmtVariantSet* set);

// The free-kick remarks.
int cmtCountMatesInBox(int person);
uint32_t cmtPhraseFreeKickSetup(CmtNode* node);
uint32_t cmtPhraseFreeKickWall(CmtNode* node);
uint32_t cmtPhraseRestartStanding(CmtNode* node);
uint32_t cmtPhraseFreeKickTaken(CmtNode* node);
