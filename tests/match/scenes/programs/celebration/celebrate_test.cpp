// The celebration step interpreter: what each step code runs, the start's
// choice of the first code, and the per-frame records it keeps.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "match/core/angles.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/squad.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/movegaits.h"
#include "match/scenes/programs/celebration/celebrate.h"
#include "match/scenes/programs/goalscene.h"
#include "match/teamai/goalline.h"
#include "support/reset.h"

namespace {

constexpr int kScorer = 7;

// Persons 1..11 team 0 (side 0), 12..22 team 1; the scorer 7 at (9000, 0).
void stage() {
    c9Reset();
    mtBindPersonObjects();  // motion controllers: the pace reads the scorer's frame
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
        p.runSpeed = 0;
        p.actionState = ACT_51_CELEBRATION;
        p.actionStep = 0;
        for (auto& l : p.nearest)
            for (uint8_t& n : l) n = 255;
    }
    mtPersons[kScorer].pos[0] = 9000.0f;
    mtPersons[kScorer].pos[2] = 0.0f;
    CelebrationState.work.joinRankLimit = 3;
}

// The scorer's place-3 team-mate (the join limit) is person 5 at squared
// distance 1000; the person given stands farther: he does not join.
void offTheJoinList(int person) {
    PersonRecord& s = mtPersons[kScorer];
    s.nearest[0][3] = 5;
    s.distTo[5] = 1000;
    s.distTo[person] = 100000000u;
}

bool joinApproach(int code) { return code == 7 || code == 8 || code == 9 || code == 12; }

