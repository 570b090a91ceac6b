// The goal region, the ball against the net's faces and limits, the contact
// reports, and the cloth of the net: pushed, frozen, relaxed and reset.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/goal.h"
#include "match/core/goalnet.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "render/goalnet.h"
#include "runtime/fade.h"
#include "runtime/motion.h"
#include "support/match.h"

namespace {

class Goal : public ::testing::Test {
protected:
    void SetUp() override {
        sysMotionBankReset();
        sysFadeReset();
        mtMatchStateReset();
        mtRandomReset();
        mtGoalStateReset();
        ballReset();
        mtGoalInit();
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    }
};

void liveFrame() {
    ballUpdateInPlay();
    mtGoalFrameStep();
}

// A ball in flight from (x, y, z) with the given heading, speed and vertical speed.
void launch(float x, float y, float z, uint16_t dir, int32_t speed, float vy) {
    ballPlace(x, z);
    BallRecord& b = *mtBall;
    b.pos[1] = y;
    b.dir = dir;
    b.speed = speed;
    b.vertSpeed = vy;
    b.state = BALL_FLIGHT;
}

// The region a move from one ball position to the next gives, from a start region.
int regionAfterMove(const float* from, const float* to, int start) {
    mtBall->pos[0] = from[0], mtBall->pos[1] = from[1], mtBall->pos[2] = from[2];
    mtGoalUpdateRegion();
    mtGoal.region = int8_t(start);
    mtBall->pos[0] = to[0], mtBall->pos[1] = to[1], mtBall->pos[2] = to[2];
    mtGoalUpdateRegion();
    return mtGoal.region;
}

float netDisplacement() {
    float m = 0.0f;
    for (const NetPoint& p : mtNet.points)
        for (int i = 0; i < 3; i++) m = std::fmax(m, std::fabs(p.v[i] - p.rest[i]));
    return m;
}

bool netExactlyAtRest() {
    for (const NetPoint& p : mtNet.points)
        for (int i = 0; i < 3; i++)
            if (p.v[i] != p.rest[i] || p.vel[i] != 0.0f) return false;
    return true;
}

// A shot that ends in the back of the net (rolling in low at the middle).
void shootIntoBackNet(int frames) {
    launch(13500.0f, -100.0f, 100.0f, 0, 6000, 0.0f);
    for (int f = 0; f < frames; f++) liveFrame();
}

TEST_F(Goal, RegionFromTheGoalLineCrossing) {
    struct Case {
        const char* what;
        float from[3], to[3];
        int start, region;
    };
    const Case kCases[] = {
        {"in through the mouth", {13400, -100, 0}, {13460, -100, 0}, 0, 1},
        {"just inside a post", {13400, -100, 939}, {13460, -100, 939}, 0, 1},
        {"just outside a post", {13400, -100, 940}, {13460, -100, 940}, 0, -1},
        {"at the height of the bar", {13400, -624, 0}, {13460, -624, 0}, 0, 1},
        {"over the bar", {13400, -700, 0}, {13460, -700, 0}, 0, -1},
        {"wide of the goal", {13400, -28, 3000}, {13460, -28, 3000}, 0, -1},
        {"the goal at -x, in", {-13400, -100, -300}, {-13460, -100, -300}, 0, 1},
        {"the goal at -x, over", {-13400, -900, 0}, {-13460, -900, 0}, 0, -1},
        {"back out into the field", {13500, -100, 0}, {13400, -100, 0}, 1, 0},
        {"moving behind the line, no crossing", {13500, -100, 0}, {13520, -100, 0}, 0, 0},
        {"still inside, no crossing", {13500, -100, 0}, {13520, -100, 0}, 1, 1},
        {"still behind, no crossing", {13500, -700, 0}, {13520, -700, 0}, -1, -1},
    };
    for (const Case& c : kCases) EXPECT_EQ(regionAfterMove(c.from, c.to, c.start), c.region) << c.what;
}

// A ball driven at each face of the net from inside is turned back before the
// net's last limits, and the face it hit is the one reported.
TEST_F(Goal, NetFacesTurnTheBallBack) {
    struct Case {
        const char* what;
        float x, y, z;
        uint16_t dir;
        int32_t speed;
        float vy;
        uint32_t face;  // contact-mask bit
        int axis;       // pitch axis the ball drives along
        float sign;     // its direction along that axis
        float limit;    // never reached along that axis
    };
    const Case kCases[] = {
        {"back net, low", 13600, -100, 0, 0, 6000, 0, 1, 0, 1, 14430},
        {"back net, high", 13600, -450, 300, 0, 6000, -500, 1, 0, 1, 14430},
        {"side net at +z", 13700, -200, 500, 49152, 5000, -200, 8, 2, 1, 1902},
        {"side net at -z", 13700, -200, -500, 16384, 5000, -200, 4, 2, -1, 1902},
        {"roof", 13650, -300, 200, 0, 500, -7000, 2, 1, -1, 700},
        {"back net of the goal at -x", -13600, -100, 0, 32768, 6000, 0, 1, 0, -1, 14430},
    };
    for (const Case& c : kCases) {
        SetUp();
        launch(c.x, c.y, c.z, c.dir, c.speed, c.vy);
        uint32_t seen = 0;
        float deepest = -1e9f;
        bool turned = false;
        for (int f = 0; f < 150; f++) {
            liveFrame();
            const BallRecord& b = *mtBall;
            seen |= mtGoal.contactMask;
            deepest = std::fmax(deepest, c.sign * b.pos[c.axis]);
            const float v = c.axis == 0 ? float(mtCosMul(b.dir, b.speed))
                            : c.axis == 2 ? float(mtNegSinMul(b.dir, b.speed))
                                          : b.vertSpeed;
            if (c.sign * v < 0.0f) turned = true;
        }
        EXPECT_TRUE(seen & c.face) << c.what;
        EXPECT_TRUE(turned) << c.what;
        EXPECT_LT(deepest, c.limit) << c.what;
        EXPECT_EQ(mtGoal.region, 1) << c.what;
    }
}

// Launched high enough to fall past the crossbar's top (680 up) beyond the
// line: from 720 up the falling ball strikes the bar.
TEST_F(Goal, BallOverTheBarRollsOnTheOuterRoof) {
    launch(13300.0f, -760.0f, 0.0f, 0, 3000, 0.0f);
    float lowest = -1e9f, highest = 1e9f;
    for (int f = 0; f < 60; f++) {
        liveFrame();
        if (f >= 20) {
            lowest = std::fmax(lowest, mtBall->pos[1]);
            highest = std::fmin(highest, mtBall->pos[1]);
        }
    }
    EXPECT_EQ(mtGoal.region, -1);
    EXPECT_EQ(mtGoal.contactMask, 2) << "the roof carries the ball";
    EXPECT_GT(mtBall->pos[0], 13600.0f) << "it rolls on toward the back";
    EXPECT_LT(lowest, -630.0f) << "it never sinks through the roof";
    EXPECT_GT(highest, -700.0f) << "nor bounces off it";
    EXPECT_EQ(mtGoal.packedState, 2 * 16 + 0);
    EXPECT_EQ(mtGoal.goalEvent, 1) << "touching the net from behind the line";
}

TEST_F(Goal, ContactOnTheSameFaceIsReportedOnce) {
    launch(13800.0f, -100.0f, 0.0f, 0, 3000, 0.0f);
    int frame = 0;
    while (!(mtGoal.contactMask & 1) && frame++ < 60) liveFrame();
    ASSERT_TRUE(mtGoal.contactMask & 1);
    EXPECT_EQ(mtPlayCase->current.person, 255) << "a net hit leaves no kicker";
    EXPECT_EQ(mtPlayCase->current.code, 11u);
    EXPECT_EQ(mtGoalGetStrongestContact(), 5) << "the back net from inside";

    mtPlayCase->current.person = 7;
    mtPlayCase->current.code = 0;
    for (int f = 0; f < 5; f++) {
        liveFrame();
        ASSERT_TRUE(mtGoal.contactMask & 1);
    }
    // The commit drops a case of code 0 (person 0), so a repeated net note
    // would be the only way back to 255.
    EXPECT_NE(mtPlayCase->current.person, 255) << "the same face in the next frames is not reported again";
    EXPECT_EQ(mtPlayCase->current.code, 0u);

    // Given a contact mask that lacks the back, the same touch is new again.
    const uint32_t mask = mtGoalFrameContacts(1, 0, 0);
    EXPECT_TRUE(mask & 1);
    EXPECT_EQ(mtPlayCase->current.person, 255);
}

TEST_F(Goal, FrameHitsGoToThePlayCase) {
    struct Case {
        uint32_t code;
        uint8_t guard;
        uint32_t caseCode;
    };
    const Case kCases[] = {{1, 0, 11}, {2, 0, 11}, {3, 0, 11}, {4, 0, 11}, {2, 1, 16}};
    for (const Case& c : kCases) {
        mtPlayCase->current.person = 9;
        mtPlayCase->current.stage = 1;
        ReceptionGuard = c.guard;
        mtGoalReportFrameHit(c.code);
        EXPECT_EQ(mtGoal.frameHitCode, c.code);
        EXPECT_EQ(mtPlayCase->current.person, 255) << "code " << c.code;
        EXPECT_EQ(mtPlayCase->current.stage, 0);
        EXPECT_EQ(mtPlayCase->current.code, c.caseCode) << "code " << c.code << " guard " << int(c.guard);
    }
    ReceptionGuard = 0;
}

// Pressed into a side net or the roof, the ball cannot leave the goal round
// a post or over the bar: its way back to the pitch is cut; through the mouth it is not.
TEST_F(Goal, NoWayOutRoundThePostsOrOverTheBar) {
    struct Case {
        const char* what;
        float pos[3];
        uint32_t face;
        bool stopped;
    };
    const Case kCases[] = {
        {"deep in the side net at +z", {13500, -100, 1000}, 8, true},
        {"deep in the side net at -z", {13500, -100, -1000}, 4, true},
        {"up in the roof", {13500, -700, 0}, 2, true},
        {"against the side net, inside the posts", {13500, -100, 960}, 8, false},
    };
    for (const Case& c : kCases) {
        SetUp();
        ballPlace(c.pos[0], c.pos[2]);
        mtBall->pos[1] = c.pos[1];
        const float vel[3] = {-20.0f, 0.0f, 0.0f};  // back toward the pitch
        std::memcpy(mtGoal.ctx[GOAL_CTX_POS], c.pos, sizeof c.pos);
        std::memcpy(mtGoal.ctx[GOAL_CTX_PREV], c.pos, sizeof c.pos);
        std::memcpy(mtGoal.ctx[GOAL_CTX_VEL], vel, sizeof vel);
        const uint32_t mask = mtGoalFrameContacts(1, 15, 0);
        EXPECT_TRUE(mask & c.face) << c.what;
        if (c.stopped) {
            EXPECT_EQ(mtGoal.ctx[GOAL_CTX_CORR][0], 0.0f) << c.what;
            EXPECT_GE(mtGoal.ctx[GOAL_CTX_VEL][0], 0.0f) << c.what;
        } else {
            EXPECT_LT(mtGoal.ctx[GOAL_CTX_VEL][0], -10.0f) << c.what;
        }
    }
}

// The headless match: a scripted shot from the edge of the box ends in the
// net, the goal module reports the ball in the goal against the net, and once
// the ball is back on the centre spot the net settles and is put exactly at rest.
TEST_F(Goal, ScriptedShotInAHeadlessMatchEndsInTheNet) {
    c9MatchStart(0, 1);
    MatchRun run;
    while (!(mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY) && run.frames < 3000) c9MatchFrame(run);
    ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_1_OPEN_PLAY) << "the match reaches open play";

