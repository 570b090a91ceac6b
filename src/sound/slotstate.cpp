// The level states of a crowd sound slot: the state switch with its lock,
// the ramp that moves the level one unit at a time to the new state's level,
// and the runner that calls a slot's watchers in index order.
#include "sound/crowdslots.h"

namespace {

// Frames a level ramp takes, row the old state, column the new one.
constexpr int kTransitionFrames[CROWD_SLOT_STATES][CROWD_SLOT_STATES] = {
    {0, 3, 30, 40, 60},
    {60, 0, 120, 90, 60},
    {60, 240, 0, 150, 120},
    {60, 420, 360, 0, 120},
    {60, 480, 360, 120, 0},
};

bool validState(int s) { return s >= 0 && s < CROWD_SLOT_STATES; }

CrowdSlot* slotOf(CrowdTask* entry) { return entry ? static_cast<CrowdSlot*>(entry->data) : nullptr; }

}  // namespace

int sndSlotTransitionFrames(int from, int to) {
    return validState(from) && validState(to) ? kTransitionFrames[from][to] : 0;
}

int sndSlotSetWatcher(CrowdSlot* slot, int index, CrowdSlotWatcherFn watcher) {
    if (!slot || !slot->watchers || index < 0 || index >= slot->watcherCount) return 0;
    slot->watchers[index] = watcher;
    return 1;
}

int sndSlotSetState(CrowdSlot* slot, int state, uint8_t lock) {
    if (!slot || !validState(state)) return 0;
    if (slot->state == state) return 1;
    if (slot->lock < lock) return 0;
    const int old = validState(slot->state) ? slot->state : 0;
    const int frames = kTransitionFrames[old][state];  // never 0 off the diagonal
    slot->rampRate = float(slot->levels[state] - slot->levels[old]) / float(frames);
    slot->rampAccumulator = 0.0f;
    slot->state = uint8_t(state);
    slot->lock = lock;
    sndSlotSetWatcher(slot, slot->rampIndex, sndSlotRampStep);
    return 1;
}

void sndSlotRampStep(CrowdTask* entry) {
    CrowdSlot* s = slotOf(entry);
    if (!s || !validState(s->state)) return;
    const int32_t target = s->levels[s->state];
    const float rate = s->rampRate;
    s->rampAccumulator += rate;
    const float next = float(s->currentLevel) + rate;
    // Between two states of one level the rate is 0 and the accumulator never
    // moves: a level left off the target by an earlier ramp goes to it at once
    // rather than holding the slot's lock for good.
    const bool going = rate > 0.0f ? next < float(target) : rate < 0.0f && next > float(target);
    if (!going) {
        s->currentLevel = target;
        s->rampAccumulator = 0.0f;
        s->lock = CROWD_SLOT_UNLOCKED;
        sndSlotSetWatcher(s, s->rampIndex, nullptr);
        return;
    }
    if (rate > 0.0f && s->rampAccumulator > 1.0f) {
        s->currentLevel++;
        s->rampAccumulator = 0.0f;
    } else if (rate <= 0.0f && s->rampAccumulator < -1.0f) {
        s->currentLevel--;
        s->rampAccumulator = 0.0f;
    }
    if (s->currentLevel != s->appliedLevel) {
        if (s->soundId) sndSlotApplyLevel(s->soundId, s->currentLevel);
        s->appliedLevel = s->currentLevel;
    }
}

// The crowd loops play nothing here, so a level has nowhere to go.
void sndSlotApplyLevel(uint32_t, int32_t) {}

void sndSlotRunWatchers(CrowdTask* entry) {
    CrowdSlot* s = slotOf(entry);
    if (!s || !s->watchers) return;
    // The count once; each entry when it comes, so one put in place further
    // on during the pass runs in it.
    const int count = s->watcherCount;
    for (int i = 0; i < count; i++)
        if (CrowdSlotWatcherFn w = s->watchers[i]) w(entry);
}
