// The incident replays: the offside replay's range and its freeze on the
// pass, the set-piece range, the shot replays' camera step, what each offers
// the highlights, and the hand-back to play with the match state untouched.
// Driven over hand-coded rings through the director's step.
#include "match/camera/replay/replaydirector.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "match/camera/director.h"
#include "match/camera/replay/cursor.h"
#include "match/camera/replay/replay.h"
#include "match/camera/replay/shotcam.h"
#include "match/camera/replay/userreplay.h"
#include "match/control/padcontrol.h"
#include "match/core/ball.h"
#include "match/core/frame.h"
#include "match/core/highlight.h"
#include "match/core/match.h"
#include "match/core/offside.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/proximity.h"
#include "match/core/random.h"
#include "match/core/reads.h"
#include "match/core/replaydata.h"
#include "match/core/seqstate.h"
#include "match/scenes/programs/injuryscene.h"
#include "match/scenes/replayfollowup.h"
#include "match/core/situation.h"
#include "platform/win32/pad.h"
#include "runtime/fade.h"
#include "runtime/memory.h"
#include "runtime/motion.h"
#include "runtime/view.h"

namespace {

constexpr uint16_t kSkipMask = 0x4000;

// Frames first..last (ring order) hold the ball moving +dx a step from x0,
// coded as the recorder leaves them; persons are absent.
void fillRing(uint16_t first, uint16_t last, float x0, float dx) {
    for (ReplayFrame& f : rpRing.frames) {
        f.ballX = RP_EMPTY_X;
        for (ReplayPersonEntry& e : f.persons) e.x = RP_EMPTY_X;
    }
    int n = 1;
    for (uint16_t f = first; f != last; f = uint16_t((f + 1) % RP_RING_FRAMES)) n++;
    for (int k = 0; k < n; k++) {
        ReplayFrame& fr = rpRing.frames[(first + k) % RP_RING_FRAMES];
        const bool newest = k == n - 1;
        fr.ballX = int16_t(newest ? x0 + dx * float(k) : -dx * 16.0f);
        fr.ballY = int16_t(newest ? -28 : 0);
        fr.ballZ = 0;
        fr.ballTouch = 1;
    }
    rpCursor.lastWritten = last;
    rpCursor.frame = uint16_t((last + 1) % RP_RING_FRAMES);
}

// Six empty highlight slots on a fresh match heap.
void freshHighlights() {
    mtFreeLoadedBuffers();
    hlStoreReset();
    memInit();
    hlAllocBuffers();
}

int filled() {
    int n = 0;
    for (const ReplayFrame& f : rpRing.frames) n += f.ballX != RP_EMPTY_X;
    return n;
}

struct IncidentReplayTest : ::testing::Test {
    void SetUp() override {
        rpDisplayInterimReset();
        rpDirectorReset();
        mtPersonsReset();
        mtReplayDataReset();
        std::memset(padRecords, 0, sizeof padRecords);
        plPadControlReset();
        sysFadeReset();
        hlStoreReset();
        mtGameModeWord = 0;
        mtFramesPerSecond = 60;
        mtLogicStepCount = 0;
        std::memset(mtReplayReturn, 0, sizeof mtReplayReturn);
        refOffside = RefOffsideState{};
        mtSetRandomSeed(7);
        mtSetSeqState(SEQ_0_STAGE, STAGE_4_IN_PLAY);
        mtSetSeqState(SEQ_1_SITUATION, SIT_11_REPLAY);
        mtSetSeqState(SEQ_2_STEP, 0);
    }
    void TearDown() override {
        std::memset(padRecords, 0, sizeof padRecords);
        mtPersonsReset();
        rpDirectorReset();
        rpDisplayInterimReset();
        mtReplayDataReset();
        hlStoreReset();
        sysFadeReset();
        mtClearSeqState();
        refOffside = RefOffsideState{};
        mtFramesPerSecond = 60;
        mtGameModeWord = 0;
    }
    // Runs the replay situation until it is left (or a cap); the fade steps
    // as the draw list would step it.
    static int run(int skipAt = -1) {
        int steps = 0;
        while (steps < 5000 && mtGetSeqState(SEQ_1_SITUATION) == SIT_11_REPLAY) {
            padRecords[0].pressed = steps == skipAt ? kSkipMask : 0;
            rpPlayKindStep();
            sysFadeStep();
            steps++;
        }
        return steps;
    }
};

// ---- which kinds play in the match ---------------------------------------

// The match's replay step plays the incidents' replays (offside, shot, near
// miss, set piece, restored) and the goal's own, which stay in the replay
// situation once started; a goal kind asked with an incident to go back to,
// a goal kind in game mode 10 and the kinds not played here end at once and
// hand the match on.
TEST_F(IncidentReplayTest, TheMatchsReplayStepPlaysTheIncidentKindsAndEndsTheOthersAtOnce) {
    struct Case {
        const char* what;
        uint8_t kind;
        uint8_t returnTo, returnStep;
        uint16_t mode;
        uint8_t situation;  // after the first step: 11 while it plays
    };
    const Case cases[] = {
        {"offside", RP_KIND_1_OFFSIDE, 0, 0, 0, SIT_11_REPLAY},
        {"shot", RP_KIND_2_SHOT, 0, 0, 0, SIT_11_REPLAY},
        {"near miss", RP_KIND_3_NEAR_MISS, 0, 0, 0, SIT_11_REPLAY},
        {"set piece", RP_KIND_4_SET_PIECE, 0, 0, 0, SIT_11_REPLAY},
        {"restored", RP_KIND_6_RESTORED, 0, 0, 0, SIT_11_REPLAY},
        {"goal", RP_KIND_0_GOAL, 0, 5, 0, SIT_11_REPLAY},
        {"goal with an incident to go back to", RP_KIND_0_GOAL, SIT_3_THROW_IN, 6, 0, SIT_3_THROW_IN},
        {"goal in game mode 10", RP_KIND_0_GOAL, 0, 0, 10, SIT_0_KICKOFF},
        {"kind 10", 10, SIT_3_THROW_IN, 6, 0, SIT_3_THROW_IN},
        {"kind 11", 11, SIT_4_CORNER, 5, 0, SIT_4_CORNER},
    };
    for (const Case& c : cases) {
        rpDirectorReset();
        fillRing(0, 219, 0.0f, 10.0f);
        mtGameModeWord = c.mode;
        mtReplayReturn[0] = c.returnTo;
        mtReplayReturn[1] = c.returnStep;
        mtSetSeqState(SEQ_1_SITUATION, SIT_11_REPLAY);
        mtSetSeqState(SEQ_2_STEP, 0);
        rpSetKind(c.kind);
        rpSituationStep();
        EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), c.situation) << c.what;
        if (c.situation == SIT_3_THROW_IN) {
            EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), 6) << c.what;
        }
    }
    mtGameModeWord = 0;
}

