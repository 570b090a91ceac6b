// The kick family's small checks: the feint out of a kick, the kicker going
// for the ball again, the kicking leg meeting an opponent, and whether a
// waiting shooter goes on waiting.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdint>

#include "match/actions/basic/shotcalls.h"
#include "match/control/padcommand.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/squad.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"
#include "support/oneperson.h"

namespace {

// Puts person 5 in the middle of a kick, with the motion headers, ball path, seed and possession
// state set by hand, so that a check can be called directly and judged by its return value and by
// what it writes into the person and his motion. LegContact and StillOn build on this setup, one
// adding an opponent for the leg to meet, the other a keeper and a ball to race for. Rows of a
// table share one fixture object, so a test that needs a fresh kick calls SetUp again by hand,
// with no TearDown between.
class ShotCalls : public OnePersonTest {
protected:
    MotionHeader header{};
    PersonRecord* o = &mtPersons[14];  // the nearest opponent
    void SetUp() override {
        OnePersonTest::SetUp();
        mtSquadReset();
        mtRandomReset();
        for (auto& b : taiBusyForced) b = 0;
        for (auto& pair : taiSideActivePair) pair[0] = pair[1] = 255;
        // Header frames count double in motion frames: 10 stands for frame 20 and 12 for frame 24.
        // The frame numbers in the tables below rest on these two values.
        header.eventFrame = 10;  // the wind-up ends at frame 20
        header.spare3 = 12;      // the kick's event at frame 24
        // One header serves all motion ids, so the wind-up and event frames are the same whichever
        // motion a test starts, and a write to header reaches them all.
        for (int id = 0; id < MOTION_HEADER_IDS; ++id) sysMotionBankPtr->headers[id] = &header;
        allMotionFrames(60);
        attachPerson();
        motion.active = 1;  // the kicker is in play
        sysMotionStart(&motion, 240, 0);
        p->actionState = ACT_4_SHOT;
        p->pos[0] = p->pos[2] = 0.0f;
        p->facing = p->moveDir = 0;
        LastToucherHistory[0] = 255;
        BallOwner = BallHolder = 0;
        BallTouchTimer = 100.0f;
        mtBall->touchKind = 7;
        layBall(0.0f, -1000.0f);
        mtSetRandomSeed(0x13572468u);
    }
    void TearDown() override {
        // The bank holds pointers into this fixture object, which dies after the test; left in
        // place they would dangle for whatever test runs next.
        for (int id = 0; id < MOTION_HEADER_IDS; ++id) sysMotionBankPtr->headers[id] = nullptr;
        OnePersonTest::TearDown();
    }
    // The ball's path held at one point.
    static void layBall(float x, float z, float y = -28.0f) {
        // The whole prediction gets the same point, so a check finds the ball there whichever step
        // it looks at. Height is negative upward: -28 is a low ball, -160 a high one.
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            mtBall->predX[i] = x;
            mtBall->predZ[i] = z;
            mtBall->predY[i] = y;
            mtBall->predVertSpeed[i] = 0;
        }
    }
    void atFrame(uint32_t m, float f) {
        sysMotionStartAtFrame(&motion, int(m), f);
        motion.frame = f;
    }
};

