// The aerial receive's choices: the receive motion by turn, place and need,
// the answers to a challenging opponent and to a team-mate or opponent in the
// same receive, the challenge test, the side direction near the own goal and
// the quick-touch test.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstdint>
#include <vector>

#include "match/actions/aerial/recvplanner.h"
#include "match/actions/aerial/strikeplan.h"
#include "match/actions/aerial/onetouchaim.h"
#include "match/actions/aerial/onetouchcontact.h"
#include "match/actions/aerial/onetouchdir.h"
#include "match/actions/aerial/onetouchsearch.h"
#include "match/actions/common/shared.h"
#include "match/core/ball.h"
#include "match/core/random.h"
#include "match/teamai/teamai.h"
#include "support/meetanswer.h"
#include "support/passpitch.h"

namespace {

constexpr int kMe = 5, kMate = 7, kOpp = 14;

class AerialReceiveChoice : public PassPitch {
protected:
    PersonRecord& P = mtPersons[kMe];
    void SetUp() override {
        PassPitch::SetUp();
        place(kMe, 0.0f, 0.0f, 0);
        P.runSpeed = 2000;
        P.refDir = 0;
        P.wantDir = 0;
        P.turnGoal = 0;
        P.angleToBall = 0;
        P.distSqToBall = 1000u * 1000u;
        taiSideActivePair[0][0] = kMate;  // the mate leads side 0
        taiSideActivePair[0][1] = kMe;
        taiSideActivePair[1][0] = kOpp;
        for (auto& d : P.distTo) d = 0xFFFFFFFFu;
        mtBall->dir = 0;
        mtBall->speed = 8000;
        mtBall->touchKind = 0;
        motions[kMate].motionId = 17;
        motions[kOpp].motionId = 17;
    }
    // An opponent close in front, facing the receive, at angle a from the person.
    void challenger(uint16_t a, uint32_t dist = 200) {
        P.distTo[kOpp] = dist * dist;
        P.angleTo[kOpp] = a;
        mtPersons[kOpp].facing = 0;
        mtPersons[kOpp].actionState = ACT_1_RUN;
    }
};

TEST_F(AerialReceiveChoice, MotionByTurnPlaceAndNeed) {
    struct Case {
        const char* what;
        float myX, x;
        int32_t need, speed;
        uint32_t t, f;
        uint16_t ballDir, ballAngle, refDir;
        int32_t ballSpeed;
        bool first;
        int motion;
    } const kCases[] = {
        {"from behind, ball seen: 120", 0, 0, 2000, 2000, 100, 0, 32768, 32768, 32768, 8000, false, 120},
        {"from behind, fast and unseen: 119", 0, 0, 2000, 2000, 100, 0, 30000, 0, 30000, 20000, false, 119},
        {"from behind at 12288: 120", 0, 0, 2000, 2000, 100, 0, 30000, 0, 30000, 12288, false, 120},
        {"deep, clearing away: the turn to face", -9241, -10000, 2000, 3000, 100, 32768, 32768, 0, 0, 8000,
         false, 143},
        {"small turn: 136", 0, 0, 2000, 2000, 10, 0, 0, 0, 0, 8000, false, 136},
        {"turn 20: 138", 0, 0, 2000, 2000, 20, 0, 0, 0, 0, 8000, false, 138},
        {"turn 50: 139", 0, 0, 2000, 2000, 50, 0, 0, 0, 0, 8000, false, 139},
        {"the leader, turn past 64: 139", 0, 0, 2000, 2000, 70, 0, 0, 0, 0, 8000, true, 139},
        {"deep, small need: the facing turn counts", -9241, -10000, 1000, 2000, 20, 60 * 256, 0, 0, 0, 8000,
         false, 139},
        {"deep, turn 20: 138 either way", -9241, -10000, 2000, 2000, 20, 0, 0, 0, 0, 8000, false, 138},
    };
    for (const Case& c : kCases) {
        SetUp();
        P.pos[0] = c.myX;
        P.runSpeed = c.speed;
        mtBall->dir = c.ballDir;
        mtBall->speed = c.ballSpeed;
        P.angleToBall = c.ballAngle;
        P.refDir = c.refDir;
        if (c.first) taiSideActivePair[0][0] = kMe;
        // The reference 40 off the facing keeps the random picks out.
        const int m = actPickAerialReceiveMotion(kMe, c.x, c.need, c.t, 40 * 256, 0, c.f, 1);
        EXPECT_EQ(m, c.motion) << c.what;
    }
}

TEST_F(AerialReceiveChoice, FromBehindUnseenWantsTheBallsWay) {
    mtBall->dir = 30000;
    mtBall->speed = 20000;
    P.refDir = 30000;
    ASSERT_EQ(actPickAerialReceiveMotion(kMe, 0, 2000, 100, 0, 0, 0, 1), 119);
    EXPECT_EQ(P.wantDir, uint16_t(30000 + 32768));
}

TEST_F(AerialReceiveChoice, ChallengingOpponentByAngle) {
    struct Case { uint16_t toOpp; int oppMotion, mateMotion; int motion; } const kCases[] = {
        {16 * 256, 17, 17, 145}, {17 * 256, 17, 17, 147}, {48 * 256, 17, 17, 147}, {49 * 256, 17, 17, 148},
        {96 * 256, 17, 17, 148}, {97 * 256, 17, 17, 146},
        {10 * 256, 145, 17, 147},  // he plays it already
        {30 * 256, 147, 17, 148}, {100 * 256, 146, 17, 119},
        {10 * 256, 17, 145, 129},  // the mate plays it
        {30 * 256, 17, 147, 148}, {60 * 256, 17, 148, 147},
    };
    for (const Case& c : kCases) {
        SetUp();
        challenger(c.toOpp);
        P.wantDir = 0;
        P.turnGoal = 0;
        motions[kOpp].motionId = uint16_t(c.oppMotion);
        motions[kMate].motionId = uint16_t(c.mateMotion);
        const int m = actPickAerialReceiveMotion(kMe, 0, 3072, 10, 0, c.toOpp, 0, 1);
        EXPECT_EQ(m, c.motion) << c.toOpp / 256 << " opp " << c.oppMotion << " mate " << c.mateMotion;
        EXPECT_EQ(StrikePlan.planMirror, 1u);
    }
}

TEST_F(AerialReceiveChoice, NoChallengeAnswerBelowTheNeedOrOffTheLine) {
    const uint32_t r = 40 * 256;
    challenger(10 * 256);
    EXPECT_EQ(actPickAerialReceiveMotion(kMe, 0, 3071, 10, r, 10 * 256, 0, 1), 136);
    EXPECT_EQ(actPickAerialReceiveMotion(kMe, 0, 3072, 10, r, 42 * 256, 0, 1), 136);  // 32 off the ball point
    EXPECT_EQ(actPickAerialReceiveMotion(kMe, 0, 3072, 10, r, 41 * 256, 0, 1), 147);
    challenger(137 * 256);
    P.turnGoal = 64 * 256;  // wide of the opponent and turning away
    EXPECT_EQ(actPickAerialReceiveMotion(kMe, 0, 3072, 10, r, 137 * 256, 0, 1), 136);
    P.turnGoal = 63 * 256;
    EXPECT_EQ(actPickAerialReceiveMotion(kMe, 0, 3072, 10, r, 137 * 256, 0, 1), 146);
}

TEST_F(AerialReceiveChoice, SameReceiveAsMateOrOpponentIsVaried) {
    struct Case { int mate, opp; int motion; } const kCases[] = {
        {136, 17, 129}, {17, 136, 129}, {17, 17, 136},
    };
    for (const Case& c : kCases) {
        SetUp();
        motions[kMate].motionId = uint16_t(c.mate);
        motions[kOpp].motionId = uint16_t(c.opp);
        EXPECT_EQ(actPickAerialReceiveMotion(kMe, 0, 2000, 10, 40 * 256, 0, 0, 1), c.motion) << c.mate << " " << c.opp;
    }
}

TEST_F(AerialReceiveChoice, OpponentChallengeTest) {
    struct Case {
        const char* what;
        uint8_t oppState;
        uint16_t touchKind, oppFacing;
        uint32_t d2;
        uint16_t ballDir;
        int answer;
    } const kCases[] = {
        {"close", 1, 0, 0, 65536, 0, 1},
        {"down", 16, 0, 0, 65536, 0, 0},
        {"keeper's catch", 1, 11, 0, 65536, 0, 0},
        {"facing away", 1, 0, 81 * 256, 65536, 0, 0},
        {"facing 80 off", 1, 0, 80 * 256, 65536, 0, 1},
        {"beyond 384", 1, 0, 0, 147457, 32768, 0},
        {"nearer than the ball, across its line", 1, 0, 0, 100000, 112 * 256, 1},
        {"nearer than the ball, along it", 1, 0, 0, 100000, 111 * 256, 0},
    };
    for (const Case& c : kCases) {
        SetUp();
        challenger(0);
        P.distTo[kOpp] = c.d2;
        mtPersons[kOpp].actionState = c.oppState;
        mtPersons[kOpp].facing = c.oppFacing;
        mtBall->touchKind = c.touchKind;
        mtBall->dir = c.ballDir;
        P.distSqToBall = 200000;
        EXPECT_EQ(actOppChallengesReceive(kMe), c.answer) << c.what;
    }
}

TEST_F(AerialReceiveChoice, SideDirectionNearTheOwnGoal) {
    P.oppGoalDir = 0;
    P.ownGoalDist2 = 4096u * 4096u;
    EXPECT_EQ(actSideDirNearGoal(kMe, 32768), 32768u);  // far enough
    P.ownGoalDist2 = 4095u * 4095u;
    EXPECT_EQ(actSideDirNearGoal(kMe, 96 * 256), uint32_t(96 * 256));  // toward the attack
    mtSetRandomSeed(1);
    P.pos[2] = -100.0f;
    const uint32_t d = actSideDirNearGoal(kMe, 32768);
    EXPECT_LT(mtAngleDiff(d, 16384), 16384u);  // turned toward z < 0's touchline
    EXPECT_LE(mtAngleDiff(d, 32768), 10240u);
    P.pos[2] = 100.0f;
    const uint32_t e = actSideDirNearGoal(kMe, 32768);
    EXPECT_LT(mtAngleDiff(e, 49152), 16384u);
}

TEST_F(AerialReceiveChoice, VariesOnlyAgainstTheMatesReceive) {
    motions[kMate].motionId = 121;
    for (int i = 0; i < 8; ++i) {
        const int m = actVaryAgainstMate(kMe, 121);
        EXPECT_TRUE(m == 138 || m == 139) << m;
    }
    EXPECT_EQ(actVaryAgainstMate(kMe, 140), 140);
    motions[kMate].motionId = 17;
    EXPECT_EQ(actVaryAgainstMate(kMe, 121), 121);
}

TEST_F(AerialReceiveChoice, QuickTouchByOpponentGoalAndState) {
    struct Case { uint32_t opp, goal; uint8_t state, resume; int quick; } const kCases[] = {
        {4096, 5120, 1, 255, 1}, {4097, 5120, 1, 255, 0}, {4096, 5121, 1, 255, 0},
        {9000, 9000, 37, 255, 1}, {9000, 9000, 1, 65, 1}, {9000, 9000, 36, 255, 0},
    };
    for (const Case& c : kCases) {
        SetUp();
        taiSideActivePair[1][0] = kOpp;
        P.distTo[kOpp] = c.opp * c.opp;
        mtPersons[kOpp].pos[0] = float(c.opp);
        mtPersons[kOpp].pos[2] = 0.0f;
        refresh();
        P.ownGoalDist2 = c.goal * c.goal;
        P.actionState = c.state;
        P.resumeState = c.resume;
        EXPECT_EQ(actNeedsQuickTouch(kMe), c.quick) << c.opp << " " << c.goal << " " << int(c.state);
    }
}

// The planner: a high ball dropping toward the person from in front, its
// predicted path held at one point and height with a vertical speed.
class AerialReceivePlan : public AerialReceiveChoice {
protected:
    void SetUp() override {
        AerialReceiveChoice::SetUp();
        taiSideActivePair[0][0] = kMe;
        P.actionState = ACT_36_AERIAL_RECEIVE;
        P.resumeState = MT_RESUME_NONE;
        P.facing = P.moveDir = 0;
        P.angleToBall = 0;
        P.ownGoalDist2 = 0xFFFFFFFFu;
        P.stateWordB = 0;
        motions[kMe].motionId = 17;
        mtBall->dir = 32768;  // toward the person
        mtBall->vertSpeed = 0.0f;
        c9MeetAnswer(1);
        // An opponent within 384 skips the motion-data meet test: the reach test decides.
        P.distTo[kOpp] = 300u * 300u;
        P.angleTo[kOpp] = 16384;
        mtPersons[kOpp].actionState = ACT_1_RUN;
        mtSetRandomSeed(3);
    }
    void TearDown() override {
        actMeetBallAtCallReset();
        AerialReceiveChoice::TearDown();
    }
    static void path(float x, float y, int32_t speed, int32_t vy) {
        mtBall->speed = speed;
        mtBall->pos[0] = x;
        mtBall->pos[1] = y;
        for (int k = 0; k < BALL_PREDICT_STEPS; ++k) {
            mtBall->predX[k] = x;
            mtBall->predY[k] = y;
            mtBall->predZ[k] = 0.0f;
            mtBall->predVertSpeed[k] = vy;
        }
    }
};

// The receive starts on the first meeting (16 frames ahead) in state 36, or
// 37 when the person must play quickly; a ball that still rises fast there
// while coming from in front ends the planning, as does a meeting the reach
// test turns down on all three candidates.
TEST_F(AerialReceivePlan, ReceiveKindByBallHeightAndSpeed) {
    struct Case {
        const char* what;
        float y, ballVy;
        int32_t speed, vy;
        uint8_t resume, reach;
        int answer;
        uint8_t state;
    } const kCases[] = {
        {"chest-high dropping ball", -300.0f, 0.0f, 6000, 400, 255, 1, 1, 36},
        {"the same in a clearing state: quick", -300.0f, 0.0f, 6000, 400, 10, 1, 1, 37},
        {"steep, rising faster than 3008", -300.0f, -4100.0f, 6000, -3009, 255, 1, 0, 36},
        {"steep, rising at 3008", -300.0f, -4100.0f, 6000, -3008, 255, 1, 1, 36},
        {"flat and head-on, rising faster than 3008", -300.0f, -3900.0f, 6000, -3009, 255, 1, 1, 36},
        {"out of reach", -300.0f, 0.0f, 6000, 400, 255, 0, 0, 36},
    };
    const float frames = sysMotionBankPtr->baseFrameStep > 0.0f ? sysMotionBankPtr->baseFrameStep : 1.0f;
    for (const Case& c : kCases) {
        SetUp();
        path(200.0f, c.y, c.speed, c.vy);
        mtBall->vertSpeed = c.ballVy;  // flatness 6000 x 256 / (|vy| + 1): steep below 384
        P.resumeState = c.resume;
        c9MeetAnswer(c.reach);
        const int r = actPlanBallReceive(kMe, frames);
        EXPECT_EQ(r, c.answer) << c.what;
        EXPECT_EQ(P.actionState, c.state) << c.what;
        if (r) {
            EXPECT_EQ(P.actionStep, 3) << c.what;
            EXPECT_EQ(P.touchMode, 3) << c.what;
            EXPECT_EQ(P.contactDist, 4096) << c.what;
            EXPECT_EQ(P.auxDir, 16) << c.what;  // the contact frame of the first meeting
            EXPECT_EQ(int32_t(P.stateWordC), motFramesAtSpeed(16, frames)) << c.what;
            EXPECT_EQ(P.stateWordD, P.runSpeed) << c.what;
            EXPECT_EQ(motions[kMe].speed, frames) << c.what;
            EXPECT_GE(motions[kMe].motionId, 118) << c.what;
            EXPECT_LE(motions[kMe].motionId, 151) << c.what;
        } else {
            EXPECT_EQ(motions[kMe].motionId, 17) << c.what;
        }
    }
}

}  // namespace


