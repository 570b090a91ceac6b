// The keepers' tests: the falls fixture (persons on their own controllers,
// open play at 60 frames a second, draws counted from a seed) with a ball
// whose whole predicted path is one point, and the state a finished keeper
// action leaves.
#pragma once
#include <cstring>
#include <utility>

#include "match/actions/actions.h"
#include "match/actions/fall/fallhelpers.h"
#include "match/control/padcommand.h"
#include "match/core/sharedwords.h"
#include "match/core/ball.h"
#include "match/core/keeperbytes.h"
#include "support/fallpersons.h"

class KeeperTest : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        BallContactFlag = BallHighFlag = BallHoldLevel = 0;
        mtBall->keeperSaveFlag = 0;
        ForcedDirCode = 0;
        for (PersonRecord& p : mtPersons) {
            p.stateTimer = 0;
            p.receiveStep = 0;
        }
    }
    // The ball at (x, y, z), still, its whole path there.
    static void ballAt(float x, float y, float z, int32_t speed = 0, uint16_t dir = 0) {
        BallRecord& b = *mtBall;
        b.pos[0] = x;
        b.pos[1] = y;
        b.pos[2] = z;
        b.speed = speed;
        b.dir = dir;
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            b.predX[i] = x;
            b.predY[i] = y;
            b.predZ[i] = z;
        }
    }
    // The state and step gkReturnToReady leaves a keeper in, read from a copy.
    std::pair<int, int> readyOf(int keeper) {
        PersonRecord keep;
        std::memcpy(static_cast<void*>(&keep), &mtPersons[keeper], sizeof keep);
        const MotionCtrl motionKeep = ctrl[keeper];
        gkReturnToReady(keeper);
        const std::pair<int, int> r{mtPersons[keeper].actionState, mtPersons[keeper].actionStep};
        std::memcpy(static_cast<void*>(&mtPersons[keeper]), &keep, sizeof keep);
        ctrl[keeper] = motionKeep;
        return r;
    }
};
