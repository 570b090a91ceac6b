// The pass receiver: a receiver played in by a pass runs through its
// steps to the meeting, the step table's hand-overs and the thresholds of
// the run routines.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "match/actions/handlers.h"
#include "match/actions/runon/passrecv.h"
#include "match/actions/runon/receiverun.h"
#include "match/core/keeperbytes.h"
#include "match/core/situation.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/reach.h"
#include "match/teamai/teamai.h"
#include "match/actions/ballcontact.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/motionctl.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/squad.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "support/motiondata.h"
#include "support/pitchplace.h"

namespace {

constexpr int kReceiver = 7;

// The pitch of the pass tests on the generated motion bank, so that the
// run routines move the receiver as in a match.
class PassReceiver : public MotionData {
protected:
    MotionCtrl motions[MT_PERSONS]{};
    PersonRecord* p = nullptr;
    std::vector<uint16_t> steps;  // the step of every frame the state ran
    void SetUp() override {
        boot(generatedMotionFiles());
        for (int slot = 0; slot < 4; slot++) load(slot);
        mtPersonsReset();
        mtAssignPersonSides();
        ballStateReset();
        ballOwnerReset();
        mtSquadReset();
        mtFillFrameStepTable();
        taiReachRecordsReset();
        mtRateByte = 60;
        mtFramesPerSecond = 60;
        mtFrameRateFactor = 256.0f;
        mtFrameCounter = 0;
        mtGameModeWord = 0;
        mtClearSeqState();
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);  // open play
        mtSetRandomSeed(12345);
        for (int i = 0; i < MT_PERSONS; ++i) {
            PersonRecord& q = mtPersons[i];
            motions[i] = MotionCtrl{};
            q.motion = &motions[i];
            sysMotionStart(q.motion, MOTION_STAND, 0);
            mtMotionCtrlSetInPlay(q.motion, 1);
            q.actionState = ACT_1_RUN;
            q.resumeState = MT_RESUME_NONE;
            q.controlByte = 2;
            q.controllerSlot = 8;
            q.squadSlot = uint8_t(i <= 11 ? i : i - 11);
            q.pos[0] = float(i) * 500.0f - 6000.0f;
            q.pos[2] = i <= 11 ? 8500.0f : -8500.0f;  // far off along the touchlines
            q.facing = q.refDir;
            q.topSpeed = 6400;
            q.paceRate = 129;
            if (SquadParamRecord* sq = mtSquadRecord(q.team, q.squadSlot)) sq->usable = 1;
        }
        for (auto& side : taiSideActivePair) side[0] = side[1] = 255;
        p = &mtPersons[kReceiver];
        BallTouchTimer = 0.0f;
        mtPushLastToucher(5);  // a team-mate's plain pass
        ball(0.0f, 0.0f);
        mtBall->touchKind = 1;
    }
    void TearDown() override {
        for (auto& q : mtPersons) q.motion = nullptr;
        mtRateByte = 0;
    }
    static void place(int person, float x, float z, uint16_t facing = 0) { pitch::place(person, x, z, facing); }
    static void ball(float x, float z, uint16_t dir = 0, int32_t speed = 0) { pitch::ball(x, z, dir, speed); }
    static void refresh() { pitch::refresh(); }
    // The receiver in state 11 at step, the pass aimed at (tx, tz).
    void enter(uint16_t step, int32_t tx, int32_t tz, uint32_t variant = 0) {
        p->actionState = ACT_11_PASS_RECEIVER;
        p->actionStep = step;
        p->stateWordC = variant;
        PassTarget[0] = tx;
        PassTarget[1] = tz;
        refresh();
    }
    // One frame as the match runs it: the motion, the handler through the
    // action switch (countdowns after it), then the ball moves on.
    void frame() {
        refresh();
        if (p->actionState == ACT_11_PASS_RECEIVER) steps.push_back(p->actionStep);
        taiStepPerson(kReceiver);
        mtPersonApplyVelocity(p);
        BallRecord& b = *mtBall;
        ballIntegrate(&b.speed, 0, &b.state, &b.vertSpeed, &b.pos[0], &b.pos[1], &b.pos[2], &b.dir, &b.spin,
                      &b.curveCounter, &b.curveSide, sysMotionBankPtr->baseFrameStep);
        ballPredictPath(BALL_PREDICT_STEPS);
        BallTouchTimer += 1.0f;
        mtFrameCounter++;
    }
    // A 7-bit ability field of the receiver's squad record.
    void ability(int word, int shift, uint32_t value, uint32_t mask = 127) {
        SquadParamRecord* sq = mtPersonSquad(p);
        sq->ability[word] = (sq->ability[word] & ~(mask << shift)) | ((value & mask) << shift);
    }
    // Runs until the receiver leaves state 11 (or n frames); the frames run.
    int runOut(int n) {
        int i = 0;
        while (i < n && p->actionState == ACT_11_PASS_RECEIVER) {
            frame();
            ++i;
        }
        return i;
    }
    // The steps visited, each once, in the order first seen.
    std::vector<uint16_t> visited() const {
        std::vector<uint16_t> v;
        for (uint16_t s : steps)
            if (v.empty() || v.back() != s) v.push_back(s);
        return v;
    }
    float ballDist() const { return std::hypot(mtBall->pos[0] - p->pos[0], mtBall->pos[2] - p->pos[2]); }
};

