// The commentary's start, stop and restart, and its tick.
#include "commentary/lifecycle.h"

#include <cstring>

#include "commentary/breaks.h"
#include "commentary/holders.h"
#include "commentary/kickoff.h"
#include "commentary/kickscene.h"
#include "commentary/passes.h"
#include "commentary/period.h"
#include "commentary/matchview.h"
#include "commentary/phrases.h"
#include "commentary/services.h"
#include "commentary/restarts.h"
#include "commentary/scene.h"
#include "commentary/shootout.h"
#include "commentary/speechbank.h"
#include "commentary/speechq.h"
#include "commentary/timecalls.h"
#include "match/core/match.h"
#include "runtime/fade.h"
#include "runtime/group.h"
#include "runtime/modestack.h"
#include "sound/driver/speech.h"
#include "sound/streams.h"
#include "sound/sound.h"
#include "ui/nowloading.h"
#include "ui/ui.h"

// Starts, ticks, restarts and stops the commentary around this one static work area. cmtStart
// hooks the tick into the sound code, resets the records, sets up the scheduler on the node pool
// held here and creates the watchers. From then on each tick steps the nodes and flushes the
// speech queue. The nodes reach the records through link pointers into this area, so the scheduler
// has to be emptied before the area is wiped, as cmtStop does.
CmtWorkArea CmtWork;

namespace {

constexpr int kSpeechGroupSlot = 9;
constexpr int kCmdFlushStop = 13;
constexpr int kCmdStatus = 9;
constexpr int kStandingStart = 1;
constexpr uint32_t kSeedRange = 10000;

// Raised only after the speech hook has been accepted and lowered only after it has been released.
int gRunning;

void tickHook() { cmtTick(); }
void secondHook() {}

// Shared by cmtStart and cmtRestart. The run record is not among these: cmtStart clears it
// separately, and a restart leaves it alone.
void resetRecords() {
    // Must come first, because the tally load and the standing reset below read the context.
    cmtContextBuild(&CmtWork.context);
    cmtTimeMarksReset(&CmtWork.marks, CMT_MARKS_START);
    cmtStateClear();
    cmtTallyLoad(&CmtWork.tally, &CmtWork.context);
    cmtGoalRecordInit(&CmtWork.goal);
    cmtShotRecordReset(&CmtWork.shot, 1);
    cmtStandingReset(&CmtWork.standing, kStandingStart, int(CmtWork.context.kind));
    cmtKeeperWatchReset(&CmtWork.keeper);
    cmtExpectReset(&CmtWork.expect, 1);
    cmtPlayLogReset(&CmtWork.playLog, 1);
    cmtBookingReset(&CmtWork.booking, 1);
    cmtRuleRecordReset(&CmtWork.rules, 1);
    cmtPressureReset(&CmtWork.pressure);
    cmtRestartWatchReset(&CmtWork.restart);
    cmtSceneBytesReset();
    cmtTalkRotationReset();
    cmtBreakClear();
}

// The watchers of a match's play, each with the links to the records it
// reads. Most share priority 3, so this order is the order they step in.
void createPlayWatchers() {
    // Links are found by position, so each list must follow the numbering its watcher uses.
    // Entries left off the end of a list are null.
    void* const goalLinks[CMT_NODE_ARGS] = {&CmtWork.goal,  &CmtWork.standing, &CmtWork.context, &CmtWork.playLog,
                                            &CmtWork.marks, &CmtWork.tally,    &CmtWork.expect,  nullptr};
    cmtGoalWatchCreate(goalLinks);
    void* const stoppageLinks[CMT_NODE_ARGS] = {&CmtWork.playLog, &CmtWork.context, &CmtWork.standing, nullptr,
                                                &CmtWork.booking, &CmtWork.marks};
    cmtCreateStoppageWatcher(stoppageLinks);
    void* const restartLinks[CMT_NODE_ARGS] = {&CmtWork.playLog, &CmtWork.marks, &CmtWork.standing, &CmtWork.context};
    cmtCreateRestartWatchers(restartLinks);
    void* const eventLinks[CMT_NODE_ARGS] = {&CmtWork.playLog, &CmtWork.context};
    cmtCreatePlayEventWatch(eventLinks);
    void* const kickSceneLinks[CMT_NODE_ARGS] = {&CmtWork.playLog, &CmtWork.shot, &CmtWork.goal};
    cmtCreateKickSceneWatcher(kickSceneLinks);
    // Position 3 is an empty place that keeps the context at 4 and the goal record at 6, where the
    // kick-off code looks for them.
    void* const kickoffLinks[CMT_NODE_ARGS] = {&CmtWork.playLog, &CmtWork.marks, &CmtWork.standing, nullptr,
                                               &CmtWork.context, &CmtWork.tally, &CmtWork.goal,     &CmtWork.expect};
    cmtKickoffWatchStart(kickoffLinks);
    void* const breakLinks[CMT_NODE_ARGS] = {&CmtWork.context, &CmtWork.marks, &CmtWork.standing};
    cmtCreateBreakWatcher(breakLinks);
    void* const timeCallLinks[CMT_NODE_ARGS] = {&CmtWork.context, &CmtWork.standing, &CmtWork.marks, &CmtWork.playLog};
    cmtCreateTimeCall(timeCallLinks);
}

void seedAndClear() {
    cmtGroupCallPending = 0;
    cmtRandSeed(sysRandom(kSeedRange) & 0xFFFF);
    cmtSpeechQueueClear();
}

}  // namespace

