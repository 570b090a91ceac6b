// Person collisions: overlapping players pushed apart by strength and right
// of way, the fast runner deflected, the off-balance mark of opponents and
// the reaction of a player run into.
#include <gtest/gtest.h>

#include <cmath>

#include "match/control/motion/collisions.h"
#include "match/core/actionstates.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/openplay.h"
#include "match/core/frame.h"
#include "match/core/later.h"
#include "match/core/situation.h"
#include "support/fallpersons.h"

namespace {

class Collisions : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        mtFrameRateFactor = 256.0f;  // speed units per pitch unit at 60 frames a second
        // Upright players: the pelvis 230 up (the reaction leaves a player
        // already bent low alone).
        for (PosedBody& b : bodies) b.setRootY(-46.0f);
    }
    void TearDown() override {
        mtFrameRateFactor = 256.0f;  // back to 60 frames a second
        FallsTest::TearDown();
    }
    // The small step of a share: share x 0.004 units, kept at the 1/256 scale.
    static float stepX(uint32_t angle, int32_t share) { return float(mtCosMul(angle, share * 1024 / 1000)) / 256.0f; }
    static float stepZ(uint32_t angle, int32_t share) { return float(mtNegSinMul(angle, share * 1024 / 1000)) / 256.0f; }
};

// A at (-50, 0), B at (50, 0): 100 apart, push (136 - 100) / 2 + 2 = 20.
TEST_F(Collisions, EqualPlayersShareThePushSymmetrically) {
    // Both jog at 300 across each other's line (A up, B down): point symmetry.
    PersonRecord& a = place(3, -50, 0, 16384, 16384, 300);
    PersonRecord& b = place(4, 50, 0, 49152, 49152, 300);
    geometry();
    plResolveCollisions();
    // Each: 20 units along the away direction turned 8192 toward his reverse
    // run, then 1000 x 0.004 = 4 along his run turned 8192 toward the away
    // direction. A's away direction is 32768, B's 0.
    EXPECT_FLOAT_EQ(a.pos[0], -50.0f + float(mtCosMul(40960, 20)) + stepX(24576, 1000));
    EXPECT_FLOAT_EQ(a.pos[2], float(mtNegSinMul(40960, 20)) + stepZ(24576, 1000));
    EXPECT_FLOAT_EQ(b.pos[0], 50.0f + float(mtCosMul(8192, 20)) + stepX(57344, 1000));
    EXPECT_FLOAT_EQ(b.pos[2], float(mtNegSinMul(8192, 20)) + stepZ(57344, 1000));
    // Mirror images but for the sine table's rounding.
    EXPECT_NEAR(a.pos[0], -b.pos[0], 2.0f);
    EXPECT_NEAR(a.pos[2], -b.pos[2], 2.0f);
    EXPECT_GT(b.pos[0] - a.pos[0], 130.0f) << "pushed apart";
    // Team-mates: nobody is marked off balance.
    EXPECT_EQ(a.contactFlag, 0);
    EXPECT_EQ(b.contactFlag, 0);
}

TEST_F(Collisions, OnlyOverlappingPairsArePushed) {
    for (float gap : {136.0f, 137.0f}) {
        SetUp();
        PersonRecord& a = place(3, 0, 0, 0, 0, 0);
        place(4, gap, 0, 0, 0, 0);
        geometry();
        plResolveCollisions();
        EXPECT_EQ(a.pos[0] != 0.0f, gap < 137.0f) << gap;
    }
    // Out of play (touch mode 255) or off the pitch: left alone.
    SetUp();
    PersonRecord& a = place(3, 0, 0, 0, 0, 0);
    place(4, 50, 0, 0, 0, 0).touchMode = 255;
    geometry();
    plResolveCollisions();
    EXPECT_EQ(a.pos[0], 0.0f);
}

TEST_F(Collisions, KeeperWithTheBallHasTheRightOfWay) {
    // Keeper 1 holds the ball (keeper state): he takes 200 x push / 1000, the
    // other 1800 x push / 1000.
    PersonRecord& k = place(1, -50, 0, 16384, 16384, 300);
    PersonRecord& o = place(2, 50, 0, 49152, 49152, 300);
    k.actionState = GK_130_READY;
    BallOwner = 1;
    geometry();
    EXPECT_EQ(plCollisionPriority(1, 2), 1);
    EXPECT_EQ(plCollisionPriority(2, 1), 0);
    plResolveCollisions();
    const float kx = -50.0f + float(mtCosMul(40960, 4)) + stepX(24576, 200);
    const float ox = 50.0f + float(mtCosMul(8192, 36)) + stepX(57344, 1800);
    EXPECT_FLOAT_EQ(k.pos[0], kx);
    EXPECT_FLOAT_EQ(o.pos[0], ox);
}

