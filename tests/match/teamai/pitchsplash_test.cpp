// The pitch effects of the ball and the feet: splashes on a wet pitch where
// the ball meets the ground and at the end of kicks and dives, turf thrown up
// by footsteps on a dry one, and the positions they compare kept every step.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "match/actions/common/joints.h"
#include "match/camera/camera.h"
#include "match/core/framepoint.h"
#include "match/teamai/modefiveattempt.h"
#include "render/scenefx.h"
#include "render/splash.h"
#include "runtime/fade.h"
#include "support/fallpersons.h"

namespace {

class PitchSplash : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        fxLayersReset();
        fxCreateParts(FX_PART_SPLASH | FX_PART_CLODS);  // the match scene's parts take the spawns
        fxSetEnabled(1);
        recPitchWeatherWord = 1;
        mtFrameCounter = 4;  // even persons this step
        for (PersonRecord& p : mtPersons) p.pos[1] = 0.0f;
    }
    void TearDown() override {
        recPitchWeatherWord = 0;
        fxDestroyParts(FX_PART_SPLASH | FX_PART_CLODS);
        fxLayersReset();
        mtFrameCounter = 0;
        FallsTest::TearDown();
    }
    // The ball's previous point, then where it is now.
    static void ballMove(float x0, float y0, float x1, float y1, float z = 100.0f) {
        mtBall->pos[0] = x0, mtBall->pos[1] = y0, mtBall->pos[2] = z;
        taiStorePositions();
        mtBall->pos[0] = x1, mtBall->pos[1] = y1, mtBall->pos[2] = z;
    }
};