// A table of what each code runs; the codes of each range and their edges.
TEST(CelebrationCodes, SetUpAndHandlerOfEachCode) {
    struct Case { int code; CelebSetupKind setup; bool handler; };
    const Case kCases[] = {
        {0, CELEB_SETUP_RESET, false},          {1, CELEB_SETUP_AHEAD, true},
        {2, CELEB_SETUP_AHEAD, true},           {3, CELEB_SETUP_NONE, true},
        {6, CELEB_SETUP_NONE, true},            {7, CELEB_SETUP_JOIN, true},
        {10, CELEB_SETUP_JOIN, true},           {11, CELEB_SETUP_NONE, true},
        {12, CELEB_SETUP_JOIN, true},           {13, CELEB_SETUP_NONE, true},
        {14, CELEB_SETUP_NONE, false},          {15, CELEB_SETUP_ROUTE_START, true},
        {16, CELEB_SETUP_ROUTE_STEER, true},    {18, CELEB_SETUP_PLACE_A, true},
        {21, CELEB_SETUP_ROUTE_START, true},    {22, CELEB_SETUP_ROUTE_STEER, true},
        {24, CELEB_SETUP_PLACE_B, true},        {25, CELEB_SETUP_NONE, true},
        {26, CELEB_SETUP_ROUTE_START, false},   {27, CELEB_SETUP_ROUTE_STEER, false},
        {28, CELEB_SETUP_NONE, false},          {29, CELEB_SETUP_PLACE_B, false},
        {32, CELEB_SETUP_NONE, false},          {33, CELEB_SETUP_ROUTE_START, true},
        {34, CELEB_SETUP_ROUTE_STEER, true},    {36, CELEB_SETUP_PLACE_B, true},
        {38, CELEB_SETUP_NONE, true},           {39, CELEB_SETUP_ROUTE_STEER_SCORER, true},
        {40, CELEB_SETUP_NONE, true},           {41, CELEB_SETUP_OWN_PLACE, true},
        {45, CELEB_SETUP_PLACE_A, true},        {46, CELEB_SETUP_ROUTE_STEER_SCORER, true},
        {47, CELEB_SETUP_ROUTE_STEER_SCORER, true}, {48, CELEB_SETUP_NONE, true},
        {55, CELEB_SETUP_PLACE_A, true},        {56, CELEB_SETUP_ROUTE_STEER_SCORER, true},
        {57, CELEB_SETUP_ROUTE_STEER_SCORER, true}, {65, CELEB_SETUP_PLACE_A, true},
        {66, CELEB_SETUP_NONE, false},          {67, CELEB_SETUP_NONE, false},
        {68, CELEB_SETUP_NONE, true},           {71, CELEB_SETUP_NONE, false},
        {72, CELEB_SETUP_NONE, false},          {73, CELEB_SETUP_ROUTE_STEER_SCORER, true},
        {74, CELEB_SETUP_ROUTE_STEER_SCORER, true}, {80, CELEB_SETUP_OWN_PLACE, true},
        {82, CELEB_SETUP_PLACE_A, true},        {83, CELEB_SETUP_ROUTE_START, true},
        {84, CELEB_SETUP_ROUTE_STEER, true},    {86, CELEB_SETUP_PLACE_B, true},
        {88, CELEB_SETUP_NONE, true},           {103, CELEB_SETUP_NONE, false},
        {104, CELEB_SETUP_NONE, true},          {130, CELEB_SETUP_NONE, true},
        {131, CELEB_SETUP_WALK_BACK, true},     {132, CELEB_SETUP_WALK_BACK, true},
        {133, CELEB_SETUP_NONE, true},          {136, CELEB_SETUP_NONE, false},
        {138, CELEB_SETUP_NONE, false},         {139, CELEB_SETUP_NONE, true},
        {193, CELEB_SETUP_NONE, true},          {194, CELEB_SETUP_NONE, false},
        {196, CELEB_SETUP_NONE, true},          {197, CELEB_SETUP_RETURN, true},
        {199, CELEB_SETUP_RETURN, true},        {200, CELEB_SETUP_PLACE_B, true},
        {201, CELEB_SETUP_NONE, false},         {202, CELEB_SETUP_NONE, true},
        {211, CELEB_SETUP_NONE, true},          {212, CELEB_SETUP_NONE, false},
        {300, CELEB_SETUP_NONE, false},         {-1, CELEB_SETUP_NONE, false},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(scrCelebSetupKind(c.code), c.setup) << "code " << c.code;
        EXPECT_EQ(scrCelebHasHandler(c.code), c.handler ? 1 : 0) << "code " << c.code;
        if (c.code >= 0 && c.code < CELEB_CODES) {
            EXPECT_EQ(scrCelebStepHandlers[size_t(c.code)] != nullptr, c.handler) << "code " << c.code;
        }
    }
    // Every code's set-up lies in 0..200, and 20 codes of 1..211 have no handler.
    int without = 0;
    for (int code = 1; code < CELEB_CODES; code++) without += !scrCelebHasHandler(code);
    EXPECT_EQ(without, 18);
    // Each served code runs a handler of its own: none is left out of the table.
    for (int code = 1; code < CELEB_CODES; code++)
        EXPECT_EQ(scrCelebStepHandlers[size_t(code)] != nullptr, scrCelebHasHandler(code) == 1) << "code " << code;
    for (int code = CELEB_SETUP_CODES; code < 256; code++) EXPECT_EQ(scrCelebSetupKind(code), CELEB_SETUP_NONE);
}

// What the frame dispatches for a code: probes stand in the set-up and
// step tables and record the calls.
std::vector<int> gCalls;
template <int K>
void probeSetup(SceneContext*) { gCalls.push_back(1000 + K); }
void probeStep(SceneContext* c) { gCalls.push_back(c->person->actionStep); }

struct Probes {
    std::array<CelebStepFn, CELEB_CODES> steps = scrCelebStepHandlers;
    std::array<CelebSetupFn, CELEB_SETUP_KINDS> setups = scrCelebSetupRoutines;
    Probes() {
        for (auto& h : scrCelebStepHandlers)
            if (h) h = probeStep;
        scrCelebSetupRoutines = {nullptr,          probeSetup<1>, probeSetup<2>, probeSetup<3>,
                                 probeSetup<4>,    probeSetup<5>, probeSetup<6>, probeSetup<7>,
                                 probeSetup<8>,    probeSetup<9>, probeSetup<10>, probeSetup<11>};
    }
    ~Probes() {
        scrCelebStepHandlers = steps;
        scrCelebSetupRoutines = setups;
    }
};

