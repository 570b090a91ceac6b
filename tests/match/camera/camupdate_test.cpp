/*
 * Poses the shared camera state, steps it with camUpdate and checks what reaches the view: lens,
 * near clip, eye and look-at point. Most tests start a one-key path through hold, then set a shot
 * size, subject, shake or neighbours, since these work on top of the running path. Others skip the
 * update and call one step directly after filling CameraState or the view themselves. Camera,
 * persons, ball and view are globals, so each test starts from the fixture's reset, and tests that
 * loop over framing cases reset the camera again per case. Heights are negative upward throughout:
 * an eye at y -1000 is above the grass.
 */
#include "match/camera/camframe.h"

#include <gtest/gtest.h>

#include <cmath>

#include "match/camera/campath.h"
#include "match/camera/camview.h"
#include "match/camera/scenecam.h"
#include "match/core/ball.h"
#include "match/core/person.h"
#include "match/core/reads.h"
#include "match/core/squad.h"
#include "runtime/fade.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "runtime/view.h"

namespace {

// The ball is not put back here, so a test that depends on where it lies places it itself.
struct CameraUpdate : ::testing::Test {
    void SetUp() override {
        sysViewReset();
        camSetTable(0, nullptr, 0);
        camSetTable(1, nullptr, 0);
        camReset();
        // Tests move persons and leave them there, so without this a person from an earlier test
        // could stand near the next one's subject.
        for (int p = 0; p < MT_PERSONS; p++) mtPersons[p].pos[0] = mtPersons[p].pos[1] = mtPersons[p].pos[2] = 0.0f;
    }
    void TearDown() override { camReset(); }
    // One key held: eye, look-at point and key shot.
    CamKeyRecord k[1];
    // The key is a fixture member, so the pointer handed to camStartPath stays valid through the
    // updates that follow. Coordinates are int16_t, which bounds them to about 32767 either way.
    // Without a shot size set, the key's shot comes out as the projection distance itself.
    void hold(int16_t ex, int16_t ey, int16_t ez, int16_t tx, int16_t ty, int16_t tz, float shot, uint8_t option = 0) {
        k[0] = CamKeyRecord{{ex, ey, ez}, {tx, ty, tz}, shot, 1.0f};
        camStartPath(option, 0, k, 0, 1000);
    }
};

TEST_F(CameraUpdate, NearClipFollowsTheProjectionDistanceWithoutAShotSize) {
    struct Case {
        float dist, nearClip;
    };
    // From 1375 up the near clip is proportional: 2750 is twice 1375, so 100 is twice 50. Below
    // that it runs in a straight line from 10 at 444 to 50 at 1375, so 700 gives 10 + 40 * 256 /
    // 931 = 20.999, not the 25.5 that plain proportion would give.
    for (const Case& c : {Case{1375, 50}, Case{2750, 100}, Case{700, 20.999f}, Case{444, 10.0f}}) {
        hold(0, -1000, -5000, 0, 0, 0, c.dist);
        camUpdate();
        EXPECT_NEAR(sysView.nearClip, std::max(c.nearClip, 5.0f), 0.01f) << "projection distance " << c.dist;
        EXPECT_FLOAT_EQ(sysViewGetScreenDist(), c.dist);
        // The shot size is the eye's distance rescaled to the reference lens of 1375. The eye is
        // 5099 away here, so a projection distance of 2750 makes it a shot of about 2550.
        EXPECT_NEAR(camGetShotSize(), std::sqrt(1000.0f * 1000 + 5000.0f * 5000) / c.dist * 1375.0f, 0.5f);
    }
}

// Both halves solve the same relation, shot = distance * 1375 / projection distance, for a
// different unknown. With the zoom flag the distance stays 2750 and the lens gives way; without it
// the lens stays 1375 and the distance shrinks from 5000 to 1375.
TEST_F(CameraUpdate, AShotSizeIsReachedByTheLensOrByTheEye) {
    // A zoom lens: shot 1375 at 2750 from the subject is a projection distance of 2750.
    hold(0, 0, -2750, 0, 0, 0, 1375.0f);
    camSetShotSize(1375.0f);
    CameraState.flags |= CAM_FLAG_ZOOM_LENS;
    camUpdate();
    EXPECT_NEAR(sysViewGetScreenDist(), 2750.0f, 0.01f);
    EXPECT_NEAR(sysViewGetEyeZ(), -2750.0f, 0.01f) << "the eye stays";
    // A dolly: the eye closes in until the shot is 1375 at the reference lens.
    hold(0, 0, -5000, 0, 0, 0, 1375.0f);
    camSetShotSize(1375.0f);
    // No camReset runs between the two halves, so the zoom flag is taken off by hand before the
    // dolly.
    CameraState.flags &= ~CAM_FLAG_ZOOM_LENS;
    camUpdate();
    EXPECT_NEAR(sysViewGetScreenDist(), 1375.0f, 0.01f);
    EXPECT_NEAR(sysViewGetEyeZ(), -1375.0f, 0.5f);
    EXPECT_NEAR(camGetShotSize(), 1375.0f, 0.5f);
    EXPECT_FLOAT_EQ(sysView.nearClip, 50.0f);
}

TEST_F(CameraUpdate, CloseShotFlagHasHysteresis) {
    struct Case {
        float c;
        bool set;
    };
    // The order matters, because each row starts from the flag the row before left. The flag goes
    // on below 4000 and off above 5000, and in between it keeps its state: 4500 reads false at
    // first but true after 3999.
    const Case cases[] = {{4500, false}, {3999, true}, {4500, true}, {4999, true}, {5001, false}, {4001, false}};
    for (const Case& c : cases) {
        camCloseShotStep(c.c);
        EXPECT_EQ((CameraState.flags & CAM_FLAG_CLOSE) != 0, c.set) << c.c;
    }
}

TEST_F(CameraUpdate, GroundDistanceWhereTheLowerEdgeMeetsTheGround) {
    struct Case {
        float eye[3], target[3], dist;
    };
    // The picture's lower edge lies 192 below its centre at the projection distance. A level eye
    // 500 up therefore sees the ground from 500 * 1375 / 192 = 3581 away. 0 stands for no such
    // point. In the last row the view climbs about 77 degrees and the lower edge is only 8 degrees
    // under it, so it still points up.
    const Case cases[] = {
        {{0, -500, -5000}, {0, -500, 0}, 500.0f * 1375.0f / 192.0f},  // level: the lower edge points down
        {{0, 500, -5000}, {0, 500, 0}, 0.0f},                         // under the ground
        {{0, -5000, 0}, {0, 0, 0}, 0.0f},                             // straight down: no horizontal
        {{0, -500, -1000}, {0, -5000, 0}, 0.0f},                      // the lower edge points up
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 3; i++) CameraState.eye[i] = c.eye[i], CameraState.target[i] = c.target[i];
        CameraState.screenDist = 1375.0f;
        EXPECT_NEAR(camGroundDistance(), c.dist, 0.5f) << c.eye[1] << " to " << c.target[1];
    }
}

