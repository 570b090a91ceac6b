// Stop and turn motions chosen when a person stops, and the frames until he stands.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstring>
#include <vector>

#include "match/actions/turn/stopping.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "motiongen.h"
#include "runtime/fade.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"
#include "support/oneperson.h"
#include "support/reset.h"

namespace {

class Stopping : public OnePersonTest {
protected:
    void SetUp() override {
        OnePersonTest::SetUp();
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        // Every motion long enough for the frames the stops start at.
        allMotionFrames(120);
        attachPerson();
        p->actionState = ACT_7_MOVE_TO_POSITION;
    }
    void set(uint16_t motionId, int32_t speed, uint16_t facing, uint16_t moveDir) {
        sysMotionStart(&motion, motionId, 0);
        motion.mirror = 0;
        p->runSpeed = speed;
        p->facing = facing;
        p->moveDir = moveDir;
        p->holdTimer = 0;
    }
};

TEST_F(Stopping, GeneralRuleBySpeedAndAngle) {
    struct Case {
        const char* name;
        int32_t speed;
        uint16_t facing, moveDir;
        uint32_t dir;
        uint16_t wantMotion;
        int wantFrame;
    };
    // Played from motion 554 (no row of its own). md = dir / 256 with moveDir 0.
    const Case cases[] = {
        {"below 512: the stand motion", 511, 0, 0, 0, 447, 0},
        {"512, straight: stand with a hold", 512, 0, 0, 0, 447, 0},
        {"512, md and fd 96: turn on the spot", 512, 0, 0, 24576, 910, 0},
        {"512, fd 95: no turn on the spot, 911", 512, 256, 0, 24576, 911, 0},
        {"md 48, facing dir: 294", 1000, 12288, 0, 12288, 294, 0},
        {"md 48, fd 32: 294", 1000, 4096, 0, 12288, 294, 0},
        {"md 48, fd 33: 911", 1000, 3840, 0, 12288, 911, 0},
        {"md 47: stand", 1000, 0, 0, 12032, 447, 0},
        {"md 48, facing off, slow: 911", 1663, 0, 0, 12288, 911, 0},
        {"md 48, facing off, 1664: 193", 1664, 0, 0, 12288, 193, 0},
        {"3328 is still the slow band", 3328, 12288, 0, 12288, 294, 0},
        {"3329 and straight on: 696", 3329, 0, 0, 0, 696, 2},
        {"below 3840, md 32: 191", 3839, 0, 0, 8192, 191, 2},
        {"below 3840, md 79: 191", 3839, 0, 0, 20224, 191, 2},
        {"below 3840, md 80: pose blend into 200", 3839, 0, 0, 20480, 200, 4},
        {"3840, md 40: 704 at 60", 3840, 0, 0, 10240, 704, 60},
        {"3840, md 41: pose blend into 200", 3840, 0, 0, 10496, 200, 4},
        {"fast, md 97: 188", 5000, 0, 0, 24832, 188, 0},
        {"fast, md 96: pose blend into 200", 5000, 0, 0, 24576, 200, 4},
        {"fast with the body 96 off the run: 1", 5000, 24576, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        set(554, c.speed, c.facing, c.moveDir);
        actStopAndTurn(5, c.dir);
        EXPECT_EQ(motion.motionId, c.wantMotion) << c.name;
        if (motion.motionId == c.wantMotion && !motion.blendSrcId) {
            EXPECT_EQ(int(motion.frame), c.wantFrame) << c.name;
        }
    }
    set(554, 1000, 0, 0);
    actStopAndTurn(5, 0);
    EXPECT_EQ(p->holdTimer, FrameStepTable[4]);
}

// The fast turn-about 188 plays mirrored for a turn to one side and plain for
// the other: its mirror flag is 0 or 1, never anything else.
TEST_F(Stopping, FastTurnAboutMirrorsByTheSideOfTheTurn) {
    uint8_t mirrors[2];
    for (int k = 0; k < 2; ++k) {
        set(554, 5000, 0, 0);
        actStopAndTurn(5, k ? 24832u : 65536u - 24832u);
        ASSERT_EQ(motion.motionId, 188) << k;
        mirrors[k] = uint8_t(motion.mirror);
    }
    EXPECT_LE(mirrors[0], 1);
    EXPECT_LE(mirrors[1], 1);
    EXPECT_EQ(mirrors[0] + mirrors[1], 1);
}

TEST_F(Stopping, RunningTurnMotionsStopByAngleAndSpeed) {
    struct Case {
        const char* name;
        int32_t speed;
        uint32_t dir;
        uint16_t wantMotion;
        int wantFrame;
    };
    // Motion 190, tiredness 0: flat out is above 7424, slow at or below 5376.
    const Case cases[] = {
        {"flat out straight on: 706 from frame 4", 7425, 5632, 706, 4},
        {"7424 is not flat out: 708 from 10", 7424, 0, 708, 10},
        {"5377: 708", 5377, 0, 708, 10},
        {"5376: 696 at its section end", 5376, 0, 696, 0},
        {"md 23: 182 past its section end", 6000, 5888, 182, 2},
        {"md 97: 188", 6000, 24832, 188, 0},
        {"md 96: 182", 6000, 24576, 182, 2},
    };
    for (const Case& c : cases) {
        set(190, c.speed, 0, 0);
        actStopAndTurn(5, c.dir);
        EXPECT_EQ(motion.motionId, c.wantMotion) << c.name;
        if (!motion.blendSrcId) {
            EXPECT_EQ(int(motion.frame), c.wantFrame) << c.name;
        }
    }
    // Tiredness lowers the flat-out line: 7424 - 120.
    p->tiredness = 10;
    set(190, 7305, 0, 0);
    actStopAndTurn(5, 0);
    EXPECT_EQ(motion.motionId, 706);
}

TEST_F(Stopping, StandingPersonDeceleratesAndSettles) {
    set(447, 1500, 0, 0);
    actStopAndTurn(5, 20000);
    EXPECT_EQ(motion.motionId, 447);
    EXPECT_EQ(p->runSpeed, 476);
    p->actionStep = 2;
    EXPECT_EQ(actStopToIdle(5, 1), 1u);
    EXPECT_EQ(p->runSpeed, 0);
    EXPECT_EQ(p->actionStep, 5);
    EXPECT_EQ(p->stateTimer, FrameStepTable[12]);  // the wait of positioning class 0
    // Without settle the step stays; while holdTimer runs the result is 0.
    set(447, 1000, 0, 0);
    p->actionStep = 2;
    p->holdTimer = 3;
    EXPECT_EQ(actStopToIdle(5, 0), 0u);
    EXPECT_EQ(p->runSpeed, 900);
    EXPECT_EQ(p->actionStep, 2);
}

TEST_F(Stopping, StandMotionBySituationAndState) {
    struct Case {
        uint8_t situation;
        uint8_t state;
        uint16_t want;
    };
    const Case cases[] = {{1, 7, 447}, {1, 1, 0}, {6, 1, 1161}, {7, 7, 1161}, {10, 3, 1161}, {12, 7, 1161}, {11, 7, 447}};
    for (const Case& c : cases) {
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        p->actionState = c.state;
        set(554, 100, 0, 0);
        actStopAndTurn(5, 0);
        EXPECT_EQ(motion.motionId, c.want) << int(c.situation) << "/" << int(c.state);
        set(554, 100, 0, 0);
        actStopToIdle(5, 0);
        EXPECT_EQ(motion.motionId, c.want) << int(c.situation) << "/" << int(c.state) << " to idle";
    }
}

TEST_F(Stopping, BrakeOf708NeverStopsEarly) {
    struct Case {
        float frame;
        int32_t speed, want;
    };
    const Case cases[] = {
        {2, 6000, 5700}, {6, 2400, 2304}, {7, 2000, 1800}, {19, 1600, 1536}, {20, 1100, 1024}, {40, 1024, 1024},
    };
    for (const Case& c : cases) {
        set(708, c.speed, 0, 0);
        motion.frame = c.frame;
        EXPECT_EQ(actStopToIdle(5, 0), 0u);
        EXPECT_EQ(p->runSpeed, c.want) << "frame " << c.frame;
    }
}

TEST_F(Stopping, StopToIdleTurnsAndFinishes) {
    // 911 steps the facing toward turnGoal by turnRate.
    set(911, 500, 0, 0);
    p->turnGoal = 10000;
    p->turnRate = 3000;
    EXPECT_EQ(actStopToIdle(5, 1), 0u);
    EXPECT_EQ(p->facing, 3000);
    // 188 turns up every frame: + with the mirror clear, - with it set.
    set(188, 0, 1000, 0);
    p->turnRate = 500;
    actStopToIdle(5, 0);
    EXPECT_EQ(p->facing, 1500);
    motion.mirror = 1;
    actStopToIdle(5, 0);
    EXPECT_EQ(p->facing, 1000);
    // At the end of the motion: the stand, speed 0, step 5 with the wait.
    set(188, 800, 0, 0);
    motion.playCount = MOTION_ENDED;
    p->actionStep = 1;
    EXPECT_EQ(actStopToIdle(5, 1), 1u);
    EXPECT_EQ(motion.motionId, 447);
    EXPECT_EQ(p->runSpeed, 0);
    EXPECT_EQ(p->actionStep, 5);
    // 908 stands at once with a hold.
    set(908, 800, 0, 0);
    EXPECT_EQ(actStopToIdle(5, 0), 1u);
    EXPECT_EQ(p->holdTimer, FrameStepTable[4]);
    // 706 plays on to frame 24.
    set(706, 800, 0, 0);
    motion.frame = 23.0f;
    EXPECT_EQ(actStopToIdle(5, 1), 0u);
    motion.frame = 24.0f;
    p->actionStep = 1;
    EXPECT_EQ(actStopToIdle(5, 1), 1u);
    EXPECT_EQ(p->actionStep, 4);
}

TEST_F(Stopping, TurnAroundBecomesATurnOnTheSpot) {
    set(3, 3000, 0, 500);
    actStopAndTurn(5, 20000);
    EXPECT_EQ(motion.motionId, 188);
    EXPECT_EQ(motion.mirror, 0) << "20000 lies on the positive side of the facing";
    EXPECT_EQ(p->faceGoal, 20000);
    EXPECT_EQ(p->turnGoal, 500);
    EXPECT_EQ(p->motionSpeed, 3000);
    // Motion 2 aims its turn at dir and sets the constant 113.
    set(2, 3000, 0, 0);
    actStopAndTurn(5, 30000);
    EXPECT_EQ(p->turnGoal, 30000);
    EXPECT_EQ(p->wantDir, 113);
    // Motion 1 slow: blends into the stand with a hold of T[k], k = runSpeed / 1024 + 2.
    set(1, 2048, 0, 0);
    actStopAndTurn(5, 0);
    EXPECT_EQ(p->holdTimer, FrameStepTable[4]);
}

// From the sideways cycle at a middling angle the person pivots through 200;
// only the move state takes its step 11 from it, other states keep theirs.
TEST_F(Stopping, PivotOutOfTheSidewaysCycleSetsTheMoveStepOnlyInState7) {
    struct Case {
        const char* name;
        uint8_t state;
        uint16_t wantStep;
    };
    const Case cases[] = {{"state 7: step 11", 7, 11}, {"the run state keeps its step", 1, 3}};
    for (const Case& c : cases) {
        set(196, 4000, 0, 0);  // 196 first switches to 182
        p->actionState = c.state;
        p->actionStep = 3;
        actStopAndTurn(5, 12288);  // md 48
        EXPECT_EQ(motion.motionId, 200) << c.name;
        EXPECT_EQ(p->actionState, c.state) << c.name;
        EXPECT_EQ(p->actionStep, c.wantStep) << c.name;
        EXPECT_EQ(p->turnGoal, 16384) << c.name << ": a quarter turn off the movement";
        EXPECT_EQ(p->specialMove, FrameStepTable[2]) << c.name;
    }
}

// The stop from a jog with the body off the run plays the quarter turn 193
// of the generated bank at the reference speed of the run it stops (here
// the referee's 4352, kept at least 2048 by the turn's rule). The turn must
// bring him to a stand near where he chose to stop: carried at that pace
// to its end, a referee stopping 256 from his spot went on 600 past it.
class StoppingOnTheBank : public Stopping {
protected:
    std::vector<PackBytes> files;  // the bank points into them
    void SetUp() override {
        Stopping::SetUp();
        sysSetFrameTimeScale(60.0f);
        files.push_back(motionFileWrite({motionGenFor(193)}, true));
        const PackBytes& f = files.back();
        uint32_t size = 0;
        std::memcpy(&size, f.data() + 4, 4);
        ASSERT_EQ(sysMotionBankEnter(f.data() + MOTION_FILE_HEAD, size, 193u), 1);
    }
    void TearDown() override {
        sysResetFrameTimeScale();
        Stopping::TearDown();
    }
};

TEST_F(StoppingOnTheBank, TheQuarterTurnOutOfAJogEndsStandingNearTheStop) {
    struct Case {
        const char* name;
        int32_t speed, reference;
    };
    const Case cases[] = {
        {"a jog stopped under a run's reference", 2554, 4352},
        {"the slowest stop that turns with it", 1664, 2048},
    };
    for (const Case& c : cases) {
        set(554, c.speed, 0, 0);
        p->motionSpeed = c.reference;
        actStopAndTurn(5, 16384);
        ASSERT_EQ(motion.motionId, 193) << c.name;
        float travelled = 0.0f;
        uint32_t stood = 0;
        const int length = sysMotionLength(193);
        ASSERT_GT(length, 0);
        for (int i = 0; i < 2 * length && !stood; ++i) {
            sysMotionStep(&motion);
            stood = actStopToIdle(5, 0);
            travelled += float(p->runSpeed) / 256.0f;  // units a step at 60 a second
        }
        EXPECT_EQ(stood, 1u) << c.name << ": stands at the turn's end";
        EXPECT_EQ(p->runSpeed, 0) << c.name;
        // No farther than the referee stops from his spot (256): kept at
        // the reference pace, the turn carried these two 646 and 308.
        EXPECT_LT(travelled, 256.0f) << c.name;
    }
}

}  // namespace

namespace {

// Each stop motion of the idle stop, settling: mid-way it answers 0 (908
// stands at once); at its end it answers 1 with the stand, no speed and the
// waiting step its row gives (0 leaves the step), except 36 and 709, which
// stand in their sub-step 129 and answer 0. 191 turns up on the way, 696 does
// not.
TEST_F(Stopping, StopToIdleByTheStopMotion) {
    struct Case {
        uint16_t motionId;
        uint32_t endAnswer;
        uint16_t endStep;  // 1: left as it was
        int32_t midTurn;   // facing gained mid-way with turn rate 300, -1 unchecked
        int32_t endSpeed = 0;
    };
    const Case cases[] = {
        {36, 0, 1, -1},  {709, 0, 1, -1}, {910, 1, 1, 300}, {188, 1, 5, 300}, {911, 1, 1, -1},
        {913, 1, 4, -1}, {915, 1, 4, 0},  {704, 1, 5, -1},  {191, 1, 5, 300}, {696, 1, 5, 0},
        {182, 1, 5, -1}, {200, 1, 5, -1, 800}, {276, 1, 5, -1, 800},  {1, 1, 5, -1},    {2, 1, 5, 0},
    };
    for (const Case& c : cases) {
        set(c.motionId, 800, 1000, 1000);
        motion.frame = 5.0f;
        p->turnRate = 300;
        p->turnGoal = 1000;
        p->actionStep = 1;
        p->subStep = 0;
        EXPECT_EQ(actStopToIdle(5, 1), 0u) << c.motionId << " mid-way";
        EXPECT_EQ(motion.motionId, c.motionId) << c.motionId << " mid-way";
        if (c.midTurn >= 0) {
            EXPECT_EQ(p->facing, 1000 + c.midTurn) << c.motionId << " mid-way";
        }
        set(c.motionId, 800, 0, 0);
        motion.playCount = MOTION_ENDED;
        p->actionStep = 1;
        EXPECT_EQ(actStopToIdle(5, 1), c.endAnswer) << c.motionId << " at its end";
        EXPECT_EQ(motion.motionId, 447) << c.motionId << " at its end";
        EXPECT_EQ(p->actionStep, c.endStep) << c.motionId << " at its end";
        if (c.endAnswer) {
            EXPECT_EQ(p->runSpeed, c.endSpeed) << c.motionId << " at its end";
        } else {
            EXPECT_EQ(p->subStep, 129) << c.motionId << " at its end";
        }
    }
}

}  // namespace
