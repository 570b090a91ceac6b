// The pause: a player's pause button or a pulled-out pad stops the match,
// the pause sequence plays its jingle and stands the pause menu, and the
// menu's resume brings the match back. "PauseEvSet" runs one screen of a
// pause-menu item.
#pragma once
#include <cstdint>

#include "matchui/menupages.h"
#include "matchui/pauseflags.h"
#include "runtime/task.h"

enum : uint8_t { PAUSE_KIND_NONE = 255 };
enum : int { PAUSE_PADS = 8, PAUSE_MENU_KEYS = 9 };

struct PauseSetupState {
    uint8_t kind = PAUSE_KIND_NONE, kindCopy = PAUSE_KIND_NONE;  // the pause-menu kind 0..11
    uint8_t started;         // "Pausesetup" runs for this match
    int16_t seqStep;         // the pause sequence: 0 jingle, 1 menu, 2 menu up
    uint32_t seqFrames;
    int8_t sceneUpdateFlag;  // the 3D scene's update switch while paused
    uint8_t cameraChanged;
    uint8_t savedCamera[3];  // camera kind, value, zoom
    uint8_t menuLock;
    uint8_t skipLineupCommit;
    uint8_t menuRefs;
    uint8_t fadeInDelay;
    uint16_t padMask;  // the pads this match uses, by port bit
    uint32_t portScan;
    uint8_t padLossPending, pausedByPadLoss;
    uint8_t onlineHold, onlineForcedMenu, onlineMenuFlag;
    int32_t padHandlers[PAUSE_PADS] = {-1, -1, -1, -1, -1, -1, -1, -1};
    TaskRecord* setupTask;
    TaskRecord* padLossTask;
    TaskRecord* onlineWatchTask;
    void* itemWork;
    LayoutDef* layoutDef;     // the pause layout, kept from the pause's set-up to the release of its data
};
extern PauseSetupState PauseSetup;

// Pad n owns bit PausePadBit[n] of the port mask.
extern const uint8_t PausePadBit[PAUSE_PADS];
extern const uint8_t PauseBitPad[PAUSE_PADS];

// The result task's quit state: non-zero while a quit of the match is pending.
extern uint8_t& resQuitState;

// With the menu pages' pause services (matchui/menupages.h), the rest of the pause control.
void pauseLoadResources();
void pauseReleaseResources();
int pauseCountHumanPads();
int pauseCountActivePads();
int pausePadSlot(int pad);
int pauseFindPadOfSide(int side);
int pausePadSide(int pad);
int pauseShootoutSeq(int level);
int32_t pauseSetupMain(void* work);
void pauseSequenceStep();
int32_t pauseWatchPadLoss(void* work);

// One screen of a pause-menu item, stepped until its step routine answers non-zero.
struct PauseEvSetWork {
    uint32_t cancelled;
    PauseEvRoutine step;
    PauseEvRoutine end;
    uint32_t argument;
};

void pauseReset();  // every pause word back to its load-time value (tests)
