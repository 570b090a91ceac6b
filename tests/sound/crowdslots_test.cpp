// The crowd's two sound slots: their set-up in the crowd pool, the state
// switch with its lock and ramp, and the watchers that follow an attack, a
// stoppage, live play and the end of a period.
#include <gtest/gtest.h>

#include <string>

#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/restartpending.h"
#include "match/core/scenesteps.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "runtime/modestack.h"
#include "sound/crowd.h"
#include "sound/crowdslots.h"
#include "sound/sound.h"
#include "support/match.h"
#include "support/seedsearch.h"
#include "support/reset.h"

namespace {

int requestsOf(uint32_t id, uint8_t kind) {
    int n = 0;
    for (int i = 0; i < sndInterimRequestCount; i++)
        n += sndInterimRequests[i].kind == kind && sndInterimRequests[i].soundId == id;
    return n;
}

int gateOpen() { return 1; }

std::string nameOf(CrowdSlotWatcherFn w) {
    struct Named {
        CrowdSlotWatcherFn fn;
        const char* name;
    };
    const Named names[] = {
        {nullptr, "empty"},
        {sndCrowdWatchAttackA, "AttackA"},
        {sndCrowdWatchAttackB, "AttackB"},
        {sndCrowdWatchFinalQuarter, "FinalQuarter"},
        {sndCrowdWatchFallBack, "FallBack"},
        {sndCrowdWatchSituation, "Situation"},
        {sndCrowdWaitLiveHold, "WaitLiveHold"},
        {sndCrowdWaitLiveCalm, "WaitLiveCalm"},
        {sndCrowdHoldCountdown, "HoldCountdown"},
        {sndCrowdWatchPlayLive, "PlayLive"},
        {sndCrowdWatchPlayStop, "PlayStop"},
        {sndCrowdWatchStop, "Stop"},
        {sndCrowdWatchResume, "Resume"},
        {sndSlotRampStep, "RampStep"},
    };
    for (const Named& n : names)
        if (n.fn == w) return n.name;
    return "other";
}

// A match the crowd follows: the crowd engine set up through its own start,
// the gate open, two persons of each side on the pitch.
struct CrowdSlots : ::testing::Test {
    static constexpr uint8_t kHome = 5, kAway = 16;  // side 0 attacks +x, side 1 attacks -x
    void SetUp() override {
        c9Reset();
        crowdReset();
        sndCrowdSlotsReset();
        sysModeSet(0, 8);  // the offline match
        mtMatchSetup.crowd[0] = 2;
        mtMatchSetup.crowd[1] = 1;  // class 3
        mtMatchSetup.supportMode = 1;  // only team 0's crowd flag set
        RestartPendingFlag = 0;
        mtPlayHoldByte = 0;
        BallOwner = 0;
        for (uint8_t& t : LastToucherHistory) t = 255;
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        mtPerson(kHome)->side = 0;
        mtPerson(kHome)->team = 0;
        mtPerson(kAway)->side = 1;
        mtPerson(kAway)->team = 1;
        mtBall->pos[0] = 0.0f;
    }
    void TearDown() override {
        crowdExit();
        crowdReset();
        mtMatchSetup.supportMode = 0;
        RestartPendingFlag = 0;
    }
    static void start() {
        crowdSetUp();
        crowdSetGate(gateOpen);
        sndInterimReset();
        frames(1);  // the slots' set-up frame
    }
    static void frames(int n) {
        for (int i = 0; i < n; i++) crowdStep();
    }
    static void touch(uint8_t person, float ballX) {
        LastToucherHistory[0] = person;
        mtBall->pos[0] = ballX;
    }
    static void hold(uint8_t person, float x) {
        BallOwner = person;
        mtPerson(person)->pos[0] = x;
    }
    static std::string entryA(int i) { return nameOf(sndCrowdSlotAWatchers[i]); }
    static std::string entryB(int i) { return nameOf(sndCrowdSlotBWatchers[i]); }
    static void rampOut() { frames(600); }  // longer than any ramp
};

TEST_F(CrowdSlots, SetUpTakesTheSelectorsLoopsAndStartsInStateZero) {
    struct Case {
        uint8_t a, b;  // the ground's crowd bytes
        uint32_t idA, idB;
    };
    const Case cases[] = {{0, 0, 0x8C1980D0, 0x8C1A00D1},
                          {0, 1, 0x8E15809E, 0x8E16009F},
                          {1, 2, 0x8E11806C, 0x8E12006D},
                          {2, 1, 0x8E09803A, 0x8E0A003B}};
    for (const Case& c : cases) {
        crowdReset();
        sndCrowdSlotsReset();
        mtMatchSetup.crowd[0] = c.a;
        mtMatchSetup.crowd[1] = c.b;
        start();
        const std::string at = "crowd " + std::to_string(c.a) + "," + std::to_string(c.b);
        EXPECT_EQ(sndCrowdSlotA.soundId, c.idA) << at;
        EXPECT_EQ(sndCrowdSlotB.soundId, c.idB) << at;
        EXPECT_EQ(requestsOf(c.idA, SND_REQ_CALL), 1) << at;
        EXPECT_EQ(requestsOf(c.idB, SND_REQ_CALL), 1) << at;
        crowdExit();
        EXPECT_EQ(requestsOf(c.idA, SND_REQ_STOP), 1) << at << ": the match-sound end stops both loops";
        EXPECT_EQ(requestsOf(c.idB, SND_REQ_STOP), 1) << at;
    }

    crowdReset();
    sndCrowdSlotsReset();
    start();
    const CrowdSlot& a = sndCrowdSlotA;
    const CrowdSlot& b = sndCrowdSlotB;
    const int32_t levelsA[] = {0, 5, 30, 80, 100}, levelsB[] = {0, 0, 30, 50, 70};
    for (int i = 0; i < CROWD_SLOT_STATES; i++) {
        EXPECT_EQ(a.levels[i], levelsA[i]) << "state " << i;
        EXPECT_EQ(b.levels[i], levelsB[i]) << "state " << i;
    }
    EXPECT_EQ(a.state, 0);
    EXPECT_EQ(a.lock, CROWD_SLOT_UNLOCKED);
    EXPECT_EQ(a.currentLevel, 0);
    EXPECT_EQ(a.variant, 1);
    EXPECT_EQ(b.variant, 2);
    EXPECT_EQ(a.watcherCount, 6);
    EXPECT_EQ(b.watcherCount, 3);
    EXPECT_EQ(a.rampIndex, 4);
    EXPECT_EQ(b.rampIndex, 1);
    EXPECT_EQ(a.attackIndex, 1);
    EXPECT_EQ(b.attackIndex, 0);
    EXPECT_EQ(a.stopIndex, 5);
    EXPECT_EQ(b.stopIndex, 2);
    const char* firstA[] = {"Situation", "AttackA", "PlayLive", "empty", "empty", "Stop"};
    const char* firstB[] = {"AttackB", "empty", "Stop"};
    for (int i = 0; i < 6; i++) EXPECT_EQ(entryA(i), firstA[i]) << "slot A entry " << i;
    for (int i = 0; i < 3; i++) EXPECT_EQ(entryB(i), firstB[i]) << "slot B entry " << i;

    // Slot A registered first, as ids 2 and 3, running the watchers from now on.
    const CrowdTask* t = crowdWork()->active->next;
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->next, nullptr);
    EXPECT_EQ(t->id, CROWD_SLOT_A_KIND);
    EXPECT_EQ(t->data, &sndCrowdSlotA);
    EXPECT_EQ(t->handler, sndSlotRunWatchers);
    EXPECT_EQ(t->next->id, CROWD_SLOT_B_KIND);
    EXPECT_EQ(t->next->handler, sndSlotRunWatchers);
}

