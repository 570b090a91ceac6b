// The receive run (action state 27): the set-up step's entry, reach height
// and approach kind, its exits, the acceptance of a re-planned meet point,
// the approach's step decision, the pad's shift of the meet point, the gate
// of the run-on motion, the hand-over to the receive state and the mate's
// step aside.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "match/actions/actions.h"
#include "match/actions/turn/ballturn.h"
#include "match/actions/handlers.h"
#include "match/actions/runon/recvrun.h"
#include "match/actions/receive/meetkit.h"
#include "match/actions/common/shared.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/padcommand.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/sharedwords.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/control/abilities.h"
#include "match/teamai/receivegates.h"
#include "match/teamai/reach.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/teamai.h"
#include "support/freshreach.h"
#include "support/oneperson.h"
#include "support/locked.h"

namespace {

constexpr int kOpp = 14;
constexpr uint32_t deg(uint32_t k) { return (k * 256u) & 0xFFFFu; }

class ReceiveRun : public OnePersonTest {
protected:
    MotionHeader header{};
    MotionCtrl oppMotion{};
    // A still ground ball at (x, z), its whole predicted path on that point.
    void stillBallAt(float x, float z) {
        mtBall->speed = 0;
        mtBall->pos[0] = x;
        mtBall->pos[1] = -28.0f;
        mtBall->pos[2] = z;
        for (int k = 0; k < BALL_PREDICT_STEPS; ++k) {
            mtBall->predX[k] = x;
            mtBall->predY[k] = -28.0f;
            mtBall->predZ[k] = z;
            mtBall->predSpeed[k] = 0;
            mtBall->predVertSpeed[k] = 0;
        }
    }
    // The other side far off but for person 16, its active pair, at (x, z),
    // fresh on his own meeting at (bx, bz) 20 frames on.
    PersonRecord& opponentOnHisMeeting(float x, float z, float bx, float bz) {
        for (int i = 12; i <= 22; ++i) mtPersons[i].pos[0] = 12000.0f;
        presentPerson(16);
        taiSideActivePair[1][0] = taiSideActivePair[1][1] = 16;
        PersonRecord& o = mtPersons[16];
        o.pos[0] = x;
        o.pos[2] = z;
        o.actionState = ACT_1_RUN;
        o.oppGoalDist2 = 9000u * 9000u;
        o.distSqToBall = 90000000u;
        c9FreshReach(16, 20, bx, -28.0f, bz);
        return o;
    }
    void SetUp() override {
        OnePersonTest::SetUp();
        attachPerson();
        sysMotionBankPtr->baseFrameStep = 1.0f;
        for (int id : {797, 798, 569, 1}) {
            sysMotionBankPtr->headers[id] = &header;
            sysMotionBankPtr->frameCount[id] = 40;
        }
        header.eventFrame = 10;
        mtFrameRateFactor = 256.0f;
        mtClearSeqState();
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        PersonStepFlags = 0;
        ForcedDirCode = 0;
        taiReachRecordsReset();
        BallTouchTimer = 100.0f;
        mtFrameCounter = 1;
        mtSetRandomSeed(7);
        p->pos[0] = p->pos[1] = p->pos[2] = 0.0f;
        p->facing = p->moveDir = p->wantDir = 0;
        p->runSpeed = 0;
        p->topSpeed = 8000;
        p->tiredness = 0;
        p->controlByte = 2;
        p->actionState = ACT_27_RECEIVE_RUN;
        p->actionStep = 0;
        p->resumeState = MT_RESUME_NONE;
        p->receiveStep = 255;
        p->formationPos = 0;
        p->angleToBall = 0;
        p->ballDist = 6000;
        p->distSqToBall = 36000000u;
        p->ownGoalDist2 = p->oppGoalDist2 = 1000000000u;
        motion.motionId = 0;
        taiSideActivePair[0][0] = taiSideActivePair[0][1] = 5;
        taiSideActivePair[1][0] = taiSideActivePair[1][1] = kOpp;
        std::memset(taiSidePairB, 255, sizeof taiSidePairB);
        PersonRecord& o = mtPersons[kOpp];
        o.motion = &oppMotion;
        o.pos[0] = 7000.0f;
        o.pos[2] = 4000.0f;
        o.distSqToBall = 90000000u;
        p->distTo[kOpp] = 64000000u;  // 8000 away
        p->nearest[1][0] = kOpp;
        p->nearest[1][1] = 255;
        farBall();
    }
    void TearDown() override {
        for (int id : {797, 798, 569, 1}) sysMotionBankPtr->headers[id] = nullptr;
        mtPersons[kOpp].motion = nullptr;
        ReactWaitFrames = 60;  // the stand-in's wait, as a match later in this process reads it
        OnePersonTest::TearDown();
    }
    // A ball rolling away far off: nothing to react to.
    static void farBall() {
        mtBall->pos[0] = 6000.0f;
        mtBall->pos[1] = -28.0f;
        mtBall->pos[2] = 0.0f;
        mtBall->dir = 0;
        mtBall->speed = 2000;
        mtBall->vertSpeed = 0.0f;
        for (int k = 0; k < BALL_PREDICT_STEPS; ++k) {
            mtBall->predX[k] = 6000.0f + 8.0f * float(k);
            mtBall->predY[k] = -28.0f;
            mtBall->predZ[k] = 0.0f;
            mtBall->predSpeed[k] = 2000;
            mtBall->predVertSpeed[k] = 0;
        }
    }
    int32_t H(int32_t v) const { return actScaleByAbility36(5, v); }
};

TEST_F(ReceiveRun, IsTheHandlerOfState27) { EXPECT_EQ(actStateHandler(ACT_27_RECEIVE_RUN), &st27ReceiveRun); }

// Step 0 goes on with the step a caller asked for when it is one the run
// knows, else with the approach; an unlisted step runs as step 0 and forgets
// the asked step.
TEST_F(ReceiveRun, SetUpContinuesWithTheAskedStep) {
    struct Case { uint16_t step; uint32_t entry; uint16_t wantStep; uint32_t wantEntry; };
    const Case cases[] = {
        {0, 255, 2, 255}, {0, 1, 1, 1}, {0, 2, 2, 2}, {0, 32, 32, 32}, {0, 40, 40, 40}, {0, 48, 48, 48},
        {0, 3, 2, 3},     {0, 96, 2, 96}, {5, 1, 2, 255}, {200, 40, 2, 255},
    };
    for (const Case& c : cases) {
        SetUp();
        p->actionStep = c.step;
        p->receiveStep = c.entry;
        st27ReceiveRun(5);
        EXPECT_EQ(p->actionState, ACT_27_RECEIVE_RUN) << "step " << c.step << " entry " << c.entry;
        EXPECT_EQ(p->actionStep, c.wantStep) << "step " << c.step << " entry " << c.entry;
        EXPECT_EQ(p->receiveStep, c.wantEntry) << "step " << c.step << " entry " << c.entry;
    }
    // The reset the set-up leaves.
    EXPECT_EQ(p->receiveMode, 128);
    EXPECT_EQ(p->stateWordE, 32767);
    EXPECT_EQ(p->contactDist, 32767);
    EXPECT_EQ(p->timerB, rcv::st(4));
    EXPECT_EQ(p->touchMode, 2);
    EXPECT_EQ(p->stateWordB, 0);
}

TEST_F(ReceiveRun, SetUpReachHeightAndApproachKindByPlace) {
    struct Case { float x, z; uint16_t touchKind; int32_t wantReach; uint8_t wantKind; };
    const Case cases[] = {
        {0.0f, 0.0f, 0, 448, 2},        // midfield
        {-9300.0f, 0.0f, 0, 544, 1},    // own penalty area
        {-9300.0f, 5160.0f, 0, 448, 2}, // beside it
        {-9241.0f, 0.0f, 0, 448, 2},    // on its line
        {9300.0f, 0.0f, 0, 544, 1},     // the attacked penalty area
        {0.0f, 0.0f, 2, 448, 0},        // a pass into space nobody holds
        {0.0f, 0.0f, 6, 448, 0},
        {0.0f, 0.0f, 7, 448, 2},
    };
    for (const Case& c : cases) {
        SetUp();
        p->pos[0] = c.x;
        p->pos[2] = c.z;
        mtBall->touchKind = c.touchKind;
        st27ReceiveRun(5);
        EXPECT_EQ(p->stateWordA, H(c.wantReach)) << c.x << "," << c.z;
        EXPECT_EQ(p->approachKind, c.wantKind) << c.x << "," << c.z << " kind " << c.touchKind;
    }
}

// Outside the active pair only a marked receiver (one of the side's support
// pair) keeps the run, and he starts it in receive mode 4.
TEST_F(ReceiveRun, SetUpSendsAPersonOutsideTheActivePairBack) {
    struct Case { const char* what; uint8_t support0, support1, oppSupport; uint8_t wantState; uint8_t wantMode; };
    const Case cases[] = {
        {"no support pair", 255, 255, 255, 7, 128},
        {"first of the support pair", 5, 255, 255, 27, 4},
        {"second of the support pair", 6, 5, 255, 27, 4},
        {"another mate supports", 6, 4, 255, 7, 128},
        {"only the other side's pair names him", 255, 255, 5, 7, 128},
    };
    for (const Case& c : cases) {
        SetUp();
        taiSideActivePair[0][0] = taiSideActivePair[0][1] = 3;
        taiSidePairB[0][0] = c.support0;
        taiSidePairB[0][1] = c.support1;
        taiSidePairB[1][0] = c.oppSupport;
        p->resumeState = ACT_9_CROSS;
        st27ReceiveRun(5);
        EXPECT_EQ(p->actionState, c.wantState) << c.what;
        if (c.wantState == 7) {
            EXPECT_EQ(p->actionStep, 0) << c.what;
            EXPECT_EQ(p->resumeState, MT_RESUME_NONE) << c.what;
        } else {
            EXPECT_EQ(p->receiveMode, c.wantMode) << c.what;
        }
    }
}

// Step 49: a team-mate of the striker chases the loose ball. In the
// attacking half the nearer of him and the side's first active person (3)
// takes control, and that person stands back (state 24) unless the ball was
// played too recently, its landing is marked, he is already chasing or he is
// locked in his motion.
TEST_F(ReceiveRun, LooseBallChaseHandsTheBallToTheNearerChaser) {
    struct Case { const char* what; uint8_t fState; float touchTimer; int32_t landX; uint8_t locked; bool fBack; };
    const Case cases[] = {
        {"first active person stands back", 7, 100.0f, BALL_POINT_NONE, 0, true},
        {"ball played just now", 7, float(rcv::st(32)) - 1.0f, BALL_POINT_NONE, 0, false},
        {"ball played frames(32) ago", 7, float(rcv::st(32)), BALL_POINT_NONE, 0, true},
        {"landing point marked", 7, 100.0f, 500, 0, false},
        {"first active person chasing", 15, 100.0f, BALL_POINT_NONE, 0, false},
        {"first active person closing down", 22, 100.0f, BALL_POINT_NONE, 0, false},
        {"first active person locked", 7, 100.0f, BALL_POINT_NONE, 1, false},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& f = mtPersons[3];
        presentPerson(3);  // in play: an idle controller would keep him busy
        f.actionState = c.fState;
        f.actionStep = 0;
        f.pos[0] = 2000.0f;
        f.distSqToBall = 9000000u;
        taiSideActivePair[0][0] = 3;
        c9LockInMotion(3, c.locked);
        p->pos[0] = 5000.0f;
        mtBall->pos[0] = 5200.0f;  // 200 ahead, in the attacking half
        p->ballDist = 200;
        p->distSqToBall = 40000u;
        BallTouchTimer = c.touchTimer;
        KickLandingPoint[0] = c.landX;
        p->actionStep = 49;
        st27ReceiveRun(5);
        EXPECT_EQ(p->touchMode, 2) << c.what;
        EXPECT_EQ(p->actionState, ACT_27_RECEIVE_RUN) << c.what;
        EXPECT_EQ(p->actionStep, 49) << c.what;
        EXPECT_EQ(f.actionState, c.fBack ? 24 : c.fState) << c.what;
        c9LockInMotion(3, false);
        KickLandingPoint[0] = BALL_POINT_NONE;
    }
}

// A chaser who is farther than a ready first active person with a fresh
// prediction, not facing the ball and not waiting, stands back himself.
TEST_F(ReceiveRun, LooseBallChaseFartherMateStandsBack) {
    struct Case { const char* what; uint16_t facing; uint8_t wait; uint8_t fState; bool fresh; bool back; };
    const Case cases[] = {
        {"stands back", 16384, 0, 7, true, true},
        {"faces the ball", 0, 0, 7, true, false},
        {"facing 31 off", uint16_t(deg(31)), 0, 7, true, false},
        {"facing 32 off", uint16_t(deg(32)), 0, 7, true, true},
        {"still waiting", 16384, 3, 7, true, false},
        {"first active person heading", 16384, 0, 34, true, false},
        {"no fresh prediction", 16384, 0, 7, false, false},
    };
    MotionCtrl fMotion{};
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& f = mtPersons[3];
        f.motion = &fMotion;
        fMotion.motionId = 1;
        fMotion.active = 1;
        f.actionState = c.fState;
        f.pos[0] = 5150.0f;
        f.pos[2] = 0.0f;
        f.distSqToBall = 2500u;  // nearer to the ball than the chaser
        taiSideActivePair[0][0] = 3;
        p->pos[0] = 5000.0f;
        mtBall->pos[0] = 5200.0f;
        p->ballDist = 200;
        p->distSqToBall = 40000u;
        p->facing = p->moveDir = c.facing;
        p->stateTimer = c.wait;
        taiReachRecordsReset();
        if (c.fresh) taiSaveReachRecord(3);
        p->actionStep = 49;
        st27ReceiveRun(5);
        EXPECT_EQ(p->actionState, c.back ? 24 : 27) << c.what;
        EXPECT_EQ(f.actionState, c.fState) << c.what;
        f.motion = nullptr;
    }
}

