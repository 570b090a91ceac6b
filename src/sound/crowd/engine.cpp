// The crowd engine: a pool of 46 tasks stepped once a match frame behind a
// start gate, the 46 reaction sounds of the crowd's size class, the sides'
// support flags and the switch that turns the whole crowd on and off.
#include <cstring>

#include "match/core/match.h"
#include "match/core/frame.h"
#include "match/core/modefiverules.h"
#include "net/online/online.h"
#include "runtime/fade.h"
#include "runtime/group.h"
#include "sound/crowd.h"
#include "sound/crowdslots.h"
#include "sound/request.h"
#include "sound/soundrandom.h"
#include "sound/sound.h"
#include "ui/nowloading.h"

// Keeps the crowd's tasks on two linked lists, free and active, each behind a head node in gWork.
// crowdSetUp builds the lists through crowdInstall, adds the tasks and closes the gate; each
// crowdStep then goes through callback slot 2 to crowdRunTasks, which does nothing until the
// gate's check passes. A task ends by being marked finished, and its node is recycled at the end
// of that step. Sounds go out by reaction number through the id row that crowdInit copied for the
// class. The side bytes hold the two support flags, then the class.
uint8_t crowdSideBytes[CROWD_SIDE_BYTES];

namespace {

CrowdWork gWork;

constexpr int kClassByte = 2;  // behind the two side flags
constexpr uint32_t kGameModeNoCrowd = 10, kGameModeFive = 5;
constexpr uint32_t kCrowdOff = 0x82000117;
constexpr uint32_t kPlayer3Stop = 0x96008D2F;
constexpr int kEnabledStopFade = 4, kShutdownStopFade = 60;
constexpr int kAmbiencePlayer = 3;
constexpr int kGateSlot = 6, kGateGroup = 18, kNowloadingNone = 1;
constexpr uint8_t kCelebrationReplay = 7;  // the celebration kind whose replay keeps the crowd's sound

// Crowd class by 3 x a + b of the set-up's two crowd bytes.
constexpr uint8_t kClassByIndex[13] = {0, 1, 1, 1, 1, 2, 2, 3, 3, 3, 3, 3, 3};
constexpr int kOnlineClass = 3;

// Reaction ids by class (0 the CZ set, 1 CS, 2 CM, 3 CL); 0 never sounds.
constexpr uint32_t kReactionIds[4][CROWD_REACTIONS] = {
    {0x861878C9, 0, 0, 0x8C1800CA, 0x8C1800D4, 0x8E1800DB, 0x8E1800DC, 0x8E1800DD, 0x8C1800CD, 0x8C1800CE,
     0x8C1800CF, 0x8C1800D5, 0x8C1800D6, 0x8C1800D7, 0x8C1800D8, 0x8C1800D9, 0x8C1800F0, 0x8C1800F1,
     0x8E1800DF, 0x8C1800E3, 0x8C1800E4, 0x8C1800E5, 0x8C1800E6, 0x8C1800E0, 0x8C1800E1, 0x8C1800E2,
     0x8C1800CB, 0x8E1800DE, 0x8C1800DA, 0x841878E7, 0x841878E8, 0x841878E9, 0x8C1800EC, 0x8C1800CC,
     0x8C1800EA, 0x8C1800EB, 0x8C1800D2, 0x8C1800D3, 0x8C1800ED, 0x8C1800EE, 0x8C1800EF, 0x8C1800F2,
     0x8C1800F3, 0, 0x8E1800F4, 0x8C1800F5},
    {0x86147897, 0, 0, 0x84147898, 0x841478A2, 0x8E1400A9, 0x8E1400AA, 0x8E1400AB, 0x8414789B, 0x8414789C,
     0x8414789D, 0x841478A3, 0x841478A4, 0x841478A5, 0x841478A6, 0x841478A7, 0x841478BE, 0x841478BF,
     0x8E1400AD, 0x841478B1, 0x841478B2, 0x841478B3, 0x841478B4, 0x841478AE, 0x841478AF, 0x841478B0,
     0x84147899, 0x8E1400AC, 0x841478A8, 0x841478B5, 0x841478B6, 0x841478B7, 0x841478BA, 0x8414789A,
     0x841478B8, 0x841478B9, 0x8C1400A0, 0x8C1400A1, 0x841478BB, 0x841478BC, 0x8C1400BD, 0x8C1400C0,
     0x8C1400C1, 0, 0x8E1400C2, 0x8C1400C3},
    {0x86107865, 0, 0, 0x84107866, 0x84107870, 0x8E100077, 0x8E100078, 0x8E100079, 0x84107869, 0x8410786A,
     0x8410786B, 0x84107871, 0x84107872, 0x84107873, 0x84107874, 0x84107875, 0x8410788C, 0x8410788D,
     0x8E10007B, 0x8410787F, 0x84107880, 0x84107881, 0x84107882, 0x8410787C, 0x8410787D, 0x8410787E,
     0x84107867, 0x8E10007A, 0x84107876, 0x84107883, 0x84107884, 0x84107885, 0x84107888, 0x84107868,
     0x84107886, 0x84107887, 0x8C10006E, 0x8C10006F, 0x84107889, 0x8410788A, 0x8C10008B, 0x8C10008E,
     0x8C10008F, 0, 0x8E100090, 0x8C100091},
    {0x84087833, 0, 0, 0x84087834, 0x8408783E, 0x8E080045, 0x8E080046, 0x8E080047, 0x84087837, 0x84087838,
     0x84087839, 0x8408783F, 0x84087840, 0x84087841, 0x84087842, 0x84087843, 0x8408785A, 0x8408785B,
     0x8E080049, 0x8408784D, 0x8408784E, 0x8408784F, 0x84087850, 0x8408784A, 0x8408784B, 0x8408784C,
     0x84087835, 0x8E080048, 0x84087844, 0x84087851, 0x84087852, 0x84087853, 0x84087856, 0x84087836,
     0x84087854, 0x84087855, 0x8C08003C, 0x8C08003D, 0x84087857, 0x84087858, 0x8C080059, 0x8C08005C,
     0x8C08005D, 0, 0x8E08005E, 0x8C08005F},
};
// The two control loops of each class (cheering, booing).
constexpr uint32_t kControlLoops[4][2] = {
    {0x8C1980D0, 0x8C1A00D1}, {0x8E15809E, 0x8E16009F}, {0x8E11806C, 0x8E12006D}, {0x8E09803A, 0x8E0A003B}};

bool celebrationReplay() { return mtCelebrationFlag() && mtCelebrationKind() == kCelebrationReplay; }

// Runs as callback 0 inside crowdInstall, after gWork has been wiped. Copying the class's whole
// row here lets the play and stop functions index by reaction alone.
void crowdInit() {
    const int cls = crowdClassOf();
    crowdSideBytes[kClassByte] = uint8_t(cls);
    gWork.enabled = mtGameModeWord == kGameModeNoCrowd ? 0 : 1;
    std::memcpy(gWork.reactions, kReactionIds[cls], sizeof gWork.reactions);
    // Writes bytes 0 and 1 only, so the class stored in byte 2 stays.
    crowdSupportFlags(mtMatchSetup.supportMode, mtMatchSetup.supportSide, crowdSideBytes);
}

void crowdRunTasks() {
    // While the gate is pending no task runs and no delay counts down. A null check keeps it shut;
    // once the check passes, the tasks run in this same step.
    if (gWork.gatePending) {
        if (!gWork.gate || !gWork.gate()) return;
        gWork.gatePending = 0;
    }
    // A task added by a handler goes to the tail, so this walk still reaches it in the same step.
    for (CrowdTask* t = gWork.active->next; t; t = t->next) {
        // A handler that sets a delay of 120 sits out the next 120 steps and runs again on the
        // 121st.
        if (t->delay) {
            t->delay--;
        } else if (t->waiting) {
            // The step that ends a wait doesn't run the handler; that comes one step later. A null
            // check ends the wait at once.
            if (!t->waitCheck || t->waitCheck(t)) {
                t->waiting = 0;
                t->waitCheck = nullptr;
            }
        } else if (t->handler) {
            t->handler(t);
        }
    }
    // Finished nodes are unlinked in a second pass, so the walk above never stands on a node
    // already moved to the free list.
    for (CrowdTask* t = gWork.active->next; t;) {
        CrowdTask* next = t->next;
        if (t->finished) {
            // The first task's prev is the list head, so prev needs no null test; next does, for
            // the last task.
            t->prev->next = t->next;
            if (t->next) t->next->prev = t->prev;
            *t = CrowdTask{};
            t->next = gWork.free->next;
            gWork.free->next = t;
        }
        t = next;
    }
}

void crowdShutdown() {
    SD_call(kCrowdOff);
    crowdStopControlLoops();
    crowdSetCode(1);
    if (sndStreamBusy(kAmbiencePlayer)) sndStopStream(kPlayer3Stop, kShutdownStopFade);
    // Every running task goes back to the free list.
    CrowdTask* t = gWork.active->next;
    while (t) {
        // Taken before the node is cleared, as its link is then reused for the free list.
        CrowdTask* next = t->next;
        *t = CrowdTask{};
        t->next = gWork.free->next;
        gWork.free->next = t;
        t = next;
    }
    gWork.active->next = nullptr;
}

// While the match is paused the crowd's tasks stand still; once it runs
// again the sides' support is looked at afresh.
int crowdResupport() {
    // As a gate check, 0 keeps the gate shut for another step.
    if (mtPauseByte) return 0;
    crowdSupportFlags(mtMatchSetup.supportMode, mtMatchSetup.supportSide, crowdSideBytes);
    return 1;
}
void gateWatch(CrowdTask*) {
    // The gate is looked at only at the start of a step, so tasks after this one still run in the
    // step that shuts it. A gate already pending is not replaced.
    if (mtPauseByte == 1 && mtCommentaryBlockWord() == 0 && !gWork.gatePending) crowdSetGate(crowdResupport);
}

constexpr uint16_t kGateWatchId = 32;

// Needs the lists built by crowdInstall. Tasks run in the order they are added.
void crowdStartTasks() {
    // Read, not drawn: the sound's draws follow the match's seed without taking from it.
    sndRandomSeed(sysRandomState(0));
    sndCrowdSlotsRegister();  // the two crowd slots first, as ids 2 and 3
    crowdStartWatchers();
    chantSetUp();
    crowdAddTask(gateWatch, kGateWatchId, nullptr);
    crowdStartCodeTasks();
}

constexpr CrowdCallbackFn kCallbacks[CROWD_CALLBACKS] = {crowdInit, nullptr, crowdRunTasks, nullptr, crowdShutdown};

}  // namespace