// ---- ranges ----------------------------------------------------------------

TEST_F(IncidentReplayTest, TheSetPieceRangeEndsLIsAfterTheEventAndWrapsTheRingWithoutGoingNegative) {
    struct Case {
        uint16_t first, last;
        int32_t timing0, timing1;
        uint16_t oldest, newest;
    };
    const Case cases[] = {
        // L = 60 + 80 = 140: the newest stays, the target is 185 frames back.
        {20, 219, 0, 0, 34, 219},
        // L = 160: the newest moves 20 back; the target lies before the ring's start.
        {20, 219, 50, 50, 20, 199},
        // Wrapped ring: the target 49 - 185 is frame 164, not a negative index.
        {100, 49, 0, 0, 164, 49},
    };
    for (const Case& c : cases) {
        fillRing(c.first, c.last, 0.0f, 10.0f);
        mtReplayData.setPieceTiming[0] = c.timing0;
        mtReplayData.setPieceTiming[1] = c.timing1;
        rpCursor.oldest = c.first;
        rpCursor.newest = c.last;
        rpSetPieceRange(rpCursor.frame);
        EXPECT_EQ(rpCursor.oldest, c.oldest) << c.first << ".." << c.last;
        EXPECT_EQ(rpCursor.newest, c.newest) << c.first << ".." << c.last;
    }
    mtReplayData.setPieceTiming[0] = 100;
    mtReplayData.setPieceTiming[1] = 150;
    EXPECT_EQ(rpSetPieceReplayLength(), 310);
    mtFramesPerSecond = 50;
    EXPECT_EQ(rpSetPieceReplayLength(), 300);
}

