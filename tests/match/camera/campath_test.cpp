/*
 * Plays camera paths from start to end and checks the pose they leave in CameraState or in the
 * view. Paths come from hand-made key records, from clips built in memory, or from a data block
 * registered as table 1 and played by group number. A test starts a path, then either steps it
 * frame by frame or writes pathTime and evaluates it directly. CameraState, the view and the clip
 * players are globals, so the fixture puts camera, tables and view back before each test. Tables
 * and players keep pointers into the tests' buffers, which must outlive their use.
 */
#include "match/camera/campath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "clipwrite.h"
#include "match/camera/camframe.h"
#include "match/camera/pathqueue.h"
#include "match/camera/scenecam.h"
#include "render/camclip.h"
#include "runtime/motion.h"
#include "runtime/view.h"

namespace {

struct CameraPaths : ::testing::Test {
    void SetUp() override {
        sysViewReset();
        camSetTable(0, nullptr, 0);
        camSetTable(1, nullptr, 0);
        camReset();
    }
    // The tables may still point into buffers that were locals of the test body and are gone by
    // now, so both are emptied before the camera is reset.
    void TearDown() override {
        camSetTable(0, nullptr, 0);
        camSetTable(1, nullptr, 0);
        camReset();
    }
    // Runs the path step n frames.
    static uint8_t frames(int n) {
        // The end reports are ORed together, so the result says that the end fell somewhere in the
        // n frames, not in which one. A test that needs the exact frame runs up to it and makes
        // the last step by itself.
        uint8_t ended = 0;
        for (int i = 0; i < n; i++) ended |= camPathStep();
        return ended;
    }
};

// Positions are whole world units. The time is a fraction of the path's duration, so 0.5 in a path
// of 100 frames is frame 50, and a time of 1.0 marks the last key.
CamKeyRecord key(int16_t ex, int16_t ey, int16_t ez, int16_t tx, int16_t ty, int16_t tz, float shot, float time) {
    return CamKeyRecord{{ex, ey, ez}, {tx, ty, tz}, shot, time};
}

// A clip that moves the eye from x0 to x1 along the -z touch line over
// `frames`, looking at the centre spot.
PackBytes clip(float frames, float x0 = 0.0f, float x1 = 1000.0f) {
    ClipwClip c;
    // One segment ending at `frames` needs two keys, its start and its end. With the default ends
    // a clip of 50 frames moves x by 20 a frame, which is how the expected eye positions below are
    // worked out.
    c.endTimes = {frames};
    c.keys.resize(2);
    const float at[3] = {0, 0, 0};
    const float eyes[2][3] = {{x0, -1000, -9000}, {x1, -1000, -9000}};
    for (int k = 0; k < 2; k++) {
        clipwLookAt(eyes[k], at, c.keys[k].orient);
        std::memcpy(c.keys[k].pos, eyes[k], 12);
    }
    return clipwBuild(c);
}

// Camera-path data as the loader leaves it: offsets of the header and the
// clips, the header (group count, group table offset), the table, the clips.
struct PathData {
    std::vector<uint8_t> bytes;
    // clipAt[i] is the offset of clips[i], which the data itself numbers i + 1 because entry 0 is
    // the header.
    std::vector<uint32_t> clipAt;
};
// For two clips and one group, three offsets take bytes 0 to 11, the header stands at 12, the
// table at 20, and the first clip at 24, the next multiple of four after the table's two bytes.
// tableShift is added to the written table offset while the table itself stays put, so a large
// shift makes an offset that points outside the data.
PathData pathData(const std::vector<PackBytes>& clips, const std::vector<uint8_t>& groups, uint32_t tableShift = 0) {
    PathData d;
    const uint32_t n = uint32_t(clips.size()) + 1;
    const uint32_t header = 4 * n, table = header + 8;
    uint32_t at = table + uint32_t(groups.size());
    at = (at + 3) & ~3u;
    d.bytes.resize(at);
    // Asks for bytes.data() at each call, since the inserts below may move the vector's storage.
    // For the same reason the address of the block is good for registration only once the block is
    // complete.
    auto put = [&](uint32_t off, uint32_t v) { std::memcpy(d.bytes.data() + off, &v, 4); };
    put(0, header);
    // A group is two bytes, the entry number of its first clip and its clip count: {1, 3, 4, 1} is
    // a group of clips 1 to 3 and a group of clip 4 alone.
    put(header, uint32_t(groups.size() / 2));
    put(header + 4, table + tableShift);
    std::memcpy(d.bytes.data() + table, groups.data(), groups.size());
    for (size_t i = 0; i < clips.size(); i++) {
        // Written before the clip is appended, while the present size is still the offset at which
        // the clip will begin.
        put(4 * uint32_t(i + 1), uint32_t(d.bytes.size()));
        d.clipAt.push_back(uint32_t(d.bytes.size()));
        d.bytes.insert(d.bytes.end(), clips[i].begin(), clips[i].end());
        while (d.bytes.size() % 4) d.bytes.push_back(0);
    }
    return d;
}

// Kind 1 is a path of two keys, blended linearly over 60 frames. Frame 15 backwards is a quarter
// of the way from the second key to the first: eye x 4000 - 1000 = 3000, distance 2750 - 343.75 =
// 2406.25. The mirror flags negate x or z of eye and target alike and leave height and distance as
// they are.
TEST_F(CameraPaths, TwoKeysMeetMidwayAndPlayBackwardsFromTheSecondKey) {
    const CamKeyRecord keys[2] = {key(0, -1000, -8000, 0, 0, 0, 1375.0f, 0.0f),
                                  key(4000, -2000, -6000, 1000, -100, 200, 2750.0f, 1.0f)};
    struct Case {
        uint8_t flags;
        int frames;
        float eye[3], target[3], dist;
    };
    const Case cases[] = {
        {0, 30, {2000, -1500, -7000}, {500, -50, 100}, 2062.5f},
        {0, 0, {0, -1000, -8000}, {0, 0, 0}, 1375.0f},
        {0, 60, {4000, -2000, -6000}, {1000, -100, 200}, 2750.0f},
        {CAM_PLAY_BACKWARDS, 0, {4000, -2000, -6000}, {1000, -100, 200}, 2750.0f},
        {CAM_PLAY_BACKWARDS, 15, {3000, -1750, -6500}, {750, -75, 150}, 2406.25f},
        {CAM_PLAY_BACKWARDS, 60, {0, -1000, -8000}, {0, 0, 0}, 1375.0f},
        {CAM_PLAY_MIRROR_X, 30, {-2000, -1500, -7000}, {-500, -50, 100}, 2062.5f},
        {CAM_PLAY_MIRROR_Z, 30, {2000, -1500, 7000}, {500, -50, -100}, 2062.5f},
    };
    for (const Case& c : cases) {
        camStartPath(0, 1, keys, c.flags, 60);
        // A step advances the time before it poses the camera, so frame 0 cannot be reached by
        // stepping and is evaluated in place instead.
        if (c.frames) frames(c.frames);
        else camEvalPath();
        for (int i = 0; i < 3; i++) {
            EXPECT_NEAR(CameraState.eye[i], c.eye[i], 0.01f) << int(c.flags) << " frame " << c.frames << " eye " << i;
            EXPECT_NEAR(CameraState.target[i], c.target[i], 0.01f) << int(c.flags) << " frame " << c.frames;
        }
        EXPECT_NEAR(CameraState.screenDist, c.dist, 0.01f) << int(c.flags) << " frame " << c.frames;
        EXPECT_FLOAT_EQ(CameraState.dofValue, 2.0f);
    }
}

TEST_F(CameraPaths, KeyCountsEndAtTheFirstFinalKeyAndARepeatIsOneKey) {
    struct Case {
        uint8_t kind;
        float t1, t2;
        bool repeat;
        uint8_t kindAfter;
    };
    const Case cases[] = {
        {3, 0.5f, 1.0f, false, 2},  // the third key closes: three keys
        {3, 1.0f, 1.0f, false, 1},  // the second: two
        {1, 1.0f, 1.0f, true, 0},   // a second key repeating the first: one
        {3, 0.3f, 0.6f, false, 3},  // no key closes: all four
        {0x43, 1.0f, 1.0f, false, 0x41},  // the high bits stay
    };
    for (const Case& c : cases) {
        CamKeyRecord k[4] = {key(0, -500, -5000, 0, 0, 0, 1375, 0), key(100, -500, -5000, 0, 0, 0, 1375, c.t1),
                             key(200, -500, -5000, 0, 0, 0, 1375, c.t2), key(300, -500, -5000, 0, 0, 0, 1375, 1.0f)};
        // The repeat shares position, target and shot with the first key but not its time, 1.0
        // against 0, so the time does not count when the two are compared.
        if (c.repeat) k[1] = key(0, -500, -5000, 0, 0, 0, 1375, c.t1);
        camLoadKeys(c.kind, k);
        EXPECT_EQ(CameraState.pathKind, c.kindAfter) << int(c.kind) << " " << c.t1 << " " << c.t2;
    }
}

// The spline runs on a parameter whose whole numbers are key indices, and camKeyParam turns the
// share of the duration into it. With keys at 0, 0.5 and 1, a share of 0.75 is half way between
// the second and the third key, so the result is 1 + 0.5 = 1.5. The key times therefore set the
// speed along the curve, not its shape.
TEST_F(CameraPaths, SplineParameterFollowsTheKeyTimesAndPassesThroughTheKeys) {
    CamKeyRecord k[4] = {key(0, -500, -8000, 0, 0, 0, 1375, 0.0f), key(3000, -800, -7000, 0, 0, 0, 2000, 0.5f),
                         key(5000, -600, -4000, 0, 0, 0, 1500, 1.0f), key(0, 0, 0, 0, 0, 0, 0, 1.0f)};
    // Kind 3 asks for four keys, but the third has time 1.0 and closes the path, so the zeroed
    // fourth must not be counted.
    camStartPath(0, 3, k, 0, 100);
    ASSERT_EQ(CameraState.pathKind, 2) << "three keys";
    struct Case {
        float u, t;
    };
    for (const Case& c : {Case{0.25f, 0.5f}, Case{0.75f, 1.5f}, Case{0.0f, 0.0f}, Case{0.5f, 1.0f}, Case{1.0f, 2.0f}})
        EXPECT_FLOAT_EQ(camKeyParam(c.u, 3), c.t) << "u " << c.u;
    // At the key times the path stands on the keys.
    for (int i = 0; i < 3; i++) {
        float e[3];
        camSpline3(CameraState.keyEye, 3, float(i), e);
        for (int d = 0; d < 3; d++) EXPECT_NEAR(e[d], CameraState.keyEye[i][d], 0.01f) << "key " << i;
    }
    // Four keys: the middle span is the Catmull-Rom segment between keys 1 and 2.
    const float P[4][4] = {{0, 0, 0, 1}, {1000, 0, 0, 1}, {2000, 1000, 0, 1}, {3000, 1000, 0, 1}};
    // At 1.5 the Catmull-Rom weights are -1/16, 9/16, 9/16 and -1/16: x is (0 + 9000 + 18000 -
    // 3000) / 16 = 1500 and y is (0 + 0 + 9000 - 1000) / 16 = 500.
    float m[3];
    camSpline3(P, 4, 1.5f, m);
    EXPECT_NEAR(m[0], 1500.0f, 0.01f);
    EXPECT_NEAR(m[1], 500.0f, 0.01f);
    camSpline3(P, 4, 1.0f, m);
    EXPECT_NEAR(m[0], 1000.0f, 0.01f);
    // 3 is the index of the last key, and no span begins there, so the evaluation has to stay in
    // the third span and take its end.
    camSpline3(P, 4, 3.0f, m);
    EXPECT_NEAR(m[0], 3000.0f, 0.01f) << "the closing span ends on the last key";
}

TEST_F(CameraPaths, ASplineLooksAlongItsKeysOrLeavesTheLookToFraming) {
    const CamKeyRecord k[3] = {key(0, -500, -8000, 100, -50, 0, 1375, 0.0f),
                               key(3000, -800, -7000, 2000, -100, 500, 1375, 0.5f),
                               key(5000, -600, -4000, 4000, 0, 1000, 1375, 1.0f)};
    struct Case {
        int frames;
        int key;
    };
    // Frames 0, 50 and 100 of 100 are the key times 0, 0.5 and 1.0, so the pose has to equal one
    // of the loaded keys, for the target as well as the eye.
    for (const Case& c : {Case{0, 0}, Case{50, 1}, Case{100, 2}}) {
        camStartPath(0, 2, k, 0, 100);
        if (c.frames) for (int i = 0; i < c.frames; i++) camPathStep();
        else camEvalPath();
        for (int d = 0; d < 3; d++) {
            EXPECT_NEAR(CameraState.eye[d], CameraState.keyEye[c.key][d], 0.05f) << "frame " << c.frames;
            EXPECT_NEAR(CameraState.target[d], CameraState.keyTarget[c.key][d], 0.05f) << "frame " << c.frames;
        }
    }
    // With framing the path gives the eye only.
    camStartPath(1, 2, k, 0, 100);
    // A marker that no key holds: if it is still there after the evaluation, the path wrote no
    // target.
    CameraState.target[0] = 777.0f;
    camEvalPath();
    EXPECT_FLOAT_EQ(CameraState.target[0], 777.0f);
    EXPECT_NEAR(CameraState.eye[0], 0.0f, 0.05f);
}

TEST_F(CameraPaths, ALateClipIsAppliedAfterTheOtherSteps) {
    // The starts below pass a duration of 0, and the clip's own 60 frames set the length: 30
    // updates reach x 300, half of 600.
    const PackBytes c = clip(60, 0.0f, 600.0f);
    camStartPath(0, CAM_KIND_CLIP | CAM_KIND_LATE, c.data(), 0, 0);
    // camPathStep runs the path step alone, while camUpdate, used below, goes on to the late step
    // that puts the clip on the view.
    camPathStep();
    // Until the late step the path stands at the origin looking down +z.
    EXPECT_FLOAT_EQ(CameraState.eye[0], 0.0f);
    EXPECT_FLOAT_EQ(CameraState.target[2], 10000.0f);
    // Started anew because the step above already used up a frame; 30 updates then end exactly at
    // frame 30.
    camStartPath(0, CAM_KIND_CLIP | CAM_KIND_LATE, c.data(), 0, 0);
    for (int i = 0; i < 30; i++) camUpdate();
    EXPECT_NEAR(sysViewGetEyeX(), 300.0f, 1.0f) << "half way along the clip";
    EXPECT_NEAR(sysViewGetEyeZ(), -9000.0f, 1.0f);
    // Played backwards it runs from the clip's end.
    camStartPath(0, CAM_KIND_CLIP | CAM_KIND_LATE, c.data(), CAM_PLAY_BACKWARDS, 0);
    // 15 frames back from the end at 60 is frame 45, where x is 45 / 60 * 600 = 450.
    for (int i = 0; i < 15; i++) camUpdate();
    EXPECT_NEAR(sysViewGetEyeX(), 450.0f, 1.0f);
    // No path running: no late clip.
    camReset();
    const float eye[3] = {-2000, -700, 4000};
    sysViewSetEyeV(eye);
    // The kind is written straight into an idle state. A late step that looked at the kind without
    // the run state would go on to overwrite the eye set above.
    CameraState.pathKind = CAM_KIND_CLIP | CAM_KIND_LATE;
    camUpdate();
    EXPECT_FLOAT_EQ(sysViewGetEyeX(), -2000.0f);
}

// Frame 50 of 100 stands on the middle key, whose shot of -3000 has the opposite sign to the first
// key's 300. The distance becomes 200 in the first key's sign rather than -3000, and with all
// three signs swapped it becomes -200.
TEST_F(CameraPaths, ASplineShotPastZeroKeepsTheFirstKeysSense) {
    CamKeyRecord k[3] = {key(0, -500, -8000, 0, 0, 0, 300.0f, 0.0f), key(100, -500, -8000, 0, 0, 0, -3000.0f, 0.5f),
                         key(200, -500, -8000, 0, 0, 0, 300.0f, 1.0f)};
    camStartPath(0, 2, k, 0, 100);
    frames(50);
    EXPECT_FLOAT_EQ(CameraState.screenDist, 200.0f);
    k[0].shot = -300.0f;
    k[2].shot = -300.0f;
    k[1].shot = 3000.0f;
    camStartPath(0, 2, k, 0, 100);
    frames(50);
    EXPECT_FLOAT_EQ(CameraState.screenDist, -200.0f);
}

TEST_F(CameraPaths, TheEndIsReportedInItsFrameOnly) {
    const CamKeyRecord k[2] = {key(0, -1000, -8000, 0, 0, 0, 1375, 0), key(100, -1000, -8000, 0, 0, 0, 1375, 1)};
    camStartPath(0, 1, k, 0, 10);
    EXPECT_EQ(frames(9), 0);
    EXPECT_EQ(camPathStep(), 1) << "frame 10 reaches the end";
    // Run state 1 holds the pose at the end, against 0 for idle and 2 for a group that is playing.
    // The time stays at 10 and the path flag stays set until the reset.
    EXPECT_EQ(CameraState.runState, 1);
    EXPECT_EQ(camPathStep(), 0) << "holding at the end";
    EXPECT_FLOAT_EQ(CameraState.pathTime, 10.0f);
    EXPECT_TRUE(CameraState.flags & CAM_FLAG_PATH);
    camReset();
    EXPECT_EQ(camPathStep(), 0);
    EXPECT_FALSE(CameraState.flags & CAM_FLAG_PATH) << "idle: no path running";
}

TEST_F(CameraPaths, AKeyShotOfNothingKeepsThePreviousDistance) {
    const CamKeyRecord k[1] = {key(0, -1000, -8000, 0, 0, 0, 0.0f, 1.0f)};
    camStartPath(0, 0, k, 0, 10);
    // Written after the start, so that it replaces whatever the start left there. A key with a
    // shot of 0 then leaves the 1800 alone instead of setting a distance of 0.
    CameraState.screenDist = 1800.0f;
    camPathStep();
    EXPECT_FLOAT_EQ(CameraState.screenDist, 1800.0f);
}

// Group 1 is clips 1 to 3, so its length is 100 + 50 + 80 = 230 and two clips wait behind the
// first. The time runs over the whole group: 120 lies 20 frames into the second clip, where the
// eye is at x 20 / 50 * 1000 = 400.
TEST_F(CameraPaths, AGroupPlaysItsClipsInTurn) {
    const PathData d = pathData({clip(100), clip(50), clip(80), clip(40)}, {1, 3, 4, 1});
    camSetTable(1, d.bytes.data(), uint32_t(d.bytes.size()));
    camPlayPathGroup(0, 1);
    EXPECT_EQ(CameraState.groupNumber, 1);
    EXPECT_FLOAT_EQ(camGetPathLength(), 230.0f);
    EXPECT_EQ(camGetPendingCount(), 2);
    // Writing the time and evaluating jumps without stepping. The current clip is worked out from
    // the time, so it can go back as well as forward, as the return to time 10 below shows.
    CameraState.pathTime = 120.0f;
    camEvalPath();
    EXPECT_EQ(CameraState.queueCurrent, 1);
    const CamClipPlayer* a = camClipPlayer(0);
    EXPECT_EQ(a->clip, d.bytes.data() + d.clipAt[1]) << "the second clip";
    EXPECT_FLOAT_EQ(a->time, 20.0f) << "at its frame 20";
    EXPECT_EQ(camGetPendingCount(), 1);
    // Its eye: 20 of 50 frames from x 0 to 1000.
    EXPECT_NEAR(CameraState.eye[0], 400.0f, 1.0f);
    EXPECT_NEAR(CameraState.eye[2], -9000.0f, 1.0f);
    // Looking at the centre spot: the look-at point lies on that line.
    {
        // How far along the view line the look-at point lies is not fixed, so the two directions
        // are compared after dividing each by its length.
        float d[3], e[3];
        float dl = 0.0f, el = 0.0f;
        for (int i = 0; i < 3; i++) {
            d[i] = CameraState.target[i] - CameraState.eye[i];
            e[i] = -CameraState.eye[i];
            dl += d[i] * d[i];
            el += e[i] * e[i];
        }
        for (int i = 0; i < 3; i++) EXPECT_NEAR(d[i] / std::sqrt(dl), e[i] / std::sqrt(el), 0.001f) << i;
    }
    EXPECT_NEAR(CameraState.rollDeg, 0.0f, 0.01f);
    // Back to the first clip.
    CameraState.pathTime = 10.0f;
    camEvalPath();
    EXPECT_EQ(CameraState.queueCurrent, 0);
    EXPECT_EQ(a->clip, d.bytes.data() + d.clipAt[0]);
    EXPECT_NEAR(CameraState.eye[0], 100.0f, 1.0f);
    // Backwards and mirrored across the long axis.
    camPlayPathGroup(0, 2);
    // The group start takes no play flags, so they are written after it and before the evaluation
    // that uses them. Group 2 is a single clip of 40 frames: time 10 played backwards is its frame
    // 30, x 750, and the mirror makes that -750.
    CameraState.playFlags = CAM_PLAY_BACKWARDS | CAM_PLAY_MIRROR_X;
    CameraState.pathTime = 10.0f;
    camEvalPath();
    EXPECT_NEAR(CameraState.eye[0], -750.0f, 1.0f);
}

// A refused start still records the group number and the option, but it queues no clip, leaves the
// run state at 0 and does not touch the view. One bad clip refuses the whole group: {2, 2} names
// the good clip 2 and the blank entry 3.
TEST_F(CameraPaths, ABadGroupOrTableIsRefusedAndTheShotStays) {
    struct Case {
        std::vector<uint8_t> groups;
        uint32_t tableShift;
        int group;
        const char* what;
        bool cut = false;
    };
    const Case cases[] = {
        {{1, 2}, 0, 0, "group 0"},
        {{1, 2}, 0, 2, "past the group count"},
        {{2, 3}, 0, 1, "a clip index past the entries"},
        {{0, 1}, 0, 1, "the header as a clip"},
        {{1, 0}, 0, 1, "a group of no clips"},
        {{1, 2}, 100000, 1, "a group table outside the data"},
        {{2, 2}, 0, 1, "an entry that is not a clip"},
        {{1, 2}, 0, 1, "a clip cut short by the end of the data", true},
    };
    for (const Case& c : cases) {
        // The third entry holds no clip.
        PathData d = pathData({clip(100), clip(50), PackBytes(64, 0)}, c.groups, c.tableShift);
        if (c.cut) {
            // The second clip runs past the end of the data.
            d.bytes.resize(d.clipAt[1] + 30);
            // The cut also drops the third clip, whose entry at byte 12 (4 * 3) would now point
            // past the data. Zeroing the entry leaves the shortened second clip as the reason for
            // the refusal.
            const uint32_t third = 0;
            std::memcpy(d.bytes.data() + 12, &third, 4);
        }
        camSetTable(1, d.bytes.data(), uint32_t(d.bytes.size()));
        // The reset keeps the tables, so it may follow their registration.
        camReset();
        // A shot on screen: the view stays as it is.
        const float eye[3] = {500, -900, -7000}, at[3] = {100, -50, 300};
        sysViewSetEyeV(eye);
        sysViewSetTargetV(at);
        camPlayPathGroup(3, c.group);
        EXPECT_EQ(CameraState.runState, 0) << c.what << ": nothing runs";
        EXPECT_EQ(CameraState.groupNumber, c.group) << c.what;
        EXPECT_EQ(CameraState.option, 3) << c.what;
        EXPECT_EQ(camGetPendingCount(), 0) << c.what;
        // Code that waits for the time to reach the length is therefore not held up by a refused
        // group.
        EXPECT_GE(camGetPathTime(), camGetPathLength()) << c.what << ": the path counts as ended";
        EXPECT_EQ(camUpdate(), 0) << c.what;
        float e[3];
        sysViewGetEye(e);
        for (int i = 0; i < 3; i++) EXPECT_FLOAT_EQ(e[i], eye[i]) << c.what;
    }
}

TEST_F(CameraPaths, APlayerWithoutAClipLeavesTheView) {
    // Players 0 to 2 are the ones used in these tests. An index on either side gives null, which
    // camClipApply accepts and answers with 0.
    EXPECT_EQ(camClipPlayer(3), nullptr);
    EXPECT_EQ(camClipPlayer(-1), nullptr);
    camClipBind(1, nullptr);
    const float eye[3] = {100, -800, -6000};
    sysViewSetEyeV(eye);
    EXPECT_EQ(camClipApply(camClipPlayer(1), 10.0f, 7), 0);
    EXPECT_EQ(camClipApply(nullptr, 10.0f, 7), 0);
    EXPECT_FLOAT_EQ(sysViewGetEyeZ(), -6000.0f);
    const PackBytes c = clip(20);
    camClipBind(1, c.data());
    EXPECT_EQ(camClipApply(camClipPlayer(1), 10.0f, 7), 1);
    EXPECT_NEAR(sysViewGetEyeX(), 500.0f, 1.0f);
    // The player holds a pointer to the bytes of `c`, which die with this test, so it is unbound
    // first.
    camClipBind(1, nullptr);
}

// The start takes the first of the five places, so four of the seven further calls are accepted
// and the rest change nothing. Each accepted clip adds its length: 5 * 10 = 50.
TEST_F(CameraPaths, TheQueueTakesFivePathsAndNothingWithoutAStart) {
    const PackBytes c = clip(10);
    camQueuePath(c.data());
    EXPECT_EQ(CameraState.queueCount, 0) << "no path started";
    camStartPath(0, CAM_KIND_CLIP, c.data(), 0, 0);
    for (int i = 0; i < 7; i++) camQueuePath(c.data());
    EXPECT_EQ(CameraState.queueCount, CAM_QUEUE_MAX);
    EXPECT_FLOAT_EQ(camGetPathLength(), 50.0f);
    EXPECT_EQ(camGetPendingCount(), 4);
    frames(50);
    EXPECT_EQ(camGetPendingCount(), 0) << "at its end the queue is played";
}

TEST_F(CameraPaths, BezierCoefficientsAndLength) {
    // Control points spaced evenly on a line make x equal to 3t, which gives exact values to
    // compare with: 1.5 at 0.5, 3 at 1, and a length of 3.
    const float p0[2] = {0, 0}, p1[2] = {1, 0}, p2[2] = {2, 0}, p3[2] = {3, 0};
    float c[8], o[2];
    camBezier2(c, p0, p1, p2, p3);
    camCubicEval2(c, 0.5f, o);
    EXPECT_NEAR(o[0], 1.5f, 1e-5f);
    camCubicEval2(c, 1.0f, o);
    EXPECT_NEAR(o[0], 3.0f, 1e-5f);
    EXPECT_NEAR(camBezierLength2(c, 3), 3.0f, 1e-4f) << "a straight curve's length";
    // The control polygon is 4 + 3 + 4 = 11 long, and a Bezier curve is never longer than that.
    // The curve passes (1.5, 3) at its middle, so a length near the 3 between its ends would mean
    // that the bend was missed.
    const float q1[2] = {0, 4}, q2[2] = {3, 4};
    camBezier2(c, p0, q1, q2, p3);
    const float l = camBezierLength2(c, 3);
    EXPECT_GT(l, 5.0f);
    EXPECT_LT(l, 11.0f) << "no longer than its control polygon";
}

}  // namespace

