// The small operations the action states share: turn rates of turning
// motions, speeds, kick cones, the front line, the variation draws, the pass
// receivers and the team-mate queries, targets and accessors.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cmath>
#include <string>

#include "match/actions/actions.h"
#include "match/actions/ballcontact.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/touch.h"
#include "match/control/motion/personops.h"
#include "match/control/motionsets.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/reach.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "support/freshreach.h"
#include "support/reset.h"
#include "support/locked.h"

namespace {

// A fresh reach record of the person: the meet frames its restore gives.
void storeReach(int person, int frames) { c9FreshReach(person, frames); }

}  // namespace

namespace {

class SupportOps : public ::testing::Test {
protected:
    MotionCtrl motions[MT_PERSONS]{};
    MotionHeader headers[4]{};
    PersonRecord* p = nullptr;
    void SetUp() override {
        c9Reset();
        mtPersonsReset();
        mtAssignPersonSides();
        sysMotionBankReset();
        ballStateReset();
        ballOwnerReset();
        mtFillFrameStepTable();
        mtRateByte = 60;
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        for (int i = 0; i < MT_PERSONS; ++i) {
            motions[i].active = 1;
            motions[i].motionId = MOTION_STAND;
            motions[i].speed = 1.0f;
            mtPersons[i].motion = &motions[i];
            mtPersons[i].squadSlot = uint8_t(i % 12);
            mtPersons[i].controlByte = 0;
            mtPersons[i].pos[0] = float(i) * 100.0f - 1000.0f;
            mtPersons[i].pos[2] = 8000.0f;
        }
        // Every player may take part: the nearest-pair searches pass over the unusable.
        for (SquadParamRecord& sq : mtSquad) sq.usable = 1;
        p = &mtPersons[5];
        p->topSpeed = 6400;
        for (auto& pair : taiSideActivePair) pair[0] = pair[1] = 255;
        for (auto& pair : SideNearestPair) pair[0] = pair[1] = 255;
    }
    void TearDown() override {
        for (auto& q : mtPersons) q.motion = nullptr;
        mtRateByte = 0;
        LevelSetting = 0;
        sysMotionBankReset();
    }
    void play(int id, int frames, float frame, float speed) {
        sysMotionBankPtr->frameCount[id] = frames;
        motions[5].motionId = uint16_t(id);
        motions[5].frame = frame;
        motions[5].speed = speed;
    }
    static uint32_t seedAfter(uint32_t seed, int draws) {
        mtSetRandomSeed(seed);
        for (int i = 0; i < draws; ++i) mtRandom(2);
        const uint32_t s = mtGetRandomSeed();
        mtSetRandomSeed(seed);
        return s;
    }
};

// Turn rates divide by frame counts taken from the motion: a motion with no
// frames left to turn in answers 0 instead of dividing by zero.
TEST_F(SupportOps, TurnRatesAndMotionsWithNoFramesLeft) {
    struct Case {
        const char* name;
        int frames;      // the motion's length
        float frame;     // where it plays
        float speed;
        uint16_t event;  // header event frame (units of 2 frames)
        int32_t ofMotion, forMotion, toDir, afterEvent;  // 90 degrees; toDir to 16384 from 0
    };
    const Case cases[] = {
        // 90 x 182 = 16380 over 30 frames; 16384 over the 20 left; 16380 over 30 - 2 x 5.
        {"30 frames, at 10", 30, 10.0f, 1.0f, 5, 546, 546, 819, 819},
        {"at double speed", 30, 10.0f, 2.0f, 5, 546, 1092, 1638, 1638},
        {"no frames at all", 0, 0.0f, 1.0f, 0, 0, 0, 0, 0},
        {"at its last frame", 30, 30.0f, 1.0f, 5, 546, 546, 0, 819},
        {"event at the end", 30, 10.0f, 1.0f, 15, 546, 546, 819, 0},
        {"event past the end", 30, 10.0f, 1.0f, 20, 546, 546, 819, 0},
        {"event past the end at double speed", 30, 10.0f, 2.0f, 20, 546, 1092, 1638, 0},
    };
    for (const Case& c : cases) {
        headers[0].eventFrame = c.event;
        sysMotionBankPtr->headers[300] = &headers[0];
        play(300, c.frames, c.frame, c.speed);
        p->facing = 0;
        EXPECT_EQ(plTurnPerFrameOfMotion(300, 90), c.ofMotion) << c.name;
        EXPECT_EQ(plTurnPerFrameForMotion(5, 90), c.forMotion) << c.name;
        EXPECT_EQ(plTurnRateToDir(5, 16384), c.toDir) << c.name;
        EXPECT_EQ(plTurnPerFrameAfterEvent(5, 90), c.afterEvent) << c.name;
    }
}

TEST_F(SupportOps, GuardedDivides) {
    EXPECT_EQ(plDivIfAbove(1000, 10, 10), 1000);
    EXPECT_EQ(plDivIfAbove(1000, 14, 10), 250);
    EXPECT_EQ(plDivIfAbove(-1000, 13, 10), -333) << "toward zero";
    EXPECT_EQ(plDivIfPositive(1000, 0), 1000);
    EXPECT_EQ(plDivIfPositive(1000, -4), 1000);
    EXPECT_EQ(plDivIfPositive(1000, 3), 333);
    EXPECT_EQ(plDivByCount(7, 0, -1), -1);
    EXPECT_EQ(plDivByCount(-7, 2, 0), -3);
}

TEST_F(SupportOps, TurnSpeedLimitReachAndKickFloor) {
    p->runSpeed = 3000;
    struct Limit {
        uint32_t a, b;
        int32_t want;
    };
    // speed 4000, k 64: t 16 free, t 32 -> t' 16, t 33 -> 33, over 95 at most 1024.
    const Limit limits[] = {{0, 16 * 256, 4000}, {0, 17 * 256, 4000 * 64 / (8 + 64)}, {0, 32 * 256, 4000 * 64 / 80},
                            {0, 33 * 256, 4000 * 64 / 97}, {0, 95 * 256, 4000 * 64 / 159}, {0, 96 * 256, 1024}};
    for (const Limit& l : limits) EXPECT_EQ(plTurnSpeedLimit(5, l.a, l.b, 4000, 64), l.want) << l.b / 256;
    p->runSpeed = 2048;
    EXPECT_EQ(plTurnSpeedLimit(5, 0, 96 * 256, 4000, 64), 4000) << "slow runners are not limited";

    struct Reach {
        uint32_t t;
        int32_t want;
    };
    const Reach reaches[] = {{0, 64}, {32, 128}, {64, 192}, {95, 130}, {96, 64}, {128, 64}};
    for (const Reach& r : reaches) EXPECT_EQ(plReachByAngle(5, r.t), r.want) << r.t;
    p->actionState = GK_157_COME_OUT;
    LastToucherHistory[0] = 5;
    EXPECT_EQ(plReachByAngle(5, 32), 256) << "the keeper's own touch";
    EXPECT_EQ(plReachByAngle(5, 33), 2 * (96 - 31));

    struct Kick {
        uint16_t motion;
        int32_t v, want;
    };
    const Kick kicks[] = {{10, 1000, 22528}, {201, 1000, 17408}, {580, 20000, 20000}, {11, 1000, 12288}};
    for (const Kick& k : kicks) {
        motions[5].motionId = k.motion;
        EXPECT_EQ(plMinKickSpeed(5, k.v), k.want) << k.motion;
    }
}

TEST_F(SupportOps, SlowForTurnAndCarrySpeed) {
    p->runSpeed = 4000;
    p->moveDir = 0;
    plSlowForTurn(5, 16);
    EXPECT_EQ(p->runSpeed, 4000) << "16 units is no turn";
    plSlowForTurn(5, 16384);
    EXPECT_EQ(p->runSpeed, 2000) << "a quarter turn halves it";

    struct Carry {
        const char* name;
        uint8_t ballState;
        int32_t speed;
        uint16_t facing;
        uint16_t motion;
        int32_t want;
    };
    mtBall->pos[1] = -28.0f;  // at rest on the ground
    const Carry cases[] = {
        {"ball at rest, fast: as he runs", 0, 5000, 0, MOTION_STAND, 5000},
        {"straight on: +1536", 2, 4000, 0, MOTION_STAND, 5536},
        {"straight on, capped at topSpeed", 2, 6000, 0, MOTION_STAND, 6400},
        {"straight on, at least (448 - t) x 12", 2, 1000, 0, MOTION_STAND, 5376},
        {"turning: 90 percent, at least the fast-run floor", 2, 5000, 7 * 256, MOTION_STAND, 4500},
        {"turning slowly: the fast-run floor", 2, 3000, 7 * 256, MOTION_STAND, 4352},
        {"turning in motion 46: +512", 2, 5000, 7 * 256, 46, 5512},
    };
    for (const Carry& c : cases) {
        mtBall->state = c.ballState;
        p->runSpeed = c.speed;
        p->facing = c.facing;
        p->moveDir = 0;
        motions[5].motionId = c.motion;
        EXPECT_EQ(plCarrySpeed(5), c.want) << c.name;
    }
}

// The approach speed by the angle t to the ball; past 96 it slows by
// 64 / ((t - 96) / 2 + 64), also beyond 112 (read so from the figures).
TEST_F(SupportOps, ApproachSpeedByAngle) {
    mtBall->pos[1] = -400.0f;  // high: the low-ball row does not apply
    struct Case {
        uint32_t t;
        int32_t speed;
        int32_t want;
    };
    const Case cases[] = {
        {16, 7000, 6400},                          // fast and straight: topSpeed
        {16, 5000, 6208},                          // straight otherwise: 97 percent
        {40, 5000, 6400},                          // max(5000 x 0.97, top 6400)
        {40, 6800, 6596},                          // 6800 x 0.97
        {96, 6800, 6596},                          //
        {97, 6800, int32_t(6596LL * 64 / 64)},     // (97 - 96) / 2 = 0
        {100, 6800, int32_t(6596LL * 64 / 66)},    //
        {112, 6800, int32_t(6596LL * 64 / 72)},    //
        {113, 5000, int32_t(6208LL * 64 / 72)},    // topSpeed x 0.97, slowed
        {128, 5000, int32_t(6208LL * 64 / 80)},
    };
    for (const Case& c : cases) {
        p->runSpeed = c.speed;
        EXPECT_EQ(plApproachSpeedForAngle(5, c.t), c.want) << c.t << " at " << c.speed;
    }
    mtBall->pos[1] = -28.0f;
    p->runSpeed = 5000;
    EXPECT_EQ(plApproachSpeedForAngle(5, 40), 6208) << "a low ball: 97 percent";
    LastToucherHistory[0] = 5;
    mtBall->touchKind = 11;
    EXPECT_EQ(plApproachSpeedForAngle(5, 120), 6208) << "his own pass";
}

// Under a high ball: the frames until it comes down to the limit and the gap
// beyond 96; within 96 of its point the speed is 0.
TEST_F(SupportOps, SpeedUnderAHighBall) {
    p->pos[0] = p->pos[2] = 0.0f;
    p->distSqToBall = 1000000;
    taiSideActivePair[1][0] = 15;
    mtPersons[15].pos[0] = 5000.0f;  // no opponent near: the limit is -H(64)
    mtPersons[15].pos[2] = 0.0f;
    p->distTo[15] = 25000000;
    SquadParamRecord* sq = mtPersonSquad(p);
    sq->ability[9] = 35u << 14;  // stature 183: H(64) = 64
    struct Case {
        const char* name;
        float landX;  // the ball's points from step 10 on
        int32_t want;
    };
    // Up (y -500) until step 9, at -60 from step 10: k = 10; D = dist - 96.
    const Case cases[] = {
        {"1096 away at step 10", 1096.0f, 1000 * 256 / 10},
        {"97 away", 97.0f, 1 * 256 / 10},
        {"96 away: no gap, no speed", 96.0f, 0},
        {"right there", 0.0f, 0},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            mtBall->predY[i] = i < 10 ? -500.0f : -60.0f;
            mtBall->predX[i] = i < 10 ? 3000.0f : c.landX;
            mtBall->predZ[i] = 0.0f;
        }
        EXPECT_EQ(plSpeedUnderHighBall(5), c.want) << c.name;
    }
}

