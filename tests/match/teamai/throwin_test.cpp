// The throw-in situation: the thrower's pick, the facing limit, the clear
// area, the ball put into the thrower's hands and the wait until the thrower
// and the receivers are ready.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cmath>

#include "match/core/behaviours.h"
#include "match/core/later.h"
#include "match/core/openplay.h"
#include "match/core/situation.h"
#include "match/camera/tactics/takers.h"
#include "match/setpiece/cornerpos.h"
#include "match/teamai/framesteps.h"
#include "match/teamai/goalframe.h"
#include "match/teamai/throwin.h"
#include "support/passpitch.h"

namespace {

class ThrowIn : public PassPitch {
protected:
    void SetUp() override {
        PassPitch::SetUp();
        mtSetSeqState(SEQ_1_SITUATION, SIT_3_THROW_IN);
        RestartPoint[0] = 3000.0f;
        RestartPoint[2] = 8729.0f;
        SetPieceKicker = 6;
        SetPiecePartner = MT_PERSON_NONE;
        ThrowInFlags = 0;
        for (int i = 1; i <= 22; i++) {
            mtPersons[i].formationPos = uint8_t(i == 1 || i == 12 ? 0 : i <= 11 ? i + 6 : i - 11);
            place(i, i <= 11 ? -2000.0f : 6000.0f, float(i % 11) * 500.0f - 2500.0f);
        }
    }
};

TEST_F(ThrowIn, FacingIsLimitedTo48DegreesOfStraightIntoThePitch) {
    place(6, 3000.0f, 9049.0f);  // on the +z line: straight in is +z towards 0, angle 16384
    struct Case { uint32_t in, want; } cases[] = {
        {16384, 16384}, {16384 + 8738, 16384 + 8738}, {16384 + 8739, 16384 + 8738},
        {0, 16384 - 8738}, {32768, 16384 + 8738}, {16384 - 100, 16384 - 100},
    };
    for (const Case& c : cases) EXPECT_EQ(taiThrowInFacing(6, c.in), c.want) << c.in;
}

TEST_F(ThrowIn, PickSkipsDefendersAndTheWrongFlankAndWeighsTheMiddle) {
    // Slots 7..16 for persons 2..11 (side 0, ball at +z: side-signed z > 0).
    pitch::ballStill(3000.0f, 8729.0f);
    for (int i = 2; i <= 11; i++) place(i, 3000.0f + float(i) * 100.0f, 6000.0f);
    // Person 2 has slot 8 (left flank only): skipped with the ball on +z.
    // Person 3 has slot 9 (right flank): counts.
    mtPersons[3].formationPos = 9;
    place(3, 3000.0f, 8000.0f);  // 729 from the spot (9049 z)... plain distance
    mtPersons[2].formationPos = 8;
    place(2, 3000.0f, 8900.0f);
    EXPECT_EQ(plPickThrowInTaker(6), 3) << "the left-flank slot is skipped";
    // A defender right at the spot is never taken with four or fewer line defenders.
    mtPersons[4].formationPos = 3;
    place(4, 3000.0f, 9000.0f);
    EXPECT_EQ(plPickThrowInTaker(6), 3);
    // A central midfielder counts d x 4/3 + 2048: nearer on the pitch but loses.
    mtPersons[5].formationPos = 12;
    place(5, 3000.0f, 8700.0f);
    EXPECT_EQ(plPickThrowInTaker(6), 3);
    place(5, 3000.0f, 9049.0f);  // d = 0: 2048 against person 3's 1049
    EXPECT_EQ(plPickThrowInTaker(6), 3);
    place(3, 3000.0f, 6900.0f);  // 2149 now
    EXPECT_EQ(plPickThrowInTaker(6), 5);
}

// Defenders (codes up to 9) are in the pick only while the side keeps more
// than four of them on the pitch and the play is in its own half.
TEST_F(ThrowIn, DefendersThrowOnlyWhenMoreThanFourOfThemAndTheFocusIsAtHome) {
    struct Case {
        const char* what;
        float x;                // the spot's x (side 0 attacks +x)
        uint8_t codes[5];       // persons 2..6
        bool fifthOut;          // person 6 has no action state
        int want;
    } cases[] = {
        {"five defenders, at home: the back at the spot", -3000.0f, {1, 2, 3, 4, 5}, false, 4},
        {"a code-9 back counts as the fifth", -3000.0f, {1, 2, 3, 4, 9}, false, 4},
        {"four defenders: the nearest midfielder", -3000.0f, {1, 2, 3, 4, 19}, false, 7},
        {"the fifth off the pitch does not count", -3000.0f, {1, 2, 3, 4, 5}, true, 7},
        {"five defenders, play in the other half", 3000.0f, {1, 2, 3, 4, 5}, false, 7},
    };
    for (const Case& c : cases) {
        SetUp();
        RestartPoint[0] = c.x;
        pitch::ballStill(c.x, 8729.0f);
        for (int i = 2; i <= 11; i++) place(i, c.x + float(i) * 150.0f - 2000.0f, 4000.0f);
        for (int i = 2; i <= 6; i++) mtPersons[i].formationPos = c.codes[i - 2];
        place(4, c.x, 9000.0f);          // a back right at the spot
        place(7, c.x + 500.0f, 7000.0f);  // the nearest of the rest
        mtPersons[7].formationPos = 19;   // either flank, no long-way weight
        if (c.fifthOut) mtPersons[6].actionState = ACT_255_INACTIVE;
        refresh();
        EXPECT_EQ(plPickThrowInTaker(6), c.want) << c.what;
    }
}

TEST_F(ThrowIn, CrowdedWhileAnyoneIsNearTheSpotOrBeyondTheLine) {
    float sx = 0.0f, sz = 0.0f;
    taiGetRestartSpot(&sx, &sz, 6);
    place(6, sx, sz);
    EXPECT_EQ(taiThrowInCrowded(), 0);
    place(14, sx, sz - 1280.0f);  // exactly 1280 in from the thrower: still too near
    EXPECT_EQ(taiThrowInCrowded(), 1);
    place(14, sx, sz - 1281.0f);
    EXPECT_EQ(taiThrowInCrowded(), 0);
    place(15, -9000.0f, -8857.0f);  // beyond the far touch line
    EXPECT_EQ(taiThrowInCrowded(), 1);
    mtPersons[15].actionState = ACT_255_INACTIVE;  // out of play: not counted
    EXPECT_EQ(taiThrowInCrowded(), 0);
}

TEST_F(ThrowIn, GiveBallPutsTheThrowerInStateFourtyFourWithTheBall) {
    float sx = 0.0f, sz = 0.0f;
    taiGetRestartSpot(&sx, &sz, 6);
    place(6, sx, sz);
    const uint32_t seed = mtGetRandomSeed();
    EXPECT_EQ(taiThrowInGiveBall(6), 1);
    EXPECT_NE(mtGetRandomSeed(), seed) << "the idle counter is drawn";
    const PersonRecord& t = mtPersons[6];
    EXPECT_EQ(t.actionState, ACT_44_THROW_IN);
    EXPECT_EQ(t.actionStep, 5);
    EXPECT_EQ(ThrowInTaker, 6);
    EXPECT_EQ(taiGetThrowInTaker(), 6);
    EXPECT_EQ(BallHolder, 6);
    EXPECT_EQ(BallOwner, 6);
    EXPECT_EQ(LastToucherHistory[0], 6);
    EXPECT_EQ(t.markTarget, MT_PERSON_NONE);
    EXPECT_EQ(t.runSpeed, 0);
    EXPECT_LE(mtAngleDiff(t.facing, 16384), 8738u) << "faces into the pitch";
}

TEST_F(ThrowIn, PrepareStartsOnceTheThrowerIsInPlaceAndTheAreaIsClear) {
    float sx = 0.0f, sz = 0.0f;
    taiGetRestartSpot(&sx, &sz, 6);
    place(6, sx, sz);
    mtSetSeqState(SEQ_2_STEP, 9);
    RestartWaitFrames = 0;
    RestartSkipFlag = 0;
    RestartFastSteps = 3;
    taiThrowInPrepare();
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), 9) << "the thrower is not in place yet";
    EXPECT_EQ(RestartWaitFrames, 3u) << "three placement steps this frame";
    mtPersons[6].actionState = ACT_253_STOPPAGE_STAND;
    mtPersons[6].actionStep = 25;
    place(14, sx + 500.0f, sz - 500.0f);
    taiThrowInPrepare();
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), 9) << "somebody stands in the thrower's room";
    place(14, 6000.0f, 0.0f);
    taiThrowInPrepare();
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), 12);
    EXPECT_EQ(RestartFastSteps, 1);
}

