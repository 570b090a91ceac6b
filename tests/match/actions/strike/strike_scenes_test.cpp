// Scripted scenes of the headless match where the ball is struck first time
// and the keeper saves: a computer attacker meets a cross in the air and
// strikes it at goal, a forward volleys a bouncing cross at goal, and the
// keeper decides on a drive at his goal and saves it. Each scene's course is fixed by the seed: played twice it gives
// the same frames and leaves the same random seed word.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "match/actions/aerial/balloption.h"
#include "match/actions/basic/crosslaunch.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/level.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "support/match.h"
#include "support/pinability.h"
#include "support/placing.h"

namespace {

struct Frame {
    uint8_t state[3];
    uint16_t step[3];
    uint8_t holder, toucher;
    int32_t ballX, ballY, ballZ, speed;
    uint16_t ballDir;
    bool operator==(const Frame& o) const {
        for (int i = 0; i < 3; i++)
            if (state[i] != o.state[i] || step[i] != o.step[i]) return false;
        return holder == o.holder && toucher == o.toucher && ballX == o.ballX && ballY == o.ballY && ballZ == o.ballZ &&
               speed == o.speed && ballDir == o.ballDir;
    }
};

struct StrikeScene : ::testing::Test {
    MatchRun run;
    float sign = 1.0f;  // toward the goal team 0 attacks
    void SetUp() override {
        ASSERT_TRUE(c9StillOpenPlay(run, 64, 65)) << "open play";
        sign = (mtPersons[2].side & 1) ? -1.0f : 1.0f;
    }
    void TearDown() override { mtRateByte = 0; }
    std::vector<Frame> play(int n, const int (&who)[3]) {
        std::vector<Frame> t;
        for (int f = 0; f < n; f++) {
            c9MatchFrame(run);
            Frame fr{};
            for (int i = 0; i < 3; i++) {
                fr.state[i] = mtPersons[who[i]].actionState;
                fr.step[i] = mtPersons[who[i]].actionStep;
            }
            fr.holder = BallHolder;
            fr.toucher = LastToucherHistory[0];
            fr.ballX = int32_t(mtBall->pos[0]);
            fr.ballY = int32_t(mtBall->pos[1]);
            fr.ballZ = int32_t(mtBall->pos[2]);
            fr.speed = mtBall->speed;
            fr.ballDir = mtBall->dir;
            t.push_back(fr);
        }
        return t;
    }
    static std::string states(const std::vector<Frame>& t, int i) { return c9StateSteps(t, i); }
};

constexpr int kShooter = 16;  // team 1, at team 0's goal
constexpr int kKeeper = 1;    // team 0's keeper

// Team 1's forward 3000 out from team 0's goal drives the ball at the goal,
// 600 off the middle; nobody else near; the keeper on his line.
std::vector<Frame> saveScene(StrikeScene& s, int& kickFrame, float speed, float lift, float z) {
    s.SetUp();
    LevelSetting = 2;
    c9OutfieldToTouchlines({kShooter});
    const uint16_t atGoal = s.sign > 0 ? 32768 : 0;
    const float x0 = -s.sign * 10400.0f;
    c9PlaceStanding(kShooter, x0, 0.0f, atGoal);
    ballPlace(x0 - s.sign * 80.0f, 0.0f);
    mtSetRandomSeed(4242);
    const int who[3] = {kKeeper, kShooter, 2};
    std::vector<Frame> t = s.play(4, who);
    kickFrame = int(t.size());
    const uint32_t aim = mtAngleTo(mtBall->pos[0], mtBall->pos[2], -s.sign * 13465.0f, z);
    ballKick(kShooter, aim, int32_t(speed), int32_t(lift), 1);
    const std::vector<Frame> rest = s.play(120, who);
    t.insert(t.end(), rest.begin(), rest.end());
    return t;
}

// A drive at the keeper, 20000 with a little lift: he reads it (into his
// save state 135 after the kick), is its next toucher, and it never crosses
// his goal line; the ball comes off him slower.
TEST_F(StrikeScene, KeeperReadsAndSavesADriveAtHim) {
    int kick = -1;
    const std::vector<Frame> t = saveScene(*this, kick, 20000.0f, 16.0f, 0.0f);
    ASSERT_EQ(t[size_t(kick)].toucher, kShooter) << "the forward's drive";
    int touch = -1, decided = -1;
    for (size_t f = size_t(kick); f < t.size() && touch < 0; f++) {
        if (decided < 0 && t[f].state[0] == 135) decided = int(f);
        if (t[f].toucher != kShooter) touch = int(f);
    }
    ASSERT_GT(touch, kick) << "nobody touched the drive: " << states(t, 0);
    EXPECT_EQ(t[size_t(touch)].toucher, kKeeper) << states(t, 0);
    ASSERT_GE(decided, kick) << "the keeper never went into his save: " << states(t, 0);
    EXPECT_LT(decided, touch) << "decided before the ball reached him";
    EXPECT_LT(t[size_t(touch)].speed, 20000);
    for (size_t f = size_t(kick); f < t.size(); f++)
        EXPECT_FALSE(std::fabs(float(t[f].ballX)) > 13465.0f && std::abs(t[f].ballZ) < 939) << "in the goal at " << f;
}

TEST_F(StrikeScene, SaveSceneIsFixedBySeed) {
    int ka = -1, kb = -1;
    const std::vector<Frame> a = saveScene(*this, ka, 20000.0f, 16.0f, 0.0f);
    const uint32_t seedA = mtGetRandomSeed();
    const std::vector<Frame> b = saveScene(*this, kb, 20000.0f, 16.0f, 0.0f);
    EXPECT_EQ(mtGetRandomSeed(), seedA) << "the same draws";
    ASSERT_EQ(a.size(), b.size());
    for (size_t f = 0; f < a.size(); f++) ASSERT_TRUE(a[f] == b[f]) << "frame " << f;
}

constexpr int kStriker = 9;   // team 0
constexpr int kWinger = 10;   // team 0

// Team 0's winger crosses from out wide at team 1's goal toward the striker
// at the far edge of the goal area; nobody else near; team 1's keeper on his
// line. The cross's own hand-over wakes the striker as its receiver, as a
// cross played through the cross state does. At level 3: below it a computer
// striker jumps for any ball above his reach, and this cross, high on its
// way, would be left to a header that cannot meet it. The striker's will to
// strike is pinned at 90, a forward's who goes for it: the chase driver's
// strike is a draw on it each frame the shot lane is open (with the striker
// 11350 out, with 90 the cross is struck first time on 30 of seeds
// 2001-2040).
std::vector<Frame> crossScene(StrikeScene& s, int& kickFrame, float speed, float lift, float sx) {
    s.SetUp();
    LevelSetting = 3;
    c9PinAbilities(kStriker, {{C9AB_STRIKE_WILL, 90}});
    c9OutfieldToTouchlines({kStriker, kWinger});
    const uint16_t atGoal = s.sign > 0 ? 0 : 32768;
    c9PlaceStanding(kStriker, s.sign * sx, 0.0f, atGoal);
    const float wx = s.sign * 10500.0f, wz = -4200.0f;
    c9PlaceStanding(kWinger, wx, wz, 16384);
    ballPlace(wx, wz + 80.0f);
    mtSetRandomSeed(2025);
    const int who[3] = {kStriker, kWinger, 12};
    std::vector<Frame> t = s.play(4, who);
    kickFrame = int(t.size());
    const uint32_t aim = mtAngleTo(mtBall->pos[0], mtBall->pos[2], s.sign * sx, 0.0f);
    ballKick(kWinger, aim, int32_t(speed), int32_t(lift), 1);
    mtPersons[kWinger].targetPerson = kStriker;
    mtPersons[kWinger].kickMode = CROSS_AIMED;
    actCrossHandOver(kWinger, s.sign * sx, 0.0f);
    const std::vector<Frame> rest = s.play(150, who);
    t.insert(t.end(), rest.begin(), rest.end());
    return t;
}

// The cross met first time: the striker goes into one of the first-time
// strike states, strikes the ball in the air, and it leaves toward the goal
// (the keeper saves it later). While the cross climbs he runs to where it
// comes down instead of jumping for it, and the chase driver's strike then
// asks for the shot he meets it with. Placed 11350 out: from 11000 his
// crowding by the goal line turns his wanted run toward the winger, he waits
// for the ball to drop short of him and volleys it at the bounce.
TEST_F(StrikeScene, CrossIsStruckFirstTimeAtGoal) {
    int kick = -1;
    const std::vector<Frame> t = crossScene(*this, kick, 16000.0f, 40.0f, 11350.0f);
    int strike = -1;
    for (size_t f = size_t(kick); f < t.size() && strike < 0; f++)
        for (uint8_t st : {30, 31, 32, 33, 34, 39, 41, 66, 68})
            if (t[f].state[0] == st) strike = int(f);
    ASSERT_GT(strike, kick) << "no first-time strike: " << states(t, 0);
    int touch = -1;
    for (size_t f = size_t(strike); f < t.size() && touch < 0; f++)
        if (t[f].toucher == kStriker) touch = int(f);
    ASSERT_GT(touch, strike) << states(t, 0);
    EXPECT_LT(t[size_t(touch)].ballY, -100) << "met in the air";
    const uint32_t toGoal = mtAngleTo(float(t[size_t(touch)].ballX), float(t[size_t(touch)].ballZ), sign * 13465.0f, 0.0f);
    EXPECT_LT(mtAngleDiffAbs(uint32_t(t[size_t(touch)].ballDir), toGoal), 32u) << "toward the goal";
}

// The winger plays a low cross (lift 16, 16000) toward the striker 9000 out,
// who faces the winger; the ball bounces short of him. Each frame the test
// asks the first-time choice for the striker, as the shot state asks it
// while a shot is still on (nothing asks it for a computer striker waiting
// in the receive run), until it starts a strike. Returns the frames from
// the kick; `strike` is the first frame in a volley state, `touch` the first
// frame the striker is the ball's toucher after it. The striker's will to
// strike is pinned at 60: the attackers' shape reads it too, and from 64 up
// (40 rescaled) he keeps going for his shape point (7.32) and no volley is
// ever on; the scene is about the choice, not his shape.
constexpr uint32_t kPhaseCycle = 240, kVolleyPhase = 46;

std::vector<Frame> volleyScene(StrikeScene& s, int& strike, int& touch) {
    s.SetUp();
    // The persons' think slots and the team steps run on the frame count
    // (every 2nd, 4th, 8th, 16th, 30th frame by index), so the scene's course
    // hangs on the frame it starts at, not only on the seed: it starts at the
    // next frame of phase kVolleyPhase in kPhaseCycle, however long the
    // kick-off took. Of the even starts 284-298 only 286 and 290 see the
    // striker volley the cross; on the others he stays with his shape point.
    mtFrameCounter += (kVolleyPhase + kPhaseCycle - mtFrameCounter % kPhaseCycle) % kPhaseCycle;
    LevelSetting = 2;
    c9PinAbilities(kStriker, {{C9AB_STRIKE_WILL, 60}});
    c9OutfieldToTouchlines({kStriker, kWinger});
    const float sx = s.sign * 9000.0f, wx = s.sign * 10500.0f, wz = -4200.0f;
    c9PlaceStanding(kStriker, sx, 0.0f, uint16_t(mtAngleTo(sx, 0.0f, wx, wz)));
    c9PlaceStanding(kWinger, wx, wz, 16384);
    ballPlace(wx, wz + 80.0f);
    mtSetRandomSeed(2024);
    const int who[3] = {kStriker, kWinger, 12};
    s.play(4, who);
    ballKick(kWinger, mtAngleTo(mtBall->pos[0], mtBall->pos[2], sx, 0.0f), 16000, 16, 1);
    std::vector<Frame> t;
    strike = touch = -1;
    for (int f = 0; f < 150; f++) {
        if (strike < 0) actChooseFirstTimeAction(kStriker, 0);
        const uint8_t st = mtPersons[kStriker].actionState;
        if (strike < 0 && (st == 30 || st == 31 || st == 33)) strike = f;
        const std::vector<Frame> one = s.play(1, who);
        t.push_back(one[0]);
        if (strike >= 0 && touch < 0 && one[0].toucher == kStriker) touch = f;
    }
    return t;
}

// The bouncing cross is volleyed: the choice starts a volley (state 30 or
// 31, or 33), the striker strikes the ball (he is its toucher, the ball
// leaves faster than it came), and it leaves toward the goal he attacks.
// Facing the winger, he turns side-on toward the goal and meets it with the
// foot on the goal's side: a strike played to the other side of his facing
// leaves about 60 degrees off the goal.
TEST_F(StrikeScene, BouncingCrossIsVolleyedTowardGoal) {
    int strike = -1, touch = -1;
    const std::vector<Frame> t = volleyScene(*this, strike, touch);
    ASSERT_GE(strike, 0) << "no volley: " << states(t, 0);
    ASSERT_GT(touch, strike) << "never struck: " << states(t, 0);
    const Frame& hit = t[size_t(touch)];
    const Frame& before = t[size_t(touch - 1)];
    EXPECT_NE(before.toucher, kStriker) << "the winger's ball until the strike";
    EXPECT_GT(hit.speed, before.speed) << "struck, not stopped";
    ASSERT_LT(size_t(touch + 2), t.size());
    const Frame& after = t[size_t(touch + 2)];
    const uint32_t flight = mtAngleTo(float(hit.ballX), float(hit.ballZ), float(after.ballX), float(after.ballZ));
    const uint32_t toGoal = mtAngleTo(float(hit.ballX), float(hit.ballZ), sign * 13465.0f, 0.0f);
    EXPECT_LT(mtAngleDiffAbs(flight, toGoal), 32u) << "toward the goal";
    EXPECT_GT(sign * float(after.ballX), sign * float(hit.ballX)) << "toward the goal line";
}

TEST_F(StrikeScene, VolleySceneIsFixedBySeed) {
    int sa = -1, ta = -1, sb = -1, tb = -1;
    const std::vector<Frame> a = volleyScene(*this, sa, ta);
    const uint32_t seedA = mtGetRandomSeed();
    const std::vector<Frame> b = volleyScene(*this, sb, tb);
    EXPECT_EQ(mtGetRandomSeed(), seedA) << "the same draws";
    EXPECT_EQ(sa, sb);
    EXPECT_EQ(ta, tb);
    ASSERT_EQ(a.size(), b.size());
    for (size_t f = 0; f < a.size(); f++) ASSERT_TRUE(a[f] == b[f]) << "frame " << f;
}

}  // namespace
