// The keeper's guard point: the ray from in front of the middle of his goal
// toward the danger at both ends, the line in front of the goal, the stored
// point, the pad-steered keeper kept on the pitch, the grid while his own
// side has the ball, and the radius from the distance to the ball.
#include <gtest/gtest.h>

#include <cmath>

#include "match/actions/basic/geometry.h"
#include "match/actions/keeper/guard.h"
#include "match/core/seqstate.h"
#include "match/setpiece/nearest.h"
#include "support/keepers.h"

namespace {

class KeeperGuard : public KeepersTest {
protected:
    // The keeper at (kx, 0), the opponent 15 (or 4 for keeper 12) on a
    // still ball at (bx, bz); the rest of the opponents far away.
    void scene(int keeper, float kx, float bx, float bz) {
        const int opp = keeper == 1 ? 15 : 4;
        for (int i = 1; i < MT_PERSONS; ++i) place(i, 0.0f, 8000.0f, 0, 0, 0);
        place(keeper, kx, 0.0f, mtPersons[keeper].refDir, mtPersons[keeper].refDir, 0);
        place(opp, bx, bz, 0, 0, 0);
        ballPath(bx, bz, 0, 0.0f);
        BallLandingPoint[0] = BALL_POINT_NONE;
        geometry();
    }
};

// Nobody holds the ball, the opponent on it is near the keeper and the ball
// within 4096: the point lies an eighth of the radius out along the ray and
// half the radius to the side (128 along, 512 aside at radius 1024).
TEST_F(KeeperGuard, PointAlongTheRayAtBothEndsAndOnTheLine) {
    struct Case {
        const char* name;
        int keeper;
        float kx, bx, bz;
        float meetX, meetZ;
    };
    const Case cases[] = {
        {"straight out, near end", 1, -13000.0f, -10500.0f, 0.0f, -13337.0f + 128.0f, 0.0f},
        {"straight out, far end", 12, 13000.0f, 10500.0f, 0.0f, 13337.0f - 128.0f, 0.0f},
        // 45 degrees toward -z: cos x 128 = 90, -sin x 512 = -362.
        {"diagonal, near end", 1, -13000.0f, -11401.0f, -2000.0f, -13337.0f + 90.0f, -362.0f},
        {"diagonal, far end", 12, 13000.0f, 11401.0f, -2000.0f, 13337.0f - 90.0f, -362.0f},
        // Behind the line the threat counts 80 in front of it: straight out
        // again, not turned round toward the net.
        {"threat behind the line", 1, -13000.0f, -13600.0f, 0.0f, -13337.0f + 128.0f, 0.0f},
        {"threat behind the far line", 12, 13000.0f, 13600.0f, 0.0f, 13337.0f - 128.0f, 0.0f},
        // Off the middle the line decides the ray: from (-13401, 0) to
        // (-13385, 50) is 72 degrees round: cos x 128 = 39, -sin x 512 = 487.
        {"threat behind the line, off the middle", 1, -13000.0f, -13600.0f, 50.0f, -13337.0f + 39.0f, 487.0f},
        {"threat behind the far line, off the middle", 12, 13000.0f, 13600.0f, 50.0f, 13337.0f - 39.0f, 487.0f},
    };
    for (const Case& c : cases) {
        scene(c.keeper, c.kx, c.bx, c.bz);
        gkGuardPoint(c.keeper, 1024, 0);
        EXPECT_NEAR(mtBall->meetX, c.meetX, 2.0f) << c.name;
        EXPECT_NEAR(mtBall->meetZ, c.meetZ, 2.0f) << c.name;
    }
}

// With fixed set the point is the stored reference point, whatever the ball does.
TEST_F(KeeperGuard, FixedIsTheStoredPoint) {
    for (float bz : {0.0f, -3000.0f, 5000.0f}) {
        scene(1, -13000.0f, -9000.0f, bz);
        mtPersons[1].stateWordA = -12777;
        mtPersons[1].stateWordB = 345;
        gkGuardPoint(1, 2048, 1);
        EXPECT_FLOAT_EQ(mtBall->meetX, -12777.0f) << bz;
        EXPECT_FLOAT_EQ(mtBall->meetZ, 345.0f) << bz;
    }
}

// A keeper his pad steers takes the point two frames ahead of him, kept on the pitch.
TEST_F(KeeperGuard, PadSteeredPointStaysOnThePitch) {
    struct Case {
        float x, z, vx, vz;
        float meetX, meetZ;
    };
    for (const Case c : {Case{-13460.0f, 8720.0f, -10.0f, 10.0f, -13465.0f, 8729.0f},
                         Case{-12000.0f, -8000.0f, 10.0f, -5.0f, -11980.0f, -8010.0f}}) {
        scene(1, -13000.0f, -9000.0f, 0.0f);
        PersonRecord& k = place(1, c.x, c.z, 0, 0, 0);
        k.vel[0] = c.vx;
        k.vel[1] = c.vz;
        k.controlByte = 0;
        padOn(1);
        PadControlRecords[0].controlMode = 0;
        ForcedDirCode = 0;
        gkGuardPoint(1, 1024, 1);
        EXPECT_FLOAT_EQ(mtBall->meetX, c.meetX) << c.x;
        EXPECT_FLOAT_EQ(mtBall->meetZ, c.meetZ) << c.z;
    }
}

// While his own side keeps the ball the point snaps to a 64 x 256 grid:
// a small move of the ball leaves it, a move across a cell moves it.
TEST_F(KeeperGuard, OwnBallSnapsToTheGrid) {
    float x[3], z[3];
    const float ballZ[3] = {300.0f, 400.0f, 2600.0f};
    for (int i = 0; i < 3; ++i) {
        scene(1, -13000.0f, -10500.0f, ballZ[i]);
        place(3, -10600.0f, ballZ[i], 0, 0, 0);
        geometry();
        BallOwner = BallHolder = 3;
        LastToucherHistory[0] = 3;
        SideOutOfPossession[mtPersons[1].team] = 0;
        gkGuardPoint(1, 1024, 0);
        x[i] = mtBall->meetX;
        z[i] = mtBall->meetZ;
    }
    EXPECT_EQ(int32_t(x[0]), int32_t(x[1]));
    EXPECT_EQ(int32_t(z[0]), int32_t(z[1]));
    EXPECT_NE(int32_t(z[0]), int32_t(z[2]));
    EXPECT_EQ(int32_t(z[2]) % 256, 0) << "on the grid";
}

// The radius from the ball distance: 3/10 of it up to 4608, less as the
// guard direction leans off the clearing direction, at least 1024; a keeper
// of low agility never takes more than 1536.
TEST_F(KeeperGuard, MeetRunSpeedFromTheDistance) {
    struct Case {
        uint32_t ballDist;
        uint16_t guardDir;
        uint32_t agility;  // the raw ability, rescaled from 20
        int32_t radius;
    };
    const Case cases[] = {
        {10000, 0, 99, 3000}, {20000, 0, 99, 4608}, {2000, 0, 99, 1024},
        {10000, 8192, 99, 1500},  // an eighth of a turn off: 3000 x (64 - 32) / 64
        {10000, 32768, 99, 1024}, {10000, 0, 67, 1536}, {10000, 0, 68, 3000},
    };
    for (const Case& c : cases) {
        PersonRecord& k = mtPersons[1];
        k.ballDist = c.ballDist;
        k.gkGuardDir = c.guardDir;
        k.refDir = 0;
        ability(1, 6, 21, c.agility);
        EXPECT_EQ(gkMeetRunSpeed(1), c.radius) << c.ballDist << " " << c.guardDir << " " << c.agility;
    }
}

// The threat the keeper guards against: the opponent nearest him, unless the
// second nearest or the first active opponent meets the ball sooner by his
// fresh reach record; a stale record or a person parked at his position
// never takes it from him.
TEST_F(KeeperGuard, ThreatIsTheOpponentWhoMeetsTheBallFirst) {
    enum Who { kNearest, kSecond, kFirst };
    struct Case {
        const char* name;
        int frames[3];  // reach frames of nearest, second, first active; 0 = no fresh record
        bool secondParked, firstParked;
        Who want;
    };
    const Case cases[] = {
        {"nearest without a fresh record", {0, 5, 5}, false, false, kNearest},
        {"second meets it sooner", {10, 5, 0}, false, false, kSecond},
        {"second no sooner, first active sooner", {10, 10, 5}, false, false, kFirst},
        {"second later, first active later", {10, 20, 30}, false, false, kNearest},
        {"second sooner but parked", {10, 5, 3}, true, false, kFirst},
        {"second and first sooner but both parked", {10, 5, 3}, true, true, kNearest},
        {"second without a record, first sooner", {10, 0, 5}, false, false, kFirst},
        {"first active parked, no other", {10, 20, 3}, false, true, kNearest},
    };
    for (int keeper : {1, 12}) {
        const int base = keeper == 1 ? 12 : 1;  // the opponents' first person
        const int who[3] = {base + 3, base + 4, base + 5};
        for (const Case& c : cases) {
            SetUp();
            for (int i = 1; i < MT_PERSONS; ++i) mtPersons[i].actionState = ACT_1_RUN;
            const int group = 1 - (mtPersons[keeper].side & 1);
            SideNearestPair[group][0] = uint8_t(who[0]);
            SideNearestPair[group][1] = uint8_t(who[1]);
            SideNearestPair[group ^ 1][0] = SideNearestPair[group ^ 1][1] = 255;
            taiSideActivePair[group][0] = uint8_t(who[2]);
            for (int j = 0; j < 3; ++j) {
                if (!c.frames[j]) continue;
                mtBall->meetFrames = uint8_t(c.frames[j]);
                taiSaveReachRecord(who[j]);
            }
            if (c.secondParked) mtPersons[who[1]].actionState = ACT_7_MOVE_TO_POSITION;
            if (c.firstParked) mtPersons[who[2]].actionState = ACT_7_MOVE_TO_POSITION;
            EXPECT_EQ(gkPickThreatOpponent(who[0], keeper), who[c.want]) << c.name << ", keeper " << keeper;
        }
    }
}

// With the ball loose and no shot on target, an opponent more than 1024 from
// the ball is guarded himself; nearer the ball (or on a shot) the ray points
// at where the ball will be.
TEST_F(KeeperGuard, RayTakesTheOpponentOnlyWhenHeIsAwayFromTheBall) {
    struct Case {
        const char* name;
        uint32_t oppDist2;  // his squared distance to the ball
        int shotOnTarget;
        float meetZ;  // 0 straight out at the ball, 182 toward him at (-10500, 1100)
    };
    const Case cases[] = {
        {"exactly 1024 away: the ball", 1048576u, 0, 0.0f},
        {"just over 1024 away: him", 1048577u, 0, 182.0f},
        {"over 1024 away but a shot on target: the ball", 1048577u, 1, 0.0f},
    };
    for (const Case& c : cases) {
        scene(1, -13000.0f, -10500.0f, 0.0f);
        place(15, -10500.0f, 1100.0f, 0, 0, 0);
        geometry();
        mtPersons[15].distSqToBall = c.oppDist2;
        // He is the opponents' nearest to the ball, in his formation place.
        SideBallOrder[1][0] = 15;
        SideBallOrder[1][1] = 255;
        mtPersons[15].formationPos = 5;
        mtPersons[1].gkShotOnTarget = uint8_t(c.shotOnTarget);
        gkGuardPoint(1, 1024, 0);
        EXPECT_NEAR(mtBall->meetZ, c.meetZ, 3.0f) << c.name;
    }
}

// Away from the man and not near his goal, the keeper keeps short of the
// threat's line to goal (the radius by the man's distance to it) while his
// side awaits the ball or the ball was just cleared (touch kind 11); any
// other loose ball takes 8/10 of the radius along the ray.
TEST_F(KeeperGuard, ClearedBallPlacesHimAsWhenHisSideAwaitsIt) {
    struct Meet { float x, z; };
    const auto meet = [&](uint16_t touchKind, uint8_t awaits) {
        scene(1, -12500.0f, -9500.0f, 2000.0f);
        SideOutOfPossession[mtPersons[1].team & 1] = awaits;
        mtBall->touchKind = touchKind;
        gkGuardPoint(1, 2048, 0);
        return Meet{mtBall->meetX, mtBall->meetZ};
    };
    const Meet cleared = meet(11, 0), awaited = meet(12, 1), loose = meet(12, 0);
    EXPECT_FLOAT_EQ(cleared.x, awaited.x);
    EXPECT_FLOAT_EQ(cleared.z, awaited.z);
    // The man stands 3605 off, 4441 from the goal: the line's radius is far
    // shorter than 8/10 of 2048.
    const float g = -13337.0f;
    const float dCleared = std::hypot(cleared.x - g, cleared.z), dLoose = std::hypot(loose.x - g, loose.z);
    EXPECT_NEAR(dLoose, 2048.0f * 8.0f / 10.0f, 2.0f);
    EXPECT_LT(dCleared, 1000.0f);
    EXPECT_GE(dCleared, 511.0f) << "never nearer than 512";
}

}  // namespace
