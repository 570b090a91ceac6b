/*
 * Runs a priority-ordered list of draw callbacks for each rendered frame and paces how frames are
 * presented. pcRenderFrame walks the list and then calls sysFramePresent, whose rate step may
 * change the frame step, pause the next walk or hold back the present. sysPresentState carries
 * these choices from one frame to the next.
 */
#include "runtime/drawlist.h"

#include "match/core/match.h"
#include "modes/competition/competition.h"
#include "platform/win32/pad.h"
#include "platform/win32/present.h"
#include "platform/win32/settings.h"
#include "runtime/capture.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "runtime/modestack.h"
#include "runtime/object.h"
#include "runtime/texture.h"
#include "runtime/trail.h"
#include "runtime/view.h"
#include "save/save.h"
#include "sound/sound.h"
#include "ui/ui.h"

PresentState sysPresentState;
uint8_t sysFrameStepRequest;

namespace {

// A node is free exactly when its fn is null; adding searches for that, and removing clears the
// whole node.
DrawListNode gPool[DRAWLIST_POOL];
DrawListNode gSentinel;
int gCount;
DrawListNode* gWalkCur;   // node whose callback runs now, null once it was removed
DrawListNode* gWalkNext;  // where the walk goes on after a removed current node

}  // namespace

void sysDrawListInit() {
    // Callbacks added before this call are dropped; the list then starts with the engine's own
    // table.
    for (DrawListNode& n : gPool) n = DrawListNode{};
    gSentinel.next = gSentinel.prev = &gSentinel;
    gSentinel.fn = nullptr;
    gCount = 0;
    for (int i = 0; i < EngineCallbackCount; i++)
        sysDrawListAddEx(EngineCallbackTable[i].fn, EngineCallbackTable[i].priority, EngineCallbackTable[i].flags);
}

void sysDrawListAdd(DrawFn fn, int priority) { sysDrawListAddEx(fn, priority, 1); }

void sysDrawListAddEx(DrawFn fn, int priority, uint8_t flags) {
    if (!fn) return;
    // Lets an add work before sysDrawListInit has linked the sentinel to itself.
    if (gSentinel.next == nullptr) gSentinel.next = gSentinel.prev = &gSentinel;
    if (priority < DRAWLIST_PRIO_MIN) priority = DRAWLIST_PRIO_MIN;
    if (priority > DRAWLIST_PRIO_MAX) priority = DRAWLIST_PRIO_MAX;
    DrawListNode* node = nullptr;
    for (DrawListNode& n : gPool)
        if (!n.fn) { node = &n; break; }
    if (!node) return;  // pool exhausted: the add does nothing
    *node = DrawListNode{};
    node->fn = fn;
    node->priority = static_cast<uint8_t>(priority);
    node->flags = flags;
    // Stops at the first higher priority value, so callbacks of equal priority run in the order
    // they were added. Adding the same function twice makes two nodes.
    DrawListNode* at = gSentinel.next;
    while (at != &gSentinel && at->priority <= node->priority) at = at->next;
    node->next = at;
    node->prev = at->prev;
    at->prev->next = node;
    at->prev = node;
    gCount++;
}

void sysDrawListRemove(DrawFn fn) {
    if (!fn || gSentinel.next == nullptr) return;
    for (DrawListNode* n = gSentinel.next; n != &gSentinel; n = n->next) {
        if (n->fn != fn) continue;
        // The walk may be standing on this node or about to go on to it, and clearing the node
        // would cut its link, so the successor is saved first.
        if (gWalkCur == n) {
            gWalkCur = nullptr;
            gWalkNext = n->next;
        } else if (!gWalkCur && gWalkNext == n) {
            gWalkNext = n->next;
        }
        n->prev->next = n->next;
        n->next->prev = n->prev;
        *n = DrawListNode{};
        gCount--;
        // Only the first match goes; a function added twice needs two removals.
        return;
    }
}

int sysDrawListCount() { return gCount; }

void sysDrawListPause() { sysPresentState.drawPaused = 1; }

namespace {
// Callbacks may add or remove entries while the list is walked (task list B
// runs inside it). The walk follows the current node's link after each call;
// when the current node itself was removed, the removal leaves its successor here.
void walk(bool pausedOnly) {
    DrawListNode* n = gSentinel.next;
    while (n && n != &gSentinel) {
        gWalkCur = n;
        gWalkNext = nullptr;
        // Flag bit 0 marks callbacks that are skipped while drawing is paused; sysDrawListAdd sets
        // it.
        if (n->fn && !(pausedOnly && (n->flags & 1))) n->fn();
        // A callback added behind the current node still runs in this walk. If the current node
        // removed itself, one added just before its saved successor waits for the next walk.
        n = gWalkCur ? n->next : gWalkNext;
    }
    gWalkCur = gWalkNext = nullptr;
}
}  // namespace

