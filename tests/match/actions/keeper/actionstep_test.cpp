// The keeper's action step: which of his four ball actions it tries, in what
// order, behind which gates, and the come-out of a ready keeper asked to
// come. The actions themselves are replaced by recorders that answer as the
// case says, so each case shows the order and where it stops.
#include <gtest/gtest.h>

#include <string>

#include "keeperfixture.h"
#include "match/actions/keeper/family.h"
#include "match/camera/keeper/keeperthink.h"
#include "match/core/ballowner.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"

namespace {

constexpr int kKeeper = 1;
constexpr int kMate = 4;       // keeper 1's side
constexpr int kOpponent = 20;  // the other side

std::string Calls;
int Answers[GK_ACT_COUNT];
template <int W>
int record(int keeper) {
    EXPECT_EQ(keeper, kKeeper);
    Calls += "RSBC"[W];
    return Answers[W];
}

class KeeperActionStep : public KeeperTest {
protected:
    GkBallAction keep[GK_ACT_COUNT];
    void SetUp() override {
        KeeperTest::SetUp();
        for (int i = 0; i < GK_ACT_COUNT; ++i) keep[i] = GkBallActions[i];
        GkBallActions[GK_ACT_REACT] = record<GK_ACT_REACT>;
        GkBallActions[GK_ACT_SAVE] = record<GK_ACT_SAVE>;
        GkBallActions[GK_ACT_START] = record<GK_ACT_START>;
        GkBallActions[GK_ACT_CHOOSE] = record<GK_ACT_CHOOSE>;
        Calls.clear();
    }
    void TearDown() override {
        for (int i = 0; i < GK_ACT_COUNT; ++i) GkBallActions[i] = keep[i];
        KeeperTest::TearDown();
    }
};

struct Case {
    const char* name;
    uint32_t ballDist;
    uint8_t handles;      // the ball is his to take in his hands
    uint8_t holder;       // BallHolder
    uint8_t lastToucher;  // decides whether his team lacks the ball
    uint16_t meetOff;     // his meet direction against the ball's, 1/65536 turn
    float longX;          // the ball's path x at the look-ahead, seen from his goal line (out positive)
    int answers[GK_ACT_COUNT];
    const char* calls;    // R reaction, S save choice, B body save, C choice at goal
    int result;
};

// Keeper 1 defends the goal at x = -13465 (pitch group 0 attacks +x).
const Case kCases[] = {
    // Out of reach: nothing is tried.
    {"ball 3072 away", 3072, 1, 0, 0, 0, 2000.0f, {1, 1, 1, 1}, "", 0},
    {"ball 3071 away", 3071, 1, 0, 0, 0, 2000.0f, {0, 0, 0, 0}, "RSBC", 0},
    // Outside the ball his hands may take: the reaction alone.
    {"no hands, nothing", 1000, 0, 0, 0, 0, 2000.0f, {0, 1, 1, 1}, "R", 0},
    {"no hands, reaction", 1000, 0, 0, 0, 0, 2000.0f, {1, 1, 1, 1}, "R", 1},
    // Free ball or his own: reaction, save, body save, choice, until one starts.
    {"free: reaction", 1000, 1, 0, 0, 0, 2000.0f, {1, 1, 1, 1}, "R", 1},
    {"free: save", 1000, 1, 0, 0, 0, 2000.0f, {0, 1, 1, 1}, "RS", 1},
    {"free: body save", 1000, 1, 0, 0, 0, 2000.0f, {0, 0, 1, 1}, "RSB", 1},
    {"free: choice", 1000, 1, 0, 0, 0, 2000.0f, {0, 0, 0, 1}, "RSBC", 1},
    {"his own ball", 1000, 1, kKeeper, kKeeper, 0, 2000.0f, {0, 0, 0, 0}, "RSBC", 0},
    {"save answers above its low byte", 1000, 1, 0, 0, 0, 2000.0f, {0, 0x100, 0, 0}, "RSBC", 0},
    // Another man on the ball: the body save first only across the ball's line.
    {"held, meet 103 off", 1000, 1, kOpponent, kOpponent, 103 * 256, -100.0f, {0, 0, 1, 0}, "RSC", 0},
    {"held, meet 104 off", 1000, 1, kOpponent, kOpponent, 104 * 256, -100.0f, {0, 0, 1, 0}, "RB", 1},
    {"held, reaction first", 1000, 1, kOpponent, kOpponent, 104 * 256, -100.0f, {1, 1, 1, 1}, "R", 1},
    {"held, save after the body save", 1000, 1, kOpponent, kOpponent, 104 * 256, -100.0f, {0, 1, 0, 0}, "RBS", 1},
    // The choice at goal: not while the other side has it in front of his line.
    {"held by them, in front", 1000, 1, kOpponent, kOpponent, 0, 0.0f, {0, 0, 0, 1}, "RS", 0},
    {"held by them, behind", 1000, 1, kOpponent, kOpponent, 0, -1.0f, {0, 0, 0, 1}, "RSC", 1},
    {"held by a mate, in front", 1000, 1, kMate, kMate, 0, 2000.0f, {0, 0, 0, 1}, "RSC", 1},
};

TEST_F(KeeperActionStep, TriesTheBallActionsInOrderBehindTheirGates) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        PersonRecord& k = mtPersons[kKeeper];
        k.actionState = GK_130_READY;
        k.actionStep = 3;
        k.heldWord = 0;  // no come request: only the ball actions answer
        k.ballDist = c.ballDist;
        k.gkBallThreat = c.handles;
        BallHolder = BallOwner = c.holder;
        LastToucherHistory[0] = c.lastToucher;
        ballAt(-11000.0f, -20.0f, 0.0f, 20000, 40000);
        k.meetDir = uint16_t(mtBall->dir + c.meetOff);
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) mtBall->predX[i] = -13465.0f + c.longX;
        for (int i = 0; i < GK_ACT_COUNT; ++i) Answers[i] = c.answers[i];
        Calls.clear();
        const uint32_t seed = mtGetRandomSeed();
        EXPECT_EQ(gkActionStep(kKeeper), c.result);
        EXPECT_EQ(Calls, c.calls);
        EXPECT_EQ(k.actionState, GK_130_READY) << "the recorders start nothing";
        EXPECT_EQ(mtGetRandomSeed(), seed) << "the step itself draws nothing";
    }
}