// Strength is the truncated distance over sqrt(2700), held at 1.8 (and 1.8
// for a drop of 36 or more); a drop under 12 takes 9/10 of it less
// (12 - drop) / 15; 0.3 or more splashes at the ball's ground point.
TEST_F(PitchSplash, BallSplashStrengthFromTravelAndDrop) {
    struct Case {
        const char* what;
        float x0, y0, x1, y1;  // heights grow downwards; -28 lies on the ground
        bool wet, enabled;
        float strength;        // 0: no splash
    } cases[] = {
        {"fast roll, held at 1.8", 0, -28, 100, -28, true, true, 1.8f * 0.9f - 12 * 0.06666667f},
        {"a roll of 96 is held too", 0, -28, 96, -28, true, true, 1.8f * 0.9f - 12 * 0.06666667f},
        {"a roll of 64 just splashes", 0, -28, 64, -28, true, true, 64 / std::sqrt(2700.0f) * 0.9f - 0.8f},
        {"a roll of 63 does not", 0, -28, 63, -28, true, true, 0},
        {"a slow roll does not", 0, -28, 30, -28, true, true, 0},
        {"a drop of 36 is 1.8", 0, -64, 10, -28, true, true, 1.8f},
        {"a drop of 35 counts its travel", 0, -63, 0, -28, true, true, 35 / std::sqrt(2700.0f)},
        {"a drop of 12 is not reduced", 0, -40, 80, -28, true, true, 80 / std::sqrt(2700.0f)},
        {"a drop of 11 is", 0, -39, 80, -28, true, true, 80 / std::sqrt(2700.0f) * 0.9f - 0.06666667f},
        {"a rising ball", 0, -24, 100, -28, true, true, 0},  // would splash at 0.55
        {"a ball in the air", 0, -60, 100, -40, true, true, 0},
        {"a ball lying still", 50, -28, 50, -28, true, true, 0},
        {"a dry pitch", 0, -28, 100, -28, false, true, 0},
        {"effects off", 0, -28, 100, -28, true, false, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        for (PersonRecord& p : mtPersons) p.motion = nullptr;  // the ball alone
        recPitchWeatherWord = c.wet ? 1 : 0;
        fxSetEnabled(c.enabled ? 1 : 0);
        ballMove(c.x0, c.y0, c.x1, c.y1);
        fxPitchSplashStep();
        EXPECT_EQ(fxSpawnRequests.splashes, c.strength > 0 ? 1u : 0u) << c.what;
        EXPECT_EQ(fxSpawnRequests.clods, 0u) << c.what;
        EXPECT_EQ(PrevPositions[0][0], c.x1) << c.what << ": kept for the next step whatever happened";
        if (c.strength <= 0) continue;
        EXPECT_NEAR(fxSpawnRequests.splashStrength, c.strength, 1e-4f) << c.what;
        EXPECT_FLOAT_EQ(fxSpawnRequests.splashAt[0], c.x1) << c.what;
        EXPECT_FLOAT_EQ(fxSpawnRequests.splashAt[1], 0.0f) << c.what << ": on the ground";
        EXPECT_FLOAT_EQ(fxSpawnRequests.splashAt[2], 100.0f) << c.what;
        // The unit direction of travel, its y the drop.
        const float dx = c.x1 - c.x0, dy = c.y1 - c.y0, len = std::sqrt(dx * dx + dy * dy);
        EXPECT_NEAR(fxSpawnRequests.splashDir[0], dx / len, 1e-5f) << c.what;
        EXPECT_NEAR(fxSpawnRequests.splashDir[1], dy / len, 1e-5f) << c.what;
        EXPECT_NEAR(fxSpawnRequests.splashDir[2], 0.0f, 1e-6f) << c.what;
    }
}

// On a wet pitch a kick of class 3 or 4 sprays up from the kicking foot at
// its end frame, a dive of class 5 or 10 along its travel; the strength is
// the travel over sqrt(512) within 0.2 .. 1.5. Only the persons of the
// step's parity, on the ground, moving, and not of model kind 1 take part.
TEST_F(PitchSplash, SpraysAtTheEndOfKicksAndDivesOnAWetPitch) {
    enum Where { kNone, kFootA, kFootB, kBody };
    struct Case {
        const char* what;
        int person, kind;
        float frame;  // the end frame is 20
        uint8_t mirror;
        float move;   // along +x since the last step
        uint32_t objectType;
        float height;
        Where want;
        float strength;
    } cases[] = {
        {"a kick sprays from foot 12", 4, 3, 20, 0, 10, 0, 0, kFootA, 10 / std::sqrt(512.0f)},
        {"a mirrored kick from foot 13", 4, 4, 20, 1, 10, 0, 0, kFootB, 10 / std::sqrt(512.0f)},
        {"a slow kick sprays at 0.2", 4, 3, 20, 0, 2, 0, 0, kFootA, 0.2f},
        {"a fast kick at 1.5", 4, 3, 20, 0, 50, 0, 0, kFootA, 1.5f},
        {"a dive along its travel", 4, 5, 20, 0, 12, 0, 0, kBody, 12 / std::sqrt(512.0f)},
        {"class 10 along its travel", 4, 10, 20, 0, 12, 0, 0, kBody, 12 / std::sqrt(512.0f)},
        {"before the end frame", 4, 3, 18, 0, 10, 0, 0, kNone, 0},
        {"class 6 never", 4, 6, 20, 0, 10, 0, 0, kNone, 0},
        {"the other parity waits", 5, 3, 20, 0, 10, 0, 0, kNone, 0},
        {"standing still", 4, 3, 20, 0, 0, 0, 0, kNone, 0},
        {"model kind 1", 4, 3, 20, 0, 10, 1, 0, kNone, 0},
        {"off the ground", 4, 3, 20, 0, 10, 0, -5, kNone, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        mtBall->pos[1] = -200.0f;  // the ball out of the way, in the air
        motion(300, 40, 10, c.kind);
        heads[300].h.spare3 = 10;  // the end frame, in units of 2 frames
        PersonRecord& p = place(c.person, 1000.0f, 500.0f, 0, 0, 0);
        play(c.person, 300, c.frame, c.mirror);
        bodies[c.person].obj.type = c.objectType;
        p.pos[1] = c.height;
        taiStorePositions();
        p.pos[0] += c.move;
        float foot[2][3];
        for (int k = 0; k < 2; ++k) {
            actBoneWorldPos(c.person, 12 + k);
            std::memcpy(foot[k], BodyPoint, sizeof foot[k]);
        }
        ASSERT_GT(std::fabs(foot[0][2] - foot[1][2]), 10.0f) << "the two feet stand apart";
        fxPitchSplashStep();
        EXPECT_EQ(fxSpawnRequests.clods, 0u) << c.what;
        ASSERT_EQ(fxSpawnRequests.splashes, c.want == kNone ? 0u : 1u) << c.what;
        if (c.want == kNone) continue;
        EXPECT_NEAR(fxSpawnRequests.splashStrength, c.strength, 1e-5f) << c.what;
        const float* at = c.want == kBody ? p.pos : foot[c.want == kFootB ? 1 : 0];
        for (int a = 0; a < 3; ++a) EXPECT_FLOAT_EQ(fxSpawnRequests.splashAt[a], at[a]) << c.what << " axis " << a;
        const float up[3] = {0, 16, 0}, along[3] = {1, 0, 0};
        const float* dir = c.want == kBody ? along : up;
        for (int a = 0; a < 3; ++a) EXPECT_FLOAT_EQ(fxSpawnRequests.splashDir[a], dir[a]) << c.what << " axis " << a;
    }
    // A kick whose header names no end frame never sprays, not even at frame 0.
    SetUp();
    mtBall->pos[1] = -200.0f;
    motion(300, 40, 10, 3);
    place(4, 1000.0f, 500.0f, 0, 0, 0);
    play(4, 300, 0.0f);
    taiStorePositions();
    mtPersons[4].pos[0] += 10.0f;
    fxPitchSplashStep();
    EXPECT_EQ(fxSpawnRequests.splashes, 0u);
    // A replay (situation 11) reads each person's motion header afresh: a
    // controller left without one still sprays there, and only there.
    for (int situation : {1, 11}) {
        SetUp();
        mtSetSeqState(SEQ_1_SITUATION, uint8_t(situation));
        mtBall->pos[1] = -200.0f;
        motion(300, 40, 10, 3);
        heads[300].h.spare3 = 10;
        place(4, 1000.0f, 500.0f, 0, 0, 0);
        play(4, 300, 20.0f);
        ctrl[4].header = nullptr;
        taiStorePositions();
        mtPersons[4].pos[0] += 10.0f;
        fxPitchSplashStep();
        EXPECT_EQ(fxSpawnRequests.splashes, situation == 11 ? 1u : 0u) << "situation " << situation;
    }
}

// On a dry pitch a person must have moved more than 4096 units since the
// last step; a looping motion then steps at positions 0..200, 4800..5200
// and from 9800, a class 0..2 motion inside its section only while it runs
// within 9 of its facing; two times in three on the display's own stream,
// never the match's, the turf flies 32 behind the person.
TEST_F(PitchSplash, FootstepsThrowTurfOnADryPitch) {
    struct Case {
        const char* what;
        bool loop;
        int kind;
        float frame;      // of 100 frames: position = frame x 100
        uint16_t moveDir; // facing is 0
        float move;
        bool drawBelow66;
        bool want;
        int draws;        // display-stream draws
    } cases[] = {
        {"a loop at position 200", true, 7, 2, 0, 4097, true, true, 1},
        {"a loop at 4800", true, 7, 48, 0, 4097, true, true, 1},
        {"a loop at 5200", true, 7, 52, 0, 4097, true, true, 1},
        {"a loop at 9800", true, 7, 98, 0, 4097, true, true, 1},
        {"a loop at 300 is no step", true, 7, 3, 0, 4097, true, false, 0},
        {"a loop at 4700 is no step", true, 7, 47, 0, 4097, true, false, 0},
        {"a loop at 5300 is no step", true, 7, 53, 0, 4097, true, false, 0},
        {"a loop at 9700 is no step", true, 7, 97, 0, 4097, true, false, 0},
        {"the third time in three", true, 7, 2, 0, 4097, false, false, 1},
        {"4096 units is not enough", true, 7, 2, 0, 4096, true, false, 0},
        {"class 2 in its section, running straight", false, 2, 50, 2047, 4097, true, true, 1},
        {"class 2 turned 9 off its facing", false, 2, 50, 2304, 4097, true, false, 0},
        {"class 2 on its section's first frame", false, 2, 20, 0, 4097, true, true, 1},
        {"class 2 on its section's last frame", false, 2, 80, 0, 4097, true, true, 1},
        {"class 2 past its section", false, 2, 81, 0, 4097, true, false, 0},
        {"class 2 before its section", false, 2, 19, 0, 4097, true, false, 0},
        {"class 3 in its section", false, 3, 50, 0, 4097, true, false, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        recPitchWeatherWord = 0;
        mtBall->pos[1] = -200.0f;
        motion(301, 100, 10, c.kind);
        heads[301].h.flags = c.loop ? MOTION_LOOP : 0;
        if (!c.loop) {
            heads[301].h.sectionStart = 10;  // frames 20..80
            heads[301].h.sectionEnd = 40;
        }
        PersonRecord& p = place(4, -3000.0f, 500.0f, 0, c.moveDir, 0);
        play(4, 301, c.frame);
        taiStorePositions();
        p.pos[0] += c.move;
        // A display-stream seed whose first draw of 100 falls as the case asks.
        uint32_t seed = 1;
        for (;; ++seed) {
            sysRandomSeed(0, seed);
            if ((sysRandom(100) < 66) == c.drawBelow66) break;
        }
        sysRandomSeed(0, seed);
        const uint32_t matchSeed = mtGetRandomSeed();
        fxPitchSplashStep();
        EXPECT_EQ(mtGetRandomSeed(), matchSeed) << c.what << ": no match draw";
        uint32_t after = sysRandomState(0);
        sysRandomSeed(0, seed);
        for (int k = 0; k < c.draws; ++k) sysRandom(100);
        // A clod thrown draws its rise, its two sideways speeds and its strip
        // of the texture from the same display stream.
        constexpr int kClodThrowDraws = 4;
        for (int k = 0; k < (c.want ? kClodThrowDraws : 0); ++k) sysRandomF(1.0f);
        EXPECT_EQ(after, sysRandomState(0)) << c.what << ": display draws";
        EXPECT_EQ(fxSpawnRequests.splashes, 0u) << c.what;
        ASSERT_EQ(fxSpawnRequests.clods, c.want ? 1u : 0u) << c.what;
        EXPECT_EQ(fxClods->slots[0].active, c.want ? 1u : 0u) << c.what << ": near the camera, thrown";
        if (!c.want) continue;
        EXPECT_FLOAT_EQ(fxSpawnRequests.clodAt[0], p.pos[0] - 32.0f) << c.what << ": behind, facing +x";
        EXPECT_FLOAT_EQ(fxSpawnRequests.clodAt[2], p.pos[2]) << c.what;
        EXPECT_FLOAT_EQ(fxSpawnRequests.clodDir[0], 1.0f) << c.what;
    }
}

}  // namespace
