// The records' play flags: each team's pressure from its back and middle
// players, the lane flags with their countdowns and the midfield box, the
// open-space flag of the ball player, and the forward watch on the
// defending side's deep roles.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstdint>
#include <initializer_list>

#include "match/camera/aireads/aiflags.h"
#include "match/camera/aireads/defline.h"
#include "match/camera/aireads/aipredicates.h"    // the predicted rear line, the clear run
#include "match/camera/aireads/teamlines.h"       // the team lines, aiCaseCountdown
#include "match/control/queries/sector.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/motionctl.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/teamai/teamwords.h"
#include "match/teamai/smalltests.h"
#include "match/ai/marking.h"         // MarkPressure
#include "match/teamai/tacticlevel.h"  // SideTacticLevel
#include "match/teamai/bonusslot.h"  // teamBonusSlot
#include "match/teamai/teamai.h"
#include "match/teamai/teamroutines.h"
#include "support/reset.h"

namespace {

// Stages 22 persons so that nobody is near anybody, then calls one update routine at a time and
// reads the globals it leaves: recUpdatePressure, recUpdateLaneFlags, recUpdateBallPressure and
// recUpdateForwardWatch. Group 0 has the ball by default, with persons 5 and 16 as the two sides'
// chasers. A test changes the few inputs it needs, runs the update and compares. Flags and
// countdowns survive between updates, so table rows set them again before each call, and TearDown
// puts the globals back for whatever runs next.
class PlayFlagsTest : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        mtAssignPersonSides();
        for (SquadParamRecord& r : mtSquad) r.usable = 1;
        for (int i = 1; i < MT_PERSONS; ++i) {
            PersonRecord& p = mtPersons[i];
            // Each side counts its slots from 0: person 1 and person 12 both get slot 0, person 13
            // gets slot 1.
            p.squadSlot = uint8_t((i - 1) % 11);
            p.actionState = ACT_1_RUN;
            p.motion = mtMotionCtrl(i);
            mtMotionCtrlSetInPlay(p.motion, 1);
            // Code 20 belongs to neither the back nor the middle, so a person enters the pressure
            // average only when a test gives him another code.
            p.formationPos = 20;
            p.tiredness = 0;
            p.aiRole[0] = 0;
            // Far apart in a row along the touch line: nobody near anybody.
            p.pos[0] = float(-12000 + 1000 * i);
            p.pos[1] = 0.0f;
            p.pos[2] = 8000.0f;
            p.vel[0] = p.vel[1] = 0.0f;
            markState[i] = 0;
            mtPersonSquad(&p)->ability[6] = 0;
        }
        SideTacticLevel[0] = SideTacticLevel[1] = 3;
        recPlayFlagsReset();
        mtPlayCase->sideFlag[0] = mtPlayCase->sideFlag[1] = 0;
        mtBall->pos[0] = mtBall->pos[2] = 0.0f;
        BallHolder = 0;
        taiSideActivePair[0][0] = 5;
        taiSideActivePair[1][0] = 16;
        attacking(0);
        zone(0);
        // Sector answers are cached. Clear them after persons have moved, or a query may answer
        // for the positions of an earlier staging.
        plSectorCacheReset();
    }
    void TearDown() override {
        // These are globals, so they outlive the fixture. The level goes back to 2, not to the 3
        // that SetUp chose for these tests.
        SideTacticLevel[0] = SideTacticLevel[1] = 2;
        SideOutOfPossession[0] = SideOutOfPossession[1] = 0;
        mtSetSeqState(SEQ_1_SITUATION, SIT_0_KICKOFF);
        BallHolder = 0;
        zone(0);
        for (int i = 1; i < MT_PERSONS; ++i) markState[i] = 0;
        recPlayFlagsReset();
        plSectorCacheReset();
    }
    // Group g has the ball: its team is in possession, the other team not.
    static void attacking(int g) {
        // The possession flags are indexed by team, not by group, so the group is translated
        // first; g ^ 1 is the other group. Both entries are written, which leaves exactly one side
        // out of possession.
        SideOutOfPossession[mtTeamOfGroup(g) & 1] = 0;
        SideOutOfPossession[mtTeamOfGroup(g ^ 1) & 1] = 1;
    }
    // Writes the kind to one person of each group, so the updates meet the same kind whichever
    // group is defending.
    static void zone(uint8_t z) { mtPerson(2)->fieldZone = mtPerson(13)->fieldZone = z; }
    // Replaces the whole word. The marking-kind bit 28 and the control value used by the
    // open-space tests both live in it, so setting one clears the other.
    static void wordG(int person, uint32_t v) { mtPersonSquad(mtPerson(uint32_t(person)))->ability[6] = v; }
};

