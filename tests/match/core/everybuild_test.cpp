// The same seeded match on every build. Online peers each compute the match
// on their own machine and must agree, and the optimised build the match
// runner uses must play the matches the sanitizer build's tests see.
//
// What parts builds: two random draws in one expression (the compiler picks
// which it makes first, and picked differently at -O1 and -O2 in a pressed
// pass's arrival cap), fused multiply-adds (the build turns them off for
// every target), a read of a word nobody wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "match/camera/records/teamrecords.h"
#include "match/core/level.h"
#include "match/core/match.h"
#include "match/core/officials.h"
#include "match/core/sharedwords.h"
#include "match/core/random.h"
#include "match/core/situation.h"
#include "match/core/snapshot.h"
#include "match/teamai/teamroutines.h"
#include "runtime/view.h"
#include "support/match.h"
#include "support/matchwords.h"

namespace {

// Seed 1's whole match: its frames and its words (recorded from both builds).
constexpr uint32_t kSeedOneFrames = 24003;
constexpr uint32_t kSeedOneWords = 0x83608928u;

struct Played {
    uint32_t words, frames;
};

// A match set up as the runner sets it (c9-matchrun --matches 1 --level L
// --seed S): the shortest length, the lowest computer level unless asked.
void startAsTheRunner(uint32_t seed, uint8_t level = 0) {
    sysSetVideoMode(0, 0);
    c9MatchStart(0, 1);
    mtMatchLength = 0;
    LevelSetting = level;
    mtSetRandomSeed(seed);
}

// A whole match as the runner plays it with --words: every frame's words
// folded, to full time.
Played playWhole(uint32_t seed, uint8_t level = 0) {
    startAsTheRunner(seed, level);
    MatchRun run;
    uint32_t words = 2166136261u;
    const uint32_t limit = 4 * 2 * recGetPeriodTicks(0) + 36000;
    while (!run.fullTime && run.frames < limit) {
        c9MatchFrame(run);
        words = c9FoldMatchWords(words, c9MatchWords());
    }
    return {words, run.frames};
}

}  // namespace

// Seed 1's whole match, every frame's words folded, as both the optimised
// (RelWithDebInfo) and the sanitizer build play it (the runner's --level 0:
// its own default level is the game's). Two random draws in one expression
// once parted the builds in a pressed pass's arrival cap. CI runs only the
// sanitizer build, so this holds that build to the words the optimised one
// was seen to play; a change of play changes them. Record them again only
// when both builds' runners print the same "words" line for the match, and
// where they differ, the first frame at which their --words --from 1 --to
// 30000 traces differ is where to look.
TEST(MatchDeterminism, SeededWholeMatchIsTheSameOnEveryBuild) {
    const Played p = playWhole(1);
    EXPECT_EQ(p.frames, kSeedOneFrames);
    EXPECT_EQ(p.words, kSeedOneWords) << std::hex << "words " << p.words;
}

// Seed 22 at the middle computer level (c9-matchrun --matches 1 --level 2
// --seed 22): a match with a goal, so that the shots, the goal and its
// celebration and the restart after it are held too. It ends 0-1, and of the
// seeds 1-120 that end 0-1 at this level with a goal a player scored it has
// the most shot lines in the runner's --shots log when it was taken (4, as
// has 23; the lower seed is taken). Recorded from both builds with seed 1's
// words, and again whenever they are; when a change of play leaves it without
// its goal, take the seed of 1-120 at this level that ends 0-1 that way with
// the most shots.
TEST(MatchDeterminism, SeededMatchWithAGoalIsTheSameOnEveryBuild) {
    const Played p = playWhole(22, 2);
    EXPECT_EQ(p.frames, 22693u);
    EXPECT_EQ(p.words, 0xca6487f9u) << std::hex << "words " << p.words;
    EXPECT_EQ(recGetTeamScore(0, 0), 0);
    EXPECT_EQ(recGetTeamScore(1, 0), 1);
}

