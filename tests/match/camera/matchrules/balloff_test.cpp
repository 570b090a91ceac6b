// The ball off the pitch meeting the stadium: a rebound along the surface's
// normal after a long last move, a stop on it after a short one, and what the
// play case is told.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "match/camera/matchrules/balloff.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "render/stadiumbounds.h"

namespace {

struct BallOff : ::testing::Test {
    BallRecord saved;
    void SetUp() override {
        saved = *mtBall;
        std::memset(static_cast<void*>(mtPlayCase), 0, sizeof *mtPlayCase);
        fxInterimContact = FxInterimContact{};
    }
    void TearDown() override {
        *mtBall = saved;
        std::memset(static_cast<void*>(mtPlayCase), 0, sizeof *mtPlayCase);
        fxInterimContact = FxInterimContact{};
    }
    // The ball moved from (x0, y, z) along +x by len this step, and the
    // stadium answers a contact of this type at hitX, the normal back along -x.
    static void moveInto(float x0, float len, float y, float z, int type, float hitX) {
        BallRecord& b = *mtBall;
        b.prevPos[0] = x0;
        b.prevPos[1] = y;
        b.prevPos[2] = z;
        b.pos[0] = x0 + len;
        b.pos[1] = y;
        b.pos[2] = z;
        b.speed = 9000;
        b.vertSpeed = 0.0f;
        b.dir = 0;
        b.curveCounter = 40;
        fxInterimContact = {type, {hitX, y, z}, {-0.8f, -0.6f, 0.0f}};
    }
};

TEST_F(BallOff, NothingOnThePitchOrWithoutAContact) {
    moveInto(13000.0f, 100.0f, -40.0f, 0.0f, 1, 13050.0f);
    mtBall->pos[0] = 13400.0f;  // short of the goal line, inside the touch lines
    ballOffPitchContact();
    EXPECT_EQ(mtBall->pos[0], 13400.0f);
    EXPECT_EQ(mtBall->speed, 9000);
    EXPECT_EQ(mtBall->curveCounter, 40);
    moveInto(14000.0f, 100.0f, -40.0f, 0.0f, 0, 14050.0f);
    ballOffPitchContact();
    EXPECT_EQ(mtBall->pos[0], 14100.0f);
    EXPECT_EQ(mtBall->speed, 9000);
}

// A move of 1.8 units is not more than 1.8666667: the ball stays on the
// contact point with a third of its speed; 1.9 rebounds.
TEST_F(BallOff, ShortMoveStopsOnTheSurfaceALongOneRebounds) {
    struct Case {
        const char* name;
        float len, hitAfter;
        int type;
        bool rebound;
        uint32_t caseCode;
        uint8_t caseArg;
    };
    const Case cases[] = {
        {"short, boards", 1.8f, 1.0f, 1, false, 11, 5},
        {"short, stand", 1.8f, 1.0f, 2, false, 11, 12},
        {"just past the short move", 1.9f, 1.0f, 1, true, 0, 0},
        {"a long move", 300.0f, 100.0f, 2, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(static_cast<void*>(mtPlayCase), 0, sizeof *mtPlayCase);
        moveInto(14000.0f, c.len, -40.0f, 9000.0f, c.type, 14000.0f + c.hitAfter);
        ballOffPitchContact();
        const BallRecord& b = *mtBall;
        EXPECT_EQ(b.curveCounter, 0);
        // The direction of the normal in the ground plane: back along -x.
        EXPECT_EQ(b.dir, 32768);
        if (c.rebound) {
            const float rest = c.len - c.hitAfter;
            // (The move's length comes from points near 14000: a float's grain there.)
            EXPECT_NEAR(b.pos[0], 14000.0f + c.hitAfter - 0.8f * rest, 0.01f);
            EXPECT_NEAR(b.pos[1], std::min(-40.0f - 0.6f * rest, -28.0f), 0.01f);
            EXPECT_NEAR(b.vertSpeed, -0.6f * rest, 0.01f);
            EXPECT_EQ(b.speed, 4500);
            EXPECT_EQ(mtPlayCase->current.code, 0u) << "a rebound tells the play case nothing";
        } else {
            EXPECT_FLOAT_EQ(b.pos[0], 14000.0f + c.hitAfter);
            EXPECT_FLOAT_EQ(b.pos[1], -40.0f);
            EXPECT_EQ(b.speed, 3000);
            EXPECT_FLOAT_EQ(b.vertSpeed, 3000.0f * -0.6f);
            EXPECT_EQ(mtPlayCase->current.code, c.caseCode);
            EXPECT_EQ(mtPlayCase->current.arg[0], c.caseArg);
        }
    }
}

TEST_F(BallOff, ARallyAtTheBoardsKeepsItsLeastSpeed) {
    moveInto(-14000.0f, 50.0f, -200.0f, 0.0f, 1, -13980.0f);
    mtBall->speed = 2000;
    ballOffPitchContact();
    EXPECT_EQ(mtBall->speed, 1792) << "halved, but not below 1792";
    // A rebound near the ground is held at the ball's radius above it.
    moveInto(-14000.0f, 50.0f, -10.0f, 0.0f, 1, -13980.0f);
    fxInterimContact.normal[1] = 0.6f;
    ballOffPitchContact();
    EXPECT_FLOAT_EQ(mtBall->pos[1], -28.0f);
}

}  // namespace