TEST_F(IncidentReplayTest, TheOffsideRangeWrapsAroundThePassAndTheWalkStopsAtTheWriteIndex) {
    // Pass at 290, ring 150..99 over the end: a = 30, b = 30, length
    // min(90, 80) = 80, newest 70, target 230.
    fillRing(150, 99, 0.0f, 10.0f);
    refOffside.passReplayFrame = 290;
    refOffside.delay = 80;
    rpCursor.oldest = 150;
    rpCursor.newest = 99;
    rpOffsideRange(rpCursor.frame);
    EXPECT_EQ(rpCursor.newest, 70);
    EXPECT_EQ(rpCursor.oldest, 230);
    EXPECT_EQ(rpOffsideReplayLength(), 30 + 80);

    // A full ring: the walk meets the write index before the target.
    fillRing(0, 299, 0.0f, 1.0f);
    refOffside.passReplayFrame = 40;
    refOffside.delay = 200;
    rpCursor.oldest = 0;
    rpCursor.newest = 299;
    rpOffsideRange(20);
    EXPECT_EQ(rpCursor.newest, 40 + 90);
    EXPECT_EQ(rpCursor.oldest, 20);
}

// ---- the offside replay ----------------------------------------------------

TEST_F(IncidentReplayTest, AtFiftyHertzTheOffsideReplayFreezesTwentyFiveFramesOnThePassTurnsTheLineRedAndHandsBack) {
    mtFramesPerSecond = 50;
    fillRing(20, 219, 0.0f, 10.0f);
    refOffside.passReplayFrame = 150;
    refOffside.lineX = 4000.0f;
    refOffside.delay = 60;
    mtReplayRecording = 1;
    rpSetKind(RP_KIND_1_OFFSIDE);
    int held = 0, shownBefore = 0, redAt = -1, steps = 0;
    uint16_t lastFrame = 0xffff;
    uint8_t lastSub = 0xff;
    while (steps < 5000 && mtGetSeqState(SEQ_1_SITUATION) == SIT_11_REPLAY) {
        rpPlayKindStep();
        sysFadeStep();
        steps++;
        if (steps == 1) {
            EXPECT_EQ(CameraFollowState, 6) << "the offside shot";
            EXPECT_EQ(mtLineOverlay.rgba[0], 200);
            EXPECT_EQ(mtLineOverlay.rgba[1], 200);
            EXPECT_EQ(mtLineOverlay.rgba[2], 0);
            EXPECT_EQ(mtLineOverlay.at, 4000.0f) << "the line is built at the offside line";
        }
        if (redAt < 0 && mtLineOverlay.rgba[1] == 0) redAt = steps;
        if (rpCursor.frame == 150 && lastFrame == 150 && rpCursor.subFrame == lastSub) held++;
        if (redAt < 0) shownBefore++;
        lastFrame = rpCursor.frame;
        lastSub = rpCursor.subFrame;
    }
    EXPECT_GT(shownBefore, 1);
    EXPECT_GT(redAt, 0) << "the line turned red at the pass";
    EXPECT_EQ(mtLineOverlay.rgba[0], 255);
    EXPECT_EQ(held, 25) << "half a second at 50 frames a second";
    EXPECT_EQ(rpFreezeCount, 25);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_12_FOUL_STOPPAGE);
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), 2);
    EXPECT_EQ(mtLineOverlay.mode, 0u) << "the line is hidden after";
    EXPECT_EQ(filled(), 0) << "the ring starts afresh";
    EXPECT_EQ(rpRunning, 0);
    mtReplayRecording = 0;
}

TEST_F(IncidentReplayTest, ReplaysTooLongForTheRingEndAtOnceAndAnEmptyRingToo) {
    struct Case {
        uint8_t kind;
        int32_t offsideDelay, timing;
        bool emptyRing;
        uint8_t situation;
    };
    const Case cases[] = {
        {RP_KIND_1_OFFSIDE, 271, 0, false, SIT_12_FOUL_STOPPAGE},  // 30 + 271 > 300
        {RP_KIND_4_SET_PIECE, 0, 121, false, SIT_2_FREE_KICK},     // 60 + 242 > 300
        {RP_KIND_2_SHOT, 0, 0, true, SIT_9_GOAL_KICK},
        {RP_KIND_3_NEAR_MISS, 0, 0, true, SIT_4_CORNER},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.emptyRing) rpResetRing();
        else fillRing(20, 219, 0.0f, 10.0f);
        refOffside.delay = c.offsideDelay;
        mtReplayData.setPieceTiming[0] = mtReplayData.setPieceTiming[1] = c.timing;
        rpSetKind(c.kind);
        rpPlayKindStep();  // the start
        EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), 5) << int(c.kind);
        rpPlayKindStep();  // the end
        EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), c.situation) << int(c.kind);
        EXPECT_EQ(filled(), 0) << int(c.kind);
    }
}

