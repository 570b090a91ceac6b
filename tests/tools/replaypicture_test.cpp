// Two replay pictures of a seeded match's recorded play, drawn through the
// model draw path: a frame of the goal replay's broadcast shot (the shot the
// match generator picks, its eye on the stand, the look-at easing after the
// ball), and the offside replay's freeze on the pass (the offender, the
// passer and the defender nearest the line framed by the offside shot). The
// software pictures are exactly the golden ones; OpenGL's within the
// project's tolerance (at most 1 % of pixels off by more than 8 a channel).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "match/camera/director.h"
#include "match/camera/offsidecam.h"
#include "match/camera/replay/cursor.h"
#include "match/camera/replay/replay.h"
#include "match/camera/replay/replaypose.h"
#include "match/camera/replay/replayshots.h"
#include "match/core/level.h"
#include "match/core/offside.h"
#include "match/core/random.h"
#include "matchpicture.h"
#include "runtime/memory.h"
#include "runtime/view.h"
#include "support/match.h"
#include "support/golden.h"
#include "support/reset.h"

namespace {

constexpr float kTurn = 2.0f * 3.14159265f / 65536.0f;
const char* const kGolden[] = {"replay_broadcast.png", "replay_offside_freeze.png"};
constexpr int kRecordedFrames = 900;   // fifteen seconds of play from the kick-off
constexpr int kBroadcastFrames = 150;  // into the broadcast replay
constexpr int kPassFromOldest = 200;   // the pass, this many recorded steps into the range
constexpr int kFreezeFrames = 30;      // held on the pass

MpShot filmed() {
    MpShot s;
    sysViewGetEye(s.eye);
    sysViewGetTarget(s.target);
    s.screenDist = sysViewGetScreenDist();
    rpReplayBallPoint(s.ballAt);  // the ball of the frame shown
    for (uint32_t i = 0; i < MT_PERSONS; i++) {
        const PersonRecord* p = mtPerson(i);
        MpPerson person{{p->pos[0], p->pos[1], p->pos[2]}, float(p->facing) * kTurn};
        person.motion = p->motion;
        s.persons.push_back(person);
    }
    return s;
}

struct Filmed {
    std::vector<std::vector<uint32_t>> pictures;
    uint8_t broadcastShot = 0;
    bool offsideInside = false;  // the three inside the picture at the freeze
    std::string error;
};

bool film(Filmed& out, bool openGl) {
    const MpShot shot = filmed();
    out.error = mpOpen(openGl);
    out.pictures.emplace_back();
    if (out.error.empty()) out.error = mpDrawShot(shot, out.pictures.back());
    mpClose();
    return out.error.empty();
}

// The recorded play made a replay's: absolute positions, the range from the
// oldest frame to the newest.
void replayRange() {
    mtReplayRecording = 0;
    const uint16_t write = uint16_t(rpCursor.frame % RP_RING_FRAMES);
    rpConvertPositions(0);
    rpCursor.oldest = uint16_t((write + 1) % RP_RING_FRAMES);
    rpCursor.newest = uint16_t((write + RP_RING_FRAMES - 1) % RP_RING_FRAMES);
    rpPoseOpsReset();
    rpSeekFrame(rpCursor.oldest);
    rpRestoreAll(&rpRing);
}

void recordPlay() {
    c9Reset();
    memInit();
    c9MatchStart(0, 1);
    CameraTypeOption = 2;
    mtMatchLength = 0;
    LevelSetting = 0;
    mtSetRandomSeed(1);
    MatchRun run;
    // The match records at its own moments; here every step of play.
    while (run.frames < kRecordedFrames) {
        mtReplayRecording = 1;
        c9MatchFrame(run);
    }
    replayRange();
}

void broadcast(Filmed& out) {
    mtSetRandomSeed(7);
    rpBroadcastSetup();
    out.broadcastShot = CameraFollowState;
    for (int f = 0; f < kBroadcastFrames && rpCursor.frame != rpCursor.newest; f++) {
        rpStepPlayback(8, 0, 0);
        rpRestoreAll(&rpRing);
        rpBroadcastStep();
    }
}

// The offside call staged on the recording: the pass a number of steps into
// the range, the first side's foremost player the offender just beyond a
// line, its player nearest the ball the passer.
void offsideFreeze(Filmed& out) {
    const uint16_t pass = uint16_t((rpCursor.oldest + kPassFromOldest) % RP_RING_FRAMES);
    const ReplayFrame& f = rpRing.frames[pass];
    int offender = 2, passer = 3;
    float nearest = 1e9f;
    for (int i = 2; i <= 11; i++) {
        if (f.persons[i].x > f.persons[offender].x) offender = i;
        const float dx = float(f.persons[i].x - f.ballX), dz = float(f.persons[i].z - f.ballZ);
        if (dx * dx + dz * dz < nearest) {
            nearest = dx * dx + dz * dz;
            passer = i;
        }
    }
    if (passer == offender) passer = offender == 2 ? 3 : 2;
    refOffside = RefOffsideState{};
    refOffside.offender = uint8_t(offender);
    refOffside.passer = uint8_t(passer);
    refOffside.lineX = float(f.persons[offender].x) - 150.0f;
    refOffside.passReplayFrame = pass;
    CameraFollowState = 6;
    camOffsideReset();
    rpSeekFrame(rpCursor.oldest);
    mtRequestCameraMode(12);
    for (int k = 0; k < RP_RING_FRAMES && rpCursor.frame != pass; k++) {
        rpStepPlayback(8, 0, 0);
        rpRestoreAll(&rpRing);
        camSceneModeStep();
    }
    for (int k = 0; k < kFreezeFrames; k++) camSceneModeStep();
    const CamOffsideTrio t = camOffsideTrioAtPass(f, offender, passer, refOffside.lineX);
    out.offsideInside = true;
    for (int p : {t.offender, t.passer, t.defender}) {
        float s[2];
        out.offsideInside = out.offsideInside && camOffsideScreenPoint(mtPersons[p].pos, s) &&
                            std::fabs(s[0]) <= 210.0f && std::fabs(s[1]) <= 180.0f;
    }
}

Filmed filmReplays(bool openGl) {
    Filmed out;
    recordPlay();
    broadcast(out);
    if (film(out, openGl)) {
        offsideFreeze(out);
        film(out, openGl);
    }
    CameraTypeOption = 0;
    c9Reset();
    return out;
}

TEST(ReplayPictures, TheBroadcastShotAndTheOffsideFreezeAreTheGoldenOnes) {
    const Filmed f = filmReplays(false);
    ASSERT_EQ(f.error, "");
    ASSERT_EQ(f.pictures.size(), 2u);
    EXPECT_GE(f.broadcastShot, RP_SHOT_9_BROADCAST_WIDE);
    EXPECT_LE(f.broadcastShot, RP_SHOT_12_BROADCAST_CORNER);
    EXPECT_TRUE(f.offsideInside) << "offender, passer and defender inside the frozen picture";
    for (size_t k = 0; k < f.pictures.size(); k++) {
        c9ExpectGolden(f.pictures[k], MP_WIDTH, MP_HEIGHT, kGolden[k]);
    }
}

TEST(ReplayPictures, OpenGlPicturesAreWithinTheToleranceOfSoftware) {
    const Filmed soft = filmReplays(false);
    ASSERT_EQ(soft.error, "");
    const Filmed gl = filmReplays(true);
    if (gl.error == "no OpenGL context") GTEST_SKIP() << gl.error;
    ASSERT_EQ(gl.error, "");
    for (size_t k = 0; k < soft.pictures.size(); k++) {
        c9ExpectNearSoftware(soft.pictures[k], gl.pictures[k], C9_GL_OFF_PER_MILLE, kGolden[k]);
    }
}

}  // namespace
