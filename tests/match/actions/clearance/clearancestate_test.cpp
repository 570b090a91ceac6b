// The clearance states: the wait for the ball and its ways out, the motion
// chosen for the turn to the ball and its height, the ball struck at the
// motion's contact frame, the stumble at frame 20, the hand-over at the
// motion's end and the feint that takes over; and a pressed defender in
// front of his own goal who clears the ball through the action switch, also
// on the generated motion bank.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cmath>

#include <cstdint>
#include "match/actions/aerial/recvplanner.h"  // actNeedsQuickTouch, actPlanBallReceive
#include "match/actions/aerial/firststrike.h"  // actPickPassReceiverInDir
#include "match/actions/aerial/onetouchaim.h"  // actStrikeAim
#include "match/actions/aerial/onetouchsearch.h"  // kpTryJumpHeader
#include "match/actions/clearance/clearance.h"
#include "match/actions/handlers.h"
#include "match/actions/common/kickcalls.h"
#include "match/actions/basic/shotcalls.h"  // actKickFollowThroughContact
#include "match/actions/common/reactions.h"  // actTryLooseBallAction
#include "match/core/situation.h"
#include "match/teamai/kickhelpers.h"
#include "match/teamai/personstate.h"
#include "match/teamai/strikecalls.h"
#include "motiongen.h"
#include "runtime/motionfile.h"
#include "support/contactball.h"
#include "support/motiondata.h"
#include "support/strikedistance.h"
#include "support/passpitch.h"

namespace {

uint32_t followThroughCalls;  // the leg-contact checks the clearance made
// The aerial receive the clearance hands a high ball to: a test says whether
// it starts (state 36, or 37 when quick, at step 3).
int receiveAnswer = 0;
int stubReceive(int person, float) {
    if (!receiveAnswer) return 0;
    PersonRecord* p = mtPerson(uint32_t(person));
    p->actionState = actNeedsQuickTouch(person) ? 37 : 36;
    p->actionStep = 3;
    return 1;
}
// The jumping header likewise: whether it starts (state 40) and how often
// it was asked.
int jumpAnswer = 0;
uint32_t jumpCalls = 0;
int stubJump(int person) {
    ++jumpCalls;
    if (!jumpAnswer) return 0;
    mtPerson(uint32_t(person))->actionState = ACT_40_FIRST_TIME_PRESSED;
    return 1;
}

class ClearState : public PassPitch {
protected:
    PersonRecord* k = &mtPersons[5];
    MotionHeader header{};
    void SetUp() override {
        PassPitch::SetUp();
        header.eventFrame = 8;  // contact at motion frame 16
        header.spare3 = 12;     // the end frame / 2
        for (int id = 0; id < MOTION_HEADER_IDS; ++id) sysMotionBankPtr->headers[id] = &header;
        for (int i = 1; i < MT_PERSONS; ++i) mtPersons[i].formationPos = i == 1 || i == 12 ? 0 : 5;
        actClearCallsReset();
        // A ground ball: the aerial pass (whose first-touch answer the cases share) stays out.
        actClearCalls.tryAerialPass = [](int) { return 0; };
        followThroughCalls = 0;
        actClearCalls.followThrough = [](int) {
            ++followThroughCalls;
            return 0;
        };
        receiveAnswer = 0;
        actClearCalls.planReceive = stubReceive;
        jumpAnswer = 0;
        jumpCalls = 0;
        actClearCalls.jumpHeader = stubJump;
        taiInterimStrikeAnswer = 0;  // no strike fits unless a case says so
        BallTouchTimer = 100.0f;
        place(5, 0, 0);
        ball(40, 0);
        refresh();
        k->actionState = ACT_10_CLEAR;
        k->actionStep = 1;
        k->topSpeed = 6000;
        // The kicker of a computer side without pads, as in a match between
        // two computer sides: a man a computer-run record drives (2) would
        // drop out of the kick unless he were his side's second man.
        k->controlByte = 1;
    }
    void TearDown() override {
        actClearCallsReset();
        PassPitch::TearDown();
    }
    // The person's motion at a frame, as the playback leaves it between steps.
    void at(uint16_t motion, float frame) {
        MotionCtrl& c = motions[5];
        c.motionId = motion;
        c.frame = frame;
        c.speed = 1.0f;
        c.playCount = 1;
        c.startFlag = 0;
        c.blendFrames = 0;
    }
    // The ball's path at one height (y grows downward).
    static void height(float h) {
        mtBall->pos[1] = -h;
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) mtBall->predY[i] = -h;
    }
    bool kicked() const { return mtBall->speed >= 10240; }
    static constexpr uint16_t kNoFacingRule = 1100;  // the facing step leaves it alone
};

// Entering at 0, 16 or 19 starts the wait afresh; 0 clears the kick mode, 0
// and 16 the kick power.
TEST_F(ClearState, EntryStepsStartTheWait) {
    struct Case {
        uint16_t step;
        uint8_t kickMode, kickPower;
    } cases[] = {{0, 0, 0}, {16, 7, 0}, {19, 7, 40}};
    for (const Case& c : cases) {
        SetUp();
        ball(3000, 3000);  // far: nothing to strike
        refresh();
        k->actionStep = c.step;
        k->kickMode = 7;
        k->kickPower = 40;
        k->runSpeed = 6500;
        k->waitCount = 9;
        k->stateWordA = 1;
        k->stateWordB = 5;
        actClearState(5);
        EXPECT_EQ(k->actionState, ACT_10_CLEAR) << c.step;
        EXPECT_EQ(k->actionStep, 1) << c.step;
        EXPECT_EQ(k->kickMode, c.kickMode) << c.step;
        EXPECT_EQ(k->kickPower, c.kickPower) << c.step;
        EXPECT_EQ(k->strikeSpeed, 6000) << c.step;  // the slower of the run and the top speed
        EXPECT_EQ(k->stateWordB, 256) << c.step;
        EXPECT_EQ(k->stateWordA, 0) << c.step;
        EXPECT_LE(k->waitCount, 1) << c.step;
    }
}