TEST_F(IncidentReplayTest, TheSetPieceReplayPlaysItsRangeAtFullPaceFromItsLeadIn) {
    // Range 34..219 (L = 140); the start seeks 48 frames in. The slow frames
    // (oldest - 16 and the 15 either side) lie before the range.
    fillRing(0, 219, 0.0f, 10.0f);
    rpSetKind(RP_KIND_4_SET_PIECE);
    rpPlayKindStep();
    ASSERT_EQ(mtGetSeqState(SEQ_2_STEP), 3);
    EXPECT_EQ(rpCursor.oldest, 34);
    EXPECT_EQ(rpCursor.frame, 34 + 48) << "the lead-in";
    EXPECT_EQ(CameraFollowState, 7) << "the set-piece shot";
    int at = rpCursor.frame * 8 + rpCursor.subFrame, shown = 0, steps = 0;
    while (mtGetSeqState(SEQ_1_SITUATION) == SIT_11_REPLAY && steps++ < 2000) {
        rpPlayKindStep();
        sysFadeStep();
        if (mtGetSeqState(SEQ_1_SITUATION) != SIT_11_REPLAY) break;  // handed back: a fresh ring
        const int now = rpCursor.frame * 8 + rpCursor.subFrame;
        if (now != at) {
            EXPECT_EQ(now - at, 8) << rpCursor.frame;
            shown++;
        }
        at = now;
    }
    EXPECT_EQ(shown, 219 - 82);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_2_FREE_KICK);
}

// ---- the shot camera -------------------------------------------------------

struct ShotCamTest : IncidentReplayTest {
    void at(int e) { rpCursor.frame = uint16_t((rpCursor.oldest + e) % RP_RING_FRAMES); }
};

TEST_F(ShotCamTest, WithTheShotAtFrame100TheBallTakesTheLookAtFrom83AndTheReplaySlowsTo1AtTheShot) {
    // The oldest frame near the ring's end: the shot frame counts from it.
    rpCursor.oldest = 280;
    rpCursor.newest = 279;
    rpFocus = 5;
    mtPersons[5].pos[0] = -2000.0f;
    mtPersons[5].pos[1] = 0.0f;
    mtPersons[5].pos[2] = 1000.0f;
    mtBall->pos[0] = 14000.0f;  // beyond the line: the aim keeps to 13465
    mtBall->pos[1] = -500.0f;   // high: the aim keeps to -100
    mtBall->pos[2] = -600.0f;
    rpShotCamSetup(80);  // 100 frames after the oldest
    ASSERT_EQ(shotCam.frame, 100);
    ASSERT_EQ(shotCam.step, 1);
    int endedAt = -1;
    for (int e = 0; e <= 110; e++) {
        at(e);
        const int done = rpShotCamStep();
        if (done && endedAt < 0) endedAt = e;
        if (e == 82) {
            EXPECT_FLOAT_EQ(shotCam.lookAtTarget[0], -2000.0f) << "the person until the last 18 frames";
            EXPECT_EQ(shotCam.speed, 8);
        }
        if (e == 83) {
            EXPECT_FLOAT_EQ(shotCam.lookAtTarget[0], -2000.0f + (13465.0f + 2000.0f) / 6.0f);
            EXPECT_EQ(shotCam.speed, 7);
            EXPECT_EQ(shotCam.step, 3) << "the close zoom once past the limit";
            EXPECT_EQ(shotCam.mode, 0);
            EXPECT_FLOAT_EQ(shotCam.zoomTarget, 10.0f);
        }
        if (e == 87) { EXPECT_LT(shotCam.lookAtTarget[0], 13465.0f); }
        if (e == 88) {
            EXPECT_FLOAT_EQ(shotCam.lookAtTarget[0], 13465.0f);
            EXPECT_FLOAT_EQ(shotCam.lookAtTarget[1], -100.0f);
            EXPECT_FLOAT_EQ(shotCam.lookAtTarget[2], -600.0f);
        }
        if (e == 92) { EXPECT_EQ(shotCam.speed, 1 + int(7.0f * (1.0f - 10.0f / 18.0f) * (1.0f - 10.0f / 18.0f))); }
        if (e == 100) { EXPECT_EQ(shotCam.speed, 1); }
        if (e == 104) { EXPECT_EQ(done, 0); }
    }
    EXPECT_EQ(endedAt, 105);
    EXPECT_EQ(rpShotCamSpeed(), 1);
    // The look-at follows its target a twentieth of the way a frame.
    EXPECT_GT(sysViewGetTargetX(), -2000.0f);
    EXPECT_LT(sysViewGetTargetX(), 13465.0f);
}