    // The keeper of that goal is caught up the pitch, as a beaten keeper
    // would be: his save is the keepers' own business, not this one's.
    mtPersons[12].pos[0] = mtPersons[12].targetX = 0.0f;
    mtPersons[12].pos[2] = mtPersons[12].targetZ = 3000.0f;
    ballPlace(11000.0f, 200.0f);
    ballKick(0, 0, 14000, 16, 0);
    bool reported = false;
    float deepest = 0.0f;
    for (int f = 0; f < 200 && !reported; f++) {
        c9MatchFrame(run);
        reported = *mtGoalGetEvent() == 1;
    }
    ASSERT_TRUE(reported) << "the goal event is raised";
    EXPECT_EQ(mtGoalGetRegion(), 1);
    EXPECT_EQ(mtGoalGetInNet(), 1);
    for (int f = 0; f < 20; f++) {
        c9MatchFrame(run);
        deepest = std::fmax(deepest, netDisplacement());
    }
    EXPECT_GT(deepest, 40.0f) << "the net gives under the ball";

    ballPlace(0.0f, 0.0f);
    bool rested = false;
    for (int f = 0; f < 300 && !rested; f++) {
        c9MatchFrame(run);
        rested = !mtGoalGetInNet() && netExactlyAtRest();
    }
    EXPECT_TRUE(rested) << "the net comes back to rest";
    EXPECT_EQ(mtGoalGetRegion(), 0);
    EXPECT_EQ(*mtGoalGetEvent(), 0);
}