TEST_F(ClearState, BothStatesHaveTheHandler) {
    EXPECT_EQ(actStateHandler(ACT_10_CLEAR), &actClearState);
    EXPECT_EQ(actStateHandler(ACT_65_CLEAR_OTHER_KIND), &actClearState);
}

// The ways out of the wait: the run buttons, a ball out of play, a person
// behind his own goal line, and the wait running out (to the run, or to the
// chase when the keeper has the ball or the reception guard is up).
TEST_F(ClearState, WaitEnds) {
    struct Case {
        const char* what;
        float px, bx, bz;
        uint32_t held;
        uint8_t holder;
        uint8_t guard, ballState;
        uint8_t state;
    } cases[] = {
        {"run buttons", 0, 3000, 3000, 0xA00, 0, 0, BALL_STOPPED, 1},
        {"one run button", 0, 3000, 3000, 0x800, 0, 0, BALL_STOPPED, 10},
        {"ball over the goal line", 0, 13722, 0, 0, 0, 0, BALL_STOPPED, 24},
        {"ball over the touch line", 0, 0, 8986, 0, 0, 0, BALL_STOPPED, 24},
        {"ball just in", 0, 0, 8985, 0, 0, 0, BALL_STOPPED, 10},
        {"behind the own goal line", -13722, 3000, 3000, 0, 0, 0, BALL_STOPPED, 24},
        {"on the own goal line", -13721, 3000, 3000, 0, 0, 0, BALL_STOPPED, 10},
        {"another holder", 0, 3000, 3000, 0, 8, 0, BALL_STOPPED, 1},
        {"another holder, guard up", 0, 3000, 3000, 0, 8, 1, BALL_STOPPED, 24},
        {"another holder, ball held", 0, 3000, 3000, 0, 8, 0, BALL_HELD, 24},
    };
    for (const Case& c : cases) {
        SetUp();
        place(5, c.px, 0);
        ball(c.bx, c.bz);
        refresh();
        k->heldWord = c.held;
        BallHolder = c.holder;
        ReceptionGuard = c.guard;
        mtBall->state = c.ballState;
        actClearState(5);
        EXPECT_EQ(k->actionState, c.state) << c.what;
        EXPECT_EQ(k->actionStep, c.state == 10 ? 1 : 0) << c.what;
        ReceptionGuard = 0;
    }
}

// The wait counts the frames the person faces within 95/256 of the ball's
// travel; with the ball just outside the leave line (z 8900) it ends when the
// count reaches entry 32 of the frame steps.
TEST_F(ClearState, WaitCountsFacingAlongTheBall) {
    for (uint16_t gap : {95, 96}) {
        SetUp();
        ball(0, 8900);
        mtBall->dir = uint16_t(gap * 256);
        refresh();
        k->facing = 0;
        k->waitCount = uint16_t(FrameStepTable[32] - 1);
        actClearState(5);
        if (gap == 95) {
            EXPECT_EQ(k->waitCount, FrameStepTable[32]);
            EXPECT_EQ(k->actionState, ACT_1_RUN);
        } else {
            EXPECT_EQ(k->waitCount, FrameStepTable[32] - 1);
            EXPECT_EQ(k->actionState, ACT_10_CLEAR);
        }
    }
}

// After every step the person is untouchable (touch mode 3) while the ball
// was touched within 4 frames, or within 8 by someone else.
TEST_F(ClearState, TailTouchModeByTouchTimer) {
    struct Case {
        float timer;
        bool lastToucher;
        uint8_t mode;
    } cases[] = {{4, true, 3}, {4.5f, false, 3}, {8, false, 3}, {8.5f, false, 0}, {5, true, 0}, {-3, true, 3}};
    for (const Case& c : cases) {
        SetUp();
        k->actionStep = 9;  // the tail only
        k->touchMode = 0;
        BallTouchTimer = c.timer;
        LastToucherHistory[0] = c.lastToucher ? 5 : 8;
        actClearState(5);
        EXPECT_EQ(k->touchMode, c.mode) << c.timer << " " << c.lastToucher;
        EXPECT_EQ(k->actionStep, 9);
    }
}

// The clearance direction is pinned to oppGoalDir (the ball lies against
// refDir, far from the own goal: one draw only). The person faces the ball
// waiting at rest straight ahead, so the run-on (meet) direction is the
// facing, 0, and the turn t from the aim to it is -oppGoalDir.
class ClearMotion : public ClearState {
protected:
    void SetUp() override {
        ClearState::SetUp();
        ball(300, 0);
        refresh();
        k->facing = 0;
        k->refDir = 32768;
        k->strikeSpeed = 0;
        k->stateWordA = 0;
        ContactDir = 12345;
    }
    // The aim d whose turn to the meet direction 0 is t.
    static uint32_t aimFor(int32_t t) { return uint16_t(-t); }
    void turn(int32_t t) { k->oppGoalDir = uint16_t(aimFor(t)); }
    int choose() { return actChooseClearMotion(5); }
};

// A ball above 192 at entry 10 goes to the header: the standing receive is
// asked first, the jumping header only for a ball above the jump height
// (96 + 148 x 544 / 183 = 535 for the smallest body).
TEST_F(ClearMotion, HighBallGoesToTheHeader) {
    struct Case {
        float h;
        int receive, jump;
        int result;
        uint32_t jumpCalls;
        uint8_t state;
    } cases[] = {
        {192, 1, 1, 0, 0, 10},   // not higher than 192: no header at all
        {193, 1, 1, 1, 0, 37},   // the receive starts (quick: a clearing state)
        {193, 0, 1, 0, 0, 10},   // too low for the jump
        {535, 0, 1, 0, 0, 10},
        {536, 0, 1, 1, 1, 40},
        {536, 0, 0, 0, 1, 10},
    };
    for (const Case& c : cases) {
        SetUp();
        height(c.h);
        receiveAnswer = c.receive;
        jumpAnswer = c.jump;
        k->resumeState = ACT_10_CLEAR;
        k->passTarget = 8;
        const int r = actTryHeader(5);
        EXPECT_EQ(r, c.result) << c.h;
        EXPECT_EQ(jumpCalls, c.jumpCalls) << c.h;
        EXPECT_EQ(k->actionState, c.state) << c.h;
        EXPECT_EQ(k->resumeState, r ? 255 : 10) << c.h;
        // A clearing person must play quickly: no header receiver.
        EXPECT_EQ(k->passTarget, c.h > 192 ? 0 : 8) << c.h;
    }
}

