// The team lines: the rear, offside and front lines of both pitch groups,
// their width and its thirds, the fall-backs when too few players stand,
// and the last-line mark of a team on attack level 1.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstdint>
#include <cstring>

#include "match/camera/aireads/runchecks.h"
#include "match/camera/aireads/teamlines.h"
#include "match/control/padcontrol.h"
#include "match/core/behaviours.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/motionctl.h"
#include "match/core/person.h"
#include "match/core/proximity.h"
#include "match/core/random.h"
#include "match/core/squad.h"
#include "match/teamai/teamwords.h"
#include "match/teamai/smalltests.h"
#include "match/ai/marking.h"         // MarkPressure
#include "match/teamai/tacticlevel.h"  // SideTacticLevel
#include "match/teamai/bonusslot.h"  // teamBonusSlot
#include "support/reset.h"

namespace {

// x, z of the eleven persons of a group, keeper first, as group 0 sees the
// pitch (it attacks +x); group 1 stands mirrored.
struct Spot {
    float x, z;
};
constexpr Spot kShape[11] = {
    {-12000, 0},   {-9000, -3000}, {-9500, 3000}, {-7000, -6000}, {-4000, 6000}, {-2000, -1000},
    {-1500, 1500}, {1000, -5500},  {2500, 4500},  {6000, -200},   {7000, 2200},
};

class TeamLinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        mtAssignPersonSides();
        for (SquadParamRecord& r : mtSquad) r.usable = 1;
        for (int i = 1; i < MT_PERSONS; ++i) {
            PersonRecord& p = mtPersons[i];
            p.squadSlot = uint8_t((i - 1) % 11);
            p.actionState = ACT_1_RUN;
            p.motion = mtMotionCtrl(i);
            mtMotionCtrlSetInPlay(p.motion, 1);
            place(i, kShape[(i - 1) % 11]);
        }
    }
    void TearDown() override {
        SideTacticLevel[0] = SideTacticLevel[1] = 2;
        mtGameModeWord = 0;
        mtMode5 = Mode5Words{};
        mtEndSwap = 0;
    }
    static void place(int person, Spot at) {
        const float s = person >= 12 ? -1.0f : 1.0f;
        mtPersons[person].pos[0] = at.x * s;
        mtPersons[person].pos[2] = at.z * s;
    }
    static void benchAllBut(int group, std::initializer_list<int> keep) {
        for (int i = 1 + 11 * group; i <= 11 + 11 * group; ++i) {
            bool stays = false;
            for (int k : keep) stays = stays || k == i;
            if (!stays) mtPersons[i].actionState = ACT_255_INACTIVE;
        }
    }
};

// Both groups from one shape: group 1's figures are group 0's mirrored,
// with its person numbers 11 higher.
TEST_F(TeamLinesTest, LinesOfBothGroupsMirrored) {
    recMeasureTeamLines();
    for (int g = 0; g < 2; ++g) {
        const float s = g ? -1.0f : 1.0f;
        const TeamLinesRecord& l = TeamLines[g];
        SCOPED_TRACE(g);
        EXPECT_EQ(l.rearLine2, -9500.0f * s);  // keeper rearmost, then person 3
        EXPECT_EQ(l.rearPerson2, 3 + 11 * g);
        EXPECT_EQ(l.rearLine3, -9000.0f * s);
        EXPECT_EQ(l.rearPerson3, 2 + 11 * g);
        EXPECT_EQ(l.foreLine, 7000.0f * s);
        EXPECT_EQ(l.midLine, -1250.0f * s);
        EXPECT_EQ(g ? -l.zMax : l.zMin, -6000.0f);
        EXPECT_EQ(g ? -l.zMin : l.zMax, 6000.0f);
        // Thirds of -6000..6000: below -2000, above 2000, between. The keeper
        // at the centre counts in none; person 6 at z -1000 is in the middle.
        const int lo = g ? 2 : 0, hi = g ? 0 : 2;
        EXPECT_EQ(l.thirdRear[lo], -9000.0f * s);
        EXPECT_EQ(l.thirdFore[lo], 1000.0f * s);
        EXPECT_EQ(l.thirdRear[1], -2000.0f * s);
        EXPECT_EQ(l.thirdFore[1], 6000.0f * s);
        EXPECT_EQ(l.thirdRear[hi], -9500.0f * s);
        EXPECT_EQ(l.thirdFore[hi], 7000.0f * s);
    }
}

