// Meeting the ball with a motion: the steering toward the ball's predicted
// point, the meet frames, the direction to run on after a contact and the
// body height toward the ball.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>

#include "match/actions/actions.h"
#include "match/actions/common/ballmeet.h"
#include "match/control/motion/touch.h"
#include "match/core/framepoint.h"
#include "match/core/squad.h"
#include "match/teamai/reach.h"
#include "match/teamai/teamai.h"
#include "runtime/motionfile.h"
#include "support/oneperson.h"

namespace {

class BallMeet : public OnePersonTest {
protected:
    std::map<int, MotionHeader> headers;
    uint8_t table[80] = {};
    void SetUp() override {
        OnePersonTest::SetUp();
        mtSquadReset();
        allMotionFrames(40);
        attachPerson();
        p->pos[0] = 1000.0f;
        p->pos[1] = 0.0f;
        p->pos[2] = 0.0f;
        p->facing = p->moveDir = p->wantDir = 0;
        p->topSpeed = 8000;
        BallTouchTimer = 64.0f;
        LastToucherHistory[0] = 9;
        ballPath(0.0f, 0.0f, -28.0f);
    }
    MotionHeader& header(int id) {
        MotionHeader& h = headers[id];
        sysMotionBankPtr->headers[id] = &h;
        return h;
    }
    void play(int id, float frame) {
        sysMotionStart(&motion, id, 0);
        motion.frame = frame;
    }
    // The whole predicted path at one point.
    static void ballPath(float x, float z, float y) {
        for (int i = 0; i < BALL_PREDICT_STEPS; i++) {
            mtBall->predX[i] = x;
            mtBall->predY[i] = y;
            mtBall->predZ[i] = z;
        }
    }
    // Every predicted point at a distance and direction from the contact point.
    void ballFromContact(int motion, int frame, float dist, uint32_t dir) {
        mtMotionContactPoint(p, motion, frame, p->wantDir, 0);
        const float a = float(dir) * 6.28318531f / 65536.0f;
        ballPath(BodyPoint[0] + dist * std::cos(a), BodyPoint[2] - dist * std::sin(a), -28.0f);
    }
};

// The non-contact path holds or lowers the speed, by at most 1024 a frame
// once above 1024: speed = trunc(dist) x 256 / (t + 1), t = 10 steps to frame 20.
TEST_F(BallMeet, NonContactSteeringNeverSpeedsUp) {
    struct Case {
        int32_t old;
        float dist;
        int32_t want;
    };
    const Case cases[] = {
        {3000, 121.0f, 121 * 256 / 11},  // lowered within the limit
        {2000, 1100.0f, 2000},            // the ball far off: never faster
        {5000, 110.0f, 5000 - 1024},      // at most 1024 lower
        {1024, 11.0f, 256},               // 1024 and below: no floor
        {2048, 11.0f, 1024},              // above 1024: the floor holds
        {1025, 0.0f, 1},
        {0, 500.0f, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        header(300).eventFrame = 10;
        play(300, 10.0f);
        p->runSpeed = c.old;
        ballFromContact(300, 20, c.dist, 0);
        actSteerToBallMeet(5, 20);
        EXPECT_EQ(p->runSpeed, c.want) << c.old << " for " << c.dist;
        EXPECT_LE(p->runSpeed, c.old);
    }
}

// The direction turns toward the ball's point by 256 (at 60 steps a second);
// 16 or more off the movement nothing changes.
TEST_F(BallMeet, NonContactSteeringTurnsOnlyNearTheMovement) {
    header(300).eventFrame = 10;
    struct Case {
        uint32_t dir;
        bool steers;
    };
    const Case cases[] = {{15 * 256, true}, {65536 - 15 * 256, true}, {16 * 256 + 128, false}, {30000, false}};
    for (const Case& c : cases) {
        play(300, 10.0f);
        p->runSpeed = 3000;
        p->moveDir = 0;
        ballFromContact(300, 20, 121.0f, c.dir);
        const uint32_t d = mtAngleTo(BodyPoint[0], BodyPoint[2], mtBall->predX[10], mtBall->predZ[10]);
        actSteerToBallMeet(5, 20);
        if (c.steers) {
            EXPECT_EQ(p->moveDir, uint16_t(mtAngleApproachScaled(d, 0, 256))) << c.dir;
            EXPECT_NE(p->moveDir, 0) << c.dir;
            EXPECT_LT(p->runSpeed, 3000) << c.dir;
        } else {
            EXPECT_EQ(p->moveDir, 0) << c.dir;
            EXPECT_EQ(p->runSpeed, 3000) << c.dir;
        }
    }
}

// Someone else's fresh touch: only after 16 frames of the ball's time is
// the person steered; the last toucher always is.
TEST_F(BallMeet, SteeringWaitsAfterAnotherPlayersTouch) {
    header(300).eventFrame = 10;
    struct Case {
        uint8_t toucher;
        float timer;
        bool steers;
    };
    const Case cases[] = {{9, 16.0f, false}, {9, 16.5f, true}, {5, 0.0f, true}, {9, 0.0f, false}};
    for (const Case& c : cases) {
        play(300, 10.0f);
        p->runSpeed = 3000;
        LastToucherHistory[0] = c.toucher;
        BallTouchTimer = c.timer;
        ballFromContact(300, 20, 121.0f, 0);
        actSteerToBallMeet(5, 20);
        EXPECT_EQ(p->runSpeed != 3000, c.steers) << int(c.toucher) << " at " << c.timer;
    }
}

// A steering step whose prediction index runs past the path reads its last point.
TEST_F(BallMeet, SteeringStepClampedToThePath) {
    header(300).eventFrame = 10;
    sysMotionBankPtr->frameCount[300] = 255;
    play(300, 0.0f);
    p->runSpeed = 1000;
    ballFromContact(300, 250, 121.0f, 0);
    mtBall->predX[BALL_PREDICT_STEPS - 1] = BodyPoint[0] + 251.0f;  // t = 250: the last point
    actSteerToBallMeet(5, 250);
    EXPECT_EQ(p->runSpeed, 251 * 256 / 251);
}

// The ball-contact motions: the motion's needed speed (never above motionSpeed)
// runs the movement, then the new speed stays within old + 512 and, above
// 1024, old - 1024; over topSpeed the old speed comes back. Motion 13 is one of
// the contact group.
constexpr int kContact = 13;
class ContactSteering : public BallMeet {
protected:
    void SetUp() override {
        BallMeet::SetUp();
        header(kContact).eventFrame = 10;  // E = 20; frames 10..20 at full table speed: 11 x 256
        for (int e = 0; e < 20; e++) table[2 * e + 1] = 255;
        sysMotionBankPtr->moveTable[kContact] = table;
    }
};

TEST_F(ContactSteering, NeededSpeedWithinTheLimits) {
    struct Case {
        int32_t old, saved, top;
        float dist;  // need = trunc(dist) x 256 / 11
        uint32_t dir;
        int32_t want;
    };
    const Case cases[] = {
        {3600, 4000, 8000, 220.0f, 0, 4000},         // need 5120 capped at motionSpeed 4000
        {3000, 6000, 8000, 220.0f, 0, 3512},         // at most 512 faster
        {3000, 6000, 5000, 220.0f, 0, 3000},         // over topSpeed: the old speed
        {3000, 6000, 8000, 55.0f, 0, 1976},          // at most 1024 slower
        {1000, 6000, 8000, 55.0f, 0, 1280},          // 1024 and below: no floor
        {1000, 6000, 8000, 11.0f, 0, 256},
        {3000, 6000, 8000, 220.0f, 12 * 256, 3512},  // the new way taken by 256 a frame
    };
    for (const Case& c : cases) {
        SetUp();
        play(kContact, 10.0f);
        p->runSpeed = c.old;
        p->motionSpeed = c.saved;
        p->topSpeed = c.top;
        ballFromContact(kContact, 10, c.dist, c.dir);
        const double dx = double(mtBall->predX[10]) - BodyPoint[0], dz = double(mtBall->predZ[10]) - BodyPoint[2];
        const int32_t need = int32_t(int64_t(std::sqrt(dx * dx + dz * dz)) * 256 * 256 / (11 * 256));
        actSteerToBallMeet(5, 20);
        EXPECT_EQ(p->motionSpeed, need < c.saved ? need : c.saved) << c.old << " for " << c.dist;
        EXPECT_EQ(p->runSpeed, c.want) << c.old << " for " << c.dist;
        EXPECT_EQ(p->moveDir, uint16_t(mtAngleApproachScaled(ContactDir, 0, 256)));
        if (c.dir) {
            EXPECT_EQ(p->moveDir, 256) << "not all the way to " << ContactDir;
        }
    }
}

TEST_F(ContactSteering, ApproachSixteenOffChangesNothing) {
    play(kContact, 10.0f);
    p->runSpeed = 3000;
    p->motionSpeed = 6000;
    ballFromContact(kContact, 10, 220.0f, 17 * 256);
    actSteerToBallMeet(5, 20);
    EXPECT_EQ(p->runSpeed, 3000);
    EXPECT_EQ(p->motionSpeed, 6000);
    EXPECT_EQ(p->moveDir, 0);
}

// Toward the event frame only while the motion is before it.
TEST_F(BallMeet, SteeringBeforeTheEventOnly) {
    header(300).eventFrame = 10;
    for (float frame : {10.0f, 19.5f, 20.0f, 25.0f}) {
        play(300, frame);
        p->runSpeed = 3000;
        ballFromContact(300, 20, 5.0f, 0);
        actSteerBeforeEvent(5);
        EXPECT_EQ(p->runSpeed != 3000, frame < 20.0f) << frame;
    }
}

// The referee and indexes past the persons never meet the ball; a fresh
// stored prediction answers without a new search.
TEST_F(BallMeet, MeetFrames) {
    for (int person : {0, 23, 40, -1}) EXPECT_EQ(actBallMeetFrames(person), 2147483647) << person;
    mtBall->meetFrames = 37;
    taiSaveReachRecord(5);
    mtBall->meetFrames = 0;
    EXPECT_EQ(actBallMeetFrames(5), 37);
}

TEST_F(BallMeet, MeetStepCappedToTheUsablePath) {
    struct Case {
        float base;
        int32_t steps, want;
    };
    const Case cases[] = {{1.0f, 300, 223}, {1.0f, 223, 223}, {1.0f, 100, 100}, {1.2f, 200, 186}, {1.2f, 186, 186}};
    for (const Case& c : cases) {
        sysMotionBankPtr->baseFrameStep = c.base;
        mtBall->meetSteps = c.steps;
        EXPECT_EQ(actBallPredFramesCapped(), c.want) << c.base << " " << c.steps;
    }
}

class RunOnDir : public BallMeet {
protected:
    // The person runs along +x at speed; the ball at direction a, distance 500.
    void running(int32_t speed, uint32_t ballAngle, uint16_t ballDir) {
        play(554, 10.0f);
        p->runSpeed = speed;
        p->facing = p->moveDir = 0;
        p->angleToBall = uint16_t(ballAngle);
        mtBall->dir = ballDir;
    }
    // Predicted point i at direction a from the person.
    void point(int i, uint32_t a) {
        const float r = float(a) * 6.28318531f / 65536.0f;
        mtBall->predX[i] = p->pos[0] + 500.0f * std::cos(r);
        mtBall->predZ[i] = p->pos[2] - 500.0f * std::sin(r);
    }
    void allPoints(uint32_t a) {
        for (int i = 0; i < BALL_PREDICT_STEPS; i++) point(i, a);
    }
    uint32_t dirToPoint(int i) const { return mtAngleTo(p->pos[0], p->pos[2], mtBall->predX[i], mtBall->predZ[i]); }
};
constexpr uint32_t kPoint = 0xFFFFFFFFu;  // the direction to the predicted points

TEST_F(RunOnDir, RunOnChoices) {
    struct Case {
        const char* name;
        int motion;
        float frame;
        int32_t speed;
        uint32_t ballAngle, points, dir;
        uint16_t ballDir, facing, moveDir;
        uint32_t want;
    };
    const Case cases[] = {
        {"motion 46: the facing", 46, 10.0f, 5000, 0, 0, 0, 0, 7000, 0, 7000},
        {"fast, ball ahead: along the run", 554, 10.0f, 5000, 48 * 256, 60 * 256, 0, 0, 0, 1000, 1000},
        {"fast, ball at 49, its way and point ahead", 554, 10.0f, 5000, 49 * 256, 32 * 256, 0, 32 * 256, 0, 1000, 1000},
        {"slow, ball ahead: the point (a < 40)", 554, 10.0f, 3584, 48 * 256, 30 * 256, 30 * 256, 0, 0, 0, kPoint},
        {"ball against its way, near the facing", 554, 10.0f, 1000, 16 * 256, 70 * 256, 0, 32768 + 16 * 256, 0, 0,
         16 * 256},
        {"no point fits: the point at count, too far: facing", 554, 10.0f, 1000, 100 * 256, 64 * 256, 0, 0, 0, 0, 0},
        {"ball near the facing, fast, point 22 off: the ball", 554, 10.0f, 3100, 10 * 256, 22 * 256, 22 * 256, 0, 0,
         0, 10 * 256},
        {"the same at 3072: the point", 554, 10.0f, 3072, 10 * 256, 22 * 256, 22 * 256, 0, 0, 0, kPoint},
        {"ball near the facing, point 33 off, ball against its way: the ball", 554, 10.0f, 1000, 10 * 256, 33 * 256,
         33 * 256, 10 * 256 + 32768, 0, 0, 10 * 256},
        {"the same with the ball's way 95 off: the point", 554, 10.0f, 1000, 10 * 256, 33 * 256, 33 * 256,
         10 * 256 + 95 * 256, 0, 0, kPoint},
    };
    for (const Case& c : cases) {
        running(c.speed, c.ballAngle, c.ballDir);
        play(c.motion, c.frame);
        p->facing = c.facing;
        p->moveDir = c.moveDir;
        allPoints(c.points);
        EXPECT_EQ(actChooseRunDir(5, c.dir, 10), c.want == kPoint ? dirToPoint(10) : c.want) << c.name;
    }
}

// The first point near both dir and the facing; one near dir alone does not count.
TEST_F(RunOnDir, FirstPointNearDirAndFacing) {
    running(1000, 100 * 256, 0);
    allPoints(41 * 256);  // 41 off the facing: not near enough
    point(10, 30 * 256);
    EXPECT_EQ(actChooseRunDir(5, 41 * 256, 10), dirToPoint(10));
    // A point 40 off the facing is too far to run on to.
    uint32_t k = 39 * 256;
    while (k < 41 * 256 && mtAngleDiffAbs(0, mtAngleTo(p->pos[0], p->pos[2], p->pos[0] + 500.0f * std::cos(float(k) * 6.28318531f / 65536.0f), p->pos[2] - 500.0f * std::sin(float(k) * 6.28318531f / 65536.0f))) != 40) k += 8;
    ASSERT_LT(k, 41u * 256);
    allPoints(k);
    EXPECT_EQ(actChooseRunDir(5, k, 10), 0u) << "40 off: the facing";
}

// The turn-on motions from frame 6: halfway from the ball to where it will be.
TEST_F(RunOnDir, HalfwayForTheTurnOnMotions) {
    for (int m : {374, 375, 463, 464}) {
        running(1000, 10 * 256, 0);
        play(m, 6.0f);
        allPoints(30 * 256);
        EXPECT_EQ(actChooseRunDir(5, 0, 10), 10 * 256 + (dirToPoint(10) - 10 * 256) / 2) << m;
        running(1000, 65536 - 10 * 256, 0);
        play(m, 6.0f);
        allPoints(10 * 256);
        const uint32_t half = (dirToPoint(10) + 10 * 256) / 2;  // the turn across 0, halved
        EXPECT_EQ(actChooseRunDir(5, 0, 10), (65536 - 10 * 256 + half) & 0xFFFFu) << m << ": the shorter way across 0";
        EXPECT_LT(half, 16384u);
        play(m, 5.9f);
        EXPECT_NE(actChooseRunDir(5, 0, 10), 0u) << m << " before frame 6";
    }
}

// With count 0 only the first predicted point is looked at; a large count
// stops at the path's end.
TEST_F(RunOnDir, CountBoundsThePointsLookedAt) {
    running(1000, 100 * 256, 0);
    allPoints(20 * 256);
    point(0, 36 * 256);  // first point: within 40 of the facing, not within 32 of dir
    point(1, 8 * 256);   // a fitting point, one step later
    EXPECT_EQ(actChooseRunDir(5, 0, 0), uint32_t(mtAngleTo(p->pos[0], p->pos[2], mtBall->predX[0], mtBall->predZ[0])));
    EXPECT_EQ(actChooseRunDir(5, 0, 1), uint32_t(mtAngleTo(p->pos[0], p->pos[2], mtBall->predX[1], mtBall->predZ[1])));
    allPoints(60 * 256);
    point(BALL_PREDICT_STEPS - 1, 5 * 256);
    EXPECT_EQ(actChooseRunDir(5, 0, 5000),
              uint32_t(mtAngleTo(p->pos[0], p->pos[2], mtBall->predX[BALL_PREDICT_STEPS - 1],
                                 mtBall->predZ[BALL_PREDICT_STEPS - 1])));
}

// At or after the section end the height halves each frame; before it the
// body comes down by the section end.
TEST_F(BallMeet, LandingVelocity) {
    header(300).sectionEnd = 10;  // S1 = 20
    struct Case {
        float frame, y, velY;
    };
    const Case cases[] = {{20.0f, -30.0f, -15.0f}, {25.0f, -8.0f, -4.0f}, {10.0f, -30.0f, -3.0f}, {19.5f, -30.0f, -60.0f}};
    for (const Case& c : cases) {
        play(300, c.frame);
        p->pos[1] = c.y;
        actSetLandingVelY(5);
        EXPECT_FLOAT_EQ(p->velY, c.velY) << c.frame;
    }
}

// After the event the body settles back by 2 a frame, nearer than 2 at once.
TEST_F(BallMeet, AfterTheEventTheBodySettles) {
    header(300).eventFrame = 5;  // E = 10
    struct Case {
        float y, want;
    };
    const Case cases[] = {{1.5f, 0.0f}, {5.0f, 3.0f}, {-5.0f, -3.0f}, {-1.5f, 0.0f}, {2.0f, 0.0f}, {-2.0f, 0.0f}};
    for (const Case& c : cases) {
        play(300, 11.0f);
        p->pos[1] = c.y;
        p->velY = 7.0f;
        actJumpToBallHeight(5);
        EXPECT_FLOAT_EQ(p->pos[1], c.want) << c.y;
        EXPECT_FLOAT_EQ(p->velY, 0.0f);
    }
}

// Up to the event: a ball above the reach limit (148 + body size) x 96 / 183
// draws the body toward its height at t + 1 over t + 1 frames, at most 2
// base steps a frame; a lower ball leaves the body alone.
TEST_F(BallMeet, TowardTheBallsHeightUpToTheEvent) {
    header(300).eventFrame = 10;  // E = 20; at frame 10, t = 10
    SquadParamRecord* sq = mtPersonSquad(p);
    struct Case {
        uint32_t bodySize;
        float atT, atT1, base;
        bool jumps;
    };
    const Case cases[] = {
        {0, -78.0f, -11.0f, 1.0f, true},    // limit -77: the ball higher, jump
        {0, -77.0f, -11.0f, 1.0f, true},    // at the limit: still in reach
        {0, -76.9f, -11.0f, 1.0f, false},   // lower: nothing
        {63, -110.0f, -11.0f, 1.0f, true},  // limit (-211 x 96 / 183) = -110
        {63, -109.0f, -11.0f, 1.0f, false},
        {0, -78.0f, -110.0f, 1.0f, true},   // capped at 2 a frame
        {0, -78.0f, -110.0f, 2.0f, true},   // 2 base steps
        {0, -78.0f, 55.0f, 1.0f, true},
    };
    for (const Case& c : cases) {
        sysMotionBankPtr->baseFrameStep = c.base;
        sq->ability[9] = c.bodySize << 14;
        play(300, 10.0f);
        p->pos[1] = 0.0f;
        p->velY = 9.0f;
        ballPath(0.0f, 0.0f, -28.0f);
        mtBall->predY[10] = c.atT;
        mtBall->predY[11] = c.atT1;
        mtMotionStepSpeed(p, 300, 0);
        const float body = BodyPoint[1];
        actJumpToBallHeight(5);
        if (!c.jumps) {
            EXPECT_FLOAT_EQ(p->velY, 9.0f) << "untouched, " << c.atT;
            EXPECT_FLOAT_EQ(p->pos[1], 0.0f) << c.atT;
            continue;
        }
        float v = (c.atT1 - body) / 11.0f;
        v = v > 2.0f * c.base ? 2.0f * c.base : v < -2.0f * c.base ? -2.0f * c.base : v;
        EXPECT_FLOAT_EQ(p->velY, v) << c.atT << " / " << c.atT1;
        EXPECT_FLOAT_EQ(p->pos[1], v) << c.atT;
    }
}

// An event far past the path reads its last point, not the words after it.
TEST_F(BallMeet, HeightStepsClampedToThePath) {
    header(300).eventFrame = 200;  // t = 400 at frame 0
    play(300, 0.0f);
    ballPath(0.0f, 0.0f, -100.0f);
    mtBall->predZ[400 + 1 - BALL_PREDICT_STEPS] = 5000.0f;  // where predY[401] would read
    mtMotionStepSpeed(p, 300, 0);
    const float body = BodyPoint[1];
    actJumpToBallHeight(5);
    EXPECT_FLOAT_EQ(p->velY, (-100.0f - body) / 401.0f);
}

}  // namespace
