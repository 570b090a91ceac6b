// The goalkeeper's ready state: who may stay in it, its sweeper and shot
// tests at their thresholds, its mode changes, the target's line in front of
// the goal and the take-over of a team-mate's ball.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/actions/keeper/family.h"
#include "match/actions/keeper/ready.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "support/keepers.h"

namespace {

class KeeperReady : public KeepersTest {
protected:
    // The keeper in ready at (x, z) with his reference point at (rx, rz).
    PersonRecord& ready(int i, float x, float z, int32_t rx, int32_t rz, uint8_t mode) {
        PersonRecord& k = place(i, x, z, mtPersons[i].refDir, mtPersons[i].refDir, 0);
        k.actionState = GK_130_READY;
        k.gkReadyMode = mode;
        k.stateWordA = rx;
        k.stateWordB = rz;
        geometry();
        return k;
    }
};

// Only the two keepers stay: any other person, or a keeper marked to receive
// a pass, stands (state 7) on the next handler call.
TEST_F(KeeperReady, OnlyAKeeperInTheKeeperSlotStays) {
    struct Case {
        int person;
        uint8_t formationPos;
        bool stays;
    };
    for (const Case c : {Case{5, 0, false}, Case{20, 0, false}, Case{1, 9, false}, Case{12, 0, true}, Case{1, 0, true}}) {
        PersonRecord& p = mtPersons[c.person];
        p.actionState = GK_130_READY;
        p.formationPos = c.formationPos;
        gkState130Ready(c.person);
        EXPECT_EQ(p.actionState, c.stays ? GK_130_READY : 7) << c.person << " flag " << int(c.formationPos);
        EXPECT_EQ(p.touchMode, 1);
        EXPECT_EQ(p.resumeState, MT_RESUME_NONE);
    }
}

// The sweeper test at its limits: 3584 (4096 when wide) from the goal centre,
// an opponent within 4608, a throw of his own side inside 4096 of the guard point.
TEST_F(KeeperReady, MaySweepAtItsThresholds) {
    struct Case {
        const char* name;
        float x;
        int wide;
        float oppGap;  // the nearest opponent this far to his side
        uint16_t touchKind;
        bool ours;
        int32_t guardDist;
        uint32_t ballDist;
        uint8_t sweeps;
    };
    const Case cases[] = {
        {"at 3584 from goal", -13465.0f + 3584.0f, 0, 6000.0f, 0, false, 0, 14000, 1},
        {"past 3584 from goal", -13465.0f + 3585.0f, 0, 6000.0f, 0, false, 0, 14000, 0},
        {"wide allows 4096", -13465.0f + 4096.0f, 1, 6000.0f, 0, false, 0, 14000, 1},
        {"past 4096 wide", -13465.0f + 4097.0f, 1, 6000.0f, 0, false, 0, 14000, 0},
        {"opponent at 4608", -12000.0f, 0, 4608.0f, 0, false, 0, 14000, 1},
        {"opponent inside 4608", -12000.0f, 0, 4607.0f, 0, false, 0, 14000, 0},
        {"own throw near the point", -12000.0f, 0, 6000.0f, 11, true, 4095, 3000, 1},
        {"own throw too far", -12000.0f, 0, 6000.0f, 11, true, 4096, 3000, 0},
        {"their throw", -12000.0f, 0, 6000.0f, 11, false, 100, 3000, 0},
        {"ball within 13465, nobody holds", -12000.0f, 0, 6000.0f, 0, false, 0, 13465, 0},
    };
    for (const Case& c : cases) {
        place(12, c.x, c.oppGap, 32768, 32768, 0);
        PersonRecord& k = place(1, c.x, 0.0f, 0, 0, 0);
        for (int i = 13; i <= 22; ++i) place(i, 9000.0f, 8000.0f, 0, 0, 0);
        mtBall->pos[0] = 0.0f;
        mtBall->pos[2] = 0.0f;
        geometry();
        mtBall->touchKind = c.touchKind;
        LastToucherHistory[0] = c.ours ? 4 : 15;
        k.ballDist = c.ballDist;
        EXPECT_EQ(gkMaySweep(1, c.wide, c.guardDist), c.sweeps) << c.name;
    }
}

// The rush at a shot: a landing point on or behind -13401, or a struck ball
// still in front of -13593 within 6144 (2048 with a near opponent).
TEST_F(KeeperReady, ShouldRushShotAtItsThresholds) {
    struct Case {
        const char* name;
        int32_t landX;
        uint16_t touchKind;
        float predX;
        uint32_t ballDist;
        int fresh;
        uint16_t shot;
        int rush;
    };
    const Case cases[] = {
        {"lands at -13401", -13401, 0, -12000.0f, 9000, 0, 1, 1},
        {"lands at -13400", -13400, 0, -12000.0f, 9000, 0, 1, 0},
        {"struck, at -13593", 32767, 4, -13593.0f, 6144, 0, 1, 1},
        {"struck, behind -13593", 32767, 4, -13594.0f, 6144, 0, 1, 0},
        {"struck, 6145 away", 32767, 4, -12000.0f, 6145, 0, 1, 0},
        {"not struck", 32767, 1, -12000.0f, 3000, 0, 1, 0},
        {"struck, 2048 away", 32767, 4, -12000.0f, 2048, 0, 1, 1},
        {"fresh guard", -13401, 4, -12000.0f, 3000, 1, 1, 0},
        {"no shot on target", -13401, 4, -12000.0f, 3000, 0, 0, 0},
    };
    taiSideActivePair[1][0] = 20;  // the opposing active man far up the pitch
    for (const Case& c : cases) {
        PersonRecord& k = ready(1, -12500.0f, 0.0f, 0, 0, 1);
        BallLandingPoint[0] = c.landX;
        mtBall->touchKind = c.touchKind;
        mtBall->predX[0] = c.predX;
        k.ballDist = c.ballDist;
        k.gkShotOnTarget = c.shot;
        EXPECT_EQ(gkShouldRushShot(1, c.fresh), c.rush) << c.name;
    }
    // The mirror keeper reads his own end.
    PersonRecord& k = ready(12, 12500.0f, 0.0f, 0, 0, 1);
    k.gkShotOnTarget = 1;
    BallLandingPoint[0] = 13401;
    EXPECT_EQ(gkShouldRushShot(12, 0), 1);
    BallLandingPoint[0] = -13401;
    mtBall->touchKind = 0;
    EXPECT_EQ(gkShouldRushShot(12, 0), 0);
}

// Mode changes at their distances. Outside open play he guards his stored
// point (the hold flag is set); in open play standing high he does not.
// Standing still, a point is in his reach only nearer than the reach
// itself (39 of 40 is, 40 is not); the run to his reference and the
// sweeper's approach take a short step whose reach is 32 whatever the
// asked one (31 is in, 32 is not).
TEST_F(KeeperReady, ModesChangeAtTheirDistances) {
    struct Case {
        const char* name;
        uint8_t sequence;
        uint8_t mode;
        float gap;  // from the keeper to his reference point, along z
        uint16_t moveKind;
        uint8_t after;
    };
    const Case cases[] = {
        {"approach reaches the point", 7, GK_READY_APPROACH, 39.0f, 0, GK_READY_SETTLE},
        {"approach not there yet", 7, GK_READY_APPROACH, 40.0f, 0, GK_READY_APPROACH},
        {"approach of a sweeper stops", 7, GK_READY_APPROACH, 31.0f, 6, GK_READY_SWEEP_STOP},
        {"reference within 120", 1, GK_READY_TO_REFERENCE, 120.0f, 0, GK_READY_ENTER},
        {"reference past 120", 1, GK_READY_TO_REFERENCE, 121.0f, 0, GK_READY_RUN_REFERENCE},
        {"reference past 120, guarding it", 7, GK_READY_TO_REFERENCE, 121.0f, 0, GK_READY_ENTER},
        {"run reaches the reference", 1, GK_READY_RUN_REFERENCE, 31.0f, 0, GK_READY_TO_REFERENCE},
        {"run not there yet", 1, GK_READY_RUN_REFERENCE, 32.0f, 0, GK_READY_ENTER},
        {"settle drifts off the point", 7, GK_READY_SETTLE, 61.0f, 0, GK_READY_APPROACH},
        {"settle on the point", 7, GK_READY_SETTLE, 60.0f, 0, GK_READY_SETTLE},
    };
    for (const Case& c : cases) {
        mtSetSeqState(SEQ_1_SITUATION, c.sequence);
        // Standing at -8000 he is out of his area: in open play nothing holds
        // him to the stored point.
        PersonRecord& k = ready(1, -8000.0f, 0.0f, -8000, int32_t(c.gap), c.mode);
        k.gkMoveKind = c.moveKind;
        k.modeTimer = 5;
        gkState130Ready(1);
        EXPECT_EQ(k.gkReadyMode, c.after) << c.name;
    }
}

// The target never lies behind a line 80 in front of the goal line, at
// either end.
TEST_F(KeeperReady, TargetStaysInFrontOfTheGoalLine) {
    mtSetSeqState(SEQ_1_SITUATION, SIT_7_SCRIPTED_STOPPAGE);  // he guards his stored point
    struct Case {
        int keeper;
        float x;
        int32_t refX;
        float targetX;
    };
    for (const Case c : {Case{1, -13000.0f, -13600, -13385.0f}, Case{12, 13000.0f, 13600, 13385.0f},
                         Case{1, -13000.0f, -13300, -13300.0f}}) {
        PersonRecord& k = ready(c.keeper, c.x, 100.0f, c.refX, 200, GK_READY_HOLD);
        k.modeTimer = 3;
        gkState130Ready(c.keeper);
        EXPECT_FLOAT_EQ(k.targetX, c.targetX) << c.keeper << " " << c.refX;
        EXPECT_EQ(k.stateWordA, int32_t(c.targetX));
        EXPECT_FLOAT_EQ(k.targetZ, 200.0f);
    }
}

// A team-mate dribbling the ball at the keeper with the ball 20 frames ahead
// behind the goal line: within 640 the keeper takes it over (the mate waits
// out of the way in state 24 step 7, the ball is pushed on); farther the
// mate keeps it.
TEST_F(KeeperReady, TakesTheBallOverFromAMateNearTheLine) {
    struct Case {
        float mateGap;
        bool takes;
    };
    for (const Case c : {Case{300.0f, true}, Case{639.0f, true}, Case{641.0f, false}}) {
        PersonRecord& k = ready(1, -13000.0f, 0.0f, -13000, 0, GK_READY_APPROACH);
        PersonRecord& m = place(3, -13000.0f, c.mateGap, 32768, 32768, 2000);
        ballPath(-13000.0f, 200.0f, 32768, 48.0f);
        geometry();
        BallOwner = BallHolder = 3;
        LastToucherHistory[0] = 3;
        m.actionState = ACT_64_DRIBBLE_MOVE;
        k.gkShotOnTarget = 1;
        k.gkBallThreat = 0;
        gkState130Ready(1);
        if (c.takes) {
            EXPECT_EQ(k.actionState, ACT_65_CLEAR_OTHER_KIND) << c.mateGap;
            EXPECT_EQ(m.actionState, ACT_24_MOVING) << c.mateGap;
            EXPECT_EQ(m.actionStep, 7) << c.mateGap;
            EXPECT_EQ(m.stateTimer, 16) << c.mateGap;
            EXPECT_EQ(BallOwner, 0) << "the push on frees the ball";
        } else {
            EXPECT_EQ(k.actionState, GK_130_READY) << c.mateGap;
            EXPECT_EQ(m.actionState, ACT_64_DRIBBLE_MOVE) << c.mateGap;
        }
    }
}

}  // namespace
