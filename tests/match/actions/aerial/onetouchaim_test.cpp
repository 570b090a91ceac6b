// Strike aim and volley motion: where a one-touch strike and a shot are aimed,
// the volley motion by the ball's height class
// and side, the volley run-speed caps, the shot's error range by motion and
// pressure, and the clearance out of the own area.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <algorithm>
#include <cmath>

#include "match/actions/aerial/onetouchaim.h"
#include "match/actions/aerial/onetouchdir.h"
#include <cstdint>
#include "match/actions/aerial/recvplanner.h"  // actNeedsQuickTouch, actPlanBallReceive
#include "match/actions/aerial/firststrike.h"  // actPickPassReceiverInDir
#include "match/actions/aerial/onetouchsearch.h"  // kpTryJumpHeader
#include "match/actions/aerial/strikeplan.h"
#include "match/actions/receive/ballcontrol.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/random.h"
#include "match/control/padcommand.h"
#include "support/scripteddraws.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "support/fallpersons.h"

namespace {

constexpr int kP = 5;  // side 0, attacks +x

class OneTouchAim : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        mtFrameRateFactor = 256.0f;
        for (int m : {120, 121, 124, 133, 149, 200, 999}) motion(m, 40, 16);
        taiSideActivePair[0][0] = kP;
        taiSideActivePair[1][0] = taiSideActivePair[1][1] = 255;
        StrikePlan = StrikePlanBlock{};
    }
    PersonRecord& person(float x, uint16_t facing, int32_t speed = 0) {
        PersonRecord& p = place(kP, x, 0.0f, facing, facing, speed);
        geometry();
        mtBall->dir = 32768;
        mtBall->speed = 3000;
        mtBall->vertSpeed = 0.0f;
        return p;
    }
};