TEST_F(ThrowIn, SecondThrowInARowFastForwardsAndStartsAfter750Steps) {
    mtSetSeqState(SEQ_2_STEP, 9);
    RestartWaitFrames = 0;
    mtPersons[6].actionState = ACT_44_THROW_IN;
    // The placement steps everybody, the thrower too, who leaves his pose on
    // this bare pitch after the first step: the skip flag holds the burst.
    RestartSkipFlag = 1;
    const uint32_t frame = mtFrameCounter;
    int frames = 0;
    while (mtGetSeqState(SEQ_2_STEP) == 9 && frames < 10) {
        taiThrowInPrepare();
        frames++;
    }
    EXPECT_EQ(frames, 5) << "187 steps a frame: 748 after four, 935 after five";
    EXPECT_EQ(RestartWaitFrames, 935u);
    EXPECT_EQ(mtFrameCounter - frame, 5u * 186u) << "the frame counter runs with all but the first step";
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), 12);
}

TEST_F(ThrowIn, LongWaitStartsAfterThirtySeconds) {
    mtSetSeqState(SEQ_2_STEP, 9);
    RestartFastSteps = 1;
    RestartWaitFrames = 60 * 30;
    taiThrowInPrepare();
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), 9) << "at exactly 30 seconds it still waits";
    EXPECT_EQ(RestartWaitFrames, 1801u);
    taiThrowInPrepare();
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), 12);
}

