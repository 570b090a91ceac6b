// The foul stoppage's places and walk-off directions: the offender's home
// place, the sent-off offender's walk to the touchline, the bends round the
// referee and the victim, and the packed ability flag.
#include <gtest/gtest.h>

#include "match/core/angles.h"
#include "match/core/foul.h"
#include "match/core/later.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/placement.h"
#include "runtime/motion.h"
#include "support/formationcodes.h"
#include "support/reset.h"

namespace {

constexpr int kOffender = 3, kVictim = 15;

class FoulPlaces : public ::testing::Test {
protected:
    MotionCtrl motion[23]{};
    FormationCodes codes;
    void SetUp() override {
        c9Reset();
        FormationCodes::lineUp(0);  // the bystanders' free-kick places lie on the pitch
        scrSceneStateReset();
        scrBindActors();
        for (int i = 0; i < 23; i++) {
            mtPersons[i] = PersonRecord{};
            mtPersons[i].index = uint8_t(i);
            mtPersons[i].team = mtPersons[i].side = i >= 12 ? 1 : 0;
            mtPersons[i].squadSlot = uint8_t(i >= 12 ? i - 12 : i - 1);
            motion[i] = MotionCtrl{};
            motion[i].active = 1;
            mtPersons[i].motion = &motion[i];
            // Everybody far out of the way unless a case puts him near.
            mtPersons[i].pos[0] = -9000.0f;
            mtPersons[i].pos[2] = -6000.0f;
        }
        SetPieceKicker = kOffender;
        SetPiecePartner = kVictim;
        RestartPoint[0] = RestartPoint[1] = RestartPoint[2] = 0.0f;  // mid pitch: no penalty
        refHeldRestartFlag = 0;
    }
    void TearDown() override {
        for (PersonRecord& p : mtPersons) p.motion = nullptr;
        refFoul.cls = 0;
    }
    static void at(int person, float x, float z) {
        mtPersons[person].pos[0] = x;
        mtPersons[person].pos[2] = z;
    }
};

TEST_F(FoulPlaces, TheSentOffOffenderHeadsForTheTouchlineRoundTheOthers) {
    struct Case { const char* what; uint8_t cls; uint8_t yellows; float ox, refX, refZ, vicX, vicZ; uint8_t active; int32_t want; };
    const Case kCases[] = {
        {"red card, nobody in the way", 4, 0, 0, -9000, -6000, -9000, -6000, 1, 49152},
        {"second yellow", 3, 2, 0, -9000, -6000, -9000, -6000, 1, 49152},
        // The referee ahead, the centre spot behind him on the positive side: a quarter turn back.
        {"referee ahead, inactive", 4, 0, 0, 0, 2000, -9000, -6000, 0, 32768},
        {"referee ahead, active: not out over the line", 4, 0, 0, 0, 2000, -9000, -6000, 1, 49152},
        {"referee ahead on the -x half", 4, 0, -5000, -5000, 2000, -9000, -6000, 0, 32768},
        // Centre spot on the negative side: a quarter turn on, past 65535.
        {"referee ahead on the +x half", 4, 0, 5000, 5000, 2000, -9000, -6000, 0, 65536},
        // The victim ahead: bent 12288 away; an active offender keeps a d above 32768.
        {"victim ahead", 4, 0, 0, -9000, -6000, 0, 3000, 1, 36864},
    };
    for (const Case& c : kCases) {
        refFoul.cls = c.cls;
        mtSquad[mtPersons[kOffender].squadSlot].yellowCards = c.yellows;
        at(kOffender, c.ox, 0.0f);
        at(0, c.refX, c.refZ);
        at(kVictim, c.vicX, c.vicZ);
        motion[kOffender].active = c.active;
        EXPECT_EQ(scrFoulLeaveDirection(scrGetContext(kOffender)), c.want) << c.what;
        EXPECT_EQ(mtPersons[kOffender].targetX, c.ox) << c.what;
        EXPECT_EQ(mtPersons[kOffender].targetZ, 8729.0f) << c.what;
    }
}

TEST_F(FoulPlaces, AnOffenderWhoStaysGoesToHisHomePlace) {
    refFoul.cls = 3;
    mtSquad[mtPersons[kOffender].squadSlot].yellowCards = 1;  // a first yellow: he stays
    at(kOffender, 100.0f, 50.0f);
    SceneContext* c = scrGetContext(kOffender);
    float hx, hz;
    scrHomePlace(c, &hx, &hz);
    const int32_t d = scrFoulLeaveDirection(c);
    EXPECT_EQ(mtPersons[kOffender].targetX, hx);
    EXPECT_EQ(mtPersons[kOffender].targetZ, hz);
    EXPECT_EQ(d, int32_t(mtAngleTo(100.0f, 50.0f, hx, hz)));
    // The same place from the pick itself.
    mtPersons[kOffender].targetX = mtPersons[kOffender].targetZ = 0.0f;
    scrFoulPickPlace(c);
    EXPECT_EQ(mtPersons[kOffender].targetX, hx);
}

TEST_F(FoulPlaces, BystandersBendRoundTheOffender) {
    refFoul.cls = 1;
    // Person 7 walks to his free-kick place; the offender stands right on his way.
    // He and the victim keep their formation x codes but stand on the centre
    // line's z code: the walks run along the x axis, so a person put 500 along
    // one stands exactly on its direction, not a rounding to either side.
    FormationCodes::place(7, formationCodeX(0, 5), 52);
    FormationCodes::place(kVictim, formationCodeX(1, 2), 52);
    SceneContext* c = scrGetContext(7);
    at(7, 0.0f, 0.0f);
    at(0, 0.0f, -8000.0f);  // referee and victim behind him
    at(kVictim, 0.0f, -8000.0f);
    scrFoulPickPlace(c);
    const float tx = mtPersons[7].targetX, tz = mtPersons[7].targetZ;
    const uint32_t straight = mtAngleTo(0.0f, 0.0f, tx, tz);
    motion[7].active = 0;  // no edge turn
    EXPECT_EQ(scrFoulLeaveDirection(c), int32_t(straight));
    at(kOffender, float(mtCosMul(straight, 500)), float(mtNegSinMul(straight, 500)));
    const int32_t bent = scrFoulLeaveDirection(c);
    EXPECT_TRUE(bent == int32_t(straight) - 12288 || bent == int32_t(straight) + 12288) << bent << " from " << straight << " to " << tx << "," << tz;
    EXPECT_NE(tx, 0.0f);
    // The offender himself is not bent round himself, the victim not round himself.
    at(kOffender, 0.0f, -8000.0f);
    at(kVictim, float(mtCosMul(straight, 500)), float(mtNegSinMul(straight, 500)));
    EXPECT_NE(scrFoulLeaveDirection(c), int32_t(straight));
    SceneContext* v = scrGetContext(kVictim);
    motion[kVictim].active = 0;
    scrFoulPickPlace(v);
    EXPECT_EQ(scrFoulLeaveDirection(v), int32_t(mtAngleTo(mtPersons[kVictim].pos[0], mtPersons[kVictim].pos[2],
                                                            mtPersons[kVictim].targetX, mtPersons[kVictim].targetZ)));
}

TEST_F(FoulPlaces, Flag21IsBit21OfThePackedAbilityWord) {
    struct Case { uint32_t word; int want; };
    const Case kCases[] = {{0, 0}, {1u << 21, 1}, {1u << 20, 0}, {1u << 22, 0}, {0xFFFFFFFFu, 1}};
    SquadParamRecord& r = mtSquad[mtPersons[kOffender].squadSlot];
    for (const Case& c : kCases) {
        r.ability[9] = c.word;
        EXPECT_EQ(scrPersonFlag21(scrGetContext(kOffender)), c.want) << std::hex << c.word;
    }
}

}  // namespace