TEST_F(CameraUpdate, CornerMaskNamesTheLinesAcrossThePicture) {
    struct Case {
        float eye[3], target[3];
        uint32_t mask;
    };
    // The bits follow the direction looked in: 0x1 toward -z, 0x2 toward +z, 0x4 toward +x and 0x8
    // toward -x. The fifth eye looks toward +x and -z at once and gets 0x1 | 0x4 = 0x5. The last
    // one looks that way too but gets nothing, so direction alone does not set a bit.
    const Case cases[] = {
        {{0, -2000, -20000}, {0, 0, 0}, 0x2},  {{0, -2000, 20000}, {0, 0, 0}, 0x1},
        {{-30000, -2000, 0}, {0, 0, 0}, 0x4},  {{30000, -2000, 0}, {0, 0, 0}, 0x8},
        {{10000, -2000, -6000}, {20000, 0, -14000}, 0x5},
        {{-30000, -2000, 25000}, {0, 0, 0}, 0x0},  // along the diagonal no line spans the picture
    };
    for (const Case& c : cases) {
        sysViewSetEyeV(c.eye);
        sysViewSetTargetV(c.target);
        sysViewSetScreenDist(1375.0f);
        EXPECT_EQ(camCornerMask(), c.mask) << c.eye[0] << " " << c.eye[2];
    }
}

