// The ball holder's forced moves: what each kind writes on its frame, how
// long it lasts under the plan dispatch's countdown, and the kinds that end
// or turn into another on their own.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <vector>

#include "match/actions/basic/run_kit.h"
#include "match/ai/plans/plan.h"
#include "match/core/ballowner.h"
#include "match/core/behaviours.h"
#include "match/core/frame.h"
#include "match/ai/schedule.h"  // AiWarmupCount: frames since play restarted
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/teamai/forced.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "support/oneperson.h"

namespace {

constexpr int kHolder = 5, kOpp = 16;

class ForcedMove : public OnePersonTest {
protected:
    MotionCtrl oppMotion{};
    void SetUp() override {
        OnePersonTest::SetUp();
        mtClearSeqState();
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        for (int i = 0; i < MT_PERSONS; i++) {
            mtPersons[i].index = uint8_t(i);
            mtPersons[i].side = mtPersons[i].team = i >= 12 ? 1 : 0;
            mtPersons[i].pos[0] = -12000.0f + float(i) * 100.0f;
            mtPersons[i].pos[2] = i >= 12 ? -8000.0f : 8000.0f;
        }
        aiPlanGlobalsReset();
        for (uint32_t& w : mtPersonSquad(&mtPersons[kHolder])->ability) w = 0;
        attachPerson();
        p->motion->active = 1;
        oppMotion.active = 1;
        mtPersons[kOpp].motion = &oppMotion;
        p->pos[0] = 1000.0f;
        p->pos[2] = 0.0f;
        p->behaviour = BEH_12_BALL_PLANS;
        p->actionState = ACT_2_FIRST_TOUCH;
        p->facing = 0;
        p->refDir = 0;
        p->runSpeed = 3000;
        BallHolder = kHolder;
        mtSetRandomSeed(7);
    }
    void TearDown() override {
        mtPersons[kOpp].motion = nullptr;
        OnePersonTest::TearDown();
    }
};

// The side-step: from 20 it steps to one side at 19 and 17 (and nowhere else)
// and ends at 10; from 10 it ends at once. Near a touch line the way is set
// by the quarter of the pitch, without a draw.
TEST_F(ForcedMove, SideStepLengthsAndSteps) {
    struct Case { float x, z; uint8_t count; int frames; };
    const Case kCases[] = {{1000.0f, -7500.0f, 20, 11}, {-1000.0f, 7500.0f, 20, 11},
                           {1000.0f, 7500.0f, 10, 1}, {-1000.0f, -7500.0f, 10, 1}};
    for (const Case& c : kCases) {
        aiMoveCountdown[0] = 0;
        p->pos[0] = c.x;
        p->pos[2] = c.z;
        const uint32_t seed = mtGetRandomSeed();
        aiForcedMove(kHolder, 2);
        EXPECT_EQ(mtGetRandomSeed(), seed) << "no draw by the touch line";
        ASSERT_EQ(aiMoveCountdown[0], c.count) << c.x << " " << c.z;
        EXPECT_EQ(aiMoveCode[0], 2);
        int frames = 0, steps = 0;
        while (aiMoveCountdown[0] && frames < 40) {
            const uint8_t at = aiMoveCountdown[0];
            p->stick2Power = 0;
            aiForcedMove(kHolder, aiMoveCode[0]);
            if (p->stick2Power) {
                steps++;
                EXPECT_TRUE(at == 19 || at == 17) << "step at " << int(at);
                EXPECT_EQ(p->stick2Angle, uint16_t(p->facing - 16384));
            }
            if (aiMoveCountdown[0]) aiMoveCountdown[0]--;
            frames++;
        }
        EXPECT_EQ(frames, c.frames) << c.x << " " << c.z;
        EXPECT_EQ(steps, c.count == 20 ? 2 : 0);
    }
}

// Away from the touch lines the way is a chance on the player's chance byte
// (then a draw of 2), and without the chance the kicking foot.
TEST_F(ForcedMove, SideStepWayByChanceOrFoot) {
    SquadParamRecord* sq = mtPersonSquad(p);
    ASSERT_NE(sq, nullptr);
    const auto set = [&](const AbilityField& f, uint32_t v) {
        const uint32_t mask = ((1u << f.width) - 1u) << f.shift;
        sq->ability[f.word] = (sq->ability[f.word] & ~mask) | (v << f.shift);
    };
    set(HolderTrickChance, 0);
    for (uint32_t foot : {0u, 1u}) {
        set(HolderFootFlag, foot);
        aiMoveCountdown[0] = 0;
        aiForcedMove(kHolder, 2);
        EXPECT_EQ(aiMoveCountdown[0], foot ? 10 : 20) << "foot " << foot;
    }
    // A sure chance: both lengths come up over a few draws.
    set(HolderTrickChance, 100);
    bool saw10 = false, saw20 = false;
    for (int i = 0; i < 32; i++) {
        aiMoveCountdown[0] = 0;
        aiForcedMove(kHolder, 2);
        saw10 |= aiMoveCountdown[0] == 10;
        saw20 |= aiMoveCountdown[0] == 20;
    }
    EXPECT_TRUE(saw10 && saw20);
}

// What one frame of each kind leaves in the command words and the count.
TEST_F(ForcedMove, KindsOnTheirFirstFrame) {
    struct Case {
        const char* what;
        int kind;
        uint8_t state;
        int32_t speed;
        uint32_t held;   // heldWord afterwards, 0xFFFFFFFF not checked
        int count;       // -1 not checked
        int codeAfter;
    };
    const int s5 = taiFramesToSteps(5), s10 = taiFramesToSteps(10), s20 = taiFramesToSteps(20);
    const int s30 = taiFramesToSteps(30), s200 = taiFramesToSteps(200);
    const Case kCases[] = {
        {"9 only records its kind", 9, 2, 3000, 0, 0, 9},
        {"12 shields with both buttons", 12, 2, 3000, 0xC00, s10, 12},
        {"11 slow: runs along the facing", 11, 2, 1000, 0x20, s20, 11},
        {"11 fast: the run button alone", 11, 2, 3000, 0x200, s20, 11},
        {"15 slow becomes 16 for ten frames", 15, 2, 1000, 0x800, s10, 16},
        {"15 on the move keeps its thirty", 15, 2, 3000, 0x800, s30, 15},
        {"7 standing with the ball", 7, 2, 3000, 0x800, s200, 7},
        {"4 sets the touch style", 4, 2, 3000, 0, s5, 4},
        {"14 flicks", 14, 2, 3000, 0x20, s5, 14},
        {"16 turns away at a run", 16, 2, 3000, 0x80 | 0x200, s20, 16},
        {"16 ends at step 241 of the dribble", 16, 2, 3000, 0xFFFFFFFF, 0, 16},
        {"10 in the stand state ends", 10, 1, 0, 0xFFFFFFFF, 0, 10},
        {"8 circles for five raw frames", 8, 2, 3000, 0x20, 5, 8},
    };
    for (const Case& c : kCases) {
        aiMoveCountdown[0] = 0;
        p->heldWord = p->aiHeldCmd = 0;
        p->actionState = c.state;
        p->actionStep = c.kind == 16 && c.held == 0xFFFFFFFF ? 241 : 0;
        p->runSpeed = c.speed;
        p->stateWordB = 0;
        aiForcedMove(kHolder, c.kind);
        if (c.held != 0xFFFFFFFF) {
            EXPECT_EQ(p->heldWord, c.held) << c.what;
        }
        if (c.count >= 0) {
            EXPECT_EQ(int(aiMoveCountdown[0]), c.count) << c.what;
        }
        EXPECT_EQ(aiMoveCode[0], c.codeAfter) << c.what;
        if (c.kind == 4) {
            EXPECT_EQ(p->stateWordB, 4);
        }
        if (c.kind == 14) {
            EXPECT_EQ(p->stick2Power, 4) << "at count 5";
            EXPECT_EQ(p->stick2Angle, 49152);
        }
    }
}

// The circle round the ball turns the second stick a quarter of the ball's
// heading per frame, from straight on to behind.
TEST_F(ForcedMove, CircleTurnsTheSecondStick) {
    p->refDir = 4096;
    aiForcedMove(kHolder, 8);
    std::vector<uint16_t> seen;
    while (aiMoveCountdown[0]) {
        aiForcedMove(kHolder, aiMoveCode[0]);
        EXPECT_EQ(p->stick2Power, 4);
        seen.push_back(p->stick2Angle);
        aiMoveCountdown[0]--;
    }
    const std::vector<uint16_t> want = {4096, 4096 + 8192, 4096 + 16384, 4096 + 24576, uint16_t(4096 + 32768)};
    EXPECT_EQ(seen, want);
}

// The shield lasts while he moves and ends when he stops or an opponent
// comes within 1280; the turn back stops with an opponent within 1024.
TEST_F(ForcedMove, ShieldAndTurnBackEndUnderPressure) {
    aiForcedMove(kHolder, 7);
    EXPECT_EQ(aiMoveCountdown[0], taiFramesToSteps(200));
    aiForcedMove(kHolder, 7);
    EXPECT_EQ(aiMoveCountdown[0], taiFramesToSteps(200)) << "still moving";
    p->runSpeed = 0;
    aiForcedMove(kHolder, 7);
    EXPECT_EQ(aiMoveCountdown[0], 0) << "stopped";

    p->runSpeed = 3000;
    aiMoveCountdown[0] = 9;
    mtPersons[kOpp].pos[0] = p->pos[0] + 1200.0f;
    mtPersons[kOpp].pos[2] = p->pos[2];
    p->nearest[1][0] = kOpp;
    p->nearest[1][1] = 255;
    p->distTo[kOpp] = 1200u * 1200u;
    aiForcedMove(kHolder, 7);
    const bool near1280 = aiMoveCountdown[0] == 0;
    aiMoveCountdown[0] = 9;
    aiForcedMove(kHolder, 10);
    const bool near1024 = aiMoveCountdown[0] == 0;
    EXPECT_TRUE(near1280) << "an opponent within 1280 ends the shield";
    EXPECT_FALSE(near1024) << "1200 away does not end the turn back";
    EXPECT_EQ(p->heldWord & 0xF0u, 0x80u) << "he turns back along facing + 32768";
}

// The quarter turn at speed goes infield: by the side of the pitch he is on
// when wide, always to facing + 16384 in the middle; slow, he runs on.
TEST_F(ForcedMove, QuarterTurnGoesInfield) {
    struct Case { int person; float z; int32_t speed; uint16_t facing; uint32_t dir; };
    const Case kCases[] = {
        {kHolder, 0.0f, 5000, 0, 16384},     {kHolder, -6000.0f, 5000, 0, 49152},
        {kHolder, 6000.0f, 5000, 0, 16384},  {17, -6000.0f, 5000, 32768, 49152},
        {17, 6000.0f, 5000, 32768, 16384},   {kHolder, 6000.0f, 3000, 0, 0},
    };
    for (const Case& c : kCases) {
        PersonRecord& q = mtPersons[c.person];
        q.behaviour = BEH_12_BALL_PLANS;
        q.actionState = ACT_2_FIRST_TOUCH;
        q.pos[2] = c.z;
        q.runSpeed = c.speed;
        q.facing = c.facing;
        q.aiHeldCmd = q.heldWord = 0;
        BallHolder = uint8_t(c.person);
        aiMoveCountdown[q.side & 1] = 0;
        aiForcedMove(c.person, 5);
        EXPECT_EQ(aiRunOctantDir[q.side & 1], c.dir) << c.person << " z " << c.z;
        EXPECT_EQ((q.heldWord & 0x200u) != 0, c.speed >= 4096) << c.person << " z " << c.z;
    }
}

// The refusals before any move is weighed: no computer skill, nobody on the
// ball, the holder facing off his heading, the first frames after a restart
// (unless he is just starting a run), and no opponent ahead. None of them
// draws, starts a move or touches the countdown.
TEST_F(ForcedMove, TryRefusesBeforeWeighingMoves) {
    struct Case { const char* what; uint8_t level; uint8_t holder; uint16_t facing; uint8_t since; };
    const Case kCases[] = {
        {"level 0", 0, kHolder, 0, 255},
        {"nobody holds the ball", 2, 0, 0, 255},
        {"facing 8193 off the heading", 2, kHolder, 8193, 255},
        {"just after a restart", 2, kHolder, 0, 5},
        {"no opponent ahead", 2, kHolder, 0, 255},
    };
    for (const Case& c : kCases) {
        mtFrameCounter++;
        aiHolderLevel = c.level;
        BallHolder = c.holder;
        p->facing = c.facing;
        AiWarmupCount = c.since;
        aiMoveCountdown[0] = aiMoveCode[0] = 0;
        mtSetRandomSeed(11);
        const uint32_t seed = mtGetRandomSeed();
        EXPECT_EQ(aiTryForcedMove(kHolder), 0) << c.what;
        EXPECT_EQ(aiMoveCode[0], 0) << c.what;
        EXPECT_EQ(aiMoveCountdown[0], 0) << c.what;
        EXPECT_EQ(mtGetRandomSeed(), seed) << c.what << ": no draw";
    }
    AiWarmupCount = 255;
}

// At level 1 every call first draws its one chance in ten: a call either
// ends there or goes on (here to the empty sector ahead), one draw each way,
// and about a tenth go on.
TEST_F(ForcedMove, TryAtLevelOneConsidersOneCallInTen) {
    aiHolderLevel = 1;
    AiWarmupCount = 255;
    int considered = 0;
    for (uint32_t seed = 1; seed <= 300; seed++) {
        mtSetRandomSeed(seed * 7919u);
        considered += mtRandom(10) == 0 ? 1 : 0;
        const uint32_t afterOne = mtGetRandomSeed();
        mtSetRandomSeed(seed * 7919u);
        EXPECT_EQ(aiTryForcedMove(kHolder), 0);
        EXPECT_EQ(mtGetRandomSeed(), afterOne) << "seed " << seed;
    }
    EXPECT_GT(considered, 10);
    EXPECT_LT(considered, 60);
}

// A forward bearing down the middle on the keeper coming out rounds him
// with the drag-back, without a draw, whatever his ability.
TEST_F(ForcedMove, TryRoundsTheKeeper) {
    MotionCtrl keeperMotion{};
    keeperMotion.active = 1;
    PersonRecord& k = mtPersons[12];
    k.motion = &keeperMotion;
    aiHolderLevel = 3;
    AiWarmupCount = 255;
    p->fieldZone = 5;
    p->oppGoalDir = 0;
    p->nearest[1][0] = 12;
    p->nearest[1][1] = 255;
    struct Case { const char* what; uint32_t dist2; uint16_t keeperDir; float z; int kind; };
    const Case kCases[] = {
        {"keeper 1750 out, coming", 1750u * 1750u, 32768, 0.0f, 3},
        {"keeper just inside 1696", 1696u * 1696u, 32768, 0.0f, 0},
        {"keeper at 1824", 1824u * 1824u, 32768, 0.0f, 0},
        {"keeper moving along the heading", 1750u * 1750u, 0, 0.0f, 0},
        {"off the middle", 1750u * 1750u, 32768, 939.0f, 0},
    };
    for (const Case& c : kCases) {
        mtFrameCounter++;
        p->pos[2] = c.z;
        p->distTo[12] = c.dist2;
        p->angleTo[12] = 0;
        k.moveDir = c.keeperDir;
        k.pos[0] = p->pos[0] + 1750.0f;
        k.pos[2] = c.z;
        aiMoveCountdown[0] = aiMoveCode[0] = 0;
        mtSetRandomSeed(5);
        aiTryForcedMove(kHolder);
        if (c.kind) {
            EXPECT_EQ(aiMoveCode[0], c.kind) << c.what;
            EXPECT_EQ(mtGetRandomSeed(), 5u) << c.what << ": no draw";
        } else {
            EXPECT_EQ(aiMoveCode[0], 0) << c.what << ": nothing else starts with the keeper 1750 away";
        }
    }
    k.motion = nullptr;
}

// The quarter-turn up the pitch past 3008 with an opponent 1400 ahead: its
// one-in-(q x n) chance has q = (120 - A)/10, which is 0 for a holder rated
// 111..129 (the draw of 0 always hits) and negative past 129 (the match
// core's n + 1 .. 0, one in four for A 140). The draw is made in every case.
TEST_F(ForcedMove, TryTopRatedBoundsAreTheCoresDraw) {
    aiHolderLevel = 3;
    AiWarmupCount = 255;
    p->fieldZone = 3;
    p->pos[0] = 4000.0f;
    p->pos[2] = 0.0f;
    mtBall->pos[0] = 4000.0f;
    mtBall->pos[2] = 0.0f;
    for (float& x : mtBall->predX) x = 4000.0f;  // the focus ahead: the ball's path
    for (float& z : mtBall->predZ) z = 0.0f;
    PersonRecord& o = mtPersons[kOpp];
    if (SquadParamRecord* r = mtPersonSquad(&o)) {
        r->usable = 1;
        r->unavailable = 0;
    }
    o.actionState = ACT_2_FIRST_TOUCH;
    o.pos[0] = 5400.0f;
    o.pos[2] = 0.0f;
    p->nearest[1][0] = kOpp;
    p->nearest[1][1] = 255;
    p->distTo[kOpp] = 1400u * 1400u;
    p->angleTo[kOpp] = 0;
    struct Case { const char* what; uint32_t raw; int32_t a; int lo, hi; bool everyCall; };
    const Case kCases[] = {
        {"A 80: q 4", 88, 80, 0, 60, false},
        {"A 115: q 0", 109, 115, 400, 400, true},
        {"A 125: q -0.5 truncates to 0", 115, 125, 400, 400, true},
        {"A 140: q -2, n 2, one in four", 124, 140, 60, 140, false},
    };
    for (const Case& c : kCases) {
        mtPersonSquad(p)->ability[2] = c.raw << 14;
        ASSERT_EQ(runkit::abilityA(p), c.a) << c.what;
        int quarter = 0;
        for (uint32_t seed = 1; seed <= 400; seed++) {
            mtFrameCounter++;
            aiMoveCountdown[0] = aiMoveCode[0] = 0;
            mtSetRandomSeed(seed * 7919u);
            aiTryForcedMove(kHolder);
            const uint32_t after = mtGetRandomSeed();
            if (aiMoveCode[0] == 2) {
                quarter++;
                if (c.everyCall) {
                    // The instruction draw, the chance's own draw of 0 and
                    // the quarter-turn's way: three draws, whatever they give.
                    mtSetRandomSeed(seed * 7919u);
                    int draws = 0;
                    while (draws < 12 && mtGetRandomSeed() != after) {
                        mtRandom(1);
                        draws++;
                    }
                    EXPECT_EQ(draws, 3) << c.what << ", seed " << seed;
                }
            }
        }
        EXPECT_GE(quarter, c.lo) << c.what;
        EXPECT_LE(quarter, c.hi) << c.what;
    }
}

}  // namespace
