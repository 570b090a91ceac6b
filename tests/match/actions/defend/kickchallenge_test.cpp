// The kick challenge start: the running challenge above the pace limit, the
// standing one below it, and the gates that leave the person alone.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <functional>
#include <vector>

#include "match/actions/defend/kickchallenge.h"
#include "match/actions/defend/tackle.h"
#include "match/teamai/teamai.h"
#include "support/oneperson.h"

namespace {

class KickChallenge : public OnePersonTest {
public:
    MotionCtrl refMotion{};
    PersonRecord* r = nullptr;  // the kicker, 16
    PersonRecord* me() { return p; }
    void SetUp() override {
        OnePersonTest::SetUp();
        allMotionFrames(60);
        attachPerson();
        motion.motionId = 1;
        r = &mtPersons[16];
        r->motion = &refMotion;
        taiSideActivePair[0][0] = 5;
        taiSideActivePair[0][1] = 6;
        taiSideActivePair[1][0] = 16;
        // Person 5 (side 0) at the origin facing +x at 5000; the kicker 1000
        // on, kicking back at him; the aim point half-way.
        p->pos[0] = p->pos[2] = 0.0f;
        p->facing = p->moveDir = 0;
        p->runSpeed = 5000;
        p->ballDist = 900;
        p->ownGoalDist2 = 10000u * 10000u;
        p->ownGoalDir = 32768;
        p->distTo[16] = 1000u * 1000u;
        r->pos[0] = 1000.0f;
        r->refDir = 32768;
        r->angleTo[5] = 32768;
        mtBall->meetX = 500.0f;
        mtBall->meetZ = 0.0f;
        for (int k = 0; k < BALL_PREDICT_STEPS; ++k) {
            mtBall->predX[k] = 900.0f;
            mtBall->predY[k] = -28.0f;
        }
    }
    void run(int loose = 0) { actStartKickChallenge(5, 16, 0, 32768, 0, 0, loose); }
};

// Above 4352 less tiredness the challenge is run in (step 160 or 203), at or
// below it the person stands up to the kick (step 144).
TEST_F(KickChallenge, PaceDecidesRunningOrStanding) {
    struct Case {
        int32_t speed;
        uint8_t tiredness;
        bool running;
    };
    const Case cases[] = {{4353, 0, true}, {4352, 0, false}, {4341, 1, true}, {4340, 1, false}};
    for (const Case& c : cases) {
        SetUp();
        p->runSpeed = c.speed;
        p->tiredness = c.tiredness;
        run();
        EXPECT_EQ(p->actionState, ACT_12_TACKLE) << c.speed;
        if (c.running) {
            EXPECT_TRUE(p->actionStep == 160 || p->actionStep == 203) << c.speed;
            EXPECT_EQ(p->targetPerson, 16) << c.speed;
        } else {
            EXPECT_EQ(p->actionStep, 144) << c.speed;
        }
        EXPECT_EQ(p->motionSpeed, c.speed);
        EXPECT_EQ(p->actByteA, 5);
    }
}

// What leaves the person as he was.
TEST_F(KickChallenge, GatesLeaveHimAlone) {
    struct Case {
        const char* what;
        std::function<void(KickChallenge&)> change;
        int loose;
    };
    const std::vector<Case> cases = {
        {"mate already challenging (144)",
         [](KickChallenge&) {
             mtPersons[6].actionState = ACT_12_TACKLE;
             mtPersons[6].actionStep = 144;
         },
         0},
        {"mate already challenging (203)",
         [](KickChallenge&) {
             mtPersons[6].actionState = ACT_12_TACKLE;
             mtPersons[6].actionStep = 203;
         },
         0},
        {"loose ball already within 288", [](KickChallenge& t) { t.me()->ballDist = 287; }, 1},
        {"loose ball near his goal running away from it",
         [](KickChallenge& t) {
             t.me()->ownGoalDist2 = 5120u * 5120u;
             mtBall->dir = 32768 - 40 * 256;
         },
         1},
        {"standing, facing within 48/256 of the kick",
         [](KickChallenge& t) {
             t.me()->runSpeed = 4000;
             t.me()->facing = 32768 - 48 * 256;
         },
         0},
    };
    for (const Case& c : cases) {
        SetUp();
        c.change(*this);
        run(c.loose);
        EXPECT_NE(p->actionState, ACT_12_TACKLE) << c.what;
    }
}

// The same loose balls a step inside the limits are challenged.
TEST_F(KickChallenge, LooseBallsJustInside) {
    struct Case {
        const char* what;
        std::function<void(KickChallenge&)> change;
    };
    const std::vector<Case> cases = {
        {"288 away", [](KickChallenge& t) { t.me()->ballDist = 288; }},
        {"near his goal running at it (39/256 off)",
         [](KickChallenge& t) {
             t.me()->ownGoalDist2 = 5120u * 5120u;
             mtBall->dir = 32768 - 39 * 256;
         }},
        {"5121 from his goal", [](KickChallenge& t) { t.me()->ownGoalDist2 = 5121u * 5121u; }},
    };
    for (const Case& c : cases) {
        SetUp();
        mtBall->speed = 30000;
        mtBall->dir = 0;
        c.change(*this);
        run(1);
        EXPECT_EQ(p->actionState, ACT_12_TACKLE) << c.what;
    }
}

}  // namespace
