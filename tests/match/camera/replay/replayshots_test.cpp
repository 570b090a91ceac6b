// The goal replays' own shots: which shot each replay picks from its draws
// and the recorded play, and how each moves the view frame by frame.
#include "match/camera/replay/replayshots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

#include "match/camera/director.h"
#include "match/camera/replay/cursor.h"
#include "match/camera/replay/replaydirector.h"
#include "match/camera/replay/replay.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/goal.h"
#include "match/core/random.h"
#include "runtime/view.h"

namespace {

// Absolute ring frames first..last, every one with the same ball.
void setRange(uint16_t first, uint16_t last) {
    // Every frame is emptied first, so frames outside first..last hold RP_EMPTY_X and nothing is
    // left over from an earlier range. The loop tests for last only after writing it: first ==
    // last gives one frame, and first > last, such as 280..20, runs on across the ring's end. A
    // last of RP_RING_FRAMES or more would never be met.
    for (ReplayFrame& f : rpRing.frames) f.ballX = RP_EMPTY_X;
    for (uint16_t f = first;; f = uint16_t((f + 1) % RP_RING_FRAMES)) {
        rpRing.frames[f].ballX = 0;
        rpRing.frames[f].ballY = -28;
        rpRing.frames[f].ballZ = 0;
        rpRing.frames[f].ballTouch = 0;
        if (f == last) break;
    }
    rpCursor.oldest = first;
    rpCursor.newest = last;
    rpSeekFrame(first);
}
// Changes one frame's ball and leaves the range and the cursor alone, so a test may also put a
// ball outside the range.
void ball(uint16_t f, int16_t x, int16_t z, int16_t y = -28, uint8_t touch = 0) {
    rpRing.frames[f].ballX = x;
    rpRing.frames[f].ballY = y;
    rpRing.frames[f].ballZ = z;
    rpRing.frames[f].ballTouch = touch;
}
// A seed whose first draws of n give the wanted values (want -1: any).
struct Draw {
    int32_t n, want;
};
// Tries seeds from 1 up, drawing in the order the shot code draws, so that a test can force one
// branch of it. With b.want at -1 the second draw is not made at all. The search leaves the
// generator advanced, so the caller must set the returned seed again before the code under test
// runs. 0 is never tried and means that no seed was found.
uint32_t seedFor(Draw a, Draw b = {1, -1}) {
    for (uint32_t seed = 1; seed < 200000; seed++) {
        mtSetRandomSeed(seed);
        if (mtRandom(a.n) != a.want) continue;
        if (b.want >= 0 && mtRandom(b.n) != b.want) continue;
        return seed;
    }
    return 0;
}
struct V {
    float x, y, z;
};
// Returned by value, so a view taken before a step can be compared with the one after it.
V eye() {
    float v[3];
    sysViewGetEye(v);
    return {v[0], v[1], v[2]};
}
V target() {
    float v[3];
    sysViewGetTarget(v);
    return {v[0], v[1], v[2]};
}

struct ShotsTest : ::testing::Test {
    // The net report and the live ball are cleared as well as the replay state, because the shots
    // read them: a test that wants the ball in the net or away from the middle sets that itself.
    void SetUp() override {
        rpDisplayInterimReset();
        rpDirectorReset();
        sysViewReset();
        std::memset(&mtGoal, 0, sizeof mtGoal);
        mtBall->pos[0] = mtBall->pos[1] = mtBall->pos[2] = 0.0f;
    }
    void TearDown() override {
        rpDirectorReset();
        rpDisplayInterimReset();
        sysViewReset();
    }
};

TEST_F(ShotsTest, TheBroadcastShotComesFromItsTableOnTheAttackedSide) {
    // The sign of newestX gives the attacked side; startX and startZ are the ball at the oldest
    // frame. A start at 8000 towards +x keeps the drawn shot, one at 3000 does not.
    struct Case {
        const char* what;
        int16_t startX, startZ, newestX;
        bool alwaysHigh;  // shot 11 whatever the draw
        bool flip;        // shots 9 and 12 from the other touch line
    } const cases[] = {
        {"towards +x from near goal", 8000, 0, 12000, false, false},
        {"towards -x from near goal", -8000, 0, -12000, false, false},
        {"near the far touch line", 8000, 6000, 12000, false, true},
        {"from 3000: the high shot", 3000, 0, 12000, true, false},
        {"from 3000 towards -x: the high shot", -3000, 0, -12000, true, false},
        {"from the own half", -3000, 0, 12000, true, false},
    };
    // One row for each draw 0..3, which is shot 9..12, written for an attack towards +x. Towards
    // -x only the eye's x changes sign: draw 0 then gives -10447.
    static constexpr float kEye[4][3] = {{10447, -2800, 11950}, {-1800, -1733, 0}, {23130, -5095, 0}, {-2000, -4080, 9000}};
    for (const Case& c : cases) {
        std::set<int> shots;
        for (int draw = 0; draw < 4; draw++) {
            const uint32_t seed = seedFor({4, draw});
            setRange(10, 200);
            ball(10, c.startX, c.startZ);
            ball(200, c.newestX, 0);
            // Seeded again, since seedFor has already used up the draw it searched for.
            mtSetRandomSeed(seed);
            rpBroadcastSetup();
            const int shot = CameraFollowState;
            shots.insert(shot);
            const float s = c.newestX >= 0 ? 1.0f : -1.0f;
            const V e = eye();
            // The eye is the first choice's, also when the shot turned into 11.
            EXPECT_FLOAT_EQ(e.x, kEye[draw][0] * s) << c.what << " draw " << draw;
            EXPECT_FLOAT_EQ(e.y, kEye[draw][1]) << c.what << " draw " << draw;
            // Only rows 0 and 3 have a z to turn; the eyes of shots 10 and 11 stand at z 0, on
            // neither side.
            const bool turned = c.flip && (draw == 0 || draw == 3);
            EXPECT_FLOAT_EQ(e.z, turned ? -kEye[draw][2] : kEye[draw][2]) << c.what << " draw " << draw;
            EXPECT_EQ(shot, c.alwaysHigh ? 11 : 9 + draw) << c.what << " draw " << draw;
            // The flag follows the final shot, not the draw: draw 1 turned into shot 11 leaves it
            // 0.
            EXPECT_EQ(rpAvoidShot18, shot == 10 ? 1 : 0) << c.what << " draw " << draw;
        }
        if (!c.alwaysHigh) {
            EXPECT_EQ(shots.size(), 4u) << c.what;
        }
    }
}

TEST_F(ShotsTest, TheBroadcastLookAtFollowsAnEighthAFrameAndTheLowShotsZoomInAtTheEnd) {
    setRange(0, 299);
    ball(0, 9000, 0);
    ball(299, 13000, 0);
    // The live ball is put far past the limit, while the start frame's ball at 9000 lies within
    // it, so a look-at of 9800 cannot have come from the start frame.
    mtBall->pos[0] = 20000.0f;
    const uint32_t seed = seedFor({4, 2});  // shot 11
    mtSetRandomSeed(seed);
    rpBroadcastSetup();
    ASSERT_EQ(CameraFollowState, RP_SHOT_11_BROADCAST_HIGH);
    EXPECT_FLOAT_EQ(target().x, 9800.0f) << "the high shot's look-at stays within 9800";
    ball(1, 16000, 800);
    // Eight sub-frames make one ring frame, so this moves the cursor from frame 0 to frame 1,
    // whose ball was just placed. The look-at's z then goes from 0 to (7 x 0 + 800) / 8 = 100.
    rpStepPlayback(8, 0, 0);
    rpBroadcastStep();
    EXPECT_FLOAT_EQ(target().x, 9800.0f) << "(7 x 9800 + 9800) / 8: the ball clamped first";
    EXPECT_FLOAT_EQ(target().z, 100.0f);
    EXPECT_FLOAT_EQ(eye().x, 23130.0f);

    // Shot 10 zooms over the last 150 frames: (f - newest + 150) x 14 + 1430.
    struct Zoom {
        // With the newest at 299 the zoom counts from 149. Frame 149 gives 0 and still holds the
        // old distance, 150 gives 1 x 14 + 1430 = 1444, and 298 gives 149 x 14 + 1430 = 3516.
        uint16_t frame;
        float dist;
    } const zooms[] = {{148, 777.0f}, {149, 777.0f}, {150, 1444.0f}, {200, 2144.0f}, {298, 3516.0f}};
    const uint32_t low = seedFor({4, 1});
    for (const Zoom& z : zooms) {
        sysViewSetScreenDist(777.0f);
        mtSetRandomSeed(low);
        ball(0, 9000, 0);
        rpBroadcastSetup();
        ASSERT_EQ(CameraFollowState, RP_SHOT_10_BROADCAST_LOW);
        // Set once more after the set-up, so that a frame which does not zoom reads back as
        // exactly 777, whatever distance the set-up chose.
        sysViewSetScreenDist(777.0f);
        rpSeekFrame(z.frame);
        rpBroadcastStep();
        EXPECT_FLOAT_EQ(sysViewGetScreenDist(), z.dist) << "frame " << z.frame;
    }
}

TEST_F(ShotsTest, TheRandomReplayStartsSomeFramesBeforeTheAttackReachesTheMiddle) {
    // Each start here lies 75 frames before the found frame, counted round the ring: 100 gives 25,
    // and 30 gives 255. Where that would pass the oldest, the oldest is taken: 90 - 75 = 15
    // becomes 50. With nothing found the count goes back from the newest (120 gives 45) or from
    // frame 225, where the search ends (150).
    struct Case {
        const char* what;
        uint16_t oldest, newest, found;
        uint8_t touch;  // at found
        int16_t z;      // at found
        uint16_t start;
    } const cases[] = {
        {"the ball comes inside", 0, 299, 100, 0, 1000, 25},
        {"a shot", 0, 299, 100, 3, 5000, 25},
        {"the keeper", 0, 299, 100, 4, 5000, 25},
        {"found early: not before the oldest", 50, 299, 90, 0, 0, 50},
        {"across the ring's end", 250, 249, 30, 0, 0, 255},
        {"across the ring's end, not before the oldest", 250, 249, 20, 0, 0, 250},
        {"nothing found: from the newest back", 0, 120, 999, 0, 0, 45},
        {"nothing within 225 frames", 0, 299, 999, 0, 0, 150},
    };
    for (const Case& c : cases) {
        setRange(c.oldest, c.newest);
        // setRange leaves the ball at z 0, which would count as inside at the very first frame. At
        // z 5000 only the frame placed below can be found, by its z or by its touch.
        for (ReplayFrame& f : rpRing.frames)
            if (f.ballX != RP_EMPTY_X) f.ballZ = 5000;
        // A found of 999 stands for no such frame; the test also keeps it from being used as an
        // index into the ring.
        if (c.found < RP_RING_FRAMES) ball(c.found, 0, c.z, -28, c.touch);
        mtSetRandomSeed(3);
        rpRandomRangeStart();
        EXPECT_EQ(rpCursor.frame, c.start) << c.what;
        EXPECT_GE(CameraFollowState, 14) << c.what;
        EXPECT_LE(CameraFollowState, 19) << c.what;
    }
}

TEST_F(ShotsTest, TheRandomShotDrawsAndItsExceptions) {
    setRange(0, 200);
    ball(200, 12000, 0);  // s = +1
    // The shot is 14 plus the draw. A first draw of 0 is drawn once more, so shot 14 needs two
    // zeros in a row. Where a shot is ruled out its replacement is drawn too, and want then lists
    // each one allowed. The avoid flag rules out more than its name says: draw 2, shot 16, is
    // replaced as well.
    struct Case {
        const char* what;
        Draw first, second;
        int16_t startX;
        uint16_t avoid;
        std::set<int> want;
    };
    const Case cases[] = {
        {"0 then 0: the low post", {6, 0}, {6, 0}, 0, 0, {14}},
        {"0 then 3: drawn again", {6, 0}, {6, 3}, 0, 0, {17}},
        {"2: the orbit", {6, 2}, {1, -1}, 0, 0, {16}},
        {"4 from 5000: shot 18 kept", {6, 4}, {1, -1}, 5000, 0, {18}},
        {"4 from 3000: not shot 18", {6, 4}, {1, -1}, 3000, 0, {15, 17, 19}},
        {"after shot 10: another", {6, 2}, {1, -1}, 5000, 1, {15, 17, 19}},
    };
    for (const Case& c : cases) {
        const uint32_t seed = seedFor(c.first, c.second);
        // A seed of 0 means the search failed, and the case would then check some other draw.
        ASSERT_NE(seed, 0u) << c.what;
        ball(0, c.startX, 0);
        rpSeekFrame(0);
        rpAvoidShot18 = c.avoid;
        mtSetRandomSeed(seed);
        rpRandomShotChoose();
        EXPECT_TRUE(c.want.count(CameraFollowState)) << c.what << ": shot " << int(CameraFollowState);
        EXPECT_EQ(rpAvoidShot18, 0) << c.what;
    }
    // s = -1: the comparison is x < -4000.71, so a start at 5000 keeps 18.
    ball(200, -12000, 0);
    ball(0, 5000, 0);
    rpSeekFrame(0);
    mtSetRandomSeed(seedFor({6, 4}));
    rpRandomShotChoose();
    EXPECT_EQ(CameraFollowState, RP_SHOT_18_HALFWAY);
    EXPECT_FLOAT_EQ(eye().x, -2000.71f);
    EXPECT_FLOAT_EQ(target().y, -360.0f);
    EXPECT_FLOAT_EQ(sysViewGetScreenDist(), 1800.0f);
}

TEST_F(ShotsTest, TheLowPostCameraWaitsForTheNetAndEasesOutOfTheLastOffsets) {
    setRange(0, 100);
    ball(100, 13000, 0);
    ball(0, 12000, 0);
    // The touch must be in the ring before the shot is chosen, as the set-up looks for it there.
    // Its z of +300 puts the camera on the -z side.
    ball(40, 13400, 300, -28, 4);  // the keeper's touch: the goal point, z small
    rpSeekFrame(0);
    mtSetRandomSeed(seedFor({6, 0}, {6, 0}));
    rpRandomShotChoose();
    ASSERT_EQ(CameraFollowState, RP_SHOT_14_LOW_POST);
    const V e0 = eye(), t0 = target();
    EXPECT_FLOAT_EQ(e0.x, 13849.0f);
    EXPECT_FLOAT_EQ(e0.y, -576.0f);
    EXPECT_FLOAT_EQ(e0.z, -939.0f) << "the side is -z of the goal point";
    EXPECT_FLOAT_EQ(t0.x, 9241.0f);
    EXPECT_FLOAT_EQ(t0.z, 4392.0f);
    EXPECT_FLOAT_EQ(sysViewGetScreenDist(), 357.5f);
    EXPECT_NEAR(sysViewGetRoll(), -5.0f * 3.14159265f / 180.0f, 1e-6f);
    // The 20 steps leave the cursor on frame 20, which is why the high ball further down is
    // written from frame 21 on.
    for (int k = 0; k < 20; k++) {
        rpStepPlayback(8, 0, 0);
        rpRandomShotStep();
    }
    EXPECT_FLOAT_EQ(target().x, t0.x) << "no net report: the set-up view holds";
    EXPECT_FLOAT_EQ(target().z, t0.z);

    // In the net, the ball high: the pitch offset is taken (at most 4096).
    for (uint16_t f = 21; f <= 100; f++) ball(f, 13700, -200, -1500);
    mtGoal.inNet = 1;
    rpStepPlayback(8, 0, 0);
    rpRandomShotStep();
    const V high = target();
    EXPECT_NE(high.y, t0.y) << "the camera turns after the ball";
    // A second shot-14 replay with the ball low eases that offset out in two frames.
    mtGoal.inNet = 0;
    // Only the ring is set up anew. The director is not reset, because the offset left by the
    // first replay is what this part is about.
    setRange(0, 100);
    ball(100, 13000, 0);
    ball(40, 13400, 300, -28, 4);
    rpSeekFrame(0);
    mtSetRandomSeed(seedFor({6, 0}, {6, 0}));
    rpRandomShotChoose();
    // Written after the choice, because this overwrites the keeper's touch at frame 40 that the
    // set-up needed. The same ball in each frame gives the camera a fixed aim.
    for (uint16_t f = 1; f <= 100; f++) ball(f, 13000, 0, -28);
    mtGoal.inNet = 1;
    // Once the offset is out the look offset only closes in on a fixed aim:
    // each frame's move is 0.6 of the one before.
    float y[6];
    for (float& v : y) {
        rpStepPlayback(8, 0, 0);
        rpRandomShotStep();
        v = target().y;
    }
    // Without a real first move the ratio below would hold for a camera standing still, as 0 = 0.6
    // x 0.
    EXPECT_GT(std::fabs(y[1] - y[0]), 1.0f);
    for (int k = 2; k < 6; k++)
        EXPECT_NEAR(y[k] - y[k - 1], 0.6f * (y[k - 1] - y[k - 2]), 0.02f) << "frame " << k;
    // Settled, it looks from its eye along the line it was set up on, at
    // the full length of that line.
    for (int k = 0; k < 40; k++) {
        // Forty more steps shrink what is left by 0.6 each time, to about a billionth. The cursor
        // ends on frame 46, still inside the range.
        rpStepPlayback(8, 0, 0);
        rpRandomShotStep();
    }
    const V e = eye(), t = target();
    // The line from the set-up eye to the set-up look-at: (-4608, 3136, 5331), with a length of
    // 7712 once the fraction is dropped. Below, x and z are scaled by their own length in the
    // ground plane and y by that of x and y, so the ground part alone is already 7712 long and the
    // height comes on top.
    const float dx = 9241.0f - 13849.0f, dy = 2560.0f + 576.0f, dz = 4392.0f + 939.0f;
    const float d = std::trunc(std::sqrt(dx * dx + dy * dy + dz * dz));
    // Within the angles' steps: a hundredth of the length.
    EXPECT_NEAR(t.x - e.x, d * dx / std::hypot(dx, dz), d * 0.01f);
    EXPECT_NEAR(t.z - e.z, d * dz / std::hypot(dx, dz), d * 0.01f);
    EXPECT_NEAR(t.y - e.y, d * dy / std::hypot(dx, dy), d * 0.01f);
}

TEST_F(ShotsTest, TheGoalLineShotKeepsItsLookAtInsideTheGoalMouth) {
    setRange(0, 150);
    ball(150, 12000, 400);
    // The ball runs from 9000 to 15000 and passes 10980 at frame 50, with the touch going through
    // 0..13 again and again, so each kind of zoom is met both before and after the limit.
    for (uint16_t f = 0; f <= 150; f++) ball(f, int16_t(9000 + f * 40), 400, -28, uint8_t(f % 14));
    rpSeekFrame(0);
    mtSetRandomSeed(seedFor({6, 5}));
    rpRandomShotChoose();
    ASSERT_EQ(CameraFollowState, RP_SHOT_19_GOAL_LINE);
    EXPECT_FLOAT_EQ(eye().x, 14421.0f);
    EXPECT_FLOAT_EQ(eye().z, 400.0f) << "the newest frame's ball z";
    EXPECT_FLOAT_EQ(target().x, 9000.0f);
    EXPECT_FLOAT_EQ(sysViewGetScreenDist(), 840.0f);
    float most = 0.0f;
    for (int k = 0; k < 150; k++) {
        // Read before the step, since the new distance is 50 parts of the old and one part of the
        // touch's own. The first step, with touch 1, gives (840 x 50 + 700) / 51, about 837.25.
        const float d0 = sysViewGetScreenDist();
        rpStepPlayback(8, 0, 0);
        rpRandomShotStep();
        most = std::max(most, std::fabs(target().x));
        const int touch = rpRing.frames[rpCursor.frame].ballTouch;
        const float k2 = touch == 1 || touch == 8 ? 700.0f
                         : (touch == 2 || touch == 3 || touch == 4 || touch == 9 || touch == 11 || touch == 13) ? 510.0f
                                                                                                          : 950.0f;
        EXPECT_FLOAT_EQ(sysViewGetScreenDist(), (d0 * 50.0f + k2) / 51.0f) << "touch " << touch;
    }
    EXPECT_FLOAT_EQ(most, 10980.0f) << "the ball at 15000 is followed only to 10980";
}

TEST_F(ShotsTest, TheSideShotsZoomByTheTouchAndSmoothByTheBallsPace) {
    setRange(0, 50);
    ball(50, 12000, 0);
    // A wanted of -1, -2 or -3 is not a distance but picks one of the formulas in d below. Both
    // pace limits are exclusive: 50 a frame still smooths over 10 frames and 100 over 5. The touch
    // adds to that, 10 for the keeper and 20 for kind 11. The distance bands come from frame 10: a
    // step of 20 at z 0 is about 14023 from the eye, 250 at z -4000 about 9411, and 250 at z -9000
    // about 5793.
    struct Case {
        const char* what;
        uint8_t touch;
        int16_t step;  // ball x moved a frame
        int16_t z;
        int n;         // look-at smoothing frames
        float wanted;  // with d the distance from the eye at (8456, -12000)
        int r;
    } const cases[] = {
        {"a pass, slow", 1, 20, 0, 10, -1.0f, 75},
        {"a pass, 50 a frame", 1, 50, 0, 10, -1.0f, 75},
        {"a pass, past 50 a frame", 1, 60, 0, 5, -1.0f, 75},
        {"a pass, 100 a frame", 1, 100, 0, 5, -1.0f, 75},
        {"a pass, past 100 a frame", 1, 120, 0, 3, -1.0f, 75},
        {"a shot", 2, 20, 0, 10, -2.0f, 70},
        {"the keeper", 4, 20, 0, 20, -3.0f, 65},
        {"kind 11, 10000..15000 away", 11, 20, 0, 30, 2500.0f, 55},
        {"others, 10000..15000 away", 6, 20, 0, 10, 3900.0f, 45},
        {"kind 11, 6000..10000 away", 11, 250, -4000, 3 + 20, 2000.0f, 55},
        {"others, 6000..10000 away", 6, 250, -4000, 3, 3300.0f, 45},
        {"kind 11, under 6000 away", 11, 250, -9000, 3 + 20, 1000.0f, 55},
        {"others, beyond 15000", 6, 20, 8000, 10, 4500.0f, 45},
    };
    for (const Case& c : cases) {
        for (uint16_t f = 0; f <= 50; f++) ball(f, int16_t(1000 + f * c.step), c.z, -28, c.touch);
        // The newest ball is the same in each case, so the attacked side the set-up reads from it
        // does not change with the step.
        ball(50, 12000, 0, -28, c.touch);
        rpSeekFrame(0);
        mtSetRandomSeed(seedFor({6, 3}));
        rpRandomShotChoose();
        ASSERT_EQ(CameraFollowState, RP_SHOT_17_BEHIND_LINE) << c.what;
        // The ball moves evenly around frame 10, so its pace there is the case's step although the
        // cursor jumped.
        rpSeekFrame(10);
        const V t = target();
        const float d0 = sysViewGetScreenDist();
        rpRandomShotStep();
        const float bx = float(1000 + 10 * c.step);
        const float d = std::hypot(bx - 8456.0f, float(c.z) + 12000.0f);
        const float wanted = c.wanted == -1.0f ? d * 0.08f + 1300.0f
                             : c.wanted == -2.0f ? d * 0.05f + 2000.0f
                             : c.wanted == -3.0f ? d * 0.08f + 1200.0f
                                                 : c.wanted;
        const float k = float(c.n);
        // The look-at aims 250 past the ball towards +x, the attacked side, and at a fixed height
        // of -360, whatever the ball's own y.
        EXPECT_FLOAT_EQ(target().x, (k * t.x + bx + 250.0f) / (k + 1.0f)) << c.what;
        EXPECT_FLOAT_EQ(target().z, (k * t.z + float(c.z)) / (k + 1.0f)) << c.what;
        EXPECT_FLOAT_EQ(target().y, (k * t.y - 360.0f) / (k + 1.0f)) << c.what;
        EXPECT_FLOAT_EQ(sysViewGetScreenDist(), std::min((float(c.r) * d0 + wanted) / float(c.r + 1), 4500.0f)) << c.what;
    }
    // From 6000 one step of the last case would give (45 x 6000 + 4500) / 46, about 5967, so only
    // the limit can bring it to 4500.
    sysViewSetScreenDist(6000.0f);
    rpRandomShotStep();
    EXPECT_FLOAT_EQ(sysViewGetScreenDist(), 4500.0f) << "never further than 4500";
}

TEST_F(ShotsTest, TheFarEndCameraSinksOverTheLastFramesAndTheOrbitHoldsForTheKeeper) {
    setRange(0, 299);
    ball(299, -12000, 700);
    ball(0, -9000, 0);
    mtSetRandomSeed(seedFor({6, 1}));
    rpRandomShotChoose();
    ASSERT_EQ(CameraFollowState, RP_SHOT_15_FAR_END);
    EXPECT_FLOAT_EQ(eye().x, -15900.0f) << "the goal point defaults to the attack sign";
    EXPECT_FLOAT_EQ(eye().z, 700.0f);
    float y = eye().y;
    for (int f = 1; f < 299; f++) {
        rpStepPlayback(8, 0, 0);
        rpRandomShotStep();
        // It sinks from the frame after the one past newest - 150 to the one past newest - 50.
        const bool sinking = f > 150 && f <= 250;
        EXPECT_FLOAT_EQ(eye().y, sinking ? y + 5.1f : y) << "frame " << f;
        y = eye().y;
    }

    setRange(0, 100);
    ball(100, 12000, 0);
    ball(0, 10000, 2000);
    const uint32_t seed = seedFor({6, 2});
    mtSetRandomSeed(seed);
    // The same two draws, in the same order, that the set-up makes: first the shot, then the
    // orbit's start angle. Seeding again afterwards lets the set-up draw the same r.
    mtRandom(6);
    const int32_t r = mtRandom(16384);
    mtSetRandomSeed(seed);
    rpRandomShotChoose();
    ASSERT_EQ(CameraFollowState, RP_SHOT_16_ORBIT);
    EXPECT_EQ(CameraYaw, 24576 + r) << "newest ball at +x: turned to the far side";
    EXPECT_FLOAT_EQ(sysViewGetScreenDist(), 2600.0f);
    // Placed after the choice, so that only the step meets the keeper's touch. The ball has moved
    // too, and only the eye is expected to hold.
    ball(1, 12000, 500, -28, 4);
    const V e = eye();
    rpStepPlayback(8, 0, 0);
    rpRandomShotStep();
    EXPECT_FLOAT_EQ(eye().x, e.x) << "the keeper has it: the eye holds";
    EXPECT_FLOAT_EQ(eye().z, e.z);
}

TEST_F(ShotsTest, TheFirstFrameInsideTheGoalLines) {
    setRange(280, 20);
    // Each ball lies outside, the even frames by a single unit, so that the -13489 and 13489
    // placed below show the limits themselves count as inside.
    for (uint16_t f = 280; f != 21; f = uint16_t((f + 1) % RP_RING_FRAMES)) ball(f, f % 2 ? 14000 : -13490, 0);
    // A search that ran past the newest frame would return 25 instead of 300, the ring's size,
    // which no frame can have.
    ball(25, 0, 0);  // after the newest
    EXPECT_EQ(rpFirstFrameInsideGoalLines(), 300) << "none up to the newest";
    ball(5, -13489, 0);
    EXPECT_EQ(rpFirstFrameInsideGoalLines(), 5);
    // 285 is the larger index but the earlier frame in a range that begins at 280, so it wins over
    // frame 5, which is still inside.
    ball(285, 13489, 0);
    EXPECT_EQ(rpFirstFrameInsideGoalLines(), 285) << "across the ring's end";
}

}  // namespace
