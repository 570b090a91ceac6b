// Knock-downs: who may be knocked down, what is recorded of the striker, the
// referee's part, and the contact tests of the nearest opponent, the
// off-balance trip and the shoulder charge.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/core/situation.h"
#include "support/fallpersons.h"
#include "match/actions/command/bufferedkick.h"
#include "match/actions/command/interpreter.h"
#include "match/actions/common/joints.h"
#include "match/core/frame.h"
#include "match/core/framepoint.h"

namespace {

constexpr int kV = 3, kA = 14;  // a victim of side 0, an attacker of side 1

class KnockDown : public FallsTest {};

TEST_F(KnockDown, GuardsAndTheStrikerRecord) {
    place(kV, 0, 0, 0, 0, 0);
    PersonRecord& a = place(kA, 100, 0, 32768, 32768, 3000);
    play(kA, 800, 0.0f, 0);
    a.actionState = ACT_12_TACKLE;
    // Not while the attacker's motion is off, nor a victim already down.
    ctrl[kA].active = 0;
    actKnockDown(kA, kV, 2);
    EXPECT_EQ(mtPersons[kV].actionState, ACT_1_RUN);
    ctrl[kA].active = 1;
    for (uint8_t down : {16, 18, 20}) {
        mtPersons[kV].actionState = down;
        mtPersons[kV].actionStep = 7;
        actKnockDown(kA, kV, 2);
        EXPECT_EQ(mtPersons[kV].actionStep, 7) << int(down);
    }
    mtPersons[kV].actionState = ACT_1_RUN;
    actKnockDown(kA, kV, 2);
    const PersonRecord& v = mtPersons[kV];
    EXPECT_EQ(v.actionState, ACT_16_KNOCKED_DOWN);
    EXPECT_EQ(v.strikerIndex, kA);
    EXPECT_EQ(v.strikerMotion, 800u);
    EXPECT_EQ(v.strikerState, 12u);
    EXPECT_EQ(v.touchMode, 3);
    EXPECT_EQ(v.wantSpeed, 0) << "the fall side took the marker";
    // Foot A is joint 12 without the mirror, foot B joint 13, each one step
    // ahead. Facing 32768 from (100, 0): joint 12 at (100 - 5 x 2.1, 0 - 5 x
    // 4.3) = (89.5, -21.5), joint 13 at (100 - 5 x 2.7, 5 x 3.9) = (86.5, 19.5);
    // a step is 3000 / 256 = 11.72 along -x.
    ASSERT_FLOAT_EQ(a.vel[0], -3000.0f / 256.0f);
    ASSERT_FLOAT_EQ(a.vel[1], 0.0f);
    EXPECT_EQ(v.strikerFootAX, 77);  // 89.5 - 11.72
    EXPECT_EQ(v.stateWordA, -21);
    EXPECT_EQ(v.stateWordB, 74);  // 86.5 - 11.72
    EXPECT_EQ(v.strikerFootBZ, 19);
}

TEST_F(KnockDown, MirroredTacklerLeadsWithJoint13TwoStepsAhead) {
    motion(816, 72, 36, 16, 4096);
    place(kV, 0, 0, 0, 0, 0);
    PersonRecord& a = place(kA, 100, 0, 32768, 32768, 3000);
    for (float frame : {36.0f, 38.0f}) {
        play(kA, 816, frame, 1);
        actRecordStriker(kV, kA, 816, a.pos[0], a.pos[2]);
        const PersonRecord& v = mtPersons[kV];
        EXPECT_EQ(v.wantSpeed, ACT_STRUCK_BY_PERSON);
        // Joint 13 at x 86.5 leads by two steps of 11.72 up to the event
        // frame, one after; joint 12 at x 89.5 by one step.
        ASSERT_EQ(FrameStepTable[2], 2);
        EXPECT_EQ(v.strikerFootAX, frame <= 36.0f ? 63 : 74) << frame;
        EXPECT_EQ(v.stateWordB, 77) << frame;
    }
    // No person: only the position, no marker.
    actRecordStriker(kV, 255, 12, 501.7f, -33.2f);
    EXPECT_EQ(mtPersons[kV].strikerFootAX, 501);
    EXPECT_EQ(mtPersons[kV].stateWordA, -33);
    EXPECT_EQ(mtPersons[kV].wantSpeed, 0);
}

TEST_F(KnockDown, ModeTwoAsksTheRefereeNothing) {
    mtClockRunning = 1;
    for (int mode : {2, 0}) {
        SetUp();
        mtClockRunning = 1;
        place(kV, 0, 0, 0, 0, 3000);
        place(kA, -60, 0, 0, 0, 5000);  // from behind, in a sliding tackle
        mtPersons[kA].actionState = ACT_12_TACKLE;
        play(kA, 774, 10.0f);
        BallHolder = kV;
        BallOwner = kV;
        mtBall->pos[0] = 20.0f;
        mtBall->pos[2] = 0.0f;
        geometry();
        mtSetRandomSeed(77);
        actKnockDown(kA, kV, mode);
        EXPECT_EQ(mtPersons[kV].actionState, ACT_16_KNOCKED_DOWN);
        if (mode == 2)
            EXPECT_FALSE(refFoulIsPending());
        else
            EXPECT_TRUE(refFoulIsPending()) << "a knock from behind on the ball holder is a foul";
    }
}

struct NearCase {
    const char* name;
    float ox;            // the opponent on the x axis from the victim at the origin
    uint16_t oFacing;
    int32_t pSpeed, oSpeed;
    bool down;
    int draws;
};

TEST_F(KnockDown, NearOpponentInTheChaseState) {
    // The victim chases (state 24) along +x at speed; the opponent is unsteady
    // enough that the victim never resists.
    const NearCase cases[] = {
        {"face to face at 191 units: down", 191, 32768, 5000, 5000, true, 1},
        {"192 units: the rules do not run", 192, 32768, 5000, 5000, false, 0},
        {"both slower than cruise: nothing", 100, 32768, 4800, 4800, false, 0},
        {"the same facing: nothing", 100, 0, 5000, 5000, false, 1},
        {"from behind his back: nothing", -100, 32768, 5000, 5000, false, 1},
    };
    for (const NearCase& c : cases) {
        SetUp();
        PersonRecord& p = place(kV, 0, 0, 0, 0, c.pSpeed);
        p.actionState = ACT_24_MOVING;
        place(kA, c.ox, 0, c.oFacing, c.oFacing, c.oSpeed);
        balanceOf(kA, 127);  // the victim never resists
        geometry();
        mtSetRandomSeed(5);
        actNearOppContact(kV);
        EXPECT_EQ(mtPersons[kV].actionState == ACT_16_KNOCKED_DOWN, c.down) << c.name;
        if (!c.down) { EXPECT_EQ(mtPersons[kV].actionState, ACT_24_MOVING) << c.name; }
        if (!c.down) { EXPECT_EQ(drawsSince(5), c.draws) << c.name; }
    }
}

TEST_F(KnockDown, NearOpponentWithinTheBackBand) {
    // 103 coarse units off the facing still counts as in front.
    for (uint32_t off : {103u, 104u}) {
        SetUp();
        PersonRecord& p = place(kV, 0, 0, 0, 0, 5000);
        p.actionState = ACT_24_MOVING;
        const uint32_t at = off * 256u + 128u;
        const float ox = float(mtCosMul(at, 150)), oz = float(mtNegSinMul(at, 150));
        // Across him, moving to his other side: not running past alongside.
        place(kA, ox, oz, 16384, 49152, 5000);
        balanceOf(kA, 127);
        geometry();
        ASSERT_EQ(mtAngleDiffAbs(p.facing, p.angleTo[kA]), off);
        actNearOppContact(kV);
        EXPECT_EQ(mtPersons[kV].actionState == ACT_16_KNOCKED_DOWN, off < 104) << off;
    }
}

TEST_F(KnockDown, NearOpponentHoldsByBalance) {
    // The runner's balance: the hold chance k - balance(o) + balance(p) is
    // 100 for the steady one, who always holds, and below 0 for the
    // unsteady one, who goes down at cruise speed or below.
    for (uint32_t bal : {127u, 0u}) {
        SetUp();
        place(kV, 0, 0, 0, 0, 4000);          // slower than fast(), the opponent must come at him
        place(kA, 150, 0, 32768, 32768, 5000);  // in front, running at him
        balanceOf(kV, bal);
        balanceOf(kA, 127);
        geometry();
        mtSetRandomSeed(9);
        const uint32_t r = actNearOppContact(kV);
        if (bal)
            EXPECT_EQ(r, 0u);
        else
            EXPECT_EQ(r, 1u);
        EXPECT_EQ(mtPersons[kV].actionState == ACT_16_KNOCKED_DOWN || mtPersons[kV].actionState == ACT_20_STAGGER, bal == 0) << bal;
    }
}

TEST_F(KnockDown, ShoulderChargeActsOnceInSixteenFrames) {
    for (uint32_t frame : {32u, 33u, 40u, 47u, 48u}) {
        SetUp();
        PersonRecord& p = place(kV, 0, 0, 0, 0, 3000);
        p.contactFlag = 3;
        place(kA, 0, 100, 16384, 16384, 3000);
        balanceOf(kA, 127);
        geometry();
        mtFrameCounter = frame;
        mtSetRandomSeed(11);
        const uint32_t r = actShoulderKnockCheck(kV, 10);
        const bool on = frame % FrameStepTable[16] == 0;
        EXPECT_EQ(r, on ? 1u : 0u) << frame;
        EXPECT_EQ(drawsSince(11) > 0, on) << frame;
    }
    // A slow opponent charges nobody.
    SetUp();
    PersonRecord& p = place(kV, 0, 0, 0, 0, 3000);
    p.contactFlag = 3;
    place(kA, 0, 100, 16384, 16384, 2047);
    geometry();
    mtFrameCounter = 32;
    EXPECT_EQ(actShoulderKnockCheck(kV, 10), 0u);
}

TEST_F(KnockDown, OffBalanceTripOfAFastRunner) {
    // Faster than 5888 - 12t with the opponent within 224 units.
    struct Case {
        float oz;
        int32_t speed;
        uint8_t tiredness;
        bool down;
    };
    const Case cases[] = {{223, 5889, 0, true}, {224, 5889, 0, false}, {100, 5888, 0, false}, {100, 5877, 1, true}};
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = place(kV, 0, 0, 0, 0, c.speed);
        p.tiredness = c.tiredness;
        place(kA, 0, c.oz, 0, 0, 0);
        geometry();
        EXPECT_EQ(actOffBalanceTrip(kV), c.down ? 1u : 0u) << c.oz << " " << c.speed;
        EXPECT_EQ(mtPersons[kV].actionState == ACT_16_KNOCKED_DOWN, c.down);
    }
}