TEST_F(CameraUpdate, UpdateReportsThePathsEndOnce) {
    hold(0, -1000, -5000, 0, 0, 0, 1375.0f);
    // The path and its queue entry are both cut to 3, so the third update is the one that reaches
    // the end. The fourth returns 0 again while the eye stays on the key.
    CameraState.pathLength = 3.0f;
    CameraState.queueEnd[0] = 3.0f;
    EXPECT_EQ(camUpdate(), 0);
    EXPECT_EQ(camUpdate(), 0);
    EXPECT_EQ(camUpdate(), 1);
    EXPECT_EQ(camUpdate(), 0);
    EXPECT_FLOAT_EQ(sysViewGetEyeZ(), -5000.0f);
}

TEST_F(CameraUpdate, ShakeStaysWithinItsAmplitudeAndNoneDrawsNothing) {
    hold(0, -1000, -5000, 0, 0, 0, 1375.0f);
    // Comparing the generator's state catches even a draw whose result goes unused; such a draw
    // would shift the random numbers that come after it.
    const uint32_t before = sysRandomState(0);
    for (int i = 0; i < 30; i++) camUpdate();
    EXPECT_EQ(sysRandomState(0), before) << "no shake: no draws";
    EXPECT_NEAR(sysViewGetTargetX(), 0.0f, 0.001f);
    camSetShake(1000.0f);
    float lo[2] = {0, 0}, hi[2] = {0, 0}, moved = 0.0f;
    for (int i = 0; i < 900; i++) {
        camUpdate();
        float t[2];
        camShakeTarget(t);
        for (int d = 0; d < 2; d++) lo[d] = std::min(lo[d], t[d]), hi[d] = std::max(hi[d], t[d]);
        moved = std::max(moved, std::fabs(sysViewGetTargetX()));
    }
    // An amplitude of 1000 allows 700 sideways and the full 1000 in height. These limits apply to
    // the shake's target, while moved is read from the view, to show that the shake gets there.
    EXPECT_GE(lo[0], -700.0f);
    EXPECT_LE(hi[0], 700.0f);
    EXPECT_GE(lo[1], -1000.0f);
    EXPECT_LE(hi[1], 1000.0f);
    EXPECT_LT(lo[0], -100.0f) << "it swings both ways";
    EXPECT_GT(hi[0], 100.0f);
    EXPECT_GT(moved, 10.0f) << "the look-at point shakes";
    EXPECT_NE(sysRandomState(0), before);
}

// A motion bank that leaves its frame step at 0 steps the camera by whole
// frames: the shake's segments and the follow time stay finite.
TEST_F(CameraUpdate, ABankWithoutAFrameStepStepsByWholeFrames) {
    MotionBank bank{};
    bank.baseFrameStep = 0.0f;
    // The bank is a local, so the shared pointer has to be put back before the test returns. Only
    // EXPECTs stand in between, which do not leave the function when they fail.
    MotionBank* kept = sysMotionBankPtr;
    sysMotionBankPtr = &bank;
    hold(0, -1000, -5000, 0, 0, 0, 1375.0f);
    camSetShake(1000.0f);
    for (int i = 0; i < 120; i++) camUpdate();
    EXPECT_FLOAT_EQ(CameraState.followTime, 120.0f);
    EXPECT_TRUE(std::isfinite(sysViewGetTargetX()));
    EXPECT_TRUE(std::isfinite(sysViewGetTargetY()));
    float t[2];
    camShakeTarget(t);
    EXPECT_TRUE(std::isfinite(t[0]) && std::isfinite(t[1]));
    EXPECT_LE(std::fabs(t[0]), 700.0f);
    sysMotionBankPtr = kept;
}

