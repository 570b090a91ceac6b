// The receiving player's decision on one computer receiver (person 5, side 0,
// action state 11) with a scripted ball and a single opponent placed by hand.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/actions/basic/geometry.h"
#include "match/ai/plans/plan.h"
#include "match/control/queries/escape.h"
#include "match/control/queries/sector.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/plans.h"
#include "match/teamai/receivedecide.h"
#include "match/teamai/setters.h"
#include "support/holderpitch.h"
#include "support/goallinemap.h"

namespace {

constexpr int kRecv = 5, kOpp = 16;

class ReceiveGate : public ::testing::Test {
protected:
    MotionCtrl ctrl[MT_PERSONS]{};
    void SetUp() override {
        holderPitchReset(ctrl, kRecv);
        mtFrameRateFactor = 256.0f;
        receiveCount[0] = receiveCount[1] = 0;
        for (uint8_t& t : ThreatMap) t = 0;
        BallHolder = BallOwner = 0;
        PersonRecord& r = mtPersons[kRecv];
        r.actionState = ACT_11_PASS_RECEIVER;
        r.actionStep = 0;
        r.facing = r.refDir = 0;
        r.runSpeed = 3000;
        r.plan = 1;
        aiHolderLevel = 3;
        receiverAt(0.0f, 0.0f);
        ballPath(600.0f, 0.0f, -28.0f, 20);
    }
    void TearDown() override {
        for (PersonRecord& p : mtPersons) p.motion = nullptr;
        aiBehaviourReset();
    }
    static void receiverAt(float x, float z) {
        PersonRecord& r = mtPersons[kRecv];
        r.pos[0] = x;
        r.pos[2] = z;
        refresh();
    }
    static void oppAt(float x, float z) {
        PersonRecord& o = mtPersons[kOpp];
        o.pos[0] = x;
        o.pos[2] = z;
        o.vel[0] = o.vel[1] = 0.0f;
        refresh();
    }
    static void refresh() {
        for (int i = 1; i < MT_PERSONS; ++i) plRefreshPersonGeometry(i, 1);
        plSectorCacheReset();
    }
    // The whole predicted path on one point; eta the frames before he meets it.
    static void ballPath(float x, float z, float y, uint16_t eta) {
        BallRecord& b = *mtBall;
        b.pos[0] = x;
        b.pos[1] = y;
        b.pos[2] = z;
        b.vertSpeed = 0.0f;
        b.possessionCountdown = eta;
        for (int i = 0; i < BALL_PREDICT_STEPS; i++) {
            b.predX[i] = x;
            b.predY[i] = y;
            b.predZ[i] = z;
        }
        KickLandingPoint[0] = BALL_POINT_NONE;
        refresh();
    }
};

TEST_F(ReceiveGate, AwkwardReceptionsCountUpToEightFrames) {
    struct Case {
        const char* name;
        uint16_t eta;
        float y, vert;
        uint16_t step, kickDir;
        int counts;
    };
    // At 60 frames a second steps(6) = 6, steps(32) = 32.
    const Case cases[] = {
        {"a comfortable ball", 20, -28.0f, 0.0f, 0, 0, 0},
        {"arriving in under 6 frames", 5, -28.0f, 0.0f, 0, 0, 1},
        {"6 frames away is fine", 6, -28.0f, 0.0f, 0, 0, 0},
        {"more than 32 frames off", 33, -28.0f, 0.0f, 0, 0, 1},
        {"160 up", 20, -160.0f, 0.0f, 0, 0, 1},
        {"falling fast", 20, -28.0f, 3760.0f, 0, 0, 1},
        {"rising fast", 20, -28.0f, -3760.0f, 0, 0, 1},
        {"the eta of 1 does not judge the ball", 1, -500.0f, 0.0f, 0, 0, 0},
        {"step 1", 20, -28.0f, 0.0f, 1, 0, 1},
        {"step 3 facing his kick", 20, -28.0f, 0.0f, 3, 8192, 0},
        {"step 3 off his kick", 20, -28.0f, 0.0f, 3, 8193, 1},
    };
    PersonRecord& r = mtPersons[kRecv];
    for (const Case& c : cases) {
        receiveCount[0] = 0;
        ballPath(600.0f, 0.0f, c.y, c.eta);
        mtBall->vertSpeed = c.vert;
        r.actionStep = c.step;
        r.storedAngles[0] = c.kickDir;
        aiReceivePlanGate(kRecv);
        EXPECT_EQ(receiveCount[0], c.counts) << c.name;
    }
    ctrl[kRecv].motionId = 36;  // an awkward receiving motion counts any ball
    r.actionStep = 0;
    ballPath(600.0f, 0.0f, -28.0f, 20);
    receiveCount[0] = 7;
    aiReceivePlanGate(kRecv);
    EXPECT_EQ(receiveCount[0], 8);
    aiReceivePlanGate(kRecv);
    EXPECT_EQ(receiveCount[0], 8) << "stops at steps(8)";
    // A level-0 side counts its first loose ball.
    ctrl[kRecv].motionId = 0;
    receiveCount[0] = 0;
    aiHolderLevel = 0;
    aiReceivePlanGate(kRecv);
    EXPECT_EQ(receiveCount[0], 1);
}

TEST_F(ReceiveGate, BallRunningOutNearTheAttackedGoalLineGetsTheCrossButton) {
    struct Case { const char* name; float rx, bx, bz; uint32_t held; bool cross; };
    const Case cases[] = {
        {"over the goal line, within 768", 12900, 13500, 0, 0, true},
        {"over the goal line, 721 off", 12900, 13500, 400, 0, true},
        {"over the goal line, 781 off", 12900, 13500, 500, 0, false},
        {"over the touch line", 12000, 12300, 8750, 0, true},
        {"still in play", 12900, 13400, 0, 0, false},
        {"too far from him", 12600, 13500, 800, 0, false},
        {"not near the attacked goal line", 9241, 9300, 8800, 0, false},
        {"already pressed", 12900, 13500, 0, 0x2000, true},
    };
    PersonRecord& r = mtPersons[kRecv];
    for (const Case& c : cases) {
        receiverAt(c.rx, c.rx == 12000 ? 8300.0f : 0.0f);
        ballPath(c.bx, c.bz, -28.0f, 20);
        r.commandWord = c.held;
        r.markTarget = 14;
        r.kickMode = 3;
        aiReceivePlanGate(kRecv);
        EXPECT_EQ((r.commandWord & 0x2000u) != 0, c.cross) << c.name;
        const bool wrote = c.cross && c.held == 0;
        EXPECT_EQ(r.markTarget, wrote ? 0 : 14) << c.name;
        EXPECT_EQ(r.kickMode, wrote ? 0 : 3) << c.name;
    }
}

TEST_F(ReceiveGate, StandingReceiverStopsWhenASectorAheadIsTaken) {
    struct Case { const char* name; int32_t speed; float ox, oz; int result; bool stopped; };
    // Facing, goal and ball play all along +x; a plan is set so a free
    // receiver goes on to it (0) unless something stops him.
    const Case cases[] = {
        {"opponent 2500 up the goal line", 0, 2500, 0, 1, true},
        {"opponent 1750 off at 59 degrees: the 64-wide sector", 0, 900, 1500, 1, true},
        {"opponent 1660 off at 33 degrees, facing away", 0, -1400, 900, 0, false},
        {"opponent within 1536: no standing check", 0, 1000, 0, 0, false},
        {"running receiver never takes it", 3000, 2500, 0, 0, false},
        {"all four sectors free", 0, -5000, 0, 0, false},
    };
    PersonRecord& r = mtPersons[kRecv];
    for (const Case& c : cases) {
        r.runSpeed = c.speed;
        r.oppGoalDir = 0;
        r.heldWord = r.aiHeldCmd = 0x20;
        oppAt(c.ox, c.oz);
        aiPlanChanged[0] = 0;
        EXPECT_EQ(aiReceivePlanGate(kRecv), c.result) << c.name;
        EXPECT_EQ(r.heldWord == 0, c.stopped) << c.name;
        EXPECT_EQ(aiPlanChanged[0], c.stopped ? 1 : 0) << c.name;
    }
}

TEST_F(ReceiveGate, HighBallNearATouchLineTurnsHimBack) {
    PersonRecord& r = mtPersons[kRecv];
    // From (0, +-7500) the own goal lies in octant 3 (0x90) or 5 (0xC0).
    struct Case { const char* name; float z; uint16_t facing; float y; int result; uint32_t bits; };
    const Case cases[] = {
        {"near +z facing it", 7500, 49152, -300, 1, 0x90},
        {"near +z facing 12288 off it", 7500, 36864, -300, 1, 0x90},
        {"near +z facing along it", 7500, 36863, -300, 0, 0x20},
        {"near -z facing it", -7500, 16384, -300, 1, 0xC0},
        {"near -z facing +z", -7500, 49152, -300, 0, 0x20},
        {"a low ball", 7500, 49152, -256, 0, 0x20},
        {"not near the line", 7193, 49152, -300, 0, 0x20},
    };
    for (const Case& c : cases) {
        receiverAt(0.0f, c.z);
        r.facing = c.facing;
        r.heldWord = r.aiHeldCmd = 0x20;
        ballPath(600.0f, c.z, c.y, 20);
        EXPECT_EQ(aiReceivePlanGate(kRecv), c.result) << c.name;
        EXPECT_EQ(r.heldWord, c.bits) << c.name;
    }
}

TEST_F(ReceiveGate, FarBallWithoutAPlanMayStartTheShootingApproachAtOnce) {
    PersonRecord& r = mtPersons[kRecv];
    r.plan = 0;
    receiverAt(11000.0f, 0.0f);
    ballPath(11600.0f, 0.0f, -28.0f, 40);  // focus deep in the attacked half
    r.ballDist = 600;
    EXPECT_EQ(aiReceivePlanGate(kRecv), 2) << "plan 13 runs this frame";
    EXPECT_EQ(r.plan, PLAN_13_SHOOTING_APPROACH);

    // The ball only 32 frames off: no early plan, the gate goes on.
    r.plan = 0;
    ballPath(11600.0f, 0.0f, -28.0f, 32);
    EXPECT_EQ(aiReceivePlanGate(kRecv), 0);
    EXPECT_EQ(r.plan, PLAN_0_NONE);

    // Near the goal line but wide: no early plan; he is steered (1).
    r.plan = 0;
    receiverAt(11000.0f, 2856.0f);
    ballPath(11600.0f, 2856.0f, -28.0f, 40);
    r.ballDist = 600;
    EXPECT_EQ(aiReceivePlanGate(kRecv), 1);
    EXPECT_EQ(r.plan, PLAN_0_NONE);
    EXPECT_EQ(aiPlanChanged[0], 1);
}

TEST_F(ReceiveGate, BallPlayTurnedAwayWithNobodyNearStops) {
    PersonRecord& r = mtPersons[kRecv];
    r.plan = 0;
    ballPath(600.0f, 0.0f, -28.0f, 40);
    r.ballDist = 2000;       // too far for an early plan
    mtBall->dir = 32768;     // the ball comes back against his ball play
    r.heldWord = r.aiHeldCmd = 0x20;
    oppAt(-5000.0f, 0.0f);
    EXPECT_EQ(aiReceivePlanGate(kRecv), 1);
    EXPECT_EQ(r.heldWord, 0u) << "stopped";
    // An opponent within (level + 2) x 512 = 2560: he is steered instead.
    r.heldWord = r.aiHeldCmd = 0x20;
    oppAt(-2300.0f, 0.0f);
    EXPECT_EQ(aiReceivePlanGate(kRecv), 1);
    EXPECT_NE(r.heldWord, 0u) << "steered";
}

// Steered with an opponent 2300 behind him: the way on comes from his own
// crowding of this frame, whatever the buffer held before (a team-mate's map
// built by the attacked goal line, the octants ahead closed, or his own map
// of the frame before from there). Nothing crowds him ahead.
TEST_F(ReceiveGate, SteeredByHisOwnCrowding) {
    PersonRecord& r = mtPersons[kRecv];
    constexpr int kMate = 9;
    const auto stage = [&] {
        r.plan = 0;
        ballPath(600.0f, 0.0f, -28.0f, 40);
        mtBall->dir = 32768;
        r.heldWord = r.aiHeldCmd = 0x20;
        oppAt(-2300.0f, 0.0f);
        r.ballDist = 2000;  // too far for an early plan (and its clearance check)
        plSetEscapeLists(255);
    };
    stage();
    plBuildThreatMap(kRecv);
    const uint16_t ownFree = plFirstFreeDir(0, 5, 0);
    ASSERT_EQ(ownFree, 0) << "nothing ahead of him";
    ASSERT_EQ(aiReceivePlanGate(kRecv), 1);
    const uint32_t want = r.heldWord;
    ASSERT_NE(want, 0u) << "steered";
    struct Case {
        const char* what;
        int builtFor;
        int framesSince;
    };
    const Case cases[] = {{"a team-mate's map of this frame", kMate, 0}, {"his own map of the frame before", kRecv, 1}};
    const uint32_t frame = mtFrameCounter;
    for (const Case& c : cases) {
        stage();
        buildThreatMapAtGoalLine(c.builtFor);
        ASSERT_NE(plFirstFreeDir(0, 5, 0), ownFree) << c.what << ": that map sends him elsewhere";
        mtFrameCounter = frame + uint32_t(c.framesSince);
        EXPECT_EQ(aiReceivePlanGate(kRecv), 1) << c.what;
        EXPECT_EQ(r.heldWord, want) << c.what;
        EXPECT_EQ(ThreatMapKey.person, kRecv) << c.what;
        mtFrameCounter = frame;
    }
}

}  // namespace
