// The cover state: when it gives up (crowded, no last-man duty, a press slot
// keeps it on), the cover point on the way to the own goal from a free ball,
// and the goal-line limit of the point against a holder.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdint>

#include "match/actions/defend/cover.h"
#include "match/actions/handlers.h"
#include "match/actions/command/interpreter_kit.h"
#include "match/control/motion/personops.h"
#include "match/core/keeperbytes.h"
#include "match/core/level.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/press.h"
#include "match/teamai/cpucommand.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/teamai.h"
#include "support/oneperson.h"
#include "support/pitchplace.h"

namespace {

class Cover : public OnePersonTest {
protected:
    MotionCtrl others[2]{};
    void SetUp() override {
        OnePersonTest::SetUp();
        allMotionFrames(40);
        attachPerson();
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);  // open play
        LevelSetting = 3;
        BallHolder = 0;
        BallTouchTimer = 0.0f;
        KeeperLastMan[0] = KeeperLastMan[1] = 1;
        taiSideActivePair[0][0] = 2;
        taiSideActivePair[0][1] = 5;  // person 5 is the second defender
        taiSideActivePair[1][0] = taiSideActivePair[1][1] = 16;
        mtPlayCase->sideFlag[0] = mtPlayCase->sideFlag[1] = 0;
        for (uint8_t& s : PressSlotTable) s = 0;
        for (int i = 0; i < MT_PERSONS; ++i) mtPersons[i].actionState = ACT_0_STAND;
        p->controlByte = 1;
        // The opponent in play is busy, so no tackle or challenge starts on him:
        // these cases are about the state's own steps.
        taiBusyForced[16] = 1;
        p->actionState = ACT_23_COVER;
        p->actionStep = 1;
        p->pos[0] = -3000.0f;
        p->pos[2] = 0.0f;
        mtPersons[2].pos[0] = 6000.0f;  // the closer is far from the cover point
        ballAt(0.0f, 0.0f);
    }
    void TearDown() override {
        taiBusyForced[16] = 0;
        for (uint8_t& s : PressSlotTable) s = 0;
        mtPersons[6].motion = mtPersons[7].motion = nullptr;
        for (int i = 0; i < MT_PERSONS; ++i) mtPersons[i].actionState = ACT_0_STAND;
        KeeperLastMan[0] = KeeperLastMan[1] = 0;
        OnePersonTest::TearDown();
    }
    static void ballAt(float x, float z) { pitch::ballStill(x, z); }
    int slot() const { return (p->team & 1) * 11 + plSideSlotOf(5); }
};

TEST_F(Cover, StateTwentyThreeIsTheCover) { EXPECT_EQ(actStateHandler(ACT_23_COVER), &st23Cover); }

TEST_F(Cover, ThreeCoversGiveUpUnlessPressing) {
    // Two team-mates in the cover state as well.
    mtPersons[6].motion = &others[0];
    mtPersons[7].motion = &others[1];
    mtPersons[6].actionState = mtPersons[7].actionState = ACT_23_COVER;
    motion.active = others[0].active = others[1].active = 1;
    for (int pressing = 0; pressing < 2; ++pressing) {
        p->actionState = ACT_23_COVER;
        p->actionStep = 1;
        PressSlotTable[slot()] = uint8_t(pressing ? 2 : 0);
        st23Cover(5);
        if (pressing) EXPECT_NE(p->actionState, ACT_7_MOVE_TO_POSITION);
        else EXPECT_EQ(p->actionState, ACT_7_MOVE_TO_POSITION);
    }
    // Two covers are fine for the second defender.
    mtPersons[7].actionState = ACT_0_STAND;
    PressSlotTable[slot()] = 0;
    p->actionState = ACT_23_COVER;
    p->actionStep = 1;
    st23Cover(5);
    EXPECT_NE(p->actionState, ACT_7_MOVE_TO_POSITION);
}