// The cone of each kicking motion: centre facing + offset (mirrored to the
// other side), the direction kept within the cone's half width.
TEST_F(SupportOps, KickConesByMotionAndMirror) {
    struct Case {
        const char* name;
        uint16_t motion;
        uint8_t mirror;
        uint32_t dir;
        uint32_t want;
    };
    p->facing = 10000;
    const Case cases[] = {
        {"232: centre +24576, within 6144", 232, 0, 10000 + 24576, 10000 + 24576},
        {"232 mirrored: centre -24576", 232, 1, 10000, uint32_t(10000 - 24576 + 6144 + 65536)},
        {"232: pulled to the cone's edge", 232, 0, 10000, 10000 + 24576 - 6144},
        {"449: its offset is -10240", 449, 0, 10000, 10000 - 10240 + 4096},
        {"449 mirrored: +10240", 449, 1, 10000, 10000 + 10240 - 4096},
        {"10 within its cone", 10, 0, 10000 + 4096 + 7000, 10000 + 4096 + 7000},
        {"10 beyond it", 10, 0, 10000 + 4096 + 7169, 10000 + 4096 + 7168},
        {"179 behind, not mirrored", 179, 1, 10000 + 32768, 10000 + 32768},
        {"179 from the front", 179, 1, 10000, 10000 + 32768 - 6144},
        {"any other motion: unchanged", 447, 0, 12345, 12345},
        {"255: no more than 19456 off the facing", 255, 0, 10000 + 30000, 10000 + 19456},
    };
    for (const Case& c : cases) {
        motions[5].motionId = c.motion;
        motions[5].mirror = c.mirror;
        EXPECT_EQ(plLimitKickDir(5, c.dir), c.want & 0xFFFFu) << c.name;
    }
}

