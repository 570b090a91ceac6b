// The ground strike of the small-turn tier: the motion by turn, distance,
// reach, run speed and foot, and the strike plan words it leaves.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/actions/receive/ballcontrol.h"
#include "match/actions/common/kickcalls.h"
#include "match/actions/pass/firsttime.h"
#include "match/teamai/kickhelpers.h"
#include "match/teamai/receivegates.h"
#include "match/teamai/strikecalls.h"
#include "support/passpitch.h"

namespace {

constexpr int kKicker = 5;
// The hooks are plain functions with no room for state, so a row sets its two answers through
// these globals. Both functions ignore their arguments, which means one row cannot accept one
// motion and refuse another.
int gReach = 1, gStrike = 1;
int reachAnswer(int, int, int, int) { return gReach; }
int strikeAnswer(int, int, int, int, int, uint32_t) { return gStrike; }

class GroundStrikeTest : public PassPitch {
protected:
    // This refers to the kicker's slot in the global person table rather than a copy, so it stays
    // valid when a test calls SetUp again for its next row.
    PersonRecord& P = mtPersons[kKicker];
    void SetUp() override {
        PassPitch::SetUp();
        // The reset runs before the two hooks are installed, so nothing it clears can undo them.
        taiStrikeInterimReset();
        taiStrikeInterim.reachAccepts = reachAnswer;
        taiStrikeInterim.strikeAccepts = strikeAnswer;
    }
    void TearDown() override {
        // The hooks are dropped before the base class tears down, the reverse of the order in
        // SetUp.
        taiStrikeInterimReset();
        PassPitch::TearDown();
    }
};

// Calls the picker directly, so the result is read from the returned motion and the three words it
// writes, not from the kicker's action state.
TEST_F(GroundStrikeTest, MotionAndPlanByTurnReachAndFoot) {
    // Expected directions are built from the motion data instead of fixed numbers. The pairing is
    // not one to one: the 225 row expects the rate of 211, and the 214 row that of 210.
    const int32_t r207 = motTurnRateToEvent(207, 30), r211 = motTurnRateToEvent(211, 10);
    const int32_t r395 = motTurnRateToEvent(395, 98), r210 = motTurnRateToEvent(210, 15);
    struct Case {
        const char* what;
        uint32_t T;
        int32_t dist, speed;
        uint16_t facing;
        // reach and strike are the answers the two hooks give for any motion in the row. pf goes
        // into the kicker's ability record before the pick.
        int reach, strike, pf, sideKnown, j;
        bool high;
        // A motion of 0 means the picker found no strike.
        int motion;
        uint32_t mirror;
        // Directions are 16-bit, 65536 to the full turn, so a negative turn wraps: with a rate of
        // 1000, uint16_t(-1000) is 64536. A facing of 64 * 256 is 16384, a quarter turn.
        uint16_t moveDir;
        // The value expected in TouchChoiceGap: 1 in the two rows of turn 4096 where the strike is
        // accepted, 0 in the rest.
        int32_t ready;
    } const kCases[] = {
        {"turned, near: 211 at the run", 8000, 3000, 0, 0, 1, 1, 0, 1, 6, false, 211, 0, 0, 0},
        {"turned, far: 207 turned back", 8000, 6000, 0, 0, 1, 1, 0, 1, 6, false, 207, 0, uint16_t(-r207), 0},
        {"out of reach, slow, near: 225", 8000, 3000, 0, 0, 0, 1, 0, 1, 6, false, 225, 0, uint16_t(r211), 0},
        {"out of reach, slow, far: 228", 8000, 6000, 0, 0, 0, 1, 0, 1, 6, false, 228, 0, 0, 0},
        {"out of reach, fast and straight: kept", 8000, 3000, 5000, 0, 0, 1, 0, 1, 6, false, 211, 0, 0, 0},
        {"out of reach, 4000 and facing 64 off: 395", 8000, 3000, 4000, 64 * 256, 0, 1, 0, 1, 6, false, 395, 0,
         uint16_t(64 * 256 + r395), 0},
        {"ball high: 222", 8000, 3000, 0, 0, 1, 1, 0, 1, 6, true, 222, 0, 0, 0},
        {"a turn of 4096 is small: own foot, committed: 224", 4096, 3000, 0, 0, 1, 1, 0, 1, 6, false, 224, 0, 0, 1},
        {"small turn, other foot known: 227 on it", 4096, 3000, 0, 0, 1, 1, 1, 1, 6, false, 227, 1, 0, 1},
        {"small turn, not committed, out of reach: none", 3000, 3000, 0, 0, 0, 0, 0, 1, 6, false, 0, 0, 0, 0},
        {"small turn, not committed, at 5120: 210", 1500, 5120, 0, 0, 1, 0, 0, 1, 6, false, 210, 0, 0, 0},
        {"beyond 5120: 206", 1500, 5121, 0, 0, 1, 0, 0, 1, 6, false, 206, 0, 0, 0},
        {"other foot, late start: 214 turned", 1500, 3000, 0, 0, 1, 0, 1, 1, 4, false, 214, 1, uint16_t(r210), 0},
    };
    for (const Case& c : kCases) {
        // Run by hand for each row, as the framework calls it once per test and the words of one
        // row would otherwise carry into the next.
        SetUp();
        P.runSpeed = c.speed;
        P.facing = c.facing;
        P.moveDir = 0;
        ability(kKicker, 0, 0, uint32_t(c.pf), 1);
        // Height grows towards the negative, so -300 is well above the ground ball's -28. Entry 10
        // is raised because the pick below is called with 10 as its seventh argument.
        if (c.high) mtBall->predY[10] = -300.0f;
        gReach = c.reach;
        gStrike = c.strike;
        // 9, 9 and 12345 are values no row expects, so a word the picker fails to write shows up
        // as a mismatch and cannot pass as a leftover 0.
        TouchChoiceMirror = 9;
        TouchChoiceGap = 9;
        planMoveDir = 12345;
        const int m = actPickGroundStrike(kKicker, c.T, c.T, 0, c.T, 0, 10, 0, 1.0f, c.dist, c.j, c.sideKnown);
        EXPECT_EQ(m, c.motion) << c.what;
        EXPECT_EQ(TouchChoiceGap, c.ready) << c.what;
        // Without a motion the mirror and direction have no meaning and go unchecked. The gap word
        // is still compared above, so it must be written even then.
        if (c.motion != 0) {
            EXPECT_EQ(TouchChoiceMirror, c.mirror) << c.what;
            EXPECT_EQ(planMoveDir, c.moveDir) << c.what;
        }
    }
}

}  // namespace

