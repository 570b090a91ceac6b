// Around a shot: the aim from the pad and from the computer, the computer's
// gauge, the spread of the struck direction, the wind-up requests and the
// keeper's reaction after the strike.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstdlib>

#include "match/actions/shot/shotaim.h"
#include "match/ai/plans/plan.h"  // aiHolderLevel
#include "match/control/padcommand.h"
#include "match/core/angles.h"
#include "match/core/ballowner.h"
#include "match/core/random.h"
#include "match/setpiece/fkchoice.h"
#include "match/setpiece/nearest.h"
#include "match/core/foul.h"
#include "match/core/modefiverules.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/modefiveattempt.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "support/shotsetup.h"

namespace {

class ShotAim : public ShotSetup {
protected:
    void SetUp() override {
        ShotSetup::SetUp();
        abilities(100, 72, 93);  // shot accuracy 100: the post offset spreads by 95
        layBall(8150.0f, -28.0f, 0.0f);
        p->facing = p->oppGoalDir;  // square to the goal: no spread from the angle
        CameraKindByte = 0;
        ViewOrientation = 16384;
    }
    // The post offset drawn the way the routine draws it.
    static int32_t post() { return 688 + mtRandomSpread(95) + mtRandomSpread(0); }
};

TEST_F(ShotAim, UserAimByPadDirection) {
    enum Want { kMinusPost, kPlusPost, kSpreadThird, kTwoDraws };
    struct Case {
        const char* name;
        uint8_t camera, side;
        uint16_t view;
        uint32_t dir;
        uint8_t state;
        Want want;
        int32_t range;  // for two draws: the fixed range, 0 for two thirds of a post offset
        bool negate;
    };
    const Case cases[] = {
        {"side 0, up-left: near post", 0, 0, 16384, 0x10, 1, kMinusPost, 0, false},
        {"side 0, left: near post", 0, 0, 16384, 0x80, 1, kMinusPost, 0, false},
        {"side 0, right: far post", 0, 0, 16384, 0x20, 1, kPlusPost, 0, false},
        {"side 0, down: far post", 0, 0, 16384, 0x40, 1, kPlusPost, 0, false},
        {"side 1, up: minus", 0, 1, 16384, 0x10, 1, kMinusPost, 0, false},
        {"side 1, right: minus", 0, 1, 16384, 0x20, 1, kMinusPost, 0, false},
        {"side 1, left: plus", 0, 1, 16384, 0x80, 1, kPlusPost, 0, false},
        {"no direction, running: within 896", 0, 0, 16384, 0, 1, kTwoDraws, 896, false},
        {"no direction, in the shot: two thirds of a post", 0, 0, 16384, 0, 4, kTwoDraws, 0, false},
        {"camera pad, up", 9, 0, 16384, 0x10, 1, kMinusPost, 0, false},
        {"camera pad, down", 9, 0, 16384, 0x40, 1, kPlusPost, 0, false},
        {"camera pad, none: a third", 9, 0, 16384, 0, 1, kSpreadThird, 0, false},
        {"camera pad, reversed view", 9, 0, 32768, 0x10, 1, kMinusPost, 0, true},
    };
    for (const Case& c : cases) {
        SetUp();
        CameraKindByte = c.camera;
        ViewOrientation = c.view;
        p->side = c.side;
        ForcedDirCode = c.dir;
        p->actionState = c.state;
        const uint32_t seed = mtGetRandomSeed();
        const int32_t got = actUserShotAim(5);
        const uint32_t after = mtGetRandomSeed();
        mtSetRandomSeed(seed);
        int32_t want = 0;
        switch (c.want) {
        case kMinusPost: want = -post(); break;
        case kPlusPost: want = post(); break;
        case kSpreadThird: want = mtRandomSpread(post() / 3); break;
        case kTwoDraws: {
            const int32_t r = c.range ? c.range : 2 * post() / 3;
            const int32_t a = mtRandom(r + 1);
            want = a - mtRandom(r + 1);
            EXPECT_LE(std::abs(got), r) << c.name;
            break;
        }
        }
        if (c.negate) want = -want;
        EXPECT_EQ(got, want) << c.name;
        EXPECT_EQ(mtGetRandomSeed(), after) << c.name;  // the same draws, no more
    }
}

TEST_F(ShotAim, PadAimPointsFromTheRunIntoTheGoalMouth) {
    struct Case {
        const char* name;
        uint8_t side;
        float ballX, ballZ, velX;
        float goalX;
    };
    const Case cases[] = {
        {"side 0: just inside the line", 0, 8150.0f, 0.0f, 0.0f, 13433.0f},
        {"side 0, running: from the point 8 steps on", 0, 8150.0f, 0.0f, 20.0f, 13433.0f},
        {"ball already in the mouth: behind the line", 0, 13450.0f, 100.0f, 0.0f, 13721.0f},
        {"ball past the line outside the mouth", 0, 13450.0f, 1000.0f, 0.0f, 13433.0f},
        {"side 1 attacks -x", 1, -8150.0f, 0.0f, 0.0f, -13433.0f},
    };
    for (const Case& c : cases) {
        SetUp();
        p->side = c.side;
        p->pos[0] = c.side ? -8000.0f : 8000.0f;
        p->vel[0] = c.velX;
        ForcedDirCode = 0x20;  // far post for side 0, near for side 1
        p->refDir = uint16_t(p->facing + 81 * 256);  // off his attack: no look for an open goal
        layBall(c.ballX, -28.0f, c.ballZ);
        const uint32_t got = actChooseShotAim(5);
        const float ax = p->pos[0] + c.velX * float(FrameStepTable[8]);
        EXPECT_EQ(got, mtAngleTo(ax, 0.0f, c.goalX, float(p->strikeDir))) << c.name;
        EXPECT_GT(std::abs(p->strikeDir), 500) << c.name;  // a post, not the centre
    }
}

// The look for an open goal: the line from the ball (6 steps on) to the
// middle of the goal must be out of the keeper's dive (1024) and of every
// other opponent's body (192). Found, the computer aims there, at z 0, as a
// placed shot.
TEST_F(ShotAim, ComputerTakesAnOpenGoalDirection) {
    struct Case {
        const char* name;
        float keeperX, keeperZ;
        float backX, backZ;  // a defender (x 0: none)
        uint32_t refTurn;    // refDir off the facing, n/256
        bool open;
    };
    const Case cases[] = {
        {"keeper on his line: shut", 13300.0f, 0.0f, 0, 0, 0, false},
        {"keeper 1000 aside on his line: still in reach", 13300.0f, 1000.0f, 0, 0, 0, false},
        {"keeper 1100 aside on his line: open", 13300.0f, 1100.0f, 0, 0, 0, true},
        {"keeper out at the wing: open", 11000.0f, 4000.0f, 0, 0, 0, true},
        {"keeper behind the shooter: open", 6000.0f, 0.0f, 0, 0, 0, true},
        {"keeper diving at the ball from behind it: shut", 8100.0f, -450.0f, 0, 0, 0, false},
        {"keeper away, a defender on the line", 11000.0f, 4000.0f, 12000.0f, -100.0f, 0, false},
        {"keeper away, a defender 300 beside it", 11000.0f, 4000.0f, 12000.0f, 200.0f, 0, true},
        {"keeper away, facing off the attack: no look", 11000.0f, 4000.0f, 0, 0, 81, false},
    };
    for (const Case& c : cases) {
        SetUp();
        p->controlByte = 2;
        layBall(8150.0f, -28.0f, -400.0f);
        mtPersons[12].pos[0] = c.keeperX;
        mtPersons[12].pos[2] = c.keeperZ;
        if (c.backX != 0.0f) {
            presentPerson(15);
            mtPersons[15].pos[0] = c.backX;
            mtPersons[15].pos[2] = c.backZ;
        }
        refresh();
        p->refDir = uint16_t(p->facing + c.refTurn * 256);
        p->kickBytes[1] = 0;
        const uint32_t centre = mtAngleTo(8150.0f, -400.0f, 13433.0f, 0.0f);
        const uint32_t got = actChooseShotAim(5);
        if (c.open) {
            EXPECT_EQ(got, centre) << c.name;
            EXPECT_EQ(p->strikeDir, 0) << c.name;
            EXPECT_TRUE(p->kickBytes[1] & 2) << c.name;
        } else {
            EXPECT_FALSE(p->kickBytes[1] & 2) << c.name;
        }
    }
}

// In mode five an attempt may leave the defending keeper out (his
// participation bit clear): his goal is open by design and no look for an
// open goal is made; with him taking part the look runs as in a match.
TEST_F(ShotAim, ModeFiveSkipsTheOpenGoalLookWhenTheKeeperSitsOut) {
    for (const bool keeperIn : {false, true}) {
        SetUp();
        mtGameModeWord = 5;
        mtMode5.subMode = 0;
        taiMode5SetSlotMask(mtPersons[12].team, keeperIn ? 1u : 0u);  // bit 0: the side's first person
        p->controlByte = 2;
        layBall(8150.0f, -28.0f, -400.0f);
        mtPersons[12].pos[0] = 11000.0f;  // out at the wing: the goal is open
        mtPersons[12].pos[2] = 4000.0f;
        refresh();
        p->refDir = p->facing;
        p->kickBytes[1] = 0;
        actChooseShotAim(5);
        EXPECT_EQ((p->kickBytes[1] & 2) != 0, keeperIn) << "keeper taking part " << keeperIn;
        mtGameModeWord = 0;
    }
}

// Straight down the middle the direction is 0, which reads as "none": the
// look answers the next direction instead. From the goal line, or wider out
// than 67.5 degrees off the goal's middle, there is no goal in sight. A side
// attacking -x looks at -x.
TEST_F(ShotAim, OpenGoalStraightOnAndForTheOtherSide) {
    mtPersons[12].pos[0] = 6000.0f;
    refresh();
    EXPECT_EQ(taiFindOpenGoalDir(5, 13433.0f, 0), 1u);
    struct Wide { float x, z; bool open; };
    const Wide wide[] = {{13000.0f, 1040.0f, true}, {13000.0f, 1050.0f, false}, {13433.0f, 500.0f, false},
                         {13500.0f, 0.0f, false}};
    for (const Wide& w : wide) {
        layBall(w.x, -28.0f, w.z);
        EXPECT_EQ(taiFindOpenGoalDir(5, 13433.0f, 0) != 0, w.open) << w.x << "," << w.z;
    }
    SetUp();
    p->side = 1;
    p->pos[0] = -8000.0f;
    presentPerson(1);
    mtPersons[1].pos[0] = -13300.0f;
    layBall(-8150.0f, -28.0f, 300.0f);
    EXPECT_EQ(taiFindOpenGoalDir(5, -13433.0f, 0), 0u) << "the keeper of side 0 shuts it";
    mtPersons[1].pos[2] = -3000.0f;
    EXPECT_EQ(taiFindOpenGoalDir(5, -13433.0f, 0), mtAngleTo(-8150.0f, 300.0f, -13433.0f, 0.0f));
}

// With the lane clear a computer shot aims two times in three within two
// thirds of a post offset of the centre (896 outside the shot state);
// otherwise at a post. A player in the lane leaves only the posts.
TEST_F(ShotAim, ComputerAimSpreadsWhenTheLaneIsClear) {
    struct Case {
        const char* name;
        uint8_t state;
        bool blocked;
        int32_t limit;
    };
    const Case cases[] = {{"running, lane clear", 1, false, 896}, {"shot, lane clear", 4, false, 2 * 783 / 3},
                          {"shot, lane blocked", 4, true, 0}};
    for (const Case& c : cases) {
        int spread = 0, posts = 0;
        for (uint32_t seed = 1; seed <= 300; seed++) {
            SetUp();
            p->controlByte = 2;
            p->actionState = c.state;
            mtPersons[12].pos[2] = 1500.0f;  // the keeper off the line of the goal centre
            p->refDir = uint16_t(p->facing + 81 * 256);  // ... and no look for the goal he leaves open
            if (c.blocked) {
                // An opponent in play on the line to the goal: the block line
                // names only persons whose motion runs.
                presentPerson(14);
                mtPersons[14].pos[0] = 10000.0f;
                mtPersons[14].pos[2] = 0.0f;
            }
            refresh();
            mtSetRandomSeed(seed * 7919u);
            actChooseShotAim(5);
            const int32_t z = std::abs(p->strikeDir);
            if (z >= 573) posts++;  // 688 less the widest spread of the offset
            else spread++;
            if (c.limit) {
                EXPECT_TRUE(z <= c.limit || z >= 573) << c.name << " z " << p->strikeDir;
            }
        }
        if (c.blocked) {
            EXPECT_EQ(spread, 0) << c.name;
        } else {
            EXPECT_GT(spread, 150) << c.name;  // about 200 of 300
            EXPECT_GT(posts, 50) << c.name;
        }
    }
}

// Below level 4 a computer that draws 4 or 7 of level + 9 takes the near
// post (toward his own z side) on a three-in-four draw, but only while the
// goal lies within 40 of his reference direction and the keeper stands
// farther than 512 from him; every other draw takes the far post.
TEST_F(ShotAim, ComputerNearPostNeedsTheGoalAheadAndTheKeeperAway) {
    struct Case {
        const char* name;
        int refOff;      // the reference direction off the goal, in 256ths
        float keeperX;   // 13300 on his line; 8300 is 300 from the shooter
        bool nearOk;
    };
    const Case cases[] = {{"goal ahead, keeper away", 0, 13300.0f, true},
                          {"goal 41 off the reference", 41, 13300.0f, false},
                          {"goal 40 off the reference", 40, 13300.0f, true},
                          {"keeper within 512", 0, 8300.0f, false}};
    for (const Case& c : cases) {
        int nearSide = 0, asked = 0;
        for (uint32_t seed = 1; seed <= 80; seed++) {
            SetUp();
            aiHolderLevel = 3;
            p->controlByte = 2;
            mtPersons[12].pos[0] = c.keeperX;
            mtPersons[14].pos[0] = 10000.0f;  // a player in the lane: no spread, only posts
            refresh();
            // Facing 100 off the goal: neither the post look nor the open-goal look.
            p->facing = uint16_t(p->oppGoalDir + 100 * 256);
            p->refDir = uint16_t(p->oppGoalDir + c.refOff * 256);
            mtSetRandomSeed(spreadSeed(seed));
            actChooseShotAim(5);
            EXPECT_GE(std::abs(p->strikeDir), 573) << c.name << " seed " << seed << ": a post";
            mtSetRandomSeed(spreadSeed(seed));
            mtRandom(4);  // the post look's draw
            const int32_t k = mtRandom(3 + 9);
            const bool pick = (k == 4 || k == 7) && mtRandom(4) != 0;
            asked += pick;
            const bool wantNear = pick && c.nearOk;
            nearSide += wantNear;
            if (wantNear) {
                EXPECT_GT(p->strikeDir, 0) << c.name << " seed " << seed;
            } else {
                EXPECT_LT(p->strikeDir, 0) << c.name << " seed " << seed;
            }
        }
        EXPECT_GT(asked, 0) << c.name;
        if (c.nearOk) {
            EXPECT_GT(nearSide, 0) << c.name;
        }
    }
}

// A skilled computer (level 4 and up) that draws 4 or 7 of level + 9 shoots
// at the post farther from the keeper as seen from the ball; other draws take
// the far post from the shooter's own z side (-z for a shooter at z 0).
TEST_F(ShotAim, SkilledComputerBeatsTheKeeperSide) {
    struct Case {
        const char* name;
        float ballZ, keeperZ;
        int farSign;  // the post farther from the keeper's bearing
    };
    const Case cases[] = {
        {"a centred ball, the keeper leaning to -z", 0.0f, -600.0f, 1},
        // From (8150, 600) the keeper's bearing (5150, -100) lies by the +z
        // post's (5283, +100): the -z post is the farther, though the keeper
        // stands on the +z side of the goal.
        {"the ball 600 to +z, the keeper at +500", 600.0f, 500.0f, -1},
        {"the ball 600 to -z, the keeper at -500", -600.0f, -500.0f, 1},
    };
    for (const Case& c : cases) {
        int farTaken = 0;
        for (uint32_t seed = 1; seed <= 60; seed++) {
            SetUp();
            aiHolderLevel = 5;
            p->controlByte = 2;
            layBall(8150.0f, -28.0f, c.ballZ);
            mtPersons[12].pos[2] = c.keeperZ;
            mtPersons[14].pos[0] = 10000.0f;  // a player in the lane: no spread, only posts
            refresh();
            mtSetRandomSeed(spreadSeed(seed));
            actChooseShotAim(5);
            mtSetRandomSeed(spreadSeed(seed));
            mtRandom(4);  // the post look of a computer shooter (his facing is on the goal: unused)
            const int32_t k = mtRandom(5 + 9);
            if (k == 4 || k == 7) {
                EXPECT_EQ(p->strikeDir > 0 ? 1 : -1, c.farSign) << c.name << " seed " << seed;
                farTaken++;
            } else {
                EXPECT_LT(p->strikeDir, 0) << c.name << " seed " << seed;
            }
        }
        EXPECT_GT(farTaken, 0) << c.name;
    }
    aiHolderLevel = 3;
}

TEST_F(ShotAim, ComputerGaugeByHand) {
    struct Case {
        const char* name;
        uint8_t state;
        uint16_t curve;
        uint16_t strikeFacing;
        uint8_t flip;
        float ballX, keeperX;
        int32_t lo, hi;
    };
    // D is the ball's distance to the goal centre (13465, 0).
    const Case cases[] = {
        {"keeper's rush: full", 251, 0, 0, 0, 8150.0f, 13300.0f, 128, 128},
        {"free kick, curve 81: 7 x 8", 48, 81, 0, 0, 8150.0f, 13300.0f, 56, 56},
        {"free kick, straight: 8 x 8", 48, 0, 0, 0, 8150.0f, 13300.0f, 64, 64},
        {"free kick, curve 70: 8 less a draw", 48, 70, 0, 0, 8150.0f, 13300.0f, 56, 64},
        {"free kick kind 2, flipped, curve 81: 6", 48, 81, 2, 1, 8150.0f, 13300.0f, 48, 56},
        {"a clearance near the goal (D 1465): -40..-64", 10, 0, 0, 0, 12000.0f, 13300.0f, -64, -40},
        {"shot, keeper 1000 away, D' 3417", 4, 0, 0, 0, 8000.0f + 150.0f, 9000.0f, 8, 128},
    };
    for (const Case& c : cases) {
        SetUp();
        p->controlByte = 2;
        p->actionState = c.state;
        p->strikeFacing = c.strikeFacing;
        FreeKickFlipFlag = c.flip;
        mtBall->curveCounter = c.curve;
        mtPersons[12].pos[0] = c.keeperX;
        layBall(c.ballX, -28.0f, 0.0f);
        const int32_t v = actCpuShotPower(5);
        EXPECT_GE(v, c.lo) << c.name;
        EXPECT_LE(v, c.hi) << c.name;
    }
    FreeKickFlipFlag = 0;
}

// The draws of the gauge, replayed: a clearance far out and a shot close to
// the keeper.
TEST_F(ShotAim, ComputerGaugeDrawsInOrder) {
    p->controlByte = 2;
    // A clearance from x 4000: D 9465, D' 7417. hd 0 and sp 60: a one in
    // (9 + 3 + 1) draw picks the long divisor.
    p->actionState = ACT_10_CLEAR;
    layBall(4000.0f, -28.0f, 0.0f);
    for (uint32_t seed = 1; seed < 40; seed++) {
        mtSetRandomSeed(spreadSeed(seed));
        const int32_t got = actCpuShotPower(5);
        mtSetRandomSeed(spreadSeed(seed));
        const int32_t want = mtRandom(13) == 0 ? 7417 / (1536 - mtRandom(256)) - 24 : 7417 / (704 - mtRandom(64)) - 16;
        ASSERT_EQ(got, want) << seed;
    }
    // A shot 1000 from the keeper, D' 3417 < 5120: four in five give 8 + 8 x (0..2).
    p->actionState = ACT_4_SHOT;
    mtPersons[12].pos[0] = 9000.0f;
    layBall(8150.0f, -28.0f, 0.0f);
    int near = 0;
    for (uint32_t seed = 1; seed < 40; seed++) {
        mtSetRandomSeed(spreadSeed(seed));
        const int32_t got = actCpuShotPower(5);
        mtSetRandomSeed(spreadSeed(seed));
        if (mtRandom(5) != 0) {
            EXPECT_EQ(got, 8 + 8 * mtRandom(3)) << seed;
            near++;
        }
    }
    EXPECT_GT(near, 20);
}

// E worked by hand: power 60 gives (99 - 60) x 16 = 624, base 100, accuracy
// 80 with a turn of 10 adds (18 - 3) x 10 = 150: 874, the vertical-speed
// chance switched off by param[7] bit 23.
TEST_F(ShotAim, SpreadByHand) {
    struct Case {
        const char* name;
        uint8_t kickAlter, flags;
        int32_t base, kickRunSpeed;
        int32_t e;
        uint32_t accuracyRaw = 86;
    };
    const Case cases[] = {
        {"plain", 0, 0, 100, 0, 874},
        {"placed shot: x 1.2", 2, 0, 100, 0, 1048},
        {"chip: run / 200 + x 1.2 + 4", 1, 0, 100, 2000, 10 + 1048 + 4},
        {"open-goal flag alone: x 0.7", 0, 2, 100, 0, 611},
        {"past 16 bits: taken signed", 0, 0, 40000 - 774 + 100, 0, int16_t(40000 + 100)},
        // Accuracy 48: the turn costs (18 - 1) x 10.
        {"poor accuracy", 0, 0, 100, 0, 624 + 100 + 170, 64},
    };
    for (const Case& c : cases) {
        SetUp();
        abilities(c.accuracyRaw, 72, 93);
        mtPersonSquad(p)->ability[7] |= 1u << 23;
        // Balance 127: the pressure test's escape chance always succeeds (unpressed, one draw).
        mtPersonSquad(p)->ability[1] |= 127u;
        p->distTo[mtGroupFirstPerson(1 - p->side)] = 0xFFFFFFFFu;  // the opposing keeper far off
    taiSideActivePair[1][0] = 15;  // the opposing active person: far off, no balance
    p->distTo[15] = 0xFFFFFFFFu;
    mtPersonSquad(&mtPersons[15])->ability[1] &= ~127u;
        taiSideActivePair[1][0] = 15;  // the opposing active person: far off, no balance
        p->distTo[15] = 0xFFFFFFFFu;
        mtPersonSquad(&mtPersons[15])->ability[1] &= ~127u;
        p->actionState = ACT_4_SHOT;
        p->stateAux = 10;
        p->kickAlter = c.kickAlter;
        p->kickBytes[1] = c.flags;
        p->kickRunSpeed = c.kickRunSpeed;
        p->strikeDir = 0;
        BallTouchTimer = 1000.0f;  // long after the reception
        const uint32_t seed = mtGetRandomSeed();
        const uint16_t got = actShotSpread(5, c.base, 200);
        mtSetRandomSeed(seed);
        mtChance(1);  // the pressure test's escape chance
        // The ball at (8150, 0) aims along 0 at (13481, 0).
        EXPECT_EQ(got, uint16_t(mtRandomSpread(c.e))) << c.name;
    }
}

// A full gauge (above 240) struck at full run (6400 or more) widens the
// spread by half the run above 6400 and by (163 - accuracy) x gauge x 8 /
// 256; a gauge of 240 or a slower run adds nothing. The plain error of the
// set-up is 874, its accuracy 80.
TEST_F(ShotAim, AFullGaugeAtFullRunWidensTheSpread) {
    struct Case {
        int32_t kickRunSpeed, gauge;
        int32_t e;
    };
    const Case cases[] = {
        {6400, 241, 874 + 83 * 241 * 8 / 256},
        {6399, 241, 874},
        {6400, 240, 874},
        {6600, 300, 874 + 100 + 83 * 300 * 8 / 256},
        {6900, 255, 874 + 250 + 83 * 255 * 8 / 256},
    };
    for (const Case& c : cases) {
        SetUp();
        abilities(86, 72, 93);
        mtPersonSquad(p)->ability[7] |= 1u << 23;
        mtPersonSquad(p)->ability[1] |= 127u;  // never pressed: one escape draw
        p->distTo[mtGroupFirstPerson(1 - p->side)] = 0xFFFFFFFFu;
        taiSideActivePair[1][0] = 15;
        p->distTo[15] = 0xFFFFFFFFu;
        mtPersonSquad(&mtPersons[15])->ability[1] &= ~127u;
        p->actionState = ACT_4_SHOT;
        p->stateAux = 10;
        p->kickAlter = 0;
        p->kickBytes[1] = 0;
        p->kickRunSpeed = c.kickRunSpeed;  // below (576 - 0) x 12: no drag toward the run
        p->strikeDir = 0;
        BallTouchTimer = 1000.0f;
        const uint32_t seed = mtGetRandomSeed();
        const uint16_t got = actShotSpread(5, 100, c.gauge);
        mtSetRandomSeed(seed);
        mtChance(1);
        EXPECT_EQ(got, uint16_t(mtRandomSpread(c.e))) << c.kickRunSpeed << " at " << c.gauge;
    }
}

// The place button asks for a placed shot in a shot only: a forced shot
// (the keeper's rush) or another kick never becomes one.
TEST_F(ShotAim, PlacedShotOnlyInAShotOfHisOwn) {
    struct Case {
        uint8_t state;
        int placed;
    };
    const Case cases[] = {{ACT_4_SHOT, 1}, {ACT_251_FORCED_SHOT, 0}, {ACT_10_CLEAR, 0}};
    for (const Case& c : cases) {
        SetUp();
        p->controlByte = 0;
        p->controllerSlot = 0;
        p->actionState = c.state;
        p->actionStep = 7;
        p->kickAlter = 0;
        p->commandWord = 0x800;
        EXPECT_EQ(actReqPlacedShot(5, 0), c.placed) << int(c.state);
        EXPECT_EQ(int(p->kickAlter), c.placed ? 2 : 0) << int(c.state);
    }
}

// A computer with the ability to place it places a shot at a keeper off his
// line on a draw of one in six; one in three when the keeper's loose ball
// came off him after this player's touch; one in two with the placing habit
// (the top bit of his fifth word). The draws are replayed in order.
TEST_F(ShotAim, ComputerPlacedShotChanceByTheLastTouches) {
    struct Case {
        const char* what;
        bool habit, held, afterHim;
        uint32_t n;
    };
    const Case cases[] = {
        {"a keeper off his line", false, false, false, 6},
        {"the keeper's touch after his", false, false, true, 3},
        {"the keeper's touch after his, the ball held", false, true, true, 6},
        {"the placing habit", true, false, true, 2},
    };
    for (const Case& c : cases) {
        int placed = 0;
        for (uint32_t seed = 1; seed <= 60; seed++) {
            SetUp();
            abilities(86, 72, 93);
            mtPersonSquad(p)->ability[6] = 83;
            if (c.habit) mtPersonSquad(p)->ability[5] |= 0x80000000u;
            p->controlByte = 2;
            p->actionState = ACT_4_SHOT;
            p->kickAlter = 0;
            p->kickMode = 0;
            mtPersons[12].pos[0] = 9000.0f;  // 4465 off his line, 850 from the shooter
            mtPersons[12].pos[2] = 3000.0f;  // and 3000 aside: farther than 1280
            refresh();
            mtClearLastTouchers();
            mtPushLastToucher(c.afterHim ? 5u : 7u);
            mtPushLastToucher(12);
            BallHolder = c.held ? 12 : 0;
            mtSetRandomSeed(seed * 104729u);
            const int got = actReqPlacedShot(5, 0);
            mtSetRandomSeed(seed * 104729u);
            const int want = mtRandom(c.n) == 0 ? 1 : 0;
            EXPECT_EQ(got, want) << c.what << " seed " << seed;
            placed += got;
        }
        EXPECT_GT(placed, 0) << c.what;
        BallHolder = 0;
    }
}

// A direct free kick of the second kind loses a step of its gauge on the
// even chance only when it is flipped: unflipped, a curve above 80 always
// gives 7 steps of 8.
TEST_F(ShotAim, FreeKickGaugeLosesAStepOnlyWhenFlipped) {
    struct Case {
        uint8_t flip;
        int32_t lo, hi;
    };
    const Case cases[] = {{0, 56, 56}, {1, 48, 56}};
    for (const Case& c : cases) {
        int low = 0;
        for (uint32_t seed = 1; seed <= 40; seed++) {
            SetUp();
            p->controlByte = 2;
            p->actionState = ACT_48_SET_PIECE_TAKER;
            p->strikeFacing = 2;
            FreeKickFlipFlag = c.flip;
            mtBall->curveCounter = 81;
            mtSetRandomSeed(seed * 104729u);
            const int32_t v = actCpuShotPower(5);
            EXPECT_GE(v, c.lo) << int(c.flip) << " seed " << seed;
            EXPECT_LE(v, c.hi) << int(c.flip) << " seed " << seed;
            low += v == 48;
        }
        if (c.flip) {
            EXPECT_GT(low, 0);
        }
    }
    FreeKickFlipFlag = 0;
}

// A computer in the aimed kick mode, or whose chip was just cancelled,
// never places the shot; a pad player off the ball's line places it without
// the wind-up starting again.
TEST_F(ShotAim, PlacedShotNeverInTheKickModeAndNoRestartOffTheBallLine) {
    for (uint32_t seed = 1; seed <= 60; seed++) {
        SetUp();
        abilities(86, 72, 93);
        mtPersonSquad(p)->ability[6] = 83;
        mtPersonSquad(p)->ability[5] |= 0x80000000u;  // the placing habit: one in two
        p->controlByte = 2;
        p->actionState = ACT_4_SHOT;
        p->kickAlter = 0;
        p->kickMode = 1;
        mtPersons[12].pos[0] = 9000.0f;
        refresh();
        mtSetRandomSeed(seed * 104729u);
        EXPECT_EQ(actReqPlacedShot(5, 0), 0) << "kick mode, seed " << seed;
    }
    struct Case {
        const char* what;
        uint16_t moveDir, ballDir;
        uint16_t step;  // after the request, from step 7
    };
    SetUp();
    const uint16_t toBall = p->angleToBall;
    const Case cases[] = {
        {"running along the ball's travel", toBall, toBall, 2},
        {"the ball's travel off his run and its bearing", uint16_t(toBall + 9 * 256), uint16_t(toBall + 18 * 256), 7},
        {"off his run but along its bearing", uint16_t(toBall + 9 * 256), toBall, 2},
    };
    for (const Case& c : cases) {
        SetUp();
        p->controlByte = 0;
        p->controllerSlot = 0;
        p->actionState = ACT_4_SHOT;
        p->actionStep = 7;
        p->kickAlter = 0;
        p->commandWord = 0x800;
        p->moveDir = c.moveDir;
        mtBall->dir = c.ballDir;
        ASSERT_EQ(p->angleToBall, toBall) << c.what;
        EXPECT_EQ(actReqPlacedShot(5, 1), 1) << c.what;
        EXPECT_EQ(p->actionStep, c.step) << c.what;
    }
}

// The accurate shot's gauge, a keeper between 1024 and 3072 away: with the
// ball loose a holder of level 4 adds 16 and one of level 5 adds 24 to what
// level 3 gives on the same draws; with the ball held no level adds anything.
TEST_F(ShotAim, AccurateGaugeBonusByLevelWithTheBallLoose) {
    for (const uint8_t holder : {uint8_t(0), uint8_t(5)}) {
        for (uint32_t seed = 1; seed <= 20; seed++) {
            int32_t v[6] = {};
            for (int level = 3; level <= 5; level++) {
                SetUp();
                p->controlByte = 2;
                p->actionState = ACT_4_SHOT;
                mtPersons[12].pos[0] = 10150.0f;  // 2000 ahead of the ball
                mtPersons[12].pos[2] = 0.0f;
                refresh();
                aiHolderLevel = uint8_t(level);
                BallHolder = holder;
                mtSetRandomSeed(spreadSeed(seed));
                v[level] = actCpuShotPower(5);
            }
            BallHolder = 0;
            const int32_t add4 = holder ? 0 : 16, add5 = holder ? 0 : 24;
            ASSERT_LE(v[3] + 24, 112) << "below the cap";
            EXPECT_EQ(v[4], v[3] + add4) << "holder " << int(holder) << " seed " << seed;
            EXPECT_EQ(v[5], v[3] + add5) << "holder " << int(holder) << " seed " << seed;
        }
    }
}

TEST_F(ShotAim, FastRunDragsTheSpreadTowardTheRun) {
    abilities(86, 72, 93);
    mtPersonSquad(p)->ability[7] |= 1u << 23;
    mtPersonSquad(p)->ability[1] |= 127u;  // never pressed: the escape chance always succeeds
    p->distTo[mtGroupFirstPerson(1 - p->side)] = 0xFFFFFFFFu;  // the opposing keeper far off
    taiSideActivePair[1][0] = 15;  // the opposing active person: far off, no balance
    p->distTo[15] = 0xFFFFFFFFu;
    mtPersonSquad(&mtPersons[15])->ability[1] &= ~127u;
    p->actionState = ACT_4_SHOT;
    p->stateAux = 10;
    p->kickRunSpeed = 7000;  // above (576 - 0) x 12
    p->moveDir = 16384;
    BallTouchTimer = 1000.0f;
    for (uint32_t seed = 1; seed < 30; seed++) {
        mtSetRandomSeed(spreadSeed(seed));
        const uint16_t got = actShotSpread(5, 100, 200);
        mtSetRandomSeed(spreadSeed(seed));
        mtChance(1);  // the pressure test's escape chance
        // a = 0 lies on the negative side of the run: the error adds.
        const uint16_t want = mtRandom(4) != 0 ? uint16_t(mtRandom(874)) : uint16_t(mtRandomSpread(874));
        ASSERT_EQ(got, want) << seed;
    }
}

TEST_F(ShotAim, WindUpRequests) {
    struct Case {
        const char* name;
        uint8_t state, resume, alter;
        uint32_t held, pressed;
        uint16_t ballDir;  // the ball's travel; 32768 comes at the shooter
        int chip, cut, runOff;
        uint8_t alterAfter;
        uint16_t stepAfter;
    };
    const Case cases[] = {
        {"chip held in the shot: restarts the wind-up", 4, 255, 0, 0x400, 0, 0, 1, 0, 0, 1, 2},
        {"chip held with the ball across the run: no restart", 4, 255, 0, 0x400, 0, 32768, 1, 0, 0, 1, 7},
        {"chip on a buffered shot", 1, 4, 0, 0x400, 0, 0, 1, 0, 0, 1, 2},
        {"chip after a placed shot: no", 4, 255, 2, 0x400, 0, 0, 0, 0, 0, 2, 7},
        {"chip outside a shot: no", 8, 255, 0, 0x400, 0, 0, 0, 0, 0, 0, 7},
        {"cut pressed: clears the alteration", 4, 255, 1, 0, 0x200, 0, 0, 1, 0, 0, 2},
        {"cut only held: no", 4, 255, 0, 0x200, 0, 0, 0, 0, 0, 0, 7},
        {"both run-off bits held: run", 4, 255, 0, 0xA00, 0, 0, 0, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        p->actionState = c.state;
        p->actionStep = 7;
        p->resumeState = c.resume;
        p->kickAlter = c.alter;
        p->heldWord = c.held;
        p->commandWord = c.pressed;
        p->waitCount = 9;
        mtBall->dir = c.ballDir;
        EXPECT_EQ(actReqChip(5, 1), c.chip) << c.name;
        EXPECT_EQ(actReqCutWindUp(5, 1), c.cut) << c.name;
        EXPECT_EQ(actReqRunOff(5), c.runOff) << c.name;
        EXPECT_EQ(p->kickAlter, c.alterAfter) << c.name;
        EXPECT_EQ(p->actionStep, c.stepAfter) << c.name;
        if (c.cut) {
            EXPECT_TRUE(p->kickBytes[1] & 4) << c.name;
        }
        if (c.runOff) {
            EXPECT_EQ(p->actionState, ACT_1_RUN) << c.name;
        }
    }
}

// A computer person never places a shot with both the ability r6 and the
// shot power below 59; with the power at 60 the keeper off his line gets
// one on the one-in-six draw.
TEST_F(ShotAim, ComputerPlacedShotNeedsTheAbility) {
    struct Case {
        const char* name;
        uint32_t r6raw, spRaw;
        bool ever;
    };
    // Raw 83 rescales (floor 40) to 71, 75 to 58; raw 70 (floor 30) to 57,
    // 71 to 58, 72 to 60. Each must reach 59 (99 less it at most 40).
    const Case cases[] = {{"both below 59", 60, 70, false}, {"power 58", 60, 71, false}, {"power 60", 60, 72, true},
                          {"r6 58", 75, 70, false}, {"r6 71", 83, 70, true}};
    for (const Case& c : cases) {
        int placed = 0;
        for (uint32_t seed = 1; seed <= 200; seed++) {
            SetUp();
            abilities(86, c.spRaw, 93);
            mtPersonSquad(p)->ability[6] = c.r6raw;
            p->controlByte = 2;
            p->actionState = ACT_4_SHOT;
            mtPersons[12].pos[0] = 9000.0f;  // 4465 off his goal line's centre
            refresh();
            mtSetRandomSeed(seed * 104729u);
            placed += actReqPlacedShot(5, 0);
        }
        if (c.ever) EXPECT_GT(placed, 10) << c.name;
        else EXPECT_EQ(placed, 0) << c.name;
    }
}

// The shot gauge of a computer within 2048 of the keeper, too far for the
// four-in-five short shot and, with technique above accuracy, never the
// accurate-shot branch (only its chance is drawn), replayed draw by draw from
// the rules: the one-in-four look at a keeper on the ball's line, the
// one-in-two soft shot, the one-in-three placed shot along a clear lane, else
// the long gauge; below level 4 the long gauge's failed power chance and the
// bonus for a goal ahead (technique and the second kick ability, floor 40).
TEST_F(ShotAim, ComputerGaugeNearTheKeeperDrawsInOrder) {
    struct Case {
        const char* name;
        float keeperX, keeperZ;
        int level;
        bool onLine;  // within 12/256 of a turn of the ball's line
        bool placedSome;
    };
    // The shooter at (8000, 0), the ball at (8150, 0) moving along 0: D 5315,
    // D' 3267. 1500 off at 12.5/256 and 13.5/256 of a turn from the ball's
    // line the keeper reads 12 (on it) and 13 (off it).
    const Case cases[] = {
        {"keeper 1500 ahead on the ball's line, level 4", 9500.0f, 0.0f, 4, true, false},
        {"keeper 1500 to the side, level 4", 8000.0f, 1500.0f, 4, false, true},
        {"keeper 1500 ahead on the ball's line, level 3", 9500.0f, 0.0f, 3, true, false},
        {"keeper 1500 to the side, level 3", 8000.0f, 1500.0f, 3, false, true},
        {"keeper 12/256 off the ball's line", 8000.0f + 1429.7f, 453.6f, 4, true, false},
        {"keeper 13/256 off the ball's line", 8000.0f + 1418.5f, 488.0f, 4, false, false},
    };
    constexpr int32_t kD = 3267;
    for (const Case& c : cases) {
        int looked = 0, placed = 0, bonus = 0;
        for (uint32_t seed = 1; seed <= 400; seed++) {
            SetUp();
            abilities(86, 72, 93);  // sh 80, sp 60, st 90: technique above accuracy
            mtPersonSquad(p)->ability[6] = 70u << 7;  // p6 = (70 - 40) x 100 / 60 = 50
            aiHolderLevel = c.level;
            p->controlByte = 2;
            p->actionState = ACT_4_SHOT;
            mtPersons[12].pos[0] = c.keeperX;
            mtPersons[12].pos[2] = c.keeperZ;
            refresh();
            mtBall->dir = 0;
            const bool onLine = mtAngleDiffAbs(p->angleTo[12], 0) <= 12;
            ASSERT_EQ(onLine, c.onLine) << c.name << ": " << mtAngleDiffAbs(p->angleTo[12], 0) << "/256 off";
            const bool blocked = taiOppBlocksFromPerson(5, 0, 40, p->oppGoalDist2) != 0;
            mtSetRandomSeed(spreadSeed(seed));
            const int32_t got = actCpuShotPower(5);
            mtSetRandomSeed(spreadSeed(seed));
            mtChance(80);  // the accurate shot's chance: st 90 is not below sh 80
            int32_t v;
            bool done = false;
            if (mtRandom(4) == 0 && onLine) {
                v = kD / 2048 + 80;
                looked++;
            } else if (mtRandom(2) == 0) {
                v = 8;
            } else if (mtRandom(3) == 0 && !blocked) {
                v = 8 + 8 * mtRandom(3);
                placed++;
            } else {
                v = 8 * kD / (1280 - mtRandom(96)) + 40;
                if (c.level < 4) v += 8 * mtRandom(6);
                else v += 8 * mtRandom(4);
                if (c.level >= 4) done = true;
                else if (!mtChance(int16_t(60 + 10 * c.level))) v = mtRandom(2) == 0 ? 8 : v + 40;
            }
            if (!done && c.level < 4 && mtChance(90) && mtChance(50)) {
                v += 16;  // the goal straight ahead of his facing
                bonus++;
            }
            ASSERT_EQ(got, std::min(v, 112)) << c.name << " seed " << seed;
        }
        if (c.onLine) {
            EXPECT_GT(looked, 0) << c.name;
        } else {
            EXPECT_EQ(looked, 0) << c.name;
        }
        if (c.placedSome) {
            EXPECT_GT(placed, 0) << c.name;
        }
        if (c.level < 4) {
            EXPECT_GT(bonus, 0) << c.name;
        }
    }
    aiHolderLevel = 3;
}

// Close to the keeper a computer places the shot only while the keeper is
// down, diving at his feet or coming out; standing on his line (within 3072
// of its centre) he gets no placed shot at all.
TEST_F(ShotAim, ComputerPlacedShotAtCloseRangeNeedsTheKeeperCommitted) {
    struct Case {
        const char* name;
        uint8_t keeperState;
        bool ever;
    };
    const Case cases[] = {
        {"keeper standing", ACT_0_STAND, false},
        {"keeper knocked down", ACT_16_KNOCKED_DOWN, true},
        {"keeper in the feet dive", GK_145_FEET_DIVE, true},
        {"keeper coming out", GK_157_COME_OUT, true},
    };
    for (const Case& c : cases) {
        int placed = 0;
        for (uint32_t seed = 1; seed <= 120; seed++) {
            SetUp();
            abilities(86, 72, 93);  // sp 60: the ability allows it
            p->controlByte = 2;
            p->actionState = ACT_4_SHOT;
            p->pos[0] = 12400.0f;  // 900 from the keeper, the keeper 165 off his line's centre
            layBall(12550.0f, -28.0f, 0.0f);
            mtPersons[12].actionState = c.keeperState;
            refresh();
            mtSetRandomSeed(spreadSeed(seed));
            placed += actReqPlacedShot(5, 0);
        }
        if (c.ever) EXPECT_GT(placed, 10) << c.name;
        else EXPECT_EQ(placed, 0) << c.name;
    }
}

// Under pressure (here a body contact) the spread grows by power x 2048 /
// (accuracy + 256 + a draw below the balance, floor 50): balance raw 80 is
// 60, so the draw runs 0..59. The rest is SpreadByHand's plain 874.
TEST_F(ShotAim, SpreadUnderPressureGrowsByTheBalanceDraw) {
    for (uint32_t seed = 1; seed < 40; seed++) {
        SetUp();
        abilities(86, 72, 93);
        mtPersonSquad(p)->ability[7] |= 1u << 23;
        mtPersonSquad(p)->ability[1] = (mtPersonSquad(p)->ability[1] & ~127u) | 80u;
        p->distTo[mtGroupFirstPerson(1 - p->side)] = 0xFFFFFFFFu;  // the opposing keeper far off
        p->contactFlag = 1;
        p->actionState = ACT_4_SHOT;
        p->stateAux = 10;
        p->kickAlter = 0;
        p->kickBytes[1] = 0;
        p->kickRunSpeed = 0;
        p->strikeDir = 0;
        BallTouchTimer = 1000.0f;
        mtSetRandomSeed(spreadSeed(seed));
        const uint16_t got = actShotSpread(5, 100, 200);
        mtSetRandomSeed(spreadSeed(seed));
        const int32_t e = 874 + 200 * 2048 / (80 + 256 + mtRandom(60));
        ASSERT_EQ(got, uint16_t(mtRandomSpread(e))) << seed;
    }
}

// The keeper's reaction never falls below -8 steps, however far he stands.
TEST_F(ShotAim, KeeperReactionFloor) {
    for (uint32_t seed = 1; seed <= 20; seed++) {
        SetUp();
        p->pos[0] = -8000.0f;  // 21300 from the keeper
        layBall(-7850.0f, -28.0f, 0.0f);
        mtBall->speed = 20000;
        p->actionState = ACT_4_SHOT;
        mtSetRandomSeed(spreadSeed(seed));
        actAfterShot(5, 4);
        EXPECT_EQ(BallTouchTimer, -8.0f) << seed;
        EXPECT_EQ(LastKickKind, 4);
        EXPECT_EQ(ShotReboundMark, 255);
    }
}

// Near the keeper (no distance term) the reaction gains 2 steps when the
// ball leaves nearer the shooter's reference direction than the goal lies,
// and an altered shot in the shot state gains the 2 whatever its line; a
// ball more than 63 off the facing costs 1 to 3 steps. The same seed on
// each side of a pair takes the same draws, so the pairs differ by the rule
// alone. The ball leaves above 544, where no team-mate screens the keeper.
TEST_F(ShotAim, KeeperReactionByTheShotsLine) {
    struct Shot {
        uint8_t state;
        uint8_t alter;
        int ballOff, refOff;  // off the facing (which is on the goal), in 256ths
    };
    struct Case {
        const char* name;
        Shot a, b;
        int lo, hi;      // b's reaction less a's
        int aLo, aHi;    // a's own reaction: 0..1 drawn, 2 less 8192 / 4096, and the line
    };
    const Case cases[] = {
        {"the ball nearer the reference than the goal", {4, 0, 20, 0}, {4, 0, 20, 40}, 2, 2, 0, 2},
        {"the goal nearer the reference: nothing", {4, 0, 20, 0}, {4, 0, 20, -10}, 0, 0, 0, 2},
        {"an altered shot in the shot state", {4, 0, 20, 0}, {4, 1, 20, 0}, 2, 2, 0, 2},
        {"an altered shot gains the 2 once", {4, 0, 20, 40}, {4, 1, 20, 40}, 0, 0, 2, 4},
        {"an alteration outside the shot state is none", {1, 0, 20, 0}, {1, 1, 20, 0}, 0, 0, 0, 2},
        {"a ball more than 63 off the facing", {4, 0, 63, 63}, {4, 0, 64, 64}, -3, -1, 2, 3},
        {"the free-kick shot: the line counts nothing", {48, 0, 0, 0}, {48, 0, 70, 40}, 0, 0, 0, 1},
    };
    auto react = [&](const Shot& s, uint32_t seed) {
        SetUp();
        p->pos[0] = 11000.0f;  // 2300 from the keeper: no distance term
        layBall(11150.0f, -600.0f, 0.0f);
        p->facing = p->oppGoalDir;
        p->actionState = s.state;
        p->kickAlter = s.alter;
        p->refDir = uint16_t(p->oppGoalDir + s.refOff * 256);
        mtBall->dir = uint16_t(p->facing + s.ballOff * 256);
        mtBall->speed = 8192;  // 2 steps off
        mtSetRandomSeed(spreadSeed(seed));
        actAfterShot(5, 4);
        return int(BallTouchTimer);
    };
    for (const Case& c : cases) {
        bool lowSeen = false, highSeen = false, aLowSeen = false, aHighSeen = false;
        for (uint32_t seed = 1; seed <= 24; seed++) {
            const int ra = react(c.a, seed), rb = react(c.b, seed);
            EXPECT_GE(rb - ra, c.lo) << c.name << " seed " << seed;
            EXPECT_LE(rb - ra, c.hi) << c.name << " seed " << seed;
            lowSeen = lowSeen || rb - ra == c.lo;
            highSeen = highSeen || rb - ra == c.hi;
            EXPECT_GE(ra, c.aLo) << c.name << " seed " << seed;
            EXPECT_LE(ra, c.aHi) << c.name << " seed " << seed;
            aLowSeen = aLowSeen || ra == c.aLo;
            aHighSeen = aHighSeen || ra == c.aHi;
        }
        EXPECT_TRUE(lowSeen && highSeen) << c.name;
        EXPECT_TRUE(aLowSeen && aHighSeen) << c.name;
    }
    // Past 15 e + 2560 (e = 99 less the accuracy: -1 here) a step is lost
    // for each further 4 e + 640: 2545 + 636 x 3 = 4453 is the third, one
    // short of it the second.
    for (uint32_t seed = 1; seed <= 8; seed++) {
        int r[3];
        const float xs[3] = {11000.0f, 13300.0f - 4452.0f, 13300.0f - 4453.0f};
        for (int i = 0; i < 3; i++) {
            SetUp();
            p->pos[0] = xs[i];
            layBall(xs[i] + 150.0f, -600.0f, 0.0f);
            p->facing = p->refDir = p->oppGoalDir;
            p->actionState = ACT_4_SHOT;
            mtBall->dir = p->facing;
            mtBall->speed = 8192;
            mtSetRandomSeed(spreadSeed(seed));
            actAfterShot(5, 4);
            r[i] = int(BallTouchTimer);
        }
        EXPECT_EQ(r[0] - r[1], 2) << seed;
        EXPECT_EQ(r[0] - r[2], 3) << seed;
    }
    // Far out, or near with a ball at 13 x 4096 (-11 to -9 drawn), the floor
    // comes first and the line's 2 after it.
    for (uint32_t seed = 1; seed <= 16; seed++) {
        const bool far = seed <= 8;
        SetUp();
        p->pos[0] = far ? -8000.0f : 11000.0f;  // 21300 or 2300 from the keeper
        layBall(p->pos[0] + 150.0f, -600.0f, 0.0f);
        p->facing = p->oppGoalDir;
        p->actionState = ACT_4_SHOT;
        p->refDir = uint16_t(p->oppGoalDir + 40 * 256);
        mtBall->dir = uint16_t(p->facing + 20 * 256);
        mtBall->speed = far ? 20000 : 13 * 4096;
        mtSetRandomSeed(spreadSeed(seed));
        actAfterShot(5, 4);
        EXPECT_EQ(BallTouchTimer, -6.0f) << seed;
    }
}

}  // namespace

namespace {

// Persons of the keeper's side standing on the keeper's line of sight.
class Screened : public ShotAim {
protected:
    MotionCtrl others[3]{};
    void place(int index, int slot, float x, float z) {
        others[slot].active = 1;
        mtPersons[index].motion = &others[slot];
        mtPersons[index].pos[0] = x;
        mtPersons[index].pos[2] = z;
    }
    void TearDown() override {
        for (int i = 12; i <= 22; i++) mtPersons[i].motion = nullptr;
        ShotAim::TearDown();
    }
};

TEST_F(Screened, KeeperScreenedAlongHisLook) {
    struct Case {
        const char* name;
        float x, z, ballY, laterY;  // laterY: the height from prediction step 1 on
        uint32_t look;
        int want;
    };
    const Case cases[] = {
        {"a defender straight along the look", 12000.0f, 0.0f, -28.0f, -28.0f, 32768, 1},
        {"the look turned off him", 12000.0f, 0.0f, -28.0f, -28.0f, 32768 + 16 * 256, 0},
        {"beside the look (17 degrees)", 12000.0f, 400.0f, -28.0f, -28.0f, 32768, 0},
        {"farther than the ball", 7000.0f, 0.0f, -28.0f, -28.0f, 32768, 0},
        {"a ball above 544: nobody screens", 12000.0f, 0.0f, -600.0f, -600.0f, 32768, 0},
        {"only the height now counts: rising above 544 later", 12000.0f, 0.0f, -28.0f, -600.0f, 32768, 1},
        {"only the height now counts: dropping below 544 later", 12000.0f, 0.0f, -600.0f, -28.0f, 32768, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        place(12, 0, 13300.0f, 0.0f);
        place(14, 1, c.x, c.z);
        mtPersons[12].stateWordC = 0xABCD0000u | c.look;  // only the low half is the angle
        layBall(8150.0f, c.ballY, 0.0f);
        for (int i = 1; i < BALL_PREDICT_STEPS; i++) mtBall->predY[i] = c.laterY;
        EXPECT_EQ(actKeeperScreened(5), c.want) << c.name;
        for (int i = 12; i <= 22; i++) mtPersons[i].motion = nullptr;
    }
}

// A keeper screened by a team-mate on his look reacts 6 to 8 steps later
// than with the same shot over the screen (the same seed: the same draws
// before the cut).
TEST_F(Screened, AScreenedKeeperReactsLater) {
    bool six = false, eight = false;
    for (uint32_t seed = 1; seed <= 24; seed++) {
        int r[2];
        for (int low = 0; low < 2; low++) {
            SetUp();
            p->pos[0] = 11000.0f;  // near the keeper: no distance term
            place(12, 0, 13300.0f, 0.0f);
            place(14, 1, 12000.0f, 0.0f);
            mtPersons[12].stateWordC = 32768;  // his look runs back along the shot's line
            layBall(11150.0f, low ? -28.0f : -600.0f, 0.0f);
            p->facing = p->refDir = p->oppGoalDir;
            p->actionState = ACT_4_SHOT;
            mtBall->dir = p->facing;
            mtBall->speed = 8192;
            ASSERT_EQ(actKeeperScreened(5), low) << seed;
            mtSetRandomSeed(spreadSeed(seed));
            actAfterShot(5, 4);
            r[low] = int(BallTouchTimer);
            for (int i = 12; i <= 22; i++) mtPersons[i].motion = nullptr;
        }
        EXPECT_GE(r[0] - r[1], 6) << seed;
        EXPECT_LE(r[0] - r[1], 8) << seed;
        six = six || r[0] - r[1] == 6;
        eight = eight || r[0] - r[1] == 8;
    }
    EXPECT_TRUE(six && eight);
}

// After the shot the nearer team-mate of the rebound point follows up, the
// shooter never, and the defenders' first active person goes to receive.
TEST_F(Screened, AfterShotSendsTheFollowUpAndTheDefender) {
    MotionCtrl mates[2]{};
    for (int k = 0; k < 2; k++) {
        mates[k].active = 1;
        mtPersons[6 + k].motion = &mates[k];
    }
    mtPersons[6].pos[0] = 11000.0f;  // near the rebound point
    mtPersons[7].pos[0] = 2000.0f;
    place(12, 0, 13300.0f, 1500.0f);
    place(13, 1, 12500.0f, 0.0f);
    layBall(8150.0f, -28.0f, 0.0f);
    mtBall->dir = 0;
    mtBall->speed = 20000;
    p->actionState = ACT_4_SHOT;
    actAfterShot(5, 4);
    EXPECT_EQ(mtPersons[6].actionState, ACT_27_RECEIVE_RUN);
    EXPECT_EQ(mtPersons[6].actionStep, 48);
    EXPECT_EQ(mtPersons[6].receiveStep, 48u);
    EXPECT_EQ(taiSideActivePair[0][1], 6);
    EXPECT_EQ(mtBall->contactCountdown, FrameStepTable[4]);  // the ball's next touch four frames on
    EXPECT_NE(FrameStepTable[4], FrameStepTable[5]);
    EXPECT_NE(mtPersons[7].actionState, ACT_27_RECEIVE_RUN);
    EXPECT_EQ(p->actionState, ACT_4_SHOT);  // the shooter stays in his shot
    EXPECT_EQ(mtPersons[taiSideActivePair[1][0]].actionState, ACT_27_RECEIVE_RUN);
    EXPECT_EQ(mtPersons[taiSideActivePair[1][0]].actionStep, 0);
    for (int k = 0; k < 2; k++) mtPersons[6 + k].motion = nullptr;
}

}  // namespace

namespace {

// A shot is blocked by body contact the shooter's balance does not hold, or
// by a striking opponent within 256; the blocked shooter staggers on a one
// in three draw.
TEST_F(Screened, ShotBlockedByContactOrAStrikingOpponent) {
    struct Case {
        const char* name;
        uint8_t contact;
        uint32_t balanceRaw;  // param[1] bits 0-6, floor 50
        uint8_t blockerState;
        float blockerX;
        int want;
    };
    const Case cases[] = {
        {"in contact, no balance", 1, 50, 1, 9000.0f, 1},
        {"no contact, blocker walking", 0, 50, 1, 8100.0f, 0},
        {"blocker striking within 256", 0, 100, 13, 8100.0f, 1},
        {"blocker striking 300 away", 0, 100, 55, 8300.0f, 0},
    };
    for (const Case& c : cases) {
        for (uint32_t seed = 1; seed <= 6; seed++) {
            SetUp();
            place(13, 0, c.blockerX, 0.0f);
            mtPersons[13].actionState = c.blockerState;
            mtPersonSquad(p)->ability[1] = c.balanceRaw;
            p->contactFlag = c.contact;
            p->actionState = ACT_4_SHOT;
            refresh();
            mtSetRandomSeed(spreadSeed(seed));
            const int got = actShotBlocked(5);
            EXPECT_EQ(got, c.want) << c.name;
            mtSetRandomSeed(spreadSeed(seed));
            if (c.contact) mtChance(0);  // the balance chance, drawn only in contact
            const bool stagger = got && mtRandom(3) == 0;
            EXPECT_EQ(p->actionState, stagger ? 20 : 4) << c.name << " seed " << seed;
            mtPersons[13].motion = nullptr;
        }
    }
}

// The evaluation of the blocker's challenge names a foul by its severity: a
// plain challenge (kind 0) with a severity goes to the referee as well as an
// obstruction (kind 3) does.
RefChallengeResult gBlockJudged;
int gBlockJudgements;
void watchBlock(int what, int, int, const RefChallengeResult& r) {
    if (what == 0) {
        gBlockJudged = r;
        gBlockJudgements++;
    }
}

TEST_F(Screened, BlockersChallengeWithASeverityIsRecordedAsAFoul) {
    int plainFouls = 0;
    for (uint32_t seed = 1; seed <= 12; seed++) {
        SetUp();
        refReset();
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        place(13, 0, 8100.0f, 0.0f);
        mtPersons[13].actionState = ACT_13_STRIKE;  // a striking blocker within 256
        mtPersons[13].facing = 32768;                // facing the shooter across the ball
        p->actionState = ACT_4_SHOT;
        refresh();
        gBlockJudgements = 0;
        refChallengeWatch = watchBlock;
        mtSetRandomSeed(spreadSeed(seed));
        EXPECT_EQ(actShotBlocked(5), 1) << "seed " << seed;
        refChallengeWatch = nullptr;
        ASSERT_EQ(gBlockJudgements, 1) << "seed " << seed;
        if (p->actionState == ACT_20_STAGGER) {
            EXPECT_EQ(p->actionStep, 16) << "the blocked shooter's stagger, seed " << seed;
        }
        const bool foul = gBlockJudged.severity != 0;
        EXPECT_EQ(refFoulIsPending() != 0, foul) << "seed " << seed << " severity " << gBlockJudged.severity;
        if (foul) {
            EXPECT_EQ(refFoul.offender, 13) << "seed " << seed;
            EXPECT_EQ(refFoul.victim, 5) << "seed " << seed;
            if (gBlockJudged.kind == 0) plainFouls++;
        }
        mtPersons[13].motion = nullptr;
    }
    EXPECT_GT(plainFouls, 0) << "a plain challenge with a severity among the draws";
    refReset();
}

}  // namespace