TEST_F(CameraUpdate, ViewOffsetScaledByTheShot) {
    hold(0, 0, -1375, 0, 0, 0, 1375.0f);
    camSetOffsetMode(1);
    camSetViewOffset(1.0f, 0.0f, 0.0f);
    camUpdate();
    // 256 + 1 to the side at the look-at point's distance: the right vector
    // looking along +z is -x.
    const float side = -sysViewGetTargetX() / (sysViewGetTargetZ() - sysViewGetEyeZ());
    EXPECT_NEAR(side, 257.0f / 1375.0f, 0.001f);
    // The offset turns the line of sight instead of stretching it. A look-at point merely slid 257
    // aside would end up 1399 from the eye.
    EXPECT_NEAR(sysViewGetDistance(), 1375.0f, 0.5f) << "the distance stays";
}

TEST_F(CameraUpdate, FramingAimsAtTheSubject) {
    struct Case {
        uint8_t subject;
        float at[3];
        float yLo, yHi;
    };
    const Case cases[] = {
        {CAM_SUBJECT_NONE, {0, 0, 0}, -1.0f, 1.0f},  // the current look-at point
        {5, {3000, 0, 2000}, -440.0f, 0.0f},
        {CAM_SUBJECT_BALL, {-4000, -300, 1000}, -400.0f, 0.0f},
        {CAM_SUBJECT_FIXED, {1000, 0, -3000}, -300.0f, 300.0f},  // within its box of 300
    };
    // The key itself looks at the origin, so a look-at point near the subject shows that framing
    // has replaced the key's target. Only the row without a subject stays at the origin.
    for (const Case& c : cases) {
        camReset();
        mtPersons[5].pos[0] = 3000.0f, mtPersons[5].pos[2] = 2000.0f;
        mtBall->pos[0] = -4000.0f, mtBall->pos[1] = -300.0f, mtBall->pos[2] = 1000.0f;
        camSetFixedTarget(1000.0f, 0.0f, -3000.0f);
        camSetFixedFramed(1000.0f, 0.0f, -3000.0f);
        hold(0, -2000, -4000, 0, 0, 0, 1375.0f, 1);
        camSetSubject(c.subject);
        camSetShotSize(1500.0f);
        CameraState.flags |= CAM_FLAG_ZOOM_LENS;
        camUpdate();
        float t[3];
        sysViewGetTarget(t);
        EXPECT_NEAR(t[0], c.at[0], 150.0f) << int(c.subject);
        EXPECT_NEAR(t[2], c.at[2], 150.0f) << int(c.subject);
        EXPECT_GE(t[1], c.yLo) << int(c.subject);
        EXPECT_LE(t[1], c.yHi) << int(c.subject);
        EXPECT_NEAR(sysViewGetEyeZ(), -4000.0f, 1.0f) << "a zoom lens keeps the eye";
        // The lens gives the shot size asked for at the subject's distance.
        EXPECT_NEAR(sysViewGetScreenDist(), std::max(sysViewGetDistance() * 1375.0f / 1500.0f, 444.0f), 2.0f);
    }
}

TEST_F(CameraUpdate, AnchoredPathTurnsAndFollowsItsAnchor) {
    mtPersons[5].pos[0] = 1000.0f, mtPersons[5].pos[2] = 500.0f;
    EXPECT_FLOAT_EQ(camAnchorLift(193), 25.6f);
    EXPECT_FLOAT_EQ(camAnchorLift(183), 0.0f);
    // With option 0x2 the key's coordinates count from the anchor, here person 5 at x 1000, z 500.
    // The key's eye at z -3000 is turned to x +3000, which puts it at 4000, 500 in the world.
    hold(0, -1000, -3000, 0, 0, 0, 1375.0f, 0x2);
    camSetSubject(5);
    camUpdate();
    // The default anchor angle turns the path a quarter turn.
    EXPECT_NEAR(sysViewGetEyeX(), 1000.0f + 3000.0f, 1.0f);
    EXPECT_NEAR(sysViewGetEyeZ(), 500.0f, 1.0f);
    EXPECT_NEAR(sysViewGetTargetX(), 1000.0f, 1.0f);
    EXPECT_NEAR(sysViewGetTargetZ(), 500.0f, 1.0f);
}

