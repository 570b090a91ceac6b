// The first-time pass choices: the receiver in the person's direction by
// angle times distance within 1536..7168, and the open sector by the side's
// order of preference, kept to the clearing direction near the line.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstdint>

#include "match/actions/aerial/firststrike.h"
#include "match/control/padcommand.h"
#include "match/control/queries/areas.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/refcalls.h"
#include "support/locked.h"
#include "support/passpitch.h"

namespace {

constexpr int kPasser = 5;

class FirstTimePassChoice : public PassPitch {
protected:
    PersonRecord& P = mtPersons[kPasser];
    void SetUp() override {
        PassPitch::SetUp();
        place(kPasser, 2000.0f, 1000.0f, 0);
        ball(6000.0f, 0.0f);  // the play in the attacking half
        P.controlByte = 2;    // the computer plays him
        P.refDir = 0;
        DirectionLine[0] = DirectionLine[1] = -20000.0f;  // far from any line
        ForcedDirCode = 0;
        for (int k = 0; k < MT_PERSONS; ++k) {
            P.distTo[k] = 100000u * 100000u / 10u;  // out of every range
            P.angleTo[k] = 0;
            c9LockInMotion(k, false);
        }
    }
    void TearDown() override {
        DirectionLine[0] = DirectionLine[1] = 0.0f;
        for (int k = 0; k < MT_PERSONS; ++k) c9LockInMotion(k, false);
        PassPitch::TearDown();
    }
    void mate(int k, uint32_t dist, uint16_t angle, float x = 0.0f) {
        P.distTo[k] = dist * dist;
        P.angleTo[k] = angle;
        mtPersons[k].pos[0] = x;
    }
};

TEST_F(FirstTimePassChoice, OpenSectorBySidePreference) {
    struct Case {
        const char* what;
        int side;       // 0: passer 5, 1: passer 16
        float z;
        int mates[3];   // sectors of mates in range (-1 none)
        uint16_t dir;
    } const kCases[] = {
        {"side 0 prefers straight on", 0, 1000.0f, {2, 1, 0}, 0},
        {"then 1 before 7", 0, 1000.0f, {7, 1, -1}, 8192},
        {"then 7", 0, 1000.0f, {7, 2, -1}, 57344},
        {"z below 0: 6 before 5", 0, -10.0f, {5, 6, 4}, 49152},
        {"z from 0: 2 before 3", 0, 0.0f, {3, 2, 6}, 16384},
        {"none preferred: the lowest", 0, 0.0f, {6, 4, -1}, 32768},
        {"side 1 prefers 4", 1, 1000.0f, {0, 3, 4}, 32768},
        {"side 1, z below 0: 6 before 7", 1, -10.0f, {7, 6, 0}, 49152},
        {"side 1, z from 0: 2 before 1", 1, 10.0f, {1, 2, 0}, 16384},
    };
    for (const Case& c : kCases) {
        SetUp();
        const int passer = c.side ? 16 : kPasser;
        PersonRecord& q = mtPersons[passer];
        place(passer, c.side ? -2000.0f : 2000.0f, c.z, 0);
        if (c.side) ball(-6000.0f, 0.0f);
        for (int k = 0; k < MT_PERSONS; ++k) q.distTo[k] = 0xFFFFFFFFu;
        const int first = c.side ? 13 : 2;
        for (int i = 0; i < 3; ++i) {
            if (c.mates[i] < 0) continue;
            q.distTo[first + i] = 2000u * 2000u;
            q.angleTo[first + i] = uint16_t(c.mates[i] * 8192 + 3000);  // inside the sector
        }
        EXPECT_EQ(actPickOpenSectorDir(passer), c.dir) << c.what;
    }
}

TEST_F(FirstTimePassChoice, OpenSectorCountsOnlyFreeMatesInRange) {
    const uint16_t fallback = uint16_t(mtAngleTo(P.pos[0], P.pos[2], 10649.0f, 0.0f));
    mate(2, 1023, 0);
    mate(3, 4097, 0);
    EXPECT_EQ(actPickOpenSectorDir(kPasser), fallback);
    mate(4, 1024, 16384);
    EXPECT_EQ(actPickOpenSectorDir(kPasser), 16384);
    c9LockInMotion(4);
    EXPECT_EQ(actPickOpenSectorDir(kPasser), fallback);
    mate(6, 4096, uint16_t(65536 - 4096));  // the sector edge: counted in sector 0
    EXPECT_EQ(actPickOpenSectorDir(kPasser), 0);
}

TEST_F(FirstTimePassChoice, OpenSectorNearTheLineKeepsToTheClearingDirection) {
    mate(2, 2000, 16384);
    P.refDir = 45000;
    struct Case { float lineX; uint16_t dir; };
    const Case kCases[] = {{-1073.0f, 16384}, {-1072.0f, 45000}, {2000.0f, 45000}, {5073.0f, 16384}};
    for (const Case& c : kCases) {
        DirectionLine[0] = c.lineX;
        EXPECT_EQ(actPickOpenSectorDir(kPasser), c.dir) << c.lineX;
    }
    P.refDir = 16384 + 95 * 256;  // within 96 of the sector: the sector holds
    DirectionLine[0] = 2000.0f;
    EXPECT_EQ(actPickOpenSectorDir(kPasser), 16384);
}

TEST_F(FirstTimePassChoice, ReceiverBySmallestAngleTimesDistance) {
    struct Case {
        const char* what;
        uint8_t control;  // 0 a pad
        uint32_t d2, d3;
        uint16_t a2, a3;
        float x3;
        uint8_t locked3;
        uint8_t pick;
    } const kCases[] = {
        {"computer: nearer wins at equal angle", 2, 3000, 2000, 2048, 2048, 0.0f, 0, 3},
        {"computer: a wide mate counts", 2, 3000, 5000, 20480, 28672, 0.0f, 0, 2},
        {"computer: 1535 too near", 2, 3000, 1535, 2048, 0, 0.0f, 0, 2},
        {"computer: 1536 counts", 2, 3000, 1536, 2048, 2048, 0.0f, 0, 3},
        {"computer: 7169 too far", 2, 7000, 7169, 2048, 0, 0.0f, 0, 2},
        {"computer: deep in the own end", 2, 3000, 2000, 2048, 2048, -8730.0f, 0, 2},
        {"computer: -8729 still counts", 2, 3000, 2000, 2048, 2048, -8729.0f, 0, 3},
        {"computer: locked mate skipped", 2, 3000, 2000, 2048, 2048, 0.0f, 1, 2},
        {"pad: 40 off the direction is out", 0, 3000, 2000, 39 * 256, 40 * 256, 0.0f, 0, 2},
        {"pad: none within 40", 0, 3000, 2000, 40 * 256, 50 * 256, 0.0f, 0, 0},
    };
    for (const Case& c : kCases) {
        SetUp();
        P.controlByte = c.control;
        mate(2, c.d2, c.a2);
        mate(3, c.d3, c.a3, c.x3);
        c9LockInMotion(3, c.locked3);
        EXPECT_EQ(actPickPassReceiverInDir(kPasser), c.pick) << c.what;
    }
}

}  // namespace

