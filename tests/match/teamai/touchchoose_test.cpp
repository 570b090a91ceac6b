// The first touch of a coming ball: the range it may be tried at, the foot a
// poor touch plays it with, the motion by reach, height and the angle between
// aim and base, what a started touch leaves and when the caller may retry.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstdint>
#include <vector>

#include "match/actions/receive/ballcontrol.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/kickhelpers.h"
#include "match/teamai/strikecalls.h"
#include "match/teamai/touchchoose.h"
#include "motionbank.h"
#include "runtime/motion.h"
#include "support/fallpersons.h"

namespace {

constexpr int kP = 5;  // side 0, an open-play state (kick kind 1)

std::vector<int> asked;  // the motions the strike test was asked for
bool accept = true;      // the strike test's answer
int reachAnswer = 1;     // the reach test's answer

int recordStrike(int, int motion, int, int, int, uint32_t) {
    asked.push_back(motion);
    return accept ? 1 : 0;
}
int scriptedReach(int, int, int, int) { return reachAnswer; }

class FirstTouchChoice : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        taiKickCallsReset();
        taiStrikeInterimReset();
        taiStrikeInterim.strikeAccepts = recordStrike;
        taiStrikeInterim.reachAccepts = scriptedReach;
        taiStrikeInterim.realChoosers = 1;
        asked.clear();
        accept = true;
        reachAnswer = 1;
        // Turn motions with an event frame, so their turns are not 0.
        for (int m : {305, 360, 396, 516}) motion(m, 40, 20);
        PersonRecord& p = place(kP, 0.0f, 0.0f, 0, 0, 3000);
        p.actionState = ACT_1_RUN;
        play(kP, 1, 0.0f);
        touch(7);  // a good touch: no foot rule
        ballAt(-28.0f);
    }
    void TearDown() override {
        taiStrikeInterimReset();
        taiKickCallsReset();
        FallsTest::TearDown();
    }
    static void touch(uint32_t bits) { ability(kP, 7, 16, bits); }  // touch skill bits + 1
    static void longTouch() {
        SquadParamRecord* r = mtPersonSquad(&mtPersons[kP]);
        r->ability[7] |= 1u << 24;
    }
    static void strongFoot(uint32_t f) { ability(kP, 0, 0, f); }
    static void ballAt(float y) { levelBallAt(300.0f, y, 0.0f, 32768, 3000); }
    // Aim 0, base d/256 of a turn toward -z: the foot is the mirrored one.
    static int tryTouch(uint32_t d, uint32_t t2) { return taiTryFirstTouch(kP, 0, d * 256, 0, 6000, t2); }
};