// In the own half the chaser keeps chasing at the meet point he found and
// counts its frames down.
TEST_F(ReceiveRun, LooseBallChaseInTheOwnHalfRunsToTheMeetPoint) {
    p->pos[0] = -3000.0f;
    for (int k = 0; k < BALL_PREDICT_STEPS; ++k) mtBall->predX[k] = -1500.0f + 8.0f * float(k);
    mtBall->pos[0] = -1500.0f;
    p->ballDist = 1500;
    p->distSqToBall = 2250000u;
    p->actionStep = 49;
    st27ReceiveRun(5);
    EXPECT_EQ(p->actionState, ACT_27_RECEIVE_RUN);
    EXPECT_EQ(p->actionStep, 49);
    EXPECT_EQ(p->touchMode, 2);
    EXPECT_EQ(taiRestoreReachPrediction(5, 5), 1);  // the search was kept
    EXPECT_GT(mtBall->meetX, -1500.0f);
    EXPECT_EQ(int(p->strikeFrame) + 1, int(mtBall->meetFrames));
}

// Step 48: a team-mate of the striker waits for a clearing ball, facing it,
// for a random time; with his team's touch flag he goes for it at once.
TEST_F(ReceiveRun, TeamMateWaitsOrGoesAfterAStrike) {
    struct Case { uint8_t teamTouch; uint16_t touchKind; uint16_t wantStep; uint8_t wantTouch; };
    const Case cases[] = {{1, 4, 49, 1}, {0, 4, 48, 3}, {0, 5, 49, 2}};
    for (const Case& c : cases) {
        SetUp();
        p->actionStep = 48;
        p->refDir = 0;
        p->angleToBall = 32768;  // the ball comes back at him (t 128)
        TeamTouchFlag[p->team & 1] = c.teamTouch;
        mtBall->touchKind = c.touchKind;
        mtBall->dir = 0;
        BallTouchTimer = 10.0f;
        const uint32_t seed = mtGetRandomSeed();
        st27ReceiveRun(5);
        EXPECT_EQ(p->actionState, ACT_27_RECEIVE_RUN) << int(c.teamTouch) << " " << c.touchKind;
        EXPECT_EQ(p->actionStep, c.wantStep) << int(c.teamTouch) << " " << c.touchKind;
        EXPECT_EQ(p->touchMode, c.wantTouch) << int(c.teamTouch) << " " << c.touchKind;
        EXPECT_EQ(p->resumeState, MT_RESUME_NONE);
        if (c.wantStep == 48) {
            // One draw: 2 x random(ability / 10 + 4) + 26 frames.
            EXPECT_NE(mtGetRandomSeed(), seed);
            EXPECT_GE(p->stateTimer, taiFramesToSteps(26));
            const int32_t n = int32_t(plRescalePercent(0, 50)) / 10 + 4;
            EXPECT_LE(p->stateTimer, taiFramesToSteps(2 * (n - 1) + 26));
        }
    }
    TeamTouchFlag[0] = TeamTouchFlag[1] = 0;
}