namespace {

// Every frame's words of a seeded match from its start, as the runner plays
// it, up to frames frames (or full time).
std::vector<uint32_t> framesWords(uint32_t seed, uint32_t frames) {
    startAsTheRunner(seed);
    MatchRun run;
    std::vector<uint32_t> words;
    while (!run.fullTime && run.frames < frames) {
        c9MatchFrame(run);
        words.push_back(c9FoldMatchWords(2166136261u, c9MatchWords()));
    }
    return words;
}

// The officials' records as a dressing or scene test fills them: a look,
// a judgement profile and the stoppage-time bytes the referee never had.
void leaveOfficials() {
    for (int n = 0; n < MT_OFFICIALS; n++) {
        OfficialSlot& r = *recGetOfficialRecord(n);
        for (size_t i = 0; i < sizeof r.header; i++) r.header[i] = uint8_t(40 + i);
        for (size_t i = 0; i < sizeof r.look; i++) r.look[i] = uint8_t(i + 1);
        std::memset(r.profile, 0x77, sizeof r.profile);
        r.kit = 3;
    }
}

// Where a stoppage-walk test had the ball go out: past the far corner flag.
// A corner taker walks to the flag at that end.
void leaveBallOut() {
    BallOutX = 13465.0f;
    BallOutZ = -8000.0f;
}

// The persons a staged reaction scene names: the culprit of the ball out,
// the restart's toucher and the minute its restart was set up.
void leaveReactionPersons() {
    OutCulprit = 15;
    RestartTouchPerson = 7;
    RestartMinute = 90;
}

// Another seeded match stopped in the middle of its play.
void leaveOtherMatch() { framesWords(77, 3000); }

// How a goal-line restart's record had the ball go out.
void leaveGoalLineRecord() {
    BallRestartPlayKind = 7;
    BallRestartSpeed = 4000;
}

// What a match, a scene or a test can leave behind in one process.
struct Leftover {
    const char* what;
    void (*leave)();
};
const Leftover kLeftovers[] = {
    {"another match", leaveOtherMatch},
    {"the officials' records", leaveOfficials},
    {"the officials' records and another match", [] {
         leaveOfficials();
         leaveOtherMatch();
     }},
    {"the ball's way out of a stoppage test", leaveBallOut},
    {"a reaction scene's persons", leaveReactionPersons},
    {"a goal-line restart's record", leaveGoalLineRecord},
    // A marking test's through ball: the marking distances read it.
    {"the marking's pass in play", [] { aiPassState = 5; }},
};

}  // namespace

// A league or a cup plays its matches one after another in one process: a
// match played after another match, or after whatever a scene left behind,
// plays frame for frame as the same match played first.
TEST(MatchDeterminism, MatchAfterOthersPlaysAsTheMatchPlayedFirst) {
    constexpr uint32_t kSeed = 1, kFrames = 16000;  // the leftover profile first shows at 15244
    const std::vector<uint32_t> first = framesWords(kSeed, kFrames);
    for (const Leftover& c : kLeftovers) {
        c.leave();
        const std::vector<uint32_t> again = framesWords(kSeed, kFrames);
        const size_t n = std::min(first.size(), again.size());
        size_t differs = n;
        for (size_t f = 0; f < n && differs == n; f++)
            if (first[f] != again[f]) differs = f;
        EXPECT_EQ(differs, n) << "after " << c.what << ": frame " << differs << " differs";
        EXPECT_EQ(again.size(), first.size()) << "after " << c.what;
    }
}

namespace {

// A seeded match from its start to the first frame of open play after the
// kick-off (the match start's own stages have run), as a snapshot.
std::unique_ptr<MatchSnapshot> kickedOff(uint32_t seed) {
    startAsTheRunner(seed);
    MatchRun run;
    while (run.frames < 2000 && !(mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY)) c9MatchFrame(run);
    auto s = std::make_unique<MatchSnapshot>();
    mtSaveSnapshot(s.get(), 0);
    return s;
}

// The records two snapshots differ in, "" when they are the same.
std::string difference(const MatchSnapshot& x, const MatchSnapshot& y) {
    const auto* a = reinterpret_cast<const uint8_t*>(&x);
    const auto* b = reinterpret_cast<const uint8_t*>(&y);
    std::string where;
    for (uint32_t i = 0; i < sizeof(MatchSnapshot) && where.size() < 300; i++)
        if (a[i] != b[i]) {
            uint32_t within = 0;
            const char* name = mtSnapshotBlockAt(i, &within);
            where += std::string(" ") + name + "+" + std::to_string(within);
        }
    return where;
}

}  // namespace

// Whatever ran before, a match's start leaves every word a snapshot keeps
// as the same match's start in a fresh process does: also those no frame
// of a seed's play reads (the restart's toucher and minute, the ball's way
// out for a restart's record).
TEST(MatchDeterminism, MatchStartLeavesNothingOfWhatRanBefore) {
    constexpr uint32_t kSeed = 1;
    const auto first = kickedOff(kSeed);
    ASSERT_EQ(first->valid, 1u);
    for (const Leftover& c : kLeftovers) {
        c.leave();
        const auto again = kickedOff(kSeed);
        EXPECT_EQ(difference(*first, *again), "") << "after " << c.what;
    }
}