TEST_F(CrowdSlots, AFullPoolLeavesTheSlotsOutAndAsksForNothing) {
    crowdSetUp();
    crowdSetGate(gateOpen);
    // Take the match's own registrations out before they run, then fill the pool.
    for (CrowdTask* t = crowdWork()->active->next; t; t = t->next)
        if (t->id == CROWD_SLOT_A_KIND || t->id == CROWD_SLOT_B_KIND) {
            crowdSetHandler(t, nullptr);
            crowdFinish(t);
        }
    frames(1);
    while (crowdAddTask(nullptr, 99, nullptr)) {
    }
    sndCrowdSlotsReset();
    sndInterimReset();
    EXPECT_EQ(sndCrowdSlotsRegister(), 1) << "a refused registration is not reported";
    frames(3);
    for (const auto& ids : sndCrowdSlotIds) {
        EXPECT_EQ(requestsOf(ids[0], SND_REQ_CALL), 0);
        EXPECT_EQ(requestsOf(ids[1], SND_REQ_CALL), 0);
    }
    EXPECT_EQ(sndCrowdSlotA.watchers, nullptr) << "no set-up ran";
    EXPECT_EQ(sndCrowdSlotB.watchers, nullptr);
}

// A record of the test's own, outside the crowd pool.
struct SlotRecord {
    CrowdSlotWatcherFn table[CROWD_SLOT_A_WATCHERS] = {};
    CrowdSlot slot{};
    CrowdTask task{};
    SlotRecord(const int32_t* levels, int state) {
        for (int i = 0; i < CROWD_SLOT_STATES; i++) slot.levels[i] = levels[i];
        slot.state = uint8_t(state);
        slot.currentLevel = slot.appliedLevel = levels[state];
        slot.lock = CROWD_SLOT_UNLOCKED;
        slot.watcherCount = CROWD_SLOT_A_WATCHERS;
        slot.rampIndex = 4;
        slot.watchers = table;
        slot.soundId = 0x8E09803A;
        task.data = &slot;
    }
};
constexpr int32_t kLevelsA[CROWD_SLOT_STATES] = {0, 5, 30, 80, 100};
constexpr int32_t kLevelsB[CROWD_SLOT_STATES] = {0, 0, 30, 50, 70};

