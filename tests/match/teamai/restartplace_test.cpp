// Restart placement: the set pieces' base points moved by the side, the
// tactic level, the formation slot and the wander, only on the person's think
// frame; and the throw-in's step machine.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "match/ai/markpos.h"
#include "match/camera/aireads/teamlines.h"
#include "match/core/behaviours.h"
#include "match/core/later.h"
#include "match/core/openplay.h"
#include "match/core/situation.h"
#include "match/setpiece/behavioursetters.h"
#include "match/setpiece/cornerpos.h"
#include "match/setpiece/restartplaces.h"
#include "match/setpiece/restart.h"
#include "match/setpiece/taker.h"
#include "match/teamai/teamwords.h"
#include <cstdint>
#include "match/teamai/movetargets.h"  // aiRunToTarget
#include "match/teamai/smalltests.h"
#include "match/ai/marking.h"         // MarkPressure
#include "match/teamai/tacticlevel.h"  // SideTacticLevel
#include "match/teamai/bonusslot.h"  // teamBonusSlot
#include "match/teamai/restartplace.h"
#include "match/teamai/throwin.h"
#include "support/passpitch.h"

namespace {

constexpr int kWho = 7;  // side 0: s = +1

// Shared pitch state for these cases. The globals set here are the ones the placement code reads,
// and several tests call SetUp() again inside a loop to return to this state between their cases,
// so it has to stay safe to run more than once per test.
class RestartPlace : public PassPitch {
protected:
    // A reference into the global person table, so whatever a test writes through p is what
    // taiRestartPlace and taiThrowInStep see for kWho.
    PersonRecord& p = mtPersons[kWho];
    void SetUp() override {
        PassPitch::SetUp();
        mtSetSeqState(SEQ_1_SITUATION, SIT_3_THROW_IN);
        SetPieceKicker = MT_PERSON_NONE;  // the keep-clear zone stays out of these cases
        SetPiecePartner = 6;
        RestartPoint[0] = 2000.0f;
        RestartPoint[2] = 8729.0f;
        TeamLines[0].rearLine2 = -9000.0f;
        TeamLines[1].rearLine2 = 9000.0f;
        TeamLines[0].foreLine = 3000.0f;
        TeamLines[1].foreLine = -3000.0f;
        // Persons 1 and 12 get slot 0, and the rest get the same run of slots on both sides:
        // persons 2 and 13 get 7, persons 11 and 22 get 16. kWho gets (7 - 1) % 11 + 6 = 12, which
        // a test overwrites when it needs another slot.
        for (int i = 1; i <= 22; i++) mtPersons[i].formationPos = uint8_t(i == 1 || i == 12 ? 0 : (i - 1) % 11 + 6);
        place(kWho, 1000.0f, 2000.0f);
        mtFrameCounter = kWho;  // his think frame
        // The value doubles as a marker: a target still at 99999 after a call means that no
        // placement was made.
        p.targetX = 99999.0f;   // far from where he stands: no new wander this step
        KickLandingPoint[0] = 32767;
    }
    // The base point the behaviour's set-piece placement gives, drawn without
    // disturbing the draws the step itself makes.
    void base(float& x, float& z) {
        // The placement called below may draw random numbers. Putting the seed back afterwards
        // lets the step under test draw the same ones, so both start from the same base point.
        const uint32_t seed = mtGetRandomSeed();
        switch (p.behaviour) {
        case BEH_1_CORNER_SETUP: spPlaceForCorner(kWho); break;
        // Person 6 is the SetPiecePartner set in SetUp(), and his side decides which way the free
        // kick is placed.
        case BEH_2_FREE_KICK_SETUP: spPlaceForFreeKick(kWho, mtPersons[6].side & 1); break;
        case BEH_3_THROW_IN: spPlaceForThrowIn(kWho); break;
        default: spPlaceForRestart(kWho); break;
        }
        // The placement leaves its result in globals that the next placement overwrites, so it is
        // copied out here.
        x = MarkPointX;
        z = MarkPointZ;
        mtSetRandomSeed(seed);
    }
    void TearDown() override {
        SideTacticLevel[0] = SideTacticLevel[1] = 2;  // the stand-in's level, as a later match reads it
        PassPitch::TearDown();
    }
};

TEST_F(RestartPlace, EachKindAndSideMovesTheBasePointByItsRules) {
    struct Case {
        const char* name;
        uint8_t behaviour, slot, level;
        bool withoutBall;
        std::function<void(float&, float&)> want;  // from the base point
    };
    // The order of limit and wander differs by row. The throw-in forward and wide midfielder are
    // limited to 10179.667 first and can end at 10691.667 with the 512 wander, while the other
    // rows that limit x apply 11545 to the sum. Without the ball, the midfielder's wander is added
    // before the pull to the rear line, and the defender gets none.
    const Case cases[] = {
        {"fourth placement with the ball: wander 512 in x", 4, 12, 2, false,
         [](float& x, float&) { x = std::fmin(x + 512.0f, 11545.0f); }},
        {"corner defender slot 4 stands 1024 goal-side before the wander", 1, 4, 2, false,
         [](float& x, float& z) { x = -1024.0f + 512.0f; z = mtLerp10(z, 0.0f, 1); }},
        {"corner full-back slot 2 stands on the centre line", 1, 2, 4, false,
         [](float& x, float& z) { x = 512.0f; z = mtLerp10(z, 0.0f, 2); }},
        {"throw-in forward pushed up by the level", 3, 30, 2, false,
         [](float& x, float& z) { x = std::fmin(x + 1024.0f, 10179.667f) + 512.0f; z = mtLerp10(z, 0.0f, 1); }},
        {"throw-in full-back left where he is", 3, 2, 2, false,
         [](float& x, float&) { x = std::fmin(x + 512.0f, 11545.0f); }},
        {"throw-in wide midfielder towards the front line", 3, 8, 3, false,
         [](float& x, float&) {
             x = std::fmin(mtLerp100(x, 3000.0f, 15.0f), 10179.667f) + 512.0f;
         }},
        {"without the ball a midfielder drops to the rear line by the level", 4, 12, 1, true,
         [](float& x, float&) { x = mtLerp100(x + 512.0f, -9000.0f, 15.0f); }},
        {"without the ball a defender keeps the base point", 4, 5, 1, true, [](float&, float&) {}},
    };
    for (const Case& c : cases) {
        // The previous case has already moved the target and set slot, level and possession, so
        // each case starts again from the fixture state.
        SetUp();
        p.behaviour = c.behaviour;
        p.formationPos = c.slot;
        SideTacticLevel[p.team & 1] = c.level;
        SideOutOfPossession[p.team & 1] = c.withoutBall ? 1 : 0;
        float x = 0.0f, z = 0.0f;
        // Must come after behaviour and slot are set, since the behaviour picks the placement
        // function, and before taiRestartPlace, which changes the person.
        base(x, z);
        c.want(x, z);
        taiRestartPlace(kWho);
        EXPECT_FLOAT_EQ(p.targetX, x) << c.name;
        EXPECT_FLOAT_EQ(p.targetZ, z) << c.name;
        EXPECT_EQ(p.aiJitterX, 0) << "the wander is cleared after the move: " << c.name;
    }
}

TEST_F(RestartPlace, CornerRunnersBySlotFollowTheRunnerCount) {
    // With four runners slot 8 stands at 1536, plus the 512 wander, which gives 2048. With three
    // he stays on the centre line and only the wander remains.
    struct Case { uint16_t runners; float wantX; } cases[] = {{4, 1536.0f + 512.0f}, {3, 512.0f}};
    for (const Case& c : cases) {
        SetUp();
        p.behaviour = BEH_1_CORNER_SETUP;
        p.formationPos = 8;
        RunnerCount = c.runners;
        taiRestartPlace(kWho);
        EXPECT_FLOAT_EQ(p.targetX, c.wantX) << c.runners;
    }
}

TEST_F(RestartPlace, AttackersStayOnsideOfTheOpponentsRearLine) {
    p.behaviour = BEH_3_THROW_IN;
    p.formationPos = 30;
    SideTacticLevel[p.team & 1] = 4;
    TeamLines[1].rearLine2 = -4000.0f;
    taiRestartPlace(kWho);
    // The limit lies 256 short of the opponents' rear line, here -4256. The wander does not show
    // in the result, so this limit has the last word.
    EXPECT_FLOAT_EQ(p.targetX, -4000.0f - 256.0f);
}

TEST_F(RestartPlace, OffTheThinkFrameTheLastCommandRepeatsWithButtonsReleased) {
    p.behaviour = BEH_4_RESTART_PLACE;
    // Three different values, so the checks can tell a repeated heldCopy from a commandWord or
    // heldWord left as it was.
    p.heldCopy = 0x40;
    p.commandWord = 0x800;
    p.heldWord = 0x1234;
    mtFrameCounter = kWho + 1;
    taiRestartPlace(kWho);
    EXPECT_EQ(p.commandWord, 0x40u);
    EXPECT_EQ(p.heldWord, 0u);
    EXPECT_EQ(p.targetX, 99999.0f);
    // A person's think frames come FrameStepTable[22] frames apart, offset by his own number.
    mtFrameCounter = kWho + FrameStepTable[22];  // his frame again
    p.commandWord = 0x20;
    taiRestartPlace(kWho);
    EXPECT_EQ(p.heldCopy, 0x20u) << "kept for the frames he does not think";
    EXPECT_NE(p.targetX, 99999.0f);
}

TEST_F(RestartPlace, TheBallHolderAndABallInFlightToItsLandingPointStopThePlacement) {
    p.behaviour = BEH_4_RESTART_PLACE;
    BallHolder = kWho;
    taiRestartPlace(kWho);
    EXPECT_EQ(p.targetX, 99999.0f);
    // Cleared so that the next stop can only come from the ball in flight, not from holding it.
    BallHolder = 0;
    mtBall->touchKind = 3;
    KickLandingPoint[0] = 1000;
    p.commandWord = 0x40;
    p.heldWord = 0x8;
    taiRestartPlace(kWho);
    EXPECT_EQ(p.targetX, 99999.0f);
    EXPECT_EQ(p.commandWord, 0x40u) << "the command of this think frame goes on";
    EXPECT_EQ(p.heldWord, 0u);
    SideOutOfPossession[p.team & 1] = 1;  // the side without the ball still places
    taiRestartPlace(kWho);
    EXPECT_NE(p.targetX, 99999.0f);
}

TEST_F(RestartPlace, StandingOnTheTargetDrawsANewWanderAndAPause) {
    p.behaviour = BEH_4_RESTART_PLACE;
    p.formationPos = 12;
    p.runSpeed = 0;
    // A gap of 100 while standing still counts as having arrived.
    p.targetX = p.pos[0] + 100.0f;
    p.targetZ = p.pos[2];
    p.vel[0] = 10.0f;
    p.vel[1] = -5.0f;
    const uint32_t seed = mtGetRandomSeed();
    taiRestartPlace(kWho);
    EXPECT_NE(mtGetRandomSeed(), seed) << "the new wander choice is drawn";
    EXPECT_EQ(p.aiPauseTimer, 30);
    EXPECT_LT(p.aiPlanTimer, 4u);
    EXPECT_FLOAT_EQ(p.targetX, 1000.0f + float(FrameStepTable[4]) * 10.0f) << "ahead along his velocity";
    // vel holds the ground plane in two entries, so vel[1] is the z speed, while pos keeps z at
    // index 2.
    EXPECT_FLOAT_EQ(p.targetZ, 2000.0f - float(FrameStepTable[4]) * 5.0f);
}

// Adds a thrower to the fixture: person 6 stands on the restart spot. The kicker must be set after
// RestartPlace::SetUp(), which sets it to none.
class ThrowInSteps : public RestartPlace {
protected:
    void SetUp() override {
        RestartPlace::SetUp();
        SetPieceKicker = 6;
        ThrowInTaker = 6;
        p.behaviour = BEH_3_THROW_IN;
        float sx = 0.0f, sz = 0.0f;
        taiGetRestartSpot(&sx, &sz, 6);
        place(6, sx, sz);
    }
};

TEST_F(ThrowInSteps, FirstStepSplitsTheSidesAndTheKickerNeverSteps) {
    struct Case { bool withoutBall; uint16_t want; } cases[] = {{true, 1}, {false, 2}};
    for (const Case& c : cases) {
        SetUp();
        SideOutOfPossession[p.team & 1] = c.withoutBall ? 1 : 0;
        p.behaviourSub = 0;
        // A non-zero leftover, so that the clearing can be seen.
        p.aiPlanStep = 9;
        taiThrowInStep(kWho);
        EXPECT_EQ(p.behaviourSub, c.want);
        EXPECT_EQ(p.aiPlanStep, 0u) << "the scratch words are cleared";
    }
    mtPersons[6].behaviour = BEH_3_THROW_IN;
    mtPersons[6].behaviourSub = 0;
    taiThrowInStep(6);
    EXPECT_EQ(mtPersons[6].behaviourSub, 0) << "the thrower has his own state";
}

TEST_F(ThrowInSteps, StepEightHoldsTheGoalSidePointUntilTheTimerRunsOut) {
    float sx = 0.0f, sz = 0.0f;
    taiGetRestartSpot(&sx, &sz, 6);
    // In this step aiReactTimer carries the number of the person to mark, not a time.
    mtPersons[6].markTarget = 15;
    p.behaviourSub = 7;
    taiThrowInStep(kWho);
    EXPECT_EQ(p.behaviourSub, 8);
    EXPECT_EQ(p.aiReactTimer, 15u) << "the thrower's mark";
    EXPECT_EQ(p.plan, FrameStepTable[32]);
    // Shortened so that two think-frame calls run it out: 2 to 1, then 1 to 0, which sends him
    // back to step 1.
    p.plan = 2;
    mtFrameCounter = kWho + 1;  // not a think frame: the timer holds
    taiThrowInStep(kWho);
    EXPECT_EQ(p.behaviourSub, 8);
    EXPECT_EQ(p.plan, 2);
    EXPECT_NEAR(std::hypot(MarkPointX - sx, MarkPointZ - sz), 3328.0f, 2.0f);
    EXPECT_LT(MarkPointX, sx) << "towards his own penalty spot";
    mtFrameCounter = kWho;
    taiThrowInStep(kWho);
    taiThrowInStep(kWho);
    EXPECT_EQ(p.behaviourSub, 1) << "back to placing once the timer is out";
}

TEST_F(ThrowInSteps, StepFiveRunsTowardsThePenaltySpotAndTargetsStayOnThePitch) {
    p.behaviourSub = 5;
    place(kWho, 9000.0f, 0.0f, 0);
    p.moveDir = 0;
    p.runSpeed = 5000;  // above the cap 4864: the long push
    taiThrowInStep(kWho);
    // 9000 + 1408 + 2048 = 12456, which is below the pitch limit of 13209, so the plain sum is
    // expected.
    EXPECT_FLOAT_EQ(p.targetX, 9000.0f + 1408.0f + 2048.0f > 13209.0f ? 13209.0f : 9000.0f + 1408.0f + 2048.0f);
    EXPECT_EQ(p.wallMark, 5);
    place(kWho, 5000.0f, 0.0f, 0);
    p.runSpeed = 1000;
    taiThrowInStep(kWho);
    // Below the speed cap the push is 1024 instead of 2048: 5000 + 1408 + 1024 = 7432.
    EXPECT_NEAR(p.targetX, 5000.0f + 1408.0f + 1024.0f, 1.0f);
}

TEST_F(ThrowInSteps, StepFourTakesAFreeSpotRoundTheThrowAndWaits) {
    float sx = 0.0f, sz = 0.0f;
    taiGetRestartSpot(&sx, &sz, 6);
    SideOutOfPossession[p.team & 1] = 0;
    p.behaviourSub = 4;
    taiThrowInStep(kWho);
    EXPECT_EQ(p.behaviourSub, 3);
    EXPECT_EQ(p.aiPlanStep, 1u) << "a free spot was found";
    const float d = std::hypot(p.targetX - sx, p.targetZ - sz);
    EXPECT_GE(d, 1792.0f - 1.0f);
    EXPECT_LT(d, 1792.0f + 256.0f + 1.0f);
    EXPECT_LT(p.targetZ, sz) << "into the pitch";
    EXPECT_EQ(p.aiHomeX, p.targetX) << "the standing point";
    EXPECT_EQ(p.plan, FrameStepTable[4]);
}

}  // namespace

