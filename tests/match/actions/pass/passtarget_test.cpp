// Where a pass is aimed: the look-ahead point, the lead toward goal of a pass
// to the feet, the through ball's search, and the touchline offset limit.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdlib>

#include "match/actions/pass/passtarget.h"
#include "match/control/motion/meetpoint.h"
#include "match/core/modefiverules.h"
#include "support/passpitch.h"

namespace {

constexpr int kPasser = 5, kReceiver = 9;

class PassTargetTest : public PassPitch {
protected:
    PersonRecord& P = mtPersons[kPasser];
    PersonRecord& Q = mtPersons[kReceiver];
    void SetUp() override {
        PassPitch::SetUp();
        place(kPasser, 0, 0, 0);
        P.refDir = 0;
        P.targetPerson = kReceiver;
        ability(kPasser, 3, 0, 100);  // passing: rescaled 100
        ball(0, 0);
    }
    void receiver(float x, float z, float vx = 0, float vz = 0, uint16_t moveDir = 0) {
        place(kReceiver, x, z, moveDir);
        Q.vel[0] = vx;
        Q.vel[1] = vz;
        Q.runSpeed = int32_t(std::sqrt(vx * vx + vz * vz) * 256.0f);
        Q.topSpeed = 7000;
        refresh();
    }
};

// The plain kinds take the look-ahead point: d / 128 frames plus 24 more
// (18 for a receiver running across the passer's line away from the ball).
TEST_F(PassTargetTest, PlainKindsAimAtTheLookAheadPoint) {
    struct Case {
        const char* what;
        uint8_t kind;
        float x, z, vx, vz;
        uint16_t moveDir;
        uint32_t ballDist;
        int32_t frames;  // look-ahead frames the receiver is moved on
    } const kCases[] = {
        {"standing", 2, 3840, 0, 0, 0, 0, 0, 0},
        {"running on, 30 + 24 frames", 5, 3840, 0, 10, 0, 0, 0, 30 + 24},
        {"running across away from the ball, 30 + 18", 6, 3840, 0, 0, -10, 16384, 2000, 30 + 18},
        {"across but near the ball keeps 24", 6, 3840, 0, 0, -10, 16384, 900, 30 + 24},
        {"fast at close range reads as 3072 away", 9, 1280, 0, -30, 0, 32768, 0, 24 + 24},
        {"fast at 2560 reads as 3072 away", 9, 2560, 0, -30, 0, 32768, 0, 24 + 24},
        {"slower at 2560 keeps 20 frames", 9, 2560, 0, -24, 0, 32768, 0, 20 + 24},
    };
    for (const Case& c : kCases) {
        P.passKind = c.kind;
        P.passLead = 77;
        receiver(c.x, c.z, c.vx, c.vz, c.moveDir);
        Q.ballDist = c.ballDist;
        actSetPassTarget(kPasser);
        EXPECT_EQ(P.passTargetX, int32_t(c.x + float(c.frames) * c.vx)) << c.what;
        EXPECT_EQ(P.passTargetZ, int32_t(c.z + float(c.frames) * c.vz)) << c.what;
        EXPECT_EQ(P.passLead, 0) << c.what;
    }
}

TEST_F(PassTargetTest, NoReceiverOnlyClearsTheTouchlineFlag) {
    for (uint8_t t : {uint8_t(0), uint8_t(255)}) {
        P.targetPerson = t;
        P.passFlags = 2 | 4 | 1;
        P.passLead = 999;
        P.passTargetX = 11;
        actSetPassTarget(kPasser);
        EXPECT_EQ(P.passFlags, 4 | 1) << int(t);
        EXPECT_EQ(P.passLead, 999) << int(t);
        EXPECT_EQ(P.passTargetX, 11) << int(t);
    }
}

// A pass to the feet (kind 0) is led toward the attacked goal by 256 a try
// while the receiver stays ahead of the nearest opponent, up to 5 r + 768.
TEST_F(PassTargetTest, PassToTheFeetLeadsIntoSpace) {
    struct Case {
        const char* what;
        float x, z;
        uint32_t passing;       // raw ability
        float oppX, oppZ;       // an opponent placed near the lead line (0, 0: none)
        uint8_t actionState;
        int32_t lead;
        int32_t targetZ;
    } const kCases[] = {
        {"free space, best passer: 4 tries", 3000, -1200, 100, 0, 0, 1, 1024, -1200},
        {"free space, weakest passer: 768 reach", 3000, -1200, 0, 0, 0, 1, 768, -1200},
        {"passing 60: 1068 reaches the fourth try", 3000, -1200, 72, 0, 0, 1, 1024, -1200},
        {"passing 50: 1018 stops at the third", 3000, -1200, 65, 0, 0, 1, 768, -1200},
        {"opponent on the first lead point", 3000, -1200, 100, 3256, -1200, 1, 0, -1200},
        {"opponent 1400 past the first lead point", 3000, -1200, 100, 4656, -1200, 1, 256, -1200},
        {"straight along the attack: no lead", 3840, 0, 100, 0, 0, 1, 0, 0},
        {"offside-bound near the goal line: one try", 11000, -2500, 100, 0, 0, 1, 256, -2500},
    };
    for (const Case& c : kCases) {
        SetUp();
        P.passKind = 0;
        P.actionState = c.actionState;
        ability(kPasser, 3, 0, c.passing);
        if (c.oppX != 0) place(15, c.oppX, c.oppZ);
        if (c.x > 10000) {
            place(kPasser, 8000, -1000, 0);
            ball(8000, -1000);
        }
        receiver(c.x, c.z);
        actSetPassTarget(kPasser);
        EXPECT_EQ(P.passLead, c.lead) << c.what;
        EXPECT_EQ(P.passTargetX, int32_t(c.x) + c.lead) << c.what;
        EXPECT_EQ(P.passTargetZ, c.targetZ) << c.what;
    }
}

// Cases that take the plain point or keep the target inside the touchline.
TEST_F(PassTargetTest, PassToTheFeetPlainAndClampedPoints) {
    // In the own half a receiver turned away from goal and passer gets the ball played to him.
    receiver(-4000, -1500);
    place(kPasser, -7800, 0, 0);
    ball(-7800, 0);
    Q.facing = 14336;  // 56 off the attack and 87 off the passer
    refresh();
    P.passKind = 0;
    actSetPassTarget(kPasser);
    EXPECT_EQ(P.passLead, 0);
    EXPECT_EQ(P.passTargetX, -4000);

    // The same receiver facing the goal is led on.
    Q.facing = 0;
    actSetPassTarget(kPasser);
    EXPECT_GT(P.passLead, 0);

    // The passer in state 44 keeps z inside 8601.
    place(kPasser, 0, 8000, 0);
    receiver(3000, 9000);
    P.actionState = ACT_44_THROW_IN;
    actSetPassTarget(kPasser);
    EXPECT_EQ(P.passTargetZ, 8601);
    EXPECT_EQ(P.passTargetX, 3000);
    P.actionState = ACT_1_RUN;
    actSetPassTarget(kPasser);
    EXPECT_EQ(P.passTargetZ, 9000);
}

// A return pass (receiver in state 5, phase 1) runs along his wanted
// direction, 512 on, with no scatter added.
TEST_F(PassTargetTest, ReturnPassRunsAlongTheWantedDirection) {
    for (uint8_t kind : {uint8_t(1), uint8_t(3), uint8_t(4), uint8_t(7)}) {
        receiver(2000, 1000);
        Q.actionState = ACT_5_KICK;
        Q.receivePhase = 1;
        Q.wantDir = 16384;  // toward -z
        P.passKind = kind;
        P.facing = 32768;   // turned away: the scatter would be large
        actSetPassTarget(kPasser);
        EXPECT_EQ(P.passLead, 512) << int(kind);
        EXPECT_EQ(P.passTargetX, 2000) << int(kind);
        EXPECT_EQ(P.passTargetZ, 1000 - 512) << int(kind);
    }
}

// A through ball whose first lead is past the limit (close to the goal line)
// runs no search: the lead is the first lead, aimed at the goal mouth.
TEST_F(PassTargetTest, ThroughBallPastTheLimitKeepsTheFirstLead) {
    place(kPasser, 6000, 0, 0);
    receiver(12000, 0);
    P.passKind = 3;
    actSetPassTarget(kPasser);
    const int32_t d = int32_t(std::floor(std::sqrt(double(P.distTo[kReceiver]))));
    const int32_t back = 8 * 128;  // the receiver straight ahead: the furthest from behind
    const int32_t shortLead = d / 4 + 1024 + back, longLead = d / 3 + 1024 + back;
    EXPECT_TRUE(P.passLead == shortLead || P.passLead == longLead) << P.passLead;
    EXPECT_EQ(P.passTargetX, 12000 + P.passLead);
    EXPECT_EQ(P.passTargetZ, 0);
}

// Mode five outside its kinds 5 and 6 stops the search before any opponent
// is looked at: the lead falls back to the first lead.
TEST_F(PassTargetTest, ThroughBallInModeFiveStopsTheSearch) {
    mtPersonSquad(&P)->abilityBase[13 - 10] |= 100u;  // judges the lead: the short first lead, no chance drawn
    receiver(3000, 0);
    P.passKind = 1;
    mtGameModeWord = 5;
    mtMode5SetSubMode(0);
    mtSetRandomSeed(99);
    actSetPassTarget(kPasser);
    const int32_t d = int32_t(std::floor(std::sqrt(double(P.distTo[kReceiver]))));
    const int32_t s0 = P.passLead - 640 - d / 8;
    EXPECT_GE(s0, 0);
    EXPECT_LT(s0, 2 * (198 - 1 - 100));
    EXPECT_EQ(P.passTargetX, 3000 + P.passLead);

    // Out of mode five the free pitch lets the search go on past the first lead.
    mtGameModeWord = 0;
    mtSetRandomSeed(99);
    actSetPassTarget(kPasser);
    EXPECT_GT(P.passLead, 640 + d / 8 + s0);
}

TEST(PassWideLeadLimit, ByAngleDistanceAndPressing) {
    struct Case {
        uint32_t angle;
        float pz, qz;
        uint32_t pressing;  // raw ability
        int32_t limit;
    } const kCases[] = {
        {16384, 0, 2000, 40, 512},           // straight across: 512
        {0, 0, 2000, 40, 2000},              // along the pitch: 3072 capped by the gap
        {0, 0, 500, 40, 1280},               // the gap never below 1280
        {32768, 0, 5000, 40, 3072},          // back along the pitch
        {0, 0, 2000, 100, 1536},             // best pressing: 1536 over the full weight
        {0, 0, 5000, 88, 3072 + 1536},       // rescaled 80: (20 v + 1536 x 20) / 20
        {16384, 0, 5000, 88, 512 + 1536},
    };
    PersonRecord* p = &mtPersons[5];
    PersonRecord* q = &mtPersons[9];
    for (const Case& c : kCases) {
        mtPersonsReset();
        mtSquadReset();
        p->pos[2] = c.pz;
        q->pos[2] = c.qz;
        SquadParamRecord* sq = mtPersonSquad(p);
        ASSERT_NE(sq, nullptr);
        sq->ability[6] = (sq->ability[6] & ~(127u << 7)) | (c.pressing << 7);
        EXPECT_EQ(actWideLeadLimit(c.angle, 5, 9), c.limit) << c.angle << " " << c.qz << " " << c.pressing;
    }
}

}  // namespace

