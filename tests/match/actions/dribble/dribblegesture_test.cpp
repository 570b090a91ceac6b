// The dribble moves' pad gestures: frame sequences of the secondary stick
// and the buttons, and the move each one starts.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <vector>

#include "match/actions/dribble/moverequest.h"
#include "match/actions/dribble/moves.h"
#include "match/control/padcommand.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/padsettings.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"
#include "support/oneperson.h"

namespace {

// One frame of pad input.
struct Frame {
    // The stick angle is in 65536ths of a full turn. A power of 0 is a released stick, whatever
    // the angle says; button bits left out of a row default to none.
    uint16_t angle;
    uint8_t power;
    uint32_t pressed = 0, held = 0;
};
constexpr uint16_t kAhead = 0, kLeft = 16384, kBack = 32768, kRight = 49152;
// Angles in 256ths of a turn: 64 is kLeft, 128 is kBack, and 30 is 7680, about 42 degrees.
constexpr uint16_t deg256(int n) { return uint16_t(n * 256); }

// Person 5 runs forward with the ball in open play, and persons 12 to 22 stand far off, so a
// request can only come from what a test feeds in or changes.
class MoveGestures : public OnePersonTest {
protected:
    MotionHeader tackleHeader{};
    // Tests with several cases call this again before each one, so whatever a case changes and a
    // later one relies on has to be set here.
    void SetUp() override {
        OnePersonTest::SetUp();
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        padSettingsReset();
        padCommandReset();
        actMoveGesturesReset();
        allMotionFrames(60);
        attachPerson();
        p->controllerSlot = 8;  // no pad: the secondary stick is read as it is
        // With a facing of 0, a stick angle is also the turn away from the facing.
        p->facing = 0;
        p->runSpeed = 3000;
        p->resumeState = MT_RESUME_NONE;
        p->actionState = ACT_1_RUN;
        p->ballDist = 1000;
        p->stateWordA = 0;
        // Both are set because they are tested apart: the flick test clears BallHolder, while the
        // start tests look for BallOwner going to 0.
        BallHolder = BallOwner = 5;
        mtBall->pos[1] = -28.0f;
        mtBall->state = 3;
        for (int i = 12; i <= 22; ++i) mtPersons[i].pos[0] = 12000.0f;
    }
    void TearDown() override {
        // The bank would otherwise keep a pointer to tackleHeader, a member that dies with this
        // fixture object.
        sysMotionBankPtr->headers[400] = nullptr;
        OnePersonTest::TearDown();
    }
    // One scan per frame, with the input written first. Nothing is cleared between frames, so the
    // request bits are read after the last one.
    void run(const std::vector<Frame>& frames) {
        for (const Frame& f : frames) {
            p->stick2Angle = f.angle;
            p->stick2Power = f.power;
            p->commandWord = f.pressed;
            p->heldWord = f.held;
            actScanMoveInput(5);
        }
    }
    // An opponent sliding in: state 13, early in its motion, within 384.
    void tackleComing(float frame) {
        // Call this after SetUp, which sends person 15 back out to 12000.
        PersonRecord& o = mtPersons[15];
        o.pos[0] = 300.0f;
        o.pos[2] = 0.0f;
        o.actionState = ACT_13_STRIKE;
        // distTo holds squares: 90000 here, against a limit of 384 * 384 = 147456.
        p->distTo[15] = 300u * 300u;
        tackleHeader.eventFrame = 10;  // frame 20
        sysMotionBankPtr->headers[400] = &tackleHeader;
        // Static because o.motion still points at it after the return. The initializer runs only
        // once, so the next line wipes what an earlier call left.
        static MotionCtrl c{};
        c = MotionCtrl{};
        sysMotionStart(&c, 400, 0);
        // Set after sysMotionStart, so this frame stands whatever the start writes.
        c.frame = frame;
        o.motion = &c;
        // He takes part: the nearest-pair search passes over inactive or unusable players.
        c.active = 1;
        if (SquadParamRecord* r = mtPersonSquad(&o)) {
            r->usable = 1;
            r->unavailable = 0;
        }
    }
};

struct Gesture {
    const char* name;
    std::vector<Frame> frames;
    // The whole expected word apart from the idle bit, so an extra request fails the row too; 0
    // means no request.
    int32_t request;
};

TEST_F(MoveGestures, StickAndButtonSequencesBuildTheirRequests) {
    // Many rows sit close to a limit. A second forward push 30 off counts and 33 off does not; 96
    // is backward while 95 is still a side push. In the last rotation row 81 is measured from the
    // first angle, not from the 40 before it.
    const Gesture cases[] = {
        {"forward double push", {{kAhead, 8}, {kAhead, 0}, {deg256(30), 8}}, MOVE_REQ_AHEAD},
        {"forward push, no release: nothing", {{kAhead, 8}, {kAhead, 8}, {kAhead, 8}}, 0},
        {"forward push then a push 33 off: nothing", {{kAhead, 8}, {kAhead, 0}, {deg256(33), 8}}, 0},
        {"backward double push", {{kBack, 8}, {kBack, 0}, {deg256(96), 8}}, MOVE_REQ_BACK},
        {"a push 95 off is not backward", {{deg256(95), 8}, {kAhead, 0}, {deg256(95), 8}}, MOVE_REQ_FEINT_0},
        {"side double push to the left", {{kLeft, 8}, {kLeft, 0}, {deg256(90), 8}}, MOVE_REQ_FEINT_0},
        {"side double push to the right", {{kRight, 8}, {kRight, 0}, {kRight, 8}}, MOVE_REQ_FEINT_1},
        {"side second push 49 from the first: nothing",
         {{deg256(40), 8}, {kAhead, 0}, {deg256(89), 8}}, 0},
        {"a weak push (power 3) is no push", {{kAhead, 3}, {kAhead, 0}, {kAhead, 3}}, 0},
        {"rotation to side 0", {{kAhead, 8}, {deg256(48), 8}, {deg256(70), 8}}, MOVE_REQ_ROTATE},
        {"rotation first turn 31: nothing", {{kAhead, 8}, {deg256(31), 8}, {deg256(70), 8}}, 0},
        {"rotation second turn 81 from the first: nothing", {{kAhead, 8}, {deg256(40), 8}, {deg256(81), 8}}, 0},
        {"flick: pull back, push up", {{kRight, 8}, {kLeft, 4}, {kLeft, 8}}, MOVE_REQ_FLICK},
        {"flick: pushing up alone requests nothing", {{kLeft, 8}, {kLeft, 8}, {kLeft, 8}}, 0},
        {"0x400 twice within entry 16", {{0, 0, 0x400}, {0, 0}, {0, 0, 0x400}}, MOVE_REQ_AHEAD},
        {"0x200 twice within entry 16", {{0, 0, 0x200}, {0, 0}, {0, 0, 0x200}}, MOVE_REQ_BACK},
        {"0x200 twice with 0x100 held: nothing", {{0, 0, 0x200, 0x100}, {0, 0, 0, 0x100}, {0, 0, 0x200, 0x100}}, 0},
    };
    for (const Gesture& c : cases) {
        // A fresh start per row keeps the pushes of one row from counting as the first push of the
        // next.
        SetUp();
        run(c.frames);
        // The idle bit is no request of a move.
        EXPECT_EQ(p->stateWordA & ~MOVE_REQ_IDLE, c.request) << c.name;
    }
}

TEST_F(MoveGestures, DoublePressWindowIsEntry16) {
    for (int gap : {15, 16, 17}) {
        SetUp();
        std::vector<Frame> f{{0, 0, 0x400}};
        // The gap counts frames from press to press, so gap 16 means 15 empty frames between them.
        for (int i = 1; i < gap; ++i) f.push_back({0, 0});
        f.push_back({0, 0, 0x400});
        run(f);
        // The limit is read from the table and is inclusive: a gap equal to the entry still
        // counts.
        const bool want = gap <= FrameStepTable[16];
        EXPECT_EQ((p->stateWordA & MOVE_REQ_AHEAD) != 0, want) << "gap " << gap;
        if (want) {
            // An accepted double press uses up its bit in heldCopy and loads the timer.
            EXPECT_EQ(p->heldCopy & 0x400u, 0u);
            EXPECT_EQ(p->moveTimer, FrameStepTable[4]);
        }
    }
}

TEST_F(MoveGestures, RotationRecordsItsSide) {
    for (int side : {0, 1}) {
        SetUp();
        // Side 1 mirrors the angles: 40 becomes 65536 - 10240 = 55296, and 64 becomes 49152, which
        // is kRight.
        const auto turn = [side](int n) { return side ? uint16_t(65536 - n * 256) : deg256(n); };
        run({{0, 8}, {turn(40), 8}, {turn(64), 8}});
        EXPECT_EQ(p->stateWordA & MOVE_REQ_ROTATE, MOVE_REQ_ROTATE) << side;
        EXPECT_EQ(RotateSide, side);
    }
}

TEST_F(MoveGestures, FlickLatchesThePowerAndNeedsTheBall) {
    run({{kRight, 8}, {kLeft, 4}, {kLeft, 6}, {kLeft, 8}});
    EXPECT_EQ(p->stateWordA & MOVE_REQ_FLICK, MOVE_REQ_FLICK);
    EXPECT_EQ(p->flickPower, 8u);
    // A latch of 1 is raised to 2.
    SetUp();
    // The power drops from 1 to 0 on the last frame, yet the flick is still requested.
    run({{kRight, 8}, {kLeft, 1}, {kLeft, 0}});
    EXPECT_EQ(p->stateWordA & MOVE_REQ_FLICK, MOVE_REQ_FLICK);
    EXPECT_EQ(p->flickPower, 2u);
    // Without the ball no pull-back counts; with the ball high no push-up.
    SetUp();
    // BallOwner stays 5, so it is BallHolder that decides here.
    BallHolder = 0;
    run({{kRight, 8}, {kLeft, 8}, {kLeft, 8}});
    EXPECT_EQ(p->stateWordA & MOVE_REQ_FLICK, 0);
    SetUp();
    // Up is negative: -43 is higher than the -28 of SetUp.
    mtBall->pos[1] = -43.0f;
    run({{kRight, 8}, {kLeft, 8}, {kLeft, 8}});
    EXPECT_EQ(p->stateWordA & MOVE_REQ_FLICK, 0);
}

TEST_F(MoveGestures, StandingPullBackAndTheTackleJump) {
    p->runSpeed = 1023;
    p->ballDist = 288;
    mtBall->speed = 511;
    // 0x800 and 0x400 are held together, with no new press and no stick.
    run({{0, 0, 0, 0xC00}});
    EXPECT_EQ(p->stateWordA & MOVE_REQ_PULL, MOVE_REQ_PULL);
    SetUp();
    p->runSpeed = 1024;
    p->ballDist = 288;
    run({{0, 0, 0, 0xC00}});
    EXPECT_EQ(p->stateWordA & MOVE_REQ_PULL, 0) << "moving";

    // Frame 17 is below the event frame 20 less 2; frame 18 is not.
    for (float frame : {17.0f, 18.0f}) {
        SetUp();
        tackleComing(frame);
        // A single press, so the double press of 0x200 plays no part.
        run({{0, 0, 0x200}});
        EXPECT_EQ((p->stateWordA & MOVE_REQ_JUMP) != 0, frame < 18.0f) << frame;
    }
    SetUp();
    tackleComing(10.0f);
    // The position stays at 300; the squared distance alone, 148225 against 147456, rules the jump
    // out.
    p->distTo[15] = 385u * 385u;
    run({{0, 0, 0x200}});
    EXPECT_EQ(p->stateWordA & MOVE_REQ_JUMP, 0) << "beyond 384";
}

TEST_F(MoveGestures, FollowUpAfterTheTurnAsksForMotion568) {
    p->wantDir = kLeft;
    sysMotionStart(&motion, 744, 0);
    actClearMoveRequest(5);
    // Set after the clear, so the code stands whatever the clear resets.
    ForcedDirCode = taiAngleToPadDir(kLeft);
    // One empty frame is enough: the request comes from the playing motion and the direction, not
    // from a gesture.
    run({{0, 0}});
    EXPECT_EQ(p->stateWordA & MOVE_REQ_FOLLOW, MOVE_REQ_FOLLOW);
    EXPECT_EQ(actStartRequestedMove(5), 1);
    EXPECT_EQ(p->actionState, ACT_64_DRIBBLE_MOVE);
    // The follow-up enters at step 7, where the moves of the priority test enter at step 0.
    EXPECT_EQ(p->actionStep, 7);
    EXPECT_EQ(motion.motionId, 568);
    EXPECT_EQ(motion.mirror, 1) << "wantDir on the positive side of the facing";
    EXPECT_EQ(BallOwner, 0) << "the ball is released";
    // Too fast for it.
    SetUp();
    p->wantDir = kLeft;
    // SetUp's speed of 3000 is accepted above; the rest of the preparation is the same.
    p->runSpeed = 4352;
    sysMotionStart(&motion, 744, 0);
    actClearMoveRequest(5);
    ForcedDirCode = taiAngleToPadDir(kLeft);
    run({{0, 0}});
    EXPECT_EQ(p->stateWordA & MOVE_REQ_FOLLOW, 0);
}

// The strongest request wins; the moves that are played off the ball release it.
TEST_F(MoveGestures, RequestsStartTheirMovesByPriority) {
    struct Case {
        int32_t request;
        uint8_t state, kind, aux;
        bool released;
    };
    // Each row but the last pairs a request with the next weaker one, so together they fix the
    // whole order. In the first row a win for the rotation would show as kind 3 instead of 4.
    const Case cases[] = {
        {MOVE_REQ_FLICK | MOVE_REQ_ROTATE, 64, 4, 0, false},
        {MOVE_REQ_ROTATE | MOVE_REQ_AHEAD, 64, 3, 0, true},
        {MOVE_REQ_AHEAD | MOVE_REQ_PULL, 64, 0, 0, true},
        {MOVE_REQ_PULL | MOVE_REQ_BACK, 64, 5, 0, true},
        {MOVE_REQ_BACK | MOVE_REQ_JUMP, 64, 2, 0, true},
        {MOVE_REQ_JUMP | MOVE_REQ_FEINT_0, 18, 255, 0, true},
        {MOVE_REQ_FEINT_0 | MOVE_REQ_FEINT_1, 64, 1, 0, false},
        {MOVE_REQ_FEINT_1, 64, 1, 1, false},
    };
    for (const Case& c : cases) {
        SetUp();
        // Start values that differ from the expected results, so a field a move fails to write
        // shows up. The jump leaves kickMode alone, hence its kind of 255.
        p->kickMode = 255;
        p->kickPower = 40;
        p->stateAux = 9;
        p->moveDelay = 9;
        p->stateWordA = c.request;
        EXPECT_EQ(actStartRequestedMove(5), 1) << c.request;
        EXPECT_EQ(p->actionState, c.state) << c.request;
        EXPECT_EQ(p->actionStep, 0) << c.request;
        EXPECT_EQ(p->kickMode, c.kind) << c.request;
        EXPECT_EQ(BallOwner == 0, c.released) << c.request;
        if (c.state == 64) {
            EXPECT_EQ(p->kickPower, 0) << c.request;
        }
        // Only the feints are checked for stateAux, which carries their side; the aux of the other
        // rows is a filler.
        if (c.kind == 1) {
            EXPECT_EQ(p->stateAux, c.aux) << c.request;
            EXPECT_EQ(p->moveDelay, 0) << c.request;
        }
    }
    SetUp();
    // The idle bit alone starts nothing: the call returns 0 and the run goes on.
    p->stateWordA = MOVE_REQ_IDLE;
    EXPECT_EQ(actStartRequestedMove(5), 0);
    EXPECT_EQ(p->actionState, ACT_1_RUN);
}

}  // namespace