TEST_F(KnockDown, OffBalanceRunnerTripsBySteadiness) {
    // Off balance at 3072: one mtRandom(4); on a 0 the steadiness chance,
    // and only when it holds the second mtRandom(20).
    int tripped = 0, kept = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        for (uint32_t steady : {0u, 127u}) {
            SetUp();
            PersonRecord& p = place(kV, 0, 0, 0, 0, 3072);
            p.contactFlag = 3;
            place(kA, 0, 1000, 0, 0, 0);  // far: the fast-runner rule stays out of it
            SquadParamRecord* r = mtPersonSquad(&p);
            r->abilityBase[1] = steady;        // steadiness: word 11, the base copy of word 1
            r->abilityTail[2] = 127u - steady;  // the raw word 11 of the record is not it
            geometry();
            mtSetRandomSeed(seed);
            const bool first = mtRandom(4) == 0;
            const bool chance = first && mtChance(int16_t(int32_t(steady) - 20));
            const bool second = chance && mtRandom(20) != 0;
            mtSetRandomSeed(seed);
            const uint32_t res = actOffBalanceTrip(kV);
            EXPECT_EQ(res, first && !(chance && second) ? 1u : 0u) << seed << " " << steady;
            // A trip adds the fall's own draw.
            EXPECT_EQ(drawsSince(seed), 1 + (first ? 1 : 0) + (chance ? 1 : 0) + (res ? 1 : 0)) << seed << " " << steady;
            (res ? tripped : kept)++;
        }
    }
    EXPECT_GT(tripped, 0);
    EXPECT_GT(kept, 0);
    // Outside open play he keeps his feet.
    SetUp();
    mtSetSeqState(SEQ_1_SITUATION, SIT_3_THROW_IN);
    PersonRecord& p = place(kV, 0, 0, 0, 0, 3072);
    p.contactFlag = 3;
    place(kA, 0, 1000, 0, 0, 0);
    geometry();
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        mtSetRandomSeed(seed);
        EXPECT_EQ(actOffBalanceTrip(kV), 0u) << seed;
    }
}

TEST_F(KnockDown, FeetTouchWithin64Units) {
    for (float gap : {64.0f, 64.9f, 65.0f}) {
        SetUp();
        // Both facing 0, b gap along +x: each foot of b lies gap to the right of
        // the same foot of a (12 at (10.5, 21.5), 13 at (13.5, -19.5) about the
        // person); the crossed pairs are 41 apart across. Differences are
        // truncated, so 64.9 still touches.
        place(kA, 0, 0, 0, 0, 0);
        place(kV, gap, 0, 0, 0, 0);
        EXPECT_EQ(actFeetTouch(kA, kV, 1), gap < 65.0f) << gap;
    }
}

}  // namespace