#include "match/actions/aerial/strikeplan.h"
#include "match/teamai/receivegates.h"

namespace {

// Motions the strike and reach tests accept (0 ends the list; empty accepts all).
int gStrikeOnly[8], gReachOnly[8];
bool listed(const int* list, int motion) {
    // Since an empty list accepts everything, a case that wants everything refused puts 9999 in
    // the first entry, an id that matches none of the motions expected here.
    if (list[0] == 0) return true;
    // Stops at a 0 or after eight entries, so a full list needs no closing 0.
    for (int i = 0; i < 8 && list[i]; ++i)
        if (list[i] == motion) return true;
    return false;
}
bool gAsked[1500];  // every motion the strike or reach test was asked about
int strikeListed(int, int motion, int, int, int, uint32_t) {
    // Noted before the answer is given, so refused motions are recorded too. An id outside the
    // array is still answered but leaves no mark.
    if (motion >= 0 && motion < 1500) gAsked[motion] = true;
    return listed(gStrikeOnly, motion) ? 1 : 0;
}
int reachListed(int, int motion, int, int) {
    if (motion >= 0 && motion < 1500) gAsked[motion] = true;
    return listed(gReachOnly, motion) ? 1 : 0;
}

// Drives the whole first-time planner and reads the outcome from the kicker's state, step and
// motion. The hooks answer by motion id here, so a case can refuse the early choices and see which
// one comes next.
class FirstTimeTiers : public PassPitch {
protected:
    PersonRecord& P = mtPersons[kKicker];
    void SetUp() override {
        PassPitch::SetUp();
        taiStrikeInterimReset();
        // The lists and marks are globals that outlive a test, so they are emptied here. A row
        // must therefore fill its lists after calling SetUp.
        for (int& v : gStrikeOnly) v = 0;
        for (int& v : gReachOnly) v = 0;
        for (bool& a : gAsked) a = false;
        taiStrikeInterim.strikeAccepts = strikeListed;
        taiStrikeInterim.reachAccepts = reachListed;
        place(kKicker, 0.0f, 0.0f, 0);
        P.actionState = ACT_1_RUN;
        // State 1 with step 7 is the mark of an untouched kicker: a row that expects 1 and 7 says
        // the planner started nothing.
        P.actionStep = 7;
        P.receiveWait = 0;
        P.runSpeed = 6000;
        P.passKind = 1;
        BallHolder = 0;
        groundBall();
    }
    void TearDown() override {
        taiStrikeInterimReset();
        PassPitch::TearDown();
    }
    static void groundBall() { setHeight(-28.0f); }
    static void highBall() { setHeight(-300.0f); }  // above the hip line all along
    static void setHeight(float y) {
        // The present height, the vertical speed and the whole predicted path agree, so the ball
        // is equally high at whichever step the planner looks.
        mtBall->pos[1] = y;
        mtBall->vertSpeed = 0.0f;
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) mtBall->predY[i] = y;
    }
    void plan(uint32_t T, int32_t dist, int s = 0) {
        // The ball's direction stays 0 and s chooses the side of the run. T = 30000 gives 35536
        // for s = 0 and 30000 for s = 1; the mask keeps T = 0 at 0 instead of 65536.
        const uint32_t dir = 0, runDir = s ? T : (0u - T) & 0xFFFFu;
        actPlanFirstTimeKick(kKicker, dir, dist, runDir, T, s, 5000, 1.0f);
    }
};

