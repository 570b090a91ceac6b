// The keeper's hold rule against a free ball and his danger reading of it.
#include <gtest/gtest.h>

#include <cstdint>

#include "match/camera/keeper/keeperthink.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/actions/basic/geometry.h"
#include "match/actions/common/meetaim.h"
#include "match/core/situation.h"
#include "match/setpiece/nearest.h"
#include "support/reset.h"

namespace {

// Each test starts with keeper 1 ready, 1000 from a still ball that person 20 touched last. His
// distance is written by hand to match the two positions (-12000 and -11000), so a test that moves
// either one must set the distance fields again itself.
class KeeperThink : public ::testing::Test {
protected:
    PersonRecord* k = nullptr;
    void SetUp() override {
        c9Reset();
        mtFillFrameStepTable();
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        k = &mtPersons[1];
        k->index = 1;
        k->pos[0] = -12000.0f;
        k->pos[2] = 0.0f;
        k->actionState = GK_130_READY;
        k->ballDist = 1000;
        // The path is predicted from the ball's place, so the ball has to be put down first.
        ballPlace(-11000.0f, 0.0f);
        ballPredictPath(BALL_PREDICT_STEPS);
        mtBall->speed = 0;
        LastToucherHistory[0] = 20;
    }
};

// gkHoldTest answers 1 when he must leave the ball alone. Most limits are tested by a pair of rows
// one unit apart, so that moving a limit by one or swapping a strict comparison for a loose one
// breaks a row.
TEST_F(KeeperThink, HoldRuleByTouchKindAndTime) {
    // His ability class shortens several of the windows below: the aerial one is 18 - c, so a
    // class of 3 would wait mtSteps(15). Reading it here keeps the rows right whatever class the
    // reset gives him.
    const int c = actAbilityClass24(1);
    struct Case {
        const char* what;
        uint8_t situation;
        uint32_t dist;
        uint16_t kind;
        int t;
        uint8_t last;
        int want;
    };
    // A time of 200 is past the fresh-touch window, as the row at 13465 shows by answering 0. The
    // rows of kinds 6, 7 and 12 that hold at 200 therefore do so for their kind, not for a recent
    // touch.
    const Case cases[] = {
        {"shoot-out", 8, 1000, 0, 200, 20, 1},
        {"too far from the ball", 1, 13466, 0, 200, 20, 1},
        {"at the far limit", 1, 13465, 0, 200, 20, 0},
        {"fresh touch", 1, 1000, 0, mtSteps(8) - 1, 20, 1},
        {"touch just old enough", 1, 1000, 0, mtSteps(8), 20, 0},
        {"aerial inside its window", 1, 1000, 4, mtSteps(18 - c) - 1, 20, 1},
        {"aerial at its window", 1, 1000, 4, mtSteps(18 - c), 20, 0},
        {"kind 6 beyond 511", 1, 512, 6, 200, 20, 1},
        {"kind 6 at 511", 1, 511, 6, 200, 20, 0},
        {"kind 7", 1, 1000, 7, 200, 20, 1},
        {"kind 12", 1, 1000, 12, 200, 20, 1},
        {"kind 8 he touched last", 1, 1000, 8, 200, 1, 1},
        {"kind 8 another touched last", 1, 1000, 8, 200, 20, 0},
        {"kind 11 he touched last", 1, 1000, 11, mtSteps(28 - c) - 1, 1, 0},
        {"kind 11 inside its window", 1, 1000, 11, mtSteps(28 - c) - 1, 20, 1},
        {"kind 11 at its window", 1, 1000, 11, mtSteps(28 - c), 20, 0},
        {"kind 3 near the ball", 1, 3071, 3, mtSteps(8), 20, 0},
        {"kind 3 far, soon after the touch", 1, 3073, 3, mtSteps(20 - c) - 1, 20, 1},
        {"kind 3 far, late", 1, 3073, 3, mtSteps(44 - c) + 1, 20, 0},
        {"another kind", 1, 1000, 5, mtSteps(8), 20, 0},
    };
    for (const Case& cs : cases) {
        // Set for every row, since the first one leaves the shoot-out situation behind.
        mtSetSeqState(SEQ_1_SITUATION, cs.situation);
        k->ballDist = cs.dist;
        mtBall->touchKind = cs.kind;
        BallTouchTimer = float(cs.t);
        LastToucherHistory[0] = cs.last;
        // A hold for a fresh touch zeroes this byte, so it is put back before each row.
        k->kickMode = 2;
        EXPECT_EQ(gkHoldTest(1), cs.want) << cs.what;
    }
}

// A fresh touch clears his guard byte as he holds.
TEST_F(KeeperThink, FreshTouchClearsTheGuardByte) {
    mtBall->touchKind = 0;
    // Zero is inside the mtSteps(8) window, and he is still 1000 from the ball in open play, so
    // freshness is what makes him hold.
    BallTouchTimer = 0.0f;
    k->kickMode = 2;
    EXPECT_EQ(gkHoldTest(1), 1);
    EXPECT_EQ(k->kickMode, 0);
}

// Heights are negative upward. Between -128 and -480 the ball is calm even with the opponent on
// it; at -480 or higher it is a danger even with him far off; at -128 or lower he decides, and
// must be nearer than 768 (0x90000 is 768 squared, and 0x8FFFF already counts as close).
TEST_F(KeeperThink, DangerByHeightAndTheLeadOpponent) {
    SideNearestPair[1][0] = 13;
    PersonRecord& o = mtPersons[13];
    struct Case {
        const char* what;
        float y;
        uint32_t oppDist2;
        int want;
    };
    // The opponent's meet line lies across the ball's here (meetDir half a turn off).
    const Case cases[] = {
        {"in the band", -300.0f, 0, 0},
        {"band's low edge", -128.0f, 0, 1},
        {"band's high edge", -480.0f, 0x90000, 1},
        {"low, opponent far", -28.0f, 0x90000, 0},
        {"low, opponent close", -28.0f, 0x8FFFF, 1},
        {"high, opponent far", -600.0f, 0x90000, 1},
    };
    for (const Case& cs : cases) {
        // Every predicted step gets the same point, so the answer can't depend on which step the
        // reading picks.
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            mtBall->predX[i] = -4000.0f;
            mtBall->predY[i] = cs.y;
        }
        mtBall->dir = 0;
        o.meetDir = 32768;
        o.distSqToBall = cs.oppDist2;
        EXPECT_EQ(gkDangerTest(1), cs.want) << cs.what;
    }
    // Near either goal nothing is calm: a ground shot with nobody on it is one.
    o.distSqToBall = 0x90000;
    // Height and opponent are those of the calm "low, opponent far" row, so the distance along the
    // pitch alone turns the answer to 1.
    for (float x : {-9024.0f, 9024.0f}) {
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            mtBall->predX[i] = x;
            mtBall->predY[i] = -28.0f;
        }
        EXPECT_EQ(gkDangerTest(1), 1) << x;
    }
    // One unit nearer the middle the answer is calm again; the heights are still the -28 written
    // by the loop above.
    for (int i = 0; i < BALL_PREDICT_STEPS; ++i) mtBall->predX[i] = -9023.0f;
    EXPECT_EQ(gkDangerTest(1), 0);
}