// An anchored path on a framed person is lifted by his height over 183 cm
// (2.56 units a centimetre): 193 cm lifts it 25.6, 183 cm not at all.
TEST_F(CameraUpdate, AnAnchoredPathIsLiftedByTheFramedPersonsHeight) {
    SquadParamRecord* sq = mtPersonSquad(&mtPersons[5]);
    ASSERT_NE(sq, nullptr);
    // The body size shares its word with other bits, so the whole word is kept and only the masked
    // bits are replaced.
    const uint32_t kept = sq->ability[ABIL_BODY_SIZE.word];
    const uint32_t mask = ((1u << ABIL_BODY_SIZE.width) - 1u) << ABIL_BODY_SIZE.shift;
    struct Case { uint32_t bodySize; float lift; };
    const Case kCases[] = {{35, 0.0f}, {45, 25.6f}, {25, -25.6f}};
    for (const Case& c : kCases) {
        sq->ability[ABIL_BODY_SIZE.word] = (kept & ~mask) | (c.bodySize << ABIL_BODY_SIZE.shift);
        ASSERT_EQ(mtStature(&mtPersons[5]), int32_t(148 + c.bodySize));
        camReset();
        sysViewReset();
        hold(0, -1000, -3000, 0, -300, 0, 1375.0f, 0x2);
        camSetSubject(5);
        camUpdate();
        // Up is negative, so the lift is subtracted: at stature 193 the look-at height goes from
        // -300 to -325.6. The eye moves by the same amount, which keeps the angle of the view.
        EXPECT_NEAR(sysViewGetTargetY(), -300.0f - c.lift, 0.01f) << "stature " << 148 + c.bodySize;
        EXPECT_NEAR(sysViewGetEyeY(), -1000.0f - c.lift, 0.01f) << "stature " << 148 + c.bodySize;
    }
    sq->ability[ABIL_BODY_SIZE.word] = kept;
}

TEST_F(CameraUpdate, FrameRoundTripsBetweenWorldAndCamera) {
    CamFrame f;
    const float eye[3] = {100, -2000, -8000}, at[3] = {3000, -100, 2000};
    camBuildFrame(&f, at, eye);
    float v[3];
    // In the camera's frame the eye is the origin and z runs along the line of sight, so the
    // look-at point must land at 0, 0 and its own distance, about 10584.
    camWorldToFrame(&f, v, at);
    EXPECT_NEAR(v[0], 0.0f, 0.01f);
    EXPECT_NEAR(v[1], 0.0f, 0.01f);
    EXPECT_NEAR(v[2], f.dist, 0.01f);
    const float up[3] = {3000, -1100, 2000};
    camWorldToFrame(&f, v, up);
    EXPECT_LT(v[1], 0.0f) << "above the look-at point is negative y";
    // The fourth component of 1 marks a point rather than a direction, as in the frame's own eye;
    // its up vector carries 0.
    const float cv[4] = {v[0], v[1], v[2], 1.0f};
    float w[3];
    camFrameToWorld(&f, w, cv);
    for (int i = 0; i < 3; i++) EXPECT_NEAR(w[i], up[i], 0.05f);
}

TEST_F(CameraUpdate, AFrameLookingStraightDownTakesTheWorldsUp) {
    // The line of sight along y leaves no up square to it: the world's up
    // stands in (this once wrote a fourth component past the vector).
    for (const float dy : {9500.0f, -9500.0f}) {
        CamFrame f;
        // A dy of 9500 puts the eye above the point, looking down along +y, and -9500 puts it
        // below, looking up. The up vector is the same for both.
        const float eye[3] = {200, -dy, 300}, at[3] = {200, 0, 300};
        camBuildFrame(&f, at, eye);
        EXPECT_FLOAT_EQ(f.forward[1], dy > 0.0f ? 1.0f : -1.0f);
        EXPECT_FLOAT_EQ(f.up[0], 0.0f);
        EXPECT_FLOAT_EQ(f.up[1], -1.0f);
        EXPECT_FLOAT_EQ(f.up[2], 0.0f);
        EXPECT_FLOAT_EQ(f.up[3], 0.0f);
        EXPECT_FLOAT_EQ(f.eye[1], -dy);
        EXPECT_FLOAT_EQ(f.eye[3], 1.0f);
        EXPECT_FLOAT_EQ(f.dist, 9500.0f);
    }
}

}  // namespace

