// The run state on the generated motion bank: the direction kept off the
// lines, the pad-steered runner, the computer runner's stop into the stand
// state, and the carry's long push from the foot positions of the cycle.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cmath>

#include "match/actions/common/reactions.h"
#include "match/actions/turn/ballturn.h"
#include "match/actions/basic/geometry.h"
#include "match/actions/basic/run.h"
#include "match/actions/basic/run_kit.h"
#include "match/actions/basic/stand.h"
#include "match/actions/handlers.h"
#include "match/control/padcommand.h"
#include "match/control/padcontrol.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/motionctl.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/teamai/reach.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "support/motiondata.h"
#include "match/core/reads.h"

namespace {

// Counts the dribble tricks a state offers (none is started).
int trickOffers = 0;
int countTrickOffer(int, unsigned, int) {
    ++trickOffers;
    return 0;
}

constexpr int kRunner = 5;
constexpr uint32_t kPadRight = 0x20, kPadUp = 0x10;

class RunState : public MotionData {
protected:
    MotionCtrl motion{};
    PersonRecord* p = nullptr;
    void SetUp() override {
        boot(generatedMotionFiles());
        for (int slot = 0; slot < 4; slot++) load(slot);
        mtPersonsReset();
        mtAssignPersonSides();
        ballStateReset();
        ballOwnerReset();
        taiReachRecordsReset();
        plPadControlReset();
        mtFillFrameStepTable();
        mtRateByte = 60;
        mtFrameCounter = 0;
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        for (SquadParamRecord& sq : mtSquad) sq.usable = 1;
        for (auto& side : taiSideActivePair) side[0] = side[1] = 255;
        BallTouchTimer = 200.0f;
        ForcedDirCode = 0;
        p = &mtPersons[kRunner];
        p->motion = &motion;
        mtMotionCtrlSetInPlay(&motion, 1);
        p->paceRate = 129;
        mtFrameRateFactor = 256.0f;
        ballPlace(9000.0f, 6000.0f);
        ballPredictPath(BALL_PREDICT_STEPS);
    }
    void TearDown() override {
        p->motion = nullptr;
        mtRateByte = 0;
        ForcedDirCode = 0;
        plPadControlReset();
    }
    void jog(uint16_t dir) {
        sysMotionStart(&motion, 554, 0);
        p->facing = p->moveDir = p->wantDir = dir;
        p->runSpeed = 2048;
    }
    // One frame of the person step for the runner: geometry, motion, switch, movement.
    void frame() {
        plRefreshPersonGeometry(kRunner, 1);
        taiStepPerson(kRunner);  // the motion steps in it
        mtPersonApplyVelocity(p);
        mtFrameCounter++;
    }
    // The handler alone, the pad's direction held (the action switch would
    // read it from the pad block).
    void padFrame(uint32_t dirBits) {
        plRefreshPersonGeometry(kRunner, 1);
        sysMotionStep(&motion);
        ForcedDirCode = dirBits;
        actRunState(kRunner);
        mtPersonApplyVelocity(p);
        mtFrameCounter++;
    }
    void padSteer(uint32_t dirBits) {
        PadControlRecord& r = PadControlRecords[0];
        r.padSlot = 0;
        r.team = p->team;
        r.person = kRunner;
        ForcedDirCode = dirBits;
    }
};

TEST_F(RunState, StatesZeroAndOneHaveTheirHandlers) {
    EXPECT_EQ(actStateHandler(ACT_0_STAND), &actStandState);
    EXPECT_EQ(actStateHandler(ACT_1_RUN), &actRunState);
}

// Beyond |z| 8841 or |x| 13577 a direction leading off the pitch is turned
// along the line; straight out is turned straight back in and spends the
// pad's direction.
TEST_F(RunState, DirectionKeptOffTheLines) {
    struct Case {
        float x, z;
        uint32_t dir, want;
        bool padCleared;
    };
    const Case cases[] = {
        {0.0f, 9000.0f, 49152, 16384, true},    // straight out over the +z line
        {0.0f, 8841.0f, 49152, 16384, true},    // on the limit
        {0.0f, 8840.0f, 49152, 49152, false},   // a unit inside
        {0.0f, 9000.0f, 40000, 32768, false},   // out and back: along the line toward -x
        {0.0f, 9000.0f, 60000, 0, false},       // out and on: along the line toward +x
        {0.0f, 9000.0f, 0, 0, false},           // along the line already
        {0.0f, 9000.0f, 20000, 20000, false},   // inward
        {0.0f, -9000.0f, 16384, 49152, true},   // the -z line
        {14000.0f, 0.0f, 0, 32768, true},       // over the +x line
        {13576.0f, 0.0f, 0, 0, false},
        {-14000.0f, 0.0f, 30000, 16384, false}, // the -x line, turned along it toward -z
    };
    for (const Case& c : cases) {
        p->pos[0] = c.x;
        p->pos[2] = c.z;
        ForcedDirCode = kPadRight;
        EXPECT_EQ(actClampRunDirAtLines(kRunner, c.dir), c.want) << c.x << ", " << c.z << " dir " << c.dir;
        EXPECT_EQ(ForcedDirCode == 0, c.padCleared) << c.x << ", " << c.z << " dir " << c.dir;
    }
}

TEST_F(RunState, APadSteeredRunnerRunsWhereThePadPoints) {
    jog(0);
    p->actionState = ACT_1_RUN;
    p->actionStep = 0;
    padSteer(kPadUp);
    const float z0 = p->pos[2];
    for (int f = 0; f < 60; f++) padFrame(kPadUp);
    EXPECT_EQ(p->actionState, ACT_1_RUN);
    EXPECT_EQ(p->actionStep, RUN_STEP_RUN);
    EXPECT_EQ(p->wantDir, 16384) << "the pad's direction";
    EXPECT_LE(mtAngleDiff(p->facing, 16384), 1024u) << p->facing;
    EXPECT_LT(p->pos[2], z0 - 200.0f) << "up the pitch (toward -z)";
}

TEST_F(RunState, ThePadRunTurnsAlongATouchline) {
    jog(49152);
    p->pos[2] = 8900.0f;  // over the +z limit, the pad pushing further out
    p->actionState = ACT_1_RUN;
    p->actionStep = 0;
    padSteer(0x40);  // down: toward +z
    padFrame(0x40);
    EXPECT_EQ(p->wantDir, 16384) << "straight back in";
    EXPECT_EQ(ForcedDirCode, 0u);
}

// After a lost run the computer runner stands once he is below 3072 and his
// stop step has brought him to a halt.
TEST_F(RunState, AComputerRunnerStopsIntoTheStandState) {
    sysMotionStart(&motion, 0, 0);
    p->actionState = ACT_1_RUN;
    p->actionStep = RUN_STEP_LOST;
    p->runSpeed = 0;
    p->chaseHold = 16;  // he has just handed the loose ball's chase over
    frame();
    EXPECT_EQ(p->actionState, ACT_0_STAND);
    EXPECT_EQ(p->actionStep, 0);
    // Running on: he stays in the recovery until he has slowed.
    sysMotionStart(&motion, 554, 0);
    p->actionState = ACT_1_RUN;
    p->actionStep = RUN_STEP_LOST;
    p->runSpeed = 5000;
    frame();
    EXPECT_EQ(p->actionState, ACT_1_RUN);
    EXPECT_EQ(p->actionStep, RUN_STEP_LOST);
}

// A computer runner in the running step with a fast ball coming straight at
// him 100 off (inside the reach of his run motion by its distance, far outside
// it by the distance squared) stops to take it instead of running on; a slow
// ball coming the same way is run to.
TEST_F(RunState, AComputerRunnerStopsForAFastBallWithinTheReachOfHisRun) {
    struct Case {
        int32_t ballSpeed;
        bool runsOn;
    };
    for (const Case c : {Case{9000, false}, Case{4000, true}}) {
        jog(0);
        p->pos[0] = p->pos[2] = 0.0f;
        p->actionState = ACT_1_RUN;
        p->actionStep = RUN_STEP_RUN;
        p->ballDist = 0;
        ballPlace(100.0f, 0.0f);
        mtBall->speed = c.ballSpeed;  // coming straight at him
        mtBall->dir = 32768;
        ballPredictPath(BALL_PREDICT_STEPS);
        taiSideActivePair[p->side & 1][0] = kRunner;
        p->controlByte = 1;  // the side's computer chaser
        p->timerA = 10;  // a command still fresh: the interpreter leaves the run alone
        runkit::runMode(p) = 7;  // neither run routine's mode: a run routine writes 2 or 4
        plRefreshPersonGeometry(kRunner, 1);
        sysMotionStep(&motion);
        actRunState(kRunner);
        EXPECT_EQ(runkit::runMode(p) != 7, c.runsOn) << "ball speed " << c.ballSpeed << ": mode " << runkit::runMode(p);
        EXPECT_EQ(p->actionState, ACT_1_RUN) << c.ballSpeed;
    }
}

}  // namespace