namespace {

TEST_F(FirstTimePassChoice, OpenSectorInTheOwnHalfAimsAtTheAttack) {
    mate(2, 2000, 16384);
    ball(-9000.0f, 0.0f);
    place(kPasser, -9000.0f, 0.0f, 0);
    ASSERT_NE(plFocusInOwnHalf(kPasser), 0);
    EXPECT_EQ(actPickOpenSectorDir(kPasser), uint16_t(mtAngleTo(-9000.0f, 0.0f, 10649.0f, 0.0f)));
}

}  // namespace

// The first-time strike states: the approach's give-ups, the re-aim, the
// strike at the planned contact and the landing after it.
#include "match/actions/aerial/recvplanner.h"  // actNeedsQuickTouch, actPlanBallReceive
#include "match/actions/aerial/onetouchaim.h"  // actStrikeAim
#include "match/actions/aerial/onetouchgiveup.h"
#include "match/actions/aerial/onetouchlaunch.h"
#include "match/actions/aerial/onetouchsearch.h"
#include "match/actions/basic/crosslaunch.h"
#include "match/actions/basic/crosstarget.h"
#include "match/teamai/reach.h"
#include "match/core/framepoint.h"
#include "support/fallpersons.h"

namespace {

constexpr int kStriker = 5;  // side 0, attacks +x
constexpr int kSwing = 200;  // a strike motion with no special handling

class FirstTimeStrike : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        mtFrameRateFactor = 256.0f;
        motion(kSwing, 40, 20);
        for (int m : {159, 166, 170}) motion(m, 40, 20);
        taiSideActivePair[0][0] = kStriker;
        taiSideActivePair[0][1] = kStriker;  // one of the chasers: the strike chance stays his
    }
    // Standing at (x, z) in the strike motion at frame 10, the ball dz off
    // the motion's contact point, the strike planned for this frame.
    PersonRecord& striking(uint8_t state, int motionId, float dz, uint16_t facing = 0) {
        PersonRecord& p = place(kStriker, 2000.0f, 0.0f, facing, facing, 0);
        play(kStriker, motionId, 10.0f);
        p.actionState = state;
        p.actionStep = 3;
        p.velY = 0.0f;
        p.wantDir = p.facing;
        p.kickDir = 0;
        p.stateWordC = ctrl[kStriker].playCount;
        mtMotionContactPoint(&p, motionId, 10, p.facing, 0);
        mtBall->pos[0] = mtBall->predX[0] = BodyPoint[0];
        mtBall->pos[1] = mtBall->predY[0] = BodyPoint[1];
        mtBall->pos[2] = mtBall->predZ[0] = BodyPoint[2] + dz;
        mtBall->state = 1;
        mtBall->dir = 16384;
        mtBall->speed = 3000;
        return p;
    }
    // Running in the approach (step 1), the ball high and far.
    PersonRecord& approaching(uint8_t state) {
        PersonRecord& p = place(kStriker, 2000.0f, 0.0f, 0, 0, 0);
        p.actionState = state;
        p.actionStep = 1;
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            mtBall->predX[i] = 6000.0f;
            mtBall->predY[i] = -3000.0f;
            mtBall->predZ[i] = 0.0f;
        }
        mtBall->pos[0] = 6000.0f;
        mtBall->pos[1] = -3000.0f;
        mtBall->dir = 32768;
        return p;
    }
};