// ---- pressure ----

struct Member {
    int person;
    // Copied to formationPos, tiredness and markState; flag28 becomes bit 28 of the ability word.
    uint8_t code, tiredness, mark;
    bool flag28;
};
struct PressureCase {
    const char* what;
    uint8_t level;
    // The list does not own its members: it refers to an array that lives as long as the static
    // table below. A case built as a temporary and then copied would leave the copy dangling.
    std::initializer_list<Member> members;  // group 0; the rest are code 20 (not counted)
    uint8_t pressure;
};

// The expected values fit 59 minus an average load. A marking player's load is his tiredness, a
// free midfielder's is 20 more, and a free defender's is enough to bring the figure to 0. For the
// three-player row that is (10 + 20 + 31) / 3 = 20 in whole numbers, and 59 - 20 = 39. At level 3
// a defender with bit 28 takes 40 off the load, which gives 99.
const PressureCase kPressureCases[] = {
    {"nobody at the back or in the middle: nothing to average", 3, {}, 59},
    {"a free defender presses not at all", 3, {{2, 3, 0, 0, false}}, 0},
    {"a marking defender adds his stamina only", 3, {{2, 3, 10, 1, false}}, 49},
    {"marking states 2 and 3 mark too", 3, {{2, 3, 10, 2, false}, {3, 3, 10, 3, false}}, 49},
    {"state 4 is no marking state", 3, {{2, 3, 0, 4, false}}, 0},
    {"code 7 is still a defender", 3, {{2, 7, 5, 1, false}}, 54},
    {"a free midfielder adds 20", 3, {{2, 8, 5, 0, false}}, 34},
    {"code 9 is a midfielder", 3, {{2, 9, 5, 0, false}}, 34},
    {"a marking midfielder adds his stamina", 3, {{2, 8, 5, 1, false}}, 54},
    {"code 10 is not counted", 3, {{2, 10, 5, 1, false}}, 59},
    {"the average of the counted players", 3, {{2, 3, 10, 1, false}, {3, 3, 20, 1, false}, {4, 8, 11, 0, false}}, 39},
    {"a defender of the marking kind lifts it by 40", 3, {{2, 3, 0, 1, true}}, 99},
    {"level 1 adds 40 to the average", 1, {{2, 3, 0, 1, true}}, 59},
    {"level 2 adds 20", 2, {{2, 3, 0, 1, true}}, 79},
    {"level 0 drops the marking kind", 0, {{2, 3, 0, 1, true}}, 59},
    {"level 4 adds nothing", 4, {{2, 3, 0, 1, true}}, 99},
    {"a midfielder of the marking kind does not lift it", 3, {{2, 8, 0, 1, true}}, 59},
};

