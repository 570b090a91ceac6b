// The players around a foul: the first reaction of each, the roles only one
// may hold, and the ball a walking holder keeps pushing along.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstring>

#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/foul.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/sharedwords.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/programs/foul/foul_bystander.h"
#include "match/scenes/programs/foul/foul_victim.h"
#include "match/scenes/programs/foul/foulstop.h"
#include "runtime/motion.h"
#include "support/reset.h"
#include "support/scenepersons.h"

namespace {

constexpr int kOffender = 5, kVictim = 16, kWatcher = 14;  // 14 plays with the victim

class FoulBystander : public ::testing::Test {
protected:
    MotionCtrl motions[MT_PERSONS]{};
    void SetUp() override {
        c9StageScenePersons(motions);
        ballStateReset();
        ballOwnerReset();
        for (int i = 0; i < MT_PERSONS; i++) {
            mtPersons[i].pos[0] = 8000.0f;  // far from everything below
            mtPersons[i].pos[2] = float(i * 300);
            SceneActors[i].role = 0;
        }
        std::memset(&FoulSceneState, 0, sizeof FoulSceneState);
        FoulSceneState.foulClass = 1;
        SetPieceKicker = kOffender;
        SetPiecePartner = kVictim;
        RestartPoint[0] = 2000.0f;
        RestartPoint[2] = 0.0f;
        refHeldRestartFlag = 0;
        refFoul.kind = 0;
        ModeFiveMatchFlag = 0;
        mtSetSeqState(SEQ_1_SITUATION, SIT_6_FOUL_WHISTLE);
        mtSetSeqState(SEQ_2_STEP, FOUL_SCENE_1_SETTLE);
        // The victim at the centre, the watcher 2000 units to his -x,
        // facing him (+x), the referee behind the watcher's back.
        place(kVictim, 0.0f, 0.0f);
        place(kWatcher, -2000.0f, 0.0f);
        place(0, -3000.0f, 0.0f);
        mtPersons[kWatcher].facing = 0;
    }
    void TearDown() override {
        for (int i = 0; i < MT_PERSONS; i++) mtPersons[i].motion = nullptr;
    }
    void place(int i, float x, float z) {
        mtPersons[i].pos[0] = x;
        mtPersons[i].pos[2] = z;
    }
    PersonRecord& w() { return mtPersons[kWatcher]; }
};

TEST_F(FoulBystander, FirstReactionByDistanceSpeedAndFoulKind) {
    struct Case {
        const char* what;
        int person;
        uint16_t motion;
        float x;          // the person's x (the victim stands at 0, facing him)
        int32_t speed;
        uint8_t kind;     // the referee's challenge kind
        uint8_t state;
        uint16_t step;
        uint8_t role;
    } cases[] = {
        {"plays 706: leaves the scene state", kWatcher, 706, -2000, 0, 0, 253, 0, 0},
        {"plays 36", kWatcher, 36, -2000, 0, 0, 253, 0, 0},
        {"the victim stops and turns", kVictim, MOTION_STAND, 0, 3000, 0, 72, 1, 0},
        {"far and fast: stops and turns", kWatcher, 1166, -5000, 3000, 0, 72, 1, 0},
        {"near, fast, handball: turns to the referee", kWatcher, 1166, -2000, 3000, 1, 72, 13, 77},
        {"near, slow, handball", kWatcher, MOTION_STAND, -2000, 0, 1, 72, 13, 58},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = mtPersons[c.person];
        p.actionState = ACT_72_FOUL_BYSTANDER;
        p.actionStep = 0;
        if (c.person == kWatcher) p.pos[0] = c.x;
        p.runSpeed = c.speed;
        motions[c.person].motionId = c.motion;
        refFoul.kind = c.kind;
        scrBystanderState(c.person);
        EXPECT_EQ(p.actionState, c.state) << c.what;
        EXPECT_EQ(p.actionStep, c.step) << c.what;
        if (c.state == 72) {
            EXPECT_EQ(SceneActors[c.person].role, c.role) << c.what;
        }
        if (c.role == 77 || c.role == 58) {
            EXPECT_EQ(p.wantDir, 32768) << c.what << ": the referee is behind him";
        }
    }
}

// Fast, near the victim, facing away from the referee: roles 36 and 80 by
// a draw of 2, 37 first on a penalty for the victim's side; each only while
// nobody holds it, else he stops and turns.
TEST_F(FoulBystander, ShoutingRolesAreTakenOnlyWhileFree) {
    struct Case {
        const char* what;
        bool penalty;
        uint8_t held;  // a role someone else already holds
        int draws;
    } cases[] = {
        {"free", false, 0, 1}, {"36 held", false, 36, 1}, {"80 held", false, 80, 1},
        // The penalty's restart place draws nothing: a bystander in his scene
        // state (72) is locked, and the move pace leaves a locked man alone.
        {"penalty, 37 free", true, 0, 0}, {"penalty, 37 held", true, 37, 1},
    };
    for (const Case& c : cases) {
        for (uint32_t seed = 1; seed <= 8; seed++) {
            SetUp();
            if (c.penalty) RestartPoint[0] = -12000.0f;  // in the area the offender defends
            if (c.held) SceneActors[3].role = c.held;
            PersonRecord& p = w();
            p.actionState = ACT_72_FOUL_BYSTANDER;
            p.actionStep = 0;
            p.runSpeed = 3000;
            motions[kWatcher].motionId = 1166;
            mtSetRandomSeed(seed);
            uint8_t expect = 37;
            if (!c.penalty || c.held == 37) {
                mtSetRandomSeed(seed);
                expect = mtRandom(2) == 1 ? 36 : 80;
            }
            mtSetRandomSeed(seed);
            scrBystanderState(kWatcher);
            const uint32_t after = mtGetRandomSeed();
            if (expect == c.held) {
                EXPECT_EQ(SceneActors[kWatcher].role, 0) << c.what << " seed " << seed;
                EXPECT_EQ(p.actionStep, 1) << c.what;
            } else {
                EXPECT_EQ(SceneActors[kWatcher].role, expect) << c.what << " seed " << seed;
                EXPECT_EQ(p.actionStep, 13) << c.what;
                EXPECT_EQ(p.wantDir, 32768) << c.what;
            }
            mtSetRandomSeed(seed);
            for (int n = 0; n < c.draws; n++) mtRandom(2);
            EXPECT_EQ(after, mtGetRandomSeed()) << c.what << ": draws";
        }
    }
}

// A player of the other side near the victim: on a draw of 10 below 5 (and
// not a handball) he reacts as a team-mate would, else he stops (fast) or
// heads for his place.
TEST_F(FoulBystander, OpponentsNearTheVictimDrawWhetherToReact) {
    int reacted = 0, stopped = 0;
    for (uint32_t seed = 1; seed <= 60; seed++) {
        SetUp();
        place(kWatcher, 100.0f, 100.0f);  // off the line
        PersonRecord& p = mtPersons[3];
        place(3, -2000.0f, 0.0f);
        p.facing = 0;
        p.actionState = ACT_72_FOUL_BYSTANDER;
        p.actionStep = 0;
        p.runSpeed = 3000;
        motions[3].motionId = 1166;
        mtSetRandomSeed(seed);
        const bool onward = mtRandom(10) < 5;
        mtSetRandomSeed(seed);
        scrBystanderState(3);
        if (onward) {
            reacted++;
            EXPECT_TRUE(SceneActors[3].role == 36 || SceneActors[3].role == 80) << "seed " << seed;
        } else {
            stopped++;
            EXPECT_EQ(SceneActors[3].role, 0) << "seed " << seed;
            EXPECT_EQ(p.actionStep, 1) << "seed " << seed;
        }
    }
    EXPECT_GT(reacted, 10);
    EXPECT_GT(stopped, 10);
}

TEST_F(FoulBystander, AHolderWalkingOffPushesTheBallAtHalfHisSpeed) {
    PersonRecord& p = w();
    p.actionState = ACT_72_FOUL_BYSTANDER;
    p.actionStep = 11;  // standing wait: nothing else moves the ball
    p.waitCount = 255;
    p.facing = 16384;
    p.runSpeed = 1664;
    BallOwner = kWatcher;
    scrBystanderState(kWatcher);
    EXPECT_EQ(mtBall->dir, 16384);
    EXPECT_EQ(mtBall->speed, 832);
}

TEST_F(FoulBystander, TouchBlockOfAScenePersonComesBackToThree) {
    struct Case {
        uint8_t before, after;
    } cases[] = {{0, 0}, {1, 3}, {200, 3}, {254, 3}, {255, 255}};
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = w();
        p.actionState = ACT_72_FOUL_BYSTANDER;
        p.actionStep = 11;
        p.waitCount = 255;
        scrTouchBlock(&p) = c.before;
        scrBystanderState(kWatcher);
        EXPECT_EQ(scrTouchBlock(&p), c.after) << int(c.before);
    }
}

}  // namespace
