// A whole headless match: a computer holder pressed near his own goal
// escapes with a back pass (plan 12 to plan 10), and plan 10 plays the pass
// to its target person: the holder enters the pass state with the keeper as
// the receiver. The same seed plays it the same. With an opponent in the
// lane to the keeper he dribbles out of the pressure instead.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cmath>
#include <string>
#include <vector>

#include "match/ai/attackcode.h"
#include "match/ai/plans/plan.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/behaviours.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/plans.h"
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

// Open play with the holder pressed near his own goal, his plan 12 begun.
void stage(MatchRun& run, uint32_t seed) {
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
    h.actionState = ACT_0_STAND;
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
    for (int f = 0; f < 3 && h.behaviour != BEH_12_BALL_PLANS; f++) c9MatchFrame(run);
    EXPECT_EQ(h.behaviour, BEH_12_BALL_PLANS) << seed;
    // Trouble near his own goal: the escape plan from its first step.
    aiSetPlan(kHolder, PLAN_12_ESCAPE);
    aiTurnedFlag[0] = 1;
}

Trace play(uint32_t seed) {
    Trace t;
    MatchRun run;
    stage(run, seed);
    PersonRecord& h = mtPersons[kHolder];
    for (int f = 0; f < 240 && t.kickFrame < 0; f++) {
        c9MatchFrame(run);
        t.plans.push_back(h.plan);
        if (h.plan == PLAN_12_ESCAPE) t.escapeSteps++;
        if (t.backPassFrame < 0 && h.plan == PLAN_10_TARGET_PASS && h.aiTargetPerson == kKeeper) t.backPassFrame = f;
        if (t.kickFrame < 0 && h.actionState == ACT_5_KICK && h.passTarget == kKeeper && h.kickRequest == 0x4000) t.kickFrame = f;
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

// How the pressed holder's escape ends: the first frame a team-mate holds
// the ball, or the holder has carried it 2048 from the presser, or an
// opponent has it. laneShut: an opponent stands halfway to the keeper.
struct Escape {
    int escapeSteps = 0;  // frames in plan 12
    int mateFrame = -1;   // a team-mate holds the ball
    int mate = 0;
    int clearFrame = -1;  // the holder holds it clear of the presser
    uint16_t clearPlan = 0;
    int lostFrame = -1;   // an opponent holds it, or touched it last
};

Escape escape(uint32_t seed, bool laneShut) {
    Escape e;
    MatchRun run;
    stage(run, seed);
    const PersonRecord& h = mtPersons[kHolder];
    const PersonRecord& o = mtPersons[kPresser];
    if (laneShut) {
        PersonRecord& b = mtPersons[21];
        b.pos[0] = b.targetX = (h.pos[0] + mtPersons[kKeeper].pos[0]) / 2.0f;
        b.pos[2] = b.targetZ = (h.pos[2] + mtPersons[kKeeper].pos[2]) / 2.0f;
        b.runSpeed = 0;
    }
    for (int f = 0; f < 360; f++) {
        c9MatchFrame(run);
        if (h.plan == PLAN_12_ESCAPE) e.escapeSteps++;
        const int holder = BallHolder, last = LastToucherHistory[0];
        if ((holder && (mtPersons[holder].side & 1)) || (last && last != 255 && (mtPersons[last].side & 1))) {
            e.lostFrame = f;
            break;
        }
        if (holder && holder != kHolder) {
            e.mateFrame = f;
            e.mate = holder;
            break;
        }
        if (holder == kHolder && std::hypot(h.pos[0] - o.pos[0], h.pos[2] - o.pos[2]) >= 2048.0f) {
            e.clearFrame = f;
            e.clearPlan = h.plan;
            break;
        }
    }
    return e;
}

// Pressed near his own goal the holder runs plan 12 and gets out of the
// pressure without the opponents having the ball on the way: with the lane
// to his keeper open he plays it back and the keeper takes it; with an
// opponent in that lane he dribbles clear of the presser, still in plan 12.
TEST(Plan12Match, PressedHolderNearOwnGoalGetsOutOfThePressure) {
    for (bool shut : {false, true}) {
        for (uint32_t seed : {3u, 41u, 7u, 19u}) {
            SCOPED_TRACE(std::string(shut ? "lane shut" : "lane open") + ", seed " + std::to_string(seed));
            const Escape e = escape(seed, shut);
            EXPECT_GT(e.escapeSteps, 0) << "plan 12 ran";
            EXPECT_LT(e.lostFrame, 0) << "the opponents had the ball";
            if (!shut) {
                EXPECT_GE(e.mateFrame, 0) << "nobody took his pass";
                EXPECT_EQ(e.mate, kKeeper);
            } else {
                EXPECT_GE(e.clearFrame, 0) << "he never got clear of the presser";
                EXPECT_EQ(e.clearPlan, 12u) << "dribbling out in plan 12";
            }
        }
    }
}

}  // namespace