TEST_F(FirstTimeStrike, PassStatesHandTheContactToTheLaunch) {
    for (uint8_t state : {38, 40}) {
        SetUp();
        PersonRecord& p = striking(state, kSwing, 0.0f);
        st38FirstTimeStrike(kStriker);
        EXPECT_EQ(p.kickBytes[0], 1) << "launched " << int(state);
        EXPECT_EQ(mtBall->state, 4) << int(state);
        EXPECT_EQ(p.wantDir, mtBall->dir) << "turns after the struck ball " << int(state);
        EXPECT_NE(mtBall->dir, 16384) << "the ball leaves the foot on a new line " << int(state);
        EXPECT_EQ(p.actionState, state);
        EXPECT_EQ(p.actionStep, 4) << "the planned contact frame ends the strike";
    }
}

TEST_F(FirstTimeStrike, ShotLeavesAlongTheKickDirection) {
    PersonRecord& p = striking(39, kSwing, 0.0f, 16384);
    p.kickDir = 16384;
    mtSetRandomSeed(7);
    st38FirstTimeStrike(kStriker);
    EXPECT_EQ(p.kickBytes[0], 0) << "the shot is played here, not by the pass launch";
    EXPECT_EQ(mtBall->state, 4) << "struck";
    EXPECT_EQ(mtBall->dir, 16384);
    EXPECT_GE(mtBall->speed, 12288 / 2);
    EXPECT_EQ(p.actionStep, 4);
}