namespace {

// The carry: the long push (motion 20) picks up the stride 200 on from the
// carry cycle's position, wrapping round the cycle's end (10000) to its
// start; a carry facing 32/256 off the carry line falls back to running.
class Carry : public RunState {
protected:
    void carrying(int cyclePos) {
        p->pos[0] = p->pos[2] = 0.0f;
        p->facing = p->moveDir = 0;
        p->runSpeed = 6400;
        p->actionState = ACT_1_RUN;
        p->actionStep = RUN_STEP_CARRY;
        BallHolder = kRunner;
        // The ball at rest 400 ahead: beyond a short touch, inside the loose-ball test.
        ballPlace(400.0f, 0.0f);
        ballPredictPath(BALL_PREDICT_STEPS);
        plRefreshPersonGeometry(kRunner, 1);
        sysMotionStartAtPos(&motion, 554, cyclePos);
    }
    // Standing on the carry's step in motion 0, the ball at rest ballX ahead.
    void standingBeside(float ballX) {
        carrying(0);
        sysMotionStart(&motion, 0, 0);
        p->runSpeed = 0;
        ballPlace(ballX, 0.0f);
        ballPredictPath(BALL_PREDICT_STEPS);
    }
};

TEST_F(Carry, TheLongPushTakesUpTheStrideAndWrapsRoundTheCycle) {
    struct Case {
        int cyclePos;
        bool wraps;  // the stride on passes the cycle's end
    };
    const Case cases[] = {{5000, false}, {9000, false}, {9900, true}, {9950, true}};
    const float startQuarter = float(sysMotionPosToFrame(20, 2500, 0));
    for (const Case& c : cases) {
        carrying(c.cyclePos);
        const int read = sysMotionGetPos(&motion);
        actRunState(kRunner);
        EXPECT_EQ(motion.motionId, 20) << c.cyclePos;
        const int on = read + 200;
        EXPECT_EQ(on > 10000, c.wraps) << c.cyclePos << " read back as " << read;
        EXPECT_EQ(motion.frame, float(sysMotionPosToFrame(20, on > 10000 ? on % 10000 : on, 0))) << c.cyclePos;
        // A wrapped push starts at the beginning of the stride, not at its end.
        EXPECT_EQ(motion.frame < startQuarter, c.wraps) << c.cyclePos;
        EXPECT_EQ(p->actionStep, RUN_STEP_CARRY);
    }
}

TEST_F(Carry, FacingOffTheCarryLineEndsTheCarry) {
    struct Case {
        uint16_t facing;
        uint16_t step;
    };
    // The ball's point 16 frames on lies along 0.
    const Case cases[] = {{31 * 256, RUN_STEP_CARRY}, {33 * 256, RUN_STEP_RUN}};
    for (const Case& c : cases) {
        carrying(5000);
        p->facing = p->moveDir = c.facing;
        actRunState(kRunner);
        EXPECT_EQ(p->actionStep, c.step) << c.facing;
    }
}

// A carrier standing on the ball (motion 0) sets off into the carry cycle
// once the speed he wants or the ball's distance (320) calls for it; with the
// ball at his feet and no such speed he stays standing. The standing motion
// slows him by 512 a frame and the wanted speed gives back no more: left in
// it, he crept after a ball lying 2000 off at a walk for half a minute.
TEST_F(Carry, AStandingCarrierSetsOffOnceTheBallOrHisSpeedCallsForIt) {
    struct Case {
        const char* name;
        float ballX;   // the ball at rest ahead along his facing
        bool pad;      // the computer's run command held
        bool high;     // the ball up out of reach all along its path
        int wantMotion;
    };
    const Case cases[] = {
        {"the command held, the ball 400 off", 400.0f, true, false, 554},
        {"the command held, the ball 250 off: his wanted speed calls for the run", 250.0f, true, false, 554},
        {"no command, the ball 400 off: the standing rule starts the cycle itself", 400.0f, false, false, 554},
        {"no command, the ball 400 off up high: too slow a chase to start, too far to stand", 400.0f, false, true,
         554},
        {"no command, the ball at his feet: he stays on it", 60.0f, false, false, 0},
        {"no command, the ball 250 off up high: he waits on it", 250.0f, false, true, 0},
    };
    for (const Case& c : cases) {
        standingBeside(c.ballX);
        if (c.high)
            for (int i = 0; i < BALL_PREDICT_STEPS; i++) mtBall->predY[i] = -600.0f;
        plRefreshPersonGeometry(kRunner, 1);
        ForcedDirCode = c.pad ? taiAngleToPadDir(0) : 0;
        actRunState(kRunner);
        EXPECT_EQ(motion.motionId, c.wantMotion) << c.name;
        EXPECT_EQ(p->actionState, ACT_1_RUN) << c.name;
    }
    // Held on, the command takes him after the ball at a run, not a walk
    // (two touches of his own in a row keep him its holder that far off).
    standingBeside(2000.0f);
    ToucherStreak = 2;
    const uint32_t run = taiAngleToPadDir(0);
    for (int f = 0; f < 60; f++) padFrame(run);
    EXPECT_NE(motion.motionId, 0);
    EXPECT_EQ(p->actionState, ACT_1_RUN);
    EXPECT_EQ(BallHolder, kRunner);
    EXPECT_GT(p->runSpeed, 4096);
    EXPECT_GT(p->pos[0], 400.0f);
}

}  // namespace

