// A scripted shot on the generated motion bank: the pad holds the shot
// button while the ball holder charges, the buffered shot goes when the
// button is released, the drive plays to its event frame and the ball
// leaves toward the goal at a speed within the shot's range.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cmath>

#include "match/actions/ballcontact.h"
#include "match/ai/plans/plan.h"
#include "match/ai/plans/planshoot.h"
#include "match/actions/command/bufferedkick.h"
#include "match/actions/common/shared.h"
#include "match/actions/shot/shotaim.h"
#include "match/actions/shot/shotstate.h"
#include "match/control/padcommand.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/squad.h"
#include "match/teamai/strikecalls.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"
#include "support/motiondata.h"
#include "support/strikedistance.h"

namespace {

class ScriptedShot : public MotionData {
protected:
    MotionCtrl motion{};
    MotionCtrl keeperMotion{};
    PersonRecord* p = nullptr;
    void SetUp() override {
        boot(generatedMotionFiles());
        for (int slot = 0; slot < 4; slot++) load(slot);
        mtPersonsReset();
        mtAssignPersonSides();
        ballStateReset();
        ballOwnerReset();
        mtFillFrameStepTable();
        mtRateByte = 60;
        mtSquadReset();
        mtRandomReset();
        taiStrikeInterimReset();
        taiStrikeInterim.strikeAccepts = strikeByDistance;  // strikes meet the ball by its distance at the frame
        for (auto& pair : taiSideActivePair) pair[0] = pair[1] = 255;
        p = &mtPersons[5];
        p->motion = &motion;
        sysMotionStart(&motion, 17, 0);
        mtPersonSquad(p)->ability[4] = (86u << 14) | (93u << 7) | 72u;  // accuracy 80, technique 90, power 60
        mtPersonSquad(p)->ability[7] = 1u << 23;                       // no vertical-speed error
        p->pos[0] = 8000.0f;
        p->facing = p->moveDir = 0;
        p->runSpeed = 2000;
        p->topSpeed = 6400;
        p->actionState = ACT_1_RUN;
        p->resumeState = ACT_4_SHOT;  // the shot command came during the run
        p->controlByte = 0;
        // The keeper on the pitch 1000 aside on his line: within his dive of
        // the middle, so the goal is not open and the shot is aimed.
        keeperMotion.active = 1;
        mtPersons[12].motion = &keeperMotion;
        mtPersonSquad(&mtPersons[12])->usable = 1;
        mtPersons[12].actionState = ACT_0_STAND;
        mtPersons[12].pos[0] = 13300.0f;
        mtPersons[12].pos[2] = 1000.0f;
        ballPlace(8100.0f, 0.0f);
        for (int i = 0; i < BALL_PREDICT_STEPS; i++) {
            mtBall->predX[i] = 8100.0f;
            mtBall->predY[i] = mtBall->pos[1];
            mtBall->predZ[i] = 0.0f;
        }
        BallHolder = 5;
        // His last touch 16 frames ago: past his reaction time after it, and
        // too recent for a first-time volley at the ball (which our motion
        // bank's ground-level contact points would let meet a ball at rest).
        BallTouchTimer = 16.0f;
        ForcedDirCode = 0x10;  // aimed at the near post
        mtSetRandomSeed(0x5EED5EEDu);
    }
    void TearDown() override {
        p->motion = nullptr;
        mtPersons[12].motion = nullptr;
        mtRateByte = 0;
        ForcedDirCode = 0;
        sysMotionBankReset();
    }
};

TEST_F(ScriptedShot, BallLeavesTowardTheGoalAtTheLaunchSpeed) {
    int charged = -1, struck = -1;
    float strikeFrame = -1.0f;
    int strikeStep = -1;
    for (int frame = 0; frame < 240 && struck < 0; frame++) {
        p->heldWord = frame < 3 ? 0x8000u : 0;  // three frames of the shot button
        for (int i = 1; i < MT_PERSONS; i++) plRefreshPersonGeometry(i, 1);
        if (p->resumeState != MT_RESUME_NONE) {
            actChargeKickPower(5);
            if (actPrepareBufferedKick(5)) charged = frame;
        }
        if (p->actionState == ACT_4_SHOT) {
            const float before = motion.frame;
            const int stepBefore = p->actionStep;
            actShotState(5);
            if (struck < 0 && mtBall->speed > 0) {
                struck = frame;
                strikeFrame = before;
                strikeStep = stepBefore;
            }
        }
        sysMotionStep(&motion);
        BallTouchTimer += 1.0f;
    }
    // The shot waits while the button is held: 16, 32 and 48 are below 64.
    ASSERT_EQ(charged, 3);
    EXPECT_EQ(p->kickPower, 48);
    ASSERT_GT(struck, charged);
    // The drive of a ball straight ahead, with a gauge below 56.
    EXPECT_EQ(motion.motionId, 240);
    // The turning drive's step strikes at frame 16, the motion's event.
    EXPECT_EQ(strikeStep, 34);
    EXPECT_NEAR(strikeFrame, 16.0f, motion.speed);
    // The launch: the stored power of a jogging drive, 272 + 0..7, from the shooter.
    EXPECT_GE(p->strikeSpeed, 272);
    EXPECT_LE(p->strikeSpeed, 279);
    // The launch keeps every shot within its speed range.
    EXPECT_GE(mtBall->speed, 8192);
    EXPECT_LE(mtBall->speed, 45056);
    EXPECT_EQ(LastToucherHistory[0], 5);
    EXPECT_EQ(BallHolder, 0);
    // 5465 from goal and the keeper farther: a shot from middle range (code 6).
    EXPECT_EQ(LastKickKind, 6);
    // Toward the goal: the direction runs within the spread of the aimed
    // point on the goal line. E = (99 - 60) x 16 + 1024 + (18 - 3) x the turn.
    const uint32_t aim = mtAngleTo(8100.0f, 0.0f, 13481.0f, float(p->strikeDir));
    const int32_t e = 624 + 1024 + 15 * int32_t(p->stateAux);
    EXPECT_LE(mtAngleDiff(mtBall->dir, aim), uint32_t(e)) << "dir " << mtBall->dir << " aim " << aim;
    EXPECT_LT(p->strikeDir, 0);  // the near post of the left command
    // Seen from the ball the goal mouth (posts at +-939 plus the spread) holds the shot.
    const double a = double(int16_t(mtBall->dir)) * 3.14159265358979 / 32768.0;
    const double zAtLine = -std::tan(a) * (13465.0 - 8100.0);
    EXPECT_LT(std::fabs(zAtLine), 939.0 + 5365.0 * std::tan(double(e) * 3.14159265358979 / 32768.0));
}

// The shot choice starts each shot at a frame j and asks the strike test
// for a meeting that many frames before the frame it times the contact to;
// the strike test times the foot to the motion's event and the shot state
// launches at that frame. The generated bank puts each shot's event there:
// a later event would make the test time the foot to a meeting the played
// motion reaches early, and refuse a runner behind his ball.
TEST_F(ScriptedShot, EachShotMotionsEventFallsOnTheFrameTheShotChoiceTimes) {
    struct Case {
        int motion, contact;  // the start frame plus the strike frames of the choice
    };
    const Case cases[] = {
        {238, 16}, {240, 16}, {241, 16}, {245, 16}, {247, 16}, {249, 16},  // the drives and curled shots
        {246, 16}, {250, 16}, {251, 16}, {258, 16},                        // the direct volleys
        {234, 16}, {252, 16}, {585, 16}, {691, 16},                        // the turning shots at a higher ball
        {239, 24}, {587, 24},                                              // the long drive
        {204, 10},                                                         // the chip
    };
    for (const Case& c : cases) {
        const MotionHeader* h = sysMotionGetHeader(c.motion);
        ASSERT_NE(h, nullptr) << c.motion;
        EXPECT_EQ(int(h->eventFrame) * 2, c.contact) << c.motion;
        EXPECT_GT(sysMotionLength(c.motion), c.contact + 4) << c.motion << ": the follow-through runs past it";
    }
}

// A computer holder in front of goal whom the shooting plan has asked for
// the shot (plan 13 at its shot step, run each frame) strikes it, even with
// a dribble-move alteration left from an earlier on-ball move; the shot
// turns into the dribble move only while the move button (0x4000) is held
// as it starts.
TEST_F(ScriptedShot, AComputerShotAskedForStrikesUnlessTheMoveButtonIsHeld) {
    struct Case {
        const char* name;
        uint8_t alterBefore;  // the alteration the person carries into the shot
        uint32_t held;        // held besides the plan's shot bit
        bool strikes;
    };
    const Case cases[] = {
        {"plain request", 0, 0, true},
        {"leftover dribble move from a drag-back", 3, 0, true},
        {"move button held at the start", 0, 0x4000u, false},
        {"move button held, leftover move", 3, 0x4000u, false},
    };
    for (const Case& c : cases) {
        SetUp();
        p->controlByte = 2;  // left to the computer
        p->kickAlter = c.alterBefore;
        p->plan = 13;
        p->aiPlanStep = 12;
        aiPlanAge[0] = 0;
        int struck = -1;
        bool moved = false;
        for (int frame = 0; frame < 90 && struck < 0 && !moved; frame++) {
            for (int i = 1; i < MT_PERSONS; i++) plRefreshPersonGeometry(i, 1);
            aiPlan13(5);
            ASSERT_EQ(p->aiPlanStep, 12u) << c.name;
            p->heldWord |= c.held;  // the plan's run command sets the held word afresh
            if (p->resumeState != MT_RESUME_NONE) {
                actChargeKickPower(5);
                actPrepareBufferedKick(5);
            }
            if (p->actionState == ACT_4_SHOT) actShotState(5);
            if (mtBall->speed > 0) struck = frame;
            moved = p->actionState == ACT_64_DRIBBLE_MOVE;
            sysMotionStep(&motion);
            BallTouchTimer += 1.0f;
        }
        EXPECT_EQ(struck >= 0, c.strikes) << c.name;
        EXPECT_EQ(moved, !c.strikes) << c.name << ": the dribble move instead of the shot";
        if (c.strikes) {
            EXPECT_EQ(LastToucherHistory[0], 5) << c.name;
            EXPECT_EQ(p->kickAlter, 0) << c.name;
        } else {
            EXPECT_EQ(p->kickAlter, 3) << c.name;
            EXPECT_EQ(mtBall->speed, 0) << c.name;
        }
        TearDown();
    }
    SetUp();
}

}  // namespace