// The dribble-move button turns a kick into the feint: the start frame left
// to the move (at most 8), the foot, the turn toward the ball by at most 4096.
TEST_F(ShotCalls, KickBecomesAFeintOnlyWithTheButtonPressed) {
    struct Case {
        const char* name;
        int frames;
        float frame;
        int facingOff;  // the facing from the pad's 8-way direction, 1/256 turns
        bool leftFooted;
        int kicked, foot;
    };
    // The delay is frames less the current frame, held to 0..8: 24 - 20 gives 4, 24 - 6 = 18 gives
    // 8, 10 - 14 = -4 gives 0. The last three rows fix the edge of the foot choice: up to 13/256
    // of a turn off the pad's direction the preferred foot decides, from 14/256 the side does, so
    // the row at 14 has a right-footed man using foot 1 and the row at -14 a left-footed one using
    // foot 0.
    const Case cases[] = {
        {"four frames to go", 24, 20.0f, 0, false, 4, 0},
        {"far off: at most 8", 24, 6.0f, 0, false, 8, 0},
        {"already past: at once", 10, 14.0f, 0, false, 0, 0},
        {"on the pad's direction: the preferred foot", 16, 16.0f, 13, true, 0, 1},
        {"14 off to the left: foot 1", 16, 16.0f, 14, false, 0, 1},
        {"14 off to the right: foot 0", 16, 16.0f, -14, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.leftFooted) mtPersonSquad(p)->ability[0] |= 1u;
        const uint16_t d8 = plGetDir8(5);
        atFrame(240, c.frame);
        p->facing = p->moveDir = uint16_t(d8 + c.facingOff * 256);
        const uint16_t before = p->facing;
        // Angles run 65536 to a turn, so 32768 is pi. The sine is negated below because z runs
        // against the angle.
        const double a = double(uint16_t(d8 + 16384)) * 3.14159265358979 / 32768.0;
        layBall(float(1000.0 * std::cos(a)), float(-1000.0 * std::sin(a)));  // a quarter turn to his left
        p->commandWord = 0;
        p->heldWord = 0x4000;  // held only: the kick goes on
        // This refusal must leave the kick untouched, as the accepted call below starts from the
        // same state.
        EXPECT_EQ(actKickToFeint(5, c.frames), 0);
        EXPECT_EQ(p->actionState, ACT_4_SHOT);
        p->commandWord = 0x4000;
        ASSERT_EQ(actKickToFeint(5, c.frames), 1);
        EXPECT_EQ(p->actionState, ACT_64_DRIBBLE_MOVE);
        EXPECT_EQ(p->actionStep, 0);
        EXPECT_EQ(p->kickMode, 1);
        EXPECT_EQ(p->moveDelay, c.kicked);
        EXPECT_EQ(p->stateAux, c.foot);
        EXPECT_EQ(motion.motionId, 554);
        // The ball lies 12800 to 19968 away from the facing, depending on the row, so the turn
        // meets its limit of 4096 in each of them.
        EXPECT_EQ(p->facing, uint16_t(before + 4096)) << "a quarter of the way to the ball";
        EXPECT_EQ(p->moveDir, p->facing);
    }
}

TEST_F(ShotCalls, HeldButtonCancelsIntoTheFeintWithoutTheMotion) {
    // The opposite of actKickToFeint: here the held word counts and a fresh press alone does
    // nothing.
    p->commandWord = 0x4000;  // pressed but not held
    EXPECT_EQ(actCancelKickToFeint(5), 0);
    EXPECT_EQ(p->actionState, ACT_4_SHOT);
    p->commandWord = 0;
    p->heldWord = 0x4000;
    p->moveDelay = 5;
    p->facing = 1000;
    ASSERT_EQ(actCancelKickToFeint(5), 1);
    EXPECT_EQ(p->actionState, ACT_64_DRIBBLE_MOVE);
    EXPECT_EQ(p->kickMode, 1);
    // The leftover delay of 5 must be cleared, while the facing and the running motion 240 stay as
    // they were.
    EXPECT_EQ(p->moveDelay, 0);
    EXPECT_EQ(p->facing, 1000);
    EXPECT_EQ(motion.motionId, 240);
}

