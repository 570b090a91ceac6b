// Extra scene actors: the pool of records bound to display objects 24 and
// up, their motion step under each alias set (the authored turns, moving in
// place, no step at all) and the node switch of figures' models.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "match/core/match.h"
#include "match/scenes/framework/extras.h"
#include "match/scenes/framework/resources.h"
#include "runtime/file.h"
#include "runtime/memory.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "runtime/resslot.h"
#include "support/reset.h"

namespace {

constexpr int kFrames = 600;

class ExtraActors : public ::testing::Test {
protected:
    std::unique_ptr<MotionBank> bank = std::make_unique<MotionBank>();
    MotionBank* saved = nullptr;
    MotionHeader header{};
    uint8_t table[kFrames]{};
    uint8_t block[16]{};
    float savedFactor = 0.0f;

    void SetUp() override {
        c9Reset();
        memInit();
        saved = sysMotionBankPtr;
        *bank = MotionBank{};
        bank->baseFrameStep = 1.0f;
        sysMotionBankPtr = bank.get();
        sysMotionBankSetFileTable(sysMotionExtraFileTable);
        for (int e = 0; e < kFrames / 2; e++) {
            table[2 * e] = 0;        // straight along the facing
            table[2 * e + 1] = 128;  // half of the full speed
        }
        for (int id = 1434; id <= 1443; id++) {
            bank->moveTable[id] = table;
            bank->frameCount[id] = kFrames;
            bank->headers[id] = &header;
        }
        savedFactor = mtFrameRateFactor;
        mtFrameRateFactor = 256.0f;
        scrExtraActorsReset();
    }
    void TearDown() override {
        sysMotionBankPtr = saved;
        mtFrameRateFactor = savedFactor;
        resSlots[5].data = nullptr;
        resSlotsReset();
        scrExtraActorsReset();
    }
    void loadSet(int set) {
        resSlots[5].fileId = sysMotionBankFileId(set);
        resSlots[5].data = block;
    }
    ExtraSceneActor* begin(int n, uint16_t motion, float frame) {
        EXPECT_NE(objCreate(SCENE_EXTRA_OBJECT_FIRST + n), nullptr);
        EXPECT_NE(scrExtraActorBegin(n), nullptr);
        ExtraSceneActor* a = scrExtraActor(n);
        scrExtraActorSetMotion(a, motion, frame);
        return a;
    }
};

TEST_F(ExtraActors, BeginBindsTheActorsOwnObjectAndThePoolRefusesOthers) {
    EngineObject* o24 = objCreate(24);
    EngineObject* o27 = objCreate(27);
    ASSERT_NE(o24, nullptr);
    EXPECT_EQ(scrExtraActorBegin(0), o24);
    EXPECT_EQ(scrExtraActorBegin(3), o27);
    EXPECT_EQ(scrExtraActor(0)->object, o24);
    EXPECT_EQ(scrExtraActor(0)->active, 1);
    // Object 25 does not exist: the record is in use but has nothing to move.
    EXPECT_EQ(scrExtraActorBegin(1), nullptr);
    EXPECT_EQ(scrExtraActor(1)->active, 1);
    // Past the pool (the last object is 34): refused, nothing to hand out.
    EXPECT_EQ(SCENE_EXTRA_ACTORS, 11);
    EXPECT_EQ(scrExtraActorBegin(SCENE_EXTRA_ACTORS), nullptr);
    EXPECT_EQ(scrExtraActorBegin(-1), nullptr);
    EXPECT_EQ(scrExtraActor(SCENE_EXTRA_ACTORS), nullptr);
    scrExtraActorEnd(SCENE_EXTRA_ACTORS);  // no record to touch
    scrExtraActorEnd(0);
    EXPECT_EQ(scrExtraActor(0)->active, 0);
    EXPECT_EQ(scrExtraActor(0)->object, o24);  // released, the binding kept
    EXPECT_EQ(scrExtraActor(3)->active, 1);
    // A new begin clears the record.
    scrExtraActor(3)->x = 50.0f;
    scrExtraActorBegin(3);
    EXPECT_EQ(scrExtraActor(3)->x, 0.0f);
}

TEST_F(ExtraActors, SettingAMotionStartsItUnmirroredAtTheBaseStep) {
    bank->baseFrameStep = 1.2f;
    ExtraSceneActor* a = begin(0, 1441, 10.0f);
    a->mirror = 1;
    scrExtraActorSetMotion(a, 1442, 30.0f);
    EXPECT_EQ(a->motion, 1442);
    EXPECT_EQ(a->frame, 30.0f);
    EXPECT_FLOAT_EQ(a->frameStep, 1.2f);
    EXPECT_EQ(a->mirror, 0);
}

TEST_F(ExtraActors, TheAliasSetDecidesSpeedAndMovement) {
    struct Case { const char* what; int set; uint16_t motion; int32_t scaleBefore; int32_t wantScale; bool moves; };
    const Case kCases[] = {
        {"walk-on of sets 1-6", 3, 1441, 0, 1536, true},
        {"set 7", 7, 1440, 0, 1280, true},
        {"sets 8 and 9", 9, 1436, 0, 1280, true},
        {"set 10", 10, 1440, 0, 1792, true},
        {"sets 11 and 12", 11, 1436, 0, 1792, true},
        {"set 16 second motion", 16, 1438, 0, 1792, true},
        {"set 142", 142, 1434, 0, 1792, true},
        {"another motion keeps its scale", 3, 1439, 1000, 1000, true},
        {"set 71 plays in place", 71, 1436, 1000, 0, false},
        {"set 71 last of its motions", 71, 1443, 1000, 0, false},
    };
    for (const Case& c : kCases) {
        loadSet(c.set);
        ExtraSceneActor* a = begin(0, c.motion, 10.0f);
        a->speedScale = c.scaleBefore;
        a->facing = 0;
        a->x = 100.0f;
        scrExtraActorStep(a);
        EXPECT_EQ(a->speedScale, c.wantScale) << c.what;
        EXPECT_FLOAT_EQ(a->frame, 11.0f) << c.what;
        // Half speed along +x: speedScale x 128 / 256, a 256th of it per step at 60.
        EXPECT_EQ(a->speed, c.wantScale / 2) << c.what;
        if (c.moves) {
            EXPECT_NEAR(a->x, 100.0f + float(c.wantScale / 2) / 256.0f, 0.05f) << c.what;
        } else {
            EXPECT_EQ(a->x, 100.0f) << c.what;
            EXPECT_EQ(a->velX, 0.0f) << c.what;
        }
        EXPECT_EQ(a->object->position[0], a->x) << c.what;
    }
}

TEST_F(ExtraActors, SetsWithoutARowDoNotStepAndNorDoInactiveRecords) {
    struct Case { const char* what; int set; uint16_t motion; bool active; };
    const Case kCases[] = {
        {"set 20 has no row", 20, 1441, true},
        {"set 0", 0, 1441, true},
        {"set 141", 141, 1434, true},
        {"set 71's other motions", 71, 1434, true},
        {"inactive record", 3, 1441, false},
    };
    for (const Case& c : kCases) {
        loadSet(c.set);
        ExtraSceneActor* a = begin(0, c.motion, 10.0f);
        a->speedScale = 1536;
        a->x = 100.0f;
        a->object->position[0] = -7.0f;
        a->active = c.active ? 1 : 0;
        scrExtraActorStep(a);
        EXPECT_EQ(a->x, 100.0f) << c.what;
        EXPECT_EQ(a->speed, 0) << c.what;
        EXPECT_EQ(a->object->position[0], -7.0f) << c.what;  // the object is not updated
    }
    // No object: nothing, not even the frame.
    loadSet(3);
    ASSERT_EQ(scrExtraActorBegin(5), nullptr);
    ExtraSceneActor* bare = scrExtraActor(5);
    scrExtraActorSetMotion(bare, 1441, 4.0f);
    scrExtraActorStep(bare);
    EXPECT_EQ(bare->frame, 4.0f);
}

TEST_F(ExtraActors, FixedTurnsAddTheirShareInTheirWindowAndMirrorTheOtherWay) {
    // 1441 in sets 1-6: -110 degrees over frames 88-216: n = 64 / 1 / 1 steps,
    // -110 x 1000 / 64 = -1718, x 182 / 2000 = -156 per step.
    struct Case { float frame; uint8_t mirror; float frameStep; int32_t want; };
    const Case kCases[] = {
        {100.0f, 0, 1.0f, -156},
        {100.0f, 1, 1.0f, 156},
        {87.0f, 0, 1.0f, -156},   // stepped onto 88
        {86.0f, 0, 1.0f, 0},      // 87 is before the window
        {215.0f, 0, 1.0f, 0},     // 216 ends it
        {250.0f, 0, 1.0f, 258},   // +125 over 240-328: n 44, 2840 x 182 / 2000
        {100.0f, 0, 2.0f, -312},  // twice the frame step: n 32, -3437 x 182 / 2000
    };
    loadSet(2);
    for (const Case& c : kCases) {
        ExtraSceneActor* a = begin(0, 1441, c.frame);
        a->mirror = c.mirror;
        a->frameStep = c.frameStep;
        a->facing = 10000;
        scrExtraActorStep(a);
        EXPECT_EQ(int32_t(a->facing) - 10000, c.want) << "frame " << c.frame << " mirror " << int(c.mirror);
    }
    // Over the whole window the facing turns by about -110 x 182.
    ExtraSceneActor* a = begin(0, 1441, 87.0f);
    a->facing = 30000;
    for (int i = 0; i < 128; i++) scrExtraActorStep(a);
    EXPECT_NEAR(int32_t(a->facing) - 30000, -110 * 182, 60);
}

TEST_F(ExtraActors, AMirroredActorMovesAlongTheMirroredDirection) {
    for (int e = 0; e < kFrames / 2; e++) table[2 * e] = 64;  // a quarter turn off the facing
    loadSet(7);
    ExtraSceneActor* a = begin(0, 1439, 10.0f);  // no turns: only moves
    a->speedScale = 1024;
    a->facing = 0;
    scrExtraActorStep(a);
    EXPECT_EQ(a->moveDirection, 16384);  // toward -z
    EXPECT_NEAR(a->velZ, -2.0f, 0.02f);
    ExtraSceneActor* m = begin(1, 1439, 10.0f);
    m->speedScale = 1024;
    m->mirror = 1;
    m->facing = 0;
    scrExtraActorStep(m);
    EXPECT_EQ(m->moveDirection, 49152);  // toward +z
    EXPECT_NEAR(m->velZ, 2.0f, 0.02f);
    EXPECT_NEAR(m->velX, 0.0f, 0.02f);
}

TEST_F(ExtraActors, AFrozenMotionDoesNotTurn) {
    loadSet(2);
    ExtraSceneActor* a = begin(0, 1441, 100.0f);
    a->frameStep = 0.0f;
    a->facing = 500;
    scrExtraActorStep(a);
    EXPECT_EQ(a->facing, 500);
}

TEST_F(ExtraActors, FiguresAskForTheirSceneFileAndKit) {
    FileId files[24] = {};
    for (uint32_t i = 0; i < 24; i++) files[i] = 0x00020000u | (100 + i);
    scrSetSceneFileTable(files, 24);
    uint8_t record[64] = {};
    record[49] = 6;  // low bits 2: the third of the four kit files
    scrFigureRequestKit(20, record, sizeof record);
    EXPECT_EQ(fileIdNotQueued(files[22]), 0);
    EXPECT_EQ(fileIdNotQueued(files[20]), 1);
    scrFigureRequestKit(7, record, sizeof record);  // other kinds as they are
    EXPECT_EQ(fileIdNotQueued(files[7]), 0);
    scrFigureRequestKit(20, record, 40);  // a record too short to hold the byte
    EXPECT_EQ(fileIdNotQueued(files[20]), 0);
    fileCancelAll();
    scrFigureRequestSceneFile(0);  // number 0 asks for nothing
    EXPECT_EQ(fileQueuesIdle(), 1);
    scrFigureRequestSceneFile(5);
    EXPECT_EQ(fileIdNotQueued(files[5]), 0);
    fileCancelAll();
    scrSetSceneFileTable(nullptr, 0);
}

}  // namespace
