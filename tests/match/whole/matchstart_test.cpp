// A second match started in the same run starts as the first did: whatever
// the first match left behind, the match start puts back, so the same seed
// plays the same match again.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "match/ai/passlane.h"
#include "match/camera/aireads/defline.h"
#include "match/camera/aireads/aiflags.h"
#include <cstdint>
#include "match/camera/aireads/aipredicates.h"    // the predicted rear line, the clear run
#include "match/camera/aireads/teamlines.h"
#include "match/ai/plans/planforward.h"
#include "match/ai/plans/planwing.h"
#include "match/core/frame.h"
#include "match/core/later.h"
#include "match/core/snapshot.h"
#include "match/setpiece/taker.h"
#include "match/teamai/teamroutines.h"
#include "match/setpiece/manager/tactics.h"
#include "match/teamai/tacticlevel.h"
#include "runtime/view.h"
#include "support/match.h"

namespace {

constexpr uint32_t kSeed = 5;

// What decides the play of a frame, as the frame left it.
struct FrameLook {
    uint32_t seed;
    uint8_t situation;
    float ball[3];
    float pos[MT_PERSONS][2];
    uint8_t state[MT_PERSONS];
    bool operator==(const FrameLook& o) const { return std::memcmp(this, &o, sizeof o) == 0; }
};

FrameLook look() {
    FrameLook l;
    std::memset(&l, 0, sizeof l);
    l.seed = mtGetRandomSeed();
    l.situation = mtGetSeqState(SEQ_1_SITUATION);
    std::memcpy(l.ball, mtBall->pos, sizeof l.ball);
    for (int i = 0; i < MT_PERSONS; i++) {
        l.pos[i][0] = mtPersons[i].pos[0];
        l.pos[i][1] = mtPersons[i].pos[2];
        l.state[i] = mtPersons[i].actionState;
    }
    return l;
}

std::unique_ptr<MatchSnapshot> startAndSnap() {
    c9MatchStart(0, 1);
    mtSetRandomSeed(kSeed);
    auto s = std::make_unique<MatchSnapshot>();
    std::memset(s.get(), 0, sizeof *s);
    EXPECT_EQ(mtSaveSnapshot(s.get(), 0), 1);
    return s;
}

// A match from its start to full time (three times its frames at most).
std::vector<FrameLook> playMatch() {
    std::vector<FrameLook> v;
    MatchRun run;
    const uint32_t limit = 3 * 2 * recGetPeriodTicks(0);
    while (!run.fullTime && run.frames < limit) {
        c9MatchFrame(run);
        v.push_back(look());
    }
    return v;
}

// The blocks two snapshots differ in, each named once.
std::string snapshotDiff(const MatchSnapshot& a, const MatchSnapshot& b) {
    std::string out;
    const char* last = nullptr;
    const auto* pa = reinterpret_cast<const uint8_t*>(&a);
    const auto* pb = reinterpret_cast<const uint8_t*>(&b);
    for (uint32_t i = 0; i < sizeof a; i++) {
        if (pa[i] == pb[i]) continue;
        uint32_t within = 0;
        const char* name = mtSnapshotBlockAt(i, &within);
        if (name == last) continue;
        last = name;
        out += std::string(" ") + name + "+" + std::to_string(within);
    }
    return out;
}

class MatchStart : public ::testing::Test {
protected:
    void SetUp() override { c9Reset(); }
};

}  // namespace

// A whole match played, then a new one started: the match state the snapshot
// keeps is the fresh start's, and the new match plays frame for frame as the
// first one did, to its end.
TEST_F(MatchStart, SecondMatchOfARunStartsAndPlaysAsTheFirst) {
    const auto first = startAndSnap();
    const std::vector<FrameLook> firstPlay = playMatch();
    ASSERT_TRUE(mtPeriod == 1 && firstPlay.size() > 2 * 60 * 60) << "the first match is played to its end";

    const auto second = startAndSnap();
    EXPECT_EQ(snapshotDiff(*first, *second), "") << "match state the second start left as the first match ended";
    const std::vector<FrameLook> secondPlay = playMatch();
    for (size_t f = 0; f < firstPlay.size() && f < secondPlay.size(); f++)
        ASSERT_TRUE(secondPlay[f] == firstPlay[f]) << "the second match parts from the first at frame " << f + 1;
    EXPECT_EQ(secondPlay.size(), firstPlay.size());
}

