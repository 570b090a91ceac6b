// The offside replay's shot: who is framed (the offender, the passer and the
// defender nearest the line at the pass), which eye frames them, the borders
// they stand beyond, and the whole shot over a ring whose pass frame holds
// the three, until they stand inside the picture.
#include "match/camera/offsidecam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "match/camera/director.h"
#include "match/camera/replay/cursor.h"
#include "match/camera/replay/replay.h"
#include "match/camera/replay/replaydirector.h"
#include "match/camera/replaycam.h"
#include "match/core/offside.h"
#include "match/core/person.h"
#include "runtime/view.h"
#include "support/reset.h"

namespace {

constexpr uint16_t kPass = 120;

ReplayFrame emptyFrame() {
    ReplayFrame f;
    std::memset(&f, 0, sizeof f);
    for (ReplayPersonEntry& e : f.persons) e.x = RP_EMPTY_X;
    f.ballX = RP_EMPTY_X;
    return f;
}

void place(ReplayFrame& f, int person, int16_t x, int16_t z) {
    f.persons[person].x = x;
    f.persons[person].y = 0;
    f.persons[person].z = z;
}

void view(float ex, float ey, float ez, float tx, float ty, float tz, float dist) {
    sysViewSetEye(ex, ey, ez);
    sysViewSetTarget(tx, ty, tz);
    sysViewSetScreenDist(dist);
}

class OffsideCamTest : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        camOffsideReset();
        refOffside = RefOffsideState{};
        for (ReplayFrame& f : rpRing.frames) f = emptyFrame();
    }
    // The pass frame holds these three; the persons stand where they stood.
    void stage(int offender, int16_t ox, int16_t oz, int passer, int16_t px, int16_t pz, int defender, int16_t dx,
               int16_t dz, float line) {
        ReplayFrame& f = rpRing.frames[kPass];
        place(f, offender, ox, oz);
        place(f, passer, px, pz);
        place(f, defender, dx, dz);
        for (int p : {offender, passer, defender}) {
            mtPersons[p].pos[0] = float(f.persons[p].x);
            mtPersons[p].pos[1] = -100.0f;  // the body's middle
            mtPersons[p].pos[2] = float(f.persons[p].z);
        }
        refOffside.offender = uint8_t(offender);
        refOffside.passer = uint8_t(passer);
        refOffside.lineX = line;
        refOffside.passReplayFrame = kPass;
        rpCursor.oldest = 0;
        rpCursor.newest = 200;
        rpCursor.frame = 10;  // on the way to the pass
    }
    bool allInside() {
        const CamOffsideTrio t = camOffsideTrioAtPass(rpRing.frames[kPass], refOffside.offender, refOffside.passer,
                                                      refOffside.lineX);
        for (int p : {t.offender, t.passer, t.defender}) {
            float s[2];
            if (!camOffsideScreenPoint(mtPersons[p].pos, s)) return false;
            if (std::fabs(s[0]) > 210.0f || std::fabs(s[1]) > 180.0f) return false;
        }
        return true;
    }
};

