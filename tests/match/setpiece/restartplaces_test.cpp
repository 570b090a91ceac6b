// The restart targets: the clamped setter, the general restart point, the
// keep-away push from the kicker and the player nearest the ball.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "match/ai/behaviour.h"
#include "match/core/behaviours.h"
#include "match/core/later.h"
#include "match/core/openplay.h"
#include "match/core/situation.h"
#include "match/setpiece/restartplaces.h"
#include "match/teamai/formplace.h"
#include <cstdint>
#include "match/teamai/restartzone.h"  // taiRestartRadius, taiPickThrowInRunner
#include "support/passpitch.h"

namespace {

class Placement : public PassPitch {
protected:
    void SetUp() override {
        PassPitch::SetUp();
        SetPieceKicker = SetPiecePartner = MT_PERSON_NONE;
        for (int i = 1; i <= 22; i++) {
            mtPersons[i].formationPos = uint8_t(i <= 11 ? i + 8 : i - 11);
            mtPersons[i].targetX = mtPersons[i].pos[0];
            mtPersons[i].targetZ = mtPersons[i].pos[2];
        }
    }
};

TEST_F(Placement, SetTargetClampsToTheBoundsAndKeepsTheLimitItself) {
    struct Case { int32_t x, z; float wantX, wantZ; } cases[] = {
        {14489, 9753, 14489.0f, 9753.0f},  {-20000, 0, -14489.0f, 0.0f},
        {14490, -9754, 14489.0f, -9753.0f}, {-3, 4, -3.0f, 4.0f},
    };
    for (const Case& c : cases) {
        spSetTarget(4, c.x, c.z);
        EXPECT_FLOAT_EQ(mtPersons[4].targetX, c.wantX) << c.x;
        EXPECT_FLOAT_EQ(mtPersons[4].targetZ, c.wantZ) << c.z;
    }
}

TEST_F(Placement, RestartPointOfKeeperKickerPartnerAndTheTwoSides) {
    mtSetSeqState(SEQ_1_SITUATION, SIT_9_GOAL_KICK);
    RestartPoint[0] = 13600.0f;
    RestartPoint[2] = -4000.0f;
    SetPieceKicker = 12;
    SetPiecePartner = 7;
    spPlaceForRestart(1);
    EXPECT_FLOAT_EQ(MarkPointX, -13209.0f) << "the keeper of the side attacking +x";
    EXPECT_FLOAT_EQ(MarkPointZ, 0.0f);
    spPlaceForRestart(12);
    EXPECT_FLOAT_EQ(MarkPointX, 12217.0f) << "the kicker stands on the spot";
    EXPECT_FLOAT_EQ(MarkPointZ, -2088.0f);
    spPlaceForRestart(7);
    EXPECT_FLOAT_EQ(MarkPointX, 8729.0f) << "the partner by the spot's signs";
    EXPECT_FLOAT_EQ(MarkPointZ, -3516.0f);

    // The other players start from their formation point: the defending side
    // falls back, the other pushes up by slot.
    SideOutOfPossession[mtPersons[5].team & 1] = 0;
    SideOutOfPossession[mtPersons[16].team & 1] = 1;
    mtPersons[2].formationPos = 9;   // a back-line slot of the side taking the kick
    mtPersons[8].formationPos = 30;  // a forward keeps his z on the far side
    // Persons 5 and 8 have their formation places on the far side (z code 89).
    uint8_t savedCodes[2][20];
    std::memcpy(savedCodes, FormationPairTable, sizeof savedCodes);
    for (int i : {5, 8}) FormationPairTable[mtPersons[i].team & 1][10 + (i - 2) % 11 % 10] = 89;
    struct Case { int person; } cases[] = {{5}, {3}, {2}, {8}, {16}, {14}};
    for (const Case& c : cases) {
        const PersonRecord& p = mtPersons[c.person];
        const float s = p.side ? -1.0f : 1.0f;
        taiPlacePerson(c.person);
        float x = aiPointX, z = aiPointZ;  // his formation point
        if (SideOutOfPossession[p.team & 1]) {
            x = mtLerp10(x - s * 4864.0f, -6732.5f * s, 2);
            z *= 0.8f;
            if (p.formationPos >= 10) x = mtLerp10(x, -6732.5f * s, 2);
        } else if (p.formationPos <= 9) {
            x += s * 4608.0f;
        } else {
            x += s * 5376.0f;
            if (p.formationPos <= 28 && (z >= 0.0f) != (RestartPoint[2] >= 0.0f)) z *= 0.5f;
        }
        if (std::fabs(std::trunc(x)) > 13417.0f) x = x < 0.0f ? -13417.0f : 13417.0f;
        if (std::fabs(std::trunc(z)) > 8681.0f) z = z < 0.0f ? -8681.0f : 8681.0f;
        spPlaceForRestart(c.person);
        EXPECT_FLOAT_EQ(MarkPointX, x) << c.person;
        EXPECT_FLOAT_EQ(MarkPointZ, z) << c.person;
    }
    std::memcpy(FormationPairTable, savedCodes, sizeof savedCodes);
}

TEST_F(Placement, SeparateFromKickerPushesOntoTheRadiusAndOffTheSpotsLine) {
    mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
    RestartPoint[0] = 2000.0f;
    RestartPoint[2] = 1000.0f;
    SetPieceKicker = 5;
    const int32_t r = taiRestartRadius(16);
    struct Case { const char* what; int person; float x, z, wantX, wantZ; } cases[] = {
        {"level with the spot: 768 towards +z, then out of the circle", 16, 6000.0f, 1000.0f, 6000.0f, 1768.0f},
        {"just under the spot's z goes 768 below it", 17, 6000.0f, 999.5f, 6000.0f, 232.0f},
        {"clamped to the push's bounds", 18, 14000.0f, -9000.0f, 13081.0f, -8729.0f},
    };
    for (const Case& c : cases) {
        mtPersons[c.person].targetX = c.x;
        mtPersons[c.person].targetZ = c.z;
    }
    // One inside the circle straight along +x of the spot.
    mtPersons[19].targetX = 2100.0f;
    mtPersons[19].targetZ = 1000.0f + 768.0f;
    const uint32_t a = mtAngleTo(2000.0f, 1000.0f, 2100.0f, 1768.0f);
    spSeparateFromKicker();
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(mtPersons[c.person].targetX, c.wantX) << c.what;
        EXPECT_FLOAT_EQ(mtPersons[c.person].targetZ, c.wantZ) << c.what;
    }
    EXPECT_FLOAT_EQ(mtPersons[19].targetX, float(int32_t(2000.0f + float(mtCosMul(a, r)))));
    EXPECT_FLOAT_EQ(mtPersons[19].targetZ, float(int32_t(1000.0f + float(mtNegSinMul(a, r)))));
    EXPECT_FLOAT_EQ(mtPersons[5].targetX, mtPersons[5].pos[0]) << "the kicker keeps his target";
    EXPECT_FLOAT_EQ(mtPersons[1].targetX, mtPersons[1].pos[0]) << "so do the keepers";
}