// A pass rolled toward a receiver standing off its line: the receiver waits
// out the start delay, decides how to run (far from the target: onto the
// ball, step 3; near it: the approach run, step 2), closes in on the meet
// point in step 4 and hands the ball to the receive state while the ball is
// still within reach. The same seed plays the same frames and draws.
TEST_F(PassReceiver, RunsOntoThePassAndMeetsItInTime) {
    struct Case {
        float x, z;
        int32_t ballSpeed;
        std::vector<uint16_t> steps;
        const char* why;
    } cases[] = {
        {3000, 600, 7000, {0, 1, 3, 4}, "target 600 off: the run onto the ball"},
        {1500, 300, 6000, {0, 1, 2, 4}, "target 300 off: the approach run"},
    };
    for (const Case& c : cases) {
        uint32_t seedAfter = 0;
        int framesRun = 0;
        for (int pass = 0; pass < 2; ++pass) {
            SetUp();
            steps.clear();
            place(kReceiver, c.x, c.z, 32768);
            ball(0.0f, 0.0f, 0, c.ballSpeed);
            enter(0, int32_t(c.x), 0);
            const int n = runOut(200);
            EXPECT_EQ(visited(), c.steps) << c.why;
            EXPECT_EQ(p->actionState, ACT_14_RECEIVE) << c.why;
            EXPECT_LT(ballDist(), 512.0f) << c.why << ": the ball is met, not chased";
            EXPECT_GT(mtBall->speed, 0) << c.why << ": met before the ball stops";
            if (pass == 0) {
                seedAfter = mtGetRandomSeed();
                framesRun = n;
            } else {
                EXPECT_EQ(mtGetRandomSeed(), seedAfter) << c.why;
                EXPECT_EQ(n, framesRun) << c.why;
            }
        }
    }
}