TEST_F(Goal, NetDeformsUnderTheBallAndRelaxesBack) {
    shootIntoBackNet(40);
    EXPECT_EQ(mtGoal.inNet, 1);
    EXPECT_TRUE(mtGoal.netFlags & 1);
    const float pushed = netDisplacement();
    EXPECT_GT(pushed, 60.0f);
    // The pushed points lie behind the rest plane of the back net, not in front.
    int behind = 0;
    for (int i = 0; i < 119; i++)
        if (mtNet.points[i].v[0] > mtNet.points[i].rest[0] + 5.0f) behind++;
    EXPECT_GT(behind, 0);
    // Points held at the ground and on the frame never move.
    for (int i = 0; i < NET_POINTS; i++) {
        if (mtNet.points[i].movable) continue;
        for (int a = 0; a < 3; a++) EXPECT_EQ(mtNet.points[i].v[a], mtNet.points[i].rest[a]) << i;
    }

    ballPlace(0.0f, 0.0f);
    int frames = 0;
    while (mtGoal.inNet && frames++ < 400) liveFrame();
    EXPECT_LT(frames, 400);
    EXPECT_TRUE(netExactlyAtRest());
    EXPECT_EQ(mtGoal.netFlags, 0);
    // The frame ribbons follow the rim corners, each with its edge 12 lower.
    const float* rim0 = fxGoalNetFrameElement(0);
    const float* rim1 = fxGoalNetFrameElement(1);
    const float* top = fxGoalNetFrameElement(2);
    EXPECT_FLOAT_EQ(rim1[1], rim0[1] + 12.0f);
    EXPECT_FLOAT_EQ(top[0], mtNet.points[0].rest[0]);
    EXPECT_FLOAT_EQ(top[1], mtNet.points[0].rest[1]);
}

