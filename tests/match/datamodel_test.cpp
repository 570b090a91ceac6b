// The match data model: person numbering and sides, movement, stamina,
// the sequence state, the ball's shown flag and the person objects.
#include <gtest/gtest.h>

#include "match/core/ball.h"
#include "match/core/match.h"
#include "match/core/motionctl.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/core/random.h"
#include "match/scenes/framerate.h"
#include "match/teamai/teamai.h"
#include "runtime/object.h"
#include "runtime/memory.h"
#include "runtime/objmodel.h"
#include "support/reset.h"

namespace {
// The records these tests use are globals that outlive a test, so SetUp resets them before each
// one. A value a test needs has to be set in its own body.
class MatchModel : public ::testing::Test {
protected:
    // The persons' engine objects come from the game heaps.
    void SetUp() override {
        c9Reset();
        memInit();
        mtMatchStateReset();
    }
};

// A lookup past the last record wraps round instead of running off the array: 23 gives record 0,
// 24 gives 1, and 1000 gives 1000 - 43 * 23 = 11. Getting a record back therefore does not prove
// the number valid; mtIsValidPerson is the stricter check and refuses 23 and 255 as well as
// negatives.
TEST_F(MatchModel, PersonLookupNeverPassesTheArray) {
    struct Case { uint32_t n; int record; };
    const Case kCases[] = {{0, 0}, {1, 1}, {22, 22}, {23, 0}, {24, 1}, {46, 0}, {254, 254 % 23}, {255, 1}, {1000, 1000 % 23}};
    for (const Case& c : kCases) EXPECT_EQ(mtPerson(c.n), &mtPersons[c.record]) << "index " << c.n;
    EXPECT_TRUE(mtIsValidPerson(0));
    EXPECT_TRUE(mtIsValidPerson(22));
    EXPECT_FALSE(mtIsValidPerson(23));
    EXPECT_FALSE(mtIsValidPerson(-1));
    EXPECT_FALSE(mtIsValidPerson(255));
}

// Team 0 plays as persons 1..11 in the first half and as 12..22 in the second;
// extra time repeats the pattern.
TEST_F(MatchModel, TeamsChangeGroupsWithTheEndSwapBit) {
    struct Case { uint8_t period; int teamOfPerson1, teamOfPerson12; };
    const Case kCases[] = {{0, 0, 1}, {1, 1, 0}, {2, 0, 1}, {3, 1, 0}, {4, 0, 1}};
    for (const Case& c : kCases) {
        mtSetPeriod(c.period);
        EXPECT_EQ(mtEndSwap, c.period & 1);
        mtAssignPersonSides();
        // The loop starts at 1 because person 0 belongs to neither group. Side and refDir follow
        // the group in every period, and only the team changes: in period 1 person 1 keeps side 0
        // but plays for team 1.
        for (int i = 1; i <= 22; ++i) {
            const PersonRecord& p = mtPersons[i];
            const int group = i >= 12;
            EXPECT_EQ(p.index, i);
            EXPECT_EQ(p.side, group) << "person " << i;
            EXPECT_EQ(p.team, group ? c.teamOfPerson12 : c.teamOfPerson1) << "period " << int(c.period) << " person " << i;
            EXPECT_EQ(p.refDir, group ? 32768 : 0);
        }
    }
    EXPECT_EQ(mtGroupFirstPerson(0), 1);
    EXPECT_EQ(mtGroupFirstPerson(1), 12);
    // A person's squad record follows its team, not its group.
    mtSetPeriod(1);
    mtAssignPersonSides();
    mtPersons[1].squadSlot = 5;
    // Each team has 32 squad slots. Person 1 is on team 1 in this period, so slot 5 is entry 1 *
    // 32 + 5 = 37, although his side is still 0.
    EXPECT_EQ(mtPersonSquad(&mtPersons[1]), &mtSquad[32 + 5]);
}

TEST_F(MatchModel, ApplyVelocityMovesAlongTheMovementDirection) {
    // runSpeed / 256 units a frame at 60 frames a second; a slower rate's
    // frame covers more ground (rate code 2: 30 a second, factor 128).
    struct Case { uint16_t dir; int32_t speed; int rateCode; float vx, vz; };
    // At rate code 0 a speed of 4096 gives 4096 / 256 = 16 units a frame, at code 2 it gives 4096
    // / 128 = 32, and at code 1, with 50 frames, 19.2. In the last row three quarters of a turn
    // points along +z, so the negative speed gives -1.
    const Case kCases[] = {
        {0, 4096, 0, 16, 0},             // along +x
        {16384, 4096, 0, 0, -16},        // a quarter turn goes along -z
        {32768, 1024, 0, -4, 0},
        {0, 4096, 2, 32, 0},             // the frame-rate factor divides
        {0, 4096, 1, 4096.0f * 60.0f / (50.0f * 256.0f), 0},
        {49152, -256, 0, 0, -1},         // a negative speed runs backwards
    };
    for (const Case& c : kCases) {
        mtMatchStateReset();
        // Binding sets p->motion, which the in-play switch below needs.
        mtBindPersonObjects();
        scrSetMotionRate(c.rateCode);
        PersonRecord* p = mtPerson(5);
        mtMotionCtrlSetInPlay(p->motion, 1);
        p->pos[0] = 100.0f;
        p->pos[1] = -5.0f;
        p->pos[2] = -200.0f;
        // This facing matches no moveDir in the table, so a step taken along the facing, or a
        // facing turned to the movement, would show up.
        p->facing = 12345;
        p->moveDir = c.dir;
        p->runSpeed = c.speed;
        mtPersonApplyVelocity(p);
        // vel holds two components, x and z, while pos holds three, so vel[1] moves pos[2] and the
        // height stays. Near zero this comparison allows practically no error, so a quarter turn
        // must give a true 0 along x.
        EXPECT_FLOAT_EQ(p->vel[0], c.vx) << "dir " << c.dir;
        EXPECT_FLOAT_EQ(p->vel[1], c.vz) << "dir " << c.dir;
        EXPECT_FLOAT_EQ(p->pos[0], 100.0f + c.vx);
        EXPECT_FLOAT_EQ(p->pos[1], -5.0f);
        EXPECT_FLOAT_EQ(p->pos[2], -200.0f + c.vz);
        EXPECT_EQ(p->facing, 12345);
    }
}

// At rest the velocity is written as zero, which the seeded 7 and 8 make visible. Off the pitch
// the call changes neither velocity nor position, even at a speed that would otherwise move him.
TEST_F(MatchModel, ApplyVelocityAtRestOrOffThePitch) {
    mtBindPersonObjects();
    PersonRecord* p = mtPerson(3);
    p->pos[0] = 10.0f;
    p->vel[0] = 7.0f;
    p->vel[1] = 8.0f;
    p->runSpeed = 0;
    mtMotionCtrlSetInPlay(p->motion, 1);
    mtPersonApplyVelocity(p);
    EXPECT_EQ(p->vel[0], 0.0f);
    EXPECT_EQ(p->vel[1], 0.0f);
    EXPECT_EQ(p->pos[0], 10.0f);

    // An inactive person keeps everything, even a stale velocity.
    p->runSpeed = 4096;
    p->vel[0] = 7.0f;
    mtMotionCtrlSetInPlay(p->motion, 0);
    mtPersonApplyVelocity(p);
    EXPECT_EQ(p->vel[0], 7.0f);
    EXPECT_EQ(p->pos[0], 10.0f);
}

TEST_F(MatchModel, SetMoveTakesTheFacing) {
    PersonRecord* p = mtPerson(7);
    // A value above 32767 shows that the direction is kept unsigned; the negative speed below must
    // keep its sign.
    p->facing = 40000;
    p->moveDir = 3;
    mtPersonSetMove(p, -77);
    EXPECT_EQ(p->moveDir, 40000);
    EXPECT_EQ(p->runSpeed, -77);
}

TEST_F(MatchModel, SideSelectedIsTheFirstOfTheActivePair) {
    taiSideActivePair[0][0] = 4;
    taiSideActivePair[0][1] = 9;
    taiSideActivePair[1][0] = 255;
    EXPECT_EQ(mtGetSideSelected(0), 4);
    EXPECT_EQ(mtGetSideSelected(1), 255);
    taiSideActivePair[0][0] = taiSideActivePair[1][0] = 255;
}

TEST_F(MatchModel, BindPersonObjectsTiesEachPersonToItsControllerAndObject) {
    // The pattern makes it visible that binding clears the word.
    for (int i = 0; i < MT_PERSONS; ++i) mtPersons[i].spareWord = 0xdeadbeef;
    mtBindPersonObjects();
    for (int i = 0; i < MT_PERSONS; ++i) {
        const PersonRecord& p = mtPersons[i];
        EXPECT_EQ(p.index, i);
        ASSERT_EQ(p.motion, mtMotionCtrl(i));
        EngineObject* o = mtMotionCtrlObject(p.motion);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->index, i);
        // The object holds the address of the person's own position, not a copy, so the later
        // write to pos[2] reaches it without binding again.
        EXPECT_EQ(o->position, p.pos) << "the object shows the person where it stands";
        EXPECT_EQ(o->keep, 1u);
        EXPECT_EQ(mtMotionCtrlHeader(p.motion), nullptr);
        EXPECT_EQ(p.spareWord, 0u);
    }
    mtPersons[4].pos[2] = 321.0f;
    EXPECT_EQ(mtMotionCtrlObject(mtPersons[4].motion)->position[2], 321.0f);
}

