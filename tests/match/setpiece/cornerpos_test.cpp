// The places of the corner, the throw-in and the penalty: the takers, the
// keepers, the defenders by slot and the clamps.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "match/ai/behaviour.h"
#include "match/core/behaviours.h"
#include "match/core/later.h"
#include "match/core/modefiverules.h"
#include "match/core/openplay.h"
#include "match/core/reads.h"
#include "match/core/situation.h"
#include "match/camera/aireads/teamlines.h"  // TeamLines
#include "match/camera/tactics/takers.h"
#include "match/setpiece/cornerpos.h"
#include "match/setpiece/restartplaces.h"
#include "match/setpiece/taker.h"
#include <cstdint>
#include "match/teamai/formplace.h"  // taiPlacePerson
#include "match/teamai/predicates.h"  // Mode5ParticipationMask
#include "match/teamai/restartzone.h"  // taiRestartRadius, taiPickThrowInRunner
#include "match/teamai/tacticlevel.h"  // SideTacticLevel
#include "match/camera/records/teamrecords.h"  // recTeams
#include "match/core/sharedwords.h"  // mtClockStartFrame
#include "match/setpiece/nearest.h"  // SideNearestPair
#include "runtime/object.h"
#include "support/passpitch.h"

namespace {

class CornerPos : public PassPitch {
protected:
    void SetUp() override {
        PassPitch::SetUp();
        SetPieceKicker = SetPiecePartner = MT_PERSON_NONE;
        for (int i = 1; i <= 22; i++) mtPersons[i].formationPos = uint8_t(i == 1 || i == 12 ? 0 : i <= 11 ? i + 8 : i - 11);
    }
    // A corner of side 0 (attacking +x) from the +x, +z corner.
    void corner() {
        mtSetSeqState(SEQ_1_SITUATION, SIT_4_CORNER);
        RestartPoint[0] = 13500.0f;
        RestartPoint[2] = 8800.0f;
        SetPieceKicker = 7;
    }
    // A throw-in of side 0 from the -z touchline, 5000 into its own half.
    void throwIn() {
        mtSetSeqState(SEQ_1_SITUATION, SIT_3_THROW_IN);
        RestartPoint[0] = -5000.0f;
        RestartPoint[2] = -8800.0f;
        SetPieceKicker = 6;
    }
};

TEST_F(CornerPos, CornerTakerPartnerKeepersAndDefendersBySlot) {
    corner();
    mtPersons[10].formationPos = 23;  // the first entry of list B with this corner's signs
    spPickCornerPartner();
    EXPECT_EQ(SetPiecePartner, 10);
    float sx = 0.0f, sz = 0.0f;
    taiGetRestartSpot(&sx, &sz, 7);
    spPlaceForCorner(7);
    EXPECT_FLOAT_EQ(MarkPointX, sx);
    EXPECT_FLOAT_EQ(MarkPointZ, sz);
    spPlaceForCorner(10);
    EXPECT_FLOAT_EQ(MarkPointX, 11801.0f);
    EXPECT_FLOAT_EQ(MarkPointZ, 6440.0f);
    spPlaceForCorner(12);
    EXPECT_FLOAT_EQ(MarkPointX, 13209.0f) << "the defending keeper on his line";
    spPlaceForCorner(1);
    EXPECT_FLOAT_EQ(MarkPointX, -6732.5f) << "the attacking keeper stays up to his quarter";
    // Defenders (side 1) stand by slot at x along the spot, z scaled.
    struct Case { uint8_t slot; float wantX, zScale; } cases[] = {
        {3, 12057.0f, 0.3f}, {8, 12057.0f, 0.5f}, {12, 9753.0f, 0.3f}, {16, 8217.0f, 0.5f},
        {20, 7193.0f, 0.6f}, {23, 6681.0f, 0.6f}, {26, 6169.0f, 0.6f}, {33, 4633.0f, 1.0f},
    };
    for (const Case& c : cases) {
        mtPersons[15].formationPos = c.slot;
        taiPlacePerson(15);
        const float z0 = aiPointZ;  // his formation point's z
        spPlaceForCorner(15);
        EXPECT_FLOAT_EQ(MarkPointX, c.wantX) << int(c.slot);
        EXPECT_FLOAT_EQ(MarkPointZ, std::fabs(z0 * c.zScale) > 8345.0f ? std::copysign(8345.0f, z0) : z0 * c.zScale)
            << int(c.slot);
    }
}

// The attackers stand by the set-piece role the roles pass gave them, not by
// their formation role: the runners fill the box by their order index (x
// along the spot's x, z along its z; the two beyond the near post lean a
// tenth towards the far side), cover stands on halfway, the midfield role at
// half the front line.
TEST_F(CornerPos, CornerAttackersStandByTheirSetPieceRole) {
    corner();
    float sx = 0.0f, sz = 0.0f;
    taiGetRestartSpot(&sx, &sz, 7);
    const float zLean = -0.1f * sz;  // the lean's goal: a tenth of the spot's z on the far side
    struct Case {
        uint32_t role, order;
        float x, z;  // NAN z: half his formation point's z
    } cases[] = {
        {SP_ROLE_RUNNER, 0, 12057.0f, 768.0f},  {SP_ROLE_RUNNER, 1, 11033.0f, 0.0f},
        {SP_ROLE_RUNNER, 2, 12057.0f, 0.9f * -768.0f + 0.1f * zLean},
        {SP_ROLE_RUNNER, 3, 10265.0f, 1641.0f}, {SP_ROLE_RUNNER, 4, 10265.0f, 0.9f * -1641.0f + 0.1f * zLean},
        {SP_ROLE_RUNNER, 5, 7193.0f, 0.0f},     {SP_ROLE_RUNNER, 6, 8217.0f, 939.0f},
        {SP_ROLE_RUNNER, 9, 8217.0f, 939.0f},  // an order index past the table takes its last entry
        {SP_ROLE_COVER, 0, -512.0f, NAN},
    };
    PersonRecord& p = mtPersons[4];
    p.formationPos = 20;
    for (const Case& c : cases) {
        p.aiReactTimer = c.role;
        p.aiPlanTimer = c.order;
        p.aiRole[0] = 16;  // a formation role that reads like the cover role
        taiPlacePerson(4);
        const float z0 = aiPointZ;
        spPlaceForCorner(4);
        EXPECT_FLOAT_EQ(MarkPointX, c.x) << c.role << " order " << c.order;
        EXPECT_NEAR(MarkPointZ, std::isnan(c.z) ? 0.5f * z0 : c.z, 0.01f) << c.role << " order " << c.order;
    }
    // With no set-piece role the formation role 16 does not make him cover;
    // only a back slot (below 10) drops to halfway.
    p.aiReactTimer = SP_ROLE_NONE;
    for (const uint8_t slot : {uint8_t(20), uint8_t(10), uint8_t(9)}) {
        p.formationPos = slot;
        taiPlacePerson(4);
        const float x0 = aiPointX;
        spPlaceForCorner(4);
        EXPECT_FLOAT_EQ(MarkPointX, slot < 10 ? -512.0f : x0) << "slot " << int(slot);
    }
    // The same runner of the other side at the other corner stands mirrored.
    RestartPoint[0] = -13500.0f;
    RestartPoint[2] = -8800.0f;
    SetPieceKicker = 18;
    PersonRecord& q = mtPersons[15];
    q.aiReactTimer = SP_ROLE_RUNNER;
    q.aiPlanTimer = 3;
    spPlaceForCorner(15);
    EXPECT_FLOAT_EQ(MarkPointX, -10265.0f);
    EXPECT_FLOAT_EQ(MarkPointZ, -1641.0f);
}

// The partner is the mate whose slot comes first in the corner's list; this
// corner's signs take list B, whose late entries run 15, 22, 19, 12.
TEST_F(CornerPos, CornerPartnerIsTheEarliestSlotOfTheList) {
    struct Case {
        uint8_t slotA, slotB;  // persons 3 and 4; the other mates hold no listed slot
        int partner;
    };
    const Case cases[] = {{22, 19, 3}, {19, 22, 4}, {15, 22, 3}, {12, 19, 4}, {23, 30, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.slotA) * 100 + c.slotB);
        corner();
        for (int i = 2; i <= 11; i++) mtPersons[i].formationPos = 5;
        mtPersons[3].formationPos = c.slotA;
        mtPersons[4].formationPos = c.slotB;
        spPickCornerPartner();
        EXPECT_EQ(SetPiecePartner, c.partner);
    }
}