namespace {

// The end of a carry frame for a carrier who does not own the ball: standing
// beside a ball lying still out of his touch he chases it (back to the
// running step); a rolling ball, or one he is already running to, is left to
// the carry; a ball up off the ground is first offered to a dribble trick.
// Without the chase a computer holder stood beside a still ball 100 off for
// the rest of the half: his wanted speed on it is nil and the carry's own
// touch reaches 48.
TEST_F(Carry, ACarrierWhoDoesNotOwnTheBallChasesItWhenItLiesStill) {
    struct Case {
        const char* name;
        float ballX;       // ahead along his facing
        int32_t ballSpeed;
        int32_t runSpeed;  // his
        float ballY;       // its height (negative up)
        uint16_t wantStep;
        int wantTricks;
    };
    const Case cases[] = {
        {"still, 100 off: he goes after it", 100.0f, 0, 0, -28.0f, RUN_STEP_RUN, 0},
        {"still, 60 off: he goes after it", 60.0f, 0, 0, -28.0f, RUN_STEP_RUN, 0},
        {"still, 250 off: his wanted speed sets him off in the carry", 250.0f, 0, 0, -28.0f, RUN_STEP_CARRY, 0},
        {"rolling, 100 off: the carry plays it", 100.0f, 512, 0, -28.0f, RUN_STEP_CARRY, 0},
        {"still, 100 off, he runs: the carry plays it", 100.0f, 0, 4096, -28.0f, RUN_STEP_CARRY, 0},
        {"still, up at the chest: the trick is offered first", 100.0f, 0, 0, -300.0f, RUN_STEP_RUN, 1},
    };
    for (const Case& c : cases) {
        carrying(0);
        sysMotionStart(&motion, c.runSpeed ? 554 : 0, 0);
        p->runSpeed = c.runSpeed;
        BallOwner = 0;
        ballPlace(c.ballX, 0.0f);
        mtBall->pos[1] = c.ballY;
        mtBall->speed = c.ballSpeed;
        ballPredictPath(BALL_PREDICT_STEPS);
        mtBall->speed = c.ballSpeed;
        plRefreshPersonGeometry(kRunner, 1);
        ForcedDirCode = taiAngleToPadDir(8192);  // the computer's run command, off his facing
        const int tricks = trickOffers;
        actReactionCalls.dribbleTrick = countTrickOffer;
        actRunState(kRunner);
        EXPECT_EQ(p->actionState, ACT_1_RUN) << c.name;
        EXPECT_EQ(p->actionStep, c.wantStep) << c.name;
        actReactionCallsReset();
        EXPECT_EQ(trickOffers - tricks, c.wantTricks) << c.name;
        EXPECT_EQ(BallHolder, kRunner) << c.name;
    }
}

// A carrier whose ball nobody holds (a push that got away from him, a touch
// that left it to nobody) goes after it as every chaser of a free ball does:
// the receive run to its meet point, which takes it. The carry touches only a
// ball he holds, so without this he ran on over a ball lying at his feet.
// An opposing chaser nearer the ball sends him back to the running step
// instead; a ball he still holds is the carry's.
TEST_F(Carry, ACarrierWhoseBallNobodyHoldsGoesAfterIt) {
    constexpr int kOpp = 14;
    MotionCtrl oppMotion{};
    struct Case {
        const char* name;
        uint8_t holder;
        float ballX;
        int32_t ballSpeed;
        float oppX;  // the opposing chaser, 0 none
        uint8_t wantState;
        uint16_t wantStep;
    };
    const Case cases[] = {
        {"still at his feet, nobody holds it", 0, 40.0f, 0, 0.0f, 27, 0},
        {"rolling on ahead, nobody holds it", 0, 120.0f, 512, 0.0f, 27, 0},
        {"still, an opponent nearer it", 0, 120.0f, 0, 150.0f, 1, RUN_STEP_RUN},
        {"still, an opponent farther off", 0, 120.0f, 0, 600.0f, 27, 0},
        {"still, his own ball", kRunner, 40.0f, 0, 0.0f, 1, RUN_STEP_CARRY},
    };
    for (const Case& c : cases) {
        carrying(0);
        p->runSpeed = 4096;
        BallHolder = c.holder;
        BallOwner = 0;
        ballPlace(c.ballX, 0.0f);
        mtBall->speed = c.ballSpeed;
        ballPredictPath(BALL_PREDICT_STEPS);
        mtBall->speed = c.ballSpeed;
        PersonRecord* o = &mtPersons[kOpp];
        taiSideActivePair[o->side & 1][0] = c.oppX != 0.0f ? uint8_t(kOpp) : uint8_t(255);
        o->motion = c.oppX != 0.0f ? &oppMotion : nullptr;
        mtMotionCtrlSetInPlay(&oppMotion, 1);
        o->pos[0] = c.oppX;
        o->pos[2] = 0.0f;
        if (o->motion) plRefreshPersonGeometry(kOpp, 1);
        plRefreshPersonGeometry(kRunner, 1);
        p->receiveStep = 0;
        actRunState(kRunner);
        EXPECT_EQ(p->actionState, c.wantState) << c.name;
        EXPECT_EQ(p->actionStep, c.wantStep) << c.name;
        if (c.wantState == 27) {
            EXPECT_EQ(p->receiveStep, 255u) << c.name << ": a free ball's run, no step to go on with";
            EXPECT_NEAR(p->targetX, mtBall->meetX, 1.0f) << c.name;
            EXPECT_NEAR(p->targetZ, mtBall->meetZ, 1.0f) << c.name;
        }
        o->motion = nullptr;
        taiSideActivePair[o->side & 1][0] = 255;
    }
}

// The stall itself, frame by frame: the computer holder standing in the
// carry beside a ball at rest 100 off, his run command held 8192 off his
// facing, gets to the ball and plays it on within two seconds.
TEST_F(Carry, AStandingHolderBesideAStillBallPlaysItOn) {
    standingBeside(100.0f);
    BallOwner = 0;
    const uint32_t run = taiAngleToPadDir(8192);
    bool played = false;
    for (int f = 0; f < 120 && !played; f++) {
        padFrame(run);
        played = mtBall->speed > 0;
    }
    EXPECT_TRUE(played) << "the ball still lies where it stopped";
    EXPECT_EQ(BallHolder, kRunner);
    EXPECT_GT(p->pos[0], 0.0f) << "he stood where he was";
}

// The carry's entry starts the pad bookkeeping afresh: the hold count of the
// 0x200 bit shares its word with the other states' work (the receive run
// leaves its meet point's x there). Left standing, the bit stayed held for
// the whole carry: a computer carrier steered 3/8 of a turn off his facing
// kept the long push and ran his ball over the touch line.
TEST_F(Carry, TheEntryStartsTheHoldCountOfThePadBitAfresh) {
    struct Case {
        const char* name;
        uint16_t entryStep;
        uint32_t leftOver;  // the word as the last state left it
        bool pressed;       // 0x200 newly pressed on the entry frame
        uint32_t wantCount; // the hold count after the entry frame
        bool held;          // the bit in force on a frame after it
    };
    const uint32_t s6 = FrameStepTable[6];
    const Case cases[] = {
        {"entry from the receive run's meet point", RUN_STEP_CARRY_ENTRY, 2976, false, 0, false},
        {"kept entry, the same word", RUN_STEP_CARRY_KEEP, 2976, false, 0, false},
        {"a fresh word", RUN_STEP_CARRY_ENTRY, 0, false, 0, false},
        {"the bit pressed at the entry counts from there", RUN_STEP_CARRY_ENTRY, 2976, true, s6, true},
    };
    const uint32_t run = taiAngleToPadDir(8192);  // 3/8 of a turn off his facing (49152)
    for (const Case& c : cases) {
        carrying(5000);
        p->facing = p->moveDir = 49152;
        ballPlace(0.0f, 100.0f);
        ballPredictPath(BALL_PREDICT_STEPS);
        p->actionStep = c.entryStep;
        p->dashHold = c.leftOver;
        p->heldWord = run;
        p->commandWord = c.pressed ? 0x200u : 0u;
        padFrame(run);
        EXPECT_EQ(p->dashHold, c.wantCount) << c.name;
        // The computer's command is written again every frame, without the bit.
        p->heldWord = run;
        p->commandWord = 0;
        padFrame(run);
        EXPECT_EQ((p->heldWord & 0x200u) != 0, c.held) << c.name;
    }
}

// A sprinting carrier steered an eighth off his facing: the carry alone never
// turns him (its touch goes along the facing rounded to an eighth), so the
// turn comes from the ball-turn chooser once the ball he pushed comes back to
// his feet. Here he has just pushed it 80 ahead at 8500 in the carry turn.
TEST_F(Carry, ASprinterSteeredAnEighthOffTurnsOntoItWhenTheBallComesBack) {
    struct Case {
        const char* name;
        uint16_t command;
    };
    const Case cases[] = {{"an eighth to his left", 8192}, {"an eighth to his right", 57344}};
    // He turns within a second and is still on the ball a third of a second after.
    const int kTurnFrames = 60, kFrames = 80;
    for (const Case& c : cases) {
        carrying(5000);
        p->index = kRunner;
        p->resumeState = MT_RESUME_NONE;
        taiSideActivePair[p->side & 1][0] = kRunner;
        BallOwner = 0;
        ballPlace(80.0f, 0.0f);
        ballKickWithCurve(kRunner, 0, 8500, 1);
        BallHolder = kRunner;
        mtBall->reachCountdown = 0;
        ballPredictPath(BALL_PREDICT_STEPS);
        sysMotionStart(&motion, 478, 8);
        const uint32_t run = taiAngleToPadDir(c.command);
        int turnedAt = -1;
        for (int f = 0; f < kFrames; f++) {
            // The computer's command word; the person step makes it the forced direction.
            p->heldWord = run;
            plRefreshPersonGeometry(kRunner, 1);
            sysMotionStep(&motion);
            PersonStepFlags = 0;
            ForcedDirCode = run;
            actStateHandler(p->actionState)(kRunner);
            mtPersonApplyVelocity(p);
            mtFrameCounter++;
            ballUpdateInPlay();
            ballPredictPath(BALL_PREDICT_STEPS);
            BallTouchTimer += 1.0f;  // the team step's count of frames since the ball was played
            if (turnedAt < 0 && mtAngleDiff(p->facing, c.command) < 3584) turnedAt = f;
        }
        EXPECT_GE(turnedAt, 0) << c.name << ": still facing " << p->facing;
        EXPECT_LT(turnedAt, kTurnFrames) << c.name;
        EXPECT_EQ(BallHolder, kRunner) << c.name;
        EXPECT_LT(mtDistSqInt(p->pos[0], p->pos[2], mtBall->pos[0], mtBall->pos[2]), 262144) << c.name
            << ": the ball ran away from him";
    }
}

}  // namespace

