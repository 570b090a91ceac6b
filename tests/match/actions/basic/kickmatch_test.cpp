// The kick state in a headless match on the generated motions: a ground
// strike started on a ball at the kicker's feet or rolling ahead of him
// meets it at its contact frame, so the kick is played and the kicker does
// not fall back to running for the ball he was about to kick.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <string>
#include <vector>

#include "match/ai/behaviour.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/behaviours.h"
#include "match/core/level.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"
#include "support/match.h"

namespace {

// The kick planner starts a kick at frame j so that it meets the ball its
// event frame less j frames on, and the kick state strikes it at its contact
// frame: the event (twice the header's event word) has to fall there. The
// ground strikes of a kick on the run at frame 10; the kicks out of a half
// turn, the step passes and the volleyed touch at frame 16.
TEST(KickMatch, KicksHaveTheirEventWhereThePlannerMeetsTheBall) {
    c9MatchStart(0, 1);
    const struct {
        int event;
        std::vector<int> motions;
    } groups[] = {
        {10, {206, 207, 209, 210, 211, 213, 214, 215, 216, 219, 220, 222, 224, 225, 227, 228, 231, 586}},
        {16, {201, 202, 580, 581, 582, 208, 212, 223, 226, 229, 230, 248, 254}},
    };
    for (const auto& g : groups)
        for (int m : g.motions) {
            const MotionHeader* h = sysMotionGetHeader(m);
            ASSERT_NE(h, nullptr) << "motion " << m;
            EXPECT_EQ(2 * int(h->eventFrame), g.event) << "motion " << m;
        }
}

constexpr int kKicker = 7, kMate = 9;

struct KickRun {
    int launch = -1;                 // frame the kicker's kick left his foot
    int receive = -1;                // first frame he was in the receive run
    std::vector<uint16_t> path;      // state x 1000 + step, each frame
    uint32_t seedAfter = 0;
};

// Open play, the kicker of side 0 in his own half at the ball `gap` ahead of
// him, both moving toward the goal he attacks, a team-mate ahead and across;
// the kicker starts his kick (state 5, step 0).
KickRun kickFrom(float gap, int32_t ballSpeed, int32_t runSpeed, uint32_t frames) {
    MatchRun run;
    EXPECT_TRUE(c9StillOpenPlay(run)) << "open play";
    c9OutfieldToTouchlines({kKicker, kMate});
    PersonRecord& p = mtPersons[kKicker];
    PersonRecord& m = mtPersons[kMate];
    const float s = (p.side & 1) ? -1.0f : 1.0f;
    for (int i = 2; i <= 11; i++) {
        if (i == kKicker || i == kMate) continue;
        PersonRecord& q = mtPersons[i];
        q.pos[0] = q.targetX = -s * 12000.0f;
        q.pos[2] = q.targetZ = (i & 1) ? 8000.0f : -8000.0f;
    }
    p.pos[0] = -s * 6000.0f;
    p.pos[2] = 0.0f;
    p.facing = p.moveDir = s > 0 ? 0 : 32768;
    m.pos[0] = m.targetX = -s * 1000.0f;
    m.pos[2] = m.targetZ = 4500.0f;
    m.facing = p.facing;
    ballPlace(p.pos[0] + s * gap, 0.0f);
    BallHolder = BallOwner = kKicker;
    LevelSetting = 3;
    aiSetBehaviour(kKicker, BEH_12_BALL_PLANS);
    c9MatchFrame(run);
    ballKick(kKicker, p.facing, ballSpeed, 0, 0);  // the carry's push: his ball, nobody's owned one
    BallHolder = kKicker;
    mtBall->touchKind = 0;
    p.runSpeed = runSpeed;
    p.actionState = ACT_5_KICK;
    p.actionStep = 0;
    mtSetRandomSeed(4242);
    KickRun t;
    for (uint32_t f = 0; f < frames; f++) {
        const int32_t before = mtBall->speed;
        c9MatchFrame(run);
        t.path.push_back(uint16_t(p.actionState * 1000 + p.actionStep));
        if (t.receive < 0 && p.actionState == ACT_27_RECEIVE_RUN) t.receive = int(f);
        if (t.launch < 0 && LastToucherHistory[0] == kKicker && mtBall->touchKind == 1 && mtBall->speed > before)
            t.launch = int(f);
    }
    t.seedAfter = mtGetRandomSeed();
    return t;
}

std::string pathOf(const KickRun& t) {
    std::string s;
    for (size_t f = 0; f < t.path.size(); f++)
        if (f == 0 || t.path[f] != t.path[f - 1]) s += std::to_string(t.path[f]) + " ";
    return s;
}

TEST(KickMatch, GroundStrikeMeetsTheBallItWasStartedOn) {
    struct Case {
        float gap;
        int32_t ballSpeed, runSpeed;
    } cases[] = {
        {150.0f, 0, 0},        // at rest at his feet
        {230.0f, 4000, 4300},  // pushed ahead of him on the carry, he running after it
        {200.0f, 2000, 1024},  // rolling out ahead of a slow kicker
    };
    for (const Case& c : cases) {
        const KickRun t = kickFrom(c.gap, c.ballSpeed, c.runSpeed, 90);
        const std::string at = "gap " + std::to_string(int(c.gap)) + " ball " + std::to_string(c.ballSpeed) +
                               " run " + std::to_string(c.runSpeed) + ": " + pathOf(t);
        EXPECT_GE(t.launch, 0) << "the kick never met the ball; " << at;
        if (t.receive >= 0) {
            EXPECT_GT(t.receive, t.launch) << "he ran for the ball he was kicking; " << at;
        }
        const KickRun again = kickFrom(c.gap, c.ballSpeed, c.runSpeed, 90);
        EXPECT_EQ(again.path, t.path) << at;
        EXPECT_EQ(again.seedAfter, t.seedAfter) << at;
    }
}

}  // namespace