// q is 14700 up to an ability of 69 and continues from there; the longest
// match passes 2^31 and must not wrap.
TEST_F(MatchModel, StaminaValueFromAbilityClassAndLength) {
    // The length counts as L + 1, so L 0 still gives one full share and the last row is 14700 * 4
    // * 100 = 5880000. With L 255 the sum 104387 * 256 * 100 is 2672307200, which fits only an
    // unsigned 32-bit value.
    struct Case { uint32_t a, c, L, value; };
    const Case kCases[] = {
        {69, 2, 1, (38 * 120 + 14700 + 69 * 200) * 2 * 100},
        {70, 2, 1, (40 * 120 + 14700 + 70 * 200) * 2 * 100},
        {127, 0, 0, (160 * 120 + 59787 + 127 * 200) * 100},
        {127, 0, 255, 2672307200u},
        {50, 1, 0, (3 * 120 + 14700 + 50 * 200) * 100},
        {0, 2, 3, 14700 * 4 * 100},
    };
    for (const Case& c : kCases) EXPECT_EQ(mtStaminaValue(c.a, c.c, c.L), c.value) << "a " << c.a << " c " << c.c << " L " << c.L;
    EXPECT_EQ(mtRescale(51, 50), 2);
    EXPECT_EQ(mtRescale(50, 50), 0);
    // Below the base the result stops at 0 instead of going negative or wrapping.
    EXPECT_EQ(mtRescale(10, 50), 0);
}