TEST_F(PlayFlagsTest, PressureFromTheBackAndMiddle) {
    for (const PressureCase& c : kPressureCases) {
        // Puts back what the previous row changed. Person 1 can be left out because no row touches
        // him and SetUp gave him code 20.
        for (int i = 2; i <= 11; i++) {
            mtPersons[i].formationPos = 20;
            mtPersons[i].tiredness = 0;
            markState[i] = 0;
            wordG(i, 0);
        }
        for (const Member& m : c.members) {
            mtPersons[m.person].formationPos = m.code;
            mtPersons[m.person].tiredness = m.tiredness;
            markState[m.person] = m.mark;
            wordG(m.person, m.flag28 ? 1u << 28 : 0u);
        }
        SideTacticLevel[mtTeamOfGroup(0) & 1] = c.level;
        // No row expects 77, so an update that fails to write the figure cannot pass by accident.
        SideHoldWeight[mtTeamOfGroup(0) & 1] = 77;
        recUpdatePressure();
        EXPECT_EQ(SideHoldWeight[mtTeamOfGroup(0) & 1], c.pressure) << c.what;
    }
}

TEST_F(PlayFlagsTest, PressureLeavesOutAnInactivePlayer) {
    mtPersons[2].formationPos = 3;  // free defender: 0 when counted
    mtPersons[3].formationPos = 3;
    markState[3] = 1;
    mtPersons[3].tiredness = 9;
    // With person 2 out of play only person 3 is averaged: 59 - 9 = 50. Counting the free defender
    // as well would pull the figure down.
    mtMotionCtrlSetInPlay(mtPersons[2].motion, 0);
    recUpdatePressure();
    EXPECT_EQ(SideHoldWeight[mtTeamOfGroup(0) & 1], 50);
    // Group 1 is its own team's figure: nobody counted there.
    EXPECT_EQ(SideHoldWeight[mtTeamOfGroup(1) & 1], 59);
}

// ---- lane flags and the hold counter ----

TEST_F(PlayFlagsTest, LaneFlagsOnlyInOpenPlayWithoutTheHold) {
    struct Case {
        const char* what;
        uint8_t situation, hold;
        bool runs;
    };
    constexpr Case kCases[] = {
        {"open play", SIT_1_OPEN_PLAY, 0, true},
        {"a restart", SIT_2_FREE_KICK, 0, false},
        {"held by the match core", SIT_1_OPEN_PLAY, 1, false},
    };
    for (const Case& c : kCases) {
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        mtLaneHold = c.hold;
        aiHoldTime = 10;
        // The counter is credited to the side that has the ball, so a running update counts on
        // from 10 to 11 instead of beginning a new possession at 1.
        HoldTimeTeam = uint8_t(mtTeamOfGroup(0) & 1);
        // Both flags begin set while no lane countdown runs. A full update tests the lanes again
        // and clears them, so a flag still at 1 shows that the update was skipped.
        mtPlayCase->sideFlag[0] = mtPlayCase->sideFlag[1] = 1;
        recUpdateLaneFlags();
        EXPECT_EQ(aiHoldTime, c.runs ? 11 : 10) << c.what;
        EXPECT_EQ(mtPlayCase->sideFlag[0], c.runs ? 0 : 1) << c.what;
    }
}

TEST_F(PlayFlagsTest, LateFlagsPassTheirLimits) {
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    HoldTimeTeam = uint8_t(mtTeamOfGroup(0) & 1);
    struct Case {
        uint8_t before;
        uint8_t lateA, lateB;
    };
    // "Passes" a limit: the counter goes above it.
    constexpr Case kCases[] = {{95, 0, 0}, {96, 1, 0}, {191, 1, 0}, {192, 1, 1}, {254, 1, 1}};
    // The limits are compared after the step: 95 becomes 96 and sets nothing, 96 becomes 97 and
    // sets the first flag. The second flag follows in the same way between 191 and 192. From 254
    // the counter reaches 255, the top of its byte.
    for (const Case& c : kCases) {
        aiHoldTime = c.before;
        // Cleared for each row, so a flag found set was set by this very update and not by a row
        // before it.
        recHoldLateFlag[0] = recHoldLateFlag[1] = 0;
        recUpdateLaneFlags();
        EXPECT_EQ(recHoldLateFlag[0], c.lateA) << int(c.before);
        EXPECT_EQ(recHoldLateFlag[1], c.lateB) << int(c.before);
    }
    // A new possession starts the counter and drops both flags.
    attacking(1);
    // The counter stands at 255 from the last row and the other side now has the ball, so it must
    // go to 1 and take both late flags down with it.
    recUpdateLaneFlags();
    EXPECT_EQ(aiHoldTime, 1);
    EXPECT_EQ(recHoldLateFlag[0], 0);
    EXPECT_EQ(recHoldLateFlag[1], 0);
}

