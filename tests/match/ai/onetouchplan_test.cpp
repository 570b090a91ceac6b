// The computer's one-touch plan: whether a computer player plays the ball
// coming to him at once, waits (somebody has it, or he is still reacting),
// or has no such plan.
#include <gtest/gtest.h>

#include <functional>

#include "match/ai/onetouchplan.h"
#include "match/ai/chasectl.h"    // aiShotChanceNearGoal
#include "match/ai/passsearch.h"  // aiFindReceiverAhead
#include "match/control/padcontrol.h"
#include "match/teamai/teamai.h"
#include "support/oneperson.h"

namespace {

// Person 5 (side 0) at the centre; the ball 1000 off along +x rolling back
// at him at 6000 after a team-mate's pass; he is his side's first man to it.
struct OneTouchPlan : OnePersonTest {
    void SetUp() override {
        OnePersonTest::SetUp();
        attachPerson();
        p->pos[0] = p->pos[2] = 0.0f;
        p->aiReactTimer = 0;
        mtBall->pos[0] = 1000.0f;
        mtBall->pos[2] = 0.0f;
        mtBall->dir = 32768;
        mtBall->speed = 6000;
        LastToucherHistory[0] = 8;
        BallHolder = 0;
        taiSideActivePair[0][0] = 5;
    }
    void TearDown() override {
        taiSideActivePair[0][0] = 255;
        PadControlRecords[0] = PadControlRecord{};
        PadControlRecords[0].padSlot = PAD_SLOT_FREE;
        OnePersonTest::TearDown();
    }
};

TEST_F(OneTouchPlan, PlaysTheArrivingBallWaitsOrHasNoPlan) {
    struct Case {
        const char* what;
        std::function<void(PersonRecord*)> change;
        int want;
    };
    const Case cases[] = {
        {"the ball coming straight at him", [](PersonRecord*) {}, 2},
        {"coming 1/16 turn off the line to him", [](PersonRecord*) { mtBall->dir = 32768 + 4096; }, 2},
        {"just past 1/16 turn off", [](PersonRecord*) { mtBall->dir = 32768 + 4097; }, 0},
        {"the other side of the line", [](PersonRecord*) { mtBall->dir = 32768 - 4097; }, 0},
        {"running away from him", [](PersonRecord*) { mtBall->dir = 0; }, 0},
        {"as slow as a ball to be stopped", [](PersonRecord*) { mtBall->speed = 3071; }, 0},
        {"just fast enough", [](PersonRecord*) { mtBall->speed = 3072; }, 2},
        {"he played it last", [](PersonRecord*) { LastToucherHistory[0] = 5; }, 0},
        {"an opponent played it", [](PersonRecord*) { LastToucherHistory[0] = 15; }, 2},
        {"a team-mate is the man to the ball", [](PersonRecord*) { taiSideActivePair[0][0] = 8; }, 0},
        {"somebody holds the ball", [](PersonRecord*) { BallHolder = 15; }, 1},
        {"he holds it", [](PersonRecord*) { BallHolder = 5; }, 1},
        {"still reacting to the last plan", [](PersonRecord* q) { q->aiReactTimer = 3; }, 1},
        {"a pad steers him", [](PersonRecord* q) {
             PadControlRecords[0].padSlot = 0;
             PadControlRecords[0].team = q->team;
             PadControlRecords[0].person = 5;
             q->controllerSlot = 0;
             BallHolder = 15;
         }, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        c.change(p);
        EXPECT_EQ(aiOneTouchPlan(5), c.want) << c.what;
        TearDown();
    }
    SetUp();
}

}  // namespace
