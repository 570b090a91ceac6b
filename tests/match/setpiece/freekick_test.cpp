// The free kick: the wall's size and places, the set-piece roles and places,
// the kick mode, the taker's decisions and power, his run-up place, and a
// free kick in a headless match that the taker puts back into play.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "match/actions/basic/kicklaunch.h"
#include "match/camera/records/injurystop.h"
#include "match/camera/tactics/takers.h"
#include "match/ai/schedule.h"
#include "match/control/queries/casenotes.h"
#include "match/teamai/teamai.h"
#include "match/actions/common/shared.h"
#include "match/control/abilities.h"
#include "match/core/angles.h"
#include "match/core/framepoint.h"
#include "match/core/person.h"
#include "match/core/lookpass.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/motionctl.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/later.h"
#include "match/core/openplay.h"
#include "match/core/random.h"
#include "match/core/situation.h"
#include "match/core/snapshot.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "match/core/sharedwords.h"
#include "match/scenes/programs/foul/foulstop.h"
#include "match/scenes/programs/injuryscene.h"
#include "match/teamai/absence.h"
#include "match/teamai/injury.h"
#include "match/setpiece/fkchoice.h"
#include "match/setpiece/fksituation.h"
#include "match/setpiece/fktaker.h"
#include "match/setpiece/laneinjury.h"
#include <cstdint>
#include "match/setpiece/restartplaces.h"  // spPlaceMarkers, spSeparateFromKicker
#include "match/setpiece/injuryrestart.h"
#include "match/setpiece/taker.h"
#include "match/setpiece/wall.h"
#include "match/actions/keeper/family.h"
#include "match/actions/keeper/ready.h"
#include "match/camera/aireads/teamlines.h"
#include "match/teamai/teamwords.h"
#include "match/teamai/smalltests.h"
#include "match/ai/marking.h"         // MarkPressure
#include "match/teamai/tacticlevel.h"  // SideTacticLevel
#include "match/teamai/bonusslot.h"  // teamBonusSlot
#include "match/teamai/predicates.h"
#include "match/control/motionsets.h"
#include "match/control/padcontrol.h"
#include "match/teamai/controllers.h"
#include "render/scenefx.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "runtime/kit.h"
#include "runtime/resslot.h"
#include "match/setpiece/restart.h"
#include "match/setpiece/setpiece.h"
#include "match/control/queries/matchrules.h"
#include "match/core/reads.h"
#include "match/core/hud.h"
#include "match/camera/director.h"
#include "match/core/frame.h"
#include "match/teamai/modefiveattempt.h"
#include "net/transport/transport.h"
#include "match/teamai/framesteps.h"
#include "match/teamai/referee.h"
#include "match/teamai/throwin.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "runtime/objmodel.h"
#include "support/formationcodes.h"
#include "support/match.h"
#include "support/pinability.h"

namespace {

constexpr float kGoalX = 13465.0f;

float dist(float x0, float z0, float x1, float z1) { return std::hypot(x1 - x0, z1 - z0); }

void setSpot(float x, float z) {
    RestartPoint[0] = x;
    RestartPoint[1] = 0.0f;
    RestartPoint[2] = z;
}

// A started headless match stopped for a free kick of side 0's person 7.
class FreeKick : public ::testing::Test {
protected:
    void SetUp() override {
        c9MatchStart(0, 1);
        // A 4-4-2 of formation codes (the match's team set-up leaves them 0).
        static const uint8_t kCodes[11] = {0, 2, 3, 5, 7, 12, 15, 18, 21, 30, 34};
        for (int i = 1; i <= 22; ++i) mtPersons[i].formationPos = kCodes[(i - 1) % 11];
        for (uint8_t& r : LaneRejectedPersons) r = 0;
        for (uint8_t& m : WallList) m = 255;
        WallSize = 0;
        SetPieceKicker = 7;
        SetPiecePartner = 255;
        mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
        mtSetSeqState(SEQ_2_STEP, 0);
        KickMode = 0;
        KickModeReady = 1;
    }
    // The ball on the spot, no partner yet, everybody free, the kick mode set:
    // what the taker's set-up reads before it picks a partner.
    static void readyAimedKick(uint8_t mode) {
        ballPlace(9000.0f, 600.0f);
        SetPiecePartner = 255;
        PartnerSlot = 255;
        for (int i = 1; i <= 22; ++i) mtPersons[i].actionState = ACT_1_RUN;
        spSetKickMode(mode);
    }
    // The free kick's globals outlive a test: leave no wall or kick mode to the next.
    void TearDown() override {
        for (uint8_t& m : WallList) m = 255;
        for (uint8_t& r : LaneRejectedPersons) r = 0;
        WallSize = 0;
        spSetKickMode(0);
        KickPending = 0;
        WallHold[0] = WallHold[1] = 0;
        PartnerSlot = 255;
        for (int i = 0; i < 7; ++i) RunnerOrder[i] = uint8_t(i);
        SideTacticLevel[0] = SideTacticLevel[1] = 2;  // the stand-in's level, as a later match reads it
    }
};

TEST(FreeKickWallSize, BySpotAndDistanceToGoal) {
    struct Case {
        const char* what;
        float x, z;
        int side;
        int want;
    } cases[] = {
        {"in the kicker's own half", -100.0f, 0.0f, 0, 0},
        {"own half of the side attacking -x", 100.0f, 0.0f, 1, 0},
        {"25 m out, |z| 4000", 8469.0f, 4000.0f, 0, 5},
        {"25 m out for the other side", -8469.0f, -4000.0f, 1, 5},
        {"beyond |x| 9241 is always 2", 9300.0f, 0.0f, 0, 2},
        {"28 m, |z| 4500", 7886.0f, 4500.0f, 0, 4},
        {"26 m straight on is no longer 5", 13465.0f - 26.0f * 256.0f - 1.0f, 0.0f, 0, 4},
        {"40 m straight on", 13465.0f - 10240.0f, 0.0f, 0, 3},
        {"44 m straight on is still 3", 13465.0f - 44.0f * 256.0f - 100.0f, 0.0f, 0, 3},
        {"45 m straight on", 13465.0f - 11520.0f, 0.0f, 0, 2},
        {"50 m straight on", 13465.0f - 12800.0f, 0.0f, 0, 1},
        {"30 m but wide of 5160", 13465.0f - 5000.0f, 5200.0f, 0, 3},
    };
    for (const Case& c : cases) {
        setSpot(c.x, c.z);
        EXPECT_EQ(spWallSizeForSpot(c.side), c.want) << c.what;
    }
}

TEST_F(FreeKick, WallShrinksForAttackersInTheLane) {
    struct Case {
        int rejected;
        int want;
    } cases[] = {{0, 5}, {1, 4}, {2, 4}, {3, 4}, {4, 3}, {5, 3}};
    for (const Case& c : cases) {
        for (uint8_t& r : LaneRejectedPersons) r = 0;
        for (int i = 0; i < c.rejected; ++i) LaneRejectedPersons[2 + i] = 1;
        setSpot(8469.0f, 4000.0f);
        spBuildWall();
        EXPECT_EQ(WallSize, c.want) << c.rejected << " attackers in the lane";
        for (int i = c.want; i < 10; ++i) EXPECT_EQ(WallList[i], 255) << "entry " << i;
    }
}

TEST_F(FreeKick, WallStandsShoulderToShoulderTowardsTheGoal) {
    setSpot(8469.0f, 4000.0f);
    spBuildWall();
    ASSERT_EQ(WallSize, 5);
    std::set<int> members;
    float px = 0.0f, pz = 0.0f;
    for (int i = 0; i < WallSize; ++i) {
        ASSERT_NE(WallList[i], 255);
        const PersonRecord& m = mtPersons[WallList[i]];
        EXPECT_GE(m.index, 13) << "the defending side (attacking -x) forms the wall";
        EXPECT_TRUE(members.insert(m.index).second);
        EXPECT_EQ(m.walkMode, SP_WALL_WALK);
        EXPECT_EQ(int16_t(m.plan), int32_t(m.targetX)) << "the wall spot x is kept as an integer";
        EXPECT_EQ(int32_t(m.aiPlanStep), int32_t(m.targetZ));
        EXPECT_EQ(spIsWallMember(m.index), 1);
        if (i == 0) {
            EXPECT_NEAR(dist(RestartPoint[0], RestartPoint[2], m.targetX, m.targetZ), 2344.0f, 2.0f);
            // Towards (13465, 1299): the aim point of a wall of 5, on the spot's z side.
            const float ax = kGoalX - RestartPoint[0], az = 1299.0f - RestartPoint[2];
            const float l = std::hypot(ax, az);
            // The angle routine's table resolution leaves a few units.
            EXPECT_NEAR(m.targetX, RestartPoint[0] + ax / l * 2344.0f, 6.0f);
            EXPECT_NEAR(m.targetZ, RestartPoint[2] + az / l * 2344.0f, 6.0f);
        } else {
            EXPECT_NEAR(dist(px, pz, m.targetX, m.targetZ), 168.0f, 2.0f) << "member " << i;
        }
        px = m.targetX;
        pz = m.targetZ;
    }
    // Side 0 with the spot at z > 0: the line runs along the aim turned by +0x4000.
    const float ax = kGoalX - RestartPoint[0], az = 1299.0f - RestartPoint[2];
    const float l = std::hypot(ax, az);
    const PersonRecord& first = mtPersons[WallList[0]];
    const PersonRecord& last = mtPersons[WallList[WallSize - 1]];
    EXPECT_NEAR(last.targetX - first.targetX, 168.0f * 4.0f * (az / l), 3.0f);
    EXPECT_NEAR(last.targetZ - first.targetZ, 168.0f * 4.0f * (-ax / l), 3.0f);
    mtSetSeqState(SEQ_1_SITUATION, SIT_4_CORNER);
    EXPECT_EQ(spIsWallMember(WallList[0]), 0) << "a wall only stands in a free kick";
}

TEST_F(FreeKick, NoWallInTheKickersOwnHalf) {
    setSpot(-3000.0f, 1000.0f);
    spBuildWall();
    EXPECT_EQ(WallSize, 0);
    for (uint8_t m : WallList) EXPECT_EQ(m, 255);
}

TEST_F(FreeKick, RolesNeedTheKickPastTheHalfwayMargin) {
    SideTacticLevel[mtPersons[7].team & 1] = 2;
    setSpot(1346.0f, 0.0f);
    spAssignFreeKickRoles(0, 0);
    EXPECT_EQ(ShapeShiftWord, 0);
    EXPECT_EQ(RunnerCount, 0);
    setSpot(1347.0f, 0.0f);
    spAssignFreeKickRoles(0, 0);
    EXPECT_EQ(ShapeShiftWord, 60);
    EXPECT_GT(RunnerCount, 0);
}

TEST_F(FreeKick, RunnersByTacticLevelTakeDistinctOrderIndexes) {
    setSpot(6000.0f, 0.0f);
    for (int level = 0; level <= 4; ++level) {
        SideTacticLevel[mtPersons[7].team & 1] = uint8_t(level);
        spAssignFreeKickRoles(0, 0);
        std::set<uint32_t> orders;
        int runners = 0, cover = 0;
        for (int i = 2; i <= 11; ++i) {
            const PersonRecord& p = mtPersons[i];
            if (p.aiReactTimer == SP_ROLE_RUNNER) {
                ++runners;
                EXPECT_NE(i, 7) << "the kicker never runs";
                EXPECT_LE(p.aiPlanTimer, 6u);
                EXPECT_TRUE(orders.insert(p.aiPlanTimer).second) << "order index reused at level " << level;
            }
            if (p.aiReactTimer == SP_ROLE_COVER) ++cover;
        }
        EXPECT_EQ(runners, RunnerCount) << "level " << level;
        EXPECT_LE(RunnerCount, 7);
        EXPECT_LE(cover, level < 2 ? 3 : 2) << "cover places at level " << level;
        if (level == 0) {
            EXPECT_LE(RunnerCount, 2) << "the forward quota of a defensive side";
        }
    }
}

TEST_F(FreeKick, ShuffleKeepsTheRunnerOrderAPermutation) {
    setSpot(6000.0f, 0.0f);
    const uint32_t seed = mtGetRandomSeed();
    spAssignFreeKickRoles(1, 0);
    EXPECT_NE(mtGetRandomSeed(), seed) << "the shuffle draws";
    std::set<int> seen(RunnerOrder, RunnerOrder + 7);
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(*seen.rbegin(), 6);
    RunnerOrder[0] = RunnerOrder[1] = 9;  // not a permutation: reset to 0..6
    spAssignFreeKickRoles(0, 0);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(RunnerOrder[i], i);
}

TEST_F(FreeKick, PlacesKeepAwayFromTheSpotAndRunnersOnside) {
    setSpot(6000.0f, 500.0f);
    TeamLines[1].rearLine2 = 9000.0f;  // the defenders' rear line (they attack -x)
    TeamLines[0].rearLine2 = -6000.0f;
    TeamLines[0].foreLine = 4000.0f;
    spAssignFreeKickRoles(0, 0);
    for (int i = 1; i <= 22; ++i) {
        spPlaceForFreeKick(i, 0);
        const PersonRecord& p = mtPersons[i];
        if (i == 7) {
            EXPECT_EQ(MarkPointX, RestartPoint[0]) << "the kicker goes to the spot";
            EXPECT_EQ(MarkPointZ, RestartPoint[2]);
            continue;
        }
        if (i == 1 || i == 12) {
            EXPECT_EQ(MarkPointX, i == 1 ? -12953.0f : 12953.0f) << "keeper " << i;
            EXPECT_EQ(MarkPointZ, 0.0f);
            continue;
        }
        EXPECT_GE(dist(MarkPointX, MarkPointZ, RestartPoint[0], RestartPoint[2]), 2559.0f) << "person " << i;
        EXPECT_LE(std::fabs(MarkPointX), 13337.0f);
        EXPECT_LE(std::fabs(MarkPointZ), 8681.0f);
        if (i <= 11 && MarkPointX > RestartPoint[0]) {
            EXPECT_LE(MarkPointX, 9000.0f - 128.0f + 0.5f) << "attacker " << i << " stays onside";
            EXPECT_LE(std::fabs(MarkPointZ), 4136.0f) << "attacker " << i;
        }
        if (p.aiReactTimer == SP_ROLE_RUNNER) {
            EXPECT_GT(MarkPointX, 6000.0f) << "runner " << i << " goes forward";
        }
    }
}

// The set-up measures the lines over the places it has given: the kicker's
// side, all standing on the halfway line, is placed forward first, and the
// lines its opponents are placed against are those of its restart places.
TEST_F(FreeKick, SetUpMeasuresTheLinesOverTheRestartPlaces) {
    const float s = float(mtSideBitSign(&mtPersons[7]));
    ASSERT_EQ(mtPersons[7].side & 1, 0) << "the kicker's side is placed first";
    setSpot(6000.0f * s, 500.0f);
    ballPlace(6000.0f * s, 500.0f);
    for (int i = 2; i <= 11; ++i) mtPersons[i].pos[0] = mtPersons[i].pos[2] = 0.0f;
    spSetupRestartTaker();
    float fore = -kGoalX;
    for (int i = 2; i <= 11; ++i)
        if (mtPersonIsActive(&mtPersons[i])) fore = std::max(fore, mtPersons[i].targetX * s);
    EXPECT_GT(fore, 3000.0f) << "the kicker's side goes forward";
    EXPECT_FLOAT_EQ(TeamLines[0].foreLine * s, fore) << "its front line is its foremost place, not where they stand";
}

TEST_F(FreeKick, ATarget2000FromTheSpotEndsAt2560) {
    // A midfield-role player of the kicker's side: x halfway between his side's
    // lines, z three quarters of his shape point's.
    setSpot(6000.0f, 0.0f);
    TeamLines[0].foreLine = TeamLines[0].rearLine2 = 6000.0f;
    PersonRecord& p = mtPersons[9];
    p.formationPos = 12;
    p.aiReactTimer = SP_ROLE_MIDFIELD;
    p.pos[0] = 0.0f;
    p.pos[2] = 0.0f;
    // His shape point is his formation place; with the focus on the spot the
    // z code alone gives its z: code 68 is z 1247 + 1413 = 2660 (a target
    // of 1995), code 84 is z 3741 + 1579 = 5320 (a target of 3990).
    FormationCodes codes;
    restartFocus[0] = 6000.0f;
    restartFocus[1] = 0.0f;
    FormationCodes::place(9, 32, 68);
    spPlaceForFreeKick(9, 0);
    EXPECT_NEAR(MarkPointX, 6000.0f, 1.0f);
    EXPECT_NEAR(MarkPointZ, 2560.0f, 1.0f);
    FormationCodes::place(9, 32, 84);
    spPlaceForFreeKick(9, 0);
    EXPECT_NEAR(MarkPointZ, 3990.0f, 1.0f) << "beyond 2560 the target stays";
}

TEST_F(FreeKick, DefendingKeeperCoversTheOpenSide) {
    struct Case {
        uint8_t wall;
        float z;
        bool positive;
    } cases[] = {{0, 3000.0f, false}, {0, 0.0f, true}, {3, -2000.0f, true}, {5, 2000.0f, false}};
    for (const Case& c : cases) {
        setSpot(8000.0f, c.z);
        WallSize = c.wall;
        mtPersons[12].facing = uint16_t(mtAngleTo(kGoalX, 0.0f, RestartPoint[0], RestartPoint[2]));  // at the spot
        spPlaceKeeperForFreeKick();
        const PersonRecord& g = mtPersons[12];
        EXPECT_EQ(g.targetX, 13209.0f);
        EXPECT_EQ(g.targetZ > 0.0f, c.positive) << "wall " << int(c.wall) << " z " << c.z;
        EXPECT_LE(std::fabs(g.targetZ), 642.0f);
    }
}

// Both keepers stand at their places in the ready state until the kick, and
// until it the ready state guards the point it has stored: that point is the
// place he stands. The walk to it (action states 253 and 7) keeps its
// running direction in the same word as the point's z, and a keeper who
// guarded it walked off toward the touch line while the taker came up (seed
// 202's keeper 1 was 4100 to the side of his goal when the kick was struck).
TEST_F(FreeKick, TheKeepersGuardTheirPlacesUntilTheKick) {
    setSpot(4833.0f, 820.0f);
    for (int k : {1, 12}) {
        PersonRecord& g = mtPersons[k];
        g.targetX = (k == 1 ? -1.0f : 1.0f) * 12953.0f;
        g.targetZ = 0.0f;
        g.stateWordA = int32_t(g.side & 1 ? 11833 : -11833);
        g.stateWordB = 32416;  // a direction: the walk's last turn
    }
    spFreeKickKickOff(0);
    for (int k : {1, 12}) {
        PersonRecord& g = mtPersons[k];
        ASSERT_EQ(g.actionState, GK_130_READY) << "keeper " << k;
        EXPECT_EQ(g.stateWordA, int32_t(g.pos[0])) << "keeper " << k;
        EXPECT_EQ(g.stateWordB, int32_t(g.pos[2])) << "keeper " << k;
        const float x = g.pos[0], z = g.pos[2];
        // He faces the ball from where he stands (his place, truncated after).
        EXPECT_LE(mtAngleDiff(g.facing, mtAngleTo(x, z, mtBall->pos[0], mtBall->pos[2])), 64u) << "keeper " << k;
        gkState130Ready(k);
        EXPECT_LE(dist(g.targetX, g.targetZ, x, z), 1.0f) << "keeper " << k << " works toward his place";
    }
    EXPECT_LE(std::fabs(mtPersons[12].pos[2]), 642.0f) << "the defending keeper's place is in his goal";
}

// At the kick-off the keeper of the side not taking the kick gets his place
// in his goal whichever side takes it; the taker's own keeper keeps the
// target he had. The placed flag is 1 after the first kick-off.
TEST_F(FreeKick, KickOffPlacesTheOtherSidesKeeperForEitherTaker) {
    struct Case {
        uint8_t kicker;
        float spotX;
        int defender, ownKeeper;
        float goalX;  // the defending keeper's place on his goal line
    } cases[] = {{7, 4833.0f, 12, 1, 13209.0f}, {16, -4833.0f, 1, 12, -13209.0f}};
    for (const Case& c : cases) {
        SetUp();
        SetPieceKicker = c.kicker;
        FreeKickPlaced = 0;
        setSpot(c.spotX, 820.0f);
        for (int k : {c.defender, c.ownKeeper}) {
            mtPersons[k].targetX = 0.0f;  // a stale target at the centre spot's side
            mtPersons[k].targetZ = 3000.0f;
        }
        spFreeKickKickOff(0);
        const PersonRecord& g = mtPersons[c.defender];
        EXPECT_EQ(g.targetX, c.goalX) << "kicker " << int(c.kicker);
        EXPECT_LE(std::fabs(g.targetZ), 642.0f) << "kicker " << int(c.kicker);
        EXPECT_EQ(mtPersons[c.ownKeeper].targetX, 0.0f) << "kicker " << int(c.kicker);
        EXPECT_EQ(mtPersons[c.ownKeeper].targetZ, 3000.0f) << "kicker " << int(c.kicker);
        EXPECT_EQ(FreeKickPlaced, 1) << "kicker " << int(c.kicker);
    }
}

// The first kick-off of a free kick deals each side's pads from the taker
// outward, the defenders' keeper left out: the pad goes to the nearest
// outfield player even with the keeper nearer. A later kick-off of the same
// free kick deals nothing again.
TEST_F(FreeKick, KickOffDealsTheDefendersPadToAnOutfielderNotTheirKeeper) {
    const uint8_t team = mtPersons[12].team;
    plPadControlReset();
    PadControlRecord& r = PadControlRecords[0];
    r.padSlot = 1;
    r.team = team;
    r.controlMode = 3;
    r.firstPerson = uint8_t(taiTeamFirstPerson(team));
    taiLinkPadRecords();
    taiFindFirstPadRecords();
    const int first = mtPersonIndexOf(r.firstPerson);
    ASSERT_TRUE(first == 12 || first == 1);
    const int keeper = first, near = first + 4;
    setSpot(9000.0f, 0.0f);
    mtPersons[7].pos[0] = 9000.0f;
    mtPersons[7].pos[2] = 0.0f;
    for (int i = first; i < first + 11; i++) {
        mtPersons[i].pos[0] = -5000.0f - float(i * 100);  // the rest far off
        mtPersons[i].pos[2] = 3000.0f;
    }
    mtPersons[keeper].pos[0] = 12500.0f;  // 3500 from the taker
    mtPersons[keeper].pos[2] = 0.0f;
    mtPersons[near].pos[0] = 9000.0f;     // 6000 from him
    mtPersons[near].pos[2] = 6000.0f;
    FreeKickPlaced = 0;
    r.person = 255;
    spFreeKickKickOff(0);
    EXPECT_EQ(int(PadControlRecords[0].person), near) << "the keeper is " << keeper;
    PadControlRecords[0].person = 255;
    spFreeKickKickOff(0);
    EXPECT_EQ(int(PadControlRecords[0].person), 255) << "placed already: no new deal";
    plPadControlReset();
}

// The camera step takes the scene off while the taker is placed; the kick-off
// brings it back whole. With only the scene-active flag back, the stadium's
// effects stayed off and the pitch was never drawn again after a free kick.
TEST_F(FreeKick, TheKickOffShowsTheSceneTheCameraStepHid) {
    setSpot(4833.0f, 820.0f);
    taiShowMatchScene(0);
    ASSERT_EQ(fxIsEnabled(), 0);
    spFreeKickKickOff(0);
    EXPECT_EQ(fxIsEnabled(), 1) << "the stadium's effects (the pitch among them) are drawn again";
    EXPECT_EQ(objGetSceneActive(), 1);
}

TEST(FreeKickDistance, DifferencesTruncateBeforeSquaring) {
    EXPECT_EQ(mtDistSqInt(0.9f, 0.0f, -0.9f, 0.0f), 1);
    EXPECT_EQ(mtDistSqInt(0.0f, 0.0f, 3.7f, 4.9f), 9 + 16);
    EXPECT_EQ(mtDistSqInt(-13465.0f, -8729.0f, 13465.0f, 8729.0f), int64_t(26930) * 26930 + int64_t(17458) * 17458);
}

TEST_F(FreeKick, SpotCleanUpAndPenaltySwitch) {
    struct Case {
        const char* what;
        int fouler;
        float x, z;
        uint8_t wantSituation;
        float wantX, wantZ;
    } cases[] = {
        {"out of the goal area", 3, 12100.0f, 2000.0f, SIT_2_FREE_KICK, 12089.0f, 2280.0f},
        {"limited to the pitch", 14, -13450.0f, 8700.0f, SIT_2_FREE_KICK, -13401.0f, 8601.0f},
        {"in the fouler's own box", 14, 12100.0f, 2000.0f, SIT_24_PENALTY, 12100.0f, 2000.0f},
        {"out of the goal area at the -x end", 14, -12100.0f, -2000.0f, SIT_2_FREE_KICK, -12089.0f, -2280.0f},
        {"on the goal area's edge at -x: left", 14, -12056.0f, -2343.0f, SIT_2_FREE_KICK, -12056.0f, -2343.0f},
        {"on the goal area's line: moved", 3, 12057.0f, 2343.0f, SIT_2_FREE_KICK, 12089.0f, 2280.0f},
        {"on the goal area's side line: left", 3, 12100.0f, 2344.0f, SIT_2_FREE_KICK, 12100.0f, 2344.0f},
    };
    for (const Case& c : cases) {
        mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
        mtSetSeqState(SEQ_2_STEP, 0);
        SetPieceKicker = uint8_t(c.fouler);
        SetPiecePartner = uint8_t(c.fouler <= 11 ? 16 : 5);
        setSpot(c.x, c.z);
        mtBall->pos[1] = -37.0f;  // the ball off the ground: the spot takes its height
        spFreeKickStart();
        EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), c.wantSituation) << c.what;
        EXPECT_FLOAT_EQ(RestartPoint[0], c.wantX) << c.what;
        EXPECT_FLOAT_EQ(RestartPoint[2], c.wantZ) << c.what;
        if (c.wantSituation == SIT_2_FREE_KICK) {
            EXPECT_FLOAT_EQ(RestartPoint[1], -37.0f) << c.what;
            EXPECT_EQ(SetPiecePartner, 255);
            EXPECT_EQ(mtPersons[SetPieceKicker].side, c.fouler <= 11 ? 1 : 0) << "the fouled side takes it";
            EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), 4);
        }
    }
}

