// A whole seeded match with a goal, held against its own records: the plays
// with the ball are events, so the passes, shots and tackles the records count
// are there, agree with what the match was seen to play, and add up to the
// score.
#include <gtest/gtest.h>

#include "match/camera/records/eventlog.h"
#include "match/camera/records/queries.h"
#include "match/camera/records/records.h"
#include "match/camera/records/stats.h"
#include "match/camera/records/teamrecords.h"
#include "match/core/level.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "matchrun_stats.h"
#include "runtime/view.h"
#include "support/match.h"
#include "support/seedsearch.h"

namespace {

struct TeamCounts {
    int goals = 0, ownGoalsFor = 0, playerGoals = 0, reportGoals = 0;
    int shots = 0, onTarget = 0, passesTried = 0, passesCompleted = 0;
    int ballsWon = 0;  // events of a ball won from the other side off a contact or a tackle
};

struct RecordedMatch {
    bool fullTime = false;
    int goals = 0;
    TeamCounts team[2];
    MatchFigures figures;
};

// Played as the match runner plays it (the shortest length, the middle
// computer level), then read from the records at full time.
RecordedMatch playRecorded(uint32_t seed) {
    RecordedMatch m;
    sysSetVideoMode(0, 0);
    c9MatchStart(0, 1);
    mtMatchLength = 0;
    LevelSetting = 2;
    mtSetRandomSeed(seed);
    msReset(m.figures);
    MatchRun run;
    const uint32_t limit = 4 * 2 * recGetPeriodTicks(0) + 36000;
    int seen = recGetWriteIndex();
    while (!run.fullTime && run.frames < limit) {
        c9MatchFrame(run);
        msObserveFrame(m.figures);
        // The events written this frame, before the ring of 100 wraps over them.
        for (; seen != recGetWriteIndex(); seen = (seen + 1) % REC_EVENTS) {
            const MatchEventRecord& e = *recGetEventRecord(seen);
            if (e.eventClass == 8 && e.kind >= 4 && e.kind <= 6) m.team[e.team & 1].ballsWon++;
        }
    }
    m.fullTime = run.fullTime;
    const MatchStatsRecord& st = *recGetStats();
    for (int t = 0; t < 2; t++) {
        TeamCounts& c = m.team[t];
        const TeamMatchRecord& r = *recGetTeamRecord(t);
        c.goals = r.goals;
        c.shots = r.shots;
        c.onTarget = r.shotsOnTarget;
        c.playerGoals = recCountPlayerKind(t, 32, 0, REC_PERIOD_MATCH);
        c.ownGoalsFor = recCountPlayerKind(t ^ 1, 32, 7, REC_PERIOD_MATCH);
        c.passesTried = recCountPasses(t, 32, REC_PASS_TRIED, REC_PERIOD_MATCH);
        c.passesCompleted = recCountPasses(t, 32, REC_PASS_COMPLETED, REC_PERIOD_MATCH);
        m.goals += c.goals;
    }
    // The report's goal entries, by the team they count for (an own goal for the other).
    for (int u = recReportFirst(); u >= 0; u = recReportNext(u)) {
        const uint8_t* e = &st.report[u * 4];
        if (e[0] >= 12 && e[0] <= 16) m.team[(e[1] >> 7) ^ (e[0] == 16 ? 1 : 0)].reportGoals++;
    }
    return m;
}

}  // namespace

// Of seeds 105-130 at this level 105 is the first with a goal (1-0, a shot
// from outside the area).
TEST(RecordsWholeMatch, PassesShotsAndTacklesAddUpToTheScore) {
    const auto found = seedsWith(105, 130, 1, playRecorded, [](const RecordedMatch& m) { return m.fullTime && m.goals > 0; });
    ASSERT_TRUE(found.found()) << found.none();
    SCOPED_TRACE(found.trace());
    const RecordedMatch& m = found.results[0];
    int passes = 0, shots = 0, tackles = 0, seenPasses = 0, seenTackles = 0;
    for (int t = 0; t < 2; t++) {
        const TeamCounts& c = m.team[t];
        SCOPED_TRACE(testing::Message() << "team " << t);
        // Every goal is a player's goal or the other side's own goal, and the report has each.
        EXPECT_EQ(c.goals, c.playerGoals + c.ownGoalsFor);
        EXPECT_EQ(c.reportGoals, c.goals);
        // A team's own goals came from its shots. (Whether a shot is on
        // target is read as it is struck: one that curls in may count off it.)
        EXPECT_GE(c.shots, c.playerGoals);
        EXPECT_GE(c.shots, c.onTarget);
        EXPECT_GT(c.passesTried, 0);
        EXPECT_LE(c.passesCompleted, c.passesTried);
        passes += c.passesTried;
        shots += c.shots;
        tackles += c.ballsWon;
        seenPasses += int(m.figures.side[t].passesTried);
        seenTackles += int(m.figures.side[t].tackles);
    }
    EXPECT_GT(shots, 0);
    EXPECT_GT(tackles, 0);
    // Against what the match was seen to play: the records miss the passes
    // of the throw-ins and corners, and a ball is won off a tackle or a
    // block as often as a tackle is tried.
    EXPECT_GE(passes * 2, seenPasses) << passes << " passes recorded, " << seenPasses << " seen";
    EXPECT_LE(passes * 2, seenPasses * 3) << passes << " passes recorded, " << seenPasses << " seen";
    EXPECT_GE(tackles * 3, seenTackles) << tackles << " tackles recorded, " << seenTackles << " seen";
    EXPECT_LE(tackles, seenTackles * 3) << tackles << " tackles recorded, " << seenTackles << " seen";
}
