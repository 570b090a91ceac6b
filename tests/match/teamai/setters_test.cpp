// The plan and command setters and the predicates the plans test, on one
// computer ball holder in behaviour 12.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/ai/attackcode.h"
#include "match/ai/plans/plan.h"
#include "match/control/queries/escape.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/teamai/setters.h"
#include "match/teamai/teamai.h"
#include "support/holderpitch.h"

namespace {

// Drives the plan and command setters, then the tests that plans make on the ball and its holder,
// through the global match state. Rows load one person's record, the side 0 slots and the ball,
// call one function and compare what it left behind. Two command words matter: aiHeldCmd keeps the
// command being held, and heldWord is the pad word that a setter fills from it. Because the record
// and the globals are shared by the rows, a row writes its starting values before the call, or it
// would inherit the results of the row above.
constexpr int kHolder = 5;  // side 0

class SettersTest : public ::testing::Test {
protected:
    MotionCtrl ctrl[MT_PERSONS]{};
    void SetUp() override {
        holderPitchReset(ctrl, kHolder);
        for (uint8_t& t : ThreatMap) t = 0;
        PersonRecord& h = mtPersons[kHolder];
        h.facing = 16384;  // the run angle while he holds the ball: octant 2, bits 0x10
        h.actionState = ACT_3_DRIBBLE;
        BallHolder = BallOwner = kHolder;
    }
    // The motion controls are members of the fixture while mtPersons outlives it, so the pointers
    // are dropped here. Otherwise a later test could follow one into a fixture that has been
    // destroyed.
    void TearDown() override {
        for (PersonRecord& p : mtPersons) p.motion = nullptr;
        aiBehaviourReset();
    }
};

enum class Op { Plan, PlanWithStep, Step, Pass, Reapply };

// Each row: the words before, one setter, the words after.
TEST_F(SettersTest, SettersKeepHeldCommandPlanAgeAndChangedFlag) {
    struct Case {
        const char* name;
        Op op;
        uint32_t plan, step;
        // The two words are loaded apart so that a row shows which one fed the other. Held 0x90
        // with pad 0 ends as 0x90 in both, while held 0x90 with pad 0x40 leaves both as they were.
        // With both empty, a plain plan first takes 0x10 from the facing of 16384 and then copies
        // it to the pad word.
        uint32_t heldBefore, padBefore;
        // after
        uint32_t plan2, step2, held2, pad2;
        uint32_t age2;  // the side's plan age (40 before)
        uint8_t changed;
    };
    const Case cases[] = {
        {"plan with an empty held command takes the run angle", Op::Plan, 3, 0, 0, 0, 3, 0, 0x10, 0x10, 40, 1},
        {"plan keeps a held command and fills an empty pad word", Op::Plan, 1, 0, 0x90, 0, 1, 0, 0x90, 0x90, 40, 1},
        {"plan keeps a pad word that is set", Op::Plan, 2, 0, 0x90, 0x40, 2, 0, 0x90, 0x40, 40, 1},
        {"plans 9..15 restart the age", Op::Plan, 9, 0, 0x90, 0x40, 9, 0, 0x90, 0x40, 0, 1},
        {"plan 15 restarts the age", Op::Plan, 15, 0, 0x90, 0x40, 15, 0, 0x90, 0x40, 0, 1},
        {"plan 16 is stored and does not restart the age", Op::Plan, 16, 0, 0x90, 0x40, 16, 0, 0x90, 0x40, 40, 1},
        {"plan 8 keeps the age", Op::Plan, 8, 0, 0x90, 0x40, 8, 0, 0x90, 0x40, 40, 1},
        {"a plan value is a byte", Op::Plan, 0x10C, 0, 0x90, 0x40, 12, 0, 0x90, 0x40, 0, 1},
        {"plan with step never touches the stick", Op::PlanWithStep, 13, 4, 0, 0, 13, 4, 0, 0, 0, 1},
        {"plan with step fills an empty pad word", Op::PlanWithStep, 2, 7, 0x60, 0, 2, 7, 0x60, 0x60, 40, 1},
        {"a step with a pad word set leaves pad and flag", Op::Step, 0, 7, 0x60, 0x30, 0, 7, 0x60, 0x30, 40, 0},
        {"a step with an empty pad word re-applies and flags", Op::Step, 0, 0x105, 0x60, 0, 0, 5, 0x60, 0x60, 40, 1},
        {"the pass plan steers first when the held command is empty", Op::Pass, 0, 64, 0, 0x30, 10, 64, 0x10, 0x10, 0, 1},
        {"the pass plan re-applies a held command", Op::Pass, 0, 3, 0x90, 0x30, 10, 3, 0x90, 0x90, 0, 1},
        {"re-applying copies held to pad", Op::Reapply, 0, 0, 0x230, 0x10, 0, 0, 0x230, 0x230, 40, 0},
    };
    PersonRecord& h = mtPersons[kHolder];
    for (const Case& c : cases) {
        h.plan = 0;
        h.aiPlanStep = 0;
        h.aiHeldCmd = c.heldBefore;
        h.heldWord = c.padBefore;
        // The age starts at 40 so that a restart to 0 can be told from an age left alone. Plan
        // 0x10C shows the order: it is cut to its low byte, 12, which lies in 9..15, and so the
        // age falls to 0.
        aiPlanAge[0] = 40;
        aiPlanChanged[0] = 0;
        switch (c.op) {
        case Op::Plan: aiSetPlan(kHolder, c.plan); break;
        case Op::PlanWithStep: EXPECT_EQ(aiSetPlanWithStep(kHolder, c.plan, c.step), c.step2) << c.name; break;
        // The return value is the step as stored, not as passed: 0x105 comes back as 5.
        case Op::Step: EXPECT_EQ(aiSetPlanStep(kHolder, c.step), c.step2) << c.name; break;
        // Stores plan 10 without being given a plan number, and overwrites a pad word that is
        // already set: 0x30 becomes 0x10 or 0x90, whichever the held command is. The 9 and the 2
        // must turn up as target person and pass flag, which are compared for this setter alone.
        case Op::Pass: aiSetPassPlan(kHolder, 9, c.step, 2); break;
        case Op::Reapply: aiReapplyCommand(kHolder); break;
        }
        EXPECT_EQ(h.plan, c.plan2) << c.name;
        EXPECT_EQ(h.aiPlanStep, c.step2) << c.name;
        EXPECT_EQ(h.aiHeldCmd, c.held2) << c.name;
        EXPECT_EQ(h.heldWord, c.pad2) << c.name;
        EXPECT_EQ(aiPlanAge[0], c.age2) << c.name;
        EXPECT_EQ(aiPlanChanged[0], c.changed) << c.name;
        if (c.op == Op::Pass) {
            EXPECT_EQ(h.aiTargetPerson, 9u) << c.name;
            EXPECT_EQ(aiPassPlanFlag[0], 2) << c.name;
        }
    }
}

TEST_F(SettersTest, StickCommandTurnsToTheBallOnlyForALooseBallInStateOne) {
    struct Case {
        const char* name;
        uint8_t holder, state, behaviour;
        uint32_t angle;
        // With a real direction the flag adds 0x800 to the bits: angle 0 gives 0x20, and 0x820
        // with the flag. With 65534 or 65535 the flag adds nothing and the bits stay 0.
        int flag;
        uint32_t bits, held;
        // Holds an angle of 65536 to the turn, not an octant number: 16384 is expected where the
        // octant is 2. A 7 here means that the seeded value was left alone.
        uint16_t octant;
        uint8_t dash;
    };
    // angleToBall is 32768 (octant 4, bits 0x80); the held command starts at 0x55.
    const Case cases[] = {
        {"held ball, state 1: the angle as given", kHolder, 1, 12, 16384, 0, 0x10, 0x10, 16384, 0},
        {"loose ball, state 1: toward the ball", 0, 1, 12, 16384, 1, 0x880, 0x880, 32768, 1},
        {"loose ball, state 3: the angle as given", 0, 3, 12, 57344, 0, 0x60, 0x60, 57344, 0},
        {"65535 is no command", kHolder, 1, 12, 65535, 1, 0, 0, 7, 0},
        {"65534 is no command", 0, 1, 12, 65534, 0, 0, 0, 7, 0},
        {"outside behaviour 12 the held command stays", kHolder, 1, 8, 0, 1, 0x820, 0x55, 7, 9},
        {"outside behaviour 12 no command keeps it too", kHolder, 1, 8, 65534, 0, 0, 0x55, 7, 9},
    };
    PersonRecord& h = mtPersons[kHolder];
    for (const Case& c : cases) {
        BallHolder = c.holder;
        h.actionState = c.state;
        h.behaviour = c.behaviour;
        h.angleToBall = 32768;
        // The seeds are values that no row expects from a write, so an untouched field can be
        // recognised. Outside behaviour 12 the held 0x55, the direction 7 and, with a real
        // command, the dash 9 survive, though the pad word is still replaced and the stick byte
        // cleared.
        h.aiHeldCmd = 0x55;
        h.heldWord = 0x1234;
        h.stickByte = 3;
        aiRunOctantDir[0] = 7;
        aiDashFlag[0] = 9;
        EXPECT_EQ(aiSetStickCommand(kHolder, c.angle, c.flag), c.bits) << c.name;
        EXPECT_EQ(h.heldWord, c.bits) << c.name;
        EXPECT_EQ(h.aiHeldCmd, c.held) << c.name;
        EXPECT_EQ(h.stickByte, 0) << c.name;
        EXPECT_EQ(aiRunOctantDir[0], c.octant) << c.name;
        // No command clears the dash flag whatever the behaviour.
        EXPECT_EQ(aiDashFlag[0], c.bits == 0 ? 0 : c.dash) << c.name;
    }
}

TEST_F(SettersTest, PredicatesOfTheBallAndTheDribbler) {
    PersonRecord& h = mtPersons[kHolder];
    // Height is negative upward, so -384 is higher than -256. A loose ball must be below both a
    // height and a vertical speed, and the limits themselves fail: 256 and 3008 for the plain
    // test, 384 and 6016 for the high one. A held ball passes both at a height of 2000 and a speed
    // of 9000.
    struct Ball { const char* name; uint8_t holder; float y; float vert; int playable, high; };
    const Ball balls[] = {
        {"held, high", kHolder, -2000.0f, 9000.0f, 1, 1},
        {"loose, low and slow", 0, -255.0f, -3007.9f, 1, 1},
        {"loose, at 256", 0, -256.0f, 0.0f, 0, 1},
        {"loose, at 384", 0, -384.0f, 0.0f, 0, 0},
        {"loose, falling at 3008", 0, -28.0f, 3008.0f, 0, 1},
        {"loose, rising at 6016", 0, -28.0f, -6016.0f, 0, 0},
    };
    for (const Ball& b : balls) {
        BallHolder = b.holder;
        mtBall->predY[0] = b.y;
        mtBall->vertSpeed = b.vert;
        EXPECT_EQ(aiBallIsPlayable(), b.playable) << b.name;
        EXPECT_EQ(aiBallIsPlayableHigh(), b.high) << b.name;
    }

    BallHolder = kHolder;
    // While he dribbles with the ball held, a refresh needs a facing more than 5120 off the run
    // angle and a speed above 512. So 5121 at 513 asks for one, and 5121 at 512 or 5120 at 9000
    // does not. Step 88 and a ball without a holder ask for one even at speed 0 with no angle
    // between.
    struct Run { const char* name; uint8_t state; uint16_t step; int32_t speed; uint16_t facing; uint8_t holder; int refresh; };
    // The run angle of a held ball in state 2 is kickDir (stored angle 0), here 0.
    const Run runs[] = {
        {"not dribbling", 3, 88, 9000, 20000, kHolder, 0},
        {"on his run angle", 2, 9, 9000, 5120, kHolder, 0},
        {"off his run angle, running", 2, 9, 513, 5121, kHolder, 1},
        {"off his run angle, slow", 2, 9, 512, 5121, kHolder, 0},
        {"step 88 at any speed", 2, 88, 0, 0, kHolder, 1},
        {"nobody holds the ball", 2, 9, 0, 0, 0, 1},
    };
    for (const Run& r : runs) {
        h.actionState = r.state;
        h.actionStep = r.step;
        h.runSpeed = r.speed;
        h.facing = r.facing;
        h.storedAngles[0] = 0;
        BallHolder = r.holder;
        for (uint8_t& t : ThreatMap) t = 0;  // a loose ball keeps the facing
        EXPECT_EQ(aiNeedsRunAngleRefresh(kHolder), r.refresh) << r.name;
        EXPECT_EQ(aiIsDribbling(kHolder), r.state == 2 ? 1 : 0) << r.name;
    }

    mtBall->pos[1] = -257.0f;
    // The ball lies 257 up, one past the limit, so the state alone decides: 1 and 14 are accepted
    // and 2 is not. At exactly 256 state 1 is refused as well.
    for (uint8_t st : {1, 14, 2}) {
        h.actionState = st;
        EXPECT_EQ(aiBallHighInReach(kHolder), st != 2 ? 1 : 0) << int(st);
    }
    mtBall->pos[1] = -256.0f;
    h.actionState = ACT_1_RUN;
    EXPECT_EQ(aiBallHighInReach(kHolder), 0);
}

TEST_F(SettersTest, TurnBackNeedsTheOwnHalfAnUnturnedHolderAndAWideAngle) {
    PersonRecord& h = mtPersons[kHolder];
    h.refDir = 0;
    KickLandingPoint[0] = BALL_POINT_NONE;
    // The angle is measured from refDir, which is 0 here, and must exceed 18432, so 18433 passes
    // and 18432 fails. The rows that fail for another reason use 32768, a half turn, so that the
    // angle cannot be what stopped them.
    struct Case { const char* name; float ballX; uint8_t turned; uint32_t angle; int want; };
    const Case cases[] = {
        {"deep in his half, wide", -5000.0f, 0, 18433, 1},
        {"deep in his half, 18432 off", -5000.0f, 0, 18432, 0},
        {"deep, but he has turned", -5000.0f, 1, 32768, 0},
        {"the focus 3008 back only", -3008.0f, 0, 32768, 0},
        {"midfield", 0.0f, 0, 32768, 0},
    };
    for (const Case& c : cases) {
        // The whole predicted path gets the same point, so the verdict does not depend on which
        // step of it the check reads.
        for (int i = 0; i < BALL_PREDICT_STEPS; i++) {
            mtBall->predX[i] = c.ballX;
            mtBall->predZ[i] = 0.0f;
        }
        aiTurnedFlag[0] = c.turned;
        EXPECT_EQ(aiTurnBackCheck(kHolder, c.angle), c.want) << c.name;
    }
}

}  // namespace