TEST(CrowdSlotState, TheSwitchTakesItsTimeFromTheTableUnlessLockedOrAlreadyThere) {
    const int table[5][5] = {{0, 3, 30, 40, 60},
                             {60, 0, 120, 90, 60},
                             {60, 240, 0, 150, 120},
                             {60, 420, 360, 0, 120},
                             {60, 480, 360, 120, 0}};
    for (int from = 0; from < 5; from++)
        for (int to = 0; to < 5; to++) {
            EXPECT_EQ(sndSlotTransitionFrames(from, to), table[from][to]) << from << " -> " << to;
            if (from == to) continue;
            SlotRecord r(kLevelsA, from);
            ASSERT_EQ(sndSlotSetState(&r.slot, to, 3), 1);
            EXPECT_FLOAT_EQ(r.slot.rampRate, float(kLevelsA[to] - kLevelsA[from]) / float(table[from][to]))
                << from << " -> " << to;
        }

    struct Case {
        const char* what;
        int from, to;
        uint8_t slotLock, askLock;
        int result;
        uint8_t state, lock;
        bool ramp;  // the ramp step stands in the ramp entry
    };
    const Case cases[] = {
        {"accepted below the lock", 1, 3, 7, 0, 1, 3, 0, true},
        {"accepted at the lock", 1, 3, 2, 2, 1, 3, 2, true},
        {"refused above the lock", 1, 3, 1, 2, 0, 1, 1, false},
        {"the same state keeps its ramp and lock", 3, 3, 0, 2, 1, 3, 0, false},
        {"a state off the table is refused", 1, 5, 7, 0, 0, 1, 7, false},
        {"a negative state is refused", 1, -1, 7, 0, 0, 1, 7, false},
    };
    for (const Case& c : cases) {
        SlotRecord r(kLevelsA, c.from);
        r.slot.lock = c.slotLock;
        r.slot.rampRate = 0.25f;
        r.slot.rampAccumulator = 0.5f;
        EXPECT_EQ(sndSlotSetState(&r.slot, c.to, c.askLock), c.result) << c.what;
        EXPECT_EQ(r.slot.state, c.state) << c.what;
        EXPECT_EQ(r.slot.lock, c.lock) << c.what;
        EXPECT_EQ(r.table[4] == sndSlotRampStep, c.ramp) << c.what;
        if (!c.ramp) {
            EXPECT_FLOAT_EQ(r.slot.rampRate, 0.25f) << c.what << ": the running ramp is left";
            EXPECT_FLOAT_EQ(r.slot.rampAccumulator, 0.5f) << c.what;
        } else {
            EXPECT_FLOAT_EQ(r.slot.rampAccumulator, 0.0f) << c.what;
        }
    }

    for (int bad : {-1, 5, 9}) {
        EXPECT_EQ(sndSlotTransitionFrames(bad, 0), 0) << bad;
        EXPECT_EQ(sndSlotTransitionFrames(0, bad), 0) << bad;
    }
    {
        SlotRecord r(kLevelsA, 0);
        r.slot.state = 9;  // a state byte off the table ramps as from state 0
        ASSERT_EQ(sndSlotSetState(&r.slot, 2, 0), 1);
        EXPECT_FLOAT_EQ(r.slot.rampRate, 1.0f);
    }

    SlotRecord r(kLevelsA, 1);
    r.slot.rampIndex = CROWD_SLOT_A_WATCHERS;  // past the table: nowhere to put the ramp
    EXPECT_EQ(sndSlotSetState(&r.slot, 3, 0), 1);
    for (CrowdSlotWatcherFn w : r.table) EXPECT_EQ(w, nullptr);
}

TEST(CrowdSlotState, TheRampMovesOneUnitAtATimeAndFreesItsEntryOnArrival) {
    struct Case {
        const char* what;
        const int32_t* levels;
        int from, to;
        int frames;  // frames until the ramp step leaves its entry
        int32_t lastApplied;
    };
    // A: 0 -> 5 at 5/3 a frame: one unit a frame, arriving on the fifth.
    // B: 50 -> 0 at -50/420: one unit every 9 frames, 451 in all.
    // B: 0 -> 0: no way to go, done on the first step.
    // A: 30 -> 0 at exactly -1/2: the accumulator must pass -1.0, so a unit
    // every 3 frames. B: 0 -> 30 at exactly 1: a unit every 2 frames.
    const Case cases[] = {{"slot A 0 -> 1", kLevelsA, 0, 1, 5, 4},
                          {"slot A 2 -> 0", kLevelsA, 2, 0, 91, 0},
                          {"slot B 0 -> 2", kLevelsB, 0, 2, 59, 29},
                          {"slot B 3 -> 1", kLevelsB, 3, 1, 451, 0},
                          {"slot B 0 -> 1", kLevelsB, 0, 1, 1, 0}};
    for (const Case& c : cases) {
        SlotRecord r(c.levels, c.from);
        ASSERT_EQ(sndSlotSetState(&r.slot, c.to, 0), 1) << c.what;
        int n = 0;
        int32_t last = r.slot.currentLevel;
        while (r.table[4] && n < 1000) {
            sndSlotRampStep(&r.task);
            n++;
            const int32_t step = r.slot.currentLevel - last;
            EXPECT_LE(step < 0 ? -step : step, 1) << c.what << " frame " << n;
            last = r.slot.currentLevel;
        }
        EXPECT_EQ(n, c.frames) << c.what;
        EXPECT_EQ(r.slot.currentLevel, c.levels[c.to]) << c.what;
        EXPECT_EQ(r.slot.appliedLevel, c.lastApplied) << c.what << ": the arrival itself is not applied";
        EXPECT_EQ(r.slot.lock, CROWD_SLOT_UNLOCKED) << c.what;
        EXPECT_FLOAT_EQ(r.slot.rampAccumulator, 0.0f) << c.what;
    }
}