TEST_F(Goal, PackedNetComesBackAsTheLiveNetGoesOn) {
    shootIntoBackNet(40);
    ASSERT_GT(netDisplacement(), 60.0f);
    mtNet.points[40].free = 0;
    std::vector<uint8_t> image(NET_PACK_BYTES);
    mtNetPack(image.data());
    // Packing rounds the live net to its image: what stays live is what comes back.
    for (const NetPoint& p : mtNet.points)
        for (int a = 0; a < 3; a++) {
            const float q = (p.v[a] - p.rest[a]) * 32.0f;
            ASSERT_EQ(q, std::round(q));
        }
    std::vector<float> live;
    for (const NetPoint& p : mtNet.points) live.insert(live.end(), {p.v[0], p.v[1], p.v[2], p.vel[0], p.vel[1], p.vel[2]});

    std::vector<uint8_t> again(NET_PACK_BYTES);
    mtNetPack(again.data());
    EXPECT_EQ(again, image) << "a packed net packs to the same image";
    for (int f = 0; f < 30; f++) mtNetRelax(0, 1.0f);
    const std::vector<float> goneOn = [] {
        std::vector<float> v;
        for (const NetPoint& p : mtNet.points) v.insert(v.end(), {p.v[0], p.v[1], p.v[2], p.vel[0], p.vel[1], p.vel[2]});
        return v;
    }();
    mtNet.points[40].free = 1;
    mtNetUnpack(image.data());
    std::vector<float> back;
    for (const NetPoint& p : mtNet.points) back.insert(back.end(), {p.v[0], p.v[1], p.v[2], p.vel[0], p.vel[1], p.vel[2]});
    EXPECT_EQ(back, live);
    EXPECT_EQ(mtNet.points[40].free, 0);
    EXPECT_EQ(mtNet.points[41].free, 1);
    for (int f = 0; f < 30; f++) mtNetRelax(0, 1.0f);
    std::vector<float> replayed;
    for (const NetPoint& p : mtNet.points)
        replayed.insert(replayed.end(), {p.v[0], p.v[1], p.v[2], p.vel[0], p.vel[1], p.vel[2]});
    EXPECT_EQ(replayed, goneOn);

    // Steps beyond the image's range stop at its ends instead of wrapping.
    mtNet.points[10].vel[0] = 1e6f;
    mtNet.points[10].vel[1] = -1e6f;
    mtNetPack(image.data());
    EXPECT_FLOAT_EQ(mtNet.points[10].vel[0], 32767.0f / 1024.0f);
    EXPECT_FLOAT_EQ(mtNet.points[10].vel[1], -32.0f);
}

