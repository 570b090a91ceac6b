// The crowd's two sound slots: slot A follows the attacks of the teams whose
// crowd flag is set, slot B of the others. Each holds one crowd loop and a
// level state 0..4; small watchers, run once a frame from the crowd engine's
// task pool, switch the state, and the slot's level then ramps to the new
// state's level over the frames the transition table gives.
#pragma once
#include <cstddef>
#include <cstdint>

#include "sound/crowd.h"

// A watcher takes the slot's crowd task and reads the slot through its data.
using CrowdSlotWatcherFn = CrowdTaskFn;

enum : int {
    CROWD_SLOT_STATES = 5,       ///< level states 0..4
    CROWD_SLOT_A_WATCHERS = 6,
    CROWD_SLOT_B_WATCHERS = 3,
    CROWD_SLOT_SELECTORS = 4,    ///< crowd selector 0..3 picks each slot's loop
};
constexpr uint8_t CROWD_SLOT_UNLOCKED = 7;  ///< the lock byte while no ramp runs
constexpr uint16_t CROWD_SLOT_A_KIND = 2, CROWD_SLOT_B_KIND = 3;  ///< task ids in the crowd pool

// One slot: 17 words in this order (the watcher table last, a pointer into
// the slot's own static table).
struct CrowdSlot {
    uint32_t soundId;                 ///< the slot's crowd loop
    int32_t levels[CROWD_SLOT_STATES];  ///< the level of each state
    uint16_t countdown;               ///< frames left of slot A's hold after situation 7
    uint8_t state;                    ///< 0..4
    uint8_t lock;                     ///< 7 idle; while ramping, the lock of the switch that started it
    int32_t variant;                  ///< 1 slot A, 2 slot B: which attack watcher comes back
    float rampRate, rampAccumulator;
    int32_t rampIndex;                ///< the watcher entry the ramp step goes into
    int32_t attackIndex;              ///< the entry of the attack chain
    int32_t stopIndex;                ///< the entry of the stop and resume watchers
    int32_t currentLevel;             ///< where the ramp has got to
    int32_t appliedLevel;             ///< the last level handed to the level hook
    int32_t watcherCount;
    CrowdSlotWatcherFn* watchers;     ///< watcherCount entries; null is empty
};
static_assert(offsetof(CrowdSlot, watchers) == 16 * 4, "sixteen words before the watcher table");

extern CrowdSlot sndCrowdSlotA, sndCrowdSlotB;
extern CrowdSlotWatcherFn sndCrowdSlotAWatchers[CROWD_SLOT_A_WATCHERS];
extern CrowdSlotWatcherFn sndCrowdSlotBWatchers[CROWD_SLOT_B_WATCHERS];
// Each selector's loop for slot A and slot B.
extern const uint32_t sndCrowdSlotIds[CROWD_SLOT_SELECTORS][2];

// The slot services of the crowd pool.
int sndSlotSetWatcher(CrowdSlot* slot, int index, CrowdSlotWatcherFn watcher);
int sndSlotSetState(CrowdSlot* slot, int state, uint8_t lock);
void sndSlotRampStep(CrowdTask* entry);
void sndSlotApplyLevel(uint32_t soundId, int32_t level);
void sndSlotRunWatchers(CrowdTask* entry);
int sndSlotTransitionFrames(int from, int to);  // the 5 x 5 table; 0 for a state off it

// The two slots: registered at match start before the crowd's other tasks.
int sndCrowdSlotsRegister();
void sndCrowdSlotAInit(CrowdTask* entry);
void sndCrowdSlotBInit(CrowdTask* entry);

// Watchers. The attack chain: attack watcher, final quarter, fall back.
void sndCrowdWatchAttackA(CrowdTask* entry);
void sndCrowdWatchAttackB(CrowdTask* entry);
void sndCrowdWatchFinalQuarter(CrowdTask* entry);
void sndCrowdWatchFallBack(CrowdTask* entry);
// Slot A's situation channel.
void sndCrowdWatchSituation(CrowdTask* entry);
void sndCrowdWaitLiveHold(CrowdTask* entry);
void sndCrowdWaitLiveCalm(CrowdTask* entry);
void sndCrowdHoldCountdown(CrowdTask* entry);
// Slot A's play channel.
void sndCrowdWatchPlayLive(CrowdTask* entry);
void sndCrowdWatchPlayStop(CrowdTask* entry);
// The stop channel.
void sndCrowdWatchStop(CrowdTask* entry);
void sndCrowdWatchResume(CrowdTask* entry);

void sndCrowdSlotsReset();  // both records and tables back to zero (tests)