TEST_F(MatchModel, InitStaminaFillsAllRecordsUnlessACompetitionRuns) {
    mtFramesPerSecond = 50;
    mtMatchLength = 2;
    SquadParamRecord& r = *mtSquadRecord(1, 31);
    // The ability starts at bit 7. The seven bits below are all ones, so a read that failed to
    // shift them out would not give 100.
    r.ability[1] = 100u << 7 | 0x7f;      // stamina ability 100 beside other fields
    r.lead[1] = 1u << 8;                  // class byte 1
    const uint32_t want = mtStaminaValue(100, 1, 2);
    mtGameModeWord = 0;
    mtInitStaminaUnlessCompetition();
    EXPECT_EQ(r.maxStamina, want);
    EXPECT_EQ(r.stamina, want);
    EXPECT_EQ(r.periodStamina, want);
    EXPECT_EQ(r.staminaScale, 50000u);
    EXPECT_EQ(mtSquad[0].maxStamina, mtStaminaValue(0, 0, 2));

    for (uint32_t mode : {1u, 2u, 4u}) {
        r.stamina = 5;
        mtGameModeWord = mode;
        mtInitStaminaUnlessCompetition();
        EXPECT_EQ(r.stamina, 5u) << "mode " << mode;
    }
    // 7 has the bits of 1, 2 and 4 all set and still fills the records, so the mode is compared as
    // a whole value and not tested bit by bit.
    mtGameModeWord = 7;
    mtInitStaminaUnlessCompetition();
    EXPECT_EQ(r.stamina, want);

    r.stamina = 1;
    r.periodStamina = 99;
    // Restoring copies periodStamina, here 99, and not the maximum.
    mtRestoreStamina();
    EXPECT_EQ(r.stamina, 99u);
}

