// A whole headless match from kick-off to full time: what the play looks like
// to someone watching the ball.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>

#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "support/match.h"

namespace {

struct PlayTally {
    uint32_t passes = 0, turnovers = 0, goals = 0;
    // Counts entries into a situation, not frames spent in it; the map's key order makes the final
    // print ascending.
    std::map<int, uint32_t> situations;
    float maxBallX = 0.0f;
};

TEST(WholeMatchProbe, Tally) {
    c9MatchStart(0, 1);
    MatchRun run;
    PlayTally t;
    uint8_t last = MT_PERSON_NONE, sit = 255;
    // The frame cap ends a match that never reaches full time, so the expectation below fails
    // instead of the loop hanging.
    while (!run.fullTime && run.frames < 200000) {
        c9MatchFrame(run);
        const uint8_t s = mtGetSeqState(1);
        if (mtGetSeqState(0) == 4 && s != sit) t.situations[s]++;
        // Outside state 4 the marker is 255, so returning to the same situation counts as a new
        // entry.
        sit = mtGetSeqState(0) == 4 ? s : 255;
        const uint8_t now = LastToucherHistory[0];
        if (now != last && now != MT_PERSON_NONE && last != MT_PERSON_NONE) {
            // Numbers up to 11 are one side: 5 to 9 is a pass, 11 to 12 a turnover.
            if ((now <= 11) == (last <= 11)) t.passes++;
            else t.turnovers++;
        }
        // MT_PERSON_NONE is kept too, so the first touch after it counts as neither.
        last = now;
        if (run.frames % 600 == 1 && run.frames < 8000) {
            std::printf("f%u sit %d ball %.0f %.0f %.0f st %d hold %d owner %d |", run.frames, s, mtBall->pos[0],
                        mtBall->pos[1], mtBall->pos[2], mtBall->state, BallHolder, BallOwner);
            for (int i = 1; i <= 22; i++)
                std::printf(" %d:%d/%d/%d", i, mtPersons[i].actionState, mtPersons[i].behaviour, int(mtPersons[i].runSpeed));
            std::printf("\n");
        }
        if (std::fabs(mtBall->pos[0]) > t.maxBallX) t.maxBallX = std::fabs(mtBall->pos[0]);
    }
    std::printf("frames %u kickoffs %u passes %u turnovers %u maxX %.0f\n", run.frames, run.kickoffs, t.passes,
                t.turnovers, t.maxBallX);
    for (auto [k, v] : t.situations) std::printf("  situation %d entered %u\n", k, v);
    // The tallies are only printed; this alone decides the test.
    EXPECT_TRUE(run.fullTime);
}

}  // namespace
