// The cross: the speed search at the edges of its range and its arrival
// floors, the receiver chosen by the team-mates' places, the launch from the
// wing into the box with the receiver woken, and state 9 through the action
// switch.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cmath>

#include "match/actions/basic/crossapproach.h"
#include "match/actions/basic/crosslaunch.h"
#include "match/actions/basic/crossspeed.h"
#include "match/actions/basic/crossstate.h"
#include "match/actions/basic/crosstarget.h"
#include "match/actions/handlers.h"
#include "match/control/abilities.h"
#include "match/core/framepoint.h"
#include "match/core/openplay.h"
#include "match/core/situation.h"
#include "match/teamai/kickhelpers.h"
#include "match/teamai/strikecalls.h"
#include "match/teamai/contact.h"
#include "runtime/motionfile.h"
#include "support/passpitch.h"

namespace {

class Cross : public PassPitch {
protected:
    PersonRecord* k = &mtPersons[5];
    MotionHeader header{};
    void SetUp() override {
        PassPitch::SetUp();
        header.eventFrame = 8;  // contact at frame 16
        for (int id = 0; id < MOTION_HEADER_IDS; ++id) sysMotionBankPtr->headers[id] = &header;
        ability(5, 7, 13, 0, 7);  // the weakest foot grade: 130
    }
    // The winger 5 on the right of the box facing across it, the ball at his feet.
    void winger() {
        place(5, 10200, 6800, 16384);
        ball(10260, 6760);
        place(12, 13200, 0, 32768);  // the other side's keeper on his line
        refresh();
    }
    // Flies the ball like the search does; the speed left where it passes
    // the length, -1 when it never gets there.
    static int32_t speedAt(uint32_t dir, int32_t dist, int32_t v, int32_t lift) {
        BallRecord& b = *mtBall;
        b.scratch.x = b.predX[0];
        b.scratch.y = b.predY[0];
        b.scratch.z = b.predZ[0];
        b.scratch.dir = uint16_t(dir);
        b.scratch.speed = v;
        b.scratch.vertSpeed = float(lift * -188);
        b.scratch.spin = b.spin;
        b.scratch.curveCounter = b.curveCounter;
        b.scratch.curveSide = b.curveSide;
        b.scratch.state = BALL_FLIGHT;
        for (int f = 0; f < 255; ++f) {
            ballPredictStep(1);
            const double dx = double(b.scratch.x) - b.predX[0], dz = double(b.scratch.z) - b.predZ[0];
            if (dx * dx + dz * dz > double(dist) * dist) return b.scratch.speed;
        }
        return -1;
    }
};

// A length no flight covers: after 64 tries the first speed of 36864 or
// more is taken, 64 steps of 4 x (291 - X) above the length; the lift rose
// before tries 0, 12, ..., 60, except for kind 4.
TEST_F(Cross, SpeedSearchTakesTheLateSpeedPastTheRange) {
    struct Case {
        uint32_t crossing;  // the raw ability; X = rescale(value, 40)
        int kind;
        int32_t liftAfter;
    } cases[] = {{40, 0, 46}, {40, 4, 40}, {100, 0, 46}, {70, 5, 46}};
    for (const Case& c : cases) {
        SetUp();
        ability(5, 3, 14, c.crossing);
        winger();
        const int32_t X = int32_t(plRescalePercent(c.crossing, 40));
        const int32_t v = actCrossSpeedSearch(5, 0, 40000, 40, -10000, c.kind);
        EXPECT_EQ(v, 40000 + 64 * 4 * (291 - X)) << c.crossing << " kind " << c.kind;
        EXPECT_EQ(int32_t(KickLiftScratch), c.liftAfter) << c.kind;
    }
}

// The soft kind has the floor 8192: outside open play and with a height no
// ball reaches, the answer is the first step whose flight still has more
// than 8192 when it passes the length, and the step below it had not.
TEST_F(Cross, SpeedSearchAnswersTheFirstFastEnoughStep) {
    for (int32_t len : {3072, 6144, 9000}) {
        SetUp();
        mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
        ability(5, 3, 14, 40);  // X 0: steps of 1164
        winger();
        const int32_t v = actCrossSpeedSearch(5, 40000, len, 30, -100000, 1);
        ASSERT_GE(v, len);
        ASSERT_EQ((v - len) % 1164, 0) << len;
        const int tries = (v - len) / 1164;
        EXPECT_GT(speedAt(40000, len, v, 30 + tries / 12 + 1), 8192) << len;
        if (tries > 0) {
            EXPECT_LE(speedAt(40000, len, v - 1164, 30 + (tries - 1) / 12 + 1), 8192) << len;
        }
        EXPECT_EQ(int32_t(KickLiftScratch), 30 + tries / 12 + 1);
    }
}

// The arrival floors by kind, the caps divided by the weak-foot grade
// (130: (332 + 256) / 2 = 294).
TEST_F(Cross, ArrivalFloorsByKind) {
    struct Case {
        int kind;
        int32_t dist, floor;
    } cases[] = {
        {1, 5000, 8192},                 // the soft lob: a fixed floor
        {9, 5000, 8192},                 // a kind past the table takes it too
        {3, 20000, 16896 * 256 / 294},   // driven: at most 16896
        {5, 20000, 18432 * 256 / 294},   // driven low: at most 18432
    };
    for (const Case& c : cases) {
        SetUp();
        ability(5, 3, 14, 127);
        ability(5, 3, 21, 127);
        winger();
        EXPECT_EQ(actCrossArrivalFloor(5, 0, c.dist, c.kind), c.floor) << c.kind;
    }
    // The headed-on pass never asks for more than 12800.
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SetUp();
        mtSetRandomSeed(seed);
        ability(5, 5, 7, 127);
        winger();
        place(15, 13000, 6000);
        refresh();
        EXPECT_LE(actCrossArrivalFloor(5, 0, 3000, 2), 12800) << seed;
    }
}

