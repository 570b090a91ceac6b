// Mode five's match routines: the participation mask, the benches of the
// persons an attempt leaves out, the corner spot of the corner attempts and
// the side counts.
#include <gtest/gtest.h>

#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/modefive.h"
#include "match/teamai/modefive.h"
#include "match/teamai/predicates.h"
#include "render/pending_restart.h"
#include "support/passpitch.h"

namespace {

// Checks mode five's team routines by writing the shared globals directly and reading back
// positions, states and counts. SetUp clears the mode record, the bench flag and both
// participation masks after the base set-up, so a test begins with no slot enabled. Tests that
// depend on the mode call modeFive first, since the park, count and corner routines take their
// mode from globals rather than arguments.
class ModeFiveMatch : public PassPitch {
protected:
    void SetUp() override {
        PassPitch::SetUp();
        mtMode5 = {};
        fxInterimStadiumBench = 0;
        Mode5ParticipationMask[0] = Mode5ParticipationMask[1] = 0;
    }
    void TearDown() override {
        mtMode5 = {};
        fxInterimStadiumBench = 0;
        PassPitch::TearDown();
    }
    static void modeFive(uint32_t subMode, uint32_t subKind) {
        mtGameModeWord = 5;
        mtMode5SetSubMode(subMode);
        mtMode5SetSubKind(subKind);
    }
};

TEST_F(ModeFiveMatch, SlotMaskSetsClearsAndReadsBitsPerTeam) {
    taiMode5SetSlotEnabled(1, 3, 1);
    EXPECT_NE(taiMode5IsSlotEnabled(1, 3), 0u);
    EXPECT_EQ(taiMode5IsSlotEnabled(0, 3), 0u) << "the other team's mask is its own";
    taiMode5SetSlotEnabled(1, 3, 0);
    EXPECT_EQ(taiMode5IsSlotEnabled(1, 3), 0u);
    taiMode5SetAllSlots(0, 1);
    for (int b = 0; b < 11; b++) EXPECT_NE(taiMode5IsSlotEnabled(0, b), 0u) << b;
    taiMode5SetAllSlots(0, 0);
    EXPECT_EQ(Mode5ParticipationMask[0], 0);
    // 0x5 sets bits 0 and 2, so slot 2 reads as enabled and slot 1 between them does not.
    taiMode5SetSlotMask(1, 0x5);
    EXPECT_NE(taiMode5IsSlotEnabled(1, 2), 0u);
    EXPECT_EQ(taiMode5IsSlotEnabled(1, 1), 0u);
    EXPECT_EQ(taiMode5IsSlotEnabled(1, 40), 0u) << "a bit past the mask names nobody";
    // Shifting a 32-bit value by 40 is undefined in C++, so the write has to be dropped: the mask
    // must still be 0x5.
    taiMode5SetSlotEnabled(1, 40, 1);
    EXPECT_EQ(Mode5ParticipationMask[1], 0x5);
}

TEST_F(ModeFiveMatch, BenchPlacesBySideSubModeAndScene) {
    // Places are 200 apart, counted from the side's first person. Person 14 is two places after
    // 12, giving 2752 + 400; person 4 is three after 1, giving -2752 - 600. In sub-mode 1 both
    // sides start from 1280 and spread in opposite directions, and the stadium flag no longer
    // changes z or seating.
    struct Case { int person; uint32_t subMode; uint8_t stadium; float x, z; int seated; } cases[] = {
        {14, 0, 0, 2752.0f + 400.0f, 9600.0f, 0},   // attackFlip set, third of its side
        {12, 0, 1, 2752.0f, 10176.0f, 1},
        {1, 0, 0, -2752.0f, 9600.0f, 0},
        {4, 0, 0, -2752.0f - 600.0f, 9600.0f, 0},
        {4, 1, 1, 1280.0f - 600.0f, 9497.0f, 0},    // sub-mode 1: one bench for both, standing
        {15, 1, 0, 1280.0f + 600.0f, 9497.0f, 0},
    };
    for (const Case& c : cases) {
        modeFive(c.subMode, 0);
        fxInterimStadiumBench = c.stadium;
        EXPECT_FLOAT_EQ(taiMode5ParkX(c.person), c.x) << c.person << " sub-mode " << c.subMode;
        EXPECT_FLOAT_EQ(taiMode5ParkZ(c.person), c.z) << c.person;
        EXPECT_EQ(taiMode5ParkSeated(c.person), c.seated) << c.person;
    }
}

TEST_F(ModeFiveMatch, PlayersLeftOutOfTheAttemptGoToTheBench) {
    modeFive(0, 1);
    taiMode5SetSlotMask(0, 0x3);  // persons 1 and 2 take part
    taiMode5SetSlotMask(1, 0x1);  // person 12
    taiMode5ParkDisabled();
    for (int i = 1; i <= 22; i++) {
        const bool takesPart = i == 1 || i == 2 || i == 12;
        // Comparing two booleans checks both directions: those left out must be in state 255, and
        // those taking part must not be.
        EXPECT_EQ(mtPersons[i].actionState == 255, !takesPart) << i;
        if (takesPart) continue;
        EXPECT_FLOAT_EQ(mtPersons[i].pos[0], taiMode5ParkX(i)) << i;
        EXPECT_FLOAT_EQ(mtPersons[i].pos[2], 9600.0f) << i;
        EXPECT_EQ(mtPersons[i].facing, 16384) << i;
        EXPECT_EQ(mtPersons[i].motion->motionId, 447) << i;
    }
    EXPECT_EQ(taiCountSideOnPitch(0), 2);
    EXPECT_EQ(taiCountSideOutfieldOnPitch(0), 1);
    EXPECT_EQ(taiCountSideOnPitch(1), 1);
    EXPECT_EQ(taiCountSideOutfieldOnPitch(1), 0);
    EXPECT_EQ(taiCountSideEnabled(0), 2);
    fxInterimStadiumBench = 1;
    // Person 2 was still playing, so this second call is what benches him, now with the seated
    // motion.
    taiMode5SetSlotMask(0, 0x1);
    taiMode5ParkDisabled();
    EXPECT_EQ(mtPersons[2].motion->motionId, 1111) << "seated on a bench with seats";
}

TEST_F(ModeFiveMatch, SideCountsAskMotionStateSlotAndEnabled) {
    // Persons 2 to 9 hold the eight defence slots; 10 and 11 are outfield players but not
    // defenders.
    for (int i = 1; i <= 11; i++) mtPersons[i].formationPos = uint8_t(i == 1 ? 0 : i);  // slots 2..9 defence
    EXPECT_EQ(taiCountSideOnPitch(0), 11);
    EXPECT_EQ(taiCountSideOutfieldOnPitch(0), 10);
    EXPECT_EQ(taiCountSideDefenders(0), 8);
    EXPECT_EQ(taiCountSideEnabled(0), 11);
    mtPersons[3].actionState = 255;
    // An inactive motion removes person 4 from every count, while state 255 leaves person 3 in the
    // enabled one: 11 - 1 = 10.
    motions[4].active = 0;
    EXPECT_EQ(taiCountSideOnPitch(0), 9);
    EXPECT_EQ(taiCountSideDefenders(0), 6);
    EXPECT_EQ(taiCountSideEnabled(0), 10) << "state 255 still counts as enabled";
    mtPersons[1].actionState = 255;
    EXPECT_EQ(taiCountSideOutfieldOnPitch(0), 8) << "the keeper is no outfield player";
    modeFive(0, 1);
    // 0x20 is bit 5, person 6. With person 4 already out, 11 - 2 = 9.
    taiMode5SetSlotMask(0, 0x7FF & ~0x20u);  // person 6 left out
    EXPECT_EQ(taiCountSideEnabled(0), 9);
}

TEST_F(ModeFiveMatch, CornerAttemptsPutTheSpotOnTheirCornerAndOthersLeaveIt) {
    struct Case { uint32_t kind; float x, z; } cases[] = {
        {3, 13465.0f, -8757.0f}, {4, 13465.0f, 8757.0f}, {2, 100.0f, 200.0f},
    };
    for (const Case& c : cases) {
        modeFive(0, c.kind);
        // Reset on each pass, otherwise kind 2 would inherit the corner written for kind 4.
        RestartPoint[0] = 100.0f;
        RestartPoint[1] = -28.0f;
        RestartPoint[2] = 200.0f;
        taiMode5SetCornerSpot();
        EXPECT_EQ(RestartPoint[0], c.x) << c.kind;
        EXPECT_EQ(RestartPoint[2], c.z) << c.kind;
        EXPECT_EQ(RestartPoint[1], -28.0f) << "the height is kept";
    }
}

TEST_F(ModeFiveMatch, BenchLineAndPassCheck) {
    EXPECT_EQ(taiIsBeforeBenchLine(0, 9589.0f), 1);
    EXPECT_EQ(taiIsBeforeBenchLine(1, 9590.0f), 0);
    EXPECT_EQ(taiMode5CheckPass(7), 1);
}

}  // namespace