TEST_F(Collisions, TheKeeperHasTheRightOfWayAlsoAsTheSecondOfThePair) {
    // Keeper 12 with the ball against player 5 of the other side: w is held
    // at 800, so the player takes 1800 x push / 1000 and the keeper 200.
    PersonRecord& o = place(5, -50, 0, 16384, 16384, 300);
    PersonRecord& k = place(12, 50, 0, 49152, 49152, 300);
    k.actionState = GK_130_READY;
    BallOwner = 12;
    geometry();
    plResolveCollisions();
    EXPECT_FLOAT_EQ(o.pos[0], -50.0f + float(mtCosMul(40960, 36)) + stepX(24576, 1800));
    EXPECT_FLOAT_EQ(k.pos[0], 50.0f + float(mtCosMul(8192, 4)) + stepX(57344, 200));
}

TEST_F(Collisions, StandingPlayersTakeHalfThePush) {
    // Below speed 256 the push share is halved: 10 units each for push 20.
    PersonRecord& a = place(3, -50, 0, 16384, 16384, 0);
    PersonRecord& b = place(4, 50, 0, 49152, 49152, 0);
    geometry();
    plResolveCollisions();
    EXPECT_FLOAT_EQ(a.pos[0], -50.0f + float(mtCosMul(40960, 10)) + stepX(24576, 1000));
    EXPECT_FLOAT_EQ(b.pos[0], 50.0f + float(mtCosMul(8192, 10)) + stepX(57344, 1000));
}

TEST_F(Collisions, ThePersonStepPushesOverlappingPlayersApart) {
    // After the handlers the step resolves the collisions: two players on
    // one spot end apart, the rest stay where they are.
    PersonRecord& a = place(3, 0, 0, 0, 0, 0);
    PersonRecord& b = place(4, 60, 0, 0, 0, 0);
    const float otherX = mtPersons[9].pos[0];
    taiStepAllPersons();
    EXPECT_LT(a.pos[0], 0.0f);
    EXPECT_GT(b.pos[0], 60.0f);
    EXPECT_EQ(mtPersons[9].pos[0], otherX);
}

TEST_F(Collisions, Priorities) {
    struct Case {
        const char* name;
        uint8_t pState;
        int pMotion, qMotion;
        int want;
    };
    const Case cases[] = {
        {"nothing special", 1, 800, 800, 0},
        {"P in a shot", 4, 800, 800, 2},
        {"P in the clearance 65", 65, 800, 800, 2},
        {"P in motion 801", 1, 801, 800, 1},
        {"P in motion 366", 1, 366, 800, 2},
        {"Q in motion 111 takes it away", 4, 801, 111, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        mtPersons[3].actionState = c.pState;
        play(3, c.pMotion, 0.0f);
        play(4, c.qMotion, 0.0f);
        EXPECT_EQ(plCollisionPriority(3, 4), c.want) << c.name;
    }
    EXPECT_EQ(plCollisionPriority(0, 4), 0) << "the referee";
}

TEST_F(Collisions, TheWeakerOpponentIsMarkedOffBalance) {
    struct Case {
        uint32_t balanceA, balanceB;  // raw fields: strength (v - 50) x 2
        bool bMarked;
    };
    // Equal: the lower index. B weaker by 21 or more: B.
    const Case cases[] = {{60, 60, false}, {71, 60, true}, {70, 60, false}};
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& a = place(3, -50, 0, 16384, 16384, 300);
        PersonRecord& b = place(14, 50, 0, 49152, 49152, 300);
        balanceOf(3, c.balanceA);
        balanceOf(14, c.balanceB);
        geometry();
        plResolveCollisions();
        EXPECT_EQ(b.contactFlag, c.bMarked ? 3 : 0) << c.balanceA << " " << c.balanceB;
        EXPECT_EQ(a.contactFlag, c.bMarked ? 0 : 3) << c.balanceA << " " << c.balanceB;
    }
    // The mark wears off one a frame.
    SetUp();
    mtPersons[7].contactFlag = 2;
    plResolveCollisions();
    EXPECT_EQ(mtPersons[7].contactFlag, 1);
}