// The commitment to the ball: the race times against the limit, the fast-ball
// cases, and the turn moves that veto it only before he is coming out (his
// come-out's own turns would otherwise drop him back to ready every frame).
TEST_F(KeeperThink, CommitByRaceTimesStateAndTurnMoves) {
    PersonRecord& o = mtPersons[13];
    struct Case {
        const char* what;
        uint8_t state;
        uint16_t step;
        uint8_t special;
        uint16_t ballSpeed;
        int32_t t, limit, position;
        int flag;
        float oppX;
        int want;
    };
    constexpr int32_t OUT = -13465;  // on his goal line
    constexpr int32_t IN = -5000;
    // A slow ball needs t below the limit. From speed 0x2000 a ready keeper needs 9 in hand: 20
    // passes against 29 and fails against 28. Once coming out he may be up to 8 late: against 31,
    // 39 passes and 40 fails, unless the position is on his goal line. At step 144 he goes on even
    // with 99 against 10.
    const Case cases[] = {
        {"ready, early, inside the limit", 130, 0, 0, 0, 10, 11, IN, 1, 0.0f, 1},
        {"ready, early, at the limit", 130, 0, 0, 0, 10, 10, IN, 1, 0.0f, 0},
        {"ready, slow ball, inside the limit", 130, 0, 0, 0x1FFF, 40, 41, IN, 1, 0.0f, 1},
        {"ready, turn move running", 130, 0, 2, 0, 10, 11, IN, 1, 0.0f, 0},
        {"ready, turn move just started", 130, 0, 3, 0x4000, 20, 40, IN, 1, 0.0f, 0},
        {"coming out, turn move running", 157, 0, 2, 0, 10, 11, IN, 1, 0.0f, 1},
        {"coming out, turn move, at the limit", 157, 0, 2, 0, 10, 10, IN, 1, 0.0f, 0},
        {"coming out, turn move, fast ball", 157, 0, 3, 0x4000, 20, 15, IN, 1, 0.0f, 1},
        {"charging through a turn move", 157, 144, 2, 0x4000, 99, 10, IN, 1, 0.0f, 1},
        {"fast ball, well inside the limit", 130, 0, 0, 0x4000, 20, 29, IN, 1, 0.0f, 1},
        {"fast ball, close to the limit", 130, 0, 0, 0x4000, 20, 28, IN, 1, 0.0f, 0},
        {"ball at the fast speed, close to the limit", 130, 0, 0, 0x2000, 40, 41, IN, 1, 0.0f, 0},
        {"fast ball, just in time, in front of the line", 157, 0, 0, 0x4000, 39, 31, IN, 1, 0.0f, 1},
        {"fast ball, late, in front of the line", 157, 0, 0, 0x4000, 40, 31, IN, 1, 0.0f, 0},
        {"fast ball, late, on the line", 157, 0, 0, 0x4000, 40, 31, OUT, 1, 0.0f, 1},
        {"fast ball, runner on the meeting", 157, 0, 0, 0x4000, 20, 30, IN, 0, -11000.0f, 0},
        {"fast ball, runner on it, in the zone", 157, 0, 0, 0x4000, 20, 30, IN, 1, -11000.0f, 1},
        {"fast ball, runner away", 157, 0, 0, 0x4000, 20, 30, IN, 0, 0.0f, 1},
    };
    for (const Case& cs : cases) {
        k->actionState = cs.state;
        k->actionStep = cs.step;
        k->specialMove = cs.special;
        k->meetDir = 0;
        mtBall->dir = 0;
        // Only the speed changes here; the path stays the one SetUp predicted for a still ball.
        mtBall->speed = cs.ballSpeed;
        // SetUp left the ball at -11000, so a row with that value stands the runner on it, while 0
        // puts him 11000 away.
        o.pos[0] = cs.oppX;
        o.pos[2] = 0.0f;
        EXPECT_EQ(gkCommitTest(1, 13, cs.t, cs.limit, cs.position, cs.flag), cs.want) << cs.what;
    }
}

