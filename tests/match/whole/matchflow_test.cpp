// A whole headless match of the default length with injuries on, as a match
// set up with them plays: the computer managers substitute and change their
// shape, a hard foul injures a player and play stops for him, and the
// referee's whistle alone ends each half.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "match/camera/tactics/kickoffshape.h"
#include "match/camera/records/records.h"
#include "match/core/level.h"
#include "match/core/match.h"
#include "match/core/sharedwords.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "match/setpiece/manager/lineup.h"
#include "match/setpiece/manager/manager.h"
#include "match/teamai/absence.h"
#include "runtime/view.h"
#include "support/match.h"
#include "support/seedsearch.h"
#include "support/longclaim.h"

namespace {

constexpr uint32_t kInjuryScene = 16;  // the situation that takes an injured player off

struct Flow {
    bool fullTime = false;
    uint32_t periodsEnded = 0;
    bool endedBeforeTimeUp = false;
    uint32_t whistles = 0;            // frames that entered situation 10
    int subs[2] = {0, 0};
    int shapeMinute = -1;             // the minute the home side's codes first left the kick-off ones
    std::vector<uint32_t> injuryStops;  // the situation play stood in as each injury scene began
    int injured = 0;                  // squad players with an absence as an injury scene began (most seen)
};

// Level 2, home team 0 against team 1; the records count the home
// side a goal up through the second half, so that its manager defends a
// late lead. Only the whistle ends a half: a restart that stood after time
// was up is waited for, however long.
Flow play(uint32_t seed) {
    Flow f;
    c9Reset();
    sysSetVideoMode(0, 0);
    c9MatchStart(0, 1);
    recGetTeamRecord(0)->goals = recGetTeamRecord(1)->goals = 0;
    LevelSetting = 2;
    InjurySetting = 1;
    mtSetRandomSeed(seed);
    MatchRun run;
    const uint32_t limit = 4 * 2 * recGetPeriodTicks(0) + 36000;
    uint32_t last = mtGetSeqState(SEQ_1_SITUATION);
    bool kickedOff = false;
    while (!run.fullTime && run.frames < limit) {
        const uint32_t ended = run.periodsEnded;
        c9MatchFrame(run);
        if (mtPeriod == 1) recGetTeamRecord(0)->goals = uint16_t(recGetTeamRecord(1)->goals + 1);
        if (run.periodsEnded != ended) {
            f.whistles++;  // only the whistle can end it (the grace never runs out)
            f.endedBeforeTimeUp |= mtRemainingTicks != 0 || mtAddedTicks != 0;
        }
        const uint32_t s = mtGetSeqState(SEQ_1_SITUATION);
        if (s != last && s == kInjuryScene) {
            f.injuryStops.push_back(last);
            // Somebody carries the absence the foul gave him.
            int n = 0;
            for (uint32_t q = 0; q < 64; q++) n += taiGetInjuryClassFull(mtSquadRecord(q / 32, q % 32)) > 0 ? 1 : 0;
            f.injured = std::max(f.injured, n);
        }
        last = s;
        if (s == SIT_1_OPEN_PLAY) kickedOff = true;
        if (kickedOff && f.shapeMinute < 0 &&
            std::memcmp(tmActiveStrategySlot(0) + TM_SLOT_CODE, recKickoffShape(0), 11) != 0)
            f.shapeMinute = recGetMatchMinute();
    }
    f.fullTime = run.fullTime;
    f.periodsEnded = run.periodsEnded;
    for (int s = 0; s < 2; s++) f.subs[s] = mtSubsDone[s];
    InjurySetting = 0;
    recGetTeamRecord(0)->goals = recGetTeamRecord(1)->goals = 0;
    return f;
}

// Two matches of a range, each the first that shows its events: one in which
// play stops for an injured player (rare, and moved by every change of play:
// since the restart takers came from the set-piece roles, of 33-232 only 229
// and 232, so the search starts at 225), one in
// which the home side uses its three substitutions and changes its shape
// (of 1-40 now 15, the first 6); each half ends on the whistle in both.
// Searched now: one match showing all four is about 1 in 170, too few to
// search for.
TEST(WholeMatchFlow, SubstitutionsShapeChangeInjuryStopAndTheWhistleEndsEachHalf) {
    C9_LONG_CLAIM();
    const auto injury =
        firstSeedWith(225, 424, play, [](const Flow& m) { return !m.injuryStops.empty(); });
    ASSERT_TRUE(injury.found()) << injury.none() << " stops play for an injured player";
    const auto managed =
        firstSeedWith(1, 40, play, [](const Flow& m) { return m.subs[0] == 3 && m.shapeMinute >= 0; });
    ASSERT_TRUE(managed.found()) << managed.none() << " has the home side substitute three times and change its shape";
    for (const Flow* match : {&injury.results[0], &managed.results[0]}) {
        SCOPED_TRACE(match == &injury.results[0] ? injury.trace() : managed.trace());
        const Flow& f = *match;
        ASSERT_TRUE(f.fullTime);
        EXPECT_EQ(f.periodsEnded, 2u);
        EXPECT_EQ(f.whistles, 2u) << "the whistle ended both halves";
        EXPECT_FALSE(f.endedBeforeTimeUp);
        if (match == &managed.results[0]) {
            EXPECT_EQ(f.subs[0], 3) << "the home side used its three substitutions";
            EXPECT_GT(f.shapeMinute, 80) << "the lead is defended in the last ten minutes";
        } else {
            ASSERT_FALSE(f.injuryStops.empty()) << "play stopped for an injured player";
            for (uint32_t before : f.injuryStops)
                EXPECT_NE(before, uint32_t(SIT_1_OPEN_PLAY)) << "the scene follows the stoppage";
            EXPECT_GE(f.injured, 1);
        }
    }
}

// The match of seed 199 in these settings stood at a corner for good: the
// near-post defender kept the point by the flag his chase after the ball
// had left him, inside the space the corner waits to see clear. A match
// always ends.
TEST(WholeMatchFlow, TheMatchOfACornerThatWaitedForItsSpotEnds) {
    const Flow f = play(199);
    EXPECT_TRUE(f.fullTime);
    EXPECT_EQ(f.periodsEnded, 2u);
}

// The match of seed 167 in these settings stood at a free kick on the edge
// of the box for good: two defenders who fouled by the ball were given men
// to mark deep in the box, and the depth limit kept their mark points inside
// the circle the kick waits to see clear. A match always ends.
TEST(WholeMatchFlow, TheMatchOfAFreeKickThatWaitedForItsCircleEnds) {
    const Flow f = play(167);
    EXPECT_TRUE(f.fullTime);
    EXPECT_EQ(f.periodsEnded, 2u);
}

}  // namespace
