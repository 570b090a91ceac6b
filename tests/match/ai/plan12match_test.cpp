// A whole headless match: a computer holder pressed near his own goal
// escapes with a back pass (plan 12 to plan 10), and plan 10 plays the pass
// to its target person: the holder enters the pass state with the keeper as
// the receiver. The same seed plays it the same.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "match/ai/attackcode.h"
#include "match/ai/plan.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/teamai/plansetters.h"
#include "match/teamai/teamai.h"
#include "support/match.h"

namespace {

constexpr int kHolder = 4;   // side 0, defends the goal at x = -13465
constexpr int kKeeper = 1;
constexpr int kPresser = 20;

struct Trace {
    std::vector<int> plans;     // the holder's plan word after each frame
    int backPassFrame = -1;     // first frame with plan 10 toward the keeper
    int kickFrame = -1;         // first frame the holder is in the pass state toward the keeper
    int escapeSteps = 0;        // frames plan 12 ran before the back pass
    uint32_t seedAfter = 0;
};

Trace play(uint32_t seed) {
    Trace t;
    MatchRun run;
    EXPECT_TRUE(c9StillOpenPlay(run, 64, 65)) << "open play";
    // Everybody else well away; one opponent presses the holder from behind.
    for (int i = 2; i < MT_PERSONS; i++) {
        PersonRecord& q = mtPersons[i];
        q.pos[0] = i < 12 ? 2000.0f : 6000.0f;
        q.pos[2] = float(-7000 + 700 * (i % 11));
    }
    PersonRecord& h = mtPersons[kHolder];
    h.pos[0] = -9000.0f;
    h.pos[2] = 2500.0f;
    h.runSpeed = 0;
    h.actionState = 0;
    h.actionStep = 0;
    PersonRecord& o = mtPersons[kPresser];
    o.pos[0] = -7600.0f;
    o.pos[2] = 2500.0f;
    o.runSpeed = 0;
    // Facing his own keeper, the ball at his feet.
    const PersonRecord& k = mtPersons[kKeeper];
    h.facing = h.moveDir = uint16_t(mtAngleTo(h.pos[0], h.pos[2], k.pos[0], k.pos[2]));
    ballPlace(h.pos[0] + mtCosMul(h.facing, 60), h.pos[2] + mtNegSinMul(h.facing, 60));
    BallHolder = BallOwner = uint8_t(kHolder);
    LastToucherHistory[0] = uint8_t(kHolder);
    mtSetRandomSeed(seed);
    // The side's ball player takes behaviour 12 at his first think frame,
    // the third after he took the ball.
    for (int f = 0; f < 3 && h.behaviour != 12; f++) c9MatchFrame(run);
    EXPECT_EQ(h.behaviour, 12) << seed;
    // Trouble near his own goal: the escape plan from its first step.
    aiSetPlan(kHolder, 12);
    aiTurnedFlag[0] = 1;
    for (int f = 0; f < 240 && t.kickFrame < 0; f++) {
        c9MatchFrame(run);
        t.plans.push_back(h.plan);
        if (h.plan == 12) t.escapeSteps++;
        if (t.backPassFrame < 0 && h.plan == 10 && h.aiTargetPerson == kKeeper) t.backPassFrame = f;
        if (t.kickFrame < 0 && h.actionState == 5 && h.passTarget == kKeeper && h.kickRequest == 0x4000) t.kickFrame = f;
    }
    t.seedAfter = mtGetRandomSeed();
    return t;
}

TEST(Plan12Match, PressedHolderNearOwnGoalPassesBackToHisKeeper) {
    for (uint32_t seed : {3u, 41u}) {
        const Trace a = play(seed);
        EXPECT_GE(a.backPassFrame, 0) << seed << ": plan 12 never chose the back pass";
        EXPECT_GT(a.escapeSteps, 0) << seed;
        EXPECT_GT(a.kickFrame, a.backPassFrame) << seed << ": plan 10 did not play the pass to the keeper";
        EXPECT_EQ(BallHolder, kHolder) << seed << ": the pass is under way from the holder";
        const Trace b = play(seed);
        EXPECT_EQ(a.plans, b.plans) << seed;
        EXPECT_EQ(a.seedAfter, b.seedAfter) << seed;
    }
}

}  // namespace
