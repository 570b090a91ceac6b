// The headless match plays with the teams' own players: each person stands
// for a real roster player, dressed, and sized by his height, so that his feet
// and hands meet the ball where his body puts them.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "database/team.h"
#include "match/core/framepoint.h"
#include "match/core/motionctl.h"
#include "match/teamai/teamai.h"
#include "runtime/object.h"
#include "runtime/objmodel.h"
#include "support/match.h"

namespace {

uint32_t heightBits(const SquadParamRecord* sq) { return (sq->ability[9] >> 14) & 63u; }

const EngineObject* objectOf(int person) { return mtMotionCtrlObject(mtPersons[person].motion); }

}  // namespace

TEST(HeadlessMatchPlayers, EachPersonIsHisRosterPlayerDressedAndSized) {
    c9Reset();
    c9MatchStart(1, 2);
    MatchRun run;
    for (int f = 0; f < 120; f++) c9MatchFrame(run);

    std::set<int> heights;
    int tall = 0, small = 0;
    for (int i = 1; i <= 22; i++) {
        const PersonRecord& p = mtPersons[i];
        const SquadParamRecord* sq = mtPersonSquad(&p);
        ASSERT_NE(sq, nullptr) << i;
        const uint32_t roster = dbGetRosterPlayerId(mtMatchSetup.teamId[p.team & 1], p.squadSlot, 0);
        EXPECT_NE(roster, 0u) << "person " << i;
        EXPECT_EQ(sq->playerId, roster) << "person " << i;
        EXPECT_EQ(sq->empty, 0) << "person " << i;
        const EngineObject* o = objectOf(i);
        ASSERT_NE(o, nullptr) << i;
        const int height = o->params[OBJP_HEIGHT];
        EXPECT_EQ(height, int(148 + heightBits(sq))) << "person " << i;
        EXPECT_GT(o->boneScales[0][3], 0.0f) << "person " << i;
        heights.insert(height);
        if (!tall || height > objectOf(tall)->params[OBJP_HEIGHT]) tall = i;
        if (!small || height < objectOf(small)->params[OBJP_HEIGHT]) small = i;
    }
    // Generated squads mix heights; a taller body is scaled larger.
    ASSERT_GT(heights.size(), 3u);
    EXPECT_GT(objectOf(tall)->boneScales[0][3], objectOf(small)->boneScales[0][3]);

    // The contact point of a strike lies at the striking foot, away from the
    // body's own position, and further out for the taller man.
    auto reach = [](int person) {
        const PersonRecord& p = mtPersons[person];
        mtMotionContactPoint(&p, 235, 10, p.facing, 0);
        return std::hypot(BodyPoint[0] - p.pos[0], BodyPoint[2] - p.pos[2]);
    };
    EXPECT_GT(reach(small), 20.0f);
    EXPECT_LT(reach(tall), 600.0f);
    EXPECT_GT(reach(tall), reach(small));
}

// A re-dress request dresses every player again as the slot he stands for,
// with the scene off until the re-dressing is done.
TEST(HeadlessMatchPlayers, RedressRequestDressesThePlayersAgain) {
    c9Reset();
    c9MatchStart(1, 2);
    EngineObject* o = mtMotionCtrlObject(mtPersons[7].motion);
    ASSERT_NE(o, nullptr);
    const uint8_t height = o->params[OBJP_HEIGHT];
    ASSERT_GE(height, 148);
    o->params[OBJP_HEIGHT] = 0;
    objSetSceneActive(1);
    RedressStepPending = 0;
    taiRequestRedressAll();
    EXPECT_EQ(o->params[OBJP_HEIGHT], height);
    EXPECT_EQ(RedressStepPending, 1);
    EXPECT_EQ(objGetSceneActive(), 0);
    EXPECT_EQ(objGetSceneUpdate(), 0);
}
