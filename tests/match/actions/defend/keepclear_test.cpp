// The keep-clear target: where the point goes for a few geometries of the
// person, the centre and the goal line, and when the routine leaves him.
#include <gtest/gtest.h>

#include "match/actions/defend/keepclear.h"
#include "match/core/openplay.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/movetargets.h"
#include "match/teamai/teamai.h"
#include "support/oneperson.h"

namespace {

class KeepClear : public OnePersonTest {
protected:
    void SetUp() override {
        OnePersonTest::SetUp();
        attachPerson();
        DirectionLine[0] = -20000.0f;
        DirectionLine[1] = 20000.0f;
        SetPieceKicker = 255;
        for (auto& d : p->distTo) d = 8000u * 8000u;
        p->distSqToBall = 5000u * 5000u;
        p->runSpeed = 0;
    }
    void TearDown() override {
        DirectionLine[0] = DirectionLine[1] = 0.0f;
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
        mtSetSeqState(SEQ_1_SITUATION, uint8_t(c.situation));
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
        mtSetSeqState(SEQ_1_SITUATION, uint8_t(c.situation));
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
        mtSetSeqState(SEQ_1_SITUATION, SIT_7_SCRIPTED_STOPPAGE);
        stand(c.x, 0.0f);
        p->targetX = 0.0f;
        aiKeepClearTarget(5, 16);
        EXPECT_EQ(p->keepPhase, c.phase) << c.x;
        EXPECT_NEAR(p->targetX, c.wantX, 2.0f) << c.x;
    }
}

// The radius by play situation and reference, read from where a person
// 500 out along +x is sent: the radius less 128 straight out from the
// centre. A restart with the ball keeps 2984 from it; a named person
// 1024 at situations 6 and 16 (1536 when the referee is named), 1536 at
// 7; in open play the holder 1536 while the side waits for the ball, else
// 2304; the referee keeps 1792 from the ball's first predicted point.
TEST_F(KeepClear, RadiusBySituationAndReference) {
    struct Case {
        const char* what;
        int situation;
        int person, ref;
        uint8_t awaits;
        float wantX;
    };
    const Case cases[] = {
        {"ball restart", 2, 5, 255, 0, 2984.0f - 128.0f},
        {"situation 6, a named person", 6, 5, 16, 0, 1024.0f - 128.0f},
        {"situation 16, a named person", 16, 5, 16, 0, 1024.0f - 128.0f},
        {"situation 16, the referee named", 16, 5, 0, 0, 1536.0f - 128.0f},
        {"situation 7, a named person", 7, 5, 16, 0, 1536.0f - 128.0f},
        {"open play, the holder, the side has the ball", 1, 5, 255, 0, 2304.0f - 128.0f},
        {"open play, the holder, the side awaits it", 1, 5, 255, 1, 1536.0f - 128.0f},
        {"open play, the referee", 1, 0, 255, 0, 1792.0f - 128.0f},
    };
    for (const Case& c : cases) {
        SetUp();
        mtSetSeqState(SEQ_1_SITUATION, uint8_t(c.situation));
        BallHolder = 16;
        for (int n : {0, 16}) mtPersons[n].pos[0] = mtPersons[n].pos[2] = 0.0f;
        mtBall->pos[0] = mtBall->pos[2] = mtBall->predX[0] = mtBall->predZ[0] = 0.0f;
        PersonRecord& q = mtPersons[c.person];
        for (auto& d : q.distTo) d = 8000u * 8000u;
        q.distSqToBall = 5000u * 5000u;
        q.runSpeed = 0;
        q.keepPhase = 0;
        q.pos[0] = q.targetX = 500.0f;
        q.pos[2] = q.targetZ = 0.0f;
        SideOutOfPossession[q.team & 1] = c.awaits;
        aiKeepClearTarget(c.person, c.ref);
        EXPECT_NEAR(q.targetX, c.wantX, 2.0f) << c.what;
        EXPECT_NEAR(q.targetZ, 0.0f, 2.0f) << c.what;
        SideOutOfPossession[q.team & 1] = 0;
    }
}

}  // namespace
