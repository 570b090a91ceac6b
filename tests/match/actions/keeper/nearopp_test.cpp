// The keeper's reaction to a ball near an attacker. One scene: keeper 1 at
// (-12000, 0) facing out, the ball 1000 from him running past his left
// within 400, the attacker (person 20, dribbling toward him) 500 off him to
// the side. Unchanged it is the step across of a keeper holding his line;
// each row moves one value across the threshold it is tested at.
#include <gtest/gtest.h>

#include <cmath>

#include "match/actions/keeper/family.h"
#include "match/actions/keeper/family_kit.h"
#include "match/actions/keeper/nearopp.h"
#include "match/core/ballowner.h"
#include "match/core/keeperbytes.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "support/keepers.h"

namespace {

constexpr float kX = -12000.0f;
constexpr float kPz = -400.0f;  // where the ball passes him at F(18)

class KeeperNearOpp : public KeepersTest {
protected:
    void SetUp() override {
        KeepersTest::SetUp();
        KeeperRuleFlag = 0;
        mtSetRandomSeed(7);
        taiSideActivePair[1][0] = 20;
        for (int i = 0; i < MT_PERSONS; ++i)
            if (i != 1 && i != 20) mtPersons[i].pos[2] = 20000.0f;  // far out of the way
    }
    struct Scene {
        float ballH = 28.0f;        // the ball's height
        int32_t speed = 0;          // the keeper's run speed
        uint16_t moveDir = 0;
        uint16_t guard = 0;
        int32_t topSpeed = 6400;    // R0 = topSpeed / 24 + 640 (aiSkill 0)
        uint8_t attackerState = 2;
        uint16_t attackerWant = 32768;
        float attackerZ = 400.0f;
        uint8_t lastToucher = 20;
    };
    PersonRecord& build(const Scene& s) {
        PersonRecord& k = place(1, kX, 0.0f, 0, s.moveDir, s.speed);
        k.actionState = GK_130_READY;
        k.actionStep = 0;
        k.gkGuardDir = s.guard;
        k.topSpeed = s.topSpeed;
        k.aiSkill = 0;
        k.gkBallThreat = 1;
        play(1, 0, 0.0f);
        PersonRecord& a = place(20, kX + 300.0f, s.attackerZ, 32768, 32768, 2000);
        a.actionState = s.attackerState;
        a.wantDir = s.attackerWant;
        play(20, 0, 30.0f);
        // The ball 1000 from him now, at (kX, kPz) in F(18) steps.
        const float bx = kX + 900.0f, bz = -436.0f;
        const uint16_t dir = uint16_t(mtAngleTo(bx, bz, kX, kPz));
        const float dx = kX - bx, dz = kPz - bz;
        ballPath(bx, bz, dir, std::sqrt(dx * dx + dz * dz) / float(gkkit::F(18)), s.ballH);
        LastToucherHistory[0] = s.lastToucher;
        BallHolder = BallOwner = 0;
        BallTouchTimer = 100.0f;
        KeeperRuleFlag = 0;
        geometry();
        return k;
    }
};

TEST_F(KeeperNearOpp, HoldingHisLineHeStepsAcrossOnlyWithoutAFlag) {
    struct Case {
        const char* name;
        Scene s;
        bool steps;
    };
    Scene base;
    auto with = [base](auto f) {
        Scene s = base;
        f(s);
        return s;
    };
    const Case cases[] = {
        {"the scene", base, true},
        // R0 = 8616 / 24 + 640 = 999 < 1000: still beyond; 8640 gives 1000.
        {"ball just beyond R0", with([](Scene& s) { s.topSpeed = 8616; }), true},
        {"ball within R0", with([](Scene& s) { s.topSpeed = 8640; }), false},
        // Flag 1: the ball at F(18) higher than 128.
        {"ball at 127", with([](Scene& s) { s.ballH = 127.0f; }), true},
        {"ball at 129", with([](Scene& s) { s.ballH = 129.0f; }), false},
        // Flag 32: running above 2048 more than 39 off the step's line.
        {"running at 2048", with([](Scene& s) { s.speed = 2048; }), true},
        {"running at 2049", with([](Scene& s) { s.speed = 2049; }), false},
        {"running at 2049 along the step", with([](Scene& s) {
             s.speed = 2049;
             s.moveDir = 16384 - 39 * 256;
             s.attackerWant = uint16_t(s.moveDir + 32768);
         }),
         true},
        // The attacker's wanted direction 105 or more off the keeper's run: he holds.
        {"attacker 105 off", with([](Scene& s) { s.attackerWant = 105 * 256; }), true},
        {"attacker 104 off", with([](Scene& s) { s.attackerWant = 104 * 256; }), false},
        {"attacker not dribbling", with([](Scene& s) { s.attackerState = 1; }), false},
    };
    for (const Case& c : cases) {
        PersonRecord& k = build(c.s);
        const int r = gkTryReactToShot(1, 0);
        if (c.steps) {
            EXPECT_EQ(r, 1) << c.name;
            EXPECT_EQ(k.actionState, GK_147_STEP_ACROSS) << c.name;
            EXPECT_EQ(k.actionStep, 128) << c.name;
            EXPECT_EQ(k.gkSaveMotion, 431) << c.name;
            EXPECT_EQ(k.gkQuickStart, 1) << c.name;
            // 2048 along his own goal's direction turned a quarter toward the ball.
            EXPECT_EQ(k.wantDir, 16384) << c.name;
            EXPECT_EQ(k.gkTargetX, int16_t(kX)) << c.name;
            EXPECT_EQ(k.gkTargetZ, -2048) << c.name;
            EXPECT_EQ(k.gkDiveSide, 1) << c.name;
        } else {
            // Another answer (none, or another save) but never the step across.
            EXPECT_FALSE(r == 1 && k.actionState == GK_147_STEP_ACROSS) << c.name;
        }
    }
}

// The gates that leave every ball alone.
TEST_F(KeeperNearOpp, GatesLeaveTheBallAlone) {
    struct Case {
        const char* name;
        void (*set)(PersonRecord& k, MotionCtrl& c);
        int k;
        int result;
    };
    const Case cases[] = {
        {"open play", [](PersonRecord&, MotionCtrl&) {}, 0, 1},
        {"not open play", [](PersonRecord&, MotionCtrl&) { mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK); }, 0, 0},
        {"he holds it", [](PersonRecord&, MotionCtrl&) { BallOwner = 1; }, 0, 0},
        {"he controls it", [](PersonRecord&, MotionCtrl&) { BallHolder = 1; }, 0, 0},
        {"the centre rule", [](PersonRecord&, MotionCtrl&) { KeeperRuleFlag = 1; }, 0, 0},
        {"lying before frame 40", [](PersonRecord&, MotionCtrl& c) { c.motionId = 650; c.frame = 39.0f; }, 0, 0},
        {"lying at frame 40", [](PersonRecord&, MotionCtrl& c) { c.motionId = 650; c.frame = 40.0f; }, 0, 1},
        {"lying, look-ahead 2", [](PersonRecord&, MotionCtrl& c) { c.motionId = 650; c.frame = 40.0f; }, 2, 0},
    };
    for (const Case& c : cases) {
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        PersonRecord& k = build(Scene{});
        c.set(k, ctrl[1]);
        EXPECT_EQ(gkTryReactToShot(1, c.k), c.result) << c.name;
    }
}