TEST_F(ReceiveRun, MateStepAsideLeavesOffThePitchOrToThePad) {
    p->actionStep = 64;
    p->pos[2] = 8729.0f;
    st27ReceiveRun(5);
    EXPECT_EQ(p->actionState, ACT_7_MOVE_TO_POSITION) << "off the pitch";
    SetUp();
    p->actionStep = 64;
    p->angleToBall = 0;
    mtBall->dir = uint16_t(deg(48));  // the ball has not come past him: 48 off
    p->distSqToBall = 1048576u;
    st27ReceiveRun(5);
    EXPECT_EQ(p->actionState, ACT_7_MOVE_TO_POSITION) << "the ball passed";
    SetUp();
    p->actionStep = 64;
    p->angleToBall = 0;
    mtBall->dir = uint16_t(deg(49));
    p->distSqToBall = 1048576u;
    st27ReceiveRun(5);
    EXPECT_EQ(p->actionState, ACT_27_RECEIVE_RUN) << "steps aside";
    EXPECT_EQ(p->touchMode, 3);
}

// A free ball lying still runs along no line: its direction is only the one
// it last rolled in, so the mate does not step aside from it but stands
// (state 7, where his side can send him for it); a rolling ball, or a held
// one standing with its holder, still has a line to step out of.
TEST_F(ReceiveRun, MateStepsAsideOnlyFromABallOnALine) {
    struct Case { int32_t ballSpeed; uint8_t holder; uint8_t wantState; };
    const Case cases[] = {{2000, 0, 27}, {1, 0, 27}, {0, 0, 7}, {0, kOpp, 27}};
    for (const Case& c : cases) {
        SetUp();
        p->actionStep = 64;
        p->angleToBall = 0;
        mtBall->dir = uint16_t(deg(49));
        mtBall->speed = c.ballSpeed;
        BallHolder = c.holder;
        p->distSqToBall = 1048576u;
        st27ReceiveRun(5);
        EXPECT_EQ(p->actionState, c.wantState) << "speed " << c.ballSpeed << " holder " << int(c.holder);
    }
    BallHolder = 0;
}

