// Frame driver and the per-frame draw list.
#pragma once
#include <cstdint>

using DrawFn = void (*)();

struct DrawListNode {
    DrawListNode* prev;
    DrawListNode* next;
    DrawFn fn;  // null: the node is free
    uint8_t priority;
    uint8_t flags;  // bit 0: skipped while drawing is paused
};

struct DrawListEntry {
    DrawFn fn;
    uint8_t priority;
    uint8_t flags;
    uint16_t pad;
};

enum { DRAWLIST_POOL = 56, DRAWLIST_PRIO_MIN = 3, DRAWLIST_PRIO_MAX = 44 };

extern const DrawListEntry EngineCallbackTable[];
extern const int EngineCallbackCount;

struct PresentState {
    uint8_t function;   // 0 fixed, 1 governor
    uint8_t countdown;  // governor
    uint32_t frameStep;  // 1 or 2
    uint32_t drawPaused;
};
extern PresentState sysPresentState;
// Raised by the match to apply its selected display setting (frame step).
extern uint8_t sysFrameStepRequest;

void sysDrawListInit();
void sysDrawListAdd(DrawFn fn, int priority);
void sysDrawListAddEx(DrawFn fn, int priority, uint8_t flags);
void sysDrawListRemove(DrawFn fn);
void sysDrawListRun();
void sysDrawListPause();
int sysDrawListCount();

void sysFrameUpdate();
void pcRenderFrame();
void sysFramePresent();
// The selected present-rate function, given how many frame periods the last frame took.
void sysPresentRateStep(uint32_t late);
void sysSetPresentFunction(int function);
void sysPresentReset();