// A ball his own side played last with the attacker away from it: he goes
// for it only within (trunc(q) x i + 128) of the point, q = speed / G + 16
// at his walk (416 for i = 18 standing); the meeting point is written once
// that holds. The smother's run speed is what carries him to the point in
// the frames left, so a standing keeper dives at a ball near his feet only:
// farther off the low dive would need more than 3840, or more than he
// reaches from a stand.
TEST_F(KeeperNearOpp, LooseBallOnlyWithinHisRun) {
    struct Case {
        float pz;
        bool written;   // within his run: the meeting point is written
        bool smothers;  // the low smother starts
        int32_t speed = 0;
        float px = 0.0f;  // ahead of him along his run
    };
    const Case cases[] = {
        {-417.0f, false, false},  // beyond his run
        {-416.0f, true, false},   // within it, but the low dive cannot get there
        {-300.0f, true, false},   // more than 3840 for the low dive
        {-250.0f, true, false},   // more than he reaches from a stand
        {-200.0f, true, true},
        {-100.0f, true, true},
        // Running at 3500 he reaches more than 3840, but the low dive does not.
        {0.0f, true, false, 3500, 300.0f},
        {0.0f, true, true, 3500, 150.0f},
    };
    for (const Case& c : cases) {
        Scene s;
        s.lastToucher = 5;  // a team-mate
        s.attackerZ = 3000.0f;
        s.speed = c.speed;
        PersonRecord& k = build(s);
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            mtBall->predX[i] = kX + c.px;
            mtBall->predZ[i] = c.pz;
        }
        geometry();
        k.gkTargetX = 0;
        k.gkTargetZ = 1;
        KickLandingPoint[0] = gkkit::NO_LANDING;
        const int r = gkTryReactToShot(1, 0);
        EXPECT_EQ(k.gkTargetZ, c.written ? int32_t(c.pz) : 1) << c.px << ", " << c.pz;
        EXPECT_EQ(k.gkTargetX, c.written ? int16_t(kX + c.px) : 0) << c.px << ", " << c.pz;
        if (!c.smothers) {
            EXPECT_EQ(r, 0) << c.px << ", " << c.pz;
            EXPECT_EQ(k.actionState, GK_130_READY) << c.px << ", " << c.pz;
            continue;
        }
        // The ball on the ground near his feet: the low smother.
        EXPECT_EQ(r, 1) << c.px << ", " << c.pz;
        EXPECT_EQ(k.actionState, GK_145_FEET_DIVE) << c.px << ", " << c.pz;
        EXPECT_EQ(k.actionStep, 0) << c.px << ", " << c.pz;
        EXPECT_EQ(k.gkSaveMotion, 439) << c.px << ", " << c.pz;
        EXPECT_EQ(k.touchMode, 3) << c.px << ", " << c.pz;
        EXPECT_EQ(k.gkBallTouched, 0) << c.px << ", " << c.pz;
        EXPECT_EQ(k.gkQuickStart, 0) << c.px << ", " << c.pz;
        // In F(18) frames at that speed he covers the way to the ball, give
        // or take where the dive's hands are on him.
        const float covered = float(k.runSpeed) * float(gkkit::F(18)) / mtFrameRateFactor;
        EXPECT_NEAR(covered, std::hypot(c.px, c.pz), 64.0f) << c.px << ", " << c.pz;
    }
}

}  // namespace
