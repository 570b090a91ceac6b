// The conceding side's reaction choice after a goal, on scripted persons:
// how each player moves, where he stands and what the others already show
// pick his reaction kind and its first celebration code.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cmath>
#include <initializer_list>
#include <string>

#include "match/core/ball.h"
#include "match/core/match.h"
#include "match/core/offside.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/programs/celebration/celebrate.h"
#include "match/scenes/programs/concede.h"
#include "match/scenes/programs/goalscene.h"
#include "runtime/motion.h"
#include "support/reset.h"

namespace {

constexpr int kScorer = 7;     // side 0 scored
constexpr int kPlayer = 15;    // a player of the conceding side 1

void stage() {
    c9Reset();
    mtBindPersonObjects();
    scrSceneStateReset();
    mtFramesPerSecond = 60;
    mtFrameRateFactor = 256.0f;
    OwnGoalFlag = 0;
    SetPieceKicker = kScorer;
    CelebrationState.CelebrationId = 13;
    mtSetSeqState(SEQ_1_SITUATION, SIT_7_SCRIPTED_STOPPAGE);
    for (int i = 0; i < MT_PERSONS; i++) {
        PersonRecord& p = mtPersons[i];
        p.team = p.side = i >= 12 ? 1 : 0;
        p.pos[0] = 5000.0f;
        p.pos[2] = float(i * 300 - 3000);
        p.runSpeed = 0;
        p.facing = 0;
        p.actionState = ACT_51_CELEBRATION;
        p.actionStep = 0;
        p.formationPos = 1;
        SceneActors[i].role = 0;
        if (p.motion) sysMotionStart(p.motion, 1161, 0);
        for (auto& l : p.nearest)
            for (uint8_t& n : l) n = 255;
    }
    mtPersons[kScorer].pos[0] = 12000.0f;
    // The ball lies in the net ahead of the conceding players (facing +x).
    mtBall->pos[0] = 14000.0f;
    mtBall->pos[2] = 0.0f;
    mtBall->predX[0] = 14000.0f;
    mtBall->predZ[0] = 0.0f;
    mtBall->touchKind = 0;
}

void moving(int person, int32_t speed, int motion) {
    PersonRecord& p = mtPersons[person];
    p.runSpeed = speed;
    if (p.motion) sysMotionStart(p.motion, motion, 0);
}

// Persons 1..5 of side 0 hold a reaction kind already.
void holding(std::initializer_list<uint8_t> kinds) {
    int i = 2;
    for (uint8_t k : kinds) SceneActors[i++].role = k;
}

uint8_t kindOf(int person) { return SceneActors[person].role; }

bool oneOf(uint8_t v, std::initializer_list<uint8_t> l) {
    for (uint8_t x : l)
        if (x == v) return true;
    return false;
}

struct Case {
    const char* what;
    void (*set)();
    std::initializer_list<uint8_t> kinds;  // the kinds the choice may give
};

// Each row sets one player of the conceding side up; his first choice must
// be one of the row's kinds and his code the kind's first code.
const Case kCases[] = {
    {"running inside his own goal faces ahead",
     [] {
         mtPersons[kPlayer].pos[0] = 13400.0f;
         mtPersons[kPlayer].pos[2] = 100.0f;
         moving(kPlayer, 4000, 704);
     },
     {48}},
    {"running turns toward a touchline while nobody does",
     [] { moving(kPlayer, 4000, 704); }, {47}},
    {"running, with two of every running kind shown already, falls back",
     [] {
         moving(kPlayer, 4000, 704);
         holding({47, 5, 5, 0, 0, 15, 15, 14, 14});
         SceneActors[13].role = 34, SceneActors[14].role = 34;
         SceneActors[16].role = 35, SceneActors[17].role = 35;
     },
     {48}},
    {"walking walks off first", [] { moving(kPlayer, 1500, 908); }, {40}},
    {"walking while another walks off", [] { moving(kPlayer, 1500, 908); holding({40}); }, {18}},
    {"walking while two walk off already stays", [] { moving(kPlayer, 1500, 908); holding({40, 18}); }, {53}},
    {"standing with the ball behind him", [] { mtPersons[kPlayer].facing = 32768; }, {64}},
    {"standing turns toward a touchline", [] {}, {63}},
    {"standing, three already at the touchline",
     [] { holding({63, 63, 63}); },
     {38, 29, 1, 37, 24, 17, 25, 9, CONCEDE_NONE}},
    {"out of play: inside his goal standing heads for the keeper's spot",
     [] {
         mtPersons[kPlayer].formationPos = 0;
         mtPersons[kPlayer].pos[0] = 13400.0f;
         mtPersons[kPlayer].pos[2] = 0.0f;
     },
     {54}},
    {"out of play, running, turns round", [] { mtPersons[kPlayer].formationPos = 0; moving(kPlayer, 4000, 704); }, {48}},
    {"out of play after a penalty", [] { mtPersons[kPlayer].formationPos = 0; mtBall->touchKind = 9; }, {26, 8}},
};

TEST(ConcedeStart, FirstChoiceBySpeedPlaceAndWhatOthersShow) {
    for (uint32_t seed : {1u, 77u, 4242u}) {
        for (const Case& c : kCases) {
            stage();
            mtSetRandomSeed(seed);
            c.set();
            const uint16_t before = mtPersons[kPlayer].actionStep;
            scrConcedeStart(scrGetContext(kPlayer));
            const uint8_t k = kindOf(kPlayer);
            EXPECT_TRUE(oneOf(k, c.kinds)) << c.what << ": kind " << int(k) << " seed " << seed;
            const int first = scrConcedeFirstStepOf(k);
            // No kind yet: the standing player waits at code 108.
            if (k == CONCEDE_NONE) {
                EXPECT_EQ(mtPersons[kPlayer].actionStep, 108) << c.what;
            } else {
                EXPECT_EQ(mtPersons[kPlayer].actionStep, first >= 0 ? first : before) << c.what << " seed " << seed;
            }
        }
    }
}

// The directions the choices give: toward the nearer touchline, and the
// walk to the goalkeeper's kick-off place from inside the goal.
TEST(ConcedeStart, TouchlineAndKeeperSpotDirections) {
    struct Dir { uint16_t facing; uint16_t want; };
    for (const Dir d : {Dir{0, 16384}, Dir{16383, 49152}, Dir{32768, 16384}, Dir{49152, 16384}, Dir{8192, 49152}}) {
        stage();
        moving(kPlayer, 4000, 704);
        mtPersons[kPlayer].facing = d.facing;
        scrConcedeStart(scrGetContext(kPlayer));
        ASSERT_EQ(kindOf(kPlayer), 47);
        EXPECT_EQ(mtPersons[kPlayer].wantDir, d.want) << "facing " << d.facing;
    }
    stage();
    PersonRecord& p = mtPersons[kPlayer];
    p.formationPos = 0;
    p.pos[0] = -13400.0f;
    p.pos[2] = 500.0f;
    scrConcedeStart(scrGetContext(kPlayer));
    ASSERT_EQ(kindOf(kPlayer), 54);
    EXPECT_FLOAT_EQ(p.targetX, -12185.0f);
    EXPECT_FLOAT_EQ(p.targetZ, 0.0f);
}

// The own-goal scorer takes the own-goal reactions by how he moves.
TEST(ConcedeStart, OwnGoalScorer) {
    struct Row { const char* what; int32_t speed; int motion; float x; std::initializer_list<uint8_t> kinds; };
    const Row kRows[] = {
        {"running", 4000, 704, 5000.0f, {36, 28}},
        {"running near the goal line", 4000, 704, 12800.0f, {48}},
        {"standing", 0, 1161, 5000.0f, {2, 10, 27}},
        {"standing near the goal line", 0, 1161, 12800.0f, {54}},
        {"walking", 1500, 908, 5000.0f, {2, 10, 27}},
        {"walking near the goal line", 1500, 908, 12800.0f, {53}},
    };
    for (const Row& r : kRows)
        for (uint32_t seed : {3u, 9u}) {
            stage();
            mtSetRandomSeed(seed);
            OwnGoalFlag = 1;
            CelebrationState.CelebrationId = CELEB_ID_OWN_GOAL;
            moving(kScorer, r.speed, r.motion);
            mtPersons[kScorer].pos[0] = r.x;
            scrConcedeStart(scrGetContext(kScorer));
            EXPECT_TRUE(oneOf(kindOf(kScorer), r.kinds)) << r.what << ": kind " << int(kindOf(kScorer));
        }
}

// The scorer's offside mask 1 (level with the line or up to a metre short of
// it) at the last two position tests: the running and standing players turn
// toward a touchline unless the scorer was in it at the test before and not
// at the last one; a player out of play does when he was in it at either.
struct MaskRow {
    const char* what;
    uint8_t currentDir, previousDir;  // the sides the two tests examined
    uint16_t current[REF_OFFSIDE_MASKS], previous[REF_OFFSIDE_MASKS];
    bool holds;  // the running and standing choices' test
    bool either; // the out-of-play choice's test
};
constexpr uint16_t kScorerBit = 1u << (kScorer - 1);
const MaskRow kMaskRows[] = {
    {"in no mask", 0, 0, {}, {}, true, false},
    {"in it at the last test", 0, 0, {0, kScorerBit}, {}, true, true},
    {"in it at the test before only", 0, 0, {}, {0, kScorerBit}, false, true},
    {"in it at both", 0, 0, {0, kScorerBit}, {0, kScorerBit}, true, true},
    {"the test before examined the other side", 0, 1, {}, {0, kScorerBit}, true, false},
    {"the last test examined the other side", 1, 0, {0, kScorerBit}, {0, kScorerBit}, false, true},
    {"in mask 0 only, at the test before", 0, 0, {}, {kScorerBit}, true, false},
    {"in mask 2 only, at the last test", 0, 0, {0, 0, kScorerBit}, {}, true, false},
    {"a team-mate in it at the test before", 0, 0, {}, {0, kScorerBit >> 1}, true, false},
};

void setMasks(const MaskRow& r) {
    refOffside.currentDir = r.currentDir;
    refOffside.previousDir = r.previousDir;
    for (int m = 0; m < REF_OFFSIDE_MASKS; m++) {
        refOffside.masks[m][0] = r.current[m];
        refOffside.masks[m][1] = r.previous[m];
    }
}

TEST(ConcedeStart, ScorerOffsideMaskSendsTowardTouchline) {
    for (const MaskRow& r : kMaskRows) {
        for (uint32_t seed : {1u, 77u, 4242u}) {
            stage();
            mtSetRandomSeed(seed);
            setMasks(r);
            moving(kPlayer, 4000, 704);
            scrConcedeStart(scrGetContext(kPlayer));
            EXPECT_EQ(kindOf(kPlayer) == 47, r.holds) << "running, " << r.what << ": kind " << int(kindOf(kPlayer));

            stage();
            mtSetRandomSeed(seed);
            setMasks(r);
            scrConcedeStart(scrGetContext(kPlayer));
            EXPECT_EQ(kindOf(kPlayer) == 63, r.holds) << "standing, " << r.what << ": kind " << int(kindOf(kPlayer));
        }
    }
}

// Draws taken from `seed` to reach `now` (at most 100).
int drawsBetween(uint32_t seed, uint32_t now) {
    mtSetRandomSeed(seed);
    for (int n = 0; n < 100; n++) {
        if (mtGetRandomSeed() == now) return n;
        mtRandom(2);
    }
    return -1;
}

// Out of play, facing the halfway line: either mask test sends him toward a
// touchline; with neither, the one-in-ten draw decides, and it is drawn only then.
TEST(ConcedeOther, ScorerOffsideMaskOrOneInTen) {
    int zeros = 0, others = 0;
    for (uint32_t k = 1; k <= 40; k++) {
        const uint32_t seed = k * 2654435761u + 12345u;  // the first draws of small seeds are small
        mtSetRandomSeed(seed);
        const bool zero = mtRandom(10) == 0;
        (zero ? zeros : others)++;
        int drawsEither = -1, drawsNeither = -1;
        for (const MaskRow& r : kMaskRows) {
            stage();
            mtSetRandomSeed(seed);
            setMasks(r);
            PersonRecord& p = mtPersons[kPlayer];
            p.formationPos = 0;
            p.facing = 32768;  // toward the halfway line from x = 5000
            scrConcedeOther(scrGetContext(kPlayer));
            const bool toTouchline = kindOf(kPlayer) == 63;
            EXPECT_EQ(toTouchline, r.either || zero) << r.what << " seed " << seed << ": kind " << int(kindOf(kPlayer));
            if (toTouchline) {
                EXPECT_TRUE(p.wantDir == 16384 || p.wantDir == 49152) << r.what;
                (r.either ? drawsEither : drawsNeither) = drawsBetween(seed, mtGetRandomSeed());
            }
        }
        if (zero) {
            EXPECT_EQ(drawsNeither, drawsEither + 1) << "seed " << seed;
        }
    }
    EXPECT_GT(zeros, 0);
    EXPECT_GT(others, 0);
}

// Kinds 9, 17, 31-33 and 37 and kinds past 65 leave the code where it is;
// the goalkeeper's kinds go to 124.
TEST(ConcedeKinds, FirstCodeOfAKind) {
    struct Row { int kind, code; };
    const Row kRows[] = {{0, 120}, {39, 120}, {1, 117}, {55, 117}, {2, 115}, {8, 115}, {10, 115}, {53, 115},
                         {63, 115}, {65, 115}, {56, 124}, {62, 124}, {9, -1}, {17, -1}, {31, -1}, {33, -1},
                         {37, -1}, {66, -1}, {255, -1}};
    for (const Row& r : kRows) {
        EXPECT_EQ(scrConcedeFirstStepOf(r.kind), r.code) << "kind " << r.kind;
        stage();
        SceneActors[kPlayer].role = uint8_t(r.kind);
        mtPersons[kPlayer].actionStep = 3;
        scrConcedeFirstStep(scrGetContext(kPlayer));
        EXPECT_EQ(mtPersons[kPlayer].actionStep, r.code < 0 ? 3 : r.code) << "kind " << r.kind;
    }
}

// When a walk ends inside the goal the player walks to the goalkeeper's
// kick-off place (kind 53); a keeper at a spot beside his goal faces along
// the goal line's normal before his reaction.
TEST(ConcedeNext, InTheGoalAndAtTheSpotBesideIt) {
    for (float x : {13400.0f, -13400.0f}) {
        stage();
        PersonRecord& p = mtPersons[kPlayer];
        p.pos[0] = x;
        p.pos[2] = 300.0f;
        moving(kPlayer, 1500, 1166);
        scrConcedeNextReaction(scrGetContext(kPlayer));
        EXPECT_EQ(kindOf(kPlayer), 53);
        EXPECT_FLOAT_EQ(p.targetX, x > 0 ? 12185.0f : -12185.0f);
        EXPECT_EQ(p.actionStep, 115);
    }
    for (float x : {13000.0f, -13000.0f}) {
        stage();
        PersonRecord& p = mtPersons[12];
        p.pos[0] = x;
        p.pos[2] = 900.0f;
        p.targetX = x;
        p.targetZ = 910.0f;
        p.facing = 12345;
        SceneActors[12].reaction = 22;
        scrConcedeStepHandler(126)(scrGetContext(12));
        EXPECT_EQ(p.facing, x >= 0 ? 0 : 32768);
        EXPECT_EQ(kindOf(12), 22);
        EXPECT_GE(p.waitCount, 4);
        EXPECT_LE(p.waitCount, 7);
    }
}

}  // namespace