TEST_F(PlayFlagsTest, CaseCountdownAndLaneCountdowns) {
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    // Group 0 attacks: group 1 defends, its key person is its chaser 16.
    struct Case {
        const char* what;
        uint8_t holder, countdown;
        uint8_t laneDef, laneAtt;  // the sides' lane countdowns before
        uint8_t zoneKind;
        uint16_t watch;
        // A running defenders' lane lifts the case countdown to 5, as in the row where both run: 2
        // becomes 5. Kind 5, or kind 3 with the watch timer running, only keeps it from resting at
        // 0. In that same row the lane countdowns go from 1 to 0 and the flags still stay set for
        // this update.
        uint8_t expCountdown, expLaneDef, expLaneAtt, expFlagDef, expFlagAtt;
    };
    constexpr Case kCases[] = {
        {"held ball: the countdown falls", 7, 3, 0, 0, 0, 0, 2, 0, 0, 0, 0},
        {"loose ball: it stands", 0, 3, 0, 0, 0, 0, 3, 0, 0, 0, 0},
        {"held ball at 0 stays 0", 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"the defenders' lane runs: it falls, the case is near", 7, 0, 4, 0, 0, 0, 5, 3, 0, 1, 0},
        {"the attackers' lane runs: it falls, no case", 7, 0, 0, 4, 0, 0, 0, 0, 3, 0, 1},
        {"both run", 0, 2, 1, 1, 0, 0, 5, 0, 0, 1, 1},
        {"kind 5 keeps the case at 1", 0, 0, 0, 0, 5, 0, 1, 0, 0, 0, 0},
        {"the forward watch keeps it at 1", 0, 0, 0, 0, 3, 4, 1, 0, 0, 0, 0},
        {"kind 3 without the watch: 0", 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0},
        {"a running case is not lifted", 7, 4, 0, 0, 5, 0, 3, 0, 0, 0, 0},
    };
    for (const Case& c : kCases) {
        BallHolder = c.holder;
        aiCaseCountdown = c.countdown;
        mtPlayCase->laneCountdown[1] = c.laneDef;
        mtPlayCase->laneCountdown[0] = c.laneAtt;
        // Set beforehand so that 0 afterwards means the lane was tested and found shut, while 1
        // means its countdown protected the flag.
        mtPlayCase->sideFlag[0] = mtPlayCase->sideFlag[1] = 1;
        zone(c.zoneKind);
        recForwardWatchTimer = c.watch;
        recUpdateLaneFlags();
        EXPECT_EQ(aiCaseCountdown, c.expCountdown) << c.what;
        EXPECT_EQ(mtPlayCase->laneCountdown[1], c.expLaneDef) << c.what;
        EXPECT_EQ(mtPlayCase->laneCountdown[0], c.expLaneAtt) << c.what;
        // A lane without a countdown is tested again and found shut.
        EXPECT_EQ(mtPlayCase->sideFlag[1], c.expFlagDef) << c.what;
        EXPECT_EQ(mtPlayCase->sideFlag[0], c.expFlagAtt) << c.what;
    }
}