TEST(CelebrationFrame, StepKindsDispatchedPerCode) {
    struct Case {
        const char* what;
        int code;
        bool scorer;
        std::vector<int> calls;  // 1000 + set-up kind, then the code when its handler ran
    };
    const Case kCases[] = {
        {"join approach: set-up then handler", 7, false, {1000 + CELEB_SETUP_JOIN, 7}},
        {"plain step: handler only", 3, false, {3}},
        {"no handler: untouched", 14, false, {}},
        {"set-up without a handler", 26, false, {1000 + CELEB_SETUP_ROUTE_START}},
        {"formation places without a handler", 29, false, {1000 + CELEB_SETUP_PLACE_B}},
        {"scorer's route steering for a team-mate: none", 39, false, {39}},
        {"scorer's route steering for the scorer", 39, true, {1000 + CELEB_SETUP_ROUTE_STEER_SCORER, 39}},
        {"walk back", 132, false, {1000 + CELEB_SETUP_WALK_BACK, 132}},
        {"return to the kick-off place", 199, false, {1000 + CELEB_SETUP_RETURN, 199}},
        {"a step past the set-up table", 205, false, {205}},
        {"no handler past the last step", 212, false, {}},
    };
    for (const Case& c : kCases) {
        stage();
        Probes probes;
        const int person = c.scorer ? kScorer : 3;
        mtPersons[person].actionStep = uint16_t(c.code);
        gCalls.clear();
        scrCelebrationFrame(person);
        EXPECT_EQ(gCalls, c.calls) << c.what;
        EXPECT_EQ(mtPersons[person].actionStep, c.code) << c.what;
    }
}

// Codes 1 and 2 aim 16 steps ahead along the velocity; the time to the
// target is then its distance over 6400 at the frame-rate factor.
TEST(CelebrationFrame, AheadTargetAndTimeToIt) {
    for (int rate : {60, 50}) {
        stage();
        Probes probes;
        scrCelebSetupRoutines = std::array<CelebSetupFn, CELEB_SETUP_KINDS>(probes.setups);
        mtFrameRateFactor = float(rate) * 256.0f / 60.0f;
        PersonRecord& p = mtPersons[3];
        p.actionStep = 1;
        p.pos[0] = 1000.0f;
        p.pos[2] = 200.0f;
        p.vel[0] = 300.0f;
        p.vel[1] = -400.0f;  // 16 steps: 8000 away
        scrCelebrationFrame(3);
        EXPECT_FLOAT_EQ(p.targetX, 1000.0f + 4800.0f);
        EXPECT_FLOAT_EQ(p.targetZ, 200.0f - 6400.0f);
        EXPECT_EQ(SceneActors[3].work104, uint32_t(8000.0f * mtFrameRateFactor * 0.00015625f)) << rate;
    }
}

// The first code of each person by the celebration: the scorer's own, the
// team-mates' follow-on; celebration 5 leaves the scorer at 0.
TEST(CelebrationStart, CodesByCelebration) {
    struct Case { uint8_t id; int scorer; int mates; };
    const Case kCases[] = {
        {0, 198, 198}, {1, 207, 210}, {2, 33, 33}, {3, 21, 21}, {4, 15, 15}, {5, 0, 212}, {6, 83, 83},
        {7, 38, 38}, {8, 73, 73}, {9, 46, 46}, {10, 56, 56}, {11, 68, 155}, {12, 141, 212}, {13, 88, 212},
        {102, 88, 212}, {16, 91, 212}, {104, 91, 212}, {30, 98, 212}, {50, 98, 212}, {31, 102, 212},
        {39, 88, 139}, {41, 94, 212}, {47, 94, 212}, {51, 145, 212}, {53, 152, 155}, {105, 152, 155},
        {61, 157, 159}, {62, 161, 165}, {67, 167, 170}, {69, 180, 212}, {76, 183, 212}, {77, 133, 135},
        {78, 187, 212}, {79, 191, 212}, {106, 202, 212}, {109, 202, 212}, {110, 0, 212}, {200, 0, 212},
    };
    for (const Case& c : kCases) {
        stage();
        CelebrationState.CelebrationId = c.id;
        PersonRecord& s = mtPersons[kScorer];
        scrCelebrationReset(scrGetContext(kScorer));
        EXPECT_EQ(s.actionStep, c.scorer) << int(c.id);
        EXPECT_EQ(s.waitCount, c.id == 11 ? 2 : 0) << int(c.id);
        // A far team-mate off the join list: he jogs by, and takes the follow-on.
        PersonRecord& m = mtPersons[3];
        offTheJoinList(3);
        scrCelebrationReset(scrGetContext(3));
        EXPECT_EQ(m.actionStep, 104) << int(c.id);
        EXPECT_EQ(m.resumeState, c.mates) << int(c.id);
    }
}

