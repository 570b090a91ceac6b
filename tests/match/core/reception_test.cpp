// Ball reception: who meets the ball, and how it comes off him.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <string>

#include "match/actions/ballcontact.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/motionctl.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/reception.h"
#include "match/core/openplay.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "support/bindbody.h"
#include "support/match.h"

namespace {

constexpr uint16_t kTrapMotion = 799;  // a receive motion: the player traps what he meets

class Reception : public ::testing::Test {
protected:
    void SetUp() override {
        sysMotionBankReset();
        mtMatchStateReset();
        mtRandomReset();
        ballOwnerReset();
        ballReset();
        for (auto& pair : taiSideActivePair) pair[0] = pair[1] = 255;
        for (auto& pair : taiSidePairB) pair[0] = pair[1] = 255;
        mtAssignPersonSides();
        for (int i = 0; i < MT_PERSONS; i++) {
            mtPersons[i].motion = mtMotionCtrl(i);
            mtPersons[i].motion->motionId = 0;
        }
        BallTouchTimer = 0.0f;
    }

    // An active player at (x, z) facing the angle, standing, meeting the ball in the mode.
    PersonRecord& put(int i, float x, float z, uint16_t facing, uint8_t mode = 5, uint16_t motion = kTrapMotion) {
        PersonRecord& p = mtPersons[i];
        p.pos[0] = x;
        p.pos[2] = z;
        p.facing = p.moveDir = facing;
        p.touchMode = mode;
        p.actionState = ACT_1_RUN;
        p.motion->active = 1;
        p.motion->motionId = motion;
        return p;
    }

