// Passes: node 4 hands each new pass to the dispatch, which keeps the pass
// statistics of the play log and starts the one-shot phrase of the pass and
// the nodes that wait for what happens to the ball next.
#pragma once
#include <cstdint>

#include "commentary/playlog.h"
#include "commentary/services.h"

enum : uint32_t {
    CMT_NODE_FOLLOW_KICK4 = 12,
    CMT_NODE_FOLLOW_KICK3 = 13,
    CMT_NODE_FOLLOW_PASS = 14,
    CMT_NODE_SUBCODE16 = 15,
    CMT_NODE_PASS_OUTCOME = 17,
    CMT_NODE_FOUL_AFTER_PASS = 0x8000000A,
    CMT_NODE_PASS_RECEIVED = 0x8000000C,
    CMT_NODE_PHRASE_KICK4 = 0x8000000D,
    CMT_NODE_KICK4_FOLLOW = 0x8000000E,
    CMT_NODE_PHRASE_KICK3 = 0x8000000F,
    CMT_NODE_KICK3_RECEIVED = 0x80000010,
    CMT_NODE_PHRASE_PASS = 0x80000011,
    CMT_NODE_PHRASE_SUBCODE16 = 0x80000012,
    CMT_NODE_PHRASE_OUTCOME = 0x80000013,
    CMT_NODE_HOLDER_RUN = 0x80000016,
    CMT_NODE_IN_FINAL_ZONE = 0x80000042,
    CMT_GROUP_PASS = 2,
    CMT_GROUP_PASS_RECEIVED = 3,
    CMT_GROUP_KICK3 = 4,
    CMT_GROUP_KICK3_RECEIVED = 5,
    CMT_GROUP_SUBCODE16 = 7,
    CMT_GROUP_KICK4 = 8,
    CMT_GROUP_KICK4_RECEIVED = 9,
    CMT_GROUP_KICK4_RESULT = 10,
    CMT_GROUP_FOUL_AFTER_PASS = 14,
    CMT_GROUP_PASS_OUTCOME = 15,
    CMT_GROUP_IN_FINAL_ZONE = 127,
    CMT_STATE_STOPPED = 4,   ///< state byte: play stopped
    CMT_STATE_RESTART5 = 5,  ///< state byte: a restart of the first kind
    CMT_STATE_RESTART6 = 6,  ///< state byte: a restart of the second kind
};

int cmtEvKick5(const CmtBallEvent* e);
int cmtEvKick4Unflagged(const CmtBallEvent* e);
int cmtLongBallFromDeep(int person, float x, float z);  // from deep in his end over a high opposing line
int cmtLangIs5();  // the commentary speaks the sixth language
int cmtSideOf(int person);  // 0 for persons 1..11, 1 for 12..22

int cmtOnPassEvent(CmtNode* node);
int cmtOnLooseBallEvent(CmtPlayLog* log);
int cmtUpdatePassChain(CmtPlayLog* log, const CmtBallEvent* e);
int cmtDirectionSector(uint32_t direction);
int cmtLateralZone(float z);
int cmtOppLineBelow(int person, float x);
int cmtOppLineBelowRef(int person);
float cmtOppLastLineX(int person);  // the opposing last line, oriented to his attack

CmtNode* cmtCreateSubCode16Watcher(CmtPlayLog* log);
uint32_t cmtSubCode16Watch(CmtNode* node);
uint32_t cmtPassOutcomeWatch(CmtNode* node);
uint32_t cmtFollowKick3(CmtNode* node);
uint32_t cmtFollowPass(CmtNode* node);
uint32_t cmtFollowKick4(CmtNode* node);
uint32_t cmtFollowKick4Run(CmtNode* node);
uint32_t cmtFoulAfterPassWatch(CmtNode* node);
uint32_t cmtHoldAfterFoulPhrase(CmtNode* node);

// The one-shot phrase builders: each fills its set and asks its group once.
enum : uint32_t {
    CMT_BITS_PASS = 24,
    CMT_BITS_PASS_RECEIVED = 50,
    CMT_BITS_KICK3 = 3,
    CMT_BITS_KICK3_RECEIVED = 5,
    CMT_BITS_SUBCODE16 = 4,
    CMT_BITS_KICK4 = 10,
    CMT_BITS_KICK4_RECEIVED = 31,
    CMT_BITS_KICK4_RESULT = 11,
    CMT_BITS_KICK4_RUN = 8,
    CMT_BITS_FOUL_AFTER_PASS = 4,
    CMT_BITS_PASS_OUTCOME = 9,
    CMT_BITS_IN_FINAL_ZONE = 4,
};
void cmtPassBits(const CmtPlayLog* log, CmtVariantSet* set);
void cmtPassReceivedBits(const CmtPlayLog* log, CmtVariantSet* set);
uint32_t cmtPhrasePass(CmtNode* node);
uint32_t cmtPhrasePassReceived(CmtNode* node);
uint32_t cmtPhraseKick3(CmtNode* node);
uint32_t cmtPhraseKick3Received(CmtNode* node);
uint32_t cmtPhraseSubCode16(CmtNode* node);
uint32_t cmtPhraseKick4(CmtNode* node);
uint32_t cmtPhraseKick4Received(CmtNode* node);
void cmtKick4ResultBits(const CmtNode* node, CmtVariantSet* set);  // group 10 in language 5
uint32_t cmtPhraseKick4Result(CmtNode* node);
uint32_t cmtPhraseKick4Run(CmtNode* node);
uint32_t cmtPhraseFoulAfterPass(CmtNode* node);
uint32_t cmtPhrasePassOutcome(CmtNode* node);
uint32_t cmtPhraseInFinalZone(CmtNode* node);