namespace {

// The holder standing on the ball with an opponent 100 behind him: coming
// head-on he is shielded against, else the holder steps round the ball.
class StandOnBall : public RunState {
protected:
    MotionCtrl oppMotion{};
    PersonRecord* o = nullptr;
    void SetUp() override {
        RunState::SetUp();
        o = &mtPersons[kOpp];
        o->motion = &oppMotion;
        mtMotionCtrlSetInPlay(&oppMotion, 1);
        sysMotionStart(&oppMotion, 0, 0);
        sysMotionStart(&motion, 25, 0);
        p->pos[0] = p->pos[2] = 0.0f;
        p->facing = p->moveDir = 0;
        p->actionState = ACT_0_STAND;
        p->actionStep = STAND_STEP_ON_BALL;
        BallHolder = kRunner;
        o->pos[0] = -100.0f;
        o->pos[2] = 0.0f;
        o->moveDir = 0;  // toward the holder
    }
    void TearDown() override {
        o->motion = nullptr;
        RunState::TearDown();
    }
    void standFrame() {
        ballPredictPath(BALL_PREDICT_STEPS);
        plRefreshPersonGeometry(kRunner, 1);
        plRefreshPersonGeometry(kOpp, 1);
        actStandState(kRunner);
    }
    static constexpr int kOpp = 14;
};

TEST_F(StandOnBall, AnOpponentHeadOnIsShieldedAgainst) {
    ballPlace(60.0f, 0.0f);
    o->facing = 0;  // straight at him
    standFrame();
    EXPECT_EQ(p->actionStep, STAND_STEP_SHIELD);
    EXPECT_EQ(motion.motionId, 111);
    EXPECT_EQ(p->aimDir, kOpp) << "the opponent shielded against";
}

// The side step aims 192 beyond the ball, away from where the opponent sees
// it; a direction below a quarter turn goes through the cosine's masked
// index (no table read before its start).
TEST_F(StandOnBall, TheSideStepAimsRoundTheBallAwayFromTheOpponent) {
    struct Case {
        float bx, bz;
    };
    const Case cases[] = {{60.0f, 0.0f}, {-150.0f, 40.0f}, {-150.0f, -40.0f}};
    for (const Case& c : cases) {
        SetUp();
        ballPlace(c.bx, c.bz);
        o->facing = 16384;  // not head-on: across his run
        standFrame();
        ASSERT_EQ(p->actionStep, STAND_STEP_SIDE) << c.bx << ", " << c.bz;
        EXPECT_EQ(motion.motionId, 819);
        const double a = double((o->angleToBall + 32768u) & 0xFFFFu) * 2.0 * M_PI / 65536.0;
        EXPECT_NEAR(p->targetX, c.bx + 192.0 * std::cos(a), 2.0) << c.bx << ", " << c.bz;
        EXPECT_NEAR(p->targetZ, c.bz - 192.0 * std::sin(a), 2.0) << c.bx << ", " << c.bz;
        EXPECT_EQ(p->wantDir, o->angleToBall);
        TearDown();
    }
    SetUp();
}

// A touch whose follow-on is the stand (the lay-off's) hands the holder to
// the step on the ball with the ball still rolling off him. Past the reach at
// which the step without the ball lets a touch go he is no longer its holder
// and goes to that step, whatever kind the touch was; nearer he keeps it, and
// out of open play (a restart's holder) the ball stays his. Left held, the
// ball lay 450 off him to the match's end: the opponent closing him down kept
// his cover distance from a held ball and nobody went for it.
TEST_F(StandOnBall, AHolderWhoseBallRanOffLetsItGo) {
    struct Case {
        const char* name;
        float ballX;
        int32_t speed;
        uint16_t kind;
        int situation;
        bool keeps;
    };
    const Case cases[] = {
        {"still 450 off after a kick's touch", 450.0f, 0, 0, SIT_1_OPEN_PLAY, false},
        {"rolling on 390 off", 390.0f, 1024, 0, SIT_1_OPEN_PLAY, false},
        {"still 450 off after a reception touch", 450.0f, 0, 5, SIT_1_OPEN_PLAY, false},
        {"at 384, just past the reach", 384.0f, 0, 0, SIT_1_OPEN_PLAY, false},
        {"at 383, the reach itself", 383.0f, 0, 0, SIT_1_OPEN_PLAY, true},
        {"at his feet", 40.0f, 0, 0, SIT_1_OPEN_PLAY, true},
        {"450 off at a throw-in", 450.0f, 0, 0, SIT_3_THROW_IN, true},
    };
    o->pos[0] = -3000.0f;  // nobody near enough to shield against
    for (const Case& c : cases) {
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        BallHolder = BallOwner = kRunner;
        p->actionState = ACT_0_STAND;
        p->actionStep = STAND_STEP_ON_BALL;
        ballPlace(c.ballX, 0.0f);
        mtBall->speed = c.speed;
        mtBall->dir = 0;  // away from him
        mtBall->touchKind = c.kind;
        standFrame();
        EXPECT_EQ(BallHolder, c.keeps ? kRunner : 0) << c.name;
        if (c.keeps) {
            EXPECT_EQ(p->actionStep, STAND_STEP_ON_BALL) << c.name;
        } else {
            EXPECT_EQ(p->actionStep, STAND_STEP_NO_BALL) << c.name;
        }
    }
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
}

}  // namespace

