// The online pause: the pause button in open play only reserves a pause;
// at the next stoppage the match stops for both peers, counts down and runs
// the small online pause menu, whose choices both peers learn as match
// events 3 and 4. Both tasks are named "PauseCheckReserve"; the watcher runs
// under "Pausesetup".
#pragma once
#include <cstdint>

struct TaskRecord;

// The reservation record, kept from one reservation to the next.
enum : uint8_t {
    RESERVE_OTHER_SIDE = 1u << 0,  ///< the own side is not the kick-off side
    RESERVE_AT_KICKOFF = 1u << 3,  ///< reserved at a kick-off while the set-piece check answered 1
    RESERVE_FINISHED = 1u << 4,
    RESERVE_SHOWN = 1u << 5,
    RESERVE_EXIT_RAN = 1u << 6,
    RESERVE_FLIP = 1u << 7,        ///< the own reserveFlip bit as last seen
};
struct ReserveRecord {
    int32_t padHandle;
    int32_t exitJob;
    uint8_t flags;
    uint32_t value;  ///< 0/1 while the own reservation byte is set (1 at a throw-in), +2 once it is cleared
};

// The online pause menu's states and the list's sub-states.
enum : uint32_t {
    OP_STATE_0_CHOOSE = 0,  ///< deciding what the menu shows first
    OP_STATE_1_ASK = 1,     ///< asks whether to open the full pause menu
    OP_STATE_2_WAIT = 2,    ///< waits for the peer
    OP_STATE_3_MENU = 3,    ///< the full pause menu runs
    OP_STATE_4_INFO = 4,
    OP_STATE_5_LIMITED = 5,
    OP_STATES = 6,
};
enum : uint32_t {
    OP_SUB_0_OPEN = 0,
    OP_SUB_1_STEP = 1,
    OP_SUB_2_INPUT = 2,
    OP_SUB_3_CLOSE = 3,
    OP_SUB_4_NEXT = 4,
    OP_SUB_5_WAIT = 5,
    OP_SUBS = 6,
};
constexpr int OP_MENU_KEYS = 6;  // decide, cancel, up, down, right, left
struct OnlinePauseRecord {
    uint32_t state, subState;
    int32_t pads[OP_MENU_KEYS];
    int32_t exitJob;
    uint8_t exitRequested, wantsMenu, counter, sendPending;
};
// The online pause task's phases: countdown, menu, end.
enum : uint8_t { OP_PHASE_0_COUNTDOWN = 0, OP_PHASE_1_MENU = 1, OP_PHASE_2_END = 2, OP_PHASE_DONE = 3 };

struct OnlinePauseState {
    ReserveRecord reserveRec;
    uint8_t reserveAllocated;
    TaskRecord* reserveTask;
    OnlinePauseRecord rec;
    uint8_t recAllocated;
    TaskRecord* pauseTask;
    uint8_t phase, phaseFrame;
    uint8_t onlineLimited;       ///< the status word's 0x800 at pause time
    uint8_t peerReady0, peerReady1;  ///< 1: nothing pending
    uint32_t startMs, seconds, deadlineMs;
    uint8_t menuInputEnded;      ///< the countdown ran out
    uint8_t listOpen;
};
extern OnlinePauseState OnlinePauseWork;

// One routine of the online pause list: {routine, argument, out word}.
using OnlinePauseListFn = int (*)(int argument, uint8_t* out);
struct OnlinePauseListEntry {
    OnlinePauseListFn routine;
    int argument;
    uint8_t* out;
};
// The entry of a state and a sub-state; null routine where none exists.
OnlinePauseListEntry onlinePauseListEntry(uint32_t state, uint32_t subState);

int32_t onlinePauseWatch(void* work);
int32_t onlinePauseRequest(int pad, int button, int kind, int32_t handle);
void onlineReserveShow();
void onlineReserveHide();
void onlineReserveFinish();
void onlinePeerReady0Clear();
void onlinePeerReady1Clear();
int onlinePauseIsExiting();
int onlineNetBusy();
void onlineReserveIndicators(int situation);
// The state-4 choice: the next state of the menu once the list closed.
uint32_t onlinePauseNextState(OnlinePauseRecord* rec);
// The pad handlers of the menu (decide, cancel, then the four directions).
int32_t onlinePauseKey(int pad, int button, int kind, int32_t handle);

TaskRecord* onlineReserveTaskStart();
TaskRecord* onlinePauseTaskStart();
void onlinePauseReset();  // tests
