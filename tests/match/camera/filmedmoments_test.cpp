#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "match/camera/camframe.h"
#include "match/camera/camera.h"
#include "match/camera/director.h"
#include "match/camera/records/teamrecords.h"
#include "match/camera/scenecam.h"
#include "match/core/level.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/scenes/camera/modes.h"
#include "match/scenes/camera/shots.h"
#include "match/scenes/framework/actors.h"
#include "match/setpiece/restart.h"
#include "match/actions/common/joints.h"
#include "match/core/ball.h"
#include "match/core/framepoint.h"
#include "match/core/hud.h"
#include "match/core/sharedwords.h"
#include "match/core/shootout.h"
#include "match/core/squad.h"
#include "platform/win32/pad.h"
#include "runtime/fade.h"
#include "runtime/motion.h"
#include "runtime/view.h"
#include "support/match.h"
#include "support/shootoutkick.h"
#include "support/seedsearch.h"

namespace {

// Where a world point lands in the picture the view hands the renderer (what
// c9-matchrun --picture draws): x across and y down in the game's picture
// units, 256 and 192 to its edges; false when it lies behind the eye.
bool projectInView(const float p[3], float* x, float* y) {
    float t[3], e[3];
    sysViewGetTarget(t);
    sysViewGetEye(e);
    CamFrame f;
    camBuildFrame(&f, t, e);
    float v[3];
    camWorldToFrame(&f, v, p);
    if (v[2] < 1.0f) return false;
    const float sd = sysViewGetScreenDist();
    *x = v[0] * sd / v[2];
    *y = v[1] * sd / v[2];
    return true;
}

// A person is in the picture when his posed head or hips are (a close-up
// may show only his head and shoulders; a person lying on the grass lies
// where his joints are, away from his standing point); without a posed body,
// when some of him from his feet to the top of his head is.
constexpr float kHeadTop = -440.0f;
constexpr float kHalfW = 256.0f, kHalfH = 192.0f;
constexpr int kJointHead = 16, kJointHips = 1;
bool inPicture(const float p[3]) {
    float x, y;
    return projectInView(p, &x, &y) && std::fabs(x) <= kHalfW && std::fabs(y) <= kHalfH;
}
// The match's shared joint result is put back as it was.
bool jointAt(int n, int joint, float out[3]) {
    float kept[3];
    std::memcpy(kept, BodyPoint, sizeof kept);
    BodyPoint[0] = BodyPoint[1] = BodyPoint[2] = NAN;
    actBoneWorldPos(n, joint);
    std::memcpy(out, BodyPoint, sizeof kept);
    std::memcpy(BodyPoint, kept, sizeof kept);
    return std::isfinite(out[0]);
}
bool personOnScreen(int n) {
    float h[3], r[3];
    if (jointAt(n, kJointHead, h) && jointAt(n, kJointHips, r)) return inPicture(h) || inPicture(r);
    const PersonRecord& p = mtPersons[n];
    const float feet[3] = {p.pos[0], 0.0f, p.pos[2]}, head[3] = {p.pos[0], kHeadTop, p.pos[2]};
    float fx, fy, hx, hy;
    if (!projectInView(feet, &fx, &fy) || !projectInView(head, &hx, &hy)) return false;
    const bool across = std::fabs(fx) <= kHalfW || std::fabs(hx) <= kHalfW;
    return across && std::min(fy, hy) <= kHalfH && std::max(fy, hy) >= -kHalfH;
}

// The check itself: a person at the look-at point is in the picture, one
// far aside or behind the eye is not, and a close-up that shows only his
// head still has him in it.
TEST(FilmedMoments, TheProjectionFindsWhoIsInThePicture) {
    PersonRecord& p = mtPersons[5];
    const PersonRecord kept = p;
    sysViewSetEye(0.0f, -400.0f, 4000.0f);
    sysViewSetTarget(0.0f, -400.0f, 0.0f);
    sysViewSetScreenDist(1375.0f);
    struct Case { float x, z; bool in; };
    const Case kCases[] = {{0, 0, true}, {700, 0, true}, {1000, 0, false}, {-1000, 0, false}, {0, 6000, false}};
    for (const Case& c : kCases) {
        p.pos[0] = c.x, p.pos[1] = 0.0f, p.pos[2] = c.z;
        EXPECT_EQ(personOnScreen(5), c.in) << c.x << ", " << c.z;
    }
    // A close-up on his head: his waist and feet are below the picture.
    sysViewSetTarget(0.0f, -400.0f, 0.0f);
    sysViewSetScreenDist(20000.0f);
    p.pos[0] = p.pos[2] = 0.0f;
    EXPECT_TRUE(personOnScreen(5));
    p = kept;
}

// A match set up as c9-matchrun sets it (--matches 1 --level L --seed S).
void startAsTheRunner(uint32_t seed, uint8_t level) {
    sysSetVideoMode(0, 0);
    c9MatchStart(0, 1);
    mtMatchLength = 0;
    LevelSetting = level;
    mtSetRandomSeed(seed);
}

// The frames a camera mode filmed a person: those whose framed subject was
// in the picture and those it was not, the first of them and the longest
// spell out of it.
struct Filmed {
    uint32_t on = 0, off = 0, first = 0, firstOff = 0;
    uint32_t run = 0, longestOff = 0;  // frames out in a row
    void count(uint32_t frame) {
        const int s = camGetSubject();
        if (s >= MT_PERSONS || !(CameraState.flags & CAM_FLAG_PATH)) return;
        if (!first) first = frame;
        if (personOnScreen(s)) {
            on++;
            run = 0;
            return;
        }
        if (!off++) firstOff = frame;
        longestOff = std::max(longestOff, ++run);
    }
};

constexpr uint32_t kWholeMatch = 40000;
constexpr uint8_t kStoppageShotSteps = 6;  // mode 14's steps from here on are its shots

// A seeded match's foul stoppage is filmed by the stoppage scene camera
// (mode 14) through the camera core, and every frame of its shots keeps the
// person it frames (the kicker, the referee, the second person) in the
// picture c9-matchrun --picture draws. Not every stoppage lasts to its shots:
// the seeds are searched for one that does.
TEST(FilmedMoments, AFoulStoppagesShotsKeepTheirPersonInThePicture) {
    const auto found = seedsWith(1, 20, 1,
        [](uint32_t seed) {
            startAsTheRunner(seed, 2);
            MatchRun run;
            Filmed f;
            while (!run.fullTime && run.frames < kWholeMatch) {
                c9MatchFrame(run);
                if (CameraModeByte == 14 && mtGetSeqState(SEQ_1_SITUATION) == SIT_6_FOUL_WHISTLE &&
                    CameraStep >= kStoppageShotSteps)
                    f.count(run.frames);
            }
            return f;
        },
        [](const Filmed& f) { return f.on + f.off >= 60; });
    ASSERT_TRUE(found.found()) << found.none();
    const Filmed& f = found.results[0];
    EXPECT_EQ(f.off, 0u) << found.trace() << ": first out at frame " << f.firstOff << " of the shots from " << f.first;
}

// Seed 22's goal (the goal pin's match) is celebrated under the scene
// camera's celebration mode (20), filmed through the camera core. Its shots
// are tight (a shot size of 700 is a head and shoulders) and the celebrating
// person throws himself to the grass: the follow filter takes some frames to
// come down with him, so a frame may lose him, but never for a second, and
// nine frames in ten have him.
TEST(FilmedMoments, TheGoalCelebrationKeepsItsPersonInThePicture) {
    startAsTheRunner(22, 2);
    MatchRun run;
    Filmed f;
    bool celebrated = false, glided = false;
    while (!run.fullTime && run.frames < kWholeMatch) {
        c9MatchFrame(run);
        // The goal scene opens on the glide (19) before the celebration.
        glided |= CameraModeByte == 19 && !celebrated;
        if (CameraModeByte != 20) continue;
        celebrated = true;
        f.count(run.frames);
    }
    // The match the goal pin holds plays as it does unfilmed.
    EXPECT_EQ(run.frames, 22693u);
    EXPECT_TRUE(glided);
    ASSERT_TRUE(celebrated);
    EXPECT_GT(f.on, 300u) << "frames from " << f.first;
    EXPECT_GE(f.on, 9 * f.off) << f.off << " out from frame " << f.firstOff;
    EXPECT_LT(f.longestOff, 60u) << "out from frame " << f.firstOff;
}

// A shoot-out played through the match core to its end, every kick the
// taker's own (team 0's flying into the net, team 1's wide), and filmed after
// every frame: the opener (mode 17) keeps its framed opener in the picture
// through the camera core, and the kick camera (mode 18) holds the kicker and
// the keeper in it on the spot at every run-up and kick until its result
// shot cuts to the kicker.
TEST(FilmedMoments, AShootoutsShotsKeepTheirPersonInThePicture) {
    c9MatchStart(64, 65);
    mtGameModeWord = 7;
    mtAssignPersonSides();
    for (int i = 1; i < MT_PERSONS; i++) {
        mtPersons[i].squadSlot = uint8_t((i - 1) % 11);
        if (mtPersons[i].motion) mtPersons[i].motion->active = 1;
    }
    Filmed opener, kicks;
    uint32_t frame = 0, endFrames = 0;
    ShootoutKickOutcome outcome;
    for (; frame < kWholeMatch && mtGetSeqState(SEQ_1_SITUATION) != SIT_10_SCRIPTED_RESTART; frame++) {
        sysFadeStep();
        c9ServeFiles();
        const bool inEnd = mtGetSeqState(SEQ_1_SITUATION) == SIT_8_SHOOTOUT && mtGetSeqState(SEQ_2_STEP) == SHOOTOUT_7_END;
        endFrames += inEnd;
        for (PadRecord& r : padRecords) r.pressed = inEnd && endFrames == 600 ? 0x8 : 0;
        mtFrameOffline();
        camSceneModeStep();
        if (CameraModeByte == 17) opener.count(frame);
        const uint8_t sitStep = mtGetSeqState(SEQ_2_STEP);
        // The kick camera on the spot until the result shot cuts to the
        // kicker (its own subject): the kicker and the keeper both in it.
        if (CameraModeByte == 18 && (sitStep == SHOOTOUT_5_RUN_UP || sitStep == SHOOTOUT_6_KICK) && CameraStep == 0) {
            for (int n : {int(mtShootout.kicker), int(mtShootout.keeper)}) {
                if (n >= MT_PERSONS) continue;
                if (personOnScreen(n)) kicks.on++;
                else if (!kicks.off++) kicks.firstOff = frame;
            }
        }
        if (mtGetSeqState(SEQ_0_STAGE) != STAGE_4_IN_PLAY || mtGetSeqState(SEQ_1_SITUATION) != SIT_8_SHOOTOUT) continue;
        mtHudTestClear(49, 0);
        const uint8_t step = mtGetSeqState(SEQ_2_STEP);
        if (step == SHOOTOUT_4_PLACE_KICK) mtShootout.ready = 1;
        // The taker strikes every kick; where it flies is set (team 0 scores, team 1 misses).
        outcome.step();
    }
    ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_10_SCRIPTED_RESTART) << "frames " << frame;
    EXPECT_GE(opener.on, 30u);  // half a second at least, before the first kick is set up
    EXPECT_EQ(opener.off, 0u) << "first out at frame " << opener.firstOff << " of the opener from " << opener.first;
    EXPECT_GT(kicks.on, 60u);
    EXPECT_EQ(kicks.off, 0u) << "first out at frame " << kicks.firstOff << " of the kicks from " << kicks.first;
    // The tests after this one start from no shoot-out: its score, period and
    // game mode go.
    recTeams[0].shootoutGoals = recTeams[1].shootoutGoals = 0;
    mtShootoutReset();
    mtPeriod = 0;
    mtGameModeWord = 0;
}

}  // namespace