// In game mode 5 its option word keeps the mode's own set-piece people, so
// the search gives no partner (255); a partner found who is left out of the
// drill (his participation bit clear) gives 255 as well, the search not
// going on to the next entry. Sub-mode 4 restricts nobody.
TEST_F(CornerPos, ModeFiveCornerPartnerIsNoneUnderItsOptionOrWhenLeftOut) {
    const uint32_t mask = Mode5ParticipationMask[0];
    struct Case {
        const char* what;
        uint32_t mode, subMode, option, mask;
        int partner;
    } cases[] = {
        {"outside mode five", 0, 0, 1, 0, 4},
        {"mode five's option", 5, 4, 1, 0xffffffffu, MT_PERSON_NONE},
        {"sub-mode 4 plays everybody", 5, 4, 0, 0, 4},
        {"the first found left out", 5, 0, 0, ~(1u << 3), MT_PERSON_NONE},
        {"the first found takes part", 5, 0, 0, ~(1u << 2), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        corner();
        for (int i = 2; i <= 11; i++) mtPersons[i].formationPos = 5;
        mtPersons[3].formationPos = 22;  // a later entry of list B than person 4's
        mtPersons[4].formationPos = 23;
        mtGameModeWord = c.mode;
        mtMode5 = {};
        mtMode5.subMode = c.subMode;
        mtMode5.specialTask = c.option;
        Mode5ParticipationMask[0] = c.mask;  // bit k: the side's person k + 1
        spPickCornerPartner();
        EXPECT_EQ(int(SetPiecePartner), c.partner);
        mtGameModeWord = 0;
    }
    mtMode5 = {};
    Mode5ParticipationMask[0] = mask;
}

TEST_F(CornerPos, CornerWithoutAPartnerSlotLeavesNoPartner) {
    corner();
    for (int i = 2; i <= 11; i++) mtPersons[i].formationPos = 5;  // no slot of either list
    spPickCornerPartner();
    EXPECT_EQ(SetPiecePartner, 0);
    spPlaceForCorner(3);
    EXPECT_NE(MarkPointX, 11801.0f) << "no partner placement applies";
}

TEST_F(CornerPos, CornerTargetsAreClampedAndThePostDefendersPicked) {
    corner();
    mtPersons[14].pos[2] = 3000.0f;  // on the spot's side
    mtPersons[14].formationPos = 15;
    mtPersons[13].formationPos = 8;
    mtPersons[13].pos[2] = -3000.0f;
    for (int i = 15; i <= 22; i++) mtPersons[i].formationPos = 3;
    mtPersons[13].markTarget = mtPersons[14].markTarget = 5;  // marking before the corner
    spPostCornerDefenders();
    EXPECT_EQ(CornerPostDefenders[0], 14);
    EXPECT_EQ(CornerPostDefenders[1], 13);
    EXPECT_EQ(int(mtPersons[14].markTarget), 0) << "a post defender marks nobody";
    EXPECT_EQ(int(mtPersons[13].markTarget), 0) << "a post defender marks nobody";
    EXPECT_FLOAT_EQ(mtPersons[14].targetX, 11033.0f);
    EXPECT_FLOAT_EQ(mtPersons[14].targetZ, 5416.0f);
    EXPECT_FLOAT_EQ(mtPersons[13].targetX, 13369.0f);
    EXPECT_FLOAT_EQ(mtPersons[13].targetZ, 835.0f);
}

// The corner's set-up hands its picks to the behaviour that walks them: the
// short partner runs between his two spots, the edge defender follows him,
// the near-post defender takes the post; anyone else keeps his place.
TEST_F(CornerPos, CornerSetUpPicksAreTheBehavioursRoles) {
    corner();
    mtPersons[10].formationPos = 23;  // the partner
    mtPersons[14].pos[2] = 3000.0f;   // edge of the area, on the spot's side
    mtPersons[14].formationPos = 15;
    mtPersons[13].formationPos = 8;   // near post
    mtPersons[13].pos[2] = -3000.0f;
    for (int i = 15; i <= 22; i++) mtPersons[i].formationPos = 3;
    spSetupCorner();
    for (int i = 1; i <= 22; i++) EXPECT_EQ(int(mtPersons[i].behaviour), int(BEH_1_CORNER_SETUP)) << "person " << i << ", the last too";
    ASSERT_EQ(SetPiecePartner, 10);
    ASSERT_EQ(CornerPostDefenders[0], 14);
    ASSERT_EQ(CornerPostDefenders[1], 13);
    const AiBehaviourHandler corner = aiBehaviourHandler(1);
    ASSERT_NE(corner, nullptr);
    struct Case {
        int person;
        uint8_t step;
    } cases[] = {{10, 2}, {14, 3}, {13, 4}, {16, 0}, {5, 0}};  // 0: none of the three roles
    for (const Case& c : cases) {
        PersonRecord& p = mtPersons[c.person];
        p.behaviour = BEH_1_CORNER_SETUP;
        p.behaviourSub = 1;
        corner(c.person);
        if (c.step) {
            EXPECT_EQ(p.behaviourSub, c.step) << "person " << c.person;
        } else {
            EXPECT_TRUE(p.behaviourSub < 2 || p.behaviourSub > 4) << "person " << c.person;
        }
    }
    EXPECT_EQ(mtPersons[10].aiReactTimer, 48u) << "the partner starts at his first spot";
    // A partner byte of 255 (none) names nobody: not person 255 mod 23.
    SetPiecePartner = MT_PERSON_NONE;
    for (int i : {10, 255 % 23}) {
        mtPersons[i].behaviour = BEH_1_CORNER_SETUP;
        mtPersons[i].behaviourSub = 1;
        corner(i);
        EXPECT_NE(mtPersons[i].behaviourSub, 2) << "person " << i;
    }
}

// The attacking keeper joins a corner only while his side needs a goal and
// sets up for one: the taker aiming (the corner flag), the clock stopped,
// level or a goal down, an attacking level above 2 and a forward-minded role
// (class 2; class 1 only a goal down and fresh: his stamina's share left at
// least 180 of 255). Up, he goes to 11417 with two mates nearer than 1024 to
// him, else to the penalty spot; otherwise he waits at his quarter line. In
// game mode 5 every keeper stays on his line.
TEST_F(CornerPos, CornerAttackingKeeperGoesUpOnlyWhenHisSideNeedsAGoal) {
    struct Case {
        const char* what;
        uint8_t flag;
        uint32_t clock;
        uint8_t own, other, level, role;
        uint32_t stamina, max;
        float mate2, mate3;  // the two mates' distances from him
        uint32_t mode;
        float x;
    };
    constexpr float kFar = 4000.0f;
    const Case cases[] = {
        {"level, class 2, alone", 1, 0, 0, 0, 3, 4, 255000, 255000, kFar, kFar, 0, 10649.0f},
        {"two mates within 1024", 1, 0, 0, 0, 3, 4, 255000, 255000, 1000.0f, 1000.0f, 0, 11417.0f},
        {"one mate within 1024", 1, 0, 0, 0, 3, 5, 255000, 255000, 1000.0f, 1030.0f, 0, 10649.0f},
        {"one mate at exactly 1024", 1, 0, 0, 0, 3, 5, 255000, 255000, 1000.0f, 1024.0f, 0, 10649.0f},
        {"a goal down", 1, 0, 1, 2, 4, 6, 255000, 255000, kFar, kFar, 0, 10649.0f},
        {"no corner flag", 0, 0, 0, 0, 3, 4, 255000, 255000, kFar, kFar, 0, -6732.5f},
        {"the clock running", 1, 120, 0, 0, 3, 4, 255000, 255000, kFar, kFar, 0, -6732.5f},
        {"two goals down", 1, 0, 0, 2, 3, 4, 255000, 255000, kFar, kFar, 0, -6732.5f},
        {"a goal up", 1, 0, 1, 0, 3, 4, 255000, 255000, kFar, kFar, 0, -6732.5f},
        {"attacking level 2", 1, 0, 0, 0, 2, 4, 255000, 255000, kFar, kFar, 0, -6732.5f},
        {"class 1, level", 1, 0, 0, 0, 3, 3, 255000, 255000, kFar, kFar, 0, -6732.5f},
        {"class 1, a goal down, condition 180", 1, 0, 0, 1, 3, 3, 180000, 255000, kFar, kFar, 0, 10649.0f},
        {"class 1, a goal down, condition 179", 1, 0, 0, 1, 3, 3, 179999, 255000, kFar, kFar, 0, -6732.5f},
        {"class 1, a goal down, no stamina kept", 1, 0, 0, 1, 3, 3, 0, 0, kFar, kFar, 0, -6732.5f},
        {"class 0, a goal down", 1, 0, 0, 1, 3, 1, 255000, 255000, kFar, kFar, 0, -6732.5f},
        {"game mode 5", 1, 0, 0, 0, 3, 4, 255000, 255000, 1000.0f, 1000.0f, 5, -13209.0f},
    };
    const uint8_t levels[2] = {SideTacticLevel[0], SideTacticLevel[1]};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        corner();
        PersonRecord& k = mtPersons[1];
        place(1, -3000.0f, 0.0f);
        place(2, -3000.0f + c.mate2, 0.0f);
        place(3, -3000.0f, c.mate3);
        place(15, -3000.0f, 500.0f);  // opponents beside him count for nothing
        place(12, -3000.0f, -500.0f);
        mtCornerFlagWord = c.flag;
        mtClockStartFrame = c.clock;
        recTeams[0].goals = c.own;
        recTeams[1].goals = c.other;
        SideTacticLevel[0] = c.level;
        SideTacticLevel[1] = 4;  // the defending side's level plays no part
        k.aiRole[0] = c.role;
        SquadParamRecord* sq = mtPersonSquad(&k);
        ASSERT_NE(sq, nullptr);
        sq->maxStamina = c.max;
        sq->stamina = c.stamina;
        mtGameModeWord = c.mode;
        spPlaceForCorner(1);
        EXPECT_FLOAT_EQ(MarkPointX, c.x);
        EXPECT_FLOAT_EQ(MarkPointZ, 0.0f);
        spPlaceForCorner(12);
        EXPECT_FLOAT_EQ(MarkPointX, 13209.0f) << "the defending keeper on his line";
    }
    // The other side's keeper goes up the other way, by his own side's score
    // and level: a goal down at level 3 against a side at level 2.
    corner();
    RestartPoint[0] = -13500.0f;
    SetPieceKicker = 18;
    mtGameModeWord = 0;
    mtCornerFlagWord = 1;
    mtClockStartFrame = 0;
    recTeams[0].goals = 1;
    recTeams[1].goals = 0;
    SideTacticLevel[0] = 2;
    SideTacticLevel[1] = 3;
    mtPersons[12].aiRole[0] = 4;
    place(12, 3000.0f, 0.0f);
    spPlaceForCorner(12);
    EXPECT_FLOAT_EQ(MarkPointX, -10649.0f);
    spPlaceForCorner(1);
    EXPECT_FLOAT_EQ(MarkPointX, -13209.0f) << "now the defending keeper";
    SideTacticLevel[0] = levels[0];
    SideTacticLevel[1] = levels[1];
}

