/*
 * Checks how the calls that fill the camera record clamp, default and combine the values given to
 * them, and how look-at points are kept inside their bounds. A test often dirties fields first,
 * makes a call and reads CameraState directly, so a field the call failed to set shows up. The
 * record and the view are globals, so the fixture resets them and the bounds before each test and
 * empties both data tables again afterwards.
 */
#include "match/camera/scenecam.h"

#include <gtest/gtest.h>

#include <cstring>

#include "match/camera/camview.h"
#include "match/camera/director.h"
#include "runtime/view.h"

namespace {

struct CameraRecord : ::testing::Test {
    void SetUp() override {
        sysViewReset();
        camSetTable(0, nullptr, 0);
        camSetTable(1, nullptr, 0);
        camReset();
        camBoundsReset();
    }
    void TearDown() override {
        camSetTable(0, nullptr, 0);
        camSetTable(1, nullptr, 0);
        camReset();
    }
};

TEST_F(CameraRecord, ResetGivesTheDefaultsAndKeepsTheData) {
    // The first word is the offset of entry 0, so the entry starts at byte 4. Finding it again
    // after the reset shows that the table is still registered.
    static const uint8_t data[8] = {4, 0, 0, 0, 7, 0, 0, 0};
    camSetTable(1, data, sizeof data);
    CameraState.flags = 0xffff;
    camSetSubject(3);
    CameraState.minScreenDist = 10.0f;
    CameraState.anchorAngle = 1;
    camSetShake(100.0f);
    camReset();
    EXPECT_EQ(CameraState.flags, 0u);
    for (int g = 0; g < 2; g++) {
        EXPECT_EQ(CameraState.subjects[g][0], CAM_SUBJECT_NONE);
        EXPECT_EQ(CameraState.subjects[g][1], CAM_SUBJECT_NONE);
        // An empty group still counts one subject, whose slot holds none.
        EXPECT_EQ(CameraState.subjectCount[g], 1);
    }
    EXPECT_FLOAT_EQ(CameraState.minScreenDist, 444.0f);
    EXPECT_EQ(CameraState.anchorAngle, 49152);
    EXPECT_FLOAT_EQ(CameraState.shakeAmplitude, 0.0f);
    EXPECT_FLOAT_EQ(CameraState.shakePeriod, 0.31f);
    EXPECT_EQ(camGetTableEntry(1, 0), data + 4);  // the data survive
    EXPECT_EQ(camGetFlags(), 0u);
}

TEST_F(CameraRecord, PresetsPutTheEyeOnTheirPointWithTheirBounds) {
    struct Case {
        int n;
        float x, y, z;
        uint16_t bounds;
    };
    const Case cases[] = {
        {10, -19968, -4864, 0, 0},    {11, -14976, -360, -5120, 0x8}, {0, 0, -3584, 16640, 0x4},
        {18, 0, -3584, -16640, 0x4},  {6, 0, -358, 10240, 0x20},      {16, 14976, -358, 2176, 0x10},
        {28, -1792, -360, 9984, 0},
    };
    for (const Case& c : cases) {
        camReset();
        // Left-over flags and a shot size are set first. The start has to replace the flags
        // outright, leaving just the preset and zoom-lens bits, and put the shot size back to 0. A
        // preset is a single key held in run state 1 with a length of 1.
        CameraState.flags |= CAM_FLAG_ANIM | CAM_FLAG_CLOSE;
        camSetShotSize(5000.0f);
        camStartPreset(c.n);
        float e[3];
        camGetKeyEye(0, e);
        EXPECT_FLOAT_EQ(e[0], c.x) << c.n;
        EXPECT_FLOAT_EQ(e[1], c.y) << c.n;
        EXPECT_FLOAT_EQ(e[2], c.z) << c.n;
        EXPECT_FLOAT_EQ(CameraState.keyTarget[0][0], 0.0f);
        EXPECT_FLOAT_EQ(CameraState.keyShot[0], 1375.0f);
        EXPECT_EQ(CameraState.boundsMode, c.bounds) << c.n;
        EXPECT_EQ(camGetFlags(), CAM_FLAG_PRESET | CAM_FLAG_ZOOM_LENS) << c.n;
        EXPECT_EQ(camGetGroupNumber(), uint32_t(c.n));
        EXPECT_EQ(CameraState.runState, 1);
        EXPECT_FLOAT_EQ(camGetShotSizeSetting(), 0.0f);
        EXPECT_FLOAT_EQ(camGetPathLength(), 1.0f);
    }
    camReset();
    // 28 is the highest number that works above. For 29 the start changes no flag and the lookup
    // gives null, so a caller must test the pointer before using it.
    camStartPreset(29);  // beyond the table: nothing
    EXPECT_EQ(camGetFlags(), 0u);
    EXPECT_EQ(camGetPresetPos(29), nullptr);
    EXPECT_EQ(camGetPresetPos(10)->x, -19968);
}

TEST_F(CameraRecord, PathStartClearsThePresetAndTakesTheDuration) {
    camStartPreset(3);
    // No keys are passed, so the bookkeeping of the start is checked by itself: the preset flag
    // goes off, the play flags 3 are stored and the length is raised from 0 to 1.
    camStartPathPlain(1, nullptr, 3, 0);
    EXPECT_EQ(camGetFlags() & CAM_FLAG_PRESET, 0u);
    EXPECT_EQ(camGetPathFlags(), 3);
    EXPECT_FLOAT_EQ(camGetPathLength(), 1.0f);  // a zero duration is one frame
    EXPECT_EQ(CameraState.boundsMode, 0);
    camSetPathLength(120.0f);
    EXPECT_FLOAT_EQ(camGetPathLength(), 120.0f);
    EXPECT_FLOAT_EQ(camGetPathTime(), 0.0f);
}

// The view's depth-of-field switch is flag 0x2, whichever way the flags change.
TEST_F(CameraRecord, TheViewsDepthOfFieldSwitchFollowsFlagTwo) {
    camReset();
    EXPECT_EQ(sysView.layersOn, 0u);
    // camSetFlags replaces the whole word, so 3 brings the bit and 1 drops it, while the add and
    // clear calls change just the bits they name. All of them, and the reset, have to carry the
    // change over to sysView.layersOn.
    camSetFlags(3);
    EXPECT_EQ(sysView.layersOn, 1u);
    camSetFlags(1);
    EXPECT_EQ(sysView.layersOn, 0u);
    camAddFlags(CAM_FLAG_DOF);
    EXPECT_EQ(sysView.layersOn, 1u);
    camClearFlags(CAM_FLAG_ZOOM_LENS);
    EXPECT_EQ(sysView.layersOn, 1u) << "another bit cleared leaves it on";
    camClearFlags(CAM_FLAG_DOF);
    EXPECT_EQ(sysView.layersOn, 0u);
    camAddFlags(CAM_FLAG_DOF);
    camReset();
    EXPECT_EQ(sysView.layersOn, 0u);
}

TEST_F(CameraRecord, SmoothingShotSizeAndShake) {
    // The first time is held to 0..120: 200 gives 120 and -3 gives 0. The outer time does not go
    // down to 0.1 but stops at 0.5. The third is half as long again, 0.15 for 0.1, and is held to
    // 120 too.
    camSetSmoothing(0.1f);
    EXPECT_FLOAT_EQ(CameraState.smoothWeight[0], 0.5f);
    EXPECT_FLOAT_EQ(CameraState.smoothWeight[1], 0.5f);
    EXPECT_FLOAT_EQ(CameraState.smoothOuter[0], 0.5f);
    EXPECT_FLOAT_EQ(CameraState.smoothFrames[2], 0.15f);
    EXPECT_FLOAT_EQ(CameraState.smoothWeight[2], 3500.0f);
    camSetSmoothing(200.0f);
    EXPECT_FLOAT_EQ(CameraState.smoothFrames[0], 120.0f);
    EXPECT_FLOAT_EQ(CameraState.smoothOuter[0], 120.0f);
    EXPECT_FLOAT_EQ(CameraState.smoothWeight[0], 1.0f);
    EXPECT_FLOAT_EQ(CameraState.smoothFrames[2], 120.0f);
    camSetSmoothing(-3.0f);
    EXPECT_FLOAT_EQ(CameraState.smoothWeight[0], 0.0f);
    EXPECT_FLOAT_EQ(CameraState.smoothFrames[0], 0.0f);

    struct Shot {
        bool zoom;
        float in, out;
    };
    // The two setters have ranges of their own: 200 to 30000 for a size and 444 to 40000 for a
    // zoom. 1375 lies inside and passes unchanged. Of the two, the zoom setter is the one that
    // raises the pending flag.
    for (Shot c : {Shot{false, 100, 200}, Shot{false, 50000, 30000}, Shot{true, 50000, 40000}, Shot{true, 300, 444},
                   Shot{false, 1375, 1375}}) {
        camReset();
        if (c.zoom) camSetShotZoom(c.in);
        else camSetShotSize(c.in);
        EXPECT_FLOAT_EQ(camGetShotSizeSetting(), c.out) << c.in;
        EXPECT_EQ((camGetFlags() & CAM_FLAG_ZOOM_PENDING) != 0, c.zoom) << c.in;
    }
    // Setting none after a shot size gives the clip planes back.
    sysViewSetClip(10.0f, 20.0f);
    // The last case of the loop left a size of 1375 set, so 0 is a real change from a size to
    // none, and the near plane goes from the 10 set above back to 50.
    camSetShotSize(0.0f);
    EXPECT_FLOAT_EQ(sysView.nearClip, 50.0f);
    // An amplitude above 4000 is cut to 4000, and a negative period falls back to 0.31, the value
    // a reset gives. The short form camSetShake also puts the roll back to 0, so the 2 does not
    // carry over.
    camSetShakeEx(9000.0f, -1.0f, 2);
    EXPECT_FLOAT_EQ(CameraState.shakeAmplitude, 4000.0f);
    EXPECT_FLOAT_EQ(CameraState.shakePeriod, 0.31f);
    EXPECT_EQ(CameraState.shakeRoll, 2);
    camSetShake(-5.0f);
    EXPECT_FLOAT_EQ(CameraState.shakeAmplitude, 0.0f);
    EXPECT_EQ(CameraState.shakeRoll, 0);
}

TEST_F(CameraRecord, GroupSlots) {
    // The arguments are slot, subject and group, and 25 stands for no subject. The count follows
    // slot 1: filling it makes 2, emptying it makes 1, and emptying it twice in group 1 still
    // leaves 1.
    camSetGroupSlot(1, 7, 0);  // a group of one gains its second subject
    EXPECT_EQ(CameraState.subjectCount[0], 2);
    EXPECT_EQ(CameraState.subjects[0][1], 7);
    camSetGroupSlot(1, 25, 0);  // none in slot 1 leaves one
    EXPECT_EQ(CameraState.subjectCount[0], 1);
    camSetGroupSlot(1, 9, 1);
    camSetGroupSlot(1, 25, 1);
    camSetGroupSlot(1, 25, 1);
    EXPECT_EQ(CameraState.subjectCount[1], 1);
    // No group is named in this call, and the subject reaches group 1 as well; camSetSubject below
    // does the same.
    camSetSubjectSlot(0, 4);
    EXPECT_EQ(camGetSubject(), 4);
    EXPECT_EQ(CameraState.subjects[1][0], 4);
    camSetFixedTarget(1.0f, 2.0f, 3.0f);
    EXPECT_FLOAT_EQ(CameraState.fixedPoint[2], 3.0f);
    EXPECT_FLOAT_EQ(CameraState.fixedPoint[3], 1.0f);
    camSetFixedTargetModel(1.0f, 2.0f, 3.0f);
    EXPECT_FLOAT_EQ(CameraState.fixedPoint[0], -5.0f);
    camSetSubject(12);
    EXPECT_EQ(CameraState.subjectCount[0], 1);
    EXPECT_EQ(CameraState.subjects[1][0], 12);
}

TEST_F(CameraRecord, LookAtBounds) {
    float p[4] = {20000.0f, -500.0f, 0.0f, 1.0f};
    CameraState.eye[0] = 0.0f, CameraState.eye[1] = -5800.0f, CameraState.eye[2] = 12426.0f;
    CameraState.boundsMode = CAM_BOUND_PITCH;
    camLimitTarget(p, 0.0f);
    EXPECT_FLOAT_EQ(p[0], 14965.0f);  // first held at the pitch's limit, inside the ground outline
    EXPECT_FLOAT_EQ(p[1], -500.0f);
    // A point off the far side is pulled back along the line from the eye,
    // at once on the first frame after a start.
    float q[4] = {0.0f, 0.0f, 8929.0f, 1.0f};
    // The eye moves to the opposite side, so that its line to the point at z 8929 crosses the
    // pitch before it leaves it.
    CameraState.eye[0] = 0.0f, CameraState.eye[2] = -12426.0f;
    camLimitTarget(q, 1375.0f);
    EXPECT_LT(q[2], 8929.0f);
    EXPECT_NEAR(q[0], 0.0f, 1.0f);

    // Once following, a point back inside ends the blend: the next one
    // outside is pulled a half of the way, not all of it.
    const float crossing = (41.0f * q[2] - 8929.0f) / 40.0f;
    // The first pull after a start goes 40 parts of 41 toward the place where the line from the
    // eye meets the limit, so `crossing` is found by undoing that mix: (41 * q - 8929) / 40. A
    // nonzero state stands for a camera already following.
    CameraState.followState = 5;
    float in[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    camLimitTarget(in, 1375.0f);
    float q2[4] = {0.0f, 0.0f, 8929.0f, 1.0f};
    camLimitTarget(q2, 1375.0f);
    EXPECT_NEAR(q2[2], (crossing + 8929.0f) / 2.0f, 0.5f);
    // Back to the state of a fresh start, so that the halved pull does not carry into the checks
    // below.
    CameraState.followState = 0;

    CameraState.boundsMode = CAM_BOUND_X_HIGH;
    float r[4] = {16000.0f, 0.0f, 0.0f, 1.0f};
    camLimitTarget(r, 1375.0f);
    EXPECT_FLOAT_EQ(r[0], 14609.0f);
    r[0] = -30000.0f;
    camLimitTarget(r, 1375.0f);
    EXPECT_FLOAT_EQ(r[0], -30000.0f);  // no low limit: only -40395
    CameraState.boundsMode = CAM_BOUND_Z_LOW;
    float z[4] = {0.0f, 0.0f, -12000.0f, 1.0f};
    camLimitTarget(z, 1375.0f);
    EXPECT_FLOAT_EQ(z[2], -9873.0f);
    // With both flags the ground decides and the height goes to 0. The band alone lifts a point on
    // the ground to -105.6, as height is negative upwards.
    CameraState.boundsMode = CAM_BOUND_GROUND | CAM_BOUND_BAND;
    float g[4] = {0.0f, -900.0f, 0.0f, 1.0f};
    camLimitTarget(g, 1375.0f);
    EXPECT_FLOAT_EQ(g[1], 0.0f);
    CameraState.boundsMode = CAM_BOUND_BAND;
    float b[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    camLimitTarget(b, 1375.0f);
    EXPECT_NEAR(b[1], -105.6f, 1e-3f);
    // High above the band and its ceiling: pulled down toward the ceiling at once.
    float up[4] = {0.0f, -1000.0f, 0.0f, 1.0f};
    camLimitTarget(up, 1375.0f);
    // The ceiling rises with the shot distance: -460.8 - 153.6 = -614.4 for 1375. One pull then
    // gives (40 * -614.4 - 894.4) / 41, about -621.2, where -894.4 is the point's height with the
    // band's 105.6 added.
    const float ceiling = -460.8f - 0.111709096f * 1375.0f;
    EXPECT_NEAR(up[1], (40.0f * ceiling + (-1000.0f + 105.6f)) / 41.0f, 0.01f);
}

TEST_F(CameraRecord, TableEntriesStayInsideTheData) {
    // Two offsets, 8 and 200, then four bytes of content at 8. Entry 0 lies inside the 12 bytes,
    // 200 is past them, and entry 3 would have its own offset word at byte 12, where the data end.
    static const uint8_t data[12] = {8, 0, 0, 0, 200, 0, 0, 0, 1, 2, 3, 4};
    EXPECT_EQ(camGetTableEntry(0, 0), nullptr);  // nothing loaded
    camSetTable(0, data, sizeof data);
    EXPECT_EQ(camGetTableEntry(0, 0), data + 8);
    EXPECT_EQ(camGetTableEntry(0, 1), nullptr);  // an offset past the end
    EXPECT_EQ(camGetTableEntry(0, 3), nullptr);  // past the offsets
    EXPECT_EQ(camGetTableEntry(2, 0), nullptr);
    // Set to 9 to make the restart visible: starting clip 1 stores its number and zeroes the time
    // even though entry 1 gives no clip.
    CameraState.animTime = 9.0f;
    camStartAnimClip(1);
    EXPECT_EQ(CameraState.animClip, 1);
    EXPECT_FLOAT_EQ(CameraState.animTime, 0.0f);
}

}  // namespace