// Celebration 52: the dancers (low byte 42 or 43, or 21 in bits 8-14 of the
// personal word) take the dance, the others the jog approach.
TEST(CelebrationStart, DancersOfCelebration52) {
    struct Case { uint32_t word; int resume; };
    const Case kCases[] = {{42, 149}, {43, 149}, {21u << 8, 149}, {44, 9}, {20u << 8, 9}, {(21u << 8) | 0x8000u, 149}};
    for (const Case& c : kCases) {
        stage();
        CelebrationState.CelebrationId = 52;
        mtPersons[3].squadSlot = 2;
        mtSquad[2].ability[8] = c.word;
        offTheJoinList(3);
        scrCelebrationReset(scrGetContext(3));
        EXPECT_EQ(mtPersons[3].resumeState, c.resume) << c.word;
    }
}

// Joining: a team-mate nearer to the scorer than the scorer's n-th nearest
// team-mate makes for him; exactly as near does not (strict compare).
TEST(CelebrationStart, JoinRankLimitIsStrict) {
    struct Case { uint32_t mate, limit; int32_t speed; int want; };
    const Case kCases[] = {
        {999, 1000, 0, 9},       // nearer: a join approach (the choice's)
        {1000, 1000, 0, 104},    // as near: jog by
        {1000, 1000, 3000, 105}, // as near and running: run by
        {1001, 1000, 0, 104},
    };
    for (const Case& c : kCases) {
        stage();
        CelebrationState.CelebrationId = 13;
        PersonRecord& s = mtPersons[kScorer];
        s.nearest[0][3] = 5;  // the scorer's place-3 team-mate
        s.distTo[5] = c.limit;
        s.distTo[3] = c.mate;
        mtPersons[3].runSpeed = c.speed;
        scrCelebrationReset(scrGetContext(3));
        if (c.want == 9) {
            EXPECT_TRUE(joinApproach(mtPersons[3].actionStep)) << c.mate << " vs " << c.limit;
        } else {
            EXPECT_EQ(mtPersons[3].actionStep, c.want) << c.mate << " vs " << c.limit;
        }
    }
    // No n-th nearest (the list ends): everybody joins.
    stage();
    CelebrationState.CelebrationId = 13;
    mtPersons[kScorer].distTo[3] = 4000000000u;
    scrCelebrationReset(scrGetContext(3));
    EXPECT_TRUE(joinApproach(mtPersons[3].actionStep));
    // A side short of players has no limit (255): there is no n-th nearest
    // either, and everybody joins however far he stands, while every other
    // person lies at the scorer's feet.
    stage();
    CelebrationState.CelebrationId = 13;
    CelebrationState.work.joinRankLimit = 255;
    for (uint32_t& d : mtPersons[kScorer].distTo) d = 0;
    mtPersons[kScorer].distTo[3] = 4000000000u;
    scrCelebrationReset(scrGetContext(3));
    EXPECT_TRUE(joinApproach(mtPersons[3].actionStep)) << "limit 255";
}