TEST_F(FirstTimeStrike, ShotLiftByMotion) {
    // Met at the contact height the low swing keeps the ball down (8); met
    // 60 under the ball it follows the ball up but to 48 at most, the
    // side-foot swing 160 to 36; the lofted motion 170 never lifts under 24.
    // A lift of n leaves the ball at n x 188 upward.
    motion(160, 40, 20);
    struct Case {
        int motion;
        float above;  // the ball over the contact point
        int32_t lo, hi;
    } const kCases[] = {
        {kSwing, 0.0f, -72, 8}, {kSwing, 60.0f, 48, 48}, {160, 60.0f, 36, 36}, {170, 0.0f, 24, 72}, {170, 60.0f, 24, 72},
    };
    for (const Case& c : kCases)
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            SetUp();
            striking(39, c.motion, 0.0f);
            mtBall->pos[1] -= c.above;
            mtBall->predY[0] -= c.above;
            mtSetRandomSeed(seed);
            st38FirstTimeStrike(kStriker);
            ASSERT_EQ(mtBall->state, 4) << c.motion;
            const float lift = -mtBall->vertSpeed / 188.0f;
            EXPECT_GE(lift, float(c.lo)) << c.motion << " above " << c.above << " seed " << seed;
            EXPECT_LE(lift, float(c.hi)) << c.motion << " above " << c.above << " seed " << seed;
        }
}

TEST_F(FirstTimeStrike, MissPlaysOutIntoTheMotionsFollowOn) {
    PersonRecord& p = striking(38, kSwing, 300.0f);  // the foot passes beside the ball
    st38FirstTimeStrike(kStriker);
    EXPECT_EQ(mtBall->state, 1) << "not struck";
    EXPECT_EQ(mtBall->speed, 3000);
    EXPECT_EQ(p.actionStep, 4) << "the landing follows the planned contact, hit or miss";
    for (int f = 0; f < 100 && p.actionState == ACT_38_FIRST_TIME_PASS; ++f) {
        sysMotionStep(&ctrl[kStriker]);
        st38FirstTimeStrike(kStriker);
    }
    EXPECT_NE(p.actionState, ACT_38_FIRST_TIME_PASS) << "the strike motion's end leaves the state";
    EXPECT_EQ(mtBall->state, 1) << "not struck";
}

TEST_F(FirstTimeStrike, BallPlayedBeforeTheSwingGivesUpIntoState24) {
    struct Case {
        float frame, touch;
        uint8_t state;
    } const kCases[] = {
        {6.0f, 2.0f, 24}, {6.0f, 3.0f, 38}, {7.0f, 1.0f, 38},
    };
    for (const Case& c : kCases) {
        SetUp();
        PersonRecord& p = striking(38, kSwing, 300.0f);
        ctrl[kStriker].frame = c.frame;
        BallTouchTimer = c.touch;
        st38FirstTimeStrike(kStriker);
        EXPECT_EQ(p.actionState, c.state) << c.frame << " " << c.touch;
    }
}

TEST_F(FirstTimeStrike, SwingsAlongTheBallsLineNeverStrikeAFastBall) {
    struct Case {
        int motion;
        uint16_t kickDir;
        int32_t speed;
        bool strikes;
    } const kCases[] = {
        {159, 16384 + 12 * 256, 8193, false}, {166, 16384, 9000, false},
        {159, 16384 + 13 * 256, 8193, true},  {159, 16384, 8192, true},
        {170, 16384, 9000, true},
    };
    for (const Case& c : kCases) {
        SetUp();
        PersonRecord& p = striking(38, c.motion, 0.0f);
        p.kickDir = c.kickDir;
        mtBall->speed = c.speed;
        st38FirstTimeStrike(kStriker);
        EXPECT_EQ(mtBall->state == 4, c.strikes) << c.motion << " " << c.speed;
    }
}