// Slot B's states 0 and 1 share level 0: a switch between them has rate 0.
// A level an interrupted ramp left above it must still arrive, or the lock
// of the switch would hold for good and the fall-back would wait for ever.
TEST(CrowdSlotState, ARampBetweenStatesOfOneLevelArrivesAtOnce) {
    SlotRecord r(kLevelsB, 3);
    ASSERT_EQ(sndSlotSetState(&r.slot, 1, 2), 1);  // 50 -> 0 over 420 frames
    for (int i = 0; i < 90; i++) sndSlotRampStep(&r.task);
    ASSERT_GT(r.slot.currentLevel, 0);
    ASSERT_EQ(sndSlotSetState(&r.slot, 0, 0), 1);  // the period ends mid-ramp
    EXPECT_FLOAT_EQ(r.slot.rampRate, 0.0f);
    sndSlotRampStep(&r.task);
    EXPECT_EQ(r.slot.currentLevel, 0);
    EXPECT_EQ(r.slot.lock, CROWD_SLOT_UNLOCKED);
    EXPECT_EQ(r.table[4], nullptr);
    EXPECT_EQ(sndSlotSetState(&r.slot, 1, 2), 1) << "a lock-2 switch is taken again";
}

void putLater(CrowdTask* e) { sndSlotSetWatcher(static_cast<CrowdSlot*>(e->data), 3, sndCrowdHoldCountdown); }
void putEarlier(CrowdTask* e) { sndSlotSetWatcher(static_cast<CrowdSlot*>(e->data), 0, sndCrowdHoldCountdown); }

TEST(CrowdSlotState, TheRunnerRunsAnEntryPutFurtherOnInTheSamePass) {
    SlotRecord r(kLevelsA, 1);
    r.slot.countdown = 10;
    r.table[1] = putLater;
    sndSlotRunWatchers(&r.task);
    EXPECT_EQ(r.slot.countdown, 9) << "entry 3 ran in the pass that put it";

    SlotRecord e(kLevelsA, 1);
    e.slot.countdown = 10;
    e.table[1] = putEarlier;
    sndSlotRunWatchers(&e.task);
    EXPECT_EQ(e.slot.countdown, 10) << "entry 0 waits for the next pass";
    sndSlotRunWatchers(&e.task);
    EXPECT_EQ(e.slot.countdown, 9);

    SlotRecord bare(kLevelsA, 1);
    bare.slot.watchers = nullptr;  // a record never set up has no table
    sndSlotRunWatchers(&bare.task);
    sndSlotRunWatchers(nullptr);
    EXPECT_EQ(sndSlotSetWatcher(&bare.slot, 0, putLater), 0);

    EXPECT_EQ(sndSlotSetWatcher(&r.slot, CROWD_SLOT_A_WATCHERS, putLater), 0);
    EXPECT_EQ(sndSlotSetWatcher(&r.slot, -1, putLater), 0);
    EXPECT_EQ(sndSlotSetWatcher(&r.slot, 5, putLater), 1);
    EXPECT_EQ(r.table[5], putLater);
}

// A scripted attack: each row sets what the match shows, runs frames, and
// reads both slots. Team 0's crowd flag is set (slot A), team 1's clear (B).
struct AttackRow {
    const char* what;
    uint8_t toucher;  // 255 none
    float ballX;
    uint8_t holder;   // 0 none
    float holderX;
    int frames;
    uint8_t stateA, stateB;
    const char* attackA;  // slot A's entry 1
    const char* attackB;  // slot B's entry 0
};

void playRows(const AttackRow* rows, int count) {
    for (int i = 0; i < count; i++) {
        const AttackRow& r = rows[i];
        CrowdSlots::touch(r.toucher, r.ballX);
        BallOwner = r.holder;
        if (r.holder) mtPerson(r.holder)->pos[0] = r.holderX;
        CrowdSlots::frames(r.frames);
        EXPECT_EQ(sndCrowdSlotA.state, r.stateA) << r.what;
        EXPECT_EQ(sndCrowdSlotB.state, r.stateB) << r.what;
        EXPECT_EQ(nameOf(sndCrowdSlotAWatchers[1]), r.attackA) << r.what;
        EXPECT_EQ(nameOf(sndCrowdSlotBWatchers[0]), r.attackB) << r.what;
    }
}

