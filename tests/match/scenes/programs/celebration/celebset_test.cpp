// The pair, duo, line-up, ball-back, ring and synchronised celebration
// steps on a staged pitch: the slot tests, the fetch of the ball from the
// net, the line-up that cannot be filled, the ring's places and the group
// routine's holds, the repeat of a motion's middle and the walkabout's turns.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/movedriver.h"
#include "match/scenes/programs/celebration/celebset.h"
#include "match/scenes/programs/celebration/celebrate.h"
#include "match/scenes/programs/goalscene.h"
#include "match/teamai/goalline.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"
#include "runtime/resslot.h"
#include "support/motiondata.h"
#include "support/reset.h"

namespace {

constexpr int kScorer = 7;

// Persons 1..11 side 0, 12..22 side 1, spread along the far touchline; the
// scorer at (9000, 0) facing +x.
void stage(bool bank = false) {
    if (bank) {
        // The generated motions: running strides have their lengths and play positions.
        c9MountMotionFiles(generatedMotionFiles());
        resSlotsReset();
        sysMotionBankReset();
        sysMotionBankSetFileTable(sysMotionExtraFileTable);
        for (int slot = 0; slot < 4; ++slot) c9LoadSlot(slot);
    } else {
        c9Reset();
    }
    mtBindPersonObjects();
    scrSceneStateReset();
    mtFramesPerSecond = 60;
    mtFrameRateFactor = 256.0f;
    OwnGoalFlag = 0;
    SetPieceKicker = kScorer;
    for (int i = 0; i < MT_PERSONS; i++) {
        PersonRecord& p = mtPersons[i];
        p.team = p.side = i >= 12 ? 1 : 0;
        p.pos[0] = -5000.0f;
        p.pos[2] = float(i * 300);
        p.actionState = ACT_51_CELEBRATION;
        p.actionStep = 0;
        for (auto& l : p.nearest)
            for (uint8_t& n : l) n = 255;
    }
    PersonRecord& s = mtPersons[kScorer];
    s.pos[0] = 9000.0f;
    s.pos[2] = 0.0f;
    s.facing = s.moveDir = 0;
}

SceneContext* ctx(int person) { return scrGetContext(uint32_t(person)); }

// Slot status bits.
constexpr uint8_t kFar = 1, kNear = 2, kIn = 4, kSideA = 16, kSideB = 32, kFacing = 64, kTooClose = 128;

// A joined team-mate watches the status byte of his own place (rank - 1);
// a rank past the eight places has none, though the byte after the last
// one may look ready.
TEST(CelebrationSlots, OwnPlaceReadyByRank) {
    struct Case {
        int rank;
        uint8_t status;  // written to every place byte and the byte after them
        int ready;
    };
    const Case kCases[] = {
        {0, kSideA | kIn, 0},         {1, kSideA | kIn, 1},  {1, kSideA | kNear, 1}, {1, kSideA | kFar, 0},
        {1, kSideB | kIn, 0},         {8, kSideA | kIn, 1},  {9, kSideA | kIn, 0},   {10, kSideA | kIn, 0},
        {254, kSideA | kNear, 0},     {255, kSideA | kIn, 0}, {3, kTooClose, 0},     {3, kTooClose | kSideA | kIn, 1},
    };
    for (const Case& c : kCases) {
        stage();
        SceneContext* m = ctx(3);
        m->actor->stepArg1 = uint8_t(c.rank);
        uint8_t* bytes = scrCelebSlotStatusBytes(m);
        std::memset(bytes, c.status, CELEB_SLOTS);
        m->actor->work100 = uint16_t(c.status | (c.status << 8));  // the bytes just past the places
        EXPECT_EQ(scrCelebPlaceReady(m), c.ready) << "rank " << c.rank << " status " << int(c.status);
        EXPECT_EQ(CelebrationState.work.groupPhase, 0u) << "rank " << c.rank;
    }
}

// The partner takes a free slot when it shows a side and a near band and he
// faces as the slot wants; a cue of the scorer's run is waited for only
// outside the inner band, and a cue of 0 or 10000 and more is no cue.
TEST(CelebrationSlots, PartnerReadyInAFreeSlot) {
    struct Case {
        const char* what;
        uint8_t status;
        uint16_t cue;
        bool scorerAtCue;
        uint8_t usedBits;
        int ready;
        int step;        // the partner's step afterwards
        int mirror;      // scorerMirror when ready
    };
    const Case kCases[] = {
        {"no side bit", kIn | kFacing, 0, false, 0, 0, 36, 0},
        {"far band only", kSideA | kFar | kFacing, 0, false, 0, 0, 36, 0},
        {"not facing", kSideA | kIn, 0, false, 0, 0, 36, 0},
        {"no cue: taken on facing", kSideA | kNear | kFacing, 0, false, 0, 1, 36, 0},
        {"cue 10000 is no cue", kSideA | kNear | kFacing, 10000, false, 0, 1, 36, 0},
        {"cue waited for", kSideA | kNear | kFacing, 3000, false, 0, 0, 36, 0},
        {"at the cue", kSideA | kNear | kFacing, 3000, true, 0, 1, 36, 0},
        {"inner band ignores the cue", kSideA | kIn | kFacing, 3000, false, 0, 1, 36, 0},
        {"other side mirrors", kSideB | kIn | kFacing, 0, false, 0, 1, 36, 1},
        {"slot already used", kSideA | kIn | kFacing, 0, false, 1, 0, 36, 0},
        {"too close: gives up", kSideA | kIn | kFacing | kTooClose, 0, false, 0, 0, 129, 0},
    };
    for (const Case& c : kCases) {
        stage(true);
        SceneContext* s = ctx(kScorer);
        SceneContext* m = ctx(3);
        m->person->actionStep = 36;
        SceneWorkRecord& w = CelebrationState.work;
        w.slotCount = 1;
        w.slotCue[0] = c.cue;
        w.joinCount = 2;
        CelebrationState.celebFlags = c.usedBits;
        s->actor->moveResult = SCR_MOVE_CRUISING;
        // The scorer's run stands at play position 3000 or away from it.
        sysMotionStart(s->person->motion, 1032, 0);
        ASSERT_GT(sysMotionLength(1032), 20) << c.what;
        s->person->motion->frame = float(sysMotionPosToFrame(1032, c.scorerAtCue ? 3000 : 7000, 0));
        s->person->motion->changed = 0;
        scrCelebSlotStatusBytes(m)[0] = c.status;
        EXPECT_EQ(scrCelebSlotReady(m), c.ready) << c.what;
        EXPECT_EQ(m->person->actionStep, c.step) << c.what;
        if (c.ready) {
            EXPECT_EQ(w.activeSlot, 0) << c.what;
            EXPECT_EQ(w.scorerMirror, c.mirror) << c.what;
        }
        // A taken slot is marked used, also when its taker gives up.
        const bool taken = c.ready || c.step == 129;
        EXPECT_EQ(CelebrationState.celebFlags & 1, taken || c.usedBits ? 1 : 0) << c.what;
        EXPECT_EQ(w.joinCount, c.step == 129 ? 1 : 2) << c.what;
    }
}

// The zone class of the scorer's zone bits, with the corner marks.
TEST(CelebrationSlots, ScorerZoneClass) {
    struct Case { uint8_t zone, cls; };
    const Case kCases[] = {
        {0, 0},    {4, 0},    {6, 16},   {7, 8},     {32, 0},    {39, 8},  {54, 16}, {55, 8},
        {56, 2},   {62, 18},  {63, 10},  {120, 1},   {126, 17},  {127, 9}, {1, 255}, {64, 255},
    };
    for (const Case& c : kCases) {
        stage();
        ctx(kScorer)->actor->work84 = c.zone;
        EXPECT_EQ(scrCelebScorerZoneClass(ctx(3)), c.cls) << "zone " << int(c.zone);
    }
}

// Release frames of the pair and duo motions.
TEST(CelebrationMotions, ReleaseFrames) {
    struct Case { int motion, frame; };
    const Case kCases[] = {
        {1260, 92}, {1261, 92},  {1262, 88},  {1278, 88},  {1264, 140}, {1266, 48}, {1267, 48},
        {1276, 180}, {1281, 180}, {1279, 176}, {1280, 176}, {1366, 272}, {1368, 272}, {1367, 200},
        {1375, 200}, {1376, 200}, {1263, 88}, {1265, 140}, {1259, 0},   {1270, 0},  {749, 0},
    };
    for (const Case& c : kCases) EXPECT_EQ(scrMotionReleaseFrame(c.motion), c.frame) << c.motion;
}

// The ball from the net is three steps: the run to where the ball will be,
// the pick-up once it is at his feet, and the carry once the pick-up plays.
TEST(BallFromTheNet, RunPickUpAndCarryAreThreeSteps) {
    EXPECT_EQ(scrCelebStepHandlers[171], &scrCelebStep171);
    EXPECT_EQ(scrCelebStepHandlers[172], &scrCelebStep172);
    EXPECT_EQ(scrCelebStepHandlers[173], &scrCelebStep173);

    struct Case {
        const char* what;
        float ballX;     // the ball's path, on the ground at z = 300
        uint16_t facing;
        int motion;      // the pick-up started, 0 none
    };
    const Case kCases[] = {
        {"ball at his feet, home straight on", 12900.0f, 32768, 1374},
        {"ball at his feet, home behind him", 13100.0f, 0, 1373},
        {"ball still away", 12000.0f, 32768, 0},
    };
    for (const Case& c : kCases) {
        stage();
        CelebrationState.focusPerson = kScorer;
        SceneContext* f = ctx(kScorer);
        PersonRecord* p = f->person;
        p->pos[0] = 13000.0f;
        p->pos[2] = 300.0f;
        p->facing = p->moveDir = c.facing;
        for (int k = 0; k < BALL_PREDICT_STEPS; k++) {
            mtBall->predX[k] = c.ballX;
            mtBall->predY[k] = 0.0f;
            mtBall->predZ[k] = 300.0f;
        }
        mtBall->pos[0] = c.ballX;
        mtBall->pos[2] = 300.0f;
        // The run: the target is the ball, nothing is picked up yet.
        p->actionStep = 171;
        scrCelebStep171(f);
        EXPECT_EQ(p->actionStep, 172) << c.what;
        EXPECT_FLOAT_EQ(p->targetX, c.ballX) << c.what;
        EXPECT_EQ(f->actor->gait, std::fabs(c.ballX - 13000.0f) < 1024.0f ? 3 : 4) << c.what;
        EXPECT_NE(p->motion->motionId, 1373) << c.what;
        EXPECT_NE(p->motion->motionId, 1374) << c.what;
        // The pick-up.
        p->pos[0] = 13000.0f;
        p->pos[2] = 300.0f;
        p->facing = p->moveDir = c.facing;
        scrCelebStep172(f);
        if (!c.motion) {
            EXPECT_EQ(p->actionStep, 172) << c.what;
            continue;
        }
        ASSERT_EQ(p->actionStep, 173) << c.what;
        EXPECT_EQ(p->motion->motionId, c.motion) << c.what;
        EXPECT_FLOAT_EQ(CelebrationState.work.slotPointX[0], c.ballX) << c.what;
        EXPECT_EQ(scrGetSceneSubKind(), 2) << c.what;
        // The carry: the ball goes with him; the pick-up over, he makes for
        // the centre spot.
        mtBall->pos[0] = 0.0f;
        mtBall->pos[2] = 0.0f;
        sysMotionStep(p->motion);
        scrCelebStep173(f);
        EXPECT_LT(std::fabs(mtBall->pos[0] - p->pos[0]), 512.0f) << c.what;
        EXPECT_LT(std::fabs(mtBall->pos[2] - p->pos[2]), 512.0f) << c.what;
        EXPECT_EQ(p->actionStep, 174) << c.what;
        EXPECT_FLOAT_EQ(p->targetX, 0.0f) << c.what;
        EXPECT_FLOAT_EQ(p->targetZ, 0.0f) << c.what;
        EXPECT_EQ(CelebrationState.work.groupPhase, 2u) << c.what;
        EXPECT_EQ(scrGetSceneSubKind(), 3) << c.what;
    }
}

// Between the posts' x range the carrier is pushed off a post and out of
// the net's back.
TEST(BallFromTheNet, ThePickUpRunKeepsClearOfThePostsAndTheNet) {
    struct Case { float x, z, xAfter, zAfter; };
    const Case kCases[] = {
        {13500.0f, 1000.0f, 13500.0f, 1016.0f},   // outside the post: outward
        {13500.0f, 900.0f, 13500.0f, 884.0f},     // inside it: inward
        {13500.0f, -900.0f, 13500.0f, -884.0f},
        {13300.0f, 900.0f, 13300.0f, 900.0f},     // in front of the goal line: free
        {13800.0f, 0.0f, 13784.0f, 0.0f},         // behind the net: back toward the pitch
        {-13800.0f, 0.0f, -13784.0f, 0.0f},
    };
    for (const Case& c : kCases) {
        stage();
        CelebrationState.focusPerson = kScorer;
        SceneContext* f = ctx(kScorer);
        PersonRecord* p = f->person;
        p->pos[0] = c.x;
        p->pos[2] = c.z;
        for (int k = 0; k < BALL_PREDICT_STEPS; k++) {
            mtBall->predX[k] = 0.0f;
            mtBall->predY[k] = -500.0f;  // up in the air: no pick-up
            mtBall->predZ[k] = 0.0f;
        }
        p->runSpeed = 0;
        p->actionStep = 172;
        // Only the push moves him: the move driver is held off by a
        // standing start.
        f->actor->movePhase = 1;
        f->actor->moveFlags = SCR_MOVE_START_CHECK;
        f->actor->moveEndMotion = 0;
        const float vz = p->vel[1];
        (void)vz;
        scrCelebStep172(f);
        EXPECT_FLOAT_EQ(p->pos[0], c.xAfter) << c.x << " " << c.z;
        EXPECT_FLOAT_EQ(p->pos[2], c.zAfter) << c.x << " " << c.z;
    }
}

// A line-up needs as many team-mates on the scorer's side as its table has
// members; short of them it fails at once and every member jogs off.
TEST(LineUp, FailsWithTooFewTeamMatesAndMembersJogOff) {
    struct Case { uint8_t id; int mates; bool fails; };
    const Case kCases[] = {{106, 3, true}, {106, 4, false}, {107, 5, true}, {107, 6, false}, {109, 4, false}};
    for (const Case& c : kCases) {
        stage();
        CelebrationState.CelebrationId = c.id;
        PersonRecord& s = mtPersons[kScorer];
        for (int i = 0; i < c.mates; i++) s.nearest[0][i] = uint8_t(2 + i);
        scrLineUpStart(ctx(kScorer));
        EXPECT_EQ(LineUpGroup.state, c.fails ? 2 : 1) << int(c.id) << " with " << c.mates;
        for (int i = 0; i < c.mates; i++) {
            SceneContext* m = ctx(2 + i);
            EXPECT_EQ(m->person->actionStep, 204) << int(c.id) << " member " << i;
            scrCelebStep204(m);
            if (c.fails) {
                EXPECT_EQ(m->person->actionStep, 9) << int(c.id) << " member " << i;
            } else {
                EXPECT_NE(m->person->actionStep, 9) << int(c.id) << " member " << i;
            }
        }
        if (!c.fails) {
            const int n = scrLineUpMemberCount(c.id) - 1;
            EXPECT_EQ(CelebrationState.work.slotCount, n) << int(c.id);
            EXPECT_EQ(CelebrationState.work.joinCount, n) << int(c.id);
            // Slot 2 of celebration 106 turns by -35 degrees: the degrees
            // become angle units.
            if (c.id == 106) {
                EXPECT_EQ(CelebrationState.work.slotTurn[2], uint16_t(int32_t(-35 * 182.04444f)));
            }
        }
    }
}

// The ring: the scorer takes sector 0, ranks 1 and 2 the sectors on either
// side of him (10 and 1), ranks 3 and 4 the next pair (9 and 2).
TEST(Ring, PlacesAroundThePointBySector) {
    struct Case { int rank, sector; };
    const Case kCases[] = {{0, 0}, {1, 10}, {2, 1}, {3, 9}, {4, 2}, {9, 6}, {10, 5}};
    for (const Case& c : kCases) {
        stage();
        CelebrationState.meetX = 5000.0f;
        CelebrationState.meetZ = 2000.0f;  // both positive: no turn of the ring
        SceneContext* m = ctx(c.rank == 0 ? kScorer : 3);
        m->actor->stepArg1 = uint8_t(c.rank);
        mtSetRandomSeed(77);
        const int32_t r = mtRandom(5957);
        mtSetRandomSeed(77);
        scrCelebStep149(m);
        const uint32_t want = uint32_t((int64_t(c.sector) * 65536 + r) / 11 + 57344) % 65536;
        const uint32_t got = mtAngleTo(5000.0f, 2000.0f, m->person->targetX, m->person->targetZ);
        EXPECT_LE(mtAngleDiff(got, want), 200u) << "rank " << c.rank;  // a sector is 5957 wide
        EXPECT_EQ(m->person->actionStep, 150) << "rank " << c.rank;
    }
}

// The ring: the scorer runs to his place; a team-mate walks when his way
// to his place is well short of the scorer's way there (below half on the
// squares), jogs when it is shorter and runs when it is not.
TEST(Ring, TeamMatesPaceByTheScorersWay) {
    struct Case { const char* what; float mateX; int gait; };
    // The point at x 0, the scorer 10000 out on the same line.
    const Case kCases[] = {
        {"at the point", 0.0f, 2},          {"well inside", 6000.0f, 2}, {"shorter", 7500.0f, 3},
        {"a little shorter", 8500.0f, 3}, {"beside the scorer", 10000.0f, 4}, {"behind him", 11000.0f, 4},
    };
    for (const Case& c : kCases) {
        stage();
        CelebrationState.meetX = 0.0f;
        CelebrationState.meetZ = 1.0f;
        SceneContext* s = ctx(kScorer);
        s->person->pos[0] = 10000.0f;
        s->person->pos[2] = 1.0f;
        SceneContext* m = ctx(3);
        m->person->pos[0] = c.mateX;
        m->person->pos[2] = 1.0f;
        m->actor->stepArg1 = 1;
        scrCelebStep149(m);
        EXPECT_EQ(m->actor->gait, c.gait) << c.what;
    }
    stage();
    CelebrationState.meetX = 0.0f;
    CelebrationState.meetZ = 1.0f;
    SceneContext* s = ctx(kScorer);
    s->person->pos[0] = 100.0f;
    scrCelebStep149(s);
    EXPECT_EQ(s->actor->gait, 4) << "the scorer runs however near";
}

// Celebration 7's scorer with nobody coming: at the call frame he raises
// the ready counter, at the hold frame he loops back once, and with nobody
// near the solo ending plays.
TEST(GroupRoutineSync, NobodyComesTheScorerLoopsOnceThenEndsAlone) {
    stage();
    SceneContext* s = ctx(kScorer);
    PersonRecord* p = s->person;
    CelebrationState.work.groupPhase = 1;
    CelebrationState.work.joinCount = 0;
    sysMotionStart(p->motion, 1434, 0);
    p->motion->changed = 0;
    p->waitCount = 0;
    auto at = [&](float f) {
        p->motion->frame = f;
        scrCelebStep40(s);
    };
    at(81.0f);
    EXPECT_EQ(p->waitCount, 1);
    EXPECT_EQ(s->actor->stepArg2, 1);
    at(121.0f);
    EXPECT_FLOAT_EQ(p->motion->frame, 82.0f) << "back to the loop";
    EXPECT_EQ(p->waitCount, 0);
    at(121.0f);
    EXPECT_FLOAT_EQ(p->motion->frame, 121.0f) << "no second loop";
    at(122.0f);
    EXPECT_FLOAT_EQ(p->motion->frame, 520.0f) << "the solo ending";
    EXPECT_EQ(CelebrationState.work.groupPhase, 255u);
}

// Celebrations 9 and 8 with nobody coming end on motion 1438 at their own
// release frames; a member still on his way keeps the scorer looping.
TEST(GroupRoutineSync, TrioReleaseFramesAndTheWaitForAMember) {
    struct Case { int step; float call, hold, loop, release; };
    const Case kCases[] = {{48, 122.0f, 181.0f, 122.0f, 182.0f}, {75, 104.0f, 141.0f, 104.0f, 142.0f}};
    for (const Case& c : kCases) {
        stage();
        SceneContext* s = ctx(kScorer);
        PersonRecord* p = s->person;
        SceneWorkRecord& w = CelebrationState.work;
        w.groupPhase = 1;
        w.slotLead[0] = 20.0f;
        sysMotionStart(p->motion, 1434, 0);
        p->motion->changed = 0;
        p->waitCount = 0;
        auto at = [&](float f) {
            p->motion->frame = f;
            if (c.step == 48) scrCelebStep48(s);
            else scrCelebStep75(s);
        };
        // A queued member a second away keeps the loop going.
        w.joinCount = 1;
        w.joinList[0] = 3;
        SceneActors[3].work104 = 30;
        at(c.call - 20.0f);
        EXPECT_EQ(p->waitCount, 1) << c.step;
        at(c.hold);
        EXPECT_FLOAT_EQ(p->motion->frame, c.loop) << c.step;
        EXPECT_EQ(p->waitCount, 1) << c.step << ": the member is near";
        // He stays away: one more loop, then the solo ending.
        SceneActors[3].work104 = 200;
        at(c.hold);
        EXPECT_EQ(p->waitCount, 0) << c.step;
        at(c.release);
        EXPECT_EQ(w.groupPhase, 255u) << c.step;
        EXPECT_EQ(p->motion->motionId, 1438) << c.step;
    }
}

// Released with nobody left in the queue, the scorer's routine motion gives
// way to the solo ending at the release frame; the solo ending itself plays
// through that frame to its end (restarted there it would never end).
TEST(GroupRoutineSync, SoloEndingStartsOnceAfterTheRelease) {
    struct Case { int step; float release; int ending; };
    const Case kCases[] = {{48, 182.0f, 1438}, {75, 142.0f, 1438}, {58, 220.0f, 1435}};
    for (const Case& c : kCases) {
        stage();
        SceneContext* s = ctx(kScorer);
        PersonRecord* p = s->person;
        SceneWorkRecord& w = CelebrationState.work;
        w.groupPhase = 255;
        w.joinCount = 0;
        auto at = [&](int motion, float f) {
            sysMotionStart(p->motion, motion, 0);
            p->motion->changed = 0;
            p->motion->frame = f;
            if (c.step == 48) scrCelebStep48(s);
            else if (c.step == 75) scrCelebStep75(s);
            else scrCelebStep58(s);
        };
        at(1434, c.release);
        EXPECT_EQ(p->motion->motionId, c.ending) << c.step << ": the routine motion gives way";
        EXPECT_LT(p->motion->frame, 2.0f) << c.step;
        at(c.ending, c.release);
        EXPECT_EQ(p->motion->motionId, c.ending) << c.step;
        EXPECT_GT(p->motion->frame, c.release - 1.0f) << c.step << ": the ending plays on";
    }
}

// The hand-shake of the pair and duo celebrations: the partner ready in a
// slot signals, the scorer starts the pair motion of the slot's scene kind,
// the partner answers with its twin, and both hand on when it ends.
TEST(PairHandShake, SlotPicksThePairAndBothPlayIt) {
    struct Case {
        const char* what;
        uint8_t id;
        int scorerStep, partnerStep, slot;
        int kind;                          // the scene kind once the partner is ready
        int scorerMotion, partnerMotion;   // the pair played
        int scorerNext, partnerNext;
    };
    const Case kCases[] = {
        {"celebration 2, slot 0", 2, 34, 36, 0, 2, 1262, 1263, 35, 37},
        {"celebration 2, slot 1", 2, 34, 36, 1, 3, 1264, 1265, 35, 37},
        {"celebration 2, slot 2", 2, 34, 36, 2, 4, 1260, 1261, 35, 37},
        {"celebration 6, any slot", 6, 84, 86, 1, 5, 1266, 1267, 85, 87},
        {"duo 4, slot 0", 4, 16, 18, 0, 2, 1279, 1280, 17, 19},
        {"duo 4, slot 2", 4, 16, 18, 2, 4, 1276, 1281, 17, 19},
        {"duo 3, slot 1", 3, 22, 24, 1, 3, 1438, 1439, 23, 25},
    };
    for (const Case& c : kCases) {
        stage();
        CelebrationState.CelebrationId = c.id;
        CelebrationState.sceneKind = 1;
        SceneWorkRecord& w = CelebrationState.work;
        w.slotCount = 3;
        w.joinCount = 1;
        w.joinList[0] = 3;
        w.slotTurn[c.slot] = 16384;
        SceneContext* s = ctx(kScorer);
        SceneContext* m = ctx(3);
        s->person->actionStep = uint16_t(c.scorerStep);
        s->person->waitCount = 1;  // the duo scorer's ready counter
        s->actor->stepArg2 = 1;
        m->person->actionStep = uint16_t(c.partnerStep);
        m->actor->stepArg1 = 1;
        m->person->pos[0] = 8500.0f;
        m->person->pos[2] = 0.0f;
        scrCelebSlotStatusBytes(m)[c.slot] = kSideA | kIn | kFacing;
        // The partner signals while the scorer runs at his gait.
        s->actor->moveResult = SCR_MOVE_CRUISING;
        scrCelebStepHandlers[size_t(c.partnerStep)](m);
        EXPECT_EQ(w.groupPhase, 1u) << c.what;
        EXPECT_EQ(w.activeSlot, c.slot) << c.what;
        EXPECT_EQ(CelebrationState.sceneKind, c.kind) << c.what;
        // The scorer starts.
        scrCelebStepHandlers[size_t(c.scorerStep)](s);
        EXPECT_EQ(w.groupPhase, 2u) << c.what;
        EXPECT_EQ(s->person->motion->motionId, c.scorerMotion) << c.what;
        EXPECT_EQ(s->person->actionStep, c.scorerNext) << c.what;
        EXPECT_EQ(s->actor->stepArg0, 1) << c.what;
        // The partner answers, turned by his slot's offset.
        s->person->facing = 1000;
        m->person->actionStep = uint16_t(c.partnerStep);
        scrCelebStepHandlers[size_t(c.partnerStep)](m);
        EXPECT_EQ(w.groupPhase, 3u) << c.what;
        EXPECT_EQ(m->person->motion->motionId, c.partnerMotion) << c.what;
        EXPECT_EQ(m->person->actionStep, c.partnerNext) << c.what;
        EXPECT_EQ(m->actor->stepArg0, 1) << c.what;
        if (c.id != 6) {
            EXPECT_EQ(m->person->facing, uint16_t(1000 + 16384)) << c.what;
        }
        // Both motions end at once here (the bank is empty): each hands on.
        sysMotionStep(s->person->motion);
        sysMotionStep(m->person->motion);
        scrCelebStepHandlers[size_t(c.partnerNext)](m);
        EXPECT_NE(m->person->actionStep, c.partnerNext) << c.what;
        EXPECT_EQ(m->actor->stepArg0, 0) << c.what;
        scrCelebStepHandlers[size_t(c.scorerNext)](s);
        if (c.id != 3) {
            EXPECT_NE(s->person->actionStep, c.scorerNext) << c.what;
        } else {
            EXPECT_EQ(s->person->actionStep, 22) << c.what << ": back to wait for a further partner";
        }
    }
}

// A partner who gives up takes himself out of the queue's count; an empty
// count stays empty (it bounds the walks over the queue).
TEST(CelebrationGuards, GivingUpNeverTakesTheJoinCountBelowZero) {
    for (int count : {2, 1, 0}) {
        stage(true);
        SceneContext* s = ctx(kScorer);
        SceneContext* m = ctx(3);
        CelebrationState.work.slotCount = 1;
        CelebrationState.work.joinCount = uint8_t(count);
        s->actor->moveResult = SCR_MOVE_CRUISING;
        scrCelebSlotStatusBytes(m)[0] = kSideA | kIn | kFacing | kTooClose;
        EXPECT_EQ(scrCelebSlotReady(m), 0);
        EXPECT_EQ(m->person->actionStep, 129);
        EXPECT_EQ(CelebrationState.work.joinCount, count > 0 ? count - 1 : 0) << count;
    }
}

// The after-celebration's partner answers the scorer's pair motion; a
// scorer playing the stand-in of a scene kind without a pair is answered
// with the stand-in, and the partner does not stay locked in the step.
TEST(CelebrationGuards, AfterCelebrationPartnerAnswersEveryScorerMotion) {
    struct Case { int scorerMotion, partnerMotion, next; };
    const Case kCases[] = {{1260, 1261, 37}, {1262, 1263, 37}, {1264, 1265, 37}, {1266, 1267, 87}, {749, 749, 37}};
    for (const Case& c : kCases) {
        stage();
        SceneContext* s = ctx(kScorer);
        SceneContext* m = ctx(3);
        sysMotionStart(s->person->motion, c.scorerMotion, 0);
        scrSetSceneSubKind(2);
        CelebrationState.work.groupPhase = 2;
        m->actor->stepArg2 = 240;
        m->person->actionStep = 200;
        scrCelebStep200(m);
        EXPECT_EQ(m->person->motion->motionId, c.partnerMotion) << c.scorerMotion;
        EXPECT_EQ(m->person->actionStep, c.next) << c.scorerMotion;
        EXPECT_EQ(CelebrationState.work.groupPhase, 3u) << c.scorerMotion;
        // 1266's partner draws the flags anew and sets bit 3.
        if (c.next == 87) {
            EXPECT_TRUE(CelebrationState.celebFlags & 8) << c.scorerMotion;
        }
    }
}

// The duet has three slots: a slot number past them answers with the first
// slot's motion rather than reading past the motion tables.
TEST(CelebrationGuards, DuetSlotPastTheThreePlaysTheFirst) {
    struct Case { uint8_t slot; int mateMotion; };
    const Case kCases[] = {{0, 1439}, {1, 1445}, {2, 1459}, {3, 1439}, {200, 1439}};
    for (const Case& c : kCases) {
        stage();
        SceneContext* m = ctx(3);
        CelebrationState.work.activeSlot = c.slot;
        CelebrationState.work.groupPhase = 2;
        m->person->actionStep = 210;
        scrCelebStep210(m);
        EXPECT_EQ(m->person->motion->motionId, c.mateMotion) << int(c.slot);
        EXPECT_EQ(m->person->actionStep, 211) << int(c.slot);
        EXPECT_EQ(m->actor->stepArg0, 1) << int(c.slot);
    }
}

// The ball's path is read at the pick-up's lead frames ahead, clamped to
// the path however long the lead.
TEST(CelebrationGuards, BallPathReadWithinThePath) {
    for (float lead : {0.0f, 100.0f, 223.0f, 224.0f, 5000.0f, 1.0e6f}) {
        stage();
        CelebrationState.focusPerson = kScorer;
        CelebrationState.work.slotLead[0] = lead;
        for (int k = 0; k < BALL_PREDICT_STEPS; k++) {
            mtBall->predX[k] = 12900.0f;
            mtBall->predY[k] = 0.0f;
            mtBall->predZ[k] = 300.0f;
        }
        SceneContext* f = ctx(kScorer);
        f->person->pos[0] = 13000.0f;
        f->person->pos[2] = 300.0f;
        f->person->facing = f->person->moveDir = 32768;
        f->person->actionStep = 172;
        scrCelebStep172(f);
        EXPECT_EQ(f->person->actionStep, 173) << lead;
        EXPECT_FLOAT_EQ(CelebrationState.work.slotPointX[0], 12900.0f) << lead;
    }
}

// Celebration 76's first motion: while the scorer is still far from the
// point its middle repeats, counted; near the point, at three quarters of
// the middle and within four repeats, the second motion takes over; when
// the first motion ends he finishes.
TEST(CelebrationRepeat, TheMiddleRepeatsWhileFarThenTheSecondMotion) {
    // 1434: 300 frames, its middle from frame 80 to 200 (three quarters: 170).
    static MotionHeader first{};
    first = MotionHeader{};
    first.sectionStart = 40;
    first.sectionEnd = 100;
    struct Case {
        const char* what;
        float dist;    // from the point
        int repeats;   // so far
        float frame;
        float frameAfter;
        int repeatsAfter;
        int motionAfter;
        int stepAfter;
    };
    const Case kCases[] = {
        {"far, the middle's end: back to its start", 4000.0f, 0, 200.0f, 80.0f, 1, 1434, 185},
        {"far, a later repeat is counted", 4000.0f, 6, 200.0f, 80.0f, 7, 1434, 185},
        {"just outside the near band", 2570.0f, 0, 200.0f, 80.0f, 1, 1434, 185},
        {"far, three quarters: no second motion", 4000.0f, 0, 170.0f, 170.0f, 0, 1434, 185},
        {"near, the middle's end: no repeat", 2000.0f, 1, 200.0f, 200.0f, 1, 1434, 185},
        {"near, three quarters: the second motion", 2000.0f, 0, 170.0f, 0.0f, 0, 1435, 186},
        {"just inside the near band: no repeat", 2550.0f, 2, 200.0f, 200.0f, 2, 1434, 185},
        {"just inside the near band: the second motion", 2550.0f, 2, 170.0f, 0.0f, 2, 1435, 186},
        {"near after three repeats", 2000.0f, 3, 170.0f, 0.0f, 3, 1435, 186},
        {"near after four repeats: the first plays on", 2000.0f, 4, 170.0f, 170.0f, 4, 1434, 185},
        {"near, before three quarters", 2000.0f, 0, 150.0f, 150.0f, 0, 1434, 185},
    };
    for (const Case& c : kCases) {
        stage();
        sysMotionBankPtr->headers[1434] = &first;
        sysMotionBankPtr->frameCount[1434] = 300;
        SceneContext* s = ctx(kScorer);
        PersonRecord* p = s->person;
        p->targetX = p->pos[0] - c.dist;
        p->targetZ = p->pos[2];
        sysMotionStart(p->motion, 1434, 0);
        p->motion->frame = c.frame;
        p->motion->speed = 1.0f;
        p->motion->startFlag = 0;
        p->motion->blendFrames = 0;
        p->motion->changed = 1;  // not at its end
        p->waitCount = uint8_t(c.repeats);
        p->actionStep = 185;
        scrCelebStep185(s);
        EXPECT_EQ(p->motion->motionId, c.motionAfter) << c.what;
        EXPECT_FLOAT_EQ(p->motion->frame, c.frameAfter) << c.what;
        EXPECT_EQ(p->waitCount, c.repeatsAfter) << c.what;
        EXPECT_EQ(p->actionStep, c.stepAfter) << c.what;
    }
    // The first motion ends: the routine's end takes him on (run on or wind
    // down by the score), whatever the distance; neither repeat step holds him.
    for (float dist : {4000.0f, 2000.0f}) {
        stage();
        sysMotionBankPtr->headers[1434] = &first;
        sysMotionBankPtr->frameCount[1434] = 300;
        SceneContext* s = ctx(kScorer);
        PersonRecord* p = s->person;
        p->targetX = p->pos[0] - dist;
        p->targetZ = p->pos[2];
        sysMotionStart(p->motion, 1434, 0);
        p->motion->playCount = MOTION_ENDED;
        p->actionStep = 185;
        scrCelebStep185(s);
        EXPECT_NE(p->actionStep, 185) << dist;
        EXPECT_NE(p->actionStep, 186) << dist;
    }
    sysMotionBankPtr->headers[1434] = nullptr;
}

// The walkabout's walk turns with the path: far enough off his facing and
// strictly inside the walk's loop he blends into the turning walk, taking
// the side of the turn (a change of side moves the frame half a loop on
// to keep the step); the turning walk goes back to the straight one once
// the turn is small or on the other side.
TEST(Walkabout, TheWalkTurnsWithThePath) {
    constexpr int kWalk = 1253, kTurning = 1252;
    static MotionHeader loops[2]{};
    struct Case {
        const char* what;
        int motion;
        int mirror;
        int offset;  // facing - the direction to the target
        float frame;
        uint8_t blendFrames;
        int motionAfter;
        float frameAfter;
        int mirrorAfter;
    };
    const Case kCases[] = {
        {"small turn: walks on", kWalk, 0, -80, 30.0f, 0, kWalk, 30.0f, 0},
        {"turn on his side: no shift", kWalk, 0, -81, 30.0f, 0, kTurning, 30.0f, 0},
        {"turn on the other side: half a loop on", kWalk, 0, 81, 30.0f, 0, kTurning, 90.0f, 1},
        {"half a loop on wraps round", kWalk, 0, 16384, 100.0f, 0, kTurning, 40.0f, 1},
        {"mirrored, turn back: half a loop on", kWalk, 1, -16384, 70.0f, 0, kTurning, 10.0f, 0},
        {"at the loop's start: not inside", kWalk, 0, -16384, 0.0f, 0, kWalk, 0.0f, 0},
        {"at the loop's end: not inside", kWalk, 0, -16384, 120.0f, 0, kWalk, 120.0f, 0},
        {"a blend runs", kWalk, 0, -16384, 30.0f, 5, kWalk, 30.0f, 0},
        {"turning on his side", kTurning, 1, 16, 50.0f, 0, kTurning, 50.0f, 1},
        {"turning, the turn small", kTurning, 1, 15, 50.0f, 0, kWalk, 50.0f, 1},
        {"turning, the other side", kTurning, 1, -2000, 50.0f, 0, kWalk, 50.0f, 1},
        {"turning, unmirrored on his side", kTurning, 0, -2000, 50.0f, 0, kTurning, 50.0f, 0},
        {"turning, outside the loop", kTurning, 1, -2000, 0.0f, 0, kTurning, 0.0f, 1},
    };
    for (const Case& c : kCases) {
        stage();
        // Both walks: 120 frames, all of them the loop.
        for (int k = 0; k < 2; ++k) {
            loops[k] = MotionHeader{};
            loops[k].sectionEnd = 60;
            sysMotionBankPtr->headers[kTurning + k] = &loops[k];
            sysMotionBankPtr->frameCount[kTurning + k] = 120;
        }
        SceneContext* s = ctx(kScorer);
        PersonRecord* p = s->person;
        p->pos[0] = 0.0f;
        p->pos[2] = 0.0f;
        p->targetX = 3000.0f;
        p->targetZ = 4000.0f;
        p->runSpeed = 0;
        const uint16_t a = mtAngleTo(p->pos[0], p->pos[2], p->targetX, p->targetZ);
        p->facing = p->moveDir = uint16_t(a + c.offset);
        sysMotionStart(p->motion, c.motion, 0);
        p->motion->frame = c.frame;
        p->motion->speed = 0.0f;  // holds the frame
        p->motion->startFlag = 0;
        p->motion->blendFrames = c.blendFrames;
        p->motion->changed = 1;
        p->motion->mirror = uint8_t(c.mirror);
        p->actionStep = 144;
        scrCelebStep143(s);
        EXPECT_EQ(p->motion->motionId, c.motionAfter) << c.what;
        EXPECT_FLOAT_EQ(p->motion->frame, c.frameAfter) << c.what;
        EXPECT_EQ(p->motion->mirror, c.mirrorAfter) << c.what;
        if (c.motionAfter != c.motion) {
            EXPECT_EQ(p->motion->blendFrames, 20) << c.what;
        }
    }
    sysMotionBankPtr->headers[kTurning] = sysMotionBankPtr->headers[kWalk] = nullptr;
}

}  // namespace