// The restart's measure reads the places the set-up gave (the targets), the
// plain one where the persons stand: the same shape at its places gives the
// same lines while everybody still stands elsewhere.
TEST_F(TeamLinesTest, TheRestartsMeasureReadsThePlacesGiven) {
    for (int i = 1; i < MT_PERSONS; ++i) {
        PersonRecord& p = mtPersons[i];
        p.targetX = p.pos[0];
        p.targetZ = p.pos[2];
        p.pos[0] = i >= 12 ? -500.0f : 500.0f;  // all bunched by the centre spot
        p.pos[2] = float(i * 10);
    }
    recMeasureTeamLinesSetPiece();
    const TeamLinesRecord atPlaces[2] = {TeamLines[0], TeamLines[1]};
    for (int g = 0; g < 2; ++g) {
        const float s = g ? -1.0f : 1.0f;
        SCOPED_TRACE(g);
        EXPECT_EQ(atPlaces[g].rearLine2, -9500.0f * s);
        EXPECT_EQ(atPlaces[g].rearPerson2, 3 + 11 * g);
        EXPECT_EQ(atPlaces[g].foreLine, 7000.0f * s);
        EXPECT_EQ(g ? -atPlaces[g].zMax : atPlaces[g].zMin, -6000.0f);
        EXPECT_EQ(atPlaces[g].thirdFore[1], 6000.0f * s);
    }
    recMeasureTeamLines();
    EXPECT_EQ(TeamLines[0].rearLine2, 500.0f) << "where they stand";
    EXPECT_EQ(TeamLines[0].zMax, 110.0f);
}

// A player exactly on a third's edge belongs to the middle one; the width
// always spans the centre line, and a keeper far forward is no foreLine.
TEST_F(TeamLinesTest, WidthThirdsEdgesAndKeeper) {
    benchAllBut(0, {1, 2, 3, 4});
    place(1, {9000, -7000});  // keeper up front and wide: neither line nor width
    place(2, {-3000, 3000});
    place(3, {-5000, 6000});
    place(4, {-1000, 9000});  // zMin stays 0: the band is 3000
    recMeasureTeamLines();
    const TeamLinesRecord& l = TeamLines[0];
    EXPECT_EQ(l.zMin, 0.0f);
    EXPECT_EQ(l.zMax, 9000.0f);
    EXPECT_EQ(l.foreLine, -1000.0f);
    EXPECT_EQ(l.thirdRear[0], 13465.0f);  // nobody below 3000
    EXPECT_EQ(l.thirdFore[0], -13465.0f);
    EXPECT_EQ(l.thirdRear[1], -5000.0f);  // 3000 and 6000 are on the edges
    EXPECT_EQ(l.thirdFore[1], -3000.0f);
    EXPECT_EQ(l.thirdRear[2], -1000.0f);
    EXPECT_EQ(l.rearLine2, -3000.0f);  // -5000 rearmost; the keeper counts but stands last
    EXPECT_EQ(l.rearPerson2, 2);
    EXPECT_EQ(l.rearLine3, -1000.0f);
    EXPECT_EQ(l.rearPerson3, 4);
}

// Too few players to hold a line: one player holds it himself; nobody at
// all leaves group 0 at its start value and puts group 1's line behind its
// goal; so does mode five when it does not judge offside.
TEST_F(TeamLinesTest, RearLineFallBacks) {
    struct Case {
        const char* what;
        int keepers;  // 0 nobody, 1 the keeper alone
        uint32_t gameMode;
        uint32_t offsideJudged;
        float rear0, rear1;
        uint8_t person0, person1;
    };
    const Case cases[] = {
        {"keeper alone", 1, 0, 0, -12000.0f, 12000.0f, 1, 12},
        {"nobody", 0, 0, 0, 13465.0f, 14489.0f, 0, 0},
        {"mode five, offside not judged", 1, 5, 0, -12000.0f, 14489.0f, 1, 12},
        {"mode five, offside judged", 1, 5, 1, -12000.0f, 12000.0f, 1, 12},
        {"other mode ignores the mode five words", 1, 4, 0, -12000.0f, 12000.0f, 1, 12},
    };
    for (const Case& c : cases) {
        SetUp();
        benchAllBut(0, {});
        benchAllBut(1, {});
        if (c.keepers) mtPersons[1].actionState = mtPersons[12].actionState = ACT_1_RUN;
        mtGameModeWord = c.gameMode;
        mtMode5 = Mode5Words{};
        mtMode5.offsideFlag = c.offsideJudged;
        recMeasureTeamLines();
        EXPECT_EQ(TeamLines[0].rearLine2, c.rear0) << c.what;
        EXPECT_EQ(TeamLines[1].rearLine2, c.rear1) << c.what;
        EXPECT_EQ(TeamLines[0].rearPerson2, c.person0) << c.what;
        EXPECT_EQ(TeamLines[1].rearPerson2, c.person1) << c.what;
        EXPECT_EQ(TeamLines[0].foreLine, -13465.0f) << c.what;  // no outfield player
        EXPECT_EQ(TeamLines[1].foreLine, 13465.0f) << c.what;
    }
}

