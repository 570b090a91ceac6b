// Plan 10, the pass to the target person, through the plan dispatcher: the
// call review, the receiver choice and swap, the release against the turn
// window, the hold-up step 16 and the ball into a runner's path.
#include "match/ai/passtries.h"
#include "match/core/actionstates.h"
#include "match/ai/plans/planchoice.h"  // WallPassRecord
#include "match/ai/plans/plantargetpass.h"
#include "match/core/backline.h"  // the back-line test
#include "match/ai/plans/planchoice.h"
#include "match/core/plans.h"
#include "plansafetyfixture.h"

namespace {

using Plan10Test = HolderPlanTest;

constexpr int kTarget = 7;
constexpr uint32_t kPassBit = 0x4000, kIntoPathBit = 0x1000;

void dispatch(PersonRecord& h, uint32_t step) {
    h.plan = 10;
    h.aiPlanStep = step;
    h.aiReactTimer = 0;
    aiStepBallHolderPlan(h.index);
}

// A receiver 2000 straight ahead, standing, well rated.
void receiverAhead(float dist = 2000.0f, float z = 0.0f) {
    mtPersons[kTarget].pos[0] = dist;
    mtPersons[kTarget].pos[2] = z;
    mtPersons[kTarget].passRating = 50;
    mtPersons[kTarget].laneClass = 1;
    mtPersons[kTarget].runSpeed = 0;
    mtPersons[kTarget].vel[0] = mtPersons[kTarget].vel[1] = 0.0f;
}

// The settling motion makes the lane test hold the pass back.
constexpr uint16_t kSettleMotion = 295;

TEST_F(Plan10Test, ReviewDropsThePlanUnlessTheCallIsStrong) {
    struct Case {
        const char* name;
        uint8_t rating;   // the target's pass rating
        float dist;       // the target's distance ahead
        bool ballUp;      // the ball in the air while he carries
        uint8_t callLevel;
        bool dropped;
    };
    const Case cases[] = {
        {"a rated receiver at 2000: kept", 50, 2000, false, 0, false},
        {"an unrated receiver: dropped", 0, 2000, false, 0, true},
        {"a receiver within 768: dropped", 50, 700, false, 0, true},
        {"the ball up while carrying: dropped", 50, 2000, true, 0, true},
        {"an unrated receiver who called at level 2: kept", 0, 2000, false, 2, false},
        {"a receiver at hand who called at level 3: kept", 50, 700, false, 3, false},
        {"an unrated receiver who called at level 1: dropped", 0, 2000, false, 1, true},
    };
    PersonRecord& h = holder();
    for (const Case& c : cases) {
        SetUp();
        receiverAhead(c.dist);
        mtPersons[kTarget].passRating = c.rating;
        h.aiTargetPerson = kTarget;
        h.callLevel = c.callLevel;
        h.callPerson = kTarget;
        ctrl[kHolder].motionId = kSettleMotion;  // no release: a kept plan carries on
        geometry();
        if (c.ballUp) {
            h.actionState = ACT_14_RECEIVE;
            mtBall->pos[1] = -300.0f;
        }
        dispatch(h, 1);
        EXPECT_EQ(h.plan, c.dropped ? 0 : 10) << c.name;
        if (c.dropped) {
            EXPECT_EQ(PassLockTimer[0], taiFramesToSteps(16)) << c.name;
            EXPECT_EQ(h.lastCallDone, 1) << c.name;
            EXPECT_EQ(h.lastCallLevel, c.callLevel) << c.name << ": the call is recorded once";
            EXPECT_EQ(h.callLevel, 0) << c.name;
        }
        EXPECT_EQ(h.heldWord & 0x800u, 0u) << c.name << ": only a turn answer dashes";
        EXPECT_EQ(kicksTowardAMate(), 0u) << c.name;
    }
}

// The review's turn answer (the first of their pair behind him, the way to
// goal open, the run aim along headingRef) completes the call, dashes
// toward headingRef turned toward the run aim, and then drops the plan as
// the other answers do, holding the side's picker.
TEST_F(Plan10Test, TurnAnswerCompletesTheCallAndDashesAlongTheAim) {
    constexpr int kOpponent = 15;
    struct Case {
        const char* name;
        uint16_t facing, heading;  // the holder's facing (his run aim) and headingRef
    };
    const Case cases[] = {
        {"headingRef on the aim", 2048, 2048},
        {"headingRef an octant off: turned onto the aim", 0, 10000},
    };
    PersonRecord& h = holder();
    for (const Case& c : cases) {
        SetUp();
        holderAt(5000.0f, 0.0f, c.facing);
        h.refDir = c.heading;
        receiverAhead(10500.0f, 2000.0f);  // in the box: the shot chain waits
        h.aiTargetPerson = kTarget;
        h.callLevel = 1;
        h.callPerson = kTarget;
        place(kOpponent, 4000.0f, 500.0f);
        taiSideActivePair[1][0] = kOpponent;
        geometry();
        ASSERT_EQ(aiPassPlanReview(kHolder), 3) << c.name;
        dispatch(h, 1);
        EXPECT_EQ(h.plan, PLAN_0_NONE) << c.name;
        // Completed, then dropped: the drop records the fields the completion cleared.
        EXPECT_EQ(h.lastCallDone, 1) << c.name;
        EXPECT_EQ(h.lastCallLevel, 0) << c.name;
        EXPECT_EQ(h.lastCallPerson, 0) << c.name;
        EXPECT_EQ(h.callLevel, 0) << c.name;
        EXPECT_EQ(PassLockTimer[0], taiFramesToSteps(16)) << c.name;
        EXPECT_EQ(h.heldWord, runBits(c.facing, true)) << c.name;
        EXPECT_EQ(kicksTowardAMate(), 0u) << c.name;
    }
}

// A dropped pass holds the side's picker for 16 frames: the pass the plans
// try next (the pass in the run direction) is refused on the frames after
// the drop, so the holder does not pick the same pass again at once, and is
// found again once the countdown has run out.
TEST_F(Plan10Test, ADroppedPassIsNotPickedAgainWhileTheLockRuns) {
    PersonRecord& h = holder();
    receiverAhead();
    mtPersons[kTarget].passRating = 0;  // an unrated receiver: the review drops the pass
    h.aiTargetPerson = kTarget;
    ctrl[kHolder].motionId = kSettleMotion;
    geometry();
    EXPECT_EQ(aiPickPassReceiver(kHolder, 0, 50, 8192), kTarget) << "the receiver the plans find";
    dispatch(h, 1);
    ASSERT_EQ(h.plan, 0u);
    ASSERT_EQ(PassLockTimer[0], taiFramesToSteps(16));
    for (int frame = 1; frame < taiFramesToSteps(16); frame++) {
        taiTeamStep(0);  // the team step counts the lock down
        EXPECT_EQ(aiTryPassInRunDirection(kHolder, 0, 50, 8192), 0) << "frame " << frame;
        EXPECT_EQ(h.plan, PLAN_0_NONE) << "frame " << frame;
    }
    taiTeamStep(0);
    EXPECT_EQ(PassLockTimer[0], 0);
    EXPECT_EQ(aiTryPassInRunDirection(kHolder, 0, 50, 8192), 1);
    EXPECT_EQ(h.plan, PLAN_10_TARGET_PASS);
    EXPECT_EQ(h.aiTargetPerson, uint32_t(kTarget));
}

TEST_F(Plan10Test, ShotChainComesFirstUnlessTheTargetIsInTheBox) {
    PersonRecord& h = holder();
    receiverAhead();
    h.aiTargetPerson = kTarget;
    const uint8_t keeperState = mtPersons[12].actionState;
    mtPersons[12].actionState = GK_145_FEET_DIVE;  // the opposing keeper diving at the feet: the shot chain shoots
    geometry();
    dispatch(h, 1);
    mtPersons[12].actionState = keeperState;
    EXPECT_EQ(kicksTowardAMate(), 0u) << "the shot try took over";
    EXPECT_EQ(h.plan, PLAN_13_SHOOTING_APPROACH);
    receiverAhead(10000, 0);  // in the attacked box: no shot try, the pass goes
    geometry();
    dispatch(h, 1);
    EXPECT_EQ(kicksTowardAMate(), 1u);
    EXPECT_EQ(uint32_t(holder().targetPerson), uint32_t(kTarget));
}

TEST_F(Plan10Test, ReceiverChoiceAndSwap) {
    PersonRecord& h = holder();
    // No team-mate as the target: step 0; nobody found: plan 2.
    receiverAhead();
    h.aiTargetPerson = 0;  // step 1 without a team-mate as the target goes back to step 0
    PassLockTimer[0] = 5;  // the pick is locked: the release search finds nobody
    geometry();
    dispatch(h, 1);
    EXPECT_EQ(h.plan, PLAN_2_CARRY);
    // The chooser's receiver becomes the target and is passed to at once.
    SetUp();
    receiverAhead();
    h.aiTargetPerson = 0;  // the release search finds the receiver ahead
    geometry();
    dispatch(h, 0);
    EXPECT_EQ(kicksTowardAMate(), 1u);
    EXPECT_EQ(uint32_t(holder().targetPerson), uint32_t(kTarget));
    // A nearer team-mate more than 1280 from the target: he takes it and plays on.
    struct Case {
        float mateX;
        bool queued;
    };
    for (const Case c : {Case{1000, false}, Case{720, false}, Case{719, true}}) {
        SetUp();
        receiverAhead();
        place(8, c.mateX, 0);
        mtPersons[8].passRating = 50;
        h.aiTargetPerson = kTarget;
        ctrl[kHolder].motionId = kSettleMotion;  // 8 stands on the target's line, nearer
        geometry();
        dispatch(h, 1);
        EXPECT_EQ(h.aiTargetPerson, 8u) << c.mateX;
        if (c.queued) {
            EXPECT_EQ(WallPassRecord[0][0].person, 8) << c.mateX;
            EXPECT_EQ(WallPassRecord[0][0].kind, 1) << c.mateX;
            EXPECT_EQ(WallPassRecord[0][0].target, kTarget) << c.mateX;
        } else {
            EXPECT_EQ(WallPassRecord[0][0].person, 255) << c.mateX << ": within 1280, nothing queued";
        }
    }
    // A strong call keeps the target.
    SetUp();
    receiverAhead();
    h.aiTargetPerson = kTarget;
    h.callLevel = 2;
    place(8, 1000, 0);
    mtPersons[8].passRating = 50;
    ctrl[kHolder].motionId = kSettleMotion;
    geometry();
    dispatch(h, 1);
    EXPECT_EQ(h.aiTargetPerson, uint32_t(kTarget));
}

TEST_F(Plan10Test, ReleaseOrCarryOrHoldUp) {
    struct Case {
        const char* name;
        uint32_t step;
        int hold;
        int high;  // 1: running, the ball at 300 up; 2: running, at 256; 3: standing, at 300
        int mark;
        uint8_t level;
        bool ballLoose;
        bool kicks;
        uint32_t stepAfter;  // when no kick
    };
    const Case cases[] = {
        {"lane and angle allow: pass", 1, 0, 0, 0, 3, false, true, 0},
        {"the lane test holds: carry on", 1, 1, 0, 0, 3, false, false, 1},
        {"running with the ball bounced above 256: holds too", 1, 0, 1, 0, 3, false, false, 1},
        {"the ball at 256, running: passes", 1, 0, 2, 0, 3, false, true, 0},
        {"the ball above 256 standing: passes", 1, 0, 3, 0, 3, false, true, 0},
        {"step 2 with the ball loose and nobody near holds", 2, 0, 0, 0, 3, true, false, 2},
        {"step 1 with the ball loose passes", 1, 0, 0, 0, 3, true, true, 0},
        {"held and tightly marked at level 3: step 16", 1, 1, 0, 2, 3, false, false, 16},
        {"held and tightly marked at level 2: carry on", 1, 1, 0, 2, 2, false, false, 1},
        {"held and marked 1: carry on", 1, 1, 0, 1, 3, false, false, 1},
    };
    PersonRecord& h = holder();
    for (const Case& c : cases) {
        SetUp();
        receiverAhead();
        h.aiTargetPerson = kTarget;
        ctrl[kHolder].motionId = c.hold ? kSettleMotion : 0;
        taiMarkingAnswer = c.mark;
        LevelSetting = c.level;
        h.controlByte = 1;  // plays at the level option
        if (c.ballLoose) BallHolder = 0;
        if (c.high) {
            // The high-ball test: running (state 1) with the ball higher than
            // 256. Such a ball drops a pass the holder was not called for, so
            // these holders carry a team-mate's call of level 2.
            h.callLevel = 2;
            h.callPerson = kTarget;
            h.actionState = c.high == 3 ? 0 : 1;
            mtBall->pos[1] = c.high == 2 ? -256.0f : -300.0f;
        }
        geometry();
        dispatch(h, c.step);
        EXPECT_EQ(kicksTowardAMate(), c.kicks ? 1u : 0u) << c.name;
        if (c.kicks) {
            EXPECT_EQ(uint32_t(holder().targetPerson), uint32_t(kTarget)) << c.name;
            EXPECT_EQ(holder().kickRequest, kPassBit) << c.name;
            EXPECT_EQ(holder().kickChoice, 0) << c.name;
        } else {
            EXPECT_EQ(h.plan, PLAN_10_TARGET_PASS) << c.name;
            EXPECT_EQ(h.aiPlanStep, c.stepAfter) << c.name;
            if (c.stepAfter == c.step) {
                EXPECT_EQ(h.heldWord, runBits(0)) << c.name << ": carries toward the free octant";
            }
        }
    }
}

// A poorly rated target behind the holder with the lane to him shut: the
// wait goes through a team-mate who can play it on (the relay search), who
// takes the pass plan's target while the follow-up names the first target.
TEST_F(Plan10Test, ATargetBehindWithTheLaneShutIsReachedThroughARelay) {
    constexpr int kRelay = 8, kBlocker = 13;
    struct Case {
        const char* name;
        uint8_t targetRating, relayRating;
        bool laneShut;
        bool relayed;
    };
    const Case cases[] = {
        {"a relay rated 60: the pass goes through him", 1, 60, true, true},
        {"a relay rated 50 is no relay", 1, 50, true, false},
        {"a target rated 2 is not waited for", 2, 60, true, false},
        {"the lane to the target open: no wait", 1, 60, false, false},
    };
    PersonRecord& h = holder();
    for (const Case& c : cases) {
        SetUp();
        receiverAhead(-2000.0f);  // behind the holder, who runs toward +x
        mtPersons[kTarget].passRating = c.targetRating;
        place(kRelay, -1000.0f, 2000.0f);
        mtPersons[kRelay].passRating = c.relayRating;
        place(kBlocker, -1000.0f, c.laneShut ? 0.0f : -6000.0f);  // on the line, or far off it
        h.aiTargetPerson = kTarget;
        ctrl[kHolder].motionId = kSettleMotion;  // no release this frame
        geometry();
        mtPersons[kTarget].passRating = c.targetRating;
        mtPersons[kRelay].passRating = c.relayRating;
        dispatch(h, 1);
        if (c.relayed) {
            EXPECT_EQ(h.plan, PLAN_10_TARGET_PASS) << c.name;
            EXPECT_EQ(h.aiPlanStep, 1u) << c.name;
            EXPECT_EQ(h.aiTargetPerson, uint32_t(kRelay)) << c.name;
            EXPECT_EQ(WallPassRecord[0][0].person, kRelay) << c.name;
            EXPECT_EQ(WallPassRecord[0][0].kind, 1) << c.name;
            EXPECT_EQ(WallPassRecord[0][0].target, kTarget) << c.name;
        } else {
            EXPECT_NE(h.aiTargetPerson, uint32_t(kRelay)) << c.name;
            EXPECT_NE(WallPassRecord[0][0].person, kRelay) << c.name;
        }
        aiWallPassReset();
    }
}

TEST_F(Plan10Test, BallIntoThePathOptionsByFocus) {
    struct Case {
        const char* name;
        float x, ahead;
        bool intoPath;
    };
    // A free receiver straight ahead: the through balls are on, the ball into
    // the box only near it; the attacking half tries the box ball alone.
    const Case cases[] = {
        {"own half, a free runner ahead: through", -2000, 2000, true},
        {"attacking half, the same runner: the through ball is not tried", 2000, 2000, false},
        {"own half, a runner 1000 ahead: too short a lead", -2000, 1000, false},
    };
    PersonRecord& h = holder();
    for (const Case& c : cases) {
        SetUp();
        holderAt(c.x, 0, 0);
        receiverAhead(c.x + c.ahead);
        h.aiTargetPerson = kTarget;
        ctrl[kHolder].motionId = kSettleMotion;  // no release, so only the option can change the step
        geometry();
        dispatch(h, 1);
        EXPECT_EQ(h.aiPlanStep, c.intoPath ? 64u : 1u) << c.name;
        EXPECT_EQ(h.plan, PLAN_10_TARGET_PASS) << c.name;
    }
}

TEST_F(Plan10Test, StepSixteenPassesUnlessTheReceiverIsAtHand) {
    PersonRecord& h = holder();
    for (float d : {2000.0f, 769.0f, 700.0f}) {
        SetUp();
        receiverAhead(d);
        h.aiTargetPerson = kTarget;
        geometry();
        dispatch(h, 16);
        const bool far = d > 768.0f;
        EXPECT_EQ(kicksTowardAMate(), far ? 1u : 0u) << d;
        EXPECT_EQ(h.plan, PLAN_0_NONE) << d;
    }
}

// The receiver lies behind the run aim and an opponent closes in: the hold-up
// flight to plan 12 (the escape from pressure near the own goal) is only for
// the side's two back-line persons near the centre while the back-line test
// answers 0; everyone else carries on with the pass plan. Every holder fled
// when the test answered 1, and plan 12's pass along his facing handed him
// straight back to this plan, which fled again.
TEST_F(Plan10Test, HoldUpFlightToPlanTwelveIsForTheBackLineNearTheCentre) {
    constexpr int kOpponent = 15;
    struct Case {
        const char* name;
        int answer;     // what the back-line test answers
        int trapSlot;   // which back-line person the holder is, -1 none
        float z;        // the holder's z
        float oppDist;  // the opponent ahead of him
        uint32_t c;     // the holder's ability C (bits 14-20): the reach falls from 2805 to 1280
        bool flees;
    };
    const Case cases[] = {
        {"attacker in the attacked third, test 0: carries on", 0, -1, 0.0f, 1000.0f, 0, false},
        {"the same holder, test 1: flees", 1, -1, 0.0f, 1000.0f, 0, true},
        {"test 1, the opponent 1500 away, weak holder: flees", 1, -1, 0.0f, 1500.0f, 0, true},
        {"test 1, the opponent 1500 away, strong holder: carries on", 1, -1, 0.0f, 1500.0f, 127, false},
        {"first back-line person at z 5100: flees", 0, 0, 5100.0f, 1000.0f, 0, true},
        {"first back-line person at z 5200: carries on", 0, 0, 5200.0f, 1000.0f, 0, false},
        {"second back-line person at z -2300: flees", 0, 1, -2300.0f, 1000.0f, 0, true},
        {"second back-line person at z 2400: carries on", 0, 1, 2400.0f, 1000.0f, 0, false},
        {"first back-line person's reach at z 2400 holds: flees", 0, 0, 2400.0f, 1000.0f, 0, true},
    };
    PersonRecord& h = holder();
    for (const Case& c : cases) {
        SetUp();
        holderAt(5500.0f, c.z);
        receiverAhead(3000.0f, c.z);  // 2500 behind him
        place(kOpponent, 5500.0f + c.oppDist, c.z);
        h.aiTargetPerson = kTarget;
        mtBackLineAnswer = c.answer;
        ability(kHolder, 2, 14, c.c);
        if (c.trapSlot >= 0) TrapPersons[c.trapSlot] = uint8_t(kHolder);
        geometry();
        dispatch(h, 1);
        EXPECT_EQ(kicksTowardAMate(), 0u) << c.name;
        if (c.flees) {
            EXPECT_EQ(h.plan, PLAN_12_ESCAPE) << c.name;
        } else {
            EXPECT_EQ(h.plan, PLAN_10_TARGET_PASS) << c.name;
            EXPECT_EQ(h.aiPlanStep, 1u) << c.name;
        }
        TrapPersons[0] = TrapPersons[1] = 0;
        mtBackLineAnswer = 0;
    }
}

// The first five seconds carry the holder only where a carry rule fits (t
// well off the aim, level 4 and an uncrowded way, t behind him); a runner
// ahead within the aim gets the ball into his path at once. Held for five
// seconds, the holder ran into a receiver standing 3000 ahead.
TEST_F(Plan10Test, BallIntoThePathGoesAtOnceAheadAndAfterTheCarryBehind) {
    PersonRecord& h = holder();
    // A receiver running back toward his own goal behind the holder: plan 0.
    receiverAhead(-1500, 500);
    mtPersons[kTarget].runSpeed = 3000;
    mtPersons[kTarget].vel[0] = -10.0f;
    h.aiTargetPerson = kTarget;
    geometry();
    dispatch(h, 64);
    EXPECT_EQ(h.plan, PLAN_0_NONE);
    EXPECT_EQ(kicksTowardAMate(), 0u);
    // Ahead of him, from the first frame: mode 1 at step 64, mode 3 at step 80
    // from level 3 or with the lane toward the goal open (state 2).
    struct Case {
        uint32_t step;
        uint8_t level;
        int lane;
        uint8_t mode;
    };
    for (const Case c : {Case{64, 3, 0, 1}, Case{80, 3, 0, 3}, Case{80, 2, 0, 1}, Case{80, 2, 2, 3}}) {
        SetUp();
        receiverAhead(3000);
        h.aiTargetPerson = kTarget;
        LevelSetting = c.level;
        h.controlByte = 1;
        // Lane 0: an opponent stands in the lane just short of the receiver.
        if (c.lane == 0) {
            mtPersons[13].pos[0] = 2800.0f;
            mtPersons[13].pos[2] = 300.0f;
        }
        geometry();
        dispatch(h, c.step);
        EXPECT_EQ(h.plan, PLAN_0_NONE) << c.step << " level " << int(c.level);
        EXPECT_EQ(kicksTowardAMate(), 1u) << c.step << " level " << int(c.level);
        EXPECT_EQ(holder().kickRequest, kIntoPathBit);
        EXPECT_EQ(holder().kickChoice, c.mode) << c.step << " level " << int(c.level) << " lane " << c.lane;
    }
    // Behind him and wide (1500 back, 2500 across, within 24576 of the aim):
    // he carries up to five seconds, then plays the ball into the path.
    for (uint32_t age : {0u, 5u * 60u - 1u, 5u * 60u}) {
        SetUp();
        receiverAhead(-1500, 2500);
        h.aiTargetPerson = kTarget;
        geometry();
        aiPlanAge[0] = age;  // raised by one by the dispatcher
        dispatch(h, 64);
        const bool played = age + 1 > 5u * 60u;
        EXPECT_EQ(kicksTowardAMate(), played ? 1u : 0u) << "age " << age;
        EXPECT_EQ(h.plan, played ? 0 : 10) << "age " << age;
        if (!played) {
            EXPECT_NE(h.heldWord & 0xF0u, 0u) << "age " << age << ": a run command";
        }
    }
}

}  // namespace
