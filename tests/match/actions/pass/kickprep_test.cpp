// Preparing a kick: the cross point with no receiver, the own-end kick turned
// wide of the goal, the wait on a ball still being played, and the pad cross
// kinds that become passes when a receiver is set.
#include <gtest/gtest.h>

#include <cmath>

#include "match/actions/pass/kickprep.h"
#include "match/control/motion/meetpoint.h"
#include "support/passpitch.h"

namespace {

constexpr int kPasser = 5;

class KickPrepTest : public PassPitch {
protected:
    PersonRecord& P = mtPersons[kPasser];
    void SetUp() override {
        PassPitch::SetUp();
        P.passKind = 0;
        P.targetPerson = 255;
        // The other team-mates out of reach, beyond 12288 of the ball.
        for (int i = 1; i <= 11; ++i)
            if (i != kPasser) mtPersons[i].pos[0] = 13000.0f;
    }
    void at(float x, float z, uint16_t facing = 0) {
        place(kPasser, x, z, facing);
        ball(x, z);
        refresh();
    }
};

// A computer passer with nobody to play to crosses: at z 6144 in from his
// side, at least 10649 (+ up to 511) from the centre line, never past
// 1536..2047 beyond the opposing defence, never short of 9241.
TEST_F(KickPrepTest, CrossPointWithNoReceiver) {
    struct Case {
        const char* what;
        float x, z;
        float defenderX;  // the opposing rearmost outfield person
        int32_t minX, maxX, z0;
    } const kCases[] = {
        {"wide, deep defence", 11000, 3000, 10000, 10649, 11160, 3000 - 6144},
        {"other wing", 11000, -3000, 10000, 10649, 11160, -3000 + 6144},
        {"defence high up: held at 9241", 11000, 3000, 5000, 9241, 9241, 3000 - 6144},
        {"by the goal line: the centre, 1536..2047 past the defence", 13100, 3000, 10000, 11536, 12047, 0},
    };
    for (const Case& c : kCases) {
        for (uint32_t seed : {1u, 77u, 4242u}) {
            SetUp();
            P.controlByte = 2;
            for (int i = 13; i <= 22; ++i) mtPersons[i].pos[0] = 500.0f;
            mtPersons[20].pos[0] = c.defenderX;
            at(c.x, c.z);
            mtSetRandomSeed(seed);
            actPlanKick(kPasser);
            EXPECT_EQ(P.passKind, 5) << c.what;
            EXPECT_GE(P.passTargetX, c.minX) << c.what << " seed " << seed;
            EXPECT_LE(P.passTargetX, c.maxX) << c.what << " seed " << seed;
            EXPECT_EQ(P.passTargetZ, c.z0) << c.what;
            const uint32_t toPoint = mtAngleTo(c.x, c.z, float(P.passTargetX), float(P.passTargetZ));
            EXPECT_EQ(P.kickDirWord, mtAngleApproach(toPoint, 0, 20480) & 0xFFFFu) << c.what;
            const double dx = P.passTargetX - c.x, dz = P.passTargetZ - c.z;
            EXPECT_EQ(P.kickDist, int32_t(std::floor(std::sqrt(dx * dx + dz * dz)))) << c.what;
        }
    }
}

// The cross from near the middle is held to 4608 long.
TEST_F(KickPrepTest, CentralCrossIsShort) {
    P.controlByte = 2;
    for (int i = 13; i <= 22; ++i) mtPersons[i].pos[0] = 12000.0f;
    at(11000, 2000);
    actPlanKick(kPasser);
    EXPECT_EQ(P.passKind, 5);
    EXPECT_EQ(P.passTargetZ, 2000 - 6144);
    EXPECT_EQ(P.kickDist, 4608);
}

// A pad kick in the own end heading within 32 of the own goal's centre turns
// 2048 wide of it on the person's side, 4096 long.
TEST_F(KickPrepTest, OwnEndKickGoesWideOfTheGoal) {
    struct Case {
        float z;
        float wideZ;
    } const kCases[] = {{500, 2048}, {-500, -2048}, {0, 2048}};
    for (const Case& c : kCases) {
        SetUp();
        padKicker(0);
        const uint16_t atGoal = uint16_t(mtAngleTo(-11000, c.z, -13465, 0));
        at(-11000, c.z, atGoal);
        actPlanKick(kPasser);
        EXPECT_EQ(P.kickDirWord, mtAngleTo(-11000, c.z, -13465, c.wideZ)) << c.z;
        EXPECT_EQ(P.kickDist, 4096) << c.z;
        EXPECT_EQ(P.kickDirShift, 0) << c.z;
    }
    // Aimed 40 off the goal centre the kick keeps its direction.
    SetUp();
    padKicker(0);
    const uint16_t off = uint16_t(mtAngleTo(-11000, 500, -13465, 0) + 40 * 256);
    at(-11000, 500, off);
    actPlanKick(kPasser);
    EXPECT_EQ(P.kickDirWord, off);
}

// A ball still in a touch of kind 15: only the wait is cut to 8 frames.
TEST_F(KickPrepTest, BallStillBeingPlayedOnlyShortensTheWait) {
    struct Case {
        uint8_t wait, expect;
    } const kCases[] = {{200, 8}, {8, 8}, {3, 3}};
    for (const Case& c : kCases) {
        SetUp();
        padKicker(0);
        at(0, 0);
        mtBall->touchKind = 15;
        P.stateTimer = c.wait;
        P.kickDist = 1234;
        actPlanKick(kPasser);
        EXPECT_EQ(P.stateTimer, c.expect) << int(c.wait);  // 8 frames are 8 steps at 60 a second
        EXPECT_EQ(P.kickDist, 1234);
        EXPECT_EQ(P.passKind, 0);
    }
}

// A pad cross kind with a receiver set becomes a pass: kind 0 in the kick
// state, else 1 or 3 by the command bit; through balls along the attack go 1.4 x as far.
TEST_F(KickPrepTest, PadCrossKindsBecomePasses) {
    struct Case {
        uint8_t kind, state;
        uint32_t cmd;
        uint8_t expectKind;
        int32_t expectDist;
    } const kCases[] = {
        {5, 5, 0, 0, 3000},
        {6, 5, 0x400, 0, 3000},
        {5, 1, 0, 1, 3000 * 14 / 10},
        {6, 1, 0x400, 3, 3000 * 14 / 10},
    };
    for (const Case& c : kCases) {
        SetUp();
        padKicker(0);
        at(0, 0);
        place(9, 3000, 0);
        refresh();
        P.targetPerson = 9;
        P.passKind = c.kind;
        P.actionState = c.state;
        P.commandWord = c.cmd;
        actPlanKick(kPasser);
        EXPECT_EQ(P.passKind, c.expectKind) << int(c.kind) << " " << int(c.state) << " " << c.cmd;
        EXPECT_EQ(P.kickDist, c.expectDist) << int(c.kind) << " " << int(c.state);
        EXPECT_EQ(P.kickDirWord, 0u);
    }
}

}  // namespace
