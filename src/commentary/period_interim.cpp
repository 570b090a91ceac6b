// Least body until the period-end reports are built: no report is said; when
// the match period moves on, the event nodes and the records of the period
// are reset and the kick-off watch starts again for the next period.
#include "commentary/period.h"

#include "commentary/expect.h"
#include "commentary/goalcall.h"
#include "commentary/kickoff.h"
#include "commentary/matchview.h"
#include "commentary/playlog.h"
#include "commentary/timemarks.h"

namespace {
constexpr uint32_t kPeriodReset = 2;
constexpr int kLocalPeriod = 0;
}  // namespace

CmtNode* cmtPeriodWatchCreate(void* const links[CMT_NODE_ARGS]) {
    CmtNode* n = cmtNodeCreate(CMT_NODE_PERIOD_WATCH, cmtPeriodWatch, CMT_PERIOD_PRIORITY);
    cmtNodeSetArgs(n, links);
    cmtNodeSetLocal(n, kLocalPeriod, uint32_t(cmtMvPeriod()));
    return n;
}

uint32_t cmtPeriodWatch(CmtNode* node) {
    const uint32_t period = uint32_t(cmtMvPeriod());
    if (period == cmtNodeGetLocal(node, kLocalPeriod)) return 1;
    cmtNodeSetLocal(node, kLocalPeriod, period);
    cmtKillEventPriorities();
    cmtBlockClear();
    cmtPlayLogReset(static_cast<CmtPlayLog*>(node->args[0]), kPeriodReset);
    if (auto* marks = static_cast<CmtTimeMarks*>(node->args[4])) cmtTimeMarksReset(marks, int(kPeriodReset));
    if (auto* goal = static_cast<CmtGoalRecord*>(node->args[1])) goal->called = 0;
    if (auto* expect = static_cast<CmtExpectation*>(node->args[7])) cmtExpectReset(expect, int(kPeriodReset));
    void* const links[CMT_NODE_ARGS] = {node->args[0], node->args[4], node->args[3], nullptr,
                                        node->args[2], node->args[6], node->args[1], node->args[7]};
    // One kick-off watch waits at a time.
    for (CmtNode* n = cmtSched.head.next; n && n != &cmtSched.tail; n = n->next)
        if (n->id == CMT_NODE_KICKOFF_WATCH) n->finished = n->suspended = 1;
    cmtKickoffWatchStart(links);
    return 1;
}