// The started header takes over the motion choice.
TEST_F(ClearMotion, HeaderTakesOverTheChoice) {
    height(300);
    receiveAnswer = 1;
    turn(0);
    EXPECT_EQ(choose(), 1);
    EXPECT_EQ(k->actionState, ACT_37_QUICK_RECEIVE);
    EXPECT_EQ(k->actionStep, 3);
    EXPECT_EQ(taiInterimStrikeCalls, 0u);
}

// The kick for distance (stateWordA set) by the turn, the preferred foot and
// whether the instep reaches: motion, foot and aim, into state 10 step 18.
TEST_F(ClearMotion, DistanceKickByTurnAndFoot) {
    enum Aim { kD, kFacing, kMeet };
    struct Case {
        int32_t t;
        uint8_t pf;
        bool reach;
        uint16_t motion;
        uint8_t foot;
        Aim aim;
    } cases[] = {
        {0x400, 0, true, 206, 0, kD},        // small turn: the preferred foot
        {0x1000, 1, true, 206, 1, kD},       // turn side = preferred foot
        {-0x1000, 0, true, 206, 0, kD},
        {0x1000, 0, true, 213, 0, kFacing},  // the other foot: outside of the preferred one
        {0x1000, 1, false, 228, 1, kD},      // no reach: the stab
        {0x1000, 0, false, 227, 0, kD},      // ... with the preferred foot
        {0x1200, 1, true, 206, 1, kD},       // the widest instep drive
        {0x1201, 1, true, 207, 1, kD},       // wider turn on the turn side
        {0x1400, 1, true, 207, 1, kD},
        {0x1400, 0, true, 213, 0, kMeet},    // (within 6912 of the meet: the aim is d itself)
        {0x1C00, 0, true, 213, 0, kMeet},    // wider: 6912 off the meet direction
        {0x1400, 1, false, 225, 1, kD},
        {0x1400, 0, false, 227, 0, kD},
        {0x1900, 0, false, 225, 1, kD},      // too wide for the preferred-foot stab
    };
    for (const Case& c : cases) {
        SetUp();
        ability(5, 0, 0, c.pf, 1);
        taiInterimStrikeAnswer = 1;
        taiStrikeInterim.reachAccepts = c.reach ? nullptr : +[](int, int, int, int) { return 0; };
        turn(c.t);
        k->stateWordA = 1;
        ASSERT_EQ(choose(), 1) << std::hex << c.t;
        EXPECT_EQ(k->actionState, ACT_10_CLEAR);
        EXPECT_EQ(k->actionStep, 18) << std::hex << c.t;
        EXPECT_EQ(motions[5].motionId, c.motion) << std::hex << c.t << " pf " << int(c.pf);
        EXPECT_EQ(motions[5].mirror, c.foot) << std::hex << c.t << " pf " << int(c.pf);
        const uint32_t d = aimFor(c.t);
        const uint32_t aim = c.aim == kD ? d : c.aim == kFacing ? mtAngleApproach(d, 0, 3072)
                                                                 : mtAngleApproach(d, 0, 6912);
        EXPECT_EQ(k->wantDir, aim) << std::hex << c.t;
        EXPECT_EQ(taiInterimLastStrike.frames, motFramesAtSpeed(10, actRunFrameStep(5)));
    }
}

// Without a fitting distance kick a ball below the knee, (148 + 0) x 48 / 183
// = 38 high, ends the choice; a higher one goes on to the one-touch kick.
TEST_F(ClearMotion, DistanceKickFailsBelowTheKnee) {
    struct Case {
        float h;
        int result;
        uint16_t step;
    } cases[] = {{28, 0, 1}, {37.5f, 0, 1}, {39, 1, 17}};
    for (const Case& c : cases) {
        SetUp();
        height(c.h);
        turn(0x400);
        k->stateWordA = 1;
        taiStrikeInterim.oneTouchKick = 1;
        EXPECT_EQ(choose(), c.result) << c.h;
        EXPECT_EQ(k->actionStep, c.step) << c.h;
    }
}

// The order of the tries by the size of the turn: the volley (step 6), the
// half-volley (7), the back-heel (5, turns of 0x7000 or more), the side pass
// (4, from 0x4800), the turning kick (3, from 0x2000), else the one-touch
// kick (17), the first touch of a fast ball (17) and the long kick (2).
TEST_F(ClearMotion, TriesByTurn) {
    struct Case {
        const char* what;
        int32_t t;
        int volley, half, back, side, one, first;
        bool fast;
        int result;
        uint16_t step;
        int32_t wordA = 0;
    } cases[] = {
        {"volley", 0x7800, 1, 1, 1, 1, 1, 0, false, 1, 6},
        {"half-volley", 0x7800, 0, 1, 1, 1, 1, 0, false, 1, 7},
        {"back-heel", 0x7000, 0, 0, 1, 1, 1, 0, false, 1, 5},
        {"no back-heel short of 0x7000", 0x6F00, 0, 0, 1, 1, 1, 0, false, 1, 4},
        {"side pass", 0x4800, 0, 0, 1, 1, 1, 0, false, 1, 4},
        {"side pass fails facing the ball's travel", 0x4800, 0, 0, 0, 0, 1, 0, false, 0, 1},
        {"turning kick", 0x2000, 0, 0, 1, 1, 1, 0, false, 1, 3},
        {"one-touch kick", 0x1F00, 0, 0, 1, 1, 1, 0, false, 1, 17},
        {"one-touch gives up", 0x400, 0, 0, 0, 0, -1, 1, true, 0, 1},
        {"first touch of a fast ball", 0x400, 0, 0, 0, 0, 0, 1, true, 1, 17, 1},
        {"no first touch of a slow ball", 0x400, 0, 0, 0, 0, 0, 1, false, 1, 2},
    };
    for (const Case& c : cases) {
        SetUp();
        taiInterimStrikeAnswer = 1;
        TaiStrikeInterim& s = taiStrikeInterim;
        s.dribbleTouch = c.volley;
        s.carryTouch = c.half;
        s.angledKick = c.back;
        s.angledKickB = c.side;
        s.oneTouchKick = c.one;
        s.firstTouch = c.first;
        turn(c.t);
        if (c.fast) {
            mtBall->dir = 16384;  // across the person's line to it, the path kept at rest
            mtBall->speed = 8192;
        }
        EXPECT_EQ(choose(), c.result) << c.what;
        EXPECT_EQ(k->actionStep, c.step) << c.what;
        EXPECT_EQ(k->stateWordA, c.wordA) << c.what;
    }
}