TEST_F(CrowdSlots, AHomeAttackRaisesSlotAThenSettlesItOnceTheBallComesBack) {
    start();
    const uint8_t h = kHome;
    const AttackRow rows[] = {
        {"no last toucher keeps the watchers idle", 255, 9000, 0, 0, 2, 0, 0, "AttackA", "AttackB"},
        {"14.9 m in is not deep enough", h, 3839.5f, 0, 0, 1, 0, 0, "AttackA", "AttackB"},
        {"exactly 3840.0 in arms the final quarter", h, 3840.0f, 0, 0, 1, 0, 0, "FinalQuarter", "AttackB"},
        {"nobody holding keeps the final quarter idle", h, 5000, 0, 0, 3, 0, 0, "FinalQuarter", "AttackB"},
        {"a holder at 6732.5 does not raise it", h, 5000, h, 6732.5f, 2, 0, 0, "FinalQuarter", "AttackB"},
        {"a holder past it roars", h, 7000, h, 6733.0f, 1, 3, 0, "FallBack", "AttackB"},
        {"the ball back to 3840.0 while the lock-0 ramp runs: refused", h, 3840.0f, 0, 0, 1, 3, 0, "FallBack",
         "AttackB"},
    };
    playRows(rows, int(std::size(rows)));
    EXPECT_EQ(entryA(4), "RampStep");
    EXPECT_EQ(sndCrowdSlotA.lock, 0);
    rampOut();
    EXPECT_EQ(sndCrowdSlotA.currentLevel, 5) << "the refused fall-back kept trying and then took state 1";
    EXPECT_EQ(sndCrowdSlotA.state, 1);
    EXPECT_EQ(sndCrowdSlotA.lock, CROWD_SLOT_UNLOCKED);
    EXPECT_EQ(entryA(1), "FinalQuarter") << "the chain started over, and at exactly 3840.0 armed again at once";
}

TEST_F(CrowdSlots, AnAwayAttackRaisesSlotBAndTheHoldersOwnSideCounts) {
    start();
    const uint8_t h = kHome, a = kAway;
    const AttackRow rows[] = {
        {"side 1 attacks towards -x: 3840 the other way is its own half", a, 3840.0f, 0, 0, 1, 0, 0, "AttackA",
         "AttackB"},
        {"exactly -3840.0 arms slot B", a, -3840.0f, 0, 0, 1, 0, 0, "AttackA", "FinalQuarter"},
        {"a home holder deep in his own attacking quarter raises slot B", a, -3840.0f, h, 7000, 1, 0, 3, "AttackA",
         "FallBack"},
    };
    playRows(rows, int(std::size(rows)));
    EXPECT_EQ(entryB(1), "RampStep") << "slot B's ramp starts in the frame of its attack switch";
    touch(a, -6000.0f);  // deep in, away from the fall-back line
    rampOut();
    EXPECT_EQ(sndCrowdSlotB.currentLevel, 50);
    EXPECT_EQ(sndCrowdSlotB.lock, CROWD_SLOT_UNLOCKED);
    EXPECT_EQ(entryB(1), "empty");
    touch(a, -3840.0f);  // the fall-back's "at most": at the line it acts
    frames(1);
    EXPECT_EQ(sndCrowdSlotB.state, 1);
    EXPECT_EQ(sndCrowdSlotB.lock, 2);
    EXPECT_EQ(entryB(0), "AttackB");
}

TEST_F(CrowdSlots, TheFinalQuarterTakesWhoeverHoldsTheBallAnd255AsPersonOne) {
    struct Case {
        const char* what;
        uint8_t holder;
        uint8_t side1;     // person 1's side byte
        float person1X;
        uint8_t state;
    };
    const Case cases[] = {{"nobody holds it", 0, 0, 7000, 0},
                          {"person 1 in the quarter he attacks", 1, 0, 7000, 3},
                          {"255 is person 1", 255, 0, 7000, 3},
                          {"255 is person 1, short of the quarter", 255, 0, 6000, 0},
                          {"person 1 on side 1 measures the other way", 1, 1, -7000, 3},
                          {"side 1 at +7000 is in his own half", 1, 1, 7000, 0}};
    for (const Case& c : cases) {
        crowdReset();
        sndCrowdSlotsReset();
        start();
        mtPerson(1)->side = c.side1;
        mtPerson(1)->pos[0] = c.person1X;
        BallOwner = c.holder;
        sndSlotSetWatcher(&sndCrowdSlotA, 1, sndCrowdWatchFinalQuarter);
        frames(1);
        EXPECT_EQ(sndCrowdSlotA.state, c.state) << c.what;
        EXPECT_EQ(entryA(1), c.state ? "FallBack" : "FinalQuarter") << c.what;
        crowdExit();
    }
    mtPerson(1)->side = 0;
}

