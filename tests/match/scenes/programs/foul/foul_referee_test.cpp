// The referee at a foul: the pointing signal of a plain free kick, the walk
// or jog to the offender otherwise, the turn after the card and his place
// beside the victim.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstring>

#include "match/core/foul.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/programs/foul/foul_referee.h"
#include "match/scenes/programs/foul/foulstop.h"
#include "runtime/motion.h"
#include "support/reset.h"
#include "support/scenepersons.h"

namespace {

class RefereeAtFoul : public ::testing::Test {
protected:
    MotionCtrl motions[MT_PERSONS]{};
    PersonRecord* ref = nullptr;
    void SetUp() override {
        c9StageScenePersons(motions);
        std::memset(&FoulSceneState, 0, sizeof FoulSceneState);
        FoulSceneState.foulClass = 1;
        SetPieceKicker = 5;
        SetPiecePartner = 16;
        RestartPoint[0] = 2000.0f;
        RestartPoint[2] = 0.0f;
        refHeldRestartFlag = 0;
        ref = &mtPersons[0];
        ref->actionState = ACT_225_REFEREE_AT_FOUL;
        ref->actionStep = 13;
        mtSetSeqState(SEQ_1_SITUATION, SIT_6_FOUL_WHISTLE);
        mtSetSeqState(SEQ_2_STEP, FOUL_SCENE_1_SETTLE);
    }
    void TearDown() override {
        for (int i = 0; i < MT_PERSONS; i++) mtPersons[i].motion = nullptr;
    }
    SceneContext* rc() { return scrGetContext(0); }
};

// A plain free kick: the arm signal from the referee's facing, the
// offender's end and whether he is running (2048 and up), stopped (below)
// or backing (negative speed). The turn side of the sideways signals is
// set here; the others keep theirs.
TEST_F(RefereeAtFoul, PointingSignalByFacingOffenderSideAndSpeed) {
    struct Case {
        int offender;  // 5 defends -x (side 0), 14 defends +x (side 1)
        uint16_t facing;
        int32_t speed;
        uint8_t role;
        int want;    // -1: left as it was
        int mirror;  // -1: left as it was
    } cases[] = {
        {5, 0, 3000, 55, 32768, -1},     {5, 12288, 1000, 52, 32768, -1}, {5, 49152, 2048, 55, 32768, -1},
        {5, 12289, 3000, 57, -1, 1},     {5, 20479, 2047, 54, -1, 0},     {5, 45057, 3000, 57, -1, 0},
        {5, 45057, -5, 54, -1, 1},       {5, 20480, 3000, 56, -1, -1},    {5, 45056, 1000, 53, -1, -1},
        {14, 0, 3000, 56, -1, -1},       {14, 60000, 10, 53, -1, -1},     {14, 12289, 3000, 57, -1, 0},
        {14, 12289, 1000, 54, -1, 1},    {14, 46000, 3000, 57, -1, 1},    {14, 46000, 0, 54, -1, 0},
        {14, 30000, 3000, 55, 0, -1},    {14, 30000, 2047, 52, 0, -1},
    };
    for (const Case& c : cases) {
        SetUp();
        SetPieceKicker = uint8_t(c.offender);
        ref->facing = c.facing;
        ref->runSpeed = c.speed;
        ref->wantDir = 777;
        motions[0].mirror = 7;
        scrRefereeSignalChoice(rc());
        const char* side = c.offender == 5 ? "side 0" : "side 1";
        EXPECT_EQ(SceneActors[0].role, c.role) << side << " facing " << c.facing << " speed " << c.speed;
        EXPECT_EQ(ref->actionStep, 17) << side << " facing " << c.facing;
        EXPECT_EQ(ref->wantDir, c.want < 0 ? 777 : c.want) << side << " facing " << c.facing;
        EXPECT_EQ(motions[0].mirror, c.mirror < 0 ? 7 : c.mirror) << side << " facing " << c.facing << " speed " << c.speed;
    }
}

// Any other foul: he heads for the offender, jogging from beyond 2048
// units, walking from nearer.
TEST_F(RefereeAtFoul, CardsWarningsPenaltiesAndReactionsSendHimToTheOffender) {
    struct Case {
        const char* what;
        uint16_t foulClass;
        uint8_t flags;
        bool penalty;
        float offenderX;
        uint16_t step;
    } cases[] = {
        {"yellow, far", 3, 0, false, 2048.0f, 15},
        {"yellow, near", 3, 0, false, 2047.0f, 14},
        {"yellow, a whole square below 2048", 3, 0, false, 2047.9998f, 14},
        {"warning", 2, 0, false, 500.0f, 14},
        {"plain, first reaction", 1, 0x10, false, 3000.0f, 15},
        {"plain, second reaction", 1, 0x20, false, 100.0f, 14},
        {"plain, penalty", 1, 0, true, 2500.0f, 15},
    };
    for (const Case& c : cases) {
        SetUp();
        FoulSceneState.foulClass = c.foulClass;
        FoulSceneState.flags = c.flags;
        if (c.penalty) RestartPoint[0] = -12000.0f;
        ref->pos[0] = ref->pos[2] = 0.0f;
        mtPersons[5].pos[0] = c.offenderX;
        mtPersons[5].pos[2] = 0.0f;
        ref->facing = 16384;
        scrRefereeSignalChoice(rc());
        EXPECT_EQ(ref->actionStep, c.step) << c.what;
        EXPECT_EQ(ref->wantDir, 0) << c.what << ": toward the offender at +x";
    }
}

// After the card, kinds 1 and 7: the wanted direction becomes the size of
// the turn toward the centre (0..32768), or of the quarter-and-more turn
// when he already faces it, and the turn motion's side is read from that
// size against his facing (so facing 50000 turns by 130/131, where the
// direction itself would give 133).
TEST_F(RefereeAtFoul, TurnAfterTheCardReadsTheSideFromTheTurnSize) {
    struct Case {
        uint16_t facing;
        uint16_t joinBits;
        int onlyFollowOn;
        uint16_t want;
        uint32_t scene;  // 130 stands for the draw of 130 or 131
        int draws;
    } cases[] = {
        {0, 0, 0, 32768, 130, 1},      // centre behind him: a half turn
        {10000, 0, 0, 22768, 130, 1},
        {50000, 0, 0, 17232, 130, 1},
        {40000, 0, 0, 20480, 133, 0},  // within a quarter of the centre: 20480 more
        {32768, 0, 0, 20480, 133, 0},
        {10000, 0x200, 0, 22768, 117, 0},
        {40000, 0x200, 0, 20480, 117, 0},
        {10000, 0, 1, 22768, 132, 0},
        {40000, 0, 1, 20480, 134, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        ref->pos[0] = 1000.0f;  // the centre lies at direction 32768
        ref->pos[2] = 0.0f;
        ref->facing = c.facing;
        FoulSceneState.kind = 1;
        FoulSceneState.joinBits = c.joinBits;
        mtSetRandomSeed(99);
        const uint32_t scene = scrRefereeTurnChoice(rc(), c.onlyFollowOn);
        const uint32_t after = mtGetRandomSeed();
        EXPECT_EQ(ref->wantDir, c.want) << "facing " << c.facing;
        if (c.scene == 130) {
            EXPECT_TRUE(scene == 130 || scene == 131) << "facing " << c.facing << " got " << scene;
        } else {
            EXPECT_EQ(scene, c.scene) << "facing " << c.facing;
        }
        mtSetRandomSeed(99);
        for (int n = 0; n < c.draws; n++) mtRandom(2);
        EXPECT_EQ(after, mtGetRandomSeed()) << "facing " << c.facing << ": draws";
    }
}

// A free kick's place: 1792 toward the goal the victim's side attacks, then
// 2048 (1536 deep in that half) to the side; from the other half 6400 units
// toward that goal, turned by 1024.
TEST_F(RefereeAtFoul, VictimSidePlaceForAFreeKick) {
    struct Case {
        int victim;
        float x;
        uint16_t facing;
        float wantX, wantZ;
    } cases[] = {
        {5, 5000, 0, 6792, -2048},   // side 0 attacks +x
        {5, 9000, 0, 10792, -1536},
        {5, 5000, 16384, 6792, 2048},
        {5, 5000, 32768, 6792, -2048},
        {16, -5000, 32768, -6792, 2048},  // side 1 attacks -x
        {5, -5000, 0, 1369.4f, 627.3f},
        {5, -5000, 16384, 1369.4f, -627.3f},
    };
    for (const Case& c : cases) {
        SetUp();
        SetPiecePartner = uint8_t(c.victim);
        PersonRecord& v = mtPersons[c.victim];
        v.pos[0] = c.x;
        v.pos[2] = 0.0f;
        v.facing = c.facing;
        scrRefereeVictimPlace(rc());
        EXPECT_NEAR(ref->targetX, c.wantX, 8.0f) << "victim at " << c.x << " facing " << c.facing;
        EXPECT_NEAR(ref->targetZ, c.wantZ, 8.0f) << "victim at " << c.x << " facing " << c.facing;
    }
}

// Standing after his signal: he waits while the stoppage still settles,
// later walks to the place of the restart.
TEST_F(RefereeAtFoul, EndOfTheSignalWaitsForTheStoppageThenWalksToHisPlace) {
    mtSetSeqState(SEQ_2_STEP, FOUL_SCENE_1_SETTLE);
    motions[0].motionId = MOTION_STAND;
    ref->actionStep = 18;
    scrRefereeEnd(rc());
    EXPECT_EQ(ref->actionStep, 16);
    mtSetSeqState(SEQ_2_STEP, FOUL_SCENE_2_LOAD);
    refFoul.cls = 1;
    mtPersons[16].pos[0] = 5000.0f;  // victim of side 1: attacks -x
    scrRefereeEnd(rc());
    EXPECT_EQ(ref->actionStep, 4);
    EXPECT_EQ(SceneActors[0].role, 255);
    EXPECT_LT(ref->targetX, 5000.0f) << "beside the victim, toward the goal his side attacks";
    // Walking, outside the settle: on 2048 units ahead with the role toggled.
    motions[0].motionId = 1166;
    SceneActors[0].role = 23;
    ref->pos[0] = ref->pos[2] = 0.0f;
    ref->facing = 0;
    scrRefereeEnd(rc());
    EXPECT_EQ(SceneActors[0].role, 0);
    EXPECT_NEAR(ref->targetX, 2048.0f, 1.0f);
    scrRefereeEnd(rc());
    EXPECT_EQ(SceneActors[0].role, 23);
}

// For any other foul he walks to his ordinary place for the coming restart:
// for a kick-off the spot before the centre circle, not where he stands.
TEST_F(RefereeAtFoul, OtherFoulsSendHimToTheRestartPlace) {
    for (uint8_t cls : {0, 2, 3}) {
        SetUp();
        mtSetSeqState(SEQ_1_SITUATION, SIT_0_KICKOFF);
        mtSetSeqState(SEQ_2_STEP, 2);
        motions[0].motionId = MOTION_STAND;
        refFoul.cls = cls;
        ref->pos[0] = 3000.0f;
        ref->pos[2] = 1000.0f;
        scrRefereeEnd(rc());
        EXPECT_EQ(ref->actionStep, 4) << "class " << int(cls);
        EXPECT_FLOAT_EQ(ref->targetX, 0.0f) << "class " << int(cls);
        EXPECT_FLOAT_EQ(ref->targetZ, -2560.0f) << "class " << int(cls);
    }
}

}  // namespace