#include "match/scenes/framework/resources.h"
#include "scenegenfiles.h"

namespace {

// The generated camera-path set as the scene loader leaves it in slot 5:
// every group plays, its clips in turn, and the camera looks at what the
// group films.
TEST_F(CameraPaths, EveryGeneratedGroupPlaysFromTheLoadedSlot) {
    PackBytes block = scenegenSceneBlock(SCENE_FILE_PATHS, 0);
    ASSERT_EQ(scrSlotProcess(5, block.data(), uint32_t(block.size())), 1);
    const uint8_t* table = nullptr;
    uint32_t groups = 0;
    ASSERT_EQ(camGetPathGroups(&table, &groups), 1);
    ASSERT_GT(groups, 1u);
    for (uint32_t g = 1; g <= groups; g++) {
        camReset();
        camPlayPathGroup(0, int(g));
        EXPECT_EQ(CameraState.groupNumber, g);
        EXPECT_EQ(CameraState.runState, 2) << "group " << g;
        // Groups count from 1 but table rows from 0, so the pair of group g starts at 2 * (g - 1)
        // and the byte after that is its clip count.
        EXPECT_EQ(CameraState.queueCount, table[2 * (g - 1) + 1]) << "group " << g;
        EXPECT_GT(camGetPathLength(), 10.0f) << "group " << g;
        camUpdate();
        // The clip looks from above the pitch, inside the stadium.
        EXPECT_LT(sysViewGetEyeY(), 0.0f) << "group " << g;
        EXPECT_LT(std::fabs(sysViewGetEyeX()), 30000.0f) << "group " << g;
    }
    // The last group has had one update out of more than 10 frames, so the release below happens
    // while a path is still running.
    EXPECT_EQ(CameraState.runState, 2);
    SceneResourceSlots[5].data = nullptr;  // the block is the test's
    scrSlotRelease(5);
    EXPECT_EQ(camGetPathGroups(&table, &groups), 0) << "released: no groups";
    camReset();
    camPlayPathGroup(0, 1);
    EXPECT_EQ(CameraState.runState, 0) << "nothing loaded: nothing plays";
    EXPECT_EQ(CameraState.groupNumber, 1) << "the ask is kept";
}

}  // namespace

