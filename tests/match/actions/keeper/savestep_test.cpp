// The save step's choices, its steps and hand-overs, and the dive run; : the save kind by the ball's lateral and height
// class, the motion of each kind, and when the diving variant is taken.
#include <gtest/gtest.h>

#include "match/actions/keeper/family_kit.h"
#include "match/actions/keeper/family_saves.h"
#include "match/actions/keeper/savestep.h"
#include "match/actions/common/shared.h"
#include "match/core/actionstates.h"
#include "match/core/ballowner.h"
#include "match/core/random.h"
#include "runtime/motion.h"
#include "support/keepers.h"

namespace {

class KeeperSaveStep : public KeepersTest {};

// Corners and edges of the table: a low ball straight at him is kind 20, the
// same ball far out kind 0; the highest class reads the first row.
TEST_F(KeeperSaveStep, SaveKindByLateralAndHeightClass) {
    struct Case {
        int w, h, kind;
    };
    const Case cases[] = {
        {0, 0, 20}, {4, 3, 20}, {5, 0, 10}, {8, 0, 10}, {9, 0, 0}, {14, 0, 0},   // rows 19-22
        {0, 22, 27}, {3, 22, 27}, {4, 22, 16}, {7, 22, 16}, {8, 22, 9}, {12, 22, 9}, {13, 22, 8}, {14, 22, 8},
        {14, 7, 28}, {10, 7, 28}, {9, 7, 12}, {5, 7, 22},                          // row 15
        {5, 18, 14}, {4, 18, 25}, {14, 18, 4}, {13, 18, 5},                        // row 4
        {4, 12, 23}, {3, 12, 24},                                                  // row 10
        {6, 8, 12}, {5, 8, 22},                                                    // row 14
        {20, 30, 8}, {-1, -1, 20},                                                 // held to the table
    };
    for (const Case& c : cases) EXPECT_EQ(gkSaveKindOf(c.w, c.h), c.kind) << c.w << "," << c.h;
}

// Each kind's motion, with and without the dive and the special flag.
TEST_F(KeeperSaveStep, MotionOfEachKind) {
    struct Case {
        int kind;
        int plain, dive, special;
    };
    const Case cases[] = {
        {0, 328, 336, 328},  {1, 331, 337, 331},  {2, 333, 333, 333},  {3, 323, 323, 323},  {5, 325, 335, 325},
        {6, 326, 334, 326},  {7, 327, 334, 327},  {8, 329, 329, 329},  {9, 330, 330, 330},  {10, 320, 320, 320},
        {11, 321, 321, 321}, {12, 322, 337, 357}, {13, 316, 316, 363}, {14, 317, 317, 363}, {15, 318, 318, 318},
        {16, 319, 319, 319}, {17, 328, 336, 328}, {19, 328, 336, 328}, {20, 310, 310, 310}, {21, 314, 314, 314},
        {22, 315, 315, 315}, {23, 308, 308, 308}, {24, 309, 309, 309}, {25, 311, 311, 311}, {26, 312, 312, 312},
        {27, 313, 313, 313}, {28, 332, 332, 332}, {29, 328, 336, 328}, {-3, 328, 336, 328},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gkSaveMotionOf(1, c.kind, false, false, 0.0f), c.plain) << c.kind;
        EXPECT_EQ(gkSaveMotionOf(1, c.kind, true, false, 0.0f), c.dive) << c.kind;
        EXPECT_EQ(gkSaveMotionOf(1, c.kind, false, true, 0.0f), c.special) << c.kind;
    }
    // Kind 4: the plain 324; diving, 338 for a ball at or below his -336 reach, else 335.
    ability(1, 9, 14, 32);
    const float r = float(actScaleByAbility36(1, -336));
    EXPECT_EQ(gkSaveMotionOf(1, 4, false, false, r), 324);
    EXPECT_EQ(gkSaveMotionOf(1, 4, true, false, r), 338);
    EXPECT_EQ(gkSaveMotionOf(1, 4, true, false, r - 1.0f), 335);
}