// With the taker's variant button held the runners stand halfway between
// their spot of the table and the edge of the area in line with the goal
// (9241 s, 0); without it the table's spots stand.
TEST_F(CornerPos, CornerVariantDrawsTheRunnersHalfwayToTheAreasEdge) {
    struct Case {
        int person, kicker;
        float spotX, spotZ;
        uint32_t order;
        float x, z;  // with the variant
    };
    const Case cases[] = {
        {4, 7, 13500.0f, 8800.0f, 0, 10649.0f, 384.0f},     // (12057 + 9241) / 2, 768 / 2
        {4, 7, 13500.0f, 8800.0f, 1, 10137.0f, 0.0f},
        {4, 7, 13500.0f, 8800.0f, 5, 8217.0f, 0.0f},
        {4, 7, 13500.0f, -8800.0f, 6, 8729.0f, -469.5f},
        {15, 18, -13500.0f, -8800.0f, 3, -9753.0f, -820.5f},  // the other side, mirrored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        corner();
        RestartPoint[0] = c.spotX;
        RestartPoint[2] = c.spotZ;
        SetPieceKicker = uint8_t(c.kicker);
        PersonRecord& p = mtPersons[c.person];
        p.aiReactTimer = SP_ROLE_RUNNER;
        p.aiPlanTimer = c.order;
        mtCornerVariantByte = 0;
        spPlaceForCorner(c.person);
        const float x0 = MarkPointX, z0 = MarkPointZ;
        EXPECT_FLOAT_EQ(x0, 2.0f * c.x - 9241.0f * mtSideBitSign(&p)) << "the table's spot without the variant";
        EXPECT_FLOAT_EQ(z0, 2.0f * c.z);
        mtCornerVariantByte = 1;
        spPlaceForCorner(c.person);
        EXPECT_FLOAT_EQ(MarkPointX, c.x);
        EXPECT_FLOAT_EQ(MarkPointZ, c.z);
    }
    // The leaned runners lean first, then go halfway.
    corner();
    PersonRecord& p = mtPersons[4];
    p.aiReactTimer = SP_ROLE_RUNNER;
    p.aiPlanTimer = 2;
    mtCornerVariantByte = 0;
    spPlaceForCorner(4);
    const float leanedZ = MarkPointZ;
    mtCornerVariantByte = 1;
    spPlaceForCorner(4);
    EXPECT_FLOAT_EQ(MarkPointX, (12057.0f + 9241.0f) * 0.5f);
    EXPECT_FLOAT_EQ(MarkPointZ, leanedZ * 0.5f);
    // Only the runners: the cover man keeps his halfway place.
    p.aiReactTimer = SP_ROLE_COVER;
    spPlaceForCorner(4);
    EXPECT_FLOAT_EQ(MarkPointX, -512.0f);
}