TEST_F(PlayFlagsTest, MidfieldBoxOfKindFourClearsTheDefence) {
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    zone(4);
    struct Case {
        float x, z;
        bool inBox;
    };
    // The box includes its edges: 9240 and 6183 are still inside on either sign, and one unit more
    // is outside.
    constexpr Case kCases[] = {
        {0, 0, true},         {9240, 6183, true},  {-9240, -6183, true}, {9241, 0, false},
        {-9241, 0, false},    {0, 6184, false},    {0, -6184, false},
    };
    for (const Case& c : kCases) {
        mtBall->pos[0] = c.x;
        mtBall->pos[2] = c.z;
        mtPlayCase->sideFlag[0] = mtPlayCase->sideFlag[1] = 1;
        // Running countdowns make the two paths visible. Outside the box they fall from 3 to 2,
        // and the defenders' lane lifts the case countdown from 4 to 5; inside, the lanes stay at
        // 3 and the case drops to 0.
        mtPlayCase->laneCountdown[0] = mtPlayCase->laneCountdown[1] = 3;
        aiCaseCountdown = 4;
        aiOpenSpace = 1;
        recUpdateLaneFlags();
        const char* at = c.inBox ? "in the box" : "outside";
        EXPECT_EQ(mtPlayCase->sideFlag[1], c.inBox ? 0 : 1) << at << " " << c.x << "," << c.z;
        EXPECT_EQ(mtPlayCase->sideFlag[0], 1) << at;
        // In the box nothing else is done: the lanes keep their countdowns.
        EXPECT_EQ(mtPlayCase->laneCountdown[0], c.inBox ? 3 : 2) << at;
        EXPECT_EQ(mtPlayCase->laneCountdown[1], c.inBox ? 3 : 2) << at;
        EXPECT_EQ(aiCaseCountdown, c.inBox ? 0 : 5) << at;
        EXPECT_EQ(aiOpenSpace, c.inBox ? 0 : 1) << at;
    }
}

// ---- the open-space flag ----

class OpenSpaceTest : public PlayFlagsTest {
protected:
    // Person 5 holds the ball at the centre facing +x; an opponent stands at
    // distance d, an angle off his facing (256ths of a turn).
    void stage(int opp, float d, int angle256, uint32_t control) {
        PersonRecord& p = mtPersons[5];
        p.pos[0] = p.pos[2] = 0.0f;
        p.facing = 0;
        wordG(5, control);
        PersonRecord& o = mtPersons[opp];
        // Turns 256ths into the 16-bit angle: 64 becomes 16384, a quarter turn. Negative angles
        // would wrap round.
        const uint16_t a = uint16_t(angle256 * 256);
        o.pos[0] = float(mtCosMul(a, d));
        o.pos[2] = float(mtNegSinMul(a, d));
        // The first index is the group of the listed persons, so an opponent of person 5 goes
        // under 1. The 0 after him ends the list.
        p.nearest[1][0] = uint8_t(opp);
        p.nearest[1][1] = 0;
        // The square is taken from d itself and not from the rounded position, so edge rows such
        // as 211 and 212 compare exactly. At 300 it is 90000.
        p.distTo[opp] = uint32_t(int64_t(d) * int64_t(d));
        plSectorCacheReset();
    }
};