// The front line: the most advanced outfield team-mate, but never more than
// 2048 behind the person; side 1 measures the other way.
TEST_F(SupportOps, FrontLineOfEachSide) {
    for (int i = 1; i < MT_PERSONS; ++i) mtPersons[i].pos[0] = 0.0f;
    mtPersons[5].pos[0] = 5000.0f;  // every team-mate more than 2048 behind
    EXPECT_FLOAT_EQ(plFrontLineX(5), 5000.0f - 2048.0f);
    mtPersons[7].pos[0] = 4000.0f;
    EXPECT_FLOAT_EQ(plFrontLineX(5), 4000.0f);
    mtPersons[1].pos[0] = 9000.0f;  // the keeper does not count
    motions[8].active = 0;
    mtPersons[8].pos[0] = 8000.0f;  // nor a team-mate out of play
    EXPECT_FLOAT_EQ(plFrontLineX(5), 4000.0f);
    mtPersons[16].pos[0] = -5000.0f;  // side 1 attacks -x
    EXPECT_FLOAT_EQ(plFrontLineX(16), -5000.0f + 2048.0f);
    mtPersons[18].pos[0] = -6000.0f;
    EXPECT_FLOAT_EQ(plFrontLineX(16), -6000.0f);
}

// The variation draws: each happens in its order also where a branch does
// not use it; the values lie in v .. 2v - 1.
TEST_F(SupportOps, VariationDrawsAndTheirCounts) {
    SquadParamRecord* sq = mtPersonSquad(p);
    sq->ability[6] = 70;  // accuracy: rescale(70, 40) = 50
    const uint32_t oneDraw = seedAfter(99, 1);
    const int32_t r = mtRandom(37);  // (198 - 50) / 2 x 200 / 200 x 5 / 10 = 37
    mtSetRandomSeed(99);
    EXPECT_EQ(plAbilityJitter(5, 200), 37 + r);
    EXPECT_EQ(mtGetRandomSeed(), oneDraw);
    mtSetRandomSeed(99);
    const int32_t j = mtRandom(40);
    mtSetRandomSeed(99);
    EXPECT_EQ(plJitter40(100), 40 + j);

    // The kick angle error: two draws; a fast, freshly touched ball one more
    // roll and one more divisor draw.
    struct Case {
        const char* name;
        int32_t ballSpeed;
        float touch;
        int draws;
    };
    const Case cases[] = {
        {"slow ball", 8000, 100.0f, 2},
        {"fast ball, touched just now", 30000, 10.0f, 4},
        {"fast ball, long ago", 30000, 500.0f, 2},
    };
    for (const Case& c : cases) {
        mtBall->speed = c.ballSpeed;
        mtBall->vertSpeed = 0.0f;
        BallTouchTimer = c.touch;
        const uint32_t want = seedAfter(7, c.draws);
        plKickAngleError(5, 40, 3);
        EXPECT_EQ(mtGetRandomSeed(), want) << c.name;
    }
    // A slow ball, worked out: a = 50, u = 74 x 40 / 198 = 14; e = (20 + r1 + r2 + 3) x 256 over 768.
    mtBall->speed = 8000;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        mtSetRandomSeed(seed);
        const int32_t r1 = mtRandom(8);
        const int32_t r2 = mtRandom(7);
        mtSetRandomSeed(seed);
        EXPECT_EQ(plKickAngleError(5, 40, 3), (20 + r1 + r2 + 3) * 256 / 768) << "seed " << seed;
    }
    mtSetRandomSeed(5);
    const int32_t small = plKickAngleErrorSmall(5, -100);
    mtSetRandomSeed(5);
    EXPECT_EQ(small, plKickAngleError(5, 48, 1)) << "|x| capped at 48, class 1";
}