namespace {
// Persons shown on the pitch, for the neighbour search.
struct ShownPersons {
    // The persons' motion pointers lead into these arrays while the struct lives, so it must stay
    // in scope for every camUpdate that searches for neighbours.
    MotionCtrl ctrl[MT_PERSONS]{};
    EngineObject obj[MT_PERSONS]{};
    MotionCtrl* saved[MT_PERSONS];
    ShownPersons() {
        for (int i = 0; i < MT_PERSONS; i++) {
            saved[i] = mtPersons[i].motion;
            obj[i].visible = 1;
            ctrl[i].object = &obj[i];
            mtPersons[i].motion = &ctrl[i];
            // Parks everybody in a row far from the spots the tests use, person 5 at x -8500 for
            // instance. This overwrites positions, so tests place their persons after constructing
            // the struct.
            mtPersons[i].pos[0] = -9000.0f + 100.0f * float(i), mtPersons[i].pos[1] = 0.0f, mtPersons[i].pos[2] = -6000.0f;
        }
    }
    ~ShownPersons() {
        for (int i = 0; i < MT_PERSONS; i++) mtPersons[i].motion = saved[i];
    }
};
}  // namespace

TEST_F(CameraUpdate, NeighboursNearTheMainSubjectJoinAtTheNextSearch) {
    struct Case {
        uint8_t sides;
        uint32_t mask;  // who joins of 6 (his side), 14 (the other), the ball
    };
    // The sides are bits: 1 for the subject's own side, 2 for the other side, 4 for the ball. They
    // combine, so 3 takes both persons.
    const Case cases[] = {
        {1, 1u << 6}, {2, 1u << 14}, {3, (1u << 6) | (1u << 14)}, {4, 1u << CAM_SUBJECT_BALL}, {0, 0},
    };
    for (const Case& c : cases) {
        ShownPersons shown;
        camReset();
        mtBall->pos[0] = -5000.0f, mtBall->pos[1] = 0.0f, mtBall->pos[2] = 5000.0f;
        mtPersons[5].pos[0] = 3000.0f, mtPersons[5].pos[2] = 2000.0f;
        hold(0, -2000, -4000, 0, 0, 0, 1375.0f, 1);
        camSetSubject(5);
        camSetShotSize(1500.0f);
        camSetNeighbours(0.7f, c.sides);
        camUpdate();
        EXPECT_EQ(CameraState.neighbourMask, 0u) << "alone at first";
        // They come near; the search waits for its sixtieth follow frame.
        mtPersons[6].pos[0] = 3150.0f, mtPersons[6].pos[2] = 2000.0f;
        mtPersons[14].pos[0] = 2850.0f, mtPersons[14].pos[2] = 2050.0f;
        mtBall->pos[0] = 3050.0f, mtBall->pos[2] = 1950.0f;
        int joinedAt = -1;
        for (int f = 1; f <= 70 && joinedAt < 0; f++) {
            // Read before the update, because the search goes by the count the update starts with.
            // The first update searched at 0, so at one frame a step the next search comes at 60,
            // within the 70 tries.
            const int before = int(CameraState.followTime);
            camUpdate();
            if (CameraState.neighbourMask) {
                joinedAt = f;
                EXPECT_EQ(before % 60, 0) << "at the refresh only";
            }
        }
        EXPECT_EQ(CameraState.neighbourMask, c.mask) << int(c.sides);
        if (c.mask) {
            EXPECT_GT(joinedAt, 50);
        }
    }
    // A hidden team-mate never joins; the main subject is never his own neighbour.
    ShownPersons shown;
    camReset();
    mtPersons[5].pos[0] = 3000.0f, mtPersons[5].pos[2] = 2000.0f;
    mtPersons[6].pos[0] = 3150.0f, mtPersons[6].pos[2] = 2000.0f;
    shown.obj[6].visible = 0;
    hold(0, -2000, -4000, 0, 0, 0, 1375.0f, 1);
    camSetSubject(5);
    camSetShotSize(1500.0f);
    camSetNeighbours(0.7f, 1);
    camUpdate();
    EXPECT_EQ(CameraState.neighbourMask, 0u);
    shown.obj[6].visible = 1;
    // Setting the count back to 0 makes the next update search at once instead of waiting for the
    // next multiple of 60.
    CameraState.followTime = 0.0f;
    camUpdate();
    EXPECT_EQ(CameraState.neighbourMask, 1u << 6);
    // Scale 0 clears them.
    camSetNeighbours(0.0f, 1);
    EXPECT_EQ(CameraState.neighbourMask, 0u);
}