// A kick chosen in state 65 stays in 65; one chosen from another state (the
// buffered kick) goes to the clearance state 10.
TEST_F(ClearMotion, ChoiceKeepsTheClearanceState) {
    struct Case {
        uint8_t from, to;
    } cases[] = {{10, 10}, {65, 65}, {14, 10}};
    for (const Case& c : cases) {
        SetUp();
        k->actionState = c.from;
        taiStrikeInterim.oneTouchKick = 1;
        turn(0x400);
        ASSERT_EQ(choose(), 1) << int(c.from);
        EXPECT_EQ(k->actionState, c.to) << int(c.from);
        EXPECT_EQ(k->actionStep, 17) << int(c.from);
    }
}

// A wide turn without the side pass gives up when the person holds the ball
// or faces within 16/256 of its travel; otherwise the turning kick is tried.
TEST_F(ClearMotion, WideTurnGivesUpAlongTheBall) {
    struct Case {
        uint16_t ballDir;
        uint8_t holder;
        int result;
    } cases[] = {{16 * 256, 0, 0}, {65536 - 16 * 256, 0, 0}, {17 * 256, 0, 1}, {17 * 256, 5, 0}};
    for (const Case& c : cases) {
        SetUp();
        taiInterimStrikeAnswer = 1;
        mtBall->dir = c.ballDir;
        BallHolder = c.holder;
        turn(0x4800);
        EXPECT_EQ(choose(), c.result) << c.ballDir << " " << int(c.holder);
        EXPECT_EQ(k->actionStep, c.result ? 3 : 1) << c.ballDir;
    }
}

// Deep in the own half and inside the area's width, with the opposing active
// person within 1024 or the ball coming along the line to it, a loose ball
// may be taken on the volley (state 33).
uint32_t volleyAsked = 0;  // calls of the volley starter the clearance asked