// An attacker with no set-piece role whose duty code is above 3 keeps his
// place when the corner's placing runs outside situation 4 (a restart that
// borrows it); in situation 4, or with a duty of 3 or less, he takes his
// place by the rule (a back slot on halfway).
TEST_F(CornerPos, CornerAttackerOnADutyAbove3StaysPutOutsideTheCorner) {
    struct Case {
        uint32_t situation;
        uint8_t duty, slot;
        bool stays;
    };
    const Case cases[] = {
        {SIT_5_INTERRUPTION, 4, 20, true}, {SIT_5_INTERRUPTION, 5, 5, true},
        {SIT_5_INTERRUPTION, 3, 20, false}, {SIT_5_INTERRUPTION, 3, 5, false},
        {SIT_4_CORNER, 5, 20, false},      {SIT_4_CORNER, 4, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "situation " << c.situation << " duty " << int(c.duty) << " slot " << int(c.slot));
        corner();
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        mtPersons[7].targetX = 13433.0f;  // outside a corner the taker's target is the spot
        mtPersons[7].targetZ = 8665.0f;
        PersonRecord& p = mtPersons[4];
        p.aiReactTimer = SP_ROLE_NONE;
        p.formationPos = c.slot;
        p.fieldZone = c.duty;
        place(4, 3333.0f, -2222.0f);
        taiPlacePerson(4);
        const float x0 = c.slot < 10 ? -512.0f : aiPointX, z0 = aiPointZ;
        ASSERT_NE(x0, 3333.0f);
        spPlaceForCorner(4);
        EXPECT_FLOAT_EQ(MarkPointX, c.stays ? 3333.0f : x0);
        EXPECT_FLOAT_EQ(MarkPointZ, c.stays ? -2222.0f : std::clamp(z0, -8345.0f, 8345.0f));
    }
}