TEST_F(ShotCamTest, WithoutAShotFrameTheCameraNeverHandsOverSlowsOrEnds) {
    const uint16_t frames[] = {300, 12, 305};  // none; 12 frames after the oldest (17 or fewer); beyond the ring
    for (uint16_t f : frames) {
        rpCursor.oldest = 0;
        rpFocus = 5;
        mtPersons[5].pos[0] = 700.0f;
        mtBall->pos[0] = -9000.0f;
        rpShotCamSetup(f);
        EXPECT_EQ(shotCam.frame, RP_SHOT_NO_FRAME) << f;
        EXPECT_EQ(shotCam.step, 0) << f;
        for (int e = 0; e < 300; e++) {
            at(e);
            EXPECT_EQ(rpShotCamStep(), 0) << f << " at " << e;
            ASSERT_EQ(shotCam.speed, 8) << f << " at " << e;
            ASSERT_FLOAT_EQ(shotCam.lookAtTarget[0], 700.0f) << f << " at " << e;
        }
    }
}

TEST_F(ShotCamTest, TheZoomStartsSnappedThenBlendsTowardItsTargetAndASkipHoldsTheLookAt) {
    rpCursor.oldest = 0;
    rpFocus = 3;
    mtPersons[3].pos[0] = 1000.0f;
    rpShotCamSetup(200);
    at(0);
    rpShotCamStep();
    // The start: the look-at and the zoom at their targets at once.
    EXPECT_FLOAT_EQ(shotCam.lookAt[0], 1000.0f);
    EXPECT_FLOAT_EQ(shotCam.zoom, 4.0f);
    EXPECT_FLOAT_EQ(sysViewGetScreenDist(), sysViewGetDistance() * 4.0f / 56.0f);
    EXPECT_EQ(shotCam.step, 2);
    EXPECT_FLOAT_EQ(shotCam.zoomTarget, 5.0f);
    EXPECT_EQ(shotCam.startState, 2);
    at(1);
    rpShotCamStep();
    EXPECT_FLOAT_EQ(shotCam.blendFraction, 0.0f) << "a restarted fractional blend";
    EXPECT_FLOAT_EQ(shotCam.zoom, 4.0f);
    at(2);
    rpShotCamStep();
    EXPECT_FLOAT_EQ(shotCam.blendFraction, 8.0f * 0.0000125f);
    EXPECT_GT(shotCam.zoom, 4.0f);
    EXPECT_LT(shotCam.zoom, 5.0f);
    // The person moves; a skip holds the target where it was.
    mtPersons[3].pos[0] = 5000.0f;
    padRecords[0].pressed = kSkipMask;
    at(3);
    rpShotCamStep();
    EXPECT_EQ(shotCam.startState, 3);
    EXPECT_FLOAT_EQ(shotCam.lookAtTarget[0], 1000.0f);
    padRecords[0].pressed = 0;
}

// ---- what the replays offer the highlights ---------------------------------