// The nodes step before the flush, so what they queue is already there when the queue is flushed
// in the same tick.
int cmtTick() {
    cmtSchedTick();
    cmtSpeechQueueFlush();
    return 1;
}

int cmtRunning() { return gRunning; }

namespace {
// Ids of the in-play watcher set.
constexpr uint32_t kPlayWatcherIds[] = {CMT_NODE_HOLDER_WATCH,   CMT_NODE_EXPECT_WATCH,   CMT_NODE_KEEPER_WATCH,
                                        CMT_NODE_PRESSURE_WATCH, CMT_NODE_SUBCODE16,      CMT_NODE_DUEL_WATCH,
                                        CMT_NODE_SHOT_WATCH,     CMT_NODE_KICK78_WATCH,   CMT_NODE_RUN_WATCH,
                                        CMT_NODE_KIND2_WATCH,    CMT_NODE_CARRIER_WATCH,  CMT_NODE_TALKING_POINTS,
                                        CMT_NODE_ATTEMPT_WATCH,  CMT_NODE_HOLDER_START,   CMT_NODE_RESTART_CALL,
                                        CMT_NODE_THROW_IN_CALL,  CMT_NODE_TALK_ROTATION};
// Only marks the matching nodes and does not unlink them, so the walk along the list stays valid.
// The head and tail are sentinels and are skipped.
void finishAll(uint32_t id) {
    if (!cmtSched.ready) return;
    for (CmtNode* n = cmtSched.head.next; n && n != &cmtSched.tail; n = n->next)
        if (n->id == id) n->finished = n->suspended = 1;
}
}  // namespace

// Called at each kick-off, so it first finishes the previous set; otherwise every watcher would
// run twice after the second kick-off. A watcher added here needs its id in kPlayWatcherIds for
// the same reason.
int cmtCreatePlayWatchers() {
    for (uint32_t id : kPlayWatcherIds) finishAll(id);
    void* const holderLinks[CMT_NODE_ARGS] = {&CmtWork.marks, &CmtWork.context, &CmtWork.standing, &CmtWork.playLog};
    cmtCreateHolderWatcher(holderLinks);
    void* const expectLinks[CMT_NODE_ARGS] = {&CmtWork.expect, &CmtWork.playLog, &CmtWork.marks, &CmtWork.standing};
    cmtCreateExpectWatcher(expectLinks);
    void* const keeperLinks[CMT_NODE_ARGS] = {&CmtWork.keeper, &CmtWork.marks, &CmtWork.playLog};
    cmtCreateKeeperWatch(keeperLinks);
    void* const pressureLinks[CMT_NODE_ARGS] = {&CmtWork.pressure, &CmtWork.marks};
    cmtCreatePressureWatch(pressureLinks);
    cmtCreateSubCode16Watcher(&CmtWork.playLog);
    void* const duelLinks[CMT_NODE_ARGS] = {&CmtWork.playLog};
    cmtCreateDuelWatch(duelLinks);
    void* const shotLinks[CMT_NODE_ARGS] = {&CmtWork.shot,     &CmtWork.playLog, &CmtWork.marks,
                                            &CmtWork.standing, &CmtWork.context};
    cmtCreateShotWatcher(shotLinks);
    void* const kickLinks[CMT_NODE_ARGS] = {&CmtWork.playLog, &CmtWork.marks};
    cmtCreateKick78Watcher(kickLinks);
    void* const runLinks[CMT_NODE_ARGS] = {&CmtWork.run};
    cmtCreateRunWatcher(runLinks);
    void* const kind2Links[CMT_NODE_ARGS] = {&CmtWork.playLog, &CmtWork.marks, &CmtWork.context, &CmtWork.standing};
    cmtCreateKind2Watch(kind2Links);
    void* const carrierLinks[CMT_NODE_ARGS] = {&CmtWork.playLog, &CmtWork.marks, &CmtWork.context};
    cmtCreateCarrierWatch(carrierLinks);
    cmtCreateHolderStart(holderLinks);
    // This list serves both the talk rotation and the talking points, and the context stands in it
    // twice, at 3 and 6. Moving an entry affects both users.
    void* const talkLinks[CMT_NODE_ARGS] = {&CmtWork.rules,   &CmtWork.standing, &CmtWork.goal,    &CmtWork.context,
                                            &CmtWork.booking, &CmtWork.playLog,  &CmtWork.context, &CmtWork.marks};
    cmtCreateTalkRotation(talkLinks);
    void* const restartLinks[CMT_NODE_ARGS] = {&CmtWork.shot,     &CmtWork.playLog, &CmtWork.marks,
                                               &CmtWork.standing, &CmtWork.context, &CmtWork.restart};
    cmtCreateRestartCalls(restartLinks);
    cmtCreateTalkingPoints(talkLinks);
    void* const attemptLinks[CMT_NODE_ARGS] = {&CmtWork.keeper, &CmtWork.marks, &CmtWork.playLog, &CmtWork.context};
    cmtCreateAttemptWatch(attemptLinks);
    return 1;
}