// The near-post defender's pause takes the match's post-marking byte, so he
// keeps his post after the kick for that long; the edge defender's pause is
// left alone.
TEST_F(CornerPos, NearPostDefenderWaitsOnThePostMarkingByte) {
    for (const uint8_t mark : {uint8_t(0), uint8_t(37)}) {
        SCOPED_TRACE(int(mark));
        corner();
        mtPersons[14].pos[2] = 3000.0f;
        mtPersons[14].formationPos = 15;
        mtPersons[13].formationPos = 8;
        mtPersons[13].pos[2] = -3000.0f;
        for (int i = 15; i <= 22; i++) mtPersons[i].formationPos = 3;
        mtPersons[13].aiPauseTimer = mtPersons[14].aiPauseTimer = 99;  // left from open play
        mtCornerPostMarkByte = mark;
        spPostCornerDefenders();
        ASSERT_EQ(CornerPostDefenders[1], 13);
        EXPECT_EQ(int(mtPersons[13].aiPauseTimer), int(mark));
        EXPECT_EQ(int(mtPersons[14].aiPauseTimer), 99) << "the edge defender";
    }
}

// Game mode 5: an unfit taker goes to the first fit enabled team-mate; with
// none, to the side's first outfield player whose display object is drawn
// (state 2) and who is not one of the side's nearest pair; with none of those
// either he stays.
TEST_F(CornerPos, ModeFiveThrowInTakerFallsBackToADrawnPlayerOffTheBall) {
    EngineObject objects[MT_PERSONS]{};
    for (int i = 0; i < MT_PERSONS; i++) motions[i].object = &objects[i];
    struct Case {
        const char* what;
        int kicker, fit;           // a fit player, 0 none
        std::array<int, 3> drawn;  // persons whose objects are drawn, 0 none
        int want;
    };
    const Case cases[] = {
        {"a fit mate", 6, 9, {3, 5, 0}, 9},
        {"the first outfield player drawn", 6, 0, {2, 5, 0}, 2},
        {"the first drawn off the pair", 6, 0, {3, 5, 8}, 5},
        {"the pair passed over", 6, 0, {3, 4, 10}, 10},
        {"nobody drawn", 6, 0, {3, 4, 0}, 6},
        // The other side by its own pair (14, 15); a fit player of the
        // other side is no team-mate.
        {"the other side", 17, 11, {14, 16, 3}, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mtGameModeWord = 5;
        SetPieceKicker = uint8_t(c.kicker);
        for (int i = 1; i <= 22; i++) {
            objects[i].state = OBJ_CREATED;
            mtPersons[i].actionState = i == c.fit ? ACT_1_RUN : ACT_70_FOULED_PLAYER;  // unfit
        }
        for (int d : c.drawn)
            if (d) objects[d].state = OBJ_SETUP;
        SideNearestPair[0][0] = 3;
        SideNearestPair[0][1] = 4;
        SideNearestPair[1][0] = 14;
        SideNearestPair[1][1] = 15;
        spPickThrowInTakerModeFive();
        EXPECT_EQ(SetPieceKicker, c.want);
    }
    // With no taker set, the first outfield player with a squad record.
    SetPieceKicker = MT_PERSON_NONE;
    mtPersons[2].actionState = ACT_1_RUN;
    spPickThrowInTakerModeFive();
    EXPECT_EQ(SetPieceKicker, 2);
    SetPieceKicker = 0;
    spPickThrowInTakerModeFive();
    EXPECT_EQ(SetPieceKicker, 2);
    for (int i = 0; i < MT_PERSONS; i++) motions[i].object = nullptr;
}

// The corner's post defenders are posted outside game mode 5 and in its
// sub-modes that play both sides whole; its drills that bench players
// (sub-mode 0, sub-mode 2, sub-mode 1's tasks 5 and 6) post nobody and leave
// the defenders' marks alone.
TEST_F(CornerPos, ModeFivePostsCornerDefendersOnlyWhereBothSidesPlayWhole) {
    struct Case {
        uint32_t mode, subMode, task;
        bool posted;
    } cases[] = {
        {0, 0, 0, true},  {5, 0, 0, false}, {5, 1, 2, true}, {5, 1, 5, false}, {5, 1, 6, false},
        {5, 1, 7, true},  {5, 2, 0, false}, {5, 3, 0, true}, {5, 4, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " sub-mode " << c.subMode << " task " << c.task);
        corner();
        mtPersons[14].pos[2] = 3000.0f;  // edge of the area, on the spot's side
        mtPersons[14].formationPos = 15;
        mtPersons[13].formationPos = 8;  // near post
        mtPersons[13].pos[2] = -3000.0f;
        for (int i = 15; i <= 22; i++) mtPersons[i].formationPos = 3;
        mtPersons[13].markTarget = mtPersons[14].markTarget = 5;
        CornerPostDefenders[0] = CornerPostDefenders[1] = 0;
        mtGameModeWord = c.mode;
        mtMode5 = {};
        mtMode5.subMode = c.subMode;
        mtMode5.task = c.task;
        spSetupCorner();
        if (c.posted) {
            EXPECT_EQ(CornerPostDefenders[0], 14);
            EXPECT_EQ(CornerPostDefenders[1], 13);
            EXPECT_EQ(int(mtPersons[13].markTarget), 0);
            EXPECT_FLOAT_EQ(mtPersons[13].targetX, 13369.0f);
            EXPECT_FLOAT_EQ(mtPersons[13].targetZ, 835.0f);
        } else {
            EXPECT_EQ(CornerPostDefenders[0], 0);
            EXPECT_EQ(CornerPostDefenders[1], 0);
            EXPECT_EQ(int(mtPersons[13].markTarget), 5) << "nobody posted, his mark kept";
        }
        mtGameModeWord = 0;
    }
    mtMode5 = {};
}

// A thrower from the forward line gives way to his side's second active
// person; with mode five's option word set (its lock on the set-piece
// people) only when that one's motion is running, else the forward stays.
// Outside mode five, or without the option, an idle second still takes over.
TEST_F(CornerPos, ThrowInForwardGivesWayToTheSecondActiveUnlessModeFiveLocksHim) {
    struct Case {
        const char* what;
        uint32_t mode, option;
        bool secondMoving;
        uint8_t slot;
        int want;
    } cases[] = {
        {"a forward, any mode", 0, 0, true, 30, 6},
        {"idle second outside mode five", 0, 1, false, 30, 6},
        {"idle second, mode five without its option", 5, 0, false, 30, 6},
        {"idle second, mode five locked", 5, 1, false, 30, 10},
        {"moving second, mode five locked", 5, 1, true, 30, 6},
        {"slot 29 is the forward line", 0, 0, true, 29, 6},
        {"a midfielder throws himself", 0, 0, true, 28, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mtGameModeWord = c.mode;
        mtMode5 = {};
        mtMode5.specialTask = c.option;
        mtPersons[10].formationPos = c.slot;
        taiSideActivePair[0][0] = 3;
        taiSideActivePair[0][1] = 6;
        mtPersons[6].motion->active = c.secondMoving ? 1 : 0;
        EXPECT_EQ(spThrowInForwardGivesWay(10), c.want);
        mtPersons[6].motion->active = 1;
    }
    // The other side's forward gives way to that side's own second.
    mtGameModeWord = 0;
    mtPersons[20].formationPos = 31;
    taiSideActivePair[1][0] = 14;
    taiSideActivePair[1][1] = 19;
    EXPECT_EQ(spThrowInForwardGivesWay(20), 19);
    // No second active person (none or 0): the forward keeps it.
    mtPersons[10].formationPos = 30;
    for (const uint8_t none : {uint8_t(MT_PERSON_NONE), uint8_t(0)}) {
        taiSideActivePair[0][1] = none;
        EXPECT_EQ(spThrowInForwardGivesWay(10), 10) << int(none);
    }
    mtMode5 = {};
}

TEST_F(CornerPos, PenaltyTargetsInsideTheAreaStandAtItsEdge) {
    mtSetSeqState(SEQ_1_SITUATION, SIT_24_PENALTY);
    SetPieceKicker = 9;  // side 0: the spot at +10649
    for (int i = 2; i <= 22; i++) {
        if (i == 12) continue;
        mtPersons[i].formationPos = 24;  // blended 9/10 towards the spot
        mtPersons[i].targetX = 0.0f;
    }
    spPlaceForPenalty(4);
    const float attackX = mtPersons[4].targetX, attackZ = mtPersons[4].targetZ;
    spPlaceForPenalty(16);
    const float defendX = mtPersons[16].targetX;
    EXPECT_NE(attackX, 0.0f) << "the move keeps its destination";
    // Both land on the area's edge (or are pushed out of the ball's circle,
    // which may be along a slant: the distance counts, not its x).
    EXPECT_TRUE(attackX == 9065.0f || std::hypot(attackX - 10649.0f, attackZ) >= 2400.0f) << attackX << "," << attackZ;
    EXPECT_LT(attackX, 10649.0f) << "pushed out on his own side of the spot, never past it";
    EXPECT_LE(std::fabs(defendX), 10649.0f);
    EXPECT_TRUE(std::fabs(defendX) < 9241.0f || std::fabs(mtPersons[16].targetZ) >= 2344.0f * 0.8f);
}

TEST_F(CornerPos, ThrowInTakerOfAForwardSlotGivesWayToTheSecondActive) {
    mtSetSeqState(SEQ_1_SITUATION, SIT_3_THROW_IN);
    RestartPoint[0] = 2000.0f;
    RestartPoint[2] = 8729.0f;
    SetPieceKicker = 10;
    mtPersons[10].formationPos = 30;
    taiSideActivePair[0][0] = 3;
    taiSideActivePair[0][1] = 6;
    spPickThrowInTaker();
    EXPECT_NE(SetPieceKicker, 10) << "a forward never throws";
    EXPECT_GE(SetPieceKicker, 2);
    EXPECT_LE(SetPieceKicker, 11);
}

TEST_F(CornerPos, KickerUnfitCases) {
    struct Case { const char* what; int person; void (*set)(PersonRecord&); bool unfit; } cases[] = {
        {"fit", 6, [](PersonRecord&) {}, false},
        {"a keeper", 12, [](PersonRecord&) {}, true},
        {"no motion", 6, [](PersonRecord& p) { p.motion->active = 0; }, true},
        {"in state 70", 6, [](PersonRecord& p) { p.actionState = ACT_70_FOULED_PLAYER; }, true},
        {"unusable", 6, [](PersonRecord& p) { mtPersonSquad(&p)->usable = 0; }, true},
    };
    for (const Case& c : cases) {
        PersonRecord& p = mtPersons[c.person];
        c.set(p);
        EXPECT_EQ(spKickerUnfit(c.person), c.unfit) << c.what;
        p.motion->active = 1;
        p.actionState = ACT_1_RUN;
        mtPersonSquad(&p)->usable = 1;
    }
}

TEST_F(CornerPos, ThrowInPlacesKeepersTakerAndStaysOnThePitch) {
    throwIn();
    takerPlace = MT_PERSON_NONE;
    PersonRecord& referee = mtPersons[0];
    referee.behaviour = BEH_39_MARK;
    referee.targetX = 123.0f;
    referee.targetZ = -45.0f;
    spSetupThrowIn();
    EXPECT_EQ(int(referee.behaviour), int(BEH_39_MARK)) << "the set-up walks the 22 players only";
    EXPECT_FLOAT_EQ(referee.targetX, 123.0f);
    EXPECT_FLOAT_EQ(referee.targetZ, -45.0f);
    float sx = 0.0f, sz = 0.0f;
    taiGetRestartSpot(&sx, &sz, SetPieceKicker);
    const PersonRecord& k = mtPersons[SetPieceKicker];
    EXPECT_LE(std::fabs(k.targetX - sx), 1420.0f) << "the taker's target is the spot, give or take his spread";
    for (int i = 1; i <= 22; i++) {
        EXPECT_EQ(mtPersons[i].behaviour, BEH_3_THROW_IN) << i;
        EXPECT_LE(std::fabs(mtPersons[i].targetX), 13209.0f + 1420.0f) << i;
        EXPECT_LE(std::fabs(mtPersons[i].targetZ), 8729.0f + 1420.0f) << i;
    }
    EXPECT_EQ(takerPlace, SetPieceKicker - 1);
    spPlaceForThrowIn(12);
    EXPECT_FLOAT_EQ(MarkPointX, 13209.0f);
    spPlaceForThrowIn(SetPieceKicker);
    EXPECT_FLOAT_EQ(MarkPointX, sx);
    EXPECT_FLOAT_EQ(MarkPointZ, sz);
}

// A throw-in's short runners (behaviour steps 3 and 4) offer themselves 2048
// from the spot, its back runners (steps 7 and 8) stand 3328 from it towards
// their own penalty spot.
TEST_F(CornerPos, ThrowInRunnersStandTheirDistanceFromTheSpot) {
    throwIn();
    struct Case {
        uint8_t sub;
        float distance;
        bool towardsOwnGoal;
    };
    const Case cases[] = {{3, 2048.0f, false}, {4, 2048.0f, false}, {7, 3328.0f, true}, {8, 3328.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.sub));
        PersonRecord& p = mtPersons[8];
        p.behaviour = BEH_3_THROW_IN;
        p.behaviourSub = c.sub;
        spPlaceForThrowIn(8);
        float sx = 0.0f, sz = 0.0f;
        taiGetRestartSpot(&sx, &sz, SetPieceKicker);
        const float dx = MarkPointX - sx, dz = MarkPointZ - sz;
        EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), c.distance, 0.75f);
        if (c.towardsOwnGoal) {
            // Along the line to the penalty spot of his own half.
            const float ox = -mtSideBitSign(&p) * 10649.0f - sx, oz = -sz;
            const float cross = dx * oz - dz * ox;
            // Within the angle step (1/100 of the distance).
            EXPECT_NEAR(cross / std::sqrt(ox * ox + oz * oz), 0.0f, 0.01f * c.distance) << "on the line to the own penalty spot";
            EXPECT_GT(dx * ox + dz * oz, 0.0f) << "towards it";
        }
    }
}