// Whom the cross goes to, by the team-mates' places: a pad crosser takes the
// candidate nearest the far-post aim (11033, 0); nobody deep enough, wide
// enough or far enough from the crosser is a candidate.
TEST_F(Cross, ReceiverByTheMatesPlaces) {
    struct Mate {
        int person;
        float x, z;
    };
    struct Case {
        const char* name;
        Mate a, b;
        uint8_t controlByte;
        int receiver;
    } cases[] = {
        {"far post nearer the aim", {8, 11500, 2500}, {9, 11000, -1500}, 0, 9},
        {"near post nearer the aim", {8, 11200, 800}, {9, 11000, -3000}, 0, 8},
        {"the deeper one nearer the aim", {8, 12000, 0}, {9, 10000, 0}, 0, 8},
        {"too close to the crosser", {8, 10500, 5200}, {9, 11000, -3000}, 0, 9},
        {"out wide", {8, 11033, 0}, {9, 11000, -6500}, 0, 8},
        {"not deep enough", {8, 7000, 0}, {9, 11000, -4000}, 0, 9},
    };
    for (const Case& c : cases) {
        SetUp();
        winger();
        place(c.a.person, c.a.x, c.a.z);
        place(c.b.person, c.b.x, c.b.z);
        refresh();
        k->controlByte = c.controlByte;
        EXPECT_EQ(actChooseCrossTarget(5), c.receiver) << c.name;
        // The point leads the receiver but stays short of the goal line.
        EXPECT_LE(float(k->stateWordD), 12953.0f + 1.0f) << c.name;
        EXPECT_LT(std::fabs(float(k->stateWordE) - mtPersons[c.receiver].pos[2]), 1300.0f) << c.name;
    }
}

// Without a team-mate to aim at, the cross goes to a point in the box, the
// side of the goal away from the crosser.
TEST_F(Cross, PointWithoutReceiver) {
    for (uint8_t sit : {1, 3, 4}) {
        for (uint32_t seed = 1; seed <= 10; ++seed) {
            SetUp();
            mtSetSeqState(SEQ_1_SITUATION, sit);
            mtSetRandomSeed(seed);
            winger();
            k->facing = 32768;  // looking back: no mate in view
            refresh();
            EXPECT_EQ(actChooseCrossTarget(5), 0) << int(sit);
            const float x = float(k->stateWordD), z = float(k->stateWordE);
            EXPECT_GT(x, 7193.0f) << int(sit) << " seed " << seed;
            EXPECT_LT(x, 13465.0f) << int(sit) << " seed " << seed;
            EXPECT_LE(z, 1024.0f) << int(sit) << " seed " << seed;  // from z 6800: aimed at the middle or beyond
            EXPECT_GE(z, -1536.0f) << int(sit) << " seed " << seed;
        }
    }
}