// A fouler who can no longer play (sent off) leaves the picture as the free
// kick is set up; one who plays on stays in it.
TEST_F(FreeKick, SetUpHidesAFoulerWhoCanNoLongerPlay) {
    for (const uint8_t usable : {uint8_t(0), uint8_t(1)}) {
        mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
        mtSetSeqState(SEQ_2_STEP, 0);
        SetPieceKicker = 3;
        SetPiecePartner = 16;
        setSpot(4000.0f, 1000.0f);
        EngineObject* o = mtMotionCtrlObject(mtPersons[3].motion);
        ASSERT_NE(o, nullptr);
        objSetVisible(o, 1);
        mtPersonSquad(&mtPersons[3])->usable = usable;
        spFreeKickStart();
        EXPECT_EQ(o->visible, usable) << int(usable);
        mtPersonSquad(&mtPersons[3])->usable = 1;
    }
}

// The kick-off starts a new play: the play cases from before the foul, the
// landing point and a pending substitution notice go; the set-piece kick is
// the kind of the next play; and where the ball and everybody stand is kept
// with the direct flag.
TEST_F(FreeKick, KickOffStartsAFreshPlayAndKeepsItsPicture) {
    for (const uint8_t indirect : {uint8_t(0), uint8_t(1)}) {
        setSpot(4833.0f, 820.0f);
        mtIndirectFreeKick = indirect;
        for (PlayCaseBlock& b : mtPlayCase->history) b.code = 7;
        mtPlayCase->current.code = 5;
        BallLandingPoint[0] = 100;
        KickStrikeKind = 0;
        mtSquad[40].unavailable = 1;
        SwapNoticePending = {3, 40};
        // The defenders apart along a line, one near the spot; standing, so
        // that where they are is where they will be.
        for (int i = 13; i <= 22; ++i) {
            mtPersons[i].pos[0] = -9000.0f + 1000.0f * float(i - 13);
            mtPersons[i].pos[2] = 3000.0f;
        }
        mtPersons[17].pos[0] = 4600.0f;
        mtPersons[17].pos[2] = 900.0f;
        for (int i = 12; i <= 22; ++i) mtPersons[i].vel[0] = mtPersons[i].vel[1] = 0.0f;
        spFreeKickKickOff(0);
        EXPECT_EQ(mtPlayCase->history[0].code, 0u);
        EXPECT_EQ(mtPlayCase->history[9].code, 0u);
        EXPECT_EQ(mtPlayCase->current.code, 0u);
        EXPECT_EQ(BallLandingPoint[0], 32767);
        EXPECT_EQ(KickStrikeKind, 8);
        EXPECT_EQ(SwapNoticePending.outgoing, SWAP_NOTICE_NONE) << "the notice was told";
        const FreeKickSnapshot& k = FreeKickStartSnapshot;
        EXPECT_EQ(k.ball[0], mtBall->pos[0]);
        EXPECT_EQ(k.ball[2], mtBall->pos[2]);
        for (int i : {0, 7, 12, 22}) {
            EXPECT_EQ(k.persons[i][0], mtPersons[i].pos[0]) << i;
            EXPECT_EQ(k.persons[i][2], mtPersons[i].pos[2]) << i;
        }
        EXPECT_EQ(k.direct, indirect ^ 1);
        EXPECT_EQ(k.indirect, indirect);
        // The defending side's man nearest the ball is its first active man.
        int nearest = 0;
        float best = 1e30f;
        for (int i = 12; i <= 22; ++i) {
            const float d = dist(mtPersons[i].pos[0], mtPersons[i].pos[2], mtBall->pos[0], mtBall->pos[2]);
            if (d < best) best = d, nearest = i;
        }
        EXPECT_EQ(taiSideActivePair[mtPersons[SetPieceKicker].side & 1][0], SetPieceKicker);
        EXPECT_EQ(taiSideActivePair[(mtPersons[SetPieceKicker].side & 1) ^ 1][0], nearest);
        // The keepers stand on the ground at whole-unit places.
        for (int g : {1, 12}) {
            EXPECT_EQ(mtPersons[g].pos[0], std::trunc(mtPersons[g].pos[0])) << g;
            EXPECT_EQ(mtPersons[g].pos[2], std::trunc(mtPersons[g].pos[2])) << g;
            EXPECT_EQ(mtPersons[g].pos[1], 0.0f) << g;
        }
        mtSquad[40].unavailable = 0;
        SwapNoticePending = {SWAP_NOTICE_NONE, SWAP_NOTICE_NONE};
    }
    mtIndirectFreeKick = 0;
}

TEST_F(FreeKick, KickModeNeedsADirectKickInRangeFacingTheGoal) {
    struct Case {
        const char* what;
        uint8_t indirect;
        float x;
        int32_t facingOff;  // the taker's restart angle off the goal direction, in 1/65536 turns
        uint8_t want;
    } cases[] = {
        {"direct, 30 m, straight", 0, 13465.0f - 7680.0f, 0, 2},
        {"indirect", 1, 13465.0f - 7680.0f, 0, 0},
        {"facing 40 (x 256) off", 0, 13465.0f - 7680.0f, 40 * 256, 2},
        {"facing 41 (x 256) off", 0, 13465.0f - 7680.0f, 41 * 256, 0},
        {"facing 42 (x 256) off", 0, 13465.0f - 7680.0f, 42 * 256, 0},
        {"beyond 40 m", 0, 13465.0f - 11000.0f, 0, 0},
        {"40 m", 0, 13465.0f - 10240.0f, 0, 2},
        {"a unit beyond 40 m", 0, 13465.0f - 10241.0f, 0, 0},
    };
    for (const Case& c : cases) {
        mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
        mtSetSeqState(SEQ_2_STEP, 0);
        mtIndirectFreeKick = c.indirect;
        SetPieceKicker = 16;   // fouled player 5 of side 0 takes it
        SetPiecePartner = 5;
        // He is his side's taker of near free kicks.
        mtTeamBlock[mtPersons[5].team & 1].takers[4] = mtPersons[5].squadSlot;
        setSpot(c.x, 0.0f);
        for (int i = 1; i <= 22; ++i) mtPersons[i].refDir = uint16_t(c.facingOff);
        mtPersons[5].pos[0] = c.x;  // the taker stands at the spot
        mtPersons[5].pos[2] = 0.0f;
        spFreeKickStart();
        EXPECT_EQ(KickMode, c.want) << c.what;
        if (c.want == 0) {
            EXPECT_EQ(KickModeReady, 1) << c.what;
        }
        EXPECT_EQ(spKickModeActive(), c.want != 0 ? 1 : 0) << c.what;
    }
}

// The toggle step waits for its fade; then an off kick mode comes on, and
// an aimed one first arms the second feint and, toggled again, goes off.
// The step goes back to the placement step every time.
TEST_F(FreeKick, ToggleStepSwitchesTheModeOnceItsFadeIsDone) {
    struct Case {
        uint8_t mode, feint;
        uint8_t wantMode, wantFeint, wantReady;
    } cases[] = {{0, 0, 2, 0, 1}, {0, 1, 2, 1, 1}, {2, 0, 2, 1, 0}, {2, 1, 0, 0, 1}};
    for (const Case& c : cases) {
        sysFadeState = FadeState{};
        mtSetSeqState(2, 11);
        KickMode = c.mode;
        KickSecondFeint = c.feint;
        KickModeReady = 0;
        int calls = 0;
        while (mtGetSeqState(2) == 11 && calls < 1000) {
            spFreeKickToggleMode();
            ++calls;
            if (mtGetSeqState(2) != 11) break;
            EXPECT_EQ(KickMode, c.mode) << "while the fade runs";
            EXPECT_EQ(KickSecondFeint, c.feint) << "while the fade runs";
            sysFadeStep();
        }
        EXPECT_GT(calls, 1) << "the fade takes frames";
        EXPECT_EQ(mtGetSeqState(2), 8);
        EXPECT_EQ(KickMode, c.wantMode) << int(c.mode) << " " << int(c.feint);
        EXPECT_EQ(KickSecondFeint, c.wantFeint) << int(c.mode) << " " << int(c.feint);
        EXPECT_EQ(KickModeReady, c.wantReady) << int(c.mode) << " " << int(c.feint);
    }
    KickSecondFeint = 0;
    sysFadeState = FadeState{};
}

TEST_F(FreeKick, DecisionFromTheCommandWords) {
    struct Case {
        const char* what;
        uint32_t held, command;
        float ballX;
        uint8_t mode;
        uint8_t want;
    } cases[] = {
        {"pass", SP_CMD_PASS, 0, 3000.0f, 0, SP_DECIDE_PASS},
        {"pass button with 0x400 outside the kick mode", SP_CMD_PASS, 0x400, 3000.0f, 0, SP_DECIDE_PASS},
        {"dummy in the kick mode", SP_CMD_PASS, 0x400, 3000.0f, 2, SP_DECIDE_DUMMY},
        {"long pass", SP_CMD_LONG, 0, 3000.0f, 0, SP_DECIDE_LONG_PASS},
        {"shot in the attacked half", SP_CMD_SHOT, 0, 3000.0f, 0, SP_DECIDE_SHOT},
        {"shot from the own half is nothing", SP_CMD_SHOT, 0, -3000.0f, 0, SP_DECIDE_NONE},
        {"shot and cross from the own half cross", SP_CMD_SHOT | SP_CMD_CROSS, 0, -3000.0f, 0, SP_DECIDE_CROSS},
        {"cross", SP_CMD_CROSS, 0, 3000.0f, 0, SP_DECIDE_CROSS},
        {"no button", 0, 0, 3000.0f, 0, SP_DECIDE_NONE},
    };
    for (const Case& c : cases) {
        PersonRecord& t = mtPersons[7];
        t.heldWord = c.held;
        t.commandWord = c.command;
        KickMode = c.mode;
        ballPlace(c.ballX, 0.0f);
        EXPECT_EQ(spKickDecision(7), c.want) << c.what;
    }
}

// A computer taker waiting at the ball: from 1.5 s on his delivery is chosen
// on every frame he still waits, since the behaviour step clears the word the
// last choice wrote; a kind left over from his last kick does not stop it.
TEST_F(FreeKick, AComputerTakerChoosesOnEveryFrameHeStillWaits) {
    const uint32_t due = uint32_t(3 * (mtFramesPerSecond ? mtFramesPerSecond : 60) / 2);
    struct Case {
        const char* what;
        uint32_t waited;  // frames already waited; this frame counts one more
        uint8_t kindBefore;
        bool chooses;
    } cases[] = {
        {"one frame short of 1.5 s", due - 2, SP_KIND_NONE, false},
        {"1.5 s reached this frame", due - 1, SP_KIND_NONE, true},
        {"still waiting after an earlier choice", due + 30, SP_KIND_NONE, true},
        {"a kind left from his last kick", due + 30, 5, true},
    };
    for (const Case& c : cases) {
        ballPlace(9000.0f, 600.0f);
        spTakerKickOffSetup(7);
        PersonRecord& t = mtPersons[7];
        t.controlByte = 1;
        t.setPieceStyle = 2;  // the shot style: the choice is always the shot
        t.waitCount = c.waited;
        t.passKind = c.kindBefore;
        t.heldWord = t.commandWord = 0;  // as the behaviour step leaves them
        ASSERT_EQ(t.actionStep, 1) << c.what;
        spState48(7);
        if (c.chooses) {
            EXPECT_EQ(t.heldWord & SP_CMD_SHOT, SP_CMD_SHOT) << c.what;
            EXPECT_EQ(t.passKind, SP_KIND_SHOT) << c.what;
            EXPECT_EQ(t.actionStep, 55) << c.what << ": on to the gauge";
        } else {
            EXPECT_EQ(t.heldWord, 0u) << c.what;
            EXPECT_EQ(t.actionStep, 1) << c.what << ": still waiting";
        }
    }
}

TEST_F(FreeKick, ShotPowerNeverPassesItsCap) {
    PersonRecord& t = mtPersons[7];
    for (uint32_t style : {0u, 1u, 2u, 3u, 5u}) {
        for (uint8_t control : {uint8_t(0), uint8_t(2)}) {
            for (float x : {600.0f, 6000.0f, 9000.0f, 11000.0f}) {
                for (uint32_t seed = 1; seed <= 20; ++seed) {
                    mtSetRandomSeed(seed * 7919u);
                    t.setPieceStyle = style;
                    t.controlByte = control;
                    t.commandWord = seed & 1 ? 0x10 : 0;
                    t.heldWord = seed & 2 ? 0x400000u : 0;
                    ballPlace(x, float(seed % 3) * 700.0f);
                    if (control) spAutoShotAim(7);
                    else spShotPower(7);
                    spPowerByCommand(7);
                    const int32_t cap = style == 2 ? 316 : 304;
                    EXPECT_LE(KickPowerWord, cap) << "style " << style << " x " << x << " seed " << seed;
                    EXPECT_GT(KickPowerWord, 150);
                }
            }
        }
    }
}

TEST_F(FreeKick, RunUpStartsBehindTheBallByStyle) {
    struct Case {
        uint32_t style;
        float r;
    } cases[] = {{0, 768}, {1, 768}, {2, 2304}, {3, 800}, {4, 768}, {5, 576}, {6, 416}, {7, 1152}, {8, 800}};
    ballPlace(6000.0f, 0.0f);
    for (const Case& c : cases) {
        PersonRecord& t = mtPersons[7];
        t.setPieceStyle = c.style;
        KickModeReady = 1;
        spPlaceTakerForRunUp(7, 0);  // kicking towards +x
        EXPECT_NEAR(dist(t.pos[0], t.pos[2], 6000.0f, 0.0f), c.r, 1.0f) << "style " << c.style;
        EXPECT_LT(t.pos[0], 6000.0f) << "behind the ball, style " << c.style;
        EXPECT_EQ(BallHolder, 7);
        EXPECT_EQ(WallHold[0], 1);
        EXPECT_EQ(KickMode, 0) << "the run-up placement ends the kick mode outside penalties";
    }
    KickModeReady = 0;
    mtPersons[7].setPieceStyle = 2;
    spPlaceTakerForRunUp(7, 0);
    EXPECT_NEAR(dist(mtPersons[7].pos[0], mtPersons[7].pos[2], 6000.0f, 0.0f), 1408.0f, 1.0f)
        << "a hand-over run-up";
}

TEST_F(FreeKick, PartnerIsTheMostAccurateOutfieldTeamMate) {
    PartnerSlot = 255;
    const int p = spPickKickModePartner(7);
    ASSERT_NE(p, 255);
    EXPECT_NE(p, 7);
    EXPECT_NE(p, 1) << "the keeper is no partner while outfield players are there";
    EXPECT_EQ(spPickKickModePartner(7), p) << "the saved slot is taken again";
    for (int i = 1; i <= 11; ++i)
        if (i != 7) mtPersonSquad(&mtPersons[i])->usable = 0;
    EXPECT_EQ(spPickKickModePartner(7), 255);
    KickMode = 2;
    spPlacePartner(7);
    EXPECT_EQ(KickMode, 0) << "no partner switches the kick mode off";
}

// The taker's kick-off set-up places him for his run-up, which ends the
// kick mode away from the spot kicks; an aimed kick switched on for this
// free kick still runs: its partner stands beside the ball in state 48 at
// step 54. Without the mode nobody is placed beside the taker.
TEST_F(FreeKick, KickOffKeepsTheAimedKickModeWithItsPartner) {
    struct Case {
        const char* what;
        uint8_t mode;
        bool partner;
    };
    const Case cases[] = {{"aimed kick mode 2", 2, true}, {"aimed kick mode 1", 1, true}, {"no kick mode", 0, false}};
    for (const Case& c : cases) {
        readyAimedKick(c.mode);
        KickModeReady = 1;
        spTakerKickOffSetup(7);
        EXPECT_EQ(KickMode, c.mode) << c.what;
        EXPECT_EQ(spKickModeActive(), c.partner) << c.what;
        EXPECT_EQ(mtPersons[7].actionState, ACT_48_SET_PIECE_TAKER) << c.what;
        EXPECT_EQ(mtPersons[7].actionStep, 1) << c.what;
        if (!c.partner) {
            EXPECT_EQ(SetPiecePartner, 255) << c.what;
            continue;
        }
        ASSERT_NE(SetPiecePartner, 255) << c.what;
        const PersonRecord& q = mtPersons[SetPiecePartner];
        EXPECT_NE(int(SetPiecePartner), 7) << c.what;
        EXPECT_EQ(q.side, mtPersons[7].side) << c.what << ": a team-mate";
        EXPECT_EQ(q.actionState, ACT_48_SET_PIECE_TAKER) << c.what;
        EXPECT_EQ(q.actionStep, 54) << c.what;
        EXPECT_NEAR(dist(q.pos[0], q.pos[2], 9000.0f, 600.0f), 416.0f, 1.0f) << c.what << ": beside the ball";
    }
}

TEST_F(FreeKick, EncroachmentSparesTakerPartnerAndWall) {
    setSpot(7000.0f, 0.0f);
    for (int i = 1; i <= 22; ++i) {
        mtPersons[i].pos[0] = -9000.0f;
        mtPersons[i].pos[2] = float(i * 300);
        mtPersons[i].actionState = ACT_7_MOVE_TO_POSITION;
    }
    mtPersons[7].pos[0] = 7000.0f;
    mtPersons[7].pos[2] = 0.0f;
    EXPECT_EQ(spEncroachment(), 0) << "the taker stands at the spot";
    mtPersons[15].pos[0] = 7000.0f + 2400.0f;
    mtPersons[15].pos[2] = 0.0f;
    EXPECT_EQ(spEncroachment(), 1) << "2400 from the spot";
    mtPersons[15].pos[0] = 7000.0f + 2433.0f;
    EXPECT_EQ(spEncroachment(), 0) << "2433 from the spot";
    mtPersons[15].pos[0] = 7000.0f + 1000.0f;
    WallList[0] = 15;
    EXPECT_EQ(spEncroachment(), 0) << "a wall member may stand there";
    WallList[0] = 255;
    mtPersons[15].pos[0] = -9000.0f;
    mtPersons[16].pos[0] = 7000.0f + 1000.0f;
    mtPersons[16].pos[2] = 0.0f;
    ASSERT_EQ(spEncroachment(), 1) << "an outfield player 1000 from the spot";
    ASSERT_NE(mtPersons[16].motion, nullptr);
    mtPersons[16].motion->active = 0;
    EXPECT_EQ(spEncroachment(), 0) << "a player whose motion is not running takes no part";
    mtPersons[16].motion->active = 1;
    mtPersons[16].actionState = ACT_255_INACTIVE;
    EXPECT_EQ(spEncroachment(), 0) << "nor does an inactive one";
}

// The wait for the places (step 9): the walk runs the restart's fast-step
// count of placement steps in one frame, the frame counter moving between
// them and the restart clock counting each, and only the restart's skip flag
// or a wait past the clock's 30 s kicks off before the places are taken
// (here one opponent stands on the spot, so they never are).
TEST_F(FreeKick, WaitForThePlacesWalksUnlessTheRestartSkipsIt) {
    struct Case {
        uint8_t skip, fastSteps;
        bool kicksOff;
        bool modeFiveSub1;  // an exercise of mode five's sub-mode 1 places nobody
        uint32_t waited;    // placement steps the restart has waited before this frame
    } cases[] = {{0, 1, false, false, 0},   {0, 3, false, false, 0},    {0, 0, false, false, 0},
                 {1, 1, true, false, 0},    {1, 3, true, false, 0},     {0, 1, true, true, 0},
                 {0, 1, false, false, 1800}, {0, 3, false, false, 1799}, {0, 1, true, false, 1801},
                 {0, 3, true, false, 5000}};
    const uint32_t savedMode = mtGameModeWord;
    const Mode5Words savedFive = mtMode5;
    for (const Case& c : cases) {
        SetUp();
        mtGameModeWord = c.modeFiveSub1 ? 5 : savedMode;
        mtMode5.subMode = c.modeFiveSub1 ? 1 : savedFive.subMode;
        setSpot(7500.0f, 3000.0f);
        ballPlace(7500.0f, 3000.0f);
        for (int i = 1; i <= 22; ++i) {
            mtPersons[i].pos[0] = -9000.0f;
            mtPersons[i].pos[2] = float(i * 300);
            mtPersons[i].actionState = ACT_7_MOVE_TO_POSITION;
        }
        mtPersons[15].pos[0] = 7500.0f + 500.0f;  // in the way of the kick
        mtPersons[15].pos[2] = 3000.0f;
        FreeKickPlacementDone = 0;
        RestartSkipFlag = c.skip;
        RestartFastSteps = c.fastSteps;
        RestartWaitFrames = c.waited;
        ASSERT_EQ(mtFramesPerSecond, 60) << "the waits above are 30 s at 60 frames a second";
        mtSetSeqState(SEQ_2_STEP, 9);
        const uint32_t frame = mtFrameCounter;
        spFreeKickWaitTaker();
        mtGameModeWord = savedMode;
        mtMode5 = savedFive;
        const bool kicked = mtGetSeqState(SEQ_2_STEP) == 1;  // the kick-off's in-play step
        EXPECT_EQ(kicked, c.kicksOff) << "skip " << int(c.skip) << " fast steps " << int(c.fastSteps) << " waited "
                                      << c.waited;
        if (!c.kicksOff) {
            const uint32_t steps = c.fastSteps ? c.fastSteps : 1;  // at least one step a frame
            EXPECT_EQ(mtFrameCounter - frame, steps - 1) << "fast steps " << int(c.fastSteps);
            EXPECT_EQ(RestartWaitFrames, c.waited + steps) << "the clock counts each placement step";
            EXPECT_EQ(FreeKickPlacementDone, 0);
            EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), 9) << "the walk goes on";
        }
    }
    RestartSkipFlag = 0;
    RestartFastSteps = 1;
    RestartWaitFrames = 0;
}

