// The two goalkeepers among persons on motion controllers of their own, in
// open play at 60 frames a second: keeper 1 defends the goal at x -13465,
// keeper 12 the one at x +13465. A straight ball path and fresh geometry
// are one call each.
#pragma once
#include "match/actions/keeper/family.h"
#include "match/actions/keeper/ready.h"
#include "match/control/padcontrol.h"
#include "match/core/keeperbytes.h"
#include "match/core/later.h"
#include "match/teamai/reach.h"
#include "support/fallpersons.h"

class KeepersTest : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        plPadControlReset();
        taiReachRecordsReset();
        KeeperPlayFlag = 0;
        BallHoldLevel = 0;
        KeeperLastMan[0] = KeeperLastMan[1] = 0;
        PassTarget[0] = PassTarget[1] = 0;
        for (int i : {1, 12}) {
            PersonRecord& k = mtPersons[i];
            k.topSpeed = 6400;
            k.refDir = i == 1 ? 0 : 32768;  // away from the own goal
            k.facing = k.moveDir = k.refDir;
        }
        for (PersonRecord& p : mtPersons) p.receiveStep = 0;
        for (int i = 0; i < 1200; ++i) sysMotionBankPtr->frameCount[i] = 60;
    }
    // The ball at (x, z) at height h, running along dir at perStep, with its
    // whole predicted path; vertical speed vy in every entry.
    static void ballPath(float x, float z, uint16_t dir, float perStep, float h = 28.0f, int32_t vy = 0) {
        BallRecord& b = *mtBall;
        b.pos[0] = x;
        b.pos[1] = -h;
        b.pos[2] = z;
        b.dir = dir;
        b.speed = int32_t(perStep * 256.0f);
        const float cx = float(mtCosMul(dir, 4096)) / 4096.0f, cz = float(mtNegSinMul(dir, 4096)) / 4096.0f;
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            b.predX[i] = x + cx * perStep * float(i);
            b.predZ[i] = z + cz * perStep * float(i);
            b.predY[i] = -h;
            b.predSpeed[i] = b.speed;
            b.predVertSpeed[i] = vy;
            b.predDir[i] = dir;
        }
    }
    // A pad record on slot 0 driving the person.
    static void padOn(int person) {
        PadControlRecord& r = PadControlRecords[0];
        r.padSlot = 0;
        r.team = mtPersons[person].team;
        r.person = uint8_t(person);
    }
};
