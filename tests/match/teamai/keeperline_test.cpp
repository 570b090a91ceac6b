// The keeper's services: the distance to the predicted ball, the get-up
// window, leaving a ball that runs over his line for a goal kick, and the
// diving hand that tips the ball away.
#include <gtest/gtest.h>

#include <cmath>

#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/keeperline.h"
#include <cstdint>
#include "match/teamai/personstate.h"
#include "support/fallpersons.h"

namespace {

// Each test writes its situation straight into the shared match state (the predicted path, the
// last toucher, a playing motion or the posed hand point), calls one keeper service and checks the
// answer, mostly just inside and just outside a limit. Person 1 is the keeper throughout, except
// for one check with person 12 on the other side.
class KeeperLine : public FallsTest {
protected:
    static constexpr int kKeeper = 1;  // side 0: his goal line is at x = -13465
    // A ball path along z = pathZ running from x = 0 toward -x by 100 a step.
    static void pathToLine(float pathZ) {
        // At 100 a step, point 134 is at x -13400 and point 135 at -13500, so the path crosses the
        // line at -13465 between them. The leave-the-line test needs the prediction to run at
        // least that far.
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            mtBall->predX[i] = -100.0f * float(i);
            mtBall->predY[i] = -28.0f;
            mtBall->predZ[i] = pathZ;
        }
    }
};

TEST_F(KeeperLine, DistanceToThePredictedBallClampsThePathIndex) {
    place(kKeeper, 0.0f, 0.0f, 0, 0, 0);
    pathToLine(300.0f);
    EXPECT_EQ(plDistSqToPredBall(kKeeper, 4), 400u * 400u + 300u * 300u);
    EXPECT_EQ(plDistSqToPredBall(kKeeper, -5), 300u * 300u) << "before the path: its first point";
    // Reading the end point back keeps the expectation right for whatever length the path has; 64
    // bits hold the square before it is narrowed.
    const int64_t lx = int64_t(mtBall->predX[BALL_PREDICT_STEPS - 1]);
    EXPECT_EQ(plDistSqToPredBall(kKeeper, 10000), uint32_t(lx * lx + 300 * 300)) << "past it: its last";
}

TEST_F(KeeperLine, RecoveringInTheGetUpWindowsOnly) {
    struct Case {
        int motion;
        float frame;
        int want;
    };
    // Each window closes at its end frame: 34.0 for motion 645 and 16.0 for 678 already count as
    // up. Motion 17 has no window, even at frame 0.
    const Case cases[] = {{645, 33.9f, 1}, {645, 34.0f, 0}, {678, 15.9f, 1}, {678, 16.0f, 0}, {17, 0.0f, 0}};
    for (const Case& c : cases) {
        play(kKeeper, c.motion, c.frame);
        EXPECT_EQ(gkIsRecovering(kKeeper), c.want) << c.motion << " at " << c.frame;
    }
}

TEST_F(KeeperLine, MayLeaveOnlyAnOpponentsBallWideOfHisGoal) {
    struct Case {
        const char* what;
        uint8_t lastToucher;
        float pathZ;
        int want;
    };
    // The limit is 1024 to either side, and a ball exactly there still counts as the goal's. The
    // last two cases are wide enough, so only the toucher turns them down.
    const Case cases[] = {
        {"an opponent's ball wide of the post", 15, 1025.0f, 1},
        {"wide on the other side", 15, -3000.0f, 1},
        {"at the post: it may go in", 15, 1024.0f, 0},
        {"into the goal", 15, 0.0f, 0},
        {"his own side's ball: a corner", 5, 3000.0f, 0},
        {"nobody touched it", 255, 3000.0f, 0},
    };
    for (const Case& c : cases) {
        LastToucherHistory[0] = c.lastToucher;
        pathToLine(c.pathZ);
        EXPECT_EQ(gkMayLeaveLine(kKeeper), c.want) << c.what;
    }
    // A path that stops short of the goal line never crosses it.
    LastToucherHistory[0] = 15;
    pathToLine(3000.0f);
    // The path now stops at -13000, 465 short of the line, while toucher and width would still let
    // him leave. Only the missing crossing can give 0.
    for (float& x : mtBall->predX) x = x < -13000.0f ? -13000.0f : x;
    EXPECT_EQ(gkMayLeaveLine(kKeeper), 0);
    // Side 1's keeper guards +x.
    pathToLine(3000.0f);
    for (float& x : mtBall->predX) x = -x;
    // Sides swap with the line: person 5 is an opponent to keeper 12, though he was keeper 1's own
    // side above.
    LastToucherHistory[0] = 5;
    EXPECT_EQ(gkMayLeaveLine(12), 1);
}

TEST_F(KeeperLine, HandTipsTheBallAwayOncePerTouch) {
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    place(kKeeper, -12000.0f, 0.0f, 32768, 32768, 0);
    levelBallAt(-12100.0f, -200.0f, 300.0f, 32768, 12000);
    LastToucherHistory[0] = 15;
    struct Case {
        const char* what;
        float dx;
        uint8_t holder;
        int want;
    };
    // The order matters. The two refusals must leave the ball untouched for the next case, and the
    // contact comes last because it changes the last toucher.
    const Case cases[] = {
        {"out of the hand's reach", 48.0f, 0, 0},
        {"someone holds it", 20.0f, 15, 0},
        {"the hand meets it", 47.0f, 0, 1},
    };
    for (const Case& c : cases) {
        BallHolder = c.holder;
        BodyPoint[0] = mtBall->pos[0] + c.dx;
        BodyPoint[1] = mtBall->pos[1];
        BodyPoint[2] = mtBall->pos[2];
        const uint32_t seed = mtGetRandomSeed();
        const uint16_t dir = mtBall->dir;
        EXPECT_EQ(taiHandContactCheck(kKeeper), c.want) << c.what;
        if (!c.want) {
            EXPECT_EQ(mtGetRandomSeed(), seed) << c.what << ": no draws";
            EXPECT_EQ(mtBall->dir, dir) << c.what;
        }
    }
    BallHolder = 0;
    EXPECT_EQ(LastToucherHistory[0], kKeeper) << "the ball came off the keeper";
    // The hand is put exactly on the ball and nobody holds it, so neither distance nor holder can
    // explain the refusal that follows.
    BodyPoint[0] = mtBall->pos[0];
    BodyPoint[1] = mtBall->pos[1];
    BodyPoint[2] = mtBall->pos[2];
    EXPECT_EQ(taiHandContactCheck(kKeeper), 0) << "no second touch while it leaves him";
    // Comparisons with NaN are false, so a test that only rejects distances beyond the reach would
    // let this hand through. The toucher goes back to 15 so that the keeper's own touch is not
    // what refuses it.
    BodyPoint[0] = NAN;
    LastToucherHistory[0] = 15;
    EXPECT_EQ(taiHandContactCheck(kKeeper), 0) << "no posed hand";
}

}  // namespace