// Every active person loses the mark; the one on the offside line of a team
// on attack level 1 gets it, the team found through the ends the groups play.
TEST_F(TeamLinesTest, LastLineMark) {
    struct Case {
        uint8_t level0, level1, endSwap;
        bool mark3, mark14;
    };
    const Case cases[] = {
        {1, 2, 0, true, false}, {2, 1, 0, false, true}, {1, 1, 0, true, true},
        {0, 3, 0, false, false}, {1, 2, 1, false, true},  // ends swapped: group 1 is team 0
    };
    for (const Case& c : cases) {
        SetUp();
        mtEndSwap = c.endSwap;
        mtAssignPersonSides();
        for (int i = 1; i < MT_PERSONS; ++i) mtPersonSetFlagBit(i, REC_LAST_LINE_BIT, 1);
        mtPersons[7].actionState = ACT_255_INACTIVE;  // an inactive person keeps his mark
        SideTacticLevel[0] = c.level0;
        SideTacticLevel[1] = c.level1;
        recMeasureTeamLines();
        const int on = mtPersonGetFlagBit(3, REC_LAST_LINE_BIT) + mtPersonGetFlagBit(14, REC_LAST_LINE_BIT);
        int marked = 0;
        for (int i = 1; i < MT_PERSONS; ++i) marked += mtPersonGetFlagBit(i, REC_LAST_LINE_BIT);
        EXPECT_EQ(mtPersonGetFlagBit(3, REC_LAST_LINE_BIT), c.mark3 ? 1 : 0) << int(c.level0) << int(c.level1);
        EXPECT_EQ(mtPersonGetFlagBit(14, REC_LAST_LINE_BIT), c.mark14 ? 1 : 0) << int(c.level0) << int(c.level1);
        EXPECT_EQ(mtPersonGetFlagBit(7, REC_LAST_LINE_BIT), 1);
        EXPECT_EQ(marked, on + 1);  // nobody else
    }
}

// Forwards of the person's own group (position code 29 and up, outfield,
// active); near only: within 6144 of the other group's offside line, which
// stands at 9500 for group 1 in this shape (mirrored for group 0's).
TEST_F(TeamLinesTest, CountForwardsOwnGroupAndNearTheOffsideLine) {
    for (int g = 0; g < 2; ++g) {
        SetUp();
        const int o = 11 * g;
        const float s = g ? -1.0f : 1.0f;
        for (int i = 1; i < MT_PERSONS; ++i) mtPersons[i].formationPos = 10;
        mtPersons[1 + o].formationPos = 40;  // a keeper is never counted
        mtPersons[8 + o].formationPos = 28;  // one short of a forward
        mtPersons[9 + o].formationPos = 29;
        mtPersons[10 + o].formationPos = 36;
        mtPersons[11 + o].formationPos = 40;
        // The other group's forwards stand among them; they are not his.
        for (int i = 9; i <= 11; ++i) mtPersons[i + 11 - o].formationPos = 40;
        recMeasureTeamLines();
        ASSERT_EQ(TeamLines[g ^ 1].rearLine2, 9500.0f * s);
        SCOPED_TRACE(g);
        // Person 9 at 2500 is 7000 short of the line; 10 and 11 are near it.
        EXPECT_EQ(recCountForwards(5 + o, 0), 3);
        EXPECT_EQ(recCountForwards(5 + o, 1), 2);
        mtPersons[9 + o].pos[0] = (9500.0f - 6144.0f) * s;  // exactly 6144 off: not near
        EXPECT_EQ(recCountForwards(5 + o, 1), 2);
        mtPersons[9 + o].pos[0] = (9500.0f - 6143.0f) * s;
        EXPECT_EQ(recCountForwards(5 + o, 1), 3);
        mtPersons[9 + o].pos[0] = (9500.0f + 6143.0f) * s;  // beyond the line counts as well
        EXPECT_EQ(recCountForwards(5 + o, 1), 3);
        mtPersons[11 + o].actionState = ACT_255_INACTIVE;  // off the pitch
        EXPECT_EQ(recCountForwards(5 + o, 0), 2);
        EXPECT_EQ(recCountForwards(1 + o, 1), 2) << "the keeper asks for his group too";
    }
}

