// The ball holder's shot and run choices on the pass pitch: when the shot
// chain stays quiet, which test shoots at once or after setting up, the
// cut-in shot by the angles, the box shot's single draw and the wing run.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "match/ai/attackcode.h"
#include "match/ai/plans/plan.h"
#include "match/ai/shotrun.h"
#include "match/control/abilities.h"
#include "match/core/ballowner.h"
#include <cstdint>
#include "match/ai/sidelead.h"         // SideLeadPlayer
#include "match/core/plans.h"
#include "match/teamai/holdersit.h"    // taiBallLowAtReach
#include "match/teamai/secondactive.h"
#include "match/teamai/teamwords.h"
#include "match/teamai/setters.h"  // aiBallIsPlayableHigh
#include "match/teamai/runangle.h"     // aiCutInCheck, aiOppKeeperOffLine
#include "match/teamai/release.h"  // sidePlanCount
#include "match/teamai/smalltests.h"  // taiHasBallControl
#include "match/actions/strike/strikearrival.h"  // actTryStrikeOnArrival
#include "support/passlanes.h"
#include "support/scripteddraws.h"

namespace {

class ShotRun : public PassLanes {
protected:
    void SetUp() override {
        PassLanes::SetUp();
        aiHolderLevel = 3;
        BallHolder = kHolder;
        SideOutOfPossession[0] = 0;
        SideOutOfPossession[1] = 1;
        mtPersons[12].formationPos = 0;
    }
    static void holderAt(float x, float z, uint16_t facing) {
        place(kHolder, x, z, facing);
        ball(x + 40.0f, z);
        refresh();
        plSectorCacheReset();
    }
    static void start(uint16_t plan, uint32_t step) {
        mtPersons[kHolder].plan = plan;
        mtPersons[kHolder].aiPlanStep = step;
    }
};

TEST_F(ShotRun, ShotChainStaysQuietWhenTurnedFromTheBallInStateFourteen) {
    // The keeper diving at the holder's feet would make any chain shoot: only the two gates hold it.
    struct Case {
        const char* name;
        uint8_t state;
        uint16_t ballDir;      // the facing (and run angle) stays 0
        uint8_t turned, playCase;
        bool shoots;
    };
    const Case cases[] = {
        {"state 14, ball going back", 14, 32768, 0, 0, false},
        {"state 14, ball 12289 off", 14, 12289, 0, 0, false},
        {"state 14, ball 12288 off", 14, 12288, 0, 0, true},
        {"state 1, ball going back", 1, 32768, 0, 0, true},
        {"facing back with the play case open", 1, 0, 1, 1, false},
        {"facing back alone", 1, 0, 1, 0, true},
    };
    for (const Case& c : cases) {
        SetUp();
        holderAt(6000, 0, 0);
        mtBall->dir = c.ballDir;
        mtPersons[kHolder].actionState = c.state;
        mtPersons[12].actionState = GK_145_FEET_DIVE;
        aiTurnedFlag[0] = c.turned;
        mtPlayCase->sideFlag[0] = c.playCase;
        start(1, 3);
        const uint32_t seed = mtGetRandomSeed();
        EXPECT_EQ(aiTryShotChain(kHolder), c.shoots ? 1 : 0) << c.name;
        EXPECT_EQ(mtPersons[kHolder].plan, c.shoots ? 13 : 1) << c.name;
        if (!c.shoots) {
            EXPECT_EQ(mtGetRandomSeed(), seed) << c.name << ": a gate draws nothing";
        }
    }
}

TEST_F(ShotRun, CutInShotByFacingAndRunAngle) {
    struct Case {
        const char* name;
        float x;
        uint16_t facing;
        uint32_t angle;
        uint8_t playCase;
        int step;  // -1 no shot
        uint8_t takeOn = 0;  // the side's take-on flag, set with its attack code
    };
    // Holder on the centre line of the pitch's width: the goal angle is 0.
    const Case cases[] = {
        {"open goal band and no play case: no cut-in", 9000, 0, 16384, 0, -1},
        {"near, facing goal, run across", 9000, 0, 16384, 1, 0},
        {"near, facing 12288 off: too far turned for the 8192 run", 9000, 12288, 16384, 1, -1},
        {"near, facing 16000 off with the run behind", 9000, 16000, 32768, 1, 0},
        {"farther (5500), facing goal, run across along the ball", 7965, 0, 16384, 1, 5},
        {"farther, run straight at goal: no turn", 7965, 0, 0, 1, -1},
        {"farther, run across, taking defenders on: no cut-in", 7965, 0, 16384, 1, -1, 1},
        {"near, run across, taking defenders on: still cuts in", 9000, 0, 16384, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        holderAt(c.x, 0, c.facing);
        mtPersons[kHolder].refDir = c.facing;
        mtPlayCase->sideFlag[0] = c.playCase;
        aiTakeOnFlag[0] = c.takeOn;
        start(1, 3);
        const int r = aiTryCutInShot(kHolder, c.angle);
        EXPECT_EQ(r, c.step >= 0 ? 1 : 0) << c.name;
        EXPECT_EQ(mtPersons[kHolder].plan, c.step >= 0 ? 13 : 1) << c.name;
        if (c.step >= 0) {
            EXPECT_EQ(mtPersons[kHolder].aiPlanStep, uint32_t(c.step)) << c.name;
        }
    }
    aiTakeOnFlag[0] = 0;
}

TEST_F(ShotRun, BoxShotDrawsOnceAndShootsBelowAQuarterOfTheFinish) {
    // In the box, the ball loose in play kind 5 ahead of him: one mtRandom(18)
    // against A/4; a seed picks each side of the edge.
    ability(kHolder, 6, 7, 60);
    const int32_t quarter = int32_t(plRescalePercent(60, 40)) / 4;
    ASSERT_GT(quarter, 0);
    ASSERT_LT(quarter, 18);
    for (const bool hit : {true, false}) {
        SetUp();
        ability(kHolder, 6, 7, 60);
        holderAt(10000, 0, 0);
        ball(10500, 0);
        refresh();
        mtBall->touchKind = 5;
        const uint32_t seed = seedForDraws({hit ? drawIn(18, 0, quarter - 1) : drawIn(18, quarter, 17)});
        ASSERT_NE(seed, 0u);
        mtSetRandomSeed(seed);
        EXPECT_EQ(aiShotInBox(kHolder), hit ? 1 : 0);
        mtSetRandomSeed(seed);
        mtRandom(18);
        const uint32_t after = mtGetRandomSeed();
        mtSetRandomSeed(seed);
        aiShotInBox(kHolder);
        EXPECT_EQ(mtGetRandomSeed(), after) << "exactly one draw";
    }
    // Out of play kind 5: no draw at all.
    mtBall->touchKind = 4;
    const uint32_t seed = mtGetRandomSeed();
    EXPECT_EQ(aiShotInBox(kHolder), 0);
    EXPECT_EQ(mtGetRandomSeed(), seed);
}

// Far out and turned away nothing else shoots: only the keeper's state decides.
// His formation byte is 0 whatever he does, so it never does.
TEST_F(ShotRun, KeeperDivingAtTheFeetIsShotAfterSettingUp) {
    struct Case {
        uint8_t state;
        uint8_t formation;
        int shot;
    };
    const Case cases[] = {
        {145, 0, 1},   // the feet dive
        {144, 0, 0},   // the states either side of it
        {146, 0, 0},
        {128, 0, 0},   // ready
        {0, 145, 0},   // a formation byte of 145 is no keeper state
    };
    for (const Case& c : cases) {
        SetUp();
        holderAt(3000, 0, 32768);
        start(1, 3);
        mtPersons[12].actionState = c.state;
        mtPersons[12].formationPos = c.formation;
        EXPECT_EQ(aiShotWhenClose(kHolder), c.shot) << int(c.state) << "/" << int(c.formation);
    }
}

// With the other side's support run locked the last test shoots through a
// clear band from up to 8976.667 out: a length, not a squared one of 95 units.
TEST_F(ShotRun, LockedSupportShootsFromTwoThirdsOfTheHalf) {
    struct Case {
        float x;        // on the goal's centre line, facing away (nothing else shoots)
        uint8_t lock;
        int shot;
    };
    const Case cases[] = {
        {13465.0f - 8976.0f, 1, 1},
        {13465.0f - 8977.0f, 1, 0},
        {13465.0f - 8000.0f, 1, 1},
        {13465.0f - 8000.0f, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        holderAt(c.x, 0, 32768);
        start(1, 3);
        SideSupportLock[1] = c.lock;
        EXPECT_EQ(aiShotWhenClose(kHolder), c.shot) << c.x << " lock " << int(c.lock);
        SideSupportLock[1] = 0;
    }
}

// The last pass to a marked attacker: turned from his heading with the way to
// goal crowded (above 74), the mate near the goal and facing it takes a pass and
// the follow-up queue gets his shot. The crowding is the holder's own, read
// afresh whatever map another person's look left in the buffer.
TEST_F(ShotRun, LastPassToAttackerReadsTheHoldersOwnCrowding) {
    struct Case {
        const char* name;
        bool crowded;       // an opponent at the holder's shoulder toward goal
        uint8_t leftOver;   // every octant of the map left by person 9's look
        int passes;
    };
    const Case cases[] = {
        {"crowded toward goal, a free map left over", true, 0, 1},
        {"free toward goal, a blocked map left over", false, 99, 0},
        {"crowded, the same crowding left over", true, 99, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        holderAt(0, 0, 0);
        ballSetHolder(kHolder);  // the search reaches 9216 out
        aiTurnedFlag[0] = 1;     // as the plan choice leaves it
        place(10, 8300.0f, -1500.0f, 0);  // 5378 from the goal, facing it
        if (c.crowded) place(13, 500.0f, 500.0f, 0);
        taiSideActivePair[1][0] = c.crowded ? 13 : 255;
        rate();
        ASSERT_GE(rating(10), 50) << c.name;
        std::memset(ThreatMap, c.leftOver, sizeof ThreatMap);
        ThreatMapKey = ThreatMapKeyRecord{mtFrameCounter, 9, 0, {0, 0}};
        start(1, 3);
        EXPECT_EQ(aiLastPassToAttacker(kHolder), c.passes) << c.name;
        EXPECT_EQ(ThreatMapKey.person, kHolder) << c.name;
        EXPECT_EQ(mtPersons[kHolder].plan, c.passes ? 10 : 1) << c.name;
        EXPECT_EQ(WallPassRecord[0][0].person, c.passes ? 10 : 255) << c.name;
        if (c.passes) {
            EXPECT_EQ(WallPassRecord[0][0].kind, 4) << c.name;
        }
        taiSideActivePair[1][0] = 255;
        aiTurnedFlag[0] = 0;
    }
}

TEST_F(ShotRun, WingRunStartSetsPlanFourteenAndTheWait) {
    start(1, 3);
    aiStartWingRun(kHolder);
    EXPECT_EQ(mtPersons[kHolder].plan, PLAN_14_FORWARD_BALL);
    EXPECT_EQ(mtPersons[kHolder].aiPlanStep, 16u);
    EXPECT_EQ(aiLongBallWait[0], uint8_t(taiFramesToSteps(255)));
    // While the wait runs no further wing run starts.
    start(1, 3);
    EXPECT_EQ(aiTryWingRun(kHolder), 0);
    EXPECT_EQ(mtPersons[kHolder].plan, PLAN_1_DRIBBLE);
}

TEST_F(ShotRun, WingRunNeverForTheFourDirectStyles) {
    for (const uint8_t style : {uint8_t(2), uint8_t(3), uint8_t(6), uint8_t(13)}) {
        SetUp();
        holderAt(0, 6000, 16384);
        aiSideCode[0] = style;
        start(1, 3);
        const uint32_t seed = mtGetRandomSeed();
        EXPECT_EQ(aiTryWingRun(kHolder), 0) << int(style);
        EXPECT_EQ(mtGetRandomSeed(), seed) << int(style) << ": no draw either";
    }
}

// The wing run's draw of 130 must fall below the team's wide-play byte (with
// no instructions): a team that never plays wide never runs the wing.
TEST_F(ShotRun, WingRunDrawsAgainstTheTeamsWidePlayByte) {
    struct Case {
        uint8_t wide;
        int32_t draw;
        int runs;
    };
    const Case kCases[] = {{0, 0, 0}, {60, 59, 1}, {60, 60, 0}, {100, 99, 1}, {100, 100, 0}};
    const uint8_t keep = SideTactics[0].styleC;
    for (const Case& c : kCases) {
        SetUp();
        holderAt(0, 6000, 16384);
        aiSideCode[0] = 1;
        start(1, 3);
        SideTactics[mtPersons[kHolder].team & 1].styleC = c.wide;
        const uint32_t seed = seedForDraws({drawIs(130, c.draw)});
        ASSERT_NE(seed, 0u);
        mtSetRandomSeed(seed);
        EXPECT_EQ(aiTryWingRun(kHolder), c.runs) << int(c.wide) << " draw " << c.draw;
        EXPECT_EQ(mtPersons[kHolder].plan, c.runs ? 14 : 1) << int(c.wide) << " draw " << c.draw;
    }
    SideTactics[0].styleC = SideTactics[1].styleC = keep;
}

// Close in front of goal the style shot draws once more when the holder faces
// away from the run octant his side's dribble choice left, and that draw at 0
// shoots: the octant is the one the choice wrote, not a copy of it.
TEST_F(ShotRun, StyleShotDrawsAgainWhenFacingAwayFromTheRunOctant) {
    ability(kHolder, 6, 7, 60);
    const int32_t A = int32_t(plRescalePercent(60, 40));
    const int32_t first = 50 - A / 3, second = 35 - A / 4;
    ASSERT_GT(second, 1);
    struct Case {
        const char* name;
        uint16_t octant;  // the side's run octant; the holder faces 0
        bool secondHits;  // the draw the octant opens answers 0
        int draws;
        int shot;
    };
    const Case cases[] = {
        {"octant along his facing: two draws, no shot", 0, true, 2, 0},
        {"octant 16384 off: not beyond, two draws", 16384, true, 2, 0},
        {"octant behind him, its draw at 0: a shot", 32768, true, 3, 1},
        {"octant behind him, its draw off 0: no shot", 32768, false, 3, 0},
        {"octant 16385 off, its draw at 0: a shot", 16385, true, 3, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        ability(kHolder, 6, 7, 60);
        holderAt(9000, 0, 0);
        mtPersons[kHolder].refDir = 0;
        aiRunOctantDir[0] = c.octant;
        const uint32_t seed = seedForDraws(
            {drawIn(60, 0, 59), drawNot0(first), c.secondHits ? drawIs(second, 0) : drawNot0(second)});
        ASSERT_NE(seed, 0u) << c.name;
        mtSetRandomSeed(seed);
        EXPECT_EQ(aiShotByStyle(kHolder), c.shot) << c.name;
        EXPECT_EQ(c9DrawsSince(seed, 10), c.draws) << c.name;
        aiRunOctantDir[0] = 0;
    }
}

}  // namespace
