// A whole headless match of the default length with injuries on, as a match
// set up with them plays: the computer managers substitute and change their
// shape, a hard foul injures a player and play stops for him, and the
// referee's whistle alone ends each half.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "match/camera/kickoffshape.h"
#include "match/camera/records.h"
#include "match/core/level.h"
#include "match/core/match.h"
#include "match/core/pending_period.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "match/setpiece/lineup.h"
#include "match/setpiece/manager.h"
#include "match/teamai/absence.h"
#include "runtime/view.h"
#include "support/match.h"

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
    uint32_t last = mtGetSeqState(1);
    bool kickedOff = false;
    while (!run.fullTime && run.frames < limit) {
        const uint32_t ended = run.periodsEnded;
        c9MatchFrame(run);
        if (mtPeriod == 1) recGetTeamRecord(0)->goals = uint16_t(recGetTeamRecord(1)->goals + 1);
        if (run.periodsEnded != ended) {
            f.whistles++;  // only the whistle can end it (the grace never runs out)
            f.endedBeforeTimeUp |= mtRemainingTicks != 0 || mtAddedTicks != 0;
        }
        const uint32_t s = mtGetSeqState(1);
        if (s != last && s == kInjuryScene) {
            f.injuryStops.push_back(last);
            // Somebody carries the absence the foul gave him.
            int n = 0;
            for (uint32_t q = 0; q < 64; q++) n += taiGetInjuryClassFull(mtSquadRecord(q / 32, q % 32)) > 0 ? 1 : 0;
            f.injured = std::max(f.injured, n);
        }
        last = s;
        if (s == SIT_OPEN_PLAY) kickedOff = true;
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

// Seed 29 of 1-32 is the first whose match shows all four (injury scenes
// come in about one match in eight, a shape change only with a late lead);
// seed 5 was until the joints were read off the posed skeleton (then 103,
// 164, 170, 215 and 225 of 1-240), 103 until the possession hold time was
// counted, then 14 (of 13 in 1-300: 14, 26, 31, 85, 91, 138, 160, 165, 177,
// 199, 215, 227 and 260) until the play flags were wired and the period-end
// scene played, then 5 (of 7 in 1-180: 5, 38, 50, 67, 118, 131 and 169)
// until the holder's kick wait and the side's hold test came in, then 20
// (of 3 in 1-180: 20, 77 and 98) until kicks were aimed against their
// curl, then 9 (of 5 in 1-200: 9, 12, 79, 121 and 187) until the run turns
// kept the runner's pace and the carry's touches their own words, then 23
// (of 2 in 1-48: 23 and 36) until the turns with the ball came to meet it
// at their event frames and the keeper's reach to be a speed, then 29 (the
// one of 1-32) until the receive motions met the ball at their own event
// frame, the defence read its rear line ahead and the keeper tests read the
// formation slot (29's home side then keeps its shape and no injury stops
// play), then 48 (of 3 in 1-120: 48, 114 and 118) until the players' tests
// read their formation slot, the restarts kept one possession byte and the
// taker chooser passed over a player who cannot take the kick (48's home side
// then makes one substitution and keeps its shape), then 49 (of 5 in 1-200:
// 49, 114, 119, 159 and 185) until the generated players had every ability
// written by their position group (49's home side then makes one
// substitution and no injury stops play), then 367, the one of 1-400: the
// injury resistance is now drawn (the data left everybody the least), and
// injury stops come in 7 of seeds 1-400; then 195, the one of 1-600, until
// the receive motions 880-886 took the ball at frame 10, the scene timers
// kept bytes of their own and the big turn with the ball kept the carrier's
// pace (367's home side then makes two substitutions and no injury stops
// play; injury stops come in 9 of seeds 1-600). Seed 195 -> 104: once the
// keeper decided every frame, 195's match stops play for no injury; 2 of
// 1-600 serve (104, 419). Seed 104 -> 226: once the back-pedal went at
// 16/20 of its pace, throw-ins were taken by the player picked and corners
// placed their attackers by role, 104's home side makes two substitutions and
// no injury stops play; 4 of 1-600 serve (226, 390, 570, 573). Seed 226 ->
// 212: once a restored meet point kept its age for a rolling ball too, 226's
// home side makes its three substitutions and its shape change and no injury
// stops play; 212 is the one of 1-600. Seed 212 -> 462: once every player
// was rated from the kick-off on and each side kept one attacking level,
// 212's home side makes two substitutions and no injury stops play; 3 of
// 1-600 serve (462, 492, 582; injury stops come in 17 of them). Seed 462 ->
// 119: once the receives on the run carried a run's speed, the run to the
// meet point set the runner's target point, a computer holder's kicks pressed
// the kick button instead of holding it and the turn into a run kept its
// pace, 462's home side makes two substitutions, keeps its shape and no
// injury stops play; 2 of 1-341 serve (119, 187; injury stops come in 26 of
// them).
TEST(WholeMatchFlow, SubstitutionsShapeChangeInjuryStopAndTheWhistleEndsEachHalf) {
    const Flow f = play(119);
    ASSERT_TRUE(f.fullTime);
    EXPECT_EQ(f.periodsEnded, 2u);
    EXPECT_EQ(f.whistles, 2u) << "the whistle ended both halves";
    EXPECT_FALSE(f.endedBeforeTimeUp);
    EXPECT_EQ(f.subs[0], 3) << "the home side used its three substitutions";
    EXPECT_GT(f.shapeMinute, 80) << "the lead is defended in the last ten minutes";
    ASSERT_FALSE(f.injuryStops.empty()) << "play stopped for an injured player";
    for (uint32_t before : f.injuryStops) EXPECT_NE(before, uint32_t(SIT_OPEN_PLAY)) << "the scene follows the stoppage";
    EXPECT_GE(f.injured, 1);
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