// Behaviours that tie a person to his run.
TEST_F(TeamLinesTest, BehaviourFreeExceptTheTiedRuns) {
    for (int b = 0; b < 64; ++b) {
        mtPersons[4].behaviour = uint8_t(b);
        const bool tied = b == 8 || b == 24 || b == 25 || b == 36 || b == 42 || b == 46;
        EXPECT_EQ(recIsBehaviourFree(4), tied ? 0 : 1) << "behaviour " << b;
    }
}

// Below level 2 no chance is drawn; from 2 on one draw of level + 20 per cent,
// the same draw mtChance makes from the same seed.
TEST_F(TeamLinesTest, ChanceByLevelDrawsOnlyFromLevelTwo) {
    struct Case {
        uint8_t level;
        bool draws;
    } cases[] = {{0, false}, {1, false}, {2, true}, {30, true}, {79, true}, {80, true}, {99, true}};
    for (const Case& c : cases) {
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            mtPersons[6].currentRating = c.level;
            mtSetRandomSeed(seed);
            const uint32_t before = mtGetRandomSeed();
            const bool got = recChanceByLevel(6);
            const uint32_t after = mtGetRandomSeed();
            mtSetRandomSeed(seed);
            const bool want = c.draws && mtChance(int16_t(c.level + 20));
            EXPECT_EQ(got, want) << "level " << int(c.level) << " seed " << seed;
            if (c.draws) {
                EXPECT_EQ(after, mtGetRandomSeed()) << "level " << int(c.level) << ": one draw";
            } else {
                EXPECT_EQ(after, before) << "level " << int(c.level) << ": no draw";
            }
        }
    }
    // Level 80 and more is a sure thing: 100 per cent or more.
    mtPersons[6].currentRating = 80;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        mtSetRandomSeed(seed);
        EXPECT_TRUE(recChanceByLevel(6)) << seed;
    }
}

}  // namespace

// The back and middle (codes 9 or less) of the person's own group, near
// meaning within 6144 of his own group's offside line (-9500 here).
TEST_F(TeamLinesTest, CountDefendersNearTheOwnOffsideLine) {
    for (int g = 0; g < 2; ++g) {
        SetUp();
        const int o = 11 * g;
        const float s = g ? -1.0f : 1.0f;
        for (int i = 1; i < MT_PERSONS; ++i) mtPersons[i].formationPos = 30;
        mtPersons[1 + o].formationPos = 0;  // a keeper is never counted
        mtPersons[2 + o].formationPos = 1;
        mtPersons[3 + o].formationPos = 2;
        mtPersons[4 + o].formationPos = 9;   // the last defending code
        mtPersons[5 + o].formationPos = 10;  // one past it
        mtPersons[6 + o].formationPos = 5;   // at -2000: 7500 off the line
        mtPersons[7 + o].formationPos = 0;
        // The other group's players all defend; they are not his.
        for (int i = 2; i <= 11; ++i) mtPersons[i + 11 - o].formationPos = 1;
        recMeasureTeamLines();
        ASSERT_EQ(TeamLines[g].rearLine2, -9500.0f * s);
        SCOPED_TRACE(g);
        EXPECT_EQ(recCountDefenders(9 + o, 0), 5);
        EXPECT_EQ(recCountDefenders(9 + o, 1), 3);  // persons 2, 3 and 4
        mtPersons[6 + o].pos[0] = (-9500.0f + 6144.0f) * s;  // exactly 6144 off: not near
        EXPECT_EQ(recCountDefenders(9 + o, 1), 3);
        mtPersons[6 + o].pos[0] = (-9500.0f + 6143.0f) * s;
        EXPECT_EQ(recCountDefenders(9 + o, 1), 4);
        mtPersons[2 + o].actionState = ACT_255_INACTIVE;  // off the pitch
        EXPECT_EQ(recCountDefenders(9 + o, 1), 3);
        EXPECT_EQ(recCountDefenders(1 + o, 0), 4) << "the keeper asks for his group too";
    }
}