namespace {

// A computer run to a point: the target is where the person's velocity takes
// him in 16 frames, in whole units; a ball low on the ground sends him on to
// the running step.
TEST_F(RunState, ARunToAPointAimsSixteenFramesAheadAndGoesOnForALowBall) {
    jog(32768);  // running away from the ball: only its height sends him on
    p->pos[0] = 100.0f;
    p->pos[2] = -50.0f;
    p->vel[0] = 10.7f;
    p->vel[1] = -3.3f;
    p->actionState = ACT_1_RUN;
    p->actionStep = RUN_STEP_TO_POINT;
    plRefreshPersonGeometry(kRunner, 1);
    actRunState(kRunner);
    EXPECT_EQ(p->targetX, std::trunc(100.0f + 10.7f * 16.0f));
    EXPECT_EQ(p->targetZ, std::trunc(-50.0f - 3.3f * 16.0f));
    EXPECT_EQ(p->actionStep, RUN_STEP_RUN) << "the ball lies on the ground";
}

}  // namespace

namespace {

// A first touch into a run with the ball gone high: the holder lets it go
// and goes to receive it (state 27).
TEST_F(RunState, AHighBallAfterTheTouchIsLetGo) {
    jog(0);
    p->actionState = ACT_1_RUN;
    p->actionStep = RUN_STEP_TOUCH_RUN;
    p->resumeState = MT_RESUME_NONE;
    BallHolder = kRunner;
    ballPlace(2000.0f, 0.0f);
    ballPredictPath(BALL_PREDICT_STEPS);
    for (int i = 0; i < BALL_PREDICT_STEPS; i++) mtBall->predY[i] = -600.0f;  // above every reach
    plRefreshPersonGeometry(kRunner, 1);
    actRunState(kRunner);
    EXPECT_EQ(p->actionState, ACT_27_RECEIVE_RUN);
    EXPECT_EQ(p->actionStep, 0);
    EXPECT_EQ(BallHolder, 0);
    EXPECT_EQ(p->targetX, 2000.0f) << "after the ball";
}

}  // namespace