TEST_F(Cover, NoLastManDutyGivesUpOnTheFirstFrame) {
    KeeperLastMan[0] = 0;
    p->holderAtEntry = 0;
    p->vel[0] = 3.0f;
    st23Cover(5);
    EXPECT_EQ(p->actionState, ACT_7_MOVE_TO_POSITION);
    EXPECT_EQ(p->actionStep, 0);
    EXPECT_FLOAT_EQ(p->targetX, -3000.0f + float(plSteps(32)) * 3.0f);  // runs on along his way
    // A hold-off count keeps him on, and is counted down.
    p->actionState = ACT_23_COVER;
    p->actionStep = 1;
    p->holderAtEntry = 3;
    st23Cover(5);
    EXPECT_NE(p->actionState, ACT_7_MOVE_TO_POSITION);
    EXPECT_EQ(p->holderAtEntry, 2);
}

TEST_F(Cover, FreeBallCoverPointTowardTheOwnGoal) {
    struct Case { const char* what; float bx, bz; int32_t cx, cz; };
    // The point S(8) ahead of the ball, moved toward the own goal centre by
    // 2048 outside the box, 768 inside it, and less out wide.
    const Case cases[] = {
        {"midfield", 0.0f, 0.0f, -2048, 0},
        {"just outside the box", -9241.0f, 0.0f, -9241 - 2048, 0},
        {"inside the box", -10000.0f, 0.0f, -10768, 0},
    };
    for (const Case& c : cases) {
        p->actionState = ACT_23_COVER;
        p->actionStep = 1;
        ballAt(c.bx, c.bz);
        st23Cover(5);
        EXPECT_NEAR(p->stateWordD, c.cx, 1) << c.what;
        EXPECT_NEAR(p->stateWordE, c.cz, 1) << c.what;
    }
    // Out wide in the box: (8729 - |z|) / 2 + 768 toward the goal centre.
    p->actionState = ACT_23_COVER;
    p->actionStep = 1;
    ballAt(-10000.0f, 6000.0f);
    st23Cover(5);
    const int32_t dd = (8729 - 6000) / 2 + 768;
    const float dx = -13465.0f + 10000.0f, dz = -6000.0f;
    const float len = std::sqrt(dx * dx + dz * dz);
    // (within the angle table's step)
    EXPECT_NEAR(p->stateWordD, -10000.0f + dx / len * float(dd), 24.0f);
    EXPECT_NEAR(p->stateWordE, 6000.0f + dz / len * float(dd), 24.0f);
}

TEST_F(Cover, CoverPointNeverBehindTheGoalLine) {
    // A holder on the own goal line: the point would lie beyond it.
    BallHolder = 16;
    SideOutOfPossession[p->team & 1] = 1;
    PersonRecord* h = &mtPersons[16];
    h->pos[0] = -13000.0f;
    h->pos[2] = 0.0f;
    ballAt(-13000.0f, 0.0f);
    p->pos[0] = -11000.0f;
    st23Cover(5);
    EXPECT_GE(p->stateWordD, -12953);
    EXPECT_LE(p->stateWordD, -12950);
    SideOutOfPossession[0] = SideOutOfPossession[1] = 0;
}

TEST_F(Cover, SprintBackEndsNearTheCoverPoint) {
    // The cover point of a ball at the centre spot lies at (-2048, 0).
    struct Case { float x; uint16_t step; };
    const Case cases[] = {{-2048.0f - 511.0f, 4}, {-2048.0f - 513.0f, 3}, {-2048.0f - 1500.0f, 3}};
    for (const Case& c : cases) {
        p->actionState = ACT_23_COVER;
        p->actionStep = 3;
        p->pos[0] = c.x;
        p->facing = 0;
        p->modeTimer = 1;
        p->slowKind = 0;
        p->stateTimer = 0;
        mtBall->prevDir = 0;  // the ball's travel along his facing: only the distance ends the sprint
        p->angleToBall = 0;
        st23Cover(5);
        EXPECT_EQ(p->actionStep, c.step) << c.x;
        if (c.step == 4) {
            EXPECT_EQ(p->stateTimer, plSteps(4));
        }
    }
    // The run-on step hands back to the approach once its wait is over.
    p->actionState = ACT_23_COVER;
    p->actionStep = 4;
    p->stateTimer = 0;
    st23Cover(5);
    EXPECT_EQ(p->actionStep, 1);
}

}  // namespace