// The walk ends when the taker stands settled (state 253, its idle step
// 25) and nobody but him is near the spot: the kick is taken from where
// everybody stands (the others keep their states, nobody is put in place).
// A taker not yet settled, or one somebody crowds, keeps the walk going.
TEST_F(FreeKick, WaitForThePlacesEndsWhenTheTakerStandsAndTheSpotIsClear) {
    struct Case {
        const char* what;
        uint16_t takerStep;
        float crowderX;  // person 15's x, 500 from the spot or far away
        bool kicksOff;
    } cases[] = {
        {"settled, the spot clear", 25, -9000.0f, true},
        {"still walking", 5, -9000.0f, false},
        {"settled, somebody on the spot", 25, 8000.0f, false},
    };
    for (const Case& c : cases) {
        SetUp();
        setSpot(7500.0f, 3000.0f);
        ballPlace(7500.0f, 3000.0f);
        for (int i = 1; i <= 22; ++i) {
            mtPersons[i].pos[0] = -9000.0f;
            mtPersons[i].pos[2] = float(i * 300);
            mtPersons[i].actionState = ACT_7_MOVE_TO_POSITION;
            mtPersons[i].placedFlag = 1;  // placed: the walk leaves their states be
        }
        PersonRecord& t = mtPersons[7];
        t.pos[0] = 7500.0f;
        t.pos[2] = 3000.0f;
        t.actionState = ACT_253_STOPPAGE_STAND;
        t.actionStep = c.takerStep;
        mtPersons[15].pos[0] = c.crowderX;
        mtPersons[15].pos[2] = 3000.0f;
        FreeKickPlacementDone = 0;
        RestartSkipFlag = 0;
        RestartFastSteps = 1;
        RestartWaitFrames = 0;
        mtSetSeqState(SEQ_2_STEP, 9);
        spFreeKickWaitTaker();
        EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), c.kicksOff ? 1 : 9)
            << c.what << ": the taker in " << int(t.actionState) << "." << t.actionStep << ", encroached " << spEncroachment();
        if (c.kicksOff) {
            EXPECT_EQ(t.actionState, ACT_48_SET_PIECE_TAKER) << c.what;
            EXPECT_EQ(mtPersons[3].actionState, ACT_7_MOVE_TO_POSITION) << c.what << ": a bystander is not put in place";
        } else {
            EXPECT_EQ(FreeKickPlacementDone, 0) << c.what;
        }
    }
    RestartWaitFrames = 0;
}

// Until the kick the side taking it has the ball, whoever touched it last
// before the whistle: the team AI reads this from the teams' defending
// bytes, so the free kick sets them at its start and puts them back every
// frame it waits. Left to the foul's last touch, the fouled side marked the
// fouling side as if defending, and a marker who followed his man into the
// ball's circle stood there for good: the kick never came.
TEST_F(FreeKick, TheTakersSideHasTheBallWhileItWaits) {
    struct Case {
        const char* what;
        uint8_t before[2];  // the defending bytes the foul left
    } cases[] = {
        {"the fouling side touched it last", {1, 0}},
        {"both bytes equal", {0, 0}},
        {"already the taker's", {0, 1}},
    };
    for (const Case& c : cases) {
        SetUp();
        SetPieceKicker = 16;  // the fouler: side 1 fouled side 0
        setSpot(-2000.0f, 1000.0f);
        ballPlace(-2000.0f, 1000.0f);
        for (int i = 1; i <= 22; ++i) {
            mtPersons[i].actionState = ACT_1_RUN;
            mtPersons[i].pos[0] = 6000.0f;
            mtPersons[i].pos[2] = float(i * 300) - 3000.0f;
        }
        mtPersons[6].pos[0] = -1800.0f;  // side 0's nearest the spot
        mtPersons[6].pos[2] = 1000.0f;
        SideOutOfPossession[0] = c.before[0];
        SideOutOfPossession[1] = c.before[1];
        LastToucherHistory[0] = 16;
        mtSetSeqState(SEQ_2_STEP, 0);
        spFreeKickSituation();
        ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_2_FREE_KICK) << c.what;
        const PersonRecord* t = &mtPersons[SetPieceKicker];
        ASSERT_EQ(t->side, 0) << c.what << ": the fouled side takes it";
        EXPECT_EQ(SideOutOfPossession[t->team & 1], 0) << c.what;
        EXPECT_EQ(SideOutOfPossession[(t->team & 1) ^ 1], 1) << c.what;
        EXPECT_EQ(aiSideFirst(0), 2) << c.what << ": the team AI sees side 0 with the ball";
        EXPECT_EQ(aiSideFirst(1), 13) << c.what;
        // Whatever writes the bytes while the players walk, the wait puts them back.
        SideOutOfPossession[0] = 1;
        SideOutOfPossession[1] = 0;
        mtSetSeqState(SEQ_2_STEP, 7);
        spFreeKickSituation();
        EXPECT_EQ(SideOutOfPossession[t->team & 1], 0) << c.what << ": restored the next frame";
        EXPECT_EQ(SideOutOfPossession[(t->team & 1) ^ 1], 1) << c.what;
    }
}

// A free kick's wait starts from nothing: a wait the last restart left on
// the clock (a throw-in that gave up after 30 s) would have this one kick off
// at once, before anybody walked to his place.
TEST_F(FreeKick, TheStartSetsTheRestartClockBack) {
    for (const uint32_t left : {0u, 1u, 1801u, 100000u}) {
        SetUp();
        SetPieceKicker = 16;
        setSpot(-2000.0f, 1000.0f);
        ballPlace(-2000.0f, 1000.0f);
        for (int i = 1; i <= 22; ++i) {
            mtPersons[i].actionState = ACT_1_RUN;
            mtPersons[i].pos[0] = 6000.0f;
            mtPersons[i].pos[2] = float(i * 300) - 3000.0f;
        }
        RestartWaitFrames = left;
        mtSetSeqState(SEQ_2_STEP, 0);
        spFreeKickSituation();
        ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_2_FREE_KICK) << left;
        EXPECT_EQ(RestartWaitFrames, 0u) << "left on the clock " << left;
        EXPECT_EQ(taiRestartWaitOver(), 0) << "left on the clock " << left;
    }
}

TEST_F(FreeKick, SortWallByZ) {
    SetPieceKicker = 7;
    for (int i = 12; i <= 22; ++i) mtPersons[i].actionState = ACT_7_MOVE_TO_POSITION;
    const int members[4] = {20, 14, 17, 13};
    const float z[4] = {300.0f, -200.0f, 100.0f, 900.0f};
    for (int i = 0; i < 4; ++i) {
        mtPersons[members[i]].actionState = ACT_53_WALL;
        mtPersons[members[i]].pos[2] = z[i];
    }
    spSortWallByZ();
    ASSERT_EQ(WallByZCount, 4);
    EXPECT_EQ(WallByZ[0], 14);
    EXPECT_EQ(WallByZ[1], 17);
    EXPECT_EQ(WallByZ[2], 20);
    EXPECT_EQ(WallByZ[3], 13);
    EXPECT_EQ(WallByZ[4], 255);
    EXPECT_EQ(spWallCountInState53(0), 4);
}

TEST_F(FreeKick, WallDecidesAfterTheKickAndLeaves) {
    // Once the set piece is over the wall jumps or stays (30 % stay), then leaves the wall.
    setSpot(8469.0f, 4000.0f);
    ballPlace(8469.0f, 4000.0f);
    spBuildWall();
    ASSERT_GT(WallSize, 0);
    const int m = WallList[0];
    WallHold[0] = WallHold[1] = 1;  // as the taker's run-up placement leaves them
    mtPersons[m].actionState = ACT_53_WALL;
    mtPersons[m].actionStep = 0;
    spState53(m);
    EXPECT_EQ(mtPersons[m].actionStep, 1);
    EXPECT_EQ(spWallActionOf(m), SP_WALL_NONE);
    for (uint8_t& h : LastToucherHistory) h = 255;
    LastToucherHistory[0] = 7;  // the taker kicked: not over yet for the wall of the other side
    spState53(m);
    EXPECT_EQ(mtPersons[m].actionStep, 1) << "nothing to do while the kick is the taker's";
    LastToucherHistory[0] = 14;  // a defender touched it: over
    spState53(m);
    const uint16_t s = mtPersons[m].actionStep;
    EXPECT_TRUE(s == 2 || s == 4) << "jump (2) or stay (4), step " << s;
    for (int f = 0; f < 400 && mtPersons[m].actionState == ACT_53_WALL; ++f) {
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        spState53(m);
    }
    EXPECT_EQ(mtPersons[m].actionState, ACT_7_MOVE_TO_POSITION) << "the member leaves the wall";
}

TEST_F(FreeKick, ToggleFiresAfterAThirdOfASecondHeld) {
    setSpot(6000.0f, 0.0f);
    PersonRecord& t = mtPersons[7];
    t.controllerSlot = 0;
    t.heldWord = 0x100;
    const int frames = mtFramesPerSecond / 3;
    int fired = -1;
    for (int f = 0; f < 60 && fired < 0; ++f)
        if (spToggleHeld(7)) fired = f;
    EXPECT_EQ(fired, frames) << "armed on the first frame, then the countdown";
    t.heldWord = 0x100;
    for (int f = 0; f < frames - 2; ++f) EXPECT_EQ(spToggleHeld(7), 0);
    t.heldWord = 0;
    EXPECT_EQ(spToggleHeld(7), 0) << "a release disarms";
    t.heldWord = 0x100;
    EXPECT_EQ(spToggleHeld(7), 0) << "held again: armed afresh";
}

