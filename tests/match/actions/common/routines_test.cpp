// The shared action routines: the state after a finished motion, the time to
// a motion's event, turn rates, the running frame step, the weak-foot scale,
// the pending kick, the run speed by distance and the run-on after an action.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstdint>
#include <map>

#include "match/actions/actions.h"
#include "match/actions/common/routines.h"
#include "match/actions/fall/fallhelpers.h"
#include "match/actions/command/interpreter_kit.h"
#include "match/actions/position/positionkit.h"
#include "match/control/motion/touch.h"
#include "match/control/padcommand.h"
#include "match/core/ballowner.h"
#include "match/core/squad.h"
#include "match/teamai/reach.h"
#include "match/teamai/teamai.h"
#include "runtime/motionfile.h"
#include "support/oneperson.h"

namespace {

class Routines : public OnePersonTest {
protected:
    std::map<int, MotionHeader> headers;
    uint8_t table[64] = {};
    SquadParamRecord* sq = nullptr;
    void SetUp() override {
        OnePersonTest::SetUp();
        mtSquadReset();
        padCommandReset();
        allMotionFrames(40);
        attachPerson();
        sq = mtPersonSquad(p);
        p->resumeState = MT_RESUME_NONE;
    }
    void TearDown() override {
        ForcedDirCode = 0;
        OnePersonTest::TearDown();
    }
    MotionHeader& header(int id) {
        MotionHeader& h = headers[id];
        sysMotionBankPtr->headers[id] = &h;
        return h;
    }
    void play(int id, float frame) {
        sysMotionStart(&motion, id, 0);
        motion.frame = frame;
    }
    // The motion has played out; its header names the follow-on.
    void endedWithFollowOn(int id, int followOn) {
        header(id).followId = uint16_t(followOn);
        header(followOn);
        play(id, 39.0f);
        motion.playCount = MOTION_ENDED;
    }
    void abilities(uint32_t stepA, uint32_t stepB) { sq->ability[2] = (stepA << 14) | (stepB << 7); }
};

// The state comes from the follow-on motion now running, not from the one
// that ended: a motion that hands on to 447 leaves the person standing.
TEST_F(Routines, FinishedMotionTakesTheStateOfItsFollowOn) {
    struct Case {
        int followOn;
        uint8_t state;
        uint16_t step;
        int32_t speed;
    };
    const Case cases[] = {{645, 17, 35, 3000}, {678, 17, 64, 3000}, {709, 24, 4, 3000}, {447, 7, 0, 0},
                          {0, 7, 0, 0},        {554, 24, 16, 3000}, {644, 24, 16, 3000}, {646, 24, 16, 3000}};
    for (const Case& c : cases) {
        SetUp();
        // The ended motion itself is one of the table's: only the follow-on counts.
        endedWithFollowOn(709, c.followOn);
        p->runSpeed = 3000;
        p->motionSpeed = 100;
        p->resumeState = ACT_5_KICK;
        p->actionState = ACT_12_TACKLE;
        EXPECT_EQ(actFinishMotionToState(5), 1) << c.followOn;
        EXPECT_EQ(motion.motionId, c.followOn);
        EXPECT_EQ(motion.blendFrames, 4) << "blended over 4 frames";
        EXPECT_EQ(p->actionState, c.state) << c.followOn;
        EXPECT_EQ(p->actionStep, c.step) << c.followOn;
        EXPECT_EQ(p->runSpeed, c.speed) << c.followOn;
        EXPECT_EQ(p->motionSpeed, 3000) << "the speed is kept before standing";
        EXPECT_EQ(p->resumeState, MT_RESUME_NONE);
    }
}

TEST_F(Routines, MotionStillPlayingSetsNoState) {
    header(645).followId = 709;
    play(645, 10.0f);
    p->actionState = ACT_12_TACKLE;
    p->actionStep = 3;
    p->runSpeed = 2000;
    EXPECT_EQ(actFinishMotionToState(5), 0);
    EXPECT_EQ(motion.motionId, 645);
    EXPECT_EQ(p->actionState, ACT_12_TACKLE);
    EXPECT_EQ(p->actionStep, 3);
    EXPECT_EQ(p->runSpeed, 2000);
    p->motion = nullptr;
    EXPECT_EQ(actFinishMotionToState(5), 0) << "no motion, nothing ended";
    p->motion = &motion;
}

// The percentages by the 3-bit attribute, 0 the best; the bonus is the part above v.
TEST_F(Routines, WeakFootScaleByAttribute) {
    const int32_t percent[8] = {130, 120, 110, 108, 106, 104, 102, 101};
    for (uint32_t k = 0; k < 8; k++) {
        sq->ability[7] = (k << 13) | 0x1FFFu | (0xFFFFu << 16);  // neighbouring bits all set
        EXPECT_EQ(actAttr3Scale(5, 1000), 10 * percent[k]) << "attr3 " << k;
        EXPECT_EQ(actAttr3Scale(5, 7), 7 * percent[k] / 100) << "truncated, attr3 " << k;
        EXPECT_EQ(actAttr3Scale(5, -7), -7 * percent[k] / 100) << "towards zero, attr3 " << k;
        EXPECT_EQ(actAttr3Bonus(5, 100), percent[k] - 100) << "attr3 " << k;
    }
    sq->ability[7] = 0;
    EXPECT_EQ(actAttr3Bonus(5, 100), 30);
    sq->ability[7] = 7u << 13;
    EXPECT_EQ(actAttr3Bonus(5, 100), 1);
    sq->ability[7] = 0;
    EXPECT_EQ(actAttr3Scale(5, 20000000), 26000000) << "v x 130 past 32 bits";
}

// A magnitude: a quarter turn either way gives the same rate; a count of 0
// or less (callers pass 0 when the event is here) gives no turn.
TEST_F(Routines, TurnPerStepIsTheShortDifferenceOverTheSteps) {
    struct Case {
        uint16_t facing;
        uint32_t dir;
        int steps;
        int32_t want;
    };
    const Case cases[] = {
        {8192, 8192 + 16384, 8, 2048}, {8192, 8192 - 16384 + 65536, 8, 2048}, {8192, 8192 + 32768, 8, 4096},
        {60000, 60000 + 10000 - 65536, 3, 3333}, {100, 100, 5, 0},    {0, 16384, 0, 0},
        {0, 16384, -4, 0},             {0, 16384 + 65536, 4, 4096},
    };
    for (const Case& c : cases) {
        p->facing = c.facing;
        EXPECT_EQ(actTurnPerStep(5, c.dir, c.steps), c.want) << c.facing << " to " << c.dir << " in " << c.steps;
    }
}

// (E - frame) / divisor with E = event x 2; no divisor leaves the bank's own step.
TEST_F(Routines, FrameStepToTheEvent) {
    header(300).eventFrame = 12;  // E = 24
    play(300, 4.0f);
    EXPECT_FLOAT_EQ(actFramesToEventPer(5, 10), 2.0f);
    EXPECT_FLOAT_EQ(actFramesToEventPer(5, 40), 0.5f);
    for (float base : {1.0f, 2.0f, 4.0f}) {
        sysMotionBankPtr->baseFrameStep = base;
        EXPECT_FLOAT_EQ(actFramesToEventPer(5, 0), base);
        EXPECT_FLOAT_EQ(actFramesToEventPer(5, -3), base);
    }
}

// Ordinary motions: (steps to T at the step + 1) x 256 and a needed speed
// of 256; T is the event, or the caller's target for the motions that aim
// at it (173, 728, 753 here; 8, 706 and 915 are contact motions, as is 460,
// which counts to two frames before its end).
TEST_F(Routines, TimeToTheEventOfOrdinaryMotions) {
    struct Case {
        int motion;
        float start, step;
        int target;
        int32_t want;
    };
    for (int m : {300, 173, 728, 753}) header(m).eventFrame = 10;  // E = 20
    const Case cases[] = {
        {300, 0.0f, 1.0f, 7, 21 * 256},   // 20 frames, and the start frame counts
        {300, 4.0f, 2.0f, 7, 9 * 256},    // 16 frames at 2: 8 steps
        {300, 20.0f, 1.0f, 7, 256},       // at the event
        {173, 0.0f, 1.0f, 30, 31 * 256},  {728, 0.0f, 1.0f, 7, 8 * 256},   {753, 2.0f, 1.0f, 12, 11 * 256},
        {2000, 0.0f, 1.0f, 7, 0},         // an extra motion without a table walks nothing
        {301, 0.0f, 1.0f, 7, 0},          // no header: no event to reach
        {300, 0.0f, 0.0f, 7, 0},          // a motion that does not advance
    };
    for (const Case& c : cases) {
        ContactSpeed = -1;
        EXPECT_EQ(actFramesToMotionEvent(5, c.motion, c.start, c.target, c.step), c.want) << c.motion;
        const bool timed = c.want > 0;
        EXPECT_EQ(ContactSpeed, timed ? 256 : 0) << c.motion;
    }
}

// The ball-contact motions count their own travel: v + 1 for each frame
// walked (256 at full table speed), the largest v + 1 the needed speed.
// Motion 201 is one of the contact group.
constexpr int kContact = 201;
TEST_F(Routines, TimeToTheEventOfContactMotionsFollowsTheirTable) {
    header(kContact).eventFrame = 4;  // E = 8
    sysMotionBankPtr->frameCount[kContact] = 12;
    sysMotionBankPtr->moveTable[kContact] = table;
    // One entry per two frames: frames 0-1, 2-3, 4-5, 6-7, 8-9, 10-11.
    const uint8_t speeds[6] = {255, 127, 63, 31, 0, 200};
    for (int e = 0; e < 6; e++) table[2 * e + 1] = speeds[e];
    struct Case {
        float start, step;
        int32_t want, most;
    };
    // x runs from the start while x <= E + step / 2.
    const Case cases[] = {
        {0.0f, 1.0f, 2 * 256 + 2 * 128 + 2 * 64 + 2 * 32 + 1, 256},  // frames 0..8
        {0.0f, 2.0f, 256 + 128 + 64 + 32 + 1, 256},                   // 0, 2, 4, 6, 8
        {3.0f, 2.0f, 128 + 64 + 32 + 1, 128},                         // 3, 5, 7, 9
        {2.5f, 3.0f, 128 + 64 + 1, 128},                              // 2.5, 5.5, 8.5
        {9.0f, 1.0f, 0, 0},                                           // already past: nothing walked
    };
    for (const Case& c : cases) {
        EXPECT_EQ(actFramesToMotionEvent(5, kContact, c.start, 99, c.step), c.want) << c.start << " by " << c.step;
        EXPECT_EQ(ContactSpeed, c.most) << c.start << " by " << c.step;
    }
}

// A contact motion that aims at the caller's target (8, 706, 915) walks its
// table up to that target, not to its event; 460 walks it to two frames
// before its end.
TEST_F(Routines, ContactMotionsWithTheirOwnTargetWalkToIt) {
    struct Case {
        int motion;
        int32_t want;
    };
    const Case cases[] = {{8, 8 * 128},   // frames 0..7
                          {706, 8 * 128}, {915, 8 * 128},
                          {460, 11 * 128}};  // the 12 frames less two: 0..10
    for (const Case& c : cases) {
        header(c.motion).eventFrame = 10;  // E = 20, past the target
        sysMotionBankPtr->frameCount[c.motion] = 12;
        sysMotionBankPtr->moveTable[c.motion] = table;
    }
    for (int e = 0; e < 6; e++) table[2 * e + 1] = 127;
    for (const Case& c : cases) {
        ContactSpeed = -1;
        EXPECT_EQ(actFramesToMotionEvent(5, c.motion, 0.0f, 7, 1.0f), c.want) << c.motion;
        EXPECT_EQ(ContactSpeed, 128) << c.motion;
    }
}

// Past the table's end the last entry stands for the remaining frames.
TEST_F(Routines, ContactMotionPastItsTableUsesTheLastEntry) {
    header(kContact).eventFrame = 6;  // E = 12, past the 4 frames of table
    sysMotionBankPtr->frameCount[kContact] = 4;
    sysMotionBankPtr->moveTable[kContact] = table;
    table[1] = 9;
    table[3] = 99;
    EXPECT_EQ(actFramesToMotionEvent(5, kContact, 0.0f, 0, 1.0f), 2 * 10 + 11 * 100);
    EXPECT_EQ(ContactSpeed, 100);
}

// Above 120 (running) and 100 (setting) the two step abilities raise the
// bank's step by v / 1024; the set step never falls below minStep.
TEST_F(Routines, RunningFrameStepFromTheStepAbilities) {
    struct Case {
        uint32_t a, b;  // rescale(a, 40) + b
        float run, set;
    };
    const Case cases[] = {
        {40, 100, 1.0f, 1.0f},                                 // v = 100
        {43, 100, 1.0f, (105 + 1024) / 1024.0f},               // v = 105
        {52, 100, 1.0f, (120 + 1024) / 1024.0f},               // v = 120
        {53, 100, (121 + 1024) / 1024.0f, (121 + 1024) / 1024.0f},
        {100, 127, (227 + 1024) / 1024.0f, (227 + 1024) / 1024.0f},
        {10, 101, 1.0f, (101 + 1024) / 1024.0f},               // nothing from a below 40
    };
    for (const Case& c : cases) {
        abilities(c.a, c.b);
        for (float base : {1.0f, 2.0f}) {
            sysMotionBankPtr->baseFrameStep = base;
            EXPECT_FLOAT_EQ(actRunFrameStep(5), c.run * base) << c.a << "/" << c.b;
            motion.speed = 9.0f;
            actSetRunFrameStep(5, 0.0f);
            EXPECT_FLOAT_EQ(motion.speed, c.set * base) << c.a << "/" << c.b;
            actSetRunFrameStep(5, 1.5f * base);
            EXPECT_FLOAT_EQ(motion.speed, 1.5f * base) << "raised to the floor";
        }
    }
}

TEST_F(Routines, KickKindIsTheKickStateOrTheSavedOne) {
    struct Case {
        uint8_t state, resume;
        int want;
    };
    const Case cases[] = {{4, 255, 4}, {5, 6, 5},   {6, 4, 6},  {8, 255, 8},  {9, 255, 9},   {10, 255, 10},
                          {65, 4, 65}, {1, 65, 65}, {14, 5, 5}, {14, 7, 14}, {3, 255, 3}, {7, 11, 7}};
    for (const Case& c : cases) {
        p->actionState = c.state;
        p->resumeState = c.resume;
        EXPECT_EQ(actKickKind(5), c.want) << int(c.state) << "/" << int(c.resume);
    }
}

TEST_F(Routines, RunSpeedByDistance) {
    p->topSpeed = 7000;
    p->tiredness = 10;  // S6400 = 6280
    struct Case {
        int32_t distance, speed, want;
    };
    const Case cases[] = {{2049, 1000, 7000}, {2048, 1000, 6280}, {2048, 6500, 6500},
                          {513, 1000, 6280},  {512, 1000, 1000},  {0, 9000, 9000}};
    for (const Case& c : cases)
        EXPECT_EQ(actRunSpeedForDistance(5, c.distance, c.speed), c.want) << c.distance << " at " << c.speed;
}

// The step kits read frame counts up to 32 from the table and convert the
// longer ones, never stopping at 32; at 50 steps a second 40 frames are 33 steps.
TEST_F(Routines, FrameCountsPastTheTableAreConverted) {
    for (float base : {1.0f, 1.2f, 2.0f}) {
        sysMotionBankPtr->baseFrameStep = base;
        mtFillFrameStepTable();
        for (int n : {-3, 0, 1, 16, 32, 33, 40, 100, 224}) {
            const int32_t want = n < 0 ? FrameStepTable[0] : n <= 32 ? FrameStepTable[n] : taiFramesToSteps(n);
            EXPECT_EQ(interp::T(n), want) << base << ": " << n;
            EXPECT_EQ(poskit::T(n), want) << base << ": " << n;
            EXPECT_EQ(falls::T(n), want) << base << ": " << n;
            EXPECT_EQ(mtSteps(n), want > 255 ? 255 : want) << base << ": " << n;
        }
        if (base == 1.2f) {
            EXPECT_EQ(interp::T(40), 33);
        }
        EXPECT_GT(interp::T(100), interp::T(32)) << base;
    }
    sysMotionBankPtr->baseFrameStep = 1.0f;
    mtFillFrameStepTable();
}

class ContinueRun : public Routines {
protected:
    void SetUp() override {
        Routines::SetUp();
        play(300, 10.0f);
        p->facing = 12000;
        p->moveDir = 3000;
        p->runDir = 4000;
        p->actionState = ACT_14_RECEIVE;
        p->actionStep = 9;
        p->stateTimer = 0;
    }
};

// The holder runs on with 554 at the play position, state 1 (step 18 for
// the last toucher); the run directions follow the facing.
TEST_F(ContinueRun, HolderRunsOnInStateOne) {
    for (bool toucher : {false, true}) {
        SetUp();
        BallHolder = 5;
        if (toucher) LastToucherHistory[0] = 5;
        actContinueRun(5, 5000);
        EXPECT_EQ(motion.motionId, 554);
        EXPECT_EQ(motion.frame, float(sysMotionPosToFrame(554, 5000, 0)));
        EXPECT_EQ(motion.blendFrames, 6);
        EXPECT_EQ(p->actionState, ACT_1_RUN);
        EXPECT_EQ(p->actionStep, toucher ? 18 : 0);
        EXPECT_EQ(p->stateTimer, FrameStepTable[3]);
        EXPECT_EQ(p->moveDir, 12000);
        EXPECT_EQ(p->runDir, 12000);
    }
}

// A receiver in motion 861 with no forced direction stops into motion 0.
TEST_F(ContinueRun, ReceiverOutOf861Stands) {
    p->formationPos = 9;
    play(861, 10.0f);
    actContinueRun(5, 5000);
    EXPECT_EQ(motion.motionId, 0);
    EXPECT_EQ(p->actionState, ACT_0_STAND);
    EXPECT_EQ(p->actionStep, 0);
    SetUp();
    p->formationPos = 9;
    play(861, 10.0f);
    ForcedDirCode = 3;
    actContinueRun(5, 0);
    EXPECT_EQ(motion.motionId, 554) << "a forced direction runs on";
    EXPECT_EQ(p->actionState, ACT_1_RUN);
}

// A buffered state resumes after 554 starts; nothing of the run is set.
TEST_F(ContinueRun, BufferedStateResumes) {
    BallHolder = 5;
    p->resumeState = ACT_5_KICK;
    actContinueRun(5, 2500);
    EXPECT_EQ(motion.blendFrames, 6);
    EXPECT_NE(p->actionState, ACT_1_RUN);
    EXPECT_EQ(p->stateTimer, 0);
    EXPECT_EQ(p->moveDir, 12000);
}

// Neither holding nor receiving: a keeper ends his action in the keeper's
// ready handling, with no run-off motion; a field player runs on.
TEST_F(ContinueRun, NeitherHolderNorReceiverLeavesTheRun) {
    BallHolder = 7;
    actContinueRun(5, 5000);
    EXPECT_EQ(motion.motionId, 554) << "a field player runs on";
    EXPECT_EQ(p->actionState, ACT_1_RUN);

    PersonRecord* k = mtPerson(1);
    k->actionState = ACT_14_RECEIVE;
    k->resumeState = MT_RESUME_NONE;
    k->formationPos = 0;
    k->stateTimer = 0;
    actContinueRun(1, 5000);
    EXPECT_TRUE(k->actionState == GK_130_READY || k->actionState == ACT_253_STOPPAGE_STAND) << int(k->actionState);
    EXPECT_EQ(k->stateTimer, 0);
}

}  // namespace
