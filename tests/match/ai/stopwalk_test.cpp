// The stoppage walk: when a waiting person leaves the positioning state, and
// how he faces across the pitch when walking at his own near post.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/core/behaviours.h"
#include "match/setpiece/taker.h"
#include "match/core/later.h"

#include "match/ai/positioning.h"
#include "match/core/angles.h"
#include "match/core/frame.h"
#include "match/core/openplay.h"
#include "match/core/seqstate.h"
#include "match/core/sharedwords.h"
#include "match/core/situation.h"
#include "match/core/ball.h"
#include "match/setpiece/cornerpos.h"
#include "teamfixture.h"

namespace {

class StopWalkTest : public TeamPitch {
protected:
    void SetUp() override {
        TeamPitch::SetUp();
        // A free kick of an earlier match leaves its wall behind: nobody stands in one here.
        for (uint8_t& m : WallList) m = 255;
        WallSize = 0;
    }
};

TEST_F(StopWalkTest, LeavingTheStoppage) {
    struct Case {
        const char* name;
        uint8_t situation;
        uint16_t step;
        int behaviour, behaviourSub;
        float x;
        uint8_t mark, kicker;
        int left, afterBehaviour;
    };
    const Case cases[] = {
        {"open play walking", 1, 5, 36, 0, 0.0f, 0, 255, 1, 36},
        {"open play step 18", 1, 18, 36, 0, 0.0f, 0, 255, 1, 36},
        {"open play waits at 19", 1, 19, 36, 0, 0.0f, 9, 255, 0, 36},
        {"open play waits at 20", 1, 20, 36, 0, 0.0f, 9, 255, 0, 36},
        {"open play step 21", 1, 21, 36, 0, 0.0f, 0, 255, 1, 36},
        {"open play waits at 30", 1, 30, 36, 0, 0.0f, 9, 255, 0, 36},
        {"corner runner inside", 3, 5, 3, 4, 13337.0f, 0, 255, 1, 3},
        {"corner runner outside", 3, 5, 3, 4, 13338.0f, 0, 255, 0, 3},
        {"corner runner other step", 3, 5, 3, 5, 0.0f, 0, 255, 0, 3},
        {"marker leaves to mark", 2, 5, 36, 0, 0.0f, 9, 255, 1, 39},
        // A marker walking back onto the pitch gets there first.
        {"marker over the goal line walks on", 4, 20, 36, 0, 0.0f, 9, 255, 0, 36},
        {"marker off the pitch walks on", 4, 30, 36, 0, 0.0f, 9, 255, 0, 36},
        {"marker waiting leaves to mark", 4, 19, 36, 0, 0.0f, 9, 255, 1, 39},
        {"no mark stays", 2, 5, 36, 0, 0.0f, 0, 255, 0, 36},
        {"taker stays", 2, 5, 36, 0, 0.0f, 9, 16, 0, 36},
        {"goal kick stays", 9, 5, 36, 0, 0.0f, 9, 255, 0, 36},
        {"situation 12 stays", 12, 5, 36, 0, 0.0f, 9, 255, 0, 36},
    };
    for (const Case& c : cases) {
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        SetPieceKicker = c.kicker;
        SetPiecePartner = 255;
        stand(16, c.x, 0.0f);
        PersonRecord& p = mtPersons[16];
        p.actionState = ACT_253_STOPPAGE_STAND;
        p.actionStep = c.step;
        p.behaviour = uint8_t(c.behaviour);
        p.behaviourSub = uint8_t(c.behaviourSub);
        p.markTarget = c.mark;
        p.aiTargetPerson = 0;
        EXPECT_EQ(aiStoppageLeave(16), c.left) << c.name;
        EXPECT_EQ(p.actionState, c.left ? 7 : 253) << c.name;
        EXPECT_EQ(p.behaviour, c.afterBehaviour) << c.name;
        if (c.afterBehaviour == 39) {
            EXPECT_EQ(p.aiTargetPerson, 9u) << c.name;
        }
    }
}

TEST_F(StopWalkTest, WalkingAtTheOwnNearPostTurnsAcross) {
    struct Case {
        int person;
        float z;
        int16_t off;       // movement direction off the line to the post
        uint16_t facing;
        uint16_t want;
    };
    const Case cases[] = {
        {3, -3000.0f, 0, 0, 512},            // left of the axis: toward 16384
        {3, 3000.0f, 0, 0, uint16_t(-512)},  // right: toward 49152
        {3, 3000.0f, 7 * 256, 0, uint16_t(-512)},
        {3, 3000.0f, 8 * 256, 0, 0},          // not walking at the post
        {16, -3000.0f, 0, 16000, 16384},      // the other side's own goal is at +x
    };
    for (const Case& c : cases) {
        stand(c.person, c.person > 11 ? 10000.0f : -10000.0f, c.z);
        PersonRecord& p = mtPersons[c.person];
        const float s = c.person > 11 ? -1.0f : 1.0f;
        p.moveDir = uint16_t(mtAngleTo(p.pos[0], p.pos[2], -13465.0f * s, c.z < 0.0f ? -939.0f : 939.0f) + c.off);
        p.facing = c.facing;
        aiStoppageFaceAcross(c.person);
        EXPECT_EQ(p.facing, c.want) << c.person << " " << c.z << " " << c.off;
    }
}

TEST_F(StopWalkTest, TargetOutOfTheNetAndToTheCornerFlag) {
    struct Case {
        const char* name;
        uint8_t situation;
        float x, z;
        bool kicker;
        float tx, tz;
    };
    const Case cases[] = {
        {"in the net at +x", SIT_2_FREE_KICK, 13600.0f, 1000.0f, false, 12953.0f, 1000.0f},
        {"in the net at -x", SIT_3_THROW_IN, -13497.0f, -2343.0f, false, -12953.0f, -2343.0f},
        {"goal kick taker in the net", SIT_9_GOAL_KICK, 13600.0f, 0.0f, true, 13209.0f, 0.0f},
        {"goal kick others in the net", SIT_9_GOAL_KICK, -13600.0f, 0.0f, false, -8729.0f, 0.0f},
        // Not in the net: the throw-in's own place, goal-side of the man he marks.
        {"beside the net goes to his throw-in place", SIT_3_THROW_IN, 13600.0f, 2344.0f, false, 2000.0f, 2600.0f},
        {"on the line goes to his throw-in place", SIT_3_THROW_IN, 13496.0f, 0.0f, false, 2000.0f, 2600.0f},
        {"corner taker to the flag", SIT_4_CORNER, 9000.0f, -7000.0f, true, 0.98f * 13465.0f, -8713.0f},
    };
    BallOutX = 13465.0f;
    BallOutZ = -8000.0f;
    stand(5, 1744.0f, 2600.0f);  // the man he marks; his own goal is at +x
    for (const Case& c : cases) {
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        SetPieceKicker = c.kicker ? 16 : 255;
        stand(16, c.x, c.z);
        PersonRecord& p = mtPersons[16];
        p.behaviour = BEH_39_MARK;
        p.aiTargetPerson = 5;
        p.targetX = 500.0f;
        p.targetZ = 600.0f;
        aiStoppageTarget(16, 1);
        EXPECT_FLOAT_EQ(p.targetX, c.tx) << c.name;
        EXPECT_FLOAT_EQ(p.targetZ, c.tz) << c.name;
    }
    // Unforced, only in the person's own think frame.
    mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
    SetPieceKicker = 255;
    stand(16, 13600.0f, 0.0f);
    PersonRecord& p = mtPersons[16];
    int moved = 0;
    for (int frame = 0; frame < 22; frame++) {
        mtFrameCounter = uint32_t(frame);
        p.targetX = 500.0f;
        aiStoppageTarget(16, 0);
        if (p.targetX != 500.0f) moved++;
    }
    EXPECT_EQ(moved, 1);
}

// At a corner the near-post defender's job gives the point he walks to: the
// post on the ball's side, whatever point his last action left him (a chase
// after the ball to the flag kept him there, by the corner spot, and the
// corner waited for good for the spot to clear).
TEST_F(StopWalkTest, NearPostDefenderAtACornerWalksToThePost) {
    mtSetSeqState(SEQ_1_SITUATION, SIT_4_CORNER);
    SetPieceKicker = 3;
    SetPiecePartner = 255;
    ballPlace(-13433.0f, -8665.0f);
    stand(16, -13459.0f, -7892.0f);
    PersonRecord& p = mtPersons[16];
    CornerPostDefenders[0] = 0;
    CornerPostDefenders[1] = 16;
    p.behaviour = BEH_1_CORNER_SETUP;
    p.behaviourSub = 4;
    p.targetX = -13449.0f;
    p.targetZ = -8713.0f;
    aiStoppageTarget(16, 1);
    EXPECT_FLOAT_EQ(p.targetX, -13369.0f);
    EXPECT_FLOAT_EQ(p.targetZ, -803.0f);
    EXPECT_EQ(p.behaviourSub, 4);
    EXPECT_EQ(p.markTarget, 0);
    CornerPostDefenders[1] = 0;
}

// While an injured player leaves (situation 15) the restart waiting to be
// taken places the others: its kind picks the placement its own situation
// uses; a kind with no placement (4, 7 and above) leaves the target alone.
// (The goal kick's placement reads the situation's own restart spot, so it
// is left out here.)
TEST_F(StopWalkTest, InjuryLeaveTargetByTheWaitingRestartKind) {
    struct Case {
        uint8_t kind, situation;  // situation 0: the target stays
    } cases[] = {{0, SIT_2_FREE_KICK}, {1, SIT_3_THROW_IN}, {2, SIT_4_CORNER}, {4, 0}, {9, 0}};
    BallOutX = 13465.0f;
    BallOutZ = -8000.0f;
    RestartPoint[0] = 6000.0f;
    RestartPoint[2] = -3000.0f;
    stand(5, 1744.0f, 2600.0f);
    SetPieceKicker = 7;
    SetPiecePartner = 255;
    // The corner taker walks to the flag: the corner placement reads his target as the spot.
    mtPersons[7].targetX = 0.98f * BallOutX;
    mtPersons[7].targetZ = -8857.0f;
    for (const Case& c : cases) {
        PersonRecord& p = mtPersons[16];
        float wantX = 500.0f, wantZ = 600.0f;
        if (c.situation) {
            mtSetSeqState(SEQ_1_SITUATION, c.situation);
            stand(16, 2000.0f, 1000.0f);
            p.behaviour = BEH_39_MARK;
            p.aiTargetPerson = 5;
            aiStoppageTarget(16, 1);
            wantX = p.targetX;
            wantZ = p.targetZ;
        }
        mtSetSeqState(SEQ_1_SITUATION, SIT_15_INJURED_LEAVES_SCENE);
        mtRestartKind = c.kind;
        stand(16, 2000.0f, 1000.0f);
        p.behaviour = BEH_39_MARK;
        p.aiTargetPerson = 5;
        p.targetX = 500.0f;
        p.targetZ = 600.0f;
        aiStoppageTarget(16, 1);
        EXPECT_FLOAT_EQ(p.targetX, wantX) << "kind " << int(c.kind);
        EXPECT_FLOAT_EQ(p.targetZ, wantZ) << "kind " << int(c.kind);
        if (c.situation) {
            EXPECT_FALSE(wantX == 500.0f && wantZ == 600.0f) << "kind " << int(c.kind) << " places";
        }
    }
    mtRestartKind = 0;
}

TEST_F(StopWalkTest, WalkAngleByTheRestartSpot) {
    mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
    SetPieceKicker = 5;
    pitch::ballStill(0.0f, 0.0f);
    RestartPoint[0] = RestartPoint[2] = 0.0f;  // the free kick's spot: where the ball lies
    stand(5, 0.0f, 0.0f);  // the kicker's spot is the ball
    struct Case {
        const char* name;
        float x, z, tx, tz;
        uint16_t want;
        int person;
        uint32_t result;  // 0xFFFFFFFF: the angle to the target (the sine table steps by 128)
    };
    const Case cases[] = {
        {"near the spot, near target", 1000.0f, 0.0f, 1000.0f, -300.0f, 0, 16, 0xFFFFFFFFu},
        {"away from the spot", 6000.0f, 0.0f, 6000.0f, -300.0f, 0, 16, 0},
        {"near the spot, far target", 1000.0f, 0.0f, 1000.0f, -5000.0f, 8192, 16, 8192},
        {"the kicker walks his way", 300.0f, 0.0f, 300.0f, -300.0f, 0, 5, 0},
    };
    for (const Case& c : cases) {
        PersonRecord& q = mtPersons[c.person];
        stand(c.person, c.x, c.z);
        q.targetX = c.tx;
        q.targetZ = c.tz;
        q.wantDir = c.want;
        const uint32_t want = c.result == 0xFFFFFFFFu ? mtAngleTo(c.x, c.z, c.tx, c.tz) : c.result;
        const uint32_t got = aiStoppageWalkAngle(c.person);
        EXPECT_LE(mtAngleDiff(got, want), 64u) << c.name << " got " << got;
        EXPECT_EQ(q.targetX, c.tx) << c.name;  // always restored
        EXPECT_EQ(q.targetZ, c.tz) << c.name;
    }
}

}  // namespace