TEST_F(CrowdSlots, WithBothFlagsAlikeOneSlotNeverLeavesItsAttackWatcher) {
    struct Case {
        uint8_t supportMode;  // 0 both flags set, 1 team 0's only
        uint8_t supportSide;
        uint8_t attacker;
        const char* attackA;
        const char* attackB;
    };
    const Case cases[] = {{0, 0, kHome, "FinalQuarter", "AttackB"},
                          {0, 0, kAway, "FinalQuarter", "AttackB"},
                          {1, 0, kAway, "AttackA", "FinalQuarter"}};
    for (const Case& c : cases) {
        crowdReset();
        sndCrowdSlotsReset();
        mtMatchSetup.supportMode = c.supportMode;
        mtMatchSetup.supportSide = c.supportSide;
        start();
        touch(c.attacker, c.attacker == kHome ? 9000.0f : -9000.0f);
        frames(5);
        EXPECT_EQ(entryA(1), c.attackA) << "mode " << int(c.supportMode) << " attacker " << int(c.attacker);
        EXPECT_EQ(entryB(0), c.attackB) << "mode " << int(c.supportMode) << " attacker " << int(c.attacker);
        crowdExit();
    }
}

TEST_F(CrowdSlots, AfterSituation7StateThreeLasts180LiveFramesAndAPauseHoldsTheCount) {
    start();
    mtSetSeqState(SEQ_1_SITUATION, SIT_7_SCRIPTED_STOPPAGE);
    frames(1);
    EXPECT_EQ(sndCrowdSlotA.state, 2);
    EXPECT_EQ(sndCrowdSlotA.lock, 1);
    EXPECT_EQ(entryA(0), "WaitLiveHold");
    EXPECT_EQ(entryA(4), "RampStep") << "the ramp starts in the frame of a switch by entry 0";
    mtSetSeqState(SEQ_1_SITUATION, SIT_11_REPLAY);
    frames(70);
    EXPECT_EQ(sndCrowdSlotA.state, 2) << "held until play is live";
    EXPECT_EQ(sndCrowdSlotA.currentLevel, 30);

    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    mtPlayHoldByte = 1;
    frames(1);
    EXPECT_EQ(sndCrowdSlotA.state, 3);
    EXPECT_EQ(sndCrowdSlotA.countdown, 180);
    EXPECT_EQ(entryA(0), "HoldCountdown");
    frames(100);
    EXPECT_EQ(sndCrowdSlotA.countdown, 80);

    mtPauseByte = 1;
    frames(1);  // the crowd's gate watcher sees the pause
    const uint16_t held = sndCrowdSlotA.countdown;
    frames(300);
    EXPECT_EQ(sndCrowdSlotA.countdown, held) << "nothing runs while paused";
    EXPECT_EQ(sndCrowdSlotA.state, 3);
    mtPauseByte = 0;
    frames(1);  // the gate opens again

    int roar = 0;
    while (sndCrowdSlotA.state == 3 && roar < 400) {
        frames(1);
        roar++;
    }
    // 100 counted, the frame the pause was seen, the frame it ended, the rest.
    EXPECT_EQ(100 + 1 + 1 + roar, 180) << "180 live frames of state 3 in all, the pause not counted";
    EXPECT_EQ(sndCrowdSlotA.state, 1);
    EXPECT_EQ(entryA(0), "Situation");
}

TEST_F(CrowdSlots, TheSituationChannelMovesOnEvenWhenItsSwitchIsRefused) {
    struct Case {
        int situation;
        const char* waiter;
        uint8_t liveState;
        const char* after;
    };
    const Case cases[] = {{SIT_7_SCRIPTED_STOPPAGE, "WaitLiveHold", 3, "HoldCountdown"},
                          {SIT_23_POST_STOPPAGE_SCENE, "WaitLiveCalm", 1, "Situation"},
                          {SIT_11_REPLAY, "Situation", 0, "Situation"}};
    for (const Case& c : cases) {
        crowdReset();
        sndCrowdSlotsReset();
        mtPlayHoldByte = 0;
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        start();
        mtSetSeqState(SEQ_1_SITUATION, uint8_t(c.situation));
        frames(1);
        EXPECT_EQ(entryA(0), c.waiter) << "situation " << c.situation;
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        mtPlayHoldByte = 1;
        frames(1);
        EXPECT_EQ(sndCrowdSlotA.state, c.liveState) << "situation " << c.situation;
        EXPECT_EQ(entryA(0), c.after) << "situation " << c.situation;
        crowdExit();
    }

    // A lock-0 ramp running (the final quarter's roar) refuses the lock-1
    // switches; the channel still goes on to its countdown.
    crowdReset();
    sndCrowdSlotsReset();
    mtPlayHoldByte = 1;
    start();
    touch(kHome, 5000);
    hold(kHome, 8000);
    frames(2 + 30);  // the roar climbs 30 of its 80 units
    ASSERT_EQ(sndCrowdSlotA.state, 3);
    ASSERT_EQ(sndCrowdSlotA.lock, 0);
    mtPlayHoldByte = 0;  // play stops: the play channel's lock-0 calm is accepted
    frames(1);
    ASSERT_EQ(sndCrowdSlotA.state, 1);
    mtSetSeqState(SEQ_1_SITUATION, SIT_7_SCRIPTED_STOPPAGE);
    frames(1);
    EXPECT_EQ(sndCrowdSlotA.state, 1) << "state 2 refused under lock 0";
    EXPECT_EQ(entryA(0), "WaitLiveHold");
    mtPlayHoldByte = 1;
    frames(1);
    EXPECT_EQ(entryA(0), "HoldCountdown") << "the countdown starts all the same";
    EXPECT_EQ(sndCrowdSlotA.countdown, 180);
}