TEST_F(IncidentReplayTest, TheShotsImportanceComesFromItsKickKindSpeedAndWhereTheBallEnded) {
    struct Case {
        uint8_t shotKind;
        int32_t speed;
        float y, z;
        int importance;
    };
    const Case cases[] = {
        {3, 768 * 5, -1000.0f, 2000.0f, 35},  // 5 + 30
        {3, 768 * 20, -1000.0f, 2000.0f, 40}, // at most 40
        {12, 768 * 2, -1000.0f, 2000.0f, 22},
        {7, 768 * 2 + 767, -1000.0f, 2000.0f, 12},
        {7, 0, -100.0f, 1000.0f, 30},        // low and near the goal: at least 30
        {3, 768 * 9, -1700.0f, 0.0f, 29},    // high: at most 29
        {3, 768 * 9, -1000.0f, 3000.0f, 29}, // wide: at most 29
        {7, 0, -1000.0f, 100.0f, 10},       // near the goal but not low: not raised
        {7, 0, -100.0f, 1200.0f, 10},        // low but not near the goal: not raised
    };
    for (const Case& c : cases) {
        freshHighlights();
        fillRing(20, 219, 0.0f, 10.0f);
        mtReplayData.captureArmed = 1;
        mtReplayData.lastShotKind = c.shotKind;
        mtReplayData.shotKickSpeed = c.speed;
        mtReplayData.eventPoint[0] = 12000.0f;
        mtReplayData.eventPoint[1] = c.y;
        mtReplayData.eventPoint[2] = c.z;
        rpSetKind(RP_KIND_2_SHOT);
        rpCaptureOffer();
        ASSERT_EQ(hlSlotCount(), 1) << c.speed;
        EXPECT_EQ(hlDesc[0].priority, c.importance) << int(c.shotKind) << " " << c.speed;
    }
    // Not armed: nothing offered; the near miss offers (nobody, 20) when armed.
    freshHighlights();
    mtReplayData.captureArmed = 0;
    rpCaptureOffer();
    rpSetKind(RP_KIND_3_NEAR_MISS);
    rpCaptureOffer();
    EXPECT_EQ(hlSlotCount(), 0);
    mtReplayData.captureArmed = 1;
    rpCaptureOffer();
    ASSERT_EQ(hlSlotCount(), 1);
    EXPECT_EQ(hlDesc[0].priority, 20);
    EXPECT_EQ(hlDesc[0].person, 255);
    mtFreeLoadedBuffers();
}

TEST_F(IncidentReplayTest, TheShotReplaysFocusIsTheShooterOrTheOtherSidesRecentToucher) {
    for (int i = 1; i <= 11; i++) mtPersons[i].team = 0;
    for (int i = 12; i <= 22; i++) mtPersons[i].team = 1;
    struct Case {
        uint8_t kind, shooter, t1, t2, focus;
    };
    const Case cases[] = {
        {RP_KIND_2_SHOT, 9, 14, 3, 9},
        {RP_KIND_2_SHOT, 255, 14, 3, 1},          // nobody shot: person 1
        {RP_KIND_3_NEAR_MISS, 9, 14, 3, 14},      // the second toucher is the other side's
        {RP_KIND_6_RESTORED, 9, 3, 15, 15},       // the third is
        {RP_KIND_3_NEAR_MISS, 9, 3, 4, 4},        // both of the shooter's side: the last of them
        {RP_KIND_3_NEAR_MISS, 9, 255, 255, 9},    // nobody: the shooter
    };
    for (const Case& c : cases) {
        rpSetKind(c.kind);
        mtReplayData.shooter = c.shooter;
        mtReplayData.touchers[1] = c.t1;
        mtReplayData.touchers[2] = c.t2;
        EXPECT_EQ(rpShotFocus(), c.focus) << int(c.kind) << " " << int(c.t1) << " " << int(c.t2);
    }
}

// ---- the hand-back ---------------------------------------------------------