TEST_F(FirstTimeTiers, TierBoundsByTurnAndHolder) {
    // The turn kick answers 80 from its own tier; the reverse tier at 3000
    // plays its own strike at step 82, so the two tell the tiers apart.
    struct Case {
        const char* what;
        uint32_t T;
        int32_t dist;
        uint8_t holder;
        // Ready answers of the four kicks, copied to the hooks below: turnKick to angledKickB,
        // reverseKick to angledKick, halfTurn to oneTouchKick.
        int turnKick, reverseKick, halfTurn, firstTouch;
        uint8_t state;
        // Step 80 is shared by the turn kick and the reverse kick, so the far rows switch on one
        // of the two to show which was taken. 82 is the reverse tier's own strike, 90 the
        // half-turn kick and 66 the first touch.
        uint16_t step;
        bool pass = false;
    } const kCases[] = {
        {"27648 with a holder: reverse tier", 27648, 3000, 5, 1, 0, 0, 0, 5, 82},
        {"27647 with a holder: turn kick", 27647, 3000, 5, 1, 0, 0, 0, 5, 80},
        {"27647 without a holder: reverse tier", 27647, 3000, 0, 1, 0, 0, 0, 5, 82},
        {"22528 without a holder: reverse tier", 22528, 3000, 0, 1, 0, 0, 0, 5, 82},
        {"22527 without a holder: turn kick", 22527, 3000, 0, 1, 0, 0, 0, 5, 80},
        {"turn kick refuses: nothing else", 21000, 3000, 0, 0, 1, 1, 1, 1, 7},
        {"20480: turn kick", 20480, 3000, 0, 1, 0, 1, 0, 5, 80},
        {"20479: half-turn kick", 20479, 3000, 0, 1, 0, 1, 1, 5, 90},
        {"half-turn refuses: first touch at 12800", 12800, 3000, 0, 0, 0, 0, 1, 5, 66},
        {"reverse far, beyond 28672: reverse kick", 28673, 5000, 0, 0, 1, 0, 0, 5, 80},
        {"reverse far, 28672: reverse kick", 28672, 5000, 0, 0, 1, 0, 0, 5, 80},
        {"reverse far, 28671: the turn kick is asked", 28671, 5000, 0, 0, 1, 0, 0, 1, 7},
        {"reverse far, 28671, turn kick", 28671, 5000, 0, 1, 0, 0, 0, 5, 80},
        {"8192: first touch before the half-turn", 8192, 3000, 0, 0, 0, 1, 1, 5, 66},
        {"8191: half-turn first in the small tier", 8191, 3000, 0, 0, 0, 1, 1, 5, 90},
        // The one-touch strike's -1 (a slow runner's failure) is no strike.
        {"12800, the strike fails slow: first touch", 12800, 3000, 0, 0, 0, -1, 1, 5, 66},
        {"8191, the strike fails slow: first touch", 8191, 3000, 0, 0, 0, -1, 1, 5, 66},
        // A pass out of the turn is no half-turn strike's.
        {"12800, a pass: first touch", 12800, 3000, 0, 0, 0, 1, 1, 5, 66, true},
        {"8191, a pass: first touch", 8191, 3000, 0, 0, 0, 1, 1, 5, 66, true},
    };
    for (const Case& c : kCases) {
        SetUp();
        BallHolder = c.holder;
        taiStrikeInterim.angledKickB = c.turnKick;
        taiStrikeInterim.angledKick = c.reverseKick;
        taiStrikeInterim.oneTouchKick = c.halfTurn;  // the half-turn kick's one-touch strike
        P.resumeState = c.pass ? 255 : 4;            // a buffered shot: the half-turn strike is a shot's
        taiStrikeInterim.firstTouch = c.firstTouch;
        plan(c.T, c.dist);
        EXPECT_EQ(P.actionState, c.state) << c.what;
        EXPECT_EQ(P.actionStep, c.step) << c.what;
        // A started kick sets the wait to 16 frames in steps; a refused one leaves the 0 from
        // SetUp.
        EXPECT_EQ(P.receiveWait, c.state == 5 ? taiFramesToSteps(16) : 0) << c.what;
    }
}