namespace {

// A computer holder stopping on the ball (step 56) with his run command
// given: once the stop motion has played past twice its start frame he runs
// on with the ball; a bouncing ball is first offered to a dribble trick.
TEST_F(RunState, TheHolderStoppedOnTheBallRunsOnOnceTheStopHasPlayedOut) {
    struct Case {
        const char* name;
        int framesPast;     // motion frame against twice its start frame
        float vertSpeed;    // the ball's
        bool holder;        // BallHolder is the runner
        uint8_t wantState;
        uint16_t wantStep;
        int wantTricks;     // dribble trick offers
    };
    const Case cases[] = {
        {"the stop still playing: he stays on the ball", 0, 0.0f, true, 1, RUN_STEP_STOP_ON_BALL + 1, 0},
        {"played out, a low ball: he knocks it on", 1, 0.0f, true, 1, RUN_STEP_CARRY_ENTRY, 0},
        {"played out, a bouncing ball: the trick is offered first", 1, 4000.0f, true, 1, RUN_STEP_CARRY_ENTRY, 1},
        {"no longer the holder: he chases", 1, 0.0f, false, 24, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        jog(0);
        p->runSpeed = 2048;
        p->pos[0] = 8900.0f;
        p->pos[2] = 6000.0f;
        p->actionState = ACT_1_RUN;
        p->actionStep = RUN_STEP_STOP_ON_BALL + 1;
        p->resumeState = MT_RESUME_NONE;
        BallHolder = c.holder ? kRunner : 0;
        BallOwner = 0;
        mtBall->speed = 2048;  // still rolling: not the slow ball of the plain stop
        mtBall->vertSpeed = c.vertSpeed;
        ForcedDirCode = 0x20;   // the computer's run command
        const float start = 2.0f * float(motion.header ? motion.header->sectionStart : 0);
        motion.frame = start + float(c.framesPast);
        plRefreshPersonGeometry(kRunner, 1);
        const int tricks = trickOffers;
        actReactionCalls.dribbleTrick = countTrickOffer;
        actRunState(kRunner);
        EXPECT_EQ(p->actionState, c.wantState) << c.name;
        EXPECT_EQ(p->actionStep, c.wantStep) << c.name;
        actReactionCallsReset();
        EXPECT_EQ(trickOffers - tricks, c.wantTricks) << c.name;
        TearDown();
    }
}

}  // namespace
