// Crowd slots A and B: their records, their registration in the crowd pool,
// their first-frame set-up and the watchers that read the match to switch
// their states. The crowd loops they start are dropped by the request layer;
// the states and levels are kept all the same.
#include "sound/crowdslots.h"

#include "match/control/queries/situations.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/reads.h"
#include "match/core/restartpending.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "sound/sound.h"

CrowdSlot sndCrowdSlotA, sndCrowdSlotB;
CrowdSlotWatcherFn sndCrowdSlotAWatchers[CROWD_SLOT_A_WATCHERS];
CrowdSlotWatcherFn sndCrowdSlotBWatchers[CROWD_SLOT_B_WATCHERS];

// Queue class 4, bank 0: slot A cheers, slot B boos.
const uint32_t sndCrowdSlotIds[CROWD_SLOT_SELECTORS][2] = {
    {0x8C1980D0, 0x8C1A00D1}, {0x8E15809E, 0x8E16009F}, {0x8E11806C, 0x8E12006D}, {0x8E09803A, 0x8E0A003B}};

namespace {

constexpr uint8_t kNoToucher = 255;
constexpr uint8_t kNoHolder = 0;
// The ball at least 15 m into the half the last toucher's side attacks.
constexpr float kAttackDepth = 3840.0f;
// Half the half-length: the holder in the quarter before the goal he attacks.
constexpr float kFinalQuarter = 6732.5f;
constexpr uint16_t kHoldAfterStoppage = 180;  // frames of slot A's roar once play is live again
constexpr int kSituationEntry = 0, kPlayEntry = 2;  // slot A's situation and play channels

enum : int { STATE_0_SILENT = 0, STATE_1_CALM = 1, STATE_2_STIR = 2, STATE_3_ROAR = 3 };
enum : uint8_t { LOCK_0 = 0, LOCK_1 = 1, LOCK_2 = 2 };

struct SlotSetup {
    CrowdSlot* slot;
    CrowdSlotWatcherFn* table;
    int32_t levels[CROWD_SLOT_STATES];
    int32_t variant, watcherCount, rampIndex, attackIndex, stopIndex;
    int idColumn;
    CrowdSlotWatcherFn first[CROWD_SLOT_A_WATCHERS];  // the set-up watchers by index
};
const SlotSetup kSlotA = {&sndCrowdSlotA, sndCrowdSlotAWatchers, {0, 5, 30, 80, 100}, 1, CROWD_SLOT_A_WATCHERS, 4, 1, 5, 0,
                          {sndCrowdWatchSituation, sndCrowdWatchAttackA, sndCrowdWatchPlayLive, nullptr, nullptr,
                           sndCrowdWatchStop}};
const SlotSetup kSlotB = {&sndCrowdSlotB, sndCrowdSlotBWatchers, {0, 0, 30, 50, 70}, 2, CROWD_SLOT_B_WATCHERS, 1, 0, 2, 1,
                          {sndCrowdWatchAttackB, nullptr, sndCrowdWatchStop}};

CrowdSlot* slotOf(CrowdTask* entry) { return static_cast<CrowdSlot*>(entry->data); }

void setUp(CrowdTask* entry, const SlotSetup& k) {
    CrowdSlot& s = *k.slot;
    s = CrowdSlot{};
    for (int i = 0; i < k.watcherCount; i++) k.table[i] = nullptr;
    entry->data = &s;
    s.soundId = sndCrowdSlotIds[crowdClassOf() & (CROWD_SLOT_SELECTORS - 1)][k.idColumn];
    for (int i = 0; i < CROWD_SLOT_STATES; i++) s.levels[i] = k.levels[i];
    s.variant = k.variant;
    s.rampIndex = k.rampIndex;
    s.attackIndex = k.attackIndex;
    s.stopIndex = k.stopIndex;
    s.watcherCount = k.watcherCount;
    s.watchers = k.table;
    s.lock = CROWD_SLOT_UNLOCKED;
    for (int i = 0; i < k.watcherCount; i++)
        if (k.first[i]) sndSlotSetWatcher(&s, i, k.first[i]);
    SD_call(s.soundId);
    sndSlotApplyLevel(s.soundId, s.currentLevel);
    crowdSetHandler(entry, sndSlotRunWatchers);
}

// The ball's x measured in the attack direction of the last toucher's side.
float ballDepthFor(uint8_t person) { return mtBall->pos[0] * mtSideSign(mtPerson(person)); }
uint8_t crowdFlagOf(uint8_t person) { return crowdSideFlag(mtPerson(person)->team & 1); }

// Slot A takes the teams whose crowd flag is set, slot B the others.
void watchAttack(CrowdTask* entry, bool flagSet) {
    const uint8_t toucher = LastToucherHistory[0];
    if (toucher == kNoToucher || (crowdFlagOf(toucher) != 0) != flagSet) return;
    if (ballDepthFor(toucher) >= kAttackDepth)
        sndSlotSetWatcher(slotOf(entry), slotOf(entry)->attackIndex, sndCrowdWatchFinalQuarter);
}

}  // namespace

