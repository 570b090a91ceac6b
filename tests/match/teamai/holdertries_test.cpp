// The ball holder's tries in front of goal: the lob over a keeper off his
// line, the turn with the ball off the touch line, and the pass to a
// team-mate in the attacked third.
#include <gtest/gtest.h>

#include <cstring>

#include "match/actions/basic/geometry.h"
#include "match/control/queries/sector.h"
#include "match/core/ballowner.h"
#include "match/core/plans.h"
#include "match/teamai/forced.h"
#include "match/teamai/holdertries.h"
#include "support/holderpitch.h"
#include "support/passlanes.h"

namespace {

constexpr int kKeeper = 12;  // side 1's keeper, in the goal side 0 attacks (+x)

// Each test loops over a case table and calls the set-up itself for every case, so set-up has to
// restore whatever the previous case changed; gtest's own call before the test body is just one
// more reset.
class HolderTries : public ::testing::Test {
protected:
    MotionCtrl ctrl[MT_PERSONS]{};
    int holder = 5;
    void SetUp() override { reset(5); }
    void TearDown() override {
        // mtPersons outlives the fixture while ctrl is a member of it, so no motion pointer may be
        // left aimed at ctrl.
        for (PersonRecord& p : mtPersons) p.motion = nullptr;
        aiBehaviourReset();
        aiMoveCode[0] = aiMoveCode[1] = aiMoveCountdown[0] = aiMoveCountdown[1] = 0;
    }
    void reset(int h) {
        holder = h;
        holderPitchReset(ctrl, h);
        BallHolder = h;
        // The turn test expects code 0 and countdown 0 when no turn starts, which holds only if
        // both sides begin cleared.
        aiMoveCode[0] = aiMoveCode[1] = aiMoveCountdown[0] = aiMoveCountdown[1] = 0;
    }
    static void place(int i, float x, float z) {
        mtPersons[i].pos[0] = x;
        mtPersons[i].pos[2] = z;
    }
    // Call this after the last place(), which writes raw x and z only. The per-person geometry is
    // refreshed from index 1 up, and the sector cache is dropped so that no answer from earlier
    // positions survives.
    static void geometry() {
        for (int i = 1; i < MT_PERSONS; ++i) plRefreshPersonGeometry(i, 1);
        plSectorCacheReset();
    }
    PersonRecord& me() const { return mtPersons[holder]; }
};

TEST_F(HolderTries, LobFitsOnlyOverAKeeperOffHisLineAloneInTheLane) {
    // The case names put the goal line at x 13465: a keeper at 11929 is 1536 off it and counts as
    // out, one at 11930 is 1535 off and does not. The near limit is measured from the holder: 9768
    // - 9000 = 768 is enough room, 700 is not.
    struct Case {
        const char* name;
        float kx, kz;          // the keeper; the holder stands at (9000, 0)
        float dx, dz;          // a defender, x 0: none
        int want;
    };
    const Case cases[] = {
        {"keeper out, lane free", 11000, 0, 0, 0, 1},
        {"keeper 1536 off his line: out", 11929, 0, 0, 0, 1},
        {"keeper 1535 off his line: on it", 11930, 0, 0, 0, 0},
        {"keeper at the holder's feet", 9700, 0, 0, 0, 0},
        {"keeper 768 away: room to lift it", 9768, 0, 0, 0, 1},
        {"keeper out wide of the lane", 11000, 2500, 0, 0, 0},
        {"keeper out, just inside the lane's edge", 11000, 850, 0, 0, 1},
        {"a defender on the line behind him", 11000, 0, 12800, 100, 0},
        {"a defender beside the holder, off the lane", 11000, 0, 9000, 1500, 1},
        {"keeper behind the holder", 8000, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        place(holder, 9000.0f, 0.0f);
        place(kKeeper, c.kx, c.kz);
        if (c.dx != 0.0f) place(13, c.dx, c.dz);
        geometry();
        EXPECT_EQ(taiLobChance(holder), c.want) << c.name;
        TearDown();
    }
}

TEST_F(HolderTries, TurnStepTurnsARunningHolderOffTheTouchLineTowardGoal) {
    struct Case {
        const char* name;
        int holder;
        float x, z;
        // A full circle is 65536, with 0 along +x: 16384 faces -z, 32768 faces -x and 49152 faces
        // +z. So 60000 is 5536 short of +x, about 30 degrees.
        uint16_t facing;
        int32_t speed;
        uint8_t state;
        bool holds;
        bool blocker;     // an opponent in the turned lane
        int want;
    };
    const Case cases[] = {
        {"side 0 wing, facing the touch line", 5, 9000, -6000, 16384, 5000, 1, true, false, 1},
        {"side 0 far wing, facing the touch line", 5, 9000, 6000, 49152, 5000, 1, true, false, 1},
        {"side 1 wing, facing the touch line", 16, -9000, -6000, 16384, 5000, 1, true, false, 1},
        {"already running at the goal", 5, 9000, -6000, 60000, 5000, 1, true, false, 0},
        {"too slow for the turn", 5, 9000, -6000, 16384, 4095, 1, true, false, 0},
        {"fast enough at 4096", 5, 9000, -6000, 16384, 4096, 1, true, false, 1},
        {"dashing", 5, 9000, -6000, 16384, 5000, 3, true, false, 0},
        {"not holding the ball", 5, 9000, -6000, 16384, 5000, 1, false, false, 0},
        {"a defender where the turn goes", 5, 9000, -6000, 16384, 5000, 1, true, true, 0},
        {"central, facing back: the turn comes round", 5, 9000, -2000, 32768, 5000, 1, true, false, 1},
        {"central, facing across: the turn goes away", 5, 9000, -2000, 16384, 5000, 1, true, false, 0},
    };
    for (const Case& c : cases) {
        reset(c.holder);
        PersonRecord& h = me();
        place(holder, c.x, c.z);
        h.facing = c.facing;
        h.runSpeed = c.speed;
        h.actionState = c.state;
        // This has to follow reset(), which makes the case's holder the ball holder.
        if (!c.holds) BallHolder = 7;
        // 600 further along +x is goalward only for a side 0 holder, so a blocker case for side 1
        // would need the offset reversed.
        if (c.blocker) place(13, c.x + 600.0f, c.z);
        geometry();
        const int s = h.side & 1;
        EXPECT_EQ(taiTurnStep(holder), c.want) << c.name;
        EXPECT_EQ(aiMoveCode[s], c.want ? 5 : 0) << c.name << ": the quarter turn started";
        EXPECT_EQ(aiMoveCountdown[s] != 0, c.want == 1) << c.name;
        if (c.want) {
            // The turn steers toward the attacked goal's end of the pitch.
            const uint32_t q = aiQuarterTurnDir(holder);
            // The comparison is strict: a turn that leaves him as far from the goal direction as
            // he already was fails.
            EXPECT_LT(mtAngleDiff(q, h.oppGoalDir), mtAngleDiff(h.facing, h.oppGoalDir)) << c.name;
        }
        TearDown();
    }
}

// The pass into the attacked third from a holder at (6000, 0): only to a
// team-mate nearer the goal than the holder; one near the goal (within 6144)
// is queued for the shooting approach.
class AttackThirdPass : public PassLanes {
protected:
    void SetUp() override {
        PassLanes::SetUp();
        aiHolderLevel = 3;
        BallTouchTimer = 500.0f;
        place(kHolder, 6000.0f, 0.0f, 0);
        ball(6100.0f, 0.0f);
        BallHolder = kHolder;
    }
};

TEST_F(AttackThirdPass, PassesOnlyToAMateBetterPlacedTowardGoal) {
    struct Case {
        const char* name;
        // With the goal at (13465, 0), the holder at (6000, 0) is 7465 away. A mate at (10000,
        // 1000) is about 3606 away, inside 6144; one at (8300, 4500) is 6850 away, nearer than the
        // holder but outside it; one at (5000, 4000) is about 9363 away and gets no pass.
        float x, z;        // team-mate 9; x 0: nobody placed
        bool lock;
        int want;
        bool queued;
    };
    const Case cases[] = {
        {"mate near the goal: pass, shooting approach queued", 10000, 1000, false, 1, true},
        {"mate in the third, 6850 from goal: pass, nothing queued", 8300, 4500, false, 1, false},
        {"mate behind the holder: no pass", 5000, 4000, false, 0, false},
        {"nobody ahead", 0, 0, false, 0, false},
        {"pick locked", 10000, 1000, true, 0, false},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.x != 0.0f) place(9, c.x, c.z, 0);
        rate();
        if (c.lock) PassLockTimer[0] = 10;
        PersonRecord& h = mtPersons[kHolder];
        // Starting from plan 13 makes a refusal visible, as the plan must still be 13 afterwards,
        // while a pass replaces it with plan 10.
        h.plan = 13;
        h.aiPlanStep = 1;
        EXPECT_EQ(taiAttackThirdPass(kHolder), c.want) << c.name;
        if (c.want) {
            EXPECT_EQ(h.plan, PLAN_10_TARGET_PASS) << c.name;
            EXPECT_EQ(h.aiPlanStep, 1u) << c.name;
            EXPECT_EQ(h.aiTargetPerson, 9u) << c.name;
        } else {
            EXPECT_EQ(h.plan, PLAN_13_SHOOTING_APPROACH) << c.name << ": the plan stands";
        }
        // Checked in both directions: the first case queues person 9, so the second also fails if
        // that entry is still there.
        EXPECT_EQ(WallPassRecord[0][0].person == 9, c.queued) << c.name;
        // The lock is a global and this class adds no tear-down of its own, so it is released here
        // before another test can meet it.
        PassLockTimer[0] = 0;
    }
}

}  // namespace
