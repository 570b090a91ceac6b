// The keep-clear target: where the point goes for a few geometries of the
// person, the centre and the goal line, and when the routine leaves him.
#include <gtest/gtest.h>

#include "match/actions/defend/keepclear.h"
#include "match/core/openplay.h"
#include "match/core/seqstate.h"
#include "match/core/sideline.h"
#include "match/teamai/movetargets.h"
#include "match/teamai/teamai.h"
#include "support/oneperson.h"

namespace {

class KeepClear : public OnePersonTest {
protected:
    void SetUp() override {
        OnePersonTest::SetUp();
        attachPerson();
        SideLineX[0] = -20000.0f;
        SideLineX[1] = 20000.0f;
        SetPieceKicker = 255;
        for (auto& d : p->distTo) d = 8000u * 8000u;
        p->distSqToBall = 5000u * 5000u;
        p->runSpeed = 0;
    }
    void TearDown() override {
        SideLineX[0] = SideLineX[1] = 0.0f;
        OnePersonTest::TearDown();
    }
    void stand(float x, float z) {
        p->pos[0] = p->targetX = x;
        p->pos[2] = p->targetZ = z;
    }
};

// The point on the radius less 128 straight out from the centre, pulled back
// short of the goal line; the phase rests on an even step inside.
TEST_F(KeepClear, TargetPointByGeometry) {
    struct Case {
        const char* what;
        int situation;
        float ballX, personX, personZ;
        int ref;
        float wantX, wantZ;
        uint8_t phase;
    };
    const Case cases[] = {
        // Restart with the ball: radius 2984, out to 2856 along +x.
        {"ball restart, 1000 out", 2, 0.0f, 1000.0f, 0.0f, 255, 2856.0f, 0.0f, 2},
        // Straight out along -z: the same distance the other way round.
        {"ball restart, 1000 to the side", 2, 0.0f, 0.0f, 1000.0f, 255, 0.0f, 2856.0f, 2},
        // Near the attacked goal line the point is held 1024 short of the person.
        {"ball restart by the goal line", 2, 12000.0f, 12800.0f, 0.0f, 255, 11776.0f, 0.0f, 2},
        // A given person in situation 7: radius 1536, out to 1408.
        {"given person 500 off", 7, 0.0f, 500.0f, 0.0f, 16, 1408.0f, 0.0f, 18},
    };
    for (const Case& c : cases) {
        SetUp();
        mtSetSeqState(1, uint8_t(c.situation));
        mtBall->pos[0] = c.ballX;
        mtBall->pos[2] = 0.0f;
        mtPersons[16].pos[0] = 0.0f;
        mtPersons[16].pos[2] = 0.0f;
        stand(c.personX, c.personZ);
        aiKeepClearTarget(5, c.ref);
        EXPECT_NEAR(p->targetX, c.wantX, 2.0f) << c.what;
        EXPECT_NEAR(p->targetZ, c.wantZ, 2.0f) << c.what;
        EXPECT_EQ(p->keepPhase, c.phase) << c.what;
        EXPECT_EQ(p->keepStopped, 1) << c.what;
    }
}

// Far outside the radius (5/4 of it) with the target outside too he is left
// alone; beyond a goal line in front of the goal he is moved at once.
TEST_F(KeepClear, WhoIsLeftAlone) {
    struct Case {
        const char* what;
        int situation;
        float personX, personZ;
        int ref;
        uint8_t phase;
    };
    const Case cases[] = {
        {"play stopped (situation 3)", 3, 500.0f, 0.0f, 16, 0},
        {"given person 1718 off (past 5/4 of 1536 squared)", 7, 1718.0f, 0.0f, 16, 0},
        {"beyond the goal line in front of the goal", 7, 13600.0f, 0.0f, 255, 1},
        {"beyond the goal line beside the goal", 7, 13600.0f, 1195.0f, 255, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        mtSetSeqState(1, uint8_t(c.situation));
        BallHolder = 16;
        mtPersons[16].pos[0] = 0.0f;
        stand(c.personX, c.personZ);
        p->keepPhase = c.situation == 3 ? 5 : 0;
        aiKeepClearTarget(5, c.ref);
        EXPECT_EQ(p->keepPhase, c.phase) << c.what;
        EXPECT_EQ(p->targetX, c.personX) << c.what;
        EXPECT_EQ(p->targetZ, c.personZ) << c.what;
    }
}

// With his target inside the radius only 5/4 of it leaves him alone: 1717
// units against 1536 squared is inside and he is moved (never nearer than
// he stands), 1718 is out.
TEST_F(KeepClear, FiveQuartersOfTheRadius) {
    struct Case {
        float x;
        uint8_t phase;
        float wantX;
    };
    const Case cases[] = {{1717.0f, 18, 1717.0f}, {1718.0f, 0, 0.0f}};
    for (const Case& c : cases) {
        SetUp();
        mtSetSeqState(1, 7);
        stand(c.x, 0.0f);
        p->targetX = 0.0f;
        aiKeepClearTarget(5, 16);
        EXPECT_EQ(p->keepPhase, c.phase) << c.x;
        EXPECT_NEAR(p->targetX, c.wantX, 2.0f) << c.x;
    }
}

}  // namespace
