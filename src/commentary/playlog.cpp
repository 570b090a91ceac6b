// The play-event watcher and the keeper watcher.
#include "commentary/playlog.h"

#include <cstring>

#include "commentary/passes.h"
#include "commentary/phrasegroup.h"
#include "commentary/services.h"
#include "commentary/speechbank.h"
#include "commentary/timemarks.h"

namespace {

constexpr uint8_t kNoPerson = 255;
constexpr uint32_t kResetAll = 1, kResetPeriod = 2, kResetStoppage = 4;
constexpr uint32_t kLanguageAlone = 5;  // the language whose blocking saves are called at once
constexpr int32_t kNoOutcome = -1;

CmtKeeperWatch* keeperOf(const CmtNode* n) { return static_cast<CmtKeeperWatch*>(n->args[0]); }
CmtTimeMarks* marksOf(const CmtNode* n) { return static_cast<CmtTimeMarks*>(n->args[1]); }
// Without time marks the clock stands at 0. The first save can still be called, but once one has
// been, no later one of that kind is due.
uint32_t nowOf(const CmtNode* n) {
    const CmtTimeMarks* m = marksOf(n);
    return m ? m->ticksTotal : 0;
}

}  // namespace

CmtPlayLog* cmtLogOf(const CmtNode* node, int link) {
    return node && link >= 0 && link < CMT_NODE_ARGS ? static_cast<CmtPlayLog*>(node->args[link]) : nullptr;
}
int cmtLogNewEvent(const CmtPlayLog* log) { return log && log->newEvent ? 1 : 0; }

int cmtPlayLogReset(CmtPlayLog* log, uint32_t kind) {
    if (!log || (kind != kResetAll && kind != kResetPeriod && kind != kResetStoppage)) return 1;
    log->newEvent = 0;
    log->chainLength = 0;
    log->chainDistinct = 0;
    std::memset(log->chainPassers, kNoPerson, sizeof log->chainPassers);
    std::memset(log->lastKickers, kNoPerson, sizeof log->lastKickers);
    // A zeroed event has kind 0, which the play-event watch treats as no event.
    std::memset(static_cast<void*>(log->events), 0, sizeof log->events);
    // The period and stoppage resets keep the saved time, so a ball event that was already taken
    // is not logged a second time after the history is emptied.
    if (kind == kResetAll) {
        log->savedTime = 0;
        log->haveSaved = 0;
        log->outcomeWord = kNoOutcome;
    }
    return 1;
}

int cmtKeeperWatchReset(CmtKeeperWatch* k) {
    *k = CmtKeeperWatch{};
    k->keeperState = CMT_KEEPER_IDLE;
    // Zero would be a real clock time and would hold back a save early in the match, so these
    // times need their own mark.
    k->lastDiveCall = k->lastBlockCall = CMT_KEEPER_NEVER;
    k->lastShotTime[0] = k->lastShotTime[1] = CMT_KEEPER_NEVER;
    return 1;
}

CmtNode* cmtCreatePlayEventWatch(void* const links[CMT_NODE_ARGS]) {
    CmtNode* n = cmtNodeCreate(CMT_NODE_PLAY_EVENTS, cmtPlayEventWatch, CMT_PLAY_EVENTS_PRIORITY);
    cmtNodeSetArgs(n, links);
    return n;
}

uint32_t cmtPlayEventWatch(CmtNode* node) {
    CmtPlayLog* log = cmtLogOf(node);
    if (!log) return 1;
    CmtBallEvent e;
    if (!cmtMvBallEvent(0, &e)) return 1;
    // An event is known by its time alone. haveSaved is needed because a savedTime of 0 could
    // otherwise pass for an event already taken.
    if (log->haveSaved && e.time == log->savedTime) return 1;
    if (e.kind == 0 || e.kind == CMT_EV_DEFAULT) return 1;
    // Runs in a row count as one: only the first enters the history, until an event of another
    // kind is taken.
    if (e.kind == CMT_EV_RUN && log->newestKind == CMT_EV_RUN) return 1;
    // savedTime has not moved yet, so an event met while quiet is not lost: it is taken afterwards
    // if it is still the one reported.
    if (cmtStateGet(CMT_STATE_QUIET)) return 1;
    // The flag is cleared by node 24 at the end of the tick; with the pool
    // exhausted there is no node 24, and a flag left up would have every
    // watcher take this event again each tick (a shot called twice). The
    // event waits in the history for a tick with a free node instead.
    CmtNode* clear = cmtNodeCreate(CMT_NODE_CLEAR_EVENT, cmtClearNewEvent, CMT_CLEAR_EVENT_PRIORITY);
    if (!clear) return 1;
    cmtNodeCopyArgs(clear, node);
    // The history shifts down one place and the oldest event falls off. The ranges overlap, hence
    // memmove, and the shift must come before events[0] is written.
    std::memmove(&log->events[1], &log->events[0], sizeof log->events[0] * (CMT_BALL_EVENTS - 1));
    log->events[0] = e;
    log->savedTime = e.time;
    log->haveSaved = 1;
    log->newestKind = e.kind;
    log->newEvent = 1;
    // Called last, when the history and the flag already describe this event.
    if (e.kind == CMT_EV_PASS) cmtOnPassEvent(node);
    else if (e.kind == CMT_EV_LOOSE) cmtOnLooseBallEvent(log);
    return 1;
}

uint32_t cmtClearNewEvent(CmtNode* node) {
    if (CmtPlayLog* log = cmtLogOf(node)) log->newEvent = 0;
    return cmtNodeFinish(node);
}