// A cross from the wing: the ball comes down in the box near the chosen
// mate, its speed and lift in range, the mate told to take it and made the
// side's active person.
TEST_F(Cross, FromTheWingLandsNearTheMate) {
    struct Case {
        uint8_t mode;
        int32_t liftLo, liftHi;
    } cases[] = {{0, 32, 96}, {1, 32, 64}};
    for (const Case& c : cases) {
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            SetUp();
            mtSetRandomSeed(seed);
            ability(5, 3, 14, 90);
            ability(5, 3, 21, 90);
            winger();
            place(9, 11300, 0, 32768);
            refresh();
            k->controlByte = 2;
            motions[5].motionId = 243;
            k->targetPerson = actChooseCrossTarget(5);
            ASSERT_EQ(k->targetPerson, 9);
            k->kickMode = c.mode;
            k->kickRunSpeed = 3000;
            k->contactDist = k->facing;
            actCrossLaunch(5);
            const int32_t lift = int32_t(std::lround(-mtBall->vertSpeed / 188.0f));
            EXPECT_GE(mtBall->speed, 10240) << int(c.mode) << " seed " << seed;
            EXPECT_LE(mtBall->speed, 40960) << int(c.mode) << " seed " << seed;
            EXPECT_GE(lift, c.liftLo) << int(c.mode) << " seed " << seed;
            EXPECT_LE(lift, c.liftHi) << int(c.mode) << " seed " << seed;
            EXPECT_EQ(k->poseClass, 3);
            EXPECT_EQ(mtBall->state, BALL_RELEASED);
            ballPredictPath(BALL_PREDICT_STEPS);
            ballFindFrameWhen(-576.0f, 2);
            const float dx = mtBall->scratch.x - 11300.0f, dz = mtBall->scratch.z;
            EXPECT_LT(std::sqrt(dx * dx + dz * dz), 3500.0f) << int(c.mode) << " seed " << seed;
            EXPECT_GT(mtBall->scratch.x, 9241.0f) << int(c.mode) << " seed " << seed;
            EXPECT_LT(std::fabs(mtBall->scratch.z), 5160.0f) << int(c.mode) << " seed " << seed;
            EXPECT_EQ(mtPersons[9].actionState, ACT_27_RECEIVE_RUN) << seed;
            EXPECT_EQ(mtPersons[9].actionStep, 0) << seed;
            EXPECT_EQ(mtPersons[9].receiveStep, 2u) << seed;
            EXPECT_EQ(taiSideActivePair[0][0], 9) << seed;
        }
    }
}

// The automatic cross from z above 0 goes across to z -2344, low (lift at
// most 20), and is noted as mode 2.
TEST_F(Cross, AutomaticCrossGoesAcross) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SetUp();
        mtSetRandomSeed(seed);
        place(5, 11000, 1000, 16384);
        ball(11000, 940);
        refresh();
        k->controlByte = 2;
        k->kickBaseSpeed = 20000;  // the stored speed of an automatic cross
        motions[5].motionId = 243;
        k->kickMode = 3;
        k->contactDist = k->facing;
        actCrossLaunch(5);
        const int32_t lift = int32_t(std::lround(-mtBall->vertSpeed / 188.0f));
        EXPECT_LE(lift, 20) << seed;
        EXPECT_EQ(k->kickMode, 2) << seed;
        // Toward -z (16384), not back toward +z (49152).
        EXPECT_LT(mtAngleDiffAbs(mtBall->dir, 16384), 32u) << seed;
        // 60-80 % of the stored speed carried to the far side: well above
        // the kick's floor of 12288, where a cross with no stored speed ends.
        EXPECT_GE(mtBall->speed, 16384) << seed;
    }
}

