// The other players of a foul cut-scene: where everyone goes, and who walks
// into a card scene.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstring>

#include "match/core/behaviours.h"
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
#include "match/scenes/programs/foul/foulparts.h"
#include "match/scenes/programs/foul/foulstop.h"
#include "match/teamai/injury.h"
#include "runtime/motion.h"
#include "support/reset.h"
#include "support/scenepersons.h"

namespace {

// Stages a foul among five placed persons, with everyone else parked far away, and checks whom
// scrFoulSetupOthers sends where and when scrFoulJoinAllowed lets someone walk in. Results are
// read back from each person's actionState and actionStep, which start at the bystander state and
// step 0. Rows call SetUp again and then move persons, so their own placements must come after it.
constexpr int kOffender = 5, kVictim = 16, kMate = 6, kOpponent = 17;

class FoulExtras : public ::testing::Test {
protected:
    MotionCtrl motions[MT_PERSONS]{};
    void SetUp() override {
        c9StageScenePersons(motions);
        std::memset(mtSquad, 0, sizeof mtSquad);
        std::memset(&taiIncidentA, 0, sizeof taiIncidentA);
        for (int i = 0; i < MT_PERSONS; i++) {
            PersonRecord& p = mtPersons[i];
            motions[i].speed = 1.0f;
            // Person 22 is parked nearest, at x -2400, still about 7400 units from the foul at
            // 2000, 0. No parked team-mate can fall within the 3328 units that matter for joining.
            p.pos[0] = -9000.0f + float(i) * 300.0f;  // far from the foul
            p.pos[2] = 6000.0f;
            p.actionState = ACT_72_FOUL_BYSTANDER;
            // Starting at step 0 lets a test tell a player who was sent from one who was passed
            // over.
            p.actionStep = 0;
            SceneActors[i].role = 0;
            if (i == 0) continue;
            p.squadSlot = uint8_t(i <= 11 ? i - 1 : i - 12);
            mtPersonSquad(&p)->usable = 1;
        }
        std::memset(&FoulSceneState, 0, sizeof FoulSceneState);
        SetPieceKicker = kOffender;
        SetPiecePartner = kVictim;
        RestartPoint[0] = 2000.0f;
        RestartPoint[2] = 0.0f;
        refHeldRestartFlag = 0;
        mtSetSeqState(SEQ_1_SITUATION, SIT_6_FOUL_WHISTLE);
        mtSetSeqState(SEQ_2_STEP, FOUL_SCENE_3_STAGE);
        // These placements and the offender's state must follow the loop, which parks everyone and
        // makes them all bystanders.
        put(kOffender, 2000.0f, 0.0f);
        put(kVictim, 2600.0f, 300.0f);
        put(kMate, 1500.0f, 400.0f);
        put(kOpponent, 3000.0f, 900.0f);
        put(0, 2400.0f, -600.0f);
        mtPersons[kOffender].actionState = ACT_50_FOUL_OFFENDER;
    }
    void TearDown() override {
        // The motions are members of the fixture, so the global persons must not keep pointing at
        // them once it is gone.
        for (int i = 0; i < MT_PERSONS; i++) mtPersons[i].motion = nullptr;
    }
    // Moves a person on the ground plane only; height and facing keep their values.
    void put(int i, float x, float z) {
        mtPersons[i].pos[0] = x;
        mtPersons[i].pos[2] = z;
    }
    // The referee's card motion: scene motion 112 is in the booking table;
    // without a loaded scene file no alias answers, as for a motion not in it.
};

TEST_F(FoulExtras, PenaltyAwardAfterAPlainFoulSendsEveryoneToTheReferee) {
    struct Case {
        uint8_t kind;
        uint16_t foulClass;
        // Step 12 needs kind 3 and a plain foul together. The same kind after a yellow card gives
        // step 10, as do the other rows.
        uint16_t step;
    } cases[] = {{3, 1, 12}, {3, 3, 10}, {1, 3, 10}, {6, 2, 10}};
    for (const Case& c : cases) {
        SetUp();
        FoulSceneState.kind = c.kind;
        FoulSceneState.foulClass = c.foulClass;
        mtPersons[9].actionState = ACT_70_FOULED_PLAYER;  // lying injured: left alone
        // Must come after SetUp, which makes every player usable again. His step should then still
        // be the 0 set there.
        mtPersonSquad(&mtPersons[20])->usable = 0;
        mtSetRandomSeed(4);
        scrFoulSetupOthers();
        // A sample from both teams that avoids the placed persons, the injured player 9 and the
        // unusable player 20.
        for (int i : {2, 3, 11, 13, 21}) {
            EXPECT_EQ(mtPersons[i].actionState, ACT_72_FOUL_BYSTANDER) << "kind " << int(c.kind) << " player " << i;
            EXPECT_EQ(mtPersons[i].actionStep, c.step) << "kind " << int(c.kind) << " player " << i;
            EXPECT_EQ(mtPersons[i].behaviour, BEH_55_SCENE_HELD) << "player " << i;
        }
        EXPECT_EQ(mtPersons[9].actionState, ACT_70_FOULED_PLAYER);
        EXPECT_EQ(mtPersons[20].actionStep, 0) << "a player who cannot take part is not sent";
        // Only the plain foul with a penalty award moves the offender too, to step 9; in the other
        // rows he keeps his own state.
        if (!(c.kind == 3 && c.foulClass == 1)) {
            EXPECT_EQ(mtPersons[kOffender].actionState, ACT_50_FOUL_OFFENDER);
        } else {
            EXPECT_EQ(mtPersons[kOffender].actionStep, 9) << "he walks in with the referee";
        }
    }
}

// Near the corner (or with an injury) no team-mate walks into a sending-off;
// the routine then ends. With no team-mate within 3328 units it goes on to
// the opponent beside the victim. (The routine's steps say "ends there";
// that is the reading taken here.)
TEST_F(FoulExtras, NoTeamMateJoinsNearTheCornerAndTheOpponentComesWithoutOne) {
    struct Case {
        const char* what;
        float x, z;
        bool injury;
        // Distance from the offender to the one team-mate nearby: 500 is well inside the 3328
        // limit and 3400 just outside it.
        float mateGap;
        bool mateJoins, opponentComes;
    } cases[] = {
        {"open pitch", 2000, 0, false, 500, true, true},
        {"past 11417", 11417, 0, false, 500, false, false},
        {"past 6681", 2000, 6681, false, 500, false, false},
        {"an injury", 2000, 0, true, 500, false, false},
        {"no mate within 3328", 2000, 0, false, 3400, false, true},
    };
    for (const Case& c : cases) {
        // The expectations are the same for all six seeds, so who joins must not depend on the
        // draws.
        for (uint32_t seed = 1; seed <= 6; seed++) {
            SetUp();
            FoulSceneState.kind = 2;
            FoulSceneState.foulClass = 4;
            put(kOffender, c.x, c.z);
            put(kMate, c.x - c.mateGap, c.z);
            // Clears the offender's other team-mates out of range, leaving kMate as the only
            // candidate. Otherwise another player could join and hide the effect of mateGap.
            for (int i = 1; i <= 11; i++)
                if (i != kOffender && i != kMate) put(i, -12000.0f, -8000.0f);
            // Placed relative to the offender so the group keeps its shape when a row moves the
            // foul; the opponent ends up about 630 units from the victim.
            put(kVictim, c.x - 200.0f, c.z - 600.0f);
            put(kOpponent, c.x - 400.0f, c.z - 1200.0f);
            mtPersons[0].facing = 0;
            mtPersons[kOffender].wantDir = 100;  // a positive turn below 8192 from the referee's facing
            taiIncidentA.active = c.injury ? 1 : 0;
            mtSetRandomSeed(seed);
            scrFoulSetupOthers();
            // Step 5 is the walk into the scene. The comparison also catches a team-mate who joins
            // when he should not.
            EXPECT_EQ(mtPersons[kMate].actionStep == 5, c.mateJoins) << c.what << " seed " << seed;
            const PersonRecord& q = mtPersons[kOpponent];
            // Two outcomes count as having come: the walking step, or a motion that is no longer
            // active. Checking the step alone would miss the second.
            const bool came = q.actionStep == 5 || !motions[kOpponent].active;
            EXPECT_EQ(came, c.opponentComes) << c.what << " seed " << seed;
        }
    }
}

// The limits are exclusive: 11416 and 6680 still allow a join, while a distance of 11417 or 6681
// from the centre line on either axis refuses it. In mode 1 the 0x4 join bit or the 0x40 flag
// refuses it as well.
TEST_F(FoulExtras, JoinAllowedByPlaceInjuryAndMode) {
    struct Case {
        const char* what;
        int mode;
        float x, z;
        // Directions are 16-bit and wrap at 65536. In mode 0, facing 0 less 22386 becomes 43150,
        // so a wanted direction of 59533 is a turn of 16383 and passes, while 59534 is 16384 and
        // fails.
        uint16_t want, refFacing;
        uint8_t flags;
        uint16_t joinBits;
        int allowed;
    } cases[] = {
        {"mode 1", 1, 2000, 0, 0, 0, 0, 0, 1},
        {"mode 1, past the x limit", 1, -11417, 0, 0, 0, 0, 0, 0},
        {"mode 1, past the z limit", 1, 0, -6681, 0, 0, 0, 0, 0},
        {"mode 1, just inside", 1, 11416, 6680, 0, 0, 0, 0, 1},
        {"mode 1, walk-up set", 1, 0, 0, 0, 0, 0, 0x4, 0},
        {"mode 1, no join-ins", 1, 0, 0, 0, 0, 0x40, 0, 0},
        {"mode 2, positive half", 2, 0, 0, 30000, 0, 0, 0, 1},
        {"mode 2, negative half, turn below 8192", 2, -10, 0, 8191, 0, 0, 0, 1},
        {"mode 2, negative half, turn 8192", 2, -10, 0, 8192, 0, 0, 0, 0},
        {"mode 0, turn below 16384 from facing - 22386", 0, 0, 0, 43150 + 16383, 0, 0, 0, 1},
        {"mode 0, at 16384", 0, 0, 0, uint16_t(43150 + 16384), 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        // Mode 2 depends on the offender's half. At x 0 even a turn of 30000 is allowed, so zero
        // belongs to the positive half; at x -10 the turn must stay below 8192.
        put(kOffender, c.x, c.z);
        mtPersons[kOffender].wantDir = c.want;
        mtPersons[0].facing = c.refFacing;
        FoulSceneState.flags = c.flags;
        FoulSceneState.joinBits = c.joinBits;
        EXPECT_EQ(scrFoulJoinAllowed(c.mode), c.allowed) << c.what;
    }
}

}  // namespace