TEST_F(IncidentReplayTest, AShotReplayPlaysTheShotCameraAndHandsBackWithTheMatchAsItWas) {
    MotionCtrl ctrl[MT_PERSONS]{};
    for (int i = 0; i < MT_PERSONS; i++) {
        mtPersons[i].motion = &ctrl[i];
        ctrl[i].active = 1;
    }
    rpResetRing();
    mtReplayRecording = 1;
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    for (int k = 0; k < 120; k++) {
        for (int i = 0; i < MT_PERSONS; i++) {
            mtPersons[i].pos[0] = 90.3f * float(i) + 5.1f * float(k);
            mtPersons[i].pos[2] = 33.7f - float(k);
            mtPersons[i].facing = uint16_t(700 * i + k);
            ctrl[i].motionId = MotionId(300 + (k + i) % 5);
            ctrl[i].frame = float(k) + 0.25f;
        }
        mtBall->pos[0] = 14000.0f - 60.5f * float(k);  // from beyond the line into the pitch
        rpRecordFrame();
    }
    PersonRecord persons[MT_PERSONS];
    MotionCtrl ctrls[MT_PERSONS];
    std::memcpy(persons, mtPersons, sizeof persons);
    std::memcpy(ctrls, ctrl, sizeof ctrls);
    const float ball[3] = {mtBall->pos[0], mtBall->pos[1], mtBall->pos[2]};
    mtSetSeqState(SEQ_1_SITUATION, SIT_11_REPLAY);
    mtSetSeqState(SEQ_2_STEP, 0);
    rpSetKind(RP_KIND_2_SHOT);
    rpPlayKindStep();
    EXPECT_FLOAT_EQ(sysViewGetEyeZ(), 16640.0f) << "the shot camera's first point";
    EXPECT_EQ(rpShowing, 1);
    const int steps = run();
    EXPECT_GT(steps, 30);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_9_GOAL_KICK);
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), 7);
    EXPECT_EQ(rpShowing, 0);
    EXPECT_EQ(filled(), 0);
    for (int i = 0; i < MT_PERSONS; i++) {
        for (int a = 0; a < 3; a++) EXPECT_EQ(mtPersons[i].pos[a], persons[i].pos[a]) << i << " axis " << a;
        EXPECT_EQ(mtPersons[i].facing, persons[i].facing) << i;
        EXPECT_EQ(ctrl[i].motionId, ctrls[i].motionId) << i;
        EXPECT_EQ(ctrl[i].frame, ctrls[i].frame) << i;
    }
    for (int a = 0; a < 3; a++) EXPECT_EQ(mtBall->pos[a], ball[a]) << a;
    mtReplayRecording = 0;
}

TEST_F(IncidentReplayTest, TheHandBackSituationsByKindAndASkipEndsThroughTheFade) {
    struct Case {
        uint8_t kind;
        uint8_t returnSituation, returnStep;
        uint8_t situation, step;
    };
    const Case cases[] = {
        {RP_KIND_3_NEAR_MISS, 0, 0, SIT_4_CORNER, 5},
        {RP_KIND_6_RESTORED, 0, 0, SIT_3_THROW_IN, 6},
        {RP_KIND_4_SET_PIECE, SIT_24_PENALTY, 3, SIT_24_PENALTY, 3},  // the restart the scene asked for
        {RP_KIND_4_SET_PIECE, 0, 0, SIT_2_FREE_KICK, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        fillRing(20, 219, 0.0f, 10.0f);
        mtReplayReturn[0] = c.returnSituation;
        mtReplayReturn[1] = c.returnStep;
        rpSetKind(c.kind);
        const int steps = run(5);
        EXPECT_LT(steps, 80) << int(c.kind) << ": the skip ends it once the fade is out";
        EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), c.situation) << int(c.kind);
        EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), c.step) << int(c.kind);
        EXPECT_EQ(mtReplayReturn[0], 0) << int(c.kind);
    }
}


