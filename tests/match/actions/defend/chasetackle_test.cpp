// The chase tackle: each gate on its own from a situation that tackles, the
// dribble motions with and without the keeper's reach, and the header in the air.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstdint>
#include <functional>
#include <vector>

#include "match/actions/defend/chasetackle.h"
#include "match/actions/keeper/shottests.h"
#include "match/setpiece/nearest.h"
#include "runtime/motion.h"
#include "support/oneperson.h"

namespace {

// What a case may change: the chaser, the dribbler and his motion.
struct Scene {
    PersonRecord* p;
    PersonRecord* o;
    MotionCtrl* m;
};

uint8_t keeperReaches = 0;  // what the keeper's shot test answers
// What the tackle starter answers and what it was asked.
int tackleAnswer = 0, tackleCalls = 0, tackleLast = -1;
int fakeStart(int, int mode) {
    tackleCalls++;
    tackleLast = mode;
    return tackleAnswer;
}

class ChaseTackle : public OnePersonTest {
protected:
    MotionCtrl oppMotion{};
    MotionHeader header{};
    PersonRecord* o = nullptr;
    void SetUp() override {
        OnePersonTest::SetUp();
        attachPerson();
        o = &mtPersons[16];
        o->motion = &oppMotion;
        tackleAnswer = 1;
        tackleCalls = 0;
        tackleLast = -1;
        keeperReaches = 0;
        actChaseCalls.keeperReach = [](int, int) { return keeperReaches; };
        actChaseCalls.startTackle = fakeStart;
        // Person 5 (side 0) at the centre spot; the dribbler 16 is 500 on
        // toward side 0's goal, turned 41/256 away from the person's facing.
        for (int i = 12; i < MT_PERSONS; ++i) mtPersons[i].pos[0] = 9000.0f;
        p->pos[0] = 0.0f;
        p->pos[2] = 0.0f;
        o->pos[0] = -500.0f;
        o->pos[2] = 0.0f;
        mtBall->pos[0] = -520.0f;
        mtBall->pos[2] = 0.0f;
        SideOutOfPossession[p->team & 1] = 1;
        p->refDir = 32768;
        p->angleTo[16] = 32768;
        p->distTo[16] = 500u * 500u;
        p->facing = uint16_t(32768 - 41 * 256);
        o->facing = 32768;
        o->actionState = ACT_1_RUN;
        oppMotion.motionId = 237;
        SideNearestPair[1][0] = 16;
    }
    void TearDown() override {
        o->motion = nullptr;
        sysMotionBankPtr->headers[237] = nullptr;
        tackleAnswer = 0;
        SideOutOfPossession[0] = SideOutOfPossession[1] = 0;
        actChaseCallsReset();
        OnePersonTest::TearDown();
    }
};

TEST_F(ChaseTackle, TacklesTheDribblerFromTheSide) {
    EXPECT_EQ(actTryChaseTackle(5), 1);
    EXPECT_EQ(tackleCalls, 1);
    EXPECT_EQ(tackleLast, 3);
    tackleAnswer = 0;  // the starter's own refusal is the answer
    EXPECT_EQ(actTryChaseTackle(5), 0);
}

TEST_F(ChaseTackle, EachGateStopsIt) {
    struct Case { const char* what; std::function<void(Scene&)> set; };
    const std::vector<Case> cases = {
        {"deep in his own half", [](Scene& t) { t.p->pos[0] = -4097.0f; t.o->pos[0] = -5000.0f; }},
        {"his team has the ball", [](Scene& t) { SideOutOfPossession[t.p->team & 1] = 0; }},
        {"no opponent near", [](Scene&) { SideNearestPair[1][0] = 24; }},
        {"off his clearing line", [](Scene& t) { t.p->angleTo[16] = uint16_t(32768 + 32 * 256); }},
        {"not past him by 128", [](Scene& t) { t.o->pos[0] = -128.0f; }},
        {"facing the same way", [](Scene& t) { t.p->facing = uint16_t(32768 - 40 * 256); }},
        {"2048 away", [](Scene& t) { t.p->distTo[16] = 2048u * 2048u; }},
        {"kicking", [](Scene& t) { t.o->actionState = ACT_5_KICK; }},
        {"passing", [](Scene& t) { t.o->actionState = ACT_6_KICK_OTHER_KIND; }},
        {"not dribbling", [](Scene& t) { t.m->motionId = 236; }},
        {"a dribble the keeper cannot meet", [](Scene& t) { t.m->motionId = 258; }},
    };
    ASSERT_EQ(actTryChaseTackle(5), 1);
    for (const Case& c : cases) {
        SetUp();
        Scene t{p, o, &oppMotion};
        c.set(t);
        EXPECT_EQ(actTryChaseTackle(5), 0) << c.what;
        EXPECT_EQ(tackleCalls, 0) << c.what;
    }
    // The edges that still pass.
    SetUp();
    p->pos[0] = -4096.0f;
    o->pos[0] = -5000.0f;
    EXPECT_EQ(actTryChaseTackle(5), 1) << "4096 deep";
    SetUp();
    o->pos[0] = -129.0f;
    EXPECT_EQ(actTryChaseTackle(5), 1) << "129 past";
    SetUp();
    p->angleTo[16] = uint16_t(32768 + 31 * 256);
    p->distTo[16] = 2047u * 2047u;
    EXPECT_EQ(actTryChaseTackle(5), 1) << "on the line's edge";
}

TEST_F(ChaseTackle, KeeperReachOpensTheOtherDribbles) {
    const uint16_t dribbles[] = {202, 238, 240, 241, 244, 246, 248, 251, 254, 258};
    for (uint16_t m : dribbles) {
        SetUp();
        oppMotion.motionId = m;
        EXPECT_EQ(actTryChaseTackle(5), 0) << "motion " << m;
        keeperReaches = 1;
        EXPECT_EQ(actTryChaseTackle(5), 1) << "motion " << m;
    }
    SetUp();
    keeperReaches = 1;
    oppMotion.motionId = 239;
    EXPECT_EQ(actTryChaseTackle(5), 0);
}

TEST_F(ChaseTackle, NotWhileHisHeaderIsPastContact) {
    header.kindByte = 3 << 1;
    header.eventFrame = 5;  // contact at frame 10: in the air from frame 14
    sysMotionBankPtr->headers[237] = &header;
    struct Case { uint8_t kind; float frame; int tackles; };
    const Case cases[] = {{3, 13.0f, 1}, {3, 14.0f, 0}, {4, 14.0f, 0}, {2, 20.0f, 1}, {5, 20.0f, 1}};
    for (const Case& c : cases) {
        header.kindByte = uint8_t(c.kind << 1);
        oppMotion.frame = c.frame;
        EXPECT_EQ(actTryChaseTackle(5), c.tackles) << "kind " << int(c.kind) << " frame " << c.frame;
    }
}

}  // namespace