TEST_F(CrowdSlots, PlayStoppingCalmsSlotAAndThePeriodEndSilencesBothUntilARestart) {
    start();
    mtPlayHoldByte = 1;
    frames(1);
    EXPECT_EQ(entryA(2), "PlayStop");
    EXPECT_EQ(sndCrowdSlotA.state, 0) << "play going live switches nothing";
    mtPlayHoldByte = 0;
    frames(1);
    EXPECT_EQ(entryA(2), "PlayLive");
    EXPECT_EQ(sndCrowdSlotA.state, 1);
    EXPECT_EQ(sndCrowdSlotA.lock, 0);
    rampOut();
    EXPECT_EQ(sndCrowdSlotA.currentLevel, 5);

    // The end of a period: situation 10 at its main step, a normal match.
    mtSetSeqState(SEQ_1_SITUATION, SIT_10_SCRIPTED_RESTART);
    mtSetSeqState(SEQ_2_STEP, PERIOD_END_1_MAIN);
    frames(1);
    EXPECT_EQ(sndCrowdSlotA.state, 0);
    EXPECT_EQ(entryA(5), "Resume");
    EXPECT_EQ(entryB(2), "Resume");
    EXPECT_EQ(sndCrowdSlotA.currentLevel, 5) << "the stop channel's ramp starts a frame later";
    EXPECT_EQ(entryA(4), "RampStep");
    frames(1);
    EXPECT_EQ(sndCrowdSlotA.currentLevel, 5) << "5 -> 0 over 60 frames: not a unit yet";
    rampOut();
    EXPECT_EQ(sndCrowdSlotA.currentLevel, 0);
    EXPECT_EQ(entryA(5), "Resume") << "nothing pending: still waiting";

    mtSetSeqState(SEQ_1_SITUATION, SIT_0_KICKOFF);
    RestartPendingFlag = 1;
    frames(1);
    EXPECT_EQ(sndCrowdSlotA.state, 1);
    EXPECT_EQ(sndCrowdSlotB.state, 1);
    EXPECT_EQ(entryA(5), "Stop");
    EXPECT_EQ(entryB(2), "Stop");
}

}  // namespace

namespace {

// The headless match's own frame runs the slots: set up at its start through
// the crowd engine, then following play as it goes live.
TEST(CrowdSlotsMatch, TheHeadlessMatchSetsTheSlotsUpAndFollowsPlay) {
    c9Reset();
    sndCrowdSlotsReset();
    c9MatchStart(0, 1);
    ASSERT_EQ(crowdIsSetUp(), 1);
    // The crowd's gate waits for the data group the match entry loads, which
    // the harness does not: opened as the loaded group would open it.
    crowdSetGate(gateOpen);
    MatchRun run;
    int live = -1;
    for (int f = 0; f < 3000 && live < 0; f++) {
        c9MatchFrame(run);
        if (mtPlayHoldByte == 1 && sndCrowdSlotAWatchers[2] == sndCrowdWatchPlayStop) live = f;
    }
    ASSERT_GE(live, 0) << "play never went live under the play channel";
    const int cls = crowdClassOf();
    EXPECT_EQ(sndCrowdSlotA.soundId, sndCrowdSlotIds[cls][0]);
    EXPECT_EQ(sndCrowdSlotB.soundId, sndCrowdSlotIds[cls][1]);
    EXPECT_EQ(sndCrowdSlotA.watchers, sndCrowdSlotAWatchers);
    EXPECT_EQ(sndCrowdSlotB.watchers, sndCrowdSlotBWatchers);
    // The match's end as it leaves the sound: the crowd and the commentary's speech hook.
    crowdExit();
    cmtStop();
    c9Reset();
}

}  // namespace

namespace {

// ---- an attack in a seeded match, frame by frame against the rules

constexpr float kAttackDepth = 3840.0f;    // 15 m into the attacked half
constexpr float kFinalQuarter = 6732.5f;   // half the half-length
constexpr uint8_t kNobody = 255;

float signOf(uint8_t person) { return mtPerson(person)->side == 0 ? 1.0f : -1.0f; }
float ballDepth(uint8_t person) { return mtBall->pos[0] * signOf(person); }

// One slot's attack chain as the match leaves it after each frame: what it
// should have done, judged from the frame's end (the slots run after the
// logic step), and what of an attack it went through.
struct ChainWatch {
    const char* slot;
    CrowdSlot* record;
    CrowdSlotWatcherFn* watchers;
    int attackIndex, otherIndices[2];  // the entries whose switches share its frame
    CrowdSlotWatcherFn attack;
    uint8_t flagWanted;  // the team crowd flag of the teams it follows
    uint8_t raisedState;
    int raised = 0, settled = 0;  // final-quarter raises and fall-backs seen
    CrowdSlotWatcherFn before = nullptr;
    CrowdSlotWatcherFn othersBefore[2] = {};
    uint8_t stateBefore = 0, lockBefore = 0;