TEST_F(Collisions, AFastStraightRunnerIsDeflectedAlongHisRun) {
    // Sprinting along +x into a player who faces the other way: half the
    // push, along his run turned at most 14336 toward the away direction,
    // and he keeps 97 % of 97 % of his speed.
    PersonRecord& a = place(3, 0, 0, 0, 0, 5000);
    place(14, 40, 60, 32768, 32768, 0);
    geometry();
    const uint32_t away = mtAngleTo(40, 60, 0, 0);
    const uint32_t g = mtAngleApproach(away, 0, 14336);
    const int32_t d = int32_t(std::sqrt(40.0f * 40.0f + 60.0f * 60.0f));
    const int32_t push = ((136 - d) / 2 + 2) / 2;
    mtSetRandomSeed(4);
    plResolveCollisions();
    EXPECT_EQ(g, 14336u) << "held within 14336 of the run";
    EXPECT_FLOAT_EQ(a.pos[0], float(mtCosMul(g, push)));
    EXPECT_FLOAT_EQ(a.pos[2], float(mtNegSinMul(g, push)));
    EXPECT_EQ(a.runSpeed, 5000 * 97 / 100 * 97 / 100);
}

TEST_F(Collisions, ReactionOfASlowPlayerRunInto) {
    // P slower than 1664 within 32 units, facing Q: stumble 380 (state 16 step 20).
    PersonRecord& p = place(3, 0, 0, 0, 0, 1600);
    PersonRecord& q = place(14, 30, 0, 32768, 32768, 3000);
    geometry();
    plCollisionReaction(3, 14, 32768, 30);
    EXPECT_EQ(p.actionState, ACT_16_KNOCKED_DOWN);
    EXPECT_EQ(p.actionStep, 20);
    EXPECT_EQ(ctrl[3].motionId, 380u);
    EXPECT_EQ(p.motionSpeed, 1600);
    // Facing away from Q (more than 55 off): the fall routine instead.
    SetUp();
    PersonRecord& p2 = place(3, 0, 0, 56 * 256 + 128, 0, 1600);
    place(14, 30, 0, 32768, 32768, 3000);
    geometry();
    plCollisionReaction(3, 14, 32768, 30);
    EXPECT_EQ(p2.actionState, ACT_16_KNOCKED_DOWN);
    EXPECT_NE(ctrl[3].motionId, 380u);
    // Team-mates where Q jogs: no reaction; and never in play situation 3.
    SetUp();
    PersonRecord& p3 = place(3, 0, 0, 0, 0, 1600);
    place(4, 30, 0, 32768, 32768, 3000);
    geometry();
    plCollisionReaction(3, 4, 32768, 30);
    EXPECT_EQ(p3.actionState, ACT_1_RUN);
    SetUp();
    PersonRecord& p4 = place(3, 0, 0, 0, 0, 1600);
    place(14, 30, 0, 32768, 32768, 3000);
    geometry();
    mtSetSeqState(SEQ_1_SITUATION, SIT_3_THROW_IN);
    plCollisionReaction(3, 14, 32768, 30);
    EXPECT_EQ(p4.actionState, ACT_1_RUN);
    (void)q;
}

// A restart's taker waiting with his ball stands his ground, also while a
// keeper sets the ball down from his hands (the ball rolls out of his tap
// before he lays it on the spot) and while the penalty taker runs up; once
// his ball is played, or for anybody else, the run-in stumbles him as in
// open play.
TEST_F(Collisions, RestartTakerWithHisBallIsNotKnockedOutOfHisState) {
    struct Case {
        const char* what;
        uint8_t situation, kicker, holder;
        int32_t ballSpeed;
        uint8_t takerState;  // 0: the run state the fixture places him in
        uint16_t takerStep;
        uint8_t state;
    } cases[] = {
        {"goal kick, the taker holds it", 9, 3, 3, 0, 0, 0, 1},
        {"corner, the ball still on the spot", 4, 3, 0, 0, 0, 0, 1},
        {"free kick, the taker holds it", 2, 3, 3, 0, 0, 0, 1},
        {"goal kick, the keeper sets it from his hands", 9, 3, 0, 1280, 45, 3, 45},
        {"goal kick, the keeper kicking it", 9, 3, 0, 9000, 45, 2, 16},
        {"goal kick, the ball played", 9, 3, 0, 9000, 0, 0, 16},
        {"goal kick, another taker", 9, 5, 5, 0, 0, 0, 16},
        {"goal kick, another taker, the ball rolls", 9, 5, 0, 1280, 45, 3, 16},
        {"open play", 1, 3, 3, 0, 0, 0, 16},
        {"penalty, the taker on his run-up", 24, 3, 3, 0, 54, 6, 54},
        {"penalty, the taker in his kick, the ball on the spot", 24, 3, 3, 0, 54, 2, 54},
        {"penalty, the ball struck", 24, 3, 0, 9000, 54, 2, 16},
        {"penalty, a bystander", 24, 5, 5, 0, 0, 0, 16},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = place(3, 0, 0, 0, 0, 1600);
        if (c.takerState) {
            p.actionState = c.takerState;
            p.actionStep = c.takerStep;
        }
        place(14, 30, 0, 32768, 32768, 3000);
        geometry();
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        SetPieceKicker = c.kicker;
        BallHolder = c.holder;
        mtBall->speed = c.ballSpeed;
        plCollisionReaction(3, 14, 32768, 30);
        EXPECT_EQ(p.actionState, c.state) << c.what;
    }
}

