// The clearance-and-break series: watcher node 31 notes crosses, analyses a
// ball played away from deep, and when the clearing side breaks out speaks
// up to four phrases one after another (groups 83..86). While a series
// phrase is asked for, every other request of that tick is refused.
#pragma once
#include <cstdint>

#include "commentary/matchview.h"
#include "commentary/sched.h"
#include "commentary/services.h"

enum : uint32_t {
    CMT_NODE_BREAK_WATCH = 31,
    CMT_NODE_BREAK_UNBLOCK = 55,
    CMT_BREAK_PRIORITY = 3,
    CMT_BREAK_UNBLOCK_PRIORITY = 32,
    CMT_BREAK_SCAN_PERIOD = 10,
    CMT_BREAK_PAUSE = 60,  ///< ticks after a whole series
    CMT_GROUP_BREAK1 = 83,
    CMT_GROUP_BREAK2 = 84,
    CMT_GROUP_BREAK3 = 85,
    CMT_GROUP_BREAK4 = 86,
    CMT_BITS_BREAK1 = 3,
    CMT_BITS_BREAK2 = 33,
    CMT_BITS_BREAK3 = 11,
    CMT_BITS_BREAK4 = 5,
    CMT_MARK_BREAK = 7,    ///< time-mark kind: a break began
};

struct CmtBreakAnalysis {
    uint8_t boxCount;    ///< attackers in the box at the cross
    uint8_t crossWing;   ///< 3 from positive z, else 4
    uint8_t idleCount;
    uint8_t subject;
    uint8_t requestsLocked;
    uint32_t word;       ///< analysis bits W0..W31
    uint32_t word2;      ///< bits 0..2: boxCount is 1, 2, 3
};
extern CmtBreakAnalysis cmtBreak;

int cmtBreakClear();
// Links: 0 the match context, 1 the time marks, 2 the standing.
CmtNode* cmtCreateBreakWatcher(void* const links[CMT_NODE_ARGS]);
uint32_t cmtBreakScan(CmtNode* node);
int cmtBreakAnalyse(CmtNode* node, const CmtBallEvent* e, int k);
uint32_t cmtBreakWatch(CmtNode* node);
uint32_t cmtBreakSpeak(CmtNode* node);
uint32_t cmtBreakUnblock(CmtNode* node);
int cmtEvKickSet6(const CmtBallEvent* e);
// The series' four builders, groups 83 to 86 in that order.
void cmtPhraseBreak1(const CmtNode* node, CmtVariantSet* set);
void cmtPhraseBreak2(const CmtNode* node, CmtVariantSet* set);
void cmtPhraseBreak3(const CmtNode* node, CmtVariantSet* set);
void cmtPhraseBreak4(const CmtNode* node, CmtVariantSet* set);
void cmtBreakBits(const CmtNode* node, int index, CmtVariantSet* set);  // builder index 0..3