TEST_F(FreeKick, RunUpLaneClassesAroundTheKicker) {
    mtPersons[7].pos[0] = 3000.0f;
    mtPersons[7].pos[2] = 0.0f;
    ballPlace(6000.0f, 0.0f);
    struct Case {
        const char* what;
        float x, z;
        int want;
    } cases[] = {
        {"in the lane", 4500.0f, 700.0f, 3},
        {"just wide of the lane", 4500.0f, 800.0f, 1},
        {"near the ball", 6500.0f, 2000.0f, 1},
        {"far from both: left where it is", -5000.0f, 0.0f, 0},
        {"behind the kicker, 500 off: crowding him", 2500.0f, 0.0f, 2},
        {"behind the kicker, 768 off", 2232.0f, 0.0f, 2},
        {"behind the kicker, 769 off", 2231.0f, 0.0f, 0},
        {"behind the kicker, 768 back and 24 across", 2232.0f, 24.0f, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(spRunUpLaneClass(15, c.x, c.z), c.want) << c.what;
}

// The dummy run of the aimed kick: a human taker sends his partner to lift the
// ball over the wall; the partner's gauge becomes 104 whatever the taker
// charged, so the ball always leaves at 1152 + 176 x 13 = 3440 with the raw
// upward speed -(1280 + 48 x 13) = -1904. Style 2 sends the taker on a short
// dribble first and gives the partner a countdown of 56 frames.
TEST_F(FreeKick, DummyRunLiftsTheBallAt3440AndMinus1904WhateverTheGauge) {
    struct Case {
        const char* what;
        uint8_t gauge;
        uint32_t style;
        uint16_t takerStep;  // after the hand-over
        uint16_t takerAfter; // after the lift
    };
    const Case cases[] = {
        {"no charge", 0, 0, 59, 63},
        {"the dummy charge's stop", 42, 0, 59, 63},
        {"style 3", 20, 3, 59, 63},
        {"style 2 dribbles first", 8, 2, 6, 6},
    };
    for (const Case& c : cases) {
        readyAimedKick(2);
        KickModeReady = 1;
        KickSecondFeint = 0;
        spTakerKickOffSetup(7);
        ASSERT_NE(SetPiecePartner, 255) << c.what;
        const int q = SetPiecePartner;
        PersonRecord& t = mtPersons[7];
        t.controlByte = 0;  // a pad plays the taker
        t.heldWord = t.commandWord = 0;
        t.setPieceStyle = c.style;
        t.passKind = SP_KIND_PASS;
        t.stateAux = 13;  // the dummy run
        t.kickPower = c.gauge;
        t.actionStep = 55;
        spState48(7);
        EXPECT_EQ(mtPersons[q].actionState, ACT_48_SET_PIECE_TAKER) << c.what;
        EXPECT_EQ(mtPersons[q].actionStep, 61) << c.what;
        EXPECT_EQ(t.actionStep, c.takerStep) << c.what;
        EXPECT_EQ(t.kickPower, 0) << c.what << ": the taker's gauge goes to the partner";
        EXPECT_EQ(t.passKind, SP_KIND_NONE) << c.what;
        EXPECT_EQ(KickModeReady, 0) << c.what;
        EXPECT_EQ(int(mtPersons[q].timerA), c.style == 2 ? taiFramesToSteps(56) : 0) << c.what;
        int frames = 0;
        for (; frames < 400 && mtBall->speed == 0; ++frames) {
            if (mtPersons[q].motion) sysMotionStep(mtPersons[q].motion);
            spState48(q);
        }
        ASSERT_NE(mtBall->speed, 0) << c.what << ": the partner never lifted the ball";
        EXPECT_EQ(mtBall->speed, 3440) << c.what;
        EXPECT_FLOAT_EQ(mtBall->vertSpeed, -1904.0f) << c.what;
        EXPECT_EQ(mtPersons[q].kickPower, 104) << c.what;
        EXPECT_EQ(LastToucherHistory[0], q) << c.what;
        EXPECT_EQ(t.actionStep, c.takerAfter) << c.what;
        EXPECT_EQ(WallHold[0], 0) << c.what << ": the wall may jump";
        for (int f = 0; f < 400 && mtPersons[q].actionStep == 61; ++f) {
            if (mtPersons[q].motion) sysMotionStep(mtPersons[q].motion);
            spState48(q);
        }
        EXPECT_EQ(mtPersons[q].actionStep, 60) << c.what << ": he stands after the lift";
        spState48(q);
        EXPECT_EQ(mtPersons[q].actionState, ACT_48_SET_PIECE_TAKER) << c.what << ": the last touch is still his";
        LastToucherHistory[0] = 14;
        spState48(q);
        EXPECT_EQ(mtPersons[q].actionState, ACT_7_MOVE_TO_POSITION) << c.what << ": someone else played it";
    }
}

// The second feint turns the lift 13 x 320 to the partner's foot side.
TEST_F(FreeKick, DummyRunWithTheSecondFeintTurnsTheLiftToTheFoot) {
    for (uint8_t feint : {0, 1}) {
        readyAimedKick(2);
        KickSecondFeint = feint;
        spTakerKickOffSetup(7);
        ASSERT_NE(SetPiecePartner, 255);
        const int q = SetPiecePartner;
        PersonRecord& t = mtPersons[7];
        t.controlByte = 0;
        t.heldWord = t.commandWord = 0;
        t.setPieceStyle = 0;
        t.passKind = SP_KIND_PASS;
        t.stateAux = 13;
        t.actionStep = 55;
        spState48(7);
        for (int f = 0; f < 400 && mtBall->speed == 0; ++f) {
            if (mtPersons[q].motion) sysMotionStep(mtPersons[q].motion);
            spState48(q);
        }
        const uint8_t foot = mtPersons[q].motion ? mtPersons[q].motion->foot : 0;
        const int32_t turn = feint ? (foot == 0 ? -13 * 320 : 13 * 320) : 0;
        EXPECT_EQ(mtBall->dir, uint16_t(mtPersons[q].facing + turn)) << "feint " << int(feint);
        KickSecondFeint = 0;
    }
}

// In the aimed kick mode a human taker's hand-over button gives the kick to
// his partner once the gauge is set: the partner becomes the taker at step 2
// with the kind and gauge, the old taker stands aside at step 57. Without the
// button the partner plays his feint first (step 62).
TEST_F(FreeKick, HandOverButtonGivesTheKickToThePartner) {
    for (bool button : {true, false}) {
        readyAimedKick(2);
        SetPieceKicker = 7;
        spTakerKickOffSetup(7);
        ASSERT_NE(SetPiecePartner, 255);
        const int q = SetPiecePartner;
        PersonRecord& t = mtPersons[7];
        t.controlByte = 0;
        t.heldWord = 0;
        t.commandWord = button ? 0x400u : 0u;
        t.passKind = SP_KIND_SHOT;
        t.kickPower = 77;
        t.actionStep = 55;
        KickPending = 1;
        spState48(7);
        EXPECT_EQ(KickPending, 0) << button;
        if (button) {
            EXPECT_EQ(SetPieceKicker, q);
            EXPECT_EQ(SetPiecePartner, 7);
            EXPECT_EQ(mtPersons[q].actionStep, 2);
            EXPECT_EQ(mtPersons[q].passKind, SP_KIND_SHOT);
            EXPECT_EQ(mtPersons[q].kickPower, 77);
            EXPECT_EQ(t.actionStep, 57);
            EXPECT_EQ(KickModeReady, 0);
        } else {
            EXPECT_EQ(SetPieceKicker, 7);
            EXPECT_TRUE(t.actionStep == 2 || t.actionStep == 59) << t.actionStep;
            EXPECT_EQ(mtPersons[q].actionStep, 62) << "the partner feints";
            EXPECT_EQ(KickModeReady, 1);
        }
    }
}

// The aim point: where the aim line from the ball meets the goal line it points
// at; the kick direction of the taker then points at it.
TEST_F(FreeKick, AimPointMeetsTheGoalLine) {
    struct Case {
        const char* what;
        float bx, bz;
        uint32_t aim;
        float wantX, wantZ;
    };
    const Case cases[] = {
        {"straight at the goal", 9000.0f, 600.0f, 0, 13465.0f, 600.0f},
        {"45 degrees to negative z", 9000.0f, 0.0f, 0x2000, 13465.0f, -4465.0f},
        {"45 degrees to positive z", 9000.0f, 0.0f, 0xE000, 13465.0f, 4465.0f},
        {"the other goal", -9000.0f, 500.0f, 0x8000, -13465.0f, 500.0f},
        {"along the line", 9000.0f, 0.0f, 0x4000, 13465.0f, -8729.0f},
        {"along the line the other way", 9000.0f, 0.0f, 0xC000, 13465.0f, 8729.0f},
    };
    for (const Case& c : cases) {
        ballPlace(c.bx, c.bz);
        mtPersons[7].restartFacing = c.aim;
        spAimPoint(7);
        EXPECT_NEAR(mtPersons[7].targetX, c.wantX, 0.5f) << c.what;
        EXPECT_NEAR(mtPersons[7].targetZ, c.wantZ, 1.0f) << c.what;
        if (std::fabs(mtPersons[7].targetZ) < 8729.0f) {
            EXPECT_LE(mtAngleDiffAbs(mtPersons[7].storedAngles[1], c.aim), 1u) << c.what;
        }
    }
}

// A human taker steps his aim by 64 once per press (the pad's repeat steps
// again), never more than 0x1800 from his run-up direction; a computer taker
// and a kick outside a free kick are left alone.
TEST_F(FreeKick, AimStepsOncePerPressWithinItsLimit) {
    PersonRecord& t = mtPersons[7];
    struct Frame { uint32_t held, cmd; int32_t want; };
    struct Case {
        const char* what;
        uint8_t control;
        uint8_t sit;
        int32_t start;
        std::vector<Frame> frames;
    };
    const Case cases[] = {
        {"a press then held", 0, SIT_2_FREE_KICK, 0, {{0x200000, 0, -64}, {0x200000, 0, -64}, {0, 0, -64}, {0x200000, 0, -128}}},
        {"the repeat while held", 0, SIT_2_FREE_KICK, 0, {{0x100000, 0, 64}, {0x100000, 0x100000, 128}, {0x100000, 0, 128}}},
        {"left then right", 0, SIT_2_FREE_KICK, 0, {{0x200000, 0, -64}, {0x100000, 0, 0}}},
        {"at the limit", 0, SIT_2_FREE_KICK, 0x1800 - 10, {{0x100000, 0, 0x1800}, {0, 0, 0x1800}, {0x100000, 0, 0x1800}}},
        {"at the other limit", 0, SIT_2_FREE_KICK, -0x1800, {{0x200000, 0, -0x1800}}},
        {"a computer taker", 1, SIT_2_FREE_KICK, 0, {{0x200000, 0, 0}}},
        {"a corner", 0, SIT_4_CORNER, 0, {{0x200000, 0, 0}}},
    };
    for (const Case& c : cases) {
        mtSetSeqState(SEQ_1_SITUATION, c.sit);
        AimStepLatch = 0;
        t.controlByte = c.control;
        t.kickDir = 0x1000;
        t.restartFacing = uint32_t(uint16_t(0x1000 + c.start));
        int n = 0;
        for (const Frame& f : c.frames) {
            t.heldWord = f.held;
            t.commandWord = f.cmd;
            spAimStep(7);
            EXPECT_EQ(t.restartFacing, uint32_t(uint16_t(0x1000 + f.want))) << c.what << " frame " << n;
            ++n;
        }
    }
    mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
    AimStepLatch = 0;
}

// The partner takes the kick over: he becomes the taker and the ball's holder
// with the taker's aim and kind (and the gauge or the pass for their kinds);
// the old taker becomes the partner and stands.
TEST_F(FreeKick, PartnerTakesTheKickOver) {
    struct Case { const char* what; uint8_t kind; bool gauge, pass; };
    const Case cases[] = {
        {"a pass", SP_KIND_PASS, false, true},
        {"an aimed ball", SP_KIND_AIMED, true, false},
        {"a shot", SP_KIND_SHOT, true, false},
        {"a chip", SP_KIND_CHIP, false, false},
    };
    for (const Case& c : cases) {
        ballPlace(9000.0f, 600.0f);
        SetPieceKicker = 7;
        SetPiecePartner = 9;
        PersonRecord& t = mtPersons[7];
        PersonRecord& q = mtPersons[9];
        t.passKind = c.kind;
        t.kickPower = 77;
        t.stateAux = 1;
        t.kickAimDir = 0x0321;
        t.restartFacing = 0x0100;
        q.kickPower = 5;
        q.stateAux = 0;
        q.kickAimDir = 0;
        spTakeOverFromPartner(9);
        EXPECT_EQ(SetPieceKicker, 9) << c.what;
        EXPECT_EQ(SetPiecePartner, 7) << c.what;
        EXPECT_EQ(BallHolder, 9) << c.what;
        EXPECT_EQ(taiSideActivePair[q.side & 1][0], 9) << c.what;
        EXPECT_EQ(q.actionState, ACT_48_SET_PIECE_TAKER) << c.what;
        EXPECT_EQ(q.actionStep, 2) << c.what;
        EXPECT_EQ(t.actionStep, 57) << c.what;
        EXPECT_EQ(q.passKind, c.kind) << c.what;
        EXPECT_EQ(q.restartFacing, 0x0100u) << c.what;
        EXPECT_EQ(q.kickPower, c.gauge ? 77 : 5) << c.what;
        EXPECT_EQ(q.stateAux, c.pass ? 1 : 0) << c.what;
        EXPECT_EQ(q.kickAimDir, c.pass ? 0x0321 : 0) << c.what;
        EXPECT_FLOAT_EQ(q.targetX, 13465.0f) << c.what << ": his aim point on the goal line the ball faces";
    }
}

// Every player standing free on the halfway line, short of every run's
// floor, computer-driven and marking nobody.
// The taker (person 7, holding the ball) at the contact frame of the aimed
// kick 201, the ball off his contact point by (dx, dz); then his set-piece
// state's frame.
void strikeAtContact(PersonRecord& t, float dx, float dz) {
    sysMotionStartAtFrame(t.motion, 201, 0.0f);
    const int cf = spKickContactFrame(201, SP_CONTACT_AIMED);
    t.motion->frame = float(cf);
    mtMotionContactPoint(&t, 201, cf, t.facing, t.motion->mirror);
    ballPlace(BodyPoint[0] + dx, BodyPoint[2] + dz);
    ballPredictPath(100);
    for (uint8_t& h : LastToucherHistory) h = 255;
    LastToucherHistory[0] = 7;
    BallHolder = 7;
    SetPieceEnded = 0;
    spState48(7);
}

void standEveryoneOnHalfway() {
    for (int i = 1; i <= 22; ++i) {
        PersonRecord& q = mtPersons[i];
        q.actionState = ACT_1_RUN;
        q.actionStep = 5;
        q.pos[0] = 0.0f;
        q.pos[2] = 0.0f;
        q.controlByte = 2;
        q.markTarget = 0;
        q.behaviourSub = 0;
        if (q.motion) q.motion->active = 1;
    }
}

// The runs into the box as the taker nears the ball: who starts a run (state
// 21) by the band of |x| and |z|, his state, control and side, and the taker's
// distance from the goal; then the markers of the runners follow them.
TEST_F(FreeKick, RunsIntoTheBoxStartForPlayersInTheBand) {
    enum Setup { PLAIN, STATE_WALL, STATE_TAKER, STATE_OFF, HUMAN, INACTIVE };
    struct Case {
        const char* name;
        uint8_t sit;
        int person;      // the candidate (taker is 7, side 0)
        float x, z;      // 1e6 + d: the floor of his band plus d
        Setup setup;
        float takerX;    // the taker's x (the goal he attacks is at +13465)
        bool runs;
    };
    constexpr float F = 1e6f;  // x relative to the candidate's own floor
    const Case cases[] = {
        {"in the box", SIT_2_FREE_KICK, 9, 9500, 0, PLAIN, 9000, true},
        {"an opponent runs too", SIT_2_FREE_KICK, 15, 9500, 0, PLAIN, 9000, true},
        {"the far side of the pitch", SIT_2_FREE_KICK, 9, -9500, 0, PLAIN, 9000, true},
        {"just inside the far edge", SIT_2_FREE_KICK, 9, 11280, 0, PLAIN, 9000, true},
        {"past the far edge", SIT_2_FREE_KICK, 9, 11300, 0, PLAIN, 9000, false},
        {"just inside the width", SIT_2_FREE_KICK, 9, 9500, 5150, PLAIN, 9000, true},
        {"outside the width", SIT_2_FREE_KICK, 9, 9500, -5170, PLAIN, 9000, false},
        {"just past his floor", SIT_2_FREE_KICK, 9, F + 8, 0, PLAIN, 9000, true},
        {"just short of his floor", SIT_2_FREE_KICK, 9, F - 8, 0, PLAIN, 9000, false},
        {"a wall player stays", SIT_2_FREE_KICK, 15, 9500, 0, STATE_WALL, 9000, false},
        {"the partner stays", SIT_2_FREE_KICK, 9, 9500, 0, STATE_TAKER, 9000, false},
        {"off the pitch", SIT_2_FREE_KICK, 9, 9500, 0, STATE_OFF, 9000, false},
        {"a controlled player stays", SIT_2_FREE_KICK, 9, 9500, 0, HUMAN, 9000, false},
        {"no motion, no run", SIT_2_FREE_KICK, 9, 9500, 0, INACTIVE, 9000, false},
        {"a corner: attackers run", SIT_4_CORNER, 9, 9500, 0, PLAIN, 9000, true},
        {"a corner: defenders stay", SIT_4_CORNER, 15, 9500, 0, PLAIN, 9000, false},
        {"penalty situation 8: nobody", 8, 9, 9500, 0, PLAIN, 9000, false},
        {"taker just near enough", SIT_2_FREE_KICK, 9, 9500, 0, PLAIN, 13465 - 11263, true},
        {"taker too far from goal", SIT_2_FREE_KICK, 9, 9500, 0, PLAIN, 13465 - 11265, false},
    };
    for (const Case& c : cases) {
        mtSetSeqState(SEQ_1_SITUATION, c.sit);
        standEveryoneOnHalfway();
        PersonRecord& t = mtPersons[7];
        t.pos[0] = c.takerX;
        t.pos[2] = 0.0f;
        t.actionState = ACT_48_SET_PIECE_TAKER;
        BallHolder = 7;
        PersonRecord& q = mtPersons[c.person];
        ASSERT_NE(q.motion, nullptr);
        q.pos[0] = c.x >= F / 2 ? float(spRunStartFloorX(c.person)) + (c.x - F) : c.x;
        q.pos[2] = c.z;
        switch (c.setup) {
        case STATE_WALL: q.actionState = ACT_53_WALL; break;
        case STATE_TAKER: q.actionState = ACT_48_SET_PIECE_TAKER; break;
        case STATE_OFF: q.actionState = ACT_255_INACTIVE; break;
        case HUMAN: BallHolder = uint8_t(c.person); break;
        case INACTIVE: q.motion->active = 0; break;
        default: break;
        }
        const uint8_t before = q.actionState;
        spStartRuns(7);
        if (c.runs) {
            EXPECT_EQ(q.actionState, ACT_21_RUN_IN) << c.name;
            EXPECT_EQ(q.actionStep, 0) << c.name;
        } else {
            EXPECT_EQ(q.actionState, before) << c.name;
        }
        EXPECT_EQ(t.actionState, ACT_48_SET_PIECE_TAKER) << "the taker never runs, " << c.name;
        for (int i = 1; i <= 22; ++i)
            if (i != c.person && i != 7) {
                EXPECT_EQ(mtPersons[i].actionState, ACT_1_RUN) << c.name << ", person " << i;
            }
    }
}

// The floor of the band: 6169 less 8 a run-timing point and 512 a role class.
TEST_F(FreeKick, RunFloorFallsWithRunTimingAndRole) {
    SquadParamRecord* sq = mtPersonSquad(&mtPersons[9]);
    ASSERT_NE(sq, nullptr);
    struct Case { uint32_t timing; uint8_t formation; };
    const Case cases[] = {{0, 2}, {99, 2}, {60, 21}, {99, 34}};
    std::set<int32_t> floors;
    for (const Case& c : cases) {
        sq->ability[6] = (sq->ability[6] & ~(127u << 7)) | (c.timing << 7);
        mtPersons[9].formationPos = c.formation;
        const int32_t timing = int32_t(plRescalePercent(c.timing, 40));
        EXPECT_EQ(spRunStartFloorX(9), 6169 - 8 * timing - 512 * actRoleClass(9, 0))
            << "timing " << c.timing << " formation " << c.formation;
        floors.insert(spRunStartFloorX(9));
    }
    EXPECT_GE(floors.size(), 3u) << "timing and role both move the floor";
}

// The markers of a runner go with him only once he runs at his third step.
TEST_F(FreeKick, MarkersFollowTheirRunners) {
    struct Case { uint8_t runnerState; uint8_t runnerSub; uint8_t mark; bool follows; };
    const Case cases[] = {
        {21, 3, 9, true}, {21, 2, 9, false}, {1, 3, 9, false}, {21, 3, 0, false},
        {21, 3, 255, true}, {21, 2, 255, false},  // 255 names person 1, not 255 mod 23
    };
    for (const Case& c : cases) {
        for (int i = 1; i <= 22; ++i) {
            mtPersons[i].actionState = ACT_1_RUN;
            mtPersons[i].pos[0] = 0.0f;  // nobody in the band: only markers move
            mtPersons[i].markTarget = 0;
            mtPersons[i].behaviourSub = 0;
        }
        mtPersons[7].pos[0] = 9000.0f;
        mtPersons[7].pos[2] = 0.0f;
        mtPersons[7].actionState = ACT_48_SET_PIECE_TAKER;
        mtPersons[7].markTarget = 9;  // his receiver: the taker stays on the ball
        mtPersons[1].actionState = c.mark == 255 ? c.runnerState : 1;
        mtPersons[1].behaviourSub = c.runnerSub;
        mtPersons[2].actionState = ACT_21_RUN_IN;  // 255 mod 23: never the one followed
        mtPersons[2].behaviourSub = 3;
        mtPersons[9].actionState = c.runnerState;
        mtPersons[9].behaviourSub = c.runnerSub;
        mtPersons[16].markTarget = c.mark;
        spStartRuns(7);
        EXPECT_EQ(mtPersons[16].actionState == ACT_21_RUN_IN, c.follows)
            << "runner " << int(c.runnerState) << "/" << int(c.runnerSub) << " mark " << int(c.mark);
        EXPECT_EQ(mtPersons[7].actionState, ACT_48_SET_PIECE_TAKER);
    }
}

// The taker's run-up starts the runs into the box once, on the first frame he
// is within 512 of the ball (the differences truncated before squaring), in
// the shot's run-up and the aimed ball's alike; the flag is spent when they start.
TEST_F(FreeKick, RunUpStartsTheRunsWithin512OfTheBall) {
    struct Case {
        const char* name;
        uint8_t step;   // 7 the shot's run-up, 16 the aimed ball's
        float dx, dz;   // the taker's place behind the ball
        uint8_t flag;   // the runs not yet started
        bool runs;
    };
    const Case cases[] = {
        {"shot: 511 away", 7, 511.0f, 0.0f, 1, true},
        {"shot: 512 away", 7, 512.0f, 0.0f, 1, true},
        {"shot: 513 away", 7, 513.0f, 0.0f, 1, false},
        {"shot: 544 away", 7, 544.0f, 0.0f, 1, false},
        {"shot: 640 away", 7, 640.0f, 0.0f, 1, false},
        {"aimed: 512 away", 16, 512.0f, 0.0f, 1, true},
        {"aimed: 513 away", 16, 513.0f, 0.0f, 1, false},
        {"512.9 truncates to 512", 7, 512.9f, 0.0f, 1, true},
        {"across the ball: 512 in z", 7, 0.0f, 512.0f, 1, true},
        {"across the ball: 513 in z", 16, 0.0f, -513.0f, 1, false},
        {"diagonal 362.9 each: 362 squared twice", 7, 362.9f, 362.9f, 1, true},
        {"diagonal 363 each: past 512", 7, 363.0f, 363.0f, 1, false},
        {"runs already started", 7, 300.0f, 0.0f, 0, false},
    };
    constexpr float kBallX = 9000.0f;
    for (const Case& c : cases) {
        standEveryoneOnHalfway();
        ballPlace(kBallX, 0.0f);
        mtBall->speed = 0;
        PersonRecord& t = mtPersons[7];
        t.pos[0] = kBallX - c.dx;
        t.pos[2] = c.dz;
        t.actionState = ACT_48_SET_PIECE_TAKER;
        t.actionStep = c.step;
        t.waitCount = 0;
        t.passKind = c.step == 7 ? SP_KIND_SHOT : SP_KIND_AIMED;
        t.passTarget = 0;
        BallHolder = 7;
        for (uint8_t& h : LastToucherHistory) h = 255;
        LastToucherHistory[0] = 7;  // the set piece is still his
        SetPieceRunFlags[0] = c.flag;
        PersonRecord& runner = mtPersons[9];
        ASSERT_NE(runner.motion, nullptr);
        runner.pos[0] = 9500.0f;  // in the box: he runs once the runs start
        runner.pos[2] = 0.0f;
        spState48(7);
        EXPECT_EQ(runner.actionState == ACT_21_RUN_IN, c.runs) << c.name;
        EXPECT_EQ(SetPieceRunFlags[0], c.runs ? 0 : c.flag) << c.name << ": the flag is spent only by the start";
        EXPECT_EQ(t.actionState, ACT_48_SET_PIECE_TAKER) << c.name << ": the taker is still running up";
        EXPECT_EQ(t.actionStep, c.step) << c.name << ": no kick this far from the ball";
        if (c.runs) {
            // The next frame, nearer still, starts nothing again.
            runner.actionState = ACT_1_RUN;
            spState48(7);
            EXPECT_EQ(runner.actionState, ACT_1_RUN) << c.name << ": the runs start once";
        }
    }
    SetPieceRunFlags[0] = SetPieceRunFlags[1] = 0;
}

// The camera's refresh: every person model rebuilds its pose and the
// person-model pass is requested again.
TEST_F(FreeKick, RefreshAllPersonObjectsRequestsEveryPose) {
    mtLookPassState()->request = 0;
    int withObject = 0;
    for (int i = 0; i < MT_PERSONS; ++i) {
        if (!mtPersons[i].motion) continue;
        if (EngineObject* o = mtMotionCtrlObject(mtPersons[i].motion)) o->refresh = 0, ++withObject;
    }
    ASSERT_GE(withObject, 22);
    spRefreshAllPersonObjects();
    for (int i = 0; i < MT_PERSONS; ++i) {
        if (!mtPersons[i].motion) continue;
        if (EngineObject* o = mtMotionCtrlObject(mtPersons[i].motion)) {
            EXPECT_EQ(o->refresh, 1) << "person " << i;
        }
    }
    EXPECT_EQ(mtLookPassState()->request, 1);
}

TEST_F(FreeKick, MatchFreeKickRestartsPlay) {
    taiRefreshControlBytes();  // both sides played by the computer
    MatchRun run;
    for (int f = 0; f < 900 && (run.kickoffs == 0 || mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY); ++f) c9MatchFrame(run);
    ASSERT_GE(run.kickoffs, 1u);
    ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_1_OPEN_PLAY);
    mtIndirectFreeKick = 0;
    SetPieceKicker = 16;  // fouled side 0's player 8
    SetPiecePartner = 8;
    setSpot(7500.0f, 3000.0f);
    ballPlace(7500.0f, 3000.0f);
    // Whoever of the fouled side takes it plays the plain kick (style 0), the
    // restart this scene stages; with style 2 the ball stood still on the
    // frame play restarted.
    for (int i = 1; i <= 11; ++i) c9PinAbilities(i, {{C9AB_FREE_KICK_STYLE, 0}});
    mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
    mtSetSeqState(SEQ_2_STEP, 0);
    bool sawTaker = false, sawWall = false;
    int taker = -1;
    int frames = 0;
    for (; frames < 3000 && mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY; ++frames) {
        c9MatchFrame(run);
        if (mtGetSeqState(SEQ_1_SITUATION) != SIT_2_FREE_KICK) continue;
        for (int i = 1; i <= 22; ++i) {
            if (mtPersons[i].actionState == ACT_48_SET_PIECE_TAKER && mtPersons[i].actionStep != 0) sawTaker = true, taker = i;
            if (mtPersons[i].actionState == ACT_53_WALL) sawWall = true;
        }
    }
    ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_1_OPEN_PLAY) << "the free kick never restarted play";
    EXPECT_TRUE(sawTaker);
    EXPECT_TRUE(sawWall) << "a kick 25 m out has a wall";
    ASSERT_GE(taker, 1);
    EXPECT_LE(taker, 11) << "the fouled side takes the kick";
    EXPECT_EQ(LastToucherHistory[0], taker) << "the taker put the ball back into play";
    EXPECT_NE(mtBall->speed, 0) << "the ball is on its way";
    for (int f = 0; f < 300; ++f) c9MatchFrame(run);
    EXPECT_FALSE(mtGetSeqState(SEQ_1_SITUATION) == SIT_2_FREE_KICK && mtGetSeqState(SEQ_2_STEP) == 1 &&
                 mtPersons[taker].actionState == ACT_48_SET_PIECE_TAKER)
        << "the match goes on after the kick";
}

// The taker chooser never names a player who cannot take the kick (carried
// off, or lying injured): his side's nearest player who can takes it, and a
// place kept for the restart is given up.
TEST_F(FreeKick, ChooserPassesOverAPlayerWhoCannotTakeIt) {
    struct Case {
        const char* what;
        int asked;           // the person asked, 1 the side's first
        bool kept;           // person 7's place is kept for the restart
        bool unavailable;    // person 7 is out
        uint8_t state7;      // person 7's action state
        int expected;
    } cases[] = {
        {"nearest, fit", 7, false, false, 1, 7},
        {"nearest, carried off", 7, false, true, 1, 4},
        {"nearest, lying injured", 7, false, false, 70, 4},
        {"kept by the side, fit", 1, true, false, 1, 7},
        {"kept by the side, carried off", 1, true, true, 1, 4},
        {"kept by the side, lying injured", 1, true, false, 70, 4},
    };
    for (const Case& c : cases) {
        SetUp();
        mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
        setSpot(-2000.0f, 1000.0f);
        for (int i = 1; i <= 22; ++i) {
            mtPersons[i].actionState = ACT_1_RUN;
            mtPersons[i].formationPos = 2;  // defenders: any may take one in his own half
            mtPersons[i].pos[0] = 9000.0f;
            mtPersons[i].pos[2] = float(i * 100);
            mtPersonSquad(&mtPersons[i])->usable = 1;
            mtPersonSquad(&mtPersons[i])->unavailable = 0;
        }
        mtPersons[4].pos[0] = -1500.0f;  // nearest the spot
        mtPersons[7].pos[0] = -2000.0f;  // on it
        mtPersons[7].pos[2] = 1000.0f;
        mtPersons[7].actionState = c.state7;
        injStoppage.injuredPerson = c.state7 == 70 ? 7 : 0;
        if (c.unavailable) {
            mtPersonSquad(&mtPersons[7])->usable = 0;
            mtPersonSquad(&mtPersons[7])->unavailable = 1;
        }
        takerPlace = c.kept ? 6 : MT_PERSON_NONE;
        EXPECT_EQ(spChooseTaker(c.asked), c.expected) << c.what;
    }
}

// A player carried off after the foul he was hurt in: the free kick he
// would have taken goes to a team-mate, he is treated beyond the touch line,
// and the kick is taken and play goes on without him.
TEST_F(FreeKick, FouledPlayerCarriedOffLeavesTheKickToATeamMate) {
    taiRefreshControlBytes();
    MatchRun run;
    for (int f = 0; f < 900 && (run.kickoffs == 0 || mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY); ++f) c9MatchFrame(run);
    ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_1_OPEN_PLAY);
    constexpr int kHurt = 8, kOffender = 16;
    SquadParamRecord* sq = mtPersonSquad(&mtPersons[kHurt]);
    ASSERT_NE(sq, nullptr);
    ASSERT_NE(mtPersons[kHurt].formationPos, 0) << "an outfield player";
    for (uint32_t slot = 0; slot < MT_SQUAD_SLOTS; ++slot) mtSquadRecord(mtPersons[kHurt].team, slot)->unavailable = 0;
    // Out for 21 days or more: once treated he leaves for good.
    AbsenceRecord& a = mtAbsenceOf(sq)->absence;
    bool longInjury = false;
    for (int kind = 0; kind < 18 && !longInjury; kind++)
        for (int cat = 0; cat < 6 && !longInjury; cat++)
            for (int level = 0; level < 6 && !longInjury; level++) {
                a = AbsenceRecord{kind, cat, level, 0};
                longInjury = taiGetInjuryClass(sq, 1) == 2;
            }
    ASSERT_TRUE(longInjury);
    mtIndirectFreeKick = 0;
    SetPieceKicker = kOffender;
    SetPiecePartner = kHurt;
    FouledPerson = kHurt;
    taiIncidentA.person = kHurt;
    RestartPresentation.injuredPerson = 0;
    InjuryRestartPending = 0;
    FoulSceneState.foulClass = 1;
    setSpot(5000.0f, -3000.0f);
    ballPlace(5000.0f, -3000.0f);
    mtPersons[kHurt].pos[0] = 5000.0f;
    mtPersons[kHurt].pos[2] = -3000.0f;
    mtSetSeqState(SEQ_1_SITUATION, SIT_16_INJURY_SCENE);  // the injury scene
    mtSetSeqState(SEQ_2_STEP, 0);
    int taker = -1, frames = 0;
    bool sawFreeKick = false, sawOff = false;
    for (; frames < 4000 && (!sawFreeKick || mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY); ++frames) {
        c9MatchFrame(run);
        if (mtGetSeqState(SEQ_1_SITUATION) != SIT_2_FREE_KICK) continue;
        sawFreeKick = true;
        const PersonRecord& h = mtPersons[kHurt];
        if (h.actionState == ACT_70_FOULED_PLAYER && std::fabs(h.pos[2]) >= 8729.0f && sq->unavailable) sawOff = true;
        for (int i = 1; i <= 22; ++i)
            if (mtPersons[i].actionState == ACT_48_SET_PIECE_TAKER && mtPersons[i].actionStep != 0) taker = i;
    }
    ASSERT_TRUE(sawFreeKick) << "the scene hands on to the foul's free kick";
    ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_1_OPEN_PLAY) << "the free kick never restarted play";
    ASSERT_GE(taker, 2);
    EXPECT_LE(taker, 11) << "the fouled side takes the kick";
    EXPECT_NE(taker, kHurt) << "not the player carried off";
    EXPECT_EQ(LastToucherHistory[0], taker) << "the taker put the ball back into play";
    EXPECT_TRUE(sawOff) << "carried off, he waits beyond the touch line";
    EXPECT_EQ(sq->usable, 0) << "hurt for weeks, he plays no more";
}

// A free kick 20 m out, replayed by its seed: the computer taker's run-up
// closes on the ball, the runs into the box start as he comes within 512 of
// it, and the kick puts the ball back into play. (Seed 41 served until the
// play flags were wired and the period-end scene played: his run-up then
// took one frame; then 1, of 93 in 1-149, until kicks were aimed against
// their curl: he then took no run-up and nobody ran; then 2, then 3, until
// the motion headers took their move values: of 1-40 all but 2, 3, 23, 26
// and 27 then serve; then 1.)
struct RunUpTrace {
    std::vector<int32_t> frames;  // per frame: taker step, distance to the ball, runners
    int taker = -1;
    int runUpFrames = 0;          // frames in the shot or aimed-ball run-up
    int firstRunFrame = -1;       // the frame the first run into the box started
    int32_t takerDistAtRuns = -1;
    int runners = 0;
    bool restarted = false;
    uint32_t seedWord = 0;
};

RunUpTrace playFreeKickRunUp(uint32_t seed) {
    RunUpTrace tr;
    c9MatchStart(0, 1);
    taiRefreshControlBytes();
    MatchRun run;
    for (int f = 0; f < 900 && (run.kickoffs == 0 || mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY); ++f) c9MatchFrame(run);
    if (mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY) return tr;
    mtSetRandomSeed(seed);
    mtIndirectFreeKick = 0;
    SetPieceKicker = 9;
    SetPiecePartner = 255;
    const float x = (mtPersons[9].side & 1) ? -10400.0f : 10400.0f;  // 20 m from the goal side 0 attacks
    setSpot(x, 1800.0f);
    ballPlace(x, 1800.0f);
    mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
    mtSetSeqState(SEQ_2_STEP, 0);
    bool was21[23] = {};
    for (int f = 0; f < 3000 && mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY; ++f) {
        c9MatchFrame(run);
        int t = -1;
        for (int i = 1; i <= 22; ++i)
            if (mtPersons[i].actionState == ACT_48_SET_PIECE_TAKER && mtPersons[i].actionStep != 0 &&
                mtPersons[i].actionStep != 54)
                t = i;
        if (t > 0) tr.taker = t;
        const PersonRecord* k = tr.taker > 0 ? &mtPersons[tr.taker] : nullptr;
        const int32_t d = k ? int32_t(dist(k->pos[0], k->pos[2], mtBall->pos[0], mtBall->pos[2])) : -1;
        int n = 0;
        for (int i = 1; i <= 22; ++i) {
            const bool r = mtPersons[i].actionState == ACT_21_RUN_IN;
            n += r;
            if (r && !was21[i] && tr.firstRunFrame < 0 && mtGetSeqState(SEQ_1_SITUATION) == SIT_2_FREE_KICK) {
                tr.firstRunFrame = f;
                tr.takerDistAtRuns = d;
            }
            was21[i] = r;
        }
        tr.runners = std::max(tr.runners, n);
        if (k && k->actionState == ACT_48_SET_PIECE_TAKER && (k->actionStep == 7 || k->actionStep == 16)) ++tr.runUpFrames;
        tr.frames.push_back(k ? int32_t(k->actionStep) : -1);
        tr.frames.push_back(d);
        tr.frames.push_back(n);
    }
    tr.restarted = mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY;
    tr.seedWord = mtGetRandomSeed();
    return tr;
}

