// The positioning behaviours of the side with the ball: the points they set
// against the lines and the ball, the keep-apart widths and their exits.
#include <gtest/gtest.h>

#include "behpitch.h"
#include "match/ai/attackcode.h"
#include "match/ai/posbeh.h"
#include "match/ai/shape.h"
#include "match/core/behaviours.h"
#include "match/teamai/formplace.h"

namespace {

class PosBeh : public BehPitch {
protected:
    static void run(int person, int calls = 1) {
        for (int k = 0; k < calls; k++) aiBehaviourHandler(mtPersons[person].behaviour)(person);
    }
};

TEST_F(PosBeh, AttackShapeStaysOnsideOfThePredictedLine) {
    lines(1, -5000.0f, 0.0f, 0.0f);  // the opponents' line deep in side 0's half
    PersonRecord& p = put(6, -2000.0f, 0.0f, 8);
    run(6);
    EXPECT_EQ(p.behaviour, BEH_8_ATTACK_SHAPE);
    EXPECT_EQ(p.behaviourSub, 1);
    EXPECT_EQ(p.targetX, -5000.0f - 128.0f);
    // Mirrored for side 1.
    possession(1);
    lines(0, 5000.0f, 0.0f, 0.0f);
    PersonRecord& q = put(17, 2000.0f, 0.0f, 8);
    run(17);
    EXPECT_EQ(q.targetX, 5000.0f + 128.0f);
    // Mode five without its offside task: no line clamp.
    mtGameModeWord = 5;
    PersonRecord& r = put(18, 2000.0f, 0.0f, 8);
    run(18);
    aiAttackPoint(18, 0);
    EXPECT_EQ(r.targetX, aiPointX);
}

// The shape point is kept within a reach of the marked opponent's z that
// widens toward the touchline: 1280 on the centre line, 3328 at the line.
TEST_F(PosBeh, AttackShapeTracksItsMarkWiderOnTheTouchline) {
    struct Case {
        const char* name;
        float z;
        float gap;
    };
    const Case cases[] = {{"centre line", 0.0f, 1280.0f}, {"touchline", 8729.0f, 3328.0f}, {"half way out", 4364.5f, 2304.0f}};
    for (const Case& c : cases) {
        SetUp();
        lines(1, 13000.0f, 0.0f, 0.0f);
        PersonRecord& p = put(6, 0.0f, c.z, 8);
        aiAttackPoint(6, 0);
        const float shapeZ = aiPointZ;
        // The marked opponent beside him, the shape point more than the reach
        // off him: the point comes to just the reach off him.
        const float oz = c.z - 100.0f;
        ASSERT_GT(std::fabs(shapeZ - oz), c.gap + 1.0f) << c.name;
        put(17, 100.0f, oz, 8);
        p.markTarget = 17;
        p.aiJitterX = p.aiJitterZ = 64;
        run(6);
        EXPECT_NEAR(std::fabs(p.targetZ - oz), c.gap, 1.0f) << c.name << ", shape z " << shapeZ;
        EXPECT_EQ(p.aiJitterX, 0) << c.name;
        EXPECT_EQ(p.aiJitterZ, 0) << c.name;
    }
}

TEST_F(PosBeh, AttackShapeExitsWhenTheBallIsLost) {
    possession(1);
    taiSideActivePair[0][0] = 6;
    PersonRecord& first = put(6, 0.0f, 0.0f, 8);
    PersonRecord& back = put(7, -3000.0f, 0.0f, 8);  // far from the attacked goal: no stay-up
    PersonRecord& duty = put(8, 0.0f, 3000.0f, 8);
    duty.pushUpDuty = 1;
    run(6);
    run(7);
    run(8);
    EXPECT_EQ(first.behaviour, BEH_36_DEFEND_SHAPE);
    EXPECT_EQ(back.behaviour, BEH_36_DEFEND_SHAPE);
    EXPECT_EQ(duty.behaviour, BEH_8_ATTACK_SHAPE);
    EXPECT_TRUE(moved(duty));
}

TEST_F(PosBeh, StayBackTestOnlyForACentralForwardHighUp) {
    struct Case {
        const char* name;
        float x, z;
        int flagE30;
        bool want;
    };
    const Case cases[] = {
        {"high and central, flagged", 9000.0f, 0.0f, 1, true},
        {"not high enough", 7900.0f, 0.0f, 1, false},
        {"too wide", 9000.0f, 4400.0f, 1, false},
    };
    for (const Case& c : cases) {
        SetUp();
        ball(9000.0f, 0.0f);
        put(9, c.x, c.z, 8);
        ability(9, 4, 30, uint32_t(c.flagE30), 1);
        EXPECT_EQ(aiStayBackTest(9), c.want) << c.name;
    }
    // Without the flag a draw decides; the draw happens only for a candidate.
    SetUp();
    ball(9000.0f, 0.0f);
    put(9, 9000.0f, 0.0f, 8);
    const uint32_t seed = mtGetRandomSeed();
    aiStayBackTest(9);
    EXPECT_NE(mtGetRandomSeed(), seed);
    put(10, 100.0f, 0.0f, 8);
    const uint32_t seed2 = mtGetRandomSeed();
    EXPECT_FALSE(aiStayBackTest(10));
    EXPECT_EQ(mtGetRandomSeed(), seed2);
}

TEST_F(PosBeh, CoverMateNeverGoesIntoTheAttackedHalf) {
    for (int side = 0; side < 2; side++) {
        SetUp();
        possession(side);
        const float s = side ? -1.0f : 1.0f;
        const int me = side ? 15 : 4, mate = side ? 20 : 9;
        lines(side ^ 1, 13000.0f * s, 0.0f, 0.0f);  // no line holds the mate's shape back
        put(mate, 9000.0f * s, 4000.0f, 8);
        mtPersons[mate].formationPos = 30;
        // A forward's place: x between 3077 and 13335 by the focus, z 1330.
        FormationPairTable[mtPersons[mate].team & 1][7] = 64;
        FormationPairTable[mtPersons[mate].team & 1][17] = 60;
        aiAttackPoint(mate, 0);
        ASSERT_GT(aiPointX * s, 0.0f) << "the mate's own point lies in the attacked half";
        PersonRecord& p = put(me, -1000.0f * s, 0.0f, 16);
        p.plan = uint16_t(mate);
        run(me);
        EXPECT_EQ(p.targetX, 0.0f) << "side " << side;
        aiAttackPoint(mate, 0);
        EXPECT_FLOAT_EQ(p.targetZ, aiPointZ / 2.0f) << "side " << side;
        EXPECT_EQ(p.behaviourSub, 1);
        // Once the covered mate is near, one more call ends the behaviour.
        stand(mate, -1000.0f * s, 1000.0f);
        refresh();
        run(me, 2);
        EXPECT_NE(p.behaviour, BEH_16_COVER_MATE) << "side " << side;
    }
}

TEST_F(PosBeh, FlankZoneTakesTheBallsWingAtEntry) {
    struct Case {
        const char* name;
        int person;
        float ballZ;
        float wantX, wantZ;
    };
    const Case cases[] = {
        {"side 0, ball at -z", 6, -3000.0f, 4000.0f, -7705.0f},
        {"side 0, ball at +z", 6, 3000.0f, 4000.0f, 7705.0f},
        {"side 1, ball at -z", 17, -3000.0f, -4000.0f, -7705.0f},
    };
    for (const Case& c : cases) {
        SetUp();
        possession(c.person <= 11 ? 0 : 1);
        lines(1, 6000.0f, 0.0f, 0.0f);
        lines(0, -6000.0f, 0.0f, 0.0f);
        ball(0.0f, c.ballZ);
        PersonRecord& p = put(c.person, 0.0f, 0.0f, 24);
        run(c.person);
        EXPECT_EQ(p.targetX, c.wantX) << c.name;
        EXPECT_EQ(p.targetZ, c.wantZ) << c.name;
        // The ball crossing over does not move the flank.
        ball(0.0f, -c.ballZ);
        run(c.person);
        EXPECT_EQ(p.targetZ, c.wantZ) << c.name;
    }
}

TEST_F(PosBeh, HoldingMidBetweenTheOwnLinesAndEndsWithoutItsRole) {
    lines(0, -8000.0f, -2000.0f, 0.0f);
    ball(0.0f, 0.0f);
    PickForBehaviour20 = 6;
    PersonRecord& p = put(6, -4000.0f, 0.0f, 20);
    p.passRating = 50;
    run(6);
    EXPECT_FLOAT_EQ(p.targetX, mtLerp10(-5000.0f, 0.0f, 1));
    EXPECT_EQ(p.behaviourSub, 1);
    // Two mates on the point of a standing player push it 1024 forward.
    put(7, p.targetX, p.targetZ, 8);
    put(8, p.targetX, p.targetZ + 100.0f, 8);
    run(6);
    EXPECT_GE(p.plan, 1);
    PickForBehaviour20 = 0;
    run(6);
    EXPECT_EQ(p.behaviourSub, 3);
    run(6);
    EXPECT_NE(p.behaviour, BEH_20_HOLDING_MID);
}

TEST_F(PosBeh, WatchForwardStaysFiveThousandBehindTheBall) {
    LastToucherHistory[0] = 5;
    lines(1, 0.0f, 0.0f, -6000.0f);  // side 1's front players near x -6000
    lines(0, -9000.0f, 0.0f, 0.0f);
    ball(-3000.0f, 0.0f);
    put(14, -6500.0f, 500.0f, 36);  // an opponent forward in front of the watcher
    PersonRecord& p = put(3, -9000.0f, 0.0f, 27);
    run(3, 2);
    EXPECT_EQ(p.plan, 14);
    EXPECT_EQ(p.targetX, -3000.0f - 4864.0f);
    EXPECT_FLOAT_EQ(p.targetZ, mtLerp10(500.0f, 0.0f, 1));
    // A second watcher finds him taken and ends the behaviour.
    PersonRecord& q = put(4, -9000.0f, 300.0f, 27);
    run(4, 1);
    EXPECT_EQ(q.plan, 0);
    EXPECT_EQ(q.behaviourSub, 2);
    run(4);
    EXPECT_NE(q.behaviour, BEH_27_WATCH_FORWARD);
}

TEST_F(PosBeh, BackLineCentreTest) {
    lines(0, -6000.0f, 0.0f, 0.0f);
    PersonRecord& p = put(3, -5000.0f, 3000.0f, 29, 2);
    aiTurnedFlag[0] = 0;
    EXPECT_FALSE(aiBackLineCentreTest(3)) << "the holder has not turned";
    aiTurnedFlag[0] = 1;
    EXPECT_TRUE(aiBackLineCentreTest(3)) << "nobody in the middle of the line";
    put(4, -6000.0f, 1800.0f, 29);
    EXPECT_FALSE(aiBackLineCentreTest(3));
    aiTurnedFlag[0] = 0;
    p.behaviourSub = 6;  // already in the middle: one other and a wider ring are allowed
    EXPECT_TRUE(aiBackLineCentreTest(3));
    put(5, -6000.0f, -2400.0f, 29);
    EXPECT_FALSE(aiBackLineCentreTest(3));
    aiTurnedFlag[0] = 0;
}

TEST_F(PosBeh, FlankOpponentEndsWithoutTheBallOrTheThreat) {
    lines(1, 6000.0f, 0.0f, 0.0f);
    ball(0.0f, 3000.0f);
    put(15, 3000.0f, 1000.0f, 36);
    PersonRecord& p = put(9, 2000.0f, 0.0f, 33);
    p.partnerPerson = 15;
    p.threatLevel = 3;
    p.aiHomeZ = 0.0f;
    run(9);
    EXPECT_EQ(p.behaviour, BEH_33_FLANK_OPPONENT);
    EXPECT_EQ(p.targetX, (6000.0f + 3000.0f) / 2.0f);
    EXPECT_EQ(p.aiTargetPerson, 15u);
    p.threatLevel = 2;
    run(9);
    EXPECT_NE(p.behaviour, BEH_33_FLANK_OPPONENT);
    PersonRecord& q = put(10, 2000.0f, 0.0f, 33);
    q.partnerPerson = 15;
    q.threatLevel = 3;
    possession(1);
    run(10);
    EXPECT_NE(q.behaviour, BEH_33_FLANK_OPPONENT);
}

}  // namespace

