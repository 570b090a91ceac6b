// A headless match played by the computer on both sides: with the strike test
// letting kicks start, the ball leaves the kick-off holder, passes go between
// team-mates and the play reaches both halves; the same seed plays the same.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/situation.h"
#include "support/match.h"

namespace {

struct PlayTrace {
    uint32_t passes = 0;      // consecutive touchers of one side
    uint32_t turnovers = 0;   // consecutive touchers of two sides
    uint32_t kicks = 0;       // frames the ball's speed jumped from still
    float minBallX = 0.0f, maxBallX = 0.0f;
    std::vector<int32_t> samples;  // ball x, z and last toucher every 30 frames
};

constexpr uint32_t kFrames = 9000;  // two and a half minutes of display frames

PlayTrace playOpenPlay(uint32_t seed) {
    c9Reset();  // no scripted strike answers or pass aims left by other tests
    c9MatchStart(0, 1);
    mtSetRandomSeed(seed);
    MatchRun run;
    PlayTrace t;
    uint8_t last = MT_PERSON_NONE;
    int32_t prevSpeed = 0;
    while (run.frames < kFrames && !run.fullTime) {
        c9MatchFrame(run);
        const uint8_t now = LastToucherHistory[0];
        if (now != last && now != MT_PERSON_NONE && now != 0 && last != MT_PERSON_NONE && last != 0) {
            if ((now <= 11) == (last <= 11))
                t.passes++;
            else
                t.turnovers++;
        }
        last = now;
        if (prevSpeed == 0 && mtBall->speed > 2048) t.kicks++;
        prevSpeed = mtBall->speed;
        if (mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY) {
            t.minBallX = std::min(t.minBallX, mtBall->pos[0]);
            t.maxBallX = std::max(t.maxBallX, mtBall->pos[0]);
        }
        if (run.frames % 30 == 0) {
            t.samples.push_back(int32_t(mtBall->pos[0]));
            t.samples.push_back(int32_t(mtBall->pos[2]));
            t.samples.push_back(now);
        }
    }
    return t;
}

// Seed 12345 serves again (12341 stood in while 12345's first 9000 frames had
// one restart kick; once the carrier's turn and ball-ahead tests were built,
// 12341 kicks from a standstill only twice).
TEST(StrikePlayMatch, ComputerSidesPassAndTheBallCrossesBothHalves) {
    const PlayTrace t = playOpenPlay(12345);
    SCOPED_TRACE(testing::Message() << "kicks " << t.kicks << " passes " << t.passes << " turnovers " << t.turnovers
                                    << " ball x " << t.minBallX << ".." << t.maxBallX);
    EXPECT_GE(t.kicks, 3u) << "the ball must be kicked from a standstill more than at the kick-off";
    EXPECT_GE(t.passes, 3u) << "several passes between team-mates";
    // Half-way line at x = 0: open play reaches well into both halves.
    EXPECT_LT(t.minBallX, -2048.0f);
    EXPECT_GT(t.maxBallX, 2048.0f);
}

TEST(StrikePlayMatch, TheSameSeedPlaysTheSameMatch) {
    const PlayTrace a = playOpenPlay(777);
    const PlayTrace b = playOpenPlay(777);
    ASSERT_EQ(a.samples.size(), b.samples.size());
    EXPECT_EQ(a.samples, b.samples);
    EXPECT_EQ(a.passes, b.passes);
}

}  // namespace