// On some seeds the taker never runs up; of seeds 1-4, 1 and 4 serve.
TEST(FreeKickScene, RunUpStartsTheRunsIntoTheBoxAndReplaysBySeed) {
    const RunUpTrace a = playFreeKickRunUp(1);
    ASSERT_TRUE(a.restarted) << "the free kick never restarted play";
    ASSERT_GE(a.taker, 1);
    EXPECT_GE(a.runUpFrames, 4) << "the taker ran up to the ball";
    ASSERT_GE(a.firstRunFrame, 0) << "nobody ran into the box";
    EXPECT_GE(a.takerDistAtRuns, 0);
    EXPECT_LE(a.takerDistAtRuns, 512 + 32) << "the runs start as the taker comes within 512 of the ball";
    EXPECT_GE(a.runners, 2);
    EXPECT_EQ(LastToucherHistory[0], a.taker) << "the taker put the ball back into play";
    const RunUpTrace b = playFreeKickRunUp(1);
    EXPECT_EQ(a.frames, b.frames) << "the same seed plays the same free kick";
    EXPECT_EQ(a.seedWord, b.seedWord);
    EXPECT_EQ(a.firstRunFrame, b.firstRunFrame);
}

}  // namespace

// The taker's style as the restart keeps it: every style in a free kick at
// least 2048 into the attacked half (|z| below 5672 but for style 3), only
// style 4 elsewhere, none in a goal kick or while the kick mode hands over.
TEST_F(FreeKick, SetPieceStyleKeptBySituationAndSpot) {
    struct Case {
        const char* what;
        uint8_t sit;
        uint8_t restartKind;
        float x, z;
        uint32_t squadStyle;
        uint8_t kickMode, ready;
        int want;
    } cases[] = {
        {"free kick 2048 into the attacked half", SIT_2_FREE_KICK, 0, 2048.0f, 0.0f, 2, 0, 1, 2},
        {"free kick 2047 into it", SIT_2_FREE_KICK, 0, 2047.0f, 0.0f, 2, 0, 1, 0},
        {"free kick in the own half", SIT_2_FREE_KICK, 0, -6000.0f, 0.0f, 2, 0, 1, 0},
        {"free kick, |z| 5671", SIT_2_FREE_KICK, 0, 6000.0f, 5671.0f, 5, 0, 1, 5},
        {"free kick, |z| 5672", SIT_2_FREE_KICK, 0, 6000.0f, -5672.0f, 5, 0, 1, 0},
        {"style 3 wide out", SIT_2_FREE_KICK, 0, 6000.0f, 8000.0f, 3, 0, 1, 3},
        {"second free-kick kind", SIT_2_FREE_KICK, 9, 6000.0f, 0.0f, 2, 0, 1, 0},
        {"corner keeps style 4", SIT_4_CORNER, 2, 13433.0f, 8665.0f, 4, 0, 1, 4},
        {"corner drops style 2", SIT_4_CORNER, 2, 13433.0f, 8665.0f, 2, 0, 1, 0},
        {"penalty keeps style 4", SIT_24_PENALTY, 3, 10649.0f, 0.0f, 4, 0, 1, 4},
        {"goal kick: none", SIT_9_GOAL_KICK, 5, -12217.0f, 2088.0f, 4, 0, 1, 0},
        {"kick mode handing over", SIT_2_FREE_KICK, 0, 6000.0f, 0.0f, 2, 2, 0, 0},
        {"kick mode ready", SIT_2_FREE_KICK, 0, 6000.0f, 0.0f, 2, 2, 1, 2},
        {"style 8 is a free-kick style", SIT_2_FREE_KICK, 0, 6000.0f, 0.0f, 8, 0, 1, 8},
        {"style 15, the field's top", SIT_2_FREE_KICK, 0, 6000.0f, 0.0f, 15, 0, 1, 15},
        {"style 1, the bit above the foot", SIT_2_FREE_KICK, 0, 6000.0f, 0.0f, 1, 0, 1, 1},
    };
    SquadParamRecord* sq = mtPersonSquad(&mtPersons[7]);
    ASSERT_NE(sq, nullptr);
    const uint32_t saved = sq->ability[0];
    for (const Case& c : cases) {
        mtSetSeqState(SEQ_1_SITUATION, c.sit);
        mtRestartKind = c.restartKind;
        setSpot(c.x, c.z);
        // The foot bit and the spot-kick field beside it are set against the
        // style: neither may leak into it.
        sq->ability[0] = (saved & ~0xFFu) | 1u | (7u << 5) | (c.squadStyle << 1);
        KickMode = c.kickMode;
        KickModeReady = c.ready;
        KickStrikeKind = 0;
        EXPECT_EQ(spKickModeOfKicker(7), c.want) << c.what;
        // Whatever style it answers, the asking marks the next play a set-piece
        // kick: 8 in the strike-kind byte, the byte the launch sets to 16 or 9
        // and the penalty to 15 at their strikes, and whose 8 and 15 the
        // watchers' reactions read as a set piece under way.
        EXPECT_EQ(KickStrikeKind, 8) << c.what;
    }
    // A set-piece drill of mode five's first sub-mode, first kind, takes no style.
    mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
    setSpot(6000.0f, 0.0f);
    KickMode = 0;
    KickModeReady = 1;
    sq->ability[0] = (saved & ~0xFFu) | (2u << 1);
    EXPECT_EQ(spKickModeOfKicker(7), 2) << "outside mode five";
    const uint32_t savedMode = mtGameModeWord;
    mtGameModeWord = 5;
    const Mode5Words savedFive = mtMode5;
    mtMode5SetSubMode(0);
    mtMode5SetSubKind(1);
    EXPECT_EQ(spKickModeOfKicker(7), 0) << "mode five, sub-mode 0, kind 1";
    mtMode5SetSubKind(2);
    EXPECT_EQ(spKickModeOfKicker(7), 2) << "mode five, sub-mode 0, kind 2";
    mtMode5 = savedFive;
    mtGameModeWord = savedMode;
    sq->ability[0] = saved;
    mtRestartKind = 0;
}

// The kick-off posts the distance caption, the whole metres (256 units)
// from the ball to the middle of the goal the taker attacks, only for a
// ball strictly inside the half he attacks.
TEST_F(FreeKick, KickOffPostsTheMetresToGoalOnlyInTheAttackedHalf) {
    const float s = mtSideBitSign(&mtPersons[7]);
    struct Case {
        float x, z;  // x times the taker's attack sign
        bool posted;
    } cases[] = {
        {6000.0f, 820.0f, true}, {13465.0f - 2560.0f, 0.0f, true}, {1.0f, 0.0f, true},
        {0.0f, 0.0f, false}, {-6000.0f, 820.0f, false},
    };
    for (const Case& c : cases) {
        setSpot(c.x * s, c.z);
        mtHud.w[26] = mtHud.w[27] = 0;
        spFreeKickKickOff(0);
        ASSERT_EQ(mtBall->pos[0], c.x * s) << "the ball on the spot";
        EXPECT_EQ((mtHud.w[26] & 3u) == 3u, c.posted) << c.x;
        const double d = std::hypot(double(13465.0f - c.x), double(c.z));
        EXPECT_EQ(mtHud.w[27], c.posted ? uint32_t(int(d) / 256) : 0u) << c.x;
    }
}

// The spot lies in the attacked half only strictly past halfway, by the
// taker's side: the same spot is in it for one side and not for the other.
TEST_F(FreeKick, SpotInTheAttackedHalfIsStrictlyPastHalfway) {
    struct Case {
        int taker;
        float x;  // times the taker's attack sign
        int want;
    } cases[] = {
        {7, 1.0f, 1}, {7, 0.0f, 0}, {7, -1.0f, 0}, {7, 9000.0f, 1},
        {18, 1.0f, 1}, {18, 0.0f, 0}, {18, -6000.0f, 0},
    };
    for (const Case& c : cases) {
        SetPieceKicker = uint8_t(c.taker);
        setSpot(c.x * mtSideBitSign(&mtPersons[c.taker]), 0.0f);
        EXPECT_EQ(spSpotInAttackedHalf(), c.want) << c.taker << " at " << c.x;
    }
    ASSERT_NE(mtSideBitSign(&mtPersons[7]), mtSideBitSign(&mtPersons[18])) << "one taker of each side";
}

// Mode five's free-kick drill (sub-mode 0, kind 1) has no attacked half:
// the spot test is false there, so the drill's set-up never switches the
// aimed kick mode on however the taker stands.
TEST_F(FreeKick, TheModeFiveFreeKickDrillHasNoAttackedHalf) {
    const uint32_t savedMode = mtGameModeWord;
    const Mode5Words savedFive = mtMode5;
    mtGameModeWord = 5;
    mtMode5 = Mode5Words{};
    mtMode5.subMode = 0;
    mtMode5.subKind = 1;
    SetPieceKicker = 7;
    setSpot(6000.0f * mtSideBitSign(&mtPersons[7]), 0.0f);
    EXPECT_EQ(spSpotInAttackedHalf(), 0);
    mtMode5.subKind = 2;
    EXPECT_EQ(spSpotInAttackedHalf(), 1) << "another drill keeps the halves";
    mtGameModeWord = savedMode;
    mtMode5 = savedFive;
}

// The aimed kick is the computer taker's in the attacked half, and of mode
// five's drills only sub-mode 0's outside its free-kick drill (kind 1) keep it.
TEST_F(FreeKick, AimedKickIsAComputerTakersPastHalfwayAndOfModeFiveSubModeZero) {
    const uint32_t savedMode = mtGameModeWord;
    const Mode5Words savedFive = mtMode5;
    const uint8_t savedControl = mtPersons[7].controlByte;
    struct Case {
        uint32_t mode, subMode, subKind;
        uint8_t control;
        float x;  // times the taker's attack sign
        int want;
    } const cases[] = {
        {0, 0, 0, 0, 6000.0f, 1},  {0, 0, 0, 1, 6000.0f, 0},  {0, 0, 0, 0, -6000.0f, 0},
        {5, 0, 0, 0, 6000.0f, 1},  {5, 0, 2, 0, 6000.0f, 1},  {5, 0, 1, 0, 6000.0f, 0},
        {5, 1, 0, 0, 6000.0f, 0},  {5, 2, 0, 0, 6000.0f, 0},  {5, 4, 2, 0, 6000.0f, 0},
        {5, 0, 2, 1, 6000.0f, 0},  {5, 0, 2, 0, -6000.0f, 0},
    };
    for (const Case& c : cases) {
        mtGameModeWord = c.mode;
        mtMode5 = Mode5Words{};
        mtMode5.subMode = c.subMode;
        mtMode5.subKind = c.subKind;
        mtPersons[7].controlByte = c.control;
        SetPieceKicker = 7;
        setSpot(c.x * mtSideBitSign(&mtPersons[7]), 0.0f);
        EXPECT_EQ(spAimedKickAllowed(7), c.want)
            << "mode " << c.mode << " sub " << c.subMode << " kind " << c.subKind << " control " << int(c.control) << " x "
            << c.x;
    }
    mtPersons[7].controlByte = savedControl;
    mtGameModeWord = savedMode;
    mtMode5 = savedFive;
}

// The run-up place of the other restarts' takers: the spot kicks by style
// (and the kick mode survives them), the corner and the goal kick by their
// own rows.
TEST_F(FreeKick, RunUpPlaceOfTheSpotKicksCornersAndGoalKicks) {
    struct Case {
        const char* what;
        uint8_t sit;
        uint32_t style;
        float r;
        uint8_t modeAfter;
    } cases[] = {
        {"penalty style 0", SIT_24_PENALTY, 0, 752.0f, 2},   {"penalty style 1", SIT_24_PENALTY, 1, 320.0f, 2},
        {"penalty style 2", SIT_24_PENALTY, 2, 960.0f, 2},   {"penalty style 3", SIT_24_PENALTY, 3, 1280.0f, 2},
        {"shoot-out style 4", SIT_8_SHOOTOUT, 4, 1280.0f, 2}, {"corner style 0", SIT_4_CORNER, 0, 688.0f, 0},
        {"corner style 4", SIT_4_CORNER, 4, 768.0f, 0},     {"goal kick", SIT_9_GOAL_KICK, 0, 768.0f, 0},
        {"free kick style 0", SIT_2_FREE_KICK, 0, 768.0f, 0},
    };
    for (const Case& c : cases) {
        mtSetSeqState(SEQ_1_SITUATION, c.sit);
        ballPlace(6000.0f, 0.0f);
        PersonRecord& t = mtPersons[7];
        t.setPieceStyle = c.style;
        spSetKickMode(2);
        spPlaceTakerForRunUp(7, 0);
        EXPECT_NEAR(dist(t.pos[0], t.pos[2], 6000.0f, 0.0f), c.r, 1.0f) << c.what;
        EXPECT_EQ(KickMode, c.modeAfter) << c.what;
        EXPECT_EQ(BallHolder, 7) << c.what;
    }
    spSetKickMode(0);
}

// The bank of set-piece motions the taker's style and the situation need.
bool loadBankForTaker() {
    if (const uint32_t bank = taiGetNeededSetPieceBank(SetPieceKicker)) taiLoadSetPieceBank(bank);
    for (int i = 0; i < 200 && !taiIsSetPieceBankLoaded(); i++) {
        sndKitServer();
        fileQueueStep();
    }
    return taiIsSetPieceBankLoaded() != 0;
}
// The wall's poses are motions of the taker's set-piece bank.
bool loadTakersBank() { return loadBankForTaker() && motExtraMotionForKind(SP_WALL_POSE_A) != MOTION_NONE; }

// Only a mode-five drill of the first sub-mode's second kind keeps a wall
// member from acting, and only one the drill leaves out.
TEST_F(FreeKick, WallMayActUnlessAModeFiveDrillLeavesHimOut) {
    struct Case {
        const char* what;
        uint32_t gameMode, subMode, subKind;
        bool enabled;
        int want;
    } cases[] = {
        {"a league match", 0, 0, 2, false, 1},
        {"drill kind 2, left out", 5, 0, 2, false, 0},
        {"drill kind 2, taking part", 5, 0, 2, true, 1},
        {"drill kind 1, left out", 5, 0, 1, false, 1},
        {"second sub-mode, kind 2, left out", 5, 1, 2, false, 1},
    };
    const int m = 14;  // side 1's third person: bit 2 of its team's mask
    const uint32_t savedMode = mtGameModeWord;
    const Mode5Words savedFive = mtMode5;
    const uint32_t savedMask[2] = {Mode5ParticipationMask[0], Mode5ParticipationMask[1]};
    const int bit = 1 << (m - 12);
    for (const Case& c : cases) {
        mtGameModeWord = c.gameMode;
        mtMode5SetSubMode(c.subMode);
        mtMode5SetSubKind(c.subKind);
        uint32_t& mask = Mode5ParticipationMask[mtPersons[m].team & 1];
        mask = uint16_t(c.enabled ? 0xFFFF : 0xFFFF & ~bit);
        EXPECT_EQ(spWallMayAct(m), c.want) << c.what;
    }
    mtGameModeWord = savedMode;
    mtMode5 = savedFive;
    Mode5ParticipationMask[0] = savedMask[0];
    Mode5ParticipationMask[1] = savedMask[1];
}

// A member's idle pose, at its end, holds still for a new countdown and
// now and then looks at another member: any of them, not only the first two.
TEST_F(FreeKick, WallIdleStepHoldsThePoseAndLooksAtAnyMember) {
    ASSERT_TRUE(loadTakersBank());
    const int members[5] = {13, 14, 15, 16, 17};
    for (int i : members) {
        mtPersons[i].actionState = ACT_53_WALL;
        spPlaceWallMember(i, 1);
    }
    const int m = members[0];
    PersonRecord& p = mtPersons[m];
    ASSERT_NE(p.motion, nullptr);
    const MotionHeader* h = sysMotionGetHeader(int(p.motion->motionId));
    ASSERT_NE(h, nullptr);
    std::set<int> looked;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        mtSetRandomSeed(seed);
        sysMotionStartAtFrame(p.motion, int(p.motion->motionId), float(2 * h->sectionEnd));
        p.motion->playCount = MOTION_ENDED;
        p.stateTimer = 0;
        mtPersonAttendTo(m, 0);
        spWallIdleStep(m);
        EXPECT_GE(p.stateTimer, 48) << "seed " << seed;
        EXPECT_LE(p.stateTimer, 207) << "seed " << seed;
        EXPECT_EQ(p.motion->speed, 0.0f) << "held still, seed " << seed;
        EXPECT_EQ(p.motion->frame, float(2 * h->sectionStart)) << "back to the pose's start, seed " << seed;
        const int t = mtPersonGetAttendTarget(m);
        if (t != 0) {
            EXPECT_NE(t, m);
            EXPECT_EQ(mtPersons[t].actionState, ACT_53_WALL);
            looked.insert(t);
        }
    }
    EXPECT_GE(looked.size(), 3u) << "looks spread over the other members";
    EXPECT_TRUE(looked.count(members[3]) || looked.count(members[4])) << "the later members are looked at too";
    // The countdown's last frame lets him look about and plays the pose on.
    p.stateTimer = 1;
    mtPersonSetAttention(m, 0);
    spWallIdleStep(m);
    EXPECT_EQ(p.stateTimer, 0);
    EXPECT_EQ(mtPersonGetAttention(m), 1);
    EXPECT_EQ(p.motion->speed, sysMotionBankPtr->baseFrameStep);
}

// A member whose pose the idle step held still plays it out at double pace
// when he leaves: he is back in play, not left standing in the wall.
TEST_F(FreeKick, AMemberHeldStillStillLeavesTheWall) {
    ASSERT_TRUE(loadTakersBank());
    const int m = 14;
    PersonRecord& p = mtPersons[m];
    p.actionState = ACT_53_WALL;
    spPlaceWallMember(m, 1);
    ASSERT_NE(p.motion, nullptr);
    const int32_t length = sysMotionLength(int(p.motion->motionId));
    p.motion->speed = 0.0f;  // as the idle step leaves a pose at its still spell
    p.actionStep = 7;
    spState53(m);
    EXPECT_EQ(p.motion->speed, 2.0f * sysMotionBankPtr->baseFrameStep);
    int frames = 1;
    for (; frames < 2 * length && p.actionState == ACT_53_WALL; ++frames) {
        sysMotionStep(p.motion);
        spState53(m);
    }
    EXPECT_EQ(p.actionState, ACT_7_MOVE_TO_POSITION) << "left after " << frames << " frames";
    EXPECT_LE(frames, length / 2 + 2) << "at double pace";
}

// The run-up's start (step 2): the bank entry and the next step by the kind,
// the style and the situation once the kick mode is ready; without it the
// taker runs up from where he stands.
TEST_F(FreeKick, RunUpStartsByKindStyleAndSituation) {
    ASSERT_TRUE(loadTakersBank());
    constexpr int kStand = -1;      // the motion he stood in plays on
    constexpr int kRun582 = -582;   // motion ids, not bank entries
    struct Case {
        const char* what;
        uint8_t kind;
        uint32_t style;
        uint8_t sit;
        uint8_t ready, curl, curledRun;
        float x;    // where the taker stands
        int entry;  // bank entry, or kStand, or minus a motion id
        uint16_t step;
    } cases[] = {
        {"pass, style 1", SP_KIND_PASS, 1, SIT_2_FREE_KICK, 1, 0, 0, 9000.0f, 30, 32},
        {"pass, style 8", SP_KIND_PASS, 8, SIT_2_FREE_KICK, 1, 0, 0, 9000.0f, 30, 32},
        {"pass, style 5", SP_KIND_PASS, 5, SIT_2_FREE_KICK, 1, 0, 0, 9000.0f, 31, 32},
        {"pass, not ready", SP_KIND_PASS, 5, SIT_2_FREE_KICK, 0, 0, 0, 9000.0f, kStand, 32},
        {"corner pass, style 0", SP_KIND_PASS, 0, SIT_4_CORNER, 1, 0, 0, 13400.0f, 2, 33},
        {"corner pass beyond the line", SP_KIND_PASS, 0, SIT_4_CORNER, 1, 0, 0, 13500.0f, 3, 33},
        {"corner pass, style 4", SP_KIND_PASS, 4, SIT_4_CORNER, 1, 0, 0, 13400.0f, 2, 33},
        {"corner pass, style 1", SP_KIND_PASS, 1, SIT_4_CORNER, 1, 0, 0, 13400.0f, 30, 32},
        {"goal-kick pass, style 0", SP_KIND_PASS, 0, SIT_9_GOAL_KICK, 1, 0, 0, -12217.0f, 28, 33},
        {"aimed, style 3", SP_KIND_AIMED, 3, SIT_2_FREE_KICK, 1, 0, 0, 9000.0f, 23, 16},
        {"aimed, style 7", SP_KIND_AIMED, 7, SIT_2_FREE_KICK, 1, 0, 0, 9000.0f, 19, 16},
        {"aimed, style 7 in a corner", SP_KIND_AIMED, 7, SIT_4_CORNER, 1, 0, 0, 13400.0f, 1, 16},
        {"aimed, style 0", SP_KIND_AIMED, 0, SIT_2_FREE_KICK, 1, 0, 0, 9000.0f, 34, 16},
        {"aimed, style 8", SP_KIND_CHIP, 8, SIT_2_FREE_KICK, 1, 0, 0, 9000.0f, 22, 16},
        {"aimed, not ready", SP_KIND_AIMED, 0, SIT_2_FREE_KICK, 0, 0, 0, 9000.0f, kRun582, 17},
        {"shot, style 0", SP_KIND_SHOT, 0, SIT_2_FREE_KICK, 1, 0, 0, 9000.0f, 20, 7},
        {"shot, style 0 curled", SP_KIND_SHOT, 0, SIT_2_FREE_KICK, 1, 1, 0, 9000.0f, 7, 7},
        {"shot, style 1", SP_KIND_SHOT, 1, SIT_2_FREE_KICK, 1, 0, 0, 9000.0f, 7, 7},
        {"shot, style 3", SP_KIND_SHOT, 3, SIT_2_FREE_KICK, 1, 1, 0, 9000.0f, 23, 7},
        {"shot, style 3 curled run", SP_KIND_SHOT, 3, SIT_2_FREE_KICK, 1, 1, 1, 9000.0f, 24, 7},
        {"shot, style 5", SP_KIND_SHOT, 5, SIT_2_FREE_KICK, 1, 0, 0, 9000.0f, 17, 7},
        {"shot, style 6", SP_KIND_SHOT, 6, SIT_2_FREE_KICK, 1, 0, 0, 9000.0f, 8, 7},
        {"shot, not ready", SP_KIND_SHOT, 0, SIT_2_FREE_KICK, 0, 0, 0, 9000.0f, kRun582, 8},
        {"style 2 dribbles", SP_KIND_SHOT, 2, SIT_2_FREE_KICK, 1, 0, 0, 9000.0f, 21, 6},
    };
    PersonRecord& t = mtPersons[7];
    SquadParamRecord* sq = mtPersonSquad(&t);
    ASSERT_NE(sq, nullptr);
    const uint32_t saved9 = sq->ability[9];
    int checked = 0;
    for (const Case& c : cases) {
        mtSetSeqState(SEQ_1_SITUATION, c.sit);
        ballPlace(std::min(c.x + 300.0f, 13433.0f), 0.0f);
        t.pos[0] = c.x;  // the taker's x: a corner taker may stand beyond the goal line
        t.pos[2] = 0.0f;
        t.facing = 0;
        t.storedAngles[1] = 0;
        t.restartFacing = 0;
        t.controlByte = 1;
        t.kickPower = 8;
        t.passKind = c.kind;
        t.setPieceStyle = c.style;
        KickModeReady = c.ready;
        KickCurlFlag = c.curl;
        sq->ability[9] = c.curledRun ? (saved9 | 0x80000000u) : (saved9 & 0x7FFFFFFFu);
        ASSERT_TRUE(loadBankForTaker()) << c.what;
        sysMotionStartAtFrame(t.motion, 447, 0.0f);
        t.actionState = ACT_48_SET_PIECE_TAKER;
        t.actionStep = 2;
        spState48(7);
        EXPECT_EQ(t.actionStep, c.step) << c.what;
        const int want = c.entry == kStand ? 447 : c.entry < 0 ? -c.entry : motExtraMotionForKind(c.entry);
        if (want == MOTION_NONE) continue;  // the corner bank has no entry 30
        ++checked;
        EXPECT_EQ(int(t.motion->motionId), want) << c.what;
    }
    EXPECT_GE(checked, 23) << "the entries come from the loaded banks";
    sq->ability[9] = saved9;
    KickCurlFlag = 0;
}