// The diving variant: never at speed or for the very agile, always for the
// clumsy; early and close in it dives, late it does not; else a chance.
TEST_F(KeeperSaveStep, DiveChanceByAgilitySpeedAndClock) {
    constexpr uint32_t kSeed = 0x0BADC0DEu;
    struct Case {
        const char* name;
        uint32_t agility;  // raw 7 bits; rescaled with 20
        int32_t speed;
        int w;
        float clock;
        int result;  // -1: the chance decides
    };
    const Case cases[] = {
        {"running at 4352", 50, 4352, 0, 0, 0},
        {"just slower", 20, 4351, 0, 0, 1},
        {"agility 80", 84, 0, 0, 0, 0},
        {"agility 78 early close", 83, 0, 8, 0, 1},
        {"agility 38", 51, 0, 14, 99, 1},
        {"agility 40 wide early", 52, 0, 9, 0, -1},
        {"agility 40 close early", 52, 0, 8, 0, 1},
        {"agility 40 late", 52, 0, 8, 99, 0},
    };
    for (const Case& c : cases) {
        PersonRecord& k = place(1, -12000.0f, 0.0f, 0, 0, c.speed);
        ability(1, 6, 21, c.agility);
        BallTouchTimer = c.clock;
        mtSetRandomSeed(kSeed);
        const bool got = gkSaveDiveChance(1, c.w);
        if (c.result >= 0) {
            EXPECT_EQ(got, c.result == 1) << c.name;
            EXPECT_EQ(drawsSince(kSeed), 0) << c.name;
        } else {
            EXPECT_EQ(drawsSince(kSeed), 1) << c.name;
            mtSetRandomSeed(kSeed);
            EXPECT_EQ(got, !mtChance(int16_t(gkkit::agility(&k)))) << c.name;
            EXPECT_EQ(gkkit::agility(&k), 40) << c.name;
        }
    }
}

// The save state entered at step s on motion m (frames long), the ball far
// down the pitch coming on.
class KeeperSaveState : public KeepersTest {
protected:
    PersonRecord& enter(uint16_t step, int m, int frames, float frame = 0.0f) {
        for (int id : {308, 310, 313, 319, 339, 324, 328, 336, 598, 599, 601}) motion(id, 60, 10);
        motion(m, frames, 10);
        PersonRecord& k = place(1, -13000.0f, 0.0f, 0, 0, 0);
        play(1, m, frame);
        k.actionState = GK_137_BODY_SAVE;
        k.actionStep = step;
        k.stateTimer = 0;
        LastToucherHistory[0] = 9;
        BallOwner = 0;
        ballPath(0.0f, 3000.0f, 32768, 60.0f);
        BallTouchTimer = float(gkkit::F(8));
        return k;
    }
};

// The run-on save gives up for ready when he touched the ball last, when the
// ball slows below 8192 or when his motion ends; else it goes on.
TEST_F(KeeperSaveState, RunOnSaveReturnsToReady) {
    struct Case {
        const char* name;
        bool lastToucher;
        int32_t speed;
        bool ended;
        bool ready;
    };
    const Case cases[] = {
        {"fast ball, motion on", false, 12000, false, false},
        {"at 8192", false, 8192, false, false},
        {"just below 8192", false, 8191, false, true},
        {"he touched it last", true, 12000, false, true},
        {"motion ended", false, 12000, true, true},
    };
    for (const Case& c : cases) {
        PersonRecord& k = enter(32, 336, 60, 5.0f);
        mtBall->speed = c.speed;
        if (c.lastToucher) LastToucherHistory[0] = 1;
        if (c.ended) ctrl[1].playCount = MOTION_ENDED;
        gkSaveStep(1);
        if (c.ready) {
            EXPECT_EQ(k.actionState, GK_130_READY) << c.name;
        } else {
            EXPECT_EQ(k.actionState, GK_137_BODY_SAVE) << c.name;
            EXPECT_EQ(k.actionStep, 32) << c.name;
        }
    }
}

