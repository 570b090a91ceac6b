// Penalty areas, the own goal box, the ball focus point and the field zones.
#include <gtest/gtest.h>

#include "match/control/queries/areas.h"
#include "match/control/queries/focusstrict.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/behaviours.h"
#include "match/core/later.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "runtime/motion.h"
#include "support/reset.h"

namespace {

class Areas : public ::testing::Test {
protected:
    MotionCtrl motions[MT_PERSONS]{};
    void SetUp() override {
        c9FreshPitch();
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);  // open play
        SideOutOfPossession[0] = SideOutOfPossession[1] = 0;
        for (int i = 0; i < MT_PERSONS; ++i) {
            motions[i].active = 1;
            mtPersons[i].motion = &motions[i];
        }
    }
    void TearDown() override {
        for (auto& p : mtPersons) p.motion = nullptr;
    }
    static void place(int person, float x, float z) {
        mtPersons[person].pos[0] = x;
        mtPersons[person].pos[2] = z;
    }
    // The ball's prediction all at one point: the focus when nothing else is stored.
    static void predictAt(float x, float z) {
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            mtBall->predX[i] = x;
            mtBall->predZ[i] = z;
        }
    }
};

TEST_F(Areas, PenaltyAreasBySideAndEnd) {
    // Person 3 plays for pitch side 0 (attacks +x), person 15 for side 1.
    ASSERT_EQ(mtPersons[3].side, 0);
    ASSERT_EQ(mtPersons[15].side, 1);
    struct Case {
        const char* name;
        int person;
        float x, z;
        int attacked, defended, end0, end1;
    };
    const Case cases[] = {
        {"side 0 at (9300, 5000): opponents' area", 3, 9300, 5000, 1, 0, 1, 0},
        {"side 0 at z = 5160: outside (strict)", 3, 9300, 5160, 0, 0, 1, 0},
        {"side 0 at z = 5160.9 truncates to 5160", 3, 9300, -5160.9f, 0, 0, 1, 0},
        {"side 0 at z = 5159.9 truncates to 5159", 3, 9300, 5159.9f, 1, 0, 1, 0},
        {"side 0 at x = 9241: on the edge, outside", 3, 9241, 0, 0, 0, 0, 0},
        {"side 0 in its own area", 3, -9300, 100, 0, 1, 0, 1},
        {"side 1 at +x is in its own area", 15, 9300, 100, 0, 1, 1, 0},
        {"side 1 at -x is in the opponents' area", 15, -9300, -100, 1, 0, 0, 1},
        {"absolute end test allows |z| = 5160", 15, -9300, 5160, 0, 0, 0, 1},
        {"absolute end test refuses |z| = 5161", 15, -9300, 5161, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        place(c.person, c.x, c.z);
        EXPECT_EQ(plInAttackedPenaltyArea(c.person), c.attacked) << c.name;
        EXPECT_EQ(plInDefendedPenaltyArea(c.person), c.defended) << c.name;
        EXPECT_EQ(plPosInPenaltyArea(c.person, 0), c.end0) << c.name;
        EXPECT_EQ(plPosInPenaltyArea(c.person, 7), c.end1) << c.name;
    }
}

TEST_F(Areas, NearOwnGoalBox) {
    struct Case {
        const char* name;
        float px, pz, bx;
        int want;
    };
    // Side 0 person: own goal at x = -13465.
    const Case cases[] = {
        {"person at u = -9433", -9433, 0, 0, 1},
        {"person at u = -9432, ball far", -9432, 0, 0, 0},
        {"ball at u = -9433 pulls a far person in", 0, 0, -9433, 1},
        {"wide of the area", -10000, 5160, 0, 0},
        {"person behind the line, ball in front", -13600, 0, -13000, 1},
        {"person at -13593 with the ball behind the line", -13593, 0, -13466, 1},
        {"both behind the goal line", -13594, 0, -13466, 0},
    };
    for (const Case& c : cases) {
        place(3, c.px, c.pz);
        mtBall->pos[0] = c.bx;
        EXPECT_EQ(plNearOwnGoalBox(3), c.want) << c.name;
    }
}

TEST_F(Areas, FocusPointSources) {
    predictAt(100.0f, 200.0f);
    mtBall->predX[FrameStepTable[10]] = 4000.7f;
    mtBall->predZ[FrameStepTable[10]] = -300.2f;
    int32_t fx = 0, fz = 0;
    plBallFocusPoint(3, &fx, &fz);
    EXPECT_EQ(fx, 4000) << "the prediction at entry 10 of the step table";
    EXPECT_EQ(fz, -300);

    KickLandingPoint[0] = -7000;
    KickLandingPoint[1] = 1234;
    plBallFocusPoint(3, &fx, &fz);
    EXPECT_EQ(fx, -7000) << "a stored landing point wins over the prediction";
    EXPECT_EQ(fz, 1234);

    // A ball in flight goes by its aim point, 1536 nearer the own goal of
    // a side whose opponents played it last.
    mtBall->touchKind = 1;
    BallAimPoint[0] = 5000;
    BallAimPoint[1] = -50;
    plBallFocusPoint(3, &fx, &fz);
    EXPECT_EQ(fx, 5000);
    SideOutOfPossession[mtPersons[3].team] = 1;
    SideOutOfPossession[mtPersons[15].team] = 0;
    plBallFocusPoint(3, &fx, &fz);
    EXPECT_EQ(fx, 5000 - 1536);
    plBallFocusPoint(15, &fx, &fz);
    EXPECT_EQ(fx, 5000) << "the team in possession takes the aim point as it is";
    SideOutOfPossession[mtPersons[15].team] = 1;
    plBallFocusPoint(15, &fx, &fz);
    EXPECT_EQ(fx, 5000 + 1536) << "side 1's own goal lies at +x";
    EXPECT_EQ(fz, -50);
}

TEST_F(Areas, FocusThresholdsAndHalves) {
    struct Case {
        int person;
        float focus;
        int own3008, own6016, own8729, att3008, att6016, att8729, ownHalf, attHalf;
    };
    // The ball lies at the focus, so the midpoint of the half tests is the focus.
    const Case cases[] = {
        {3, -3008, 0, 0, 0, 0, 0, 0, 1, 0},
        {3, -3009, 1, 0, 0, 0, 0, 0, 1, 0},
        {3, -6017, 1, 1, 0, 0, 0, 0, 1, 0},
        {3, -8730, 1, 1, 1, 0, 0, 0, 1, 0},
        {3, 3009, 0, 0, 0, 1, 0, 0, 0, 1},
        {3, 6017, 0, 0, 0, 1, 1, 0, 0, 1},
        {3, 8730, 0, 0, 0, 1, 1, 1, 0, 1},
        {3, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {15, 8730, 1, 1, 1, 0, 0, 0, 1, 0},
        {15, -3009, 0, 0, 0, 1, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        predictAt(c.focus, 0.0f);
        mtBall->pos[0] = c.focus;
        SCOPED_TRACE(testing::Message() << "person " << c.person << " focus " << c.focus);
        EXPECT_EQ(plFocusOwnBeyond3008(c.person), c.own3008);
        EXPECT_EQ(plFocusOwnBeyond6016(c.person), c.own6016);
        EXPECT_EQ(plFocusOwnBeyond8729(c.person), c.own8729);
        EXPECT_EQ(plFocusBeyond3008(c.person), c.att3008);
        EXPECT_EQ(plFocusBeyond6016(c.person), c.att6016);
        EXPECT_EQ(plFocusBeyond8729(c.person), c.att8729);
        EXPECT_EQ(plFocusInOwnHalf(c.person), c.ownHalf);
        EXPECT_EQ(plFocusInAttackHalf(c.person), c.attHalf);
    }
    // The half tests halve the focus and the ball's x together: a focus at
    // +1 with the ball at -3 gives -1, in the own half.
    predictAt(1.0f, 0.0f);
    mtBall->pos[0] = -3.0f;
    EXPECT_EQ(plFocusInOwnHalf(3), 1);
    EXPECT_EQ(plFocusInAttackHalf(3), 0);
    mtBall->pos[0] = -1.0f;
    EXPECT_EQ(plFocusInOwnHalf(3), 0) << "(1 - 1) / 2 is exactly 0";
}

// The strict own-half test asks the focus point itself to lie in the own
// half as well as its midpoint with the ball: a ball in the own half played
// forward over the halfway line no longer counts, one played back does.
TEST_F(Areas, StrictOwnHalfWantsTheFocusItselfInTheHalf) {
    struct Case {
        int person;
        float focus, ball;
        int plain, strict;
    };
    const Case cases[] = {
        {3, -1000, -1000, 1, 1},
        {3, 1, -3, 1, 0},       // the midpoint in the half, the focus over the line
        {3, 500, -4000, 1, 0},
        {3, -1, -1, 1, 1},
        {3, -1, 1, 0, 0},       // the midpoint on the line
        {3, 0, -4000, 1, 0},    // the focus on the line itself
        {3, -4000, 500, 1, 1},  // played back into the half
        {3, -500, 4000, 0, 0},
        {15, 1000, 1000, 1, 1},  // side 1 defends +x
        {15, -1, 3, 1, 0},
    };
    for (const Case& c : cases) {
        predictAt(c.focus, 0.0f);
        mtBall->pos[0] = c.ball;
        SCOPED_TRACE(testing::Message() << "person " << c.person << " focus " << c.focus << " ball " << c.ball);
        EXPECT_EQ(plFocusInOwnHalf(c.person), c.plain);
        EXPECT_EQ(plFocusInOwnHalfStrict(c.person), c.strict);
    }
}

TEST_F(Areas, RestartSpotIsTheFocus) {
    mtSetSeqState(SEQ_1_SITUATION, SIT_3_THROW_IN);  // a throw-in: the spot is on the touch line by the ball
    mtBall->pos[0] = RestartPoint[0] = -5000.0f;
    mtBall->pos[2] = RestartPoint[2] = 8000.0f;
    predictAt(9000.0f, 0.0f);
    KickLandingPoint[0] = 9000;
    int32_t fx = 0, fz = 0;
    SetPieceKicker = 4;
    plBallFocusPoint(3, &fx, &fz);
    EXPECT_EQ(fx, -5000);
    EXPECT_EQ(fz, 9049);
    EXPECT_EQ(plFocusOwnBeyond3008(3), 1);
    EXPECT_EQ(plFocusInOwnHalf(3), 1);
    EXPECT_EQ(plFocusBeyond3008(15), 1);
}

TEST_F(Areas, FieldZones) {
    struct Case {
        const char* name;
        float focusX, focusZ;
        uint8_t zone;
    };
    // Person 3 with behaviour 40 is its own reference; side 0 attacks +x.
    const Case cases[] = {
        {"2304 into the attacked half", 2304, 0, 0},
        {"2303 into the attacked half", 2303, 0, 1},
        {"2304 into the own half", -2304, 0, 1},
        {"2305 into the own half", -2305, 0, 2},
        {"5745 deep", -5745, 0, 2},
        {"5746 deep", -5746, 0, 3},
        {"8217 deep", -8217, 0, 3},
        {"8218 deep", -8218, 0, 5},
        {"wide and deep: corner zone", -7705, 4392, 4},
        {"wide but not deep enough", -7704, -4392, 3},
        {"deep but not wide enough", -8300, 4391, 5},
    };
    mtPersons[3].behaviour = BEH_40_MARK_PAUSE;
    for (const Case& c : cases) {
        predictAt(c.focusX, c.focusZ);
        mtBall->pos[0] = c.focusX;
        plUpdateFieldZones();
        EXPECT_EQ(plGetFieldZone(3), c.zone) << c.name;
        EXPECT_EQ(plGetFieldZone(3 + 23), c.zone) << c.name << ": index mod 23";
    }
}

TEST_F(Areas, FieldZoneReferencePerson) {
    // The focus lies 3000 toward +x: zone 0 for side 0 persons, 2 for side 1.
    predictAt(3000.0f, 0.0f);
    mtBall->pos[0] = 3000.0f;
    mtPersons[3].behaviour = BEH_40_MARK_PAUSE;   // itself (side 0)
    mtPersons[4].behaviour = BEH_20_HOLDING_MID;   // the other side's first person (12, side 1)
    mtPersons[5].behaviour = 60;   // the defending side's first outfield person (13 with no toucher)
    mtPersons[14].behaviour = BEH_20_HOLDING_MID;  // the other side's first person (1, side 0)
    mtPersons[6].behaviour = BEH_40_MARK_PAUSE;
    motions[6].active = 0;
    mtPersons[6].fieldZone = 9;
    plUpdateFieldZones();
    EXPECT_EQ(plGetFieldZone(3), 0);
    EXPECT_EQ(plGetFieldZone(4), 2);
    EXPECT_EQ(plGetFieldZone(5), 2);
    EXPECT_EQ(plGetFieldZone(14), 0);
    EXPECT_EQ(plGetFieldZone(6), 9) << "a person whose motion is off keeps his byte";
    EXPECT_EQ(plGetFieldZone(255), plGetFieldZone(13));
    BallHolder = 3;  // with a holder everybody takes the defending side's reference
    plUpdateFieldZones();
    EXPECT_EQ(plGetFieldZone(4), 2);
    EXPECT_EQ(plGetFieldZone(3), 2) << "the holder's own zone is seen from the defenders' end";
    // The last toucher of side 1 makes side 0 the defending side.
    LastToucherHistory[0] = 15;
    plUpdateFieldZones();
    EXPECT_EQ(plGetFieldZone(3), 0);
    EXPECT_EQ(plGetFieldZone(255), plGetFieldZone(2));
}

TEST(AreaIndexes, SideFirstPersonsAndClamp) {
    EXPECT_EQ(plSideFirstPerson(11), 1);
    EXPECT_EQ(plSideFirstPerson(12), 12);
    EXPECT_EQ(plOtherSideFirstPerson(11), 12);
    EXPECT_EQ(plOtherSideFirstPerson(12), 1);
    EXPECT_EQ(plClampInt(5, 4, 0), 4);
    EXPECT_EQ(plClampInt(-1, 4, 0), 0);
    EXPECT_EQ(plClampInt(3, 4, 0), 3);
}

}  // namespace