// The defender is of the other side, the one nearest the line within 1000
// (the first of equals); an absent person is passed over; with none near
// the line it is person 3.
TEST_F(OffsideCamTest, TheDefenderIsTheOtherSidesPersonNearestTheLine) {
    struct Case {
        const char* what;
        int offender;
        int16_t xs[4];  // x of persons (other side's first four)
        int want;
    };
    const Case cases[] = {
        {"nearest of side 2", 9, {4500, 4600, 5200, 4100}, 15},
        {"nearest of side 1", 20, {-4100, -4500, -5000, -3000}, 1},
        {"first of equals", 9, {4300, 3700, 5200, 6000}, 12},
        {"none within 1000", 9, {2000, 6500, 7000, -8000}, 3},
        {"just within 1000", 9, {5500, 3000, 6200, 8000}, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReplayFrame f = emptyFrame();
        const int first = c.offender <= 11 ? 12 : 1;
        for (int k = 0; k < 4; k++) place(f, first + k, c.xs[k], 0);
        place(f, c.offender, 4000, 0);  // his own side's persons never count
        const float line = c.offender <= 11 ? 4000.0f : -4000.0f;
        EXPECT_EQ(camOffsideNearestDefender(f, c.offender, line), c.want);
    }
    ReplayFrame f = emptyFrame();
    place(f, 12, 4000, 0);
    f.persons[12].x = RP_EMPTY_X;  // absent at the pass
    place(f, 13, 4500, 0);
    EXPECT_EQ(camOffsideNearestDefender(f, 9, 4000.0f), 13) << "an absent person is passed over";
    // A person byte from a peer: 255 is person 1, others wrap.
    const CamOffsideTrio t = camOffsideTrioAtPass(f, 255, 40, 4000.0f);
    EXPECT_EQ(t.offender, 1);
    EXPECT_EQ(t.passer, 40 % 23);
}

// The centre eye when all three stand within 4000 of the halfway line; else
// the near eye when the one of passer and defender farther from the offender
// along the pitch is within reach of him (the reach grows as the passer
// stands farther from the main stand), else the far eye.
TEST_F(OffsideCamTest, TheEyeFollowsWhereTheThreeStand) {
    struct Case {
        const char* what;
        float x[3], z[3];  // offender, passer, defender
        int want;
    };
    const Case cases[] = {
        {"all in the middle", {3900, -3900, 3000}, {0, 0, 0}, OFFSIDE_FRAME_1_CENTRE},
        {"one just outside the middle", {4000, -3900, 3000}, {0, 8729, 0}, OFFSIDE_FRAME_2_FAR},
        {"all three within the reach", {9000, 7000, 8500}, {0, 8729, 0}, OFFSIDE_FRAME_0_NEAR},
        {"the reach at the main stand's touchline is 3000", {9000, 6000, 8500}, {0, 8729, 0}, OFFSIDE_FRAME_2_FAR},
        {"a passer across the pitch widens the reach", {9000, 6000, 8500}, {0, -8729, 0}, OFFSIDE_FRAME_0_NEAR},
        {"the one farther from the offender decides", {9000, 8000, 5500}, {0, 8729, 0}, OFFSIDE_FRAME_2_FAR},
        {"the mirrored half", {-9000, -7000, -8500}, {0, 8729, 0}, OFFSIDE_FRAME_0_NEAR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CamOffsideTrio t{};
        for (int k = 0; k < 3; k++) {
            t.x[k] = c.x[k];
            t.z[k] = c.z[k];
        }
        EXPECT_EQ(camOffsideFrameKind(t), c.want);
    }
}

// Screen points of a view looking along -z from 10000 away with a
// projection distance of 1000: a tenth of the offset. The borders are
// 210 across and 180 up or down; an offender within 500 of the line counts
// 50 further out.
TEST_F(OffsideCamTest, TheBordersTheThreeStandBeyondAndByHowMuch) {
    view(0, -100, 10000, 0, -100, 0, 1000);
    struct Case {
        const char* what;
        float pos[3][3];  // offender, passer, defender (x, y, z)
        float line;
        uint8_t mask;
        float over;
    };
    const Case cases[] = {
        {"all inside", {{2000, -100, 0}, {-2000, -100, 0}, {0, 1600, 0}}, 0, 0, 0},
        {"one right", {{0, -100, 0}, {2300, -100, 0}, {0, -100, 0}}, 5000, OFFSIDE_BORDER_RIGHT, 20},
        {"one left, one below", {{0, -100, 0}, {-2250, -100, 0}, {0, 1800, 0}}, 5000,
         OFFSIDE_BORDER_LEFT | OFFSIDE_BORDER_BOTTOM, 15},
        {"above", {{0, -100, 0}, {0, -2000, 0}, {0, -100, 0}}, 5000, OFFSIDE_BORDER_TOP, 10},
        {"an offender near the line needs room", {{1700, -100, 0}, {0, -100, 0}, {0, -100, 0}}, 1500,
         OFFSIDE_BORDER_RIGHT, 10},
        {"the same offender away from the line", {{1700, -100, 0}, {0, -100, 0}, {0, -100, 0}}, 0, 0, 0},
        {"an offender near the line above the picture", {{0, -1870, 0}, {0, -100, 0}, {0, -100, 0}}, 200,
         OFFSIDE_BORDER_TOP, 47},
        {"both sides", {{2500, -100, 0}, {-2400, -100, 0}, {0, -100, 0}}, 0,
         OFFSIDE_BORDER_RIGHT | OFFSIDE_BORDER_LEFT, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CamOffsideTrio t{};
        t.offender = 9;
        t.passer = 8;
        t.defender = 14;
        const int who[3] = {9, 8, 14};
        for (int k = 0; k < 3; k++)
            for (int a = 0; a < 3; a++) mtPersons[who[k]].pos[a] = c.pos[k][a];
        float over = -1.0f;
        EXPECT_EQ(camOffsideBorder(t, c.line, &over), c.mask);
        EXPECT_NEAR(over, c.over, 0.01f);
    }
    const float behind[3] = {0, -100, 12000}, front[3] = {-1500, 400, 0};
    float s[2];
    EXPECT_EQ(camOffsideScreenPoint(behind, s), 0) << "a point behind the eye has no screen point";
    ASSERT_EQ(camOffsideScreenPoint(front, s), 1);
    EXPECT_NEAR(s[0], -150.0f, 0.01f) << "left of the middle";
    EXPECT_NEAR(s[1], 50.0f, 0.01f) << "below the middle";
    view(10000, -100, 10000, 0, -100, 0, 1000);  // across a corner of the pitch
    const float corner[3] = {0, 400, 0};
    ASSERT_EQ(camOffsideScreenPoint(corner, s), 1);
    EXPECT_NEAR(s[0], 0.0f, 0.01f);
    EXPECT_NEAR(s[1], 1000.0f * 500.0f / std::sqrt(2.0f * 10000.0f * 10000.0f), 0.01f);
    view(0, -100, 10000, 0, -100, 0, 1000);

    struct Opposite { uint8_t recorded, reported; int want; };
    const Opposite opposites[] = {
        {OFFSIDE_BORDER_RIGHT, OFFSIDE_BORDER_LEFT, 1}, {OFFSIDE_BORDER_LEFT, OFFSIDE_BORDER_RIGHT, 1},
        {OFFSIDE_BORDER_BOTTOM, OFFSIDE_BORDER_TOP, 1}, {OFFSIDE_BORDER_TOP, OFFSIDE_BORDER_BOTTOM | OFFSIDE_BORDER_RIGHT, 1},
        {OFFSIDE_BORDER_RIGHT, OFFSIDE_BORDER_RIGHT, 0}, {OFFSIDE_BORDER_RIGHT, OFFSIDE_BORDER_TOP, 0},
        {OFFSIDE_BORDER_NONE, OFFSIDE_BORDER_LEFT, 0},  {OFFSIDE_BORDER_NONE_ALT, OFFSIDE_BORDER_TOP, 0},
    };
    for (const Opposite& o : opposites)
        EXPECT_EQ(camOffsideBorderIs(o.recorded, o.reported), o.want) << int(o.recorded) << " " << int(o.reported);
}

// The look-at height: the depth of the eye from the touchline scaled by the
// framing kind, raised further when zoomed in below 700.
TEST_F(OffsideCamTest, TheLookAtLiftByDepthFramingAndZoom) {
    struct Case { float eyeZ, dist; uint8_t kind; float want; };
    const Case cases[] = {
        {11640, 869, 0, (8729.0f - 11640.0f) * 5.728033e-05f * 1500.0f},
        {13640, 1097, 1, (8729.0f - 13640.0f) * 5.728033e-05f * 2000.0f},
        {11640, 1020, 2, (8729.0f - 11640.0f) * 5.728033e-05f * 2200.0f},
        {8729, 600, 0, (900.0f - 600.0f) * 6.5f},
        {8729, 700, 0, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(camOffsideLift(c.eyeZ, c.dist, c.kind), c.want, 0.01f) << c.eyeZ << " " << c.dist;
}

// The shot over a ring: the first frame puts the eye of the framing on the
// offender's half and looks at the three's middle at the lift height; the
// frames after nudge until all three stand inside the picture; on the pass
// frame the view holds. Both halves, both sides.
TEST_F(OffsideCamTest, TheShotFramesTheThreeAndHoldsOnThePass) {
    struct Case {
        const char* what;
        int offender, passer, defender;
        int16_t o[2], p[2], d[2];
        float line;
        uint8_t kind;
    };
    const Case cases[] = {
        {"near, right half", 9, 7, 15, {9000, 3000}, {6500, 6000}, {8600, 2000}, 8700.0f, OFFSIDE_FRAME_0_NEAR},
        {"far, left half", 20, 18, 4, {-9500, -2000}, {-1500, 7000}, {-9200, 1500}, -9300.0f, OFFSIDE_FRAME_2_FAR},
        {"centre", 10, 6, 16, {2500, 1000}, {-2500, -3000}, {2200, -1000}, 2300.0f, OFFSIDE_FRAME_1_CENTRE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        stage(c.offender, c.o[0], c.o[1], c.passer, c.p[0], c.p[1], c.defender, c.d[0], c.d[1], c.line);
        view(0, -3000, 12000, 0, 0, 0, 1000);  // the play camera's last view
        camOffsideCamera();
        ASSERT_EQ(camOffside.frameKind, c.kind);
        const float s = c.o[0] > 0 ? 1.0f : -1.0f;
        float eye[3], at[3];
        sysViewGetEye(eye);
        sysViewGetTarget(at);
        const float rows[3][3] = {{10240, -2090, 11640}, {0, -3584, 13640}, {10240, -3584, 11640}};
        EXPECT_FLOAT_EQ(eye[0], rows[c.kind][0] * s);
        EXPECT_FLOAT_EQ(eye[1], rows[c.kind][1]);
        float lo[2], hi[2];
        for (int a = 0; a < 2; a++) {
            lo[a] = float(std::min({c.o[a], c.p[a], c.d[a]}));
            hi[a] = float(std::max({c.o[a], c.p[a], c.d[a]}));
        }
        EXPECT_FLOAT_EQ(at[0], (lo[0] + hi[0]) / 2.0f) << "the three's middle";
        EXPECT_FLOAT_EQ(at[2], (lo[1] + hi[1]) / 2.0f);
        EXPECT_FLOAT_EQ(at[1], camOffsideLift(eye[2], sysViewGetScreenDist(), c.kind));
        EXPECT_EQ(camOffside.counter, 1);
        for (int f = 0; f < 120 && camOffside.frameKind != OFFSIDE_FRAME_3_LINE; f++) camOffsideCamera();
        ASSERT_NE(camOffside.frameKind, OFFSIDE_FRAME_3_LINE) << "spread enough not to be filmed along the line";
        EXPECT_TRUE(allInside()) << "offender, passer and defender inside the picture";
        // At the pass the picture holds still.
        rpCursor.frame = kPass;
        float before[3], after[3];
        sysViewGetTarget(before);
        const float dist = sysViewGetScreenDist();
        camOffsideCamera();
        sysViewGetTarget(after);
        for (int a = 0; a < 3; a++) EXPECT_FLOAT_EQ(after[a], before[a]);
        EXPECT_FLOAT_EQ(sysViewGetScreenDist(), dist);
    }
}

// A frame of the shot under way, from a view looking along -z from 10000
// away (a screen point is a tenth of the offset): one border overflowed moves
// the look-at toward it by six times the overflow; the border opposite the
// one recorded, or both sides at once, zooms out instead and toggles the
// record; both sides while a border is recorded zooms out by six sevenths; at
// a corner the picture's bottom decides; once settled the nudges die away
// (the last frame's is not kept) and the zoom goes out by half the overflow.
TEST_F(OffsideCamTest, OverflowsNudgeTheLookAtOrZoomOut) {
    struct Case {
        const char* what;
        uint8_t recorded;
        uint32_t settled;
        float passer[2], defender[2];  // x, y of each at z 0
        float offset[2], shift;
        uint8_t border;
    };
    const Case cases[] = {
        {"one right", OFFSIDE_BORDER_NONE, 0, {2300, -100}, {0, -100}, {120, 0}, 0, OFFSIDE_BORDER_RIGHT},
        {"one left after right", OFFSIDE_BORDER_RIGHT, 0, {-2250, -100}, {0, -100}, {0, 0}, -15, OFFSIDE_BORDER_NONE},
        {"both sides, none recorded", OFFSIDE_BORDER_NONE, 0, {-2250, -100}, {2400, -100}, {0, 0}, -30,
         OFFSIDE_BORDER_NONE_ALT},
        {"both sides after the bottom", OFFSIDE_BORDER_BOTTOM, 0, {-2250, -100}, {2400, -100}, {0, 0}, -6.0f * 30 / 7,
         OFFSIDE_BORDER_NONE},
        {"a corner", OFFSIDE_BORDER_NONE, 0, {2300, 1800}, {0, -100}, {0, -1}, 0, OFFSIDE_BORDER_BOTTOM},
        {"settled", OFFSIDE_BORDER_RIGHT, 1, {2300, -100}, {0, -100}, {0, 0}, -10, OFFSIDE_BORDER_RIGHT},
        {"all inside", OFFSIDE_BORDER_LEFT, 0, {2000, -100}, {-2000, -100}, {0, 0}, 0, OFFSIDE_BORDER_LEFT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        stage(9, 0, 0, 7, 0, 0, 15, 5000, 0, 5000.0f);
        mtPersons[9].pos[1] = -100.0f;
        mtPersons[7].pos[0] = c.passer[0];
        mtPersons[7].pos[1] = c.passer[1];
        mtPersons[15].pos[0] = c.defender[0];
        mtPersons[15].pos[1] = c.defender[1];
        mtPersons[15].pos[2] = 0.0f;
        camOffside.counter = 2;
        camOffside.frameKind = OFFSIDE_FRAME_0_NEAR;
        camOffside.zoomDist = 869.0f;
        camOffside.settled = c.settled;
        camOffside.border = c.recorded;
        if (c.settled) {
            camOffside.offset[0] = 100.0f;
            camOffside.offset[1] = 40.0f;
        }
        view(0, -100, 10000, 0, -100, 0, 1000);
        camOffsideCamera();
        EXPECT_NEAR(camOffside.offset[0], c.offset[0], 0.01f);
        if (c.offset[1] < 0) {
            EXPECT_NE(camOffside.offset[1], 0.0f) << "the look-at moves in depth";
        } else {
            EXPECT_NEAR(camOffside.offset[1], c.offset[1], 0.01f);
        }
        EXPECT_NEAR(camOffside.distShift, c.shift, 0.01f);
        EXPECT_EQ(camOffside.border, c.border);
        // From the third frame the look-at creeps a twelfth of the nudge a
        // frame at the view's own height.
        float at[3];
        sysViewGetTarget(at);
        EXPECT_NEAR(at[0], camOffside.offset[0] / 12.0f, 0.01f);
        EXPECT_FLOAT_EQ(at[1], -100.0f);
        EXPECT_NEAR(at[2], camOffside.offset[1] / 12.0f, 0.01f);
    }
    // On the second frame the nudge is taken whole, with the move of the
    // sight line's point since the first (here from 0 to the middle, 2500),
    // at the lift height.
    SetUp();
    stage(9, 0, 0, 7, 0, 0, 15, 5000, 0, 5000.0f);
    mtPersons[9].pos[1] = -100.0f;
    mtPersons[7].pos[0] = 2300.0f;
    mtPersons[15].pos[0] = -2000.0f;  // spread wide enough for the eye, inside the picture
    mtPersons[15].pos[1] = -100.0f;
    camOffside.counter = 1;
    camOffside.frameKind = OFFSIDE_FRAME_0_NEAR;
    view(0, -100, 10000, 0, -100, 0, 1000);
    camOffsideCamera();
    ASSERT_EQ(camOffside.frameKind, OFFSIDE_FRAME_0_NEAR);
    float at[3];
    sysViewGetTarget(at);
    EXPECT_NEAR(at[0], 120.0f + 2500.0f, 0.01f);
    EXPECT_FLOAT_EQ(at[1], camOffsideLift(sysViewGetEyeZ(), sysViewGetScreenDist(), OFFSIDE_FRAME_0_NEAR));
    EXPECT_FLOAT_EQ(at[2], 0.0f);
}

// Three standing close together on screen are filmed along the line: the eye
// behind the offender's end of it, the look-at between line and offender.
TEST_F(OffsideCamTest, ThreeCloseTogetherAreFilmedAlongTheLine) {
    stage(9, 8800, 100, 7, 8300, -200, 14, 8600, 300, 8500.0f);
    view(0, -3000, 12000, 0, 0, 0, 1000);
    camOffsideCamera();
    ASSERT_EQ(camOffside.frameKind, OFFSIDE_FRAME_0_NEAR);
    camOffsideCamera();  // the second frame measures the spread
    ASSERT_EQ(camOffside.frameKind, OFFSIDE_FRAME_3_LINE);
    float eye[3], at[3];
    sysViewGetEye(eye);
    sysViewGetTarget(at);
    EXPECT_FLOAT_EQ(eye[0], 8500.0f - 300.0f * 1.5f);
    EXPECT_FLOAT_EQ(eye[1], -4859.76f);
    EXPECT_FLOAT_EQ(eye[2], 17420.08f);
    EXPECT_FLOAT_EQ(at[0], (8500.0f + 8800.0f) / 2.0f);
    EXPECT_FLOAT_EQ(at[1], 795.25f);
    EXPECT_FLOAT_EQ(at[2], 4577.5f);
    EXPECT_FLOAT_EQ(sysViewGetScreenDist(), 1025.0f);
}

// The replay camera's kind 6 is this shot, and the offside replay's start
// makes its next frame the first.
TEST_F(OffsideCamTest, TheReplayCameraFilmsKindSixAndTheReplaysStartBeginsItAfresh) {
    stage(9, 9000, 3000, 7, 6500, 6000, 15, 8600, 2000, 8700.0f);
    view(0, -3000, 12000, 0, 0, 0, 1000);
    CameraFollowState = 6;
    camReplayCamera();
    float eye[3];
    sysViewGetEye(eye);
    EXPECT_FLOAT_EQ(eye[0], 10240.0f);
    EXPECT_EQ(camOffside.counter, 1);
    camReplayCamera();
    EXPECT_EQ(camOffside.counter, 2);
    camOffside.counter = 10000;  // the count stops at 10000
    camReplayCamera();
    EXPECT_EQ(camOffside.counter, 10000);
    rpOffsideStart();
    EXPECT_EQ(camOffside.counter, 0);
    EXPECT_EQ(camOffside.border, OFFSIDE_BORDER_NONE);
    EXPECT_EQ(CameraFollowState, 6);
}

}  // namespace
