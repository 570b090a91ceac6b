// Whether a goalkeeper may take the ball in his hands, whether a ball is too
// hard to hold, and his guess at a penalty.
#include <gtest/gtest.h>

#include "support/fallpersons.h"
#include "match/actions/keeperhandling.h"
#include "match/camera/camera.h"
#include "match/control/padcontrol.h"
#include "match/control/padinput.h"
#include "match/core/keeperbytes.h"
#include "match/core/openplay.h"

extern uint8_t recInterimWeatherPitch;

namespace {

constexpr int kKeeper = 1;  // group 0: defends x = -13465
constexpr int kMate = 5, kOpp = 15;

class KeeperHandling : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        plPadControlReset();
        taiPadInputReset();
        recInterimWeatherPitch = 0;
        BallFlightKindAux = 0;
        PenaltyShotSide = 0;
        mtGameModeWord = 0;
        refFoul.delay = REF_NO_FOUL;
        refFoul.offender = refFoul.victim = 0;
        for (int i = 0; i < BALL_TOUCH_HISTORY; ++i) {
            mtBall->toucherHistory[i] = 255;
            mtBall->kindHistory[i] = 0;
        }
        PersonRecord& k = mtPersons[kKeeper];
        k.pos[0] = -12800.0f;
        k.pos[2] = 0.0f;
        ballAt(-11000.0f, 300.0f);
    }
    static void ballAt(float x, float z) {
        mtBall->pos[0] = x;
        mtBall->pos[2] = z;
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            mtBall->predX[i] = x;
            mtBall->predY[i] = -28.0f;
            mtBall->predZ[i] = z;
        }
    }
    // The touch history, newest first.
    static void touches(std::initializer_list<std::pair<int, int>> list) {
        int i = 0;
        for (auto [who, kind] : list) {
            mtBall->toucherHistory[i] = uint8_t(who);
            mtBall->kindHistory[i] = uint8_t(kind);
            ++i;
        }
        LastToucherHistory[0] = mtBall->toucherHistory[0];
    }
};