TEST_F(CameraUpdate, TheLookAtLeansTowardTheNeighboursByThePull) {
    float at[2][3];
    for (int pull = 0; pull < 2; pull++) {
        ShownPersons shown;
        camReset();
        mtPersons[5].pos[0] = 3000.0f, mtPersons[5].pos[2] = 2000.0f;
        mtPersons[6].pos[0] = 3350.0f, mtPersons[6].pos[2] = 2000.0f;
        hold(0, -2000, -4000, 0, 0, 0, 1375.0f, 1);
        camSetSubject(5);
        camSetShotSize(3000.0f);
        CameraState.flags |= CAM_FLAG_ZOOM_LENS;
        camSetNeighbours(0.7f, 1);
        camSetNeighbourPull(float(pull));
        camUpdate();
        // Without the neighbour in the mask the pull would have nothing to act on, and comparing
        // the two runs would mean nothing.
        ASSERT_EQ(CameraState.neighbourMask, 1u << 6);
        sysViewGetTarget(at[pull]);
    }
    EXPECT_GT(at[1][0], at[0][0] + 20.0f) << "toward the neighbour at +x";
    EXPECT_LT(at[1][0], 3350.0f);
}

TEST_F(CameraUpdate, NeighbourCandidatesGoByTheMainSubjectsSide) {
    struct Case {
        uint8_t main, sides;
        float scale;
        uint32_t mask;  // of the near persons 0, 10 to 13 and the fixed point
    };
    const uint32_t p10 = 1u << 10, p11 = 1u << 11, p12 = 1u << 12, p13 = 1u << 13, ref = 1u;
    const uint32_t fix = 1u << CAM_SUBJECT_FIXED;
    // Bit n of the mask is person n, with 1 to 11 on one side, 12 to 22 on the other and 0 the
    // referee. He joins whether side 1 or 2 is asked for, but not for the fixed point's bit 8.
    const Case cases[] = {
        {11, 1, 0.7f, p10 | ref},        // side A's last: his own side and the referee
        {11, 2, 0.7f, p12 | p13 | ref},
        {12, 1, 0.7f, p13 | ref},        // side B's keeper: his own side
        {12, 2, 0.7f, p10 | p11 | ref},
        {0, 1, 0.7f, p10 | p11 | p12 | p13},  // the referee: everybody, not himself
        {CAM_SUBJECT_NONE, 2, 0.7f, p10 | p11 | p12 | p13 | ref},
        {11, 8, 0.7f, fix},
        {11, 3, 0.0f, 0},                // no scale, no search
    };
    for (const Case& c : cases) {
        ShownPersons shown;
        camReset();
        const float at[3] = {3000.0f, 0.0f, 2000.0f};
        for (int p : {0, 10, 11, 12, 13}) {
            // The remainder keeps them all within 120 of the spot: person 10 stands 60 aside, 13
            // stands 120. They are in place before the first update, so its search already finds
            // them.
            mtPersons[p].pos[0] = at[0] + 20.0f * float(p % 7), mtPersons[p].pos[2] = at[2];
        }
        camSetFixedTarget(at[0] + 60.0f, 0.0f, at[2]);
        mtBall->pos[0] = -5000.0f, mtBall->pos[2] = 5000.0f;
        // The key looks at the spot itself, so the row without a subject has the same centre to
        // search around as the others.
        hold(0, -2000, -4000, int16_t(at[0]), 0, int16_t(at[2]), 1375.0f, 1);
        camSetSubject(c.main);
        camSetShotSize(1500.0f);
        camSetNeighbours(c.scale, c.sides);
        camUpdate();
        EXPECT_EQ(CameraState.neighbourMask, c.mask) << int(c.main) << " sides " << int(c.sides);
    }
}