CrowdWork* crowdWork() { return &gWork; }
// A number out of range answers 0, the same as a side without support.
uint8_t crowdSideFlag(int n) { return n >= 0 && n < CROWD_SIDE_BYTES ? crowdSideBytes[n] : 0; }

int crowdClassOf() {
    if (onlIsOnlineMode()) return kOnlineClass;
    // Crowd bytes 1 and 2 give 3 x 1 + 2 = 5, which is class 2.
    const uint32_t index = 3u * mtMatchSetup.crowd[0] + mtMatchSetup.crowd[1];
    // An index past the table (crowd bytes out of their range) is a full ground.
    return index < sizeof kClassByIndex ? kClassByIndex[index] : kOnlineClass;
}

// Both sides are supported unless the mode says otherwise: mode 1 gives {1, 0}, mode 3 with side 2
// gives {0, 1}, and mode 3 with a side other than 1 or 2 leaves both on.
void crowdSupportFlags(uint32_t mode, uint32_t side, uint8_t out[2]) {
    out[0] = out[1] = 1;
    if (mode == 1) {
        out[1] = 0;
    } else if (mode == 3) {
        if (side == 1) out[1] = 0;
        if (side == 2) out[0] = 0;
    }
}

void crowdInstall(const CrowdCallbackFn (&callbacks)[CROWD_CALLBACKS]) {
    if (gWork.installed) return;
    // The wipe must come first, as it would also clear the installed flag, callbacks and list
    // heads set below.
    gWork = CrowdWork{};
    gWork.installed = 1;
    std::memcpy(gWork.callbacks, callbacks, sizeof gWork.callbacks);
    gWork.active = &gWork.activeHead;
    gWork.free = &gWork.freeHead;
    // Pushed from last to first, so that nodes[0] is the first one handed out.
    for (int i = CROWD_TASKS - 1; i >= 0; i--) {
        gWork.nodes[i].next = gWork.free->next;
        gWork.free->next = &gWork.nodes[i];
    }
    if (gWork.callbacks[0]) gWork.callbacks[0]();
}