TEST_F(ShotCalls, KickerMayGoForTheBallAgain) {
    struct Case {
        const char* name;
        float frame;
        bool busy;
        float touchTimer;
        uint8_t last, owner;
        uint16_t kind;
        uint8_t outOfPossession;
        int expect;
        uint8_t getUp = 12;
    };
    // Two separate ways lead to a yes. The first five rows test the early one: frame 16 at the
    // latest (20 - 4), ball played under 3 frames ago, someone else the last toucher, not busy.
    // The rest set busy and a timer of 100 to shut that way, leaving the event at frame 24
    // together with the ball's kind or its owner. Kind 7 with no owner is the refusing case, so
    // the two keeper rows pass on the owner alone.
    const Case cases[] = {
        {"just kicked, still in the wind-up", 16, false, 2, 255, 0, 7, 0, 1},
        {"past wind-up end minus 4, before the event", 17, false, 2, 255, 0, 7, 0, 0},
        {"ball played 3 frames ago", 10, false, 3, 255, 0, 7, 0, 0},
        {"he touched it last", 10, false, 2, 5, 0, 7, 0, 0},
        {"busy", 10, true, 2, 255, 0, 7, 0, 0},
        {"event reached, loose ball", 24, true, 100, 5, 0, 0, 0, 1},
        {"event not reached", 23, true, 100, 5, 0, 0, 0, 0},
        {"kind 5", 30, true, 100, 5, 0, 5, 0, 1},
        {"kind 11", 30, true, 100, 5, 0, 11, 0, 1},
        {"kind 15", 30, true, 100, 5, 0, 15, 0, 1},
        {"kind 4, side without the ball", 30, true, 100, 5, 0, 4, 1, 1},
        {"kind 4, side in possession", 30, true, 100, 5, 0, 4, 0, 0},
        {"other kinds", 30, true, 100, 5, 0, 7, 1, 0},
        {"the other keeper holds it", 30, true, 100, 5, 12, 7, 0, 1},
        {"own keeper holds it", 30, true, 100, 5, 1, 7, 0, 1},
        {"no event frame", 40, true, 100, 5, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the last row writes 0 here, which means no event: even frame 40 with a loose ball
        // is then refused.
        header.spare3 = c.getUp;
        atFrame(240, c.frame);
        taiBusyForced[5] = c.busy;
        BallTouchTimer = c.touchTimer;
        LastToucherHistory[0] = c.last;
        BallOwner = c.owner;
        mtBall->touchKind = c.kind;
        SideOutOfPossession[p->team & 1] = c.outOfPossession;
        EXPECT_EQ(actKickCanRecover(5), c.expect);
    }
}

class LegContact : public ShotCalls {
protected:
    void SetUp() override {
        ShotCalls::SetUp();
        // The contact check takes its opponent from this list; 255 marks an entry with nobody in
        // it.
        p->nearest[1][0] = 14;
        p->nearest[1][1] = 255;
        o->actionState = ACT_1_RUN;
        o->facing = 0;
        mtPersonSquad(o)->ability[1] = 0;
        BodyPoint[0] = BodyPoint[1] = BodyPoint[2] = 0.0f;  // every joint at the kicker's feet
    }
    // The opponent at dist along +x from the joints, facing `facing`.
    void oppAt(float dist, uint16_t facing) {
        // With the joints at the origin, dist is the full distance from leg to opponent.
        o->pos[0] = dist;
        o->pos[2] = 0.0f;
        o->facing = facing;
    }
};

TEST_F(LegContact, ReachAndTheOpponentsFacing) {
    struct Case {
        const char* name;
        uint32_t motion;
        float frame, dist;
        uint16_t oppFacing;  // 32768: he faces the joint, 0: his back to it
        uint8_t oppState;
        int hit;
    };
    // The reach ends below 64, or below 112 for motion 246; below 32 the side no longer matters.
    // Between those the opponent must be turned at least 80/256 away from the joint. He stands at
    // +x, so 32768 looks straight at it: 32768 - 80 * 256 = 12288 is a hit, one step of 256 closer
    // to the leg is not.
    const Case cases[] = {
        {"63 off, his back to the leg", 240, 20, 63, 0, 1, 1},
        {"63 off, facing the leg", 240, 20, 63, 32768, 1, 0},
        {"79/256 off the leg: no", 240, 20, 63, 32768 - 79 * 256, 1, 0},
        {"80/256 off the leg: a hit", 240, 20, 63, 32768 - 80 * 256, 1, 1},
        {"31 off counts from any side", 240, 20, 31, 32768, 1, 1},
        {"32 off needs the side", 240, 20, 32, 32768, 1, 0},
        {"64 off: out of reach", 240, 20, 64, 0, 1, 0},
        {"111 off with the long reach of 246", 246, 20, 111, 0, 1, 1},
        {"112 off even for 246", 246, 20, 112, 0, 1, 0},
        {"airborne strike hits from the front", 689, 20, 63, 32768, 1, 1},
        {"201 not before frame 13", 201, 12, 20, 0, 1, 0},
        {"201 from frame 13", 201, 13, 20, 0, 1, 1},
        {"opponent already down", 240, 20, 20, 0, 16, 0},
        {"opponent staggering", 240, 20, 20, 0, 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A hit may change both men, so the next row needs the kick and the opponent set up again;
        // the row's own values have to come after this.
        SetUp();
        atFrame(c.motion, c.frame);
        oppAt(c.dist, c.oppFacing);
        o->actionState = c.oppState;
        p->actionState = ACT_13_STRIKE;  // already falling: the kicker's own state stays
        EXPECT_EQ(actKickFollowThroughContact(5), c.hit);
    }
}

TEST_F(LegContact, KickerFallsStumblesOrKeepsHisFeet) {
    // A plain kick: the opponent goes down, the kicker falls with him.
    atFrame(240, 20);
    oppAt(20, 0);
    ASSERT_EQ(actKickFollowThroughContact(5), 1);
    EXPECT_EQ(p->actionState, ACT_16_KNOCKED_DOWN);
    EXPECT_EQ(p->actionStep, 0);

    // 243: the kicker stumbles, from frame 10 of 595.
    SetUp();
    atFrame(243, 20);
    oppAt(20, 0);
    ASSERT_EQ(actKickFollowThroughContact(5), 1);
    EXPECT_EQ(p->actionState, ACT_20_STAGGER);
    EXPECT_EQ(p->actionStep, 33);
    EXPECT_EQ(motion.motionId, 595);
    EXPECT_EQ(int(motion.frame), 10);

    // The airborne strikes end on the hit: the kicker carries on.
    for (uint32_t m : {689u, 690u, 398u, 774u, 775u}) {
        SCOPED_TRACE(m);
        SetUp();
        atFrame(m, 20);
        oppAt(20, 0);
        ASSERT_EQ(actKickFollowThroughContact(5), 1);
        EXPECT_EQ(p->actionState, ACT_4_SHOT);
    }

    // Nobody near, or the nearest is the kicker himself.
    SetUp();
    // None of these three calls may find a contact, so they can run in a row without a new setup,
    // and one look at the state at the end covers them all.
    p->nearest[1][0] = 255;
    EXPECT_EQ(actKickFollowThroughContact(5), 0);
    p->nearest[1][0] = 0;  // an empty entry of the list, not an opponent
    EXPECT_EQ(actKickFollowThroughContact(5), 0);
    p->nearest[1][0] = 5;
    EXPECT_EQ(actKickFollowThroughContact(5), 0);
    EXPECT_EQ(p->actionState, ACT_4_SHOT);
}

class StillOn : public ShotCalls {
protected:
    PersonRecord* keeper = &mtPersons[12];
    void SetUp() override {
        ShotCalls::SetUp();
        BallHolder = 14;
        taiSideActivePair[1][0] = 14;
        // Distances between persons are kept squared: 640 * 640 = 409600, so this opponent is just
        // outside the range that would settle the answer.
        p->distTo[14] = 409601;
        keeper->pos[0] = 3000.0f;
        keeper->pos[2] = 0.0f;
        keeper->runSpeed = 0;
        keeper->moveDir = 0;
        p->moveDir = 0;
        layBall(1000.0f, 0.0f);
    }
};

TEST_F(StillOn, WaitingShooterGoesOnOrNot) {
    struct Case {
        const char* name;
        uint8_t state, holder;
        uint32_t oppDist2;
        float ballX, ballY;
        int32_t vertSpeed;
        uint32_t ballDist2;
        float keeperX;
        int32_t keeperSpeed;
        uint16_t keeperDir;
        int expect;
    };
    // A forced shot gives 0 even with a loose ball, which gives 1 in state 4. His own ball counts
    // as at his feet below 288 squared, 82944, if it is low and not rising fast. Otherwise the
    // keeper's distance to the ball is set against the shooter's: ball at 641 and keeper at 3000
    // is 2359 against 641, so 0; keeper at 1000 is 359, so 1; a tie at 1500 is 1.
    const Case cases[] = {
        {"forced shot never waits", 251, 0, 409601, 1000, -28, 0, 0, 3000, 0, 0, 0},
        {"loose ball", 4, 0, 409601, 1000, -28, 0, 0, 3000, 0, 0, 1},
        {"his own low ball at his feet", 4, 5, 409601, 1000, -28, 0, 82943, 3000, 0, 0, 0},
        {"own ball just out of reach: on to the keeper test", 4, 5, 409601, 1000, -28, 0, 82944, 1500, 0, 0, 1},
        {"own ball up at 160", 4, 5, 409601, 1000, -160, 0, 0, 1500, 0, 0, 1},
        {"own ball rising fast", 4, 5, 409601, 1000, -28, -3760, 0, 1500, 0, 0, 1},
        {"opponent within 640", 4, 14, 409600, 1000, -28, 0, 0, 3000, 0, 0, 1},
        {"ball within 640", 4, 14, 409601, 640, -28, 0, 0, 3000, 0, 0, 1},
        {"ball 641 off, keeper farther", 4, 14, 409601, 641, -28, 0, 0, 3000, 0, 0, 0},
        {"ball 641 off, keeper nearer", 4, 14, 409601, 641, -28, 0, 0, 1000, 0, 0, 1},
        {"as near as the keeper: on", 4, 14, 409601, 1500, -28, 0, 0, 3000, 0, 0, 1},
        {"keeper running at him takes a step off", 4, 14, 409601, 800, -28, 0, 0, 3000, 5400, 32768, 1},
        {"keeper running along takes nothing off", 4, 14, 409601, 800, -28, 0, 0, 3000, 5400, 0, 0},
        {"keeper at 95/256 takes nothing off", 4, 14, 409601, 800, -28, 0, 0, 3000, 5400, 96 * 256 - 1, 0},
        {"keeper not fast enough", 4, 14, 409601, 800, -28, 0, 0, 3000, 5376, 32768, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        p->actionState = c.state;
        BallHolder = c.holder;
        p->distTo[14] = c.oppDist2;
        layBall(c.ballX, 0.0f, c.ballY);
        // This must follow layBall, which sets the vertical speeds to zero.
        for (auto& v : mtBall->predVertSpeed) v = c.vertSpeed;
        p->distSqToBall = c.ballDist2;
        keeper->pos[0] = c.keeperX;
        keeper->runSpeed = c.keeperSpeed;
        keeper->moveDir = c.keeperDir;
        EXPECT_EQ(actShotStillOn(5), c.expect);
    }
}

}  // namespace