// A call's time of "never" is no time at all: the first save is always due.
int cmtKeeperCallDue(uint32_t last, uint32_t now) {
    if (last == CMT_KEEPER_NEVER) return 1;
    // The sum is made in 64 bits, so a late time plus the gap cannot wrap and look due. The test
    // is strict: exactly CMT_KEEPER_CALL_GAP ticks later is still too early.
    return uint64_t(last) + CMT_KEEPER_CALL_GAP < uint64_t(now) ? 1 : 0;
}

CmtNode* cmtCreateKeeperWatch(void* const links[CMT_NODE_ARGS]) {
    CmtNode* n = cmtNodeCreate(CMT_NODE_KEEPER_WATCH, cmtKeeperWait, CMT_KEEPER_PRIORITY);
    cmtNodeSetArgs(n, links);
    return n;
}

namespace {
void keeperSeen(CmtNode* node, CmtKeeperWatch* k, int keeper, uint8_t state, float x, float z) {
    k->keeper = uint8_t(keeper);
    k->keeperState = state;
    k->opponent = uint8_t(cmtMvOppActive(keeper));
    k->restartTime = nowOf(node);
    k->savePosX = x, k->savePosZ = z;
}
CmtNode* phrase(CmtNode* node, uint32_t id, CmtStepFn step) {
    // The call runs in a node of its own, with the watcher's links copied so that it finds the
    // same keeper record and clock.
    CmtNode* p = cmtNodeCreate(id, step, CMT_KEEPER_PHRASE_PRIORITY);
    cmtNodeCopyArgs(p, node);
    return p;
}
}  // namespace

uint32_t cmtKeeperWait(CmtNode* node) {
    CmtKeeperWatch* k = keeperOf(node);
    if (!k) return 1;
    const int side = cmtMvSideTouchFlag(0) != 1 ? 1 : 0;
    const uint32_t now = nowOf(node);
    if (const int keeper = cmtMvDivingKeeper(side)) {
        const float x = cmtMvPosX(keeper), z = cmtMvPosZ(keeper);
        // Place and gap decide only whether the dive is called. The watch moves on to
        // cmtKeeperRelease either way, so one dive is judged once.
        if (cmtPosDeepNotInArea(x, z) && cmtKeeperCallDue(k->lastDiveCall, now))
            phrase(node, CMT_NODE_PHRASE_DIVE, cmtPhraseDive);
        keeperSeen(node, k, keeper, CMT_KEEPER_DIVING, x, z);
        cmtNodeSetNext(node, cmtKeeperRelease);
        return 1;
    }
    const int keeper = cmtMvBlockingKeeper(side);
    if (!keeper) return 1;
    const float x = cmtMvPosX(keeper), z = cmtMvPosZ(keeper);
    // Unlike a dive, a block that fails these tests leaves the watch waiting, and it is tested
    // again on the next step.
    if (!cmtPosCompareX(x, 3, CMT_AREA_X, z) || cmtPosInOwnPenaltyArea(x, z) || !cmtKeeperCallDue(k->lastBlockCall, now))
        return 1;
    keeperSeen(node, k, keeper, CMT_KEEPER_BLOCKING, x, z);
    // One language calls the block at once; the others wait for the next ball event to show who
    // has the ball.
    if (cmtSpeechSet == kLanguageAlone) {
        phrase(node, CMT_NODE_PHRASE_BLOCK, cmtPhraseBlock);
        cmtNodeSetNext(node, cmtKeeperRelease);
    } else {
        cmtNodeSetNext(node, cmtKeeperReboundWait);
    }
    return 1;
}

uint32_t cmtKeeperRelease(CmtNode* node) {
    CmtKeeperWatch* k = keeperOf(node);
    if (!k) return 1;
    // Holding here until the action ends keeps the same save from being picked up again by
    // cmtKeeperWait.
    if (cmtMvKeeperInAction(k->keeper, k->keeperState)) return 0;
    k->keeperState = CMT_KEEPER_IDLE;
    cmtNodeSetNext(node, cmtKeeperWait);
    return 1;
}

// The rebound wait reads the play log of link 2.
uint32_t cmtKeeperReboundWait(CmtNode* node) {
    CmtKeeperWatch* k = keeperOf(node);
    const CmtPlayLog* log = cmtLogOf(node, 2);
    if (!k || !cmtLogNewEvent(log)) return 0;
    // The block is called only if the next event belongs to the keeper himself. If it is another
    // person's, the save goes without a call, and the watch still moves on to the release.
    if (cmtMvPerson(cmtLatest(log).person) == cmtMvPerson(k->keeper)) phrase(node, CMT_NODE_PHRASE_BLOCK, cmtPhraseBlock);
    cmtNodeSetNext(node, cmtKeeperRelease);
    return 1;
}

namespace {
uint32_t saveCall(CmtNode* node, uint32_t group, uint32_t CmtKeeperWatch::*last) {
    uint32_t word = 0;
    CmtVariantSet set{};
    cmtVarInit(&set, 1, &word);
    cmtVarPut(&set, 0, 1);
    // The time is stamped only when something was said, so a refused request does not use up the
    // gap and the next save is still due.
    if (cmtRequestGroup(group, &set) && keeperOf(node)) keeperOf(node)->*last = nowOf(node);
    return cmtNodeFinish(node);
}
}  // namespace

// Dive and block stamp separate times, so a call of one does not delay the other.
uint32_t cmtPhraseDive(CmtNode* node) { return saveCall(node, CMT_GROUP_DIVE, &CmtKeeperWatch::lastDiveCall); }
uint32_t cmtPhraseBlock(CmtNode* node) { return saveCall(node, CMT_GROUP_BLOCK, &CmtKeeperWatch::lastBlockCall); }