TEST_F(OneTouchAim, VolleyMotionByHeightClassAndSide) {
    struct Case {
        const char* name;
        uint16_t facing, ballToward, ballDir, prevFace, angleClass;
        uint32_t styleSkill;  // the scissor-kick ability (style word bits 16-22)
        int motion;
        uint16_t face;
        uint32_t foot;
    };
    // The aim is +x (0) and the ball line 0 throughout.
    const Case cases[] = {
        {"facing the aim, ball ahead: the plain volley", 0, 0, 32768, 0, 30, 0, 118, 0, 1},
        {"the last facing off the aim: the inside volley", 0, 0, 32768, 40 * 256, 30, 0, 121, 0, 0},
        {"ball on the left, facing it: the side volley", 16384, 20000, 32768, 0, 30, 0, 122, 16380, 0},
        {"ball on the right, facing it", 49152, 45000, 32768, 0, 30, 0, 122, 49156, 1},
        {"side volley 80 off the facing: plain, along the aim", 36864, 20000, 32768, 0, 30, 0, 118, 0, 1},
        {"high class, ball from behind: back volley", 32768, 32768, 0, 0, 120, 0, 119, 32768, 1},
        {"the same with the scissor ability", 32768, 32768, 0, 0, 120, 127, 120, 0, 1},
        {"class 116: still the back volley", 32768, 32768, 0, 0, 116, 0, 119, 32768, 1},
        {"class 115: no back volley", 32768, 32768, 0, 0, 115, 0, 122, 16380, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = person(0.0f, c.facing);
        p.angleToBall = c.ballToward;
        mtBall->dir = c.ballDir;
        p.oppGoalDist2 = 0xFFFFFFFFu;
        ability(kP, 0, 16, c.styleSkill);
        StrikePlan.planFaceDir = c.prevFace;
        const uint16_t m = actVolleyMotionChoice(kP, 0, 0, c.angleClass, 8);
        EXPECT_EQ(m, c.motion) << c.name;
        if (m == 120) {
            // the scissor kick turns from the facing by its turn to the event frame
            const uint16_t t = uint16_t(motTurnRateToEvent(120, 135));
            EXPECT_EQ(StrikePlan.planFaceDir, uint16_t(32768 - t)) << c.name;
        } else {
            EXPECT_EQ(StrikePlan.planFaceDir, c.face) << c.name;
        }
        EXPECT_EQ(StrikePlan.planMirror, c.foot) << c.name;
        if (m == 122 || m == 118) {
            // Played with the chosen facing and foot, the motion's cone
            // reaches the aim: the header goes where it was aimed.
            sysMotionStart(p.motion, m, 0);
            p.motion->mirror = uint8_t(StrikePlan.planMirror);
            p.facing = StrikePlan.planFaceDir;
            EXPECT_EQ(actKickDirWithinMotion(kP, 0), 0) << c.name;
        }
    }
}

TEST_F(OneTouchAim, SideVolleyNearGoalMayBeTheLowForm) {
    // Within 2560 of goal the side volley becomes 123 by the touch chance
    // less 40: a top ability (127 -> 154 % - 40) always, none never.
    for (uint32_t touch : {0u, 127u}) {
        SetUp();
        PersonRecord& p = person(0.0f, 16384);
        p.angleToBall = 20000;
        p.oppGoalDist2 = 2559u * 2559u;
        ability(kP, 6, 0, touch);
        EXPECT_EQ(actVolleyMotionChoice(kP, 0, 0, 30, 8), touch ? 123 : 122) << touch;
    }
}

TEST_F(OneTouchAim, VolleyRefinementByLineAndNeed) {
    struct Case {
        const char* name;
        uint16_t motion, line;
        int32_t need;
        int refined;
        uint16_t face;
        uint32_t foot;
    };
    // Standing, facing the aim 0; the choice's direction 0 and foot 0; the
    // third direction far behind (no half-volley).
    const Case cases[] = {
        {"a motion the refinement leaves", 200, 40 * 256, 3000, 200, 0, 0},
        {"the ball line 96 off: the stooping header", 121, 96 * 256, 3000, 124, 0, 0},
        {"40 off and a long way: the diving form", 121, 40 * 256, 3000, 149, 0, 1},
        {"40 off, near: kept", 121, 40 * 256, 2000, 121, 0, 0},
        {"40 off, just short of the dive's need (3776 - 30 x 40)", 121, 40 * 256, 2576, 121, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        person(0.0f, 0);
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) mtBall->predX[i] = 300.0f;
        const uint16_t m = actVolleyMotionRefine(kP, c.motion, c.need, 1000, 6000, c.line, 0, 32768, 0, 0, 16, 10);
        EXPECT_EQ(m, c.refined) << c.name;
        EXPECT_EQ(StrikePlan.planFaceDir, c.face) << c.name;
        EXPECT_EQ(StrikePlan.planMirror, c.foot) << c.name;
        if (m == c.motion) {
            EXPECT_EQ(StrikePlan.planRunSpeed, c.need) << c.name;
            EXPECT_EQ(StrikePlan.planMoveDir, c.line) << c.name;
        } else {
            EXPECT_NE(StrikePlan.planRunSpeed, c.need) << "measured again from the new contact: " << c.name;
        }
    }
}

TEST_F(OneTouchAim, VolleySpeedCapByMotion) {
    struct Case {
        uint16_t motion;
        uint8_t tiredness;
        int32_t cap;
    };
    const Case cases[] = {
        {118, 0, 576 * 12}, {118, 10, 566 * 12}, {119, 0, 3584}, {172, 0, 3584}, {124, 0, 4352},
        {125, 0, 4352},     {140, 5, 635 * 12},  {571, 0, 640 * 12}, {200, 0, 4864}, {145, 0, 4864},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = person(0.0f, 0);
        p.tiredness = c.tiredness;
        // no jump ability: 40 x 5 off the cap
        EXPECT_EQ(actVolleySpeedCap(kP, c.motion, 20000), c.cap - 200) << c.motion;
        EXPECT_EQ(actVolleySpeedCap(kP, c.motion, 1000), 800) << c.motion;
    }
    // A top jump ability (127 -> 154) adds (154 - 40) x 5.
    ability(kP, 5, 14, 127);
    EXPECT_EQ(actVolleySpeedCap(kP, 124, 20000), 4352 + 114 * 5);
}

TEST_F(OneTouchAim, ShotErrorRangeByMotionAndPressure) {
    struct Case {
        const char* name;
        int motion;
        bool pressed;
        int32_t range;  // (99 - 0) x 10 plus the motion's and the pressure's share
    };
    const Case cases[] = {
        {"a motion no list knows", 999, false, 990 + 4096},
        {"the headed pass 133", 133, false, 990 + 768},
        {"149", 149, false, 990 + 1024},
        {"an id below 152 on no list", 200 - 60, false, 990 + 4096},
        {"pressed", 133, true, 990 + 768 + 5120},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = person(0.0f, 0);
        motion(c.motion, 40, 16);
        play(kP, c.motion, 5.0f);
        p.contactFlag = c.pressed ? 1 : 0;
        mtBall->dir = 32768;  // far from the aim: no line bonus
        for (uint32_t k = 1; k <= 24; ++k) {  // enough draws past the range to tell it
            const uint32_t seed = 0x9E3779B9u * k;
            mtSetRandomSeed(seed);
            const int32_t spread = mtRandomSpread(c.range);
            mtSetRandomSeed(seed);
            EXPECT_EQ(actShotDirError(kP, 1000, 0), uint16_t(1000 + spread)) << c.name << " seed " << seed;
            EXPECT_EQ(drawsSince(seed), 2) << c.name;
        }
    }
}

TEST_F(OneTouchAim, OwnBoxClearance) {
    // Outside the depth of his area, or facing his heading, the aim stays and
    // nothing is drawn.
    for (float x : {-9240.0f, -12000.0f}) {
        SetUp();
        PersonRecord& p = person(x, 0);
        p.refDir = 0;
        mtSetRandomSeed(4);
        EXPECT_EQ(actOwnBoxClearAim(kP, 1234), 1234) << x;
        EXPECT_EQ(drawsSince(4), 0) << x;
    }
    // Deep, turned right round, an opponent on him, the ball to his left:
    // toward the left touchline at 60..90 % of his depth.
    SetUp();
    PersonRecord& p = person(-12000.0f, 32768);
    p.refDir = 0;
    place(14, -11900.0f, 0.0f, 0, 0, 0);
    taiSideActivePair[1][0] = 14;
    geometry();
    for (int i = 0; i < BALL_PREDICT_STEPS; ++i) mtBall->predZ[i] = 100.0f;
    const uint32_t seed = 8;
    mtSetRandomSeed(seed);
    mtChance(0);
    const float tx = float(mtRandom(4) + 6) * 0.1f * -12000.0f;
    mtSetRandomSeed(seed);
    const uint16_t aim = actOwnBoxClearAim(kP, 0);
    EXPECT_EQ(aim, uint16_t(mtAngleTo(-12000.0f, 0.0f, tx, 8729.0f)));
    EXPECT_GT(uint16_t(aim), 32768u) << "toward +z: the ball's side";
}

// The aim of a one-touch strike and of a shot at goal. Person 5 (side 0,
// attacks +x) or a keeper; the opposing active person is 15 unless a case
// moves him; every expected direction is the one toward the point the aim
// names, and the draws are counted from the seed.
class StrikeAim : public OneTouchAim {
protected:
    static constexpr int kOpp = 15;
    void SetUp() override {
        OneTouchAim::SetUp();
        padCommandReset();
        taiSideActivePair[1][0] = kOpp;
        mtPersons[kOpp].pos[0] = 12000.0f;  // far away unless a case brings him near
        mtPersons[kOpp].pos[2] = -8000.0f;
        for (int i = 0; i < MT_PERSONS; ++i) mtPersons[i].controlByte = 1;  // the computer's
        mtBall->touchKind = 0;
    }
    // The ball's whole path at (x, z), on the ground.
    static void ballPath(float x, float z) { levelBallAt(x, -28.0f, z, 0, 3000); }
    static uint16_t from(const PersonRecord& p, float x, float z) {
        return uint16_t(mtAngleTo(p.pos[0], p.pos[2], x, z));
    }
    void TearDown() override {
        OneTouchAim::TearDown();
    }
};

TEST_F(StrikeAim, PressedKeeperPlaysWideByHisSide) {
    struct Case {
        const char* name;
        int person;
        float x, z, oppX;
        float tx, tz;  // the point aimed at
    };
    const Case cases[] = {
        {"on the middle line: the positive touchline", 1, -12000.0f, 0.0f, -9000.0f, -2048.0f, 8729.0f},
        {"just below the middle: the negative touchline", 1, -12000.0f, -1.0f, -9000.0f, -2048.0f, -8729.0f},
        {"the other side's keeper mirrors the point", 12, 12000.0f, 50.0f, 9000.0f, 2048.0f, 8729.0f},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = place(c.person, c.x, c.z, 0, 0, 0);
        p.actionState = ACT_37_QUICK_RECEIVE;  // a pressed strike state
        const int opp = p.side ? 5 : kOpp;
        taiSideActivePair[p.side ^ 1][0] = uint8_t(opp);
        place(opp, c.oppX, c.z, 0, 0, 0);
        geometry();
        ballPath(c.x + 100.0f, c.z);
        mtSetRandomSeed(77);
        EXPECT_EQ(actStrikeAim(c.person), from(p, c.tx, c.tz)) << c.name;
        EXPECT_EQ(drawsSince(77), 0) << c.name;
    }
}

TEST_F(StrikeAim, PressedOutfieldAimByPlaceRunAndTouch) {
    // x' = -8000, |z| = 3000 unless said: the heading is the base (the turn
    // toward goal needs x' > -6169; its chance is drawn all the same).
    struct Case {
        const char* name;
        float z;
        int32_t run;
        uint8_t tiredness;
        uint16_t facing;
        float oppGap;   // the opposing active person this far ahead
        float ballX;    // the ball's path
        uint8_t touchKind;
        int expect;     // 0 the heading, 1 the run-limited turn to the base, 2 toward the far middle, 3 touch 8
    };
    const uint16_t off95 = 95 * 256, off96 = 96 * 256;
    const Case cases[] = {
        {"slow: the heading", 3000.0f, 3000, 0, 0, 8000.0f, -9300.0f, 0, 0},
        {"fast into the own area, facing the heading", 3000.0f, 5889, 0, 0, 8000.0f, -9300.0f, 0, 1},
        {"at the run threshold: not fast", 3000.0f, 5888, 0, 0, 8000.0f, -9300.0f, 0, 0},
        {"tired: the threshold falls by 12 a point", 3000.0f, 5769, 10, 0, 8000.0f, -9300.0f, 0, 1},
        {"slower but an opponent within 288", 3000.0f, 4865, 0, 0, 287.0f, -9300.0f, 0, 1},
        {"slower, the opponent at 288", 3000.0f, 4865, 0, 0, 288.0f, -9300.0f, 0, 0},
        {"fast but the ball at the area's edge", 3000.0f, 5889, 0, 0, 8000.0f, -9241.0f, 0, 0},
        {"fast, facing 95 off the heading: the heading", 3000.0f, 6000, 0, off95, 8000.0f, -9300.0f, 0, 1},
        {"fast, facing 96 off: toward the middle far out", 3000.0f, 6000, 0, off96, 8000.0f, -9300.0f, 0, 2},
        {"a one-touch ball deep in the own half", 3000.0f, 0, 0, 0, 8000.0f, 0.0f, 8, 3},
        {"the same on the other flank", -3000.0f, 0, 0, 0, 8000.0f, 0.0f, 8, 3},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = place(kP, -8000.0f, c.z, c.facing, c.facing, c.run);
        p.tiredness = c.tiredness;
        p.actionState = ACT_37_QUICK_RECEIVE;
        p.refDir = 0;
        mtBall->touchKind = c.touchKind;
        place(kOpp, -8000.0f + c.oppGap, c.z, 0, 0, 0);
        geometry();
        ballPath(c.ballX, c.z);
        mtBall->touchKind = c.touchKind;
        mtSetRandomSeed(91);
        mtRandom(3);  // the chance of the turn toward goal
        const int32_t r12 = mtRandom(12);
        mtSetRandomSeed(91);
        const uint16_t aim = actStrikeAim(kP);
        const uint32_t limit = uint32_t(18432 - c.run / 3);
        switch (c.expect) {
        case 0:
            EXPECT_EQ(aim, 0) << c.name;
            EXPECT_EQ(drawsSince(91), 1) << c.name;
            break;
        case 1:
            EXPECT_EQ(aim, uint16_t(mtAngleApproach(0, c.facing, limit))) << c.name;
            break;
        case 2:
            EXPECT_EQ(aim, uint16_t(mtAngleApproach(from(p, 0.0f, 9753.0f), c.facing, limit))) << c.name;
            break;
        case 3: {
            const uint16_t t = uint16_t((r12 + 8) * 256);
            EXPECT_EQ(aim, uint16_t(c.z >= 0.0f ? t : -t)) << c.name;
            EXPECT_EQ(drawsSince(91), 2) << c.name;
            break;
        }
        }
    }
}

TEST_F(StrikeAim, PressedTurnTowardGoalByChance) {
    // x' = -6000 (beyond -6169), |z| = 3000: two seeds in three the heading
    // turns toward the goal by a random part of their difference.
    for (bool turn : {false, true}) {
        SetUp();
        PersonRecord& p = place(kP, -6000.0f, 3000.0f, 0, 0, 0);
        p.actionState = ACT_37_QUICK_RECEIVE;
        p.refDir = 8192;
        geometry();
        ballPath(-5000.0f, 3000.0f);
        const uint32_t seed = seedForDraws({turn ? drawNot0(3) : drawIs(3, 0)});
        ASSERT_NE(seed, 0u);
        mtSetRandomSeed(seed);
        mtRandom(3);
        const int32_t r = mtRandom(int32_t(mtAngleDiff(8192, p.oppGoalDir)));
        mtSetRandomSeed(seed);
        const uint16_t aim = actStrikeAim(kP);
        if (turn) {
            EXPECT_EQ(aim, uint16_t(mtAngleApproach(p.oppGoalDir, 8192, uint32_t(r))));
            EXPECT_EQ(drawsSince(seed), 2);
        } else {
            EXPECT_EQ(aim, 8192);
            EXPECT_EQ(drawsSince(seed), 1);
        }
    }
}

TEST_F(StrikeAim, PassLeadsTheReceiverByHisRun) {
    // The receiver 7 runs along +z at 20 units a step; the lead is 32 frames,
    // 40 for a fast receiver, 48 for a fast one near goal running at it. The
    // speed threshold is the striker's.
    struct Case {
        const char* name;
        int32_t run;
        uint8_t strikerTired, receiverTired;
        bool nearGoal, atGoal;
        int lead;
    };
    const Case cases[] = {
        {"a slow receiver", 5888, 0, 0, false, false, 32},
        {"a fast receiver", 5889, 0, 0, false, false, 40},
        {"the striker's tiredness lowers the bar", 5000, 100, 0, false, false, 40},
        {"the receiver's own tiredness does not", 5000, 0, 100, false, false, 32},
        {"fast, near goal and running at it", 5889, 0, 0, true, true, 48},
        {"fast, near goal, running across", 5889, 0, 0, true, false, 40},
        {"fast, running at goal from afar", 5889, 0, 0, false, true, 40},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = place(kP, 0.0f, 0.0f, 0, 0, 0);
        p.tiredness = c.strikerTired;
        p.passTarget = 7;
        PersonRecord& q = place(7, 3000.0f, 1000.0f, 49152, 49152, c.run);
        q.tiredness = c.receiverTired;
        geometry();
        q.vel[0] = 0.0f;
        q.vel[1] = 20.0f;
        q.oppGoalDist2 = c.nearGoal ? 6144u * 6144u : 6145u * 6145u;
        q.oppGoalDir = c.atGoal ? uint16_t(q.moveDir + 32 * 256) : uint16_t(q.moveDir + 33 * 256);
        levelBallAt(100.0f, -28.0f, 50.0f, 0, 3000);
        mtBall->predX[mtSteps(12)] = 200.0f;  // the point the pass is played from
        mtSetRandomSeed(5);
        const float n = float(mtSteps(c.lead));
        EXPECT_EQ(actStrikeAim(kP), uint16_t(mtAngleTo(200.0f, 50.0f, 3000.0f, 1000.0f + 20.0f * n))) << c.name;
        EXPECT_EQ(drawsSince(5), 0) << c.name;
    }
}

TEST_F(StrikeAim, PassAimReadsTheReceiverOfTheStrikingState) {
    // The aerial states 36-40 pick their receiver into targetPerson just
    // before they aim; the on-ball states keep theirs in passTarget. A stale
    // byte of the other family is never the receiver.
    struct Case {
        const char* name;
        uint8_t state, targetPerson, passTarget;
        bool toSeven;  // the pass aim at mate 7
    };
    const Case cases[] = {
        {"first-time pass: the receiver just picked", 38, 7, 9, true},
        {"aerial receive: the receiver just picked", 36, 7, 9, true},
        {"first-time pass, nobody picked: no pass aim", 38, 255, 7, false},
        {"first-time pass, receiver 0: no pass aim", 39, 0, 7, false},
        {"an on-ball state: the kick receiver", 5, 9, 7, true},
        {"an on-ball state, no kick receiver", 41, 7, 0, false},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = place(kP, 0.0f, 0.0f, 0, 0, 0);
        p.actionState = c.state;
        p.targetPerson = c.targetPerson;
        p.passTarget = c.passTarget;
        place(7, 3000.0f, 3000.0f, 0, 0, 0);
        place(9, -3000.0f, -3000.0f, 0, 0, 0);
        geometry();
        levelBallAt(100.0f, -28.0f, 50.0f, 0, 3000);
        mtSetRandomSeed(5);
        const uint16_t toSeven = uint16_t(mtAngleTo(100.0f, 50.0f, 3000.0f, 3000.0f));
        EXPECT_EQ(actStrikeAim(kP) == toSeven, c.toSeven) << c.name;
    }
}

TEST_F(StrikeAim, PadLedAimFollowsThePadOrTheBallsLine) {
    // Touch ability 0: the spread is 454 (2 x 227), hurried 4028.
    struct Case {
        const char* name;
        uint32_t padCode;
        uint16_t facing;
        bool hurried;
        uint16_t base;
    };
    const uint16_t padAngle = taiPadDirToAngle(0x10);
    const Case cases[] = {
        {"no pad direction: back along the ball's line", 0, 0, false, 49152},
        {"facing within 33 of that: the facing", 0, 49152 + 32 * 256, false, 49152 + 32 * 256},
        {"facing 33 off: the ball's line", 0, 49152 + 33 * 256, false, 49152},
        {"a pad direction", 0x10, 0, false, padAngle},
        {"hurried: the wide spread", 0, 0, true, 49152},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = place(kP, 0.0f, 0.0f, c.facing, c.facing, 0);
        p.controlByte = 0;
        p.contactFlag = c.hurried ? 1 : 0;
        geometry();
        ballPath(300.0f, 0.0f);
        mtBall->dir = 16384;
        ForcedDirCode = c.padCode;
        int32_t widest = 0;
        for (uint32_t seed = 1; seed <= 300; ++seed) {
            mtSetRandomSeed(seed);
            const int32_t off = int16_t(uint16_t(actStrikeAim(kP) - c.base));
            ASSERT_EQ(drawsSince(seed), 2) << c.name;
            widest = std::max(widest, off < 0 ? -off : off);
        }
        if (c.hurried) {
            EXPECT_LE(widest, 4028) << c.name;
            EXPECT_GT(widest, 454) << c.name;
        } else {
            EXPECT_LE(widest, 454) << c.name;
            EXPECT_GT(widest, 300) << c.name;  // the spread is used, about the base
        }
    }
}

TEST_F(StrikeAim, ZoneAimOutOfDefence) {
    // x' at or behind -4488.33: with |z| < 7705 and an even draw an outfield
    // player plays along his heading; otherwise the keeper wide toward a
    // touchline and the others at the attacked penalty spot.
    struct Case {
        const char* name;
        int person;
        float x, z;
        int coin;  // the random(2) draw, -1 none made
        int kind;  // 0 heading, 1 keeper's wide point, 2 penalty spot
    };
    const Case cases[] = {
        {"outfield, coin 1: the heading", kP, -4489.0f, 100.0f, 1, 0},
        {"outfield, coin 0: the penalty spot", kP, -4489.0f, 100.0f, 0, 2},
        {"outfield near the touchline: no coin, the spot", kP, -4489.0f, 7705.0f, -1, 2},
        {"keeper, coin 1: still his wide point", 1, -12000.0f, -10.0f, 1, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = place(c.person, c.x, c.z, 0, 0, 0);
        p.refDir = 4000;
        geometry();
        ballPath(c.x + 100.0f, c.z);
        const uint32_t seed = c.coin < 0 ? 9u : seedForDraws({drawIs(2, c.coin)});
        ASSERT_NE(seed, 0u);
        mtSetRandomSeed(seed);
        if (c.coin >= 0) mtRandom(2);
        const int32_t s1 = mtRandomSpread(c.kind == 2 ? 5120 : 4096);
        const int32_t s2 = c.kind == 2 ? mtRandomSpread(4096) : 0;
        mtSetRandomSeed(seed);
        const uint16_t aim = actStrikeAim(c.person);
        uint16_t expect;
        if (c.kind == 0) expect = uint16_t(4000 + s1);
        else if (c.kind == 1) expect = uint16_t(from(p, -6732.5f, -8729.0f) + s1);
        else expect = uint16_t(from(p, 10649.0f, 0.0f) + s1 + s2);
        EXPECT_EQ(aim, expect) << c.name;
        EXPECT_EQ(drawsSince(seed), (c.coin >= 0 ? 1 : 0) + (c.kind == 2 ? 4 : 2)) << c.name;
    }
}

TEST_F(StrikeAim, ZoneAimToTheNearestMateAhead) {
    // Midfield (x' = -4488 is already midfield): the team-mate nearest a point
    // 2048-2559 ahead is aimed at, 512-1535 beyond him; in the own half an aim
    // 64 or more off the heading falls back to the heading. Mate 7 is the only
    // other one the search may take.
    struct Case {
        const char* name;
        float x;
        float mateX, mateZ;  // from the person
        int kind;            // 0 the mate, 1 the heading
    };
    const Case cases[] = {
        {"own half, the mate ahead", -4488.0f, 2300.0f, 0.0f, 0},
        {"own half, the mate behind: the heading", -4488.0f, -2000.0f, 1000.0f, 1},
        {"the other half: the mate behind all the same", 1000.0f, -2000.0f, 1000.0f, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        for (int i = 2; i <= 11; ++i)
            if (i != kP && i != 7) mtPersons[i].actionState = ACT_44_THROW_IN;  // out of the search
        PersonRecord& p = place(kP, c.x, 0.0f, 0, 0, 0);
        p.refDir = 0;
        place(7, c.x + c.mateX, c.mateZ, 0, 0, 0);
        geometry();
        ballPath(c.x + 100.0f, 0.0f);
        mtSetRandomSeed(33);
        mtRandom(512);
        const int32_t r = mtRandom(1024);
        const int32_t h = mtRandomSpread(4096);
        mtSetRandomSeed(33);
        const uint16_t aim = actStrikeAim(kP);
        if (c.kind == 0) {
            EXPECT_EQ(aim, from(p, c.x + c.mateX + float(r + 512), c.mateZ)) << c.name;
            EXPECT_EQ(drawsSince(33), 2) << c.name;
        } else {
            EXPECT_EQ(aim, uint16_t(h)) << c.name;
            EXPECT_EQ(drawsSince(33), 4) << c.name;
        }
    }
}

// The shot's aim. Person 5 attacks +x; the ball's path is level at the
// strike frame 8.
TEST_F(StrikeAim, GoalAimByPlaceAndBall) {
    struct Case {
        const char* name;
        float x, z;
        float bx, bz;  // the ball at the frame
        float tx, tz;  // the point aimed at, from the ball
    };
    const Case cases[] = {
        {"own half: the middle of the goal", -1.0f, 3000.0f, 0.0f, 2000.0f, 13513.0f, 0.0f},
        {"midfield, ball 896 out: the middle", 5000.0f, 3000.0f, 6000.0f, 896.0f, 13513.0f, 0.0f},
        {"midfield, ball 895 out: straight down his line", 5000.0f, 3000.0f, 6000.0f, 895.0f, 13513.0f, 3000.0f},
        {"a ball in the mouth: aimed past it, down his line", 12000.0f, 300.0f, 13338.0f, 500.0f, 13594.0f, 300.0f},
        {"in the mouth 938 out: past it, at the middle", 12000.0f, 300.0f, 13338.0f, 938.0f, 13594.0f, 0.0f},
        {"at the mouth's depth: the goal line", 12000.0f, 300.0f, 13337.0f, 500.0f, 13513.0f, 300.0f},
        {"in the mouth but wide: the goal line", 12000.0f, 300.0f, 13338.0f, 939.0f, 13513.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = place(kP, c.x, c.z, 0, 0, 0);
        p.refDir = 32768;  // never toward the goal: no corner is tried
        geometry();
        levelBallAt(c.bx, -28.0f, c.bz, 0, 3000);
        mtSetRandomSeed(12);
        EXPECT_EQ(actGoalAim(kP, 8, 0), uint16_t(mtAngleTo(c.bx, c.bz, c.tx, c.tz))) << c.name;
        EXPECT_EQ(drawsSince(12), 0) << c.name;
    }
}

TEST_F(StrikeAim, GoalAimTakesTheFreeTargetNearestTheFacing) {
    // Deep in the attacking third, heading and facing at the goal, a low
    // ball: the middle first, then the corner nearer the facing (+z). An
    // opponent 22/256 off the lane (toward -z, clear of the +z corner's lane)
    // blocks it in the shot state (half-width 24) but not in another (20).
    struct Case {
        const char* name;
        uint8_t state;
        bool blocker;
        float blockerOff;  // in 1/256 turns off the lane to the middle
        int target;        // 0 middle, 1 the corner on the +z side
    };
    const Case cases[] = {
        {"a free lane: the middle", 38, false, 0.0f, 0},
        {"18 off the lane: blocked, the corner", 38, true, 18.0f, 1},
        {"22 off the lane, another state: the middle", 38, true, 22.0f, 0},
        {"22 off the lane, the shot state: the corner", 4, true, 22.0f, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        levelBallAt(10000.0f, -28.0f, 0.0f, 0, 3000);
        const uint16_t g = uint16_t(mtAngleTo(10000.0f, 0.0f, 13513.0f, 0.0f));
        // Facing a little toward the +z corner (angles grow toward -z).
        PersonRecord& p = place(kP, 9900.0f, 0.0f, uint16_t(g - 3 * 256), 0, 0);
        p.refDir = g;
        p.actionState = c.state;
        if (c.blocker) {
            const float a = c.blockerOff * 3.14159265f / 128.0f;  // toward -z
            place(kOpp, 10000.0f + 1500.0f * std::cos(a), -1500.0f * std::sin(a), 0, 0, 0);
        }
        geometry();
        mtSetRandomSeed(21);
        const float corner = float(640 + mtRandomSpread(224));
        mtSetRandomSeed(21);
        const uint16_t aim = actGoalAim(kP, 8, 0);
        EXPECT_EQ(aim, uint16_t(mtAngleTo(10000.0f, 0.0f, 13513.0f, c.target ? corner : 0.0f))) << c.name;
        EXPECT_EQ(drawsSince(21), 2) << c.name;
    }
}

TEST_F(StrikeAim, GoalAimOffTheMiddleByMode) {
    // Near goal with the heading at it but a high ball and the facing away:
    // no target is tried; pad-led mode 2 aims away from the person's side,
    // mode 1 the corner nearer the facing, the computer the far corner when
    // its sector is free.
    struct Case {
        const char* name;
        int mode;
        float z;
        float tzSign;  // the side of the aimed z
    };
    const Case cases[] = {
        {"mode 2 from the +z side: the -z half", 2, 500.0f, -1.0f},
        {"mode 2 from the -z side: the +z half", 2, -500.0f, 1.0f},
        {"mode 1, facing toward -z: the -z corner", 1, 500.0f, -1.0f},
        {"the computer from the +z side: the far corner", 0, 500.0f, -1.0f},
        {"the computer on the middle line: the -z corner", 0, 0.0f, -1.0f},
    };
    for (const Case& c : cases) {
        SetUp();
        levelBallAt(10000.0f, -600.0f, c.z, 0, 3000);  // high
        const uint16_t g = uint16_t(mtAngleTo(10000.0f, c.z, 13513.0f, 0.0f));
        PersonRecord& p = place(kP, 9900.0f, c.z, uint16_t(g + 60 * 256), 0, 0);  // 60 off, toward -z
        p.refDir = g;
        geometry();
        mtSetRandomSeed(40);
        const uint16_t aim = actGoalAim(kP, 8, c.mode);
        // Seen from the ball, a point on the -z side of the middle lies at a larger angle.
        const int16_t side = int16_t(uint16_t(aim - g));
        if (c.tzSign < 0) EXPECT_GT(side, 0) << c.name;
        else EXPECT_LT(side, 0) << c.name;
    }
}

}  // namespace