// The kick mode's feint by style and the second-feint byte: the partner steps
// over the ball (entry 9, the taker runs up at once) or turns round it
// (entry 12, 202 degrees over the motion, the taker waits until its frame
// 28); the dribbling style waits 40 frames first.
TEST_F(FreeKick, PartnerFeintsByStyleBeforeTheTakerRunsUp) {
    struct Case {
        uint32_t style;
        uint8_t secondFeint;
        int entry;
        uint16_t takerStep;
    } cases[] = {
        {0, 0, 12, 59}, {1, 1, 12, 59}, {2, 0, 9, 2},  {3, 1, 9, 2},  {3, 0, 12, 59},
        {5, 1, 9, 2},   {7, 0, 9, 2},   {7, 1, 12, 59}, {8, 1, 9, 2}, {8, 0, 12, 59},
    };
    readyAimedKick(2);
    SetPieceKicker = 7;
    spTakerKickOffSetup(7);
    ASSERT_NE(SetPiecePartner, 255);
    ASSERT_TRUE(loadBankForTaker());
    const int q = SetPiecePartner;
    PersonRecord& t = mtPersons[7];
    PersonRecord& r = mtPersons[q];
    const uint8_t savedFeint = KickSecondFeint;
    for (const Case& c : cases) {
        const std::string what = "style " + std::to_string(c.style) + " second feint " + std::to_string(c.secondFeint);
        spSetKickMode(2);
        KickSecondFeint = c.secondFeint;
        t.setPieceStyle = c.style;
        t.controlByte = 1;
        t.commandWord = 0;
        t.passKind = SP_KIND_SHOT;
        t.actionState = ACT_48_SET_PIECE_TAKER;
        t.actionStep = 55;
        r.actionState = ACT_48_SET_PIECE_TAKER;
        r.actionStep = 54;
        r.facing = 0;
        spState48(7);
        const uint16_t id = motExtraMotionForKind(c.entry);
        if (id == MOTION_NONE) {
            EXPECT_EQ(t.actionStep, 2) << what << ": no feint to wait for";
            continue;
        }
        EXPECT_EQ(t.actionStep, c.takerStep) << what;
        EXPECT_EQ(r.actionStep, 62) << what;
        EXPECT_EQ(int(r.motion->motionId), int(id)) << what;
        const int32_t frames = sysMotionLength(id);
        EXPECT_EQ(int32_t(r.turnRate), (c.entry == 12 ? 36773 : 8192) / frames) << what;
        int32_t wait = c.style == 2 ? 40 : 0;
        if (c.entry == 9) wait += 10;  // the step-over feint
        EXPECT_EQ(int(r.timerA), taiFramesToSteps(wait)) << what;
        if (c.entry != 12) continue;
        // The turning feint lets the waiting taker go at its frame 28 and
        // stands the partner aside once it ends.
        int f = 0;
        for (; f < 400 && t.actionStep == 59; ++f) {
            spState48(q);
            if (t.actionStep == 59) sysMotionStep(r.motion);
        }
        EXPECT_EQ(t.actionStep, 2) << what;
        EXPECT_GE(r.motion->frame, 28.0f) << what;
        for (f = 0; f < 400 && r.actionStep != 57 && r.actionState == ACT_48_SET_PIECE_TAKER; ++f) {
            sysMotionStep(r.motion);
            spState48(q);
        }
        EXPECT_EQ(r.actionState, ACT_48_SET_PIECE_TAKER) << what;
        EXPECT_EQ(r.actionStep, 57) << what << ": stands aside after the feint";
    }
    KickSecondFeint = savedFeint;
}

// The taker's waiting pose and facing at the ball: a bank entry by the
// situation and the style; the third style turns 0xE00 and the spot kicks
// 0x2000 (style 1) or 0x400 to the foot's side, the fifth style looks at the
// goal 0x400 to the other side.
TEST_F(FreeKick, TakerWaitsInHisPoseFacingByStyle) {
    constexpr int32_t kGoal = 1 << 20;  // marks the rows that face the goal
    struct Case {
        const char* what;
        uint8_t sit;
        uint32_t style;
        int entry;
        int32_t footTurn;  // added to the ball's direction for foot 1, taken off for foot 0
    } cases[] = {
        {"free kick, style 0", SIT_2_FREE_KICK, 0, 15, 0},     {"free kick, style 1", SIT_2_FREE_KICK, 1, 15, 0},
        {"free kick, style 3", SIT_2_FREE_KICK, 3, 15, 0xE00}, {"free kick, style 2", SIT_2_FREE_KICK, 2, 67, 0},
        {"free kick, style 8", SIT_2_FREE_KICK, 8, 63, 0},     {"free kick, style 6", SIT_2_FREE_KICK, 6, 16, 0},
        {"free kick, style 5", SIT_2_FREE_KICK, 5, 16, kGoal}, {"corner, style 0", SIT_4_CORNER, 0, 4, 0},
        {"corner, style 1", SIT_4_CORNER, 1, 4, 0},            {"corner, style 4", SIT_4_CORNER, 4, 16, 0},
        {"penalty, style 1", SIT_24_PENALTY, 1, 65, 0x2000},    {"penalty, style 2", SIT_24_PENALTY, 2, 16, 0},
        {"penalty, style 3", SIT_24_PENALTY, 3, 67, 0xE00},     {"penalty, style 4", SIT_24_PENALTY, 4, 63, 0},
        {"penalty, style 0", SIT_24_PENALTY, 0, 15, 0x400},     {"shoot-out, style 0", SIT_8_SHOOTOUT, 0, 15, 0x400},
    };
    PersonRecord& t = mtPersons[7];
    const int foot = int(mtPersonSquad(&t)->ability[0] & 1u);
    int checked = 0;
    for (const Case& c : cases) {
        mtSetSeqState(SEQ_1_SITUATION, c.sit);
        ballPlace(6000.0f, 2000.0f);
        t.setPieceStyle = c.style;
        t.timerA = 9;
        // Without the bank nothing plays the run-up forward: he stands at
        // his spot and faces from there.
        resRelease(SP_BANK_SLOT);
        SetPieceBankByte = 255;  // none held: the next load reads it again
        spPlaceTakerForRunUp(7, 0);
        const uint32_t base = c.footTurn == kGoal ? mtAngleTo(t.pos[0], t.pos[2], 13465.0f, 0.0f)
                                                  : mtAngleTo(t.pos[0], t.pos[2], 6000.0f, 2000.0f);
        const int32_t turn = c.footTurn == kGoal ? -0x400 : c.footTurn;
        const uint16_t want = uint16_t(foot ? base + uint32_t(turn) : base - uint32_t(turn));
        EXPECT_LE(mtAngleDiff(t.facing, want), 2u) << c.what << " facing " << t.facing << " want " << want;
        t.timerA = 9;
        ASSERT_TRUE(loadBankForTaker()) << c.what;
        sysMotionStartAtFrame(t.motion, 447, 0.0f);
        spPlaceTakerForRunUp(7, 0);
        EXPECT_EQ(t.timerA, 0) << c.what;
        EXPECT_LE(mtAngleDiff(t.facing, want), 2u) << c.what << ": the run-up played forward moves him, not his facing";
        const uint16_t id = motExtraMotionForKind(c.entry);
        if (id == MOTION_NONE) continue;  // the loaded bank lacks that pose
        ++checked;
        EXPECT_EQ(int(t.motion->motionId), int(id)) << c.what;
    }
    EXPECT_GE(checked, 12) << "the poses come from the loaded banks";
}

// A staying member in the second pose now and then (one draw in five) turns
// away from the kick on the spot, 0x3D00 and up to 1023 more, and then goes
// back to play; one at a time, and never from the first pose.
TEST_F(FreeKick, AStayingMemberMayTurnAwayFromTheKick) {
    ASSERT_TRUE(loadTakersBank());
    if (motExtraMotionForKind(41) == MOTION_NONE || motExtraMotionForKind(SP_WALL_POSE_B) == MOTION_NONE)
        GTEST_SKIP() << "the loaded bank has no turn-away";
    ballPlace(8000.0f, 0.0f);
    const int m = 14, other = 15;
    PersonRecord& p = mtPersons[m];
    struct Case {
        const char* what;
        uint16_t pose;
        bool otherTurning;
    } cases[] = {{"second pose", SP_WALL_POSE_B, false}, {"first pose", SP_WALL_POSE_A, false},
                 {"another member turns already", SP_WALL_POSE_B, true}};
    for (const Case& c : cases) {
        mtPersons[other].actionState = ACT_53_WALL;
        mtPersons[other].actionStep = c.otherTurning ? 80 : 4;
        int turned = 0;
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            mtSetRandomSeed(seed);
            p.pos[0] = 7000.0f;
            p.pos[2] = 0.0f;
            p.plan = uint16_t(int16_t(7000));
            p.aiPlanStep = 0;
            p.facing = uint16_t(mtAngleTo(7000.0f, 0.0f, 8000.0f, 0.0f));
            sysMotionStartAtFrame(p.motion, motExtraMotionForKind(c.pose), 0.0f);
            p.actionState = ACT_53_WALL;
            p.actionStep = 4;
            spState53(m);
            if (p.actionStep != 80) continue;
            ++turned;
            const uint16_t turn = uint16_t(p.kickDir - p.facing);
            EXPECT_GE(turn, 0x3D00) << c.what;
            EXPECT_LT(turn, 0x3D00 + 1024) << c.what;
            const int32_t frames = sysMotionLength(int(p.motion->motionId)) - 2;
            EXPECT_EQ(int32_t(p.turnRate), turn / frames) << c.what;
            for (int f = 0; f < 400 && p.actionState == ACT_53_WALL; ++f) {
                sysMotionStep(p.motion);
                spState53(m);
            }
            EXPECT_EQ(p.actionState, ACT_7_MOVE_TO_POSITION) << c.what << ": back to play after the turn";
            // The motion's last frames carry no turn: most of it, not all.
            EXPECT_LT(mtAngleDiff(p.facing, p.kickDir), uint32_t(turn / 10)) << c.what << ": turned away";
            EXPECT_EQ(p.pos[0], 7000.0f) << c.what << ": on the spot";
        }
        if (c.pose == SP_WALL_POSE_B && !c.otherTurning) {
            EXPECT_GT(turned, 2) << c.what;
            EXPECT_LT(turned, 20) << c.what << ": about one in five";
        } else {
            EXPECT_EQ(turned, 0) << c.what;
        }
    }
}

// One match frame of the taker alone, in the match's order: his motion
// advances, his state runs, his run moves him.
void takerFrame(PersonRecord& t) {
    if (t.motion) sysMotionStep(t.motion);
    spState48(t.index);
    mtPersonApplyVelocity(&t);
}

// The placement plays the style's run-up (a free kick of style 0: bank entry
// 7) forward from the ball to its contact frame and stands the taker where it
// ends on the ball; his partner stands where bank entry 14's contact does.
TEST_F(FreeKick, RunUpPlayedForwardEndsOnTheBall) {
    constexpr float kBx = 6000.0f, kBz = 0.0f;
    ballPlace(kBx, kBz);
    PersonRecord& t = mtPersons[7];
    t.setPieceStyle = 0;
    ASSERT_TRUE(loadBankForTaker());
    const uint16_t run = motExtraMotionForKind(7);
    ASSERT_NE(run, MOTION_NONE) << "the free-kick bank holds the curled run-up";
    KickModeReady = 1;
    spPlaceTakerForRunUp(7, 0);
    const float r = dist(t.pos[0], t.pos[2], kBx, kBz);
    EXPECT_GT(std::fabs(r - 768.0f), 64.0f) << "not the table's 768: " << r;
    EXPECT_LT(t.pos[0], kBx - 256.0f) << "behind the ball by the length of the run";
    // Played again from his place, the run meets the ball; playing it
    // forward leaves him where he stands.
    const float x = t.pos[0], z = t.pos[2];
    const uint16_t facing = t.facing;
    ASSERT_EQ(spPlayToContact(7, run, SP_CONTACT_SHOT, 4), 1);
    EXPECT_LE(dist(BodyPoint[0], BodyPoint[2], kBx, kBz), 8.0f);
    EXPECT_EQ(t.pos[0], x);
    EXPECT_EQ(t.pos[2], z);
    EXPECT_EQ(t.facing, facing);
    EXPECT_EQ(t.runSpeed, 0);

    // The partner of the aimed kick: entry 14's contact point is on the ball.
    readyAimedKick(2);
    ballPlace(kBx, kBz);
    spPlacePartner(7);
    ASSERT_NE(SetPiecePartner, 255);
    PersonRecord& q = mtPersons[SetPiecePartner];
    const uint16_t partnerRun = motExtraMotionForKind(14);
    ASSERT_NE(partnerRun, MOTION_NONE);
    EXPECT_GT(std::fabs(dist(q.pos[0], q.pos[2], kBx, kBz) - 416.0f), 64.0f) << "not the stand-off of a bank without it";
    q.runSpeed = 0;
    ASSERT_EQ(spPlayToContact(q.index, partnerRun, SP_CONTACT_EVENT, 0), 1);
    EXPECT_LE(dist(BodyPoint[0], BodyPoint[2], kBx, kBz), 8.0f);
}

// A computer taker's shot scripted from the start of his run-up to the
// contact: the run (bank entry 20, the plain shot) carries him, the kick by
// his turn starts once its contact would meet the ball, and the shot launch
// strikes the ball at the contact frame.
TEST_F(FreeKick, ScriptedShotRunsUpAndIsStruckAtTheContactFrame) {
    standEveryoneOnHalfway();
    ballPlace(9000.0f, 600.0f);
    PersonRecord& t = mtPersons[7];
    t.setPieceStyle = 0;
    ASSERT_TRUE(loadBankForTaker());
    ASSERT_NE(motExtraMotionForKind(20), MOTION_NONE);
    spTakerKickOffSetup(7);
    t.controlByte = 2;
    t.passKind = SP_KIND_SHOT;
    t.kickPower = 64;
    KickPowerWord = 280;
    KickCurlFlag = 0;
    KickModeReady = 1;
    SetPieceEnded = 0;
    for (uint8_t& h : LastToucherHistory) h = 255;
    LastToucherHistory[0] = 7;
    BallHolder = 7;
    ballPredictPath(100);
    t.actionStep = 2;
    bool sawRunUp = false, sawContact = false;
    uint32_t kickMotion = 0;
    int frames = 0;
    for (; frames < 300 && t.actionState == ACT_48_SET_PIECE_TAKER; ++frames) {
        takerFrame(t);
        if (t.actionState != ACT_48_SET_PIECE_TAKER) break;
        sawRunUp |= t.actionStep == 7;
        if (t.actionStep == 8 && !sawContact) sawContact = true, kickMotion = t.motion->motionId;
    }
    EXPECT_TRUE(sawRunUp);
    ASSERT_TRUE(sawContact) << "the kick never started";
    EXPECT_LT(kickMotion, MOTION_ALIAS_FIRST) << "a kick of the main bank chosen by the turn";
    EXPECT_EQ(t.actionState, ACT_24_MOVING) << "the follow-through after the kick";
    EXPECT_EQ(LastToucherHistory[0], 7);
    EXPECT_GE(mtBall->speed, 8192) << "the shot launch's least speed";
    EXPECT_EQ(SetPieceEnded, 1);
    EXPECT_LT(frames, 200);
}

// The aimed ball is struck only when the contact point lies less than 256
// from the ball and the foot's line to it is within 64 (x 256) of the facing,
// or the contact point is within 48 of it; otherwise no kick and the set
// piece ends all the same.
TEST_F(FreeKick, AimedBallNeedsTheContactPointAtTheBall) {
    struct Case {
        const char* what;
        float ahead, side;  // the ball's place from the contact point: along the facing, across it
        bool kick;
    };
    const Case cases[] = {
        {"on the contact point", 0.0f, 0.0f, true},   {"255 ahead", 255.0f, 0.0f, true},
        {"257 ahead", 257.0f, 0.0f, false},           {"300 ahead", 300.0f, 0.0f, false},
        {"47 behind: near enough", -47.0f, 0.0f, true}, {"50 behind", -50.0f, 0.0f, false},
        {"200 across, 10 ahead: within 64 of the facing", 10.0f, 200.0f, true},
        {"200 across, 100 back: off the line", -100.0f, 200.0f, false},
    };
    PersonRecord& t = mtPersons[7];
    for (const Case& c : cases) {
        standEveryoneOnHalfway();
        t.pos[0] = 1000.0f;
        t.pos[2] = 0.0f;
        t.facing = 0;
        t.moveDir = 0;
        t.runSpeed = 0;
        t.controlByte = 2;
        t.passKind = SP_KIND_AIMED;
        t.passTarget = 0;
        t.kickDir = 0;
        t.actionState = ACT_48_SET_PIECE_TAKER;
        t.actionStep = 17;
        ASSERT_GT(spKickContactFrame(201, SP_CONTACT_AIMED), 6);
        strikeAtContact(t, c.ahead, -c.side);
        EXPECT_EQ(mtBall->speed != 0, c.kick) << c.what;
        EXPECT_EQ(t.actionState, ACT_24_MOVING) << c.what;
        EXPECT_EQ(SetPieceEnded, 1) << c.what << ": kicked or not, the set piece ends";
    }
}

// A computer taker crossing from deep in the attacked half crosses to the
// receiver his cross choice names: the launch notes the pass to him, he
// becomes his side's active person and runs to meet it (state 27), whatever
// the target byte held from an earlier play (here an opponent's index).
TEST_F(FreeKick, ComputerCrossGoesToTheChosenReceiver) {
    constexpr int kMate = 9, kStale = 15;
    for (const uint8_t kind : {SP_KIND_CHIP, SP_KIND_AIMED}) {
        standEveryoneOnHalfway();
        PersonRecord& t = mtPersons[7];
        t.pos[0] = 8000.0f;
        t.pos[2] = 5000.0f;
        t.facing = t.moveDir = 57344;  // toward the goal and the middle
        t.runSpeed = 0;
        t.controlByte = 2;
        t.passKind = kind;
        t.passTarget = 0;
        t.targetPerson = kStale;
        t.kickDir = 57344;
        t.actionState = ACT_48_SET_PIECE_TAKER;
        t.actionStep = 17;
        PersonRecord& m = mtPersons[kMate];
        m.pos[0] = 11500.0f;
        m.pos[2] = 600.0f;
        strikeAtContact(t, 0.0f, 0.0f);
        ASSERT_NE(mtBall->speed, 0) << "kind " << int(kind) << ": the cross was struck";
        EXPECT_EQ(t.targetPerson, kMate) << "kind " << int(kind);
        EXPECT_EQ(plCaseU8(&mtPlayCase->current, CASE_ARG0), kMate) << "kind " << int(kind) << ": the pass noted to him";
        EXPECT_EQ(taiSideActivePair[0][0], kMate) << "kind " << int(kind);
        EXPECT_EQ(m.actionState, ACT_27_RECEIVE_RUN) << "kind " << int(kind) << ": he runs to meet it";
        EXPECT_NE(taiSideActivePair[0][1], kStale) << "kind " << int(kind);
        EXPECT_NE(taiSideActivePair[0][0], kStale) << "kind " << int(kind);
    }
}

// A corner's cross is measured against the taker's own facing at the
// contact: the launch cuts the speed of a ball played 48/256 or more off the
// facing the cross began with, and the word holding it must not be whatever
// the taker's last state left there (0 from standing, 32767 from a receive
// run, a distance from a strike). Whatever it held, the same seed plays the
// same cross, with the same draws.
TEST_F(FreeKick, CornerCrossReadsTheTakersFacingNotALeftover) {
    constexpr int kMate = 9;
    constexpr uint16_t kFacing = 18432;  // toward the box from the right-hand corner
    struct Out {
        int32_t speed;
        uint16_t dir;
        uint32_t seed;
    };
    auto cross = [&](int32_t stale) {
        standEveryoneOnHalfway();
        mtSetSeqState(SEQ_1_SITUATION, SIT_4_CORNER);
        PersonRecord& t = mtPersons[7];
        t.pos[0] = 13300.0f;
        t.pos[2] = 8300.0f;
        t.facing = t.moveDir = kFacing;
        t.runSpeed = 0;
        t.controlByte = 2;
        t.passKind = SP_KIND_CHIP;
        t.passTarget = 0;
        t.kickDir = kFacing;
        t.contactDist = stale;
        t.actionState = ACT_48_SET_PIECE_TAKER;
        t.actionStep = 17;
        PersonRecord& m = mtPersons[kMate];
        m.pos[0] = 11400.0f;
        m.pos[2] = 600.0f;
        mtSetRandomSeed(4242);
        strikeAtContact(t, 0.0f, 0.0f);
        EXPECT_EQ(t.contactDist, int32_t(kFacing)) << "stale " << stale;
        return Out{mtBall->speed, mtBall->dir, mtGetRandomSeed()};
    };
    const Out own = cross(kFacing);
    ASSERT_NE(own.speed, 0) << "the cross was struck";
    ASSERT_LT(mtAngleDiffAbs(own.dir, kFacing), 48u) << "played along the facing: no cut";
    for (const int32_t stale : {0, 32767, 40}) {
        const Out o = cross(stale);
        EXPECT_EQ(o.speed, own.speed) << "stale " << stale;
        EXPECT_EQ(o.dir, own.dir) << "stale " << stale;
        EXPECT_EQ(o.seed, own.seed) << "stale " << stale << ": the same draws";
    }
}

// Outside the bank's run-ups the motion step turns the taker to the ball by
// at most 0xF00 a frame for style 6, else by his run speed less 0x600.
TEST_F(FreeKick, RunUpMotionStepTurnsToTheBallByStyleAndSpeed) {
    struct Case {
        uint32_t style;
        int32_t runSpeed;
        uint16_t facing;  // after one step from 0, the ball a quarter turn away
    };
    const Case cases[] = {{6, 0, 0xF00}, {6, 0x2000, 0xF00}, {0, 0x700, 0x100}, {0, 0x600, 0}, {0, 0x500, 0},
                          {0, 0x4600, 0x4000}};
    PersonRecord& t = mtPersons[7];
    for (const Case& c : cases) {
        sysMotionStartAtFrame(t.motion, 447, 0.0f);
        t.pos[0] = 0.0f;
        t.pos[2] = 0.0f;
        ballPlace(0.0f, -1000.0f);
        ASSERT_EQ(mtAngleTo(0.0f, 0.0f, 0.0f, -1000.0f), 0x4000u);
        t.setPieceStyle = c.style;
        t.runSpeed = c.runSpeed;
        t.facing = 0;
        spRunUpMotionStep(7);
        EXPECT_EQ(t.facing, c.facing) << "style " << c.style << " run " << c.runSpeed;
        EXPECT_EQ(t.angleToBall, 0x4000) << "the angle to the ball is kept";
    }
}