// Near the own offside line by whole metres: strictly inside n x 256.
TEST_F(TeamLinesTest, NearOwnLineInMetres) {
    struct Case {
        int person, metres, near;
    };
    // Group 0's offside line is -9500: person 4 stands 2500 off it, person 3 on it.
    constexpr Case kCases[] = {
        {4, 10, 1}, {4, 9, 0}, {3, 0, 0}, {3, 1, 1}, {10, 61, 1}, {10, 60, 0},  // 10 is 15500 off
        {15, 10, 1}, {15, 9, 0},  // group 1 mirrored: its own line, not group 0's
    };
    recMeasureTeamLines();
    for (const Case& c : kCases)
        EXPECT_EQ(recIsNearOwnLine(c.person, c.metres), c.near) << "person " << c.person << " " << c.metres << " m";
}

// Referee, same group, other group; the group boundary at 11/12.
TEST_F(TeamLinesTest, SidesDiffer) {
    struct Case {
        int a, b, result;
    };
    constexpr Case kCases[] = {
        {5, 17, 1}, {5, 7, 0}, {0, 7, 255}, {0, 17, 255}, {0, 0, 255}, {11, 12, 1},
        {12, 11, 1}, {12, 22, 0}, {1, 11, 0}, {22, 1, 1},
    };
    for (const Case& c : kCases) EXPECT_EQ(recSidesDiffer(c.a, c.b), c.result) << c.a << " vs " << c.b;
}

// A run stopped short sets off again from 512 units on: with the restart
// flag, the held-run flag or a positioning class of 5 or more; never nearer.
TEST_F(TeamLinesTest, RestartRunFlagsFromHalfAMetreOn) {
    struct Case {
        int32_t dist2;
        uint8_t restart, held, hold;
        int result;
    };
    constexpr Case kCases[] = {
        {0x40000, 0, 0, 0, 0}, {0x40000, 1, 0, 0, 1}, {0x40000, 0, 17, 0, 1}, {0x40000, 0, 0, 4, 0},
        {0x40000, 0, 0, 5, 1}, {0x40000, 0, 0, 6, 1},  {0x3FFFF, 1, 17, 6, 0}, {INT32_MAX, 0, 0, 0, 0},
        {INT32_MAX, 0, 0, 5, 1}, {-1, 1, 0, 0, 0},
    };
    for (const Case& c : kCases) {
        PersonRecord& p = mtPersons[9];
        p.restartRunFlag = c.restart;
        p.aiNoMove = c.held;
        p.aiStanceLevel = c.hold;
        EXPECT_EQ(recHasChallengeFlags(9, c.dist2), c.result)
            << c.dist2 << " restart " << int(c.restart) << " held " << int(c.held) << " class " << int(c.hold);
    }
}

TEST_F(TeamLinesTest, State5AtSteps129And130) {
    struct Case {
        uint8_t state;
        uint16_t step;
        int result;
    };
    constexpr Case kCases[] = {{5, 129, 1}, {5, 130, 1}, {5, 128, 0}, {5, 131, 0}, {4, 129, 0}, {6, 130, 0}, {5, 1, 0}, {5, 0, 0}};
    for (const Case& c : kCases) {
        mtPersons[8].actionState = c.state;
        mtPersons[8].actionStep = c.step;
        EXPECT_EQ(recIsInState5Step129(8), c.result) << int(c.state) << "/" << c.step;
    }
}

// The class edges: runs are 2, the three ball-side duties 1.
TEST_F(TeamLinesTest, BehaviourClassByBehaviour) {
    struct Case {
        uint8_t behaviour;
        int cls;
    };
    constexpr Case kCases[] = {
        {0, 0},  {1, 2},  {2, 2},  {3, 0},  {5, 0},  {6, 2},  {7, 0},  {8, 0},  {9, 1},  {10, 1}, {11, 1},
        {12, 0}, {13, 2}, {14, 0}, {15, 2}, {20, 2}, {26, 2}, {27, 0}, {28, 2}, {29, 0}, {31, 0}, {32, 2},
        {33, 0}, {36, 0}, {57, 0}, {63, 0},
    };
    for (const Case& c : kCases) {
        mtPersons[7].behaviour = c.behaviour;
        EXPECT_EQ(recBehaviourClass(7), c.cls) << "behaviour " << int(c.behaviour);
    }
}

