// A free kick through the whole headless match frame: a foul 22 m out in
// front of goal is whistled, the defending side lines up a wall 2344 units
// from the ball towards its goal and its keeper takes his place on the line,
// the taker kicks, the wall breaks up and open play resumes. The same seed
// replays the same frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/foul.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/setpiece/taker.h"
#include "match/setpiece/wall.h"
#include "support/match.h"
#include "support/padscript.h"
#include "support/placing.h"

namespace {

constexpr int kFouled = 9;   // team 0's forward, fouled on the ball
constexpr int kFouler = 15;  // team 1's defender at his heels
constexpr int kKeeper = 12;  // team 1's keeper

struct Frame {
    uint8_t sit, step, inWall;
    int32_t bx, by, bz, speed;
    uint8_t toucher;
    bool operator==(const Frame&) const = default;
};

struct FreeKickRun {
    std::vector<Frame> t;
    int awardedAt = -1;   // the free-kick situation entered
    int wallAt = -1;      // the first frame with the whole wall in its state
    int struckAt = -1;    // the ball leaves the spot
    int openAt = -1;      // open play again
    int wallGoneAt = -1;  // nobody left in the wall state after the kick
    uint8_t wallSize = 0, taker = 0;
    float spotX = 0.0f, spotZ = 0.0f;
    float firstMemberDist = 0.0f, nearestMemberDist = 0.0f;
    bool membersDefend = true;
    float keeperX = 0.0f, keeperZ = 0.0f;
    uint32_t seedAfter = 0;
};

int inWallState() {
    int n = 0;
    for (int i = 1; i <= 22; i++) n += mtPersons[i].actionState == ACT_53_WALL;
    return n;
}

float distTo(const PersonRecord& p, float x, float z) { return std::hypot(p.pos[0] - x, p.pos[2] - z); }

FreeKickRun freeKick(uint32_t seed) {
    FreeKickRun r;
    c9Reset();
    c9MatchStart(64, 65);
    MatchRun run;
    for (int f = 0; f < 2000 && !(mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY); f++) c9MatchFrame(run);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_1_OPEN_PLAY) << "open play";
    c9StillAfterKickOff();
    c9KeepersInGoal();
    const float sign = (mtPersons[kFouled].side & 1) ? -1.0f : 1.0f;
    const uint16_t atGoal = sign > 0 ? 0 : 32768;
    c9PlaceStanding(kFouled, sign * 7900.0f, 300.0f, atGoal);
    c9PlaceStanding(kFouler, sign * 7700.0f, 300.0f, atGoal);
    ballPlace(sign * 8000.0f, 300.0f);
    c9HoldBall(kFouled);
    mtSetRandomSeed(seed);
    EXPECT_GT(taiJudgeFoul(kFouler, kFouled, 0, 30), 0) << "the foul is recorded";
    // Whistled at once: in the referee's reaction delay the forward plays on.
    refFoul.delay = REF_NO_FOUL;
    refFoul.firstFrameDone = 0;
    refGiveFoul(0);
    for (int f = 0; f < 60 * 60; f++) {
        c9MatchFrame(run);
        const uint8_t sit = mtGetSeqState(SEQ_1_SITUATION);
        if (r.awardedAt < 0 && sit == SIT_2_FREE_KICK) r.awardedAt = f;
        if (r.awardedAt < 0) continue;
        const int n = inWallState();
        if (r.wallAt < 0 && WallSize > 0 && n == WallSize) {
            r.wallAt = f;
            r.wallSize = WallSize;
            r.taker = SetPieceKicker;
            r.spotX = mtBall->pos[0];
            r.spotZ = mtBall->pos[2];
            r.nearestMemberDist = 1e9f;
            for (int i = 0; i < WallSize; i++) {
                const PersonRecord& m = mtPersons[WallList[i]];
                const float d = distTo(m, r.spotX, r.spotZ);
                if (i == 0) r.firstMemberDist = d;
                r.nearestMemberDist = std::min(r.nearestMemberDist, d);
                if ((m.side & 1) == (mtPersons[kFouled].side & 1)) r.membersDefend = false;
            }
            r.keeperX = mtPersons[kKeeper].pos[0];
            r.keeperZ = mtPersons[kKeeper].pos[2];
        }
        r.t.push_back({sit, mtGetSeqState(SEQ_2_STEP), uint8_t(n), int32_t(mtBall->pos[0]), int32_t(mtBall->pos[1]),
                       int32_t(mtBall->pos[2]), mtBall->speed, LastToucherHistory[0]});
        if (r.wallAt >= 0 && r.struckAt < 0 && mtBall->speed > 0 &&
            std::hypot(mtBall->pos[0] - r.spotX, mtBall->pos[2] - r.spotZ) > 64.0f)
            r.struckAt = f;
        if (r.struckAt >= 0 && r.openAt < 0 && sit == SIT_1_OPEN_PLAY) r.openAt = f;
        if (r.struckAt >= 0 && r.wallGoneAt < 0 && n == 0) r.wallGoneAt = f;
        if (r.openAt >= 0 && r.wallGoneAt >= 0) break;
    }
    r.seedAfter = mtGetRandomSeed();
    return r;
}

