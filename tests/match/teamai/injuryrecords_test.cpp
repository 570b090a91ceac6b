// The injured player's records: the pending status byte of a squad record
// the lying watch that puts his records back once he no longer lies injured,
// and the hand-over from the injury state to the lying player's scene.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <optional>

#include "match/actions/common/injurystate.h"
#include "match/core/squad.h"
#include "match/scenes/framework/registry.h"
#include "match/teamai/injury.h"
#include "match/teamai/injuryrecords.h"
#include "support/fallpersons.h"
#include "support/sceneprobe.h"

namespace {

class InjuryRecords : public FallsTest {
protected:
    static constexpr int kVictim = 5;
    void SetUp() override {
        FallsTest::SetUp();
        sqStatusBytesReset();
        taiInjurySlotsClear();
        mtPersons[kVictim].squadSlot = 4;
    }
    void TearDown() override {
        taiInjurySlotsClear();
        sqStatusBytesReset();
        FallsTest::TearDown();
    }
};

TEST_F(InjuryRecords, StatusByteLivesWithItsSquadRecord) {
    SquadParamRecord* a = mtSquadRecord(0, 4);
    SquadParamRecord* b = mtSquadRecord(1, 4);
    sqSetStatusByte(a, 7);
    EXPECT_EQ(sqGetStatusByte(a), 7);
    EXPECT_EQ(sqGetStatusByte(b), 0) << "the other side's slot keeps its own";
    sqSetStatusByte(a, 0);
    EXPECT_EQ(sqGetStatusByte(a), 0);
    SquadParamRecord outside{};
    sqSetStatusByte(&outside, 9);  // not one of the squad records: nowhere to keep it
    EXPECT_EQ(sqGetStatusByte(&outside), 0);
    sqSetStatusByte(nullptr, 9);
    EXPECT_EQ(sqGetStatusByte(nullptr), 0);
}

// The lying watch the injury state runs every frame is the fall motions'
// lying check: his records stand while he is in the injury state, whatever
// motion he plays, and are put back once something outside takes him out of it.
TEST_F(InjuryRecords, WatchRestoresOnlyWhenHeNoLongerLiesInjured) {
    struct Case {
        const char* what;
        uint8_t state;
        int motion;
        float frame;
        bool restored;
    };
    const Case cases[] = {
        {"lying injured", 82, 901, 10.0f, false},
        {"moved in his injury state", 82, 447, 0.0f, false},
        {"stood up by something outside", 0, 447, 0.0f, true},
        {"out of the state, still in the lying motion", 0, 901, 10.0f, true},
        {"in the fall state", 20, 447, 0.0f, false},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = mtPersons[kVictim];
        SquadParamRecord* sq = mtPersonSquad(&p);
        ASSERT_NE(sq, nullptr);
        mtAbsenceOf(sq)->knockFlag = 0;
        mtAbsenceOf(sq)->incidentTime = 100;
        taiIncidentStart(kVictim);  // saves his records and holds him in both slots
        mtAbsenceOf(sq)->knockFlag = 1;  // what the injury wrote since
        mtAbsenceOf(sq)->incidentTime = 900;
        p.actionState = c.state;
        play(kVictim, c.motion, c.frame);
        EXPECT_EQ(taiLieDownCheck(kVictim), 0) << c.what;
        EXPECT_EQ(mtAbsenceOf(sq)->knockFlag, c.restored ? 0 : 1) << c.what;
        EXPECT_EQ(mtAbsenceOf(sq)->incidentTime, c.restored ? 100u : 900u) << c.what;
        EXPECT_EQ(taiIncidentA.active, c.restored ? 0 : 1) << c.what;
        EXPECT_EQ(taiIncidentB.active, c.restored ? 0 : 1) << c.what;
        if (!c.restored) continue;
        mtAbsenceOf(sq)->knockFlag = 1;
        taiLieDownCheck(kVictim);
        EXPECT_EQ(mtAbsenceOf(sq)->knockFlag, 1) << c.what << ": restored once";
    }
}

TEST_F(InjuryRecords, WatchLeavesAnotherPlayersSlots) {
    SquadParamRecord* sq = mtPersonSquad(&mtPersons[kVictim]);
    mtAbsenceOf(sq)->knockFlag = 0;
    taiIncidentStart(kVictim);
    mtAbsenceOf(sq)->knockFlag = 1;
    mtPersons[6].actionState = ACT_0_STAND;
    play(6, 447, 0.0f);
    taiLieDownCheck(6);
    EXPECT_EQ(mtAbsenceOf(sq)->knockFlag, 1);
    EXPECT_EQ(taiIncidentA.active, 1);
}

// The injury state records the injury as he starts to lie (frame 0 of the
// lying motion) and hands him on to the lying player's scene state, when
// that scene is there; without it he lies on in the injury state.
TEST_F(InjuryRecords, InjuryStateHandsTheLyingPlayerToTheLyingScene) {
    struct Case {
        const char* what;
        bool scene;
        float frame;
        uint8_t stateAfter;
        uint16_t stepAfter;
    };
    const Case cases[] = {
        {"starts to lie, scene there", true, 0.0f, 70, 0},
        {"starts to lie, no scene", false, 0.0f, 82, 10},
        {"past the lying frame", true, 3.0f, 82, 10},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = mtPersons[kVictim];
        SquadParamRecord* sq = mtPersonSquad(&p);
        ASSERT_NE(sq, nullptr);
        sq->unavailable = 0;
        sqSetStatusByte(sq, 1);
        p.actionState = ACT_82_INJURY;
        p.actionStep = 9;
        play(kVictim, 901, c.frame);
        {
            std::optional<SceneStateProbe> lying;
            std::optional<SceneStateAbsence> none;
            if (c.scene) lying.emplace(70, SCR_STATE_FOULED_PLAYER);
            else none.emplace(70);
            st82Injury(kVictim);
        }
        EXPECT_EQ(sq->unavailable, 1) << c.what << ": the injury is recorded";
        EXPECT_EQ(sqGetStatusByte(sq), 0) << c.what << ": the pending status cleared";
        EXPECT_EQ(int(p.actionState), int(c.stateAfter)) << c.what;
        EXPECT_EQ(int(p.actionStep), int(c.stepAfter)) << c.what;
    }
}

}  // namespace