// The acceptance of a re-planned meet point, each rule at its threshold.
TEST_F(ReceiveRun, AcceptNewMeetPoint) {
    p->stateWordE = 32767;
    EXPECT_EQ(st27AcceptNewMeet(5, 0, 64, 0, 1), 1) << "no stored height";
    p->stateWordE = 100;
    p->contactDist = 0;
    EXPECT_EQ(st27AcceptNewMeet(5, 0, 64, 0, 7), 1) << "meet kind 7";
    p->contactDist = 32767;
    EXPECT_EQ(st27AcceptNewMeet(5, 0, 64, 0, 1), 1) << "a challenge run took the last re-plan";
    EXPECT_EQ(p->contactDist, 0);

    // Above the reach height.
    p->stateWordA = 300;
    mtBall->meetX = 1000.0f;
    mtBall->meetZ = 0.0f;
    mtBall->meetY = -301.0f;
    EXPECT_EQ(st27AcceptNewMeet(5, 0, 64, 100000, 1), 0);
    mtBall->meetY = -300.0f;
    EXPECT_EQ(st27AcceptNewMeet(5, 0, 64, 100000, 1), 1) << "at the reach height (a late touch, u 64, big shift)";

    // A small shift without a pad offset is refused; with one it is judged on.
    BallTouchTimer = 100.0f;
    p->strikeFrame = 0;
    mtBall->meetFrames = 10;
    EXPECT_EQ(st27AcceptNewMeet(5, 0, 64, 16383, 1), 0);
    p->meetOffset[0] = 70;
    EXPECT_EQ(st27AcceptNewMeet(5, 0, 64, 16383, 1), 1);
    p->meetOffset[0] = 0;
    // A fresh touch: the point whose height lies nearer the reach wins.
    BallTouchTimer = float(rcv::st(48) - 1);
    p->stateWordE = 250;
    mtBall->meetY = -260.0f;  // farther from 300 than 250 is
    EXPECT_EQ(st27AcceptNewMeet(5, 96, 64, 20000, 1), 1) << "t 96 but the new height is nearer";
    mtBall->meetY = -200.0f;
    EXPECT_EQ(st27AcceptNewMeet(5, 96, 64, 20000, 1), 0);
    EXPECT_EQ(st27AcceptNewMeet(5, 95, 64, 20000, 1), 1);
    // Later: a run off the ball's line takes it; else the earlier meeting decides.
    BallTouchTimer = 100.0f;
    EXPECT_EQ(st27AcceptNewMeet(5, 0, 31, 20000, 1), 1);
    EXPECT_EQ(st27AcceptNewMeet(5, 0, 97, 20000, 1), 1);
    p->strikeFrame = 11;
    EXPECT_EQ(st27AcceptNewMeet(5, 0, 64, 20000, 1), 0) << "the new meeting comes earlier";
    p->strikeFrame = 10;
    EXPECT_EQ(st27AcceptNewMeet(5, 0, 64, 20000, 1), 1);
}

// The re-plan's new meeting lets the intercept cut in front of an opponent
// on the person's line; when it does, the next acceptance takes the new point
// even above the reach height. The ball lies still at (-1000, 1500); the
// opponent, fresh on his own meeting there in 20 frames, stands on the
// person's line to it (cut) or off to its far side (no cut).
TEST_F(ReceiveRun, ReplanAfterACutInFrontOfAnOpponentTakesTheNewPoint) {
    struct Case { const char* what; float oppX, oppZ; int32_t contact; int accept; };
    const Case cases[] = {
        {"opponent on the line: a cut", 0.0f, 2500.0f, 32767, 1},
        {"opponent off the line: no cut", -1000.0f, -3000.0f, 0, 0},
    };
    for (const Case& c : cases) {
        taiReachRecordsReset();
        PersonRecord& o = opponentOnHisMeeting(c.oppX, c.oppZ, -1000.0f, 1500.0f);
        motion.active = 1;
        p->pos[0] = -3000.0f;
        p->pos[2] = 0.0f;
        p->oppGoalDist2 = p->ownGoalDist2 = 10000u * 10000u;
        p->angleTo[16] = uint16_t(mtAngleTo(p->pos[0], p->pos[2], o.pos[0], o.pos[2]));
        const float dx = o.pos[0] - p->pos[0], dz = o.pos[2] - p->pos[2];
        p->distTo[16] = uint32_t(dx * dx + dz * dz);
        p->angleToBall = uint16_t(mtAngleTo(p->pos[0], p->pos[2], -1000.0f, 1500.0f));
        p->distSqToBall = 2500u * 2500u;
        p->ballDist = 2500;
        p->receiveMode = 0;
        p->contactDist = 0;
        p->stateWordA = 300;
        p->stateWordE = 100;  // a stored meeting
        BallHolder = 0;
        BallTouchTimer = 36.0f;  // past the fresh-touch gate, short of the one-touch plan
        mtBall->touchKind = 2;
        mtBall->dir = p->angleToBall;
        stillBallAt(-1000.0f, 1500.0f);
        ASSERT_EQ(st27Replan(5, 7600, 0, 64), 1) << c.what;
        EXPECT_EQ(p->actionState, ACT_27_RECEIVE_RUN) << c.what;
        EXPECT_EQ(p->contactDist, c.contact) << c.what;
        mtBall->meetY = -400.0f;  // above the reach height
        EXPECT_EQ(st27AcceptNewMeet(5, 0, 64, 100000, 1), c.accept) << c.what;
        EXPECT_EQ(p->contactDist, 0) << c.what;
    }
}