// The spot 5465 from the goal centre straight out (21 whole metres, |z| <
// 4136) gives a wall of five, fewer only for attackers in the kick's lane.
// The first member stands 2344 units from the spot, the rest beside him
// further off; the defending keeper takes his place just off his line
// (x = 13209), off the middle towards the side the wall leaves open, within
// the largest offset a free kick gives him (642).
TEST(WholeMatchFreeKick, WallStandsTheKickIsTakenAndPlayGoesOn) {
    for (uint32_t seed : {3u, 11u}) {
        const FreeKickRun r = freeKick(seed);
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_GE(r.awardedAt, 0) << "seed " << seed << ": no free kick awarded";
        ASSERT_GE(r.wallAt, r.awardedAt) << "seed " << seed << ": the wall never stood";
        EXPECT_GE(r.wallSize, 3) << "seed " << seed;
        EXPECT_LE(r.wallSize, 5) << "seed " << seed;
        EXPECT_TRUE(r.membersDefend) << "seed " << seed << ": the wall is the defending side's";
        const float sign = r.spotX > 0.0f ? 1.0f : -1.0f;
        EXPECT_NEAR(std::fabs(r.spotX), 8000.0f, 300.0f) << "seed " << seed << ": the kick from where the foul was";
        EXPECT_NEAR(r.firstMemberDist, 2344.0f, 8.0f) << "seed " << seed;
        EXPECT_GE(r.nearestMemberDist, 2336.0f) << "seed " << seed << ": nobody in the wall nearer than its line";
        EXPECT_NEAR(r.keeperX, sign * 13209.0f, 64.0f) << "seed " << seed << ": the keeper on his line";
        EXPECT_GE(std::fabs(r.keeperZ), 1.0f) << "seed " << seed;
        EXPECT_LE(std::fabs(r.keeperZ), 642.0f) << "seed " << seed;
        EXPECT_LT(r.keeperZ * r.spotZ, 0.0f) << "seed " << seed << ": the keeper covers the side the wall leaves";
        ASSERT_GT(r.struckAt, r.wallAt) << "seed " << seed << ": the kick was never taken";
        EXPECT_EQ(r.t[size_t(r.struckAt - r.awardedAt)].toucher, r.taker) << "seed " << seed << ": the taker kicks";
        ASSERT_GE(r.openAt, r.struckAt) << "seed " << seed << ": open play never resumed";
        ASSERT_GE(r.wallGoneAt, r.struckAt) << "seed " << seed << ": the wall stayed";
        EXPECT_LE(r.wallGoneAt - r.struckAt, 3 * 60) << "seed " << seed << ": the wall breaks up after the kick";
        const FreeKickRun again = freeKick(seed);
        EXPECT_TRUE(again.t == r.t) << "seed " << seed << ": the replay differs";
        EXPECT_EQ(again.seedAfter, r.seedAfter) << "seed " << seed;
    }
}

}  // namespace