// Whatever moved the net last, it stands on its image's steps: a snapshot
// taken then packs it without moving a point, so a match that takes
// snapshots plays on as one that takes none.
TEST_F(Goal, PackingTheNetAfterAnyMoveChangesNothing) {
    struct Case {
        const char* move;
        void (*step)(int k);  // k: the step's number, for a push that goes deeper each time
    };
    const Case kCases[] = {
        {"the ball's push", [](int) {
             mtBall->pos[0] += 7.0f;
             mtNetBallPush(15);
         }},
        {"a body's push", [](int k) { mtGoalBodyPush(13990.0f + 7.0f * float(k), -300.0f, 0.0f, 0); }},
        {"relaxing with the ball in", [](int) { mtNetRelax(0, 1.0f); }},
        {"relaxing once the ball has left", [](int) { mtNetRelax(1, 1.0f); }},
    };
    auto live = [] {
        std::vector<float> v;
        for (const NetPoint& p : mtNet.points) v.insert(v.end(), {p.v[0], p.v[1], p.v[2], p.vel[0], p.vel[1], p.vel[2]});
        return v;
    };
    for (const Case& c : kCases) {
        SetUp();
        shootIntoBackNet(20);
        ASSERT_GT(netDisplacement(), 20.0f) << c.move;
        for (int k = 0; k < 6; k++) {
            const std::vector<float> before = live();
            c.step(k);
            const std::vector<float> moved = live();
            ASSERT_NE(moved, before) << c.move << ": nothing moved, step " << k;
            std::vector<uint8_t> image(NET_PACK_BYTES);
            mtNetPack(image.data());
            ASSERT_EQ(live(), moved) << c.move << ", step " << k;
        }
    }
}

TEST_F(Goal, UnbuiltNetPacksToZeros) {
    mtNet.built = 0;
    std::vector<uint8_t> image(NET_PACK_BYTES, 0xee);
    mtNetPack(image.data());
    EXPECT_EQ(image, std::vector<uint8_t>(NET_PACK_BYTES, 0));
    mtNetUnpack(image.data());  // nothing to put back, nothing touched
}

TEST_F(Goal, FrozenNetKeepsItsShapeWhileTheBallPushes) {
    mtGoalNetSetFreeze(1);
    shootIntoBackNet(40);
    ASSERT_GT(netDisplacement(), 40.0f) << "the ball still pushes a frozen net";
    float before[NET_POINTS][3];
    for (int i = 0; i < NET_POINTS; i++) std::memcpy(before[i], mtNet.points[i].v, sizeof before[i]);
    ballPlace(0.0f, 0.0f);
    for (int f = 0; f < 30; f++) liveFrame();
    for (int i = 0; i < NET_POINTS; i++)
        for (int a = 0; a < 3; a++) ASSERT_EQ(mtNet.points[i].v[a], before[i][a]) << "point " << i;
    mtGoalNetSetFreeze(0);
    for (int f = 0; f < 400 && mtGoal.inNet; f++) liveFrame();
    EXPECT_TRUE(netExactlyAtRest()) << "unfrozen, it relaxes";
}

TEST_F(Goal, RelaxationFactorZeroLeavesThePointsWherePushed) {
    shootIntoBackNet(40);
    float before[NET_POINTS][3];
    for (int i = 0; i < NET_POINTS; i++) std::memcpy(before[i], mtNet.points[i].v, sizeof before[i]);
    const int stretched = mtNetRelax(0, 0.0f);
    EXPECT_GT(stretched, 0) << "the springs still feel the stretch";
    for (int i = 0; i < NET_POINTS; i++)
        for (int a = 0; a < 3; a++) ASSERT_EQ(mtNet.points[i].v[a], before[i][a]) << "point " << i;
    // With the full factor the same net moves.
    mtNetRelax(0, 1.0f);
    EXPECT_NE(std::memcmp(before[60], mtNet.points[60].v, sizeof before[60]), 0);
}

