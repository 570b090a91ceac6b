// The carrier's swerve round an opponent closing on him: a fast opponent
// ahead and off to one side makes him swerve away, but not one who is
// already in a tackle (he is committed, and the tackle is met otherwise).
#include <gtest/gtest.h>

#include <cmath>

#include "match/actions/basic/carry.h"
#include "match/actions/basic/run.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "support/turnfixture.h"

namespace {

constexpr int kOpp = 12;  // side 1's active person in the fixture

class CarrySwerve : public TurnFixture {
protected:
    void SetUp() override {
        TurnFixture::SetUp();
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        BallHolder = BallOwner = 5;
        p->actionStep = RUN_STEP_CARRY;
        p->runSpeed = 4500;
    }
    // The opponent 200 units off at the given angle, running at speed in a
    // motion whose header byte 13 is kindByte.
    void opponent(uint16_t angle, int32_t speed, int motionId, uint8_t kindByte) {
        presentPerson(kOpp);
        PersonRecord& q = mtPersons[kOpp];
        const float r = float(angle) * 2.0f * 3.14159265f / 65536.0f;
        q.pos[0] = p->pos[0] + 200.0f * std::cos(r);
        q.pos[2] = p->pos[2] - 200.0f * std::sin(r);
        q.facing = q.moveDir = uint16_t(angle + 32768);
        q.runSpeed = speed;
        header(motionId, 10);
        headers[motionId].kindByte = kindByte;
        sysMotionStart(&others[kOpp], motionId, 0);
        others[kOpp].active = 1;
        ballAt(40.0f, 0.0f);  // at his feet, just ahead; refreshes the senses
    }
};

TEST_F(CarrySwerve, AHolderSwervesFromAFastOpponentButNotFromATackle) {
    struct Case {
        const char* name;
        uint16_t angle;  // the opponent's bearing off the carrier's facing
        int32_t speed;
        int motionId;
        uint8_t kindByte;
        bool swerves;
    };
    const Case cases[] = {
        {"a fast runner", 10240, 6000, 554, 0, true},
        {"a fast runner on the other side", 55296, 6000, 554, 0, true},
        {"a sliding tackle (byte 32)", 10240, 6000, 812, 32, false},
        {"its twin (byte 33)", 10240, 6000, 812, 33, false},
        {"a standing tackle (byte 30)", 10240, 6000, 750, 30, true},
        {"byte 64 (kind 32, which no motion has)", 10240, 6000, 812, 64, true},
        {"a slow runner", 10240, 3000, 554, 0, false},
        {"straight ahead", 4096, 6000, 554, 0, false},
    };
    for (const Case& c : cases) {
        SetUp();
        opponent(c.angle, c.speed, c.motionId, c.kindByte);
        actCarryStep(5);
        // 4500 is past the slow 379 and 40/256 short of the wide 39.
        const bool swerved = motion.motionId == 42;
        EXPECT_EQ(swerved, c.swerves) << c.name << ": motion " << motion.motionId;
        if (swerved) {
            EXPECT_EQ(motion.mirror, c.angle < 32768 ? 0 : 1) << c.name << ": to his side";
        }
    }
}

}  // namespace
