// The highlight replay camera: its rotation of moves, the eye's glide and
// mirror, the look-at point and its freeze past a goal line, traced through
// the camera's call table.
#include "ui/hlcam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "match/camera/replay/replay.h"
#include "match/core/ball.h"
#include "match/core/person.h"

namespace {

// What the camera had set at the moment it applied its zoom.
struct Frame {
    float eye[3], target[3], zoom;
};
std::vector<Frame> gFrames;
// Collects the setters' values between calls. SetUp does not clear it, so a value the camera did
// not set would carry over from the frame before.
Frame gNow;
int gRefreshes, gViewResets;
uint32_t gRandom = 42;
int gPastGoalLine;

void viewReset() { gViewResets++; }
void refreshAll() { gRefreshes++; }
// Ignores the limit it is given and returns the test's number, which makes the first start
// predictable.
uint32_t random100(uint16_t) { return gRandom; }
void setEye(float x, float y, float z) { gNow.eye[0] = x, gNow.eye[1] = y, gNow.eye[2] = z; }
void setTarget(float x, float y, float z) { gNow.target[0] = x, gNow.target[1] = y, gNow.target[2] = z; }
// Applying the zoom closes a frame. The eye and target must be set before it, or the stored frame
// would hold the previous ones.
void applyZoom(float z) {
    gNow.zoom = z;
    gFrames.push_back(gNow);
}
int pastGoalLine() { return gPastGoalLine; }
// Derives y from the eye height passed in, not from the ball, so a test can tell whether the
// camera handed over its current eye height.
void fromBall(float eyeY, float out[3]) {
    out[0] = mtBall->pos[0];
    out[1] = eyeY * 0.5f;
    out[2] = mtBall->pos[2];
}
// The index wraps to 0 through 22, so person 23 would read record 0. The height is a constant and
// the height argument is ignored.
void fromPerson(int person, float, float out[3]) {
    const PersonRecord& p = mtPersons[person % 23];
    out[0] = p.pos[0];
    out[1] = -300.0f;
    out[2] = p.pos[2];
}
// The entries are matched by position. Several share a signature, such as setEye and setTarget, so
// a swapped pair would still compile and record the wrong values.
constexpr HlCamOps kTrace = {viewReset, refreshAll, random100, setEye, setTarget,
                             applyZoom, pastGoalLine, fromBall, fromPerson};

// Runs the camera against kTrace, with the replay cursor, the ball and the persons set by hand.
// The camera state and these inputs are globals, so SetUp resets them to keep one test's scene out
// of the next.
class HighlightCamera : public ::testing::Test {
protected:
    void SetUp() override {
        gFrames.clear();
        gRefreshes = gViewResets = 0;
        gPastGoalLine = 0;
        gRandom = 42;
        hlCamState = HighlightCamState{};
        hlCamSetOps(&kTrace);
        mtPersonsReset();
        rpCursor = ReplayCursor{};
        for (float& v : mtBall->pos) v = 0.0f;
    }
    void TearDown() override { hlCamSetOps(nullptr); }
    // The scene's replay runs from frame c to frame e, the ball ending at (x, z).
    static void scene(uint16_t c, uint16_t e, int16_t x, int16_t z) {
        // Only the newest frame's ball is written, because its x and z decide how the shot is
        // mirrored. The look-at point uses the live mtBall instead, which tests set separately.
        // The ring index is taken modulo RP_RING_FRAMES, so large frame numbers such as 60000
        // work.
        rpCursor.frame = c;
        rpCursor.newest = e;
        rpRing.frames[e % RP_RING_FRAMES].ballX = x;
        rpRing.frames[e % RP_RING_FRAMES].ballZ = z;
    }
};

// The starting positions fit the base modulo the sequence lengths 6 and 4: base 42 gives 0 and 2,
// base 43 gives 1 and 3.
TEST_F(HighlightCamera, StartsRotateTheSequences) {
    hlCamInit();
    EXPECT_EQ(gViewResets, 1);
    EXPECT_EQ(hlCamState.seeded, 1u);
    EXPECT_EQ(hlCamState.base, 42u);
    EXPECT_EQ(hlCamState.sequence[0], 0u);
    EXPECT_EQ(hlCamState.sequence[1], 2u);
    EXPECT_EQ(hlCamState.runCounter, 43u);
    // A second draw would make the base 7. The 43 expected below comes from the run counter.
    gRandom = 7;  // later starts count on, the random number is drawn once
    hlCamInit();
    EXPECT_EQ(hlCamState.base, 43u);
    EXPECT_EQ(hlCamState.sequence[0], 1u) << "one step further";
    EXPECT_EQ(hlCamState.sequence[1], 3u);
    hlCamState.runCounter = 9999;
    hlCamInit();
    EXPECT_EQ(hlCamState.runCounter, 0u) << "wraps at 10000";
    // The sequences wrap at their limits.
    hlCamState.sequence[0] = 5;
    hlCamState.sequence[1] = 3;
    // The call returns the position it had and then advances, so 5 is still handed out before the
    // wrap to 0.
    EXPECT_EQ(hlCamNextInSequence(0), 5u);
    EXPECT_EQ(hlCamNextInSequence(0), 0u);
    EXPECT_EQ(hlCamNextInSequence(1), 3u);
    EXPECT_EQ(hlCamNextInSequence(1), 0u);
    EXPECT_EQ(hlCamNextInSequence(2), 0u);
}

TEST_F(HighlightCamera, PatternsByKind) {
    struct Case {
        const char* name;
        int kind, person;
        std::vector<int> patterns;
        uint8_t targetMode;
    };
    // The default rotation has six patterns and the person rotation four, and each starts over
    // after its last. Kinds 1, 2 and 4 need a person from 1 to 22; with 0, 23 or 255 they fall
    // back to the default rotation and its raised ball target.
    const Case cases[] = {
        {"kind 0: the default rotation", 0, 5, {0, 3, 4, 1, 2, 5, 0}, HLCAM_TARGET_BALL_RAISED},
        {"kind 4: the person rotation", 4, 5, {0, 3, 1, 2, 0}, HLCAM_TARGET_PERSON},
        {"kind 1", 1, 5, {6, 6}, HLCAM_TARGET_BALL},
        {"kind 2", 2, 22, {7}, HLCAM_TARGET_PERSON},
        {"kind 3", 3, 1, {8}, HLCAM_TARGET_BALL_RAISED},
        {"kind 1 without a person", 1, 0, {0, 3, 4}, HLCAM_TARGET_BALL_RAISED},
        {"kind 2 with person 23", 2, 23, {0, 3}, HLCAM_TARGET_BALL_RAISED},
        {"kind 4 with person 255", 4, 255, {0, 3}, HLCAM_TARGET_BALL_RAISED},
    };
    for (const Case& c : cases) {
        // Both positions start over for each case. Without this the seven picks of the first case
        // would leave sequence 0 at 1 and shift the later fall-back cases.
        hlCamState.sequence[0] = hlCamState.sequence[1] = 0;
        std::vector<int> got;
        for (size_t i = 0; i < c.patterns.size(); i++) {
            hlCamChoosePattern(c.kind, c.person);
            got.push_back(hlCamState.pattern);
            EXPECT_EQ(hlCamState.targetMode, c.targetMode) << c.name;
            EXPECT_EQ(hlCamState.phase, HLCAM_PHASE_START) << c.name;
        }
        EXPECT_EQ(got, c.patterns) << c.name;
    }
}

TEST_F(HighlightCamera, AtTheEndFrameTheEyeStartsAtTheEndPointMirroredToTheBallsHalf) {
    struct Case {
        int16_t ballX;
        float eyeX;
    };
    // Ball x 0 counts as the negative half, so the mirrored eye is expected there too.
    for (const Case& c : {Case{500, 7000.0f}, Case{-500, -7000.0f}, Case{0, -7000.0f}}) {
        gFrames.clear();
        // With the cursor already on the newest frame there is no glide left, and the first update
        // puts the eye at the pattern's end point.
        scene(40, 40, c.ballX, 0);
        hlCamState.sequence[0] = 0;
        hlCamChoosePattern(0, 5);
        hlCamUpdate();
        ASSERT_EQ(gFrames.size(), 1u);
        EXPECT_FLOAT_EQ(gFrames[0].eye[0], c.eyeX) << "ball x " << c.ballX;
        EXPECT_FLOAT_EQ(gFrames[0].eye[1], -1000.0f);
        EXPECT_FLOAT_EQ(gFrames[0].eye[2], 9000.0f);
        EXPECT_FLOAT_EQ(gFrames[0].zoom, 20.0f);
        EXPECT_EQ(hlCamState.phase, HLCAM_PHASE_RUNNING);
    }
    EXPECT_EQ(gRefreshes, 3) << "every scene start rebuilds the poses";
}

TEST_F(HighlightCamera, EachPatternsEndsAndZooms) {
    struct Row {
        float start[3], end[3], zoomStart, zoomEnd;
    };
    // Patterns 0 and 1, 2 and 3, and 4 and 5 are pairs that differ in the sign of z. The x and z
    // of pattern 7 and the z of pattern 8 depend on the person or the ball, so those zeros are
    // placeholders the loop does not compare.
    const Row rows[HLCAM_PATTERNS] = {
        {{13000, -50, 9500}, {7000, -1000, 9000}, 50, 20},
        {{13000, -50, -9500}, {7000, -1000, -9000}, 50, 20},
        {{0, -1300, 3000}, {3000, -1000, 1000}, 40, 20},
        {{0, -1300, -3000}, {3000, -1000, -1000}, 40, 20},
        {{14976, -1500, 2000}, {14976, -800, 0}, 40, 10},
        {{14976, -1500, -2000}, {14976, -800, 0}, 40, 10},
        {{14500, -416, 234.75f}, {14500, -208, 156.5f}, 25, 20},
        {{0, -500, 0}, {0, -300, 0}, 50, 30},
        {{10000, -2000, 0}, {6000, -600, 0}, 15, 20},
    };
    for (int n = 0; n < HLCAM_PATTERNS; n++) {
        for (int end = 0; end < 2; end++) {
            gFrames.clear();
            // The end frame at once, or a scene so long the first frame is its start.
            scene(end ? 30 : 0, end ? 30 : 60000, 100, -1);
            mtBall->pos[2] = 0.0f;
            hlCamChoosePattern(0, 5);
            // The pattern is replaced after the choice, which has already set the start phase.
            // This reaches all patterns without stepping through the kinds and rotations.
            hlCamState.pattern = uint8_t(n);
            hlCamUpdate();
            const Row& r = rows[n];
            const float* want = end ? r.end : r.start;
            const float tol = end ? 0.001f : 1.0f;
            if (n != 7) {
                EXPECT_NEAR(gFrames[0].eye[0], want[0], tol) << "pattern " << n << (end ? " end" : " start");
            }
            EXPECT_NEAR(gFrames[0].eye[1], want[1], tol) << "pattern " << n << (end ? " end" : " start");
            if (n < 7) {
                EXPECT_NEAR(gFrames[0].eye[2], want[2], tol) << "pattern " << n << (end ? " end" : " start");
            }
            EXPECT_NEAR(gFrames[0].zoom, end ? r.zoomEnd : r.zoomStart, end ? 0.001f : 0.01f) << "pattern " << n;
            EXPECT_FLOAT_EQ(hlCamState.eye[3], 0.0f);
        }
    }
}

TEST_F(HighlightCamera, TheBallLookAtPointTakesTheEyesHeight) {
    scene(0, 100, 100, 0);
    mtBall->pos[0] = 300.0f;
    // Kind 1 looks at the ball through fromBall, which halves the eye height it receives. The
    // target x is 300 from the live ball, not 100 from the scene's last frame.
    hlCamChoosePattern(1, 5);
    hlCamUpdate();
    EXPECT_FLOAT_EQ(gFrames[0].target[1], gFrames[0].eye[1] * 0.5f);
    EXPECT_FLOAT_EQ(gFrames[0].target[0], 300.0f);
    EXPECT_EQ(hlCamState.flipZ, 0u) << "a ball ending at z 0 keeps z";
}

TEST_F(HighlightCamera, PatternFiveSlowsTowardItsEndAsTheOthersDo) {
    scene(0, 8, 100, 0);
    hlCamChoosePattern(0, 5);
    hlCamState.pattern = 5;
    hlCamUpdate();
    // Six of 64 eighths give u = 1 - (58/64)^2, about 0.179, so the eye's y is about -1374.9.
    const float u = 1.0f - (1.0f - 6.0f / 64.0f) * (1.0f - 6.0f / 64.0f);
    EXPECT_FLOAT_EQ(gFrames[0].eye[1], -1500.0f + (-800.0f + 1500.0f) * u);
}

TEST_F(HighlightCamera, TheEyeGlidesAndSlowsTowardItsEnd) {
    // 8 replay frames: 64 eighths, 6 a camera frame.
    scene(0, 8, 100, 0);
    hlCamChoosePattern(0, 5);
    hlCamUpdate();
    // The first step gives u of about 0.179, which puts the eye at x 11927.7 and the zoom at about
    // 44.6.
    const float u1 = 1.0f - (1.0f - 6.0f / 64.0f) * (1.0f - 6.0f / 64.0f);
    EXPECT_FLOAT_EQ(gFrames[0].eye[0], 13000.0f + (7000.0f - 13000.0f) * u1) << "snapped at the start";
    EXPECT_FLOAT_EQ(gFrames[0].zoom, (1.0f - u1) * 50.0f + u1 * 20.0f);
    hlCamUpdate();
    const float u2 = 1.0f - (1.0f - 12.0f / 64.0f) * (1.0f - 12.0f / 64.0f);
    // At 12 of 64 eighths u is about 0.340 and the raw x about 10960.9. The eye moves 5 percent of
    // the way there from 11927.7, to about 11879.4.
    const float raw = 13000.0f + (7000.0f - 13000.0f) * u2;
    EXPECT_FLOAT_EQ(gFrames[1].eye[0], gFrames[0].eye[0] + (raw - gFrames[0].eye[0]) * 0.05f) << "then smoothed";
    for (int i = 0; i < 20; i++) hlCamUpdate();
    // Ten steps reach 60, still below 64, so an eleventh is taken to 66. The remaining updates add
    // nothing.
    EXPECT_EQ(hlCamState.progress, 66u) << "past the end it stops";
}

TEST_F(HighlightCamera, TheLookAtPointFreezesPastAGoalLineExceptOnAPerson) {
    struct Case {
        int kind;
        bool freezes;
    };
    for (const Case& c : {Case{1, true}, Case{0, true}, Case{2, false}}) {
        gFrames.clear();
        gPastGoalLine = 0;
        scene(0, 100, 100, 0);
        // Each case moves both the person and the ball to x 14000 at its end, so their starting
        // places are set again here.
        mtPersons[5].pos[0] = 2000.0f;
        mtBall->pos[0] = 1000.0f;
        mtBall->pos[1] = -100.0f;
        hlCamChoosePattern(c.kind, 5);
        hlCamUpdate();
        hlCamUpdate();
        // The two updates before this leave gFrames[1] with the last target from before the line
        // was crossed, the value a frozen look-at point must settle on.
        gPastGoalLine = 1;
        mtBall->pos[0] = 14000.0f;
        mtPersons[5].pos[0] = 14000.0f;
        // The look-at point is eased, so it needs many updates to come to rest at the frozen
        // target or to close in on the person.
        for (int i = 0; i < 60; i++) hlCamUpdate();
        const float last = gFrames.back().target[0];
        if (c.freezes) {
            EXPECT_EQ(hlCamState.phase, HLCAM_PHASE_FROZEN) << "kind " << c.kind;
            EXPECT_FLOAT_EQ(last, gFrames[1].target[0]) << "kind " << c.kind << ": eased to its last target";
        } else {
            EXPECT_EQ(hlCamState.phase, HLCAM_PHASE_RUNNING);
            EXPECT_GT(last, 13900.0f) << "the person is followed";
        }
    }
}

TEST_F(HighlightCamera, TheRaisedLookAtPointStaysAboveTwoHundredFiftyUnits) {
    scene(0, 100, 100, 0);
    mtBall->pos[1] = -100.0f;  // y is down: the ball is 100 units up
    hlCamChoosePattern(0, 5);
    hlCamUpdate();
    EXPECT_FLOAT_EQ(gFrames[0].target[1], -250.0f);
    mtBall->pos[1] = -900.0f;
    // Choosing a pattern restarts the scene, so the target snaps to the new height instead of
    // easing up from -250.
    hlCamChoosePattern(3, 5);
    hlCamUpdate();
    EXPECT_FLOAT_EQ(gFrames[1].target[1], -900.0f);
}

TEST_F(HighlightCamera, ThePersonShotStandsThreeThousandUnitsBeyondThePerson) {
    struct Case {
        int16_t ballX;
        float personX, personZ;
        float eyeX, eyeZ;
    };
    // The eye stands 3000 units past the person on the line from the goal at x 13465 or -13465,
    // with the side taken from the ball's x. In the last case the person is (4000, -3000) from the
    // goal, a distance of 5000, so the step is 0.8 and -0.6 of 3000: 2400 and -1800. A person on
    // the goal point gives no direction, and the eye then goes along x toward the centre.
    const Case cases[] = {
        {-100, -13465.0f, 0.0f, -13465.0f + 3000.0f, 0.0f},  // at goal G itself: along +x
        {100, 13465.0f, 0.0f, 13465.0f - 3000.0f, 0.0f},     // along -x
        {100, 13465.0f, 4000.0f, 13465.0f, 7000.0f},         // away from the goal
        {-100, -9465.0f, -3000.0f, -9465.0f + 2400.0f, -3000.0f - 1800.0f},
    };
    for (const Case& c : cases) {
        gFrames.clear();
        scene(10, 10, c.ballX, 0);
        mtPersons[7].pos[0] = c.personX;
        mtPersons[7].pos[2] = c.personZ;
        hlCamChoosePattern(2, 7);
        hlCamUpdate();
        EXPECT_NEAR(gFrames[0].eye[0], c.eyeX, 0.01f) << c.personX << "," << c.personZ;
        EXPECT_NEAR(gFrames[0].eye[2], c.eyeZ, 0.01f) << c.personX << "," << c.personZ;
        EXPECT_FLOAT_EQ(gFrames[0].eye[1], -300.0f);
    }
}

TEST_F(HighlightCamera, PatternSixMirrorsZToTheBallsSideAndEightFacesTheBall) {
    // Ball z 50 puts the eye at negative z, and ball z -50 further down leaves it positive. The
    // frames are not cleared between the scenes, so they are read as 0, 1 and 2.
    scene(5, 5, 100, 50);
    hlCamChoosePattern(1, 5);
    hlCamUpdate();
    EXPECT_FLOAT_EQ(gFrames[0].eye[0], 14500.0f);
    EXPECT_FLOAT_EQ(gFrames[0].eye[2], -156.5f);
    scene(5, 5, -100, -50);
    hlCamChoosePattern(1, 5);
    hlCamUpdate();
    EXPECT_FLOAT_EQ(gFrames[1].eye[0], -14500.0f);
    EXPECT_FLOAT_EQ(gFrames[1].eye[2], 156.5f);
    // The eye's z in pattern 8 is the live ball's z negated. The scene's own z is 0, so -1234 can
    // only come from mtBall.
    mtBall->pos[2] = 1234.0f;
    scene(5, 5, 100, 0);
    hlCamChoosePattern(3, 5);
    hlCamUpdate();
    EXPECT_FLOAT_EQ(gFrames[2].eye[0], 6000.0f);
    EXPECT_FLOAT_EQ(gFrames[2].eye[2], -1234.0f);
    EXPECT_FLOAT_EQ(gFrames[2].zoom, 20.0f);
}

}  // namespace