// Step 98's re-plan: when the run cuts in front of the opponent (the
// intercept decision moves the meet point in front of him), the body
// contact with that opponent, within 512 of the person, is handled: both
// persons' contact flags are cleared. An opponent behind the person, not on
// the way, leaves the meet point at the still ball and the flags as they are.
TEST_F(ReceiveRun, LooseBallChaseHandlesTheContactOfACutInFrontOfAnOpponent) {
    struct Case { const char* what; float oppX, oppZ; bool cut; };
    const Case cases[] = {
        {"opponent on the way: a cut", -2700.0f, 200.0f, true},
        {"opponent to the other side on the way: a cut", -2600.0f, -250.0f, true},
        {"opponent behind: no cut", -3300.0f, 200.0f, false},
        {"opponent off to the side: no cut", -2900.0f, -400.0f, false},
    };
    const float bx = -2300.0f, bz = 500.0f;  // the ball lies still there
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& o = opponentOnHisMeeting(c.oppX, c.oppZ, bx, bz);  // his own meeting at the ball
        motion.active = 1;
        p->pos[0] = -3000.0f;
        p->pos[2] = 0.0f;
        p->oppGoalDist2 = p->ownGoalDist2 = 10000u * 10000u;
        p->angleTo[16] = uint16_t(mtAngleTo(p->pos[0], p->pos[2], o.pos[0], o.pos[2]));
        const float dx = o.pos[0] - p->pos[0], dz = o.pos[2] - p->pos[2];
        p->distTo[16] = o.distTo[5] = uint32_t(dx * dx + dz * dz);
        o.angleTo[5] = uint16_t(mtAngleTo(o.pos[0], o.pos[2], p->pos[0], p->pos[2]));
        p->angleToBall = uint16_t(mtAngleTo(p->pos[0], p->pos[2], bx, bz));
        const float ex = bx - p->pos[0], ez = bz - p->pos[2];
        p->distSqToBall = uint32_t(ex * ex + ez * ez);
        p->ballDist = uint32_t(std::sqrt(ex * ex + ez * ez));
        p->formationPos = 1;
        BallHolder = 0;
        BallTouchTimer = 36.0f;
        mtBall->touchKind = 2;
        mtBall->dir = p->angleToBall;
        stillBallAt(bx, bz);
        p->contactFlag = o.contactFlag = 1;
        p->actionStep = 98;
        st27ReceiveRun(5);
        ASSERT_EQ(p->actionState, 27) << c.what;
        EXPECT_EQ(p->actionStep, 98) << c.what;
        EXPECT_EQ(p->contactFlag, c.cut ? 0 : 1) << c.what;
        EXPECT_EQ(o.contactFlag, c.cut ? 0 : 1) << c.what;
        const bool atBall = int32_t(p->stateWordC) == int32_t(bx) && p->stateWordD == int32_t(bz);
        EXPECT_EQ(atBall, !c.cut) << c.what << ": the stored meet point";
    }
}

// The approach's run by mode: the runs (here modes 2 and 4) first let the
// near-opponent reaction act, and a person caught in a contest motion (559)
// goes on with it; the trap's side step (mode 6), carried into the approach,
// runs without that test and takes its own motion. The stored prediction is
// fresh and the mode timer running, so the mode in force stays.
TEST_F(ReceiveRun, ApproachRunsTheSideStepWithoutTheNearOpponentTest) {
    struct Case { uint16_t mode; bool sideStep; };
    for (const Case c : {Case{6, true}, Case{2, false}, Case{4, false}}) {
        SetUp();
        motion.active = 1;
        motion.motionId = 559;
        oppMotion.active = 1;
        p->actionStep = 2;
        p->receiveMode = c.mode;
        p->modeTimer = 5;
        p->runDir = 12345;
        p->stateWordA = 100;
        p->stateWordE = 20;
        p->stateWordC = 6000;  // the stored meeting at the ball
        p->stateWordD = 0;
        c9FreshReach(5, 30, 6000.0f, -28.0f, 0.0f);
        st27ReceiveRun(5);
        ASSERT_EQ(p->actionState, 27) << c.mode;
        EXPECT_EQ(p->actionStep, 2) << c.mode;
        EXPECT_EQ(p->receiveMode, c.mode);
        if (c.sideStep) {
            EXPECT_NE(motion.motionId, 559) << "the side step's motion";
            EXPECT_EQ(p->runDir, p->moveDir) << "the side step took the run's direction";
        } else {
            EXPECT_EQ(motion.motionId, 559) << c.mode << ": the contest motion goes on";
            EXPECT_EQ(p->runDir, 12345) << c.mode << ": no run step ran";
        }
    }
}

