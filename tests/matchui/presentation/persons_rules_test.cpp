// The presentation's rule tables row by row: the scene motions' loop rules,
// the transition points of queued motions, the officials' start places, the
// extra actors' steps, the kick-off walkers and the row holds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "match/core/ball.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "match/scenes/framework/extras.h"
#include "matchui/presentation/flow.h"
#include "matchui/presentation/persons.h"
#include "runtime/fade.h"
#include "runtime/motion.h"
#include "runtime/objmodel.h"
#include "runtime/resslot.h"
#include "support/reset.h"

namespace {

// Runs the presentation's per-person rules one call at a time on hand-built state. Each test
// writes a person's controller, a scene file number or flow flags straight into the globals, calls
// one rule or step function, and reads back the motion, frame, queue or position it left. The
// motion bank, the persons, slot 5 and the flow state are shared globals that point into the
// fixture, so SetUp resets them before linking and TearDown unlinks them. A motion has to be
// registered with motion() before a test relies on its length or move table.
class PresRules : public ::testing::Test {
protected:
    // One controller per person, owned by the fixture. mtPersons holds raw pointers to them, so
    // they are valid only until TearDown.
    MotionCtrl ctrls[PRES_PERSONS]{};
    // Every motion registered through motion() shares this one header, so changing its section or
    // flags changes all of them at once.
    MotionHeader header{};
    // Byte pairs, one pair for two frames: a direction, then a speed. It is all zero unless a test
    // fills it.
    uint8_t table[1024] = {};
    // Gives slot 5 a non-null data pointer without loading anything; its bytes stay zero.
    uint8_t slotBlock[16] = {};
    ObjModel ballModel{};
    // The resets run first and the links to fixture members last, so that no reset can undo a
    // link.
    void SetUp() override {
        c9Reset();
        mtPersonsReset();
        mtAssignPersonSides();
        sysMotionBankReset();
        sysMotionBankPtr->baseFrameStep = 1.0f;
        MatchFlow = MatchFlowState{};
        mmPresPersonsStateReset();
        mmPresLoaderReset();
        scrExtraActorsReset();
        mtFrameRateFactor = 256.0f;
        mtBall->model = &ballModel;
        for (int i = 0; i < PRES_PERSONS; i++) {
            mtPersons[i].motion = &ctrls[i];
            sysMotionInit(&ctrls[i], nullptr);
            // A person can have no squad record; those are skipped, the others are marked usable.
            if (SquadParamRecord* r = mtPersonSquad(&mtPersons[i])) r->usable = 1;
        }
        // List position k holds person k + 1, so positions 0-10 are persons 1-11. Person 0, the
        // referee, is not in the list.
        for (int k = 0; k < 22; k++) MatchFlow.personOrder[k] = uint8_t(k + 1);
    }
    // The fixture object is destroyed after each test while the globals live on; a pointer left
    // behind would dangle in the next test.
    void TearDown() override {
        for (int i = 0; i < PRES_PERSONS; i++) mtPersons[i].motion = nullptr;
        mtBall->model = nullptr;
        resSlots[5].data = nullptr;
        resSlots[5].fileId = 0;
        scrExtraActorsReset();
        sysMotionBankReset();
        mtFrameRateFactor = 0.0f;
    }
    // Enters a motion in the bank under its own id with the given length in frames. The id indexes
    // the bank's arrays directly and is not range checked.
    void motion(int id, int frames) {
        sysMotionBankPtr->headers[id] = &header;
        sysMotionBankPtr->moveTable[id] = table;
        sysMotionBankPtr->frameCount[id] = frames;
    }
    // Makes a scene motion file look loaded as the current one. The rules choose their case by
    // this file number, since the same motion id behaves differently from file to file.
    void sceneFile(uint32_t file) {
        resSlots[5].data = slotBlock;
        resSlots[5].fileId = file;
    }
    // Writes the controller directly instead of starting the motion, so the frame is exact and no
    // blend or start is pending. It also sets playCount back to 1, which is why a test marks a
    // motion as ended only after calling it.
    void play(int person, int id, float frame, int mirror = 0) {
        MotionCtrl& c = ctrls[person];
        c.motionId = MotionId(id);
        c.frame = frame;
        c.mirror = uint8_t(mirror);
        c.active = 1;
        c.speed = 1.0f;
        c.playCount = 1;
        c.blendFrames = 0;
        c.startFlag = 0;
        c.changed = 0;
    }
};

TEST_F(PresRules, SceneLoopRulesByFileAndMotion) {
    struct Case {
        uint32_t file;
        int id;
        float frame;
        bool ended;
        float want;
    };
    // Rows often come in pairs, on the loop frame and one short of it: 1447 in 0x100A1 goes from
    // 270 to 30 but stays at 269. In 0x100A6, 1437 has two loops: 64.2 returns to 0 and 200 to
    // 154, while 120 lies between them and is kept. The last three rows are ended motions without
    // a rule, whose frame must not move.
    const Case cases[] = {
        {0x100A1, 1447, 270.0f, false, 30.0f}, {0x100A1, 1447, 269.0f, false, 269.0f},
        {0x100A1, 1440, 50.0f, true, 0.0f},    {0x100A1, 1440, 50.0f, false, 50.0f},
        {0x100A6, 1434, 64.0f, false, 0.0f},   {0x100A6, 1435, 63.0f, false, 63.0f},
        {0x100A6, 1437, 64.2f, false, 0.0f},   {0x100A6, 1437, 200.0f, false, 154.0f},
        {0x100A6, 1437, 120.0f, false, 120.0f}, {0x100A6, 1442, 94.0f, false, 30.0f},
        {0x100A6, 1448, 86.0f, false, 42.0f},  {0x100A6, 1450, 64.0f, false, 0.0f},
        {0x100A6, 1450, 63.0f, false, 63.0f},  {0x100A9, 1436, 130.0f, false, 30.0f},
        {0x100A9, 1457, 310.0f, false, 20.0f}, {0x100A9, 1459, 228.0f, false, 28.0f},
        {0x100A9, 1459, 227.0f, false, 227.0f}, {0x100AB, 1448, 270.0f, false, 30.0f},
        {0x100AD, 1442, 130.0f, false, 30.0f}, {0x100AD, 1443, 168.0f, false, 18.0f},
        {0x100AD, 1444, 258.0f, false, 30.0f}, {0x100AD, 1445, 134.0f, false, 16.0f},
        {0x100AD, 1446, 68.0f, false, 0.0f},   {0x100AD, 1446, 67.0f, false, 67.0f},
        {0x100AD, 1447, 262.0f, false, 0.0f},  {0x100AD, 1447, 261.0f, false, 261.0f},
        {0x100B1, 1434, 500.0f, true, 500.0f}, {0x100A1, 1446, 50.0f, true, 50.0f},
        {0x100A1, 1449, 50.0f, true, 50.0f},
    };
    // The length of 1000 is beyond every frame in the table, so a motion counts as ended only
    // where the row says so.
    for (const Case& k : cases) {
        sceneFile(k.file);
        motion(k.id, 1000);
        play(4, k.id, k.frame);
        if (k.ended) ctrls[4].playCount = MOTION_ENDED;
        mmPresMotionLoopRules(4);
        EXPECT_FLOAT_EQ(ctrls[4].frame, k.want) << std::hex << k.file << std::dec << " " << k.id << " at " << k.frame;
    }
    // The photo and huddle files stand everybody on the grass.
    sceneFile(0x100A3);
    // Lifted off the ground first, so that the 0 below can only come from the rule.
    mtPersons[4].pos[1] = 40.0f;
    mmPresMotionLoopRules(4);
    EXPECT_EQ(mtPersons[4].pos[1], 0.0f);
}

// Bank motions 908, 1033 and 1166 are kept inside their play section.
TEST_F(PresRules, WalksAndRunsStayInsideTheirSection) {
    // Section bounds are stored in units of two frames. Reaching the end frame already counts as
    // leaving the section: 40 goes back to 10, 39 stays.
    header.sectionStart = 5;  // frame 10
    header.sectionEnd = 20;   // frame 40
    for (int id : {908, 1033, 1166}) {
        motion(id, 60);
        play(6, id, 40.0f);
        mmPresMotionLoopRules(6);
        EXPECT_EQ(ctrls[6].frame, 10.0f) << id;
        play(6, id, 39.0f);
        mmPresMotionLoopRules(6);
        EXPECT_EQ(ctrls[6].frame, 39.0f) << id;
        play(6, id, 60.0f);
        ctrls[6].playCount = MOTION_ENDED;
        mmPresMotionLoopRules(6);
        EXPECT_EQ(ctrls[6].frame, 10.0f) << "restarts at its section, " << id;
    }
    // The section bounds are still 5 and 20 here, so a restart at 0 instead of 10 shows that the
    // loop flag takes precedence over the section.
    header.flags = MOTION_LOOP;
    play(6, 908, 60.0f);
    ctrls[6].playCount = MOTION_ENDED;
    mmPresMotionLoopRules(6);
    EXPECT_EQ(ctrls[6].frame, 0.0f) << "a looping motion restarts at 0";
    // With the section and the loop flag cleared, 1090 still restarts at 0 when it ends, while
    // 1117 below stays on its last frame.
    header = MotionHeader{};
    motion(1090, 60);
    play(6, 1090, 60.0f);
    ctrls[6].playCount = MOTION_ENDED;
    mmPresMotionLoopRules(6);
    EXPECT_EQ(ctrls[6].frame, 0.0f);
    motion(1117, 60);
    play(6, 1117, 60.0f);
    ctrls[6].playCount = MOTION_ENDED;
    mmPresMotionLoopRules(6);
    EXPECT_EQ(ctrls[6].frame, 60.0f) << "no rule";
}

// A queued motion starts once its base reaches the transition point.
TEST_F(PresRules, TransitionPointsOfQueuedMotions) {
    struct Case {
        int base, queued;
        float before, at;  // frames of a 100-frame base: just short of the point, at it
    };
    // The point belongs to the pair, not to the base alone: 1434 gives way to 1440 at frame 10 but
    // to 1439 only at 50.
    const Case cases[] = {{1434, 1439, 49.0f, 50.0f}, {1434, 1442, 49.0f, 50.0f}, {1434, 1440, 9.0f, 10.0f},
                          {1446, 1447, 81.0f, 82.0f}, {1446, 1448, 49.0f, 50.0f}, {1446, 1449, 49.0f, 50.0f},
                          {1446, 1451, 77.0f, 78.0f}, {1446, 1453, 4.0f, 5.0f},   {1446, 1455, 63.0f, 64.0f},
                          {1446, 1458, 95.0f, 96.0f}};
    for (const Case& k : cases) {
        motion(k.base, 100);
        motion(k.queued, 100);
        play(7, k.base, k.before);
        // Set once for both calls. The early call must leave the queue as it is, or the second
        // would have nothing to start.
        mmPresPersons[7].queued = uint32_t(k.queued);
        mmPresTransition(7);
        EXPECT_EQ(ctrls[7].motionId, k.base) << k.base << "->" << k.queued << " early";
        play(7, k.base, k.at);
        mmPresTransition(7);
        EXPECT_EQ(ctrls[7].motionId, k.queued) << k.base << "->" << k.queued << " at its point";
        EXPECT_EQ(mmPresPersons[7].queued, 0u);
        EXPECT_EQ(mmPresPersons[7].holdWord, 0u);
    }
    // 1441 from 1434 waits for the end, holding the base.
    motion(1434, 100);
    motion(1441, 100);
    // Frame 99 is the last of 100, yet it is not enough: only the ended mark releases this pair.
    play(7, 1434, 99.0f);
    mmPresPersons[7].queued = 1441;
    mmPresTransition(7);
    EXPECT_EQ(ctrls[7].motionId, 1434);
    EXPECT_EQ(mmPresPersons[7].holdWord, 1u);
    ctrls[7].playCount = MOTION_ENDED;
    mmPresTransition(7);
    EXPECT_EQ(ctrls[7].motionId, 1441);
    // Ended motions return to their base.
    struct Back {
        int from, base;
    };
    const Back backs[] = {{1436, 1446}, {1459, 1446}, {1439, 1434}, {1445, 1434}, {1449, 1446}, {1458, 1446}};
    // Person 8 has nothing queued in this test, so the return to the base comes from the ended
    // motion alone. The guard is raised beforehand because 1449 is the one that must clear it.
    for (const Back& b : backs) {
        motion(b.from, 50);
        play(8, b.from, 50.0f);
        ctrls[8].playCount = MOTION_ENDED;
        mmPresPersons[8].blendGuard = 1;
        mmPresTransition(8);
        EXPECT_EQ(ctrls[8].motionId, b.base) << b.from;
        if (b.from == 1449) {
            EXPECT_EQ(mmPresPersons[8].blendGuard, 0);
        }
    }
}

TEST_F(PresRules, OfficialsStartByPhase) {
    sceneFile(0x100A6);
    motion(1450, 400);
    MatchFlow.flags = FLOW_LIGHT_A;
    mmPresLoader.decor[0] = 12;
    mmPresStartOfficials(4, 1);
    // A reference to the live record, so the checks further down read what the latest call wrote.
    const PersonRecord& r = mtPersons[0];
    EXPECT_EQ(r.facing, 0x4000);
    EXPECT_EQ(r.pos[0], 240.0f) << "flag decorations stand him further along";
    EXPECT_EQ(r.pos[2], 8441.0f);
    EXPECT_EQ(ctrls[0].motionId, 1450);
    // The start frame varies, so only its range can be checked: a quarter of 400 frames is 100.
    EXPECT_LT(ctrls[0].frame, 100.0f) << "within its first quarter";
    EXPECT_EQ(r.runSpeed, 0x5E0);
    EXPECT_EQ(ctrls[0].active, 1);
    EXPECT_EQ(ballModel.drawn, 1);
    // Without a flag decoration and without the light flag he gets another place and facing. Half
    // rate doubles the run speed, from 0x5E0 to 0xBC0.
    mmPresLoader.decor[0] = 6;
    MatchFlow.flags = FLOW_HALF_RATE;
    ballModel.drawn = 0;
    mmPresStartOfficials(4, 0);
    EXPECT_EQ(r.facing, 0x1580);
    EXPECT_NEAR(r.pos[0], -8512.0f - 497.67f, 0.1f);
    EXPECT_NEAR(r.pos[2], 5824.0f + 290.01f, 0.1f);
    EXPECT_EQ(r.runSpeed, 2 * 0x5E0);
    EXPECT_EQ(ctrls[0].active, 0) << "hidden without p1 bit 0";
    EXPECT_EQ(ballModel.drawn, 0);

    MatchFlow.flags = 0;
    sceneFile(0x100AD);
    // In phase 1 the second argument selects the place: 4 and 8 give different rows, and 0 hides
    // him. The position along x is drawn around a centre, so it is checked as a range.
    mmPresStartOfficials(1, 4);
    EXPECT_EQ(r.pos[2], 631.4f);
    EXPECT_TRUE(r.pos[0] <= 25.0f && r.pos[0] >= -25.0f);
    EXPECT_TRUE(ctrls[0].motionId == 1446 || ctrls[0].motionId == 1447);
    EXPECT_EQ(r.facing, 0x3FFC);
    mmPresStartOfficials(1, 8);
    EXPECT_EQ(r.pos[2], 531.4f);
    EXPECT_NEAR(r.pos[0], 118.3f, 12.01f);
    mmPresStartOfficials(1, 0);
    EXPECT_EQ(ctrls[0].active, 0);

    mmPresStartOfficials(5, 0);
    EXPECT_EQ(ctrls[0].motionId, 1436);
    EXPECT_EQ(ctrls[0].active, 0);

    struct LineUp {
        uint32_t file;
        int want;
    };
    for (const LineUp& l : {LineUp{0x100A1, 1446}, LineUp{0x100A9, 1438}}) {
        sceneFile(l.file);
        // 447 is neither of the expected motions, so a match proves that the call started one.
        play(0, 447, 0.0f);
        mmPresStartOfficials(7, 0);
        EXPECT_EQ(ctrls[0].motionId, l.want);
        EXPECT_EQ(r.pos[2], 4364.5f);
        EXPECT_EQ(r.facing, 0xC000);
    }
    mmPresStartOfficials(12, 0);
    EXPECT_EQ(r.pos[2], -3421.67f);
    EXPECT_TRUE(ctrls[0].motionId >= 1434 && ctrls[0].motionId <= 1436);
    // These phases give the officials no start. All four low bits are set in the second argument,
    // so the bits that matter in other phases are shown to have no effect here.
    for (int phase : {2, 3, 6, 8, 9, 10, 11, 13, 14, 15, 16}) {
        play(0, 447, 3.0f);
        mtPersons[0].pos[2] = 1.0f;
        mmPresStartOfficials(phase, 15);
        EXPECT_EQ(ctrls[0].motionId, 447) << phase;
        EXPECT_EQ(mtPersons[0].pos[2], 1.0f) << phase;
    }
}

TEST_F(PresRules, ExtraActorsStepByTheirTablesWithoutGrowing) {
    ExtraSceneActor* a = scrExtraActor(0);
    ASSERT_NE(a, nullptr);
    motion(1434, 100);
    // Fifty pairs cover the 100 frames. The direction byte counts in steps of 256, so 0x10 turns
    // by 0x1000; the speed byte scales the base, and 128 * 0x700 * 2 / 256 gives 0x700 at half
    // rate.
    for (int i = 0; i < 50; i++) {
        table[2 * i] = 0x10;
        table[2 * i + 1] = 128;
    }
    MatchFlow.flags = FLOW_EXTRA_ACTORS | FLOW_HALF_RATE;
    sceneFile(0x100A6);
    a->active = 1;
    a->motion = 1434;
    a->frameStep = 1.0f;
    a->frame = 0.0f;
    a->facing = 0x100;
    // Repeated because the results must be worked out afresh from the base and the facing;
    // building on the previous frame's values would double the speed or turn further each time.
    for (int f = 0; f < 3; f++) {
        mmPresExtraActorStep(0);
        EXPECT_EQ(a->speedScale, 0x700) << "the stored base is not doubled";
        EXPECT_EQ(a->speed, 128 * 0x700 * 2 / 256);
        EXPECT_EQ(a->moveDirection, 0x100 + 0x1000);
    }
    EXPECT_GT(a->x, 0.0f);
    a->frame = 63.5f;
    mmPresExtraActorStep(0);
    EXPECT_EQ(a->frame, 0.0f) << "the group file keeps it inside 0..63";
    sceneFile(0x100AA);
    a->motion = 1438;
    motion(1438, 100);
    // The shared table still holds speed 128 and the scale is not zero, so the speed of 0 comes
    // from the rule for this motion in this file.
    a->speedScale = 0x900;
    mmPresExtraActorStep(0);
    EXPECT_EQ(a->speed, 0);
    // Wrapping subtracts the length and keeps the fraction: 99.5 + 1 - 100 = 0.5. The group file
    // above goes to exactly 0 instead.
    a->frame = 99.5f;
    mmPresExtraActorStep(0);
    EXPECT_NEAR(a->frame, 0.5f, 1e-4) << "scene motions wrap at their length";
}

TEST_F(PresRules, WalkOutFilePacesEachStrollerBetween30And50Percent) {
    sceneFile(0x100AD);
    for (int id : {1438, 1439, 1442, 1443, 1445, 1446, 1447}) {
        play(3, id, 0.0f);
        mmPresMotionSpeedSet(3);
        // One of three paces is drawn. The middle one is compared with a tolerance because a
        // computed 0.4 need not equal the literal bit for bit.
        const float s = ctrls[3].speed;
        EXPECT_TRUE(s == 0.3f || std::abs(s - 0.4f) < 1e-6 || s == 0.5f) << id << " " << s;
    }
    for (int id : {1434, 1440, 1444}) {
        play(3, id, 0.0f);
        mmPresMotionSpeedSet(3);
        EXPECT_EQ(ctrls[3].speed, 1.0f) << id;
    }
}

TEST_F(PresRules, KickOffWalkersStopAndStand) {
    motion(1117, 40);
    motion(1161, 40);
    motion(1166, 100);
    play(1, 1117, 40.0f);
    ctrls[1].playCount = MOTION_ENDED;
    mmPresStepKickOff(0);
    EXPECT_EQ(ctrls[1].motionId, 1161);
    PersonRecord& p = mtPersons[2];
    play(2, 1166, 10.0f);
    // The walker reacts within 256 units, the limit included: 1300 - 1000 = 300 is too far, 1300 -
    // 1044 = 256 is not.
    p.pos[0] = 1000.0f;
    p.targetX = 1300.0f;
    mmPresStepKickOff(0);
    EXPECT_EQ(mmPresPersons[2].subState, 0) << "300 from its target";
    EXPECT_EQ(mmPresPersons[2].targetFacing, 0);
    p.pos[0] = 1044.0f;  // exactly 256 away
    mmPresStepKickOff(0);
    EXPECT_EQ(mmPresPersons[2].subState, 1);
    // Forced to the stopping stage, which ends by position within the motion: frame 46 of 100 is
    // short of it, 48 is past it. play() clears blendFrames, so the 20 below shows that a new
    // motion was blended in.
    mmPresPersons[2].subState = 2;
    play(2, 1166, 46.0f);
    mmPresStepKickOff(0);
    EXPECT_EQ(ctrls[2].motionId, 1166) << "before position 4705";
    play(2, 1166, 48.0f);
    mmPresStepKickOff(0);
    EXPECT_EQ(ctrls[2].blendFrames, 20);
    EXPECT_EQ(mmPresPersons[2].subState, 0);
    // Persons past list position 6 of a side are not stepped.
    play(9, 1117, 40.0f);
    // Person 9 is list position 8 and has the same ended 1117 that turned person 1 to 1161, so
    // only its place in the list can keep it unchanged.
    ctrls[9].playCount = MOTION_ENDED;
    mmPresStepKickOff(0);
    EXPECT_EQ(ctrls[9].motionId, 1117);
}

TEST_F(PresRules, RowHoldsByVariant) {
    motion(1435, 400);
    motion(1434, 400);
    // Variant 0 sends 1435 from 260 back to 140 and leaves 200 alone, whereas variant 5 moves 200
    // forward to 260.
    play(1, 1435, 260.0f);
    mmPresStepRow(3, 0);
    EXPECT_EQ(ctrls[1].frame, 140.0f);
    play(1, 1435, 200.0f);
    mmPresStepRow(3, 5);
    EXPECT_EQ(ctrls[1].frame, 260.0f);
    play(1, 1435, 200.0f);
    mmPresStepRow(3, 0);
    EXPECT_EQ(ctrls[1].frame, 200.0f);
    // Variant 3 holds a 1434 on its mark until the side's counter reaches 60.
    mtPersons[1].targetX = 77.0f;
    play(1, 1434, 40.0f);
    mmPresStepRow(3, 3);
    EXPECT_EQ(ctrls[1].frame, 0.0f);
    EXPECT_EQ(mtPersons[1].pos[0], 77.0f);
    // play() resets the controller but not the side's counter, so the calls add up: held, held
    // again, then released on the third.
    play(1, 1434, 30.0f);
    mmPresStepRow(3, 3);
    EXPECT_EQ(ctrls[1].frame, 0.0f) << "counter 40 still below 60";
    play(1, 1434, 40.0f);
    mmPresStepRow(3, 3);
    EXPECT_EQ(ctrls[1].frame, 40.0f) << "the counter passed 60";
    play(12, 1434, 40.0f);
    // The first argument is a mask of sides. Person 12 is on side B and 1 selects side A only, so
    // its frame stays.
    mmPresStepRow(1, 2);
    EXPECT_EQ(ctrls[12].frame, 40.0f) << "side B not selected";
}

// Separation: two shown persons closer than 192 units step apart along x;
// at speed they also push off each other by 8 on their closer axis.
TEST_F(PresRules, SeparationKeepsShownPersonsApart) {
    struct Case {
        float qx, qz;
        int32_t speed;
        float px, pz, qxAfter;
    };
    const Case cases[] = {
        {100.0f, 0.0f, 0, -6.0f, 0.0f, 100.0f},          // slow: 6 along x, away from Q
        {-100.0f, 0.0f, 0, 6.0f, 0.0f, -100.0f},         // Q on the other side
        {192.0f, 0.0f, 0, -6.0f, 0.0f, 192.0f},          // 192 apart still counts
        {193.0f, 0.0f, 0, 0.0f, 0.0f, 193.0f},           // farther: left alone
        {150.0f, 0.0f, 0x6000, -22.0f, 8.0f, 150.0f},    // fast: (192 - 150) / 2 + 1, then 8 each across
        {100.0f, 20.0f, 0x6000, -6.0f, -8.0f, 100.0f},   // fast but within 128: 6
    };
    for (const Case& k : cases) {
        // Everyone else is hidden, so that only persons 3 and 4 can push each other.
        for (int i = 1; i < PRES_PERSONS; i++) ctrls[i].active = 0;
        ctrls[3].active = ctrls[4].active = 1;
        PersonRecord& p = mtPersons[3];
        PersonRecord& q = mtPersons[4];
        p.pos[0] = p.pos[2] = 0.0f;
        q.pos[0] = k.qx;
        q.pos[2] = k.qz;
        p.runSpeed = q.runSpeed = k.speed;
        // Both targets lie far along +x, which is facing 0. Starting at 0x4000, a facing near 0
        // afterwards proves the turn.
        p.targetX = q.targetX = 5000.0f;
        p.targetZ = q.targetZ = 0.0f;
        p.facing = q.facing = 0x4000;
        mmPresSeparate(3);
        EXPECT_FLOAT_EQ(p.pos[0], k.px) << k.qx << " " << k.speed;
        EXPECT_FLOAT_EQ(p.pos[2], k.pz) << k.qx;
        EXPECT_FLOAT_EQ(q.pos[0], k.qxAfter) << k.qx;
        if (k.speed > 0x80) {
            // Angles are 16 bits and wrap, so the signed cast makes a facing just below a full
            // turn count as a small negative one.
            EXPECT_LE(std::abs(int(int16_t(p.facing))), 64) << "faces its target";
            EXPECT_LE(std::abs(int(int16_t(q.facing))), 64) << "so does the other at speed";
            // P starts at z 0, so k.pz is also its shift, and Q must move by the opposite: from 20
            // by +8 to 28 in the last row.
            EXPECT_FLOAT_EQ(q.pos[2], k.qz - k.pz) << "pushed the other way";
        }
    }
}

// Phase 4's ceremony queue: 1441 twice per side at most, 1443 and 1445 once,
// anything refused queues 1434; group picks that miss queue nothing.
TEST_F(PresRules, CeremonyQueuesLimitOnceMotionsPerSide) {
    motion(1434, 100);
    // Indexed by motion id and summed over all 300 rounds, because the limits hold for the whole
    // run and not for one round.
    int counts[2000] = {};
    for (int n = 0; n < 300; n++) {
        // Each round puts the players back on a fresh 1434 with an empty queue. The once flags are
        // deliberately not reset, since they carry the limits from round to round.
        for (int lp = 0; lp < 11; lp++) {
            play(lp + 1, 1434, 0.0f);
            mmPresPersons[lp + 1].queued = 0;
            mtPersons[lp + 1].pos[2] = 0.0f;
        }
        mmPresStepGroupA(1, 1 | 0x4);  // side A, ceremony queue B
        for (int lp = 0; lp < 11; lp++) {
            const uint32_t q = mmPresPersons[lp + 1].queued;
            EXPECT_TRUE(q == 0 || q == 1434 || q == 1439 || q == 1440 || q == 1441 || q == 1445) << q;
            if (q < 2000) counts[q]++;
        }
    }
    EXPECT_LE(counts[1441], 2) << "twice per side over the run";
    EXPECT_LE(counts[1445], 1);
    EXPECT_GT(counts[1439], 0);
    EXPECT_GT(counts[1434], 0);
    // Group queue of phase 6 without group B: 1446 keeps its base or queues 1448.
    motion(1446, 100);
    // The rounds above may have used up the once flags, which would influence the draws below.
    mmPresScene.onceFlags[0] = 0;
    int queued1448 = 0;
    for (int n = 0; n < 200; n++) {
        play(1, 1446, 0.0f);
        mmPresPersons[1].queued = 0;
        mmPresStepGroupC(1, 0);
        const uint32_t q = mmPresPersons[1].queued;
        EXPECT_TRUE(q == 0 || q == 1448) << q;
        queued1448 += q == 1448;
    }
    // The choice is random, so the bounds are wide: between 31 and 119 of 200 draws.
    EXPECT_GT(queued1448, 30);
    EXPECT_LT(queued1448, 120);
    // 1448 passing frame 42 queues 1446 or 1448.
    motion(1448, 100);
    play(2, 1448, 42.0f);
    mmPresPersons[2].queued = 0;
    mmPresStepGroupB(1, 0);
    EXPECT_TRUE(mmPresPersons[2].queued == 1446 || mmPresPersons[2].queued == 1448);
}

// 1442 with 1434 queued holds until it ends, then starts 1434.
TEST_F(PresRules, HeldMotionsStartTheirQueueAtTheEnd) {
    motion(1442, 60);
    motion(1434, 60);
    // Halfway through is enough: the hold is set as soon as the pair is seen, not at a transition
    // point.
    play(3, 1442, 30.0f);
    mmPresPersons[3].queued = 1434;
    mmPresTransition(3);
    EXPECT_EQ(ctrls[3].motionId, 1442);
    EXPECT_EQ(mmPresPersons[3].holdWord, 1u);
    ctrls[3].playCount = MOTION_ENDED;
    mmPresTransition(3);
    EXPECT_EQ(ctrls[3].motionId, 1434);
    EXPECT_EQ(mmPresPersons[3].queued, 0u);
    // 1442 with another queued motion has no rule and keeps playing.
    play(3, 1442, 30.0f);
    // play() does not touch holdWord, so the 0 below also shows that the hold from the first part
    // is gone.
    mmPresPersons[3].queued = 1439;
    mmPresTransition(3);
    EXPECT_EQ(ctrls[3].motionId, 1442);
    EXPECT_EQ(mmPresPersons[3].holdWord, 0u);
}

}  // namespace