// The lift of a touch: the rising-ball roll only while it rises, and the
// clamp to -24..24 except for the rising ball's own draw.
TEST_F(SupportOps, TouchLiftBranchesAndDraws) {
    SquadParamRecord* sq = mtPersonSquad(p);
    sq->ability[6] = 100;       // accuracy 100: every roll against it holds
    sq->ability[2] = 0;         // dribbling 0: the rising-ball roll always fails
    BallHolder = 5;
    struct Case {
        const char* name;
        uint16_t motion;
        float vs;
        float predY;
        int draws;
        int32_t lo, hi;
    };
    const Case cases[] = {
        {"volley of a rising ball: its own draw", 56, -3760.0f, -100.0f, 2, -13, 0},
        {"volley of a falling ball", 56, 500.0f, -100.0f, 1, -24, 24},
        {"volley of a dropping high ball, clamped", 56, 500.0f, -2000.0f, 1, -24, -24},
        {"holder, low ball: 2 - vs / 752", 447, 1504.0f, -28.0f, 0, 0, 0},
    };
    for (const Case& c : cases) {
        motions[5].motionId = c.motion;
        mtBall->vertSpeed = c.vs;
        mtBall->pos[1] = c.predY;
        mtBall->predY[0] = c.predY;
        const uint32_t want = seedAfter(3, c.draws);
        const int32_t v = plTouchLift(5);
        EXPECT_GE(v, c.lo) << c.name;
        EXPECT_LE(v, c.hi) << c.name;
        EXPECT_EQ(mtGetRandomSeed(), want) << c.name;
    }
    BallHolder = 0;
}

// The dash boost: for anyone but the last toucher a roll, and with it failed
// near the opponent 2048 + a draw; else 4096 only with the dash held.
TEST_F(SupportOps, DashBoostAndHold) {
    SquadParamRecord* sq = mtPersonSquad(p);
    sq->ability[6] = 40;  // accuracy 0: the roll (chance -30) always fails
    taiSideActivePair[1][0] = 15;
    p->distTo[15] = 256 * 256;
    mtSetRandomSeed(11);
    mtChance(-30);
    const int32_t r = mtRandom(2048);
    mtSetRandomSeed(11);
    EXPECT_EQ(plDashBoost(5), 2048 + r) << "pressed by an opponent within 256";
    p->distTo[15] = 256 * 256 + 1;
    p->heldWord = 0x800;
    const uint32_t oneDraw = seedAfter(11, 1);
    EXPECT_EQ(plDashBoost(5), 4096);
    EXPECT_EQ(mtGetRandomSeed(), oneDraw) << "the roll is drawn though unused";
    LastToucherHistory[0] = 5;
    mtSetRandomSeed(11);
    EXPECT_EQ(plDashBoost(5), 4096);
    EXPECT_EQ(mtGetRandomSeed(), 11u) << "no roll for the last toucher";
    p->heldWord = 0;
    EXPECT_EQ(plDashBoost(5), 0) << "dash not held";

    // The hold: a new press sets S[6]; the bit stays while it counts down,
    // once the pad points within 13/256 of the facing.
    p->commandWord = 0x200;
    plDashHold(5);
    EXPECT_EQ(p->dashHold, FrameStepTable[6]);
    p->commandWord = 0;
    p->heldWord = 0;
    plDashHold(5);
    EXPECT_TRUE(p->heldWord & 0x200u);
    EXPECT_EQ(p->dashHold, FrameStepTable[6] - 1);
}

