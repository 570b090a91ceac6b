// Whole seeded matches, headless: after a goal whose build-up was recorded
// the goal is shown again three times (the broadcast replay, a replay from a
// random shot, the replay nobody drives plays on by itself), and then the
// match kicks off again with the score the goal left and plays on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/camera/director.h"
#include "match/camera/records/records.h"
#include "match/camera/replay/cursor.h"
#include "match/camera/replay/replaydirector.h"
#include "match/camera/replay/replay.h"
#include "match/camera/replay/replayshots.h"
#include "match/core/ballowner.h"
#include "match/core/frame.h"
#include "match/core/level.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "runtime/view.h"
#include "support/longclaim.h"
#include "support/match.h"
#include "support/seedsearch.h"

namespace {

constexpr uint8_t kReplayCamera = 12;
// The broadcast shots' eye heights, one for each of shots 9..12.
constexpr float kBroadcastEyeY[4] = {-2800.0f, -1733.0f, -5095.0f, -4080.0f};

struct Replayed {
    uint8_t kind;
    uint8_t shot;                // at the first shown frame
    int framesShown = 0;         // distinct steps of the cursor
    bool replayCamera = true;    // the replay camera mode on every shown frame
    bool broadcastEye = true;    // kind 5: the eye at its shot's height on every shown frame
};

struct GoalSeen {
    int scoreAtGoal = -1;                 // both sides' goals once the goal scene began
    std::vector<Replayed> replays;        // in the order played
    int scoreAtKickOff = -1;
    bool kickedOff = false;               // the kick-off situation, in play again after the replays
    bool openPlayAfter = false;           // and open play after it
    uint32_t replayFrames = 0;            // frames in the replay situation
};

struct Played {
    std::vector<GoalSeen> goals;
    bool fullTime = false;
    bool chainPlayed() const {
        for (const GoalSeen& g : goals)
            if (!g.replays.empty()) return true;
        return false;
    }
};

int score() { return recGetTeamScore(0, 0) + recGetTeamScore(1, 0); }

Played playSeed(uint32_t seed) {
    Played out;
    sysSetVideoMode(0, 0);
    c9MatchStart(0, 1);
    mtMatchLength = 0;
    LevelSetting = 2;
    mtSetRandomSeed(seed);
    MatchRun run;
    const uint32_t limit = 4 * 2 * recGetPeriodTicks(0) + 36000;
    uint8_t lastSit = 255, lastKind = 255;
    uint16_t lastFrame = 0xffff;
    GoalSeen* g = nullptr;
    while (!run.fullTime && run.frames < limit) {
        c9MatchFrame(run);
        const uint8_t stage = mtGetSeqState(SEQ_0_STAGE), sit = mtGetSeqState(SEQ_1_SITUATION);
        const bool inPlay = stage == STAGE_4_IN_PLAY;
        if (inPlay && sit == SIT_7_SCRIPTED_STOPPAGE && lastSit != SIT_7_SCRIPTED_STOPPAGE) {
            out.goals.push_back(GoalSeen{});
            g = &out.goals.back();
            g->scoreAtGoal = score();
            lastKind = 255;
        }
        if (g && inPlay && sit == SIT_11_REPLAY) {
            g->replayFrames++;
            if (rpRunning && rpShowing && mtGetSeqState(SEQ_2_STEP) == 3) {
                if (rpKind != lastKind) {
                    g->replays.push_back(Replayed{rpKind, CameraFollowState});
                    lastKind = rpKind;
                    lastFrame = 0xffff;
                }
                Replayed& r = g->replays.back();
                if (rpCursor.frame != lastFrame) r.framesShown++;
                lastFrame = rpCursor.frame;
                r.replayCamera = r.replayCamera && CameraModeByte == kReplayCamera;
                if (rpKind == RP_KIND_5_GOAL_BROADCAST && CameraFollowState >= RP_SHOT_9_BROADCAST_WIDE &&
                    CameraFollowState <= RP_SHOT_12_BROADCAST_CORNER)
                    r.broadcastEye = r.broadcastEye && sysViewGetEyeY() == kBroadcastEyeY[CameraFollowState - 9];
            }
        }
        if (g && inPlay && sit == SIT_0_KICKOFF && lastSit != SIT_0_KICKOFF && g->replayFrames) {
            g->kickedOff = true;
            g->scoreAtKickOff = score();
        }
        if (g && g->kickedOff && inPlay && sit == SIT_1_OPEN_PLAY) {
            g->openPlayAfter = true;
            g = nullptr;
        }
        lastSit = inPlay ? sit : 255;
    }
    out.fullTime = run.fullTime;
    return out;
}

}  // namespace

// Most goals follow a kick-off or a throw-in, after which nothing is
// recorded until a placed restart's kick: the search asks for a match with a
// goal whose build-up the ring holds, from seed 1 (none of 100-140, where it
// began, has one since the receives restarted at another's frame meet the
// ball at its height).
TEST(GoalReplay, AGoalIsShownThreeTimesAndTheMatchKicksOffAgain) {
    C9_LONG_CLAIM();
    const auto found = firstSeedWith(1, 140, playSeed, [](const Played& p) { return p.chainPlayed(); });
    ASSERT_TRUE(found.found()) << found.none();
    const Played& p = found.results[0];
    SCOPED_TRACE(found.trace());
    EXPECT_TRUE(p.fullTime);
    for (size_t k = 0; k < p.goals.size(); k++) {
        const GoalSeen& g = p.goals[k];
        SCOPED_TRACE("goal " + std::to_string(k + 1));
        EXPECT_GT(g.replayFrames, 0u) << "every goal goes to the replay situation";
        EXPECT_TRUE(g.kickedOff) << "and from there to the kick-off";
        EXPECT_TRUE(g.openPlayAfter) << "and play goes on";
        EXPECT_EQ(g.scoreAtKickOff, g.scoreAtGoal) << "the replays do not score again";
        if (g.replays.empty()) continue;  // nothing recorded before it
        ASSERT_EQ(g.replays.size(), 3u);
        EXPECT_EQ(g.replays[0].kind, RP_KIND_5_GOAL_BROADCAST);
        EXPECT_EQ(g.replays[1].kind, RP_KIND_8_GOAL_RANDOM);
        EXPECT_EQ(g.replays[2].kind, RP_KIND_9_GOAL_USER);
        EXPECT_GE(g.replays[0].shot, RP_SHOT_9_BROADCAST_WIDE);
        EXPECT_LE(g.replays[0].shot, RP_SHOT_12_BROADCAST_CORNER);
        EXPECT_TRUE(g.replays[0].broadcastEye) << "the broadcast shot holds its eye";
        EXPECT_GE(g.replays[1].shot, RP_SHOT_14_LOW_POST);
        EXPECT_LE(g.replays[1].shot, RP_SHOT_19_GOAL_LINE);
        EXPECT_EQ(g.replays[2].shot, 0) << "the viewer's replay starts on its first shot";
        for (const Replayed& r : g.replays) {
            EXPECT_GT(r.framesShown, 30) << "kind " << int(r.kind) << " moves through the recorded steps";
            EXPECT_TRUE(r.replayCamera) << "kind " << int(r.kind);
        }
    }
}
