// The presentation's persons on hand-made motions: the frame step's turns
// and speeds, the loop rules, the transitions of queued motions, the set-ups'
// placements and the resets, each with figures worked out by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "match/core/ball.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "matchui/presentation/flow.h"
#include "matchui/presentation/persons.h"
#include "runtime/fade.h"
#include "runtime/motion.h"
#include "runtime/objmodel.h"
#include "runtime/resslot.h"
#include "support/reset.h"

namespace {

class PresPersons : public ::testing::Test {
protected:
    MotionCtrl ctrls[PRES_PERSONS]{};
    MotionHeader headers[8]{};
    uint8_t table[512] = {};
    uint8_t slotBlock[16] = {};
    ObjModel ballModel{};
    int ballShown() const { return ballModel.drawn; }
    void SetUp() override {
        c9Reset();
        mtPersonsReset();
        mtAssignPersonSides();
        sysMotionBankReset();
        sysMotionBankPtr->baseFrameStep = 1.0f;
        MatchFlow = MatchFlowState{};
        mmPresPersonsStateReset();
        mmPresLoaderReset();
        mtFrameRateFactor = 256.0f;
        mtBall->model = &ballModel;
        for (int i = 0; i < PRES_PERSONS; i++) {
            mtPersons[i].motion = &ctrls[i];
            sysMotionInit(&ctrls[i], nullptr);
            if (SquadParamRecord* r = mtPersonSquad(&mtPersons[i])) r->usable = 1;
        }
    }
    void TearDown() override {
        for (int i = 0; i < PRES_PERSONS; i++) mtPersons[i].motion = nullptr;
        mtBall->model = nullptr;
        resSlots[5].data = nullptr;
        resSlots[5].fileId = 0;
        sysMotionBankReset();
        mtFrameRateFactor = 0.0f;
    }
    // Motion id of `frames` frames with the shared step table and header h.
    void motion(int id, int frames, int h = 0) {
        sysMotionBankPtr->headers[id] = &headers[h];
        sysMotionBankPtr->moveTable[id] = table;
        sysMotionBankPtr->frameCount[id] = frames;
    }
    void sceneFile(uint32_t file) {
        resSlots[5].data = slotBlock;
        resSlots[5].fileId = file;
    }
    void play(int person, int id, float frame, int mirror = 0) {
        MotionCtrl& c = ctrls[person];
        c.motionId = MotionId(id);
        c.frame = frame;
        c.mirror = uint8_t(mirror);
        c.active = 1;
        c.speed = 1.0f;
        c.playCount = 1;
    }
};

// Motion 1040 turns the person onto its target facing over frames 2..38: at
// each frame the remaining difference is shared out over the frames left,
// turning the way the mirror flag says (not the short way round).
TEST_F(PresPersons, Motion1040TurnsToTargetOverFrames2To38MirroredTheOtherWay) {
    motion(1040, 60);
    struct Case {
        int mirror;
        uint16_t facing, target;
        int32_t turned;
    };
    const Case cases[] = {{0, 0x0000, 0x4000, 0x4000},
                          {1, 0x0000, 0x4000, -0xC000},
                          {0, 0x1000, 0xF000, 0xE000},
                          {1, 0x1000, 0xF000, -0x2000}};
    for (const Case& k : cases) {
        PersonRecord& p = mtPersons[3];
        p.facing = k.facing;
        mmPresPersons[3].targetFacing = k.target;
        int32_t turned = 0;
        for (int f = 0; f < 45; f++) {
            play(3, 1040, float(f), k.mirror);
            const uint16_t before = p.facing;
            mmPresPersonStep(3);
            const int16_t inc = int16_t(uint16_t(p.facing - before));
            if (f < 2 || f >= 38) {
                EXPECT_EQ(inc, 0) << "outside the window, frame " << f;
            } else if (k.mirror) {
                EXPECT_LE(inc, 0) << f;
            } else {
                EXPECT_GE(inc, 0) << f;
            }
            turned += inc;
        }
        EXPECT_EQ(p.facing, k.target) << "ends on its target, mirror " << k.mirror;
        EXPECT_EQ(turned, k.turned) << "mirror " << k.mirror << " from " << k.facing;
    }
}

// Form 2 rows: direction facing +/- a x 255, speed W x m x b / 255; the half
// rate doubles the base and so the speed; a mirrored motion steps the other way.
TEST_F(PresPersons, StepEntryAndHalfRateDoubleTheSpeed) {
    motion(912, 8);
    table[0] = 16;
    table[1] = 128;
    struct Case {
        uint32_t flags;
        int mirror;
        int32_t base, speed;
        uint16_t dir;
    };
    const Case cases[] = {{0, 0, 0x800, 0x800 * 128 / 255, uint16_t(0x1000 + 16 * 255)},
                          {FLOW_HALF_RATE, 0, 0x1000, 0x1000 * 128 / 255, uint16_t(0x1000 + 16 * 255)},
                          {0, 1, 0x800, 0x800 * 128 / 255, uint16_t(0x1000 - 16 * 255)}};
    for (const Case& k : cases) {
        MatchFlow.flags = k.flags;
        mtPersons[4].facing = 0x1000;
        play(4, 912, 0.0f, k.mirror);
        mmPresPersonStep(4);
        EXPECT_EQ(mtPersons[4].motionSpeed, k.base);
        EXPECT_EQ(mtPersons[4].runSpeed, k.speed);
        EXPECT_EQ(mtPersons[4].moveDir, k.dir);
    }
}

TEST_F(PresPersons, HalfRateDoublesPlaybackSpeedAndSceneFileFactors) {
    struct Case {
        uint32_t file, flags;
        int id;
        float want;
    };
    const Case cases[] = {{0x100A6, 0, 1434, 1.0f},          {0x100A6, FLOW_HALF_RATE, 1434, 2.0f},
                          {0x100A4, 0, 1440, 0.35f},          {0x100A4, 0, 1445, 1.0f},
                          {0x100A5, FLOW_HALF_RATE, 1455, 1.0f}, {0x100AA, 0, 1440, 0.8f}};
    for (const Case& k : cases) {
        sceneFile(k.file);
        MatchFlow.flags = k.flags;
        play(6, k.id, 0.0f);
        mmPresMotionSpeedSet(6);
        EXPECT_FLOAT_EQ(ctrls[6].speed, k.want) << std::hex << k.file << " " << std::dec << k.id;
    }
}

// Form 3 with a scene file: W x s is the base; direction facing + a x 256 + D.
TEST_F(PresPersons, SceneRowsSetBaseAndDirectionByFile) {
    motion(1436, 200);
    table[0] = 2;
    table[1] = 64;
    struct Case {
        uint32_t file;
        int id;
        int32_t base;
        bool changes;
    };
    const Case cases[] = {{0x100A6, 1436, 0x1400, true},  {0x100A4, 1436, int32_t(0x1C00 * 0.35f), true},
                          {0x100A2, 1436, -1, false},     {0x100B1, 1436, 0, true},
                          {0x12345, 1436, 0, true}};
    for (const Case& k : cases) {
        sceneFile(k.file);
        PersonRecord& p = mtPersons[7];
        p.facing = 0x100;
        p.motionSpeed = -1;
        p.runSpeed = 77;
        p.moveDir = 9;
        play(7, 1436, 0.0f);
        mmPresPersonStep(7);
        if (!k.changes) {
            EXPECT_EQ(p.runSpeed, 77) << std::hex << k.file;
            EXPECT_EQ(p.moveDir, 9);
            continue;
        }
        EXPECT_EQ(p.motionSpeed, k.base) << std::hex << k.file;
        EXPECT_EQ(p.runSpeed, 64 * k.base / 256) << std::hex << k.file;
        EXPECT_EQ(p.moveDir, uint16_t(0x100 + 2 * 256)) << std::hex << k.file;
    }
}

TEST_F(PresPersons, OneByteTableKeepsSpeedOnZeroMagnitude) {
    motion(908, 8);
    table[0] = 0;
    table[1] = 128;
    PersonRecord& p = mtPersons[2];
    p.runSpeed = 555;
    play(2, 908, 0.0f);
    mmPresPersonStep(2);
    EXPECT_EQ(p.runSpeed, 555) << "zero magnitude keeps the speed";
    play(2, 908, 2.0f);
    mmPresPersonStep(2);
    EXPECT_EQ(p.runSpeed, 128 * 0x800 / 256);
}

TEST_F(PresPersons, StandingMotionsStopAndMoveLeavesStillPersonsInPlace) {
    for (int id : {447, 1161}) {
        PersonRecord& p = mtPersons[8];
        p.runSpeed = 900;
        play(8, id, 0.0f);
        mmPresPersonStep(8);
        EXPECT_EQ(p.runSpeed, 0) << id;
        p.pos[0] = 10.0f;
        mmPresMovePerson(8);
        EXPECT_EQ(p.pos[0], 10.0f);
    }
    PersonRecord& p = mtPersons[8];
    p.runSpeed = 256;
    p.moveDir = 0;
    mmPresMovePerson(8);
    EXPECT_NEAR(p.pos[0], 10.0f + float(mtCosMul(0, 256)) / 256.0f, 1e-3);
}

// The loop rules of file 0x100A6: motion 1446 jumps back to frame 0 above 43.
TEST_F(PresPersons, LoopRulesKeepSceneMotionsInTheirSectionsUnlessHeld) {
    sceneFile(0x100A6);
    motion(1446, 100);
    play(9, 1446, 44.0f);
    mmPresMotionLoopRules(9);
    EXPECT_EQ(ctrls[9].frame, 0.0f);
    play(9, 1446, 43.0f);
    mmPresMotionLoopRules(9);
    EXPECT_EQ(ctrls[9].frame, 43.0f);
    // A held person is left alone by the advance pass.
    play(9, 1446, 60.0f);
    mmPresPersons[9].holdWord = 1;
    mmPresMotionAdvanceAll();
    EXPECT_GT(ctrls[9].frame, 60.0f);
    mmPresPersons[9].holdWord = 0;
    mmPresMotionAdvanceAll();
    EXPECT_EQ(ctrls[9].frame, 0.0f);
}

// Two persons waiting on base 1446 for the same queued motion never play it
// at once: the second waits until the first has left it.
TEST_F(PresPersons, Two1446QueuedMotionsNeverPlayAtOnce) {
    motion(1446, 100);
    motion(1456, 40, 1);
    motion(1447, 40, 1);
    for (int i : {10, 11}) {
        play(i, 1446, 99.0f);
        mmPresPersons[i].queued = 1456;
    }
    mmPresTransition(10);
    mmPresTransition(11);
    EXPECT_EQ(ctrls[10].motionId, 1456);
    EXPECT_EQ(ctrls[11].motionId, 1446) << "waits at its base";
    EXPECT_EQ(mmPresPersons[11].queued, 1456u);
    EXPECT_EQ(mmPresMotionFree(1456), 0);
    // Once the first returns to its base the second goes.
    ctrls[10].playCount = MOTION_ENDED;
    mmPresTransition(10);
    EXPECT_EQ(ctrls[10].motionId, 1446);
    play(11, 1446, 99.0f);
    mmPresTransition(11);
    EXPECT_EQ(ctrls[11].motionId, 1456);
    // Before its transition point a queued motion does not start.
    play(12, 1446, 10.0f);
    mmPresPersons[12].queued = 1447;
    mmPresTransition(12);
    EXPECT_EQ(ctrls[12].motionId, 1446);
}

TEST_F(PresPersons, ResetLeavesEveryPlayerStandingIn447WithSpeed0) {
    for (int i = 1; i < PRES_PERSONS; i++) {
        play(i, 1438, 20.0f);
        mtPersons[i].runSpeed = 1000 + i;
        mmPresPersons[i].queued = 1446;
        mmPresPersons[i].holdWord = 1;
        MatchFlow.perPersonA[i - 1] = 6;
    }
    mmPresPersonsReset();
    for (int i = 1; i < PRES_PERSONS; i++) {
        EXPECT_EQ(ctrls[i].motionId, MOTION_STAND) << i;
        EXPECT_EQ(ctrls[i].frame, 0.0f) << i;
        EXPECT_EQ(mtPersons[i].runSpeed, 0) << i;
        EXPECT_EQ(mmPresPersons[i].queued, 0u) << i;
        EXPECT_EQ(mmPresPersons[i].holdWord, 0u) << i;
        EXPECT_EQ(ctrls[i].active, 0) << i;
        EXPECT_EQ(MatchFlow.perPersonA[i - 1], 0) << i;
    }
    EXPECT_EQ(ctrls[0].active, 0) << "the referee too";
}

// Phases 1, 4, 7, 12, 14 and 16 end with the referee and the ball hidden.
TEST_F(PresPersons, RefereeAndBallHiddenAfterTheirPhases) {
    for (int phase = 1; phase <= 16; phase++) {
        play(0, 1446, 5.0f);
        ballSetActive(1);
        mmPresEndOfficials(phase);
        const bool ends = phase == 1 || phase == 4 || phase == 7 || phase == 12 || phase == 14 || phase == 16;
        EXPECT_EQ(ctrls[0].active, ends ? 0 : 1) << phase;
        EXPECT_EQ(ctrls[0].motionId, ends ? MOTION_STAND : 1446) << phase;
        EXPECT_EQ(ballShown(), ends ? 0 : 1) << phase;
    }
}

TEST_F(PresPersons, WalkOutRefereePlaying1445NeverShowsTheBall) {
    sceneFile(0x100AD);
    play(0, 1445, 10.0f);
    ballSetActive(1);
    mmPresBallStep(1);
    EXPECT_EQ(ballShown(), 0);
    // Another motion carries the ball at his hand, near him.
    play(0, 1446, 10.0f);
    mtPersons[0].pos[0] = 1000.0f;
    mtPersons[0].pos[2] = 500.0f;
    mmPresBallStep(1);
    EXPECT_NEAR(mtBall->pos[0], 1000.0f, 120.0f);
    EXPECT_NEAR(mtBall->pos[2], 500.0f, 120.0f);
    EXPECT_GT(mtBall->pos[1], 150.0f) << "held at the waist";
}

TEST_F(PresPersons, Phase14WithP2Of2PlacesThirteenPersons) {
    for (int k = 0; k < 22; k++) MatchFlow.personOrder[k] = uint8_t(k < 11 ? k + 1 : k + 1);
    for (int i = 0; i < PRES_PERSONS; i++) ctrls[i].active = 0;
    struct Case {
        int p2, sideA, sideB;
    };
    const Case cases[] = {{1, 4, 6}, {2, 6, 7}, {3, 5, 5}};
    for (const Case& k : cases) {
        for (int i = 0; i < PRES_PERSONS; i++) ctrls[i].active = 0;
        mmPresSetupPhase(14, 0, k.p2);
        int a = 0, b = 0;
        for (int i = 1; i < PRES_PERSONS; i++)
            if (ctrls[i].active) (i < 12 ? a : b)++;
        EXPECT_EQ(a, k.sideA) << "p2 " << k.p2;
        EXPECT_EQ(b, k.sideB) << "p2 " << k.p2;
        EXPECT_EQ(MatchFlow.setupBytes[0], k.sideA);
        EXPECT_EQ(MatchFlow.setupBytes[1], k.sideB);
    }
    mmPresSetupPhase(14, 0, 2);
    // Set 2's first mark of side B: 1440 at (2.318 m, 2.872 m) facing 180 degrees.
    EXPECT_EQ(ctrls[12].motionId, 1440);
    EXPECT_NEAR(mtPersons[12].pos[0], 231.8f, 0.01f);
    EXPECT_NEAR(mtPersons[12].pos[2], 287.2f + 5819.33f, 0.01f);
    EXPECT_EQ(mtPersons[12].facing, 180 * 182);
}

// Within 128 units of his target a player stands in 1161 and never walks;
// farther away he walks (908), and from 4096 units on he runs (1033).
TEST_F(PresPersons, WithinOneTwentyEightOfTargetStandsIn1161) {
    MatchFlow.flags = FLOW_EVENT16_AS_18;  // side B stays where it stands
    struct Case {
        float away;
        int motion, state;
    };
    const Case cases[] = {{0.0f, 1161, 6}, {90.0f, 1161, 6}, {127.0f, 1161, 6},
                          {129.0f, 908, 0}, {4095.0f, 908, 0}, {4097.0f, 1033, 3}};
    for (const Case& k : cases) {
        mmPresSetupTakePositions(2, 0);  // side B's targets
        for (int i = 12; i < PRES_PERSONS; i++) {
            mtPersons[i].pos[0] = mtPersons[i].targetX + k.away;
            mtPersons[i].pos[2] = mtPersons[i].targetZ;
        }
        mmPresSetupTakePositions(2, 0);
        for (int i = 12; i < PRES_PERSONS; i++) {
            EXPECT_EQ(ctrls[i].motionId, k.motion) << "person " << i << " " << k.away << " away";
            EXPECT_EQ(MatchFlow.perPersonA[i - 1], k.state) << i;
        }
    }
    // On script slot 1 everybody starts on his target with an idle motion.
    MatchFlow.flags = 0;
    MatchFlow.scriptUsed = 1;
    mmPresSetupTakePositions(3, 0);
    for (int i = 1; i < PRES_PERSONS; i++) {
        const int id = ctrls[i].motionId;
        EXPECT_TRUE(id == 1434 || id == 1435 || id == 1437 || id == 1439) << i << " plays " << id;
        EXPECT_NEAR(mtPersons[i].pos[0], mtPersons[i].targetX, 0.01f);
    }
}

TEST_F(PresPersons, UnusablePlayersAreHiddenAfterEverySetUp) {
    for (int k = 0; k < 22; k++) MatchFlow.personOrder[k] = uint8_t(k + 1);
    mtPersonSquad(&mtPersons[3])->usable = 0;
    for (int phase : {1, 2, 4, 5, 6, 7, 8, 9, 10, 13, 14, 15, 16}) {
        mmPresSetupPhase(phase, 3, 2);
        EXPECT_EQ(ctrls[3].active, 0) << phase;
    }
}

// A weighted list whose weights total under 100 takes its first entry on a
// miss, never motion 0.
TEST_F(PresPersons, WeightedPickNeverGivesMotionZero) {
    const uint16_t v[] = {1438, 1439, 1442, 1443, 1445};
    const uint8_t w[] = {20, 20, 20, 20, 16};
    int hits[5] = {};
    for (int n = 0; n < 2000; n++) {
        const uint16_t m = mmPresWeightedPick(v, w, 5);
        ASSERT_NE(m, 0);
        for (int i = 0; i < 5; i++)
            if (v[i] == m) hits[i]++;
    }
    EXPECT_GT(hits[0], hits[1]) << "the misses land on the first entry";
    EXPECT_GT(hits[4], 0);
}

// Phase 15's walker waits on the next person of the order list, not on the
// person whose number is the list position + 1.
TEST_F(PresPersons, KickOffWalkerWaitsOnTheNextPersonOfTheOrderList) {
    const uint8_t order[22] = {5, 9, 2, 3, 4, 6, 7, 8, 10, 11, 1, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};
    std::memcpy(MatchFlow.personOrder, order, 22);
    play(5, 1166, 10.0f);
    mmPresPersons[5].subState = 1;
    mtPersons[5].targetX = mtPersons[5].pos[0];
    mtPersons[5].targetZ = mtPersons[5].pos[2];
    play(9, 1166, 0.0f);   // the next of the list still walks
    play(2, 1161, 0.0f);   // person 2 (list position 1 + 1) stands
    mmPresStepKickOff(0);
    EXPECT_EQ(mmPresPersons[5].subState, 1) << "waits while the next of the list walks";
    play(9, 1161, 0.0f);
    mmPresStepKickOff(0);
    EXPECT_EQ(mmPresPersons[5].subState, 2);
}

}  // namespace