// Step 0 reads the ball where it passes him: low and straight at him he
// throws himself along the ground (310, the airborne step); low and far out
// a standing stretch (328, step 16) for a keeper too agile for the dive.
TEST_F(KeeperSaveState, FirstStepChoosesTheSaveByThePassingBall) {
    struct Case {
        const char* name;
        float x, z;
        bool atHim;  // aimed at his spot, else along the pitch
        int motion;
        uint16_t step;
    };
    // A ball aimed at him from out wide counts as straight at him however
    // far to his side it still is.
    const Case cases[] = {
        {"low, straight at him", -9000.0f, 0.0f, false, 310, 8},
        {"low, far to the side", -9000.0f, 1500.0f, false, 328, 16},
        {"low, from wide but aimed at him", -10000.0f, 1500.0f, true, 310, 8},
    };
    for (const Case& c : cases) {
        PersonRecord& k = enter(0, 319, 60);
        place(1, -13000.0f, 0.0f, 0, 0, 4400);  // running: no dive, no switch to the dive
        k.wantDir = 0;
        ability(1, 6, 21, 84);
        const uint16_t dir = c.atHim ? uint16_t(mtAngleTo(c.x, c.z, -13000.0f, 0.0f)) : uint16_t(32768);
        ballPath(c.x, c.z, dir, c.atHim ? 50.0f : 300.0f);
        BallTouchTimer = float(gkkit::F(4));
        gkSaveStep(1);
        EXPECT_EQ(k.actionState, GK_137_BODY_SAVE) << c.name;
        EXPECT_EQ(int(ctrl[1].motionId), c.motion) << c.name;
        EXPECT_EQ(k.actionStep, c.step) << c.name;
        EXPECT_EQ(k.kickPower, 1) << c.name;
        EXPECT_EQ(k.facing, k.wantDir) << c.name;
        EXPECT_EQ(k.poseClass, 0) << c.name;
    }
}

// The save motions that turn spread the turn over the motion's frames less
// two: a low ball a little to his side is kind 10, motion 320, which turns
// 8192 in all. A motion two frames long has no frames to turn over and
// turns nothing, and the low ball straight at him (310, the airborne
// step) sets no turn of its own.
TEST_F(KeeperSaveState, FirstStepTurnsOverTheSaveMotionsFramesLessTwo) {
    struct Case {
        const char* name;
        float z;
        int motion;
        uint16_t frames, step, turnRate;
    };
    const Case cases[] = {
        {"a little to his side: 8192 over 58 frames", 150.0f, 320, 60, 16, 8192 / 58},
        {"... over 18", 150.0f, 320, 20, 16, 8192 / 18},
        {"... a two-frame motion turns nothing", 150.0f, 320, 2, 16, 0},
        {"straight at him, two frames: the airborne step", 0.0f, 310, 2, 8, 777},
    };
    for (const Case& c : cases) {
        PersonRecord& k = enter(0, 319, 60);
        sysMotionBankPtr->frameCount[c.motion] = c.frames;
        place(1, -13000.0f, 0.0f, 0, 0, 4400);  // running: no dive
        k.wantDir = 0;
        k.turnRate = 777;
        ability(1, 6, 21, 84);
        ballPath(-9000.0f, c.z, 32768, 300.0f);
        BallTouchTimer = float(gkkit::F(4));
        gkSaveStep(1);
        EXPECT_EQ(int(ctrl[1].motionId), c.motion) << c.name;
        EXPECT_EQ(k.actionStep, c.step) << c.name;
        EXPECT_EQ(k.turnRate, c.turnRate) << c.name;
    }
}

// The ball just touched: no save yet, the motion plays out as ready.
TEST_F(KeeperSaveState, FirstStepWaitsOnAFreshTouch) {
    PersonRecord& k = enter(0, 319, 60);
    k.stateTimer = 99;
    BallTouchTimer = 0.0f;
    gkSaveStep(1);
    EXPECT_NE(int(ctrl[1].motionId), 310);
    EXPECT_NE(int(ctrl[1].motionId), 328);
    EXPECT_NE(k.actionStep, 8);
    EXPECT_NE(k.actionStep, 16);
}

// The special dives look again at motion frame 8 when the ball was touched
// at least three frames ago; 599 only while its look-again flag holds.
TEST_F(KeeperSaveState, SpecialDiveLooksAgainAtFrameEight) {
    struct Case {
        const char* name;
        int motion;
        float frame;
        uint8_t power;
        float clock;
        uint16_t step;
    };
    const Case cases[] = {
        {"598 at 8", 598, 8.0f, 0, 10.0f, 0},
        {"598 at 7", 598, 7.0f, 0, 10.0f, 8},
        {"598 at 9", 598, 9.0f, 0, 10.0f, 8},
        {"598 too soon after the touch", 598, 8.0f, 0, 2.0f, 8},
        {"599 with the flag", 599, 8.0f, 1, 10.0f, 0},
        {"599 without it", 599, 8.0f, 0, 10.0f, 8},
    };
    for (const Case& c : cases) {
        PersonRecord& k = enter(8, c.motion, 60, c.frame);
        k.kickPower = c.power;
        BallTouchTimer = c.clock;
        gkSaveStep(1);
        EXPECT_EQ(k.actionState, GK_137_BODY_SAVE) << c.name;
        EXPECT_EQ(k.actionStep, c.step) << c.name;
    }
}