    void take() {
        before = watchers[attackIndex];
        for (int k = 0; k < 2; k++) othersBefore[k] = otherIndices[k] < 0 ? nullptr : watchers[otherIndices[k]];
        stateBefore = record->state;
        lockBefore = record->lock;
    }
    bool othersMoved() const {
        for (int k = 0; k < 2; k++)
            if (otherIndices[k] >= 0 && watchers[otherIndices[k]] != othersBefore[k]) return true;
        return false;
    }
    void check(int frame) {
        const CrowdSlotWatcherFn now = watchers[attackIndex];
        const uint8_t toucher = LastToucherHistory[0];
        const std::string at = std::string(slot) + " frame " + std::to_string(frame);
        if (before == attack) {
            const bool arms = toucher != kNobody && crowdSideFlag(mtPerson(toucher)->team & 1) == flagWanted &&
                              ballDepth(toucher) >= kAttackDepth;
            EXPECT_EQ(now == sndCrowdWatchFinalQuarter, arms) << at << ": the attack watcher";
            if (!arms) {
                EXPECT_EQ(now, attack) << at;
            }
        } else if (before == sndCrowdWatchFinalQuarter) {
            const uint8_t holder = BallOwner;
            const bool raises = holder != 0 && mtPerson(holder)->pos[0] * signOf(holder) > kFinalQuarter;
            EXPECT_EQ(now == sndCrowdWatchFallBack, raises) << at << ": the final quarter";
            if (raises) {
                raised++;
                if (!othersMoved()) {
                    EXPECT_EQ(record->state, raisedState) << at << ": the raise";
                    EXPECT_EQ(record->lock, stateBefore == raisedState ? lockBefore : 0) << at;
                }
            }
        } else if (before == sndCrowdWatchFallBack) {
            const bool back = toucher != kNobody && ballDepth(toucher) <= kAttackDepth;
            // A running ramp of a stronger lock refuses the switch (the watcher stays).
            const bool accepted = stateBefore == 1 || lockBefore >= 2;
            if (!othersMoved()) {
                EXPECT_EQ(now == attack, back && accepted) << at << ": the fall-back";
                if (back && accepted) {
                    EXPECT_EQ(record->state, 1) << at;
                }
            }
            if (now == attack) settled++;
        }
    }
};

struct AttackRun {
    int raisedA = 0, settledA = 0, raisedB = 0, frames = 0;
};

// The home side's crowd (team 0's flag alone set) is slot A's, the away
// side's slot B's; the match is played with the computer on both sides.
AttackRun playAttack(uint32_t seed, bool check) {
    c9Reset();
    sndCrowdSlotsReset();
    mtMatchSetup.supportMode = 1;  // team 0's crowd flag only
    c9MatchStart(0, 1);
    crowdSetGate(gateOpen);
    mtSetRandomSeed(seed);
    ChainWatch a{"slot A", &sndCrowdSlotA, sndCrowdSlotAWatchers, 1, {0, 2}, sndCrowdWatchAttackA, 1, 3};
    ChainWatch b{"slot B", &sndCrowdSlotB, sndCrowdSlotBWatchers, 0, {2, -1}, sndCrowdWatchAttackB, 0, 3};
    MatchRun run;
    AttackRun out;
    for (int f = 0; f < 9000 && !out.settledA; f++) {
        a.take();
        b.take();
        c9MatchFrame(run);
        if (check) {
            a.check(f);
            b.check(f);
        } else {
            // Without the claims: only what happened, for the search.
            if (a.before == sndCrowdWatchFinalQuarter && sndCrowdSlotAWatchers[1] == sndCrowdWatchFallBack) a.raised++;
            if (a.before == sndCrowdWatchFallBack && sndCrowdSlotAWatchers[1] == sndCrowdWatchAttackA) a.settled++;
            if (b.before == sndCrowdWatchFinalQuarter && sndCrowdSlotBWatchers[0] == sndCrowdWatchFallBack) b.raised++;
        }
        out = AttackRun{a.raised, a.settled, b.raised, f + 1};
    }
    crowdExit();
    cmtStop();
    mtMatchSetup.supportMode = 0;
    return out;
}

// In a seeded match, the home side's attack carries the ball 15 m into the
// away half and its holder into the final quarter: slot A arms its
// final-quarter watcher, rises to state 3 with lock 0, and falls back to
// state 1 once the ball is back within 15 m of the halfway line. Every frame
// of the match, each slot's chain (slot B's following the away side) moves
// its watcher on exactly when its rule holds.
TEST(CrowdSlotsMatch, ASeededMatchsAttacksMoveTheSlotsAsTheirRulesSay) {
    const auto found = firstSeedWith(1, 12, [](uint32_t seed) { return playAttack(seed, false); },
                                     [](const AttackRun& r) { return r.settledA > 0; });
    ASSERT_TRUE(found.found()) << found.none();
    const AttackRun r = playAttack(found.seeds[0], true);
    EXPECT_GT(r.raisedA, 0) << found.trace();
    EXPECT_GT(r.settledA, 0) << found.trace();
    c9Reset();
}

}  // namespace