// State 9 through the action switch: the winger waits, starts the cross
// motion, launches it at the contact frame and the ball comes down in the
// box by the mate; the same seed plays the same cross.
TEST_F(Cross, StateNineCrossesIntoTheBox) {
    EXPECT_EQ(actStateHandler(ACT_9_CROSS), &actCrossState);
    struct Out {
        int frame = -1;
        uint32_t seed = 0;
        float landX = 0, landZ = 0;
    };
    auto play = [&](uint32_t seed) {
        SetUp();
        mtSetRandomSeed(seed);
        taiInterimStrikeAnswer = 1;
        winger();
        place(9, 11300, 0, 32768);
        refresh();
        k->controlByte = 2;
        k->actionState = ACT_9_CROSS;
        k->actionStep = 0;
        Out o;
        for (int frame = 0; frame < 60 && o.frame < 0; ++frame) {
            // The ball lies where his cross motion's contact point comes at
            // the contact frame (16), facing as he has turned for the cross.
            if (mtBall->speed == 0 && int(motions[5].frame) == 15) {
                mtMotionContactPoint(k, int(motions[5].motionId), 16, k->facing, motions[5].mirror);
                ball(BodyPoint[0], BodyPoint[2]);
            }
            refresh();
            taiStepPerson(5);
            if (mtBall->speed > 0) o.frame = frame;
        }
        o.seed = mtGetRandomSeed();
        ballPredictPath(BALL_PREDICT_STEPS);
        ballFindFrameWhen(-576.0f, 2);
        o.landX = mtBall->scratch.x;
        o.landZ = mtBall->scratch.z;
        return o;
    };
    const Out a = play(31), b = play(31);
    ASSERT_GE(a.frame, 0) << "never crossed";
    EXPECT_EQ(a.frame, b.frame);
    EXPECT_EQ(a.seed, b.seed);
    EXPECT_GT(a.landX, 9241.0f);
    EXPECT_LT(std::fabs(a.landZ), 5160.0f);
    const double dx = a.landX - 11300.0, dz = a.landZ;
    EXPECT_LT(std::sqrt(dx * dx + dz * dz), 3000.0);
}

// The second wait past its frames with no approach that fits: a ball run
// out of his reach ends the cross (state 24); at his feet he takes it on.
TEST_F(Cross, SecondWaitGivesUpABallOutOfReach) {
    struct Case {
        const char* what;
        float ballX, ballZ;
        bool gaveUp;
    } cases[] = {
        {"the ball rolled 2500 away behind him", 10200.0f - 2500.0f, 6800.0f, true},
        {"the ball at his feet", 10260.0f, 6760.0f, false},
    };
    for (const Case& c : cases) {
        SetUp();
        winger();
        ball(c.ballX, c.ballZ);
        refresh();
        k->controlByte = 2;
        k->actionState = ACT_9_CROSS;
        k->actionStep = 2;
        k->waitCount = 200;
        taiStepPerson(5);
        EXPECT_EQ(k->actionState == ACT_24_MOVING, c.gaveUp) << c.what << ": state " << int(k->actionState) << "." << int(k->actionStep);
    }
}

// The turn-back and hook strikes out of the second wait: whatever way he
// meant to run before, the body turns to the strike's direction by the
// contact frame, so a ball lying where the start aimed his foot is kicked
// there (with the old wanted direction kept, the foot came round 50 to 100
// units wide of it and the cross was never kicked).
TEST_F(Cross, TurnStrikeMeetsTheBallWhereItAimedTheFoot) {
    struct Case {
        const char* what;
        uint16_t facing, wanted;  // as he waits; wanted: where he was running
        int motion;
    } cases[] = {
        {"hook strike, was running on up the wing", 36864, 36864, 242},
        {"hook strike, was turning the other way", 45056, 53248, 242},
        {"turn-back strike, was running at the line", 49152, 49152, 11},
        {"turn-back strike, was turning away", 51200, 40960, 11},
    };
    for (const Case& c : cases) {
        SetUp();
        taiInterimStrikeAnswer = 1;  // the run was planned to meet the ball
        taiStrikeInterim.realChoosers = 1;
        winger();
        place(9, 11300, 0, 32768);
        k->facing = c.facing;
        k->wantDir = c.wanted;
        refresh();
        k->actionState = ACT_9_CROSS;
        k->actionStep = 2;
        k->waitCount = 200;
        taiStepPerson(5);
        ASSERT_EQ(k->actionStep, 5) << c.what;
        ASSERT_EQ(int(motions[5].motionId), c.motion) << c.what;
        taiInterimStrikeAnswer = -1;
        // The ball where the foot comes at the contact frame with the body
        // turned to the strike (he stands: the start found no run to make).
        const uint16_t aim = k->kickDir;
        mtMotionContactPoint(k, c.motion, 16, aim, motions[5].mirror);
        ball(BodyPoint[0], BodyPoint[2]);
        int kicked = -1;
        for (int frame = 0; frame < 30 && kicked < 0; ++frame) {
            refresh();
            taiStepPerson(5);
            if (mtBall->speed > 0) {
                kicked = frame;
                EXPECT_TRUE(sysMotionAtEventFrame(&motions[5])) << c.what << ": kicked at motion frame " << motions[5].frame;
                EXPECT_LE(mtAngleDiff(k->facing, aim), 1024u) << c.what << ": facing " << k->facing << " aim " << aim;
            }
        }
        EXPECT_GE(kicked, 0) << c.what << ": never kicked";
    }
}

}  // namespace

