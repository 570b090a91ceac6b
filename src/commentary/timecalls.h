// The time calls (node 39): at the quarter-hour marks of each half, while
// the ball is about midfield, the commentator says how long has gone; at
// other minutes, while the clock notice is up, a line about the time left.
#pragma once
#include <cstdint>

#include "commentary/sched.h"
#include "commentary/services.h"

enum : uint32_t {
    CMT_NODE_TIME_CALL = 39,
    CMT_TIME_CALL_PRIORITY = 17,
    CMT_TIME_CALL_PERIOD = 60,  ///< its step runs once a second
    CMT_NODE_SEQUENCE_CALL = 0x80000041,
    CMT_GROUP_TIME_CALL = 46,
    CMT_GROUP_SEQUENCE_CALL = 126,
    CMT_BITS_TIME_CALL = 41,
    CMT_BITS_SEQUENCE_CALL = 10,
};
constexpr float CMT_TIME_CALL_X = 3840.0f;  // the ball this near the halfway line

// Set while a line said over the clock notice waits for the notice to go.
extern uint8_t cmtGroupCallPending;

// Links: 0 the match context, 1 the standing, 2 the time marks, 3 the play log.
CmtNode* cmtCreateTimeCall(void* const links[CMT_NODE_ARGS]);
uint32_t cmtTimeCall(CmtNode* node);
uint32_t cmtTimeCallRest(CmtNode* node);
uint32_t cmtPhraseSequence(CmtNode* node);
uint32_t cmtWaitSpeechEnd(CmtNode* node);
// 1 when minute m (of the match) is one of the marks the time call says.
int cmtTimeCallMinute(int32_t m);
void cmtTimeCallBits(const CmtNode* node, int32_t minute, CmtVariantSet* set);
void cmtSequenceCallBits(CmtVariantSet* set);
