// The ball-play decisions the receive, touch and strike states ask: is the
// ball awkward to play, is a first-time shot on, how hard the first touch is,
// who a runner knocks over, when a kicker gives up the ball.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <functional>
#include <vector>

#include "match/actions/turn/ballturn.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/teamai/balldecide.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"
#include "support/scripteddraws.h"
#include "match/teamai/ballplay.h"
#include "match/teamai/strikeanswers.h"
#include "../ai/teamfixture.h"

namespace {

// The ball's path k = 10 steps on: the same point, speed, height and climb at
// every entry. P = 5 stands at (-2000, 0) looking along +x at the ball's point
// (0, 0), far from both goals; the jump ability 0 puts H(144) at -116.
class AwkwardBallTest : public TeamPitch {
protected:
    void SetUp() override {
        TeamPitch::SetUp();
        stand(5, -2000.0f, 0.0f);
        pitch::ballStill(0.0f, 0.0f);
        refresh();
        path(0.0f, 0, -28.0f, 0);
        mtBall->dir = 24576;
        PersonStepFlags = 0;
    }
    static void path(float x, int32_t speed, float y, int32_t vy) {
        for (int i = 0; i < BALL_PREDICT_STEPS; i++) {
            mtBall->predX[i] = x;
            mtBall->predZ[i] = 0.0f;
            mtBall->predY[i] = y;
            mtBall->predSpeed[i] = speed;
            mtBall->predVertSpeed[i] = vy;
        }
    }
};

TEST_F(AwkwardBallTest, ByGoalLineSpeedHeightAndTheAngleAcross) {
    struct Case {
        const char* what;
        float px, x;          // P's x; the ball's x along the path
        int32_t speed;
        float y;
        int32_t vy;
        uint16_t ballDir, dir;
        int32_t run;
        int want;
    };
    constexpr uint16_t T = 256;  // a 1/256 turn
    const Case cases[] = {
        {"a slow ball on the ground", -2000, 0, 4000, -28, 0, 24576, 0, 0, 0},
        // Past the goal line 8 steps on, played along its way.
        {"over the line, played along it", -2000, 13466, 0, -28, 0, 49 * T, 0, 0, 1},
        {"over the line, played 50/256 off it", -2000, 13466, 0, -28, 0, 50 * T, 0, 0, 0},
        {"on the line", -2000, 13465, 0, -28, 0, 49 * T, 0, 0, 0},
        // Running away past him along his line to it: rising fast or above H(144).
        {"fast and rising fast", -2000, 0, 8193, -28, -4513, 49 * T, 0, 0, 1},
        {"fast, rising at 4512", -2000, 0, 8193, -28, -4512, 49 * T, 0, 0, 0},
        {"fast and above the hips", -2000, 0, 8193, -117, 0, 49 * T, 0, 0, 1},
        {"fast, at the hips", -2000, 0, 8193, -116, 0, 49 * T, 0, 0, 0},
        {"at 8192, above the hips", -2000, 0, 8192, -117, 0, 49 * T, 0, 0, 0},
        {"above the hips, 50/256 off his line", -2000, 0, 8193, -117, 0, 50 * T, 0, 0, 0},
        // Across him, faster than 12288 far from both goals (10240 near one).
        {"fast across him", -2000, 0, 12289, -28, 0, 24576, 0, 0, 1},
        {"at 12288 across him", -2000, 0, 12288, -28, 0, 24576, 0, 0, 0},
        {"at 10241 across him near the goal", 10000, 12000, 10241, -28, 0, 24576, 0, 0, 1},
        {"at 10240 across him near the goal", 10000, 12000, 10240, -28, 0, 24576, 0, 0, 0},
        {"played 40/256 off the ball's point", -2000, 0, 12289, -28, 0, 80 * T, 40 * T, 3840, 1},
        {"played 41/256 off it", -2000, 0, 12289, -28, 0, 81 * T, 41 * T, 3840, 0},
        {"56/256 off it, running slowly", -2000, 0, 12289, -28, 0, 96 * T, 56 * T, 3839, 1},
        {"56/256 off it at 3840", -2000, 0, 12289, -28, 0, 96 * T, 56 * T, 3840, 0},
        {"57/256 off it, running slowly", -2000, 0, 12289, -28, 0, 97 * T, 57 * T, 3839, 0},
        {"crossing 16/256 off the play", -2000, 0, 12289, -28, 0, 16 * T + 50 * T, 50 * T, 0, 1},
        {"crossing 15/256 off the play", -2000, 0, 12289, -28, 0, 15 * T + 50 * T, 50 * T, 0, 0},
        {"crossing 96/256 off the play", -2000, 0, 12289, -28, 0, 96 * T, 0, 0, 1},
        {"crossing 97/256 off the play", -2000, 0, 12289, -28, 0, 97 * T, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        stand(5, c.px, 0.0f);
        refresh();
        path(c.x, c.speed, c.y, c.vy);
        mtBall->dir = c.ballDir;
        mtPersons[5].runSpeed = c.run;
        EXPECT_EQ(taiIsBallAwkward(5, c.dir, 10), c.want) << c.what;
    }
}

// The goal line is tested 8 steps past the ball's point, not at it.
TEST_F(AwkwardBallTest, GoalLineCrossedEightStepsOn) {
    for (int i = 0; i < BALL_PREDICT_STEPS; i++) mtBall->predX[i] = 13300.0f + 10.0f * float(i);
    mtBall->dir = 0;
    EXPECT_EQ(taiIsBallAwkward(5, 0, 10), 1) << "13400 at step 10, 13480 at step 18";
    PersonStepFlags = 0;
    EXPECT_EQ(taiIsBallAwkward(5, 0, 2), 0) << "13400 at step 10";
}

// Asked again in the same handler call the first answer stands, whatever the
// arguments; the next handler call, or another person, works it out afresh.
TEST_F(AwkwardBallTest, AnsweredOncePerHandlerCallAndPerson) {
    path(0.0f, 12289, -28.0f, 0);
    ASSERT_EQ(taiIsBallAwkward(5, 0, 10), 1);
    EXPECT_EQ(taiIsBallAwkward(5, 24576, 10), 1) << "the stored answer";
    stand(6, -2000.0f, 0.0f);
    refresh();
    EXPECT_EQ(taiIsBallAwkward(6, 24576, 10), 0) << "another person";
    EXPECT_EQ(taiIsBallAwkward(6, 0, 10), 0) << "his stored answer";
    PersonStepFlags = 0;
    EXPECT_EQ(taiIsBallAwkward(5, 24576, 10), 0) << "the next handler call";
    EXPECT_EQ(PersonStepFlags & ~48u, 0u) << "only its own two bits";
}

// P = 5 of side 0 at (10000, 0) running at 3000 along +x toward the goal he
// attacks, the loose ball lying 200 ahead, he the side's chaser, a long shot
// range (word 4 raw 127); the keeper 12 stands 2500 off, beyond 768.
class ShotNowTest : public TeamPitch {
public:
    using TeamPitch::stand;
    void SetUp() override {
        TeamPitch::SetUp();
        taiSideActivePair[0][0] = 5;
        taiSideActivePair[1][0] = 16;
        ability(5, 4, 0, 127);
        scene(10000.0f, 0.0f, 200.0f);
    }
    // P at (x, z), the ball d ahead of him along +x, the keeper 2500 beyond P.
    void scene(float x, float z, float d) {
        stand(5, x, z);
        stand(12, x + 2500.0f, 0.0f);
        pitch::ballStill(x + d, z);
        mtBall->dir = 0;
        refresh();
        mtPersons[5].runSpeed = 3000;
        mtPersons[5].kickAlter = 2;
    }
    // P at (x, z) with the ball still at (10200, 0), the keeper as before.
    void behind(float x, float z) {
        stand(5, x, z);
        refresh();
    }
};

TEST_F(ShotNowTest, GatesInTheirOrder) {
    struct Case {
        const char* what;
        std::function<void(ShotNowTest*)> change;
        int want;
    };
    const Case cases[] = {
        {"a loose ball at his feet near goal", [](ShotNowTest*) {}, 1},
        {"a pad drives him", [](ShotNowTest*) { mtPersons[5].controlByte = 0; }, 0},
        {"somebody holds the ball", [](ShotNowTest*) { BallHolder = 16; }, 0},
        {"a landing point taken at the kick", [](ShotNowTest*) { KickLandingPoint[0] = 4000; }, 0},
        {"9496 up the pitch", [](ShotNowTest* t) { t->scene(9496.0f, 0.0f, 200.0f); }, 0},
        {"9497 up the pitch", [](ShotNowTest* t) { t->scene(9497.0f, 0.0f, 200.0f); }, 1},
        {"a mate chases, nearer the ball's point",
         [](ShotNowTest* t) { taiSideActivePair[0][0] = 6; t->stand(6, 10150.0f, 100.0f); refresh(); }, 0},
        {"a mate chases, farther from it",
         [](ShotNowTest* t) { taiSideActivePair[0][0] = 6; t->stand(6, 9000.0f, 0.0f); refresh(); }, 1},
        {"beyond the ball, facing back at it", [](ShotNowTest* t) { t->scene(10400.0f, 0.0f, -200.0f); }, 0},
        // His line to the ball 110/256 and 90/256 off its line to the goal.
        {"110/256 off the line to goal", [](ShotNowTest* t) { t->behind(10381.0f, -84.5f); }, 0},
        {"90/256 off the line to goal", [](ShotNowTest* t) { t->behind(10319.0f, -160.6f); }, 1},
        // Within 33/256 of it the shot is struck even from a standing start.
        {"standing, 20/256 off the line to goal",
         [](ShotNowTest* t) { t->behind(10023.6f, -94.2f); mtPersons[5].runSpeed = 0; }, 1},
        {"standing, 40/256 off the line to goal",
         [](ShotNowTest* t) { t->behind(10088.9f, -166.3f); mtPersons[5].runSpeed = 0; }, 0},
        // Wider than 939 he must face the goal within 48/256.
        {"wide, facing the goal", [](ShotNowTest* t) { t->scene(10000.0f, 1000.0f, 200.0f); }, 1},
        {"wide, facing across", [](ShotNowTest* t) { t->scene(10000.0f, 1000.0f, 200.0f); mtPersons[5].facing = 16384; },
         0},
        // The keeper within 768: only the range gates before.
        {"1100 from the ball, standing, the keeper near",
         [](ShotNowTest* t) { t->scene(10000.0f, 0.0f, 1100.0f); t->stand(12, 10000.0f, 700.0f); refresh(); }, 0},
        {"1100 from the ball, closing on it, the keeper near",
         [](ShotNowTest* t) {
             t->scene(10000.0f, 0.0f, 1100.0f);
             t->stand(12, 10000.0f, 700.0f);
             refresh();
             mtPersons[5].vel[0] = 60.0f;
         },
         1},
        // The low-ball gate: with no range and nobody about he takes the ball on.
        {"a low ball, no shot range, nobody about", [](ShotNowTest*) { ability(5, 4, 0, 0); }, 0},
        {"... an opponent within 512 behind him",
         [](ShotNowTest* t) { ability(5, 4, 0, 0); t->stand(17, 9800.0f, 300.0f); refresh(); }, 1},
        {"... the ball at 160 up", [](ShotNowTest*) { ability(5, 4, 0, 0); mtBall->pos[1] = -160.0f; }, 1},
        {"... the ball at 159 up", [](ShotNowTest*) { ability(5, 4, 0, 0); mtBall->pos[1] = -159.0f; }, 0},
        // The keeper 768 or more away.
        {"the ball 1537 off, closing on it", [](ShotNowTest* t) {
             t->scene(10000.0f, 0.0f, 1537.0f);
             mtPersons[5].vel[0] = 160.0f;
         }, 0},
        {"the ball 1536 off, closing on it", [](ShotNowTest* t) {
             t->scene(10000.0f, 0.0f, 1536.0f);
             mtPersons[5].vel[0] = 160.0f;
         }, 1},
        {"not meeting it within 256 in 10 frames", [](ShotNowTest* t) { t->scene(10000.0f, 0.0f, 257.0f); }, 0},
        {"meeting it at 256", [](ShotNowTest* t) { t->scene(10000.0f, 0.0f, 256.0f); }, 1},
        // Running across the goal line (48/256 or more off it): no struck shot;
        // facing the ball's way and moving he still shoots.
        {"running across", [](ShotNowTest*) { mtPersons[5].refDir = 16384; }, 1},
        {"running across, standing", [](ShotNowTest*) { mtPersons[5].refDir = 16384; mtPersons[5].runSpeed = 0; }, 0},
        {"running across, facing 32/256 off the ball's way",
         [](ShotNowTest*) { mtPersons[5].refDir = 16384; mtPersons[5].facing = 32 * 256; }, 0},
        {"running across, facing 31/256 off it",
         [](ShotNowTest*) { mtPersons[5].refDir = 16384; mtPersons[5].facing = 31 * 256; }, 1},
        {"running across, facing 32/256 off it past x 10265",
         [](ShotNowTest* t) { t->scene(10265.0f, 0.0f, 200.0f); mtPersons[5].refDir = 16384; mtPersons[5].facing = 32 * 256; },
         1},
    };
    for (const Case& c : cases) {
        SetUp();
        c.change(this);
        EXPECT_EQ(taiShouldShootNow(5), c.want) << c.what;
        EXPECT_EQ(mtPersons[5].kickAlter, c.want ? 0 : 2) << c.what << ": the alteration";
    }
}

// P = 5 receives a ball rolling along +x; dir is the way he plays it. His
// control (word 6 bits 0..6) is raw 70, rescaled 50: it is also the ability
// that scales plAbilityJitter, whose draw each case fixes at 0, so the answer
// is ((198 - 50) / 2 x v / 200) x 5 / 10 of the touch's value v. The ball was
// kicked 100 steps ago unless a case says; the preferred foot is 0.
class FirstTouchTest : public TeamPitch {
protected:
    void SetUp() override {
        TeamPitch::SetUp();
        stand(5, -400.0f, 0.0f);
        pitch::ballStill(0.0f, 0.0f);
        refresh();
        ability(5, 6, 0, 70);
        ability(5, 0, 0, 0, 1);
        ability(5, 7, 13, 0, 7);
        mtBall->dir = 0;
        mtBall->vertSpeed = 0.0f;
        BallTouchTimer = 100.0f;
    }
};

TEST_F(FirstTouchTest, DelayFromTheBallsEnergyControlFootAndContact) {
    ASSERT_EQ(taiFramesToSteps(48), 48) << "60 steps a second";
    struct Case {
        const char* what;
        int32_t speed;
        float vy;
        int32_t run;
        float sinceKick;
        uint8_t contact, mirror, grade;
        uint16_t dir;
        std::vector<ScriptedDraw> draws;  // in the order the rule makes them
        int32_t want;
    };
    const uint16_t across = 128 * 256;
    // The base of a hard ball of 30000: (30000 - 28672) / 2 + 512 = 1176, x 12 / 10 = 1411.
    const Case cases[] = {
        {"a hard ball, the touch held", 30000, 0, 0, 100, 0, 0, 0, across, {chanceOk(50), drawIs(261, 0)}, 261},
        {"a hard ball, the touch doubled", 30000, 0, 0, 100, 0, 0, 0, across, {chanceFails(50), drawIs(522, 0)}, 522},
        // Below 22528 less the run only a random error: 100 of (99 - 50) x 4.
        {"a soft ball", 8000, 0, 0, 100, 0, 0, 0, across, {drawIs(196, 100), chanceOk(50), drawIs(22, 0)}, 22},
        {"the run lowers the soft limit", 10000, 0, 13000, 100, 0, 0, 0, across, {chanceOk(50), drawIs(139, 0)}, 139},
        {"between: the speed past the soft limit", 20000, 0, 4000, 100, 0, 0, 0, across,
         {chanceOk(50), drawIs(195, 0)}, 195},
        {"28672 is not yet hard", 28672, 0, 0, 100, 0, 0, 0, across, {chanceOk(50), drawIs(454, 0)}, 454},
        {"28673 is hard", 28673, 0, 0, 100, 0, 0, 0, across, {chanceOk(50), drawIs(113, 0)}, 113},
        // Kicked 16 steps ago: 16 x 30000 / 256 added with the control, / 128 without.
        {"a fresh kick, control held", 30000, 0, 0, 32, 0, 0, 0, across,
         {chanceOk(50), chanceOk(50), drawIs(607, 0)}, 607},
        {"a fresh kick, control lost", 30000, 0, 0, 32, 0, 0, 0, across,
         {chanceFails(50), chanceOk(50), drawIs(954, 0)}, 954},
        {"kicked 48 steps ago: asked, adds nothing", 30000, 0, 0, 48, 0, 0, 0, across,
         {chanceOk(50), chanceOk(50), drawIs(261, 0)}, 261},
        {"kicked 49 steps ago: not asked", 30000, 0, 0, 49, 0, 0, 0, across, {chanceOk(50), drawIs(261, 0)}, 261},
        // A soft ball just kicked is asked about when above 8/10 of the soft limit, 18022.
        {"a soft ball of 18023 just kicked", 18023, 0, 0, 32, 0, 0, 0, across,
         {drawIs(196, 50), chanceOk(50), chanceOk(50), drawIs(219, 0)}, 219},
        {"a soft ball of 18022 just kicked", 18022, 0, 0, 32, 0, 0, 0, across,
         {drawIs(196, 50), chanceOk(50), drawIs(11, 0)}, 11},
        {"in body contact: 13 % more", 30000, 0, 0, 100, 1, 0, 0, across,
         {drawIs(20, 13), chanceOk(50), drawIs(294, 0)}, 294},
        // 24512 in all: the base reads the ground speed, (20000 - 22528) / 4 + 512 = -120.
        {"dropping at 4512", 20000, 4512, 0, 100, 0, 0, 0, across, {chanceOk(50), drawIs(-27, 0)}, -27},
        {"dropping at 8512: 4000 x 100 / 500 more", 20000, 8512, 0, 100, 0, 0, 0, across,
         {chanceOk(50), drawIs(121, 0)}, 121},
        {"rising at 8512 alike", 20000, -8512, 0, 100, 0, 0, 0, across, {chanceOk(50), drawIs(121, 0)}, 121},
        // The weak foot: 30 % more and the control chance 30 lower (grade 7: 1 %).
        {"the weak foot, grade 0", 30000, 0, 0, 100, 0, 1, 0, across, {chanceOk(20), drawIs(339, 0)}, 339},
        {"the weak foot, grade 0, chance 20 fails", 30000, 0, 0, 100, 0, 1, 0, across,
         {drawIn(100, 20, 49), drawIs(678, 0)}, 678},
        {"the weak foot, grade 7", 30000, 0, 0, 100, 0, 1, 7, across, {chanceOk(49), drawIs(263, 0)}, 263},
        // Played along a fast ball: a jitter of (64 - off) x (30000 - 10240) / 80.
        {"along the ball 60/256 off", 30000, 0, 0, 100, 0, 0, 0, 60 * 256,
         {chanceOk(50), drawIs(261, 0), drawIs(182, 0)}, 261 + 182},
        {"along the ball 63/256 off", 30000, 0, 0, 100, 0, 0, 0, 63 * 256,
         {chanceOk(50), drawIs(261, 0), drawIs(45, 0)}, 261 + 45},
        {"64/256 off: no bonus", 30000, 0, 0, 100, 0, 0, 0, 64 * 256, {chanceOk(50), drawIs(261, 0)}, 261},
        {"a ball of 10240: no bonus", 10240, 0, 12500, 100, 0, 0, 0, 0, {chanceOk(50), drawIs(125, 0)}, 125},
        {"a ball of 10241: the bonus's draw, of nothing", 10241, 0, 12500, 100, 0, 0, 0, 0,
         {chanceOk(50), drawIs(125, 0), drawIs(0, 0)}, 125},
    };
    for (const Case& c : cases) {
        SetUp();
        mtBall->speed = c.speed;
        mtBall->vertSpeed = c.vy;
        mtPersons[5].runSpeed = c.run;
        mtPersons[5].contactFlag = c.contact;
        mtPersons[5].motion->mirror = c.mirror;
        ability(5, 7, 13, c.grade, 7);
        BallTouchTimer = c.sinceKick;
        const uint32_t seed = seedForDraws(c.draws);
        ASSERT_NE(seed, 0u) << c.what;
        mtSetRandomSeed(seed);
        EXPECT_EQ(taiFirstTouchDelay(5, c.dir), c.want) << c.what;
        EXPECT_EQ(c9DrawsSince(seed, 16), int(c.draws.size())) << c.what << ": the draws";
    }
}

// The bonus alone: nothing drawn when it does not apply.
TEST_F(FirstTouchTest, BonusOnlyForAFastBallAlongTheTouch) {
    struct Case {
        const char* what;
        int32_t speed;
        uint16_t ballDir, dir;
        int draws;
    };
    const Case cases[] = {
        {"a fast ball played on along its way", 20480, 0, 0, 1},
        {"played back against it", 20480, 0, 32768, 0},
        {"played square", 20480, 16384, 0, 0},
        {"63/256 off", 20480, 0, 63 * 256, 1},
        {"a ball of 10240", 10240, 0, 0, 0},
        {"a ball of 10241", 10241, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        mtBall->speed = c.speed;
        mtBall->dir = c.ballDir;
        const uint32_t seed = 777;
        mtSetRandomSeed(seed);
        const int32_t v = taiTouchDelayBonus(5, c.dir);
        EXPECT_EQ(c9DrawsSince(seed, 4), c.draws) << c.what;
        if (c.draws == 0) {
            EXPECT_EQ(v, 0) << c.what;
        }
    }
    // 64 x 10240 / 80 = 8192 into the jitter: 8192 x 74 / 200 x 5 / 10 = 1515, plus 0..1514.
    mtBall->speed = 20480;
    mtBall->dir = 0;
    const uint32_t seed = seedForDraws({drawIs(1515, 7)});
    mtSetRandomSeed(seed);
    EXPECT_EQ(taiTouchDelayBonus(5, 0), 1515 + 7);
}

// P = 5 of side 0 at the centre running along +x at 2048; his body point 100
// ahead of him. The mate 6 and the opponent 16 stand where a case puts them
// (the others far off), nobody busy.
class BodyContactTest : public TeamPitch {
protected:
    void SetUp() override {
        TeamPitch::SetUp();
        stand(5, 0.0f, 0.0f);
        mtPersons[5].runSpeed = 2048;
        BodyPoint[0] = 100.0f;
        BodyPoint[1] = -50.0f;
        BodyPoint[2] = 0.0f;
    }
};

TEST_F(BodyContactTest, KnocksTheNearestInFrontAndAFastOpponentKnocksBack) {
    struct Case {
        const char* what;
        int32_t run;
        float mx, mz;           // the mate 6
        float ox, oz;           // the opponent 16
        int32_t oppRun;
        int motion;             // P's motion
        uint8_t mateState, oppState;
        bool knockedBack;       // the opponent's body contact strikes P
    };
    // From the body point (100, 0): (110, 100) lies 60/256 off his facing, (90, 100) 68/256.
    const Case cases[] = {
        {"a mate just in front", 2048, 200, 0, 5000, 5000, 0, 1, 16, 1, false},
        {"running at 1023: nothing", 1023, 200, 0, 5000, 5000, 0, 1, 1, 1, false},
        {"running at 1024", 1024, 200, 0, 5000, 5000, 0, 1, 16, 1, false},
        {"the mate 128 from the body point", 2048, 228, 0, 5000, 5000, 0, 1, 1, 1, false},
        {"the mate 127 from the body point", 2048, 227, 0, 5000, 5000, 0, 1, 16, 1, false},
        {"the mate beside the body point, 60/256 off it", 2048, 110, 100, 5000, 5000, 0, 1, 16, 1, false},
        {"the mate beside the body point, 68/256 off it", 2048, 90, 100, 5000, 5000, 0, 1, 1, 1, false},
        {"the mate behind him", 2048, -100, 0, 5000, 5000, 0, 1, 1, 1, false},
        {"an opponent just in front, slow", 2048, 5000, 5000, 200, 0, 4352, 1, 1, 16, false},
        {"an opponent just in front at 4353 knocks back", 2048, 5000, 5000, 200, 0, 4353, 1, 1, 16, true},
        {"... not while P barges in 614", 2048, 5000, 5000, 200, 0, 4353, 614, 1, 16, false},
        {"... not while P screens in 635", 2048, 5000, 5000, 200, 0, 4353, 635, 1, 16, false},
        {"... but in 633 before its end", 2048, 5000, 5000, 200, 0, 4353, 633, 1, 16, true},
        {"... and in 636", 2048, 5000, 5000, 200, 0, 4353, 636, 1, 16, true},
        {"the opponent 128 off", 2048, 5000, 5000, 228, 0, 6000, 1, 1, 1, false},
        {"the opponent beside him, 60/256 off", 2048, 5000, 5000, 110, 100, 0, 1, 1, 16, false},
        {"the opponent beside him, 68/256 off", 2048, 5000, 5000, 90, 100, 6000, 1, 1, 1, false},
        {"both in front: both down", 2048, 200, 20, 200, -20, 0, 1, 16, 16, false},
    };
    for (const Case& c : cases) {
        SetUp();
        stand(6, c.mx, c.mz);
        stand(16, c.ox, c.oz);
        refresh();
        mtPersons[5].runSpeed = c.run;
        mtPersons[5].motion->motionId = uint16_t(c.motion);
        mtPersons[5].motion->frame = 0.0f;
        mtPersons[5].strikerIndex = 255;
        mtPersons[16].runSpeed = c.oppRun;
        for (int i : {5, 6, 16}) mtPersons[i].actionState = ACT_1_RUN;
        taiResolveBodyContacts(5);
        EXPECT_EQ(mtPersons[6].actionState, c.mateState) << c.what << ": the mate";
        EXPECT_EQ(mtPersons[16].actionState, c.oppState) << c.what << ": the opponent";
        EXPECT_EQ(mtPersons[5].strikerIndex == 16, c.knockedBack) << c.what << ": P struck back";
    }
}

// Motion 633 keeps a fast opponent from knocking back only once it has
// played out: past its end frame (header byte 3 x 2, here 20).
TEST_F(BodyContactTest, ScreenOf633HoldsOnlyPastItsEndFrame) {
    MotionHeader header{};
    header.spare3 = 10;
    sysMotionBankPtr->headers[633] = &header;
    struct Case {
        float frame;
        bool knockedBack;
    };
    for (const Case& c : {Case{20.0f, true}, Case{20.5f, false}, Case{30.0f, false}}) {
        SetUp();
        sysMotionBankPtr->headers[633] = &header;
        stand(6, 5000.0f, 5000.0f);
        stand(16, 200.0f, 0.0f);
        refresh();
        mtPersons[5].motion->motionId = 633;
        mtPersons[5].motion->frame = c.frame;
        mtPersons[5].strikerIndex = 255;
        mtPersons[16].runSpeed = 4353;
        for (int i : {5, 6, 16}) mtPersons[i].actionState = ACT_1_RUN;
        taiResolveBodyContacts(5);
        EXPECT_EQ(mtPersons[5].strikerIndex == 16, c.knockedBack) << "frame " << c.frame;
    }
    sysMotionBankPtr->headers[633] = nullptr;
}

// With the body point behind him (a backward motion) only his own cone in
// front keeps a body beside him out: 97/256 of the facing for a mate, below
// 96/256 for an opponent. The bodies stand 60 from him, 36/256 off the facing
// as seen from the body point (-100, 0).
TEST_F(BodyContactTest, ConesOfFacingForMateAndOpponent) {
    struct Case {
        const char* what;
        int who;         // 6 the mate or 16 the opponent
        float x, z;
        bool down;
    };
    const Case cases[] = {
        {"a mate 97/256 off the facing", 6, -43.96f, 40.84f, true},
        {"a mate 98/256 off", 6, -44.95f, 39.74f, false},
        {"an opponent 95/256 off", 16, -41.90f, 42.94f, true},
        {"an opponent 96/256 off", 16, -42.94f, 41.90f, false},
    };
    for (const Case& c : cases) {
        SetUp();
        stand(6, 5000.0f, 5000.0f);
        stand(16, -5000.0f, 5000.0f);
        stand(c.who, c.x, c.z);
        refresh();
        BodyPoint[0] = -100.0f;
        BodyPoint[2] = 0.0f;
        for (int i : {5, 6, 16}) mtPersons[i].actionState = ACT_1_RUN;
        taiResolveBodyContacts(5);
        EXPECT_EQ(mtPersons[c.who].actionState == ACT_16_KNOCKED_DOWN, c.down) << c.what;
    }
}

}  // namespace