TEST_F(Placement, NearestToBallKeepsTheEarlierOnATie) {
    pitch::ballStill(0.0f, 0.0f);
    for (int i = 1; i <= 22; i++) place(i, 9000.0f, 9000.0f);
    place(6, 300.0f, 400.0f);   // 500 away
    place(15, -400.0f, 300.0f); // 500 away too
    spMarkNearestToBall();
    EXPECT_EQ(NearestToBallPerson, 6);
    place(15, -400.0f, 299.0f);  // a little nearer
    spMarkNearestToBall();
    EXPECT_EQ(NearestToBallPerson, 15);
}

// Before everyone is placed, the taker of a restart without a spot of its own
// starts from where he stands while his motion runs; standing still (or with
// no motion at all) he keeps the target he had.
TEST_F(Placement, PlaceAllStartsTheTakerWhereHeStandsOnlyWhileHisMotionRuns) {
    struct Case { const char* what; bool hasMotion; uint8_t active; float wantX, wantZ; };
    const Case cases[] = {
        {"his motion runs", true, 1, 3000.0f, 1000.0f},
        {"his motion stands", true, 0, 1234.0f, -567.0f},
        {"no motion", false, 0, 1234.0f, -567.0f},
    };
    for (const Case& c : cases) {
        SetUp();
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);  // no restart spot
        SetPieceKicker = 5;
        PersonRecord& p = mtPersons[5];
        p.pos[0] = 3000.0f;
        p.pos[2] = 1000.0f;
        p.targetX = 1234.0f;
        p.targetZ = -567.0f;
        motions[5].active = c.active;
        if (!c.hasMotion) p.motion = nullptr;
        spPlaceAllForRestart();
        EXPECT_FLOAT_EQ(p.targetX, c.wantX) << c.what;
        EXPECT_FLOAT_EQ(p.targetZ, c.wantZ) << c.what;
        EXPECT_EQ(p.behaviour, BEH_4_RESTART_PLACE) << c.what;
        p.motion = &motions[5];
    }
}