// A team-mate still running on at the goal runs on into the net area.
TEST(CelebrationStart, RunOnTowardTheGoal) {
    struct Case { const char* what; float x, z; int32_t speed; uint16_t facing; bool runsOn; };
    const Case kCases[] = {
        {"running at the goal", 11500, 500, 3000, 0, true},
        {"walking", 11500, 500, 1664, 0, false},
        {"turned away", 11500, 500, 3000, 16384, false},
        {"too near the line", 12953, 500, 3000, 0, false},
        {"wide", 11500, 2344, 3000, 0, false},
        {"behind the scorer", 11500, 500, 3000, 0, false},
    };
    for (const Case& c : kCases) {
        stage();
        CelebrationState.CelebrationId = 13;
        PersonRecord& m = mtPersons[3];
        m.pos[0] = c.x;
        m.pos[2] = c.z;
        m.runSpeed = c.speed;
        m.facing = c.facing;
        m.side = 1;  // side 1's own goal lies at +x
        mtPersons[kScorer].side = 1;
        mtPersons[kScorer].pos[0] = std::string(c.what) == "behind the scorer" ? 12200.0f : 11000.0f;
        scrCelebrationReset(scrGetContext(3));
        EXPECT_EQ(m.actionStep == 11, c.runsOn) << c.what;
        if (c.runsOn) {
            EXPECT_FLOAT_EQ(m.targetX, c.x + 512.0f) << c.what;
        }
    }
}

// The conceding side starts its reaction; with an own goal the scorer's own
// team does, the scorer still takes the celebration's code, and the other
// team walks back.
TEST(CelebrationStart, ConcedingSideAndOwnGoal) {
    const auto conceding = [](int person) {
        const PersonRecord& p = mtPersons[person];
        return p.actionStep >= 106 && p.actionStep <= 128 && SceneActors[person].role != 255;
    };
    stage();
    CelebrationState.CelebrationId = 13;
    scrCelebrationReset(scrGetContext(15));
    EXPECT_TRUE(conceding(15)) << "the conceding side's start: step " << mtPersons[15].actionStep;
    EXPECT_EQ(mtPersons[15].resumeState, 212);

    stage();
    OwnGoalFlag = 1;
    CelebrationState.CelebrationId = CELEB_ID_OWN_GOAL;
    scrCelebrationReset(scrGetContext(15));
    EXPECT_EQ(mtPersons[15].actionStep, 131) << "the other team walks back";
    // The own-goal scorer in play takes the own-goal reactions: the code is
    // what the conceding start left.
    mtPersons[kScorer].formationPos = 1;
    scrCelebrationReset(scrGetContext(kScorer));
    EXPECT_TRUE(conceding(kScorer)) << "step " << mtPersons[kScorer].actionStep;

    stage();
    OwnGoalFlag = 1;
    CelebrationState.CelebrationId = 13;
    scrCelebrationReset(scrGetContext(kScorer));
    EXPECT_EQ(mtPersons[kScorer].actionStep, 88) << "the scorer still takes the id's code";
}

// Celebration 68: the first of the scorer's team to start makes the scorer
// the focus, who fetches the ball; at most one team-mate in play comes along.
TEST(CelebrationStart, BallBackFocusAndOneHelper) {
    stage();
    CelebrationState.CelebrationId = CELEB_ID_BALL_BACK;
    for (int i : {2, 3, 4}) {
        mtPersons[i].formationPos = 1;
        mtPersons[i].pos[0] = 1000.0f;
        offTheJoinList(i);
    }
    mtPersons[4].pos[0] = 7000.0f;  // beyond 6732.5: never helps
    scrCelebrationReset(scrGetContext(4));
    EXPECT_EQ(CelebrationState.focusPerson, kScorer);
    EXPECT_EQ(mtPersons[4].actionStep, 104);
    EXPECT_EQ(mtPersons[4].resumeState, 176);
    scrCelebrationReset(scrGetContext(2));
    EXPECT_EQ(mtPersons[2].actionStep, 176);
    EXPECT_EQ(CelebrationState.work.joinCount, 1);
    scrCelebrationReset(scrGetContext(3));
    EXPECT_EQ(mtPersons[3].actionStep, 104) << "only one helper";
    scrCelebrationReset(scrGetContext(kScorer));
    EXPECT_EQ(mtPersons[kScorer].actionStep, 171);
    scrCelebrationReset(scrGetContext(15));
    EXPECT_GE(mtPersons[15].actionStep, 106) << "the other team keeps its reaction";
    EXPECT_LE(mtPersons[15].actionStep, 128) << "the other team keeps its reaction";
}