// The pass receiver: the nearer free team-mate of the point goes to state 27;
// a locked one is passed over, a pad-controlled one ends the search at level 0.
TEST_F(SupportOps, PassReceiverAndTeamMates) {
    for (int i = 1; i < MT_PERSONS; ++i) mtPersons[i].actionState = ACT_1_RUN;
    mtPersons[7].pos[0] = 1000.0f, mtPersons[7].pos[2] = 0.0f;
    mtPersons[8].pos[0] = 1100.0f, mtPersons[8].pos[2] = 0.0f;
    mtPersons[18].pos[0] = 1050.0f, mtPersons[18].pos[2] = 0.0f;
    mtPersons[19].pos[0] = 1200.0f, mtPersons[19].pos[2] = 0.0f;
    ReceptionGuard = 1;
    plAssignPassReceiver(5, 0, 0, 1000.0f, 0.0f);
    EXPECT_EQ(ReceptionGuard, 0);
    EXPECT_EQ(mtPersons[7].actionState, ACT_27_RECEIVE_RUN);
    EXPECT_EQ(mtPersons[7].receiveStep, 255);
    EXPECT_EQ(mtPersons[18].actionState, ACT_1_RUN) << "kind 0: only the own side";
    EXPECT_EQ(taiSideActivePair[0][0], 7);
    EXPECT_EQ(taiSideActivePair[0][1], 8);

    mtPersons[7].actionState = ACT_1_RUN;
    c9LockInMotion(7);
    plAssignPassReceiver(5, 1, 0, 1000.0f, 0.0f);
    EXPECT_EQ(mtPersons[7].actionState, ACT_1_RUN) << "locked";
    EXPECT_EQ(mtPersons[8].actionState, ACT_27_RECEIVE_RUN);
    EXPECT_EQ(mtPersons[18].actionState, ACT_27_RECEIVE_RUN) << "kind 1: the opponents' too";
    c9LockInMotion(7, false);

    for (int i : {7, 8, 18}) mtPersons[i].actionState = ACT_1_RUN;
    mtPersons[7].controlByte = 1;
    plAssignPassReceiver(5, 2, 0, 1000.0f, 0.0f);
    EXPECT_EQ(mtPersons[7].actionState, ACT_1_RUN) << "kind 2: not the own side";
    EXPECT_EQ(mtPersons[18].actionState, ACT_27_RECEIVE_RUN);
    LevelSetting = 0;
    plAssignPassReceiver(5, 0, 0, 1000.0f, 0.0f);
    EXPECT_EQ(mtPersons[7].actionState, ACT_1_RUN) << "pad-controlled at level 0: the search ends";
    EXPECT_EQ(mtPersons[8].actionState, ACT_1_RUN);
    LevelSetting = 3;
    plAssignPassReceiver(5, 0, 0, 1000.0f, 0.0f);
    EXPECT_EQ(mtPersons[7].actionState, ACT_27_RECEIVE_RUN);

    // The other of the active pair, and the nearest other from the nearest pair.
    taiSideActivePair[0][0] = 5;
    taiSideActivePair[0][1] = 9;
    EXPECT_EQ(plOtherActiveOfSide(5), 9);
    EXPECT_EQ(plOtherActiveOfSide(9), 5);
    SideNearestPair[0][0] = 5;
    SideNearestPair[0][1] = 6;
    EXPECT_EQ(plOwnNearestOther(5), 6);
    SideNearestPair[0][0] = 4;
    EXPECT_EQ(plOwnNearestOther(5), 4);
    SideNearestPair[0][0] = 255;
    SideNearestPair[0][1] = 255;
    EXPECT_EQ(plOwnNearestOther(5), 5) << "nobody: the person";
}

TEST_F(SupportOps, TargetsPitchAndAccessors) {
    p->pos[0] = 13000.0f;
    p->pos[2] = 100.0f;
    p->vel[0] = 100.0f;
    p->vel[1] = -1000.0f;
    plSetTargetAhead(5);
    EXPECT_FLOAT_EQ(p->targetX, 13449.0f);
    EXPECT_FLOAT_EQ(p->targetZ, -8713.0f);

    struct Pitch {
        const char* name;
        float x, z;
        uint16_t moveDir;
        uint8_t want;
    };
    const Pitch rows[] = {
        {"on the pitch", 13720.0f, 8984.0f, 0, 1},
        {"past the goal line heading out", 13721.0f, 0.0f, 0, 253},
        {"past the goal line heading back", 13721.0f, 0.0f, 32768, 1},
        {"past the touch line heading out", 0.0f, 8985.0f, 49152, 253},
        {"past the touch line, 64/256 off the way back", 0.0f, 8985.0f, 0, 1},
    };
    for (const Pitch& r : rows) {
        p->actionState = ACT_1_RUN;
        p->actionStep = 0;
        p->pos[0] = r.x;
        p->pos[2] = r.z;
        p->moveDir = r.moveDir;
        plReturnToPitch(5);
        EXPECT_EQ(p->actionState, r.want) << r.name;
    }
    EXPECT_EQ(plSideSlotOf(0), 0);
    EXPECT_EQ(plSideSlotOf(1), 0);
    EXPECT_EQ(plSideSlotOf(11), 10);
    EXPECT_EQ(plSideSlotOf(12), 0);
    EXPECT_EQ(plSideSlotOf(22), 10);
    p->oppGoalDist2 = 5000;
    p->distTo[12] = 4000;
    EXPECT_EQ(plMinOppGoalOrKeeperDist2(5), 4000u);
    p->distTo[12] = 6000;
    EXPECT_EQ(plMinOppGoalOrKeeperDist2(5), 5000u);
    mtPersonSquad(p)->ability[8] = 1u << 17;
    EXPECT_EQ(plParam8Bit17(5), 1);
    plMarkKickMoment8();
    EXPECT_EQ(KickMomentTimer, FrameStepTable[8]);
}