int sndCrowdSlotsRegister() {
    // A full pool leaves the slot out: nothing is set up or requested for it.
    crowdAddTask(sndCrowdSlotAInit, CROWD_SLOT_A_KIND, &sndCrowdSlotA);
    crowdAddTask(sndCrowdSlotBInit, CROWD_SLOT_B_KIND, &sndCrowdSlotB);
    return 1;
}
void sndCrowdSlotAInit(CrowdTask* entry) { setUp(entry, kSlotA); }
void sndCrowdSlotBInit(CrowdTask* entry) { setUp(entry, kSlotB); }

void sndCrowdWatchAttackA(CrowdTask* entry) { watchAttack(entry, true); }
void sndCrowdWatchAttackB(CrowdTask* entry) { watchAttack(entry, false); }

void sndCrowdWatchFinalQuarter(CrowdTask* entry) {
    if (BallOwner == kNoHolder) return;
    const PersonRecord* holder = mtPerson(BallOwner);
    if (holder->pos[0] * mtSideSign(holder) <= kFinalQuarter) return;
    CrowdSlot* s = slotOf(entry);
    sndSlotSetState(s, STATE_3_ROAR, LOCK_0);
    sndSlotSetWatcher(s, s->attackIndex, sndCrowdWatchFallBack);
}

void sndCrowdWatchFallBack(CrowdTask* entry) {
    const uint8_t toucher = LastToucherHistory[0];
    if (toucher == kNoToucher || ballDepthFor(toucher) > kAttackDepth) return;
    CrowdSlot* s = slotOf(entry);
    if (!sndSlotSetState(s, STATE_1_CALM, LOCK_2)) return;  // tried again next frame
    sndSlotSetWatcher(s, s->attackIndex, s->variant == 1 ? sndCrowdWatchAttackA : sndCrowdWatchAttackB);
}

void sndCrowdWatchSituation(CrowdTask* entry) {
    CrowdSlot* s = slotOf(entry);
    switch (mtGetSeqState(SEQ_1_SITUATION)) {
        case SIT_7_SCRIPTED_STOPPAGE:
            sndSlotSetState(s, STATE_2_STIR, LOCK_1);
            sndSlotSetWatcher(s, kSituationEntry, sndCrowdWaitLiveHold);
            break;
        case SIT_23_POST_STOPPAGE_SCENE:
            sndSlotSetState(s, STATE_2_STIR, LOCK_1);
            sndSlotSetWatcher(s, kSituationEntry, sndCrowdWaitLiveCalm);
            break;
        default:
            break;
    }
}

void sndCrowdWaitLiveHold(CrowdTask* entry) {
    if (!mtPlayHoldByte) return;
    CrowdSlot* s = slotOf(entry);
    s->countdown = kHoldAfterStoppage;
    sndSlotSetState(s, STATE_3_ROAR, LOCK_1);
    sndSlotSetWatcher(s, kSituationEntry, sndCrowdHoldCountdown);
}

void sndCrowdWaitLiveCalm(CrowdTask* entry) {
    if (!mtPlayHoldByte) return;
    CrowdSlot* s = slotOf(entry);
    sndSlotSetState(s, STATE_1_CALM, LOCK_1);
    sndSlotSetWatcher(s, kSituationEntry, sndCrowdWatchSituation);
}

void sndCrowdHoldCountdown(CrowdTask* entry) {
    CrowdSlot* s = slotOf(entry);
    if (s->countdown) s->countdown--;
    if (s->countdown) return;
    sndSlotSetState(s, STATE_1_CALM, LOCK_1);
    sndSlotSetWatcher(s, kSituationEntry, sndCrowdWatchSituation);
}

void sndCrowdWatchPlayLive(CrowdTask* entry) {
    if (mtPlayHoldByte) sndSlotSetWatcher(slotOf(entry), kPlayEntry, sndCrowdWatchPlayStop);
}

void sndCrowdWatchPlayStop(CrowdTask* entry) {
    if (mtPlayHoldByte) return;
    CrowdSlot* s = slotOf(entry);
    sndSlotSetState(s, STATE_1_CALM, LOCK_0);
    sndSlotSetWatcher(s, kPlayEntry, sndCrowdWatchPlayLive);
}

void sndCrowdWatchStop(CrowdTask* entry) {
    if (!mtSituation10Kind()) return;
    CrowdSlot* s = slotOf(entry);
    sndSlotSetState(s, STATE_0_SILENT, LOCK_0);
    sndSlotSetWatcher(s, s->stopIndex, sndCrowdWatchResume);
}

void sndCrowdWatchResume(CrowdTask* entry) {
    if (!RestartPendingFlag) return;
    CrowdSlot* s = slotOf(entry);
    sndSlotSetState(s, STATE_1_CALM, LOCK_0);
    sndSlotSetWatcher(s, s->stopIndex, sndCrowdWatchStop);
}

void sndCrowdSlotsReset() {
    sndCrowdSlotA = CrowdSlot{};
    sndCrowdSlotB = CrowdSlot{};
    for (CrowdSlotWatcherFn& w : sndCrowdSlotAWatchers) w = nullptr;
    for (CrowdSlotWatcherFn& w : sndCrowdSlotBWatchers) w = nullptr;
}
