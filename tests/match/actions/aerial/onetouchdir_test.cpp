// The one-touch strike's direction: each motion's cone around its natural
// kick direction (per foot), the free and two-stage motions, the fast run's
// own line, and the off-centre contact's turn toward the ball.
#include <gtest/gtest.h>

#include "match/actions/aerial/onetouchdir.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/framepoint.h"
#include "support/fallpersons.h"

namespace {

// Checks the two functions that settle where a one-touch strike sends the ball, with angles
// counted 65536 to a full turn. The first test plays a motion, asks for a direction and expects
// either that direction or the edge of the motion's cone. The second sets the ball and the global
// contact point by hand and checks when the gap between them bends the kick.
constexpr int kP = 5;

class OneTouchDir : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        // These are the motion numbers the cone table below plays, so the two lists have to stay
        // in step.
        for (int m : {72, 119, 120, 121, 122, 136, 137, 145, 575, 613, 870, 999}) motion(m, 40, 16);
    }
};

TEST_F(OneTouchDir, KickConeByMotionAndFoot) {
    struct Case {
        const char* name;
        int motion;
        uint8_t mirror;
        uint16_t facing, moveDir;
        int32_t speed;
        uint16_t wanted, expect;
    };
    // With mirror 0, motion 121 kicks around 65536 - 6144 = 59392; the wanted 16384 lies past the
    // cone, so the answer stops 4096 further on, at 63488. The mirror byte has no fixed sign: it
    // turns 120 and 121 positive but 137 negative. In the fast 136 row the facing cone first cuts
    // 12000 to 8192, then the run line pulls that up to 20000 - 8192 = 11808; the run line alone
    // would have let 12000 through.
    const Case cases[] = {
        {"72 backward, within the cone", 72, 0, 0, 0, 0, 30000, 30000},
        {"72 backward, wanted forward: cone edge", 72, 0, 0, 0, 0, 0, 32768 - 6144},
        {"119 cone 4096 around the back", 119, 1, 0, 0, 0, 40000, 32768 + 4096},
        {"120 mirrored foot +20480", 120, 1, 1000, 0, 0, 1000 + 20480, 1000 + 20480},
        {"120 other foot -20480, capped 3072", 120, 0, 0, 0, 0, 0, uint16_t(65536 - 20480 + 3072)},
        {"121 mirrored +6144 cone 4096", 121, 1, 0, 0, 0, 16384, 6144 + 4096},
        {"121 other foot -6144 cone 4096", 121, 0, 0, 0, 0, 16384, uint16_t(65536 - 6144 + 4096)},
        {"122 wide cone 10240", 122, 1, 0, 0, 0, 16384, 16384},
        {"137 mirrored -22528", 137, 1, 0, 0, 0, 0, uint16_t(65536 - 22528 + 6144)},
        {"136 slow run: facing cone only", 136, 0, 0, 20000, 5120, 12000, 8192},
        {"136 fast run: within 8192 of its line", 136, 0, 0, 20000, 5121, 12000, 11808},
        {"145 free", 145, 0, 0, 0, 0, 40000, 40000},
        {"575 two stages", 575, 1, 0, 0, 0, 40000, 8192 + 4096},
        {"575 two stages, other foot", 575, 0, 0, 0, 0, 0, uint16_t(65536 - 14336 + 6144)},
        {"613 from the run line", 613, 0, 0, 16384, 0, 0, 16384 - 4608},
        {"870 cone 7168", 870, 0, 0, 0, 0, 16384, 7168},
        {"unlisted motion kicks along the facing", 999, 0, 1234, 0, 0, 40000, 1234},
    };
    for (const Case& c : cases) {
        place(kP, 0, 0, c.facing, c.moveDir, c.speed);
        play(kP, c.motion, 5, c.mirror);
        EXPECT_EQ(actKickDirWithinMotion(kP, c.wanted), c.expect) << c.name;
    }
}

TEST_F(OneTouchDir, OffCentreContactTurnsTowardBall) {
    struct Case {
        const char* name;
        float gap;
        bool turned;
    };
    // 32 units (1024 squared) is still square; 33 is off-centre.
    const Case cases[] = {{"on the foot", 0, false}, {"32 units off", 32, false}, {"33 units off", 33, true}};
    for (const Case& c : cases) {
        place(kP, 0, 0, 0, 0, 0);
        mtBall->pos[0] = 100.0f;
        // The ball shares the contact point's x, so the gap is purely sideways and the line to it
        // is a quarter turn from the facing.
        mtBall->pos[2] = -c.gap;
        BodyPoint[0] = 100.0f;
        BodyPoint[1] = -40.0f;
        BodyPoint[2] = 0.0f;
        const uint16_t out = actKickDirToContact(kP, 0);
        if (!c.turned) {
            EXPECT_EQ(out, 0) << c.name;
            continue;
        }
        // Turned toward the line from the foot's joint to the ball by the cap.
        const uint32_t line = mtAngleTo(BodyPoint[0], BodyPoint[2], mtBall->pos[0], mtBall->pos[2]);
        const uint32_t d = mtAngleDiff(line, 0);
        // That quarter turn, 16384, exceeds the cap, so the expected value is 8192 or 57344
        // depending on the side the line falls on.
        EXPECT_EQ(out, uint16_t(d <= 8192 ? line : (line < 32768 ? 8192 : 65536 - 8192))) << c.name;
        // Keeps the check above from passing on an expected value that itself came out as 0.
        EXPECT_NE(out, 0) << c.name;
    }
}

}  // namespace