TEST_F(FirstTimeTiers, FirstTouchOfMediumTurnsNeedsALiftedBallPast12800) {
    struct Case { uint32_t T; bool high; uint16_t step; };
    // A refused half-turn strike search ends with no state (no strike accepted).
    const Case kCases[] = {{12800, false, 66}, {12801, false, 7}, {12801, true, 66}, {20479, true, 66}};
    for (const Case& c : kCases) {
        SetUp();
        gStrikeOnly[0] = 9999;
        // The first touch agrees whenever asked, so step 7 for the low ball at 12801 comes from
        // the planner's own bound and not from a refusal.
        taiStrikeInterim.firstTouch = 1;
        if (c.high) highBall();
        plan(c.T, 3000);
        EXPECT_EQ(P.actionStep, c.step) << c.T << (c.high ? " high" : " low");
    }
}

TEST_F(FirstTimeTiers, ReverseTierHighBallEndsAfterTheTurnKick) {
    highBall();
    taiStrikeInterim.angledKickB = 0;
    // 30000 is in the reverse tier without a holder. Both lists are empty and would accept
    // anything, so the counters at 0 show that the planner gave up before trying a motion.
    plan(30000, 2000);
    EXPECT_EQ(P.actionState, ACT_1_RUN);
    EXPECT_EQ(taiStrikeInterim.strikeCalls, 0);
    EXPECT_EQ(taiStrikeInterim.reachCalls, 0);
}

TEST_F(FirstTimeTiers, ReverseTierMotionsBySideAndReach) {
    const int32_t e397 = motTurnRateToEvent(397, 90);
    struct Case {
        const char* what;
        uint32_t T;
        int32_t dist;
        bool reach179;
        uint8_t touchOnRun;
        int motion, mirror;
        // The run direction is 65536 - T. For 28672 that is 36864, the aim of 181, while 577 aims
        // at 65536 - 26624 = 38912, 2048 further round. Past 28672 the aim is the half turn 32768,
        // except for 397, which takes its own turn off the run direction.
        uint32_t aim;
    } const kCases[] = {
        // s = 0: the side 1 - s = 1 unless the turn lies just past a half.
        {"past 28672, near: 179", 30000, 2000, true, 0, 179, 1, 32768},
        {"past 28672, 2048: 180", 30000, 2048, true, 0, 180, 1, 32768},
        {"past 28672 out of reach: 578", 30000, 2000, false, 0, 578, 1, 32768},
        {"past 28672 out of reach, touch on the run: 397", 30000, 2000, false, 1, 397, 1,
         (uint32_t(0u - 30000u) - uint32_t(e397)) & 0xFFFFu},
        {"28672 in reach: 181 at the run, side flipped", 28672, 2000, true, 0, 181, 0, (0u - 28672u) & 0xFFFFu},
        {"28672 out of reach: 577 turned", 28672, 2000, false, 0, 577, 0, (0u - 26624u) & 0xFFFFu},
    };
    for (const Case& c : kCases) {
        SetUp();
        // Despite the field's name this refuses the reach of every motion, so it also moves the
        // 28672 rows from 181 to 577.
        if (!c.reach179) gReachOnly[0] = 9999;
        // A bouncing ball (not yet past the tier's own bounce limit) is no
        // ball to touch on the run.
        if (!c.touchOnRun) mtBall->vertSpeed = 4000.0f;
        plan(c.T, c.dist);
        EXPECT_EQ(P.actionState, ACT_5_KICK) << c.what;
        EXPECT_EQ(P.actionStep, 82) << c.what;
        EXPECT_EQ(P.motion->motionId, c.motion) << c.what;
        EXPECT_EQ(P.motion->mirror, c.mirror) << c.what;
        EXPECT_EQ(P.wantDir, c.aim) << c.what;
        EXPECT_EQ(taiStrikeInterim.lastStart, 0) << c.what;
    }
}