// A ready keeper asked to come (the target-reached word exactly 0x10000)
// goes out when no ball action started, whatever the distance; only in open
// play and only from ready.
TEST_F(KeeperActionStep, ReadyKeeperAskedToComeGoesOut) {
    struct Come {
        const char* name;
        uint8_t state;
        uint32_t held;
        uint8_t play;
        uint32_t ballDist;
        int reacts;
        int result, state2, step2;
    };
    const Come cases[] = {
        {"asked, far", GK_130_READY, 0x10000u, 1, 9000, 0, 1, GK_157_COME_OUT, 0},
        {"asked, near", GK_130_READY, 0x10000u, 1, 1000, 0, 1, GK_157_COME_OUT, 0},
        {"asked, but he reacted", GK_130_READY, 0x10000u, 1, 1000, 1, 1, GK_130_READY, 5},
        {"other bits held", GK_130_READY, 0x10001u, 1, 9000, 0, 0, GK_130_READY, 5},
        {"not asked", GK_130_READY, 0, 1, 9000, 0, 0, GK_130_READY, 5},
        {"a restart", GK_130_READY, 0x10000u, 3, 9000, 0, 0, GK_130_READY, 5},
        {"already out", GK_157_COME_OUT, 0x10000u, 1, 9000, 0, 0, GK_157_COME_OUT, 5},
        {"getting up", GK_158_RECOVER, 0x10000u, 1, 9000, 0, 0, GK_158_RECOVER, 5},
    };
    for (const Come& c : cases) {
        SCOPED_TRACE(c.name);
        PersonRecord& k = mtPersons[kKeeper];
        mtSetSeqState(SEQ_1_SITUATION, c.play);
        k.actionState = c.state;
        k.actionStep = 5;
        k.heldWord = c.held;
        k.ballDist = c.ballDist;
        k.gkBallThreat = 1;
        BallHolder = BallOwner = 0;
        ballAt(-11000.0f, 0.0f, 0.0f);
        for (int& a : Answers) a = 0;
        Answers[GK_ACT_REACT] = c.reacts;
        EXPECT_EQ(gkActionStep(kKeeper), c.result);
        EXPECT_EQ(k.actionState, c.state2);
        EXPECT_EQ(k.actionStep, c.step2);
    }
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
}

}  // namespace
