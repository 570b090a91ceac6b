// After a scripted goal the replay is filmed by the camera director and the
// highlight camera. Their camera calls are traced, not applied, and they
// draw no number of the match's (the director's choices are the camera's own
// generator's): the camera only looks, so the match plays exactly as it does
// without it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "match/camera/replay/replay.h"
#include "match/camera/replay/replaydirector.h"
#include "match/core/level.h"
#include "match/core/random.h"
#include "match/core/situation.h"
#include "match/core/match.h"
#include "support/match.h"
#include "support/matchwords.h"
#include "ui/camdir.h"
#include "ui/hlcam.h"

namespace {

struct Trace {
    int directorCuts = 0, presets = 0, paths = 0, modes = 0;
    int eyes = 0, targets = 0, zooms = 0, refreshes = 0;
    float firstEye[3] = {}, lastEye[3] = {};
} gTrace;

void dReset() { gTrace.directorCuts++; }
void dMode(int) { gTrace.modes++; }
void dSlot(int, int) {}
void dP1(float, uint8_t) {}
void dFloat(float) {}
void dPreset(int) { gTrace.presets++; }
void dFlags(uint8_t) {}
void dPath(int, int) { gTrace.paths++; }
float dLength() { return 300.0f; }
int dTable() { return 1; }
void dInt(int) {}
void dU8(uint8_t) {}
void dClip(float, float) {}
constexpr CamDirCameraOps kDirectorTrace = {dReset, dMode,  dSlot,   dP1,    dFloat, dFloat, dFloat, dFloat, dPreset,
                                            dFlags, dPath,  dLength, dTable, dInt,   dInt,   dU8,    dClip};

void hNone() {}
void hRefresh() { gTrace.refreshes++; }
uint32_t hRandom(uint16_t) { return 0; }
void hEye(float x, float y, float z) {
    if (gTrace.eyes++ == 0) gTrace.firstEye[0] = x, gTrace.firstEye[1] = y, gTrace.firstEye[2] = z;
    gTrace.lastEye[0] = x, gTrace.lastEye[1] = y, gTrace.lastEye[2] = z;
}
void hTarget(float, float, float) { gTrace.targets++; }
void hZoom(float) { gTrace.zooms++; }
int hPast() { return 0; }
void hBall(float eyeY, float out[3]) { out[0] = 0.0f, out[1] = eyeY, out[2] = 0.0f; }
void hPerson(int, float eyeY, float out[3]) { out[0] = 0.0f, out[1] = eyeY, out[2] = 0.0f; }
constexpr HlCamOps kHighlightTrace = {hNone, hRefresh, hRandom, hEye, hTarget, hZoom, hPast, hBall, hPerson};

struct Played {
    uint32_t words, frames, replayFrames, replays, matchDraws;
};

// Seed 22 at level 2, the match with a goal the determinism tests hold.
Played playFilmed(bool film) {
    sysSetVideoMode(0, 0);
    c9MatchStart(0, 1);
    mtMatchLength = 0;
    LevelSetting = 2;
    mtSetRandomSeed(22);
    MatchRun run;
    uint32_t words = 2166136261u, replayFrames = 0, replays = 0, matchDraws = 0;
    bool inReplay = false;
    const uint32_t limit = 4 * 2 * recGetPeriodTicks(0) + 36000;
    while (!run.fullTime && run.frames < limit) {
        c9MatchFrame(run);
        words = c9FoldMatchWords(words, c9MatchWords());
        const bool replay = mtGetSeqState(SEQ_1_SITUATION) == SIT_11_REPLAY && rpRunning;
        if (film && replay) {
            const uint32_t seed = mtGetRandomSeed();
            if (!inReplay) {
                replays++;
                camDirReset();
                camDirSetScript(&camDirMainScript);
                CamDirState.sequenceEnd = float(uint16_t(rpCursor.newest - rpCursor.frame)) / 60.0f + 10.0f;
                hlCamInit();
                hlCamChoosePattern(0, 5);
            }
            camDirTick();
            hlCamUpdate();
            replayFrames++;
            matchDraws += mtGetRandomSeed() != seed;
        }
        inReplay = replay;
    }
    return {words, run.frames, replayFrames, replays, matchDraws};
}

TEST(ReplayFilming, AScriptedGoalsReplayIsFilmedByTheDirectorAndTheHighlightCamera) {
    camDirSetCameraOps(&kDirectorTrace);
    hlCamSetOps(&kHighlightTrace);
    hlCamState = HighlightCamState{};
    gTrace = Trace{};
    const Played p = playFilmed(true);
    camDirSetCameraOps(nullptr);
    hlCamSetOps(nullptr);
    camDirReset();
    // The match plays as it does unfilmed: its pinned frames and words.
    EXPECT_EQ(p.frames, 22693u);
    EXPECT_EQ(p.words, 0xca6487f9u) << std::hex << "words " << p.words;
    EXPECT_EQ(p.matchDraws, 0u) << "camera frames that drew from the match's generator";
    // The goal's replay (the immediate one while the match records no ring)
    // is filmed from its first frame.
    ASSERT_GE(p.replays, 1u) << "the goal is replayed";
    ASSERT_GE(p.replayFrames, p.replays);
    // The director cut at once and on later shots, each a preset or a path.
    EXPECT_GE(gTrace.directorCuts, 1);
    EXPECT_EQ(gTrace.presets + gTrace.paths, gTrace.directorCuts);
    EXPECT_EQ(gTrace.modes, gTrace.directorCuts);
    // The highlight camera set the eye, the look-at point and the zoom on
    // every replay frame and rebuilt the poses once a replay.
    EXPECT_EQ(uint32_t(gTrace.eyes), p.replayFrames);
    EXPECT_EQ(uint32_t(gTrace.targets), p.replayFrames);
    EXPECT_EQ(uint32_t(gTrace.zooms), p.replayFrames);
    EXPECT_EQ(uint32_t(gTrace.refreshes), p.replays);
    // The default move's eye, snapped at its start: pattern 0 or its mirror.
    EXPECT_EQ(std::fabs(gTrace.firstEye[0]) > 6999.0f, true) << gTrace.firstEye[0];
}

}  // namespace
