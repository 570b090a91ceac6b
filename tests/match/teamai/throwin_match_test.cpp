// A whole headless match: a ball that leaves over a touch line becomes a
// throw-in for the other side; the thrower takes the ball on the line at
// the point where it went out, throws it in, and open play goes on.
#include <gtest/gtest.h>

#include <cmath>

#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/later.h"
#include "match/core/openplay.h"
#include "match/core/situation.h"
#include "match/teamai/goalframe.h"
#include "match/teamai/framesteps.h"
#include "match/teamai/goalline.h"
#include "match/teamai/teamai.h"
#include "match/teamai/throwin.h"
#include "support/match.h"

namespace {

struct ThrowInRun {
    bool reachedThrowIn = false, thrownIn = false, backInPlay = false;
    int thrower = -1;
    float holdX = 0.0f, holdZ = 0.0f;  // where the thrower stood with the ball
    int throwerSide = -1;
    uint32_t framesToOpenPlay = 0;
    uint32_t seedAfter = 0;
    float ballZAfter = 0.0f;  // the ball's z a second after play restarted
};

// stale: side 0 (the throwing side) comes to the throw-in with a short
// throw still repeated from open play and a kick direction out of the pitch.
ThrowInRun playThrowIn(bool stale = false) {
    c9MatchStart(0, 1);
    taiRefreshControlBytes();
    MatchRun run;
    ThrowInRun t;
    // Into open play first.
    for (uint32_t f = 0; f < 3000 && !(mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY); f++) c9MatchFrame(run);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_1_OPEN_PLAY) << "the kick-off never ended";
    // Side 1 puts the ball out over the +z touch line at x = 2000. The
    // ball-out entry of the frame is not built yet: its classification and
    // set-up run here as the entry will run them.
    LastToucherHistory[0] = 16;
    SetPieceSecond = 16;
    ballPlace(2000.0f, 9400.0f);
    if (stale) {
        for (int i = 2; i <= 11; i++) {
            mtPersons[i].heldCopy = 0x4000;  // the short-throw (pass) button
            mtPersons[i].kickDir = 49152;     // toward +z: off the pitch over this line
        }
    }
    EXPECT_EQ(taiClassifyBallOut(), 1) << "over the touch line, last touched by side 1";
    taiSetupThrowIn();
    uint32_t after = 0;
    for (uint32_t f = 0; f < 4000 && after < 60; f++) {
        if (t.backInPlay) after++;
        c9MatchFrame(run);
        const uint8_t sit = mtGetSeqState(SEQ_1_SITUATION);
        if (sit == SIT_3_THROW_IN) t.reachedThrowIn = true;
        if (sit == SIT_3_THROW_IN && mtGetSeqState(SEQ_2_STEP) == 13 && t.thrower < 0) {
            t.thrower = ThrowInTaker;
            const PersonRecord& p = mtPersons[ThrowInTaker];
            t.holdX = p.pos[0];
            t.holdZ = p.pos[2];
            t.throwerSide = p.side;
        }
        if (t.reachedThrowIn && sit == SIT_1_OPEN_PLAY && !t.backInPlay) {
            t.backInPlay = true;
            t.framesToOpenPlay = f;
            t.thrownIn = mtBall->speed != 0 && BallOwner == 0;
        }
    }
    t.seedAfter = mtGetRandomSeed();
    t.ballZAfter = mtBall->pos[2];
    return t;
}

TEST(ThrowInMatch, BallOverTheTouchLineIsThrownBackIntoPlay) {
    const ThrowInRun a = playThrowIn();
    ASSERT_TRUE(a.reachedThrowIn);
    ASSERT_GE(a.thrower, 1) << "nobody got the ball";
    EXPECT_EQ(a.throwerSide, 0) << "the side that did not touch it last throws";
    EXPECT_NE(a.thrower, 1) << "never the keeper";
    EXPECT_FLOAT_EQ(a.holdX, 2000.0f) << "on the line where the ball went out";
    EXPECT_FLOAT_EQ(a.holdZ, 9049.0f);
    EXPECT_TRUE(a.backInPlay) << "play never restarted";
    EXPECT_TRUE(a.thrownIn) << "the ball did not leave the thrower's hands";
    const ThrowInRun b = playThrowIn();
    EXPECT_EQ(a.framesToOpenPlay, b.framesToOpenPlay) << "the same match replays the same throw-in";
    EXPECT_EQ(a.thrower, b.thrower);
    EXPECT_EQ(a.seedAfter, b.seedAfter);
}

// The throw-in's set-up clears the thrower's command words; a computer
// thrower who is not stepped this frame repeats his last command, so that
// one is cleared too: a button left from open play would decide the throw
// at once, toward whatever his kick direction still held, here off the
// pitch, where a thrown ball is never called out.
TEST(ThrowInMatch, ACommandLeftFromOpenPlayDoesNotThrowTheBallOffThePitch) {
    const ThrowInRun t = playThrowIn(true);
    ASSERT_GE(t.thrower, 2);
    ASSERT_TRUE(t.backInPlay);
    EXPECT_TRUE(t.thrownIn);
    EXPECT_LT(t.ballZAfter, 8729.0f) << "thrown off the pitch";
}

}  // namespace