// The markers start afresh at every restart: nobody keeps the mark of the
// last one, the keepers neither; with no attacker a threat nobody is given a
// new one and every target stays. Mode five marks nobody and forgets nothing.
TEST_F(Placement, MarkersForgetTheLastRestartsMarks) {
    mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
    RestartPoint[0] = 2000.0f;
    RestartPoint[2] = 1000.0f;
    for (const uint16_t mode : {uint16_t(5), uint16_t(0)}) {
        mtGameModeWord = mode;
        float tx[23], tz[23];
        for (int i = 1; i <= 22; i++) {
            mtPersons[i].threatLevel = 0;
            mtPersons[i].markTarget = uint8_t(i <= 11 ? 14 : 3);
            tx[i] = mtPersons[i].targetX;
            tz[i] = mtPersons[i].targetZ;
        }
        spPlaceMarkers();
        for (int i = 1; i <= 22; i++) {
            EXPECT_EQ(mtPersons[i].markTarget, mode == 5 ? (i <= 11 ? 14 : 3) : 0) << "mode " << mode << " person " << i;
            EXPECT_FLOAT_EQ(mtPersons[i].targetX, tx[i]) << "mode " << mode << " person " << i;
            EXPECT_FLOAT_EQ(mtPersons[i].targetZ, tz[i]) << "mode " << mode << " person " << i;
        }
    }
    mtGameModeWord = 0;
}

}  // namespace

namespace {

// The side defending a restart falls back 4864 and then a fifth of the way to
// its own quarter line (6732.5 from the middle), the back slots (formation
// place 10 on) a fifth more; their z closes in by a fifth. Taken for the side
// attacking +x, whose places stay inside the pitch's bounds.
TEST_F(Placement, TheDefendingSideFallsBackTowardItsOwnQuarter) {
    mtSetSeqState(SEQ_1_SITUATION, SIT_9_GOAL_KICK);
    RestartPoint[0] = 13600.0f;
    RestartPoint[2] = -4000.0f;
    SetPieceKicker = 12;
    SetPiecePartner = 14;
    mtPersons[4].formationPos = 5;  // a front slot
    SideOutOfPossession[mtPersons[3].team & 1] = 1;
    for (const int person : {2, 3, 4}) {  // formation places 10, 11 and 5
        const PersonRecord& p = mtPersons[person];
        ASSERT_EQ(p.side, 0);
        taiPlacePerson(person);
        const float fx = aiPointX, fz = aiPointZ;
        float x = (0.8f * (fx - 4864.0f) + 0.2f * -6732.5f);
        if (p.formationPos >= 10) x = 0.8f * x + 0.2f * -6732.5f;
        ASSERT_LT(std::fabs(x), 13417.0f) << person << ": a place the bounds leave alone";
        spPlaceForRestart(person);
        EXPECT_NEAR(MarkPointX, x, 0.01f) << person;
        EXPECT_NEAR(MarkPointZ, fz * 0.8f, 0.01f) << person;
    }
}

}  // namespace