TEST_F(FirstTimeStrike, ApproachGiveUps) {
    struct Case {
        const char* name;
        uint8_t state;
        float touch;
        int first;      // the side's first active person
        float x;
        int32_t frames;  // approach frames so far
        uint8_t after;
    } const kCases[] = {
        {"ball played, not the active man", 38, 1.0f, 7, 2000.0f, 0, 1},
        {"ball played, the active man", 38, 1.0f, kStriker, 2000.0f, 0, 38},
        {"ball played, in his own area", 38, 1.0f, 7, -9241.0f, 0, 38},
        {"ball played, just outside it", 38, 1.0f, 7, -9240.0f, 0, 1},
        {"four seconds", 39, 100.0f, kStriker, 2000.0f, 239, 39},
        {"past four seconds", 39, 100.0f, kStriker, 2000.0f, 240, 7},
    };
    for (const Case& c : kCases) {
        SetUp();
        PersonRecord& p = approaching(c.state);
        p.pos[0] = c.x;
        p.stateWordF = c.frames;
        BallTouchTimer = c.touch;
        taiSideActivePair[0][0] = uint8_t(c.first);
        st38FirstTimeStrike(kStriker);
        EXPECT_EQ(p.actionState, c.after) << c.name;
    }
}

TEST_F(FirstTimeStrike, ActiveMateCloseByTakesOver) {
    for (float gap : {255.0f, 256.0f}) {
        SetUp();
        PersonRecord& p = approaching(38);
        taiSideActivePair[0][0] = 7;
        place(7, 2000.0f + gap, 0.0f, 0, 0, 0);
        st38FirstTimeStrike(kStriker);
        EXPECT_EQ(p.actionState, gap < 256.0f ? 7 : 38) << gap;
    }
}

TEST_F(FirstTimeStrike, ReaimPicksTheReceiverAndKeepsTheAim) {
    // State 40 plays back with no receiver; 38 looks for the mate in his
    // direction; the aim tried is kept for the strike. State 38 aims the
    // pass at the mate it has just picked (8: the ball and he stand still,
    // so the line from the ball to him), never at a receiver an earlier kick
    // left behind (3). State 40 is the quick touch: out of trouble, at a
    // point 26930 up the pitch within 5160 of the middle, seen from him.
    const uint16_t wide = uint16_t(mtAngleTo(2000.0f, 0.0f, 2000.0f + 26930.0f, 5160.0f));
    for (uint8_t state : {38, 40}) {
        SetUp();
        PersonRecord& p = approaching(state);
        p.actionStep = 2;
        p.facing = 12288;
        p.controlByte = 2;  // the computer: the open sector's mate
        p.passTarget = 3;
        place(8, 5000.0f, 0.0f, 0, 0, 0);
        place(3, 2000.0f, 4000.0f, 0, 0, 0);
        geometry();
        st38FirstTimeStrike(kStriker);
        EXPECT_EQ(p.targetPerson, state == 40 ? 0 : 8) << int(state);
        const uint16_t aim = uint16_t(p.stateWordB);
        if (state == 38) {
            EXPECT_EQ(aim, uint16_t(mtAngleTo(6000.0f, 0.0f, 5000.0f, 0.0f))) << int(state);
        } else {
            EXPECT_LE(mtAngleDiff(aim, 0), uint32_t(wide)) << "up the pitch " << aim;
        }
    }
}

TEST_F(FirstTimeStrike, EntryMarksABallComingAcrossClose) {
    // stateWordE: the ball within 2048 six frames ahead and at least 96/256
    // off the person's line to it.
    struct Case {
        float dist;
        uint16_t ballDir;
        int32_t across;
    } const kCases[] = {
        {2047.0f, 32768, 1}, {2048.0f, 32768, 0}, {1000.0f, 96 * 256, 1}, {1000.0f, 95 * 256, 0},
    };
    for (const Case& c : kCases) {
        SetUp();
        PersonRecord& p = approaching(38);
        p.actionStep = 0;
        p.angleToBall = 0;
        p.receivePhase = 0;
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) mtBall->predX[i] = 2000.0f + c.dist;
        mtBall->dir = c.ballDir;
        st38FirstTimeStrike(kStriker);
        EXPECT_EQ(p.stateWordE, c.across) << c.dist << " " << c.ballDir;
        EXPECT_EQ(p.targetPerson, 255) << "no receiver picked before the re-aim";
        EXPECT_EQ(p.receivePhase, 1);
        EXPECT_EQ(p.touchMode, 1);
        EXPECT_EQ(p.actionStep, 1) << "the ball still high: the run to its meeting goes on";
        EXPECT_EQ(taiReachRecordOf(kStriker)->state, 0) << "the chase re-found the meet point";
    }
}