namespace {

// A group takes two bytes, so a table fits when offset + 2 * count is at most 16: six groups at 4
// end exactly at 16, seven would need 18, and one group at 15 needs 17. The range alone is judged,
// which is why the table may overlap the header words here.
TEST_F(CameraPaths, TheGroupTableMustLieWithinTheData) {
    struct Case {
        uint32_t count, at;
        int ok;
        const char* what;
    };
    // Sixteen bytes: the header's offset (8), a spare word, then the header
    // itself (group count, table offset) as the last eight bytes.
    const Case cases[] = {
        {1, 4, 1, "a table of one group"},
        {6, 4, 1, "six groups to the last byte"},
        {7, 4, 0, "seven run past the data"},
        {0, 4, 0, "no groups"},
        {1, 15, 0, "a table's second byte past the data"},
        {1, 17, 0, "a table past the data"},
    };
    for (const Case& c : cases) {
        uint8_t d[16] = {8, 0, 0, 0};
        std::memcpy(d + 8, &c.count, 4);
        std::memcpy(d + 12, &c.at, 4);
        camSetTable(1, d, sizeof d);
        const uint8_t* table = nullptr;
        uint32_t groups = 0;
        EXPECT_EQ(camGetPathGroups(&table, &groups), c.ok) << c.what;
        if (c.ok) {
            EXPECT_EQ(table, d + c.at) << c.what;
            EXPECT_EQ(groups, c.count) << c.what;
        }
    }
    // A header too short to hold its two words.
    uint8_t shortHeader[12] = {8, 0, 0, 0};
    // The header offset of 8 leaves four bytes in a block of twelve, enough for the group count
    // but not for the table offset.
    camSetTable(1, shortHeader, sizeof shortHeader);
    const uint8_t* table = nullptr;
    uint32_t groups = 0;
    EXPECT_EQ(camGetPathGroups(&table, &groups), 0);
}

// Clips named by a loader's entry table are played only inside the block
// the loader registered.
TEST_F(CameraPaths, EntryTableClipsMustLieInTheirBlock) {
    const PackBytes c = clip(40);
    std::vector<uint8_t> block(16, 0);
    block.insert(block.end(), c.begin(), c.end());
    const PackBytes elsewhere = clip(40);
    for (int which = 0; which < 2; which++) {
        // Taken after the last insert into `block`, which could have moved its storage. Entry 2 is
        // a whole clip in another buffer, so its refusal is down to its place alone.
        void* entries[3] = {block.data(), block.data() + 16, const_cast<uint8_t*>(elsewhere.data())};
        camSetEntryTable(which, entries, 3);
        EXPECT_EQ(camTableClip(which, 1), nullptr) << which << ": no block known";
        camSetEntryBlock(which, block.data(), uint32_t(block.size()));
        EXPECT_EQ(camTableClip(which, 1), block.data() + 16) << which;
        EXPECT_EQ(camTableClip(which, 2), nullptr) << which << ": outside the block";
        // The clip ends on the block's last byte, so a size one lower cuts that byte off: the end
        // of a clip is checked as well as its start.
        camSetEntryBlock(which, block.data(), uint32_t(block.size() - 1));
        EXPECT_EQ(camTableClip(which, 1), nullptr) << which << ": one byte short";
        camSetEntryTable(which, nullptr, 0);
    }
    // The animation clip binds only a whole clip.
    void* entries[2] = {block.data(), block.data() + 16};
    camSetEntryTable(0, entries, 2);
    camSetEntryBlock(0, block.data(), uint32_t(block.size()));
    camStartAnimClip(1);
    EXPECT_EQ(camClipPlayer(2)->clip, block.data() + 16);
    // Entry 0 points at 16 zero bytes. Starting it has to clear the binding made for entry 1
    // rather than leave that clip on player 2.
    camStartAnimClip(0);
    EXPECT_EQ(camClipPlayer(2)->clip, nullptr) << "entry 0 is no clip";
    camSetEntryTable(0, nullptr, 0);
}

}  // namespace
