// Talking points (node 48): each time the ball comes back to midfield from
// one end, the next rule handler of a fixed table gets its turn to remark on
// the match as a whole; a handler whose remark queued speech is used up.
#pragma once
#include <cstdint>

#include "commentary/sched.h"
#include "commentary/services.h"

enum : uint32_t {
    CMT_NODE_TALKING_POINTS = 48,
    CMT_TALK_PRIORITY = 10,
    CMT_TALK_PERIOD = 30,  ///< its step runs on every 30th tick
    CMT_RULES = 14,
    CMT_RULES_TAKING_TURNS = 11,
    CMT_RULES_ENABLED = 10,
};
constexpr float CMT_TALK_END_X = 5386.0f;  // beyond it the ball is in one of the ends

struct CmtRuleRecord {
    uint32_t reserved;
    int32_t ruleCount;
    int32_t share8[2], share9[2];
    uint8_t ruleEnabled[CMT_RULES_ENABLED];
    uint32_t armed;
};
int cmtRuleRecordReset(CmtRuleRecord* r, int kind);

// A handler answers what its request answered (0 when it returned early).
typedef int (*CmtRuleFn)(CmtNode* node);
struct CmtRule {
    CmtRuleFn handler;
    uint32_t group;
};
extern const CmtRule cmtRuleTable[CMT_RULES];

// Links: 0 the rule record, 1 the standing, 2 the goal record, 3 the match
// context, 4 the booking record, 5 the play log, 6 the match context, 7 the
// time marks.
CmtNode* cmtCreateTalkingPoints(void* const links[CMT_NODE_ARGS]);
uint32_t cmtTalkingPoints(CmtNode* node);
// The end-visit flag the node sets when the ball reaches an end.
extern uint8_t cmtTalkEndVisit;

int cmtRuleStanding(CmtNode* node);
int cmtRuleStatistics(CmtNode* node);
int cmtRuleMatchSummary(CmtNode* node);
bool cmtSummaryShareBits(int side, uint32_t scoreCode, int32_t third, CmtVariantSet* set);
int cmtRuleDiscipline(CmtNode* node);
int cmtRuleEvents96(CmtNode* node);
int cmtRuleEvents97(CmtNode* node);
int cmtRuleScore98(CmtNode* node);
int cmtRulePeriod99(CmtNode* node);
int cmtRulePeriod100(CmtNode* node);
int cmtRuleScore101(CmtNode* node);
int cmtRuleLateExtra(CmtNode* node);
