// The attacking play watchers: the attempt on goal (node 19, group 18), the
// pressure of a side in the opposing third (node 18, group 13), the ball
// cleared (node 26, group 22), the duel for the ball (node 10, group 6), the
// carrier's move (node 45, group 78), and the attack phrase nodes 33..37
// that each wait for the next ball event of a move (groups 38..42).
#pragma once
#include <cstdint>

#include "commentary/playlog.h"
#include "commentary/sched.h"
#include "commentary/services.h"

enum : uint32_t {
    CMT_NODE_DUEL_WATCH = 10,
    CMT_NODE_PRESSURE_WATCH = 18,
    CMT_NODE_ATTEMPT_WATCH = 19,
    CMT_NODE_KIND2_WATCH = 26,
    CMT_NODE_ATTACK_CROSS = 33,
    CMT_NODE_ATTACK_CHANCE = 34,
    CMT_NODE_ATTACK_THROUGH = 35,
    CMT_NODE_ATTACK_ONE_ON_ONE = 36,
    CMT_NODE_ATTACK = 37,
    CMT_NODE_CARRIER_WATCH = 45,
    CMT_NODE_PHRASE_DUEL = 0x80000002,
    CMT_NODE_PHRASE_ATTEMPT = 0x80000006,
    CMT_NODE_PHRASE_PRESSURE = 0x80000009,
    CMT_NODE_PHRASE_KIND2 = 0x80000015,
    CMT_ATTEMPT_PRIORITY = 8,
    CMT_PRESSURE_PRIORITY = 4,
    CMT_PRESSURE_PHRASE_PRIORITY = 5,
    CMT_KIND2_PRIORITY = 4,
    CMT_DUEL_PRIORITY = 7,
    CMT_CARRIER_PRIORITY = 7,
    CMT_ATTACK_PRIORITY = 4,
    CMT_GROUP_DUEL = 6,
    CMT_GROUP_PRESSURE = 13,
    CMT_GROUP_ATTEMPT = 18,
    CMT_GROUP_KIND2 = 22,
    CMT_GROUP_CROSS = 38,
    CMT_GROUP_CHANCE = 39,
    CMT_GROUP_THROUGH = 40,
    CMT_GROUP_ONE_ON_ONE = 41,
    CMT_GROUP_ATTACK = 42,
    CMT_GROUP_CARRIER = 78,
    CMT_BITS_ATTEMPT = 19,
    CMT_BITS_KIND2 = 38,
    CMT_BITS_CARRIER = 8,
    CMT_MARK_KIND2 = 2,          ///< time-mark kind: a kind-2 ball event of the side
    CMT_PRESSURE_GAP = 300,      ///< ticks between two pressure calls
    CMT_ATTEMPT_NEVER = 0x8FFFFFFF,
    CMT_CARRIER_REST = 30,       ///< ticks after a carrier call ends
};

// The pressure watcher's record: word 1 the tick of the last pressure call.
struct CmtPressureRecord {
    uint32_t words[4];
};
inline uint32_t& cmtLastPressureCall(CmtPressureRecord* r) { return r->words[1]; }
int cmtPressureReset(CmtPressureRecord* r);

// Node 19: links {CmtKeeperWatch, CmtTimeMarks, CmtPlayLog, CmtMatchContext}.
CmtNode* cmtCreateAttemptWatch(void* const links[CMT_NODE_ARGS]);
uint32_t cmtAttemptWait(CmtNode* node);
uint32_t cmtAttemptFollow(CmtNode* node);
uint32_t cmtPhraseAttempt(CmtNode* node);
void cmtAttemptBits(const CmtNode* node, CmtVariantSet* set);

// Node 18: links {CmtPressureRecord, CmtTimeMarks}.
CmtNode* cmtCreatePressureWatch(void* const links[CMT_NODE_ARGS]);
uint32_t cmtPressureWatch(CmtNode* node);
uint32_t cmtPhrasePressure(CmtNode* node);

// Node 26: links {CmtPlayLog, CmtTimeMarks, CmtMatchContext, CmtStanding}.
CmtNode* cmtCreateKind2Watch(void* const links[CMT_NODE_ARGS]);
uint32_t cmtKind2Watch(CmtNode* node);
uint32_t cmtPhraseKind2(CmtNode* node);
void cmtKind2Bits(const CmtNode* node, CmtVariantSet* set);

// Node 10: link 0 the play log.
CmtNode* cmtCreateDuelWatch(void* const links[CMT_NODE_ARGS]);
uint32_t cmtDuelWatch(CmtNode* node);
uint32_t cmtPhraseDuel(CmtNode* node);
void cmtDuelBits(const CmtNode* node, CmtVariantSet* set);

// Node 45: link 2 the match context.
CmtNode* cmtCreateCarrierWatch(void* const links[CMT_NODE_ARGS]);
uint32_t cmtCarrierWatch(CmtNode* node);
uint32_t cmtCarrierPause(CmtNode* node);
void cmtCarrierBits(int kind, int holder, const CmtNode* node, CmtVariantSet* set);

// The attack phrase nodes, each with the play log as link 0; 34 takes the
// person it follows as local 0. A starter makes nothing while its node runs.
CmtNode* cmtStartAttack33(CmtPlayLog* log);
CmtNode* cmtStartAttack34(CmtPlayLog* log, int person);
CmtNode* cmtStartAttack35(CmtPlayLog* log);
CmtNode* cmtStartAttack36(CmtPlayLog* log);
CmtNode* cmtStartAttack37(CmtPlayLog* log);
uint32_t cmtPhraseCross(CmtNode* node);
uint32_t cmtPhraseShotChance(CmtNode* node);
uint32_t cmtPhraseThrough(CmtNode* node);
uint32_t cmtPhraseOneOnOne(CmtNode* node);
uint32_t cmtPhraseAttack(CmtNode* node);

// 1 while a node of that id is alive.
int cmtNodeAlive(uint32_t id);
// The x of the person's own last outfield man, in his attack direction.
float cmtOwnLastLineX(int person);
// A kick of kind 3 coded 8; a keeper's or a contact event of the codes that end a move.
int cmtEvKind3Code8(const CmtBallEvent* e);
int cmtEvKind7or9Code(const CmtBallEvent* e);