// Opens only when the speech group is active, loading is over, the fade is idle and the loading
// screen reports state 1, all at once.
uint32_t cmtStartGate() {
    return sysGroupSlotActive(kSpeechGroupSlot) && !cmtMvLoading() && sysFadeIsIdle() && mnNowloadingGetState() == 1
               ? 1
               : 0;
}

uint32_t cmtResumeGate() { return !cmtMvPaused() && !cmtMvCelebrationFlag() ? 1 : 0; }

// Stays alive for the whole run and, on a pause, installs cmtResumeGate, which opens when neither
// the pause nor the celebration flag is up. A running result sequence or game mode five keeps the
// gate from being set.
uint32_t cmtPauseWatch(CmtNode*) {
    if (cmtMvPaused() && !sndResultSeqActive() && mtGameModeWord != CMT_GAME_MODE_FIVE) cmtSchedSetGate(cmtResumeGate);
    return 1;
}

// The sense is inverted: a flag of 1 releases the hold, and any other value sets it.
int cmtSetHold(int flag) { return cmtSchedSetHold(flag == 1 ? 0 : 1); }

// Returns 0 before touching any state when the speech hook is refused. After that the order
// matters: records are reset before watchers link to them, and the scheduler is initialised before
// the first node is created.
int cmtStart() {
    if (!sndSetSpeechHook(tickHook, secondHook)) return 0;
    gRunning = 1;
    cmtPhraseTablesLoad();  // the first match of the run reads them
    resetRecords();
    cmtRunRecordClear(&CmtWork.run);
    seedAndClear();
    cmtLastGroupReset();
    cmtSchedClear();
    cmtSchedInit(CmtWork.pool, CMT_NODES);
    cmtInitSpeechBank();
    cmtNodeCreate(CMT_NODE_PAUSE_WATCH, cmtPauseWatch, 1);
    void* const timeLinks[CMT_NODE_ARGS] = {&CmtWork.marks};
    cmtCreateTimeWatcher(timeLinks);
    void* const periodLinks[CMT_NODE_ARGS] = {&CmtWork.playLog, &CmtWork.goal,  &CmtWork.context, &CmtWork.standing,
                                              &CmtWork.marks,   &CmtWork.keeper, &CmtWork.tally,  &CmtWork.expect};
    cmtPeriodWatchCreate(periodLinks);
    cmtSchedSetHold(0);
    // The shoot-out mode and the scene mode each have their own node in
    // place of the play's watchers.
    if (mtGameModeWord == CMT_GAME_MODE_SHOOTOUT) {
        cmtShootoutStart(&CmtWork.context);
    } else if (sysModeGet(0) == CMT_MODE_SCENE) {
        void* const sceneLinks[CMT_NODE_ARGS] = {&CmtWork.scene, &CmtWork.context};
        cmtCreateSceneWatcher(sceneLinks);
    } else {
        createPlayWatchers();
    }
    // The online mode is tested first, so it gets the gate even where the next test would start on
    // hold. A hold has no condition of its own and lasts until it is released, for example by
    // cmtSetHold(1).
    if (sysModeGet(0) == CMT_MODE_ONLINE) cmtSchedSetGate(cmtStartGate);
    else if (mtGameModeWord == CMT_GAME_MODE_FIVE || cmtCompHoldsStart()) cmtSchedSetHold(1);
    else cmtSchedSetGate(cmtStartGate);
    return 1;
}

// Returns 0 and leaves everything running when the hook cannot be cleared.
int cmtStop() {
    if (!sndClearSpeechHook()) return 0;
    gRunning = 0;
    sndSpeechCommand(0, kCmdFlushStop);
    cmtStateClear();
    cmtSchedClear();
    // Has to run before the work area is zeroed below, since both the tally and the context it is
    // saved with live there.
    cmtTallySave(&CmtWork.tally, &CmtWork.context);
    cmtSpeechQueueClear();
    cmtFtSceneFlag = 0;  // a winner's scene cut short by the stop holds no later sign-off
    std::memset(static_cast<void*>(&CmtWork), 0, sizeof CmtWork);
    cmtBreakClear();
    return 1;
}

int cmtRestart() {
    // The stop command is sent only if a stream is pending or the speech status is nonzero.
    if (cmtStreamPending() > 0 || sndSpeechCommand(0, kCmdStatus) != 0) sndSpeechCommand(0, kCmdFlushStop);
    resetRecords();
    seedAndClear();
    // The hold and the gate stay as they are: the scheduler is emptied around them.
    const uint8_t hold = cmtSched.hold;
    const CmtGateFn gate = cmtSched.gate;
    cmtSchedClear();
    cmtSchedInit(CmtWork.pool, CMT_NODES);
    cmtSched.hold = hold;
    cmtSched.gate = gate;
    createPlayWatchers();
    return 1;
}