// Level with the penalty spots the line to the own penalty spot runs along
// x: the back runner stands exactly 3328 behind the spot. Outside a restart
// with a spot of its own the taker's target is the spot.
TEST_F(CornerPos, ThrowInBackRunnerStandsExactly3328BehindASpotOnTheAxis) {
    mtSetSeqState(SEQ_1_SITUATION, SIT_5_INTERRUPTION);
    SetPieceKicker = 6;
    mtPersons[6].targetX = 2000.0f;
    mtPersons[6].targetZ = 0.0f;
    for (const int person : {8, 17}) {  // one of each side: the own penalty spot at -10649 s
        PersonRecord& p = mtPersons[person];
        p.behaviour = BEH_3_THROW_IN;
        p.behaviourSub = 7;
        spPlaceForThrowIn(person);
        EXPECT_FLOAT_EQ(MarkPointX, 2000.0f - 3328.0f * mtSideBitSign(&p)) << "person " << person;
        EXPECT_FLOAT_EQ(MarkPointZ, 0.0f) << "person " << person;
    }
}

// The side taking the throw, with the spot within a quarter of the length
// from halfway: a back slot (5) only blends a tenth towards the spot in x
// and z; a forward (slot 30) pushes up 1024 and 512 a tactic level and
// blends his z a tenth towards the mirrored spot z, his x not at all. Both
// then have |z| beyond 5160 drawn in by |x| on the 0..10 scale.
TEST_F(CornerPos, ThrowInAttackersPushUpAndBlendTowardsTheSpot) {
    throwIn();
    float sx = 0.0f, sz = 0.0f;
    taiGetRestartSpot(&sx, &sz, SetPieceKicker);
    auto lerp10 = [](float a, float b, float t) { return ((10.0f - t) * a + t * b) * 0.1f; };
    PersonRecord& p = mtPersons[8];
    const float s = mtSideBitSign(&p);
    const uint8_t level = SideTacticLevel[p.team & 1];
    SideTacticLevel[p.team & 1] = 2;
    p.behaviour = BEH_1_CORNER_SETUP;  // no runner step, no marking
    for (const uint8_t slot : {uint8_t(5), uint8_t(30)}) {
        SCOPED_TRACE(int(slot));
        p.formationPos = slot;
        taiPlacePerson(8);
        float x = aiPointX, z = aiPointZ;
        if (slot < 29) {
            x = lerp10(x, sx, 1.0f);
            z = lerp10(z, sz, 1.0f);
        } else {
            x += (1024.0f + 512.0f * 2) * s;
            z = lerp10(z, -sz, 1.0f);
        }
        if (std::fabs(z) > 5160.0f) z = lerp10(z, std::copysign(5160.0f, z), float(int(std::fabs(x) * 10.0f / 13465.0f)));
        spPlaceForThrowIn(8);
        EXPECT_NEAR(MarkPointX, std::clamp(x, -13417.0f, 13417.0f), 0.05f);
        EXPECT_NEAR(MarkPointZ, std::clamp(z, -8681.0f, 8681.0f), 0.05f);
    }
    SideTacticLevel[p.team & 1] = level;
}