// Calling a team-mate M to support the person (state 69): which of M's
// states may be called (some by the stored reach frames), the ones skipped
// by distance, facing, penalty area and pass target, and the far call to the
// meet point; a positioning run (state 7) is only held to its course.
TEST_F(SupportOps, SupportCallByStateDistanceAndReach) {
    struct Case {
        const char* name;
        uint8_t mState;
        uint16_t mStep;
        float mx, mz;
        uint8_t pState;
        float px;
        int far;
        uint8_t lacking;
        int32_t reachOpp, reachMe, reachHim;
        const char* want;  // "near" (kick mode 0), "far" (kick mode 1), "hold", "none"
        uint32_t mBall = 1000000;  // M's squared distance to the ball
        float meetX = 1500.0f;
    };
    const Case cases[] = {
        {"state 7 near", 7, 0, 200, 0, 1, 0, 0, 0, 0, 0, 0, "near"},
        {"state 7 at 600 from the person, far from the ball", 7, 0, 600, 0, 1, 0, 0, 0, 0, 0, 0, "hold"},
        {"state 7 at 600 from the person, within 384 of the ball", 7, 0, 600, 0, 1, 0, 0, 0, 0, 0, 0, "near", 147456},
        {"state 11 behind at 300", 11, 0, -300, 0, 1, 0, 0, 0, 0, 0, 0, "near"},
        {"state 11 behind at 400: out of sight", 11, 0, -400, 0, 1, 0, 0, 0, 0, 0, 0, "none"},
        {"state 11 at 400, 64/256 off the facing", 11, 0, 0, -400, 1, 0, 0, 0, 0, 0, 0, "near"},
        {"state 3 is never called", 3, 0, 200, 0, 1, 0, 0, 0, 0, 0, 0, "none"},
        {"22: the opponent first and M far behind the person", 22, 0, 200, 0, 1, 0, 0, 0, 10, 20, 11, "none"},
        {"22: M no more than S[8] behind", 22, 0, 200, 0, 1, 0, 0, 0, 10, 20, 12, "near"},
        {"23: the person first", 23, 0, 200, 0, 1, 0, 0, 0, 30, 20, 0, "near"},
        {"27 receiving while the side lacks the ball", 27, 0, 200, 0, 1, 0, 0, 1, 30, 20, 0, "none"},
        {"27 at step 64", 27, 64, 200, 0, 1, 0, 0, 0, 30, 20, 0, "none"},
        {"27: the person slower to the ball than the opponent", 27, 0, 200, 0, 1, 0, 0, 0, 19, 20, 0, "none"},
        {"27: the person first to the ball", 27, 0, 200, 0, 1, 0, 0, 0, 20, 20, 0, "near"},
        {"130 only in a class 3 or 4 motion", 130, 0, 200, 0, 1, 0, 0, 0, 0, 0, 0, "none"},
        {"the pass target of a passing person", 11, 0, 200, 0, 8, 0, 0, 0, 0, 0, 0, "none"},
        {"in his own penalty area near the ball", 11, 0, -9300, 0, 1, -9000, 0, 0, 0, 0, 0, "none"},
        {"far without far set", 11, 0, 1500, 0, 27, 0, 0, 0, 0, 0, 0, "none"},
        {"far, the person receiving, M at the meet point", 11, 0, 1500, 0, 27, 0, 1, 0, 0, 0, 0, "far"},
        {"far, but the person is not receiving", 11, 0, 1500, 0, 1, 0, 1, 0, 0, 0, 0, "none"},
        {"far, the meet point in the other half: its x keeps its sign", 11, 0, -1500, 0, 27, 0, 1, 0, 0, 0, 0, "far",
         1000000, -1500.0f},
        {"far and on a positioning run: held", 7, 0, 1500, 0, 27, 0, 1, 0, 0, 0, 0, "hold"},
    };
    taiSideActivePair[0][0] = 5;
    taiSideActivePair[1][0] = 15;
    LastToucherHistory[0] = 5;  // the person's side has the ball
    for (const Case& c : cases) {
        for (int i = 1; i < MT_PERSONS; ++i) {
            mtPersons[i].actionState = ACT_0_STAND;
            mtPersons[i].pos[0] = 0.0f;
            mtPersons[i].pos[2] = 8000.0f;
            mtPersons[i].distSqToBall = 1000000;
        }
        PersonRecord* m = &mtPersons[7];
        p->pos[0] = c.px;
        p->pos[2] = 0.0f;
        p->facing = 0;
        p->actionState = c.pState;
        p->actionStep = 0;
        p->targetPerson = 7;
        p->distSqToBall = c.px < 0 ? 10000 : 200000;
        m->actionState = c.mState;
        m->actionStep = c.mStep;
        m->pos[0] = c.mx;
        m->pos[2] = c.mz;
        m->kickMode = 9;
        m->aiNoMove = 0;
        for (int i = 1; i < MT_PERSONS; ++i) plRefreshPersonGeometry(i, 1);
        m->distSqToBall = c.mBall;
        p->distSqToBall = c.px < 0 ? 10000 : 200000;
        SideOutOfPossession[0] = c.lacking;
        storeReach(15, c.reachOpp);
        storeReach(5, c.reachMe);
        storeReach(7, c.reachHim);
        mtBall->meetX = c.meetX;
        mtBall->meetZ = 100.0f;
        mtBall->meetFrames = 99;
        m->targetX = m->targetZ = 12345.0f;  // untouched unless the near run is set up
        plPickTeammateState69(5, c.far);
        const std::string w = c.want;
        EXPECT_EQ(mtBall->meetFrames, 99) << c.name << ": the meet point is put back";
        EXPECT_FLOAT_EQ(mtBall->meetX, c.meetX) << c.name;
        if (w == "near" || w == "far") {
            EXPECT_EQ(m->actionState, ACT_69_SUPPORT_RUN) << c.name;
            EXPECT_EQ(m->actionStep, 0) << c.name;
            EXPECT_EQ(m->kickMode, w == "far" ? 1 : 0) << c.name;
            EXPECT_EQ(m->targetPerson, 5) << c.name;
            EXPECT_EQ(m->wantSpeed, c.pState) << c.name;
            if (w == "near") {
                // The near run's point: out from the caller through the mate, 5 m or more off him.
                const double tx = m->targetX - p->pos[0], tz = m->targetZ - p->pos[2];
                EXPECT_GE(std::sqrt(tx * tx + tz * tz), 1279.0) << c.name;
                EXPECT_LE(mtAngleDiffAbs(mtAngleTo(p->pos[0], p->pos[2], m->targetX, m->targetZ), p->angleTo[7]), 1u)
                    << c.name;
            } else {
                EXPECT_FLOAT_EQ(m->targetX, 12345.0f) << c.name << ": the far run keeps to the meet point's words";
            }
            if (w == "far") {
                EXPECT_EQ(m->auxDir, 16384) << c.name << ": away from the meet point";
                // The support point the run falls back on: the words state 69 reads.
                EXPECT_EQ(m->stateWordB, int32_t(c.meetX)) << c.name;
                EXPECT_EQ(m->stateWordC, 100u) << c.name;
            }
        } else {
            EXPECT_EQ(m->actionState, c.mState) << c.name;
            EXPECT_EQ(m->kickMode, 9) << c.name;
            EXPECT_FLOAT_EQ(m->targetX, 12345.0f) << c.name;
            EXPECT_EQ(m->aiNoMove, w == "hold" ? 17 : 0) << c.name;
            if (w == "hold") {
                EXPECT_EQ(m->tightRunFrom, 5) << c.name;
            }
        }
    }
    SideOutOfPossession[0] = 0;
    // Outside open play, or for a person not of his side's active pair: nobody is called.
    mtPersons[7].actionState = ACT_11_PASS_RECEIVER;
    mtPersons[7].pos[0] = 200.0f;
    mtPersons[7].pos[2] = 0.0f;
    p->pos[0] = 0.0f;
    p->actionState = ACT_1_RUN;
    for (int i = 1; i < MT_PERSONS; ++i) plRefreshPersonGeometry(i, 1);
    mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
    plPickTeammateState69(5, 0);
    EXPECT_EQ(mtPersons[7].actionState, ACT_11_PASS_RECEIVER);
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    taiSideActivePair[0][0] = 6;
    plPickTeammateState69(5, 0);
    EXPECT_EQ(mtPersons[7].actionState, ACT_11_PASS_RECEIVER);
    taiSideActivePair[0][0] = 5;
    plPickTeammateState69(5, 0);
    EXPECT_EQ(mtPersons[7].actionState, ACT_69_SUPPORT_RUN);
}