void crowdSetUp() {
    if (gWork.installed) return;
    crowdInstall(kCallbacks);
    crowdStartTasks();
    // Comes after crowdInstall, whose wipe would lose the gate, and before the first step, so no
    // task runs early.
    crowdSetGate(crowdGateReady);
}
int crowdIsSetUp() { return gWork.installed; }

void crowdStep() {
    if (gWork.callbacks[2]) gWork.callbacks[2]();
}
void crowdCallSlot4() {
    if (gWork.callbacks[3]) gWork.callbacks[3]();
}
// The callbacks stay in place, so a later crowdStep just walks an empty list. A second call
// returns at the flag.
void crowdExit() {
    if (!gWork.installed) return;
    gWork.installed = 0;
    if (gWork.callbacks[4]) gWork.callbacks[4]();
}
// Drops only the flag: tasks and sounds are left as they are, and the next crowdSetUp starts from
// a wiped gWork.
void crowdUninstallFlag() { gWork.installed = 0; }

CrowdTask* crowdAddTask(CrowdTaskFn handler, uint16_t id, void* data) {
    if (!gWork.free) return nullptr;
    CrowdTask* t = gWork.free->next;
    if (!t) return nullptr;  // all 46 in use: the caller's task is not started
    // Unlinked before the node is cleared, while its next still leads to the rest of the free
    // list.
    gWork.free->next = t->next;
    *t = CrowdTask{};
    t->handler = handler;
    t->id = id;
    t->data = data;
    // Starting at the head node makes an empty list no special case: the head becomes the new
    // task's prev.
    CrowdTask* last = gWork.active;
    while (last->next) last = last->next;
    last->next = t;
    t->prev = last;
    return t;
}
void crowdSetHandler(CrowdTask* task, CrowdTaskFn handler) { task->handler = handler; }
// Only marks the task, so a handler may finish its own task and go on using it until it returns.
void crowdFinish(CrowdTask* task) { task->finished = 1; }

