// The headless match plays with the teams' own players: each person stands
// for a real roster player, dressed, and sized by his height, so that his feet
// and hands meet the ball where his body puts them.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "database/team.h"
#include "match/camera/camera.h"
#include "match/camera/records/records.h"
#include "match/core/framepoint.h"
#include "match/core/motionctl.h"
#include "match/teamai/teamai.h"
#include "runtime/object.h"
#include "runtime/appearance.h"
#include "runtime/file.h"
#include "runtime/objcache.h"
#include "runtime/objmodel.h"
#include "runtime/objnode.h"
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

// The request binds every look afresh: a record of the looks' cache that no
// player holds any more is given up, and a player whose model file was lost
// gets it back; the re-dressing step waits for the files and then sets the
// models up again.
TEST(HeadlessMatchPlayers, RedressRebindsTheLooksAndModelsAndWaitsForTheFiles) {
    c9Reset();
    c9MatchStart(1, 2);
    EngineObject* o = mtMotionCtrlObject(mtPersons[7].motion);
    ASSERT_NE(o, nullptr);
    ASSERT_NE(objCacheModelMesh(o, 0), nullptr);
    // Counts the looks' cache has lost track of: the reset gives every
    // record up, so each counts only the players bound to it again.
    for (AppRecord& r : appRecords) r.refs = uint8_t(r.refs + 50);
    // The model file given up and the model's parts let go with it.
    mdlCacheReset();
    objModelUnbindParts(o->model);
    ASSERT_EQ(objCacheModelMesh(o, 0), nullptr);
    ASSERT_EQ(o->model->parts[0].file, nullptr);

    RedressStepPending = 0;
    EXPECT_EQ(taiRedressStep(), 0) << "nothing asked: nothing to wait for";
    taiRequestRedressAll();
    for (const AppRecord& r : appRecords) {
        int bound = 0;
        for (int i = 0; i < APP_PERSONS; i++) bound += appBinding(i) == &r;
        EXPECT_EQ(r.refs, bound) << "record " << int(r.index);
    }
    ASSERT_EQ(fileQueuesIdle(), 0) << "the model file is asked for again";
    EXPECT_EQ(taiRedressStep(), 1);
    EXPECT_EQ(RedressStepPending, 1);
    for (int n = 0; n < 16 && taiRedressStep(); n++) c9RunQueue();
    EXPECT_EQ(RedressStepPending, 0);
    ASSERT_NE(objCacheModelMesh(o, 0), nullptr);
    EXPECT_EQ(o->state, OBJ_SETUP);
    EXPECT_EQ(o->model->parts[0].file, objCacheModelMesh(o, 0)) << "the model is set up with its file";
    EXPECT_NE(appBinding(7), nullptr);
}

// Once the files are in, each player's kit shows his wear (the mouth node's
// second texture steps every two wear points up to the last of five) and his
// tired look from the peak of his condition block.
TEST(HeadlessMatchPlayers, RedressShowsEachPlayersWearAndCondition) {
    c9Reset();
    c9MatchStart(1, 2);
    struct Case {
        int person;
        uint32_t wear, peak;
        uint32_t texture;
        uint8_t tired;
    };
    const Case cases[] = {
        {2, 0, 0, 1051, 0}, {3, 1, 2, 1051, 0}, {4, 2, 3, 1052, 1}, {5, 9, 0, 1055, 0},
        {14, 10, 7, 1055, 1}, {22, 500, 3, 1055, 1},
    };
    for (const Case& c : cases) {
        recPersonWear[c.person] = c.wear;
        recPersonCondition[c.person][0] = 9;  // the count is not the look
        recPersonCondition[c.person][1] = c.peak;
        mtMotionCtrlObject(mtPersons[c.person].motion)->conditionLook = uint8_t(1 - c.tired);
    }
    taiRequestRedressAll();
    for (int n = 0; n < 16 && taiRedressStep(); n++) c9RunQueue();
    ASSERT_EQ(RedressStepPending, 0);
    for (const Case& c : cases) {
        const EngineObject* o = mtMotionCtrlObject(mtPersons[c.person].motion);
        ASSERT_TRUE(o && o->model) << c.person;
        const MeshNodeState* s = nullptr;
        for (int i = 0; i < o->model->partCount && !s; i++) s = meshNodeState(o->model->parts[i].inst, 1050);
        ASSERT_NE(s, nullptr) << c.person;
        EXPECT_EQ(s->valueB, c.texture) << "person " << c.person << " wear " << c.wear;
        EXPECT_EQ(o->conditionLook, c.tired) << "person " << c.person << " peak " << c.peak;
    }
    recInterimRecordsReset();
}