// Touch releases: the side keeps the ball, the run takes the contact's speed
// and direction; the movement is applied for the contact group only, or always.
// Motions 13 (of the contact group) and 14 (not of it) share one movement rule.
// The person plays a motion whose movement table stands still, so a movement
// that runs takes runSpeed to 0 (at once for a contact motion up to its
// event, by 1024 a step otherwise).
TEST_F(SupportOps, TouchReleases) {
    struct Case {
        bool run;
        int motion;
        bool moves;
        int32_t wantRun;
    };
    const Case cases[] = {{true, 14, false, 3000}, {true, 13, true, 0}, {false, 14, true, 0}, {false, 13, true, 0}};
    static const uint8_t standing[8] = {};
    for (const Case& c : cases) {
        sysMotionBankPtr->moveTable[c.motion] = standing;
        play(c.motion, 8, 0.0f, 1.0f);
        SideOutOfPossession[p->team] = 1;
        p->touchMode = 3;
        p->runSpeed = 1000;
        p->motionSpeed = 0;
        p->moveDir = 0;
        p->pos[0] = p->pos[2] = 0.0f;
        ContactSpeed = 3000;
        ContactDir = 16384;
        if (c.run)
            plTouchReleaseRun(5);
        else
            plTouchRelease(5);
        EXPECT_EQ(SideOutOfPossession[p->team], 0);
        EXPECT_EQ(p->touchMode, 0);
        EXPECT_EQ(p->runSpeed, c.wantRun);
        EXPECT_EQ(p->motionSpeed, 3000);
        EXPECT_EQ(p->moveDir, 16384);
        EXPECT_EQ(p->runSpeed != (c.run ? 3000 : 1000), c.moves) << c.run << " " << c.motion;
    }
}