// The body contact with an opponent close by on the way to the ball: the
// ball's meet point becomes the opponent's own meeting moved 32 on toward the
// ball, and the answer is 1; an opponent's meeting higher than 384 while the
// person is more than 4608 from his own goal puts the person's meeting back
// and answers 0. The opponent's prediction is fresh: it is restored, not searched.
TEST_F(ReceiveRun, BodyContactGoesForTheOpponentsMeetingJustAheadOfHim) {
    struct Case { const char* what; float x0; float oppMeetY; int answer; };
    const Case cases[] = {
        {"low meeting", 0.0f, -28.0f, 1},
        {"high meeting away from the own goal", 0.0f, -500.0f, 0},
        {"high meeting near the own goal", -10000.0f, -500.0f, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& o = mtPersons[kOpp];
        p->pos[0] = c.x0;
        o.pos[0] = c.x0 + 200.0f;  // on the way, within 320
        o.pos[1] = 0.0f;
        o.pos[2] = 0.0f;
        p->distTo[kOpp] = 200u * 200u;
        mtBall->pos[0] = c.x0 + 500.0f;
        mtBall->pos[2] = 0.0f;
        mtBall->dir = 0;
        mtBall->meetX = c.x0 + 600.0f;  // the person's meeting
        mtBall->meetY = -28.0f;
        mtBall->meetZ = 0.0f;
        mtBall->meetFrames = 9;
        c9FreshReach(kOpp, 20, c.x0 + 400.0f, c.oppMeetY, 60.0f);
        p->contactFlag = o.contactFlag = 1;
        EXPECT_EQ(st27BodyContactShift(5), c.answer) << c.what;
        EXPECT_EQ(p->contactFlag, 0) << c.what;
        EXPECT_EQ(o.contactFlag, 0) << c.what;
        if (c.answer) {
            EXPECT_FLOAT_EQ(mtBall->meetX, c.x0 + 432.0f) << c.what << ": his meeting, 32 on toward the ball";
            EXPECT_FLOAT_EQ(mtBall->meetZ, 60.0f) << c.what;
        } else {
            EXPECT_FLOAT_EQ(mtBall->meetX, c.x0 + 600.0f) << c.what << ": the person's meeting put back";
            EXPECT_FLOAT_EQ(mtBall->meetZ, 0.0f) << c.what;
            EXPECT_EQ(mtBall->meetFrames, 9) << c.what;
        }
    }
}

TEST_F(ReceiveRun, StepDecisionInReachGoesToCloseInOrTrap) {
    // The ball at the person's feet, taken in reach.
    mtBall->pos[0] = 50.0f;
    for (int k = 0; k < BALL_PREDICT_STEPS; ++k) mtBall->predX[k] = 50.0f;
    p->ballDist = 50;
    p->distSqToBall = 2500;
    p->actionStep = 2;
    p->stateWordE = 20;
    mtBall->dir = uint16_t(deg(16));  // A' 16 off the ball's line: the trap
    EXPECT_EQ(st27StepDecision(5, 0, 0, 3000, 40, 2500), 1);
    EXPECT_EQ(p->actionStep, 40);
    EXPECT_EQ(p->wantDir, p->moveDir);
    p->actionStep = 2;
    mtBall->dir = uint16_t(deg(33));  // more than 32 off: close in
    EXPECT_EQ(st27StepDecision(5, 0, 0, 3000, 40, 2500), 1);
    EXPECT_EQ(p->actionStep, 96);
    EXPECT_EQ(p->stateWordA, 64) << "at least 64";
}

TEST_F(ReceiveRun, PadShiftOfTheMeetPoint) {
    p->controlByte = 0;
    // Without a forced direction the shift decays by a tenth and snaps below 65.
    p->meetOffset[0] = 100;
    p->meetOffset[1] = -64;
    mtBall->meetX = 500.0f;
    st27ShiftMeetPoint(5);
    EXPECT_EQ(p->meetOffset[0], 90);
    EXPECT_EQ(p->meetOffset[1], 0);
    EXPECT_EQ(mtBall->meetX, 500.0f) << "the meet point stays";
    p->meetOffset[0] = 65;
    st27ShiftMeetPoint(5);
    EXPECT_EQ(p->meetOffset[0], 58);
    // A computer-controlled person is left alone.
    p->controlByte = 2;
    p->meetOffset[0] = 100;
    st27ShiftMeetPoint(5);
    EXPECT_EQ(p->meetOffset[0], 100);
}

TEST_F(ReceiveRun, RunOnMotionGate) {
    // The ball rolls on along the run, faster than the person, twelve frames on within 176.
    p->runSpeed = 4000;
    p->moveDir = p->facing = 0;
    mtBall->dir = 0;
    mtBall->speed = 4096;
    for (int k = 0; k < BALL_PREDICT_STEPS; ++k) {
        mtBall->predX[k] = 100.0f;
        mtBall->predY[k] = -28.0f;
    }
    p->actionStep = 2;
    mtBall->speed = 4095;
    EXPECT_EQ(st27TryRunOnMotion(5, deg(96)), 0) << "a ball slower than 4096";
    mtBall->speed = 4096;
    p->runSpeed = 4097;
    EXPECT_EQ(st27TryRunOnMotion(5, deg(96)), 0) << "a ball slower than the person";
    p->runSpeed = 4000;
    EXPECT_EQ(st27TryRunOnMotion(5, deg(95)), 0) << "the turn to E under 96";
    ASSERT_EQ(st27TryRunOnMotion(5, deg(96)), 1);
    EXPECT_EQ(motion.motionId, 569);
    EXPECT_EQ(p->actionStep, 160);
    EXPECT_EQ(p->receiveStep, 2u);
    EXPECT_EQ(p->runSpeed, 3800);
    EXPECT_EQ(p->touchMode, 3);
}

// The ball rolling past on the left at the person's feet: the close-in step
// hands him to the receive state.
TEST_F(ReceiveRun, CloseInHandsOverToTheReceiveState) {
    PersonRecord& o = mtPersons[kOpp];
    o.pos[0] = 2000.0f;
    o.pos[2] = 0.0f;
    o.distSqToBall = 4000000;
    o.ballDist = 2000;
    o.angleTo[5] = 32768;
    p->distTo[kOpp] = 4000000u;
    BallTouchTimer = 30.0f;
    p->ballDist = 300;
    p->distSqToBall = 90000;
    mtBall->pos[0] = 300.0f;
    mtBall->pos[2] = -240.0f;
    mtBall->dir = 32768;
    mtBall->speed = 9000;
    const int f6 = motFramesAtSpeed(6.0f, 1.0f);
    for (int k = 0; k < BALL_PREDICT_STEPS; ++k) {
        mtBall->predX[k] = -50.0f - 37.5f * float(k - f6);
        mtBall->predY[k] = -28.0f;
        mtBall->predZ[k] = -240.0f;
        mtBall->predSpeed[k] = 9000;
        mtBall->predVertSpeed[k] = 0;
    }
    p->actionStep = 96;
    p->stateWordA = H(384);
    p->stateWordE = 28;
    p->receiveStep = 255;
    st27ReceiveRun(5);
    EXPECT_EQ(p->actionState, ACT_14_RECEIVE) << "step " << p->actionStep;
}

TEST_F(ReceiveRun, RunInTurnsToTheApproachForARisingBall) {
    p->actionStep = 1;
    p->stateWordA = 100;
    mtBall->pos[1] = -385.0f;
    st27ReceiveRun(5);
    EXPECT_EQ(p->actionStep, 2);
    EXPECT_EQ(p->stateWordA, H(384));

    SetUp();
    p->actionStep = 1;
    p->stateWordA = 100;
    mtBall->pos[1] = -384.0f;
    mtBall->touchKind = 0;
    st27ReceiveRun(5);
    EXPECT_NE(p->stateWordA, H(384)) << "a ball at 384 keeps the run-in";
    SetUp();
    p->actionStep = 1;
    mtBall->pos[1] = -385.0f;
    mtBall->touchKind = 1;  // a ground pass keeps the run-in whatever its height
    p->stateWordA = 100;
    st27ReceiveRun(5);
    EXPECT_NE(p->stateWordA, H(384));
}

// A slow person still far from a meeting that is more than 32 frames off
// goes back to the approach with the guarded run.
TEST_F(ReceiveRun, CloseInReturnsToTheApproach) {
    struct Case { uint8_t strikeFrame; uint16_t wantStep; };
    for (const Case c : {Case{40, 2}, Case{20, 96}}) {
        SetUp();
        p->actionStep = 96;
        p->runSpeed = 0;
        p->stateWordA = H(384);
        p->stateWordE = 20;
        p->strikeFrame = c.strikeFrame;
        p->stateWordC = 0;
        p->stateWordD = 1000;  // the stored meet point off to the side
        mtBall->dir = uint16_t(deg(80));
        mtBall->speed = 3000;
        st27ReceiveRun(5);
        EXPECT_EQ(p->actionState, ACT_27_RECEIVE_RUN) << int(c.strikeFrame);
        EXPECT_EQ(p->actionStep, c.wantStep) << int(c.strikeFrame);
        if (c.wantStep == 2) {
            EXPECT_EQ(p->receiveMode, 4);
            EXPECT_EQ(p->modeTimer, rcv::st(8));
        }
    }
}

// The close-in step caps the reach height at H(544) only while the meet
// search has marked the reach as planned by its full rules (the record's
// second byte 1) and the opponent is farther than 1280; a cleared record
// (255) keeps the height. The stored prediction is fresh, so no search runs
// and the mark stays as the case sets it.
TEST_F(ReceiveRun, CloseInCapsTheReachHeightOnlyForAReachPlannedInFull) {
    struct Case { const char* what; uint8_t mark; uint32_t oppDist2; bool capped; };
    const Case cases[] = {
        {"planned in full, opponent far", 1, 64000000u, true},
        {"record cleared", TAI_REACH_EMPTY, 64000000u, false},
        {"opponent at 1280", 1, 1638400u, false},
        {"opponent just past 1280", 1, 1638401u, true},
    };
    for (const Case& c : cases) {
        SetUp();
        p->distTo[kOpp] = c.oppDist2;
        p->actionStep = 96;
        p->stateWordA = 1000;
        p->stateWordE = 20;
        p->stateWordC = 1000;  // the stored meeting straight ahead on the ball's line
        p->stateWordD = 0;
        c9FreshReach(5, 30, 1000.0f, -20.0f, 0.0f)->spare = c.mark;
        st27ReceiveRun(5);
        EXPECT_EQ(taiReachRecordOf(5)->spare, c.mark) << c.what << ": no search ran";
        EXPECT_EQ(p->stateWordA, c.capped ? H(544) : 1000) << c.what;
    }
}

TEST_F(ReceiveRun, GroundChaseOfAComputerRunner) {
    p->runSpeed = 2000;
    mtBall->dir = 32768;  // the ball comes from behind the run
    p->stateWordA = 100;
    st27CheckGroundChase(5, 0, 600);
    EXPECT_EQ(p->actionStep, 0) << "opponent far: no chase";
    EXPECT_EQ(p->stateWordA, H(384));
    p->distTo[kOpp] = 36000000u + 262144u;  // the ball lies 6000 off: not nearer than it plus 512 squared
    st27CheckGroundChase(5, 0, 600);
    EXPECT_EQ(p->actionStep, 0);
    p->distTo[kOpp] = 36000000u + 262143u;
    st27CheckGroundChase(5, 0, 600);
    EXPECT_EQ(p->actionState, ACT_27_RECEIVE_RUN);
    EXPECT_EQ(p->actionStep, 98);
    // A marked landing point keeps the run.
    p->actionStep = 2;
    BallLandingPoint[0] = 100;
    st27CheckGroundChase(5, 0, 600);
    EXPECT_EQ(p->actionStep, 2);
    BallLandingPoint[0] = BALL_POINT_NONE;
    // Only for a ball from behind (104 or more off the ball angle).
    mtBall->dir = uint16_t(deg(103));
    st27CheckGroundChase(5, 0, 600);
    EXPECT_EQ(p->actionStep, 2);
}

TEST_F(ReceiveRun, LineMeetIsTheFirstStepAheadThatIsNotRising) {
    p->stateWordA = 200;
    for (int k = 0; k < BALL_PREDICT_STEPS; ++k) {
        mtBall->predX[k] = -1000.0f + 20.0f * float(k);
        mtBall->predZ[k] = 100.0f;
        mtBall->predY[k] = -28.0f;
        mtBall->predVertSpeed[k] = 0;
    }
    mtBall->dir = 0;
    // (80, 100) is the first point within 39 of the ball's direction.
    EXPECT_EQ(st27FindLineMeet(5), 54);
    EXPECT_EQ(mtBall->meetX, 80.0f);
    // Rising above the reach height up to step 60: that step is taken.
    for (int k = 0; k < 60; ++k) {
        mtBall->predVertSpeed[k] = -100;
        mtBall->predY[k] = -300.0f;
    }
    EXPECT_EQ(st27FindLineMeet(5), 60);
    // Below the reach height a rising ball counts.
    p->stateWordA = 301;
    EXPECT_EQ(st27FindLineMeet(5), 54);
    // None ahead: the last step.
    for (int k = 0; k < BALL_PREDICT_STEPS; ++k) mtBall->predX[k] = -1000.0f;
    EXPECT_EQ(st27FindLineMeet(5), std::min(int(taiFramesToSteps(224)), ballPathLength()) - 1);
}

TEST_F(ReceiveRun, GroundStepDecision) {
    p->topSpeed = 9000;
    p->runSpeed = 4351;
    p->stateWordE = 20;
    p->strikeFrame = 50;
    mtBall->speed = 9600;  // above topSpeed + 512: no trap
    mtBall->dir = 0;
    // Rule 1: far from the ball, slow and running slowly: back to step 8 with the reset.
    p->actionStep = 32;
    EXPECT_EQ(st27GroundStepDecision(5, 0, 0, 3327, 100, 1000, 640), 1);
    EXPECT_EQ(p->actionStep, 8);
    EXPECT_EQ(p->stateWordA, H(240));
    EXPECT_EQ(p->approachKind, 0);
    p->actionStep = 32;
    EXPECT_EQ(st27GroundStepDecision(5, 0, 0, 3328, 100, 1000, 640), 0) << "run at L(3328)";
    EXPECT_EQ(st27GroundStepDecision(5, 0, 0, 3327, 100, 1000, 639), 0) << "ball within 640";
    // Rule 2: a ball the person can take, slower than his top speed + 512.
    mtBall->speed = 9511;
    EXPECT_EQ(st27GroundStepDecision(5, 0, 0, 4351, 100, 1000, 1000), 1);
    EXPECT_EQ(p->actionStep, 40);
    // Rule 5 keeps going on the pitch while the ball is on the line ahead.
    p->actionStep = 32;
    mtBall->speed = 9600;
    EXPECT_EQ(st27GroundStepDecision(5, 0, 0, 6000, 100, 1000, 1000), 0);
    EXPECT_EQ(p->actionStep, 32);
    // Rule 3 (near the attacked goal, a meeting more than frames(80) off) asks
    // whether the run cuts in front of the opponent: within 4096 of the goal
    // the intercept decision never does, and the run goes on as before.
    p->oppGoalDist2 = 4000u * 4000u;
    p->strikeFrame = uint8_t(rcv::st(80) + 1);
    EXPECT_EQ(st27GroundStepDecision(5, 0, 0, 6000, 100, 1000, 1000), 0);
    EXPECT_EQ(p->actionStep, 32);
    p->oppGoalDist2 = 1000000000u;
    p->strikeFrame = 50;
    // Off the pitch it resets to the approach.
    p->pos[2] = 8729.0f;
    EXPECT_EQ(st27GroundStepDecision(5, 0, 0, 6000, 100, 1000, 1000), 1);
    EXPECT_EQ(p->actionStep, 2);
}

// A person more than 7705 from the long axis whose next 768 toward the meet
// point would cross the touch line leaves the intercept for step 8.
TEST_F(ReceiveRun, InterceptNearTheTouchLineGoesToStepEight) {
    for (float z : {8000.0f, 7705.0f}) {
        SetUp();
        p->pos[2] = z;
        p->facing = p->moveDir = p->wantDir = 49152;  // toward +z
        p->actionStep = 32;
        p->stateWordA = H(240);
        ReactWaitFrames = 7;
        mtBall->pos[0] = 0.0f;
        mtBall->pos[2] = z + 650.0f;
        mtBall->speed = 0;
        for (int k = 0; k < BALL_PREDICT_STEPS; ++k) {
            mtBall->predX[k] = 0.0f;
            mtBall->predZ[k] = z + 650.0f;
            mtBall->predSpeed[k] = 0;
            mtBall->predDir[k] = 0;
        }
        p->angleToBall = 49152;
        p->ballDist = 650;
        p->distSqToBall = 650u * 650u;
        st27ReceiveRun(5);
        EXPECT_EQ(p->actionState, ACT_27_RECEIVE_RUN) << z;
        if (z > 7705.0f) {
            EXPECT_EQ(p->actionStep, 8);
            EXPECT_EQ(p->reaimTimer, 7);
        } else {
            EXPECT_NE(p->actionStep, 8) << "within 7705 of the long axis";
        }
    }
}

// The intercept keeps a fresh stored meeting only while it is fresh: saved
// back each frame it never aged, and after a deflection the person ran on to
// where the ball had been. Once it is older than frames(6) he searches again
// and takes the still ball's point.
TEST_F(ReceiveRun, InterceptSearchesAgainOnceTheStoredMeetingAges) {
    p->facing = p->moveDir = p->wantDir = 49152;  // toward +z
    p->actionStep = 32;
    p->stateWordA = H(240);
    stillBallAt(0.0f, 3000.0f);
    mtBall->dir = 0;
    p->angleToBall = 49152;
    p->ballDist = 3000;
    p->distSqToBall = 3000u * 3000u;
    // The meeting of the ball's path before it was played elsewhere.
    c9FreshReach(5, 40, 0.0f, -28.0f, 600.0f);
    p->stateWordC = 0;
    p->stateWordD = 600;
    const ReachRecord* r = taiReachRecordOf(5);
    int frames = 0;
    for (; frames < 3 * int(FrameStepTable[6]); ++frames) {
        ++mtFrameCounter;
        st27ReceiveRun(5);
        if (p->actionState != ACT_27_RECEIVE_RUN || r->ownPoint[2] != 600.0f) break;
    }
    EXPECT_EQ(p->actionState, ACT_27_RECEIVE_RUN);
    EXPECT_GT(frames, 0) << "a fresh meeting stands at first";
    EXPECT_LE(frames, int(FrameStepTable[6]) + 1) << "searched again once it aged";
    EXPECT_NEAR(r->ownPoint[0], 0.0f, 64.0f);
    EXPECT_NEAR(r->ownPoint[2], 3000.0f, 64.0f);
}

// The trap of a ball rolling slowly on ahead along the run: a ball slower
// than 4096 on the ground goes to the loose-ball chase of step 98.
TEST_F(ReceiveRun, TrapOfASlowBallGoesToTheChase) {
    for (int32_t speed : {2000, 4096}) {
        SetUp();
        p->actionStep = 40;
        ReactWaitFrames = 9;
        mtBall->pos[0] = 600.0f;
        mtBall->dir = 0;
        mtBall->speed = speed;
        for (int k = 0; k < BALL_PREDICT_STEPS; ++k) {
            mtBall->predX[k] = 600.0f + 10.0f * float(k);
            mtBall->predZ[k] = 0.0f;
            mtBall->predSpeed[k] = speed;
            mtBall->predDir[k] = 0;
        }
        p->ballDist = 600;
        p->distSqToBall = 360000u;
        st27ReceiveRun(5);
        ASSERT_EQ(p->actionState, 27) << speed;
        EXPECT_EQ(p->touchMode, 6) << speed;
        EXPECT_EQ(p->aimTurn, 1) << "on the ball's line";
        if (speed < 4096) {
            EXPECT_EQ(p->actionStep, 98);
            EXPECT_EQ(p->reaimTimer, 9);
        } else {
            EXPECT_EQ(p->actionStep, 40);
        }
        // The run aims 1024 along the trap direction.
        EXPECT_NEAR(p->targetX, 1024.0f, 2.0f);
    }
}

}  // namespace