// A new throw-in and its runners belong to this throw: the taker just picked
// near the ball (not the slot of the last throw-in's taker) and runners of
// his own side (not of the side that threw last).
TEST_F(ThrowIn, ANewThrowInIsTakenByThePlayerNearTheBallAndHisSideRunsShort) {
    pitch::ballStill(3000.0f, 8900.0f);
    mtPersons[3].formationPos = 9;  // the right flank: may throw on +z
    place(3, 3200.0f, 8000.0f);
    mtPersons[4].formationPos = 9;  // his runner, a little farther from the ball
    place(4, 2600.0f, 7200.0f);
    refresh();
    // The last throw-in was the other side's, taken by slot offset 9 (person 21).
    takerPlace = 9;
    ThrowInTaker = 21;
    mtClearLastTouchers();
    mtPushLastToucher(15);  // the other side put it out
    taiSetupThrowIn();
    ASSERT_EQ(SetPieceKicker, 3) << "the nearest eligible player of the throwing side";
    mtSetSeqState(SEQ_2_STEP, 0);
    taiThrowInBegin();
    EXPECT_EQ(SetPieceKicker, 3) << "the set-up keeps the player just picked";
    EXPECT_EQ(takerPlace, 2) << "and keeps his slot for its own re-set-ups";
    EXPECT_EQ(ThrowInTaker, 3);
    EXPECT_EQ(SetPiecePartner, 4) << "the nearest side-mate of this thrower comes short";
    EXPECT_EQ(mtPersons[4].behaviour, BEH_3_THROW_IN);
    EXPECT_TRUE(mtPersons[4].behaviourSub == 3 || mtPersons[4].behaviourSub == 4) << int(mtPersons[4].behaviourSub);
    EXPECT_FALSE(mtPersons[3].behaviourSub == 3 || mtPersons[3].behaviourSub == 4) << "the thrower is no runner";
    for (int i = 12; i <= 22; i++)
        EXPECT_FALSE(mtPersons[i].behaviourSub == 3 || mtPersons[i].behaviourSub == 4) << "person " << i << " of the other side";
}

}  // namespace
