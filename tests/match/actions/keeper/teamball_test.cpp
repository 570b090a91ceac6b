// The keeper's part while a team-mate has the ball: he takes a slow ball
// over from a mate beside him when he meets it well before the mate does,
// and places himself on a ball his mate is away from.
#include <gtest/gtest.h>

#include "match/actions/keeper/family.h"
#include "match/actions/keeper/keeperstep.h"
#include "match/core/actionstates.h"
#include "match/core/later.h"
#include "match/camera/keeper/keeperthink.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/teamai.h"
#include "support/keepers.h"

namespace {

class KeeperTeamBall : public KeepersTest {
protected:
    // A stored meeting of this step for the person.
    static void meeting(int person, float x, float z, uint8_t frames) {
        mtBall->meetX = x;
        mtBall->meetZ = z;
        mtBall->meetFrames = frames;
        mtBall->meetSteps = frames;
        taiSaveReachRecord(person);
    }
};

// The mate meets it in mateFrames, the keeper in 10: more than 8 frames
// sooner he takes it (state 65, the mate to state 24 unless locked in his
// action, as in 64), else the mate keeps it.
TEST_F(KeeperTeamBall, TakesItOverWhenHeMeetsItSooner) {
    struct Case {
        uint8_t mateFrames;
        uint16_t guardDir;  // the mate faces 32768 (toward the keeper's goal)
        bool takes;
        uint8_t mateState;  // 1: free to be sent on; 64: locked in his action
    };
    for (const Case c : {Case{19, 0, true, 1}, Case{18, 0, false, 1}, Case{40, 8192, true, 1},
                         Case{40, 16384 + 8192, false, 1}, Case{19, 0, true, 64}}) {
        for (int i = 2; i < MT_PERSONS; ++i) place(i, 9000.0f, 8000.0f, 0, 0, 0);
        PersonRecord& k = place(1, -12600.0f, 0.0f, 0, 0, 0);
        PersonRecord& h = place(3, -11600.0f, 0.0f, 32768, 32768, 500);
        ballPath(-12000.0f, 0.0f, 32768, 2.0f);
        geometry();
        BallHolder = 3;
        LastToucherHistory[0] = 3;
        k.actionState = GK_130_READY;
        k.gkGuardDir = c.guardDir;
        h.actionState = c.mateState;
        h.actionStep = 3;
        KickMomentTimer = 0;
        BallFreeTime = 0.0f;
        meeting(3, -12000.0f, 0.0f, c.mateFrames);
        meeting(1, -12000.0f, 0.0f, 10);
        gkWithTeamBall(1);
        if (c.takes) {
            EXPECT_EQ(k.actionState, ACT_65_CLEAR_OTHER_KIND) << int(c.mateFrames) << " " << c.guardDir;
            EXPECT_EQ(k.actionStep, 0);
            EXPECT_EQ(BallHolder, 0);
            EXPECT_EQ(KickMomentTimer, 16u);
            EXPECT_FLOAT_EQ(BallFreeTime, 60.0f);
            EXPECT_EQ(h.actionState, c.mateState == 64 ? 64 : 24);
            EXPECT_EQ(h.actionStep, c.mateState == 64 ? 3 : 0);
        } else {
            EXPECT_EQ(k.actionState, GK_130_READY) << int(c.mateFrames) << " " << c.guardDir;
            EXPECT_EQ(BallHolder, 3);
            EXPECT_EQ(h.actionState, c.mateState);
        }
    }
}

// The ball loose 3000 from him, his mate (the holder) 2000 off it, an
// opponent beside it: ready, and standing well off the line from the ball
// to his goal, he takes a point between the ball and his goal to run to
// (the ball record's aim and his reached word); out of his ready states he
// takes none.
TEST_F(KeeperTeamBall, PlacesHimselfOnTheBallHisMateIsAwayFrom) {
    struct Case {
        const char* what;
        uint8_t state;
        bool aims;
    };
    const Case kCases[] = {
        {"ready", GK_130_READY, true},
        {"coming out", GK_157_COME_OUT, true},
        {"in a dive save", GK_138_DIVE_SAVE, false},
    };
    for (const Case& c : kCases) {
        SetUp();
        gkAimReset();
        for (int i = 2; i < MT_PERSONS; ++i) place(i, 9000.0f, 8000.0f, 0, 0, 0);
        PersonRecord& k = place(1, -10000.0f, -1500.0f, 0, 0, 0);
        place(3, -9000.0f, 3000.0f, 32768, 32768, 0);
        place(15, -10700.0f, 1300.0f, 32768, 32768, 0);  // facing away from the ball's run
        ballPath(-10500.0f, 1500.0f, 0, 0.0f);
        geometry();
        BallHolder = 3;
        LastToucherHistory[0] = 3;
        taiSideActivePair[1][0] = 15;
        SideNearestPair[1][0] = 15;
        k.actionState = c.state;
        k.gkShotOnTarget = 0;
        k.gkBallThreat = 0;
        k.heldWord = 0;
        // His working point settles on the ball in a first frame; the aim
        // of the next counts from it.
        gkWithTeamBall(1);
        k.heldWord = 0;
        mtBall->meetX = mtBall->meetZ = 99999.0f;
        gkWithTeamBall(1);
        if (c.aims) {
            EXPECT_EQ(k.heldWord, 0x10000u) << c.what;
            EXPECT_NE(mtBall->meetX, 99999.0f) << c.what;
            // Between the ball and his goal line.
            EXPECT_LT(mtBall->meetX, -10500.0f) << c.what;
            EXPECT_GT(mtBall->meetX, -13465.0f) << c.what;
        } else {
            EXPECT_EQ(k.heldWord, 0u) << c.what;
            EXPECT_EQ(mtBall->meetX, 99999.0f) << c.what;
        }
    }
}

}  // namespace