TEST_F(FirstTimeTiers, SmallTierStrikeStepFollowsTheMotion) {
    struct Case {
        const char* what;
        uint32_t T;
        int32_t dist;
        bool high;
        // Naming one motion forces the planner past the choices it tries earlier; {0} accepts them
        // all and shows its first preference.
        int only[3];
        int reachOnly;
        int motion;
        uint16_t step;
    } const kCases[] = {
        {"high, small turn, in reach: 220", 3000, 3000, true, {0}, 0, 220, 16},
        {"high, 220 out of reach, near: 586", 3000, 3000, true, {0}, 9999, 586, 89},
        {"high, 220 out of reach, far: 231", 3000, 4000, true, {0}, 9999, 231, 16},
        {"high, bigger turn: 222", 5000, 4000, true, {0}, 0, 222, 16},
        {"low, turned, near: 211", 6000, 3000, false, {0}, 0, 211, 33},
        {"low, turned, far: 207", 6000, 5000, false, {207}, 0, 207, 33},
        {"low, small turn, other foot known: committed 227", 3000, 3000, false, {227}, 0, 227, 16},
        {"low, small turn, 210 at 5120", 3000, 5120, false, {210}, 0, 210, 17},
        {"209 when nothing else is taken", 3000, 3000, true, {209}, 0, 209, 17},
    };
    for (const Case& c : kCases) {
        SetUp();
        BallHolder = kKicker;  // no lifted touch
        if (c.high) highBall();
        // Three entries go into a list of eight. The rest are 0 from SetUp, which ends the list.
        for (int i = 0; i < 3; ++i) gStrikeOnly[i] = c.only[i];
        gReachOnly[0] = c.reachOnly;
        plan(c.T, c.dist);
        EXPECT_EQ(P.actionState, ACT_5_KICK) << c.what;
        EXPECT_EQ(P.motion->motionId, c.motion) << c.what;
        EXPECT_EQ(P.actionStep, c.step) << c.what;
    }
}

TEST_F(FirstTimeTiers, ThroughBallKindsNeverStrikeFromTheGround) {
    for (uint8_t kind : {uint8_t(3), uint8_t(7)}) {
        SetUp();
        P.passKind = kind;
        gStrikeOnly[0] = 9999;  // nothing starts: every choice is tried
        plan(3000, 3000);
        // Both hooks write to the same marks, so a motion fails here whether its strike or its
        // reach was asked about. SetUp clears the marks between the two kinds.
        for (int m : {206, 207, 209, 210, 211, 213, 214, 215, 220, 222, 224, 227, 228, 231, 586})
            EXPECT_FALSE(gAsked[m]) << int(kind) << " asked about " << m;
        EXPECT_EQ(P.actionState, ACT_1_RUN) << int(kind);
    }
}

}  // namespace

namespace {

TEST_F(FirstTimeTiers, ThroughBallOutOfATurnKeepsTheReceiveWait) {
    // Kind 3, a half-turn with the planned side: the through-ball motion at
    // the plan's facing, step 88, the receive wait left alone.
    P.passKind = 3;
    // The facing is 0 and the run direction 15000, so a wanted direction of 4000 can come only
    // from the plan.
    StrikePlan.planFaceDir = 4000;
    // Not 0, so that clearing the wait would be noticed as well as setting it.
    P.receiveWait = 3;
    plan(15000, 6000, 1);
    EXPECT_EQ(P.actionState, ACT_5_KICK);
    EXPECT_EQ(P.actionStep, 88);
    EXPECT_EQ(P.motion->motionId, 10);  // the long turning kick: the ball low, the run off the facing
    EXPECT_EQ(P.wantDir, 4000);
    EXPECT_EQ(P.receiveWait, 3);
}

}  // namespace