// A stored highlight scene replayed in a stoppage (kinds 10 and 11): the scene
// takes the ring and plays at half the set-piece pace on its own positions;
// at the end the persons and the ball are given back as play left them and
// the asking scene's follow-ups hand play on.
TEST_F(IncidentReplayTest, AStoredSceneReplaysOnItsOwnFramesAndPlayIsGivenBackAsItWas) {
    struct Case {
        uint8_t kind;
        uint8_t situation, step;
        uint32_t followUps;
    };
    const Case cases[] = {
        {RP_KIND_10_SCENE, SIT_12_FOUL_STOPPAGE, 2, 0},  // back to the incident that asked
        {RP_KIND_11_SCENE, SIT_2_FREE_KICK, 4, 1},       // the injury scene's resume
    };
    for (const Case& c : cases) {
        SetUp();
        freshHighlights();
        MotionCtrl ctrl[MT_PERSONS]{};
        for (int i = 0; i < MT_PERSONS; i++) {
            mtPersons[i].motion = &ctrl[i];
            ctrl[i].active = 1;
            mtPersons[i].pos[0] = 111.0f * float(i) + 0.5f;
            mtPersons[i].pos[2] = -77.25f;
            mtPersons[i].facing = uint16_t(1000 + i);
        }
        mtBall->pos[0] = 1234.5f;
        mtBall->pos[2] = -55.5f;
        fillRing(20, 219, 0.0f, 10.0f);  // play's own ring: the scene must not show it
        // The scene: 80 stored frames, the ball from x 5000 at 16 a frame.
        HighlightBuffer& b = *hlBuffers[2];
        std::memset(&b, 0, sizeof b);
        for (int f = 0; f < HL_FRAMES; f++) {
            HighlightFrame& h = b.frames[f];
            h.ball[0] = f >= 80 ? HL_EMPTY_X : f == 79 ? int16_t(5000 + 16 * 79) : int16_t(-16 * 16);
            for (int p = 0; p < MT_PERSONS; p++) h.persons[p].pos[0] = f >= 80 ? HL_EMPTY_X : f == 79 ? int16_t(-3000) : 0;
            h.bankIndex = 65535;
        }
        hlSlots[0] = hlBuffers[0];
        hlSlots[1] = hlBuffers[1];
        hlSlots[2] = &b;
        hlDesc[2] = HighlightDesc{};
        hlDesc[2].person = 7;
        hlDesc[2].seam = HL_NO_SEAM;
        rpSceneSlot = 2;
        mtReplayReturn[0] = SIT_12_FOUL_STOPPAGE;
        mtReplayReturn[1] = 2;
        InjurySceneWork.nextSituation = SIT_2_FREE_KICK;
        InjurySceneWork.nextStep = 4;
        const uint32_t followUps = scnReplayFollowUpACalls;
        PersonRecord persons[MT_PERSONS];
        std::memcpy(persons, mtPersons, sizeof persons);
        rpSetKind(c.kind);
        rpPlayKindStep();
        EXPECT_EQ(rpFocus, 7) << int(c.kind) << ": the scene's person";
        EXPECT_EQ(CameraFollowState, 7) << int(c.kind) << ": the stored scene's shot";
        bool onScene = true;
        int steps = 0, moves = 0;
        uint16_t last = rpCursor.frame;
        while (steps < 2000 && mtGetSeqState(SEQ_1_SITUATION) == SIT_11_REPLAY) {
            rpPlayKindStep();
            sysFadeStep();
            steps++;
            if (rpRunning && rpShowing) {
                const int16_t x = rpRing.frames[rpCursor.frame].ballX;
                onScene = onScene && x >= 5000 && x <= 5000 + 16 * 79;
                if (rpCursor.frame != last) moves++;
                last = rpCursor.frame;
            }
        }
        EXPECT_TRUE(onScene) << int(c.kind) << ": the scene's ball, not play's";
        EXPECT_GT(moves, 20) << int(c.kind);
        EXPECT_GE(steps, 2 * moves) << int(c.kind) << ": at most half a stored frame a step";
        EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), c.situation) << int(c.kind);
        EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), c.step) << int(c.kind);
        EXPECT_EQ(scnReplayFollowUpACalls - followUps, c.followUps) << int(c.kind);
        EXPECT_EQ(rpShowing, 0);
        EXPECT_EQ(filled(), 0) << "the scene's ring is not play's: it goes";
        for (int i = 0; i < MT_PERSONS; i++) {
            for (int a = 0; a < 3; a++) EXPECT_EQ(mtPersons[i].pos[a], persons[i].pos[a]) << i << " axis " << a;
            EXPECT_EQ(mtPersons[i].facing, persons[i].facing) << i;
        }
        EXPECT_FLOAT_EQ(mtBall->pos[0], 1234.5f);
        EXPECT_FLOAT_EQ(mtBall->pos[2], -55.5f);
        for (int i = 0; i < MT_PERSONS; i++) mtPersons[i].motion = nullptr;
        hlStoreReset();
    }
    // An empty slot: nothing to show, play goes back at once.
    SetUp();
    freshHighlights();
    fillRing(20, 219, 0.0f, 10.0f);
    rpSceneSlot = 4;
    mtReplayReturn[0] = SIT_12_FOUL_STOPPAGE;
    mtReplayReturn[1] = 2;
    rpSetKind(RP_KIND_10_SCENE);
    EXPECT_LT(run(), 5);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_12_FOUL_STOPPAGE);
}

}  // namespace
