// The persons of the player-down scenes: the reaction each actor role
// plays, the wait that turns a walker a quarter turn in open play and holds
// him after a foul, and what follows a motion by the motion now playing.
#include <gtest/gtest.h>

#include <cstring>

#include "match/core/angles.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/registry.h"
#include "match/scenes/programs/down_walkers.h"
#include "runtime/motion.h"
#include "support/reset.h"
#include "support/scenepersons.h"

namespace {

constexpr int kDown = 16, kHelper = 5, kWalker = 8;

class DownWalkers : public ::testing::Test {
protected:
    MotionCtrl motions[MT_PERSONS]{};
    void SetUp() override {
        c9StageScenePersons(motions);
        for (int i = 0; i < MT_PERSONS; i++) {
            mtPersons[i].pos[0] = 9000.0f;  // far from everything below
            mtPersons[i].pos[2] = float(i * 300);
            SceneActors[i].role = 0;
        }
        SetPieceKicker = kDown;
        SetPiecePartner = kHelper;
        mtFramesPerSecond = 60;
        mtSetSeqState(SEQ_1_SITUATION, SIT_30_PLAYER_DOWN_SCENE);
        mtSetSeqState(SEQ_2_STEP, 1);
        w().pos[0] = 0.0f;
        w().pos[2] = 0.0f;
        w().facing = 1000;
        w().targetX = 5000.0f;
        w().targetZ = 0.0f;
    }
    void TearDown() override {
        for (int i = 0; i < MT_PERSONS; i++) mtPersons[i].motion = nullptr;
    }
    PersonRecord& w() { return mtPersons[kWalker]; }
    SceneActor& actor() { return SceneActors[kWalker]; }
    void in(int state, int step) {
        w().actionState = uint8_t(state);
        w().actionStep = uint8_t(step);
    }
};

// Open play: the counter run out, he turns a quarter turn to his left and
// has a new place 1280 ahead in that direction.
TEST_F(DownWalkers, OpenPlayWaiterTurnsAQuarterAndWalksOn) {
    in(77, 4);
    w().waitCount = 1;
    w().runSpeed = 300;
    scrWalkAndReactState(&w());
    EXPECT_EQ(w().runSpeed, 0);
    EXPECT_EQ(w().wantDir, 17384);
    EXPECT_EQ(actor().role, 3);
    EXPECT_EQ(w().actionStep, 9);
    EXPECT_NEAR(w().targetX, float(mtCosMul(17384, 1280)), 1.0f);
    EXPECT_NEAR(w().targetZ, float(mtNegSinMul(17384, 1280)), 1.0f);
    // The turn step plays the turn and hands on to the motion's end.
    scrWalkAndReactState(&w());
    EXPECT_TRUE(motions[kWalker].motionId == 1118 || motions[kWalker].motionId == 1120) << motions[kWalker].motionId;
    EXPECT_EQ(w().actionStep, 10);
    EXPECT_EQ(motions[kWalker].mirror, 0) << "facing 1000, wanting 17384";
}

// After a foul the same wait gives no turn: he stands at step 4.
TEST_F(DownWalkers, AfterAFoulTheWaiterStaysStanding) {
    in(78, 4);
    w().waitCount = 1;
    scrWalkAndReactState(&w());
    EXPECT_EQ(w().actionStep, 4);
    EXPECT_EQ(actor().role, 0);
    EXPECT_EQ(w().wantDir, 17384);
    // 255 is an ordinary count there.
    w().waitCount = 255;
    for (int f = 0; f < 300; f++) scrWalkAndReactState(&w());
    EXPECT_EQ(w().actionStep, 4);
    EXPECT_EQ(w().waitCount, 0);
}

// Waiting for good in open play, he takes one draw a frame and reacts on
// a draw of 0 to 5 of 100; after a foul he never does.
TEST_F(DownWalkers, OnlyTheOpenPlayWaiterReactsAtRandom) {
    constexpr int kFrames = 2000;
    mtSetRandomSeed(5);
    int expected = 0;
    for (int f = 0; f < kFrames; f++) expected += mtRandom(100) <= 5;
    ASSERT_GT(expected, 0);
    for (int state : {77, 78}) {
        SetUp();
        mtSetRandomSeed(5);
        int reactions = 0;
        for (int f = 0; f < kFrames; f++) {
            in(state, 4);
            actor().role = 0;
            w().waitCount = 255;
            scrWalkAndReactState(&w());
            if (w().actionStep == 7 && actor().role == 1) reactions++;
        }
        EXPECT_EQ(reactions, state == 77 ? expected : 0) << "state " << state;
    }
}

// The reaction motion by role, in each state's react step.
TEST_F(DownWalkers, ReactionByRole) {
    struct Case {
        int state, step;
        uint8_t role;
        uint16_t motion;
        int next;
    } cases[] = {
        {78, 5, 0, 1163, 6}, {78, 5, 1, 1090, 6}, {78, 5, 2, 1117, 6}, {78, 5, 3, MOTION_STAND, 6},
        {77, 7, 0, 1163, 8}, {77, 7, 1, 1090, 8}, {77, 7, 2, 1117, 8},
    };
    for (const Case& c : cases) {
        SetUp();
        in(c.state, c.step);
        actor().role = c.role;
        scrWalkAndReactState(&w());
        EXPECT_EQ(motions[kWalker].motionId, c.motion) << c.state << " role " << int(c.role);
        EXPECT_EQ(w().actionStep, c.next) << c.state << " role " << int(c.role);
    }
}

// Standing after a motion, away from his place: a key person near him who
// faces a quarter turn or more from him turns him his way; else a wait of
// one or two seconds; at his place he waits for good.
TEST_F(DownWalkers, AfterAStandTurnWithAKeyPersonOrWait) {
    struct Case {
        float targetX;
        float keyX;        // the downed player's x (he is at z 0)
        uint16_t keyFacing;  // the walker faces 1000
        int step;
        uint8_t role;
        uint16_t wantDir;
    } cases[] = {
        {5000, 1500, 17384, 9, 3, 29672},  // a quarter turn off: turn his way + 12288
        {5000, 1500, 60000, 9, 3, 6752},   // the other way round counts as well
        {5000, 1500, 17383, 4, 0, 0},      // just under a quarter turn: wait
        {5000, 2100, 17384, 4, 0, 0},      // too far: wait
        {400, 1500, 17384, 4, 0, 0},       // at his place
        {600, 2100, 17384, 4, 0, 0},       // not yet at it
    };
    for (const Case& c : cases) {
        SetUp();
        in(77, 10);
        w().targetX = c.targetX;
        w().wantDir = 0;
        mtPersons[kDown].pos[0] = c.keyX;
        mtPersons[kDown].pos[2] = 0.0f;
        mtPersons[kDown].facing = c.keyFacing;
        motions[kWalker].motionId = 1161;  // a stand that has ended
        motions[kWalker].playCount = MOTION_ENDED;
        scrWalkAndReactState(&w());
        const std::string what = "target " + std::to_string(c.targetX) + " key at " + std::to_string(c.keyX) +
                                 " facing " + std::to_string(c.keyFacing);
        EXPECT_EQ(w().actionStep, c.step) << what;
        EXPECT_EQ(actor().role, c.role) << what;
        if (c.role == 3) {
            EXPECT_EQ(w().wantDir, c.wantDir) << what;
        }
        if (c.step == 4 && c.targetX < 512) {
            EXPECT_EQ(w().waitCount, 255) << what;
        } else if (c.step == 4) {
            EXPECT_TRUE(w().waitCount == 60 || w().waitCount == 120) << what << ": " << w().waitCount;
        }
    }
}

// The match runs both states through their hook words once the scenes are
// registered: the waiter whose count runs out turns in open play and stays
// after a foul.
TEST_F(DownWalkers, TheMatchRunsBothStatesThroughTheirWords) {
    struct Case {
        int state, step;
    } cases[] = {{77, 9}, {78, 4}};
    for (const Case& c : cases) {
        SetUp();
        scrRegisterScenes();
        in(c.state, 4);
        w().waitCount = 1;
        w().runSpeed = 300;
        const int word = scrStateWord(c.state);
        ASSERT_TRUE(scrStateWordInstalled(word)) << c.state;
        EXPECT_EQ(scrRunStateWord(word, kWalker), 1) << c.state;
        EXPECT_EQ(w().runSpeed, 0) << c.state;
        EXPECT_EQ(w().actionStep, c.step) << c.state;
    }
}

}  // namespace
