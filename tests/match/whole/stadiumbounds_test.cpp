// A headless match has its stadium: the match's set-up installs the scene's
// collision sets, so the players' obstacle test meets the boards behind the
// lines (without them every point off the pitch was free and players ran on
// thousands of units past the touch line).
#include <gtest/gtest.h>

#include "match/teamai/personstate.h"
#include "render/stadiumbounds.h"
#include "matchrun_stats.h"
#include "match/core/level.h"
#include "support/match.h"

// The stock stadium's boards stand 1535 behind the goal lines and 1767 beyond
// the touch lines: a player on a line meets them only when he looks that far
// ahead across it; on the pitch he is never asked about them.
TEST(StadiumBounds, TheObstacleTestOfAHeadlessMatchSeesTheBoards) {
    c9Reset();
    c9MatchStart(0, 1);
    ASSERT_NE(fxBounds, nullptr);
    struct Case {
        float x, z;
        uint16_t dir;
        int32_t distance;
        int want;
    };
    const Case cases[] = {
        {0.0f, 8700.0f, 49152, 1792, 0},    // 10492 past the touch line, short of the boards
        {0.0f, 8700.0f, 49152, 1800, 1},    // 10500: in the boards
        {0.0f, -8700.0f, 16384, 1800, 1},   // the other touch line
        {0.0f, -8700.0f, 49152, 1800, 0},   // facing back onto the pitch
        {13400.0f, 0.0f, 0, 1536, 0},       // 14936 behind the goal line
        {13400.0f, 0.0f, 0, 1664, 1},       // 15064
        {-13400.0f, 0.0f, 32768, 1664, 1},  // behind the other goal
    };
    const int me = 5;
    PersonRecord& p = mtPersons[me];
    for (const Case& c : cases) {
        p.pos[0] = c.x;
        p.pos[2] = c.z;
        p.moveDir = c.dir;
        EXPECT_EQ(taiIsBlockedAhead(me, c.distance), c.want) << c.x << " " << c.z << " dir " << c.dir << " ahead " << c.distance;
    }
}

// A whole match at the lowest computer level: nobody stays beyond a pitch
// line for five seconds while the ball is in play. Seed 2 is the seed of 24
// where the players strayed longest without a stadium (7.0 s past a line,
// their obstacle test meeting nothing); with the boards it is 2.9 s.
TEST(StadiumBounds, NoPlayerStaysOffThePitchFiveSecondsInAWholeMatch) {
    c9Reset();
    c9MatchStart(0, 1);
    mtMatchLength = 0;
    LevelSetting = 0;
    mtSetRandomSeed(2);
    MatchFigures f;
    msReset(f);
    MatchRun run;
    const uint32_t limit = 4 * 2 * recGetPeriodTicks(0) + 36000;
    while (!run.fullTime && run.frames < limit) {
        c9MatchFrame(run);
        msObserveFrame(f);
    }
    ASSERT_TRUE(run.fullTime);
    int who = 0;
    const double off = msLongestOffPitch(f, &who);
    EXPECT_LE(off, 5.0) << "person " << who;
}