void crowdSetGate(CrowdGateFn check) {
    gWork.gate = check;
    gWork.gatePending = 1;
}
// The crowd waits until the match data is in and the loading screen has gone.
int crowdGateReady() {
    return sysGroupSlotGetGroup(kGateSlot) == kGateGroup && mnNowloadingGetState() == kNowloadingNone ? 1 : 0;
}

int crowdModeFiveQuiet() { return mtGameModeWord == kGameModeFive && !mtMode5IsSub4() ? 1 : 0; }

void crowdPlayReaction(int n) {
    if (n < 0 || n >= CROWD_REACTIONS) return;
    // In this mode only the two base sounds get through.
    if (crowdModeFiveQuiet() && n != CR_0_NORM && n != CR_1_NONE) return;
    if (celebrationReplay()) return;
    if (gWork.enabled) SD_call(gWork.reactions[n]);
}
// Works with the crowd switched off too, so a reaction begun earlier can still be stopped. During
// the celebration replay nothing is stopped, just as nothing new is played.
void crowdStopReaction(int n) {
    if (n < 0 || n >= CROWD_REACTIONS || celebrationReplay()) return;
    SD_stop(gWork.reactions[n]);
}
// Unlike crowdPlayReaction, this does not hold back during the celebration replay.
void crowdPlayBase() {
    if (!gWork.enabled) return;
    SD_call(gWork.reactions[CR_0_NORM]);
    SD_call(gWork.reactions[CR_1_NONE]);
}
void crowdStopBase() {
    if (!gWork.enabled) return;
    SD_stop(gWork.reactions[CR_0_NORM]);
    SD_stop(gWork.reactions[CR_1_NONE]);
}

void crowdSetEnabled(int on) {
    // Brought to 0 or 1 so that any non-zero value matches a crowd already on, and the fade and
    // base sounds aren't started again.
    const uint8_t v = on ? 1 : 0;
    if (gWork.enabled == v) return;
    // Set before the base sounds are played, because crowdPlayReaction is silent while this is 0.
    gWork.enabled = v;
    if (v) {
        sndStartFade(0);
        if (!celebrationReplay()) {
            crowdPlayReaction(CR_0_NORM);
            crowdPlayReaction(CR_1_NONE);
        }
        return;
    }
    sndStartFade(1);
    SD_call(kCrowdOff);
    crowdStopControlLoops();
    if (sndStreamBusy(kAmbiencePlayer)) sndStopStream(kPlayer3Stop, kEnabledStopFade);
}

void crowdStopControlLoops() {
    // Both loops are stopped without asking which one is playing. The mask keeps the index within
    // the four rows.
    for (uint32_t id : kControlLoops[crowdSideBytes[kClassByte] & 3]) SD_stop(id);
}

// Clears the lists and callbacks as well, so crowdStep has nothing to call until the next
// crowdSetUp.
void crowdReset() {
    gWork = CrowdWork{};
    for (uint8_t& b : crowdSideBytes) b = 0;
    crowdSetCode(1);
    crowdTrigger(0);
}