TEST_F(ClearMotion, DeepInTheOwnHalfTheVolleyTakesIt) {
    struct Case {
        const char* what;
        float x, z, oppGap;
        uint16_t ballDir;
        float touchTimer;
        uint32_t asked;
    } cases[] = {
        {"pressed", -8000, 0, 1000, 0, 100, 1},
        {"not deep enough", -7705, 0, 1000, 0, 100, 0},
        {"wide of the area", -8000, 5160, 1000, 0, 100, 0},
        {"opponent too far", -8000, 0, 1100, 0, 100, 0},
        {"ball along the line", -8000, 0, 3000, 32768 - 80 * 256, 100, 1},
        {"ball across", -8000, 0, 3000, 32768 - 81 * 256, 100, 0},
        {"ball just touched", -8000, 0, 1000, 0, 10, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        place(5, c.x, c.z);
        place(15, c.x + c.oppGap, c.z, 32768);
        ball(c.x - 300, c.z);
        refresh();
        taiSideActivePair[1][0] = 15;
        mtBall->dir = c.ballDir;
        BallTouchTimer = c.touchTimer;
        k->facing = 0;
        volleyAsked = 0;
        actClearCalls.tryVolley = [](int person) {
            ++volleyAsked;
            mtPerson(uint32_t(person))->actionState = ACT_33_VOLLEY;
            mtPerson(uint32_t(person))->actionStep = 0;
            return 1;
        };
        const int r = choose();
        EXPECT_EQ(volleyAsked, c.asked) << c.what;
        if (c.asked) {
            EXPECT_EQ(r, 1) << c.what;
            EXPECT_EQ(k->actionState, ACT_33_VOLLEY) << c.what;
            EXPECT_EQ(k->actionStep, 0) << c.what;
        } else {
            EXPECT_NE(k->actionState, ACT_33_VOLLEY) << c.what;
        }
    }
}

// A kicker arriving at his top pace (3 x the rescaled ability - 425 +
// topSpeed, 5575 with ability 0) turns the aim toward his facing by 16384 +
// random(4096); slower, the clearance direction stands.
TEST_F(ClearMotion, FastArrivalTurnsTheAimToTheFacing) {
    for (uint32_t i = 1; i <= 12; ++i)
    for (int32_t speed : {5574, 5575}) {
        const uint32_t seed = 2654435761u * i;  // seeds spread over the word
        SetUp();
        // The aim lies more than 16384 + 4095 from the facing, so the turn
        // toward the facing stops short of it; the volley takes the choice.
        taiStrikeInterim.dribbleTouch = 1;
        turn(0x5000);
        k->facing = 8192;
        k->strikeSpeed = speed;
        mtSetRandomSeed(seed);
        ASSERT_EQ(choose(), 1);
        EXPECT_EQ(k->actionStep, 6);
        mtSetRandomSeed(seed);
        mtRandom(4096);  // the clearance direction's one draw
        const uint32_t d = aimFor(0x5000);
        ASSERT_GT(mtAngleDiff(d, 8192), 16384u + 4095u);
        const uint32_t want = speed >= 5575 ? mtAngleApproach(d, 8192, uint32_t(16384 + mtRandom(4096))) : d;
        EXPECT_EQ(k->strikeDir, int32_t(want)) << speed;
        EXPECT_EQ(k->strikeFacing, 8192) << speed;
    }
}

// After a volley start in motions 563, 399, 515, 773 or 774 the aim is
// turned toward the run's wanted direction by at most 6144.
TEST_F(ClearMotion, VolleyAimFollowsTheRun) {
    for (uint16_t motion : {773, 774, 563, 399, 515, 201}) {
        SetUp();
        taiStrikeInterim.dribbleTouch = 1;
        motions[5].motionId = motion;  // the volley start leaves its motion playing
        k->wantDir = 0;
        turn(0x400);
        ASSERT_EQ(choose(), 1);
        EXPECT_EQ(k->actionStep, 6);
        const uint32_t d = aimFor(0x400);
        EXPECT_EQ(k->strikeDir, int32_t(motion == 201 ? d : mtAngleApproach(0, d, 6144))) << motion;
    }
}

// The turning kick starts at frame 4, 2 or 0 so that frame 16 meets the ball
// 12, 14 or 16 frames ahead, aimed along the contact direction.
TEST_F(ClearMotion, TurningKickStartFrames) {
    struct Case {
        int minFrames;
        int result;
        float frame;
    } cases[] = {{0, 1, 4}, {13, 1, 2}, {15, 1, 0}, {17, 0, 0}};
    for (const Case& c : cases) {
        SetUp();
        taiInterimStrikeAnswer = 1;
        taiInterimStrikeMinFrames = c.minFrames;
        turn(0x3000);
        EXPECT_EQ(choose(), c.result) << c.minFrames;
        if (!c.result) {
            EXPECT_EQ(k->actionStep, 1);
            continue;
        }
        EXPECT_EQ(k->actionStep, 3);
        EXPECT_EQ(motions[5].motionId, 10);  // a standing kicker, a low ball: the long turning kick
        EXPECT_EQ(motions[5].frame, c.frame) << c.minFrames;
        EXPECT_EQ(motions[5].mirror, 1);      // the meet direction on the positive side
        EXPECT_EQ(k->wantDir, 12345);
        EXPECT_EQ(taiInterimLastStrike.frames, motFramesAtSpeed(16 - c.frame, actRunFrameStep(5)));
    }
}

// The short turning kicks 10 and 12 get one late try, from frame 12 with the
// contact 4 frames on, and then play at a power scale of 232 + random(9).
// The pick answers 10 standing, 12 running along the facing, and 262 when
// neither reaches the ball.
TEST_F(ClearMotion, ShortTurningKickStartsLate) {
    struct Case {
        int32_t runSpeed;
        bool reach;
        int motion;
        int result;
    } cases[] = {{0, true, 10, 1}, {6000, true, 12, 1}, {0, false, 262, 0}, {6000, false, 262, 0}};
    for (const Case& c : cases) {
        SetUp();
        k->runSpeed = c.runSpeed;
        taiStrikeInterim.reachAccepts = c.reach ? nullptr : +[](int, int motion, int, int) {
            return motion == 10 || motion == 12 ? 0 : 1;
        };
        taiStrikeInterim.strikeAccepts = +[](int, int, int, int start, int, uint32_t) { return start == 12 ? 1 : 0; };
        turn(0x3000);
        k->stateWordB = 256;
        mtSetRandomSeed(77);
        const int r = choose();
        EXPECT_EQ(r, c.result) << c.motion;
        if (!c.result) {
            EXPECT_EQ(k->stateWordB, 256) << c.motion;
            continue;
        }
        EXPECT_EQ(k->actionStep, 3);
        EXPECT_EQ(motions[5].motionId, c.motion);
        EXPECT_EQ(motions[5].frame, 12.0f);
        EXPECT_EQ(taiStrikeInterim.lastFrame, motFramesAtSpeed(4, actRunFrameStep(5)));
        EXPECT_GE(k->stateWordB, 232);
        EXPECT_LE(k->stateWordB, 240);
        // The draw is the choice's last: replay the seed up to it.
        const uint32_t after = mtGetRandomSeed();
        mtSetRandomSeed(77);
        mtRandom(4096);  // the clearance direction's one draw
        EXPECT_EQ(k->stateWordB, 232 + mtRandom(9));
        EXPECT_EQ(mtGetRandomSeed(), after);
    }
}

// The long kick starts at frame 8 when the ball travels more than 16/256 off
// the meet direction, else at 0; aimed at the meet direction, into step 2.
TEST_F(ClearMotion, LongKickStartFrame) {
    struct Case {
        uint16_t ballDir;
        float frame;
    } cases[] = {{32768, 8}, {17 * 256, 8}, {65536 - 17 * 256, 8}, {16 * 256, 0}, {0, 0}};
    for (const Case& c : cases) {
        SetUp();
        taiInterimStrikeAnswer = 1;
        turn(0x400);
        mtBall->dir = c.ballDir;
        ASSERT_EQ(choose(), 1);
        EXPECT_EQ(k->actionStep, 2);
        EXPECT_EQ(motions[5].motionId, 244);  // the pick's kick for a turn under 5120
        EXPECT_EQ(motions[5].frame, c.frame) << c.ballDir;
        EXPECT_EQ(k->wantDir, 0);
    }
}

// The strike steps play the ball at their contact frame: the event frame
// (16), and for step 4 also frame 17; never before.
TEST_F(ClearState, BallPlayedAtTheContactFrame) {
    struct Case {
        uint16_t step;
        float frame;
        bool kicks;
    } cases[] = {
        {2, 15, false}, {2, 16, true}, {3, 15, false}, {3, 16, true}, {4, 16, true}, {4, 17, true},
        {4, 18, false}, {5, 16, true}, {5, 17, false}, {6, 16, true}, {6, 14, false}, {7, 16, true},
        {17, 16, true}, {17, 17, false}, {18, 16, true}, {18, 12, false},
    };
    for (const Case& c : cases) {
        SetUp();
        k->actionStep = c.step;
        at(201, c.frame);
        k->strikeDir = 0;
        k->strikeFacing = 0;
        k->refDir = 0;
        actClearState(5);
        EXPECT_EQ(kicked(), c.kicks) << "step " << c.step << " frame " << c.frame;
        if (c.kicks) {
            EXPECT_EQ(k->touchMode, 3) << c.step;
        }
    }
}

// The motion's end starts its follow-on, which names the next state (the
// stand-still 0: standing, state 7; any other run-on: 24 step 16), except in
// steps 6 and 7, which play on. (Motion 1100 has no facing rule of its own,
// which could end the motion first.) Out of open play, so that the receive
// decision after the hand-over leaves the person where the motion put him.
TEST_F(ClearState, MotionEndHandsOver) {
    struct Case {
        uint16_t follow;
        uint8_t state;
        uint16_t step;
    } cases[] = {{0, 7, 0}, {554, 24, 16}};
    for (const Case& c : cases)
    for (uint16_t s : {2, 3, 4, 5, 6, 7, 17, 18}) {
        SetUp();
        header.followId = c.follow;
        ball(3000, 3000);
        refresh();
        mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
        k->actionStep = s;
        at(kNoFacingRule, 40);
        motions[5].playCount = MOTION_ENDED;
        actClearState(5);
        const bool ends = s != 6 && s != 7;
        EXPECT_EQ(k->actionState, ends ? c.state : 10) << s << " follow-on " << c.follow;
        EXPECT_EQ(k->actionStep, ends ? c.step : s) << s << " follow-on " << c.follow;
        EXPECT_EQ(motions[5].motionId, ends ? c.follow : kNoFacingRule) << s << " follow-on " << c.follow;
    }
}

// Before the contact a ball better left (in situation 7 here) goes to the
// receive decision, unless the person owns it (step 2: holds it, steps 3 and
// 4: touched it last), stands near his own goal, or the motion is past its
// contact frame (step 4: frame 18). In step 2 the receive comes before the
// feint; step 3 looks for the feint first.
TEST_F(ClearState, BallLeftToTheReceive) {
    enum Own { kNone, kHolder, kLastToucher, kNearGoal };
    struct Case {
        uint16_t step;
        float frame;
        bool leave;
        Own own;
        int receives;
    } cases[] = {
        {2, 10, true, kNone, 1},        {2, 15, true, kNone, 1},   {2, 16, true, kNone, 0},
        {2, 10, true, kHolder, 0},      {2, 10, true, kNearGoal, 0}, {2, 10, false, kNone, 0},
        {2, 10, true, kLastToucher, 1}, {3, 10, true, kNone, 1},   {3, 10, true, kLastToucher, 0},
        {3, 10, true, kHolder, 1},      {3, 16, true, kNone, 0},   {4, 17, true, kNone, 1},
        {4, 18, true, kNone, 0},        {4, 10, true, kLastToucher, 0}, {4, 10, true, kNearGoal, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.leave) mtSetSeqState(SEQ_1_SITUATION, SIT_7_SCRIPTED_STOPPAGE);
        k->actionStep = c.step;
        at(kNoFacingRule, c.frame);
        k->commandWord = c.step == 2 ? 0x4000 : 0;
        if (c.own == kHolder) BallHolder = 5;
        if (c.own == kLastToucher) LastToucherHistory[0] = 5;
        if (c.own == kNearGoal) k->ownGoalDist2 = 4096u * 4096u;
        taiReceiveDecisionCalls = 0;
        actClearState(5);
        EXPECT_EQ(taiReceiveDecisionCalls, c.receives) << c.step << " frame " << c.frame << " own " << c.own;
        if (c.receives) {
            EXPECT_EQ(k->actionState, ACT_10_CLEAR) << c.step << " frame " << c.frame;
        }
    }
}

// The dribble-move button turns the kick into a feint in steps 2 and 3 only.
TEST_F(ClearState, FeintTakesOver) {
    for (uint16_t s : {2, 3, 4, 5, 17}) {
        SetUp();
        k->actionStep = s;
        at(201, 10);
        k->commandWord = 0x4000;
        actClearState(5);
        const bool feint = s == 2 || s == 3;
        EXPECT_EQ(k->actionState, feint ? 64 : 10) << s;
        EXPECT_EQ(motions[5].motionId, feint ? 554 : 201) << s;
    }
}

// At frame 20 a person in body contact running past 6400 - 12 x tiredness
// stumbles: motion 9 in step 3, 205 in step 4 (not from 232), into state 9
// step 10 with the kick power gone.
TEST_F(ClearState, StumbleAtFrameTwenty) {
    struct Case {
        uint16_t step, motion;
        float frame;
        int32_t speed;
        uint8_t contact;
        uint16_t next;
    } cases[] = {
        {3, 201, 20, 6401, 1, 9},   {3, 201, 20, 6400, 0, 0}, {3, 201, 19, 6401, 1, 0},
        {4, 201, 20, 6401, 1, 205}, {4, 232, 20, 6401, 1, 0}, {5, 201, 20, 6401, 1, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        ball(3000, 3000);
        refresh();
        k->actionStep = c.step;
        at(c.motion, c.frame);
        k->runSpeed = c.speed;
        k->contactFlag = c.contact;
        k->kickPower = 30;
        actClearState(5);
        if (c.next) {
            EXPECT_EQ(k->actionState, ACT_9_CROSS) << c.step << " " << c.motion;
            EXPECT_EQ(k->actionStep, 10);
            EXPECT_EQ(motions[5].motionId, c.next);
            EXPECT_EQ(motions[5].frame, 0.0f);
            EXPECT_EQ(k->kickPower, 0);
            if (c.next == 9) {
                EXPECT_EQ(k->motionSpeed, c.speed * 256 / 203);
            }
        } else {
            EXPECT_EQ(k->actionState, ACT_10_CLEAR) << c.step << " " << c.motion << " " << c.frame;
        }
    }
}

// Step 7 aims along the run when it lies within 56/256 of refDir; otherwise a
// kick toward the own goal from near it is turned off it.
TEST_F(ClearState, StepSevenAim) {
    struct Case {
        uint16_t moveDir;
        uint32_t goal2;
        uint16_t facing;
        int32_t want;
    } cases[] = {
        {56 * 256, 9000u * 9000u, 0, 56 * 256},  // along the run
        {57 * 256, 9000u * 9000u, 0, 32768},     // far from the own goal: the aim stays
        {57 * 256, 4000u * 4000u, 30000, 21808}, // facing the own goal: turned toward 16384
        {57 * 256, 4000u * 4000u, 36000, 44192}, // ... or toward 49152
    };
    for (const Case& c : cases) {
        SetUp();
        k->actionStep = 7;
        at(kNoFacingRule, 16);
        k->refDir = 0;
        k->moveDir = c.moveDir;
        k->facing = c.facing;
        k->ownGoalDir = 32768;
        k->ownGoalDist2 = c.goal2;
        k->strikeDir = 32768;
        ballOnContactPoint(k, 16.0f);  // where this motion's kick meets it
        actClearState(5);
        ASSERT_TRUE(kicked()) << c.moveDir;
        EXPECT_EQ(k->strikeDir, c.want) << c.moveDir << " " << c.facing;
    }
}

// A chosen clearance with a team-mate within 1536, beyond the ball on the
// strike line: an outfield kicker draws one in three for the long kick and
// calls him to receive (27 step 64); a keeper kicks long without a draw.
TEST_F(ClearState, MateOnTheStrikeLine) {
    struct Run {
        uint32_t seed;
        int32_t wordA;
        uint8_t mateState;
        uint16_t mateStep;
    };
    // The whole wait frame with the mate off the line, too far, and on it.
    for (int kicker : {5, 1}) {
        auto frame = [&](float mateX) {
            SetUp();
            PersonRecord* p = &mtPersons[kicker];
            mtPersons[5].actionState = ACT_1_RUN;
            p->actionState = ACT_10_CLEAR;
            p->actionStep = 1;
            p->topSpeed = 6000;
            place(kicker, 0, 0);
            if (kicker != 5) place(5, -5000, 8000);
            place(7, mateX, 0);
            ball(300, 0);  // ahead: the run-on is the facing, a small turn from the aim
            refresh();
            p->facing = 0;
            p->refDir = 32768;
            p->oppGoalDir = uint16_t(65536 - 0x400);
            taiInterimStrikeAnswer = 1;
            mtSetRandomSeed(99);
            actClearState(kicker);
            return Run{mtGetRandomSeed(), p->stateWordA, mtPersons[7].actionState, mtPersons[7].actionStep};
        };
        const Run offLine = frame(-1000), onLine = frame(1000), tooFar = frame(1600);
        EXPECT_EQ(offLine.mateState, 1) << kicker;
        EXPECT_EQ(tooFar.mateState, 1) << kicker;
        EXPECT_EQ(offLine.seed, tooFar.seed) << kicker;
        EXPECT_EQ(offLine.wordA, 0) << kicker;
        mtSetRandomSeed(offLine.seed);
        if (kicker == 5) {
            const bool draw = mtRandom(3) == 0;
            EXPECT_EQ(onLine.seed, mtGetRandomSeed());
            EXPECT_EQ(onLine.wordA, draw ? 1 : 0);
            EXPECT_EQ(onLine.mateState, 27);
            EXPECT_EQ(onLine.mateStep, 64);
        } else {
            EXPECT_EQ(onLine.seed, offLine.seed);
            EXPECT_EQ(onLine.wordA, 1);
            EXPECT_EQ(onLine.mateState, 1);
        }
    }
}

// Through the action switch and the motion playback: a defender in front of
// his own goal, an opponent pressing 400 away, clears the ball at the
// motion's contact frame and leaves the state when the motion ends; the same
// seed gives the same clearance.
class ClearScene : public ClearState {
protected:
    struct Result {
        int kickFrame = -1;
        int leftFrame = -1;
        uint8_t state = 0;
        int32_t speed = 0;
        uint16_t dir = 0;
        uint32_t seed = 0;
        uint16_t firstStep = 0, motion = 0;
        float start = -1;
    };
    Result play(uint32_t seed) {
        SetUp();
        taiInterimStrikeAnswer = -1;
        taiStrikeInterim.strikeAccepts = strikeByDistance;  // the geometric strike test
        place(5, -10000, 2000);
        place(15, -9600, 2000, 32768);
        ball(-9960, 2000);
        refresh();
        taiSideActivePair[1][0] = 15;
        taiSideActivePair[0][0] = 5;
        k->actionState = ACT_10_CLEAR;
        k->actionStep = 0;
        k->resumeState = MT_RESUME_NONE;
        k->facing = 0;
        // The behaviour's move step would draw for its pace before the state's
        // own draws; the scene plays the clearance's.
        k->aiNoMove = 1;
        mtSetRandomSeed(seed);
        Result r;
        for (int frame = 0; frame < 90 && r.leftFrame < 0; ++frame) {
            refresh();
            taiStepPerson(5);
            if (r.kickFrame < 0 && kicked()) {
                r.kickFrame = frame;
                r.speed = mtBall->speed;
                r.dir = mtBall->dir;
                r.seed = mtGetRandomSeed();
            }
            if (frame == 0) {
                r.firstStep = k->actionStep;
                r.motion = motions[5].motionId;
                r.start = motions[5].frame;
            }
            if (k->actionState != ACT_10_CLEAR) r.leftFrame = frame;
        }
        r.state = k->actionState;
        return r;
    }
};

TEST_F(ClearScene, PressedDefenderClearsAndLeaves) {
    const Result r = play(2024);
    ASSERT_GE(r.kickFrame, 0) << "never cleared";
    ASSERT_GE(r.leftFrame, r.kickFrame) << "never left the state";
    // Chosen on the first frame: the aim across, off the pressing opponent,
    // lies a medium turn from the run-on along the facing, so the turning
    // kick (step 3; 10, the long one for a low ball) starts at frame 4 and
    // meets the ball at its contact frame 16, 12 frames on; the state is left
    // when the 60-frame motion ends, for the standing state its follow-on
    // (the stand-still 0) names.
    EXPECT_EQ(r.firstStep, 3);
    EXPECT_EQ(r.motion, 10);
    EXPECT_EQ(r.start, 4.0f);
    EXPECT_EQ(r.kickFrame, 12);
    EXPECT_EQ(r.leftFrame, 56);
    EXPECT_EQ(r.state, 7);
    EXPECT_GE(r.speed, 10240);
    // Away from the own goal: the ball goes up the pitch or wide.
    EXPECT_GT(mtAngleDiffAbs(r.dir, 32768), 32u);
    EXPECT_GE(followThroughCalls, 1u);  // the leg's contact is looked for after the kick
    const Result again = play(2024);
    EXPECT_EQ(again.kickFrame, r.kickFrame);
    EXPECT_EQ(again.seed, r.seed);
    EXPECT_EQ(again.dir, r.dir);
}

}  // namespace

namespace {

// The short turning kicks of the bank meet the ball at motion frame 16, so a
// start at frame 4, 2, 0 (or 12) puts the contact 12, 14, 16 (or 4) frames on.
TEST(ClearMotionBank, TurningKicksMeetTheBallAtFrameSixteen) {
    for (int id : {10, 12}) {
        const MotionGenMotion m = motionGenFor(id);
        EXPECT_EQ(m.eventFrame * 2, 16) << id;
        EXPECT_GE(int(m.seconds * 60.0f + 0.5f), 20) << id;  // past the contact and the follow-through checks
    }
}

}  // namespace

namespace {

// The same pressed defender on the generated motion bank: the chosen kick's
// own contact frame plays the ball, and the motion's own end hands over.
class ClearOnTheBank : public MotionData {
protected:
    MotionCtrl motions[MT_PERSONS]{};
    void SetUp() override {
        boot(generatedMotionFiles());
        for (int slot = 0; slot < 4; slot++) load(slot);
        mtPersonsReset();
        mtAssignPersonSides();
        ballStateReset();
        ballOwnerReset();
        mtFillFrameStepTable();
        mtRateByte = 60;
        mtFramesPerSecond = 60;
        mtSquadReset();
        mtRandomReset();
        mtClearSeqState();
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        taiStrikeInterimReset();
        taiStrikeInterim.strikeAccepts = strikeByDistance;  // strikes meet the ball by its distance at the frame
        taiKickCallsReset();
        actClearCallsReset();
        for (auto& pair : taiSideActivePair) pair[0] = pair[1] = 255;
        for (int i = 1; i < MT_PERSONS; ++i) {
            PersonRecord& p = mtPersons[i];
            p.motion = &motions[i];
            motions[i].active = 1;
            sysMotionStart(&motions[i], 447, 0);
            p.actionState = ACT_1_RUN;
            p.resumeState = MT_RESUME_NONE;
            p.controlByte = 2;
            p.controllerSlot = 8;
            p.formationPos = i == 1 || i == 12 ? 0 : 5;
            p.squadSlot = uint8_t(i <= 11 ? i : i - 11);
            p.pos[0] = float(i) * 500.0f - 6000.0f;
            p.pos[2] = i <= 11 ? 8500.0f : -8500.0f;
            SquadParamRecord* sq = mtSquadRecord(p.team, p.squadSlot);
            if (sq) sq->usable = 1;
        }
    }
    void TearDown() override {
        for (auto& p : mtPersons) p.motion = nullptr;
        mtRateByte = 0;
        sysMotionBankReset();
    }
};

TEST_F(ClearOnTheBank, PressedDefenderClearsAtTheMotionsContactFrame) {
    PersonRecord& d = mtPersons[5];
    d.pos[0] = -10000.0f;
    d.pos[2] = 2000.0f;
    d.facing = d.moveDir = 0;
    d.topSpeed = 6000;
    mtPersons[15].pos[0] = -9600.0f;
    mtPersons[15].pos[2] = 2000.0f;
    mtPersons[15].facing = 32768;
    taiSideActivePair[0][0] = 5;
    taiSideActivePair[1][0] = 15;
    ballPlace(-9960.0f, 2000.0f);
    ballPredictPath(BALL_PREDICT_STEPS);
    BallTouchTimer = float(FrameStepTable[2]) + 1.0f;  // not just touched: no reason to break off the kick
    d.actionState = ACT_10_CLEAR;
    d.actionStep = 0;
    mtSetRandomSeed(2024);
    int kick = -1, left = -1;
    float kickFrame = -1.0f, contact = -1.0f, start = 0.0f;
    uint16_t motion = 0;
    for (int f = 0; f < 200 && left < 0; ++f) {
        for (int i = 1; i < MT_PERSONS; ++i) plRefreshPersonGeometry(i, 1);
        taiStepPerson(5);
        if (f == 0) {
            ASSERT_NE(d.actionStep, 1) << "no kick was chosen";
            motion = motions[5].motionId;
            contact = 2.0f * float(sysMotionGetHeader(motion)->eventFrame);
            start = motions[5].frame;
        }
        if (kick < 0 && mtBall->speed >= 10240) {
            kick = f;
            kickFrame = motions[5].frame;
        }
        if (d.actionState != ACT_10_CLEAR) left = f;
    }
    ASSERT_GE(kick, 0) << "never cleared with motion " << motion;
    // One motion frame a step from the start frame to the contact.
    EXPECT_EQ(kickFrame, contact) << motion;
    EXPECT_EQ(float(kick), contact - start) << motion;
    ASSERT_GE(left, kick) << "never left the state";
    EXPECT_EQ(left, sysMotionLength(motion) - int(start)) << motion;
    // Left when the kick's motion came to its end: its follow-on on the bank,
    // the stand-still 0, plays on and names the standing state.
    const MotionHeader* h = sysMotionGetHeader(motion);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->followId, 0) << motion;
    EXPECT_EQ(motions[5].motionId, 0) << motion;
    EXPECT_EQ(d.actionState, ACT_7_MOVE_TO_POSITION) << motion;
    EXPECT_EQ(d.actionStep, 0) << motion;
}

}  // namespace