// The other side's lead person against whom he chooses his aim is its
// player nearest the ball, whatever the last nearest-pair search left in the
// pair: a forward far off standing there made him the nearer man one frame
// and not the next. The pair itself is left as he found it.
TEST_F(KeeperThink, TheAimIsChosenAgainstTheManOnTheBall) {
    constexpr int kOnBall = 16, kFar = 19;
    struct Outcome {
        uint32_t held;
        float meetX, meetZ;
    };
    Outcome first{};
    bool have = false;
    // The misleading value goes first, so the outcome the other rounds are compared with comes
    // from the pair that names the far man.
    for (const uint8_t left : {uint8_t(kFar), uint8_t(kOnBall), uint8_t(255)}) {
        // Choosing an aim can change the keeper and the ball, so each round starts from a new
        // reset.
        SetUp();
        for (int i : {kOnBall, kFar}) {
            mtPersons[i].index = uint8_t(i);
            mtPersons[i].formationPos = 5;
        }
        // The squared distances are set by hand to agree with the positions: 100 from the ball for
        // this man, 1000 for the keeper, 5000 for the far one. The keeper is thus nearer than 19
        // but not nearer than 16, and the answer shows which of them he was measured against.
        mtPersons[kOnBall].pos[0] = -11100.0f;
        mtPersons[kOnBall].distSqToBall = 100 * 100;
        mtPersons[kFar].pos[0] = -6000.0f;
        mtPersons[kFar].distSqToBall = 5000 * 5000;
        k->distSqToBall = 1000 * 1000;
        // Emptied first so that the two men entered below, nearest first, are the only ones
        // listed.
        for (auto& side : SideBallOrder)
            for (uint8_t& p : side) p = 255;
        SideBallOrder[1][0] = kOnBall;
        SideBallOrder[1][1] = kFar;
        SideNearestPair[1][0] = left;
        SideNearestPair[1][1] = 17;
        // The meeting point starts at the keeper's own feet in every round, so a round that leaves
        // it unwritten still compares equal.
        mtBall->meetX = k->pos[0];
        mtBall->meetZ = k->pos[2];
        k->heldWord = 0;
        gkChooseAim(1);
        const Outcome got{k->heldWord, mtBall->meetX, mtBall->meetZ};
        if (!have) {
            first = got;
            have = true;
        }
        EXPECT_EQ(got.held, first.held) << "the pair left at " << int(left);
        EXPECT_FLOAT_EQ(got.meetX, first.meetX) << "the pair left at " << int(left);
        EXPECT_FLOAT_EQ(got.meetZ, first.meetZ) << "the pair left at " << int(left);
        EXPECT_EQ(SideNearestPair[1][0], left);
        EXPECT_EQ(SideNearestPair[1][1], 17);
    }
    // The rounds agreeing is not enough, as all three could be wrong alike; this pins the answer
    // itself.
    EXPECT_NE(first.held, 0x10000u) << "the man on the ball is nearer it: he is not the keeper's to take";
}

}  // namespace