TEST_F(FirstTouchChoice, MotionByReachHeightAndAngle) {
    constexpr uint32_t kNear = 0xc40000, kMid = 0x1440000, kFar = 0x1900000;
    struct Case {
        const char* name;
        int reach;
        bool high;
        uint32_t d, t2;
        int motion;        // 0: none asked
        int turnMotion;    // the direction is the aim turned by this motion's turn, 0 none
        int turnDegrees;
        int turnSign;      // +1 toward -z
    };
    // The foot is mirrored (sgn -1) unless the row says otherwise.
    const Case cases[] = {
        {"reach, low, 27 off, near target", 1, false, 27, 0, 443, 0, 0, 0},
        {"reach, low, 27 off, a target at the near bound", 1, false, 27, kNear, 684, 0, 0, 0},
        {"reach, low, 28 off, just inside the near bound", 1, false, 28, kNear - 1, 685, 0, 0, 0},
        {"reach, low, 47 off, middle target", 1, false, 47, kNear, 683, 0, 0, 0},
        {"reach, low, 30 off, a far target: the turning touch", 1, false, 30, kMid, 516, 516, 18, 1},
        {"reach, low, 48 off, near target", 1, false, 48, 0, 444, 0, 0, 0},
        {"reach, low, 48 off, far target", 1, false, 48, kNear, 442, 0, 0, 0},
        {"reach, high, 24 off", 1, true, 24, 0, 445, 0, 0, 0},
        {"reach, high, 25 off: the turned chest touch", 1, true, 25, 0, 360, 360, 22, -1},
        {"reach, high, 56 off: nothing", 1, true, 56, 0, 0, 0, 0, 0},
        {"no reach, high, 24 off", 0, true, 24, 0, 517, 0, 0, 0},
        {"no reach, high, 25 off", 0, true, 25, 0, 305, 305, 42, 1},
        {"no reach, low, 23 off", 0, false, 23, 0, 688, 0, 0, 0},
        {"no reach, low, 24 off", 0, false, 24, 0, 686, 0, 0, 0},
        {"no reach, low, 39 off", 0, false, 39, 0, 686, 0, 0, 0},
        {"no reach, low, 40 off, near target", 0, false, 40, kNear - 1, 446, 0, 0, 0},
        {"no reach, low, 40 off, far target", 0, false, 40, kNear, 687, 0, 0, 0},
        {"no reach, low, a target at the far bound: nothing", 0, false, 20, kFar, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        reachAnswer = c.reach;
        ballAt(c.high ? -600.0f : -28.0f);
        const int r = tryTouch(c.d, c.t2);
        if (!c.motion) {
            EXPECT_TRUE(asked.empty()) << c.name;
            EXPECT_NE(r, 1) << c.name;
            EXPECT_EQ(ctrl[kP].motionId, 1) << c.name;
            TearDown();
            continue;
        }
        ASSERT_EQ(asked, std::vector<int>{c.motion}) << c.name;
        EXPECT_EQ(r, 1) << c.name;
        EXPECT_EQ(ctrl[kP].motionId, c.motion) << c.name;
        EXPECT_EQ(ctrl[kP].mirror, 1) << c.name;
        EXPECT_EQ(taiStrikeInterim.lastStart, 6) << c.name;
        const int32_t turn = c.turnMotion ? motTurnRateToEvent(c.turnMotion, c.turnDegrees) : 0;
        ASSERT_TRUE(!c.turnMotion || turn != 0) << c.name;
        EXPECT_EQ(mtPersons[kP].kickDir, uint32_t(uint16_t(c.turnSign * turn))) << c.name;
        EXPECT_EQ(taiStrikeInterim.lastDir, uint32_t(uint16_t(c.turnSign * turn))) << c.name;
        TearDown();
    }
}

// Every first touch, started as the touch starts it (frame 6, played so its
// event falls on the ball's point the strike was judged at) with the bank's
// own header: the frame the kick states test its contact at (10: the kick's
// step 66, the shot's step 22) comes on the step the ball is at that point,
// not before it.
TEST_F(FirstTouchChoice, GeneratedTouchesReachTheContactFrameWithTheBall) {
    constexpr uint32_t kNear = 0xc40000, kMid = 0x1440000;
    constexpr float kContactFrame = 10.0f;
    struct Case {
        int motion;
        int reach;
        bool high;
        uint32_t d, t2;
        int from;  // the motion the person plays before
    };
    const Case cases[] = {
        {443, 1, false, 27, 0, 1},     {684, 1, false, 27, kNear, 1}, {685, 1, false, 28, kNear - 1, 1},
        {683, 1, false, 47, kNear, 1}, {516, 1, false, 30, kMid, 1},  {444, 1, false, 48, 0, 1},
        {442, 1, false, 48, kNear, 1}, {445, 1, true, 24, 0, 1},      {360, 1, true, 25, 0, 1},
        {517, 0, true, 24, 0, 1},      {305, 0, true, 25, 0, 1},      {688, 0, false, 23, 0, 1},
        {686, 0, false, 24, 0, 1},     {446, 0, false, 40, kNear - 1, 1}, {687, 0, false, 40, kNear, 1},
        {396, 0, false, 20, 0, 46},
    };
    for (const Case& c : cases) {
        SetUp();
        const MotionPlan plan = motionBankPlan(c.motion);
        motion(c.motion, plan.frames, 2 * plan.eventFrame);
        reachAnswer = c.reach;
        play(kP, c.from, 0.0f);
        ballAt(c.high ? -600.0f : -28.0f);
        ASSERT_EQ(tryTouch(c.d, c.t2), 1) << c.motion;
        MotionCtrl& m = ctrl[kP];
        ASSERT_EQ(int(m.motionId), c.motion);
        EXPECT_EQ(m.frame, 6.0f) << c.motion;
        const int F = taiStrikeInterim.lastFrame;  // the steps to the ball's point the strike was judged at
        ASSERT_GT(F, 0) << c.motion;
        int at = 0;
        for (int k = 1; k <= 4 * F && !at; ++k) {
            sysMotionStep(&m);
            if (sysMotionIsAtFrame(&m, kContactFrame)) at = k;
        }
        EXPECT_EQ(at, F) << c.motion << ": event " << plan.eventFrame;
        TearDown();
    }
}

TEST_F(FirstTouchChoice, TurnWithTheBallTakesTheOtherFoot) {
    // Out of reach, low, 16-40 off and able to turn with the ball (motion 46):
    // motion 396 with the other foot (unmirrored), the aim turned by its turn
    // the way that foot turns.
    for (uint32_t d : {15u, 16u, 40u, 41u}) {
        SetUp();
        reachAnswer = 0;
        play(kP, 46, 0.0f);
        tryTouch(d, 0);
        const bool turns = d >= 16 && d <= 40;
        ASSERT_EQ(asked.size(), 1u) << d;
        EXPECT_EQ(asked[0] == 396, turns) << d;
        if (turns) {
            EXPECT_EQ(taiStrikeInterim.lastMirror, 0) << d;
            EXPECT_EQ(taiStrikeInterim.lastDir, uint32_t(uint16_t(motTurnRateToEvent(396, 90)))) << d;
        }
        TearDown();
    }
}

TEST_F(FirstTouchChoice, RangeGatesByKickKind) {
    struct Case {
        const char* name;
        uint8_t state;   // the kick kind
        uint8_t flags;   // the kick flags
        bool longFlag, high, fastBack;
        uint32_t d, t2;
        bool tried;
    };
    const Case cases[] = {
        {"open play, low ball at the far bound", 1, 0, false, false, false, 20, 0x1900000, true},
        {"open play, low ball beyond it", 1, 0, false, false, false, 20, 0x1900001, false},
        {"the long touch reaches further", 1, 0, true, false, false, 20, 0x3100000, true},
        {"the long touch has its bound", 1, 0, true, false, false, 20, 0x3100001, false},
        {"a high ball has no bound", 1, 0, false, true, false, 20, 0x7000000, true},
        {"kick kind 9 at its bound", 9, 0, false, false, false, 20, 0x4000000, true},
        {"kick kind 9 beyond it", 9, 0, false, false, false, 20, 0x4000001, false},
        {"a shot: close only", 4, 0, false, false, false, 20, 0x240000, true},
        {"a shot beyond 1536", 4, 0, false, false, false, 20, 0x240001, false},
        {"a shot, long touch, 32 off", 4, 0, true, false, false, 32, 0x900000, true},
        {"a shot, long touch, 32 off, beyond", 4, 0, true, false, false, 32, 0x900001, false},
        {"a shot, long touch, 33 off: the close bound", 4, 0, true, false, false, 33, 0x240001, false},
        {"a shot with flag bit 1: the open-play bound", 4, 2, false, false, false, 20, 0x240001, true},
        {"far, but the ball comes fast back past him", 1, 0, false, false, true, 20, 0x2000000, true},
    };
    for (const Case& c : cases) {
        SetUp();
        mtPersons[kP].actionState = c.state;
        mtPersons[kP].kickBytes[KICK_FLAGS] = c.flags;
        if (c.longFlag) longTouch();
        ballAt(c.high ? -600.0f : -28.0f);
        if (c.fastBack) {
            mtPersons[kP].angleToBall = 0;
            mtBall->dir = 96 * 256;
            mtBall->speed = 6145;
        }
        const int r = tryTouch(c.d, c.t2);
        EXPECT_EQ(!asked.empty(), c.tried) << c.name;
        EXPECT_EQ(r, c.tried ? 1 : 0) << c.name;
        TearDown();
    }
    // The fast ball back counts as a middle-range target (not as far): the
    // plain touch for the far target; at 6144 it is not fast and stays far.
    SetUp();
    mtBall->dir = 96 * 256;
    mtBall->speed = 6145;
    tryTouch(20, 0x2000000);
    EXPECT_EQ(asked, std::vector<int>{684});
    TearDown();
    SetUp();
    mtBall->dir = 96 * 256;
    mtBall->speed = 6144;
    EXPECT_EQ(tryTouch(20, 0x2000000), 0);
    EXPECT_TRUE(asked.empty());
}

TEST_F(FirstTouchChoice, APoorTouchPlaysWithTheStrongerFoot) {
    // Touch skill 4 or less: 16 off or less the stronger foot takes it; more
    // than 16 off a low ball for the weaker foot is refused.
    struct Case {
        const char* name;
        uint32_t touchBits, foot, d;
        uint8_t state;
        bool high;
        int motion;  // 0 refused
        int mirror;
    };
    const Case cases[] = {
        {"16 off, skill 4: switched", 3, 0, 16, 1, false, 443, 0},
        {"16 off, skill 4, a shot: switched, the firm touch", 3, 0, 16, 4, false, 684, 0},
        {"16 off, skill 5: his own foot", 4, 0, 16, 1, false, 443, 1},
        {"17 off, skill 4: refused", 3, 0, 17, 1, false, 0, 0},
        {"17 off, skill 4, already the stronger foot", 3, 1, 17, 1, false, 443, 1},
        {"17 off, skill 4, a high ball", 3, 0, 17, 1, true, 445, 1},
        {"17 off, skill 5", 4, 0, 17, 1, false, 443, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        touch(c.touchBits);
        strongFoot(c.foot);
        mtPersons[kP].actionState = c.state;
        ballAt(c.high ? -600.0f : -28.0f);
        const int r = tryTouch(c.d, 0);
        if (!c.motion) {
            EXPECT_EQ(r, 0) << c.name;
            EXPECT_TRUE(asked.empty()) << c.name;
        } else {
            EXPECT_EQ(asked, std::vector<int>{c.motion}) << c.name;
            EXPECT_EQ(taiStrikeInterim.lastMirror, c.mirror) << c.name;
        }
        TearDown();
    }
}

TEST_F(FirstTouchChoice, AStartedTouchLeavesTheMotionAndTheRun) {
    // From the half turn (275) the body turns a further 14336 against the
    // foot; a shot's foot-offset flag is spent.
    for (int from : {1, 275}) {
        SetUp();
        play(kP, from, 0.0f);
        mtPersons[kP].actionState = ACT_4_SHOT;
        mtPersons[kP].kickBytes[KICK_FLAGS] = 1;
        mtPersons[kP].facing = 1000;
        ContactSpeed = 2222;
        ContactDir = 777;
        ASSERT_EQ(tryTouch(20, 0), 1) << from;
        const PersonRecord& p = mtPersons[kP];
        EXPECT_EQ(ctrl[kP].motionId, 443) << from;
        EXPECT_EQ(p.facing, uint16_t(from == 275 ? 1000 - 14336 : 1000)) << from;
        EXPECT_EQ(p.kickBytes[KICK_FLAGS], 0) << from;
        EXPECT_EQ(p.runSpeed, 2222) << from;  // the speed the strike needs
        EXPECT_EQ(p.moveDir, 777) << from;
        EXPECT_EQ(p.kickDir, 0u) << from;
        TearDown();
    }
}

TEST_F(FirstTouchChoice, MayRetryOnlyWithTheStrongerFootAndRoomToSlow) {
    // Nothing starts: 2 asks the caller to slow down and try again.
    struct Case {
        const char* name;
        uint32_t foot, d, t2;
        int reach;
        int32_t run, need;
        int expect;
    };
    const Case cases[] = {
        {"stronger foot, 21 off, slow enough", 1, 21, 0, 1, 3512, 3000, 2},
        {"running 513 faster than the strike needs", 1, 21, 0, 1, 3513, 3000, 0},
        {"the strike test found no meeting at all", 1, 21, 0, 1, 3000, INT32_MAX, 2},
        {"20 off", 1, 20, 0, 1, 3000, 3000, 0},
        {"the weaker foot", 0, 21, 0, 1, 3000, 3000, 0},
        {"no motion for the far target", 1, 21, 0x1900000, 0, 3000, 3000, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        accept = false;
        reachAnswer = c.reach;
        strongFoot(c.foot);
        mtPersons[kP].runSpeed = c.run;
        ContactSpeed = c.need;
        EXPECT_EQ(tryTouch(c.d, c.t2), c.expect) << c.name;
        EXPECT_EQ(ctrl[kP].motionId, 1) << c.name;
        TearDown();
    }
}

// The steal of a loose ball: a runner at 4000 (the touch allows no more than
// that) takes a ball running on ahead of him, an opponent beside it. The
// approach puts him on the strike's need; the touch then holds him to what it
// allows, so a need above it does not carry him off faster than he ran.
int32_t stealNeed = 0;
int scriptedNeed(int, int motion, int, int, int, uint32_t) {
    asked.push_back(motion);
    ContactSpeed = stealNeed;
    ContactDir = 1234;
    return 1;
}

class StealTouch : public FallsTest {
protected:
    static constexpr int kOpp = 15;
    void SetUp() override {
        FallsTest::SetUp();
        taiKickCallsReset();
        taiStrikeInterimReset();
        taiStrikeInterim.strikeAccepts = scriptedNeed;
        asked.clear();
        for (int m : {563, 773, 776, 778}) motion(m, 40, 20);
        PersonRecord& p = place(kP, 0.0f, 0.0f, 0, 0, 4000);
        p.actionState = ACT_1_RUN;
        p.motionSpeed = 4000;
        play(kP, 17, 0.0f);
        PersonRecord& o = place(kOpp, 300.0f, 150.0f, 16384, 16384, 0);  // beside the ball, facing off
        o.actionState = ACT_1_RUN;
        taiSideActivePair[1][0] = kOpp;
        levelBallAt(300.0f, -28.0f, 0.0f, 0, 7000);  // running on ahead of him
        geometry();
    }
    void TearDown() override {
        taiStrikeInterimReset();
        taiKickCallsReset();
        FallsTest::TearDown();
    }
};

TEST_F(StealTouch, TheTouchHoldsTheApproachToWhatItAllows) {
    // Below what the touch allows the run goes on from the need as the
    // motion's own movement takes it.
    struct Case {
        const char* name;
        int32_t need;
        bool held;  // held to the touch's 4000
    };
    const Case cases[] = {
        {"a need above what the touch allows", 6000, true},
        {"a need below it", 3500, false},
    };
    for (const Case& c : cases) {
        SetUp();
        stealNeed = c.need;
        ASSERT_EQ(taiChooseStealTouch(kP, 0, 0, 0), 1) << c.name;
        ASSERT_FALSE(asked.empty()) << c.name;
        const PersonRecord& p = mtPersons[kP];
        EXPECT_EQ(ctrl[kP].motionId, asked.back()) << c.name;
        EXPECT_EQ(p.actionState, ACT_14_RECEIVE) << c.name;
        EXPECT_EQ(p.actionStep, 192) << c.name;
        if (c.held) {
            EXPECT_EQ(p.runSpeed, 4000) << c.name;
        } else {
            EXPECT_LE(p.runSpeed, c.need) << c.name;
            EXPECT_GT(p.runSpeed, c.need - 512) << c.name;
        }
        EXPECT_EQ(p.motionSpeed, p.runSpeed) << c.name;
        EXPECT_EQ(p.moveDir, 1234) << c.name;  // the approach's direction
        TearDown();
    }
}

// A shot's dribble touch is only tried near the goal or the keeper in front
// of it: by the nearer of the two, and a little further only off the ball's
// line. A touch that gets past that gate looks for the opponents nearest the
// ball, which is how the test sees it.
class DribbleTouchShotGate : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        taiKickCallsReset();
        taiStrikeInterimReset();
        taiStrikeInterim.realChoosers = 1;
        PersonRecord& p = place(kP, 0.0f, 0.0f, 0, 0, 3000);
        play(kP, 1, 0.0f);
        levelBallAt(300.0f, -28.0f, 0.0f, 0, 6000);  // rolling along the touch's direction
        ToucherStreak = 2;                             // a touch in a run: no wait
        SideNearestPair[1][0] = SideNearestPair[1][1] = kUnpicked;
        p.actionState = ACT_4_SHOT;  // a shot
    }
    void TearDown() override {
        taiStrikeInterimReset();
        taiKickCallsReset();
        ToucherStreak = 0;
        FallsTest::TearDown();
    }
    static constexpr uint8_t kUnpicked = 77;
};

TEST_F(DribbleTouchShotGate, NearerOfGoalAndKeeperGatesTheShot) {
    constexpr uint32_t kFar = 0x1210000, kNear = 0x640000, kAway = 0x4000000;
    struct Case {
        const char* name;
        uint8_t state;
        uint32_t goal, keeper;  // squared distances to the goal and the opposing keeper
        uint32_t offLine;       // the ball's angle from the ball's line, 256ths
        bool gated;
    };
    const Case cases[] = {
        {"goal and keeper both beyond the far bound", 4, kFar + 1, kFar + 1, 32, true},
        {"goal at the far bound, keeper away", 4, kFar, kAway, 32, false},
        {"keeper at the far bound, goal away", 4, kAway, kFar, 32, false},
        {"goal just past the near bound, on the ball's line", 4, kNear + 1, kAway, 16, true},
        {"goal just past the near bound, off the line", 4, kNear + 1, kAway, 17, false},
        {"keeper just past the near bound, on the line", 4, kAway, kNear + 1, 0, true},
        {"goal at the near bound, on the line", 4, kNear, kAway, 0, false},
        {"not a shot: no gate", 1, kAway, kAway, 0, false},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = mtPersons[kP];
        p.actionState = c.state;
        p.oppGoalDist2 = c.goal;
        p.distTo[12] = c.keeper;
        p.angleToBall = uint16_t(c.offLine * 256);
        taiChooseDribbleTouch(kP, 0, 0, 0, 6000);
        EXPECT_EQ(SideNearestPair[1][0] == kUnpicked, c.gated) << c.name;
        TearDown();
    }
}

}  // namespace
