// The keeper's tests of the opponent at the ball and the contact between a
// keeper and the nearest opponent.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "keeperfixture.h"
#include "match/actions/keeper/shottests.h"
#include "match/core/foul.h"
#include "match/core/situation.h"

namespace {

constexpr int kKeeper0 = 1, kKeeper1 = 12;
constexpr int kShooter0 = 5, kShooter1 = 16;

class ShotTests : public KeeperTest {
protected:
    void SetUp() override {
        KeeperTest::SetUp();
        // The keepers on their lines, the ball between them out of the way.
        place(kKeeper0, -12000.0f, 0.0f, 0, 0, 0);
        place(kKeeper1, 12000.0f, 0.0f, 32768, 32768, 0);
        ballAt(0.0f, -28.0f, -7000.0f);
        motion(10, 60, 20);  // a kick: the event at frame 20
        motion(98, 60, 20);
        motion(500, 60, 20);
        geometry();
    }
    void kickAt(int player, int id, float frame) {
        play(player, id, frame);
        geometry();
    }
};

// E = frames(20) = 20; the window opens 7 frames before for side 0, 6 for
// side 1, and closes 4 after.
TEST_F(ShotTests, KickWindowBySide) {
    struct Case { int player; float frame; int want; };
    const Case cases[] = {{kShooter0, 12, 0}, {kShooter0, 13, 1}, {kShooter0, 24, 1}, {kShooter0, 25, 0},
                          {kShooter1, 13, 0}, {kShooter1, 14, 1}, {kShooter1, 24, 1}, {kShooter1, 25, 0}};
    for (const Case& c : cases) {
        kickAt(c.player, 10, c.frame);
        EXPECT_EQ(gkCanKeeperReachShot(c.player, 0), c.want) << "player " << c.player << " frame " << c.frame;
    }
}

TEST_F(ShotTests, KeeperOffHisGoalOrHoldingMeansNoReach) {
    kickAt(kShooter0, 10, 20);
    // 5120 from his goal centre the other keeper can no longer meet it.
    place(kKeeper1, 13465.0f - 5120.0f, 0.0f, 32768, 32768, 0);
    geometry();
    EXPECT_EQ(gkCanKeeperReachShot(kShooter0, 0), 0);
    place(kKeeper1, 13465.0f - 5119.0f, 0.0f, 32768, 32768, 0);
    geometry();
    EXPECT_EQ(gkCanKeeperReachShot(kShooter0, 0), 1);
    // Within frames(16) of a keeper's catch nobody's kick counts.
    mtBall->touchKind = 11;
    BallTouchTimer = 16.0f;
    EXPECT_EQ(gkCanKeeperReachShot(kShooter0, 0), 0);
    BallTouchTimer = 17.0f;
    EXPECT_EQ(gkCanKeeperReachShot(kShooter0, 0), 1);
    kickAt(kShooter0, 15, 20);
    EXPECT_EQ(gkCanKeeperReachShot(kShooter0, 0), 0) << "motion 15 never";
}

// Motions 98 and 99: open only against a keeper facing him, then the
// shooter's skill may still waste it (one draw).
TEST_F(ShotTests, DribbleShotDrawsOnlyWhenOpen) {
    PersonRecord& p = mtPersons[kShooter0];
    kickAt(kShooter0, 98, 20);
    p.facing = p.oppGoalDir;
    mtPersons[kKeeper1].facing = p.facing;  // both face one way: no shot at him
    mtSetRandomSeed(7);
    EXPECT_EQ(gkCanKeeperReachShot(kShooter0, 0), 0);
    EXPECT_EQ(drawsSince(7), 0);
    mtPersons[kKeeper1].facing = uint16_t(p.facing + 32768u);
    for (const auto& [skill, want] : {std::pair{30, 1}, std::pair{130, 0}}) {
        p.aiSkill = uint8_t(skill);
        mtSetRandomSeed(7);
        EXPECT_EQ(gkCanKeeperReachShot(kShooter0, 0), want) << "skill " << skill;
        EXPECT_EQ(drawsSince(7), 1);
    }
}

// Other motions: by the action state, near the ball the window, away from
// the ball only within 512 of the keeper.
TEST_F(ShotTests, StrikeStatesByDistance) {
    PersonRecord& p = mtPersons[kShooter0];
    kickAt(kShooter0, 500, 25);
    p.actionState = ACT_30_HEIGHT_STRIKE;
    ballAt(p.pos[0], -28.0f, p.pos[2]);
    geometry();
    EXPECT_EQ(gkCanKeeperReachShot(kShooter0, 0), 0) << "near the ball: outside the window";
    kickAt(kShooter0, 500, 20);
    EXPECT_EQ(gkCanKeeperReachShot(kShooter0, 0), 1);
    kickAt(kShooter0, 500, 25);
    ballAt(0.0f, -28.0f, -7000.0f);
    place(kShooter0, 12000.0f - 511.0f, 0.0f, 0, 0, 0);
    geometry();
    EXPECT_EQ(gkCanKeeperReachShot(kShooter0, 0), 1) << "within 512 of the keeper";
    place(kShooter0, 12000.0f - 512.0f, 0.0f, 0, 0, 0);
    geometry();
    EXPECT_EQ(gkCanKeeperReachShot(kShooter0, 0), 0);
    p.actionState = ACT_36_AERIAL_RECEIVE;
    p.actionStep = 3;
    EXPECT_EQ(gkCanKeeperReachShot(kShooter0, 0), 0) << "from 512 on, whatever the state";
}

// The keeper's reaction by the caller's offset, his distance to the ball and
// its height (stature 148: H = 116, H' = 77).
TEST_F(ShotTests, ReactionByOffsetDistanceAndHeight) {
    taiSideActivePair[1][0] = kShooter1;
    PersonRecord& a = mtPersons[kShooter1];
    a.facing = uint16_t(mtAngleTo(a.pos[0], a.pos[2], -13465.0f, 0.0f));  // at the goal's centre
    PersonRecord& k = mtPersons[kKeeper0];
    struct Case { uint32_t offset; uint32_t dist; float y; int want; };
    const Case cases[] = {
        {7, 300, -28, 0},    {8, 300, -28, 0},     {8, 1281, -28, 0},     {24, 300, -28, 1},   {55, 300, -28, 1},  {56, 300, -28, 0},
        {40, 2048, -28, 1},  {40, 2049, -28, 0},   {24, 2560, -28, 1},  {24, 2561, -28, 0}, {16, 1152, -28, 1},
        {16, 1153, -28, 0},  {9, 1281, -28, 1},    {9, 1280, -28, 0},   {24, 1024, -116, 1}, {24, 1024, -117, 0},
        {16, 1000, -77, 1},  {16, 1000, -78, 0},
    };
    for (const Case& c : cases) {
        ballAt(-11000.0f, c.y, 0.0f);
        k.ballDist = c.dist;
        mtSetRandomSeed(3);
        EXPECT_EQ(gkTestShotReaction(kKeeper0, c.offset, 10), c.want)
            << "offset " << c.offset << " dist " << c.dist << " y " << c.y;
        EXPECT_EQ(drawsSince(3), 0) << "a shooter at the goal's centre draws nothing";
    }
}

// A shooter near the line turned toward the far post: the keeper reacts
// when a chance passes. Well off the line to the keeper (14 or more) it is
// three in four, or failing that two in three (one or two draws); nearer
// (8 to 13) two in three (one draw).
TEST_F(ShotTests, FarPostShotDrawsByItsAngle) {
    taiSideActivePair[1][0] = kShooter1;
    PersonRecord& a = place(kShooter1, -13000.0f, 200.0f, 0, 0, 0);
    const uint32_t post = mtAngleTo(a.pos[0], a.pos[2], -13465.0f, -939.0f);
    a.facing = uint16_t(post);
    PersonRecord& k = mtPersons[kKeeper0];
    for (int off : {11, 13, 14, 40}) {
        const uint32_t toward = post + uint32_t(off) * 256u + 128u;
        k.pos[0] = a.pos[0] + float(mtCosMul(toward, 600));
        k.pos[2] = a.pos[2] + float(mtNegSinMul(toward, 600));
        ASSERT_EQ(mtAngleDiffAbs(post, mtAngleTo(a.pos[0], a.pos[2], k.pos[0], k.pos[2])), uint32_t(off));
        k.ballDist = 200;
        ballAt(k.pos[0] + 100.0f, -100.0f, k.pos[2]);  // too high for the near rules
        for (uint32_t seed = 1; seed <= 24; ++seed) {
            const int32_t first = firstRandom(seed, off >= 14 ? 4 : 3);
            int draws = 1, want = first != 0;
            if (off >= 14 && first == 0) {
                mtSetRandomSeed(seed);
                mtRandom(4);
                want = mtRandom(3) != 0;
                draws = 2;
            }
            mtSetRandomSeed(seed);
            EXPECT_EQ(gkTestShotReaction(kKeeper0, 24, 10), want) << "off " << off << " seed " << seed;
            EXPECT_EQ(drawsSince(seed), draws) << "off " << off << " seed " << seed;
        }
    }
    // Turned up to 24 off the post (away from the goal's centre) he still
    // shoots there; 25 off he does not. A seed whose draws pass.
    uint32_t seed = 1;
    while (firstRandom(seed, 4) == 0) ++seed;
    const uint32_t centre = mtAngleTo(a.pos[0], a.pos[2], -13465.0f, 0.0f);
    const int side = mtAngleDiffAbs(post + 6400u, centre) > mtAngleDiffAbs(post, centre) ? 1 : -1;
    for (const auto& [turn, want] : {std::pair{24, 1}, std::pair{25, 0}}) {
        a.facing = uint16_t(post + uint32_t(side * (turn * 256 + 128)));
        ASSERT_EQ(mtAngleDiffAbs(a.facing, post), uint32_t(turn));
        mtSetRandomSeed(seed);
        EXPECT_EQ(gkTestShotReaction(kKeeper0, 24, 10), want) << "turn " << turn;
    }
}

TEST_F(ShotTests, OpponentKnockedDownWithin256) {
    for (const auto& [gap, down] : {std::pair{256.0f, true}, std::pair{257.0f, false}}) {
        SetUp();
        place(kShooter1, -12000.0f + gap, 0.0f, 0, 0, 0);
        geometry();
        gkCheckOppContact(kKeeper0);
        EXPECT_EQ(mtPersons[kShooter1].actionState == ACT_16_KNOCKED_DOWN, down) << "gap " << gap;
    }
}

TEST_F(ShotTests, ContactNeverTheKeepersFoulOutsideOpenPlayOrOwningTheBall) {
    place(kShooter1, -12000.0f + 100.0f, 0.0f, 0, 0, 0);
    mtPersons[kShooter1].facing = 32768;  // facing the keeper, who faces away
    geometry();
    mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
    mtSetRandomSeed(11);
    EXPECT_EQ(gkContactNearestOpponent(kKeeper0), 0);
    EXPECT_EQ(drawsSince(11), 0);
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    // A seed whose first draw of two is 0: the contact is bodily, no stumble.
    uint32_t seed = 1;
    while (firstRandom(seed, 2) != 0) ++seed;
    mtPersons[kKeeper0].facing = 0;
    BallOwner = kKeeper0;
    mtSetRandomSeed(seed);
    EXPECT_EQ(gkContactNearestOpponent(kKeeper0), 0);
    // That contact put him down; on his feet again and facing the keeper,
    // he is the nearest opponent ready to act once more.
    mtPersons[kShooter1].actionState = ACT_1_RUN;
    play(kShooter1, 0, 0.0f);
    mtPersons[kShooter1].facing = 32768;
    BallOwner = 0;
    ballAt(0.0f, -28.0f, -7000.0f);
    mtSetRandomSeed(seed);
    EXPECT_EQ(gkContactNearestOpponent(kKeeper0), kShooter1) << "facing each other, the ball away";

    // Both facing one way: his foul when the opponent turns his back on him,
    // else unless the keeper runs ahead of the opponent.
    struct Case { uint16_t oppFacing; uint16_t keeperMove; int want; };
    const Case cases[] = {{0, 0, kShooter1}, {0, 32768, kShooter1}, {32768, 0, kShooter1}, {32768, 32768, 0}};
    for (const Case& c : cases) {
        mtPersons[kShooter1].actionState = ACT_1_RUN;  // the last contact's reaction undone
        play(kShooter1, 0, 0.0f);
        mtPersons[kKeeper0].facing = c.oppFacing;
        mtPersons[kKeeper0].moveDir = c.keeperMove;
        mtPersons[kShooter1].facing = c.oppFacing;
        mtSetRandomSeed(seed);
        EXPECT_EQ(gkContactNearestOpponent(kKeeper0), c.want) << "facing " << c.oppFacing << " move " << c.keeperMove;
    }
}

// An opponent in motion 773 within 384 of the ball is on it: with a
// knock-down refused he side-steps when his chase chance passes.
TEST_F(ShotTests, OpponentOnTheBallSideSteps) {
    motion(773, 60, 20);
    PersonRecord& k = mtPersons[kKeeper0];
    PersonRecord& o = place(kShooter1, -12000.0f + 300.0f, 0.0f, 32768, 32768, 5000);
    play(kShooter1, 773, 0);
    LastToucherHistory[0] = kKeeper0;
    k.gkGuardDir = 16384;  // not guarding toward him
    ballAt(o.pos[0] + float(FrameStepTable[8]) * o.vel[0], -28.0f, 383.0f);
    geometry();
    ability(kShooter1, 2, 0, 127);  // a sure chase chance
    gkOpponentAvoidKeeper(kKeeper0);
    EXPECT_EQ(o.actionState, ACT_18_RUNNING_TOUCH);
    EXPECT_EQ(ctrl[kShooter1].motionId, 269);
    EXPECT_EQ(o.wantDir, uint16_t(mtAngleTo(o.pos[0], o.pos[2], k.pos[0], k.pos[2]) + 32768u));
}

// The same opponent close enough that the keeper's body meets his (the
// keeper's trunk within 66 units of his): the keeper knocks him down, no foul
// is recorded, and he does not side-step.
TEST_F(ShotTests, OpponentOnTheBallAtTheKeepersBodyIsKnockedDown) {
    motion(773, 60, 20);
    PersonRecord& k = mtPersons[kKeeper0];
    PersonRecord& o = place(kShooter1, k.pos[0] + 50.0f, k.pos[2], 32768, 32768, 5000);
    play(kShooter1, 773, 0);
    o.actionState = ACT_1_RUN;
    LastToucherHistory[0] = kKeeper0;
    k.gkGuardDir = 16384;  // not guarding toward him
    ballAt(o.pos[0] + float(FrameStepTable[8]) * o.vel[0], -28.0f, k.pos[2] + 383.0f);
    geometry();
    ability(kShooter1, 2, 0, 127);  // the side-step's chance would pass
    const int32_t pending = refFoul.delay;
    gkOpponentAvoidKeeper(kKeeper0);
    EXPECT_EQ(o.actionState, ACT_16_KNOCKED_DOWN);
    EXPECT_EQ(o.strikerIndex, kKeeper0);
    EXPECT_NE(ctrl[kShooter1].motionId, 269u);
    EXPECT_EQ(refFoul.delay, pending);
}

// Off the ball and facing the keeper who owns it, the opponent jumps him:
// motion 460 into state 16 step 80, at the speed that carries him over the
// keeper by the jump's event: a jump that reaches its event in its first
// frame goes faster than one that takes several; a jump motion without
// frames in the data gives no frames to its event and so no jump speed
// (rather than a divide by zero).
TEST_F(ShotTests, OpponentJumpsTheKeeper) {
    PersonRecord& k = mtPersons[kKeeper0];
    enum Speed { kSome, kFaster, kNone };
    struct Case { int frames; int event; Speed speed; };
    const Case cases[] = {{40, 10, kSome}, {2, 0, kFaster}, {0, 0, kNone}};
    int32_t slower = 0;
    for (const Case& c : cases) {
        motion(460, c.frames, c.event);
        // 400 from the keeper, his point 8 frames on more than 256 from the ball.
        PersonRecord& o = place(kShooter1, -12000.0f + 400.0f, 0.0f, 32768, 32768, 4400);
        o.facing = 32768;
        o.actionState = ACT_1_RUN;
        o.motionSpeed = -1;
        play(kShooter1, 0, 0.0f);
        place(kKeeper0, -12000.0f, 0.0f, 0, 0, 0);
        LastToucherHistory[0] = kKeeper0;
        BallOwner = kKeeper0;
        k.gkGuardDir = 16384;
        ballAt(-12000.0f, -28.0f, 0.0f);
        geometry();
        k.ballDist = 1000;  // only his owning the ball makes the jump
        gkOpponentAvoidKeeper(kKeeper0);
        EXPECT_EQ(o.actionState, ACT_16_KNOCKED_DOWN) << "frames " << c.frames;
        EXPECT_EQ(o.actionStep, 80);
        EXPECT_EQ(ctrl[kShooter1].motionId, 460);
        switch (c.speed) {
        case kSome:
            EXPECT_GT(o.motionSpeed, 0);
            slower = o.motionSpeed;
            break;
        case kFaster: EXPECT_GT(o.motionSpeed, slower) << "the event in the first frame"; break;
        case kNone: EXPECT_EQ(o.motionSpeed, 0) << "no frames to the event"; break;
        }
    }
    motion(460, 40, 10);
    PersonRecord& o = mtPersons[kShooter1];
    o.actionState = ACT_1_RUN;
    play(kShooter1, 0, 0.0f);
    BallOwner = 0;
    gkOpponentAvoidKeeper(kKeeper0);
    EXPECT_EQ(o.actionState, ACT_1_RUN) << "the ball not his and nearer him than the opponent's run";
}

}  // namespace
