// The foul stoppage's choice of cut-scene: the reaction chances and rolls at
// its start, and the kind with its choreography bits once the screen is black.
#include <gtest/gtest.h>

#include <cstring>

#include "match/camera/records/records.h"
#include "match/core/foul.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/sidecfg.h"
#include "match/core/squad.h"
#include "match/scenes/programs/foul/foul_choice.h"
#include "match/scenes/programs/foul/foulparts.h"
#include "match/scenes/programs/foul/foulstop.h"
#include "match/teamai/injury.h"
#include "runtime/motion.h"
#include "support/reset.h"

namespace {

// Drives the foul scene's reaction and kind routines directly on the global match state and checks
// what they leave in FoulSceneState. The fixture stages an ordinary open-play foul, and each table
// row or seed stages it again, changes a few fields, seeds the generator and calls one routine.
// Expected random outcomes are predicted by making the same draws in the same order from the same
// seed, then seeding again before the call. The tests therefore pin the number and order of draws
// as well as the results.
constexpr int kOffender = 5, kVictim = 16;

class FoulChoice : public ::testing::Test {
protected:
    MotionCtrl motions[MT_PERSONS]{};
    // The tests also call this by hand inside their loops, because gtest runs it only once per
    // test. Whatever a row changes has to be put back here, or it leaks into the next row.
    void SetUp() override {
        c9Reset();
        std::memset(mtSquad, 0, sizeof mtSquad);
        mtPersonsReset();
        mtAssignPersonSides();
        for (int i = 0; i < MT_PERSONS; i++) {
            mtPersons[i].motion = &motions[i];
            motions[i].active = 1;
            motions[i].motionId = MOTION_STAND;
            // Person 0, the referee, gets a motion but no squad record; the slot formula below
            // would wrap to 255 for him.
            if (i == 0) continue;
            // Persons 1 to 11 get slots 0 to 10 and persons 12 onward start at 0 again. Offender 5
            // and victim 16 both land on slot 4, so only their sides keep their records apart, and
            // the sides have to be assigned first.
            mtPersons[i].squadSlot = uint8_t(i <= 11 ? i - 1 : i - 12);  // one record each
            // The slot must be written before this lookup, which goes through it to find the
            // record.
            mtPersonSquad(&mtPersons[i])->usable = 1;
        }
        // Clears the flags, kind, joinBits and quadrant together, so a bit found after a call was
        // set by that call or by the row itself.
        std::memset(&FoulSceneState, 0, sizeof FoulSceneState);
        std::memset(&taiIncidentA, 0, sizeof taiIncidentA);
        SetPieceKicker = kOffender;
        SetPiecePartner = kVictim;
        RestartPoint[0] = 2000.0f;  // open play, no penalty
        RestartPoint[2] = 0.0f;
        refHeldRestartFlag = 0;
        recGetTeamRecord(0)->goals = recGetTeamRecord(1)->goals = 0;
        mtPeriod = 0;
        std::memset(&mtSideConfig, 0, sizeof mtSideConfig);
        // Level 0 on either side raises both chances in the second half, so level 2 keeps that
        // share out of rows that do not ask for it.
        mtSideConfig.side0 = mtSideConfig.side1 = 2;  // both sides at level 2
    }
    void TearDown() override {
        std::memset(&taiIncidentA, 0, sizeof taiIncidentA);
        // The motions belong to the fixture and die with it, while mtPersons is global; without
        // this the pointers would dangle after the test.
        for (int i = 0; i < MT_PERSONS; i++) mtPersons[i].motion = nullptr;
    }
    PersonRecord& off() { return mtPersons[kOffender]; }
    PersonRecord& vic() { return mtPersons[kVictim]; }
    // Returns the record in the global table itself, so writes through it are what the routines
    // under test read.
    SquadParamRecord& squadOf(PersonRecord& p) { return *mtPersonSquad(&p); }
    void penalty() { RestartPoint[0] = -12000.0f; }  // the offender defends -x
    // Call after SetUp, which clears both structures. The person index matters as well as the
    // active flag: an incident naming someone else does not count as the victim's injury.
    void injureVictim() {
        taiIncidentA.active = 1;
        taiIncidentA.person = kVictim;
        FoulSceneState.injuryClass = 1;
    }
};

// How many draws the routine took: the seed it left against the seed after
// n draws from the same start.
int drawsTaken(uint32_t start, uint32_t after) {
    // Replays from the start and so overwrites the current seed. Callers pass mtGetRandomSeed() as
    // an argument, which is read before this runs.
    mtSetRandomSeed(start);
    for (int n = 0; n < 8; n++) {
        if (mtGetRandomSeed() == after) return n;
        // The range of 100 is arbitrary: the count relies on a draw moving the seed on in the same
        // way whatever range is asked for.
        mtRandom(100);
    }
    // No match within seven draws; -1 equals no expected count, so the check fails visibly.
    return -1;
}

// The shares add up, and the lead stops counting at 3. With a quick victim a lead of 3 gives 25
// and 35; a lead of 5 with five yellows gives 35 and 45, which is the same plus 10 each for the
// yellows. Four yellows add nothing.
TEST_F(FoulChoice, ReactionChancesFollowHalfScoreAndTheVictimsTemper) {
    struct Case {
        const char* what;
        uint8_t period;
        uint8_t offenderGoals, otherGoals;
        bool quick;    // bit 0 of the victim's packed ability word
        int yellows;   // yellow cards spread over the players
        int a, b;
        // Rows that leave these out get level 2 on both sides. 0x42 is level 2 with the top flag
        // set, and 0x40 is level 0 with it set.
        uint8_t side0 = 2, side1 = 2;  // level in bits 0-2, the top flag in bits 6-7
    } cases[] = {
        {"first half, plain", 0, 0, 0, false, 0, 0, 5},
        {"first half, quick victim, level", 0, 0, 0, true, 0, 0, 15},
        {"first half, quick victim, offender leads", 0, 1, 0, true, 0, 5, 15},
        {"first half: the yellows do not count", 0, 0, 0, false, 6, 0, 5},
        {"second half, level", 1, 0, 0, false, 0, 0, 10},
        {"second half, offender leads", 1, 2, 0, false, 0, 5, 10},
        {"second half, five yellows", 1, 0, 0, false, 5, 10, 20},
        {"second half, four yellows", 1, 0, 0, false, 4, 0, 10},
        {"second half, quick victim, offender trails", 1, 0, 1, true, 0, 5, 20},
        {"second half, quick victim, lead 1", 1, 1, 0, true, 0, 15, 25},
        {"second half, quick victim, lead 2", 1, 2, 0, true, 0, 20, 30},
        {"second half, quick victim, lead 3", 1, 3, 0, true, 0, 25, 35},
        {"extra time, quick victim, lead 5, five yellows", 2, 5, 0, true, 5, 35, 45},
        {"second half, side 0 on top", 1, 0, 0, false, 0, 5, 20, 0x42, 2},
        {"second half, offender's side level 0", 1, 0, 0, false, 0, 5, 20, 0, 2},
        {"second half, victim's side level 0", 1, 0, 0, false, 0, 5, 20, 2, 0},
        {"second half, both levels 0 count once", 1, 0, 0, false, 0, 5, 20, 0, 0},
        {"first half, levels and top flag do not count", 0, 0, 0, false, 0, 0, 5, 0x40, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        mtPeriod = c.period;
        mtSideConfig.side0 = c.side0;
        mtSideConfig.side1 = c.side1;
        // The low bit of team picks the side's record, and flipping it gives the opponents'
        // record.
        recGetTeamRecord(off().team & 1)->goals = c.offenderGoals;
        recGetTeamRecord((off().team & 1) ^ 1)->goals = c.otherGoals;
        if (c.quick) squadOf(vic()).ability[9] |= 1u;
        // The cards go to persons 2, 3, 4 and so on, one each. From four cards up, the offender,
        // person 5, holds one of them.
        for (int n = 0; n < c.yellows; n++) squadOf(mtPersons[2 + n]).yellowCards = 1;
        // No row expects -1, so an output the routine fails to write shows up as a mismatch.
        int a = -1, b = -1;
        scrFoulReactionChances(&a, &b);
        EXPECT_EQ(a, c.a) << c.what;
        EXPECT_EQ(b, c.b) << c.what;
    }
}

// A plain foul in the first half with a calm victim: the first reaction's
// chance is 0, the second 5 in 100.
TEST_F(FoulChoice, FirstHalfPlainFoulNeverRollsTheFirstReaction) {
    // At 5 in 100 about 20 of the 400 seeds should set the second reaction. The limits below
    // accept 6 to 44, wide enough for chance but not for a roll that is missing or far too
    // frequent.
    int second = 0;
    for (uint32_t seed = 1; seed <= 400; seed++) {
        SetUp();
        FoulSceneState.foulClass = 1;
        mtSetRandomSeed(seed);
        scrFoulRollReaction();
        // Bit 0x10 records the first reaction and bit 0x20 the second; scrFoulChooseKind reads
        // them later.
        EXPECT_FALSE(FoulSceneState.flags & 0x10) << "seed " << seed;
        if (FoulSceneState.flags & 0x20) second++;
        // Both draws are taken even though the first chance is 0. Skipping the hopeless one would
        // shift the draws that follow.
        EXPECT_EQ(drawsTaken(seed, mtGetRandomSeed()), 2) << "seed " << seed;
    }
    EXPECT_GT(second, 5);
    EXPECT_LT(second, 45);
}

// Pins which fouls use up random numbers. A penalty or an injury stops a plain foul's two draws
// and a penalty stops the second yellow's single draw, but a red card draws once whatever the
// circumstances.
TEST_F(FoulChoice, ReactionRollsDrawOnlyWhereTheyMay) {
    struct Case {
        const char* what;
        uint16_t foulClass;
        bool pen, injury;
        uint8_t yellows;
        float victimZ;
        int draws;
    } cases[] = {
        {"plain foul", 1, false, false, 0, 0.0f, 2},
        {"plain foul, penalty", 1, true, false, 0, 0.0f, 0},
        {"plain foul, injury", 1, false, true, 0, 0.0f, 0},
        {"warning rolls nothing", 2, false, false, 0, 0.0f, 0},
        {"first yellow", 3, false, false, 1, 0.0f, 0},
        {"second yellow", 3, false, false, 2, 0.0f, 1},
        {"second yellow, penalty", 3, true, false, 2, 0.0f, 0},
        {"red card", 4, false, false, 0, 0.0f, 1},
        {"red card: the draw comes first", 4, true, true, 0, -5000.0f, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        FoulSceneState.foulClass = c.foulClass;
        if (c.pen) penalty();
        if (c.injury) injureVictim();
        // The count already includes the card for this foul: class 3 with 1 is a first yellow,
        // with 2 a second yellow.
        squadOf(off()).yellowCards = c.yellows;
        vic().pos[2] = c.victimZ;
        // Seeded after the staging and directly before the call, so the count covers the routine's
        // own draws alone.
        mtSetRandomSeed(77);
        scrFoulRollReaction();
        EXPECT_EQ(drawsTaken(77, mtGetRandomSeed()), c.draws) << c.what;
    }
}

// Cards: with the draw within B the first reaction is rolled, unless a side
// already misses a player, a restart is held, or (red) the victim lies near
// the near touch line.
TEST_F(FoulChoice, CardReactionNeedsBothSidesCompleteAndNoHeldRestart) {
    // Seed whose first draw of 100 is 5 or less (within B = 5).
    uint32_t low = 0;
    // Zero means nothing found yet, which is why the search starts at seed 1. It stops at the
    // first seed that fits.
    for (uint32_t s = 1; s < 10000 && !low; s++) {
        mtSetRandomSeed(s);
        if (mtRandom(100) <= 5) low = s;
    }
    ASSERT_NE(low, 0u);
    struct Case {
        const char* what;
        uint16_t foulClass;
        // Zero can mean none because person 0 has no squad record. Player 14 is on the victim's
        // side and player 3 on the offender's, so the rows cover a gap in either team.
        int unavailable;  // player index with the unavailable byte, 0 none
        bool held;
        float victimZ;
        bool rolled;
    } cases[] = {
        {"second yellow", 3, 0, false, 0.0f, true},
        {"second yellow, a player out", 3, 14, false, 0.0f, false},
        {"second yellow, held restart", 3, 0, true, 0.0f, false},
        {"red card", 4, 0, false, 0.0f, true},
        {"red card, victim on the near third", 4, 0, false, -3000.0f, false},
        {"red card, victim just above the near third", 4, 0, false, -2909.0f, true},
        {"red card, victim just inside the near third", 4, 0, false, -2950.0f, false},
        {"red card, own player out", 4, 3, false, 0.0f, false},
    };
    for (const Case& c : cases) {
        SetUp();
        FoulSceneState.foulClass = c.foulClass;
        // Set for the red card rows too, where it does not matter. The period stays 0, so these
        // yellows do not raise B above the 5 that the seed was chosen for.
        squadOf(off()).yellowCards = 2;
        if (c.unavailable) squadOf(mtPersons[c.unavailable]).unavailable = 1;
        refHeldRestartFlag = c.held ? 1 : 0;
        vic().pos[2] = c.victimZ;
        mtSetRandomSeed(low);
        scrFoulRollReaction();
        EXPECT_EQ((FoulSceneState.flags & 0x10) != 0, c.rolled) << c.what;
    }
    refHeldRestartFlag = 0;
}

// The kind for each foul: class, rolled reactions, card count, the penalty,
// the injury and the persons' motions.
TEST_F(FoulChoice, KindByFoulClassAndCircumstance) {
    struct Case {
        const char* what;
        uint16_t foulClass;
        // Stands in for the result of scrFoulRollReaction: 0x10 for the first reaction, 0x20 for
        // the second, 0x30 for both.
        uint8_t flagsIn;
        uint8_t yellows;
        bool pen, injured;
        uint16_t victimMotion, offenderMotion;
        uint8_t kind;
        uint16_t joinBits;  // exact, for the rows without a draw of bits
        // Bit 0 of flags after the call. It does not follow from the kind alone: kind 8 arms the
        // end after a plain foul but not after a second yellow or a red card.
        bool endArmed;
        bool quadrantSet;   // the victim stands in a mixed-sign quadrant
    } cases[] = {
        {"plain foul", 1, 0, 0, false, false, 447, 447, 0, 0, false, false},
        {"plain foul, penalty", 1, 0, 0, true, false, 447, 447, 3, 0, true, false},
        {"plain foul, injured victim", 1, 0, 0, false, true, 447, 447, 4, 0, true, true},
        {"plain foul, first reaction", 1, 0x10, 0, false, false, 447, 447, 8, 0, true, true},
        {"plain foul, second reaction", 1, 0x20, 0, false, false, 447, 447, 9, 0, false, true},
        {"plain foul, both: the first wins", 1, 0x30, 0, false, false, 447, 447, 8, 0, true, true},
        {"warning, penalty", 2, 0, 0, true, false, 447, 447, 3, 0, true, false},
        {"warning, injured victim", 2, 0, 0, false, true, 447, 447, 4, 0, true, true},
        {"first yellow", 3, 0, 1, false, false, 447, 447, 1, 0, false, false},
        {"first yellow, penalty, no protest", 3, 0, 1, true, false, 447, 447, 1, 0, false, false},
        {"first yellow, penalty, protest", 3, 0, 1, true, false, 447, 1172, 3, 0, false, false},
        {"second yellow", 3, 0, 2, false, false, 447, 447, 2, 0, false, false},
        {"second yellow, penalty, protest", 3, 0, 2, true, false, 447, 1172, 2, 0, false, false},
        {"second yellow, injured victim", 3, 0, 2, false, true, 447, 447, 2, 0, false, false},
        {"second yellow, reaction", 3, 0x10, 2, false, false, 447, 447, 8, 0x100, false, true},
        {"red card", 4, 0, 0, false, false, 447, 447, 2, 0, false, false},
        {"red card, reaction", 4, 0x10, 0, false, false, 447, 447, 8, 0x80, false, false},
        {"red card, penalty, protest", 4, 0, 0, true, false, 447, 1172, 3, 0, false, false},
        {"red card, penalty, no protest", 4, 0, 0, true, false, 447, 447, 2, 0, false, false},
        {"no class", 0, 0x10, 0, false, false, 447, 447, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SetUp();
        FoulSceneState.foulClass = c.foulClass;
        FoulSceneState.flags = c.flagsIn;
        squadOf(off()).yellowCards = c.yellows;
        off().formationPos = 1;
        if (c.pen) penalty();
        if (c.injured) injureVictim();
        vic().pos[0] = 1000.0f;
        // With the state cleared to quadrant 0, a victim in quadrant 1 shows whether the routine
        // worked the quadrant out or left it alone.
        vic().pos[2] = -1000.0f;  // opposite signs: quadrant 1
        // The rows use 447 for the victim, not the lying motions 1105 and 901, so the fall scene's
        // chance stays out of this table. Motion 1172 on the offender is what counts as a protest.
        motions[kVictim].motionId = c.victimMotion;
        motions[kOffender].motionId = c.offenderMotion;
        // Some kinds depend on a draw, so a fixed seed keeps every row repeatable.
        mtSetRandomSeed(5);
        scrFoulChooseKind();
        EXPECT_EQ(FoulSceneState.kind, c.kind) << c.what;
        EXPECT_EQ(FoulSceneState.joinBits, c.joinBits) << c.what;
        EXPECT_EQ((FoulSceneState.flags & 1) != 0, c.endArmed) << c.what;
        EXPECT_EQ(FoulSceneState.quadrant, c.quadrantSet ? 1 : 0) << c.what;
    }
}

// A warning always gets a cut-scene; its draw of 4 picks one of bits 11-14,
// and only bit 11 arms the end at once.
TEST_F(FoulChoice, WarningPicksOneOfFourChoreographies) {
    int seen = 0;
    for (uint32_t seed = 1; seed <= 64; seed++) {
        SetUp();
        FoulSceneState.foulClass = 2;
        mtSetRandomSeed(seed);
        // The prediction holds only while this is the routine's first draw; a new draw ahead of it
        // would break the test.
        const int d = mtRandom(4);
        mtSetRandomSeed(seed);
        scrFoulChooseKind();
        ASSERT_EQ(FoulSceneState.kind, 6) << "seed " << seed;
        // Draw 0 gives 0x800, bit 11, and draw 3 gives 0x4000, bit 14.
        EXPECT_EQ(FoulSceneState.joinBits, 0x800 << d) << "seed " << seed;
        EXPECT_EQ(FoulSceneState.flags & 1, d == 0 ? 1 : 0) << "seed " << seed;
        seen |= 1 << d;
    }
    // One bit per draw value, so 15 means that 0, 1, 2 and 3 each appeared within the 64 seeds.
    EXPECT_EQ(seen, 15) << "all four come up";
}

// A victim lying after the fall gets the fall scene on 2 in 10; a first
// yellow then picks bit 3, 4, 5 or (on 3 to 5 of a draw of 6) bit 6, a plain
// foul one of bits 3 to 5. The long settle rules it out for a plain foul.
TEST_F(FoulChoice, FallSceneByChanceWithItsBits) {
    struct Case {
        uint16_t foulClass;
        uint8_t yellows;
        uint16_t motion;
        // Bit 0x2 is the long settle. It blocks the fall scene for class 1 but not for class 3.
        uint8_t flagsIn;
    } cases[] = {{1, 0, 1105, 0}, {1, 0, 901, 0}, {3, 1, 1105, 0}, {3, 1, 901, 0x2}, {1, 0, 901, 0x2}};
    for (const Case& c : cases) {
        int falls = 0, tries = 0;
        for (uint32_t seed = 1; seed <= 300; seed++) {
            SetUp();
            FoulSceneState.foulClass = c.foulClass;
            FoulSceneState.flags = c.flagsIn;
            squadOf(off()).yellowCards = c.yellows;
            motions[kVictim].motionId = c.motion;
            mtSetRandomSeed(seed);
            // Values 0 and 1 out of ten pass, which is the 2 in 10.
            const bool chance = mtRandom(10) <= 1;
            // Has to follow the chance draw, as in the routine. It is also taken when the chance
            // fails, which does no harm because the seed is set again below.
            const int bitDraw = mtRandom(c.foulClass == 3 ? 6 : 3);
            mtSetRandomSeed(seed);
            scrFoulChooseKind();
            tries++;
            const bool allowed = c.foulClass == 3 || !(c.flagsIn & 0x2);
            if (!(allowed && chance)) {
                EXPECT_NE(FoulSceneState.kind, 7) << "seed " << seed;
                continue;
            }
            falls++;
            ASSERT_EQ(FoulSceneState.kind, 7) << "seed " << seed;
            // Draws 0 to 2 map to bits 3 to 5, and 3 to 5 all map to bit 6. Draw 1 gives bit 4,
            // mask 0x10; draw 5 gives bit 6, mask 0x40, so a first yellow uses bit 6 half the
            // time.
            const int bit = bitDraw < 3 ? 3 + bitDraw : 6;
            EXPECT_EQ(FoulSceneState.joinBits, 1 << bit) << "seed " << seed << " class " << c.foulClass;
        }
        const bool allowed = c.foulClass == 3 || !(c.flagsIn & 0x2);
        if (allowed) {
            // Over 300 seeds about 60 falls are expected; these limits accept 31 to 89.
            EXPECT_GT(falls, tries / 10) << "class " << c.foulClass;
            EXPECT_LT(falls, tries * 3 / 10) << "class " << c.foulClass;
        } else {
            EXPECT_EQ(falls, 0);
        }
    }
}

// Injured victim: injury class 1 with his side complete, or the remaining
// absence class 2; the same with a team-mate already out needs class 2.
TEST_F(FoulChoice, FirstYellowWithAnInjuredVictimIsKindFive) {
    for (uint32_t seed = 1; seed <= 32; seed++) {
        SetUp();
        FoulSceneState.foulClass = 3;
        squadOf(off()).yellowCards = 1;
        injureVictim();
        mtSetRandomSeed(seed);
        // A draw of 0 out of two adds bit 15, and a draw of 1 leaves joinBits empty.
        const bool standing = mtRandom(2) == 0;
        mtSetRandomSeed(seed);
        scrFoulChooseKind();
        EXPECT_EQ(FoulSceneState.kind, 5) << "seed " << seed;
        EXPECT_EQ(FoulSceneState.joinBits, standing ? 0x8000 : 0) << "seed " << seed;
    }
    SetUp();
    FoulSceneState.foulClass = 3;
    squadOf(off()).yellowCards = 1;
    injureVictim();
    squadOf(mtPersons[20]).unavailable = 1;  // the victim's side already misses one
    scrFoulChooseKind();
    EXPECT_EQ(FoulSceneState.kind, 1) << "a light injury with a side one short is not shown";
    SetUp();
    injureVictim();
    // The injury class stays 1 and the incident stays active, so only the mismatched person turns
    // this back into a plain foul of kind 0.
    taiIncidentA.person = 17;  // someone else is hurt
    FoulSceneState.foulClass = 1;
    scrFoulChooseKind();
    EXPECT_EQ(FoulSceneState.kind, 0);
}

TEST_F(FoulChoice, VictimQuadrantCountsZeroAsPositive) {
    struct Case {
        float x, z;
        uint16_t q;
    } cases[] = {{100, 100, 0}, {-100, -100, 0}, {100, -100, 1}, {-100, 100, 1}, {0, -1, 1}, {-1, 0, 1}, {0, 0, 0}};
    for (const Case& c : cases) {
        vic().pos[0] = c.x;
        vic().pos[2] = c.z;
        // 7 is never a valid result, so a call that writes nothing fails even where 0 is expected.
        FoulSceneState.quadrant = 7;
        scrFoulVictimQuadrant();
        EXPECT_EQ(FoulSceneState.quadrant, c.q) << c.x << "," << c.z;
    }
}

}  // namespace