// The side not taking the throw: a midfield slot (10-14) is drawn towards his
// side's rear line by his role class, the set pieces' class of the first
// role byte (selector 0): half the way for class 0, a fifth for class 1,
// not at all for class 2; the second role byte plays no part. Before the
// final tenth towards the spot x, so with x2 the class-2 place:
// x0 = x2 / 2 + 0.45 rear + 0.05 spot x, x1 = 0.8 x2 + 0.18 rear + 0.02 spot x.
TEST_F(CornerPos, ThrowInDefendersDrawBackByTheirFirstRoleBytesClass) {
    throwIn();
    float sx = 0.0f, sz = 0.0f;
    taiGetRestartSpot(&sx, &sz, SetPieceKicker);
    PersonRecord& p = mtPersons[16];
    p.behaviour = BEH_1_CORNER_SETUP;  // no runner step, no marking
    p.formationPos = 12;
    const float rear = TeamLines[p.side & 1].rearLine2;
    auto placeX = [&](uint8_t role0, uint8_t role1) {
        p.aiRole[0] = role0;
        p.aiRole[1] = role1;
        spPlaceForThrowIn(16);
        return MarkPointX;
    };
    const float x2 = placeX(4, 0);  // class 2 by the first byte; the second byte would read 0
    struct Case {
        uint8_t role0, role1;
        float want;
    } cases[] = {
        {1, 2, 0.5f * x2 + 0.45f * rear + 0.05f * sx},  // class 0; the second byte reads 2
        {8, 1, 0.5f * x2 + 0.45f * rear + 0.05f * sx},  // class 0; the second byte reads 1
        {3, 0, 0.8f * x2 + 0.18f * rear + 0.02f * sx},  // class 1; the second byte reads 0
        {5, 2, x2},                                     // class 2 either way
    };
    for (const Case& c : cases) EXPECT_NEAR(placeX(c.role0, c.role1), c.want, 0.1f) << int(c.role0) << "," << int(c.role1);
    EXPECT_GT(std::fabs(x2 - rear), 500.0f) << "the rear line lies far enough off to tell the classes apart";
}