namespace {

std::vector<int> gAskedFrames;
uint8_t refuseAndNote(int, uint8_t frame, uint8_t, uint8_t, int32_t) {
    gAskedFrames.push_back(frame);
    return 0;
}

// The meetings are tried 16, 14 and 12 frames ahead, never 15 or 13: with
// every reach refused the reach test is asked at those three path entries
// in that order. A steep ball still rising faster than 3008 at a tried
// entry ends the planning there; at an entry between them it changes
// nothing.
TEST_F(AerialReceivePlan, MeetingsTriedSixteenFourteenTwelveFramesAhead) {
    const float frames = sysMotionBankPtr->baseFrameStep > 0.0f ? sysMotionBankPtr->baseFrameStep : 1.0f;
    const int at16 = motFramesAtSpeed(16, frames), at15 = motFramesAtSpeed(15, frames),
              at14 = motFramesAtSpeed(14, frames), at13 = motFramesAtSpeed(13, frames),
              at12 = motFramesAtSpeed(12, frames);
    struct Case {
        const char* what;
        std::vector<int> risingAt;  // the entries where the ball still climbs fast
        std::vector<int> asked;
    };
    const Case cases[] = {
        {"a dropping ball: all three meetings", {}, {at16, at14, at12}},
        {"climbing at 15 and 13 only: nothing changes", {at15, at13}, {at16, at14, at12}},
        {"climbing at the second meeting: the planning ends there", {at14}, {at16}},
        {"climbing at the first: nothing is asked", {at16}, {}},
    };
    for (const Case& c : cases) {
        SetUp();
        actMeetBallAtCall = refuseAndNote;
        gAskedFrames.clear();
        path(200.0f, -300.0f, 6000, 400);
        mtBall->vertSpeed = -4100.0f;  // steep: flatness 6000 x 256 / 4101 below 384
        for (int k : c.risingAt) mtBall->predVertSpeed[k] = -3009;
        EXPECT_EQ(actPlanBallReceive(kMe, frames), 0) << c.what;
        EXPECT_EQ(gAskedFrames, c.asked) << c.what;
    }
}

}  // namespace