TEST(CelebrationRecords, ZoneBits) {
    struct Case { float x, z; uint8_t bits; };
    // Positions are truncated before the compares.
    const Case kCases[] = {
        {0, 0, 0},       {12057, 0, 6},    {12057.9f, 0, 6}, {12058, 0, 7},   {-12058.5f, 0, 7},
        {10650, 0, 6},   {10649.9f, 0, 4}, {9242, 0, 4},     {9241.9f, 0, 0}, {0, 964, 32},
        {0, 963.5f, 0},  {0, -2345, 48},   {0, 5161, 56},    {0, -6185, 120}, {12100, 6200, 127},
    };
    stage();
    for (const Case& c : kCases) {
        mtPersons[3].pos[0] = c.x;
        mtPersons[3].pos[2] = c.z;
        EXPECT_EQ(scrZoneBits(scrGetContext(3)), c.bits) << c.x << "," << c.z;
    }
}

TEST(CelebrationRecords, CountdownStopsAtZero) {
    stage();
    CelebrationState.countdown = 2;
    for (uint32_t want : {1u, 0u, 0u}) {
        scrCelebrationCountdown();
        EXPECT_EQ(CelebrationState.countdown, want);
    }
    CelebrationState.countdown = 0x80000000u;  // read signed: below zero
    scrCelebrationCountdown();
    EXPECT_EQ(CelebrationState.countdown, 0u);
    // Only the scorer's frame counts it down.
    CelebrationState.countdown = 5;
    mtPersons[3].actionStep = 14;
    scrCelebrationFrame(3);
    EXPECT_EQ(CelebrationState.countdown, 5u);
    mtPersons[kScorer].actionStep = 14;
    scrCelebrationFrame(kScorer);
    EXPECT_EQ(CelebrationState.countdown, 4u);
}

// The status byte of a slot: the distance band against its radius, the
// side marks and the facing mark.
TEST(CelebrationRecords, SlotStatusBands) {
    struct Case { const char* what; float dist; uint32_t radius; uint8_t sceneKind; uint8_t want; };
    // Slot 0 straight ahead of the scorer (facing 0) at angle 0; the person
    // on the line, facing the scorer's way: both side marks.
    const Case kCases[] = {
        {"inside the radius", 790, 800, 6, 4 | 16 | 32},
        {"within 128 past it", 927, 800, 6, 2 | 16 | 32},
        {"128 past it", 928, 800, 6, 1 | 16 | 32},
        {"at the radius", 800, 800, 6, 2 | 16 | 32},
        {"within 384 past it", 1183, 800, 6, 1 | 16 | 32},
        {"farther", 1184, 800, 6, 0 | 16 | 32},
        {"well short outside kind 6", 639, 800, 2, 128 | 16 | 32},
        {"short, not well short", 641, 800, 2, 4 | 16 | 32},
        {"small radius: 3/4", 224, 300, 2, 128 | 16 | 32},
        {"small radius: at 3/4", 225, 300, 2, 4 | 16 | 32},
    };
    for (const Case& c : kCases) {
        stage();
        PersonRecord& s = mtPersons[kScorer];
        s.facing = 0;
        PersonRecord& m = mtPersons[3];
        m.pos[0] = s.pos[0] + c.dist;
        m.pos[2] = 0.0f;
        m.facing = 0;
        m.moveDir = 0;
        m.targetX = m.pos[0];
        m.targetZ = 0.0f;
        SceneActors[3].stepArg1 = 1;
        CelebrationState.sceneKind = c.sceneKind;
        CelebrationState.work.slotCount = 1;
        CelebrationState.work.slotRadius[0] = c.radius;
        CelebrationState.work.slotAngle[0] = 0;
        CelebrationState.work.slotTurn[0] = 0;
        SceneContext* ctx = scrGetContext(3);
        scrCelebrationTrack(ctx);
        scrCelebrationSlotStatus(ctx);
        EXPECT_EQ(scrCelebSlotStatusBytes(ctx)[0], c.want) << c.what;
    }
    // Not joined, excluded, the other side or too far: nothing written.
    for (int rank : {0, 255}) {
        stage();
        SceneActors[3].stepArg1 = uint8_t(rank);
        CelebrationState.work.slotCount = 1;
        mtPersons[3].pos[0] = 9500.0f;
        scrCelebSlotStatusBytes(scrGetContext(3))[0] = 0xaa;
        scrCelebrationTrack(scrGetContext(3));
        scrCelebrationSlotStatus(scrGetContext(3));
        EXPECT_EQ(scrCelebSlotStatusBytes(scrGetContext(3))[0], 0xaa) << rank;
    }
    stage();
    SceneActors[3].stepArg1 = 1;
    CelebrationState.work.slotCount = 1;
    mtPersons[3].pos[0] = 9000.0f + 4609.0f;
    scrCelebSlotStatusBytes(scrGetContext(3))[0] = 0xaa;
    scrCelebrationTrack(scrGetContext(3));
    scrCelebrationSlotStatus(scrGetContext(3));
    EXPECT_EQ(scrCelebSlotStatusBytes(scrGetContext(3))[0], 0xaa) << "beyond 4608";
}