namespace {

// The through ball's search with the receiver at the passer's feet (so the
// first lead is 1024 + 8 x back whatever the draw), both running 2560: a lead
// costs lead / 10 frames, the opponent oppD / 10.
class ThroughBallSearchTest : public PassTargetTest {
protected:
    float savedFactor = 0;
    void SetUp() override {
        PassTargetTest::SetUp();
        savedFactor = mtFrameRateFactor;
        mtFrameRateFactor = 256.0f;
        P.passKind = 3;
        for (int i = 12; i <= 22; ++i) mtPersons[i].topSpeed = 2560;
    }
    void TearDown() override {
        mtFrameRateFactor = savedFactor;
        PassTargetTest::TearDown();
    }
    void receiverBy(float px, float pz, float ox, float oz) {
        place(kPasser, px, pz, 0);
        ball(px, pz);
        place(20, ox, oz);
        receiver(px + 2, pz + 2 * (pz != 0));
        Q.topSpeed = 2560;
    }
};

// Each step needs a margin of k + 10 frames: the lead stops where the opponent gets near.
TEST_F(ThroughBallSearchTest, LeadGrowsWhileTheMarginHolds) {
    struct Case {
        const char* what;
        float ox, oz;
        int32_t lead;
    } const kCases[] = {
        {"margin 20 at the second step (needs 11): 2560", 2560, 2920, 2560},
        {"margin 7 at the second step: the first lead", 2560, 2790, 2048},
        {"nobody near: on to the limit of 5120", 2560, -8000, 5120},
    };
    for (const Case& c : kCases) {
        SetUp();
        receiverBy(0, 0, c.ox, c.oz);
        actSetPassTarget(kPasser);
        EXPECT_EQ(P.passLead, c.lead) << c.what;
        EXPECT_EQ(P.passTargetX, 2 + c.lead) << c.what;
        EXPECT_EQ(P.passTargetZ, 0) << c.what;
        EXPECT_EQ(P.passFlags & 6, 0) << c.what;
    }
}

// Near the goal the search ends at once: the lead is the first one, maybe halved.
TEST_F(ThroughBallSearchTest, GoalEndStopsTheSearch) {
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SetUp();
        mtSetRandomSeed(seed);
        receiverBy(7000, 0, 0, -8000);  // the second step (9562) reaches the goal end
        actSetPassTarget(kPasser);
        EXPECT_TRUE(P.passLead == 2048 || P.passLead == 1024) << P.passLead << " seed " << seed;
        EXPECT_EQ(P.passTargetX, 7002 + P.passLead);
    }
}

// An opponent closing the lane of a receiver out wide: the ball is led toward
// the touchline (flag 2, z offset by the wide limit), or, when it is only just
// unsafe, the search notes the fall-back (flag 4).
TEST_F(ThroughBallSearchTest, TouchlineLeadOutWide) {
    struct Case {
        const char* what;
        float oz;
        uint8_t flags;
        int32_t z;
    } const kCases[] = {
        {"well inside the receiver: led wide by 1280", 2000, 2, 3000 + 1280},
        {"just unsafe: flag 4 only", 1130, 4, 3000},
        {"margin -3: flag 4 only", 1165, 4, 3000},
        {"margin -5: led wide", 1185, 2, 3000 + 1280},
    };
    for (const Case& c : kCases) {
        SetUp();
        receiverBy(0, 2998, 1794, c.oz);
        actSetPassTarget(kPasser);
        EXPECT_EQ(P.passFlags & 6, c.flags) << c.what;
        EXPECT_EQ(P.passTargetZ, c.z) << c.what;
        EXPECT_EQ(P.passLead, 1792) << c.what;
        EXPECT_EQ(P.passTargetX, 2 + 1792) << c.what;
    }
}

}  // namespace