// Words a match changes as it is played and the next reads before it writes
// them: each, dirtied after some play, is back at the fresh start's value
// when a new match starts.
TEST_F(MatchStart, WordsTheMatchBeforeLeftAreReset) {
    struct Word {
        const char* name;
        void* at;
        size_t size;
    };
    const Word words[] = {
        {"aiWingLane", aiWingLane, sizeof aiWingLane},
        {"aiWingTurnDir", aiWingTurnDir, sizeof aiWingTurnDir},
        {"aiPassChain", &aiPassChain, sizeof aiPassChain},
        {"SideHeadedRunner", SideHeadedRunner, sizeof SideHeadedRunner},
        {"teamMentality", teamMentality, sizeof teamMentality},
        {"teamOrderFlags", teamOrderFlags, sizeof teamOrderFlags},
        {"teamOrderTimer", teamOrderTimer, sizeof teamOrderTimer},
        {"TeamLines", TeamLines, sizeof TeamLines},
        {"aiOpenSpace", &aiOpenSpace, sizeof aiOpenSpace},
        {"aiCaseCountdown", &aiCaseCountdown, sizeof aiCaseCountdown},
        {"SideHoldLineX", SideHoldLineX, sizeof SideHoldLineX},
        {"SideHoldWeight", SideHoldWeight, sizeof SideHoldWeight},
        {"SideTacticLevel", SideTacticLevel, sizeof SideTacticLevel},
        {"SideTactics", SideTactics, sizeof SideTactics},
        // The view an offside decision saved for its restart.
        {"CameraSavedEye", CameraSavedEye, sizeof CameraSavedEye},
        {"CameraSavedTarget", CameraSavedTarget, sizeof CameraSavedTarget},
    };
    startAndSnap();
    std::vector<std::vector<uint8_t>> fresh;
    for (const Word& w : words) {
        const auto* b = static_cast<const uint8_t*>(w.at);
        fresh.emplace_back(b, b + w.size);
    }
    MatchRun run;
    for (int f = 0; f < 600; f++) c9MatchFrame(run);
    for (size_t k = 0; k < std::size(words); k++) {
        const Word& w = words[k];
        std::memset(w.at, 0xA5, w.size);  // a value no fresh start gives
        startAndSnap();
        const auto* b = static_cast<const uint8_t*>(w.at);
        EXPECT_EQ(std::vector<uint8_t>(b, b + w.size), fresh[k]) << w.name;
        for (int f = 0; f < 60; f++) c9MatchFrame(run);
    }
}

// A goal scene's camera shots end with the view where they left it (a close
// screen distance, the eye by the scorer, the scene's camera mode): the next
// match starts from the match's own view all the same.
TEST_F(MatchStart, TheViewTheMatchBeforeLeftIsReset) {
    startAndSnap();
    const float screen = sysViewGetScreenDist();
    float eye[3], target[3];
    sysViewGetEye(eye);
    sysViewGetTarget(target);
    MatchRun run;
    for (int f = 0; f < 60; f++) c9MatchFrame(run);
    sysViewSetScreenDist(700.0f);
    sysViewSetEye(9000.0f, -900.0f, 3000.0f);
    sysViewSetTarget(12000.0f, -100.0f, 2500.0f);
    mtRequestCameraMode(20);
    startAndSnap();
    EXPECT_EQ(sysViewGetScreenDist(), screen);
    float eyeAfter[3], targetAfter[3];
    sysViewGetEye(eyeAfter);
    sysViewGetTarget(targetAfter);
    for (int a = 0; a < 3; a++) {
        EXPECT_EQ(eyeAfter[a], eye[a]) << "eye " << a;
        EXPECT_EQ(targetAfter[a], target[a]) << "target " << a;
    }
    EXPECT_EQ(mtGetCameraMode(), 0);
}
