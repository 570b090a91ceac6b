// The presentation's set-ups: who is shown, where each stands and what he
// starts, for the walk-out, the featured player, the huddle ring, the
// officials' marks and the kick-off scene.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "matchui/presentation/flow.h"
#include "matchui/presentation/persons.h"
#include "runtime/fade.h"
#include "runtime/motion.h"
#include "runtime/resslot.h"
#include "support/reset.h"

namespace {

class PresSetups : public ::testing::Test {
protected:
    MotionCtrl ctrls[PRES_PERSONS]{};
    void SetUp() override {
        c9Reset();
        mtPersonsReset();
        mtAssignPersonSides();
        sysMotionBankReset();
        sysMotionBankPtr->baseFrameStep = 1.0f;
        for (int id = 1434; id < 1470; id++) sysMotionBankPtr->frameCount[id] = 400;
        MatchFlow = MatchFlowState{};
        mmPresPersonsStateReset();
        mmPresLoaderReset();
        for (int i = 0; i < PRES_PERSONS; i++) {
            mtPersons[i].motion = &ctrls[i];
            sysMotionInit(&ctrls[i], nullptr);
            if (SquadParamRecord* r = mtPersonSquad(&mtPersons[i])) r->usable = 1;
        }
        for (int k = 0; k < 22; k++) MatchFlow.personOrder[k] = uint8_t(k + 1);
    }
    void TearDown() override {
        for (int i = 0; i < PRES_PERSONS; i++) mtPersons[i].motion = nullptr;
        sysMotionBankReset();
        mtMatchSetup.teamId[0] = mtMatchSetup.teamId[1] = 0;
    }
    int listMotion(int k) const { return ctrls[MatchFlow.personOrder[k]].motionId; }
    bool listShown(int k) const { return ctrls[MatchFlow.personOrder[k]].active != 0; }
};

TEST_F(PresSetups, WalkOutShowsTheFirstOfEachSideAndPairsNeverRepeat) {
    for (int round = 0; round < 40; round++) {
        mmPresSetupPhase(1, 3, 0);
        for (int k = 0; k < 22; k++) EXPECT_EQ(listShown(k), (k % 11) < 5) << "both sides: 5 each, list " << k;
        int prevA = 0, prevB = 0;
        for (int j = 0; j < 5; j++) {
            const int a = listMotion(j), b = listMotion(j + 11);
            EXPECT_NE(a, prevA) << "first motions of neighbouring pairs differ";
            EXPECT_NE(b, prevB);
            EXPECT_NE(a, b);
            const PersonRecord& pa = mtPersons[MatchFlow.personOrder[j]];
            const PersonRecord& pb = mtPersons[MatchFlow.personOrder[j + 11]];
            if (a == 1434) {
                EXPECT_EQ(b, 1435);
                EXPECT_FLOAT_EQ(pb.pos[0], pa.pos[0] + 256.0f);
                EXPECT_FLOAT_EQ(pb.pos[2], pa.pos[2] + 40.0f);
            }
            if (a == 1441) {
                EXPECT_EQ(b, 1440);
                EXPECT_EQ(ctrls[pa.index].mirror, 1);
                EXPECT_EQ(ctrls[pb.index].mirror, 1);
            }
            if (a == 1444) {
                EXPECT_EQ(ctrls[pa.index].mirror, 1) << "the first of a pair plays 1444 mirrored";
            }
            EXPECT_EQ(pa.facing, 0x3FFC);
            EXPECT_NEAR(pa.pos[0], -190.9f, 20.01f) << "side A's column";
            if (a < 1434 || a > 1441) {
                EXPECT_NEAR(pb.pos[0], 183.3f, 20.01f) << "side B's column";
            }
            prevA = a;
            prevB = b;
        }
    }
    // One side walking: its first seven, the others hidden.
    mmPresSetupPhase(1, 2, 0);
    for (int k = 0; k < 22; k++) EXPECT_EQ(listShown(k), k >= 11 && k < 18) << "side B alone, list " << k;
}

TEST_F(PresSetups, FeaturedPlayerDefaultsToPersonOneAndStandsWithNeighbours) {
    mmPresScene.featured = 0xFF;
    mmPresSetupPhase(13, 0, 1);
    for (int i = 0; i < PRES_PERSONS; i++) EXPECT_EQ(ctrls[i].active, i == 1) << i;
    EXPECT_FLOAT_EQ(mtPersons[1].pos[0], -4488.3f);
    EXPECT_FLOAT_EQ(mtPersons[1].pos[2], 4364.5f);
    mmPresScene.featured = 15;  // list position 14 of side B
    mmPresSetupPhase(13, 0, 2);
    EXPECT_FLOAT_EQ(mtPersons[15].pos[0], 4488.3f);
    EXPECT_GE(ctrls[15].motionId, 1442);
    EXPECT_LE(ctrls[15].motionId, 1445);
    for (int n : {14, 16}) {
        EXPECT_EQ(ctrls[n].active, 1) << n;
        EXPECT_FLOAT_EQ(std::fabs(mtPersons[n].pos[0] - 4488.3f), 208.0f) << n;
        EXPECT_NE(ctrls[n].motionId, 1443) << "a neighbour's 1 becomes 2";
    }
    EXPECT_EQ(ctrls[13].active, 0);
    // At the end of a side the neighbour does not cross into the other side.
    mmPresScene.featured = 12;
    mmPresSetupPhase(13, 0, 2);
    EXPECT_EQ(ctrls[11].active, 0);
    EXPECT_EQ(ctrls[13].active, 1);
}

TEST_F(PresSetups, HuddleRingByTeam) {
    struct Case {
        uint16_t team;
        int first;
    };
    for (const Case& c : {Case{51, 1434}, Case{55, 1434}, Case{52, 1445}}) {
        mtMatchSetup.teamId[0] = c.team;
        mmPresSetupPhase(10, 1, 0);
        for (int k = 0; k < 11; k++) EXPECT_EQ(listMotion(k), c.first + k) << c.team;
        EXPECT_EQ(ctrls[0].active, 0) << "the referee is hidden";
        for (int k = 11; k < 22; k++) EXPECT_FALSE(listShown(k) && ctrls[MatchFlow.personOrder[k]].motionId >= 1434);
    }
    // Ring 1's first mark: -5 degrees turns to (355 - 90) x 182.
    EXPECT_EQ(mtPersons[1].facing, uint16_t(265 * 182));
    EXPECT_NEAR(mtPersons[1].pos[0], -1280.0f + 21.2f, 0.01f);
    EXPECT_NEAR(mtPersons[1].pos[2], 2304.0f - 262.3f, 0.01f);
}

TEST_F(PresSetups, OfficialsMarksSetOne) {
    mmPresSetupPhase(14, 0, 1);
    const int want[10] = {1434, 1435, 1436, 1437, 1438, 1439, 1440, 1441, 1442, 1443};
    const int persons[10] = {1, 2, 3, 4, 12, 13, 14, 15, 16, 17};
    for (int i = 0; i < 10; i++) EXPECT_EQ(ctrls[persons[i]].motionId, want[i]) << i;
    EXPECT_EQ(mtPersons[1].facing, 270 * 182) << "-90 degrees";
    EXPECT_NEAR(mtPersons[17].pos[0], 2035.7f, 0.01f);
    EXPECT_NEAR(mtPersons[17].pos[2], 184.5f + 5819.33f, 0.01f);
    EXPECT_EQ(ctrls[5].active, 0);
    // Set 3 turns its first mark to 0 degrees.
    mmPresSetupPhase(14, 0, 3);
    EXPECT_EQ(mtPersons[1].facing, 0);
    EXPECT_EQ(ctrls[12].motionId, 1439) << "side B from the sixth mark";
}

TEST_F(PresSetups, KickOffSceneHidesTheLastFourUntilAPlayerIsUsed) {
    mmPresSetupPhase(15, 3, 0);
    for (int k = 0; k < 22; k++) EXPECT_EQ(listShown(k), (k % 11) < 7) << k;
    for (int k = 0; k < 22; k++) {
        if ((k % 11) >= 7) continue;
        const int id = listMotion(k);
        EXPECT_TRUE(id == 1090 || id == 1166) << k << " plays " << id;
    }
    // File 0x100B4: the keepers stand in their goals and the camera subject is set.
    resSlots[5].data = this;
    resSlots[5].fileId = 0x100B4;
    MatchFlow.params[2] = 0x50;
    mmPresSetupPhase(15, 3, 0x50);
    EXPECT_FLOAT_EQ(mtPersons[1].pos[0], -12057.0f);
    EXPECT_FLOAT_EQ(mtPersons[12].pos[0], 12057.0f);
    EXPECT_EQ(mtPersons[12].facing, 180 * 182);
    EXPECT_EQ(ctrls[1].motionId, 1434);
    EXPECT_NE(MatchFlow.params[2] & 0x0F, 0) << "a camera subject chosen";
    EXPECT_EQ(MatchFlow.params[2] & 0xF0, 0x50);
    int pair = 0;
    for (int k = 1; k <= 6; k++) pair += listMotion(k) == 1436 || listMotion(k) == 1437;
    EXPECT_EQ(pair, 2) << "the kick-off pair";
    // The used positions carry into a second phase-15 event, which leaves
    // positions 7-10 as they are.
    mmPresShowPerson(MatchFlow.personOrder[8]);
    mmPresSetupPhase(15, 3, 0x50);
    EXPECT_TRUE(listShown(8));
    resSlots[5].data = nullptr;
    resSlots[5].fileId = 0;
    // Any other phase in between clears them.
    mmPresSetupPhase(14, 0, 1);
    mmPresShowPerson(MatchFlow.personOrder[8]);
    mmPresSetupPhase(15, 3, 0);
    for (int k = 7; k < 11; k++) EXPECT_FALSE(listShown(k)) << k;
}

// The walk-out key (the formation position code) picks the kick-off pairs:
// phase 16 puts side A's two highest keys (29 and 30 never count) on its
// two marks; the centre pair of files B1-B3 never takes a key of 0, the
// goalkeeper's.
TEST_F(PresSetups, KickOffPairsByWalkOutKey) {
    const uint8_t keys[11] = {0, 5, 8, 6, 12, 29, 30, 20, 24, 22, 3};  // persons 1..11
    for (int i = 1; i <= 11; i++) mtPersons[i].formationPos = keys[i - 1];
    mmPresSetupPhase(16, 3, 0);
    // Person 9 (24) first, person 10 (22) second: 29 and 30 are passed over.
    EXPECT_FLOAT_EQ(mtPersons[9].pos[0], -101.5f);
    EXPECT_FLOAT_EQ(mtPersons[9].pos[2], -28.5f);
    EXPECT_EQ(ctrls[9].motionId, 1434);
    EXPECT_FLOAT_EQ(mtPersons[10].pos[0], 0.0f);
    EXPECT_FLOAT_EQ(mtPersons[10].pos[2], -400.0f);
    EXPECT_EQ(ctrls[10].motionId, 1435);
    // File B1's centre pair from list positions 1-5, never the keeper.
    for (int k = 0; k < 11; k++) MatchFlow.personOrder[k] = uint8_t(k == 0 ? 2 : k == 1 ? 1 : k + 1);
    resSlots[5].data = this;
    resSlots[5].fileId = 0x100B1;
    for (int round = 0; round < 30; round++) {
        mmPresScene.usedMask = 0;
        mmPresScene.usedPhase = 0;
        mmPresSetupPhase(15, 3, 0x10);
        // B1's marks, 1024 towards -x: (-1024, 0) and (-1104.6, -635.6).
        auto onMark = [](const PersonRecord& p) {
            return (std::fabs(p.pos[0] + 1024.0f) < 0.01f && std::fabs(p.pos[2]) < 0.01f) ||
                   (std::fabs(p.pos[0] + 1104.6f) < 0.01f && std::fabs(p.pos[2] + 635.6f) < 0.01f);
        };
        EXPECT_FALSE(onMark(mtPersons[1])) << "the keeper at list position 1 never takes the centre";
        int pair = 0;
        for (int k = 1; k <= 5; k++) pair += onMark(mtPersons[MatchFlow.personOrder[k]]);
        EXPECT_EQ(pair, 2) << "round " << round;
    }
    resSlots[5].data = nullptr;
    resSlots[5].fileId = 0;
}

// A side's row: variant 2's last person steps out in front, held on 1434.
TEST_F(PresSetups, RowLastPersonStepsOut) {
    MatchFlow.setupBytes[0] = 11;
    mmPresSetupPhase(8, 1, 2);
    // k = 10 is list position 10 with eleven shown.
    const PersonRecord& p = mtPersons[11];
    EXPECT_EQ(ctrls[11].motionId, 1434);
    EXPECT_EQ(p.facing, 0x5FFE);
    EXPECT_FLOAT_EQ(p.pos[0], -(512.0f + 10 * 256.0f) + 384.0f);
    EXPECT_FLOAT_EQ(p.pos[2], 4364.5f + 528.0f);
    EXPECT_FLOAT_EQ(p.targetX, p.pos[0]);
    EXPECT_EQ(ctrls[11].mirror, 1);
    EXPECT_FLOAT_EQ(mtPersons[1].pos[0], -512.0f);
    EXPECT_EQ(ctrls[1].frame, 120.0f);
}

// The group scenes: phase 4 with p2 & 3 = 1 starts every listed person on
// 1434 facing its target; phase 5 holds them (hold word 1) on 1436-1438/1459;
// every second person of a side starts 10 frames on.
TEST_F(PresSetups, GroupScenesStartTheirMotions) {
    mmPresSetupPhase(4, 3, 1);
    for (int k = 0; k < 22; k++) {
        EXPECT_TRUE(listShown(k)) << k;
        EXPECT_EQ(listMotion(k), 1434) << k;
        const PersonRecord& p = mtPersons[MatchFlow.personOrder[k]];
        EXPECT_FLOAT_EQ(p.targetZ, 4364.5f);
        EXPECT_FLOAT_EQ(std::fabs(p.targetX), float((k & 7) * 144 + 512)) << k;
        EXPECT_EQ(p.facing, 0x1580) << "on the diagonal";
        const float f = ctrls[p.index].frame;
        if ((k & 1) != (k / 11)) {
            EXPECT_GE(f, 10.0f) << k;
        } else {
            EXPECT_LT(f, 20.0f) << k;
        }
        EXPECT_EQ(mmPresPersons[p.index].holdWord, 0u);
    }
    mmPresSetupPhase(5, 0x9, 0);  // side A's first three
    for (int k = 0; k < 22; k++) EXPECT_EQ(listShown(k), k < 3) << k;
    for (int k = 0; k < 3; k++) {
        const int id = listMotion(k);
        EXPECT_TRUE(id == 1436 || id == 1437 || id == 1438 || id == 1459) << id;
        EXPECT_EQ(mmPresPersons[MatchFlow.personOrder[k]].holdWord, 1u);
        EXPECT_FLOAT_EQ(mtPersons[MatchFlow.personOrder[k]].targetZ, 2182.25f);
    }
    MatchFlow.flags = FLOW_LIGHT_A;  // the file placement faces the stand
    mmPresSetupPhase(6, 0x1, 0);
    EXPECT_EQ(listMotion(0), 1446) << "the first of the range";
    EXPECT_EQ(ctrls[MatchFlow.personOrder[1]].frame, 60.0f);
    EXPECT_EQ(mtPersons[MatchFlow.personOrder[3]].facing, 0x4000);
    EXPECT_FLOAT_EQ(mtPersons[MatchFlow.personOrder[3]].targetX, -4.0f * 512.0f);
}

TEST_F(PresSetups, TeamClassEntriesStopAtTeam56) {
    EXPECT_TRUE(mmPresHasClass(56));
    EXPECT_FALSE(mmPresHasClass(57));
    EXPECT_TRUE(mmPresHasClass(0xFFFC));
    EXPECT_EQ(mmPresClassWord(0xFFFD), mmPresClassWord(16));
    EXPECT_EQ(mmPresClassWord(56), 0x0324);
    EXPECT_EQ(mmPresClassWord(1), 0x2134);
    // A team without an entry lines up in style 7's fixed lists.
    mtMatchSetup.teamId[0] = 60;
    mmPresSetupPhase(7, 1, 0);
    const int style7[11] = {1456, 1438, 1459, 1436, 1439, 1457, 1458, 1438, 1459, 1456, 1439};
    for (int k = 0; k < 11; k++) EXPECT_EQ(listMotion(k), style7[k]) << k;
    EXPECT_NEAR(mtPersons[2].pos[0], -(512.0f + 208.0f), 8.01f);
}

// Weighted line-up styles never give two neighbours the same motion; the
// fixed styles play their slots, side B from the other end.
TEST_F(PresSetups, LineUpStylesByTeamClass) {
    mtMatchSetup.teamId[0] = 20;  // style 0, variant 3
    mtMatchSetup.teamId[1] = 27;  // style 5, variant 2
    const int style0[16] = {1436, 1440, 1444, 1448, 1437, 1441, 1445, 1449, 1434, 1438, 1442, 1446, 1435, 1439, 1443, 1447};
    for (int round = 0; round < 30; round++) {
        mmPresSetupPhase(7, 3, 0);
        for (int side = 0; side < 2; side++)
            for (int k = 1; k < 11; k++)
                EXPECT_NE(listMotion(side * 11 + k), listMotion(side * 11 + k - 1)) << "side " << side << " slot " << k;
        for (int k = 0; k < 11; k++) {
            bool listed = false;
            for (int m : style0) listed |= m == listMotion(k);
            EXPECT_TRUE(listed) << listMotion(k);
            EXPECT_NE(listMotion(11 + k), 0);
        }
    }
    EXPECT_NEAR(mtPersons[3].pos[0], -(512.0f + 2 * 176.0f), 8.01f);
    mtMatchSetup.teamId[0] = 1;  // style 2: fixed slots, slot 0 mirrored
    mtMatchSetup.teamId[1] = 1;
    mmPresSetupPhase(7, 3, 0);
    const int style2[11] = {1453, 1450, 1451, 1452, 1451, 1450, 1451, 1452, 1451, 1452, 1453};
    for (int k = 0; k < 11; k++) {
        EXPECT_EQ(listMotion(k), style2[k]) << k;
        EXPECT_EQ(listMotion(11 + k), style2[10 - k]) << "side B from slot 10 down, " << k;
    }
    EXPECT_EQ(ctrls[1].mirror, 1);
    EXPECT_EQ(ctrls[2].mirror, 0);
    EXPECT_EQ(ctrls[22].mirror, 1) << "side B's slot 0 is its last";
    EXPECT_NEAR(mtPersons[2].pos[0], -(512.0f + 144.0f), 8.01f);
}

TEST_F(PresSetups, PhotoPutsTheKeeperInTheFrontRowMiddle) {
    resSlots[5].data = this;
    resSlots[5].fileId = 0x100A4;
    mmPresSetupPhase(9, 1, 0);
    EXPECT_EQ(MatchFlow.personOrder[4], 1) << "the keeper moved to list position 4";
    EXPECT_EQ(MatchFlow.personOrder[0], 5);
    // Table C: list position 0 plays 1437 on its mark (-2.941, -1.764).
    EXPECT_EQ(listMotion(0), 1437);
    EXPECT_NEAR(mtPersons[5].pos[0], -1280.0f - 294.1f, 0.01f);
    EXPECT_NEAR(mtPersons[5].pos[2], 2304.0f - 176.4f - 128.0f, 0.01f);
    resSlots[5].fileId = 0x100A2;
    mmPresSetupPhase(9, 2, 0);
    EXPECT_EQ(MatchFlow.personOrder[15], 12);
    EXPECT_FLOAT_EQ(ctrls[MatchFlow.personOrder[11]].speed, 0.34f);
    EXPECT_EQ(ctrls[MatchFlow.personOrder[11]].mirror, 1) << "side B mirrored";
    EXPECT_EQ(ctrls[MatchFlow.personOrder[20]].mirror, 0) << "slots above 8 flip it";
    resSlots[5].data = nullptr;
    resSlots[5].fileId = 0;
}

}  // namespace