TEST_F(KeeperHandling, WhoMayTakeTheBallInHisHands) {
    struct Case {
        const char* name;
        std::initializer_list<std::pair<int, int>> history;
        uint16_t kind, prevKind;
        uint8_t holder;
        int want;
    };
    const Case cases[] = {
        {"a team-mate's pass", {{kMate, 1}}, 0, 0, 0, 0},
        {"a team-mate's clearance", {{kMate, 2}}, 0, 0, 0, 0},
        {"a team-mate's pass he touched first", {{kKeeper, 0}, {kMate, 1}}, 0, 0, 0, 0},
        {"a team-mate's other touch", {{kMate, 3}}, 0, 0, 0, 0},
        {"an opponent's shot", {{kOpp, 3}}, 0, 0, 0, 1},
        {"an opponent's pass", {{kOpp, 1}}, 0, 0, 0, 1},
        {"his own kind-16 touch", {{kKeeper, 16}, {kOpp, 3}}, 0, 0, 0, 0},
        {"his own touch after an opponent", {{kKeeper, 0}, {kOpp, 3}}, 0, 0, 0, 1},
        {"ten touches of his own", {{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}}, 0, 0, 0, 0},
        {"a deflection off a team-mate (flight 8)", {{kMate, 3}}, 8, 0, 0, 1},
        {"a team-mate holds it", {{kMate, 3}}, 0, 0, kMate, 0},
        {"an opponent holds it", {{kOpp, 3}}, 0, 0, kOpp, 1},
        {"he holds it, previous kind 8", {{kKeeper, 0}, {kOpp, 3}}, 0, 8, kKeeper, 1},
        {"he holds it, previous kind 16", {{kKeeper, 0}, {kOpp, 3}}, 0, 16, kKeeper, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        touches(c.history);
        mtBall->touchKind = c.kind;
        mtBall->prevTouchKinds[0] = c.prevKind;
        BallHolder = c.holder;
        EXPECT_EQ(actKeeperMayHandle(kKeeper, 0), c.want) << c.name;
    }
}

TEST_F(KeeperHandling, MayHandleOnlyInHisAreaAndInPlay) {
    struct Case {
        const char* name;
        uint8_t situation;
        float ballX, ballZ, keeperX;
        uint32_t checkArea;
        int want;
    };
    const Case cases[] = {
        {"inside his area", 1, -11000.0f, 300.0f, -12800.0f, 1, 1},
        {"ball at the area's edge", 1, -9241.0f, 300.0f, -12800.0f, 1, 1},
        {"ball just outside the area", 1, -9240.0f, 300.0f, -12800.0f, 1, 0},
        {"ball wide of the area", 1, -11000.0f, 5160.0f, -12800.0f, 1, 0},
        {"ball in the other area", 1, 11000.0f, 300.0f, -12800.0f, 1, 0},
        {"outside, no area check", 1, -5000.0f, 300.0f, -12800.0f, 0, 1},
        {"free kick", 2, -11000.0f, 300.0f, -12800.0f, 1, 0},
        {"corner", 4, -11000.0f, 300.0f, -12800.0f, 1, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        mtSetSeqState(1, c.situation);
        touches({{kOpp, 3}});
        mtPersons[kKeeper].pos[0] = c.keeperX;
        ballAt(c.ballX, c.ballZ);
        EXPECT_EQ(actKeeperMayHandle(kKeeper, c.checkArea), c.want) << c.name;
    }
    // Nobody touched the ball: no handling.
    SetUp();
    EXPECT_EQ(actKeeperMayHandle(kKeeper, 0), 0);
    // A pending foul naming him in open play.
    touches({{kOpp, 3}});
    refFoul.delay = 30;
    refFoul.victim = kKeeper;
    EXPECT_EQ(actKeeperMayHandle(kKeeper, 0), 0);
    refFoul.delay = REF_NO_FOUL;
    EXPECT_EQ(actKeeperMayHandle(kKeeper, 0), 1);
    // The shoot-out: only a fresh shot (flight kind 9) within 64 frames.
    mtSetSeqState(1, 8);
    mtBall->touchKind = 9;
    BallTouchTimer = 63.0f;
    EXPECT_EQ(actKeeperMayHandle(kKeeper, 0), 1);
    BallTouchTimer = 64.0f;
    EXPECT_EQ(actKeeperMayHandle(kKeeper, 0), 0);
    BallTouchTimer = 10.0f;
    mtBall->touchKind = 3;
    EXPECT_EQ(actKeeperMayHandle(kKeeper, 0), 0);
}

// Holdable speed: (frames since the touch - 56) x 256 + (handling + 640) x 32
// plus a draw of handling x 40; 7/10 of it on a wet pitch.
TEST_F(KeeperHandling, HardBallsAreParriedWetPitchHoldsLess) {
    struct Case {
        const char* name;
        int32_t speed;
        uint8_t wet;
        int want;
    };
    // Handling 0: a touch 100 frames ago gives (100 - 56) x 256 + 640 x 32 = 31744 dry, 22220 wet.
    const Case cases[] = {
        {"dry at the limit", 31744, 0, 0},
        {"dry just past it", 31745, 0, 1},
        {"wet at the limit", 22220, 1, 0},
        {"wet just past it", 22221, 1, 1},
        {"wet: the dry limit is too hard", 31744, 1, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        touches({{kOpp, 3}});
        BallTouchTimer = 100.0f;
        mtBall->speed = c.speed;
        recInterimWeatherPitch = c.wet;
        CatchPoint[0] = CatchPoint[1] = CatchPoint[2] = 0.0f;
        EXPECT_EQ(actKeeperMustParry(kKeeper), c.want) << c.name;
        if (c.want) {
            EXPECT_EQ(CatchPoint[0], -11000.0f) << c.name;
            EXPECT_EQ(CatchPoint[2], 300.0f) << c.name;
        }
    }
    // A ball on the goal line loses a tenth unless the handling chance holds (handling 0: never).
    SetUp();
    ballAt(-13465.0f + 192.0f, 0.0f);
    BallTouchTimer = 100.0f;
    mtBall->speed = 31744 * 9 / 10 + 1;
    EXPECT_EQ(actKeeperMustParry(kKeeper), 1);
    mtBall->speed = 31744 * 9 / 10;
    EXPECT_EQ(actKeeperMustParry(kKeeper), 0);
    // A shot (flight kind 9) and a fresh fast ball are always parried.
    mtBall->speed = 100;
    mtBall->touchKind = 9;
    EXPECT_EQ(actKeeperMustParry(kKeeper), 1);
    // Handling 0 is class 5: a touch under 27 frames old at 12288 or more.
    // 26 frames give a holdable limit of 12800, so only the fresh rule parries.
    ballAt(-11000.0f, 300.0f);
    mtBall->touchKind = 3;
    BallTouchTimer = 26.0f;
    mtBall->speed = 12288;
    EXPECT_EQ(actKeeperMustParry(kKeeper), 1);
    mtBall->speed = 12287;
    EXPECT_EQ(actKeeperMustParry(kKeeper), 0);
    BallTouchTimer = 27.0f;
    mtBall->speed = 12288;
    EXPECT_EQ(actKeeperMustParry(kKeeper), 0);
}

TEST_F(KeeperHandling, MustParryDrawsInOrder) {
    // Without a holder: the spread draw and the goal-line chance, also when
    // the ball is slow enough for either answer.
    for (uint32_t seed : {3u, 77u}) {
        SetUp();
        BallTouchTimer = 100.0f;
        mtBall->speed = 100;
        mtSetRandomSeed(seed);
        EXPECT_EQ(actKeeperMustParry(kKeeper), 0);
        EXPECT_EQ(drawsSince(seed), 2);
        BallHolder = kOpp;
        mtSetRandomSeed(seed);
        actKeeperMustParry(kKeeper);
        EXPECT_EQ(drawsSince(seed), 3) << "a held ball adds the reaction draw";
    }
}

// A computer keeper's guess by mtRandom(9): two values each for the four
// dives, one for standing.
TEST_F(KeeperHandling, PenaltyGuessOfAComputerKeeper) {
    const uint8_t kGuess[9] = {192, 192, 96, 96, 128, 128, 32, 32, 0};
    int seen[256] = {};
    for (uint32_t seed = 1; seed <= 90; ++seed) {
        SetUp();
        SetPiecePartner = kKeeper;
        PersonRecord& k = mtPersons[kKeeper];
        k.controlByte = 1;
        k.actionState = 54;
        PenaltyShotSide = 1;
        mtSetRandomSeed(seed);
        const int first = firstRandom(seed, 9);
        actPenaltyKeeperDive();
        EXPECT_EQ(PenaltyKeeperGuess, kGuess[first]) << seed;
        EXPECT_EQ(k.touchMode, 3);
        if (kGuess[first] == 0) {
            EXPECT_EQ(k.actionState, 137) << "choice 1: the stand-still state";
            EXPECT_EQ(k.actionStep, 240);
        } else {
            EXPECT_TRUE(k.actionState == 147 || k.actionState == 142 || k.actionState == 143) << int(k.actionState);
        }
        seen[kGuess[first]]++;
    }
    for (int g : {32, 96, 128, 192}) EXPECT_GT(seen[g], 0) << g;
    EXPECT_GT(seen[0], 0);
}

// The guess against the taker's choice: the excluded choice always meets the
// dive, others a side step two times in three.
TEST_F(KeeperHandling, PenaltyGuessTable) {
    struct Case {
        uint32_t held;
        uint8_t choice;
        uint8_t diveState;
        uint16_t diveMotion;
        float offX, offZ;  // for side 0 (s = 1)
        uint16_t sideStepDir;  // facing 0
    };
    const Case cases[] = {
        {32, 2, 142, 963, -512.0f, -768.0f, 16384},
        {96, 5, 143, 969, -32.0f, -768.0f, 16384},
        {128, 0, 142, 963, -512.0f, 752.0f, 49152},
        {192, 3, 143, 969, -32.0f, 768.0f, 49152},
    };
    for (const Case& c : cases) {
        // The excluded choice: always the dive, no draw of the side step.
        SetUp();
        SetPiecePartner = kKeeper;
        PersonRecord& k = mtPersons[kKeeper];
        k.controlByte = 0;
        k.actionState = 54;
        k.facing = 0;
        k.heldWord = c.held;
        PenaltyShotSide = c.choice;
        actPenaltyKeeperDive();
        EXPECT_EQ(k.actionState, c.diveState) << c.held;
        EXPECT_EQ(k.actionStep, 0) << c.held;
        EXPECT_EQ(k.kickAux, c.diveMotion) << c.held;
        EXPECT_EQ(k.targetX, c.offX) << c.held;
        EXPECT_EQ(k.targetZ, c.offZ) << c.held;
        // Another choice: a side step when mtRandom(3) is not 0.
        int steps = 0, dives = 0;
        for (uint32_t seed = 1; seed <= 30; ++seed) {
            SetUp();
            SetPiecePartner = kKeeper;
            k.controlByte = 0;
            k.actionState = 54;
            k.facing = 0;
            k.heldWord = c.held;
            PenaltyShotSide = 1;
            mtSetRandomSeed(seed);
            const bool step = firstRandom(seed, 3) != 0;
            actPenaltyKeeperDive();
            EXPECT_EQ(k.actionState, step ? 147 : c.diveState) << c.held << " seed " << seed;
            if (step) {
                EXPECT_EQ(k.moveDir, c.sideStepDir) << c.held;
            }
            (step ? steps : dives)++;
        }
        EXPECT_GT(steps, dives) << c.held;
        EXPECT_GT(dives, 0) << c.held;
    }
}

}  // namespace
