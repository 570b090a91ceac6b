// The keeper's dive at the feet: the smother takes the ball within 56 of his
// hands from frame 16 and within 64 from frame 18, a ball too hard to hold
// is parried 4096 off his line toward the dive side, and from frame 19 the
// follow-on motion or, with the ball, the hold.
#include <gtest/gtest.h>

#include "match/actions/keeper/family.h"
#include "match/actions/keeper/feetdive.h"
#include "match/core/framepoint.h"
#include "support/keepers.h"

namespace {

class KeeperFeetDive : public KeepersTest {
protected:
    void SetUp() override {
        KeepersTest::SetUp();
        for (int m : {439, 440, 633, 635, 636, 637, 436, 434}) motion(m, 60, 0);
    }
    PersonRecord& diver(uint16_t step, int motionId, float frame, uint8_t mirror = 0) {
        PersonRecord& k = place(1, -11000.0f, 0.0f, 0, 0, 0);
        k.actionState = GK_145_FEET_DIVE;
        k.actionStep = step;
        k.wantDir = 0;
        k.gkBallTouched = 0;
        k.velY = 0.0f;
        play(1, motionId, frame, mirror);
        ctrl[1].speed = 1.0f;
        ballOwnerReset();  // no holder, nobody touched it last
        BallTouchTimer = 100.0f;
        mtBall->touchKind = 1;
        geometry();
        return k;
    }
    // The ball still, dist units along +x from the hands of his motion now.
    void ballFromHands(const PersonRecord& k, float dist) {
        mtMotionContactPoint(&k, int(ctrl[1].motionId), int(ctrl[1].frame), k.facing, ctrl[1].mirror);
        ballPath(BodyPoint[0] + dist, BodyPoint[2], 0, 0.0f, -BodyPoint[1]);
    }
};

TEST_F(KeeperFeetDive, SmotherReachByFrame) {
    struct Case {
        float frame, dist;
        bool caught;
    };
    const Case cases[] = {
        {15.0f, 10.0f, false}, {16.0f, 55.0f, true}, {16.0f, 57.0f, false}, {17.0f, 60.0f, false},
        {18.0f, 60.0f, true},  {18.0f, 63.0f, true}, {18.0f, 65.0f, false},
    };
    for (const Case& c : cases) {
        PersonRecord& k = diver(3, 635, c.frame);
        ballFromHands(k, c.dist);
        gkState145FeetDive(1);
        EXPECT_EQ(BallOwner == 1, c.caught) << "frame " << c.frame << " dist " << c.dist;
        EXPECT_EQ(mtBall->keeperSaveFlag, 1);
    }
}

// A hard ball (kind 9) is parried along his line turned 4096 toward the dive side.
TEST_F(KeeperFeetDive, HardBallParriedTowardTheDiveSide) {
    for (const auto& [mirror, dir] : {std::pair{uint8_t(0), uint16_t(65536 - 4096)}, std::pair{uint8_t(1), uint16_t(4096)}}) {
        PersonRecord& k = diver(3, 635, 16.0f, mirror);
        ballFromHands(k, 20.0f);
        mtBall->touchKind = 9;
        mtBall->speed = 6000;
        gkState145FeetDive(1);
        EXPECT_NE(BallOwner, 1) << int(mirror);
        EXPECT_EQ(k.gkBallTouched, 1);
        EXPECT_LE(mtAngleDiffAbs(mtBall->dir, dir), 8u) << int(mirror) << " dir " << mtBall->dir;
    }
}

TEST_F(KeeperFeetDive, FromFrameNineteenTheFollowOnOrTheHold) {
    struct Case {
        int motion;
        bool owner;
        int next;
    };
    for (const Case c : {Case{439, false, 440}, Case{635, false, 636}, Case{637, false, 436}, Case{635, true, 635}}) {
        PersonRecord& k = diver(3, c.motion, 19.0f);
        ballPath(5000.0f, 7000.0f, 0, 0.0f);
        if (c.owner) BallOwner = BallHolder = 1;
        gkState145FeetDive(1);
        EXPECT_EQ(k.actionStep, 4) << c.motion;
        EXPECT_EQ(int(ctrl[1].motionId), c.next) << c.motion;
        EXPECT_EQ(k.gkBallTouched, c.owner ? 0 : 1) << c.motion;
    }
}

TEST_F(KeeperFeetDive, MotionEndHandsHimOn) {
    struct Case {
        int motion;
        uint8_t state;
        int next;
    };
    const Case cases[] = {
        {635, GK_129_HOLD_BALL, -1}, {439, GK_129_HOLD_BALL, -1}, {636, GK_130_READY, -1},
        {633, GK_145_FEET_DIVE, 436}, {300, GK_133_RISE_WITH_BALL, 434},
    };
    for (const Case& c : cases) {
        PersonRecord& k = diver(4, c.motion, 59.0f);
        ballPath(5000.0f, 7000.0f, 0, 0.0f);
        BallOwner = BallHolder = 1;
        ctrl[1].playCount = MOTION_ENDED;
        gkState145FeetDive(1);
        EXPECT_EQ(k.actionState, c.state) << c.motion;
        if (c.next >= 0) {
            EXPECT_EQ(int(ctrl[1].motionId), c.next) << c.motion;
        }
        if (c.next == 434) {
            EXPECT_EQ(ctrl[1].frame, 8.0f);
        }
    }
}

TEST_F(KeeperFeetDive, TheLongSprawlHasItsOwnStep) {
    for (const auto& [m, step] : {std::pair{633, 5}, std::pair{635, 2}, std::pair{439, 2}}) {
        PersonRecord& k = diver(1, m, 8.0f);
        ballPath(5000.0f, 7000.0f, 0, 0.0f);
        gkState145FeetDive(1);
        EXPECT_EQ(k.actionStep, 1) << m;
        ctrl[1].frame = 9.0f;
        gkState145FeetDive(1);
        EXPECT_EQ(k.actionStep, step) << m;
    }
}

}  // namespace