TEST_F(OpenSpaceTest, CloseOpponentAndTheLaneAhead) {
    BallHolder = 5;
    struct Case {
        const char* what;
        uint8_t before;
        float dist;
        int angle;
        // 50 rescales to 0, 75 to 50 and 100 to 100. A raw 75 therefore gives r = 512 - 3 x 50 =
        // 362.
        uint32_t control;  // raw field, rescaled from 50
        uint8_t zoneKind;
        uint8_t after, countdown;
    };
    // The rows separate the two tests. At angle 64 the opponent is well outside the lane, so only
    // his distance decides; with control 100 and a distance beyond 212 he is not close, so only
    // the lane decides. A flag that is already set gets the smaller radius and the narrower lane,
    // so it is easier to keep than to gain.
    const Case kCases[] = {
        // r = 512 - 3 x rescaled control: 512 at 50 or less, 212 at 100.
        {"poor control: 300 away is close", 0, 300, 64, 50, 2, 0, 0},
        {"fine control: 300 away is not close, the lane is free", 0, 300, 64, 100, 2, 1, 20},
        {"r 212: at 211 close", 0, 211, 64, 100, 2, 0, 0},
        {"r 212: at 212 not close", 0, 212, 64, 100, 2, 1, 20},
        {"set: r halves to 256, at 300 not close", 1, 300, 64, 50, 2, 1, 20},
        {"set: at 255 close", 1, 255, 64, 50, 2, 0, 0},
        {"75 rescales to 50: r 362, at 361 close", 0, 361, 64, 75, 2, 0, 0},
        {"r 362: at 363 free", 0, 363, 64, 75, 2, 1, 20},
        // The lane: 2048 ahead (squared 0x400000), 2816 in kinds 0 and 1.
        {"an opponent ahead in range shuts the lane", 0, 1800, 0, 100, 2, 0, 0},
        {"beyond 2048 the lane is free", 0, 2500, 0, 100, 2, 1, 20},
        {"kind 1 looks 2816 ahead", 0, 2500, 0, 100, 1, 0, 0},
        {"kind 0 as well", 0, 2500, 0, 100, 0, 0, 0},
        {"kind 0 beyond 2816 free", 0, 2900, 0, 100, 0, 1, 20},
        // Half-width 44 (+2 at this range) while clear, 35 (+2) while set.
        {"41 off: inside the clear flag's lane", 0, 1500, 41, 100, 2, 0, 0},
        {"41 off: outside the set flag's lane", 1, 1500, 41, 100, 2, 1, 20},
        {"36 off: inside the set flag's lane", 1, 1500, 36, 100, 2, 0, 0},
        {"37 off: the set flag's lane edge lies outside", 1, 1500, 37, 100, 2, 1, 20},
        {"46 off: the clear flag's lane edge lies outside", 0, 1500, 46, 100, 2, 1, 20},
        {"45 off: inside the clear flag's lane", 0, 1500, 45, 100, 2, 0, 0},
        {"47 off: outside the clear flag's lane", 0, 1500, 47, 100, 2, 1, 20},
    };
    for (const Case& c : kCases) {
        stage(17, c.dist, c.angle, c.control);
        mtPersons[5].fieldZone = c.zoneKind;
        aiOpenSpace = c.before;
        // With a countdown left the update would hold the flag without testing, and the row would
        // prove nothing.
        recOpenSpaceCountdown = 0;
        recUpdateBallPressure();
        EXPECT_EQ(aiOpenSpace, c.after) << c.what;
        EXPECT_EQ(recOpenSpaceCountdown, c.countdown) << c.what;
    }
}

TEST_F(OpenSpaceTest, CountdownHoldsTheFlagWithoutATest) {
    BallHolder = 5;
    stage(17, 100, 0, 50);  // pressed hard
    // The flag begins clear and the staged opponent would fail the test, so the 1 that follows can
    // come only from the countdown. The updates run 2 to 1, 1 to 0, and then the real test clears
    // the flag.
    aiOpenSpace = 0;
    recOpenSpaceCountdown = 2;
    recUpdateBallPressure();
    EXPECT_EQ(aiOpenSpace, 1);
    EXPECT_EQ(recOpenSpaceCountdown, 1);
    recUpdateBallPressure();
    EXPECT_EQ(aiOpenSpace, 1);
    EXPECT_EQ(recOpenSpaceCountdown, 0);
    recUpdateBallPressure();  // run out: now the test
    EXPECT_EQ(aiOpenSpace, 0);
}

