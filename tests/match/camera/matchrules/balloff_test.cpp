// The ball off the pitch meeting the stadium: a rebound along the surface's
// normal after a long last move, a stop on it after a short one, and what the
// play case is told.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "match/camera/matchrules/balloff.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "render/stadiumbounds.h"

namespace {

// One quad in a collision-set block whose four list records share one list
// (so every side of the pitch sees it), and a bounds record that has none.
struct OneQuadSet {
    std::vector<uint8_t> bytes;
    explicit OneQuadSet(const FxCollisionQuad& q) {
        const uint32_t record = 20, list = 24, bounds = list + 2 + sizeof q;
        bytes.assign(bounds + sizeof(FxBoundsRecord), 0);
        const uint32_t words[6] = {record, record, record, record, bounds, list};
        std::memcpy(bytes.data(), words, sizeof words);
        const int16_t count = 1;
        std::memcpy(bytes.data() + list, &count, 2);
        std::memcpy(bytes.data() + list + 2, &q, sizeof q);
    }
};

// A wall across the ball's way at x (once grown by the ball's radius),
// facing -x, from the ground to 2000 up, z from z - 1000 to z + 1000.
FxCollisionQuad wallAt(int x, int z) {
    const int16_t f = int16_t(x + 28);
    return FxCollisionQuad{{{f, -2000, int16_t(z - 1000)}, {f, -2000, int16_t(z + 1000)}, {f, 0, int16_t(z - 1000)},
                            {f, 0, int16_t(z + 1000)}},
                           {-4096, 0, 0}};
}
// A slope rising toward +x: its face looks back along -x and up (the
// rebound climbs), or back and down (the rebound dives).
FxCollisionQuad slopeAt(int x, int z, bool faceUp) {
    const int16_t x0 = int16_t(x), x1 = int16_t(x + 600);
    const int16_t z0 = int16_t(z - 1000), z1 = int16_t(z + 1000);
    return faceUp ? FxCollisionQuad{{{x0, 400, z0}, {x0, 400, z1}, {x1, -1400, z0}, {x1, -1400, z1}}, {-3886, -1295, 0}}
                  : FxCollisionQuad{{{x0, -400, z0}, {x0, -400, z1}, {x1, 400, z0}, {x1, 400, z1}}, {-3277, 2458, 0}};
}

struct BallOff : ::testing::Test {
    BallRecord saved;
    std::vector<OneQuadSet> sets;
    void SetUp() override {
        saved = *mtBall;
        std::memset(static_cast<void*>(mtPlayCase), 0, sizeof *mtPlayCase);
        fxCollisionReset();
    }
    void TearDown() override {
        *mtBall = saved;
        std::memset(static_cast<void*>(mtPlayCase), 0, sizeof *mtPlayCase);
        fxCollisionReset();
    }
    // The stadium holds this quad in set 1 (the boards: contact type 1) or
    // set 0 (the stand: type 2).
    void install(const FxCollisionQuad& q, int type) {
        fxCollisionReset();
        sets.emplace_back(q);
        OneQuadSet& s = sets.back();
        ASSERT_EQ(fxSetCollisionSet(type == 1 ? 1 : 0, s.bytes.data(), uint32_t(s.bytes.size())), 1);
    }
    // The ball moved from (x0, y, z) along +x by len this step.
    static void moveFrom(float x0, float len, float y, float z) {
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
    }
    // What the stadium answers for the ball's move as it stands.
    static int contact(float hit[3], float dir[3]) {
        const BallRecord& b = *mtBall;
        const float move[3] = {b.pos[0] - b.prevPos[0], b.pos[1] - b.prevPos[1], b.pos[2] - b.prevPos[2]};
        return fxCollideSegment(hit, dir, b.prevPos, move);
    }
};

TEST_F(BallOff, NothingOnThePitchOrWithoutAContact) {
    install(wallAt(13050, 0), 1);
    moveFrom(13000.0f, 100.0f, -40.0f, 0.0f);
    mtBall->pos[0] = 13400.0f;  // short of the goal line, inside the touch lines
    ballOffPitchContact();
    EXPECT_EQ(mtBall->pos[0], 13400.0f);
    EXPECT_EQ(mtBall->speed, 9000);
    EXPECT_EQ(mtBall->curveCounter, 40);
    // Past the goal line, but the wall lies beyond the move's end.
    install(wallAt(14150, 0), 1);
    moveFrom(14000.0f, 100.0f, -40.0f, 0.0f);
    ballOffPitchContact();
    EXPECT_EQ(mtBall->pos[0], 14100.0f);
    EXPECT_EQ(mtBall->speed, 9000);
}

// A move of 1.8 units is not more than 1.8666667: the ball stays on the
// contact point with a third of its speed; 1.9 rebounds. The wall faces
// back along -x, so the rebound runs straight back.
TEST_F(BallOff, ShortMoveStopsOnTheSurfaceALongOneRebounds) {
    struct Case {
        const char* name;
        float len;
        int hitAfter;
        int type;
        bool rebound;
        uint32_t caseCode;
        uint8_t caseArg;
    };
    const Case cases[] = {
        {"short, boards", 1.8f, 1, 1, false, 11, 5},
        {"short, stand", 1.8f, 1, 2, false, 11, 12},
        {"just past the short move", 1.9f, 1, 1, true, 0, 0},
        {"a long move", 300.0f, 100, 2, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(static_cast<void*>(mtPlayCase), 0, sizeof *mtPlayCase);
        install(wallAt(14000 + c.hitAfter, 9000), c.type);
        moveFrom(14000.0f, c.len, -40.0f, 9000.0f);
        ballOffPitchContact();
        const BallRecord& b = *mtBall;
        EXPECT_EQ(b.curveCounter, 0);
        // The direction of the rebound in the ground plane: back along -x.
        EXPECT_EQ(b.dir, 32768);
        const float hitX = 14000.0f + float(c.hitAfter);
        if (c.rebound) {
            const float rest = c.len - float(c.hitAfter);
            // (The move's length comes from points near 14000: a float's grain there.)
            EXPECT_NEAR(b.pos[0], hitX - rest, 0.01f);
            EXPECT_NEAR(b.pos[1], -40.0f, 0.01f);
            EXPECT_NEAR(b.vertSpeed, 0.0f, 0.01f);
            EXPECT_EQ(b.speed, 4500);
            EXPECT_EQ(mtPlayCase->current.code, 0u) << "a rebound tells the play case nothing";
        } else {
            EXPECT_FLOAT_EQ(b.pos[0], hitX);
            EXPECT_NEAR(b.pos[1], -40.0f, 0.01f);
            EXPECT_EQ(b.speed, 3000);
            EXPECT_NEAR(b.vertSpeed, 0.0f, 0.01f);
            EXPECT_EQ(mtPlayCase->current.code, c.caseCode);
            EXPECT_EQ(mtPlayCase->current.arg[0], c.caseArg);
        }
    }
}

// Off a slope the rebound climbs: the ball goes on from the contact along
// the reflected direction for the rest of its move, and that direction's
// height part is its vertical speed; a short move stops with the speed's
// share of it.
TEST_F(BallOff, ASlopeSendsTheBallUpAlongTheReflection) {
    for (const float len : {300.0f, 1.8f}) {
        SCOPED_TRACE(len);
        install(slopeAt(len > 2.0f ? 13960 : 13884, 0, true), 1);  // met 0.33 into a short move
        moveFrom(14000.0f, len, -40.0f, 0.0f);
        float hit[3], dir[3];
        ASSERT_EQ(contact(hit, dir), 1);
        EXPECT_NEAR(dir[0], -0.8f, 0.001f);
        EXPECT_NEAR(dir[1], -0.6f, 0.001f);
        ballOffPitchContact();
        const BallRecord& b = *mtBall;
        const float before = hit[0] - 14000.0f;
        if (len > 2.0f) {
            const float rest = len - before;
            EXPECT_NEAR(b.pos[0], hit[0] + dir[0] * rest, 0.01f);
            EXPECT_NEAR(b.pos[1], hit[1] + dir[1] * rest, 0.01f);
            EXPECT_NEAR(b.vertSpeed, dir[1] * rest, 0.01f);
        } else {
            EXPECT_FLOAT_EQ(b.pos[0], hit[0]);
            EXPECT_FLOAT_EQ(b.vertSpeed, 3000.0f * dir[1]);
        }
    }
}

TEST_F(BallOff, ARallyAtTheBoardsKeepsItsLeastSpeed) {
    install(wallAt(-13980, 0), 1);
    moveFrom(-14000.0f, 50.0f, -200.0f, 0.0f);
    mtBall->speed = 2000;
    ballOffPitchContact();
    EXPECT_EQ(mtBall->speed, 1792) << "halved, but not below 1792";
    // A rebound near the ground is held at the ball's radius above it.
    install(slopeAt(-14238, 0, false), 1);
    moveFrom(-14000.0f, 50.0f, -10.0f, 0.0f);
    float hit[3], dir[3];
    ASSERT_EQ(contact(hit, dir), 1);
    EXPECT_GT(dir[1], 0.9f) << "the slope sends the ball down";
    ballOffPitchContact();
    EXPECT_FLOAT_EQ(mtBall->pos[1], -28.0f);
}

}  // namespace

namespace {

TEST(Lerp4, EachOfTheFourMovesByTheShareOfItsGap) {
    const float a[4] = {0.0f, 10.0f, -4.0f, 100.0f}, b[4] = {8.0f, 10.0f, 4.0f, -100.0f};
    struct Case {
        float t;
        float want[4];
    } cases[] = {{0.0f, {0.0f, 10.0f, -4.0f, 100.0f}},
                 {1.0f, {8.0f, 10.0f, 4.0f, -100.0f}},
                 {0.25f, {2.0f, 10.0f, -2.0f, 50.0f}},
                 {-0.5f, {-4.0f, 10.0f, -8.0f, 200.0f}}};
    for (const Case& c : cases) {
        float out[4] = {99.0f, 99.0f, 99.0f, 99.0f};
        mtLerp4(a, out, b, c.t);
        for (int i = 0; i < 4; i++) EXPECT_FLOAT_EQ(out[i], c.want[i]) << "t " << c.t << " component " << i;
    }
}

}  // namespace