// The start delay: a fresh pass (flight time under one frame) starts at 0,
// one of a frame or more at 8 frames; a running receiver turned against the
// ball waits more, a quick-witted one less, and a slow reader
// (99 - rescale(ability, 50)) / 20 frames more.
TEST_F(PassReceiver, StartDelayFromFlightTimeAndAbilities) {
    struct Case {
        float touch;
        uint32_t wits, reading;  // parameter words 7 and 2, bits 0-6
        int32_t expected;        // steps
    } cases[] = {
        {0.5f, 0, 99, 0},
        {0.0f, 0, 99, 0},
        {-1.0f, 0, 99, 1},  // before the kick: the byte of -(-1) is 1 frame
        {1.0f, 0, 99, 8},
        {40.0f, 0, 99, 8},
        {1.0f, 0, 0, 12},   // (99 - 0) / 20 = 4 more
        {1.0f, 0, 80, 9},   // rescale(80, 50) = 60: (99 - 60) / 20 = 1 more
        // A quick reader always takes up to 5 frames off: from 0 the byte
        // wraps below zero and the delay is 0, not some 250 frames.
        {0.5f, 127, 99, 0},
        {0.0f, 127, 99, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        ability(7, 0, c.wits);
        ability(2, 0, c.reading);
        BallTouchTimer = c.touch;
        p->runSpeed = 0;
        st11SetStartDelay(kReceiver, 0);
        EXPECT_EQ(p->stateTimer, c.expected) << "touch " << c.touch << " reading " << c.reading;
    }
}

// A fast ball (12288 or more) crossing the receiver's run ahead of him
// sends him to the chase (step 128). The base case: running along +x at
// 6000, facing 8192 (pad-free 8-way 8192), the ball 500 ahead and 350 to
// the right crossing at 13000 along 12288, met within 10 steps.
class FastBall : public PassReceiver {
protected:
    void setUpCross(int32_t speed = 13000) {
        place(kReceiver, 0.0f, 0.0f, 8192);
        p->moveDir = 0;
        p->runSpeed = 6000;
        ball(500.0f, 350.0f, 12288, speed);
        enter(2, 2000, 0);
        mtBall->meetSteps = 10;
    }
};

TEST_F(FastBall, CrossingFastBallStartsTheChase) {
    struct Case {
        const char* what;
        void (*change)(PersonRecord*);
        int32_t speed;
        bool chase;
    } cases[] = {
        {"the base case", [](PersonRecord*) {}, 13000, true},
        {"a ball below 12288", [](PersonRecord*) {}, 12287, false},
        {"a ball at 12288", [](PersonRecord*) {}, 12288, true},
        {"a slow receiver (S4352)", [](PersonRecord* q) { q->runSpeed = 4352; }, 13000, false},
        {"just above S4352", [](PersonRecord* q) { q->runSpeed = 4353; }, 13000, true},
        {"variant 2", [](PersonRecord* q) { q->stateWordC = 2; }, 13000, false},
        {"variant 3", [](PersonRecord* q) { q->stateWordC = 3; }, 13000, false},
        {"variant 1 chases", [](PersonRecord* q) { q->stateWordC = 1; }, 13000, true},
        {"running with the ball's line", [](PersonRecord* q) { q->moveDir = 4096; }, 13000, false},
        {"the ball 640 away", [](PersonRecord* q) { q->distSqToBall = 409600; }, 13000, false},
        {"meeting past the horizon", [](PersonRecord*) { mtBall->meetSteps = 21; }, 13000, false},
        {"meeting at the horizon", [](PersonRecord*) { mtBall->meetSteps = 20; }, 13000, true},
        {"8-way direction off the ball", [](PersonRecord* q) { q->facing = 0; }, 13000, false},
    };
    for (const Case& c : cases) {
        SetUp();
        setUpCross(c.speed);
        c.change(p);
        st11CheckFastBallChase(kReceiver);
        EXPECT_EQ(p->actionStep == 128, c.chase) << c.what;
    }
}

// A ball that does not cross the run (it will pass on the same side) is left alone.
TEST_F(FastBall, BallStayingOnOneSideIsNotChased) {
    setUpCross();
    ball(500.0f, 350.0f, 0, 13000);  // along the run, to its right
    p->moveDir = 57344;              // still 40 or more off the ball's line
    mtBall->meetSteps = 10;
    refresh();
    st11CheckFastBallChase(kReceiver);
    EXPECT_EQ(p->actionStep, 2);
}

// In the chase the receiver is out of the contests (touch mode 3) and on
// the ball (phase 1), runs at no more than S6400 at a point 1024 past the
// ball's path and goes on to the collecting run once the ball runs ahead
// along his line.
TEST_F(FastBall, ChaseRunsToTheCollectingRun) {
    setUpCross();
    st11PassReceiver(kReceiver);
    ASSERT_EQ(p->actionStep, 128);
    bool chased = false;
    for (int i = 0; i < 90 && p->actionState == ACT_11_PASS_RECEIVER && p->actionStep == 128; ++i) {
        frame();
        if (p->actionStep != 128) break;
        chased = true;
        EXPECT_EQ(p->touchMode, 3);
        EXPECT_EQ(p->receivePhase, 1);
        EXPECT_LE(p->runSpeed, 6400 + 256) << i;
    }
    EXPECT_TRUE(chased);
    ASSERT_EQ(p->actionState, ACT_11_PASS_RECEIVER);
    EXPECT_EQ(p->actionStep, 22);
    EXPECT_EQ(p->receivePhase, 0);
    refresh();
    EXPECT_LE(mtAngleDiffAbs(mtBall->dir, p->angleToBall), 48u) << "the ball runs on ahead";
}

// A low ball coming from behind along the run: the receiver lets it run
// on (motion 270, step 24). Base case: running along +x at 0, the ball 150
// behind on the ground rolling along +x, met 30 steps on.
class AlongLine : public PassReceiver {
protected:
    // A fresh pitch: the receiver at the centre running at 3000 in the second
    // entry's run (step 18) to (tx, tz), a ball rolling from behind his left.
    void startSecondEntryRun(int32_t tx, int32_t tz, uint8_t timer) {
        SetUp();
        place(kReceiver, 0.0f, 0.0f, 0);
        p->runSpeed = 3000;
        ball(-3000.0f, 600.0f, 0, 5000);
        enter(18, tx, tz);
        p->stateTimer = timer;
        p->receiveMode = 2;
    }
    void setUpBehind(float behind = 150.0f) {
        place(kReceiver, 0.0f, 0.0f, 0);
        p->wantDir = 0;
        p->refDir = 0;
        p->runSpeed = 3000;
        ball(-behind, 0.0f, 0, 6000);
        enter(20, 2000, 0);
        mtBall->meetSteps = 30;
        ability(9, 14, 0, 63);
    }
    int tryLetRun() {
        const int32_t db = int32_t(std::hypot(mtBall->predX[0] - p->pos[0], mtBall->predZ[0] - p->pos[2]));
        return st11TryLetBallRun(kReceiver, p->angleToBall, db);
    }
};

TEST_F(AlongLine, LetRunNeedsALowBallFromBehindAlongTheRun) {
    struct Case {
        const char* what;
        float behind;
        void (*change)(PersonRecord*);
        int started;
    } cases[] = {
        {"the base case", 150, [](PersonRecord*) {}, 1},
        {"the ball 192 behind", 150, [](PersonRecord*) { mtBall->predX[0] = -192.0f; }, 0},
        {"the ball 191 behind", 150, [](PersonRecord*) { mtBall->predX[0] = -191.0f; }, 1},
        {"not the pass receiver", 150, [](PersonRecord* q) { q->actionState = ACT_27_RECEIVE_RUN; }, 0},
        // (-148 - 0) x 64 / 183 = -51 for the smallest body
        {"the ball lifted past the body's reach", 150, [](PersonRecord*) { mtBall->predY[16] = -51.0f; }, 0},
        {"the ball just low enough", 150, [](PersonRecord*) { mtBall->predY[16] = -50.0f; }, 1},
        {"the meeting 7 steps on", 150, [](PersonRecord*) { mtBall->meetSteps = 7; }, 0},
        {"the meeting 8 steps on", 150, [](PersonRecord*) { mtBall->meetSteps = 8; }, 1},
        {"facing 16 off the run", 150, [](PersonRecord* q) { q->facing = 4096; }, 0},
        {"facing 15 off the run", 150, [](PersonRecord* q) { q->facing = 3840; }, 1},
        {"wanting off the ball's line", 150, [](PersonRecord* q) { q->wantDir = 4096; }, 0},
        {"playing against the ball's line", 150, [](PersonRecord* q) { q->refDir = 12288; }, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        setUpBehind(c.behind);
        c.change(p);
        EXPECT_EQ(tryLetRun(), c.started) << c.what;
        if (c.started) {
            EXPECT_EQ(p->motion->motionId, 270) << c.what;
            EXPECT_EQ(p->actionStep, 24) << c.what;
            EXPECT_EQ(p->receivePhase, 1) << c.what;
            EXPECT_EQ(p->touchMode, 0) << c.what;
        } else {
            EXPECT_NE(p->motion->motionId, 270) << c.what;
            EXPECT_EQ(p->actionStep, 20) << c.what;
        }
    }
}

// The let-run motion plays out in step 24, then the meet-point run of step
// 21 takes over, off the ball again (phase 0).
TEST_F(AlongLine, LetRunMotionEndsInTheMeetPointRun) {
    setUpBehind();
    ASSERT_EQ(tryLetRun(), 1);
    int frames = 0;
    while (frames < 200 && p->actionState == ACT_11_PASS_RECEIVER && p->actionStep == 24) {
        frame();
        ++frames;
    }
    EXPECT_GT(frames, 1) << "the motion plays for more than a frame";
    ASSERT_EQ(p->actionState, ACT_11_PASS_RECEIVER);
    EXPECT_EQ(p->actionStep, 21);
    EXPECT_EQ(p->receivePhase, 0);
}

// Step 20 beside the touchline: when a run beyond the target would leave
// the pitch the receiver goes back to the approach run once near the
// target, and is not re-aimed again for a second.
TEST_F(AlongLine, TargetAtTheTouchlineSendsBackToTheApproach) {
    struct Case {
        float z, tz;
        uint16_t step;
        uint8_t reaim;
    } cases[] = {
        {7500, 7700, 2, 60},   // 7700 + 1536 >= 8729: off the pitch
        {7000, 7200, 20, 0},   // not beyond |z| 7193: the line keeping goes on
        {7500, 7100, 20, 0},   // running back from the line: stays on the pitch
    };
    for (const Case& c : cases) {
        SetUp();
        place(kReceiver, 0.0f, c.z, 49152);
        ball(-3000.0f, 6000.0f, 0, 5000);
        enter(20, 0, int32_t(c.tz));
        BallTouchTimer = 0.0f;
        st11PassReceiver(kReceiver);
        EXPECT_EQ(p->actionState, ACT_11_PASS_RECEIVER) << c.z;
        EXPECT_EQ(p->actionStep, c.step) << c.z << " target " << c.tz;
        EXPECT_EQ(p->reaimTimer, c.reaim) << c.z;
    }
}

// The second entry's run ends in the line handling (step 20) once its
// reaction time is over, with a fresh meet point asked for.
TEST_F(AlongLine, SecondEntryRunHandsOverToTheLine) {
    place(kReceiver, 0.0f, 0.0f, 0);
    ball(-3000.0f, 0.0f, 0, 5000);
    enter(18, 2000, 0);
    p->stateTimer = 0;
    st11PassReceiver(kReceiver);
    EXPECT_EQ(p->actionStep, 20);
    EXPECT_EQ(p->actByteA, 255);
}

// The second entry's run toward a target the ball has already passed (no
// steps left to the meeting) asks for the whole distance in one step, as
// with one step left; never an infinite speed cast to an integer.
TEST_F(AlongLine, SecondEntryRunPastTheTargetRunsTheWholeDistance) {
    struct After {
        int32_t speed;
        float x, z;
        uint16_t moveDir;
        uint32_t seed;
    } after[2]{};
    for (int steps = 0; steps < 2; ++steps) {
        startSecondEntryRun(400, 0, uint8_t(FrameStepTable[8]));
        mtBall->meetSteps = steps;
        st11PassReceiver(kReceiver);
        after[steps] = {p->runSpeed, p->pos[0], p->pos[2], p->moveDir, mtGetRandomSeed()};
        EXPECT_GE(p->runSpeed, 0) << steps;
        EXPECT_LE(p->runSpeed, p->topSpeed + 2048) << steps;
    }
    EXPECT_EQ(after[0].speed, after[1].speed);
    EXPECT_EQ(after[0].x, after[1].x);
    EXPECT_EQ(after[0].z, after[1].z);
    EXPECT_EQ(after[0].moveDir, after[1].moveDir);
    EXPECT_EQ(after[0].seed, after[1].seed);
}

// The second entry's run speed divides the distance to the target by the
// ball's steps to it as the receiver last left them: another person's meet
// search between his frames (which writes the ball's one meet step) does not
// slow him to a jog. A gap of a frame or more takes the ball's count as it is.
TEST_F(AlongLine, SecondEntryRunKeepsItsOwnMeetStep) {
    struct Case {
        const char* what;
        int32_t between;      // the ball's meet step another search leaves; -1 none
        uint32_t frameGap;    // frames from his first handler run to the second
        bool likeUndisturbed;
    };
    const Case cases[] = {
        {"nobody searches in between", -1, 1, true},
        {"another search leaves 200 steps", 200, 1, true},
        {"a frame skipped: the ball's count stands", 200, 2, false},
    };
    int32_t undisturbed = -1;
    for (const Case& c : cases) {
        startSecondEntryRun(2400, 300, uint8_t(FrameStepTable[16]));
        mtBall->meetSteps = 40;
        mtFrameCounter = 100;
        st11PassReceiver(kReceiver);
        ASSERT_EQ(p->actionStep, 18) << c.what;
        if (c.between >= 0) mtBall->meetSteps = c.between;
        mtFrameCounter += c.frameGap;
        st11PassReceiver(kReceiver);
        if (undisturbed < 0) undisturbed = p->runSpeed;
        if (c.likeUndisturbed)
            EXPECT_EQ(p->runSpeed, undisturbed) << c.what;
        else
            EXPECT_LT(p->runSpeed, undisturbed) << c.what;
    }
}

// The step table's hand-overs, one handler call each. Base: the receiver
// at the centre facing +x, a pass rolling toward him from 2000 behind the
// target 1000 ahead; each row changes what its hand-over needs.
TEST_F(PassReceiver, StepTableHandOvers) {
    struct Case {
        const char* what;
        uint16_t step;
        void (*change)(PersonRecord*);
        uint8_t state;
        uint16_t next;
    } cases[] = {
        {"a step without code stands", 5, [](PersonRecord*) {}, 11, 5},
        {"another step without code", 33, [](PersonRecord*) {}, 11, 33},
        {"the entry moves on to the delay", 0, [](PersonRecord*) {}, 11, 1},
        {"the delay runs", 1, [](PersonRecord* q) { q->stateTimer = 5; q->runSpeed = 2000; }, 11, 1},
        {"a special variant takes the approach", 1, [](PersonRecord* q) { q->stateWordC = 2; q->runSpeed = 2000; },
         11, 2},
        {"a second entry that needs no run is a plain entry", 16,
         [](PersonRecord*) { PassTarget[0] = 100; }, 11, 0},
        {"a second entry with a run to make waits to react", 16,
         [](PersonRecord* q) {
             q->pos[2] = 1500.0f;  // far off the ball's line
             PassReceiver::ball(-500.0f, 0.0f, 0, 12000);
         },
         11, 17},
        {"reacted: the run to the target", 17, [](PersonRecord* q) { q->stateTimer = 0; }, 11, 18},
        {"at the target: the run onto the ball", 18, [](PersonRecord*) { PassTarget[0] = 100; }, 11, 3},
        {"a held ball faced: the carrier's touch command, standing", 4,
         [](PersonRecord* q) {
             BallHolder = kReceiver;
             q->controlByte = 0;
             PassReceiver::ball(100.0f, 0.0f, 32768, 0);
         },
         0, 0},
        {"a held ball faced on the run: the carrier's touch command runs on", 4,
         [](PersonRecord* q) {
             BallHolder = kReceiver;
             q->controlByte = 0;
             q->runSpeed = 2000;
             PassReceiver::ball(100.0f, 0.0f, 32768, 0);
         },
         1, 18},
        {"the ball runs straight on ahead: the run with it", 4,
         [](PersonRecord* q) {
             q->controlByte = 0;
             q->aiPauseTimer = 255;  // the chase would give a command of its own
             PassReceiver::ball(600.0f, 0.0f, 0, 4000);
         },
         3, 2},
        {"the ball runs on ahead 10 off his line", 4,
         [](PersonRecord* q) {
             q->controlByte = 0;
             q->aiPauseTimer = 255;  // the chase would give a command of its own
             PassReceiver::ball(600.0f, 150.0f, 0, 4000);
         },
         3, 2},
        {"a waiting receiver on the ball's line lets it run through", 32,
         [](PersonRecord* q) {
             q->stateWordC = 1;
             q->heldWord |= 0x800u;
             // The held sprint is the state's input: the ball plans this
             // first active person now runs would give a command of their own.
             q->aiPauseTimer = 255;
             PassReceiver::ball(-300.0f, 0.0f, 0, 8000);
         },
         14, 130},
        {"a waiting receiver of an odd pass gives it up", 32,
         [](PersonRecord* q) {
             q->stateWordC = 3;
             mtBall->touchKind = 6;
         },
         24, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        place(kReceiver, 0.0f, 0.0f, 0);
        ball(-2000.0f, 0.0f, 0, 6000);
        enter(c.step, 1000, 0);
        c.change(p);
        refresh();
        // The receiver is his side's first active person: he decides every
        // frame, and his command is not replaced by a repeated one.
        taiSideActivePair[p->side & 1][0] = kReceiver;
        taiStepPerson(kReceiver);
        EXPECT_EQ(p->actionState, c.state) << c.what;
        EXPECT_EQ(p->actionStep, c.next) << c.what;
    }
}

// The entry leaves the receiver ready: no kick memory, touch state 5, no
// receive phase, the pad flag, and a start delay drawn.
TEST_F(PassReceiver, EntryResetsTheReceiver) {
    place(kReceiver, 0.0f, 0.0f, 0);
    ball(-2000.0f, 0.0f, 0, 6000);
    enter(0, 1000, 0);
    p->kickPower = 90;
    p->resumeState = ACT_3_DRIBBLE;
    p->receivePhase = 2;
    p->modeTimer = 9;
    p->pos[1] = -40.0f;
    BallTouchTimer = 5.0f;
    ability(2, 0, 99);
    st11PassReceiver(kReceiver);
    EXPECT_EQ(p->actionStep, 1);
    EXPECT_EQ(p->resumeState, MT_RESUME_NONE);
    EXPECT_EQ(p->receivePhase, 0);
    EXPECT_EQ(p->modeTimer, 0);
    EXPECT_EQ(p->touchMode, 5);
    EXPECT_EQ(p->pos[1], 0.0f);
    EXPECT_EQ(p->stateWordG, 0);
    EXPECT_GE(p->stateTimer, 8) << "a ball in flight a frame or more waits 8 frames at least";
}

// The run past a close opponent starts with the nearest opponent 640 away
// (squared 409600) and not one unit farther; it runs in mode 5 for 8 frames.
TEST_F(PassReceiver, MeetRunAvoidsAnOpponentWithin640) {
    struct Case {
        float oppX;
        int32_t started;
    } cases[] = {{640.0f, 1}, {641.0f, 0}, {300.0f, 1}};
    for (const Case& c : cases) {
        SetUp();
        place(kReceiver, 0.0f, 0.0f, 0);
        place(15, c.oppX, 0.0f, 32768);
        ball(-2000.0f, 0.0f, 0, 6000);
        enter(1, 1000, 0);
        p->receiveMode = 2;
        p->modeTimer = 0;
        mtBall->meetX = 800.0f;
        mtBall->meetZ = 0.0f;
        EXPECT_EQ(actMeetRunAvoidOpp(kReceiver, p->angleToBall), c.started) << c.oppX;
        EXPECT_EQ(p->receiveMode, c.started ? 5 : 2) << c.oppX;
        EXPECT_EQ(p->modeTimer, c.started ? 8 : 0) << c.oppX;
    }
}

// A receiver standing still follows the ball at no less than
// S4352 + ballSpeed / 64 - 512; a fresh loose ball adds 128 a frame under 48.
TEST_F(PassReceiver, BallFollowSpeedFloor) {
    struct Case {
        uint8_t tiredness;
        int32_t ballSpeed;
        float touch;
        int32_t expected;
    } cases[] = {
        {0, 8000, 100.0f, 4352 + 125 - 512},
        {2, 8000, 100.0f, 4352 - 24 + 125 - 512},
        {0, 4096, 100.0f, 4352 + 64 - 512},
        {0, 8000, 40.0f, 4352 + 8 * 128 + 125 - 512},
        {0, 8000, 48.0f, 4352 + 125 - 512},
    };
    for (const Case& c : cases) {
        SetUp();
        place(kReceiver, 0.0f, 0.0f, 32768);  // facing away from the ball's travel
        ball(-1000.0f, 0.0f, 0, c.ballSpeed);
        p->runSpeed = 0;
        p->tiredness = c.tiredness;
        BallTouchTimer = c.touch;
        BallHolder = 0;
        EXPECT_EQ(actBallFollowSpeed(kReceiver), c.expected) << int(c.tiredness) << " " << c.ballSpeed << " " << c.touch;
    }
}

// A pad-controlled receiver (no pressing) must meet the ball now when he
// plays along his line and the ball is slow and still 80 frames away.
TEST_F(PassReceiver, MustMeetSlowDistantBallOnHisLine) {
    struct Case {
        const char* what;
        int32_t meetSteps, ballSpeed;
        uint16_t wantDir;
        float touch;
        int32_t answer;
    } cases[] = {
        {"the base case", 80, 5000, 0, 100.0f, 1},
        {"79 steps away", 79, 5000, 0, 100.0f, 0},
        {"a ball of 5120", 80, 5120, 0, 100.0f, 0},
        {"wanting 48 off the line", 80, 5000, 12288, 100.0f, 0},
        {"wanting 47 off the line", 80, 5000, 12032, 100.0f, 1},
        {"the pass 19 frames old", 80, 5000, 0, 19.0f, 0},
        {"the pass 20 frames old", 80, 5000, 0, 20.0f, 1},
        {"still reacting (12 steps)", 80, 5000, 0, 12.0f, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        place(kReceiver, 0.0f, 0.0f, 32768);
        ball(-400.0f, 0.0f, 0, c.ballSpeed);
        enter(2, 1000, 0);
        ability(2, 0, 99);  // reacts in 12 steps
        p->controlByte = 0;
        p->runSpeed = 0;
        p->refDir = 0;
        p->wantDir = c.wantDir;
        BallTouchTimer = c.touch;
        mtBall->meetSteps = c.meetSteps;
        EXPECT_EQ(actMustMeetBallNow(kReceiver), c.answer) << c.what;
    }
}

// The approach run's mode choice, rule by rule; it never answers 3 or 5.
TEST_F(PassReceiver, ApproachRunModeChoice) {
    struct Case {
        const char* what;
        uint32_t dBA, dFA;
        int32_t s, dt;
        uint32_t variant;
        uint16_t mode;
        int expected;
    } cases[] = {
        {"fast and far: straight to the meet point", 10, 10, 7424, 513, 0, 0, 0},
        {"fast, close and turned: guarded", 80, 81, 7424, 1535, 0, 0, 4},
        {"fast, turned but 1536 away", 80, 81, 7424, 1536, 0, 0, 0},
        {"just too slow for the fast rule", 80, 81, 7423, 1000, 0, 0, 2},
        {"far: the motion run", 0, 0, 5000, 769, 0, 0, 2},
        {"768 away and slow", 0, 0, 5000, 768, 0, 0, 1},
        {"keeps the motion run onto the ball", 0, 0, 5000, 500, 1, 2, 2},
        {"keeps the guarded run while slow", 0, 0, 6399, 500, 0, 4, 4},
        {"the guarded run ends at S6400", 0, 0, 6400, 500, 0, 4, 1},
        {"close to the target: guarded", 0, 0, 5000, 191, 0, 0, 4},
        {"192 from the target", 0, 0, 5000, 192, 0, 0, 1},
        {"near and the ball off the target's line", 41, 0, 5000, 320, 0, 0, 4},
        {"the ball 40 off", 40, 0, 5000, 320, 0, 0, 1},
        {"slow: guarded", 0, 0, 4864, 500, 0, 0, 4},
        {"just fast enough for the alternative step", 0, 0, 4865, 500, 0, 0, 1},
    };
    for (const Case& c : cases) {
        p->stateWordC = c.variant;
        p->receiveMode = c.mode;
        EXPECT_EQ(st11PickRunModeApproach(kReceiver, c.dBA, c.dFA, c.s, c.dt), c.expected) << c.what;
    }
    for (uint16_t mode : {0, 1, 2, 3, 4, 5})
        for (int32_t s = 0; s <= 9000; s += 500)
            for (int32_t dt = 0; dt <= 2000; dt += 100)
                for (uint32_t a = 0; a <= 128; a += 16) {
                    p->receiveMode = mode;
                    const int m = st11PickRunModeApproach(kReceiver, a, 128 - a, s, dt);
                    EXPECT_TRUE(m == 0 || m == 1 || m == 2 || m == 4) << m;
                }
}

// The meet step follows the target along the ball's path: the step at
// which the ball passes it, at most 16 frames past the meeting, 0 when the
// ball is already past.
TEST_F(PassReceiver, MeetStepClampedToWhereTheBallPassesTheTarget) {
    struct Case {
        int32_t tx, tz, meetSteps;
        bool exact;
        int32_t expected;
    } cases[] = {
        {-300, 0, 20, true, 0},     // behind the ball
        {50000, 0, 20, true, 36},   // far ahead: 20 + 16
        {50000, 0, 1, true, 1},     // at the meeting: unchanged
        {500, 0, 30, false, 0},     // passed on the way: where it passes
        {500, 300, 30, false, 0},   // off the line: once beside the ball (a quarter turn)
    };
    for (const Case& c : cases) {
        SetUp();
        ball(0.0f, 0.0f, 0, 8000);
        PassTarget[0] = c.tx;
        PassTarget[1] = c.tz;
        mtBall->meetSteps = c.meetSteps;
        st11ClampMeetStep(kReceiver);
        if (c.exact) {
            EXPECT_EQ(mtBall->meetSteps, c.expected) << c.tx;
        } else {
            const int i = mtBall->meetSteps;
            ASSERT_GT(i, 0);
            ASSERT_LT(i, c.meetSteps + 16);
            EXPECT_GE(mtBall->predX[i], float(c.tx)) << "the ball has reached the target at " << i;
            EXPECT_LT(mtBall->predX[i - 1], float(c.tx) + 1.0f) << "and not a step earlier";
        }
    }
}

// Step 21 beside a ball running along its line turns to the collecting run
// (step 22) while the receiver is within 256 of the line.
TEST_F(AlongLine, MeetPointRunTurnsToTheCollectingRunNearTheLine) {
    struct Case {
        float z;
        uint16_t step;
    } cases[] = {{200.0f, 22}, {300.0f, 21}};
    for (const Case& c : cases) {
        SetUp();
        place(kReceiver, 0.0f, c.z, 0);
        p->wantDir = 0;
        p->refDir = 0;
        p->controlByte = 0;
        ball(-150.0f, 0.0f, 0, 10000);  // overtaking him: the meeting lies ahead
        enter(21, 1000, 0);
        BallTouchTimer = 30.0f;
        st11PassReceiver(kReceiver);
        EXPECT_EQ(p->actionState, ACT_11_PASS_RECEIVER) << c.z;
        EXPECT_EQ(p->actionStep, c.step) << c.z;
    }
}

// The collecting run hands a pad-driven receiver running with the ball on
// to the run states; a computer-driven one stays in the step.
TEST_F(AlongLine, CollectingRunHandsOnlyPadReceiversOn) {
    struct Case {
        uint8_t control;
        bool left;
    } cases[] = {{0, true}, {2, false}};
    for (const Case& c : cases) {
        SetUp();
        place(kReceiver, 0.0f, 60.0f, 0);
        p->wantDir = 0;
        p->refDir = 0;
        p->runSpeed = 5000;
        p->controlByte = c.control;
        ball(250.0f, 0.0f, 0, 6000);
        enter(22, 3000, 0);
        BallTouchTimer = 30.0f;
        int n = 0;
        while (n < 60 && p->actionState == ACT_11_PASS_RECEIVER && p->actionStep == 22) {
            frame();
            ++n;
        }
        if (c.left) {
            EXPECT_EQ(p->actionState, ACT_1_RUN) << "run on with the ball";
            EXPECT_EQ(p->actionStep, 18);
        } else {
            EXPECT_NE(p->actionState, ACT_1_RUN) << "the computer leaves only through a receive";
            EXPECT_NE(p->actionState, ACT_3_DRIBBLE);
        }
    }
}

}  // namespace
