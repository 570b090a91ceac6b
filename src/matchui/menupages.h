// The match presentation's services the in-match menus call: the pause
// control's nesting count, kind, step tasks and menu keys; the pause
// layout; the pads' sides; the item tests; the taker hand-over; the result
// page's steps and routines; the overlay's switches; the waiting dialog's
// polls; the chat screen.
#pragma once
#include <cstdint>

#include "ui/padev.h"

struct LayoutDef;
struct TaskRecord;

// --- pause control ---
constexpr uint32_t MP_PAUSE_LAYOUT = 0x10203;  ///< the pause screens' layout definition
constexpr uint32_t MP_PAUSE_TEXT_PACK = 12;    ///< the pause menus' language pack
constexpr int MP_MENU_KEYS = 9;                ///< slots of the fixed menu-key table
enum : int { MP_KEY_DECIDE = 0, MP_KEY_CANCEL = 1, MP_KEY_UP = 2, MP_KEY_DOWN = 3 };
constexpr int PAD_BUTTON_DECIDE = 5, PAD_BUTTON_CANCEL = 6, PAD_BUTTON_START = 14;

void pauseMenuAcquire();
void pauseMenuRelease();
int pauseMenuHeapBusy();
int pauseGetKind();               // 0..11
LayoutDef* pauseLayoutDef();      // the loaded pause layout, null until it is
int pausePadLossPending();        // 1 when this pause came from a lost pad
void pausePadLossClear();
// A "PauseEvSet" task: step(argument) each frame until it answers non-zero,
// then end(argument); a cancelled one ends at once.
using PauseEvRoutine = int32_t (*)(uint32_t argument);
TaskRecord* pauseEvSetStart(PauseEvRoutine step, PauseEvRoutine end, uint32_t argument);
void pauseEvSetCancel(TaskRecord* task);
void pauseMenuKeysSet(int pad, int32_t* handles, const PadEvCallback* routines, int count);
void pauseMenuKeysRemove(int32_t* handles, int count, int32_t keep);
uint16_t pauseBuildPadMask();
int pauseRegisterPadHandlers();
// The pause request of the Start button (button 14).
int32_t pauseRequest(int pad, int button, int kind, int32_t handle);
void pauseSetupStart();  // per match: the pause buttons and the pause task
void pauseStop();

// --- the match's sides, items and takers ---
int hudPadSide(int pad);            // the side a pad controls, -1 none
int hudPadCount();                  // the pads that control a side
int hudPauseCanManageTeam();        // a pad controls a side and no restart is pending
int hudPauseCanRecord();            // item 0xd003e
int hudPauseCanPlayback();          // item 0xd0014
int hudPauseCanPracticeOptions();   // item 0xd0025
int hudPauseCanRetrySub1();         // mode five's sub-mode 1 in play state 4 or 5
int mpTextTexLookup(int side, int slot, void** texture, const float** uv, uint16_t* width, uint16_t* height);
float mpPlayerNameSprite(int side, int slot, struct Sprite2D* sprite);
int mpPlayerCondition(int side, int slot);
int lineupSendToPeer(int side);
int mpPauseCountDown();
extern uint8_t mpOnlineSpectator;  ///< this peer only watches the online match             // frames of the online count-down before the return item

// --- the result page ---
int hudIsFinalResult();
int hudMatchFinished();  // the match has run its end sequence
int hudCupQuitWarns();   // quitting this competition match counts against the player
void hudResultSetup();  // the statistics and summaries, once per result screen
void hudResultLoadResources();
void hudResultUnloadResources();
void hudResultMenuEnterReset();
int hudTeamChangeOffered();
void hudResultReleaseSlots();
void hudResultViewShow(int flag);
int32_t hudPostMatchMenuStep();   // routine A
int32_t hudStatPagesStep();       // routine B
int32_t hudRatingsStep();         // routine C
int32_t hudTeamSelectStep();      // routine D
int32_t hudAbsenceReportStep();   // before the first routine: 0 while a dialog is up
void resOnlineEnd();
// The overlay's radar and side icons, as the display switches apply them.
void hudRadarShow(int flag);
void hudRadarSetPlacement(int cameraClass, int flag);
void hudSideIconsShow(int flag);
extern uint8_t mpResultRoutineDFlag;  ///< routine D first (set by the match presentation)
extern uint8_t mpResultNoWaitFlag;    ///< no fade, count-down or peer wait
extern uint8_t mpResultStepCounter;   ///< the result page's step counter

// Built here from their callers' words (the match presentation names no routine for them).
int mpChatScreenIdle();
void mpChatScreenStart(int pad);
void mpDisplayEnd();
int mpHandOverStep();
void mpPauseOwnersClear();
int mpResultChatOpen();
void mpResultChatStepA(int kind);
void mpResultChatStepB(int* a, int* b);
void mpResultChatStepC(int a, int b);
void mpResultCleanup();
void mpResultFree();
void mpResultRelease();
void mpResultDataFree();
void mpResultCommonStep();
void mpResultOverlayStep();
void mpResultGuideSet();
int mpResultHookWanted();
void mpResultHook();
int mpResultPageRoutine();
void mpResultPageSetup();
void mpResultPanelsSet(int value);
int mpResultSecondaryTest();
int mpWaitPollMode1();
int mpWaitPollMode3();
void mpWaitModeStart1();
void mpWaitModeStart2();
void mpWaitModeStart3();
void mpWaitModeStart4();
void mpWaitSideIndicators();
void mpOverlayElementShow();
void mpOverlayElementHide();
void mpOverlayElementSuppress();
extern uint8_t mpWaitByte;  ///< 0 once the waiting dialog's peer answered

void mpMenuPagesReset();  // tests