TEST_F(FirstTimeStrike, LowBallWithoutAStrikeFallsBack) {
    // No strike motion fits a ball at knee height: the pass back runs on as
    // a header (10, step 16), the others close down again (22) with a second
    // to re-aim.
    struct Case {
        uint8_t state, after;
        uint16_t step;
    } const kCases[] = {{40, 10, 16}, {38, 22, 0}, {39, 22, 0}};
    for (const Case& c : kCases) {
        SetUp();
        PersonRecord& p = approaching(c.state);
        p.actionStep = 2;
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) mtBall->predY[i] = -100.0f;
        mtBall->vertSpeed = 0.0f;
        st38FirstTimeStrike(kStriker);
        EXPECT_EQ(p.actionState, c.after) << int(c.state);
        EXPECT_EQ(p.actionStep, c.step) << int(c.state);
        if (c.after == 10) {
            EXPECT_EQ(p.aerialFlag, 1);
        } else {
            EXPECT_EQ(p.reaimTimer, 60);
        }
    }
}

TEST_F(FirstTimeStrike, LandingClearsTheOffsideCheckOnceAndStandsPastThePlaySection) {
    struct Case {
        float frame;
        int toucher;
        uint8_t phase;
        bool standing;
    } const kCases[] = {
        {20.0f, kStriker, 0, true},  // past frame 16, twice the section end
        {16.0f, kStriker, 0, true},
        {15.0f, kStriker, 0, false},
        {20.0f, 9, 1, true},  // not his touch yet: the check waits
    };
    for (const Case& c : kCases) {
        SetUp();
        heads[kSwing].h.sectionEnd = 8;
        PersonRecord& p = striking(38, kSwing, 300.0f);
        p.actionStep = 4;
        p.receivePhase = 1;
        p.pos[1] = -40.0f;
        p.velY = -5.0f;
        ctrl[kStriker].frame = c.frame;
        mtPushLastToucher(uint32_t(c.toucher));
        st38FirstTimeStrike(kStriker);
        EXPECT_EQ(p.receivePhase, c.phase) << c.frame << " " << c.toucher;
        if (c.standing) {
            EXPECT_EQ(p.pos[1], 0.0f) << c.frame;
            EXPECT_EQ(p.velY, 0.0f) << c.frame;
        } else {
            EXPECT_NE(p.pos[1], -40.0f) << "still coming down " << c.frame;
        }
    }
}

}  // namespace

namespace {

TEST_F(FirstTimeStrike, EmptyBallPathAsksForNoRun) {
    // A ball coming straight across at the striker's height, the meeting
    // point 4000 ahead: found at once it needs a run he cannot make and he
    // hands on to state 5; with no path to search the meeting frame is never
    // found, no run is asked of him, and the re-aim finds the ball low and
    // gives the strike up into state 22.
    struct Case {
        float frameStep;
        uint8_t after;
    } const kCases[] = {{1.0f, 5}, {1000.0f, 22}};
    const float kept = sysMotionBankPtr->baseFrameStep;
    for (const Case& c : kCases) {
        SetUp();
        PersonRecord& p = approaching(38);
        sysMotionBankPtr->baseFrameStep = c.frameStep;
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) mtBall->predY[i] = 0.0f;
        mtBall->pos[1] = 0.0f;
        mtBall->vertSpeed = 0.0f;
        mtBall->meetX = 6000.0f;
        mtBall->meetZ = 0.0f;
        p.angleToBall = 0;
        p.controlByte = 0;
        BallTouchTimer = 100.0f;
        st38FirstTimeStrike(kStriker);
        EXPECT_EQ(p.actionState, c.after) << "frame step " << c.frameStep;
    }
    sysMotionBankPtr->baseFrameStep = kept;  // the bank outlives the fixture
}

}  // namespace