// Counting and finding by behaviour over one group's eleven; the class
// count takes only active persons, and from code 16 on only those at or
// beyond the group's midLine (-1250 in this shape).
TEST_F(TeamLinesTest, CountFindAndClassCountByBehaviour) {
    for (int g = 0; g < 2; ++g) {
        SetUp();
        const int o = 11 * g;
        SCOPED_TRACE(g);
        for (int i = 1; i < MT_PERSONS; ++i) mtPersons[i].behaviour = BEH_3_THROW_IN;
        // The other group's players are all in behaviour 24.
        for (int i = 1; i <= 11; ++i) mtPersons[i + 11 - o].behaviour = BEH_24_FLANK_ZONE;
        EXPECT_EQ(recCountBehaviour(g, 24), 0);
        EXPECT_EQ(recFindBehaviour(g, 24), 0);
        EXPECT_EQ(recCountBehaviour(g, 3), 11);
        EXPECT_EQ(recFindBehaviour(g, 3), 1 + o);
        mtPersons[6 + o].behaviour = BEH_24_FLANK_ZONE;  // at -2000: behind the midLine
        mtPersons[9 + o].behaviour = BEH_24_FLANK_ZONE;  // at 2500: beyond it
        mtPersons[10 + o].behaviour = BEH_1_CORNER_SETUP;  // at 6000
        mtPersons[11 + o].behaviour = BEH_10_WIDE_ROLE_B;
        EXPECT_EQ(recCountBehaviour(g, 24), 2);
        EXPECT_EQ(recFindBehaviour(g, 24), 6 + o);
        recMeasureTeamLines();
        ASSERT_EQ(TeamLines[g].midLine, g ? 1250.0f : -1250.0f);
        EXPECT_EQ(recCountBehaviourClass(2 + o, 2), 3);
        EXPECT_EQ(recCountBehaviourClass(2 + o, 18), 2);
        EXPECT_EQ(recCountBehaviourClass(2 + o, 1), 1);
        EXPECT_EQ(recCountBehaviourClass(2 + o, 17), 1);
        EXPECT_EQ(recCountBehaviourClass(2 + o, 0), 7);
        EXPECT_EQ(recCountBehaviourClass(2 + o, 16), 1);  // only person 8, at 1000
        mtPersons[9 + o].actionState = ACT_255_INACTIVE;  // off the pitch
        EXPECT_EQ(recCountBehaviourClass(2 + o, 18), 1);
        EXPECT_EQ(recCountBehaviourClass(2 + o, 2), 2);
        mtPersons[6 + o].pos[0] = g ? 1250.0f : -1250.0f;  // on the midLine counts as beyond
        EXPECT_EQ(recCountBehaviourClass(2 + o, 18), 2);
    }
}

// The pad record holding a person: only a pad's own record (0..7) holds one,
// 1 or 2 by its assist byte.
TEST(PadControlOf, ByTheRecordHoldingThePerson) {
    PadControlRecord saved[PAD_CONTROL_RECORDS];
    std::memcpy(saved, PadControlRecords, sizeof saved);
    struct Case {
        uint8_t padSlot, person, assist;
        int asked, result;
    };
    const Case cases[] = {
        {3, 5, 0, 5, 1}, {3, 5, 1, 5, 2}, {3, 5, 0, 6, 0}, {7, 22, 0, 22, 1},
        {8, 5, 0, 5, 0},  // a computer-run record holds nobody
        {PAD_SLOT_FREE, 5, 0, 5, 0}, {3, 0, 0, 0, 0}, {3, 23, 0, 23, 0},
    };
    for (const Case& c : cases) {
        plPadControlReset();
        PadControlRecords[3].padSlot = c.padSlot;
        PadControlRecords[3].person = c.person;
        PadControlRecords[3].assistSetting = c.assist;
        EXPECT_EQ(recPadControlOf(c.asked), c.result) << "pad " << int(c.padSlot) << " person " << int(c.person);
    }
    std::memcpy(PadControlRecords, saved, sizeof saved);
}