    // The ball rolling at (x, z) in the direction, the geometry and the path refreshed.
    static void roll(float x, float z, uint16_t dir, int32_t speed) {
        ballPlace(x, z);
        BallRecord& b = *mtBall;
        b.prevPos[0] = x - float(mtCosMul(dir, speed)) / 256.0f;
        b.prevPos[2] = z - float(mtNegSinMul(dir, speed)) / 256.0f;
        b.dir = dir;
        b.speed = speed;
        b.state = speed ? BALL_ROLLING : BALL_STOPPED;
        refresh();
    }
    static void refresh() {
        for (int i = 1; i < MT_PERSONS; i++) plRefreshPersonGeometry(i, 1);
        ballPredictPath(4);
    }
};

// Two players in reach of one loose ball: the walk is in index order, so the
// lower index takes it whichever of them stands nearer.
TEST_F(Reception, LowerIndexWinsAContest) {
    struct Case {
        float x4, x7;
    };
    static const Case kCases[] = {{-40.0f, 30.0f}, {30.0f, -40.0f}};
    for (const Case& c : kCases) {
        SetUp();
        put(4, c.x4, 0.0f, c.x4 < 0.0f ? 0 : MT_ANGLE_HALF);
        put(7, c.x7, 0.0f, c.x7 < 0.0f ? 0 : MT_ANGLE_HALF);
        roll(0.0f, 0.0f, 0, 0);
        ballReceiveStep();
        EXPECT_EQ(BallOwner, 4) << "person 4 at x " << c.x4;
        EXPECT_EQ(mtPersons[7].actionState, ACT_1_RUN) << "person 7 is left alone";
    }
}

// A ball rolling onto a player 40 units away: met from the front (up to 56
// off the facing) it is trapped; from the side or behind it comes off the
// body, and the player is held up in state 14 for a moment.
TEST_F(Reception, BallFromTheSideOrBehindIsDeflectedNotReceived) {
    struct Case {
        uint16_t facingOff;  // facing minus the direction to the ball
        bool trapped;
    };
    static const Case kCases[] = {{0, true}, {40 * 256, true}, {65536 - 50 * 256, true},
                                  {70 * 256, false}, {65536 - 90 * 256, false}, {128 * 256, false}};
    for (const Case& c : kCases) {
        SetUp();
        // The player at the origin; the ball 40 units along +x rolling toward him.
        put(5, 0.0f, 0.0f, c.facingOff);
        roll(40.0f, 0.0f, MT_ANGLE_HALF, 3000);
        ballReceiveStep();
        const PersonRecord& p = mtPersons[5];
        if (c.trapped) {
            EXPECT_EQ(BallOwner, 5) << "facing off by " << c.facingOff;
            EXPECT_EQ(mtBall->state, BALL_HELD);
            EXPECT_EQ(p.actionState, ACT_14_RECEIVE);
            EXPECT_EQ(p.actionStep, 16) << "a standing trap";
            EXPECT_EQ(mtBall->touchKind, 5);
        } else {
            EXPECT_EQ(BallOwner, 0) << "facing off by " << c.facingOff;
            EXPECT_EQ(LastToucherHistory[0], 5) << "but he touched it";
            EXPECT_NE(mtBall->state, BALL_HELD);
            EXPECT_EQ(p.actionState, ACT_14_RECEIVE);
            EXPECT_EQ(p.actionStep, 64) << "held up after the deflection";
            EXPECT_GT(p.delay, 0);
        }
    }
}

// A ball at a player's side or behind him comes off his body only when one of
// the two moves. A ball lying still beside a player standing still is not
// met: no touch, no draw, nothing cleared, and the count since the last touch
// runs on (restarted every frame, it held every chaser off the ball for good).
TEST_F(Reception, StillBallBesideAStandingPlayerIsNotMet) {
    struct Case {
        int32_t ballSpeed, runSpeed;
        uint16_t facing;  // the ball lies along angle 0 from him
        bool met;
    };
    static const Case kCases[] = {
        {0, 0, 70 * 256, false},     // at his side, neither moving
        {0, 0, 128 * 256, false},    // behind his back, neither moving
        {0, 1536, 70 * 256, true},   // he walks into it
        {3000, 0, 70 * 256, true},   // it rolls into him
    };
    for (const Case& c : kCases) {
        SetUp();
        PersonRecord& p = put(5, 0.0f, 0.0f, c.facing, 2, 0);
        p.actionState = ACT_0_STAND;
        p.actionStep = 1;
        p.runSpeed = c.runSpeed;
        roll(40.0f, 0.0f, c.ballSpeed ? MT_ANGLE_HALF : 0, c.ballSpeed);
        BallTouchTimer = 30.0f;
        BallLandingPoint[0] = 500;  // a landing point known before the walk
        const uint32_t seed = mtGetRandomSeed();
        ballReceiveStep();
        const std::string what = "ball speed " + std::to_string(c.ballSpeed) + " run speed " +
                                 std::to_string(c.runSpeed) + " facing " + std::to_string(c.facing);
        EXPECT_EQ(BallOwner, 0) << what;
        if (c.met) {
            EXPECT_EQ(LastToucherHistory[0], 5) << what;
            EXPECT_EQ(BallTouchTimer, 0.0f) << what;
            EXPECT_EQ(p.actionState, ACT_14_RECEIVE) << what;
            EXPECT_EQ(p.actionStep, 64) << what << ": held up after the deflection";
            EXPECT_NE(mtGetRandomSeed(), seed) << what;
            EXPECT_EQ(BallLandingPoint[0], BALL_POINT_NONE) << what;
        } else {
            EXPECT_EQ(LastToucherHistory[0], 255) << what << ": nobody touched it";
            EXPECT_EQ(BallTouchTimer, 30.0f) << what << ": the count runs on";
            EXPECT_EQ(mtGetRandomSeed(), seed) << what << ": no draw";
            EXPECT_EQ(BallLandingPoint[0], 500) << what << ": nothing was met, nothing is cleared";
            EXPECT_EQ(p.actionState, ACT_0_STAND) << what;
            EXPECT_EQ(p.actionStep, 1) << what;
            EXPECT_EQ(mtBall->pos[0], 40.0f) << what;
            EXPECT_EQ(mtBall->pos[2], 0.0f) << what;
            EXPECT_EQ(mtBall->speed, 0) << what;
        }
    }
}

// The walk's skips: the holder never meets his own ball, the controller not
// while the reach countdown runs, his team-mates not at all.
TEST_F(Reception, HolderAndControllerAreSkipped) {
    put(5, 0.0f, 0.0f, 0);
    put(6, 80.0f, 30.0f, MT_ANGLE_HALF);
    roll(40.0f, 0.0f, 0, 0);
    BallOwner = BallHolder = 5;
    ballReceiveStep();
    EXPECT_EQ(BallOwner, 5);
    EXPECT_EQ(LastToucherHistory[0], 255) << "nobody touched it";

    BallOwner = 0;
    BallHolder = 5;
    mtBall->reachCountdown = 3;
    ballReceiveStep();
    EXPECT_EQ(BallOwner, 0) << "controller skipped while the countdown runs, team-mate 6 skipped";
    EXPECT_EQ(LastToucherHistory[0], 255);

    mtBall->reachCountdown = 0;
    ballReceiveStep();
    EXPECT_EQ(BallOwner, 5) << "once it has run out the controller traps it";
}

// A ball that no one is set to meet, or one out of every reach, rolls on.
TEST_F(Reception, NoContactModeOrOutOfReachLeavesTheBall) {
    struct Case {
        uint8_t mode;
        float ballX, ballY;
    };
    static const Case kCases[] = {
        {0, 40.0f, -28.0f},    // the player is not meeting balls
        {5, 300.0f, -28.0f},   // 300 units off: beyond every reach
        {5, 20.0f, -450.0f},   // over his head
        {3, 60.0f, -28.0f},    // a body-only mode and the ball not at his body
    };
    for (const Case& c : kCases) {
        SetUp();
        put(5, 0.0f, 0.0f, 0, c.mode);
        roll(c.ballX, 0.0f, MT_ANGLE_HALF, 0);
        mtBall->pos[1] = c.ballY;
        ballPredictPath(4);
        ballReceiveStep();
        EXPECT_EQ(BallOwner, 0) << "mode " << int(c.mode) << " ball at " << c.ballX << ", " << c.ballY;
        EXPECT_EQ(LastToucherHistory[0], 255);
        EXPECT_EQ(mtBall->pos[0], c.ballX) << "the ball was not moved";
    }
}

// A ball that reaches a player's feet while the cooldown is short comes off
// his body: it leaves with a new direction and he is its last toucher.
TEST_F(Reception, BallAtTheFeetComesOffTheBody) {
    PersonRecord& p = put(5, 0.0f, 0.0f, MT_ANGLE_QUARTER, 3);
    // The ball 10 units off the point where the trap meets it, his foot there.
    mtMotionContactPoint(&p, kTrapMotion, 0, p.facing, 0);
    BindBody body;
    body.attach(&p);
    body.joint(12, BodyPoint[0], BodyPoint[1], BodyPoint[2]);
    roll(BodyPoint[0] + 10.0f, BodyPoint[2], MT_ANGLE_HALF, 6000);
    ballReceiveStep();
    EXPECT_EQ(LastToucherHistory[0], 5);
    EXPECT_EQ(BallOwner, 0);
    EXPECT_NE(mtBall->dir, MT_ANGLE_HALF) << "rebounded";
    EXPECT_EQ(mtBall->state, BALL_FLIGHT);
    EXPECT_EQ(SideOutOfPossession[mtPersons[5].team], 1) << "a body contact wins nobody the ball";
    body.detach(&p);
}

// A throw-in (touch kind 6) deflected off a body from the side is a loose
// ball (kind 11): nobody waits any longer for its receiver. A pass deflected
// alike keeps its kind.
TEST_F(Reception, ThrowDeflectedOffABodyIsALooseBall) {
    struct Case {
        uint16_t kindBefore, kindAfter;
    };
    static const Case kCases[] = {{6, 11}, {2, 2}};
    for (const Case& c : kCases) {
        SetUp();
        put(5, 0.0f, 0.0f, 70 * 256);
        roll(40.0f, 0.0f, MT_ANGLE_HALF, 3000);
        mtBall->touchKind = c.kindBefore;
        ballReceiveStep();
        ASSERT_EQ(mtPersons[5].actionStep, 64) << "deflected";
        EXPECT_EQ(LastToucherHistory[0], 5);
        EXPECT_EQ(BallOwner, 0);
        EXPECT_EQ(mtBall->touchKind, c.kindAfter) << "kind " << c.kindBefore;
    }
}

// Interception: once the reception cooldown has reached steps(64) no one
// takes a ball off its path; before that a fast ball is taken (touch kind 11).
TEST_F(Reception, InterceptStopsAtSixtyFourFrames) {
    struct Case {
        float cooldown;
        int taken;
    };
    static const Case kCases[] = {{0.0f, 1}, {16.0f, 1}, {63.0f, 1}, {64.0f, 0}, {200.0f, 0}};
    for (const Case& c : kCases) {
        SetUp();
        put(5, 0.0f, 0.0f, MT_ANGLE_QUARTER);
        mtPersons[5].runSpeed = 3000;
        roll(60.0f, 0.0f, MT_ANGLE_HALF, 24000);
        SideOutOfPossession[mtPersons[5].team] = 1;
        BallTouchTimer = c.cooldown;
        EXPECT_EQ(ballTryIntercept(5, MT_ANGLE_HALF, 1, 0), c.taken) << "cooldown " << c.cooldown;
        if (c.taken) {
            EXPECT_EQ(mtBall->touchKind, 11);
            EXPECT_EQ(LastToucherHistory[0], 5);
            EXPECT_EQ(mtBall->reachCountdown, 1);
        } else {
            EXPECT_EQ(mtBall->speed, 24000) << "the ball goes on untouched";
        }
    }
    // A slow ball in front of the player is never intercepted, nor any ball a player controls.
    SetUp();
    put(5, 0.0f, 0.0f, 0);
    roll(60.0f, 0.0f, MT_ANGLE_HALF, 4000);
    EXPECT_EQ(ballTryIntercept(5, 0, 1, 0), 0);
    roll(60.0f, 0.0f, MT_ANGLE_HALF, 24000);
    BallHolder = 9;
    EXPECT_EQ(ballTryIntercept(5, MT_ANGLE_QUARTER, 1, 0), 0);
}

// A challenge on an opponent's ball knocks it away with touch kind 15 and a
// kick speed in 4096..28672; a team-mate or a player in motions 898-900 does
// not challenge.
TEST_F(Reception, ChallengeOnlyOnAnOpponentsBall) {
    struct Case {
        int challenger;
        uint16_t motion;
        int result;
    };
    static const Case kCases[] = {{15, 0, 1}, {6, 0, 0}, {15, 899, 0}};
    for (const Case& c : kCases) {
        SetUp();
        put(5, 0.0f, 0.0f, 0, 5, 0);  // the controller runs with it, not in a receive motion
        put(c.challenger, 60.0f, 0.0f, MT_ANGLE_HALF, 5, c.motion);
        roll(30.0f, 0.0f, 0, 3000);
        BallHolder = 5;
        EXPECT_EQ(ballTryChallenge(1, c.challenger), c.result) << "challenger " << c.challenger;
        if (c.result) {
            EXPECT_EQ(mtBall->touchKind, 15);
            EXPECT_EQ(LastToucherHistory[0], c.challenger);
            EXPECT_EQ(BallHolder, 0) << "the kick leaves the ball without a controller";
            EXPECT_GE(mtBall->speed, 4096);
            EXPECT_LE(mtBall->speed, 28672);
            EXPECT_EQ(BallTouchTimer, -float(mtSteps(2)));
        } else {
            EXPECT_EQ(BallHolder, 5);
            EXPECT_EQ(mtBall->speed, 3000);
        }
    }
}

// The controller a challenge knocks the ball off either loses his balance
// (a stagger, state 20 with motion 771) or, by his 7-bit balance ability,
// keeps his feet and stumbles on after it: motion 758 in the tackle state's
// run-on step 10, never a challenge step of his own (those test a tackle
// against whoever he last aimed at, here a team-mate).
TEST_F(Reception, ChallengedControllerStaggersOrStumblesOn) {
    struct Case {
        uint32_t balance;  // word 1 bits 0-6
        uint8_t state;
        uint16_t step, motion;
    };
    static const Case kCases[] = {{0, 20, 0, 771}, {127, 12, 10, 758}};
    for (const Case& c : kCases) {
        SetUp();
        put(5, 0.0f, 0.0f, 0, 5, 0);
        put(15, 60.0f, 0.0f, MT_ANGLE_HALF, 5, 0);
        roll(30.0f, 0.0f, 0, 3000);
        BallHolder = 5;
        PersonRecord& h = mtPersons[5];
        h.targetPerson = 6;  // a team-mate he last aimed a pass at
        h.stateWordB = 1;
        SquadParamRecord* sq = mtPersonSquad(&h);
        ASSERT_NE(sq, nullptr);
        sq->ability[1] = (sq->ability[1] & ~127u) | c.balance;
        ASSERT_EQ(ballTryChallenge(1, 15), 1);
        EXPECT_EQ(h.actionState, c.state) << "balance " << c.balance;
        EXPECT_EQ(h.actionStep, c.step) << "balance " << c.balance;
        EXPECT_EQ(h.motion->motionId, c.motion) << "balance " << c.balance;
    }
}

// At a restart or a penalty the ball waiting for its taker (held by him,
// or still on the spot) is played by nobody else, nor by the taker himself while he
// still walks to his place; once it moves without him it is anybody's, and
// in open play an opponent challenges the holder.
TEST_F(Reception, RestartBallIsTheTakersUntilItIsPlayed) {
    struct Case {
        uint8_t situation;
        uint8_t holder;  // 12 the taker, 0 none
        int32_t speed;
        bool played;  // the walker plays the ball
        uint8_t kicker = 12;     // 10: the walker is the taker
        uint8_t walkerState = 1;
    };
    static const Case kCases[] = {
        {SIT_9_GOAL_KICK, 12, 0, false},  // the keeper has it for his kick
        {SIT_9_GOAL_KICK, 0, 0, false},   // on the spot
        {SIT_2_FREE_KICK, 0, 0, false},
        {SIT_4_CORNER, 12, 3000, false},  // the taker runs with it
        {SIT_9_GOAL_KICK, 0, 3000, true}, // kicked: anybody's
        {SIT_1_OPEN_PLAY, 12, 0, true},   // open play: the challenge
        {SIT_24_PENALTY, 12, 0, false},    // the taker has it as he aims
        {SIT_24_PENALTY, 0, 0, false},     // on the spot
        {SIT_24_PENALTY, 0, 3000, true},   // struck: the keeper's to save
        // The taker himself: on his walk to his run-up place he passes it by,
        // at his kick he may meet it.
        {SIT_2_FREE_KICK, 0, 0, false, 10, 253},
        {SIT_4_CORNER, 0, 0, false, 10, 253},
        {SIT_2_FREE_KICK, 0, 0, true, 10, 48},
        {SIT_2_FREE_KICK, 0, 3000, true, 12, 253},  // kicked: anybody's, walking or not
        {SIT_1_OPEN_PLAY, 0, 0, true, 12, 253},
    };
    for (const Case& c : kCases) {
        SetUp();
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        SetPieceKicker = c.kicker;
        put(12, 0.0f, 0.0f, 0, 5, 0);
        put(10, 60.0f, 0.0f, MT_ANGLE_HALF, 5, 0).actionState = c.walkerState;  // walking past it toward 12
        roll(30.0f, 0.0f, 0, c.speed);
        BallHolder = c.holder;
        ballReceiveStep();
        const bool played = LastToucherHistory[0] == 10;
        EXPECT_EQ(played, c.played) << "situation " << int(c.situation) << " holder " << int(c.holder) << " speed "
                                    << c.speed << " taker " << int(c.kicker) << " walker's state " << int(c.walkerState);
    }
    SetPieceKicker = MT_PERSON_NONE;
}

// The height and trap rules the reception proper reads.
TEST_F(Reception, TrapHeightAndTouchRules) {
    put(5, 0.0f, 0.0f, 0, 5, 0);
    roll(40.0f, 0.0f, MT_ANGLE_HALF, 3000);
    EXPECT_EQ(ballCanTrapAtHeight(5), 0) << "a ground ball in a standing motion is touched, not trapped";
    mtBall->pos[1] = -120.0f;  // above h(96) = -77 for a reach ability of 0
    EXPECT_EQ(ballCanTrapAtHeight(5), 1);
    mtPersons[5].motion->motionId = 796;
    mtBall->pos[1] = -28.0f;
    EXPECT_EQ(ballCanTrapAtHeight(5), 1) << "a receive motion traps at any height";

    // A fresh first touch on a fast ball runs away; a slow ball met along the run does not.
    mtPersons[5].motion->motionId = 20;
    SideOutOfPossession[mtPersons[5].team] = 1;
    EXPECT_EQ(ballFirstTouchLoose(5, 20000), 1);
    EXPECT_EQ(ballFirstTouchLoose(5, 4000), 0);
    mtBall->touchKind = 1;
    EXPECT_EQ(ballFirstTouchLoose(5, 20000), 0) << "touch kind 1 never gets away";

    // The lift error stays within -64..64 whatever the ball does.
    mtBall->touchKind = 0;
    for (float vy : {-30000.0f, 0.0f, 30000.0f}) {
        mtBall->vertSpeed = vy;
        const int32_t e = ballCalcLiftError(5, MT_ANGLE_HALF);
        EXPECT_GE(e, -64) << "vy " << vy;
        EXPECT_LE(e, 64) << "vy " << vy;
    }
}

// A dribbler pushes the ball on toward his target and stays its controller;
// near a touch line with the ball heading out he turns it back in (state 27).
TEST_F(Reception, DribbleTouchKeepsTheBallOnThePitch) {
    struct Case {
        float z;
        uint16_t runDir;
        uint16_t expectDir;
        uint8_t state;
    };
    static const Case kCases[] = {
        {0.0f, 0, 0, 1},                          // mid-pitch: on along +x
        {8600.0f, 49152, MT_ANGLE_QUARTER, 27},   // heading out over the +z line: back toward -z
        {-8600.0f, MT_ANGLE_QUARTER, 49152, 27},  // and over the -z line
    };
    for (const Case& c : kCases) {
        SetUp();
        PersonRecord& p = put(5, 0.0f, c.z, c.runDir, 5, 20);
        p.runSpeed = 4000;
        // The ball 30 units ahead of him along his run.
        roll(float(mtCosMul(c.runDir, 30)), c.z + float(mtNegSinMul(c.runDir, 30)), c.runDir, 4000);
        mtPushLastToucher(5);
        ballDribbleTouch(5, c.runDir, c.runDir, c.runDir, 5000);
        EXPECT_EQ(BallHolder, 5) << "z " << c.z;
        EXPECT_EQ(mtBall->dir, c.expectDir) << "z " << c.z;
        EXPECT_EQ(p.actionState, c.state) << "z " << c.z;
        EXPECT_GE(mtBall->speed, c.state == 27 ? 6400 : 5000) << "a turn back pushes at least 6400";
    }
}

// In a running match a pass rolled at a player is received (he becomes the
// holder); one that passes 400 units wide of him is not.
TEST(ReceptionMatch, PassAtAPlayerIsReceivedOneWideIsNot) {
    struct Case {
        float receiverZ;
        bool received;
    };
    static const Case kCases[] = {{0.0f, true}, {400.0f, false}};
    for (const Case& c : kCases) {
        c9MatchStart(1, 2);
        MatchRun run;
        while (!(mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY) && run.frames < 2000) c9MatchFrame(run);
        ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), 1) << "open play reached";
        c9KeepersInGoal();
        c9OutfieldToTouchlines({5});
        PersonRecord& r = mtPersons[5];
        r.pos[0] = 1000.0f;
        r.pos[2] = c.receiverZ;
        r.facing = r.moveDir = MT_ANGLE_HALF;
        r.runSpeed = 0;
        r.touchMode = 5;
        // Waiting in the trap motion, held on its first frame (he stands, his
        // feet under him, till the ball comes): no action state moves him
        // off it. Played on, the motion's leg reaches out and the ball is
        // met at its rim, farther out than his feet.
        r.actionState = ACT_255_INACTIVE;
        r.motion->active = 1;
        r.motion->motionId = kTrapMotion;
        r.motion->frame = 0.0f;
        r.motion->speed = 0.0f;
        ballPlace(0.0f, 0.0f);
        ballKick(3, 0, 6000, 0, 1);  // person 3's pass along +x
        // Watched until somebody has it or it comes to rest: a ball that
        // rolled past him stops some 140 frames on, and a mate walking in
        // from the touchline (10, at frame 289 with the generated players'
        // pace) is no part of the reception.
        int frames = 0;
        while (BallOwner == 0 && frames < 300 && !(frames > 0 && mtBall->speed == 0)) {
            c9MatchFrame(run);
            frames++;
        }
        if (c.received) {
            EXPECT_EQ(BallOwner, 5) << "after " << frames << " frames";
            EXPECT_EQ(LastToucherHistory[0], 5);
            EXPECT_NEAR(mtBall->pos[0], 1000.0f, 80.0f) << "at his feet";
        } else {
            EXPECT_EQ(BallOwner, 0);
            EXPECT_EQ(LastToucherHistory[0], 3) << "still the passer's ball";
            EXPECT_GT(mtBall->pos[0], 1000.0f) << "rolled past him";
        }
    }
}

}  // namespace
