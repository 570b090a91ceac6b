// The approach's cut-in test: the guard step when the opposing active person
// stands in the way of the run to the meet point (nearer than it, within
// about 1/10 turn of the run's line) and gets to the moving ball first; not
// when he holds the ball, stands off the line, beyond the meet point or no
// nearer the ball, when the ball is at rest, or when he is not on the pitch.
#include <gtest/gtest.h>

#include <functional>

#include "match/actions/common/kickcalls.h"
#include "match/teamai/teamai.h"
#include "support/oneperson.h"

namespace {

struct CutInside : OnePersonTest {
    void SetUp() override {
        OnePersonTest::SetUp();
        attachPerson();
        presentPerson(12);
        taiSideActivePair[1][0] = 12;
        taiSideActivePair[1][1] = 255;
        // The opponent 600 off, straight along the run (direction 0).
        p->distTo[12] = 600u * 600u;
        p->angleTo[12] = 0;
        p->distSqToBall = 1000u * 1000u;
        mtPersons[12].distSqToBall = 400u * 400u;
        mtBall->speed = 5000;
        BallHolder = 0;
    }
    void TearDown() override {
        taiSideActivePair[1][0] = 255;
        OnePersonTest::TearDown();
    }
};

TEST_F(CutInside, GuardStepWhenTheOpponentStandsInTheWay) {
    struct Case {
        const char* what;
        std::function<void(PersonRecord*)> change;
        uint32_t dir;
        int32_t r;
        int want;
    };
    const Case cases[] = {
        {"in the way", [](PersonRecord*) {}, 0, 1000, 1},
        {"1/10 turn off the line", [](PersonRecord* q) { q->angleTo[12] = 6144; }, 0, 1000, 1},
        {"just past it", [](PersonRecord* q) { q->angleTo[12] = 6145; }, 0, 1000, 0},
        {"the other side, just inside", [](PersonRecord* q) { q->angleTo[12] = 65536 - 6144; }, 0, 1000, 1},
        {"the run's direction in a word of more than a turn", [](PersonRecord*) {}, 0x10000, 1000, 1},
        {"as far as the meet point", [](PersonRecord*) {}, 0, 600, 0},
        {"just nearer", [](PersonRecord*) {}, 0, 601, 1},
        {"a far meet point (squares past 32 bits)", [](PersonRecord*) {}, 0, 70000, 1},
        {"he holds the ball", [](PersonRecord*) { BallHolder = 12; }, 0, 1000, 0},
        {"a team-mate holds it", [](PersonRecord*) { BallHolder = 8; }, 0, 1000, 1},
        {"he is as far from the ball", [](PersonRecord* q) { mtPersons[12].distSqToBall = q->distSqToBall; }, 0, 1000, 0},
        {"just nearer it", [](PersonRecord* q) { mtPersons[12].distSqToBall = q->distSqToBall - 1; }, 0, 1000, 1},
        {"the ball at rest", [](PersonRecord*) { mtBall->speed = 0; }, 0, 1000, 0},
        {"no opposing active person", [](PersonRecord*) { taiSideActivePair[1][0] = 255; }, 0, 1000, 0},
        {"not on the pitch", [](PersonRecord*) { mtPersons[12].motion->active = 0; }, 0, 1000, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        c.change(p);
        EXPECT_EQ(actTryCutInside(5, c.dir, 0, c.r), c.want) << c.what;
        TearDown();
    }
    SetUp();
}

}  // namespace