TEST_F(Goal, RelaxationNeverMovesAPointFasterThan20) {
    mtNet.points[59].v[0] += 900.0f;  // torn far out of shape
    mtNet.points[60].v[2] -= 900.0f;
    for (int step = 0; step < 3; step++) {
        mtNetRelax(0, 1.0f);
        for (const NetPoint& p : mtNet.points)
            for (float v : p.vel) ASSERT_LE(std::fabs(v), 20.0f);
    }
}

TEST_F(Goal, NetAtRestRelaxesNothingAndResetsOnRequest) {
    EXPECT_EQ(mtNetRelax(0, 1.0f), 0) << "no spring stretched";
    EXPECT_TRUE(netExactlyAtRest());
    // A whole frame with the ball far away: nothing to do, no contact.
    liveFrame();
    EXPECT_TRUE(netExactlyAtRest());
    EXPECT_EQ(mtGoal.inNet, 0);

    shootIntoBackNet(30);
    ASSERT_GT(netDisplacement(), 20.0f);
    mtGoalNetSetRestFlag();
    mtGoalNetSetFreeze(1);
    ballPlace(0.0f, 0.0f);
    mtGoalFrameStep();
    EXPECT_TRUE(netExactlyAtRest());
    EXPECT_EQ(mtGoal.inNet, 0);
    EXPECT_EQ(mtGoal.netFreeze, 0) << "a reset unfreezes the net";
    EXPECT_EQ(mtGoal.restRequest, 0);
}

TEST_F(Goal, NetBuildTiesTheClothTogether) {
    EXPECT_EQ(mtNet.built, 1);
    EXPECT_EQ(mtNetBuildSprings(&mtNet), NET_SPRINGS);
    int movable = 0;
    for (const NetPoint& p : mtNet.points) movable += p.movable;
    // Back 119 less its 17 ground points, roof 68 less the 17 on the bar,
    // each side 24 less the post and ground points (9), and the two inner supports.
    EXPECT_EQ(movable, 102 + 51 + 15 + 15 + 2);
    EXPECT_EQ(movable, NET_MOVABLE_POINTS) << "the snapshot image keeps each movable point";
    for (const NetSpring& s : mtNet.springs) {
        ASSERT_LT(s.a, NET_POINTS);
        ASSERT_LT(s.b, NET_POINTS);
        ASSERT_NE(s.a, s.b);
        ASSERT_GT(s.rest, 0.0f);
        ASSERT_NEAR(s.rest2, s.rest * s.rest, s.rest2 * 1e-5f);
    }
    // The shared mesh's numbering the cloth is built on.
    uint16_t q[4];
    fxNetQuadVertices(0, q);
    EXPECT_EQ((std::array<uint16_t, 4>{q[0], q[1], q[2], q[3]}), (std::array<uint16_t, 4>{7, 8, 0, 1}));
    fxNetQuadVertices(99, q);
    EXPECT_EQ((std::array<uint16_t, 4>{q[0], q[1], q[2], q[3]}), (std::array<uint16_t, 4>{126, 7, 122, 0}));
    EXPECT_FLOAT_EQ(mtNet.points[6].rest[1], 0.0f);
    EXPECT_FLOAT_EQ(mtNet.points[3].rest[1], -320.0f);
}

TEST_F(Goal, RoofHeightFollowsTheRimSag) {
    struct Case {
        float x, z, height;
    };
    const Case kCases[] = {
        {13440, 0, -640},           // on the crossbar
        {13906, 0, -568},           // back of the roof over column 8: sag 72
        {13906, -951, -640},        // over a support
        {13673, 0, -604},           // half way back
        {13906, 1200, -640},        // outside the goal's width
    };
    for (const Case& c : kCases) EXPECT_NEAR(mtNetRoofHeight(c.x, c.z), c.height, 0.05f) << c.x << ", " << c.z;
    EXPECT_FLOAT_EQ(mtNetSagAt(8), 72.0f);
    EXPECT_FLOAT_EQ(mtNetSagAt(2), 48.0f);
    EXPECT_FLOAT_EQ(mtNetSagAt(11), 0.0f);
    EXPECT_EQ(mtNetRoofSlopeZ(13906, 1000), 0.0f);
    EXPECT_GT(mtNetRoofSlopeZ(13906, -800), 0.0f) << "the roof falls toward the middle of a span";
}

