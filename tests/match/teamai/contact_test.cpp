// The touch motions' contact with the ball: the body's contact point against
// the ball's point of this step, the reach radius by motion and contest, and
// who may go for the ball in this handler call.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/actions/turn/ballturn.h"
#include "match/control/padcontrol.h"
#include "match/core/framepoint.h"
#include "match/teamai/contact.h"
#include "match/actions/basic/geometry.h"  // SideBallOrder
#include "match/teamai/secondactive.h"
#include "match/teamai/teamwords.h"
#include <cstdint>
#include "match/teamai/setters.h"  // aiBallIsPlayableHigh
#include "match/teamai/reach.h"
#include "match/teamai/teamai.h"
#include "support/oneperson.h"

namespace {

constexpr int kOpp = 14;

struct BallContact : OnePersonTest {
    float cx = 0, cy = 0, cz = 0;  // the contact point of the playing motion
    void SetUp() override {
        OnePersonTest::SetUp();
        attachPerson();
        taiSideActivePair[1][0] = kOpp;
        mtPersons[kOpp].distSqToBall = 100000;
        for (uint8_t& t : LastToucherHistory) t = 255;
        start(500, 1000.0f);
    }
    // The person at x with motion m playing, the ball on his contact point.
    void start(int m, float x) {
        p->pos[0] = x;
        p->pos[1] = 0.0f;
        p->pos[2] = 0.0f;
        p->vel[0] = p->vel[1] = 0.0f;
        p->actionState = ACT_14_RECEIVE;
        motion.motionId = MotionId(m);
        motion.frame = 0.0f;
        motion.mirror = 0;
        mtMotionContactPoint(p, m, 0, p->facing, 0);
        cx = BodyPoint[0];
        cy = BodyPoint[1];
        cz = BodyPoint[2];
        ballAt(0.0f, cy);
    }
    // The ball off the contact point by dx along x, at height y.
    void ballAt(float dx, float y) {
        mtBall->predX[0] = mtBall->pos[0] = cx + dx;
        mtBall->predY[0] = mtBall->pos[1] = y;
        mtBall->predZ[0] = mtBall->pos[2] = cz;
    }
};

// 48 reaches while the person is nearer than the opposing active person and
// the ball is inside the goal lines; otherwise 40. The sliding and
// stretching motions reach 66.
TEST_F(BallContact, ReachByMotionContestAndGoalLine) {
    struct Case {
        const char* what;
        int motion;
        float x;        // the person's x
        float dx;       // the ball off the contact point
        uint32_t oppD2; // the opposing active person's distance to the ball
        int touched;
    };
    const Case cases[] = {
        {"ordinary touch at 48", 500, 1000.0f, 48.0f, 100000, 1},
        {"ordinary touch at 49", 500, 1000.0f, 49.0f, 100000, 0},
        {"opponent nearer: 48 is too far", 500, 1000.0f, 48.0f, 2000, 0},
        {"opponent nearer: 40 reaches", 500, 1000.0f, 40.0f, 2000, 1},
        {"opponent as near: 48 reaches", 500, 1000.0f, 48.0f, 2304, 1},
        {"beyond the goal line: 48 is too far", 500, 13440.0f, 48.0f, 100000, 0},
        {"beyond the goal line: 40 reaches", 500, 13440.0f, 40.0f, 100000, 1},
        {"slide at 66", 250, 1000.0f, 66.0f, 100000, 1},
        {"slide at 67", 250, 1000.0f, 67.0f, 100000, 0},
        {"slide contested at 41", 250, 1000.0f, 41.0f, 10, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        start(c.motion, c.x);
        ballAt(c.dx, cy);
        mtPersons[kOpp].distSqToBall = c.oppD2;
        EXPECT_EQ(taiTryBallContact(5, 0), c.touched) << c.what;
        EXPECT_EQ(ContactDistSq, uint32_t(c.dx * c.dx)) << c.what;
        EXPECT_EQ(LastToucherHistory[0], c.touched ? 5 : 255) << c.what;
    }
}

// A ball above the reach of the body or of the motion's contact point is
// not met, however near it passes.
TEST_F(BallContact, BallTooHighIsNotMet) {
    struct Case {
        const char* what;
        int motion;
        float above;  // ball height above the contact point
        int touched;
    };
    const Case cases[] = {
        {"128 above the contact point", 500, 128.0f, 1},
        {"129 above the contact point", 500, 129.0f, 0},
        {"the carry touch: 64 above", 776, 64.0f, 1},
        {"the carry touch: 65 above", 776, 65.0f, 0},
        {"a header: 127 off", 866, 127.0f, 1},
        {"a header: 128 off", 866, 128.0f, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        start(c.motion, 1000.0f);
        ballAt(10.0f, cy - c.above);
        if (mtBall->predY[0] < -640.0f) continue;
        EXPECT_EQ(taiTryBallContact(5, 0), c.touched) << c.what;
        EXPECT_EQ(ContactBallHeight, cy - c.above) << c.what;
    }
    ballAt(0.0f, -641.0f);
    EXPECT_EQ(taiTryBallContact(5, 0), 0) << "higher than 640";
}

// Taking the ball: in reach it is his, placed by the mode, and a team-mate's
// control of it ends; a keeper who holds it in his hands keeps it.
TEST_F(BallContact, TakesTheBallInReachButNotFromAKeepersHands) {
    BallHolder = 7;
    ballAt(20.0f, cy);
    mtBall->pos[0] = -500.0f;  // where the ball was drawn last step
    EXPECT_EQ(taiTryBallContact(5, 1), 1);
    EXPECT_EQ(mtBall->pos[0], cx + 20.0f) << "mode 1: the predicted point";
    EXPECT_EQ(BallHolder, 0);
    EXPECT_EQ(LastToucherHistory[0], 5);
    EXPECT_EQ(taiTryBallContact(5, 1), 1);
    EXPECT_EQ(LastToucherHistory[1], 255) << "the last toucher is not pushed twice";

    SetUp();
    p->vel[0] = 8.0f;
    ballAt(20.0f, cy);
    EXPECT_EQ(taiTryBallContact(5, 2), 1);
    EXPECT_EQ(mtBall->pos[0], cx + 8.0f) << "mode 2: the contact point moved by his velocity";
    EXPECT_EQ(ContactDistSq, 144u);

    for (const uint8_t keeper : {uint8_t(1), uint8_t(12)}) {
        SetUp();
        BallOwner = keeper;
        ballAt(0.0f, cy);
        EXPECT_EQ(taiTryBallContact(5, 1), 0) << int(keeper);
        EXPECT_EQ(LastToucherHistory[0], 255);
    }
    SetUp();
    BallOwner = 14;  // an outfield carrier can be robbed
    EXPECT_EQ(taiTryBallContact(5, 1), 1);
    // A ball the referee has in hand for a restart (kind 11, held count).
    SetUp();
    mtBall->touchKind = 11;
    mtBall->reachCountdown = 3;
    EXPECT_EQ(taiTryBallContact(5, 1), 0);
}

// The controller whose touch misses loses the ball and is to go after it.
TEST_F(BallContact, HolderWhoMissesLosesTheBall) {
    BallHolder = 5;
    p->ballActionPending = 0;
    ballAt(100.0f, cy);
    EXPECT_EQ(taiTryBallContact(5, 1), 0);
    EXPECT_EQ(BallHolder, 0);
    EXPECT_EQ(p->ballActionPending, 3);
    // Someone else's miss takes nothing from the holder.
    BallHolder = 7;
    mtPersons[7].ballActionPending = 0;
    EXPECT_EQ(taiTryBallContact(5, 1), 0);
    EXPECT_EQ(BallHolder, 7);
    EXPECT_EQ(mtPersons[7].ballActionPending, 0);
}

// The gate a person passes before he goes for the ball. Person 5 (side 0)
// stands at the origin, his back to the ball lying still 300 along x, where
// he meets it in 10 frames; the opponent 14 is the other side's nearest
// person both to the ball (4000000 squared away) and to the meet point, which
// he reaches in 40. A team-mate (7) touched the ball last, long ago. His
// reaction ability is 0: he waits (99 - 0) / 20 = 4 frames past each waiting
// time.
struct WinBall : OnePersonTest {
    PersonRecord* me() { return p; }
    void stopMotion() { motion.active = 0; }
    void SetUp() override {
        OnePersonTest::SetUp();
        attachPerson();
        motion.active = 1;
        mtPersonSquad(p)->usable = 1;
        presentPerson(kOpp);
        for (int i = 1; i < MT_PERSONS; ++i) mtPersons[i].pos[0] = 9000.0f;
        p->pos[0] = p->pos[2] = 0.0f;
        p->vel[0] = p->vel[1] = 0.0f;
        p->facing = 32768;  // his back to the ball: no run carries him onto it
        p->angleToBall = 0;
        p->distSqToBall = 90000;
        p->actionState = ACT_1_RUN;
        p->controlByte = 1;
        p->heldWord = 0;
        PersonRecord& o = mtPersons[kOpp];
        o.pos[0] = 2300.0f;
        o.pos[2] = 0.0f;
        o.distSqToBall = 4000000;
        SideBallOrder[1][0] = kOpp;
        SideBallOrder[1][1] = 255;
        taiSideActivePair[1][0] = kOpp;
        for (uint8_t& t : LastToucherHistory) t = 255;
        LastToucherHistory[0] = 7;
        BallHolder = 0;
        BallTouchTimer = 200.0f;
        BallRecord& b = *mtBall;
        b.touchKind = 3;
        b.speed = 0;
        b.vertSpeed = 0.0f;
        b.pos[0] = 300.0f;
        b.pos[1] = -28.0f;
        b.pos[2] = 0.0f;
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            b.predX[i] = 300.0f;
            b.predY[i] = -28.0f;
            b.predZ[i] = 0.0f;
        }
        meetAt(300.0f, -28.0f, 0.0f);
        reach(5, 10);
        reach(kOpp, 40);
        PersonStepFlags = 0;
    }
    void meetAt(float x, float y, float z) {
        mtBall->meetX = x;
        mtBall->meetY = y;
        mtBall->meetZ = z;
    }
    // A fresh reach record of the person: the ball's meet point, met in f frames.
    void reach(int person, int f) {
        mtBall->meetFrames = uint8_t(f);
        taiSaveReachRecord(person);
    }
    // The ball lying still at (x, z): its path and his meet point are where it lies.
    void ballLiesAt(float x, float z) {
        BallRecord& b = *mtBall;
        b.pos[0] = x;
        b.pos[1] = -28.0f;
        b.pos[2] = z;
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            b.predX[i] = x;
            b.predZ[i] = z;
        }
        meetAt(x, -28.0f, z);
        reach(5, 10);
    }
    // Pad 0 drives him, holding these buttons.
    void padDrives(uint32_t held) {
        PadControlRecord& r = PadControlRecords[0];
        r.padSlot = 0;
        r.team = p->team;
        r.controlMode = 1;
        r.person = 5;
        p->controlByte = 0;
        p->heldWord = held;
    }
    int ask() {
        PersonStepFlags = 0;
        return taiCanWinBallNow(5);
    }
};

struct WinCase {
    const char* what;
    void (*change)(WinBall&);
    int wins;
};

// Each gate on its own, from the situation above, where he wins the ball.
TEST_F(WinBall, GatesByPlayKindTimersReachAndRival) {
    const WinCase cases[] = {
        {"first to the meet point", [](WinBall&) {}, 1},
        {"he controls the ball: nothing else counts", [](WinBall& t) {
             BallHolder = 5;
             t.meetAt(20000.0f, -28.0f, 0.0f);
             t.reach(5, 10);
         }, 1},
        {"the opponent meets it as soon", [](WinBall& t) { t.reach(kOpp, 10); }, 0},
        {"not his touch: still waits at 16 frames", [](WinBall&) { BallTouchTimer = 16.0f; }, 0},
        {"not his touch: goes at 17", [](WinBall&) { BallTouchTimer = 17.0f; }, 1},
        {"his own touch: no wait", [](WinBall&) {
             LastToucherHistory[0] = 5;
             BallTouchTimer = 0.0f;
         }, 1},
        {"his challenge: waits 32 frames", [](WinBall&) {
             LastToucherHistory[0] = 5;
             mtBall->touchKind = 15;
             BallTouchTimer = 32.0f;
         }, 0},
        {"his challenge: goes at 33", [](WinBall&) {
             LastToucherHistory[0] = 5;
             mtBall->touchKind = 15;
             BallTouchTimer = 33.0f;
         }, 1},
        {"the opponents' fast pass: waits 36 frames", [](WinBall&) {
             LastToucherHistory[0] = kOpp;
             mtBall->speed = 8192;
             mtBall->touchKind = 1;
             BallTouchTimer = 36.0f;
         }, 0},
        {"the opponents' fast pass: goes at 37", [](WinBall&) {
             LastToucherHistory[0] = kOpp;
             mtBall->speed = 8192;
             mtBall->touchKind = 1;
             BallTouchTimer = 37.0f;
         }, 1},
        {"the opponents' fast tackle: waits 16 frames", [](WinBall&) {
             LastToucherHistory[0] = kOpp;
             mtBall->speed = 8192;
             mtBall->touchKind = 11;
             BallTouchTimer = 16.0f;
         }, 0},
        {"the opponents' fast tackle: goes at 17", [](WinBall&) {
             LastToucherHistory[0] = kOpp;
             mtBall->speed = 8192;
             mtBall->touchKind = 11;
             BallTouchTimer = 17.0f;
         }, 1},
        {"the opponents' fast play: waits 22 frames", [](WinBall&) {
             LastToucherHistory[0] = kOpp;
             mtBall->speed = 8192;
             BallTouchTimer = 22.0f;
         }, 0},
        {"the opponents' fast play: goes at 23", [](WinBall&) {
             LastToucherHistory[0] = kOpp;
             mtBall->speed = 8192;
             BallTouchTimer = 23.0f;
         }, 1},
        {"no fresh reach record", [](WinBall&) { taiClearReachRecord(5); }, 0},
        {"meet point over the touch line", [](WinBall& t) {
             t.meetAt(300.0f, -28.0f, 8730.0f);
             t.reach(5, 10);
         }, 0},
        {"meet point over the goal line", [](WinBall& t) {
             t.meetAt(13466.0f, -28.0f, 0.0f);
             t.reach(5, 10);
         }, 0},
        {"a ball rolling over the touch line", [](WinBall& t) {
             mtBall->pos[2] = 8700.0f;
             t.meetAt(300.0f, -28.0f, 8740.0f);
             t.reach(5, 10);
         }, 0},
        // Still in play until 25 units past the painted line: won where it lies.
        {"a still ball lying just over the touch line", [](WinBall& t) { t.ballLiesAt(300.0f, 8751.0f); }, 1},
        {"a still ball lying on the touch line's out edge", [](WinBall& t) { t.ballLiesAt(300.0f, -8754.0f); }, 1},
        {"a ball over the touch line met past its out edge", [](WinBall& t) {
             t.ballLiesAt(300.0f, 8751.0f);
             t.meetAt(300.0f, -28.0f, 8755.0f);
             t.reach(5, 10);
         }, 0},
        {"a still ball lying just over the goal line", [](WinBall& t) { t.ballLiesAt(-13480.0f, 300.0f); }, 1},
        {"a ball over the goal line met past its out edge", [](WinBall& t) {
             t.ballLiesAt(-13480.0f, 300.0f);
             t.meetAt(-13491.0f, -28.0f, 300.0f);
             t.reach(5, 10);
         }, 0},
        {"the rival nearer the ball", [](WinBall&) { mtPersons[kOpp].distSqToBall = 80000; }, 0},
    };
    for (const WinCase& c : cases) {
        SetUp();
        c.change(*this);
        EXPECT_EQ(ask(), c.wins) << c.what;
    }
}

// A ball met above his reach: the last gate decides by the ball's height and
// fall, the distances and who is there first; a run that carries him onto
// the ball within the next frames wins it without that gate, unless he waits
// to receive (state 11) or a held tackle keeps him off a ball the rival meets
// first in the middle of the pitch.
TEST_F(WinBall, HighMeetPointByLastGateAndRun) {
    const WinCase cases[] = {
        {"first there, the ball low now", [](WinBall&) {}, 1},
        {"the ball up high now", [](WinBall&) { mtBall->predY[0] = -400.0f; }, 0},
        {"the ball falling fast", [](WinBall&) { mtBall->vertSpeed = 6016.0f; }, 0},
        {"the rival as soon", [](WinBall& t) { t.reach(kOpp, 10); }, 0},
        {"the rival as soon, his run meets it", [](WinBall& t) {
             t.reach(kOpp, 10);
             t.me()->facing = 0;
         }, 1},
        {"the run meets it, but he waits to receive", [](WinBall& t) {
             t.reach(kOpp, 10);
             t.me()->facing = 0;
             t.me()->actionState = ACT_11_PASS_RECEIVER;
         }, 0},
        {"the run meets it, a held tackle holds him", [](WinBall& t) {
             t.reach(kOpp, 10);
             t.me()->facing = 0;
             t.me()->heldWord = 1u << 17;
         }, 0},
        {"the run meets it too high to play", [](WinBall& t) {
             t.reach(kOpp, 10);
             t.me()->facing = 0;
             for (float& y : mtBall->predY) y = -320.0f;
             mtBall->predY[0] = -28.0f;
         }, 0},
        {"far from the ball, his run meets it by the meet point", [](WinBall& t) {
             t.reach(kOpp, 10);
             t.me()->facing = 0;
             t.me()->distSqToBall = 0x240001;
             mtBall->predX[0] = 1600.0f;
         }, 1},
        {"far from the ball and from the meet point", [](WinBall& t) {
             t.meetAt(1536.0f, -500.0f, 0.0f);
             t.reach(5, 10);
             t.reach(kOpp, 10);
             t.me()->facing = 0;
             t.me()->distSqToBall = 0x240001;
             mtBall->predX[0] = 1600.0f;
         }, 0},
        {"the rival nearer: no run counts", [](WinBall& t) {
             t.reach(kOpp, 10);
             t.me()->facing = 0;
             mtPersons[kOpp].distSqToBall = 80000;
         }, 0},
        {"the rival nearer: a held shot still counts", [](WinBall& t) {
             t.reach(kOpp, 10);
             t.me()->facing = 0;
             t.me()->heldWord = 1u << 15;
             mtPersons[kOpp].distSqToBall = 80000;
         }, 1},
    };
    for (const WinCase& c : cases) {
        SetUp();
        meetAt(300.0f, -500.0f, 0.0f);
        reach(5, 10);
        reach(kOpp, 40);
        c.change(*this);
        EXPECT_EQ(ask(), c.wins) << c.what;
    }
}

// What his state and his pad say comes before everything else: a person who
// cannot act has no ball, not even the one he holds; a pad that holds the
// stay button, or the tackle button, keeps the person it drives off the
// ball. A computer player holding the tackle (a wall's charge) is not held.
TEST_F(WinBall, VetoesOfHisStateAndHisPad) {
    const WinCase cases[] = {
        {"running: he wins it", [](WinBall&) {}, 1},
        {"getting up (17)", [](WinBall& t) { t.me()->actionState = ACT_17_DOWN_GET_UP; }, 0},
        {"getting up, the ball his", [](WinBall& t) {
             t.me()->actionState = ACT_17_DOWN_GET_UP;
             BallHolder = 5;
         }, 0},
        {"staggering (20)", [](WinBall& t) { t.me()->actionState = ACT_20_STAGGER; }, 0},
        {"fouled (70)", [](WinBall& t) { t.me()->actionState = ACT_70_FOULED_PLAYER; }, 0},
        {"down injured (82)", [](WinBall& t) { t.me()->actionState = ACT_82_INJURY; }, 0},
        {"no state (255)", [](WinBall& t) { t.me()->actionState = ACT_255_INACTIVE; }, 0},
        {"his motion not running", [](WinBall& t) { t.stopMotion(); }, 0},
        {"a pad drives him", [](WinBall& t) { t.padDrives(0); }, 1},
        {"a pad drives him, holding stay", [](WinBall& t) { t.padDrives(0x100); }, 0},
        {"a pad drives him, holding tackle", [](WinBall& t) { t.padDrives(1u << 17); }, 0},
        {"a pad drives him holding tackle, the ball his", [](WinBall& t) {
             t.padDrives(1u << 17);
             BallHolder = 5;
         }, 1},
        {"the computer holds stay for him", [](WinBall& t) {
             t.me()->controlByte = 0;
             t.me()->heldWord = 0x100;
         }, 1},
        {"the computer holds tackle for him", [](WinBall& t) { t.me()->heldWord = 1u << 17; }, 1},
        {"a computer-run record holds stay for him", [](WinBall& t) {
             t.padDrives(0x100);
             PadControlRecords[0].padSlot = PAD_SLOT_COMPUTER;
         }, 1},
    };
    for (const WinCase& c : cases) {
        SetUp();
        c.change(*this);
        EXPECT_EQ(ask(), c.wins) << c.what;
    }
}

// Taking the ball off an opponent who holds it: from behind him, running
// with the ball's line, the ball is won at once and the kick moment starts
// again; a holder who runs on stumbles out of his run. Otherwise the holder
// keeps a ball he meets first.
TEST_F(WinBall, TackleFromBehindTakesTheBall) {
    struct Case {
        const char* what;
        uint16_t facing;     // his facing, the ball's line and his angle to the ball
        uint16_t toHolder;   // his angle to the holder
        int32_t holderSpeed;
        int wins;
        uint8_t holderAfter, holderState;
    };
    const Case cases[] = {
        {"from behind, the holder slow", 0, 32768, 0, 1, 0, 1},
        {"from behind, the holder running on", 0, 32768, 6000, 1, 0, 24},
        {"the holder 112 off his facing", 0, 112 * 256, 0, 1, 0, 1},
        {"the holder 111 off his facing: he keeps it", 0, 111 * 256, 0, 0, kOpp, 1},
        {"across the holder's line: he keeps it", 16384, 32768, 0, 0, kOpp, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& o = mtPersons[kOpp];
        o.pos[0] = -300.0f;
        o.distSqToBall = 90000;
        o.actionState = ACT_1_RUN;
        o.runSpeed = c.holderSpeed;
        p->pos[0] = 100.0f;
        p->distSqToBall = 40000;
        p->facing = c.facing;
        p->angleToBall = c.facing;
        p->angleTo[kOpp] = c.toHolder;
        mtBall->dir = c.facing;
        BallHolder = kOpp;
        LastToucherHistory[0] = kOpp;
        reach(kOpp, 5);  // the holder meets it first
        KickMomentTimer = 0;
        EXPECT_EQ(ask(), c.wins) << c.what;
        EXPECT_EQ(BallHolder, c.holderAfter) << c.what;
        EXPECT_EQ(o.actionState, c.holderState) << c.what;
        EXPECT_EQ(KickMomentTimer, c.wins ? FrameStepTable[6] : 0u) << c.what;
        EXPECT_EQ(BallTouchTimer, c.wins ? 96.0f : 200.0f) << c.what;
    }
}

// One answer for the whole person step, though the ball moves on; a fresh
// step asks again, and a person asked in another's step gets his own answer.
TEST_F(WinBall, AnswerHoldsThroughTheStep) {
    EXPECT_EQ(ask(), 1);
    reach(kOpp, 5);
    EXPECT_EQ(taiCanWinBallNow(5), 1);
    EXPECT_EQ(taiCanWinBallNow(kOpp), 0);
    EXPECT_EQ(taiCanWinBallNow(5), 0);  // asked afresh after the other person
    EXPECT_EQ(ask(), 0);
}

// Free for a support run: at once while his own side controls the ball;
// otherwise every one of the gates must let him go.
TEST_F(BallContact, FreeForSupportGates) {
    struct Case {
        const char* what;
        uint8_t last, holder, lock, pairB, active, oppCase;
        int free;
    };
    // Person 5 is on side 0; 7 a team-mate, 14 an opponent.
    const Case cases[] = {
        {"nothing holds him", 255, 0, 0, 255, 7, 0, 1},
        {"his side locked into a support run", 255, 0, 1, 255, 7, 0, 0},
        {"one of the side's chasers", 255, 0, 0, 5, 7, 0, 0},
        {"his side's active person", 255, 0, 0, 255, 5, 0, 0},
        {"the other side's play goes on", 255, 0, 0, 255, 7, 1, 0},
        {"own side controls it: the gates do not count", 7, 7, 1, 5, 5, 1, 1},
        {"own touch but nobody controls it", 7, 0, 1, 255, 7, 0, 0},
        {"the opponents control it", 14, 14, 1, 255, 7, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        LastToucherHistory[0] = c.last;
        BallHolder = c.holder;
        SideSupportLock[0] = c.lock;
        taiSidePairB[0][0] = c.pairB;
        taiSidePairB[0][1] = 255;
        taiSideActivePair[0][0] = c.active;
        taiSideActivePair[0][1] = 255;
        mtPlayCase->sideFlag[1] = c.oppCase;
        mtPlayCase->sideFlag[0] = 1;  // his own side's play never counts
        EXPECT_EQ(taiIsFreeForSupport(5), c.free) << c.what;
    }
    SideSupportLock[0] = 0;
    taiSidePairB[0][0] = 255;
    mtPlayCase->sideFlag[0] = mtPlayCase->sideFlag[1] = 0;
}

}  // namespace