namespace {

// A free kick taken short: the taker (person 7, side 0, a computer) stands
// 260 behind the ball at (6000, 0) at the pass step with his aim along the
// given direction, his chosen team-mate (0 none) free at (8500, -1500),
// another free at (8000, 0) and everyone else standing for the kick far off.
// The restart's in-play step plays the frames. (On most seeds the mate
// running onto the driven ball is stopped in a body contact before it
// reaches him; of 0x5EED0031..0x5EED0041 it passes within 512 of him on
// 0x31, 0x38 and 0x40.)
constexpr float kShortBallX = 6000.0f, kMateX = 8500.0f, kMateZ = -1500.0f;
constexpr int kShortTaker = 7, kShortMate = 9, kOtherMate = 10;

void stageShortPassScene() {
    // The taker plays the short pass with his strong foot: with a foot skill
    // of 4 or more the turn-pass motions also try a first touch off the
    // other foot, which is not the kick these cases stage.
    c9PinAbilities(kShortTaker, {{C9AB_OUTSIDE_FOOT, 0}});
    ballPlace(kShortBallX, 0.0f);
    for (int i = 1; i <= 22; ++i) {
        PersonRecord& q = mtPersons[i];
        q.actionState = ACT_48_SET_PIECE_TAKER;
        q.actionStep = 0;
        q.pos[0] = (q.side & 1) ? 9000.0f : -9000.0f;
        q.pos[2] = float(-6000 + 500 * i);
        q.controlByte = 2;
        q.runSpeed = 0;
        q.vel[0] = q.vel[1] = 0.0f;
        q.facing = q.moveDir = (q.side & 1) ? 32768 : 0;
        q.targetPerson = 0;
        q.stateTimer = q.timerA = q.timerB = 0;
        if (q.motion) sysMotionStartAtFrame(q.motion, 447, 0.0f);
    }
    BallTouchTimer = 100.0f;
    PersonRecord& m = mtPersons[kShortMate];
    m.pos[0] = kMateX;
    m.pos[2] = kMateZ;
    m.actionState = ACT_7_MOVE_TO_POSITION;  // free to take a pass (the players standing for the kick are not)
    // A second free mate straight ahead: the kick's own choice of receiver
    // would take him, the taker chose the first.
    PersonRecord& o = mtPersons[kOtherMate];
    o.pos[0] = 8000.0f;
    o.pos[2] = 0.0f;
    o.actionState = ACT_7_MOVE_TO_POSITION;
    PersonRecord& t = mtPersons[kShortTaker];
    t.pos[0] = kShortBallX - 260.0f;
    t.pos[2] = 0.0f;
    t.facing = t.moveDir = 0;
    t.setPieceStyle = 0;
    t.actionStep = 32;
    t.passKind = SP_KIND_PASS;
    t.stateAux = 0;
    t.kickPower = 8;
    t.passTarget = kShortMate;  // the receiver the delivery choice named
    t.waitCount = 0;
    t.kickAimDir = 0;
    t.restartFacing = 0;
    sysMotionStartAtFrame(t.motion, 447, 0.0f);
    for (uint8_t& h : LastToucherHistory) h = 255;
    LastToucherHistory[0] = kShortTaker;
    LastToucherHistory[1] = kShortMate;  // the ball's history before the stoppage
    BallHolder = kShortTaker;
    SetPieceKicker = kShortTaker;
    taiSideActivePair[0][0] = kShortTaker;  // as his wait at the ball made him
    SetPieceEnded = 0;
    mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
    mtSetSeqState(SEQ_2_STEP, 1);  // taken: the restart's in-play step
    mtSetSeqState(SEQ_3_SUBSTEP, 2);  // its fade-in done
    ballPredictPath(100);
    mtSetRandomSeed(0x5EED0031u);
}

// Every case of a test starts from one snapshot of the scene: the frames of
// the case before leave nothing behind.
MatchSnapshot shortPassScene;

void saveShortPassScene() {
    stageShortPassScene();
    ASSERT_TRUE(mtSaveSnapshot(&shortPassScene, 0));
}

void startShortPass(uint8_t deliveryByte, uint8_t mate, uint16_t aim) {
    ASSERT_TRUE(mtRestoreSnapshot(&shortPassScene, 1, 0));
    PersonRecord& t = mtPersons[kShortTaker];
    t.stateAux = deliveryByte;
    t.passTarget = mate;
    t.kickAimDir = aim;
    t.restartFacing = aim;
    KickStrikeKind = 0;  // the launch's mark of its strike path, outside the snapshot
}

}  // namespace

// The short pass of step 32 is planned by the kick preparation and played by
// the kick states: the taker hands over with the ball still on its spot and
// the free kick still on, the kick state launches it, and the set piece is
// over on the frame the ball leaves his foot. The delivery reaches the launch
// as the pass kind: to the mate's feet, a driven ball to him, or (no mate)
// into space 4096 along the aim.
TEST_F(FreeKick, ShortPassGoesThroughTheKickStates) {
    struct Case {
        const char* what;
        uint8_t delivery, mate;
        uint16_t aim;
        bool driven;
        float back;  // the taker's start behind the ball
    };
    const Case cases[] = {
        {"to the mate's feet", 0, kShortMate, 0, false, 260.0f},
        {"a driven ball to the mate", 1, kShortMate, 0, true, 260.0f},
        {"into space along the aim", 0, 0, 0x1800, false, 260.0f},
        {"to the mate, from 400 back: frames without a fitting kick", 0, kShortMate, 0, false, 400.0f},
    };
    PersonRecord& t = mtPersons[kShortTaker];
    saveShortPassScene();
    for (const Case& c : cases) {
        startShortPass(c.delivery, c.mate, c.aim);
        t.pos[0] = kShortBallX - c.back;
        int handFrame = -1, strikeFrame = -1;
        for (int f = 0; f < 120 && strikeFrame < 0; ++f) {
            taiThrowInRun();
            if (t.actionState == ACT_48_SET_PIECE_TAKER) {
                ASSERT_EQ(t.actionStep, 32) << c.what;
                EXPECT_EQ(t.kickAimDir, c.aim) << c.what << ": no kick motion fits yet, his aim as it was";
                EXPECT_EQ(mtBall->speed, 0) << c.what;
                continue;
            }
            if (handFrame < 0) {
                handFrame = f;
                EXPECT_TRUE(t.actionState == ACT_5_KICK || t.actionState == ACT_6_KICK_OTHER_KIND) << c.what << ": handed to the kick states";
                EXPECT_EQ(mtBall->speed, 0) << c.what << ": the kick state strikes it, not the hand-over";
                EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_2_FREE_KICK) << c.what << ": not taken before the ball is struck";
                EXPECT_EQ(SetPieceEnded, 0) << c.what;
            }
            if (mtBall->speed != 0) strikeFrame = f;
        }
        ASSERT_GE(handFrame, 0) << c.what << ": the pass was never handed over";
        ASSERT_GT(strikeFrame, handFrame) << c.what << ": the kick state never struck the ball";
        EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_1_OPEN_PLAY) << c.what << ": play restarts as the ball is struck";
        EXPECT_EQ(SetPieceEnded, 1) << c.what;
        EXPECT_EQ(LastToucherHistory[0], kShortTaker) << c.what;
        EXPECT_EQ(LastToucherHistory[1], 255) << c.what << ": the history starts afresh with the restart's kick";
        EXPECT_LE(mtBall->speed, 29696) << c.what << ": beyond the launch's cap for these kicks";
        EXPECT_GE(mtBall->speed, 8192) << c.what << ": a pass that would die at his feet";
        EXPECT_EQ(KickStrikeKind == 9, c.driven) << c.what << ": the strike path plays only the driven ball";
        if (!c.mate) {
            EXPECT_LE(mtAngleDiffAbs(mtBall->dir, c.aim), 8u) << c.what << ": " << mtBall->dir;
            EXPECT_EQ(t.kickDist, 4096) << c.what << ": the pass point's distance";
            continue;
        }
        // The ball runs on to the mate's line: its nearest pass to him.
        float nearest = 1e9f;
        for (int f = 0; f < 120; ++f) {
            const PersonRecord& m = mtPersons[kShortMate];
            nearest = std::min(nearest, dist(mtBall->pos[0], mtBall->pos[2], m.pos[0], m.pos[2]));
            taiThrowInRun();
        }
        EXPECT_LE(nearest, 512.0f) << c.what;
    }
}

// A handed pass whose kick never comes still ends the set piece: with the
// ball moved out of the kick's reach the contact misses and the set piece
// ends once the kick motion has played out, or at once when another player
// has played the ball.
TEST_F(FreeKick, AHandedPassThatNeverComesEndsTheSetPiece) {
    struct Case {
        const char* what;
        uint8_t toucher;
        int within;        // frames after the hand-over
        bool leftTheKick;  // the taker out of the kick states by then
    };
    const Case cases[] = {
        {"the ball out of the kick's reach", kShortTaker, 150, true},
        {"an opponent played it", 14, 1, false},
    };
    PersonRecord& t = mtPersons[kShortTaker];
    saveShortPassScene();
    for (const Case& c : cases) {
        startShortPass(0, kShortMate, 0);
        for (int f = 0; f < 60 && t.actionState == ACT_48_SET_PIECE_TAKER; ++f) taiThrowInRun();
        ASSERT_TRUE(t.actionState == ACT_5_KICK || t.actionState == ACT_6_KICK_OTHER_KIND) << c.what;
        ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_2_FREE_KICK) << c.what;
        ballPlace(kShortBallX + 1200.0f, 0.0f);
        ballPredictPath(100);
        LastToucherHistory[0] = c.toucher;
        int f = 0;
        for (; f < c.within && mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY; ++f) taiThrowInRun();
        EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_1_OPEN_PLAY) << c.what << ": the restart would wait for good";
        EXPECT_EQ(SetPieceEnded, 1) << c.what;
        EXPECT_EQ(mtBall->speed, 0) << c.what << ": no kick was made";
        EXPECT_EQ(t.actionState != ACT_5_KICK && t.actionState != ACT_6_KICK_OTHER_KIND, c.leftTheKick) << c.what;
    }
}

// Play resumed another way while the handed pass was still to come (the
// restart's end step ran): the kick, struck in open play, leaves the ball's
// history as its launch wrote it and ends nothing.
TEST_F(FreeKick, AHandedPassStruckInOpenPlayEndsNothing) {
    PersonRecord& t = mtPersons[kShortTaker];
    saveShortPassScene();
    startShortPass(0, kShortMate, 0);
    for (int f = 0; f < 60 && t.actionState == ACT_48_SET_PIECE_TAKER; ++f) taiThrowInRun();
    ASSERT_TRUE(t.actionState == ACT_5_KICK || t.actionState == ACT_6_KICK_OTHER_KIND);
    taiResetAllPersons();
    ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_1_OPEN_PLAY);
    SetPieceEnded = 0;
    for (int f = 0; f < 60 && mtBall->speed == 0; ++f) {
        taiStepAllPersons();
        ballUpdateInPlay();
    }
    ASSERT_NE(mtBall->speed, 0) << "the kick state struck the ball";
    EXPECT_EQ(LastToucherHistory[0], kShortTaker);
    EXPECT_EQ(LastToucherHistory[1], kShortMate) << "the open play's history kept";
    EXPECT_EQ(SetPieceEnded, 0) << "no set piece left to end";
}

// A taker an opponent's tackle put out of the set-piece state before he
// played the ball (the tackle that took it left him moving off, its trip left
// him knocked down) has no step of it left to end the set piece: the free
// kick's in-play step ends it on that frame and play goes on. While he is
// still the set piece's taker the free kick stays on.
TEST_F(FreeKick, ATakerTackledBeforeHisKickEndsTheSetPiece) {
    struct Case {
        const char* what;
        uint8_t state, step;
        uint8_t situation;  // after one frame of the in-play step
    };
    const Case cases[] = {
        {"moving off: the tackle took the ball", ACT_24_MOVING, 0, SIT_1_OPEN_PLAY},
        {"knocked down by the tackle's trip", ACT_16_KNOCKED_DOWN, 32, SIT_1_OPEN_PLAY},
        {"still waiting at the ball to choose his kick", ACT_48_SET_PIECE_TAKER, 1, SIT_2_FREE_KICK},
    };
    constexpr int kTackler = 14;
    PersonRecord& t = mtPersons[kShortTaker];
    saveShortPassScene();
    for (const Case& c : cases) {
        startShortPass(0, kShortMate, 0);
        PersonRecord& o = mtPersons[kTackler];
        o.pos[0] = kShortBallX - 100.0f;  // on the ball, in front of the taker
        o.pos[2] = 0.0f;
        o.actionState = ACT_7_MOVE_TO_POSITION;
        t.actionState = c.state;
        t.actionStep = c.step;
        if (c.state == ACT_16_KNOCKED_DOWN) sysMotionStartAtFrame(t.motion, 560, 0.0f);
        if (c.state != ACT_48_SET_PIECE_TAKER) LastToucherHistory[0] = kTackler;
        spFreeKickSituation();
        EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), c.situation) << c.what;
        EXPECT_EQ(SetPieceEnded, c.situation == SIT_1_OPEN_PLAY ? 1 : 0) << c.what;
        EXPECT_EQ(mtBall->speed, 0) << c.what << ": nobody kicked the ball";
    }
}

// The short pass is struck from a stand: whatever a former state (or the
// frames he walked to the ball) left in the words the launch reads never
// reaches the ball. The turn words (the run-on gap and the steering shift)
// and the momentum's slot are the kick preparation's; the pressed and
// hurried marks and the run speed the kick started from are the hand-over's.
TEST_F(FreeKick, ShortPassReadsNothingAFormerStateLeft) {
    struct Case {
        const char* what;
        int32_t a, b;      // the words a former state left in the turn words' place
        uint16_t waited;   // frames counted walking to the ball
        uint8_t flags;     // the pass-target flags (1 hurried)
        int32_t momentum;  // the kick's momentum word
        int32_t runFrom;   // the run speed a kick started from
    };
    const Case cases[] = {
        {"clean words", 0, 0, 0, 0, 0, 0},
        {"large words", 0x40000000, 0x7FFFFFFF, 0, 0, 0, 0},
        {"negative words", -2000000000, -70000, 0, 0, 0, 0},
        {"a wide steering shift", 0, 128, 0, 0, 0, 0},
        {"five frames walked to the ball", 0, 0, 5, 0, 0, 0},
        {"a hurried mark", 0, 0, 0, 1, 0, 0},
        {"momentum along the heading", 0, 0, 0, 0, 512, 0},
        {"a sprint's run speed", 0, 0, 0, 0, 0, 12000},
    };
    PersonRecord& t = mtPersons[kShortTaker];
    struct Kick {
        int32_t speed;
        uint16_t dir;
        float lift;
    } first{-1, 0, 0.0f};
    saveShortPassScene();
    for (const Case& c : cases) {
        startShortPass(0, kShortMate, 0);
        t.stateWordA = c.a;
        t.stateWordB = c.b;
        t.waitCount = c.waited;
        t.passFlags = c.flags;
        t.contactDist = c.momentum;
        t.kickRunSpeed = c.runFrom;
        for (int f = 0; f < 120 && mtBall->speed == 0; ++f) taiThrowInRun();
        ASSERT_NE(mtBall->speed, 0) << c.what << ": the kick taken";
        EXPECT_LE(mtBall->speed, 29696) << c.what;
        if (first.speed < 0) first = {mtBall->speed, mtBall->dir, mtBall->vertSpeed};
        EXPECT_EQ(mtBall->speed, first.speed) << c.what << ": the same kick whatever the words held";
        EXPECT_EQ(mtBall->dir, first.dir) << c.what;
        EXPECT_EQ(mtBall->vertSpeed, first.lift) << c.what;
    }
}

// Mode five's exercises at the free kick's set-up: without the task test the
// kick is taken where the ball lies, even inside the goal area and beyond
// the spot's bounds; with it the spot is cleaned up as in a match and the
// stoppage time gathered so far is dropped.
TEST_F(FreeKick, AModeFiveExerciseKicksFromTheBallOrDropsItsStoppageTime) {
    struct Case {
        const char* what;
        uint32_t gameMode, subKind, offside;
        float wantX, wantZ;
        bool lossCleared;
    } cases[] = {
        {"a match cleans the spot up", 0, 0, 0, 12089.0f, 2280.0f, false},
        {"an exercise without the task test kicks from the ball", 5, 1, 0, 12500.0f, 1500.0f, false},
        {"an exercise with the task test cleans up and drops the time", 5, 0, 1, 12089.0f, 2280.0f, true},
    };
    const uint32_t savedMode = mtGameModeWord;
    const Mode5Words savedFive = mtMode5;
    for (const Case& c : cases) {
        mtGameModeWord = c.gameMode;
        mtMode5 = Mode5Words{};
        mtMode5.subMode = 0;
        mtMode5.subKind = c.subKind;
        mtMode5.offsideFlag = c.offside;
        mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
        mtSetSeqState(SEQ_2_STEP, 0);
        SetPieceKicker = 3;  // side 0 fouled side 1's man near the goal side 0 defends
        SetPiecePartner = 16;
        setSpot(12100.0f, 2000.0f);
        ballPlace(12500.0f, 1500.0f);
        LossTicks = 500;
        spFreeKickStart();
        ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_2_FREE_KICK) << c.what;
        EXPECT_EQ(RestartPoint[0], c.wantX) << c.what;
        EXPECT_EQ(RestartPoint[2], c.wantZ) << c.what;
        if (c.lossCleared) {
            EXPECT_EQ(LossTicks, 0) << c.what;
        } else {
            EXPECT_GE(LossTicks, 500) << c.what << ": the stoppage adds to it";
        }
    }
    mtGameModeWord = savedMode;
    mtMode5 = savedFive;
}

// The kick-off of a mode-five exercise sends the players it leaves out to
// their places beside the pitch, facing it; the taker kicks whatever the
// exercise says of him, and the players taking part stand for the kick.
TEST_F(FreeKick, KickOffParksThePlayersAModeFiveExerciseLeavesOut) {
    const uint32_t savedMode = mtGameModeWord;
    const Mode5Words savedFive = mtMode5;
    const uint32_t savedMask[2] = {Mode5ParticipationMask[0], Mode5ParticipationMask[1]};
    setSpot(4833.0f, 820.0f);
    mtGameModeWord = 5;
    mtMode5 = Mode5Words{};
    mtMode5.subMode = 0;
    mtMode5.subKind = 2;
    // Side 0 (persons 1-11): only the keeper and persons 2 and 3 take part;
    // the taker, person 7, is left out too. Side 1 takes part whole.
    Mode5ParticipationMask[mtPersons[1].team & 1] = 0x7;
    Mode5ParticipationMask[mtPersons[12].team & 1] = 0xFFFFFFFFu;
    spFreeKickKickOff(0);
    for (int i : {4, 5, 9, 11}) {
        const PersonRecord& p = mtPersons[i];
        EXPECT_EQ(p.actionState, ACT_255_INACTIVE) << i;
        EXPECT_EQ(p.facing, 0x4000) << i;
        EXPECT_EQ(p.pos[0], taiMode5ParkX(i)) << i;
        EXPECT_EQ(p.pos[2], taiMode5ParkZ(i)) << i;
    }
    EXPECT_EQ(mtPersons[7].actionState, ACT_48_SET_PIECE_TAKER) << "the taker kicks";
    EXPECT_NE(mtPersons[2].actionState, ACT_255_INACTIVE);
    EXPECT_NE(mtPersons[15].actionState, ACT_255_INACTIVE);
    // Outside mode five nobody is left out.
    mtGameModeWord = savedMode;
    for (int i = 1; i <= 22; ++i) mtPersons[i].actionState = ACT_1_RUN;
    spFreeKickKickOff(0);
    for (int i : {4, 5, 9, 11}) EXPECT_NE(mtPersons[i].actionState, ACT_255_INACTIVE) << i;
    mtMode5 = savedFive;
    Mode5ParticipationMask[0] = savedMask[0];
    Mode5ParticipationMask[1] = savedMask[1];
}

// Online the peer is told the taker's aim at the kick-off, with no kick
// decided; offline the shared words are left alone.
TEST_F(FreeKick, KickOffSendsTheAimOnline) {
    for (const int online : {0, 1}) {
        setSpot(4833.0f, 820.0f);
        netInterimSetActive(online);
        netKickDirWord = 0x1234;
        netKickValue = 77;
        spFreeKickKickOff(0);
        netInterimSetActive(0);
        if (online) {
            EXPECT_EQ(netKickDirWord, mtPersons[SetPieceKicker].kickDir);
            EXPECT_NE(netKickDirWord, 0x1234);
            EXPECT_EQ(netKickValue, 0u);
        } else {
            EXPECT_EQ(netKickDirWord, 0x1234);
            EXPECT_EQ(netKickValue, 77u);
        }
    }
}

// The kick-off that re-runs the set-up starts every player's behaviour
// again from the free kick's, also of one the set-up passes over (sent off:
// no longer usable); the kick-off after the walk leaves his.
TEST_F(FreeKick, KickOffAfterTheSetUpStartsEveryBehaviourAgain) {
    SquadParamRecord* sq = mtPersonSquad(&mtPersons[9]);
    ASSERT_NE(sq, nullptr);
    const uint8_t usable = sq->usable;
    for (const int flag : {0, 1}) {
        setSpot(4833.0f, 820.0f);
        sq->usable = 0;
        mtPersons[9].behaviour = 39;
        mtPersons[9].behaviourSub = 3;
        spFreeKickKickOff(flag);
        sq->usable = usable;
        if (flag) {
            EXPECT_EQ(mtPersons[9].behaviour, BEH_2_FREE_KICK_SETUP);
        } else {
            EXPECT_EQ(mtPersons[9].behaviour, 39);
            EXPECT_EQ(mtPersons[9].behaviourSub, 3);
        }
    }
}

// A computer taker waits at the ball while the scoreboard's sequence runs:
// his wait does not count and he chooses nothing; a human taker's does.
TEST_F(FreeKick, AComputerTakerHoldsWhileTheScoreboardRuns) {
    struct Case {
        const char* what;
        uint8_t control, scoreboard;
        int wantWait, counts;
    } cases[] = {
        {"computer, scoreboard running", 1, 1, 1, 0},
        {"computer, scoreboard idle", 1, 0, 0, 1},
        {"human, scoreboard running", 0, 1, 0, 1},
    };
    for (const Case& c : cases) {
        ballPlace(9000.0f, 600.0f);
        spTakerKickOffSetup(7);
        PersonRecord& t = mtPersons[7];
        t.controlByte = c.control;
        t.waitCount = 100;  // past the computer's 1.5 s
        t.setPieceStyle = 2;
        t.heldWord = t.commandWord = 0;
        mtScoreUpdateByte = c.scoreboard;
        EXPECT_EQ(spRestartWaitCheck(7), c.wantWait) << c.what;
        spState48(7);
        mtScoreUpdateByte = 0;
        EXPECT_EQ(t.waitCount, uint32_t(100 + c.counts)) << c.what;
        if (c.wantWait) {
            EXPECT_EQ(t.heldWord, 0u) << c.what << ": no choice";
            EXPECT_EQ(t.actionStep, 1) << c.what;
        }
    }
}