// The pace of a joined team-mate in the group scene: the gait by the time
// to his target against the slot's wanted time.
TEST(CelebrationRecords, PaceGaitBySubKind) {
    struct Case { const char* what; uint8_t subKind; float dist; float slotTime, slotLead; float scorerFrame; int gait0; int want; };
    // t = dist x 256 / 6400 = dist / 25 frames.
    const Case kCases[] = {
        {"sub 0: far ahead of time", 0, 250, 80, 0, 0, 3, 2},   // t 10, T 40: t + 16 < T
        {"sub 0: ahead", 0, 610, 80, 0, 0, 3, 3},              // t 24: t + 8 < T
        {"sub 0: a little ahead", 0, 910, 80, 0, 0, 3, 4},     // t 36 < T
        {"sub 0: on time", 0, 1410, 80, 0, 0, 3, 3},           // t 56 <= T + 16: keep
        {"sub 0: late", 0, 1450, 80, 0, 0, 3, 5},              // t 58 > T + 16
        {"sub 2: nothing left", 2, 1000, 40, 0, 80, 3, 5},     // T 0
        {"sub 2: early", 2, 250, 100, 0, 20, 3, 2},            // t 10, T 40
        {"sub 2: a little early", 2, 910, 100, 0, 20, 4, 3},   // t 36 < T 40
        {"sub 2: late a little", 2, 1410, 100, 0, 20, 3, 3},   // e 16: keep
        {"sub 2: late", 2, 1435, 100, 0, 20, 3, 4},            // e 17
        {"sub 2: very late", 2, 1835, 100, 0, 20, 3, 5},       // e 33
        {"sub 2: near and jogging", 2, 375, 100, 0, 190, 2, 2}, // t 15 < 16: keep
        {"sub 1: nothing", 1, 250, 80, 0, 0, 3, 3},
    };
    for (const Case& c : kCases) {
        stage();
        PersonRecord& m = mtPersons[3];
        m.pos[0] = 9000.0f;
        m.pos[2] = 2000.0f;
        m.targetX = 9000.0f;
        m.targetZ = 2000.0f - c.dist;  // toward the scorer's side
        SceneActors[3].stepArg1 = 1;
        SceneActors[3].gait = uint8_t(c.gait0);
        SceneActors[3].moveResult = SCENE_GAITS;  // neither starting nor moving: the gait is set at once
        CelebrationState.sceneSubKind = c.subKind;
        CelebrationState.work.slotTime[0] = c.slotTime;
        CelebrationState.work.slotLead[0] = c.slotLead;
        ASSERT_NE(mtPersons[kScorer].motion, nullptr);
        mtPersons[kScorer].motion->frame = c.scorerFrame;
        scrCelebrationPace(scrGetContext(3));
        EXPECT_EQ(SceneActors[3].gait, c.want) << c.what;
    }
}

}  // namespace