void sysDrawListRun() {
    sysViewFrame();
    if (sysPresentState.drawPaused) {
        walk(true);
    } else {
        grScissorFullScreen();
        walk(false);
        grScissorFullScreen();
    }
    // Taken after the walk, so the picture includes what the callbacks drew.
    if (sysCaptureRequested) sysCaptureDrawStep();
    sysClearColorApply();
    // A pause lasts for one run and must be asked for again.
    sysPresentState.drawPaused = 0;
}

void sysFrameUpdate() {
    sysFrameTimerClear();
    adxServerStep();
    padUpdateAll();
    mcStep();
    taskRunUpdateList();
}

void pcRenderFrame() {
    pcApplyFrameRenderStates(pcGetTextureSizeByte() != 0);
    sysDrawListRun();
    sysFramePresent();
    sysFrameCount();
}

void sysPresentReset() { sysPresentState = PresentState{0, 0, 1, 0}; }

void sysSetPresentFunction(int function) {
    uint8_t f = function ? 1 : 0;
    // Changing the function drops a countdown in progress; setting the same one again leaves it
    // running.
    if (f != sysPresentState.function) sysPresentState.countdown = 0;
    sysPresentState.function = f;
}

namespace {

// Fixed steps by the match's double-step byte: both 2.
const uint32_t kFixedSteps[2] = {2, 2};

void presentFixed(uint32_t) {
    if (sysFrameStepRequest) {
        sysPresentState.frameStep = kFixedSteps[mtDoubleStepByte ? 1 : 0];
        pcSetFrameStep(sysPresentState.frameStep);
        sysFrameStepRequest = 0;
    }
    // Zero is even, so sysFramePresent presents every frame in this mode.
    sysPresentState.countdown = 0;
}

// Tells whether a new catch-up may start. presentGovernor asks only while the countdown is 0, so
// one already running is finished even if these conditions change.
bool catchUpAllowed() {
    uint32_t mode = sysModeGet(0);
    if (mode != SYS_MODE_9_MATCH_SHELL && mode != SYS_MODE_12_DEMO && mode != SYS_MODE_13_SCENE) return false;
    if (cerIsScenePlaying()) return false;
    if (mtDoubleStepByte == 1) return false;
    if (pcGetFrameStep() != 1) return false;
    if (mtPauseByte != 0) return false;
    return pcGetPresentInterval() <= pcGetFrameStep();
}

void presentGovernor(uint32_t late) {
    PresentState& s = sysPresentState;
    if (s.countdown == 0 && !catchUpAllowed()) {
        s.countdown = 0;
        // Hands over to presentFixed from the next frame; the governor stays off until
        // sysSetPresentFunction chooses it again.
        s.function = 0;
        return;
    }
    // A late frame starts a countdown of 8 or lengthens a running one by 2, which keeps its parity
    // and so the alternation below.
    if (late > 1) {
        if (s.countdown == 0) {
            s.countdown = 8;
        } else {
            s.countdown = static_cast<uint8_t>(s.countdown + 2);
            if (s.countdown == 0) return;  // wrapped past 255
        }
    } else if (s.countdown == 0) {
        return;
    }
    // Even counts take a double step and pause the next list run, odd counts take a single step.
    // From 8 the steps go 2, 1, 2, 1 until the countdown reaches 0.
    if (s.countdown & 1) {
        s.frameStep = 1;
        pcSetFrameStep(1);
    } else {
        s.frameStep = 2;
        pcSetFrameStep(2);
        sysDrawListPause();
    }
    s.countdown--;
}

void (*const kPresentFunctions[2])(uint32_t) = {presentFixed, presentGovernor};

}  // namespace

void sysPresentRateStep(uint32_t late) { kPresentFunctions[sysPresentState.function & 1](late); }

void sysFramePresent() {
    fileQueueStep();
    sysPresentRateStep(sysFrameTimerSample());
    // The countdown has already been lowered here: 8 has become 7 and is not presented, 7 has
    // become 6 and is.
    if ((sysPresentState.countdown & 1) == 0) pcPresent(0);
}
