// Scene motion playback on a hand-made bank: the authored turns, the
// movement from the table, steering to a formation slot, mirroring, the
// aim frames and the capped end prediction.
#include <gtest/gtest.h>

#include <memory>

#include "match/core/person.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/playback.h"
#include "runtime/motion.h"
#include "runtime/resslot.h"

namespace {

constexpr int kPerson = 6;
constexpr int kFrames = 400;

class ScenePlayback : public ::testing::Test {
protected:
    std::unique_ptr<MotionBank> bank = std::make_unique<MotionBank>();
    MotionBank* saved = nullptr;
    MotionCtrl motion{};
    MotionHeader header{};
    uint8_t table[kFrames]{};  // (direction, speed) per two frames
    uint8_t block[16]{};
    PersonRecord* p = &mtPersons[kPerson];
    SceneContext* c = nullptr;

    void SetUp() override {
        saved = sysMotionBankPtr;
        *bank = MotionBank{};
        bank->baseFrameStep = 1.0f;
        sysMotionBankPtr = bank.get();
        sysMotionBankSetFileTable(sysMotionExtraFileTable);
        for (int e = 0; e < kFrames / 2; e++) {
            table[2 * e] = 16;       // a sixteenth of a turn off the facing
            table[2 * e + 1] = 128;  // half the base speed
        }
        header.speedWord = 2560;
        scrSceneStateReset();
        c = scrGetContext(kPerson);
        *p = PersonRecord{};
        p->index = kPerson;
        p->motion = &motion;
    }
    void TearDown() override {
        p->motion = nullptr;
        sysMotionBankPtr = saved;
        resSlots[5].data = nullptr;
        resSlotsReset();
    }
    void play(int id, float frame, float speed = 1.0f, uint8_t mirror = 0) {
        bank->moveTable[id] = table;
        bank->frameCount[id] = kFrames;
        bank->headers[id] = &header;
        motion = MotionCtrl{};
        motion.motionId = MotionId(id);
        motion.frame = frame;
        motion.speed = speed;
        motion.mirror = mirror;
    }
    void loadSceneSet(int set) {
        resSlots[5].fileId = sysMotionBankFileId(set);
        resSlots[5].data = block;
    }
};

TEST_F(ScenePlayback, TurnItemsAddTheirIncrementInTheirWindowOnly) {
    struct Case { const char* what; int id; float frame; float speed; uint8_t mirror; uint16_t want; uint16_t facing; };
    const Case kCases[] = {
        // 1012: by 72-124 +90: 90 x 182.04445 / 52 per step.
        {"fixed turn", 1012, 80.0f, 1.0f, 0, 0, 315},
        {"fixed turn mirrored", 1012, 80.0f, 1.0f, 1, 0, uint16_t(-315)},
        {"fixed turn at double speed", 1012, 80.0f, 2.0f, 0, 0, 630},
        {"before the window", 1012, 71.0f, 1.0f, 0, 0, 0},
        {"at the window's end", 1012, 124.0f, 1.0f, 0, 0, 0},
        // 1008: to 44-108: the remaining difference shared over the frames left.
        {"target turn", 1008, 100.0f, 1.0f, 0, 6400, 800},
        {"target turn's last frame takes the rest", 1008, 107.0f, 1.0f, 0, 6400, 6400},
        {"target turn mirrored runs the other way", 1008, 100.0f, 1.0f, 1, 6400, uint16_t(-800)},
        {"already on target", 1008, 100.0f, 1.0f, 0, 0, 0},
        // 1335: -to 216-304 subtracts.
        {"subtracting target turn", 1335, 300.0f, 1.0f, 0, 4000, uint16_t(-1000)},
        // 1199: to 4-44, then by 88-152 +360.
        {"second item", 1199, 100.0f, 1.0f, 0, 0, 1024},  // a whole turn over 64 frames
    };
    for (const Case& k : kCases) {
        play(k.id, k.frame, k.speed, k.mirror);
        p->facing = 0;
        p->wantDir = k.want;
        scrMotionAdvance(c);
        EXPECT_EQ(p->facing, k.facing) << k.what;
    }
}

TEST_F(ScenePlayback, MovementFollowsTheTableOrNothingForMotionsWithoutARow) {
    play(749, 10.0f);
    p->facing = 1000;
    scrMotionAdvance(c);
    EXPECT_EQ(p->motionSpeed, 2560);                       // travel / (base step / speed)
    EXPECT_EQ(p->runSpeed, 2560 * 128 / 255);              // times the speed byte
    EXPECT_EQ(p->moveDir, uint16_t(1000 + 16 * 255));      // facing + direction byte x 255
    play(749, 10.0f, 1.0f, 1);
    scrMotionAdvance(c);
    EXPECT_EQ(p->moveDir, uint16_t(1000 - 16 * 255));
    // At 50 steps a second (base step 1.2) the same motion moves slower per step.
    bank->baseFrameStep = 1.2f;
    play(749, 10.0f);
    scrMotionAdvance(c);
    EXPECT_EQ(p->motionSpeed, 2133);
    bank->baseFrameStep = 1.0f;
    // 748 and ids past 1425 have no playback step.
    for (int id : {748, 1426, 100}) {
        play(id, 10.0f);
        p->facing = 5;
        p->moveDir = 6;
        p->runSpeed = 7;
        p->motionSpeed = 8;
        scrMotionAdvance(c);
        EXPECT_EQ(p->facing, 5) << id;
        EXPECT_EQ(p->moveDir, 6) << id;
        EXPECT_EQ(p->runSpeed, 7) << id;
        EXPECT_EQ(p->motionSpeed, 8) << id;
    }
}

// The move driver's fixed motions other than its turns (the speed-ups, the
// slow-down, the stops and the side-steps round a person ahead) move by their
// tables while it plays them out; without a row they would hold the speed
// they were started at for their whole length.
TEST_F(ScenePlayback, MoveDriverFixedMotionsMoveByTheirTables) {
    for (int id : {1044, 1198, 1197, 1117, 1163, 1151, 1152, 1205, 1206}) {
        play(id, 10.0f);
        p->facing = 1000;
        p->runSpeed = 7;
        scrMotionAdvance(c);
        EXPECT_EQ(p->runSpeed, 2560 * 128 / 255) << id;
        EXPECT_EQ(p->moveDir, uint16_t(1000 + 16 * 255)) << id;
        EXPECT_EQ(p->facing, 1000) << id << ": no turn";
    }
}

// The scorer's waiting gesture moves by its table: the run he came into it
// with does not carry him on while he waits; a standing table stops him.
TEST_F(ScenePlayback, WaitingGestureMovesByItsTable) {
    struct Case { uint16_t travel; int32_t speed; };
    for (const Case& k : {Case{2560, 2560 * 128 / 255}, Case{0, 0}}) {
        header.speedWord = k.travel;
        play(1320, 60.0f);
        p->facing = 1000;
        p->runSpeed = 6400;
        scrMotionAdvance(c);
        EXPECT_EQ(p->runSpeed, k.speed) << "travel " << k.travel;
        EXPECT_EQ(p->facing, 1000) << "no turn";
    }
}

// The conceding side's reaction motions and the team-mates' congratulations
// move by their tables: a player kneeling down after a run does not slide on
// at his running speed, a team-mate congratulating the scorer does not run
// on past him; a still table stops him.
TEST_F(ScenePlayback, ReactionsAndCongratulationsMoveByTheirTables) {
    struct Case { const char* what; int id; };
    const Case kCases[] = {
        {"kneeling down", 1095}, {"kneeling, second part", 1097}, {"kneeling, other side", 1096},
        {"kneel of kind 0", 1047}, {"two-part first motion", 1048}, {"one-motion kind", 1053},
        {"consoling pair", 1180}, {"held consolation", 1185}, {"keeper's pick-up", 1174},
        {"congratulation", 1218}, {"its alternative", 1244}, {"running congratulation", 1397},
        {"sub-kind 3 congratulation", 1378},
    };
    for (const Case& k : kCases) {
        for (uint16_t travel : {uint16_t(2560), uint16_t(0)}) {
            header.speedWord = travel;
            play(k.id, 10.0f);
            p->facing = 1000;
            p->moveDir = 3000;
            p->runSpeed = 2816;
            scrMotionAdvance(c);
            EXPECT_EQ(p->runSpeed, travel * 128 / 255) << k.what << " " << k.id << " travel " << travel;
            EXPECT_EQ(p->moveDir, uint16_t(1000 + 16 * 255)) << k.what << " " << k.id;
            EXPECT_EQ(p->facing, 1000) << k.what << " " << k.id << ": no turn";
        }
    }
}

// The move driver's turn motions, those of its end routine among them,
// bring the facing onto wantDir over their first 40 frames and then move by
// their tables; a turn without a row would turn nobody.
TEST_F(ScenePlayback, TurnMotionsTurnOntoTheWantedDirectionInTheirFirstFortyFrames) {
    for (int id : {1023, 1026, 1027, 1045, 1068, 1082, 1118, 1119, 1120, 1121, 1195, 1200, 1201, 1203, 1204,
                   1222, 1237, 1238, 1246, 1247, 1297, 1298, 1299, 1300,
                   // The move driver's end routine: its walking turns and pool turns.
                   1024, 1223, 1224, 1225, 1232, 1233, 1239, 1240, 1242, 1243, 1248, 1249, 1250, 1251, 1255,
                   1258, 1259, 1274, 1285, 1289, 1291, 1292, 1338, 1347, 1352, 1353, 1356, 1361, 1388, 1403,
                   1404, 1409, 1410, 1413, 1414}) {
        struct Case { float frame; uint8_t mirror; uint16_t facing; };
        // 6400 to go, shared over the frames left to 40.
        for (const Case& k : {Case{30.0f, 0, 640}, Case{30.0f, 1, uint16_t(-640)}, Case{39.0f, 0, 6400},
                              Case{40.0f, 0, 0}}) {
            play(id, k.frame, 1.0f, k.mirror);
            p->facing = 0;
            p->wantDir = k.mirror ? uint16_t(-6400) : 6400;
            p->runSpeed = 7;
            scrMotionAdvance(c);
            EXPECT_EQ(p->facing, k.facing) << id << " at " << k.frame << (k.mirror ? " mirrored" : "");
            EXPECT_EQ(p->runSpeed, 2560 * 128 / 255) << id << " moves by its table";
        }
    }
}

TEST_F(ScenePlayback, SteeredRunUpHeadsForTheSlotUntilItsLeadFrame) {
    CelebrationState.work.slotLead[2] = 120.0f;
    c->actor->targetFacing = 20000;
    play(1261, 60.0f);  // by 88-164 -180, steer until slot 2
    p->facing = 0;
    p->motionSpeed = 3000;
    scrMotionAdvance(c);
    EXPECT_EQ(p->moveDir, 20000);
    EXPECT_EQ(p->runSpeed, 3000 * 128 / 255);
    EXPECT_EQ(p->motionSpeed, 3000);  // the base speed is left
    play(1261, 130.0f);
    scrMotionAdvance(c);
    EXPECT_EQ(p->facing, uint16_t(-int(180 * 182.04445f / 76)));
    EXPECT_EQ(p->motionSpeed, 2560);
    EXPECT_EQ(p->moveDir, uint16_t(p->facing + 16 * 255));
    // 1267 steers to the slot the variant names.
    CelebrationState.work.activeSlot = 1;
    CelebrationState.work.slotLead[1] = 50.0f;
    play(1267, 40.0f);
    scrMotionAdvance(c);
    EXPECT_EQ(p->moveDir, 20000);
    play(1267, 50.0f);
    scrMotionAdvance(c);
    EXPECT_NE(p->moveDir, 20000);
}

TEST_F(ScenePlayback, SceneMotionsPlayByTheirNumber) {
    loadSceneSet(117);  // 84 354 13 399 28
    play(1436, 20.0f);  // scene motion 13: by 4-56 +180
    p->facing = 0;
    scrMotionAdvance(c);
    EXPECT_EQ(p->facing, uint16_t(180 * 182.04445f / 52));
    EXPECT_EQ(p->motionSpeed, 0);  // 13 has no travel value
    play(1438, 20.0f);              // scene motion 28: plain, travel 6656
    scrMotionAdvance(c);
    EXPECT_EQ(p->motionSpeed, 6656);
    loadSceneSet(0);  // 1436 lies outside set 0: nothing
    p->motionSpeed = 1;
    scrMotionAdvance(c);
    EXPECT_EQ(p->motionSpeed, 1);
}

TEST_F(ScenePlayback, AimFrameLessTheSpeedUpToOne) {
    loadSceneSet(117);
    struct Case { int id; float speed; int aim; };
    const Case kCases[] = {{1436, 2.0f, 159}, {1436, 0.5f, 159}, {1434, 1.0f, 277}, {1435, 1.0f, 195},
                           {1437, 1.0f, 0}, {749, 1.0f, 0}};
    for (const Case& k : kCases) {
        play(k.id, 0.0f, k.speed);
        EXPECT_EQ(scrMotionAimFrame(c), k.aim) << k.id << " at " << k.speed;
    }
}

TEST_F(ScenePlayback, TravelUntilSumsTheSpeedBytes) {
    play(749, 0.0f, 2.0f);
    EXPECT_EQ(scrMotionTravelUntil(c, 749, 10), 5u * 128u);  // frames 0, 2, .. 8
    EXPECT_EQ(scrMotionTravelUntil(c, 749, 0), 0u);
    motion.speed = 0.0f;  // a stopped motion never gets there
    EXPECT_EQ(scrMotionTravelUntil(c, 749, 10), 128u);
}

TEST_F(ScenePlayback, PredictionRestoresThePersonAndEndsOnStoppedMotions) {
    play(749, 0.0f, 0.0f);  // speed 0: the motion never ends
    p->pos[0] = 100.0f;
    p->facing = 77;
    float x = 0, z = 0;
    uint16_t facing = 0;
    scrPredictMotionEnd(c, &x, &z, &facing, 0);
    EXPECT_EQ(p->pos[0], 100.0f);
    EXPECT_EQ(p->facing, 77);
    EXPECT_EQ(motion.frame, 0.0f);
    EXPECT_EQ(facing, 77);
}

}  // namespace
