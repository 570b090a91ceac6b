// A kick's direction steered round the opponents in its lane: who blocks at
// which lead, the lane width, the one-way swerves, the alternating tries, the
// gap between two opponents and the draws the routine makes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "match/actions/basic/kickflight.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/random.h"
#include "match/core/squad.h"
#include "support/oneperson.h"

namespace {

constexpr double kTurn = 6.283185307179586;
constexpr int kRecv = 8;  // the receiver, a team-mate of the kicker (person 5)

class KickSteer : public OnePersonTest {
protected:
    void SetUp() override {
        OnePersonTest::SetUp();
        attachPerson();
        ballPlace(0.0f, 0.0f);
        for (int i = 0; i < 32; ++i) {
            mtBall->predX[i] = 0.0f;
            mtBall->predY[i] = -28.0f;
            mtBall->predZ[i] = 0.0f;
        }
        p->pos[0] = p->pos[2] = 0.0f;
        setAbility(3, 0, 100);  // A = 100: 14 tries
        setAbility(9, 14, 0);   // the smallest body: reach -116
        p->kickMode = 2;
        p->targetPerson = kRecv;
        p->controlByte = 0;
        p->facing = p->refDir = p->kickAimDir = 0;
        p->waitCount = 0;
        p->passFlags = 0;
        p->kickRunGap = 0;
        PersonRecord& r = mtPersons[kRecv];
        presentPerson(kRecv);
        r.pos[0] = 6000.0f;
        r.pos[2] = 0.0f;
        r.oppGoalDist2 = 100000000u;
        p->angleTo[kRecv] = 0;
        mtSetRandomSeed(7);
    }
    SquadParamRecord* sq() { return mtPersonSquad(p); }
    void setAbility(int k, int lo, uint32_t v) {
        uint32_t& w = sq()->ability[k];
        const uint32_t mask = (k == 9 && lo == 14) ? 63u : 127u;
        w = (w & ~(mask << lo)) | (v << lo);
    }
    // Opponent i at dist along angle a (u16) from the ball, standing still.
    void opp(int i, double dist, double a, uint8_t formPos = 10) {
        presentPerson(i);
        PersonRecord& o = mtPersons[i];
        o.pos[0] = float(std::cos(a / 65536.0 * kTurn) * dist);
        o.pos[2] = float(-std::sin(a / 65536.0 * kTurn) * dist);
        o.vel[0] = o.vel[1] = 0.0f;
        o.formationPos = formPos;
        o.angleToBall = uint16_t(mtAngleTo(o.pos[0], o.pos[2], 0.0f, 0.0f));
        p->distTo[i] = uint32_t(dist * dist);
    }
    uint32_t steer(uint32_t dir, int32_t distance = 6000, int fixed = 0) {
        return actKickSteerPastOpponents(5, dir, distance, fixed);
    }
};

// An opponent blocks when his angle off the lane is below 20, 20, 18, 16,
// 12, 10, 8 by his lead frames (distance / 128), 4 wider for a keeper. A
// lone opponent who is clear leaves the direction as it was.
TEST_F(KickSteer, BlockToleranceByLeadFrames) {
    struct Case { double dist; int32_t tol; uint8_t formPos; };
    const Case cases[] = {{100, 20, 10}, {200, 20, 10}, {300, 18, 10}, {400, 16, 10}, {600, 12, 10},
                          {700, 10, 10}, {900, 8, 10},  {3000, 8, 10}, {3000, 12, 0}};
    for (const Case& c : cases) {
        opp(15, c.dist, c.tol * 256.0 + 64.0, c.formPos);
        EXPECT_EQ(steer(0), 0u) << "just clear at " << c.dist << " keeper " << (c.formPos == 0);
        opp(15, c.dist, c.tol * 256.0 - 64.0, c.formPos);
        EXPECT_NE(steer(0), 0u) << "just inside at " << c.dist << " keeper " << (c.formPos == 0);
    }
}

// Without a swerve the tries alternate +768, -768, +1536 ... round the start;
// the number of tries falls with the kicker's accuracy (14, or 8 at A = 0,
// where the last try stands).
TEST_F(KickSteer, TriesAlternateRoundTheStart) {
    opp(15, 100, 0.0);  // tolerance 20: clear only beyond 5120
    EXPECT_EQ(steer(0), 5376u) << "21 off the line after 13 tries";
    opp(15, 3000, 0.0);  // tolerance 8
    EXPECT_EQ(steer(0), 2304u) << "+768, -768, +1536, -1536, +2304";
    setAbility(3, 0, 30);  // A = 0: 8 tries
    opp(15, 100, 0.0);
    EXPECT_EQ(steer(0), 65536u - 3072u) << "the eighth turn stands";
}

// A high ball turned far from the facing goes over the lane untouched.
TEST_F(KickSteer, HighBallTurnedAwayIsNotSteered) {
    struct Case { float predY; uint16_t facing; bool steered; };
    const Case cases[] = {{-117.0f, 80 * 256, false}, {-117.0f, 80 * 256 - 1, true}, {-116.0f, 80 * 256, true}};
    opp(15, 3000, 0.0);
    for (const Case& c : cases) {
        mtBall->predY[FrameStepTable[10]] = c.predY;
        p->facing = c.facing;
        EXPECT_EQ(steer(0) != 0u, c.steered) << "height " << c.predY << " facing " << c.facing;
    }
}

// The lane's width: the pass distance; 1024 or 716 for a lofted strike (1024
// across the pitch to a receiver near the goal, else on the lane ability);
// 512 with no receiver.
TEST_F(KickSteer, LaneWidth) {
    struct Case { uint8_t mode, target; uint32_t g, goal2; uint32_t dir; double dist; int32_t len; bool steered; };
    const Case cases[] = {
        {3, kRecv, 100, 100000000u, 0, 900, 6000, true},        // the chance holds: 1024
        {3, kRecv, 40, 100000000u, 0, 900, 6000, false},        // it fails: 716
        {3, kRecv, 40, 100000000u, 0, 700, 6000, true},
        {3, kRecv, 40, 21233664u, 16384, 900, 6000, true},      // across, near the goal
        {3, kRecv, 40, 21233665u, 16384, 900, 6000, false},
        {3, kRecv, 40, 21233664u, 47 * 256 + 128, 900, 6000, false},  // the band's edges: 47 outside
        {3, kRecv, 40, 21233664u, 48 * 256, 900, 6000, true},
        {3, kRecv, 40, 21233664u, 80 * 256 + 128, 900, 6000, true},
        {3, kRecv, 40, 21233664u, 81 * 256, 900, 6000, false},
        {2, 255, 100, 100000000u, 0, 600, 6000, false},         // no receiver: 512
        {2, 255, 100, 100000000u, 0, 500, 6000, true},
        {2, kRecv, 40, 100000000u, 0, 900, 850, false},         // a pass: its own length
        {2, kRecv, 40, 100000000u, 0, 900, 950, true},
    };
    for (const Case& c : cases) {
        p->kickMode = c.mode;
        p->targetPerson = c.target;
        setAbility(6, 7, c.g);
        mtPersons[kRecv].oppGoalDist2 = c.goal2;
        p->refDir = p->kickAimDir = uint16_t(c.dir);
        p->angleTo[kRecv] = uint16_t(c.dir);
        opp(15, c.dist, double(c.dir));
        EXPECT_EQ(steer(c.dir, c.len) != c.dir, c.steered)
            << "mode " << int(c.mode) << " target " << int(c.target) << " dist " << c.dist << " dir " << c.dir;
    }
}

// The one-way swerves: toward the lane's reference for a computer kicker
// off it by 12 or more (both the kick and the receiver), toward the heading
// for a pass across the pitch, away from the receiver's wing for the far
// post, toward the emptier side for an accurate driven kick; otherwise the
// alternating tries.
TEST_F(KickSteer, SwerveTurnsOneWay) {
    struct Case {
        const char* name;
        uint8_t mode, control;
        uint16_t dir, lane, toRecv, heading, wait;
        float recvX, recvZ, kickerZ;
        double oppDist, oppAngle;
        uint32_t out;
    };
    const Case cases[] = {
        {"lane swerve down", 2, 0, 4096, 0, 4096, 0, 0, 6000, 0, 0, 3000, 4096, 1792},
        {"lane swerve up", 2, 0, 61440, 0, 61440, 0, 0, 6000, 0, 0, 3000, 61440, 63744},
        {"lane swerve at 12", 2, 0, 3072, 0, 3072, 0, 0, 6000, 0, 0, 3000, 3072, 768},
        {"11 off the lane: alternate", 2, 0, 2816, 0, 2816, 0, 0, 6000, 0, 0, 3000, 2816, 5120},
        {"a user's kick: alternate", 2, 1, 4096, 0, 4096, 0, 0, 6000, 0, 0, 3000, 4096, 6400},
        {"receiver near the lane", 2, 0, 4096, 0, 2816, 0, 0, 6000, 0, 0, 3000, 4096, 6400},
        {"far post, wide left", 2, 0, 0, 0, 0, 0, 4, 6000, 5161, 0, 3000, 0, 63232},
        {"far post, at 5160", 2, 0, 0, 0, 0, 0, 4, 6000, 5160, 0, 3000, 0, 2304},
        {"far post, wide right", 2, 0, 0, 0, 0, 0, 4, 6000, -5161, 0, 3000, 0, 2304},
        {"far post, 25 off the heading", 2, 0, 0, 0, 0, 6400, 4, 6000, 5161, 0, 3000, 0, 2304},
        {"across: toward the heading", 1, 0, 16384, 0, 16384, 16384 + 5120, 0, 9241, 0, 100, 3000, 16384, 18688},
        {"across, kicker wider, receiver far up", 1, 0, 16384, 0, 16384, 16384 + 5120, 0, 9242, 0, 100, 3000, 16384,
         16384},
        {"driven: emptier side down", 1, 0, 0, 20480, 0, 0, 0, 6000, 0, 0, 3000, 174, 63232},
        {"driven: emptier side up", 1, 0, 0, 20480, 0, 0, 0, 6000, 0, 0, 3000, 65536 - 174, 2304},
        {"driven, 17 off the heading", 1, 0, 0, 20480, 0, 17 * 256, 0, 6000, 0, 0, 3000, 174, 2304},
    };
    for (const Case& c : cases) {
        p->kickMode = c.mode;
        p->controlByte = c.control;
        p->kickAimDir = c.lane;
        p->angleTo[kRecv] = c.toRecv;
        p->refDir = c.heading;
        p->waitCount = c.wait;
        p->pos[2] = c.kickerZ;
        mtPersons[kRecv].pos[0] = c.recvX;
        mtPersons[kRecv].pos[2] = c.recvZ;
        opp(15, c.oppDist, c.oppAngle);
        if (c.kickerZ != 0) {  // the opponent on the line from the kicker too
            mtPersons[15].pos[0] = 0.0f;
            mtPersons[15].pos[2] = -3000.0f;
        }
        EXPECT_EQ(steer(c.dir), c.out) << c.name;
    }
}

// With two opponents the plain kick widens every tolerance (4 for mode 1, 2
// otherwise); a hurried or pressed kick, or a strain of 64, does not. Both
// clear nudges the direction by one.
TEST_F(KickSteer, PlainKickWidensTheTolerance) {
    struct Case { uint8_t mode, hurried, pressed; int32_t strain; double angle; bool blocked; };
    const Case cases[] = {
        {1, 0, 0, 0, 11.75, true},  {1, 0, 0, 0, 12.25, false}, {2, 0, 0, 0, 9.75, true},
        {2, 0, 0, 0, 10.25, false}, {1, 1, 0, 0, 11.75, false}, {1, 0, 1, 0, 11.75, false},
        {1, 0, 0, 64, 11.75, false}, {1, 0, 0, 63, 11.75, true}, {1, 1, 0, 0, 7.75, true},
    };
    for (const Case& c : cases) {
        p->kickMode = c.mode;
        p->refDir = 64 * 256;  // far off: no swerve
        p->passFlags = c.hurried;
        p->waitCount = c.pressed;
        p->kickRunGap = c.strain;
        opp(15, 3000, c.angle * 256.0);
        opp(16, 2000, 20 * 256.0);
        const uint32_t out = steer(0);
        EXPECT_EQ(out != 1u, c.blocked) << "mode " << int(c.mode) << " angle " << c.angle << " out " << out;
        if (!c.blocked) {
            EXPECT_EQ(out, 1u);
        }
    }
}

// Two opponents either side of the lane and on one side of the kick: the
// direction halfway between them is taken when it lies nearer the lane.
TEST_F(KickSteer, GapBetweenTwoOpponents) {
    struct Case { uint8_t mode; uint16_t heading; bool gap; };
    const Case cases[] = {{2, 0, true}, {14, 40 * 256, true}, {1, 40 * 256, false}, {4, 40 * 256, false}};
    for (const Case& c : cases) {
        p->kickMode = c.mode;
        p->refDir = c.heading;
        opp(15, 3000, 512.0);
        opp(16, 2000, 65536.0 - 1024.0);
        const uint32_t b1 = (mtPersons[15].angleToBall + 32768u) & 0xFFFFu;
        const uint32_t b2 = (mtPersons[16].angleToBall + 32768u) & 0xFFFFu;
        const uint32_t mid = (b1 + uint32_t(int32_t(int16_t(uint16_t(b2 - b1))) / 2)) & 0xFFFFu;
        EXPECT_EQ(steer(4096), c.gap ? mid : 4097u) << "mode " << int(c.mode);
    }
    // Both on one side of the lane: no gap to take.
    p->kickMode = 2;
    p->refDir = 0;
    opp(15, 3000, 512.0);
    opp(16, 2000, 1024.0);
    EXPECT_EQ(steer(4096), 4097u);
}

// The chances are drawn where the rules say, also when the answer is unused.
TEST_F(KickSteer, DrawsWhereTheRulesSay) {
    struct Case { const char* name; uint8_t mode; uint16_t dir, heading; uint8_t target; int draws; };
    const Case cases[] = {
        {"pass along", 2, 0, 0, kRecv, 1},           {"pass across", 2, 16384, 16384, kRecv, 1},
        {"driven across", 1, 16384, 16384, kRecv, 0}, {"lofted along", 3, 0, 0, kRecv, 2},
        {"no lane opponent", 2, 0, 0, kRecv, 0},
    };
    for (const Case& c : cases) {
        p->kickMode = c.mode;
        p->refDir = p->kickAimDir = c.heading;
        p->angleTo[kRecv] = c.dir;
        p->targetPerson = c.target;
        setAbility(6, 7, 100);  // the lofted lane is 1024 wide
        mtPersons[15].motion = nullptr;
        if (std::string(c.name) != "no lane opponent") opp(15, 900, double(c.dir) + 20 * 256.0);
        mtSetRandomSeed(99);
        steer(c.dir);
        const uint32_t after = mtGetRandomSeed();
        mtSetRandomSeed(99);
        for (int i = 0; i < c.draws; ++i) mtChance(50);
        EXPECT_EQ(after, mtGetRandomSeed()) << c.name;
    }
}

// A fixed search skips the swerve and stops once the first opponent is clear.
TEST_F(KickSteer, FixedAlternatesOnly) {
    p->kickAimDir = 0;
    p->angleTo[kRecv] = 4096;
    opp(15, 3000, 4096.0);
    EXPECT_EQ(steer(4096, 6000, 1), 6400u) << "no lane swerve";
    opp(16, 2000, 8192.0);  // the nearer, clear of the kick: the first asked
    EXPECT_EQ(steer(4096, 6000, 1), 4097u) << "the second is not asked";
    EXPECT_NE(steer(4096, 6000, 0), 4097u) << "unfixed, the second blocks";
}

}  // namespace