// Every step ends with the pose class cleared, motion 601 included.
TEST_F(KeeperSaveState, CommonEndClearsThePose) {
    for (int m : {319, 601}) {
        PersonRecord& k = enter(240, m, 60, 3.0f);
        k.poseClass = 3;
        gkSaveStep(1);
        EXPECT_EQ(k.poseClass, 0) << m;
    }
}

// Re-aim: near the ball and closing on its point he aims at where it will be
// and chooses again; far from it he only slows.
TEST_F(KeeperSaveState, ReAimChoosesAgainWhenClose) {
    for (uint32_t dist : {1279u, 1280u}) {
        PersonRecord& k = enter(240, 319, 60);
        place(1, -13000.0f, 0.0f, 1000, 0, 3000);
        k.ballDist = dist;
        ballPath(-11000.0f, 300.0f, 0, 50.0f);  // moving away: point i is the nearer
        gkSaveStep(1);
        if (dist < 1280) {
            EXPECT_EQ(k.actionStep, 0);
            EXPECT_EQ(k.wantDir, 1000);
            EXPECT_EQ(k.gkTargetX, int16_t(-11000 + 50 * gkkit::F(20)));
            EXPECT_EQ(k.gkTargetZ, 300);
        } else {
            EXPECT_EQ(k.actionStep, 240);
        }
        EXPECT_EQ(k.runSpeed, 3000 - 1024) << dist;
    }
}

// The dive run: a quarter turn off dir to the dive side; on line, or from a
// stand, the speed is set along it (the low falls slower); running well off
// it he slows and the step moves on.
TEST_F(KeeperSaveState, DiveRunSpeedAndDirection) {
    struct Case {
        const char* name;
        int motion;
        uint8_t mirror;
        uint16_t moveDir;
        int32_t speed;
        int32_t want;  // -1: the run speed set on line
        uint16_t step;
    };
    const Case cases[] = {
        {"off line", 320, 0, 16384, 3000, 3000 - 1536, 18},
        {"off line, slowing to a stop", 320, 0, 16384, 1200, 0, 18},
        {"a quarter off: still on line", 320, 0, 0, 0, -1, 17},
        {"on the dive side", 320, 0, 49152, 0, -1, 17},
        {"mirrored", 320, 1, 16384, 0, -1, 17},
        // Standing (below 1024) he goes the dive side's way whatever way he
        // last moved, even straight back from it.
        {"standing, last moving the other way", 320, 0, 16384, 0, -1, 17},
        {"standing, last moving off to the side", 320, 0, 32768 - 4096, 900, -1, 17},
        {"standing, mirrored, last moving the other way", 320, 1, 49152, 0, -1, 17},
        {"a quarter off while running", 320, 0, 0, 3000, -1, 17},
        {"running at 1024, off line", 320, 0, 16384, 1024, 0, 18},
        {"standing 65 off: the whole dive speed, no turn limit", 320, 0, 49152 - 65 * 256, 0, (100 + 256) * 10, 17},
    };
    for (const Case& c : cases) {
        PersonRecord& k = enter(17, c.motion, 60);
        ctrl[1].mirror = c.mirror;
        k.moveDir = c.moveDir;
        k.runSpeed = c.speed;
        ability(1, 5, 14, 100);  // rescaled with 50: 100
        const int32_t got = gkDiveRunStep(1, 0);
        EXPECT_EQ(got, k.runSpeed) << c.name;
        EXPECT_EQ(k.actionStep, c.step) << c.name;
        if (c.want >= 0) {
            EXPECT_EQ(got, c.want) << c.name;
        } else {
            EXPECT_EQ(k.moveDir, uint16_t(c.mirror ? 16384 : 49152)) << c.name;
            EXPECT_LE(got, 6400) << c.name;
            EXPECT_GT(got, 0) << c.name;
        }
    }
    // Running 65 off the dive side he keeps his way, at the dive speed.
    {
        PersonRecord& k = enter(17, 320, 60);
        ctrl[1].mirror = 0;
        k.moveDir = 49152 - 65 * 256;
        k.runSpeed = 3000;
        ability(1, 5, 14, 100);
        EXPECT_GT(gkDiveRunStep(1, 0), 3000 - 1536);
        EXPECT_EQ(k.moveDir, 49152 - 65 * 256);
        EXPECT_EQ(k.actionStep, 17);
    }
    // The low falls run at 5 x ability + 1024 at most.
    PersonRecord& k = enter(17, 319, 60);
    k.moveDir = 49152;
    k.runSpeed = 0;
    ability(1, 5, 14, 100);
    EXPECT_LE(gkDiveRunStep(1, 0), 5 * 100 + 1024);
    EXPECT_GT(k.runSpeed, 0);
}