// The hand-over at a corner whose kicker stands nearest where the cross
// comes down: the ball is played instead where it falls to 64 above the
// ground, by the nearest mate there but the kicker. The kicker stays the
// receiver when he is not the side's nearest, outside a corner, or when the
// nearest is not the kicker. The crosser 5 here plays on the kicker's short
// corner (kicker 7).
TEST_F(Cross, CornerHandOverPassesOverTheKickerNearestTheDrop) {
    constexpr int kKicker = 7, kLow = 9, kOther = 10;
    struct Case {
        const char* what;
        uint8_t sit;
        uint8_t setPieceKicker;
        uint8_t passTarget;
        bool otherNearer;  // mate 10 stands by the drop point, nearer than the kicker
        int receiver;
    } cases[] = {
        {"corner, the nearest is the kicker", SIT_4_CORNER, kKicker, 0, false, kLow},
        {"corner, the kicker named as receiver", SIT_4_CORNER, kKicker, kKicker, false, kLow},
        {"corner, the kicker named but not the nearest", SIT_4_CORNER, kKicker, kKicker, true, kKicker},
        {"corner, the nearest is not the kicker", SIT_4_CORNER, 255, 0, false, kKicker},
        {"open play", 1, kKicker, 0, false, kKicker},
    };
    for (const Case& c : cases) {
        SetUp();
        mtSetSeqState(SEQ_1_SITUATION, c.sit);
        place(5, 12000, 6500, 20000);
        ball(12060, 6460);
        refresh();
        // A high ball into the box: where it falls to 640 (576) and to 64.
        ballKick(5, 20480, 22000, 80, 0);
        ballPredictPath(BALL_PREDICT_STEPS);
        ballFindFrameWhen(c.sit == SIT_4_CORNER ? -640.0f : -576.0f, 2);
        const float hx = mtBall->scratch.x, hz = mtBall->scratch.z;
        ballFindFrameWhen(-64.0f, 2);
        const float lx = mtBall->scratch.x, lz = mtBall->scratch.z;
        ASSERT_GT(std::hypot(lx - hx, lz - hz), 400.0f) << c.what << ": the two points lie apart";
        place(kKicker, hx + 100.0f, hz);
        place(kLow, lx, lz);
        place(kOther, c.otherNearer ? hx - 20.0f : 0.0f, c.otherNearer ? hz : -8000.0f);
        // Mate 11 by the high point, on its far side from the low one: nearer
        // the high point than mate 9, farther from the low one.
        const float ux = (hx - lx) / std::hypot(lx - hx, lz - hz), uz = (hz - lz) / std::hypot(lx - hx, lz - hz);
        place(11, hx + 250.0f * ux, hz + 250.0f * uz);
        refresh();
        SetPieceKicker = c.setPieceKicker;
        k->kickMode = 0;
        k->targetPerson = c.passTarget;
        k->passTarget = c.passTarget;
        actCrossHandOver(5, lx, lz);
        EXPECT_EQ(taiSideActivePair[0][0], c.receiver) << c.what;
        EXPECT_EQ(mtPersons[c.receiver].actionState, ACT_27_RECEIVE_RUN) << c.what;
        EXPECT_EQ(mtPersons[c.receiver].receiveStep, 2u) << c.what;
        for (const int other : {kKicker, kLow, 11}) {
            if (other == c.receiver) continue;
            EXPECT_NE(mtPersons[other].actionState, ACT_27_RECEIVE_RUN) << c.what << ": " << other;
        }
    }
    SetPieceKicker = 255;
}