namespace {

TEST_F(RestartPlace, ThrowInForwardsStopShortOfTheGoalLineBeforeTheWander) {
    p.behaviour = BEH_3_THROW_IN;
    p.behaviourSub = 4;  // a throw-in runner: the base point lies along the line towards goal
    p.formationPos = 30;
    SideTacticLevel[p.team & 1] = 4;
    // Moves the onside limit out to 13000 - 256 = 12744, beyond the goal-line limit, so that only
    // the latter can act.
    TeamLines[1].rearLine2 = 13000.0f;
    RestartPoint[0] = 9000.0f;
    float x = 0.0f, z = 0.0f;
    base(x, z);
    // Level 4 pushes the forward up by 2048, against 1024 at level 2. Unless that passes the
    // limit, the expected value below would not test it.
    ASSERT_GT(x + 2048.0f, 10179.667f) << "the case needs a base point near the goal line";
    taiRestartPlace(kWho);
    EXPECT_FLOAT_EQ(p.targetX, 10179.667f + 512.0f);
}

TEST_F(ThrowInSteps, StepFourWithEverySpotTakenStandsWhereHeIs) {
    float sx = 0.0f, sz = 0.0f;
    taiGetRestartSpot(&sx, &sz, 6);
    // Side-mates on a ring round the throw, covering every candidate spot.
    const uint32_t in = mtAngleTo(sx, sz, sx, 0.0f);
    int who = 2;
    for (int k = -5; k <= 4 && who <= 11; k++, who++) {
        if (who == 6 || who == kWho) who++;
        if (who > 11) break;
        // Angles are 16-bit with 65536 to the full turn, so 2048 is 11.25 degrees. The mask brings
        // the wrapped value of a negative k back into range.
        const uint32_t a = (in + uint32_t(k * 2048)) & 0xFFFFu;
        // 1920 is the middle of the band from 1792 to 2048 in which step four looks for a spot.
        place(who, sx + float(mtCosMul(a, 1920)), sz + float(mtNegSinMul(a, 1920)));
    }
    place(kWho, 0.0f, 0.0f);
    p.behaviourSub = 4;
    taiThrowInStep(kWho);
    EXPECT_EQ(p.behaviourSub, 3);
    EXPECT_EQ(p.aiPlanStep, 0u) << "no free spot";
    EXPECT_EQ(p.aiHomeX, 0.0f) << "the standing point is where he is";
    EXPECT_EQ(p.aiHomeZ, 0.0f);
}

}  // namespace