// Where a save motion hands over when it ends, by the follow-up in its
// header (standing and falling saves) or by the motion (the airborne dives).
TEST_F(KeeperSaveState, MotionEndHandsOver) {
    struct Case {
        const char* name;
        uint16_t step;
        int motion;
        uint16_t follow;
        int state, nextStep;  // nextStep -1: not checked
        int nextMotion;       // -1: not checked
    };
    const Case cases[] = {
        {"standing, no follow-up", 18, 325, 0, GK_130_READY, -1, -1},
        {"standing, follow-up 423", 18, 325, 423, GK_130_READY, -1, -1},
        {"standing, follow-up 447", 18, 325, 447, GK_130_READY, -1, -1},
        {"standing, chains into 336", 18, 325, 336, GK_137_BODY_SAVE, 18, 336},
        {"standing, chains and goes down", 18, 325, 670, 17, -1, -1},
        {"airborne, lies down", 8, 310, 336, 17, 35, 336},
        {"airborne 339 stands up ready", 8, 339, 336, GK_130_READY, -1, -1},
    };
    for (const Case& c : cases) {
        PersonRecord& k = enter(c.step, c.motion, 60, 59.0f);
        heads[c.motion].h.followId = c.follow;
        ctrl[1].playCount = MOTION_ENDED;
        gkSaveStep(1);
        EXPECT_EQ(k.actionState, c.state) << c.name;
        if (c.nextStep >= 0) {
            EXPECT_EQ(k.actionStep, c.nextStep) << c.name;
        }
        if (c.nextMotion >= 0) {
            EXPECT_EQ(int(ctrl[1].motionId), c.nextMotion) << c.name;
        }
    }
}

// An airborne dive that ends lies down in the next motion of its chain paced
// off the bank's frame step by his get-up ability, whatever run speed that
// motion's header carries: with none the lying motion stood at frame 0 for good.
TEST_F(KeeperSaveState, DiveEndLiesDownAtTheBanksPaceByHisGetUpAbility) {
    struct Case {
        float bankStep;
        uint32_t getUp;  // raw 7 bits; rescaled with 20
        int headerSpeed;
        float want;
    };
    const Case cases[] = {
        {1.0f, 20, 0, 1.2f},     // rescaled 0
        {1.0f, 100, 0, 1.4f},    // rescaled 100
        {1.2f, 60, 0, 1.56f},    // rescaled 50, at 50 frames a second
        {1.0f, 20, 2048, 1.2f},  // the header's run speed plays no part
    };
    for (const Case& c : cases) {
        PersonRecord& k = enter(8, 310, 60, 59.0f);
        motion(677, 32, 20, 0, c.headerSpeed);
        heads[310].h.followId = 677;
        sysMotionBankPtr->baseFrameStep = c.bankStep;
        ability(1, 0, 23, c.getUp);
        ctrl[1].playCount = MOTION_ENDED;
        gkSaveStep(1);
        EXPECT_EQ(k.actionState, ACT_17_DOWN_GET_UP) << c.getUp;
        EXPECT_EQ(k.actionStep, 35) << c.getUp;
        EXPECT_EQ(int(ctrl[1].motionId), 677) << c.getUp;
        EXPECT_NEAR(ctrl[1].speed, c.want, 1e-4f) << "bank " << c.bankStep << " get-up " << c.getUp;
    }
}