// A ball in flight to an aim point beyond the meet point, along the run: the
// aim point becomes the meet point.
TEST_F(SupportOps, AimPointBeyondTheMeetPoint) {
    struct Case {
        const char* name;
        uint16_t kind;
        uint16_t flightTimer;
        int32_t aimX;
        uint16_t refDir;
        int32_t speed;
        int want;
    };
    const Case cases[] = {
        {"beyond the meet point along the run", 1, 2, 3000, 0, 3000, 1},
        {"not a flight of kind 1", 2, 2, 3000, 0, 3000, 0},
        {"landing now", 1, 1, 3000, 0, 3000, 0},
        {"nearer the ball than the meet point", 1, 2, 1500, 0, 3000, 0},
        {"the run 32/256 off its reference", 1, 2, 3000, 32 * 256, 3000, 0},
        {"too slow", 1, 2, 3000, 0, 2048, 0},
    };
    for (const Case& c : cases) {
        mtBall->pos[0] = 0.0f;
        mtBall->pos[2] = 0.0f;
        mtBall->touchKind = c.kind;
        mtBall->possessionCountdown = c.flightTimer;
        BallAimPoint[0] = c.aimX;
        BallAimPoint[1] = 0;
        mtBall->meetX = 2000.0f;
        mtBall->meetZ = 0.0f;
        p->pos[0] = 1000.0f;
        p->pos[2] = 0.0f;
        p->moveDir = 0;
        p->refDir = c.refDir;
        p->runSpeed = c.speed;
        p->actionState = ACT_1_RUN;
        EXPECT_EQ(plPreferAimPoint(5), c.want) << c.name;
        EXPECT_FLOAT_EQ(mtBall->meetX, c.want ? float(c.aimX) : 2000.0f) << c.name;
    }
}

// The touch mode for the pad: 128 plays the ball on, 255 touches it into the
// pad's direction.
TEST_F(SupportOps, TouchModeForThePad) {
    struct Case {
        const char* name;
        uint8_t holder;
        uint8_t special;
        uint16_t motion;
        float ballX;
        uint16_t ballDir;
        uint8_t want;
    };
    const Case cases[] = {
        {"another person holds the ball", 6, 0, MOTION_STAND, 100, 0, 128},
        {"a special move runs", 0, 1, MOTION_STAND, 100, 0, 128},
        {"motion 922", 0, 0, 922, 100, 0, 128},
        {"the ball beyond 512", 0, 0, MOTION_STAND, 513, 16384, 255},
        {"the ball at 512, off the pad", 0, 0, MOTION_STAND, 512, 16384, 128},
        {"the person holds it", 5, 0, MOTION_STAND, 100, 0, 128},
        {"the pad along the ball's way", 0, 0, MOTION_STAND, 100, 47 * 256, 255},
        {"the pad 48/256 off the ball's way", 0, 0, MOTION_STAND, 100, 48 * 256, 128},
    };
    p->pos[0] = p->pos[2] = 0.0f;
    p->facing = 0;  // no forced direction: the pad direction is the facing's octant, 0
    for (const Case& c : cases) {
        BallHolder = c.holder;
        p->specialMove = c.special;
        motions[5].motionId = c.motion;
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            mtBall->predX[i] = c.ballX;
            mtBall->predZ[i] = 0.0f;
        }
        mtBall->dir = c.ballDir;
        mtBall->speed = 8000;
        EXPECT_EQ(plTouchModeForPad(5), c.want) << c.name;
    }
    BallHolder = 0;
}

// The chasers come from the defensive sort (the opponents' only with a kind);
// the ball closeness divides by the frame rate, 0 before it is set; the turn
// toward the ball takes its offset to the mirror's side.
TEST_F(SupportOps, ChasersClosenessAndTheTurnToTheBall) {
    for (int i = 1; i < MT_PERSONS; ++i) mtPersons[i].actionState = ACT_1_RUN;
    mtBall->pos[0] = 1000.0f;
    mtBall->pos[2] = 0.0f;
    mtPersons[7].pos[0] = 1000.0f, mtPersons[7].pos[2] = 10.0f;
    mtPersons[18].pos[0] = 1000.0f, mtPersons[18].pos[2] = -10.0f;
    plAssignChasers(5, 0, 0);
    EXPECT_EQ(mtPersons[7].actionState, ACT_27_RECEIVE_RUN);
    EXPECT_EQ(mtPersons[18].actionState, ACT_1_RUN);
    mtPersons[7].actionState = ACT_1_RUN;
    plAssignChasers(5, 1, 0);
    EXPECT_EQ(mtPersons[7].actionState, ACT_27_RECEIVE_RUN);
    EXPECT_EQ(mtPersons[18].actionState, ACT_27_RECEIVE_RUN);

    SquadParamRecord* sq = mtPersonSquad(p);
    sq->staminaScale = 60000;
    sq->stamina = 5500;
    EXPECT_EQ(plBallCloseness(5), 1000 * 5);
    mtRateByte = 0;
    EXPECT_EQ(plBallCloseness(5), 0) << "no frame rate yet";
    mtRateByte = 60;

    struct Turn {
        uint8_t mirror;
        uint16_t want;
    };
    const Turn turns[] = {{0, 1000 + 600}, {1, 1000 - 600}};
    for (const Turn& t : turns) {
        motions[5].mirror = t.mirror;
        p->facing = 1000;
        p->angleToBall = 1000;
        plTurnToBallOffset(5, 600, 4096);
        EXPECT_EQ(p->facing, t.want) << int(t.mirror);
        EXPECT_EQ(p->moveDir, t.want) << int(t.mirror);
    }
}

}  // namespace
