// The ball action assignment: who of a side leads the chase of a loose ball.
// One table of cases over the person's and the team-mate's reach, their
// states and the side's pairs; then the hand-over of a chase between mates.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "match/core/actionstates.h"

#include "match/actions/basic/kickstate.h"
#include "match/core/motionctl.h"
#include "match/control/padcontrol.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/assign.h"
#include "match/teamai/ballside.h"
#include "match/teamai/reach.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"
#include "../ai/teamfixture.h"

namespace {

// Side 0's leader P = 5 stands 3000 behind a ball at rest on the centre spot,
// its mate M = 6 300 from it, the opposing leader O = 16 3000 beyond it.
class AssignTest : public TeamPitch {
protected:
    void SetUp() override {
        TeamPitch::SetUp();
        taiReachRecordsReset();
        BallHolder = 0;
        BallTouchTimer = 1000.0f;
        ReceptionGuard = 0;
        BallLandingPoint[0] = BALL_POINT_NONE;
        KickLandingPoint[0] = BALL_POINT_NONE;
        for (uint8_t& t : LastToucherHistory) t = 255;
        mtFrameCounter = 5;  // person 5's own frame of the stagger
        stand(5, -3000.0f, 0.0f);
        stand(6, -300.0f, 0.0f);
        stand(16, 3000.0f, 0.0f);
        mtPersons[16].facing = 32768;
        for (int i : {5, 6, 16}) {
            mtPersons[i].actionState = ACT_1_RUN;
            mtPersons[i].receiveStep = 255;
            mtPersons[i].chaseHold = 0;
        }
        refresh();
        taiSideActivePair[0][0] = 5;
        taiSideActivePair[0][1] = 7;
        taiSideActivePair[1][0] = 16;
        taiSideActivePair[1][1] = 17;
    }
    // The person's stored meet point (the ball) and its frames to it.
    static void reach(int person, int frames) {
        mtBall->meetX = 0.0f;
        mtBall->meetZ = 0.0f;
        mtBall->meetFrames = uint8_t(frames);
        taiSaveReachRecord(person);
    }
};

TEST_F(AssignTest, LeadGoesToTheMateWhoMeetsTheBallFirst) {
    struct Case {
        const char* what;
        int reachP, reachM, reachO;
        uint8_t stateP, stateM;
        uint32_t paramM;
        uint8_t second;       // the side's second before the call
        bool openPlay, keeperP, offFrame, mateHeld, mateSwitchHeld;
        int result;
        uint8_t wantStateM;
        uint32_t wantParamM;
        uint8_t wantLeader, wantSecond;
    };
    const Case cases[] = {
        {"mate sooner, P chasing: mate chases", 60, 10, 30, 27, 1, 255, 7, true, false, false, false, false,
         0, 27, 255, 6, 7},
        {"P sooner keeps the lead", 5, 10, 30, 27, 1, 255, 7, true, false, false, false, false, 1, 1, 255, 5, 7},
        {"P closing down: mate closes down", 60, 10, 30, 22, 1, 255, 7, true, false, false, false, false,
         0, 22, 255, 6, 7},
        {"mate already chasing its own way keeps it", 60, 10, 30, 27, 27, 48, 7, true, false, false, false,
         false, 0, 27, 48, 6, 7},
        {"P in the chase state: a computer mate closes down the loose ball", 60, 10, 30, 15, 1, 255, 7, true,
         false, false, false, false, 0, 22, 255, 6, 7},
        {"the mate was second: P becomes second", 60, 10, 30, 27, 1, 255, 6, true, false, false, false, false,
         0, 27, 255, 6, 5},
        {"P standing: the loose ball sends the mate running", 60, 10, 30, 1, 1, 255, 7, true, false, false,
         false, false, 0, 1, 255, 6, 7},
        {"outside open play nothing changes", 60, 10, 30, 27, 1, 255, 7, false, false, false, false, false, 1,
         1, 255, 5, 7},
        {"not P's frame of the stagger", 60, 10, 30, 27, 1, 255, 7, true, false, true, false, false, 1, 1, 255,
         5, 7},
        {"a mate still held off the chase is not taken", 60, 10, 30, 27, 1, 255, 7, true, false, false, true,
         false, 1, 1, 255, 5, 7},
        {"a mate just switched to is not taken", 60, 10, 30, 27, 1, 255, 7, true, false, false, false, true, 1,
         1, 255, 5, 7},
        {"a keeper without a pad never decides", 60, 10, 30, 27, 1, 255, 7, true, true, false, false, false, 1,
         1, 255, 5, 7},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& P = mtPersons[5];
        PersonRecord& M = mtPersons[6];
        P.actionState = c.stateP;
        M.actionState = c.stateM;
        M.receiveStep = c.paramM;
        M.actionStep = c.stateM == 27 ? 64 : 9;  // 64: a receive run that may be given another start
        M.chaseHold = c.mateHeld ? 4 : 0;
        PersonSwitchCooldown[5] = c.mateSwitchHeld ? 3 : 0;  // team 0, place 6
        taiSideActivePair[0][1] = c.second;
        if (!c.openPlay) mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
        if (c.offFrame) mtFrameCounter = 6;
        int asked = 5;
        if (c.keeperP) {
            stand(1, -3000.0f, 0.0f);
            refresh();
            taiSideActivePair[0][0] = 1;
            asked = 1;
        }
        reach(asked, c.reachP);
        reach(6, c.reachM);
        reach(16, c.reachO);
        const int r = taiAssignBallAction(asked);
        EXPECT_EQ(r, c.result) << c.what;
        EXPECT_EQ(M.actionState, c.wantStateM) << c.what;
        EXPECT_EQ(M.receiveStep, c.wantParamM) << c.what;
        const bool newState = r == 0 && !(c.stateM == 27 && c.paramM == 48);
        EXPECT_EQ(M.actionStep, newState ? 0 : c.stateM == 27 ? 64 : 9) << c.what;
        EXPECT_EQ(taiSideActivePair[0][0], c.keeperP ? 1 : c.wantLeader) << c.what;
        EXPECT_EQ(taiSideActivePair[0][1], c.wantSecond) << c.what;
        // A hand-over holds the old leader off being given it back.
        EXPECT_EQ(mtPersons[asked].chaseHold, r == 0 ? taiFramesToSteps(16) : 0) << c.what;
        // The person's own meet point is back in the ball record.
        EXPECT_EQ(mtBall->meetX, 0.0f) << c.what;
    }
}

// Whether a person goes for the ball. With a holder H (16, or P himself):
// the holder does; a man on the holder's line to the ball and nearer it does;
// then only a side that lost the ball, and not straight after the touch, not
// against H's motion 111 or running H's way, within 256 or within 64 of H's
// distance. Without a holder: never for a released ball or a fresh touch
// (at most steps(8) without a switch hold), nor when the assignment gives the
// chase away; a controlled man then goes at once.
TEST_F(AssignTest, ShouldChaseBallByHolderAndTheBallsState) {
    struct Case {
        const char* what;
        uint8_t holder, lastToucher;
        float touchTimer;
        uint16_t facingP, angleToBallP, angleToBallH, facingH;
        uint32_t dist2P, dist2H;
        uint16_t ballDistP, ballDistH;
        int motionH;
        uint8_t ballState, switchHold, controlByte;
        int reachP, reachM;
        int want;
    };
    // P faces across (16384) with the ball at 0; H faces back (49152) with the ball at 32768.
    const Case cases[] = {
        {"P holds it", 5, 5, 1000, 16384, 0, 32768, 49152, 4000000, 100, 3000, 100, 0, 3, 0, 0, 0, 0, 1},
        {"on the holder's line, nearer", 16, 5, 1000, 0, 20, 40, 49152, 90000, 100000, 300, 316, 0, 3, 0, 0, 0, 0, 1},
        {"on the line, not nearer: his side had it", 16, 5, 1000, 0, 20, 40, 49152, 100000, 100000, 300, 316, 0, 3, 0, 0, 0, 0, 0},
        {"49 off the holder's angle: his side had it", 16, 5, 1000, 0, 20, 49 << 8, 49152, 90000, 100000, 300, 316, 0, 3, 0, 0, 0, 0, 0},
        {"his side touched last", 16, 5, 1000, 16384, 0, 32768, 49152, 40000, 10000, 200, 100, 0, 3, 0, 0, 0, 0, 0},
        {"the other side's ball, within 256", 16, 16, 1000, 16384, 0, 32768, 49152, 40000, 10000, 256, 100, 0, 3, 0, 0, 0, 0, 1},
        {"at the touch's steps(16)", 16, 16, 16, 16384, 0, 32768, 49152, 40000, 10000, 200, 100, 0, 3, 0, 0, 0, 0, 0},
        {"one past it", 16, 16, 17, 16384, 0, 32768, 49152, 40000, 10000, 200, 100, 0, 3, 0, 0, 0, 0, 1},
        {"the holder in motion 111", 16, 16, 1000, 16384, 0, 32768, 49152, 40000, 10000, 200, 100, 111, 3, 0, 0, 0, 0, 0},
        {"running the holder's way", 16, 16, 1000, 49152 + (48 << 8), 0, 32768, 49152, 40000, 10000, 200, 100, 0, 3, 0, 0, 0, 0, 0},
        {"64 beyond the holder's distance", 16, 16, 1000, 16384, 0, 32768, 49152, 4000000, 10000, 1064, 1000, 0, 3, 0, 0, 0, 0, 1},
        {"65 beyond it", 16, 16, 1000, 16384, 0, 32768, 49152, 4000000, 10000, 1065, 1000, 0, 3, 0, 0, 0, 0, 0},
        {"loose: released", 0, 16, 1000, 16384, 0, 32768, 49152, 9000000, 0, 3000, 0, 0, BALL_RELEASED, 0, 1, 5, 60, 0},
        {"loose: at steps(2) after the touch", 0, 16, 2, 16384, 0, 32768, 49152, 9000000, 0, 3000, 0, 0, 0, 3, 1, 5, 60, 0},
        {"loose: steps(8) without a switch hold", 0, 16, 8, 16384, 0, 32768, 49152, 9000000, 0, 3000, 0, 0, 0, 0, 1, 5, 60, 0},
        {"loose: steps(8) with one", 0, 16, 8, 16384, 0, 32768, 49152, 9000000, 0, 3000, 0, 0, 0, 3, 1, 5, 60, 1},
        {"loose: a controlled man keeping the chase", 0, 16, 1000, 16384, 0, 32768, 49152, 9000000, 0, 3000, 0, 0, 0, 0, 1, 200, 250, 1},
        // The opposing leader meets it in 30: t + steps(6) + steps(6) for a side that has the ball.
        {"loose: far behind the opposing leader", 0, 16, 1000, 16384, 0, 32768, 49152, 9000000, 0, 3000, 0, 0, 0, 0, 0, 200, 250, 0},
        {"loose: within t + 12", 0, 16, 1000, 16384, 0, 32768, 49152, 9000000, 0, 3000, 0, 0, 0, 0, 0, 42, 250, 1},
        {"loose: t + 13", 0, 16, 1000, 16384, 0, 32768, 49152, 9000000, 0, 3000, 0, 0, 0, 0, 0, 43, 250, 0},
        {"loose, fresh (below steps(64)): within t + 16", 0, 16, 63, 16384, 0, 32768, 49152, 9000000, 0, 3000, 0, 0, 0, 0, 0, 46, 250, 1},
        {"loose, fresh: t + 17", 0, 16, 63, 16384, 0, 32768, 49152, 9000000, 0, 3000, 0, 0, 0, 0, 0, 47, 250, 0},
        {"loose: the chase given to the mate", 0, 16, 1000, 16384, 0, 32768, 49152, 9000000, 0, 3000, 0, 0, 0, 0, 1, 60, 10, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& P = mtPersons[5];
        PersonRecord& H = mtPersons[16];
        P.actionState = ACT_27_RECEIVE_RUN;
        BallHolder = c.holder;
        LastToucherHistory[0] = c.lastToucher;
        BallTouchTimer = c.touchTimer;
        mtBall->state = c.ballState;
        PersonSwitchCooldown[4] = c.switchHold;  // team 0, place 5
        P.controlByte = c.controlByte;
        reach(5, c.reachP);
        reach(6, c.reachM);
        reach(16, 30);
        taiRestoreReachPrediction(5, 5);
        P.facing = c.facingP;
        P.angleToBall = c.angleToBallP;
        H.angleToBall = c.angleToBallH;
        H.facing = c.facingH;
        P.distSqToBall = c.dist2P;
        H.distSqToBall = c.dist2H;
        P.ballDist = c.ballDistP;
        H.ballDist = c.ballDistH;
        H.motion->motionId = uint16_t(c.motionH);
        EXPECT_EQ(taiShouldChaseBall(5, 0), c.want) << c.what;
    }
}

// After a kick the assignment runs again for a ball of play kind 11 or 15,
// and otherwise only for a held ball of the other side's: the call shows by
// the hand-over of the chase to the mate who meets the ball sooner.
TEST_F(AssignTest, MaybeAssignRunsForKinds11And15OrTheOtherSidesHeldBall) {
    struct Case { const char* what; uint16_t kind; uint8_t holder, lastToucher; bool assigned; };
    const Case cases[] = {
        {"kind 11, loose", 11, 0, 5, true},
        {"kind 15, loose", 15, 0, 5, true},
        {"kind 0, loose", 0, 0, 16, false},
        {"kind 0, held, his side had it", 0, 16, 5, false},
        {"kind 0, held, the other side's", 0, 16, 16, true},
        {"kind 10, held, the other side's", 10, 16, 16, true},
    };
    for (const Case& c : cases) {
        SetUp();
        mtPersons[5].actionState = ACT_27_RECEIVE_RUN;
        mtBall->touchKind = c.kind;
        BallHolder = c.holder;
        LastToucherHistory[0] = c.lastToucher;
        reach(5, 60);
        reach(6, 10);
        reach(16, 30);
        taiMaybeAssignBallAction(5);
        EXPECT_EQ(taiSideActivePair[0][0], c.assigned ? 6 : 5) << c.what;
        EXPECT_EQ(mtPersons[6].actionState, c.assigned ? 27 : 1) << c.what;
    }
}

// The same hand-over (P 60 frames from the ball, his mate 10) by the ball's
// state: the reception guard over a moving ball, a pass his side played
// (kinds 2, 3, 6) he is off the line of or that still rises, his side's
// kind 4, and a ball the other side holds, which sends the mate to close down.
TEST_F(AssignTest, BallStatesBeforeTheHandOver) {
    struct Case {
        const char* what;
        uint16_t kind;
        uint8_t holder, lastToucher, guard, ballState;
        float vertSpeed, touchTimer;
        uint16_t ballDir;  // P's angle to the ball is 0
        uint8_t stateP;
        int result;
        uint8_t wantStateM, wantLeader;
        uint8_t playBreak = 0;  // the ball's play broken off (a frame rebound, a drop)
    };
    const Case cases[] = {
        {"loose at rest", 0, 0, 255, 0, 0, 0, 1000, 0, 27, 0, 27, 6},
        {"the guard over a ball in flight", 0, 0, 255, 1, 1, 0, 1000, 0, 27, 1, 1, 5},
        {"the guard over a ball at rest", 0, 0, 255, 1, 0, 0, 1000, 0, 27, 0, 27, 6},
        {"his side's pass, 64 off its way", 2, 0, 5, 0, 0, 0, 1000, 64 << 8, 27, 1, 1, 5},
        {"his side's pass, 63 off", 2, 0, 5, 0, 0, 0, 1000, 63 << 8, 27, 0, 27, 6},
        {"the other side's pass, 64 off", 6, 0, 16, 0, 0, 0, 1000, 64 << 8, 27, 0, 27, 6},
        {"a lob still rising at steps(48)", 3, 0, 16, 0, 0, -1, 48, 0, 27, 1, 1, 5},
        {"rising at steps(49)", 3, 0, 16, 0, 0, -1, 49, 0, 27, 0, 27, 6},
        {"falling at steps(48)", 3, 0, 16, 0, 0, 1, 48, 0, 27, 0, 27, 6},
        {"his side's kind 4, P standing", 4, 0, 5, 0, 0, 0, 1000, 0, 1, 1, 1, 5},
        {"his side's kind 4, P chasing", 4, 0, 5, 0, 0, 0, 1000, 0, 27, 0, 27, 6},
        {"held by the other side, P standing: the mate closes down", 0, 16, 16, 0, 3, 0, 1000, 0, 1, 0, 22, 6},
        {"loose at rest, play broken off", 0, 0, 255, 0, 0, 0, 1000, 0, 27, 1, 1, 5, 2},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& P = mtPersons[5];
        PersonRecord& M = mtPersons[6];
        P.actionState = c.stateP;
        mtBall->touchKind = c.kind;
        BallHolder = c.holder;
        LastToucherHistory[0] = c.lastToucher;
        ReceptionGuard = c.guard;
        mtBall->state = c.ballState;
        mtBall->vertSpeed = c.vertSpeed;
        BallTouchTimer = c.touchTimer;
        mtBall->dir = c.ballDir;
        P.angleToBall = 0;
        mtBall->contactCountdown = c.playBreak;
        reach(5, 60);
        reach(6, 10);
        reach(16, 30);
        EXPECT_EQ(taiAssignBallAction(5), c.result) << c.what;
        EXPECT_EQ(M.actionState, c.wantStateM) << c.what;
        EXPECT_EQ(taiSideActivePair[0][0], c.wantLeader) << c.what;
    }
    ReceptionGuard = 0;
    mtBall->contactCountdown = 0;
}

// A chaser who keeps the chase against a mate (the mate, in a throw's motion,
// is no taker) stops running at a kind 15 or 10 ball the opposing leader will
// meet first: the ball is nearer the opponent's meet point than his own and
// the opponent nearer his point by more than 512. The test is on the
// opponent's meet point, not on the mate's that is loaded last.
TEST_F(AssignTest, ChaserLetsTheOpponentsBallGo) {
    struct Case {
        const char* what;
        uint16_t kind;
        float oppX, oppMeetX;    // the opposing leader and his meet point on the long axis
        float mateMeetZ;         // the mate's meet point beside him
        uint8_t wantStateP;
    };
    // P at -3000 meets the ball at -2000, 2000 from the ball on the centre spot.
    const Case cases[] = {
        {"kind 15, the opponent's point 1000 from the ball", 15, 1500.0f, 1000.0f, 2500.0f, 1},
        {"kind 10, the same", 10, 1500.0f, 1000.0f, 2500.0f, 1},
        {"the opponent's point 2300 from the ball, the mate's 360", 15, 2800.0f, 2300.0f, 200.0f, 27},
        {"kind 0: he runs on", 0, 1500.0f, 1000.0f, 2500.0f, 27},
        {"the opponent 900 from his point, P 1000 from his", 15, 1900.0f, 1000.0f, 2500.0f, 27},
    };
    auto reachAt = [](int person, int frames, float x, float z) {
        mtBall->meetX = x;
        mtBall->meetZ = z;
        mtBall->meetFrames = uint8_t(frames);
        taiSaveReachRecord(person);
    };
    for (const Case& c : cases) {
        SetUp();
        stand(16, c.oppX, 0.0f);
        refresh();
        PersonRecord& P = mtPersons[5];
        PersonRecord& M = mtPersons[6];
        P.actionState = ACT_27_RECEIVE_RUN;
        P.actionStep = 2;
        P.controlByte = 0;
        M.motion->motionId = 112;
        mtBall->touchKind = c.kind;
        reachAt(5, 60, -2000.0f, 0.0f);
        reachAt(6, 10, -300.0f, c.mateMeetZ);
        reachAt(16, 30, c.oppMeetX, 0.0f);
        EXPECT_EQ(taiAssignBallAction(5), 1) << c.what;
        EXPECT_EQ(P.actionState, c.wantStateP) << c.what;
        EXPECT_EQ(P.actionStep, c.wantStateP == 1 ? 0 : 2) << c.what;
        EXPECT_EQ(taiSideActivePair[0][0], 5) << c.what;
        EXPECT_EQ(mtBall->meetX, -2000.0f) << c.what;
    }
}

// A kicker waiting in the kick state for a ball he cannot reach within 16
// frames hands the chase on only as his side's first active person: the
// assignment then sends the mate who meets the ball sooner (6) after it. As
// the side's second he asks nothing, and no mate is sent after the ball he
// waits for (asked, the second chaser's look would wake 6 into the chase as
// the new second); neither does anybody else of the side.
TEST_F(AssignTest, TheWaitingKickerHandsTheChaseOnOnlyAsTheFirst) {
    struct Case {
        const char* what;
        uint8_t first, second;  // the side's active pair before
        bool asked;             // the assignment runs: 6 chases
    };
    const Case cases[] = {
        {"the first active person", 5, 7, true},
        {"the second active person", 7, 5, false},
        {"neither", 7, 8, false},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& P = mtPersons[5];
        P.actionState = ACT_5_KICK;
        P.actionStep = 1;
        P.kickMode = 0;
        P.heldWord = 0;
        P.stateTimer = 60;
        P.controlByte = 1;  // his side's selected person: the wait is his to keep
        taiSideActivePair[0][0] = c.first;
        taiSideActivePair[0][1] = c.second;
        BallLandingPoint[0] = 0;  // a ball with a landing point: the second chaser looks
        BallLandingPoint[1] = 0;
        TeamFocusPoint[0] = -300;
        TeamFocusPoint[1] = 0;
        mtPersons[6].actionState = ACT_7_MOVE_TO_POSITION;  // about his own business: a second chaser to be
        reach(5, 60);
        reach(6, 10);
        reach(16, 30);
        actKickState(5);
        EXPECT_EQ(P.actionState, ACT_5_KICK) << c.what << ": still waiting";
        EXPECT_EQ(mtPersons[6].actionState, c.asked ? 27 : 7) << c.what;
        if (c.asked) continue;
        EXPECT_EQ(taiSideActivePair[0][0], c.first) << c.what;
        EXPECT_EQ(taiSideActivePair[0][1], c.second) << c.what;
    }
}

// The kick's reassignment (kick step 90): once the motion is past twice its
// event word the assignment runs again each frame, for a ball of kind 11 as
// for any ball the assignment is asked about; not before.
TEST_F(AssignTest, KickStep90AssignsAgainPastTheEventWord) {
    const MotionHeader* h = sysMotionGetHeader(int(mtPersons[5].motion->motionId));
    const float event = h ? 2.0f * float(h->eventFrame) : 0.0f;
    struct Case { const char* what; uint16_t kind; float frame; uint8_t wantLeader; };
    const Case cases[] = {
        {"kind 11, two frames past the event word", 11, event + 2.0f, 6},
        {"kind 11, ten past", 11, event + 10.0f, 6},
        {"kind 11, at the event word", 11, event, 5},
        {"kind 0 of a loose ball: not asked", 0, event + 2.0f, 5},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& P = mtPersons[5];
        P.actionState = ACT_5_KICK;
        P.actionStep = 90;
        P.kickMode = 0;
        P.motion->frame = c.frame;
        P.motion->speed = 1.0f;
        mtBall->touchKind = c.kind;
        reach(5, 60);
        reach(6, 10);
        reach(16, 30);
        actKickState(5);
        EXPECT_EQ(taiSideActivePair[0][0], c.wantLeader) << c.what;
        // The swap holds the kicker off being given the chase back.
        EXPECT_EQ(P.chaseHold, c.wantLeader == 6 ? taiFramesToSteps(16) : 0) << c.what;
    }
}

// The side's second (7) looks, on his own eighth frame of a ball in flight
// with a landing point, whether the mate (6, about his own business) meets
// it soon enough to go as the second in his place: the mate goes when he is
// sooner, or when 7 is sooner by at most steps(8) and the mate is on his
// line to the ball. A lone candidate is weighed by his own frames only: the
// keeper (1) meeting it sooner still is no candidate.
TEST_F(AssignTest, TheSecondChaserHandsOverToTheMateWhoComesSoonEnough) {
    struct Case {
        const char* what;
        int reachP, reachM, reachK;
        uint16_t mateAngle;  // P's angle to the mate, the ball at 0
        float touchTimer;
        bool landing;
        uint32_t frame;  // the frame counter: 7 and 15 are 7's own
        int result;
    };
    const Case cases[] = {
        {"the mate sooner", 20, 10, 200, 0, 1000, true, 7, 0},
        {"the mate sooner, 33 off P's line: still sent", 20, 10, 200, 33 << 8, 1000, true, 7, 0},
        {"at steps(24) after the touch", 20, 10, 200, 0, 24, true, 7, 1},
        {"steps(25) after it", 20, 10, 200, 0, 25, true, 7, 0},
        {"P sooner by steps(8), on his line", 10, 18, 200, 0, 1000, true, 7, 0},
        {"P sooner by steps(8), 32 off his line", 10, 18, 200, 32 << 8, 1000, true, 7, 0},
        {"P sooner by steps(8), 33 off his line", 10, 18, 200, 33 << 8, 1000, true, 7, 1},
        {"P sooner by steps(9)", 10, 19, 200, 0, 1000, true, 7, 1},
        {"the keeper sooner than the lone candidate", 20, 10, 2, 0, 1000, true, 7, 0},
        {"no landing point", 20, 10, 200, 0, 1000, false, 7, 1},
        {"his next own frame", 20, 10, 200, 0, 1000, true, 15, 0},
        {"not P's frame of the stagger", 20, 10, 200, 0, 1000, true, 6, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        stand(7, -2000.0f, 0.0f);
        refresh();
        PersonRecord& P = mtPersons[7];
        PersonRecord& M = mtPersons[6];
        P.actionState = ACT_1_RUN;
        M.actionState = ACT_7_MOVE_TO_POSITION;
        mtPersons[1].actionState = ACT_1_RUN;
        taiSideActivePair[0][0] = 5;
        taiSideActivePair[0][1] = 7;
        BallTouchTimer = c.touchTimer;
        BallLandingPoint[0] = c.landing ? 0 : BALL_POINT_NONE;
        BallLandingPoint[1] = 0;
        TeamFocusPoint[0] = -300;
        TeamFocusPoint[1] = 0;
        mtFrameCounter = c.frame;
        P.angleToBall = 0;
        P.angleTo[6] = c.mateAngle;
        reach(7, c.reachP);
        reach(6, c.reachM);
        reach(1, c.reachK);
        reach(16, 30);
        EXPECT_EQ(taiAssignBallAction(7), c.result) << c.what;
        EXPECT_EQ(int(M.actionState), c.result == 0 ? 27 : 7) << c.what;
        EXPECT_EQ(int(mtPersons[1].actionState), 1) << c.what;
        EXPECT_EQ(int(taiSideActivePair[0][1]), c.result == 0 ? 6 : 7) << c.what;
        EXPECT_EQ(int(taiSideActivePair[0][0]), 5) << c.what;
    }
}

// Of three mates about their own business the second chaser's look takes
// the pair nearest the team's focus point (-1500, 0), not the one nearest the
// centre spot, and sends the sooner of that pair.
TEST_F(AssignTest, TheSecondChaserLooksAtThePairNearestTheFocusPoint) {
    stand(7, -2000.0f, 0.0f);
    stand(8, -1500.0f, 0.0f);
    stand(9, -1400.0f, 0.0f);
    refresh();
    for (int i : {6, 8, 9}) mtPersons[i].actionState = ACT_7_MOVE_TO_POSITION;
    mtPersons[7].actionState = ACT_1_RUN;
    mtPersons[7].angleToBall = 0;
    taiSideActivePair[0][0] = 5;
    taiSideActivePair[0][1] = 7;
    BallLandingPoint[0] = 0;
    BallLandingPoint[1] = 0;
    TeamFocusPoint[0] = -1500;
    TeamFocusPoint[1] = 0;
    mtFrameCounter = 7;
    reach(7, 20);
    reach(6, 5);  // the soonest, but by the centre spot
    reach(8, 12);
    reach(9, 15);
    reach(16, 30);
    EXPECT_EQ(taiAssignBallAction(7), 0);
    EXPECT_EQ(int(taiSideActivePair[0][1]), 8);
    EXPECT_EQ(int(mtPersons[8].actionState), 27);
    EXPECT_EQ(int(mtPersons[6].actionState), 7);
    EXPECT_EQ(int(mtPersons[9].actionState), 7);
}

// A leader who keeps the chase sends a mate at his side (within 288) back to
// his place only while he faces his own meet point, taken from where he
// stands on the pitch.
TEST_F(AssignTest, TheKeptChaseSendsTheMateAtHisSideBackWhenFacingHisPoint) {
    struct Case {
        const char* what;
        bool facing;
        float oppZ;         // the opposing leader beside P, his meet point far off
        float mateMeetX, mateMeetZ;
        uint8_t wantStateM;
    };
    const Case cases[] = {
        {"facing his meet point", true, 3000.0f, -300.0f, 0.0f, 7},
        {"facing away from it", false, 3000.0f, -300.0f, 0.0f, 1},
        // Not the mate at his side then: P nearer his point than the mate his.
        {"the opponent at his side, P the nearer to his point", true, 300.0f, -100.0f, 300.0f, 7},
        {"the opponent at his side, the mate the nearer", true, 300.0f, -300.0f, 0.0f, 1},
    };
    auto reachAt = [](int person, int frames, float x, float z) {
        mtBall->meetX = x;
        mtBall->meetZ = z;
        mtBall->meetFrames = uint8_t(frames);
        taiSaveReachRecord(person);
    };
    for (const Case& c : cases) {
        SetUp();
        stand(5, -600.0f, 0.0f);
        stand(6, -400.0f, 0.0f);
        if (c.oppZ < 1000.0f) stand(16, -600.0f, c.oppZ);
        refresh();
        PersonRecord& P = mtPersons[5];
        PersonRecord& M = mtPersons[6];
        P.actionState = ACT_27_RECEIVE_RUN;
        const uint32_t toPoint = mtAngleTo(P.pos[0], P.pos[2], -300.0f, 0.0f);
        P.facing = uint16_t(c.facing ? toPoint : (toPoint + 32768u) & 0xFFFFu);
        reachAt(5, 5, -300.0f, 0.0f);
        reachAt(6, 10, c.mateMeetX, c.mateMeetZ);
        reachAt(16, 30, c.oppZ < 1000.0f ? 3000.0f : 0.0f, 0.0f);
        P.ballDist = 100;
        EXPECT_EQ(taiAssignBallAction(5), 1) << c.what;
        EXPECT_EQ(int(M.actionState), int(c.wantStateM)) << c.what;
        EXPECT_EQ(int(taiSideActivePair[0][0]), 5) << c.what;
    }
}

// With a landing point the side's nearest pair is taken at the team's focus
// point, the keeper (at it) among them only when he is up in the opponents'
// half or the opposing leader is farther from his meet point than P from
// his (equal is not farther). In game mode five a keeper as the pair's second
// stays the second, and the leader's old second place goes to him.
TEST_F(AssignTest, TheKeeperJoinsTheFocusPairWhenTheOpponentIsFarther) {
    struct Case {
        const char* what;
        float oppX;     // the opposing leader on the long axis, his meet point at 0
        float keeperX;  // the focus point at -200
        int reachK;
        uint32_t gameMode;
        uint8_t firstBefore, secondBefore;
        uint8_t wantLeader, wantSecond;
        bool landing = true;
        uint16_t angleP = 0, angleK = 0;  // P's and the keeper's angles to the ball, the ball's way 0
    };
    const Case cases[] = {
        {"the opponent as far as P: no keeper", 3000.0f, -200.0f, 5, 0, 5, 7, 6, 7},
        {"the opponent one farther: the keeper", 3001.0f, -200.0f, 5, 0, 5, 7, 1, 7},
        {"no landing point: the pair in reach is of outfield men", 3001.0f, -100.0f, 5, 0, 5, 7, 6, 7, false},
        {"mode five, the keeper second", 3001.0f, -400.0f, 40, 5, 5, 5, 6, 1},
        // P alone active: his second place goes to the pair's second when the
        // ball runs within 48 of P's line to it or over 80 off the second's.
        {"P 48 off the ball's way, the keeper 80 off", 3001.0f, -400.0f, 40, 0, 5, 5, 6, 5, true, 48 << 8, 80 << 8},
        {"P 48 off, the keeper 81 off", 3001.0f, -400.0f, 40, 0, 5, 5, 6, 1, true, 48 << 8, 81 << 8},
        {"P 47 off, the keeper 80 off", 3001.0f, -400.0f, 40, 0, 5, 5, 6, 1, true, 47 << 8, 80 << 8},
    };
    for (const Case& c : cases) {
        SetUp();
        stand(16, c.oppX, 0.0f);
        stand(1, c.keeperX, 0.0f);
        refresh();
        const uint32_t mode = mtGameModeWord;
        mtGameModeWord = c.gameMode;
        PersonRecord& P = mtPersons[5];
        P.actionState = ACT_27_RECEIVE_RUN;
        P.angleToBall = c.angleP;
        mtPersons[1].angleToBall = c.angleK;
        mtBall->dir = 0;
        mtPersons[1].actionState = ACT_1_RUN;
        taiSideActivePair[0][0] = c.firstBefore;
        taiSideActivePair[0][1] = c.secondBefore;
        BallTouchTimer = 48.0f;
        BallLandingPoint[0] = c.landing ? 0 : BALL_POINT_NONE;
        BallLandingPoint[1] = 0;
        TeamFocusPoint[0] = -200;
        TeamFocusPoint[1] = 0;
        reach(5, 60);
        reach(6, 10);
        reach(1, c.reachK);
        reach(16, 30);
        const int r = taiAssignBallAction(5);
        mtGameModeWord = mode;
        EXPECT_EQ(r, 0) << c.what;
        EXPECT_EQ(int(taiSideActivePair[0][0]), int(c.wantLeader)) << c.what;
        EXPECT_EQ(int(taiSideActivePair[0][1]), int(c.wantSecond)) << c.what;
    }
}

// A leader keeping the chase within 512 of his meet point takes his side's
// pad over from the mate it steers (the pad free to switch); at 512 he does not.
TEST_F(AssignTest, TheKeepingLeaderNearHisPointTakesThePad) {
    struct Case { const char* what; float meetZ; int wantPadPerson; };
    const Case cases[] = {
        {"511 from his point", 511.0f, 5},
        {"512 from it", 512.0f, 6},
    };
    PadControlRecord saved[PAD_CONTROL_RECORDS];
    std::copy(std::begin(PadControlRecords), std::end(PadControlRecords), saved);
    const uint8_t savedHead = ControllerChainHead[0];
    for (const Case& c : cases) {
        SetUp();
        stand(5, -600.0f, 0.0f);
        refresh();
        for (PadControlRecord& r : PadControlRecords) r.padSlot = PAD_SLOT_FREE;
        PadControlRecords[0] = PadControlRecord{};
        PadControlRecords[0].padSlot = 0;
        PadControlRecords[0].person = 6;
        PadControlRecords[0].controlMode = 0;
        ControllerChainHead[0] = 0;
        mtPersons[5].actionState = ACT_27_RECEIVE_RUN;
        mtBall->meetX = -600.0f;
        mtBall->meetZ = c.meetZ;
        mtBall->meetFrames = 5;
        taiSaveReachRecord(5);
        reach(6, 10);
        reach(16, 30);
        EXPECT_EQ(taiAssignBallAction(5), 1) << c.what;
        EXPECT_EQ(int(PadControlRecords[0].person), c.wantPadPerson) << c.what;
        EXPECT_EQ(int(taiSideActivePair[0][0]), 5) << c.what;
    }
    std::copy(std::begin(saved), std::end(saved), PadControlRecords);
    ControllerChainHead[0] = savedHead;
}

// With a landing point the focus pair may hold one mate, its second none
// (255). The swap to a second who meets the ball sooner leaves such a pair
// alone: 255 read as a person is person 1, the keeper, left out of the
// search here yet sooner at the ball. The chase goes to the lone mate.
TEST_F(AssignTest, ALoneFocusMateIsNotSwappedForTheNoneByte) {
    stand(1, -12000.0f, 0.0f);
    refresh();
    // The other outfield mates are out of play (as after sendings-off): 6 is
    // the only mate the search can find.
    const int others[] = {2, 3, 4, 7, 8, 9, 10, 11};
    for (int i : others) mtMotionCtrlSetInPlay(mtPersons[i].motion, 0);
    PersonRecord& K = mtPersons[1];
    K.actionState = ACT_1_RUN;
    K.receiveStep = 255;
    mtPersons[5].actionState = ACT_27_RECEIVE_RUN;
    BallTouchTimer = 48.0f;
    BallLandingPoint[0] = 0;
    BallLandingPoint[1] = 0;
    TeamFocusPoint[0] = -200;
    TeamFocusPoint[1] = 0;
    reach(5, 60);
    reach(6, 10);
    reach(1, 2);  // the keeper sooner than the mate
    reach(16, 30);
    const int r = taiAssignBallAction(5);
    for (int i : others) mtMotionCtrlSetInPlay(mtPersons[i].motion, 1);
    EXPECT_EQ(int(SideNearestPair[0][0]), 6) << "the lone mate stays the pair's first";
    EXPECT_EQ(r, 0);
    EXPECT_EQ(int(taiSideActivePair[0][0]), 6);
    EXPECT_EQ(int(mtPersons[6].actionState), int(ACT_27_RECEIVE_RUN));
    EXPECT_EQ(int(K.actionState), int(ACT_1_RUN)) << "the keeper is not sent";
    EXPECT_NE(int(taiSideActivePair[0][1]), 1);
}

}  // namespace