TEST_F(Goal, BodiesPushTheNetFromTheirSide) {
    struct Case {
        float x, z;
        uint32_t angle;
        uint32_t part;
        uint8_t dir;
    };
    const Case kCases[] = {
        {13000, 0, 0, 0, 0},          // still on the pitch
        {13800, 0, 0, 13, 1},         // in the goal, facing its back
        {13800, 0, 32768, 12, 255},   // facing the pitch
        {-13800, 0, 32768, 13, 1},    // the goal at -x, facing its back
    };
    for (const Case& c : kCases) {
        uint8_t dir = 0;
        EXPECT_EQ(mtGoalBodySide(c.x, c.z, c.angle, &dir), c.part) << c.x << " " << c.angle;
        EXPECT_EQ(dir, c.dir) << c.x << " " << c.angle;
    }
    mtGoalBodyPush(13990.0f, -300.0f, 0.0f, 0);
    EXPECT_EQ(mtGoal.inNet, 1);
    EXPECT_EQ(mtGoalActiveKind(), 4u) << "a body in the net softens it";
    EXPECT_GT(netDisplacement(), 10.0f);
}

TEST_F(Goal, PinNearHoldsTheNearbyPoints) {
    float at[3] = {13906.0f, -640.0f, -951.0f};  // vertex 0, the roof's back corner
    const int held = mtNetPinNear(at);
    EXPECT_GT(held, 0);
    EXPECT_LE(held, 16);
    EXPECT_EQ(mtNet.points[0].free, 0);
    float far[3] = {0.0f, -28.0f, 0.0f};
    EXPECT_EQ(mtNetPinNear(far), 0);
}

TEST_F(Goal, ReplayTakesTheRegionFromItsFramesAndGivesTheLiveOneBack) {
    shootIntoBackNet(30);
    ASSERT_EQ(mtGoal.region, 1);
    mtSetSeqState(SEQ_1_SITUATION, SIT_11_REPLAY);
    mtGoalFrameStep();
    EXPECT_EQ(mtGoal.replaySource, 1);
    EXPECT_EQ(mtGoal.region, 0) << "the replay frames are empty";
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    mtGoalUpdateRegion();
    EXPECT_EQ(mtGoal.replaySource, 0);
    EXPECT_EQ(mtGoal.region, 1) << "the live region is back";
}

TEST_F(Goal, FadeFromADarkScreenPutsTheNetAtRest) {
    struct Case {
        const char* what;
        uint32_t firstMode;  // a fade run to its end first
        uint32_t nextMode;
        uint8_t request;
    };
    const Case kCases[] = {
        {"fade-in after a fade-out", 1, 0, 1},
        {"fade-out after a finished fade-in", 0, 1, 0},
    };
    for (const Case& c : kCases) {
        SetUp();
        while (!sysFade(c.firstMode, 64)) sysFadeStep();
        mtGoalUpdateRegion();
        mtGoal.restRequest = 0;
        sysFade(c.nextMode, 64);
        mtGoalUpdateRegion();
        EXPECT_EQ(mtGoal.restRequest, c.request) << c.what;
    }
}

}  // namespace
// A hit and then a ball lying still inside the goal: the net stops with
// stretches well under a unit in its long springs, and the rest reset fires
// and puts it exactly at rest.
TEST_F(Goal, NetThatStopsAfterAHitIsResetToRest) {
    shootIntoBackNet(40);
    ASSERT_GT(netDisplacement(), 20.0f);
    ballPlace(13600.0f, 0.0f);
    int frames = 0;
    while (!netExactlyAtRest() && frames < 3000) {
        liveFrame();
        frames++;
    }
    EXPECT_LT(frames, 3000) << "the net never came to rest";
    EXPECT_EQ(mtGoal.region, 1) << "the ball still lies in the goal";
    EXPECT_EQ(mtGoal.ended, 0) << "the net was relaxing with the ball in play";
}
