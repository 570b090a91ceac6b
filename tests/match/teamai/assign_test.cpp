// The ball action assignment: who of a side leads the chase of a loose ball.
// One table of cases over the person's and the team-mate's reach, their
// states and the side's pairs; then the hand-over of a chase between mates.
#include <gtest/gtest.h>

#include "match/control/padcontrol.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/assign.h"
#include "match/teamai/ballside.h"
#include "match/teamai/reach.h"
#include "match/teamai/teamai.h"
#include "../ai/teamfixture.h"

namespace {

// Side 0's leader P = 5 stands 3000 behind a ball at rest on the centre spot,
// its mate M = 6 300 from it, the opposing leader O = 16 3000 beyond it.
class AssignTest : public TeamPitch {
protected:
    void SetUp() override {
        TeamPitch::SetUp();
        taiReachRecordsReset();
        BallHolder = 0;
        BallTouchTimer = 1000.0f;
        ReceptionGuard = 0;
        BallLandingPoint[0] = BALL_POINT_NONE;
        KickLandingPoint[0] = BALL_POINT_NONE;
        for (uint8_t& t : LastToucherHistory) t = 255;
        mtFrameCounter = 5;  // person 5's own frame of the stagger
        stand(5, -3000.0f, 0.0f);
        stand(6, -300.0f, 0.0f);
        stand(16, 3000.0f, 0.0f);
        mtPersons[16].facing = 32768;
        for (int i : {5, 6, 16}) {
            mtPersons[i].actionState = 1;
            mtPersons[i].receiveStep = 255;
            mtPersons[i].chaseHold = 0;
        }
        refresh();
        taiSideActivePair[0][0] = 5;
        taiSideActivePair[0][1] = 7;
        taiSideActivePair[1][0] = 16;
        taiSideActivePair[1][1] = 17;
    }
    // The person's stored meet point (the ball) and its frames to it.
    static void reach(int person, int frames) {
        mtBall->meetX = 0.0f;
        mtBall->meetZ = 0.0f;
        mtBall->meetFrames = uint8_t(frames);
        taiSaveReachRecord(person);
    }
};

TEST_F(AssignTest, LeadGoesToTheMateWhoMeetsTheBallFirst) {
    struct Case {
        const char* what;
        int reachP, reachM, reachO;
        uint8_t stateP, stateM;
        uint32_t paramM;
        uint8_t second;       // the side's second before the call
        bool openPlay, keeperP, offFrame, mateHeld, mateSwitchHeld;
        int result;
        uint8_t wantStateM;
        uint32_t wantParamM;
        uint8_t wantLeader, wantSecond;
    };
    const Case cases[] = {
        {"mate sooner, P chasing: mate chases", 60, 10, 30, 27, 1, 255, 7, true, false, false, false, false,
         0, 27, 255, 6, 7},
        {"P sooner keeps the lead", 5, 10, 30, 27, 1, 255, 7, true, false, false, false, false, 1, 1, 255, 5, 7},
        {"P closing down: mate closes down", 60, 10, 30, 22, 1, 255, 7, true, false, false, false, false,
         0, 22, 255, 6, 7},
        {"mate already chasing its own way keeps it", 60, 10, 30, 27, 27, 48, 7, true, false, false, false,
         false, 0, 27, 48, 6, 7},
        {"P in the chase state: a computer mate closes down the loose ball", 60, 10, 30, 15, 1, 255, 7, true,
         false, false, false, false, 0, 22, 255, 6, 7},
        {"the mate was second: P becomes second", 60, 10, 30, 27, 1, 255, 6, true, false, false, false, false,
         0, 27, 255, 6, 5},
        {"P standing: the loose ball sends the mate running", 60, 10, 30, 1, 1, 255, 7, true, false, false,
         false, false, 0, 1, 255, 6, 7},
        {"outside open play nothing changes", 60, 10, 30, 27, 1, 255, 7, false, false, false, false, false, 1,
         1, 255, 5, 7},
        {"not P's frame of the stagger", 60, 10, 30, 27, 1, 255, 7, true, false, true, false, false, 1, 1, 255,
         5, 7},
        {"a mate still held off the chase is not taken", 60, 10, 30, 27, 1, 255, 7, true, false, false, true,
         false, 1, 1, 255, 5, 7},
        {"a mate just switched to is not taken", 60, 10, 30, 27, 1, 255, 7, true, false, false, false, true, 1,
         1, 255, 5, 7},
        {"a keeper without a pad never decides", 60, 10, 30, 27, 1, 255, 7, true, true, false, false, false, 1,
         1, 255, 5, 7},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& P = mtPersons[5];
        PersonRecord& M = mtPersons[6];
        P.actionState = c.stateP;
        M.actionState = c.stateM;
        M.receiveStep = c.paramM;
        M.actionStep = c.stateM == 27 ? 64 : 9;  // 64: a receive run that may be given another start
        M.chaseHold = c.mateHeld ? 4 : 0;
        PersonSwitchCooldown[5] = c.mateSwitchHeld ? 3 : 0;  // team 0, place 6
        taiSideActivePair[0][1] = c.second;
        if (!c.openPlay) mtSetSeqState(1, 2);
        if (c.offFrame) mtFrameCounter = 6;
        int asked = 5;
        if (c.keeperP) {
            stand(1, -3000.0f, 0.0f);
            refresh();
            taiSideActivePair[0][0] = 1;
            asked = 1;
        }
        reach(asked, c.reachP);
        reach(6, c.reachM);
        reach(16, c.reachO);
        const int r = taiAssignBallAction(asked);
        EXPECT_EQ(r, c.result) << c.what;
        EXPECT_EQ(M.actionState, c.wantStateM) << c.what;
        EXPECT_EQ(M.receiveStep, c.wantParamM) << c.what;
        const bool newState = r == 0 && !(c.stateM == 27 && c.paramM == 48);
        EXPECT_EQ(M.actionStep, newState ? 0 : c.stateM == 27 ? 64 : 9) << c.what;
        EXPECT_EQ(taiSideActivePair[0][0], c.keeperP ? 1 : c.wantLeader) << c.what;
        EXPECT_EQ(taiSideActivePair[0][1], c.wantSecond) << c.what;
        // A hand-over holds the old leader off being given it back.
        EXPECT_EQ(mtPersons[asked].chaseHold, r == 0 ? taiFramesToSteps(16) : 0) << c.what;
        // The person's own meet point is back in the ball record.
        EXPECT_EQ(mtBall->meetX, 0.0f) << c.what;
    }
}

}  // namespace
