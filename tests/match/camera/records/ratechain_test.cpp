// The ratings' chain analysis: a staged chain's passes, ball wins,
// clearances, offside calls and shots credited to the players in it, the
// tags they earn and the status points the persons on the pitch take.
#include <gtest/gtest.h>

#include <cstring>

#include "match/camera/records/eventlog.h"
#include "match/camera/records/ratings.h"
#include "match/camera/records/records.h"
#include "match/camera/records/stats.h"
#include "match/camera/records/teamrecords.h"
#include "match/camera/records/walker.h"
#include "match/core/match.h"
#include "match/core/motionctl.h"
#include "match/core/person.h"
#include "match/core/sidecfg.h"
#include "match/core/squad.h"
#include "runtime/motion.h"

namespace {

// Both elevens on the pitch: persons 1..11 are team 0's slots 0..10, 12..22
// team 1's; place 1 keeps goal (code 0), places 2..5 defend (3), 6..9 play in
// midfield (14), 10 and 11 attack (30).
struct RateChain : ::testing::Test {
    PersonRecord saved[REC_PERSONS];
    uint8_t active[REC_PERSONS] = {};
    uint32_t trap = 0;
    void SetUp() override {
        for (int i = 1; i < REC_PERSONS; ++i) {
            saved[i] = mtPersons[i];
            active[i] = mtMotionCtrl(i)->active;
        }
        trap = mtSquadRecord(1, 1)->ability[7];
        reset();
    }
    // A fresh match for each row of a table.
    void reset() {
        mtSquadRecord(1, 1)->ability[7] = 0;
        recGetTeamRecord(0)->goals = 0;
        recGetTeamRecord(1)->goals = 0;
        recMatchEnd();
        recMatchStart();
        recPlayersReset();
        recStatsInit();
        std::memset(&recRing, 0, sizeof recRing);
        mtMatchLength = 0;
        mtFramesPerSecond = 60;
        mtCfgSetSideLevel(0, 1);
        for (int i = 1; i < REC_PERSONS; ++i) {
            PersonRecord& p = mtPersons[i];
            const int team = (i - 1) / 11, place = (i - 1) % 11 + 1;
            p.team = uint8_t(team);
            p.squadSlot = uint8_t(place - 1);
            p.formationPos = uint8_t(place == 1 ? 0 : place <= 5 ? 3 : place <= 9 ? 14 : 30);
            p.motion = mtMotionCtrl(i);
            p.motion->active = 1;
            recSetSlotStats(team, place - 1, place - 1);
            recSetSlotPerson(team, place - 1, i);
        }
        n = 0;
        stamp = 100;
    }
    void TearDown() override {
        for (int i = 1; i < REC_PERSONS; ++i) {
            mtPersons[i] = saved[i];
            mtMotionCtrl(i)->active = active[i];
        }
        mtSquadRecord(1, 1)->ability[7] = trap;
        mtCfgSetSideLevel(0, 0);
        recGetTeamRecord(0)->goals = 0;
        recGetTeamRecord(1)->goals = 0;
        recPlayersReset();
        recStatsInit();
    }
    int n = 0;
    uint32_t stamp = 100;
    // The chain's next event, 20 frames after the last one.
    MatchEventRecord& put(int team, int slot, int kind, int cls, float x = 0.0f, float z = 0.0f, uint8_t minute = 10,
                          uint8_t detail = 255) {
        MatchEventRecord& e = recRing.rec[n++];
        e = {};
        e.stamp = stamp;
        stamp += 20;
        e.minute = minute;
        e.kind = uint8_t(kind);
        e.eventClass = uint8_t(cls);
        e.team = uint8_t(team);
        e.slot = uint8_t(slot);
        e.x = x;
        e.z = z;
        e.detail = detail;
        e.goals0 = uint8_t(recGetTeamRecord(0)->goals);
        e.goals1 = uint8_t(recGetTeamRecord(1)->goals);
        return e;
    }
    // Rates the chain [0, n - 1): the last event put is the one that closed it.
    void rate() { recRateChain(0, n - 1); }
    static float adj(int team, int slot) { return recGetChainAdjustments()[team][slot]; }
    static int tag(int team, int slot) { return recGetChainTags()[team][slot]; }
};

constexpr float kNear = 0.001f;

TEST_F(RateChain, PassesByWhatTheirNextEventMadeOfThem) {
    struct Case {
        const char* what;
        int nTeam, nSlot, nKind, nClass;
        float nx, nz;
        int lead;  // team 0's goals ahead
        float passer, receiver;
    };
    // Forward by 2000 units and 2 m across: 9.5 / 7.3 x 2000 x 7.4266616e-5
    // and 4 / 12 x 2 x 0.029327529.
    const Case kCases[] = {
        {"forward to a team-mate", 0, 5, 0, 13, 3000.0f, 512.0f, 0, 1.41107f + 0.23462f, 1.08429f + 0.70386f},
        {"a team-mate's ball lost at once (class 8)", 0, 5, 0, 8, 3000.0f, 512.0f, 0, 1.64569f, 1.78815f - 3.0f},
        {"to the other side", 1, 7, 6, 0, -1000.0f, 0.0f, 0, -5.0f, 5.0f},
        {"backwards, not ahead", 0, 5, 0, 13, 500.0f, 5000.0f, 0, -3.0f, 0.0f},
        {"backwards, ahead", 0, 5, 0, 13, 500.0f, 5000.0f, 1, 0.0f, 0.0f},
        {"square, not ahead", 0, 5, 0, 13, 1000.0f, 5000.0f, 0, -3.0f, 0.0f},
        {"to himself, then out", 0, 3, 20, 0, 1500.0f, 0.0f, 0, -3.0f, -3.0f},
        {"to himself, then his own goal", 0, 3, 34, 0, 1500.0f, 0.0f, 0, -9.0f, -9.0f},
        {"to himself, then a carry", 0, 3, 0, 13, 1500.0f, 0.0f, 0, 0.0f, 0.0f},
    };
    for (const Case& c : kCases) {
        reset();
        recGetTeamRecord(0)->goals = uint8_t(c.lead);
        put(0, 3, 0, 1, 1000.0f, 0.0f);
        put(c.nTeam, c.nSlot, c.nKind, c.nClass, c.nx, c.nz);
        put(1, 9, 0, 13);
        rate();
        EXPECT_NEAR(adj(0, 3), c.passer, kNear) << c.what;
        if (c.nTeam != 0 || c.nSlot != 3) {
            EXPECT_NEAR(adj(c.nTeam, c.nSlot), c.receiver, kNear) << c.what;
        }
    }
}

TEST_F(RateChain, APassBackToHimselfAndTheOtherSidesLead) {
    // The kinds that end his own pass badly cost 3, an own goal 9.
    for (int kind = 0; kind < 52; ++kind) {
        reset();
        put(0, 3, 0, 1, 1000.0f, 0.0f);
        put(0, 3, kind, 0, 1500.0f, 0.0f);
        put(1, 9, 0, 13);
        rate();
        const bool bad = (kind >= 19 && kind <= 23) || (kind >= 37 && kind <= 39) || (kind >= 41 && kind <= 45) ||
                         kind == 48 || kind == 49;
        const float want = kind == 34 ? -9.0f : bad ? -3.0f : 0.0f;
        EXPECT_EQ(adj(0, 3), want) << "kind " << kind;
    }
    // Team 1's passer back when level, and when his side leads.
    for (int lead = 0; lead < 2; ++lead) {
        reset();
        recGetTeamRecord(1)->goals = uint8_t(lead);
        put(1, 3, 0, 1, 1000.0f, 0.0f);
        put(1, 5, 0, 13, 500.0f, 5000.0f);
        put(0, 9, 0, 13);
        rate();
        EXPECT_EQ(adj(1, 3), lead ? 0.0f : -3.0f) << "lead " << lead;
    }
}

TEST_F(RateChain, ACarryIntoTheLastThirdBeforeAPassEarnsItsTag) {
    struct Case {
        float px, x, z;
        int stored;
        float points;
        int tag;
    };
    // The pass goes to the other side (-5); a carry from behind into
    // 5386..10772 adds 3 and the tag of its channel, again the stronger one.
    const Case kCases[] = {
        {5000.0f, 6000.0f, -3000.0f, 0, -2.0f, 6},   {5000.0f, 6000.0f, -3000.0f, 6, -2.0f, 24},
        {5000.0f, 6000.0f, 2909.6667f, 0, -2.0f, 7}, {5000.0f, 6000.0f, 3000.0f, 7, -2.0f, 25},
        {5000.0f, 6000.0f, 0.0f, 0, -2.0f, 8},       {5000.0f, 6000.0f, 0.0f, 8, -2.0f, 26},
        {6500.0f, 6000.0f, 0.0f, 0, -5.0f, 0},  // the carry went backwards
        {4000.0f, 5385.0f, 0.0f, 0, -5.0f, 0},  // short of the last third
        {4000.0f, 5386.0f, 0.0f, 0, -2.0f, 8},       {9000.0f, 10772.0f, 0.0f, 0, -2.0f, 8},
        {9000.0f, 10773.0f, 0.0f, 0, -5.0f, 0},      // past it
        {-5000.0f, -6000.0f, 3000.0f, 0, -2.0f, 6},  // the other way, z mirrored with x
    };
    for (const Case& c : kCases) {
        reset();
        recSetTag(0, 3, uint8_t(c.stored));
        put(0, 3, 0, 13, c.px, c.z);
        put(0, 3, 0, 1, c.x, c.z);
        put(1, 9, 6, 0);
        put(1, 9, 0, 13);
        rate();
        EXPECT_NEAR(adj(0, 3), c.points, kNear) << c.x << " " << c.z;
        EXPECT_EQ(tag(0, 3), c.tag) << c.x << " " << c.z << " stored " << c.stored;
    }
}

TEST_F(RateChain, BallWinsCreditTheWinnerAndChargeTheLoser) {
    struct Case {
        int winner, loser;
        float x, z;
        int stored;
        float win, lose;
        int tag;
    };
    // Each row's loser passed to the winner: the pass rule gives 5 and takes 5
    // first. Defender codes (3): f 2.0, g 2.0; keepers g 2.5; midfield (14)
    // f 1.7, g 2.6; forwards (30) f 1.0, g 1.8.
    const Case kCases[] = {
        {2, 4, -1000.0f, 0.0f, 0, 5 + 10.0f, -5 - 10.0f, 1},
        {2, 4, -1000.0f, 0.0f, 1, 5 + 10.0f, -5 - 10.0f, 11},
        {2, 4, -1000.0f, -3000.0f, 0, 5 + 13.0f, -5 - 13.0f, 4},
        {2, 4, 0.0f, 2909.6667f, 0, 5 + 13.0f, -5 - 13.0f, 3},
        {2, 4, 1000.0f, 3000.0f, 3, 5 + 3.0f, -5 - 3.0f, 15},
        {2, 4, 1000.0f, -3000.0f, 4, 5 + 3.0f, -5 - 3.0f, 16},
        {2, 4, 1000.0f, 0.0f, 0, 5.0f, -5.0f, 0},
        {6, 0, -1000.0f, 0.0f, 0, 5 + 8.5f, -5 - 12.5f, 1},
        {10, 7, -1000.0f, 0.0f, 0, 5 + 5.0f, -5 - 13.0f, 1},
        {0, 10, -1000.0f, 0.0f, 0, 5 + 10.0f, -5 - 9.0f, 1},
        {2, 4, 1000.0f, -2909.6667f, 0, 5.0f, -5.0f, 0},  // the left starts below it
        {2, 4, 1000.0f, -2909.7f, 0, 5 + 3.0f, -5 - 3.0f, 4},
    };
    for (const Case& c : kCases) {
        reset();
        recSetTag(0, c.winner, uint8_t(c.stored));
        put(1, c.loser, 0, 1, 2000.0f, 0.0f);
        put(0, c.winner, 8, 0, c.x, c.z);
        put(0, c.winner, 0, 13);
        rate();
        EXPECT_NEAR(adj(0, c.winner), c.win, kNear) << c.winner << " " << c.x << " " << c.z;
        EXPECT_NEAR(adj(1, c.loser), c.lose, kNear) << c.loser << " " << c.x << " " << c.z;
        EXPECT_EQ(tag(0, c.winner), c.tag) << c.x << " " << c.z;
    }
}

TEST_F(RateChain, ABallWinWithoutALoserOrAPerson) {
    // A team-mate's pass before the win is no loser: he keeps the pass
    // rule's -3 for a square pass.
    put(0, 5, 0, 1, -1000.0f, 0.0f);
    put(0, 2, 8, 0, -1000.0f, 0.0f);
    put(0, 2, 0, 13);
    rate();
    EXPECT_EQ(adj(0, 5), -3.0f);
    EXPECT_EQ(adj(0, 2), 10.0f);
    // A winner with no person on the pitch: his place code is none, f 1.0.
    reset();
    recSetSlotStats(0, 20, 15);
    put(1, 4, 0, 13, 2000.0f, 0.0f);
    put(0, 20, 8, 0, -1000.0f, 0.0f);
    put(0, 20, 0, 13);
    rate();
    EXPECT_EQ(adj(0, 20), 5.0f);
    // Kind 12 is no ball win.
    reset();
    put(1, 4, 0, 1, 2000.0f, 0.0f);
    put(0, 2, 12, 0, -1000.0f, 0.0f);
    put(0, 2, 0, 13);
    rate();
    EXPECT_EQ(adj(0, 2), 5.0f);
    // An empty range rates nothing.
    reset();
    put(0, 2, 0, 1);
    recRateChain(0, 0);
    EXPECT_EQ(adj(0, 2), 0.0f);
}

TEST_F(RateChain, ClearancesTheOwnSideKept) {
    struct Case {
        int slot;
        float x, z;
        int stored, nextTeam;
        float points;
        int tag;
    };
    const Case kCases[] = {
        {3, -100.0f, 0.0f, 0, 0, 2.5f, 2},     {3, -100.0f, 0.0f, 2, 0, 5.0f, 12},
        {3, -100.0f, 3000.0f, 0, 0, 5.5f, 3},  // the larger candidate
        {3, 100.0f, -3000.0f, 4, 0, 3.0f, 16}, {3, 0.0f, 0.0f, 0, 0, 0.0f, 0},
        {3, -100.0f, 0.0f, 0, 1, 0.0f, 0},      // the other side won it
        {0, -100.0f, 3000.0f, 0, 0, 5.5f, 0},   // the keeper takes points only
        {10, -100.0f, 3000.0f, 0, 0, 5.5f, 0},  // so does a forward (code 30)
        {6, -100.0f, 3000.0f, 0, 0, 5.5f, 3},   // code 14 is tagged
    };
    for (const Case& c : kCases) {
        reset();
        recSetTag(0, c.slot, uint8_t(c.stored));
        put(0, c.slot, 4, 0, c.x, c.z);
        put(c.nextTeam, 9, 0, 13);
        put(c.nextTeam, 9, 0, 13);
        rate();
        EXPECT_NEAR(adj(0, c.slot), c.points, kNear) << c.slot << " " << c.x << " " << c.z;
        EXPECT_EQ(tag(0, c.slot), c.tag) << c.slot << " " << c.x << " " << c.z;
    }
}

TEST_F(RateChain, AnOffsideCallCreditsTheOtherSidesBackPlaces) {
    mtSquadRecord(1, 1)->ability[7] = 1u << 28;  // slot 1 plays the trap
    put(0, 9, 43, 0, 5000.0f);
    put(0, 9, 49, 0);
    rate();
    const float kPlaces[11] = {8, 11, 8, 4, 4, 1, 1, 1, 0, 0, 0};
    for (int s = 0; s < 11; ++s) EXPECT_EQ(adj(1, s), kPlaces[s]) << "place " << s + 1;
    EXPECT_EQ(adj(0, 9), 0.0f);
}

TEST_F(RateChain, TheMinutesDecayByPlaceAndMatchLength) {
    struct Case {
        int length, minutes;
        float d;  // minutes x f[k] x (k + 1.3) x 0.25
    };
    const Case kCases[] = {
        {0, 4, 4 * 0.8f * 1.3f * 0.25f}, {2, 1, 1.15f * 3.3f * 0.25f}, {9, 1, 1.3f * 6.3f * 0.25f}, {0, 0, 0.0f}};
    for (const Case& c : kCases) {
        reset();
        mtMatchLength = uint8_t(c.length);
        put(0, 6, 0, 13, 0.0f, 0.0f, 10);
        put(0, 6, 0, 13, 0.0f, 0.0f,
            uint8_t(128 | (10 + c.minutes)));  // added time counts its minute
        put(1, 6, 0, 13);
        rate();
        EXPECT_NEAR(adj(1, 0), -c.d * 0.78779995f, kNear) << c.length;
        EXPECT_NEAR(adj(1, 2), -c.d * 1.6564f, kNear) << c.length;
        EXPECT_NEAR(adj(0, 7), -c.d * 1.7978f, kNear) << c.length;
        EXPECT_NEAR(adj(1, 10), -c.d * 1.8079f, kNear) << c.length;
        mtMatchLength = 0;
    }
    // A person off the pitch does not decay.
    reset();
    mtPersons[14].motion->active = 0;
    put(0, 6, 0, 13, 0.0f, 0.0f, 10);
    put(0, 6, 0, 13, 0.0f, 0.0f, 14);
    put(1, 6, 0, 13);
    rate();
    EXPECT_EQ(adj(1, 2), 0.0f);
    EXPECT_LT(adj(1, 3), 0.0f);
}

TEST_F(RateChain, TheWalkSharesAShotBackThroughTheMove) {
    // A shot far out and wide of the target: weight 0.6, so w x 0.84 a step.
    put(0, 1, 0, 13, -2000.0f);
    put(1, 5, 0, 13, 2000.0f);
    put(0, 2, 0, 13, -1000.0f);
    put(0, 2, 0, 13, -500.0f);
    put(0, 2, 49, 0);  // passed over
    put(0, 8, 0, 3, 0.0f, 0.0f);
    put(1, 9, 0, 13);
    rate();
    EXPECT_NEAR(adj(0, 8), 5 * 0.84f - 8.0f, kNear) << "the shooter: 8 less";
    EXPECT_NEAR(adj(0, 2), 4 * 0.84f + 3 * 0.84f * 0.4f, kNear) << "his repeat counts 0.4, w stays";
    EXPECT_NEAR(adj(1, 5), -1.2f * 3 * 0.84f, kNear) << "the other side loses";
    EXPECT_NEAR(adj(0, 1), 2 * 0.84f, kNear);
}

TEST_F(RateChain, AShotWideOfTheTarget) {
    // Ten metres from the point before goal; the next event puts the ball out
    // five metres wide with a restart distance of 4.
    put(0, 3, 0, 1, 12197.8f - 2560.0f - 2000.0f, 0.0f);
    put(0, 10, 0, 3, 12197.8f - 2560.0f, 0.0f);
    put(1, 0, 19, 0, 0.0f, 1280.0f, 10, 4);
    rate();
    const float wasted = 15 * 0.17f, wide = 1.4f * std::sqrt(5.0f - 3.7148438f), far = 1.25f * std::sqrt(1.5f);
    // The team-mate's pass before it: 7.3 x 2000 x 7.4266616e-5 to the shooter.
    EXPECT_NEAR(adj(0, 10), 1.08429f - wasted - wide - far + 5 * 0.84f - 8.0f, kNear);
    // The passer: the pass rule, the last pass (7.8 m in a third of a second,
    // received ten metres out: q = 2) and the walk's second step.
    const float v = 2000.0f / 256.0f * 3.0f;
    EXPECT_NEAR(adj(0, 3), 1.41107f + 3.5f * std::sqrt(2.0f * v / 12.0f) + 4 * 0.84f, kNear);
}

TEST_F(RateChain, ASavedShotCreditsTheKeeperAndChargesASlowShot) {
    struct Case {
        int kind;
        float metres;
        uint32_t frames;  // from the shot to the save
        float keeper;
        int keeperTag;
        float shooter;
    };
    // The keeper saves a metre in front of his goal; the shooter (code 30)
    // loses (22 - speed) x 0.5 x 1.5 when the shot was slower than 20 m/s.
    const Case kCases[] = {
        {0, 10.0f, 60, 18.0f, 0, -(22.0f - 9.0f) * 0.75f},     {0, 10.0f, 20, 18.0f, 0, 0.0f},
        {0, 2.0f, 20, 25.0f, 0, -(22.0f - 3.0f) * 0.75f},    // at most 25
        {0, 28.5f, 600, 0.0f, 0, -(22.0f - 2.75f) * 0.75f},  // too far for the save to count
        {29, 28.5f, 600, 25.0f, 37, -(22.0f - 2.75f) * 0.75f},
    };
    for (const Case& c : kCases) {
        reset();
        put(0, 10, c.kind, 18, 13465.0f - c.metres * 256.0f, 0.0f, 10, 0);
        stamp += c.frames - 20;
        put(1, 0, 6, 0, -13465.0f + 256.0f, 0.0f);
        put(1, 0, 0, 13);
        rate();
        // The walk's weight is 1.0: the shooter's step gives 5 x 1.4 - 8.
        EXPECT_NEAR(adj(0, 10), c.shooter - 1.0f, 0.01f) << c.kind << " " << c.metres;
        EXPECT_NEAR(adj(1, 0), c.keeper, 0.01f) << c.kind << " " << c.metres;
        EXPECT_EQ(tag(1, 0), c.keeperTag);
    }
}

TEST_F(RateChain, WhatCameOfAShotOnTarget) {
    struct Case {
        int team, kind, cls;
        float gain, weight;
    };
    // By n's kind, then its class; a team-mate's touch counts -0.7.
    const Case kCases[] = {
        {1, 2, 0, 7.0f, 1.0f},   {1, 15, 0, 12.0f, 1.0f}, {1, 17, 0, 8.0f, 1.0f},
        {1, 20, 0, 0.0f, 1.0f},  {0, 23, 0, 0.0f, 1.5f},  {1, 0, 9, 5.0f, 1.0f},
        {1, 0, 11, 10.0f, 1.0f}, {0, 0, 12, -6.3f, 1.0f}, {0, 14, 0, -4.9f, 1.0f},
    };
    for (const Case& c : kCases) {
        reset();
        put(0, 10, 0, 18, 0.0f, 0.0f, 10, 0);
        put(c.team, 6, c.kind, c.cls, c.team ? 0.0f : 100.0f, 0.0f);
        put(1, 9, 0, 13);
        rate();
        const float walk = 5 * 1.4f * c.weight - 8.0f;
        // The midfielder (slot 6) is no keeper, and the ball reached him in
        // no time: nothing for the save, nothing off the shooter.
        EXPECT_NEAR(adj(c.team, 6), c.gain, kNear) << c.kind << "/" << c.cls;
        EXPECT_NEAR(adj(0, 10), walk, kNear) << c.kind << "/" << c.cls;
    }
}

TEST_F(RateChain, TheMovesStartAndItsAttackingPassBeforeAShotOnTarget) {
    struct Case {
        int startStored, passStored;
        float start, pass;
        int startTag, passTag;
    };
    const Case kCases[] = {{0, 0, 3.0f, 4.0f, 9, 10}, {9, 10, 6.0f, 8.0f, 23, 22}};
    for (const Case& c : kCases)
        for (int lead = 0; lead < 2; ++lead) {
            reset();
            recSetTag(0, 2, uint8_t(c.startStored));
            recSetTag(0, 5, uint8_t(c.passStored));
            if (lead) put(1, 4, 0, 13, 0.0f, 0.0f);
            put(0, 2, 0, 13, 0.0f,
                0.0f);                        // the move's start, first of the chain or not
            put(0, 5, 0, 13, 6700.0f, 0.0f);  // a carry: no pass
            put(0, 5, 1, 2, 6732.5f, 0.0f);   // the attacking pass, far from the shot
            put(0, 5, 0, 13, 7500.0f, 0.0f);
            put(0, 5, 0, 13, 8000.0f, 0.0f);
            put(0, 5, 0, 13, 8500.0f, 0.0f);
            put(0, 10, 0, 18, 8500.0f, 0.0f, 10, 0);
            put(1, 0, 6, 0, -13000.0f, 0.0f);
            put(1, 0, 0, 13);
            rate();
            EXPECT_EQ(tag(0, 2), c.startTag);
            EXPECT_EQ(tag(0, 5), c.passTag);
            // The start also takes the walk's third step (3 x 1.4): slot 5's
            // repeats did not lower it.
            EXPECT_NEAR(adj(0, 2), c.start + 4.2f, kNear) << lead;
        }
}

TEST_F(RateChain, AGoalWithItsAssist) {
    // 1-0 by the only goal (effect 4): x = 1.25 + 0.08 x (3 - level 1).
    recGetTeamRecord(0)->goals = 1;
    put(0, 3, 0, 2, 9000.0f, 0.0f);
    put(0, 9, 1, 19, 11000.0f, 1000.0f, 10, 0);
    put(0, 9, 33, 0, 13000.0f, 0.0f, 10, 3);
    put(0, 9, 49, 0);
    recStats.reportFlag = 1;
    rate();
    const float x = 1.25f + 0.16f;
    const float dist = std::sqrt(2465.0f * 2465.0f + 1000.0f * 1000.0f);
    EXPECT_EQ(tag(0, 9), 65) << "a class-19 shot";
    EXPECT_EQ(tag(0, 3), 47) << "a pass into the box from below";
    // The keeper: x x dist x 0.0092833275, and his share as place 1.
    EXPECT_NEAR(adj(1, 0), -x * dist * 0.0092833275f - (10772.0f - dist) * x * 0.0027849982f, 0.01f);
    EXPECT_NEAR(adj(1, 10), -(10772.0f - dist) * x * 0.0027849982f * 0.3f, 0.01f);
    EXPECT_NEAR(adj(1, 5), -(10772.0f - dist) * x * 0.0027849982f * 0.85f, 0.01f);
    EXPECT_NEAR(adj(1, 1), -(10772.0f - dist) * x * 0.0027849982f, 0.01f);
    EXPECT_NEAR(adj(1, 7), -(10772.0f - dist) * x * 0.0027849982f * 0.65f, 0.01f);
    EXPECT_NEAR(adj(1, 8), -(10772.0f - dist) * x * 0.0027849982f * 0.3f, 0.01f);
    // The walk's weight x x 1.2 (the assisted goal) x 4.5.
    const float weight = x * 1.2f * 4.5f;
    EXPECT_NEAR(adj(0, 9) - (1.08429f + 1.37471f), 5 * weight * 1.4f - 8.0f, 0.01f);
    const float status9 = float(recGetPlayerStatusByte(0, 9));
    EXPECT_NEAR(status9, std::floor(adj(0, 9) * 0.48f + 0.5f), 0.0f);
}

TEST_F(RateChain, AGoalShotWithNoKeeperCostsOnlyTheShares) {
    recGetTeamRecord(0)->goals = 1;
    put(0, 9, 0, 21, 11000.0f, 0.0f, 10, 255);
    put(0, 9, 31, 0, 13000.0f, 0.0f, 10, 255);
    put(0, 9, 49, 0);
    recStats.reportFlag = 1;
    rate();
    const float x = 1.25f + 0.16f;
    EXPECT_NEAR(adj(1, 0), -(10772.0f - 2465.0f) * x * 0.0027849982f, 0.01f);
}

TEST_F(RateChain, AWinningGoalsTagsAndTheDrawingOne) {
    struct Case {
        int goals0, goals1;
        float shotX;
        int shooterTag;
        int mate73After;
    };
    // 2-1 with the other side's goal later: a winning goal (89); from far
    // out (g 1.3) it becomes 90. 1-1: the goal drew (73); far out, 75.
    const Case kCases[] = {
        {2, 1, 11000.0f, 89, 74},
        {2, 1, 8000.0f, 90, 74},
        {1, 1, 11000.0f, 73, 73},
        {1, 1, 8000.0f, 75, 73},
    };
    for (const Case& c : kCases) {
        reset();
        recSetTag(0, 4, 73);
        recGetTeamRecord(0)->goals = uint8_t(c.goals0);
        recGetTeamRecord(1)->goals = uint8_t(c.goals1);
        put(0, 9, 0, 21, c.shotX, 0.0f, 10, 0);
        put(0, 9, 31, 0, 13000.0f, 0.0f, 10, 255);
        put(0, 9, 49, 0);
        recStats.reportFlag = 1;
        rate();
        EXPECT_EQ(tag(0, 9), c.shooterTag) << c.goals0 << "-" << c.goals1 << " from " << c.shotX;
        EXPECT_EQ(recGetTag(0, 4), c.mate73After);
    }
}

TEST_F(RateChain, ChainTagsAndStatusPoints) {
    struct Case {
        int stored, chain, after;
    };
    // A chain tag replaces the stored one unless that is 20 or more and larger.
    const Case kCases[] = {{0, 53, 53}, {60, 53, 60}, {19, 53, 53}, {25, 53, 53}, {53, 53, 53}, {10, 53, 53}};
    for (const Case& c : kCases) {
        reset();
        recSetTag(0, 4, uint8_t(c.stored));
        put(0, 4, 34, 0);
        put(0, 4, 49, 0);
        rate();
        EXPECT_EQ(recGetTag(0, 4), c.after) << c.stored;
    }
    // No chain tag leaves the stored one alone; the points reach the persons
    // on the pitch only, rounded half away from zero after x 0.48.
    reset();
    recSetTag(1, 7, 6);
    mtPersons[16].motion->active = 0;  // team 1's slot 4
    put(0, 3, 0, 1, 1000.0f, 0.0f);
    put(1, 7, 6, 0);
    put(0, 3, 0, 1, 1000.0f, 0.0f);
    put(1, 4, 6, 0);
    put(1, 4, 0, 13);
    rate();
    EXPECT_EQ(recGetTag(1, 7), 6);
    EXPECT_EQ(recGetPlayerStatusByte(0, 3), -5) << "-10 x 0.48 = -4.8";
    EXPECT_EQ(recGetPlayerStatusByte(1, 7), 2) << "5 x 0.48 = 2.4";
    EXPECT_EQ(recGetPlayerStatusByte(1, 4), 0) << "off the pitch";
}

}  // namespace
