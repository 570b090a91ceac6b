// Whether a goalkeeper may take the ball in his hands, whether a ball is too
// hard to hold, and his guess at a penalty.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/core/situation.h"
#include "support/fallpersons.h"
#include "match/actions/keeper/keeperhandling.h"
#include "match/camera/camera.h"
#include "match/control/padcontrol.h"
#include "match/control/padinput.h"
#include "match/actions/basic/penalty.h"
#include "match/core/keeperbytes.h"
#include "match/core/framepoint.h"
#include "match/core/openplay.h"

extern uint32_t recPitchWeatherWord;

namespace {

constexpr int kKeeper = 1;  // group 0: defends x = -13465
constexpr int kMate = 5, kOpp = 15;

class KeeperHandling : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        plPadControlReset();
        taiPadInputReset();
        recPitchWeatherWord = 0;
        BallFlightKindAux = 0;
        penaltyAimCode = 0;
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
        // A deflection (flight kind 8) frees the ball for him, not after a team-mate's pass or clearance.
        {"a team-mate's pass, then deflected", {{kMate, 1}}, 8, 0, 0, 0},
        {"a team-mate's clearance, then deflected", {{kMate, 2}}, 8, 0, 0, 0},
        {"an opponent's pass, then deflected", {{kOpp, 2}}, 8, 0, 0, 1},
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
        // Two touches of his own (a first touch, then the trap): the other toucher is the one before them.
        {"he traps an opponent's long ball after a first touch", {{kKeeper, 0}, {kKeeper, 5}, {kOpp, 2}}, 0, 5, kKeeper, 1},
        {"he traps a team-mate's touch after a first touch", {{kKeeper, 0}, {kKeeper, 5}, {kMate, 3}}, 0, 5, kKeeper, 0},
        {"two loose touches of his own after an opponent's shot", {{kKeeper, 5}, {kKeeper, 5}, {kOpp, 3}}, 5, 5, 0, 1},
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
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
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
    mtSetSeqState(SEQ_1_SITUATION, SIT_8_SHOOTOUT);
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
        recPitchWeatherWord = c.wet;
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
        k.actionState = ACT_54_PENALTY;
        penaltyAimCode = 1;
        mtSetRandomSeed(seed);
        const int first = firstRandom(seed, 9);
        actPenaltyKeeperDive();
        EXPECT_EQ(PenaltyKeeperGuess, kGuess[first]) << seed;
        EXPECT_EQ(k.touchMode, 3);
        if (kGuess[first] == 0) {
            EXPECT_EQ(k.actionState, GK_137_BODY_SAVE) << "choice 1: the stand-still state";
            EXPECT_EQ(k.actionStep, 240);
        } else {
            EXPECT_TRUE(k.actionState == GK_147_STEP_ACROSS || k.actionState == GK_142_DIVE_HIGH || k.actionState == GK_143_DIVE_LOW) << int(k.actionState);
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
        k.actionState = ACT_54_PENALTY;
        k.facing = 0;
        k.heldWord = c.held;
        penaltyAimCode = c.choice;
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
            k.actionState = ACT_54_PENALTY;
            k.facing = 0;
            k.heldWord = c.held;
            penaltyAimCode = 1;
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

namespace {

class KeeperReach : public KeeperHandling {
protected:
    // The keeper's hand point for his present motion and frame.
    void hands(float out[3]) {
        const PersonRecord& k = mtPersons[kKeeper];
        mtMotionContactPoint(&k, int(ctrl[kKeeper].motionId), int(ctrl[kKeeper].frame), k.facing, ctrl[kKeeper].mirror);
        for (int i = 0; i < 3; ++i) out[i] = BodyPoint[i];
    }
    static void ballAt3(float x, float y, float z) {
        ballAt(x, z);
        mtBall->pos[1] = y;
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) mtBall->predY[i] = y;
    }
};

// Reach: height difference squared plus the horizontal distance squared
// under the radius squared; some save motions forgive the height.
TEST_F(KeeperReach, ReachByRadiusAndMotion) {
    struct Case {
        const char* name;
        int motion;
        float dx, above;  // ball from the hands: ahead in x, above (up is -y)
        uint32_t radius;
        int want;
    };
    const Case cases[] = {
        {"level, inside the radius", 302, 100.0f, 0.0f, 101, 1},
        {"level, at the radius", 302, 100.0f, 0.0f, 100, 0},
        {"above the hands", 302, 0.0f, 150.0f, 100, 0},
        {"motion 970 halves the height", 970, 0.0f, 150.0f, 100, 1},
        {"motion 970: half of 210 is still too high", 970, 0.0f, 210.0f, 100, 0},
        {"motion 969 forgives a height under 192", 969, 0.0f, 191.0f, 100, 1},
        {"motion 969 at 192", 969, 0.0f, 192.0f, 100, 0},
        {"motion 621: 37 above the hands", 621, 0.0f, 37.0f, 400, 0},
        {"motion 621: 36 above the hands", 621, 0.0f, 36.0f, 400, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& k = mtPersons[kKeeper];
        k.actionState = GK_130_READY;
        play(kKeeper, c.motion, 0.0f);
        float h[3];
        hands(h);
        ballAt3(h[0] + c.dx, h[1] - c.above, h[2]);
        KeeperReachDist = 9999;
        CatchPoint[0] = 0.0f;
        EXPECT_EQ(actKeeperBallInReach(kKeeper, c.radius), c.want) << c.name;
        if (c.motion != 621 || c.want) {
            EXPECT_NEAR(float(KeeperReachDist), c.dx, 1.0f) << c.name;
        }
        if (c.want) {
            EXPECT_EQ(CatchPoint[0], h[0] + c.dx) << c.name;
        }
    }
}

TEST_F(KeeperReach, NoReachForABallHeldOrInTheGoal) {
    PersonRecord& k = mtPersons[kKeeper];
    play(kKeeper, 302, 0.0f);
    float h[3];
    hands(h);
    ballAt3(h[0], h[1], h[2]);
    EXPECT_EQ(actKeeperBallInReach(kKeeper, 100), 1);
    BallOwner = kKeeper;
    mtBall->state = 3;
    EXPECT_EQ(actKeeperBallInReach(kKeeper, 100), 0) << "already in his hands";
    mtSetSeqState(SEQ_1_SITUATION, SIT_7_SCRIPTED_STOPPAGE);
    EXPECT_EQ(actKeeperBallInReach(kKeeper, 100), 1) << "the scripted stoppage skips the tests";
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    BallOwner = 0;
    mtBall->state = 1;
    // He touched it last without holding it: not again for eight frames.
    LastToucherHistory[0] = kKeeper;
    BallTouchTimer = float(FrameStepTable[8]);
    EXPECT_EQ(actKeeperBallInReach(kKeeper, 100), 0);
    BallTouchTimer = float(FrameStepTable[8]) + 1.0f;
    EXPECT_EQ(actKeeperBallInReach(kKeeper, 100), 1);
    // Behind the line between the posts while a ball event runs.
    k.pos[0] = -13400.0f;
    hands(h);
    ballAt3(-13491.0f, h[1], 0.0f);
    mtBall->pos[0] = -13491.0f;
    BallEventWord = 1;
    EXPECT_EQ(actKeeperBallInReach(kKeeper, 400), 0);
    BallEventWord = 4;
    EXPECT_EQ(actKeeperBallInReach(kKeeper, 400), 1);
    BallEventWord = 0;
}

// A holding keeper's hands stay behind x = -9369 (side 0), or the area's
// edge in the shoot-out, and inside |z| 5160; his speed drops a tenth.
TEST_F(KeeperReach, HoldingKeeperKeptInHisArea) {
    struct Case {
        const char* name;
        uint8_t situation;
        float handX, handZ;
        float wantHandX, wantHandZ;
        int32_t wantSpeed;
    };
    const Case cases[] = {
        {"inside the line", 1, -9400.0f, 0.0f, -9400.0f, 0.0f, 4000},
        {"past the line", 1, -9000.0f, 0.0f, -9369.0f, 0.0f, 3600},
        {"past the side", 1, -11000.0f, 5300.0f, -11000.0f, 5160.0f, 3600},
        {"past both", 1, -9000.0f, -5300.0f, -9369.0f, -5160.0f, 3240},
        {"shoot-out: the area's edge", 8, -9300.0f, 0.0f, -9300.0f, 0.0f, 4000},
        {"shoot-out: past the edge", 8, -9000.0f, 0.0f, -9241.0f, 0.0f, 3600},
        {"throw-in: left alone", 3, -9000.0f, 0.0f, -9000.0f, 0.0f, 4000},
    };
    for (const Case& c : cases) {
        SetUp();
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        PersonRecord& k = mtPersons[kKeeper];
        play(kKeeper, 302, 0.0f);
        float h[3];
        hands(h);
        const float ox = h[0] - k.pos[0], oz = h[2] - k.pos[2];
        k.pos[0] = c.handX - ox;
        k.pos[2] = c.handZ - oz;
        k.runSpeed = 4000;
        BallOwner = kKeeper;
        mtBall->state = 3;
        actKeeperKeepInArea(kKeeper);
        EXPECT_NEAR(k.pos[0] + ox, c.wantHandX, 0.5f) << c.name;
        EXPECT_NEAR(k.pos[2] + oz, c.wantHandZ, 0.5f) << c.name;
        EXPECT_EQ(k.runSpeed, c.wantSpeed) << c.name;
    }
}

// The reaction: not in the first frame after the touch; at once when his
// wait ran out; when the ball heads his way; after his reaction time.
TEST_F(KeeperReach, ReactNow) {
    PersonRecord& k = mtPersons[kKeeper];
    ballAt(-11000.0f, 0.0f);
    mtBall->dir = 32768;  // at him: handling 0 is class 5, six frames to react
    k.stateTimer = 0;
    BallTouchTimer = float(FrameStepTable[1]);
    EXPECT_EQ(actKeeperReactNow(kKeeper), 0);
    BallTouchTimer = 2.0f;
    EXPECT_EQ(actKeeperReactNow(kKeeper), 1) << "the wait ran out";
    k.stateTimer = 1;
    EXPECT_EQ(actKeeperReactNow(kKeeper), 0);
    k.stateTimer = 9;
    // The ball's direction against the line from him to its point ahead (along +x).
    mtBall->dir = 56 * 256;
    EXPECT_EQ(actKeeperReactNow(kKeeper), 1);
    mtBall->dir = 57 * 256;
    EXPECT_EQ(actKeeperReactNow(kKeeper), 0);
    mtBall->dir = 32768;
    BallTouchTimer = 5.0f;
    EXPECT_EQ(actKeeperReactNow(kKeeper), 0);
    BallTouchTimer = 6.0f;
    EXPECT_EQ(actKeeperReactNow(kKeeper), 1);
    BallTouchTimer = 5.0f;
    LastToucherHistory[0] = kKeeper;
    EXPECT_EQ(actKeeperReactNow(kKeeper), 1) << "his own touch";
}

// The parry direction kept within reach of the ball's reverse direction.
TEST_F(KeeperReach, ParryDirectionLimits) {
    PersonRecord& k = mtPersons[kKeeper];
    mtBall->dir = 0;  // the reverse is 32768
    mtBall->speed = 0;
    k.wantDir = 0;
    k.keeperSkill = 0;
    BallTouchTimer = 200.0f;
    for (uint8_t mirror : {0, 1}) {
        ctrl[kKeeper].mirror = mirror;
        KeeperReachDist = 100;
        // Strong: the ball's own direction is half a turn off the reverse, so the limit.
        EXPECT_EQ(actKeeperParryDir(kKeeper, 0, 1), mirror ? 61952 : 3584) << int(mirror);
        // Weak: the base limited to 26624 off the reverse, then pushed off by 1024..3071.
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            mtSetRandomSeed(seed);
            const uint16_t d = actKeeperParryDir(kKeeper, 0, 0);
            const int32_t from = mirror ? int32_t(d) - 59392 : 6144 - int32_t(d);
            EXPECT_GE(from, 1024) << int(mirror) << " seed " << seed;
            EXPECT_LE(from, 3071) << int(mirror) << " seed " << seed;
        }
        // An early save (under 43 frames, class 5) of an unskilled keeper:
        // the save chance, the spread of 1024 + random(2048), the handling chance.
        BallTouchTimer = 10.0f;
        for (uint32_t seed : {2u, 9u, 31u}) {
            mtSetRandomSeed(seed);
            mtRandom(2);
            const int32_t spread = mtRandom(2048);
            mtSetRandomSeed(seed);
            const uint16_t d = actKeeperParryDir(kKeeper, 0, 0);
            EXPECT_EQ(d, uint16_t(mirror ? 59392 + 1024 + spread : 6144 - 1024 - spread)) << int(mirror) << " seed " << seed;
            EXPECT_EQ(drawsSince(seed), 3) << seed;
        }
        BallTouchTimer = 200.0f;
        KeeperReachDist = 44;
        mtSetRandomSeed(5);
        const uint16_t weak = actKeeperParryDir(kKeeper, 0, 1);
        mtSetRandomSeed(5);
        EXPECT_EQ(weak, actKeeperParryDir(kKeeper, 0, 0)) << "a reach under 45 is a weak parry";
    }
}

}  // namespace

namespace {

// The keeper's motion when the ball got past him or out of his hands.
TEST_F(KeeperReach, LoseBallByMotionAndSpeed) {
    struct Case {
        const char* name;
        bool holds;
        int motion;
        int32_t speed;
        uint16_t ballDir;  // facing 0; the ball's point ahead lies along +x
        float ballZ;
        uint32_t want;
        uint8_t state;
        uint16_t step;
    };
    const Case cases[] = {
        {"holding, out of the dive 963", true, 963, 0, 0, 0.0f, 657, 132, 132},
        {"holding, out of the dive 969", true, 969, 0, 0, 0.0f, 659, 132, 133},
        {"holding, standing", true, 302, 0, 0, 0.0f, 656, 132, 128},
        {"618, the ball ahead", false, 618, 0, 0, 0.0f, 660, 132, 136},
        {"618, the ball off to the side", false, 618, 0, 0, 8000.0f, 661, 132, 137},
        {"running on fast", false, 302, 5000, 0, 0.0f, 647, 132, 160},
        {"slow, the ball along his facing: down", false, 302, 1000, 0, 0.0f, 901, 17, 10},
    };
    for (const Case& c : cases) {
        SetUp();
        mtSetSeqState(SEQ_1_SITUATION, SIT_3_THROW_IN);  // no open-play gates
        PersonRecord& k = mtPersons[kKeeper];
        play(kKeeper, c.motion, 0.0f);
        k.facing = 0;
        k.runSpeed = c.speed;
        k.pos[1] = -50.0f;
        ballAt(-11000.0f, c.ballZ);
        mtBall->dir = c.ballDir;
        mtBall->speed = 0;
        if (c.holds) BallOwner = kKeeper;
        actKeeperLoseBall(kKeeper);
        EXPECT_EQ(ctrl[kKeeper].motionId, c.want) << c.name;
        EXPECT_EQ(k.actionState, c.state) << c.name;
        EXPECT_EQ(k.actionStep, c.step) << c.name;
        EXPECT_EQ(k.touchMode, 3) << c.name;
        EXPECT_EQ(k.pos[1], 0.0f) << c.name;
        if (c.want == 647) {
            EXPECT_EQ(k.motionSpeed, 6000) << "1.2 x the speed";
        }
        if (c.want == 656) {
            EXPECT_EQ(k.turnRate, 509);
        }
    }
}

// A parry lowers the touch time of a fast keeper and hands the ball on with
// the contact and reach countdowns; a holdable ball is caught instead.
TEST_F(KeeperReach, ParryBallBookkeeping) {
    PersonRecord& k = mtPersons[kKeeper];
    play(kKeeper, 302, 0.0f);
    k.runSpeed = 5000;  // 5000 / 1024 + 2 = 6 frames off the touch time
    BallTouchTimer = 100.0f;
    mtBall->touchKind = 9;  // a shot: always parried
    mtBall->speed = 20000;
    mtBall->contactCountdown = 0;
    mtBall->reachCountdown = 0;
    actKeeperParryBall(kKeeper, 0, 1000, 10);
    EXPECT_EQ(mtBall->contactCountdown, FrameStepTable[1]);
    EXPECT_EQ(mtBall->reachCountdown, FrameStepTable[8]);
    EXPECT_EQ(BallTouchTimer, 94.0f) << "six frames off for a keeper at 5000";
    // A slow keeper and a holdable ball: no parry bookkeeping; he catches it.
    SetUp();
    play(kKeeper, 302, 0.0f);
    k.runSpeed = 4096;
    BallTouchTimer = 100.0f;
    mtBall->touchKind = 3;
    mtBall->speed = 100;
    mtBall->reachCountdown = 0;
    actKeeperParryBall(kKeeper, 0, 1000, 10);
    EXPECT_EQ(mtBall->reachCountdown, 0);
    EXPECT_NE(BallTouchTimer, 94.0f) << "no parry's frames off the touch time";
    EXPECT_EQ(BallHolder, mtPersons[kKeeper].index) << "the catch holds the ball";
}

}  // namespace