TEST_F(Collisions, KickMotionsDrawEvenWhenTheDrawGoesUnused) {
    // Kinds 4 and 7 make one mtRandom(3) draw; kind 0 none (d <= 32: no chance draws).
    for (int kind : {0, 4, 7}) {
        SetUp();
        motion(850, 60, 10, kind, 0);
        PersonRecord& p = place(3, 0, 0, 0, 0, 1600);
        play(3, 850, 0.0f);
        place(14, 30, 0, 32768, 32768, 3000);
        geometry();
        mtSetRandomSeed(21);
        plCollisionReaction(3, 14, 32768, 30);
        EXPECT_EQ(drawsSince(21), kind == 0 ? 0 : 1) << kind;
        EXPECT_EQ(p.actionState, ACT_16_KNOCKED_DOWN) << kind;
    }
}

}  // namespace

namespace {

// P (person 3) runs along +x at 2000 and is pushed back at 30 units by Q
// (person 14) just ahead, who runs up the pitch at 5000.
struct ReactionCase {
    const char* name;
    uint16_t dir;      // the push on P
    int qMotion, qByte;  // Q's motion and its header byte 13 (0: no header)
    bool holder;
    uint32_t want;     // 0: no reaction
    int step;
    int draws;
    float frame;
};

class CollisionReactions : public Collisions {};

TEST_F(CollisionReactions, RowsByCrossingAndTheOthersMotion) {
    const ReactionCase cases[] = {
        {"crossing, Q in 389: 919", 16384, 389, 0, false, 919, 37, 0, 8},
        {"not crossing: 560", 32768, 800, 0, false, 560, 32, 0, 10},
        // Struck by a tackle (byte 13 of 32 or 33, kind 16); other kinds,
        // the standing tackles among them, and byte 64 (kind 32, which no
        // motion has) run on to the plain push.
        {"not crossing, Q in a tackle (byte 32): 498", 32768, 850, 32, false, 498, 49, 0, 0},
        {"not crossing, Q in a tackle (byte 33): 498", 32768, 851, 33, false, 498, 49, 0, 0},
        {"not crossing, Q in a standing tackle (byte 30): 560", 32768, 852, 30, false, 560, 32, 0, 10},
        {"not crossing, Q in a stagger (byte 34): 560", 32768, 853, 34, false, 560, 32, 0, 10},
        {"not crossing, Q in byte 64: 560", 32768, 854, 64, false, 560, 32, 0, 10},
        {"not crossing, Q in 560: 559", 32768, 560, 0, false, 559, 50, 0, 10},
    };
    for (const ReactionCase& c : cases) {
        SetUp();
        if (c.qByte) {
            motion(c.qMotion, 60, 10);
            heads[c.qMotion].h.kindByte = uint8_t(c.qByte);
        }
        PersonRecord& p = place(3, 0, 0, 0, 0, 2000);
        place(14, 30, 0, 16384, 16384, 5000);
        play(14, c.qMotion, 0.0f);
        if (c.holder) BallHolder = 3;
        geometry();
        mtSetRandomSeed(31);
        plCollisionReaction(3, 14, c.dir, 30);
        EXPECT_EQ(drawsSince(31), c.draws) << c.name;
        EXPECT_EQ(p.actionState, ACT_16_KNOCKED_DOWN) << c.name;
        EXPECT_EQ(ctrl[3].motionId, c.want) << c.name;
        EXPECT_EQ(p.actionStep, c.step) << c.name;
        EXPECT_FLOAT_EQ(ctrl[3].frame, c.frame) << c.name;
        EXPECT_EQ(ctrl[3].mirror, 1) << c.name << ": the push on his positive side";
        EXPECT_EQ(p.motionSpeed, 2000) << c.name;
    }
}

TEST_F(CollisionReactions, RandomRows) {
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        // Crossing: 919 on a 0 of mtRandom(2), else 389 at 10.
        SetUp();
        PersonRecord& p = place(3, 0, 0, 0, 0, 2000);
        place(14, 30, 0, 16384, 16384, 5000);
        geometry();
        mtSetRandomSeed(seed);
        plCollisionReaction(3, 14, 16384, 30);
        const bool r919 = firstRandom(seed, 2) == 0;
        EXPECT_EQ(ctrl[3].motionId, r919 ? 919u : 389u) << seed;
        EXPECT_EQ(p.actionStep, r919 ? 37 : 68) << seed;
        // Q in 559: 44 on a 0 of mtRandom(3), else 560.
        SetUp();
        PersonRecord& p2 = place(3, 0, 0, 0, 0, 2000);
        place(14, 30, 0, 16384, 16384, 5000);
        play(14, 559, 0.0f);
        geometry();
        mtSetRandomSeed(seed);
        plCollisionReaction(3, 14, 32768, 30);
        const bool r44 = firstRandom(seed, 3) == 0;
        EXPECT_EQ(ctrl[3].motionId, r44 ? 44u : 560u) << seed;
        EXPECT_EQ(p2.actionStep, r44 ? 34 : 32) << seed;
        // The ball holder facing Q: 389 at 9 on a won 40 % chance.
        SetUp();
        PersonRecord& p3 = place(3, 0, 0, 0, 0, 2000);
        place(14, 30, 0, 16384, 16384, 5000);
        BallHolder = 3;
        geometry();
        mtSetRandomSeed(seed);
        const bool won = mtChance(40);
        mtSetRandomSeed(seed);
        plCollisionReaction(3, 14, 32768, 30);
        EXPECT_EQ(ctrl[3].motionId, won ? 389u : 560u) << seed;
        if (won) { EXPECT_FLOAT_EQ(ctrl[3].frame, 9.0f); }
        EXPECT_EQ(p3.actionStep, won ? 68 : 32) << seed;
    }
}

