// Phrase groups for the commentary's tests: each group a one-line leaf that
// always speaks its own clip, and the groups said over a number of ticks.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "commentary/context.h"
#include "commentary/goalcall.h"
#include "commentary/lifecycle.h"
#include "commentary/phrases.h"
#include "commentary/playlog.h"
#include "commentary/services.h"
#include "commentary/speechbank.h"
#include "commentary/sched.h"
#include "commentary/speechq.h"
#include "commentary/standing.h"
#include "commentary/timemarks.h"
#include "database/database.h"
#include "match/core/match.h"

inline int32_t cmtTestClipOf(uint32_t group) { return int32_t(0x20600 + group); }

inline void cmtTestAddGroup(uint32_t g) {
    PhraseLineRec& l = cmtPhrases.lines[cmtPhrases.lineCount];
    l.layout = PHRASE_LINE_ON | 1u << PHRASE_ORDER_SHIFT;
    l.extras = 100u << PHRASE_PRECHANCE_SHIFT;
    l.element = uint32_t(cmtTestClipOf(g));
    cmtPhrases.items[cmtPhrases.itemCount] = cmtPhrases.lineCount++;
    PhraseNodeRec& n = cmtPhrases.nodes[cmtPhrases.nodeCount];
    n.flags = 3u | PHRASE_FIXED_BITS | 1u << PHRASE_MODE_SHIFT | PHRASE_OVERLAP | PHRASE_COND_ALWAYS << PHRASE_COND_SHIFT |
              PHRASE_KIND_LEAF << PHRASE_KIND_SHIFT | 7u << PHRASE_LEVEL_SHIFT;
    n.chance = 100, n.last = 255, n.count = 1, n.firstItem = cmtPhrases.itemCount++;
    cmtPhrases.groupIndex[g][0] = cmtPhrases.rootCount;
    cmtPhrases.roots[0][cmtPhrases.rootCount++] = cmtPhrases.nodeCount++;
}

// A phrase table of only the leaf groups given, marked loaded.
template <size_t N>
void cmtTestPhraseTable(const uint32_t (&groups)[N]) {
    std::memset(&cmtPhrases, 0, sizeof cmtPhrases);
    for (auto& row : cmtPhrases.groupIndex)
        for (uint32_t& c : row) c = PHRASE_NO_GROUP;
    for (uint32_t g : groups) cmtTestAddGroup(g);
    cmtPhrases.loaded = 1;
}

// The groups of `groups` said over n ticks, in order (each tick's queue taken whole).
template <size_t N>
std::vector<uint32_t> cmtTestSaid(int n, const uint32_t (&groups)[N]) {
    std::vector<uint32_t> out;
    for (int t = 0; t < n; t++) {
        cmtSchedTick();
        CmtSpeechQueue& q = cmtSpeechQueue;
        while (q.count > 0) {
            for (uint32_t g : groups)
                if (q.entries[q.readIndex].clip == cmtTestClipOf(g)) out.push_back(g);
            q.readIndex = (q.readIndex + 1) % CMT_SPEECH_ENTRIES;
            q.count--;
        }
        cmtSpeechQueueClear();
    }
    return out;
}

// The commentary's work at the start of a match, as the open-play and
// report fixtures use it: no node left, the work zeroed, the context of the
// match, the time marks, the goal record, the standing and the play log.
inline void cmtTestWorkStart() {
    cmtSchedClear();  // a case table's SetUp again: the old list first
    std::memset(static_cast<void*>(&CmtWork), 0, sizeof CmtWork);
    cmtSchedInit(CmtWork.pool, CMT_NODES);
    cmtContextBuild(&CmtWork.context);
    cmtTimeMarksReset(&CmtWork.marks, CMT_MARKS_START);
    cmtGoalRecordInit(&CmtWork.goal);
    cmtStandingReset(&CmtWork.standing, 1, int(CmtWork.context.kind));
    cmtPlayLogReset(&CmtWork.playLog, 1);
}

// The speech side of a commentary fixture: a system block of its own (the
// fixture's, kept in `saved` to give back), commentary level 3 at 60 frames
// a second, the first speech set, an empty queue and no group said yet.
inline void cmtTestSpeechStart(std::vector<uint8_t>& block, uint8_t*& saved) {
    saved = dbBlocks.block[0];
    dbBlocks.block[0] = block.data();
    dbGetSoundOptions()[1] = 3;  // commentary level 3
    mtFramesPerSecond = 60;
    cmtSpeechSet = 0;
    cmtSpeechQueueClear();
    cmtLastGroupReset();
    cmtStateClear();
}