TEST_F(MatchModel, SequenceStateWritesClearDeeperLevels) {
    const uint8_t all[10] = {4, 1, 3, 2, 9, 9, 9, 9, 9, 7};
    mtSetSeqStateAll(all);
    EXPECT_EQ(mtGetSeqState(SEQ_0_STAGE), STAGE_4_IN_PLAY);
    // Each write of the whole state clears what the next level sets again.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(mtGetSeqState(i), all[i]) << "level " << i;
    mtSetSeqState(SEQ_1_SITUATION, SIT_6_FOUL_WHISTLE);
    EXPECT_EQ(mtGetSeqState(SEQ_0_STAGE), STAGE_4_IN_PLAY);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), 6);
    for (int i = 2; i < 10; ++i) EXPECT_EQ(mtGetSeqState(i), 0) << "level " << i;
    mtSetSeqState(SEQ_2_STEP, 255);
    // The substep has to be written after the step, since writing the step clears it. The 8 is
    // there for the advance to clear.
    mtSetSeqState(SEQ_3_SUBSTEP, 8);
    mtAdvanceSeqState(SEQ_2_STEP);
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), 0) << "the step wraps at 256";
    EXPECT_EQ(mtGetSeqState(SEQ_3_SUBSTEP), 0);
    // Levels outside 0 to 9 are ignored on writing and read as 0; the stage still being 4 shows
    // that neither write landed on it.
    mtSetSeqState(10, 1);
    mtSetSeqState(-1, 1);
    EXPECT_EQ(mtGetSeqState(10), 0);
    EXPECT_EQ(mtSeqStatePtr()[0], 4);
    mtClearSeqState();
    EXPECT_EQ(mtGetSeqState(SEQ_0_STAGE), STAGE_0_INTRO);
}

TEST_F(MatchModel, BallActiveFlagIsTheRenderObjectsFirstByte) {
    EXPECT_EQ(ballSetActive(1), mtBall) << "no render object yet: nothing to write";
    ObjModel model{};
    mtBall->model = &model;
    ballSetActive(1);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(&model)[0], 1);
    ballSetActive(0);
    EXPECT_EQ(model.drawn, 0);
    // The model lives on this test's stack while mtBall outlives it, so the pointer must be
    // dropped before returning.
    mtBall->model = nullptr;
}

TEST_F(MatchModel, VariantAndRotationProducts) {
    mtSetMatchVariant(4);
    EXPECT_EQ(mtGetMatchVariant(), 4u);
    // A full turn is 65536, so 16384 is a quarter and 32768 a half. The products come back in the
    // unit of the length passed in, with no scale left to remove.
    EXPECT_EQ(mtCosMul(0, 4096), 4096);
    EXPECT_EQ(mtNegSinMul(16384, 4096), -4096);
    EXPECT_EQ(mtCosMul(32768, 100), -100);
    EXPECT_EQ(mtNegSinMul(0, 1000), 0);
    // A crowd code past the indexed ones takes the colour's first file.
    EXPECT_EQ(mtFileIdFromCode(2, 0x3000007), 0x2000000u + 13);
    // Files are numbered 40 to a group, with the group in the upper half of the id: 45 is entry 5
    // of group 512 + 1, giving 0x2010005.
    EXPECT_EQ(mtFileIdFromCode(7, 0x3000003), ((45 / 40 + 512u) << 16) + 45 % 40);
}
}  // namespace