namespace {

class BackLinePoints : public PosBeh {};

TEST_F(BackLinePoints, BackLineStepsAndPointsByFormationCode) {
    struct Case {
        int formPos;
        float z;  // where he stands
        float towardZ;
        int weight;
    };
    const Case cases[] = {
        {1, 2000.0f, -5819.3335f, 5}, {2, 2000.0f, -5819.3335f, 5}, {6, -2000.0f, 5819.3335f, 5},
        {8, 0.0f, -8729.0f, 8},       {9, 0.0f, 8729.0f, 8},        {12, -2000.0f, -5819.3335f, 5},
        {12, 2000.0f, 5819.3335f, 5},
    };
    // The ball 2000 ahead of him: too near to hold the line behind it, so the
    // point is not moved on (nor its z capped at the wing).
    for (const Case& c : cases) {
        SetUp();
        lines(0, -7000.0f, 0.0f, 0.0f);
        ball(-3000.0f, 0.0f);
        PersonRecord& p = put(3, -5000.0f, c.z, 29);
        p.formationPos = uint8_t(c.formPos);
        aiAttackPoint(3, 0);
        const float shapeZ = aiPointZ;
        run(3);
        EXPECT_FLOAT_EQ(aiPointZ, mtLerp10(shapeZ, c.towardZ, c.weight)) << "code " << c.formPos;
    }
    // 5000 behind the ball he holds it and moves, his z kept within 7705.
    SetUp();
    lines(0, -7000.0f, 0.0f, 0.0f);
    ball(0.0f, 0.0f);
    PersonRecord& p = put(3, -5000.0f, 0.0f, 29);
    p.formationPos = 8;
    run(3);
    EXPECT_FLOAT_EQ(aiPointZ, -7705.0f);
    EXPECT_TRUE(moved(p));
}

}  // namespace