// Past frame 12 a standing or falling save plays at 1.2 x the bank's frame
// step, whatever its header's speed word: that word is a run speed (a dive's
// 2048 read as a pace played the save at 9.6 frames a step).
TEST_F(KeeperSaveState, StandingSavePlaysAtTheBanksPacePastFrameTwelve) {
    struct Case {
        const char* name;
        float frame, bankStep;
        int headerSpeed;
        float want;
    };
    const Case cases[] = {
        {"a dive's run speed in the header", 20.0f, 1.0f, 2048, 1.2f},
        {"no speed in the header", 20.0f, 1.0f, 0, 1.2f},
        {"at 50 frames a second", 20.0f, 1.2f, 4864, 1.44f},
        {"just past frame 12", 13.0f, 1.0f, 2048, 1.2f},
        {"at frame 12 the pace stays", 12.0f, 1.0f, 2048, 1.0f},
    };
    for (const Case& c : cases) {
        enter(18, 325, 60, c.frame);
        heads[325].h.speedWord = uint16_t(c.headerSpeed);
        sysMotionBankPtr->baseFrameStep = c.bankStep;
        ctrl[1].speed = 1.0f;
        gkSaveStep(1);
        EXPECT_NEAR(ctrl[1].speed, c.want, 1e-4f) << c.name;
    }
    // Played on, the save runs its 60 frames in 40 steps instead of ending
    // within a handful.
    enter(18, 325, 60, 13.0f);
    heads[325].h.speedWord = 2048;
    sysMotionBankPtr->baseFrameStep = 1.0f;
    int steps = 0;
    for (; steps < 200 && !sysMotionEnded(&ctrl[1]) && mtPersons[1].actionState == GK_137_BODY_SAVE; ++steps) {
        gkSaveStep(1);
        sysMotionStep(&ctrl[1]);
    }
    EXPECT_GE(steps, 35);
    EXPECT_LE(steps, 45);
}

// Motion 319 up to twice its lift frame slows the run by (100 - the bank's
// frame step) % a frame, whatever pace the motion itself plays at; then 90 %.
TEST_F(KeeperSaveState, LowSaveSlowsByTheBanksFrameStep) {
    struct Case {
        const char* name;
        float frame, bankStep, pace;
        int32_t want;  // from a run speed of 1000
    };
    const Case cases[] = {
        {"60 frames a second, played fast", 5.0f, 1.0f, 3.0f, 990},
        {"30 frames a second, played slow", 5.0f, 2.0f, 1.0f, 980},
        {"at twice the lift frame", 20.0f, 1.0f, 3.0f, 990},
        {"past it", 21.0f, 1.0f, 1.0f, 900},
    };
    for (const Case& c : cases) {
        PersonRecord& k = enter(18, 319, 60, c.frame);
        heads[319].h.sectionEnd = 10;  // lift frame 10: twice it is frame 20
        sysMotionBankPtr->baseFrameStep = c.bankStep;
        ctrl[1].speed = c.pace;
        k.runSpeed = 1000;
        gkSaveStep(1);
        EXPECT_EQ(k.runSpeed, c.want) << c.name;
    }
}

// The special motions choose again only when all of these hold: the ball
// runs on away from his line of sight to it, his look-again flag, past frame
// 10, a loose ball slower than 20480, touched at least five frames ago.
TEST_F(KeeperSaveState, SpecialMotionChoosesAgainOnlyWhenAllHold) {
    struct Case {
        const char* name;
        uint16_t angleToBall;
        uint8_t power;
        float frame;
        uint8_t owner;
        int32_t speed;
        float clock;
        bool again;
    };
    const float c5 = float(gkkit::F(5));
    const Case cases[] = {
        {"all hold", 32768, 1, 11.0f, 0, 20479, c5, true},
        {"seen nearly along its run", 95 * 256, 1, 11.0f, 0, 12800, c5, false},
        {"flag clear", 32768, 0, 11.0f, 0, 12800, c5, false},
        {"at frame 10", 32768, 1, 10.0f, 0, 12800, c5, false},
        {"held", 32768, 1, 11.0f, 5, 12800, c5, false},
        {"at 20480", 32768, 1, 11.0f, 0, 20480, c5, false},
        {"touched too lately", 32768, 1, 11.0f, 0, 12800, c5 - 1.0f, false},
    };
    for (const Case& c : cases) {
        PersonRecord& k = enter(48, 363, 60, c.frame);
        ballPath(-12000.0f, 0.0f, 0, 50.0f);
        mtBall->speed = c.speed;
        k.angleToBall = c.angleToBall;
        k.kickPower = c.power;
        BallOwner = c.owner;
        BallTouchTimer = c.clock;
        gkSaveStep(1);
        const bool again = k.actionState == GK_137_BODY_SAVE && k.actionStep == 0;
        EXPECT_EQ(again, c.again) << c.name;
    }
    BallOwner = 0;
}

}  // namespace
