// The ball-play decisions the receive, touch and strike states ask: is the
// ball awkward to play, is a first-time shot on.
#include <gtest/gtest.h>

#include <functional>

#include "match/actions/ballturn.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/teamai/ballplay.h"
#include "match/teamai/strikeseams.h"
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

}  // namespace