// At the kick-off the wall members, placed, face the ball; the keepers stand
// for the kick: the defending one far from the ball in the plain stand
// (motion 0), near it, or the taker's own keeper however far, in the set
// stand 447.
TEST_F(FreeKick, KickOffFacesTheWallAndStandsTheKeepersByDistance) {
    struct Case {
        const char* what;
        int keeper;
        uint32_t dist;  // his distance to the ball before the kick-off
        uint32_t wantMotion;
    } cases[] = {
        {"the defending keeper far from the ball", 12, 5000, 0},
        {"the defending keeper at the threshold", 12, 4096, 447},
        {"the taker's keeper far from the ball", 1, 9000, 447},
    };
    for (const Case& c : cases) {
        setSpot(6000.0f, -1200.0f);
        for (uint8_t& m : WallList) m = 255;
        WallList[0] = 15;
        WallList[1] = 16;
        WallSize = 2;
        mtPersons[c.keeper].distSqToBall = c.dist * c.dist;
        spFreeKickKickOff(0);
        EXPECT_EQ(mtMotionIdOf(&mtPersons[c.keeper]), c.wantMotion) << c.what;
        for (int w : {15, 16}) {
            const PersonRecord& p = mtPersons[w];
            EXPECT_EQ(p.actionState, ACT_53_WALL) << w;
            EXPECT_EQ(p.facing, uint16_t(mtAngleTo(p.pos[0], p.pos[2], mtBall->pos[0], mtBall->pos[2]))) << w;
        }
    }
}

// The computer taker of an indirect free kick 5120 to 6912 from the goal,
// facing it with the goal on his foot's side, switches the kick mode on in
// four free kicks in ten: in a match, and in a mode-five exercise of
// sub-mode 0 with the task test; never in the other exercises. Only takers
// of free-kick style 0 or 1 do.
TEST_F(FreeKick, AComputerTakerSwitchesTheKickModeOnOnlyWhereItMay) {
    struct Case {
        const char* what;
        uint32_t gameMode, subMode, offside;
        bool switches;
        uint32_t style = 0;
    } cases[] = {
        {"a match", 0, 0, 0, true},
        {"an exercise of sub-mode 0 with the task test", 5, 0, 1, true},
        {"an exercise of sub-mode 0 without it", 5, 0, 0, false},
        {"an exercise of sub-mode 1", 5, 1, 0, false},
        {"a match, a taker of style 1", 0, 0, 0, true, 1},
        {"a match, a taker of style 2", 0, 0, 0, false, 2},
    };
    SquadParamRecord* sq = mtPersonSquad(&mtPersons[7]);
    ASSERT_NE(sq, nullptr);
    const uint32_t savedAbility = sq->ability[0];
    const uint32_t savedMode = mtGameModeWord;
    const Mode5Words savedFive = mtMode5;
    for (const Case& c : cases) {
        // The style in bits 1..4; bit 0 clear: the goal on the foot's side
        // when facing it.
        sq->ability[0] = (savedAbility & ~0x1Fu) | (c.style << 1);
        int switched = 0;
        for (uint32_t seed = 1; seed <= 60; ++seed) {
            mtGameModeWord = c.gameMode;
            mtMode5 = Mode5Words{};
            mtMode5.subMode = c.subMode;
            mtMode5.offsideFlag = c.offside;
            mtIndirectFreeKick = 1;
            KickMode = 0;
            SetPieceKicker = 7;
            FreeKickPlaced = 1;
            setSpot(kGoalX - 6000.0f, 0.0f);
            ballPlace(kGoalX - 6000.0f, 0.0f);
            PersonRecord& t = mtPersons[7];
            t.controlByte = 1;
            t.refDir = 0;  // straight at the goal he attacks
            mtSetSeqState(SEQ_2_STEP, 8);
            mtSetRandomSeed(seed * 7919u);
            spFreeKickCameraStep();
            switched += mtGetSeqState(SEQ_2_STEP) == 11;
        }
        mtGameModeWord = savedMode;
        mtMode5 = savedFive;
        if (c.switches) {
            EXPECT_GT(switched, 12) << c.what;
            EXPECT_LT(switched, 36) << c.what;
        } else {
            EXPECT_EQ(switched, 0) << c.what;
        }
    }
    sq->ability[0] = savedAbility;
    mtIndirectFreeKick = 0;
}

// In mode five's free-kick drill (sub-mode 0, kind 1) the kick-off runs the
// drill's taker hook, which stands a team-mate by the ball as the partner,
// and posts no free-kick caption; a match posts the caption and keeps no
// partner.
TEST_F(FreeKick, TheModeFiveDrillGetsItsPartnerAndNoCaption) {
    const uint32_t savedMode = mtGameModeWord;
    const Mode5Words savedFive = mtMode5;
    const uint32_t savedMask[2] = {Mode5ParticipationMask[0], Mode5ParticipationMask[1]};
    for (const bool drill : {false, true}) {
        setSpot(4833.0f, 820.0f);
        mtGameModeWord = drill ? 5 : savedMode;
        mtMode5 = Mode5Words{};
        mtMode5.subMode = 0;
        mtMode5.subKind = 1;
        Mode5ParticipationMask[0] = Mode5ParticipationMask[1] = 0xFFFFFFFFu;
        SetPiecePartner = 255;
        mtIndirectFreeKick = 0;
        mtHud.w[21] = 0;
        spFreeKickKickOff(0);
        mtGameModeWord = savedMode;
        if (drill) {
            const int q = SetPiecePartner;
            ASSERT_TRUE(q >= 1 && q <= 11 && q != 7) << q;
            EXPECT_EQ(mtPersons[q].actionState, ACT_48_SET_PIECE_TAKER);
            EXPECT_EQ(mtPersons[q].actionStep, 49);
            EXPECT_EQ(mtHud.w[21], 0u) << "no caption";
        } else {
            EXPECT_EQ(SetPiecePartner, 255);
            EXPECT_EQ(mtHud.w[21], 4u) << "the direct free kick's caption";
        }
    }
    mtMode5 = savedFive;
    Mode5ParticipationMask[0] = savedMask[0];
    Mode5ParticipationMask[1] = savedMask[1];
}

namespace {

// The wall on the taker's bank: member 14 of the defending side, the taker
// person 7, outside open play.
class FreeKickWall : public FreeKick {
protected:
    void SetUp() override {
        FreeKick::SetUp();
        ASSERT_TRUE(loadTakersBank());
        ballPlace(9000.0f, 600.0f);
        for (uint8_t& h : LastToucherHistory) h = 255;
        LastToucherHistory[0] = 7;  // the taker's kick: not over yet
        for (int i = 0; i < MT_PERSONS; ++i) mtPersons[i].actionState = ACT_1_RUN;
    }
    void TearDown() override {
        for (auto& [id, h] : savedHeaders) sysMotionBankPtr->headers[id] = h;
        savedHeaders.clear();
        mtPersons[0].actionState = 0;
        FreeKick::TearDown();
    }
    static void pose(int person, uint16_t kind) {
        sysMotionStartAtFrame(mtPersons[person].motion, int(motExtraMotionForKind(kind)), 0.0f);
    }
    // A member standing at his wall spot (x, z).
    static PersonRecord& member(int person, uint16_t step, float x, float z) {
        PersonRecord& p = mtPersons[person];
        p.actionState = ACT_53_WALL;
        p.actionStep = step;
        p.pos[0] = x;
        p.pos[2] = z;
        p.plan = uint16_t(int16_t(int32_t(x)));
        p.aiPlanStep = uint32_t(int32_t(z));
        return p;
    }
    // The taker on a kick motion of the given kind and contact word, at a frame.
    void takerOn(uint8_t kind, uint8_t contact, float frame) {
        constexpr int kKick = 1190;  // a motion id the test lends its own header
        if (!savedHeaders.count(kKick)) savedHeaders[kKick] = sysMotionBankPtr->headers[kKick];
        kick = MotionHeader{};
        kick.kindByte = uint8_t(kind << 1);
        kick.eventFrame = contact;
        sysMotionBankPtr->headers[kKick] = &kick;
        PersonRecord& t = mtPersons[7];
        t.motion->motionId = kKick;
        t.motion->frame = frame;
    }
    MotionHeader kick{};
    std::map<int, const MotionHeader*> savedHeaders;
};

// Only the players (persons 1 to 22) count: the referee standing in the
// state does not, and the members of both sides do.
TEST_F(FreeKickWall, CountAndCollectTheMembersOnly) {
    member(3, 80, 0.0f, 0.0f);
    member(14, 80, 0.0f, 0.0f);
    member(16, 48, 0.0f, 0.0f);
    mtPersons[0].actionState = ACT_53_WALL;
    mtPersons[0].actionStep = 80;
    EXPECT_EQ(spWallCountInState53(80), 2);
    EXPECT_EQ(spWallCountInState53(48), 1);
    EXPECT_EQ(spWallCountInState53(4), 0);
    uint8_t others[8];
    ASSERT_EQ(spCollectOtherWallMembers(14, others), 2);
    EXPECT_EQ(others[0], 3);
    EXPECT_EQ(others[1], 16);
}

// The entry faces the ball and moves the member up to 47 along his facing,
// forward or back; that place is his wall spot and nothing is decided yet.
TEST_F(FreeKickWall, EntryMovesUpTo47AlongTheFacing) {
    int forward = 0, back = 0;
    float longest = 0.0f;
    for (uint32_t seed = 1; seed <= 80; ++seed) {
        mtSetRandomSeed(seed);
        PersonRecord& p = member(14, 0, 8000.0f, 2000.0f);
        spState53(14);
        const uint16_t toBall = uint16_t(mtAngleTo(8000.0f, 2000.0f, mtBall->pos[0], mtBall->pos[2]));
        EXPECT_EQ(p.facing, toBall) << seed;
        EXPECT_EQ(p.kickDir, toBall) << seed;
        const float rad = float(p.facing) * (6.2831853f / 65536.0f);
        const float dx = p.pos[0] - 8000.0f, dz = p.pos[2] - 2000.0f;
        const float along = dx * std::cos(rad) - dz * std::sin(rad);
        EXPECT_NEAR(std::hypot(dx, dz), std::fabs(along), 0.05f) << "along his facing, seed " << seed;
        EXPECT_LE(std::fabs(along), 47.01f) << seed;
        longest = std::max(longest, std::fabs(along));
        forward += along > 0.5f;
        back += along < -0.5f;
        EXPECT_EQ(int16_t(p.plan), int16_t(int32_t(p.pos[0]))) << seed;
        EXPECT_EQ(int32_t(p.aiPlanStep), int32_t(p.pos[2])) << seed;
        EXPECT_EQ(p.actionStep, 1) << seed;
        EXPECT_EQ(spWallActionOf(14), SP_WALL_NONE) << seed;
        EXPECT_EQ(spWallChosenOf(14), 0) << seed;
        EXPECT_EQ(WallAction.made, 0);
        EXPECT_EQ(WallAction.action, 1);
        EXPECT_EQ(WallAction.variant, 1);
    }
    EXPECT_GT(forward, 10);
    EXPECT_GT(back, 10);
    EXPECT_GT(longest, 35.0f);
}

// The wall's moment by the taker's kick. Kinds 3 and 4 with a contact word
// c: a jump from frame 2c - 20, over for the wall from 2c - 10; with c 0 a
// jump once the taker is within 160 of the ball. Other kinds: over once the
// set piece is, else only the nearness test (open play or style 2: within
// speed / 40 + 192). A jump clears both hold bytes.
TEST_F(FreeKickWall, JumpMomentByTheTakersKick) {
    struct Case { const char* what; uint8_t kind, contact; float frame; uint8_t toucher; float away; int32_t speed; uint8_t style; int answer; };
    const Case cases[] = {
        {"kind 3, frame 39", 3, 30, 39.0f, 7, 1000.0f, 0, 0, 0},
        {"kind 3, frame 40", 3, 30, 40.0f, 7, 1000.0f, 0, 0, 1},
        {"kind 4, frame 49", 4, 30, 49.0f, 7, 1000.0f, 0, 0, 1},
        {"kind 4, frame 50", 4, 30, 50.0f, 7, 1000.0f, 0, 0, 255},
        {"kind 3, a defender touched", 3, 30, 39.0f, 14, 1000.0f, 0, 0, 0},
        {"kind 3, no contact word, at 160", 3, 0, 0.0f, 7, 160.0f, 0, 0, 1},
        {"kind 3, no contact word, at 161", 3, 0, 0.0f, 7, 161.0f, 0, 0, 0},
        {"kind 5, taker's kick", 5, 30, 50.0f, 7, 1000.0f, 0, 0, 0},
        {"kind 5, a defender touched", 5, 30, 0.0f, 14, 1000.0f, 0, 0, 255},
        {"kind 5, style 2, at 202 running", 5, 30, 0.0f, 7, 202.0f, 400, 2, 1},
        {"kind 5, style 2, at 202 standing", 5, 30, 0.0f, 7, 202.0f, 0, 2, 0},
        {"kind 5, style 1, at 150", 5, 30, 0.0f, 7, 150.0f, 0, 1, 0},
    };
    for (const Case& c : cases) {
        takerOn(c.kind, c.contact, c.frame);
        PersonRecord& t = mtPersons[7];
        t.pos[0] = mtBall->pos[0] - c.away;
        t.pos[2] = mtBall->pos[2];
        t.runSpeed = c.speed;
        t.setPieceStyle = c.style;
        LastToucherHistory[0] = c.toucher;
        WallHold[0] = WallHold[1] = 1;
        EXPECT_EQ(spWallJumpNow(), c.answer) << c.what;
        EXPECT_EQ(WallHold[0], c.answer == 1 ? 0 : 1) << c.what;
        EXPECT_EQ(WallHold[1], c.answer == 1 ? 0 : 1) << c.what;
    }
}

// Once it is too late to jump with the kick (over for the wall) every member
// jumps or stays by chance (3 in 10 stay), whatever the hold bytes would let
// the wall's own choice do.
TEST_F(FreeKickWall, TooLateForTheKickEachJumpsOrStays) {
    int stays = 0, jumps = 0;
    for (uint32_t seed = 1; seed <= 100; ++seed) {
        takerOn(3, 30, 60.0f);
        WallHold[0] = WallHold[1] = 1;
        PersonRecord& p = member(14, 1, 8000.0f, 2000.0f);
        pose(14, SP_WALL_POSE_A);
        spWallActionOf(14) = SP_WALL_NONE;
        spWallChosenOf(14) = 0;
        mtSetRandomSeed(seed);
        spState53(14);
        if (p.actionState == ACT_53_WALL && p.actionStep == 4) ++stays;
        else if (p.actionState == ACT_53_WALL && p.actionStep == 2) ++jumps;
        else ADD_FAILURE() << "state " << int(p.actionState) << " step " << p.actionStep << " seed " << seed;
    }
    EXPECT_GT(stays, 15);
    EXPECT_LT(stays, 45);
    EXPECT_GT(jumps, 50);
}

// Staying (step 4) outside open play, a member in the second pose facing the
// ball (within 6) turns away from the kick one time in five, one member at a
// time; one in the first pose never does.
TEST_F(FreeKickWall, OnlyTheSecondPoseShiesAwayOneAtATime) {
    ASSERT_NE(motExtraMotionForKind(41), MOTION_NONE);
    struct Case { const char* what; uint16_t pose; uint32_t off; bool another; int lo, hi; };
    const Case cases[] = {
        {"second pose, facing the ball", SP_WALL_POSE_B, 0, false, 8, 35},
        {"second pose, 6 off", SP_WALL_POSE_B, 6 * 256 + 255, false, 8, 35},
        {"second pose, 7 off", SP_WALL_POSE_B, 7 * 256, false, 0, 0},
        {"second pose, another turning", SP_WALL_POSE_B, 0, true, 0, 0},
        {"first pose", SP_WALL_POSE_A, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        int turned = 0;
        for (uint32_t seed = 1; seed <= 100; ++seed) {
            PersonRecord& p = member(14, 4, 8000.0f, 2000.0f);
            pose(14, c.pose);
            if (c.another) member(15, 80, 8000.0f, 2500.0f);
            else mtPersons[15].actionState = ACT_1_RUN;
            const uint16_t toBall = uint16_t(mtAngleTo(8000.0f, 2000.0f, mtBall->pos[0], mtBall->pos[2]));
            p.facing = uint16_t(toBall + c.off);
            mtSetRandomSeed(seed);
            spState53(14);
            if (p.actionStep != 80) {
                EXPECT_EQ(p.actionStep, 4) << c.what;
                continue;
            }
            ++turned;
            const uint16_t turn = uint16_t(p.kickDir - p.facing);
            EXPECT_GE(turn, 0x3D00) << c.what;
            EXPECT_LT(turn, 0x3D00 + 1024) << c.what;
            const int32_t frames = sysMotionLength(int(motExtraMotionForKind(41))) - 2;
            EXPECT_EQ(p.turnRate, turn / frames) << c.what;
        }
        EXPECT_GE(turned, c.lo) << c.what;
        EXPECT_LE(turned, c.hi) << c.what;
    }
    mtPersons[15].actionState = ACT_1_RUN;
}

// A member placed in a wall of three or more takes the second pose (39 in
// 100) only while at most one other person stands in it.
TEST_F(FreeKickWall, SecondPoseWhileAtMostOneOtherHasIt) {
    struct Case { const char* what; uint8_t size; int othersInB; bool some; };
    const Case cases[] = {
        {"wall of 3, nobody else", 3, 0, true},
        {"wall of 3, one other", 3, 1, true},
        {"wall of 3, two others", 3, 2, false},
        {"wall of 2", 2, 0, false},
    };
    for (const Case& c : cases) {
        WallSize = c.size;
        for (int i = 0; i < 2; ++i) pose(15 + i, i < c.othersInB ? SP_WALL_POSE_B : SP_WALL_POSE_A);
        int inB = 0;
        for (uint32_t seed = 1; seed <= 100; ++seed) {
            sysMotionStartAtFrame(mtPersons[14].motion, 0, 0.0f);
            mtSetRandomSeed(seed);
            spPlaceWallMember(14, 1);
            inB += mtPersons[14].motion->motionId == motExtraMotionForKind(SP_WALL_POSE_B);
        }
        if (c.some) {
            EXPECT_GT(inB, 20) << c.what;
            EXPECT_LT(inB, 60) << c.what;
        } else {
            EXPECT_EQ(inB, 0) << c.what;
        }
    }
}

// Leaving (step 7): a member without a bank pose has nothing to play out
// and leaves at once; one in his pose plays it out first.
TEST_F(FreeKickWall, LeavesAtOnceWithoutABankPose) {
    PersonRecord& p = member(14, 7, 8000.0f, 2000.0f);
    sysMotionStartAtFrame(p.motion, 1, 0.0f);
    spState53(14);
    EXPECT_EQ(p.actionState, ACT_7_MOVE_TO_POSITION);
    member(14, 7, 8000.0f, 2000.0f);
    pose(14, SP_WALL_POSE_A);
    spState53(14);
    EXPECT_EQ(p.actionState, ACT_53_WALL);
    EXPECT_EQ(p.actionStep, 7);
}

// The computer members' choice: without the wall's decision each writes his
// own command (jump or stay), which the hold byte A keeps from acting; such a
// member stays undecided. With a decision to charge, only the first 1 or 2
// undecided members charge, the rest take its variant.
TEST_F(FreeKickWall, ComputerMembersTakeTheWallsDecision) {
    const uint8_t members[4] = {13, 14, 15, 16};
    auto reset = [&] {
        for (int i = 0; i < 4; ++i) {
            WallList[i] = members[i];
            spWallActionOf(members[i]) = SP_WALL_NONE;
            spWallChosenOf(members[i]) = 0;
        }
    };
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        reset();
        WallAction = {0, 1, 1};
        WallHold[0] = WallHold[1] = 1;
        mtSetRandomSeed(seed);
        spWallChooseActions(13);
        for (uint8_t m : members) {
            EXPECT_EQ(spWallActionOf(m), SP_WALL_NONE) << "held, seed " << seed;
            EXPECT_EQ(spWallChosenOf(m), 0) << "held, seed " << seed;
        }
        reset();
        WallHold[0] = WallHold[1] = 0;
        mtSetRandomSeed(seed);
        spWallChooseActions(13);
        for (uint8_t m : members) {
            const uint8_t a = spWallActionOf(m);
            EXPECT_TRUE(a == SP_WALL_JUMP || a == SP_WALL_STAY) << "free, seed " << seed;
            EXPECT_EQ(spWallChosenOf(m), 1) << "free, seed " << seed;
        }
        reset();
        WallAction = {1, SP_WALL_CHARGE, SP_WALL_STAY};
        mtSetRandomSeed(seed);
        spWallChooseActions(13);
        int charging = 0;
        for (int i = 0; i < 4; ++i) {
            const uint8_t a = spWallActionOf(members[i]);
            if (a == SP_WALL_CHARGE) {
                EXPECT_EQ(charging, i) << "the first members charge, seed " << seed;
                ++charging;
            } else {
                EXPECT_EQ(a, SP_WALL_STAY) << "seed " << seed;
            }
            EXPECT_EQ(spWallChosenOf(members[i]), 1) << "seed " << seed;
        }
        EXPECT_GE(charging, 1) << seed;
        EXPECT_LE(charging, 2) << seed;
    }
}

// The take-off (step 17): the jump speed 472 + 576 x jump / 99 + random(64),
// less random(128) outside play kinds 2 to 4; no turn while the taker is
// still before step 2 of his run-up, else a turn of 512 + random(512).
TEST_F(FreeKickWall, TakeOffSpeedAndTurnByTheTakersStep) {
    struct Case { const char* what; uint8_t takerState; uint16_t takerStep; bool turns; };
    const Case cases[] = {
        {"taker at step 1", ACT_48_SET_PIECE_TAKER, 1, false},
        {"taker at step 2", ACT_48_SET_PIECE_TAKER, 2, true},
        {"taker in another state", ACT_7_MOVE_TO_POSITION, 1, true},
    };
    for (const Case& c : cases) {
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            PersonRecord& p = member(14, 17, 8000.0f, 2000.0f);
            mtPersons[7].actionState = c.takerState;
            mtPersons[7].actionStep = c.takerStep;
            mtBall->touchKind = 3;
            mtSetRandomSeed(seed);
            spState53(14);
            EXPECT_EQ(p.actionStep, 3) << c.what;
            EXPECT_GE(p.velY, 472.0f) << c.what;
            EXPECT_LT(p.velY, 472.0f + 576.0f + 64.0f) << c.what;
            if (c.turns) {
                EXPECT_GE(p.turnRate, 512) << c.what << " seed " << seed;
                EXPECT_LT(p.turnRate, 1024) << c.what << " seed " << seed;
            } else {
                EXPECT_EQ(p.turnRate, 0) << c.what << " seed " << seed;
            }
        }
    }
}

}  // namespace

// The restart shot (close, corner or goal-kick camera) hands over to the play
// camera when the taker's charge is done and again when his run-up starts; a
// pad-driven taker still charging keeps it.
TEST_F(FreeKick, TheRestartShotHandsOverWhenTheGaugeIsSetAndTheRunUpStarts) {
    struct Case {
        const char* what;
        uint8_t control, step;
        uint32_t held;
        uint8_t cue;
    } cases[] = {
        {"a computer taker past the gauge", 1, 55, 0, 2},
        {"a pad's taker who let go", 0, 55, 0, 2},
        {"a pad's taker still charging", 0, 55, SP_CMD_SHOT, 1},
        {"the run-up's start", 1, 2, 0, 2},
    };
    for (const Case& c : cases) {
        ballPlace(9000.0f, 600.0f);
        spTakerKickOffSetup(7);
        PersonRecord& t = mtPersons[7];
        t.controlByte = c.control;
        t.setPieceStyle = 0;
        t.passKind = SP_KIND_SHOT;
        t.stateAux = 0;
        t.kickPower = 0;
        t.heldWord = c.held;
        t.commandWord = 0;
        t.actionStep = c.step;
        mtSetCameraCue(1);
        spState48(7);
        EXPECT_EQ(CameraCue, c.cue) << c.what;
    }
    mtSetCameraCue(0);
}
