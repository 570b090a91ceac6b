// Celebration steps taken one at a time: the team-mates taken into the
// formation, the point a joiner runs for, the scorer's route steering, the
// congratulation picks beside a team-mate already congratulating, the
// walk home's start and the team-mates sent on again at a chain.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "match/control/queries/escape.h"
#include "match/control/queries/siderun.h"
#include "match/core/angles.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/squad.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/movedriver.h"
#include "match/scenes/framework/placement.h"
#include "match/scenes/programs/celebration/celeb_exit.h"
#include "match/scenes/programs/celebration/celeb_finish.h"
#include "match/scenes/programs/celebration/celeb_group.h"
#include "match/scenes/programs/celebration/celeb_join.h"
#include "match/scenes/programs/celebration/celeb_kit.h"
#include "match/scenes/programs/celebration/celeb_mates.h"
#include "match/scenes/programs/celebration/celeb_route.h"
#include "match/scenes/programs/celebration/celeb_shared.h"
#include "match/scenes/programs/celebration/celebrate.h"
#include "match/scenes/programs/goalscene.h"
#include "match/teamai/goalline.h"
#include "runtime/motion.h"
#include "support/reset.h"

namespace {

constexpr int kScorer = 7;
using Map = std::array<uint8_t, 8>;

// Persons 1..11 side 0, 12..22 side 1, spread down x = -5000; the scorer 7
// at (9000, 0); every sorted list empty.
void stage() {
    c9Reset();
    mtBindPersonObjects();
    scrSceneStateReset();
    mtFramesPerSecond = 60;
    mtRateByte = 60;
    mtFrameRateFactor = 256.0f;
    SetPieceKicker = kScorer;
    plSideRunFlag[0] = plSideRunFlag[1] = 0;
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
}

Map threats() {
    Map m{};
    for (int k = 0; k < 8; k++) m[size_t(k)] = ThreatMap[k];
    return m;
}

// --- taken into the formation ---------------------------------------------

// A celebration may ask for ten team-mates; the list holds eight and the
// byte after it is the slot count.
TEST(CelebJoin, NoMoreThanTheListsEightPlaces) {
    stage();
    SceneWorkRecord& w = CelebrationState.work;
    w.joinMax = 10;
    w.slotCount = 0xAB;
    for (int person = 1; person <= 9; person++) {
        SceneContext* c = scrGetContext(uint32_t(person == kScorer ? 10 : person));
        mtPersons[c->person->index].actionStep = 12;
        const int taken = scrCelebrationJoin(c);
        EXPECT_EQ(taken, person <= 8 ? 1 : 0) << "joiner " << person;
    }
    EXPECT_EQ(w.joinCount, 8);
    EXPECT_EQ(w.slotCount, 0xAB);
    EXPECT_EQ(w.joinList[0], 1);
    EXPECT_EQ(w.joinList[6], 10);  // 7 is the scorer
    EXPECT_EQ(w.joinList[7], 8);
}

TEST(CelebJoin, FormationFullAtTheSmallerOfCountAndList) {
    stage();
    struct Case { uint32_t joinMax, bound; };
    const Case kCases[] = {{0, 0}, {1, 1}, {3, 3}, {7, 7}, {8, 8}, {9, 8}, {10, 8}, {255, 8}};
    for (const Case& k : kCases) {
        CelebrationState.work.joinMax = k.joinMax;
        EXPECT_EQ(scrCelebJoinBound(), k.bound) << "asked for " << k.joinMax;
    }
}

// A team-mate 3328 behind the scorer runs for the point the scorer reaches
// in the frames the gap takes at the team-mate's own pace plus a walk
// (1664): at a standstill 512 frames, the scorer 1024 on at 512. A team-mate
// moving backward at the walk's speed or faster has no pace: he runs for
// the scorer himself.
TEST(CelebJoin, InterceptPointByOwnPace) {
    struct Case { int32_t runSpeed; float x; };
    const Case kCases[] = {{0, 10024.0f}, {1664, 9512.0f}, {-832, 11048.0f},
                           {-1664, 9000.0f}, {-1665, 9000.0f}, {-3000, 9000.0f}};
    for (const Case& k : kCases) {
        stage();
        PersonRecord& s = mtPersons[kScorer];
        PersonRecord& p = mtPersons[3];
        s.runSpeed = 512;
        s.moveDir = s.facing = 0;
        s.targetX = 12000.0f;  // ahead along +x
        s.targetZ = 0.0f;
        p.pos[0] = 9000.0f - 3328.0f;
        p.pos[2] = 0.0f;
        s.angleTo[3] = 32768;  // behind him
        s.distTo[3] = 3328u * 3328u;
        p.runSpeed = k.runSpeed;
        CelebrationState.sceneSubKind = 0;
        CelebrationState.work.joinMax = 0;
        scrCelebrationJoinTarget(scrGetContext(3));
        EXPECT_NEAR(p.targetX, k.x, 1.0f) << "own pace " << k.runSpeed;
        EXPECT_NEAR(p.targetZ, 0.0f, 1.0f) << "own pace " << k.runSpeed;
    }
}

// The join of celebrations 0 to 2 refuses a team-mate whose body size (the
// 6-bit field at bits 14..19 of the packed ability word) is 16 or more away
// from the scorer's. Bits 14..19 of word 1 belong to the 7-bit pace field
// and must not count.
TEST(CelebJoin, BuildMismatchReadsTheBodySizeField) {
    struct Case { uint32_t scorerSize, mateSize, scorerWord1, mateWord1; uint8_t id; int mismatch; };
    const Case kCases[] = {
        {20, 35, 0, 0, 0, 0},         // 15 apart: joins
        {20, 36, 0, 0, 0, 1},         // 16 apart: refused
        {36, 20, 0, 0, 2, 1},         // either way round
        {63, 0, 0, 0, 1, 1},
        {20, 36, 0, 0, 3, 0},         // other celebrations never look
        {20, 20, 0, 63, 0, 0},        // the pace field's bits far apart: joins
        {20, 40, 5, 5, 0, 1},         // word 1 alike, the body sizes not
    };
    for (const Case& k : kCases) {
        stage();
        mtPersons[kScorer].squadSlot = 1;
        mtPersons[3].squadSlot = 2;
        SquadParamRecord* s = mtPersonSquad(&mtPersons[kScorer]);
        SquadParamRecord* m = mtPersonSquad(&mtPersons[3]);
        s->ability[1] = k.scorerWord1 << 14;
        m->ability[1] = k.mateWord1 << 14;
        s->ability[MT_PACKED_ABILITY_WORD] = k.scorerSize << 14 | 1u << 20;  // the showman bit beside it
        m->ability[MT_PACKED_ABILITY_WORD] = k.mateSize << 14;
        CelebrationState.CelebrationId = k.id;
        EXPECT_EQ(scrCelebrationBuildMismatch(scrGetContext(3)), k.mismatch)
            << "sizes " << k.scorerSize << "/" << k.mateSize << " id " << int(k.id);
    }
}

// A team-mate leaving the formation: those behind him move up a place and
// take the code of the place they move into; the list's last place is
// cleared, whatever count the celebration asked for.
TEST(CelebJoin, LeavingMovesTheOthersUp) {
    struct Case { uint32_t joinMax; int count; int leaving; std::vector<uint8_t> after; };
    const Case kCases[] = {
        {10, 8, 2, {1, 2, 4, 5, 6, 8, 9, 0}},
        {10, 8, 0, {2, 3, 4, 5, 6, 8, 9, 0}},
        {10, 8, 7, {1, 2, 3, 4, 5, 6, 8, 0}},
        {8, 8, 3, {1, 2, 3, 5, 6, 8, 9, 0}},
        {3, 3, 0, {2, 3, 0, 0, 0, 0, 0, 0}},
        {3, 3, 2, {1, 2, 0, 0, 0, 0, 0, 0}},
    };
    const uint8_t kIn[8] = {1, 2, 3, 4, 5, 6, 8, 9};
    for (const Case& k : kCases) {
        stage();
        SceneWorkRecord& w = CelebrationState.work;
        w.joinMax = k.joinMax;
        w.joinCount = uint8_t(k.count);
        w.slotCount = 0xAB;
        w.activeSlot = 0xCD;
        for (int j = 0; j < 8; j++) w.joinList[j] = j < k.count ? kIn[j] : 0;
        for (int j = 0; j < k.count; j++) {
            mtPersons[kIn[j]].actionStep = uint16_t(41 + 2 * j);  // each place's own code
            scrGetContext(kIn[j])->actor->stepArg1 = uint8_t(j + 1);
        }
        const int who = kIn[k.leaving];
        scrCelebReleaseJoined(scrGetContext(uint32_t(who)));
        const std::string what = "max " + std::to_string(k.joinMax) + " leaving " + std::to_string(who);
        for (int j = 0; j < 8; j++) EXPECT_EQ(w.joinList[j], k.after[size_t(j)]) << what << " place " << j;
        EXPECT_EQ(w.joinCount, k.count - 1) << what;
        EXPECT_EQ(w.slotCount, 0xAB) << what;
        EXPECT_EQ(w.activeSlot, 0xCD) << what;
        for (int j = 0; j < k.count - 1; j++) {
            const int n = k.after[size_t(j)];
            EXPECT_EQ(mtPersons[n].actionStep, 41 + 2 * j) << what << " place " << j;
            EXPECT_EQ(scrGetContext(uint32_t(n))->actor->stepArg1, j + 1) << what << " place " << j;
        }
        EXPECT_EQ(mtPersons[who].actionStep, 129) << what;
        EXPECT_EQ(scrGetContext(uint32_t(who))->actor->stepArg1, 255) << what;
    }
}

// --- the scorer's route -----------------------------------------------------

// Puts person q with his predicted place ahead of the scorer (whose velocity
// is nil) and makes him count for the scan.
void threatAhead(int q, float dx, float dz) {
    PersonRecord& s = mtPersons[kScorer];
    PersonRecord& o = mtPersons[q];
    o.pos[0] = s.pos[0] + dx;
    o.pos[2] = s.pos[2] + dz;
    o.vel[0] = o.vel[1] = 0.0f;
    ASSERT_NE(o.motion, nullptr);
    o.motion->active = 1;
    SceneContext* qc = scrGetContext(uint32_t(q));
    qc->actor->work100 = 20000;
    qc->actor->stepArg1 = 0;
}

void scorerAt(float x, float z) {
    PersonRecord& s = mtPersons[kScorer];
    s.pos[0] = x;
    s.pos[2] = z;
    s.vel[0] = s.vel[1] = 0.0f;
    s.moveDir = s.facing = 0;
    CelebrationState.meetX = x + 3000.0f;
    CelebrationState.meetZ = z;
}

// Places a sorted list has no person for hold 255: the scan looks at
// nobody, however close anyone stands.
TEST(CelebRoute, EmptyListPlacesNameNobody) {
    stage();
    scorerAt(0.0f, 0.0f);
    threatAhead(1, 200.0f, 0.0f);  // where an empty place would lead
    threatAhead(2, 300.0f, 0.0f);
    PersonRecord& s = mtPersons[kScorer];
    s.nearest[0][0] = 2;
    s.nearest[0][1] = 255;
    s.nearest[1][0] = 255;
    s.nearest[1][1] = 255;
    scrRouteScan(scrGetContext(kScorer));
    EXPECT_EQ(threats(), (Map{3, 1, 0, 0, 0, 0, 0, 1}));
    s.nearest[0][0] = 255;
    scrRouteScan(scrGetContext(kScorer));
    EXPECT_EQ(threats(), Map{});
}

// The person sized into each ring; the ones the scan passes over.
TEST(CelebRoute, PersonsInTheRings) {
    struct Case { const char* what; float dx, dz; uint16_t work100; uint8_t stepArg1, ownArg1; Map want; };
    const Case kCases[] = {
        {"within 256 ahead", 200.0f, 0.0f, 20000, 0, 0, {3, 1, 0, 0, 0, 0, 0, 1}},
        {"within 256 to +z", 0.0f, 200.0f, 20000, 0, 0, {0, 0, 0, 0, 0, 1, 3, 1}},
        {"inner ring ahead", 400.0f, 0.0f, 20000, 0, 0, {3, 1, 0, 0, 0, 0, 0, 1}},
        {"middle ring ahead", 1000.0f, 0.0f, 20000, 0, 0, {3, 1, 0, 0, 0, 0, 0, 1}},
        {"outer ring ahead", 2000.0f, 0.0f, 20000, 0, 0, {1, 0, 0, 0, 0, 0, 0, 0}},
        {"outer ring behind", -2000.0f, 0.0f, 20000, 0, 0, {0, 0, 0, 0, 2, 0, 0, 0}},
        {"beyond 4096", 4100.0f, 0.0f, 20000, 0, 0, {}},
        {"behind the scorer's run", 200.0f, 0.0f, 10239, 0, 0, {}},
        {"just not behind", 200.0f, 0.0f, 10240, 0, 0, {3, 1, 0, 0, 0, 0, 0, 1}},
        {"already taken in", 200.0f, 0.0f, 20000, 1, 0, {}},
        {"taken in, seen by 255", 200.0f, 0.0f, 20000, 1, 255, {3, 1, 0, 0, 0, 0, 0, 1}},
    };
    for (const Case& k : kCases) {
        stage();
        scorerAt(0.0f, 0.0f);
        threatAhead(2, k.dx, k.dz);
        scrGetContext(2)->actor->work100 = k.work100;
        scrGetContext(2)->actor->stepArg1 = k.stepArg1;
        scrGetContext(kScorer)->actor->stepArg1 = k.ownArg1;
        mtPersons[kScorer].nearest[0][0] = 2;
        scrRouteScan(scrGetContext(kScorer));
        EXPECT_EQ(threats(), k.want) << k.what;
    }
}

TEST(CelebRoute, PitchEdgesAndTheSideRule) {
    struct Case { float x, z; int side; uint8_t sideRun; Map want; };
    const Case kCases[] = {
        {0.0f, 0.0f, 0, 0, {}},
        {12000.0f, 0.0f, 0, 0, {1, 1, 0, 0, 0, 0, 0, 1}},       // the goal mouth stays open
        {12000.0f, 811.9f, 0, 0, {1, 1, 0, 0, 0, 0, 0, 1}},     // the integer part is 811
        {12000.0f, 2000.0f, 0, 0, {16, 1, 0, 0, 0, 0, 0, 1}},
        {12500.0f, 0.0f, 0, 0, {1, 16, 0, 0, 0, 0, 0, 16}},
        {13500.0f, -2000.0f, 0, 0, {16, 16, 16, 0, 0, 0, 16, 16}},
        {-12000.0f, -2000.0f, 0, 0, {0, 0, 0, 1, 16, 1, 0, 0}},
        {-13500.0f, 0.0f, 0, 0, {0, 0, 16, 16, 1, 16, 16, 0}},
        {0.0f, -7000.0f, 0, 0, {0, 1, 1, 1, 0, 0, 0, 0}},
        {0.0f, -7800.0f, 0, 0, {0, 16, 16, 16, 0, 0, 0, 0}},
        {0.0f, 7300.0f, 0, 0, {0, 0, 0, 0, 0, 1, 16, 1}},
        {0.0f, 7800.0f, 0, 0, {0, 0, 0, 0, 0, 16, 16, 16}},
        {0.0f, 0.0f, 0, 1, {2, 2, 0, 0, 0, 0, 0, 2}},
        {0.0f, 0.0f, 1, 1, {0, 0, 0, 2, 2, 2, 0, 0}},
        {12000.0f, 2000.0f, 0, 1, {18, 3, 0, 0, 0, 0, 0, 3}},
    };
    for (const Case& k : kCases) {
        stage();
        scorerAt(k.x, k.z);
        mtPersons[kScorer].side = uint8_t(k.side);
        plSideRunFlag[k.side] = k.sideRun;
        scrRouteScan(scrGetContext(kScorer));
        EXPECT_EQ(threats(), k.want) << "at " << k.x << ", " << k.z << " side " << k.side;
    }
}

TEST(CelebRoute, FirstSectorFreeEnough) {
    struct Case { Map map; std::vector<uint8_t> list; int count; uint8_t t; uint16_t dir; uint8_t tAfter; };
    const Case kCases[] = {
        {{}, {0, 1, 7, 255}, 5, 1, 0, 0},
        {{3, 2, 0}, {0, 1, 2, 255}, 5, 1, 2 * 8192, 3},     // the worst met on the way
        {{3, 1, 0}, {0, 1, 2, 255}, 5, 1, 8192, 3},
        {{2, 2, 2}, {0, 1, 2, 255}, 5, 1, 65535, 1},       // none: threshold kept
        {{5, 5, 0}, {0, 1, 2, 255}, 2, 1, 65535, 1},       // past the count
        {{}, {255, 0}, 5, 1, 65535, 1},
        {{9, 9, 9, 9, 9, 9, 9, 4}, {0, 1, 9, 7, 255}, 5, 4, 7 * 8192, 9},  // not a sector: passed over
    };
    for (const Case& k : kCases) {
        stage();
        for (int s = 0; s < 8; s++) ThreatMap[s] = k.map[size_t(s)];
        std::array<uint8_t, 9> list;
        list.fill(255);
        for (size_t i = 0; i < k.list.size(); i++) list[i] = k.list[i];
        uint8_t t = k.t;
        EXPECT_EQ(scrRouteFindOpen(list.data(), k.count, &t), k.dir) << "case " << (&k - kCases);
        EXPECT_EQ(t, k.tAfter) << "case " << (&k - kCases);
    }
}

// The turn toward the open sector: 288 or 64 a frame at 60 frames a second.
TEST(CelebRoute, TurnRate) {
    struct Case { Map map; uint8_t t; uint16_t moveDir; uint32_t frame; uint16_t want; };
    const Case kCases[] = {
        // nobody near: threshold 0, rate by frame mod 3, from either start
        {{}, 1, 1000, 0, 712},
        {{}, 1, 1000, 1, 936},
        {{}, 2, 1000, 2, 936},
        {{}, 2, 1000, 3, 712},
        {{}, 1, 65000, 4, 65064},
        // first sector 0 at 2, threshold 2: odd frames 64, even 288
        {{2}, 2, 1000, 5, 936},
        {{2}, 2, 1000, 6, 712},
        // threshold 3 and a wide turn both turn fast
        {{3}, 3, 1000, 1, 712},
        {{}, 1, 9000, 1, 8712},
        // threshold 4 or more: straight on to it
        {{4}, 4, 1000, 1, 0},
        // his own sector crowded: straight on to the open one
        {{1, 4}, 1, 9000, 1, 0},
        // the first sector too crowded: the next one at the threshold
        {{3, 0}, 1, 7000, 0, 7288},
        // nothing under the threshold: the first one not at an edge, at
        // the rate of the threshold as the first search left it
        {{2, 5, 16, 16, 16, 16, 16, 16}, 1, 7000, 1, 6936},
        {{16, 5, 16, 0, 16, 16, 16, 16}, 1, 24576, 1, 24288},
        // every listed sector at an edge: on along his facing
        {{16, 16, 16, 16, 16, 16, 16, 16}, 1, 7000, 1, 40000},
    };
    const uint8_t list[9] = {0, 1, 7, 2, 6, 3, 5, 4, 255};
    for (const Case& k : kCases) {
        stage();
        PersonRecord& s = mtPersons[kScorer];
        s.facing = 40000;
        s.moveDir = k.moveDir;
        CelebrationState.celebFrame = k.frame;
        for (int i = 0; i < 8; i++) ThreatMap[i] = k.map[size_t(i)];
        const uint16_t d = scrRouteTurnStep(k.t, list, 5, scrGetContext(kScorer));
        EXPECT_EQ(d, k.want) << "case " << (&k - kCases);
        EXPECT_EQ(s.moveDir, k.want) << "case " << (&k - kCases);
    }
}

// --- congratulations --------------------------------------------------------

// Team-mate 3 faces so that his home lies in sixteenth q to his left; his
// nearest team-mate 4 is congratulating with motion m0 (0: nobody is).
uint16_t congratPick(int q, uint16_t m0) {
    PersonRecord& t = mtPersons[3];
    PersonRecord& n = mtPersons[4];
    t.pos[0] = 2000.0f;
    t.pos[2] = 1000.0f;
    const uint16_t home = celeb::dirHome(scrGetContext(3));
    t.facing = uint16_t(home - q * 4096 - 2048);
    t.nearest[0][0] = 4;
    n.actionStep = m0 ? 13 : 12;
    if (m0) sysMotionStart(n.motion, m0, 0);
    CelebrationState.sceneSubKind = 1;
    int side = 0;
    return scrCongratChoice(scrGetContext(3), &side);
}

TEST(CelebCongrat, NotTheMotionOfTheTeamMateBeside) {
    struct Case { int q; uint16_t m0, want; };
    const Case kCases[] = {
        {0, 0, 1321},    {15, 0, 1321},    {0, 1321, 1216}, {15, 1321, 1216}, {0, 1216, 1321},
        {1, 0, 1220},    {2, 1220, 1220},  // one motion only
        {5, 0, 1218},    {6, 1218, 1244},  {9, 1244, 1218}, {10, 1218, 1244},
        {13, 0, 1324},   {14, 1324, 1219}, {13, 1219, 1324},
    };
    for (const Case& k : kCases) {
        stage();
        EXPECT_EQ(congratPick(k.q, k.m0), k.want) << "sixteenth " << k.q << " beside " << k.m0;
    }
}

// The draws behind him and across: never the neighbour's, every other one
// drawn in time.
TEST(CelebCongrat, DrawsOtherThanTheTeamMateBeside) {
    struct Case { int q; uint16_t m0; std::set<uint16_t> others; };
    const Case kCases[] = {
        {7, 1381, {1217, 1323, 1382, 1383}},
        {8, 1217, {1323, 1381, 1382, 1383}},
        {3, 1245, {1221, 1322, 1385, 1386, 1387}},
        {11, 1387, {1245, 1221, 1322, 1385, 1386}},
    };
    for (const Case& k : kCases) {
        std::set<uint16_t> seen;
        for (uint32_t seed = 1; seed <= 200; seed++) {
            stage();
            mtSetRandomSeed(seed);
            seen.insert(congratPick(k.q, k.m0));
        }
        EXPECT_EQ(seen, k.others) << "sixteenth " << k.q << " beside " << k.m0;
    }
}

// --- opponents near ---------------------------------------------------------

TEST(CelebShared, OpponentWithinByPlace) {
    stage();
    PersonRecord& p = mtPersons[15];  // side 1: the opponents' list is the first
    SceneContext* c = scrGetContext(15);
    for (int k = 0; k < 11; k++) p.nearest[0][k] = uint8_t(1 + k);
    p.nearest[1][0] = 16;  // a team-mate close by
    for (int i = 0; i < MT_PERSONS; i++) p.distTo[i] = 5000u * 5000u;
    p.distTo[16] = 100u * 100u;
    p.distTo[11] = 900u * 900u;
    struct Case { int place; uint32_t distance; int want; };
    const Case kCases[] = {{10, 1000, 1}, {10, 900, 0}, {9, 1000, 0}, {11, 1000, 0}, {12, 1000, 0}, {-1, 1000, 0}};
    for (const Case& k : kCases)
        EXPECT_EQ(scrOpponentWithin(c, k.distance, k.place), k.want) << "place " << k.place << " within " << k.distance;
}

TEST(CelebShared, SegmentsCross) {
    struct Case { const char* what; float a[2], b[2], c[2], d[2]; int want; };
    const Case kCases[] = {
        {"an X", {0, 0}, {10, 10}, {0, 10}, {10, 0}, 1},
        {"a shared end", {0, 0}, {10, 0}, {10, 0}, {10, 10}, 1},
        {"a T", {0, 0}, {10, 0}, {5, 0}, {5, 10}, 1},
        {"parallel", {0, 0}, {10, 0}, {0, 1}, {10, 1}, 0},
        {"short of the line", {0, 0}, {10, 0}, {5, 1}, {5, 10}, 0},
        {"x ranges apart", {0, 0}, {4, 4}, {5, 0}, {9, 4}, 0},
        {"on the line, past its end", {0, 0}, {4, 0}, {6, 0}, {9, 0}, 0},
        {"on the line, overlapping", {0, 0}, {6, 0}, {4, 0}, {9, 0}, 1},
        {"across, the lines meet beyond", {0, 0}, {10, 10}, {20, 0}, {12, 8}, 0},
    };
    for (const Case& k : kCases) {
        EXPECT_EQ(scrSegmentsCross(k.a[0], k.a[1], k.b[0], k.b[1], k.c[0], k.c[1], k.d[0], k.d[1]), k.want) << k.what;
        EXPECT_EQ(scrSegmentsCross(k.c[0], k.c[1], k.d[0], k.d[1], k.a[0], k.a[1], k.b[0], k.b[1]), k.want)
            << k.what << ", the other way";
    }
}

// --- the walk home ----------------------------------------------------------

// A standing person is held for the start check only when it can pass:
// a variety kind, a gait it covers, home farther than 3072 and within 30
// degrees of his facing; nothing that changes while he stands there.
TEST(CelebWalkHome, StandingStartOnlyWhenItCanPass) {
    struct Case { const char* what; float distance; uint16_t turn; uint8_t kind; bool held; };
    const Case kCases[] = {
        {"far and facing home", 6000.0f, 0, 1, true},
        {"far, home 25 degrees off", 6000.0f, 4551, 4, true},
        {"far, home 35 degrees off", 6000.0f, 6371, 1, false},
        {"far, facing away", 6000.0f, 32768, 1, false},
        {"near home", 2000.0f, 0, 1, false},
        {"no variety kind", 6000.0f, 0, 0, false},
    };
    for (const Case& k : kCases) {
        stage();
        SceneContext* c = scrGetContext(3);
        PersonRecord& p = mtPersons[3];
        float hx, hz;
        scrHomePlace(c, &hx, &hz);
        // Home straight along +x from him; far from the scorer: a walk.
        p.pos[0] = hx - k.distance;
        p.pos[2] = hz;
        p.facing = k.turn;
        p.runSpeed = 0;
        mtPersons[kScorer].distTo[3] = 4000u * 4000u;
        c->actor->work111 = k.kind;
        p.actionStep = 131;
        scrCelebWalkSetupStep(c);
        EXPECT_EQ(p.actionStep, 132) << k.what;
        EXPECT_EQ((c->actor->moveFlags & SCR_MOVE_START_CHECK) != 0, k.held) << k.what;
        // Not held: he is past the start at once.
        scrCelebWalkHomeStep(c);
        if (!k.held) {
            EXPECT_GT(c->actor->movePhase, 1) << k.what;
        }
    }
}

// A team-mate walking back within reach of the scorer steps round him, 3072
// out, unless that point lies past the touchline: drawn back onto the line it
// would keep him beside the scorer, so he walks for his own place.
TEST(CelebWalkHome, StepRoundTheScorerOnlyWhenTheLineLeavesItWhereItIs) {
    struct Case { const char* what; float scorerZ; bool stepsRound; };
    const Case kCases[] = {
        {"scorer in midfield", 0.0f, true},
        {"scorer 1700 inside the touchline", 6773.0f, false},
        {"scorer 1700 inside the far touchline", -6773.0f, false},
    };
    for (const Case& k : kCases) {
        stage();
        SceneContext* c = scrGetContext(3);
        PersonRecord& p = mtPersons[3];
        PersonRecord& s = mtPersons[kScorer];
        // He stands 1000 from the scorer on the line's side, the scorer
        // facing him, so the step round points on toward the line.
        s.pos[0] = 2000.0f;
        s.pos[2] = k.scorerZ;
        p.pos[0] = 2000.0f;
        p.pos[2] = k.scorerZ + (k.scorerZ < 0.0f ? -1000.0f : 1000.0f);
        s.angleTo[3] = uint16_t(mtAngleTo(s.pos[0], s.pos[2], p.pos[0], p.pos[2]));
        s.facing = s.angleTo[3];
        s.distTo[3] = p.distTo[kScorer] = 1000u * 1000u;
        p.actionStep = 131;
        float hx, hz;
        scrHomePlace(c, &hx, &hz);
        scrCelebrationWalkBackSetup(c);
        const float fromScorer = std::hypot(p.targetX - s.pos[0], p.targetZ - s.pos[2]);
        if (k.stepsRound) {
            EXPECT_NEAR(fromScorer, 3072.0f, 2.0f) << k.what;
            EXPECT_GT(std::hypot(p.targetX - hx, p.targetZ - hz), 1000.0f) << k.what;
        } else {
            EXPECT_FLOAT_EQ(p.targetX, hx) << k.what;
            EXPECT_FLOAT_EQ(p.targetZ, hz) << k.what;
        }
        EXPECT_LE(std::fabs(p.targetZ), 8473.0f) << k.what;
    }
}

// --- the chain's recall -----------------------------------------------------

// A team-mate far from the scorer at a chain takes a new approach and sets
// off on it: his locomotion starts afresh whether or not the approach's gait
// is the one he had, also when he had already stopped at his place.
TEST(CelebRecall, AFarTeamMateSetsOffOnHisNewApproach) {
    struct Case { const char* what; uint8_t gait; uint8_t mode; int32_t speed; };
    const Case kCases[] = {
        {"stopped at his place in the approach's gait", 4, 1, 0},
        {"stopped in another gait", 2, 1, 0},
        {"running home in the approach's gait", 4, 3, 6400},
    };
    for (const Case& k : kCases) {
        stage();
        SceneContext* c = scrGetContext(3);
        PersonRecord& p = mtPersons[3];
        ASSERT_NE(p.motion, nullptr);
        p.motion->active = 1;
        p.actionStep = 132;
        scrCelebResumeStep(&p) = 212;
        p.runSpeed = k.speed;
        p.subStep = k.mode;
        c->actor->gait = k.gait;
        c->actor->movePhase = 4;
        c->actor->moveResult = k.speed ? SCR_MOVE_CRUISING : SCR_MOVE_STOPPED;
        // 14000 from the scorer: far past every join band.
        c->actor->work88 = 14000;
        mtPersons[kScorer].distTo[3] = 14000u * 14000u;
        scrCelebrationRecall();
        EXPECT_EQ(p.actionStep, 7) << k.what;
        EXPECT_EQ(scrCelebResumeStep(&p), 198) << k.what;
        EXPECT_EQ(c->actor->gait, 4) << k.what;
        EXPECT_EQ(c->actor->movePhase, 0) << k.what;
        EXPECT_EQ(p.subStep, 0) << k.what;
    }
}

}  // namespace
