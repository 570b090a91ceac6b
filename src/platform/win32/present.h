// Frame pacing, presentation and the screen layer.
#pragma once
#include <cstdint>

#include "platform/host/window.h"

struct PacingState {
    uint32_t presentInterval;  // frames per present: 1 (60/s) or 2 (30/s)
    uint32_t frameStep;        // logic steps per frame the match reads
    uint8_t skipNext;
    uint32_t limiterFrames;    // periods per present; 0: unforced, one period in a window
    uint32_t periodsLast, periodsTotal;
    uint8_t hasCounter;
    uint64_t counterFreq, counterDue, counterRest;
    uint32_t tickDue, tickRest;
    uint8_t clearColor[4];  // R, G, B, A
    float flashLevel;
    uint32_t flashColour;
    int arrowCursor, currentCursor;
    bool started;
    bool watching;
    bool drawSuspended;  // the renderer's draw-suspend flag while a skipped frame is drawn
    HostWndProc oldWindowProc;  // the window procedure the subclass forwards to
    bool subclassed;
    int deviceNotify;  // the controller-arrival registration, 0 none
    int cursorSet;     // the cursor last set in the client area
};
extern PacingState pcPacing;

int pcScreenStart();  // 0 started (or already), 1 when the device cannot be created
void pcScreenStop();
void pcResetRenderStates();
void pcApplyFrameRenderStates(bool dither);  // the fixed states each frame is drawn with
void pcSetFrameStep(uint32_t step);
uint32_t pcGetFrameStep();
void pcSetPresentInterval(uint32_t n);
uint32_t pcGetPresentInterval();
void pcSetLimiterFrames(uint32_t n);
uint32_t pcGetPeriodsLast();
void pcSkipNextPresent();
void pcPresent(int arg);
void pcFrameLimiter();
void pcLimiterInit();
void pcSetClearColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
void pcClearScreen();
void pcSetFlashLevel(float level);
float pcGetFlashLevel();
void pcSetArrowCursor(int cursor);
void pcSetCursorShown(void* context, int windowed);  // window-mode notification
void pcWatchControllers();
void pcUnwatchControllers();
// Controller arrivals the window subclass recorded (kept, read by no game code).
constexpr int kPcArrivals = 256;
struct PcControllerArrival {
    char name[64];
    uint32_t deviceType;
};
int pcControllerArrivalCount();
PcControllerArrival pcControllerArrival(int index);
void pcControllerArrivalsReset();
// Frame-skip decision after the mode dispatch; skipRun is the idle step's counter.
void pcFrameSkipDecide(int32_t* skipRun);
// Whether a presented picture is seen (off for headless runs): when it is not,
// the frame's picture is left in its target and never scaled onto the back
// buffer, which nothing else reads.
extern bool pcPictureSeen;
// Whether the frame limiter holds frames to their time (off for fast headless runs).
extern bool pcPacingEnabled;
// A picture is wanted of the coming frame: it is drawn and presented in
// full however late it runs (a skipped frame leaves the scene out).
extern bool pcFrameSkipHeld;
// Fault switch for tests: no high-resolution counter, the millisecond timer paces.
extern bool pcNoPerfCounter;
void pcPacingReset();
