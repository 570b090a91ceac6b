// The kick watcher of balls into the box and its phrase.
#include "commentary/holders.h"

#include <cmath>

#include "commentary/goalcall.h"
#include "commentary/passes.h"
#include "commentary/phrasegroup.h"
#include "commentary/playlog.h"
#include "commentary/speechbank.h"
#include "commentary/speechq.h"
#include "commentary/timemarks.h"

namespace {
constexpr uint32_t kFromWatcher = 1, kFromFreeKick = 2;
constexpr float kMouthZ = 2344.0f, kFarZ = 5672.0f, kByLineX = 11353.0f;

CmtPlayLog* logAt(const CmtNode* n, uint32_t k) { return cmtLogOf(n, int(k)); }
CmtTimeMarks* marksAt(const CmtNode* n, uint32_t k) {
    return k < CMT_NODE_ARGS ? static_cast<CmtTimeMarks*>(n->args[k]) : nullptr;
}
}  // namespace

CmtNode* cmtCreateKick78Watcher(void* const links[CMT_NODE_ARGS]) {
    CmtNode* n = cmtNodeCreate(CMT_NODE_KICK78_WATCH, cmtKick78Watch, CMT_KICK78_PRIORITY);
    cmtNodeSetArgs(n, links);
    return n;
}

uint32_t cmtKick78Watch(CmtNode* node) {
    const CmtPlayLog* log = cmtLogOf(node, 0);
    if (!cmtLogNewEvent(log) || !cmtEvKick7or8(&cmtLatest(log))) return 0;
    if (CmtTimeMarks* m = marksAt(node, 1))
        cmtTimeMark(m, CMT_MARK_KICK78, cmtSideOf(cmtLatest(log).person), CMT_MARK_TICKS_IN_PLAY);
    CmtNode* p = cmtNodeCreate(CMT_NODE_PHRASE_KICK78, cmtPhraseKick78, CMT_KICK78_PRIORITY);
    cmtNodeCopyArgs(p, node);
    cmtNodeSetLocal(p, 0, 0);
    cmtNodeSetLocal(p, 1, 1);
    cmtNodeSetLocal(p, 2, kFromWatcher);
    cmtNodeSetNext(node, cmtKick78After);
    return 1;
}

uint32_t cmtKick78After(CmtNode* node) {
    if (cmtLogNewEvent(cmtLogOf(node, 0))) {
        cmtNodeSetNext(node, cmtKick78Watch);
        return 0;
    }
    if (!cmtStateGet(CMT_STATE_STOPPED) && !cmtStateGet(CMT_STATE_RESTART6)) return 0;
    CmtNode* p = cmtNodeCreate(CMT_NODE_HOLDER_END, cmtPhraseHolderEnd, node->priority);
    cmtNodeCopyArgs(p, node);
    cmtNodeSetNext(node, cmtKick78Watch);
    return 1;
}

// The holder chain's closing phrase belongs to the holder nodes still to come.
uint32_t cmtPhraseHolderEnd(CmtNode* node) { return cmtNodeFinish(node); }

void cmtKick78Bits(const CmtNode* node, CmtVariantSet* set) {
    const CmtPlayLog* log = logAt(node, node->locals[0]);
    const CmtTimeMarks* marks = marksAt(node, node->locals[1]);
    const CmtBallEvent& e = cmtLatest(log);
    const int side = cmtSideOf(e.person);
    const float kx = cmtMvKickPointX(), kz = cmtMvKickPointZ();
    const float a = std::fabs(kz);
    const float ez = cmtMvOriented(e.person, e.z, 1);
    const bool band = (ez <= 0 && e.direction >= 0x8801 && e.direction <= 0xB7FF) ||
                      (ez > 0 && e.direction >= 0x4801 && e.direction <= 0x77FF);
    const bool recent = marks && cmtTimeMarkInterval(marks, CMT_MARK_KICK78, side) < cmtMatchLenScaled(7.0f);
    const bool unflagged = !(e.flags & 1);
    const uint32_t caller = node->locals[2];
    cmtBank.phrasePerson = e.code;
    auto put = [&](uint32_t b, bool v) { cmtVarPut(set, b, v ? 1 : 0); };
    put(1, recent && unflagged && caller != kFromFreeKick);
    put(3, e.flags & 1);
    put(4, band);
    put(8, band);
    put(5, e.kind == CMT_EV_PASS && e.detail == 8);
    put(7, unflagged && a < kMouthZ);
    put(9, true);
    put(19, true);
    put(10, unflagged && kx > kByLineX && kz * e.z < 0 && a >= kMouthZ);
    put(11, caller != kFromFreeKick && a < kMouthZ && e.code != 0 && e.code != 255);
    put(14, e.second == 13);
    put(15, e.second == 12);
    put(17, a > kFarZ);
}

uint32_t cmtPhraseKick78(CmtNode* node) {
    if (!logAt(node, node->locals[0])) return cmtNodeFinish(node);
    uint32_t w = 0;
    CmtVariantSet set{};
    cmtVarInit(&set, CMT_BITS_KICK78, &w);
    cmtKick78Bits(node, &set);
    if (cmtRequestGroup(CMT_GROUP_KICK78, &set)) {
        if (node->locals[2] == kFromFreeKick) cmtRequestGroup22(cmtSpeechTimeLeft() >= 12001 || cmtSpeechStatus() >= 1);
        cmtBlockPriority(11, 4);
        cmtBlockPriority(8, 10);
    }
    return cmtNodeFinish(node);
}
