// Escape directions: the threat map around a person and the pickers that
// read it.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "match/ai/plans/plan.h"  // aiHolderLevel
#include "match/control/queries/escape.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "match/teamai/strikecalls.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "support/reset.h"

namespace {

class Escape : public ::testing::Test {
protected:
    MotionCtrl ctrl[MT_PERSONS]{};
    PersonRecord* p = nullptr;
    void SetUp() override {
        c9FreshPitch();
        plEscapeReset();
        // What earlier tests may leave behind: the squads' abilities (the
        // widening), the decision level (the look-ahead) and the watched pairs.
        mtSquadReset();
        aiHolderLevel = 3;
        // Every player may take part: the nearest-pair searches pass over the unusable.
        for (SquadParamRecord& sq : mtSquad) sq.usable = 1;
        for (uint8_t* pair : taiSideActivePair) pair[0] = pair[1] = 0;
        for (int i = 1; i < MT_PERSONS; i++) {
            PersonRecord* q = &mtPersons[i];
            q->motion = &ctrl[i];
            q->squadSlot = uint8_t((i - 1) % 11);
            q->formationPos = uint8_t(1 + (i - 1) % 11);  // no keepers unless a case says so
            q->pos[0] = 0.0f;
            q->pos[2] = 30000.0f;
        }
        p = &mtPersons[5];
        p->pos[0] = p->pos[2] = 0.0f;
        p->facing = p->refDir = 0;
        BallHolder = BallOwner = 5;  // someone has the ball
    }
    void TearDown() override {
        for (PersonRecord& q : mtPersons) q.motion = nullptr;
    }
    static std::array<uint8_t, 8> map() {
        std::array<uint8_t, 8> m;
        std::memcpy(m.data(), ThreatMap, 8);
        return m;
    }
};

TEST_F(Escape, OneOpponentAheadThreatensThreeOctants) {
    // Nobody near: only the line rules could set anything.
    plBuildThreatMap(5);
    EXPECT_EQ(map(), (std::array<uint8_t, 8>{}));
    EXPECT_EQ(plLeastThreatDir(), 0);

    // An opponent 1000 ahead along +x, watched as the first of his side's pair.
    // Widening 4 x 99 = 396 puts him in band 2 (1420) at t = 77: the blend
    // (23 a + 77 b) / 100 gives width 15278 and value 84 (84.37); the
    // neighbours 8192 off lose 16 x 8192 / 15278 = 8.
    const int opp = p->index <= 11 ? 12 : 1;
    mtPersons[opp].pos[0] = 1000.0f;
    mtPersons[opp].pos[2] = 0.0f;
    ctrl[opp].active = 1;
    taiSideActivePair[mtPersons[opp].side][0] = uint8_t(opp);
    plBuildThreatMap(5);
    EXPECT_EQ(map(), (std::array<uint8_t, 8>{84, 76, 0, 0, 0, 0, 0, 76}));
    EXPECT_EQ(plLeastThreatDir(), 2 * 8192) << "the first free octant";
    EXPECT_EQ(plDirThreat(63000), 84) << "an angle rounds to its octant";
    EXPECT_EQ(plDirThreatOk(8192, 76), 1);
    EXPECT_EQ(plDirThreatOk(8192, 75), 0);

    // Nearer than the widened first band (908): t = 39600 / 908 = 43, width
    // 19600, value 99; the octants two off are still inside the width.
    mtPersons[opp].pos[0] = 600.0f;
    plBuildThreatMap(5);
    EXPECT_EQ(map(), (std::array<uint8_t, 8>{99, 92, 84, 0, 0, 0, 84, 92}));

    ctrl[opp].active = 0;
    plBuildThreatMap(5);
    EXPECT_EQ(map(), (std::array<uint8_t, 8>{})) << "an opponent off the pitch is no threat";
    ctrl[opp].active = 1;
    taiSideActivePair[mtPersons[opp].side][0] = 0;
    plBuildThreatMap(5);
    EXPECT_EQ(map(), (std::array<uint8_t, 8>{})) << "nor one the map does not watch";
    mtPersons[opp].formationPos = 0;
    plBuildThreatMap(5);
    EXPECT_EQ(ThreatMap[0], 99) << "the keeper is always watched";
}

TEST_F(Escape, TheNearestOpponentBeyondTheActivePairsIsWatched) {
    // Two outfield opponents, neither in his side's active pair: the nearer
    // one (600 behind) is watched, the farther (1000 ahead) is not; once the
    // nearer one is his side's first active person, the nearest beyond the
    // pairs is the other one, and both are watched.
    const int near = 13, far = 14;
    mtPersons[near].pos[0] = -600.0f;
    mtPersons[far].pos[0] = 1000.0f;
    mtPersons[near].pos[2] = mtPersons[far].pos[2] = 0.0f;
    ctrl[near].active = ctrl[far].active = 1;
    plBuildThreatMap(5);
    EXPECT_EQ(ThreatMap[4], 99) << "the nearest opponent, 600 behind";
    EXPECT_EQ(ThreatMap[0], 0) << "the farther one is not watched";
    taiSideActivePair[mtPersons[near].side][0] = uint8_t(near);
    plBuildThreatMap(5);
    EXPECT_EQ(ThreatMap[4], 99) << "the first of the pair";
    EXPECT_EQ(ThreatMap[0], 84) << "now the nearest beyond the pairs";
}

TEST_F(Escape, TheMapLooksAheadAlongBothRuns) {
    // The map reads where the opponent will be F steps on, against where the
    // person will be F/2 steps on for the distance and F steps on for the
    // angle; F is 5 steps standing still, plus one per 2048 of run speed,
    // and 2 at the decision levels from 4 up. Widening 396 as above: band 1
    // ends at 908, band 2 at 1420.
    struct Case {
        const char* what;
        float ox, oz, ovx;     // the opponent: point and speed along x
        float vx;              // the person's speed along x
        int32_t runSpeed;
        uint8_t level;
        std::array<uint8_t, 8> want;
    };
    const Case cases[] = {
        // 1500 - 5 x 100 = 1000 ahead: band 2 as the opponent standing there.
        {"opponent closing", 1500, 0, -100, 0, 0, 3, {84, 76, 0, 0, 0, 0, 0, 76}},
        // 1300 - 5 x 100 = 800, inside band 1.
        {"opponent closing nearer", 1300, 0, -100, 0, 0, 3, {99, 92, 84, 0, 0, 0, 84, 92}},
        // The shorter look at level 4: 1300 - 2 x 100 = 1100, band 2 again.
        {"shorter look", 1300, 0, -100, 0, 0, 4, {84, 76, 0, 0, 0, 0, 0, 76}},
        // Run speed 4096 looks 7 steps on: 1500 - 700 = 800.
        {"longer look when running", 1500, 0, -100, 0, 4096, 3, {99, 92, 84, 0, 0, 0, 84, 92}},
        // The person runs 100 a step toward +x; the opponent stands at
        // (700, -850). Distance from the person 2 steps on (200, 0): 986,
        // band 2 (from 5 steps on it would be 873, band 1). Angle from 5
        // steps on (500, 0): 13973, so octant 2 is 2411 off and octant 0
        // 13973, still inside the width 15278.
        {"person running past", 700, -850, 0, 100, 0, 3, {70, 78, 82, 73, 0, 0, 0, 0}},
    };
    const int opp = p->index <= 11 ? 12 : 1;
    ctrl[opp].active = 1;
    taiSideActivePair[mtPersons[opp].side][0] = uint8_t(opp);
    for (const Case& c : cases) {
        mtPersons[opp].pos[0] = c.ox;
        mtPersons[opp].pos[2] = c.oz;
        mtPersons[opp].vel[0] = c.ovx;
        mtPersons[opp].vel[1] = 0.0f;
        p->vel[0] = c.vx;
        p->vel[1] = 0.0f;
        p->runSpeed = c.runSpeed;
        aiHolderLevel = c.level;
        plBuildThreatMap(5);
        EXPECT_EQ(map(), c.want) << c.what;
    }
}

TEST_F(Escape, LinesCloseTheOctantsRunningOffThePitch) {
    struct Case { float x, z; int32_t speed; std::array<uint8_t, 8> want; };
    const Case cases[] = {
        // Top speed at x 12000: 0 past 11929, 1 and 7 past 12441 - 533.
        {12000, 0, 6400, {99, 99, 0, 0, 0, 0, 0, 99}},
        {10700, 0, 0, {1, 1, 0, 0, 0, 0, 0, 1}},
        {11500, 0, 8001, {99, 1, 0, 0, 0, 0, 0, 1}},  // a sprint widens the margin to 1024
        {-11950, 0, 0, {0, 0, 0, 1, 99, 1, 0, 0}},
        {0, -6000, 0, {0, 1, 1, 1, 0, 0, 0, 0}},
        {0, 7000, 0, {0, 0, 0, 0, 0, 1, 99, 1}},   // 7193 - 266 = 6927
        {0, 7500, 0, {0, 0, 0, 0, 0, 99, 99, 99}},  // past 7705 - 266
    };
    for (const Case& c : cases) {
        p->pos[0] = c.x;
        p->pos[2] = c.z;
        p->runSpeed = c.speed;
        plBuildThreatMap(5);
        EXPECT_EQ(map(), c.want) << c.x << "," << c.z;
    }
}

TEST_F(Escape, ListsAndPickers) {
    plSetEscapeLists(1);
    EXPECT_EQ(EscapeListMode, 1);
    EXPECT_EQ(EscapeLists[0][1], 7);
    EXPECT_EQ(EscapeLists[9][4], 7);
    EXPECT_EQ(EscapeLists[9][8], 255);
    plSetEscapeLists(2);
    EXPECT_EQ(EscapeListMode, 1) << "modes 2 and 3 leave the mode byte";
    EXPECT_EQ(EscapeLists[6][1], 3);
    plSetEscapeLists(3);
    EXPECT_EQ(EscapeLists[6][1], 1);
    EXPECT_EQ(EscapeLists[7][1], 7);
    plSetEscapeLists(0);
    EXPECT_EQ(EscapeListMode, 0);
    EXPECT_EQ(EscapeLists[0][1], 1);
    plSetEscapeLists(255);
    EXPECT_EQ(EscapeListMode, 0) << "the full set leaves the mode byte";
    EXPECT_EQ(EscapeLists[0][1], 7);
    EXPECT_EQ(EscapeLists[2][0], 7);
    EXPECT_EQ(EscapeLists[5][7], 7);
    uint8_t before[10][9];
    std::memcpy(before, EscapeLists, sizeof before);
    plSetEscapeLists(4);
    EXPECT_EQ(std::memcmp(before, EscapeLists, sizeof before), 0) << "other modes change nothing";

    // L0 = 0, 7, 1, 6, 2, ...
    const uint8_t threats[8] = {90, 60, 10, 0, 0, 0, 0, 40};
    std::memcpy(ThreatMap, threats, 8);
    EXPECT_EQ(plFirstFreeDir(0, 8, 50), 7 * 8192);
    EXPECT_EQ(plFirstFreeDir(0, 3, 30), ESCAPE_NONE) << "only the first n octants";
    EXPECT_EQ(plFirstFreeDir(0, 5, 30), 6 * 8192);
    EXPECT_EQ(plFirstFreeDir(0, 8, 5), 6 * 8192);
    // Near 1000 (sector 0): list 0; near 20000 (sector 4): list 6 = 2, 3, 1, ...
    EXPECT_EQ(plFreeDirNear(1000, 2, 40), 7 * 8192);
    EXPECT_EQ(plFreeDirNear(20000, 1, 10), 2 * 8192);
    std::memset(ThreatMap, 99, 8);
    EXPECT_EQ(plFreeDirNear(1000, 8, 98), ESCAPE_NONE);
}

TEST_F(Escape, FreeDirectionAroundTheRunAngle) {
    // The AI runs the way the person faces (0).
    plSetEscapeLists(255);
    struct Case { uint16_t dir; std::array<uint8_t, 8> threats; uint16_t want; uint8_t blocked; };
    const Case cases[] = {
        {0, {80, 0, 0, 0, 0, 0, 0, 0}, 0, 1},                      // straight on: kept, though blocked
        {16384, {0, 60, 60, 0, 0, 0, 0, 0}, 16384, 0},             // two off, both busy: D on a tie
        {16384, {0, 60, 40, 0, 0, 0, 0, 0}, 16384, 0},             // T busy, D free enough
        {16384, {50, 40, 60, 0, 0, 0, 0, 0}, 8192, 0},             // T, one step from R, is free enough
        {16384, {0, 55, 70, 0, 0, 0, 0, 0}, 8192, 0},              // both busy: T's threat is lower
        {32768, {0, 0, 0, 0, 80, 0, 0, 0}, 40960, 0},              // far off: list 1 (4, 5, ...) finds 5
        {8192, {10, 60, 0, 0, 0, 0, 0, 0}, 0, 0},                  // one off: R has the lower threat
        {8192, {60, 60, 0, 0, 0, 0, 0, 0}, 0, 0},                  // and R on a tie
        {32768, {99, 99, 99, 99, 99, 99, 99, 99}, ESCAPE_NONE, 1}, // all blocked
        {65535, {5, 0, 0, 0, 0, 0, 0, 0}, 0, 0},                   // none reads as 0
    };
    for (const Case& c : cases) {
        std::memcpy(ThreatMap, c.threats.data(), 8);
        uint8_t blocked = 9;
        EXPECT_EQ(plFreeDirAround(5, c.dir, &blocked), c.want) << c.dir;
        EXPECT_EQ(blocked, c.blocked) << c.dir;
    }
    // Screening at the lines.
    p->runSpeed = 2400;  // f = 100
    p->pos[0] = 12400.0f;
    EXPECT_EQ(plScreenDirAtLines(5, 11000), ESCAPE_NONE);
    EXPECT_EQ(plScreenDirAtLines(5, 12000), 12000);
    p->pos[0] = 0.0f;
    p->pos[2] = -7650.0f;
    EXPECT_EQ(plScreenDirAtLines(5, 16384 + 11264), ESCAPE_NONE);
    EXPECT_EQ(plScreenDirAtLines(5, 49152), 49152);
}

// Each 16th of a turn looks first along its own list; every list leads with
// its own octant, so on an empty map the first free octant names the list:
// 0 and 15 L0 (0), 1-2 L3 (1), 3-4 L6 (2), 5-6 L5 (3), 7-8 L1 (4), 9-10 L4 (5),
// 11-12 L7 (6), 13-14 L2 (7). The second octant tells the lists' orders apart.
TEST_F(Escape, NearAnAngleTheSectorPicksTheList) {
    plSetEscapeLists(255);
    plSetEscapeLists(0);
    plSetEscapeLists(2);
    struct Case { int sector; int first, second; };
    const Case cases[] = {
        {0, 0, 1},  {1, 1, 0},  {2, 1, 0},  {3, 2, 3},  {4, 2, 3},   {5, 3, 4},   {6, 3, 4},   {7, 4, 3},
        {8, 4, 3},  {9, 5, 4},  {10, 5, 4}, {11, 6, 5}, {12, 6, 5},  {13, 7, 0},  {14, 7, 0},  {15, 0, 1},
    };
    for (const Case& c : cases) {
        for (const uint16_t angle : {uint16_t(c.sector * 4096), uint16_t(c.sector * 4096 + 4095)}) {
            std::memset(ThreatMap, 0, 8);
            EXPECT_EQ(plFreeDirNear(angle, 1, 0), c.first * 8192) << "sector " << c.sector << " angle " << angle;
            ThreatMap[c.first] = 1;
            EXPECT_EQ(plFreeDirNear(angle, 2, 0), c.second * 8192) << "sector " << c.sector << " angle " << angle;
            EXPECT_EQ(plFreeDirNear(angle, 1, 0), ESCAPE_NONE) << "only the first n: sector " << c.sector;
        }
    }
}

}  // namespace
