// The kick-off watch and the watcher reset that follows a goal or a period.
#include "commentary/kickoff.h"

#include "commentary/goalcall.h"
#include "commentary/lifecycle.h"
#include "commentary/matchview.h"
#include "commentary/services.h"
#include "commentary/timemarks.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"

namespace {
constexpr int kFirstReportByte = 15, kLastReportByte = 19;  // the period-end reports run
constexpr int32_t kFirstEventPriority = 4, kLastEventPriority = 12;
constexpr int32_t kResetDelay = 2;
constexpr uint8_t kNoPerson = 255;
constexpr int kLocalSetUpSeen = 0;  // node 7: the kick-off's set-up has been seen
}  // namespace

CmtNode* cmtKickoffWatchStart(void* const links[CMT_NODE_ARGS]) {
    cmtStateSet(CMT_STATE_KICKOFF, 1);
    CmtNode* n = cmtNodeCreate(CMT_NODE_KICKOFF_WATCH, cmtKickoffWatch, CMT_KICKOFF_PRIORITY);
    cmtNodeSetArgs(n, links);
    return n;
}

int cmtKickoffSeen(CmtNode* node) {
    const uint8_t situation = mtGetSeqState(SEQ_1_SITUATION);
    if (mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && situation == SIT_0_KICKOFF) {
        cmtNodeSetLocal(node, kLocalSetUpSeen, 1);
        return 0;
    }
    return cmtNodeGetLocal(node, kLocalSetUpSeen) && cmtMvInPlay() ? 1 : 0;
}

uint32_t cmtKickoffWatch(CmtNode* node) {
    auto* goal = static_cast<CmtGoalRecord*>(node->args[CMT_KICKOFF_LINK_GOAL]);
    for (int b = kFirstReportByte; b <= kLastReportByte; b++)
        if (cmtStateGet(b)) {
            if (goal) goal->called = 0;
            return cmtNodeFinish(node);
        }
    if (!cmtKickoffSeen(node)) return 1;
    cmtStateSet(CMT_STATE_KICKOFF, 0);
    const int taker = cmtMvLastToucher(0);
    auto* marks = static_cast<CmtTimeMarks*>(node->args[CMT_KICKOFF_LINK_MARKS]);
    if (marks && taker != kNoPerson) cmtTimeMarkPeriod(marks, cmtMvSide(taker));
    if (goal) goal->called = 0;
    return cmtNodeFinish(node);
}

CmtNode* cmtQueueWatcherReset(int32_t priority, void* record, uint32_t kind) {
    CmtNode* n = cmtNodeCreate(CMT_NODE_WATCH_RESET, cmtWatcherResetStep, priority);
    cmtNodeSetArg(n, record, 0);
    cmtNodeDelay(n, kResetDelay);
    cmtNodeSetLocal(n, 0, kind);
    return n;
}

uint32_t cmtWatcherResetStep(CmtNode* node) {
    if (cmtMvInPlay()) return 1;
    cmtBlockClear();
    cmtKillEventPriorities();
    cmtWatchersReset(cmtNodeGetLocal(node, 0));
    return cmtNodeFinish(node);
}

int cmtKillEventPriorities() {
    for (int32_t p = kFirstEventPriority; p <= kLastEventPriority; p++) cmtNodeKillPriority(p);
    return 1;
}

// The play log, the expectation and the shot record come with their watchers.
int cmtWatchersReset(uint32_t kind) { return cmtTimeMarksReset(&CmtWork.marks, int(kind)); }