TEST_F(CollisionReactions, HeadOnRunIsAStumbleAndJudged) {
    // Hard: the speeds sum past 6400 head on; the slower of the two below
    // 4352 staggers, and the referee judges the contact.
    mtClockRunning = 1;
    PersonRecord& p = place(3, 0, 0, 0, 0, 3000);
    place(14, 30, 0, 32768, 32768, 4000);
    geometry();
    plCollisionReaction(3, 14, 32768, 30);
    EXPECT_EQ(p.actionState, ACT_20_STAGGER);
    // Not hard (the speeds sum to 6400): the rows of the table instead.
    SetUp();
    PersonRecord& q = place(3, 0, 0, 0, 0, 3000);
    place(14, 30, 0, 32768, 32768, 3400);
    geometry();
    plCollisionReaction(3, 14, 32768, 30);
    EXPECT_NE(q.actionState, ACT_20_STAGGER);
}

TEST_F(CollisionReactions, NoReactionGates) {
    struct Gate {
        const char* name;
        uint8_t pState;
        int pMotion;
        uint8_t posCode;
        int32_t qSpeed;
        uint8_t playActive;
    };
    const Gate gates[] = {
        {"P in the stoppage stand", 253, 800, 5, 5000, 0},
        {"P in state 53", 53, 800, 5, 5000, 0},
        {"P in the slide 559", 1, 559, 5, 5000, 0},
        {"P in 919", 1, 919, 5, 5000, 0},
        {"a keeper in his own states", 130, 800, 0, 5000, 0},
        {"a keeper while play is active", 1, 800, 0, 5000, 1},
        {"speeds within 1024 running the same way", 1, 800, 5, 2500, 0},
    };
    for (const Gate& g : gates) {
        SetUp();
        PersonRecord& p = place(3, 0, 0, 0, 0, 2000);
        p.actionState = g.pState;
        p.formationPos = g.posCode;
        play(3, g.pMotion, 0.0f);
        const bool sameWay = g.qSpeed == 2500;
        place(14, 30, 0, sameWay ? 0 : 16384, sameWay ? 0 : 16384, g.qSpeed);
        PlayActiveFlag = g.playActive;
        geometry();
        plCollisionReaction(3, 14, 32768, 30);
        EXPECT_EQ(p.actionState, g.pState) << g.name;
        EXPECT_EQ(ctrl[3].motionId, uint32_t(g.pMotion)) << g.name;
        PlayActiveFlag = 0;
    }
}

}  // namespace