TEST_F(OpenSpaceTest, WithoutAHolderTheKeyPersonIsTested) {
    // Person 5 is group 0's chaser (pressed), 16 group 1's (free).
    stage(17, 100, 0, 50);
    PersonRecord& q = mtPersons[16];
    q.pos[0] = 0.0f;
    q.pos[2] = -6000.0f;
    q.facing = 0;
    // An empty list of group 0 opponents: person 16 has nobody close and nobody in his lane, so
    // testing him gives 1, while the pressed person 5 gives 0. The result therefore tells which of
    // the two was tested.
    q.nearest[0][0] = q.nearest[0][1] = 0;
    struct Case {
        const char* what;
        int withBall;  // -1 nobody in possession
        uint32_t dist5, dist16;
        uint8_t after;
    };
    constexpr Case kCases[] = {
        {"group 0 has the ball: its chaser", 0, 9, 1, 0},
        {"group 1 has the ball: its chaser", 1, 1, 9, 1},
        {"nobody: the nearer to the ball, 16", -1, 9, 1, 1},
        {"nobody: the nearer to the ball, 5", -1, 1, 9, 0},
        {"nobody, equal: group 0's", -1, 4, 4, 0},
    };
    for (const Case& c : kCases) {
        if (c.withBall < 0) {
            // With neither side out of possession nobody counts as having the ball, and the
            // distances decide. On a tie person 5 is taken, so the equal row expects 0.
            SideOutOfPossession[0] = SideOutOfPossession[1] = 0;
        } else {
            attacking(c.withBall);
        }
        mtPersons[5].distSqToBall = c.dist5;
        q.distSqToBall = c.dist16;
        aiOpenSpace = 0;
        recOpenSpaceCountdown = 0;
        plSectorCacheReset();
        recUpdateBallPressure();
        EXPECT_EQ(aiOpenSpace, c.after) << c.what;
    }
}

// ---- the forward watch ----

TEST_F(PlayFlagsTest, ForwardWatchOnTheDefendingRoles) {
    // Group 0 attacks, so group 1 (attacking -x) is watched.
    struct Case {
        const char* what;
        uint8_t role;
        float x;
        // A watched role sets the timer to 12 outright, so 3 becomes 12 and not 15. Otherwise it
        // falls by one and rests at 0.
        uint16_t before, after;
    };
    constexpr Case kCases[] = {
        {"no role up: the timer falls", 0, -5000, 5, 4},
        {"it stops at 0", 0, -5000, 0, 0},
        {"role 1 in the half it attacks", 1, -100, 0, 12},
        {"role 3", 3, -100, 3, 12},
        {"role 7", 7, -100, 0, 12},
        {"role 4", 4, -100, 0, 12},
        {"role 5", 5, -100, 0, 12},
        {"on halfway counts", 1, 0, 0, 12},
        {"just in the own half does not", 1, 1, 6, 5},
        {"role 2 is not watched", 2, -5000, 6, 5},
        {"role 6 is not watched", 6, -5000, 6, 5},
    };
    for (const Case& c : kCases) {
        mtPersons[18].aiRole[0] = c.role;
        // Side 1 attacks toward negative x, so x = 0 still counts as up and x = 1 does not.
        mtPersons[18].pos[0] = c.x;
        recForwardWatchTimer = c.before;
        recUpdateForwardWatch();
        EXPECT_EQ(recForwardWatchTimer, c.after) << c.what;
    }
    // The attacking group's roles are not watched.
    mtPersons[18].aiRole[0] = 0;
    mtPersons[7].aiRole[0] = 1;
    // Person 7 is well inside the half his side attacks and has a watched role, so only his
    // belonging to the side in possession can keep the timer at 0.
    mtPersons[7].pos[0] = 5000;
    recForwardWatchTimer = 0;
    recUpdateForwardWatch();
    EXPECT_EQ(recForwardWatchTimer, 0);
}

TEST_F(PlayFlagsTest, AttackLevelCopiesFollowTheLevels) {
    recAttackLevelCopy[0] = recAttackLevelCopy[1] = 3;
    SideTacticLevel[1] = 1;
    // The same update that runs the watch also refreshes the copies. Side 0's level is still the 3
    // from SetUp, so its copy stays; side 1's falls to 1. The second call shows that a copy
    // follows its level upward too, from 3 to 4.
    recUpdateForwardWatch();
    EXPECT_EQ(recAttackLevelCopy[0], 3);
    EXPECT_EQ(recAttackLevelCopy[1], 1);
    SideTacticLevel[0] = 4;
    recUpdateForwardWatch();
    EXPECT_EQ(recAttackLevelCopy[0], 4);
}

}  // namespace