// The penalty places each player by the rule: the attacking slot 24 closes
// 9/10 in x and half in z, the defending one a tenth in x with z halved; a
// target in the area goes to its edge (9065 attacking, 9145 defending), any
// other keeps its x; one still within 2520 of the spot is pushed out to 2504
// along the line from the spot through him; |z| below 2344 is then pulled
// 80 % out to it.
TEST_F(CornerPos, PenaltyPlacesEachPlayerByTheRule) {
    mtSetSeqState(SEQ_1_SITUATION, SIT_24_PENALTY);
    SetPieceKicker = 9;  // side 0: the spot at +10649
    const float sx = 10649.0f, sz = 0.0f;
    auto lerp10 = [](float a, float b, float t) { return ((10.0f - t) * a + t * b) * 0.1f; };
    // Formation points spread along the length, every other one on the
    // middle line (z code 52 is the grid's z 0), so some start in the area,
    // some in the ball's circle and some outside both.
    uint8_t saved[2][20];
    std::copy(&FormationPairTable[0][0], &FormationPairTable[0][0] + 40, &saved[0][0]);
    for (int t = 0; t < 2; t++)
        for (int k = 0; k < 10; k++) {
            FormationPairTable[t][k] = uint8_t(10 * k);
            FormationPairTable[t][10 + k] = k % 2 ? 0 : 52;
        }
    int pushed = 0, edge = 0, outside = 0;
    for (int i = 2; i <= 22; i++) {
        if (i == 12) continue;
        SCOPED_TRACE(i);
        PersonRecord& p = mtPersons[i];
        p.formationPos = 24;
        const bool attacking = i <= 11;
        taiPlacePerson(i);
        float x = aiPointX, z = aiPointZ;
        if (attacking) {
            x = lerp10(x, sx, 9.0f);
            z = lerp10(z, sz, 5.0f);
        } else {
            x = lerp10(x, sx, 1.0f);
            z *= 0.5f;
        }
        const bool inArea = std::fabs(z) < 5160.0f && std::fabs(x) >= 9241.0f;
        if (inArea) x = attacking ? 9065.0f : 9145.0f;
        const float d = std::hypot(x - sx, z - sz);
        const bool push = d < 2520.0f;
        float tol = 0.05f;
        if (push) {
            x = sx + 2504.0f * (x - sx) / d;
            z = sz + 2504.0f * (z - sz) / d;
            tol = 40.0f;  // the direction is taken in whole angle steps
        }
        pushed += push;
        edge += inArea && !push;
        outside += !inArea && !push;
        if (std::fabs(z) < 2344.0f) z += (std::copysign(2344.0f, z) - z) * 0.8f;
        spPlaceForPenalty(i);
        EXPECT_NEAR(p.targetX, x, tol);
        EXPECT_NEAR(p.targetZ, z, tol);
    }
    std::copy(&saved[0][0], &saved[0][0] + 40, &FormationPairTable[0][0]);
    EXPECT_GT(pushed, 0) << "some player starts inside the ball's circle";
    EXPECT_GT(edge, 0) << "some player starts in the area, outside the circle";
    EXPECT_GT(outside, 0) << "some player stands outside the area";
}

// The penalty's set-up: every usable person waits; the keepers, both of
// them, stand on their goal lines in the keeper's state, the others stand.
TEST_F(CornerPos, PenaltySetUpSendsBothKeepersToTheirLines) {
    mtSetSeqState(SEQ_1_SITUATION, SIT_24_PENALTY);
    SetPieceKicker = 9;
    for (int i = 1; i <= 22; i++) {
        SquadParamRecord* sq = mtPersonSquad(&mtPersons[i]);
        ASSERT_NE(sq, nullptr) << i;
        sq->usable = 1;
        sq->unavailable = 0;
        mtPersons[i].behaviour = BEH_1_CORNER_SETUP;
    }
    spSetupPenalty();
    for (int i = 1; i <= 22; i++) {
        SCOPED_TRACE(i);
        const PersonRecord& p = mtPersons[i];
        EXPECT_EQ(int(p.behaviour), int(BEH_6_PENALTY_WAIT));
        if (i == 1 || i == 12) {
            EXPECT_FLOAT_EQ(p.targetX, -13305.0f * mtSideBitSign(&p));
            EXPECT_FLOAT_EQ(p.targetZ, 0.0f);
            EXPECT_EQ(int(p.actionState), int(GK_128_FAMILY_BASE));
        } else {
            EXPECT_EQ(int(p.actionState), int(ACT_0_STAND));
        }
    }
}

}  // namespace
