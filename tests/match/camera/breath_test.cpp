// Breath puffs over one scripted person: the head node placed by hand, the
// clock set as the match sets it, the record's life and the puffs' fade.
#include "match/camera/breath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "match/camera/replay/replay.h"
#include "match/core/person.h"
#include "match/teamai/environment.h"
#include "motiongen.h"
#include "runtime/fade.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"
#include "runtime/object.h"
#include "runtime/objmodel.h"

namespace {

constexpr int kPerson = 4;

// The breath code finds a person's head through a chain of pointers: person, motion control,
// object, model, body part, mesh instance, node matrices. Every link is a member of this fixture,
// so the global person table points into it only between SetUp and TearDown.
struct BreathTest : ::testing::Test {
    MotionCtrl ctrl{};
    EngineObject obj{};
    ObjModel model{};
    ObjPart body{};
    MeshInstance inst{};
    // Twenty matrices of 16 floats. Node n starts at n * 16 and its translation is at +12, +13,
    // +14, so the head, node 16, has its x at 268.
    float nodes[20 * 16]{};
    float savedTemperature = 0;
    void SetUp() override {
        // Persons, breath records, clock and temperature are globals shared by all tests, so each
        // test starts from a cleared state.
        mtPersonsReset();
        brFreeAll();
        savedTemperature = MatchEnvironment.temperature;
        // Below the 5 degree limit, so brUpdateAll does its work unless a test warms the air.
        MatchEnvironment.temperature = 2.0f;
        for (int n = 0; n < 20; n++)
            for (int d = 0; d < 4; d++) nodes[n * 16 + d * 5] = 1.0f;
        // The head 1700 units up in its model; the model stands at (1000, 0, -300).
        nodes[16 * 16 + 13] = -1700.0f;
        inst.nodeCount = 20;
        inst.nodeMatrices = nodes;
        body.inst = &inst;
        model.curBody[0] = &body;
        // With no rotation or scale, world positions are the node positions plus (1000, 0, -300).
        for (int d = 0; d < 4; d++) model.world[d * 5] = 1.0f;
        model.world[12] = 1000.0f;
        model.world[14] = -300.0f;
        obj.state = OBJ_CREATED;
        obj.visible = 1;
        obj.model = &model;
        ctrl.active = 1;
        ctrl.object = &obj;
        mtPersons[kPerson].motion = &ctrl;
    }
    // Clears the table's pointer to ctrl before the fixture's members go away, and puts the shared
    // temperature and clock back.
    void TearDown() override {
        brFreeAll();
        mtPersonsReset();
        MatchEnvironment.temperature = savedTemperature;
        brSetClock(0.0f);
    }
};

TEST_F(BreathTest, TheMouthIsInFrontOfTheHeadInTheWorld) {
    float mouth[4], dir[4];
    // The expected point is the head at (1000, -1700, -300) plus 50 along x and -10 in y.
    ASSERT_EQ(brMouthPoint(kPerson, mouth, dir), 1);
    EXPECT_FLOAT_EQ(mouth[0], 1050.0f);
    EXPECT_FLOAT_EQ(mouth[1], -1710.0f);
    EXPECT_FLOAT_EQ(mouth[2], -300.0f);
    EXPECT_FLOAT_EQ(dir[0], 5.0f) << "a direction, not moved by the translation";
    EXPECT_FLOAT_EQ(dir[1], 0.0f);
    obj.state = OBJ_SETUP;
    EXPECT_EQ(brMouthPoint(kPerson, mouth, dir), 0) << "a model not shown has no mouth";
    obj.state = OBJ_CREATED;
    // Sixteen nodes end at index 15, so node 16 is just out of range.
    inst.nodeCount = 16;
    EXPECT_EQ(brMouthPoint(kPerson, mouth, dir), 0) << "nor one without a head node";
}

TEST_F(BreathTest, ARecordDriftsFromTheMouthAndLivesOneHundredAndSixtyUnits) {
    brSetClock(1000.0f);
    brCreate(kPerson);
    BreathRecord* r = brRecord(kPerson);
    ASSERT_NE(r, nullptr);
    EXPECT_FLOAT_EQ(r->birth, 1000.0f);
    // A new record starts with sampleAge 100. The update that takes the exhale point replaces it
    // with the age at that moment, 25 further down.
    EXPECT_FLOAT_EQ(r->sampleAge, 100.0f);
    for (int k = 0; k < BR_PUFFS; k++) {
        // The last puff lies 5 * 1 * 0.2 = 1 along x, and each earlier one 1 farther out.
        const float along = 5.0f * float(BR_PUFFS - k) * 0.2f;
        EXPECT_GE(r->puffOffset[k][0], along) << k;
        EXPECT_LT(r->puffOffset[k][0], along + 0.1f) << "jitter below 0.1 " << k;
        EXPECT_GE(r->puffAngle[k], 0.0f);
        EXPECT_LT(r->puffAngle[k], 6.2831853f);
    }
    // Young: at the mouth, drifting 0.1 a unit along x.
    brSetClock(1010.0f);
    brUpdate(kPerson);
    EXPECT_FLOAT_EQ(r->position[0], 1050.0f + 1.0f);
    EXPECT_FLOAT_EQ(r->position[1], -1710.0f);
    // The head moved: the exhale point is taken once, at the first update from age 20.
    nodes[16 * 16 + 12] = 40.0f;
    // Jumps over age 20, so sampleAge shows the age of the update that took the point, not the
    // threshold.
    brSetClock(1025.0f);
    brUpdate(kPerson);
    EXPECT_FLOAT_EQ(r->sampleAge, 25.0f);
    EXPECT_FLOAT_EQ(r->exhalePoint[0], 1090.0f);
    // The closed form of 0.95 + 0.95^2 + ... + 0.95^5, one term for each unit past age 20, divided
    // by 25: about 4.298 / 25 = 0.172. The head's move of 40 thus shifts the puffs by about 6.9.
    const float f = (0.95f - std::pow(0.95f, 6.0f)) * 19.999996f / 25.0f;
    EXPECT_NEAR(r->position[0], 40.0f * f + 1050.0f + 2.5f, 1e-3);
    // A second sampling would give 1450 here.
    nodes[16 * 16 + 12] = 400.0f;
    brSetClock(1030.0f);
    brUpdate(kPerson);
    EXPECT_FLOAT_EQ(r->exhalePoint[0], 1090.0f) << "taken once only";
    brSetClock(1160.0f);
    brUpdate(kPerson);
    EXPECT_NE(brRecord(kPerson), nullptr) << "age 160 is still kept";
    brSetClock(1160.5f);
    brUpdate(kPerson);
    EXPECT_EQ(brRecord(kPerson), nullptr) << "freed past 160";
    // The first record is gone, so this one is born at 500 and the next clock gives it age -1.
    brSetClock(500.0f);
    brCreate(kPerson);
    brSetClock(499.0f);
    brUpdate(kPerson);
    EXPECT_EQ(brRecord(kPerson), nullptr) << "a clock that went back (a replay began) frees it";
}

// Puff k runs on its own time t = age - 5k. Its alpha is 2t up to 40 at t = 20, then 80 - 2t, and
// it goes below zero outside 0..40. Age 25, puff 1 gives t = 20 and alpha 40.
TEST_F(BreathTest, PuffsFadeInAndOutOneAfterAnother) {
    struct Case {
        float age;
        int puff;
        float alpha;
    } const cases[] = {{0, 0, 0}, {10, 0, 20}, {20, 0, 40}, {30, 0, 20}, {40, 0, 0}, {41, 0, -2},
                       {20, 1, 30}, {25, 1, 40}, {20, 4, 0}, {19, 4, -2}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(brPuffAlpha(c.age, c.puff), c.alpha) << c.age << " " << c.puff;
    // The argument is the puff's alpha, not its age. The three points fit 2.5 + alpha / 2, held at
    // 10.
    EXPECT_FLOAT_EQ(brPuffSize(40.0f), 10.0f) << "at most 10";
    EXPECT_FLOAT_EQ(brPuffSize(10.0f), 7.5f);
    EXPECT_FLOAT_EQ(brPuffSize(0.0f), 2.5f);
    // The spread sums 0.995^i for i from 0 to the age: one term at age 0, a hundred at age 99,
    // about 78.8.
    EXPECT_NEAR(brPuffSpread(0.0f), 1.0000f, 1e-3);
    EXPECT_NEAR(brPuffSpread(99.0f), (1.0f - std::pow(0.995f, 100.0f)) * 200.0002f, 1e-3);
}

TEST_F(BreathTest, OnlyAtFiveDegreesOrColderAreRecordsKept) {
    brSetClock(0.0f);
    brCreate(kPerson);
    brSetClock(500.0f);  // far past the record's life
    // The record is long expired, so its survival shows that the update did not run.
    MatchEnvironment.temperature = 6.0f;
    brUpdateAll();
    EXPECT_NE(brRecord(kPerson), nullptr) << "at 6 degrees nothing runs";
    MatchEnvironment.temperature = 5.0f;
    brUpdateAll();
    EXPECT_EQ(brRecord(kPerson), nullptr) << "at 5.0 the effect runs";
    // The fixture's zeroed ctrl already had motion 0, so the update above could free the old
    // record without starting a new one.
    ctrl.motionId = 0;  // no motion data: nobody breathes
    brUpdateAll();
    EXPECT_EQ(brRecord(kPerson), nullptr);
}

TEST_F(BreathTest, APersonNotShownIsLeftAlone) {
    brSetClock(0.0f);
    brCreate(kPerson);
    brSetClock(500.0f);
    // As the record is past its life, any update of this person would free it.
    ctrl.active = 0;
    brUpdateAll();
    EXPECT_NE(brRecord(kPerson), nullptr) << "an inactive person is not updated";
    EXPECT_EQ(brRecord(-1), nullptr);
    EXPECT_EQ(brRecord(23), nullptr);
    brCreate(23);  // outside the persons: nothing
    brFreeAll();
    EXPECT_EQ(brRecord(kPerson), nullptr);
}


// With a motion in the bank a shown person starts breathing by himself; a
// hidden one, or one in a motion of the quiet classes, does not.
TEST_F(BreathTest, AShownPersonInAPlainMotionStartsARecord) {
    constexpr int kMotion = 193;
    sysMotionBankReset();
    sysSetFrameTimeScale(60.0f);
    std::vector<PackBytes> files{motionFileWrite({motionGenFor(kMotion)}, true)};
    uint32_t size = 0;
    // Bytes 4 to 7 of the file hold the size that the bank wants. Copying them avoids an unaligned
    // read.
    std::memcpy(&size, files[0].data() + 4, 4);
    ASSERT_EQ(sysMotionBankEnter(files[0].data() + MOTION_FILE_HEAD, size, uint32_t(kMotion)), 1);
    ctrl.motionId = kMotion;
    // Person 0 shares the control with kPerson, so each case below changes both.
    mtPersons[0].motion = &ctrl;
    // The header is edited in place in the bank, which lets one motion stand for every class in
    // the table.
    MotionHeader* h = const_cast<MotionHeader*>(sysMotionGetHeader(kMotion));
    ASSERT_NE(h, nullptr);
    struct Case {
        uint8_t visible, kindByte;
        bool breathes;
    } const cases[] = {{1, 0, true}, {1, 4, true}, {1, 6, false}, {1, 46, false}, {1, 48, true}, {0, 0, false}};
    for (const Case& c : cases) {
        // Without this, a record left by an earlier case would pass for a new breath.
        brFreeAll();
        obj.visible = c.visible;
        h->kindByte = c.kindByte;
        brSetClock(30.0f);
        brUpdateAll();
        EXPECT_EQ(brRecord(kPerson) != nullptr, c.breathes) << int(c.visible) << " class " << c.kindByte / 2;
        EXPECT_EQ(brRecord(0) != nullptr, c.breathes) << "the referee breathes too";
    }
    sysMotionBankReset();
    sysResetFrameTimeScale();
}


TEST_F(BreathTest, TheDrawnPuffsAreTheFadedInOnesAroundTheCentre) {
    brSetClock(0.0f);
    brCreate(kPerson);
    BreathRecord* r = brRecord(kPerson);
    ASSERT_NE(r, nullptr);
    BrQuad q[BR_PUFFS];
    EXPECT_EQ(brPuffQuads(kPerson, q), 1) << "age 0: only the first puff, at alpha 0";
    EXPECT_EQ(q[0].alpha, 0);
    // The clock equals the birth time, which must not count as a clock that went back.
    brUpdate(kPerson);
    EXPECT_NE(brRecord(kPerson), nullptr) << "age 0 is kept";
    brSetClock(12.0f);
    brUpdate(kPerson);
    // Puffs 0..2 have started (t = 12, 7, 2), 3 and 4 not yet.
    ASSERT_EQ(brPuffQuads(kPerson, q), 3);
    // Twice each puff's own time: 2 * 12, 2 * 7, 2 * 2.
    const float alphas[3] = {24, 14, 4};
    const float spread = brPuffSpread(12.0f);
    for (int k = 0; k < 3; k++) {
        EXPECT_EQ(q[k].alpha, alphas[k]) << k;
        EXPECT_FLOAT_EQ(q[k].size, brPuffSize(alphas[k])) << k;
        for (int a = 0; a < 3; a++)
            EXPECT_FLOAT_EQ(q[k].centre[a], r->position[a] + spread * r->puffOffset[k][a]) << k << " " << a;
        // The texture turns about its centre: every corner stays half a diagonal from it.
        const float turn = 12.0f * (k == 0 ? -0.02f : k == 1 ? 0.02f : 0.01f) + r->puffAngle[k];
        // Over 12 units the three puffs turn by -0.24, 0.24 and 0.12 radians, each added to its
        // random starting angle.
        const float cs = std::cos(turn), sn = std::sin(turn);
        const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int v = 0; v < 4; v++) {
            const float u = corners[v][0] - 0.5f, w = corners[v][1] - 0.5f;
            EXPECT_NEAR(q[k].uv[v][0], 0.5f + u * cs - w * sn, 1e-5) << k << " " << v;
            EXPECT_NEAR(q[k].uv[v][1], 0.5f + u * sn + w * cs, 1e-5) << k << " " << v;
        }
    }
    obj.visible = 0;
    EXPECT_EQ(brPuffQuads(kPerson, q), 0) << "a hidden person shows none";
    obj.visible = 1;
    // No update is run, since the quads take their age from the clock. Puffs 0 to 4 are at t = 45,
    // 40, 35, 30, 25, and the skipped first one leaves no gap, so q[0] is now puff 1.
    brSetClock(45.0f);
    ASSERT_EQ(brPuffQuads(kPerson, q), 4) << "the first faded out (t = 45 gives -10), puffs 1..4 left";
    EXPECT_EQ(q[0].alpha, 0) << "puff 1 at exactly 0 is still drawn";
}


TEST_F(BreathTest, AtAgeTwentyTheExhalePointIsTaken) {
    brSetClock(0.0f);
    brCreate(kPerson);
    BreathRecord* r = brRecord(kPerson);
    ASSERT_NE(r, nullptr);
    nodes[16 * 16 + 12] = 40.0f;  // the head moved since the exhale began
    // Age 20 exactly, so the limit for taking the exhale point is inclusive.
    brSetClock(20.0f);
    brUpdate(kPerson);
    EXPECT_FLOAT_EQ(r->sampleAge, 20.0f);
    EXPECT_FLOAT_EQ(r->exhalePoint[0], 1090.0f);
    // At age 20 the decay sum has no terms yet, 0.95 - 0.95^1 = 0, so the new exhale point does
    // not pull the puffs. With no earlier update, the 1050 can only come from brCreate.
    EXPECT_FLOAT_EQ(r->position[0], 1050.0f + 2.0f) << "the start point kept from the young record, plus the drift";
}

}  // namespace
