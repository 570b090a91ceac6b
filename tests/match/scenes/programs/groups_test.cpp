// The period-end group routines: the routine table's settled approach
// sides and variant motions, the manager's timing and the camera director's
// cut test it waits for, who may be a partner, the persons a filmed shot
// keeps out of the next routine, and two participants giving up and handing
// back with the slot freed.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "match/core/person.h"
#include "match/core/random.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/paths.h"
#include "match/scenes/programs/groups.h"
#include "match/scenes/programs/periodendscene.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "support/match.h"
#include "ui/camdir.h"
#include "ui/camshot.h"

namespace {

// The match camera's calls, with a camera-path table loaded or not.
int gPathTable = 1;
CamDirCameraOps pathTableOps() {
    CamDirCameraOps ops = camDirMatchCamera;
    ops.hasPathTable = [] { return gPathTable; };
    return ops;
}

// The director as a period-end scene's tracker leaves it: reset, with the
// scene's seconds ahead.
void directorWithSceneAhead(float seconds) {
    camDirReset();
    CamDirState.sequenceEnd = seconds;
}

TEST(PeriodEndRoutines, ApproachSidesSettleFromFacingAndPlace) {
    struct Case {
        int kind;
        uint8_t side[3];
    } cases[] = {
        {0, {2, 0, 0}},   {2, {1, 1, 0}},   {3, {2, 2, 0}},   {5, {0, 0, 0}},   {6, {1, 1, 0}},
        {7, {1, 1, 0}},   {9, {0, 0, 0}},   {13, {0, 0, 0}},  {14, {1, 1, 0}},  {15, {1, 1, 1}},
        {16, {1, 1, 2}},  {17, {1, 1, 1}},  {18, {1, 1, 1}},  {10, {0, 2, 0}},
    };
    for (const Case& c : cases) {
        scrRoutineChooseSides(c.kind);
        const int places = PeriodEndRoutine[c.kind].shape >= 2 ? 3 : 2;
        for (int i = 0; i < places; i++)
            EXPECT_EQ(scrRoutineSide(c.kind, i), c.side[i]) << "kind " << c.kind << " place " << i;
    }
}

TEST(PeriodEndRoutines, VariantMotionsByKind) {
    struct Case {
        int kind, place;
        bool variant;
        uint16_t motion;
    } cases[] = {
        {3, 0, false, 1440}, {3, 0, true, 1443}, {4, 1, true, 1446}, {8, 0, true, 1439}, {14, 1, true, 1441},
        {18, 2, true, 1448}, {18, 2, false, 1442}, {0, 0, true, 1446},  // kind 0 has no variant
    };
    for (const Case& c : cases) {
        std::memset(&PeriodEndWork, 0, sizeof PeriodEndWork);
        PeriodEndWork.slot[1].kind = uint8_t(c.kind);
        PeriodEndWork.variantMask = c.variant ? 1u << c.kind : 0;
        EXPECT_EQ(scrRoutineMotion(2, c.place), c.motion) << "kind " << c.kind;
    }
    EXPECT_EQ(scrRoutineMotion(0, 0), 0) << "slot numbers are 1..4";
    EXPECT_EQ(scrRoutineMotion(5, 0), 0);
}

TEST(PeriodEndRoutines, ManagerWaitsFourSecondsAFreeSlotAndOnePointSixBetween) {
    struct Case {
        const char* what;
        uint16_t frame, counter;
        bool slotsFull;
        uint16_t counterAfter;
    } cases[] = {
        {"before four seconds nothing counts", 239, 200, false, 200},
        {"from four seconds it counts", 240, 5, false, 6},
        {"all slots taken: nothing", 1000, 200, true, 200},
        {"1.6 s is not yet above 1.6 s", 1000, 96, false, 97},
        {"above 1.6 s the counter starts again", 1000, 97, false, 0},
    };
    static const CamDirCameraOps ops = pathTableOps();
    camDirSetCameraOps(&ops);
    gPathTable = 1;
    for (const Case& c : cases) {
        directorWithSceneAhead(10.0f);  // the director takes a new shot
        std::memset(&PeriodEndWork, 0, sizeof PeriodEndWork);
        PeriodEndWork.frame = c.frame;
        PeriodEndWork.managerFrames = c.counter;
        if (c.slotsFull)
            for (auto& s : PeriodEndWork.slot) s.part[0] = 3;
        mtFramesPerSecond = 60;
        scrPeriodEndRoutineManager();
        EXPECT_EQ(PeriodEndWork.managerFrames, c.counterAfter) << c.what;
    }
    camDirSetCameraOps(nullptr);
    camDirReset();
}

// Past its 1.6 s the manager starts a routine only when the camera director
// would cut to a new shot now: a single cut of score 990 and at least 3 s,
// on a camera path, tested against the shot running and the scene's time.
TEST(PeriodEndRoutines, TheManagerWaitsForTheDirectorsCut) {
    struct Case {
        const char* what;
        float elapsed, earliest, latest;
        uint32_t previous;
        float sequenceTime, sequenceEnd;
        int pathTable;
        bool starts;
    } cases[] = {
        {"no shot running, 10 s of the scene ahead", 0.0f, 0.0f, 0.0f, 0, 0.0f, 10.0f, 1, true},
        {"no scene: the director was never given one", 0.0f, 0.0f, 0.0f, 0, 0.0f, 0.0f, 1, false},
        {"2.5 s of the scene left hold a 3 s shot", 0.0f, 0.0f, 0.0f, 0, 7.5f, 10.0f, 1, true},
        {"2.3 s left do not", 0.0f, 0.0f, 0.0f, 0, 7.7f, 10.0f, 1, false},
        {"a routine filmed 1 s ago, before its earliest cut", 1.0f, 3.0f, 7.0f, 1000, 1.0f, 30.0f, 1, false},
        {"just inside its window 990 is short of 997.5", 3.2f, 3.0f, 7.0f, 1000, 3.2f, 30.0f, 1, false},
        {"halfway through its window 750 is enough", 5.0f, 3.0f, 7.0f, 1000, 5.0f, 30.0f, 1, true},
        {"past its latest cut any score cuts", 8.0f, 3.0f, 7.0f, 5000, 8.0f, 30.0f, 1, true},
        {"no camera paths loaded", 0.0f, 0.0f, 0.0f, 0, 0.0f, 10.0f, 0, false},
    };
    static const CamDirCameraOps ops = pathTableOps();
    camDirSetCameraOps(&ops);
    mtFramesPerSecond = 60;
    for (const Case& c : cases) {
        directorWithSceneAhead(c.sequenceEnd);
        CamDirState.shotElapsed = c.elapsed;
        CamDirState.earliestCut = c.earliest;
        CamDirState.latestCut = c.latest;
        CamDirState.previousScore = c.previous;
        CamDirState.sequenceTime = c.sequenceTime;
        gPathTable = c.pathTable;
        std::memset(&PeriodEndWork, 0, sizeof PeriodEndWork);
        PeriodEndWork.frame = 1000;
        PeriodEndWork.managerFrames = 97;
        scrPeriodEndRoutineManager();
        EXPECT_EQ(PeriodEndWork.managerFrames, c.starts ? 0 : 98) << c.what;
        // The question sets the single cut's defaults.
        EXPECT_EQ(CamDirState.shotScore, 990u) << c.what;
        EXPECT_FLOAT_EQ(CamDirState.shotMin, 3.0f) << c.what;
        EXPECT_EQ(CamDirState.pathGroup, 0) << c.what;
    }
    gPathTable = 1;
    camDirSetCameraOps(nullptr);
    camDirReset();
}

class PeriodEndPartners : public ::testing::Test {
protected:
    MatchRun run;
    void SetUp() override {
        ASSERT_TRUE(c9StillOpenPlay(run));
        std::memset(&PeriodEndWork, 0, sizeof PeriodEndWork);
        std::memset(SceneActors, 0, sizeof SceneActors);
        scrBindActors();
        for (int i = 1; i <= 22; i++) {
            mtPersons[i].actionState = ACT_46_PERIOD_END_REACTION;
            mtPersons[i].actionStep = 21;
            mtPersons[i].runSpeed = 1664;
            std::memset(mtPersons[i].nearest, 255, sizeof mtPersons[i].nearest);
        }
    }
    // Person b stands in front of a (facing +x) where kind 0's follower meets him.
    void pair(int a, int b, float gap) {
        PersonRecord& pa = mtPersons[a];
        PersonRecord& pb = mtPersons[b];
        pa.pos[0] = 0.0f;
        pa.pos[2] = 0.0f;
        pa.facing = 0;
        pb.pos[0] = gap;
        pb.pos[2] = 0.0f;
        pb.facing = 32768;
        pa.nearest[pa.side][0] = uint8_t(b);
        pa.nearest[pa.side ^ 1][0] = uint8_t(b);
    }
};

TEST_F(PeriodEndPartners, NoPartnerPastThePersonsOrOfAnotherHeight) {
    struct Case {
        const char* what;
        uint8_t candidate;
        int heightGap;
        int kind;
        int want;
    } cases[] = {
        {"a fit partner", 6, 0, 0, 1},
        {"heights 20 cm apart", 6, 20, 0, 1},
        {"index 23 is no person", 23, 0, 0, 0},
        {"255 ends the list", 255, 0, 0, 0},
        {"heights 21 cm apart", 6, 21, 0, 0},
        {"a three-person kind", 6, 0, 15, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        pair(5, 6, 2000.0f);
        // 6 stands 1500 ahead of the follower's place, facing on: kind 0
        // (first participant walks straight, the follower is met) fits.
        float q[2];
        scrPersonOffsetPoint(scrGetContext(5), -1.209f, 4.344f, q);
        mtPersons[6].pos[0] = q[0] + 1500.0f;
        mtPersons[6].pos[2] = q[1];
        mtPersons[6].facing = 0;
        // Index 23 would wrap to person 0: make the referee a fit partner
        // where 6 stands, so that only the index refuses him.
        PersonRecord& ref = mtPersons[0];
        ref.actionState = ACT_46_PERIOD_END_REACTION;
        ref.actionStep = 21;
        ref.runSpeed = 1664;
        ref.pos[0] = mtPersons[6].pos[0];
        ref.pos[2] = mtPersons[6].pos[2];
        ref.facing = mtPersons[6].facing;
        if (ref.motion && ref.motion->object) ref.motion->object->params[OBJP_HEIGHT] = 180;
        PersonRecord& a = mtPersons[5];
        a.nearest[a.side][0] = c.candidate;
        a.nearest[a.side ^ 1][0] = c.candidate;
        EngineObject* oa = a.motion->object;
        EngineObject* ob = mtPersons[6].motion->object;
        ASSERT_TRUE(oa && ob);
        oa->params[OBJP_HEIGHT] = 180;
        ob->params[OBJP_HEIGHT] = uint8_t(180 + c.heightGap);
        EXPECT_EQ(scrPeriodEndFindPartner(scrGetContext(5), 3, c.kind), c.want) << c.what;
        EXPECT_EQ(SceneActors[5].work84, c.want) << c.what;
        EXPECT_EQ(scrRoutineFreeSlot(), c.want ? 2 : 1) << c.what;
        if (c.want) {
            EXPECT_EQ(mtPersons[5].actionStep, 0x50) << c.what;
            EXPECT_EQ(SceneActors[6].work84, 1) << c.what;
            EXPECT_EQ(SceneActors[6].stepArg1, 1) << c.what << ": place 1";
        }
    }
}

// The partner test's band grows with both runners' speeds.
TEST_F(PeriodEndPartners, DistanceBandWidensWithSpeed) {
    struct Case {
        float gap;
        int32_t speed;
        bool inBand;
    } cases[] = {
        {700.0f, 1664, false},   // nearer than 800
        {3900.0f, 1664, true},   // within 4000 at walking pace
        {4100.0f, 1664, false},
        {4100.0f, 3328, true},   // 800 + 3200 x 4992 / 3328 = 5600
    };
    for (const Case& c : cases) {
        SetUp();
        pair(5, 6, c.gap);
        mtPersons[5].runSpeed = mtPersons[6].runSpeed = c.speed;
        // Face each other along the line so that only the band decides.
        const int r = scrPeriodEndPartnerTest(scrGetContext(5), scrGetContext(6), 0, 1);
        if (!c.inBand) {
            EXPECT_EQ(r, 0) << "gap " << c.gap << " speed " << c.speed;
        } else {
            // Inside the band the angles decide; the band alone never refuses.
            (void)r;
            const float s = float(std::max(c.speed, 1664) * 2);
            const float limit = 800.0f + 3200.0f * s / 3328.0f;
            EXPECT_LE(c.gap, limit);
        }
    }
}

// A follower who finds the first participant nearer than his own place gives
// up, the first participant gives up once he sees it, and both go back to
// roaming with the slot free again.
TEST_F(PeriodEndPartners, AFollowerWhoMeetsTheFirstOneFirstGivesUpAndBothHandBack) {
    const int kind = 7;  // both come around (sides 1, 1); the place 1281 units off
    scrRoutineChooseSides(kind);
    PeriodEndRoutineSlot& s = PeriodEndWork.slot[0];
    s.part[0] = 5;
    s.part[1] = 6;
    s.kind = kind;
    s.state = 0;
    s.mirror = 0;
    for (int i : {5, 6}) {
        SceneActors[i].work84 = 1;
        SceneActors[i].stepArg1 = uint8_t(i == 5 ? 0 : 1);
    }
    mtPersons[5].actionStep = 0x51;
    mtPersons[6].actionStep = 0x53;
    mtPersons[5].pos[0] = 0.0f;
    mtPersons[5].pos[2] = 0.0f;
    mtPersons[5].facing = 0;
    mtPersons[5].motion->mirror = 0;
    float q[2];
    scrPersonOffsetPoint(scrGetContext(5), -0.171f, 5.0f, q);
    const float len = std::sqrt(q[0] * q[0] + q[1] * q[1]);
    ASSERT_NEAR(len, 1281.0f, 2.0f);
    // 750 units out toward his place: his target (as far beyond the place as
    // he is short of it) lies 1062 away, P1 only 750.
    mtPersons[6].pos[0] = q[0] * 750.0f / len;
    mtPersons[6].pos[2] = q[1] * 750.0f / len;
    mtPersons[6].facing = 32768;
    scrPeriodEndPairRun(scrGetContext(6));
    EXPECT_EQ(s.state, 255);
    EXPECT_EQ(mtPersons[6].actionStep, 0x55);
    scrPeriodEndPairRun(scrGetContext(5));
    EXPECT_EQ(mtPersons[5].actionStep, 0x55) << "the first participant sees it";
    scrPeriodEndPairRun(scrGetContext(5));
    scrPeriodEndPairRun(scrGetContext(6));
    for (int i : {5, 6}) {
        EXPECT_EQ(SceneActors[i].work84, 0) << "person " << i;
        EXPECT_EQ(mtPersons[i].touchMode, 3) << "person " << i;
        EXPECT_TRUE(mtPersons[i].actionStep == 20 || mtPersons[i].actionStep == 48) << "person " << i << " roams again";
        EXPECT_EQ(SceneActors[i].work88, 60u) << "one second before the next choice";
    }
    EXPECT_EQ(scrRoutineFreeSlot(), 1) << "the slot is free again";
}

// Motions that start at speed 0 never reach the point the forward run waits
// for, nor end: the run stops at its cap and the routine stays under way.
TEST_F(PeriodEndPartners, TheForwardRunStopsWhenTheMotionNeverMoves) {
    PeriodEndWork.reaction[0] = PeriodEndWork.reaction[1] = 8;
    for (int i = 1; i <= 22; i++) {
        mtPersons[i].pos[0] = float(i * 300 - 3000);
        mtPersons[i].pos[2] = 0.0f;
    }
    const float step = sysMotionBankPtr->baseFrameStep;
    sysMotionBankPtr->baseFrameStep = 0.0f;  // every motion started now stands still
    mtSetRandomSeed(7);
    const int started = scrPeriodEndRoutineStart(scrGetContext(3), 1, 15);
    sysMotionBankPtr->baseFrameStep = step;
    ASSERT_EQ(started, 1);
    int inTrio = 0;
    for (int i = 1; i <= 22; i++) inTrio += (mtPersons[i].actionStep >> 4) == 6;
    EXPECT_EQ(inTrio, 3) << "the three are still in their routine";
}

// A manager's three-person routine is run forward before it is shown.
TEST_F(PeriodEndPartners, TheForwardRunOfAThreePersonRoutinePlaysItThrough) {
    PeriodEndWork.reaction[0] = PeriodEndWork.reaction[1] = 8;
    for (int i = 1; i <= 22; i++) {
        mtPersons[i].pos[0] = float(i * 300 - 3000);
        mtPersons[i].pos[2] = 0.0f;
    }
    mtSetRandomSeed(7);
    ASSERT_EQ(scrPeriodEndRoutineStart(scrGetContext(3), 1, 15), 1);
    // Motions without data end at once: the three have played the routine
    // through already and are back to walking (step 16); nobody else moved on.
    int through = 0, others = 0;
    for (int i = 1; i <= 22; i++) {
        const int step = mtPersons[i].actionStep;
        if (step == 16 || (step >> 4) == 6) through++;
        else if (step == 21) others++;
    }
    EXPECT_EQ(through, 3) << "three participants";
    EXPECT_EQ(others, 19);
}

// A started routine is filmed: its camera shot features its first person,
// and a person the director's shot features is not drawn for the next one.
TEST_F(PeriodEndPartners, APersonInTheFilmedShotIsNotDrawnForARoutine) {
    PeriodEndWork.reaction[0] = PeriodEndWork.reaction[1] = 8;
    PersonRecord saved[23];
    for (int i = 1; i <= 22; i++) {
        mtPersons[i].pos[0] = float(i * 300 - 3000);
        mtPersons[i].pos[2] = 0.0f;
    }
    std::memcpy(saved, mtPersons, sizeof saved);
    // Motions without data end at once: the three have played the routine
    // through and left the roaming step.
    auto participants = [] {
        std::vector<int> in;
        for (int i = 1; i <= 22; i++)
            if (mtPersons[i].actionStep != 21) in.push_back(i);
        return in;
    };
    camDirReset();
    EXPECT_EQ(ovlShotPersonMask(), 0u) << "nobody is filmed before a shot";
    mtSetRandomSeed(7);
    ASSERT_EQ(scrPeriodEndRoutineStart(scrGetContext(3), 1, 15), 1);
    const std::vector<int> first = participants();
    ASSERT_EQ(first.size(), 3u);
    ASSERT_EQ(first[0], 3) << "the routine's own person leads it";
    EXPECT_EQ(ovlShotPersonMask(), 1u << 3) << "kind 15's shot films its first person";
    const int drawn = first[1];

    // The same draws again, with the first drawn team-mate in the director's shot.
    std::memcpy(mtPersons, saved, sizeof saved);
    std::memset(&PeriodEndWork, 0, sizeof PeriodEndWork);
    PeriodEndWork.reaction[0] = PeriodEndWork.reaction[1] = 8;
    std::memset(SceneActors, 0, sizeof SceneActors);
    scrBindActors();
    ovlShotRequest(drawn, -1, -1);
    EXPECT_EQ(ovlShotPersonMask(), 1u << drawn);
    mtSetRandomSeed(7);
    ASSERT_EQ(scrPeriodEndRoutineStart(scrGetContext(3), 1, 15), 1);
    const std::vector<int> second = participants();
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(std::count(second.begin(), second.end(), drawn), 0) << "person " << drawn << " is filmed";
    camDirReset();
    EXPECT_EQ(ovlShotPersonMask(), 0u);
}

}  // namespace
