// Body contests with the nearest opponent: the starts by distance and angle,
// the push of a contact, its outcomes and random draws, the charge from
// behind, the break-off, and the mirrored turns of the contest motions.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <algorithm>
#include <cmath>

#include "match/actions/ballcontact.h"
#include "match/actions/fall/knockdown.h"
#include "match/control/motion/contest.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "support/reset.h"

namespace {

constexpr int kMe = 5;     // side 0
constexpr int kThem = 15;  // side 1

// Squad ability word 1 holds the balance in bits 0-6 and the agility in 21-27.
void setBalance(int person, uint32_t v) {
    SquadParamRecord* sq = mtPersonSquad(&mtPersons[person]);
    sq->ability[1] = (sq->ability[1] & ~127u) | (v & 127u);
}

class Contest : public ::testing::Test {
protected:
    MotionCtrl motions[MT_PERSONS]{};
    PersonRecord* p = nullptr;
    PersonRecord* o = nullptr;
    void SetUp() override {
        c9Reset();
        mtPersonsReset();
        mtAssignPersonSides();
        sysMotionBankReset();
        ballStateReset();
        ballOwnerReset();
        mtFillFrameStepTable();
        mtRateByte = 60;
        mtGameModeWord = 0;
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        mtClockRunning = 0;
        for (int id = 0; id < 1200; ++id) sysMotionBankPtr->frameCount[id] = 40;
        for (SquadParamRecord& sq : mtSquad) sq.usable = 1;  // every player may take part
        for (int i = 0; i < MT_PERSONS; ++i) {
            PersonRecord& q = mtPersons[i];
            motions[i].active = 1;
            motions[i].motionId = MOTION_STAND;
            motions[i].speed = 1.0f;
            q.motion = &motions[i];
            q.actionState = ACT_1_RUN;
            q.squadSlot = uint8_t(i % 12);
            q.pos[0] = float(i) * 600.0f - 6000.0f;  // everybody far off along the touch line
            q.pos[2] = 8000.0f;
        }
        for (auto& pair : taiSideActivePair) pair[0] = pair[1] = 255;
        taiSideActivePair[1][0] = kThem;
        p = &mtPersons[kMe];
        o = &mtPersons[kThem];
        p->pos[0] = p->pos[2] = 0.0f;
        p->topSpeed = 6400;
        p->runSpeed = 4000;
        o->runSpeed = 3000;
        setBalance(kMe, 50);
        setBalance(kThem, 50);
        BallOwner = kMe;  // the challenge judge then finds no foul and draws nothing
        SquadParamRecord* sq = mtPersonSquad(p);
        sq->stamina = 100000;
        o->moveAbilityB = 50;  // balance left: a contact alone brings nobody down
    }
    void TearDown() override {
        for (auto& q : mtPersons) q.motion = nullptr;
        mtRateByte = 0;
        mtGameModeWord = 0;
        sysMotionBankReset();
    }
    void placeThem(float x, float z) {
        o->pos[0] = x;
        o->pos[2] = z;
        refresh();
    }
    static void refresh() {
        for (int i = 1; i < MT_PERSONS; ++i) plRefreshPersonGeometry(i, 1);
    }
    static uint32_t seedAfter(uint32_t seed, int draws) {
        mtSetRandomSeed(seed);
        for (int i = 0; i < draws; ++i) mtRandom(2);
        const uint32_t s = mtGetRandomSeed();
        mtSetRandomSeed(seed);
        return s;
    }
    // A point at distance d, a256/256 of a turn off +x (half a step further
    // out, so the angle's 256ths come out whole).
    static void polar(float d, int a256, float* x, float* z) {
        const double a = (double(a256) + (a256 >= 0 ? 0.5 : -0.5)) * 2.0 * 3.14159265358979 / 256.0;
        *x = float(d * std::cos(a));
        *z = float(-d * std::sin(a));
    }
};

// The turn away is the start that reaches farthest: up to 383 units, not at 384;
// and the run direction must be within 40/256 of the movement.
TEST_F(Contest, NoStartFrom384OrWhenTheMovementIsOffTheRun) {
    struct Case {
        const char* name;
        float dist;
        int moveOff256;  // moveDir = A - this
        int32_t runSpeed;
        uint32_t want;
    };
    const Case cases[] = {
        {"383 away: the turn away", 383, 32, 3000, 763},
        {"384 away: nothing", 384, 32, 3000, MOTION_STAND},
        {"movement 39/256 off the run (slow)", 300, 39, 800, 763},
        {"movement 40/256 off the run", 300, 40, 800, MOTION_STAND},
    };
    const uint32_t A = 16384;  // 64/256 off the facing
    for (const Case& c : cases) {
        motions[kMe].motionId = MOTION_STAND;
        p->facing = 0;
        p->moveDir = uint16_t(A - uint32_t(c.moveOff256) * 256);
        p->runSpeed = c.runSpeed;
        o->facing = o->moveDir = 0;
        placeThem(c.dist, 0.0f);
        // In 16 steps he will be across the person's way, 86/256 off the facing.
        const float n = float(FrameStepTable[16]);
        o->vel[0] = (-150.0f - c.dist) / n;
        o->vel[1] = -250.0f / n;
        const int acted = plNearOppReaction(kMe, A, 6400);
        EXPECT_EQ(motions[kMe].motionId, c.want) << c.name;
        EXPECT_EQ(acted, c.want == 763 ? 1 : 0) << c.name;
        if (c.want == 763) {
            EXPECT_EQ(int(motions[kMe].frame), 6) << c.name;
            EXPECT_EQ(p->turnGoal, A) << c.name;
            EXPECT_EQ(motions[kMe].mirror, 1) << c.name << ": the run lies on the positive side";
        }
    }
}

// The contest motion by the angle g between the facing and the opponent, the
// mirror by his side, and the hand-over of pace and speed.
TEST_F(Contest, StartMotionByAngleAndSide) {
    struct Case {
        int a256;  // where the opponent stands, off the facing
        uint8_t lacking;
        uint32_t want;
        uint8_t mirror;
    };
    const Case cases[] = {
        {20, 0, 40, 1},  {-20, 0, 40, 0}, {31, 0, 40, 1}, {32, 0, 42, 1},  {55, 0, 42, 1},
        {56, 0, 39, 1},  {-60, 0, 39, 0}, {95, 1, 39, 1}, {96, 1, 41, 1},  {-100, 1, 41, 0},
        {100, 0, MOTION_STAND, 0},  // without the ball lacking, a man behind is left alone
    };
    for (const Case& c : cases) {
        motions[kMe].motionId = MOTION_STAND;
        motions[kMe].speed = 1.0f;
        p->facing = p->moveDir = 0;
        p->runSpeed = 4000;
        p->faceGoal = 0;
        p->motionSpeed = 0;
        SideOutOfPossession[p->team] = c.lacking;
        o->facing = o->moveDir = 0;
        o->actionState = ACT_1_RUN;
        o->vel[0] = o->vel[1] = 0.0f;
        float x = 0.0f, z = 0.0f;
        polar(150.0f, c.a256, &x, &z);
        placeThem(x, z);
        const int acted = plNearOppReaction(kMe, 2000, 6400);
        SCOPED_TRACE(c.a256);
        EXPECT_EQ(motions[kMe].motionId, c.want);
        if (c.want == MOTION_STAND) {
            EXPECT_EQ(acted, 0);
            continue;
        }
        EXPECT_EQ(acted, 1);
        EXPECT_EQ(motions[kMe].mirror, c.mirror);
        EXPECT_EQ(p->faceGoal, kThem);
        EXPECT_NEAR(motions[kMe].speed, 1.3f, 1e-6f);
        EXPECT_EQ(p->motionSpeed, 4000);
        EXPECT_EQ(p->facing, 512) << "turned toward the run by 512";
        EXPECT_EQ(p->moveDir, 512);
    }
    SideOutOfPossession[0] = SideOutOfPossession[1] = 0;
}

// Against an arm hold the contest motion 41 starts; the contest step then reads
// its opponent from faceGoal, so the start must name him there.
TEST_F(Contest, ShoulderAgainstAnArmHoldNamesTheOpponent) {
    p->facing = p->moveDir = 0;
    p->runSpeed = 2100;  // too slow for the first start against him
    o->runSpeed = 6000;
    o->facing = o->moveDir = 0;
    motions[kThem].motionId = 40;
    float x = 0.0f, z = 0.0f;
    polar(200.0f, 64, &x, &z);
    placeThem(x, z);
    p->faceGoal = 16384;  // left by an earlier turn: an angle, read as person 8
    ASSERT_EQ(plNearOppReaction(kMe, 4000, 6400), 1);
    EXPECT_EQ(motions[kMe].motionId, 41u);
    EXPECT_EQ(p->faceGoal, kThem);
    EXPECT_EQ(p->facing, 1024) << "the mirror side turned by 1024";
}

// The push of a contact: the weaker loses -d, the stronger d / 2 of his speed
// (never below 0); the opponent's balance only wears down on every S[4]-th step.
TEST_F(Contest, ContactPushByStrengthAndBalanceOnEveryFourthStep) {
    ASSERT_EQ(FrameStepTable[4], 4);
    struct Case {
        const char* name;
        float gap;
        uint8_t meA, meSteal, themA, themSteal;
        uint32_t meBal, themBal;
        uint32_t frame;
        int32_t speed;
        uint8_t themB;
        int32_t wantSpeed;
        uint8_t wantB;
    };
    // The ball is the person's side's (last touched by him): d = (moveAbilityA - O's stealChance) / 2 + ...
    const Case cases[] = {
        {"weaker by 10: -10, balance -1", 200, 40, 0, 0, 60, 50, 50, 8, 3000, 50, 2990, 49},
        {"weaker, off the fourth step", 200, 40, 0, 0, 60, 50, 50, 9, 3000, 50, 2990, 50},
        {"equal (d 0): loses nothing, balance -1", 200, 50, 0, 0, 50, 50, 50, 8, 3000, 50, 3000, 49},
        {"stronger by 20: d / 2 off, balance -d / 4", 200, 70, 0, 0, 30, 50, 50, 8, 3000, 50, 2990, 45},
        {"balance counts: d = 10 + 12", 200, 70, 0, 0, 50, 62, 50, 8, 3000, 50, 2989, 45},
        {"a loss beyond the speed leaves 0", 200, 0, 0, 0, 120, 50, 100, 8, 40, 50, 0, 49},
        {"balance not below 0", 200, 120, 0, 0, 0, 50, 50, 8, 3000, 3, 2970, 0},
        {"208 away still in contact", 208, 40, 0, 0, 60, 50, 50, 8, 3000, 50, 2990, 49},
        {"209 away: no contact", 209, 40, 0, 0, 60, 50, 50, 8, 3000, 50, 3000, 50},
    };
    LastToucherHistory[0] = kMe;
    for (const Case& c : cases) {
        p->moveAbilityA = c.meA;
        p->stealChance = c.meSteal;
        o->moveAbilityA = c.themA;
        o->stealChance = c.themSteal;
        setBalance(kMe, c.meBal);
        setBalance(kThem, c.themBal);
        mtFrameCounter = c.frame;
        p->runSpeed = c.speed;
        o->moveAbilityB = c.themB;
        placeThem(c.gap, 0.0f);
        plShoulderContact(kMe);
        EXPECT_EQ(p->runSpeed, c.wantSpeed) << c.name;
        EXPECT_EQ(o->moveAbilityB, c.wantB) << c.name;
    }
    // Without the ball the person's steal chance meets the holder's keeping.
    LastToucherHistory[0] = kThem;
    p->moveAbilityA = 0;
    p->stealChance = 80;
    o->moveAbilityA = 40;
    o->stealChance = 0;
    setBalance(kMe, 50);
    setBalance(kThem, 50);
    p->runSpeed = 3000;
    o->moveAbilityB = 50;
    mtFrameCounter = 4;
    placeThem(200.0f, 0.0f);
    plShoulderContact(kMe);
    EXPECT_EQ(p->runSpeed, 2990) << "d = (80 - 40) / 2 = 20";
    EXPECT_EQ(o->moveAbilityB, 45);
}

// How a contact in a contest motion ends, and the draws each way takes: the
// lost ball and a standing opponent draw nothing; a spent balance draws the
// one-in-three and the balance roll, both always.
TEST_F(Contest, ContactOutcomesAndTheirDraws) {
    struct Case {
        const char* name;
        uint32_t motion;
        uint8_t themB;
        bool holder;
        int32_t themSpeed;
        bool busy;
        int third;  // wanted mtRandom(3) == 0 (1) or not (0); -1 no draw
        int kept;   // wanted roll outcome
        const char* want;  // "ball", "contact", "down", "none"
        int draws;
    };
    const Case cases[] = {
        {"holder shouldered off the ball", 39, 50, true, 3000, false, -1, 0, "ball", 0},
        {"holder too fast to be shouldered", 39, 50, true, 4353, false, -1, 0, "none", 0},
        {"balance left: nothing", 41, 1, false, 3000, false, -1, 0, "none", 0},
        {"spent, one in three, roll failed: contact", 42, 0, false, 3000, false, 1, 0, "contact", 2},
        {"spent, one in three, roll kept: down", 365, 0, false, 3000, false, 1, 1, "down", 2},
        {"spent, not one in three: down", 366, 0, false, 3000, false, 0, 0, "down", 2},
        {"spent, but not a contest motion", 378, 0, false, 3000, false, -1, 0, "none", 0},
        {"spent, but the opponent is busy", 40, 0, false, 3000, true, -1, 0, "none", 0},
    };
    setBalance(kThem, 75);  // rescaled: a roll of 50
    for (const Case& c : cases) {
        // A seed whose two draws give the wanted pair.
        uint32_t seed = 1;
        if (c.third >= 0)
            for (;; ++seed) {
                mtSetRandomSeed(seed);
                const int r = mtRandom(3);
                const int k = mtChance(50);
                if ((r == 0) == (c.third == 1) && k == c.kept) break;
            }
        const uint32_t want = seedAfter(seed, c.draws);
        motions[kMe].motionId = uint16_t(c.motion);
        p->facing = p->moveDir = 0;
        p->runSpeed = 5000;
        p->moveAbilityA = p->stealChance = o->moveAbilityA = o->stealChance = 0;
        o->actionState = ACT_1_RUN;
        o->actionStep = 0;
        o->moveAbilityB = c.themB;
        o->runSpeed = c.themSpeed;
        motions[kThem].motionId = MOTION_STAND;
        // He runs across, toward the person, with the ball (the ball is not where the person looks).
        o->facing = o->moveDir = 16384 + 32768;
        BallHolder = c.holder ? kThem : 0;
        taiBusyForced[kThem] = c.busy;
        placeThem(0.0f, -200.0f);
        mtBall->pos[0] = 500.0f;
        mtBall->pos[2] = 500.0f;
        refresh();
        mtFrameCounter = 1;
        const std::string w = c.want;
        const bool reacts = w == "contact" || w == "down";
        // The pitch as the contest finds it, to replay the reaction alone.
        PersonRecord persons[MT_PERSONS];
        MotionCtrl ctrls[MT_PERSONS];
        const BallRecord ballBefore = *mtBall;
        std::copy(std::begin(mtPersons), std::end(mtPersons), persons);
        std::copy(std::begin(motions), std::end(motions), ctrls);
        mtSetRandomSeed(seed);
        plShoulderContact(kMe);
        if (reacts) {
            // The body contact staggers him, the knock-down floors him, and
            // each then draws on its own. Replayed from the same pitch: the
            // push alone (a busy opponent stops the contest before its draws),
            // then the reaction from the seed two draws on must end where the
            // contest did, so the contest drew exactly twice, before it.
            EXPECT_EQ(o->actionState, w == "down" ? 16 : 20) << c.name;
            const uint32_t afterContest = mtGetRandomSeed();
            const uint8_t stateAfter = o->actionState, stepAfter = o->actionStep;
            std::copy(std::begin(persons), std::end(persons), mtPersons);
            std::copy(std::begin(ctrls), std::end(ctrls), motions);
            *mtBall = ballBefore;
            taiBusyForced[kThem] = 1;
            mtSetRandomSeed(seed);
            plShoulderContact(kMe);
            taiBusyForced[kThem] = 0;
            ASSERT_EQ(mtGetRandomSeed(), seed) << c.name << ": the push draws nothing";
            mtSetRandomSeed(want);
            if (w == "down")
                actKnockDown(kMe, kThem, 0);
            else
                actBodyContact(kMe, kThem, 0);
            EXPECT_EQ(afterContest, mtGetRandomSeed()) << c.name << ": " << c.draws << " draws, then the reaction's";
            EXPECT_EQ(o->actionState, stateAfter) << c.name;
            EXPECT_EQ(o->actionStep, stepAfter) << c.name;
            continue;
        }
        if (w == "ball") {
            EXPECT_EQ(motions[kThem].motionId, 389u) << c.name;
            EXPECT_EQ(int(motions[kThem].frame), 10) << c.name;
            EXPECT_EQ(o->actionState, ACT_16_KNOCKED_DOWN) << c.name;
            EXPECT_EQ(o->actionStep, 68) << c.name;
        } else {
            EXPECT_EQ(motions[kThem].motionId, MOTION_STAND) << c.name;
            EXPECT_EQ(o->actionState, w == "down" ? 16 : 1) << c.name;
        }
        EXPECT_EQ(mtGetRandomSeed(), want) << c.name << ": " << c.draws << " draws";
        taiBusyForced[kThem] = 0;
    }
    BallHolder = 0;
}

// An opponent right behind, faster and heading for the person, starts the
// charge 766 nearer than 256; farther off only a fast one starts the
// challenge motion 368 at him.
TEST_F(Contest, ChargeFromBehindByDistanceAndSpeed) {
    struct Case {
        const char* name;
        float behind;
        int32_t speed;
        bool locked;
        uint32_t wantMotion;
    };
    const Case cases[] = {
        {"255 behind: the charge", 255, 3000, false, 766},
        {"256 behind and fast: the challenge", 256, 3072, false, 368},
        {"256 behind and slow: nothing", 256, 3071, false, MOTION_STAND},
        {"beyond his reach (speed / 32 + 320)", 420, 3072, false, MOTION_STAND},
        {"locked in his action", 200, 3000, true, MOTION_STAND},
    };
    // The challenge's contact at frame 16: with none it meets at once and
    // needs more speed than anybody has.
    MotionHeader challenge{};
    challenge.eventFrame = 8;
    sysMotionBankPtr->headers[368] = &challenge;
    for (const Case& c : cases) {
        p->facing = p->moveDir = 0;
        o->facing = o->moveDir = 0;
        o->runSpeed = c.speed;
        o->actionState = c.locked ? 16 : 1;  // 16: knocked down, locked in his fall
        o->actionStep = 0;
        o->targetPerson = 0;
        motions[kThem].motionId = MOTION_STAND;
        ASSERT_EQ(taiIsPersonLocked(kThem), int(c.locked)) << c.name;
        mtBall->pos[0] = 300.0f;  // the ball ahead of both
        mtBall->pos[2] = 0.0f;
        placeThem(-c.behind, 0.0f);
        plChargeContest(kMe);
        EXPECT_EQ(motions[kThem].motionId, c.wantMotion) << c.name;
        if (c.wantMotion == 368) {
            EXPECT_EQ(o->actionStep, 32) << c.name;
            EXPECT_EQ(o->targetPerson, kMe) << c.name;
        }
        if (c.wantMotion == 766) {
            EXPECT_EQ(int(motions[kThem].frame), 4) << c.name;
            EXPECT_EQ(o->actionState, ACT_12_TACKLE) << c.name;
            EXPECT_EQ(o->actionStep, 80) << c.name;
            EXPECT_EQ(o->faceGoal, kMe) << c.name;
            EXPECT_EQ(o->wantDir, 0) << c.name;
            EXPECT_EQ(o->strikeDir, 1) << c.name;
            EXPECT_EQ(o->stateTimer, FrameStepTable[16]) << c.name;
            EXPECT_EQ(o->waitCount, FrameStepTable[8]) << c.name;
        }
    }
}

// While the charge plays (from its frame 10) the person's balance drops on
// every S[4]-th step by the strength table plus one draw; spent in motion 111
// he goes down and the charger plays 765.
TEST_F(Contest, ChargeWearsTheBalanceDown) {
    struct Case {
        const char* name;
        uint8_t meA, meSteal;
        uint8_t lacking;
        uint8_t balance;
        uint32_t frame;
        float chargeFrame;
        int drop;  // without the draw; -1 no drop
    };
    const Case cases[] = {
        {"|d| <= 5: 4", 53, 50, 0, 40, 4, 12.0f, 4},
        {"d < -5: 6", 40, 50, 0, 40, 4, 12.0f, 6},
        {"d > 5: 2", 60, 50, 0, 40, 4, 12.0f, 2},
        {"without the ball d turns round: 6", 60, 50, 1, 40, 4, 12.0f, 6},
        {"off the fourth step", 60, 50, 0, 40, 5, 12.0f, -1},
        {"before the charge's frame 10", 60, 50, 0, 40, 4, 9.0f, -1},
    };
    setBalance(kThem, 100);  // the charger's draw: random(100 / 5)
    for (const Case& c : cases) {
        p->facing = p->moveDir = 0;
        o->facing = o->moveDir = 0;
        o->runSpeed = 5000;
        p->moveAbilityA = c.meA;
        p->stealChance = c.meSteal;
        p->moveAbilityB = c.balance;
        SideOutOfPossession[p->team] = c.lacking;
        motions[kThem].motionId = 766;
        motions[kThem].frame = c.chargeFrame;
        placeThem(-200.0f, 0.0f);
        mtFrameCounter = c.frame;
        mtSetRandomSeed(777);
        const int r = mtRandom(20);
        const uint32_t want = seedAfter(777, c.drop < 0 ? 0 : 1);
        plChargeContest(kMe);
        EXPECT_EQ(int(p->moveAbilityB), c.drop < 0 ? c.balance : c.balance - c.drop - r) << c.name;
        EXPECT_EQ(mtGetRandomSeed(), want) << c.name;
    }
    SideOutOfPossession[0] = SideOutOfPossession[1] = 0;
    // Spent while stumbling (motion 111): down, refilled, and the charger's follow-through.
    setBalance(kMe, 75);
    motions[kMe].motionId = 111;
    p->moveAbilityB = 1;
    p->moveAbilityA = p->stealChance = 50;
    motions[kThem].motionId = 766;
    motions[kThem].frame = 12.0f;
    mtFrameCounter = 8;
    plChargeContest(kMe);
    EXPECT_EQ(p->actionState, ACT_16_KNOCKED_DOWN) << "knocked down";
    EXPECT_EQ(p->moveAbilityB, 50) << "refilled from the balance";
    EXPECT_EQ(motions[kThem].motionId, 765u);
    EXPECT_EQ(o->actionState, ACT_12_TACKLE);
    EXPECT_EQ(o->actionStep, 11);
}

// Contest motions break off into the run 554 past frame 10 (motion 42) or
// 16 (the others), 3000 on in the motion's position.
TEST_F(Contest, BreakOffPastTheMotionsFrame) {
    struct Case {
        uint32_t motion;
        float frame;
        int want;
    };
    const Case cases[] = {{42, 10.0f, 0}, {42, 11.0f, 1}, {39, 16.0f, 0}, {39, 17.0f, 1}, {40, 17.0f, 1}};
    for (const Case& c : cases) {
        sysMotionStartAtFrame(&motions[kMe], int(c.motion), c.frame);
        const int pos = sysMotionGetPos(&motions[kMe]);
        EXPECT_EQ(plContestBreakOff(kMe), c.want) << c.motion << " at " << c.frame;
        if (c.want) {
            EXPECT_EQ(motions[kMe].motionId, 554u);
            EXPECT_EQ(int(motions[kMe].frame), sysMotionPosToFrame(554, (pos + 3000) % 10000, 0));
        } else {
            EXPECT_EQ(motions[kMe].motionId, c.motion);
        }
    }
}

// The turn away swings the facing against the run's turns: forward with the
// mirror set, backward without; a run that changes much chains on.
TEST_F(Contest, TurnAwayTurnsByTheMirror) {
    struct Case {
        uint8_t mirror;
        uint16_t want;
    };
    const Case cases[] = {{1, 10000 + 700}, {0, 10000 - 700}};
    for (const Case& c : cases) {
        sysMotionStartAtFrame(&motions[kMe], 763, 8.0f);
        motions[kMe].mirror = c.mirror;
        p->facing = 10000;
        p->turnRate = 700;
        p->turnGoal = 30000;
        placeThem(300.0f, 0.0f);
        EXPECT_EQ(plNearOppReaction(kMe, 30000, 6400), 1);
        EXPECT_EQ(p->facing, c.want) << int(c.mirror);
        EXPECT_EQ(motions[kMe].motionId, 763u);
    }
    // The run has moved on by 32/256: the turn away ends.
    sysMotionStartAtFrame(&motions[kMe], 763, 8.0f);
    p->turnGoal = 30000;
    EXPECT_EQ(plNearOppReaction(kMe, 30000 + 32 * 256, 6400), 0);
}

// In the arm hold a faster person leans into an opponent alongside: the run
// direction is pushed by 3072 to the mirror's side.
TEST_F(Contest, ArmHoldLeansToTheMirrorSide) {
    struct Case {
        uint8_t mirror;
        uint16_t want;
    };
    // k = 832 (the run within 32/256 of the facing); the pushed run 3072 off.
    const Case cases[] = {{0, 832}, {1, uint16_t(65536 - 832)}};
    for (const Case& c : cases) {
        sysMotionStartAtFrame(&motions[kMe], 40, 5.0f);
        motions[kMe].mirror = c.mirror;
        p->facing = p->moveDir = 0;
        p->runSpeed = 4000;
        o->facing = 0;
        o->moveDir = 0;
        o->runSpeed = 3000;
        placeThem(200.0f, -50.0f);  // alongside, ahead to the left
        o->moveDir = uint16_t(p->angleTo[kThem]);
        EXPECT_EQ(plNearOppReaction(kMe, 0, 6400), 1);
        EXPECT_EQ(p->facing, c.want) << int(c.mirror);
    }
}

// A special move running, or a nearest opponent off the pitch, leaves the frame to the caller.
TEST_F(Contest, SpecialMoveOrNoOpponentLeavesTheFrame) {
    p->facing = p->moveDir = 0;
    float x = 0.0f, z = 0.0f;
    polar(150.0f, 20, &x, &z);
    placeThem(x, z);
    p->specialMove = 3;
    EXPECT_EQ(plNearOppReaction(kMe, 0, 6400), 0);
    EXPECT_EQ(motions[kMe].motionId, MOTION_STAND);
    p->specialMove = 0;
    motions[kThem].active = 0;
    refresh();
    EXPECT_EQ(plNearOppReaction(kMe, 0, 6400), 0);
    EXPECT_EQ(motions[kMe].motionId, MOTION_STAND);
}

// The contest step plays against the opponent named in faceGoal: while he is
// in front of the person the contact goes on; once he is 115/256 or more off
// the facing a motion past frame 16 breaks off into the run 554. Every frame
// costs an effort of 300.
TEST_F(Contest, ContestStepFollowsTheOpponentInFaceGoal) {
    struct Case {
        const char* name;
        uint16_t faceGoal;
        float frame;
        int want;
        uint32_t motion;
    };
    PersonRecord* behind = &mtPersons[16];
    const Case cases[] = {
        {"against the man in front: contact", kThem, 20.0f, 1, 39},
        {"against the man behind, past frame 16: break off", 16, 20.0f, 0, 554},
        {"against the man behind, at frame 10: contact", 16, 10.0f, 1, 39},
        {"an angle left in faceGoal reads as person 8, far behind", 16384, 20.0f, 0, 554},
    };
    for (const Case& c : cases) {
        sysMotionStartAtFrame(&motions[kMe], 39, c.frame);
        p->facing = p->moveDir = 0;
        p->runSpeed = 4000;
        p->faceGoal = c.faceGoal;
        o->facing = o->moveDir = 0;
        behind->pos[0] = -300.0f;
        behind->pos[2] = 0.0f;
        mtPersons[8].pos[0] = -3000.0f;
        mtPersons[8].pos[2] = 100.0f;
        placeThem(100.0f, -100.0f);
        mtPersonSquad(p)->stamina = 100000;
        EXPECT_EQ(plNearOppReaction(kMe, 0, 6400), c.want) << c.name;
        EXPECT_EQ(motions[kMe].motionId, c.motion) << c.name;
        EXPECT_EQ(mtPersonSquad(p)->stamina, 100000u - 300u) << c.name;
    }
}

}  // namespace
